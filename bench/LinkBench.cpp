// The mixer link on loopback against the fake mixer:
// - edit to wire: from a setter-like call (SendParamChange inside a writing
//   scope of the data lock) to the entry's bytes at the mixer, median and
//   99th percentile over 10,000 edits, made one after another;
// - the same with the protocol's pacing (100 ms rest after each
//   parameter-change packet) at a fader-drag rate of one edit per 10 ms;
// - received parameter notices taken, framed, converted and dispatched per
//   second, with the mixer keeping fewer notices in flight than the receive
//   pool holds (the notice decoding into setters is not counted here).
// A communication-log handler that drops every line is installed, as the
// communication log window does while its switch is off.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"

namespace {

using Clock = std::chrono::steady_clock;

THvCommSettings BenchSettings() {
    THvCommSettings s;
    s.UdpPort = 0;
    s.AddressCacheTool = "";
    return s;
}

std::unique_ptr<THvMixerComm> ConnectLink(hvtest::FakeMixer& mixer, const THvCommSettings& s) {
    auto link = std::make_unique<THvMixerComm>(s);
    link->LocalIPAddr = 0x7F000001;
    link->OnCommLog = [](const AnsiString&) {};
    if (link->Connect(hvtest::FakeMixer::kConnectAddress, mixer.Port()) != 0) return nullptr;
    // The mixer side takes the connection on its own thread.
    if (!mixer.WaitFor([&] { return mixer.Connections() >= 1; })) return nullptr;
    return link;
}

// Arrival times of the edits at the fake mixer, by edit number.
class Arrivals {
public:
    explicit Arrivals(size_t n) : at_(n) {}
    void OnPacket(const hvtest::FakePacket& p) {
        if (p.cmd != 0x1010) return;
        auto entries = p.ParamEntries();
        if (!entries) return;
        std::lock_guard<std::mutex> lock(m_);
        for (const auto& e : *entries) {
            uint32_t k;
            std::memcpy(&k, e.value.data(), 4);
            if (k < at_.size()) at_[k] = p.arrived;
        }
        cv_.notify_all();
    }
    Clock::time_point WaitFor(size_t k) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [&] { return at_[k] != Clock::time_point{}; });
        return at_[k];
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Clock::time_point> at_;
};

void ReportLatencies(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["edits"] = static_cast<double>(us.size());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

// `rest`: the sender's rest after a parameter-change packet; `spacing`: time
// between two edits.
void EditToWire(benchmark::State& state, DWORD restMs, int edits, std::chrono::microseconds spacing) {
    AllocGlobalData();
    hvtest::FakeMixer mixer;
    Arrivals arrivals(static_cast<size_t>(edits));
    mixer.SetOnPacket([&](const hvtest::FakePacket& p) { arrivals.OnPacket(p); });
    THvCommSettings s = BenchSettings();
    s.ParamChangeRestMs = restMs;
    auto link = ConnectLink(mixer, s);
    if (!link) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        auto next = Clock::now();
        std::vector<Clock::time_point> sent(static_cast<size_t>(edits));
        for (int k = 0; k < edits; ++k) {
            if (spacing.count()) {
                std::this_thread::sleep_until(next);
                next += spacing;
            }
            const uint32_t value = static_cast<uint32_t>(k);
            sent[k] = Clock::now();
            {
                TDataCriticalSection scope(true);  // as a setter does
                link->SendParamChange(0x040A0000, 1, static_cast<WORD>(k % 32), 0, 0, 4, &value);
            }
            if (!spacing.count()) arrivals.WaitFor(static_cast<size_t>(k));  // one after another
        }
        for (int k = 0; k < edits; ++k) {
            auto d = arrivals.WaitFor(static_cast<size_t>(k)) - sent[k];
            us.push_back(std::chrono::duration<double, std::micro>(d).count());
        }
    }
    ReportLatencies(state, us);
    link.reset();
    FreeGlobalData();
}

void BM_EditToWire(benchmark::State& state) { EditToWire(state, 0, 10000, std::chrono::microseconds(0)); }

void BM_EditToWirePaced(benchmark::State& state) { EditToWire(state, 100, 1000, std::chrono::microseconds(10000)); }

void BM_NoticeDispatch(benchmark::State& state) {
    AllocGlobalData();
    hvtest::FakeMixer mixer;
    auto link = ConnectLink(mixer, BenchSettings());
    if (!link) {
        state.SkipWithError("connect failed");
        return;
    }
    link->ConnectedFlag = 1;
    const int entries = static_cast<int>(state.range(0));
    std::atomic<long> dispatched{0};
    THvProtocolHandlers handlers;
    handlers.OnParamNotify = [&](const BYTE*, WORD) { dispatched.fetch_add(1, std::memory_order_relaxed); };
    link->SetProtocolHandlers(handlers);

    // The mixer keeps sending while fewer than a window of notices wait, so
    // the receive pool (60 buffers) never has to give up a waiting one.
    constexpr int kNotices = 50000;
    constexpr int kChunk = 20;
    constexpr int kWindow = 40;
    std::vector<hvtest::WireParamEntry> list;
    for (int i = 0; i < entries; ++i) {
        hvtest::WireParamEntry e;
        e.id = 0x040A0000;
        e.key1 = 1;
        e.key2 = static_cast<uint16_t>(i % 32);
        e.value = {static_cast<uint8_t>(i)};
        list.push_back(e);
    }
    const hvtest::Bytes one = hvtest::WirePacket(0x3010, 0, hvtest::WireParamBody(list));
    hvtest::Bytes chunk;
    for (int i = 0; i < kChunk; ++i) chunk.insert(chunk.end(), one.begin(), one.end());

    double seconds = 0;
    long lost = 0;
    for (auto _ : state) {
        dispatched = 0;
        const auto t0 = Clock::now();
        for (long sent = 0; sent < kNotices; sent += kChunk) {
            while (sent - dispatched.load() > kWindow - kChunk) std::this_thread::yield();
            mixer.Send(chunk);
        }
        auto last = Clock::now();
        long seen = -1;
        while (dispatched.load() < kNotices) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (dispatched.load() != seen) {
                seen = dispatched.load();
                last = Clock::now();
            } else if (Clock::now() - last > std::chrono::milliseconds(500)) {
                break;
            }
        }
        if (dispatched.load() == kNotices) last = Clock::now();
        seconds = std::chrono::duration<double>(last - t0).count();
        lost = kNotices - dispatched.load();
    }
    state.counters["notices_per_s"] = static_cast<double>(kNotices - lost) / seconds;
    state.counters["entries_per_s"] = static_cast<double>((kNotices - lost) * entries) / seconds;
    state.counters["lost"] = static_cast<double>(lost);
    link.reset();
    FreeGlobalData();
}

}  // namespace

BENCHMARK(BM_EditToWire)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditToWirePaced)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeDispatch)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
