/*
 * Converts matrix channel records into graph and send data, and runs the strip that shows them.
 * The free functions do the conversions; TMatrixStripBase holds the assign block, the curves and
 * the channel binding, and TMatrixModule adds the fader, input controls and flags. On a refresh
 * the channel is bound first, because both the bus sends and the EQ curve are chosen by channel
 * number. The build steps must come before the arming steps, which use the created children.
 */
#include "Matrixmodule.h"

#include <algorithm>

#include "Chtopology.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// BuildAssign and BuildCurves take just the tops from these places and get the left edge as an
// argument, so a strip with another layout can reuse them.
constexpr TModulePlace kAssignAt{0, 107, 0, 0};
constexpr TModulePlace kDynAt{0, 420, 0, 0};
constexpr TModulePlace kEqAt{0, 462, 0, 0};
constexpr TDataBarExAcc kInputRow = InputBarRow(1, 15);
constexpr TDataBarExAcc kGainRow = GainBarRow(1, 83);
constexpr TModuleSwitchRow kPhantomRow = SwitchRow(5, 2, 3, "+48");

// MATRIX 1-8 sum twelve bands, MATRIX 9-16 four.
bool TwelveBandMatrix(int ch) { return Hv470Ch::Matrix1To8.Holds(ch); }
bool FourBandMatrix(int ch) { return Hv470Ch::Matrix9To16.Holds(ch); }

// Positions outside 0 to 480 are pulled to the nearest end before the lookup: 500 reads as 480.
int GraphFrequency(int position) { return GetEqGrafValue(std::clamp(position, 0, 480)); }

}  // namespace

// Packs type and slope into one code: type 0 gives 0 to 3 and type 1 gives 4 to 7, so type 1 with
// slope 2 is 6. Type 2 has codes for slopes 1 and 3 alone, 8 and 9. Other input yields 0, which is
// also the code of type 0 with slope 0, so a caller cannot tell the two apart.
int FilterCurveCode(int type, int slope) {
    if (slope < 0 || slope > 3) return 0;
    switch (type) {
        case 0: return slope;
        case 1: return 4 + slope;
        case 2: return slope == 1 ? 8 : slope == 3 ? 9 : 0;
        default: return 0;
    }
}

TDynGrafAcc MatrixDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    // The converted positions of the strips' curve, with the compressor's flag alone.
    TDynGrafAcc acc = StripDynGrafAcc(info, true);
    acc.BothOn = 0;
    acc.GateOnly = 0;
    acc.CompOnly = info.DynCompSw != 0 ? 1 : 0;
    return acc;
}

TEqGrafAcc MatrixEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch) {
    // Bands and THRU flags as every strip shows them (the input form on 0..31).
    TEqGrafAcc acc = StripEqGrafAcc(eq, ch);
    // Done before the early return below, so it holds for every channel.
    acc.BandOff[14] = acc.BandOff[15] = 0;
    const bool twelve = TwelveBandMatrix(ch);
    if (!twelve && !FourBandMatrix(ch)) return acc;

    // EqMode 0 has no crossover filter, 1 a low-pass, 2 a high-pass, and 3 or more both.
    const int mode = eq.EqMode;
    const bool lowPass = mode == 1 || mode >= 3;
    const bool highPass = mode >= 2;
    acc.FilterKind = mode == 0 ? 2 : mode == 1 ? 3 : mode == 2 ? 4 : 5;
    acc.BandCount = twelve ? 12 : 4;
    // A crossover filter takes the place of the shelf at its end of the band.
    acc.LowShelf1 = !highPass && eq.EqBand[0].Q == 4 ? 1 : 0;
    // In mode 1 a Q of 5 in band 3 is thus ignored, since the low-pass holds the upper end.
    acc.HighShelf1 = !lowPass && eq.EqBand[3].Q == 5 ? 2 : 0;
    // The second group of bands keeps its shelves whatever the crossover mode; its ends are bands
    // 4 and 11.
    if (twelve) {
        acc.LowShelf2 = eq.EqBand[4].Q == 4 ? 1 : 0;
        acc.HighShelf2 = eq.EqBand[11].Q == 5 ? 2 : 0;
    }
    if (lowPass) {
        acc.LpfFreqPos = GraphFrequency(eq.XoverLpfFreq);
        acc.LpfCurve = FilterCurveCode(eq.LpfTypeEx, eq.LpfType);
    }
    if (highPass) {
        acc.HpfFreqPos = GraphFrequency(eq.XoverHpfFreq);
        acc.HpfCurve = FilterCurveCode(eq.HpfTypeEx, eq.HpfType);
    }
    return acc;
}

// Collects the sends from the sending side: each bus record holds its switches and levels for the
// matrices, so entry i is taken from bus i at position m.
TMatrixAssign_HV470 MatrixBusSends(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    TMatrixAssign_HV470 a{};
    const int m = Hv470Ch::Matrix.IndexOf(ch);
    // A channel outside the matrix range gets the zeroed record, with its sends off.
    if (m < 0 || m > 15) return a;
    for (int i = 0; i < 16; ++i) {
        const int dsp = cur.ChStatus[Hv470Ch::Bus.First + i].DspCh;
        // A bus without a valid DSP channel keeps its zero entry. The check must come before dsp
        // is used as an index.
        if (!IsValidDspCh(dsp)) continue;
        const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& bus = cur.DspInfo[dsp].Assign;
        // Bit m is this matrix's switch: a mask of 5 gives 1 for m = 2 and 0 for m = 1.
        a.IsOn[i] = (bus.MtxSwMask >> m) & 1;
        a.Level[i] = static_cast<std::uint16_t>(bus.MtxSendLevel[m]);
    }
    return a;
}

TMatrixAssign MatrixBusSends(const TModuleCHData& rec) {
    TMatrixAssign a{};
    const GST_CMN_DSPCTL_ASSIGN_INFO& r = rec.DspInfo.Assign;
    // Here the sends sit in the passed record itself, one bit and one level for each i, so no
    // other channel is looked up.
    for (int i = 0; i < 14; ++i) {
        a.IsOn[i] = (r.MixSwMask >> i) & 1;
        a.Level[i] = r.AuxSendLevel[i];
    }
    return a;
}

// --- TMatrixStripBase -----------------------------------------------------------------------

TMatrixStripBase::TMatrixStripBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName)
    : TStripModule(owner, simpleMode, width, 748, traceName) {}

void TMatrixStripBase::BuildAssign(bool withMode, int mode, int left) {
    AssignModule = withMode ? new TAssignSwitchModule(this, SimpleMode, static_cast<unsigned char>(mode))
                            : new TAssignSwitchModule(this);
    PlaceChild(this, AssignModule, left, kAssignAt.Top);
}

void TMatrixStripBase::BuildCurves(bool withMode, int left) {
    DynGrafEx = withMode ? new TDynGrafEx(this, SimpleMode) : new TDynGrafEx(this);
    EqGrafEx = withMode ? new TEqGrafEx(this, SimpleMode) : new TEqGrafEx(this);
    PlaceChild(this, DynGrafEx, left, kDynAt.Top);
    PlaceChild(this, EqGrafEx, left, kEqAt.Top);
}

void TMatrixStripBase::ArmAssign() {
    AssignModule->SetCaption("BUS");
    AssignModule->CaptionLabel->SetAlignment(taCenter);
    AssignModule->SetMode(4);
}

void TMatrixStripBase::ArmCurves() {
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
}

void TMatrixStripBase::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
    RefreshCmp();
}

void TMatrixStripBase::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    // Follows the compressor flag, in line with the curve, whose gate flags are cleared.
    DynGrafEx->GrafSwitch()->SetBtnState(info.DynCompSw == 1);
    DynGrafEx->DynGraf()->SetDynData(MatrixDynGrafAcc(info));
}

void TMatrixStripBase::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) {
    // MatrixEqGrafAcc picks the band count by GetCH(), so a new channel must be bound before its
    // EQ is refreshed.
    ShowEqGraf(EqGrafEx, StripEqOn(eq.EqSw), MatrixEqGrafAcc(eq, GetCH()));
}

// The record keeps each crossover filter's slope in its first byte and its
// type in the second.
int TMatrixStripBase::GetHPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) const {
    return FilterCurveCode(eq.HpfTypeEx, eq.HpfType);
}

int TMatrixStripBase::GetLPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) const {
    return FilterCurveCode(eq.LpfTypeEx, eq.LpfType);
}

void TMatrixStripBase::DrawRules(TCanvas* c, int right) {
    DrawRule(c, 0, 384, right, 384, 2);
    DrawRule(c, 0, 506, right, 506, 2);
    DrawRule(c, 0, 527, right, 527, 5);
}

// --- TMatrixModule --------------------------------------------------------------------------

TMatrixModule::TMatrixModule(TComponent* owner) : TMatrixStripBase(owner, 1, 47, "TMatrixModule::Paint") {
    Build(false);
}

TMatrixModule::TMatrixModule(TComponent* owner, unsigned char simpleMode)
    : TMatrixStripBase(owner, simpleMode, 47, "TMatrixModule::Paint") {
    Build(true);
}

void TMatrixModule::Build(bool withMode) {
    BuildAssign(withMode, 4, kAssignAt.Left);
    const TModulePlace& fader = RowOfMode(kMonoFaderRows, SimpleMode).Place;
    MeterModule = withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this);
    PlaceChild(this, MeterModule, fader);
    BuildCurves(withMode, kDynAt.Left);
    InputBar = NewRowBar(this, kInputRow, false, SimpleMode);
    GainBar = NewRowBar(this, kGainRow, false, SimpleMode);
    PhantomSwitch = NewModuleSwitch(this);
    SetIsMono(true);
}

void TMatrixModule::CreateWnd() {
    TStripModule::CreateWnd();
    ArmAssign();
    ArmCurves();
    ApplySwitchRow(PhantomSwitch, kPhantomRow, [this](TObject* s, bool v) { BtnPhatomChange(s, v); });
    RefreshCmp();
}

void TMatrixModule::ColorChildren(TColor c) {
    AssignModule->SetColor(c);
    MeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    InputBar->SetColor(c);
    GainBar->SetColor(c);
}

void TMatrixModule::SetChData(int ch, const TModuleCHData_HV470& rec, unsigned char kind, bool delay,
                              const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    SetChNumber(ch);
    SetMatrixData(ChNumber(), rec, kind, delay, cur);
}

void TMatrixModule::SetChData(int ch, const TModuleCHData& rec, unsigned char kind, bool delay) {
    SetChNumber(ch);
    SetMatrixData(ChNumber(), rec, kind, delay);
}

void TMatrixModule::SetMatrixData(int ch, const TModuleCHData_HV470& rec, unsigned char, bool,
                                  const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470& d = rec.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    MeterModule->SetChData(static_cast<unsigned short>(d.FaderLevel), d.ChOn != 0, rec.MeterLevel);
    AssignModule->SetAssignData(MatrixBusSends(ch, cur));
    InputBar->SetPosition(rec.IoInfo.GaIns);
    GainBar->SetPosition(d.GaGain);
    PhantomSwitch->SetBtnState(rec.IoInfo.Phantom == 1);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    if (ApplyFlags()) Redraw();
}

// Leaves the input bar, gain bar and phantom switch as they are and does not apply the flags; for
// a new channel SetChNumber has done that through RefreshCmp.
void TMatrixModule::SetMatrixData(int, const TModuleCHData& rec, unsigned char, bool) {
    const GST_CMN_DSPCTL_DSP_INFO& d = rec.DspInfo;
    MeterModule->SetFaderExParam(RowOfMode(kMonoFaderRows, SimpleMode).Param);
    MeterModule->SetChData(d.FaderLevel, d.ChOn != 0, rec.MeterLevel);
    AssignModule->SetAssignData(MatrixBusSends(rec));
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
}

bool TMatrixModule::ApplyFlags() {
    bool changed = ShowChild(PhantomSwitch, phantomEnable_);
    // ShowChild comes first so that || cannot skip it once changed is true.
    changed = ShowChild(InputBar, inputEnable_) || changed;
    return ShowChild(GainBar, gainEnable_) || changed;
}

void TMatrixModule::RefreshCmp() {
    // The result is dropped because the redraw follows in any case.
    ApplyFlags();
    Redraw();
}

// The 47 is the width given to the base constructor, so the rules span the whole strip.
void TMatrixModule::RefreshBack() { DrawRules(FillBack(), 47); }
