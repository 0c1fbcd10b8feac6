// The control interface: inherited addressing, state pushed down the tree,
// status texts and the composited drawing; the bases' mouse rules.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Hvcustomcontrol.h"
#include "Hvgraphiccontrol.h"
#include "Hvpanel.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// Draws itself as one colour; counts its rebuilds, paints and the rectangles
// it is asked to invalidate.
template <class Base>
class Solid : public Base {
public:
    Solid(TComponent* owner, TColor face) : Base(owner), face(face) {}
    using Base::Controller;
    void MakeCmpImg() override {
        ++makes;
        lockedWhenMade = this->GetLocked();
        TBitmap* b = this->GetDBuf();
        b->Canvas()->Brush()->SetColor(face);
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
    }
    void InvalidateRect(TRect r) override {
        invalidated.push_back(r);
        Base::InvalidateRect(r);
    }
    void SetFaderLocked(int locked) override {
        faderLocked = locked;
        Base::SetFaderLocked(locked);
    }
    void Change(TColor c) {
        face = c;
        this->RefreshCmpImg(nullptr);
    }
    TColor face;
    int makes = 0;
    int lockedWhenMade = -1;
    int paints = 0;
    int faderLocked = -1;
    std::vector<TRect> invalidated;
    std::vector<std::string> downs;

protected:
    void Paint() override {
        ++paints;
        Base::Paint();
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        downs.push_back(std::string(b == mbLeft ? "left " : "right ") + std::to_string(x) + "," + std::to_string(y) +
                        (s.Empty() ? "" : " shift"));
        Base::MouseDown(b, s, x, y);
    }
};

using Box = Solid<THvCustomControl>;
using Dot = Solid<THvGraphicControl>;
using Pane = Solid<THvPanel>;

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

// A form holding top (120x100) > middle (at 10,10, 80x60) > leaf (graphic, at 5,5, 20x10).
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 160);
        top = new Box(form, clNavy);
        top->SetBounds(0, 0, 120, 100);
        top->SetParent(form);
        middle = new Box(form, clGreen);
        middle->SetBounds(10, 10, 80, 60);
        middle->SetParent(top);
        leaf = new Dot(form, clRed);
        leaf->SetBounds(5, 5, 20, 10);
        leaf->SetParent(middle);
        hvtest::ShowActive(form);
        top->GetCmpImg(nullptr, nullptr);
        hvtest::Pump();
    }
    void TearDown() override { delete form; }
    QRgb TopPixel(int x, int y) { return top->GetDBuf()->Image().pixel(x, y); }
    TForm* form = nullptr;
    Box* top = nullptr;
    Box* middle = nullptr;
    Dot* leaf = nullptr;
};

}  // namespace

TEST_F(TreeTest, ChannelNumberAndComponentTypeAreInheritedUntilSetOwn) {
    EXPECT_EQ(leaf->GetCH(), -1);  // -1 all the way up to the plain window
    top->SetCH(5);
    EXPECT_EQ(leaf->GetCH(), 5);
    leaf->SetCH(9);
    EXPECT_EQ(leaf->GetCH(), 9);
    leaf->SetCH(-1);
    EXPECT_EQ(leaf->GetCH(), 5);
    middle->SetCOMPENTTYPE(143);
    EXPECT_EQ(leaf->GetCOMPENTTYPE(), 143);
    EXPECT_EQ(top->GetCOMPENTTYPE(), -1);
    EXPECT_EQ(leaf->IsSimpleMode(), 0);
    EXPECT_EQ(top->SimpleMode(), 0);
}

TEST_F(TreeTest, LockedStateGoesDownTheTreeAndRebuildsOnlyOnAChange) {
    int before = top->makes;
    top->SetLocked(1);
    EXPECT_EQ(top->makes, before + 1);
    EXPECT_EQ(middle->GetLocked(), 1);
    EXPECT_EQ(leaf->GetLocked(), 1);
    // The stored value again: no rebuild, no invalidation, but the children still hear it.
    middle->SetLocked(0);
    top->invalidated.clear();
    before = top->makes;
    top->SetLocked(1);
    EXPECT_EQ(top->makes, before);
    for (const TRect& r : top->invalidated) EXPECT_NE(r, Rect(0, 0, 120, 100));  // only middle's own change climbed
    EXPECT_EQ(middle->GetLocked(), 1);

    top->SetFaderLocked(1);
    EXPECT_EQ(leaf->faderLocked, 1);
    EXPECT_EQ(leaf->GetLocked(), 1);
    top->SetLocked(0);
    top->SetFaderLocked(0);
    EXPECT_EQ(leaf->GetLocked(), 0);
    EXPECT_EQ(leaf->faderLocked, 0);
}

TEST_F(TreeTest, ALockedTreeIsRebuiltOnceFromItsTopmostChange) {
    const int topBefore = top->makes, middleBefore = middle->makes, leafBefore = leaf->makes;
    top->SetLocked(1);
    EXPECT_EQ(top->makes - topBefore, 1);
    EXPECT_EQ(middle->makes - middleBefore, 1) << "not once more for its own change";
    EXPECT_EQ(leaf->makes - leafBefore, 1);
    // Drawn in the new state throughout.
    EXPECT_EQ(leaf->lockedWhenMade, 1);
    EXPECT_EQ(middle->lockedWhenMade, 1);
}

TEST_F(TreeTest, TickTimeGoesDownTheTree) {
    top->SetTickTime(123456);
    EXPECT_EQ(middle->GetTickTime(), 123456u);
    EXPECT_EQ(leaf->GetTickTime(), 123456u);
}

TEST_F(TreeTest, TheLatestStampAboveOrOnAControlIsItsTickTime) {
    const unsigned long long visits = THvController::ChildVisits();
    top->SetTickTime(100);
    leaf->SetTickTime(200);  // stamped after the tree: its own
    EXPECT_EQ(leaf->GetTickTime(), 200u);
    EXPECT_EQ(middle->GetTickTime(), 100u);
    middle->SetTickTime(300);  // the subtree again
    EXPECT_EQ(leaf->GetTickTime(), 300u);
    EXPECT_EQ(top->GetTickTime(), 100u);
    top->SetTickTime(0);  // metering stopped: 0 reaches everything below
    EXPECT_EQ(leaf->GetTickTime(), 0u);
    EXPECT_EQ(middle->GetTickTime(), 0u);
    EXPECT_EQ(THvController::ChildVisits(), visits) << "a stamp costs no walk through the tree";

    // Below a plain window the stamp stops, as it stops going down there.
    auto* plain = new TPanel(form);
    plain->SetBounds(0, 0, 40, 40);
    plain->SetParent(middle);
    leaf->SetParent(plain);
    leaf->SetTickTime(7);
    top->SetTickTime(400);
    EXPECT_EQ(leaf->GetTickTime(), 7u);
    leaf->SetParent(middle);  // back under the stamped tree: its latest stamp
    EXPECT_EQ(leaf->GetTickTime(), 400u);

    // An ancestor that moves takes its subtree to the stamps of its new tree.
    auto* other = new Box(form, clBlue);
    other->SetBounds(130, 0, 60, 100);
    other->SetParent(form);
    other->SetTickTime(500);
    EXPECT_EQ(leaf->GetTickTime(), 400u);
    middle->SetParent(other);
    EXPECT_EQ(leaf->GetTickTime(), 500u);
    middle->SetParent(top);
    EXPECT_EQ(leaf->GetTickTime(), 400u) << "back: top's stamp again";
    top->SetTickTime(600);
    EXPECT_EQ(leaf->GetTickTime(), 600u);
}

TEST_F(TreeTest, StatusTextComesFromTheNearestHandler) {
    EXPECT_EQ(leaf->GetStatusText(), "");
    top->SetOnStatusText([](TControl*) { return UnicodeString("top text"); });
    EXPECT_EQ(leaf->GetStatusText(), "top text");
    TControl* asked = nullptr;
    middle->SetOnStatusText([&](TControl* c) {
        asked = c;
        return UnicodeString("middle text");
    });
    EXPECT_EQ(leaf->GetStatusText(), "middle text");
    EXPECT_EQ(asked, middle);
    EXPECT_EQ(middle->Hint(), "middle text");
    middle->SetOnStatusText(nullptr);
    EXPECT_EQ(leaf->GetStatusText(), "top text");
}

TEST_F(TreeTest, TheTooltipShowsTheStatusProvidersTextAskedAfresh) {
    int asked = 0;
    middle->SetOnStatusText([&](TControl*) { return UnicodeString("text " + std::to_string(++asked)); });
    middle->SetShowHint(true);
    // The leaf shows no hints itself: the tooltip is its parent's.
    EXPECT_EQ(hvtest::ToolTipAt(leaf, 2, 2), "text 1");
    EXPECT_EQ(hvtest::ToolTipAt(leaf, 2, 2), "text 2");
    EXPECT_EQ(middle->Hint(), "text 2");
}

TEST_F(TreeTest, ADeepChangeIsInTheTopImageBeforeTheScreenIsInvalidated) {
    EXPECT_EQ(TopPixel(20, 20), Rgb(clRed));  // leaf at 10+5, 10+5
    int paints = top->paints;
    int middleMakes = middle->makes, topMakes = top->makes;
    leaf->Change(clYellow);
    EXPECT_EQ(TopPixel(20, 20), Rgb(clYellow));
    EXPECT_EQ(TopPixel(40, 40), Rgb(clGreen));
    // Only the changed control was rebuilt; the ancestors took its image.
    EXPECT_EQ(middle->makes, middleMakes);
    EXPECT_EQ(top->makes, topMakes);
    EXPECT_EQ(top->paints, paints);

    // A paint of the intermediate window shows the change too.
    TBitmap shot(80, 60);
    middle->PaintTo(shot.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(shot.Image().pixel(10, 10), Rgb(clYellow));

    // The invalidation climbs, mapped and clipped, to the top, which repaints.
    leaf->Invalidate();
    ASSERT_FALSE(middle->invalidated.empty());
    EXPECT_EQ(middle->invalidated.back(), Rect(5, 5, 25, 15));
    EXPECT_EQ(top->invalidated.back(), Rect(15, 15, 35, 25));
    EXPECT_TRUE(hvtest::PumpUntil([&] { return top->paints > paints; }));
    EXPECT_EQ(hvtest::Grab(form).pixel(20, 20), Rgb(clYellow));
}

TEST_F(TreeTest, InvalidationIsClippedToEachControl) {
    middle->InvalidateRect(Rect(-50, 50, 200, 90));  // partly outside the middle control
    EXPECT_EQ(top->invalidated.back(), Rect(10, 60, 90, 70));
}

TEST_F(TreeTest, VisibilityTouchingTheEdgeCountsAndOutsideOrUnderAHiddenAncestorDoesNot) {
    auto* ctl = top->Controller();
    leaf->SetBounds(80, 10, 10, 10);  // touches the right edge of middle (width 80)
    EXPECT_TRUE(ctl->IsVisibleControl(leaf));
    leaf->SetBounds(81, 10, 10, 10);
    EXPECT_FALSE(ctl->IsVisibleControl(leaf));
    leaf->SetBounds(5, 5, 20, 10);
    middle->SetVisible(false);
    EXPECT_FALSE(ctl->IsVisibleControl(leaf));
    int makes = leaf->makes;
    leaf->RefreshCmpImg(nullptr);
    EXPECT_EQ(leaf->makes, makes);
}

TEST_F(TreeTest, WithoutAnImageNothingIsDrawnOrInvalidatedUntilItIsMadeAgain) {
    top->DeleteCmpImg();
    EXPECT_EQ(top->GetDBuf(), nullptr);
    EXPECT_EQ(leaf->GetDBuf(), nullptr);
    int makes = leaf->makes;
    leaf->RefreshCmpImg(nullptr);
    leaf->GetCmpImg(nullptr, nullptr);
    EXPECT_EQ(leaf->makes, makes);
    hvtest::Pump();
    int paints = top->paints;
    top->invalidated.clear();
    middle->Invalidate();
    top->Invalidate();
    EXPECT_TRUE(top->invalidated.empty());
    hvtest::Pump(20);
    EXPECT_EQ(top->paints, paints);

    leaf->SetBounds(5, 5, 30, 12);
    top->CreateCmpImg();
    ASSERT_NE(leaf->GetDBuf(), nullptr);
    EXPECT_EQ(leaf->GetDBuf()->Width(), 30);
    EXPECT_EQ(leaf->GetDBuf()->Image().pixel(3, 3), qRgb(255, 255, 255));  // blank until rebuilt
    top->GetCmpImg(nullptr, nullptr);
    EXPECT_EQ(TopPixel(20, 20), Rgb(clRed));
}

// A control is built at a default size (a panel at 185 x 41) and placed
// and sized later: its image is made by the first drawing, at its size then.
// A control whose face leaves its image alone has drawn nothing: it draws
// nothing over its parent.
TEST_F(TreeTest, AnImageIsMadeByTheFirstDrawingAtTheSizeThen) {
    struct Blank : Dot {
        using Dot::Dot;
        void MakeCmpImg() override { ++makes; }
    };
    auto* pane = new Pane(form, clYellow);
    auto* blank = new Blank(form, clRed);
    pane->SetBounds(40, 20, 30, 25);
    blank->SetBounds(2, 40, 20, 10);
    pane->RefreshCmpImg(nullptr);  // placed nowhere: nothing is drawn
    pane->Invalidate();
    EXPECT_FALSE(pane->Controller()->ImageMade());
    pane->SetParent(middle);
    blank->SetParent(middle);
    EXPECT_FALSE(pane->Controller()->ImageMade());

    middle->RefreshCmpImg(nullptr);
    ASSERT_TRUE(pane->Controller()->ImageMade());
    EXPECT_EQ(pane->GetDBuf()->Image().size(), QSize(30, 25));
    EXPECT_EQ(TopPixel(10 + 40, 10 + 20), Rgb(clYellow));
    EXPECT_EQ(TopPixel(10 + 40 + 29, 10 + 20 + 24), Rgb(clYellow));
    EXPECT_EQ(TopPixel(10 + 40 + 30, 10 + 20), Rgb(clGreen));
    EXPECT_EQ(blank->makes, 1);
    EXPECT_FALSE(blank->Controller()->ImageMade());
    EXPECT_EQ(TopPixel(10 + 2, 10 + 40), Rgb(clGreen));
    EXPECT_EQ(TopPixel(10 + 21, 10 + 49), Rgb(clGreen));
}

TEST_F(TreeTest, ALabelChangeRepaintsOnlyTheLabel) {
    auto* label = new TLabel(form);
    label->SetAutoSize(false);
    label->SetBounds(40, 30, 30, 14);
    label->SetColor(clWhite);
    label->Font()->SetColor(clBlack);
    label->SetCaption("A");
    label->SetParent(middle);
    top->GetCmpImg(nullptr, nullptr);
    EXPECT_EQ(TopPixel(10 + 40 + 29, 10 + 30 + 13), qRgb(255, 255, 255));

    // Change the middle face behind the program's back: a label refresh must not show it.
    int makes = middle->makes;
    middle->face = clBlue;
    label->SetColor(clYellow);
    middle->RefreshCmpImg(label);
    EXPECT_EQ(middle->makes, makes);
    EXPECT_EQ(TopPixel(10 + 40 + 29, 10 + 30 + 13), Rgb(clYellow));
    EXPECT_EQ(TopPixel(15, 60), Rgb(clGreen));  // the rest of middle untouched

    label->SetVisible(false);
    label->SetColor(clAqua);
    middle->RefreshCmpImg(label);  // hidden label: nothing at all
    EXPECT_EQ(TopPixel(10 + 40 + 29, 10 + 30 + 13), Rgb(clYellow));
    middle->RefreshCmpImg(leaf);  // not a label: the whole image
    EXPECT_EQ(middle->makes, makes + 1);
    EXPECT_EQ(TopPixel(15, 60), Rgb(clBlue));
}

TEST_F(TreeTest, TheSharedTemporaryBitmapGrowsToTheWidestPlainChild) {
    auto* wide = new TLabel(form);
    wide->SetAutoSize(false);
    wide->SetBounds(0, 0, 300, 40);
    wide->SetParent(top);
    top->GetCmpImg(nullptr, nullptr);
    TBitmap* temp = top->GetTempBuf(leaf);
    EXPECT_GE(temp->Width(), 300);
    EXPECT_GE(temp->Height(), 256);
}

TEST_F(TreeTest, TheSharedTemporaryBitmapGrowsInBothSidesAtOnceKeepingItsPixels) {
    TBitmap* temp = top->GetTempBuf(leaf);
    const int w = temp->Width(), h = temp->Height();
    temp->Canvas()->SetPixel(0, 0, clRed);
    temp->Canvas()->SetPixel(w - 1, h - 1, clBlue);
    const QRgb fresh = Rgb(temp->Canvas()->Brush()->Color());
    auto* big = new TLabel(form);
    big->SetAutoSize(false);
    big->SetBounds(0, 0, w + 40, h + 30);
    big->SetParent(top);
    // Every picture made gets the next serial: one made between the two
    // markers is one picture for the growth, not one per side.
    const qint64 before = QImage(1, 1, QImage::Format_RGB32).cacheKey() >> 32;
    ASSERT_EQ(top->GetTempBuf(big), temp);
    const qint64 after = QImage(1, 1, QImage::Format_RGB32).cacheKey() >> 32;
    EXPECT_EQ(after - before, 2);
    ASSERT_EQ(temp->Width(), w + 40);
    ASSERT_EQ(temp->Height(), h + 30);
    const QImage& pixels = temp->Image();
    EXPECT_EQ(pixels.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(pixels.pixel(w - 1, h - 1), Rgb(clBlue));
    EXPECT_EQ(pixels.pixel(w + 39, 0), fresh);
    EXPECT_EQ(pixels.pixel(0, h + 29), fresh);
    EXPECT_EQ(pixels.pixel(w + 39, h + 29), fresh);
    top->GetTempBuf(leaf);  // a smaller control keeps the picture as it is
    EXPECT_EQ(temp->Width(), w + 40);
    EXPECT_EQ(temp->Height(), h + 30);
}

TEST_F(TreeTest, OnlyTheTopCopiesPixelsAndTheChildrenLetItShowThrough) {
    leaf->Change(clFuchsia);
    top->Invalidate();
    int middlePaints = middle->paints;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return hvtest::Grab(form).pixel(20, 20) == Rgb(clFuchsia); }));
    hvtest::Pump();
    EXPECT_EQ(middle->paints, middlePaints);  // its pending paint was cancelled
}

TEST_F(TreeTest, ATransparentImagePaintsFromTheParentsImageAndTracesItsRectangle) {
    // Paint something under the leaf in the middle's image only.
    TBitmap* under = middle->GetDBuf();
    under->Canvas()->Brush()->SetColor(clTeal);
    under->Canvas()->FillRect(Rect(5, 5, 25, 15));
    TBitmap target(20, 10);
    std::vector<std::string> lines;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
    leaf->PaintCmpImage(*target.Canvas());
    EXPECT_EQ(target.Image().pixel(3, 3), Rgb(clRed));  // its own image
    leaf->GetDBuf()->SetTransparent(true);
    leaf->PaintCmpImage(*target.Canvas());
    EXPECT_EQ(target.Image().pixel(3, 3), Rgb(clTeal));  // the parent's, at its position
    SetDebugOutputHook(previous);
    ASSERT_EQ(lines.size(), 4u);
    TPoint origin = leaf->ClientToScreen(TPoint(0, 0));
    std::string rect = " (" + std::to_string(origin.X) + "," + std::to_string(origin.Y) + "),(20,10) ";
    EXPECT_NE(lines[0].find("THvController::PaintCmpImage" + rect + "start"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("THvController::PaintCmpImage" + rect + "end"), std::string::npos) << lines[1];
}

TEST(HvBases, GraphicControlOnAPlainWindowIsNotRepaintedByItsInvalidate) {
    TForm form(nullptr);
    auto* dot = new Dot(&form, clRed);
    dot->SetBounds(10, 10, 20, 20);
    dot->SetParent(&form);
    hvtest::ShowActive(&form);
    hvtest::Pump(20);
    int paints = dot->paints;
    dot->Invalidate();
    hvtest::Pump(20);
    EXPECT_EQ(dot->paints, paints);
}

TEST(HvBases, QueryInterfaceThroughTheInterfaceAnswersAsTheComponent) {
    Box box(nullptr, clRed);
    IHvBase* iface = HvBaseOf(&box);
    ASSERT_NE(iface, nullptr);
    for (const GUID* iid : {&IID_IUnknown, &IID_IHvBase}) {
        void* viaInterface = nullptr;
        void* viaComponent = nullptr;
        EXPECT_EQ(iface->QueryInterface(*iid, &viaInterface), S_OK);
        EXPECT_EQ(box.TComponent::QueryInterface(*iid, &viaComponent), S_OK);
        EXPECT_EQ(viaInterface, viaComponent);
    }
    TPanel plain(nullptr);
    EXPECT_EQ(HvBaseOf(&plain), nullptr);
}

namespace {

// form > view (THvCustomControl) > module (THvCustomControl) and an edit box.
class BaseMouseTest : public ::testing::Test {
protected:
    class Form : public TForm {
    public:
        using TForm::TForm;
        int moves = 0;
        std::vector<TPoint> at;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_MOUSEMOVE) {
                ++moves;
                at.emplace_back(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            }
            TForm::WndProc(m);
        }
    };
    void SetUp() override {
        form = new Form(nullptr);
        form->SetBounds(0, 0, 300, 200);
        view = new Box(form, clGray);
        view->SetBounds(10, 10, 250, 150);
        view->SetParent(form);
        module = new Box(form, clSilver);
        module->SetBounds(20, 30, 100, 80);
        module->SetParent(view);
        edit = new TEdit(form);
        edit->SetBounds(130, 30, 80, 21);
        edit->SetParent(view);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    Form* form = nullptr;
    Box* view = nullptr;
    Box* module = nullptr;
    TEdit* edit = nullptr;
};

}  // namespace

TEST_F(BaseMouseTest, ALeftPressInAChildWindowReachesTheViewsMouseDown) {
    hvtest::MouseClick(module, 7, 9, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(view->downs, (std::vector<std::string>{"left 27,39"}));  // view coordinates, empty shift
    EXPECT_EQ(module->downs, (std::vector<std::string>{"left 7,9 shift"}));
}

TEST_F(BaseMouseTest, EditBoxLeftPressStaysTheEditsAndARightPressReachesTheView) {
    hvtest::MouseClick(edit, 5, 5);
    EXPECT_TRUE(view->downs.empty());
    hvtest::MouseClick(edit, 5, 5, Qt::RightButton);
    EXPECT_EQ(view->downs, (std::vector<std::string>{"right 135,35"}));
}

TEST_F(BaseMouseTest, MovesAreForwardedToTheTopWindowByCustomControlsOnly) {
    hvtest::MouseMove(module, 3, 4);
    hvtest::MouseMove(module, 5, 6);
    // The form hears each move once, sent by the module with the module's own coordinates.
    EXPECT_EQ(form->moves, 2);
    EXPECT_EQ(form->at.back(), TPoint(5, 6));

    Box loose(nullptr, clRed);
    loose.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));  // no parent: nothing to forward to

    auto* pane = new Pane(form, clRed);
    pane->SetBounds(10, 170, 50, 20);
    pane->SetParent(form);
    form->moves = 0;
    hvtest::MouseMove(pane, 3, 3);
    EXPECT_EQ(form->moves, 0);
}

TEST_F(BaseMouseTest, PanelTurnsEveryChildPressIntoItsMouseDown) {
    auto* pane = new Pane(form, clRed);
    pane->SetBounds(0, 0, 200, 60);
    pane->SetParent(view);
    auto* inner = new TEdit(form);
    inner->SetBounds(10, 10, 50, 21);
    inner->SetParent(pane);
    hvtest::MouseClick(inner, 2, 3);
    EXPECT_EQ(pane->downs, (std::vector<std::string>{"left 12,13"}));
}

namespace {

// A form that counts the erasing of its own window.
class ErasureCountingForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ERASEBKGND) ++erases;
        TForm::WndProc(m);
    }
    int erases = 0;
};

// A navy box on the form, the top of its tree, and a green one inside it;
// shown and drawn.
std::pair<Box*, Box*> TopAndInnerBox(TForm& form) {
    form.SetBounds(0, 0, 200, 160);
    auto* top = new Box(&form, clNavy);
    top->SetBounds(0, 0, 120, 100);
    top->SetParent(&form);
    auto* inner = new Box(&form, clGreen);
    inner->SetBounds(10, 10, 80, 60);
    inner->SetParent(top);
    hvtest::ShowActive(&form);
    top->GetCmpImg(nullptr, nullptr);
    hvtest::Pump(20);
    return {top, inner};
}

}  // namespace

TEST(HvBases, TheTopWindowPaintsAllOfItselfSoThatTheFormUnderItIsNotPainted) {
    ErasureCountingForm form(nullptr);
    const auto [top, middle] = TopAndInnerBox(form);
    const int paints = top->paints, erases = form.erases;
    middle->Change(clYellow);
    middle->Invalidate();
    EXPECT_TRUE(hvtest::PumpUntil([&] { return top->paints > paints; }));
    hvtest::Pump();
    EXPECT_EQ(form.erases, erases);
    EXPECT_TRUE(top->Widget()->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(middle->Widget()->testAttribute(Qt::WA_OpaquePaintEvent));  // it lets the top's pixels show
    EXPECT_EQ(hvtest::Grab(&form).pixel(20, 20), Rgb(clYellow));
    // Without an image the top paints nothing, and the form shows under it.
    top->DeleteCmpImg();
    EXPECT_FALSE(top->Widget()->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(hvtest::Grab(&form).pixel(20, 20), Rgb(clBtnFace));
}

TEST(HvBases, AWindowThatBecomesTheTopOrGoesBelowOneIsToldWhetherItPaintsAllOfItself) {
    TForm form(nullptr);
    const auto [top, inner] = TopAndInnerBox(form);
    auto opaque = [](Box* b) { return b->Widget()->testAttribute(Qt::WA_OpaquePaintEvent); };
    top->Invalidate();
    // Each move is followed by the invalidation that tells the window.
    struct Step {
        TWinControl* parent;
        bool innerOpaque;
    };
    for (const Step& step : {Step{&form, true}, Step{top, false}, Step{&form, true}}) {
        inner->SetParent(step.parent);
        inner->RefreshCmpImg(nullptr);
        inner->Invalidate();
        hvtest::Pump();
        EXPECT_EQ(opaque(inner), step.innerOpaque);
        EXPECT_TRUE(opaque(top));
    }
}

namespace {

// form > box (a scroll box, scrolled by program) > top > middle > leaf, and
// another top beside it; shown and drawn. A change of the leaf after a
// change of where its parents are must land where a rebuild of everything
// puts it, however the parents' places were before.
struct ScrolledTrees {
    ScrolledTrees() {
        form.SetBounds(0, 0, 260, 200);
        box = new TScrollBox(&form);
        box->SetBounds(0, 0, 240, 160);
        box->SetAutoScroll(false);
        box->SetParent(&form);
        box->VertScrollBar()->SetRange(400);
        top = new Box(&form, clNavy);
        top->SetBounds(0, 0, 120, 100);
        top->SetParent(box);
        other = new Box(&form, clPurple);
        other->SetBounds(130, 0, 100, 100);
        other->SetParent(box);
        middle = new Box(&form, clGreen);
        middle->SetBounds(10, 10, 80, 60);
        middle->SetParent(top);
        cover = new Box(&form, clTeal);
        cover->SetBounds(70, 40, 40, 30);  // in front of the right half of the leaf
        cover->SetParent(top);
        leaf = new Dot(&form, clRed);
        leaf->SetBounds(50, 35, 20, 10);
        leaf->SetParent(middle);
        hvtest::ShowActive(&form);
        for (Box* b : {top, other}) b->GetCmpImg(nullptr, nullptr);
        hvtest::Pump();
    }
    TForm form{nullptr};
    TScrollBox* box = nullptr;
    Box* top = nullptr;
    Box* other = nullptr;
    Box* middle = nullptr;
    Box* cover = nullptr;
    Dot* leaf = nullptr;
};

// The image a rebuild of everything gives the control, its own left as it was.
bool ImageIsWhatARebuildGives(Box* b) {
    const QImage shown = b->GetDBuf()->Image().copy();
    THvController::SetRebuildAll(true);
    b->GetCmpImg(nullptr, nullptr);
    THvController::SetRebuildAll(false);
    return b->GetDBuf()->Image() == shown;
}

}  // namespace

TEST(HvClimbs, ALeafChangedAfterItsParentsMovedHidOrWentElsewhereLandsWhereARebuildPutsIt) {
    // `coverInFront`: whether the window shows the cover over the leaf's
    // right half (-1: the cover is elsewhere).
    struct Case {
        const char* what;
        std::function<void(ScrolledTrees&)> change;
        bool shows;
        int coverInFront;
    };
    const Case cases[] = {
        {"the leaf moved", [](ScrolledTrees& t) { t.leaf->SetBounds(10, 5, 20, 10); }, true, -1},
        {"the leaf taken out, changed, and put back",
         [](ScrolledTrees& t) {
             t.leaf->SetParent(nullptr);
             t.leaf->Change(clLime);
             t.leaf->SetParent(t.middle);
         },
         true, 1},
        {"the middle moved", [](ScrolledTrees& t) { t.middle->SetBounds(0, 20, 80, 60); }, true, -1},
        {"the middle hidden", [](ScrolledTrees& t) { t.middle->SetVisible(false); }, false, -1},
        {"the middle shown again after a change while hidden",
         [](ScrolledTrees& t) {
             t.middle->SetVisible(false);
             t.leaf->Change(clLime);
             t.middle->SetVisible(true);
         },
         true, 1},
        {"the middle moved into the other top",
         [](ScrolledTrees& t) {
             t.middle->SetParent(t.other);
             t.middle->SetBounds(5, 20, 80, 60);
         },
         true, -1},
        {"the middle raised over the cover", [](ScrolledTrees& t) { t.middle->BringToFront(); }, true, 0},
        {"the cover raised again",
         [](ScrolledTrees& t) {
             t.middle->BringToFront();
             t.leaf->Change(clLime);
             t.cover->BringToFront();
         },
         true, 1},
        {"the top covered", [](ScrolledTrees& t) { t.top->Controller()->SetCovered(true); }, false, -1},
        {"the middle's image made anew",
         [](ScrolledTrees& t) {
             t.middle->DeleteCmpImg();
             t.middle->CreateCmpImg();
         },
         true, 1},
        {"the middle's image made anew after the leaf's was",
         [](ScrolledTrees& t) {
             t.middle->SetBounds(0, 20, 80, 60);
             t.middle->DeleteCmpImg();
             t.leaf->CreateCmpImg();
             t.leaf->Change(clLime);
             t.middle->CreateCmpImg();
         },
         true, -1},
        {"the top made larger", [](ScrolledTrees& t) { t.top->SetBounds(0, 0, 125, 110); }, true, 1},
        {"the trees scrolled", [](ScrolledTrees& t) { t.box->VertScrollBar()->SetPosition(30); }, true, 1},
        {"the trees scrolled out of the box", [](ScrolledTrees& t) { t.box->VertScrollBar()->SetPosition(200); }, false,
         -1},
        {"and back",
         [](ScrolledTrees& t) {
             t.box->VertScrollBar()->SetPosition(200);
             t.leaf->Change(clLime);
             t.box->VertScrollBar()->SetPosition(20);
         },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrolledTrees t;
        // A change before, so that every climb from the leaf has been made.
        t.leaf->Change(clYellow);
        t.leaf->Invalidate();
        c.change(t);
        // The views rebuild what moved, as a layout change does.
        for (Box* b : {t.top, t.other}) b->RefreshCmpImg(nullptr);
        const int makes = t.leaf->makes;
        auto* holder = static_cast<Box*>(t.middle->Parent());
        holder->invalidated.clear();
        t.leaf->Change(clFuchsia);
        t.leaf->Invalidate();
        EXPECT_EQ(t.leaf->Controller()->IsVisibleControl(t.leaf), c.shows);
        if (!c.shows) {
            EXPECT_EQ(t.leaf->makes, makes);  // nothing drawn
            continue;
        }
        // Where nothing lies over the leaf the push gives the whole picture
        // at once; a window in front of it is drawn again over it by the
        // next rebuild, which draws nothing else anew.
        if (c.coverInFront != 1) {
            EXPECT_TRUE(ImageIsWhatARebuildGives(t.top));
            EXPECT_TRUE(ImageIsWhatARebuildGives(t.other));
        }
        for (Box* b : {t.top, t.other}) b->RefreshCmpImg(nullptr);
        EXPECT_TRUE(ImageIsWhatARebuildGives(t.top));
        EXPECT_TRUE(ImageIsWhatARebuildGives(t.other));
        // The invalidation reached the tree's top at the leaf's place there,
        // and the window shows the leaf's new face there.
        const TPoint at = t.leaf->ClientOrigin() - holder->ClientOrigin();
        ASSERT_FALSE(holder->invalidated.empty());
        EXPECT_EQ(holder->invalidated.back(), Bounds(at.X, at.Y, 20, 10));
        const TPoint onForm = t.leaf->ClientOrigin() - t.form.ClientOrigin();
        const QImage seen = hvtest::Grab(&t.form);
        EXPECT_EQ(seen.pixel(onForm.X + 2, onForm.Y + 2), Rgb(clFuchsia));
        if (c.coverInFront >= 0) {
            EXPECT_EQ(seen.pixel(onForm.X + 15, onForm.Y + 2), Rgb(c.coverInFront ? clTeal : clFuchsia));
        }
    }
}
