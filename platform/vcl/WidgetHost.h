// The Qt widget of a windowed control (inside the platform layer only).
//
// A host is a Qt widget class with its input, focus and paint events turned
// into window messages for its control: the control's WndProc, message map
// and default handling see them first, and only when a message reaches the
// default handling does the Qt widget's own handling run (NativeEvent). So
// an edit box behaves as Qt's line edit does unless a handler keeps the
// message, as with the class library's window procedures.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

#include <utility>

class TWinControl;
typedef int TCursor;

// The Qt shape of a cursor of the class library.
Qt::CursorShape CursorShape(TCursor cursor);

class TWidgetHostBase {
public:
    virtual ~TWidgetHostBase() = default;
    virtual QWidget* AsWidget() = 0;
    // Runs the Qt widget's own handling of an event.
    virtual void NativeEvent(QEvent* e) = 0;

    TWinControl* control = nullptr;
    // Painted through WM_ERASEBKGND and WM_PAINT (false: Qt paints, as for edits).
    bool ownDrawn = true;
    // The frame of a control whose client area is another widget (a scroll
    // box): it paints only its border and takes no input of its own.
    bool isFrame = false;
    // ValidateRect: the next paint of this widget shows nothing of its own.
    bool validated = false;
    bool inPaint = false;
    // The Qt widget's own handling is running: what it passes on to its own
    // handlers (a double click to the press handler) stays inside it.
    bool inNative = false;
};

// Whether the host's widget may be shown without a parent widget, as a
// window of its own: only a top window's (a form's) may.
bool HostMayBeWindow(TWidgetHostBase* host);

// Routes one Qt event of a host to its control; false lets Qt handle it.
bool RouteHostEvent(TWidgetHostBase* host, QEvent* e);

// Hands the invalidations collected since the last repaint to Qt (see
// InvalidateRect); a window does it when it is about to repaint.
void FlushInvalidations();

template <class Q>
class TWidgetHost : public Q, public TWidgetHostBase {
public:
    template <class... A>
    explicit TWidgetHost(A&&... args) : Q(std::forward<A>(args)...) {
        this->setMouseTracking(true);
    }
    ~TWidgetHost() override { control = nullptr; }
    QWidget* AsWidget() override { return this; }

    // A control without a parent is never shown: its widget would become a
    // window of its own.
    void setVisible(bool visible) override {
        if (visible && !this->parentWidget() && !HostMayBeWindow(this)) return;
        Q::setVisible(visible);
    }

    void NativeEvent(QEvent* e) override {
        bool was = inNative;
        inNative = true;
        Native(e);
        inNative = was;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) FlushInvalidations();
        if (e->type() == QEvent::ToolTip && Route(e)) return true;
        return Q::event(e);
    }
    bool Route(QEvent* e) { return !inNative && RouteHostEvent(this, e); }
    void mousePressEvent(QMouseEvent* e) override {
        if (!Route(e)) Q::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!Route(e)) Q::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!Route(e)) Q::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!Route(e)) Q::mouseMoveEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        if (!Route(e)) Q::wheelEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!Route(e)) Q::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (!Route(e)) Q::keyReleaseEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        if (!Route(e)) Q::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (!Route(e)) Q::focusOutEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        if (!Route(e)) Q::paintEvent(e);
    }

private:
    void Native(QEvent* e) {
        switch (e->type()) {
            case QEvent::MouseButtonPress: Q::mousePressEvent(static_cast<QMouseEvent*>(e)); break;
            case QEvent::MouseButtonRelease: Q::mouseReleaseEvent(static_cast<QMouseEvent*>(e)); break;
            case QEvent::MouseButtonDblClick: Q::mouseDoubleClickEvent(static_cast<QMouseEvent*>(e)); break;
            case QEvent::MouseMove: Q::mouseMoveEvent(static_cast<QMouseEvent*>(e)); break;
            case QEvent::Wheel: Q::wheelEvent(static_cast<QWheelEvent*>(e)); break;
            case QEvent::KeyPress: Q::keyPressEvent(static_cast<QKeyEvent*>(e)); break;
            case QEvent::KeyRelease: Q::keyReleaseEvent(static_cast<QKeyEvent*>(e)); break;
            case QEvent::FocusIn: Q::focusInEvent(static_cast<QFocusEvent*>(e)); break;
            case QEvent::FocusOut: Q::focusOutEvent(static_cast<QFocusEvent*>(e)); break;
            case QEvent::Paint: Q::paintEvent(static_cast<QPaintEvent*>(e)); break;
            default: break;
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        Q::resizeEvent(e);
        RouteHostEvent(this, e);
    }
    void moveEvent(QMoveEvent* e) override {
        Q::moveEvent(e);
        RouteHostEvent(this, e);
    }
    void enterEvent(QEnterEvent* e) override {
        Q::enterEvent(e);
        RouteHostEvent(this, e);
    }
    void leaveEvent(QEvent* e) override {
        Q::leaveEvent(e);
        RouteHostEvent(this, e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!RouteHostEvent(this, e)) Q::closeEvent(e);
    }
};

// A new host widget; `ownDrawn` false leaves the painting to the Qt widget.
template <class Q, class... A>
TWidgetHost<Q>* NewHost(bool ownDrawn, A&&... args) {
    auto* host = new TWidgetHost<Q>(std::forward<A>(args)...);
    host->ownDrawn = ownDrawn;
    return host;
}
