// The slide of the option and library frames, step by step: the tests play
// the timer (each OpenTimerTimer call is one tick of the 4 ms timer), so the
// tick counts and heights are exact; one test lets the real timer run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Auxoptionpnl.h"
#include "Choptionpnl.h"
#include "Dnotchoptionpnl.h"
#include "Librarypnl.h"
#include "Mixoptionpnl.h"
#include "OptionFrameSupport.h"

using namespace optframetest;

namespace {

// One row of the table that drives the open and close test. The tick counts follow from the
// height: a tick moves fullHeight / 8 pixels, rounded down, so a height that divides by 8 needs
// eight ticks and another height needs a ninth for the remainder.
struct SlideCase {
    std::string frame;
    // Makes the frame on the parent and attaches it as the main window does.
    std::function<TSlideFrame*(TWinControl*)> attach;
    // Height in pixels at the end of an opening slide; the frame's FullHeight must already hold it
    // after the attach.
    int fullHeight;
    // Ticks from Open to the end of the slide, and from Close to hidden.
    int openTicks;
    // The closing count includes the tick that hides the frame. 240 / 8 = 30 gives exactly 8
    // ticks; 85 / 8 = 10 leaves 5 pixels after eight ticks, so it takes 9.
    int closeTicks;
};

// Builds the table anew on each call. The attach functions only describe how to make a frame;
// nothing is created until the test calls them with a parent.
std::vector<SlideCase> Cases() {
    // Returns a function that remembers the type by value, so it stays valid after Cases has
    // returned. The type decides the height: 0 gives 85, 1 gives 125, 2 gives 310, and 3 and 4
    // give 240.
    const auto chOption = [](int type) {
        return [type](TWinControl* p) {
            auto* f = new TFmChOptionPnl(p);
            f->AttachEx(p, 300, 92, type);
            return static_cast<TSlideFrame*>(f);
        };
    };
    // The older attach takes a flag in place of a type: true gives the 125 pixels of type 1, false
    // the 85 of type 0.
    const auto chOptionOld = [](bool monoSt) {
        return [monoSt](TWinControl* p) {
            auto* f = new TFmChOptionPnl(p);
            f->Attach(p, 300, 92, monoSt);
            return static_cast<TSlideFrame*>(f);
        };
    };
    return {
        // Attached at its full height: it shows at once; the first tick only ends the slide.
        {"bus PRE/POST",
         [](TWinControl* p) {
             auto* f = new TFmAuxOptionPnl(p);
             f->Attach(p, 1000, 129);
             return static_cast<TSlideFrame*>(f);
         },
         463, 1, 9},
        {"matrix PRE/POST",
         [](TWinControl* p) {
             auto* f = new TFmMixOptionPnl(p);
             f->Attach(p, 1300, 129);
             return static_cast<TSlideFrame*>(f);
         },
         463, 1, 9},
        {"channel options, MANU", chOption(0), 85, 9, 9},
        {"channel options, MONO/ST", chOption(1), 125, 9, 9},
        {"channel options, HPF and LPF", chOption(2), 310, 9, 9},
        {"channel options, HPF", chOption(3), 240, 8, 8},
        {"channel options, LPF", chOption(4), 240, 8, 8},
        {"channel options, older, MONO/ST", chOptionOld(true), 125, 9, 9},
        {"channel options, older, MANU", chOptionOld(false), 85, 9, 9},
        {"D-NOTCH",
         [](TWinControl* p) {
             auto* f = new TFmDNotchOptionPnl(p);
             f->Attach(p, 559, 235);
             return static_cast<TSlideFrame*>(f);
         },
         120, 8, 8},
        {"library",
         [](TWinControl* p) {
             auto* f = new TFmLibraryPnl(p);
             f->Attach(p, 551, 575, 1, 0);
             return static_cast<TSlideFrame*>(f);
         },
         237, 9, 9},
    };
}

class SlideTest : public FrameTest {};

}  // namespace

// Runs each case through a whole cycle on the same area. The idle state is 0, opening is 1 and
// closing is 2; both directions must end in 0 again.
TEST_F(SlideTest, EachFrameOpensAndClosesInItsNumberOfEighthSteps) {
    for (const SlideCase& c : Cases()) {
        SCOPED_TRACE(c.frame);
        TSlideFrame* f = c.attach(area);
        EXPECT_FALSE(f->Visible()) << "attached hidden";
        EXPECT_EQ(f->SlideState, 0);
        EXPECT_FALSE(f->OpenTimer->Enabled());
        EXPECT_EQ(f->FullHeight, c.fullHeight);

        f->Open();
        EXPECT_TRUE(f->Visible());
        EXPECT_EQ(f->SlideState, 1);
        EXPECT_TRUE(f->OpenTimer->Enabled());
        EXPECT_EQ(f->OpenTimer->Interval(), 4u);
        // The last entry in the parent's control list is the one drawn on top, so Open must move
        // the frame to the end.
        EXPECT_EQ(area->Controls(area->ControlCount() - 1), f) << "in front of its siblings";
        EXPECT_EQ(TicksUntilIdle(f), c.openTicks);
        EXPECT_EQ(f->Height(), c.fullHeight);
        EXPECT_EQ(f->SlideState, 0);
        EXPECT_EQ(f->OpenTimer->Interval(), 0u) << "the timer stops ticking";

        f->Close();
        EXPECT_TRUE(f->Visible()) << "a closing frame stays visible while it slides";
        // Integer division, as in the expected counts: 310 / 8 = 38, and eight such steps leave 6
        // pixels for the ninth.
        const int step = c.fullHeight / 8;
        f->OpenTimerTimer(f->OpenTimer);
        EXPECT_EQ(f->Height(), c.fullHeight - step);
        // The tick made by hand above is already part of the closing slide, hence the added one.
        EXPECT_EQ(TicksUntilIdle(f) + 1, c.closeTicks);
        EXPECT_EQ(f->Height(), 0);
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(f->SlideState, 0);
        // All cases share one area, so the frame goes before the next case attaches its own.
        delete f;
    }
}

// 463 / 8 = 57, and 463 - 8 * 57 = 7. The last step must stop at 0 and not run below it.
TEST_F(SlideTest, APrePostFrameClosesInNineTicksTheLastTakingTheSevenPixelsLeft) {
    auto* f = new TFmAuxOptionPnl(area);
    f->Attach(area, 1000, 129);
    f->Open();
    TicksUntilIdle(f);
    f->Close();
    std::vector<int> heights;
    while (f->SlideState == 2) {
        f->OpenTimerTimer(f->OpenTimer);
        heights.push_back(f->Height());
    }
    EXPECT_EQ(heights, (std::vector<int>{406, 349, 292, 235, 178, 121, 64, 7, 0}));
}

// The frame is already at height 0, yet Close still starts the slide; the single tick finds
// nothing to take off and ends it.
TEST_F(SlideTest, CloseOnAClosedFrameRunsOneTickAndKeepsItHidden) {
    auto* f = new TFmDNotchOptionPnl(area);
    f->Attach(area, 559, 235);
    f->Close();
    EXPECT_EQ(TicksUntilIdle(f), 1);
    EXPECT_EQ(f->Height(), 0);
    EXPECT_FALSE(f->Visible());
}

// A turned slide starts from the present height, not from either end. D-NOTCH moves 120 / 8 = 15
// pixels a tick, so three ticks reach 45 and three more bring it back to 0.
TEST_F(SlideTest, OpenAndCloseTurnARunningSlideRoundAtTheHeightReached) {
    auto* f = new TFmDNotchOptionPnl(area);
    f->Attach(area, 559, 235);
    f->Open();
    for (int i = 0; i < 3; ++i) f->OpenTimerTimer(f->OpenTimer);
    EXPECT_EQ(f->Height(), 45);
    f->Close();
    EXPECT_EQ(TicksUntilIdle(f), 3);
    EXPECT_FALSE(f->Visible());

    f->Open();
    for (int i = 0; i < 2; ++i) f->OpenTimerTimer(f->OpenTimer);
    f->Close();
    f->OpenTimerTimer(f->OpenTimer);
    f->Open();
    // Two ticks up give 30 and one down gives 15; the remaining 105 pixels take 105 / 15 = 7
    // ticks.
    EXPECT_EQ(TicksUntilIdle(f), 7) << "from 15 pixels up to 120";
    EXPECT_EQ(f->Height(), 120);
}

// Unlike Close, Hide needs no tick: height, state and timer must all be reset when the call
// returns, even in the middle of an opening slide.
TEST_F(SlideTest, HideEndsAnySlideAtOnce) {
    auto* f = new TFmLibraryPnl(area);
    f->Attach(area, 551, 575, 2, 0);
    f->Open();
    f->OpenTimerTimer(f->OpenTimer);
    f->Hide();
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->Height(), 0);
    EXPECT_EQ(f->SlideState, 0);
    EXPECT_FALSE(f->OpenTimer->Enabled());
    EXPECT_EQ(f->OpenTimer->Interval(), 0u);
}

TEST_F(SlideTest, AStateOutsideTheSlideStopsTheTimerAndKeepsTheHeight) {
    auto* f = new TFmChOptionPnl(area);
    f->AttachEx(area, 300, 92, 1);
    f->Open();
    f->OpenTimerTimer(f->OpenTimer);
    // 7 is none of the states 0, 1 and 2. The first tick brought the frame to 125 / 8 = 15 pixels,
    // and the next must leave it there.
    f->SlideState = 7;
    f->OpenTimerTimer(f->OpenTimer);
    EXPECT_EQ(f->Height(), 15);
    EXPECT_FALSE(f->OpenTimer->Enabled());
}

TEST_F(SlideTest, TheRealTimerSlidesAFrameOpenAndClosed) {
    auto* f = new TFmLibraryPnl(area);
    f->Attach(area, 551, 575, 1, 0);
    f->Open();
    // No tick is played by hand here; the wait ends when the frame itself goes back to idle.
    // ASSERT stops the test if that does not happen, as the checks below need a finished slide.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return f->SlideState == 0; }));
    EXPECT_EQ(f->Height(), 237);
    EXPECT_TRUE(f->CtlGridLib->Visible()) << "the grid is shown again when the slide ends";
    f->Close();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !f->Visible(); }));
    EXPECT_EQ(f->Height(), 0);
}

TEST_F(SlideTest, AttachTakesThePlaceInTheScrolledContentsOfAScrollBox) {
    // The ranges come before the positions, because a position needs a range to lie in. The
    // asserts below make sure both positions were really taken.
    area->HorzScrollBar()->SetRange(4000);
    area->VertScrollBar()->SetRange(3000);
    area->HorzScrollBar()->SetPosition(100);
    area->VertScrollBar()->SetPosition(40);
    ASSERT_EQ(area->HorzScrollBar()->Position(), 100);
    ASSERT_EQ(area->VertScrollBar()->Position(), 40);
    auto* f = new TFmDNotchOptionPnl(area);
    f->Attach(area, 559, 235);
    // The place given is in contents coordinates, and the scroll offset is taken off: 559 - 100 =
    // 459 and 235 - 40 = 195.
    EXPECT_EQ(f->Left(), 459);
    EXPECT_EQ(f->Top(), 195);
    EXPECT_EQ(f->Parent(), area);

    // A parent that does not scroll takes the place as it is.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* g = new TFmDNotchOptionPnl(panel);
    g->Attach(panel, 559, 235);
    EXPECT_EQ(g->Left(), 559);
    EXPECT_EQ(g->Top(), 235);
}
