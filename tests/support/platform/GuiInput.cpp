/*
 * Feeds synthetic mouse, wheel, key and tooltip events to a form's Qt widgets, and captures and
 * compares what they draw. Mouse, wheel and tooltip positions are client points of a control,
 * mapped by Target to a widget and a point in it. Keys go to the application's focus widget
 * instead, so ShowActive should come before typing.
 */
#include "GuiInput.h"

#include <algorithm>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include "Controls.h"
#include "Forms.h"
#include "TestSupport.h"

namespace hvtest {

namespace {

// The window widget and the point in it that a control's client point is.
QWidget* Target(TControl* c, int& x, int& y) {
    // A windowed control takes the point as it is. Any other is reached through its parent's
    // client widget, so point (3, 4) of a control at (10, 20) becomes (13, 24). The caller's x and
    // y change in place; without a parent the result is null and callers do nothing.
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w) return w->ClientWidget();
    x += c->Left();
    y += c->Top();
    return c->Parent() ? c->Parent()->ClientWidget() : nullptr;
}

}  // namespace

void ShowActive(TCustomForm* form) {
    form->Show();
    QWidget* w = form->Widget();
    QApplication::setActiveWindow(w);
    PumpUntil([&] { return QApplication::activeWindow() == w; }, 1000);
    Pump();
}

void MousePress(TControl* c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    if (QWidget* w = Target(c, x, y)) QTest::mousePress(w, b, m, QPoint(x, y));
}

void MouseRelease(TControl* c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    if (QWidget* w = Target(c, x, y)) QTest::mouseRelease(w, b, m, QPoint(x, y));
}

void MouseMove(TControl* c, int x, int y) {
    if (QWidget* w = Target(c, x, y)) QTest::mouseMove(w, QPoint(x, y));
}

void MouseMoveHeld(TControl* c, int x, int y, Qt::MouseButtons held, Qt::KeyboardModifiers m) {
    QWidget* w = Target(c, x, y);
    if (!w) return;
    QPoint local(x, y);
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, held, m);
    // Marks the event as coming from the window system. It then goes through notify, because
    // sendEvent would clear that mark.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

void MouseClick(TControl* c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    MousePress(c, x, y, b, m);
    MouseRelease(c, x, y, b, m);
}

void MouseDoubleClick(TControl* c, int x, int y) {
    if (QWidget* w = Target(c, x, y)) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(x, y));
        // Qt's sequence is press, release, double click, release; without this last one the button
        // would stay down for the widget.
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(x, y));
    }
}

void Wheel(TControl* c, int x, int y, int delta) {
    QWidget* w = Target(c, x, y);
    if (!w) return;
    QPoint local(x, y);
    // The angle delta is in eighths of a degree: 120 is 15 degrees, one notch of a common mouse
    // wheel.
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void KeyPress(TWinControl* c, Qt::Key key, const QString& text, Qt::KeyboardModifiers m) {
    // The control only serves when nothing has the focus. KeyRelease looks again, so a press that
    // moves the focus sends its release to the new widget.
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : c->ClientWidget();
    QKeyEvent e(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &e);
}

void KeyRelease(TWinControl* c, Qt::Key key, Qt::KeyboardModifiers m) {
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : c->ClientWidget();
    QKeyEvent e(QEvent::KeyRelease, key, m);
    QApplication::sendEvent(w, &e);
}

void KeyClick(TWinControl* c, Qt::Key key, const QString& text, Qt::KeyboardModifiers m) {
    KeyPress(c, key, text, m);
    KeyRelease(c, key, m);
}

void TypeText(TWinControl* c, const QString& text) {
    for (QChar ch : text) {
        // 'c' gives Key_A + 2, Key_C, while the text keeps its lower case. Other characters are
        // carried by the text alone.
        Qt::Key key = ch.isLetter()  ? static_cast<Qt::Key>(Qt::Key_A + (ch.toUpper().unicode() - 'A'))
                      : ch.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + (ch.unicode() - '0'))
                                     : Qt::Key_unknown;
        KeyClick(c, key, QString(ch));
    }
}

namespace {

// Qt hides a tooltip only after a delay; the tests do not wait for it.
void HideToolTipNow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel")) w->hide();
}

}  // namespace

QString ToolTipAt(TControl* c, int x, int y) {
    // A tip left from an earlier call would otherwise be read as this one's answer.
    HideToolTipNow();
    QWidget* w = Target(c, x, y);
    if (!w) return QString();
    QPoint local(x, y);
    QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &e);
    QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    HideToolTipNow();
    return text;
}

QImage Grab(TWinControl* c) { return c->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// One box encloses every differing pixel: (2, 3) and (5, 3) give "2,3 4x1".
std::string ImageDifferences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "the sizes";
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return "none";
    return std::to_string(box.left()) + "," + std::to_string(box.top()) + " " + std::to_string(box.width()) + "x" +
           std::to_string(box.height());
}

QImage SideBySide(const std::vector<QImage>& shots) {
    int w = 0, h = 0;
    for (const QImage& s : shots) {
        w += s.width() + 10;
        h = std::max(h, s.height());
    }
    // At least 1x1, since QPainter cannot paint on a null image when the list is empty.
    QImage sheet(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int x = 0;
    for (const QImage& s : shots) {
        p.drawImage(x, 0, s);
        x += s.width() + 10;
    }
    return sheet;
}

}  // namespace hvtest
