#include "Aecmeter.h"

#include <algorithm>

#include "Consolecolor.h"
#include "Hvcommon.h"

namespace {

constexpr TColor kBackground = kConsoleColor;
constexpr int kBottom = 93;

// The top edge of a bar of the given height above the bottom line.
int TopOf(float height) { return static_cast<int>(static_cast<long double>(kBottom) - height); }

}  // namespace

// The three pieces of the scale: -48 dB at 0, -24 at 18.2, +12 at 72.8 and
// +20 at 91 pixels. The constants are single precision, the arithmetic
// extended, and each height is kept in single precision, so that the bar
// edges fall on the same pixels as on the mixer's own panel.
namespace {
constexpr int kFloorDb = -48;  // the foot of the scale
const long double kLow = 18.2f, kMid = 54.6f, kHigh = 72.8f;
float LowPiece(int p) { return static_cast<float>((p - kFloorDb) * kLow / 24); }
float MidPiece(int p) { return static_cast<float>((p + 24) * kMid / 36 + kLow); }
float HighPiece(int p) { return static_cast<float>((p - 12) * kLow / 8 + kHigh); }
}  // namespace

float TAECmeter::LevelHeight(int p) { return p <= -24 ? LowPiece(p) : p < 12 ? MidPiece(p) : HighPiece(p); }

TAECmeter::TAECmeter(TComponent* owner) : TBarMeter(owner) {
    SetBounds(Left(), Top(), 33, 100);
    SetColor(clBlack);
}

TAECmeter::~TAECmeter() = default;

void TAECmeter::SetPosition(int v) { StorePosition(std::clamp(v, kFloorDb, 24)); }

void TAECmeter::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(kBackground);
    c->FillRect(Rect(0, 0, Width(), Height()));

    bool erl = static_cast<const AnsiString&>(Id) == "erl";
    c->Font()->SetColor(clSilver);
    c->Font()->SetSize(6);
    c->Pen()->SetColor(clSilver);
    c->Pen()->SetWidth(1);
    static const char* const levelLabels[] = {"  PK", "+12", "   0", " -12", " -24", " -48"};
    static const char* const erlLabels[] = {"+20", "+12", "   0", " -12", " -24", " -48"};
    for (int i = 0; i < 6; ++i) ScaleTextOut(c, 0, 18 * i - 2, erl ? erlLabels[i] : levelLabels[i]);

    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Rectangle(17, 2, 27, kBottom);

    auto bar = [c](int top, int bottom, TColor colour) {
        c->Pen()->SetColor(colour);
        c->Brush()->SetColor(colour);
        c->Rectangle(17, top, 26, bottom);
    };
    if (erl) {
        bar(TopOf(LevelHeight(Position())), kBottom, MeterColor());
        return;
    }
    const int p = Position();
    // Green up to -1 dB (nothing below -36 dB), yellow from 0 dB, red from +17 dB.
    float g = p < 0 ? std::max(0.0f, MidPiece(p)) : 53.083332f;
    bar(TopOf(g), kBottom, RGB(0, 128, 0));
    if (p < 0) return;
    float y = p < 12 ? MidPiece(p) : p <= 16 ? HighPiece(p) : 81.9f;
    bar(TopOf(y), TopOf(g), RGB(255, 255, 0));
    if (p >= 17) bar(TopOf(HighPiece(p)), TopOf(y), RGB(255, 0, 0));
}

void TAECmeter::Paint() {
    FuncTracer trace("TAECmeter::Paint");
    THvGraphicControl::Paint();
}
