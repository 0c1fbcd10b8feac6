/*
 * Shows an oscillator as a fader with meter, a block of bus sends and two selection switches.
 * Build makes the children in the constructor; CreateWnd later gives the switches their places and
 * handlers and sets up what depends on SimpleMode. Data enters through SetChData, which binds the
 * channel and hands over to SetTbData, and clicks on the two switches leave through FreqChange.
 */
#include "Oscmodule.h"

#include "Striprows.h"

namespace {

constexpr TModulePlace kAssignAt{0, 107, 47, 256};
// Indexed like FreqSwitch. Both label sets share these rows; only the captions move, 15 pixels
// lower in set 1, so PINK goes from 381 to 396.
constexpr TModuleSwitchRow kFreqRows[2] = {SwitchRow(27, 398, 3, ""), SwitchRow(27, 417, 3, "")};
// Label sets 0 (older layout) and 1 (HV470).
constexpr TModuleLabelRow kLabelRows[2][3] = {
    {{3, 362, "FREQ", 8, false}, {3, 381, "PINK", 8, false}, {3, 400, "1K", 8, false}},
    {{3, 377, "FREQ", 8, false}, {3, 396, "PINK", 8, false}, {3, 415, "1K", 8, false}},
};

}  // namespace

TOscModule::TOscModule(TComponent* owner) : TStripModule(owner, 1, 47, 748, "TOscModule::Paint") { Build(false); }

TOscModule::TOscModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 47, 748, "TOscModule::Paint") {
    Build(true);
}

TOscModule::~TOscModule() = default;

void TOscModule::Build(bool withMode) {
    // Fixed here once, before the captions below are made from it.
    labelSet_ = SimpleMode == 3 ? 1 : 0;
    const TModulePlace& fader = RowOfMode(kMonoFaderRows, SimpleMode).Place;
    MeterModule =
        PlaceChild(this, withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this), fader.Left, fader.Top);
    // CreateWnd decides whether the CH switch shows.
    if (withMode) MeterModule->SetBtnVisible(false);
    AssignModule = PlaceChild(this, new TAssignSwitchModule(this), kAssignAt.Left, kAssignAt.Top);
    for (TSwitchBtnSmall*& sw : FreqSwitch) sw = NewModuleSwitch(this);
    for (int i = 0; i < 3; ++i) FreqLabel[i] = NewRowLabel(this, kLabelRows[labelSet_][i], sqColor_);
}

void TOscModule::CreateWnd() {
    TStripModule::CreateWnd();
    if (SimpleMode == 3) {
        AssignModule->SetCaption("BUS");
        AssignModule->SetMode(3);
        // Undoes the hiding done in Build: in this mode the CH switch serves as the ON switch.
        MeterModule->SetBtnVisible(true);
        MeterModule->SetBtnCaption("ON");
    } else {
        MeterModule->SetBtnVisible(false);
    }
    ApplySwitchRow(FreqSwitch[0], kFreqRows[0], [this](TObject* s, bool v) { BtnFreqPinkChange(s, v); });
    ApplySwitchRow(FreqSwitch[1], kFreqRows[1], [this](TObject* s, bool v) { BtnFreq1kChange(s, v); });
    RefreshCmp();
}

// The captions take the strip colour while sqColor_ keeps its own value, so the two can differ.
void TOscModule::ColorChildren(TColor c) {
    MeterModule->SetColor(c);
    AssignModule->SetColor(c);
    for (TLabel* l : FreqLabel) l->SetColor(c);
}

void TOscModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TOscModule::SetSqColor(TColor c) {
    if (c == sqColor_) return;
    sqColor_ = c;
    for (TLabel* l : FreqLabel) l->SetColor(c);
    Redraw();
}

void TOscModule::SetChData(int ch, const TModuleCHData_HV470& rec, const TModuleCHData_HV470& recMeter,
                           unsigned char kind, const TMatrixAssign_HV470& sends) {
    SetChNumber(ch);
    SetTbData(chNumber_, rec, recMeter, kind, sends);
}

void TOscModule::SetTbData(int, const TModuleCHData_HV470& rec, const TModuleCHData_HV470& recMeter, unsigned char,
                           const TMatrixAssign_HV470& sends) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470& d = recMeter.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    MeterModule->SetChData(static_cast<unsigned short>(d.OscLevel), d.ChOn != 0, recMeter.MeterLevel);
    AssignModule->SetAssignData(sends);
    RefreshDynGraf(rec.DspInfo.Dynamics);
    RefreshEqGraf(rec.DspInfo.Eq);
    // 3 (10 kHz) and 4 (100 Hz) have no switch here: both keep their state.
    if (d.OscSel <= 2) {
        // Value 0 darkens both switches, 1 lights the first alone and 2 the second alone.
        FreqSwitch[0]->SetBtnState(d.OscSel == 1);
        FreqSwitch[1]->SetBtnState(d.OscSel == 2);
    }
}

void TOscModule::SetChData(int ch, const TModuleCHData& rec, const TModuleCHData& recMeter, unsigned char kind) {
    SetChNumber(ch);
    SetTbData(chNumber_, rec, recMeter, kind);
}

void TOscModule::SetTbData(int, const TModuleCHData& rec, const TModuleCHData& recMeter, unsigned char) {
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    // The older record gives no on state here, so the channel is passed as on. The sends and the
    // selection switches are left as they are.
    MeterModule->SetChData(rec.DspInfo.OscLevel, true, recMeter.MeterLevel);
    RefreshDynGraf(rec.DspInfo.Dynamics);
    RefreshEqGraf(rec.DspInfo.Eq);
}

// The index which is 0 or 1, so 1 - which is the other switch. Turning on switch 1 darkens switch
// 0 and reports 2; turning it off reports 0 and leaves switch 0 alone.
void TOscModule::FreqChange(int which, bool on) {
    if (SimpleMode != 3) return;
    if (on) FreqSwitch[1 - which]->SetBtnState(false);
    if (OnFreqSelChange) OnFreqSelChange(this, on ? which + 1 : 0);
}

void TOscModule::RefreshBack() {
    TCanvas* c = FillBack();
    DrawRule(c, 0, 375, 47, 375, 2);
    DrawRule(c, 0, 527, 47, 527, 5);
}
