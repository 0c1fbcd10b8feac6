// Threads of the class library.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "SyncObjs.h"
#include "System.h"

enum class TThreadPriority { tpLower, tpNormal };
using enum TThreadPriority;

// A thread object: created suspended or running, runs Execute once.
// Terminate only raises the flag; the destructor asks a running thread to
// terminate and waits for it.
class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }
    // Waits until Execute has returned; false on timeout. INFINITE waits for good.
    bool WaitFor(DWORD timeoutMs = INFINITE);
    bool Finished() const { return finished_.IsSet(); }
    bool Started() const { return started_; }
    // Lowers the thread's scheduling priority (below normal); call before or after Start.
    void SetPriority(TThreadPriority priority);
    bool FreeOnTerminate = false;

    // Runs `fn` on the UI thread later (asynchronously); safe from any thread.
    static void Queue(std::function<void()> fn);
    // Runs `fn` on the UI thread and waits for it; runs at once on the UI thread.
    static void Synchronize(std::function<void()> fn);

protected:
    virtual void Execute() = 0;

private:
    void Run();
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    TEvent finished_{true, false};
    bool started_ = false;
    std::atomic<TThreadPriority> priority_{tpNormal};
    std::mutex startMutex_;
};
