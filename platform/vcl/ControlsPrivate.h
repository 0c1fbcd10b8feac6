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
