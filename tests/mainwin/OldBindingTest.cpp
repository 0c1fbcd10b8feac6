// The older family's bind routines: every event their views route holds the
// main window's handler, and every other event of those strips stays empty.
#include <string>

#include "Airmodule.h"
#include "Annmodule.h"
#include "BindingTestSupport.h"
#include "Fmbuspanel.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmsimpleinputpanel.h"
#include "Masterlrmodule.h"
#include "Meterstmodule.h"
#include "Monimodule.h"
#include "Reverbmodule.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"
#include "Singlecustompanel.h"
#include "Tbmodule.h"

using namespace bindtest;

namespace {

// Puts every test on an HV680 console, so a test for the other older model has to call FreshOld
// again itself, as SimpleInputView does.
class OldBinding : public BindingTest {
protected:
    // This override replaces the base's SetUp, so the base has to be called by name; it goes
    // first, and FreshOld then works on what it prepared.
    void SetUp() override {
        BindingTest::SetUp();
        FreshOld(MODEL_KIND_HV680);
    }
};

}  // namespace

// The pattern of all tests here: make the view in its slot, run its bind routine, then compare the
// events. The bind routine takes no argument, so the view must already stand in its slot when the
// routine is called.
TEST_F(OldBinding, InputView) {
    auto* view = Make<TFmInputPanel>((*views)[TViewId::InputView]);
    m->BindInputPanelEvents();
    // The label is not passed to BOUND_OWN, so it is kept in a local of this name. Set it before
    // the checks it describes, or a failure is reported under the previous place.
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    // The index goes into the label, so a failure in one of the 32 mono strips (0 to 31) names its
    // strip.
    for (int i = 0; i < 32; ++i) ExpectInputStrip(view->InputModules[i], m, false, "mono strip " + std::to_string(i));
    for (int i = 0; i < 16; ++i)
        ExpectInputSTStrip(view->InputSTModules[i], m, false, "stereo strip " + std::to_string(i));
}

// Goes through all 16 matrix strips, each of which must hold the same handlers. The strip number
// is only in the label, never in the handler expected.
TEST_F(OldBinding, MatrixView) {
    auto* view = Make<TFmMatrixPanel>((*views)[TViewId::MatrixView]);
    m->BindMatrixPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 16; ++i) {
        const TMatrixModule* s = view->MatrixModules[i];
        where = "matrix strip " + std::to_string(i);
        // Matrix strips have an AFL handler of their own, while the master module and the simple
        // output strips send the same event to EvtPflChange.
        BOUND(s->OnAflChange, EvtMatrixAflChange);
        BOUND(s->OnMasterLMixChange, EvtMatrixMasterLChange);
        BOUND(s->OnMasterRMixChange, EvtMatrixMasterRChange);
        BOUND(s->OnAnnMixChange, EvtMatrixAnnChange);
        BOUND(s->OnTbMixChange, EvtMatrixTbChange);
        BOUND(s->OnAirLMixChange, EvtMatrixAirLChange);
        BOUND(s->OnAirRMixChange, EvtMatrixAirRChange);
        BOUND(s->OnDlyChange, EvtDlyChange);
        // The strip has these events, but nothing may answer them: a handler found here means the
        // bind routine treats a matrix strip like an input.
        UNBOUND(s->OnPhantomChange);
        UNBOUND(s->DynGrafEx->OnDynChange);
        UNBOUND(s->DynGrafEx->OnDynGrafDblClick);
        // The two graphs are checked event by event because they differ: the dynamics graph stays
        // empty while the EQ graph is routed in full.
        BOUND(s->EqGrafEx->OnEqChange, EvtEqChange);
        BOUND_OWN(s->EqGrafEx->OnEqGrafDblClick, EvtGrafDblClick);
        ExpectGroups<kMixChHandlers>(s->AssignModule, m, 14, false, where);
        ExpectMeter(s->MeterModule, m, where);
    }
}

// Covers the strips that repeat: 14 mono buses and 7 stereo ones, half as many. The modules that
// exist once are left to BusViewFixedModules.
TEST_F(OldBinding, BusViewStrips) {
    auto* view = Make<TFmBusPanel>((*views)[TViewId::BusView]);
    m->BindBusPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 14; ++i) ExpectBusStrip(view->BusModules[i], m, false, "bus strip " + std::to_string(i));
    for (int i = 0; i < 7; ++i)
        ExpectMixSTStrip(view->MixSTModules[i], m, false, "stereo bus strip " + std::to_string(i));
}

// Checks the modules that stand once on the BUS view. The routine is run once for all of them, and
// the label changes before each module so that a failure names the right one.
TEST_F(OldBinding, BusViewFixedModules) {
    auto* view = Make<TFmBusPanel>((*views)[TViewId::BusView]);
    m->BindBusPanelEvents();
    std::string where = "MAIN L/R";
    const TMasterLRModule* master = view->MasterLRModule;
    BOUND(master->OnAflChange, EvtPflChange);
    ExpectGraphs(master, m, where);
    // Left and right are compared with different handler tables, so a routine that binds the left
    // table to both sides fails on the second line.
    ExpectGroups<kBusMxtMainLRHandlers>(master->AssignModuleL, m, 16, false, where + " L");
    ExpectGroups<kBusRMxtMainLRHandlers>(master->AssignModuleR, m, 16, false, where + " R");
    ExpectMeter(master->MeterModule, m, where);

    where = "AIR";
    const TAirModule* air = view->AirModule;
    // Phantom and phase have one handler for each side, but the high-pass switch has a single
    // event for both.
    BOUND(air->OnPhantomLChange, EvtPhantomChange);
    BOUND(air->OnPhantomRChange, EvtPhantomRChange);
    BOUND(air->OnPhaseLChange, EvtPhaseChange);
    BOUND(air->OnPhaseRChange, EvtPhaseRChange);
    BOUND(air->OnHpfOnOffChange, EvtHpfChange);
    ExpectGraphs(air, m, where);
    // The template arguments are the handlers expected, by position; nullptr stands where no
    // handler is named. Both AIR meter modules, mono and stereo, must route to the same pair.
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, nullptr, &TMainEditHandlers::EvtFaderChange>(air->MeterModule, m,
                                                                                                   where);
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, nullptr, &TMainEditHandlers::EvtFaderChange>(air->MeterSTModule,
                                                                                                   m, where);

    where = "ANN";
    const TAnnModule* ann = view->AnnModule;
    BOUND(ann->OnPhantomChange, EvtPhantomChange);
    BOUND(ann->OnPhaseChange, EvtPhaseChange);
    BOUND(ann->OnPflChange, EvtPflChange);
    BOUND(ann->OnHpfChange, EvtHpfChange);
    ExpectGraphs(ann, m, where);
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, nullptr, &TMainEditHandlers::EvtFaderChange>(ann->MeterModule, m,
                                                                                                   where);

    where = "TB/OSC";
    const TTbModule* tb = view->TbModule;
    BOUND(tb->OnPhaseChange, EvtPhaseChange);
    // The number in the event and in the handler must agree, for example Bus7 with Mix7, so a
    // routing shifted by one bus fails here.
    BOUND(tb->OnBus1SelChange, EvtMix1ChChange);
    BOUND(tb->OnBus2SelChange, EvtMix2ChChange);
    BOUND(tb->OnBus7SelChange, EvtMix7ChChange);
    BOUND(tb->OnBus13SelChange, EvtMix13ChChange);
    BOUND(tb->OnBus14SelChange, EvtMix14ChChange);
    // The module has select events up to bus 16, but this family has 14 buses, as the strip loop
    // in BusViewStrips shows, so the last two stay empty.
    UNBOUND(tb->OnBus15SelChange);
    UNBOUND(tb->OnBus16SelChange);
    BOUND(tb->OnMasterLRSelChange, EvtMixLRChChange);
    BOUND(tb->OnHpfChange, EvtHpfChange);
    BOUND(tb->OnMatrixSelChange, EvtBusTbMatrixChange);
    BOUND(tb->OnFreqSelChange, EvtBusTbFreqSelChange);
    ExpectGraphs(tb, m, where);
    // Uses the same handler table as the matrix strips, but with 0 where they pass 14.
    ExpectGroups<kMixChHandlers>(tb->AssignModule, m, 0, false, where + " hidden assigns");
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, nullptr, &TMainEditHandlers::EvtFaderChange>(tb->TbMeterModule, m,
                                                                                                   where);
    // The oscillator names a fader handler only, and it is not the common EvtFaderChange that the
    // talkback meter beside it uses.
    ExpectFader<nullptr, nullptr, &TMainEditHandlers::EvtBusOscFaderChange>(tb->OscMeterModule, m,
                                                                            where + " oscillator");

    where = "monitor";
    const TMoniModule* moni = view->MoniModule;
    BOUND(moni->OnAirSelChange, EvtBusMoniAirSelChange);
    BOUND(moni->OnExt1SelChange, EvtBusMoniExt1AssChange);
    BOUND(moni->OnExt2SelChange, EvtBusMoniExt2AssChange);
    // Each of the 14 buses has its own handler, so the lines are written out one by one; a slip
    // such as Bus5 going to Mix6 fails on its own line.
    BOUND(moni->OnBus1SelChange, EvtBusMoniMix1AssChange);
    BOUND(moni->OnBus2SelChange, EvtBusMoniMix2AssChange);
    BOUND(moni->OnBus3SelChange, EvtBusMoniMix3AssChange);
    BOUND(moni->OnBus4SelChange, EvtBusMoniMix4AssChange);
    BOUND(moni->OnBus5SelChange, EvtBusMoniMix5AssChange);
    BOUND(moni->OnBus6SelChange, EvtBusMoniMix6AssChange);
    BOUND(moni->OnBus7SelChange, EvtBusMoniMix7AssChange);
    BOUND(moni->OnBus8SelChange, EvtBusMoniMix8AssChange);
    BOUND(moni->OnBus9SelChange, EvtBusMoniMix9AssChange);
    BOUND(moni->OnBus10SelChange, EvtBusMoniMix10AssChange);
    BOUND(moni->OnBus11SelChange, EvtBusMoniMix11AssChange);
    BOUND(moni->OnBus12SelChange, EvtBusMoniMix12AssChange);
    BOUND(moni->OnBus13SelChange, EvtBusMoniMix13AssChange);
    BOUND(moni->OnBus14SelChange, EvtBusMoniMix14AssChange);
    BOUND(moni->OnMasterLRSelChange, EvtBusMoniMasterLRChange);
    BOUND(moni->OnPflClearChange, EvtBusMoniPflClearChange);
    BOUND(moni->OnModeSoloChange, EvtBusMoniModeSoloChange);
    BOUND(moni->OnModeMixChange, EvtBusMoniModeMixChange);
    BOUND(moni->OnModeMonoChange, EvtBusMoniModeMonoChange);
    BOUND(moni->OnMonoChange, EvtBusMoniMonoChange);
    BOUND(moni->OnSafeChange, EvtBusMoniSafeChange);
    // These three sources exist on the module but are not routed for this family, so they must
    // hold nothing.
    UNBOUND(moni->OnInput1314SelChange);
    UNBOUND(moni->OnInput1516SelChange);
    UNBOUND(moni->OnMonitorMixSelChange);
    ExpectFader<nullptr, nullptr, &TMainEditHandlers::EvtBusPflFaderChange>(moni->PflMeterModule, m, where + " PFL");
    // The monitor level has its mute handler where the channel meters have EvtCHOnOffChange; the
    // PFL meter above names none there.
    ExpectFader<&TMainEditHandlers::EvtBusMoniMuteChange, nullptr, &TMainEditHandlers::EvtBusMoniFaderChange>(
        moni->MoniMeterModule, m, where + " level");

    where = "REV 1";
    // Both reverb units have the same five events but separate handlers, so swapping index 0 and 1
    // in the bind routine shows up at once.
    const TReverbModule* rev1 = view->ReverbModules[0];
    BOUND(rev1->OnEcho1Change, EvtBusRev1Echo1Change);
    BOUND(rev1->OnEcho2Change, EvtBusRev1Echo2Change);
    BOUND(rev1->OnHallChange, EvtBusRev1HallChange);
    BOUND(rev1->OnRoomChange, EvtBusRev1RoomChange);
    BOUND(rev1->OnPlateChange, EvtBusRev1PlateChange);
    where = "REV 2";
    const TReverbModule* rev2 = view->ReverbModules[1];
    BOUND(rev2->OnEcho1Change, EvtBusRev2Echo1Change);
    BOUND(rev2->OnEcho2Change, EvtBusRev2Echo2Change);
    BOUND(rev2->OnHallChange, EvtBusRev2HallChange);
    BOUND(rev2->OnRoomChange, EvtBusRev2RoomChange);
    BOUND(rev2->OnPlateChange, EvtBusRev2PlateChange);
}

TEST_F(OldBinding, SimpleInputView) {
    // SetUp has already opened an HV680; this view is tested on the HV180, so the model is changed
    // before the view is made and bound.
    FreshOld(MODEL_KIND_HV180);
    auto* view = Make<TFmSimpleInputPanel>((*views)[TViewId::SimpleInputView]);
    m->BindSimpleInputPanelEvents();
    std::string where = "view";
    BOUND_OWN(view->OnActChChange, EvtActChChange);
    for (int i = 0; i < 14; ++i) {
        const TSimpleInputModule* s = view->InputModules[i];
        where = "input strip " + std::to_string(i);
        BOUND(s->OnPhantomChange, EvtPhantomChange);
        BOUND(s->OnPhaseChange, EvtPhaseChange);
        BOUND(s->OnPhaseRChange, EvtPhaseRChange);
        BOUND(s->OnHpfChange, EvtHpfChange);
        BOUND(s->OnDNotchChange, EvtDnotchChange);
        BOUND(s->OnPflChange, EvtPflChange);
        // Input and output strips have events of the same names here, but each kind has its own
        // handlers, so the two loops cannot share one list.
        BOUND(s->OnMain1Change, EvtSimpleInputMain1Change);
        BOUND(s->OnMono1Change, EvtSimpleInputMono1Change);
        BOUND(s->OnMain2Change, EvtSimpleInputMain2Change);
        BOUND(s->OnMono2Change, EvtSimpleInputMono2Change);
        BOUND(s->OnRevChange, EvtSimpleInputRevChange);
        BOUND(s->OnSubChange, EvtSimpleInputSubChange);
        ExpectGraphs(s, m, where);
        ExpectMeter(s->MeterModule, m, where);
    }
    for (int i = 0; i < 6; ++i) {
        const TSimpleOutputModule* s = view->OutputModules[i];
        where = "output strip " + std::to_string(i);
        BOUND(s->OnAflChange, EvtPflChange);
        BOUND(s->OnDlyChange, EvtDlyChange);
        BOUND(s->OnMain1Change, EvtSimpleOutputMain1Change);
        BOUND(s->OnMono1Change, EvtSimpleOutputMono1Change);
        BOUND(s->OnMain2Change, EvtSimpleOutputMain2Change);
        BOUND(s->OnMono2Change, EvtSimpleOutputMono2Change);
        // All six output strips send their reverb types to one shared set of handlers, unlike the
        // BUS view, where each unit has its own. The pointer is followed without a check, so every
        // output strip must have a reverb module.
        BOUND(s->ReverbModule->OnEcho1Change, EvtSimpleInputEcho1Change);
        BOUND(s->ReverbModule->OnEcho2Change, EvtSimpleInputEcho2Change);
        BOUND(s->ReverbModule->OnHallChange, EvtSimpleInputHallChange);
        BOUND(s->ReverbModule->OnRoomChange, EvtSimpleInputRoomChange);
        BOUND(s->ReverbModule->OnPlateChange, EvtSimpleInputPlateChange);
        ExpectGraphs(s, m, where);
        ExpectMeter(s->MeterModule, m, where);
    }
}

// Both views are made before either routine runs, and each routine is then checked on its own
// view.
TEST_F(OldBinding, CustomAndSingleCustomViews) {
    auto* custom = Make<TFmCustomPanel>((*views)[TViewId::CustomView]);
    auto* single = Make<TSingleCustomPanel>((*views)[TViewId::SingleCustomView]);
    m->BindCustomPanelEvents();
    m->BindSingleCustomPanelEvents();
    std::string where = "custom";
    BOUND_OWN(custom->OnActChChange, EvtActChChange);
    where = "single custom";
    BOUND_OWN(single->OnOptSwitchChange, EvtSngCustomOptSwitchChange);
    BOUND(single->OnChNameChange, EvtChNameChange);
    // A change of the channel number has no handler, while a change of the channel name just above
    // does.
    UNBOUND(single->OnChNumChange);
}
