/*
 * Draws a scale of dots and dB numbers beside a black groove, and in the groove a bar whose length
 * follows Position within Min..Max.
 */
#include "Vmeter.h"

#include "Hvcommon.h"

TVmeter::TVmeter(TComponent* owner) : TBarMeter(owner) {
    SetBounds(Left(), Top(), 68, 130);
    SetColor(clBlack);
}

TVmeter::~TVmeter() = default;

void TVmeter::SetPosition(int v) {
    if (v < Min() || v > Max()) return;
    StorePosition(v);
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
    // The rows follow the bar's travel for a range of -40 to 0: at -6 the bar ends at 119 * 6 / 40
    // + 5 = 22, level with the dot drawn from 19 to 24.
    for (Row r : {Row{0, 0}, Row{16, -6}, Row{34, -12}, Row{52, -18}, Row{70, -24}, Row{89, -30}, Row{106, -36}}) {
        c->Pen()->SetColor(clSilver);
        c->Brush()->SetColor(clSilver);
        c->Ellipse(10, r.y + 3, 15, r.y + 8);
        c->Brush()->SetColor(Color());
        ScaleTextOut(c, 50, r.y - 2, UnicodeString(r.db));
    }

    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Rectangle(22, 5, 44, 125);

    // The bar hangs from the top: the larger the reduction, the lower its end.
    int end = -119 * Position() / (Max() - Min()) + 5;
    // Position 0 gives 5, the top edge itself, so no bar is drawn; -40 gives 124, just inside the
    // groove.
    if (end > 5) {
        c->Pen()->SetColor(MeterColor());
        c->Brush()->SetColor(MeterColor());
        c->Rectangle(26, 5, 40, end);
    }
}

void TVmeter::Paint() {
    FuncTracer trace("TVmeter::Paint");
    THvGraphicControl::Paint();
}
