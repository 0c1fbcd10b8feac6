// Mouse input from Qt: parent notices sent to every windowed ancestor before
// a press, presses and moves into messages, the wheel (the form looks first),
// shift states of mouse messages, and cursors.
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

#include "ControlsPrivate.h"
#include "WidgetHost.h"

using namespace vcl_internal;

WPARAM vcl_internal::MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

Qt::CursorShape CursorShape(TCursor c) {
    switch (c) {
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass: return Qt::WaitCursor;
        case crNo: return Qt::ForbiddenCursor;
        case crAppStart: return Qt::BusyCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        case crNone: return Qt::BlankCursor;
        default: return Qt::ArrowCursor;
    }
}

TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s << ssShift;
    if (keys & MK_CONTROL) s << ssCtrl;
    if (keys & MK_LBUTTON) s << ssLeft;
    if (keys & MK_RBUTTON) s << ssRight;
    if (keys & MK_MBUTTON) s << ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

namespace {

// The pointer as the mouse event being handled saw it. The display server
// tells where the pointer is and which window lies under it only by a round
// trip each (two on X11 for every move the status bar follows). While a mouse
// event is handled, the event holds its point, and the window it came to
// holds the window under it unless another of the program's windows also
// covers the point. It counts only for the handling of that event: a nested
// event loop (a dialog a press opened) asks the server again.
struct TPointerOfEvent {
    QPoint global;
    QPointer<QWidget> window;  // the top-level window the event came to
    int loopLevel = 0;
};

thread_local TPointerOfEvent* pointerOfEvent = nullptr;

class TPointerOfEventScope {
public:
    TPointerOfEventScope(const QMouseEvent* e, QWidget* receiver)
        : pointer_{e->globalPosition().toPoint(), receiver->window(), QThread::currentThread()->loopLevel()},
          previous_(pointerOfEvent) {
        pointerOfEvent = &pointer_;
    }
    ~TPointerOfEventScope() { pointerOfEvent = previous_; }
    TPointerOfEventScope(const TPointerOfEventScope&) = delete;
    TPointerOfEventScope& operator=(const TPointerOfEventScope&) = delete;

private:
    TPointerOfEvent pointer_;
    TPointerOfEvent* previous_;
};

const TPointerOfEvent* PointerOfEvent() {
    return pointerOfEvent && pointerOfEvent->loopLevel == QThread::currentThread()->loopLevel() ? pointerOfEvent
                                                                                                : nullptr;
}

// The window under a point of the event being handled, when only the window
// the event came to holds the point among the program's shown top-level
// windows; nullptr when the server must be asked.
QWidget* WidgetAtPointerOfEvent(const QPoint& p) {
    const TPointerOfEvent* e = PointerOfEvent();
    if (!e || e->global != p || !e->window || !e->window->isVisible()) return nullptr;
    QWidget* top = e->window;
    const QWindow* own = top->windowHandle();
    if (!own || top->testAttribute(Qt::WA_TransparentForMouseEvents) || !own->geometry().contains(p)) return nullptr;
    // The windows with a handle, not the top-level widgets: the application
    // finds those among all its widgets, thousands in a console view.
    for (const QWindow* other : QGuiApplication::topLevelWindows())
        if (other != own && other->isVisible() && other->geometry().contains(p)) return nullptr;
    QWidget* child = top->childAt(top->mapFromGlobal(p));
    return child ? child : top;
}

}  // namespace

TWinControl* FindVCLWindow(const TPoint& screenPoint) {
    const QPoint p(screenPoint.X, screenPoint.Y);
    QWidget* w = WidgetAtPointerOfEvent(p);
    return ControlOfWidget(w ? w : QApplication::widgetAt(p));
}

BOOL GetCursorPos(TPoint* point) {
    if (!point) return FALSE;
    const TPointerOfEvent* e = PointerOfEvent();
    const QPoint p = e ? e->global : QCursor::pos();
    *point = TPoint(p.x(), p.y());
    return TRUE;
}

HWND WindowFromPoint(TPoint screenPoint) {
    TWinControl* c = FindVCLWindow(screenPoint);
    return c && c->HandleAllocated() ? c->Handle() : 0;
}

void TWinControl::SendParentNotify(UINT buttonMessage, QPoint clientPos) {
    QPoint screen = ClientWidget()->mapToGlobal(clientPos);
    std::vector<std::pair<TWinControl*, std::shared_ptr<bool>>> chain;
    for (TWinControl* a = parent_; a; a = a->parent_) chain.emplace_back(a, a->AliveToken().lock());
    for (auto& [ancestor, alive] : chain) {
        if (!alive || !*alive) return;
        QPoint p = ancestor->ClientWidget()->mapFromGlobal(screen);
        ancestor->Perform(WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(buttonMessage), 0), PackPoint(p.x(), p.y()));
    }
}

bool TWinControl::HostMouse(TWidgetHostBase* host, QMouseEvent* e) {
    QPoint pos = e->position().toPoint();
    Qt::MouseButton b = e->button();
    UINT down = b == Qt::LeftButton     ? WM_LBUTTONDOWN
                : b == Qt::RightButton  ? WM_RBUTTONDOWN
                : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                        : 0;
    UINT msg = 0;
    switch (e->type()) {
        case QEvent::MouseButtonPress: msg = down; break;
        case QEvent::MouseButtonDblClick: msg = down ? down + 2 : 0; break;
        case QEvent::MouseButtonRelease: msg = down ? down + 1 : 0; break;
        default: msg = WM_MOUSEMOVE; break;
    }
    e->accept();
    if (!msg) return true;
    auto alive = AliveToken().lock();
    if (msg == down || msg == down + 2) {
        // A new press: a capture left over from a press that never saw its
        // release (the window went away meanwhile) ends here.
        if (captureControl && e->buttons() == b) captureControl = nullptr;
        SendParentNotify(down, pos);
        if (!*alive) return true;
    }
    TMessage m{msg, MouseKeys(e->buttons(), e->modifiers()), PackPoint(pos.x(), pos.y()), 0};
    NativeEventScope lend(this, e, host);
    TPointerOfEventScope pointer(e, ClientWidget());
    WndProc(m);
    e->accept();
    return true;
}

bool TWinControl::HostWheel(QWheelEvent* e) {
    e->accept();
    auto alive = AliveToken().lock();
    TShiftState shift = KeysToShiftState(MouseKeys(e->buttons(), e->modifiers()));
    int delta = e->angleDelta().y();
    QPoint g = e->globalPosition().toPoint();
    TPoint screen(g.x(), g.y());
    TWinControl* form = GetParentWindow(this);
    TWinControl* target = FindControl(GetFocus());
    if (!target || GetParentWindow(target) != form) target = this;
    if (form && form != target && form->OnMouseWheel) {
        bool handled = false;
        form->OnMouseWheel(form, shift, delta, screen, handled);
        if (handled || !*alive) return true;
    }
    WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeys(e->buttons(), e->modifiers())),
                           static_cast<WORD>(static_cast<SHORT>(delta)));
    TMessage m{WM_MOUSEWHEEL, wp, PackPoint(screen.X, screen.Y), 0};
    NativeEventScope lend(target, e, target->clientHost_);
    target->WndProc(m);
    return true;
}

// The tooltip of the control under the pointer: as in the class library, a
// control whose ShowHint is off shows its nearest parent's hint that has it
// on. The control may change the text (from its status provider) or refuse
// the tooltip in CM_HINTSHOW.
bool TWinControl::HostToolTip(TWidgetHostBase* host, QHelpEvent* e) {
    if (host->isFrame) return false;
    TControl* c = ControlAtPos(TPoint(e->pos().x(), e->pos().y()), true);
    if (!c) c = this;
    while (c && !c->ShowHint()) c = c->Parent();
    THintInfo info;
    if (c) {
        QPoint g = e->globalPos();
        info.HintControl = c;
        info.CursorPos = c->ScreenToClient(TPoint(g.x(), g.y()));
        info.HintStr = c->Hint();
        if (c->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0) info.HintStr = UnicodeString();
    }
    if (info.HintStr.IsEmpty()) QToolTip::hideText();
    else QToolTip::showText(e->globalPos(), info.HintStr.Q(), host->AsWidget());
    return true;
}
