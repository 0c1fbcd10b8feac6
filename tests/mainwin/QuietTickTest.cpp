// What the paint timer's tick costs online, counted rather than timed: the
// real main window with its HV470 views, shown, ticking as it does 20 times a
// second while connected. A tick with nothing arriving walks no tree of
// controls and recomputes no meter; a tick with moving meters recomputes
// only meters on the screen, whichever views exist behind the page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <memory>

#include "Datapath.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcontroller.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "Paintmsg.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

class TickMain : public TFmMain {
public:
    TickMain() : TFmMain(nullptr) {}
    using TFmMain::PaintMeter;
    using TFmMain::ShowInputView;
};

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

class QuietTick : public hvtest::MainWindowTest<TickMain> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
        main = std::make_unique<TickMain>();
        main->AfterConstruction();
        main->OnShow = nullptr;  // no start-up dialog
        main->SetBounds(0, 0, 1600, 900);
        main->ShowInputView(0);
        main->Show();
        hvtest::Pump();
    }
    void TearDown() override {
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        MainWindowTest::TearDown();
    }
    // `n` ticks of the paint timer online, each followed by the window's paint.
    void Ticks(int n, bool moving) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        for (int i = 0; i < n; ++i) {
            if (moving) {
                TDataCriticalSection scope(true);
                hvtest::StepMeters470(++step);
                SetPaintMeter();
            }
            main->TimerPaintTimer(nullptr);
            hvtest::Pump();
        }
    }
    // The meters blanked (a tick of 0), then `n` meter cycles 50 ms apart
    // with the fixture's levels moving from their first step: at the same
    // tick times whatever the clock says, the views stamped as the paint
    // tick stamps them.
    void MeterCycles(int n) {
        Cycle(0);
        for (int i = 0; i < n; ++i) {
            {
                TDataCriticalSection scope(true);
                hvtest::StepMeters470(i + 1);
            }
            Cycle(1000 + 50 * static_cast<DWORD>(i));
        }
    }
    void Cycle(DWORD tick) {
        lastTick = tick;
        Stamp();
        main->PaintMeter();
    }
    // The tick of the last cycle on the views again: the window's own paint,
    // when the event loop runs, stamps the clock.
    void Stamp() {
        for (IHvView* v : {main->Hv470InputView, main->Hv470MeterView})
            if (v) HvBaseOf(v->ViewControl())->SetTickTime(lastTick);
    }
    DWORD lastTick = 0;
    struct Counts {
        unsigned long long visits, recomputations;
    };
    static Counts Now() { return {THvController::ChildVisits(), TLevelmeter::Recomputations()}; }

    int step = 0;
};

TEST_F(QuietTick, NothingArrivingWalksNoTreeAndRecomputesNoMeter) {
    struct Page {
        const char* name;
        void (*show)(TickMain&);
    };
    const Page pages[] = {{"INPUT1", [](TickMain& m) { m.ShowInputView(0); }},
                          {"custom layer",
                           [](TickMain& m) {
                               hvtest::SetCustomLayer470(0, {0, 1, 2, 3, 48, 49, 67, 68});
                               GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
                               m.ShowCustomView();
                           }},
                          {"INPUT1 after the meter view", [](TickMain& m) {
                               m.ShowMeterView();
                               m.ShowInputView(0);
                           }}};
    for (const Page& page : pages) {
        page.show(*main);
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
    }
}

TEST_F(QuietTick, MovingMetersRecomputeOnlyTheMetersOnTheScreen) {
    main->ShowMeterView();
    hvtest::Pump();
    const int meterPage = MetersOnScreen(main->ClientArea);
    main->ShowInputView(0);
    hvtest::Pump();
    const int inputPage = MetersOnScreen(main->ClientArea);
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

// The input view behind the meter view goes on taking every meter cycle
// (levels, falls, held marks) but draws none of them while it lies under the
// meter view; shown again, it shows what the same cycles draw on the screen.
TEST_F(QuietTick, TheViewBehindTheMeterViewShowsAgainWhatItWouldHaveShownAllAlong) {
    auto* input = dynamic_cast<TWinControl*>(main->Hv470InputView->ViewControl());
    ASSERT_NE(input, nullptr);
    TBitmap* image = HvBaseOf(input)->GetDBuf();
    // Marks held two seconds (some drop within the cycles) or until reset.
    for (int hold : {1, 2}) {
        SCOPED_TRACE(hold);
        GetCurDataHv470()->Settings.LevelPeakHold = static_cast<uint8_t>(hold);
        MeterCycles(40);
        main->ShowInputView(0);
        hvtest::Pump(20);
        const QImage onScreen = hvtest::Grab(input);
        Cycle(0);
        hvtest::Pump(20);
        const QImage blank = image->Image().copy();
        ASSERT_FALSE(hvtest::Grab(input) == onScreen) << "the cycles showed nothing";

        main->MnView_MeterClick(nullptr);
        hvtest::Pump(20);
        ASSERT_NE(main->Hv470MeterView, nullptr);
        ASSERT_TRUE(input->Visible());
        MeterCycles(40);
        EXPECT_TRUE(image->Image() == blank) << "drawn under the meter view";
        // Nothing of it shows: the screen is the same with it drawn.
        const QImage meterScreen = hvtest::Grab(main->ClientArea);
        THvController* hv = HvBaseOf(input)->HvController();
        ASSERT_TRUE(hv->Covered());
        hv->SetCovered(false);
        hv->RefreshCmpImg(nullptr);
        input->Invalidate();
        hvtest::Pump(20);
        EXPECT_FALSE(image->Image() == blank);
        EXPECT_TRUE(hvtest::Grab(main->ClientArea) == meterScreen) << "the view shows beside the meter view";
        hv->SetCovered(true);
        Stamp();
        main->MnView_MultiClick(nullptr);
        hvtest::Pump(20);
        ASSERT_EQ(main->Hv470MeterView, nullptr);
        EXPECT_TRUE(hvtest::Grab(input) == onScreen) << "not what the cycles showed on the screen";
    }
}

// Every way from the meter screen to a strip view leaves no strip view
// covered, and the one shown is drawn from all it took behind the meter view:
// its picture is the one a rebuild of everything draws.
TEST_F(QuietTick, EveryWayFromTheMeterScreenShowsItsStripViewWhole) {
    GetCurDataHv470()->Settings.LevelPeakHold = 2;
    struct Way {
        const char* name;
        void (*behind)(TickMain&);  // in the meter mode, before the meters move
        void (*leave)(TickMain&);
        IHvView* TConsoleViews::*shown;
    };
    const Way ways[] = {
        {"multi", [](TickMain&) {}, [](TickMain& m) { m.MnView_MultiClick(nullptr); }, &TConsoleViews::Hv470InputView},
        {"INPUT2 tab behind", [](TickMain& m) { m.ShowInputViewInMeterMode(1); },
         [](TickMain& m) { m.MnView_MultiClick(nullptr); }, &TConsoleViews::Hv470InputView},
        {"BUS tab behind", [](TickMain& m) { m.ShowBusViewInMeterMode(); },
         [](TickMain& m) { m.MnView_MultiClick(nullptr); }, &TConsoleViews::Hv470BusView},
        {"AEC, then multi", [](TickMain&) {},
         [](TickMain& m) {
             m.UIMenuViewAecClick(nullptr);
             m.MnView_MultiClick(nullptr);
         },
         &TConsoleViews::Hv470InputView},
        {"input patch, then multi", [](TickMain&) {},
         [](TickMain& m) {
             m.MnView_PatchClick(nullptr);
             m.MnView_MultiClick(nullptr);
         },
         &TConsoleViews::Hv470InputView},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        main->MnView_MultiClick(nullptr);
        main->ShowInputView(0);
        main->MnView_MeterClick(nullptr);
        way.behind(*main);
        hvtest::Pump(20);
        ASSERT_NE(main->Hv470MeterView, nullptr);
        MeterCycles(20);
        way.leave(*main);
        Stamp();
        hvtest::Pump(20);
        ASSERT_EQ(main->Hv470MeterView, nullptr);
        for (IHvView* v : {main->Hv470InputView, main->Hv470BusView, main->Hv470MatrixView, main->Hv470CustomView})
            if (v) EXPECT_FALSE(HvBaseOf(v->ViewControl())->HvController()->Covered());
        IHvView* shown = (*main).*way.shown;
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

}  // namespace
