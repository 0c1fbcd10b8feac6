// The on/off switches and the switch panel: faces on pixels, clicks, and no
// events for values set by program.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "Bitmaps.h"
#include "Board.h"
#include "Forms.h"
#include "GuiInput.h"
#include "SharedFaceCheck.h"
#include "Switchbtn.h"
#include "Switchbtnbig.h"
#include "Switchbtnsmall.h"
#include "Swpanel.h"
#include "TestSupport.h"

namespace {

// Shows a form with a panel on it, places switches there with Make and records what they report:
// changes keeps the states passed to OnChange in order, presses counts OnMouseDown calls. Tests
// then click or call setters, and compare the switch's buffered image with lamp pictures loaded
// from the resources. The panel switch tests further down build on the same form, panel and list.
class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 120);
        host = new TPanel(form);
        host->SetBounds(0, 0, 200, 120);
        host->SetParent(form);
        hvtest::ShowActive(form);
    }
    // Controls are made with form as their owner and no test deletes one itself. The lists their
    // handlers write to belong to the fixture, which outlives this call.
    void TearDown() override { delete form; }
    // The handlers are attached last, so nothing that happens while the switch is set up is
    // counted.
    template <class T>
    T* Make(int x, int y) {
        T* t = new T(form);
        t->SetLeft(x);
        t->SetTop(y);
        t->SetParent(host);
        t->GetCmpImg(nullptr, nullptr);
        t->OnChange = [this](TObject*, bool state) { changes.push_back(state); };
        t->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
        return t;
    }
    // Returned by value, so the picture outlives the local bitmap it was loaded into.
    QImage Led(const char* name) {
        TBitmap b;
        b.LoadFromResourceName(HInstance, name);
        return b.Image();
    }
    TForm* form = nullptr;
    TPanel* host = nullptr;
    std::vector<bool> changes;
    int presses = 0;
};

}  // namespace

TEST_F(SwitchTest, NewSwitchIsOnAndIgnoresClicksUntilEnabled) {
    auto* s = Make<TSwitchBtnSmall>(10, 10);
    EXPECT_EQ(s->Width(), 19);
    EXPECT_EQ(s->Height(), 13);
    EXPECT_TRUE(s->BtnState());
    hvtest::MouseClick(s, 5, 5);
    EXPECT_TRUE(s->BtnState());
    EXPECT_TRUE(changes.empty());
    // The disabled switch still raises OnMouseDown; just the toggle and its OnChange are held
    // back.
    EXPECT_EQ(presses, 1);
    s->SetBtnEnabled(true);
    hvtest::MouseClick(s, 5, 5);
    EXPECT_FALSE(s->BtnState());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

// The switch is 38 by 23. Column 0 and row 0 do not toggle, while the last column, 37, and the
// last row, 22, do.
TEST_F(SwitchTest, OnlyALeftPressStrictlyInsideToggles) {
    auto* s = Make<TSwitchBtnBig>(10, 10);
    s->SetBtnEnabled(true);
    struct {
        int x, y;
        bool toggles;
    } cases[] = {{0, 5, false}, {5, 0, false}, {37, 22, true}, {37, 5, true}};
    for (auto c : cases) {
        // State carries over from case to case: the third click turns the switch off and the
        // fourth turns it on again. Hence the test looks for a change, not for a fixed state.
        bool before = s->BtnState();
        hvtest::MouseClick(s, c.x, c.y);
        EXPECT_EQ(s->BtnState() != before, c.toggles) << c.x << "," << c.y;
    }
    // Drops what the loop recorded, so that the right click is counted alone.
    changes.clear();
    presses = 0;
    hvtest::MouseClick(s, 5, 5, Qt::RightButton);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SwitchTest, StateSetByProgramRedrawsWithoutAnEvent) {
    auto* s = Make<TSwitchBtnSmall>(10, 10);
    // No refresh is called between a setter and the reading of the image, so the setter itself has
    // to redraw.
    s->SetBtnCode(csSBlue);
    EXPECT_EQ(s->GetDBuf()->Image().pixel(7, 5), Led("SLed_BlueSmall").pixel(7, 5));
    s->SetBtnState(false);
    EXPECT_TRUE(changes.empty());
    // Off shows the off lamp whatever the code.
    QImage off = Led("SLed_OffSmall");
    const QImage& face = s->GetDBuf()->Image();
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x) ASSERT_EQ(face.pixel(x, y), off.pixel(x, y)) << x << "," << y;
}

TEST_F(SwitchTest, LockedSwitchStaysDisabledWithAGreyCaptionUntilUnlocked) {
    auto* s = Make<TSwitchBtnSmall>(10, 10);
    s->SetBtnEnabled(true);
    s->SetLocked(1);
    EXPECT_EQ(s->Font()->Color(), clGray);
    // Asking for enabled while locked must change neither the state nor the grey caption.
    s->SetBtnEnabled(true);
    EXPECT_FALSE(s->BtnEnabled());
    EXPECT_EQ(s->Font()->Color(), clGray);
    hvtest::MouseClick(s, 5, 5);
    EXPECT_TRUE(changes.empty());
    // Unlocking alone brings back the enabled state and the black caption, with no further
    // SetBtnEnabled call.
    s->SetLocked(0);
    EXPECT_TRUE(s->BtnEnabled());
    EXPECT_EQ(s->Font()->Color(), clBlack);
}

TEST_F(SwitchTest, BigSwitchCaptionSizeAndColourFollowTheRules) {
    auto* s = Make<TSwitchBtnBig>(10, 10);
    s->SetBtnEnabled(true);
    TBitmap face(38, 23);
    s->SetCaption("ABCDE");
    s->MakeBtnImage(&face);
    // MakeBtnImage leaves its caption font set on the canvas it drew on, which lets the test read
    // the chosen size and colour: five characters give size 7, four give size 8.
    EXPECT_EQ(face.Canvas()->Font()->Size(), 7);
    EXPECT_EQ(face.Canvas()->Font()->Color(), clWhite);  // red, on and enabled
    s->SetCaption("ABCD");
    s->SetBtnCode(csLOrange);
    s->MakeBtnImage(&face);
    EXPECT_EQ(face.Canvas()->Font()->Size(), 8);
    EXPECT_EQ(face.Canvas()->Font()->Color(), clBlack);
    // The green lamp is smaller than the switch: what lies beyond it stays.
    face.Canvas()->Brush()->SetColor(clBlue);
    // Fills the whole face with blue first, so that a pixel the lamp does not reach can be told
    // apart.
    face.Canvas()->FillRect(Rect(0, 0, 38, 23));
    // Without a caption no text can cover the lamp pixel compared below.
    s->SetCaption("");
    s->SetBtnCode(csLGreen);
    s->MakeBtnImage(&face);
    EXPECT_EQ(face.Image().pixel(36, 22), qRgb(0, 0, 255));
    EXPECT_EQ(face.Image().pixel(10, 10), Led("LLed_GreenBig").pixel(10, 10));
}

TEST_F(SwitchTest, SmallSwitchCaptionIsDrawnCentredInItsBox) {
    auto* s = Make<TSwitchBtnSmall>(10, 10);
    s->SetBtnEnabled(true);
    s->SetCaption("M");
    s->RefreshCmpImg(nullptr);
    const QImage& face = s->GetDBuf()->Image();
    QImage lamp = Led("SLed_GreenSmall");
    // Start values outside the 19 columns: the first differing pixel replaces both, and maxX stays
    // -1 if no caption was drawn at all.
    int minX = 99, maxX = -1;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x)
            if (face.pixel(x, y) != lamp.pixel(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    // Text covering columns 5 to 12, for example, has its middle at 8.5. The tolerance of 2 leaves
    // room for uneven space around the letter.
    EXPECT_NEAR((minX + maxX) / 2.0, 8.5, 2.0);  // centre of the 17-pixel box
}

namespace {

// A small switch's face drawn the plain way: its lamp, then its caption in
// its font centred in the 17 x 11 box, over a see-through background.
QImage PlainSmallFace(TSwitchBtnSmall* s, const char* lamp) {
    // Built without calling the switch's own drawing, so a wrong shared face cannot also spoil the
    // expected picture.
    TBitmap face(19, 13);
    TBitmap led;
    led.LoadFromResourceName(HInstance, lamp);
    face.Canvas()->Draw(0, 0, &led);
    const UnicodeString text = s->Caption();
    if (!text.IsEmpty()) {
        TCanvas* c = face.Canvas();
        // The font must be set before the text is measured, as the extent depends on it.
        c->SetFont(s->Font());
        TSize size = c->TextExtent(text);
        c->Brush()->SetStyle(bsClear);
        // Text 6 wide and 9 high starts at (5, 1): 11 / 2 is cut to 5 and 2 / 2 is 1.
        c->TextOut((17 - size.cx) / 2, (11 - size.cy) / 2, text);
    }
    return face.Image();
}

}  // namespace

TEST_F(SwitchTest, SmallSwitchesAlikeShareOneFaceAndEveryChangeShowsItsOwn) {
    // Each step changes what one face is drawn from; switch a follows the
    // steps, then switch b is given the same and must show the same face
    // without drawing one.
    struct Step {
        const char* name;
        std::function<void(TSwitchBtnSmall*)> set;
        // The lamp expected after all steps so far, since settings pile up: "on again" shows
        // orange because the code set in the second step still holds.
        const char* lamp;
    } steps[] = {
        {"caption", [](TSwitchBtnSmall* s) { s->SetCaption("7"); }, "SLed_GreenSmall"},
        {"orange", [](TSwitchBtnSmall* s) { s->SetBtnCode(csSOrange); }, "SLed_OrangeSmall"},
        {"off", [](TSwitchBtnSmall* s) { s->SetBtnState(false); }, "SLed_OffSmall"},
        {"disabled grey", [](TSwitchBtnSmall* s) { s->SetBtnEnabled(false); }, "SLed_OffSmall"},
        {"bold", [](TSwitchBtnSmall* s) { s->Font()->SetStyle(TFontStyles() << fsBold); }, "SLed_OffSmall"},
        {"size", [](TSwitchBtnSmall* s) { s->Font()->SetSize(6); }, "SLed_OffSmall"},
        {"other caption", [](TSwitchBtnSmall* s) { s->SetCaption("16"); }, "SLed_OffSmall"},
        {"on again", [](TSwitchBtnSmall* s) { s->SetBtnState(true); }, "SLed_OrangeSmall"},
        {"no caption", [](TSwitchBtnSmall* s) { s->SetCaption(""); }, "SLed_OrangeSmall"},
    };
    auto* a = Make<TSwitchBtnSmall>(10, 10);
    auto* b = Make<TSwitchBtnSmall>(40, 10);
    for (TSwitchBtnSmall* s : {a, b}) s->SetBtnEnabled(true);
    // After each step the helper lets a draw, notes the count of faces drawn, and fails if b
    // raises it. The last function is empty because these faces carry nothing to compare beside
    // the picture.
    hvtest::ExpectFacesShared(
        a, b, steps,
        [&](TSwitchBtnSmall* s, const Step& step) { EXPECT_EQ(s->GetDBuf()->Image(), PlainSmallFace(s, step.lamp)); },
        [](TSwitchBtnSmall*, TSwitchBtnSmall*) {});
}

TEST_F(SwitchTest, ASharedSmallFaceStaysWhenOneOfItsSwitchesDrawsAnother) {
    auto* a = Make<TSwitchBtnSmall>(10, 10);
    auto* b = Make<TSwitchBtnSmall>(40, 10);
    for (TSwitchBtnSmall* s : {a, b}) {
        s->SetBtnEnabled(true);
        s->SetCaption("3");
        s->RefreshCmpImg(nullptr);
    }
    const QImage green = PlainSmallFace(a, "SLed_GreenSmall");
    ASSERT_EQ(b->GetDBuf()->Image(), green);
    // The blue lamp is smaller than the switch: b draws over its own picture,
    // leaving what lies beyond the lamp, and a's picture stays.
    b->SetBtnCode(csSBlue);
    EXPECT_EQ(b->GetDBuf()->Image().pixel(18, 12), green.pixel(18, 12));
    EXPECT_EQ(b->GetDBuf()->Image().pixel(7, 5), Led("SLed_BlueSmall").pixel(7, 5));
    // Were b to draw into the picture it shares, a would turn blue too; b has to part from it
    // before drawing.
    EXPECT_EQ(a->GetDBuf()->Image(), green);
    // A third switch alike still shows the green face.
    auto* c = Make<TSwitchBtnSmall>(70, 10);
    c->SetBtnEnabled(true);
    c->SetCaption("3");
    c->RefreshCmpImg(nullptr);
    EXPECT_EQ(c->GetDBuf()->Image(), green);
    // Drawn on a picture of another size the face is drawn in place.
    TBitmap wide(30, 13);
    wide.Canvas()->Brush()->SetColor(clBlue);
    wide.Canvas()->FillRect(Rect(0, 0, 30, 13));
    // At 30 by 13 the target cannot simply take over the 19 by 13 shared picture: its width and
    // the blue to the right must remain.
    a->MakeBtnImage(&wide);
    EXPECT_EQ(wide.Image().pixel(25, 6), qRgb(0, 0, 255));
    EXPECT_EQ(wide.Image().copy(0, 0, 19, 13), green);
}

TEST_F(SwitchTest, PictureSwitchCopiesAPictureOnceAndDrawsItsFaces) {
    auto* s = Make<TSwitchBtn>(10, 10);
    TBitmap picture(22, 22);
    picture.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(200, 40, 10)));
    picture.Canvas()->FillRect(Rect(0, 0, 22, 22));
    s->SetBtnImage(&picture);
    // The 22-pixel picture plus two pixels for the edge lines in each direction.
    EXPECT_EQ(s->Width(), 24);
    EXPECT_EQ(s->Height(), 24);
    EXPECT_NE(s->BtnImage(), &picture);
    TBitmap* own = s->BtnImage();
    // Here own is the switch's own copy. Replacing it with a copy of itself could destroy the
    // source, so the same pointer has to be left alone.
    s->SetBtnImage(own);  // the same object: nothing
    EXPECT_EQ(s->BtnImage(), own);

    const QImage& on = s->OnImage()->Image();
    EXPECT_EQ(on.pixel(0, 5), qRgb(0, 0, 0));        // black top and left line
    EXPECT_EQ(on.pixel(1, 1), qRgb(128, 128, 128));  // grey between
    EXPECT_EQ(on.pixel(10, 10), qRgb(200, 40, 10));  // the picture at (2, 2)
    const QImage& off = s->OffImage()->Image();
    EXPECT_EQ(off.pixel(23, 5), qRgb(0, 0, 0));  // black right and bottom line
    // Weighted grey in whole numbers: (2360 + 6000 + 110) / 100 is 84.
    int grey = (59 * 40 + 30 * 200 + 11 * 10) / 100;
    EXPECT_EQ(off.pixel(10, 10), qRgb(grey, grey, grey));
    s->SetBtnState(false);
    EXPECT_EQ(s->GetDBuf()->Image().pixel(10, 10), qRgb(grey, grey, grey));
}

// --- Switch panel ------------------------------------------------------------------

namespace {

class SwPanelTest : public SwitchTest {
protected:
    // Makes a panel that starts off and so shows "OFF". It reports to the same changes list, but
    // its presses are not counted.
    TSwPanel* Panel() {
        auto* p = new TSwPanel(form);
        p->SetBounds(20, 20, 45, 20);
        p->SetParent(host);
        p->SetTrueStr("ON");
        p->SetFalseStr("OFF");
        p->OnChange = [this](TObject*, bool state) { changes.push_back(state); };
        return p;
    }
};

}  // namespace

TEST_F(SwPanelTest, LeftReleaseOnTheTextTogglesAndReports) {
    TSwPanel* p = Panel();
    EXPECT_EQ(p->Label()->Caption(), "OFF");
    // The click goes to the text control inside the panel, not to the panel itself.
    hvtest::MouseClick(p->Label(), 10, 5);
    EXPECT_TRUE(p->BtnState());
    EXPECT_EQ(p->Label()->Caption(), "ON");
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    hvtest::MouseClick(p->Label(), 10, 5, Qt::RightButton);
    EXPECT_TRUE(p->BtnState());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SwPanelTest, LockedPanelIgnoresClicksButFollowsTheProgram) {
    TSwPanel* p = Panel();
    p->SetLocked(1);
    hvtest::MouseClick(p->Label(), 10, 5);
    EXPECT_FALSE(p->BtnState());
    // The lock stops the user, not the program: the state and text change, and no event is raised.
    p->SetBtnState(true);
    EXPECT_EQ(p->Label()->Caption(), "ON");
    EXPECT_TRUE(changes.empty());
    p->SetTrueStr("YES");  // on: shown at once
    EXPECT_EQ(p->Label()->Caption(), "YES");
    p->SetBtnState(false);
    p->SetTrueStr("SI");  // off: nothing visible changes
    EXPECT_EQ(p->Label()->Caption(), "OFF");
}

TEST_F(SwPanelTest, FaceHasARaisedFrameAndTheTextOrAPlainDarkField) {
    TSwPanel* p = Panel();
    p->SetBtnState(true);
    const QImage& face = p->GetDBuf()->Image();
    EXPECT_EQ(face.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(44, 19), qRgb(192, 192, 192));
    EXPECT_EQ(face.pixel(44, 0), qRgb(192, 192, 192));
    EXPECT_EQ(face.pixel(0, 19), qRgb(255, 255, 255));  // the silver line ends short of it
    int yellow = 0;
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 44; ++x) {
            QRgb c = face.pixel(x, y);
            // Adds one for each yellowish pixel inside the frame. Limits are used in place of one
            // exact colour because smoothed letter edges blend with the background.
            yellow += qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < 90;
        }
    EXPECT_GT(yellow, 10);
    p->SetPanelVisible(false);
    const QImage& dark = p->GetDBuf()->Image();
    // With the panel hidden the frame goes too, so the check covers the full 45 by 20 field, edges
    // included.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_EQ(dark.pixel(x, y), qRgb(49, 52, 52));
    hvtest::MouseClick(p, 10, 5);  // no text, no click target
    EXPECT_TRUE(changes.empty());
}

TEST_F(SwPanelTest, AClickRepaintsTheNewTextWhereTheTopControlShowsIt) {
    // On a composited view the view's own window shows the panel's pixels:
    // the click must reach the screen through it.
    auto* board = new hvtest::Board(form);
    board->SetBounds(0, 0, 200, 120);
    board->SetParent(host);
    auto* p = new TSwPanel(form);
    p->SetBounds(20, 20, 45, 20);
    p->SetParent(board);
    p->SetTrueStr("ON");
    p->SetFalseStr("OFF");
    board->RefreshCmpImg(nullptr);
    hvtest::Pump();
    // Gathers the areas repainted after the filter is installed. The first drawing is pumped
    // through before that, so it cannot pass for the click's repaint.
    QRegion painted;
    struct Spy : QObject {
        QRegion* region;
        explicit Spy(QRegion* r) : region(r) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) *region += static_cast<QPaintEvent*>(e)->region();
            // False lets the event go on to the view, which still paints as usual.
            return false;
        }
    } spy(&painted);
    board->Widget()->installEventFilter(&spy);
    hvtest::MouseClick(p->Label(), 10, 5);
    // Paint events arrive through the event loop, so the test waits for them. The panel starts at
    // (20, 20) on the view, which puts (30, 25) ten columns and five rows inside it.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return painted.contains(QPoint(30, 25)); }))
        << "the view repaints the panel's place";
    board->Widget()->removeEventFilter(&spy);
    EXPECT_EQ(p->Label()->Caption(), "ON");
}
