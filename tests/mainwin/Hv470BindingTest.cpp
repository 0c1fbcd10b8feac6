// The HV470 bind routines of the input, matrix, bus and custom views: every
// event they route holds the main window's handler, every other event of
// those strips stays empty.
#include <string>

#include "BindingTestSupport.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470matrixpanel.h"
#include "Matrixstmodule.h"
#include "Oscmodule.h"

using namespace bindtest;

namespace {

using Hv470Binding = BindingTest;

}  // namespace

// The bind routine takes no view as an argument, so the panel is made for its slot in `views`
// before the call.
TEST_F(Hv470Binding, InputView) {
    auto* view = Make<TFmHV470InputPanel>((*views)[TViewId::Hv470InputView]);
    m->BindHv470InputPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 32; ++i) ExpectInputStrip(view->InputModules[i], m, true, "mono strip " + std::to_string(i));
    for (int i = 0; i < 16; ++i)
        ExpectInputSTStrip(view->InputSTModules[i], m, true, "stereo strip " + std::to_string(i));
}

// Mono and stereo matrix strips get separate loops because their routing differs: AFL, master left
// and right, TB and delay hold handlers on the 16 mono strips but must be empty on the 8 stereo
// ones. The Ann and Air events must be empty on both.
TEST_F(Hv470Binding, MatrixView) {
    auto* view = Make<TFmHV470MatrixPanel>((*views)[TViewId::Hv470MatrixView]);
    m->BindHv470MatrixPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 16; ++i) {
        // `where` is rebuilt on each pass to name the strip under check: at i = 3 it reads "matrix
        // strip 3".
        const TMatrixModule* s = view->MatrixModules[i];
        where = "matrix strip " + std::to_string(i);
        BOUND(s->OnAflChange, EvtMatrixAflChange);
        BOUND(s->OnMasterLMixChange, EvtMatrixMasterLChange);
        BOUND(s->OnMasterRMixChange, EvtMatrixMasterRChange);
        BOUND(s->OnTbMixChange, EvtMatrixTbChange);
        BOUND(s->OnDlyChange, EvtDlyChange);
        BOUND(s->OnPhantomChange, EvtPhantomChange);
        UNBOUND(s->OnAnnMixChange);
        UNBOUND(s->OnAirLMixChange);
        UNBOUND(s->OnAirRMixChange);
        ExpectGraphs(s, m, where);
        ExpectGroups<kMixToMtxHandlers>(s->AssignModule, m, 16, false, where);
        ExpectMeter(s->MeterModule, m, where);
    }
    for (int i = 0; i < 8; ++i) {
        const TMatrixSTModule* s = view->MatrixSTModules[i];
        where = "stereo matrix strip " + std::to_string(i);
        // The left phantom event shares EvtPhantomChange with the mono strips, while the right one
        // has EvtPhantomRChange; keep the two apart, or a change on one side would run the other
        // side's handler.
        BOUND(s->OnPhantomLChange, EvtPhantomChange);
        BOUND(s->OnPhantomRChange, EvtPhantomRChange);
        UNBOUND(s->OnAflChange);
        UNBOUND(s->OnMasterLMtxChange);
        UNBOUND(s->OnMasterRMtxChange);
        UNBOUND(s->OnAnnMtxChange);
        UNBOUND(s->OnTbMtxChange);
        UNBOUND(s->OnAirLMtxChange);
        UNBOUND(s->OnAirRMtxChange);
        UNBOUND(s->OnDlyChange);
        ExpectGraphs(s, m, where);
        ExpectGroups<kMixToMtxHandlers>(s->AssignModule, m, 16, false, where);
        // Each side's meter has its own check, and the suffix names the side: the strip at i = 2
        // gives "stereo matrix strip 2 left" and "stereo matrix strip 2 right".
        ExpectMeter(s->MeterModuleL, m, where + " left");
        ExpectMeterR(s->MeterModuleR, m, where + " right");
    }
}

TEST_F(Hv470Binding, BusView) {
    auto* view = Make<TFmHV470BusPanel>((*views)[TViewId::Hv470BusView]);
    m->BindHv470BusPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 16; ++i) ExpectBusStrip(view->BusModules[i], m, true, "bus strip " + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        ExpectMixSTStrip(view->MixSTModules[i], m, true, "stereo bus strip " + std::to_string(i));
    where = "TB/OSC";
    // The view has a single oscillator module, so it is checked once, outside the strip loops.
    const TOscModule* osc = view->OscModule;
    BOUND(osc->OnFreqSelChange, EvtBusTbFreqSelChange);
    UNBOUND(osc->OnHpfChange);
    ExpectGroups<kMixChHandlers>(osc->AssignModule, m, 16, false, where);
    // The fader check takes its three handlers as template arguments; the on/off and name handlers
    // are not specific to the oscillator, but its fader must run EvtBusOscFaderChange.
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, &TMainEditHandlers::EvtChNameChange,
                &TMainEditHandlers::EvtBusOscFaderChange>(osc->MeterModule, m, where);
}

// The custom view's channel click is expected to reach the same EvtActChChange as in the input,
// matrix and bus views.
TEST_F(Hv470Binding, CustomViewRoutesOnlyItsClick) {
    auto* view = Make<TFmHV470CustomPanel>((*views)[TViewId::Hv470CustomView]);
    m->BindHv470CustomPanelEvents();
    std::string where = "custom";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
}
