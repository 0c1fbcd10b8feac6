/*
 * Keeps the range, position and colour of a bar meter; a setter that accepts a changed value
 * stores it, rebuilds the image and asks for a repaint.
 */
#include "Barmeter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

TBarMeter::TBarMeter(TComponent* owner) : THvGraphicControl(owner) {}

TBarMeter::~TBarMeter() = default;

void TBarMeter::ScaleTextOut(TCanvas* c, int x, int y, const UnicodeString& text) {
    const QFontMetricsF fm(c->Font()->Q());
    const int glyphTop = static_cast<int>(std::floor(fm.tightBoundingRect(text.Q()).top() + fm.ascent()));
    // glyphTop is negative when letters rise above the cell: at -2, a y of 0 becomes 2.
    c->TextOut(x, std::max(y, -glyphTop), text);
}

void TBarMeter::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TBarMeter::SetMin(int v) {
    if (v >= max_ || v == min_) return;
    min_ = v;
    Redraw();
}

void TBarMeter::SetMax(int v) {
    if (v <= min_ || v == max_) return;
    max_ = v;
    Redraw();
}

void TBarMeter::StorePosition(int v) {
    if (v == position_) return;
    position_ = v;
    Redraw();
}

void TBarMeter::SetMeterColor(TColor c) {
    if (c == meterColor_) return;
    meterColor_ = c;
    Redraw();
}
