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

bool TEvent::IsSet() const {
    std::lock_guard<std::mutex> lock(m_);
    return signalled_;
}

TWaitResult TEvent::WaitFor(DWORD timeoutMs) {
    std::unique_lock<std::mutex> lock(m_);
    auto ready = [this] { return signalled_; };
    if (timeoutMs == INFINITE) cv_.wait(lock, ready);
    else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) return wrTimeout;
    if (!manualReset_) signalled_ = false;
    return wrSignaled;
}
