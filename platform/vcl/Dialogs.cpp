/*
 * Shows modal message boxes and turns the button pressed into a modal result, and sets the
 * language of Qt's own texts. MessageDlg goes through ShowMessageBox, which tries the installed
 * hook first, then needs a QApplication, and then moves to the UI thread if called from another
 * one. One table serves both directions: from the buttons asked for to Qt's, and from Qt's answer
 * back to a result. The hook is shared between threads and is read and replaced under a mutex.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

#include <mutex>

#include "Classes.h"
#include "Forms.h"

namespace {

std::mutex g_hookMutex;
TMessageDlgHook g_hook;

struct ButtonInfo {
    TMsgDlgBtn btn;
    QMessageBox::StandardButton std;
    int result;
};

// Each row ties a requested button to the Qt button shown and the result returned: mbAll appears
// as SaveAll and gives mrAll. A button without a row would not be shown.
const ButtonInfo kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::SaveAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrHelp},
    {mbClose, QMessageBox::Close, mrClose},
};

// A box that tells a dismissal (Escape, the close box) apart from a button:
// Qt would press No for it, where the class library's box ends with Cancel.
class MessageBox : public QMessageBox {
public:
    bool dismissed = false;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Turned into a close so that Escape and the close box both end in closeEvent. Qt's own
        // handling would click the escape button, and the box would look answered.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            e->accept();
            close();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Read before the base handler, which on an accepted close records the escape button as
        // the clicked one.
        const bool answered = clickedButton() != nullptr;
        QMessageBox::closeEvent(e);  // refused when the box has no button for it
        if (e->isAccepted() && !answered) dismissed = true;
    }
};

}  // namespace

bool SetStandardTextsLanguage(const UnicodeString& language) {
    // The translator in use, the application's (it goes with it).
    static QPointer<QTranslator> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    QTranslator* chosen = nullptr;
    if (!language.IsEmpty()) {
        chosen = new QTranslator(app);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Loaded before the old translator is dropped. A failed load still drops it below, which
        // brings the English texts back.
        if (!chosen->load(QLocale(language.Q()), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            delete chosen;
            chosen = nullptr;
        }
    }
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = chosen;
    if (chosen) QCoreApplication::installTranslator(chosen);
    return chosen != nullptr || language.IsEmpty();
}

TMessageDlgHook SetMessageDlgHook(TMessageDlgHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // After the swap the parameter holds the previous hook, which is what goes back to the caller.
    std::swap(g_hook, hook);
    return hook;
}

int MessageDlg(const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpCtx*/) {
    return ShowMessageBox(msg, UnicodeString(), type, buttons);
}

void PrepareMessageBoxIcons() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // The first look-up of an icon reads the icon themes from the disk
    // (a dozen milliseconds); the style keeps what it found, so a box that
    // comes up later (a lost connection) shows at once.
    QStyle* style = QApplication::style();
    for (QStyle::StandardPixmap icon : {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion})
        style->standardIcon(icon);
}

int ShowMessageBox(const UnicodeString& msg, const UnicodeString& caption, TMsgDlgType type, TMsgDlgButtons buttons) {
    TMessageDlgHook hook;
    {
        // Copied under the lock and called after it is released, so a hook may itself call
        // SetMessageDlgHook or open another box without a deadlock.
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    // Comes before the application and thread checks, so a hook answers without a QApplication and
    // runs on the calling thread. The caption is not passed to it.
    if (hook) return hook(msg, type, buttons);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return mrNone;
    if (!IsUiThread()) {  // a box belongs to the UI thread; a worker waits for it there
        int result = mrNone;
        // The lambda may capture locals by reference because this call does not return until it
        // has run.
        TThread::Synchronize([&] { result = ShowMessageBox(msg, caption, type, buttons); });
        return result;
    }

    MessageBox box;
    switch (type) {
        case mtWarning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("警告"));
            break;
        case mtError:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("エラー"));
            break;
        case mtInformation:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("情報"));
            break;
        case mtConfirmation:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(QStringLiteral("確認"));
            break;
        case mtCustom:
            box.setIcon(QMessageBox::NoIcon);
            box.setWindowTitle(QCoreApplication::applicationName());
            break;
    }
    if (!caption.IsEmpty()) box.setWindowTitle(caption.Q());
    box.setText(msg.Q());
    QMessageBox::StandardButtons std;
    for (const ButtonInfo& b : kButtons)
        if (buttons.Contains(b.btn)) std |= b.std;
    // An empty set still needs a button to end the box. OK is then not in buttons, so the loop
    // below finds no match and the last line gives mrOk.
    if (std == QMessageBox::NoButton) std = QMessageBox::Ok;
    box.setStandardButtons(std);
    Application->ModalStarted();
    int clicked = box.exec();
    // Checked before the button, since exec reports the escape button for a dismissal: Escape on a
    // Yes and No box gives mrCancel, not mrNo.
    if (box.dismissed) return mrCancel;
    for (const ButtonInfo& b : kButtons)
        if (clicked == b.std && buttons.Contains(b.btn)) return b.result;
    return clicked == QMessageBox::Ok ? mrOk : mrCancel;
}
