/*
 * Checks the event, the critical section and the thread class, including calls handed from a
 * worker to the UI thread. Where a result depends on another thread, the test pumps or waits for
 * it with a condition.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Classes.h"
#include "SyncObjs.h"
#include "TestSupport.h"

TEST(TEvent, ManualResetStaysSignalledAndTimesOut) {
    TEvent e(true, false);
    EXPECT_EQ(e.WaitFor(10), wrTimeout);
    e.SetEvent();
    EXPECT_EQ(e.WaitFor(0), wrSignaled);
    EXPECT_EQ(e.WaitFor(0), wrSignaled);
    e.ResetEvent();
    EXPECT_EQ(e.WaitFor(0), wrTimeout);
}

TEST(TCriticalSection, IsReentrant) {
    TCriticalSection cs;
    cs.Acquire();
    // A lock that is not reentrant would hang here.
    cs.Acquire();
    cs.Release();
    cs.Release();
    EXPECT_TRUE(cs.TryEnter());
    cs.Leave();
}

namespace {
class CountingThread : public TThread {
public:
    CountingThread() : TThread(true) {}
    // Atomic because the worker increments it while the test reads it.
    std::atomic<int> loops{0};

protected:
    void Execute() override {
        while (!Terminated()) {
            ++loops;
            Sleep(1);
        }
    }
};
}  // namespace

TEST(TThread, SuspendedUntilStartAndStopsOnTerminate) {
    CountingThread t;
    // Gives a thread that wrongly started time to show itself.
    Sleep(20);
    EXPECT_EQ(t.loops.load(), 0);
    t.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return t.loops.load() > 0; }));
    t.Terminate();
    EXPECT_TRUE(t.WaitFor(1000));
    EXPECT_TRUE(t.Finished());
}

TEST(TThread, QueueRunsOnUiThreadLater) {
    bool ran = false;
    bool onUi = false;
    std::thread worker([&] {
        TThread::Queue([&] {
            ran = true;
            onUi = IsUiThread();
        });
    });
    worker.join();
    // The worker has ended but nothing has pumped yet, so the call must still be pending.
    EXPECT_FALSE(ran);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return ran; }));
    EXPECT_TRUE(onUi);
}
