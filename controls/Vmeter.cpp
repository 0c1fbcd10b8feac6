#include "Vmeter.h"

#include "Hvcommon.h"

TVmeter::TVmeter(TComponent* owner) : THvGraphicControl(owner) {
    SetBounds(Left(), Top(), 68, 130);
    SetColor(clBlack);
}

TVmeter::~TVmeter() = default;

void TVmeter::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TVmeter::SetMin(int v) {
    if (v >= max_ || v == min_) return;
    min_ = v;
    Redraw();
}

void TVmeter::SetMax(int v) {
    if (v <= min_ || v == max_) return;
    max_ = v;
    Redraw();
}

void TVmeter::SetPosition(int v) {
    if (v < min_ || v > max_ || v == position_) return;
    position_ = v;
    Redraw();
}

void TVmeter::SetMeterColor(TColor c) {
    if (c == meterColor_) return;
    meterColor_ = c;
    Redraw();
}

void TVmeter::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, Width(), Height()));

    c->Font()->SetColor(clSilver);
    c->Pen()->SetWidth(1);
    struct Row {
        int y;
        int db;
    };
    for (Row r : {Row{0, 0}, Row{16, -6}, Row{34, -12}, Row{52, -18}, Row{70, -24}, Row{89, -30}, Row{106, -36}}) {
        c->Pen()->SetColor(clSilver);
        c->Brush()->SetColor(clSilver);
        c->Ellipse(10, r.y + 3, 15, r.y + 8);
        c->Brush()->SetColor(Color());
        c->TextOut(50, r.y - 2, UnicodeString(r.db));
    }

    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Rectangle(22, 5, 44, 125);

    // The bar hangs from the top: the larger the reduction, the lower its end.
    int end = -119 * position_ / (max_ - min_) + 5;
    if (end > 5) {
        c->Pen()->SetColor(meterColor_);
        c->Brush()->SetColor(meterColor_);
        c->Rectangle(26, 5, 40, end);
    }
}

void TVmeter::Paint() {
    FuncTracer trace("TVmeter::Paint");
    THvGraphicControl::Paint();
}
