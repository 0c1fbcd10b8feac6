/*
 * Puts together a bus strip from an assign block, a fader submodule, two bars and a phantom
 * switch. Build creates them, and CreateWnd sets the assign block's caption and mode and wires the
 * switch. SetChData binds the channel and then passes the records to SetBusData, which fills the
 * children. What shows depends on the three enable flags that ApplyFlags reads, both on a layout
 * and at the end of each refresh.
 */
#include "Busmodule.h"

#include "Striprows.h"

namespace {

constexpr TModulePlace kAssignAt{0, 107, 0, 0};
constexpr TDataBarExAcc kInputRow = InputBarRow(1, 15);
constexpr TDataBarExAcc kGainRow = GainBarRow(1, 83);
constexpr TModuleSwitchRow kPhantomRow = SwitchRow(2, 2, 3, "+48");

}  // namespace

TBusModule::TBusModule(TComponent* owner) : TStripModule(owner, 1, 47, 748, "TBusModule::Paint") { Build(false); }

TBusModule::TBusModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 748, "TBusModule::Paint") {
    Build(true);
}

TBusModule::~TBusModule() = default;

void TBusModule::Build(bool withMode) {
    const unsigned char m = SimpleMode;
    // Without a mode the assign block gets its one-argument constructor, which means SimpleMode 1
    // and Mode 0; CreateWnd sets the final mode in either case.
    AssignModule = PlaceChild(this, withMode ? new TAssignSwitchModule(this, m, 5) : new TAssignSwitchModule(this),
                              kAssignAt.Left, kAssignAt.Top);
    // The position comes from the same row of kMonoFaderRows that SetBusData later takes the
    // fader's Param from, so both follow SimpleMode together.
    const TModulePlace& fader = RowOfMode(kMonoFaderRows, m).Place;
    MeterModule =
        PlaceChild(this, withMode ? new TMeterModule(this, m) : new TMeterModule(this), fader.Left, fader.Top);
    InputBar = NewRowBar(this, kInputRow, false, m);
    GainBar = NewRowBar(this, kGainRow, false, m);
    PhantomSwitch = NewModuleSwitch(this);
    SetIsMono(true);
}

void TBusModule::CreateWnd() {
    TStripModule::CreateWnd();
    AssignModule->SetCaption("MATRIX");
    // Replaces the mode given in Build. Modes 5 and 2 both make the block 255 high and show all 16
    // slots.
    AssignModule->SetMode(SimpleMode == 3 ? 5 : 2);
    ApplySwitchRow(PhantomSwitch, kPhantomRow, [this](TObject* s, bool v) { BtnPhatomChange(s, v); });
    RefreshCmp();
}

void TBusModule::ColorChildren(TColor c) {
    AssignModule->SetColor(c);
    MeterModule->SetColor(c);
    InputBar->SetColor(c);
    GainBar->SetColor(c);
}

// chNumber_ starts at -1, so even channel 0 passes the test the first time and reaches SetCH and
// the layout.
void TBusModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
    RefreshCmp();
}

void TBusModule::SetChData(int ch, const TModuleCHData_HV470& rec, const TMatrixAssign_HV470& assign,
                           unsigned char kind) {
    SetChNumber(ch);
    SetBusData(chNumber_, rec, assign, kind);
}

void TBusModule::SetChData(int ch, const TModuleCHData& rec, const TMatrixAssign& assign, unsigned char kind) {
    SetChNumber(ch);
    SetBusData(chNumber_, rec, assign, kind);
}

void TBusModule::SetBusData(int, const TModuleCHData_HV470& rec, const TMatrixAssign_HV470& assign, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470& d = rec.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    MeterModule->SetChData(static_cast<unsigned short>(d.FaderLevel), d.ChOn != 0, rec.MeterLevel);
    AssignModule->SetAssignData(assign);
    InputBar->SetPosition(rec.IoInfo.GaIns);
    GainBar->SetPosition(d.GaGain);
    PhantomSwitch->SetBtnState(rec.IoInfo.Phantom == 1);
    if (ApplyFlags()) Redraw();
}

void TBusModule::SetBusData(int, const TModuleCHData& rec, const TMatrixAssign& assign, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& d = rec.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    MeterModule->SetChData(d.FaderLevel, d.ChOn != 0, rec.MeterLevel);
    AssignModule->SetAssignData(assign);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    if (ApplyFlags()) Redraw();
}

bool TBusModule::ApplyFlags() {
    bool changed = ShowChild(PhantomSwitch, phantomEnable_);
    // ShowChild stands left of the || so that it runs for each child. With changed on the left, a
    // phantom switch that had just changed would cut the test short and the bars would keep their
    // old visibility.
    changed = ShowChild(InputBar, inputEnable_) || changed;
    return ShowChild(GainBar, gainEnable_) || changed;
}

// The result of ApplyFlags is ignored and the strip redrawn in any case, unlike in SetBusData,
// which redraws only on a change.
void TBusModule::RefreshCmp() {
    ApplyFlags();
    Redraw();
}

void TBusModule::RefreshBack() {
    TCanvas* c = FillBack();
    // This rule lies below the assign block, which starts at 107 and reaches 362 with its height
    // of 255.
    DrawRule(c, 0, 375, Width(), 375, 2);
    DrawRule(c, 0, 465, Width(), 465, 2);
    DrawRule(c, 0, 527, Width(), 527, 5);
}
