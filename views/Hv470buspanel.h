// The HV470 bus view: the multi-strip page of the 16 mix buses (console
// channels 48-63) and the oscillator (66): 16 mono bus strips, 8 stereo bus
// strips (one a bus pair) and the oscillator strip beside them.
#pragma once

#include "Busmodule.h"
#include "Mixstmodule.h"
#include "Oscmodule.h"
#include "Pairedstripview.h"

class TFmHV470BusPanel : public TOutputStripView {
public:
    // Without `whole`, the bus strips are made as they are needed (the
    // oscillator strip always).
    explicit TFmHV470BusPanel(TComponent* owner, bool whole = true);
    ~TFmHV470BusPanel() override;

    // Stored; the view reads nothing of it.
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* sys) override { SysData = sys; }
    // Lays out and redraws every strip.
    void RefreshBus() override;
    // Buses 48-63 and the oscillator (66, strip 16).
    int DeftoinCmpNum(int ch) const override;
    int InCmptoDefNum(int index) const override;
    // The main window calls these on every view; this one has nothing to draw.
    void DrawPflFader() override {}
    void DrawMoniFader() override {}
    void DrawPflMonitor() override {}
    void DrawReverb() override {}
    void AttachModule() override;
    void RefreshBack() override;

    const GST_CMN_SYSTEM_DATA_FMT_HV470* SysData = nullptr;
    TStripList<TBusModule, 16> BusModules{[this](int i) { MadeMono(i); }};
    TStripList<TMixSTModule, 8> MixSTModules{[this](int p) { MadeStereo(p); }};
    TOscModule* OscModule = nullptr;

protected:
    void CreateWnd() override;
    // A click makes a bus or the oscillator active (and MAIN L/R, unless one
    // of them is active already).
    bool SelectableCh(int ch) override;
    TStripModule* NewMono(int i) override;
    TStripModule* NewStereo(int p) override;
    TStripModule* MonoModule(int i) const override { return BusModules.Made(i); }
    TStripModule* StereoModule(int p) const override { return MixSTModules.Made(p); }
    void SetModuleIsMono(int i, bool mono) override { BusModules.Made(i)->SetIsMono(mono); }
    TMeterModule* MonoMeter(int i) const override { return BusModules.Made(i)->MeterModule; }
    TMeterModule* StereoMeter(int p, bool right) const override {
        return right ? MixSTModules.Made(p)->MeterModuleR : MixSTModules.Made(p)->MeterModuleL;
    }
    TStripModule* ExtraModule() const override { return OscModule; }
    TMeterModule* ExtraMeter() const override { return OscModule->MeterModule; }
    void DrawMono(int i, bool active) override { DrawBusModule(i, active); }
    void DrawStereo(int i, bool active) override { DrawBusSTModule(i, active); }
    void DrawExtra(bool active) override { DrawOscModule(16, active); }
    void DrawExtraFader() override;
    bool ExtraMeterLevel(std::int32_t* level) const override;
    void RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) override;

    void DrawBusModule(int index, bool active);
    void DrawBusSTModule(int index, bool active);
    void DrawOscModule(int index, bool active);

private:
    void PlaceOsc();
};
