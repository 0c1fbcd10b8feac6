// The send edit handlers: the aux and matrix send controls of the single
// views and the bus and matrix send grids of the send views.
#include "Mainsendevent.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Maineditfamily.h"
#include "Maineditsend.h"
#include "Mainhandler.h"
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

constexpr int kFirstMatrixCh = Hv470Ch::Matrix.First;
constexpr int kMainLCh = Hv470Ch::MainL, kMainRCh = Hv470Ch::MainR;

bool IsInputCh(int ch) { return Hv470Ch::Input.Holds(ch); }

// Bus send switch `send` of console channel `ch`. A paired input's send
// into a stereo bus pair changes the pair's bit on its side; the trace
// carries the word the switch is expected to leave.
void SetBusSend(int ch, int send, bool on, const char* trace) {
    const TEditFamily& family = EditFamily();
    if (send > family.lastBusSend) return;
    const int dsp = EditDspCh(ch);
    const bool pairSide = family.pairedInput(ch) && IsStereoToStereo(dsp, family.firstBusCh + send);
    const WORD word = ExpectedSendWord(EditBusAssignWord(dsp), ch, send, on, pairSide);
    CheckSetResult(family.setBusAssign(dsp, send, word, on), trace, ch, dsp, int(word));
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

void TSendEditHandlers::EvtSngAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    SetBusSend(EditCh(Sender), chnum, BtnState, "TFmMain::EvtSngAuxSwitchChange() ChNumber = %d Dsp = %d MixSw = %d");
}

void TSendEditHandlers::EvtSngMtxSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    if (!EditServes(SETTER_MODEL_HV470) || chnum > 15) return;
    SetMatrixSend(EditCh(Sender), chnum, BtnState, "TFmMain::EvtSngMtxSwitchChange() ChNumber = %d Dsp = %d MtxSw = %d",
                  "TFmMain::EvtSngMtxSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSendEditHandlers::EvtSngAuxChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(EditFamily().setSendAux(dsp, MixNum, Level),
                   "TFmMain::EvtSngAuxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TSendEditHandlers::EvtSngMtxChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(EditFamily().setSendMtx(ch, dsp, MixNum, Level),
                   "TFmMain::EvtSngMtxChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TSendEditHandlers::EvtSngAuxPanChange(IHvBase* Sender, int Level, int MixNum) {
    if (MixNum > EditFamily().lastBusSend) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngAuxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TSendEditHandlers::EvtSngMtxPanChange(IHvBase* Sender, int Level, int MixNum) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendMtxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngMtxPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TSendEditHandlers::EvtSngMixPanChange(IHvBase* Sender, int Level, int MixNum) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, MixNum, Level, 0),
                   "TFmMain::EvtSngMixPanChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

// --- Send grids ---------------------------------------------------------------------------------

namespace {

// Only the HV470's send views have the grids, whose columns are its 16 buses
// or matrices: on another family, or for a send past them, a grid's event
// changes nothing.
template <class Step>
void GridSend(int send, Step step) {
    if (!EditServes(SETTER_MODEL_HV470) || send > 15) return;
    step();
}

// A grid's level or pan cell: `set(flags, target, dsp, send, value)`.
template <class Set>
void GridLevel(int ch, int send, int level, int value, Set set, const char* format) {
    GridSend(send, [&] {
        const int dsp = EditDspCh(ch);
        CheckSetResult(set(EditFlags(), 0, dsp, send, value), format, ch, dsp, level);
    });
}

int SetSendAuxPanGrid(int flags, int target, int dsp, int send, int pan) {
    return SetSendAuxPan(flags, target, dsp, send, static_cast<BYTE>(pan), 0);
}
int SetSendMtxPanGrid(int flags, int target, int dsp, int send, int pan) {
    return SetSendMtxPan(flags, target, dsp, send, static_cast<BYTE>(pan), 0);
}

}  // namespace

void TSendEditHandlers::EvtSendAuxSwitchChange(int ch, int send, bool state) {
    GridSend(send, [&] {
        SetBusSend(ch, send, state, "TFmMain::EvtSendAuxSwitchChange() ChNumber = %d Dsp = %d MixSw = %d");
    });
}

void TSendEditHandlers::EvtSendAuxChange(int ch, int send, int level) {
    GridLevel(ch, send, level, level, SetSendAux, "TFmMain::EvtSendAuxChange() ChNumber = %d Dsp = %d Level = %d");
}

void TSendEditHandlers::EvtSendAuxPanChange(int ch, int send, int level) {
    GridLevel(ch, send, level, level & 0xFF, SetSendAuxPanGrid,
              "TFmMain::EvtSendAuxPanChange() ChNumber = %d Dsp = %d Level = %d");
}

void TSendEditHandlers::EvtSendMtxSwitchChange(int ch, int send, bool state) {
    GridSend(send, [&] {
        SetMatrixSend(ch, send, state, "TFmMain::EvtSendMtxSwitchChange() ChNumber = %d Dsp = %d MtxSw = %d",
                      "TFmMain::EvtSendMtxSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
    });
}

void TSendEditHandlers::EvtSendMtxChange(int ch, int send, int level) {
    GridLevel(ch, send, level, level, SetSendMtx, "TFmMain::EvtSendMtxChange() ChNumber = %d Dsp = %d Level = %d");
}

void TSendEditHandlers::EvtSendMtxPanChange(int ch, int send, int level) {
    GridLevel(ch, send, level, level & 0xFF, SetSendMtxPanGrid,
              "TFmMain::EvtSendMtxPanChange() ChNumber = %d Dsp = %d Level = %d");
}
