/*
 * Builds, wires and refreshes a strip that shows two channels side by side. The constructors
 * create the children through Build, CreateWnd arms them, and SetChData binds the channel before
 * handing the records to SetInputSTData, whose two overloads share ShowPair. Most visibility is
 * settled apart from that in RefreshCmp, from SimpleMode, the bound channel and the stored flags.
 * The constant tables, the index enums and the member arrays are parallel and must keep the same
 * order.
 */
#include "Inputstmodule.h"

#include "Chnumber.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// The entries follow the members of Places: assign, dyn, eq, dly. The first one, at top 247, is
// therefore the assign block, and the last, at top 81, the DLY switch.
constexpr TInputStripBase::Places kPlaces{{27, 247, 0, 0}, {27, 122, 0, 0}, {27, 164, 0, 0}, {27, 81, 0, 0}};
// Left and right, in every layout.
constexpr TModuleFaderRow kFaderRows[2] = {FaderRowAt(0, kFaderPresetB), FaderRowAt(49, kFaderPresetB)};
// Indexed by kInputL to kPan. The last row stays empty because ShowPair hides that bar on each
// refresh.
constexpr TDataBarExAcc kBarRows[4] = {InputBarRow(1, 15), InputBarRow(51, 15), GainBarRow(27, 57), {}};
// Same order as the second enum and as the handler table in CreateWnd, since one index reaches all
// three. The right side's top switches are the left side's moved by 49: 2 becomes 51 and 25
// becomes 74.
constexpr TModuleSwitchRow kSwitchRows[7] = {
    SwitchRow(2, 2, 3, "+48"), SwitchRow(25, 2, 3, "PH"), SwitchRow(51, 2, 3, "+48"), SwitchRow(74, 2, 3, "PH"),
    SwitchRow(51, 107, 3, ""), SwitchRow(25, 218, 3, ""), SwitchRow(73, 218, 3, ""),
};
constexpr TModuleLabelRow kCaptionRows[3] = {
    {30, 107, "HPF", 8, false}, {5, 206, "NOTCH", 8, false}, {53, 206, "NOTCH", 8, false}};
constexpr int kNotchLeft[8] = {1, 13, 25, 37, 49, 61, 73, 85};
constexpr int kNotchTop = 232;

enum { kInputL, kInputR, kGain, kPan };
enum { kPhantomL, kPhaseL, kPhantomR, kPhaseR, kHpf, kDNotchL, kDNotchR };

}  // namespace

TInputSTModule::TInputSTModule(TComponent* owner) : TInputStripBase(owner, 1, 96, "TInputSTModule::Paint") {
    Build(false);
}

TInputSTModule::TInputSTModule(TComponent* owner, unsigned char simpleMode)
    : TInputStripBase(owner, simpleMode, 96, "TInputSTModule::Paint") {
    Build(true);
}

TInputSTModule::~TInputSTModule() = default;

void TInputSTModule::Build(bool withMode) {
    BuildAssign(withMode, kPlaces);
    TMeterModule** sides[2] = {&MeterModuleL, &MeterModuleR};
    for (int s = 0; s < 2; ++s)
        *sides[s] = PlaceChild(this, withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this),
                               kFaderRows[s].Place.Left, kFaderRows[s].Place.Top);
    BuildGraphsAndDelay(withMode, kPlaces);
    for (int i = 0; i < 4; ++i) DataBars[i] = NewRowBar(this, kBarRows[i], withMode, SimpleMode);
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    for (int i = 0; i < 3; ++i) CaptionLabels[i] = NewRowLabel(this, kCaptionRows[i], Color());
    static const char* const digits[4] = {"1", "2", "3", "4"};
    // The digits repeat per side: index 5 takes digits[1], a "2", at left 61.
    for (int i = 0; i < 8; ++i) NotchLabels[i] = NewIndicatorLabel(this, kNotchLeft[i], kNotchTop, digits[i % 4]);
}

void TInputSTModule::CreateWnd() {
    TStripModule::CreateWnd();
    ArmShared(kPlaces);
    using Handler = void (TInputSTModule::*)(TObject*, bool);
    static constexpr Handler handlers[7] = {
        &TInputSTModule::BtnPhatomLChange, &TInputSTModule::BtnPhaseLChange, &TInputSTModule::BtnPhatomRChange,
        &TInputSTModule::BtnPhaseRChange,  &TInputSTModule::BtnHpfChange,    &TInputSTModule::BtnDNotchLChange,
        &TInputSTModule::BtnDNotchRChange,
    };
    for (int i = 0; i < 7; ++i) {
        // A fresh copy per pass, so each lambda keeps its own handler after the loop has ended.
        Handler h = handlers[i];
        ApplySwitchRow(Switches[i], kSwitchRows[i], [this, h](TObject* s, bool v) { (this->*h)(s, v); });
    }
    RefreshCmp();
}

void TInputSTModule::ColorChildren(TColor c) {
    ColorShared(c);
    MeterModuleL->SetColor(c);
    MeterModuleR->SetColor(c);
    for (TLabel* l : CaptionLabels) l->SetColor(c);
    for (TDataBarEx* b : DataBars) b->SetColor(c);
}

// SetCH must come before RefreshCmp, which reads the channel back through GetCH. The stored number
// starts at -1, so a first channel of 0 or more gets past the early return.
void TInputSTModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
    RefreshCmp();
}

// --- Data refresh -------------------------------------------------------------------------

void TInputSTModule::SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                               const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchL)[4],
                               const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchR)[4], const TMatrixAssign_HV470& assign,
                               unsigned char kind, bool delay) {
    // Binding comes first because the HV470 EQ refresh passes GetCH() on with the curve data.
    SetChNumber(ch);
    SetInputSTData(ch, l, r, dnotchL, dnotchR, assign, kind, delay);
}

void TInputSTModule::SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& assign,
                               unsigned char kind, bool delay) {
    SetChNumber(ch);
    SetInputSTData(ch, l, r, assign, kind, delay);
}

// The record types decide which RefreshEqGraf overload runs. Faders, meters, input bars, phantom
// and phase come from each side's own record; the graphs, delay, gain, pan and HPF are read from l
// alone.
template <class Rec, class Sends>
void TInputSTModule::ShowPair(const Rec& l, const Rec& r, const Sends& assign, bool delay) {
    const auto& dl = l.DspInfo;
    const auto& dr = r.DspInfo;
    MeterModuleL->SetFaderExParam(kFaderRows[0].Param);
    MeterModuleR->SetFaderExParam(kFaderRows[1].Param);
    MeterModuleL->SetChData(static_cast<unsigned short>(dl.FaderLevel), dl.ChOn != 0, l.MeterLevel);
    MeterModuleR->SetChData(static_cast<unsigned short>(dr.FaderLevel), dr.ChOn != 0, r.MeterLevel);
    AssignModule->SetAssignData(assign);
    RefreshDynGraf(dl.Dynamics);
    RefreshEqGraf(dl.Eq);
    bool shown = ShowDelay(dl.Delay.DlyTime, dl.Delay.DlySw == 1, delay);
    DataBars[kInputL]->SetPosition(l.IoInfo.GaIns);
    DataBars[kInputR]->SetPosition(r.IoInfo.GaIns);
    DataBars[kGain]->SetPosition(dl.GaGain);
    DataBars[kPan]->SetPosition(dl.DlyPanBal);
    // ShowChild stands left of || so that it runs even when shown is already true. The other way
    // round, short-circuiting would skip it and leave the pan bar as it was.
    shown = ShowChild(DataBars[kPan], false) || shown;
    // Just the value 1 counts as on for these switches, whereas ChOn above accepts anything but 0.
    Switches[kPhantomL]->SetBtnState(l.IoInfo.Phantom == 1);
    Switches[kPhaseL]->SetBtnState(dl.Phase == 1);
    Switches[kPhantomR]->SetBtnState(r.IoInfo.Phantom == 1);
    Switches[kPhaseR]->SetBtnState(dr.Phase == 1);
    Switches[kHpf]->SetBtnState(dl.Eq.Peq.HpfSw == 1);
    if (shown) Redraw();
}

void TInputSTModule::SetInputSTData(int, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                                    const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchL)[4],
                                    const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotchR)[4],
                                    const TMatrixAssign_HV470& assign, unsigned char, bool delay) {
    ShowPair(l, r, assign, delay);
    // The switch states must be set before the two refreshes below, which read them back with
    // BtnState.
    Switches[kDNotchL]->SetBtnState(l.DspInfo.DNotch.DnotchSw == 1);
    Switches[kDNotchR]->SetBtnState(r.DspInfo.DNotch.DnotchSw == 1);
    RefreshDNotchL(dnotchL);
    RefreshDNotchR(dnotchR);
}

void TInputSTModule::SetInputSTData(int, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& assign,
                                    unsigned char, bool delay) {
    ShowPair(l, r, assign, delay);
}

// The gate is the button's present state and not a field of data, so a caller refreshing the
// records alone gets the state set last.
void TInputSTModule::RefreshDNotchL(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    ShowDNotch(this, NotchLabels, Switches[kDNotchL]->BtnState(), data);
}

void TInputSTModule::RefreshDNotchR(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    ShowDNotch(this, NotchLabels + 4, Switches[kDNotchR]->BtnState(), data);
}

// --- Layout --------------------------------------------------------------------------------

void TInputSTModule::RefreshCmp() {
    const int ch = GetCH();
    bool notchL = false, notchR = false;
    // In mode 3 the stored flags decide on phantom, input and D-NOTCH; the other modes ignore
    // those flags and go by the channel number.
    if (SimpleMode == 3) {
        Switches[kPhantomL]->SetVisible(phantomLEnable_);
        Switches[kPhantomR]->SetVisible(phantomREnable_);
        DataBars[kInputL]->SetVisible(inputLEnable_);
        DataBars[kInputR]->SetVisible(inputREnable_);
        const bool headAmp = !IsRevCh(ch);
        DataBars[kGain]->SetVisible(headAmp);
        Switches[kPhaseL]->SetVisible(headAmp);
        Switches[kPhaseR]->SetVisible(headAmp);
        notchL = notchLEnable_;
        notchR = notchREnable_;
    } else {
        // The older records carry no D-NOTCH data for a stereo strip, so its
        // D-NOTCH groups stay hidden there.
        const bool input = OldCh::MonoInput.Holds(ch);
        Switches[kPhantomL]->SetVisible(input);
        Switches[kPhantomR]->SetVisible(input);
        DataBars[kInputL]->SetVisible(input);
        DataBars[kInputR]->SetVisible(input);
        // Depends on the reverb flags too, which is why their setters in the base class call
        // RefreshCmp.
        const bool headAmp = !ReverbReturn(ch);
        DataBars[kGain]->SetVisible(headAmp);
        Switches[kPhaseL]->SetVisible(headAmp);
        Switches[kPhaseR]->SetVisible(headAmp);
    }
    Switches[kDNotchL]->SetVisible(notchL);
    CaptionLabels[1]->SetVisible(notchL);
    Switches[kDNotchR]->SetVisible(notchR);
    CaptionLabels[2]->SetVisible(notchR);
    // One pass serves both sides: i = 2 sets label 2 on the left and label 6 on the right.
    for (int i = 0; i < 4; ++i) {
        NotchLabels[i]->SetVisible(notchL);
        NotchLabels[4 + i]->SetVisible(notchR);
    }
    Redraw();
}

void TInputSTModule::RefreshBack() {
    TCanvas* c = FillBack();
    // The short upright rule between the two sides' top switches is left out on a reverb return.
    if (!ReverbReturn(GetCH())) DrawRule(c, 48, 0, 48, 39, 2);
    DrawRule(c, 0, 242, 96, 242, 2);
    DrawRule(c, 0, 527, 96, 527, 5);
}
