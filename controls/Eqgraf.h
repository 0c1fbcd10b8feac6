// The EQ graph: the frequency response of a channel's equaliser from 20 Hz to
// 20 kHz over +-15 dB, summed at 124 display points from the responses of the
// bands (peaking filters and shelves), the input high-pass and the crossover
// high-pass and low-pass filters. It draws the real response in the wave
// colour and, behind it in grey, the response with the EQ and the input
// high-pass switched on, so that a bypassed EQ still shows its settings.
//
// Every filter shape is computed once, for 1 kHz, on a grid of 40 points per
// decade (the bilinear transform at 48 kHz, prewarped at 1 kHz, of the analog
// prototype), and moved along the grid to the filter's own frequency by an
// index offset; a drawing only adds table values.
//
// TEqGrafEx is the strip modules' composite: the caption "EQ", an on/off
// switch and a small graph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Controlevents.h"
#include "Grafbase.h"

// What the owner hands the graph. Compared and copied whole.
struct TEqGrafAcc {
    std::int32_t EqOnFlag;     // 1: the EQ is on; otherwise only the input high-pass is drawn
    std::int32_t HpfOnFlag;    // 1: the input high-pass is on
    std::int32_t HpfFreqPos;   // display point (3..123) of the input or crossover high-pass
    std::int32_t LpfFreqPos;   // display point of the crossover low-pass
    std::int32_t InputFilter;  // 1 for input channels; not read by the graph
    // 1 input EQ (with the input high-pass), 2 bands only, 3 with the crossover
    // low-pass, 4 with the crossover high-pass, 5 with both crossover filters.
    std::int32_t FilterKind;
    std::int32_t HpfCurve;    // crossover high-pass shape 0..9
    std::int32_t LpfCurve;    // crossover low-pass shape 0..9
    std::int32_t LowShelf1;   // 1: band 1 is a low shelf
    std::int32_t HighShelf1;  // 2: band 4 is a high shelf
    std::int32_t LowShelf2;   // 1: band 5 is a low shelf
    std::int32_t HighShelf2;  // 2: band 12 is a high shelf
    std::int32_t BandCount;   // bands summed (4 or 12)
    // THRU flags, 1 = bypassed: 0..11 bands 1 to 12, 12 the crossover
    // high-pass, 13 the crossover low-pass; 14 and 15 unused.
    std::uint8_t BandOff[16];
    std::int32_t BandType[31];  // Q code: 4 low shelf, 5 high shelf, 6..36 the Q values 0.30 .. 30.0
    std::int32_t BandFreq[31];  // display point 3..123
    std::int32_t BandGain[31];  // gain code 0..60 = (dB + 15) x 2; 30 is flat
};
static_assert(sizeof(TEqGrafAcc) == 440);
static_assert(offsetof(TEqGrafAcc, BandOff) == 52);
static_assert(offsetof(TEqGrafAcc, BandType) == 68);
static_assert(offsetof(TEqGrafAcc, BandFreq) == 192);
static_assert(offsetof(TEqGrafAcc, BandGain) == 316);

// One drawn curve: the record, the display frequencies and the summed
// response in dB at each display point.
struct TEqGrafInfo : TEqGrafAcc {
    std::int32_t Freq[128];
    double Level[128];
};

// Crossover shape codes: Butterworth order 1 to 4, Bessel order 1 to 4,
// Linkwitz-Riley 12 and 24 dB per octave.
constexpr int kEqCurveCount = 10;
constexpr int kEqGridSize = 256;
// The grid index of a filter's own frequency.
constexpr int kEqGridCentre = 71;

// The display frequencies of points 0 to 127 (Hz); 3 to 123 are 20 Hz to 20 kHz.
const std::array<std::int32_t, 128>& EqGrafFrequencies();
// The frequency of a shape table's grid index, with index 71 at 1 kHz.
double EqShapeFrequency(int index);

// The precomputed shapes in dB at grid index i (0..255), for 1 kHz. Peaking
// and shelves take the magnitude row m (0..29 for 15 down to 0.5 dB, boosts);
// peaking also the Q row (0..30 for Q codes 6..36).
double EqPeakShape(int qRow, int m, int i);
double EqLowShelfShape(int m, int i);
double EqHighShelfShape(int m, int i);
double EqInputHpfShape(int i);
double EqXoverHpfShape(int curve, int i);
double EqXoverLpfShape(int curve, int i);

// Sums the response of the record into info.Level (points 0 to 123; the rest
// stay 0) and copies the display frequencies into info.Freq.
void SumEqResponse(TEqGrafInfo& info);

// Owners' remaps: HV470 frequency level 0..480 to display point, gain level
// 0..300 to gain code, Q level 0..32 to Q code. -1 outside the tables, which
// the graph leaves out.
int GetEqGrafValue(int level);
int GetEqGrafValue2(int level);
int GetEqGrafQValue(int level);

class TEqGraf : public TGrafBase {
public:
    explicit TEqGraf(TComponent* owner);
    TEqGraf(TComponent* owner, unsigned char simpleMode);
    ~TEqGraf() override;

    // Faces alike (the same record, size, look and colours) are drawn once
    // and shared (see the source).
    void MakeCmpImg() override;
    // How many faces EQ graphs drew rather than took from one drawn before
    // (UI thread, all graphs together), for checks.
    static unsigned long long FacesDrawn();

    // Redraws only when the record differs from the stored one.
    void SetEqData(const TEqGrafAcc& data);
    const TEqGrafAcc& EqData() const { return data_; }
    unsigned char SimpleMode() const { return simpleMode_; }
    // The curves of the last drawing: 0 the actual one, 1 the grey one.
    const TEqGrafInfo& Curve(int i) const { return curves_[i & 1]; }
    // The pixel of a (frequency, dB) point in the current look.
    TPoint MapPoint(double hz, double db) const;

protected:
    void Paint() override;

private:
    void Init(unsigned char simpleMode);
    void DrawFace();
    void Line(TCanvas* c, double f1, double v1, double f2, double v2, int width, TColor colour);
    void DrawCurve(TCanvas* c, const TEqGrafInfo& info, int width, TColor colour);

    TEqGrafAcc data_;
    TEqGrafInfo curves_[2];
    unsigned char simpleMode_ = 1;
    // The x pixel of each curve point (the frequencies are fixed), for the
    // width and look they were worked out for.
    std::array<int, 124> curveX_{};
    int curveXWidth_ = -1;
    bool curveXDtl_ = false;
};

class TEqGrafEx : public TGrafExBase {
public:
    explicit TEqGrafEx(TComponent* owner);
    TEqGrafEx(TComponent* owner, unsigned char simpleMode);

    TEqGraf* EqGraf = nullptr;

    std::function<void(IHvBase* Sender, bool BtnState)> OnEqChange;
    THvBaseEvent OnEqGrafDblClick;

protected:
    void Paint() override;

private:
    void Init();
};
