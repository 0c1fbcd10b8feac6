/*
 * Works out the frequency response of a channel's EQ and filters and draws it as a curve. Shapes
 * holds filter responses in dB, computed for 1 kHz on a logarithmic grid; SumEqResponse slides
 * them to the record's frequencies and adds them up point by point. TEqGraf::MakeCmpImg takes a
 * finished face from a shared cache or has DrawFace compute two responses and draw them over the
 * grid lines. Peaking and shelf rows are filled on first use under a lock, while the other shapes
 * are ready once Shapes is built.
 */
#include "Eqgraf.h"

#include <atomic>
#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>

#include <QImage>

#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Leveltable.h"
#include "Sharedfaces.h"

namespace {

using Complex = std::complex<double>;

constexpr TColor kGridDark = RGB(63, 63, 63);
constexpr TColor kGuide = kTitleGrey;
constexpr TColor kShadow = RGB(195, 195, 195);

// Indexed by display point, 40 to a decade: 3 is 20 Hz, 31 is 100 Hz, 71 is 1 kHz and 123 is 20
// kHz. The zeros at both ends are points without a frequency, which MapPoint puts at the left
// edge.
constexpr std::array<std::int32_t, 128> kFrequencies = {
    0,     0,     0,     20,    21,    22,    24,    25,    27,    28,    30,    32,    34,    36,    38,   40,
    43,    45,    48,    50,    53,    56,    60,    63,    68,    71,    76,    80,    85,    90,    96,   100,
    105,   110,   120,   130,   136,   140,   152,   160,   170,   180,   192,   200,   210,   224,   240,  250,
    270,   280,   300,   315,   340,   355,   380,   400,   430,   450,   480,   500,   530,   560,   600,  630,
    680,   710,   760,   800,   850,   900,   960,   1000,  1050,  1120,  1200,  1250,  1360,  1400,  1520, 1600,
    1700,  1800,  1920,  2000,  2100,  2240,  2400,  2500,  2700,  2800,  3000,  3150,  3400,  3550,  3800, 4000,
    4300,  4500,  4800,  5000,  5300,  5600,  6000,  6300,  6800,  7100,  7600,  8000,  8500,  9000,  9600, 10000,
    10500, 11200, 12000, 12500, 13600, 14000, 15200, 16000, 17000, 18000, 19200, 20000, 21000, 22400, 0,    0};

// One decade of the grid, from 1 kHz.
constexpr double kDecade[40] = {1000, 1050, 1120, 1200, 1250, 1360, 1400, 1520, 1600, 1700, 1800, 1920, 2000, 2100,
                                2240, 2400, 2500, 2700, 2800, 3000, 3150, 3400, 3550, 3800, 4000, 4300, 4500, 4800,
                                5000, 5300, 5600, 6000, 6300, 6800, 7100, 7600, 8000, 8500, 9000, 9600};
constexpr double kBelowGrid[3] = {18.06, 18.59, 19.13};
constexpr double kAboveGrid[5] = {20744.7, 21352.5, 21978.1, 22622.1, 23284.9};

constexpr int kQRows = 31;
constexpr int kMagnitudes = 30;
constexpr double kSampleRate = 48000;
constexpr double kCentre = 1000;

// The analog frequency, normalised to 1 kHz, at which the bilinear
// transform prewarped at 1 kHz puts the digital frequency f.
double Warped(double f) {
    // The division makes 1 kHz come out as 1, the cut-off of the prototypes. The frequency must
    // stay below 24 kHz, half the sample rate, where the tangent has its pole; the grid's highest
    // value is 23284.9.
    constexpr double pi = std::numbers::pi;
    return std::tan(pi * f / kSampleRate) / std::tan(pi * kCentre / kSampleRate);
}

double Db(Complex h) { return 20 * std::log10(std::abs(h)); }

// Low-pass prototype denominators normalised to 1 at s = 0, by shape code.
Complex LowPassDenominator(int curve, Complex s) {
    // Codes 0 to 3 are Butterworth filters of order 1 to 4, code 4 is first order again, 5 to 7
    // are Bessel filters of order 2 to 4, and 8 and the default square a Butterworth of order 1
    // and 2. At s = i the squared ones are 6 dB down, since for code 8 the square of |1 + i| is 2;
    // the others are about 3 dB down.
    const double r2 = std::numbers::sqrt2;
    auto butterworth = [&](int order) -> Complex {
        switch (order) {
            case 1: return s + 1.0;
            case 2: return s * s + r2 * s + 1.0;
            case 3: return (s + 1.0) * (s * s + s + 1.0);
            default: return (s * s + 0.7654 * s + 1.0) * (s * s + 1.8478 * s + 1.0);
        }
    };
    switch (curve) {
        case 0:
        case 1:
        case 2:
        case 3: return butterworth(curve + 1);
        case 4: return s + 1.0;
        case 5: {
            Complex t = 1.3593 * s;
            return (t * t + 3.0 * t + 3.0) / 3.0;
        }
        case 6: {
            Complex t = 1.7529 * s;
            return (t * t * t + 6.0 * t * t + 15.0 * t + 15.0) / 15.0;
        }
        case 7: {
            Complex t = 2.1111 * s;
            return (t * t * t * t + 10.0 * t * t * t + 45.0 * t * t + 105.0 * t + 105.0) / 105.0;
        }
        case 8: return butterworth(1) * butterworth(1);
        default: return butterworth(2) * butterworth(2);
    }
}

// The response shapes of the filters on the 256-point grid, in dB. A shape
// is computed the first time a graph asks for it: a console's graphs use a
// few of the 930 peaking rows, and computing all of them costs tens of
// milliseconds of the program's start. The rows are the same whenever
// computed; a row, once ready, is only read.
class Shapes {
public:
    Shapes() {
        const double r2 = std::numbers::sqrt2;
        for (int i = 0; i < kEqGridSize; ++i) {
            const Complex s(0, Warped(EqShapeFrequency(i)));
            s_[i] = s;
            inputHpf[i] = Db(s * s / (s * s + r2 * s + 1.0));
            for (int c = 0; c < kEqCurveCount; ++c) {
                xoverLpf[c][i] = Db(1.0 / LowPassDenominator(c, s));
                // Putting 1 / s for s turns a low-pass into the high-pass with the same cut-off.
                // This needs s to be non-zero, and the grid has no 0 Hz point.
                xoverHpf[c][i] = Db(1.0 / LowPassDenominator(c, 1.0 / s));
            }
        }
    }
    // Rows are boosts; BandAt negates one for a cut. At the centre, s = i, the terms s * s and 1
    // cancel and the quotient is v whatever the Q. The indices are not checked: q must be 0 to 30
    // and m 0 to 29.
    const double* Peak(int q, int m) {
        Ready(peakReady_[q][m], [&] {
            const double v = Magnitude(m), qv = EqQValues[q];
            for (int i = 0; i < kEqGridSize; ++i) {
                const Complex s = s_[i];
                peak_[q][m][i] = Db((s * s + (v / qv) * s + 1.0) / (s * s + s / qv + 1.0));
            }
        });
        return peak_[q][m];
    }
    const double* LowShelf(int m) {
        Shelves(m);
        return lowShelf_[m];
    }
    const double* HighShelf(int m) {
        Shelves(m);
        return highShelf_[m];
    }

    double inputHpf[kEqGridSize];
    double xoverHpf[kEqCurveCount][kEqGridSize];
    double xoverLpf[kEqCurveCount][kEqGridSize];

private:
    // Half-decibel steps downwards: m = 0 is 15 dB, a factor of 5.62, and m = 29 is 0.5 dB.
    static double Magnitude(int m) { return std::pow(10.0, (15 - 0.5 * m) / 20); }
    template <class Fill>
    void Ready(std::atomic<bool>& ready, Fill fill) {
        // The acquire load pairs with the release store below, so a thread that sees true also
        // sees the whole row. The second look, under the lock, catches a row another thread filled
        // while this one waited. fill runs with the mutex held and must not ask for another row,
        // as a std::mutex cannot be locked twice by one thread.
        if (ready.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (ready.load(std::memory_order_relaxed)) return;
        fill();
        ready.store(true, std::memory_order_release);
    }
    void Shelves(int m) {
        Ready(shelfReady_[m], [&] {
            const double r2 = std::numbers::sqrt2, v = Magnitude(m);
            for (int i = 0; i < kEqGridSize; ++i) {
                const Complex s = s_[i];
                // Towards low frequencies this quotient tends to v and towards high ones to 1; the
                // high shelf is the reverse. One flag covers both rows, so they must be filled
                // together.
                lowShelf_[m][i] = Db((s * s + std::sqrt(2 * v) * s + v) / (s * s + r2 * s + 1.0));
                highShelf_[m][i] = Db((v * s * s + std::sqrt(2 * v) * s + 1.0) / (s * s + r2 * s + 1.0));
            }
        });
    }

    Complex s_[kEqGridSize];
    std::mutex mutex_;
    std::atomic<bool> peakReady_[kQRows][kMagnitudes] = {};
    std::atomic<bool> shelfReady_[kMagnitudes] = {};
    // Not cleared when made: a row's pages are touched only when it is filled.
    double peak_[kQRows][kMagnitudes][kEqGridSize];
    double lowShelf_[kMagnitudes][kEqGridSize];
    double highShelf_[kMagnitudes][kEqGridSize];
};

Shapes& TheShapes() {
    static Shapes* shapes = new Shapes;  // for the whole run, read by every graph
    return *shapes;
}

int GridIndex(int i) { return std::clamp(i, 0, kEqGridSize - 1); }

// One scale picture for every graph; loaded by the first and never freed.
TBitmap* ScaleBitmap() {
    static TBitmap* scale = LoadGrafScale("EqGrafScale");
    return scale;
}

// A strip view shows a small EQ graph on every strip, and many channels'
// curves are alike (a flat EQ above all). A face and its two curves follow
// only from the record, the size, the look and the two colours, so each
// such face is worked out and drawn once, and every graph that shows the
// same takes its pixels and curves, until one draws into its own picture.
using TEqFaceKey = TGrafFaceKey<TEqGrafAcc>;

struct TEqFace {
    QImage image;
    TEqGrafInfo curves[2];
    TCanvasState canvas;
};

using TEqFaces = TSharedFaces<TEqFaceKey, TEqFace, TGrafFaceHash<TEqGrafAcc>, 64>;

unsigned long long eqFacesDrawn = 0;

// The contribution of band b of the record at display point p.
double BandAt(const TEqGrafAcc& a, int b, int p) {
    Shapes& t = TheShapes();
    // Gain index 30 is flat and each step is 0.5 dB: 20 gives m = 20 and sign -1, so -(15 - 10) =
    // -5 dB; 44 gives m = 16, so +7 dB.
    int g = a.BandGain[b];
    if (g < 0 || g == 30 || g > 60) return 0;
    int m = g < 30 ? g : 60 - g;
    double sign = g < 30 ? -1 : 1;
    // At the band's own frequency point this is the grid centre, the shape's 1 kHz. A band at
    // point 31 (100 Hz) seen from point 71 (1 kHz) reads 40 steps higher, the shape's value at 10
    // kHz.
    int off = p - a.BandFreq[b] + kEqGridCentre;
    bool lowShelf = (a.LowShelf1 == 1 && b == 0) || (a.LowShelf2 == 1 && b == 4);
    bool highShelf = (a.HighShelf1 == 2 && b == 3) || (a.HighShelf2 == 2 && b == 11);
    // Beyond the grid a shelf goes on at its plateau on the side it acts on and at 0 on the other;
    // a peak ends in 0 on both sides.
    if (lowShelf) {
        if (off >= 255) return 0;
        return sign * t.LowShelf(m)[off <= 0 ? 1 : off];
    }
    if (highShelf) {
        if (off <= 0) return 0;
        return sign * t.HighShelf(m)[off >= 255 ? 254 : off];
    }
    int q = a.BandType[b] - 6;
    if (q < 0 || q >= kQRows || off < 1 || off > 255) return 0;  // a shelf code on a peaking band draws nothing
    return sign * t.Peak(q, m)[off];
}

// Bands give way to the crossover filters that SumEqResponse adds: kind 3 (low-pass) drops bands 2
// and 3, kind 4 (high-pass) bands 0 and 1, and kind 5 (both) all four.
bool BandSkipped(const TEqGrafAcc& a, int b) {
    if (a.BandOff[b] == 1) return true;
    switch (a.FilterKind) {
        case 3: return b == 2 || b == 3;
        case 4: return b == 0 || b == 1;
        case 5: return b <= 3;
        default: return false;
    }
}

}  // namespace

const std::array<std::int32_t, 128>& EqGrafFrequencies() { return kFrequencies; }

double EqShapeFrequency(int index) {
    if (index < 3) return kBelowGrid[std::max(index, 0)];
    if (index > 123) return kAboveGrid[std::min(index, 128) - 124];
    int k = index - kEqGridCentre;
    // Rounds down, where plain C++ division would round toward zero and leave a negative entry.
    // One step below the centre gives decade -1 and entry 39, so 9600 / 10 = 960 Hz; 52 steps
    // above give decade 1 and entry 12, so 20 kHz.
    int decade = k >= 0 ? k / 40 : -((-k + 39) / 40);
    return kDecade[k - 40 * decade] * std::pow(10.0, decade);
}

// These readers clamp the grid point only; row, magnitude and curve numbers must already be in
// range.
double EqPeakShape(int qRow, int m, int i) { return TheShapes().Peak(qRow, m)[GridIndex(i)]; }
double EqLowShelfShape(int m, int i) { return TheShapes().LowShelf(m)[GridIndex(i)]; }
double EqHighShelfShape(int m, int i) { return TheShapes().HighShelf(m)[GridIndex(i)]; }
double EqInputHpfShape(int i) { return TheShapes().inputHpf[GridIndex(i)]; }
double EqXoverHpfShape(int curve, int i) { return TheShapes().xoverHpf[curve][GridIndex(i)]; }
double EqXoverLpfShape(int curve, int i) { return TheShapes().xoverLpf[curve][GridIndex(i)]; }

void SumEqResponse(TEqGrafInfo& info) {
    const TEqGrafAcc& a = info;
    const Shapes& t = TheShapes();
    std::copy(kFrequencies.begin(), kFrequencies.end(), info.Freq);
    std::fill(std::begin(info.Level), std::end(info.Level), 0.0);
    // Bands beyond the twelfth have no THRU byte; the owners send 4 or 12.
    const int bands = std::clamp(a.BandCount, 0, 12);
    const bool eqOn = a.EqOnFlag == 1;
    const bool lowPass =
        (a.FilterKind == 3 || a.FilterKind == 5) && a.BandOff[13] == 0 && a.LpfCurve >= 0 && a.LpfCurve < kEqCurveCount;
    const bool highPass =
        (a.FilterKind == 4 || a.FilterKind == 5) && a.BandOff[12] == 0 && a.HpfCurve >= 0 && a.HpfCurve < kEqCurveCount;
    for (int p = 0; p <= 123; ++p) {
        double sum = 0;
        if (eqOn) {
            for (int b = 0; b < bands; ++b)
                if (!BandSkipped(a, b)) sum += BandAt(a, b, p);
        }
        if (a.FilterKind == 1 && a.HpfOnFlag == 1) {
            int off = p - a.HpfFreqPos + kEqGridCentre;
            // Left of the grid the high-pass counts as a flat -50 dB, far below the plot's lower
            // edge of about -15 dB. This filter does not depend on eqOn, unlike the crossover
            // filters below.
            if (off <= 0) sum -= 50;
            else if (off <= 254) sum += t.inputHpf[off];
        }
        if (eqOn && lowPass) {
            int off = p - a.LpfFreqPos + kEqGridCentre;
            if (off >= 1 && off <= 254) sum += t.xoverLpf[a.LpfCurve][off];
        }
        if (eqOn && highPass) {
            int off = p - a.HpfFreqPos + kEqGridCentre;
            if (off <= 0) sum -= 50;
            else if (off <= 254) sum += t.xoverHpf[a.HpfCurve][off];
        }
        info.Level[p] = sum;
    }
}

// Four levels share a display point: level 0 is point 3 (20 Hz) and 480 is point 123 (20 kHz). The
// three cases are each one off the formula, which would give 5 for 8, 12 for 39 and 33 for 120.
int GetEqGrafValue(int level) {
    if (level < 0 || level > 480) return -1;
    switch (level) {
        case 8: return 4;
        case 39: return 13;
        case 120: return 32;
        default: return 3 + level / 4;
    }
}

// Rounds to the nearest gain index: 148 to 152 give 30, the flat one, and 153 gives 31.
int GetEqGrafValue2(int level) { return level >= 0 && level <= 300 ? (level + 2) / 5 : -1; }

// Levels 2 to 32 become band types 6 to 36, which BandAt reads as Q rows 0 to 30; levels 0 and 1
// give 4 and 5, which have no row.
int GetEqGrafQValue(int level) { return level >= 0 && level <= 32 ? level + 4 : -1; }

// --- TEqGraf ------------------------------------------------------------------------------

TEqGraf::TEqGraf(TComponent* owner) : TGrafBase(owner) { Init(1); }

TEqGraf::TEqGraf(TComponent* owner, unsigned char simpleMode) : TGrafBase(owner) { Init(simpleMode); }

void TEqGraf::Init(unsigned char simpleMode) {
    simpleMode_ = simpleMode;
    // All bytes 255, so that any first data differ.
    std::memset(&data_, 0xFF, sizeof data_);
    std::memset(curves_, 0, sizeof curves_);
    SetColor(clBlack);
    ScaleBitmap();
    TheShapes();
}

TEqGraf::~TEqGraf() = default;

void TEqGraf::SetEqData(const TEqGrafAcc& data) { StoreData(data_, data); }

TPoint TEqGraf::MapPoint(double hz, double db) const {
    int nx = Width(), ny = Height(), ox = 0, oy = 0;
    if (!dtl()) {
        nx = Width() - 20;
        ny = Height() - 13;
        ox = 20;
        oy = 2;
    }
    static const double low = std::log10(20.0), span = std::log10(20000.0) - std::log10(20.0);
    int x = hz <= 0 ? 0 : static_cast<int>((std::log10(hz) - low) * (nx - 1) / span);
    // The plot's height stands for 30 dB with 0 in the middle. With ny = 31, 0 dB gives 30 - 15 =
    // 15, +15 dB gives 0 and -15 dB gives 30. Nothing is clamped, so larger values land outside
    // the plot.
    int y = static_cast<int>((ny - 1) - (ny / 2 + (ny - 1) * db / 30));
    return TPoint(x + ox, y + oy);
}

void TEqGraf::Line(TCanvas* c, double f1, double v1, double f2, double v2, int width, TColor colour) {
    DrawLine(c, MapPoint(std::trunc(f1), v1), MapPoint(std::trunc(f2), v2), width, colour);
}

void TEqGraf::DrawCurve(TCanvas* c, const TEqGrafInfo& info, int width, TColor colour) {
    if (curveXWidth_ != Width() || curveXDtl_ != dtl()) {
        for (int p = 0; p < 124; ++p) curveX_[p] = MapPoint(std::trunc(info.Freq[p]), 0).X;
        curveXWidth_ = Width();
        curveXDtl_ = dtl();
    }
    // MapPoint(hz, db) with the x of the fixed frequency looked up.
    auto at = [&](int p) { return TPoint(curveX_[p], MapPoint(0, info.Level[p]).Y); };
    // Point 2 has no frequency and shares its x with 20 Hz at point 3; the last segment ends at
    // point 123, 20 kHz.
    for (int p = 2; p < 123; ++p) DrawLine(c, at(p), at(p + 1), width, colour);
}

unsigned long long TEqGraf::FacesDrawn() { return eqFacesDrawn; }

void TEqGraf::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    // Unlike the dynamics graph, no record needs a face of its own: DrawFace rebuilds both curves
    // from the record, so nothing of an earlier drawing remains in them.
    TEqFaceKey key{data_, Width(), Height(), dtl(), WaveColor(), Color()};
    if (const TEqFace* face = TEqFaces::Find(key)) {
        image->SetImage(face->image);
        face->canvas.GiveTo(image->Canvas());
        curves_[0] = face->curves[0];
        curves_[1] = face->curves[1];
        return;
    }
    DrawFace();
    TEqFaces::Keep(key, TEqFace{image->Image(), {curves_[0], curves_[1]}, TCanvasState::Of(image->Canvas())});
}

void TEqGraf::DrawFace() {
    ++eqFacesDrawn;
    TCanvas* c = ClearImage();
    if (!c) return;
    const int w = Width(), h = Height();
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    if (dtl()) c->Rectangle(0, 0, w, h);
    else c->Rectangle(20, 0, w, h - 10);
    if (!dtl()) {
        for (int db : {10, 5, 0, -5, -10}) Line(c, 20, db, 20000, db, 1, kGridDark);
        for (int hz : {30,  40,  50,  60,   70,   80,   90,   200,  300,  400,  500, 600,
                       700, 800, 900, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000})
            Line(c, hz, -15, hz, 15, 1, kGridDark);
        for (int hz : {100, 1000, 10000}) Line(c, hz, -15, hz, 15, 1, kGuide);
    }
    Line(c, 20, 0, 20000, 0, 1, kGuide);

    // The actual response, and the one the data gives with the EQ and the
    // input high-pass on.
    std::memcpy(static_cast<TEqGrafAcc*>(&curves_[0]), &data_, sizeof data_);
    SumEqResponse(curves_[0]);
    std::memcpy(static_cast<TEqGrafAcc*>(&curves_[1]), &data_, sizeof data_);
    curves_[1].EqOnFlag = 1;
    curves_[1].HpfOnFlag = 1;
    SumEqResponse(curves_[1]);

    if (dtl()) {
        for (int hz : {100, 1000, 10000}) Line(c, hz, 15, hz, -14.5, 1, kGuide);
    }
    // The grey curve goes first so that the actual response lies over it where the two agree, as
    // they do throughout when both flags are already 1.
    DrawCurve(c, curves_[1], 1, kShadow);
    DrawCurve(c, curves_[0], dtl() ? 1 : 2, WaveColor());

    DrawScale(c, ScaleBitmap());
}

void TEqGraf::Paint() {
    FuncTracer trace("TEqGraf::Paint");
    THvPaintBox::Paint();
}

// --- TEqGrafEx --------------------------------------------------------------------------

namespace {
constexpr TColor kEqExColor = kEqPanelColor;
}

TEqGrafEx::TEqGrafEx(TComponent* owner) : TGrafExBase(owner, 1, kEqExColor) { Init(); }

TEqGrafEx::TEqGrafEx(TComponent* owner, unsigned char simpleMode) : TGrafExBase(owner, simpleMode, kEqExColor) {
    Init();
}

void TEqGrafEx::Init() {
    EqGraf = new TEqGraf(this);
    // The graph has to exist before this call, which receives its pointer.
    PlaceParts("EQ", EqGraf, &TEqGrafEx::OnEqChange, &TEqGrafEx::OnEqGrafDblClick);
}

void TEqGrafEx::Paint() {
    FuncTracer trace("TEqGrafEx::Paint");
    THvCustomControl::Paint();
}
