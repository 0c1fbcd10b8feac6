/*
 * Assembles and drives a strip for two channels that share one fader. Build creates the children,
 * CreateWnd arms them, and SetChData stores the channel before SetMasterData hands the records of
 * either family to the common ShowMaster. That fills the fader, both assign blocks, the graphs,
 * the balance bar and the AFL switch in one pass. No refresh here reads the channel number back,
 * so the graph methods can also be called alone.
 */
#include "Masterlrmodule.h"

#include "Modulegraf.h"
#include "Striprows.h"

namespace {

constexpr TModulePlace kAssignAtL{0, 102, 0, 0};
constexpr TModulePlace kAssignAtR{50, 102, 0, 0};
// Rows 1, 2 and 3 by SimpleMode; the third has the HV470's 10-bit fader.
constexpr TModuleFaderRow kFaderRows[3] = {
    FaderRowAt(0, kFaderPresetF),
    FaderRowAt(0, kFaderPresetF),
    FaderRowAt(0, {0, 1023, 823, true, kFaderBarColor, 0.118f, false, false}),
};
constexpr TModulePlace kDynAt{27, 378, 0, 0};
constexpr TModulePlace kEqAt{27, 420, 0, 0};
constexpr TDataBarExAcc kBalRow = PanBarRow(27, 486, "BAL");
constexpr TModuleSwitchRow kAflRow = SwitchRow(51, 511, 1, "");
constexpr TModuleLabelRow kMatrixLabelRow{12, 102, "L    MATRIX    R", 8, false};
constexpr TModuleLabelRow kAflLabelRow{30, 511, "AFL", 8, false};

}  // namespace

TMasterLRModule::TMasterLRModule(TComponent* owner) : TStripModule(owner, 1, 96, 748, "TMasterLRModule::Paint") {
    Build(false);
}

TMasterLRModule::TMasterLRModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 96, 748, "TMasterLRModule::Paint") {
    Build(true);
}

TMasterLRModule::~TMasterLRModule() = default;

void TMasterLRModule::Build(bool withMode) {
    const unsigned char m = SimpleMode;
    // Builds one of the two assign blocks. The argument 5 is passed just in the form with a mode;
    // CreateWnd sets the mode again for both forms.
    auto assign = [&](const TModulePlace& at) {
        return PlaceChild(this, withMode ? new TAssignSwitchModule(this, m, 5) : new TAssignSwitchModule(this), at.Left,
                          at.Top);
    };
    AssignModuleL = assign(kAssignAtL);
    AssignModuleR = assign(kAssignAtR);
    // The row is chosen by SimpleMode, as in ShowMaster, so the place and the fader parameters
    // come from the same entry.
    const TModulePlace& fader = RowOfMode(kFaderRows, m).Place;
    MeterModule =
        PlaceChild(this, withMode ? new TMeterSTModule(this, m) : new TMeterSTModule(this), fader.Left, fader.Top);
    // This graph is created without a mode in both forms; the mode test is applied to its curve
    // data in RefreshDynGraf instead.
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynAt.Left, kDynAt.Top);
    EqGrafEx = PlaceChild(this, withMode ? new TEqGrafEx(this, m) : new TEqGrafEx(this), kEqAt.Left, kEqAt.Top);
    BalBar = NewRowBar(this, kBalRow, false, m);
    AflSwitch = NewModuleSwitch(this);
    MatrixLabel = NewRowLabel(this, kMatrixLabelRow, Color());
    AflLabel = NewRowLabel(this, kAflLabelRow, Color());
}

void TMasterLRModule::CreateWnd() {
    TStripModule::CreateWnd();
    // The owner-only constructor fixes SimpleMode at 1, so that form ends up with 2 here.
    const int mode = SimpleMode == 3 ? 5 : 2;
    for (TAssignSwitchModule* a : {AssignModuleL, AssignModuleR}) {
        a->SetCaption("");
        a->SetMode(mode);
    }
    // The lambda goes through BtnAflChange, so OnAflChange is looked up at the click and may be
    // assigned later.
    ApplySwitchRow(AflSwitch, kAflRow, [this](TObject* s, bool v) { BtnAflChange(s, v); });
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    RefreshCmpImg(nullptr);
}

void TMasterLRModule::ColorChildren(TColor c) {
    AssignModuleL->SetColor(c);
    AssignModuleR->SetColor(c);
    MeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    MatrixLabel->SetColor(c);
    AflLabel->SetColor(c);
    BalBar->SetColor(c);
}

void TMasterLRModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TMasterLRModule::SetFaderLocked(int locked) {
    AflSwitch->SetLocked(locked);
    TStripModule::SetFaderLocked(locked);
}

void TMasterLRModule::SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                                const TMatrixAssign& ar, unsigned char kind) {
    SetChNumber(ch);
    // After SetChNumber, chNumber_ equals ch whether or not the number was new.
    SetMasterData(chNumber_, l, r, al, ar, kind);
}

void TMasterLRModule::SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                                const TMatrixAssign_HV470& al, const TMatrixAssign_HV470& ar, unsigned char kind) {
    SetChNumber(ch);
    SetMasterData(chNumber_, l, r, al, ar, kind);
}

// Works for both families because the argument types select the matching RefreshEqGraf. The fader
// level, CH state, curves, balance and AFL state are read from l, while each assign block gets its
// own send record.
template <class Rec, class Sends>
void TMasterLRModule::ShowMaster(const Rec& l, const Rec& r, const Sends& al, const Sends& ar) {
    const auto& d = l.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kFaderRows, SimpleMode).Param);
    // One fader and CH switch for the pair, a meter bar per channel.
    MeterModule->SetChData(static_cast<unsigned short>(d.FaderLevel), d.ChOn != 0, l.MeterLevel, r.MeterLevel);
    AssignModuleL->SetAssignData(al);
    AssignModuleR->SetAssignData(ar);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    BalBar->SetPosition(d.DlyPanBal);
    // The AFL button shows the record's Pfl field and lights just for the value 1.
    AflSwitch->SetBtnState(d.Pfl == 1);
}

void TMasterLRModule::SetMasterData(int, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                                    const TMatrixAssign& ar, unsigned char) {
    ShowMaster(l, r, al, ar);
}

void TMasterLRModule::SetMasterData(int, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                                    const TMatrixAssign_HV470& al, const TMatrixAssign_HV470& ar, unsigned char) {
    ShowMaster(l, r, al, ar);
}

void TMasterLRModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    // The graph's switch follows the gate flag alone, while the curve below is made from the whole
    // dynamics record.
    DynGrafEx->GrafSwitch()->SetBtnState(info.DynGateSw == 1);
    DynGrafEx->DynGraf()->SetDynData(MasterDynGrafAcc(info, SimpleMode == 3));
}

void TMasterLRModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) {
    EqGrafEx->GrafSwitch()->SetBtnState(StripEqOn(eq.EqSw));
    EqGrafEx->EqGraf->SetEqData(MasterEqGrafAcc(eq));
}

void TMasterLRModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) {
    EqGrafEx->GrafSwitch()->SetBtnState(StripEqOn(eq.EqSw));
    EqGrafEx->EqGraf->SetEqData(MasterEqGrafAcc(eq));
}

// The rules at 358 and 465 enclose the two graphs, placed at 378 and 420. The heavier one at 527
// runs below the AFL row, which starts at 511.
void TMasterLRModule::RefreshBack() {
    TCanvas* c = FillBack();
    DrawRule(c, 0, 358, 96, 358, 2);
    DrawRule(c, 0, 465, 96, 465, 2);
    DrawRule(c, 0, 527, 96, 527, 5);
}
