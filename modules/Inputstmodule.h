// The stereo input strip, 96 x 748: one strip for a stereo pair of input
// channels. Each side has its "+48" and "PH" switches, its "INPUT" bar, its
// D-NOTCH switch with four indicators and its fader submodule; the pair
// shares one "GAIN" bar, the DLY switch, the dynamics and EQ graphs, the
// HPF switch (all showing the left channel) and one assign block.
#pragma once

#include "Databar.h"
#include "Inputstrip.h"
#include "Metermodule.h"

class TInputSTModule : public TInputStripBase {
public:
    explicit TInputSTModule(TComponent* owner);
    TInputSTModule(TComponent* owner, unsigned char simpleMode);
    ~TInputSTModule() override;

    // Binds the left channel (which also becomes the strip's IHvBase CH) and
    // shows the left and right records, each side's four D-NOTCH records,
    // the pair's send record, an unused byte and whether a delay is assigned.
    void SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                   const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchL)[4],
                   const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchR)[4], const TMatrixAssign_HV470& assign,
                   unsigned char kind, bool delay);
    void SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& assign,
                   unsigned char kind, bool delay);
    void SetInputSTData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                        const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchL)[4],
                        const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchR)[4], const TMatrixAssign_HV470& assign,
                        unsigned char kind, bool delay);
    void SetInputSTData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& assign,
                        unsigned char kind, bool delay);

    // Each side's indicators, gated by that side's D-NOTCH switch.
    void RefreshDNotchL(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]);
    void RefreshDNotchR(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]);

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH, so that the children follow at once.
    void SetChNumber(int ch);
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v) { StoreRelayout(insEnable_, v); }
    bool InsLEnable() const { return insLEnable_; }
    void SetInsLEnable(bool v) { StoreRelayout(insLEnable_, v); }
    bool InsREnable() const { return insREnable_; }
    void SetInsREnable(bool v) { StoreRelayout(insREnable_, v); }
    bool PhantomLEnable() const { return phantomLEnable_; }
    void SetPhantomLEnable(bool v) { StoreRelayout(phantomLEnable_, v); }
    bool InputLEnable() const { return inputLEnable_; }
    void SetInputLEnable(bool v) { StoreRelayout(inputLEnable_, v); }
    bool PhantomREnable() const { return phantomREnable_; }
    void SetPhantomREnable(bool v) { StoreRelayout(phantomREnable_, v); }
    bool InputREnable() const { return inputREnable_; }
    void SetInputREnable(bool v) { StoreRelayout(inputREnable_, v); }
    bool NotchLEnable() const { return notchLEnable_; }
    void SetNotchLEnable(bool v) { StoreRelayout(notchLEnable_, v); }
    bool NotchREnable() const { return notchREnable_; }
    void SetNotchREnable(bool v) { StoreRelayout(notchREnable_, v); }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomLChange(TObject* Sender, bool BtnState) { Raise(OnPhantomLChange, BtnState); }
    void BtnPhatomRChange(TObject* Sender, bool BtnState) { Raise(OnPhantomRChange, BtnState); }
    void BtnPhaseLChange(TObject* Sender, bool BtnState) { Raise(OnPhaseLChange, BtnState); }
    void BtnPhaseRChange(TObject* Sender, bool BtnState) { Raise(OnPhaseRChange, BtnState); }
    void BtnDNotchLChange(TObject* Sender, bool BtnState) { Raise(OnDNotchLChange, BtnState); }
    void BtnDNotchRChange(TObject* Sender, bool BtnState) { Raise(OnDNotchRChange, BtnState); }

    TModuleSwitchEvent OnPhantomLChange, OnPhantomRChange;
    TModuleSwitchEvent OnPhaseLChange, OnPhaseRChange;
    TModuleSwitchEvent OnDNotchLChange, OnDNotchRChange;

    TMeterModule* MeterModuleL = nullptr;
    TMeterModule* MeterModuleR = nullptr;
    // Left "INPUT", right "INPUT", "GAIN", and a pan bar that is never shown.
    TDataBarEx* DataBars[4] = {};
    // Left "+48", left "PH", right "+48", right "PH", HPF, left D-NOTCH, right D-NOTCH.
    TSwitchBtnSmall* Switches[7] = {};
    // "HPF", left "NOTCH", right "NOTCH".
    TLabel* CaptionLabels[3] = {};
    // Indicators "1" to "4" of the left side, then of the right side.
    TLabel* NotchLabels[8] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // What both families' refreshes show: their records name their fields
    // alike. The caller adds the D-NOTCH switches and indicators of the HV470.
    template <class Rec, class Sends>
    void ShowPair(const Rec& l, const Rec& r, const Sends& assign, bool delay);

    int chNumber_ = -1;
    bool insEnable_ = true;
    bool insLEnable_ = false;
    bool insREnable_ = false;
    bool phantomLEnable_ = false;
    bool inputLEnable_ = false;
    bool phantomREnable_ = false;
    bool inputREnable_ = false;
    bool notchLEnable_ = false;
    bool notchREnable_ = false;
};
