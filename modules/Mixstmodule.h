// The stereo mix strip, 96 x 748: a stereo pair of mix buses in one strip.
// Each side has its "+48" switch and "INPUT" bar (where the view enables
// them), its assign block with the bus's sends to the matrices and its fader
// submodule; one "GAIN" bar shows the left bus. With SingleAssign one block,
// moved to the middle, shows the left bus's sends and the right block stays
// hidden.
#pragma once

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "Metermodule.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TMixSTModule : public TStripModule {
public:
    TMixSTModule(TComponent* owner, bool singleAssign);
    TMixSTModule(TComponent* owner, unsigned char simpleMode, bool singleAssign);
    ~TMixSTModule() override;

    // Binds the pair's first (odd) bus and shows both records and both send
    // records; the byte is not used. Nothing is laid out anew.
    void SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, const TMatrixAssign_HV470& al,
                   const TMatrixAssign_HV470& ar, unsigned char kind);
    void SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                   const TMatrixAssign& ar, unsigned char kind);
    void SetMixSTData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, const TMatrixAssign_HV470& al,
                      const TMatrixAssign_HV470& ar, unsigned char kind);
    // The older refresh sets neither the bars nor the switches.
    void SetMixSTData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                      const TMatrixAssign& ar, unsigned char kind);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO&) {}
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470&) {}

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH; no re-layout.
    void SetChNumber(int ch);
    bool SingleAssign() const { return singleAssign_; }
    bool InsLEnable() const { return insLEnable_; }
    void SetInsLEnable(bool v) { StoreRelayout(insLEnable_, v); }
    bool PhantomLEnable() const { return phantomLEnable_; }
    void SetPhantomLEnable(bool v) { StoreRelayout(phantomLEnable_, v); }
    bool InputLEnable() const { return inputLEnable_; }
    void SetInputLEnable(bool v) { StoreRelayout(inputLEnable_, v); }
    bool InsREnable() const { return insREnable_; }
    void SetInsREnable(bool v) { StoreRelayout(insREnable_, v); }
    bool PhantomREnable() const { return phantomREnable_; }
    void SetPhantomREnable(bool v) { StoreRelayout(phantomREnable_, v); }
    bool InputREnable() const { return inputREnable_; }
    void SetInputREnable(bool v) { StoreRelayout(inputREnable_, v); }
    bool GainEnable() const { return gainEnable_; }
    void SetGainEnable(bool v) { StoreRelayout(gainEnable_, v); }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomLChange(TObject* Sender, bool BtnState) { Raise(OnPhantomLChange, BtnState); }
    void BtnPhatomRChange(TObject* Sender, bool BtnState) { Raise(OnPhantomRChange, BtnState); }
    void BtnMasterLAssChange(TObject* Sender, bool BtnState) { Raise(OnMasterLAssChange, BtnState); }
    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }

    // Bound by the main window; no control of this strip raises them.
    TModuleSwitchEvent OnMasterLAssChange;
    TModuleSwitchEvent OnAflChange;
    TModuleSwitchEvent OnPhantomLChange;
    TModuleSwitchEvent OnPhantomRChange;

    TAssignSwitchModule* AssignModuleL = nullptr;
    TAssignSwitchModule* AssignModuleR = nullptr;
    TMeterModule* MeterModuleL = nullptr;
    TMeterModule* MeterModuleR = nullptr;
    TDataBarEx* InputBarL = nullptr;
    TDataBarEx* InputBarR = nullptr;
    TDataBarEx* GainBar = nullptr;
    TSwitchBtnSmall* PhantomSwitchL = nullptr;
    TSwitchBtnSmall* PhantomSwitchR = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    void ShowSides(unsigned short levelL, bool onL, int meterL, unsigned short levelR, bool onR, int meterR);

    int chNumber_ = -1;
    bool singleAssign_ = false;
    bool insLEnable_ = false;
    bool phantomLEnable_ = false;
    bool inputLEnable_ = false;
    bool insREnable_ = false;
    bool phantomREnable_ = false;
    bool inputREnable_ = false;
    bool gainEnable_ = false;
};
