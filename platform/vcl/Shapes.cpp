// Shapes and bevels: windowless figures.
#include "ExtCtrls.h"

// Draws two kinds of figure straight onto a canvas. The setters store a value and call Invalidate,
// and Paint works the picture out from the stored state. A TShape keeps its own pen and brush,
// whose OnChange handlers ask for a repaint, and copies both into the canvas when painting. A
// TBevel has neither and sets the canvas pen itself, swapping two button colours by style.
TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 65);
    pen_.OnChange = [this](TObject*) { Invalidate(); };
    brush_.OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() {
    // The handlers capture this, so they are cleared before the members go.
    pen_.OnChange = nullptr;
    brush_.OnChange = nullptr;
}

void TShape::SetShape(TShapeType s) {
    if (s == shape_) return;
    shape_ = s;
    Invalidate();
}

void TShape::Paint() {
    TCanvas* c = Canvas();
    c->Pen()->Assign(&pen_);
    c->Brush()->Assign(&brush_);
    int pw = pen_.Width();
    // The outline is inset by half the pen so that a thick stroke stays inside. With a width of 65
    // and a pen of 3, x is 1 and w is 63.
    int x = pw / 2, y = x;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    int s = std::min(w, h);
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        // The largest square is centred in the area: 100 by 60 with a pen of 1 gives s = 60, x =
        // 20 and y = 0.
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    switch (shape_) {
        case stRectangle:
        case stSquare: c->Rectangle(x, y, x + w, y + h); break;
        case stRoundRect:
        case stRoundSquare: c->RoundRect(x, y, x + w, y + h, s / 4, s / 4); break;
        case stEllipse:
        case stCircle: c->Ellipse(x, y, x + w, y + h); break;
    }
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    // Only lines are drawn, so whatever lies behind must show through.
    ControlStyle >> csOpaque;
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
    shape_ = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
    style_ = s;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* c = Canvas();
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    TColor dark = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor light = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width(), h = Height();
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(color);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    // Top and left edges in the first colour, bottom and right in the second.
    auto box = [&](TColor first, TColor second, TRect r) {
        TPoint a[] = {TPoint(r.Left, r.Bottom), r.TopLeft(), TPoint(r.Right, r.Top)};
        // A line leaves out its end pixel, so this one runs to Left - 1 to cover the bottom left
        // corner.
        TPoint b[] = {TPoint(r.Right, r.Top), r.BottomRight(), TPoint(r.Left - 1, r.Bottom)};
        c->Pen()->SetColor(first);
        c->Polyline(a, 2);
        c->Pen()->SetColor(second);
        c->Polyline(b, 2);
    };
    switch (shape_) {
        case bsBox: box(dark, light, TRect(0, 0, w - 1, h - 1)); break;
        case bsFrame:
            // The light box lies one pixel down and right. The dark one comes second and wins
            // where they cross.
            box(light, light, TRect(1, 1, w - 1, h - 1));
            box(dark, dark, TRect(0, 0, w - 2, h - 2));
            break;
        case bsTopLine:
            line(dark, 0, 0, w, 0);
            line(light, 0, 1, w, 1);
            break;
        case bsBottomLine:
            line(dark, 0, h - 2, w, h - 2);
            line(light, 0, h - 1, w, h - 1);
            break;
        case bsLeftLine:
            line(dark, 0, 0, 0, h);
            line(light, 1, 0, 1, h);
            break;
        case bsRightLine:
            line(dark, w - 2, 0, w - 2, h);
            line(light, w - 1, 0, w - 1, h);
            break;
        case bsSpacer: break;
    }
}
