// Connecting, disconnecting, the error close and the reopen of the command
// connection, against the fake mixer.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Adapters.h"
#include "Hvmixerthreads.h"
#include "Hvonceshottimer.h"
#include "LinkTestSupport.h"
#include "Modechg.h"
#include "Paramsend.h"

using namespace commtest;
using hvtest::FakeMixer;

namespace {

// Ends `link`'s sender as an orderly disconnect does (writing what awaits no
// answer), at the moment it takes a packet of `cmd` from the queue.
void EndSenderAsItTakes(THvMixerComm& link, WORD cmd) {
    THvMixerComm::TCommandSender* sender = link.Sender.load();
    ASSERT_NE(sender, nullptr);
    TLockScope lock(link.SendLock);
    sender->OnTaken = [sender, cmd](WORD taken) {
        if (taken != cmd) return;
        sender->WriteQueuedAtEnd = true;
        sender->Terminate();
    };
}

// A loopback port kept bound, never listening, for the test's length: a
// fake mixer may listen there beside it, and once nothing listens a
// connection is refused. A port merely let go is not sure to refuse: another
// test's listener may take it, or the system may give it to the connecting
// end itself, which then meets itself.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    // 0 when no port could be bound.
    WORD Port() const { return port_; }

private:
    int fd_ = -1;
    WORD port_ = 0;
};

}  // namespace

TEST_F(LinkTest, ConnectTwiceGivesFiveAndDisconnectLeavesNothing) {
    Connect();
    EXPECT_TRUE(link->IsTcpOpen());
    EXPECT_NE(link->Sender.load(), nullptr);
    EXPECT_NE(link->UdpLocalPort(), 0);
    EXPECT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 5);
    EXPECT_TRUE(commLog.Has("[Connect]OK"));

    EXPECT_EQ(link->Disconnect(true), 0);
    EXPECT_FALSE(link->IsTcpOpen());
    EXPECT_EQ(link->Sender.load(), nullptr);
    EXPECT_EQ(link->Analyzer.load(), nullptr);
    EXPECT_EQ(link->Watcher.load(), nullptr);
    EXPECT_EQ(link->ModeChgTimer, nullptr);
    EXPECT_TRUE(commLog.Has("[Disconnect]OK"));
    EXPECT_TRUE(mixer->WaitFor([&] { return !mixer->Connected(); }));
    EXPECT_EQ(link->Disconnect(true), 0);  // safe when not connected
    EXPECT_EQ(disconnects.load(), 0);      // a requested disconnect raises no event
    EXPECT_TRUE(mixer->HeaderErrors().empty());
}

// A disconnect while the sender waits for an answer still writes what was
// queued behind it and awaits no answer: the parameter change just made and
// the meter stop the main window sends just before it disconnects. A request
// that awaits an answer stays queued: its exchange could not be finished.
TEST_F(LinkTest, DisconnectWritesWhatWasQueuedBeforeItAndAwaitsNoAnswer) {
    Connect();
    mixer->SwallowNext(0x2041, 1);
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    ASSERT_EQ(link->SendCurrentReq(), 0u);
    {
        TDataCriticalSection scope(true);
        ASSERT_EQ(link->SendParamChange(0x040A0000, 1, 3, 0, 0, 1, "\x07"), 0u);
    }
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    EXPECT_EQ(link->Disconnect(true), 0);
    ASSERT_TRUE(WaitSeen(0x2091)) << commLog.Text();
    std::vector<WORD> cmds;
    for (const auto& p : mixer->Received()) cmds.push_back(p.cmd);
    EXPECT_EQ(cmds, (std::vector<WORD>{0x2041, 0x1010, 0x2091})) << commLog.Text();
    EXPECT_TRUE(commLog.Has("[Error]cancel send for Terminated"));
    EXPECT_EQ(disconnects.load(), 0);
}

// The end of an orderly disconnect can meet the sender just after it took
// the meter stop from the queue, before it wrote it: the packet still goes
// out, as the rest of the queue would.
TEST_F(LinkTest, APacketTakenJustAsTheDisconnectEndsTheSenderStillGoesOut) {
    Connect();
    ASSERT_NO_FATAL_FAILURE(EndSenderAsItTakes(*link, 0x2091));
    ASSERT_EQ(link->LevelMeterStop(), 0u);
    EXPECT_EQ(link->Disconnect(true), 0);
    EXPECT_TRUE(WaitSeen(0x2091)) << commLog.Text();
    EXPECT_FALSE(commLog.Has("[Error]cancel send for Terminated")) << commLog.Text();
}

// A request that awaits an answer, taken just as the end comes, is cancelled
// with the one queued behind it: the end says so once.
TEST_F(LinkTest, AnEndThatMeetsATakenRequestCancelsItWithTheQueuedOnesInOneLine) {
    Connect();
    ASSERT_NO_FATAL_FAILURE(EndSenderAsItTakes(*link, 0x2041));
    // Both queued before the sender takes the first.
    link->PauseSender();
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_EQ(link->SendCurrentReq(), 0u);
    link->ResumeSender();
    const std::string cancel = "[Error]cancel send for Terminated";
    ASSERT_TRUE(commLog.WaitFor(cancel)) << commLog.Text();
    EXPECT_EQ(link->Disconnect(true), 0);
    EXPECT_EQ(commLog.Count(cancel), 1u) << commLog.Text();
    EXPECT_FALSE(mixer->WaitForCount(0x2041, 1, 300)) << "a request cancelled unwritten went out";
}

TEST_F(LinkTest, FailedTcpOpenLeavesNothingAndConnectWorksAgain) {
    const RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    link = std::make_unique<THvMixerComm>(FastSettings());
    link->LocalIPAddr = 0x7F000001;
    commLog.Attach(*link);
    EXPECT_EQ(link->Connect(FakeMixer::kConnectAddress, refusing.Port()), 1);
    EXPECT_FALSE(link->IsTcpOpen());
    EXPECT_EQ(link->UdpSocket.load(), nullptr);
    EXPECT_EQ(link->Sender.load(), nullptr);
    EXPECT_EQ(link->ModeChgTimer, nullptr);
    EXPECT_TRUE(commLog.Has("[Connect]tcp error(1)"));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("TCPソケット接続失敗"));

    EXPECT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 0);
    EXPECT_EQ(link->SendSystemReq(), 0u);
    EXPECT_TRUE(WaitSeen(0x2041));
}

TEST_F(LinkTest, FailedUdpOpenUndoesTheTcpConnection) {
    // A port held by a socket that does not share it.
    int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&a), &len);
    THvCommSettings s = FastSettings();
    s.UdpPort = ntohs(a.sin_port);

    link = std::make_unique<THvMixerComm>(s);
    link->LocalIPAddr = 0x7F000001;
    commLog.Attach(*link);
    EXPECT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 1);
    ::close(holder);
    EXPECT_FALSE(link->IsTcpOpen());
    EXPECT_EQ(link->Sender.load(), nullptr);
    EXPECT_TRUE(commLog.Has("[Connect]udp error(1)"));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("UDPソケット生成失敗"));
}

TEST_F(LinkTest, ConnectionDroppedByTheMixerGivesOneDisconnectAndATeardown) {
    Connect();
    mixer->CloseConnection();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() > 0; }));
    // The error close hands the teardown to the main thread.
    ASSERT_TRUE(WaitTornDown());
    link->CloseOnError();  // nothing left to close: no second event
    hvtest::Pump(50);
    EXPECT_EQ(disconnects.load(), 1);
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("UDPソケット切断"));
    EXPECT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 0);  // and it can connect again
}

TEST_F(LinkTest, ErrorCloseFromManyThreadsRaisesOneEventAndRequestsAreRefusedAfterTeardown) {
    Connect();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { link->CloseOnError(); });
    for (auto& t : threads) t.join();
    // Between the error close and the teardown the sockets still exist:
    // a request is queued but never written.
    EXPECT_EQ(disconnects.load(), 1);
    ASSERT_TRUE(WaitTornDown());
    EXPECT_EQ(link->SendSystemReq(), 3u);
    EXPECT_EQ(link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x10"), 3u);
}

TEST_F(LinkTest, QueuedTeardownOfAnEndedConnectionLeavesTheNextOneAlone) {
    Connect();
    link->CloseOnError();
    link->Disconnect(true);  // the operator was quicker than the queued teardown
    ASSERT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 0);
    hvtest::Pump(50);  // the old queued teardown runs now
    EXPECT_TRUE(link->IsTcpOpen());
    EXPECT_EQ(link->SendSystemReq(), 0u);
    EXPECT_TRUE(WaitSeen(0x2041));
}

TEST_F(LinkTest, ReopenWhileTheConnectionIsEndingLeavesEachSocketToOneOwner) {
    // The sender may try a reopen after an error close has begun; the
    // teardown that follows must delete every socket exactly once.
    Connect();
    THvTcpSocket* current = link->TcpSocket.load();
    link->CloseOnError();
    EXPECT_EQ(link->ReopenTcp(), 1);
    EXPECT_EQ(link->TcpSocket.load(), current);
    EXPECT_EQ(link->Disconnect(true), 0);
    EXPECT_FALSE(link->IsTcpOpen());
    ASSERT_EQ(link->Connect(FakeMixer::kConnectAddress, mixer->Port()), 0);
    EXPECT_EQ(link->SendSystemReq(), 0u);
    EXPECT_TRUE(WaitSeen(0x2041));
}

TEST_F(LinkTest, ReopenResumesSendingAndReceivingOnANewConnection) {
    Connect();
    THvRecordAppliers appliers;
    std::atomic<int> applied{0};
    appliers.ApplySysDataPacket = [&](BYTE, const BYTE*) { ++applied; };
    link->SetRecordAppliers(appliers);
    // The connection goes away under the sender without the receive thread
    // noticing (its owner closed it): the next write reopens.
    link->TcpSocket.load()->Close();
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() == 2; })) << commLog.Text();
    ASSERT_TRUE(WaitSeen(0x2041));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return applied.load() == 1; }));
    EXPECT_TRUE(commLog.Has("[Error][Sender]TCP not connected, reopen"));
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(LinkTest, PacketThatCannotBeWrittenIsAConnectionFailure) {
    const RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    mixer = std::make_unique<FakeMixer>(refusing.Port());
    Connect();
    link->TcpSocket.load()->Close();
    mixer.reset();  // the reopen is refused
    {
        TDataCriticalSection scope(true);
        EXPECT_EQ(link->SendParamChange(0x040A0000, 1, 3, 0, 0, 1, "\x42"), 0u);
    }
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }, 5000)) << commLog.Text();
    EXPECT_TRUE(commLog.Has("[Error][Sender]cancel TCP send for 30 times error"));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("TCPソケット切断"));
    EXPECT_TRUE(WaitTornDown());
}

TEST_F(LinkTest, EndOfAnOlderLinkObjectLeavesTheNewerOnesHooksAndItsOwnEndRemovesThem) {
    auto older = std::make_unique<THvMixerComm>(FastSettings());
    Connect();  // the newer link object installs its hooks over the older one's
    older.reset();
    {
        TDataCriticalSection scope(true);
        EXPECT_EQ(link->Sender.load()->HoldCount.load(), 1);  // the writing scope holds the newer sender
        EXPECT_EQ(SendParamChange(0x040A0000, 1, 3, 0, 0, 1, "\x42"), 0);
    }
    EXPECT_TRUE(WaitSeen(GS_PKT_CMD_PARAM_CHANGE));
    EXPECT_EQ(ModeChgPtnWrite(0), MODECHG_OK);
    EXPECT_TRUE(WaitSeen(GS_PKT_CMD_MODE_CHG_START_REQ));
    // The flush marker (an empty line, or "Log buffer empty" when nothing
    // waited) goes to the newer link's communication log; the link itself
    // may write other lines meanwhile.
    const auto markers = [&] { return commLog.CountEqual("") + commLog.CountEqual("Log buffer empty"); };
    const size_t before = markers();
    FlushLog();
    EXPECT_EQ(markers(), before + 1);

    link.reset();
    EXPECT_EQ(SendParamChange(0x040A0000, 1, 3, 0, 0, 1, "\x42"), 3);
    EXPECT_EQ(ModeChgPtnWrite(0), MODECHG_NOT_CONNECTED);
    { TDataCriticalSection scope(true); }  // no sender hold is left to call
    FlushLog();                            // nor a communication log
}

TEST_F(LinkTest, CommunicationLogLinesTravelInTheSystemCodePage) {
    Connect();
    std::vector<std::string> raw;
    std::mutex m;
    link->OnCommLog = [&](const AnsiString& line) {
        std::lock_guard<std::mutex> lock(m);
        raw.push_back(line.bytes());
    };
    link->CommLog("[Send]skip version req for %s", "通信中");
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0], "[Send]skip version req for \x92\xca\x90\x4d\x92\x86");  // CP932 bytes
}

// --- the local adapter ---------------------------------------------------------------

namespace {

struct AdapterRow {
    const char* address;
    const char* mask;
    const char* gateway;
    BYTE mac0;
};

std::vector<IP_ADAPTER_INFO> Chain(std::initializer_list<AdapterRow> rows) {
    std::vector<IP_ADAPTER_INFO> chain(rows.size());
    size_t i = 0;
    for (const auto& s : rows) {
        IP_ADAPTER_INFO& a = chain[i];
        std::memset(&a, 0, sizeof a);
        std::snprintf(a.IpAddressList.IpAddress.String, 16, "%s", s.address);
        std::snprintf(a.IpAddressList.IpMask.String, 16, "%s", s.mask);
        std::snprintf(a.GatewayList.IpAddress.String, 16, "%s", s.gateway);
        a.AddressLength = 6;
        a.Address[0] = s.mac0;
        a.Address[5] = static_cast<BYTE>(i + 1);
        ++i;
    }
    for (size_t k = 0; k + 1 < chain.size(); ++k) chain[k].Next = &chain[k + 1];
    return chain;
}

}  // namespace

TEST(SelectAdapter, TakesTheFirstAdapterWhoseNetworkHoldsTheWantedAddress) {
    auto chain = Chain({{"0.0.0.0", "0.0.0.0", "0.0.0.0", 0x02},
                        {"10.0.0.5", "255.0.0.0", "10.0.0.1", 0x02},
                        {"192.168.1.5", "255.255.255.0", "192.168.1.1", 0x02},
                        {"192.168.1.6", "255.255.255.0", "0.0.0.0", 0x02}});
    struct Case {
        DWORD wanted;
        DWORD address;
        DWORD gateway;
    } cases[] = {
        {0xC0A80114, 0xC0A80105, 0xC0A80101},  // 192.168.1.20 -> 192.168.1.5, not 10.0.0.5 listed before
        {0, 0x0A000005, 0x0A000001},           // none wanted: the first with an address
        {0x0A0A0A0A, 0x0A000005, 0x0A000001},  // 10.10.10.10 lies in 10/8
        {0xAC100001, 0, 0},                    // 172.16.0.1: no adapter fits
    };
    for (const auto& c : cases) {
        NIC_INFO nic;
        std::memset(&nic, 0xAA, sizeof nic);
        SelectAdapter(chain.data(), c.wanted, &nic);
        EXPECT_EQ(nic.IpAddress, c.address) << std::hex << c.wanted;
        EXPECT_EQ(nic.Gateway, c.gateway) << std::hex << c.wanted;
        if (c.address) {
            EXPECT_EQ(nic.Mac[0], 0x02);
            EXPECT_EQ(nic.SubnetMask & 0xFF000000u, 0xFF000000u);
        }
        const BYTE zero[24] = {};
        EXPECT_EQ(std::memcmp(nic.Reserved2, zero, 24), 0);
    }
    // An adapter without a hardware address is never taken.
    auto noMac = Chain({{"192.168.1.5", "255.255.255.0", "0.0.0.0", 0}});
    noMac[0].Address[5] = 0;
    NIC_INFO nic;
    SelectAdapter(noMac.data(), 0, &nic);
    EXPECT_EQ(nic.IpAddress, 0u);
}

// The link's waits (the device change's 8 s between its two requests, the
// mode change's 30 s) are kept: the timer never fires before its interval,
// where Qt's default timer for 2 s and more may fire 5 % early.
TEST(LinkTimer, NeverFiresBeforeItsInterval) {
    constexpr DWORD kMs = 2000;
    bool fired = false;
    THvOneShotTimer timer([&] { fired = true; });
    EXPECT_GE(hvtest::TimeToFireJustPastASecond([&] { timer.Start(kMs); }, [&] { return fired; }, 10000),
              std::chrono::milliseconds(kMs));
}

TEST_F(LinkTest, ModeChangeTimerExpiryClosesTheConnectionUnlessStopped) {
    Connect();
    ASSERT_NE(link->ModeChgTimer, nullptr);
    // Stopped, or re-armed from another thread: the earlier tick does nothing.
    link->ModeChgTimer->Start(30);
    link->ModeChgTimer->Stop();
    std::thread([&] { link->ModeChgTimer->Start(400); }).join();
    link->ModeChgTimer->Start(60);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    EXPECT_FALSE(link->ModeChgTimer && link->ModeChgTimer->Enabled());
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("ミキサー接続タイムアウト"));
    EXPECT_TRUE(WaitTornDown());
    hvtest::Pump(450);  // the superseded 400 ms tick finds nothing to do
    EXPECT_EQ(disconnects.load(), 1);
}
