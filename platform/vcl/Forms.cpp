// Forms: the window, its frame and flags, showing (modally too), closing,
// the active control and the key step.
#include "Forms.h"

#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "ControlsPrivate.h"
#include "ErrorBarrier.h"
#include "Instance.h"
#include "Menus.h"
#include "TextDrawWatch.h"
#include "WidgetHost.h"

namespace {

// Frame thickness of a Windows 10 window at 96 DPI: sizing border 4 and
// padding 4, or a fixed border 3, and a caption 23 high (17 for tool windows).
constexpr int kSizingBorder = 8;
constexpr int kFixedBorder = 3;
constexpr int kCaption = 23;
constexpr int kToolCaption = 17;

// A menu bar works out its size from every title's text each time it is
// asked, and a form's client area is asked for on every meter's move: the
// height is kept per bar, for the font it was worked out in, until the
// menu's items change.
struct BarHeight {
    QPointer<QMenuBar> bar;
    QFont font;
    int height;
};
std::vector<BarHeight> barHeights;

int KeptBarHeight(QMenuBar* bar) {
    std::erase_if(barHeights, [](const BarHeight& b) { return b.bar.isNull(); });
    for (const BarHeight& b : barHeights)
        if (b.bar == bar && b.font == bar->font()) return b.height;
    const int height = bar->sizeHint().height();
    std::erase_if(barHeights, [bar](const BarHeight& b) { return b.bar == bar; });
    barHeights.push_back({bar, bar->font(), height});
    return height;
}

void ForgetBarHeight(QMenuBar* bar) {
    std::erase_if(barHeights, [bar](const BarHeight& b) { return b.bar.isNull() || b.bar == bar; });
}

}  // namespace

// --- Frames ---------------------------------------------------------------------------------------

TCustomFrame::TCustomFrame(TComponent* owner) : TWinControl(owner) {
    ControlStyle << csAcceptsControls;
    SetBounds(0, 0, 320, 240);
}

// --- Forms --------------------------------------------------------------------------------------

// The window is a frame that holds the menu bar and, below it, the client
// area with the form's controls.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, NewHost<QWidget>(true), NewHost<QWidget>(true)) {
    ClientWidget()->setParent(Widget());
    ClientWidget()->show();
    ApplyWindowFlags();
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    LayOutClient();
    SetVisible(false);
}

TCustomForm::~TCustomForm() {
    if (!destroyRaised_) BeforeDestruction();
    MarkDestroying();
    if (loop_) loop_->exit(0);
    SetMenu(nullptr);
}

void TCustomForm::BeforeDestruction() {
    destroyRaised_ = true;
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

// --- Frame, flags and place ------------------------------------------------------------------

TRect TCustomForm::Frame() const {
    int side = 0, caption = 0;
    switch (borderStyle_) {
        case bsNone: return TRect();
        case bsSizeable:
            side = kSizingBorder;
            caption = kCaption;
            break;
        case bsSingle:
        case bsDialog:
            side = kFixedBorder;
            caption = kCaption;
            break;
        case bsToolWindow:
            side = kFixedBorder;
            caption = kToolCaption;
            break;
        case bsSizeToolWin:
            side = kSizingBorder;
            caption = kToolCaption;
            break;
    }
    return TRect(side, side + caption, side, side);
}

bool TCustomForm::Sizeable() const { return borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin; }

TRect TCustomForm::ClientRect() const {
    TRect f = Frame();
    return TRect(0, 0, std::max(0, width_ - f.Left - f.Right),
                 std::max(0, height_ - f.Top - f.Bottom - MenuBarHeight()));
}

void TCustomForm::PlaceTopLevel() {
    QWidget* w = Widget();
    TRect f = Frame();
    QSize inner(std::max(0, width_ - f.Left - f.Right), std::max(0, height_ - f.Top - f.Bottom));
    w->move(left_, top_);
    if (Sizeable()) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(inner);
    } else {
        w->setFixedSize(inner);
    }
    LayOutClient();
}

void TCustomForm::LayOutClient() {
    NoteLayoutChange();
    QWidget* w = Widget();
    int bar = std::min(MenuBarHeight(), w->height());
    if (menu_ && menu_->bar_) {
        menu_->bar_->setGeometry(0, 0, w->width(), bar);
        menu_->bar_->setVisible(bar > 0);
    }
    ClientWidget()->setGeometry(0, bar, w->width(), w->height() - bar);
}

// The window system moved or sized the window: the outer box follows, with
// the frame of the form's border style around the widget.
void TCustomForm::HostGeometryChanged() {
    QWidget* w = Widget();
    TRect f = Frame();
    QPoint pos = w->pos();
    int width = w->width() + f.Left + f.Right;
    int height = w->height() + f.Top + f.Bottom;
    bool moved = pos.x() != left_ || pos.y() != top_;
    bool sized = width != width_ || height != height_;
    if (!moved && !sized) return;
    NoteLayoutChange();
    left_ = pos.x();
    top_ = pos.y();
    width_ = width;
    height_ = height;
    auto alive = AliveToken().lock();
    if (sized) {
        LayOutClient();
        Realign();
        Resize();
        if (!*alive) return;
    }
    if (moved) {
        TPoint origin = ClientOrigin();
        Perform(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.X), static_cast<WORD>(origin.Y)));
    }
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    if (menu_) {
        // The bar is the menu's: it leaves the window, which may go first.
        if (QMenuBar* bar = menu_->bar_) {
            bar->hide();
            bar->setParent(nullptr);
        }
        menu_->form_ = nullptr;
    }
    if (menu && menu->form_) menu->form_->SetMenu(nullptr);
    menu_ = menu;
    if (menu_) {
        // The bar is made and placed in this window before the menu knows
        // its form: laid out without a parent, it would show as a window of
        // its own at the corner of the screen.
        QMenuBar* bar = menu_->MenuBar();
        bar->setParent(Widget());
        menu_->form_ = this;
        bar->show();
    }
    MenuChanged();
}

void TCustomForm::MenuChanged() {
    if (menu_ && menu_->bar_) ForgetBarHeight(menu_->bar_);
    LayOutClient();
    Realign();
}

int TCustomForm::MenuBarHeight() const {
    if (!menu_ || !menu_->bar_) return 0;
    TMenuItem* items = menu_->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Visible()) return KeptBarHeight(menu_->bar_);
    return 0;  // a menu without a visible item shows no bar
}

// Window flags follow the border style, the border icons and stay-on-top.
// Qt hides a window whose flags change; it comes back where it was, as it
// was, and a modal form stays modal. A form shown modeless as a window of
// the main form is of the dialog's kind whatever its border (its icons
// still follow the border): Qt tells the window manager that a window
// belongs to another (on X11, WM_TRANSIENT_FOR), so that it stays in front
// of it, only for a dialog's or a tool's kind.
void TCustomForm::ApplyWindowFlags() {
    Qt::WindowFlags f;
    bool dialogLike = borderStyle_ == bsDialog || borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    switch (borderStyle_) {
        case bsDialog: f = Qt::Dialog; break;
        case bsToolWindow:
        case bsSizeToolWin: f = Qt::Tool; break;
        default: f = ownedModeless_ ? Qt::Dialog : Qt::Window; break;
    }
    if (borderStyle_ == bsNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        bool menu = borderIcons_.Contains(biSystemMenu);
        if (menu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bool minimize = menu && !dialogLike && borderIcons_.Contains(biMinimize);
        bool maximize = menu && !dialogLike && borderIcons_.Contains(biMaximize);
        if (minimize) f |= Qt::WindowMinimizeButtonHint;
        if (maximize) f |= Qt::WindowMaximizeButtonHint;
        if (menu && borderIcons_.Contains(biHelp) && !minimize && !maximize) f |= Qt::WindowContextHelpButtonHint;
        if (!Sizeable()) f |= Qt::MSWindowsFixedSizeDialogHint;
    }
    if (formStyle_ == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;

    QWidget* w = Widget();
    if (w->windowFlags() == f) return;
    bool shown = w->isVisible();
    Qt::WindowModality modality = w->windowModality();
    QWindow* transient = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    w->setWindowFlags(f);
    w->setWindowModality(modality);
    PlaceTopLevel();
    if (shown) {
        if (transient) {
            w->winId();
            w->windowHandle()->setTransientParent(transient);
        }
        w->show();
    }
}

void TCustomForm::SetBorderStyle(TBorderStyle s) {
    if (s == borderStyle_) return;
    borderStyle_ = s;
    ApplyWindowFlags();
    PlaceTopLevel();
    Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle s) {
    if (s == formStyle_) return;
    formStyle_ = s;
    ApplyWindowFlags();
}

TWindowState TCustomForm::WindowState() const {
    QWidget* w = Widget();
    if (!w->isVisible()) return windowState_;
    if (w->isMinimized()) return wsMinimized;
    if (w->isMaximized()) return wsMaximized;
    return wsNormal;
}

namespace {
Qt::WindowStates QtState(TWindowState s) {
    switch (s) {
        case wsMinimized: return Qt::WindowMinimized;
        case wsMaximized: return Qt::WindowMaximized;
        default: return Qt::WindowNoState;
    }
}
}  // namespace

void TCustomForm::SetWindowState(TWindowState s) {
    windowState_ = s;
    QWidget* w = Widget();
    if (w->isVisible()) w->setWindowState(QtState(s));
}

// The first show puts the form where Position asks, by its outer size.
void TCustomForm::ApplyPosition() {
    TPosition p = position_;
    position_ = poDesigned;
    if (p == poDesigned || p == poDefault) return;
    TCustomForm* centre = nullptr;
    if (p == poMainFormCenter || p == poOwnerFormCenter) {
        centre = Application->MainForm();
        if (p == poOwnerFormCenter)
            if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) centre = owner;
        if (centre == this) return;
    }
    int x, y;
    if (centre) {
        x = (centre->Width() - Width()) / 2 + centre->Left();
        y = (centre->Height() - Height()) / 2 + centre->Top();
    } else {
        x = (Screen->Width() - Width()) / 2;
        y = (Screen->Height() - Height()) / 2;
    }
    SetBounds(std::max(0, x), std::max(0, y), Width(), Height());
}

// --- Showing and closing -----------------------------------------------------------------------

void TCustomForm::Show() {
    SetVisible(true);
    Widget()->raise();
    Widget()->activateWindow();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
    QWidget* w = Widget();
    if (Visible()) {
        auto alive = AliveToken().lock();
        AfterConstruction();
        if (!*alive || !Visible()) return;
        DoShow();
        if (!*alive || !Visible()) return;
        ApplyPosition();
        HandleNeeded();
        // While only the main form is on the task bar, every other form is a
        // window of the main form; shown modeless, it stays in front of it
        // (a modal form is kept in front by its modality, as it was).
        TCustomForm* main = Application->MainForm();
        const bool owned = Application->MainFormOnTaskBar() && main && main != this;
        const bool modeless = owned && w->windowModality() == Qt::NonModal;
        if (modeless != ownedModeless_) {
            ownedModeless_ = modeless;
            ApplyWindowFlags();
        }
        if (owned) {
            main->Widget()->winId();
            w->winId();
            w->windowHandle()->setTransientParent(main->Widget()->windowHandle());
        }
        w->setWindowState(QtState(windowState_));
        PublishTopWindow();  // by now the form's own class is known
        w->show();
        FocusOnShow();
    } else {
        windowState_ = WindowState();
        w->hide();
        DoHide();
    }
}

// A shown form gives the focus to its active control, else to the first
// control in tab order that takes it.
void TCustomForm::FocusOnShow() {
    TWinControl* target = ActiveControl();
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
    if (!target || !target->CanFocus()) return;
    activeControl_ = target;
    activeAlive_ = target->AliveToken();
    target->SetFocus();
}

void TCustomForm::DoShow() {
    if (OnShow && !InTeardown()) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide && !InTeardown()) OnHide(this);
}

void TCustomForm::Paint() {
    if (OnPaint && !InTeardown()) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC dc) {
    CanvasPaintScope scope(&canvas_, dc);
    TDrawingControlScope drawing(this);
    Paint();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery && !InTeardown()) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    auto alive = AliveToken().lock();
    if (!CloseQuery() || !*alive) return;
    TCloseAction action = caHide;
    if (OnClose && !InTeardown()) OnClose(this, action);
    if (!*alive || action == caNone) return;
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Release(); break;
        default: break;
    }
}

TModalResult TCustomForm::ShowModal() {
    if (loop_) return modalResult_;
    modalResult_ = 0;
    auto alive = AliveToken().lock();
    QEventLoop loop;
    // However the loop ends (a result, the form deleted, an exception of an
    // event that ShowModal runs itself), the form ends hidden and modeless.
    struct Restore {
        TCustomForm* form;
        std::shared_ptr<bool> alive;
        ~Restore() {
            if (!*alive) return;
            form->loop_ = nullptr;
            if (form->Visible()) Guarded([&] { form->Hide(); });
            if (*alive) form->Widget()->setWindowModality(Qt::NonModal);
        }
    } restore{this, alive};
    Widget()->setWindowModality(Qt::ApplicationModal);
    loop_ = &loop;
    Application->ModalStarted();
    if (!*alive) return mrCancel;
    Show();
    for (;;) {
        if (modalResult_ == 0 && !Application->Terminated()) loop.exec();
        if (!*alive) return mrCancel;
        if (Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ == 0) continue;
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            if (OnClose && !InTeardown()) OnClose(this, action);
        }
        if (!*alive) return mrCancel;
        if (action == caFree) Release();  // freed after ShowModal has returned
        if (action != caNone) break;
        modalResult_ = 0;
    }
    return modalResult_;
}

void TCustomForm::SetModalResult(TModalResult r) {
    modalResult_ = r;
    if (loop_ && r != 0) loop_->exit(0);
}

void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_RELEASE: delete this; return;
        case CM_FOREGROUND: BringToForeground(); return;
        default: TWinControl::Dispatch(message); return;
    }
}

// Another start of the program (or SetForegroundWindow) wants this window
// seen: shown, no longer minimised, in front and active.
void TCustomForm::BringToForeground() {
    if (!Visible()) Show();
    if (WindowState() == wsMinimized) SetWindowState(wsNormal);
    Widget()->raise();
    Widget()->activateWindow();
}

void TCustomForm::TextChanged() {
    Widget()->setWindowTitle(Caption().Q());
    PublishTopWindow();
}

bool TCustomForm::HostClose(QEvent* e) {
    e->ignore();
    Close();
    return true;
}

// --- Focus and keys ---------------------------------------------------------------------------

TWinControl* TCustomForm::ActiveControl() const {
    auto alive = activeAlive_.lock();
    if (!alive || !*alive || !ContainsControl(activeControl_)) return nullptr;
    return activeControl_;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (!control) {
        activeControl_ = nullptr;
        activeAlive_.reset();
        // The control of the form that has the focus loses it (its OnExit
        // runs), and none has it after.
        TWinControl* focused = FindControl(GetFocus());
        if (focused && focused != this && ContainsControl(focused)) focused->ClientWidget()->clearFocus();
        return;
    }
    if (control == this || !ContainsControl(control)) return;
    activeControl_ = control;
    activeAlive_ = control->AliveToken();
    if (Widget()->isVisible() && control->CanFocus()) control->SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control != this && ContainsControl(control)) {
        activeControl_ = control;
        activeAlive_ = control->AliveToken();
    }
    control->Perform(CM_ENTER, 0, 0);
    return true;
}

void TCustomForm::ChildFocused(TWinControl* control) { SetFocusedControl(control); }

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    int i = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    if (i == n) i = forward ? n - 1 : 0;
    for (int step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c == current) break;
        if (checkParent && current && c->Parent() != current->Parent()) continue;
        if ((!checkTabStop || c->TabStop()) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop, !checkTabStop))
        next->SetFocusByKey(forward);
}

bool TCustomForm::DialogKey(TWinControl* focused, WORD key, TShiftState shift) {
    auto alive = AliveToken().lock();
    if (IsMenuKey(focused ? focused : this, key, shift) || !*alive) return true;
    if (focused && focused->WantsKey(key)) return false;
    const bool ctrlOrAlt = shift.Contains(ssCtrl) || shift.Contains(ssAlt);
    switch (key) {
        case VK_TAB:
            if (ctrlOrAlt) return false;
            SelectNext(focused == this ? nullptr : focused, !shift.Contains(ssShift), true);
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
            if (ctrlOrAlt || shift.Contains(ssShift)) return false;
            return Perform(CM_DIALOGKEY, key, reinterpret_cast<LPARAM>(focused)) != 0;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // In a group of buttons the arrows move the focus among the
            // group (a radio button that gets it is checked); other controls
            // keep their arrows.
            if (ctrlOrAlt || !focused || focused == this || !focused->ArrowsMoveFocus()) return false;
            SelectNext(focused, key == VK_RIGHT || key == VK_DOWN, false);
            return true;
        default: return false;
    }
}

TCustomForm* GetParentForm(TControl* control) { return dynamic_cast<TCustomForm*>(GetParentWindow(control)); }

void RunBesideUi(const std::function<void()>& work) {
    if (!IsUiThread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    // The end is posted to the loop, so an end before the loop starts is
    // not lost: the loop takes it as its first event. It is posted by name,
    // so that only Qt's own call object crosses to the UI thread (a functor
    // of ours would cross there through Qt's queue, which the thread checker
    // cannot see).
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure) std::rethrow_exception(failure);
}
