// The OPT switch of the single custom views, which opens the option frame
// of the channel kind on show, and the bind routines of the meter, AEC and
// custom views. The AEC view's edit handlers are in Maineditaec.cpp; the
// meter and custom views reuse the strips' handlers.
#include "Main.h"
#include "Mainfamily.h"

#include "Assignpanel.h"
#include "Fmcustompanel.h"
#include "Hv470aecpanel.h"
#include "Hv470custompanel.h"
#include "Hv470meterpanel.h"
#include "Hv470singlecustompanel.h"
#include "Hvcommon.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Singlecustompanel.h"

void TFmMain::EvtSngCustomOptSwitchChange(IHvBase* Sender, bool BtnState) {
    const TModelFamily& family = OpenFamily();
    IHvView* view = ViewOfKind(*this, family.views, TViewKind::SingleCustom);
    IHvBase* shown = view ? HvBaseOf(view->ViewControl()) : nullptr;
    if (!shown) return;
    const int ch = shown->GetCH();
    if (family.desc->Input.Holds(ch)) ShowInputChOption(Sender, BtnState);
    else if (family.desc->Matrix.Holds(ch)) ShowMatrixChOption(Sender, BtnState);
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
    TStatusWiring(*this).WireHv470MeterView(Hv470MeterView);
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
// bound and wired to their status texts there; only the view's click is its
// own.
void TFmMain::BindCustomPanelEvents() {
    auto* view = EditViewAs<TFmCustomPanel>(CustomView);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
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
}
