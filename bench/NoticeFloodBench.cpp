// Parameter notices flooded through the link against the fake mixer, which
// paces them itself: 1,000, 5,000 and 10,000 notices a second for 20 s each,
// over the command connection and as datagrams from the mixer's address.
// Every notice goes the program's own way (framing, the receive pool, the
// analyzer, the notice decoding into the setters, the data image); the
// keep-alive runs as it does online, with the protocol's own times. Beside
// them, datagrams from the mixer's address that are no packet (a wrong
// identifier, or each of the framing's reasons in turn) and meter
// distributions, 10,000 a second for 20 s each.
//
// The main thread stands in for the window: as the repaint handler does, it
// holds the data lock for 5 ms every 50 ms, and for 100 ms once a second (a
// view shown for the first time), so the analyzer is held up longer than the
// 60 notices of the TCP receive pool last at every rate. The datagram rows
// run so too, and once more with the data left free (`/0`): what the
// datagram road itself keeps up with.
//
// Figures: notices sent, applied and dropped (sent less applied, once the
// link has caught up); the datagrams the link counted as given up
// (`counted_lost`: superseded in its pool, or dropped by the system while its
// socket buffer was full) and those the system dropped (`socket_drops`, from
// /proc/net/udp);
// notices applied out of their order; the keep-alives asked, those asked
// again (an answer missed its time) and answered; whether the connection
// held (no answer missed, no close); how far behind its schedule the link
// held the mixer at the most (TCP's flow control while the receive pool was
// empty; for datagrams the fake mixer's own pacing); whether the data image
// ends with the last level the mixer sent for each channel; the lines the
// event log wrote meanwhile, and per second; the processor time the whole
// process took over the flood, as a share of one core (`cpu_pct`: the fake
// mixer's thread and the window's stand-in included).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Applydata.h"
#include "BenchMain.h"
#include "Chtopology.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "Log.h"
#include "Paramid.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSeconds = 20;
constexpr int kChannels = 8;  // INPUT 1-8: mono channels, so a notice sets one fader
constexpr auto kPaintPeriod = std::chrono::milliseconds(50);
constexpr auto kPaintHold = std::chrono::milliseconds(5);
constexpr auto kFirstShowHold = std::chrono::milliseconds(100);
// The notices' numbers as their levels and channels carry them: k mod 2048.
constexpr std::uint64_t kNumbered = 256 * kChannels;

// The event log's day files go here (the program's data folder under PUBLIC).
std::filesystem::path g_logRoot;

// Notice k: INPUT (k mod 8) + 1 at level (k / 8) mod 256.
hvtest::WireParamEntry FloodEntry(std::uint64_t k) {
    hvtest::WireParamEntry e;
    e.id = PARAM_FADER_LEVEL;
    e.key1 = 1;
    e.key2 = static_cast<std::uint16_t>(k % kChannels);
    e.value = {static_cast<std::uint8_t>(k / kChannels % 256), 0};
    return e;
}

// As a datagram notice k also carries k + 1 in its header words, so that
// its order is seen whatever was lost before it.
hvtest::Bytes NoticeDatagram(std::uint64_t k) {
    return hvtest::WirePacket(0x3010, 0, hvtest::WireParamBody({FloodEntry(k)}, k + 1));
}

// A datagram from the mixer's address that is no packet: its identifier is wrong.
hvtest::Bytes MalformedDatagram(std::uint64_t k) {
    hvtest::Bytes d = NoticeDatagram(k);
    d[0] = 'X';
    return d;
}

// Datagrams that are no packet, each refused for another reason in turn:
// a wrong identifier, too short for a header, a wrong header length, too
// short a body, a length that is not the datagram's, a code no datagram
// carries. A burst writes the first of each reason at once.
hvtest::Bytes MixedMalformedDatagram(std::uint64_t k) {
    hvtest::Bytes d = NoticeDatagram(k);
    switch (k % 6) {
        case 0: d[0] = 'X'; break;
        case 1: d.resize(16); break;
        case 2: d[5] = 65; break;  // the header length, big-endian at 4
        case 3: d = hvtest::WirePacket(0x3080, 0, hvtest::Bytes(16)); break;
        case 4: d.push_back(0); break;
        default: d = hvtest::WirePacket(0x2010, 0, hvtest::WireCommonBody(0, 0, 0, 0)); break;
    }
    return d;
}

hvtest::Bytes MeterDatagram(std::uint64_t) { return hvtest::WirePacket(0x3060, 0, hvtest::Bytes(PKT_METER_BODY_SIZE)); }

// Holds the data lock as a repaint does, for `hold`.
void Paint(std::chrono::milliseconds hold) {
    TDataCriticalSection scope(false);
    std::this_thread::sleep_for(hold);
}

// Lines in the event log's day files so far.
std::uint64_t EventLogLinesWritten() {
    std::uint64_t lines = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(g_logRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) {
            for (std::streamsize i = 0; i < in.gcount(); ++i) lines += buf[i] == '\n';
            if (!in) break;
        }
    }
    return lines;
}

// Waits until the event log's writer has written what it was given: no new
// line for half a second (at most 30 s).
std::uint64_t SettledEventLogLines() {
    std::uint64_t lines = EventLogLinesWritten();
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::uint64_t now = EventLogLinesWritten();
        if (now == lines) break;
        lines = now;
    }
    return lines;
}

// Datagrams the system dropped on the socket bound to `port` (its buffer
// full), from /proc/net/udp; 0 when it is not found.
std::uint64_t SocketDrops(WORD port) {
    std::ifstream in("/proc/net/udp");
    std::string line;
    std::getline(in, line);  // the column heads
    while (std::getline(in, line)) {
        unsigned slot, localPort;
        char local[16];
        if (std::sscanf(line.c_str(), " %u: %8[0-9A-Fa-f]:%x", &slot, local, &localPort) != 3 || localPort != port)
            continue;
        // The drops are the last column.
        const auto last = line.find_last_of(' ', line.find_last_not_of(' '));
        return std::strtoull(line.c_str() + last + 1, nullptr, 10);
    }
    return 0;
}

// Processor time of the whole process so far.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

enum class Road { Tcp, DatagramNotices, Malformed, MixedMalformed, Meters };

void RunFlood(benchmark::State& state, Road road) {
    const double rate = static_cast<double>(state.range(0));
    const bool painting = state.range(1) != 0;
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
    std::atomic<std::uint64_t> outOfOrder{0};
    std::uint64_t lastNumber = 0;  // analyzer thread only
    THvProtocolHandlers handlers;
    THvMixerComm* l = link.get();
    handlers.OnParamNotify = [&, l](const BYTE* packet, WORD transno) {
        l->OnParamNotify(packet, transno);
        // The notice's number: k + 1 from the header words of a datagram,
        // else k mod 2048 from its channel and level (nothing is lost there).
        const BYTE* body = packet + PKT_HEADER_LENGTH;
        std::uint64_t words;
        std::memcpy(&words, body, sizeof words);
        PKT_PARAM_ENTRY e;
        const BYTE* entry = body + PKT_PARAM_BODY_HEAD_SIZE;
        std::memcpy(&e, entry, sizeof e);
        const std::uint64_t n = std::uint64_t{entry[sizeof e]} * kChannels + e.key2;
        const bool before =
            words != 0 ? words <= lastNumber : (n + kNumbered - lastNumber % kNumbered) % kNumbered >= kNumbered / 2;
        if (before) outOfOrder.fetch_add(1);
        lastNumber = words != 0 ? words : n + 1;
        applied.fetch_add(1, std::memory_order_relaxed);
    };
    link->SetProtocolHandlers(handlers);
    std::atomic<std::uint64_t> meters{0};
    if (road == Road::Meters) {
        THvRecordAppliers appliers;
        appliers.ApplyMeterPacket = [&](BYTE flags, const BYTE* body) {
            ::ApplyMeterPacket(flags, body, PKT_METER_BODY_SIZE);
            meters.fetch_add(1, std::memory_order_relaxed);
        };
        link->SetRecordAppliers(appliers);
    }
    if (link->Connect(hvtest::FakeMixer::kConnectAddress, mixer.Port()) != 0 ||
        !mixer.WaitFor([&] { return mixer.Connections() >= 1; })) {
        state.SkipWithError("connect failed");
        return;
    }
    link->ConnectedFlag = 1;  // as after the connect mode change
    if (road == Road::Meters) link->MeterState = 1;
    link->MonitorStart();
    const WORD udpPort = link->UdpLocalPort();

    hvtest::FakeMixer::FloodState flood;
    std::uint64_t dropped = 0;
    double cpuSeconds = 0;
    const std::uint64_t linesBefore = SettledEventLogLines();
    const std::uint64_t socketDropsBefore = SocketDrops(udpPort);
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        switch (road) {
            case Road::Tcp:
                mixer.StartFlood(rate, count, [](std::uint64_t k) { return std::vector{FloodEntry(k)}; });
                break;
            case Road::DatagramNotices: mixer.StartUdpFlood(udpPort, rate, count, NoticeDatagram); break;
            case Road::Malformed: mixer.StartUdpFlood(udpPort, rate, count, MalformedDatagram); break;
            case Road::MixedMalformed: mixer.StartUdpFlood(udpPort, rate, count, MixedMalformedDatagram); break;
            case Road::Meters: mixer.StartUdpFlood(udpPort, rate, count, MeterDatagram); break;
        }
        auto nextPaint = Clock::now() + kPaintPeriod;
        auto nextFirstShow = Clock::now() + std::chrono::seconds(1);
        while (mixer.Flood().running) {
            std::this_thread::sleep_until(nextPaint);
            nextPaint += kPaintPeriod;
            if (!painting) {
            } else if (Clock::now() >= nextFirstShow) {
                nextFirstShow += std::chrono::seconds(1);
                Paint(kFirstShowHold);
            } else {
                Paint(kPaintHold);
            }
            QCoreApplication::processEvents();
        }
        flood = mixer.Flood();
        cpuSeconds = ProcessCpuSeconds() - cpuBefore;
        if (road == Road::Tcp || road == Road::DatagramNotices) {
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
    }
    // A keep-alive asked again under the same transaction number missed its answer's time.
    const auto asked = mixer.ReceivedOf(0x2031);
    std::set<std::uint16_t> numbers;
    for (const auto& p : asked) numbers.insert(p.transno);
    const bool held = closes.load() == 0 && !flood.failed && asked.size() == numbers.size() &&
                      static_cast<size_t>(answered.load()) >= numbers.size();
    const DWORD counted = link->UdpRecvDropped();
    const std::uint64_t socketDrops = SocketDrops(udpPort) - socketDropsBefore;
    link->MonitorStop();
    link.reset();  // the end of the connection writes the last burst's line
    mixer.StopFlood();
    const std::uint64_t lines = SettledEventLogLines() - linesBefore;

    state.counters["sent"] = static_cast<double>(flood.sent);
    state.counters["keepalives"] = static_cast<double>(numbers.size());
    state.counters["asked_again"] = static_cast<double>(asked.size() - numbers.size());
    state.counters["answered"] = static_cast<double>(answered.load());
    state.counters["held"] = held ? 1 : 0;
    state.counters["lost_connection"] = held ? 0 : 1;
    state.counters["max_held_back_ms"] = flood.maxBehindMs;
    state.counters["flood_s"] = flood.seconds;
    state.counters["log_lines"] = static_cast<double>(lines);
    state.counters["cpu_pct"] = flood.seconds > 0 ? 100 * cpuSeconds / flood.seconds : 0;
    state.counters["log_lines_per_s"] = flood.seconds > 0 ? static_cast<double>(lines) / flood.seconds : 0;
    if (road != Road::Tcp) {
        state.counters["counted_lost"] = counted;
        state.counters["socket_drops"] = static_cast<double>(socketDrops);
    }
    if (road == Road::Meters) state.counters["meters_applied"] = static_cast<double>(meters.load());
    if (road == Road::Tcp || road == Road::DatagramNotices) {
        bool imageMatches = flood.sent >= kChannels;
        for (std::uint64_t k = flood.sent - std::min<std::uint64_t>(flood.sent, kChannels); k < flood.sent; ++k) {
            TDataCriticalSection scope(false);
            const int dsp = GetDspCh(static_cast<int>(k % kChannels));
            if (GetCurDataHv470()->DspInfo[dsp].FaderLevel != FloodEntry(k).value[0]) imageMatches = false;
        }
        state.counters["applied"] = static_cast<double>(applied.load());
        state.counters["dropped"] = static_cast<double>(dropped);
        state.counters["out_of_order"] = static_cast<double>(outOfOrder.load());
        state.counters["image_matches"] = imageMatches ? 1 : 0;
    }
    FreeGlobalData();
}

void BM_NoticeFlood(benchmark::State& state) { RunFlood(state, Road::Tcp); }
void BM_DatagramNoticeFlood(benchmark::State& state) { RunFlood(state, Road::DatagramNotices); }
void BM_MalformedDatagramFlood(benchmark::State& state) { RunFlood(state, Road::Malformed); }
void BM_MixedMalformedDatagramFlood(benchmark::State& state) { RunFlood(state, Road::MixedMalformed); }
void BM_MeterDatagramFlood(benchmark::State& state) { RunFlood(state, Road::Meters); }

}  // namespace

// Rows: {notices a second, 1 while the window holds the data as it paints}.
BENCHMARK(BM_NoticeFlood)
    ->ArgNames({"", "paint"})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_DatagramNoticeFlood)
    ->ArgNames({"", "paint"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_MalformedDatagramFlood)
    ->ArgNames({"", "paint"})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_MixedMalformedDatagramFlood)
    ->ArgNames({"", "paint"})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_MeterDatagramFlood)->ArgNames({"", "paint"})->Args({10000, 1})->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // The event log writes its day files into a folder of this run's own.
    char folder[] = "/tmp/hv-noticeflood-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    g_logRoot = folder;
    setenv("PUBLIC", folder, 1);
    StartLog();
    const int rc = RunBenchmarks<QCoreApplication>(argc, argv);
    StopLog();
    std::error_code ec;
    std::filesystem::remove_all(g_logRoot, ec);
    return rc;
}
