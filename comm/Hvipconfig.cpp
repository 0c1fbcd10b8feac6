/*
 * Finds devices through a datagram channel and changes the network settings of one of them: it
 * builds the requests, parses the answers and steps through timed phases. A search or a change
 * sends its first request at once and starts a timer; expiries then resend or finish, while
 * received answers fill the device list or move a change on to its apply request. The channel must
 * be open first, and a change needs a list filled by an earlier search because it names its device
 * by index. Caller, timer and receive paths share the list, the current device and the phase
 * timers under one recursive mutex, which the inner steps expect to be held.
 */
#include "Hvipconfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Ten characters without a terminating zero: copy it by size, never as a C string.
const BYTE IPCONF_SIGNATURE[10] = {'H', 'V', '4', '7', '0', 'I', 'P', 'C', 'F', '1'};

namespace {

using DeviceInfo = CHvIpConfig::DeviceInfo;

// Numbers travel high byte first and are written byte by byte, so neither the host's byte order
// nor the alignment of the target matters: 0x1234 becomes 12 34.
void PutBE16(BYTE* at, WORD v) {
    at[0] = static_cast<BYTE>(v >> 8);
    at[1] = static_cast<BYTE>(v);
}
void PutBE32(BYTE* at, DWORD v) {
    PutBE16(at, static_cast<WORD>(v >> 16));
    PutBE16(at + 2, static_cast<WORD>(v));
}
WORD GetBE16(const BYTE* at) { return static_cast<WORD>(at[0] << 8 | at[1]); }
// The high half is widened to DWORD before the shift; as a plain int, a half of 0x8000 or more
// would be shifted into the sign bit.
DWORD GetBE32(const BYTE* at) { return static_cast<DWORD>(GetBE16(at)) << 16 | GetBE16(at + 2); }

// The 16 bytes of a model name field, zero-padded.
struct ModelName {
    char bytes[16] = {};
    explicit constexpr ModelName(const char* text) {
        // Stops after 15 characters, so the last byte stays zero even for a longer text.
        for (int i = 0; i < 15 && text[i]; ++i) bytes[i] = text[i];
    }
    // Compares the padding too, so this is no prefix match: ZQ-HV470VOK is not ZQ-HV470, and a
    // name with stray bytes behind its zero matches nothing.
    bool Is(const char (&model)[16]) const { return std::memcmp(bytes, model, 16) == 0; }
};
constexpr ModelName kHv680("ZQ-HV680");
constexpr ModelName kHv180("ZQ-HV180");
constexpr ModelName kHv470("ZQ-HV470");
constexpr ModelName kHv470Vok("ZQ-HV470VOK");
constexpr ModelName kRb330("ZQ-RB330");

// A request's header: version 1, the given length field, command, device
// MAC, the adapter's MAC and address, phase, the signature and class bytes.
void WriteHeader(BYTE* p, WORD length, WORD command, const BYTE* deviceMac, const NIC_INFO& nic, WORD phase,
                 BYTE classA, BYTE classB) {
    // Clearing first matters for the search, which passes no device MAC: that field then goes out
    // as zeros.
    std::memset(p, 0, IPCONF_HEADER_SIZE);
    auto* h = reinterpret_cast<IPCONF_PKT_HEADER*>(p);
    PutBE16(h->version, 1);
    PutBE16(h->length, length);
    PutBE16(h->command, command);
    if (deviceMac) std::memcpy(h->DeviceMac, deviceMac, 6);
    std::memcpy(h->PcMac, nic.Mac, 6);
    PutBE32(h->PcIp, nic.IpAddress);
    PutBE16(h->phase, phase);
    std::memcpy(h->Signature, IPCONF_SIGNATURE, sizeof h->Signature);
    h->ClassA = classA;
    h->ClassB = classB;
}

// The trailer at `at`: the marker, then the checksum of the first `covered`
// bytes of the datagram (the marker included when it lies in the range).
void WriteTrailer(BYTE* datagram, size_t at, size_t covered) {
    // The marker has to be in place before the sum is taken, since a range of at + 2 counts its
    // two bytes.
    PutBE16(datagram + at, IPCONF_TRAILER_MARKER);
    PutBE16(datagram + at + 2, IpConfChecksum(datagram, covered));
}

// Item writers; each returns the position after the item.
size_t ItemIdFirst(BYTE* p, size_t at, WORD id, const void* value, WORD length) {
    // Nothing is checked against the buffer here; the builder must have sized it for its items.
    // There is no padding, so a one-byte value takes 5 bytes in all.
    PutBE16(p + at, id);
    PutBE16(p + at + 2, length);
    std::memcpy(p + at + 4, value, length);
    return at + 4 + length;
}
size_t ItemIdFirst32(BYTE* p, size_t at, WORD id, DWORD hostOrder) {
    BYTE v[4];
    PutBE32(v, hostOrder);
    return ItemIdFirst(p, at, id, v, 4);
}
// Same content as ItemIdFirst32 with the two head words swapped, as the first family expects them.
size_t ItemLengthFirst32(BYTE* p, size_t at, WORD id, DWORD hostOrder) {
    PutBE16(p + at, 4);
    PutBE16(p + at + 2, id);
    PutBE32(p + at + 4, hostOrder);
    return at + 8;
}

// The items of the second family, identifier first. False when the answer
// fails (a length that does not fit its item, or an item past the end).
bool ParseItemsIdFirst(const BYTE* p, size_t at, size_t end, DeviceInfo* r) {
    while (at < end) {
        // The loop condition guarantees at < end, so this unsigned difference cannot wrap.
        if (end - at < 4) return false;
        const WORD id = GetBE16(p + at);
        const WORD length = GetBE16(p + at + 2);
        const BYTE* v = p + at + 4;
        if (id == IPCONF_ITEM_CONNECT_MODE) {
            // One value byte, whatever the length says.
            if (end - at < 5) return false;
            r->ConnectMode = v[0];
            // Steps over head and one byte even if the length field holds another number, so the
            // next item is expected right behind that byte.
            at += 5;
            continue;
        }
        // Compared with the bytes left after the head, which the check above keeps from wrapping:
        // with 10 bytes left, a length of 6 passes and 7 fails.
        if (length > end - at - 4) return false;
        // A kept item must have exactly the size of its field. This bounds the copies below and
        // fails the whole answer on a mismatch.
        auto need = [&](WORD n) { return length == n; };
        switch (id) {
            case IPCONF_ITEM_BLOCK_0023:
                if (!need(8)) return false;
                std::memcpy(r->Block0023, v, 8);
                break;
            case IPCONF_ITEM_PORT:
                if (!need(2)) return false;
                std::memcpy(r->Port, v, 2);
                break;
            case IPCONF_ITEM_ADDRESS2:
            case IPCONF_ITEM_MASK2:
            case IPCONF_ITEM_GATEWAY2: {
                if (!need(4)) return false;
                // The three numbers differ only in their target and are kept in host order, the
                // form the request builders expect.
                DWORD* to = id == IPCONF_ITEM_ADDRESS2 ? &r->IpAddress
                            : id == IPCONF_ITEM_MASK2  ? &r->SubnetMask
                                                       : &r->Gateway;
                *to = GetBE32(v);
                break;
            }
            case IPCONF_ITEM_BLOCK_00A3:
                if (!need(8)) return false;
                std::memcpy(r->Block00A3, v, 8);
                break;
            case IPCONF_ITEM_BYTE_00A6:
                if (!need(1)) return false;
                r->Byte00A6 = v[0];
                break;
            case IPCONF_ITEM_MODEL_NAME:
                if (!need(16)) return false;
                std::memcpy(r->ModelName, v, 16);
                // Replaces the class byte taken from the header. Variants are left out here, so
                // ZQ-HV470VOK gets 0 in the stored record; GetDevice derives it again with
                // variants.
                r->ClassB = CHvIpConfig::ModelKindOf(r->ModelName, false);
                break;
            case IPCONF_ITEM_PAIR_00B4:
                if (!need(2)) return false;
                std::memcpy(r->Pair00B4, v, 2);
                break;
            case IPCONF_ITEM_DEVICE_NAME:
                if (!need(128)) return false;
                // Copied as it arrived: a name that fills all 128 bytes has no terminating zero.
                std::memcpy(r->DeviceName, v, 128);
                break;
            default: break;  // not kept (0x0020-0x0022 included): stepped over with its value
        }
        at += 4 + length;
    }
    return at == end;
}

// The items of the first family, length first; recognised by the low byte
// of their identifier. An item it does not keep is stepped over with its
// value: its value bytes are never read as the next item's head.
bool ParseItemsLengthFirst(const BYTE* p, size_t at, size_t end, DeviceInfo* r) {
    while (at < end) {
        if (end - at < 4) return false;
        const WORD length = GetBE16(p + at);
        // The high byte of the identifier is dropped, so 0x00A0 and 0x01A0 are both taken as kind
        // 0xA0.
        const BYTE kind = static_cast<BYTE>(GetBE16(p + at + 2));
        const BYTE* v = p + at + 4;
        // Must come before the switch, because the cases read the value without looking at the end
        // again.
        if (length > end - at - 4) return false;
        switch (kind) {
            case 0xA0:
            case 0xA1:
                if (length != 4) return false;
                (kind == 0xA0 ? r->IpAddress : r->SubnetMask) = GetBE32(v);
                break;
            case 0xA8:
                if (length != 16) return false;
                std::memcpy(r->ModelName, v, 16);
                r->ClassB = CHvIpConfig::ModelKindOf(r->ModelName, false);
                break;
            default: break;
        }
        at += 4 + length;
    }
    return at == end;
}

}  // namespace

WORD IpConfChecksum(const BYTE* data, size_t count) {
    // The sum starts at 1, not 0, and its low 16 bits are kept: the bytes 01 02 give 4, and an
    // empty range gives 1.
    unsigned sum = 1;
    for (size_t i = 0; i < count; ++i) sum += data[i];
    return static_cast<WORD>(sum);
}

// --- building ----------------------------------------------------------------------------

void CHvIpConfig::BuildSearchRequest(const NIC_INFO& nic, std::vector<BYTE>& out) {
    // The item identifiers asked for, sent in this order. The header's length field is the size of
    // this table, 16 x 2 = 32 bytes, so it follows when an entry is added; IPCONF_SEARCH_SIZE must
    // be kept in step by hand.
    static constexpr WORD kRequested[16] = {0xFFF0, 0x001C, 0x0020, 0x0021, 0x0022, 0x0023, 0x0025, 0x00A0,
                                            0x00A1, 0x00A2, 0x00A3, 0x00A6, 0x00A7, 0x00A8, 0x00B4, 0x00BA};
    out.assign(IPCONF_SEARCH_SIZE, 0);
    WriteHeader(out.data(), sizeof kRequested, IPCONF_CMD_SEARCH, nullptr, nic, 0, 2, 1);
    size_t at = IPCONF_HEADER_SIZE;
    for (WORD id : kRequested) {
        PutBE16(out.data() + at, id);
        at += 2;
    }
    WriteTrailer(out.data(), at, at + 2);
}

void CHvIpConfig::BuildChangeRequest1(const NIC_INFO& nic, const DeviceInfo& d, std::vector<BYTE>& out) {
    out.assign(IPCONF_CHANGE1_SIZE, 0);
    constexpr WORD kItems = 16;
    // Two items of 8 bytes make the 16, so the length field carries 68. The second family's
    // request puts the size of its items alone there.
    WriteHeader(out.data(), kItems + 52, IPCONF_CMD_CHANGE, d.Mac, nic, 0, d.ClassA, d.ClassB);
    size_t at = ItemLengthFirst32(out.data(), IPCONF_HEADER_SIZE, IPCONF_ITEM_ADDRESS2, d.IpAddress);
    at = ItemLengthFirst32(out.data(), at, IPCONF_ITEM_MASK2, d.SubnetMask);
    // The sum ends before the marker here, while the search and the second family's change request
    // include it.
    WriteTrailer(out.data(), at, at);
}

void CHvIpConfig::BuildChangeRequest2(const NIC_INFO& nic, const DeviceInfo& d, std::vector<BYTE>& out) {
    out.assign(IPCONF_CHANGE2_SIZE, 0);
    // The sum of the items below: 5 for the mode, 24 for three numbers, 12, 6, 24 for three more,
    // 12, 5 and 132 for the name. Adding or resizing an item means changing this and
    // IPCONF_CHANGE2_SIZE together.
    constexpr WORD kItems = 220;
    WriteHeader(out.data(), kItems, IPCONF_CMD_CHANGE, d.Mac, nic, 1, 2, 2);
    BYTE* p = out.data();
    // A connect mode of 2 travels as 3.
    const BYTE mode = d.ConnectMode == 2 ? 3 : d.ConnectMode;
    size_t at = ItemIdFirst(p, IPCONF_HEADER_SIZE, IPCONF_ITEM_CONNECT_MODE, &mode, 1);
    // Address, mask and gateway go out twice, under two sets of identifiers with the same values.
    // The parser keeps only the second set.
    at = ItemIdFirst32(p, at, IPCONF_ITEM_ADDRESS, d.IpAddress);
    at = ItemIdFirst32(p, at, IPCONF_ITEM_MASK, d.SubnetMask);
    at = ItemIdFirst32(p, at, IPCONF_ITEM_GATEWAY, d.Gateway);
    at = ItemIdFirst(p, at, IPCONF_ITEM_BLOCK_0023, d.Block0023, 8);
    at = ItemIdFirst(p, at, IPCONF_ITEM_PORT, d.Port, 2);
    at = ItemIdFirst32(p, at, IPCONF_ITEM_ADDRESS2, d.IpAddress);
    at = ItemIdFirst32(p, at, IPCONF_ITEM_MASK2, d.SubnetMask);
    at = ItemIdFirst32(p, at, IPCONF_ITEM_GATEWAY2, d.Gateway);
    at = ItemIdFirst(p, at, IPCONF_ITEM_BLOCK_00A3, d.Block00A3, 8);
    at = ItemIdFirst(p, at, IPCONF_ITEM_BYTE_00A6, &d.Byte00A6, 1);
    at = ItemIdFirst(p, at, IPCONF_ITEM_DEVICE_NAME, d.DeviceName, 128);
    WriteTrailer(p, at, at + 2);
}

void CHvIpConfig::BuildApplyRequest1(const NIC_INFO& nic, const DeviceInfo& d, std::vector<BYTE>& out) {
    out.assign(IPCONF_APPLY1_SIZE, 0);
    // Header only: the length field holds the size of the whole datagram, and no marker or
    // checksum is written.
    WriteHeader(out.data(), IPCONF_APPLY1_SIZE, IPCONF_CMD_APPLY, d.Mac, nic, 2, d.ClassA, d.ClassB);
}

void CHvIpConfig::BuildApplyRequest2(const NIC_INFO& nic, const DeviceInfo& d, std::vector<BYTE>& out) {
    out.assign(IPCONF_APPLY2_SIZE, 0);
    WriteHeader(out.data(), 0, IPCONF_CMD_APPLY, d.Mac, nic, 2, 2, 2);
    // With no items, the trailer follows the header directly and its checksum covers the header
    // alone.
    WriteTrailer(out.data(), IPCONF_HEADER_SIZE, IPCONF_HEADER_SIZE);
}

// --- reading -----------------------------------------------------------------------------

std::string CHvIpConfig::DeviceKey(const BYTE* mac) {
    // Six pairs of hex digits, five dashes and the terminating zero make 18.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

// Gives the class byte for a model name, 0 for an unknown one. ZQ-RB330 also gives 0 although
// FamilyOf knows it.
BYTE CHvIpConfig::ModelKindOf(const char (&model)[16], bool withVariants) {
    if (kHv680.Is(model)) return 1;
    if (kHv180.Is(model)) return 2;
    if (kHv470.Is(model)) return 3;
    if (withVariants && kHv470Vok.Is(model)) return 3;
    return 0;
}

// Decides which request layout a device gets; 0 means neither, and then nothing is sent to it.
int CHvIpConfig::FamilyOf(const char (&model)[16]) {
    if (kHv680.Is(model) || kHv180.Is(model)) return 1;
    if (kHv470.Is(model) || kHv470Vok.Is(model) || kRb330.Is(model)) return 2;
    return 0;
}

CHvIpConfig::TAnswer CHvIpConfig::ParseAnswer(const BYTE* p, size_t length, DeviceInfo* r) {
    // The length check comes before the header is read through the cast pointer.
    if (!p || length < IPCONF_HEADER_SIZE || length > IPCONF_MAX_DATAGRAM) return TAnswer::Dropped;
    const auto* h = reinterpret_cast<const IPCONF_PKT_HEADER*>(p);
    // The record is written from here on, even if the answer is dropped later, so callers must
    // pass a copy and store it only on success.
    r->ClassA = h->ClassA;
    r->ClassB = h->ClassB;
    std::memcpy(r->Mac, h->DeviceMac, 6);
    const WORD command = GetBE16(h->command);
    // A change answer counts by its header alone; its items and trailer are not looked at.
    if (command == IPCONF_CMD_CHANGE_ANSWER) return TAnswer::Change;
    if (command != IPCONF_CMD_SEARCH_ANSWER) return TAnswer::Dropped;
    // Items, then exactly the 4-byte trailer that starts with the marker.
    if (length < IPCONF_HEADER_SIZE + 5) return TAnswer::Dropped;
    const size_t end = length - IPCONF_TRAILER_SIZE;
    const BYTE* items = p + IPCONF_HEADER_SIZE;
    // Two zero bytes at the start select the identifier-first layout; a length-first list begins
    // with a length such as 00 04. In the shortest datagram accepted, the second byte read is
    // already the trailer's first, still inside the datagram.
    const bool idFirst = items[0] == 0 && items[1] == 0;
    const bool ok = idFirst ? ParseItemsIdFirst(p, IPCONF_HEADER_SIZE, end, r)
                            : ParseItemsLengthFirst(p, IPCONF_HEADER_SIZE, end, r);
    if (!ok || GetBE16(p + end) != IPCONF_TRAILER_MARKER) return TAnswer::Dropped;
    return TAnswer::Search;
}

// --- the sequence ------------------------------------------------------------------------

CHvIpConfig::CHvIpConfig(IListener* listener, ISystem* system, const Timing& timing)
    : listener_(listener), system_(system), timing_(timing) {}

CHvIpConfig::~CHvIpConfig() {
    // The channel closes first, without the lock: its listener thread may be
    // waiting for the lock inside OnReceive, and closing waits for it.
    IUdpSocket* udp;
    {
        std::lock_guard<std::recursive_mutex> lock(m_);
        udp = udp_;
    }
    if (udp) udp->Close(false);
    std::lock_guard<std::recursive_mutex> lock(m_);
    // The socket object is closed but not deleted here, so whoever passed it in still has to
    // release it.
    udp_ = nullptr;
    StopPhase(search_);
    StopPhase(change_);
    StopPhase(apply_);
}

DWORD CHvIpConfig::OpenChannel(IUdpSocket* udp, WORD port) {
    if (!udp) return 2;
    // A failed open returns before any member changes, so an earlier channel stays in use.
    if (udp->Open(port) != 0 || !udp->IsOpen()) return 3;
    std::lock_guard<std::recursive_mutex> lock(m_);
    udp->GetNicInfo(&nic_);
    // Set last, under the lock: once the other methods see the socket, it is open and the adapter
    // data the requests need is filled in.
    udp_ = udp;
    return 0;
}

bool CHvIpConfig::IsChannelOpen() const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    return udp_ && udp_->IsOpen();
}

size_t CHvIpConfig::DeviceCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    return devices_.size();
}

int CHvIpConfig::State() const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    return state_;
}

bool CHvIpConfig::GetDevice(size_t index, DeviceInfo* record) const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    if (!record || index >= devices_.size()) return false;
    *record = devices_[index];
    // Set in the caller's copy only. With variants included, ZQ-HV470VOK reads as 3 here.
    record->ClassB = ModelKindOf(record->ModelName, true);
    return true;
}

bool CHvIpConfig::StartPhase(PhaseTimer& timer, DWORD interval, DWORD budget) {
    const DWORD id = system_ ? system_->StartTimer(interval) : 0;
    // An id of 0 stands for no timer throughout, so it is taken as failure and the phase is left
    // as it was.
    if (id == 0) return false;
    timer = PhaseTimer{id, interval, budget};
    return true;
}

void CHvIpConfig::StopPhase(PhaseTimer& timer) {
    // Does nothing for a phase that is not running, which lets Reset stop all three without asking
    // which one is active.
    if (timer.id != 0 && system_) system_->StopTimer(timer.id);
    timer = PhaseTimer{};
}

void CHvIpConfig::Reset() {
    StopPhase(search_);
    StopPhase(change_);
    StopPhase(apply_);
    // The device list is kept, so its records can still be read and changed after a search ends.
    // The handlers reset before they call the listener, so it finds the state idle and may begin
    // the next operation from inside the call.
    state_ = STATE_IDLE;
    current_ = DeviceInfo{};
}

DWORD CHvIpConfig::SendSearch() {
    std::vector<BYTE> request;
    BuildSearchRequest(nic_, request);
    // Expects udp_ to be set: BeginSearch checks it, and the timer path runs only after that. 0
    // means sent.
    return udp_->Send(request.data(), static_cast<DWORD>(request.size()), IUdpSocket::SEND_FROM_ADAPTER);
}

DWORD CHvIpConfig::SendChange() {
    std::vector<BYTE> request;
    switch (FamilyOf(current_.ModelName)) {
        case 1:
            BuildChangeRequest1(nic_, current_, request);
            return udp_->Send(request.data(), static_cast<DWORD>(request.size()), IUdpSocket::SEND_AS_IS);
        case 2:
            BuildChangeRequest2(nic_, current_, request);
            return udp_->Send(request.data(), static_cast<DWORD>(request.size()), IUdpSocket::SEND_FROM_ADAPTER);
        default: return 0;  // a model of neither family gets nothing; the change runs out its budget
    }
}

DWORD CHvIpConfig::SendApply() {
    std::vector<BYTE> request;
    // Every device of a family takes its family's apply request: a change
    // that was answered is only in force once it is applied.
    switch (FamilyOf(current_.ModelName)) {
        case 1:
            BuildApplyRequest1(nic_, current_, request);
            return udp_->Send(request.data(), static_cast<DWORD>(request.size()), IUdpSocket::SEND_AS_IS);
        case 2:
            BuildApplyRequest2(nic_, current_, request);
            return udp_->Send(request.data(), static_cast<DWORD>(request.size()), IUdpSocket::SEND_FROM_ADAPTER);
        default: return 0;
    }
}

DWORD CHvIpConfig::BeginSearch() {
    std::lock_guard<std::recursive_mutex> lock(m_);
    if (!udp_ || !udp_->IsOpen()) return RESULT_NOT_OPEN;
    if (state_ != STATE_IDLE) return RESULT_BUSY;
    // Indexes handed out by an earlier search lose their meaning here.
    devices_.clear();
    index_.clear();
    state_ = STATE_SEARCHING;
    if (SendSearch() != 0) {
        Reset();
        return RESULT_SEND_FAILED;
    }
    if (!StartPhase(search_, timing_.SearchIntervalMs, timing_.SearchBudgetMs)) {
        Reset();
        return RESULT_TIMER_FAILED;
    }
    return RESULT_OK;
}

DWORD CHvIpConfig::BeginChange(size_t index, const BYTE* settings, const char* name) {
    std::lock_guard<std::recursive_mutex> lock(m_);
    if (!udp_ || !udp_->IsOpen()) return RESULT_NOT_OPEN;
    if (state_ != STATE_IDLE) return RESULT_BUSY;
    if (index >= devices_.size() || !settings) return RESULT_NO_DEVICE;
    DeviceInfo device = devices_[index];
    DWORD newAddress;
    // Reads the address from a byte buffer laid out like the head of DeviceInfo; memcpy avoids
    // relying on its alignment. The buffer must hold at least NETWORK_PART_SIZE bytes.
    std::memcpy(&newAddress, settings + offsetof(DeviceInfo, IpAddress), 4);
    // An unchanged address is not tested, since the device itself would answer and the change
    // would be refused.
    if (newAddress != device.IpAddress) {
        for (int attempt = 0; attempt < timing_.PingAttempts; ++attempt) {
            // The lock stays held during the echo requests, so datagrams and timer expiries wait
            // until they are done.
            const TPingResult r = udp_->PingMixer(newAddress);
            if (r == TPingResult::Answers) return RESULT_ADDRESS_IN_USE;
            if (r == TPingResult::Unknown) break;  // the test cannot be made; the owner has said so
        }
    }
    // Only the network part is replaced; what lies behind it keeps the values found by the search.
    std::memcpy(&device, settings, NETWORK_PART_SIZE);
    std::memset(device.DeviceName, 0, sizeof device.DeviceName);
    // Copies at most one byte less than the field, so the cleared last byte ends the name. A null
    // name is sent as an empty one.
    if (name) std::memcpy(device.DeviceName, name, std::min<size_t>(std::strlen(name), sizeof device.DeviceName - 1));
    // The change works on this copy. The list entry keeps its old values until a search answer
    // replaces it.
    current_ = device;
    state_ = STATE_CHANGE_SENT;
    if (SendChange() != 0) {
        Reset();
        return RESULT_SEND_FAILED;
    }
    if (!StartPhase(change_, timing_.ChangeIntervalMs, timing_.ChangeBudgetMs)) {
        Reset();
        return RESULT_TIMER_FAILED;
    }
    return RESULT_OK;
}

void CHvIpConfig::StoreFound(const DeviceInfo& record) {
    if (devices_.size() >= MAX_DEVICES) return;  // a full list takes nothing, updates included
    const std::string key = DeviceKey(record.Mac);
    size_t at;
    // index_ maps the MAC text to a position in devices_. Records are never removed one by one, so
    // positions hold until the next search clears both together.
    if (auto it = index_.find(key); it != index_.end()) {
        at = it->second;
        devices_[at] = record;
    } else {
        at = devices_.size();
        devices_.push_back(record);
        index_.emplace(key, at);
    }
    // The index of the record that changed, so a window refreshes that row.
    if (listener_) listener_->OnSearchDevice(static_cast<WORD>(at));
}

void CHvIpConfig::OnReceive(const BYTE* data, size_t length) {
    std::lock_guard<std::recursive_mutex> lock(m_);
    if (!data || length < IPCONF_HEADER_SIZE || length > IPCONF_MAX_DATAGRAM) return;
    DeviceInfo record{};
    if (auto it = index_.find(DeviceKey(reinterpret_cast<const IPCONF_PKT_HEADER*>(data)->DeviceMac));
        it != index_.end())
        record = devices_[it->second];
    switch (ParseAnswer(data, length, &record)) {
        case TAnswer::Search: StoreFound(record); break;
        case TAnswer::Change: OnChangeAnswer(record); break;
        case TAnswer::Dropped: break;
    }
}

void CHvIpConfig::OnChangeAnswer(const DeviceInfo& answer) {
    // Only the device being changed ends the change, and only while the
    // change waits for it.
    if (change_.id == 0 || std::memcmp(answer.Mac, current_.Mac, 6) != 0) return;
    // With the timer id back at 0, a second answer to a repeated request fails the check above and
    // cannot start another apply.
    StopPhase(change_);
    state_ = STATE_CHANGE_ANSWERED;
    // The state stays busy until the apply request is out. A budget of 0 fits a phase that fires
    // once and never repeats.
    if (!StartPhase(apply_, timing_.ApplyDelayMs, 0)) {
        Reset();
        if (listener_) listener_->OnChangeResult(RESULT_TIMER_FAILED);
    }
}

void CHvIpConfig::OnTimer(DWORD id) {
    std::lock_guard<std::recursive_mutex> lock(m_);
    // Stopped phases hold id 0, so without this check a 0 would match one of them. An expiry that
    // arrives after its phase was stopped matches none and is ignored.
    if (id == 0) return;
    // One phase runs at a time; the expiry goes to the phase whose timer it is.
    if (search_.id == id) OnSearchTimer();
    else if (change_.id == id) OnChangeTimer();
    else if (apply_.id == id) OnApplyTimer();
}

void CHvIpConfig::OnSearchTimer() {
    // This timer has expired, so its id is cleared to keep Reset from stopping it. Interval and
    // budget stay for the lines below.
    search_.id = 0;
    // With an interval of 1000 and a budget of 3000, requests go out at 0, 1000 and 2000 ms: the
    // budget falls to 2000, then to 1000, which is no longer more than the interval, and the
    // search ends at 3000.
    if (search_.interval < search_.budget) {
        const DWORD budget = search_.budget - search_.interval;
        if (SendSearch() != 0) {
            Reset();
            if (listener_) listener_->OnSearchResult(RESULT_SEND_FAILED);
        } else if (!StartPhase(search_, search_.interval, budget)) {
            Reset();
            if (listener_) listener_->OnSearchResult(RESULT_TIMER_FAILED);
        }
        return;
    }
    Reset();
    // RESULT_OK says that the search ran its full time, even if no device answered.
    if (listener_) listener_->OnSearchResult(RESULT_OK);
}

void CHvIpConfig::OnChangeTimer() {
    change_.id = 0;
    // Same countdown as the search: 8000 and 24000 give three requests, and the change is given up
    // at 24000 ms.
    if (change_.interval < change_.budget) {
        const DWORD budget = change_.budget - change_.interval;
        if (SendChange() != 0) {
            Reset();
            if (listener_) listener_->OnChangeResult(RESULT_SEND_FAILED);
        } else if (!StartPhase(change_, change_.interval, budget)) {
            Reset();
            if (listener_) listener_->OnChangeResult(RESULT_TIMER_FAILED);
        }
        return;
    }
    Reset();
    if (listener_) listener_->OnChangeResult(RESULT_NOT_ANSWERED);
}

void CHvIpConfig::OnApplyTimer() {
    apply_.id = 0;
    // Must come before Reset, which clears the current device that the request is built from.
    const DWORD sent = SendApply();
    Reset();
    // Success means the apply request was sent; no answer to it is awaited.
    if (listener_) listener_->OnChangeResult(sent == 0 ? RESULT_OK : RESULT_SEND_FAILED);
}
