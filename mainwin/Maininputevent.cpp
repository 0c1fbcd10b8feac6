// The input strips' handlers that act on the window (the views' active
// channel and the graphs' double click) and the input views' bind routines.
// The strips' edit handlers are in Maineditinput.cpp.
#include "Main.h"

#include "Chtopology.h"
#include "Fminputpanel.h"
#include "Hv470inputpanel.h"
#include "Mainbind.h"
#include "Maineditinput.h"
#include "Mainhandler.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Mainviewstate.h"
#include "Permission.h"

namespace {

// The rights operation of the single-channel display of a view tab; -1 when
// the switch is not checked.
int SingleViewRight(int tab, BYTE modelKind) {
    if (modelKind == MODEL_KIND_HV180) return -1;
    switch (tab) {
        case 0:
        case 1: return kOpSingleInput;
        case 2: return kOpSingleMix;
        case 3: return kOpSingleMatrix;
        case 4: return kOpSingleCustom;
        default: return -1;
    }
}

}  // namespace

void TFmMain::EvtActChChange(IHvBase* Sender) {
    const int ch = EditCh(Sender);
    if (ViewState.ViewTab() >= 0 && ViewState.ViewTab() < 8) ViewState.SetActChNum(ch);
    SetStatusChName(ch);
    if (ViewState.ViewMode() == 1) SetSingleChData(ch);
    NotifyActiveChannel();
}

void TFmMain::EvtGrafDblClick(IHvBase* Sender) {
    const int op = SingleViewRight(ViewState.ViewTab(), GetAppData()->ModelKind);
    if (op >= 0 && !CheckPermission(op)) return;
    MnView_SingleClick(this);
}

// --- Binding ---------------------------------------------------------------------------

namespace {

// What a mono and a stereo input strip share: HPF, PFL, delay, graphs and
// the bus assigns (1 to 14 and the main L/R switch; 15 to 18 on the HV470).
void BindInputStripBase(TFmMain* main, TInputStripBase* strip, bool hv470) {
    strip->OnHpfChange = Bound<&TInputEditHandlers::EvtHpfChange>(main);
    strip->OnPflChange = Bound<&TInputEditHandlers::EvtPflChange>(main);
    strip->OnDlyChange = Bound<&TInputEditHandlers::EvtDlyChange>(main);
    BindGraphs(main, strip);
    if (hv470) BindAssignGroups<kMixChHandlers>(main, strip->AssignModule);
    else BindAssignGroups<kMixChHandlers, 14>(main, strip->AssignModule);
    strip->AssignModule->OnGroupLRChange = Bound<&TInputEditHandlers::EvtMixLRChChange>(main);
}

}  // namespace

void BindInputStrip(TFmMain* main, TInputModule* strip, bool hv470) {
    BindInputStripBase(main, strip, hv470);
    strip->OnPhaseChange = Bound<&TInputEditHandlers::EvtPhaseChange>(main);
    strip->OnPhantomChange = Bound<&TInputEditHandlers::EvtPhantomChange>(main);
    strip->OnDNotchChange = Bound<&TInputEditHandlers::EvtDnotchChange>(main);
    BindMeterModule(main, strip->MeterModule);
}

void BindInputSTStrip(TFmMain* main, TInputSTModule* strip, bool hv470) {
    BindInputStripBase(main, strip, hv470);
    strip->OnPhantomLChange = Bound<&TInputEditHandlers::EvtPhantomChange>(main);
    strip->OnPhantomRChange = Bound<&TInputEditHandlers::EvtPhantomRChange>(main);
    strip->OnPhaseLChange = Bound<&TInputEditHandlers::EvtPhaseChange>(main);
    strip->OnPhaseRChange = Bound<&TInputEditHandlers::EvtPhaseRChange>(main);
    if (hv470) {
        strip->OnDNotchLChange = Bound<&TInputEditHandlers::EvtDnotchChange>(main);
        strip->OnDNotchRChange = Bound<&TInputEditHandlers::EvtDnotchRChange>(main);
    }
    BindMeterModule(main, strip->MeterModuleL);
    BindMeterModuleR(main, strip->MeterModuleR);
}

void TFmMain::BindInputPanelEvents() {
    auto* view = EditViewAs<TFmInputPanel>(Views[InputView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TInputModule* strip : view->InputModules) BindInputStrip(this, strip, false);
    for (TInputSTModule* strip : view->InputSTModules) BindInputSTStrip(this, strip, false);
    TStatusWiring(*this).WireInputView(Views[InputView]);
}

void TFmMain::BindHv470InputPanelEvents() {
    auto* view = EditViewAs<TFmHV470InputPanel>(Views[Hv470InputView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TInputModule* strip : view->InputModules) BindInputStrip(this, strip, true);
    for (TInputSTModule* strip : view->InputSTModules) BindInputSTStrip(this, strip, true);
    TStatusWiring(*this).WireHv470InputView(Views[Hv470InputView]);
}
