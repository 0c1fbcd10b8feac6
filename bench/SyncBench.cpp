// Whole-image synchronisation on loopback against the fake mixer, with the
// real link, sockets and threads, after login: the connect mode change that
// fetches the system data, the 32 patterns and the current data, each record
// applied to the image, then ends the mode. Reported: wall time per
// synchronisation and the bytes moved both ways, once with the protocol's
// pacing (10 ms rest after each request) and once without it, to show the
// link's own cost. The first synchronisation of a session is timed apart
// (first_sync_ms): it also pays for memory the session touches for the first
// time (the restore snapshot, the pool buffers), which the floor's warm
// loop never does. Beside it the floor of the same synchronisation: its 36
// requests sent one after another from one thread over a plain socket to the
// same fake mixer, each answer read, converted and its record applied.
// Also: parameter notices decoded and applied through the setters per second
// (no network).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Applydata.h"
#include "BenchMain.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Hvpacket.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"

namespace {

using Clock = std::chrono::steady_clock;

class Signal {
public:
    void Raise() {
        std::lock_guard<std::mutex> lock(m_);
        ++count_;
        cv_.notify_all();
    }
    bool WaitFor(int n, int timeoutMs = 10000) {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return count_ >= n; });
    }
    int Count() {
        std::lock_guard<std::mutex> lock(m_);
        return count_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int count_ = 0;
};

void BM_FullSyncFromMixer(benchmark::State& state) {
    AllocGlobalData();
    commtest::MakeDefaultHv470Image();
    hvtest::FakeMixer mixer;
    // The fake mixer's memory: records of the default image.
    commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
    hvtest::Bytes password(44, 0);
    std::memcpy(password.data(), "bench", 5);
    mixer.SetPassword(password);

    THvCommSettings s;
    s.UdpPort = 0;
    s.AddressCacheTool = "";
    s.CommandRestMs = static_cast<DWORD>(state.range(0));
    auto link = std::make_unique<THvMixerComm>(s);
    link->LocalIPAddr = 0x7F000001;
    link->OnCommLog = [](const AnsiString&) {};
    Signal authenticated, stops;
    link->OnConnectResult = [&](GE_MIXER_CONN_EVENT_TYPE e) {
        if (e == GE_MIXER_CONN_EVENT_PASSWORD_REQUEST || e == GE_MIXER_CONN_EVENT_AUTHENTICATE_OK)
            authenticated.Raise();
    };
    link->OnModeStop = [&](USHORT mode, USHORT) {
        if (mode == 1) stops.Raise();
    };
    if (link->Connect(hvtest::FakeMixer::kConnectAddress, mixer.Port()) != 0 || link->SendConnectReq() != 0 ||
        !authenticated.WaitFor(1)) {
        state.SkipWithError("connect failed");
        return;
    }
    BYTE block[88] = {};
    std::memcpy(block + 24, "bench", 5);
    if (link->SendAuthenticateReq(block) != 0 || !authenticated.WaitFor(2)) {
        state.SkipWithError("login failed");
        return;
    }

    // One synchronisation, start to end notice: its wall time in seconds, or
    // a negative value when it failed.
    auto sync = [&] {
        const int n = stops.Count() + 1;
        const auto t0 = Clock::now();
        if (link->ModeChgConnect() != 0 || !stops.WaitFor(n)) return -1.0;
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        QCoreApplication::processEvents();  // the mode-change timer's start and stop
        return seconds;
    };
    const double first = sync();
    if (first < 0) {
        state.SkipWithError("first synchronisation failed");
        return;
    }
    double bytes = 0;
    int syncs = 0;
    for (auto _ : state) {
        const std::uint64_t before = mixer.BytesSent() + mixer.BytesReceived();
        const double seconds = sync();
        if (seconds < 0) {
            state.SkipWithError("synchronisation failed");
            break;
        }
        state.SetIterationTime(seconds);
        bytes += static_cast<double>(mixer.BytesSent() + mixer.BytesReceived() - before);
        ++syncs;
    }
    state.counters["first_sync_ms"] = first * 1000;
    if (syncs > 0) {
        state.counters["bytes_per_sync"] = bytes / syncs;
        state.counters["requests_per_sync"] = 36;  // start, 34 records, end
    }
    link.reset();
    FreeGlobalData();
}

// A blocking TCP client on loopback without any protocol machinery.
class PlainClient {
public:
    explicit PlainClient(WORD port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~PlainClient() { ::close(fd_); }
    bool Ok() const { return ok_; }
    bool Write(const hvtest::Bytes& b) { return ::send(fd_, b.data(), b.size(), 0) == static_cast<ssize_t>(b.size()); }
    bool Read(BYTE* to, size_t n) {
        while (n > 0) {
            const ssize_t r = ::recv(fd_, to, n, 0);
            if (r <= 0) return false;
            to += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    }
    // One answer: its header and body, in `packet`.
    bool ReadPacket(std::vector<BYTE>& packet) {
        packet.resize(64);
        if (!Read(packet.data(), 64)) return false;
        const DWORD body = hvtest::GetBE32(packet.data() + 60);
        packet.resize(64 + body);
        return Read(packet.data() + 64, body);
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

void BM_BareRoundTrips(benchmark::State& state) {
    AllocGlobalData();
    commtest::MakeDefaultHv470Image();
    hvtest::FakeMixer mixer;
    commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
    PlainClient client(mixer.Port());
    if (!client.Ok() || !mixer.WaitFor([&] { return mixer.Connections() >= 1; })) {
        state.SkipWithError("connect failed");
        return;
    }
    struct Request {
        WORD cmd, identifier;
    };
    std::vector<Request> requests{{0x2011, 1}, {0x2041, 0}};
    for (WORD n = 1; n <= 32; ++n) requests.push_back({0x2061, n});
    requests.push_back({0x2071, 0});
    requests.push_back({0x2021, 1});
    std::vector<BYTE> packet;
    WORD transno = 1;
    for (auto _ : state) {
        for (const Request& r : requests) {
            if (!client.Write(hvtest::WirePacket(r.cmd, transno++, hvtest::WireCommonBody(r.identifier, 0, 0, 0))) ||
                !client.ReadPacket(packet) || !SwapRecvPacket(packet.data(), packet.size())) {
                state.SkipWithError("round trip failed");
                return;
            }
            const BYTE* record = packet.data() + 64 + 24;
            const size_t length = packet.size() - 64 - 24;
            int applied = 0;
            if (r.cmd == 0x2041) applied = ApplySysDataPacket(0x11, record, length);
            if (r.cmd == 0x2061) applied = ApplyPatternPacket(0x11, r.identifier - 1, record, length);
            if (r.cmd == 0x2071) applied = ApplyCurDataPacket(0x11, record, length);
            if (applied != 0) {
                state.SkipWithError("record refused");
                return;
            }
        }
    }
    state.counters["requests_per_sync"] = static_cast<double>(requests.size());
    FreeGlobalData();
}

void BM_NoticeApply(benchmark::State& state) {
    AllocGlobalData();
    commtest::MakeDefaultHv470Image();
    THvCommSettings s;
    s.UdpPort = 0;
    auto link = std::make_unique<THvMixerComm>(s);
    // Fader moves of 16 INPUT channels in one notice from another console.
    std::vector<hvtest::WireParamEntry> entries;
    for (WORD ch = 0; ch < 16; ++ch) {
        hvtest::WireParamEntry e;
        e.id = 0x040A0000;
        e.key1 = 1;
        e.key2 = ch;
        e.value = {static_cast<BYTE>(ch * 3), 0};
        entries.push_back(e);
    }
    const hvtest::Bytes wire = hvtest::WirePacket(0x3010, 0, hvtest::WireParamBody(entries));
    std::vector<BYTE> packet(wire.begin(), wire.end());
    SwapRecvPacket(packet.data(), packet.size());
    for (auto _ : state) link->OnParamNotify(packet.data(), 0);
    state.counters["entries_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 16, benchmark::Counter::kIsRate);
    link.reset();
    FreeGlobalData();
}

}  // namespace

BENCHMARK(BM_FullSyncFromMixer)->Arg(10)->Arg(0)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRoundTrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeApply)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
