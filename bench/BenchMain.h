// The main of a benchmark executable: the Qt application object the measured
// code needs (QCoreApplication, or QApplication for widgets), then Google
// Benchmark's own steps.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

template <class App>
int RunBenchmarks(int argc, char** argv, const std::function<void()>& teardown = {}) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What the benchmarks made with the application object goes before it.
    if (teardown) teardown();
    return 0;
}
