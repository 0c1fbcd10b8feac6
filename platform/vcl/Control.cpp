// TControl: position, size, parent, visibility, font, colour, text, mouse
// capture, z-order, and the base message map of the mouse.
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "ControlsPrivate.h"
#include "Menus.h"

using namespace vcl_internal;

// Holds the behaviour that windowed and unwindowed controls share. A change of state is stored
// first and then passed on: a windowed control moves its own widget, an unwindowed one marks a
// rectangle of its parent for repainting, and an aligned one has the parent lay its children out
// again. Mouse messages run from Perform through WndProc and Dispatch to a handler, which calls
// the methods that raise the program's events. An event may delete the control, so code that goes
// on afterwards keeps a copy of alive_ and tests it. The mouse capture is one pointer shared by
// all controls.
TControl* vcl_internal::captureControl = nullptr;

TControl::TControl(TComponent* owner) : TComponent(owner) {
    ControlStyle << csCaptureMouse << csClickEvents << csSetCaption << csDoubleClicks;
    // Written straight to the field, because SetColor would clear parentColor_.
    color_ = clWindow;
    parentColor_ = true;
    font_.OnChange = [this](TObject*) {
        ++paintSerial_;
        FontChanged();
    };
    margins_.OnChange = [this] {
        if (alignWithMargins_ && align_ != alNone && parent_) parent_->Realign();
    };
}

// All four edges are stored before OnChange runs, so a change of several edges costs the parent
// one layout pass, and equal values cost none.
void TMargins::SetBounds(int left, int top, int right, int bottom) {
    if (left == left_ && top == top_ && right == right_ && bottom == bottom_) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    if (OnChange) OnChange();
}

void TControl::SetAlignWithMargins(bool v) {
    if (v == alignWithMargins_) return;
    alignWithMargins_ = v;
    if (align_ != alNone && parent_) parent_->Realign();
}

TControl::~TControl() {
    *alive_ = false;
    // Both callbacks hold a bare this, so they are cut before the rest of the object goes away.
    font_.OnChange = nullptr;
    margins_.OnChange = nullptr;
    // The capture pointer outlives the control and must not be left pointing at it.
    if (captureControl == this) captureControl = nullptr;
    if (parent_) parent_->RemoveControl(this);
}

// True also when only an ancestor is being destroyed: a button on a dying form may not be marked
// itself, yet its events must stay quiet. The event methods below ask this before they call the
// program.
bool TControl::InTeardown() const {
    if (TComponent::InTeardown()) return true;
    for (const TWinControl* p = parent_; p; p = p->Parent())
        if (p->Destroying()) return true;
    return false;
}

// Adds up positions through the parents: a control at (5, 7) whose parent's client origin is (110,
// 120) gives (115, 127).
TPoint TControl::ClientOrigin() const {
    TPoint p(left_, top_);
    return parent_ ? p + parent_->ClientOrigin() : p;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    bool sizeChanged = width != width_ || height != height_;
    // A refused size drops only the resize; a new left or top still takes effect.
    if (sizeChanged && !CanResize(width, height)) {
        width = width_;
        height = height_;
        sizeChanged = false;
    }
    if (sizeChanged && !OnConstrainedResize.Empty() && !InTeardown()) {
        auto alive = alive_;
        // Zero means no limit, so a handler sets just the limits it wants.
        int minW = 0, minH = 0, maxW = 0, maxH = 0;
        OnConstrainedResize.Raise(static_cast<TObject*>(this), minW, minH, maxW, maxH);
        if (!*alive) return;
        if (maxW > 0 && width > maxW) width = maxW;
        if (maxH > 0 && height > maxH) height = maxH;
        // The minimum is applied after the maximum and so wins a conflict: width 500 with maximum
        // 400 and minimum 450 ends as 450.
        if (minW > 0 && width < minW) width = minW;
        if (minH > 0 && height < minH) height = minH;
        sizeChanged = width != width_ || height != height_;
    }
    if (left == left_ && top == top_ && !sizeChanged) return;
    // Taken before the fields change, since an unwindowed control must have both the place it
    // leaves and the place it takes repainted.
    TRect old = BoundsRect();
    NoteLayoutChange();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (windowed_) {
        static_cast<TWinControl*>(this)->PlaceWidget();
    } else if (visible_) {
        InvalidateInParent(old);
        InvalidateInParent(BoundsRect());
    }
    auto alive = alive_;
    if (sizeChanged) {
        // The children are laid out before Resize raises the event, so a handler sees them in
        // their new places.
        if (windowed_) static_cast<TWinControl*>(this)->Realign();
        Resize();
        if (!*alive) return;
    }
    // An aligned control does not decide its own place; the parent may correct the bounds just
    // stored.
    if (parent_ && align_ != alNone) parent_->Realign();
    if (*alive && parent_) parent_->ControlBoundsChanged(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        // movingTo_ is set only while the old parent lets go, so that during the removal the new
        // parent can be known. It is null again before the insertion.
        movingTo_ = parent;
        parent_->RemoveControl(this);
        movingTo_ = nullptr;
    }
    if (parent) parent->InsertControl(this);
    // The new parent's font and colour are taken over only where the control still follows its
    // parent; with a null parent both calls do nothing.
    ParentFontChanged();
    ParentColorChanged();
    Invalidate();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    NoteLayoutChange();
    // Invalidate would skip a control that has just been hidden, but the parent must repaint the
    // area it leaves, so the rectangle is marked directly.
    if (!windowed_) InvalidateInParent(BoundsRect());
    VisibleChanged();
    if (parent_ && align_ != alNone) parent_->Realign();
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    ++paintSerial_;
    EnabledChanged();
}

// Switching this on copies the parent's font at once; switching it off keeps the font as it is.
void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::SetColor(TColor c) {
    // Cleared before the comparison: setting the colour the control already has still ends its
    // following of the parent.
    if (!copyingParent_) parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ++paintSerial_;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void TControl::SetText(const UnicodeString& text) {
    if (text == GetText()) return;
    text_ = text;
    ++paintSerial_;
    TextChanged();
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    // Also needed for a change to alNone, since the siblings may now take the freed space.
    if (parent_) parent_->Realign();
}

void TControl::SetCursor(TCursor c) { cursor_ = c; }

void TControl::FontChanged() {
    // A font change from outside ends the following of the parent; one made by ParentFontChanged
    // does not, as copyingParent_ is set meanwhile.
    if (!copyingParent_) parentFont_ = false;
    Invalidate();
}

void TControl::ColorChanged() { Invalidate(); }

// Assign can come back through font_.OnChange into FontChanged. The copyingParent_ flag around it
// keeps parentFont_ set, so the next change of the parent's font is followed too.
void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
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

// A release counts only from the control that holds the capture, so one control cannot end
// another's.
void TControl::SetMouseCapture(bool v) {
    if (v) captureControl = this;
    else if (captureControl == this) captureControl = nullptr;
}

TControl* TControl::CaptureControl() { return captureControl; }

void TControl::InvalidateInParent(const TRect& r) {
    if (parent_ && parent_->HandleAllocated()) ::InvalidateRect(parent_->Handle(), &r, TRUE);
}

void TControl::Invalidate() {
    // Counted even for a hidden control, so the serial also shows changes that caused no repaint.
    ++paintSerial_;
    if (visible_) InvalidateInParent(BoundsRect());
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

// Windowed and unwindowed children stand in separate lists, and the end of a list is the front.
// The list and the widget's stacking must change together.
void TControl::BringToFront() {
    if (!parent_) return;
    NoteLayoutChange();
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
    NoteLayoutChange();
    TWinControl* p = parent_;
    if (windowed_) {
        auto* w = static_cast<TWinControl*>(this);
        auto& list = p->windows_;
        list.erase(std::find(list.begin(), list.end(), w));
        // The start of the list is the back, matching lower() on the widget.
        list.insert(list.begin(), w);
        w->Widget()->lower();
    } else {
        auto& list = p->graphics_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.insert(list.begin(), this);
        Invalidate();
    }
}

// Runs the message at once, without a queue, and returns what the handlers left in Result.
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
        case CM_MOUSEWHEEL: CMMouseWheel(message); break;
        case WM_CONTEXTMENU: WMContextMenu(message); break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: CMMouseEnterLeave(message); break;
        default: TComponent::Dispatch(message); break;
    }
}

void TControl::WMMouseButton(TMessage& m) {
    auto alive = alive_;
    DefaultHandler(m);  // the window's own handling comes first
    if (!*alive) return;
    // The coordinates are signed: with the mouse captured, a drag past the left edge gives a
    // negative x.
    int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    TShiftState shift = KeysToShiftState(m.WParam);
    // csNoStdEvents mutes MouseDown and MouseUp only; clicks and the context menu still come.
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
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // Remembers that the press began here. The second press of a double click does not set
            // it, so press, release, double click, release gives one Click and one DblClick.
            if (button == mbLeft && ControlStyle.Contains(csClickEvents)) clicked_ = true;
            if (std) MouseDown(button, shift, x, y);
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            // The second press of a double click is a press too, then the double click.
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (std) MouseDown(button, shift << ssDouble, x, y);
            if (*alive && button == mbLeft && ControlStyle.Contains(csDoubleClicks)) DblClick();
            break;
        default:  // a release
            if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
            if (button == mbLeft && clicked_) {
                // Cleared before Click, which may delete the control. A release outside the client
                // area uses up the press without a click.
                clicked_ = false;
                if (ClientRect().Contains(TPoint(x, y))) Click();
                if (!*alive) return;
            }
            if (std) MouseUp(button, shift, x, y);
            if (*alive && button == mbRight) {
                // The end of a right click asks for the context menu, as the
                // window system does.
                TPoint screen = ClientToScreen(TPoint(x, y));
                Perform(WM_CONTEXTMENU, 0, PackPoint(screen.X, screen.Y));
            }
            break;
    }
}

void TControl::WMContextMenu(TMessage& m) {
    // A nonzero Result means the menu has already been dealt with.
    if (m.Result) return;
    if (TPopupMenu* popup = PopupMenu(); popup && popup->AutoPopup) {
        popup->SetPopupComponent(this);
        popup->Popup(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        m.Result = 1;
        return;
    }
    if (HasNativeContextMenu()) return;
    // Without a menu of its own the control asks its parent, so the nearest ancestor with an
    // automatic popup serves it, unless a control with a native menu comes first and ends the
    // search.
    if (parent_) m.Result = parent_->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
}

TPopupMenu* TControl::PopupMenu() const {
    // The weak token tells whether the menu still exists, so a deleted menu reads as none and
    // popupMenu_ is never followed after that.
    auto alive = popupMenuAlive_.lock();
    return alive && *alive ? popupMenu_ : nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    popupMenuAlive_ = menu ? menu->AliveToken() : std::weak_ptr<bool>();
    // A text box with a menu of the program's shows that one only.
    if (windowed_)
        static_cast<TWinControl*>(this)->ClientWidget()->setContextMenuPolicy(menu ? Qt::NoContextMenu
                                                                                   : Qt::DefaultContextMenu);
}

void TControl::CMMouseEnterLeave(TMessage& m) {
    auto alive = alive_;
    const bool enter = m.Msg == CM_MOUSEENTER;
    // The control's own events run for the control itself (LParam 0)...
    if (m.LParam == 0) enter ? MouseEnter() : MouseLeave();
    // ...and its parents hear of it, each with the control in LParam.
    if (!*alive || !parent_) return;
    // The first control's pointer travels up unchanged: for a label on a panel on a form, both
    // panel and form receive the label.
    parent_->Perform(m.Msg, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::MouseEnter() {
    if (OnMouseEnter && !InTeardown()) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave && !InTeardown()) OnMouseLeave(this);
}

void TControl::WMMouseMove(TMessage& m) {
    auto alive = alive_;
    DefaultHandler(m);
    if (!*alive) return;
    if (!ControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

// The control's own events come first, then its parents, and the native handling only when none of
// them took the wheel.
void TControl::WMMouseWheel(TMessage& m) {
    TShiftState shift = KeysToShiftState(LOWORD(m.WParam));
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    auto alive = alive_;
    if (DoMouseWheel(shift, GET_WHEEL_DELTA_WPARAM(m.WParam), pos) || !*alive) return;
    if (WheelToParent(m) || !*alive) return;
    DefaultHandler(m);
}

void TControl::CMMouseWheel(TMessage& m) {
    TShiftState shift = KeysToShiftState(LOWORD(m.WParam));
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    auto alive = alive_;
    // A control deleted by its handler also answers 1, which stops the sender from offering the
    // wheel any further.
    m.Result = DoMouseWheel(shift, GET_WHEEL_DELTA_WPARAM(m.WParam), pos) || !*alive || WheelToParent(m) ? 1 : 0;
}

bool TControl::WheelToParent(const TMessage& m) {
    // The form (a window without a parent) had the first look at the wheel.
    TWinControl* parent = Parent();
    if (!parent || !parent->Parent()) return false;
    return parent->Perform(CM_MOUSEWHEEL, m.WParam, m.LParam) != 0;
}

void TControl::Click() {
    if (OnClick && !InTeardown()) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick && !InTeardown()) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown && !InTeardown()) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove && !InTeardown()) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp && !InTeardown()) OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    auto alive = alive_;
    // If this event handles the wheel, the accumulator is left untouched.
    if (OnMouseWheel && !InTeardown()) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled || !*alive) return true;
    // Whole notches go on as downs and ups; a part of one waits for the rest.
    constexpr int kNotch = 120;
    // Three turns of 50 give 50, 100 and 150: the third raises one up and leaves 30. A single -240
    // raises two downs.
    wheelAccumulator_ += wheelDelta;
    while (*alive && std::abs(wheelAccumulator_) >= kNotch) {
        bool down = wheelAccumulator_ < 0;
        wheelAccumulator_ += down ? kNotch : -kNotch;
        // The call stands before handled in the expression, so a later notch is still raised when
        // an earlier one was handled.
        handled = (down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos)) || handled;
    }
    return handled || !*alive;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelDown && !InTeardown()) OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelUp && !InTeardown()) OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TControl::Resize() {
    if (OnResize && !InTeardown()) OnResize(this);
}
