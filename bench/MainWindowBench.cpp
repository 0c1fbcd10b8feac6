// The main window as the program runs it: the real window with its HV470
// views in a window of 1600 x 900 (offscreen), fed only through its repaint
// handler (WM_APP+1) and its paint timer, as the link and the setters feed
// it. Each case includes the window's own paint of what changed.
//
// - a quiet tick online: the paint timer's tick with nothing arriving (the
//   meter record unchanged); "core%" is what the ticks cost at 20 a second;
// - a meter tick online: the timer's tick after a meter record in which
//   every meter moved, with the requests a meter packet makes (the meters,
//   the active channel's dynamics); "core%" again at 20 a second; and the
//   same with the processor's caches taken by something else between ticks,
//   as they are 50 ms apart in the program;
// - a tick of a flood of fader notices online: the 32 input faders moved
//   by the data, the timer's tick and the window's paint;
// - one control's change offline: the fader setter, its repaint request,
//   the handler and the window's paint.
//
// The page on show is the argument: 0 INPUT1, 1 a custom layer of 16 strips
// (8 inputs, 4 buses, 4 matrices), 2 INPUT1 after the meter view was opened
// and left again, 3 the meter view opened from INPUT1 (which stays behind it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "BenchWindow.h"
#include "Datapath.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Mainlink.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "ViewImage.h"

namespace {

struct Window {
    TMainFormPtr main;
    int page = -1;

    Window() {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
        main = hvbench::NewBenchWindow();
        TForm& form = FormOf(*main);
        form.AfterConstruction();
        form.OnShow = nullptr;  // no start-up dialog
        form.SetBounds(0, 0, 1600, 900);
        hvbench::ShowInputView(*main, 0);
        form.Show();
        Settle();
    }
    ~Window() {
        main.reset();
        QCoreApplication::processEvents();
        FreeMixerComm();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        hvbench::StopPaintThrottle(*main);
    }
    void ShowPage(int p) {
        if (p == page) return;
        page = p;
        if (p == 1) {
            hvtest::SetCustomLayer470(0, {0, 1, 2, 3, 4, 5, 6, 7, 48, 49, 50, 51, 67, 68, 69, 70});
            GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
            hvbench::ShowCustomView(*main);
        } else if (p == 2) {
            hvbench::ShowMeterView(*main);
            Settle();
            hvbench::ShowInputView(*main, 0);
        } else if (p == 3) {
            hvbench::ShowInputView(*main, 0);
            Settle();
            hvbench::ShowMeterView(*main);
        } else {
            hvbench::ShowInputView(*main, 0);
        }
        // The page drawn once from the whole image, as a view change does.
        SetPaintAll();
        FormOf(*main).Perform(WM_APP_PAINT, 0, 0);
        Settle();
    }
    // One tick of the paint timer, then the window's paint of what it drew
    // (the paint requests the handler made, then the paint itself).
    void Tick() {
        hvbench::TimerPaintTimer(*main);
        Deliver();
    }
    static void Deliver() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

Window& TheWindow() {
    static Window* w = [] {
        auto* p = new Window;
        hvbench::BeforeAppEnds([p] { delete p; });
        return p;
    }();
    return *w;
}

void CoreShare(benchmark::State& state) {
    // Seconds per tick x 20 ticks a second, as a share of one core.
    state.counters["core%"] = benchmark::Counter(20.0 * 100.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MainQuietTickOnline(benchmark::State& state) {
    Window& w = TheWindow();
    w.ShowPage(static_cast<int>(state.range(0)));
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    hvtest::StepMeters470(0);
    // The meters settle first: whatever falls or holds has done so.
    for (int i = 0; i < 80; ++i) w.Tick();
    for (auto _ : state) w.Tick();
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    w.Settle();
    CoreShare(state);
}
BENCHMARK(BM_MainQuietTickOnline)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Ticks as the program meets them, 50 ms after the last one, when the rest
// of the machine has taken the processor's caches: between two ticks,
// untimed, a buffer larger than the last-level cache is written through
// (when `cold`; else nothing).
class CachesTaken {
public:
    explicit CachesTaken(bool cold) : elsewhere_(cold ? std::size_t{96} << 20 : 0) {}
    void BetweenTicks(benchmark::State& state) {
        if (elsewhere_.empty()) return;
        state.PauseTiming();
        std::memset(elsewhere_.data(), ++round_ & 0xff, elsewhere_.size());
        benchmark::DoNotOptimize(elsewhere_.data());
        state.ResumeTiming();
    }

private:
    std::vector<char> elsewhere_;
    int round_ = 0;
};

// Meter ticks on the page of the argument; `cold`: with the caches taken
// between them (CachesTaken).
void MeterTicks(benchmark::State& state, bool cold) {
    Window& w = TheWindow();
    w.ShowPage(static_cast<int>(state.range(0)));
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    CachesTaken caches(cold);
    int step = 0;
    for (auto _ : state) {
        caches.BetweenTicks(state);
        {
            TDataCriticalSection scope(true);
            hvtest::StepMeters470(++step);
            // What a meter packet asks for: the meters, and the active
            // channel's dynamics (the single views' gain reduction).
            SetPaintMeter();
            SetPaintDynGrafCur();
        }
        w.Tick();
    }
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    hvtest::StepMeters470(0);
    w.Settle();
    CoreShare(state);
}

void BM_MainMeterTickOnline(benchmark::State& state) { MeterTicks(state, false); }
BENCHMARK(BM_MainMeterTickOnline)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MainMeterTickOnlineCold(benchmark::State& state) { MeterTicks(state, true); }
BENCHMARK(BM_MainMeterTickOnlineCold)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A tick of a flood of fader notices online on INPUT1: the 32 input faders
// each one level further, all at one level as fake_mixer's flood sets them
// round after round (as the mixer's notices set them, through the fader
// setter under a writing scope), then the paint timer's tick and the
// window's paint. The levels go round all 256, so the ticks measured meet
// level texts seen before, as a flood longer than that does; "core%" again
// at 20 ticks a second; `cold` as for the meter ticks.
void FaderFloodTicks(benchmark::State& state, bool cold) {
    Window& w = TheWindow();
    w.ShowPage(0);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    CachesTaken caches(cold);
    int level = 0;
    auto step = [&] {
        level = (level + 1) % 256;
        {
            TDataCriticalSection scope(true);
            for (int ch = 0; ch < 32; ++ch) {
                const int dsp = GetCurDataHv470()->ChStatus[ch].DspCh;
                SetFader(SETTER_FLAGS_FADER_NOTICE, SETTER_TARGET_CURRENT, dsp, static_cast<WORD>(level));
            }
        }
        w.Tick();
    };
    for (int i = 0; i < 256; ++i) step();
    for (auto _ : state) {
        caches.BetweenTicks(state);
        step();
    }
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    w.Settle();
    CoreShare(state);
}

void BM_MainFaderFloodTickOnline(benchmark::State& state) { FaderFloodTicks(state, false); }
BENCHMARK(BM_MainFaderFloodTickOnline)->Unit(benchmark::kMicrosecond);

void BM_MainFaderFloodTickOnlineCold(benchmark::State& state) { FaderFloodTicks(state, true); }
BENCHMARK(BM_MainFaderFloodTickOnlineCold)->Unit(benchmark::kMicrosecond);

// The fader of INPUT 8 moved by the operator offline: the setter, the posted
// repaint request, the handler and the window's paint. Between two moves the
// throttle's 50 ms pass (outside the timing).
void BM_MainOneFaderOffline(benchmark::State& state) {
    Window& w = TheWindow();
    w.ShowPage(0);
    const int dsp = GetCurDataHv470()->ChStatus[7].DspCh;
    bool flip = false;
    for (auto _ : state) {
        SetFader(SETTER_FLAGS_OFFLINE, 0, dsp, static_cast<WORD>((flip = !flip) ? 60 : 200));
        Window::Deliver();
        state.PauseTiming();
        hvbench::StopPaintThrottle(*w.main);
        state.ResumeTiming();
    }
    w.Settle();
}
BENCHMARK(BM_MainOneFaderOffline)->Unit(benchmark::kMicrosecond);

// The first show of a screen after the start, its views built then: the
// tab's command, the whole image drawn and the window's paint. A fresh window
// for each (outside the timing). The fresh settings start in the single mode,
// so 0 BUS, 1 MATRIX and 2 a custom layer each show their single view too (the
// custom layer builds the bus and matrix views it borrows from, its single
// view every single view); 3 is the custom layer in the multi mode.
// BM_MainFirstShowAfterIdleSteps: the same after the steps the program takes
// while idle after its start (ShowPreparingStepsOf, outside the timing), as
// the program's first show meets it.
void FirstShowOfAScreen(benchmark::State& state, bool prepared) {
    const int screen = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        hvtest::SetCustomLayer470(0, {0, 1, 2, 3, 4, 5, 6, 7, 48, 49, 50, 51, 67, 68, 69, 70});
        GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
        TFmMain& main = *w->main;
        if (prepared) {
            for (const std::function<void()>& step : ShowPreparingStepsOf(main)) step();
            w->Settle();
        }
        state.ResumeTiming();
        switch (screen) {
            case 0: hvbench::ShowBusView(main); break;
            case 1: hvbench::ShowMatrixView(main); break;
            case 2: hvbench::ShowCustomView(main); break;
            default:
                ViewStateOf(main).SetViewMode(0);
                hvbench::ShowCustomView(main);
                break;
        }
        SetPaintAll();
        FormOf(main).Perform(WM_APP_PAINT, 0, 0);
        Window::Deliver();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
void BM_MainFirstShowOfAScreen(benchmark::State& state) { FirstShowOfAScreen(state, false); }
BENCHMARK(BM_MainFirstShowOfAScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainFirstShowAfterIdleSteps(benchmark::State& state) { FirstShowOfAScreen(state, true); }
BENCHMARK(BM_MainFirstShowAfterIdleSteps)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
