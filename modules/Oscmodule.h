// The oscillator strip of the HV470 bus page, 47 x 748: the oscillator's 16
// bus sends (an assign block), its selection (pink noise or 1 kHz: two LED
// switches with their captions) and its level fader with meter, CH switch
// and name. The oscillator is console channel 66.
//
// On the HV470 layout the two selection switches exclude each other: turning
// one on turns the other off without an event and reports 1 (pink) or 2
// (1 kHz) through OnFreqSelChange; turning one off reports 0. On any other
// layout they toggle and report nothing.
#pragma once

#include "Assignswitchmodule.h"
#include "Consolecolor.h"
#include "Metermodule.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TOscModule : public TStripModule {
public:
    explicit TOscModule(TComponent* owner);
    TOscModule(TComponent* owner, unsigned char simpleMode);
    ~TOscModule() override;

    // Binds the channel and shows the oscillator from the second record
    // (the one carrying the oscillator meter) and the bus sends; the first
    // record goes only to the curve refreshes, which draw nothing here.
    void SetChData(int ch, const TModuleCHData_HV470& rec, const TModuleCHData_HV470& recMeter, unsigned char kind,
                   const TMatrixAssign_HV470& sends);
    void SetTbData(int ch, const TModuleCHData_HV470& rec, const TModuleCHData_HV470& recMeter, unsigned char kind,
                   const TMatrixAssign_HV470& sends);
    // Older forms: the level from the first record, the meter from the second.
    void SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recMeter, unsigned char kind);
    void SetTbData(int ch, const TModuleCHData& rec, const TModuleCHData& recMeter, unsigned char kind);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470&) {}

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH.
    void SetChNumber(int ch);
    // The captions' own background until the strip colour first reaches them.
    TColor SqColor() const { return sqColor_; }
    void SetSqColor(TColor c);
    // Stored only: nothing of this strip depends on them.
    bool Reverb1() const { return reverb1_; }
    void SetReverb1(bool v) { StoreRelayout(reverb1_, v); }
    bool Reverb2() const { return reverb2_; }
    void SetReverb2(bool v) { StoreRelayout(reverb2_, v); }
    unsigned char LabelSet() const { return labelSet_; }

    void RefreshBack() override;

    void BtnFreqPinkChange(TObject* Sender, bool BtnState) { FreqChange(0, BtnState); }
    void BtnFreq1kChange(TObject* Sender, bool BtnState) { FreqChange(1, BtnState); }

    // The oscillator selection: 0 off, 1 pink noise, 2 1 kHz.
    TModuleChEvent OnFreqSelChange;
    // The strip has no HPF switch; nothing raises it.
    TModuleSwitchEvent OnHpfChange;

    TMeterModule* MeterModule = nullptr;
    TAssignSwitchModule* AssignModule = nullptr;
    // [0] pink noise, [1] 1 kHz.
    TSwitchBtnSmall* FreqSwitch[2] = {};
    // "FREQ", "PINK", "1K".
    TLabel* FreqLabel[3] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    void FreqChange(int which, bool on);

    int chNumber_ = 0;
    TColor sqColor_ = kMeterWellColor;
    bool reverb1_ = false;
    bool reverb2_ = false;
    unsigned char labelSet_ = 0;
};
