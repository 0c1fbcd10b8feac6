// A link installed as the program-wide one, whose device search and IP
// change talk to fake devices on loopback, whose search runs on the test's
// clock, and whose check of a new address answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

#include "Appcfg.h"
#include "BoxRecorder.h"
#include "FakeDevices.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "MessageSink.h"
#include "SearchClockLink.h"
#include "TestSupport.h"

// Texts in failure messages.
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace dialogtest {

class ScriptedPingLink : public commtest::SearchClockLink {
public:
    using SearchClockLink::SearchClockLink;
    // Called on the thread that checks the address; none: nobody answers.
    std::function<CHvIpConfig::TPingResult(DWORD)> ping;

protected:
    CHvIpConfig::TPingResult PingMixer(DWORD address) override {
        return ping ? ping(address) : CHvIpConfig::TPingResult::Silent;
    }
};

// A device of the fake network: `last` the last MAC byte, `ip` its address.
inline hvtest::FakeDevice Device(BYTE last, DWORD ip, const char* model = "ZQ-HV470", const char* name = "Hall A") {
    hvtest::FakeDevice d;
    d.mac[5] = last;
    d.address = ip;
    d.model = model;
    d.name = name;
    d.connectMode = 3;
    d.pairB4[0] = 0;
    d.pairB4[1] = 0;
    return d;
}

class DeviceNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        commtest::EventLogLines::Instance().Start();
        THvCommSettings s = commtest::FastSettings();
        s.BroadcastAddress = "127.0.0.1";
        s.DeviceSearchLocalPort = 0;
        s.DeviceSearchRemotePort = net.Port();
        s.IpConf.SearchIntervalMs = 40;
        s.IpConf.SearchBudgetMs = 120;
        s.IpConf.ChangeIntervalMs = 100;
        s.IpConf.ChangeBudgetMs = 300;
        s.IpConf.ApplyDelayMs = 10;
        auto made = std::make_unique<ScriptedPingLink>(s, net);
        made->LocalIPAddr = 0x7F000001;
        made->NicInfo = NIC_INFO{};
        link = made.get();
        previous_ = InstallMixerComm(std::move(made));
        owner = std::make_unique<hvtest::MessageSink>(nullptr);
        owner->seen = [this](UINT msg) { ownerMessages.push_back(msg); };
    }
    void TearDown() override {
        owner.reset();
        InstallMixerComm(std::move(previous_));  // the test's link goes here
        link = nullptr;
        hvtest::Pump(0);
        FreeGlobalData();
    }
    // The PC's adapter as the windows read it.
    void SetPcAddress(DWORD ip, DWORD mask) {
        link->NicInfo.IpAddress = ip;
        link->NicInfo.SubnetMask = mask;
    }
    // Runs a search to its end, so the link lists the devices.
    void SearchOnLink() {
        commtest::EventRecorder<DWORD> ended;
        link->OnMxrSearchResult = [&](DWORD r) { ended.Add(r); };
        ASSERT_EQ(link->IpConfSearchStart(), 0u);
        ASSERT_TRUE(ended.WaitFor(0u));
        link->OnMxrSearchResult = nullptr;
    }

    hvtest::FakeDeviceNet net;
    ScriptedPingLink* link = nullptr;
    std::unique_ptr<hvtest::MessageSink> owner;
    std::vector<UINT> ownerMessages;

private:
    std::unique_ptr<THvMixerComm> previous_;
};

}  // namespace dialogtest
