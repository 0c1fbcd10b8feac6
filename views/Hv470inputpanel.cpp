/*
 * Shows the 32 input channels as mono strips or as stereo strips for pairs, and fills them from
 * the current data, the system data and per-channel flag tables. The tables are worked out ahead
 * by RefreshFlags, and the draw methods just read them, so they must be refreshed when patch or
 * notch assignments change. The base class chooses mono or stereo through StripKind and calls the
 * overrides for drawing, graphs and the notch indicators that follow a meter update.
 */
#include "Hv470inputpanel.h"

#include <utility>

#include "Chtopology.h"
#include "Getdata.h"

TFmHV470InputPanel::TFmHV470InputPanel(TComponent* owner)
    : TPairedStripView(owner, kViewWidth, "TFmHV470InputPanel::Paint", 0, 32, 0) {
    for (int i = 0; i < 32; ++i) {
        InputModules[i] = NewStrip(new TInputModule(this, 3), i);
    }
    for (int p = 0; p < 16; ++p) {
        // Both sets exist from the start, so a change between mono and stereo needs no new module.
        // Pair 15 gets channel 30 and also shows 31.
        InputSTModules[p] = NewStrip(new TInputSTModule(this, 3), 2 * p);
    }
    PlaceModules(false);
    // The background follows only the size and the display part, so the
    // main window's rebuild after a refresh draws just the strips that
    // changed.
    Controller()->SetFaceTracked(true);
}

TFmHV470InputPanel::~TFmHV470InputPanel() {
    for (TInputModule*& m : InputModules) delete std::exchange(m, nullptr);
    for (TInputSTModule*& s : InputSTModules) delete std::exchange(s, nullptr);
}

void TFmHV470InputPanel::SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* sys,
                                       const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {
    SysData = sys;
    SysData2 = sys2;
}

void TFmHV470InputPanel::CreateWnd() {
    TPairedStripView::CreateWnd();
    // Filled before the strips are refreshed, because drawing a strip reads the flag tables.
    RefreshFlags();
    RefreshMono();
    RefreshCmpImg(nullptr);
}

// --- Flags --------------------------------------------------------------------------------------

void TFmHV470InputPanel::RefreshPhantomMode() {
    for (int i = 0; i < 32; ++i) PhantomFlags[i] = false;
    if (!CurData) return;
    for (int i = 0; i < 32; ++i) {
        const int p = CurData->PatchUnit.InputPatch[i];
        // Only patch values 1 to 8 count: 8 sets the flag, 0 and 9 leave it off. RefreshInputMode
        // uses the same range for the input trim, in a table of its own.
        PhantomFlags[i] = p >= 1 && p <= 8;
    }
}

void TFmHV470InputPanel::RefreshInputMode() {
    for (int i = 0; i < 32; ++i) InputFlags[i] = false;
    if (!CurData) return;
    for (int i = 0; i < 32; ++i) {
        const int p = CurData->PatchUnit.InputPatch[i];
        InputFlags[i] = p >= 1 && p <= 8;
    }
}

void TFmHV470InputPanel::RefreshNotchMode() {
    for (int i = 0; i < 32; ++i) NotchFlags[i] = false;
    // The table has been cleared by now, so without data, or with this setting other than 0, no
    // channel shows a notch.
    if (!CurData || GetSysDataHv470()->SysDefault19 != 0) return;
    // An entry above 31 would write past the 32 input channels and is skipped. A channel named by
    // several entries simply has its flag set again.
    for (uint8_t v : CurData->PatchUnit.DnotchAssign)
        if (v <= 31) NotchFlags[v] = true;
}

void TFmHV470InputPanel::RefreshFlags() {
    RefreshInsMode();
    RefreshPhantomMode();
    RefreshInputMode();
    RefreshNotchMode();
}

bool TFmHV470InputPanel::IsDelayAssign(int ch) const {
    if (!SysData2) return false;
    for (uint8_t assigned : SysData2->DelayAssign)
        if (assigned == ch) return true;
    return false;
}

bool TFmHV470InputPanel::DelayOf(int ch, int dsp) const {
    // A stereo channel counts as delayed if either half is assigned: with 4 and 5 in stereo and
    // only 5 assigned, 4 gives true as well.
    return IsDelayAssign(ch) || (IsStereoDsp(dsp) && IsDelayAssign(GetPairCh(ch)));
}

// --- Strips -------------------------------------------------------------------------------------

void TFmHV470InputPanel::DrawInputModule(int index, bool active) {
    if (!Hv470Ch::Input1To32.Holds(index)) return;
    const int ch = InCmptoDefNum(index);
    const int dsp = DspNo(index);
    TInputModule* m = InputModules[index];
    m->SetReverb1(false);
    m->SetReverb2(false);
    m->SetActive(active);
    m->SetInsEnable(false);
    m->SetPhantomEnable(PhantomFlags[ch]);
    m->SetInputTrimEnable(InputFlags[ch]);
    m->SetNotchEnable(NotchFlags[ch]);
    m->SetNotchVisible(NotchFlags[ch]);
    CaptionStrip(m->MeterModule, index + 1, ch);
    const bool stereo = IsStereoDsp(dsp);
    const TModuleCHData_HV470 rec = ChData(ch);
    // A stereo channel's sends are those of its first channel.
    TMatrixAssign_HV470 assign;
    // Clearing the lowest bit finds the first channel: stereo 7 reads the sends of 6, while mono 7
    // reads its own.
    MakeAssign(stereo ? ch & ~1 : ch, *CurData, &assign, TSendDest::Bus);
    m->SetChData(ch, rec, Notches(index), assign, rec.DspInfo.Dynamics.DynGateSw, stereo, DelayOf(ch, dsp));
}

void TFmHV470InputPanel::DrawInputSTModule(int index, bool active) {
    // Either half selects the pair: 31 becomes 30, the last one allowed. 32 stays 32 and -1
    // becomes -2, and both are refused.
    const int e = index & ~1;
    if (e < 0 || e > 30) return;
    const int ch = InCmptoDefNum(e);
    TInputSTModule* s = InputSTModules[PairOfStrip(e)];
    s->SetReverb1(false);
    s->SetReverb2(false);
    s->SetActive(active);
    s->SetPhantomLEnable(PhantomFlags[e]);
    s->SetPhantomREnable(PhantomFlags[e + 1]);
    s->SetInputLEnable(InputFlags[e]);
    s->SetInputREnable(InputFlags[e + 1]);
    s->SetNotchLEnable(NotchFlags[e]);
    s->SetNotchREnable(NotchFlags[e + 1]);
    s->SetInsLEnable(false);
    s->SetInsREnable(false);
    CaptionStrip(s->MeterModuleL, e + 1, ch);
    CaptionStrip(s->MeterModuleR, e + 2, ch + 1);
    const TModuleCHData_HV470 l = ChData(ch);
    const TModuleCHData_HV470 r = ChData(ch + 1);
    TMatrixAssign_HV470 assign;
    MakeAssign(ch, *CurData, &assign, TSendDest::Bus);
    // The same rule as DelayOf, but without its stereo test, since this strip always stands for
    // two channels.
    const bool delay = IsDelayAssign(ch) || IsDelayAssign(GetPairCh(ch));
    s->SetChData(ch, l, r, Notches(e), Notches(e + 1), assign, l.DspInfo.Dynamics.DynGateSw, delay);
}

void TFmHV470InputPanel::AfterMeter(int i) {
    // A stereo strip has separate indicators for its halves, so strip 6 updates the left side and
    // strip 7 the right side of the same module.
    if (!ShowsStereo(StripKind[i])) InputModules[i]->RefreshDNotch(Notches(i));
    else if (GetPairFirstCh(i) == i) InputSTModules[PairOfStrip(i)]->RefreshDNotchL(Notches(i));
    else InputSTModules[PairOfStrip(i)]->RefreshDNotchR(Notches(i));
}

std::uint32_t TFmHV470InputPanel::AfterMeterKey(int i) const {
    // The four indicator states (the switches that gate them: the epoch).
    std::uint32_t key = 0;
    // Each state gets a byte of its own, the first one highest: 1, 0, 2, 0 gives 0x01000200. Four
    // entries fill the 32 bits; a fifth would push the first one out.
    for (const GST_CMN_D_NOTCH_DATA_INFO_HV470& n : Notches(i)) key = key << 8 | n.DNotchState;
    return key;
}

void TFmHV470InputPanel::RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) {
    // The two module types share TInputStripBase, and the casts give both branches that one type,
    // as the conditional operator requires.
    TInputStripBase* m = ShowsStereo(StripKind[k]) ? static_cast<TInputStripBase*>(InputSTModules[PairOfStrip(k)])
                                                   : static_cast<TInputStripBase*>(InputModules[k]);
    if (eq) m->RefreshEqGraf(dsp.Eq);
    else m->RefreshDynGraf(dsp.Dynamics);
}

void TFmHV470InputPanel::RefreshBack() {
    FillBack();
    // In display part 1 the area right of 786 is left as FillBack painted it; in other parts it
    // gets the strip colour.
    if (displayPart_ != 1) FillBackRect(TRect(786, 0, 1565, 899), kStripColor);
}
