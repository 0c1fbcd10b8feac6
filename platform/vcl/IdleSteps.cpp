#include "IdleSteps.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

// Apart enough for the loop to serve what comes between.
constexpr int kStepGapMs = 10;

// Instances with steps still to take (UI thread only, as the steps).
int underWay = 0;

}  // namespace

TIdleSteps::~TIdleSteps() {
    if (counted_) --underWay;
}

bool TIdleSteps::AnyUnderWay() { return underWay > 0; }

void TIdleSteps::Count() {
    const bool now = !steps_.empty();
    if (now == counted_) return;
    counted_ = now;
    underWay += now ? 1 : -1;
}

void TIdleSteps::Start(std::vector<std::function<void()>> steps) {
    if (!QCoreApplication::instance()) return;
    const bool running = !steps_.empty();
    steps_ = std::move(steps);
    Count();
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
    Count();
    if (!steps_.empty()) TakeLater();
}
