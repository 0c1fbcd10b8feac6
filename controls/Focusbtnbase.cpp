/*
 * Turns mouse and space bar input into the clicks of a focusable button that can latch. MouseDown
 * and KeyDown start a press, and MouseUp and KeyUp end it through Release, which flips the latch
 * and raises OnClick. Dragging out or losing the focus drops the press without a click. The
 * setters only store a value and invalidate, because Paint has the face drawn again from the
 * current state.
 */
#include "Focusbtnbase.h"

TFocusBtnBase::TFocusBtnBase(TComponent* owner) : THvCustomControl(owner), glyph_(std::make_unique<TBitmap>()) {
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
    TControl::SetColor(clBtnFace);
}

TFocusBtnBase::~TFocusBtnBase() = default;

void TFocusBtnBase::SetDown(bool v) {
    if (Panel() || !switching_ || v == down_) return;
    down_ = v;
    Invalidate();
}

void TFocusBtnBase::SetSwitching(bool v) {
    if (Panel() || v == switching_) return;
    switching_ = v;
    if (!v) down_ = false;
    Invalidate();
}

void TFocusBtnBase::SetDownColor(TColor c) {
    if (c == downColor_) return;
    downColor_ = c;
    Invalidate();
}

void TFocusBtnBase::SetDownFontColor(TColor c) {
    if (c == downFontColor_) return;
    downFontColor_ = c;
    Invalidate();
}

void TFocusBtnBase::SetColor(TColor c) {
    if (c == Color()) return;
    THvCustomControl::SetColor(c);
    Invalidate();
}

// The lower limit also keeps CellWidth from dividing by zero: a 100-pixel glyph with 4 cells gives
// 25 pixels each.
void TFocusBtnBase::SetNumGlyphs(int n) {
    if (n < 1 || n > 4) return;
    numGlyphs_ = n;
    Invalidate();
}

void TFocusBtnBase::SetGlyph(TBitmap* bitmap) {
    glyph_->Assign(bitmap);
    Invalidate();
}

void TFocusBtnBase::SetEnabled(bool v) {
    if (v == Enabled()) return;
    THvCustomControl::SetEnabled(GetLocked() ? false : v);
    Invalidate();
}

// The lock is passed on first because SetEnabled reads GetLocked: when unlocking, a lock still in
// place would turn the true into false.
void TFocusBtnBase::SetLocked(int locked) {
    THvCustomControl::SetLocked(locked);
    SetEnabled(!locked);
}

void TFocusBtnBase::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft) {
        THvCustomControl::MouseDown(button, shift, x, y);
        return;
    }
    if (Panel()) return;
    SetFocus();
    pressed_ = true;
    Invalidate();
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TFocusBtnBase::MouseMove(TShiftState shift, int x, int y) {
    if (!pressed_) {
        THvCustomControl::MouseMove(shift, x, y);
        return;
    }
    // The far edges still count as inside: at the default width of 75, x = 75 keeps the press and
    // 76 cancels it.
    if (x < 0 || y < 0 || x > Width() || y > Height()) {
        // Dragged out: the press is cancelled and does not come back.
        pressed_ = false;
        Invalidate();
    }
}

// The latch flips before OnClick, so the handler reads the new Down. The handler may free the
// button, so the alive flag is held here and tested before any member is touched again.
void TFocusBtnBase::Release(bool byMouse, TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    pressed_ = false;
    if (switching_) SetDown(!down_);
    Invalidate();
    if (OnClick) OnClick(this);
    if (!*alive) return;
    if (byMouse && OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TFocusBtnBase::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (pressed_) Release(true, button, shift, x, y);
    else THvCustomControl::MouseUp(button, shift, x, y);
}

// While the press lasts, repeated space key downs go to the base and start nothing new.
void TFocusBtnBase::KeyDown(WORD& key, TShiftState shift) {
    if (key == VK_SPACE && !pressed_) {
        SetFocus();
        pressed_ = true;
        Invalidate();
    } else {
        THvCustomControl::KeyDown(key, shift);
    }
}

void TFocusBtnBase::KeyUp(WORD& key, TShiftState shift) {
    // Without byMouse, OnMouseUp is not raised, so the button and position passed here go unused.
    if (key == VK_SPACE && pressed_) Release(false, mbLeft, shift, 0, 0);
    else THvCustomControl::KeyUp(key, shift);
}

void TFocusBtnBase::Paint() {
    // The face is rebuilt at every paint.
    RefreshCmpImg(nullptr);
    THvCustomControl::Paint();
}

void TFocusBtnBase::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        default: THvCustomControl::Dispatch(message); break;
    }
}

void TFocusBtnBase::WMSetFocus(TMessage&) {
    TWinControl::SetFocus();
    Invalidate();
}

void TFocusBtnBase::WMKillFocus(TMessage&) {
    pressed_ = false;
    Invalidate();
}
