// The bind routines of the bus views. Their own controls' edit handlers are
// in Maineditbus.cpp; the bus strips' other controls share the input
// strips' handlers.
#include "Main.h"

#include "Airmodule.h"
#include "Annmodule.h"
#include "Fmbuspanel.h"
#include "Hv470buspanel.h"
#include "Maininputevent.h"
#include "Mainstatusevent.h"
#include "Masterlrmodule.h"
#include "Meterstmodule.h"
#include "Monimodule.h"
#include "Oscmodule.h"
#include "Tbmodule.h"

namespace {

// A bus strip: main L/R assign, AFL, matrix sends and fader; the HV470's
// strips route phantom power too.
void BindBusStrip(TFmMain* main, TBusModule* strip, bool hv470) {
    strip->OnMasterLAssChange = TClosure<&TFmMain::EvtMixLRChChange>{main};
    strip->OnAflChange = TClosure<&TFmMain::EvtPflChange>{main};
    if (hv470) strip->OnPhantomChange = TClosure<&TFmMain::EvtPhantomChange>{main};
    BindAssignGroups<kBusMxtHandlers>(main, strip->AssignModule);
    BindMeterModule(main, strip->MeterModule);
}

// A stereo bus strip: the left side as a bus strip, the right side's
// matrix sends and fader on the pair's second bus.
void BindMixSTStrip(TFmMain* main, TMixSTModule* strip, bool hv470) {
    strip->OnMasterLAssChange = TClosure<&TFmMain::EvtMixLRChChange>{main};
    strip->OnAflChange = TClosure<&TFmMain::EvtPflChange>{main};
    if (hv470) {
        strip->OnPhantomLChange = TClosure<&TFmMain::EvtPhantomChange>{main};
        strip->OnPhantomRChange = TClosure<&TFmMain::EvtPhantomRChange>{main};
    }
    BindAssignGroups<kBusMxtHandlers>(main, strip->AssignModuleL);
    BindAssignGroups<kBusRMxtHandlers>(main, strip->AssignModuleR);
    BindMeterModule(main, strip->MeterModuleL);
    BindMeterModuleR(main, strip->MeterModuleR);
}

// A reverb type selector: its five buttons to the handlers of its reverb.
void BindReverb(TFmMain* main, TReverbModule* reverb, int which) {
    if (which == 0) {
        reverb->OnEcho1Change = TClosure<&TFmMain::EvtBusRev1Echo1Change>{main};
        reverb->OnEcho2Change = TClosure<&TFmMain::EvtBusRev1Echo2Change>{main};
        reverb->OnHallChange = TClosure<&TFmMain::EvtBusRev1HallChange>{main};
        reverb->OnRoomChange = TClosure<&TFmMain::EvtBusRev1RoomChange>{main};
        reverb->OnPlateChange = TClosure<&TFmMain::EvtBusRev1PlateChange>{main};
    } else {
        reverb->OnEcho1Change = TClosure<&TFmMain::EvtBusRev2Echo1Change>{main};
        reverb->OnEcho2Change = TClosure<&TFmMain::EvtBusRev2Echo2Change>{main};
        reverb->OnHallChange = TClosure<&TFmMain::EvtBusRev2HallChange>{main};
        reverb->OnRoomChange = TClosure<&TFmMain::EvtBusRev2RoomChange>{main};
        reverb->OnPlateChange = TClosure<&TFmMain::EvtBusRev2PlateChange>{main};
    }
}

// The older bus view's monitor section.
void BindMonitor(TFmMain* main, TMoniModule* moni) {
    moni->OnAirSelChange = TClosure<&TFmMain::EvtBusMoniAirSelChange>{main};
    moni->OnExt1SelChange = TClosure<&TFmMain::EvtBusMoniExt1AssChange>{main};
    moni->OnExt2SelChange = TClosure<&TFmMain::EvtBusMoniExt2AssChange>{main};
#define HV_MONI_BUS_BIND(prefix, n, suffix) moni->OnBus##n##SelChange = TClosure<&TFmMain::prefix##n##suffix>{main};
    HV_EDIT_NUMBERED_1_TO_14(HV_MONI_BUS_BIND, EvtBusMoniMix, AssChange)
#undef HV_MONI_BUS_BIND
    moni->OnMasterLRSelChange = TClosure<&TFmMain::EvtBusMoniMasterLRChange>{main};
    moni->OnPflClearChange = TClosure<&TFmMain::EvtBusMoniPflClearChange>{main};
    moni->OnModeSoloChange = TClosure<&TFmMain::EvtBusMoniModeSoloChange>{main};
    moni->OnModeMixChange = TClosure<&TFmMain::EvtBusMoniModeMixChange>{main};
    moni->OnModeMonoChange = TClosure<&TFmMain::EvtBusMoniModeMonoChange>{main};
    moni->OnMonoChange = TClosure<&TFmMain::EvtBusMoniMonoChange>{main};
    moni->OnSafeChange = TClosure<&TFmMain::EvtBusMoniSafeChange>{main};
    BindFaderModule<nullptr, nullptr, &TFmMain::EvtBusPflFaderChange>(main, moni->PflMeterModule);
    BindFaderModule<&TFmMain::EvtBusMoniMuteChange, nullptr, &TFmMain::EvtBusMoniFaderChange>(main,
                                                                                              moni->MoniMeterModule);
}

// The older talkback and oscillator strip.
void BindTalkback(TFmMain* main, TTbModule* tb) {
    tb->OnPhaseChange = TClosure<&TFmMain::EvtPhaseChange>{main};
#define HV_TB_BUS_BIND(prefix, n, suffix) tb->OnBus##n##SelChange = TClosure<&TFmMain::prefix##n##suffix>{main};
    HV_EDIT_NUMBERED_1_TO_14(HV_TB_BUS_BIND, EvtMix, ChChange)
#undef HV_TB_BUS_BIND
    tb->OnMasterLRSelChange = TClosure<&TFmMain::EvtMixLRChChange>{main};
    tb->OnHpfChange = TClosure<&TFmMain::EvtHpfChange>{main};
    tb->OnMatrixSelChange = TClosure<&TFmMain::EvtBusTbMatrixChange>{main};
    tb->OnFreqSelChange = TClosure<&TFmMain::EvtBusTbFreqSelChange>{main};
    BindGraphs(main, tb);
    BindFaderModule<&TFmMain::EvtCHOnOffChange, nullptr, &TFmMain::EvtFaderChange>(main, tb->TbMeterModule);
    BindFaderModule<nullptr, nullptr, &TFmMain::EvtBusOscFaderChange>(main, tb->OscMeterModule);
}

}  // namespace

void TFmMain::BindBusPanelEvents() {
    auto* view = EditViewAs<TFmBusPanel>(Views[BusView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TBusModule* strip : view->BusModules) BindBusStrip(this, strip, false);
    for (TMixSTModule* strip : view->MixSTModules) BindMixSTStrip(this, strip, false);

    TMasterLRModule* master = view->MasterLRModule;
    master->OnAflChange = TClosure<&TFmMain::EvtPflChange>{this};
    BindGraphs(this, master);
    BindAssignGroups<kBusMxtMainLRHandlers>(this, master->AssignModuleL);
    BindAssignGroups<kBusRMxtMainLRHandlers>(this, master->AssignModuleR);
    BindMeterModule(this, master->MeterModule);

    TAirModule* air = view->AirModule;
    air->OnPhantomLChange = TClosure<&TFmMain::EvtPhantomChange>{this};
    air->OnPhantomRChange = TClosure<&TFmMain::EvtPhantomRChange>{this};
    air->OnPhaseLChange = TClosure<&TFmMain::EvtPhaseChange>{this};
    air->OnPhaseRChange = TClosure<&TFmMain::EvtPhaseRChange>{this};
    air->OnHpfOnOffChange = TClosure<&TFmMain::EvtHpfChange>{this};
    BindGraphs(this, air);
    BindFaderModule<&TFmMain::EvtCHOnOffChange, nullptr, &TFmMain::EvtFaderChange>(this, air->MeterModule);
    BindFaderModule<&TFmMain::EvtCHOnOffChange, nullptr, &TFmMain::EvtFaderChange>(this, air->MeterSTModule);

    TAnnModule* ann = view->AnnModule;
    ann->OnPhantomChange = TClosure<&TFmMain::EvtPhantomChange>{this};
    ann->OnPhaseChange = TClosure<&TFmMain::EvtPhaseChange>{this};
    ann->OnPflChange = TClosure<&TFmMain::EvtPflChange>{this};
    ann->OnHpfChange = TClosure<&TFmMain::EvtHpfChange>{this};
    BindGraphs(this, ann);
    BindFaderModule<&TFmMain::EvtCHOnOffChange, nullptr, &TFmMain::EvtFaderChange>(this, ann->MeterModule);

    BindTalkback(this, view->TbModule);
    BindMonitor(this, view->MoniModule);
    BindReverb(this, view->ReverbModules[0], 0);
    BindReverb(this, view->ReverbModules[1], 1);
    TStatusWiring(*this).WireBusView(Views[BusView]);
}

void TFmMain::BindHv470BusPanelEvents() {
    auto* view = EditViewAs<TFmHV470BusPanel>(Views[Hv470BusView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    // The strips made, and each one made later as it is.
    auto bind = [this](TStripModule* m) {
        if (auto* strip = dynamic_cast<TBusModule*>(m)) BindBusStrip(this, strip, true);
        else if (auto* pair = dynamic_cast<TMixSTModule*>(m)) BindMixSTStrip(this, pair, true);
    };
    for (int i = 0; i < view->BusModules.size(); ++i)
        if (TBusModule* strip = view->BusModules.Made(i)) bind(strip);
    for (int p = 0; p < view->MixSTModules.size(); ++p)
        if (TMixSTModule* strip = view->MixSTModules.Made(p)) bind(strip);
    view->OnStripMade = bind;
    // TB/OSC: the oscillator selection, its sends to the buses and its level.
    TOscModule* osc = view->OscModule;
    osc->OnFreqSelChange = TClosure<&TFmMain::EvtBusTbFreqSelChange>{this};
    BindAssignGroups<kMixChHandlers, 16>(this, osc->AssignModule);
    BindFaderModule<&TFmMain::EvtCHOnOffChange, &TFmMain::EvtChNameChange, &TFmMain::EvtBusOscFaderChange>(
        this, osc->MeterModule);
    TStatusWiring(*this).WireHv470BusView(Views[Hv470BusView]);
}
