// Quiet windows: a composited window inside a composited parent that Qt's
// paint passes skip, with what it holds; a window that paints itself (an
// edit box) placed or shown inside one is drawn again at once.
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <functional>

#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A window filled with one colour that counts its paints.
class Painted : public TCustomControl {
public:
    Painted(TComponent* owner, TColor colour, bool composited) : TCustomControl(owner), colour_(colour) {
        SetComposited(composited);
    }
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        Canvas()->Brush()->SetColor(colour_);
        Canvas()->FillRect(ClientRect());
    }

private:
    TColor colour_;
};

// form > top (composited, blue) > mid (composited, green) > leaf (composited,
// red) and a hidden edit box.
class QuietWindows : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        top = Place(new Painted(form, clBlue, true), form, 0, 0, 300, 200);
        mid = Place(new Painted(form, clLime, true), top, 20, 20, 200, 150);
        leaf = Place(new Painted(form, clRed, true), mid, 10, 10, 50, 50);
        edit = new TEdit(form);
        edit->SetVisible(false);
        edit->SetParent(mid);
        edit->SetBounds(80, 10, 100, 24);
        edit->SetText("name");
        hvtest::ShowActive(form);
        hvtest::Pump();
    }
    void TearDown() override { delete form; }
    template <class C>
    C* Place(C* c, TWinControl* parent, int x, int y, int w, int h) {
        c->SetParent(parent);
        c->SetBounds(x, y, w, h);
        return c;
    }
    // Repaints the whole top window now; true when the leaf painted.
    bool LeafPaintsInARepaint() {
        const int before = leaf->paints;
        top->Invalidate();
        top->Update();
        return leaf->paints > before;
    }

public:
    TForm* form = nullptr;
    Painted* top = nullptr;
    Painted* mid = nullptr;
    Painted* leaf = nullptr;
    TEdit* edit = nullptr;
};

}  // namespace

TEST_F(QuietWindows, OnlyACompositedWindowInsideACompositedOneHoldingNoShownPlainWindowIsQuiet) {
    EXPECT_FALSE(top->MayBeQuiet()) << "its parent, the form, is not composited";
    top->SetQuiet(true);
    EXPECT_FALSE(top->Quiet());
    EXPECT_TRUE(mid->MayBeQuiet()) << "the edit box inside is hidden";
    edit->SetVisible(true);
    EXPECT_FALSE(mid->MayBeQuiet()) << "a shown edit box inside";
    mid->SetQuiet(true);
    EXPECT_FALSE(mid->Quiet());
    auto* plain = new Painted(form, clWhite, false);
    Place(plain, top, 250, 10, 20, 20);
    EXPECT_FALSE(plain->MayBeQuiet()) << "not composited";
}

TEST_F(QuietWindows, QtSkipsAQuietWindowAndWhatItHolds) {
    EXPECT_TRUE(LeafPaintsInARepaint());
    mid->SetQuiet(true);
    ASSERT_TRUE(mid->Quiet());
    EXPECT_FALSE(LeafPaintsInARepaint());
    mid->SetQuiet(false);
    EXPECT_TRUE(LeafPaintsInARepaint());
}

TEST_F(QuietWindows, WhatEndsTheQuietOfTheWindowsAbove) {
    struct Case {
        const char* what;
        std::function<void(QuietWindows&)> change;
        bool midQuietAfter;
    };
    const Case cases[] = {
        {"an edit box inside is shown", [](QuietWindows& t) { t.edit->SetVisible(true); }, false},
        {"a shown edit box is placed inside",
         [](QuietWindows& t) {
             auto* other = new TEdit(t.form);
             other->SetBounds(80, 60, 100, 24);
             other->SetParent(t.leaf);
         },
         false},
        {"the window moves to a parent that is not composited", [](QuietWindows& t) { t.mid->SetParent(t.form); },
         false},
        {"redrawing is switched off and on",
         [](QuietWindows& t) {
             SendMessage(t.mid->Handle(), WM_SETREDRAW, FALSE, 0);
             SendMessage(t.mid->Handle(), WM_SETREDRAW, TRUE, 0);
         },
         false},
        {"a composited window inside is shown",
         [](QuietWindows& t) {
             t.leaf->SetVisible(false);
             t.leaf->SetVisible(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        mid->SetQuiet(true);
        ASSERT_TRUE(mid->Quiet());
        c.change(*this);
        EXPECT_EQ(mid->Quiet(), c.midQuietAfter);
        EXPECT_EQ(mid->Widget()->updatesEnabled(), !c.midQuietAfter);
    }
}

TEST_F(QuietWindows, AnEditBoxShownInsideAQuietWindowIsOnTheScreen) {
    mid->SetQuiet(true);
    edit->SetVisible(true);
    hvtest::Pump();
    const QImage shot = hvtest::Grab(form);
    // Inside the edit box (its white field), beside it the green window.
    const QPoint inEdit(20 + 80 + 50, 20 + 10 + 12);
    EXPECT_EQ(shot.pixel(inEdit) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(20 + 190, 20 + 100) & 0xFFFFFF, 0x00FF00u);
}

// The pointer finds a window inside quiet ones as it finds any other: the
// main window's status bar asks the window under the pointer for its text.
TEST_F(QuietWindows, ThePointerFindsAWindowInsideQuietOnes) {
    mid->SetQuiet(true);
    ASSERT_TRUE(mid->Quiet());
    const TPoint overLeaf = leaf->ClientToScreen(TPoint(25, 25));
    const TPoint overMid = mid->ClientToScreen(TPoint(150, 120));
    EXPECT_EQ(FindVCLWindow(overLeaf), leaf);
    EXPECT_EQ(FindVCLWindow(overMid), mid);

    QCursor::setPos(overLeaf.X, overLeaf.Y);
    TPoint at(-1, -1);
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at.X, overLeaf.X);
    EXPECT_EQ(at.Y, overLeaf.Y);
    EXPECT_EQ(FindVCLWindow(at), leaf);
    EXPECT_FALSE(GetCursorPos(nullptr));
}
