/*
 * Shows one output channel as a strip 47 wide and 748 high and turns clicks on its switches into
 * events. Both constructors call Build, which creates the children; CreateWnd then gives them
 * their rows, click handlers and curve colours. SetChData binds the channel before it hands the
 * records to SetOutputData, because the meter form and the fader lock both depend on GetCH. The
 * reverb selector and the assign switches are visible and fed with data only while revEnable_ is
 * set.
 */
#include "Simpleoutputmodule.h"

#include "Chnumber.h"
#include "Dyngraf.h"
#include "Metermodule.h"
#include "Modulegraf.h"
#include "Reverbmodule.h"
#include "Striprows.h"
#include "Switchbtnsmallex.h"

namespace {

// A: mono meter; B: the stereo meter of the main outputs.
constexpr TModuleFaderRow kFaderRowA = FaderRowAt(0, kFaderPresetD);
// Both rows have the same place and differ only in their parameters, so RefreshCmp can change the
// meter form by passing Param alone.
constexpr TModuleFaderRow kFaderRowB = FaderRowAt(0, kFaderPresetE);

// Build passes this place straight to SetBounds, so it needs a real size: 64 + 178 puts the bottom
// edge at 242, just above the rule at 244.
constexpr TModulePlace kReverbPlace = {1, 64, 45, 178};
constexpr TModulePlace kDynPlace = {0, 420, 0, 0};
constexpr TModulePlace kEqPlace = {0, 462, 0, 0};

// The delay switch and its bar of the delay time.
constexpr TModulePlace kDlyPlace = {0, 390, 0, 0};
// The bar runs from 0 to 28847 and SetOutputData gives it DlyTime unscaled, so both must use the
// same unit.
constexpr TDataBarAcc kDlyBarRow = {0, 390, 0, 0, 0, 28847, 0, -1, 0, kIndicatorColor, kIndicatorColor};

// AFL, MAIN1, MONO1, MAIN2, MONO2.
constexpr TModuleSwitchRow kSwitchRows[5] = {SwitchRow(25, 511, 1, ""), SwitchRow(25, 270, 3, ""),
                                             SwitchRow(25, 299, 3, ""), SwitchRow(25, 328, 3, ""),
                                             SwitchRow(25, 357, 3, "")};
// The order must match kSwitchRows and the switch lists: SetRevEnable hides labels 1 to 4 and
// relies on AFL being label 0.
constexpr TModuleLabelRow kLabelRows[5] = {
    {4, 509, "AFL", 8, false},   {4, 256, "MAIN1", 8, false}, {4, 285, "MONO1", 8, false},
    {4, 314, "MAIN2", 8, false}, {4, 343, "MONO2", 8, false},
};

// The MAIN1 and MAIN2 outputs of the HV180 page carry a stereo meter.
bool StereoOutput(int ch) { return OldCh::Main1.Holds(ch) || OldCh::Main2.Holds(ch); }

}  // namespace

TEqGrafAcc OutputEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq) {
    // The input strip's four bands, then bands 5 to 8 as stored, without the
    // input high-pass; the high shelf flag comes from band 8.
    TEqGrafAcc acc = StripEqGrafAcc(eq);
    acc.HpfOnFlag = 0;
    acc.HpfFreqPos = 0;
    acc.InputFilter = 0;
    // Only type 5 in the last band sets the flag, to 2; with another type there the flag is 0.
    acc.HighShelf1 = eq.EqBand[7].Q == 5 ? 2 : 0;
    acc.BandCount = 8;
    // Index 4 is band 5 and index 7 is band 8; the bands below index 4 keep what StripEqGrafAcc
    // filled in.
    for (int b = 4; b < 8; ++b) {
        acc.BandType[b] = eq.EqBand[b].Q;
        acc.BandFreq[b] = eq.EqBand[b].Freq;
        acc.BandGain[b] = eq.EqBand[b].Gain;
    }
    return acc;
}

TSimpleOutputModule::TSimpleOutputModule(TComponent* owner)
    : TStripModule(owner, 1, 47, 748, "TSimpleOutputModule::Paint") {
    Build();
}

TSimpleOutputModule::TSimpleOutputModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 748, "TSimpleOutputModule::Paint") {
    Build();
}

void TSimpleOutputModule::Build() {
    ReverbModule = new TReverbModule(this);
    ReverbModule->SetBounds(kReverbPlace.Left, kReverbPlace.Top, kReverbPlace.Width, kReverbPlace.Height);
    ReverbModule->SetParent(this);
    MeterModule = PlaceChild(this, new TMeterModule(this), kFaderRowA.Place);
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynPlace);
    EqGrafEx = PlaceChild(this, new TEqGrafEx(this), kEqPlace);
    DlySwitch = new TSwitchBtnSmallEx(this);
    DlySwitch->SetParam(kDlyBarRow);
    DlySwitch->SetParent(this);
    // The list holds the addresses of the members, so the loop stores each new switch in its own
    // field.
    for (TSwitchBtnSmall** sw : {&AflSwitch, &Main1Switch, &Mono1Switch, &Main2Switch, &Mono2Switch})
        *sw = NewModuleSwitch(this);
    for (int i = 0; i < 5; ++i) Labels[i] = NewRowLabel(this, kLabelRows[i], Color());
}

void TSimpleOutputModule::CreateWnd() {
    TStripModule::CreateWnd();
    RefreshCmp();
    MoveChild(DlySwitch, kDlyPlace);
    DlySwitch->SetBtnCaption("");
    DlySwitch->SetLabel("DLY");
    using Handler = void (TSimpleOutputModule::*)(TObject*, bool);
    // Handlers, switches and kSwitchRows are matched by index alone; a change of order in one of
    // them would send a click to the wrong event.
    static constexpr Handler kHandlers[5] = {&TSimpleOutputModule::BtnAflChange, &TSimpleOutputModule::BtnMain1Change,
                                             &TSimpleOutputModule::BtnMono1Change, &TSimpleOutputModule::BtnMain2Change,
                                             &TSimpleOutputModule::BtnMono2Change};
    TSwitchBtnSmall* const switches[5] = {AflSwitch, Main1Switch, Mono1Switch, Main2Switch, Mono2Switch};
    for (int i = 0; i < 5; ++i) {
        Handler h = kHandlers[i];
        ApplySwitchRow(switches[i], kSwitchRows[i], [this, h](TObject* s, bool v) { (this->*h)(s, v); });
    }
    DlySwitch->BtnSwitch->OnChange = [this](TObject* s, bool v) { BtnDlyChange(s, v); };
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    RefreshCmpImg(nullptr);
}

// Reads the channel through GetCH, so SetCH has to run first; channel 68 gets the stereo
// parameters, channel 71 the mono ones.
void TSimpleOutputModule::RefreshCmp() {
    MeterModule->SetFaderExParam(StereoOutput(GetCH()) ? kFaderRowB.Param : kFaderRowA.Param);
}

void TSimpleOutputModule::ColorChildren(TColor c) {
    MeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    DlySwitch->SetColor(c);
    for (TLabel* l : Labels) l->SetColor(c);
}

bool TSimpleOutputModule::UnitChannel() {
    const int ch = GetCH();
    return ch == OldCh::Sub || ch == OldCh::Rev;
}

// Binding the channel that is already bound does nothing. Otherwise SetCH comes before RefreshCmp,
// which would still pick the meter form of the former channel if the two were swapped.
void TSimpleOutputModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
    RefreshCmp();
}

// Showing the controls again brings no new values with it; they are filled by the next
// SetOutputData. The redraw is needed because RefreshBack draws the rule at 244 only while the
// flag is set.
void TSimpleOutputModule::SetRevEnable(bool v) {
    if (v == revEnable_) return;
    revEnable_ = v;
    ReverbModule->SetVisible(v);
    for (int i = 1; i <= 4; ++i) Labels[i]->SetVisible(v);
    for (TSwitchBtnSmall* sw : {Main1Switch, Mono1Switch, Main2Switch, Mono2Switch}) sw->SetVisible(v);
    Redraw();
}

void TSimpleOutputModule::SetControlUnit(bool v) {
    if (v == controlUnit_) return;
    controlUnit_ = v;
    // The flag is stored before this test, so a value set while another channel is bound still
    // takes effect when SetOutputData later shows channel 71 or 75.
    if (!UnitChannel()) return;
    MeterModule->Fader->SetEnabled(!v);
    Redraw();
}

void TSimpleOutputModule::SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recR,
                                    const TMatrixAssign& sends, const GST_CMN_DSPCTL_REVERB_INFO& reverb,
                                    unsigned char kind) {
    SetChNumber(ch);
    SetOutputData(chNumber_, rec, recR, sends, reverb, kind);
}

void TSimpleOutputModule::SetOutputData(int, const TModuleCHData& rec, const TModuleCHData& recR,
                                        const TMatrixAssign& sends, const GST_CMN_DSPCTL_REVERB_INFO& reverb,
                                        unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& d = rec.DspInfo;
    RefreshCmp();
    MeterModule->SetChData(d.FaderLevel, d.ChOn != 0, rec.MeterLevel, recR.MeterLevel);
    // Applies the stored lock again on each data refresh, since the strip may have been bound to
    // channel 71 or 75 after SetControlUnit ran.
    if (UnitChannel()) MeterModule->Fader->SetEnabled(!controlUnit_);
    if (revEnable_) ReverbModule->SetChData(reverb);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    DlySwitch->SetPosition(d.Delay.DlyTime);
    DlySwitch->SetBtnState(d.Delay.DlySw == 1);
    AflSwitch->SetBtnState(d.Pfl == 1);
    if (revEnable_) {
        // The four assign switches read the even entries 0, 2, 4 and 6 of the send record; only
        // the value 1 counts as on.
        Main1Switch->SetBtnState(sends.IsOn[0] == 1);
        Mono1Switch->SetBtnState(sends.IsOn[2] == 1);
        Main2Switch->SetBtnState(sends.IsOn[4] == 1);
        Mono2Switch->SetBtnState(sends.IsOn[6] == 1);
    }
}

void TSimpleOutputModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { ShowGateDynGraf(DynGrafEx, info); }

void TSimpleOutputModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) {
    ShowEqGraf(EqGrafEx, StripEqOn(eq.EqSw), OutputEqGrafAcc(eq));
}

// The rules separate the blocks: 244 lies between the reverb selector and the assign switches, 384
// above the delay, 506 above AFL and 527 above the fader block at 532.
void TSimpleOutputModule::RefreshBack() {
    TCanvas* c = FillBack();
    if (revEnable_) DrawRule(c, 0, 244, 47, 244, 2);
    DrawRule(c, 0, 384, 47, 384, 2);
    DrawRule(c, 0, 506, 47, 506, 2);
    DrawRule(c, 0, 527, 47, 527, 5);
}
