// The HV470 matrix view: the multi-strip page of the 16 matrix outputs
// (console channels 67-82), 16 mono matrix strips and 8 stereo matrix
// strips, one a matrix pair (67/68, 69/70, ...: pairs go by strip index).
#pragma once

#include "Chnumber.h"
#include "Matrixmodule.h"
#include "Matrixstmodule.h"
#include "Pairedstripview.h"

class TFmHV470MatrixPanel : public TOutputStripView {
public:
    // Without `whole`, the strips are made as they are needed.
    explicit TFmHV470MatrixPanel(TComponent* owner, bool whole = true);
    ~TFmHV470MatrixPanel() override;

    // The second system data, the only system record this view takes.
    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) override { SysData2 = sys2; }
    // Lays out and redraws every strip.
    void RefreshMatrix() override { RefreshAll(); }
    int InCmptoDefNum(int index) const override {
        return index >= 0 && index <= 15 ? Hv470Ch::Matrix.At(index) : Hv470Ch::Matrix.First;
    }
    // Whether the second system data's delay list names the channel.
    bool IsDelayAssign(int ch) const;
    void RefreshBack() override { FillBack(); }

    const GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;
    TStripList<TMatrixModule, 16> MatrixModules{[this](int i) { MadeMono(i); }};
    TStripList<TMatrixSTModule, 8> MatrixSTModules{[this](int p) { MadeStereo(p); }};

protected:
    void CreateWnd() override;
    TStripModule* NewMono(int i) override;
    TStripModule* NewStereo(int p) override;
    TStripModule* MonoModule(int i) const override { return MatrixModules.Made(i); }
    TStripModule* StereoModule(int p) const override { return MatrixSTModules.Made(p); }
    void SetModuleIsMono(int i, bool mono) override { MatrixModules.Made(i)->SetIsMono(mono); }
    TMeterModule* MonoMeter(int i) const override { return MatrixModules.Made(i)->MeterModule; }
    TMeterModule* StereoMeter(int p, bool right) const override {
        return right ? MatrixSTModules.Made(p)->MeterModuleR : MatrixSTModules.Made(p)->MeterModuleL;
    }
    void DrawMono(int i, bool active) override { DrawMatrixModule(i, active); }
    void DrawStereo(int i, bool active) override { DrawMatrixSTModule(i, active); }
    void RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) override;

    void DrawMatrixModule(int index, bool active);
    void DrawMatrixSTModule(int index, bool active);
};
