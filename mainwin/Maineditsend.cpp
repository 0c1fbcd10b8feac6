// The send edit handlers: the aux and matrix send controls of the single
// views and the bus and matrix send grids of the send views.
#include "Mainsendevent.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainedithandlers.h"
#include "Setdata.h"

WORD ExpectedSendWord(WORD word, int ch, int send, bool on, bool pairSide) {
    if (send < 0 || send > 15) return word;
    const int bit = pairSide ? ((ch & 1) ? (send | 1) : (send & ~1)) : send;
    return EditWordWithBit(word, bit, on);
}

bool IsStereoToStereo(int dsp, int destCh) {
    TDataCriticalSection lock(false);
    return IsStereoCh(dsp) != 0 && IsStereoCh(GetDspCh(destCh)) != 0;
}

namespace {

// The first console channel of the buses and of the matrices, the targets
// of sends 0..15 (HV470; the older family's buses start at 32).
constexpr int kFirstBusCh = Hv470Ch::Bus.First, kFirstMatrixCh = Hv470Ch::Matrix.First;
constexpr int kFirstBusChOld = OldCh::Bus.First;
constexpr int kMainLCh = Hv470Ch::MainL, kMainRCh = Hv470Ch::MainR;

bool IsInputCh(int ch) { return Hv470Ch::Input.Holds(ch); }

// HV470 bus send switch of console channel `ch`: the setter takes the send
// number and applies the pair rule itself; the trace carries the word it is
// expected to leave.
void SetBusSend(int ch, int send, bool on, const char* trace) {
    const int dsp = EditDspCh(ch);
    const bool pairSide = IsInputCh(ch) && IsStereoToStereo(dsp, kFirstBusCh + send);
    const WORD word = ExpectedSendWord(EditBusAssignWord(dsp), ch, send, on, pairSide);
    CheckSetResult(SetMixCh(EditFlags(), 0, dsp, send, on), trace, ch, dsp, int(word));
}

// HV470 matrix send switch; MAIN L and MAIN R keep their sends in their own
// matrix-assign setters, which take the state before the matrix.
void SetMatrixSend(int ch, int send, bool on, const char* mtxTrace, const char* mainTrace) {
    const int dsp = EditDspCh(ch);
    if (ch == kMainLCh || ch == kMainRCh) {
        const int result = ch == kMainLCh ? SetBusMxtMainLRAssHv470(EditFlags(), 0, dsp, on, send)
                                          : SetBusRMxtMainLRAssHv470(EditFlags(), 0, dsp, on, send);
        CheckSetResult(result, mainTrace, ch, dsp, int(on));
        return;
    }
    const bool pairSide = IsInputCh(ch) && IsStereoToStereo(dsp, kFirstMatrixCh + send);
    const WORD word = ExpectedSendWord(EditMtxAssignWord(dsp), ch, send, on, pairSide);
    CheckSetResult(SetBusMxtAssHv470(EditFlags(), 0, dsp, send, on), mtxTrace, ch, dsp, int(word));
}

}  // namespace

// --- Single views ---------------------------------------------------------------------------

void TMainEditHandlers::EvtSngAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const char* trace = "TFmMain::EvtSngAuxSwitchChange() ChNumber = %d Dsp = %d MixSw = %d";
    const int ch = EditCh(Sender);
    if (EditIsHv470()) {
        // Sends 16 to 18 (REV 1, REV 2, MASTER) have no switch of their own.
        if (chnum > 15) return;
        SetBusSend(ch, chnum, BtnState, trace);
        return;
    }
    // The older family sets the whole word; only the HV680 pairs its inputs.
    const int dsp = EditDspCh(ch);
    const bool pairSide = GetAppData()->ModelKind == MODEL_KIND_HV680 && OldCh::Input.Holds(ch) &&
                          IsStereoToStereo(dsp, kFirstBusChOld + chnum);
    const WORD word = ExpectedSendWord(EditBusAssignWord(dsp), ch, chnum, BtnState, pairSide);
    CheckSetResult(SetMixSwMask(EditFlags(), 0, dsp, word), trace, ch, dsp, int(word));
}

void TMainEditHandlers::EvtSngMtxSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    if (!EditIsHv470() || chnum > 15) return;
    SetMatrixSend(EditCh(Sender), chnum, BtnState, "TFmMain::EvtSngMtxSwitchChange() ChNumber = %d Dsp = %d MtxSw = %d",
                  "TFmMain::EvtSngMtxSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtSngAuxChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    int result;
    if (!EditIsHv470()) result = SetSendAuxOld(EditFlags(), 0, dsp, MixNum, Level);
    else if (MixNum <= 15) result = SetSendAux(EditFlags(), 0, dsp, MixNum, Level);
    else if (MixNum <= 17)  // REV 1, REV 2
        result = SetAuxSendLevelHv470(EditFlags(), 0, dsp, MixNum - 16, Level);
    else  // MASTER
        result = SetSngAuxLevel(EditFlags(), 0, dsp, Level);
    CheckSetResult(result, "TFmMain::EvtSngAuxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TMainEditHandlers::EvtSngMtxChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    int result;
    if (!EditIsHv470()) result = SetSendMtx(EditFlags(), 0, dsp, MixNum, Level & 0xFF);
    else if (ch == kMainLCh) result = SetSngMtxLevel(EditFlags(), 0, dsp, MixNum, Level);
    else if (ch == kMainRCh) result = SetSngMtxAuxLevel(EditFlags(), 0, dsp, MixNum, Level);
    else result = SetSendMtx(EditFlags(), 0, dsp, MixNum, Level);
    CheckSetResult(result, "TFmMain::EvtSngMtxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TMainEditHandlers::EvtSngAuxPanChange(IHvBase* Sender, int Level, int MixNum) {
    if (EditIsHv470() && MixNum > 15) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngAuxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TMainEditHandlers::EvtSngMtxPanChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendMtxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngMtxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TMainEditHandlers::EvtSngMixPanChange(IHvBase* Sender, int Level, int MixNum) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngMixPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

// --- Send grids (HV470) ------------------------------------------------------------------------

void TMainEditHandlers::EvtSendAuxSwitchChange(int ch, int send, bool state) {
    if (!EditIsHv470() || send > 15) return;
    SetBusSend(ch, send, state, "TFmMain::EvtSendAuxSwitchChange() ChNumber = %d Dsp = %d MixSw = %d");
}

void TMainEditHandlers::EvtSendAuxChange(int ch, int send, int level) {
    if (!EditIsHv470() || send > 15) return;
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAux(EditFlags(), 0, dsp, send, level),
                   "TFmMain::EvtSendAuxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level);
}

void TMainEditHandlers::EvtSendAuxPanChange(int ch, int send, int level) {
    if (!EditIsHv470() || send > 15) return;
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, send, level & 0xFF, 0),
                   "TFmMain::EvtSendAuxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level);
}

void TMainEditHandlers::EvtSendMtxSwitchChange(int ch, int send, bool state) {
    if (!EditIsHv470() || send > 15) return;
    SetMatrixSend(ch, send, state, "TFmMain::EvtSendMtxSwitchChange() ChNumber = %d Dsp = %d MtxSw = %d",
                  "TFmMain::EvtSendMtxSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtSendMtxChange(int ch, int send, int level) {
    if (!EditIsHv470() || send > 15) return;
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendMtx(EditFlags(), 0, dsp, send, level),
                   "TFmMain::EvtSendMtxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level);
}

void TMainEditHandlers::EvtSendMtxPanChange(int ch, int send, int level) {
    if (!EditIsHv470() || send > 15) return;
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendMtxPan(EditFlags(), 0, dsp, send, level & 0xFF, 0),
                   "TFmMain::EvtSendMtxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level);
}
