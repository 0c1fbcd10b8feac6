/*
 * Plays the mixer's side of the console protocol on a loopback TCP port, while a test steers its
 * answers and records from other threads. One background thread polls the sockets, collects bytes,
 * cuts them into packets and hands each to a handler that checks the header, logs the packet,
 * applies it to the stored records and picks the answer. A second thread exists while a flood of
 * notices or datagrams runs. General state is guarded by m_ and writing to the connection by
 * writeMutex_; where both are held, writeMutex_ is taken first, and callbacks and sends run with
 * m_ released.
 */
#include "FakeMixer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace hvtest {

namespace {

using Clock = std::chrono::steady_clock;

// Identifier at 0, header length at 4, transno at 6, command at 8, zeros at 10, the 32-byte
// session block at 12, zeros at 44 and the body length at 60, as WireHeader writes them.
constexpr size_t kHeader = 64;
// Larger than any packet the console sends; a header announcing more is garbage.
constexpr std::uint32_t kMaxBody = 1 << 20;

// The sizes include the four CRC bytes at the end. The last part of a pattern record ends at 15756
// + 164 = 15920, and 4 more give 15924; the channel part of the current record ends at 12576, and
// 4 more give 12580.
constexpr size_t kSysRecord = 4444;
constexpr size_t kPatternRecord = 15924;
constexpr size_t kCurRecord = 12580;

std::string Hex(std::uint32_t v) {
    char t[16];
    std::snprintf(t, sizeof t, "%04X", v);
    return t;
}

// Body length the console must send for a code; 0 when it varies.
std::uint32_t ExpectedBody(std::uint16_t cmd) {
    switch (cmd) {
        case 0x2011:
        case 0x2021:
        case 0x2031:
        case 0x2041:
        case 0x2061:
        case 0x2071:
        case 0x2081:
        case 0x2091:
        case 0x20A1:
        case 0x20B1:
        case 0x4011:
        case 0xA010:
        case 0xB010: return 24;
        case 0x4021:
        case 0x4041: return 68;
        case 0x4031: return 88;
        // A whole record follows the 24-byte common body, so 0x1020 must carry 24 + 4444 = 4468
        // bytes.
        case 0x1020: return 24 + kSysRecord;
        case 0x1040: return 24 + kPatternRecord;
        case 0x1050: return 24 + kCurRecord;
        // 0 covers both a known command of varying length and an unknown one; CheckHeader tells
        // them apart by naming 0x1010 and 0xA030.
        default: return 0;
    }
}

// 0xA030 is named apart because its varying length makes ExpectedBody return 0, although it starts
// with the common body too.
bool HasCommonBody(std::uint16_t cmd) { return ExpectedBody(cmd) != 0 || cmd == 0xA030; }

// Writes the CRC-32 of a record's other bytes, big-endian, into its last four.
void Seal(Bytes& r) {
    // The record needs at least four bytes, since size - 4 is unsigned and would wrap. The CRC
    // leaves out its own field, so sealing a record twice gives the same bytes.
    const size_t size = r.size();
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, r.data(), static_cast<uInt>(size - 4)));
    r[size - 4] = static_cast<std::uint8_t>(crc >> 24);
    r[size - 3] = static_cast<std::uint8_t>(crc >> 16);
    r[size - 2] = static_cast<std::uint8_t>(crc >> 8);
    r[size - 1] = static_cast<std::uint8_t>(crc);
}

// A pattern record is made of the current record's head (14 bytes) and its
// channel part, and of three parts of the system record.
constexpr size_t kHead = 14;
constexpr size_t kChannelPart = 24, kChannelPartEnd = 12576;
constexpr size_t kPatternNames = 12216, kPatternNamesEnd = 12504;  // stay with the current data
// One stretch of bytes and its offset in either record. StorePattern copies it one way and
// RecallPattern the other, so the single table keeps both directions in step.
struct RecordPart {
    size_t pattern, system, size;
};
// Byte 15755 of the pattern is not covered, as the second part ends there and the third starts at
// 15756. The AEC slot byte and the unit sources fall inside the second and third part, so a recall
// replaces them too.
constexpr RecordPart kSystemParts[] = {
    {12576, 20, 3168},   // remote operation units
    {15744, 8, 11},      // the eleven console settings
    {15756, 3188, 164},  // custom layers, bus pre/post, D-NOTCH units, matrix EQ modes, auto mixers, AEC
};
constexpr size_t kManualItemSel = 9;  // system record byte a pattern does not recall

// Checks no bounds: callers test the record sizes first. The two ranges must not overlap, which
// holds because source and target are different records.
void CopyRange(const Bytes& from, size_t at, size_t size, Bytes& to, size_t toAt) {
    std::memcpy(to.data() + toAt, from.data() + at, size);
}

// The AEC card in the records: the slot byte and the sources in the system
// record (a unit's source and its reference choice, 4 bytes a unit), the
// units' settings in the current record (8, 4 and 4 bytes a unit).
constexpr size_t kSlotCard = 15;
// A unit's entry lies at its index times the bytes a unit takes: unit 2 has its source at 3320 + 8
// = 3328 and its levels at 11992 + 16 = 12008.
constexpr size_t kAecRef1Source = 3316, kAecRef2Source = 3317, kAecUnitSources = 3320;
constexpr size_t kAecUnitLevels = 11992, kAecUnitReduction = 12056, kAecUnitAgc = 12088;

// The wire code of an AEC source: INPUT 1-32 are 1..32, BUS 1-16 33..48,
// none 0.
std::uint8_t AecSourceCode(std::uint8_t ch) {
    // Channels 0-31 move up by one and 48-63 down by 15: 31 gives 32, 48 gives 33 and 63 gives 48.
    // Channels 32-47 and those from 64 on count as none.
    if (ch < 32) return static_cast<std::uint8_t>(ch + 1);
    if (ch >= 48 && ch < 64) return static_cast<std::uint8_t>(ch - 15);
    return 0;
}

// A meter value of whole dB as it travels: the float's bits, big-endian.
void PutMeter(WireWriter& w, double db) {
    // Whole dB values of this size fit a float without loss, so a reader can compare for equality.
    // -20 travels as C1 A0 00 00.
    const float f = static_cast<float>(std::lround(db));
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    w.U32(bits);
}

}  // namespace

// --- wire helpers --------------------------------------------------------------------

WireWriter& WireWriter::U8(std::uint8_t v) {
    // The wider writers split their value high half first and end here, so the order is big-endian
    // on any host: U16(0x2041) appends 20, then 41.
    data_.push_back(v);
    return *this;
}
WireWriter& WireWriter::U16(std::uint16_t v) {
    return U8(static_cast<std::uint8_t>(v >> 8)).U8(static_cast<std::uint8_t>(v));
}
WireWriter& WireWriter::U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v >> 16)).U16(static_cast<std::uint16_t>(v));
}
WireWriter& WireWriter::U64(std::uint64_t v) {
    return U32(static_cast<std::uint32_t>(v >> 32)).U32(static_cast<std::uint32_t>(v));
}
WireWriter& WireWriter::Raw(const void* data, size_t length) {
    auto* p = static_cast<const std::uint8_t*>(data);
    data_.insert(data_.end(), p, p + length);
    return *this;
}
WireWriter& WireWriter::Zeros(size_t count) {
    data_.insert(data_.end(), count, 0);
    return *this;
}

std::uint16_t GetBE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
// The casts come before the shifts because a top byte of 0x80 or more, shifted by 24, would not
// fit a signed int.
std::uint32_t GetBE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
std::uint64_t GetBE64(const std::uint8_t* p) { return static_cast<std::uint64_t>(GetBE32(p)) << 32 | GetBE32(p + 4); }

// Without a session the block is 32 zeros, so the length stays 64. The body length is written as
// given, which lets a caller announce one that differs from what it sends.
Bytes WireHeader(std::uint16_t cmd, std::uint16_t transno, std::uint32_t bodyLength, const std::uint8_t* session) {
    WireWriter w;
    // Length 4 takes in the string's closing zero byte, which CheckHeader compares as well.
    w.Raw("HV2", 4).U16(64).U16(transno).U16(cmd).Zeros(2);
    if (session) w.Raw(session, 32);
    else w.Zeros(32);
    w.Zeros(16).U32(bodyLength);
    return w.Take();
}

Bytes WirePacket(std::uint16_t cmd, std::uint16_t transno, const Bytes& body, const std::uint8_t* session) {
    Bytes p = WireHeader(cmd, transno, static_cast<std::uint32_t>(body.size()), session);
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

// The identifier lies at 8, opt1 at 10, opt2 at 12 and the notice at 16, with zeros before and
// after, 24 bytes in all. Answers with more data append it behind them.
Bytes WireCommonBody(std::uint16_t identifier, std::uint16_t opt1, std::uint32_t opt2, std::uint32_t notice) {
    WireWriter w;
    w.Zeros(8).U16(identifier).U16(opt1).U32(opt2).U32(notice).Zeros(4);
    return w.Take();
}

// A head of 12 bytes is followed by the entries back to back. An entry of kind 1 takes 24 bytes
// plus its padded value, one of another kind 28. The count travels in 16 bits, so more than 65535
// entries would wrap it.
Bytes WireParamBody(const std::vector<WireParamEntry>& entries, std::uint64_t headerWords, std::uint8_t muteFlag) {
    WireWriter w;
    w.U64(headerWords).U16(static_cast<std::uint16_t>(entries.size())).U8(muteFlag).U8(0);
    for (const auto& e : entries) {
        w.U32(e.id).U16(e.key1).U16(e.key2).U16(e.key3).U16(e.key4).Zeros(6).U16(e.kind);
        if (e.kind == 1) {
            w.U32(static_cast<std::uint32_t>(e.value.size())).Raw(e.value.data(), e.value.size());
            // Fills the value up to a multiple of four: 5 bytes get 3 zeros, and for 8 bytes the
            // outer % 4 turns 4 into 0. The length field holds the size without the padding.
            w.Zeros((4 - e.value.size() % 4) % 4);
        } else {
            w.U32(e.bits[0]).U32(e.bits[1]);
        }
    }
    return w.Take();
}

Bytes WireRecord(size_t size, std::uint8_t fill) {
    Bytes r(size, fill);
    Seal(r);
    return r;
}

// Reverses WireParamBody strictly: the result is empty when an entry runs past the body, padding
// is not zero or bytes are left over. One entry of kind 0 needs a body of exactly 12 + 28 = 40
// bytes, one of kind 1 with a 5-byte value 12 + 24 + 8 = 44.
std::optional<std::vector<WireParamEntry>> FakePacket::ParamEntries() const {
    if (bodyLength < 12 || raw.size() < kHeader + bodyLength) return std::nullopt;
    const std::uint8_t* b = Body();
    const size_t count = GetBE16(b + 8);
    std::vector<WireParamEntry> out;
    size_t at = 12;
    for (size_t n = 0; n < count; ++n) {
        // 24 bytes cover the fixed part and the word behind it, which is the length for kind 1;
        // the branches check the rest before they read it.
        if (at + 24 > bodyLength) return std::nullopt;
        const std::uint8_t* e = b + at;
        WireParamEntry pe;
        pe.id = GetBE32(e);
        pe.key1 = GetBE16(e + 4);
        pe.key2 = GetBE16(e + 6);
        pe.key3 = GetBE16(e + 8);
        pe.key4 = GetBE16(e + 10);
        pe.kind = GetBE16(e + 18);
        if (pe.kind == 1) {
            const size_t length = GetBE32(e + 20);
            const size_t padded = (length + 3) & ~size_t{3};
            // Tested with the padded length, since the loop below reads the padding too.
            if (at + 24 + padded > bodyLength) return std::nullopt;
            pe.value.assign(e + 24, e + 24 + length);
            for (size_t i = length; i < padded; ++i)
                if (e[24 + i] != 0) return std::nullopt;  // padding must be zero
            at += 24 + padded;
        } else {
            if (at + 28 > bodyLength) return std::nullopt;
            pe.bits[0] = GetBE32(e + 20);
            pe.bits[1] = GetBE32(e + 24);
            at += 28;
        }
        out.push_back(std::move(pe));
    }
    if (at != bodyLength) return std::nullopt;
    return out;
}

// --- FakeMixer -------------------------------------------------------------------------

FakeMixer::FakeMixer(std::uint16_t port) {
    // The three fills differ, so an answer shows which kind of record it was built from. No lock
    // is needed, as the thread starts last.
    sysRecord_ = WireRecord(kSysRecord, 0x11);
    curRecord_ = WireRecord(kCurRecord, 0x33);
    for (auto& r : patternRecords_) r = WireRecord(kPatternRecord, 0x22);

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a fixed port be bound again while connections of an earlier mixer on it are still in
    // TIME_WAIT.
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0 || ::listen(listenFd_, 4) < 0)
        throw std::runtime_error(std::string("fake mixer cannot listen: ") + std::strerror(errno));
    // With port 0 the system chooses at bind, and reading the address back is how port_ learns the
    // choice.
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Non-blocking at both ends: Run reads until the pipe is empty and must then get an error
    // instead of waiting, and Wake must not hang on a full pipe.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe");
    thread_ = std::thread([this] { Run(); });
}

// The order matters. The flood ends first, since it may hold writeMutex_ while Run waits for that
// lock in Send. The descriptors are closed after the join because Run polls them until it returns.
FakeMixer::~FakeMixer() {
    StopFlood();
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    Wake();
    thread_.join();
    if (connFd_ >= 0) ::close(connFd_);
    ::close(listenFd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

// Run may sleep in poll without a timeout; a byte in the pipe makes it look at stop_ again. A
// write that fails on a full pipe can be ignored, as the bytes in it wake the poll already.
void FakeMixer::Wake() {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
}

// While silent, packets are still checked, passed to the packet callback and logged, but neither
// applied to the records nor answered.
void FakeMixer::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_);
    silent_ = silent;
}

// Applies to answers scheduled from now on; waiting ones keep their time. After a change from 100
// to 10 ms a later answer can overtake an earlier one.
void FakeMixer::SetAnswerDelay(int ms) {
    std::lock_guard<std::mutex> lock(m_);
    delayMs_ = ms;
}

// Replaces what is left of an earlier count. With 2, the next two packets of this code are logged
// without effect or answer, and the third is handled as usual. Handle counts down even while
// silent.
void FakeMixer::SwallowNext(std::uint16_t cmd, int count) {
    std::lock_guard<std::mutex> lock(m_);
    swallow_[cmd] = count;
}

// One code is held at a time: a further call replaces it, while answers already held stay until
// ReleaseHeld. What a responder sends itself is not held.
void FakeMixer::HoldAnswers(std::uint16_t cmd) {
    std::lock_guard<std::mutex> lock(m_);
    holding_ = cmd;
}

void FakeMixer::ReleaseHeld() {
    std::vector<Bytes> held;
    {
        std::lock_guard<std::mutex> lock(m_);
        holding_.reset();
        held.swap(held_);
    }
    // Done after the lock is released, since Schedule locks m_ itself and a std::mutex cannot be
    // taken twice by one thread.
    for (const Bytes& wire : held) Schedule(wire);
}

size_t FakeMixer::HeldCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return held_.size();
}

// The responder runs on the mixer's thread after the packet was logged and applied. True means it
// has dealt with the answer, false lets DefaultAnswer go on. Silent and swallowed packets do not
// reach it.
void FakeMixer::SetResponder(std::function<bool(const FakePacket&, FakeMixer&)> responder) {
    std::lock_guard<std::mutex> lock(m_);
    responder_ = std::move(responder);
}

void FakeMixer::SetSessionBlock(const std::uint8_t (&session)[32]) {
    std::lock_guard<std::mutex> lock(m_);
    std::memcpy(session_, session, 32);
}

void FakeMixer::SetOnPacket(std::function<void(const FakePacket&)> onPacket) {
    std::lock_guard<std::mutex> lock(m_);
    onPacket_ = std::move(onPacket);
}

// Holds writeMutex_ until the whole buffer is out, so packets from the test, the mixer's thread
// and a flood cannot mix on the stream. send may take fewer bytes than asked, hence the loop.
// Bytes that went out before a failure are not counted.
bool FakeMixer::Send(const Bytes& wire) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (connFd_ < 0) return false;
    size_t done = 0;
    while (done < wire.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would by default end the test process.
        ssize_t n = ::send(connFd_, wire.data() + done, wire.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    // Taken while writeMutex_ is held. Code that holds m_ must not call Send, or two threads could
    // wait for each other's lock.
    std::lock_guard<std::mutex> counted(m_);
    bytesSent_ += wire.size();
    return true;
}

bool FakeMixer::SendPacket(std::uint16_t cmd, std::uint16_t transno, const Bytes& body) {
    return Send(WirePacket(cmd, transno, body));
}

// Binding to sourceIp makes it the sender the receiver sees. The source port is left to the system
// and can change from call to call, as each opens its own socket.
bool FakeMixer::SendUdp(std::uint16_t port, const Bytes& wire, const std::string& sourceIp) {
    int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, sourceIp.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
              ::sendto(s, wire.data(), wire.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                  static_cast<ssize_t>(wire.size());
    ::close(s);
    return ok;
}

void FakeMixer::CloseConnection() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    // shutdown and not close: the descriptor stays valid for Run, whose recv then reports the end
    // and which closes it. Closing it here would let the number be reused while Run still polls
    // it.
    if (connFd_ >= 0) ::shutdown(connFd_, SHUT_RDWR);
}

std::vector<FakePacket> FakeMixer::Received() const {
    std::lock_guard<std::mutex> lock(m_);
    return received_;
}

std::vector<FakePacket> FakeMixer::ReceivedOf(std::uint16_t cmd) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<FakePacket> out;
    for (const auto& p : received_)
        if (p.cmd == cmd) out.push_back(p);
    return out;
}

size_t FakeMixer::ReceivedCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return received_.size();
}

void FakeMixer::ClearReceived() {
    std::lock_guard<std::mutex> lock(m_);
    received_.clear();
}

// Faults gather over all connections; ClearReceived does not touch them.
std::vector<std::string> FakeMixer::HeaderErrors() const {
    std::lock_guard<std::mutex> lock(m_);
    return errors_;
}

int FakeMixer::Connections() const {
    std::lock_guard<std::mutex> lock(m_);
    return connections_;
}

bool FakeMixer::Connected() const {
    // writeMutex_ and not m_, because Run changes connFd_ under this lock.
    std::lock_guard<std::mutex> lock(writeMutex_);
    return connFd_ >= 0;
}

// Calls `done` with m_ released, because conditions such as the one in WaitForCount lock it
// themselves. The condition is tested at least once, even with a timeout of 0.
bool FakeMixer::WaitFor(const std::function<bool()>& done, int timeoutMs) const {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_);
    while (true) {
        lock.unlock();
        bool ok = done();
        lock.lock();
        if (ok) return true;
        // A notification that falls between the test of the condition and this wait is lost, so
        // the wait is cut into slices of at most 20 ms, after which the condition is tested again.
        if (cv_.wait_until(lock, std::min(until, Clock::now() + std::chrono::milliseconds(20))) ==
                std::cv_status::timeout &&
            Clock::now() >= until) {
            lock.unlock();
            return done();
        }
    }
}

bool FakeMixer::WaitForCount(std::uint16_t cmd, size_t count, int timeoutMs) const {
    return WaitFor([&] { return ReceivedOf(cmd).size() >= count; }, timeoutMs);
}

// With a delay the answer goes into due_, from which FlushDue sends it; without one it goes out at
// once, ahead of answers still waiting there.
void FakeMixer::Schedule(Bytes wire) {
    int delay;
    {
        std::lock_guard<std::mutex> lock(m_);
        delay = delayMs_;
        if (delay > 0) {
            due_.emplace_back(Clock::now() + std::chrono::milliseconds(delay), std::move(wire));
            return;
        }
    }
    Send(wire);
}

void FakeMixer::FlushDue() {
    std::vector<Bytes> ready;
    {
        std::lock_guard<std::mutex> lock(m_);
        const auto now = Clock::now();
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->first <= now) {
                // Collected first and sent once m_ is free. Entries due in the same pass go out in
                // the order they were queued, not by their times.
                ready.push_back(std::move(it->second));
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& w : ready) Send(w);
}

// Body of the mixer's thread. It alone changes connFd_ and inbuf_ while it runs, so it reads both
// without a lock and takes writeMutex_ just to change connFd_, for the sake of the threads that
// send.
void FakeMixer::Run() {
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_) return;
            for (const auto& d : due_) {
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d.first - Clock::now()).count();
                // The earliest waiting answer sets the timeout; with none it stays -1, which waits
                // without limit. The cast drops fractions, so 0.7 ms gives 0 and the loop turns
                // quickly until the answer is due.
                int t = ms > 0 ? static_cast<int>(ms) : 0;
                if (timeout < 0 || t < timeout) timeout = t;
            }
        }
        pollfd p[3] = {{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}, {connFd_, POLLIN, 0}};
        int n = ::poll(p, connFd_ >= 0 ? 3 : 2, timeout);
        if (n < 0 && errno != EINTR) return;
        if (p[0].revents) {
            char drain[64];
            // Several Wake calls may have left several bytes; unread ones would make the next poll
            // return at once.
            while (::read(wake_[0], drain, sizeof drain) > 0) {}
        }
        FlushDue();
        if (p[1].revents & POLLIN) {
            int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                // Without this, Nagle's algorithm could hold a small answer back until an earlier
                // one is acknowledged.
                int one = 1;
                ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                sockaddr_in peer{};
                socklen_t peerLength = sizeof peer;
                ::getpeername(c, reinterpret_cast<sockaddr*>(&peer), &peerLength);
                {
                    std::lock_guard<std::mutex> lock(writeMutex_);
                    // One connection is served at a time, and a new one replaces the old.
                    if (connFd_ >= 0) ::close(connFd_);
                    connFd_ = c;
                }
                // A partial packet of the previous connection must not be joined to the first
                // bytes of this one.
                inbuf_.clear();
                std::lock_guard<std::mutex> lock(m_);
                peerPort_ = ntohs(peer.sin_port);
                ++connections_;
                cv_.notify_all();
            }
            continue;  // the poll set changed
        }
        // POLLHUP and POLLERR lead to recv as well, whose result tells data, an orderly end and an
        // error apart.
        if (connFd_ >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t r = ::recv(connFd_, chunk, sizeof chunk, 0);
            if (r > 0) {
                {
                    std::lock_guard<std::mutex> lock(m_);
                    bytesReceived_ += static_cast<std::uint64_t>(r);
                }
                inbuf_.insert(inbuf_.end(), chunk, chunk + r);
                OnBytes();
            } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
                {
                    std::lock_guard<std::mutex> lock(writeMutex_);
                    ::close(connFd_);
                    connFd_ = -1;
                }
                inbuf_.clear();
                std::lock_guard<std::mutex> lock(m_);
                cv_.notify_all();
            }
        }
    }
}

// Cuts whole packets off the front of the buffer and leaves a partial one for the next call. With
// 100 bytes buffered and a body length of 24, one packet of 88 bytes is handled and 12 bytes stay.
void FakeMixer::OnBytes() {
    size_t at = 0;
    while (inbuf_.size() - at >= kHeader) {
        const std::uint8_t* h = inbuf_.data() + at;
        const std::uint32_t body = GetBE32(h + 60);
        // Tested before waiting for the body, as a garbage length could keep the loop waiting for
        // bytes that do not come. The packet borders are lost then, so the whole buffer goes;
        // packets ahead of it in this call have been handled already.
        if (body > kMaxBody) {
            std::lock_guard<std::mutex> lock(m_);
            errors_.push_back("body length " + std::to_string(body) + " too large; input dropped");
            inbuf_.clear();
            return;
        }
        if (inbuf_.size() - at < kHeader + body) break;
        FakePacket p;
        p.raw.assign(h, h + kHeader + body);
        p.headerLength = GetBE16(h + 4);
        p.transno = GetBE16(h + 6);
        p.cmd = GetBE16(h + 8);
        p.bodyLength = body;
        p.arrived = Clock::now();
        at += kHeader + body;
        Handle(std::move(p));
    }
    // Trimmed once after the loop; doing it per packet would move the remaining bytes each time.
    inbuf_.erase(inbuf_.begin(), inbuf_.begin() + static_cast<std::ptrdiff_t>(at));
}

// Faults are just noted, and Handle goes on with the packet whatever is found. They are gathered
// without the lock and appended together, so those of one packet stay in a row.
void FakeMixer::CheckHeader(const FakePacket& p) {
    std::vector<std::string> faults;
    const std::uint8_t* h = p.raw.data();
    const std::string what = "cmd " + Hex(p.cmd) + ": ";
    if (std::memcmp(h, "HV2", 4) != 0) faults.push_back(what + "identifier");
    if (p.headerLength != 64) faults.push_back(what + "header length " + std::to_string(p.headerLength));
    for (int i : {10, 11})
        if (h[i]) faults.push_back(what + "reserved byte " + std::to_string(i));
    for (int i = 44; i < 60; ++i)
        if (h[i]) faults.push_back(what + "reserved byte " + std::to_string(i));
    const std::uint32_t expected = ExpectedBody(p.cmd);
    if (expected && p.bodyLength != expected)
        faults.push_back(what + "body length " + std::to_string(p.bodyLength) + " not " + std::to_string(expected));
    if (p.cmd == 0xA030 && (p.bodyLength < 24 || p.bodyLength > 24 + 16384))
        faults.push_back(what + "firmware chunk length " + std::to_string(p.bodyLength));
    if (HasCommonBody(p.cmd) && p.bodyLength >= 24) {
        // The bytes that WireCommonBody fills with zeros. The length is tested first because
        // packets that are too short get here as well.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23})
            if (p.Body()[i]) faults.push_back(what + "common body reserved byte " + std::to_string(i));
    }
    if (p.cmd == 0x1010) {
        if (!p.ParamEntries()) faults.push_back(what + "parameter entries do not fill the body");
        else if (p.ParamCount() == 0 || p.ParamCount() > 512)
            faults.push_back(what + "entry count " + std::to_string(p.ParamCount()));
    }
    if (!expected && p.cmd != 0x1010 && p.cmd != 0xA030) faults.push_back(what + "unknown command");
    if (!faults.empty()) {
        std::lock_guard<std::mutex> lock(m_);
        errors_.insert(errors_.end(), faults.begin(), faults.end());
    }
}

// Takes a packet through its stages on the mixer's thread: check, callback, log, effect on the
// records, answer. A callback that blocks holds up reading and accepting too.
void FakeMixer::Handle(FakePacket packet) {
    CheckHeader(packet);
    std::function<bool(const FakePacket&, FakeMixer&)> responder;
    std::function<void(const FakePacket&)> onPacket;
    bool answer = true;
    {
        std::lock_guard<std::mutex> lock(m_);
        // Copied so that they can be called with m_ free; a responder that calls, say,
        // SetAnswerDelay would otherwise wait for a lock its own thread holds.
        responder = responder_;
        onPacket = onPacket_;
        if (silent_) answer = false;
        auto it = swallow_.find(packet.cmd);
        if (it != swallow_.end() && it->second > 0) {
            --it->second;
            answer = false;
        }
    }
    // Called before the packet is logged, so once a test finds the packet in Received, this
    // callback is done with it. Silent and swallowed packets get here too.
    if (onPacket) onPacket(packet);
    {
        std::lock_guard<std::mutex> lock(m_);
        received_.push_back(packet);
        // Must come before the answer is built, since DefaultAnswer reads the state left here.
        // Under the same lock as the log, so a test that sees the packet finds the records changed
        // as well.
        if (answer) StoreRecord(packet);
        cv_.notify_all();
    }
    if (!answer) return;
    if (responder && responder(packet, *this)) return;
    Bytes reply = DefaultAnswer(packet);
    // An empty reply means that the command gets no answer, as with 0x1010.
    if (reply.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        if (holding_ == packet.cmd) {
            held_.push_back(std::move(reply));
            cv_.notify_all();
            return;
        }
    }
    Schedule(std::move(reply));
}

// Called with m_ held. Records are kept as they came, without a look at size or CRC; StorePattern
// and RecallPattern do nothing while a record they need has an unexpected size.
void FakeMixer::StoreRecord(const FakePacket& r) {
    if (r.bodyLength < 24) return;
    const Bytes record(r.Body() + 24, r.Body() + r.bodyLength);
    switch (r.cmd) {
        case 0x1020: sysRecord_ = record; break;
        case 0x1050: curRecord_ = record; break;
        case 0x1040:
            // Pattern numbers run from 1 to 32 on the wire and slots from 0 to 31; a number
            // outside is ignored.
            if (r.Identifier() >= 1 && r.Identifier() <= 32) patternRecords_[r.Identifier() - 1] = record;
            break;
        case 0x2011:
            // The pattern modes act on the mixer's memory before they start.
            if (r.Option1() >= 1 && r.Option1() <= 32) {
                // Identifier 3 stores the current data under the pattern number in option 1, and
                // identifier 2 recalls that pattern.
                if (r.Identifier() == 3) StorePattern(r.Option1() - 1);
                if (r.Identifier() == 2) RecallPattern(r.Option1() - 1);
            }
            break;
        case 0x4021:
            // A first password is taken only while none is set.
            if (!hasPassword_ && r.bodyLength >= 68) {
                password_.assign(r.Body() + 24, r.Body() + 68);
                hasPassword_ = true;
            }
            break;
        case 0x4041:
            if (r.bodyLength >= 68) password_.assign(r.Body() + 24, r.Body() + 68);
            break;
        default: break;
    }
}

// Builds the pattern from the current and the system record, clears what it must not hold, and
// seals it last so that the CRC covers the cleared bytes. Called with m_ held and a slot of 0 to
// 31.
void FakeMixer::StorePattern(int slot) {
    if (curRecord_.size() != kCurRecord || sysRecord_.size() != kSysRecord) return;
    // Starting from zeros gives bytes 14 to 23 and 15755, which no copy reaches, a fixed content.
    Bytes p(kPatternRecord, 0);
    CopyRange(curRecord_, 0, kHead, p, 0);
    CopyRange(curRecord_, kChannelPart, kChannelPartEnd - kChannelPart, p, kChannelPart);
    // What a pattern does not keep: the inputs' manual switches, the EQ band
    // switches of the inputs and matrices, and the TB/OSC settings.
    for (size_t n = 0; n < 32; ++n) {
        // The channel part keeps its offsets in the pattern, so these are positions in the current
        // record too. For the second input (n = 1) the switch is at 24 + 220 + 30 = 274.
        p[24 + 220 * n + 30] = 0;
        for (size_t k = 0; k < 4; ++k) p[24 + 220 * n + 52 + 8 * k + 5] = 0;
    }
    for (size_t m = 0; m < 16; ++m)
        for (size_t k = 0; k < 12; ++k) p[8600 + 192 * m + 64 + 8 * k + 5] = 0;
    for (size_t at : {11672, 11676, 11677}) p[at] = 0;
    for (const RecordPart& part : kSystemParts) CopyRange(sysRecord_, part.system, part.size, p, part.pattern);
    Seal(p);
    patternRecords_[slot] = std::move(p);
}

// Writes a pattern back into the current and the system record and seals both. The switches
// StorePattern cleared come back as zeros, so storing and then recalling a pattern can change the
// current data. Called with m_ held.
void FakeMixer::RecallPattern(int slot) {
    const Bytes& p = patternRecords_[slot];
    if (p.size() != kPatternRecord || curRecord_.size() != kCurRecord || sysRecord_.size() != kSysRecord) return;
    CopyRange(p, 8, 4, curRecord_, 8);  // mute-group masters
    curRecord_[12] = static_cast<std::uint8_t>(slot + 1);
    // Copied in two pieces around bytes 12216 to 12503, so the names there stay those of the
    // current data.
    CopyRange(p, kChannelPart, kPatternNames - kChannelPart, curRecord_, kChannelPart);
    CopyRange(p, kPatternNamesEnd, kChannelPartEnd - kPatternNamesEnd, curRecord_, kPatternNamesEnd);
    // Saved because the second system part covers bytes 8 to 18 and would overwrite byte 9.
    const std::uint8_t manualItemSel = sysRecord_[kManualItemSel];
    for (const RecordPart& part : kSystemParts) CopyRange(p, part.pattern, part.size, sysRecord_, part.system);
    sysRecord_[kManualItemSel] = manualItemSel;
    Seal(curRecord_);
    Seal(sysRecord_);
}

// Builds the answer from the state StoreRecord left and repeats the request's transno, so the
// sender can match the two. An empty result means no answer.
Bytes FakeMixer::DefaultAnswer(const FakePacket& r) const {
    const std::uint16_t t = r.transno;
    auto common = [&](std::uint16_t cmd, std::uint16_t id, std::uint16_t opt1, std::uint32_t opt2,
                      std::uint32_t notice = 0) { return WirePacket(cmd, t, WireCommonBody(id, opt1, opt2, notice)); };
    auto withRecord = [&](std::uint16_t cmd, std::uint16_t id, std::uint16_t opt1, const Bytes& record) {
        Bytes body = WireCommonBody(id, opt1, 0, 0);
        body.insert(body.end(), record.begin(), record.end());
        return WirePacket(cmd, t, body);
    };
    auto echoRecord = [&](std::uint16_t cmd) {  // a whole record sent comes back as its distribution
        Bytes body(r.Body(), r.Body() + r.bodyLength);
        return WirePacket(cmd, t, body);
    };
    // The cases read fields of the common body, so a shorter body gets no answer.
    if (r.bodyLength < 24) return {};
    std::unique_lock<std::mutex> lock(m_);
    switch (r.cmd) {
        case 0x1020: return echoRecord(0x3020);
        case 0x1040: return echoRecord(0x3040);
        case 0x1050: return echoRecord(0x3050);
        // Start and end notices carry the mode of the request; the connect mode
        // names the PC by its address and the port of its command connection.
        case 0x2011: return common(0x2010, r.Identifier(), r.Identifier() == 1 ? peerPort_ : r.Option1(), r.Option2());
        case 0x2021: return common(0x2020, r.Identifier(), r.Option1(), r.Option2());
        case 0x2031: {
            WireWriter w;
            // The temporary body lives until the end of this statement, long enough for Raw to
            // copy its 24 bytes.
            w.Raw(WireCommonBody(r.Identifier(), r.Option1(), 0, 0).data(), 24);
            // Identifier 0 gets 34 values of 8 bytes, 272 in all, 1 to 3 a single one, higher ones
            // none. Adding i makes the values differ, so a wrong order shows.
            const int values = r.Identifier() == 0 ? 34 : r.Identifier() <= 3 ? 1 : 0;
            for (int i = 0; i < values; ++i) w.U64(0x0102030405060708ULL + static_cast<std::uint64_t>(i));
            return WirePacket(0x2032, t, w.Data());
        }
        case 0x2041: return withRecord(0x2042, 0, 0, sysRecord_);
        case 0x2061:
            if (r.Identifier() < 1 || r.Identifier() > 32) return {};
            return withRecord(0x2062, r.Identifier(), 0, patternRecords_[r.Identifier() - 1]);
        case 0x2071: return withRecord(0x2072, 0, 0, curRecord_);
        case 0x20A1: {
            WireWriter w;
            w.Raw(WireCommonBody(0, 1, 0, 0).data(), 24);
            // One filled item of 16 bytes and 699 empty ones, 700 * 16 = 11200 bytes behind the
            // common body.
            w.U32(1234).U32(0x00010203).U32(0).U32(0).Zeros(16 * 699);
            return WirePacket(0x20A2, t, w.Data());
        }
        case 0x20B1: {
            WireWriter w;
            w.Raw(WireCommonBody(0, 0, 0, 0).data(), 24);
            for (std::uint8_t i = 0; i < 32; ++i) w.U8(i);
            return WirePacket(0x20B2, t, w.Data());
        }
        case 0x4011: {
            const std::uint16_t status = forcedConnect_ ? connectStatus_ : 0;
            // Unless SetConnectAnswer has fixed the result, it tells whether a password is set: 0
            // if so, FFFFFFFF if not.
            const std::uint32_t result = forcedConnect_ ? connectResult_ : hasPassword_ ? 0 : 0xFFFFFFFFu;
            WireWriter w;
            w.Raw(WireCommonBody(0, status, 0, result).data(), 24).Raw(challenge_, 8);
            return WirePacket(0x4012, t, w.Data());
        }
        // The password was stored (StoreRecord) when it was free to set.
        case 0x4021:
            // The notice is 0 when the stored password equals the one sent, be it newly taken or
            // the same as before, and 0xFF when another was set already.
            return common(0x4022, 0, 0, 0, hasPassword_ && password_ == Bytes(r.Body() + 24, r.Body() + 68) ? 0 : 0xFF);
        case 0x4031: {
            const bool ok = hasPassword_ && r.bodyLength >= 68 && password_ == Bytes(r.Body() + 24, r.Body() + 68);
            std::uint8_t session[32] = {};
            // The session block goes into the packet header on a match; otherwise the header
            // carries zeros and the notice is 1.
            if (ok) std::memcpy(session, session_, 32);
            return WirePacket(0x4032, t, WireCommonBody(0, 0, 0, ok ? 0 : 1), session);
        }
        case 0x4041: return common(0x4042, 0, 0, 0);
        case 0xA010: return common(0xA020, r.Identifier(), r.Option1(), 0);
        case 0xA030: return common(0xA040, 0, r.Option1(), 0);
        case 0xB010: return common(0xB020, r.Identifier(), r.Option1(), 2);
        default: return {};
    }
}

void FakeMixer::SetPassword(const Bytes& password) {
    std::lock_guard<std::mutex> lock(m_);
    password_ = password;
    // Cuts or pads with zeros to the 44 bytes a request carries, as the comparison in
    // DefaultAnswer is over the full length.
    password_.resize(44);
    hasPassword_ = true;
}

// The next 0x4021 request can then set a password again.
void FakeMixer::ClearPassword() {
    std::lock_guard<std::mutex> lock(m_);
    password_.clear();
    hasPassword_ = false;
}

Bytes FakeMixer::Password() const {
    std::lock_guard<std::mutex> lock(m_);
    return password_;
}

// Replaces the computed status and result for later 0x4011 requests; the challenge is still sent
// with them.
void FakeMixer::SetConnectAnswer(std::uint16_t status, std::uint32_t result) {
    std::lock_guard<std::mutex> lock(m_);
    forcedConnect_ = true;
    connectStatus_ = status;
    connectResult_ = result;
}

void FakeMixer::SetChallenge(const std::uint8_t (&challenge)[8]) {
    std::lock_guard<std::mutex> lock(m_);
    std::memcpy(challenge_, challenge, 8);
}

// Taken as given, without sealing. A size other than 4444 makes pattern store and recall and
// FitAecCard leave the records alone.
void FakeMixer::SetSystemRecord(const Bytes& record) {
    std::lock_guard<std::mutex> lock(m_);
    sysRecord_ = record;
}

void FakeMixer::SetCurrentRecord(const Bytes& record) {
    std::lock_guard<std::mutex> lock(m_);
    curRecord_ = record;
}

void FakeMixer::SetPatternRecord(int slot, const Bytes& record) {
    std::lock_guard<std::mutex> lock(m_);
    // Slots count from 0 here, so slot 4 is pattern number 5 on the wire; others are ignored.
    if (slot >= 0 && slot < 32) patternRecords_[slot] = record;
}

Bytes FakeMixer::SystemRecord() const {
    std::lock_guard<std::mutex> lock(m_);
    return sysRecord_;
}

Bytes FakeMixer::CurrentRecord() const {
    std::lock_guard<std::mutex> lock(m_);
    return curRecord_;
}

Bytes FakeMixer::PatternRecord(int slot) const {
    std::lock_guard<std::mutex> lock(m_);
    return slot >= 0 && slot < 32 ? patternRecords_[slot] : Bytes();
}

// Writes the card into the system and the current record and seals both. False means a record had
// another size, and nothing was changed. A later recall can overwrite these bytes, as they lie in
// parts a pattern holds.
bool FakeMixer::FitAecCard(const AecCard& card) {
    std::lock_guard<std::mutex> lock(m_);
    if (sysRecord_.size() != kSysRecord || curRecord_.size() != kCurRecord) return false;
    sysRecord_[kSlotCard] = 1;
    sysRecord_[kAecRef1Source] = AecSourceCode(card.ref1Ch);
    sysRecord_[kAecRef2Source] = AecSourceCode(card.ref2Ch);
    for (size_t u = 0; u < 8; ++u) {
        const std::uint8_t source = AecSourceCode(card.unitCh[u]);
        sysRecord_[kAecUnitSources + 4 * u] = source;
        sysRecord_[kAecUnitSources + 4 * u + 1] = card.unitRef[u] ? 1 : 0;
        // A unit without a source keeps the settings the current record had.
        if (source == 0) continue;
        // Input level, reference level, AUTO, suppressor, through, AEC on.
        const std::uint8_t levels[6] = {72, 72, 0, 0, 0, 0};
        std::memcpy(curRecord_.data() + kAecUnitLevels + 8 * u, levels, sizeof levels);
        curRecord_[kAecUnitReduction + 4 * u] = 52;
        curRecord_[kAecUnitReduction + 4 * u + 1] = 0;  // DNR
        curRecord_[kAecUnitAgc + 4 * u] = 0;
    }
    Seal(sysRecord_);
    Seal(curRecord_);
    return true;
}

// Depends on its arguments alone, so a test can work out what MeterPacket sends for a frame.
// Values swing between -36 and -12; frame 0 gives -24 for meter 0 of unit 0 and -14 for meter 1.
int FakeMixer::AecMeterLevel(unsigned frame, int unit, int meter) {
    return static_cast<int>(std::lround(-24.0 + 12.0 * std::sin(0.05 * frame + 4 * unit + meter)));
}

// The body is 4 bytes, 64 groups of three meters (768), a single meter (4) and 8 * 4 AEC meters
// (128), 904 bytes in all. The phase shift of 0.3 per group makes the groups differ.
Bytes FakeMixer::MeterPacket(unsigned frame) {
    WireWriter w;
    w.U8(1).Zeros(3);
    for (int e = 0; e < 64; ++e) {
        const double phase = 0.05 * frame + 0.3 * e;
        PutMeter(w, -35.0 + 30.0 * std::sin(phase));
        PutMeter(w, -6.0 + 6.0 * std::sin(phase * 0.5));
        PutMeter(w, -3.0 + 3.0 * std::cos(phase));
    }
    PutMeter(w, -20.0);
    for (int unit = 0; unit < 8; ++unit)
        for (int meter = 0; meter < 4; ++meter) PutMeter(w, AecMeterLevel(frame, unit, meter));
    return WirePacket(0x3060, 0, w.Take());
}

bool FakeMixer::SendNotice(const std::vector<WireParamEntry>& entries, std::uint16_t transno,
                           std::uint64_t headerWords) {
    return SendPacket(0x3010, transno, WireParamBody(entries, headerWords));
}

std::uint64_t FakeMixer::BytesSent() const {
    std::lock_guard<std::mutex> lock(m_);
    return bytesSent_;
}

std::uint64_t FakeMixer::BytesReceived() const {
    std::lock_guard<std::mutex> lock(m_);
    return bytesReceived_;
}

// Joins the chunks in order of arrival without their common bodies. A repeated chunk appears
// twice, swallowed ones count too, and ClearReceived empties the result.
Bytes FakeMixer::UpgradeImage() const {
    std::lock_guard<std::mutex> lock(m_);
    Bytes image;
    for (const FakePacket& p : received_)
        if (p.cmd == 0xA030 && p.bodyLength >= 24) image.insert(image.end(), p.Body() + 24, p.Body() + p.bodyLength);
    return image;
}

// Uses the same filter and order as UpgradeImage, so entry i belongs to the i-th chunk there.
std::vector<std::uint16_t> FakeMixer::UpgradeBlockTargets() const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<std::uint16_t> targets;
    for (const FakePacket& p : received_)
        if (p.cmd == 0xA030 && p.bodyLength >= 24) targets.push_back(p.Option1());
    return targets;
}

void FakeMixer::StartFlood(double perSecond, std::uint64_t count,
                           std::function<std::vector<WireParamEntry>(std::uint64_t)> notice) {
    // Shared because the lambda's call operator is const and could not clear a buffer held by
    // value; reuse also keeps its memory from batch to batch.
    auto batch = std::make_shared<Bytes>();
    BeginFlood(perSecond, count, [this, batch, notice = std::move(notice)](std::uint64_t first, std::uint64_t end) {
        batch->clear();
        for (std::uint64_t k = first; k < end; ++k) {
            const Bytes one = WirePacket(0x3010, 0, WireParamBody(notice(k)));
            batch->insert(batch->end(), one.begin(), one.end());
        }
        return WriteFlood(*batch);
    });
}

void FakeMixer::StartUdpFlood(std::uint16_t port, double perSecond, std::uint64_t count,
                              std::function<Bytes(std::uint64_t)> datagram, const std::string& sourceIp) {
    // One socket for the whole flood, bound to the source address.
    auto fd = std::shared_ptr<int>(new int(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), [](int* s) {
        // Runs when the last copy of the flood's function is gone, so the socket lives as long as
        // the flood can use it.
        if (*s >= 0) ::close(*s);
        delete s;
    });
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, sourceIp.c_str(), &from.sin_addr);
    if (*fd >= 0 && ::bind(*fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
        ::close(*fd);
        *fd = -1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    BeginFlood(perSecond, count, [fd, to, datagram = std::move(datagram)](std::uint64_t first, std::uint64_t end) {
        // A socket that could not be opened or bound makes the first write fail, which shows as a
        // failed flood.
        if (*fd < 0) return false;
        for (std::uint64_t k = first; k < end; ++k) {
            const Bytes one = datagram(k);
            if (::sendto(*fd, one.data(), one.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
                static_cast<ssize_t>(one.size()))
                return false;
        }
        return true;
    });
}

void FakeMixer::BeginFlood(double perSecond, std::uint64_t count,
                           std::function<bool(std::uint64_t first, std::uint64_t end)> write) {
    // The previous thread must be joined first: assigning to a std::thread that is still joinable
    // ends the program.
    StopFlood();
    {
        std::lock_guard<std::mutex> lock(m_);
        flood_ = FloodState{};
        // Set before the thread starts, so that a WaitFloodEnd right after the start does not
        // return at once.
        flood_.running = true;
    }
    stopFlood_ = false;
    floodThread_ =
        std::thread([this, perSecond, count, write = std::move(write)] { RunFlood(perSecond, count, write); });
}

// Returns once the flood thread has ended, which can take one item interval at a low rate. Must
// not be called from a flood's own callback, as a thread cannot join itself.
void FakeMixer::StopFlood() {
    stopFlood_ = true;
    if (floodThread_.joinable()) floodThread_.join();
}

FakeMixer::FloodState FakeMixer::Flood() const {
    std::lock_guard<std::mutex> lock(m_);
    return flood_;
}

// False means the time ran out; whether the flood failed is told by Flood().
bool FakeMixer::WaitFloodEnd(int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !flood_.running; });
}

void FakeMixer::RunFlood(double perSecond, std::uint64_t count,
                         const std::function<bool(std::uint64_t first, std::uint64_t end)>& write) {
    // At most this many items in one write, however far behind the flood is.
    constexpr std::uint64_t kMostPerWrite = 256;
    // Item k is due k / perSecond after this moment, so the rate must be above zero. Times are
    // taken from the start and not from the last write, so delays do not add up.
    const auto start = Clock::now();
    auto dueAt = [&](std::uint64_t k) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(k / perSecond));
    };
    bool failed = false;
    for (std::uint64_t k = 0; k < count && !stopFlood_;) {
        const auto now = Clock::now();
        // Item 0 is due at once, hence the + 1: at 1000 a second, 5.5 ms after the start, items 0
        // to 5 are due, which gives 6.
        const auto due = std::min(
            count, static_cast<std::uint64_t>(std::chrono::duration<double>(now - start).count() * perSecond) + 1);
        if (due <= k) {
            std::this_thread::sleep_until(dueAt(k));
            continue;
        }
        const std::uint64_t first = k;
        // A backlog goes out in pieces without a pause: with 1000 items due, k moves to 256, 512,
        // 768 and 1000.
        k = std::min(due, first + kMostPerWrite);
        if (!write(first, k)) {
            // A write given up because of StopFlood is not a failure.
            failed = !stopFlood_;
            break;
        }
        const auto written = Clock::now();
        std::lock_guard<std::mutex> lock(m_);
        flood_.sent = k;
        flood_.seconds = std::chrono::duration<double>(written - start).count();
        // Measured from the due time of the oldest item in the batch to the end of its write, so
        // time spent held back by the receiver counts.
        flood_.maxBehindMs =
            std::max(flood_.maxBehindMs, std::chrono::duration<double, std::milli>(written - dueAt(first)).count());
    }
    std::lock_guard<std::mutex> lock(m_);
    flood_.running = false;
    flood_.failed = failed;
    cv_.notify_all();
}

// Like Send, but it does not block in send, so that StopFlood can end a flood whose receiver has
// stopped reading. writeMutex_ stays locked while waiting, so answers of the mixer wait until the
// batch is out.
bool FakeMixer::WriteFlood(const Bytes& wire) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (connFd_ < 0) return false;
    size_t done = 0;
    while (done < wire.size()) {
        const ssize_t n = ::send(connFd_, wire.data() + done, wire.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Held back by the console: wait, and see a stop request meanwhile.
            if (stopFlood_) return false;
            // At most 50 ms, after which the stop request is looked at again.
            pollfd p{connFd_, POLLOUT, 0};
            ::poll(&p, 1, 50);
            continue;
        }
        return false;
    }
    std::lock_guard<std::mutex> counted(m_);
    bytesSent_ += wire.size();
    return true;
}

}  // namespace hvtest
