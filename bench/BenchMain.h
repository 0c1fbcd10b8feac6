// The main of a benchmark executable: the Qt application object the measured
// code needs (QCoreApplication, or QApplication for widgets), then Google
// Benchmark's own steps.
#pragma once

#include <benchmark/benchmark.h>

template <class App>
int RunBenchmarks(int argc, char** argv) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
