// Device search and change of a device's network settings, by UDP
// broadcast, without a mixer connection.
//
// The PC broadcasts requests from its search port to the devices' port; the
// devices (mixers and remote operation units) answer to the search port. A
// datagram is a 48-byte header, items that carry the device's settings and a
// trailer with a marker and a checksum; every multi-byte number is
// big-endian. Two device families lay their items out differently: the
// first family ("ZQ-HV680", "ZQ-HV180") writes an item head as length then
// identifier, the second ("ZQ-HV470", "ZQ-HV470VOK", "ZQ-RB330") as
// identifier then length.
//
// CHvIpConfig keeps the list of the devices found and runs the search and the
// change as a small state machine driven by one phase timer at a time. It
// reaches the outside only through three interfaces its owner implements:
// the UDP channel, the timer and the listener of results.
//
// Threads: datagrams arrive on the UDP listener's thread, timer expiries and
// the operations on the main thread; one lock serialises them, so the state,
// the device list and the timers are never seen half changed. The listener is
// called under that lock: its handlers only post messages.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Hvcommsettings.h"
#include "Hvnicinfo.h"
#include "Windows.h"

// --- the datagrams -----------------------------------------------------------------------

constexpr size_t IPCONF_MAX_DATAGRAM = 1448;
constexpr size_t IPCONF_HEADER_SIZE = 48;
constexpr size_t IPCONF_TRAILER_SIZE = 4;
constexpr WORD IPCONF_TRAILER_MARKER = 0xFFFF;

constexpr WORD IPCONF_CMD_CHANGE = 2;
constexpr WORD IPCONF_CMD_CHANGE_ANSWER = 3;
constexpr WORD IPCONF_CMD_APPLY = 4;
constexpr WORD IPCONF_CMD_SEARCH = 13;
constexpr WORD IPCONF_CMD_SEARCH_ANSWER = 14;

// Sizes of the requests.
constexpr size_t IPCONF_SEARCH_SIZE = 84;
constexpr size_t IPCONF_CHANGE1_SIZE = 68;   // first family
constexpr size_t IPCONF_CHANGE2_SIZE = 272;  // second family
constexpr size_t IPCONF_APPLY1_SIZE = 48;
constexpr size_t IPCONF_APPLY2_SIZE = 52;

// The fixed 10-byte signature every request carries at header offset 24.
extern const BYTE IPCONF_SIGNATURE[10];

#pragma pack(push, 1)
// The header as it lies on the wire (multi-byte fields big-endian).
struct IPCONF_PKT_HEADER {
    BYTE version[2];  // 1 in requests
    BYTE length[2];   // per request
    BYTE command[2];
    BYTE DeviceMac[6];  // target device; the answering device in answers
    BYTE PcMac[6];      // the selected adapter's MAC
    BYTE PcIp[4];       // the selected adapter's address
    BYTE phase[2];      // 0 search and first-family change, 1 second-family change, 2 apply
    BYTE Signature[10];
    BYTE Reserved34;
    BYTE ClassA;
    BYTE ClassB;
    BYTE Reserved37[11];
};
#pragma pack(pop)
static_assert(sizeof(IPCONF_PKT_HEADER) == IPCONF_HEADER_SIZE);
static_assert(offsetof(IPCONF_PKT_HEADER, DeviceMac) == 6 && offsetof(IPCONF_PKT_HEADER, PcIp) == 18);
static_assert(offsetof(IPCONF_PKT_HEADER, phase) == 22 && offsetof(IPCONF_PKT_HEADER, ClassA) == 35);

// Item identifiers.
constexpr WORD IPCONF_ITEM_CONNECT_MODE = 0x0000;
constexpr WORD IPCONF_ITEM_ADDRESS = 0x0020;
constexpr WORD IPCONF_ITEM_MASK = 0x0021;
constexpr WORD IPCONF_ITEM_GATEWAY = 0x0022;
constexpr WORD IPCONF_ITEM_BLOCK_0023 = 0x0023;
constexpr WORD IPCONF_ITEM_PORT = 0x0025;
constexpr WORD IPCONF_ITEM_ADDRESS2 = 0x00A0;
constexpr WORD IPCONF_ITEM_MASK2 = 0x00A1;
constexpr WORD IPCONF_ITEM_GATEWAY2 = 0x00A2;
constexpr WORD IPCONF_ITEM_BLOCK_00A3 = 0x00A3;
constexpr WORD IPCONF_ITEM_BYTE_00A6 = 0x00A6;
constexpr WORD IPCONF_ITEM_MODEL_NAME = 0x00A8;
constexpr WORD IPCONF_ITEM_PAIR_00B4 = 0x00B4;
constexpr WORD IPCONF_ITEM_DEVICE_NAME = 0x00BA;

// The checksum of a trailer: the sum of the first `count` bytes, plus 1,
// modulo 65,536.
WORD IpConfChecksum(const BYTE* data, size_t count);

class CHvIpConfig {
public:
#pragma pack(push, 1)
    // A device as its answers describe it, 192 bytes; its first 44 bytes are
    // the network part that a change replaces.
    struct DeviceInfo {
        BYTE Mac[6];
        BYTE Zero6[2];
        DWORD IpAddress;   // host order
        DWORD SubnetMask;  // host order
        DWORD Gateway;     // host order
        BYTE Port[2];      // wire order
        BYTE ConnectMode;
        BYTE Block0023[8];  // stored and sent back unchanged
        BYTE Block00A3[8];
        BYTE Byte00A6;
        BYTE Pair00B4[2];
        BYTE Zero42[2];
        char ModelName[16];    // zero-padded
        char DeviceName[128];  // zero-padded
        BYTE ClassB;           // class byte B of the last answer; the model kind when it named its model
        BYTE ClassA;           // class byte A of the last answer
        BYTE Zero190[2];
    };
#pragma pack(pop)
    static constexpr size_t NETWORK_PART_SIZE = 44;

    // Result codes, returned by the operations and handed to the listener.
    enum : DWORD {
        RESULT_OK = 0,
        RESULT_NOT_OPEN = 4,   // the UDP channel is not open
        RESULT_NO_DEVICE = 5,  // no listed device with that index
        RESULT_SEND_FAILED = 6,
        RESULT_NOT_ANSWERED = 10,    // the change was not answered within its budget
        RESULT_BUSY = 11,            // a search or change is already running
        RESULT_ADDRESS_IN_USE = 12,  // the new address already answers on the network
        RESULT_TIMER_FAILED = 13,
    };
    // States: the command code of the phase.
    enum : int { STATE_IDLE = 0, STATE_CHANGE_SENT = 2, STATE_CHANGE_ANSWERED = 4, STATE_SEARCHING = 13 };

    static constexpr size_t MAX_DEVICES = 20;

    class IListener {
    public:
        virtual void OnSearchDevice(WORD index) = 0;  // a device was added or updated
        virtual void OnSearchResult(DWORD result) = 0;
        virtual void OnChangeResult(DWORD result) = 0;

    protected:
        ~IListener() = default;
    };

    // What the reachability test of a new address found.
    enum class TPingResult { Answers, Silent, Unknown };

    class IUdpSocket {
    public:
        // Send modes: 3 from the selected adapter's address, any other from
        // the sending socket as it is.
        static constexpr int SEND_FROM_ADAPTER = 3;
        static constexpr int SEND_AS_IS = 1;

        virtual DWORD Open(WORD port) = 0;  // 0 open
        virtual void Close(bool withLog) = 0;
        virtual bool IsOpen() = 0;
        virtual void GetNicInfo(NIC_INFO* record) const = 0;
        // 0 sent, 1 failed, 4 no socket.
        virtual DWORD Send(const BYTE* buffer, DWORD length, int mode) = 0;
        virtual TPingResult PingMixer(DWORD hostOrder) = 0;

    protected:
        ~IUdpSocket() = default;
    };

    class ISystem {
    public:
        // The timer id (1), or 0 when the timer is already running.
        virtual DWORD StartTimer(DWORD intervalMs) = 0;
        virtual void StopTimer(DWORD id) = 0;

    protected:
        ~ISystem() = default;
    };

    using Timing = IPCONF_TIMING;

    CHvIpConfig(IListener* listener, ISystem* system, const Timing& timing = Timing());
    // Closes the channel (without a log line) and stops the timers.
    ~CHvIpConfig();
    CHvIpConfig(const CHvIpConfig&) = delete;
    CHvIpConfig& operator=(const CHvIpConfig&) = delete;

    // 0 open; 2 no channel given; 3 the channel did not open.
    DWORD OpenChannel(IUdpSocket* udp, WORD port);
    bool IsChannelOpen() const;
    DWORD BeginSearch();
    // `settings`: the 44-byte network part of a device record; `name`: the
    // new device name, ANSI text (at most 127 characters are kept).
    DWORD BeginChange(size_t index, const BYTE* settings, const char* name);
    // A copy of listed device `index` with its model kind set from its model
    // name; false when there is no such device.
    bool GetDevice(size_t index, DeviceInfo* record) const;
    size_t DeviceCount() const;
    int State() const;

    // A datagram from the channel (UDP listener thread).
    void OnReceive(const BYTE* data, size_t length);
    // The expiry of timer `id` (main thread).
    void OnTimer(DWORD id);

    // --- the datagrams, built and read ---
    // Each builder writes its whole request into `out` (resized) with the
    // adapter's MAC and address in the header.
    static void BuildSearchRequest(const NIC_INFO& nic, std::vector<BYTE>& out);
    static void BuildChangeRequest1(const NIC_INFO& nic, const DeviceInfo& device, std::vector<BYTE>& out);
    static void BuildChangeRequest2(const NIC_INFO& nic, const DeviceInfo& device, std::vector<BYTE>& out);
    static void BuildApplyRequest1(const NIC_INFO& nic, const DeviceInfo& device, std::vector<BYTE>& out);
    static void BuildApplyRequest2(const NIC_INFO& nic, const DeviceInfo& device, std::vector<BYTE>& out);

    // What an answer is.
    enum class TAnswer { Dropped, Search, Change };
    // Reads an answer into `record`, which holds the device's listed record
    // (or zeros) on entry; on Dropped `record` is not to be used.
    static TAnswer ParseAnswer(const BYTE* data, size_t length, DeviceInfo* record);
    // "%02X-%02X-%02X-%02X-%02X-%02X" of a MAC: the device's key.
    static std::string DeviceKey(const BYTE* mac);
    // 1 "ZQ-HV680", 2 "ZQ-HV180", 3 "ZQ-HV470"; with `withVariants` also
    // "ZQ-HV470VOK" as 3; else 0. Compared over all 16 bytes.
    static BYTE ModelKindOf(const char (&model)[16], bool withVariants);
    // 1 first family, 2 second family, 0 unknown.
    static int FamilyOf(const char (&model)[16]);

private:
    struct PhaseTimer {
        DWORD id = 0;  // 0 not running
        DWORD interval = 0;
        DWORD budget = 0;
    };
    bool StartPhase(PhaseTimer& timer, DWORD interval, DWORD budget);
    void StopPhase(PhaseTimer& timer);
    void Reset();
    DWORD SendSearch();
    DWORD SendChange();
    DWORD SendApply();
    void OnSearchTimer();
    void OnChangeTimer();
    void OnApplyTimer();
    void OnChangeAnswer(const DeviceInfo& answer);
    void StoreFound(const DeviceInfo& record);

    IListener* const listener_;
    ISystem* const system_;
    const Timing timing_;
    IUdpSocket* udp_ = nullptr;
    NIC_INFO nic_{};
    mutable std::recursive_mutex m_;
    int state_ = STATE_IDLE;
    DeviceInfo current_{};
    std::vector<DeviceInfo> devices_;
    std::map<std::string, size_t> index_;
    PhaseTimer search_, change_, apply_;
};
static_assert(sizeof(CHvIpConfig::DeviceInfo) == 192);
static_assert(offsetof(CHvIpConfig::DeviceInfo, Port) == 20 && offsetof(CHvIpConfig::DeviceInfo, Block0023) == 23);
static_assert(offsetof(CHvIpConfig::DeviceInfo, Pair00B4) == 40 && offsetof(CHvIpConfig::DeviceInfo, ModelName) == 44);
static_assert(offsetof(CHvIpConfig::DeviceInfo, ClassB) == 188 && offsetof(CHvIpConfig::DeviceInfo, ClassA) == 189);
