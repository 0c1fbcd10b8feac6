// From the start of the program's process to the first paint of its main
// window, on a virtual X display (Xvfb) with the X11 platform plugin: each
// run starts HV470GUI with a fresh data folder and stops when the tool bar's
// buttons show in the main window; the program is then ended. The splash's
// two seconds do not delay the main window, which shows beside it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "BenchMain.h"
#include "XSession.h"

namespace {

xsession::Display* display = nullptr;

bool IsMain(const xsession::Window& w) { return w.geometry.width() > 800; }

void BM_StartToFirstPaint(benchmark::State& state) {
    if (!display) {
        display = new xsession::Display;
        hvbench::BeforeAppEnds([] {
            delete display;
            display = nullptr;
        });
        if (!display->Start(1920, 1080)) {
            state.SkipWithError("Xvfb cannot be started");
            return;
        }
    }
    for (auto _ : state) {
        QTemporaryDir data;
        xsession::Process program;
        const auto start = std::chrono::steady_clock::now();
        if (!program.Start(HV_PROGRAM, {{"DISPLAY", display->Name()}, {"QT_QPA_PLATFORM", "xcb"},
                                        {"PUBLIC", data.path().toStdString()}}, "/dev/null")) {
            state.SkipWithError("the program cannot be started");
            return;
        }
        // The tool bar's buttons (left part of the client area's top) are drawn.
        const xsession::Window main = display->WaitForWindow(
            program.Pid(),
            [&](const xsession::Window& w) {
                return IsMain(w) && xsession::DistinctColours(display->Grab(w, QRect(330, 0, 340, 30))) > 4;
            },
            20000);
        const auto end = std::chrono::steady_clock::now();
        if (!main.id) {
            state.SkipWithError("no main window");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        program.Kill();
    }
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QGuiApplication>(argc, argv); }
