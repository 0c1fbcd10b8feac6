// The edit handlers of the bus views' own controls: the bus strips' matrix
// assigns, MAIN L/R into the matrices, talkback and oscillator, and the
// older bus view's monitor section and reverb type selectors, and the older
// single bus view's talkback-to-matrix switch. The bus strips' other
// controls share the input strips' handlers.
#include "Maineditbus.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainbind.h"
#include "Maineditfamily.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

// Older family: the buses are console channels 32 to 45, MATRIX N is 47 + N,
// and the reverb types live in BUS 13's (REV 1) and BUS 14's (REV 2) records.
constexpr int kOldFirstBusCh = OldCh::Bus.First;
constexpr int kOldMatrixBeforeFirst = OldCh::Matrix.First - 1;
constexpr int kOldRev1Ch = OldCh::Rev1Bus;
constexpr int kOldRev2Ch = OldCh::Rev2Bus;

// Monitor sources.
constexpr DWORD kMoniExt1 = 0x4000;
constexpr DWORD kMoniExt2 = 0x8000;
constexpr DWORD kMoniAir = 0x10000;
constexpr DWORD kMoniMasterLR = 0x20000;

// A bus strip's matrix switch N. On the HV470 the bus's own matrix-send word
// (bit N-1); on the older family the matrix's record holds which buses feed
// it, so matrix N's word changes the bit of the bus.
void BusToMatrixHv470(int n, int ch, bool on, const char* format) {
    const int dsp = EditDspCh(ch);
    const WORD word = EditWordWithBit(EditMtxAssignWord(dsp), n - 1, on);
    CheckSetResult(SetBusMxtAssHv470(EditFlags(), 0, dsp, n - 1, on ? 1 : 0), format, n, ch, dsp, int(word));
}

void BusToMatrixOld(int n, int ch, bool on, const char* format) {
    const int bus = ch - kOldFirstBusCh;
    const int matrixDsp = EditDspCh(kOldMatrixBeforeFirst + n);
    const WORD word = EditWordWithBit(EditBusAssignWord(matrixDsp), bus, on);
    CheckSetResult(SetMixSwMask(EditFlags(), 0, matrixDsp, word), format, n, bus, matrixDsp, int(word));
}

void BusToMatrix(int n, int ch, bool on, const char* format) {
    constexpr TByLayout<void (*)(int, int, bool, const char*)> kByLayout{BusToMatrixHv470, BusToMatrixOld};
    OfOpenLayout(kByLayout)(n, ch, on, format);
}

// MAIN L (R) into matrix N, older family: the matrix's own source byte.
void MainToMatrix(int n, int ch, bool on, int (*set)(int, int, int, BYTE), const char* format) {
    const int matrixDsp = EditDspCh(kOldMatrixBeforeFirst + n);
    CheckSetResult(set(EditFlags(), 0, matrixDsp, on ? 1 : 0), format, n, ch, matrixDsp, int(on));
}

// A monitor source switch: its code while pressed, 0 once released.
void MonitorSource(DWORD code, bool on, const char* format) {
    const DWORD v = on ? code : 0;
    CheckSetResult(SetBusMoniAss(EditFlags(), v), format, int(v));
}

void MonitorSwitch(int (*set)(int, BYTE), bool on, const char* format) {
    CheckSetResult(set(EditFlags(), on ? 1 : 0), format, int(on));
}

// A reverb type switch of REV 1 or 2: its type while pressed, 5 (none) once
// released.
void ReverbType(int reverb, int type, bool on, const char* format) {
    const int ch = reverb == 0 ? kOldRev1Ch : kOldRev2Ch;
    const int dsp = EditDspCh(ch);
    const int t = on ? type : 5;
    CheckSetResult(SetBusRev(EditFlags(), 0, dsp, reverb, t), format, ch, dsp, t);
}

}  // namespace

#define HV_BUS_MXT_DEF(prefix, n, suffix)                                                                              \
    void TBusEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) {                                         \
        BusToMatrix(n, EditCh(Sender), BtnState, "TFmMain::EvtBusMxt%dAssChange() ChNumber = %d Dsp = %d MixSw = %d"); \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_BUS_MXT_DEF, EvtBusMxt, AssChange)
#undef HV_BUS_MXT_DEF

// The right side of a stereo bus strip: the pair's second bus.
#define HV_BUS_R_MXT_DEF(prefix, n, suffix)                                                \
    void TBusEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) {             \
        BusToMatrix(n, GetPairSecondCh(EditCh(Sender)), BtnState,                          \
                    "TFmMain::EvtBusRMxt%dAssChange() ChNumber = %d Dsp = %d MixSw = %d"); \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_BUS_R_MXT_DEF, EvtBusRMxt, AssChange)
#undef HV_BUS_R_MXT_DEF

#define HV_MAIN_L_MXT_DEF(prefix, n, suffix)                                                        \
    void TBusEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) {                      \
        MainToMatrix(n, EditCh(Sender), BtnState, SetBusMxtMainLRAss,                               \
                     "TFmMain::EvtBusMxtMainLR%dAssChange() ChNumber = %d Dsp = %d BtnState = %d"); \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_MAIN_L_MXT_DEF, EvtBusMxtMainLR, AssChange)
#undef HV_MAIN_L_MXT_DEF

#define HV_MAIN_R_MXT_DEF(prefix, n, suffix)                                                         \
    void TBusEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) {                       \
        MainToMatrix(n, EditCh(Sender), BtnState, SetBusRMxtMainLRAss,                               \
                     "TFmMain::EvtBusRMxtMainLR%dAssChange() ChNumber = %d Dsp = %d BtnState = %d"); \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_MAIN_R_MXT_DEF, EvtBusRMxtMainLR, AssChange)
#undef HV_MAIN_R_MXT_DEF

void TBusEditHandlers::EvtBusTbMatrixChange(IHvBase* Sender, bool BtnState) {
    EditDspCall(SetBusTbMatrix, EditCh(Sender), BtnState ? 1 : 0,
                "TFmMain::EvtBusTbMatrixChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TBusEditHandlers::EvtBusTbFreqSelChange(IHvBase* Sender, int ChNum) {
    EditDspCall(SetBusTbFreqSel, EditCh(Sender), ChNum,
                "TFmMain::EvtBusTbFreqSelChange() ChNumber = %d Dsp = %d Osc = %d");
}

void TBusEditHandlers::EvtBusOscFaderChange(IHvBase* Sender, int ChNum) {
    const int dsp = EditDspCh(EditCh(Sender)) & 0xFF;
    CheckSetResult(EditFamily().setOscFader(dsp, ChNum), "TFmMain::EvtBusOscFaderChange() Dsp = %d Level = %d", dsp,
                   ChNum);
}

void TBusEditHandlers::EvtBusMoniAirSelChange(IHvBase* Sender, bool BtnState) {
    MonitorSource(kMoniAir, BtnState, "TFmMain::EvtBusMoniAirSelChange() MoniSel = %d");
}

void TBusEditHandlers::EvtBusMoniExt1AssChange(IHvBase* Sender, bool BtnState) {
    MonitorSource(kMoniExt1, BtnState, "TFmMain::EvtBusMoniExt1AssChange() MoniSel = %d");
}

void TBusEditHandlers::EvtBusMoniExt2AssChange(IHvBase* Sender, bool BtnState) {
    MonitorSource(kMoniExt2, BtnState, "TFmMain::EvtBusMoniExt2AssChange() MoniSel = %d");
}

// MIX N monitors bus N: code 1 shifted left by N-1. The trace names the
// handler's own number.
#define HV_MONI_MIX_DEF(prefix, n, suffix)                                                                    \
    void TBusEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) {                                \
        MonitorSource(DWORD(1) << (n - 1), BtnState, "TFmMain::EvtBusMoniMix" #n "AssChange() MoniSel = %d"); \
    }
HV_EDIT_NUMBERED_1_TO_14(HV_MONI_MIX_DEF, EvtBusMoniMix, AssChange)
#undef HV_MONI_MIX_DEF

void TBusEditHandlers::EvtBusMoniMasterLRChange(IHvBase* Sender, bool BtnState) {
    MonitorSource(kMoniMasterLR, BtnState, "TFmMain::EvtBusMoniMasterLRChange() MoniSel = %d");
}

// PFL CLEAR clears on every event of its switch, pressed or released.
void TBusEditHandlers::EvtBusMoniPflClearChange(IHvBase* Sender, bool BtnState) {
    CheckSetResult(ClearPflAll(EditFlags()), "TFmMain::EvtBusMoniPflClearChange() BtnState = %d", int(BtnState));
}

// The mode buttons act on a press only.
void TBusEditHandlers::EvtBusMoniModeSoloChange(IHvBase* Sender, bool BtnState) {
    if (!BtnState) return;
    CheckSetResult(SetBusMoniMode(EditFlags(), 1), "TFmMain::EvtBusMoniModeSoloChange() Mode = %d", 1);
}

void TBusEditHandlers::EvtBusMoniModeMixChange(IHvBase* Sender, bool BtnState) {
    if (!BtnState) return;
    CheckSetResult(SetBusMoniMode(EditFlags(), 0), "TFmMain::EvtBusMoniModeMixChange() Mode = %d", 0);
}

void TBusEditHandlers::EvtBusMoniModeMonoChange(IHvBase* Sender, bool BtnState) {
    MonitorSwitch(SetBusMoniModeMono, BtnState, "TFmMain::EvtBusMoniModeMonoChange() BtnState = %d");
}

void TBusEditHandlers::EvtBusMoniMonoChange(IHvBase* Sender, bool BtnState) {
    MonitorSwitch(SetBusMoniMono, BtnState, "TFmMain::EvtBusMoniMonoChange() BtnState = %d");
}

void TBusEditHandlers::EvtBusMoniSafeChange(IHvBase* Sender, bool BtnState) {
    MonitorSwitch(SetBusMoniSafe, BtnState, "TFmMain::EvtBusMoniSafeChange() BtnState = %d");
}

void TBusEditHandlers::EvtBusMoniMuteChange(IHvBase* Sender, bool BtnState) {
    MonitorSwitch(SetBusMoniMute, BtnState, "TFmMain::EvtBusMoniMuteChange() BtnState = %d");
}

void TBusEditHandlers::EvtBusMoniFaderChange(IHvBase* Sender, int ChNum) {
    CheckSetResult(SetBusMoniFaderOld(EditFlags(), static_cast<BYTE>(ChNum)),
                   "TFmMain::EvtBusMoniFaderChange() Level = %d", ChNum);
}

void TBusEditHandlers::EvtBusPflFaderChange(IHvBase* Sender, int ChNum) {
    CheckSetResult(SetBusPflFaderOld(EditFlags(), static_cast<BYTE>(ChNum)),
                   "TFmMain::EvtBusPflFaderChange() Level = %d", ChNum);
}

void TBusEditHandlers::EvtBusRev1Echo1Change(IHvBase* Sender, bool BtnState) {
    ReverbType(0, 0, BtnState, "TFmMain::EvtBusRev1Echo1Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev1Echo2Change(IHvBase* Sender, bool BtnState) {
    ReverbType(0, 1, BtnState, "TFmMain::EvtBusRev1Echo2Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev1HallChange(IHvBase* Sender, bool BtnState) {
    ReverbType(0, 2, BtnState, "TFmMain::EvtBusRev1HallChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev1RoomChange(IHvBase* Sender, bool BtnState) {
    ReverbType(0, 3, BtnState, "TFmMain::EvtBusRev1RoomChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev1PlateChange(IHvBase* Sender, bool BtnState) {
    ReverbType(0, 4, BtnState, "TFmMain::EvtBusRev1PlateChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev2Echo1Change(IHvBase* Sender, bool BtnState) {
    ReverbType(1, 0, BtnState, "TFmMain::EvtBusRev2Echo1Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev2Echo2Change(IHvBase* Sender, bool BtnState) {
    ReverbType(1, 1, BtnState, "TFmMain::EvtBusRev2Echo2Change() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev2HallChange(IHvBase* Sender, bool BtnState) {
    ReverbType(1, 2, BtnState, "TFmMain::EvtBusRev2HallChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev2RoomChange(IHvBase* Sender, bool BtnState) {
    ReverbType(1, 3, BtnState, "TFmMain::EvtBusRev2RoomChange() ChNumber = %d Dsp = %d RevSw = %d");
}

void TBusEditHandlers::EvtBusRev2PlateChange(IHvBase* Sender, bool BtnState) {
    ReverbType(1, 4, BtnState, "TFmMain::EvtBusRev2PlateChange() ChNumber = %d Dsp = %d RevSw = %d");
}

// --- Single bus view ----------------------------------------------------------------------

void TBusEditHandlers::EvtSngBusAuxTbMatrixSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const int ch = EditCh(Sender);
    EditDspCall(SetBusTbMatrix, ch, BtnState,
                "TFmMain::EvtSngBusAuxTbMatrixSwitchChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}
