// Parameter notices flooded through the link against the fake mixer, which
// paces them itself: 1,000, 5,000 and 10,000 notices a second for 20 s each.
// Every notice goes the program's own way (framing, the receive pool, the
// analyzer, the notice decoding into the setters, the data image); the
// keep-alive runs as it does online, with the protocol's own times.
//
// The main thread stands in for the window: as the repaint handler does, it
// holds the data lock for 5 ms every 50 ms, and for 100 ms once a second (a
// view shown for the first time), so the analyzer is held up longer than the
// 60 notices of the receive pool last at every rate.
//
// Figures: notices sent, applied and dropped (sent less applied, once the
// link has caught up); the keep-alives asked, those asked again (an answer
// missed its time) and answered; whether the connection held (no answer
// missed, no close); how far behind its schedule the link held the mixer at
// the most (TCP's flow control while the receive pool was empty); whether
// the data image ends with the last level the mixer sent for each channel.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "Chtopology.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "Paramid.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSeconds = 20;
constexpr int kChannels = 8;  // INPUT 1-8: mono channels, so a notice sets one fader
constexpr auto kPaintPeriod = std::chrono::milliseconds(50);
constexpr auto kPaintHold = std::chrono::milliseconds(5);
constexpr auto kFirstShowHold = std::chrono::milliseconds(100);

// Notice k: INPUT (k mod 8) + 1 at level (k / 8) mod 256.
hvtest::WireParamEntry FloodEntry(std::uint64_t k) {
    hvtest::WireParamEntry e;
    e.id = PARAM_FADER_LEVEL;
    e.key1 = 1;
    e.key2 = static_cast<std::uint16_t>(k % kChannels);
    e.value = {static_cast<std::uint8_t>(k / kChannels % 256), 0};
    return e;
}

// Holds the data lock as a repaint does, for `hold`.
void Paint(std::chrono::milliseconds hold) {
    TDataCriticalSection scope(false);
    std::this_thread::sleep_for(hold);
}

void BM_NoticeFlood(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0));
    const auto count = static_cast<std::uint64_t>(rate * kSeconds);
    AllocGlobalData();
    commtest::MakeDefaultHv470Image();
    hvtest::FakeMixer mixer;

    THvCommSettings settings;
    settings.UdpPort = 0;
    settings.AddressCacheTool = "";
    auto link = std::make_unique<THvMixerComm>(settings);
    link->LocalIPAddr = 0x7F000001;
    std::atomic<long> answered{0};
    // The communication log window's handler while its switch is off, which
    // here also counts the ends of the keep-alive's waits.
    link->OnCommLog = [&](const AnsiString& line) {
        if (std::strncmp(line.c_str(), "[Sender]retry end.", 18) == 0) answered.fetch_add(1);
    };
    std::atomic<int> closes{0};
    link->OnMixerDisconnect = [&] { closes.fetch_add(1); };
    std::atomic<std::uint64_t> applied{0};
    THvProtocolHandlers handlers;
    THvMixerComm* l = link.get();
    handlers.OnParamNotify = [&, l](const BYTE* packet, WORD transno) {
        l->OnParamNotify(packet, transno);
        applied.fetch_add(1, std::memory_order_relaxed);
    };
    link->SetProtocolHandlers(handlers);
    if (link->Connect(hvtest::FakeMixer::kConnectAddress, mixer.Port()) != 0 ||
        !mixer.WaitFor([&] { return mixer.Connections() >= 1; })) {
        state.SkipWithError("connect failed");
        return;
    }
    link->ConnectedFlag = 1;  // as after the connect mode change
    link->MonitorStart();

    hvtest::FakeMixer::FloodState flood;
    std::uint64_t dropped = 0;
    for (auto _ : state) {
        mixer.StartFlood(rate, count, [](std::uint64_t k) { return std::vector{FloodEntry(k)}; });
        auto nextPaint = Clock::now() + kPaintPeriod;
        auto nextFirstShow = Clock::now() + std::chrono::seconds(1);
        while (mixer.Flood().running) {
            std::this_thread::sleep_until(nextPaint);
            nextPaint += kPaintPeriod;
            if (Clock::now() >= nextFirstShow) {
                nextFirstShow += std::chrono::seconds(1);
                Paint(kFirstShowHold);
            } else {
                Paint(kPaintHold);
            }
            QCoreApplication::processEvents();
        }
        flood = mixer.Flood();
        // The link catches up with what it was sent; a notice it gave up never comes.
        auto last = Clock::now();
        std::uint64_t seen = applied.load();
        while (applied.load() < flood.sent && Clock::now() - last < std::chrono::seconds(2)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (applied.load() != seen) {
                seen = applied.load();
                last = Clock::now();
            }
        }
        dropped = flood.sent - applied.load();
    }
    // A keep-alive asked again under the same transaction number missed its answer's time.
    const auto asked = mixer.ReceivedOf(0x2031);
    std::set<std::uint16_t> numbers;
    for (const auto& p : asked) numbers.insert(p.transno);
    bool imageMatches = flood.sent >= kChannels;
    for (std::uint64_t k = flood.sent - std::min<std::uint64_t>(flood.sent, kChannels); k < flood.sent; ++k) {
        TDataCriticalSection scope(false);
        const int dsp = GetDspCh(static_cast<int>(k % kChannels));
        if (GetCurDataHv470()->DspInfo[dsp].FaderLevel != FloodEntry(k).value[0]) imageMatches = false;
    }
    const bool held = closes.load() == 0 && !flood.failed && asked.size() == numbers.size() &&
                      static_cast<size_t>(answered.load()) >= numbers.size();
    state.counters["sent"] = static_cast<double>(flood.sent);
    state.counters["applied"] = static_cast<double>(applied.load());
    state.counters["dropped"] = static_cast<double>(dropped);
    state.counters["keepalives"] = static_cast<double>(numbers.size());
    state.counters["asked_again"] = static_cast<double>(asked.size() - numbers.size());
    state.counters["answered"] = static_cast<double>(answered.load());
    state.counters["held"] = held ? 1 : 0;
    state.counters["lost_connection"] = held ? 0 : 1;
    state.counters["max_held_back_ms"] = flood.maxBehindMs;
    state.counters["image_matches"] = imageMatches ? 1 : 0;
    state.counters["flood_s"] = flood.seconds;
    link->MonitorStop();
    link.reset();
    mixer.StopFlood();
    FreeGlobalData();
}

}  // namespace

BENCHMARK(BM_NoticeFlood)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
