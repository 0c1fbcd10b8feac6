// Device search and IP change: the requests byte for byte, the parsing of
// both families' answers, and the sequence through the link against fake
// devices on loopback (the broadcast target is 127.0.0.1; nothing leaves
// the machine).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "FakeDevices.h"
#include "Hvipconfig.h"
#include "Hvmixercomm.h"
#include "Icmp.h"
#include "LinkTestSupport.h"
#include "SearchClockLink.h"
#include "TestSupport.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::FakeDevice;
using hvtest::FakeDeviceNet;
using hvtest::GetBE16;
using hvtest::GetBE32;
using Info = CHvIpConfig::DeviceInfo;

namespace {

// One fixed adapter for both sides of the comparison: the builders get it as input and
// ExpectHeader calls it again for the expected bytes. The addresses are plain numbers with the
// first octet highest, so 0xC0A80105 is 192.168.1.5.
NIC_INFO TestNic() {
    NIC_INFO nic{};
    const BYTE mac[6] = {0x02, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
    std::memcpy(nic.Mac, mac, 6);
    nic.IpAddress = 0xC0A80105;
    nic.SubnetMask = 0xFFFFFF00;
    return nic;
}

// The sum starts at 1, not 0, and is cut to 16 bits: the bytes 02 03 give 6. The caller picks n
// because the requests differ in whether the end marker is counted.
WORD Sum(const std::vector<BYTE>& d, size_t n) {
    unsigned s = 1;
    for (size_t i = 0; i < n; ++i) s += d[i];
    return static_cast<WORD>(s);
}

// Builds the entry a search would have produced, without any traffic. The names are copied without
// a terminator, so the zeroed Info supplies it, and a name must be shorter than its field because
// the copy has no bound of its own.
Info DeviceOf(const FakeDevice& d) {
    Info r{};
    std::memcpy(r.Mac, d.mac, 6);
    r.IpAddress = d.address;
    r.SubnetMask = d.mask;
    r.Gateway = d.gateway;
    std::memcpy(r.Port, d.port, 2);
    r.ConnectMode = d.connectMode;
    std::memcpy(r.Block0023, d.block0023, 8);
    std::memcpy(r.Block00A3, d.blockA3, 8);
    r.Byte00A6 = d.byteA6;
    std::memcpy(r.ModelName, d.model.data(), d.model.size());
    std::memcpy(r.DeviceName, d.name.data(), d.name.size());
    r.ClassA = d.classA;
    r.ClassB = d.classB;
    return r;
}

// Header fields common to every request.
void ExpectHeader(const std::vector<BYTE>& p, WORD length, WORD command, const BYTE* mac, WORD phase, BYTE a, BYTE b) {
    const NIC_INFO nic = TestNic();
    EXPECT_EQ(GetBE16(p.data()), 1);
    // The length field does not count the same thing in every request, so the caller passes it
    // apart from the datagram size: 32 in the 84-byte search, 68 in the 68-byte change, 220 in the
    // 272-byte change and 0 in the 52-byte apply request.
    EXPECT_EQ(GetBE16(p.data() + 2), length);
    EXPECT_EQ(GetBE16(p.data() + 4), command);
    const BYTE zero[6] = {};
    // A null mac stands for a request to no particular device, whose target field must be all
    // zeros.
    EXPECT_EQ(std::memcmp(p.data() + 6, mac ? mac : zero, 6), 0);
    EXPECT_EQ(std::memcmp(p.data() + 12, nic.Mac, 6), 0);
    EXPECT_EQ(GetBE32(p.data() + 18), nic.IpAddress);
    EXPECT_EQ(GetBE16(p.data() + 22), phase);
    EXPECT_EQ(std::memcmp(p.data() + 24, IPCONF_SIGNATURE, 10), 0);
    EXPECT_EQ(p[34], 0);
    EXPECT_EQ(p[35], a);
    EXPECT_EQ(p[36], b);
    // Zero fill up to offset 48, where the items or the id list begin.
    for (int i = 37; i < 48; ++i) EXPECT_EQ(p[i], 0) << i;
}

}  // namespace

// --- the requests ---------------------------------------------------------------------

TEST(IpConfPackets, SearchRequest) {
    std::vector<BYTE> p;
    CHvIpConfig::BuildSearchRequest(TestNic(), p);
    ASSERT_EQ(p.size(), 84u);
    // 32 is the id list alone, 16 ids of 2 bytes; the 48-byte header, the marker and the checksum
    // are not counted.
    ExpectHeader(p, 32, 13, nullptr, 0, 2, 1);
    const WORD ids[] = {0xFFF0, 0x001C, 0x0020, 0x0021, 0x0022, 0x0023, 0x0025, 0x00A0,
                        0x00A1, 0x00A2, 0x00A3, 0x00A6, 0x00A7, 0x00A8, 0x00B4, 0x00BA};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetBE16(p.data() + 48 + 2 * i), ids[i]);
    EXPECT_EQ(GetBE16(p.data() + 80), 0xFFFF);
    EXPECT_EQ(GetBE16(p.data() + 82), Sum(p, 82));  // header, list and marker
}

// In this family the length field counts the whole datagram and the class bytes in the header are
// the device's own. An item here is length, id, value, and only address and mask are sent.
TEST(IpConfPackets, ChangeAndApplyRequestsOfTheFirstFamily) {
    FakeDevice d;
    d.model = "ZQ-HV680";
    Info r = DeviceOf(d);
    r.IpAddress = 0x0A000002;
    r.SubnetMask = 0xFF000000;
    std::vector<BYTE> p;
    CHvIpConfig::BuildChangeRequest1(TestNic(), r, p);
    ASSERT_EQ(p.size(), 68u);
    ExpectHeader(p, 68, 2, d.mac, 0, d.classA, d.classB);
    EXPECT_EQ(GetBE16(p.data() + 48), 4);  // length first
    EXPECT_EQ(GetBE16(p.data() + 50), 0x00A0);
    EXPECT_EQ(GetBE32(p.data() + 52), 0x0A000002u);
    EXPECT_EQ(GetBE16(p.data() + 56), 4);
    EXPECT_EQ(GetBE16(p.data() + 58), 0x00A1);
    EXPECT_EQ(GetBE32(p.data() + 60), 0xFF000000u);
    EXPECT_EQ(GetBE16(p.data() + 64), 0xFFFF);
    // The sum stops at offset 64, just before the marker at 64 and 65.
    EXPECT_EQ(GetBE16(p.data() + 66), Sum(p, 64));  // without the marker

    // The vector still holds the 68 bytes of the change request, so the size check also shows that
    // the builder replaces the old contents instead of appending.
    CHvIpConfig::BuildApplyRequest1(TestNic(), r, p);
    ASSERT_EQ(p.size(), 48u);
    ExpectHeader(p, 48, 4, d.mac, 2, d.classA, d.classB);
}

// Here an item is id, length, value, the reverse of the first family. The length field counts the
// items alone, and the header carries 2 and 2 as class bytes.
TEST(IpConfPackets, ChangeAndApplyRequestsOfTheSecondFamily) {
    FakeDevice d;
    Info r = DeviceOf(d);
    r.ConnectMode = 2;  // travels as 3
    std::vector<BYTE> p;
    CHvIpConfig::BuildChangeRequest2(TestNic(), r, p);
    ASSERT_EQ(p.size(), 272u);
    ExpectHeader(p, 220, 2, d.mac, 1, 2, 2);
    struct Item {
        WORD id, length;
    } items[] = {{0x0000, 1}, {0x0020, 4}, {0x0021, 4}, {0x0022, 4}, {0x0023, 8}, {0x0025, 2},
                 {0x00A0, 4}, {0x00A1, 4}, {0x00A2, 4}, {0x00A3, 8}, {0x00A6, 1}, {0x00BA, 128}};
    // Items follow each other without padding. The first has a one-byte value, so it takes 48 to
    // 52 and the next starts at the odd offset 53.
    size_t at = 48;
    for (const auto& it : items) {
        // These two checks are fatal because a wrong id or length would put every later offset in
        // the wrong place.
        ASSERT_EQ(GetBE16(p.data() + at), it.id);
        ASSERT_EQ(GetBE16(p.data() + at + 2), it.length);
        const BYTE* v = p.data() + at + 4;
        // Address, mask and gateway travel twice, under 0x0020 to 0x0022 and again under 0x00A0 to
        // 0x00A2, and both copies must hold the same value.
        switch (it.id) {
            case 0x0000: EXPECT_EQ(v[0], 3); break;
            case 0x0020:
            case 0x00A0: EXPECT_EQ(GetBE32(v), d.address); break;
            case 0x0021:
            case 0x00A1: EXPECT_EQ(GetBE32(v), d.mask); break;
            case 0x0022:
            case 0x00A2: EXPECT_EQ(GetBE32(v), d.gateway); break;
            case 0x0023: EXPECT_EQ(std::memcmp(v, d.block0023, 8), 0); break;
            case 0x0025: EXPECT_EQ(std::memcmp(v, d.port, 2), 0); break;
            case 0x00A3: EXPECT_EQ(std::memcmp(v, d.blockA3, 8), 0); break;
            case 0x00A6: EXPECT_EQ(v[0], d.byteA6); break;
            // The item is 128 bytes long whatever the name; the string comparison needs a zero
            // byte after the text.
            case 0x00BA: EXPECT_STREQ(reinterpret_cast<const char*>(v), "Hall A"); break;
        }
        at += 4 + it.length;
    }
    // Twelve item heads of 4 bytes and 172 bytes of values make 220, the header's length field,
    // and 48 + 220 is 268.
    EXPECT_EQ(at, 268u);
    EXPECT_EQ(GetBE16(p.data() + 268), 0xFFFF);
    EXPECT_EQ(GetBE16(p.data() + 270), Sum(p, 270));  // with the marker
    // Other connect modes go out as they are.
    r.ConnectMode = 1;
    CHvIpConfig::BuildChangeRequest2(TestNic(), r, p);
    // Offset 52 is the value of the first item: 48 plus 4 bytes of id and length.
    EXPECT_EQ(p[52], 1);

    CHvIpConfig::BuildApplyRequest2(TestNic(), r, p);
    ASSERT_EQ(p.size(), 52u);
    ExpectHeader(p, 0, 4, d.mac, 2, 2, 2);
    EXPECT_EQ(GetBE16(p.data() + 48), 0xFFFF);
    // Unlike the change request of the same family, the sum covers the 48 header bytes and leaves
    // out the marker.
    EXPECT_EQ(GetBE16(p.data() + 50), Sum(p, 48));
}

// --- the answers ------------------------------------------------------------------------

TEST(IpConfAnswers, BothFamiliesAreRead) {
    FakeDevice second;
    second.connectMode = 3;
    Info r{};
    const Bytes a2 = FakeDeviceNet::SearchAnswer(second);
    ASSERT_EQ(CHvIpConfig::ParseAnswer(a2.data(), a2.size(), &r), CHvIpConfig::TAnswer::Search);
    EXPECT_EQ(std::memcmp(r.Mac, second.mac, 6), 0);
    EXPECT_EQ(r.IpAddress, second.address);
    EXPECT_EQ(r.SubnetMask, second.mask);
    EXPECT_EQ(r.Gateway, second.gateway);
    EXPECT_EQ(std::memcmp(r.Port, second.port, 2), 0);
    EXPECT_EQ(r.ConnectMode, 3);
    EXPECT_EQ(std::memcmp(r.Block0023, second.block0023, 8), 0);
    EXPECT_EQ(std::memcmp(r.Block00A3, second.blockA3, 8), 0);
    EXPECT_EQ(r.Byte00A6, second.byteA6);
    EXPECT_EQ(std::memcmp(r.Pair00B4, second.pairB4, 2), 0);
    EXPECT_STREQ(r.ModelName, "ZQ-HV470");
    EXPECT_STREQ(r.DeviceName, "Hall A");
    // The kind is taken from the model name: the tests here expect 3 for ZQ-HV470, 2 for ZQ-HV180
    // and 1 for ZQ-HV680.
    EXPECT_EQ(r.ClassB, 3) << "the model kind replaces class byte B";
    EXPECT_EQ(r.ClassA, second.classA);

    FakeDevice first;
    first.model = "ZQ-HV180";
    first.address = 0x0A010203;
    // Cleared so that nothing from the first answer can pass for a value read from the second one,
    // above all Pair00B4, which must stay zero below.
    r = Info{};
    const Bytes a1 = FakeDeviceNet::SearchAnswer(first);
    ASSERT_EQ(CHvIpConfig::ParseAnswer(a1.data(), a1.size(), &r), CHvIpConfig::TAnswer::Search);
    EXPECT_EQ(r.IpAddress, 0x0A010203u);
    EXPECT_EQ(r.SubnetMask, first.mask);
    EXPECT_STREQ(r.ModelName, "ZQ-HV180");
    EXPECT_EQ(r.ClassB, 2);
    EXPECT_EQ(r.Pair00B4[0], 0) << "the first family's other items are stepped over, value and all";
}

// Each case damages a fresh copy of one good answer, so a different verdict comes from that
// damage. The lambdas hold references to good and find and must run inside this test.
TEST(IpConfAnswers, MalformedAnswersAreDropped) {
    const Bytes good = FakeDeviceNet::SearchAnswer(FakeDevice{});
    // Offset of the device name item's length and of the model name item's.
    auto find = [&](WORD id) {
        // Walks the items from the end of the header and stops before the last 4 bytes, the marker
        // and the checksum. The result is the offset of the item's id, or 0 when the id is absent.
        for (size_t at = 48; at + 4 <= good.size() - 4;) {
            if (GetBE16(good.data() + at) == id) return at;
            // Item 0x0000 is stepped over as one value byte whatever its length field says; other
            // items advance by their stated length.
            at += 4 + (GetBE16(good.data() + at) == 0 ? 1 : GetBE16(good.data() + at + 2));
        }
        return size_t{0};
    };
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        CHvIpConfig::TAnswer answer;
    } cases[] = {
        {"a wrong checksum with the right marker",
         [&] {
             Bytes b = good;
             // Only the checksum's low byte changes, and the answer is still taken as a search
             // answer: the parser does not reject on the checksum.
             b.back() ^= 0x5A;
             return b;
         },
         CHvIpConfig::TAnswer::Search},
        {"no marker",
         [&] {
             Bytes b = good;
             // Size minus 4 is the first marker byte; the checksum follows the marker in the last
             // two bytes.
             b[b.size() - 4] = 0;
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
        {"device name of 127 bytes",
         [&] {
             Bytes b = good;
             // The item offset plus 2 and 3 hold the length, high byte first, so plus 3 sets the
             // low byte.
             b[find(0x00BA) + 3] = 127;
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
        {"model name of 15 bytes",
         [&] {
             Bytes b = good;
             b[find(0x00A8) + 3] = 15;
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
        {"an item past the end",
         [&] {
             Bytes b = good;
             b.resize(b.size() - 40);
             // The marker is put back at the new end, so the answer is not dropped merely for
             // lacking it and the cut item itself has to be noticed.
             b[b.size() - 4] = 0xFF;
             b[b.size() - 3] = 0xFF;
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
        {"longer than 1448 bytes",
         [&] {
             Bytes b = good;
             // One byte over the limit.
             b.resize(1449);
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
        {"shorter than its header", [&] { return Bytes(good.begin(), good.begin() + 47); },
         CHvIpConfig::TAnswer::Dropped},
        {"a header and 4 bytes", [&] { return Bytes(good.begin(), good.begin() + 52); }, CHvIpConfig::TAnswer::Dropped},
        {"a change answer", [&] { return FakeDeviceNet::ChangeAnswer(FakeDevice{}.mac); },
         CHvIpConfig::TAnswer::Change},
        {"another command",
         [&] {
             Bytes b = good;
             // Byte 5 is the low byte of the command field at offset 4.
             b[5] = 7;
             return b;
         },
         CHvIpConfig::TAnswer::Dropped},
    };
    for (const auto& c : cases) {
        const Bytes b = c.make();
        Info r{};
        EXPECT_EQ(CHvIpConfig::ParseAnswer(b.data(), b.size(), &r), c.answer) << c.what;
    }
}

// --- the sequence through the link --------------------------------------------------------

namespace {

// A link whose address check is scripted (a real echo would have to reach
// an address that does not answer).
class ScriptedPingLink : public SearchClockLink {
public:
    using SearchClockLink::SearchClockLink;
    std::atomic<int> pings{0};
    std::atomic<bool> answers{false};

protected:
    // Replaces the echo inside IpConfChangeIp. The counter shows how often an address was asked,
    // and the scripted flag decides between in use and free.
    CHvIpConfig::TPingResult PingMixer(DWORD) override {
        ++pings;
        return answers ? CHvIpConfig::TPingResult::Answers : CHvIpConfig::TPingResult::Silent;
    }
};

// Runs a real link against fake devices on loopback. SetUp fills the settings and builds the link,
// a test adds devices and calls Search, and the link's callbacks write into the recorders that the
// tests wait on.
class IpConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global data must exist before a link is made and outlive it, hence the reverse order
        // in TearDown.
        AllocGlobalData();
        THvCommSettings s = FastSettings();
        s.BroadcastAddress = "127.0.0.1";
        s.DeviceSearchLocalPort = 0;  // the system picks; the devices answer to the request's source
        s.DeviceSearchRemotePort = net.Port();
        s.IpConf.SearchIntervalMs = 80;
        // Budget over interval gives the number of requests: 240 / 80 is three searches, and 450 /
        // 150 below is three change requests. The tests count on both.
        s.IpConf.SearchBudgetMs = 240;
        s.IpConf.ChangeIntervalMs = 150;
        s.IpConf.ChangeBudgetMs = 450;
        s.IpConf.ApplyDelayMs = 10;
        settings = s;
        MakeLink<ScriptedPingLink>();
    }
    template <class Link>
    void MakeLink() {
        // The old link is destroyed before the new one is built, so the two never exist side by
        // side. The settings must be complete by now, as they go in through the constructor.
        link.reset();
        link = std::make_unique<Link>(settings, net);
        link->LocalIPAddr = 0x7F000001;
        log.Attach(*link);
        link->OnMxrSearchDevice = [this](WORD index) { found.Add(index); };
        link->OnMxrSearchResult = [this](DWORD r) { searchResults.Add(r); };
        link->OnMxrChangeResult = [this](DWORD r) { changeResults.Add(r); };
    }
    void TearDown() override {
        // The callbacks point into this fixture, so the link goes before the recorders and before
        // the global data.
        link.reset();
        hvtest::Pump(0);
        FreeGlobalData();
    }
    // The cast is unchecked: it holds while SetUp's link is in place, not after a test has called
    // MakeLink with another type.
    ScriptedPingLink& Scripted() { return static_cast<ScriptedPingLink&>(*link); }
    // Searches and waits for the end.
    void Search() {
        // Without clearing, the wait below would be met at once by the result of an earlier
        // search. A failed ASSERT leaves this helper only, not the calling test.
        searchResults.Clear();
        found.Clear();
        ASSERT_EQ(link->IpConfSearchStart(), 0u) << log.Text();
        ASSERT_TRUE(searchResults.WaitFor(0u)) << log.Text();
    }
    // For an index with no device the tests expect a zero address back, which is how they probe
    // the end of the list.
    Info Found(WORD index) {
        Info r;
        link->GetFoundDevice(index, &r);
        return r;
    }

    // Declared before the link, which is built with a reference to it, so it is destroyed after
    // the link.
    FakeDeviceNet net;
    THvCommSettings settings;
    std::unique_ptr<THvMixerComm> link;
    CommLogLines log;
    EventRecorder<WORD> found;
    EventRecorder<DWORD> searchResults;
    EventRecorder<DWORD> changeResults;
};

// The last byte goes into both MAC and address, so different values give distinct devices: 2 gives
// 192.168.1.2.
FakeDevice Device(BYTE last, const char* model) {
    FakeDevice d;
    d.mac[5] = last;
    d.model = model;
    d.address = 0xC0A80100 + last;
    return d;
}

}  // namespace

TEST_F(IpConfTest, SearchAsksThreeTimesAndListsEveryDevice) {
    net.Add(Device(1, "ZQ-HV470"));
    net.Add(Device(2, "ZQ-HV680"));
    net.Add(Device(3, "ZQ-HV470VOK"));
    Search();
    const auto requests = net.ReceivedOf(13);
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.bytes.size(), 84u);
        EXPECT_EQ(r.fromPort, link->IpConfLocalPort()) << "answers come back to the search's own port";
        EXPECT_EQ(r.fromAddress, 0x7F000001u) << "sent from the selected adapter's address";
    }
    // Every answer is reported, updates of a listed device included.
    EXPECT_EQ(found.Values().size(), 9u);
    // A repeated answer updates the entry with the same MAC in place, so its index is reported
    // again and stays valid.
    EXPECT_EQ(found.Count(0), 3u);
    EXPECT_EQ(found.Count(2), 3u);
    EXPECT_EQ(Found(0).IpAddress, 0xC0A80101u);
    EXPECT_STREQ(Found(1).ModelName, "ZQ-HV680");
    EXPECT_EQ(Found(1).ClassB, 1);
    EXPECT_EQ(Found(2).ClassB, 3) << "the getter maps the VOK edition to the HV470";
    EXPECT_EQ(Found(3).IpAddress, 0u) << "no fourth device";
    EXPECT_TRUE(log.Has("[IPConf]search result(0)"));

    // The list stays until a new search; the search object goes with stop.
    link->IpConfSearchStop();
    EXPECT_EQ(Found(0).IpAddress, 0u);
    EXPECT_EQ(link->IpConfLocalPort(), 0);
}

// 21 devices answer three requests, 63 answers in all, yet 20 reports come out: the first round
// fills the list and everything after that goes unreported.
TEST_F(IpConfTest, TwentyDevicesAtMost) {
    for (BYTE i = 1; i <= 21; ++i) net.Add(Device(i, "ZQ-RB330"));
    Search();
    EXPECT_EQ(found.Values().size(), 20u) << "the 21st is not listed, nor are updates while the list is full";
    // Index 19 is the twentieth device, with last byte 0x14, which is 20.
    EXPECT_EQ(Found(19).IpAddress, 0xC0A80114u);
    EXPECT_EQ(Found(20).IpAddress, 0u);
}

TEST_F(IpConfTest, ChangeOfEachFamilyEndsWithItsApplyRequest) {
    net.Add(Device(1, "ZQ-HV470"));
    net.Add(Device(2, "ZQ-HV680"));
    net.Add(Device(3, "ZQ-HV470VOK"));
    net.Add(Device(4, "ZQ-RB330"));
    Search();
    struct Case {
        WORD index;
        // The sizes tell the families apart: 68 and 48 for the ZQ-HV680, 272 and 52 for the other
        // three models.
        size_t changeSize, applySize;
    } cases[] = {{0, 272, 52}, {1, 68, 48}, {2, 272, 52}, {3, 272, 52}};
    const BYTE port[2] = {0x27, 0x10};
    for (const auto& c : cases) {
        // Each round must wait for its own result, not find the one left by the round before.
        changeResults.Clear();
        const Info before = Found(c.index);
        // The fake net keeps the requests of all rounds, so the apply request of this round is
        // recognised by the count rising by one.
        const size_t applies = net.ReceivedOf(4).size();
        ASSERT_EQ(
            link->IpConfChangeIp(c.index, 2, before.IpAddress, 0xFFFF0000, 0xC0A801FE, port, UnicodeString("Stage")),
            0u);
        ASSERT_TRUE(changeResults.WaitFor(0u)) << c.index << "\n" << log.Text();
        EXPECT_EQ(Scripted().pings.load(), 0) << "the device's own address is not checked";
        const auto changes = net.ReceivedOf(2);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back().bytes.size(), c.changeSize);
        EXPECT_EQ(std::memcmp(changes.back().DeviceMac(), before.Mac, 6), 0);
        ASSERT_TRUE(net.WaitForCount(4, applies + 1)) << c.index;  // the datagram may trail the result
        const auto apply = net.ReceivedOf(4);
        ASSERT_EQ(apply.size(), applies + 1) << c.index;
        EXPECT_EQ(apply.back().bytes.size(), c.applySize);
        EXPECT_EQ(std::memcmp(apply.back().DeviceMac(), before.Mac, 6), 0);
        hvtest::FakeChange taken;
        ASSERT_TRUE(net.ChangeOf(before.Mac, &taken));
        EXPECT_EQ(taken.mask, 0xFFFF0000u);
        // The first family's request carries address and mask only, so the name, mode, gateway and
        // port can be checked just for the second.
        if (c.changeSize == 272) {
            EXPECT_EQ(taken.name, "Stage");
            // Mode 2 was asked for and is sent as 3.
            EXPECT_EQ(taken.connectMode, 3);
            EXPECT_EQ(taken.gateway, 0xC0A801FEu);
            EXPECT_EQ(taken.port[0], 0x27);
        }
    }
}

TEST_F(IpConfTest, OnlyTheChangedDevicesAnswerEndsTheChange) {
    net.Add(Device(1, "ZQ-HV470"));
    net.Add(Device(2, "ZQ-HV470"));
    Search();
    // The device to be changed stays silent, so the change can end only by running out of its
    // budget.
    net.SetAnswersChange(0, false);
    // Another device answers a change meanwhile: not this change's answer.
    const Info first = Found(0);
    ASSERT_EQ(
        link->IpConfChangeIp(0, 1, first.IpAddress, first.SubnetMask, first.Gateway, first.Port, UnicodeString("x")),
        0u);
    // Waits until the first request is out, so the other device's answer arrives while the change
    // is still running.
    ASSERT_TRUE(net.WaitForCount(2, 1));
    net.SendRaw(FakeDeviceNet::ChangeAnswer(Found(1).Mac), link->IpConfLocalPort());
    ASSERT_TRUE(changeResults.WaitFor(1u, 1, 5000));
    EXPECT_TRUE(log.Has("[IPConf]ip-change result(10)"));
    EXPECT_TRUE(net.WaitForCount(2, 3));
    EXPECT_EQ(net.ReceivedOf(2).size(), 3u) << "asked again at each interval of the budget";
    EXPECT_TRUE(net.ReceivedOf(4).empty());
    // Its answer after the budget is ignored: the change has ended.
    net.SendRaw(FakeDeviceNet::ChangeAnswer(first.Mac), link->IpConfLocalPort());
    // Gives the late answer time to be handled; without it the two checks below would pass before
    // anything could have happened.
    hvtest::Pump(100);
    EXPECT_EQ(changeResults.Values().size(), 1u);
    EXPECT_TRUE(net.ReceivedOf(4).empty());
}

TEST_F(IpConfTest, AddressInUseIsRefusedBeforeAnythingIsSent) {
    net.Add(Device(1, "ZQ-HV470"));
    Search();
    Scripted().answers = true;
    const Info d = Found(0);
    // The refusal is the return value itself, 7, and no change is started. One echo is enough
    // because the first is answered.
    EXPECT_EQ(link->IpConfChangeIp(0, 1, 0x7F000002, d.SubnetMask, d.Gateway, d.Port, UnicodeString("x")), 7u);
    EXPECT_EQ(Scripted().pings.load(), 1);
    EXPECT_TRUE(net.ReceivedOf(2).empty());
    // A free address is asked three times, then changed.
    Scripted().answers = false;
    ASSERT_EQ(link->IpConfChangeIp(0, 1, 0x7F000003, d.SubnetMask, d.Gateway, d.Port, UnicodeString("x")), 0u);
    // The counter runs on: one echo from the refused change and three unanswered ones from this.
    EXPECT_EQ(Scripted().pings.load(), 4);
    ASSERT_TRUE(changeResults.WaitFor(0u));
}

TEST_F(IpConfTest, RealEchoFindsAnAddressInUse) {
    // Opened just to learn whether the system allows ICMP here, and closed at once; the link does
    // its own echo.
    HANDLE probe = IcmpCreateFile();
    if (probe == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no ICMP socket allowed here";
    IcmpCloseHandle(probe);
    // Swaps in a link with the real address check. This has to come before Search, because the
    // list of found devices belongs to the link, and Scripted() must not be used from here on.
    MakeLink<SearchClockLink>();
    net.Add(Device(1, "ZQ-HV470"));
    Search();
    const Info d = Found(0);
    // Loopback answers: the address is in use, and no mixer connection is needed to know it.
    EXPECT_EQ(link->IpConfChangeIp(0, 1, 0x7F000001, d.SubnetMask, d.Gateway, d.Port, UnicodeString("x")), 7u);
    EXPECT_TRUE(net.ReceivedOf(2).empty());
}

TEST_F(IpConfTest, BusyUnknownAndMissingDevices) {
    net.Add(Device(1, "ZQ-HV470"));
    net.Add(Device(2, "ZQ-XX999"));
    ASSERT_EQ(link->IpConfSearchStart(), 0u);
    // A search runs: no change, no second search.
    EXPECT_EQ(link->IpConfSearchStart(), 1u);
    EXPECT_TRUE(log.Has("[IPConf]search error(11)"));
    ASSERT_TRUE(searchResults.WaitFor(0u));
    const BYTE port[2] = {0, 0};
    // No entry has index 5, so the call fails at once with 1, the same value as for a busy link;
    // the log line tells them apart.
    EXPECT_EQ(link->IpConfChangeIp(5, 1, 1, 1, 1, port, UnicodeString("x")), 1u);
    EXPECT_TRUE(log.Has("[IPConf]no device(5)"));
    // A model of neither family gets no request and runs out its budget.
    const Info unknown = Found(1);
    ASSERT_STREQ(unknown.ModelName, "ZQ-XX999");
    // The device's own address is passed, so no echo is involved. The start itself succeeds with
    // 0, and the failure arrives later as change result 1.
    ASSERT_EQ(link->IpConfChangeIp(1, 1, unknown.IpAddress, 1, 1, port, UnicodeString("x")), 0u);
    EXPECT_EQ(link->IpConfChangeIp(0, 1, 1, 1, 1, port, UnicodeString("x")), 1u) << "a change runs";
    ASSERT_TRUE(changeResults.WaitFor(1u));
    EXPECT_TRUE(net.ReceivedOf(2).empty());
}
