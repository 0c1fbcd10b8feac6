#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <utility>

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

// --- what the spin may spend ------------------------------------------------------

namespace {

using Clock = THvSpinWait::Clock;

// A clock the test moves: every question of the spin's readiness but the
// first of a wait takes a microsecond of it, so a spin lasts as long as it
// asks.
Clock::time_point g_now;
Clock::time_point FakeNow() { return g_now; }

// A stream of hand-overs, each `apart` after the last one's work began: the
// thread waits, spinning first when it may, takes the work (`work` long) and
// waits again. What the stream shows of the spin.
struct Stream {
    int waits = 0, served = 0;
    Clock::duration spun{};  // the time spent inside Spin
};

Stream RunStream(THvSpinWait& spin, Clock::duration apart, Clock::duration work, Clock::duration length) {
    Stream s;
    const Clock::time_point end = g_now + length;
    while (g_now < end) {
        const Clock::time_point start = g_now, arrives = start + apart - work;
        bool first = true;
        const bool served = spin.Spin([&] {
            if (!std::exchange(first, false)) g_now += microseconds(1);
            return g_now >= arrives;
        });
        s.spun += g_now - start;
        if (g_now < arrives) g_now = arrives;  // asleep until it came
        spin.Note(g_now - start);
        ++s.waits;
        s.served += served;
        g_now += work;
    }
    return s;
}

double Share(Clock::duration part, Clock::duration whole) {
    return std::chrono::duration<double>(part) / std::chrono::duration<double>(whole);
}

}  // namespace

TEST(THvSpinWait, ASteadyStreamOfShortWaitsSpinsWithinItsBudget) {
    // Notices 300 us apart, 25 us of work each: every wait is shorter than
    // the cap, and a spin of the cap would serve each one.
    g_now = Clock::time_point{} + std::chrono::hours(1);
    THvSpinWait spin(500, &FakeNow);
    const auto length = std::chrono::seconds(10);
    const Stream s = RunStream(spin, microseconds(300), microseconds(25), length);
    ASSERT_GT(s.waits, 30000);
    // Its budget: the share of the time, what the served waits saved, and
    // the credit it began with.
    const Clock::duration budget = Clock::duration(length) / THvSpinWait::kShareDivisor +
                                   s.served * THvSpinWait::kSavedPerServedWait + THvSpinWait::kMostCredit;
    EXPECT_LE(s.spun, budget);
    EXPECT_EQ(spin.Spent(), s.spun);
    EXPECT_LT(Share(s.spun, length), 0.05);  // not the whole thread
    EXPECT_GT(s.served, 0);                  // it still spins now and then
}

TEST(THvSpinWait, AWaitTheSpinServesEndsWithoutSleepingWhileTheBudgetAllows) {
    g_now = Clock::time_point{} + std::chrono::hours(1);
    THvSpinWait spin(500, &FakeNow);
    // Hand-overs that come sooner than a wake-up would take: each spin costs
    // less than it saves, so every wait is served, however long they go on.
    Stream s = RunStream(spin, microseconds(30), microseconds(10), std::chrono::seconds(5));
    EXPECT_GE(s.served, s.waits - 5);  // all but the first few, which teach the spin

    // A flood of longer waits spends the credit ...
    RunStream(spin, microseconds(300), microseconds(25), std::chrono::seconds(5));
    EXPECT_LT(spin.Credit(), microseconds(500));
    // ... which a quiet second brings back: a burst of a synchronisation's
    // hand-overs (200 us apart) after it is spun through at once.
    g_now += std::chrono::seconds(1);
    s = RunStream(spin, microseconds(200), microseconds(20), microseconds(200) * 40);
    EXPECT_EQ(s.served, s.waits);
    EXPECT_GE(s.waits, 40);
}

TEST(THvSpinWait, AnUnboundedSpinServesEveryWaitItsBudgetCovers) {
    // The sender's spins: paced by the protocol's rests, they spend no credit.
    g_now = Clock::time_point{} + std::chrono::hours(1);
    THvSpinWait spin(500, &FakeNow);
    spin.SetBounded(false);
    const Stream s = RunStream(spin, microseconds(300), microseconds(25), std::chrono::seconds(2));
    EXPECT_GE(s.served, s.waits - 5);
}
