// The view frame every multi-strip view stands on: click-to-select, locking,
// the strip name texts and the parenting of modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board.h"
#include "StdCtrls.h"
#include "Stripview.h"
#include "ViewFixture.h"

using namespace hvtest;

namespace {

// Three strips of channels 10, 11 and 12; channel 12 may not be selected by
// a click, as the bus view refuses some channel kinds. Strip 1 holds an
// edit box, whose presses are its own.
class ThreeStripView : public TStripView {
public:
    explicit ThreeStripView(TComponent* owner) : TStripView(owner, 300, 200, "ThreeStripView::Paint") {
        for (int i = 0; i < 3; ++i) {
            strips[i] = new Board(this, clGray);
            strips[i]->SetBounds(i * kStripPitch, 0, kStripWidth, 200);
            strips[i]->SetCH(10 + i);
            strips[i]->SetParent(this);
        }
        edit = new TEdit(this);
        edit->SetBounds(2, 100, 40, 20);
        edit->SetParent(strips[1]);
    }
    void SetActChNum(int ch) override {
        SetActChField(ch);
        sets.push_back(ch);
    }
    using TStripView::ReleaseModule;

    Board* strips[3] = {};
    TEdit* edit = nullptr;
    std::vector<int> sets;

protected:
    bool SelectableCh(int ch) override { return ch != 12; }
};

class StripViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = Show(new ThreeStripView(form));
        view->OnActChChange = [this](IHvBase* sender) { changes.push_back(sender); };
        view->OnMouseDown = [this](TObject* sender, TMouseButton b, TShiftState, int x, int y) {
            EXPECT_EQ(sender, view);
            downs.push_back(std::to_string(b == mbLeft ? 0 : 1) + "@" + std::to_string(x) + "," + std::to_string(y));
        };
    }

    ThreeStripView* view = nullptr;
    std::vector<IHvBase*> changes;
    std::vector<std::string> downs;
};

TEST_F(StripViewTest, APressOnAStripMakesItsChannelActiveAndReportsTheStrip) {
    MouseClick(view->strips[1], 5, 7);
    EXPECT_EQ(view->ActChNum(), 11);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], static_cast<IHvBase*>(view->strips[1]));
    // The press reaches the view at its own coordinates.
    EXPECT_EQ(downs, std::vector<std::string>{"0@54,7"});

    // The same channel again: no change, but the mouse event still.
    MouseClick(view->strips[1], 5, 7);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(downs.size(), 2u);

    // A right press selects as well.
    MouseClick(view->strips[0], 3, 3, Qt::RightButton);
    EXPECT_EQ(view->ActChNum(), 10);
    EXPECT_EQ(downs.back(), "1@3,3");
}

TEST_F(StripViewTest, APressInAnEditBoxSelectsNothing) {
    MouseClick(view->edit, 5, 5);
    EXPECT_EQ(view->ActChNum(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(StripViewTest, ARefusedChannelOrALockedViewOnlyRaisesTheMouseEvent) {
    MouseClick(view->strips[2], 5, 5);
    EXPECT_TRUE(view->sets.empty());
    EXPECT_EQ(downs.size(), 1u);

    view->SetLocked(1);
    EXPECT_FALSE(view->EnabledActCh());
    MouseClick(view->strips[0], 5, 5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(downs.size(), 2u);
    // The lock reached the strips.
    EXPECT_EQ(view->strips[0]->GetLocked(), 1);

    view->SetLocked(0);
    MouseClick(view->strips[0], 5, 5);
    EXPECT_EQ(view->ActChNum(), 10);
}

TEST_F(StripViewTest, APressOnTheBackgroundSelectsNothing) {
    MouseClick(view, 48, 5);  // the gap between strips 0 and 1
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(downs, std::vector<std::string>{"0@48,5"});
}

TEST_F(StripViewTest, AReleasedModuleIsHiddenAndNeverAWindowOfItsOwn) {
    Board* strip = view->strips[0];
    ThreeStripView::ReleaseModule(strip);
    EXPECT_EQ(strip->Parent(), nullptr);
    EXPECT_FALSE(strip->Visible());
    EXPECT_FALSE(strip->Widget()->isVisible());
    // Showing it again while it has no parent does not make it a window.
    strip->SetVisible(true);
    Pump();
    EXPECT_EQ(CountStrayWindows(form), 0);
    strip->SetVisible(false);
}

TEST(StripNameTest, TheFirstBytesUpToTheFirstZero) {
    const char five[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0};
    EXPECT_EQ(StripName(five), AnsiString("ABCDE"));
    const char shortOne[8] = {'A', 'B', 0, 'D', 'E', 0, 0, 0};
    EXPECT_EQ(StripName(shortOne), AnsiString("AB"));
    const char none[8] = {};
    EXPECT_EQ(StripName(none), AnsiString(""));
    const char longName[32] = "A very long channel name";
    EXPECT_EQ(StripName(longName, 17), AnsiString("A very long chann"));
    EXPECT_EQ(StripNumber(17), AnsiString("17"));
}

}  // namespace
