// The edit handlers of the HV470's AEC view.
#include "Maineditaec.h"

#include "Assignpanel.h"
#include "Dialogs.h"
#include "Hvcommon.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

using SwitchSetter = int (*)(int, int, int, BYTE);

// The AEC view is the HV470's alone: on another family an event of its
// controls changes nothing.
template <class Step>
void AecEdit(Step step) {
    if (EditServes(SETTER_MODEL_HV470)) step();
}

// An AEC switch of the channel the AEC panel reports.
void AecSwitch(SwitchSetter set, IHvBase* Sender, bool on, const char* format) {
    AecEdit([&] { EditDspCall(set, EditCh(Sender), on ? 1 : 0, format); });
}

// LOW, MID and HIGH choose the AEC EQ setting whatever their button shows;
// the trace still logs the button.
void AecEq(BYTE choice, IHvBase* Sender, bool on, const char* format) {
    AecEdit([&] {
        const int ch = EditCh(Sender);
        const int dsp = EditDspCh(ch);
        CheckSetResult(SetAecEq(EditFlags(), 0, dsp, choice), format, ch, dsp, int(on));
    });
}

template <class V>
void AecLevel(int (*set)(int, int, int, V), IHvBase* Sender, int value, const char* format) {
    AecEdit([&] { EditDspCall(set, EditCh(Sender), value, format); });
}

}  // namespace

void TAecEditHandlers::EvtAecThruChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecThru, Sender, BtnState, "TFmMain::EvtAecThruChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecAutoChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecAuto, Sender, BtnState, "TFmMain::EvtAecAutoChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecLowChange(IHvBase* Sender, bool BtnState) {
    AecEq(0, Sender, BtnState, "TFmMain::EvtAecLowChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecMidChange(IHvBase* Sender, bool BtnState) {
    AecEq(1, Sender, BtnState, "TFmMain::EvtAecMidChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecHighChange(IHvBase* Sender, bool BtnState) {
    AecEq(2, Sender, BtnState, "TFmMain::EvtAecHighChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecSw, Sender, BtnState, "TFmMain::EvtAecSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtDnrSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetDnrSw, Sender, BtnState, "TFmMain::EvtDnrSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAgcSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAgcSw, Sender, BtnState, "TFmMain::EvtAgcSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TAecEditHandlers::EvtAecInChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecIn, Sender, ChNum, "TFmMain::EvtAecInChange() ChNumber = %d Dsp = %d Level = %d");
}

void TAecEditHandlers::EvtAecRefChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecRef, Sender, ChNum, "TFmMain::EvtAecRefChange() ChNumber = %d Dsp = %d Level = %d");
}

void TAecEditHandlers::EvtAecReduChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecRedu, Sender, ChNum, "TFmMain::EvtAecReduChange() ChNumber = %d Dsp = %d Level = %d");
}

// The reset is the view's, not a channel's: the switch shows pressed while
// the reset is sent and released afterwards, whatever the operator answered.
void TAecEditHandlers::EvtAecResetSwitchChange(IHvBase* Sender, bool BtnState) {
    AecEdit([&] {
        auto* panel = dynamic_cast<TAssignPanel*>(Sender);
        TSwitchBtnBig* resetSwitch = panel ? panel->MainSwitch : nullptr;
        if (MessageDlg(LoadResStr(7162), mtWarning, {mbOK, mbCancel}, 0) == mrOk) {
            if (resetSwitch) resetSwitch->SetBtnState(true);
            CheckSetResult(SetAecReset(EditFlags(), 0, BtnState ? 1 : 0),
                           "TFmMain::EvtAecResetSwitchChange() BtnState = %d", int(BtnState));
        }
        if (resetSwitch) resetSwitch->SetBtnState(false);
    });
}
