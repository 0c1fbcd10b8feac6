// Inputs of the device search and IP change, shared by the fuzz target and
// the test that replays the kept inputs: the answers of devices on the
// search port, between the operator's steps and the phase timers.
//
// Input layout: a series of parts (FuzzCommon.h). A part of one byte is a
// step: 0 begins a search, 1 lets the running phase's timer expire, 2 begins
// a change of the first listed device to a new address (with the device's
// own name); any other byte does nothing. A longer part is a datagram that
// arrives on the search port.
//
// After every step: at most MAX_DEVICES devices are listed, each under a MAC
// of its own, every device the listener was told of is listed, and the
// results handed to the listener are codes of the search's own.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "Hvipconfig.h"

namespace hvfuzz {

class TDeviceSearchRig : private CHvIpConfig::IListener, private CHvIpConfig::ISystem, private CHvIpConfig::IUdpSocket {
public:
    TDeviceSearchRig() : search_(this, this) { Check(search_.OpenChannel(this, 10669) == 0); }

    void Run(TParts parts) {
        const uint8_t* part;
        size_t length;
        while (parts.Next(part, length)) {
            if (length == 1) Step(part[0]);
            else search_.OnReceive(part, length);
            CheckList();
        }
    }

private:
    void Step(uint8_t step) {
        switch (step) {
            case 0: search_.BeginSearch(); break;
            case 1: search_.OnTimer(timer_); break;
            case 2: {
                CHvIpConfig::DeviceInfo d{};
                if (!search_.GetDevice(0, &d)) break;
                d.IpAddress ^= 0x00000101;
                std::string name(d.DeviceName, strnlen(d.DeviceName, sizeof d.DeviceName));
                search_.BeginChange(0, reinterpret_cast<const BYTE*>(&d), name.c_str());
                break;
            }
            default: break;
        }
    }

    void CheckList() {
        const size_t count = search_.DeviceCount();
        Check(count <= CHvIpConfig::MAX_DEVICES);
        std::set<std::string> keys;
        for (size_t i = 0; i < count; ++i) {
            CHvIpConfig::DeviceInfo d{};
            Check(search_.GetDevice(i, &d));
            Check(keys.insert(CHvIpConfig::DeviceKey(d.Mac)).second);
        }
        Check(!search_.GetDevice(count, nullptr));
        for (WORD index : told_) Check(index < count);
        told_.clear();
        for (DWORD r : results_)
            Check(r == CHvIpConfig::RESULT_OK || r == CHvIpConfig::RESULT_NOT_ANSWERED ||
                  r == CHvIpConfig::RESULT_SEND_FAILED || r == CHvIpConfig::RESULT_TIMER_FAILED);
        results_.clear();
    }

    // The listener.
    void OnSearchDevice(WORD index) override { told_.push_back(index); }
    void OnSearchResult(DWORD result) override { results_.push_back(result); }
    void OnChangeResult(DWORD result) override { results_.push_back(result); }
    // One timer at a time, with a fresh id each time.
    DWORD StartTimer(DWORD) override { return timer_ = ++lastTimer_; }
    void StopTimer(DWORD id) override {
        if (id == timer_) timer_ = 0;
    }
    // The channel: open, every request "sent", no address answers an echo.
    DWORD Open(WORD) override { return 0; }
    void Close(bool) override {}
    bool IsOpen() override { return true; }
    void GetNicInfo(NIC_INFO* record) const override { *record = NIC_INFO{}; }
    DWORD Send(const BYTE*, DWORD, int) override { return 0; }
    CHvIpConfig::TPingResult PingMixer(DWORD) override { return CHvIpConfig::TPingResult::Silent; }

    CHvIpConfig search_;
    DWORD timer_ = 0;
    DWORD lastTimer_ = 0;
    std::vector<WORD> told_;
    std::vector<DWORD> results_;
};

inline void RunDeviceSearchInput(const uint8_t* data, size_t size) {
    TDeviceSearchRig rig;
    rig.Run(TParts(data, size));
}

}  // namespace hvfuzz
