// The send control: the knob-to-level mappings, level and pan knobs turned by
// the operator, data positions, typed send and pan values, the ON switch,
// the parts' visibility and the transparent face with its send line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "KnobRowCheck.h"
#include "Leveltable.h"
#include "Mixex.h"
#include "Switchbtnbig.h"

namespace {

// With red in the low byte this colour is 0x343431, the same value the caption's field is checked
// for further down.
constexpr TColor kBoard = RGB(49, 52, 52);
// The control's place on the board. Pixel checks on the board add these to a point inside the
// control; checks on the control itself do not.
constexpr int kX = 40, kY = 30;

// The panels' rows: older level knob, HV470 level knob, pan knob.
constexpr TPnlTypeIni kLevelRow{0, 300, 0, 240, 1, 1.0f, 0, TKnobImage::kGraySmall, 0x158FE7, 0x158FE7, 0x158FE7};
// Has one position for each of the 256 levels, while the older row above spreads 128 levels over
// positions 0 to 300.
constexpr TPnlTypeIni kLevel3Row{0, 255, 0, 240, 1, 1.0f, 0, TKnobImage::kGraySmall, 0x158FE7, 0x158FE7, 0x158FE7};
// The 3.3f fits the drag in the pan test: 53 pixels / 3.3 = 16.06, which ends on position 16. With
// 1.0f in the level rows, 150 pixels give 150 positions.
constexpr TPnlTypeIni kPanRow{0, 32, 16, -1, 1, 3.3f, 0, TKnobImage::kGraySmall, 0x158FE7, 0x158FE7, 0x158FE7};

// Puts one send control on a board and writes each of its callbacks into a single list in the
// order they arrive. Tests act through the helpers as an operator would, or call setters as
// incoming data would, and then compare the whole list, so an unexpected callback fails as surely
// as a lost one.
class MixExTest : public hvtest::TypingBoardTest {
protected:
    void SetUp() override {
        // Has to run first, since Make uses the form that the base fixture provides.
        TypingBoardTest::SetUp();
        board->GetCmpImg(nullptr, nullptr);
        mix = Make(1);
    }

    // Builds a control with mix number 7 and connects its callbacks. It does not set mix: a test
    // that wants another mode deletes the old control and stores the new one itself, otherwise two
    // controls would lie on the same spot.
    TMixEx* Make(unsigned char simpleMode) {
        auto* m = new TMixEx(form, 7, simpleMode);
        Place(m, kX, kY);
        // Makes a handler that logs its word and the level, as in "knob 63". The word is kept as a
        // bare pointer and used long after this call, so it must be a string literal.
        auto log = [this, m](const char* what) {
            return [this, m, what](IHvBase* sender, int level, int mixNum) {
                EXPECT_EQ(sender, static_cast<IHvBase*>(m));
                EXPECT_EQ(mixNum, 7);
                events.push_back(std::string(what) + " " + std::to_string(level));
            };
        };
        m->OnKnobChange = log("knob");
        m->OnKnobPanChange = log("pan");
        m->OnEditChange = log("edit");
        m->OnEditPanChange = log("editpan");
        m->OnEditClick = [this](IHvBase*) { events.push_back("open"); };
        // Has its own handler because it reports a state instead of a level. The mix number goes
        // into the text, giving "switch off 7".
        m->OnSwitchChange = [this, m](IHvBase* sender, bool state, int mixNum) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(m));
            events.push_back(std::string("switch ") + (state ? "on" : "off") + " " + std::to_string(mixNum));
        };
        return m;
    }
    std::string Text() const { return mix->ValueLabel()->Caption().ToUtf8(); }
    int TextSize() const { return mix->ValueLabel()->Font()->Size(); }
    // Drags the knob sideways by dx pixels.
    void Turn(int dx) {
        // Point 19, 19 is the middle of the 38 by 38 knob. The release is at the point of the last
        // move, so it adds no further turn.
        hvtest::MousePress(mix->Knob(), 19, 19);
        hvtest::MouseMoveHeld(mix->Knob(), 19 + dx, 19);
        hvtest::MouseRelease(mix->Knob(), 19 + dx, 19);
    }
    // Opens the box by a double click on the value, replaces its text and confirms with Enter. A
    // failed ASSERT here leaves only this helper; the calling test runs on.
    void TypeIn(const QString& text) {
        hvtest::MouseDoubleClick(mix->ValueLabel(), 15, 9);
        ASSERT_TRUE(mix->EditBox()->Visible());
        TypeOver(mix->EditBox(), text);
        Enter();
    }

    TMixEx* mix = nullptr;
    // Tests with several stages clear this in between, so that each comparison covers just its own
    // stage.
    std::vector<std::string> events;
};

}  // namespace

// The older mapping has more positions than levels, so going from position to level and back can
// end lower: position 150 gives level 63, whose own position is 148. The HV470 mapping returns the
// number itself within 0 to 1023.
TEST(SendKnobMapping, TellingRows) {
    struct Case {
        int position, level;
    };
    // Row 64 begins at 151, so 150 still belongs to row 63. Positions outside 0 to 300 give level
    // 0.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{150, 63}, Case{299, 126}, Case{300, 127},
                   Case{-1, 0}, Case{301, 0}})
        EXPECT_EQ(SendKnobPosToLevel(c.position), c.level) << c.position;
    // In this direction a level outside the table gives -1, not 0, so it cannot be mistaken for
    // the lowest position.
    for (Case c : {Case{0, 0}, Case{2, 1}, Case{4, 2}, Case{148, 63}, Case{151, 64}, Case{297, 126}, Case{300, 127},
                   Case{-1, -1}, Case{-1, 128}})
        EXPECT_EQ(SendLevelToKnobPos(c.level), c.position) << c.level;
    // Every older knob position lands on the last row whose position it reaches.
    for (int p = 0; p <= 300; ++p) {
        int level = SendKnobPosToLevel(p);
        EXPECT_LE(SendLevelToKnobPos(level), p);
        // Level 127 has no next row; asking for 128 would give -1 and fail the comparison.
        if (level < 127) {
            EXPECT_GT(SendLevelToKnobPos(level + 1), p);
        }
    }
    EXPECT_EQ(SendKnobPosToLevel3(205), 205);
    EXPECT_EQ(SendKnobPosToLevel3(1023), 1023);
    // 1024 is the first value that needs an eleventh bit, and it falls back to level 0.
    EXPECT_EQ(SendKnobPosToLevel3(1024), 0);
    EXPECT_EQ(SendLevel3ToKnobPos(255), 255);
    // Beyond the HV470 table a level keeps its place on a 10-bit knob.
    EXPECT_EQ(SendLevel3ToKnobPos(600), 600);
    EXPECT_EQ(SendLevel3ToKnobPos(1024), -1);
    EXPECT_EQ(SendLevel3ToKnobPos(-1), -1);
}

TEST_F(MixExTest, ChildrenSitWhereTheControlPutsThem) {
    EXPECT_EQ(mix->BoundsRect(), Bounds(kX, kY, 250, 38));
    EXPECT_EQ(mix->OnSwitch()->BoundsRect(), Bounds(70, 9, 38, 23));
    EXPECT_EQ(mix->CaptionLabel()->BoundsRect(), Bounds(1, 11, 65, 16));
    EXPECT_EQ(mix->UnitLabel()->BoundsRect(), Bounds(230, 11, 20, 16)) << "the part of 30 pixels that shows";
    EXPECT_EQ(mix->Knob()->BoundsRect(), Bounds(110, 0, 38, 38));
    EXPECT_EQ(mix->ValueLabel()->BoundsRect(), Bounds(200, 9, 35, 18));
    EXPECT_EQ(mix->EditBox()->BoundsRect(), Bounds(200, 9, 35, 18));
    EXPECT_EQ(mix->UnitLabel()->Caption(), "dB");
    EXPECT_EQ(mix->OnSwitch()->GetCaption(), "ON");
    // Before any position has been set the stored one is -1, although the label already shows
    // "inf".
    EXPECT_EQ(mix->KnobPos(), -1);
    EXPECT_TRUE(mix->BtnState());
    EXPECT_EQ(Text(), "inf");
    EXPECT_EQ(TextSize(), 10);
    // The window exists: the switch is orange and takes clicks.
    EXPECT_EQ(mix->OnSwitch()->BtnCode(), csLOrange);
    EXPECT_TRUE(mix->OnSwitch()->BtnEnabled());
    // Moves the knob 40 pixels to the right. It then ends at 150 + 38 = 188, still left of the
    // value field at 200.
    mix->SetEven(false);
    EXPECT_EQ(mix->Knob()->Left(), 150);
    mix->SetEven(true);
    EXPECT_EQ(mix->Knob()->Left(), 110);
}

TEST_F(MixExTest, OlderModelsTurnPositionsIntoTheSendTableRows) {
    mix->SetKnobParam(&kLevelRow, 0);
    Turn(150);
    EXPECT_EQ(events, std::vector<std::string>{"knob 63"});
    EXPECT_EQ(Text(), "-22.0");
    // The operator's exact position is kept and not pulled back to 148, where level 63 begins.
    EXPECT_EQ(mix->KnobPos(), 150);
    EXPECT_EQ(TextSize(), 10);  // the older models keep the first text's size
    events.clear();
    // The same level coming in as data moves the knob to the start of its row, 148. The text stays
    // the same and no callback is raised.
    mix->SetKnobPos(mix->KnobLvlToKnobPos(63));
    EXPECT_EQ(mix->Knob()->Position(), 148);
    EXPECT_EQ(Text(), "-22.0");
    EXPECT_TRUE(events.empty());
}

TEST_F(MixExTest, HV470TextsAreSizedByTheirLength) {
    delete mix;
    // Mode 3 gives the HV470 texts and sizes that this test looks at; the control from SetUp is in
    // mode 1.
    mix = Make(3);
    mix->SetKnobParam(&kLevel3Row, 0);
    struct Case {
        int position;
        const char* text;
        int size;
    };
    // The order changes between short and long texts, so the size is seen both shrinking and
    // growing back. The label shows a decimal even where the table's text has none: "-117" appears
    // as "-117.0".
    for (Case c : {Case{205, "0.0", 10}, Case{1, "-117.0", 8}, Case{0, "inf", 10}, Case{255, "+10.0", 8}}) {
        mix->SetKnobPos(c.position);
        EXPECT_EQ(Text(), c.text) << c.position;
        EXPECT_EQ(TextSize(), c.size) << c.position;
    }
    // Puts the knob back to 0 so that a drag of 205 pixels ends on position 205.
    mix->SetKnobPos(0);
    Turn(205);
    EXPECT_EQ(events, std::vector<std::string>{"knob 205"});
    EXPECT_EQ(Text(), "0.0");
    EXPECT_EQ(TextSize(), 10);
    // A 10-bit send row: a level beyond the table keeps its place and shows "err".
    TPnlTypeIni wide = kLevel3Row;
    // Without the larger maximum the row would end at 255 and could not hold position 600.
    wide.Max = 1023;
    mix->SetKnobParam(&wide, 0);
    mix->SetKnobPos(mix->KnobLv3ToKnobPos(600));
    EXPECT_EQ(mix->Knob()->Position(), 600);
    EXPECT_EQ(Text(), "err");
}

// Every field of a set-up row reaches the knob, except its image: the send
// knob stays the small grey one.
TEST_F(MixExTest, ASetUpRowReachesEveryKnobPropertyButTheImage) {
    mix->SetKnobParam(&hvtest::kEveryFieldRow, 0);
    hvtest::ExpectKnobTakesRow(mix->Knob(), hvtest::kEveryFieldRow);
    EXPECT_EQ(mix->Knob()->KnobImage(), TKnobImage::kGraySmall);
    EXPECT_EQ(mix->Knob()->BoundsRect(), Bounds(110, 0, 38, 38));
}

TEST_F(MixExTest, APanKnobShowsPanTextsAndHidesTheUnitAtTheNextRedraw) {
    mix->SetKnobParam(&kPanRow, 1);
    EXPECT_TRUE(mix->IsPan());
    // Switching to pan leaves the unit on the screen; it goes away with the redraw that the turn
    // below causes.
    EXPECT_TRUE(mix->UnitLabel()->Visible());
    Turn(53);
    EXPECT_EQ(events, std::vector<std::string>{"pan 16"});
    EXPECT_EQ(Text(), "C");
    EXPECT_FALSE(mix->UnitLabel()->Visible());
    mix->SetKnobPos(32);
    EXPECT_EQ(Text(), "R16");
}

TEST_F(MixExTest, TypedSendAndPanValues) {
    mix->SetKnobParam(&kLevelRow, 0);
    // Starts away from 0, so that the typed "INF" has to move the knob.
    mix->SetKnobPos(150);
    TypeIn("INF");
    EXPECT_EQ(Text(), "inf");
    EXPECT_EQ(mix->Knob()->Position(), 0);
    // -22 is level 63, and the knob goes to that level's own position, 148.
    TypeIn("-22");
    EXPECT_EQ(Text(), "-22.0");
    EXPECT_EQ(mix->Knob()->Position(), 148);
    EXPECT_EQ(mix->KnobPos(), 148);
    // Text that is no value and an empty box are both dropped: the old value stays and the box
    // closes.
    TypeIn("loud");
    TypeIn("");
    EXPECT_EQ(Text(), "-22.0");
    EXPECT_FALSE(mix->EditBox()->Visible());
    mix->SetKnobParam(&kPanRow, 1);
    TypeIn("r16");
    EXPECT_EQ(Text(), "R16");
    EXPECT_EQ(mix->Knob()->Position(), 32);
    // Each of the five openings is logged, but the two refused entries have no "edit" after their
    // "open".
    EXPECT_EQ(events,
              (std::vector<std::string>{"open", "edit 0", "open", "edit 63", "open", "open", "open", "editpan 32"}));
}

TEST_F(MixExTest, TheBoxOpensWithTheShownTextFollowsTheDataAndTakesFocusLossAsEnter) {
    delete mix;
    mix = Make(3);
    mix->SetKnobParam(&kLevel3Row, 0);
    mix->SetKnobPos(1);
    hvtest::MouseDoubleClick(mix->ValueLabel(), 15, 9);
    EXPECT_EQ(mix->EditBox()->Text(), "-117.0");
    EXPECT_EQ(mix->EditBox()->Font()->Size(), 8);
    // New data replaces the text and font size of the open box, which keeps the focus.
    mix->SetKnobPos(205);
    EXPECT_EQ(mix->EditBox()->Text(), "0.0");
    EXPECT_EQ(mix->EditBox()->Font()->Size(), 10);
    EXPECT_TRUE(mix->EditBox()->Focused());
    TypeOver(mix->EditBox(), "-10");
    // Losing the focus confirms the entry. Around 0 dB a level is 0.2, so -10 lies 50 levels below
    // 205, at 155.
    Leave();
    EXPECT_FALSE(mix->EditBox()->Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "edit 155"}));
    // Escape and HideEditBox drop what is typed.
    events.clear();
    hvtest::MouseDoubleClick(mix->ValueLabel(), 15, 9);
    hvtest::TypeText(form, "5");
    hvtest::KeyClick(form, Qt::Key_Escape);
    hvtest::MouseDoubleClick(mix->ValueLabel(), 15, 9);
    hvtest::TypeText(form, "5");
    // Closes the box before the focus goes, so the Leave that follows has nothing to confirm and
    // no "edit" is logged.
    mix->HideEditBox();
    Leave();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open"}));
    // 0 does not mean an empty limit here: the box then takes 5 characters. Other lengths, such as
    // 3, are used as given.
    mix->SetEditMaxLength(0);
    EXPECT_EQ(mix->EditBox()->MaxLength(), 5);
    mix->SetEditMaxLength(3);
    EXPECT_EQ(mix->EditBox()->MaxLength(), 3);
}

TEST_F(MixExTest, DataPositionsRaiseNothingAndMoveTheKnobBack) {
    mix->SetKnobParam(&kLevelRow, 0);
    mix->SetKnobPos(40);
    // Paints a marker into the control's own buffer. It survives only if setting the same position
    // again causes no redraw.
    mix->GetDBuf()->Canvas()->SetPixel(1, 1, clFuchsia);
    mix->SetKnobPos(40);
    EXPECT_EQ(hvtest::PixelOf(mix, 1, 1), clFuchsia);
    Turn(20);
    EXPECT_EQ(mix->KnobPos(), 60);
    // 40 was the last data position, but the turn has moved the stored one to 60, so this call is
    // not taken for a repeat and does move the knob.
    mix->SetKnobPos(40);
    EXPECT_EQ(mix->Knob()->Position(), 40);
    EXPECT_EQ(events, std::vector<std::string>{"knob " + std::to_string(SendKnobPosToLevel(60))});
}

TEST_F(MixExTest, TheOnSwitchReportsOperatorClicksOnly) {
    hvtest::MouseClick(mix->OnSwitch(), 19, 11);
    EXPECT_FALSE(mix->BtnState());
    // Sets the state as data would. The list below still holds only the operator's click.
    mix->SetBtnState(true);
    EXPECT_TRUE(mix->OnSwitch()->BtnState());
    EXPECT_EQ(events, std::vector<std::string>{"switch off 7"});
    int moves = 0;
    mix->OnMouseMove = [&](IHvBase* sender) {
        EXPECT_EQ(sender, static_cast<IHvBase*>(mix));
        ++moves;
    };
    static_cast<IHvBase*>(mix)->MouseMoveProcess();
    EXPECT_EQ(moves, 1);
}

TEST_F(MixExTest, ALockedControlOpensNoBox) {
    // The lock stops the double click before the "open" callback, not just before the box is
    // shown.
    mix->SetLocked(1);
    hvtest::MouseDoubleClick(mix->ValueLabel(), 15, 9);
    EXPECT_FALSE(mix->EditBox()->Visible());
    EXPECT_TRUE(events.empty());
}

TEST_F(MixExTest, OnlyThePartsAndTheSendLineAreSeenOnTheParent) {
    mix->SetLabel("BUS 1");
    // This point lies above the switch and left of the knob, so the parent's colour has to show
    // through.
    EXPECT_EQ(hvtest::PixelOf(board, kX + 100, kY + 2), kBoard);
    EXPECT_EQ(hvtest::PixelOf(board, kX + 170, kY + 19), clBlack);  // the send line
    // Five pixels above the send line and between the knob and the value field nothing is drawn,
    // so the line does not fill the gap.
    EXPECT_EQ(hvtest::PixelOf(board, kX + 170, kY + 14), kBoard);
    EXPECT_EQ(hvtest::PixelOf(board, kX + 1, kY + 11), 0x343431);   // the caption's field
    EXPECT_EQ(hvtest::PixelOf(board, kX + 201, kY + 10), clBlack);  // the value field
    // Looks at the middle of the switch. Limits on red and blue are used instead of one exact
    // colour.
    QColor on(board->GetDBuf()->Image().pixel(kX + 70 + 19, kY + 9 + 11));
    EXPECT_GT(on.red(), 200);
    EXPECT_LT(on.blue(), 100);
    // Hiding parts: all as they are redraws nothing; the knob takes its send line along.
    mix->GetDBuf()->Canvas()->SetPixel(1, 1, clFuchsia);
    // The marker painted just before stays, which shows that a call without any change skips the
    // redraw.
    mix->SetVisible(true, true, true, true, true);
    EXPECT_EQ(hvtest::PixelOf(mix, 1, 1), clFuchsia);
    // The first argument is the knob.
    mix->SetVisible(false, true, true, true, true);
    EXPECT_FALSE(mix->Knob()->Visible());
    board->GetCmpImg(nullptr, nullptr);
    EXPECT_EQ(hvtest::PixelOf(board, kX + 170, kY + 19), kBoard);
    mix->SetLabel("");
    EXPECT_EQ(mix->CaptionLabel()->Caption(), "");
    // The new colour reaches the knob and the caption's field, while the value field stays black.
    mix->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(mix->Knob()->Color(), 0x717171);
    EXPECT_EQ(hvtest::PixelOf(board, kX + 1, kY + 11), 0x717171);
    EXPECT_EQ(mix->ValueLabel()->Color(), clBlack);
}
