// What the files of the control classes share (inside the platform layer only).
#pragma once

#include "Controls.h"

class QWidget;

namespace vcl_internal {

// The control that has the mouse for the length of a press.
extern TControl* captureControl;

inline LPARAM PackPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The windowed control a Qt widget belongs to (its own widget or a part of it).
TWinControl* ControlOfWidget(QWidget* w);

// The Qt mouse buttons and modifiers as a mouse message's key flags.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

}  // namespace vcl_internal

// While one lives, focus moving between windows raises no OnEnter or OnExit
// (a window being torn down lets go of its children).
class QuietFocusScope {
public:
    QuietFocusScope() { ++depth; }
    ~QuietFocusScope() { --depth; }
    static bool Quiet() { return depth > 0; }

private:
    static inline int depth = 0;
};

// Lends a Qt event to a window's default handling for the length of a scope
// (the default handling runs it at most once). However the scope ends, also
// by an exception, the event is not left lent.
class NativeEventScope {
public:
    NativeEventScope(TWinControl* control, QEvent* e, TWidgetHostBase* host);
    ~NativeEventScope();
    NativeEventScope(const NativeEventScope&) = delete;
    NativeEventScope& operator=(const NativeEventScope&) = delete;

private:
    TWinControl* control_;
    std::shared_ptr<bool> alive_;
};

// Hands a control's canvas the device context of a paint pass for the length
// of a scope. However the scope ends (an exception of the painting code stops
// at the error barrier), the canvas gets its earlier context back and never
// keeps one that has gone with the pass.
class CanvasPaintScope {
public:
    CanvasPaintScope(TCanvas* canvas, HDC dc) : canvas_(canvas), previous_(canvas->CurrentHandle()) {
        canvas->SetHandle(dc);
    }
    ~CanvasPaintScope() { canvas_->SetHandle(previous_); }
    CanvasPaintScope(const CanvasPaintScope&) = delete;
    CanvasPaintScope& operator=(const CanvasPaintScope&) = delete;

private:
    TCanvas* canvas_;
    HDC previous_;
};
