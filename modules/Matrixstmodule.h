// The stereo matrix strip, 96 x 748: a stereo-linked pair of matrix outputs
// (the odd matrix on the left) in one strip. Each side has its "+48" switch,
// "INPUT" bar and fader block; one "GAIN" bar, one assign block (the buses'
// sends into the left matrix) and the curves show the left matrix. See
// Matrixmodule.h.
#pragma once

#include "Matrixmodule.h"

class TMatrixSTModule : public TMatrixStripBase {
public:
    explicit TMatrixSTModule(TComponent* owner);
    TMatrixSTModule(TComponent* owner, unsigned char simpleMode);

    // Binds the pair's first (odd) matrix and shows both records, the sends
    // into the left matrix from the current data; the byte and the flag are
    // not used.
    void SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, unsigned char kind, bool delay,
                   const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    // The older family has no stereo matrix strip: binds the channel only.
    void SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, unsigned char kind, bool delay);
    void SetMatrixSTData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, unsigned char kind,
                         bool delay, const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetMatrixSTData(int, const TModuleCHData&, const TModuleCHData&, unsigned char, bool) {}

    bool InsLEnable() const { return insLEnable_; }
    void SetInsLEnable(bool v) { StoreRelayout(insLEnable_, v); }
    bool InsREnable() const { return insREnable_; }
    void SetInsREnable(bool v) { StoreRelayout(insREnable_, v); }
    bool PhantomLEnable() const { return phantomLEnable_; }
    void SetPhantomLEnable(bool v) { StoreRelayout(phantomLEnable_, v); }
    bool PhantomREnable() const { return phantomREnable_; }
    void SetPhantomREnable(bool v) { StoreRelayout(phantomREnable_, v); }
    bool InputLEnable() const { return inputLEnable_; }
    void SetInputLEnable(bool v) { StoreRelayout(inputLEnable_, v); }
    bool InputREnable() const { return inputREnable_; }
    void SetInputREnable(bool v) { StoreRelayout(inputREnable_, v); }
    bool GainEnable() const { return gainEnable_; }
    void SetGainEnable(bool v) { StoreRelayout(gainEnable_, v); }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomLChange(TObject* Sender, bool BtnState) { Raise(OnPhantomLChange, BtnState); }
    void BtnPhatomRChange(TObject* Sender, bool BtnState) { Raise(OnPhantomRChange, BtnState); }
    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }
    void BtnMainLChange(TObject* Sender, bool BtnState) { Raise(OnMasterLMtxChange, BtnState); }
    void BtnMainRChange(TObject* Sender, bool BtnState) { Raise(OnMasterRMtxChange, BtnState); }
    void BtnAnnChange(TObject* Sender, bool BtnState) { Raise(OnAnnMtxChange, BtnState); }
    void BtnTbChange(TObject* Sender, bool BtnState) { Raise(OnTbMtxChange, BtnState); }
    void BtnAirLChange(TObject* Sender, bool BtnState) { Raise(OnAirLMtxChange, BtnState); }
    void BtnAirRChange(TObject* Sender, bool BtnState) { Raise(OnAirRMtxChange, BtnState); }
    void BtnDlyChange(TObject* Sender, bool BtnState) { Raise(OnDlyChange, BtnState); }

    // Bound by the main window; no control of this strip raises them.
    TModuleSwitchEvent OnAflChange;
    TModuleSwitchEvent OnMasterLMtxChange;
    TModuleSwitchEvent OnMasterRMtxChange;
    TModuleSwitchEvent OnAnnMtxChange;
    TModuleSwitchEvent OnTbMtxChange;
    TModuleSwitchEvent OnAirLMtxChange;
    TModuleSwitchEvent OnAirRMtxChange;
    TModuleSwitchEvent OnDlyChange;
    TModuleSwitchEvent OnPhantomLChange;
    TModuleSwitchEvent OnPhantomRChange;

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
    bool ApplyFlags();

    bool insLEnable_ = false;
    bool insREnable_ = false;
    bool phantomLEnable_ = false;
    bool phantomREnable_ = false;
    bool inputLEnable_ = false;
    bool inputREnable_ = false;
    bool gainEnable_ = false;
};
