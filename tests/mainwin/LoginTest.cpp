// The connection and login as the main window drives them, against the fake
// mixer with the real link: each login answer of the mixer, the exact
// request bodies the window builds, the password dialog's part, and the way
// offline on every failure.
#include <gtest/gtest.h>

#include <zlib.h>

#include <QTimer>

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "Apppasswdinputwin.h"
#include "BoxRecorder.h"
#include "Commmsg.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "MainTestSupport.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "TestSupport.h"

namespace {

using hvtest::Bytes;
using hvtest::FakeMixer;
using hvtest::FakePacket;

constexpr std::uint8_t kChallenge[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

std::array<std::uint8_t, 32> Plain(const std::string& text) {
    std::array<std::uint8_t, 32> p{};
    std::memcpy(p.data(), text.data(), std::min<size_t>(text.size(), 32));
    return p;
}

std::array<std::uint8_t, 32> Enciphered(const std::string& text) {
    std::array<std::uint8_t, 32> plain = Plain(text), out{};
    EXPECT_EQ(AesEncrypt(plain.data(), 32, out.data(), nullptr, 32), 32);
    return out;
}

// The bodies the mixer must receive, built here from their definitions.
Bytes ExpectedPasswordBody(const std::string& text) {
    const auto plain = Plain(text);
    Bytes checked(8, 0);
    checked.insert(checked.end(), plain.begin(), plain.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0L, checked.data(), static_cast<uInt>(checked.size())));
    const auto cipher = Enciphered(text);
    Bytes body(32, 0);
    body.insert(body.end(), cipher.begin(), cipher.end());
    for (int shift = 24; shift >= 0; shift -= 8) body.push_back(static_cast<std::uint8_t>(crc >> shift));
    return body;
}

Bytes ExpectedAuthenticateBody(const std::string& text) {
    const auto plain = Plain(text);
    Bytes input(plain.begin(), plain.end());
    input.push_back(':');
    input.insert(input.end(), kChallenge, kChallenge + 8);
    char hex[64];
    Sha256Hex(input.data(), static_cast<unsigned>(input.size()), hex);
    Bytes body(24, 0);
    body.insert(body.end(), hex, hex + 64);
    return body;
}

Bytes BodyOf(const FakePacket& p) { return Bytes(p.Body(), p.Body() + p.bodyLength); }

// The mixer's side of the login with real password material: a first
// password is taken from its enciphered block when its check word fits, and
// an authentication succeeds when its digest is that of the mixer's password
// and challenge. Connect answers can be forced, one per connection.
class LoginMixer {
public:
    explicit LoginMixer(FakeMixer& mixer) {
        mixer.SetResponder([this](const FakePacket& p, FakeMixer& m) { return Answer(p, m); });
    }
    void SetPassword(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_);
        password_ = Plain(text);
    }
    std::optional<std::array<std::uint8_t, 32>> Password() {
        std::lock_guard<std::mutex> lock(m_);
        return password_;
    }
    // The next connect answers: status and result.
    void ForceConnectAnswer(std::uint16_t status, std::uint32_t result) {
        std::lock_guard<std::mutex> lock(m_);
        forced_.push_back({status, result});
    }
    void RefuseFirstPasswords() {
        std::lock_guard<std::mutex> lock(m_);
        refuseFirst_ = true;
    }

private:
    bool Answer(const FakePacket& p, FakeMixer& mixer) {
        std::lock_guard<std::mutex> lock(m_);
        switch (p.cmd) {
            case 0x4011: {
                std::uint16_t status = 0;
                std::uint32_t result = password_ ? 0 : 0xFFFFFFFFu;
                if (!forced_.empty()) {
                    std::tie(status, result) = forced_.front();
                    forced_.pop_front();
                }
                hvtest::WireWriter w;
                w.Raw(hvtest::WireCommonBody(0, status, 0, result).data(), 24).Raw(kChallenge, 8);
                mixer.SendPacket(0x4012, p.transno, w.Data());
                return true;
            }
            case 0x4021: {
                std::uint8_t checked[40];
                std::memcpy(checked, p.Body() + 24, 8);
                bool ok = AesDecrypt(p.Body() + 32, 32, checked + 8, nullptr, 32) == 32 &&
                          Crc32(checked, 40) == hvtest::GetBE32(p.Body() + 64) && !password_ && !refuseFirst_;
                if (ok) {
                    password_.emplace();
                    std::memcpy(password_->data(), checked + 8, 32);
                }
                mixer.SendPacket(0x4022, p.transno, hvtest::WireCommonBody(0, 0, 0, ok ? 0 : 0xFF));
                return true;
            }
            case 0x4031: {
                bool ok = false;
                if (password_) {
                    std::uint8_t input[41];
                    std::memcpy(input, password_->data(), 32);
                    input[32] = ':';
                    std::memcpy(input + 33, kChallenge, 8);
                    char hex[64];
                    Sha256Hex(input, sizeof input, hex);
                    ok = std::memcmp(hex, p.Body() + 24, 64) == 0;
                }
                std::uint8_t session[32];
                std::memset(session, ok ? 0x5A : 0, sizeof session);
                mixer.Send(hvtest::WirePacket(0x4032, p.transno, hvtest::WireCommonBody(0, 0, 0, ok ? 0 : 1), session));
                return true;
            }
            default: return false;
        }
    }

    std::mutex m_;
    std::optional<std::array<std::uint8_t, 32>> password_;
    std::deque<std::pair<std::uint16_t, std::uint32_t>> forced_;
    bool refuseFirst_ = false;
};

// Answers the form's next modal show (on the UI thread, inside its loop).
void WhenModal(TCustomForm* form, std::function<void()> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, form, answer] {
        if (!form->Modal()) return;
        timer->stop();
        timer->deleteLater();
        answer();
    });
    timer->start(5);
}

class Main : public maintest::TestMain {
public:
    using maintest::TestMain::TestMain;
    using TFmMain::ConnectMixer;
    using TFmMain::WMMSG_ProcConnRes;
};

class Login : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        commtest::MakeDefaultHv470Image();
        commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
        previousLink = InstallMixerComm(std::make_unique<THvMixerComm>(commtest::FastSettings()));
        notice.reset(new TFmCommMsg(nullptr));
        password.reset(new TFmAppPasswdInputWin(nullptr));
        main.reset(new Main(&calls));
        main->AfterConstruction();
        // A prompt that no step of the test answers is cancelled, so that a
        // fault shows as a failure rather than a wait without end.
        watchdog.setInterval(2000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (!password->Modal()) return;
            unexpectedPrompts++;
            password->CtlBtnCancel->Click();
        });
        watchdog.start();
        // The registered mixer: the fake one on loopback.
        MIXER_REGIST_INFO& e = GetAppData()->MixerRegist;
        e.IpAddr[0] = 127;
        e.IpAddr[3] = 1;
        e.TcpPort = mixer.Port();
        e.RegistNo = 1;
        e.ModelKind = MODEL_KIND_HV470;
    }
    void TearDown() override {
        EXPECT_EQ(unexpectedPrompts, 0);
        watchdog.stop();
        main.reset();
        password.reset();
        notice.reset();
        hvtest::Pump();
        InstallMixerComm(std::move(previousLink));
        AllocGlobalData();
    }

    // The password stored with the registered mixer's data, which a connection opens.
    void StorePassword(const std::string& text) {
        SetStoredPassword(1, Enciphered(text).data());
        main->StoreMixerImage(1);
    }
    std::array<std::uint8_t, 32> Stored() {
        std::array<std::uint8_t, 32> s;
        std::memcpy(s.data(), GetSysDataHv470()->StoredPassword, 32);
        return s;
    }
    // Types into the password dialog at its next show and confirms (or cancels).
    void TypeAtNextPrompt(const std::string& text, bool confirm = true) {
        WhenModal(password.get(), [this, text, confirm] {
            prompts.push_back(password->Mode());
            tcpOpenAtPrompt.push_back(GetMixerComm()->IsTcpOpen());
            password->EditPasswd->SetText(UnicodeString(text));
            password->EditRePasswd->SetText(UnicodeString(text));
            if (confirm)
                password->CtlBtnOK->Click();
            else
                password->CtlBtnCancel->Click();
        });
    }
    bool Online(int timeoutMs = 10000) {
        return hvtest::PumpUntil([] { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }, timeoutMs);
    }
    // Waits until the window has settled offline after a failure.
    bool SettledOffline(int timeoutMs = 5000) {
        return hvtest::PumpUntil([&] { return main->Connected == 0 && notice->ConnectBusy == 0; }, timeoutMs);
    }
    void ExpectOffline() {
        EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
        EXPECT_EQ(main->Connected, 0);
        EXPECT_EQ(notice->ConnectBusy, 0);
        EXPECT_EQ(GetAppData4()->PaintThreadId, 0u) << "the repaint posting is free again";
        EXPECT_FALSE(GetMixerComm()->IsTcpOpen());
        EXPECT_FALSE(notice->Visible());
    }
    std::vector<Bytes> Bodies(std::uint16_t cmd) {
        std::vector<Bytes> out;
        for (const FakePacket& p : mixer.ReceivedOf(cmd)) out.push_back(BodyOf(p));
        return out;
    }

    FakeMixer mixer;
    LoginMixer login{mixer};
    std::unique_ptr<THvMixerComm> previousLink;
    std::unique_ptr<TFmCommMsg> notice;
    std::unique_ptr<TFmAppPasswdInputWin> password;
    maintest::Calls calls;
    std::unique_ptr<Main> main;
    std::vector<int> prompts;
    std::vector<bool> tcpOpenAtPrompt;
    QTimer watchdog;
    int unexpectedPrompts = 0;
    // Boxes that a test does not catch itself are answered here.
    hvtest::BoxRecorder anyBox;
};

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
    EXPECT_EQ(main->Connected, 1);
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
    TypeAtNextPrompt("Abcdef12");
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    // After the refusal the next connect answer asks again; the operator gives up.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.ReceivedOf(0x4021).size() == 1; }, 5000));
    TypeAtNextPrompt("", false);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return prompts.size() == 2; }, 5000));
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
        PostMessage(main->Handle(), WM_APP + 104, 0, 0);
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
