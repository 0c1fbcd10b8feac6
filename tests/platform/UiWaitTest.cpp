// The UI thread's waits for workers serve what the workers send meanwhile
// (sent messages, synchronised calls), so neither thread waits for good.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Classes.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "SyncObjs.h"
#include "TestSupport.h"

namespace {

// A window that writes down its application messages and the thread they ran on.
class Receiver : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<UINT> seen;
    bool allOnUi = true;
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_APP) {
            seen.push_back(m.Msg);
            allOnUi = allOnUi && IsUiThread();
            m.Result = static_cast<LRESULT>(m.WParam) * 2;
            return;
        }
        TPanel::WndProc(m);
    }
};

// What a worker was given and found; the test owns it, so that the worker
// touches nothing of its own while its destructor waits for it.
struct Errand {
    HWND target = 0;
    std::atomic<bool> running{false};
    TEvent done{true, false};
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> synchronised{false};
    std::string rethrown;
};

// Posts one message, then sends one and synchronises twice (the second call
// throws on the UI thread), as the log writer does while it is being
// stopped; then sets the run's event.
class Worker : public TThread {
public:
    explicit Worker(Errand* run) : TThread(true), run_(run) {}

protected:
    void Execute() override {
        Errand* run = run_;
        run->running = true;
        PostMessage(run->target, WM_APP + 1, 0, 0);
        run->answer = SendMessage(run->target, WM_APP + 2, 21, 0);
        Synchronize([run] { run->synchronised = IsUiThread(); });
        try {
            Synchronize([] { throw std::runtime_error("from the UI thread"); });
        } catch (const std::exception& e) {
            run->rethrown = e.what();
        }
        run->done.SetEvent();
    }

private:
    Errand* run_;
};

}  // namespace

TEST(UiWait, AWorkerThatSendsWhileTheUiThreadWaitsForItIsServed) {
    TForm form(nullptr);
    auto* receiver = new Receiver(&form);
    receiver->SetParent(&form);
    HWND h = receiver->Handle();
    hvtest::Pump();
    enum class Wait { ThreadWaitFor, EventWaitFor, Destructor };
    for (Wait how : {Wait::ThreadWaitFor, Wait::EventWaitFor, Wait::Destructor}) {
        receiver->seen.clear();
        Errand run;
        run.target = h;
        auto* worker = new Worker(&run);
        worker->Start();
        switch (how) {
            // Waits without a limit: a worker deleted before its thread has
            // even entered Execute would be called through its base part.
            case Wait::ThreadWaitFor: EXPECT_TRUE(worker->WaitFor(INFINITE)); break;
            case Wait::EventWaitFor: EXPECT_EQ(run.done.WaitFor(INFINITE), wrSignaled); break;
            case Wait::Destructor:
                // Deleted once it runs (a thread object deleted before its
                // thread starts is a fault of the caller); the destructor
                // waits for the thread to end.
                while (!run.running) std::this_thread::yield();
                break;
        }
        delete worker;
        int which = static_cast<int>(how);
        EXPECT_TRUE(run.done.IsSet()) << which;
        EXPECT_EQ(run.answer, 42) << which;
        EXPECT_TRUE(run.synchronised) << which;
        EXPECT_EQ(run.rethrown, "from the UI thread") << which;
        // Only the sent message came through during the wait; the posted one
        // waits for the event loop.
        EXPECT_EQ(receiver->seen, (std::vector<UINT>{WM_APP + 2})) << which;
        hvtest::Pump();
        EXPECT_EQ(receiver->seen, (std::vector<UINT>{WM_APP + 2, WM_APP + 1})) << which;
        EXPECT_TRUE(receiver->allOnUi);
    }
}

TEST(UiWait, AnExceptionThatEndsExecuteEndsTheThreadOnly) {
    struct Failing : TThread {
        Failing() : TThread(true) {}
        void Execute() override { throw Exception("worker failed"); }
    } t;
    t.Start();
    // However slow the machine: leaving this scope before Execute has run
    // would call it through the base class part that is left.
    EXPECT_TRUE(t.WaitFor(INFINITE));
    ASSERT_TRUE(t.FatalException() != nullptr);
    EXPECT_THROW(std::rethrow_exception(t.FatalException()), Exception);
}
