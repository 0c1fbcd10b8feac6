// The edit handlers of the matrix strips: the HV470's bus-to-matrix
// switches and the matrix source switches (AFL, MAIN L, MAIN R,
// announcement, talkback, AIR L, AIR R). The other matrix strip controls
// share the input strips' handlers.
#include "Maineditmatrix.h"

#include "Chnumber.h"
#include "Mainbind.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

constexpr int kFirstMatrixCh = Hv470Ch::Matrix.First;
// BUS N sits on DSP channel 54 + N in the HV470's layout.
constexpr int kBusDspBase = 54;
constexpr int kMainLCh = Hv470Ch::MainL;
constexpr int kMainRCh = Hv470Ch::MainR;
constexpr int kTbOscCh = Hv470Ch::TbOsc;

using SwitchSetter = int (*)(int, int, int, BYTE);
using MaskSetter = int (*)(int, int, int, BYTE, int);

// Switch N of an HV470 matrix strip: BUS N feeds this matrix.
void MixToMtxChange(int n, int ch, bool on) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    const int m = ch - kFirstMatrixCh;
    const int busDsp = kBusDspBase + n;
    const WORD word = EditWordWithBit(EditMtxAssignWord(busDsp), m, on);
    CheckSetResult(SetBusMxtAssHv470(EditFlags(), 0, busDsp, m, on ? 1 : 0),
                   "TFmMain::EvtMix%dToMtxChange() ChNumber = %d Dsp = %d BtnState = %d", n, ch, busDsp, int(word));
}

// A source switch: on the HV470 it changes bit m of the source channel's
// matrix-assign word (`sourceCh`'s record, set by `hv470`), on the older
// family the matrix's own switch (`old`). A null `hv470` uses `old` on both.
void SourceChange(int ch, bool on, MaskSetter hv470, int sourceCh, SwitchSetter old, const char* format) {
    const BYTE value = on ? 1 : 0;
    if (hv470 && EditServes(SETTER_MODEL_HV470)) {
        const int dsp = EditDspCh(sourceCh);
        CheckSetResult(hv470(EditFlags(), 0, dsp, value, ch - kFirstMatrixCh), format, ch, dsp, int(value));
        return;
    }
    EditDspCall(old, ch, value, format);
}

}  // namespace

#define HV_MIX_TO_MTX_DEF(prefix, n, suffix)                                      \
    void TMatrixEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) { \
        MixToMtxChange(n, EditCh(Sender), BtnState);                              \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_MIX_TO_MTX_DEF, EvtMix, ToMtxChange)
#undef HV_MIX_TO_MTX_DEF

void TMatrixEditHandlers::EvtMatrixAflChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, nullptr, 0, SetPfl,
                 "TFmMain::EvtMatrixAflChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixMasterLChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, SetBusMxtMainLRAssHv470, kMainLCh, SetBusMxtMainLRAss,
                 "TFmMain::EvtMatrixMasterLChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixMasterRChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, SetBusRMxtMainLRAssHv470, kMainRCh, SetBusRMxtMainLRAss,
                 "TFmMain::EvtMatrixMasterRChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixAnnChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, nullptr, 0, SetMatrixAnn,
                 "TFmMain::EvtMatrixAnnChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixTbChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, SetMatrixTbMask, kTbOscCh, SetMatrixTb,
                 "TFmMain::EvtMatrixTbChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixAirLChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, nullptr, 0, SetMatrixAirL,
                 "TFmMain::EvtMatrixAirLChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMatrixEditHandlers::EvtMatrixAirRChange(IHvBase* Sender, bool BtnState) {
    SourceChange(EditCh(Sender), BtnState, nullptr, 0, SetMatrixAirR,
                 "TFmMain::EvtMatrixAirRChange() ChNumber = %d Dsp = %d BtnState = %d");
}
