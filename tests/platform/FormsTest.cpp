// Modal forms and scroll boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "MessageSink.h"
#include "StdCtrls.h"
#include "TestSupport.h"

using hvtest::MessageSink;

// ShowModal runs its own event loop, so the timer fires inside it and posts two messages to a sink
// on the owner form. The first shows that other windows still get messages while a form is modal,
// and the second sets the modal form's result from a handler outside it, which ends the loop.
TEST(Forms, ModalFormEndsWhenModalResultIsSetFromOutsideAndKeepsMessagesFlowing) {
    TForm owner(nullptr);
    owner.Show();
    auto* modal = new TForm(&owner);
    auto* sink = new MessageSink(&owner);
    sink->SetParent(&owner);
    HWND sinkHandle = sink->Handle();
    std::vector<UINT> during;
    sink->seen = [&](UINT msg) {
        during.push_back(msg);
        // A handler of another window ends the modal form.
        if (msg == WM_APP + 9) modal->SetModalResult(mrOk);
    };
    // The timer has to be armed before ShowModal, since that call does not return until the form
    // has a result. Its lambda reads locals by reference, which works because it runs while this
    // frame is still waiting.
    QTimer::singleShot(5, [&] {
        EXPECT_TRUE(modal->Modal());
        // PostMessage queues and returns, so both messages reach the sink from the modal loop, in
        // the order they were posted.
        PostMessage(sinkHandle, WM_APP + 8, 0, 0);
        PostMessage(sinkHandle, WM_APP + 9, 0, 0);
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(during, (std::vector<UINT>{WM_APP + 8, WM_APP + 9}));
    EXPECT_FALSE(modal->Visible());
    EXPECT_FALSE(modal->Modal());
}

// The application hears of every window that asks the operator something
// before it shows: a modal form, a message box.
TEST(Forms, TheApplicationHearsOfAModalWindowBeforeItShows) {
    std::vector<std::string> seen;
    TForm modal(nullptr);
    // The log holds one entry from this handler and one from a timer for each window. The handler
    // must come first, with the form still hidden, so any other order of notice and show changes
    // the final comparison.
    Application->OnModalBegin = [&](TObject* sender) {
        EXPECT_EQ(sender, Application);
        seen.push_back(modal.Visible() ? "begin, form shown" : "begin");
    };
    QTimer::singleShot(0, [&] {
        seen.push_back(modal.Visible() ? "form shown" : "form hidden");
        modal.SetModalResult(mrOk);
    });
    EXPECT_EQ(modal.ShowModal(), mrOk);
    // The message box blocks as the form did, so a second timer has to note it and close it, or
    // ShowMessageBox would wait for an answer.
    QTimer::singleShot(0, [&] {
        seen.push_back(QApplication::activeModalWidget() ? "box shown" : "no box");
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    ShowMessageBox("question", "", mtConfirmation, TMsgDlgButtons{mbYes, mbNo});
    // The handler captures locals of this test by reference and Application outlives them, so it
    // has to be taken off before they go out of scope.
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "form shown", "begin", "box shown"}));
}

// Taking the active control away takes its focus: it hears of the loss
// (OnExit) and no control of the form has the focus after.
TEST(Forms, ClearingTheActiveControlTakesTheFocusFromIt) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    int exits = 0;
    edit->OnExit = [&](TObject*) { ++exits; };
    hvtest::ShowActive(&form);
    edit->SetFocus();
    hvtest::Pump();
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(form.ActiveControl(), edit);
    form.SetActiveControl(nullptr);
    // No messages are pumped since the call above, so OnExit has to be raised within
    // SetActiveControl itself, and once only.
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(edit->Focused());
    EXPECT_EQ(form.ActiveControl(), nullptr);
    // The focus must not fall back to the form's own window either, so no window handle is
    // reported at all.
    EXPECT_EQ(GetFocus(), HWND{0});
}

// A modal form ends without an answer as the class library's does: its close
// box gives mrCancel, and a form freed by another handler while it is shown
// ends its ShowModal with mrCancel and leaves no window modal.
TEST(Forms, AModalFormClosedByItsCloseBoxOrFreedFromOutsideEndsWithCancel) {
    for (bool freed : {false, true}) {
        TForm owner(nullptr);
        owner.Show();
        auto* modal = new TForm(&owner);
        // The token expires with the form, which lets the test ask whether the form still exists
        // without touching a pointer that may dangle.
        auto alive = modal->AliveToken();
        QTimer::singleShot(0, [&] {
            if (alive.expired()) return;
            if (freed) delete modal;
            else modal->Widget()->close();
        });
        EXPECT_EQ(modal->ShowModal(), mrCancel) << freed;
        // Closing by the close box only hides the form, so it is still alive here and its owner
        // frees it at the end of the pass. In the other pass it is already gone.
        EXPECT_EQ(alive.expired(), freed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << freed;
        // The pointer may be used again only in the pass that did not delete the form.
        if (!freed) {
            EXPECT_FALSE(modal->Visible());
        }
    }
}

TEST(Forms, CloseQueryCanKeepAModalFormOpen) {
    TForm form(nullptr);
    int asked = 0;
    // The first result, mrCancel, makes asked 1, so 1 > 1 refuses the close and a second timer is
    // set. That timer gives mrYes, asked becomes 2, and 2 > 1 lets the form close.
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = asked > 1;
        // The second try comes only after the first was refused, however
        // late the timers fire on a loaded machine.
        if (!canClose) QTimer::singleShot(0, [&] { form.SetModalResult(mrYes); });
    };
    QTimer::singleShot(0, [&] { form.SetModalResult(mrCancel); });
    // The refused mrCancel must leave no trace: ShowModal goes on waiting and returns the later
    // result.
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(asked, 2);
}

TEST(Forms, ScrollBoxScrollsItsChildrenWithoutEvents) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* box = new TScrollBox(&form);
    box->SetBounds(0, 0, 200, 100);
    box->SetParent(&form);
    auto* far = new TPanel(&form);
    far->SetBounds(10, 250, 50, 40);
    far->SetParent(box);
    int resizes = 0;
    far->OnResize = [&](TObject*) { ++resizes; };
    form.Show();
    // The range is worked out from the contents: the panel's bottom edge is at 250 + 40 = 290,
    // more than the box's height of 100. Its right edge is at 10 + 50 = 60, within the width of
    // 200, so no horizontal bar is needed.
    EXPECT_EQ(box->VertScrollBar()->Range(), 290);
    EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    box->VertScrollBar()->SetPosition(100);
    EXPECT_EQ(box->VertScrollBar()->Position(), 100);
    EXPECT_EQ(far->Top(), 150);                 // children keep client coordinates, so they move
    box->VertScrollBar()->SetPosition(100000);  // held to the end of the contents
    EXPECT_EQ(box->VertScrollBar()->Position(), 290 - box->ClientHeight());
    box->ScrollInView(far);
    // The count covers each scroll so far, the held one and ScrollInView included. Scrolling
    // changes a child's place but not its size, so OnResize must stay silent.
    EXPECT_EQ(resizes, 0);
    box->VertScrollBar()->SetPosition(0);
    // Back at position 0 the panel has its first Top again, so the moves made on the way have left
    // no offset behind.
    EXPECT_EQ(far->Top(), 250);
}

TEST(Forms, OuterSizeIncludesTheFrameOfTheBorderStyle) {
    // The frame sizes are the outer size less the client size, and the test goes both ways. For
    // bsSizeable, 400 by 300 outside gives 384 by 261 inside, and then a client area of 200 by 100
    // gives 216 by 139 outside.
    struct Case {
        TBorderStyle style;
        int frameWidth, frameHeight;
    } cases[] = {
        {bsSizeable, 16, 39},  {bsSingle, 6, 29},       {bsDialog, 6, 29},
        {bsToolWindow, 6, 23}, {bsSizeToolWin, 16, 33}, {bsNone, 0, 0},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBounds(10, 20, 400, 300);
        EXPECT_EQ(form.ClientWidth(), 400 - c.frameWidth) << static_cast<int>(c.style);
        EXPECT_EQ(form.ClientHeight(), 300 - c.frameHeight) << static_cast<int>(c.style);
        EXPECT_EQ(form.ClientWidget()->size(), QSize(form.ClientWidth(), form.ClientHeight()));
        form.SetClientWidth(200);
        form.SetClientHeight(100);
        EXPECT_EQ(form.Width(), 200 + c.frameWidth);
        EXPECT_EQ(form.Height(), 100 + c.frameHeight);
        // The sizes were right before the window was shown, and the show must change neither the
        // client size nor the outer position.
        form.Show();
        EXPECT_EQ(form.ClientWidget()->size(), QSize(200, 100));
        EXPECT_EQ(form.Left(), 10);
        EXPECT_EQ(form.Top(), 20);
    }
}

TEST(Forms, BorderStyleAndBorderIconsGiveTheWindowsFlags) {
    using F = Qt::WindowType;
    struct Case {
        TBorderStyle style;
        TBorderIcons icons;
        Qt::WindowType type;
        // Flags in the first list must be set and those in the second must be clear. A flag in
        // neither list is not checked for that case.
        std::vector<F> on, off;
        bool fixedSize;
    } cases[] = {
        {bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         Qt::Window,
         {F::WindowCloseButtonHint, F::WindowMinimizeButtonHint, F::WindowMaximizeButtonHint},
         {},
         false},
        {bsSizeable,
         {biSystemMenu, biMinimize},
         Qt::Window,
         {F::WindowMinimizeButtonHint},
         {F::WindowMaximizeButtonHint},
         false},
        // The minimise and maximise icons need the system menu.
        {bsSingle,
         {biMinimize, biMaximize},
         Qt::Window,
         {},
         {F::WindowCloseButtonHint, F::WindowMinimizeButtonHint, F::WindowMaximizeButtonHint},
         true},
        // A dialog frame never has them.
        {bsDialog,
         {biSystemMenu, biMinimize, biMaximize},
         Qt::Dialog,
         {F::WindowCloseButtonHint},
         {F::WindowMinimizeButtonHint, F::WindowMaximizeButtonHint},
         true},
        {bsToolWindow, {biSystemMenu}, Qt::Tool, {F::WindowCloseButtonHint}, {}, true},
        {bsNone, {biSystemMenu}, Qt::Window, {F::FramelessWindowHint}, {}, true},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBorderIcons(c.icons);
        form.SetBounds(0, 0, 300, 200);
        Qt::WindowFlags f = form.Widget()->windowFlags();
        // The window types share bits, as Qt::Dialog and Qt::Tool both contain Qt::Window, so the
        // whole masked type is compared instead of testing a single flag.
        EXPECT_EQ(f & Qt::WindowType_Mask, c.type) << static_cast<int>(c.style);
        for (F flag : c.on) EXPECT_TRUE(f.testFlag(flag)) << static_cast<int>(c.style) << " " << flag;
        for (F flag : c.off) EXPECT_FALSE(f.testFlag(flag)) << static_cast<int>(c.style) << " " << flag;
        QWidget* w = form.Widget();
        // A window that cannot be resized is recognised by its minimum size being equal to its
        // maximum size.
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixedSize) << static_cast<int>(c.style);
    }
}

TEST(Forms, PositionIsAppliedByTheOuterSizeOnTheFirstShowOnly) {
    TCustomForm* main = nullptr;
    // The main form is a property of the application, so the test puts its own application into
    // the global pointer and creates a main form with known bounds there.
    TApplication app(nullptr);
    TApplication* saved = Application;
    Application = &app;
    app.CreateForm(main);
    main->SetBounds(100, 50, 600, 400);
    auto* owner = new TForm(main);
    owner->SetBounds(300, 200, 200, 100);
    struct Case {
        TPosition position;
        TComponent* ownerOf;
        // Centring uses the outer size of 160 by 120. For the owner form the left is 300 + (200 -
        // 160) / 2 = 320, and the top is 200 + (100 - 120) / 2 = 190, above the owner's own top
        // because the form is taller than its owner.
        int left, top;
    } cases[] = {
        {poDesigned, nullptr, 7, 9},
        {poScreenCenter, nullptr, (Screen->Width() - 160) / 2, (Screen->Height() - 120) / 2},
        {poMainFormCenter, owner, 100 + (600 - 160) / 2, 50 + (400 - 120) / 2},
        {poOwnerFormCenter, owner, 300 + (200 - 160) / 2, 200 + (100 - 120) / 2},
        {poOwnerFormCenter, nullptr, 100 + (600 - 160) / 2, 50 + (400 - 120) / 2},  // no owner form: the main form
    };
    for (const Case& c : cases) {
        TForm form(c.ownerOf);
        form.SetBounds(7, 9, 160, 120);
        form.SetPosition(c.position);
        form.Show();
        EXPECT_EQ(form.Left(), c.left) << static_cast<int>(c.position);
        EXPECT_EQ(form.Top(), c.top) << static_cast<int>(c.position);
        // The first show uses the position up and sets it back to poDesigned. That is why the
        // second show below leaves the form at the Left it was given in between.
        EXPECT_EQ(form.Position(), poDesigned);
        form.Hide();
        form.SetLeft(3);
        form.Show();
        EXPECT_EQ(form.Left(), 3);
        // This form lives on the stack while its owner deletes what it owns, so it is taken from
        // the owner before it goes out of scope.
        if (c.ownerOf) c.ownerOf->RemoveComponent(&form);
    }
    // The global pointer is restored before the local application goes. DestroyComponents then
    // frees the main form, and with it the owner form that the main form owns.
    Application = saved;
    app.DestroyComponents();
}

TEST(Forms, StayOnTopSwitchesWhileModalKeepingPlaceAndModality) {
    TForm form(nullptr);
    form.SetBounds(40, 30, 300, 200);
    std::vector<bool> onTop;
    bool keptPlace = true, keptModal = true;
    QTimer::singleShot(0, [&] {
        // Qt hides a shown widget when its window flags change, so each switch has to show the
        // window again with the same bounds and modality. The checks run inside the modal loop, as
        // that is the only time the form is modal.
        for (TFormStyle s : {fsStayOnTop, fsNormal}) {
            form.SetFormStyle(s);
            onTop.push_back(form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // The result is joined with the earlier one, so a place lost in the first switch is
            // not covered up by a good second switch.
            keptPlace =
                keptPlace && form.Left() == 40 && form.Top() == 30 && form.Width() == 300 && form.Height() == 200;
            keptModal = keptModal && form.Modal() && form.Widget()->isVisible() &&
                        form.Widget()->windowModality() == Qt::ApplicationModal;
        }
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(onTop, (std::vector<bool>{true, false}));
    EXPECT_TRUE(keptPlace);
    EXPECT_TRUE(keptModal);
}

TEST(Forms, ReleaseDeletesTheFormAfterTheHandlerThatAskedForIt) {
    for (bool byClose : {false, true}) {
        auto* form = new TForm(nullptr);
        auto alive = form->AliveToken();
        bool aliveAfterHandler = false;
        // Close reaches the deferred deletion through caFree, while the other pass calls Release
        // directly. Both must behave alike.
        form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        form->OnClick = [&](TObject*) {
            if (byClose) form->Close();
            else form->Release();
            // This line still runs inside the form's own OnClick, so deleting the form at once
            // would pull it from under its running handler.
            aliveAfterHandler = !alive.expired();
        };
        form->Show();
        // Perform delivers the messages directly, so OnClick has run by the time the second call
        // returns. No events are pumped before the checks, and the form goes only in PumpUntil.
        form->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        form->Perform(WM_LBUTTONUP, 0, 0);
        EXPECT_TRUE(aliveAfterHandler) << byClose;
        EXPECT_FALSE(alive.expired());
        ASSERT_TRUE(hvtest::PumpUntil([&] { return alive.expired(); })) << byClose;
    }
}

// A modal form whose OnClose frees it gives its result first, then goes.
TEST(Forms, AModalFormFreedByOnCloseGoesAfterShowModalReturns) {
    auto* form = new TForm(nullptr);
    auto alive = form->AliveToken();
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    QTimer::singleShot(0, [&] { form->SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The next check dereferences the form, so the test has to stop here if it is already gone.
    ASSERT_FALSE(alive.expired());
    EXPECT_FALSE(form->Visible());
    const bool freed = hvtest::PumpUntil([&] { return alive.expired(); });
    EXPECT_TRUE(freed);
    // The check above is an EXPECT so that this line is still reached and a form that was not
    // freed does not leak.
    if (!freed) delete form;
}

TEST(Forms, AClickIntoAScrollBoxMakesItTheActiveControl) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 100, 21);
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 50, 200, 150);
    auto* label = new TLabel(&form);
    label->SetParent(box);
    label->SetBounds(5, 5, 60, 15);
    auto* inner = new TEdit(&form);
    inner->SetParent(box);
    inner->SetBounds(5, 40, 100, 21);
    hvtest::ShowActive(&form);
    EXPECT_EQ(form.ActiveControl(), edit);  // the first in tab order, on show
    // A label is a graphic control without a window of its own and cannot take the focus, so the
    // click counts for the box that holds it.
    hvtest::MouseClick(label, 2, 2);
    EXPECT_EQ(form.ActiveControl(), box);
    hvtest::MouseClick(inner, 2, 2);
    EXPECT_EQ(form.ActiveControl(), inner);
    // The point 150, 120 lies clear of the label and of the inner edit, so it hits the box itself.
    // The box must take over even from its own child.
    hvtest::MouseClick(box, 150, 120);
    EXPECT_EQ(form.ActiveControl(), box);
}

namespace {

// A control that shows a tooltip text of its own making.
class Explained : public TPanel {
public:
    using TPanel::TPanel;
    int asked = 0;
    void Dispatch(TMessage& m) override {
        // LParam carries a pointer to the hint data, and the text written there becomes the
        // tooltip. Returning here keeps TPanel from handling the message, while all other messages
        // go on to it.
        if (m.Msg == CM_HINTSHOW) {
            ++asked;
            reinterpret_cast<THintInfo*>(m.LParam)->HintStr = "made when asked";
            return;
        }
        TPanel::Dispatch(m);
    }
};

}  // namespace

TEST(Forms, TheTooltipIsTheHintOfTheNearestControlThatShowsHints) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 200);
    panel->SetHint("panel hint");
    panel->SetShowHint(true);
    auto* label = new TLabel(&form);  // no ShowHint of its own
    label->SetParent(panel);
    label->SetBounds(10, 10, 50, 15);
    label->SetHint("label hint");
    auto* explained = new Explained(&form);
    explained->SetParent(panel);
    explained->SetBounds(100, 100, 50, 50);
    explained->SetShowHint(true);
    auto* silent = new TPanel(&form);
    silent->SetParent(&form);
    silent->SetBounds(250, 0, 100, 100);
    silent->SetHint("never shown");
    hvtest::ShowActive(&form);
    // The label has a hint but does not show hints, so its text is passed over and the search goes
    // up to the panel.
    EXPECT_EQ(hvtest::ToolTipAt(label, 5, 5), "panel hint");
    EXPECT_EQ(hvtest::ToolTipAt(explained, 5, 5), "made when asked");
    EXPECT_EQ(explained->asked, 1);
    // A hint text alone is not enough: neither this panel nor the form has ShowHint set, so the
    // search ends with nothing to show.
    EXPECT_EQ(hvtest::ToolTipAt(silent, 5, 5), "");
}

TEST(Forms, LockWindowUpdateHoldsThePaintsOfOneWindowUntilUnlocked) {
    struct Counted : TCustomControl {
        using TCustomControl::TCustomControl;
        int paints = 0;
        void Paint() override { ++paints; }
    };
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* c = new Counted(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 100, 100);
    TForm other(nullptr);
    hvtest::ShowActive(&form);
    other.Show();
    // The paints of the first show are let through here, so that they are not counted as paints
    // made under the lock.
    hvtest::Pump(20);
    ASSERT_TRUE(LockWindowUpdate(form.Handle()));
    EXPECT_FALSE(LockWindowUpdate(other.Handle()));  // one window at a time
    int before = c->paints;
    c->Invalidate();
    // Update asks for the paint at once instead of waiting for the event loop, and the lock has to
    // hold that back too.
    c->Update();
    hvtest::Pump(20);
    EXPECT_EQ(c->paints, before);
    ASSERT_TRUE(LockWindowUpdate(0));
    // There is no new Invalidate after the unlock, so the paint that arrives is the one that was
    // held back.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return c->paints > before; }));
    ASSERT_TRUE(LockWindowUpdate(other.Handle()));
    // The lock is shared by all windows, so it is released here or it would still hold for the
    // tests that follow.
    LockWindowUpdate(0);
}

// The form paints its client area in OnPaint over its colour; its graphic
// controls come after, on top.
TEST(Forms, OnPaintDrawsOnTheFormsCanvasUnderItsGraphicControls) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 150);
    form.SetColor(clBlack);
    auto* label = new TLabel(&form);
    // Without this the label would fit itself to its empty caption and lose the 30 by 30 area that
    // the colour check needs.
    label->SetAutoSize(false);
    label->SetBounds(40, 40, 30, 30);
    label->SetColor(clBlue);
    label->SetParent(&form);
    int paints = 0;
    form.OnPaint = [&](TObject*) {
        ++paints;
        TCanvas* c = form.Canvas();
        c->Brush()->SetColor(clRed);
        c->FillRect(TRect(10, 10, 60, 60));
    };
    EXPECT_EQ(form.Canvas()->CurrentHandle(), nullptr);
    hvtest::ShowActive(&form);
    const QImage shot = hvtest::Grab(&form);
    EXPECT_GT(paints, 0);
    // The three points tell the layers apart: 15, 15 lies in the red rectangle only, 45, 45 lies
    // in both the rectangle and the label, and 100, 100 lies in neither and shows the form's
    // colour.
    EXPECT_EQ(QColorToColor(shot.pixelColor(15, 15)), clRed);
    EXPECT_EQ(QColorToColor(shot.pixelColor(45, 45)), clBlue);
    EXPECT_EQ(QColorToColor(shot.pixelColor(100, 100)), clBlack);
    EXPECT_EQ(form.Canvas()->CurrentHandle(), nullptr);  // a surface only while it paints
}

TEST(Forms, MovingTheWindowReachesTheFormAsWMMove) {
    struct Mover : TForm {
        using TForm::TForm;
        std::vector<std::pair<int, int>> moves;
        void Dispatch(TMessage& m) override {
            // The position is read before the base class handles the message, so Left and Top must
            // already hold the new place when WM_MOVE arrives.
            if (m.Msg == WM_MOVE) moves.emplace_back(Left(), Top());
            TForm::Dispatch(m);
        }
    };
    Mover form(nullptr);
    form.SetBounds(10, 10, 300, 200);
    form.Show();
    form.Widget()->move(60, 70);  // as the window system would
    EXPECT_EQ(form.Left(), 60);
    EXPECT_EQ(form.Top(), 70);
    EXPECT_EQ(form.Width(), 300);
    ASSERT_FALSE(form.moves.empty());
    // Placing and showing the form may send moves of their own, so only the last one is compared.
    EXPECT_EQ(form.moves.back(), std::make_pair(60, 70));
}

TEST(Forms, TheWindowStateSetBeforeTheShowHolds) {
    TForm form(nullptr);
    form.SetBounds(10, 10, 300, 200);
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.WindowState(), wsMaximized);
    form.Show();
    // The window system may apply the state later than the call, so the test pumps events until
    // the widget agrees.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return form.Widget()->isMaximized(); }));
    EXPECT_EQ(form.WindowState(), wsMaximized);
    form.SetWindowState(wsNormal);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !form.Widget()->isMaximized(); }));
    EXPECT_EQ(form.WindowState(), wsNormal);
}

TEST(Forms, AClientAreaScrollBoxKeepsItsExplicitRangesWhateverItHolds) {
    TForm form(nullptr);
    form.SetClientWidth(1097);
    form.SetClientHeight(575);
    auto* status = new TPanel(&form);  // a bar at the bottom, as the status bar is
    status->SetHeight(19);
    status->SetAlign(alBottom);
    status->SetParent(&form);
    auto* area = new TScrollBox(&form);
    // With AutoScroll off, the ranges come from SetRange and not from the controls inside, unlike
    // a box that measures its contents.
    area->SetAutoScroll(false);
    area->SetBorderStyle(bsNone);
    area->SetAlign(alClient);
    area->SetParent(&form);
    area->VertScrollBar()->SetRange(841 - status->Height());
    area->HorzScrollBar()->SetRange(1584);
    form.Show();
    EXPECT_TRUE(area->VertScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(area->HorzScrollBar()->IsScrollBarVisible());
    // Each visible bar takes 17 pixels from the other direction, which leaves a client area of
    // 1080 by 539.
    EXPECT_EQ(area->ClientWidth(), 1097 - 17);
    EXPECT_EQ(area->ClientHeight(), 575 - 19 - 17);
    // Positions are held to the range less the page.
    area->VertScrollBar()->SetPosition(10000);
    area->HorzScrollBar()->SetPosition(100);
    // The range is 841 - 19 = 822 and the page is 539, so 10000 is held to 283. The horizontal
    // limit is 1584 - 1080 = 504, so 100 stands as it is.
    EXPECT_EQ(area->VertScrollBar()->Position(), 822 - area->ClientHeight());
    EXPECT_EQ(area->HorzScrollBar()->Position(), 100);
    // A view placed at its logical place less the positions, as the main window does.
    auto* view = new TPanel(&form);
    // This gives a place of -90, -220. Scrolling back by 100 and 283 must then bring the view to
    // its logical place, 10, 63.
    view->SetBounds(10 - 100, 63 - area->VertScrollBar()->Position(), 2000, 3000);
    view->SetParent(area);
    EXPECT_EQ(area->VertScrollBar()->Range(), 822);  // contents beyond it change nothing
    EXPECT_EQ(area->HorzScrollBar()->Range(), 1584);
    area->HorzScrollBar()->SetPosition(0);
    area->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(view->BoundsRect().TopLeft(), TPoint(10, 63));
}

TEST(Forms, AScrollBoxWithoutTrackingFollowsTheThumbWhenItIsLetGo) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* box = new TScrollBox(&form);
    box->SetBounds(0, 0, 200, 100);
    box->SetAutoScroll(false);
    box->VertScrollBar()->SetRange(1000);
    box->SetParent(&form);
    auto* child = new TPanel(&form);
    child->SetBounds(0, 0, 50, 50);
    child->SetParent(box);
    form.Show();
    QScrollBar* bar = nullptr;
    // Only direct children are searched, so a scroll bar deeper inside a child control cannot be
    // taken for the box's own.
    for (QScrollBar* b : box->Widget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    for (bool tracking : {true, false}) {
        box->VertScrollBar()->SetPosition(0);
        box->VertScrollBar()->Tracking = tracking;
        box->VertScrollBar()->SetRange(1000);  // takes the setting to the bar
        // Holding the slider down and moving it imitates a drag. With tracking the child moves to
        // -300 at once, and without it the child stays at 0 until the slider is let go.
        bar->setSliderDown(true);
        bar->setSliderPosition(300);
        EXPECT_EQ(child->Top(), tracking ? -300 : 0) << tracking;
        bar->setSliderDown(false);
        EXPECT_EQ(child->Top(), -300) << tracking;
        EXPECT_EQ(box->VertScrollBar()->Position(), 300);
    }
}

TEST(Forms, AFrameKeepsItsDesignSizeAcrossParentsWithItsPaddingAndMargins) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 400);
    auto* host = new TPanel(&form);
    host->SetBounds(0, 0, 500, 300);
    // Without the bevel the whole 500 by 300 of the host is client area, which the aligned bounds
    // further down rely on.
    host->SetBevelOuter(bvNone);
    host->SetParent(&form);
    auto* other = new TPanel(&form);
    other->SetBounds(0, 310, 200, 80);
    other->SetParent(&form);
    auto* frame = new TFrame(host);  // owned by the host, placed elsewhere
    frame->SetBounds(0, 0, 1565, 748);
    frame->Padding()->SetLeft(30);
    auto* grid = new TPanel(frame);
    grid->SetBounds(5, 22, 100, 50);
    grid->SetParent(frame);
    auto* filler = new TPanel(frame);
    filler->SetAlign(alClient);
    filler->SetParent(frame);
    frame->SetParent(other);
    form.Show();
    // The parent is only 200 by 80, yet the frame must be neither cut down nor stretched to fit
    // it.
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 1565, 748));
    EXPECT_EQ(grid->BoundsRect(), TRect(5, 22, 105, 72));      // placed children are not moved
    EXPECT_EQ(filler->BoundsRect(), TRect(30, 0, 1565, 748));  // aligned ones keep off the padding
    frame->SetParent(host);
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 1565, 748));
    EXPECT_TRUE(frame->Showing());
    // Aligned in its host with margins, it keeps them free.
    frame->Margins()->SetLeft(20);
    frame->SetAlignWithMargins(true);
    frame->SetAlign(alClient);
    // The margins not set here are 3 each, so the host's 500 by 300 leaves a right edge at 497 and
    // a bottom at 297, with the left at 20.
    EXPECT_EQ(frame->BoundsRect(), TRect(20, 3, 497, 297));
    frame->Margins()->SetBounds(0, 0, 0, 0);
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 500, 300));
    frame->SetAlignWithMargins(false);
    frame->SetParent(other);
    // Owner and parent differ here: the host owns the frame while the other panel shows it.
    // Freeing the host must also take the frame out of that panel's list, or the panel would keep
    // a pointer to a deleted control.
    delete host;  // the owner frees it wherever it is
    EXPECT_EQ(other->ControlCount(), 0);
}
