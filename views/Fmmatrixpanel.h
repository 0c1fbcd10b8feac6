// The matrix page of the HV680 family: the 16 matrix outputs (console
// channels 48-63) as 16 matrix strips side by side. It follows the
// multi-strip view model; the custom layer view borrows its modules and
// AttachModule takes them back.
#pragma once

#include "Chnumber.h"
#include "Matrixmodule.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Oldstripview.h"

class TFmMatrixPanel : public TOldStripView {
public:
    explicit TFmMatrixPanel(TComponent* owner);
    ~TFmMatrixPanel() override;

    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT* sys2) override { SysData2 = sys2; }

    // Lays out and draws every strip.
    void RefreshMatrix() override;
    void DrawModule(int ch) override;
    void DrawModule(int idx, bool active) override { DrawMatrixModule(idx, active); }
    void DrawMatrixModule(int idx, bool active);
    void DrawFader(int ch) override;
    void DrawEqGraph(int ch) override;
    void DrawDynGraph(int ch) override;
    void DrawLevelMeter(int peak) override;

    void ExitEdit() override;
    void ExitMouseDrag() override;
    void AttachModule();
    void DrawChangeActiveToBack(int idx) override;
    void DrawChangeBackToActive(int idx) override;

    // Console channel 48-63 <-> strip index 0-15.
    static int DeftoinCmpNum(int ch) { return OldCh::Matrix.Holds(ch) ? OldCh::Matrix.IndexOf(ch) : -1; }
    static int InCmptoDefNum(int idx) { return idx >= 0 && idx <= 15 ? OldCh::Matrix.At(idx) : OldCh::Matrix.First; }

    // The strip record, the matrix meter point picking the meter word.
    void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                    TModuleCHData* out);
    bool IsDelayAssign(int ch);

    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;

    // Index = matrix 0-15, console channel 48 + index.
    TMatrixModule* MatrixModules[16] = {};

    static const InputStripRow kMatrixRows[17];

protected:
    void CreateWnd() override;
    int StripIndexOf(int ch) const override { return DeftoinCmpNum(ch); }
};
