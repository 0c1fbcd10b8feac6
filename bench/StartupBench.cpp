// From the start of a process to the first paint of its main window, on a
// virtual X display (Xvfb) with the X11 platform plugin, and the process's
// resident memory then: HV470GUI with a fresh data folder (done when the
// tool bar's buttons show in the main window), and beside it the floor, a
// plain Qt program that opens one window of the same size and paints a few
// bars (floor_empty_window, written apart from the program). Each start gets
// a runtime folder of its own, so that no other instance of the program on
// the machine turns it into a second start. The splash's two seconds do not
// delay the main window, which shows beside it.
//
// "rss_MB" is the resident set once the process has settled after its first
// paint, when the work it does after its start (the program's idle steps,
// which prepare views and dialogs) has ended: told from outside, by its
// threads and resident set over the last second (SettledResidentBytes);
// "settle_s" is the time from the start to that second. "data_MB" is the
// program's data areas, which a window alone does not hold: the live mixer
// image, the meter image, the operation log and the packet buffers. The
// defaults of new data are freed once the start has used them, and the main
// window's stored copy of the first mixer's data is held deflated (about
// 0.1 MB, not counted).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "BenchMain.h"
#include "Gdataram.h"
#include "XSession.h"

namespace {

xsession::Display* display = nullptr;

bool IsMain(const xsession::Window& w) { return w.geometry.width() > 800; }

// Resident set of a process in bytes, from /proc; 0 when it cannot be read.
double ResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb * 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

// The nanoseconds each thread of a process has run or waited to run, by
// thread id; empty when the process is gone.
std::map<pid_t, long long> BusyThreads(pid_t pid) {
    const auto threads = xsession::ThreadBusyOf(pid);
    return {threads.begin(), threads.end()};
}

// A process has settled when, over the last kSettledFor, its threads
// together ran or waited to run for no more than kSettledBusyNs (waiting
// counts, so that a program the machine's load keeps from running does not
// pass for idle), none came or went, and its resident set stayed the same
// at every sample.
constexpr auto kSettledFor = std::chrono::seconds(1);
constexpr long long kSettledBusyNs = 10'000'000;  // 1 % of a core
constexpr auto kSettleSample = std::chrono::milliseconds(50);

struct Settled {
    double rss = 0;                               // bytes; 0 when it did not settle in time
    std::chrono::steady_clock::time_point since;  // the start of the quiet stretch
};

Settled SettledResidentBytes(pid_t pid) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(xsession::kStepMs);
    Clock::time_point since = Clock::now();
    std::map<pid_t, long long> from = BusyThreads(pid);
    double rss = ResidentBytes(pid);
    while (Clock::now() < end) {
        std::this_thread::sleep_for(kSettleSample);
        const Clock::time_point at = Clock::now();
        const std::map<pid_t, long long> now = BusyThreads(pid);
        const double rssNow = ResidentBytes(pid);
        if (now.empty() || rssNow == 0) return {};
        const bool sameThreads =
            now.size() == from.size() && std::equal(now.begin(), now.end(), from.begin(),
                                                    [](const auto& a, const auto& b) { return a.first == b.first; });
        long long busy = 0;
        if (sameThreads)
            for (const auto& [tid, ns] : now) busy += ns - from.at(tid);
        if (!sameThreads || rssNow != rss || busy > kSettledBusyNs) {
            since = at;
            from = now;
            rss = rssNow;
        } else if (at - since >= kSettledFor) {
            return {rss, since};
        }
    }
    return {};
}

constexpr double kDataAreas = 1.0 * MIXER_DATA_AREA_SIZE + METER_DATA_AREA_SIZE + MIXER_LOG_AREA_SIZE +
                              PATTERN_PACKET_HV470_SIZE + SYSDATA_PACKET_HV470_SIZE + CURDATA_PACKET_HV470_SIZE;

bool StartDisplay(benchmark::State& state) {
    if (!display) {
        display = new xsession::Display;
        hvbench::BeforeAppEnds([] {
            delete display;
            display = nullptr;
        });
        if (!display->Start(1920, 1080)) {
            state.SkipWithError("Xvfb cannot be started");
            return false;
        }
    }
    return true;
}

// Starts `path` ten times; each run stops when the main window shows the bars
// of its top row (the tool bar's buttons, the floor's coloured bars).
void StartToFirstPaint(benchmark::State& state, const char* path) {
    if (!StartDisplay(state)) return;
    double rss = 0, settle = 0;
    for (auto _ : state) {
        QTemporaryDir data, runtime;
        xsession::Process program;
        const auto start = std::chrono::steady_clock::now();
        if (!program.Start(path,
                           {{"DISPLAY", display->Name()},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"PUBLIC", data.path().toStdString()},
                            {"XDG_RUNTIME_DIR", runtime.path().toStdString()}},
                           "/dev/null")) {
            state.SkipWithError("the program cannot be started");
            return;
        }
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
        state.PauseTiming();
        const Settled settled = SettledResidentBytes(program.Pid());
        program.Kill();
        state.ResumeTiming();
        if (settled.rss == 0) {
            state.SkipWithError("the program did not settle");
            return;
        }
        rss += settled.rss;
        settle += std::chrono::duration<double>(settled.since - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rss_MB"] = rss / runs / 1e6;
    state.counters["settle_s"] = settle / runs;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    StartToFirstPaint(state, HV_PROGRAM);
    state.counters["data_MB"] = kDataAreas / 1e6;
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EmptyWindowFirstPaint(benchmark::State& state) { StartToFirstPaint(state, HV_FLOOR_EMPTY_WINDOW); }
BENCHMARK(BM_EmptyWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QGuiApplication>(argc, argv); }
