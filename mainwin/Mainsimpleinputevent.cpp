// The bind routine of the HV180's simple input view. Its own controls' edit
// handlers are in Maineditsimpleinput.cpp; its other controls share the
// input strips' handlers.
#include "Main.h"

#include "Fmsimpleinputpanel.h"
#include "Mainbind.h"
#include "Maineditinput.h"
#include "Maineditsimpleinput.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Reverbmodule.h"

// Fills the event slots of the view's strips and modules, so the view and its strips must exist
// before this runs; without the view it does nothing. A strip added to the view later would stay
// without handlers until this runs again.
void TFmMain::BindSimpleInputPanelEvents() {
    auto* view = EditViewAs<TFmSimpleInputPanel>(Views[SimpleInputView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TSimpleInputModule* strip : view->InputModules) {
        strip->OnPhantomChange = Bound<&TInputEditHandlers::EvtPhantomChange>(this);
        strip->OnPhaseChange = Bound<&TInputEditHandlers::EvtPhaseChange>(this);
        strip->OnPhaseRChange = Bound<&TInputEditHandlers::EvtPhaseRChange>(this);
        strip->OnHpfChange = Bound<&TInputEditHandlers::EvtHpfChange>(this);
        strip->OnDNotchChange = Bound<&TInputEditHandlers::EvtDnotchChange>(this);
        strip->OnPflChange = Bound<&TInputEditHandlers::EvtPflChange>(this);
        // The main and mono switches of the input strips have handlers of their own, apart from
        // the output strips' ones below, so a change to one side does not reach the other.
        strip->OnMain1Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputMain1Change>(this);
        strip->OnMono1Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputMono1Change>(this);
        strip->OnMain2Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputMain2Change>(this);
        strip->OnMono2Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputMono2Change>(this);
        strip->OnRevChange = Bound<&TSimpleInputEditHandlers::EvtSimpleInputRevChange>(this);
        strip->OnSubChange = Bound<&TSimpleInputEditHandlers::EvtSimpleInputSubChange>(this);
        BindGraphs(this, strip);
        BindMeterModule(this, strip->MeterModule);
    }
    for (TSimpleOutputModule* strip : view->OutputModules) {
        // AFL of an output strip runs the same handler as PFL of an input strip, so EvtPflChange
        // has to cope with senders of both kinds; a change there affects both rows.
        strip->OnAflChange = Bound<&TInputEditHandlers::EvtPflChange>(this);
        strip->OnDlyChange = Bound<&TInputEditHandlers::EvtDlyChange>(this);
        strip->OnMain1Change = Bound<&TSimpleInputEditHandlers::EvtSimpleOutputMain1Change>(this);
        strip->OnMono1Change = Bound<&TSimpleInputEditHandlers::EvtSimpleOutputMono1Change>(this);
        strip->OnMain2Change = Bound<&TSimpleInputEditHandlers::EvtSimpleOutputMain2Change>(this);
        strip->OnMono2Change = Bound<&TSimpleInputEditHandlers::EvtSimpleOutputMono2Change>(this);
        // The reverb sends sit in a module of the output strip, yet their handlers carry
        // SimpleInput names. The module is used directly, so each output strip needs it in place
        // by now.
        TReverbModule* reverb = strip->ReverbModule;
        reverb->OnEcho1Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputEcho1Change>(this);
        reverb->OnEcho2Change = Bound<&TSimpleInputEditHandlers::EvtSimpleInputEcho2Change>(this);
        reverb->OnHallChange = Bound<&TSimpleInputEditHandlers::EvtSimpleInputHallChange>(this);
        reverb->OnRoomChange = Bound<&TSimpleInputEditHandlers::EvtSimpleInputRoomChange>(this);
        reverb->OnPlateChange = Bound<&TSimpleInputEditHandlers::EvtSimpleInputPlateChange>(this);
        BindGraphs(this, strip);
        BindMeterModule(this, strip->MeterModule);
    }
    // The status wiring comes last and is reached only when the view was found above.
    TStatusWiring(*this).WireSimpleInputView(Views[SimpleInputView]);
}
