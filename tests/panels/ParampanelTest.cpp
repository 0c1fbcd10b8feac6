// The frame every parameter panel stands on, shown on a small panel of one
// switch, one caption label and one knob: the refresh-on-change rule, the
// colour, switch clicks reported with the panel as Sender, the radio group,
// the children's set-up from their rows and the paint trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Parampanel.h"

namespace {

// Tests the shared panel base through SamplePanel, a small subclass that counts its layouts and
// background repaints and opens protected parts of the base to the tests. PanelFrameTest places
// one on a board and logs its switch event, checking the Sender on the way. Data enter through
// Feed, which lays out again when the channel or the Type changes, and clicks come back through
// CreateWnd's handlers and OnSwitch. The paint trace is tested apart, on a bare form with no
// board.
constexpr TColor kNavy = static_cast<TColor>(0x402010);
// Left, top, width and height come first, then the colour number and the caption. Colour 1 gives
// csLGreen, and the 3 of the OFF switch gives csLOrange.
constexpr TPanelSwitchRow kOnRow = {10, 60, 34, 16, 1, "ON"};
constexpr TPanelLabelRow kCaptionRow = {5, 5, "GATE", 8, 0};
constexpr TPanelKnobRow kKnobRow = {60, 0, "GAIN", "dB"};

// The constructor creates the children from their rows; the switch handlers are tied later, in
// CreateWnd. The ON switch takes its size from its row, while OFF, made with false, keeps its own
// 38 x 23.
class SamplePanel : public TParamPanel {
public:
    explicit SamplePanel(TComponent* owner) : TParamPanel(owner, "SamplePanel::Paint", 160, 120, kNavy, 0, 3) {
        sw = NewBigSwitch(kOnRow, true);
        other = NewBigSwitch({50, 60, 34, 16, 3, "OFF"}, false);
        caption = NewCaptionLabel(kCaptionRow, 50, 16, kCaptionRow.FontSize, false);
        knob = NewKnob(0, kKnobRow, true);
    }
    // LayoutOnChange ends up here when it finds a change, so the counter tells how many calls led
    // to a new layout.
    void RefreshCmp() override {
        ++layouts;
        Redraw();
    }
    void HideEditBox() override { knob->HideEditBox(); }
    // Counts and then hands on to the base, which still has to paint the background for the pixel
    // checks to hold.
    void RefreshBack() override {
        ++backs;
        TParamPanel::RefreshBack();
    }
    void Feed(int ch, int type) { LayoutOnChange(ch, type); }
    using TParamPanel::PlaceKnob;
    // Lights one switch and clears the other; SelectOne takes the chosen switch first and then the
    // rest of the group.
    void Select(bool first) {
        if (first) SelectOne(sw, {other});
        else SelectOne(other, {sw});
    }

    TSwitchBtnBig* sw;
    TSwitchBtnBig* other;
    TLabel* caption;
    TKnobEditEx* knob;
    TPanelSwitchEvent OnSwitch;
    int layouts = 0;
    int backs = 0;

protected:
    // The base runs first. The rows must match those of the constructor, because the same switches
    // are set up from them again.
    void CreateWnd() override {
        TParamPanel::CreateWnd();
        // The lambda holds the panel and not the event, so OnSwitch is read at the time of the
        // click and may be assigned or cleared after the window exists.
        ArmBigSwitch(sw, kOnRow, [this](TObject*, bool state) { RaiseSwitch(OnSwitch, state); });
        ArmBigSwitch(other, {50, 60, 34, 16, 3, "OFF"}, nullptr);
    }
    // Called with the panel's new colour; the caption is opaque and would otherwise keep a patch
    // of the old one.
    void ColorFollowers(TColor c) override { caption->SetColor(c); }
};

class PanelFrameTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        panel = Place(new SamplePanel(form), 10, 10);
        panel->OnSwitch = [this](IHvBase* sender, bool state) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(panel));
            events.push_back(state ? "on" : "off");
        };
    }
    SamplePanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(PanelFrameTest, TheLayoutIsRebuiltForANewChannelOrANewTypeOnly) {
    EXPECT_EQ(panel->ChNumber(), 255);
    EXPECT_EQ(panel->Type(), 0);
    struct Step {
        int ch, type;
        int layouts;  // total after the call
    };
    // Six calls give four layouts. The channel starts at 255, so the first call counts as a new
    // channel even though its Type 0 is the one already held.
    const Step steps[] = {
        {5, 0, 1},             // the first call lays out, though the Type is the initial one
        {5, 0, 1},             // same channel and Type: values only
        {5, 3, 2},             // a new Type alone
        {7, 3, 3},             // a new channel
        {7, 3, 3}, {9, 4, 4},  // a new channel stores its Type too
    };
    for (const Step& s : steps) {
        panel->Feed(s.ch, s.type);
        EXPECT_EQ(panel->layouts, s.layouts) << s.ch << "/" << s.type;
        EXPECT_EQ(panel->ChNumber(), s.ch);
        EXPECT_EQ(panel->Type(), s.type);
    }
    // The panel's own IHvBase channel is the owner's business.
    EXPECT_EQ(panel->GetCH(), board->GetCH());
}

TEST_F(PanelFrameTest, ANewColourRepaintsThePanelAndItsFollowersAndTheSameColourChangesNothing) {
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 110), kNavy);
    EXPECT_EQ(panel->caption->Color(), kNavy);
    // Creating and placing the panel may have painted the background already, so the count is
    // compared with this value and not with 0.
    int backs = panel->backs;
    panel->SetColor(kNavy);
    EXPECT_EQ(panel->backs, backs);

    const TColor teal = static_cast<TColor>(0x606000);
    panel->SetColor(teal);
    EXPECT_GT(panel->backs, backs);
    EXPECT_EQ(panel->Color(), teal);
    EXPECT_EQ(panel->caption->Color(), teal);
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 110), teal);
    // The panel stands at 10, 10 on the board, so its pixel (100, 110) is the board's (110, 120).
    EXPECT_EQ(hvtest::PixelOf(board, 110, 120), teal);  // pushed into the board's image
}

TEST_F(PanelFrameTest, ASwitchClickRaisesThePanelsEventWithThePanelAsSenderAlsoWhenItTurnsOff) {
    EXPECT_EQ(panel->sw->GetCaption(), "ON");
    EXPECT_EQ(panel->sw->BtnCode(), csLGreen);
    EXPECT_EQ(panel->other->BtnCode(), csLOrange);
    EXPECT_TRUE(panel->sw->BtnEnabled());
    EXPECT_FALSE(panel->sw->AutoSize());

    // This also fixes the starting state as off, so the two clicks below must log "on" and then
    // "off".
    panel->sw->SetBtnState(false);  // data in: nothing raised
    EXPECT_TRUE(events.empty());
    hvtest::MouseClick(panel->sw, 10, 8);
    hvtest::MouseClick(panel->sw, 10, 8);
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"}));
    EXPECT_FALSE(panel->sw->BtnState());

    panel->OnSwitch = nullptr;  // an unassigned event is skipped
    // The switch still toggles itself, from off to on, though nobody is told.
    hvtest::MouseClick(panel->sw, 10, 8);
    EXPECT_TRUE(panel->sw->BtnState());
}

TEST_F(PanelFrameTest, ARadioGroupDisablesTheChosenSwitchSoItCannotBeClickedOff) {
    panel->Select(true);
    EXPECT_TRUE(panel->sw->BtnState());
    EXPECT_FALSE(panel->sw->Enabled());
    EXPECT_FALSE(panel->other->BtnState());
    EXPECT_TRUE(panel->other->Enabled());
    // A disabled switch takes no click, so the chosen one stays lit and no event is logged.
    hvtest::MouseClick(panel->sw, 10, 8);
    EXPECT_TRUE(panel->sw->BtnState());
    EXPECT_TRUE(events.empty());

    // Moving the choice must enable the old switch again, or it could never be chosen by a click
    // later.
    panel->Select(false);
    EXPECT_FALSE(panel->sw->BtnState());
    EXPECT_TRUE(panel->sw->Enabled());
    EXPECT_TRUE(panel->other->BtnState());
    EXPECT_FALSE(panel->other->Enabled());
}

TEST_F(PanelFrameTest, ChildrenTakeTheirPlacesAndLooksFromTheirRows) {
    // The SimpleMode form sizes its switch from the row, the other keeps its own size.
    EXPECT_EQ(panel->sw->BoundsRect(), Bounds(10, 60, 34, 16));
    EXPECT_EQ(panel->other->BoundsRect(), Bounds(50, 60, 38, 23));

    TLabel* l = panel->caption;
    EXPECT_EQ(l->BoundsRect(), Bounds(5, 5, 50, 16));
    EXPECT_EQ(l->Caption(), "GATE");
    EXPECT_FALSE(l->AutoSize());
    EXPECT_EQ(l->Alignment(), taCenter);
    EXPECT_EQ(l->Layout(), tlCenter);
    EXPECT_FALSE(l->ParentColor());
    EXPECT_FALSE(l->Transparent());
    EXPECT_EQ(l->Font()->Name(), "Tahoma");
    EXPECT_EQ(l->Font()->Size(), 8);
    EXPECT_EQ(l->Font()->Color(), static_cast<TColor>(0xC0C0C0));

    EXPECT_EQ(panel->knob->Left(), 60);
    EXPECT_EQ(panel->knob->SimpleMode, 3);
    const TPnlTypeIni setup{0, 30, 10, -1, 1, 3.3f, 0, TKnobImage::kGreenL, clRed, clRed, clRed};
    // Place, label and range all differ from those the knob was built with, so the checks below
    // cannot pass on leftovers. The 30 in the set-up is the maximum read back, and the false hides
    // the knob.
    SamplePanel::PlaceKnob(panel->knob, {20, 5, "RATIO", ""}, false, &setup);
    EXPECT_EQ(panel->knob->Left(), 20);
    EXPECT_EQ(panel->knob->Top(), 5);
    EXPECT_FALSE(panel->knob->Visible());
    EXPECT_EQ(panel->knob->Label(), "RATIO");
    EXPECT_EQ(panel->knob->Unit(), "");
    EXPECT_EQ(panel->knob->Knob()->Max(), 30);
    EXPECT_EQ(panel->knob->Knob()->KnobImage(), TKnobImage::kGreenL);
}

TEST(PanelFrame, PaintIsTracedWithThePanelsName) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 160);
    auto* panel = new SamplePanel(&form);
    panel->SetParent(&form);
    hvtest::ShowActive(&form);
    // Lets the first paints finish before the hook is set, so the lines collected come from the
    // Repaint below.
    hvtest::Pump(20);
    std::vector<std::string> lines;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
    panel->Repaint();
    hvtest::Pump(20);
    // The hook refers to the local vector, so the previous one is restored before the test ends.
    SetDebugOutputHook(previous);
    auto has = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("SamplePanel::Paint start"));
    EXPECT_TRUE(has("SamplePanel::Paint end"));
}

}  // namespace
