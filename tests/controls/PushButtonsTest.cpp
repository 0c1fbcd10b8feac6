// The owner-drawn push buttons: clicks by mouse and space bar, latching,
// locking, glyph cells and the face on pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

#include "Colorfocusbtn.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Imagebtn.h"
#include "TestSupport.h"

namespace {

class PushButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 240, 120);
        btn = new TColorFocusBtn(form);
        btn->SetBounds(10, 10, 75, 25);
        btn->SetParent(form);
        btn->OnClick = [this](TObject*) { events.push_back("click"); };
        btn->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
        btn->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    QRgb Face(TFocusBtnBase* b, int x, int y) {
        b->RefreshCmpImg(nullptr);
        return b->GetDBuf()->Image().pixel(x, y);
    }
    TForm* form = nullptr;
    TColorFocusBtn* btn = nullptr;
    std::vector<std::string> events;
};

// A glyph of `cells` cells of 8x8 on white: red, green, blue and yellow squares.
TBitmap* Glyph(int cells) {
    auto* g = new TBitmap(8 * cells, 8);
    g->Canvas()->Brush()->SetColor(clWhite);
    g->Canvas()->FillRect(Rect(0, 0, 8 * cells, 8));
    const TColor colours[] = {clRed, clLime, clBlue, clYellow};
    for (int i = 0; i < cells; ++i) {
        g->Canvas()->Brush()->SetColor(colours[i]);
        g->Canvas()->FillRect(Bounds(8 * i + 2, 2, 4, 4));
    }
    return g;
}

}  // namespace

TEST_F(PushButtonTest, AClickLatchesAndRaisesOnClickThenOnMouseUp) {
    hvtest::MouseClick(btn, 20, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
    EXPECT_TRUE(btn->Down());
    EXPECT_TRUE(btn->Focused());
    hvtest::MouseClick(btn, 20, 10);
    EXPECT_FALSE(btn->Down());
}

TEST_F(PushButtonTest, APressDraggedOutAndReleasedOutsideDoesNothing) {
    hvtest::MousePress(btn, 20, 10);
    hvtest::MouseMove(btn, 100, 10);
    hvtest::MouseMove(btn, 20, 10);  // coming back does not press it again
    hvtest::MouseRelease(btn, 20, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));  // no click
    EXPECT_FALSE(btn->Down());
}

TEST_F(PushButtonTest, ReleasingAnyButtonCompletesTheClick) {
    hvtest::MousePress(btn, 20, 10);
    hvtest::MousePress(btn, 20, 10, Qt::RightButton, {});
    hvtest::MouseRelease(btn, 20, 10, Qt::RightButton);
    // The right press is the class library's own (its OnMouseDown); its release clicks.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "click", "up"}));
    hvtest::MouseRelease(btn, 20, 10);
}

TEST_F(PushButtonTest, SpaceBarPressesOnceAndClicksOnRelease) {
    btn->SetSwitching(false);
    btn->SetFocus();
    hvtest::Pump();
    hvtest::KeyPress(btn, Qt::Key_Space, " ");
    EXPECT_TRUE(btn->Pressed());
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(btn->ClientWidget(), &repeat);
    }
    EXPECT_TRUE(events.empty());
    hvtest::KeyRelease(btn, Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));  // no mouse-up for a key
    EXPECT_FALSE(btn->Down());                               // not switching: never latches
}

TEST_F(PushButtonTest, SettersKeepTheirRules) {
    btn->SetSwitching(false);
    btn->SetDown(true);
    EXPECT_FALSE(btn->Down());
    btn->SetSwitching(true);
    btn->SetDown(true);
    btn->SetSwitching(false);  // switching off clears Down
    EXPECT_FALSE(btn->Down());
    btn->SetNumGlyphs(3);
    btn->SetNumGlyphs(5);
    btn->SetNumGlyphs(0);
    EXPECT_EQ(btn->NumGlyphs(), 3);
    btn->SetSwitching(true);
    btn->SetDown(true);
    btn->SetPaneling(true);  // a panel: neither down nor switching, no focus, no input
    EXPECT_FALSE(btn->Down());
    EXPECT_FALSE(btn->Switching());
    EXPECT_FALSE(btn->CanFocus());
    hvtest::MouseClick(btn, 20, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"up"}));  // the press is ignored; no click
}

TEST_F(PushButtonTest, LockedButtonStaysDisabledUntilUnlocked) {
    btn->SetLocked(1);
    EXPECT_FALSE(btn->Enabled());
    btn->SetEnabled(true);
    EXPECT_FALSE(btn->Enabled());
    btn->SetLocked(0);
    EXPECT_TRUE(btn->Enabled());
}

TEST_F(PushButtonTest, FaceColoursAndEdges) {
    btn->SetColor(static_cast<TColor>(RGB(10, 20, 30)));
    btn->SetDownColor(static_cast<TColor>(RGB(200, 100, 50)));
    EXPECT_EQ(Face(btn, 40, 12), qRgb(10, 20, 30));
    EXPECT_EQ(Face(btn, 74, 24), qRgb(25, 25, 24));  // bottom-right edge while up
    btn->SetDown(true);
    EXPECT_EQ(Face(btn, 40, 12), qRgb(200, 100, 50));
    EXPECT_EQ(Face(btn, 0, 5), qRgb(25, 25, 24));  // top-left edge while down
    EXPECT_EQ(Face(btn, 1, 5), qRgb(42, 44, 44));
    EXPECT_EQ(Face(btn, 74, 24), qRgb(49, 52, 52));
}

TEST_F(PushButtonTest, DisabledButtonsShowTheirOwnGlyphCell) {
    std::unique_ptr<TBitmap> two(Glyph(2));
    btn->SetCaption("");
    btn->SetGlyph(two.get());
    btn->SetNumGlyphs(2);
    EXPECT_EQ(Face(btn, 37, 12), qRgb(255, 0, 0));  // cell 0, centred
    btn->SetEnabled(false);
    EXPECT_EQ(Face(btn, 37, 12), qRgb(0, 255, 0));  // cell 1

    // The image button stretches the cell from one pixel inside its left edge
    // to end at the cell width; 8 wide, it lands at x 0.
    auto* image = new TImageBtn(form);
    image->SetBounds(100, 10, 8, 8);
    image->SetParent(form);
    image->SetGlyph(two.get());
    image->SetNumGlyphs(2);
    image->SetEnabled(false);
    EXPECT_EQ(Face(image, 3, 3), qRgb(255, 0, 0));  // disabled image button: cell 0
    image->SetEnabled(true);
    image->SetDown(true);
    EXPECT_EQ(Face(image, 3, 3), qRgb(0, 255, 0));  // down with two cells: cell 1
}
