// The mono bus strip, 47 x 748: where the view enables them an "INPUT" and a
// "GAIN" bar and a "+48" switch of the bus's head-amp port, the assign block
// with the bus's sends to the 16 matrices, and the fader submodule. No
// dynamics or EQ.
#pragma once

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "Metermodule.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TBusModule : public TStripModule {
public:
    explicit TBusModule(TComponent* owner);
    TBusModule(TComponent* owner, unsigned char simpleMode);
    ~TBusModule() override;

    // Binds the channel and shows the strip and send records; the byte is not used.
    void SetChData(int ch, const TModuleCHData_HV470& rec, const TMatrixAssign_HV470& assign, unsigned char kind);
    void SetChData(int ch, const TModuleCHData& rec, const TMatrixAssign& assign, unsigned char kind);
    void SetBusData(int ch, const TModuleCHData_HV470& rec, const TMatrixAssign_HV470& assign, unsigned char kind);
    // The older refresh leaves the bars and the switch as they are.
    void SetBusData(int ch, const TModuleCHData& rec, const TMatrixAssign& assign, unsigned char kind);
    // A bus strip has no curves.
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470&) {}

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH; re-lays out.
    void SetChNumber(int ch);
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v) { StoreRelayout(insEnable_, v); }
    bool PhantomEnable() const { return phantomEnable_; }
    void SetPhantomEnable(bool v) { StoreRelayout(phantomEnable_, v); }
    bool InputEnable() const { return inputEnable_; }
    void SetInputEnable(bool v) { StoreRelayout(inputEnable_, v); }
    bool GainEnable() const { return gainEnable_; }
    void SetGainEnable(bool v) { StoreRelayout(gainEnable_, v); }
    bool IsMono() const { return isMono_; }
    void SetIsMono(bool v) { isMono_ = v; }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomChange(TObject* Sender, bool BtnState) { Raise(OnPhantomChange, BtnState); }
    void BtnMasterLAssChange(TObject* Sender, bool BtnState) { Raise(OnMasterLAssChange, BtnState); }
    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }

    // Bound by the main window; no control of this strip raises them.
    TModuleSwitchEvent OnMasterLAssChange;
    TModuleSwitchEvent OnAflChange;
    TModuleSwitchEvent OnPhantomChange;

    TAssignSwitchModule* AssignModule = nullptr;
    TMeterModule* MeterModule = nullptr;
    TDataBarEx* InputBar = nullptr;
    TDataBarEx* GainBar = nullptr;
    TSwitchBtnSmall* PhantomSwitch = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // Shows and hides by the enable flags; true when something changed.
    bool ApplyFlags();

    int chNumber_ = -1;
    bool insEnable_ = false;
    bool phantomEnable_ = false;
    bool inputEnable_ = false;
    bool gainEnable_ = false;
    bool isMono_ = true;
};
