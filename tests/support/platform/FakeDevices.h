// Mixers and remote operation units on loopback, for the device search and
// IP change tests.
//
// One UDP socket on 127.0.0.1 (a port the system picks) stands for the
// devices' port of a network segment: the link's "broadcast" target is set
// to it, every request reaches it once, and each listed device answers as
// the devices of its family do, from the same socket to the address and
// port the request came from. It records every datagram. Written against
// the wire format alone (big-endian, both item layouts), apart from the
// link's own code.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeMixer.h"

namespace hvtest {

struct FakeDevice {
    std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    std::string model = "ZQ-HV470";  // the family follows from it
    std::uint32_t address = 0xC0A8010A;
    std::uint32_t mask = 0xFFFFFF00;
    std::uint32_t gateway = 0xC0A80101;
    std::uint8_t port[2] = {0x13, 0x88};  // 5000, wire order
    std::uint8_t connectMode = 1;
    std::uint8_t block0023[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::uint8_t blockA3[8] = {9, 10, 11, 12, 13, 14, 15, 16};
    std::uint8_t byteA6 = 0x5A;
    std::uint8_t pairB4[2] = {0xB4, 0x01};
    std::string name = "Hall A";
    std::uint8_t classA = 0x21;
    std::uint8_t classB = 0x07;
    bool answersSearch = true;
    bool answersChange = true;
};

// A datagram as it arrived.
struct FakeDatagram {
    Bytes bytes;
    std::uint32_t fromAddress = 0;  // host order
    std::uint16_t fromPort = 0;
    std::uint16_t Command() const { return bytes.size() >= 6 ? GetBE16(bytes.data() + 4) : 0; }
    const std::uint8_t* DeviceMac() const { return bytes.data() + 6; }
};

// What a device was asked to change to (the last change request it took).
struct FakeChange {
    std::uint32_t address = 0, mask = 0, gateway = 0;
    std::uint8_t port[2] = {};
    std::uint8_t connectMode = 0;
    std::string name;
};

class FakeDeviceNet {
public:
    // On 127.0.0.1 at a port the system picks.
    FakeDeviceNet();
    // At `port` (0: the system picks); with `anyAddress` on every local
    // address, so that broadcasts to the port arrive too.
    FakeDeviceNet(std::uint16_t port, bool anyAddress);
    ~FakeDeviceNet();
    FakeDeviceNet(const FakeDeviceNet&) = delete;
    FakeDeviceNet& operator=(const FakeDeviceNet&) = delete;

    std::uint16_t Port() const { return port_; }
    void Add(const FakeDevice& device);
    void Clear();
    // Answers of device `index` to search requests (true) or none.
    void SetAnswersSearch(size_t index, bool answers);
    void SetAnswersChange(size_t index, bool answers);

    // A device's search answer as it would send it.
    static Bytes SearchAnswer(const FakeDevice& device);
    // A change answer from `mac`.
    static Bytes ChangeAnswer(const std::uint8_t* mac);
    // Sends raw bytes to `port` on 127.0.0.1 from the devices' socket.
    bool SendRaw(const Bytes& datagram, std::uint16_t port);

    std::vector<FakeDatagram> Received() const;
    std::vector<FakeDatagram> ReceivedOf(std::uint16_t command) const;
    bool WaitForCount(std::uint16_t command, size_t count, int timeoutMs = 5000) const;
    // The last change the device with this MAC took; false when none.
    bool ChangeOf(const std::uint8_t* mac, FakeChange* change) const;

    // The search requests that came from `port` and have been answered (by
    // every device that answers), and the answers sent back to it.
    struct SearchTally {
        size_t requests = 0;
        size_t answers = 0;
    };
    SearchTally SearchesFrom(std::uint16_t port) const;

private:
    void Run();
    void Handle(const FakeDatagram& d);

    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread thread_;
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    bool stop_ = false;
    std::vector<FakeDevice> devices_;
    std::vector<FakeDatagram> received_;
    std::vector<std::pair<std::string, FakeChange>> changes_;
    std::vector<std::pair<std::uint16_t, SearchTally>> searches_;
};

}  // namespace hvtest
