// Work a first use would otherwise wait for, taken while the program is idle.
#pragma once

#include <functional>
#include <memory>
#include <vector>

// Steps taken one at a time in the order given, each a turn of the event loop
// after the last and apart enough for the loop to serve what comes between,
// so that what the operator does meanwhile is not kept waiting. Ends by
// itself; UI thread only. Steps still to take when an instance goes are
// dropped.
class TIdleSteps {
public:
    TIdleSteps() = default;
    ~TIdleSteps();
    TIdleSteps(const TIdleSteps&) = delete;
    TIdleSteps& operator=(const TIdleSteps&) = delete;

    // These steps replace those still to take, and taking them starts.
    void Start(std::vector<std::function<void()>> steps);
    // Whether every step is taken (or none was given).
    bool Done() const { return steps_.empty(); }
    // Whether any instance has steps still to take: work that can wait for
    // the program's idle work to end asks this.
    static bool AnyUnderWay();

private:
    void TakeNext();
    void TakeLater();
    // Counts this instance among those under way while it has steps.
    void Count();
    bool counted_ = false;
    std::vector<std::function<void()>> steps_;
    // Held by the instance alone: a turn that comes after it has gone finds
    // it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
