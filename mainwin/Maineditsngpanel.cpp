// The single views' edit handlers of the EQ, delay, oscillator, D-NOTCH,
// output and main-assign blocks, and the knob drag that every knob of the
// single views reports to.
#include "Mainsngpanelevent.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Maineditfamily.h"
#include "Maineditsngpanel.h"
#include "Mainhandler.h"
#include "Mainsnghandler.h"
#include "Setdata.h"

WORD OutputAssignMask(int number) {
    // MAIN1 (L and R), MONO1, MAIN2 (L and R), MONO2, REV, SUB.
    static constexpr WORD kMasks[6] = {0x03, 0x04, 0x30, 0x40, 0x80, 0x08};
    return number >= 0 && number < 6 ? kMasks[number] : 0;
}

namespace {

// The band switches and the type and slope choice are the HV470's EQ
// panel's; on another family their events change nothing.
template <class Step>
void Hv470EqBandEdit(IHvBase* Sender, Step step) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    const int ch = EditCh(Sender);
    step(ch, EditDspCh(ch));
}

// The band page switches choose which bands the single views' EQ panel
// shows; a page past the family's last is none of its panel's, and its
// switch changes nothing.
void EqBandPage(IHvBase* Sender, int page, bool on, const char* format) {
    const TEditFamily& family = EditFamily();
    if (page >= family.eqBandPages) return;
    CheckSetResult(family.setEqBandPage(EditCh(Sender), page), format, int(on));
}

}  // namespace

void TSngPanelEditHandlers::EvtSngEqBANDSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    Hv470EqBandEdit(Sender, [&](int ch, int dsp) {
        CheckSetResult(SetEqBandSw(EditFlags(), 0, dsp, BtnState, chnum, 1),
                       "TFmMain::EvtSngEqBANDSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp,
                       int(BtnState));
    });
}

void TSngPanelEditHandlers::EvtSngEqTypeSlopeChange(IHvBase* Sender, int catagory, int type, int slope) {
    Hv470EqBandEdit(Sender, [&](int ch, int dsp) {
        CheckSetResult(SetEqTypeSlope(EditFlags(), 0, dsp, catagory, type, slope),
                       "TFmMain::EvtSngEqTypeSlopeChange() ChNumber = %d Dsp = %d ", ch, dsp);
    });
}

void TSngPanelEditHandlers::EvtSngEqBand1SwitchChange(IHvBase* Sender, bool BtnState) {
    EqBandPage(Sender, 0, BtnState, "TFmMain::EvtSngEqBand1SwitchChange() BtnState = %d");
}

void TSngPanelEditHandlers::EvtSngEqBand5SwitchChange(IHvBase* Sender, bool BtnState) {
    EqBandPage(Sender, 1, BtnState, "TFmMain::EvtSngEqBand5SwitchChange() BtnState = %d");
}

void TSngPanelEditHandlers::EvtSngEqBand9SwitchChange(IHvBase* Sender, bool BtnState) {
    EqBandPage(Sender, 2, BtnState, "TFmMain::EvtSngEqBand9SwitchChange() BtnState = %d");
}

void TSngPanelEditHandlers::EvtSngEqBandXoverSwitchChange(IHvBase* Sender, bool BtnState) {
    EqBandPage(Sender, 3, BtnState, "TFmMain::EvtSngEqBandXoverSwitchChange() BtnState = %d");
}

// --- Delay ------------------------------------------------------------------------------------

void TSngPanelEditHandlers::EvtSngDlySwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDlySw, ch, BtnState, "TFmMain::EvtSngDlySwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngPanelEditHandlers::EvtSngDlyChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetDly(EditFlags(), 0, dsp, Level & EditFamily().delayTimeMask),
                   "TFmMain::EvtSngDlyChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TSngPanelEditHandlers::EvtSngDlyPanBalChange(IHvBase* Sender, int Level) {
    const char* trace = "TFmMain::EvtSngDlyPanBalChange() ChNumber = %d Dsp = %d Level = %d";
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    EditFamily().delayPanBal(ch, dsp, Level, trace);
}

// --- Oscillator, D-NOTCH, output and main assigns ----------------------------------------------

void TSngPanelEditHandlers::EvtSngPinkSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 1 : 0),
                   "TFmMain::EvtSngPinkSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TSngPanelEditHandlers::EvtSngOneKSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 2 : 0),
                   "TFmMain::EvtSngOneKSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TSngPanelEditHandlers::EvtSngInputDNotchSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDnotch, ch, BtnState,
                "TFmMain::EvtSngInputDNotchSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngPanelEditHandlers::EvtSngInputOutSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    const int ch = EditFamily().outputAssignCh(EditCh(Sender));
    const int dsp = EditDspCh(ch);
    const WORD mask = OutputAssignMask(chnum);
    const WORD old = EditBusAssignWord(dsp);
    const WORD word = static_cast<WORD>(BtnState ? (old | mask) : (old & ~mask));
    CheckSetResult(SetMixSwMask(EditFlags(), 0, dsp, word),
                   "TFmMain::EvtSngInputOutSwitchChange() ChNumber = %d Dsp = %d MixSw = %d", ch, dsp, int(word));
}

void TSngPanelEditHandlers::EvtSngAssMainSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetMixLRCh, ch, BtnState,
                "TFmMain::EvtSngAssMainSwitchChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}

// --- Knob drag ----------------------------------------------------------------------------------

// While a knob is held, repaint requests of other threads (the mixer's
// notices) wait; the release posts the one repaint they need.
void TSngPanelEditHandlers::EvtKnobMouseDown(IHvBase* Sender) { BeginEditDrag("TFmMain::EvtKnobMouseDown"); }

void TSngPanelEditHandlers::EvtKnobMouseUp(IHvBase* Sender) { EndEditDrag("TFmMain::EvtKnobMouseUp"); }
