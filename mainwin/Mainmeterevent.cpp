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
#include "Mainbind.h"
#include "Maineditaec.h"
#include "Maineditbus.h"
#include "Maineditinput.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Mainviewid.h"
#include "Singlecustompanel.h"

void TFmMain::EvtSngCustomOptSwitchChange(IHvBase* Sender, bool BtnState) {
    const TModelFamily& family = OpenFamily();
    IHvView* view = ViewOfKind(Views, family.views, TViewKind::SingleCustom);
    IHvBase* shown = view ? HvBaseOf(view->ViewControl()) : nullptr;
    if (!shown) return;
    const int ch = shown->GetCH();
    if (family.desc->Input.Holds(ch)) ShowInputChOption(Sender, BtnState);
    else if (family.desc->Matrix.Holds(ch)) ShowMatrixChOption(Sender, BtnState);
    else ShowBusChOption(Sender, BtnState);
}

void TFmMain::BindHv470MeterPanelEvents() {
    auto* view = EditViewAs<TFmHV470MeterPanel>(Views[Hv470MeterView]);
    if (!view) return;
    for (TMeterModule* strip : view->MatrixMeters) BindMeterModule(this, strip);
    for (TMeterModule* strip : view->BusMeters) BindMeterModule(this, strip);
    for (TMeterModule* strip : view->InputMeters) BindMeterModule(this, strip);
    // The oscillator strip moves the oscillator level; it has no on switch
    // or name of its own.
    BindFaderModule<nullptr, nullptr, &TBusEditHandlers::EvtBusOscFaderChange>(this, view->OscMeter);
    TStatusWiring(*this).WireHv470MeterView(Views[Hv470MeterView]);
}

void TFmMain::BindHv470AecPanelEvents() {
    auto* view = EditViewAs<TFmHV470AecPanel>(Views[Hv470AecView]);
    if (!view) return;
    for (TAecPanel* aec : view->AecPanels) {
        aec->OnThruSwitchChange = Bound<&TAecEditHandlers::EvtAecThruChange>(this);
        aec->OnAutoSwitchChange = Bound<&TAecEditHandlers::EvtAecAutoChange>(this);
        aec->OnLowSwitchChange = Bound<&TAecEditHandlers::EvtAecLowChange>(this);
        aec->OnMidSwitchChange = Bound<&TAecEditHandlers::EvtAecMidChange>(this);
        aec->OnHighSwitchChange = Bound<&TAecEditHandlers::EvtAecHighChange>(this);
        aec->OnAecSwitchChange = Bound<&TAecEditHandlers::EvtAecSwChange>(this);
        aec->OnDnrSwitchChange = Bound<&TAecEditHandlers::EvtDnrSwChange>(this);
        aec->OnAgcSwitchChange = Bound<&TAecEditHandlers::EvtAgcSwChange>(this);
        // Turning a knob and typing its value are one edit.
        aec->KnobEx[0]->OnKnobChange = aec->KnobEx[0]->OnEditChange = Bound<&TAecEditHandlers::EvtAecInChange>(this);
        aec->KnobEx[1]->OnKnobChange = aec->KnobEx[1]->OnEditChange = Bound<&TAecEditHandlers::EvtAecRefChange>(this);
        aec->KnobEx[2]->OnKnobChange = aec->KnobEx[2]->OnEditChange = Bound<&TAecEditHandlers::EvtAecReduChange>(this);
    }
    view->AssignPanel->OnMainSwitchChange = Bound<&TAecEditHandlers::EvtAecResetSwitchChange>(this);
}

void TFmMain::BindHv470SingleCustomPanelEvents() {
    auto* view = EditViewAs<TFmHV470SingleCustomPanel>(Views[Hv470SingleCustomView]);
    if (!view) return;
    view->OnOptSwitchChange = TClosure<&TFmMain::EvtSngCustomOptSwitchChange>{this};
    view->OnChNameChange = Bound<&TInputEditHandlers::EvtCheditNameChange>(this);
}

// The custom layer views show the input, bus and matrix views' own strips,
// bound and wired to their status texts there; only the view's click is its
// own.
void TFmMain::BindCustomPanelEvents() {
    auto* view = EditViewAs<TFmCustomPanel>(Views[CustomView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
}

void TFmMain::BindSingleCustomPanelEvents() {
    auto* view = EditViewAs<TSingleCustomPanel>(Views[SingleCustomView]);
    if (!view) return;
    view->OnOptSwitchChange = TClosure<&TFmMain::EvtSngCustomOptSwitchChange>{this};
    view->OnChNameChange = Bound<&TInputEditHandlers::EvtChNameChange>(this);
}

void TFmMain::BindHv470CustomPanelEvents() {
    auto* view = EditViewAs<TFmHV470CustomPanel>(Views[Hv470CustomView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
}
