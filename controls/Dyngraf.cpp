/*
 * Draws the transfer curve of a gate and compressor from a small record of on flags and table
 * indices. MakeCmpImg takes a finished face from the cache shared by the dynamics graphs, or calls
 * DrawFace and stores the result there. DrawFace turns the indices into four corners with
 * ComputeCurve and sends the curve and guide lines through MapPoint, so that dB values become
 * pixels in one place. The corners outlive a drawing, which is why a record with an index outside
 * its table bypasses the cache. TDynGrafEx makes one such graph and gives it to its base for
 * placing, together with its two events.
 */
#include "Dyngraf.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <QImage>

#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Sharedfaces.h"

namespace {

constexpr TColor kGuide = kTitleGrey;
constexpr TColor kShadow = RGB(195, 195, 195);

constexpr float kRatios[31] = {1.00f, 1.05f, 1.11f, 1.17f, 1.23f, 1.30f, 1.38f, 1.46f, 1.54f,   1.63f, 1.73f,
                               1.84f, 1.96f, 2.10f, 2.25f, 2.41f, 2.61f, 2.82f, 3.08f, 3.38f,   3.73f, 4.17f,
                               4.70f, 5.40f, 6.31f, 7.60f, 10.0f, 13.0f, 20.0f, 40.0f, 10000.0f};

// One scale picture for every graph; loaded by the first and never freed.
TBitmap* ScaleBitmap() {
    static TBitmap* scale = LoadGrafScale("DynGrafScale");
    return scale;
}

// Faces alike are shared as the EQ graph's are: the picture, the curve it
// drew and what drawing it left in the canvas; a face drawn from a record
// whose indices are all in their tables follows from the record alone.
struct TDynFace {
    QImage image;
    std::int32_t curveIndex[3];
    float curveX[4], curveY[4];
    TCanvasState canvas;
};
using TDynFaces = TSharedFaces<TGrafFaceKey<TDynGrafAcc>, TDynFace, TGrafFaceHash<TDynGrafAcc>, 64>;

unsigned long long dynFacesDrawn = 0;

}  // namespace

float DynCompThreshold(int index) {
    if (index < 0 || index > 60) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(24 - index);
}

// Indices 0 and 1 both give -90 dB; from there each step is 1 dB, so index 2 is -89 and index 51
// is -40. The highest gate level thus stays below the lowest compressor threshold, -36, and the
// curve's corners run from left to right for every valid pair.
float DynGateThreshold(int index) {
    if (index < 0 || index > 51) return std::numeric_limits<float>::quiet_NaN();
    return index <= 1 ? -90.0f : static_cast<float>(-91 + index);
}

float DynRatio(int index) {
    if (index < 0 || index > 30) return std::numeric_limits<float>::quiet_NaN();
    return kRatios[index];
}

int GetDynGrafValue(int level) { return level >= 0 && level <= 30 ? level : -1; }

// The level scale runs against the table: level 60 gives index 0, which DynCompThreshold turns
// into +24 dB, and level 0 gives index 60, or -36 dB.
int GetDynGrafValue2(int level) { return level >= 0 && level <= 60 ? 60 - level : -1; }

// --- TDynGraf --------------------------------------------------------------------------

TDynGraf::TDynGraf(TComponent* owner) : TGrafBase(owner) {
    SetColor(clBlack);
    ScaleBitmap();
}

TDynGraf::~TDynGraf() = default;

void TDynGraf::SetDynData(const TDynGrafAcc& data) { StoreData(data_, data); }

// Indices outside their tables keep the curve of the last drawing.
void TDynGraf::ComputeCurve() {
    float t = DynCompThreshold(data_.CompThresholdPos);
    float g = DynGateThreshold(data_.GateThresholdPos);
    float r = DynRatio(data_.CompRatioPos);
    // All three are checked before anything is written, so indices and corners never mix two
    // records. A new graph's record has -40 and -20 as threshold indices, so the corners stay zero
    // until valid data are drawn.
    if (std::isnan(t) || std::isnan(g) || std::isnan(r)) return;
    curveIndex_[0] = data_.GateThresholdPos;
    curveIndex_[1] = data_.CompThresholdPos;
    curveIndex_[2] = data_.CompRatioPos;
    const float x[4] = {g, g, t, 24.0f};
    // Between the two thresholds output equals input; above the compressor's, the rise is divided
    // by the ratio. Threshold index 24 (0 dB) with ratio index 26 (10.0) puts the last corner at 0
    // + 24 / 10 = 2.4 dB.
    const float y[4] = {-90.0f, g, t, t + (24.0f - t) / r};
    std::memcpy(curveX_, x, sizeof x);
    std::memcpy(curveY_, y, sizeof y);
}

TPoint TDynGraf::MapPoint(double input, double output) const {
    input = std::clamp(input, -90.0, 24.0);
    output = std::clamp(output, -90.0, 24.0);
    int nx = Width(), ny = Height(), ox = 0, oy = 0;
    if (!dtl()) {
        nx = Width() - 22;
        ny = Height() - 12;
        ox = 21;
        oy = 1;
    }
    // 114 is the span from -90 to +24 dB. In the small look at 115 by 115 pixels one dB is one
    // pixel: 0 dB in and out gives qx = qy = 90, so x = 90 and y = 114 - 90 = 24, as y grows
    // downwards.
    float qx = static_cast<float>((nx - 1) * (input + 90) / 114);
    float qy = static_cast<float>((ny - 1) * (output + 90) / 114);
    return TPoint(static_cast<int>(qx) + ox, static_cast<int>((ny - 1) - qy) + oy);
}

void TDynGraf::Line(TCanvas* c, TDblPoint from, TDblPoint to, int width, TColor colour) {
    DrawLine(c, MapPoint(from.x, from.y), MapPoint(to.x, to.y), width, colour);
}

void TDynGraf::Polyline(TCanvas* c, const TDblPoint* points, int count, int width, TColor colour) {
    for (int i = 0; i + 1 < count; ++i) Line(c, points[i], points[i + 1], width, colour);
}

unsigned long long TDynGraf::FacesDrawn() { return dynFacesDrawn; }

void TDynGraf::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    // A record with an index outside its table keeps the curve of the last
    // drawing: that face is this graph's own.
    if (std::isnan(DynCompThreshold(data_.CompThresholdPos)) || std::isnan(DynGateThreshold(data_.GateThresholdPos)) ||
        std::isnan(DynRatio(data_.CompRatioPos))) {
        DrawFace();
        return;
    }
    // Whatever the drawing depends on must be in the key; a setting left out would let a graph
    // take a face drawn for another value of it.
    TGrafFaceKey<TDynGrafAcc> key{data_, Width(), Height(), dtl(), WaveColor(), Color()};
    if (const TDynFace* face = TDynFaces::Find(key)) {
        image->SetImage(face->image);
        face->canvas.GiveTo(image->Canvas());
        // The corners come along with the pixels because CurvePoint reports them and a later
        // record with an index outside its table is drawn from them.
        std::memcpy(curveIndex_, face->curveIndex, sizeof curveIndex_);
        std::memcpy(curveX_, face->curveX, sizeof curveX_);
        std::memcpy(curveY_, face->curveY, sizeof curveY_);
        return;
    }
    DrawFace();
    TDynFace face{image->Image(), {}, {}, {}, TCanvasState::Of(image->Canvas())};
    std::memcpy(face.curveIndex, curveIndex_, sizeof curveIndex_);
    std::memcpy(face.curveX, curveX_, sizeof curveX_);
    std::memcpy(face.curveY, curveY_, sizeof curveY_);
    TDynFaces::Keep(key, std::move(face));
}

void TDynGraf::DrawFace() {
    ++dynFacesDrawn;
    TCanvas* c = ClearImage();
    if (!c) return;
    const int w = Width(), h = Height();
    if (!dtl()) {
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetColor(clBlack);
        c->Rectangle(20, 0, w, h - 10);
        for (int k = -90; k <= 20; k += 5) {
            double d = k % 10 == 0 ? 3 : 2;
            Line(c, {double(k), -90}, {double(k), -90 + d}, 1, kGuide);
            Line(c, {-90, double(k)}, {-91 + d, double(k)}, 1, kGuide);
            Line(c, {24, double(k)}, {25 - d, double(k)}, 1, kGuide);
        }
        Line(c, {-90, -90}, {24, 24}, 1, kShadow);
    }

    ComputeCurve();
    const bool anyOn = data_.BothOn != 0 || data_.GateOnly != 0 || data_.CompOnly != 0;
    const int width = dtl() ? 1 : 2;
    const TColor colour = anyOn ? WaveColor() : kShadow;
    const double t = curveX_[2], g = curveX_[0];
    Line(c, {t, 24}, {t, -90}, 1, kGuide);
    Line(c, {-90, t}, {24, t}, 1, kGuide);
    if (data_.GateThresholdPos >= 1) {
        Line(c, {g, 24}, {g, -90}, 1, kGuide);
        Line(c, {-90, g}, {24, g}, 1, kGuide);
    }
    const TDblPoint curve[4] = {CurvePoint(0), CurvePoint(1), CurvePoint(2), CurvePoint(3)};
    // With nothing on, the full curve is grey, as colour is then kShadow, and the diagonal drawn
    // last takes the wave colour instead: output equals input.
    if (!anyOn || data_.BothOn == 1) {
        Polyline(c, curve, 4, width, colour);
    } else {
        // The part that is off follows the unity line; the full curve stays in grey.
        if (data_.GateOnly == 1) {
            Polyline(c, curve, 4, width, kShadow);
            const TDblPoint gate[4] = {curve[0], curve[1], curve[2], {20, 20}};
            Polyline(c, gate, 4, width, colour);
        }
        if (data_.CompOnly == 1) {
            Polyline(c, curve, 4, width, kShadow);
            const TDblPoint comp[4] = {{-90, -90}, curve[1], curve[2], curve[3]};
            Polyline(c, comp, 4, width, colour);
        }
    }
    Line(c, {-90, -90}, {24, 24}, 1, anyOn ? kShadow : WaveColor());

    DrawScale(c, ScaleBitmap());
}

void TDynGraf::Paint() {
    FuncTracer trace("TDynGraf::Paint");
    THvPaintBox::Paint();
}

// --- TDynGrafEx -------------------------------------------------------------------------

namespace {
constexpr TColor kDynExColor = kDynPanelColor;
}

TDynGrafEx::TDynGrafEx(TComponent* owner) : TGrafExBase(owner, 1, kDynExColor) { Init(); }

TDynGrafEx::TDynGrafEx(TComponent* owner, unsigned char simpleMode) : TGrafExBase(owner, simpleMode, kDynExColor) {
    Init();
}

void TDynGrafEx::Init() {
    graf_ = new TDynGraf(this);
    // The events go in as pointers to members because they are still empty here; an owner can
    // assign them only once the constructor has run.
    PlaceParts("DYN", graf_, &TDynGrafEx::OnDynChange, &TDynGrafEx::OnDynGrafDblClick);
}

void TDynGrafEx::Paint() {
    FuncTracer trace("TDynGrafEx::Paint");
    THvCustomControl::Paint();
}
