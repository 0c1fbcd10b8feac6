// The main of a benchmark executable: the Qt application object the measured
// code needs (QCoreApplication, or QApplication for widgets), then Google
// Benchmark's own steps.
//
// Fixtures that hold widgets, timers or other Qt objects are made on first
// use and freed by a clean-up given to BeforeAppEnds (or by the teardown
// argument): Qt objects must go before the application object does, which a
// static's destructor, run after main returns, cannot promise.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace hvbench {

inline std::vector<std::function<void()>>& CleanUps() {
    static std::vector<std::function<void()>> cleanUps;
    return cleanUps;
}

// Runs `cleanUp` after the last benchmark, before the application object ends
// (the latest registered first).
inline void BeforeAppEnds(std::function<void()> cleanUp) { CleanUps().push_back(std::move(cleanUp)); }

}  // namespace hvbench

template <class App>
int RunBenchmarks(int argc, char** argv, const std::function<void()>& teardown = {}) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What the benchmarks made with the application object goes before it.
    auto& cleanUps = hvbench::CleanUps();
    while (!cleanUps.empty()) {
        auto cleanUp = std::move(cleanUps.back());
        cleanUps.pop_back();
        cleanUp();
    }
    if (teardown) teardown();
    return 0;
}
