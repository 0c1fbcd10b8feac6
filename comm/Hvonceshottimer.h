// A one-shot timer that any thread may start or stop; it fires on the main
// thread. A tick that was stopped, restarted or outlived by its timer is
// ignored. (The mode-change timer of the link; a start while running
// re-arms it with the new interval.)
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Windows.h"

class THvOneShotTimer {
public:
    explicit THvOneShotTimer(std::function<void()> onTimer);
    ~THvOneShotTimer();
    THvOneShotTimer(const THvOneShotTimer&) = delete;
    THvOneShotTimer& operator=(const THvOneShotTimer&) = delete;

    void Start(DWORD intervalMs);
    void Stop();
    bool Enabled() const;

private:
    struct State {
        std::mutex m;
        unsigned generation = 0;
        bool enabled = false;
        bool alive = true;
        std::function<void()> onTimer;
    };
    std::shared_ptr<State> state_;
};
