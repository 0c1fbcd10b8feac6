/*
 * Shows an input channel on one strip: bars, curves, switches, notch numbers and a fader with
 * meter. The module mode, 0 to 2, picks a row from each layout table and decides what is visible
 * and what the first two switches mean. Build makes the children from the rows of mode 0,
 * CreateWnd binds the handlers, and RefreshCmp lays the strip out again when the mode changes.
 * Data flows from SetChData to SetInputData, which fills every control and then refreshes the
 * notch numbers; the phantom and phase clicks are routed by mode to their events.
 */
#include "Simpleinputmodule.h"

#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Metermodule.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// A: mono meter (presets D); B: the stereo meter of a pair (E). The
// submodule is placed from A.
constexpr TModuleFaderRow kFaderRowA = FaderRowAt(0, kFaderPresetD);
constexpr TModuleFaderRow kFaderRowB = FaderRowAt(0, kFaderPresetE);

constexpr TModulePlace kDynPlace = {0, 116, 37, 27};
constexpr TModulePlace kEqPlace = {0, 160, 37, 27};

// InputBar, GainBar, PanBar by ModuleMode; only the captions differ.
constexpr TDataBarExAcc kBarRows[3][3] = {
    {InputBarRow(1, 20), OldGainBarRow(1, 66), PanBarRow(1, 486, "PAN")},
    {BarRow(1, 20, 64, 0, 0, "L    R"), OldGainBarRow(1, 66), PanBarRow(1, 486, "BAL")},
    {InputBarRow(1, 20), OldGainBarRow(1, 66), PanBarRow(1, 486, "PAN")},
};

// The eleven switches by ModuleMode: Phantom, Phase, HPF, D-NOTCH, MAIN1,
// MONO1, MAIN2, MONO2, REV, SUB, PFL; only the first caption differs.
template <std::size_t N>
constexpr std::array<TModuleSwitchRow, 11> SwitchRowsWith(const char (&first)[N]) {
    // The order is shared with SwitchList and with the handler table in CreateWnd: entry i of each
    // belongs to the same switch.
    return {SwitchRow(2, 6, 3, first), SwitchRow(25, 6, 3, "PH"), SwitchRow(25, 98, 3, ""),  SwitchRow(25, 217, 3, ""),
            SwitchRow(25, 270, 3, ""), SwitchRow(25, 299, 3, ""), SwitchRow(25, 328, 3, ""), SwitchRow(25, 357, 3, ""),
            SwitchRow(25, 386, 3, ""), SwitchRow(25, 415, 3, ""), SwitchRow(25, 511, 1, "")};
}
// In mode 1 the first switch works as a phase switch, hence its different caption.
constexpr std::array<TModuleSwitchRow, 11> kSwitchRows[3] = {SwitchRowsWith("+48"), SwitchRowsWith("PH"),
                                                             SwitchRowsWith("+48")};

// The caption labels by ModuleMode: modes 1 and 2 leave NOTCH blank, mode 1
// also REV, and mode 1 writes "L" and "R" under its two phase switches.
constexpr std::array<TModuleLabelRow, 11> LabelRowsOfMode(int mode) {
    std::array<TModuleLabelRow, 11> rows = {{
        {4, 98, "HPF", 8, false},
        {5, 202, "NOTCH", 8, false},
        {4, 256, "MAIN1", 8, false},
        {4, 285, "MONO1", 8, false},
        {4, 314, "MAIN2", 8, false},
        {4, 343, "MONO2", 8, false},
        {4, 372, "REV", 8, false},
        {4, 401, "SUB", 8, false},
        {4, 509, "PFL", 8, false},
        {9, 49, "", 8, false},
        {33, 49, "", 8, false},
    }};
    // A zero in the first character makes the caption an empty string while its row keeps its
    // place, so the label indices stay the same in every mode.
    if (mode != 0) rows[1].Text[0] = 0;
    if (mode == 1) {
        rows[6].Text[0] = 0;
        // Rows 9 and 10 are blank at 49 in the other modes; here they move up to 19, below the
        // switches that start at 6.
        rows[9] = {9, 19, "L", 8, false};
        rows[10] = {33, 19, "R", 8, false};
    }
    return rows;
}
constexpr std::array<TModuleLabelRow, 11> kLabelRows[3] = {LabelRowsOfMode(0), LabelRowsOfMode(1), LabelRowsOfMode(2)};

constexpr TModuleLabelRow kNotchRows[4] = {
    {1, 230, "1", 7, false}, {13, 230, "2", 7, false}, {25, 230, "3", 7, false}, {37, 230, "4", 7, false}};

// What ModuleMode shows (the rest is always shown).
struct TModeShows {
    // PairLabels covers labels 9 and 10. DNotch covers the switch, its caption and the four notch
    // numbers, and Rev the switch with its caption.
    bool Phantom, Input, PairLabels, DNotch, Rev;
};
// Mode 1 keeps Phantom visible although it shows no phantom state: that switch carries the phase
// of the first channel of the pair there.
constexpr TModeShows kModeShows[3] = {
    {true, true, false, true, true},
    {true, false, true, false, false},
    {false, false, false, false, true},
};

}  // namespace

TSimpleInputModule::TSimpleInputModule(TComponent* owner)
    : TStripModule(owner, 1, 47, 748, "TSimpleInputModule::Paint") {
    Build();
}

TSimpleInputModule::TSimpleInputModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 748, "TSimpleInputModule::Paint") {
    Build();
}

void TSimpleInputModule::Build() {
    MeterModule = PlaceChild(this, new TMeterModule(this), kFaderRowA.Place);
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynPlace);
    EqGrafEx = PlaceChild(this, new TEqGrafEx(this), kEqPlace);
    InputBar = NewRowBar(this, kBarRows[0][0], false, SimpleMode);
    GainBar = NewRowBar(this, kBarRows[0][1], false, SimpleMode);
    PanBar = NewRowBar(this, kBarRows[0][2], false, SimpleMode);
    // The loop needs the addresses of the members, since SwitchList returns copies of the pointers
    // and could not fill them.
    for (TSwitchBtnSmall** sw : {&PhantomSwitch, &PhaseSwitch, &HpfSwitch, &DNotchSwitch, &Main1Switch, &Mono1Switch,
                                 &Main2Switch, &Mono2Switch, &RevSwitch, &SubSwitch, &PflSwitch})
        *sw = NewModuleSwitch(this);
    for (int i = 0; i < 11; ++i) Labels[i] = NewRowLabel(this, kLabelRows[0][i], Color());
    for (int i = 0; i < 4; ++i)
        NotchLabels[i] = NewIndicatorLabel(this, kNotchRows[i].Left, kNotchRows[i].Top, kNotchRows[i].Text);
}

std::array<TSwitchBtnSmall*, 11> TSimpleInputModule::SwitchList() const {
    return {PhantomSwitch, PhaseSwitch, HpfSwitch, DNotchSwitch, Main1Switch, Mono1Switch,
            Main2Switch,   Mono2Switch, RevSwitch, SubSwitch,    PflSwitch};
}

void TSimpleInputModule::CreateWnd() {
    TStripModule::CreateWnd();
    using Handler = void (TSimpleInputModule::*)(TObject*, bool);
    static constexpr Handler kHandlers[11] = {
        &TSimpleInputModule::BtnPhatomChange, &TSimpleInputModule::BtnPhaseChange, &TSimpleInputModule::BtnHpfChange,
        &TSimpleInputModule::BtnDNotchChange, &TSimpleInputModule::BtnMain1Change, &TSimpleInputModule::BtnMono1Change,
        &TSimpleInputModule::BtnMain2Change,  &TSimpleInputModule::BtnMono2Change, &TSimpleInputModule::BtnRevChange,
        &TSimpleInputModule::BtnSubChange,    &TSimpleInputModule::BtnPflChange};
    const auto switches = SwitchList();
    for (int i = 0; i < 11; ++i) {
        // Copied by value into the handler, which is called long after this loop has ended.
        Handler h = kHandlers[i];
        ApplySwitchRow(switches[i], kSwitchRows[moduleMode_][i], [this, h](TObject* s, bool v) { (this->*h)(s, v); });
    }
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    RefreshCmpImg(nullptr);
}

void TSimpleInputModule::SetModuleMode(int mode) {
    // The mode indexes the layout tables of three rows, so a value outside 0 to 2 must not get
    // past this line.
    if (mode == moduleMode_ || mode < 0 || mode > 2) return;
    moduleMode_ = mode;
    RefreshCmp();
}

// Rows are applied to hidden controls too, so each one is in place when a later mode shows it.
// Switch states are not touched: they keep what the former mode showed until the next
// SetInputData.
void TSimpleInputModule::RefreshCmp() {
    const int m = moduleMode_;
    for (int i = 0; i < 11; ++i) ApplyLabelRow(Labels[i], kLabelRows[m][i]);
    const auto switches = SwitchList();
    for (int i = 0; i < 11; ++i) {
        const TModuleSwitchRow& row = kSwitchRows[m][i];
        // Only place, caption and code change with the mode. The handlers bound in CreateWnd stay
        // valid because they read the mode at the time of the click.
        switches[i]->SetBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
        switches[i]->SetCaption(RowText(row.Caption));
        switches[i]->SetBtnCode(SwitchCodeOfType(row.Type));
    }
    const auto bars = BarList();
    // Column i of the table belongs to bar i of BarList, so the two must keep the same order.
    for (int i = 0; i < 3; ++i) bars[i]->SetParam(kBarRows[m][i]);

    const TModeShows& shows = kModeShows[m];
    PhantomSwitch->SetVisible(shows.Phantom);
    InputBar->SetVisible(shows.Input);
    Labels[9]->SetVisible(shows.PairLabels);
    Labels[10]->SetVisible(shows.PairLabels);
    DNotchSwitch->SetVisible(shows.DNotch);
    Labels[1]->SetVisible(shows.DNotch);
    for (TLabel* l : NotchLabels) l->SetVisible(shows.DNotch);
    RevSwitch->SetVisible(shows.Rev);
    Labels[6]->SetVisible(shows.Rev);
    MeterModule->SetFaderExParam(m == 1 ? kFaderRowB.Param : kFaderRowA.Param);
    Redraw();
}

void TSimpleInputModule::ColorChildren(TColor c) {
    MeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    for (TDataBarEx* b : BarList()) b->SetColor(c);
    for (TLabel* l : Labels) l->SetColor(c);
}

void TSimpleInputModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TSimpleInputModule::SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recR,
                                   const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4], const TMatrixAssign& sends,
                                   unsigned char kind) {
    SetChNumber(ch);
    SetInputData(chNumber_, rec, recR, notch, sends, kind);
}

// Everything comes from rec except the second phase of a pair, which is read from recR in mode 1;
// in the other modes recR is not used.
void TSimpleInputModule::SetInputData(int, const TModuleCHData& rec, const TModuleCHData& recR,
                                      const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4], const TMatrixAssign& sends,
                                      unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& d = rec.DspInfo;
    MeterModule->SetFaderExParam(moduleMode_ == 1 ? kFaderRowB.Param : kFaderRowA.Param);
    // The right meter of a pair comes with the view's meter refresh.
    MeterModule->SetChData(d.FaderLevel, d.ChOn != 0, rec.MeterLevel);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    InputBar->SetPosition(rec.IoInfo.GaIns);
    GainBar->SetPosition(d.GaGain);
    PanBar->SetPosition(d.Assign.AuxSendPan[0]);
    // With Phase 1 in rec and 0 in recR, mode 1 lights the first switch and leaves the second
    // dark. In the other modes the first switch shows phantom and the second the phase of rec.
    if (moduleMode_ == 1) {
        PhantomSwitch->SetBtnState(d.Phase == 1);
        PhaseSwitch->SetBtnState(recR.DspInfo.Phase == 1);
    } else {
        PhantomSwitch->SetBtnState(rec.IoInfo.Phantom == 1);
        PhaseSwitch->SetBtnState(d.Phase == 1);
    }
    // From here on only the value 1 counts as on, while the channel's on state above accepts any
    // nonzero value.
    HpfSwitch->SetBtnState(d.Eq.Peq.HpfSw == 1);
    DNotchSwitch->SetBtnState(d.DNotch.DnotchSw == 1);
    // The send indices do not follow the order of the switches: REV reads 7 and SUB reads 3, so a
    // plain loop over the switches would mix them up.
    Main1Switch->SetBtnState(sends.IsOn[0] == 1);
    Mono1Switch->SetBtnState(sends.IsOn[2] == 1);
    Main2Switch->SetBtnState(sends.IsOn[4] == 1);
    Mono2Switch->SetBtnState(sends.IsOn[6] == 1);
    RevSwitch->SetBtnState(sends.IsOn[7] == 1);
    SubSwitch->SetBtnState(sends.IsOn[3] == 1);
    PflSwitch->SetBtnState(d.Pfl == 1);
    // Must come after DNotchSwitch has been set, because RefreshDNotch takes the on state from the
    // switch and not from the record.
    RefreshDNotch(notch);
}

void TSimpleInputModule::RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO (&notch)[4]) {
    ShowDNotch(this, NotchLabels, DNotchSwitch->BtnState(), notch);
}

void TSimpleInputModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { ShowGateDynGraf(DynGrafEx, info); }

void TSimpleInputModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) {
    // The input strip's curve, without the input-channel mark.
    TEqGrafAcc acc = StripEqGrafAcc(eq);
    // Changed in the local copy before it is shown, so the record is not affected.
    acc.InputFilter = 0;
    ShowEqGraf(EqGrafEx, StripEqOn(eq.EqSw), acc);
}

// The same switch raises OnPhaseChange in mode 1 and OnPhantomChange otherwise, matching the state
// SetInputData puts on it.
void TSimpleInputModule::BtnPhatomChange(TObject*, bool BtnState) {
    Raise(moduleMode_ == 1 ? OnPhaseChange : OnPhantomChange, BtnState);
}

// In mode 1 this is the second channel's phase, so OnPhaseChange comes from the first switch there
// and from this one in the other modes.
void TSimpleInputModule::BtnPhaseChange(TObject*, bool BtnState) {
    Raise(moduleMode_ == 1 ? OnPhaseRChange : OnPhaseChange, BtnState);
}

// The rules divide the strip by function: 92 lies above the HPF caption at 98, 242 above the sends
// that begin at 256, and 527 below the top of the PFL switch at 511. They do not move with the
// mode.
void TSimpleInputModule::RefreshBack() {
    TCanvas* c = FillBack();
    DrawRule(c, 0, 92, 47, 92, 2);
    DrawRule(c, 0, 242, 47, 242, 2);
    DrawRule(c, 0, 527, 47, 527, 5);
}
