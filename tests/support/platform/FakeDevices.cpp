/*
 * Answers search and change requests over one UDP socket as a configurable list of devices would.
 * The constructor starts a thread in Run, which receives datagrams and passes them to Handle;
 * Handle records them, builds the answers with SearchAnswer or ChangeAnswer and sends them back to
 * the asker. The test meanwhile edits the devices and reads the records from its own thread, so
 * both sides take m_ for that shared state, and cv_ wakes WaitForCount when a datagram arrives.
 */
#include "FakeDevices.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace hvtest {

namespace {

// The model decides the order inside an item: these put the id before the length, the others the
// length before the id.
bool SecondFamily(const std::string& model) {
    return model == "ZQ-HV470" || model == "ZQ-HV470VOK" || model == "ZQ-RB330";
}

std::string MacKey(const std::uint8_t* mac) { return std::string(reinterpret_cast<const char*>(mac), 6); }

// The 48-byte header of an answer.
void Header(WireWriter& w, std::uint16_t length, std::uint16_t command, const FakeDevice& d) {
    w.U16(1).U16(length).U16(command).Raw(d.mac, 6).Zeros(6).U32(0).U16(0).Zeros(10).U8(0).U8(d.classA).U8(d.classB);
    w.Zeros(11);
}

void Trailer(Bytes& datagram) {
    datagram.push_back(0xFF);
    datagram.push_back(0xFF);
    // The sum starts at 1, takes in the two 0xFF bytes and goes out high byte first. A datagram of
    // zeros alone gives 1 + 255 + 255 = 511, sent as 0x01 0xFF. This step must come last, as the
    // sum covers all bytes before it.
    unsigned sum = 1;
    for (std::uint8_t b : datagram) sum += b;
    datagram.push_back(static_cast<std::uint8_t>(sum >> 8));
    datagram.push_back(static_cast<std::uint8_t>(sum));
}

// Pads with zeros or cuts to n bytes; a text of n or more bytes gets no closing zero.
Bytes Fixed(const std::string& text, size_t n) {
    Bytes b(n, 0);
    std::memcpy(b.data(), text.data(), std::min(n, text.size()));
    return b;
}

}  // namespace

FakeDeviceNet::FakeDeviceNet() : FakeDeviceNet(0, false) {}

FakeDeviceNet::FakeDeviceNet(std::uint16_t port, bool anyAddress) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(anyAddress ? INADDR_ANY : INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0)
        throw std::runtime_error(std::string("fake devices cannot bind: ") + std::strerror(errno));
    // With port 0 the system picks a free port; this reads back which one.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe");
    thread_ = std::thread([this] { Run(); });
}

FakeDeviceNet::~FakeDeviceNet() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    // poll waits without a limit, so a byte in the pipe wakes it to see stop_, set beforehand. The
    // descriptors close only after the join, as the thread uses them until then.
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    thread_.join();
    ::close(fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void FakeDeviceNet::Add(const FakeDevice& device) {
    std::lock_guard<std::mutex> lock(m_);
    devices_.push_back(device);
}

// Only the devices go: the received datagrams, changes and tallies stay.
void FakeDeviceNet::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    devices_.clear();
}

// The index counts the devices in the order of Add since the last Clear; one past the end is
// ignored.
void FakeDeviceNet::SetAnswersSearch(size_t index, bool answers) {
    std::lock_guard<std::mutex> lock(m_);
    if (index < devices_.size()) devices_[index].answersSearch = answers;
}

void FakeDeviceNet::SetAnswersChange(size_t index, bool answers) {
    std::lock_guard<std::mutex> lock(m_);
    if (index < devices_.size()) devices_[index].answersChange = answers;
}

// Handle calls this with m_ held, so it must not lock. The items are built first because the
// header carries their length: the length-first layout has 8 + 8 + 6 + 20 = 42 item bytes, which
// makes 48 + 42 + 4 = 94 in all.
Bytes FakeDeviceNet::SearchAnswer(const FakeDevice& d) {
    WireWriter items;
    if (SecondFamily(d.model)) {
        auto item = [&](std::uint16_t id, const Bytes& value) {
            items.U16(id).U16(static_cast<std::uint16_t>(value.size())).Raw(value.data(), value.size());
        };
        auto item32 = [&](std::uint16_t id, std::uint32_t v) { items.U16(id).U16(4).U32(v); };
        item(0x0000, {d.connectMode});
        item32(0x0020, 0xDEADBEEF);  // listed by the devices, never read
        item(0x0023, Bytes(d.block0023, d.block0023 + 8));
        item(0x0025, Bytes(d.port, d.port + 2));
        item32(0x00A0, d.address);
        item32(0x00A1, d.mask);
        item32(0x00A2, d.gateway);
        item(0x00A3, Bytes(d.blockA3, d.blockA3 + 8));
        item(0x00A6, {d.byteA6});
        item(0x00A7, {0x01, 0x02, 0x03});  // an item the console does not keep
        item(0x00A8, Fixed(d.model, 16));
        item(0x00B4, Bytes(d.pairB4, d.pairB4 + 2));
        item(0x00BA, Fixed(d.name, 128));
    } else {
        // Length first; an item the console does not keep sits between.
        items.U16(4).U16(0x00A0).U32(d.address);
        items.U16(4).U16(0x00A1).U32(d.mask);
        items.U16(2).U16(0x00B4).Raw(d.pairB4, 2);
        const Bytes model = Fixed(d.model, 16);
        items.U16(16).U16(0x00A8).Raw(model.data(), 16);
    }
    WireWriter w;
    Header(w, static_cast<std::uint16_t>(items.Data().size()), 14, d);
    Bytes datagram = w.Take();
    datagram.insert(datagram.end(), items.Data().begin(), items.Data().end());
    Trailer(datagram);
    return datagram;
}

// Only the MAC comes from the caller; with no items the answer is header and trailer alone, 52
// bytes.
Bytes FakeDeviceNet::ChangeAnswer(const std::uint8_t* mac) {
    FakeDevice d;
    std::memcpy(d.mac, mac, 6);
    WireWriter w;
    Header(w, 0, 3, d);
    Bytes datagram = w.Take();
    Trailer(datagram);
    return datagram;
}

bool FakeDeviceNet::SendRaw(const Bytes& datagram, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(datagram.size());
}

std::vector<FakeDatagram> FakeDeviceNet::Received() const {
    std::lock_guard<std::mutex> lock(m_);
    return received_;
}

std::vector<FakeDatagram> FakeDeviceNet::ReceivedOf(std::uint16_t command) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<FakeDatagram> out;
    for (const auto& d : received_)
        if (d.Command() == command) out.push_back(d);
    return out;
}

// Counts everything received since the start, not since the call: with two searches already in, a
// wait for two returns at once. The wait lets go of m_, so Handle can record meanwhile.
bool FakeDeviceNet::WaitForCount(std::uint16_t command, size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(received_.begin(), received_.end(), [&](const FakeDatagram& d) {
                   return d.Command() == command;
               })) >= count;
    });
}

bool FakeDeviceNet::ChangeOf(const std::uint8_t* mac, FakeChange* change) const {
    std::lock_guard<std::mutex> lock(m_);
    // Goes from the newest back, so a repeated change gives its last values; *change stays
    // untouched when there is none.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        if (it->first != MacKey(mac)) continue;
        *change = it->second;
        return true;
    }
    return false;
}

void FakeDeviceNet::Run() {
    std::uint8_t in[2048];
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR) return;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_) return;
        }
        if (!(p[0].revents & POLLIN)) continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(fd_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) continue;
        FakeDatagram d;
        d.bytes.assign(in, in + n);
        d.fromAddress = ntohl(from.sin_addr.s_addr);
        d.fromPort = ntohs(from.sin_port);
        Handle(d);
    }
}

void FakeDeviceNet::Handle(const FakeDatagram& d) {
    std::vector<Bytes> answers;
    {
        std::lock_guard<std::mutex> lock(m_);
        received_.push_back(d);
        // m_ stays held until the change below is stored, so a waiter woken for a change request
        // finds it with ChangeOf. The answer may not have been sent by then.
        cv_.notify_all();
        if (d.bytes.size() < 48) return;
        const std::uint16_t command = d.Command();
        for (const FakeDevice& device : devices_) {
            // A search concerns the whole list; other commands only the device whose MAC they
            // carry.
            if (command == 13) {
                if (device.answersSearch) answers.push_back(SearchAnswer(device));
                continue;
            }
            if (std::memcmp(device.mac, d.DeviceMac(), 6) != 0) continue;
            if (command != 2) continue;  // an apply request is only recorded
            // Take the change as the family lays it out.
            FakeChange change;
            const std::uint8_t* p = d.bytes.data();
            // The last four bytes are the trailer. In a 60-byte change end is 56, which leaves
            // room for one item with a 4-byte value: 48 + 4 + 4 = 56. Below 52 bytes no item is
            // read.
            const size_t end = d.bytes.size() >= 52 ? d.bytes.size() - 4 : 48;
            for (size_t at = 48; at + 4 <= end;) {
                const bool idFirst = SecondFamily(device.model);
                const std::uint16_t id = idFirst ? GetBE16(p + at) : GetBE16(p + at + 2);
                const std::uint16_t length = idFirst ? GetBE16(p + at + 2) : GetBE16(p + at);
                const std::uint8_t* v = p + at + 4;
                // A value that would run past the end stops the reading; what was read before it
                // is still recorded.
                if (at + 4 + length > end) break;
                if (id == 0x0000) change.connectMode = v[0];
                if (id == 0x00A0) change.address = GetBE32(v);
                if (id == 0x00A1) change.mask = GetBE32(v);
                if (id == 0x00A2) change.gateway = GetBE32(v);
                if (id == 0x0025) std::memcpy(change.port, v, 2);
                // The name may fill its item without a closing zero, so strnlen stops at the
                // item's length.
                if (id == 0x00BA)
                    change.name.assign(reinterpret_cast<const char*>(v),
                                       strnlen(reinterpret_cast<const char*>(v), length));
                at += 4 + length;
            }
            changes_.emplace_back(MacKey(device.mac), change);
            if (device.answersChange) answers.push_back(ChangeAnswer(device.mac));
        }
    }
    for (const Bytes& a : answers) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(d.fromPort);
        to.sin_addr.s_addr = htonl(d.fromAddress);
        ::sendto(fd_, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    if (d.Command() != 13) return;
    // Counted once the answers are on their way, so that a reader of the
    // tally finds them in the asker's socket.
    std::lock_guard<std::mutex> lock(m_);
    // One tally for each asking port: three searches with two answering devices make 3 requests
    // and 6 answers.
    auto it = std::find_if(searches_.begin(), searches_.end(), [&](const auto& s) { return s.first == d.fromPort; });
    if (it == searches_.end()) it = searches_.insert(searches_.end(), {d.fromPort, SearchTally{}});
    ++it->second.requests;
    it->second.answers += answers.size();
    cv_.notify_all();
}

FakeDeviceNet::SearchTally FakeDeviceNet::SearchesFrom(std::uint16_t port) const {
    std::lock_guard<std::mutex> lock(m_);
    for (const auto& [from, tally] : searches_)
        if (from == port) return tally;
    return {};
}

}  // namespace hvtest
