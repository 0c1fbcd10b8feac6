#include "IdleSteps.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

// Apart enough for the loop to serve what comes between.
constexpr int kStepGapMs = 10;

}  // namespace

void TIdleSteps::Start(std::vector<std::function<void()>> steps) {
    if (!QCoreApplication::instance()) return;
    const bool running = !steps_.empty();
    steps_ = std::move(steps);
    if (!running && !steps_.empty()) TakeLater();
}

void TIdleSteps::TakeLater() {
    QTimer::singleShot(kStepGapMs, qApp, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) TakeNext();
    });
}

void TIdleSteps::TakeNext() {
    if (steps_.empty()) return;
    const std::function<void()> step = steps_.front();
    steps_.erase(steps_.begin());
    step();
    if (!steps_.empty()) TakeLater();
}
