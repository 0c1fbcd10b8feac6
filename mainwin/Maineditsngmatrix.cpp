// The single matrix view's edit handlers: the matrix's sources and the name
// edit of the graphic EQ window.
#include "Maineditsngmatrix.h"

#include "Chnumber.h"
#include "Mainhandler.h"
#include "Mainsendevent.h"
#include "Mainsnghandler.h"
#include "Setdata.h"

// The channel comes from the event's ChNum, not from the sender as in the handlers below, since
// the name edit's Sender is a plain TObject. EditTraceText() shapes the name for the trace alone;
// the setter gets the text as typed.
void TSngMatrixEditHandlers::EvtGeqMatrixChNameChange(TObject* Sender, int ChNum, AnsiString ChName) {
    CheckSetResult(SetChName(EditFlags(), ChNum, ChName.c_str()),
                   "TFmMain::EvtGeqMatrixChNameChange() ChNumber = %d ChName = %s", ChNum,
                   EditTraceText(ChName).c_str());
}

// --- Sources ----------------------------------------------------------------------------------

void TSngMatrixEditHandlers::EvtSngMatrixAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const int ch = EditCh(Sender);
    // The sender names the matrix, chnum the bus that feeds it. The assign is addressed by the
    // bus's DSP channel plus the matrix's index in its range, so the two must not be swapped.
    const int matrix = Hv470Ch::Matrix.IndexOf(ch);
    const int busDsp = EditDspChHv470(Hv470Ch::Bus.At(chnum));
    // Worked out before the setter runs and used by the trace alone; the setter takes BtnState
    // itself.
    const WORD word = ExpectedSendWord(EditMtxAssignWord(busDsp), ch, matrix, BtnState, false);
    CheckSetResult(SetBusMxtAssHv470(EditFlags(), 0, busDsp, matrix, BtnState),
                   "TFmMain::EvtSngMatrixAuxSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, busDsp,
                   int(word));
}

void TSngMatrixEditHandlers::EvtSngMatrixAuxChange(IHvBase* Sender, int Level, int MixNum) {
    // Leaves before any channel is looked up, so on another family the event neither stores nor
    // traces anything.
    if (!EditServes(SETTER_MODEL_HV470)) return;
    const int ch = EditCh(Sender);
    const int busDsp = EditDspCh(Hv470Ch::Bus.At(MixNum));
    CheckSetResult(SetSngMatrixAux(EditFlags(), 0, busDsp, Hv470Ch::Matrix.IndexOf(ch), Level),
                   "TFmMain::EvtSngMatrixAuxChange() ChNumber = %d Dsp = %d Level = %d", ch, busDsp, Level);
}

void TSngMatrixEditHandlers::EvtSngMatrixAuxMainLSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const int ch = EditCh(Sender);
    // Here the matrix is itself the DSP channel addressed, so chnum goes unused. The MAIN R
    // handler differs in its setter and trace text.
    EditDspCall(SetBusMxtMainLRAss, ch, BtnState,
                "TFmMain::EvtSngMatrixAuxMainLSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngMatrixEditHandlers::EvtSngMatrixAuxMainRSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const int ch = EditCh(Sender);
    EditDspCall(SetBusRMxtMainLRAss, ch, BtnState,
                "TFmMain::EvtSngMatrixAuxMainRSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

namespace {

// The MAIN L and MAIN R source knobs are the older single matrix view's; on
// the HV470 their events change nothing.
void MainLRSourceLevel(int (*set)(int, int, int, BYTE), IHvBase* Sender, int level, const char* format) {
    if (!EditServes(SETTER_MODEL_OLD)) return;
    // The setter's last parameter is a BYTE, so a level must lie within 0 to 255 to arrive whole.
    EditDspCall(set, EditCh(Sender), level, format);
}

}  // namespace

// MixNum is unused: the side is fixed by the setter passed on, SetMatrixAuxMainL here and
// SetMatrixAuxMainR below.
void TSngMatrixEditHandlers::EvtSngMatrixAuxMainLChange(IHvBase* Sender, int Level, int MixNum) {
    MainLRSourceLevel(SetMatrixAuxMainL, Sender, Level,
                      "TFmMain::EvtSngMatrixAuxMainLChange() ChNumber = %d Dsp = %d Level = %d");
}

void TSngMatrixEditHandlers::EvtSngMatrixAuxMainRChange(IHvBase* Sender, int Level, int MixNum) {
    MainLRSourceLevel(SetMatrixAuxMainR, Sender, Level,
                      "TFmMain::EvtSngMatrixAuxMainRChange() ChNumber = %d Dsp = %d Level = %d");
}
