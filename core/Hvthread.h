// The one worker-thread pattern of the program.
//
// A thread runs cycles of work, each made of BeginEvent (is there work?),
// ExecEvent (do it) and EndEvent, either back to back (Continuous) or one cycle
// each time its wake-up event is signalled. The wait is never longer than
// 1,000 ms, so a waiting thread notices a terminate request within a second
// even when nobody signals it. The thread is created suspended; its owner
// starts it, ends it with TerminateWait and destroys it.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Classes.h"
#include "SyncObjs.h"

// A short spin before a worker sleeps on its wake-up, as adaptive locks do.
//
// Handing work to a sleeping thread costs the waker a wake-up call and the
// sleeper the time its idle core takes to come back (tens of microseconds on
// a virtual machine); a thread that is still spinning takes the work at once.
// The spin follows the waits it has seen: while they are shorter than the cap
// it spins for about twice their length, and when they grow longer (a quiet
// link, a slow peer) it stops spinning and sleeps at once.
//
// What the spin may spend is bounded, so that a steady stream of waits a
// little shorter than the cap (notices a few hundred microseconds apart)
// cannot keep it spinning all the time: a credit of spin time grows with the
// thread's time at kShare of it and by kSavedPerServedWait for each wait the
// spin served (the wake-up it saved), up to kMostCredit, and each spin spends
// what it spun. A spin runs only when the credit covers the whole of it (a
// spin cut short would most likely end in the sleep all the same). So over
// any stretch the spin takes at most kShare of the time, what its served
// waits saved and the credit it began with; a burst of quick hand-overs
// after a quiet spell (a synchronisation) is spun through. A thread whose
// waits something else paces (a rest after each piece of work) may leave
// its spin unbounded (SetBounded). Each object belongs to the one thread
// that waits; only the cap and the bound may be set from another, before
// the waits begin.
class THvSpinWait {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = Clock::time_point (*)();

    // The share of the thread's time the spin may always take ...
    static constexpr int kShareDivisor = 50;  // 2 %
    // ... what a wait the spin served adds: the sleeper's wake-up it saved ...
    static constexpr Clock::duration kSavedPerServedWait = std::chrono::microseconds(40);
    // ... and the most credit a quiet spell stores.
    static constexpr Clock::duration kMostCredit = std::chrono::milliseconds(20);

    // `now` is the clock the spin reads (a test gives its own).
    explicit THvSpinWait(DWORD capUs = 0, NowFn now = &Clock::now)
        : capUs_(capUs), now_(now), credit_(kMostCredit), refilled_(now()) {}

    // 0 turns the spin off.
    void SetCap(DWORD capUs) { capUs_.store(capUs, std::memory_order_relaxed); }
    DWORD Cap() const { return capUs_.load(std::memory_order_relaxed); }
    // False: the spin spends no credit and runs whenever its budget says.
    void SetBounded(bool bounded) { bounded_.store(bounded, std::memory_order_relaxed); }

    // How long the next wait spins before it sleeps, credit allowing.
    Clock::duration Budget() const {
        const auto cap = std::chrono::microseconds(Cap());
        if (cap.count() == 0 || average_ >= cap) return Clock::duration::zero();
        return std::min<Clock::duration>(cap, 2 * average_ + std::chrono::microseconds(2));
    }
    // The spin time still to be spent, as of the last spin.
    Clock::duration Credit() const { return credit_; }
    // All the time spun so far.
    Clock::duration Spent() const { return spent_; }

    // Polls `ready` until it holds or the budget is spent; true when it holds.
    // `ready` is asked at least once; without the credit for the whole
    // budget, only once.
    template <class Ready>
    bool Spin(Ready&& ready) {
        const Clock::duration budget = Budget();
        if (ready()) return true;
        if (budget == Clock::duration::zero()) return false;
        const Clock::time_point start = now_();
        const bool bounded = bounded_.load(std::memory_order_relaxed);
        if (bounded) {
            Refill(start);
            if (credit_ < budget) return false;
        }
        const Clock::time_point end = start + budget;
        for (unsigned i = 1;; ++i) {
            Pause();
            if (ready()) return Spun(start, now_(), true, bounded);
            if ((i & 15) == 0) {
                const Clock::time_point now = now_();
                if (now >= end) return Spun(start, now, ready(), bounded);
            }
        }
    }

    // The length of the whole wait (spin and sleep) that has just ended. A
    // long one counts as twice the cap at most, so that a burst after a quiet
    // spell brings the spin back within a few waits.
    void Note(Clock::duration waited) {
        const auto limit = 2 * std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(Cap()));
        if (waited > limit) waited = limit;
        if (average_ > limit) average_ = limit;
        average_ += (waited - average_) / 4;
    }

private:
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    void Refill(Clock::time_point now) {
        if (now > refilled_) credit_ = std::min(kMostCredit, credit_ + (now - refilled_) / kShareDivisor);
        refilled_ = now;
    }

    // Books a spin from `start` to `now`; `served` when the wait ended in it.
    bool Spun(Clock::time_point start, Clock::time_point now, bool served, bool bounded) {
        const Clock::duration spun = now - start;
        spent_ += spun;
        if (!bounded) return served;
        credit_ -= spun;
        if (served) credit_ = std::min(kMostCredit, credit_ + kSavedPerServedWait);
        return served;
    }

    std::atomic<DWORD> capUs_;
    std::atomic<bool> bounded_{true};
    const NowFn now_;
    // Recent waits, smoothed; starts long, so a fresh thread sleeps until
    // it has seen short waits.
    Clock::duration average_ = std::chrono::hours(1);
    Clock::duration credit_;
    Clock::time_point refilled_;
    Clock::duration spent_ = Clock::duration::zero();
};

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
    // Spin up to `capUs` on the wake-up event before sleeping on it (see
    // THvSpinWait), within the spin's credit unless `bounded` is false; 0,
    // the default, sleeps at once. Set before the thread starts.
    void SetWaitSpin(DWORD capUs, bool bounded = true) {
        spin_.SetCap(capUs);
        spin_.SetBounded(bounded);
    }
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
                TWaitResult r = wrSignaled;
                // An event already set (a cycle that set it for the next one)
                // is no hand-over: only real waits teach the spin.
                if (!e->IsSet()) {
                    const auto start = THvSpinWait::Clock::now();
                    if (!spin_.Spin([&] { return e->IsSet() || Terminated(); })) r = e->WaitFor(kWaitMs);
                    spin_.Note(THvSpinWait::Clock::now() - start);
                }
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
    THvSpinWait spin_;

    void RunCycle() {
        if (!BeginEvent() || Terminated()) return;
        ExecEvent();
        if (!Terminated()) EndEvent();
    }

    std::atomic<TEvent*> WaitEvent_;
};
