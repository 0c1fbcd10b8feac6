/*
 * Runs a callback once on the main thread after a delay. Start, Stop and the destructor each raise
 * a generation number under the state's mutex, and a tick runs the callback only if the number it
 * captured is still the current one. The state is held by shared pointer, so a tick still queued
 * after the timer object is gone finds valid memory.
 */
#include "Hvonceshottimer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

THvOneShotTimer::THvOneShotTimer(std::function<void()> onTimer) : state_(std::make_shared<State>()) {
    state_->onTimer = std::move(onTimer);
}

THvOneShotTimer::~THvOneShotTimer() {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->alive = false;
    state_->enabled = false;
    ++state_->generation;
}

void THvOneShotTimer::Start(DWORD intervalMs) {
    unsigned generation;
    {
        std::lock_guard<std::mutex> lock(state_->m);
        generation = ++state_->generation;
        state_->enabled = true;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    std::shared_ptr<State> state = state_;
    // The timer itself lives on the main thread.
    QMetaObject::invokeMethod(
        app,
        [state, generation, intervalMs, app] {
            // Precise: the protocol's waits are kept to the millisecond, where
            // Qt's default timer may fire 5 % early or late.
            QTimer::singleShot(static_cast<int>(intervalMs), Qt::PreciseTimer, app, [state, generation] {
                // The callback is copied out and run after the lock is released, because it may
                // call Start or Stop, which take the same non-recursive mutex.
                std::function<void()> fire;
                {
                    std::lock_guard<std::mutex> lock(state->m);
                    if (!state->alive || !state->enabled || state->generation != generation) return;
                    state->enabled = false;
                    fire = state->onTimer;
                }
                if (fire) fire();
            });
        },
        Qt::QueuedConnection);
}

void THvOneShotTimer::Stop() {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->enabled = false;
    ++state_->generation;
}

bool THvOneShotTimer::Enabled() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->enabled;
}
