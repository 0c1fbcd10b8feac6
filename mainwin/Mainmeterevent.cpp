// The handlers of the HV470's AEC view, and the OPT switch of the single
// custom views, which opens the option frame of the channel kind on show.
// The meter and custom views reuse the strips' handlers.
#include "Main.h"

#include "Assignpanel.h"
#include "Fmcustompanel.h"
#include "Hv470aecpanel.h"
#include "Hv470custompanel.h"
#include "Hv470meterpanel.h"
#include "Hv470singlecustompanel.h"
#include "Hvcommon.h"
#include "Maininputevent.h"
#include "Setdata.h"
#include "Singlecustompanel.h"

namespace {

using SwitchSetter = int (*)(int, int, int, BYTE);

// An AEC switch of the channel the AEC panel reports (HV470 only).
void AecSwitch(SwitchSetter set, IHvBase* Sender, bool on, const char* format) {
    if (!EditIsHv470()) return;
    EditDspCall(set, EditCh(Sender), on ? 1 : 0, format);
}

// LOW, MID and HIGH choose the AEC EQ setting whatever their button shows;
// the trace still logs the button.
void AecEq(BYTE choice, IHvBase* Sender, bool on, const char* format) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetAecEq(EditFlags(), 0, dsp, choice), format, ch, dsp, int(on));
}

template <class V>
void AecLevel(int (*set)(int, int, int, V), IHvBase* Sender, int value, const char* format) {
    if (!EditIsHv470()) return;
    EditDspCall(set, EditCh(Sender), value, format);
}

}  // namespace

void TMainEditHandlers::EvtAecThruChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecThru, Sender, BtnState, "TFmMain::EvtAecThruChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecAutoChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecAuto, Sender, BtnState, "TFmMain::EvtAecAutoChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecLowChange(IHvBase* Sender, bool BtnState) {
    AecEq(0, Sender, BtnState, "TFmMain::EvtAecLowChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecMidChange(IHvBase* Sender, bool BtnState) {
    AecEq(1, Sender, BtnState, "TFmMain::EvtAecMidChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecHighChange(IHvBase* Sender, bool BtnState) {
    AecEq(2, Sender, BtnState, "TFmMain::EvtAecHighChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAecSw, Sender, BtnState, "TFmMain::EvtAecSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtDnrSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetDnrSw, Sender, BtnState, "TFmMain::EvtDnrSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAgcSwChange(IHvBase* Sender, bool BtnState) {
    AecSwitch(SetAgcSw, Sender, BtnState, "TFmMain::EvtAgcSwChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtAecInChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecIn, Sender, ChNum, "TFmMain::EvtAecInChange() ChNumber = %d Dsp = %d Level = %d");
}

void TMainEditHandlers::EvtAecRefChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecRef, Sender, ChNum, "TFmMain::EvtAecRefChange() ChNumber = %d Dsp = %d Level = %d");
}

void TMainEditHandlers::EvtAecReduChange(IHvBase* Sender, int ChNum) {
    AecLevel(SetAecRedu, Sender, ChNum, "TFmMain::EvtAecReduChange() ChNumber = %d Dsp = %d Level = %d");
}

// The reset is the view's, not a channel's: the switch shows pressed while
// the reset is sent and released afterwards, whatever the operator answered.
void TMainEditHandlers::EvtAecResetSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditIsHv470()) return;
    auto* panel = dynamic_cast<TAssignPanel*>(Sender);
    TSwitchBtnBig* resetSwitch = panel ? panel->MainSwitch : nullptr;
    if (MessageDlg(LoadResStr(7162), mtWarning, {mbOK, mbCancel}, 0) == mrOk) {
        if (resetSwitch) resetSwitch->SetBtnState(true);
        CheckSetResult(SetAecReset(EditFlags(), 0, BtnState ? 1 : 0),
                       "TFmMain::EvtAecResetSwitchChange() BtnState = %d", int(BtnState));
    }
    if (resetSwitch) resetSwitch->SetBtnState(false);
}

void TFmMain::EvtSngCustomOptSwitchChange(IHvBase* Sender, bool BtnState) {
    const bool hv470 = EditIsHv470();
    IHvView* view = hv470 ? Hv470SingleCustomView : SingleCustomView;
    IHvBase* shown = view ? HvBaseOf(view->ViewControl()) : nullptr;
    if (!shown) return;
    const int ch = shown->GetCH();
    const int lastInput = hv470 ? 47 : 31;
    const int firstMatrix = hv470 ? 67 : 48;
    const int lastMatrix = hv470 ? 82 : 63;
    if (ch >= 0 && ch <= lastInput) ShowInputChOption(Sender, BtnState);
    else if (ch >= firstMatrix && ch <= lastMatrix) ShowMatrixChOption(Sender, BtnState);
    else ShowBusChOption(Sender, BtnState);
}

void TFmMain::BindHv470MeterPanelEvents() {
    auto* view = EditViewAs<TFmHV470MeterPanel>(Hv470MeterView);
    if (!view) return;
    for (TMeterModule* strip : view->MatrixMeters) BindMeterModule(this, strip);
    for (TMeterModule* strip : view->BusMeters) BindMeterModule(this, strip);
    for (TMeterModule* strip : view->InputMeters) BindMeterModule(this, strip);
    // The oscillator strip moves the oscillator level; it has no on switch
    // or name of its own.
    BindFaderModule<nullptr, nullptr, &TFmMain::EvtBusOscFaderChange>(this, view->OscMeter);
    SetMeterStatusEvent();
}

void TFmMain::BindHv470AecPanelEvents() {
    auto* view = EditViewAs<TFmHV470AecPanel>(Hv470AecView);
    if (!view) return;
    for (TAecPanel* aec : view->AecPanels) {
        aec->OnThruSwitchChange = TClosure<&TFmMain::EvtAecThruChange>{this};
        aec->OnAutoSwitchChange = TClosure<&TFmMain::EvtAecAutoChange>{this};
        aec->OnLowSwitchChange = TClosure<&TFmMain::EvtAecLowChange>{this};
        aec->OnMidSwitchChange = TClosure<&TFmMain::EvtAecMidChange>{this};
        aec->OnHighSwitchChange = TClosure<&TFmMain::EvtAecHighChange>{this};
        aec->OnAecSwitchChange = TClosure<&TFmMain::EvtAecSwChange>{this};
        aec->OnDnrSwitchChange = TClosure<&TFmMain::EvtDnrSwChange>{this};
        aec->OnAgcSwitchChange = TClosure<&TFmMain::EvtAgcSwChange>{this};
        // Turning a knob and typing its value are one edit.
        aec->KnobEx[0]->OnKnobChange = aec->KnobEx[0]->OnEditChange = TClosure<&TFmMain::EvtAecInChange>{this};
        aec->KnobEx[1]->OnKnobChange = aec->KnobEx[1]->OnEditChange = TClosure<&TFmMain::EvtAecRefChange>{this};
        aec->KnobEx[2]->OnKnobChange = aec->KnobEx[2]->OnEditChange = TClosure<&TFmMain::EvtAecReduChange>{this};
    }
    view->AssignPanel->OnMainSwitchChange = TClosure<&TFmMain::EvtAecResetSwitchChange>{this};
}

void TFmMain::BindHv470SingleCustomPanelEvents() {
    auto* view = EditViewAs<TFmHV470SingleCustomPanel>(Hv470SingleCustomView);
    if (!view) return;
    view->OnOptSwitchChange = TClosure<&TFmMain::EvtSngCustomOptSwitchChange>{this};
    view->OnChNameChange = TClosure<&TFmMain::EvtCheditNameChange>{this};
}

// The custom layer views show the input, bus and matrix views' own strips,
// bound there; only the view's click is its own.
void TFmMain::BindCustomPanelEvents() {
    auto* view = EditViewAs<TFmCustomPanel>(CustomView);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    SetCustomStatusEvent();
}

void TFmMain::BindSingleCustomPanelEvents() {
    auto* view = EditViewAs<TSingleCustomPanel>(SingleCustomView);
    if (!view) return;
    view->OnOptSwitchChange = TClosure<&TFmMain::EvtSngCustomOptSwitchChange>{this};
    view->OnChNameChange = TClosure<&TFmMain::EvtChNameChange>{this};
}

void TFmMain::BindHv470CustomPanelEvents() {
    auto* view = EditViewAs<TFmHV470CustomPanel>(Hv470CustomView);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    SetCustomStatusEvent2();
}
