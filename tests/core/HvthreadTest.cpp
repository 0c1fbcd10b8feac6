#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Hvthread.h"
#include "SyncObjs.h"
#include "TestSupport.h"

namespace {

// A worker whose cycles the test can steer and count.
class Worker : public THvThread<Worker> {
public:
    // `spin`: the cap of the spin on the event (0 sleeps at once).
    explicit Worker(TEvent* e, DWORD spin = 0) : THvThread<Worker>(this, e) { SetWaitSpin(spin); }
    ~Worker() override {
        TerminateWait();
        release.SetEvent();
        WaitFor(INFINITE);
    }

    std::atomic<int> begins{0}, execs{0}, ends{0}, prepared{0}, finished{0};
    std::atomic<bool> hasWork{true};
    std::atomic<int> execSleepMs{0};
    // While set, a cycle stays in ExecEvent until the test releases it.
    std::atomic<bool> holdExec{false};
    TEvent release{true, false};
    std::atomic<bool> terminateInBegin{false};

protected:
    void PrepareThread() override { ++prepared; }
    void FinishThread() override { ++finished; }
    bool BeginEvent() override {
        ++begins;
        if (terminateInBegin) Terminate();
        if (!hasWork) Sleep(1);  // a worker without work or event paces itself
        return hasWork;
    }
    void ExecEvent() override {
        ++execs;
        if (execSleepMs) Sleep(static_cast<DWORD>(execSleepMs.load()));
        if (holdExec) release.WaitFor(INFINITE);
    }
    void EndEvent() override { ++ends; }
};

}  // namespace

// A thread sleeps on its event at once, or spins on it first (a cap of
// 100 ms keeps it spinning through the test's hand-overs).
constexpr DWORD kSpinCaps[] = {0, 100000};

TEST(THvThread, RunsOneCycleForEachSignal) {
    for (DWORD cap : kSpinCaps) {
        SCOPED_TRACE(cap);
        TEvent e(true, false);
        Worker w(&e, cap);
        w.Start();
        Sleep(30);
        EXPECT_EQ(w.execs.load(), 0);  // waits for its event
        for (int n = 1; n <= 20; ++n) {
            e.SetEvent();
            ASSERT_TRUE(hvtest::PumpUntil([&] { return w.ends.load() == n; }));
        }
        EXPECT_FALSE(e.IsSet());  // the loop reset the manual event
        EXPECT_EQ(w.prepared.load(), 1);
        Sleep(20);
        EXPECT_EQ(w.begins.load(), 20);  // no cycle without a signal
    }
}

TEST(THvThread, TerminateWaitWakesAWaitingThread) {
    for (DWORD cap : kSpinCaps) {
        SCOPED_TRACE(cap);
        TEvent e(true, false);
        Worker w(&e, cap);
        w.Start();
        e.SetEvent();  // a short wait first, so a spinning thread spins now
        ASSERT_TRUE(hvtest::PumpUntil([&] { return w.ends.load() == 1; }));
        EXPECT_EQ(w.TerminateWait(), wrSignaled);  // ended within the 1,000 ms wait
        EXPECT_EQ(w.finished.load(), 1);
        EXPECT_EQ(w.execs.load(), 1);
    }
}

TEST(THvThread, ThreadWithoutEventEndsWithinItsPoll) {
    Worker w(nullptr);
    w.hasWork = false;
    w.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return w.begins.load() > 2; }));
    EXPECT_EQ(w.TerminateWait(), wrSignaled);
    EXPECT_EQ(w.execs.load(), 0);
}

TEST(THvThread, TerminateWaitGivesUpOnALongCycle) {
    TEvent e(true, false);
    Worker w(&e);
    w.holdExec = true;  // a cycle longer than the wait, however slow the machine
    w.Start();
    e.SetEvent();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return w.execs.load() == 1; }));
    EXPECT_EQ(w.TerminateWait(), wrTimeout);
    w.release.SetEvent();
    EXPECT_TRUE(w.WaitFor(INFINITE));  // it does end, after the cycle
    EXPECT_EQ(w.ends.load(), 0);       // terminate came during ExecEvent: no EndEvent
    EXPECT_EQ(w.finished.load(), 1);
}

TEST(THvThread, CycleStoppedWhenTerminateArrivesDuringBeginEvent) {
    TEvent e(true, false);
    Worker w(&e);
    w.terminateInBegin = true;
    w.Start();
    e.SetEvent();
    EXPECT_TRUE(w.WaitFor(3000));
    EXPECT_EQ(w.begins.load(), 1);
    EXPECT_EQ(w.execs.load(), 0);
    EXPECT_EQ(w.ends.load(), 0);
}

TEST(THvThread, ContinuousRunsCyclesWithoutSignals) {
    TEvent e(true, false);
    Worker w(&e);
    w.StartContinuous();
    w.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return w.ends.load() > 50; }));
    w.StopContinuous();
    EXPECT_EQ(w.TerminateWait(), wrSignaled);
}

TEST(THvThread, NeverStartedThreadTerminatesAtOnce) {
    Worker w(nullptr);
    EXPECT_EQ(w.TerminateWait(), wrSignaled);
}

// --- the spin before a wait -------------------------------------------------------

namespace {

using std::chrono::microseconds;

// A readiness test that answers true from its `n`th question on.
struct ReadyAfter {
    int n;
    int asked = 0;
    bool operator()() { return ++asked >= n; }
};

}  // namespace

TEST(THvSpinWait, SleepsAtOnceUntilItHasSeenShortWaits) {
    THvSpinWait fresh(1000);
    EXPECT_EQ(fresh.Budget(), THvSpinWait::Clock::duration::zero());
    ReadyAfter never{1 << 30};
    EXPECT_FALSE(fresh.Spin(never));
    EXPECT_EQ(never.asked, 1);  // asked once, no spin

    THvSpinWait off(0);
    for (int i = 0; i < 10; ++i) off.Note(microseconds(10));
    EXPECT_EQ(off.Budget(), THvSpinWait::Clock::duration::zero());
}

TEST(THvSpinWait, SpinsAboutTwiceTheRecentWaitsUpToTheCap) {
    THvSpinWait spin(1000);
    for (int i = 0; i < 40; ++i) spin.Note(microseconds(100));
    EXPECT_GT(spin.Budget(), microseconds(190));
    EXPECT_LT(spin.Budget(), microseconds(210));
    // Fewer than 16 questions: the spin reads no clock before the answer,
    // so no slowness of the machine can end it early.
    ReadyAfter fifth{5};
    EXPECT_TRUE(spin.Spin(fifth));
    EXPECT_EQ(fifth.asked, 5);

    for (int i = 0; i < 40; ++i) spin.Note(microseconds(800));
    EXPECT_EQ(spin.Budget(), microseconds(1000));
}

TEST(THvSpinWait, LongWaitsTurnTheSpinOffAndAShortOneBringsItBack) {
    THvSpinWait spin(1000);
    for (int i = 0; i < 40; ++i) spin.Note(microseconds(100));
    spin.Note(std::chrono::seconds(1));
    EXPECT_GT(spin.Budget(), THvSpinWait::Clock::duration::zero());  // one slow answer changes little
    spin.Note(std::chrono::seconds(1));
    spin.Note(std::chrono::seconds(3));
    EXPECT_EQ(spin.Budget(), THvSpinWait::Clock::duration::zero());  // a quiet link sleeps at once
    ReadyAfter never{1 << 30};
    EXPECT_FALSE(spin.Spin(never));
    EXPECT_EQ(never.asked, 1);
    spin.Note(microseconds(50));
    EXPECT_GT(spin.Budget(), THvSpinWait::Clock::duration::zero());
}

TEST(THvSpinWait, GivesUpWhenTheBudgetIsSpent) {
    THvSpinWait spin(50);
    for (int i = 0; i < 40; ++i) spin.Note(microseconds(10));
    ReadyAfter never{1 << 30};
    EXPECT_FALSE(spin.Spin(never));
    EXPECT_GT(never.asked, 16);  // it did spin before it gave up
}
