// Focus and keyboard: the key state, the focused window, tab stops, the
// input method per window, and Qt key and focus events turned into messages.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <array>

#include "ControlsPrivate.h"
#include "ErrorBarrier.h"
#include "OperatorInput.h"
#include "WidgetHost.h"

using namespace vcl_internal;

namespace {

// Keys held down, from the application's own key events.
class KeyTracker : public QObject {
public:
    // Indexed by virtual key code; the codes QtKeyToVk returns all lie below 256, and 0 means no
    // known key.
    std::array<bool, 256> down{};
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Returns null while there is no application object and tries again at the next call. The filter
// is installed once, on the application, so it sees the events of all widgets.
KeyTracker* Keys() {
    static KeyTracker* tracker = nullptr;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new KeyTracker;
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker;
}

// Runs when the application object is created, so keys pressed before the first GetKeyState call
// are tracked as well.
void InstallKeyTracker() { Keys(); }
Q_COREAPP_STARTUP_FUNCTION(InstallKeyTracker)

WORD QtKeyToVk(int key, Qt::KeyboardModifiers mods) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad modifier separates keys that Qt reports alike: 5 on the keypad becomes
        // VK_NUMPAD0 + 5, the one in the top row '5'.
        if (mods & Qt::KeypadModifier) return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
        return static_cast<WORD>('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; here both are VK_TAB and the direction is left
        // to the shift state.
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Minus: return (mods & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
        case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Equal: return VK_OEM_PLUS;
        case Qt::Key_Comma: return VK_OEM_COMMA;
        case Qt::Key_Period: return (mods & Qt::KeypadModifier) ? VK_DECIMAL : VK_OEM_PERIOD;
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Slash: return (mods & Qt::KeypadModifier) ? VK_DIVIDE : 0xBF;
        default: return 0;
    }
}

// Tab is the form's (its key step moves the focus in tab order): it goes to
// the control that has the focus before Qt can move the focus along its own
// chain, also from a part of a control (the text field of a combo box).
bool RouteTab(QObject* watched, QKeyEvent* k) {
    if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return false;
    // Tab with Ctrl or Alt is not a step through the tab order and takes Qt's normal way.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The application's filter also sees events for objects that are not widgets; these pass, and
    // so does Tab inside a popup.
    if (!w || w->window()->windowType() == Qt::Popup) return false;
    TWinControl* c = ControlOfWidget(w);
    if (!c) return false;
    // Hands the key directly to the control that owns the widget. The true that follows ends Qt's
    // own delivery, so the key is not handled twice.
    Guarded([&] { c->HostEvent(nullptr, k); });
    return true;
}

void (*g_inputWatch)() = nullptr;

bool KeyTracker::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (g_inputWatch && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                         type == QEvent::MouseButtonDblClick || type == QEvent::Wheel))
        Guarded(g_inputWatch);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        WORD vk = QtKeyToVk(k->key(), k->modifiers());
        // Recorded before RouteTab, which can end the filter early, so Tab is tracked too.
        if (vk) down[vk] = type == QEvent::KeyPress;
        if (type == QEvent::KeyPress && RouteTab(watched, k)) return true;
    } else if (type == QEvent::ApplicationDeactivate) {
        // Releases made while another program is active never arrive here; without this reset such
        // keys would seem held down for good.
        down.fill(false);
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace

// There is one watch for the whole program: a new one replaces the old, and null switches it off.
// It runs before the key or mouse event is delivered.
void SetOperatorInputWatch(void (*watch)()) { g_inputWatch = watch; }

TShiftState KeyboardStateToShiftState() {
    TShiftState s;
    // GetKeyState marks a held key with the top bit, which makes the SHORT negative, hence the
    // tests below zero.
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s << ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s << ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s << ssMiddle;
    return s;
}

SHORT GetKeyState(int vk) {
    constexpr SHORT kDown = static_cast<SHORT>(0x8000);
    // Modifiers and mouse buttons come from Qt's current state, all other keys from the tracker.
    // Only the down bit is reported, not the toggle state of keys such as Caps Lock.
    Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (vk) {
        case VK_SHIFT: return (mods & Qt::ShiftModifier) ? kDown : 0;
        case VK_CONTROL: return (mods & Qt::ControlModifier) ? kDown : 0;
        case VK_MENU: return (mods & Qt::AltModifier) ? kDown : 0;
        case VK_LBUTTON: return (buttons & Qt::LeftButton) ? kDown : 0;
        case VK_RBUTTON: return (buttons & Qt::RightButton) ? kDown : 0;
        case VK_MBUTTON: return (buttons & Qt::MiddleButton) ? kDown : 0;
        default: break;
    }
    KeyTracker* t = Keys();
    // Codes outside the table, and calls made before the application exists, read as not pressed.
    if (!t || vk < 0 || vk > 255) return 0;
    return t->down[static_cast<size_t>(vk)] ? kDown : 0;
}

// There is no separate asynchronous state; both calls give the same answer.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

// Gives 0 also when the focused control has no handle yet, and does not create one.
HWND GetFocus() {
    TWinControl* c = ControlOfWidget(QApplication::focusWidget());
    return c && c->HandleAllocated() ? c->Handle() : 0;
}

// The context is the window handle itself in another type. The other calls turn it back and look
// the control up again, and there is nothing to release.
HIMC ImmGetContext(HWND hwnd) { return FindControl(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr; }

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
    TWinControl* c = FindControl(reinterpret_cast<HWND>(context));
    if (!c) return FALSE;
    c->ClientWidget()->setAttribute(Qt::WA_InputMethodEnabled, open != FALSE);
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC context) {
    TWinControl* c = FindControl(reinterpret_cast<HWND>(context));
    return c && c->ClientWidget()->testAttribute(Qt::WA_InputMethodEnabled) ? TRUE : FALSE;
}

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

void TWinControl::SetTabStop(bool v) {
    tabStop_ = v;
    // An own-drawn host takes the focus by Tab or not at all. Other widgets can still be focused
    // by a click when the tab stop is off.
    if (host_->ownDrawn) ClientWidget()->setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
    else ClientWidget()->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::Focused() const { return ClientWidget()->hasFocus(); }

// One hidden or disabled ancestor is enough to refuse the focus.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    HandleNeeded();
    ClientWidget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetFocusByKey(bool forward) {
    HandleNeeded();
    // Qt's styles draw the focus mark once the window has seen the keyboard
    // move the focus.
    Widget()->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // Only this counts as the keyboard's focus: Qt also moves the focus
    // with its tab reason on its own, when the focused widget is hidden.
    focusByKeyAsked_ = true;
    ClientWidget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    focusByKeyAsked_ = false;
}

void TWinControl::SetImeMode(TImeMode mode) {
    imeMode_ = mode;
    // Both imDisable and imClose switch the input method off for the widget; every other mode
    // leaves it available.
    ClientWidget()->setAttribute(Qt::WA_InputMethodEnabled, mode != imDisable && mode != imClose);
}

void TWinControl::SetOpaque(bool opaque) {
    // Asked at every invalidation of a composited tree; Qt works out the
    // window's opacity again on every set.
    if (Widget()->testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }

// With KeyPreview the form sees each key of its controls first; a key it
// sets to 0 goes no further.
void TWinControl::WMKeyDown(TMessage& m) {
    WORD key = static_cast<WORD>(m.WParam);
    TShiftState shift = KeyboardStateToShiftState();
    // Holding the token keeps the flag readable after a handler has deleted the control.
    auto alive = AliveToken().lock();
    TWinControl* top = GetParentWindow(this);
    // A form that has the focus itself is left out here, or it would see its own key twice.
    if (top != this && top->PreviewsKeys()) {
        top->KeyDown(key, shift);
        if (!*alive || key == 0) return;
    }
    // key is passed by reference, so the control sees what the form made of it, and a handler that
    // sets it to 0 keeps it from the default handling.
    KeyDown(key, shift);
    if (*alive && key != 0) DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    WORD key = static_cast<WORD>(m.WParam);
    TShiftState shift = KeyboardStateToShiftState();
    auto alive = AliveToken().lock();
    TWinControl* top = GetParentWindow(this);
    if (top != this && top->PreviewsKeys()) {
        top->KeyUp(key, shift);
        if (!*alive || key == 0) return;
    }
    KeyUp(key, shift);
    if (*alive && key != 0) DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
    auto ch = static_cast<char16_t>(m.WParam);
    auto alive = AliveToken().lock();
    TWinControl* top = GetParentWindow(this);
    if (top != this && top->PreviewsKeys()) {
        top->KeyPress(ch);
        if (!*alive || ch == 0) return;
    }
    // The character is handled like a key: the form may change it or set it to 0 before the
    // control sees it. DefaultHandler still gets the message as it came, not the changed
    // character.
    KeyPress(ch);
    if (*alive && ch != 0) DefaultHandler(m);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown && !InTeardown()) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp && !InTeardown()) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress && !InTeardown()) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter && !InTeardown()) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit && !InTeardown()) OnExit(this);
}

// Turns one Qt key event into messages and afterwards decides what the widget itself receives. It
// reports the event as handled in every case, also when the control died on the way.
bool TWinControl::HostKey(QKeyEvent* e) {
    auto alive = AliveToken().lock();
    WORD vk = QtKeyToVk(e->key(), e->modifiers());
    TWidgetHostBase* host = clientHost_;
    if (e->type() == QEvent::KeyRelease) {
        // Cleared just before the message goes out, so the widget gets the release only if the
        // handling of this very message sets the flag.
        nativeKeyAllowed_ = false;
        TMessage up{WM_KEYUP, vk, 1, 0};
        WndProc(up);
        if (*alive && nativeKeyAllowed_) host->NativeEvent(e);
        e->accept();
        return true;
    }
    nativeKeyAllowed_ = false;
    nativeCharAllowed_ = false;
    // The window's key step comes first (menu shortcuts, dialog keys): a key
    // it takes reaches no control.
    if (vk) {
        TShiftState shift = KeysToShiftState(MouseKeys(QGuiApplication::mouseButtons(), e->modifiers()));
        // The mouse-style key word carries Shift and Ctrl but not Alt, so Alt is added here.
        if (e->modifiers() & Qt::AltModifier) shift << ssAlt;
        if (GetParentWindow(this)->DialogKey(this, vk, shift)) {
            e->accept();
            return true;
        }
        if (!*alive) return true;
    }
    // The low bits are the repeat count of 1, and bit 30 says that the key was already down, so an
    // auto-repeated key gives 0x40000001.
    LPARAM flags = 1 | (e->isAutoRepeat() ? (1 << 30) : 0);
    TMessage down{WM_KEYDOWN, vk, flags, 0};
    if (vk) WndProc(down);
    else nativeKeyAllowed_ = true;
    if (!*alive) return true;
    QString text = e->text();
    // One message per UTF-16 unit: a character outside the basic plane arrives as two WM_CHAR
    // messages.
    for (QChar ch : text) {
        TMessage c{WM_CHAR, ch.unicode(), flags, 0};
        WndProc(c);
        if (!*alive) return true;
    }
    // The original event goes on only if neither part was refused. If just the text was allowed,
    // the widget gets the text under an unknown key; if just the key was, it gets the key without
    // text.
    if (nativeKeyAllowed_ && (text.isEmpty() || nativeCharAllowed_)) {
        host->NativeEvent(e);
    } else if (nativeCharAllowed_ && !text.isEmpty()) {
        QKeyEvent textOnly(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), text);
        host->NativeEvent(&textOnly);
    } else if (nativeKeyAllowed_) {
        QKeyEvent keyOnly(QEvent::KeyPress, e->key(), e->modifiers(), QString());
        host->NativeEvent(&keyOnly);
    }
    // A key belongs to the focused window alone; Qt must not pass it to the parents.
    e->accept();
    return true;
}

bool TWinControl::HostFocus(QFocusEvent* e) {
    // Inside a quiet scope a focus change is left to Qt and raises no messages.
    if (QuietFocusScope::Quiet()) return false;
    bool in = e->type() == QEvent::FocusIn;
    Qt::FocusReason reason = e->reason();
    // A popup opening or closing borrows the focus for a while, which is no change of focus for
    // the program.
    if (reason == Qt::PopupFocusReason) return false;
    if (reason == Qt::ActiveWindowFocusReason) {
        // Another program becoming active moves no focus inside this one;
        // another window of this program does.
        if (in) {
            if (!focusLostToOtherWindow_) return false;
            focusLostToOtherWindow_ = false;
        } else {
            QWidget* active = QApplication::activeWindow();
            // With no active window the focus went to another program, and nothing is announced.
            // If another window of this program is active, the loss is announced and remembered,
            // so that the later return is announced too.
            if (!active || active == Widget()->window()) return false;
            focusLostToOtherWindow_ = true;
        }
    }
    auto alive = AliveToken().lock();
    if (in) {
        // Qt's tab reason alone counts as Program; only a call of SetFocusByKey gives Key.
        focusCause_ = focusByKeyAsked_                 ? FocusCause::Key
                      : reason == Qt::MouseFocusReason ? FocusCause::Mouse
                                                       : FocusCause::Program;
    }
    TMessage m{in ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, 0};
    {
        NativeEventScope lend(this, e, clientHost_);
        WndProc(m);
    }
    if (!*alive) return true;
    // The form learns of the new focus only after WM_SETFOCUS has been handled. A loss sends
    // CM_EXIT to the control itself, which raises OnExit.
    if (in) GetParentWindow(this)->ChildFocused(this);
    else Perform(CM_EXIT, 0, 0);
    return true;
}
