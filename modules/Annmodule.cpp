/*
 * Builds and fills a 47 by 748 channel strip out of child controls. Both constructors end in
 * Build, which creates the children; CreateWnd later gives the switches their rows and handlers
 * and sets the curve colours. A refresh enters through SetChData, which binds the channel and
 * hands the record to SetAnnData, where its fields are spread over the children. Clicks run the
 * other way, from a switch through its lambda to a Btn...Change method, which raises the strip's
 * event.
 */
#include "Annmodule.h"

#include "Consolecolor.h"
#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Metermodule.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// The lamp while the announcement stands by (also before the first refresh).
constexpr TColor kLampStandby = kLampAmber;

constexpr TModuleFaderRow kMeterRow = FaderRowAt(0, kFaderPresetD);
constexpr TModulePlace kDynPlace = {0, 378, 0, 0};
constexpr TModulePlace kEqPlace = {0, 420, 0, 0};

constexpr TDataBarExAcc kInputBarRow = InputBarRow(1, 20);
constexpr TDataBarExAcc kGainBarRow = OldGainBarRow(1, 48);

// PhantomSwitch, PhaseSwitch, HpfSwitch, PflSwitch.
constexpr TModuleSwitchRow kSwitchRows[4] = {SwitchRow(2, 4, 3, "+48"), SwitchRow(25, 4, 3, "PH"),
                                             SwitchRow(25, 362, 3, ""), SwitchRow(25, 508, 1, "")};

// HpfLabel, OnLabel, OnLamp, PflLabel.
constexpr TModuleLabelRow kLabelRows[4] = {
    {4, 362, "HPF", 8, false},
    {4, 482, "ON", 8, false},
    {28, 484, "", 8, false},
    {4, 508, "PFL", 8, false},
};

}  // namespace

TAnnModule::TAnnModule(TComponent* owner) : TStripModule(owner, 1, 47, 748, "TAnnModule::Paint") { Build(); }

TAnnModule::TAnnModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 748, "TAnnModule::Paint") {
    Build();
}

void TAnnModule::Build() {
    MeterModule = PlaceChild(this, new TMeterModule(this), kMeterRow.Place);
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynPlace);
    EqGrafEx = PlaceChild(this, new TEqGrafEx(this), kEqPlace);
    InputBar = NewRowBar(this, kInputBarRow, false, SimpleMode);
    GainBar = NewRowBar(this, kGainBarRow, false, SimpleMode);
    PhantomSwitch = NewModuleSwitch(this);
    PhaseSwitch = NewModuleSwitch(this);
    HpfSwitch = NewModuleSwitch(this);
    PflSwitch = NewModuleSwitch(this);
    // The rows are picked by index, so the order of kLabelRows is binding; row 2, the one with the
    // empty caption at 28, 484, becomes the lamp.
    HpfLabel = NewRowLabel(this, kLabelRows[0], Color());
    OnLabel = NewRowLabel(this, kLabelRows[1], Color());
    OnLamp = NewRowLabel(this, kLabelRows[2], Color());
    PflLabel = NewRowLabel(this, kLabelRows[3], Color());
    // The lamp is a label without text, so it needs a fixed size and an opaque background:
    // auto-sizing would fit it to an empty caption, and a transparent label would not paint its
    // colour.
    OnLamp->SetAutoSize(false);
    OnLamp->SetTransparent(false);
    OnLamp->SetColor(kLampStandby);
    OnLamp->SetWidth(15);
    OnLamp->SetHeight(10);
}

void TAnnModule::CreateWnd() {
    TStripModule::CreateWnd();
    ApplySwitchRow(PhantomSwitch, kSwitchRows[0], [this](TObject* s, bool v) { BtnPhantomChange(s, v); });
    ApplySwitchRow(PhaseSwitch, kSwitchRows[1], [this](TObject* s, bool v) { BtnPhaseChange(s, v); });
    ApplySwitchRow(HpfSwitch, kSwitchRows[2], [this](TObject* s, bool v) { BtnHpfChange(s, v); });
    ApplySwitchRow(PflSwitch, kSwitchRows[3], [this](TObject* s, bool v) { BtnPflChange(s, v); });
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    // RefreshCmp has an empty body in this strip, so RefreshCmpImg is called directly.
    RefreshCmpImg(nullptr);
}

// OnLamp is left out because its colour carries the standby state; a strip colour written here
// would stay on it until the next SetAnnData.
void TAnnModule::ColorChildren(TColor c) {
    MeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    InputBar->SetColor(c);
    GainBar->SetColor(c);
    for (TLabel* l : {HpfLabel, OnLabel, PflLabel}) l->SetColor(c);
}

void TAnnModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TAnnModule::SetChData(int ch, const TModuleCHData& rec, unsigned char standby, unsigned char b) {
    SetChNumber(ch);
    SetAnnData(chNumber_, rec, standby, b);
}

void TAnnModule::SetAnnData(int, const TModuleCHData& rec, unsigned char standby, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& d = rec.DspInfo;
    MeterModule->SetFaderExParam(kMeterRow.Param);
    MeterModule->SetChData(d.FaderLevel, d.ChOn != 0, rec.MeterLevel);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    InputBar->SetPosition(rec.IoInfo.GaIns);
    GainBar->SetPosition(d.GaGain);
    // The switch flags count as on only when they equal 1, so a 2 would show as off, while ChOn
    // above takes any nonzero value as on.
    PhantomSwitch->SetBtnState(rec.IoInfo.Phantom == 1);
    PhaseSwitch->SetBtnState(d.Phase == 1);
    HpfSwitch->SetBtnState(d.Eq.Peq.HpfSw == 1);
    // Only 1 means standby; 0 or 2 gives black. Build already set kLampStandby, so a first refresh
    // with standby 1 finds the colour unchanged and skips the repaint below.
    const TColor lamp = standby == 1 ? kLampStandby : clBlack;
    if (OnLamp->Color() != lamp) {
        OnLamp->SetColor(lamp);
        OnLamp->Invalidate();
        Redraw();
    }
    PflSwitch->SetBtnState(d.Pfl == 1);
}

void TAnnModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { ShowGateDynGraf(DynGrafEx, info); }

void TAnnModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) { ShowEqGraf(EqGrafEx, eq); }

void TAnnModule::SetFaderLocked(int locked) {
    PflSwitch->SetLocked(locked);
    TStripModule::SetFaderLocked(locked);
}

// The rule at 358 lies just above the HPF row at 362, and the one at 470 above the ON and PFL
// labels at 482 and 508. Moving those rows means moving the rules too.
void TAnnModule::RefreshBack() {
    TCanvas* c = FillBack();
    DrawRule(c, 0, 358, 47, 358, 2);
    DrawRule(c, 0, 470, 47, 470, 2);
    DrawRule(c, 0, 526, 47, 526, 5);
}
