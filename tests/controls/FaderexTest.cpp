// The fader strips: value texts of both tables, data levels that raise
// nothing, drags through the inner fader, typed entry with Enter, Escape and
// focus loss, locking, and the colours and meter bars on pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Fader.h"
#include "Faderex.h"
#include "Levelmeter.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr TColor kOrange = static_cast<TColor>(0x277FFF);

// The presets the strip modules hand over: mono HV470, stereo older models.
constexpr TFaderExParam kMono3{0, 255, 205, true, static_cast<TColor>(0x158FE7), 0.471f, true, false};
constexpr TFaderExParam kStereo{0, 255, 200, true, static_cast<TColor>(0x158FE7), 0.471f, false, true};

template <class Strip>
class FaderStripTest : public hvtest::TypingBoardTest {
protected:
    void SetUp() override {
        TypingBoardTest::SetUp();
        strip = Make(3);
    }

    Strip* Make(unsigned char simpleMode) {
        auto* s = new Strip(form, simpleMode);
        s->SetFaderExParam(kMono3);
        Place(s, 40, 20);
        s->OnChange = [this, s](IHvBase* sender, int level) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(s));
            changes.push_back(level);
        };
        s->OnFaderMouseDown = [this, s](IHvBase* sender) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(s->Fader()));
            events.push_back("down");
        };
        s->OnFaderMouseUp = [this, s](IHvBase* sender) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(s->Fader()));
            events.push_back("up");
        };
        return s;
    }

    std::string Text() const { return strip->ValueLabel()->Caption().ToUtf8(); }
    // A point on the fader's knob where it is now, in the fader's coordinates.
    TPoint OnKnob() const { return strip->Fader()->KnobPlace() + TPoint(11, 10); }
    void OpenBox() { hvtest::MouseDoubleClick(strip->ValueLabel(), 20, 8); }
    void Type(const QString& text) { this->TypeOver(strip->EditBox(), text); }

    Strip* strip = nullptr;
    std::vector<int> changes;
    std::vector<std::string> events;
};

using Strips = ::testing::Types<TFaderEx, TFaderSTEx>;
TYPED_TEST_SUITE(FaderStripTest, Strips);

}  // namespace

TYPED_TEST(FaderStripTest, ChildrenSitWhereTheStripPutsThem) {
    auto* s = this->strip;
    EXPECT_EQ(s->BoundsRect(), Bounds(40, 20, 44, 174));
    EXPECT_EQ(s->Fader()->BoundsRect(), Bounds(20, 0, 24, 158));
    EXPECT_EQ(s->LevelMeter()->BoundsRect(), Bounds(0, 16, 20, 142));
    EXPECT_EQ(s->ValueLabel()->BoundsRect(), Bounds(0, 158, 44, 16));
    EXPECT_EQ(s->EditBox()->BoundsRect(), Bounds(0, 158, 44, 16));
    EXPECT_FALSE(s->EditBox()->Visible());
    EXPECT_EQ(s->EditBox()->MaxLength(), 5);
    EXPECT_EQ(s->Color(), 0x343431);
    EXPECT_EQ(s->LevelMeter()->Color(), 0x252523);
    // The window exists: the knob is shown and the fader takes input.
    EXPECT_TRUE(s->Fader()->KnobShow());
    EXPECT_TRUE(s->Fader()->Enabled());
    EXPECT_EQ(this->Text(), "inf");
    // The preset went to the fader and the meter.
    EXPECT_EQ(s->Fader()->Max(), 255);
    EXPECT_EQ(s->Fader()->Ref(), 205);
    EXPECT_EQ(s->Fader()->DataBarColor(), 0x158FE7);
    EXPECT_FLOAT_EQ(s->Fader()->Response(), 0.471f);
    EXPECT_FALSE(s->LevelMeter()->IsDataValue());
    // The SimpleMode constructor gives the meter the HV470 scale, the plain one the older scale.
    EXPECT_EQ(s->LevelMeter()->Max(), kMeterTop2);
    TypeParam plain(nullptr);
    EXPECT_EQ(plain.SimpleMode, 1);
    EXPECT_EQ(plain.LevelMeter()->Max(), kMeterTop);
}

// Every field of a preset arrives in the property of its name.
TYPED_TEST(FaderStripTest, APresetReachesEveryFaderAndMeterProperty) {
    const TFaderExParam preset{5, 200, 100, false, static_cast<TColor>(0x00FF00), 0.5f, false, true};
    auto* s = this->strip;
    s->SetFaderExParam(preset);
    EXPECT_EQ(s->Fader()->Min(), 5);
    EXPECT_EQ(s->Fader()->Max(), 200);
    EXPECT_EQ(s->Fader()->Ref(), 100);
    EXPECT_FALSE(s->Fader()->KnobShow());
    EXPECT_EQ(s->Fader()->DataBarColor(), 0x00FF00);
    EXPECT_FLOAT_EQ(s->Fader()->Response(), 0.5f);
    EXPECT_FALSE(s->LevelMeter()->Mono());
    EXPECT_TRUE(s->LevelMeter()->IsDataValue());
}

TYPED_TEST(FaderStripTest, DataLevelsShowTheTableTextsAndRaiseNothing) {
    struct Case {
        unsigned char mode;
        int level;
        const char* text;
    };
    for (Case c : {Case{3, 205, "0.0"}, Case{3, 255, "10.0"}, Case{3, 1, "-117.0"}, Case{3, 0, "inf"},
                   Case{3, 204, "-0.2"}, Case{1, 200, "0.0"}, Case{1, 255, "10.0"}, Case{1, 1, "-90.0"}}) {
        this->strip->SimpleMode = c.mode;
        this->strip->SetFaderLevel(c.level == 0 ? 1 : 0);
        this->strip->SetFaderLevel(c.level);
        EXPECT_EQ(this->Text(), c.text) << int(c.mode) << " " << c.level;
        EXPECT_EQ(this->strip->Fader()->Position(), c.level);
    }
    EXPECT_TRUE(this->changes.empty());
    EXPECT_EQ(this->strip->TransFaderLevelStr("+10"), "+10.0");
    EXPECT_EQ(this->strip->TransFaderLevelStr("err"), "err");
    EXPECT_EQ(this->strip->TransFaderLevelStr("-"), "-");
}

TYPED_TEST(FaderStripTest, TheSameLevelRedrawsNothingAndOneOutsideTheFaderShowsErr) {
    auto* s = this->strip;
    s->SetFaderLevel(205);
    // A mark in the strip's image survives a call that changes nothing.
    s->GetDBuf()->Canvas()->SetPixel(1, 1, clFuchsia);
    s->SetFaderLevel(205);
    EXPECT_EQ(hvtest::PixelOf(s, 1, 1), clFuchsia);
    const QImage textBefore = s->GetDBuf()->Image().copy(0, 158, 44, 16);
    s->SetFaderLevel(300);
    EXPECT_EQ(s->Fader()->Position(), 205);
    EXPECT_EQ(this->Text(), "err");
    // Only the level text is composed again: the mark beside it stays.
    EXPECT_NE(s->GetDBuf()->Image().copy(0, 158, 44, 16), textBefore);
    EXPECT_EQ(hvtest::PixelOf(s, 1, 1), clFuchsia);
    EXPECT_TRUE(this->changes.empty());
}

TYPED_TEST(FaderStripTest, ANewLevelReachesTheImagesAboveAsAWholeRebuildWould) {
    auto* s = this->strip;
    auto onBoard = [&] { return this->board->GetDBuf()->Image().copy(40, 20, s->Width(), s->Height()); };
    s->SetFaderLevel(205);
    const QImage before = onBoard();
    s->SetFaderLevel(120);
    const QImage moved = onBoard();
    EXPECT_NE(moved, before);
    s->RefreshCmpImg(nullptr);  // the strip built again from its parts
    EXPECT_EQ(onBoard(), moved);
}

// The mixer's levels move many faders on every paint tick: each move draws
// only the part of the fader that moved (the knob's two places, the bar
// between the two levels) and the level text, and those parts alone go up,
// straight into the board's image. Whatever run of levels comes (steps up
// and down, across the reference, to both ends, one outside the range),
// with the knob shown or not, the board shows what a rebuild of everything
// gives.
TYPED_TEST(FaderStripTest, EachLevelGoesUpThroughThePartItMovedAsARebuildOfEverythingShowsIt) {
    auto* s = this->strip;
    auto onBoard = [&] { return this->board->GetDBuf()->Image().copy(40, 20, s->Width(), s->Height()); };
    s->SetFaderLevel(100);
    for (int level : {101, 99, 120, 204, 205, 206, 255, 0, 1, 300, 150, 149, 150, -1, 60, 61, 59, 205, 0, 255}) {
        SCOPED_TRACE(level);
        if (level < 0) {
            s->Fader()->SetKnobShow(false);
            continue;
        }
        const unsigned long long past = THvController::PushesPastLevels();
        s->SetFaderLevel(level);
        if (level <= 255) {
            EXPECT_GT(THvController::PushesPastLevels(), past) << "the fader went up whole";
        }
        const QImage shown = onBoard();
        THvController::SetRebuildAll(true);
        this->board->RefreshCmpImg(nullptr);
        THvController::SetRebuildAll(false);
        EXPECT_EQ(onBoard(), shown);
    }
}

TYPED_TEST(FaderStripTest, ValueTextIsOrangeOnBlackUnderTheFader) {
    this->strip->SetFaderLevel(205);
    int orange = 0, black = 0;
    for (int y = 158; y < 174; ++y)
        for (int x = 0; x < 44; ++x) {
            QColor p(this->strip->GetDBuf()->Image().pixel(x, y));
            orange += p.red() > 200 && p.green() > 90 && p.green() < 160 && p.blue() < 80;
            black += p == QColor(Qt::black);
        }
    EXPECT_GT(orange, 10);
    EXPECT_GT(black, 300);
    // The top of the strip shows the strip's colour, the knob sits on the fader.
    EXPECT_EQ(hvtest::PixelOf(this->strip, 2, 2), 0x343431);
    EXPECT_EQ(hvtest::PixelOf(this->board, 40 + 2, 20 + 2), 0x343431);
}

TYPED_TEST(FaderStripTest, ADragReportsItsLevelsBetweenOneDownAndOneUp) {
    auto* s = this->strip;
    s->SetFaderLevel(205);
    TPoint p = this->OnKnob();
    hvtest::MousePress(s->Fader(), p.X, p.Y);
    EXPECT_TRUE(s->Dragging());
    hvtest::MouseMoveHeld(s->Fader(), p.X, p.Y + 10);
    hvtest::MouseMoveHeld(s->Fader(), p.X, p.Y + 20);
    hvtest::MouseRelease(s->Fader(), p.X, p.Y + 20);
    EXPECT_EQ(this->events, (std::vector<std::string>{"down", "up"}));
    ASSERT_EQ(this->changes.size(), 2u);
    EXPECT_LT(this->changes[1], this->changes[0]);
    EXPECT_LT(this->changes[0], 205);
    EXPECT_EQ(s->Fader()->Position(), this->changes[1]);
    EXPECT_EQ(this->Text(), UnicodeString(s->TransFaderLevelStr(FaderLevel3ToText(this->changes[1]))).ToUtf8());
}

TYPED_TEST(FaderStripTest, ExitMouseDragEndsTheDragWithoutTellingTheOwner) {
    auto* s = this->strip;
    s->SetFaderLevel(205);
    TPoint p = this->OnKnob();
    hvtest::MousePress(s->Fader(), p.X, p.Y);
    s->ExitMouseDrag();
    EXPECT_FALSE(s->Dragging());
    s->ExitMouseDrag();
    // The fader's drag is over: moving on changes nothing.
    hvtest::MouseMoveHeld(s->Fader(), p.X, p.Y + 30);
    hvtest::MouseRelease(s->Fader(), p.X, p.Y + 30);
    EXPECT_EQ(this->events, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(this->changes.empty());
    EXPECT_EQ(s->Fader()->Position(), 205);
}

TYPED_TEST(FaderStripTest, TypedValuesGoThroughTheParserOfTheTable) {
    auto* s = this->strip;
    struct Case {
        unsigned char mode;
        const char* typed;
        int level;  // -1: nothing changes
    };
    const Case cases[] = {
        {3, "0", 205}, {3, "10", 255}, {3, "inf", 0},  {3, "99", 255}, {3, "-300", 0}, {3, "-0.1", 205},
        {1, "0", 200}, {1, "-95", 1},  {3, "abc", -1}, {3, "1 2", -1}, {3, "", -1},
    };
    for (const Case& c : cases) {
        s->SimpleMode = c.mode;
        s->SetFaderLevel(100);
        this->changes.clear();
        this->OpenBox();
        ASSERT_TRUE(s->EditBox()->Visible()) << c.typed;
        EXPECT_TRUE(s->EditBox()->Focused());
        EXPECT_EQ(s->EditBox()->Text(), s->ValueLabel()->Caption());
        this->Type(c.typed);
        this->Enter();
        EXPECT_FALSE(s->EditBox()->Visible()) << c.typed;
        EXPECT_FALSE(s->EditOpen());
        if (c.level == -1) {
            EXPECT_TRUE(this->changes.empty()) << c.typed;
            EXPECT_EQ(s->Fader()->Position(), 100) << c.typed;
        } else {
            EXPECT_EQ(this->changes, std::vector<int>{c.level}) << c.typed;
            EXPECT_EQ(s->Fader()->Position(), c.level) << c.typed;
            AnsiString table = c.mode == 3 ? FaderLevel3ToText(c.level) : FaderLevelToText(c.level);
            EXPECT_EQ(s->ValueLabel()->Caption(), UnicodeString(s->TransFaderLevelStr(table))) << c.typed;
        }
    }
}

// The box opens on its whole text, selected, so that the first key replaces
// it; a form that enters the box only later (the main window's focus
// changes wait a tick) takes back nothing typed by then.
TYPED_TEST(FaderStripTest, TheFirstKeyReplacesTheValueHoweverLateTheFormEntersTheBox) {
    auto* s = this->strip;
    s->SetFaderLevel(100);
    this->OpenBox();
    ASSERT_TRUE(s->EditBox()->Focused());
    EXPECT_EQ(s->EditBox()->SelLength(), s->EditBox()->Text().Length());
    hvtest::TypeText(this->form, "1");
    s->EditBox()->Perform(CM_ENTER, 0, 0);
    hvtest::TypeText(this->form, "0");
    EXPECT_EQ(s->EditBox()->Text().ToUtf8(), "10");
    this->Enter();
    EXPECT_EQ(this->changes, std::vector<int>{255});
}

TYPED_TEST(FaderStripTest, EscapeDropsTheTextAndTheFocusLossAfterItDoesNothing) {
    auto* s = this->strip;
    s->SetFaderLevel(100);
    this->OpenBox();
    this->Type("0");
    hvtest::KeyClick(this->form, Qt::Key_Escape);
    EXPECT_FALSE(s->EditBox()->Visible());
    this->Leave();
    EXPECT_TRUE(this->changes.empty());
    EXPECT_EQ(s->Fader()->Position(), 100);
}

TYPED_TEST(FaderStripTest, FocusMovingToAnotherControlAcceptsTheTypedValue) {
    auto* s = this->strip;
    s->SetFaderLevel(100);
    this->OpenBox();
    this->Type("0");
    this->Leave();
    EXPECT_EQ(this->changes, std::vector<int>{205});
    EXPECT_FALSE(s->EditBox()->Visible());
    EXPECT_EQ(this->Text(), "0.0");
}

TYPED_TEST(FaderStripTest, AnOpenBoxFollowsTheDataAndKeepsTheFocus) {
    auto* s = this->strip;
    s->SetFaderLevel(100);
    this->OpenBox();
    this->Type("5");
    s->SetFaderLevel(205);
    EXPECT_TRUE(s->EditBox()->Visible());
    EXPECT_TRUE(s->EditBox()->Focused());
    EXPECT_EQ(s->EditBox()->Text(), "0.0");
    // A second double click lands in the open box, which lies over the
    // label, and changes nothing; HideEditBox drops it.
    hvtest::MouseDoubleClick(s->EditBox(), 10, 8);
    EXPECT_TRUE(s->EditBox()->Focused());
    EXPECT_EQ(s->EditBox()->Text(), "0.0");
    s->HideEditBox();
    EXPECT_FALSE(s->EditBox()->Visible());
    this->Leave();
    EXPECT_TRUE(this->changes.empty());
}

TYPED_TEST(FaderStripTest, ALockedStripNeitherOpensTheBoxNorDrags) {
    auto* s = this->strip;
    s->SetFaderLevel(205);
    s->SetFaderLocked(1);
    EXPECT_EQ(s->GetLocked(), 1);
    EXPECT_EQ(s->Fader()->GetLocked(), 1);
    this->OpenBox();
    EXPECT_FALSE(s->EditBox()->Visible());
    TPoint p = this->OnKnob();
    hvtest::MousePress(s->Fader(), p.X, p.Y);
    hvtest::MouseMoveHeld(s->Fader(), p.X, p.Y + 20);
    hvtest::MouseRelease(s->Fader(), p.X, p.Y + 20);
    EXPECT_TRUE(this->changes.empty());
    EXPECT_TRUE(this->events.empty());
    s->SetFaderLocked(0);
    this->OpenBox();
    EXPECT_TRUE(s->EditBox()->Visible());
}

TYPED_TEST(FaderStripTest, TheActiveStripsColourLightensTheMeter) {
    auto* s = this->strip;
    s->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(s->LevelMeter()->Color(), 0x3F3D3B);
    EXPECT_EQ(s->Fader()->Color(), 0x717171);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), 0x717171);
    EXPECT_EQ(hvtest::PixelOf(s, 1, 20), 0x3F3D3B);  // the meter's own background
    s->SetColor(static_cast<TColor>(0x343431));
    EXPECT_EQ(s->LevelMeter()->Color(), 0x252523);
    EXPECT_EQ(s->ValueLabel()->Color(), clBlack);
}

// --- What only one of the strips has ------------------------------------------------------

class FaderExTest : public FaderStripTest<TFaderEx> {};
class FaderSTExTest : public FaderStripTest<TFaderSTEx> {};

TEST_F(FaderExTest, AHiddenMeterLeavesItsDarkWell) {
    strip->SetColor(static_cast<TColor>(0x717171));
    strip->SetLevelVisible(false);
    EXPECT_FALSE(strip->LevelVisible());
    EXPECT_FALSE(strip->LevelMeter()->Visible());
    EXPECT_EQ(hvtest::PixelOf(strip, 1, 20), 0x252523);
    EXPECT_EQ(hvtest::PixelOf(strip, 19, 157), 0x252523);
    EXPECT_EQ(hvtest::PixelOf(strip, 1, 15), 0x717171);
    strip->SetLevelVisible(true);
    EXPECT_TRUE(strip->LevelMeter()->Visible());
}

TEST_F(FaderExTest, MeterCyclesReachTheMeter) {
    board->SetTickTime(5000);
    strip->SetLevelMeterPos(0, 0, 2);
    EXPECT_EQ(strip->LevelMeter()->Position(), MeterDbToValue(0));
    EXPECT_EQ(strip->LevelMeter()->PeakHold, 2);
    EXPECT_EQ(strip->LevelMeter()->ShownLevel(0), MeterDbToValue(0));
    // Lit segments: the bar is green at its foot.
    EXPECT_EQ(hvtest::PixelOf(strip, 14, 16 + 124), MeterGreenColor());
}

TEST_F(FaderSTExTest, BothBarsFollowTheirValues) {
    strip->SetFaderExParam(kStereo);
    board->SetTickTime(5000);
    strip->SetLevelMeterPos(MeterDbToValue(0), 0, 0);
    EXPECT_FALSE(strip->LevelMeter()->Mono());
    EXPECT_TRUE(strip->LevelMeter()->IsDataValue());
    EXPECT_EQ(strip->LevelMeter()->Position(), MeterDbToValue(0));
    EXPECT_EQ(strip->LevelMeter()->Position2(), 0);
    // The left bar is lit at its foot, the right one dark.
    EXPECT_EQ(hvtest::PixelOf(strip, 13, 16 + 120), MeterGreenColor());
    EXPECT_EQ(hvtest::PixelOf(strip, 16, 16 + 120), clBlack);
    // A rise is shown at once on either bar.
    strip->SetLevelMeterPos(MeterDbToValue(0), MeterDbToValue(0), 0);
    EXPECT_EQ(hvtest::PixelOf(strip, 16, 16 + 120), MeterGreenColor());
    // No separate well: the strip's own face is its colour throughout.
    strip->MakeCmpImg();
    EXPECT_EQ(hvtest::PixelOf(strip, 1, 20), 0x343431);
}
