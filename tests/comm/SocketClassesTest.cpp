// The link's socket classes: result codes of the TCP socket, the drop
// report under the data-switch flag, the datagram socket's buffer, sender
// address and broadcast target, and the reachability test, on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "FakeMixer.h"
#include "Hvtcpsocket.h"
#include "Hvudpsocket.h"
#include "Icmp.h"
#include "IdUDPServer.h"
#include "TestSupport.h"

namespace {

THvCommSettings LoopbackSettings() {
    THvCommSettings s;
    s.UdpPort = 0;
    s.BroadcastAddress = "127.0.0.1";  // the broadcast target is a setting: loopback here
    s.AddressCacheTool = "";
    s.AddressCacheSettleMs = 0;
    return s;
}

}  // namespace

TEST(HvTcpSocket, SendResultsAndNoSecondOpen) {
    hvtest::FakeMixer mixer;
    BYTE data[128] = {};
    TSocketBuffer b;
    b.Data = data;
    b.Size = sizeof data;
    b.Length = 64;

    THvTcpSocket never(1000, 50);
    EXPECT_EQ(never.Send(&b), 1u);  // never opened

    THvTcpSocket s(1000, 50);
    s.SetNicIp(0x7F000001);
    s.SetRemoteIp(hvtest::FakeMixer::kConnectAddress);
    s.SetPort(mixer.Port());
    ASSERT_EQ(s.Open(), 0u);
    EXPECT_NE(s.GetLocalIp(), 0u);
    EXPECT_NE(s.GetLocalPort(), 0);

    struct Case {
        const char* what;
        TSocketBuffer buffer;
        DWORD result;
    } cases[] = {
        {"no data", {nullptr, 0, sizeof data, 64}, 3},
        {"size 0", {data, 0, 0, 0}, 3},
        {"position at the end", {data, sizeof data, sizeof data, 64}, 3},
        {"length beyond the size", {data, 0, sizeof data, sizeof data + 1}, 3},
        {"empty", {data, 0, sizeof data, 0}, 5},
    };
    for (auto c : cases) EXPECT_EQ(s.Send(&c.buffer), c.result) << c.what;

    s.Close();
    EXPECT_EQ(s.Send(&b), 4u);  // closed: not connected
    EXPECT_EQ(s.Open(), 1u);    // a closed socket is not opened again
    EXPECT_EQ(s.GetLocalIp(), 0u);
}

TEST(HvTcpSocket, DroppedConnectionIsReportedUnlessClosedByItsOwnerDuringADataSwitch) {
    struct Case {
        int dataSwitch;
        bool closedByOwner;
        bool reported;
    } cases[] = {{0, false, true}, {0, true, true}, {1, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        hvtest::FakeMixer mixer;
        THvTcpSocket s(1000, 50);
        s.SetRemoteIp(hvtest::FakeMixer::kConnectAddress);
        s.SetPort(mixer.Port());
        std::atomic<int> reports{0};
        s.SetCloseCallback([&](TTcpSocket*) { ++reports; });
        ASSERT_EQ(s.Open(), 0u);
        if (c.closedByOwner) s.Close();
        DataSwitchFlag = c.dataSwitch;
        s.OnTcpStatus(hsDisconnected, "Disconnected.");
        s.OnTcpStatus(hsConnected, "Connected.");  // other states are ignored
        DataSwitchFlag = 0;
        EXPECT_EQ(reports.load(), c.reported ? 1 : 0) << c.dataSwitch << c.closedByOwner;
    }
}

TEST(HvTcpSocket, TheReceiveThreadReadsWhatArrivesAndEndsAtOnceWhenClosedOrDestroyed) {
    // A read time-out far longer than any test: the thread's end must not
    // wait for it.
    constexpr DWORD kHour = 3600 * 1000;
    for (bool destroyed : {false, true}) {
        hvtest::FakeMixer mixer;
        auto s = std::make_unique<THvTcpSocket>(1000, kHour);
        s->SetRemoteIp(hvtest::FakeMixer::kConnectAddress);
        s->SetPort(mixer.Port());
        BYTE first[16] = {}, second[16] = {};
        TSocketBuffer a{first, 0, sizeof first, 6}, b{second, 0, sizeof second, 4};
        std::atomic<int> filled{0};
        s->SetRecvCallback([&](TTcpSocket* socket, TSocketBuffer* got) {
            if (got == &a) socket->StartReceive(&b);  // the thread reads on
            ++filled;
            return true;
        });
        s->StartReceive(&a);
        ASSERT_EQ(s->Open(), 0u);
        ASSERT_TRUE(mixer.WaitFor([&] { return mixer.Connected(); }));
        // The first buffer's bytes in two parts: one read takes both.
        ASSERT_TRUE(mixer.Send({'a', 'b'}));
        ASSERT_TRUE(mixer.Send({'c', 'd', 'e', 'f', 'g', 'h'}));
        ASSERT_TRUE(mixer.WaitFor([&] { return filled.load() == 1; }));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 6), "abcdef");
        // The second buffer waits for its last two bytes when its socket goes.
        std::atomic<bool> ended{false};
        std::thread closer([&] {
            if (destroyed) s.reset();
            else s->Close();
            ended = true;
        });
        const bool prompt = mixer.WaitFor([&] { return ended.load(); });
        if (!prompt) mixer.CloseConnection();  // lets the thread go
        closer.join();
        EXPECT_TRUE(prompt) << (destroyed ? "destroyed" : "closed");
        EXPECT_EQ(filled.load(), 1);
    }
}

TEST(HvUdpSocket, DatagramFillsTheArmedBufferOnlyWhenItFits) {
    THvUdpSocket s(LoopbackSettings());
    std::atomic<int> received{0};
    std::atomic<DWORD> length{0};
    s.SetRecvCallback([&](TUdpSocket*, TSocketBuffer* b) {
        length = b->Length;
        ++received;
    });
    ASSERT_EQ(s.Open(), 0u);
    EXPECT_EQ(s.Open(), 1u);
    BYTE data[100];
    TSocketBuffer b;
    b.Data = data;
    b.Size = sizeof data;
    s.SetRecvBuffer(&b);

    hvtest::FakeMixer sender;
    ASSERT_TRUE(sender.SendUdp(s.BoundPort(), hvtest::Bytes(101, 1)));  // too large: dropped, still armed
    ASSERT_TRUE(sender.SendUdp(s.BoundPort(), hvtest::Bytes(100, 2)));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return received.load() == 1; }));
    EXPECT_EQ(length.load(), 100u);
    EXPECT_EQ(data[99], 2);
    EXPECT_EQ(s.RecvBuffer.load(), nullptr);  // disarmed before the callback

    // From now on only 127.0.0.1 is heard.
    s.SetAcceptAddress(0x7F000001);
    s.SetRecvBuffer(&b);
    ASSERT_TRUE(sender.SendUdp(s.BoundPort(), hvtest::Bytes(10, 3), "127.0.0.9"));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return s.RefusedCount() == 1; }));
    ASSERT_TRUE(sender.SendUdp(s.BoundPort(), hvtest::Bytes(10, 4)));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return received.load() == 2; }));
    EXPECT_EQ(data[0], 4);
    s.Close();
}

TEST(HvUdpSocket, SendGoesToTheBroadcastTargetFromTheListeningPortAndAnswersComeBack) {
    // The device search's port, taken free for the test.
    WORD sourcePort;
    {
        TIdUDPServer probe;
        probe.SetActive(true);
        sourcePort = probe.BoundPort();
    }
    THvUdpSocket s(LoopbackSettings());
    s.SetPort(sourcePort);
    std::atomic<int> answers{0};
    BYTE in[64] = {};
    TSocketBuffer inBuffer;
    inBuffer.Data = in;
    inBuffer.Size = sizeof in;
    s.SetRecvBuffer(&inBuffer);
    s.SetRecvCallback([&](TUdpSocket* socket, TSocketBuffer* b) {
        ++answers;
        socket->SetRecvBuffer(b);
    });

    TIdUDPServer target;
    std::atomic<int> got{0};
    std::atomic<WORD> fromPort{0};
    std::atomic<DWORD> fromAddress{0};
    target.OnUDPRead = [&](const TIdBytes& d, const TIdSocketHandle& h) {
        if (d.size() == 48) {
            fromPort = h.PeerPort;
            fromAddress = h.PeerAddress;
            ++got;
        }
    };
    target.SetActive(true);

    BYTE data[48] = {};
    TSocketBuffer b;
    b.Data = data;
    b.Size = sizeof data;
    b.Length = sizeof data;
    EXPECT_EQ(s.Send(target.BoundPort(), &b, "127.0.0.1"), 1u);  // not open
    ASSERT_EQ(s.Open(), 0u);
    TSocketBuffer empty = b;
    empty.Length = 0;
    EXPECT_EQ(s.Send(target.BoundPort(), &empty, ""), 1u);
    ASSERT_EQ(s.Send(target.BoundPort(), &b, "127.0.0.2"), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return got.load() == 1; }));
    EXPECT_EQ(fromPort.load(), sourcePort);
    EXPECT_EQ(fromAddress.load(), 0x7F000002u);
    // Another local address, then none.
    ASSERT_EQ(s.Send(target.BoundPort(), &b, "127.0.0.3"), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return got.load() == 2; }));
    EXPECT_EQ(fromAddress.load(), 0x7F000003u);
    ASSERT_EQ(s.Send(target.BoundPort(), &b, ""), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return got.load() == 3; }));
    EXPECT_EQ(fromPort.load(), sourcePort);

    // A device answers to the address and port the request came from: the
    // listener gets it.
    target.SendBuffer(IdIPv4ToText(fromAddress.load()), fromPort.load(), data, 20);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return answers.load() == 1; }));
    target.SetActive(false);
    s.Close();
}

TEST(HvUdpSocket, PingAnswersForLoopbackOnly) {
    THvUdpSocket s(LoopbackSettings());
    EXPECT_EQ(s.Ping(0x7F000001), 1u);  // not open
    ASSERT_EQ(s.Open(), 0u);
    HANDLE probe = IcmpCreateFile();
    if (probe == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no ICMP socket allowed here";
    IcmpCloseHandle(probe);
    EXPECT_EQ(s.Ping(0x7F000001), 0u);
}
