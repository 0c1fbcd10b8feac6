// The application object and the screen.
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "Dialogs.h"
#include "ErrorBarrier.h"
#include "Forms.h"
#include "Instance.h"
#include "WidgetHost.h"

// Runs the program's event loop, keeps track of the main form and turns escaped exceptions into a
// handler call or a message box. FormCreated records a form with its alive token, Run shows that
// form and loops until Terminate sets the flag, and without a live main form Run returns at once.
// HandleEscapedException reaches HandleException through the global Application pointer. The
// screen half keeps Qt's override cursor in step with its own cursor field.
TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
    // Forms still owned when the Qt application is gone cannot be deleted
    // any more (their widgets need it); the program frees them before.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        while (ComponentCount() > 0) RemoveComponent(Components(ComponentCount() - 1));
    }
}

void TApplication::Initialize() { PublishWindows(); }

void TApplication::FormCreated(TCustomForm* form) {
    if (MainForm() || !form) return;
    mainForm_ = form;
    // The token tells whether the form still exists, since the raw pointer cannot. Once it expires
    // or reads false, MainForm returns null and the next form passed in takes the place.
    mainAlive_ = form->AliveToken();
    form->HandleNeeded();
}

TCustomForm* TApplication::MainForm() const {
    auto alive = mainAlive_.lock();
    return alive && *alive ? mainForm_ : nullptr;
}

UnicodeString TApplication::Title() const {
    if (!title_.IsEmpty()) return title_;
    return UnicodeString(QCoreApplication::applicationName());
}

void TApplication::ModalStarted() {
    if (OnModalBegin) OnModalBegin(this);
}

void TApplication::Run() {
    TCustomForm* main = MainForm();
    if (!main) return;
    Guarded([&] { main->Show(); });
    PrepareMessageBoxIcons();
    PrepareFileDialogs();
    QEventLoop loop;
    runLoop_ = &loop;
    while (!terminated_) loop.exec();
    runLoop_ = nullptr;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
    terminated_ = true;
    // The flag is set before the exit because Run tests it when exec returns; a loop that ends
    // while the flag is clear is simply entered again.
    if (runLoop_) runLoop_->exit(0);
    // Modal forms see the flag when their loops return.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* host = dynamic_cast<TWidgetHostBase*>(w);
        auto* form = host ? dynamic_cast<TCustomForm*>(host->control) : nullptr;
        if (form && form->Modal()) form->SetModalResult(mrCancel);
    }
}

void TApplication::HandleException(TObject* Sender) {
    // There is a current exception only while one is being handled, so this must be called from
    // inside a catch block; elsewhere it returns without a report.
    std::exception_ptr error = std::current_exception();
    if (!error) return;
    auto report = [&](Exception& e) {
        try {
            if (OnException) OnException(Sender, &e);
            else ShowException(&e);
        } catch (...) {
            // Reporting failed too: nothing more can be done for this one.
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (Exception& e) {
        report(e);
    } catch (std::exception& e) {
        Exception wrapped{UnicodeString(e.what())};
        report(wrapped);
    } catch (...) {
        Exception wrapped{UnicodeString()};
        report(wrapped);
    }
}

void TApplication::ShowException(Exception* E) {
    if (!E) return;
    UnicodeString msg = E->Message;
    // The string is indexed from 1, so the last character sits at Length(), and the empty test
    // must come first. Characters up to '.' in code order get no period: "Disk full" becomes "Disk
    // full.", while "Done." and "Done!" stay as they are.
    if (!msg.IsEmpty() && msg[msg.Length()] > u'.') msg += u'.';
    ShowMessageBox(msg, Title(), mtError, TMsgDlgButtons{mbOK});
}

void HandleEscapedException() noexcept {
    try {
        if (Application) Application->HandleException(nullptr);
    } catch (...) {}
}

// --- Screen ----------------------------------------------------------------------------------

TScreen::~TScreen() {
    if (cursor_ != crDefault && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

void TScreen::SetCursor(TCursor c) {
    if (c == cursor_) return;
    if (qGuiApp) {
        // Qt stacks override cursors, and one entry is on the stack exactly while cursor_ is not
        // crDefault. Leaving the default pushes, going from one cursor to another replaces, and
        // returning to the default pops.
        if (cursor_ == crDefault) QGuiApplication::setOverrideCursor(QCursor(CursorShape(c)));
        else if (c == crDefault) QGuiApplication::restoreOverrideCursor();
        else QGuiApplication::changeOverrideCursor(QCursor(CursorShape(c)));
    }
    cursor_ = c;
}

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

namespace {
TApplication applicationObject(nullptr);
TScreen screenObject(nullptr);
}  // namespace

TApplication* Application = &applicationObject;
TScreen* Screen = &screenObject;
