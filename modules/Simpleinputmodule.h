// The input strip of the HV180 page: phantom power, phase, input trim,
// gain, HPF, D-NOTCH with its four filter indicators, the dynamics and EQ
// curves, the assign switches MAIN1, MONO1, MAIN2, MONO2, REV and SUB, pan
// or balance, PFL, and the fader block.
//
// ModuleMode picks one of three layouts: 0 a mono input with phantom power
// and D-NOTCH; 1 a stereo input pair, whose first two switches are the left
// and right phase switches ("PH" over "L" and "R"), with balance and a
// stereo meter and without input trim, D-NOTCH and REV; 2 a mono input
// without phantom power and D-NOTCH. Other values are refused.
#pragma once

#include <array>

#include "Dspctl.h"
#include "Meterdata.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TDataBarEx;
class TDynGrafEx;
class TEqGrafEx;
class TMeterModule;

class TSimpleInputModule : public TStripModule {
public:
    explicit TSimpleInputModule(TComponent* owner);
    TSimpleInputModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel and shows the strip: rec the channel (recR only the
    // right phase of a pair), the D-NOTCH state of its four filters, and
    // the assign switches from the send record (kind is not used).
    void SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recR,
                   const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4], const TMatrixAssign& sends, unsigned char kind);
    void SetInputData(int ch, const TModuleCHData& rec, const TModuleCHData& recR,
                      const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4], const TMatrixAssign& sends, unsigned char kind);
    // The filter indicators of a meter packet; only changed ones repaint.
    void RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4]);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report; no re-layout.
    void SetChNumber(int ch);
    int ModuleMode() const { return moduleMode_; }
    // 0, 1 or 2; the same value or any other is ignored.
    void SetModuleMode(int mode);

    void RefreshBack() override;
    // The layout of ModuleMode.
    void RefreshCmp() override;

    void BtnPhatomChange(TObject* Sender, bool BtnState);
    void BtnPhaseChange(TObject* Sender, bool BtnState);
    void BtnHpfChange(TObject* Sender, bool BtnState) { Raise(OnHpfChange, BtnState); }
    void BtnDNotchChange(TObject* Sender, bool BtnState) { Raise(OnDNotchChange, BtnState); }
    void BtnMain1Change(TObject* Sender, bool BtnState) { Raise(OnMain1Change, BtnState); }
    void BtnMono1Change(TObject* Sender, bool BtnState) { Raise(OnMono1Change, BtnState); }
    void BtnMain2Change(TObject* Sender, bool BtnState) { Raise(OnMain2Change, BtnState); }
    void BtnMono2Change(TObject* Sender, bool BtnState) { Raise(OnMono2Change, BtnState); }
    void BtnRevChange(TObject* Sender, bool BtnState) { Raise(OnRevChange, BtnState); }
    void BtnSubChange(TObject* Sender, bool BtnState) { Raise(OnSubChange, BtnState); }
    void BtnPflChange(TObject* Sender, bool BtnState) { Raise(OnPflChange, BtnState); }

    TModuleSwitchEvent OnPhantomChange;
    TModuleSwitchEvent OnPhaseRChange;
    TModuleSwitchEvent OnPhaseChange;
    TModuleSwitchEvent OnHpfChange;
    TModuleSwitchEvent OnDNotchChange;
    TModuleSwitchEvent OnMain1Change;
    TModuleSwitchEvent OnMono1Change;
    TModuleSwitchEvent OnMain2Change;
    TModuleSwitchEvent OnMono2Change;
    TModuleSwitchEvent OnRevChange;
    TModuleSwitchEvent OnSubChange;
    TModuleSwitchEvent OnPflChange;

    TMeterModule* MeterModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TDataBarEx* InputBar = nullptr;
    TDataBarEx* GainBar = nullptr;
    TDataBarEx* PanBar = nullptr;
    // In ModuleMode 1 PhantomSwitch is the left phase switch and
    // PhaseSwitch the right one.
    TSwitchBtnSmall* PhantomSwitch = nullptr;
    TSwitchBtnSmall* PhaseSwitch = nullptr;
    TSwitchBtnSmall* HpfSwitch = nullptr;
    TSwitchBtnSmall* DNotchSwitch = nullptr;
    TSwitchBtnSmall* Main1Switch = nullptr;
    TSwitchBtnSmall* Mono1Switch = nullptr;
    TSwitchBtnSmall* Main2Switch = nullptr;
    TSwitchBtnSmall* Mono2Switch = nullptr;
    TSwitchBtnSmall* RevSwitch = nullptr;
    TSwitchBtnSmall* SubSwitch = nullptr;
    TSwitchBtnSmall* PflSwitch = nullptr;
    // HPF, NOTCH, MAIN1, MONO1, MAIN2, MONO2, REV, SUB, PFL, L, R.
    TLabel* Labels[11] = {};
    // The D-NOTCH filter indicators "1" to "4".
    TLabel* NotchLabels[4] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build();
    // The switches and the bars in their table order.
    std::array<TSwitchBtnSmall*, 11> SwitchList() const;
    std::array<TDataBarEx*, 3> BarList() const { return {InputBar, GainBar, PanBar}; }

    int chNumber_ = 0;
    int moduleMode_ = 0;
};
