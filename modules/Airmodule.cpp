/*
 * Builds a channel-pair strip whose children are all made once, then moved and refilled rather
 * than remade. The tables hold two rows of geometry, indexed by Layout(), and RefreshCmp applies
 * the chosen row to the existing children. Channel data enters through SetChData, which binds the
 * number and passes both sides to SetAirData to be spread over meters, curves, bars and switches.
 * User changes go the other way: the switch handlers set in CreateWnd call the Btn methods, which
 * raise the module's events.
 */
#include "Airmodule.h"

#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Meterstmodule.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// Both fader submodules: stereo meters in decibels, 0 dB at 200.
constexpr TModuleFaderRow kMeterRow = FaderRowAt(0, kFaderPresetE);
constexpr TModuleFaderRow kMeterSTRow = FaderRowAt(0, kFaderPresetE);

// Rows by layout: [0] Type 0 (narrow), [1] the wide layout.
constexpr TModulePlace kDynPlace[2] = {{0, 378, 0, 0}, {27, 378, 0, 0}};
// The two curves keep their tops in both layouts and shift only sideways, from 0 to 27.
constexpr TModulePlace kEqPlace[2] = {{0, 420, 0, 0}, {27, 420, 0, 0}};

// InputBarL, InputBarR, GainBar.
constexpr TDataBarExAcc kBarRows[2][3] = {
    {InputBarRow(1, 20), InputBarRow(1, 74), OldGainBarRow(1, 110)},
    {InputBarRow(1, 20), InputBarRow(51, 20), OldGainBarRow(27, 48)},
};

// PhantomSwitchL, PhaseSwitchL, PhantomSwitchR, PhaseSwitchR, HpfSwitch.
constexpr TModuleSwitchRow kSwitchRows[2][5] = {
    {SwitchRow(2, 4, 3, "+48"), SwitchRow(25, 4, 3, "PH"), SwitchRow(2, 58, 3, "+48"), SwitchRow(25, 58, 3, "PH"),
     SwitchRow(25, 362, 3, "")},
    {SwitchRow(2, 4, 3, "+48"), SwitchRow(25, 4, 3, "PH"), SwitchRow(51, 4, 3, "+48"), SwitchRow(74, 4, 3, "PH"),
     SwitchRow(51, 362, 3, "")},
};

constexpr TModuleLabelRow kHpfLabelRows[2] = {{4, 362, "HPF", 8, false}, {30, 362, "HPF", 8, false}};

// Indexed by Layout(): 47 for Type 0, 96 for any other Type.
constexpr int kWidth[2] = {47, 96};

}  // namespace

// type_ already holds its initial 1 when the constructor body runs, so Build lays the children out
// from the wide rows.
TAirModule::TAirModule(TComponent* owner) : TStripModule(owner, 1, 96, 748, "TAirModule::Paint") { Build(); }

TAirModule::TAirModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 96, 748, "TAirModule::Paint") {
    Build();
}

// Makes both meter modules whatever the layout, so that a later change of Type needs no new child.
// The switches get no place, caption or handler here; those come with CreateWnd and RefreshCmp.
void TAirModule::Build() {
    const int l = Layout();
    MeterModule = PlaceChild(this, new TMeterModule(this), kMeterRow.Place);
    MeterSTModule = PlaceChild(this, new TMeterSTModule(this), kMeterSTRow.Place);
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynPlace[l]);
    EqGrafEx = PlaceChild(this, new TEqGrafEx(this), kEqPlace[l]);
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    InputBarL = NewRowBar(this, kBarRows[l][0], false, SimpleMode);
    InputBarR = NewRowBar(this, kBarRows[l][1], false, SimpleMode);
    GainBar = NewRowBar(this, kBarRows[l][2], false, SimpleMode);
    for (TSwitchBtnSmall** sw : {&PhantomSwitchL, &PhaseSwitchL, &PhantomSwitchR, &PhaseSwitchR, &HpfSwitch}) {
        *sw = NewModuleSwitch(this);
        (*sw)->Font()->SetSize(6);
    }
    HpfLabel = NewRowLabel(this, kHpfLabelRows[l], Color());
}

// The order must match the columns of kBarRows, as RefreshCmp uses one index for both. `i` is 0 to
// 2 and is not checked.
TDataBarEx* TAirModule::Bars(int i) const {
    TDataBarEx* const bars[3] = {InputBarL, InputBarR, GainBar};
    return bars[i];
}

// Same pairing with the columns of kSwitchRows; `i` is 0 to 4, unchecked.
TSwitchBtnSmall* TAirModule::Switch(int i) const {
    TSwitchBtnSmall* const switches[5] = {PhantomSwitchL, PhaseSwitchL, PhantomSwitchR, PhaseSwitchR, HpfSwitch};
    return switches[i];
}

// The handlers go in before RefreshCmp, which reads each switch's OnChange and hands it back to
// ApplySwitchRow.
void TAirModule::CreateWnd() {
    TStripModule::CreateWnd();
    PhantomSwitchL->OnChange = [this](TObject* s, bool v) { BtnPhantomLChange(s, v); };
    PhaseSwitchL->OnChange = [this](TObject* s, bool v) { BtnPhaseLChange(s, v); };
    PhantomSwitchR->OnChange = [this](TObject* s, bool v) { BtnPhantomRChange(s, v); };
    PhaseSwitchR->OnChange = [this](TObject* s, bool v) { BtnPhaseRChange(s, v); };
    HpfSwitch->OnChange = [this](TObject* s, bool v) { BtnHpfChange(s, v); };
    RefreshCmp();
}

void TAirModule::RefreshCmp() {
    const int l = Layout();
    SetWidth(kWidth[l]);
    SetHeight(748);
    // Exactly one of the two meter modules is visible: Type 0 shows MeterModule, Type 1 or 5
    // MeterSTModule.
    MeterModule->SetVisible(l == 0);
    MeterSTModule->SetVisible(l != 0);
    MoveChild(DynGrafEx, kDynPlace[l]);
    MoveChild(EqGrafEx, kEqPlace[l]);
    for (int i = 0; i < 3; ++i) {
        const TDataBarExAcc& row = kBarRows[l][i];
        Bars(i)->SetBounds(row.Left, row.Top, row.Width, row.Height);
        Bars(i)->SetParam(row);
    }
    for (int i = 0; i < 5; ++i) {
        // The handler stays: only the place, caption and colour follow the layout.
        TSwitchBtnSmall* sw = Switch(i);
        ApplySwitchRow(sw, kSwitchRows[l][i], sw->OnChange);
    }
    ApplyLabelRow(HpfLabel, kHpfLabelRows[l]);
    Redraw();
}

// The switches are left out, since their colour comes with their rows in RefreshCmp.
void TAirModule::ColorChildren(TColor c) {
    MeterModule->SetColor(c);
    MeterSTModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    for (int i = 0; i < 3; ++i) Bars(i)->SetColor(c);
    HpfLabel->SetColor(c);
}

void TAirModule::SetChNumber(int ch) {
    // SetCH runs only when the number changes, so repeated data for one channel does not rebind
    // the children.
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TAirModule::SetChData(int ch, const TModuleCHData& left, const TModuleCHData& right, unsigned char b) {
    SetChNumber(ch);
    SetAirData(chNumber_, left, right, b);
}

// Fills the hidden meter module as well as the shown one, so both hold the latest values when the
// layout changes. The channel number is ignored here; SetChData has bound it already.
void TAirModule::SetAirData(int, const TModuleCHData& left, const TModuleCHData& right, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& l = left.DspInfo;
    const GST_CMN_DSPCTL_DSP_INFO& r = right.DspInfo;
    MeterModule->SetFaderExParam(kMeterRow.Param);
    MeterModule->SetChData(l.FaderLevel, l.ChOn != 0, left.MeterLevel, right.MeterLevel);
    MeterSTModule->SetFaderExParam(kMeterSTRow.Param);
    MeterSTModule->SetChData(l.FaderLevel, l.ChOn != 0, left.MeterLevel, right.MeterLevel);
    RefreshDynGraf(l.Dynamics);
    RefreshEqGraf(l.Eq);
    InputBarL->SetPosition(left.IoInfo.GaIns);
    InputBarR->SetPosition(right.IoInfo.GaIns);
    GainBar->SetPosition(l.GaGain);
    // A switch lights only for the value 1, whereas the meters above take any nonzero ChOn as on.
    PhantomSwitchL->SetBtnState(left.IoInfo.Phantom == 1);
    PhantomSwitchR->SetBtnState(right.IoInfo.Phantom == 1);
    PhaseSwitchL->SetBtnState(l.Phase == 1);
    PhaseSwitchR->SetBtnState(r.Phase == 1);
    HpfSwitch->SetBtnState(l.Eq.Peq.HpfSw == 1);
}

void TAirModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { ShowGateDynGraf(DynGrafEx, info); }

void TAirModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) { ShowEqGraf(EqGrafEx, eq); }

void TAirModule::RefreshBack() {
    TCanvas* c = FillBack();
    // Parts the two sides' switches in the wide layout; at x 48 it lies beyond the 47-pixel narrow
    // strip.
    DrawRule(c, 48, 0, 48, 46, 2);
    DrawRule(c, 0, 358, 96, 358, 2);
    DrawRule(c, 0, 470, 96, 470, 2);
    DrawRule(c, 0, 526, 96, 526, 5);
}
