// The bind routine of the HV180's simple input view. Its own controls' edit
// handlers are in Maineditsimpleinput.cpp; its other controls share the
// input strips' handlers.
#include "Main.h"

#include "Fmsimpleinputpanel.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Reverbmodule.h"

void TFmMain::BindSimpleInputPanelEvents() {
    auto* view = EditViewAs<TFmSimpleInputPanel>(Views[SimpleInputView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TSimpleInputModule* strip : view->InputModules) {
        strip->OnPhantomChange = TClosure<&TFmMain::EvtPhantomChange>{this};
        strip->OnPhaseChange = TClosure<&TFmMain::EvtPhaseChange>{this};
        strip->OnPhaseRChange = TClosure<&TFmMain::EvtPhaseRChange>{this};
        strip->OnHpfChange = TClosure<&TFmMain::EvtHpfChange>{this};
        strip->OnDNotchChange = TClosure<&TFmMain::EvtDnotchChange>{this};
        strip->OnPflChange = TClosure<&TFmMain::EvtPflChange>{this};
        strip->OnMain1Change = TClosure<&TFmMain::EvtSimpleInputMain1Change>{this};
        strip->OnMono1Change = TClosure<&TFmMain::EvtSimpleInputMono1Change>{this};
        strip->OnMain2Change = TClosure<&TFmMain::EvtSimpleInputMain2Change>{this};
        strip->OnMono2Change = TClosure<&TFmMain::EvtSimpleInputMono2Change>{this};
        strip->OnRevChange = TClosure<&TFmMain::EvtSimpleInputRevChange>{this};
        strip->OnSubChange = TClosure<&TFmMain::EvtSimpleInputSubChange>{this};
        BindGraphs(this, strip);
        BindMeterModule(this, strip->MeterModule);
    }
    for (TSimpleOutputModule* strip : view->OutputModules) {
        strip->OnAflChange = TClosure<&TFmMain::EvtPflChange>{this};
        strip->OnDlyChange = TClosure<&TFmMain::EvtDlyChange>{this};
        strip->OnMain1Change = TClosure<&TFmMain::EvtSimpleOutputMain1Change>{this};
        strip->OnMono1Change = TClosure<&TFmMain::EvtSimpleOutputMono1Change>{this};
        strip->OnMain2Change = TClosure<&TFmMain::EvtSimpleOutputMain2Change>{this};
        strip->OnMono2Change = TClosure<&TFmMain::EvtSimpleOutputMono2Change>{this};
        TReverbModule* reverb = strip->ReverbModule;
        reverb->OnEcho1Change = TClosure<&TFmMain::EvtSimpleInputEcho1Change>{this};
        reverb->OnEcho2Change = TClosure<&TFmMain::EvtSimpleInputEcho2Change>{this};
        reverb->OnHallChange = TClosure<&TFmMain::EvtSimpleInputHallChange>{this};
        reverb->OnRoomChange = TClosure<&TFmMain::EvtSimpleInputRoomChange>{this};
        reverb->OnPlateChange = TClosure<&TFmMain::EvtSimpleInputPlateChange>{this};
        BindGraphs(this, strip);
        BindMeterModule(this, strip->MeterModule);
    }
    TStatusWiring(*this).WireSimpleInputView(Views[SimpleInputView]);
}
