// Places on the program's main window that the program tests point at,
// worked out from the controls as the program makes them.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include "Eqpanel.h"
#include "Geqwin.h"
#include "Hv470singlematrixpanel.h"
#include "Parampanel.h"
#include "Switchbtnbig.h"
#include "Swpanel.h"
#include "XSession.h"

namespace consoleplaces {

// The tool bar's colour; the bar stands at 330, 0 of the client area.
inline const QColor kToolBarColour{49, 52, 52};

// Where the client area starts in the main window, below its menu bar: the
// first row of the tool bar; -1 when it is not found.
inline int ClientTop(xsession::Display& display, const xsession::Window& main) {
    const QImage shot = display.Grab(main);
    for (int y = 0; y < 80; ++y)
        if (QColor(shot.pixel(332, y)) == kToolBarColour) return y;
    return -1;
}

// The tool bar's single-channel button (at 236, 0 of the bar).
inline QPoint SingleButton(int top) { return {330 + 236 + 13, top + 13}; }

// The centre of the single matrix view's GEQ switch; the views stand at 10,
// 63 of the client area, and a custom layer's single view shows the single
// matrix view in its own place.
inline QPoint GeqSwitch(int top) {
    TFmHV470SingleMatrixPanel view(nullptr);
    QPoint at(10, top + 63);
    for (TControl* c = view.EqPanel; c && c != &view; c = c->Parent()) at += QPoint(c->Left(), c->Top());
    const TRect sw = view.EqPanel->SwPanels[1]->BoundsRect();
    return at + QPoint((sw.Left + sw.Right) / 2, (sw.Top + sw.Bottom) / 2);
}

// Whether a picture of the GEQ switch's place shows the switch: its face
// colour covers much of it.
inline bool ShowsGeqSwitch(const QImage& around) {
    const QColor face(kSwPanelColor & 0xFF, (kSwPanelColor >> 8) & 0xFF, (kSwPanelColor >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x) n += QColor(around.pixel(x, y)) == face;
    return n > around.width() * around.height() / 4;
}

// The graphic EQ window, by its size.
inline bool IsGeqWindow(const xsession::Window& w) {
    static const QSize size = [] {
        TFmGeqWin design(nullptr);
        return QSize(design.ClientWidth(), design.ClientHeight());
    }();
    return w.geometry.size() == size;
}

// The centre of the graphic EQ window's ON switch, in the window.
inline QPoint GeqOnSwitch() {
    TFmGeqWin design(nullptr);
    const TRect r = design.OnBtn->BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

}  // namespace consoleplaces
