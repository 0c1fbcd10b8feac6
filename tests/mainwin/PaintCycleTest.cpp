// The paint timer's cycle online waits while nothing arrives and every meter
// rests at the bottom of its scale, and starts again on anything it would
// draw: a meter message from another thread, the operator's input, a meter
// that leaves the floor outside the repaint handler. While it waits the
// screen is what the running cycle would show, and after it the meters go
// on exactly as if no cycle had been left out.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>

#include <thread>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcontroller.h"
#include "Levelmeter.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainviews.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

using maintest::TScreenMain;

class PaintCycle : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        main = maintest::NewShownMainForm();
        face = std::make_unique<TScreenMain>(*main);
        face->ShowInputView(0);
        hvtest::Pump();
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        // The test gives every tick itself: a slow run's own ticks would
        // otherwise come between an input and what the test reads of it.
        Timer()->SetInterval(3600 * 1000);
    }
    void TearDown() override {
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        face.reset();
        MainWindowTest::TearDown();
    }
    static void Silence() {
        TDataCriticalSection scope(true);
        GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();
        for (auto& m : meter->ChMeter) m.Level = -70;
        meter->TbOscLevel = -70;
    }
    void Tick() {
        face->TimerPaintTimer(nullptr);
        hvtest::Pump();
    }
    // Silence arrives and the tick draws it: every meter is at the floor.
    void ComeToRest() {
        Silence();
        SetPaintMeter();
        Tick();
        ASSERT_TRUE(TLevelmeter::AllAtFloor());
        ASSERT_TRUE(Timer()->Enabled());
    }
    TTimer* Timer() { return PaintTimerOf(*main); }
    IHvBase* InputBase() { return HvBaseOf(ViewsOf(*main).Hv470InputView->ViewControl()); }

    std::unique_ptr<TScreenMain> face;
};

TEST_F(PaintCycle, AtRestTheCycleWaitsAndAMeterMessageStartsItAgain) {
    ComeToRest();
    maintest::TraceCapture trace;
    Tick();
    EXPECT_FALSE(Timer()->Enabled()) << "at rest the cycle waits";
    EXPECT_TRUE(trace.Started().empty()) << "the tick drew nothing";

    // The receive thread's meter message: the request posts the window's
    // message, whose run draws the meters and starts the cycle.
    std::thread receive([] {
        TDataCriticalSection scope(true);
        hvtest::StepMeters470(3);
        SetPaintMeter();
    });
    receive.join();
    hvtest::Pump();
    ASSERT_TRUE(Timer()->Enabled()) << "the message started the cycle";
    EXPECT_FALSE(TLevelmeter::AllAtFloor());
    // Moving meters keep it going.
    Tick();
    EXPECT_TRUE(Timer()->Enabled());
}

TEST_F(PaintCycle, ARequestAlreadyMadeKeepsTheCycleGoing) {
    ComeToRest();
    // A request that arrived before the tick, of any kind, is drawn by it.
    SetPaintMuteGrp();
    Tick();
    EXPECT_TRUE(Timer()->Enabled());
    // Offline the cycle stops after a tick that drew nothing, as it did.
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    Tick();
    EXPECT_FALSE(Timer()->Enabled());
}

TEST_F(PaintCycle, TheOperatorsInputStartsTheCycleWithTheViewsStamped) {
    struct Input {
        const char* name;
        void (*give)(TWinControl*);
    };
    const Input inputs[] = {
        {"button", [](TWinControl* c) { hvtest::MousePress(c, 5, 5); }},
        {"wheel", [](TWinControl* c) { hvtest::Wheel(c, 5, 5, 120); }},
        {"key", [](TWinControl* c) { hvtest::KeyPress(c, Qt::Key_A, "a"); }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        ComeToRest();
        Tick();
        ASSERT_FALSE(Timer()->Enabled());
        InputBase()->SetTickTime(1);
        input.give(ClientAreaOf(*main));
        EXPECT_TRUE(Timer()->Enabled());
        EXPECT_NE(InputBase()->HvController()->GetTickTime(), 1u) << "the views were not stamped";
        hvtest::MouseRelease(ClientAreaOf(*main), 5, 5);
        hvtest::KeyRelease(ClientAreaOf(*main), Qt::Key_A);
        hvtest::Pump();
    }
    // Offline nothing starts it.
    ComeToRest();
    Tick();
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    hvtest::MousePress(ClientAreaOf(*main), 5, 5);
    EXPECT_FALSE(Timer()->Enabled());
    hvtest::MouseRelease(ClientAreaOf(*main), 5, 5);
}

TEST_F(PaintCycle, AMeterLeavingTheFloorOutsideTheHandlerStartsTheCycle) {
    ComeToRest();
    Tick();
    ASSERT_FALSE(Timer()->Enabled());
    // Levels that came without a request, drawn by a routine of the window
    // outside its repaint handler (as a screen's show fills its meters).
    {
        TDataCriticalSection scope(true);
        hvtest::StepMeters470(5);
    }
    face->PaintMeter();
    EXPECT_FALSE(TLevelmeter::AllAtFloor());
    EXPECT_TRUE(Timer()->Enabled());
}

// The same meter cycles, 50 ms apart at fixed ticks, run twice through the
// window's meter routine: once every cycle, once leaving out each cycle the
// paint timer's tick would leave out (nothing new arrived and every meter
// rests at the floor). The input view's picture after every cycle, drawn or
// left out, is the same in both runs: bursts, falls, held and dropping marks.
TEST_F(PaintCycle, PicturesThroughFallsAndHeldMarksAreTheSameWithTheCyclesLeftOut) {
    TBitmap* image = InputBase()->GetDBuf();
    ASSERT_NE(image, nullptr);
    // Bursts of moving levels, each followed by silence long enough for every
    // bar to fall to the floor and every mark to drop after it (a bar falls
    // 20 dB in 1.7 s: the whole scale in under 8 s).
    std::vector<int> steps;  // 0 silence, otherwise the fixture's step
    for (int burst : {1, 20})
        for (int i = 0; i < 200; ++i) steps.push_back(i < 8 ? burst + i : 0);
    steps.push_back(7);
    for (int i = 0; i < 40; ++i) steps.push_back(0);

    auto run = [&](bool leaveOut, std::vector<size_t>& pictures, int& leftOut) {
        const auto cycle = [&](DWORD tick) {
            InputBase()->SetTickTime(tick);
            if (ViewsOf(*main).Hv470MeterView)
                HvBaseOf(ViewsOf(*main).Hv470MeterView->ViewControl())->SetTickTime(tick);
            face->PaintMeter();
        };
        cycle(0);
        int last = -1;
        for (size_t i = 0; i < steps.size(); ++i) {
            const int step = steps[i];
            const bool arrived = step != last;
            if (arrived) {
                TDataCriticalSection scope(true);
                if (step) hvtest::StepMeters470(step);
                else {
                    for (auto& m : GetMeterDataHv470()->ChMeter) m.Level = -70;
                    GetMeterDataHv470()->TbOscLevel = -70;
                }
            }
            last = step;
            if (leaveOut && !arrived && TLevelmeter::AllAtFloor()) ++leftOut;
            else cycle(1000 + 50 * static_cast<DWORD>(i));
            const QImage& shown = image->Image();
            pictures.push_back(qHashBits(shown.constBits(), static_cast<size_t>(shown.sizeInBytes())));
        }
    };
    for (int hold : {0, 1, 2}) {
        SCOPED_TRACE(hold);
        GetCurDataHv470()->Settings.LevelPeakHold = static_cast<uint8_t>(hold);
        std::vector<size_t> every, waiting;
        int none = 0, leftOut = 0;
        run(false, every, none);
        run(true, waiting, leftOut);
        ASSERT_EQ(every.size(), waiting.size());
        if (hold != 2) {
            EXPECT_GT(leftOut, 0) << "no cycle was left out";
        }
        int differing = 0;
        for (size_t i = 0; i < every.size(); ++i)
            if (every[i] != waiting[i]) {
                if (++differing == 1) ADD_FAILURE() << "first different after cycle " << i;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_NE(every[3], every.back()) << "the cycles showed nothing";
    }
}

}  // namespace
