/*
 * Shows the mix buses and the oscillator by turning strip indexes into console channels and
 * copying each channel's data into a strip module. The base class calls back through the New and
 * Draw overrides for mono and stereo strips, and treats the oscillator as one extra strip. The
 * modules can be lent to another parent; AttachModule brings them home. The draw methods use
 * CurData without a test, so it must be set before they run.
 */
#include "Hv470buspanel.h"

#include <utility>

#include "Chmap.h"
#include "Chtopology.h"

namespace {

constexpr int kOscIndex = 16;
constexpr int kOscLeft = 833;

}  // namespace

TFmHV470BusPanel::TFmHV470BusPanel(TComponent* owner, bool whole)
    : TOutputStripView(owner, kViewWidth, "TFmHV470BusPanel::Paint", 48, 16, 48) {
    if (whole) MakeAllStrips();
    OscModule = NewStrip(new TOscModule(this, 3), kOscCh);
    PlaceOsc();
}

TStripModule* TFmHV470BusPanel::NewMono(int i) {
    // The strip is stored in the list and returned in one step, so list and caller hold the same
    // pointer. Strip 3 gets channel 51.
    return BusModules.Place(i) = NewStrip(new TBusModule(this, 3), Hv470Ch::Bus.At(i));
}

TStripModule* TFmHV470BusPanel::NewStereo(int p) {
    // A stereo strip carries the first channel of its pair: pair 3 gets 48 + 2 * 3 = 54 and shows
    // 55 as its right half.
    return MixSTModules.Place(p) = NewStrip(new TMixSTModule(this, 3, false), 48 + 2 * p);
}

TFmHV470BusPanel::~TFmHV470BusPanel() {
    for (int i = 0; i < BusModules.size(); ++i) delete std::exchange(BusModules.Place(i), nullptr);
    for (int p = 0; p < MixSTModules.size(); ++p) delete std::exchange(MixSTModules.Place(p), nullptr);
    delete std::exchange(OscModule, nullptr);
}

int TFmHV470BusPanel::DeftoinCmpNum(int ch) const {
    if (ch == kOscCh) return kOscIndex;
    return TPairedStripView::DeftoinCmpNum(ch);
}

int TFmHV470BusPanel::InCmptoDefNum(int index) const {
    // Undoes DeftoinCmpNum for the strips shown here: 3 gives 51. An index outside 0-16, such as
    // -1 or 17, gives 32, which is no channel of this view.
    if (index >= 0 && index <= 15) return Hv470Ch::Bus.At(index);
    return index == kOscIndex ? kOscCh : 32;
}

bool TFmHV470BusPanel::SelectableCh(int ch) {
    const int type = ChTypeOf(ch, 3);
    if (type == 3) return !Hv470Ch::Main.Holds(ActChNum());
    return ChTypeIn(type, {2, 6, 14, 16});
}

void TFmHV470BusPanel::PlaceOsc() {
    OscModule->SetParent(this);
    OscModule->SetBounds(kOscLeft, 0, OscModule->Width(), OscModule->Height());
}

void TFmHV470BusPanel::AttachModule() {
    TPairedStripView::AttachModule();
    // The custom layer changes both the parent and the left edge of the oscillator strip, so both
    // are set again here.
    PlaceOsc();
}

void TFmHV470BusPanel::CreateWnd() {
    // Its own first show: every strip it shows.
    MakeShownStrips();
    TPairedStripView::CreateWnd();
    OscModule->SetVisible(true);
    RefreshFlags();
    RefreshMono();
    RefreshCmpImg(nullptr);
}

void TFmHV470BusPanel::RefreshBus() {
    OscModule->SetBounds(kOscLeft, 0, OscModule->Width(), OscModule->Height());
    RefreshAll();
}

// --- Strips -------------------------------------------------------------------------------------

void TFmHV470BusPanel::DrawBusModule(int index, bool active) {
    if (index < 0 || index > 15) return;
    const int ch = Hv470Ch::Bus.At(index);
    TBusModule* m = BusModules[index];
    m->SetActive(active);
    ApplyFlags(m, ch);
    CaptionStrip(m->MeterModule, index + 1, ch);
    const TModuleCHData_HV470 rec = ChData(ch);
    TMatrixAssign_HV470 assign;
    MakeAssign(ch, *CurData, &assign, TSendDest::Matrix);
    m->SetChData(ch, rec, assign, rec.DspInfo.Dynamics.DynGateSw);
}

void TFmHV470BusPanel::DrawBusSTModule(int index, bool active) {
    // Either half of a pair draws its one strip: index 5 becomes 4, which is channel 52, captioned
    // 5 and 6. Index 16 stays 16 and -1 becomes -2, and both are refused.
    const int e = index & ~1;
    if (e < 0 || e > 15) return;
    const int ch = Hv470Ch::Bus.At(e);
    TMixSTModule* s = MixSTModules[PairOfStrip(e)];
    ApplyPairFlags(s, ch);
    s->SetActive(active);
    CaptionStrip(s->MeterModuleL, e + 1, ch);
    CaptionStrip(s->MeterModuleR, e + 2, ch + 1);
    const TModuleCHData_HV470 l = ChData(ch);
    const TModuleCHData_HV470 r = ChData(ch + 1);
    TMatrixAssign_HV470 al;
    TMatrixAssign_HV470 ar;
    MakeAssign(ch, *CurData, &al, TSendDest::Matrix);
    MakeAssign(ch + 1, *CurData, &ar, TSendDest::Matrix);
    s->SetChData(ch, l, r, al, ar, l.DspInfo.Dynamics.DynGateSw);
}

void TFmHV470BusPanel::DrawOscModule(int index, bool active) {
    // The oscillator has a single strip, so the index serves only as a guard against a wrong call.
    if (index != kOscIndex) return;
    OscModule->SetActive(active);
    OscModule->MeterModule->SetCaption("OSC");
    OscModule->MeterModule->SetChNameEdit(false);
    TModuleCHData_HV470 first;
    TModuleCHData_HV470 second;
    MakeTbOscData(*CurData, *MeterData, &first, &second);
    TMatrixAssign_HV470 sends;
    MakeAssignForOsc(kOscCh, *CurData, &sends);
    OscModule->SetChData(kOscCh, first, second, first.DspInfo.Dynamics.DynGateSw, sends);
}

void TFmHV470BusPanel::DrawExtraFader() {
    const int dsp = DspNo(kOscCh);
    // A negative number means there is no DSP record to index, and the fader then goes to 0.
    OscModule->MeterModule->Fader->SetFaderLevel(dsp >= 0 ? CurData->DspInfo[dsp].OscLevel : 0);
}

bool TFmHV470BusPanel::ExtraMeterLevel(std::int32_t* level) const {
    // The oscillator's meter shows the record's oscillator level (MakeTbOscData).
    *level = MeterData->TbOscLevel;
    return true;
}

void TFmHV470BusPanel::RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) {
    // k may be either half of a stereo pair; both halves lead to the same strip.
    if (ShowsStereo(StripKind[k])) {
        if (eq) MixSTModules[PairOfStrip(k)]->RefreshEqGraf(dsp.Eq);
        else MixSTModules[PairOfStrip(k)]->RefreshDynGraf(dsp.Dynamics);
    } else {
        if (eq) BusModules[k]->RefreshEqGraf(dsp.Eq);
        else BusModules[k]->RefreshDynGraf(dsp.Dynamics);
    }
}

void TFmHV470BusPanel::RefreshBack() {
    FillBack();
    // The empty place between bus 16 and the oscillator, and right of it.
    FillBackRect(TRect(784, 0, 831, 748), kStripColor);
    // The fills stop at 831 and resume at 882, leaving out the place of the oscillator strip,
    // which stands at 833.
    FillBackRect(TRect(882, 0, 1650, 748), kStripColor);
}
