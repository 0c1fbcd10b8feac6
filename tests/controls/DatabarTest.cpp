// The data bar on pixels, and the composite with its switch or caption.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "Databar.h"
#include "Switchbtnsmall.h"

namespace {

// Checks the data bar by reading its own image pixel by pixel, then the composite that joins it
// with a switch or a caption. Expected columns are worked out from the position, range and width,
// and compared with those found in a row of the image. The composite tests then follow a change
// upwards, from the bar into the composite's image and on into the board's. Place must come first,
// because it sets the parent and builds the image that is read.
constexpr TColor kUpper = RGB(152, 94, 15);

class DataBarTest : public hvtest::BoardTest {
protected:
    TDataBar* Bar() { return Place(new TDataBar(form), 10, 10); }
    // The columns of a row that have the colour.
    static std::vector<int> ColumnsOf(TDataBar* b, int y, TColor colour) {
        // Columns are collected from left to right, so expected lists must be in ascending order
        // too.
        std::vector<int> xs;
        for (int x = 0; x < b->Width(); ++x)
            if (hvtest::PixelOf(b, x, y) == colour) xs.push_back(x);
        return xs;
    }
    // Both ends are included: Range(0, 24) is 25 columns.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int x = from; x <= to; ++x) v.push_back(x);
        return v;
    }
};

}  // namespace

TEST_F(DataBarTest, RunFromTheReferenceToThePosition) {
    TDataBar* b = Bar();
    EXPECT_EQ(b->Width(), 50);
    EXPECT_EQ(b->Height(), 7);
    b->SetPosition(50);  // rnd(51 x 50 / 101) = 25 pixels from x 0
    for (int y = 1; y <= 5; ++y) EXPECT_EQ(ColumnsOf(b, y, kUpper), Range(0, 24)) << y;
    // The run fills rows 1 to 5 of the 7. The top and bottom rows stay free for the marks.
    EXPECT_TRUE(ColumnsOf(b, 0, kUpper).empty());
    EXPECT_TRUE(ColumnsOf(b, 6, kUpper).empty());
    EXPECT_TRUE(ColumnsOf(b, 0, clWhite).empty());  // no tick at Ref = Min, no nominal dot

    // Below the reference, in the lower colour, with the reference tick and the nominal dot.
    b->SetRef(60);
    b->SetNominal(80);
    b->SetPosition(40);
    // Values scale as (value - Min + 1) x width / (Max - Min + 1), rounded to nearest. For 60 that
    // is 61 x 50 / 101 = 30.2, so 30, less 1 for a column counted from 0.
    int refX = static_cast<int>(std::floor(61 * 50 / 101.0f + 0.5f)) - 1;  // 29
    int run = static_cast<int>(std::floor(19 * 50 / 101.0f + 0.5f));       // |40 - 60 + 1| x 50 / 101
    int nominalX = static_cast<int>(std::floor(81 * 50 / 101.0f + 0.5f)) - 1;
    // With refX = 29 and run = 9 this is columns 19 to 28: ten columns, one more than run, ending
    // right beside the tick.
    EXPECT_EQ(ColumnsOf(b, 3, clBlue), Range(refX - run - 1, refX - 1));
    // The tick at 29 and the nominal dot at 39 share the top row. The bottom row has only the
    // tick, which tells the two marks apart.
    EXPECT_EQ(ColumnsOf(b, 0, clWhite), (std::vector<int>{refX, nominalX}));
    EXPECT_EQ(ColumnsOf(b, 6, clWhite), std::vector<int>{refX});
    EXPECT_EQ(hvtest::PixelOf(b, refX, 3), clWhite);

    // At the reference: no run, the tick stays.
    b->SetPosition(60);
    EXPECT_TRUE(ColumnsOf(b, 3, clBlue).empty());
    EXPECT_TRUE(ColumnsOf(b, 3, kUpper).empty());
    EXPECT_EQ(ColumnsOf(b, 3, clWhite), std::vector<int>{refX});
}

TEST_F(DataBarTest, OffOrLockedBarIsGrey) {
    TDataBar* b = Bar();
    b->SetPosition(50);
    b->SetOffCtrl(true);
    EXPECT_EQ(ColumnsOf(b, 3, clSilver), Range(0, 24));
    // Switched back on before locking, so that the second grey can come only from the lock. The
    // length of the run is the same in all three states.
    b->SetOffCtrl(false);
    EXPECT_EQ(ColumnsOf(b, 3, kUpper), Range(0, 24));
    b->SetLocked(1);
    EXPECT_EQ(ColumnsOf(b, 3, clSilver), Range(0, 24));
}

TEST_F(DataBarTest, PointerStyleDrawsThreeColumns) {
    TDataBar* b = Bar();
    b->SetType(1);
    b->SetMax(32);
    b->SetRef(16);
    b->SetPosition(16);  // at the reference: white, over the tick
    // The scale is 48, not 50, which leaves room for the pointer's side columns: 0 gives columns 0
    // to 2 and 32 gives 47 to 49. Here 17 x 48 / 33 = 24.7, so the centre is 25.
    int x = static_cast<int>(std::floor(17 * 48 / 33.0f + 0.5f));
    EXPECT_EQ(ColumnsOf(b, 3, clWhite), Range(x - 1, x + 1));
    // The pointer does not reach the top row, so only the one-column tick is white there.
    EXPECT_EQ(ColumnsOf(b, 0, clWhite), std::vector<int>{x});
    b->SetPosition(24);
    // 25 x 48 / 33 = 36.4, so the pointer covers columns 35 to 37.
    int p = static_cast<int>(std::floor(25 * 48 / 33.0f + 0.5f));
    EXPECT_EQ(ColumnsOf(b, 3, kUpper), Range(p - 1, p + 1));
    EXPECT_TRUE(ColumnsOf(b, 0, kUpper).empty());
}

TEST_F(DataBarTest, SettersKeepTheRangeWhole) {
    TDataBar* b = Bar();
    b->SetType(2);
    EXPECT_EQ(b->Type(), 0);
    // Past the Max of 100, so it is ignored. Unlike the spin control, the bar accepts Min equal to
    // Max, as the next call shows.
    b->SetMin(101);
    EXPECT_EQ(b->Min(), 0);
    b->SetMin(100);  // one value only: accepted, and the position follows
    EXPECT_EQ(b->Min(), 100);
    EXPECT_EQ(b->Position(), 100);
    // Min has to go back to 0 first, since 90 and 80 below would both lie under a Min of 100.
    b->SetMin(0);
    b->SetPosition(90);
    // Lowering Max below the position pulls the position down with it, from 90 to 80.
    b->SetMax(80);
    EXPECT_EQ(b->Position(), 80);
    b->SetPosition(81);
    EXPECT_EQ(b->Position(), 80);
}

TEST_F(DataBarTest, CompositeLayoutsFollowTheRow) {
    auto* ex = Place(new TDataBarEx(form, 3), 100, 100);
    EXPECT_EQ(ex->Width(), 46);
    EXPECT_EQ(ex->Height(), 13);
    EXPECT_TRUE(ex->BtnSwitch()->Visible());
    // The bar starts one pixel right of the switch, so its place depends on the switch's width.
    EXPECT_EQ(ex->DataBar()->BoundsRect(), Bounds(ex->BtnSwitch()->Width() + 1, 2, 26, 7));

    TDataBarExAcc row{{1, 20, 46, 25, 0, 64, 0, -1, 0, static_cast<TColor>(0x277FFF), static_cast<TColor>(0x277FFF)},
                      "INPUT",
                      8,
                      false,
                      1};
    // This row swaps the switch for the caption: the composite grows from 13 to 25 high and the
    // bar moves below the text, to y = 16.
    ex->SetParam(row);
    EXPECT_EQ(ex->Height(), 25);
    EXPECT_FALSE(ex->BtnSwitch()->Visible());
    EXPECT_TRUE(ex->CaptionLabel()->Visible());
    EXPECT_EQ(ex->GetCaption(), "INPUT");
    EXPECT_EQ(ex->DataBar()->BoundsRect(), Bounds(2, 16, 42, 7));
    EXPECT_EQ(ex->DataBar()->Max(), 64);
    EXPECT_EQ(ex->DataBar()->UpperColor(), static_cast<TColor>(0x277FFF));
    ex->SetPosition(32);
    EXPECT_EQ(ex->GetPosition(), 32);
    // 65 is one past the row's Max of 64. The result stays 32, so the value is refused and not
    // clamped.
    ex->SetPosition(65);  // refused by the bar
    EXPECT_EQ(ex->GetPosition(), 32);
    // The bar is composited into the composite's image.
    ex->RefreshCmpImg(nullptr);
    // The bar lies at (2, 16), so this is its own pixel (1, 3), in the middle row of the run.
    EXPECT_EQ(hvtest::PixelOf(ex, 3, 19), static_cast<TColor>(0x277FFF));

    // Only the layout changes, on a composite already in caption form, so SetParam must also undo
    // the height and visibility set before.
    row.LayoutType = 0;
    ex->SetParam(row);
    EXPECT_EQ(ex->Height(), 13);
    EXPECT_TRUE(ex->BtnSwitch()->Visible());
    EXPECT_FALSE(ex->CaptionLabel()->Visible());
}

TEST_F(DataBarTest, SwitchGreysTheBarAndReportsOnlyOperatorToggles) {
    auto* ex = Place(new TDataBarEx(form), 100, 100);
    std::vector<bool> states;
    std::vector<bool> offWhenRaised;
    ex->OnSwBtnChange = [&](TObject* sender, bool state) {
        // Runs inside the click, so it captures the bar's state at the moment of the event and not
        // after it.
        EXPECT_EQ(sender, ex);
        states.push_back(state);
        offWhenRaised.push_back(ex->DataBar()->OffCtrl());
    };
    EXPECT_TRUE(ex->GetBtnState());
    ex->SetBtnState(false);  // by program: no event, but grey
    EXPECT_TRUE(ex->DataBar()->OffCtrl());
    EXPECT_TRUE(states.empty());
    ex->SetBtnState(true);
    TSwitchBtnSmall* sw = ex->BtnSwitch();
    hvtest::MouseClick(sw, sw->Width() / 2, sw->Height() / 2);
    // The exact list also proves that SetBtnState(true) above raised nothing.
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(offWhenRaised, std::vector<bool>{true});  // grey before the owner hears of it
    EXPECT_FALSE(ex->GetBtnState());

    ex->SetBtnCaption("5");
    EXPECT_EQ(ex->GetBtnCaption(), "5");
    ex->SetBtnVisible(false);
    EXPECT_FALSE(ex->GetBtnVisible());
    // The switch was hidden just before, so its return can come only from this call.
    ex->SetDtBarVisible(false);  // hides the bar and shows the switch again
    EXPECT_FALSE(ex->GetDtBarVisible());
    EXPECT_TRUE(ex->GetBtnVisible());
    ex->SetColor(RGB(10, 20, 30));
    EXPECT_EQ(ex->CaptionLabel()->Color(), static_cast<TColor>(RGB(10, 20, 30)));
}

TEST_F(DataBarTest, ProgramChangesReachTheImagesAboveAsAWholeRebuildWould) {
    auto* ex = Place(new TDataBarEx(form), 100, 100);
    // Cuts the composite's rectangle out of the board's image. The board is never rebuilt by the
    // test itself, so a difference here was pushed up by the composite.
    auto onBoard = [&] { return board->GetDBuf()->Image().copy(100, 100, ex->Width(), ex->Height()); };
    const QImage before = onBoard();
    ex->SetPosition(100);
    ex->SetBtnState(false);
    const QImage changed = onBoard();
    EXPECT_NE(changed, before);
    // At position 100 the run covers this pixel, and the switch being off makes it silver.
    EXPECT_EQ(hvtest::PixelOf(board, 100 + ex->DataBar()->Left() + 3, 100 + ex->DataBar()->Top() + 3), clSilver);
    ex->RefreshCmpImg(nullptr);  // the composite built again from its parts
    // The setters update the images above step by step. A full rebuild must give the same pixels,
    // or the board would show stale parts until the next refresh.
    EXPECT_EQ(onBoard(), changed);

    ex->SetBtnState(true);
    // The second round goes the other way, from a long grey run to a shorter coloured one, so
    // remains of the old run would show up as a difference.
    ex->SetPosition(40);
    const QImage again = onBoard();
    EXPECT_NE(again, changed);
    ex->RefreshCmpImg(nullptr);
    EXPECT_EQ(onBoard(), again);
}
