// The HV470 input view: the multi-strip page of inputs 1-32 (console
// channels 0-31), 32 mono input strips and 16 stereo input strips, one for
// each odd/even input pair, of which only those that fit the current pairing
// are shown. The main window shows it for its INPUT1 page (DisplayPart 1);
// its INPUT2 page (DisplayPart 2) shows no strips, only the split
// background.
#pragma once

#include "Chnumber.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Pairedstripview.h"
#include "Switchbase.h"

class TFmHV470InputPanel : public TPairedStripView {
public:
    explicit TFmHV470InputPanel(TComponent* owner);
    ~TFmHV470InputPanel() override;

    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* sys, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) override;
    int DisplayPart() override { return displayPart_; }
    // Stored only; the next Refresh follows it.
    void SetDisplayPart(int part) {
        if (part == displayPart_) return;
        displayPart_ = part;
        MarkFaceChanged();  // the background reads it
    }
    // Lays out and redraws every strip.
    void Refresh() override { RefreshAll(); }
    int InCmptoDefNum(int index) const override { return Hv470Ch::Input1To32.Holds(index) ? index : 0; }

    // The per-strip flags: inserts are never offered here; phantom power
    // and input trim for an analog mono source; D-NOTCH for the inputs the
    // D-NOTCH units serve, unless D-NOTCH is off in the system data.
    void RefreshInsMode() {}
    void RefreshPhantomMode();
    void RefreshInputMode();
    void RefreshNotchMode();
    // Inserts are not offered on these strips.
    bool GetInsEnable(int) { return false; }
    // Whether the second system data's delay list names the channel.
    bool IsDelayAssign(int ch) const;
    void RefreshBack() override;

    const GST_CMN_SYSTEM_DATA_FMT_HV470* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;
    bool PhantomFlags[48] = {};
    bool InputFlags[48] = {};
    bool NotchFlags[48] = {};
    TInputModule* InputModules[32] = {};
    TInputSTModule* InputSTModules[16] = {};

protected:
    void CreateWnd() override;
    TStripModule* MonoModule(int i) const override { return InputModules[i]; }
    TStripModule* StereoModule(int p) const override { return InputSTModules[p]; }
    void SetModuleIsMono(int i, bool mono) override { InputModules[i]->SetIsMono(mono); }
    TMeterModule* MonoMeter(int i) const override { return InputModules[i]->MeterModule; }
    TMeterModule* StereoMeter(int p, bool right) const override {
        return right ? InputSTModules[p]->MeterModuleR : InputSTModules[p]->MeterModuleL;
    }
    void DrawMono(int i, bool active) override { DrawInputModule(i, active); }
    void DrawStereo(int i, bool active) override { DrawInputSTModule(i, active); }
    void AfterMeter(int i) override;
    std::uint32_t AfterMeterKey(int i) const override;
    // The indicators are gated by the strips' D-NOTCH switches.
    unsigned long long AfterMeterEpoch() const override { return TSwitchBase::StateChanges(); }
    void RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) override;
    void RefreshFlags() override;
    bool ShowsStrips() const override { return displayPart_ == 1; }
    bool ParentsWithoutData() const override { return true; }
    bool OwnsMonoParents() const override { return false; }

    void DrawInputModule(int index, bool active);
    void DrawInputSTModule(int index, bool active);

private:
    // The channel's four D-NOTCH records in the meter record.
    const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&Notches(int ch) const)[4] { return MeterData->DNotchData[ch]; }
    // Whether a delay serves a channel or, for a stereo one, its partner.
    bool DelayOf(int ch, int dsp) const;

    int displayPart_ = 1;
};
