#include <gtest/gtest.h>

#include <atomic>

#include "Hvthread.h"
#include "SyncObjs.h"
#include "TestSupport.h"

namespace {

// A worker whose cycles the test can steer and count.
class Worker : public THvThread<Worker> {
public:
    explicit Worker(TEvent* e) : THvThread<Worker>(this, e) {}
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

TEST(THvThread, RunsOneCycleForEachSignal) {
    TEvent e(true, false);
    Worker w(&e);
    w.Start();
    Sleep(30);
    EXPECT_EQ(w.execs.load(), 0);  // waits for its event
    e.SetEvent();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return w.ends.load() == 1; }));
    EXPECT_FALSE(e.IsSet());  // the loop reset the manual event
    EXPECT_EQ(w.prepared.load(), 1);
    e.SetEvent();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return w.ends.load() == 2; }));
}

TEST(THvThread, TerminateWaitWakesAWaitingThread) {
    TEvent e(true, false);
    Worker w(&e);
    w.Start();
    Sleep(20);
    EXPECT_EQ(w.TerminateWait(), wrSignaled);  // ended within the 1,000 ms wait
    EXPECT_EQ(w.finished.load(), 1);
    EXPECT_EQ(w.execs.load(), 0);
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
