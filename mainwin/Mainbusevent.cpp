// The bind routines of the bus views. Their own controls' edit handlers are
// in Maineditbus.cpp; the bus strips' other controls share the input
// strips' handlers.
#include "Main.h"

#include "Airmodule.h"
#include "Annmodule.h"
#include "Fmbuspanel.h"
#include "Hv470buspanel.h"
#include "Mainbind.h"
#include "Maineditbus.h"
#include "Maineditinput.h"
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
    // Bound finds the part of the window that holds a handler from the handler's class, so a bus
    // strip can use the input strips' handlers directly. AFL goes to the same handler as the
    // inputs' PFL.
    strip->OnMasterLAssChange = Bound<&TInputEditHandlers::EvtMixLRChChange>(main);
    strip->OnAflChange = Bound<&TInputEditHandlers::EvtPflChange>(main);
    // On the older bus view the phantom event is left without a handler.
    if (hv470) strip->OnPhantomChange = Bound<&TInputEditHandlers::EvtPhantomChange>(main);
    // The table is in switch order, so switch N of the block must be the one for matrix N: switch
    // 5 gets EvtBusMxt5AssChange.
    BindAssignGroups<kBusMxtHandlers>(main, strip->AssignModule);
    BindMeterModule(main, strip->MeterModule);
}

// A stereo bus strip: the left side as a bus strip, the right side's
// matrix sends and fader on the pair's second bus.
void BindMixSTStrip(TFmMain* main, TMixSTModule* strip, bool hv470) {
    // One main assign and one AFL serve the pair, while phantom, matrix sends and meters exist for
    // each side.
    strip->OnMasterLAssChange = Bound<&TInputEditHandlers::EvtMixLRChChange>(main);
    strip->OnAflChange = Bound<&TInputEditHandlers::EvtPflChange>(main);
    if (hv470) {
        strip->OnPhantomLChange = Bound<&TInputEditHandlers::EvtPhantomChange>(main);
        strip->OnPhantomRChange = Bound<&TInputEditHandlers::EvtPhantomRChange>(main);
    }
    BindAssignGroups<kBusMxtHandlers>(main, strip->AssignModuleL);
    // Same switch order as the left side but the R handlers: switch 5 here gets
    // EvtBusRMxt5AssChange. Exchanging the two tables would send each side's edits to the other
    // bus.
    BindAssignGroups<kBusRMxtHandlers>(main, strip->AssignModuleR);
    BindMeterModule(main, strip->MeterModuleL);
    BindMeterModuleR(main, strip->MeterModuleR);
}

// A reverb type selector: its five buttons to the handlers of its reverb.
void BindReverb(TFmMain* main, TReverbModule* reverb, int which) {
    // A handler is a template argument and must be known at compile time, so the reverb number
    // cannot be put into its name at run time and both sets are written out. 0 selects the first
    // reverb and any other number the second.
    if (which == 0) {
        reverb->OnEcho1Change = Bound<&TBusEditHandlers::EvtBusRev1Echo1Change>(main);
        reverb->OnEcho2Change = Bound<&TBusEditHandlers::EvtBusRev1Echo2Change>(main);
        reverb->OnHallChange = Bound<&TBusEditHandlers::EvtBusRev1HallChange>(main);
        reverb->OnRoomChange = Bound<&TBusEditHandlers::EvtBusRev1RoomChange>(main);
        reverb->OnPlateChange = Bound<&TBusEditHandlers::EvtBusRev1PlateChange>(main);
    } else {
        reverb->OnEcho1Change = Bound<&TBusEditHandlers::EvtBusRev2Echo1Change>(main);
        reverb->OnEcho2Change = Bound<&TBusEditHandlers::EvtBusRev2Echo2Change>(main);
        reverb->OnHallChange = Bound<&TBusEditHandlers::EvtBusRev2HallChange>(main);
        reverb->OnRoomChange = Bound<&TBusEditHandlers::EvtBusRev2RoomChange>(main);
        reverb->OnPlateChange = Bound<&TBusEditHandlers::EvtBusRev2PlateChange>(main);
    }
}

// The older bus view's monitor section.
void BindMonitor(TFmMain* main, TMoniModule* moni) {
    moni->OnAirSelChange = Bound<&TBusEditHandlers::EvtBusMoniAirSelChange>(main);
    moni->OnExt1SelChange = Bound<&TBusEditHandlers::EvtBusMoniExt1AssChange>(main);
    moni->OnExt2SelChange = Bound<&TBusEditHandlers::EvtBusMoniExt2AssChange>(main);
// Expanded for buses 1 to 14: with n = 3 it gives moni->OnBus3SelChange the handler
// EvtBusMoniMix3AssChange. It uses the names moni and main of this function, so it is undefined
// again right after use.
#define HV_MONI_BUS_BIND(prefix, n, suffix) moni->OnBus##n##SelChange = Bound<&prefix##n##suffix>(main);
    HV_EDIT_NUMBERED_1_TO_14(HV_MONI_BUS_BIND, TBusEditHandlers::EvtBusMoniMix, AssChange)
#undef HV_MONI_BUS_BIND
    moni->OnMasterLRSelChange = Bound<&TBusEditHandlers::EvtBusMoniMasterLRChange>(main);
    moni->OnPflClearChange = Bound<&TBusEditHandlers::EvtBusMoniPflClearChange>(main);
    moni->OnModeSoloChange = Bound<&TBusEditHandlers::EvtBusMoniModeSoloChange>(main);
    moni->OnModeMixChange = Bound<&TBusEditHandlers::EvtBusMoniModeMixChange>(main);
    moni->OnModeMonoChange = Bound<&TBusEditHandlers::EvtBusMoniModeMonoChange>(main);
    moni->OnMonoChange = Bound<&TBusEditHandlers::EvtBusMoniMonoChange>(main);
    moni->OnSafeChange = Bound<&TBusEditHandlers::EvtBusMoniSafeChange>(main);
    // The three handlers are, in order, the on/off switch, the channel name and the fader; nullptr
    // stands for one that is not given. The PFL level has only its fader, while the monitor level
    // has a mute as well.
    BindFaderModule<nullptr, nullptr, &TBusEditHandlers::EvtBusPflFaderChange>(main, moni->PflMeterModule);
    BindFaderModule<&TBusEditHandlers::EvtBusMoniMuteChange, nullptr, &TBusEditHandlers::EvtBusMoniFaderChange>(
        main, moni->MoniMeterModule);
}

// The older talkback and oscillator strip.
void BindTalkback(TFmMain* main, TTbModule* tb) {
    tb->OnPhaseChange = Bound<&TInputEditHandlers::EvtPhaseChange>(main);
// The same pattern as for the monitor, but with the input strips' EvtMix handlers: n = 14 joins
// OnBus14SelChange to EvtMix14ChChange. A talkback send is thus edited as a mix assign of an input
// strip is.
#define HV_TB_BUS_BIND(prefix, n, suffix) tb->OnBus##n##SelChange = Bound<&prefix##n##suffix>(main);
    HV_EDIT_NUMBERED_1_TO_14(HV_TB_BUS_BIND, TInputEditHandlers::EvtMix, ChChange)
#undef HV_TB_BUS_BIND
    tb->OnMasterLRSelChange = Bound<&TInputEditHandlers::EvtMixLRChChange>(main);
    tb->OnHpfChange = Bound<&TInputEditHandlers::EvtHpfChange>(main);
    tb->OnMatrixSelChange = Bound<&TBusEditHandlers::EvtBusTbMatrixChange>(main);
    tb->OnFreqSelChange = Bound<&TBusEditHandlers::EvtBusTbFreqSelChange>(main);
    BindGraphs(main, tb);
    // The talkback level is a channel fader with an on/off switch and uses the input strips'
    // handlers. The oscillator level has a handler of its own and no switch.
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, nullptr, &TInputEditHandlers::EvtFaderChange>(
        main, tb->TbMeterModule);
    BindFaderModule<nullptr, nullptr, &TBusEditHandlers::EvtBusOscFaderChange>(main, tb->OscMeterModule);
}

}  // namespace

void TFmMain::BindBusPanelEvents() {
    // Null when the view does not exist or is of another class. Nothing is bound then, so the view
    // has to be built before this is called.
    auto* view = EditViewAs<TFmBusPanel>(Views[BusView]);
    if (!view) return;
    view->OnActChChange = TClosure<&TFmMain::EvtActChChange>{this};
    for (TBusModule* strip : view->BusModules) BindBusStrip(this, strip, false);
    for (TMixSTModule* strip : view->MixSTModules) BindMixSTStrip(this, strip, false);

    TMasterLRModule* master = view->MasterLRModule;
    master->OnAflChange = Bound<&TInputEditHandlers::EvtPflChange>(this);
    BindGraphs(this, master);
    // The master has matrix sends for both sides, each with its own MainLR table, but a single
    // meter module for the pair.
    BindAssignGroups<kBusMxtMainLRHandlers>(this, master->AssignModuleL);
    BindAssignGroups<kBusRMxtMainLRHandlers>(this, master->AssignModuleR);
    BindMeterModule(this, master->MeterModule);

    TAirModule* air = view->AirModule;
    // The AIR strip has phantom and phase for left and right, each side with its own handler, but
    // one high-pass switch for both.
    air->OnPhantomLChange = Bound<&TInputEditHandlers::EvtPhantomChange>(this);
    air->OnPhantomRChange = Bound<&TInputEditHandlers::EvtPhantomRChange>(this);
    air->OnPhaseLChange = Bound<&TInputEditHandlers::EvtPhaseChange>(this);
    air->OnPhaseRChange = Bound<&TInputEditHandlers::EvtPhaseRChange>(this);
    air->OnHpfOnOffChange = Bound<&TInputEditHandlers::EvtHpfChange>(this);
    BindGraphs(this, air);
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, nullptr, &TInputEditHandlers::EvtFaderChange>(
        this, air->MeterModule);
    // The stereo meter module gets the same on/off and fader handlers as the one before it, so
    // either of them edits through the same path.
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, nullptr, &TInputEditHandlers::EvtFaderChange>(
        this, air->MeterSTModule);

    TAnnModule* ann = view->AnnModule;
    // ANN has one side only, so the R handlers are not used here.
    ann->OnPhantomChange = Bound<&TInputEditHandlers::EvtPhantomChange>(this);
    ann->OnPhaseChange = Bound<&TInputEditHandlers::EvtPhaseChange>(this);
    ann->OnPflChange = Bound<&TInputEditHandlers::EvtPflChange>(this);
    ann->OnHpfChange = Bound<&TInputEditHandlers::EvtHpfChange>(this);
    BindGraphs(this, ann);
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, nullptr, &TInputEditHandlers::EvtFaderChange>(
        this, ann->MeterModule);

    BindTalkback(this, view->TbModule);
    BindMonitor(this, view->MoniModule);
    // The index in the view and the number passed must agree, since the number alone decides which
    // reverb's handlers the buttons get.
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
    // Made gives null for a strip that has not been made yet, and the loops skip it.
    for (int i = 0; i < view->BusModules.size(); ++i)
        if (TBusModule* strip = view->BusModules.Made(i)) bind(strip);
    for (int p = 0; p < view->MixSTModules.size(); ++p)
        if (TMixSTModule* strip = view->MixSTModules.Made(p)) bind(strip);
    // Without this, a strip made after this call would have no handlers on its controls.
    view->OnStripMade = bind;
    // TB/OSC: the oscillator selection, its sends to the buses and its level.
    TOscModule* osc = view->OscModule;
    osc->OnFreqSelChange = Bound<&TBusEditHandlers::EvtBusTbFreqSelChange>(this);
    // The sends use the EvtMix handlers, as the older talkback strip's bus switches do.
    BindAssignGroups<kMixChHandlers, 16>(this, osc->AssignModule);
    // Unlike the older view's oscillator, this one also has an on/off switch and a channel name,
    // so all three handlers are given.
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, &TInputEditHandlers::EvtChNameChange,
                    &TBusEditHandlers::EvtBusOscFaderChange>(this, osc->MeterModule);
    TStatusWiring(*this).WireHv470BusView(Views[Hv470BusView]);
}
