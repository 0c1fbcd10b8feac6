/*
 * Checks which thread runs a window handle's handler, and when: posted messages wait in a queue
 * until the test thread pumps, while a sent one hands the handler's Result back to its caller.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestSupport.h"
#include "Windows.h"

TEST(Messages, PostedMessagesArriveInOrderOnUiThread) {
    std::vector<UINT> got;
    bool allOnUi = true;
    HWND h = AllocateHWnd([&](TMessage& m) {
        got.push_back(m.Msg);
        allOnUi = allOnUi && IsUiThread();
    });
    std::thread worker([&] {
        EXPECT_TRUE(PostMessage(h, WM_APP + 1, 0, 0));
        EXPECT_TRUE(PostMessage(h, WM_APP + 2, 0, 0));
    });
    worker.join();
    // The worker has finished, yet nothing was delivered, since posting only queues and this
    // thread has not pumped.
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(hvtest::PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
    EXPECT_TRUE(allOnUi);
    DeallocateHWnd(h);
}

TEST(Messages, DeadHandleRefusedAndQueuedMessageDropped) {
    int calls = 0;
    HWND h = AllocateHWnd([&](TMessage&) { ++calls; });
    EXPECT_TRUE(PostMessage(h, WM_APP, 0, 0));
    DeallocateHWnd(h);
    // Without this pump calls would stay 0 even if the queued message had survived.
    hvtest::Pump(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(PostMessage(h, WM_APP, 0, 0));
    EXPECT_EQ(SendMessage(h, WM_APP, 0, 0), 0);
    EXPECT_FALSE(PostMessage(0, WM_APP, 0, 0));
    HWND h2 = AllocateHWnd([](TMessage&) {});
    EXPECT_NE(h2, h);  // handles are not reused
    DeallocateHWnd(h2);
}

TEST(Messages, SendFromWorkerBlocksUntilUiThreadRanIt) {
    HWND h = AllocateHWnd([](TMessage& m) {
        EXPECT_TRUE(IsUiThread());
        m.Result = static_cast<LRESULT>(m.WParam * 2);
    });
    std::atomic<LRESULT> result{-1};
    std::thread worker([&] { result = SendMessage(h, WM_APP + 105, 21, 0); });
    // Pump before joining: the worker stays blocked in SendMessage until this thread runs the
    // handler, which turns 21 into 42. The initial -1 means no answer yet.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return result.load() != -1; }));
    worker.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(SendMessage(h, WM_APP, 5, 0), 10);  // on the UI thread: at once
    DeallocateHWnd(h);
}
