// The announcement channel ("ANN") of the older family's bus page: phantom
// power, phase, input trim, gain, HPF, PFL, the dynamics and EQ curves, the
// fader with its meter and CH switch, and the ON lamp, which shows the
// announcement's standby state in its own colour (orange while standing by,
// black otherwise) whatever the strip's colour.
#pragma once

#include "Dspctl.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TDataBarEx;
class TDynGrafEx;
class TEqGrafEx;
class TMeterModule;

class TAnnModule : public TStripModule {
public:
    explicit TAnnModule(TComponent* owner);
    TAnnModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel, then shows the record; standby 1 lights the lamp
    // (the last argument is not used).
    void SetChData(int ch, const TModuleCHData& rec, unsigned char standby, unsigned char b);
    void SetAnnData(int ch, const TModuleCHData& rec, unsigned char standby, unsigned char b);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report.
    void SetChNumber(int ch);

    // The PFL switch locks with the faders.
    void SetFaderLocked(int locked) override;
    void RefreshBack() override;
    void RefreshCmp() override {}

    void BtnPhantomChange(TObject* Sender, bool BtnState) { Raise(OnPhantomChange, BtnState); }
    void BtnPhaseChange(TObject* Sender, bool BtnState) { Raise(OnPhaseChange, BtnState); }
    void BtnHpfChange(TObject* Sender, bool BtnState) { Raise(OnHpfChange, BtnState); }
    void BtnPflChange(TObject* Sender, bool BtnState) { Raise(OnPflChange, BtnState); }

    TModuleSwitchEvent OnPhantomChange;
    TModuleSwitchEvent OnPhaseChange;
    TModuleSwitchEvent OnPflChange;
    TModuleSwitchEvent OnHpfChange;

    TMeterModule* MeterModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TDataBarEx* InputBar = nullptr;
    TDataBarEx* GainBar = nullptr;
    TSwitchBtnSmall* PhantomSwitch = nullptr;
    TSwitchBtnSmall* PhaseSwitch = nullptr;
    TSwitchBtnSmall* HpfSwitch = nullptr;
    TSwitchBtnSmall* PflSwitch = nullptr;
    TLabel* HpfLabel = nullptr;
    TLabel* OnLabel = nullptr;
    TLabel* OnLamp = nullptr;
    TLabel* PflLabel = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build();

    int chNumber_ = 0;
};
