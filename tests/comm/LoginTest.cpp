// Login against the fake mixer: the connect answer's cases and the
// challenge, the first password set only when the caller sends it, the
// session block after authentication, the password change, and the
// requests' framing and refusals.
#include <cstring>

#include "Getdata.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::WireCommonBody;
using hvtest::WireWriter;

namespace {

class LoginTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        MakeDefaultHv470Image();
    }
    const BYTE* Challenge() { return GetSysDataHv470()->ConnectResData; }
    // An answer with no request behind it (transaction number 0) marks the
    // point where everything sent before it has been analysed.
    void Mark() {
        const size_t before = loginEvents.Count(GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG);
        mixer->SendPacket(0x4022, 0, WireCommonBody(0, 0, 0, 0x77));
        ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG, before + 1));
    }
};

Bytes ConnectAnswer(WORD status, DWORD result, const char* challenge) {
    WireWriter w;
    w.Raw(WireCommonBody(0, status, 0, result).data(), 24).Raw(challenge, 8);
    return w.Take();
}

}  // namespace

TEST_F(LoginTest, ConnectAnswerBecomesOneEventAndKeepsTheChallengeWhenAPasswordFollows) {
    Connect();
    RecordEvents();
    struct Case {
        WORD status;
        DWORD result;
        int event;  // 0: none
        bool stored;
    } cases[] = {
        {0, 0xFFFFFFFF, GE_MIXER_CONN_EVENT_FIRST_PASSWORD, true},
        {0, 0, GE_MIXER_CONN_EVENT_PASSWORD_REQUEST, true},
        {0, 2, GE_MIXER_CONN_EVENT_CONNECTION_LIMIT, false},
        {0, 5, 0, false},
        {1, 0xFFFFFFFF, GE_MIXER_CONN_EVENT_STATUS1, false},
        {1, 3, GE_MIXER_CONN_EVENT_STATUS1, false},
        {2, 0, 0, false},
    };
    char challenge[9] = "CHAL0000";
    for (const auto& c : cases) {
        std::memset(GetSysDataHv470()->ConnectResData, 0, 8);
        loginEvents.Clear();
        ++challenge[7];
        mixer->SendPacket(0x4012, 0, ConnectAnswer(c.status, c.result, challenge));
        Mark();
        const auto events = loginEvents.Values();
        const std::vector<int> expected = c.event ? std::vector<int>{c.event, GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG}
                                                  : std::vector<int>{GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG};
        EXPECT_EQ(events, expected) << c.status << "/" << c.result;
        const BYTE zero[8] = {};
        EXPECT_EQ(std::memcmp(Challenge(), c.stored ? reinterpret_cast<const BYTE*>(challenge) : zero, 8), 0)
            << c.status << "/" << c.result;
    }
}

// An older mixer's login digests the challenge too: it is kept whatever the
// model.
TEST_F(LoginTest, OtherModelsGetTheEventAndTheChallengeIsKept) {
    Connect();
    RecordEvents();
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    mixer->SendPacket(0x4012, 0, ConnectAnswer(0, 0, "ABCDEFGH"));
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST));
    EXPECT_EQ(std::memcmp(Challenge(), "ABCDEFGH", 8), 0);
}

TEST_F(LoginTest, UnassignedEventStillStoresTheChallenge) {
    Connect();
    mixer->SendPacket(0x4012, 0, ConnectAnswer(0, 0xFFFFFFFF, "UNHEARD!"));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return std::memcmp(Challenge(), "UNHEARD!", 8) == 0; }));
}

TEST_F(LoginTest, FirstPasswordIsSetOnlyWhenTheCallerSendsIt) {
    mixer->ClearPassword();
    Connect();
    RecordEvents();
    ASSERT_EQ(link->SendConnectReq(), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_FIRST_PASSWORD));
    // The link raised the event and sends no password of its own: the
    // operator is asked first.
    hvtest::Pump(100);
    EXPECT_TRUE(mixer->ReceivedOf(0x4021).empty());
    EXPECT_TRUE(mixer->ReceivedOf(0x4031).empty());

    // The caller's block goes out behind the header as built, with the
    // common fields and the word at 64 in wire order.
    Bytes block = PasswordBlock("secret");
    block[64] = 0x44, block[65] = 0x33, block[66] = 0x22, block[67] = 0x11;  // 0x11223344 in host order
    ASSERT_EQ(link->SendInitPassword(block.data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK));
    const auto sent = mixer->ReceivedOf(0x4021);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].bodyLength, 68u);
    EXPECT_EQ(Bytes(sent[0].Body() + 24, sent[0].Body() + 64), Bytes(block.begin() + 24, block.begin() + 64));
    EXPECT_EQ(hvtest::GetBE32(sent[0].Body() + 64), 0x11223344u);
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];

    // A second first password is refused: any result other than 0 is event 3.
    ASSERT_EQ(link->SendInitPassword(PasswordBlock("other").data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG));

    // Now the mixer asks for the password.
    ASSERT_EQ(link->SendConnectReq(), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST));
}

TEST_F(LoginTest, InitialPasswordAnswersOtherThanZeroFail) {
    Connect();
    RecordEvents();
    for (DWORD result : {0x00u, 0xFFu, 0x01u}) {
        loginEvents.Clear();
        mixer->SendPacket(0x4022, 0, WireCommonBody(0, 0, 0, result));
        const int expected = result == 0 ? GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK : GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG;
        ASSERT_TRUE(loginEvents.WaitFor(expected)) << result;
    }
}

TEST_F(LoginTest, SessionBlockOfTheAuthenticationAnswerGoesIntoEveryLaterHeader) {
    uint8_t session[32];
    for (int i = 0; i < 32; ++i) session[i] = static_cast<uint8_t>(0xA0 + i);
    mixer->SetSessionBlock(session);
    mixer->SetPassword(StoredPassword("right"));
    Connect();
    RecordEvents();

    // A wrong password: event 5, and the headers stay unauthenticated.
    ASSERT_EQ(link->SendAuthenticateReq(AuthenticateBlock("wrong").data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_AUTHENTICATE_NG));
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    const uint8_t zero[32] = {};
    EXPECT_EQ(std::memcmp(mixer->ReceivedOf(0x2041).back().Session(), zero, 32), 0);

    ASSERT_EQ(link->SendAuthenticateReq(AuthenticateBlock("right").data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_AUTHENTICATE_OK));
    ASSERT_EQ(mixer->ReceivedOf(0x4031).back().bodyLength, 88u);
    ASSERT_EQ(link->SendCurrentReq(), 0u);
    {
        TDataCriticalSection scope(true);
        ASSERT_EQ(link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x10"), 0u);
    }
    ASSERT_TRUE(WaitSeen(0x2071));
    ASSERT_TRUE(WaitSeen(0x1010));
    EXPECT_EQ(std::memcmp(mixer->ReceivedOf(0x2071).back().Session(), session, 32), 0);
    EXPECT_EQ(std::memcmp(mixer->ReceivedOf(0x1010).back().Session(), session, 32), 0);

    // A new connection starts unauthenticated.
    link->Disconnect();
    ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, mixer->Port()), 0);
    mixer->ClearReceived();
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    EXPECT_EQ(std::memcmp(mixer->ReceivedOf(0x2041).back().Session(), zero, 32), 0);
}

TEST_F(LoginTest, PasswordChangeAnswers) {
    ConnectAndLogIn();
    ASSERT_EQ(link->SendChangePassword(PasswordBlock("new one").data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_OK));
    EXPECT_EQ(mixer->Password(), StoredPassword("new one"));
    mixer->SetResponder([](const hvtest::FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd != 0x4041) return false;
        m.SendPacket(0x4042, p.transno, WireCommonBody(0, 0, 0, 4));
        return true;
    });
    ASSERT_EQ(link->SendChangePassword(PasswordBlock("refused").data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_NG));
    EXPECT_TRUE(commLog.Has("[Send]change-password"));
}

TEST_F(LoginTest, RequestsWithoutAConnectionOrABlockAreRefused) {
    THvMixerComm idle(FastSettings());
    CommLogLines idleLog;
    idleLog.Attach(idle);
    const Bytes block = AuthenticateBlock("x");
    EXPECT_EQ(idle.SendConnectReq(), 3u);
    EXPECT_EQ(idle.SendInitPassword(block.data()), 3u);
    EXPECT_EQ(idle.SendAuthenticateReq(block.data()), 3u);
    EXPECT_EQ(idle.SendChangePassword(block.data()), 3u);
    EXPECT_EQ(idle.SendInitPassword(nullptr), 2u);
    // Each login request is logged, and so is its refusal with the result.
    for (const char* line :
         {"[Send]init-password", "[Send] init password failed(Connect). send=3", "[Send]authenticate-req",
          "[Send] authentication failed(Connect). send=3", "[Send]change-password",
          "[Send] change password failed(Connect). send=3", "[Send] init password failed(Connect). send=2"})
        EXPECT_TRUE(idleLog.Has(line)) << line << "\n" << idleLog.Text();
    Connect();
    EXPECT_EQ(link->SendAuthenticateReq(nullptr), 2u);
    hvtest::Pump(50);
    EXPECT_EQ(mixer->ReceivedCount(), 0u);
}

TEST_F(LoginTest, FullMixerRefusesTheConnection) {
    mixer->SetConnectAnswer(0, 2);
    Connect();
    RecordEvents();
    ASSERT_EQ(link->SendConnectReq(), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_CONNECTION_LIMIT));
    EXPECT_EQ(mixer->ReceivedOf(0x4011).size(), 1u);  // answered at the first attempt
}
