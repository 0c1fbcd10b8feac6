// The dynamics graph: the static transfer curve of a channel's gate and
// compressor, output against input level from -90 to +24 dB, with grey
// guide lines through the thresholds. The small look (dtl true) fills the
// control with 1-pixel lines; the detailed look has a plot frame with tick
// marks, 2-pixel curves and the "DynGrafScale" labels over it.
//
// TDynGrafEx is the strip modules' composite: the caption "DYN", an on/off
// switch and a small graph; the switch and a double click on the graph are
// reported to the owner.
#pragma once

#include <cstdint>

#include "Controlevents.h"
#include "Grafbase.h"

// What the owner hands the graph: which parts are on and the three table
// indices. Compared and copied whole.
struct TDynGrafAcc {
    std::int32_t BothOn;            // 1: gate and compressor are both on
    std::int32_t GateOnly;          // 1: only the gate is on
    std::int32_t CompOnly;          // 1: only the compressor is on
    std::int32_t GateThresholdPos;  // 0..51 into the gate threshold table
    std::int32_t CompThresholdPos;  // 0..60 into the compressor threshold table
    std::int32_t CompRatioPos;      // 0..30 into the ratio table
};
static_assert(sizeof(TDynGrafAcc) == 24);

// A point of the curve in dB (input, output).
struct TDblPoint {
    double x;
    double y;
};

// The level of a table index: compressor threshold 0..60 (+24 .. -36 dB),
// gate threshold 0..51 (0 and 1 are -90 dB, then -90 .. -40), ratio 0..30
// (1.00 .. 40.0, then 10000 for infinity). NaN outside the table.
float DynCompThreshold(int index);
float DynGateThreshold(int index);
float DynRatio(int index);

// The graph's ratio index of a ratio level 0..30, and its threshold index of
// a compressor threshold level 0..60 (60 - level); -1 outside.
int GetDynGrafValue(int level);
int GetDynGrafValue2(int level);

class TDynGraf : public TGrafBase {
public:
    explicit TDynGraf(TComponent* owner);
    ~TDynGraf() override;

    // Faces alike (the same record, size, look and colours) are drawn once
    // and shared, as the EQ graph's are.
    void MakeCmpImg() override;
    // How many faces dynamics graphs drew rather than took from one drawn
    // before (UI thread, all graphs together), for checks.
    static unsigned long long FacesDrawn();

    // Redraws only when the record differs from the stored one.
    void SetDynData(const TDynGrafAcc& data);
    const TDynGrafAcc& DynData() const { return data_; }
    // The four corners of the last curve drawn: gate foot, gate top,
    // compressor threshold, +24 dB input.
    TDblPoint CurvePoint(int i) const { return {curveX_[i & 3], curveY_[i & 3]}; }
    // The pixel of a (input, output) level pair in the current look.
    TPoint MapPoint(double input, double output) const;

protected:
    void Paint() override;

private:
    void DrawFace();
    void ComputeCurve();
    void Line(TCanvas* c, TDblPoint from, TDblPoint to, int width, TColor colour);
    void Polyline(TCanvas* c, const TDblPoint* points, int count, int width, TColor colour);

    TDynGrafAcc data_{0, 0, 0, -40, -20, 12};
    // The indices of the last curve and its corners (x, then y).
    std::int32_t curveIndex_[3] = {0, 0, 0};
    float curveX_[4] = {0, 0, 0, 0};
    float curveY_[4] = {0, 0, 0, 0};
};

class TDynGrafEx : public TGrafExBase {
public:
    explicit TDynGrafEx(TComponent* owner);
    TDynGrafEx(TComponent* owner, unsigned char simpleMode);

    TDynGraf* DynGraf() const { return graf_; }

    std::function<void(IHvBase* Sender, bool BtnState)> OnDynChange;
    THvBaseEvent OnDynGrafDblClick;

protected:
    void Paint() override;

private:
    void Init();
    TDynGraf* graf_ = nullptr;
};
