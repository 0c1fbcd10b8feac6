// What the paint timer's tick costs online, counted rather than timed: the
// real main window with its HV470 views, shown, ticking as it does 20 times a
// second while connected. A tick with nothing arriving walks no tree of
// controls, recomputes no meter and gives no strip's meter its level again; a tick with moving meters recomputes
// only meters on the screen, whichever views exist behind the page.
#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "Datapath.h"
#include "Gdataram.h"
#include "Getdata.h"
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
    struct Counts {
        unsigned long long visits, recomputations, levelSets;
    };
    static Counts Now() {
        return {THvController::ChildVisits(), TLevelmeter::Recomputations(), TLevelmeter::LevelSets()};
    }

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
        // Meters that rest where nothing new arrived are not given it again.
        EXPECT_EQ(after.levelSets - before.levelSets, 0u) << page.name;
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

}  // namespace
