// The AIR channel pair of the older family's bus page: phantom power and
// phase of each side, both input trims, the gain, the HPF, the dynamics and
// EQ curves and one fader with the meters of both sides. The left channel
// carries the gain, the HPF, the curves, the fader and the CH switch.
//
// Type picks the layout: 1 (after construction) the 96-pixel strip of the
// bus page, left and right side by side, with the stereo fader submodule;
// 0 the 47-pixel strip of a custom layer, the right side's switches and bar
// stacked under the left's, with the mono fader submodule.
#pragma once

#include "Dspctl.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TDataBarEx;
class TDynGrafEx;
class TEqGrafEx;
class TMeterModule;
class TMeterSTModule;

class TAirModule : public TStripModule {
public:
    explicit TAirModule(TComponent* owner);
    TAirModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel, then shows the pair (the last argument is not used).
    void SetChData(int ch, const TModuleCHData& left, const TModuleCHData& right, unsigned char b);
    void SetAirData(int ch, const TModuleCHData& left, const TModuleCHData& right, unsigned char b);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report.
    void SetChNumber(int ch);
    int Type() const { return type_; }
    // 0 the narrow layout, any other value the wide one.
    void SetType(int type) { StoreRelayout(type_, type); }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhantomLChange(TObject* Sender, bool BtnState) { Raise(OnPhantomLChange, BtnState); }
    void BtnPhantomRChange(TObject* Sender, bool BtnState) { Raise(OnPhantomRChange, BtnState); }
    void BtnPhaseLChange(TObject* Sender, bool BtnState) { Raise(OnPhaseLChange, BtnState); }
    void BtnPhaseRChange(TObject* Sender, bool BtnState) { Raise(OnPhaseRChange, BtnState); }
    void BtnHpfChange(TObject* Sender, bool BtnState) { Raise(OnHpfOnOffChange, BtnState); }

    TModuleSwitchEvent OnPhantomLChange;
    TModuleSwitchEvent OnPhantomRChange;
    TModuleSwitchEvent OnPhaseLChange;
    TModuleSwitchEvent OnPhaseRChange;
    TModuleSwitchEvent OnHpfOnOffChange;

    TMeterModule* MeterModule = nullptr;      // shown in the narrow layout
    TMeterSTModule* MeterSTModule = nullptr;  // shown in the wide layout
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TDataBarEx* InputBarL = nullptr;
    TDataBarEx* InputBarR = nullptr;
    TDataBarEx* GainBar = nullptr;
    TSwitchBtnSmall* PhantomSwitchL = nullptr;
    TSwitchBtnSmall* PhaseSwitchL = nullptr;
    TSwitchBtnSmall* PhantomSwitchR = nullptr;
    TSwitchBtnSmall* PhaseSwitchR = nullptr;
    TSwitchBtnSmall* HpfSwitch = nullptr;
    TLabel* HpfLabel = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build();
    // The row set of the current layout.
    int Layout() const { return type_ == 0 ? 0 : 1; }
    TDataBarEx* Bars(int i) const;
    TSwitchBtnSmall* Switch(int i) const;

    int chNumber_ = 0;
    int type_ = 1;
};
