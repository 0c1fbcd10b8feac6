// The one worker-thread pattern of the program.
//
// A thread runs cycles of work, each made of BeginEvent (is there work?),
// ExecEvent (do it) and EndEvent, either back to back (Continuous) or one cycle
// each time its wake-up event is signalled. The wait is never longer than
// 1,000 ms, so a waiting thread notices a terminate request within a second
// even when nobody signals it. The thread is created suspended; its owner
// starts it, ends it with TerminateWait and destroys it.
#pragma once

#include <atomic>

#include "Classes.h"
#include "SyncObjs.h"

template <class T>
class THvThread : public TThread {
public:
    static constexpr DWORD kWaitMs = 1000;

    THvThread(T* owner, TEvent* waitEvent) : TThread(true), Owner(owner), WaitEvent_(waitEvent) {}

    // Waits for a thread that still runs before anything of this object goes.
    // A subclass whose cycle uses its own members must end the thread in its
    // own destructor (TerminateWait, then WaitFor), before those members go.
    ~THvThread() override {
        Terminate();
        if (TEvent* e = WaitEvent_.load()) e->SetEvent();
        WaitFor(INFINITE);
        Owner = nullptr;
        WaitEvent_.store(nullptr);
    }

    // Stores the wake-up event (null allowed); it is not owned.
    virtual void SetWaitEvent(TEvent* waitEvent) { WaitEvent_.store(waitEvent); }
    TEvent* WaitEvent() const { return WaitEvent_.load(); }
    virtual void StartContinuous() { Continuous.store(true); }
    virtual void StopContinuous() { Continuous.store(false); }
    bool IsContinuous() const { return Continuous.load(); }

    // Asks the thread to end, wakes it and waits for it at most 1,000 ms:
    // wrSignaled when it has ended, wrTimeout when it still runs (it is not
    // forced down; the destructor waits for it).
    virtual TWaitResult TerminateWait() {
        Terminate();
        if (TEvent* e = WaitEvent_.load()) e->SetEvent();
        return WaitFor(kWaitMs) ? wrSignaled : wrTimeout;
    }

    T* Owner;

protected:
    void Execute() override {
        PrepareThread();
        while (!Terminated()) {
            while (Continuous.load() && !Terminated()) RunCycle();
            if (TEvent* e = WaitEvent_.load()) {
                TWaitResult r = e->WaitFor(kWaitMs);
                if (Terminated() || r != wrSignaled) continue;
                e->ResetEvent();
            }
            RunCycle();
        }
        FinishThread();
    }

    virtual void PrepareThread() {}
    virtual void FinishThread() {}
    // Start of a cycle: true when the cycle has work.
    virtual bool BeginEvent() = 0;
    virtual void ExecEvent() = 0;
    virtual void EndEvent() {}

    std::atomic<bool> Continuous{false};

private:
    void RunCycle() {
        if (!BeginEvent() || Terminated()) return;
        ExecEvent();
        if (!Terminated()) EndEvent();
    }

    std::atomic<TEvent*> WaitEvent_;
};
