// Locks and events of the class library.
#pragma once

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
    bool IsSet() const;

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    const bool manualReset_;
    bool signalled_;
};
