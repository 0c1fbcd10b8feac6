/*
 * Builds a strip from two fader blocks and a set of controls they share, then fills it from a left
 * and a right channel record. The constructors make the children through Build, CreateWnd hooks up
 * the switches once there is a window, and SetChData binds the channel before SetMatrixSTData
 * passes the values on. Enable flags decide which bars and switches show, and the painted
 * background follows the switches' visibility, so a change of flags can need a full redraw.
 */
#include "Matrixstmodule.h"

#include "Striprows.h"

namespace {

constexpr int kAssignLeft = 27;
constexpr int kCurvesLeft = 24;
// Left and right, whatever the SimpleMode.
constexpr TModuleFaderRow kFaderRows[2] = {FaderRowAt(0, kFaderPresetB), FaderRowAt(50, kFaderPresetB)};
constexpr TDataBarExAcc kInputRowL = InputBarRow(1, 15);
constexpr TDataBarExAcc kInputRowR = InputBarRow(51, 15);
constexpr TDataBarExAcc kGainRow = GainBarRow(26, 83);
constexpr TModuleSwitchRow kPhantomRowL = SwitchRow(5, 2, 3, "+48");
constexpr TModuleSwitchRow kPhantomRowR = SwitchRow(54, 2, 3, "+48");

}  // namespace

TMatrixSTModule::TMatrixSTModule(TComponent* owner) : TMatrixStripBase(owner, 1, 96, "TMatrixSTModule::Paint") {
    Build(false);
}

TMatrixSTModule::TMatrixSTModule(TComponent* owner, unsigned char simpleMode)
    : TMatrixStripBase(owner, simpleMode, 96, "TMatrixSTModule::Paint") {
    Build(true);
}

// Without withMode the children come from their owner-only constructors, although the base was
// given mode 1. The children must all exist before CreateWnd or ColorChildren runs, since those
// use the pointers without a null test.
void TMatrixSTModule::Build(bool withMode) {
    BuildAssign(withMode, 5, kAssignLeft);
    auto fader = [&](const TModuleFaderRow& row) {
        return PlaceChild(this, withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this), row.Place);
    };
    MeterModuleL = fader(kFaderRows[0]);
    MeterModuleR = fader(kFaderRows[1]);
    BuildCurves(withMode, kCurvesLeft);
    InputBarL = NewRowBar(this, kInputRowL, withMode, SimpleMode);
    InputBarR = NewRowBar(this, kInputRowR, withMode, SimpleMode);
    GainBar = NewRowBar(this, kGainRow, withMode, SimpleMode);
    PhantomSwitchL = NewModuleSwitch(this);
    PhantomSwitchR = NewModuleSwitch(this);
}

void TMatrixSTModule::CreateWnd() {
    TStripModule::CreateWnd();
    // The older layout keeps the block as built: no caption, its first mode.
    if (SimpleMode == 3) ArmAssign();
    ArmCurves();
    ApplySwitchRow(PhantomSwitchL, kPhantomRowL, [this](TObject* s, bool v) { BtnPhatomLChange(s, v); });
    ApplySwitchRow(PhantomSwitchR, kPhantomRowR, [this](TObject* s, bool v) { BtnPhatomRChange(s, v); });
    // Runs last so that the new window starts in line with the enable flags. They begin as false,
    // which keeps the bars and switches hidden until a view enables them.
    RefreshCmp();
}

void TMatrixSTModule::ColorChildren(TColor c) {
    AssignModule->SetColor(c);
    MeterModuleL->SetColor(c);
    MeterModuleR->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    InputBarL->SetColor(c);
    InputBarR->SetColor(c);
    GainBar->SetColor(c);
}

void TMatrixSTModule::SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, unsigned char kind,
                                bool delay, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    SetChNumber(ch);
    SetMatrixSTData(ChNumber(), l, r, kind, delay, cur);
}

void TMatrixSTModule::SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, unsigned char kind,
                                bool delay) {
    SetChNumber(ch);
    SetMatrixSTData(ChNumber(), l, r, kind, delay);
}

// Here ch only selects the bus sends and does not rebind the strip, so callers that change the
// channel go through SetChData.
void TMatrixSTModule::SetMatrixSTData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, unsigned char,
                                      bool, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470& dl = l.DspInfo;
    const GST_CMN_DSPCTL_DSP_INFO_HV470& dr = r.DspInfo;
    MeterModuleL->SetFaderExParam(kFaderRows[0].Param);
    MeterModuleR->SetFaderExParam(kFaderRows[1].Param);
    MeterModuleL->SetChData(static_cast<unsigned short>(dl.FaderLevel), dl.ChOn != 0, l.MeterLevel);
    MeterModuleR->SetChData(static_cast<unsigned short>(dr.FaderLevel), dr.ChOn != 0, r.MeterLevel);
    // The sends into the right matrix are not shown.
    AssignModule->SetAssignData(MatrixBusSends(ch, cur));
    RefreshDynGraf(dl.Dynamics);
    RefreshEqGraf(dl.Eq);
    InputBarL->SetPosition(l.IoInfo.GaIns);
    InputBarR->SetPosition(r.IoInfo.GaIns);
    GainBar->SetPosition(dl.GaGain);
    // Only the value 1 lights the switch; any other value shows it as off, unlike ChOn above,
    // where every nonzero value counts as on.
    PhantomSwitchL->SetBtnState(l.IoInfo.Phantom == 1);
    PhantomSwitchR->SetBtnState(r.IoInfo.Phantom == 1);
    // New values alone need no redraw of the whole strip, but a switch that appears or goes
    // changes the rule drawn by RefreshBack.
    if (ApplyFlags()) Redraw();
}

// ShowChild stands to the left of || so that it runs for each control. With the operands swapped,
// a change to the left switch would make the result true and the controls after it would keep
// their old visibility.
bool TMatrixSTModule::ApplyFlags() {
    bool changed = ShowChild(PhantomSwitchL, phantomLEnable_);
    changed = ShowChild(PhantomSwitchR, phantomREnable_) || changed;
    changed = ShowChild(InputBarL, inputLEnable_) || changed;
    changed = ShowChild(InputBarR, inputREnable_) || changed;
    return ShowChild(GainBar, gainEnable_) || changed;
}

void TMatrixSTModule::RefreshCmp() {
    ApplyFlags();
    Redraw();
}

void TMatrixSTModule::RefreshBack() {
    TCanvas* c = FillBack();
    // The head-amp rows split in two while either side shows its switch.
    const bool split = PhantomSwitchL && (PhantomSwitchL->Visible() || PhantomSwitchR->Visible());
    if (split) DrawRule(c, 48, 0, 48, 39, 2);
    DrawRules(c, 94);
}
