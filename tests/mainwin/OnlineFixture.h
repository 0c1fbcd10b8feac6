// The main window online against the fake mixer with the real link: a
// mixer side of the login with real password material, answers to the
// window's modal dialogs, and a fixture with the main window, the wait
// window and the password dialog made as the program makes them.
#pragma once

#include <gtest/gtest.h>

#include <zlib.h>

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Apppasswdinputwin.h"
#include "BoxRecorder.h"
#include "Commmsg.h"
#include "FakeDevices.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "OnlineMain.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "TestSupport.h"

namespace onlinetest {

using hvtest::Bytes;
using hvtest::FakeMixer;
using hvtest::FakePacket;

inline constexpr std::uint8_t kChallenge[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

inline std::array<std::uint8_t, 32> Plain(const std::string& text) {
    std::array<std::uint8_t, 32> p{};
    std::memcpy(p.data(), text.data(), std::min<size_t>(text.size(), 32));
    return p;
}

inline std::array<std::uint8_t, 32> Enciphered(const std::string& text) {
    std::array<std::uint8_t, 32> plain = Plain(text), out{};
    EXPECT_EQ(AesEncrypt(plain.data(), 32, out.data(), nullptr, 32), 32);
    return out;
}

// The bodies the mixer must receive, built here from their definitions.
inline Bytes ExpectedPasswordBody(const std::string& text) {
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

inline Bytes ExpectedAuthenticateBody(const std::string& text) {
    const auto plain = Plain(text);
    Bytes input(plain.begin(), plain.end());
    input.push_back(':');
    input.insert(input.end(), kChallenge, kChallenge + 8);
    char hex[64];
    Sha256Hex(input.data(), static_cast<unsigned>(input.size()), hex);
    Bytes body(24 + 64, 0);
    std::copy(hex, hex + 64, body.begin() + 24);
    return body;
}

inline Bytes BodyOf(const FakePacket& p) { return Bytes(p.Body(), p.Body() + p.bodyLength); }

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
    void RefusePasswordChanges() {
        std::lock_guard<std::mutex> lock(m_);
        refuseChanges_ = true;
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
            case 0x4021:
            case 0x4041: {
                // A first password, or a change of the password the mixer has.
                const bool change = p.cmd == 0x4041;
                std::uint8_t checked[40];
                std::memcpy(checked, p.Body() + 24, 8);
                bool ok = AesDecrypt(p.Body() + 32, 32, checked + 8, nullptr, 32) == 32 &&
                          Crc32(checked, 40) == hvtest::GetBE32(p.Body() + 64) &&
                          (change ? password_ && !refuseChanges_ : !password_ && !refuseFirst_);
                if (ok) {
                    password_.emplace();
                    std::memcpy(password_->data(), checked + 8, 32);
                }
                mixer.SendPacket(static_cast<std::uint16_t>(p.cmd + 1), p.transno,
                                 hvtest::WireCommonBody(0, 0, 0, ok ? 0 : 0xFF));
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
    bool refuseChanges_ = false;
};

// Runs its action each time the widget it watches is hidden; it goes with
// its owner.
class HideWatch : public QObject {
public:
    HideWatch(QObject* owner, std::function<void()> hidden) : QObject(owner), hidden_(std::move(hidden)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) hidden_();
        return false;
    }

private:
    std::function<void()> hidden_;
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        commtest::MakeDefaultHv470Image();
        commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
        // The device search reaches the fake devices' socket only.
        THvCommSettings settings = commtest::FastSettings();
        settings.BroadcastAddress = "127.0.0.1";
        settings.DeviceSearchLocalPort = 0;
        settings.DeviceSearchRemotePort = net.Port();
        settings.IpConf.SearchIntervalMs = 40;
        settings.IpConf.SearchBudgetMs = 120;
        TuneLink(settings);
        previousLink = InstallMixerComm(std::make_unique<THvMixerComm>(settings));
        commLog.Attach(*GetMixerComm());
        notice.reset(new TFmCommMsg(nullptr));
        password.reset(new TFmAppPasswdInputWin(nullptr));
        main = std::make_unique<TOnlineMain>(&calls);
        // A prompt that no step of the test answers is cancelled, so that a
        // fault shows as a failure rather than a wait without end. A prompt
        // a step has answered is the program's to close (a slow run can take
        // a while): it is cancelled only if it is still up several ticks on.
        watchdog.setInterval(2000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (!password->Modal()) {
                promptAnswered = false;
                answeredTicks = 0;
                return;
            }
            if (promptAnswered && ++answeredTicks < kAnsweredPromptTicks) return;
            unexpectedPrompts++;
            password->CtlBtnCancel->Click();
        });
        password->Widget()->installEventFilter(new HideWatch(&watchdog, [this] {
            promptAnswered = false;
            answeredTicks = 0;
        }));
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
        // An answer whose show never came goes with its test: it must not
        // answer a later test's dialog.
        answers.reset();
        EXPECT_EQ(unexpectedPrompts, 0);
        // What the link did, for a test that failed.
        if (HasFailure()) std::cerr << commLog.Text();
        watchdog.stop();
        main.reset();
        password.reset();
        notice.reset();
        hvtest::Pump();
        InstallMixerComm(std::move(previousLink));
        AllocGlobalData();
    }

    // Lets a fixture change the link's settings before the link is made.
    virtual void TuneLink(THvCommSettings&) {}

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
    // Answers each of the form's next modal shows in turn, one answer per
    // show, on the UI thread inside the show's loop. The timer that waits
    // for the shows is gone once the last has been answered, or with the test.
    // A show ends when the form is hidden: the program may show it again
    // before the timer's next tick, so its end is taken from the hide itself.
    QPointer<QTimer> WhenModalInTurn(TCustomForm* form, std::vector<std::function<void()>> inTurn) {
        auto* timer = new QTimer(answers.get());
        auto next = std::make_shared<size_t>(0);
        auto answered = std::make_shared<bool>(false);  // the show that is up has had its answer
        form->Widget()->installEventFilter(new HideWatch(timer, [answered] { *answered = false; }));
        QObject::connect(timer, &QTimer::timeout, [this, timer, form, inTurn, next, answered] {
            if (!form->Modal()) {
                *answered = false;
                return;
            }
            if (*answered) return;
            *answered = true;
            if (form == password.get()) {
                promptAnswered = true;
                answeredTicks = 0;
            }
            if (++*next == inTurn.size()) {
                timer->stop();
                timer->deleteLater();
            }
            inTurn[*next - 1]();
        });
        timer->start(5);
        return timer;
    }
    QPointer<QTimer> WhenModal(TCustomForm* form, std::function<void()> answer) {
        return WhenModalInTurn(form, {std::move(answer)});
    }
    // Types into the password dialog at each of its next shows in turn and
    // confirms (or cancels): text and confirm per show.
    void TypeAtPrompts(const std::vector<std::pair<std::string, bool>>& typed) {
        std::vector<std::function<void()>> inTurn;
        for (const auto& [text, confirm] : typed) {
            inTurn.push_back([this, text, confirm] {
                prompts.push_back(password->Mode());
                tcpOpenAtPrompt.push_back(GetMixerComm()->IsTcpOpen());
                password->EditPasswd->SetText(UnicodeString(text));
                password->EditRePasswd->SetText(UnicodeString(text));
                if (confirm) password->CtlBtnOK->Click();
                else password->CtlBtnCancel->Click();
            });
        }
        WhenModalInTurn(password.get(), std::move(inTurn));
    }
    void TypeAtNextPrompt(const std::string& text, bool confirm = true) { TypeAtPrompts({{text, confirm}}); }
    // Connects to the registered mixer with its stored password, as the
    // automatic connection does, and waits for the console to be online.
    void GoOnline(const std::string& pass = "Online#12") {
        login.SetPassword(pass);
        StorePassword(pass);
        ASSERT_EQ(main->ConnectMixer(1, true), 1);
        ASSERT_TRUE(Online());
    }
    bool Online(int timeoutMs = 10000) {
        return hvtest::PumpUntil([] { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }, timeoutMs);
    }
    // Waits until the window has settled offline after a failure.
    bool SettledOffline(int timeoutMs = 5000) {
        return hvtest::PumpUntil([&] { return main->Connected() == 0 && notice->ConnectBusy == 0; }, timeoutMs);
    }
    void ExpectOffline() {
        EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
        EXPECT_EQ(main->Connected(), 0);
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
    hvtest::FakeDeviceNet net;
    std::unique_ptr<THvMixerComm> previousLink;
    std::unique_ptr<TFmCommMsg> notice;
    std::unique_ptr<TFmAppPasswdInputWin> password;
    maintest::Calls calls;
    std::unique_ptr<TOnlineMain> main;
    std::vector<int> prompts;
    std::vector<bool> tcpOpenAtPrompt;
    QTimer watchdog;
    static constexpr int kAnsweredPromptTicks = 5;
    bool promptAnswered = false;
    int answeredTicks = 0;
    int unexpectedPrompts = 0;
    commtest::CommLogLines commLog;
    // The timers that answer modal shows.
    std::unique_ptr<QObject> answers = std::make_unique<QObject>();
    // Boxes that a test does not catch itself are answered here.
    hvtest::BoxRecorder anyBox;
};

}  // namespace onlinetest
