// The fader: knob placement, refused values, the data bar on pixels, and the
// operator's drags, fine mode and jumps with synthetic mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bitmaps.h"
#include "BoardFixture.h"
#include "Fader.h"

namespace {

// Exercises a fader placed on a board with real pictures, driven both by direct setters and by
// synthetic input. Handlers installed during setup append to two shared logs, one for reported
// levels and one for mouse events, so a test can check order and count as well as the final
// position. Tests that press on the knob first take a point from its current place, then send
// press, moves and release relative to that point. Pictures from Art stay in a static list until
// the program ends, and since the list holds pointers, its growth never invalidates a bitmap
// already handed out.
TBitmap* Art(const char* name) {
    static std::vector<std::unique_ptr<TBitmap>> kept;
    kept.push_back(std::make_unique<TBitmap>());
    kept.back()->LoadFromResourceName(HInstance, name);
    return kept.back().get();
}

class FaderTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        fader = new TFader(form);
        fader->SetKnobGlyph(Art("Fader_Knob"));
        fader->SetScaleGlyph(Art("Fader_Scale"));
        fader->SetKnobShow(true);
        fader->SetColor(static_cast<TColor>(0x343431));
        Place(fader, 40, 10);
        fader->OnChange = [this](TObject* sender, int hpf) {
            EXPECT_EQ(sender, fader);
            changes.push_back(hpf);
        };
        // Builds one handler per label. They all write to the same list, which is what lets a test
        // see that "knob down" comes before "fader down" for one press.
        auto log = [this](const char* what) {
            return [this, what](IHvBase* sender) {
                EXPECT_EQ(sender, static_cast<IHvBase*>(fader));
                events.push_back(what);
            };
        };
        fader->OnFaderMouseDown = log("fader down");
        fader->OnKnobMouseDown = log("knob down");
        fader->OnKnobMouseUp = log("knob up");
        fader->OnKnobMouseMove = log("knob move");
    }
    void TearDown() override {
        // Lets go of both jump keys before the base fixture is torn down, so a key still held
        // cannot turn a press in a later test into a jump.
        hvtest::KeyRelease(form, Qt::Key_Home);
        hvtest::KeyRelease(form, Qt::Key_End);
        BoardTest::TearDown();
    }
    // A point on the knob where it is now.
    TPoint OnKnob() const { return fader->KnobPlace() + TPoint(11, 10); }
    void Press(TPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        hvtest::MousePress(fader, p.X, p.Y, b, m);
    }
    // The point is absolute in the fader's coordinates, not a distance from the previous move, and
    // the left button is reported as held whatever was pressed before.
    void Drag(TPoint p, Qt::KeyboardModifiers m = {}) { hvtest::MouseMoveHeld(fader, p.X, p.Y, Qt::LeftButton, m); }
    void Release(TPoint p, Qt::MouseButton b = Qt::LeftButton) { hvtest::MouseRelease(fader, p.X, p.Y, b); }

    TFader* fader = nullptr;
    std::vector<int> changes;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(FaderTest, KnobTopFollowsPositionTruncated) {
    struct Case {
        int max, level, margin, position, top;
    };
    // Top is margin + level * (max - position) / max, with the fraction dropped. For max 60, level
    // 139, margin 10 and position 45 that is 139 * 15 / 60 = 34.75, cut to 34, plus 10 gives 44;
    // rounding would give 45.
    for (Case c : {Case{120, 120, 2, 120, 2}, Case{120, 120, 2, 60, 62}, Case{120, 120, 2, 0, 122},
                   Case{60, 139, 10, 30, 79}, Case{60, 139, 10, 45, 44}}) {
        fader->SetMax(c.max);
        fader->SetFaderLevel(c.level);
        fader->TopMargin = c.margin;
        fader->SetPosition(c.position == 0 ? 1 : 0);  // make the next set a change
        fader->SetPosition(c.position);
        EXPECT_EQ(fader->KnobPlace(), TPoint(1, c.top)) << c.max << " " << c.position;
    }
    // The knob bitmap is drawn, opaque, where it was placed.
    fader->SetMax(120);
    fader->SetFaderLevel(120);
    fader->TopMargin = 2;
    fader->SetPosition(60);
    TBitmap knob;
    knob.LoadFromResourceName(HInstance, "Fader_Knob");
    const QImage& face = fader->GetDBuf()->Image();
    for (TPoint p : {TPoint(11, 16), TPoint(0, 0), TPoint(22, 32)})
        EXPECT_EQ(face.pixel(1 + p.X, 62 + p.Y), knob.Image().pixel(p.X, p.Y));
    // The scale's corner colour lets the fader's own colour through.
    EXPECT_EQ(hvtest::PixelOf(fader, 0, 0), static_cast<TColor>(0x343431));
}

TEST_F(FaderTest, ANewColourOrScalePictureDrawsWhatANewFaderDraws) {
    TBitmap knob, scale;
    knob.LoadFromResourceName(HInstance, "Fader_Knob");
    scale.LoadFromResourceName(HInstance, "Fader_Scale");
    fader->SetKnobGlyph(&knob);
    fader->SetScaleGlyph(&scale);
    fader->SetPosition(40);
    // Builds a second fader with the present colour and pictures at position 40 and compares whole
    // images. The tested fader must therefore stand at 40 whenever this is called, or the knobs
    // alone would differ.
    auto sameAsNew = [&] {
        TFader fresh(form);
        fresh.SetKnobGlyph(&knob);
        fresh.SetScaleGlyph(&scale);
        fresh.SetKnobShow(true);
        fresh.SetColor(fader->Color());
        fresh.SetPosition(40);
        fresh.SetParent(board);
        fresh.RefreshCmpImg(nullptr);
        return fader->GetDBuf()->Image() == fresh.GetDBuf()->Image();
    };
    EXPECT_TRUE(sameAsNew());
    fader->SetColor(clNavy);
    EXPECT_TRUE(sameAsNew());
    // The same picture object, painted over: the fader shows the new pixels.
    scale.Canvas()->Brush()->SetColor(clLime);
    scale.Canvas()->FillRect(Rect(2, 20, 8, 60));
    // Painting on the bitmap does not pass through the fader, so the position is moved away and
    // back to make it draw again while ending at the 40 the comparison needs.
    fader->SetPosition(41);
    fader->SetPosition(40);
    EXPECT_TRUE(sameAsNew());
}

TEST_F(FaderTest, ValuesOutsideTheRulesAreIgnored) {
    fader->SetPosition(50);
    fader->SetPosition(121);
    fader->SetPosition(-1);
    EXPECT_EQ(fader->Position(), 50);
    // Min must stay below Max: 120 equals Max and 130 exceeds it, so both are refused. SetMax(0)
    // below fails the same way by equalling Min.
    fader->SetMin(120);
    fader->SetMin(130);
    EXPECT_EQ(fader->Min(), 0);
    fader->SetMax(0);
    EXPECT_EQ(fader->Max(), 120);
    fader->SetResponse(0);
    EXPECT_FLOAT_EQ(fader->Response(), 1.0f);
    fader->SetRef(200);  // the reference may lie outside the range
    EXPECT_EQ(fader->Ref(), 200);
    // Neither the refused values nor the accepted move to 50 reach OnChange, because setters do
    // not report.
    EXPECT_TRUE(changes.empty());
}

TEST_F(FaderTest, DataBarColoursBetweenPositionAndReference) {
    const TColor bar = RGB(231, 143, 21);
    // The knob would hide the bar: at position 60 its top is at 2 and it reaches past row 24,
    // covering the first pixels checked.
    fader->SetKnobShow(false);
    fader->SetMax(60);
    fader->SetDataBarRef(30);
    fader->SetDataBarTop(23);
    // The bar runs over 161 - 23 = 138 rows for 60 steps, so the reference 30 falls at 23 + 138 *
    // 30 / 60 = 92. Rows 23 and 91 are the outline of the upper half, and column 9 is its left
    // edge.
    fader->SetDataBarBottom(161);
    fader->SetDataBarColor(bar);
    // Position 60: coloured from 23 (the black outline) to 92.
    fader->SetPosition(60);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 23), clBlack);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 24), bar);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 90), bar);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 91), clBlack);
    EXPECT_EQ(hvtest::PixelOf(fader, 9, 50), clBlack);
    // Position 30: only the black part down to 92; the scale's slot below.
    fader->SetPosition(30);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 50), clBlack);
    TColor slot = hvtest::PixelOf(fader, 11, 120);
    EXPECT_NE(slot, bar);
    EXPECT_NE(slot, clBlack);
    // Position 0: coloured from 92 down.
    fader->SetPosition(0);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 50), clBlack);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 93), bar);
    EXPECT_EQ(hvtest::PixelOf(fader, 11, 150), bar);
}

TEST_F(FaderTest, DragCountsWholeStepsOfResponsePixels) {
    fader->SetResponse(2);
    fader->SetPosition(60);
    TPoint p = OnKnob();
    Press(p);
    EXPECT_EQ(events, (std::vector<std::string>{"knob down", "fader down"}));
    EXPECT_EQ(Screen->Cursor(), crSizeNS);
    // A whole step moves the start of the drag to the pointer, here offset 3, and the odd pixel is
    // dropped. Offset 4 is then 1 / 2 = 0 steps, and offset 1 is two pixels up, one step back to
    // 60.
    Drag(p + TPoint(0, 3));  // 3 / 2: one step down
    EXPECT_EQ(changes, std::vector<int>{59});
    EXPECT_EQ(fader->Position(), 59);
    EXPECT_EQ(fader->KnobPlace().Y, 63);
    EXPECT_TRUE(fader->FaderMoving());
    Drag(p + TPoint(0, 4));  // 1 pixel from the new start: nothing
    EXPECT_EQ(changes.size(), 1u);
    Drag(p + TPoint(0, 1));  // 2 up from the new start
    EXPECT_EQ(changes, (std::vector<int>{59, 60}));
    Release(p + TPoint(0, 1));
    EXPECT_EQ(events.back(), "knob up");
    EXPECT_FALSE(fader->FaderMoving());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // A value set by program raises nothing.
    fader->SetPosition(10);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(FaderTest, CtrlAloneIsTheFineMode) {
    fader->SetPosition(60);
    TPoint p = OnKnob();
    Press(p);
    // With Response 1 the fine mode needs ten pixels for a step, so nine give nothing and the
    // tenth gives 59. Adding Shift or Alt restores one step per pixel: two pixels from there give
    // 57, one more gives 56.
    Drag(p + TPoint(0, 9), Qt::ControlModifier);
    EXPECT_TRUE(changes.empty());
    Drag(p + TPoint(0, 10), Qt::ControlModifier);
    EXPECT_EQ(changes, std::vector<int>{59});
    Drag(p + TPoint(0, 12), Qt::ControlModifier | Qt::ShiftModifier);  // plain response
    EXPECT_EQ(changes, (std::vector<int>{59, 57}));
    Drag(p + TPoint(0, 13), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(changes, (std::vector<int>{59, 57, 56}));
    Release(p);
}

TEST_F(FaderTest, DragBeyondTheEndKeepsReportingTheEndAndMustComeBack) {
    fader->SetPosition(118);
    TPoint p = OnKnob();
    Press(p);
    // The level follows the distance from the press, held to Max: offsets -5, -3 and -2 stand for
    // 123, 121 and 120, and each reports 120 even though the position no longer changes. Were the
    // start moved to the pointer at the end stop, offset -3 would already give 118.
    Drag(p + TPoint(0, -5));  // three steps past Max
    Drag(p + TPoint(0, -3));
    Drag(p + TPoint(0, -2));
    EXPECT_EQ(changes, (std::vector<int>{120, 120, 120}));
    EXPECT_EQ(fader->KnobPlace().Y, 2);
    Drag(p + TPoint(0, 0));  // back past the point where Max was reached
    EXPECT_EQ(changes.back(), 118);
    Release(p);
}

TEST_F(FaderTest, JumpKeysSetRefOrMinAndTellTheOwner) {
    fader->SetRef(95);
    fader->SetPosition(40);
    struct Case {
        Qt::KeyboardModifiers mods;
        Qt::Key held;
        int expected;
    };
    // Ctrl with Shift, or Home, goes to Ref; Ctrl with Alt, or End, goes to Min. The modifiers
    // travel with the mouse press itself, while Home and End are separate key events sent to the
    // form beforehand.
    for (Case c : {Case{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_unknown, 95},
                   Case{Qt::ControlModifier | Qt::AltModifier, Qt::Key_unknown, 0}, Case{{}, Qt::Key_Home, 95},
                   Case{{}, Qt::Key_End, 0}}) {
        fader->SetPosition(40);
        changes.clear();
        events.clear();
        if (c.held != Qt::Key_unknown) hvtest::KeyPress(form, c.held);
        TPoint p = OnKnob();
        Press(p, Qt::LeftButton, c.mods);
        Release(p, Qt::LeftButton);
        if (c.held != Qt::Key_unknown) hvtest::KeyRelease(form, c.held);
        // Unlike a value set by program, a jump is the operator's act and reports its level
        // exactly once.
        EXPECT_EQ(changes, std::vector<int>{c.expected});
        EXPECT_EQ(fader->Position(), c.expected);
        // No drag started.
        EXPECT_EQ(events, std::vector<std::string>{"fader down"});
    }
}

TEST_F(FaderTest, OtherPressesEndADragAndOnlyReportTheFaderPress) {
    fader->SetPosition(60);
    TPoint p = OnKnob();
    Press(p);
    // The right press closes the running drag with "knob up" before it is reported as a fader
    // press of its own.
    Press(p, Qt::RightButton);
    EXPECT_EQ(events, (std::vector<std::string>{"knob down", "fader down", "knob up", "fader down"}));
    Release(p, Qt::RightButton);
    Release(p);
    // Twenty pixels would be twenty steps if the drag were still alive.
    Drag(p + TPoint(0, 20));
    EXPECT_TRUE(changes.empty());

    // Beside the knob: only the fader press.
    events.clear();
    // At position 60 the knob's top is at 62, so this point lies above it although it shares the
    // knob's columns.
    Press(TPoint(10, 10));
    Release(TPoint(10, 10));
    EXPECT_EQ(events, std::vector<std::string>{"fader down"});

    // Locked: every press is a fader press, and nothing drags.
    events.clear();
    fader->SetLocked(1);
    // The position is still 60, so this point is on the knob, yet no "knob down" is raised while
    // locked.
    Press(p);
    Drag(p + TPoint(0, 20));
    Release(p);
    EXPECT_EQ(events, std::vector<std::string>{"fader down"});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(fader->Position(), 60);
}

TEST_F(FaderTest, HoverOverTheKnobIsReported) {
    fader->SetPosition(60);
    TPoint p = OnKnob();
    hvtest::MouseMoveHeld(fader, p.X, p.Y, Qt::NoButton);
    // This second move falls above the knob and must add nothing, leaving the single event from
    // the first.
    hvtest::MouseMoveHeld(fader, 2, 3, Qt::NoButton);
    EXPECT_EQ(events, std::vector<std::string>{"knob move"});
}
