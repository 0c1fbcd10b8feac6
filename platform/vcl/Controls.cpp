/*
 * Controls here are backed by Qt widgets but behave like message-driven windows: a Qt event enters
 * through RouteHostEvent and HostEvent, becomes a Windows-style message, and runs through WndProc
 * and Dispatch to a handler, a virtual method and at last the user's On... event. DefaultHandler
 * is the way back, handing the original Qt event to the native widget or noting that it may have
 * it. Graphic controls own no widget, so their windowed parent paints them, routes mouse messages
 * to them and invalidates on their behalf. The handle map, the mouse capture and the queue of
 * invalidated rectangles are shared by all controls. User handlers may delete the control they run
 * for, so code that touches a control after a handler first looks at its alive flag. A parent's
 * handle is created before those of its children and destroyed after them.
 */
#include "Controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_map>

#include "DeviceContext.h"
#include "WidgetHost.h"

// --- Handles, keyboard state, shift states ----------------------------------------------

namespace {

// The map is built on first use, so it works even when called during static initialization.
// CreateWnd enters a control and DestroyHandle takes it out; the map does not own the controls.
std::unordered_map<HWND, TWinControl*>& HandleMap() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// The control that receives mouse messages while a button is held, or nullptr. It is not owned:
// the destructor and RemoveControl clear it, so that no later message goes to a control that is
// gone.
TControl* captureControl = nullptr;
// A depth rather than a flag, because a control painted by PaintTo may call PaintTo itself; the
// inner call must not end the outer one.
int renderingPaintTo = 0;

// Keys held down, from the application's own key events.
class KeyTracker : public QObject {
public:
    // Indexed by virtual key code, 0 to 255; true from the press until the release or until the
    // application loses activation.
    std::array<bool, 256> down{};
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Returns nullptr until the application object exists, so a caller must check. The first call
// after that creates the tracker and installs it as a filter on the application, where it sees key
// events before their receivers do.
KeyTracker* Keys() {
    static KeyTracker* tracker = nullptr;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new KeyTracker;
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker;
}

void InstallKeyTracker() { Keys(); }
// Qt runs this as the application object is constructed. Without it the tracker would start at the
// first GetKeyState call and would not know of keys pressed earlier.
Q_COREAPP_STARTUP_FUNCTION(InstallKeyTracker)

WORD QtKeyToVk(int key, Qt::KeyboardModifiers mods) {
    // Virtual key codes of letters and digits are their ASCII codes, so Key_C gives 'A' + 2 = 67,
    // which is 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt uses the same key value for both sets of digits and tells them apart by the modifier:
        // 5 on the keypad becomes VK_NUMPAD0 + 5, while 5 in the top row becomes '5'.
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
        // Qt reports Shift+Tab as a key of its own. Both map to VK_TAB, and a handler tells the
        // direction from ssShift.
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
        // Zero stands for a key without a code: the tracker ignores it, and HostKey sends no
        // WM_KEYDOWN for it but lets the native widget have the key.
        default: return 0;
    }
}

// Only watches: the result of the base class filter is passed on, so the events still reach their
// receivers.
bool KeyTracker::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        WORD vk = QtKeyToVk(k->key(), k->modifiers());
        if (vk) down[vk] = e->type() == QEvent::KeyPress;
    } else if (e->type() == QEvent::ApplicationDeactivate) {
        // Once another program is active, the releases go there and are not seen here. Without
        // this reset, a key held during the switch would count as down until it was pressed and
        // released again.
        down.fill(false);
    }
    return QObject::eventFilter(watched, e);
}

// Takes the buttons held after the event, as Qt reports them, so the message for a left release
// carries no MK_LBUTTON. A left press with Shift gives MK_LBUTTON | MK_SHIFT = 1 | 4 = 5.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

// Each coordinate keeps its low 16 bits. Negative values, common while a captured mouse is dragged
// out of a control, survive: -3 is stored as 0xFFFD and GET_X_LPARAM reads it back as -3. Values
// outside -32768..32767 wrap.
LPARAM PackPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

// A cursor value without a case of its own gets the arrow.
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

namespace {

// The range ends just below WM_MOUSEWHEEL, so wheel messages are not routed to graphic children;
// their point is in screen coordinates, which IsControlMouseMsg does not expect.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK; }

}  // namespace

TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s << ssShift;
    if (keys & MK_CONTROL) s << ssCtrl;
    if (keys & MK_LBUTTON) s << ssLeft;
    if (keys & MK_RBUTTON) s << ssRight;
    if (keys & MK_MBUTTON) s << ssMiddle;
    // The key bits of a mouse message have no place for Alt, so it is asked of the keyboard state
    // instead.
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

// For key messages, whose WParam holds the key code and says nothing of modifiers or buttons.
TShiftState KeyboardStateToShiftState() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s << ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s << ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s << ssMiddle;
    return s;
}

// Down is reported by the high bit alone, which makes the SHORT negative; callers therefore test
// for < 0. The toggle state that Windows puts in the low bit is not reported. Modifiers and mouse
// buttons come from Qt's own state, other keys from the tracker.
SHORT GetKeyState(int vk) {
    constexpr SHORT kDown = static_cast<SHORT>(0x8000);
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
    // Checked before indexing, as the array has 256 places; with no application object yet, every
    // key outside the switch counts as up.
    if (!t || vk < 0 || vk > 255) return 0;
    return t->down[static_cast<size_t>(vk)] ? kDown : 0;
}

// The answer rests on events Qt has already processed, as in GetKeyState, so a key change still
// waiting in the queue does not show.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

// Gives nullptr for a handle that is not in the map, such as one already destroyed. Code that
// keeps a handle instead of a pointer can thus find out later whether the control still has that
// window.
TWinControl* FindControl(HWND handle) {
    auto& map = HandleMap();
    auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second;
}

namespace {

// The windowed control a Qt widget belongs to (its own widget or a part of it).
TWinControl* ControlOfWidget(QWidget* w) {
    // Climbs from an inner part of a composite widget to the host around it. A host whose control
    // has been cleared, as at the start of ~TWinControl, is passed over and the search goes on to
    // its parents.
    for (; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<TWidgetHostBase*>(w)) {
            if (host->control) return host->control;
        }
    }
    return nullptr;
}

}  // namespace

TWinControl* FindVCLWindow(const TPoint& screenPoint) {
    QWidget* w = QApplication::widgetAt(QPoint(screenPoint.X, screenPoint.Y));
    return ControlOfWidget(w);
}

HWND WindowFromPoint(TPoint screenPoint) {
    TWinControl* c = FindVCLWindow(screenPoint);
    return c && c->HandleAllocated() ? c->Handle() : 0;
}

// Gives 0 when the focused widget belongs to no control, or to one that has no handle yet; asking
// does not create a handle.
HWND GetFocus() {
    TWinControl* c = ControlOfWidget(QApplication::focusWidget());
    return c && c->HandleAllocated() ? c->Handle() : 0;
}

// Gives the outermost window of the parent chain, not the direct parent. A windowed control
// without a parent is its own answer; a graphic control without one gives nullptr.
TWinControl* GetParentWindow(TControl* control) {
    if (!control) return nullptr;
    TWinControl* top = dynamic_cast<TWinControl*>(control);
    for (TWinControl* p = control->Parent(); p; p = p->Parent()) top = p;
    return top;
}

bool IsRenderingPaintTo() { return renderingPaintTo > 0; }

namespace {

// Invalidated rectangles wait here until their window is about to repaint,
// and then go to Qt as one region per window, in top-to-bottom,
// left-to-right order: Qt appends such rectangles to a region one by one in
// constant time, where merging each into the window's dirty region as it
// comes costs time in proportion to the rectangles already there (a console
// invalidates a hundred meters in one tick).
struct PendingUpdate {
    // A handle rather than a pointer: if the control loses its window before the flush,
    // FindControl fails and the entry is dropped.
    HWND hwnd;
    // In client coordinates, already clipped to the client widget and not empty.
    QRect rect;
};
std::vector<PendingUpdate> pendingUpdates;
// Windows to which an update request is posted, so that they flush these.
std::vector<QPointer<QWidget>> windowsToUpdate;

}  // namespace

// The erase argument has no effect, because HostPaint sends WM_ERASEBKGND before WM_PAINT whatever
// was asked. The result is FALSE only for an unknown handle; a hidden window still gives TRUE.
BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL) {
    TWinControl* c = FindControl(hwnd);
    if (!c) return FALSE;
    QWidget* w = c->ClientWidget();
    // A new request cancels an earlier ValidateRect; otherwise HostPaint would skip the paint that
    // this request leads to.
    if (auto* host = dynamic_cast<TWidgetHostBase*>(w)) host->validated = false;
    if (!w->isVisible() || !w->updatesEnabled()) return TRUE;  // Qt would drop it as well
    // No rectangle means the whole client area. Otherwise the part outside is cut off: in a client
    // area of 100 by 50, a 20 by 20 rectangle at (90, 40) shrinks to 10 by 10, and one wholly
    // outside becomes empty and is not queued.
    QRect r = rect ? QRect(rect->Left, rect->Top, rect->Width(), rect->Height()) & w->rect() : w->rect();
    if (r.isEmpty()) return TRUE;
    pendingUpdates.push_back({hwnd, r});
    QWidget* window = w->window();
    // One request per top-level window is enough until FlushInvalidations clears the list. The low
    // priority lets events already waiting be handled first, so that their rectangles join the
    // same flush.
    if (std::find(windowsToUpdate.begin(), windowsToUpdate.end(), window) == windowsToUpdate.end()) {
        windowsToUpdate.emplace_back(window);
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
    return TRUE;
}

void FlushInvalidations() {
    // Cleared even when no rectangle waits, so that the next InvalidateRect posts a new request
    // instead of relying on one already used up.
    windowsToUpdate.clear();
    if (pendingUpdates.empty()) return;
    std::vector<PendingUpdate> batch;
    // The queue is emptied before Qt is called, so a rectangle that arrives during the loop lands
    // in the next batch and does not disturb this one.
    batch.swap(pendingUpdates);
    auto key = [](const PendingUpdate& u) {
        // The handle comes first to bring the rectangles of one window together; bottom and right
        // come last so that equal rectangles end up side by side, where the loop below can drop
        // the repeats.
        return std::tuple(u.hwnd, u.rect.top(), u.rect.left(), u.rect.bottom(), u.rect.right());
    };
    std::sort(batch.begin(), batch.end(), [&](const PendingUpdate& a, const PendingUpdate& b) { return key(a) < key(b); });
    for (size_t i = 0; i < batch.size();) {
        const HWND hwnd = batch[i].hwnd;
        QRegion region;
        // The inner loop moves the outer index on, one window per round. With entries (5, A), (5,
        // A), (7, B) the first round updates window 5 with A alone and the second updates window 7
        // with B.
        for (QRect last; i < batch.size() && batch[i].hwnd == hwnd; ++i) {
            if (batch[i].rect == last) continue;  // a rectangle invalidated twice
            last = batch[i].rect;
            region += last;
        }
        if (TWinControl* c = FindControl(hwnd)) c->ClientWidget()->update(region);
    }
}

// The rectangle is ignored: the whole window counts as painted, and HostPaint skips its next paint
// once. Both widgets of a framed control are marked.
BOOL ValidateRect(HWND hwnd, const TRect*) {
    TWinControl* c = FindControl(hwnd);
    if (!c) return FALSE;
    for (QWidget* w : {c->Widget(), c->ClientWidget()}) {
        auto* host = dynamic_cast<TWidgetHostBase*>(w);
        // A control that validates itself while it paints must not mark its host, or the next real
        // repaint would be the one skipped.
        if (host && !host->inPaint) host->validated = true;
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !c->Widget()->isVisible()) return FALSE;
    // The waiting rectangles go to Qt before the repaint, so they do not stay queued behind it.
    // repaint() then paints the whole client widget before this function returns.
    FlushInvalidations();
    c->ClientWidget()->repaint();
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, TPoint* point) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !point) return FALSE;
    *point = c->ClientToScreen(*point);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, TPoint* point) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !point) return FALSE;
    *point = c->ScreenToClient(*point);
    return TRUE;
}

// The context is the window handle under another type, so nothing is allocated and
// ImmReleaseContext has nothing to give back. An unknown window yields nullptr.
HIMC ImmGetContext(HWND hwnd) { return FindControl(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr; }

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
    TWinControl* c = FindControl(reinterpret_cast<HWND>(context));
    if (!c) return FALSE;
    // Open or closed is kept as Qt's input method attribute on the client widget. SetImeMode
    // writes the same attribute, so the later of the two calls wins.
    c->ClientWidget()->setAttribute(Qt::WA_InputMethodEnabled, open != FALSE);
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC context) {
    TWinControl* c = FindControl(reinterpret_cast<HWND>(context));
    return c && c->ClientWidget()->testAttribute(Qt::WA_InputMethodEnabled) ? TRUE : FALSE;
}

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

// --- TControl -----------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
    ControlStyle << csCaptureMouse << csClickEvents << csSetCaption << csDoubleClicks;
    // Set directly: SetColor would take this for the user's own choice and clear parentColor_.
    color_ = clWindow;
    parentColor_ = true;
    font_.OnChange = [this](TObject*) { FontChanged(); };
}

// The shared flag goes down first, so that callers further up the stack holding a copy of it see
// that the control is gone. The font's callback captures this and is taken off before the members
// are destroyed. A windowed control has already left its parent in ~TWinControl, so the last line
// serves graphic controls.
TControl::~TControl() {
    *alive_ = false;
    font_.OnChange = nullptr;
    if (captureControl == this) captureControl = nullptr;
    if (parent_) parent_->RemoveControl(this);
}

// The parent is a window and answers from Qt's real screen position. A graphic control at (8, 4)
// in a client area that starts at (100, 200) gives (108, 204); without a parent its own position
// is returned.
TPoint TControl::ClientOrigin() const {
    TPoint p(left_, top_);
    return parent_ ? p + parent_->ClientOrigin() : p;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    bool sizeChanged = width != width_ || height != height_;
    // A refused size falls back to the current one, but the move to the new position still takes
    // place.
    if (sizeChanged && !CanResize(width, height)) {
        width = width_;
        height = height_;
        sizeChanged = false;
    }
    // Besides saving work, this ends the recursion when a realignment sets bounds that already
    // hold.
    if (left == left_ && top == top_ && !sizeChanged) return;
    TRect old = BoundsRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (windowed_) {
        // windowed_ is set in TWinControl's constructor, which is what makes this cast valid.
        static_cast<TWinControl*>(this)->PlaceWidget();
    } else if (visible_) {
        // Both places need painting: the old one to show what was behind the control, the new one
        // to show the control.
        InvalidateInParent(old);
        InvalidateInParent(BoundsRect());
    }
    // A copy of the shared flag outlives the control. Resize runs the user's OnResize, which may
    // delete it, and no member may be touched after that.
    auto alive = alive_;
    if (sizeChanged) {
        if (windowed_) static_cast<TWinControl*>(this)->Realign();
        Resize();
        if (!*alive) return;
    }
    // A changed size or place moves the aligned neighbours too. When this call comes from the
    // parent's own AlignControls, its realigning_ flag makes the request return at once.
    if (parent_ && align_ != alNone) parent_->Realign();
    if (*alive && parent_) parent_->ControlBoundsChanged(this);
}

// RemoveControl must run first, as it needs the old parent_ to find the control in its lists. The
// inherited font and colour are then taken from the new parent, if the control follows its parent
// in them.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
    ParentFontChanged();
    ParentColorChanged();
    Invalidate();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Not Invalidate(), which does nothing for a control that is already marked invisible; a
    // graphic control being hidden must still have its area repainted.
    if (!windowed_) InvalidateInParent(BoundsRect());
    VisibleChanged();
    if (parent_ && align_ != alNone) parent_->Realign();
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    EnabledChanged();
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::SetColor(TColor c) {
    // A colour set from outside ends the following of the parent, even when it equals the current
    // one. copyingParent_ is up while ParentColorChanged calls this, so an inherited colour leaves
    // the link in place.
    if (!copyingParent_) parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void TControl::SetText(const UnicodeString& text) {
    if (text == GetText()) return;
    text_ = text;
    TextChanged();
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->Realign();
}

void TControl::SetCursor(TCursor c) { cursor_ = c; }

void TControl::FontChanged() {
    if (!copyingParent_) parentFont_ = false;
    Invalidate();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // While the flag is up, a FontChanged set off by Assign does not take the copied font for the
    // user's own choice, and parentFont_ stays on.
    copyingParent_ = true;
    font_.Assign(parent_->Font());
    copyingParent_ = false;
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    copyingParent_ = true;
    SetColor(parent_->Color());
    copyingParent_ = false;
}

bool TControl::MouseCapture() const { return captureControl == this; }

// Taking the capture replaces the previous holder without telling it. Giving it up works only for
// the present holder, so a control that already lost the capture cannot end another's.
void TControl::SetMouseCapture(bool v) {
    if (v) captureControl = this;
    else if (captureControl == this) captureControl = nullptr;
}

TControl* TControl::CaptureControl() { return captureControl; }

void TControl::InvalidateInParent(const TRect& r) {
    if (parent_ && parent_->HandleAllocated()) ::InvalidateRect(parent_->Handle(), &r, TRUE);
}

void TControl::Invalidate() {
    if (visible_) InvalidateInParent(BoundsRect());
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

// The end of a list is the front: PaintControls draws from the start, and ControlAtPos searches
// from the end. For a window, raise() keeps Qt's stacking in step. Windowed and graphic children
// have separate lists, so a graphic control moves only among its own kind.
void TControl::BringToFront() {
    if (!parent_) return;
    TWinControl* p = parent_;
    if (windowed_) {
        auto* w = static_cast<TWinControl*>(this);
        auto& list = p->windows_;
        list.erase(std::find(list.begin(), list.end(), w));
        list.push_back(w);
        w->Widget()->raise();
    } else {
        auto& list = p->graphics_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.push_back(this);
        Invalidate();
    }
}

void TControl::SendToBack() {
    if (!parent_) return;
    TWinControl* p = parent_;
    if (windowed_) {
        auto* w = static_cast<TWinControl*>(this);
        auto& list = p->windows_;
        list.erase(std::find(list.begin(), list.end(), w));
        list.insert(list.begin(), w);
        w->Widget()->lower();
    } else {
        auto& list = p->graphics_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.insert(list.begin(), this);
        Invalidate();
    }
}

// Runs the message at once, without a queue. Result starts at 0, which is what the caller gets if
// no handler sets it.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& message) { Dispatch(message); }

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP: WMMouseButton(message); break;
        case WM_MOUSEMOVE: WMMouseMove(message); break;
        case WM_MOUSEWHEEL: WMMouseWheel(message); break;
        default: TComponent::Dispatch(message); break;
    }
}

void TControl::WMMouseButton(TMessage& m) {
    auto alive = alive_;
    DefaultHandler(m);  // the window's own handling comes first
    if (!*alive) return;
    int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    TShiftState shift = KeysToShiftState(m.WParam);
    // csNoStdEvents holds back MouseDown and MouseUp only; capture, Click and DblClick go on as
    // usual.
    bool std = !ControlStyle.Contains(csNoStdEvents);
    TMouseButton button = mbLeft;
    switch (m.Msg) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP: button = mbRight; break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP: button = mbMiddle; break;
        default: break;
    }
    switch (m.Msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // The capture is taken before the user's handler runs, so that a MouseDown handler can
            // still release it.
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (button == mbLeft && ControlStyle.Contains(csClickEvents)) clicked_ = true;
            if (std) MouseDown(button, shift, x, y);
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            // The second press of a double click is a press too, then the double click.
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // The second press gives MouseDown with ssDouble and then DblClick, unless MouseDown
            // deleted the control. clicked_ is not set here, so the release that follows gives
            // MouseUp but no second Click.
            if (std) MouseDown(button, shift << ssDouble, x, y);
            if (*alive && button == mbLeft && ControlStyle.Contains(csDoubleClicks)) DblClick();
            break;
        default:  // a release
            // The capture ends before Click and MouseUp, so a handler that opens a dialog does not
            // hold the mouse back from it.
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
            if (button == mbLeft && clicked_) {
                // Cleared before Click, whose handler may run an event loop of its own in which
                // more mouse messages arrive.
                clicked_ = false;
                // The captured mouse may be let go outside the control. In a client area 80 wide,
                // a release at x = 95 gives MouseUp without Click.
                if (ClientRect().Contains(TPoint(x, y))) Click();
                if (!*alive) return;
            }
            if (std) MouseUp(button, shift, x, y);
            break;
    }
}

void TControl::WMMouseMove(TMessage& m) {
    auto alive = alive_;
    DefaultHandler(m);
    if (!*alive) return;
    if (!ControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

// The low word of WParam holds the keys and the high word the signed turn of the wheel. Unlike in
// other mouse messages, the point is in screen coordinates. The default handling follows only if
// no handler claimed the turn.
void TControl::WMMouseWheel(TMessage& m) {
    TShiftState shift = KeysToShiftState(LOWORD(m.WParam));
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    if (!DoMouseWheel(shift, GET_WHEEL_DELTA_WPARAM(m.WParam), pos)) DefaultHandler(m);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// --- TWinControl --------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, new TWidgetHost<QWidget>) {}

// Without a separate client host, one widget serves as both outside and client area. With one, the
// outer widget is only a frame: HostPaint draws it through PaintFrame, and HostEvent leaves its
// mouse events alone.
TWinControl::TWinControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost)
    : TControl(owner), host_(host), clientHost_(clientHost ? clientHost : host) {
    windowed_ = true;
    host_->control = this;
    clientHost_->control = this;
    if (clientHost_ != host_) host_->isFrame = true;
    QWidget* w = host_->AsWidget();
    // An explicit hide keeps Qt from showing this widget together with its parent; it appears once
    // the control has a handle and is visible.
    w->hide();
    w->setFocusPolicy(host_->ownDrawn ? Qt::NoFocus : Qt::ClickFocus);
    brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
    // Marked first, so that Realign and the end of RemoveControl do nothing while the children go.
    // Each deleted child takes itself out of the lists through RemoveControl, which is what makes
    // the two loops below end.
    MarkDestroying();
    // Qt events during the teardown (focus leaving a hidden widget) reach nothing.
    host_->control = nullptr;
    clientHost_->control = nullptr;
    while (!windows_.empty()) delete windows_.back();
    while (!graphics_.empty()) delete graphics_.back();
    // Must happen here and not in ~TControl: RemoveControl treats the control as a TWinControl and
    // uses its handle and widget, which are still present at this point.
    if (parent_) parent_->RemoveControl(this);
    DestroyHandle();
    delete host_->AsWidget();
}

QWidget* TWinControl::Widget() const { return host_->AsWidget(); }
QWidget* TWinControl::ClientWidget() const { return clientHost_->AsWidget(); }

// Graphic controls take the first indexes and windows the rest. With 3 graphic and 2 windowed
// children, index 4 is windows_[4 - 3], the second window. An index out of range gives nullptr.
TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) return nullptr;
    size_t i = static_cast<size_t>(index);
    return i < graphics_.size() ? graphics_[i] : windows_[i - graphics_.size()];
}

// Expects a control that has already left its former parent, as SetParent sees to; otherwise it
// would stand in two lists. The widget of a windowed child follows when TWinControl::SetParent
// calls PlaceWidget.
void TWinControl::InsertControl(TControl* control) {
    if (!control || control->parent_ == this) return;
    control->parent_ = this;
    if (control->windowed_) windows_.push_back(static_cast<TWinControl*>(control));
    else graphics_.push_back(control);
    if (control->align_ != alNone) Realign();
    ControlBoundsChanged(control);
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->parent_ != this) return;
    if (captureControl == control) captureControl = nullptr;
    if (control->windowed_) {
        auto* w = static_cast<TWinControl*>(control);
        windows_.erase(std::find(windows_.begin(), windows_.end(), w));
        w->DestroyHandle();
        // The widget must not be deleted with this window's widget.
        w->Widget()->hide();
        w->Widget()->setParent(nullptr);
    } else {
        // Done while parent_ is still set, because the invalidation goes through it.
        if (control->visible_) control->InvalidateInParent(control->BoundsRect());
        graphics_.erase(std::find(graphics_.begin(), graphics_.end(), control));
    }
    control->parent_ = nullptr;
    if (Destroying()) return;
    if (control->align_ != alNone) Realign();
    ControlBoundsChanged(nullptr);
}

bool TWinControl::ContainsControl(TControl* control) const {
    for (TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    // The position is in client coordinates of this window. Windows are tried before graphic
    // controls because they lie above what is painted on the client area, and each list is
    // searched from its end, where the front control stands.
    auto hit = [&](TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(pos);
    };
    if (allowWinControls) {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (hit(*it)) return *it;
    }
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

// Creates the window on demand, and the parent's first. Code that only wants to know whether there
// is one asks HandleAllocated.
HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (handle_) return;
    // Creating the parent's handle also creates those of its visible children, this one perhaps
    // among them; CreateHandle then finds handle_ set and returns.
    if (parent_ && !parent_->HandleAllocated()) parent_->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle() {
    if (handle_) return;
    CreateWnd();
    // Hidden children stay without a handle until VisibleChanged creates it. The loop goes by
    // index, so a child added on the way does not upset it.
    for (size_t i = 0; i < windows_.size(); ++i) {
        TWinControl* child = windows_[i];
        if (child->Visible()) child->CreateHandle();
    }
    // A control without a parent is not shown here; for a top-level window VisibleChanged does
    // that.
    if (parent_) Widget()->setVisible(Visible());
}

// The control and its widget remain, so CreateHandle can make a new window later. Children go
// first, and DestroyWnd runs while the handle is still valid and in the map.
void TWinControl::DestroyHandle() {
    if (!handle_) return;
    for (TWinControl* child : windows_) child->DestroyHandle();
    DestroyWnd();
    HandleMap().erase(handle_);
    DeallocateHWnd(handle_);
    handle_ = 0;
    if (parent_ || !IsTopLevelWindow()) Widget()->hide();
}

void TWinControl::CreateWnd() {
    // A message sent to the handle enters the same WndProc as one made from a Qt event.
    handle_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    // Entered before PlaceWidget, which may show the widget: code run by the events this causes
    // must be able to find the control by its handle.
    HandleMap()[handle_] = this;
    PlaceWidget();
}

void TWinControl::DestroyWnd() {}

void TWinControl::PlaceWidget() {
    QWidget* w = Widget();
    QWidget* want = parent_ ? parent_->ClientWidget() : nullptr;
    // Compared first because QWidget::setParent hides the widget even when the parent stays the
    // same. After a real change the last line of this method shows it again, and marks left by
    // ValidateRect no longer apply.
    if (w->parentWidget() != want) {
        w->setParent(want);
        host_->validated = false;
        clientHost_->validated = false;
    }
    if (IsTopLevelWindow()) {
        w->move(left_, top_);
        w->resize(width_, height_);
    } else {
        w->setGeometry(left_, top_, width_, height_);
    }
    if (parent_ && handle_) w->setVisible(Visible());
}

// Takes over a move or resize that came from outside, such as the user dragging the window's edge.
// The fields are written directly, because SetBounds would pass the geometry back to Qt. Events
// caused by PlaceWidget itself find equal numbers and end at the comparison.
void TWinControl::HostGeometryChanged() {
    if (!IsTopLevelWindow()) return;
    QWidget* w = Widget();
    QRect g = w->geometry();
    if (g.x() == left_ && g.y() == top_ && g.width() == width_ && g.height() == height_) return;
    bool sizeChanged = g.width() != width_ || g.height() != height_;
    left_ = g.x();
    top_ = g.y();
    width_ = g.width();
    height_ = g.height();
    if (sizeChanged) {
        Realign();
        Resize();
    }
}

// Leaving the old parent destroyed the handle, so a control moved between two parents gets a new
// one; a handle kept elsewhere no longer finds it. The widget is put into the new parent before
// the window is created.
void TWinControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    TControl::SetParent(parent);
    PlaceWidget();
    if (parent_ && parent_->HandleAllocated() && Visible()) CreateHandle();
}

void TWinControl::SetEnabled(bool v) {
    if (v == Enabled()) return;
    Widget()->setEnabled(v);
    TControl::SetEnabled(v);
}

void TWinControl::SetCursor(TCursor c) {
    TControl::SetCursor(c);
    // This is the window's own cursor. IsControlMouseMsg changes the widget's cursor on each move
    // to suit the graphic child under the pointer.
    ClientWidget()->setCursor(CursorShape(c));
}

void TWinControl::VisibleChanged() {
    if (parent_) {
        if (Visible() && parent_->HandleAllocated()) CreateHandle();
        if (handle_) Widget()->setVisible(Visible());
    } else if (IsTopLevelWindow()) {
        if (Visible()) HandleNeeded();
        Widget()->setVisible(Visible());
    }
}

TPoint TWinControl::ClientOrigin() const {
    QPoint p = ClientWidget()->mapToGlobal(QPoint(0, 0));
    return TPoint(p.x(), p.y());
}

// With a single widget the client area is the control's full size, taken from its own fields. With
// a frame, only the inner widget knows how much room is left.
TRect TWinControl::ClientRect() const {
    if (clientHost_ == host_) return TRect(0, 0, width_, height_);
    QWidget* c = ClientWidget();
    return TRect(0, 0, c->width(), c->height());
}

bool TWinControl::Showing() const {
    if (!Visible() || !handle_) return false;
    if (parent_) return parent_->Showing();
    return Widget()->isVisible();
}

// An own-drawn control never takes the focus from Qt by a click; its code calls SetFocus if it
// wants that. A native widget accepts clicks either way, and the tab stop adds the Tab key.
void TWinControl::SetTabStop(bool v) {
    tabStop_ = v;
    if (host_->ownDrawn) ClientWidget()->setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
    else ClientWidget()->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::Focused() const { return ClientWidget()->hasFocus(); }

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    // GetFocus reports 0 for a focused control without a handle, so the window is created first.
    HandleNeeded();
    ClientWidget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetImeMode(TImeMode mode) {
    imeMode_ = mode;
    ClientWidget()->setAttribute(Qt::WA_InputMethodEnabled, mode != imDisable && mode != imClose);
}

void TWinControl::SetOpaque(bool opaque) { Widget()->setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

void TWinControl::Invalidate() {
    if (handle_) ::InvalidateRect(handle_, nullptr, ControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // Offered to all children; those with parentFont_ off ignore it. A child that takes the font
    // passes it on in the same way, so the change travels down the tree.
    for (size_t i = 0; i < static_cast<size_t>(ControlCount()); ++i) Controls(static_cast<int>(i))->ParentFontChanged();
    ApplyWidgetStyle();
}

void TWinControl::ColorChanged() {
    brush_.SetColor(Color());
    TControl::ColorChanged();
    for (size_t i = 0; i < static_cast<size_t>(ControlCount()); ++i) Controls(static_cast<int>(i))->ParentColorChanged();
    ApplyWidgetStyle();
}

// Calls nest: only the one that brings the count back to 0 realigns, and a call too many does
// nothing.
void TWinControl::EnableAlign() {
    if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

// Each SetBounds in AlignControls asks for a realignment of this window again; realigning_ turns
// those requests away, which would otherwise recurse.
void TWinControl::Realign() {
    if (alignDisabled_ > 0 || realigning_ || Destroying()) return;
    realigning_ = true;
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
    realigning_ = false;
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
    // Each group takes its strip from what the earlier ones left, in child order within a group.
    // In 200 by 100, a top control 20 high leaves 200 by 80; a left control 50 wide then gets (0,
    // 20) with 50 by 80, and a client control (50, 20) with 150 by 80.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() != a || !c->Visible()) continue;
            switch (a) {
                case alTop:
                    c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
                    // The height is read again after SetBounds, so a control that refused its new
                    // size still gives up exactly the room it occupies.
                    rect.Top += c->Height();
                    break;
                case alBottom:
                    c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
                    rect.Bottom -= c->Height();
                    break;
                case alLeft:
                    c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
                    rect.Left += c->Width();
                    break;
                case alRight:
                    c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
                    rect.Right -= c->Width();
                    break;
                // Client controls do not reduce the rectangle, so several of them lie on top of
                // each other with the same bounds.
                default: c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); break;
            }
        }
    }
}

void TWinControl::ScrollBy(int dx, int dy) {
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    // Lowered by hand: EnableAlign would realign and put aligned children back where they were
    // before the scroll.
    alignDisabled_--;
    Invalidate();
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    if (!dc) return;
    QPoint target = dc->origin + QPoint(x, y);
    // While the count is above 0, HostPaint paints even a window marked as validated; otherwise it
    // would be missing from the picture.
    ++renderingPaintTo;
    if (QImage* img = dc->Pixels()) {
        Widget()->render(img, target, QRegion(), QWidget::DrawChildren);
    } else if (dc->painter) {
        dc->painter->save();
        // The target already includes the context's origin, so the painter's own transform is set
        // aside for the rendering and restored after it.
        dc->painter->resetTransform();
        Widget()->render(dc->painter, target, QRegion(), QWidget::DrawChildren);
        dc->painter->restore();
    }
    --renderingPaintTo;
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    size_t start = 0;
    if (first) {
        auto it = std::find(graphics_.begin(), graphics_.end(), first);
        // Painting starts at the given control and goes on to those in front of it; one that is
        // not a graphic child of this window paints nothing.
        start = it == graphics_.end() ? graphics_.size() : static_cast<size_t>(it - graphics_.begin());
    }
    QRect clip = dc->LogicalClip();
    for (size_t i = start; i < graphics_.size(); ++i) {
        TControl* c = graphics_[i];
        if (!c->Visible()) continue;
        QRect bounds(c->Left(), c->Top(), c->Width(), c->Height());
        if (!clip.isNull() && !clip.intersects(bounds)) continue;
        // The child gets a context with its own origin and size, so it draws from (0, 0) wherever
        // it stands in the window.
        TDeviceContext sub(dc, QPoint(c->Left(), c->Top()), QSize(c->Width(), c->Height()));
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&sub), 0);
    }
}

void TWinControl::WndProc(TMessage& message) {
    if (IsMouseMessage(message.Msg) && IsControlMouseMsg(message)) return;
    TControl::WndProc(message);
}

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* target = nullptr;
    TControl* cap = captureControl;
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    if (cap) {
        // A graphic child holding the capture gets the message wherever the pointer is. If
        // anything else holds it, this window included, no child is a target and the window
        // handles the message itself.
        if (cap->parent_ == this && !cap->windowed_) target = cap;
    } else {
        // Disabled graphic controls are skipped, so their mouse messages go to what lies behind
        // them or to the window.
        target = ControlAtPos(pos, false);
    }
    if (m.Msg == WM_MOUSEMOVE && handle_) {
        TCursor c = target ? target->Cursor() : Cursor();
        ClientWidget()->setCursor(CursorShape(c));
    }
    if (!target) return false;
    // The point is made relative to the child: (120, 45) in the window is (20, 5) for a child at
    // (100, 40). It may be negative under capture.
    TMessage routed{m.Msg, m.WParam, PackPoint(pos.X - target->Left(), pos.Y - target->Top()), 0};
    target->WndProc(routed);
    m.Result = routed.Result;
    return true;
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT: WMPaint(message); break;
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: WMKeyDown(message); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: WMKeyUp(message); break;
        case WM_CHAR: WMChar(message); break;
        case CM_ENTER: CMEnter(message); break;
        case CM_EXIT: CMExit(message); break;
        default: TControl::Dispatch(message); break;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_SETREDRAW: {
            bool on = message.WParam != 0;
            ClientWidget()->setUpdatesEnabled(on);
            if (Widget() != ClientWidget()) Widget()->setUpdatesEnabled(on);
            return;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        // The event is not delivered here, only permitted. One Qt key event stands for both
        // WM_KEYDOWN and WM_CHAR, so HostKey waits for the verdict on both before it decides what
        // the widget gets.
        case WM_SYSKEYUP: nativeKeyAllowed_ = true; return;
        case WM_CHAR: nativeCharAllowed_ = true; return;
        default: DeliverNative(message); return;
    }
}

void TWinControl::DeliverNative(TMessage& message) {
    if (!native_ || !nativeHost_) return;
    QEvent::Type t = native_->type();
    bool match = false;
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: match = t == QEvent::MouseButtonPress; break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: match = t == QEvent::MouseButtonDblClick; break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: match = t == QEvent::MouseButtonRelease; break;
        case WM_MOUSEMOVE: match = t == QEvent::MouseMove; break;
        case WM_MOUSEWHEEL: match = t == QEvent::Wheel; break;
        case WM_SETFOCUS: match = t == QEvent::FocusIn; break;
        case WM_KILLFOCUS: match = t == QEvent::FocusOut; break;
        default: break;
    }
    // A handler may send itself some other message while an event is being handled; such a message
    // must not use up the event.
    if (!match) return;
    QEvent* e = native_;
    // Cleared before the call, so that a second DefaultHandler, or one reached from inside
    // NativeEvent, does not deliver the event again.
    native_ = nullptr;  // once only
    nativeHost_->NativeEvent(e);
}

void TWinControl::WMPaint(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    auto alive = AliveToken().lock();
    // The window's own face comes first, as the graphic children are drawn on top of it. A message
    // without a device context paints nothing.
    PaintWindow(dc);
    if (alive && *alive) PaintControls(dc, nullptr);
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    if (QPainter* p = dc->Prepare()) {
        TRect r = ClientRect();
        p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Color()));
    }
    m.Result = 1;
}

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }
void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::WMKeyDown(TMessage& m) {
    WORD key = static_cast<WORD>(m.WParam);
    auto alive = AliveToken().lock();
    KeyDown(key, KeyboardStateToShiftState());
    // KeyDown takes the key by reference, so a handler swallows it by setting it to 0.
    // DefaultHandler is then not called, and nativeKeyAllowed_ stays false.
    if (*alive && key != 0) DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    WORD key = static_cast<WORD>(m.WParam);
    auto alive = AliveToken().lock();
    KeyUp(key, KeyboardStateToShiftState());
    if (*alive && key != 0) DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
    auto ch = static_cast<char16_t>(m.WParam);
    auto alive = AliveToken().lock();
    KeyPress(ch);
    if (*alive && ch != 0) DefaultHandler(m);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// --- Qt events into messages --------------------------------------------------------------

bool RouteHostEvent(TWidgetHostBase* host, QEvent* e) {
    // ~TWinControl clears the pointer before it tears the widget down, so late events end here as
    // not handled.
    if (!host->control) return false;
    return host->control->HostEvent(host, e);
}

bool TWinControl::HostEvent(TWidgetHostBase* host, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (host->isFrame) return false;
            return HostMouse(host, static_cast<QMouseEvent*>(e));
        case QEvent::Wheel: return HostWheel(static_cast<QWheelEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return HostKey(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
        case QEvent::FocusOut: return HostFocus(static_cast<QFocusEvent*>(e));
        case QEvent::Paint: return HostPaint(host, static_cast<QPaintEvent*>(e));
        case QEvent::Resize:
        case QEvent::Move:
            // Only the outer widget's geometry is the control's own; a client widget inside a
            // frame moves and resizes as a consequence.
            if (host == host_) HostGeometryChanged();
            return true;
        case QEvent::Close: return HostClose(e);
        default: return false;
    }
}

void TWinControl::SendParentNotify(UINT buttonMessage, QPoint clientPos) {
    QPoint screen = ClientWidget()->mapToGlobal(clientPos);
    std::vector<std::pair<TWinControl*, std::shared_ptr<bool>>> chain;
    // The whole chain is collected, with alive flags, before the first handler runs. A handler may
    // delete an ancestor, after which its parent_ could not be followed; the walk stops at the
    // first one found dead.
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
    UINT down = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : 0;
    UINT msg = 0;
    switch (e->type()) {
        case QEvent::MouseButtonPress: msg = down; break;
        // For each button the release is the press message plus 1 and the double click plus 2:
        // WM_RBUTTONDOWN is 0x204, its release 0x205 and its double click 0x206. Other buttons
        // have no message and stay 0.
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
    // Lent to DeliverNative for the length of WndProc, so that DefaultHandler can pass the event
    // to the widget that received it.
    native_ = e;
    nativeHost_ = host;
    WndProc(m);
    if (*alive) native_ = nullptr;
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
    // The wheel goes to the focused control rather than the one under the pointer, as long as both
    // are in the same top-level window.
    if (!target || GetParentWindow(target) != form) target = this;
    // If the form is itself the target, its handler gets the turn through the message below;
    // calling it here as well would count it twice.
    if (form && form != target && form->OnMouseWheel) {
        bool handled = false;
        form->OnMouseWheel(form, shift, delta, screen, handled);
        if (handled || !*alive) return true;
    }
    // The turn is stored as a signed 16-bit number in the high word: -120 becomes 0xFF88 and is
    // read back as -120.
    WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeys(e->buttons(), e->modifiers())), static_cast<WORD>(static_cast<SHORT>(delta)));
    TMessage m{WM_MOUSEWHEEL, wp, PackPoint(screen.X, screen.Y), 0};
    auto targetAlive = target->AliveToken().lock();
    target->native_ = e;
    target->nativeHost_ = target->clientHost_;
    target->WndProc(m);
    if (*targetAlive) target->native_ = nullptr;
    return true;
}

bool TWinControl::HostKey(QKeyEvent* e) {
    auto alive = AliveToken().lock();
    WORD vk = QtKeyToVk(e->key(), e->modifiers());
    TWidgetHostBase* host = clientHost_;
    if (e->type() == QEvent::KeyRelease) {
        nativeKeyAllowed_ = false;
        TMessage up{WM_KEYUP, vk, 1, 0};
        WndProc(up);
        if (*alive && nativeKeyAllowed_) host->NativeEvent(e);
        e->accept();
        return true;
    }
    nativeKeyAllowed_ = false;
    nativeCharAllowed_ = false;
    // The low part is a repeat count of 1. Bit 30 says that the key was already down, which is how
    // a handler tells auto-repeat from a first press.
    LPARAM flags = 1 | (e->isAutoRepeat() ? (1 << 30) : 0);
    TMessage down{WM_KEYDOWN, vk, flags, 0};
    if (vk) WndProc(down);
    else nativeKeyAllowed_ = true;
    if (!*alive) return true;
    QString text = e->text();
    // One WM_CHAR for each UTF-16 unit, so a character beyond the basic plane arrives as two
    // messages. They are sent even if the key handler swallowed the key.
    for (QChar ch : text) {
        TMessage c{WM_CHAR, ch.unicode(), flags, 0};
        WndProc(c);
        if (!*alive) return true;
    }
    // If both halves were allowed, the original event goes on. If only the character was, the
    // widget gets its text under an unknown key, so that it inserts it without acting on the key.
    // If only the key was, it gets the key without text.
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
    bool in = e->type() == QEvent::FocusIn;
    Qt::FocusReason reason = e->reason();
    // An open popup menu borrows the focus, which does not count as the control losing it.
    if (reason == Qt::PopupFocusReason) return false;
    if (reason == Qt::ActiveWindowFocusReason) {
        // Another program becoming active moves no focus inside this one;
        // another window of this program does.
        if (in) {
            if (!focusLostToOtherWindow_) return false;
            focusLostToOtherWindow_ = false;
        } else {
            QWidget* active = QApplication::activeWindow();
            // No active window means that another program took over, and the control keeps its
            // focus as far as messages go. If a different window of this program is active,
            // WM_KILLFOCUS is sent and the flag remembers it, so that the return to this window
            // sends WM_SETFOCUS to match.
            if (!active || active == Widget()->window()) return false;
            focusLostToOtherWindow_ = true;
        }
    }
    auto alive = AliveToken().lock();
    TMessage m{in ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, 0};
    native_ = e;
    nativeHost_ = clientHost_;
    WndProc(m);
    if (!*alive) return true;
    native_ = nullptr;
    // Enter and exit come after the focus message, and only if its handlers left the control
    // alive.
    Perform(in ? CM_ENTER : CM_EXIT, 0, 0);
    return true;
}

bool TWinControl::HostPaint(TWidgetHostBase* host, QPaintEvent* e) {
    // A native widget paints itself; false leaves the event to it.
    if (!host->ownDrawn) return false;
    if (host->validated && !IsRenderingPaintTo()) {
        // The mark is good for one skipped paint; the next one goes through unless ValidateRect is
        // called again.
        host->validated = false;
        return true;
    }
    host->validated = false;
    QWidget* w = host->AsWidget();
    QPainter painter(w);
    TDeviceContext dc(&painter, w, e->region());
    if (host->isFrame) {
        PaintFrame(&dc);
        return true;
    }
    auto alive = AliveToken().lock();
    // Tells ValidateRect that a paint is under way. After the messages the flag may be taken down
    // only if the control survived, since its host is deleted with it.
    host->inPaint = true;
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    if (*alive) Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
    if (*alive) host->inPaint = false;
    return true;
}

// --- Graphic and custom controls -------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& message) {
    if (message.Msg == WM_PAINT) WMPaint(message);
    else TControl::Dispatch(message);
}

void TGraphicControl::WMPaint(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    // The former handle is put back afterwards, so that a paint started from within another one of
    // the same control leaves the outer canvas usable.
    HDC previous = canvas_.CurrentHandle();
    canvas_.SetHandle(dc);
    Paint();
    canvas_.SetHandle(previous);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::TCustomControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost)
    : TWinControl(owner, host, clientHost) {}

TCustomControl::~TCustomControl() = default;

// Called from TWinControl::WMPaint before the graphic children are drawn. The canvas works on the
// given context only during Paint and then returns to the handle it had.
void TCustomControl::PaintWindow(HDC dc) {
    HDC previous = canvas_.CurrentHandle();
    canvas_.SetHandle(dc);
    Paint();
    canvas_.SetHandle(previous);
}
