// The edit handlers of the PRE/POST frames: a send point of a channel, bit
// mixnum - 1 of its PRE/POST word.
#include "Maineditprepost.h"

#include "Chnumber.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

// Changes one send point by rewriting the channel's whole stored PRE/POST word, so the other send
// points keep their state. `matrix` picks both the word that is read and the setter that writes it
// back.
void SendPointChange(int ch, int mixnum, int PrePost, bool matrix) {
    // The range 1 to 16 keeps mixnum - 1 within bits 0 to 15 of the word.
    if (!EditServes(SETTER_MODEL_HV470) || mixnum < 1 || mixnum > 16) return;
    const int dsp = EditDspCh(ch);
    // Stays 0 when the channel has no valid DSP index, since DspInfo must not be indexed then; the
    // setter is still called.
    WORD word = 0;
    if (IsValidDspCh(dsp)) {
        // The lock ends with this block, before the setter runs.
        TDataCriticalSection lock(false);
        const auto& assign = GetCurDataHv470()->DspInfo[dsp].Assign;
        word = static_cast<WORD>(matrix ? assign.MtxPrePost : assign.AuxPrePost);
    }
    // Send point 3 is bit 2, mask 0x0004.
    word = EditWordWithBit(word, mixnum - 1, PrePost != 0);
    if (matrix)
        CheckSetResult(SetMtxOptExitPrePost(EditFlags(), 0, dsp, word),
                       "TFmMain::EvtMtxOptExitPrePostChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, PrePost);
    else
        CheckSetResult(SetAuxOptExitPrePost(EditFlags(), 0, dsp, word),
                       "TFmMain::EvtAuxOptExitPrePostChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, PrePost);
}

}  // namespace

void TPrePostEditHandlers::EvtAuxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost) {
    SendPointChange(ch, mixnum, PrePost, false);
}

void TPrePostEditHandlers::EvtMtxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost) {
    SendPointChange(ch, mixnum, PrePost, true);
}
