// The AEC panel: both Types, the source and reference names from the current
// data, the switches, knobs and meters from the channel's record (meters at
// -48 under module through), AUTO hiding REF LEVEL, the suppressor radio
// group, and the switches' events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Aecpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

// Each test changes the shared current data through cur or dsp and then calls Feed, which hands
// both to the panel. Nothing on the panel changes until that call.
class AecPanelTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        // The panel is 192 by 730 at 5, 5, so it ends at 197 and 735 and fits inside the form.
        Fit(200, 740);
        panel = Make(4);
        cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
        std::memset(cur.get(), 0, sizeof *cur);
        // Zero would be a valid input, the first one, so after the memset every assignment is set
        // to 255, which the panel shows as OFF.
        for (auto& a : cur->PatchUnit.AecAssign) a.InputCh = 255;
        // A plain pointer into cur, valid as long as cur is. It is the record of channel index 3,
        // which is why most tests feed channel 3.
        dsp = &cur->DspInfo[3];
    }
    TAecPanel* Make(unsigned char number) {
        auto* p = Place(new TAecPanel(form, number), 5, 5);
        // The names stand in the order of the panel's Switch indexes, and the events below follow
        // the same order. EverySwitchRaisesItsOwnEvent relies on this when it builds the expected
        // text from the index.
        const char* names[8] = {"thru", "auto", "low", "mid", "high", "aec", "dnr", "agc"};
        // Pointers to the panel's own event members, so that the loop can assign a logging handler
        // to each of them.
        TPanelSwitchEvent* events[8] = {&p->OnThruSwitchChange, &p->OnAutoSwitchChange, &p->OnLowSwitchChange,
                                        &p->OnMidSwitchChange,  &p->OnHighSwitchChange, &p->OnAecSwitchChange,
                                        &p->OnDnrSwitchChange,  &p->OnAgcSwitchChange};
        for (int i = 0; i < 8; ++i) *events[i] = Log(p, names[i]);
        return p;
    }
    // Clearing the field first removes the rest of a longer earlier name. The length is cut to the
    // field size, so a long text cannot run into the next channel's name.
    void Name(int ch, const char* text) {
        // A fixed-width field: a 32-character name fills it with no terminator.
        std::memset(cur->ChEditName[ch], 0, sizeof cur->ChEditName[ch]);
        std::memcpy(cur->ChEditName[ch], text, std::min(std::strlen(text), sizeof cur->ChEditName[ch]));
    }
    // Channel 255 means no source and goes with Type 1 and no record. Any other channel gets Type
    // 0 and the record in dsp, whatever its number, so channel 50 is shown with the switch and
    // knob values of index 3.
    void Feed(int ch) { panel->SetChData(ch, ch == 255 ? 1 : 0, cur.get(), ch == 255 ? nullptr : dsp); }
    UnicodeString Text(int label) const { return panel->Label(label)->Caption(); }

    TAecPanel* panel = nullptr;
    std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> cur;
    GST_CMN_DSPCTL_DSP_INFO_HV470* dsp = nullptr;
};

TEST_F(AecPanelTest, TypeZeroShowsEveryChildInItsPlaceAndTypeOneOnlyTheTitle) {
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 192, 730));
    EXPECT_EQ(panel->SimpleMode, 3);
    EXPECT_EQ(panel->AecNumber(), 4);
    struct SwitchRow {
        int left, top;
        const char* caption;
    };
    const SwitchRow switches[8] = {{70, 107, ""},      {119, 380, "AUTO"}, {31, 419, "LOW"}, {75, 419, "MID"},
                                   {119, 419, "HIGH"}, {119, 461, "ON"},   {119, 600, "ON"}, {119, 647, "ON"}};
    struct LabelRow {
        int left, top, width;
        const char* text;
        // A dark label is an opaque black field for a port, a name or the reference marker. The
        // others are transparent and let the panel's ground through.
        bool dark;
    };
    const LabelRow labels[20] = {
        {64, 2, 50, "AEC5", false},
        {15, 23, 50, "IN1", true},
        {75, 23, 104, "MIC1", true},
        {15, 40, 150, "ASSIGNED CH", false},
        {15, 65, 50, "IN5", true},
        {75, 65, 104, "REF1", true},
        {66, 83, 50, "REF CH", false},
        {19, 131, 150, "MODULE THRU", false},
        {2, 151, 50, "IN", false},
        {44, 151, 50, "REF", false},
        {84, 151, 50, "OUT", false},
        {124, 151, 50, "ERL", false},
        {10, 442, 150, "ECHO SUPPRESSOR", false},
        {65, 476, 50, "AEC", false},
        {65, 620, 50, "DNR", false},
        {65, 668, 50, "AGC", false},
        {115, 83, 15, "1", true},
        {14, 581, 150, "REDUCTION LEVEL", false},
        {29, 357, 50, "IN LEVEL", false},
        {100, 357, 70, "REF LEVEL", false},
    };
    const TPoint meters[4] = {{12, 168}, {54, 168}, {94, 168}, {134, 168}};
    const char* ids[4] = {"in", "ref", "out", "erl"};
    const TPoint knobs[3] = {{15, 266}, {95, 266}, {49, 490}};

    // The name fields are 50 wide until the first layout.
    EXPECT_EQ(panel->Label(2)->Width(), 50);
    // Placeholders show until the data; the view passes Type 0 with a
    // channel, Type 1 with 255 and no record.
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        // Without a record the layout runs but nothing fills the fields, so the placeholder texts
        // can be compared. Type 1 comes second and must hide what Type 0 has just shown.
        panel->SetChData(type == 0 ? 7 : 255, type, cur.get(), nullptr);
        const bool shown = type == 0;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(panel->Switch(i)->Visible(), shown) << "switch " << i;
            // Positions and captions are checked for Type 1 too: hiding a child must not move it
            // or change its text.
            EXPECT_EQ(panel->Switch(i)->BoundsRect(), Bounds(switches[i].left, switches[i].top, 38, 23));
            EXPECT_EQ(panel->Switch(i)->GetCaption(), switches[i].caption);
        }
        for (int i = 0; i < 20; ++i) {
            TLabel* l = panel->Label(i);
            EXPECT_EQ(l->Visible(), shown || i == 0) << "label " << i;
            EXPECT_EQ(l->BoundsRect(), Bounds(labels[i].left, labels[i].top, labels[i].width, 16)) << "label " << i;
            EXPECT_EQ(l->Caption(), labels[i].text) << "label " << i;
            EXPECT_EQ(l->Color(), labels[i].dark ? clBlack : panel->Color()) << "label " << i;
            EXPECT_EQ(l->Transparent(), !labels[i].dark) << "label " << i;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(panel->Meter(i)->Visible(), shown);
            EXPECT_EQ(panel->Meter(i)->BoundsRect().TopLeft(), meters[i]);
            EXPECT_EQ(panel->Meter(i)->Id, ids[i]);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->KnobEx[i]->Visible(), shown);
            EXPECT_EQ(panel->KnobEx[i]->BoundsRect().TopLeft(), knobs[i]);
            EXPECT_EQ(panel->KnobEx[i]->Unit(), "dB");
        }
    }
    EXPECT_TRUE(panel->Label(0)->Font()->Style().Contains(fsBold));
    // Without source: the dark grey with the three black rules.
    EXPECT_EQ(hvtest::PixelOf(panel, 90, 300), static_cast<TColor>(0x343431));
    EXPECT_EQ(hvtest::PixelOf(panel, 90, 410), clBlack);
    EXPECT_EQ(hvtest::PixelOf(panel, 90, 642), clBlack);
}

// The number passed in counts from 0 and the title from 1. The constructor without a number also
// gives AecNumber 0, but titles the panel "AEC0" in plain type, so the number alone does not tell
// it from Make(0).
TEST_F(AecPanelTest, TheTitleNamesTheAecNumberPlusOne) {
    EXPECT_EQ(Make(7)->Label(0)->Caption(), "AEC8");
    EXPECT_EQ(Make(0)->Label(0)->Caption(), "AEC1");
    auto* plain = Place(new TAecPanel(form), 5, 5);
    EXPECT_EQ(plain->Label(0)->Caption(), "AEC0");
    EXPECT_FALSE(plain->Label(0)->Font()->Style().Contains(fsBold));
    EXPECT_EQ(plain->AecNumber(), 0);
}

TEST_F(AecPanelTest, SourceAndReferenceShowTheirPortsAndNames) {
    Name(3, "MIC A");
    Name(10, "LECTERN");
    Name(60, "ROOM");
    // A name that fills its 32 bytes has no terminator; the next name is not part of it.
    Name(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    Name(21, "NEXT");
    struct Case {
        int source;
        unsigned char refSel;
        int ref1, ref2;
        const char* port;
        const char* name;
        const char* refPort;
        const char* refName;
        const char* marker;
    };
    // Channels count from 0: 3 is IN4, and the buses start at 48, so 50 is BUS3 and 60 is BUS13.
    // Index 84 lies past the last bus, so port and name stay empty while the marker still says
    // which reference is selected. With an input of 255 both texts read OFF and the marker is a
    // blank.
    const Case cases[] = {
        {3, 204, 10, 60, "IN4", "MIC A", "IN11", "LECTERN", "1"},
        {3, 204, 255, 60, "IN4", "MIC A", "OFF", "OFF", " "},
        {3, 205, 10, 60, "IN4", "MIC A", "BUS13", "ROOM", "2"},
        {3, 0, 10, 60, "IN4", "MIC A", "BUS13", "ROOM", "2"},  // any value but 204 is REF2
        {3, 205, 10, 255, "IN4", "MIC A", "OFF", "OFF", " "},
        {50, 204, 20, 60, "BUS3", "", "IN21", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "1"},
        {20, 204, 84, 60, "IN21", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "", "", "1"},  // no port beyond the buses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source << " ref " << int(c.refSel));
        // Entry 4 belongs to this panel's number and holds the choice of reference; entries 8 and
        // 9 hold the inputs of REF1 and REF2. Both are set in every row, so picking the wrong one
        // shows in the port and the name.
        cur->PatchUnit.AecAssign[4].RefSel = c.refSel;
        cur->PatchUnit.AecAssign[8].InputCh = static_cast<uint8_t>(c.ref1);
        cur->PatchUnit.AecAssign[9].InputCh = static_cast<uint8_t>(c.ref2);
        Feed(c.source);
        EXPECT_EQ(Text(1), c.port);
        EXPECT_EQ(Text(2), c.name);
        EXPECT_EQ(Text(4), c.refPort);
        EXPECT_EQ(Text(5), c.refName);
        EXPECT_EQ(Text(16), c.marker);
        EXPECT_EQ(panel->ChNumber(), c.source);
        // The knobs answer the panel's channel.
        EXPECT_EQ(panel->KnobEx[0]->GetCH(), c.source);
    }
    // No source: the title alone. The layout brings the placeholders back
    // and nothing fills them; switches and knobs keep their values, hidden.
    Feed(255);
    EXPECT_EQ(Text(1), "IN1");
    EXPECT_FALSE(panel->Label(1)->Visible());
    // The knobs take the 255 as well, so they no longer answer the channel shown before.
    EXPECT_EQ(panel->KnobEx[0]->GetCH(), 255);
    EXPECT_TRUE(panel->Label(0)->Visible());
    EXPECT_EQ(panel->ChNumber(), 255);
}

TEST_F(AecPanelTest, SwitchesKnobsAndMetersShowTheRecordAndModuleThroughDropsTheMetersToTheFloor) {
    dsp->AecSw = 1;
    dsp->DnrSw = 0;
    // Any value but 0 lights this switch; a test for 1 alone would fail here.
    dsp->AgcSw = 7;
    // Levels count half dB steps from -36: 72 / 2 - 36 is 0 and 120 / 2 - 36 is 24. The reduction
    // value reads on the same scale, 40 / 2 - 36 being -16.
    dsp->AecInLevel = 72;
    dsp->AecRefLevel = 120;
    dsp->AecRedu = 40;
    // 30 and -60 lie outside the meter's range on either side, while -10 and 5 must come through
    // unchanged.
    const int values[4] = {-10, 30, -60, 5};
    for (int k = 0; k < 4; ++k) dsp->SetAecMeter(k, values[k]);
    Feed(3);
    EXPECT_TRUE(panel->Switch(5)->BtnState());
    EXPECT_FALSE(panel->Switch(6)->BtnState());
    EXPECT_TRUE(panel->Switch(7)->BtnState());
    EXPECT_FALSE(panel->Switch(0)->BtnState());
    const int shown[4] = {-10, 24, -48, 5};  // kept in -48..24
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->Meter(k)->Position(), shown[k]) << k;
    EXPECT_EQ(panel->KnobEx[0]->KnobStrVal(), "0");
    EXPECT_EQ(panel->KnobEx[1]->KnobStrVal(), "24");
    EXPECT_EQ(panel->KnobEx[2]->KnobStrVal(), "-16");

    // The meter values in the record stay as they were, so the drop to -48 is made by the panel
    // when it shows them.
    dsp->AecThru = 2;  // any non-zero value
    Feed(3);
    EXPECT_TRUE(panel->Switch(0)->BtnState());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->Meter(k)->Position(), -48) << k;

    // The knobs' ranges and texts: the 121-row gain table, REDUCTION 32..60.
    dsp->AecInLevel = 0;
    dsp->AecRedu = 60;
    Feed(3);
    EXPECT_EQ(panel->KnobEx[0]->KnobStrVal(), "-36");
    EXPECT_EQ(panel->KnobEx[2]->KnobStrVal(), "-6");
    EXPECT_EQ(panel->KnobEx[2]->Knob()->Min(), 32);
    EXPECT_EQ(panel->KnobEx[2]->Knob()->Max(), 60);
    EXPECT_EQ(panel->KnobEx[0]->Knob()->Max(), 120);
    // The way back from text to level: "0" gives 72, the value that showed as "0" above. A text
    // that is not in the table gives -1, which a caller must check before storing it as a level.
    EXPECT_EQ(panel->TransInStringToLevel("0"), 72);
    EXPECT_EQ(panel->TransInStringToLevel("loud"), -1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AecPanelTest, AutoHidesRefLevelWhenFedAndWhenClickedBeforeTheEvent) {
    dsp->AecAuto = 1;
    Feed(3);
    EXPECT_TRUE(panel->Switch(1)->BtnState());
    EXPECT_FALSE(panel->KnobEx[1]->Visible());
    EXPECT_FALSE(panel->Label(19)->Visible());

    bool shownAtEvent = false;
    // This handler replaces the logging one and notes what is visible while the event runs. The
    // panel must bring REF LEVEL back before it raises the event, so that a handler already finds
    // the new state.
    panel->OnAutoSwitchChange = [&](IHvBase*, bool state) {
        EXPECT_FALSE(state);
        shownAtEvent = panel->KnobEx[1]->Visible() && panel->Label(19)->Visible();
    };
    hvtest::MouseClick(panel->Switch(1), 10, 10);
    EXPECT_TRUE(shownAtEvent);
    // The second click has no handler, which shows that hiding the knob is the panel's own work
    // and that an empty event is allowed.
    panel->OnAutoSwitchChange = nullptr;
    hvtest::MouseClick(panel->Switch(1), 10, 10);
    EXPECT_FALSE(panel->KnobEx[1]->Visible());

    // The click has left AUTO on and the knob hidden, so a record with AUTO off must both clear
    // the switch and show the knob again.
    dsp->AecAuto = 0;
    Feed(3);
    EXPECT_TRUE(panel->KnobEx[1]->Visible());
    EXPECT_TRUE(panel->Label(19)->Visible());
}

// A knob without a caption ends two rows into the panel's caption under it;
// those rows of the knob draw nothing, so the caption shows whole, as with
// the knob hidden, also when the board is drawn again whole.
TEST_F(AecPanelTest, TheCaptionsUnderTheKnobsAreDrawnWhole) {
    Feed(3);
    // AecAuto is 0 from the cleared data, so the REF LEVEL knob is visible. With the knob hidden,
    // its pair below would compare two equal pictures and prove nothing.
    ASSERT_TRUE(panel->KnobEx[1]->Visible());
    // Rebuilds the board's image and invalidates it before grabbing the form, so each picture
    // comes from a whole redraw and not from pixels left by the last one.
    const auto screen = [this] {
        board->GetCmpImg(nullptr, nullptr);
        board->Invalidate();
        return hvtest::Grab(form);
    };
    const QImage shown = screen();
    // Each knob with the label under it: IN LEVEL is 18, REF LEVEL 19 and REDUCTION LEVEL 17.
    const struct { int knob, label; } pairs[3] = {{0, 18}, {1, 19}, {2, 17}};
    for (const auto& p : pairs) {
        const TRect r = panel->Label(p.label)->BoundsRect();
        // Without this overlap the knob could not touch the caption, and the comparison would pass
        // whatever was drawn.
        ASSERT_LT(r.Top, panel->KnobEx[p.knob]->BoundsRect().Bottom) << "the knob reaches into its caption";
        // The knob is hidden for one picture only and shown again, so the next pair starts from
        // the same panel as the picture in shown.
        panel->KnobEx[p.knob]->SetVisible(false);
        const QImage bare = screen();
        panel->KnobEx[p.knob]->SetVisible(true);
        // Label positions are relative to the panel and the picture covers the form, so the
        // panel's offset is added. QRect takes a width and a height, not a right and bottom edge.
        const QRect caption(panel->Left() + r.Left, panel->Top() + r.Top, r.Width(), r.Height());
        EXPECT_EQ(shown.copy(caption), bare.copy(caption)) << Text(p.label).ToUtf8();
    }
}

TEST_F(AecPanelTest, TheSuppressorIsARadioGroupThatIgnoresOtherValues) {
    struct Case {
        unsigned char value;
        bool on[3];
    };
    // The order matters: 5 comes after MID and 255 after LOW, and each must leave the choice
    // before it in place. If unknown values fell back to LOW, the row with 5 would fail.
    const Case cases[] = {{1, {false, true, false}},
                          {5, {false, true, false}},
                          {2, {false, false, true}},
                          {0, {true, false, false}},
                          {255, {true, false, false}}};
    for (const Case& c : cases) {
        dsp->AecEq = c.value;
        Feed(3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->Switch(2 + i)->BtnState(), c.on[i]) << int(c.value) << " switch " << i;
            // The one on cannot be clicked off.
            EXPECT_EQ(panel->Switch(2 + i)->Enabled(), !c.on[i]) << int(c.value) << " switch " << i;
        }
    }
    // LOW is on: clicking it does nothing; clicking MID raises its event and
    // leaves the others as they are until the data come back.
    hvtest::MouseClick(panel->Switch(2), 10, 10);
    // The click turns MID on without turning LOW off, so both are lit for a while. The owner of
    // the data has to store the new value and feed it back to make the group exclusive again.
    hvtest::MouseClick(panel->Switch(3), 10, 10);
    EXPECT_EQ(Take(), (Events{"mid on"}));
    EXPECT_TRUE(panel->Switch(2)->BtnState());
    EXPECT_TRUE(panel->Switch(3)->BtnState());
}

TEST_F(AecPanelTest, EverySwitchRaisesItsOwnEvent) {
    Feed(3);
    const char* names[8] = {"thru", "auto", "low", "mid", "high", "aec", "dnr", "agc"};
    for (int i = 0; i < 8; ++i) {
        // AecEq is 0 in the cleared data, so LOW is on and disabled; a click on it would raise
        // nothing.
        if (!panel->Switch(i)->Enabled()) continue;  // the suppressor switch that is on
        // Read before the click, since the click flips the state and the event reports the new
        // one.
        const bool was = panel->Switch(i)->BtnState();
        hvtest::MouseClick(panel->Switch(i), 10, 10);
        EXPECT_EQ(Take(), (Events{std::string(names[i]) + (was ? " off" : " on")}));
    }
}

}  // namespace
