// The output strip of the HV180 page: the reverb type selector and the
// MAIN1, MONO1, MAIN2, MONO2 assign switches (only while RevEnable is set),
// the delay switch with its delay bar, the dynamics and an eight-band EQ
// curve, AFL, and the fader block with the meters of both sides.
//
// The MAIN1 and MAIN2 strips (channels 68, 69, 72, 73) have a stereo meter.
// While ControlUnit is set the faders of the SUB and REV outputs (channels
// 71 and 75) take no input: a remote unit controls them.
#pragma once

#include "Dspctl.h"
#include "Eqgraf.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TDynGrafEx;
class TEqGrafEx;
class TMeterModule;
class TReverbModule;
class TSwitchBtnSmallEx;

class TSimpleOutputModule : public TStripModule {
public:
    explicit TSimpleOutputModule(TComponent* owner);
    TSimpleOutputModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel and shows the strip: rec the channel, recR only its
    // second meter, the assign switches from the send record and the reverb
    // type (kind is not used).
    void SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recR, const TMatrixAssign& sends,
                   const GST_CMN_DSPCTL_REVERB_INFO& reverb, unsigned char kind);
    void SetOutputData(int ch, const TModuleCHData& rec, const TModuleCHData& recR, const TMatrixAssign& sends,
                       const GST_CMN_DSPCTL_REVERB_INFO& reverb, unsigned char kind);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    // Eight bands as stored.
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report; picks the meter form at once.
    void SetChNumber(int ch);
    bool RevEnable() const { return revEnable_; }
    // Shows or hides the reverb selector, the four assign switches and their
    // labels; data refreshes leave them alone while hidden.
    void SetRevEnable(bool v);
    bool ControlUnit() const { return controlUnit_; }
    // Disables the fader of channels 71 and 75; stored only on other channels.
    void SetControlUnit(bool v);

    void RefreshBack() override;
    // The fader preset of the channel.
    void RefreshCmp() override;

    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }
    void BtnDlyChange(TObject* Sender, bool BtnState) { Raise(OnDlyChange, BtnState); }
    void BtnMain1Change(TObject* Sender, bool BtnState) { Raise(OnMain1Change, BtnState); }
    void BtnMono1Change(TObject* Sender, bool BtnState) { Raise(OnMono1Change, BtnState); }
    void BtnMain2Change(TObject* Sender, bool BtnState) { Raise(OnMain2Change, BtnState); }
    void BtnMono2Change(TObject* Sender, bool BtnState) { Raise(OnMono2Change, BtnState); }

    TModuleSwitchEvent OnAflChange;
    TModuleSwitchEvent OnDlyChange;
    TModuleSwitchEvent OnMain1Change;
    TModuleSwitchEvent OnMono1Change;
    TModuleSwitchEvent OnMain2Change;
    TModuleSwitchEvent OnMono2Change;

    TReverbModule* ReverbModule = nullptr;
    TMeterModule* MeterModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TSwitchBtnSmall* AflSwitch = nullptr;
    TSwitchBtnSmall* Main1Switch = nullptr;
    TSwitchBtnSmall* Mono1Switch = nullptr;
    TSwitchBtnSmall* Main2Switch = nullptr;
    TSwitchBtnSmall* Mono2Switch = nullptr;
    TSwitchBtnSmallEx* DlySwitch = nullptr;
    // AFL, MAIN1, MONO1, MAIN2, MONO2.
    TLabel* Labels[5] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build();
    // The outputs whose fader a remote unit can take over.
    bool UnitChannel();

    int chNumber_ = 0;
    bool revEnable_ = true;
    bool controlUnit_ = false;
};

// The eight-band curve of an output: bands as stored, band 1 a low shelf
// and band 8 a high shelf by their types, no input filter.
TEqGrafAcc OutputEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq);
