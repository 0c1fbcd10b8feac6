// Synthetic operator input for GUI tests (offscreen): mouse and keys go
// through Qt's own delivery, so the widget under the point receives them as
// it would from the window system.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <Qt>

class TControl;
class TWinControl;
class TCustomForm;

namespace hvtest {

// Shows the form and makes it the active window (focus events need that).
void ShowActive(TCustomForm* form);

// Mouse at a point in a control's client coordinates; a graphic control is
// reached through its parent's window, as the window system would.
void MousePress(TControl* c, int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
void MouseRelease(TControl* c, int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
void MouseMove(TControl* c, int x, int y);
// A move with buttons held and modifier keys down, as the window system
// delivers it during a drag (or, with no buttons, a hover).
void MouseMoveHeld(TControl* c, int x, int y, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers m = {});
void MouseClick(TControl* c, int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
void MouseDoubleClick(TControl* c, int x, int y);
void Wheel(TControl* c, int x, int y, int delta);

// Keys to the focused widget of the control's window.
void KeyPress(TWinControl* c, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers m = {});
void KeyRelease(TWinControl* c, Qt::Key key, Qt::KeyboardModifiers m = {});
void KeyClick(TWinControl* c, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers m = {});
void TypeText(TWinControl* c, const QString& text);

// The tooltip that comes up when the pointer rests at a point of a control
// (empty when none comes up).
QString ToolTipAt(TControl* c, int x, int y);

// What the window shows now (its widget rendered with its children).
QImage Grab(TWinControl* c);
// Pictures side by side on one white sheet, 10 pixels apart, for a gallery.
QImage SideBySide(const std::vector<QImage>& shots);
// Where two pictures differ: "none", "the sizes", or the box around the
// differing pixels ("x,y wxh").
std::string ImageDifferences(const QImage& a, const QImage& b);

}  // namespace hvtest
