#include "Forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "WidgetHost.h"

#include <QMenuBar>

namespace {
constexpr int kBarSize = 17;
}

// --- Scroll box ----------------------------------------------------------------------------

class TScrollBox::Impl {
public:
    QScrollBar* bars[2] = {nullptr, nullptr};  // horizontal, vertical
    bool byProgram = false;
};

void TControlScrollBar::SetPosition(int v) { box_->ScrollTo(this, v); }

void TControlScrollBar::SetRange(int v) {
    range_ = v < 0 ? 0 : v;
    box_->LayOut();
}

void TControlScrollBar::SetVisible(bool v) {
    visible_ = v;
    box_->LayOut();
}

bool TControlScrollBar::IsScrollBarVisible() const {
    QScrollBar* b = box_->impl_->bars[kind_ == sbHorizontal ? 0 : 1];
    return b && !b->isHidden();
}

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner, NewHost<QWidget>(true), NewHost<QWidget>(true)), impl_(new Impl) {
    ControlStyle << csAcceptsControls;
    QWidget* frame = Widget();
    ClientWidget()->setParent(frame);
    ClientWidget()->show();
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, frame);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, i](int value) {
            if (!impl_->byProgram) ScrollTo(i == 0 ? &horz_ : &vert_, value);
        });
        impl_->bars[i] = bar;
    }
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() {
    for (QScrollBar* b : impl_->bars) QObject::disconnect(b, nullptr, b, nullptr);
    delete impl_;
    impl_ = nullptr;
}

void TScrollBox::SetAutoScroll(bool v) {
    autoScroll_ = v;
    UpdateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    LayOut();
    Widget()->update();
}

void TScrollBox::Resize() {
    LayOut();
    Realign();
    TWinControl::Resize();
}

void TScrollBox::ControlBoundsChanged(TControl*) {
    if (!updating_) UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
    if (!impl_ || updating_ || Destroying()) return;
    if (autoScroll_) {
        int right = 0, bottom = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (!c->Visible()) continue;
            right = std::max(right, c->Left() + c->Width() + horz_.position_);
            bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
        }
        horz_.range_ = right;
        vert_.range_ = bottom;
    }
    LayOut();
}

void TScrollBox::LayOut() {
    if (!impl_ || updating_) return;
    int b = borderStyle_ == bsSingle ? 2 : 0;
    int innerW = std::max(0, Width() - 2 * b), innerH = std::max(0, Height() - 2 * b);
    bool h = horz_.visible_ && horz_.range_ > innerW;
    bool v = vert_.visible_ && vert_.range_ > innerH;
    if (v) innerW = std::max(0, innerW - kBarSize);
    if (h) innerH = std::max(0, innerH - kBarSize);
    if (!h && horz_.visible_ && horz_.range_ > innerW) {
        h = true;
        innerH = std::max(0, innerH - kBarSize);
    }
    if (!v && vert_.visible_ && vert_.range_ > innerH) {
        v = true;
        innerW = std::max(0, innerW - kBarSize);
    }
    ClientWidget()->setGeometry(b, b, innerW, innerH);
    impl_->byProgram = true;
    QScrollBar* hb = impl_->bars[0];
    QScrollBar* vb = impl_->bars[1];
    hb->setGeometry(b, b + innerH, innerW, kBarSize);
    vb->setGeometry(b + innerW, b, kBarSize, innerH);
    hb->setVisible(h);
    vb->setVisible(v);
    hb->setRange(0, std::max(0, horz_.range_ - innerW));
    vb->setRange(0, std::max(0, vert_.range_ - innerH));
    hb->setPageStep(std::max(1, innerW));
    vb->setPageStep(std::max(1, innerH));
    hb->setSingleStep(horz_.Increment);
    vb->setSingleStep(vert_.Increment);
    // Without tracking, the contents follow a dragged thumb only when it is let go.
    hb->setTracking(horz_.Tracking);
    vb->setTracking(vert_.Tracking);
    impl_->byProgram = false;
    // Contents that fit again scroll back.
    if (horz_.position_ > hb->maximum()) ScrollTo(&horz_, hb->maximum());
    if (vert_.position_ > vb->maximum()) ScrollTo(&vert_, vb->maximum());
    impl_->byProgram = true;
    hb->setValue(horz_.position_);
    vb->setValue(vert_.position_);
    impl_->byProgram = false;
}

void TScrollBox::ScrollTo(TControlScrollBar* bar, int position) {
    QScrollBar* q = impl_->bars[bar->kind_ == sbHorizontal ? 0 : 1];
    int inner = bar->kind_ == sbHorizontal ? ClientWidth() : ClientHeight();
    int top = std::max(0, bar->range_ - inner);
    position = std::clamp(position, 0, top);
    int delta = bar->position_ - position;
    if (delta == 0) return;
    bar->position_ = position;
    updating_ = true;
    if (bar->kind_ == sbHorizontal) ScrollBy(delta, 0);
    else ScrollBy(0, delta);
    updating_ = false;
    impl_->byProgram = true;
    q->setValue(position);
    impl_->byProgram = false;
}

void TScrollBox::ScrollInView(TControl* control) {
    if (!control || control->Parent() != this) return;
    TRect r = control->BoundsRect();
    if (r.Left < 0) ScrollTo(&horz_, horz_.position_ + r.Left);
    else if (r.Right > ClientWidth()) ScrollTo(&horz_, horz_.position_ + std::min(r.Right - ClientWidth(), r.Left));
    r = control->BoundsRect();
    if (r.Top < 0) ScrollTo(&vert_, vert_.position_ + r.Top);
    else if (r.Bottom > ClientHeight()) ScrollTo(&vert_, vert_.position_ + std::min(r.Bottom - ClientHeight(), r.Top));
}

void TScrollBox::PaintFrame(HDC dc) {
    TCanvas c;
    c.SetHandle(dc);
    TRect r(0, 0, Width(), Height());
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    if (borderStyle_ == bsSingle) {
        Frame3D(&c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(&c, r, cl3DDkShadow, cl3DLight, 1);
    }
}

// --- Frames ---------------------------------------------------------------------------------------

TCustomFrame::TCustomFrame(TComponent* owner) : TWinControl(owner) {
    ControlStyle << csAcceptsControls;
    SetBounds(0, 0, 320, 240);
}

// --- Forms --------------------------------------------------------------------------------------

// The window is a frame that holds the menu bar and, below it, the client
// area with the form's controls.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, NewHost<QWidget>(true), NewHost<QWidget>(true)) {
    Widget()->setWindowFlags(Qt::Window);
    ClientWidget()->setParent(Widget());
    ClientWidget()->show();
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    SetVisible(false);
}

TCustomForm::~TCustomForm() {
    if (OnDestroy) OnDestroy(this);
    if (loop_) loop_->exit(0);
    SetMenu(nullptr);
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
        menu_->form_ = this;
        QMenuBar* bar = menu_->MenuBar();
        bar->setParent(Widget());
        bar->show();
    }
    MenuChanged();
}

void TCustomForm::MenuChanged() {
    LayOutClient();
    Realign();
}

int TCustomForm::MenuBarHeight() const {
    if (!menu_ || !menu_->bar_) return 0;
    TMenuItem* items = menu_->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Visible()) return menu_->bar_->sizeHint().height();
    return 0;  // a menu without a visible item shows no bar
}

TRect TCustomForm::ClientRect() const {
    QWidget* w = Widget();
    return TRect(0, 0, w->width(), std::max(0, w->height() - MenuBarHeight()));
}

void TCustomForm::LayOutClient() {
    QWidget* w = Widget();
    int bar = MenuBarHeight();
    if (menu_ && menu_->bar_) {
        menu_->bar_->setGeometry(0, 0, w->width(), bar);
        menu_->bar_->setVisible(bar > 0);
    }
    ClientWidget()->setGeometry(0, bar, w->width(), std::max(0, w->height() - bar));
}

void TCustomForm::Resize() {
    LayOutClient();
    TWinControl::Resize();
}

void TCustomForm::Show() {
    SetVisible(true);
    Widget()->raise();
    Widget()->activateWindow();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
    if (Visible()) {
        DoShow();
        HandleNeeded();
        Widget()->show();
    } else {
        Widget()->hide();
        DoHide();
    }
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    auto alive = AliveToken().lock();
    if (OnClose) OnClose(this, action);
    if (!*alive) return;
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: Widget()->showMinimized(); break;
        case caFree: {
            Hide();
            std::weak_ptr<bool> weak = alive;
            QTimer::singleShot(0, [this, weak] {
                auto a = weak.lock();
                if (a && *a) delete this;
            });
            break;
        }
        default: break;
    }
}

TModalResult TCustomForm::ShowModal() {
    if (loop_) return modalResult_;
    modalResult_ = 0;
    auto alive = AliveToken().lock();
    Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    loop_ = &loop;
    for (;;) {
        if (modalResult_ == 0) loop.exec();
        if (!*alive) return mrCancel;
        if (modalResult_ == 0) continue;
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            if (OnClose) OnClose(this, action);
            if (!*alive) return mrCancel;
        }
        if (action != caNone) break;
        modalResult_ = 0;
    }
    loop_ = nullptr;
    TModalResult result = modalResult_;
    Hide();
    Widget()->setWindowModality(Qt::NonModal);
    return result;
}

void TCustomForm::SetModalResult(TModalResult r) {
    modalResult_ = r;
    if (loop_ && r != 0) loop_->exit(0);
}

TWinControl* TCustomForm::ActiveControl() const {
    TWinControl* c = FindControl(GetFocus());
    return c && ContainsControl(c) ? c : nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control && ContainsControl(control)) control->SetFocus();
}

void TCustomForm::TextChanged() { Widget()->setWindowTitle(Caption().Q()); }

bool TCustomForm::HostClose(QEvent* e) {
    e->ignore();
    Close();
    return true;
}

TCustomForm* GetParentForm(TControl* control) { return dynamic_cast<TCustomForm*>(GetParentWindow(control)); }

// --- Application and screen -------------------------------------------------------------------------

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

TScreen::~TScreen() {
    if (cursor_ != crDefault && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

void TScreen::SetCursor(TCursor c) {
    if (c == cursor_) return;
    if (qGuiApp) {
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
