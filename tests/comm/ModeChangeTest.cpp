// Mode changes against the fake mixer: the operations' refusals, the order
// of a synchronisation's steps, the start and end notices of this PC and of
// others, the mode-change timer, and the library kinds that stay on the PC.
#include <cstring>

#include "Applydata.h"
#include "Getdata.h"
#include "LinkTestSupport.h"
#include "Modechg.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::FakePacket;
using hvtest::WireCommonBody;

namespace {

class ModeChangeTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        MakeDefaultHv470Image();
    }
    // A start or end notice as the mixer distributes it to every PC.
    void Notice(WORD cmd, WORD id, WORD option, DWORD address, DWORD code = 0) {
        mixer->SendPacket(cmd, 0, WireCommonBody(id, option, address, code));
    }
    // The codes the fake mixer received, in order, from `from` on.
    std::vector<WORD> Codes(size_t from = 0) {
        std::vector<WORD> codes;
        const auto all = mixer->Received();
        for (size_t i = from; i < all.size(); ++i) codes.push_back(all[i].cmd);
        return codes;
    }
    static constexpr DWORD kOtherPc = 0xC0A80163;  // 192.168.1.99
};

}  // namespace

TEST_F(ModeChangeTest, RefusedStartsRecordNothing) {
    THvMixerComm idle(FastSettings());
    const WORD one = 3;
    EXPECT_EQ(idle.ModeChgConnect(), 3u);
    EXPECT_EQ(idle.ModeChgPtnRead(1), 3u);
    EXPECT_EQ(idle.ModeChgSystemData(0), 3u);
    EXPECT_EQ(idle.ModeChgRemote(1, 0x07, &one, 1, 0, 0), 3u);
    EXPECT_EQ(idle.ModeChgStop(), 3u);

    Connect();
    struct Case {
        const char* what;
        std::function<DWORD()> call;
        DWORD result;
    } cases[] = {
        {"pattern read of slot 32", [&] { return link->ModeChgPtnRead(32); }, 2},
        {"pattern write of slot 40", [&] { return link->ModeChgPtnWrite(40); }, 2},
        {"direction 2", [&] { return link->ModeChgRemote(2, 0x01, nullptr, 0, 0, 0); }, 2},
        {"no kinds", [&] { return link->ModeChgRemote(1, 0, nullptr, 0, 0, 0); }, 2},
        {"pattern 32 in the list",
         [&] {
             const WORD p[] = {0, 32};
             return link->ModeChgRemote(1, 0x04, p, 2, 0, 0);
         },
         2},
        {"one-pattern index 0xFFFF, no pattern kind", [&] { return link->ModeChgSyncAll(1, 0x01, 0xFFFF, 0, 0); }, 2},
        {"stop with no mode", [&] { return link->ModeChgStop(); }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(link->m_mode.mode.load(), 0) << c.what;
    }
    hvtest::Pump(50);
    EXPECT_EQ(mixer->ReceivedCount(), 0u);

    // One mode change at a time: a second start is refused while the first waits.
    mixer->SwallowNext(0x2011, 10);
    ASSERT_EQ(link->ModeChgPtnRead(4), 0u);
    EXPECT_EQ(link->m_mode.mode.load(), 2);
    EXPECT_EQ(link->m_mode.option.load(), 5);
    EXPECT_EQ(link->ModeChgConnect(), 1u);
    EXPECT_EQ(link->ModeChgRemote(0, 0x01, nullptr, 0, 0, 1), 1u);
    EXPECT_EQ(link->ModeChgSystemData(0), 1u);
    EXPECT_TRUE(commLog.Has("[Send] ModeChg failed(Remote). mode=2"));
}

TEST_F(ModeChangeTest, ConnectModeFetchesEverythingInOrderThenEnds) {
    ConnectAndLogIn();
    ASSERT_EQ(link->MonitorStart(), 0u);
    const size_t from = mixer->ReceivedCount();
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(modeStops.WaitFor(DWORD{1} << 16 | link->TcpSocket.load()->GetLocalPort()));

    std::vector<WORD> expected = {0x2011, 0x2041};
    expected.insert(expected.end(), 32, 0x2061);
    expected.push_back(0x2071);
    expected.push_back(0x2021);
    auto codes = Codes(from);
    codes.erase(std::remove(codes.begin(), codes.end(), WORD{0x2031}), codes.end());  // keep-alive, if any
    EXPECT_EQ(codes, expected);
    const auto patterns = mixer->ReceivedOf(0x2061);
    for (size_t n = 0; n < patterns.size(); ++n) EXPECT_EQ(patterns[n].Identifier(), n + 1);
    const auto start = mixer->ReceivedOf(0x2011).back();
    EXPECT_EQ(start.Identifier(), 1);
    EXPECT_EQ(start.Option1(), 0);
    EXPECT_EQ(mixer->ReceivedOf(0x2021).back().Option1(), link->TcpSocket.load()->GetLocalPort());
    EXPECT_EQ(link->ConnectedFlag.load(), 1u);
    EXPECT_EQ(link->MonitorState.load(), 1u);
    EXPECT_EQ(link->m_mode.mode.load(), 0);
    EXPECT_FALSE(link->HoldsSyncSnapshot());
    EXPECT_FALSE(link->ModeChgTimer->Enabled());
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];
}

TEST_F(ModeChangeTest, NoticesOfOtherPcs) {
    Connect();
    RecordEvents();
    const WORD ownPort = link->TcpSocket.load()->GetLocalPort();

    // Another PC connects: recorded and reported, nothing fetched.
    Notice(0x2010, 1, 4321, kOtherPc);
    ASSERT_TRUE(modeStarts.WaitFor(0x80000000u | 1u << 16 | 4321));
    EXPECT_EQ(link->m_mode.mode.load(), 1);
    EXPECT_EQ(link->m_mode.address.load(), kOtherPc);
    EXPECT_TRUE(link->ModeChgTimer->Enabled());
    // Its end clears the record and stops the timer, without an event.
    Notice(0x2020, 1, 4321, kOtherPc);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return link->m_mode.mode.load() == 0; }));
    EXPECT_FALSE(link->ModeChgTimer->Enabled());
    // Our own address with another port is another PC's connect, too.
    Notice(0x2010, 1, static_cast<WORD>(ownPort + 1), 0);
    ASSERT_TRUE(modeStarts.WaitFor(0x80000000u | 1u << 16 | static_cast<WORD>(ownPort + 1)));
    Notice(0x2020, 1, static_cast<WORD>(ownPort + 1), 0);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return link->m_mode.mode.load() == 0; }));

    // A system-data send of another PC is skipped without a trace.
    Notice(0x2010, 8, 0, kOtherPc);
    // A remote synchronisation while nothing is recorded is reported with option 1.
    Notice(0x2010, 9, 0, kOtherPc);
    ASSERT_TRUE(modeStarts.WaitFor(0x80000000u | 9u << 16 | 1));
    EXPECT_EQ(modeStarts.Count(0x80000000u | 8u << 16), 0u);
    Notice(0x2020, 9, 1, kOtherPc);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16 | 1));
    EXPECT_TRUE(mixer->ReceivedOf(0x2041).empty());

    // A pattern read on the mixer, whoever started it: every PC fetches the
    // system and current data, then ends the mode it recorded.
    Notice(0x2010, 2, 6, kOtherPc);
    ASSERT_TRUE(mixer->WaitForCount(0x2021, 1));
    std::vector<WORD> codes;
    for (const auto& p : mixer->Received()) codes.push_back(p.cmd);
    EXPECT_EQ(codes, (std::vector<WORD>{0x2041, 0x2071, 0x2021}));
    EXPECT_TRUE(modeStarts.WaitFor(0x80000000u | 2u << 16 | 6));
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(ModeChangeTest, BadStartNoticesCloseTheConnection) {
    struct Case {
        const char* what;
        WORD id, option;
        DWORD code;
        const char* line;
    } cases[] = {
        {"refused by the mixer", 3, 1, 5, "[Analyzer]ModeChg failed. notice_code=00000005"},
        {"unknown identifier", 5, 0, 0, "[Analyzer]unknown command."},
        {"system data option 3", 8, 3, 0, "failed(opt_param1:0003)."},
        {"pattern write of no pattern", 3, 0, 0, "[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_PTN_WRITE failed."},
    };
    for (const auto& c : cases) {
        disconnects = 0;
        commLog.Clear();
        const int connections = mixer->Connections();
        Connect();
        // The notice goes out on this connection, not on the one just ended.
        ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() > connections && mixer->Connected(); }));
        Notice(0x2010, c.id, c.option, 0, c.code);
        ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; })) << c.what;
        EXPECT_TRUE(commLog.Has(c.line)) << c.what << "\n" << commLog.Text();
        ASSERT_TRUE(WaitTornDown()) << c.what;
        link.reset();
    }
}

TEST_F(ModeChangeTest, ModeChangeTimerEndsAStalledConnectMode) {
    THvCommSettings s = FastSettings();
    s.AnswerWaitMs = 5000;        // the answer wait is not what ends it
    s.ModeChangeTimeoutMs = 200;  // 30 s on the mixer
    Connect(s);
    mixer->SwallowNext(0x2041, 1);
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }, 3000));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("ミキサー接続タイムアウト"));
    // Never repeated: the answer wait did not run out. (A slow machine may
    // reach the timer's end before the request has even gone out.)
    EXPECT_LE(mixer->ReceivedOf(0x2041).size(), 1u);
    EXPECT_TRUE(WaitTornDown());
}

TEST_F(ModeChangeTest, RemoteSynchronisationTimerIsTheLongOne) {
    THvCommSettings s = FastSettings();
    s.AnswerWaitMs = 5000;
    s.ModeChangeTimeoutMs = 100;
    s.RemoteSyncTimeoutMs = 1500;  // 700 s on the mixer
    Connect(s);
    mixer->SwallowNext(0x2041, 1);
    ASSERT_EQ(link->ModeChgSyncAll(1, 0x01, 0, 0, 0), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    hvtest::Pump(400);  // longer than the connect mode's time, shorter than this one's
    EXPECT_EQ(disconnects.load(), 0);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }, 3000));
    EXPECT_TRUE(WaitTornDown());
}

TEST_F(ModeChangeTest, LibraryKindsStayOnThePc) {
    Connect();
    RecordEvents();
    // The EQ or dynamics library, or the older family's second system data,
    // alone: no mode change, the connection stays. The data operations ask
    // through the data store's hook.
    EXPECT_EQ(link->ModeChgSyncAll(0, 0x08, 3, 0, 0), 0u);
    EXPECT_EQ(link->ModeChgSyncAll(0, 0x10, 0, 0, 0), 0u);
    EXPECT_EQ(::ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_EQ_LIBRARY, 0, 0, 5), MODECHG_OK);
    EXPECT_EQ(::ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_SYSTEM_2, 0, 0, 0), MODECHG_OK);
    hvtest::Pump(50);
    EXPECT_EQ(mixer->ReceivedCount(), 0u);
    EXPECT_EQ(link->m_mode.mode.load(), 0);
    // With a mixer kind beside them, only that kind travels.
    ASSERT_EQ(::ModeChgSyncAll(SYNC_DIR_FROM_MIXER, SYNC_KIND_DYN_LIBRARY | SYNC_KIND_SYSTEM, 0, 0, 0), MODECHG_OK);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16 | 1));
    std::vector<WORD> codes;
    for (const auto& p : mixer->Received()) codes.push_back(p.cmd);
    EXPECT_EQ(codes, (std::vector<WORD>{0x2011, 0x2041, 0x2021}));
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(ModeChangeTest, SystemDataChangeSendsThisPcsSystemData) {
    Connect();
    RecordEvents();
    ASSERT_EQ(link->ModeChgSystemData(0), 0u);
    ASSERT_TRUE(modeStops.WaitFor(8u << 16));
    std::vector<WORD> codes;
    for (const auto& p : mixer->Received()) codes.push_back(p.cmd);
    EXPECT_EQ(codes, (std::vector<WORD>{0x2011, 0x1020, 0x2021}));
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];
}

TEST_F(ModeChangeTest, SetAllDataOfTheDataStoreReachesTheLink) {
    Connect();
    RecordEvents();
    ASSERT_EQ(SetAllData(), 0);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16));
    EXPECT_EQ(mixer->ReceivedOf(0x1040).size(), 32u);
    EXPECT_EQ(mixer->ReceivedOf(0x2011).back().Identifier(), 9);
    EXPECT_EQ(mixer->ReceivedOf(0x2011).back().Option1(), 0);
}
