// A mixer on loopback for the protocol tests.
//
// It listens on 127.0.0.1 at a port the test picks (0: the system picks),
// takes one command connection at a time, checks every header it receives,
// records every packet, and answers requests as the mixer does: with the
// request's code plus one (whole-record sends with their distribution) and
// the request's transaction number. A test can make it stay silent, answer
// late, swallow a number of requests, send any packet or raw garbage, close
// the connection, and send notices and meters over TCP or UDP.
//
// It also plays the mixer's side of the sequences: the login (with or
// without a password set, refusing when full), the mode changes with their
// start and end notices, and the synchronisation from its own memory of one
// system record, one current record and 32 pattern records, which the PC's
// sends replace. A pattern write stores its current and system records into
// the pattern record; a pattern read recalls the pattern record into them.
// Notices go out as another console's would. On request its memory holds the
// AEC card, and it builds the frames of level meters the mixer distributes.
//
// It is written against the wire format only: every field is encoded and
// decoded here, big-endian, without the link's own conversion routines, so
// a byte-order fault on either side shows.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hvtest {

using Bytes = std::vector<std::uint8_t>;

// Big-endian writer for building wire bodies.
class WireWriter {
public:
    WireWriter& U8(std::uint8_t v);
    WireWriter& U16(std::uint16_t v);
    WireWriter& U32(std::uint32_t v);
    WireWriter& U64(std::uint64_t v);
    WireWriter& Raw(const void* data, size_t length);
    WireWriter& Zeros(size_t count);
    const Bytes& Data() const { return data_; }
    Bytes Take() { return std::move(data_); }

private:
    Bytes data_;
};

std::uint16_t GetBE16(const std::uint8_t* p);
std::uint32_t GetBE32(const std::uint8_t* p);
std::uint64_t GetBE64(const std::uint8_t* p);

// One entry of a parameter body as it travels.
struct WireParamEntry {
    std::uint32_t id = 0;
    std::uint16_t key1 = 0, key2 = 0, key3 = 0, key4 = 0;
    std::uint16_t kind = 1;
    Bytes value;                     // value entry
    std::uint32_t bits[2] = {0, 0};  // bit entry
};

// A packet as the fake mixer received it, decoded from the wire.
struct FakePacket {
    Bytes raw;  // header and body as they arrived
    std::uint16_t headerLength = 0;
    std::uint16_t transno = 0;
    std::uint16_t cmd = 0;
    std::uint32_t bodyLength = 0;
    std::chrono::steady_clock::time_point arrived;

    const std::uint8_t* Body() const { return raw.data() + 64; }
    const std::uint8_t* Session() const { return raw.data() + 12; }
    // Common body fields (big-endian on the wire).
    std::uint16_t Identifier() const { return GetBE16(Body() + 8); }
    std::uint16_t Option1() const { return GetBE16(Body() + 10); }
    std::uint32_t Option2() const { return GetBE32(Body() + 12); }
    std::uint32_t NoticeCode() const { return GetBE32(Body() + 16); }
    // Parameter body: the entry count, the mute flag byte and the entries;
    // nullopt when the entries do not fill the body exactly.
    std::uint16_t ParamCount() const { return GetBE16(Body() + 8); }
    std::uint8_t ParamMuteFlag() const { return Body()[10]; }
    std::optional<std::vector<WireParamEntry>> ParamEntries() const;
};

// Builders of wire bodies and packets.
Bytes WireHeader(std::uint16_t cmd, std::uint16_t transno, std::uint32_t bodyLength,
                 const std::uint8_t* session = nullptr);
Bytes WirePacket(std::uint16_t cmd, std::uint16_t transno, const Bytes& body, const std::uint8_t* session = nullptr);
Bytes WireCommonBody(std::uint16_t identifier, std::uint16_t opt1, std::uint32_t opt2, std::uint32_t notice);
// A parameter body with the given entries (value bytes copied as given).
Bytes WireParamBody(const std::vector<WireParamEntry>& entries, std::uint64_t headerWords = 0,
                    std::uint8_t muteFlag = 0);
// A wire record of `size` bytes: `fill` repeated, then the CRC-32 of the
// preceding bytes, big-endian, in the last four.
Bytes WireRecord(size_t size, std::uint8_t fill);

class FakeMixer {
public:
    explicit FakeMixer(std::uint16_t port = 0);
    ~FakeMixer();
    FakeMixer(const FakeMixer&) = delete;
    FakeMixer& operator=(const FakeMixer&) = delete;

    std::uint16_t Port() const { return port_; }
    // 127.0.0.1 with the first octet in the lowest byte, as Connect takes it.
    static constexpr std::uint32_t kConnectAddress = 0x0100007F;

    // --- behaviour ---
    void SetSilent(bool silent);                     // answer nothing
    void SetAnswerDelay(int ms);                     // answer this late
    void SwallowNext(std::uint16_t cmd, int count);  // the next `count` requests of cmd get no answer
    // The answers to requests of `cmd` are kept instead of sent, until
    // ReleaseHeld sends them in the order they were kept; from then on that
    // command is answered again as it comes.
    void HoldAnswers(std::uint16_t cmd);
    void ReleaseHeld();
    size_t HeldCount() const;
    // A responder sees each packet first; returning true means it answered
    // (or chose silence) and the default answer is skipped.
    void SetResponder(std::function<bool(const FakePacket&, FakeMixer&)> responder);
    // The session block that a successful authentication answer carries.
    void SetSessionBlock(const std::uint8_t (&session)[32]);

    // --- login ---
    // The mixer's login password: the 44 bytes behind the common part of the
    // 68-byte block that set it. Without one, a connect request is answered
    // "no password yet" and an initial-password request sets it; with one,
    // the authentication succeeds when bytes 24..67 of the 88-byte block
    // equal it (this fake's own rule) and a password change replaces it.
    void SetPassword(const Bytes& password);
    void ClearPassword();
    Bytes Password() const;
    // Forces the connect answer's status and result (e.g. 0 and 2: full).
    void SetConnectAnswer(std::uint16_t status, std::uint32_t result);
    void SetChallenge(const std::uint8_t (&challenge)[8]);

    // --- memory ---
    // The records the mixer serves and keeps, in wire order (CRC big-endian).
    void SetSystemRecord(const Bytes& record);
    void SetCurrentRecord(const Bytes& record);
    void SetPatternRecord(int slot, const Bytes& record);
    Bytes SystemRecord() const;
    Bytes CurrentRecord() const;
    Bytes PatternRecord(int slot) const;
    // The echo-canceller card in the mixer's expansion slot: the channel each
    // of its eight units works on and the reference it cancels against, and
    // the channels that feed the two references. A channel is a console
    // channel of INPUT 1-32 (0..31) or BUS 1-16 (48..63); any other number,
    // 255 among them, is none.
    struct AecCard {
        std::array<std::uint8_t, 8> unitCh;   // AEC 1-8
        std::array<std::uint8_t, 8> unitRef;  // 0 AEC REF1, 1 AEC REF2
        std::uint8_t ref1Ch = 255, ref2Ch = 255;
    };
    // Fits the card into the memory the synchronisation serves: the system
    // record's slot byte and AEC sources, and the current record's blocks of
    // the units that work on a channel, at the settings of a new unit (input
    // and reference levels 72, 0 dB; reduction 52, -10 dB; every switch off).
    // False, and nothing changed, when the system and current records are
    // not the HV470's. Until it is called the memory is what was loaded (the
    // records of a default image: no card, every unit unassigned).
    bool FitAecCard(const AecCard& card);
    // The level meters as the mixer distributes them (command 0x3060; the
    // 904-byte body: the head byte 1, then big-endian floats), frame n of a
    // moving picture: for each meter entry e (0..63: INPUT 1-32, BUS 1-16,
    // MATRIX 1-16) its level, on a slow wave of its own between -65 and
    // -5 dB, and its two dynamics gains; the talkback oscillator at -20 dB;
    // the four meters of each AEC unit (AecMeterLevel). Every value is a
    // whole number of dB.
    static Bytes MeterPacket(unsigned frame);
    // Meter `meter` (0 input, 1 reference, 2 output, 3 echo return loss) of
    // AEC unit `unit` (0..7) in frame n, in dB: -36 to -12.
    static int AecMeterLevel(unsigned frame, int unit, int meter);

    // A parameter notice as another console's change is distributed.
    bool SendNotice(const std::vector<WireParamEntry>& entries, std::uint16_t transno = 0,
                    std::uint64_t headerWords = 0);
    // A flood of parameter notices from a thread of its own: `count`
    // notices, `perSecond` a second, notice k due k / perSecond after the
    // start; the notices due together go in one write. While the console
    // holds the connection back (TCP's flow control) the flood waits, in
    // order, and what fell due meanwhile follows at once. `notice(k)` gives
    // the entries of notice k (called on the flood's thread). A flood
    // started while one runs replaces it.
    void StartFlood(double perSecond, std::uint64_t count,
                    std::function<std::vector<WireParamEntry>(std::uint64_t k)> notice);
    struct FloodState {
        std::uint64_t sent = 0;  // notices written so far
        bool running = false;
        bool failed = false;     // the connection went (or there was none)
        double seconds = 0;      // from the start to the last write
        double maxBehindMs = 0;  // how late a notice was at the most, written
    };
    // The same pacing as datagrams to 127.0.0.1:`port` from `sourceIp` (a
    // loopback address), one datagram for each k: `datagram(k)` gives its
    // bytes (a notice, a meter, or bytes that are no packet at all). Nothing
    // holds a datagram back: those due together go out back to back.
    void StartUdpFlood(std::uint16_t port, double perSecond, std::uint64_t count,
                       std::function<Bytes(std::uint64_t k)> datagram, const std::string& sourceIp = "127.0.0.1");
    FloodState Flood() const;
    // Waits until the flood has ended; false when it runs on after timeoutMs.
    bool WaitFloodEnd(int timeoutMs) const;
    void StopFlood();
    // Bytes written to and read from the command connection so far.
    std::uint64_t BytesSent() const;
    std::uint64_t BytesReceived() const;

    // --- sending ---
    // On the current command connection; false when none.
    bool Send(const Bytes& wire);
    bool SendPacket(std::uint16_t cmd, std::uint16_t transno, const Bytes& body);
    // A datagram to 127.0.0.1:`port`, from `sourceIp` (a loopback address).
    bool SendUdp(std::uint16_t port, const Bytes& wire, const std::string& sourceIp = "127.0.0.1");
    void CloseConnection();

    // --- what arrived ---
    std::vector<FakePacket> Received() const;
    std::vector<FakePacket> ReceivedOf(std::uint16_t cmd) const;
    size_t ReceivedCount() const;
    void ClearReceived();
    // The firmware the PC has sent: the data of every update block
    // (command 0xA030, behind its 24-byte common part) in the order they
    // arrived, and the target each block named.
    Bytes UpgradeImage() const;
    std::vector<std::uint16_t> UpgradeBlockTargets() const;
    // Texts of the header faults seen (wrong identifier, header length,
    // reserved bytes, body length for the code, parameter walk).
    std::vector<std::string> HeaderErrors() const;
    int Connections() const;  // accepted so far
    bool Connected() const;
    // Waits until `done` holds (checked whenever a packet or connection
    // change arrives) or `timeoutMs` passes.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) const;
    bool WaitForCount(std::uint16_t cmd, size_t count, int timeoutMs = 5000) const;
    // Called on the fake mixer's thread for every packet, before it is answered.
    void SetOnPacket(std::function<void(const FakePacket&)> onPacket);

    // The default answer to a request, as the mixer gives it; empty for none.
    Bytes DefaultAnswer(const FakePacket& request) const;

private:
    void Run();
    void OnBytes();
    void Handle(FakePacket packet);
    void CheckHeader(const FakePacket& p);
    void Schedule(Bytes wire);
    void FlushDue();
    void Wake();
    // Runs a flood on its own thread: `write(first, end)` sends items first
    // to end - 1, all due; false ends the flood as failed.
    void BeginFlood(double perSecond, std::uint64_t count,
                    std::function<bool(std::uint64_t first, std::uint64_t end)> write);
    void RunFlood(double perSecond, std::uint64_t count,
                  const std::function<bool(std::uint64_t first, std::uint64_t end)>& write);
    // Writes all of `wire` unless the flood is stopped or the connection goes.
    bool WriteFlood(const Bytes& wire);

    int listenFd_ = -1;
    int connFd_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread thread_;
    bool stop_ = false;

    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    mutable std::mutex writeMutex_;
    Bytes inbuf_;
    std::vector<FakePacket> received_;
    std::vector<std::string> errors_;
    int connections_ = 0;
    bool silent_ = false;
    int delayMs_ = 0;
    std::map<std::uint16_t, int> swallow_;
    std::optional<std::uint16_t> holding_;
    std::vector<Bytes> held_;
    std::function<bool(const FakePacket&, FakeMixer&)> responder_;
    std::function<void(const FakePacket&)> onPacket_;
    std::uint8_t session_[32] = {};
    std::vector<std::pair<std::chrono::steady_clock::time_point, Bytes>> due_;
    Bytes sysRecord_, curRecord_;
    Bytes patternRecords_[32];
    Bytes password_;
    bool hasPassword_ = false;
    bool forcedConnect_ = false;
    std::uint16_t connectStatus_ = 0;
    std::uint32_t connectResult_ = 0;
    std::uint8_t challenge_[8] = {'C', 'H', 'A', 'L', 'L', 'N', 'G', 'E'};
    std::uint16_t peerPort_ = 0;
    std::uint64_t bytesSent_ = 0, bytesReceived_ = 0;
    std::thread floodThread_;
    std::atomic<bool> stopFlood_{false};
    FloodState flood_;  // under m_
    // Keeps what a record send carries, and carries out a pattern write or
    // read (under m_).
    void StoreRecord(const FakePacket& request);
    void StorePattern(int slot);
    void RecallPattern(int slot);
};

}  // namespace hvtest
