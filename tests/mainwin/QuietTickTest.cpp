// What the paint timer's tick costs online, counted rather than timed: the
// real main window with its HV470 views, shown, ticking as it does 20 times a
// second while connected. A tick with nothing arriving walks no tree of
// controls, recomputes no meter and gives no strip's meter its level again; a tick with moving meters recomputes
// only meters on the screen, whichever views exist behind the page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Datapath.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470aecpanel.h"
#include "Hv470inputpanel.h"
#include "Hvcontroller.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "MainWindowFixture.h"
#include "Mainviewhost.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

using maintest::TScreenMain;

// The meters on the screen: visible, inside their parents' client areas, up
// to the window.
int MetersOnScreen(TControl* control) {
    int n = 0;
    if (auto* meter = dynamic_cast<TLevelmeter*>(control)) {
        IHvBase* hv = HvBaseOf(meter);
        return hv && hv->HvController()->IsVisibleControl(meter) ? 1 : 0;
    }
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i) n += MetersOnScreen(w->Controls(i));
    return n;
}

class QuietTick : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        main = maintest::NewShownMainForm();
        face = std::make_unique<TScreenMain>(*main);
    }
    void TearDown() override {
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        MainWindowTest::TearDown();
    }
    // The window's own routines.
    std::unique_ptr<TScreenMain> face;
    // `n` ticks of the paint timer online, each followed by the window's paint.
    void Ticks(int n, bool moving) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        for (int i = 0; i < n; ++i) {
            if (moving) {
                TDataCriticalSection scope(true);
                hvtest::StepMeters470(++step);
                SetPaintMeter();
            }
            face->TimerPaintTimer(nullptr);
            hvtest::Pump();
        }
    }
    // The meters blanked (a tick of 0), then `n` meter cycles 50 ms apart
    // with the fixture's levels moving from their first step: at the same
    // tick times whatever the clock says, the views stamped as the paint
    // tick stamps them.
    void MeterCycles(int n, const std::function<void(int)>& alsoEach = {}) {
        Cycle(0);
        for (int i = 0; i < n; ++i) {
            {
                TDataCriticalSection scope(true);
                hvtest::StepMeters470(i + 1);
                if (alsoEach) alsoEach(i);
            }
            Cycle(1000 + 50 * static_cast<DWORD>(i));
        }
    }
    void Cycle(DWORD tick) {
        lastTick = tick;
        Stamp();
        face->PaintMeter();
    }
    // The tick of the last cycle on the views again: the window's own paint,
    // when the event loop runs, stamps the clock.
    void Stamp() {
        for (IHvView* v : {ViewsOf(*main)[TViewId::Hv470InputView], ViewsOf(*main)[TViewId::Hv470MeterView]})
            if (v) HvBaseOf(v->ViewControl())->SetTickTime(lastTick);
    }
    DWORD lastTick = 0;
    struct Counts {
        unsigned long long visits, recomputations, levelSets;
    };
    static Counts Now() {
        return {THvController::ChildVisits(), TLevelmeter::Recomputations(), TLevelmeter::LevelSets()};
    }

    int step = 0;
};

// A page of the window and how it is shown.
struct Page {
    const char* name;
    void (*show)(TScreenMain&);
};
const Page kInput1 = {"INPUT1", [](TScreenMain& m) { m.ShowInputView(0); }};
const Page kCustomLayer = {"custom layer", [](TScreenMain& m) {
                               hvtest::SetCustomLayer470(0, {0, 1, 2, 3, 48, 49, 67, 68});
                               GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
                               m.ShowCustomView();
                           }};

TEST_F(QuietTick, NothingArrivingWalksNoTreeAndRecomputesNoMeter) {
    const Page pages[] = {kInput1, kCustomLayer, {"INPUT1 after the meter view", [](TScreenMain& m) {
                                                      m.ShowMeterView();
                                                      m.ShowInputView(0);
                                                  }}};
    for (const Page& page : pages) {
        page.show(*face);
        Ticks(3, true);
        // Every meter at the top of its scale: a rise shows at once and a
        // mark stays where the bar is, so nothing falls or drops meanwhile
        // however slowly the ticks come.
        {
            TDataCriticalSection scope(true);
            GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();
            for (auto& m : meter->ChMeter) m.Level = 24;  // dB, the top of the scale
            meter->TbOscLevel = 24;
        }
        Ticks(2, false);
        const Counts before = Now();
        Ticks(40, false);
        const Counts after = Now();
        EXPECT_EQ(after.visits - before.visits, 0u) << page.name;
        EXPECT_EQ(after.recomputations - before.recomputations, 0u) << page.name;
        // Meters that rest where nothing new arrived are not given it again.
        EXPECT_EQ(after.levelSets - before.levelSets, 0u) << page.name;
    }
}

TEST_F(QuietTick, MovingMetersRecomputeOnlyTheMetersOnTheScreen) {
    face->ShowMeterView();
    hvtest::Pump();
    const int meterPage = MetersOnScreen(ClientAreaOf(*main));
    face->ShowInputView(0);
    hvtest::Pump();
    const int inputPage = MetersOnScreen(ClientAreaOf(*main));
    ASSERT_GT(meterPage, inputPage);
    ASSERT_GT(inputPage, 0);

    const Counts before = Now();
    Ticks(10, true);
    const Counts after = Now();
    // Every meter on the page moves on every tick; the hidden meter view's
    // meters keep their levels without working out a face.
    EXPECT_GE(after.recomputations - before.recomputations, 10u * static_cast<unsigned>(inputPage) / 2);
    EXPECT_LE(after.recomputations - before.recomputations, 2u * 10u * static_cast<unsigned>(inputPage));
    EXPECT_EQ(after.visits - before.visits, 0u);
}

// What each meter's climbs through its parents find is kept while no
// control moves, hides, shows or changes parent: moving meters change none
// of that on any page, so their ticks climb from what was kept.
TEST_F(QuietTick, MovingMetersChangeNoPlaceOrVisibilityOnAnyPage) {
    const Page pages[] = {kInput1, kCustomLayer, {"the meter view", [](TScreenMain& m) { m.ShowMeterView(); }}};
    for (const Page& page : pages) {
        page.show(*face);
        Ticks(3, true);
        const unsigned long long before = TControl::LayoutChanges();
        Ticks(10, true);
        EXPECT_EQ(TControl::LayoutChanges(), before) << page.name;
    }
}

// The input view behind the meter view goes on taking every meter cycle
// (levels, falls, held marks) but draws none of them while it lies under the
// meter view; shown again, it shows what the same cycles draw on the screen.
TEST_F(QuietTick, TheViewBehindTheMeterViewShowsAgainWhatItWouldHaveShownAllAlong) {
    auto* input = dynamic_cast<TWinControl*>(ViewsOf(*main)[TViewId::Hv470InputView]->ViewControl());
    ASSERT_NE(input, nullptr);
    TBitmap* image = HvBaseOf(input)->GetDBuf();
    // Marks held two seconds (some drop within the cycles) or until reset.
    for (int hold : {1, 2}) {
        SCOPED_TRACE(hold);
        GetCurDataHv470()->Settings.LevelPeakHold = static_cast<uint8_t>(hold);
        MeterCycles(40);
        face->ShowInputView(0);
        hvtest::Pump(20);
        const QImage onScreen = hvtest::Grab(input);
        Cycle(0);
        hvtest::Pump(20);
        const QImage blank = image->Image().copy();
        ASSERT_FALSE(hvtest::Grab(input) == onScreen) << "the cycles showed nothing";

        face->MnView_MeterClick(nullptr);
        hvtest::Pump(20);
        ASSERT_NE(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
        ASSERT_TRUE(input->Visible());
        MeterCycles(40);
        EXPECT_TRUE(image->Image() == blank) << "drawn under the meter view";
        // Nothing of it shows: the screen is the same with it drawn.
        const QImage meterScreen = hvtest::Grab(ClientAreaOf(*main));
        THvController* hv = HvBaseOf(input)->HvController();
        ASSERT_TRUE(hv->Covered());
        hv->SetCovered(false);
        hv->RefreshCmpImg(nullptr);
        input->Invalidate();
        hvtest::Pump(20);
        EXPECT_FALSE(image->Image() == blank);
        EXPECT_TRUE(hvtest::Grab(ClientAreaOf(*main)) == meterScreen) << "the view shows beside the meter view";
        hv->SetCovered(true);
        Stamp();
        face->MnView_MultiClick(nullptr);
        hvtest::Pump(20);
        ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
        EXPECT_TRUE(hvtest::Grab(input) == onScreen) << "not what the cycles showed on the screen";
    }
}

// Behind the meter view the input view takes the levels of every cycle, but
// not its D-NOTCH indicators, which are drawn from the records alone: no
// cycle there changes one. Shown again, the view shows the records'
// indicators, in the picture the same cycles draw on the screen.
TEST_F(QuietTick, TheViewBehindTheMeterViewLeavesItsDNotchIndicatorsToItsNextShow) {
    auto* input = dynamic_cast<TFmHV470InputPanel*>(ViewsOf(*main)[TViewId::Hv470InputView]);
    ASSERT_NE(input, nullptr);
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    // Channel 1 has the first D-NOTCH unit, with its switch on.
    for (uint8_t& unit : cur->PatchUnit.DnotchAssign) unit = 255;
    cur->PatchUnit.DnotchAssign[0] = 0;
    GetSysDataHv470()->SysDefault19 = 0;
    cur->DspInfo[cur->ChStatus[0].DspCh].DNotch.DnotchSw = 1;
    face->ShowInputView(0);
    hvtest::Pump(20);
    ASSERT_NE(input->StripKind[0], 2);
    TInputModule* strip = input->InputModules[0];
    ASSERT_TRUE(strip->NotchLabels[0]->Visible());
    // Each cycle lights a different set of the four indicators.
    const auto states = [](int i) {
        for (int k = 0; k < 4; ++k)
            GetMeterDataHv470()->DNotchData[0][k].DNotchState = static_cast<uint8_t>((i + k) % 3);
    };
    const auto colours = [&] {
        std::vector<TColor> c;
        for (TLabel* l : strip->NotchLabels) c.push_back(l->Font()->Color());
        return c;
    };
    MeterCycles(41, states);
    hvtest::Pump(20);
    const QImage onScreen = hvtest::Grab(input);
    const std::vector<TColor> shown = colours();
    MeterCycles(40, states);
    hvtest::Pump(20);
    ASSERT_NE(colours(), shown) << "the cycles on the screen leave the indicators";

    face->MnView_MeterClick(nullptr);
    hvtest::Pump(20);
    ASSERT_TRUE(HvBaseOf(input)->HvController()->Covered());
    const std::vector<TColor> before = colours();
    MeterCycles(41, states);
    EXPECT_EQ(colours(), before) << "refreshed under the meter view";

    Stamp();
    face->MnView_MultiClick(nullptr);
    hvtest::Pump(20);
    ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
    EXPECT_EQ(colours(), shown);
    EXPECT_TRUE(hvtest::Grab(input) == onScreen) << "not what the cycles showed on the screen";
}

// The meter packets ask for the active channel's dynamics graph on every
// cycle, and a setter for any graph. Behind the meter view the input view
// draws none of them: they are drawn from the records alone, and nothing of
// them shows there. Out from under, by either way, the view shows what the
// same cycles draw on the screen.
TEST_F(QuietTick, TheViewBehindTheMeterViewLeavesItsGraphsToItsUncovering) {
    auto* input = dynamic_cast<TFmHV470InputPanel*>(ViewsOf(*main)[TViewId::Hv470InputView]);
    ASSERT_NE(input, nullptr);
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    // The meters rest below their scale: the pictures hold the graphs alone.
    {
        TDataCriticalSection scope(true);
        GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();
        for (auto& m : meter->ChMeter) m.Level = -70;
        meter->TbOscLevel = -70;
    }
    const int act = ViewStateOf(*main).ActChNum();
    ASSERT_TRUE(act >= 0 && act < 32);
    const int dsp = cur->ChStatus[act].DspCh;
    ASSERT_TRUE(IsValidDspCh(dsp));
    // Channel 2 is the other one a setter asks for.
    const int other = act == 2 ? 3 : 2;
    const int otherDsp = cur->ChStatus[other].DspCh;
    ASSERT_TRUE(IsValidDspCh(otherDsp));
    // The active channel has the first D-NOTCH unit, with its switch on: its
    // indicators, which the cycles light, are left the same way.
    for (uint8_t& unit : cur->PatchUnit.DnotchAssign) unit = 255;
    cur->PatchUnit.DnotchAssign[0] = static_cast<uint8_t>(act);
    GetSysDataHv470()->SysDefault19 = 0;
    cur->DspInfo[dsp].DNotch.DnotchSw = 1;
    const GST_CMN_DSPCTL_DSP_INFO_HV470 first = cur->DspInfo[dsp], firstOther = cur->DspInfo[otherDsp];
    // Both records back as they were, their graphs asked for.
    const auto reset = [&] {
        TDataCriticalSection scope(true);
        cur->DspInfo[dsp] = first;
        cur->DspInfo[otherDsp] = firstOther;
        SetPaintDynGraf(otherDsp);
        SetPaintEqGraf(otherDsp);
    };
    // Meter cycles through the window's paint handler, each with a new
    // dynamics record on the active channel (and its graph asked for, as a
    // meter packet asks), the EQ and dynamics of the other channel changed
    // by a setter on some of them. The screens change offline, as the rest
    // of the test, where every control takes the operator's input.
    const auto cycles = [&](int n) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        struct TOffline {
            ~TOffline() { GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE; }
        } offline;
        for (int i = 0; i < n; ++i) {
            {
                TDataCriticalSection scope(true);
                GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = cur->DspInfo[dsp].Dynamics;
                dyn.DynGateSw = static_cast<uint8_t>(i % 2);
                dyn.DynCompSw = 1;
                dyn.DynGateTh = static_cast<uint8_t>(10 + i);
                dyn.DynCompTh = static_cast<uint8_t>(50 - 2 * i);
                dyn.DynCompRatio = static_cast<uint8_t>(3 + i);
                for (int k = 0; k < 4; ++k)
                    GetMeterDataHv470()->DNotchData[act][k].DNotchState = static_cast<uint8_t>((i + k) % 3);
                SetPaintDynGrafCur();
                if (i % 3 == 1) {
                    GST_CMN_DSPCTL_DSP_INFO_HV470& o = cur->DspInfo[otherDsp];
                    o.Dynamics.DynCompSw = static_cast<uint8_t>(1 - o.Dynamics.DynCompSw);
                    o.Dynamics.DynCompTh = static_cast<uint8_t>(40 - i);
                    o.Eq.EqSw = static_cast<uint8_t>(1 - o.Eq.EqSw);
                    SetPaintDynGraf(otherDsp);
                    SetPaintEqGraf(otherDsp);
                }
            }
            face->TimerPaintTimer(nullptr);
            hvtest::Pump();
        }
    };
    struct Graphs {
        TDynGrafAcc dyn[2];
        TEqGrafAcc eq;
        std::vector<TColor> notches;
        bool operator==(const Graphs& o) const {
            return std::memcmp(dyn, o.dyn, sizeof dyn) == 0 && std::memcmp(&eq, &o.eq, sizeof eq) == 0 &&
                   notches == o.notches;
        }
    };
    const auto strip = [&](int ch) -> TInputStripBase* {
        if (input->StripKind[ch] == 2) return input->InputSTModules[ch / 2];
        return input->InputModules[ch];
    };
    ASSERT_NE(input->StripKind[act], 2);
    const auto graphs = [&] {
        Graphs g{{strip(act)->DynGrafEx->DynGraf()->DynData(), strip(other)->DynGrafEx->DynGraf()->DynData()},
                 strip(other)->EqGrafEx->EqGraf->EqData(),
                 {}};
        for (TLabel* l : input->InputModules[act]->NotchLabels) g.notches.push_back(l->Font()->Color());
        return g;
    };
    constexpr int kCycles = 12;

    face->ShowInputView(0);
    hvtest::Pump(20);
    reset();
    cycles(1);
    const Graphs firstShown = graphs();
    cycles(kCycles);
    hvtest::Pump(20);
    const QImage onScreen = hvtest::Grab(input);
    const Graphs shown = graphs();
    ASSERT_FALSE(shown == firstShown) << "the cycles change no graph";
    ASSERT_NE(shown.notches, firstShown.notches) << "the cycles light no indicator";

    struct Way {
        const char* name;
        void (*out)(TScreenMain&);
    };
    const Way ways[] = {
        {"the meter view hidden",
         [](TScreenMain& m) {
             ViewsOf(m.Window())[TViewId::Hv470MeterView]->ViewControl()->SetVisible(false);
             mainwin::CoverViewsUnderMeter(ViewsOf(m.Window()));
         }},
        {"multi", [](TScreenMain& m) { m.MnView_MultiClick(nullptr); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        reset();
        cycles(1);
        ASSERT_TRUE(graphs() == firstShown);
        face->MnView_MeterClick(nullptr);
        hvtest::Pump(20);
        ASSERT_TRUE(HvBaseOf(input)->HvController()->Covered());
        const unsigned long long faces = TDynGraf::FacesDrawn();
        cycles(kCycles);
        EXPECT_TRUE(graphs() == firstShown) << "a graph or indicator drawn under the meter view";
        EXPECT_EQ(TDynGraf::FacesDrawn(), faces);

        way.out(*face);
        hvtest::Pump(20);
        ASSERT_FALSE(HvBaseOf(input)->HvController()->Covered());
        EXPECT_TRUE(graphs() == shown);
        EXPECT_TRUE(hvtest::Grab(input) == onScreen) << "not what the cycles showed on the screen";
        face->MnView_MultiClick(nullptr);
        hvtest::Pump(20);
    }
    reset();
}

// Every way from the meter screen to a strip view leaves no strip view
// covered, and the one shown is drawn from all it took behind the meter view:
// its picture is the one a rebuild of everything draws.
TEST_F(QuietTick, EveryWayFromTheMeterScreenShowsItsStripViewWhole) {
    GetCurDataHv470()->Settings.LevelPeakHold = 2;
    struct Way {
        const char* name;
        void (*behind)(TScreenMain&);  // in the meter mode, before the meters move
        void (*leave)(TScreenMain&);
        TViewId shown;
    };
    const Way ways[] = {
        {"multi", [](TScreenMain&) {}, [](TScreenMain& m) { m.MnView_MultiClick(nullptr); }, TViewId::Hv470InputView},
        {"INPUT2 tab behind", [](TScreenMain& m) { m.ShowInputViewInMeterMode(1); },
         [](TScreenMain& m) { m.MnView_MultiClick(nullptr); }, TViewId::Hv470InputView},
        {"BUS tab behind", [](TScreenMain& m) { m.ShowBusViewInMeterMode(); },
         [](TScreenMain& m) { m.MnView_MultiClick(nullptr); }, TViewId::Hv470BusView},
        {"AEC, then multi", [](TScreenMain&) {},
         [](TScreenMain& m) {
             m.UIMenuViewAecClick(nullptr);
             m.MnView_MultiClick(nullptr);
         },
         TViewId::Hv470InputView},
        {"input patch, then multi", [](TScreenMain&) {},
         [](TScreenMain& m) {
             m.MnView_PatchClick(nullptr);
             m.MnView_MultiClick(nullptr);
         },
         TViewId::Hv470InputView},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        face->MnView_MultiClick(nullptr);
        face->ShowInputView(0);
        face->MnView_MeterClick(nullptr);
        way.behind(*face);
        hvtest::Pump(20);
        ASSERT_NE(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
        MeterCycles(20);
        way.leave(*face);
        Stamp();
        hvtest::Pump(20);
        ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
        for (IHvView* v : {ViewsOf(*main)[TViewId::Hv470InputView], ViewsOf(*main)[TViewId::Hv470BusView],
                           ViewsOf(*main)[TViewId::Hv470MatrixView], ViewsOf(*main)[TViewId::Hv470CustomView]})
            if (v) {
                EXPECT_FALSE(HvBaseOf(v->ViewControl())->HvController()->Covered());
            }
        IHvView* shown = ViewsOf(*main)[way.shown];
        ASSERT_NE(shown, nullptr);
        auto* view = dynamic_cast<TWinControl*>(shown->ViewControl());
        ASSERT_TRUE(view && view->Visible());
        const QImage screen = hvtest::Grab(view);
        THvController::SetRebuildAll(true);
        HvBaseOf(view)->RefreshCmpImg(nullptr);
        THvController::SetRebuildAll(false);
        EXPECT_TRUE(HvBaseOf(view)->GetDBuf()->Image() == screen) << "not drawn from what it took";
    }
}

// The AEC view is refreshed on every meter tick while it shows; hidden, it
// is left out of the ticks, and its next show fills it from the data of then.
TEST_F(QuietTick, AHiddenAecViewIsLeftOutOfTheTicksAndFilledAsItShows) {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    cur->PatchUnit.AecAssign[0].InputCh = 4;
    const int dsp = cur->ChStatus[4].DspCh;
    ASSERT_TRUE(IsValidDspCh(dsp));
    // A meter message: the level and its request.
    const auto setLevel = [&](int v) {
        TDataCriticalSection scope(true);
        cur->DspInfo[dsp].SetAecMeter(0, v);
        SetPaintMeter();
    };
    setLevel(-30);
    face->UIMenuViewAecClick(nullptr);
    hvtest::Pump(20);
    auto* view = dynamic_cast<TFmHV470AecPanel*>(ViewsOf(*main)[TViewId::Hv470AecView]);
    ASSERT_NE(view, nullptr);
    TBarMeter* meter = view->AecPanels[0]->Meter(0);
    ASSERT_EQ(meter->Position(), -30);
    setLevel(-20);
    Ticks(1, false);
    ASSERT_EQ(meter->Position(), -20) << "a shown view follows the ticks";

    view->SetVisible(false);
    setLevel(-10);
    Ticks(3, false);
    EXPECT_EQ(meter->Position(), -20) << "fed while hidden";

    face->ShowAecView();
    hvtest::Pump(20);
    ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470AecView], view);
    ASSERT_TRUE(view->Visible());
    EXPECT_EQ(meter->Position(), -10);
    // Its picture is the one a rebuild of everything draws.
    const QImage screen = hvtest::Grab(view);
    THvController::SetRebuildAll(true);
    HvBaseOf(view)->RefreshCmpImg(nullptr);
    THvController::SetRebuildAll(false);
    EXPECT_TRUE(HvBaseOf(view)->GetDBuf()->Image() == screen);
}

}  // namespace
