#include "SyncObjs.h"

#include <chrono>

void TEvent::SetEvent() {
    {
        std::lock_guard<std::mutex> lock(m_);
        signalled_ = true;
    }
    if (manualReset_) cv_.notify_all();
    else cv_.notify_one();
}

void TEvent::ResetEvent() {
    std::lock_guard<std::mutex> lock(m_);
    signalled_ = false;
}

namespace {
// How long the UI thread sleeps at most before it looks at the calls that
// workers sent it.
constexpr auto kUiWaitSlice = std::chrono::milliseconds(2);
}  // namespace

TWaitResult TEvent::WaitFor(DWORD timeoutMs) {
    std::unique_lock<std::mutex> lock(m_);
    auto ready = [this] { return signalled_.load(std::memory_order_relaxed); };
    if (!IsUiThread()) {
        if (timeoutMs == INFINITE) cv_.wait(lock, ready);
        else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) return wrTimeout;
    } else {
        // The UI thread waits in slices and serves what workers sent it
        // between them: the worker it waits for may be sending.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!ready()) {
            lock.unlock();
            ServeSentMessages();
            lock.lock();
            if (ready()) break;
            auto slice = kUiWaitSlice;
            if (timeoutMs != INFINITE) {
                auto left = deadline - std::chrono::steady_clock::now();
                if (left <= std::chrono::steady_clock::duration::zero()) return wrTimeout;
                if (left < slice)
                    slice = std::chrono::duration_cast<std::chrono::milliseconds>(left) + std::chrono::milliseconds(1);
            }
            cv_.wait_for(lock, slice, ready);
        }
    }
    if (!manualReset_) signalled_.store(false, std::memory_order_relaxed);
    return wrSignaled;
}
