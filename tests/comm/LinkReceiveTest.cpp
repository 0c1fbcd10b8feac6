// The way in: framing on both roads, refused packets, answer matching, the
// gates on notices and distributions, and the handlers of this link's own
// answers, against the fake mixer.
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Hvmixerthreads.h"
#include "Hvtcpsocket.h"
#include "LinkTestSupport.h"
#include "Log.h"
#include "Logcodes.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::WireCommonBody;
using hvtest::WirePacket;
using hvtest::WireParamBody;
using hvtest::WireParamEntry;
using hvtest::WireWriter;

namespace {

// Records what the link hands to the handlers of the Parts built on it.
struct Dispatched {
    std::mutex m;
    std::vector<WORD> codes;
    std::vector<std::vector<BYTE>> bodies;
    std::vector<int> patternSlots;

    void Add(WORD code, const BYTE* body, size_t size, int slot = -1) {
        std::lock_guard<std::mutex> lock(m);
        codes.push_back(code);
        bodies.emplace_back(body, body + size);
        patternSlots.push_back(slot);
    }
    size_t Count(WORD code) {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), code));
    }
    std::vector<BYTE> Last(WORD code) {
        std::lock_guard<std::mutex> lock(m);
        for (size_t i = codes.size(); i-- > 0;)
            if (codes[i] == code) return bodies[i];
        return {};
    }
};

// Body of a parameter notice with one value entry.
Bytes OneEntryNotice(BYTE value) {
    WireParamEntry e;
    e.id = 0x040A0000;
    e.key1 = 1;
    e.key2 = 4;
    e.value = {value};
    return WireParamBody({e});
}

Bytes Record(size_t size, BYTE fill) {
    Bytes body = WireCommonBody(0, 0, 0, 0);
    Bytes r = hvtest::WireRecord(size, fill);
    body.insert(body.end(), r.begin(), r.end());
    return body;
}

}  // namespace

class LinkReceiveTest : public LinkTest {
protected:
    void Connect(const THvCommSettings& settings = FastSettings()) {
        LinkTest::Connect(settings);
        THvProtocolHandlers protocol;
        protocol.OnParamNotify = [this](const BYTE* p, WORD) {
            const auto* h = reinterpret_cast<const PKT_HEADER*>(p);
            seen.Add(0x3010, p + 64, h->BodyLength);
        };
        protocol.OnModeChgStartNotice = [this](const BYTE* p) { seen.Add(0x2010, p + 64, 24); };
        protocol.OnConnectRes = [this](const BYTE* p) { seen.Add(0x4012, p + 64, 32); };
        protocol.SyncData = [this] { ++syncs; };
        link->SetProtocolHandlers(protocol);
        THvRecordAppliers appliers;
        appliers.ApplySysDataPacket = [this](BYTE flags, const BYTE* r) {
            EXPECT_EQ(flags, 0x11);
            seen.Add(0x3020, r, 4444);
        };
        appliers.ApplyPatternPacket = [this](BYTE, int slot, const BYTE* r) { seen.Add(0x3040, r, 15924, slot); };
        appliers.ApplyCurDataPacket = [this](BYTE, const BYTE* r) { seen.Add(0x3050, r, 12580); };
        appliers.ApplyMeterPacket = [this](BYTE, const BYTE* b) { seen.Add(0x3060, b, 904); };
        appliers.ApplyDnotchStatus = [this](BYTE, const BYTE* b) { seen.Add(0x3070, b, 1028); };
        appliers.SetFaderUnitState = [this](BYTE, const BYTE* b) { seen.Add(0x3080, b, 68); };
        appliers.SetConsoleVersion = [this](BYTE, const BYTE* b) { seen.Add(0x20B2, b, 32); };
        link->SetRecordAppliers(appliers);
        link->ConnectedFlag = 1;
    }
    bool WaitDispatched(WORD code, size_t n = 1, int timeoutMs = 3000) {
        return hvtest::PumpUntil([&] { return seen.Count(code) >= n; }, timeoutMs);
    }
    Dispatched seen;
    std::atomic<int> syncs{0};
};

TEST_F(LinkReceiveTest, DistributionsReachTheirAppliersInHostOrder) {
    Connect();
    link->m_mode.mode = 3;  // a mode change is recorded: distributions apply and step on
    mixer->SendPacket(0x3020, 0, Record(4444, 0x11));
    mixer->SendPacket(0x3040, 0, [] {
        Bytes b = WireCommonBody(7, 7, 0, 0);
        Bytes r = hvtest::WireRecord(15924, 0x22);
        b.insert(b.end(), r.begin(), r.end());
        return b;
    }());
    mixer->SendPacket(0x3050, 0, Record(12580, 0x33));
    ASSERT_TRUE(WaitDispatched(0x3050));
    auto sys = seen.Last(0x3020);
    ASSERT_EQ(sys.size(), 4444u);
    EXPECT_EQ(sys[100], 0x11);
    DWORD crc;
    std::memcpy(&crc, sys.data() + 4440, 4);
    EXPECT_EQ(crc, hvtest::GetBE32(hvtest::WireRecord(4444, 0x11).data() + 4440));  // converted to host order
    EXPECT_EQ(seen.patternSlots[1], 6);                                             // pattern identifier 7 is slot 6
    // Each distribution steps the synchronisation on once it is applied, so
    // the last step follows the last applier.
    EXPECT_TRUE(hvtest::PumpUntil([&] { return syncs.load() >= 3; }, 3000))
        << "awaited: a synchronisation step after each of the three distributions, saw " << syncs.load();

    // Meters, D-NOTCH status and the fader-unit state.
    link->MeterState = 1;
    WireWriter meter;
    meter.U8(1).Zeros(3);
    for (int i = 0; i < 225; ++i) {
        float f = static_cast<float>(i) - 70.0f;
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        meter.U32(bits);
    }
    mixer->SendPacket(0x3060, 0, meter.Data());
    WireWriter dnotch;
    dnotch.U8(2).Zeros(3);
    for (uint32_t i = 0; i < 256; ++i) dnotch.U32(i);
    mixer->SendPacket(0x3070, 0, dnotch.Data());
    Bytes unit(68);
    unit[7] = 1;
    mixer->SendPacket(0x3080, 0, unit);
    ASSERT_TRUE(WaitDispatched(0x3080));
    ASSERT_TRUE(WaitDispatched(0x3060));
    float f;
    std::memcpy(&f, seen.Last(0x3060).data() + 4 + 4 * 224, 4);
    EXPECT_EQ(f, 154.0f);
    DWORD w;
    std::memcpy(&w, seen.Last(0x3070).data() + 4 + 4 * 200, 4);
    EXPECT_EQ(w, 200u);
    EXPECT_EQ(seen.Last(0x3080), unit);
    EXPECT_EQ(syncs.load(), 3) << "meters, D-NOTCH status and the unit state step nothing on";
}

TEST_F(LinkReceiveTest, GatesOnNoticesAndDistributions) {
    Connect();
    struct Case {
        const char* what;
        std::function<void()> setup;
        WORD cmd;
        Bytes body;
        bool dispatched;
    } cases[] = {
        {"notice before the connect mode change ended", [&] { link->ConnectedFlag = 0; }, 0x3010, OneEntryNotice(1),
         false},
        {"notice once connected", [&] { link->ConnectedFlag = 1; }, 0x3010, OneEntryNotice(2), true},
        {"notice while this PC sends a remote sync that drops them",
         [&] {
             link->m_mode.mode = 9;
             link->m_mode.option = 0;
             link->m_mode.dropNotices = 1;
         },
         0x3010, OneEntryNotice(3), false},
        {"pattern distribution without a mode change", [&] { link->m_mode.Clear(); }, 0x3040, Record(15924, 1), false},
        {"current distribution without a mode change", [] {}, 0x3050, Record(12580, 1), false},
        {"meters while the meter state is off", [&] { link->MeterState = 0; }, 0x3060, Bytes(904), false},
        {"D-NOTCH status while the meter state is off", [] {}, 0x3070, Bytes(1028), false},
        {"system distribution without a mode change", [] {}, 0x3020, Record(4444, 1), true},
    };
    for (const auto& c : cases) {
        c.setup();
        const size_t before = seen.Count(c.cmd);
        mixer->SendPacket(c.cmd, 0, c.body);
        // A marker behind it shows that the packet has been analysed.
        const size_t markers = seen.Count(0x3080);
        mixer->SendPacket(0x3080, 0, Bytes(68));
        ASSERT_TRUE(WaitDispatched(0x3080, markers + 1)) << c.what;
        EXPECT_EQ(seen.Count(c.cmd), before + (c.dispatched ? 1 : 0)) << c.what;
    }
    // Distributions outside a mode change never step a synchronisation on.
    EXPECT_EQ(syncs.load(), 0);
}

TEST_F(LinkReceiveTest, AnswersAreMatchedByTransactionNumber) {
    THvCommSettings settings = FastSettings();
    settings.AnswerWaitMs = 1000;  // one retry only, however slow the machine
    Connect(settings);
    // The first answer carries the wrong number: it is dropped, the sender
    // keeps waiting and asks again; the second one ends the wait.
    std::atomic<int> answered{0};
    mixer->SetResponder([&](const hvtest::FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd != 0x2041) return false;
        const WORD transno = answered++ == 0 ? static_cast<WORD>(p.transno + 5) : p.transno;
        m.SendPacket(0x2042, transno, Record(4444, 0x44));
        return true;
    });
    ASSERT_EQ(link->SendSystemReq(), 0u);
    // The sender takes the next packet once the answer has been dealt with.
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    ASSERT_TRUE(WaitSeen(0x2091));
    EXPECT_EQ(mixer->ReceivedOf(0x2041).size(), 2u);
    // The answer frees the sender before its record is applied: the next
    // packet can reach the mixer while the analyzer is still applying.
    ASSERT_TRUE(WaitDispatched(0x3020));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return syncs.load() >= 1; }, 3000));
    EXPECT_EQ(seen.Count(0x3020), 1u);
    EXPECT_EQ(link->WaitingCommand.load(), 0);
    EXPECT_EQ(syncs.load(), 1);
    EXPECT_TRUE(commLog.Has("[Sender]retry end."));
    EXPECT_TRUE(commLog.Has("[Analyzer]answer cmd=2042 transno="));

    // A late duplicate: an answer with a number for a code nobody awaits is dropped.
    mixer->SendPacket(0x2062, 99, [] {
        Bytes b = WireCommonBody(1, 0, 0, 0);
        Bytes r = hvtest::WireRecord(15924, 0x55);
        b.insert(b.end(), r.begin(), r.end());
        return b;
    }());
    mixer->SendPacket(0x3080, 0, Bytes(68));
    ASSERT_TRUE(WaitDispatched(0x3080));
    EXPECT_EQ(seen.Count(0x3040), 0u);
    EXPECT_TRUE(commLog.Has("[Analyzer]answer cmd=2062 transno=99 dropped: no request awaits it"));
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(LinkReceiveTest, MalformedTcpPacketsAreRefusedAndTheStreamRecovers) {
    Connect();
    Bytes wrongId = WirePacket(0x3080, 0, Bytes(68));
    wrongId[3] = 1;  // "HV2" and a non-zero byte
    Bytes wrongHeaderLength = WirePacket(0x3080, 0, Bytes(68));
    wrongHeaderLength[5] = 60;
    Bytes oversized = hvtest::WireHeader(0x3010, 0, 1u << 30);
    Bytes shortRecord = WirePacket(0x2042, 0, Bytes(100, 0x11));
    // A parameter notice whose entry claims more value bytes than the body has.
    Bytes lyingEntry = WirePacket(0x3010, 0, OneEntryNotice(9));
    lyingEntry[64 + 12 + 23] = 200;
    struct Case {
        const char* what;
        Bytes wire;
        const char* logged;
    } cases[] = {
        {"identifier", wrongId, "識別子エラー"},
        {"header length", wrongHeaderLength, "ヘッダサイズエラー"},
        {"body beyond the buffer", oversized, "バッファサイズ異常"},
        {"body shorter than its record", shortRecord, "データサイズエラー"},
        {"entry past the body", lyingEntry, "データサイズエラー"},
    };
    for (const auto& c : cases) {
        EventLogLines::Instance().Clear();
        const size_t markers = seen.Count(0x3080);
        ASSERT_TRUE(mixer->Send(c.wire)) << c.what;
        EXPECT_TRUE(EventLogLines::Instance().WaitFor(std::string("コマンド通信で受信コマンド不正 ") + c.logged))
            << c.what;
        hvtest::Pump(30);
        // The reader is back on a packet boundary: the next packet is taken.
        mixer->SendPacket(0x3080, 0, Bytes(68));
        ASSERT_TRUE(WaitDispatched(0x3080, markers + 1)) << c.what;
    }
    EXPECT_EQ(seen.Count(0x3020), 0u);
    EXPECT_EQ(seen.Count(0x3010), 0u);
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(LinkReceiveTest, DatagramsComeOnlyFromTheMixerAndOnlyAsDistributions) {
    Connect();
    link->MeterState = 1;
    Bytes meter = WirePacket(0x3060, 0, Bytes(904));
    Bytes login = WirePacket(0x4032, 1, WireCommonBody(0, 0, 0, 0));
    Bytes tiny = WirePacket(0x3080, 0, Bytes(16));  // 80 bytes, body 16
    Bytes mismatch = WirePacket(0x3080, 0, Bytes(24));
    mismatch.resize(100, 0);  // 100 bytes announcing a 24-byte body
    struct Case {
        const char* what;
        Bytes wire;
        const char* from;
        const char* logged;  // nullptr: refused before framing
    } cases[] = {
        {"another host", meter, "127.0.0.2", nullptr},
        {"a login answer", login, "127.0.0.1", "UDPでは受け付けないコマンド"},
        {"body of 16", tiny, "127.0.0.1", "データサイズエラー"},
        {"size mismatch", mismatch, "127.0.0.1", "データサイズ異常"},
    };
    size_t meters = 0;
    for (const auto& c : cases) {
        EventLogLines::Instance().Clear();
        ASSERT_TRUE(SendDatagram(c.wire, c.from)) << c.what;
        if (c.logged) {
            EXPECT_TRUE(EventLogLines::Instance().WaitFor(std::string("コマンド通信で受信コマンド不正 ") + c.logged))
                << c.what;
        }
        // A meter taken ends the burst, so the next refused datagram is the first of its own.
        ASSERT_TRUE(SendDatagram(meter));
        ASSERT_TRUE(WaitDispatched(0x3060, ++meters)) << c.what;
    }
    EXPECT_TRUE(hvtest::PumpUntil([&] { return link->UdpSocket.load()->RefusedCount() == 1; }));
    EXPECT_EQ(seen.Count(0x3060), meters);
    EXPECT_EQ(seen.Count(0x4032), 0u);
    BYTE session[32];
    link->GetSessionBlock(session);
    EXPECT_EQ(session[0], 0);
}

TEST_F(LinkReceiveTest, LogDownloadStoresTheEntriesOrReportsFailure) {
    Connect();
    std::mutex m;
    std::vector<std::pair<USHORT, USHORT>> ends;
    link->OnLogDownloadEnd = [&](USHORT a, USHORT b) {
        std::lock_guard<std::mutex> lock(m);
        ends.emplace_back(a, b);
    };
    auto logAnswer = [](WORD count, bool firstEmpty) {
        WireWriter w;
        w.Raw(WireCommonBody(0, count, 0, 0).data(), 24);
        for (int i = 0; i < 700; ++i) {
            if (firstEmpty && i == 0) w.Zeros(16);
            else if (i < 3) w.U32(1000 + i).U32(0x00010000 + i).U32(0x01020304).U32(0);
            else w.Zeros(16);
        }
        return w.Take();
    };
    // The default answer is a log of one entry.
    ASSERT_EQ(link->SendLogReq(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return ends.size() == 1;
    }));
    mixer->SetResponder([&](const hvtest::FakePacket& p, hvtest::FakeMixer& mx) {
        if (p.cmd != 0x20A1) return false;
        mx.SendPacket(0x20A2, p.transno, logAnswer(2, false));
        return true;
    });
    ASSERT_EQ(link->SendLogReq(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return ends.size() == 2;
    }));
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(ends[1], (std::pair<USHORT, USHORT>{0x1001, 1}));
    }
    const BYTE* area = GetAppData6();
    DWORD time, code;
    std::memcpy(&time, area + 16, 4);
    std::memcpy(&code, area + 16 + 4, 4);
    EXPECT_EQ(hvtest::GetBE32(area + 16), 1001u);  // the time word is stored as it came
    EXPECT_EQ(code, 0x00010001u);                  // the code word in host order
    const BYTE zero[16] = {};
    EXPECT_EQ(std::memcmp(area + 2 * 16, zero, 16), 0);  // beyond the count: cleared

    // A first entry of zeros is a failed download, whatever the count says.
    mixer->SetResponder([&](const hvtest::FakePacket& p, hvtest::FakeMixer& mx) {
        if (p.cmd != 0x20A1) return false;
        mx.SendPacket(0x20A2, p.transno, logAnswer(5, true));
        return true;
    });
    ASSERT_EQ(link->SendLogReq(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return ends.size() == 3;
    }));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(ends[2], (std::pair<USHORT, USHORT>{0x1001, 0}));
}

TEST_F(LinkReceiveTest, VersionUpgradeAndPnotchAnswersRaiseTheirEvents) {
    Connect();
    std::mutex m;
    std::vector<int> events;
    link->OnUpgradeResult = [&](GE_MIXER_VERUP_EVENT_TYPE e) {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    };
    link->OnPnotchResult = [&](GE_MIXER_PNOTCH_EVENT_TYPE e) {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(100 + e);
    };
    struct Case {
        const char* what;
        WORD cmd;
        Bytes body;
        int event;  // 0: none
    } cases[] = {
        {"control ok, start", 0xA020, WireCommonBody(0, 0, 0, 0), 1},
        {"control ok, end", 0xA020, WireCommonBody(1, 0, 0, 0), 6},
        {"control ok, other", 0xA020, WireCommonBody(2, 0, 0, 0), 0},
        {"control failed, start", 0xA020, WireCommonBody(0, 0, 0, 7), 2},
        {"control failed, other", 0xA020, WireCommonBody(1, 0, 0, 7), 3},
        {"data ok", 0xA040, WireCommonBody(0, 0, 0, 0), 1},
        {"data failed", 0xA040, WireCommonBody(0, 0, 0, 1), 3},
        {"version failed", 0x20B2,
         [] {
             Bytes b = WireCommonBody(0, 0, 0, 1);
             b.resize(56, 0);
             return b;
         }(),
         5},
        {"p-notch cancelled", 0xB020, WireCommonBody(0, 3, 1, 0), 104},
        {"p-notch success", 0xB020, WireCommonBody(0, 3, 2, 0), 101},
        {"p-notch failed", 0xB020, WireCommonBody(0, 3, 3, 0), 102},
        {"p-notch out of range", 0xB020, WireCommonBody(0, 3, 4, 0), 103},
        {"p-notch other", 0xB020, WireCommonBody(0, 3, 9, 0), 0},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> lock(m);
            events.clear();
        }
        const size_t markers = seen.Count(0x3080);
        mixer->SendPacket(c.cmd, 0, c.body);
        mixer->SendPacket(0x3080, 0, Bytes(68));
        ASSERT_TRUE(WaitDispatched(0x3080, markers + 1)) << c.what;
        std::lock_guard<std::mutex> lock(m);
        if (c.event) {
            ASSERT_EQ(events.size(), 1u) << c.what;
            EXPECT_EQ(events[0], c.event) << c.what;
        } else {
            EXPECT_TRUE(events.empty()) << c.what;
        }
    }
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("P-NOTCH成功 MATRIX3"));

    // The firmware versions are stored, then reported.
    ASSERT_EQ(link->SendFirmVersionReq(), 0u);
    ASSERT_TRUE(WaitDispatched(0x20B2));
    auto version = seen.Last(0x20B2);
    EXPECT_EQ(version[31], 31);
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return !events.empty();
    }));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(events.back(), 4);
}

TEST_F(LinkReceiveTest, LateAnswerEndsTheWaitAndItsDuplicateIsDropped) {
    THvCommSettings settings = FastSettings();
    settings.AnswerWaitMs = 200;
    Connect(settings);
    // The mixer answers the first attempt only once the second has arrived
    // (its answer was late), then answers the second too: the first answer
    // ends the wait, the second finds nobody waiting. Ordered by the
    // packets, not by the clock; a machine so slow that a third attempt
    // leaves before the answers are read gets no answer to it.
    std::optional<hvtest::FakePacket> first;
    int attempts = 0;  // the fake mixer's thread only
    mixer->SetResponder([&](const hvtest::FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd != 0x2071 || ++attempts > 2) return true;
        if (attempts == 1) {
            first = p;
            return true;
        }
        m.Send(m.DefaultAnswer(*first));
        m.Send(m.DefaultAnswer(p));
        m.SendPacket(0x3080, 0, Bytes(68));  // marks the end of both answers
        return true;
    });
    ASSERT_EQ(link->SendCurrentReq(), 0u);
    ASSERT_TRUE(WaitDispatched(0x3080));
    // The sender takes the next packet only once the wait has ended; had no
    // answer ended it, its attempts would run out and the link would close.
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    ASSERT_TRUE(WaitSeen(0x2091));
    EXPECT_EQ(seen.Count(0x3050), 1u);
    EXPECT_GE(mixer->ReceivedOf(0x2071).size(), 2u);
    EXPECT_EQ(syncs.load(), 1);
    EXPECT_EQ(disconnects.load(), 0);
}

namespace {

// Holds the analyzer inside the handler of a packet until the test lets it go.
class AnalyzerGate {
public:
    // Called on the analyzer thread: blocks until the test has opened the gate once more.
    void Pass() {
        std::unique_lock<std::mutex> lock(m_);
        const int pass = ++held_;
        cv_.wait(lock, [&] { return opened_ >= pass; });
    }
    bool WaitHeld(int times) {
        return hvtest::PumpUntil([&] {
            std::lock_guard<std::mutex> lock(m_);
            return held_ >= times;
        });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(m_);
        ++opened_;
        cv_.notify_all();
    }
    // Lets every pass through from now on.
    void OpenForGood() {
        std::lock_guard<std::mutex> lock(m_);
        opened_ = std::numeric_limits<int>::max();
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int held_ = 0;
    int opened_ = 0;
};

// A gate shared with the handlers that pass it. However the test ends, it
// is opened for good and the link closed before what the handlers use goes
// (declare it after that).
struct HeldAnalyzer {
    explicit HeldAnalyzer(THvMixerComm* l) : link(l) {}
    ~HeldAnalyzer() {
        gate->OpenForGood();
        link->Disconnect(false);
    }
    // The analyzer is held in the handler of a mode-change notice, which no
    // receiving thread analyses itself: whatever comes behind it waits in
    // the queues, as behind a packet that keeps the analyzer busy.
    void HoldOnModeNotices(THvProtocolHandlers& protocol) const {
        protocol.OnModeChgStartNotice = [g = gate](const BYTE*) { g->Pass(); };
    }
    // Sends such a notice and waits until the analyzer is held in it for the
    // `times`-th time.
    bool Hold(hvtest::FakeMixer& mixer, int times = 1) const {
        return mixer.SendPacket(0x2010, 0, WireCommonBody(1, 0, 0, 0)) && gate->WaitHeld(times);
    }
    THvMixerComm* link;
    std::shared_ptr<AnalyzerGate> gate = std::make_shared<AnalyzerGate>();
};

// A notice whose one entry carries `n` in its four value bytes.
Bytes NumberedNotice(uint32_t n) {
    WireParamEntry e;
    e.id = 0x040A0000;
    e.key1 = 1;
    e.key2 = static_cast<uint16_t>(n % 32);
    e.value = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16), 0};
    return WireParamBody({e});
}

uint32_t NoticeNumber(const std::vector<BYTE>& body) {
    return body[12 + 24] | body[12 + 25] << 8 | body[12 + 26] << 16;
}

// The number of a notice as its handler gets the packet.
uint32_t NoticeNumberOf(const BYTE* packet) {
    const auto* h = reinterpret_cast<const PKT_HEADER*>(packet);
    return NoticeNumber(std::vector<BYTE>(packet + 64, packet + 64 + h->BodyLength));
}

// A meter distribution whose first level is `n`; MeterNumber reads it back
// from the body an applier gets.
Bytes NumberedMeter(int n) {
    WireWriter w;
    w.U8(1).Zeros(3);
    const float f = static_cast<float>(n);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    w.U32(bits).Zeros(900 - 4);
    return WirePacket(0x3060, 0, w.Data());
}

int MeterNumber(const BYTE* body) {
    float f;
    std::memcpy(&f, body + 4, 4);
    return static_cast<int>(f);
}

}  // namespace

TEST_F(LinkReceiveTest, AFloodWhileTheAnalyzerIsHeldLosesNothingAndKeepsItsOrder) {
    THvCommSettings settings = FastSettings();
    settings.AnswerWaitMs = 60000;  // the held answer must not be asked for again
    Connect(settings);
    std::mutex m;
    std::vector<uint32_t> order;  // notice numbers; the system answer as kAnswer
    HeldAnalyzer held(link.get());
    constexpr uint32_t kAnswer = 0xFFFFFF;
    THvProtocolHandlers protocol;
    protocol.OnParamNotify = [&](const BYTE* p, WORD) {
        const uint32_t n = NoticeNumberOf(p);
        std::lock_guard<std::mutex> lock(m);
        order.push_back(n);
    };
    protocol.SyncData = [] {};
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    THvRecordAppliers appliers;
    appliers.ApplySysDataPacket = [&](BYTE, const BYTE*) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(kAnswer);
    };
    link->SetRecordAppliers(appliers);
    mixer->SetResponder([](const hvtest::FakePacket& p, hvtest::FakeMixer&) { return p.cmd == 0x2041; });

    // Four pools' worth of notices, the answer to a request among them.
    const uint32_t pool = settings.TcpRecvBufferCount;
    const uint32_t total = 4 * pool;
    ASSERT_TRUE(held.Hold(*mixer));
    for (uint32_t n = 0; n <= total / 2; ++n) ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(n)));
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    ASSERT_TRUE(mixer->SendPacket(0x2042, mixer->ReceivedOf(0x2041)[0].transno, Record(4444, 0x44)));
    for (uint32_t n = total / 2 + 1; n < total; ++n) ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(n)));
    // The receive pool runs out while more is on its way.
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->TcpRecvLock);
        return link->TcpRecvQueue.FreeCount() == 0;
    }));
    held.gate->Open();

    ASSERT_TRUE(hvtest::PumpUntil(
        [&] {
            std::lock_guard<std::mutex> lock(m);
            return order.size() >= total + 1;
        },
        10000));
    std::vector<uint32_t> expected;
    for (uint32_t n = 0; n < total; ++n) {
        expected.push_back(n);
        if (n == total / 2) expected.push_back(kAnswer);
    }
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(order, expected);
    }
    // The answer ended the sender's wait at its first attempt.
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    ASSERT_TRUE(WaitSeen(0x2091));
    EXPECT_EQ(mixer->ReceivedOf(0x2041).size(), 1u);
    EXPECT_EQ(disconnects.load(), 0);
}

// The mixer ends the connection while the receive pool is full, so the
// receive thread, which reads nothing until a buffer is free, cannot see the
// end: the sender's write is the first to find it. That is a lost connection
// (one disconnect event), not a reason to connect anew to a mixer that has
// just ended the last one and whose login would be missing.
TEST_F(LinkReceiveTest, AConnectionTheMixerEndsIsLostEvenWhenAWriteIsTheFirstToFindIt) {
    Connect();
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    ASSERT_TRUE(held.Hold(*mixer));
    for (uint32_t n = 1; n <= 2 * FastSettings().TcpRecvBufferCount; ++n)
        ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(n)));
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->TcpRecvLock);
        return link->TcpRecvQueue.FreeCount() == 0;
    })) << "awaited: the receive pool full";
    mixer->CloseConnection();
    ASSERT_TRUE(mixer->WaitFor([&] { return !mixer->Connected(); })) << "awaited: the mixer's end of the connection";
    // Writes until one fails: the first meets the mixer's reset, and a write
    // after the reset has come back fails. How soon the reset comes back
    // depends on the machine's load (a loaded machine let the second write
    // go out before it), so the writes go on, a pair at a time, until the
    // link has lost the connection. No pumping meanwhile: the teardown that
    // the loss queues would wait for the held analyzer.
    ASSERT_EQ(link->LevelMeterStart(), 0u);
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    const auto lost = [&] { return disconnects.load() > 0 || mixer->Connections() > 1; };
    bool ended = mixer->WaitFor(lost, 200);
    for (int pair = 0; pair < 25 && !ended; ++pair) {
        link->LevelMeterStart();
        link->LevelMeterStop();
        ended = mixer->WaitFor(lost, 200);
    }
    held.gate->OpenForGood();
    ASSERT_TRUE(ended) << "awaited: a disconnect event or a new connection\n" << commLog.Text();
    EXPECT_EQ(disconnects.load(), 1) << commLog.Text();
    EXPECT_EQ(mixer->Connections(), 1) << "a new connection to the mixer that ended the last one";
    EXPECT_TRUE(WaitTornDown());
}

// An answer of the awaited code whose transaction number no request carries
// (the mixer's answer to something long given up, or a number it got wrong)
// is not the answer: the wait goes on, the retry's answer is taken, and the
// event it leads to comes once.
TEST_F(LinkTest, AnAnswerThatNoRequestAwaitsIsDroppedOnEveryPath) {
    mixer->SetPassword(StoredPassword("pw"));
    Connect();
    RecordEvents();
    EventRecorder<int> logEnds, upgrades;
    link->OnLogDownloadEnd = [&](USHORT, USHORT ok) { logEnds.Add(ok); };
    link->OnUpgradeResult = [&](GE_MIXER_VERUP_EVENT_TYPE e) { upgrades.Add(e); };
    const Bytes authenticate = AuthenticateBlock("pw");
    const Bytes chunk(24 + 64, 0x5A);
    struct Case {
        const char* what;
        WORD request;
        std::function<DWORD()> send;
        std::function<size_t()> events;
    } cases[] = {
        {"login", 0x4031, [&] { return link->SendAuthenticateReq(authenticate.data()); },
         [&] { return loginEvents.Count(GE_MIXER_CONN_EVENT_AUTHENTICATE_OK); }},
        {"log download", 0x20A1, [&] { return link->SendLogReq(); }, [&] { return logEnds.Count(1); }},
        {"firmware block", 0xA030, [&] { return link->SendUpgradeDataReq(0, chunk.data(), 64); },
         [&] { return upgrades.Count(GE_MIXER_VERUP_EVENT_NEXT); }},
    };
    for (const auto& c : cases) {
        // The first attempt gets an answer under another number, the retry the
        // right one. The responder stays with the mixer's thread after the
        // case (and the test) ends, so it owns what it reads.
        auto attempts = std::make_shared<std::atomic<int>>(0);
        mixer->SetResponder([request = c.request, attempts](const hvtest::FakePacket& p, hvtest::FakeMixer& m) {
            if (p.cmd != request) return false;
            Bytes answer = m.DefaultAnswer(p);
            if ((*attempts)++ == 0) {
                answer[6] = static_cast<BYTE>((p.transno + 7) >> 8);
                answer[7] = static_cast<BYTE>(p.transno + 7);
            }
            m.Send(answer);
            return true;
        });
        commLog.Clear();
        ASSERT_EQ(c.send(), 0u) << c.what;
        // The sender takes the next packet once the answer has been dealt with.
        ASSERT_EQ(link->LevelMeterStop(), 0u) << c.what;
        ASSERT_TRUE(WaitSeen(0x2091)) << c.what;
        mixer->ClearReceived();
        EXPECT_EQ(attempts->load(), 2) << c.what;
        // The answer ends the sender's wait before the analyzer raises its
        // event, so the next packet can reach the mixer first.
        EXPECT_TRUE(hvtest::PumpUntil([&] { return c.events() >= 1; }, 5000))
            << "awaited: the event of the retry's answer, " << c.what;
        EXPECT_EQ(c.events(), 1u) << c.what;
        EXPECT_EQ(commLog.Count("no request awaits it"), 1u) << c.what << "\n" << commLog.Text();
    }
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(LinkReceiveTest, DatagramsThatFindNoFreeBufferAreCountedAndLoggedOncePerBurst) {
    Connect();
    link->MeterState = 1;
    std::mutex m;
    std::vector<int> applied;  // meter numbers
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    THvRecordAppliers appliers;
    appliers.ApplyMeterPacket = [&](BYTE, const BYTE* body) {
        std::lock_guard<std::mutex> lock(m);
        applied.push_back(MeterNumber(body));
    };
    link->SetRecordAppliers(appliers);
    auto meter = NumberedMeter;
    auto appliedCount = [&] {
        std::lock_guard<std::mutex> lock(m);
        return applied.size();
    };

    // Two bursts while the analyzer is held: once the listener's wait for a
    // buffer has ended (a short one here), each gives up all but the newest
    // datagrams the pool holds, and is logged once, with its count, when a
    // datagram finds a free buffer again.
    const int pool = static_cast<int>(FastSettings().UdpRecvBufferCount);
    const int bursts[] = {10, 5};
    std::vector<int> expected;
    DWORD dropped = 0;
    int n = 0;
    int holds = 0;
    for (int size : bursts) {
        ASSERT_TRUE(held.Hold(*mixer, ++holds));
        for (int i = 0; i < size; ++i) ASSERT_TRUE(SendDatagram(meter(++n)));
        // One buffer is armed for the next datagram, the others wait.
        dropped += static_cast<DWORD>(size - (pool - 1));
        ASSERT_TRUE(hvtest::PumpUntil([&] { return link->UdpRecvDropped() == dropped; })) << size;
        for (int k = n - (pool - 2); k <= n; ++k) expected.push_back(k);
        held.gate->Open();
        ASSERT_TRUE(hvtest::PumpUntil([&] { return appliedCount() == expected.size(); })) << size;
        ASSERT_TRUE(SendDatagram(meter(++n)));
        expected.push_back(n);
        const std::string line = "コマンド通信で受信バッファ不足 " + std::to_string(size - (pool - 1)) + "件破棄";
        EXPECT_TRUE(EventLogLines::Instance().WaitFor(line)) << EventLogLines::Instance().Text();
        ASSERT_TRUE(hvtest::PumpUntil([&] { return appliedCount() == expected.size(); })) << size;
    }
    EXPECT_EQ(EventLogLines::Instance().Count("受信バッファ不足"), 2u) << EventLogLines::Instance().Text();
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(applied, expected);
}

// A meter keeps its place among what the analyzer has waiting: one that
// arrives while notices wait behind a notice being analysed is applied after
// them (the command connection's packets go first, as always), and one that
// finds nothing waiting is applied at once.
TEST_F(LinkReceiveTest, AMeterArrivingBehindWaitingNoticesIsAppliedAfterThem) {
    Connect();
    std::mutex m;
    std::vector<std::string> order;
    auto add = [&](std::string what) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(std::move(what));
    };
    auto count = [&] {
        std::lock_guard<std::mutex> lock(m);
        return order.size();
    };
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    protocol.OnParamNotify = [&](const BYTE* p, WORD) { add("notice " + std::to_string(NoticeNumberOf(p))); };
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    THvRecordAppliers appliers;
    appliers.ApplyMeterPacket = [&](BYTE, const BYTE* body) { add("meter " + std::to_string(MeterNumber(body))); };
    link->SetRecordAppliers(appliers);
    link->MeterState = 1;  // after the appliers: the analysis reads them once it finds this

    ASSERT_TRUE(held.Hold(*mixer));
    for (uint32_t n = 0; n <= 3; ++n) ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(n)));
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->TcpRecvLock);
        return link->TcpRecvQueue.Count() == 4;
    }));
    ASSERT_TRUE(SendDatagram(NumberedMeter(1)));
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->UdpRecvLock);
        return link->UdpRecvQueue.Count() == 1;
    }));
    held.gate->Open();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return count() == 5; }));
    ASSERT_TRUE(SendDatagram(NumberedMeter(2)));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return count() == 6; }));

    const std::vector<std::string> expected = {"notice 0", "notice 1", "notice 2", "notice 3", "meter 1", "meter 2"};
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(order, expected);
}

// A notice that finds nothing waiting before it is analysed on the thread
// that read it (the command connection's reader, the datagram listener), so
// no analyzer wakes for it. One that finds the analyzer busy with a packet,
// a packet waiting, or the data held by another thread (the window
// painting) goes to the analyzer in its turn, and the reader does not wait
// meanwhile.
TEST_F(LinkReceiveTest, ANoticeIsAnalysedWhereItArrivesOnlyWhenNothingWaitsBeforeIt) {
    Connect();
    std::mutex m;
    std::vector<uint32_t> order;
    std::vector<std::thread::id> threads;  // where each notice of `order` was analysed
    std::thread::id analyzer;
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    protocol.OnParamNotify = [&](const BYTE* p, WORD) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(NoticeNumberOf(p));
        threads.push_back(std::this_thread::get_id());
    };
    protocol.OnModeChgStartNotice = [&, g = held.gate](const BYTE*) {
        {
            std::lock_guard<std::mutex> lock(m);
            analyzer = std::this_thread::get_id();
        }
        g->Pass();
    };
    link->SetProtocolHandlers(protocol);
    auto analysed = [&](size_t n) {
        return hvtest::PumpUntil([&] {
            std::lock_guard<std::mutex> lock(m);
            return order.size() >= n;
        });
    };
    // A handler returns before its analysis lets go of the analysis lock:
    // the next notice finds nothing waiting only once every buffer is back
    // in the pool (the analyzer's last step) and the reader has armed its
    // buffer again (the step after its own analysis).
    auto settled = [&] {
        return hvtest::PumpUntil([&] {
            const THvTcpSocket* s = link->TcpSocket.load();
            TLockScope lock(link->TcpRecvLock);
            return link->TcpRecvQueue.Count() == 0 &&
                   link->TcpRecvQueue.FreeCount() + 1 == link->TcpRecvQueue.BufferCount() && s &&
                   s->RecvBuffer.load() != nullptr;
        });
    };
    auto notice = [&](uint32_t n) { return mixer->SendPacket(0x3010, 0, NumberedNotice(n)); };
    auto datagram = [&](uint32_t n) { return SendDatagram(WirePacket(0x3010, 0, NumberedNotice(n))); };

    // Behind a packet the analyzer is busy with, they wait for it.
    ASSERT_TRUE(held.Hold(*mixer));
    ASSERT_TRUE(notice(1));
    ASSERT_TRUE(notice(2));
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->TcpRecvLock);
        return link->TcpRecvQueue.Count() == 2;
    })) << "the notices behind the held analyzer were not queued";
    held.gate->OpenForGood();
    ASSERT_TRUE(analysed(2)) << "the queued notices were never analysed";
    ASSERT_TRUE(settled()) << "the analyzer never handed its buffers back";
    // Nothing waits: each where it arrived.
    ASSERT_TRUE(notice(3));
    ASSERT_TRUE(analysed(3)) << "notice 3";
    ASSERT_TRUE(settled()) << "the reader never read again";
    ASSERT_TRUE(datagram(4));
    ASSERT_TRUE(analysed(4)) << "notice 4";
    {
        // The data held: the analyzer takes them (these handlers need no
        // data), while it is still held, so nobody waited for it.
        TDataCriticalSection data(false);
        ASSERT_TRUE(notice(5));
        ASSERT_TRUE(analysed(5)) << "notice 5 waited for the data";
        ASSERT_TRUE(datagram(6));
        ASSERT_TRUE(analysed(6)) << "notice 6 waited for the data";
    }

    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(threads.size(), 6u);
    EXPECT_EQ(threads[0], analyzer);
    EXPECT_EQ(threads[1], analyzer);
    EXPECT_NE(threads[2], analyzer) << "a notice that found nothing waiting woke the analyzer";
    EXPECT_NE(threads[3], analyzer) << "a datagram notice that found nothing waiting woke the analyzer";
    EXPECT_NE(threads[3], threads[2]);
    EXPECT_EQ(threads[4], analyzer) << "a notice was analysed while another thread held the data";
    EXPECT_EQ(threads[5], analyzer) << "a datagram notice was analysed while another thread held the data";
}

// An answer amid notices keeps its place, and still ends the sender's wait
// once it has been dealt with: the notices behind it wait while the
// analyzer deals with it (although no packet is queued before them), and
// the request queued meanwhile goes out after it, the answer's first
// attempt having been enough.
TEST_F(LinkReceiveTest, AnAnswerAmidNoticesKeepsItsPlaceAndReleasesTheSender) {
    THvCommSettings settings = FastSettings();
    settings.AnswerWaitMs = 60000;  // the held answer must not be asked for again
    Connect(settings);
    std::mutex m;
    std::vector<uint32_t> order;  // notice numbers; the system answer as kAnswer
    constexpr uint32_t kAnswer = 0xFFFFFF;
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    protocol.OnParamNotify = [&](const BYTE* p, WORD) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(NoticeNumberOf(p));
    };
    protocol.SyncData = [] {};
    link->SetProtocolHandlers(protocol);
    THvRecordAppliers appliers;
    appliers.ApplySysDataPacket = [&, g = held.gate](BYTE, const BYTE*) {
        {
            std::lock_guard<std::mutex> lock(m);
            order.push_back(kAnswer);
        }
        g->Pass();
    };
    link->SetRecordAppliers(appliers);
    mixer->SetResponder([](const hvtest::FakePacket& p, hvtest::FakeMixer&) { return p.cmd == 0x2041; });
    auto count = [&] {
        std::lock_guard<std::mutex> lock(m);
        return order.size();
    };

    ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(1)));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return count() == 1; }));
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    ASSERT_TRUE(mixer->SendPacket(0x2042, mixer->ReceivedOf(0x2041)[0].transno, Record(4444, 0x44)));
    ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(2)));
    ASSERT_TRUE(mixer->SendPacket(0x3010, 0, NumberedNotice(3)));
    ASSERT_TRUE(held.gate->WaitHeld(1));
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->TcpRecvLock);
        return link->TcpRecvQueue.Count() == 2;
    })) << "the notices behind the answer were not queued";
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    EXPECT_EQ(count(), 2u);
    held.gate->Open();

    ASSERT_TRUE(hvtest::PumpUntil([&] { return count() == 4; }));
    ASSERT_TRUE(WaitSeen(0x2091)) << "the answer did not release the sender";
    EXPECT_EQ(mixer->ReceivedOf(0x2041).size(), 1u);
    EXPECT_EQ(disconnects.load(), 0);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(order, (std::vector<uint32_t>{1, kAnswer, 2, 3}));
}

// The datagrams are read whoever holds the data: while another thread holds
// it (the window painting), the meters wait for the analyzer, which waits for
// the data, and once the listener's wait for a buffer has ended the datagrams
// beyond the pool's buffers supersede the oldest waiting; once the data is
// free the newest are applied.
TEST_F(LinkReceiveTest, MetersWhileTheDataIsHeldAreStillReadAndSuperseded) {
    Connect();
    std::mutex m;
    std::vector<int> applied;
    auto appliedCount = [&] {
        std::lock_guard<std::mutex> lock(m);
        return applied.size();
    };
    THvRecordAppliers appliers;
    // As the data store's applier does, it writes under the data lock.
    appliers.ApplyMeterPacket = [&](BYTE, const BYTE* body) {
        TDataCriticalSection scope(true);
        std::lock_guard<std::mutex> lock(m);
        applied.push_back(MeterNumber(body));
    };
    link->SetRecordAppliers(appliers);
    link->MeterState = 1;  // after the appliers: the analysis reads them once it finds this

    const int pool = static_cast<int>(FastSettings().UdpRecvBufferCount);
    const int sent = 10;
    {
        TDataCriticalSection data(false);
        for (int n = 1; n <= sent; ++n) ASSERT_TRUE(SendDatagram(NumberedMeter(n)));
        // One buffer is armed for the next datagram; the others hold the newest.
        ASSERT_TRUE(hvtest::PumpUntil([&] { return link->UdpRecvDropped() == static_cast<DWORD>(sent - (pool - 1)); }));
        EXPECT_EQ(appliedCount(), 0u);
    }
    ASSERT_TRUE(hvtest::PumpUntil([&] { return appliedCount() == static_cast<size_t>(pool - 1); }));
    ASSERT_TRUE(SendDatagram(NumberedMeter(sent + 1)));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return appliedCount() == static_cast<size_t>(pool); }));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(applied[pool - 2], sent);
    EXPECT_EQ(applied.back(), sent + 1);
    EXPECT_EQ(link->UdpRecvDropped(), static_cast<DWORD>(sent - (pool - 1)));
}

// Datagrams beyond the pool wait for the analyzer in the system's socket
// buffer while it is held (within the wait for a buffer): none is given up,
// each is analysed whole, and they come in the order they were sent.
TEST_F(LinkReceiveTest, DatagramsBeyondThePoolWaitForTheAnalyzerAndComeWholeInOrder) {
    THvCommSettings settings = FastSettings();
    settings.UdpRecvWaitMs = 600000;  // the test ends it (the link's close releases the wait)
    Connect(settings);
    std::mutex m;
    std::vector<uint32_t> order;
    size_t torn = 0;  // notices whose two entries differ
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    protocol.OnParamNotify = [&](const BYTE* p, WORD) {
        const auto* h = reinterpret_cast<const PKT_HEADER*>(p);
        const std::vector<BYTE> body(p + 64, p + 64 + h->BodyLength);
        std::lock_guard<std::mutex> lock(m);
        // The second entry starts 24 + 4 bytes after the first.
        if (body.size() < 12 + 2 * 28 || std::memcmp(&body[12 + 24], &body[12 + 28 + 24], 4) != 0) ++torn;
        order.push_back(NoticeNumber(body));
    };
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    auto notice = [](uint32_t n) {
        WireParamEntry e;
        e.id = 0x040A0000;
        e.key1 = 1;
        e.key2 = static_cast<uint16_t>(n % 32);
        e.value = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16), 0};
        WireParamEntry f = e;
        f.key2 = static_cast<uint16_t>((n + 1) % 32);
        return WirePacket(0x3010, 0, WireParamBody({e, f}));
    };

    const int pool = static_cast<int>(settings.UdpRecvBufferCount);
    const uint32_t sent = 40;
    ASSERT_TRUE(held.Hold(*mixer));
    for (uint32_t n = 0; n < sent; ++n) ASSERT_TRUE(SendDatagram(notice(n)));
    // Every buffer is queued and the listener waits for one.
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TLockScope lock(link->UdpRecvLock);
        return link->UdpRecvQueue.Count() == static_cast<size_t>(pool) && link->UdpRecvQueue.FreeCount() == 0;
    })) << "the pool never filled";
    EXPECT_EQ(link->UdpRecvDropped(), 0u);
    held.gate->Open();
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return order.size() == sent;
    })) << "the notices waiting in the socket never all came";

    std::vector<uint32_t> expected(sent);
    for (uint32_t n = 0; n < sent; ++n) expected[n] = n;
    EXPECT_EQ(link->UdpRecvDropped(), 0u);
    EXPECT_EQ(EventLogLines::Instance().Count("受信バッファ不足"), 0u) << EventLogLines::Instance().Text();
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(torn, 0u);
}

// When the system's socket buffer overflows while the analyzer is held, the
// datagrams it dropped are counted with those the pool gives up, and written
// with the burst they fell in when a datagram finds a buffer again.
TEST_F(LinkReceiveTest, DatagramsTheSystemDropsAreCountedWithTheBurst) {
    THvCommSettings settings = FastSettings();
    settings.UdpRecvWaitMs = 600000;
    settings.UdpSocketBufferBytes = 1;  // the system's least: a handful of datagrams
    Connect(settings);
    link->MeterState = 1;
    std::atomic<int> applied{0};
    HeldAnalyzer held(link.get());
    THvProtocolHandlers protocol;
    held.HoldOnModeNotices(protocol);
    link->SetProtocolHandlers(protocol);
    THvRecordAppliers appliers;
    std::atomic<int> lastSeen{0};
    appliers.ApplyMeterPacket = [&](BYTE, const BYTE* body) {
        ++applied;
        if (MeterNumber(body) == 2) ++lastSeen;
    };
    link->SetRecordAppliers(appliers);

    ASSERT_TRUE(held.Hold(*mixer));
    int sent = 0;
    for (; sent < 200; ++sent) ASSERT_TRUE(SendDatagram(NumberedMeter(1)));
    held.gate->Open();
    // A last meter, sent again until it finds room once the listener has read
    // what the socket held; the drops before it are told with it.
    for (int i = 0; i < 20 && lastSeen.load() == 0; ++i, ++sent) {
        ASSERT_TRUE(SendDatagram(NumberedMeter(2)));
        hvtest::PumpUntil([&] { return lastSeen.load() != 0; }, 500);
    }
    ASSERT_NE(lastSeen.load(), 0) << "the last meter never came";
    // Every datagram sent is applied or counted as given up.
    EXPECT_TRUE(hvtest::PumpUntil([&] { return applied.load() + link->UdpRecvDropped() == static_cast<DWORD>(sent); }))
        << applied.load() << " applied and " << link->UdpRecvDropped() << " counted of " << sent;
    const DWORD lost = link->UdpRecvDropped();
    EXPECT_GT(lost, 0u) << "the socket held every datagram: nothing was dropped";
    // Each burst's line has its count (the socket dropped some at several
    // moments while it filled); together they are what was lost.
    auto written = [] {
        const std::string text = EventLogLines::Instance().Text();
        const std::string head = "受信バッファ不足 ";
        DWORD sum = 0;
        for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1))
            sum += static_cast<DWORD>(std::stoul(text.substr(at + head.size())));
        return sum;
    };
    EXPECT_TRUE(hvtest::PumpUntil([&] { return written() == lost; })) << EventLogLines::Instance().Text();
}

namespace {
std::atomic<bool> g_commLogShown{false};
}  // namespace

// A flood of datagrams from the mixer's address that are no packet writes
// the first of each error in a burst with its error and then one line with
// the burst's count and each error's, when a datagram is taken; one alone
// writes only its own line.
// Datagrams from another address are neither written nor counted. The
// communication log has each refused datagram, while it takes lines.
TEST_F(LinkReceiveTest, RefusedDatagramsAreWrittenOncePerBurstWithTheirCount) {
    THvCommSettings settings = FastSettings();
    settings.UdpRefusedBurstMs = 600000;  // no burst ends by its period here
    Connect(settings);
    link->MeterState = 1;
    link->CommLogTaken = [] { return g_commLogShown.load(); };
    size_t meters = 0;
    auto take = [&] {
        ASSERT_TRUE(SendDatagram(NumberedMeter(1)));
        ASSERT_TRUE(WaitDispatched(0x3060, ++meters));
    };
    Bytes wrongId = WirePacket(0x3080, 0, Bytes(68));
    wrongId[0] = 'X';
    Bytes tiny = WirePacket(0x3080, 0, Bytes(16));
    auto lines = [](const char* text) { return EventLogLines::Instance().Count(text); };

    struct Case {
        const char* what;
        int refused;     // from the mixer's address, a wrong identifier first, then bodies too short
        int fromOthers;  // the same from another address, in between
        bool shown;      // the communication log takes lines meanwhile
    } cases[] = {{"a flood", 50, 20, false}, {"one alone", 1, 5, true}, {"a burst while shown", 3, 0, true}};
    for (const auto& c : cases) {
        EventLogLines::Instance().Clear();
        commLog.Clear();
        g_commLogShown = c.shown;
        for (int i = 0; i < c.refused; ++i) {
            ASSERT_TRUE(SendDatagram(i == 0 ? wrongId : tiny)) << c.what;
            if (i < c.fromOthers) {
                ASSERT_TRUE(SendDatagram(wrongId, "127.0.0.2")) << c.what;
            }
        }
        for (int i = c.refused; i < c.fromOthers; ++i) ASSERT_TRUE(SendDatagram(wrongId, "127.0.0.2")) << c.what;
        take();
        const std::string count = "コマンド通信で受信コマンド不正 " + std::to_string(c.refused) +
                                  "件破棄 (識別子エラー 1件、データサイズエラー " + std::to_string(c.refused - 1) +
                                  "件)";
        if (c.refused > 1) {
            EXPECT_TRUE(EventLogLines::Instance().WaitFor(count)) << c.what << "\n" << EventLogLines::Instance().Text();
        } else {
            hvtest::Pump(50);
        }
        EXPECT_EQ(lines("コマンド通信で受信コマンド不正 識別子エラー"), 1u) << c.what;
        EXPECT_EQ(lines("コマンド通信で受信コマンド不正 データサイズエラー"), c.refused > 1 ? 1u : 0u) << c.what;
        EXPECT_EQ(lines("件破棄"), c.refused > 1 ? 1u : 0u) << c.what << "\n" << EventLogLines::Instance().Text();
        EXPECT_EQ(commLog.Count("[Analyzer][UDP]recv refused"), c.shown ? static_cast<size_t>(c.refused) : 0u)
            << c.what;
        EXPECT_EQ(commLog.Count("recv refused: 識別子エラー"), c.shown ? 1u : 0u) << c.what;
    }
    g_commLogShown = false;
    link->CommLogTaken = nullptr;

    // The end of the connection ends a burst too.
    EventLogLines::Instance().Clear();
    commLog.Clear();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SendDatagram(tiny));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return commLog.Count("recv refused") == 3; })) << commLog.Text();
    link->Disconnect(false);
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("コマンド通信で受信コマンド不正 3件破棄 (データサイズエラー 3件)"))
        << EventLogLines::Instance().Text();
}

// A burst ends on its period with nothing after it, so a kill afterwards
// loses nothing of it: each kind of error it held has its own line at once,
// and the count follows with the kinds and how many of each. The end of the
// connection afterwards writes the count no second time.
TEST_F(LinkReceiveTest, ARefusedBurstEndsOnItsPeriodWithEachKindItHeld) {
    THvCommSettings settings = FastSettings();
    settings.UdpRefusedBurstMs = 1000;
    Connect(settings);
    Bytes wrongId = WirePacket(0x3080, 0, Bytes(68));
    wrongId[0] = 'X';
    const Bytes tiny = WirePacket(0x3080, 0, Bytes(16));
    const Bytes sixteenBytes(16, 0);
    struct Case {
        const char* what;
        std::vector<Bytes> sent;
        std::vector<const char*> kinds;  // the first line of each, in order
        const char* count;
    } cases[] = {
        {"two kinds",
         {tiny, wrongId},
         {"データサイズエラー", "識別子エラー"},
         "コマンド通信で受信コマンド不正 2件破棄 (データサイズエラー 1件、識別子エラー 1件)"},
        {"one kind thrice",
         {sixteenBytes, sixteenBytes, sixteenBytes},
         {"バッファサイズ異常"},
         "コマンド通信で受信コマンド不正 3件破棄 (バッファサイズ異常 3件)"},
        {"three kinds, one again",
         {wrongId, tiny, sixteenBytes, tiny},
         {"識別子エラー", "データサイズエラー", "バッファサイズ異常"},
         "コマンド通信で受信コマンド不正 4件破棄 (識別子エラー 1件、データサイズエラー 2件、バッファサイズ異常 1件)"},
    };
    for (const auto& c : cases) {
        EventLogLines::Instance().Clear();
        for (const Bytes& d : c.sent) ASSERT_TRUE(SendDatagram(d)) << c.what;
        // The period and a margin as generous as a loaded machine needs.
        EXPECT_TRUE(EventLogLines::Instance().WaitFor(c.count, static_cast<int>(settings.UdpRefusedBurstMs) + 10000))
            << c.what << "\n"
            << EventLogLines::Instance().Text();
        // Each kind's line once, in the order met, and all before the count.
        const std::string text = EventLogLines::Instance().Text();
        size_t after = 0;
        for (const char* kind : c.kinds) {
            const std::string line = std::string("コマンド通信で受信コマンド不正 ") + kind + "\n";
            EXPECT_EQ(EventLogLines::Instance().Count(line.substr(0, line.size() - 1)), 1u) << c.what << "\n" << text;
            const size_t at = text.find(line);
            EXPECT_TRUE(at != std::string::npos && at >= after) << c.what << ": " << kind << "\n" << text;
            after = at;
        }
        EXPECT_LT(after, text.find(c.count)) << c.what << "\n" << text;
        EXPECT_EQ(EventLogLines::Instance().Count("件破棄"), 1u) << c.what << "\n" << text;
    }
    EXPECT_NE(link->UdpLocalPort(), 0) << "the burst ended with the connection, not on its period";
    link->Disconnect(false);
    // The log keeps its order: once a line written now is in, so is any the end wrote.
    WriteLog(EV_ANSWER_TIMEOUT, LOG_CAT_COMM);
    ASSERT_TRUE(EventLogLines::Instance().WaitFor("コマンド通信で受信タイムアウト"));
    EXPECT_EQ(EventLogLines::Instance().Count("件破棄"), 1u) << EventLogLines::Instance().Text();
}

// A refused datagram that comes after the burst's period starts the next
// burst with a line of its own; the burst before is counted once.
TEST_F(LinkReceiveTest, ARefusedDatagramAfterTheBurstsPeriodStartsTheNext) {
    THvCommSettings settings = FastSettings();
    settings.UdpRefusedBurstMs = 500;
    Connect(settings);
    Bytes tiny = WirePacket(0x3080, 0, Bytes(16));
    const std::string kind = "コマンド通信で受信コマンド不正 データサイズエラー";
    // Two back to back: one burst.
    ASSERT_TRUE(SendDatagram(tiny));
    ASSERT_TRUE(SendDatagram(tiny));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return commLog.Count("recv refused") == 2; })) << commLog.Text();
    // Whatever the machine's pace, the period has passed once this has.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * settings.UdpRefusedBurstMs));
    ASSERT_TRUE(SendDatagram(tiny));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("コマンド通信で受信コマンド不正 2件破棄"))
        << EventLogLines::Instance().Text();
    EXPECT_TRUE(hvtest::PumpUntil([&] { return EventLogLines::Instance().Count(kind) == 2; }))
        << EventLogLines::Instance().Text();
    EXPECT_EQ(EventLogLines::Instance().Count("件破棄"), 1u) << EventLogLines::Instance().Text();
}
