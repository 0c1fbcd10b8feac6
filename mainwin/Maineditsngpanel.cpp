// The single views' edit handlers of the EQ, delay, oscillator, D-NOTCH,
// output and main-assign blocks, and the knob drag that every knob of the
// single views reports to.
#include "Mainsngpanelevent.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainedithandlers.h"
#include "Mainsnghandler.h"
#include "Setdata.h"

WORD OutputAssignMask(int number) {
    // MAIN1 (L and R), MONO1, MAIN2 (L and R), MONO2, REV, SUB.
    static constexpr WORD kMasks[6] = {0x03, 0x04, 0x30, 0x40, 0x80, 0x08};
    return number >= 0 && number < 6 ? kMasks[number] : 0;
}

void TMainEditHandlers::EvtSngEqBANDSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetEqBandSw(EditFlags(), 0, dsp, BtnState, chnum, 1),
                   "TFmMain::EvtSngEqBANDSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngEqTypeSlopeChange(IHvBase* Sender, int catagory, int type, int slope) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetEqTypeSlope(EditFlags(), 0, dsp, catagory, type, slope),
                   "TFmMain::EvtSngEqTypeSlopeChange() ChNumber = %d Dsp = %d ", ch, dsp);
}

// The band page switches choose which bands the single views' EQ panel
// shows; the HV470 keeps one page per MATRIX channel, the older family one
// page for all.
void TMainEditHandlers::EvtSngEqBand1SwitchChange(IHvBase* Sender, bool BtnState) {
    const int result =
        EditIsHv470() ? SetSngEqBandPage(EditFlags(), EditCh(Sender), 0) : SetSngEqBandPageOld(EditFlags(), 0);
    CheckSetResult(result, "TFmMain::EvtSngEqBand1SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBand5SwitchChange(IHvBase* Sender, bool BtnState) {
    const int result =
        EditIsHv470() ? SetSngEqBandPage(EditFlags(), EditCh(Sender), 1) : SetSngEqBandPageOld(EditFlags(), 1);
    CheckSetResult(result, "TFmMain::EvtSngEqBand5SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBand9SwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditIsHv470()) return;
    CheckSetResult(SetSngEqBandPage(EditFlags(), EditCh(Sender), 2),
                   "TFmMain::EvtSngEqBand9SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBandXoverSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditIsHv470()) return;
    CheckSetResult(SetSngEqBandPage(EditFlags(), EditCh(Sender), 3),
                   "TFmMain::EvtSngEqBandXoverSwitchChange() BtnState = %d", int(BtnState));
}

// --- Delay ------------------------------------------------------------------------------------

void TMainEditHandlers::EvtSngDlySwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDlySw, ch, BtnState, "TFmMain::EvtSngDlySwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtSngDlyChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    // The older family's delay knob delivers its time in 16 bits.
    const int time = EditIsHv470() ? Level : (Level & 0xFFFF);
    CheckSetResult(SetDly(EditFlags(), 0, dsp, time), "TFmMain::EvtSngDlyChange() ChNumber = %d Dsp = %d Level = %d",
                   ch, dsp, Level);
}

void TMainEditHandlers::EvtSngDlyPanBalChange(IHvBase* Sender, int Level) {
    const char* trace = "TFmMain::EvtSngDlyPanBalChange() ChNumber = %d Dsp = %d Level = %d";
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    if (EditIsHv470() || GetAppData()->ModelKind == MODEL_KIND_HV680) {
        CheckSetResult(SetDlyPanBal(EditFlags(), 0, dsp, Level), trace, ch, dsp, Level);
        return;
    }
    // The HV180 pans its send pairs 1-2 and 5-6 instead; each call stands alone.
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 0, Level, 0), trace, ch, dsp, Level);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 4, Level, 0), trace, ch, dsp, Level);
}

// --- Oscillator, D-NOTCH, output and main assigns ----------------------------------------------

void TMainEditHandlers::EvtSngPinkSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 1 : 0),
                   "TFmMain::EvtSngPinkSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngOneKSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 2 : 0),
                   "TFmMain::EvtSngOneKSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngInputDNotchSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDnotch, ch, BtnState,
                "TFmMain::EvtSngInputDNotchSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtSngInputOutSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    int ch = EditCh(Sender);
    // The older family's REV output shows in the view as 75 but is kept as 76.
    if (!EditIsHv470() && ch == OldCh::Rev) ch = OldCh::Output;
    const int dsp = EditDspCh(ch);
    const WORD mask = OutputAssignMask(chnum);
    const WORD old = EditBusAssignWord(dsp);
    const WORD word = static_cast<WORD>(BtnState ? (old | mask) : (old & ~mask));
    CheckSetResult(SetMixSwMask(EditFlags(), 0, dsp, word),
                   "TFmMain::EvtSngInputOutSwitchChange() ChNumber = %d Dsp = %d MixSw = %d", ch, dsp, int(word));
}

void TMainEditHandlers::EvtSngAssMainSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetMixLRCh, ch, BtnState,
                "TFmMain::EvtSngAssMainSwitchChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}

// --- Knob drag ----------------------------------------------------------------------------------

// While a knob is held, repaint requests of other threads (the mixer's
// notices) wait; the release posts the one repaint they need.
void TMainEditHandlers::EvtKnobMouseDown(IHvBase* Sender) { BeginEditDrag("TFmMain::EvtKnobMouseDown"); }

void TMainEditHandlers::EvtKnobMouseUp(IHvBase* Sender) { EndEditDrag("TFmMain::EvtKnobMouseUp"); }
