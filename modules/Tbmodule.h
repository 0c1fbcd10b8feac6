// The talkback and oscillator strip of the older family's bus page, 96 px
// wide: the talkback channel (fader with CH switch, input, gain and pan
// bars, phase, HPF, the dynamics and EQ curves, its assignment to BUS 1-14,
// MAIN L/R and the matrices) and the oscillator that shares the channel
// (its selection switches and the OSC level fader).
//
// The oscillator and the channel lock each other: while the channel is on
// the oscillator cannot be changed, and while an oscillator is selected the
// channel cannot be switched. The oscillator switches exclude each other:
// a pressed one turns the others off and reports its selection (1 pink
// noise, 2 1 kHz, 3 10 kHz, 4 100 Hz), a released one reports 0.
//
// Under the HV470 layout (SimpleMode 3) the strip has no talkback fader,
// curves or bars; an assign block "BUS" shows the bus sends and two
// oscillator switches (pink noise and 10 kHz) remain.
#pragma once

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Metermodule.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TTbModule : public TStripModule {
public:
    explicit TTbModule(TComponent* owner);
    TTbModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel and shows the strip: the first record the
    // talkback/oscillator channel, the second the oscillator's meter (and,
    // in the HV470 form, the bus sends). The byte is not used.
    void SetChData(int ch, const TModuleCHData& first, const TModuleCHData& second, unsigned char kind);
    void SetChData(int ch, const TModuleCHData_HV470& first, const TModuleCHData_HV470& second, unsigned char kind);
    void SetTbData(int ch, const TModuleCHData& first, const TModuleCHData& second, unsigned char kind);
    void SetTbData(int ch, const TModuleCHData_HV470& first, const TModuleCHData_HV470& second, unsigned char kind);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);
    // Bands 1 to 4 and the input high-pass at their stored positions.
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report.
    void SetChNumber(int ch);
    TColor SqColor() const { return sqColor_; }
    // The colour of the three oscillator labels.
    void SetSqColor(TColor c);
    // Slots 13 and 14 of the bus switches read "R1" and "R2" from the next
    // data refresh on.
    bool Reverb1() const { return reverb1_; }
    void SetReverb1(bool v) { StoreRelayout(reverb1_, v); }
    bool Reverb2() const { return reverb2_; }
    void SetReverb2(bool v) { StoreRelayout(reverb2_, v); }

    void RefreshBack() override;
    void RefreshCmp() override {}

    // 0 older rows, 1 HV470 rows.
    unsigned char LabelSet = 0;

    void BtnPhaseChange(TObject* Sender, bool BtnState) { Raise(OnPhaseChange, BtnState); }
    // Bus n (1..16) was clicked.
    void BtnMixSelChange(int n, bool BtnState);
    void BtnMasterLRSelChange(TObject* Sender, bool BtnState) { Raise(OnMasterLRSelChange, BtnState); }
    void BtnMatrixSelChange(TObject* Sender, bool BtnState) { Raise(OnMatrixSelChange, BtnState); }
    void BtnHpfChange(TObject* Sender, bool BtnState) { Raise(OnHpfChange, BtnState); }
    void BtnFreqPinkChange(TObject* Sender, bool BtnState);
    void BtnFreq10kChange(TObject* Sender, bool BtnState);
    void BtnFreq1kChange(TObject* Sender, bool BtnState);
    void BtnFreq100Change(TObject* Sender, bool BtnState);

    TModuleSwitchEvent OnPhaseChange;
    TModuleSwitchEvent OnBus1SelChange, OnBus2SelChange, OnBus3SelChange, OnBus4SelChange, OnBus5SelChange,
        OnBus6SelChange, OnBus7SelChange, OnBus8SelChange, OnBus9SelChange, OnBus10SelChange, OnBus11SelChange,
        OnBus12SelChange, OnBus13SelChange, OnBus14SelChange;
    // No switch raises these two.
    TModuleSwitchEvent OnBus15SelChange, OnBus16SelChange;
    TModuleSwitchEvent OnMasterLRSelChange;
    TModuleSwitchEvent OnMatrixSelChange;
    // The oscillator selection (ChNum): 0 off, 1 pink, 2 1 kHz, 3 10 kHz, 4 100 Hz.
    TModuleChEvent OnFreqSelChange;
    TModuleSwitchEvent OnHpfChange;

    // The talkback fader; null under the HV470 layout.
    TMeterModule* TbMeterModule = nullptr;
    // The oscillator level fader; its CH switch is not shown.
    TMeterModule* OscMeterModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    // INPUT, GAIN, PAN.
    TDataBarEx* DataBars[3] = {};
    // 0 phase, 1-14 BUS 1-14, 15 MAIN L/R, 16 matrix, 17 HPF, 18 pink noise,
    // 19 10 kHz, 20 1 kHz, 21 100 Hz (20 and 21 are the two HV470 switches).
    TSwitchBtnSmall* Switches[22] = {};
    // "FREQ", "PINK", "SIN".
    TLabel* Labels[3] = {};
    TAssignSwitchModule* AssignModule = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // A pressed oscillator switch turns `others` off; then the selection is reported.
    void FreqChange(int selection, bool on, std::initializer_list<int> others);
    // The captions of bus switches 13 and 14 with the reverb returns.
    void ShowReverbCaptions();

    int chNumber_ = 0;
    TColor sqColor_;
    bool reverb1_ = false;
    bool reverb2_ = false;
};
