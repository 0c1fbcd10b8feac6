// The splash window, the start-up and offline choices, the version window and
// the log download dialog.
#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "Commmsg.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Logdownloadwin.h"
#include "Offlinemsg.h"
#include "Splashwin.h"
#include "Startupmsg.h"
#include "TestSupport.h"
#include "Versionwin.h"

namespace {

// A splash window whose closings are counted.
struct SplashProbe {
    // Valid only while Gone() is false, since the window is freed after it closes.
    TFmSplashWin* splash;
    // Watches the window's token without keeping it alive; a token that has expired or turned
    // false means the window is gone.
    std::weak_ptr<bool> alive;
    int closes = 0;
    explicit SplashProbe(unsigned timerMs) {
        splash = new TFmSplashWin(nullptr);
        splash->FormCreate(splash);
        splash->splashTimer->SetInterval(timerMs);
        alive = splash->AliveToken();
        // The window's own handler is kept and still called after the count, because the count
        // alone would replace its closing behaviour. The new handler holds this, so the probe must
        // not move and must outlive the window.
        auto close = splash->OnClose;
        splash->OnClose = [this, close](TObject* s, TCloseAction& a) {
            ++closes;
            close(s, a);
        };
        splash->Show();
    }
    bool Gone() const { return alive.expired() || !*alive.lock(); }
    ~SplashProbe() {
        // Deletes only a window that is still there, as after a failed assertion; one that has
        // closed is already freed.
        if (!Gone()) delete splash;
    }
};

}  // namespace

TEST(Splash, FormCreationAfterTheTimerClosesItAtOnce) {
    SplashProbe p(10);
    // With 10 ms and no HandOver yet, the timer comes first: it stops and sets ReadyFlag but
    // leaves the window open.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return p.splash->ReadyFlag == 1; }));
    EXPECT_FALSE(p.splash->splashTimer->Enabled());
    EXPECT_EQ(p.closes, 0);
    p.splash->HandOver();
    EXPECT_EQ(p.closes, 1);
    // The close is counted inside HandOver, while the window itself may go later in the event
    // loop. The count is read again afterwards to catch a second close.
    EXPECT_TRUE(hvtest::PumpUntil([&] { return p.Gone(); }));
    EXPECT_EQ(p.closes, 1);
}

TEST(Splash, TimerAfterFormCreationClosesIt) {
    // The other order: HandOver comes while the 60 ms are still running, so the timer is the later
    // event and does the closing.
    SplashProbe p(60);
    p.splash->HandOver();
    EXPECT_EQ(p.closes, 0) << "the splash stays until its time is up";
    EXPECT_TRUE(p.splash->Visible());
    ASSERT_TRUE(hvtest::PumpUntil([&] { return p.Gone(); }));
    EXPECT_EQ(p.closes, 1);
}

// A window that asks the operator something never shows under the splash
// (stay-on-top, it would take the clicks meant for the window): the splash
// hides as the window begins, and still closes once at the later of its two
// closing events.
TEST(Splash, HidesWhenAWindowThatAsksTheOperatorBeginsAndStillClosesOnce) {
    SplashProbe p(60);
    ASSERT_TRUE(p.splash->Visible());
    TFmStartupMsg choice(nullptr);
    // Starts as true so that the test fails if the callback below never runs.
    bool splashWithChoice = true;
    // Runs inside ShowModal's event loop, the one place where the splash can be looked at while
    // the choice is up. Setting the result then lets ShowModal return.
    QTimer::singleShot(0, [&] {
        splashWithChoice = p.splash->Visible();
        choice.SetModalResult(mrCancel);
    });
    choice.ShowModal();
    EXPECT_FALSE(splashWithChoice);
    EXPECT_EQ(p.closes, 0);
    p.splash->HandOver();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return p.Gone(); }));
    EXPECT_EQ(p.closes, 1);
    // A handler left behind would refer to a window that no longer exists.
    EXPECT_FALSE(Application->OnModalBegin) << "the splash takes its handler along";
}

TEST(StartupChoice, OkRightAwayMeansOnline) {
    TFmStartupMsg dialog(nullptr);
    EXPECT_TRUE(dialog.CtrlRadioOnline->Checked());
    EXPECT_EQ(dialog.CtrlRadioOnline->Caption(), LoadResStr(2101));
    dialog.CtlBtnOkClick(dialog.CtlBtnOk);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(dialog.GetStartMode(), 1);

    TFmStartupMsg offline(nullptr);
    offline.CtrlRadioOnline->SetChecked(false);
    offline.CtlRadioOffline->SetChecked(true);
    offline.CtlBtnOkClick(offline.CtlBtnOk);
    EXPECT_EQ(offline.GetStartMode(), 0);
}

TEST(StartupChoice, OfflineChoiceDefaultsToNewData) {
    TFmOfflineMsg dialog(nullptr);
    // The choice stays 0 until OK is clicked, although a radio button is already checked. OK then
    // gives 3 for new data and 2 for the user's saved data.
    EXPECT_EQ(dialog.GetOfflineChoice(), 0);
    EXPECT_TRUE(dialog.CtlRadioNewHv470->Checked());
    dialog.CtlBtnOkClick(dialog.CtlBtnOk);
    EXPECT_EQ(dialog.GetOfflineChoice(), 3);

    TFmOfflineMsg saved(nullptr);
    saved.CtlRadioNewHv470->SetChecked(false);
    saved.CtlRadioUser->SetChecked(true);
    saved.CtlBtnOkClick(saved.CtlBtnOk);
    EXPECT_EQ(saved.GetOfflineChoice(), 2);
}

TEST(CommNotice, BesideTheMainWindowAndCentredOnlyOnAMaximisedOne) {
    TForm main(nullptr);
    main.SetBounds(100, 50, 800, 600);
    main.Show();
    TFmCommMsg notice(nullptr);
    notice.PlaceBeside(&main);
    // The notice goes 20 right of and 60 below the window's corner: 100 + 20 and 50 + 60.
    EXPECT_EQ(notice.Left(), 120);
    EXPECT_EQ(notice.Top(), 110);
    notice.CenterOnMain(&main);
    EXPECT_EQ(notice.Left(), 120) << "a window not maximised leaves the notice where it was";
    EXPECT_EQ(notice.Top(), 110);

    main.SetWindowState(wsMaximized);
    // The new size may arrive only through the event loop, so the test waits until the width has
    // left 800.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return main.Width() != 800; }));
    notice.CenterOnMain(&main);
    // Each half is cut to a whole number before subtracting. For a width of 1920 this gives 960 -
    // 166 = 794, where (1920 - 333) / 2 would give 793.
    EXPECT_EQ(notice.Left(), main.Width() / 2 - 333 / 2);
    EXPECT_EQ(notice.Top(), main.Height() / 2 - 88 / 2);
}

TEST(LogDownload, AnEmptyNameIsRefused) {
    std::vector<std::string> boxes;
    // Catches the message boxes so that no real one waits for a click. The hook writes to a local
    // list, so the previous one must be put back before the test ends.
    TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString& msg, TMsgDlgType, TMsgDlgButtons) {
        boxes.push_back(msg.ToUtf8());
        return mrOk;
    });
    TFmLogDownloadWin dialog(nullptr);
    int starts = 0;
    dialog.OnStartDownload = [&](TObject*) { ++starts; };
    dialog.CtlBtnOkClick(dialog.CtlBtnOk);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{LoadResStr(4107).ToUtf8()});

    dialog.FileNameEdit->SetText("show log");
    // The same dialog is used again: the refusal must not keep a later click with a name from
    // starting the download.
    dialog.CtlBtnOkClick(dialog.CtlBtnOk);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(dialog.FileName, AnsiString("show log"));
    SetMessageDlgHook(previous);
}

TEST(Version, ProgramVersionAndTheConsoleOnline) {
    AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    {
        TFmVersionWin offline(nullptr);
        EXPECT_EQ(offline.LabelAppVer->Caption().ToUtf8(), "Version 1.03 Revision 00");
        EXPECT_FALSE(offline.LabelRemoteVer->Visible());
        // The fourth label carries a text of the program's own, inside the panel.
        EXPECT_FALSE(offline.LabelCopyright->Caption().IsEmpty());
        EXPECT_LE(offline.LabelCopyright->Top() + offline.LabelCopyright->Height(), offline.Panel1->ClientHeight());
    }
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // One digit for each byte: 1, 0, 3 give version 1.03 and 0, 2 give revision 02. They are set
    // before the window is made, which reads them as it is built.
    const uint8_t bytes[5] = {1, 0, 3, 0, 2};
    std::copy(std::begin(bytes), std::end(bytes), GetConsoleVersion());
    {
        TFmVersionWin online(nullptr);
        EXPECT_TRUE(online.LabelRemoteVer->Visible());
        EXPECT_EQ(online.LabelRemoteVerTitle->Caption().ToUtf8(), "ZQ-HV470/470VOK Console");
        EXPECT_EQ(online.LabelRemoteVer->Caption().ToUtf8(), "Version 1.03 Revision 02");
    }
    // The mode is still online here, so the dashes come from the five zeros and not from being
    // offline.
    std::fill(GetConsoleVersion(), GetConsoleVersion() + 5, 0);
    TFmVersionWin unknown(nullptr);
    EXPECT_EQ(unknown.LabelRemoteVer->Caption().ToUtf8(), "Version --.-- Revision ---");
    AllocGlobalData();
}
