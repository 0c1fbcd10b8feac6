// The paint timer's cycle online waits while nothing arrives and every meter
// rests at the bottom of its scale, or every meter the last cycle set rests
// where it stands, and starts again on anything it would draw: a meter
// message from another thread, the operator's input, a meter that leaves the
// floor or moves outside the repaint handler. While it waits the screen is
// what the running cycle would show, and after it the meters go on exactly
// as if no cycle had been left out.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>

#include <thread>
#include <utility>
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
#include "Mainmenu.h"
#include "Mainviewslots.h"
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

public:
    // Every channel's level (dB), as a meter message of one level leaves it.
    static void Level(int db) {
        TDataCriticalSection scope(true);
        GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();
        for (auto& m : meter->ChMeter) m.Level = db;
        meter->TbOscLevel = db;
    }
    // What every level meter under a control shows.
    static void MetersOf(TControl* control, std::vector<int>* shown) {
        if (auto* m = dynamic_cast<TLevelmeter*>(control)) {
            shown->insert(shown->end(), {m->ShownLevel(0), m->ShownLevel(1), m->Peek(), m->Peek2()});
            return;
        }
        if (auto* w = dynamic_cast<TWinControl*>(control))
            for (int i = 0; i < w->ControlCount(); ++i) MetersOf(w->Controls(i), shown);
    }

protected:
    TTimer* Timer() { return PaintTimerOf(*main); }
    IHvBase* InputBase() { return HvBaseOf(ViewsOf(*main)[TViewId::Hv470InputView]->ViewControl()); }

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

// Levels that stop arriving above the floor: once a cycle has set every
// meter where it rests and nothing moved, the next tick lets the cycle wait;
// a meter that moves outside the handler meanwhile starts it again.
TEST_F(PaintCycle, AboveTheFloorTheCycleWaitsOnceEveryMeterRests) {
    Level(-10);
    SetPaintMeter();
    Tick();
    ASSERT_TRUE(Timer()->Enabled()) << "the meters moved";
    Tick();
    EXPECT_TRUE(Timer()->Enabled()) << "the cycle that moved them is followed by one";
    ASSERT_FALSE(TLevelmeter::AllAtFloor());
    maintest::TraceCapture trace;
    Tick();
    EXPECT_FALSE(Timer()->Enabled()) << "every meter rests: the cycle waits";
    EXPECT_TRUE(trace.Started().empty()) << "the tick drew nothing";
    EXPECT_TRUE(TLevelmeter::CyclesWait());

    // A drop drawn outside the handler (as a screen's show fills its
    // meters) falls over the next cycles: they run again.
    Level(-40);
    face->PaintMeter();
    EXPECT_TRUE(Timer()->Enabled());
    EXPECT_FALSE(TLevelmeter::CyclesWait());
    Tick();
    EXPECT_TRUE(Timer()->Enabled()) << "the bars fall";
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
            if (ViewsOf(*main)[TViewId::Hv470MeterView])
                HvBaseOf(ViewsOf(*main)[TViewId::Hv470MeterView]->ViewControl())->SetTickTime(tick);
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

namespace {

// One step of the pictures' cycles: the fixture's moving levels of a step,
// or one level on every channel (step 0).
struct TLevels {
    int step, db;
    bool operator==(const TLevels&) const = default;
};

// Bursts of moving levels, each ending on a steady level above the floor held
// longer than any hold but until reset (a level at the top of the scale, then
// a lower one after a burst), a drop the bars take seconds to fall from, and
// silence down to the floor.
std::vector<TLevels> RestingSteps(int top, int low, int silence) {
    std::vector<TLevels> steps;
    auto add = [&](TLevels l, int n) { steps.insert(steps.end(), static_cast<size_t>(n), l); };
    for (int i = 0; i < 8; ++i) add({1 + i, 0}, 1);
    add({0, top}, 80);
    add({0, low}, 100);
    for (int i = 0; i < 8; ++i) add({20 + i, 0}, 1);
    add({0, (top + low) / 2}, 110);
    add({0, silence}, 200);
    add({7, 0}, 1);
    add({0, silence}, 40);
    return steps;
}

// What a view shows after a cycle: its picture and each meter's levels.
struct TShown {
    size_t picture;
    std::vector<int> meters;
    bool operator==(const TShown&) const = default;
};

// The steps' cycles 50 ms apart at fixed ticks on the shown `view`, each
// step's levels set by `set`: every cycle run, or (leaveOut) the cycles left
// out that the paint timer's tick leaves out (nothing new arrived, and every
// meter at the floor or every meter the last cycle set resting with none
// moved), a new level starting them again as a meter message does; those
// left out above the floor are counted in `leftOut`.
std::vector<TShown> RunCycles(TScreenMain& face, TControl* view, const std::vector<TLevels>& steps,
                              void (*set)(const TLevels&), bool leaveOut, int* leftOut) {
    std::vector<TShown> shown;
    const auto cycle = [&](DWORD tick) {
        HvBaseOf(view)->SetTickTime(tick);
        face.PaintMeter();
    };
    cycle(0);
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool arrived = i == 0 || steps[i] != steps[i - 1];
        if (arrived) set(steps[i]);
        const DWORD tick = 1000 + 50 * static_cast<DWORD>(i);
        if (leaveOut && TLevelmeter::CyclesWait() && arrived) TLevelmeter::ResumeCycles(tick);
        if (leaveOut && !TLevelmeter::CyclesWait() && !arrived &&
            (TLevelmeter::AllAtFloor() || TLevelmeter::CycleRests()))
            TLevelmeter::PauseCycles(50);
        if (!TLevelmeter::CyclesWait()) cycle(tick);
        else if (!TLevelmeter::AllAtFloor()) ++*leftOut;
        const QImage& picture = HvBaseOf(view)->GetDBuf()->Image();
        TShown now{qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())), {}};
        PaintCycle::MetersOf(view, &now.meters);
        shown.push_back(std::move(now));
    }
    TLevelmeter::ResumeCycles(1000 + 50 * static_cast<DWORD>(steps.size()));
    return shown;
}

// Both runs of the steps on a view: the same after every cycle, and moving.
void ExpectTheSameWithTheCyclesLeftOut(TScreenMain& face, TControl* view, const std::vector<TLevels>& steps,
                                       void (*set)(const TLevels&)) {
    int none = 0, leftOut = 0;
    const std::vector<TShown> every = RunCycles(face, view, steps, set, false, &none);
    const std::vector<TShown> waiting = RunCycles(face, view, steps, set, true, &leftOut);
    ASSERT_EQ(every.size(), waiting.size());
    EXPECT_GT(leftOut, 0) << "no cycle was left out above the floor";
    int differing = 0;
    for (size_t i = 0; i < every.size(); ++i)
        if (!(every[i] == waiting[i])) {
            if (++differing == 1) ADD_FAILURE() << "first different after cycle " << i;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(every[3].picture, every[200].picture) << "the cycles showed nothing";
    EXPECT_NE(every[130].meters, every[200].meters) << "the meters did not fall";
}

}  // namespace

// As above, with the cycles left out that the paint timer's tick now leaves
// out: also those after a cycle in which every meter set rested above the
// floor and none moved. On the input screen and on the meter screen (fed on
// every cycle through the meters a view leaves out while they rest), the
// view's picture and what each of its meters shows after every cycle, drawn
// or left out, are the same as with every cycle run: falls after a long wait
// do not jump, held marks drop when they would have.
TEST_F(PaintCycle, PicturesAreTheSameWithTheCyclesLeftOutWhileEveryMeterRests) {
    const std::vector<TLevels> steps = RestingSteps(20, -30, -70);
    const auto set = [](const TLevels& l) {
        if (!l.step) return Level(l.db);
        TDataCriticalSection scope(true);
        hvtest::StepMeters470(l.step);
    };
    struct Screen {
        const char* name;
        IHvView* (*show)(TScreenMain&, TFmMain&);
    };
    const Screen screens[] = {
        {"INPUT1", [](TScreenMain&, TFmMain& m) { return ViewsOf(m)[TViewId::Hv470InputView]; }},
        {"METER",
         [](TScreenMain& face, TFmMain& m) {
             face.MnView_MeterClick(nullptr);
             hvtest::Pump(20);
             return ViewsOf(m)[TViewId::Hv470MeterView];
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        IHvView* view = screen.show(*face, *main);
        ASSERT_NE(view, nullptr);
        for (int hold : {0, 1, 2}) {
            SCOPED_TRACE(hold);
            GetCurDataHv470()->Settings.LevelPeakHold = static_cast<uint8_t>(hold);
            ExpectTheSameWithTheCyclesLeftOut(*face, view->ViewControl(), steps, set);
        }
    }
}

// The same on an older console, whose strips set their meters on every cycle
// themselves: its INPUT, BUS (AIR, announcement, talkback and monitor meters)
// and MATRIX screens. Its meter words are decibels of 0 and up.
TEST_F(PaintCycle, PicturesOfAnOlderConsoleAreTheSameWithTheCyclesLeftOut) {
    face->InitModelData(MODEL_KIND_HV680);
    face->UpdateModeView();
    hvtest::Pump();
    const std::vector<TLevels> steps = RestingSteps(20, 2, 0);
    const auto set = [](const TLevels& l) {
        TDataCriticalSection scope(true);
        GST_PKT_METER_DISTRIBUTION_FMT* meter = GetMeterData();
        for (int dsp = 0; dsp < 96; ++dsp)
            for (auto& w : meter->ChMeter[dsp].Level)
                w = static_cast<uint16_t>(l.step ? (dsp * 7 + l.step * 11) % 21 : l.db);
    };
    struct Screen {
        const char* name;
        const char* item;  // the View menu's, or none
        TViewId view;
    };
    const Screen screens[] = {{"INPUT", nullptr, TViewId::InputView},
                              {"BUS", "UIMenuViewMultiMix", TViewId::BusView},
                              {"MATRIX", "UIMenuViewMultiMtrx", TViewId::MatrixView}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        if (screen.item) MenusOf(*main).Item(screen.item)->Click();
        hvtest::Pump();
        IHvView* view = ViewsOf(*main)[screen.view];
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsViewShown());
        ExpectTheSameWithTheCyclesLeftOut(*face, view->ViewControl(), steps, set);
    }
}
