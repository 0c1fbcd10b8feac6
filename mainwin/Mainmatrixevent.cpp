// The bind routines of the matrix views. The matrix strips' own edit
// handlers are in Maineditmatrix.cpp; their other controls share the input
// strips' handlers.
#include "Main.h"

#include "Fmmatrixpanel.h"
#include "Hv470matrixpanel.h"
#include "Mainbind.h"
#include "Maineditinput.h"
#include "Maineditmatrix.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Matrixstmodule.h"

namespace {

// What the mono matrix strips of both families route alike: AFL, MAIN L/R,
// talkback and delay.
void BindMatrixSources(TFmMain* main, TMatrixModule* strip) {
    strip->OnAflChange = Bound<&TMatrixEditHandlers::EvtMatrixAflChange>(main);
    strip->OnMasterLMixChange = Bound<&TMatrixEditHandlers::EvtMatrixMasterLChange>(main);
    strip->OnMasterRMixChange = Bound<&TMatrixEditHandlers::EvtMatrixMasterRChange>(main);
    strip->OnTbMixChange = Bound<&TMatrixEditHandlers::EvtMatrixTbChange>(main);
    strip->OnDlyChange = Bound<&TInputEditHandlers::EvtDlyChange>(main);
}

}  // namespace

void TFmMain::BindMatrixPanelEvents() {
    auto* view = EditViewAs<TFmMatrixPanel>(Views[MatrixView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TMatrixModule* strip : view->MatrixModules) {
        BindMatrixSources(this, strip);
        strip->OnAnnMixChange = Bound<&TMatrixEditHandlers::EvtMatrixAnnChange>(this);
        strip->OnAirLMixChange = Bound<&TMatrixEditHandlers::EvtMatrixAirLChange>(this);
        strip->OnAirRMixChange = Bound<&TMatrixEditHandlers::EvtMatrixAirRChange>(this);
        // The older matrix strips route their EQ graph only.
        strip->EqGrafEx->OnEqChange = Bound<&TInputEditHandlers::EvtEqChange>(this);
        strip->EqGrafEx->OnEqGrafDblClick = TClosure<&TFmMain::EvtGrafDblClick>{this};
        BindAssignGroups<kMixChHandlers, 14>(this, strip->AssignModule);
        BindMeterModule(this, strip->MeterModule);
    }
    TStatusWiring(*this).WireMatrixView(Views[MatrixView]);
}

// The HV470 matrix strips route their dynamics graph and phantom power too,
// and their assign switches feed the matrix from the buses; the older
// family's announcement and AIR sources do not exist here. The stereo
// strips route only what they share with the mono ones.
void TFmMain::BindHv470MatrixPanelEvents() {
    auto* view = EditViewAs<TFmHV470MatrixPanel>(Views[Hv470MatrixView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    // The strips made, and each one made later as it is.
    auto bind = [this](TStripModule* m) {
        if (auto* strip = dynamic_cast<TMatrixModule*>(m)) {
            BindMatrixSources(this, strip);
            strip->OnPhantomChange = Bound<&TInputEditHandlers::EvtPhantomChange>(this);
            BindGraphs(this, strip);
            BindAssignGroups<kMixToMtxHandlers>(this, strip->AssignModule);
            BindMeterModule(this, strip->MeterModule);
        } else if (auto* pair = dynamic_cast<TMatrixSTModule*>(m)) {
            pair->OnPhantomLChange = Bound<&TInputEditHandlers::EvtPhantomChange>(this);
            pair->OnPhantomRChange = Bound<&TInputEditHandlers::EvtPhantomRChange>(this);
            BindGraphs(this, pair);
            BindAssignGroups<kMixToMtxHandlers>(this, pair->AssignModule);
            BindMeterModule(this, pair->MeterModuleL);
            BindMeterModuleR(this, pair->MeterModuleR);
        }
    };
    for (int i = 0; i < view->MatrixModules.size(); ++i)
        if (TMatrixModule* strip = view->MatrixModules.Made(i)) bind(strip);
    for (int p = 0; p < view->MatrixSTModules.size(); ++p)
        if (TMatrixSTModule* strip = view->MatrixSTModules.Made(p)) bind(strip);
    view->OnStripMade = bind;
    TStatusWiring(*this).WireHv470MatrixView(Views[Hv470MatrixView]);
}
