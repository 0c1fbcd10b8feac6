// The application object: forms it makes, its message loop, and the error
// barrier that reports an escaped exception in its box and runs on.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <stdexcept>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "GuiInput.h"
#include "MessageSink.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// An application object of the test's own, in the place of the program's,
// for the length of a test.
class ScopedApplication {
public:
    // The old pointer is kept before the global is switched to app, so code that reads Application
    // during the test finds this object.
    ScopedApplication() : saved_(Application) { Application = &app; }
    ~ScopedApplication() {
        // The forms that app owns are destroyed while Application still points to app; only then
        // does the program's own object return. The other order would run their destructors
        // against the wrong application.
        app.DestroyComponents();
        Application = saved_;
    }
    TApplication app{nullptr};

private:
    TApplication* saved_;
};

// PreparedForm writes here only while a test has set the pointer. The vectors are locals of the
// tests, so each test sets it back to null before its vector goes away.
std::vector<std::string>* journal = nullptr;

// A form whose own constructor prepares what its OnCreate reads.
class PreparedForm : public TForm {
public:
    explicit PreparedForm(TComponent* owner) : TForm(owner) {
        OnCreate = [this](TObject*) {
            if (journal) journal->push_back("OnCreate sees " + prepared);
        };
        // Assigned after OnCreate on purpose: an event raised before this constructor has finished
        // would log an empty text.
        prepared = "the derived constructor's work";
    }
    std::string prepared;
};

class ReferenceReader;
// CreateForm fills this global through its reference parameter, which lets the form's own event
// look at it.
ReferenceReader* createdForm = nullptr;

// Its OnCreate looks at the variable that CreateForm fills.
class ReferenceReader : public TForm {
public:
    explicit ReferenceReader(TComponent* owner) : TForm(owner) {
        // The comparison is made when the event runs, so it is true only if the variable was
        // filled by then.
        OnCreate = [this](TObject*) { sawItself = createdForm == this; };
    }
    bool sawItself = false;
};

class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {
        OnCreate = [](TObject*) { throw Exception("creation failed"); };
    }
};

}  // namespace

TEST(Application, CreateFormRaisesOnCreateAfterTheFormsOwnConstructorAndTheFirstFormIsMain) {
    ScopedApplication scope;
    std::vector<std::string> seen;
    journal = &seen;
    PreparedForm* first = nullptr;
    PreparedForm* second = nullptr;
    scope.app.CreateForm(first);
    scope.app.CreateForm(second);
    journal = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"OnCreate sees the derived constructor's work",
                                              "OnCreate sees the derived constructor's work"}));
    EXPECT_EQ(scope.app.MainForm(), first);
    EXPECT_EQ(first->Owner(), &scope.app);
    // The form has a window handle although it was never shown.
    EXPECT_TRUE(first->HandleAllocated());
    // A form deleted by hand leaves its owner, so the scope's DestroyComponents does not free it
    // again. The second form does not move up to be the main form.
    delete first;  // the main form gone, nothing dangles
    EXPECT_EQ(scope.app.MainForm(), nullptr);
}

TEST(Application, TheReferenceIsSetBeforeOnCreateRuns) {
    ScopedApplication scope;
    scope.app.CreateForm(createdForm);
    EXPECT_TRUE(createdForm->sawItself);
    // The form dies with the scope, so the global is cleared first and does not outlive it.
    createdForm = nullptr;
}

TEST(Application, OnCreateRunsOnceWhateverWayTheFormIsMade) {
    std::vector<std::string> seen;
    journal = &seen;
    {
        // The factory raises OnCreate itself, which makes the first entry in the journal. The Show
        // that follows must add none.
        std::unique_ptr<PreparedForm> made(NewForm<PreparedForm>(nullptr));
        made->Show();  // already raised: not again
        made->Hide();
    }
    {
        // Made without a factory: raised before its first show, once.
        PreparedForm plain(nullptr);
        // Still one entry: constructing the form directly has raised nothing yet. The first Show
        // adds the second entry, and the Show after Hide adds none.
        EXPECT_EQ(seen.size(), 1u);
        plain.Show();
        plain.Hide();
        plain.Show();
    }
    journal = nullptr;
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Application, AnExceptionOfOnCreateGoesToTheCaller) {
    ScopedApplication scope;
    FailingForm* form = nullptr;
    EXPECT_THROW(scope.app.CreateForm(form), Exception);
    ASSERT_NE(form, nullptr);  // made, owned by the application, freed with it
    EXPECT_EQ(form->Owner(), &scope.app);
}

TEST(Application, RunShowsTheMainFormAndClosingItEndsTheLoop) {
    ScopedApplication scope;
    TForm* main = nullptr;
    scope.app.CreateForm(main);
    bool shownInLoop = false;
    // The timer is queued before Run and fires once the loop turns, so it sees the main form as
    // Run has shown it. Close then has to end the loop, or Run would not return.
    QTimer::singleShot(0, [&] {
        shownInLoop = main->Visible() && main->Widget()->isVisible();
        main->Close();
    });
    scope.app.Run();
    EXPECT_TRUE(shownInLoop);
    EXPECT_TRUE(scope.app.Terminated());
}

TEST(Application, TerminateEndsAModalFormWithCancelAndRunAfterIt) {
    ScopedApplication scope;
    TForm* main = nullptr;
    scope.app.CreateForm(main);
    // -1 is a value the test does not expect, so the check at the end also fails if ShowModal
    // never returned a result.
    TModalResult modal = -1;
    // Two loops are nested here: the outer timer opens the dialog inside Run's loop, and the inner
    // one fires inside the dialog's loop. Terminate has to end both, the dialog's first, with
    // mrCancel as its result.
    QTimer::singleShot(0, [&] {
        TForm dialog(main);
        QTimer::singleShot(0, [&] { scope.app.Terminate(); });
        modal = dialog.ShowModal();
    });
    scope.app.Run();
    EXPECT_EQ(modal, mrCancel);
}

TEST(Application, WithoutAMainFormRunReturnsAtOnce) {
    ScopedApplication scope;
    scope.app.Run();
    // Returning for want of a main form does not count as terminating.
    EXPECT_FALSE(scope.app.Terminated());
}

TEST(Application, OtherFormsAreWindowsOfTheMainFormWhenOnlyItIsOnTheTaskBar) {
    for (bool onTaskBar : {true, false}) {
        // Made inside the loop, so each setting gets a fresh application whose first form becomes
        // the main one.
        ScopedApplication scope;
        scope.app.SetMainFormOnTaskBar(onTaskBar);
        TForm* main = nullptr;
        TForm* other = nullptr;
        scope.app.CreateForm(main);
        scope.app.CreateForm(other);
        main->Show();
        other->Show();
        // Qt gives a widget a window handle only once its native window exists, so both forms are
        // shown before this line.
        QWindow* parent = other->Widget()->windowHandle()->transientParent();
        EXPECT_EQ(parent, onTaskBar ? main->Widget()->windowHandle() : nullptr) << onTaskBar;
        EXPECT_EQ(main->Widget()->windowHandle()->transientParent(), nullptr);
    }
}

// A form shown modeless in front of the main form stays in front of it: Qt
// tells the X11 window manager so (WM_TRANSIENT_FOR) only for a window of a
// dialog's or a tool's kind, so such a form is of the dialog's kind whatever
// its border, with its own border icons. Shown modal, a form is the window
// its border makes, as before; the main form, and any form while the main
// form is not the one on the task bar, too.
TEST(Application, AModelessFormOfTheMainFormIsAWindowKeptInFrontOfIt) {
    ScopedApplication scope;
    scope.app.SetMainFormOnTaskBar(true);
    TForm* main = nullptr;
    scope.app.CreateForm(main);
    main->Show();
    using F = Qt::WindowType;
    struct Case {
        TBorderStyle style;
        Qt::WindowType modeless;
        Qt::WindowType modal;
    };
    // Only the dialog and tool borders give the same kind of window both ways. The other three are
    // dialogs when modeless and plain windows when modal.
    const Case cases[] = {
        {bsSingle, Qt::Dialog, Qt::Window}, {bsSizeable, Qt::Dialog, Qt::Window}, {bsNone, Qt::Dialog, Qt::Window},
        {bsDialog, Qt::Dialog, Qt::Dialog}, {bsToolWindow, Qt::Tool, Qt::Tool},
    };
    for (const Case& c : cases) {
        // The form is owned by the main form but lives on the stack, so it leaves its owner at the
        // end of each pass.
        TForm form(main);
        form.SetBorderStyle(c.style);
        form.SetBounds(40, 30, 300, 200);
        form.Show();
        QWidget* w = form.Widget();
        EXPECT_EQ(w->windowType(), c.modeless) << static_cast<int>(c.style);
        EXPECT_EQ(w->windowHandle()->transientParent(), main->Widget()->windowHandle()) << static_cast<int>(c.style);
        // Changing a widget's window flags hides it in Qt, so the form must have been shown again
        // after its kind was set. The next check does the same for its position.
        EXPECT_TRUE(w->isVisible()) << static_cast<int>(c.style);
        EXPECT_EQ(form.Left(), 40) << static_cast<int>(c.style);
        if (c.style == bsSingle) {
            // The frame keeps the icons its border gives.
            EXPECT_TRUE(w->windowFlags().testFlag(F::WindowMinimizeButtonHint));
            EXPECT_TRUE(w->windowFlags().testFlag(F::WindowCloseButtonHint));
        }
        form.Hide();
        // Qt::Widget is the kind no row expects, so a timer that never ran would fail the check
        // below.
        Qt::WindowType modal = Qt::Widget;
        // The modal kind can be read only while ShowModal is running, hence from a timer inside
        // its loop. Setting the result then ends that loop.
        QTimer::singleShot(0, [&] {
            modal = form.Widget()->windowType();
            form.SetModalResult(mrOk);
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_EQ(modal, c.modal) << static_cast<int>(c.style);
    }
    EXPECT_EQ(main->Widget()->windowType(), Qt::Window);
    scope.app.SetMainFormOnTaskBar(false);
    // The owner is still the main form, so only the changed setting makes this a plain window.
    TForm alone(main);
    alone.Show();
    EXPECT_EQ(alone.Widget()->windowType(), Qt::Window);
}

TEST(Application, ShowExceptionEndsTheMessageWithAFullStopUnlessItHasOne) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot open file", "Cannot open file."},
        {"ファイルを開けません", "ファイルを開けません."},
        {"Done.", "Done."},
        {"Really?!", "Really?!"},
        {"", ""},
    };
    // The recorder takes the place of the message box and notes its text, type and buttons, so
    // ShowException returns without anyone pressing OK.
    hvtest::BoxRecorder boxes;
    for (const Case& c : cases) {
        Exception e{UnicodeString(c.message)};
        Application->ShowException(&e);
    }
    ASSERT_EQ(boxes.boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A full stop is added only where the message ends without closing punctuation: "Really?!"
        // stays as it is, and an empty message stays empty.
        EXPECT_EQ(boxes.boxes[i].text, cases[i].shown);
        EXPECT_EQ(boxes.boxes[i].type, mtError);
        EXPECT_EQ(boxes.boxes[i].buttons, TMsgDlgButtons{mbOK});
    }
}

TEST(Application, HandleExceptionGivesOnExceptionEveryKindAsAClassLibraryException) {
    ScopedApplication scope;
    std::vector<std::string> seen;
    scope.app.OnException = [&](TObject*, Exception* e) { seen.push_back(e->Message.ToUtf8()); };
    // HandleException is given only the sender and takes the exception from the one being handled,
    // so it has to be called inside the catch block.
    auto handle = [&](auto thrower) {
        try {
            thrower();
        } catch (...) {
            scope.app.HandleException(nullptr);
        }
    };
    handle([] { throw EFOpenError("no file"); });
    handle([] { throw std::runtime_error("not ours"); });
    // An int carries no text, so it arrives as an exception with an empty message; the
    // runtime_error before it arrives with its what() text.
    handle([] { throw 42; });
    EXPECT_EQ(seen, (std::vector<std::string>{"no file", "not ours", ""}));
}

namespace {

// A dialog with a button whose handler throws.
class ThrowingDialog : public TForm {
public:
    explicit ThrowingDialog(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 200, 120);
        button = new TButton(this);
        button->SetParent(this);
        button->SetBounds(10, 10, 80, 25);
        button->OnClick = [](TObject*) { throw Exception("handler failed"); };
    }
    TButton* button;
};

}  // namespace

TEST(ErrorBarrier, AnExceptionInAModalDialogsHandlerIsShownAndTheDialogClosesCleanly) {
    hvtest::BoxRecorder boxes;
    ThrowingDialog dialog(nullptr);
    bool stillModal = false;
    QTimer::singleShot(0, [&] {
        // The handler throws during this click. The barrier must catch it before it reaches this
        // lambda, or the two lines below would not run and the dialog would stay open.
        hvtest::MouseClick(dialog.button, 5, 5);
        stillModal = dialog.Modal() && dialog.Widget()->isVisible();
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(stillModal);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "handler failed.");
    EXPECT_FALSE(dialog.Widget()->isVisible());
    // The modality has to be reset as well as the form hidden, as the same dialog is shown again
    // below.
    EXPECT_EQ(dialog.Widget()->windowModality(), Qt::NonModal);
    // The program runs on: the same dialog works again.
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrYes); });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
}

TEST(ErrorBarrier, ShowModalLeavesTheFormHiddenAndModelessWhenAnExceptionPassesThroughIt) {
    hvtest::BoxRecorder boxes;
    TForm dialog(nullptr);
    dialog.OnShow = [](TObject*) { throw Exception("show failed"); };
    // OnShow runs inside ShowModal itself, not in a handler called from the event loop, so the
    // exception goes to the caller and no box appears. The form must be put back on the way out.
    EXPECT_THROW(dialog.ShowModal(), Exception);
    EXPECT_FALSE(dialog.Modal());
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Widget()->isVisible());
    EXPECT_EQ(dialog.Widget()->windowModality(), Qt::NonModal);
    dialog.OnShow = nullptr;
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(ErrorBarrier, EveryWayIntoTheProgramsCodeReportsAndRunsOn) {
    hvtest::BoxRecorder boxes;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* window = new hvtest::MessageSink(&form);
    window->SetParent(&form);
    window->SetBounds(0, 0, 100, 100);
    window->seen = [](UINT msg) {
        if (msg == WM_APP + 1) throw Exception("posted");
    };
    auto* check = new TCheckBox(&form);
    check->SetParent(&form);
    check->SetBounds(120, 10, 100, 20);
    check->OnClick = [](TObject*) { throw std::runtime_error("signal"); };
    window->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("mouse"); };
    TTimer timer(nullptr);
    timer.OnTimer = [&](TObject*) {
        // Switched off before the throw: at an interval of 1 ms it would go on firing, and further
        // boxes could take the count past the 4 that is waited for.
        timer.SetEnabled(false);
        throw Exception("timer");
    };
    hvtest::ShowActive(&form);

    // Posting only queues the message; Pump delivers it. Each way in is finished before the next
    // starts and the timer comes last, which fixes the order of the four texts.
    PostMessage(window->Handle(), WM_APP + 1, 0, 0);
    hvtest::Pump();
    hvtest::MouseClick(window, 5, 5);
    hvtest::MouseClick(check, 5, 10);
    timer.SetInterval(1);
    timer.SetEnabled(true);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return boxes.boxes.size() == 4; }));
    std::vector<std::string> texts;
    for (auto& b : boxes.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"posted.", "mouse.", "signal.", "timer."}));
    // Still alive and answering.
    int seen = 0;
    // The throwing handler is replaced by a counting one, and exactly one message must reach it
    // after the four failures.
    window->seen = [&](UINT) { ++seen; };
    PostMessage(window->Handle(), WM_APP + 2, 0, 0);
    hvtest::Pump();
    EXPECT_EQ(seen, 1);
}

// A paint that fails is reported like any handler; the canvases it drew on
// keep no context of the pass that has gone, and the next paint works.
TEST(ErrorBarrier, APaintThatFailsLeavesNoCanvasBehind) {
    hvtest::BoxRecorder boxes;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* box = new TPaintBox(&form);
    box->SetBounds(0, 0, 50, 50);
    box->SetParent(&form);
    auto* grid = new TStringGrid(&form);
    grid->SetBounds(60, 0, 200, 100);
    grid->SetParent(&form);
    bool fail = true;
    int paints = 0;
    auto paint = [&](TCanvas* c, const char* what) {
        ++paints;
        // Drawing comes before the throw, so the canvas is already in use for this paint when the
        // exception leaves it.
        c->Brush()->SetColor(clRed);
        c->FillRect(TRect(0, 0, 5, 5));
        if (fail) throw Exception(what);
    };
    form.OnPaint = [&](TObject*) { paint(form.Canvas(), "form"); };
    box->OnPaint = [&](TObject*) { paint(box->Canvas(), "box"); };
    grid->OnDrawCell = [&](TObject*, int, int, TRect, TGridDrawState) { paint(grid->Canvas(), "grid"); };
    hvtest::ShowActive(&form);
    form.Repaint();
    grid->Repaint();
    // Cleared before pumping, so paints still waiting in the queue succeed and do not add reports.
    fail = false;
    hvtest::Pump(20);
    // Only a lower bound, because the number of paints depends on the window system and the grid
    // calls its handler once for each cell.
    EXPECT_GE(boxes.boxes.size(), 2u);
    // Outside a paint no canvas may hold a drawing context. One left over from the failed pass
    // would be used after that pass had ended.
    for (TCanvas* c : {form.Canvas(), box->Canvas(), grid->Canvas()}) EXPECT_EQ(c->CurrentHandle(), nullptr);
    paints = 0;
    form.Repaint();
    grid->Repaint();
    // The count restarted at zero, so more than two calls means that painting goes on after the
    // failures.
    EXPECT_GT(paints, 2);
    for (TCanvas* c : {form.Canvas(), box->Canvas(), grid->Canvas()}) EXPECT_EQ(c->CurrentHandle(), nullptr);
}
