// The system settings window and the password commands online, against
// the fake mixer with the real link: OK transfers the system data, a
// transfer that could not start is made by the next OK, and a changed login
// password reaches the mixer and serves the next login.
#include "OnlineFixture.h"

#include "Utilitywinhv470.h"

using namespace onlinetest;

namespace {

constexpr std::uint16_t kSystemRecord = 0x1020;

class SettingsOnlineTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        notice->OnShow = [this](TObject*) { ++noticeShows; };
    }
    // A transfer the mixer holds open waits for its answer as long as the
    // test needs, without asking again.
    void TuneLink(THvCommSettings& settings) override { settings.AnswerWaitMs = 60000; }
    // Every mode change shows the communicating notice once, and its end
    // closes it: waits until `count` have ended.
    bool Ended(int count) {
        return hvtest::PumpUntil([&] { return noticeShows >= count && !notice->Visible(); }, 5000);
    }
    int noticeShows = 0;
    // Answers the password dialog's next shows in turn, each once it is up.
    void AnswerShows(std::vector<std::function<void()>> inTurn) {
        auto next = std::make_shared<size_t>(0);
        const TNotifyEvent prior = password->OnShow;
        password->OnShow = [this, prior, inTurn, next](TObject* s) {
            if (prior) prior(s);
            if (*next < inTurn.size()) QTimer::singleShot(0, answers.get(), inTurn[(*next)++]);
        };
    }
    void TypeChange(const std::string& old, const std::string& next) {
        password->EditOldPasswd->SetText(UnicodeString(old));
        password->EditPasswd->SetText(UnicodeString(next));
        password->EditRePasswd->SetText(UnicodeString(next));
        password->CtlBtnOK->Click();
    }
};

}  // namespace

TEST_F(SettingsOnlineTest, OkTransfersTheSystemDataAndATransferThatCouldNotStartIsMadeByTheNextOk) {
    GoOnline();
    ASSERT_TRUE(Ended(1)) << "the initial synchronisation";
    auto* window = NewForm<TFmUtilityWinHv470>(main->Form());
    window->SetInitActiveSheet();
    window->LoadData();
    window->SysLevelItemPeakCtlCmb->SetItemIndex(2);
    mixer.ClearReceived();
    // Another transfer runs, held open by the mixer until the window's OK
    // has been refused with code 1. It carries the window's change already
    // (its record is built once the mixer answers), so the mixer's copy it
    // leaves in the image is the window's too.
    {
        TDataCriticalSection scope(true);
        GetCurDataHv470()->Settings.LevelPeakHold = 2;
    }
    mixer.HoldAnswers(0x2011);
    ASSERT_EQ(GetMixerComm()->ModeChgSystemData(0), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.HeldCount() == 1; })) << "the transfer waits for the mixer";
    hvtest::BoxRecorder boxes;
    window->CtlBtnOK->Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "システムエラー[COMM] (コード：1)");
    EXPECT_EQ(window->ModalResult(), 0) << "the window stays open";
    {
        TDataCriticalSection scope(false);
        EXPECT_EQ(GetCurDataHv470()->Settings.LevelPeakHold, 2) << "the image holds the change";
    }
    mixer.ReleaseHeld();
    ASSERT_TRUE(Ended(2));
    ASSERT_EQ(mixer.ReceivedOf(kSystemRecord).size(), 1u);

    // Nothing new, and still the next OK transfers what the mixer lacks.
    window->CtlBtnOK->Click();
    EXPECT_EQ(window->ModalResult(), mrOk);
    ASSERT_TRUE(Ended(3));
    EXPECT_EQ(mixer.ReceivedOf(kSystemRecord).size(), 2u);
    EXPECT_EQ(mixer.SystemRecord()[8], 2) << "the peak hold, first of the wire record's settings";
    EXPECT_FALSE(window->TransferPending());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE);
    // A further OK without changes transfers nothing.
    window->SetModalResult(0);
    window->CtlBtnOK->Click();
    hvtest::Pump(50);
    EXPECT_EQ(mixer.ReceivedOf(kSystemRecord).size(), 2u);
}

TEST_F(SettingsOnlineTest, AChangedLoginPasswordReachesTheMixerAndServesTheNextLogin) {
    GoOnline("Online#12");
    ASSERT_TRUE(Ended(1));
    // A wrong current password brings the dialog back; the right one sends.
    AnswerShows({[this] { TypeChange("Wrong#999", "Change#34"); }, [this] { TypeChange("Online#12", "Change#34"); }});
    main->ChangePassword();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Stored() == Enciphered("Change#34"); }));
    EXPECT_EQ(login.Password(), Plain("Change#34"));
    EXPECT_EQ(Bodies(0x4041).size(), 1u);
    EXPECT_EQ(Bodies(0x4041)[0], ExpectedPasswordBody("Change#34"));
    EXPECT_TRUE(password->EditPasswd->Text().IsEmpty()) << "no password stays in the dialog";

    // The next login authenticates with the new password, from the store.
    main->DisconnectMixer();
    mixer.ClearReceived();
    ASSERT_EQ(main->ConnectMixer(1, true), 1);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !Bodies(0x4031).empty(); }));
    EXPECT_EQ(Bodies(0x4031).back(), ExpectedAuthenticateBody("Change#34"));
    ASSERT_TRUE(Ended(2)) << "logged in and synchronised";
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE);
}

TEST_F(SettingsOnlineTest, ARefusedPasswordChangeAsksAgain) {
    GoOnline("Online#12");
    ASSERT_TRUE(Ended(1));
    login.RefusePasswordChanges();
    int shows = 0;
    AnswerShows({[&] {
                     ++shows;
                     TypeChange("Online#12", "Change#34");
                 },
                 [&] {
                     ++shows;
                     password->CtlBtnCancel->Click();
                 }});
    main->ChangePassword();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return shows == 2; }));
    EXPECT_EQ(Stored(), Enciphered("Online#12")) << "the refused password is not stored";
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_ONLINE) << "the connection stays";
}
