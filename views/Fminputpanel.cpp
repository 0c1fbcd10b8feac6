/*
 * Shows the 32 inputs through two sets of strips that both exist from construction: 32 mono ones
 * and 16 stereo ones at the same places. MonoFlags decides which set shows a channel, and the
 * drawing, fader, graph and meter calls read it to find the right module. RefreshMono derives the
 * flags from the current data, and RefreshInsMode derives the insert flags from the card slots, so
 * both run before strips are drawn. While the custom layer has the strips, it writes MonoFlags
 * itself and MonoStFixed keeps RefreshMono from overwriting them.
 */
#include "Fminputpanel.h"

#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

constexpr InputStripRow Row(int i) { return {kStripPitch * i, 0, kStripWidth, kViewHeight, i}; }

}  // namespace

// Row i places mono strip i, and row 2p also places stereo strip p. The loops here stop at row 31,
// so the closing row with channel -1 places nothing.
const InputStripRow TFmInputPanel::kInputRows[33] = {Row(0),  Row(1),  Row(2),
                                                     Row(3),  Row(4),  Row(5),
                                                     Row(6),  Row(7),  Row(8),
                                                     Row(9),  Row(10), Row(11),
                                                     Row(12), Row(13), Row(14),
                                                     Row(15), Row(16), Row(17),
                                                     Row(18), Row(19), Row(20),
                                                     Row(21), Row(22), Row(23),
                                                     Row(24), Row(25), Row(26),
                                                     Row(27), Row(28), Row(29),
                                                     Row(30), Row(31), {1600, 0, kStripWidth, kViewHeight, -1}};

TFmInputPanel::TFmInputPanel(TComponent* owner)
    : TOldStripView(owner, kViewWidth, kViewHeight, "TFmInputPanel::Paint") {
    for (int i = 0; i < 32; ++i) {
        auto* m = new TInputModule(this);
        m->SetTop(kInputRows[i].Top);
        m->SetLeft(kInputRows[i].Left);
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
        // Strips start hidden; DrawModule shows one once it has been filled from the records.
        m->SetVisible(false);
        m->SetChNumber(kInputRows[i].Ch);
        m->SetCH(kInputRows[i].Ch);
        InputModules[i] = m;
    }
    // Pair 3, for example, takes row 6 and carries channel 6 for channels 6 and 7.
    for (int p = 0; p < 16; ++p) {
        auto* m = new TInputSTModule(this);
        m->SetTop(kInputRows[2 * p].Top);
        m->SetLeft(kInputRows[2 * p].Left);
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
        m->SetVisible(false);
        m->SetChNumber(2 * p);
        m->SetCH(2 * p);
        InputSTModules[p] = m;
    }
    // Without data the first 24 inputs are mono and 25-32 four stereo pairs.
    for (int i = 0; i < 32; ++i) MonoFlags[i] = i < 24 ? 1 : 0;
    // The background is one colour over the whole size, so the main
    // window's rebuild after a refresh draws just the strips that changed.
    Controller()->SetFaceTracked(true);
}

// The view owns its strips even while the custom layer has them on its window, so they are freed
// here and nowhere else in the layer.
TFmInputPanel::~TFmInputPanel() {
    for (auto*& m : InputModules) {
        delete m;
        m = nullptr;
    }
    for (auto*& m : InputSTModules) {
        delete m;
        m = nullptr;
    }
}

void TFmInputPanel::CreateWnd() {
    TOldStripView::CreateWnd();
    RefreshMono();
    RefreshCmpImg(nullptr);
}

void TFmInputPanel::SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys, const GST_CMN_SYSTEM_DATA_2_FMT* sys2) {
    SysData = sys;
    SysData2 = sys2;
}

// --- Records ------------------------------------------------------------------------------------

void TFmInputPanel::MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                               TModuleCHData* out) {
    ::MakeChData(ch, cd, meter, out, kMeterPointInputs);
}

// The leading :: picks the free function; without it the method would call itself without end.
void TFmInputPanel::MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out) {
    ::MakeAssign(ch, cd, out);
}

bool TFmInputPanel::IsDelayAssign(int ch) { return OldDelaySource(SysData2, ch); }

// Answers from the flags as the last RefreshInsMode left them; it works nothing out from the
// records.
bool TFmInputPanel::GetInsEnable(int ch) {
    int idx = DeftoinCmpNum(ch);
    return idx >= 0 && InsFlags[idx] != 0;
}

// --- Strip kinds ------------------------------------------------------------------------------

void TFmInputPanel::RefreshInsMode() {
    // Clearing first means that missing records or a removed card leave the inserts unavailable.
    // The slots then add up: one card with function 3 and another with function 2 make all 32
    // available.
    for (auto& f : InsFlags) f = 0;
    if (!SysData || !CurData) return;
    for (int s = 0; s < 3; ++s) {
        if (CardKind(*SysData, s) != kNetworkAudioCard) continue;
        const std::uint8_t function = SlotFunction(*CurData, s);
        if (function == 3)
            for (int i = 0; i < 16; ++i) InsFlags[i] = 1;
        else if (function == 2)
            for (int i = 16; i < 32; ++i) InsFlags[i] = 1;
    }
}

void TFmInputPanel::RefreshMono() {
    if (MonoStFixed) return;
    if (!CurData) {
        // Only the flags change here; ShowPairs is not reached, so no strip is switched.
        for (int i = 0; i < 32; ++i) MonoFlags[i] = i < 24 ? 1 : 0;
        return;
    }
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    // If channel 5 alone counts as stereo, flag 5 becomes 0 and the pair loop below clears flag 4
    // too, so InputSTModules[2] stands for both.
    for (int ch = 0; ch < 32; ++ch) MonoFlags[ch] = OldStereoCh(cd, ch) ? 0 : 1;
    // A reverb return is one stereo strip, whatever the link state.
    if (OldReverb1(cd)) MonoFlags[28] = MonoFlags[29] = 0;
    if (OldReverb2(cd)) MonoFlags[30] = MonoFlags[31] = 0;
    // A pair shows as its stereo strip when either member is stereo; both
    // flags say so, so that every step that reads one flag finds the strip shown.
    for (int i = 0; i < 32; i += 2)
        if (!MonoFlags[i] || !MonoFlags[i + 1]) MonoFlags[i] = MonoFlags[i + 1] = 0;
    ShowPairs(MonoFlags, 32, InputModules, InputSTModules);
}

// --- Drawing ---------------------------------------------------------------------------------------

void TFmInputPanel::PlaceModules() {
    // Both sets are placed, whichever is shown, so a later change of link state finds the other
    // strip already at the right spot.
    for (int i = 0; i < 32; ++i) {
        InputModules[i]->SetLeft(kInputRows[i].Left);
        InputModules[i]->SetTop(kInputRows[i].Top);
    }
    for (int p = 0; p < 16; ++p) {
        InputSTModules[p]->SetLeft(kInputRows[2 * p].Left);
        InputSTModules[p]->SetTop(kInputRows[2 * p].Top);
    }
}

void TFmInputPanel::Refresh() {
    // Ends drags before the test for records, so they stop even when there is nothing to draw.
    ExitMouseDrag();
    if (!CurData || !MeterData) return;
    // Every strip changes: each change goes into the view's image once, at the end.
    THvImageHold hold(this);
    PlaceModules();
    // Both flag sets must be current before the loop: MonoFlags sets its step and InsFlags goes
    // into each strip.
    RefreshInsMode();
    RefreshMono();
    // The step relies on both flags of a pair being equal: with 4 and 5 stereo the loop visits 3,
    // 4, 6 and stays in line with the pairs.
    for (int idx = 0; idx < 32; idx += MonoFlags[idx] ? 1 : 2)
        if (idx != ActCmpNum) DrawModule(idx, false);
    // Has to come last. When the active index is 5 in a stereo pair, the loop has drawn index 4,
    // the same strip, as inactive, and this call marks it active again. An index of -1, no active
    // strip, is ignored by DrawModule.
    DrawModule(ActCmpNum, true);
    Invalidate();
}

void TFmInputPanel::DrawModule(int idx, bool active) {
    if (idx < 0 || idx > 31) return;
    // The strip is filled first and shown after, so it doesn't appear with old contents.
    if (MonoFlags[idx]) {
        DrawInputModule(idx, active);
        InputModules[idx]->SetVisible(true);
    } else {
        DrawInputSTModule(idx, active);
        InputSTModules[idx / 2]->SetVisible(true);
    }
}

void TFmInputPanel::DrawModule(int ch) {
    if (!CurData || !MeterData) return;
    // The records are live and may have changed since the last draw, so the flags are worked out
    // again before the strip is chosen.
    RefreshInsMode();
    RefreshMono();
    const int idx = DeftoinCmpNum(ch);
    if (idx < 0) return;
    bool active = false;
    // Either member of a pair makes its strip active: with 7 active, index 6 matches because both
    // halve to 3. The Holds test is needed because -1 / 2 is 0 in C++, which would make the first
    // pair look active when no strip is.
    if (OldCh::Input.Holds(ActCmpNum)) active = MonoFlags[idx] ? idx == ActCmpNum : idx / 2 == ActCmpNum / 2;
    DrawModule(idx, active);
}

namespace {

// Reverb captions replace the numbers of indexes 28 to 31 while their mode is on; otherwise the
// number counts from one, so index 4 passes 5 to StripNumber.
AnsiString InputButton(int idx, bool rev1, bool rev2) {
    if (rev1 && (idx == 28 || idx == 29)) return "REV1";
    if (rev2 && (idx == 30 || idx == 31)) return "REV2";
    return StripNumber(idx + 1);
}

}  // namespace

void TFmInputPanel::DrawInputModule(int idx, bool active) {
    if (idx < 0 || idx > 31 || !CurData || !MeterData) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    const int ch = InCmptoDefNum(idx);
    const bool rev1 = OldReverb1(cd);
    const bool rev2 = OldReverb2(cd);
    // Can be true on a mono strip: the custom layer shows a linked pair as two mono strips when
    // its members are not side by side.
    const bool stereo = OldStereoCh(cd, ch);
    TInputModule* m = InputModules[idx];
    m->SetReverb1(rev1);
    m->SetReverb2(rev2);
    m->SetActive(active);
    m->SetInsEnable(InsFlags[idx] != 0);
    m->MeterModule->SetBtnCaption(InputButton(idx, rev1, rev2));
    m->MeterModule->SetCaption(OldChName(cd, ch));
    TModuleCHData chData;
    MakeChData(ch, cd, *MeterData, &chData);
    TMatrixAssign assign;
    // A stereo channel's sends are those of its pair's first channel.
    MakeAssign(stereo ? ch & ~1 : ch, cd, &assign);
    // A delay on either linked member counts for both; ch ^ 1 flips the lowest bit and so finds
    // the partner, 6 from 7 and 7 from 6.
    const bool delay = IsDelayAssign(ch) || (stereo && IsDelayAssign(ch ^ 1));
    m->SetChData(ch, chData, OldDNotchData(*MeterData, idx), assign, OldDspRecord(cd, ch).Dynamics.DynGateSw, stereo,
                 delay);
}

void TFmInputPanel::DrawInputSTModule(int idx, bool active) {
    // Either member leads to the same strip: index 7 gives pair 3 and first channel 6.
    const int p = idx / 2;
    const int f = 2 * p;
    // idx is tested apart from f because -1 / 2 is 0, so a negative index would otherwise pass as
    // the first pair.
    if (idx < 0 || f > 30 || !CurData || !MeterData) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    const bool rev1 = OldReverb1(cd);
    const bool rev2 = OldReverb2(cd);
    TInputSTModule* m = InputSTModules[p];
    m->SetReverb1(rev1);
    m->SetReverb2(rev2);
    m->SetActive(active);
    // One flag serves both channels, as RefreshInsMode sets them in blocks of 16 that don't split
    // a pair.
    m->SetInsEnable(InsFlags[f] != 0);
    m->MeterModuleL->SetBtnCaption(InputButton(f, rev1, rev2));
    m->MeterModuleR->SetBtnCaption(InputButton(f + 1, rev1, rev2));
    m->MeterModuleL->SetCaption(OldChName(cd, f));
    m->MeterModuleR->SetCaption(OldChName(cd, f + 1));
    TModuleCHData left, right;
    MakeChData(f, cd, *MeterData, &left);
    MakeChData(f + 1, cd, *MeterData, &right);
    TMatrixAssign assign;
    // Sends and the gate switch come from the pair's first channel, while names and channel data
    // are taken per side.
    MakeAssign(f, cd, &assign);
    const bool delay = IsDelayAssign(f) || IsDelayAssign(f + 1);
    m->SetChData(f, left, right, assign, OldDspRecord(cd, f).Dynamics.DynGateSw, delay);
}

// Null comes back only for a channel that is not an input. In a stereo strip the parity picks the
// side: channel 9 is the right meter of InputSTModules[4].
TMeterModule* TFmInputPanel::FaderOf(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (idx < 0) return nullptr;
    if (MonoFlags[idx]) return InputModules[idx]->MeterModule;
    TInputSTModule* st = InputSTModules[idx / 2];
    return ch % 2 == 0 ? st->MeterModuleL : st->MeterModuleR;
}

void TFmInputPanel::DrawFader(int ch) {
    if (!CurData || !MeterData) return;
    if (TMeterModule* fader = FaderOf(ch)) fader->Fader->SetFaderLevel(OldDspRecord(*CurData, ch).FaderLevel);
}

void TFmInputPanel::DrawEqGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (!CurData || !MeterData || idx < 0) return;
    const GST_CMN_DSPCTL_EQ_INFO& eq = OldDspRecord(*CurData, ch).Eq;
    // A stereo strip takes one EQ record, that of the channel named in the call.
    if (MonoFlags[idx]) InputModules[idx]->RefreshEqGraf(eq);
    else InputSTModules[idx / 2]->RefreshEqGraf(eq);
}

void TFmInputPanel::DrawDynGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (!CurData || !MeterData || idx < 0) return;
    const GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = OldDspRecord(*CurData, ch).Dynamics;
    if (MonoFlags[idx]) InputModules[idx]->RefreshDynGraf(dyn);
    else InputSTModules[idx / 2]->RefreshDynGraf(dyn);
}

void TFmInputPanel::DrawLevelMeter(int peak) {
    if (!CurData || !MeterData) return;
    // Goes by channel, not by strip, so each side of a stereo strip gets its own level. FaderOf
    // needs no null test here, since 0 to 31 are all inputs.
    for (int ch = 0; ch < 32; ++ch) {
        FaderOf(ch)->Fader->SetLevelMeterPos(OldMeterAt(*CurData, *MeterData, ch, kMeterPointInputs), 0, peak);
        if (MonoFlags[ch]) InputModules[ch]->RefreshDNotch(OldDNotchData(*MeterData, ch));
    }
}

// --- Active channel ---------------------------------------------------------------------------------

void TFmInputPanel::DrawChangeActiveToBack(int idx) {
    // Changes just the active mark without refilling the strip; -1, no active strip, falls out
    // here.
    if (idx < 0 || idx > 31) return;
    if (MonoFlags[idx]) InputModules[idx]->SetActive(false);
    else InputSTModules[idx / 2]->SetActive(false);
}

void TFmInputPanel::DrawChangeBackToActive(int idx) {
    if (idx < 0 || idx > 31) return;
    if (MonoFlags[idx]) InputModules[idx]->SetActive(true);
    else InputSTModules[idx / 2]->SetActive(true);
}

void TFmInputPanel::ExitEdit() {
    // Both sets are walked whatever MonoFlags says, so an edit begun on a strip that a link change
    // has since replaced ends too.
    for (TInputModule* m : InputModules) m->MeterModule->ExitEdit();
    for (TInputSTModule* m : InputSTModules) {
        m->MeterModuleL->ExitEdit();
        m->MeterModuleR->ExitEdit();
    }
}

void TFmInputPanel::ExitMouseDrag() {
    for (TInputModule* m : InputModules) m->MeterModule->ExitMouseDrag();
    for (TInputSTModule* m : InputSTModules) {
        m->MeterModuleL->ExitMouseDrag();
        m->MeterModuleR->ExitMouseDrag();
    }
}

void TFmInputPanel::AttachModule() {
    // Lets RefreshMono follow the records again. MonoFlags keeps the custom layer's values until
    // that next runs.
    MonoStFixed = false;
    for (TInputModule* m : InputModules) ReleaseModule(m);
    for (TInputSTModule* m : InputSTModules) ReleaseModule(m);
    // Needed because the custom layer left the strips at slot positions or parked past its right
    // border.
    PlaceModules();
}
