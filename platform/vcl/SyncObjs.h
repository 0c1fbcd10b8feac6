// Locks and events of the class library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Windows.h"

// Re-entrant for the owning thread, as the data lock needs.
class TCriticalSection {
public:
    void Acquire() { m_.lock(); }
    void Release() { m_.unlock(); }
    bool TryEnter() { return m_.try_lock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }

private:
    std::recursive_mutex m_;
};

enum class TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };
using enum TWaitResult;

constexpr DWORD INFINITE = 0xFFFFFFFF;

// A manual- or auto-reset event with a timed wait.
class TEvent {
public:
    explicit TEvent(bool manualReset = true, bool initialState = false)
        : manualReset_(manualReset), signalled_(initialState) {}
    void SetEvent();
    void ResetEvent();
    TWaitResult WaitFor(DWORD timeoutMs = INFINITE);
    // Reads the state without taking the event's lock, so a thread may poll
    // it in a spin; what the setter wrote before SetEvent is visible once it
    // reads true.
    bool IsSet() const { return signalled_.load(std::memory_order_acquire); }

private:
    std::mutex m_;
    std::condition_variable cv_;
    const bool manualReset_;
    std::atomic<bool> signalled_;  // written under m_
};
