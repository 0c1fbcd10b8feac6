// The EQ graph. The shapes and the summed curves are checked against digital
// filters built here independently: the bilinear transform at 48 kHz,
// prewarped at 1 kHz, of each analog prototype, written out as biquad
// coefficients (or, for the higher crossover orders, the prototype evaluated
// at s = (1 - 1/z) / (K (1 + 1/z))) and evaluated on the unit circle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <numbers>

#include "BoardFixture.h"
#include "Eqgraf.h"
#include "Leveltable.h"
#include "SharedFaceCheck.h"

namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kFs = 48000;
const double kK = std::tan(kPi * 1000 / kFs);

// z^-1 on the unit circle at f.
Complex ZInv(double f) { return std::polar(1.0, -2 * kPi * f / kFs); }

// (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0) through the bilinear transform:
// b0 = n2 + n1 K + n0 K^2, b1 = 2 (n0 K^2 - n2), b2 = n2 - n1 K + n0 K^2.
double BiquadDb(std::array<double, 3> n, std::array<double, 3> d, double f) {
    auto coeffs = [](std::array<double, 3> p) {
        double k2 = kK * kK;
        return std::array<double, 3>{p[0] + p[1] * kK + p[2] * k2, 2 * (p[2] * k2 - p[0]),
                                     p[0] - p[1] * kK + p[2] * k2};
    };
    auto b = coeffs(n), a = coeffs(d);
    Complex z1 = ZInv(f);
    Complex h = (b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1);
    return 20 * std::log10(std::abs(h));
}

// The analog response H(s) evaluated at the s that the bilinear transform
// maps the digital frequency f to.
double MappedDb(const std::function<Complex(Complex)>& h, double f) {
    Complex z1 = ZInv(f);
    Complex s = (1.0 - z1) / (kK * (1.0 + z1));
    return 20 * std::log10(std::abs(h(s)));
}

// Low-pass prototypes by shape code, each 1 at s = 0.
Complex LowPass(int code, Complex s) {
    const double r2 = std::sqrt(2.0);
    auto bw = [&](int order) -> Complex {
        switch (order) {
            case 1: return 1.0 / (s + 1.0);
            case 2: return 1.0 / (s * s + r2 * s + 1.0);
            case 3: return 1.0 / ((s + 1.0) * (s * s + s + 1.0));
            default: return 1.0 / ((s * s + 0.7654 * s + 1.0) * (s * s + 1.8478 * s + 1.0));
        }
    };
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3: return bw(code + 1);
        case 4: return bw(1);
        case 5: {
            double c = 1.3593;
            return 3.0 / (c * c * s * s + 3 * c * s + 3.0);
        }
        case 6: {
            double c = 1.7529;
            return 15.0 / (std::pow(c, 3) * s * s * s + 6 * c * c * s * s + 15 * c * s + 15.0);
        }
        case 7: {
            double c = 2.1111;
            return 105.0 / (std::pow(c, 4) * s * s * s * s + 10 * std::pow(c, 3) * s * s * s + 45 * c * c * s * s +
                            105 * c * s + 105.0);
        }
        case 8: return bw(1) * bw(1);
        default: return bw(2) * bw(2);
    }
}

// The grid frequency of a shape index, from the decade pattern.
double GridHz(int i) {
    static const double decade[40] = {1000, 1050, 1120, 1200, 1250, 1360, 1400, 1520, 1600, 1700,
                                      1800, 1920, 2000, 2100, 2240, 2400, 2500, 2700, 2800, 3000,
                                      3150, 3400, 3550, 3800, 4000, 4300, 4500, 4800, 5000, 5300,
                                      5600, 6000, 6300, 6800, 7100, 7600, 8000, 8500, 9000, 9600};
    static const double low[3] = {18.06, 18.59, 19.13};
    static const double high[5] = {20744.7, 21352.5, 21978.1, 22622.1, 23284.9};
    if (i < 3) return low[i];
    if (i >= 124) return high[std::min(i, 128) - 124];
    int k = i - 71;
    int d = static_cast<int>(std::floor(k / 40.0));
    return decade[k - 40 * d] * std::pow(10.0, d);
}

double Gain(int m) { return std::pow(10.0, (15 - 0.5 * m) / 20); }
double PeakDb(int qRow, int m, double f) {
    double v = Gain(m), q = EqQValues[qRow];
    return BiquadDb({1, v / q, 1}, {1, 1 / q, 1}, f);
}
double LowShelfDb(int m, double f) {
    double v = Gain(m);
    return BiquadDb({1, std::sqrt(2 * v), v}, {1, std::sqrt(2.0), 1}, f);
}
double HighShelfDb(int m, double f) {
    double v = Gain(m);
    return BiquadDb({v, std::sqrt(2 * v), 1}, {1, std::sqrt(2.0), 1}, f);
}
double InputHpfDb(double f) { return BiquadDb({1, 0, 0}, {1, std::sqrt(2.0), 1}, f); }
double XoverLpfDb(int code, double f) {
    return MappedDb([code](Complex s) { return LowPass(code, s); }, f);
}
double XoverHpfDb(int code, double f) {
    return MappedDb([code](Complex s) { return LowPass(code, 1.0 / s); }, f);
}

// One band of a 12-band record with everything else flat.
TEqGrafAcc OneBand(int kind, int band, int q, int point, int gain) {
    TEqGrafAcc a{};
    a.EqOnFlag = 1;
    a.FilterKind = kind;
    a.BandCount = 12;
    for (int b = 0; b < 12; ++b) {
        a.BandType[b] = 16;
        a.BandFreq[b] = 71;
        a.BandGain[b] = 30;
    }
    a.BandType[band] = q;
    a.BandFreq[band] = point;
    a.BandGain[band] = gain;
    return a;
}

TEqGrafInfo Sum(const TEqGrafAcc& a) {
    TEqGrafInfo info{};
    std::memcpy(static_cast<TEqGrafAcc*>(&info), &a, sizeof a);
    SumEqResponse(info);
    return info;
}

}  // namespace

TEST(EqShapes, GridFrequenciesFollowTheDecadePattern) {
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(EqShapeFrequency(i), GridHz(i), 1e-9 * GridHz(i)) << i;
    EXPECT_DOUBLE_EQ(EqShapeFrequency(71), 1000);
    EXPECT_NEAR(EqShapeFrequency(3), 20, 1e-9);
    EXPECT_NEAR(EqShapeFrequency(123), 20000, 1e-6);
    const auto& hz = EqGrafFrequencies();
    EXPECT_EQ(hz[31], 100);
    EXPECT_EQ(hz[71], 1000);
    EXPECT_EQ(hz[111], 10000);
    EXPECT_EQ(hz[2], 0);
    EXPECT_EQ(hz[123], 20000);
}

TEST(EqShapes, EveryTableMatchesItsDigitalFilter) {
    for (int i = 0; i < 256; i += 5) {
        double f = GridHz(i);
        for (int q = 0; q < 31; q += 3)
            for (int m : {0, 7, 29})
                EXPECT_NEAR(EqPeakShape(q, m, i), PeakDb(q, m, f), 1e-6) << q << " " << m << " " << i;
        for (int m : {0, 12, 29}) {
            EXPECT_NEAR(EqLowShelfShape(m, i), LowShelfDb(m, f), 1e-6) << m << " " << i;
            EXPECT_NEAR(EqHighShelfShape(m, i), HighShelfDb(m, f), 1e-6) << m << " " << i;
        }
        EXPECT_NEAR(EqInputHpfShape(i), InputHpfDb(f), 1e-6) << i;
        for (int c = 0; c < kEqCurveCount; ++c) {
            EXPECT_NEAR(EqXoverLpfShape(c, i), XoverLpfDb(c, f), 1e-6) << c << " " << i;
            EXPECT_NEAR(EqXoverHpfShape(c, i), XoverHpfDb(c, f), 1e-6) << c << " " << i;
        }
    }
    // Linkwitz-Riley shapes are -6.02 dB at their frequency; Bessel ones near -3 dB.
    EXPECT_NEAR(EqXoverLpfShape(8, 71), -6.02, 0.01);
    EXPECT_NEAR(EqXoverHpfShape(9, 71), -6.02, 0.01);
    for (int c = 5; c <= 7; ++c) EXPECT_NEAR(EqXoverLpfShape(c, 71), -3.0, 0.35) << c;
}

TEST(EqResponse, PeakingBandOfThePart) {
    // Q code 26 (Q 6.0), +15 dB at 1 kHz.
    EXPECT_FLOAT_EQ(EqQValues[20], 6.0f);
    TEqGrafInfo up = Sum(OneBand(2, 0, 26, 71, 60));
    EXPECT_NEAR(up.Level[71], 15.0, 0.005);
    EXPECT_NEAR(up.Level[72], 13.76, 0.005);
    EXPECT_NEAR(up.Level[70], 14.09, 0.005);
    EXPECT_NEAR(up.Level[83], 1.36, 0.005);
    TEqGrafInfo down = Sum(OneBand(2, 0, 26, 71, 0));
    for (int p = 0; p <= 123; ++p) EXPECT_DOUBLE_EQ(down.Level[p], -up.Level[p]) << p;
    TEqGrafInfo flat = Sum(OneBand(2, 0, 26, 71, 30));
    for (int p = 0; p <= 123; ++p) EXPECT_EQ(flat.Level[p], 0.0) << p;
}

TEST(EqResponse, EachBandTypeMatchesItsFilterAcrossTheDisplay) {
    // Off the table a low shelf holds its full value below its frequency and a
    // high shelf above it; a peaking band adds nothing.
    enum Shape { Peak, Low, High };
    struct Case {
        const char* name;
        Shape shape;
        int band, q, point, gain;
        std::function<double(double hz)> boost;  // the filter at 1 kHz
        void (*flag)(TEqGrafAcc&);
    };
    const Case cases[] = {
        {"peak boost Q 0.3", Peak, 2, 6, 40, 47, [](double f) { return PeakDb(0, 13, f); }, nullptr},
        {"peak cut Q 30", Peak, 6, 36, 100, 13, [](double f) { return PeakDb(30, 13, f); }, nullptr},
        {"peak boost Q 1.0", Peak, 11, 16, 123, 59, [](double f) { return PeakDb(10, 1, f); }, nullptr},
        {"low shelf band 1", Low, 0, 4, 50, 50, [](double f) { return LowShelfDb(10, f); },
         [](TEqGrafAcc& a) { a.LowShelf1 = 1; }},
        {"low shelf band 5 cut", Low, 4, 4, 120, 9, [](double f) { return LowShelfDb(9, f); },
         [](TEqGrafAcc& a) { a.LowShelf2 = 1; }},
        {"high shelf band 4", High, 3, 5, 90, 36, [](double f) { return HighShelfDb(24, f); },
         [](TEqGrafAcc& a) { a.HighShelf1 = 2; }},
        {"high shelf band 12 cut", High, 11, 5, 4, 0, [](double f) { return HighShelfDb(0, f); },
         [](TEqGrafAcc& a) { a.HighShelf2 = 2; }},
    };
    for (const Case& c : cases) {
        TEqGrafAcc a = OneBand(2, c.band, c.q, c.point, c.gain);
        if (c.flag) c.flag(a);
        TEqGrafInfo info = Sum(a);
        const double sign = c.gain < 30 ? -1 : 1;
        for (int p = 0; p <= 123; ++p) {
            int off = p - c.point + 71;
            double expected = 0;
            if (c.shape == Peak && off >= 1 && off <= 255) expected = sign * c.boost(GridHz(off));
            if (c.shape == Low && off < 255) expected = sign * c.boost(GridHz(std::max(off, 1)));
            if (c.shape == High && off > 0) expected = sign * c.boost(GridHz(std::min(off, 254)));
            EXPECT_NEAR(info.Level[p], expected, 1e-6) << c.name << " " << p;
        }
    }
}

TEST(EqResponse, InputHighPassIsDrawnEvenWithTheEqOff) {
    TEqGrafAcc a{};
    a.FilterKind = 1;
    a.HpfOnFlag = 1;
    a.HpfFreqPos = 31;  // 100 Hz
    TEqGrafInfo info = Sum(a);
    EXPECT_NEAR(info.Level[31], -3.01, 0.005);
    EXPECT_NEAR(info.Level[20], -11.38, 0.005);  // 53 Hz
    for (int p = 0; p <= 123; ++p)
        EXPECT_NEAR(info.Level[p], p - 31 + 71 <= 0 ? -50 : InputHpfDb(GridHz(p - 31 + 71)), 1e-6);
    a.HpfFreqPos = 100;  // 5300 Hz
    info = Sum(a);
    for (int p = 0; p <= 29; ++p) EXPECT_EQ(info.Level[p], -50.0) << p;
    EXPECT_NE(info.Level[30], -50.0);
    a.HpfOnFlag = 0;
    info = Sum(a);
    EXPECT_EQ(info.Level[10], 0.0);
}

TEST(EqResponse, CrossoverFiltersOfEveryShape) {
    for (int code = 0; code < kEqCurveCount; ++code) {
        TEqGrafAcc a = OneBand(5, 0, 16, 71, 30);
        a.HpfCurve = code;
        a.LpfCurve = 9 - code;
        a.HpfFreqPos = 30;
        a.LpfFreqPos = 110;
        TEqGrafInfo info = Sum(a);
        for (int p = 0; p <= 123; ++p) {
            int hp = p - 30 + 71, lp = p - 110 + 71;
            double expected = hp <= 0 ? -50 : XoverHpfDb(code, GridHz(hp));
            if (lp >= 1) expected += XoverLpfDb(9 - code, GridHz(lp));
            EXPECT_NEAR(info.Level[p], expected, 1e-6) << code << " " << p;
        }
    }
}

TEST(EqResponse, KindsAndThruSkipBandsAndFilters) {
    // Kind 5 skips bands 1 to 4; with both THRU bytes set no crossover filter remains.
    TEqGrafAcc a = OneBand(5, 2, 26, 71, 60);
    a.HpfCurve = 3;
    a.LpfCurve = 3;
    a.HpfFreqPos = 20;
    a.LpfFreqPos = 120;
    a.BandOff[12] = 1;
    a.BandOff[13] = 1;
    for (double v : Sum(a).Level) EXPECT_EQ(v, 0.0);
    // Kind 3 skips bands 3 and 4, kind 4 bands 1 and 2 (crossovers through);
    // a band's own THRU byte skips it.
    auto bandsOnly = [](TEqGrafAcc x) {
        x.BandOff[12] = x.BandOff[13] = 1;
        return x;
    };
    EXPECT_EQ(Sum(bandsOnly(OneBand(3, 3, 26, 71, 60))).Level[71], 0.0);
    EXPECT_NEAR(Sum(bandsOnly(OneBand(3, 0, 26, 71, 60))).Level[71], 15.0, 1e-9);
    EXPECT_EQ(Sum(bandsOnly(OneBand(4, 1, 26, 71, 60))).Level[71], 0.0);
    EXPECT_NEAR(Sum(bandsOnly(OneBand(4, 2, 26, 71, 60))).Level[71], 15.0, 1e-9);
    TEqGrafAcc thru = OneBand(2, 7, 26, 71, 60);
    thru.BandOff[7] = 1;
    EXPECT_EQ(Sum(thru).Level[71], 0.0);
    // Only the first BandCount bands are summed.
    TEqGrafAcc four = OneBand(2, 6, 26, 71, 60);
    four.BandCount = 4;
    EXPECT_EQ(Sum(four).Level[71], 0.0);
}

TEST(EqResponse, CodesOutsideTheTablesAddNothing) {
    // A shelf code on a band that is not flagged as a shelf, gain codes
    // outside 0..60 and too many bands: nothing is read outside the tables.
    TEqGrafAcc a = OneBand(2, 2, 4, 71, 60);
    EXPECT_EQ(Sum(a).Level[71], 0.0);
    a = OneBand(2, 2, 37, 71, 60);
    EXPECT_EQ(Sum(a).Level[71], 0.0);
    a = OneBand(2, 2, 26, 71, 61);
    EXPECT_EQ(Sum(a).Level[71], 0.0);
    a = OneBand(2, 2, 26, 71, -1);
    EXPECT_EQ(Sum(a).Level[71], 0.0);
    a = OneBand(2, 2, 26, 71, 60);
    a.BandCount = 31;
    EXPECT_NEAR(Sum(a).Level[71], 15.0, 1e-9);
    a.FilterKind = 5;
    a.HpfCurve = 10;
    a.LpfCurve = -1;
    EXPECT_EQ(Sum(a).Level[10], 0.0);
}

TEST(EqResponse, OwnersRemapsAndTheirEnds) {
    EXPECT_EQ(GetEqGrafValue(0), 3);
    EXPECT_EQ(GetEqGrafValue(8), 4);
    EXPECT_EQ(GetEqGrafValue(9), 5);
    EXPECT_EQ(GetEqGrafValue(39), 13);
    EXPECT_EQ(GetEqGrafValue(120), 32);
    EXPECT_EQ(GetEqGrafValue(480), 123);
    EXPECT_EQ(GetEqGrafValue(481), -1);
    EXPECT_EQ(GetEqGrafValue2(150), 30);
    EXPECT_EQ(GetEqGrafValue2(300), 60);
    EXPECT_EQ(GetEqGrafValue2(301), -1);
    EXPECT_EQ(GetEqGrafQValue(0), 4);
    EXPECT_EQ(GetEqGrafQValue(32), 36);
    EXPECT_EQ(GetEqGrafQValue(33), -1);
}

namespace {

// Counts its rebuilds.
class CountingEqGraf : public TEqGraf {
public:
    using TEqGraf::TEqGraf;
    void MakeCmpImg() override {
        ++makes;
        TEqGraf::MakeCmpImg();
    }
    int makes = 0;
};

class EqGrafTest : public hvtest::BoardTest {};

}  // namespace

TEST_F(EqGrafTest, CurvesAreDrawnThroughTheirPointsInBothLooks) {
    auto* g = new CountingEqGraf(form);
    g->SetBounds(0, 0, 44, 26);
    Place(g, 10, 10);
    // Before any data: a flat line at 0 dB.
    EXPECT_EQ(hvtest::PixelOf(g, 20, g->MapPoint(1000, 0).Y), clYellow);

    TEqGrafAcc a = OneBand(2, 0, 26, 71, 60);
    a.BandType[1] = 6;
    a.BandFreq[1] = 30;
    a.BandGain[1] = 10;
    int makes = g->makes;
    g->SetEqData(a);
    EXPECT_EQ(g->makes, makes + 1);
    g->SetEqData(a);  // unchanged: no redraw
    EXPECT_EQ(g->makes, makes + 1);

    for (bool small : {true, false}) {
        if (!small) {
            g->SetBounds(10, 10, 435, 110);
            g->Setdtl(false);
        }
        const TEqGrafInfo& c = g->Curve(0);
        for (int p : {10, 30, 60, 70, 71, 72, 90, 122}) {
            TPoint at = g->MapPoint(c.Freq[p], c.Level[p]);
            EXPECT_EQ(hvtest::PixelOf(g, at.X, at.Y), clYellow) << small << " " << p;
        }
    }
    // Detailed: +15 dB at the top of the plot, -15 at its bottom, 20 Hz at its left.
    EXPECT_EQ(g->MapPoint(1000, 15).Y, 2);
    EXPECT_EQ(g->MapPoint(1000, -15).Y, 98);
    EXPECT_EQ(g->MapPoint(20, 0).X, 20);
    EXPECT_EQ(g->MapPoint(20000, 0).X, 434);
    EXPECT_EQ(g->MapPoint(0, 0).X, 20);
}

TEST_F(EqGrafTest, BypassedEqShowsItsSettingsInGrey) {
    auto* g = new TEqGraf(form);
    g->SetBounds(0, 0, 435, 110);
    g->Setdtl(false);
    Place(g, 10, 10);
    TEqGrafAcc a = OneBand(2, 0, 26, 71, 60);
    a.EqOnFlag = 0;
    g->SetEqData(a);
    for (double v : g->Curve(0).Level) EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(g->Curve(1).Level[71], 15.0, 1e-9);
    TPoint top = g->MapPoint(1000, g->Curve(1).Level[71]);
    EXPECT_EQ(hvtest::PixelOf(g, top.X, top.Y), static_cast<TColor>(RGB(195, 195, 195)));
    TPoint flat = g->MapPoint(1000, 0);
    EXPECT_EQ(hvtest::PixelOf(g, flat.X, flat.Y), clYellow);
    // The grid under the curves.
    TPoint grid = g->MapPoint(300, 10);
    EXPECT_EQ(hvtest::PixelOf(g, grid.X, grid.Y), static_cast<TColor>(RGB(63, 63, 63)));
}

TEST_F(EqGrafTest, CompositeReportsItsSwitchAndDoubleClick) {
    auto* ex = Place(new TEqGrafEx(form), 10, 10);
    EXPECT_EQ(ex->Width(), 46);
    EXPECT_EQ(ex->Height(), 42);
    EXPECT_EQ(ex->EqGraf->BoundsRect(), Bounds(1, 15, 44, 26));
    EXPECT_EQ(ex->CaptionLabel()->Caption(), "EQ");
    std::vector<bool> states;
    int doubles = 0;
    ex->OnEqChange = [&](IHvBase* sender, bool state) {
        EXPECT_EQ(sender, static_cast<IHvBase*>(ex));
        states.push_back(state);
    };
    ex->OnEqGrafDblClick = [&](IHvBase* sender) {
        EXPECT_EQ(sender, static_cast<IHvBase*>(ex));
        ++doubles;
    };
    hvtest::MouseClick(ex, 30, 5);  // the switch at (25, 1)
    EXPECT_EQ(states, std::vector<bool>{false});
    hvtest::MouseDoubleClick(ex->EqGraf, 20, 10);
    EXPECT_EQ(doubles, 1);
    ex->SetColor(clRed);  // keeps its own colour
    EXPECT_EQ(hvtest::PixelOf(ex, 0, 41), static_cast<TColor>(RGB(36, 36, 64)));
}

// A graph is built at the paint box's default size and sized and placed
// later; its picture is made when it is first drawn, at the size it has
// then, and shows what a picture made at once and resized shows.
TEST_F(EqGrafTest, ThePictureIsMadeWhenFirstDrawnAtTheSizeThen) {
    auto* lazy = new TEqGraf(form);
    auto* early = new TEqGraf(form);
    ASSERT_NE(early->GetDBuf(), nullptr);  // made at once, at the default size
    EXPECT_EQ(early->GetDBuf()->Width(), 105);
    for (TEqGraf* g : {lazy, early}) {
        g->SetBounds(0, 0, 44, 26);
        g->SetEqData(OneBand(2, 0, 26, 71, 60));
    }
    EXPECT_FALSE(lazy->HvController()->ImageMade()) << "made before anything drew it";
    Place(lazy, 10, 10);
    Place(early, 100, 10);
    ASSERT_TRUE(lazy->HvController()->ImageMade());
    const QImage& own = lazy->GetDBuf()->Image();
    EXPECT_EQ(own.size(), QSize(44, 26));
    EXPECT_TRUE(own == early->GetDBuf()->Image());
    // The board shows both graphs alike, the curve's top in yellow.
    const QImage board = this->board->GetDBuf()->Image().copy();
    EXPECT_TRUE(board.copy(10, 10, 44, 26) == board.copy(100, 10, 44, 26));
    const TPoint top = lazy->MapPoint(1000, lazy->Curve(0).Level[71]);
    EXPECT_EQ(QColorToColor(QColor(board.pixel(10 + top.X, 10 + top.Y))), clYellow);
}

// Graphs alike share one face: each step changes one thing a face is drawn
// from on graph a, then on graph b, which must show a's picture and curves
// without drawing; each check reads what that thing shows, so a face taken
// for another record, size, look or colour fails it.
TEST_F(EqGrafTest, GraphsAlikeShareOneFaceAndEveryChangeShowsItsOwn) {
    const TEqGrafAcc boost = OneBand(2, 0, 26, 71, 60);
    TEqGrafAcc cut = boost;
    cut.BandGain[0] = 10;
    auto curveColour = [](TEqGraf* g) {
        const TPoint at = g->MapPoint(g->Curve(0).Freq[71], g->Curve(0).Level[71]);
        return hvtest::PixelOf(g, at.X, at.Y);
    };
    const struct {
        const char* name;
        std::function<void(TEqGraf*)> set;
        std::function<void(TEqGraf*)> check;
    } steps[] = {
        {"boost", [&](TEqGraf* g) { g->SetEqData(boost); },
         [&](TEqGraf* g) {
             EXPECT_NEAR(g->Curve(0).Level[71], 15.0, 1e-9);
             EXPECT_EQ(curveColour(g), clYellow);
         }},
        {"cut", [&](TEqGraf* g) { g->SetEqData(cut); },
         [&](TEqGraf* g) {
             EXPECT_NEAR(g->Curve(0).Level[71], -10.0, 1e-9);
             EXPECT_EQ(curveColour(g), clYellow);
         }},
        {"red wave", [](TEqGraf* g) { g->SetWaveColor(clRed); }, [&](TEqGraf* g) { EXPECT_EQ(curveColour(g), clRed); }},
        {"detailed", [](TEqGraf* g) { g->Setdtl(false); },
         [](TEqGraf* g) { EXPECT_EQ(hvtest::PixelOf(g, 5, 5), clBlack) << "the margin in the graph's colour"; }},
        {"blue", [](TEqGraf* g) { g->SetColor(clBlue); },
         [](TEqGraf* g) { EXPECT_EQ(hvtest::PixelOf(g, 5, 5), clBlue); }},
        {"full size", [](TEqGraf* g) { g->SetBounds(g->Left(), g->Top(), 435, 110); },
         [&](TEqGraf* g) {
             EXPECT_EQ(g->GetDBuf()->Width(), 435);
             EXPECT_EQ(curveColour(g), clRed);
         }},
        {"boost again", [&](TEqGraf* g) { g->SetEqData(boost); },
         [&](TEqGraf* g) { EXPECT_NEAR(g->Curve(0).Level[71], 15.0, 1e-9); }},
    };
    auto* a = new TEqGraf(form);
    auto* b = new TEqGraf(form);
    for (TEqGraf* g : {a, b}) g->SetBounds(0, 0, 200, 60);
    Place(a, 10, 10);
    Place(b, 10, 100);
    hvtest::ExpectFacesShared(
        a, b, steps, [](TEqGraf* g, const auto& step) { step.check(g); },
        [](TEqGraf* a, TEqGraf* b) { EXPECT_EQ(std::memcmp(&b->Curve(1), &a->Curve(1), sizeof(TEqGrafInfo)), 0); });
    // b draws another face into its own picture; a's stays.
    const QImage shared = a->GetDBuf()->Image().copy();
    b->SetEqData(cut);
    EXPECT_NEAR(b->Curve(0).Level[71], -10.0, 1e-9);
    EXPECT_TRUE(a->GetDBuf()->Image() == shared);
    EXPECT_NEAR(a->Curve(0).Level[71], 15.0, 1e-9);
}
