// The login as the main window drives it, against the fake mixer with the
// real link: each login answer of the mixer, the exact request bodies the
// window builds, the password dialog's part, and the way offline on every
// failure.
#include "OnlineFixture.h"

#include "Mainlink.h"
#include "Permission.h"

using namespace onlinetest;
using hvtest::Bytes;

namespace {

class Login : public OnlineTest {};

}  // namespace

TEST(LoginBlocks, PasswordAndAuthenticationBlocksFollowTheirDefinitions) {
    // Values worked out from the definitions: the check word of "abc" is the
    // CRC-32 of 8 zero bytes, "abc" and 29 zero bytes; the answer of "abc"
    // to the challenge 01..08 is the digest of the padded password, ":" and
    // the challenge.
    BYTE plain[32];
    PasswordBuffer(UnicodeString("abc"), plain);
    BYTE block[68];
    BuildPasswordBlock(plain, block);
    DWORD crc;
    std::memcpy(&crc, block + 64, 4);
    EXPECT_EQ(crc, 0xFF020039u);
    EXPECT_EQ(Bytes(block, block + 32), Bytes(32, 0));
    const auto cipher = Enciphered("abc");
    EXPECT_EQ(Bytes(block + 32, block + 64), Bytes(cipher.begin(), cipher.end()));

    const BYTE challenge[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE auth[88];
    BuildAuthenticateBlock(plain, challenge, auth);
    EXPECT_EQ(Bytes(auth, auth + 24), Bytes(24, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(auth + 24), 64),
              "4ba7e405ffbb68a23cf8607738fb9c5981b26930441e5311d798fd75b15fa557");

    // A password longer than the buffer is cut at 32 bytes.
    PasswordBuffer(UnicodeString(std::string(40, 'x').c_str()), plain);
    EXPECT_EQ(Bytes(plain, plain + 32), Bytes(32, 'x'));
}

TEST_F(Login, MixerWithoutPasswordTakesTheFirstOneTheOperatorTypes) {
    // A password stored for an earlier mixer is not handed to a mixer that has none.
    StorePassword("Earlier#1");
    TypeAtNextPrompt("Abcdef12");
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(Online()) << "first password, reconnection, authentication, synchronisation";

    EXPECT_EQ(prompts, std::vector<int>{1}) << "one prompt, for a first password";
    EXPECT_EQ(tcpOpenAtPrompt, std::vector<bool>{false}) << "the link is closed while the operator types";
    EXPECT_EQ(mixer.Connections(), 2);
    ASSERT_EQ(Bodies(0x4021).size(), 1u);
    EXPECT_EQ(Bodies(0x4021)[0], ExpectedPasswordBody("Abcdef12"));
    ASSERT_EQ(Bodies(0x4031).size(), 1u);
    EXPECT_EQ(Bodies(0x4031)[0], ExpectedAuthenticateBody("Abcdef12"));
    EXPECT_EQ(login.Password(), Plain("Abcdef12"));
    EXPECT_EQ(Stored(), Enciphered("Abcdef12")) << "the typed password is kept enciphered";
    EXPECT_EQ(main->Connected(), 1);
    EXPECT_EQ(notice->ConnectBusy, 0);
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    EXPECT_TRUE(mixer.WaitForCount(0x2081, 1)) << "the level meters start once online";
}

TEST_F(Login, StoredPasswordLogsInWithoutAPrompt) {
    login.SetPassword("Stored#12");
    StorePassword("Stored#12");
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(Online());
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(mixer.Connections(), 1);
    ASSERT_EQ(Bodies(0x4031).size(), 1u);
    EXPECT_EQ(Bodies(0x4031)[0], ExpectedAuthenticateBody("Stored#12"));
    EXPECT_TRUE(Bodies(0x4021).empty());
}

TEST_F(Login, AnAcceptedLoginGrantsTheLoggedInUsersEditingRights) {
    // No record of the HV470 carries the rights flag: without the login's
    // grant every edit of an online console would be refused.
    GetSysDataHv470()->RightsFlag = 0;
    GoOnline();
    ASSERT_TRUE(hvtest::PumpUntil([] { return GetSysDataHv470()->RightsFlag == 1; }, 5000));
    for (const int editing : {46, 47, 48, 49, 61}) EXPECT_NE(CheckPermission(editing), 0) << "operation " << editing;
}

TEST_F(Login, RefusedPasswordIsAskedForAgainAndReplacesTheStoredOne) {
    login.SetPassword("Right#123");
    StorePassword("Wrong#123");
    hvtest::BoxRecorder boxes;
    TypeAtNextPrompt("Right#123");
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(Online());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7173).ToUtf8());
    EXPECT_EQ(boxes.boxes[0].type, mtError);
    EXPECT_EQ(prompts, std::vector<int>{0});
    EXPECT_EQ(mixer.Connections(), 2);
    const auto auths = Bodies(0x4031);
    ASSERT_EQ(auths.size(), 2u);
    EXPECT_EQ(auths[0], ExpectedAuthenticateBody("Wrong#123"));
    EXPECT_EQ(auths[1], ExpectedAuthenticateBody("Right#123"));
    EXPECT_EQ(Stored(), Enciphered("Right#123"));
}

TEST_F(Login, RefusedFirstPasswordIsErasedAndTheOperatorIsAskedAgain) {
    login.RefuseFirstPasswords();
    // After the refusal the next connect answer asks again; the operator gives up.
    TypeAtPrompts({{"Abcdef12", true}, {"", false}});
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return prompts.size() == 2; }, 5000));
    EXPECT_EQ(mixer.ReceivedOf(0x4021).size(), 1u);
    ASSERT_TRUE(SettledOffline());
    EXPECT_EQ(prompts, (std::vector<int>{1, 1}));
    EXPECT_EQ(Stored(), (std::array<std::uint8_t, 32>{})) << "a refused first password is erased";
    EXPECT_EQ(Bodies(0x4011).size(), 3u) << "connect, reconnect, connect again after the refusal";
    ExpectOffline();
}

TEST_F(Login, EveryFailedLoginEndsOffline) {
    struct Case {
        const char* name;
        std::function<void(LoginMixer&)> arrange;
        bool cancelPrompt;
        int box;  // 0 none
    } cases[] = {
        {"too many connections", [](LoginMixer& l) { l.ForceConnectAnswer(0, 2); }, false, 7005},
        {"connect status 1", [](LoginMixer& l) { l.ForceConnectAnswer(1, 0); }, false, 7001},
        {"password prompt cancelled", [](LoginMixer& l) { l.SetPassword("Abcdef12"); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginMixer& l = login;
        c.arrange(l);
        hvtest::BoxRecorder boxes;
        if (c.cancelPrompt) TypeAtNextPrompt("", false);
        ASSERT_EQ(main->ConnectMixer(1, true), 1);
        ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.ReceivedOf(0x4011).size() >= 1; }));
        ASSERT_TRUE(SettledOffline());
        ExpectOffline();
        if (c.box) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, LoadResStr(c.box).ToUtf8());
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        EXPECT_EQ(Stored(), (std::array<std::uint8_t, 32>{})) << "nothing typed, nothing stored";
        calls.clear();
        prompts.clear();
        mixer.ClearReceived();
    }
}

TEST_F(Login, PromptClosedFromOutsideTakesTheFailurePath) {
    // A stored password would be replaced by whatever stands in the dialog
    // if the forced end counted as the operator's OK.
    login.SetPassword("Abcdef12");
    WhenModal(password.get(), [this] {
        prompts.push_back(password->Mode());
        password->EditPasswd->SetText("Half typed");
        // The connection is reported lost while the operator types.
        PostMessage(main->Form()->Handle(), WM_APP + 104, 0, 0);
    });
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return prompts.size() == 1; }, 5000));
    ASSERT_TRUE(SettledOffline());
    ExpectOffline();
    EXPECT_FALSE(password->Visible());
    EXPECT_EQ(Stored(), (std::array<std::uint8_t, 32>{}));
    EXPECT_EQ(mixer.Connections(), 1) << "no reconnection";
}

TEST_F(Login, UnansweredEventsLeaveTheLoginAsItIs) {
    // Values the link never raises only write the entry trace.
    TMessage m{};
    m.Msg = WM_APP + 106;
    for (int event : {0, 9, 12, 255}) {
        m.LParam = event;
        main->WMMSG_ProcConnRes(m);
    }
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    EXPECT_TRUE(calls.empty());
}
