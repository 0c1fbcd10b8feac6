// The mixer's long operations with the main window online against the fake
// mixer: the firmware update (the file check, the blocks on the wire, the
// mixer's refusal and error, a send the link refuses, a lost connection),
// the version-up command's password lock, and the P-NOTCH measurement with
// its dialog (the mixer's results, Cancel, the time-out, a lost connection).
#include <gtest/gtest.h>

#include <zlib.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Assignpanel.h"
#include "Datafolder.h"
#include "Dialogfolder.h"
#include "Dnotchwin.h"
#include "Hvcrypt.h"
#include "Mainform.h"
#include "Mainlink.h"
#include "Mainshared.h"
#include "Mainwindows.h"
#include "OnlineFixture.h"
#include "Progresswin.h"
#include "Switchbtnbig.h"
#include "Upgradewin.h"

namespace onlinetest {
namespace {

std::string Text(int id) { return LoadResStr(id).ToUtf8(); }

// An update file as the maker of the mixer's firmware builds one: the
// payload with its pad count as last byte, enciphered, and the payload's
// CRC-32 behind it (little-endian unless asked otherwise).
Bytes Firmware(size_t payload, bool bigEndianCrc = false) {
    Bytes plain(payload);
    for (size_t i = 0; i < payload; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const size_t pad = 16 - payload % 16;
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes file(plain.size());
    EXPECT_EQ(AesEncrypt(plain.data(), static_cast<int>(plain.size()), file.data(), nullptr, 32),
              static_cast<int>(plain.size()));
    const auto crc = static_cast<std::uint32_t>(crc32(0L, plain.data(), static_cast<uInt>(payload)));
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndianCrc ? 24 - 8 * i : 8 * i;
        file.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return file;
}

TEST(FirmwareCheck, OnlyAFileWhoseLittleEndianTrailerIsThePayloadsCrcPasses) {
    Bytes wrongCrc = Firmware(100);
    wrongCrc.back() ^= 0x01;
    Bytes badLength = Firmware(100);
    badLength.insert(badLength.end() - 4, 0x00);  // the cipher text is no whole number of blocks
    const struct {
        const char* name;
        Bytes file;
        bool valid;
    } cases[] = {
        {"valid", Firmware(16390), true},
        {"valid, one byte", Firmware(1), true},
        {"wrong CRC", wrongCrc, false},
        {"CRC big-endian", Firmware(16390, true), false},
        {"bad length", badLength, false},
        {"four bytes", Bytes{1, 2, 3, 4}, false},
        {"empty", Bytes{}, false},
        {"all ones", Bytes(20, 0xFF), false},
        {"no payload, trailer of 0xFF",
         [] {
             Bytes plain(16, 16), file(16);
             AesEncrypt(plain.data(), 16, file.data(), nullptr, 32);
             file.insert(file.end(), 4, 0xFF);
             return file;
         }(),
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(TFmUpgradeWin::CheckFirmware(c.file), c.valid) << c.name;
}

class FirmwareUpdate : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        path = hvtest::PublicFolder() + "/update.hfw";
    }
    void TearDown() override {
        if (main) FreeWindow(WindowsOf(main->Window()).UpgradeWindow);
        OnlineTest::TearDown();
    }
    void Write(const Bytes& file) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
    }
    // The update window as the version-up command opens it (not modally
    // here), the results routed to the window.
    TFmUpgradeWin* Open() {
        auto* win = NewForm<TFmUpgradeWin>(main->Form());
        WindowsOf(main->Window()).UpgradeWindow = win;
        GetMixerComm()->OnUpgradeResult = [this](GE_MIXER_VERUP_EVENT_TYPE e) { main->PostVerupRes(e); };
        win->LblVersionSelect->SetCaption(UnicodeString(path.toStdString().c_str()));
        win->SetRunEnabled(true);
        return win;
    }
    // The mixer's answer to update requests: `answer` returns the notice
    // code for the n-th start/end (0xA010) or block (0xA030) request, or -1
    // to stay silent; anything else is answered as the fake mixer does.
    void Answer(std::function<int(const FakePacket&, int n)> answer) {
        mixer.SetResponder(
            [answer, counts = std::make_shared<std::map<int, int>>()](const FakePacket& p, FakeMixer& m) {
                if (p.cmd != 0xA010 && p.cmd != 0xA030) return false;
                const int code = answer(p, (*counts)[p.cmd]++);
                if (code < 0) return true;
                const std::uint16_t id = p.cmd == 0xA010 ? p.Identifier() : 0;
                m.SendPacket(static_cast<std::uint16_t>(p.cmd + 0x10), p.transno,
                             hvtest::WireCommonBody(id, p.Option1(), 0, static_cast<std::uint32_t>(code)));
                return true;
            });
    }
    std::vector<std::pair<int, std::uint32_t>> Controls() {
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const FakePacket& p : mixer.ReceivedOf(0xA010)) out.push_back({p.Identifier(), p.Option2()});
        return out;
    }

    QString path;
};

TEST_F(FirmwareUpdate, TheMixerReceivesTheFileUnchangedInBlocksAndTheConsoleGoesOffline) {
    GoOnline();
    const Bytes file = Firmware(16390);  // 16,404 bytes: one whole block and 20 bytes
    ASSERT_EQ(file.size(), 16404u);
    Write(file);
    TFmUpgradeWin* win = Open();
    win->CobBoxSelectObj->SetItemIndex(2);  // AEC DSP
    maintest::BoxRecorder boxes(mrOk);
    win->CtlBtnRunClick(nullptr);

    EXPECT_EQ(boxes.texts, (std::vector<std::string>{Text(7193), Text(7191)}));
    EXPECT_EQ(mixer.UpgradeImage(), file);
    EXPECT_EQ(mixer.UpgradeBlockTargets(), (std::vector<std::uint16_t>{2, 2}));
    EXPECT_EQ(Controls(), (std::vector<std::pair<int, std::uint32_t>>{{0, 16404}, {1, 16404}}));
    for (const FakePacket& p : mixer.ReceivedOf(0xA010)) EXPECT_EQ(p.Option1(), 2);
    ASSERT_NE(win->ProgressWindow(), nullptr);
    EXPECT_EQ(win->ProgressWindow()->ProgressBar->Max(), 2);
    EXPECT_EQ(win->ProgressWindow()->ProgressPos(), 2);
    EXPECT_FALSE(win->IsUpgrading());
    EXPECT_FALSE(win->FileOpen());
    EXPECT_TRUE(SettledOffline());
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    EXPECT_FALSE(win->Visible()) << "the update window is closed";
}

// The browse dialog opens in the data folder, not where the program was
// started; once a file of the kind was chosen, in that file's folder; each
// firmware kind keeps its own.
TEST_F(FirmwareUpdate, TheBrowseDialogOpensInTheDataFolderOrWhereTheLastFileOfItsKindWas) {
    ForgetFileDialogFolders();
    const QString elsewhere = hvtest::PublicFolder() + "/firmware";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString chosen = elsewhere + "/main.hfw";
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFmUpgradeWin* win = Open();
    maintest::FileAnswers answers({UnicodeString(chosen), UnicodeString(), UnicodeString()});
    win->CtlBtnBrowseClick(nullptr);
    EXPECT_EQ(win->LblVersionSelect->Caption().ToUtf8(), chosen.toStdString());
    win->CtlBtnBrowseClick(nullptr);
    win->CobBoxSelectObj->SetItemIndex(1);  // Main DSP
    win->CtlBtnBrowseClick(nullptr);
    ASSERT_EQ(answers.requests.size(), 3u);
    EXPECT_EQ(answers.requests[0].initialDir.ToUtf8(), GetDataFolder().ToUtf8());
    EXPECT_EQ(answers.requests[1].initialDir.ToUtf8(), (elsewhere + "/").toStdString());
    EXPECT_EQ(answers.requests[2].initialDir.ToUtf8(), GetDataFolder().ToUtf8()) << "another kind";
    ForgetFileDialogFolders();
}

TEST_F(FirmwareUpdate, AFileThatFailsTheCheckOrACancelledRunSendsNothing) {
    GoOnline();
    Bytes file = Firmware(1000);
    file[10] ^= 0x40;
    Write(file);
    TFmUpgradeWin* win = Open();
    {
        maintest::BoxRecorder no(mrCancel);
        win->CtlBtnRunClick(nullptr);
        EXPECT_EQ(no.texts, (std::vector<std::string>{Text(7193)}));
    }
    maintest::BoxRecorder boxes(mrOk);
    win->CtlBtnRunClick(nullptr);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{Text(7193), Text(7192)}));
    EXPECT_TRUE(mixer.ReceivedOf(0xA010).empty());
    EXPECT_FALSE(win->FileOpen());
    EXPECT_EQ(win->ProgressWindow(), nullptr);
}

// Each way an update fails ends with the error box while the progress was
// up, the file closed, the window idle, and no end request sent.
TEST_F(FirmwareUpdate, RefusalErrorAndLostConnectionEndWithTheErrorBox) {
    GoOnline();
    const Bytes file = Firmware(3 * 16384 + 100);
    Write(file);
    const struct {
        const char* name;
        std::function<int(const FakePacket&, int)> answer;
        size_t blocks;  // blocks the mixer received
        bool online;    // still online afterwards
    } cases[] = {
        {"start refused", [](const FakePacket& p, int) { return p.cmd == 0xA010 ? 1 : 0; }, 0, true},
        {"second block refused", [](const FakePacket& p, int n) { return p.cmd == 0xA030 && n == 1 ? 5 : 0; }, 2, true},
        {"end refused", [](const FakePacket& p, int) { return p.cmd == 0xA010 && p.Identifier() == 1 ? 1 : 0; }, 4,
         true},
        {"connection lost at the third block",
         [this](const FakePacket& p, int n) {
             if (p.cmd == 0xA030 && n == 2) {
                 mixer.CloseConnection();
                 return -1;
             }
             return 0;
         },
         3, false},
    };
    for (const auto& c : cases) {
        if (!main->Connected()) GoOnline();
        mixer.ClearReceived();
        Answer(c.answer);
        TFmUpgradeWin* win = Open();
        maintest::BoxRecorder boxes(mrOk);
        win->CtlBtnRunClick(nullptr);
        ASSERT_GE(boxes.texts.size(), 2u) << c.name;
        EXPECT_EQ(boxes.texts[0], Text(7193)) << c.name;
        EXPECT_EQ(boxes.texts[1], Text(7190)) << c.name;
        EXPECT_EQ(mixer.UpgradeBlockTargets().size(), c.blocks) << c.name;
        const Bytes image = mixer.UpgradeImage();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin())) << c.name << ": blocks from the file";
        EXPECT_FALSE(win->FileOpen()) << c.name;
        EXPECT_FALSE(win->IsUpgrading()) << c.name;
        EXPECT_EQ(win->BlocksSent(), 0) << c.name;
        if (c.online) {
            EXPECT_EQ(main->Connected(), 1) << c.name;
            EXPECT_TRUE(win->Visible() || WindowsOf(main->Window()).UpgradeWindow == win)
                << c.name << ": the window stays";
        } else {
            EXPECT_TRUE(SettledOffline()) << c.name;
            EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), Text(7001)), 1) << c.name;
        }
        // A late acceptance of a step that ended sends nothing.
        const size_t controls = mixer.ReceivedOf(0xA010).size();
        win->SendNextBlock();
        hvtest::Pump();
        EXPECT_EQ(mixer.ReceivedOf(0xA010).size(), controls) << c.name;
        FreeWindow(WindowsOf(main->Window()).UpgradeWindow);
    }
}

TEST_F(FirmwareUpdate, AStartTheLinkRefusesShowsItsErrorAndStops) {
    // Offline the link has no connection to send on.
    const Bytes file = Firmware(500);
    Write(file);
    TFmUpgradeWin* win = Open();
    maintest::BoxRecorder boxes(mrOk);
    win->CtlBtnRunClick(nullptr);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], Text(7193));
    EXPECT_NE(boxes.texts[1], Text(7190)) << "the communication error of code 3, not the update's";
    EXPECT_FALSE(win->FileOpen());
    EXPECT_EQ(win->ProgressWindow(), nullptr);
}

TEST_F(FirmwareUpdate, TheWindowShowsTheChosenTargetsVersion) {
    BYTE* v = GetConsoleVersion();
    std::memset(v, 0, 32);
    TFmUpgradeWin* win = Open();
    EXPECT_EQ(win->LblVision->Caption().ToUtf8(), "-.--R--");
    win->UpdateVersionView();
    EXPECT_EQ(win->LblVision->Caption().ToUtf8(), "0.00R00");
    const BYTE dsp[5] = {1, 0, 3, 0, 2};
    std::memcpy(v + 8, dsp, 5);
    win->CobBoxSelectObj->SetItemIndex(1);
    win->CobBoxSelectObjSelect(win->CobBoxSelectObj);
    EXPECT_EQ(win->LblVision->Caption().ToUtf8(), "1.03R02");
    EXPECT_EQ(win->PanelSelctObj->Caption().ToUtf8(), "  MAIN DSP");
    EXPECT_EQ(win->CobBoxSelectObj->Height(), 26);
}

TEST_F(FirmwareUpdate, TheMixersVersionAnswerRefreshesTheShownWindow) {
    GoOnline();
    TFmUpgradeWin* win = Open();
    win->Show();
    // The fake mixer answers with the bytes 0, 1, 2 ... 31.
    ASSERT_EQ(GetMixerComm()->SendFirmVersionReq(), 0u);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return win->LblVision->Caption().ToUtf8() == "0.12R34"; }));
    win->CobBoxSelectObj->SetItemIndex(2);
    win->CobBoxSelectObjChange(win->CobBoxSelectObj);
    EXPECT_EQ(win->LblVision->Caption().ToUtf8(), "16.1718R1920");
    win->Hide();
}

TEST_F(FirmwareUpdate, BrowseOffersTheTargetsFileTypeAndEnablesTheRun) {
    Write(Firmware(100));
    auto* win = NewForm<TFmUpgradeWin>(main->Form());
    WindowsOf(main->Window()).UpgradeWindow = win;
    EXPECT_FALSE(win->CtlBtnRun->Enabled());
    std::vector<std::string> filters;
    bool choose = false;
    const TFileDialogHook previous = SetFileDialogHook([&](const TFileDialogRequest& r, UnicodeString& name, int&) {
        filters.push_back(r.filter.ToUtf8());
        name = UnicodeString(path.toStdString().c_str());
        return choose;
    });
    win->CobBoxSelectObj->SetItemIndex(1);
    win->CtlBtnBrowseClick(nullptr);  // cancelled
    EXPECT_EQ(win->LblVersionSelect->Caption().ToUtf8(), "");
    EXPECT_FALSE(win->CtlBtnRun->Enabled());
    choose = true;
    win->CtlBtnBrowseClick(nullptr);
    SetFileDialogHook(previous);
    EXPECT_EQ(filters, (std::vector<std::string>{"Main DSP|*.mdsp", "Main DSP|*.mdsp"}));
    EXPECT_EQ(win->LblVersionSelect->Caption().ToUtf8(), path.toStdString());
    EXPECT_TRUE(win->CtlBtnRun->Enabled());
    EXPECT_TRUE(win->RunButton->Enabled());
    // Another target keeps the chosen file.
    win->CobBoxSelectObj->SetItemIndex(0);
    win->CobBoxSelectObjSelect(win->CobBoxSelectObj);
    EXPECT_EQ(win->LblVersionSelect->Caption().ToUtf8(), path.toStdString());
}

// --- the version-up command's lock ------------------------------------------------------------

uint32_t g_now = 0;
uint32_t Now() { return g_now; }

class VersionUp : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        previousClock_ = SetVerupClock(Now);
        ResetVerupLock();
        mainwin::VerupDigest(u"Verup#123", GetAppData3()->PasswordDigest);
        // The update window, once open, is closed again at once.
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            if (main && WindowsOf(main->Window()).UpgradeWindow && WindowsOf(main->Window()).UpgradeWindow->Modal()) {
                ++windowsShown;
                WindowsOf(main->Window()).UpgradeWindow->SetModalResult(mrCancel);
            }
        });
        closer_.start(5);
    }
    void TearDown() override {
        closer_.stop();
        SetVerupClock(previousClock_);
        ResetVerupLock();
        OnlineTest::TearDown();
    }
    int windowsShown = 0;

private:
    TVerupClock previousClock_ = nullptr;
    QTimer closer_;
};

TEST_F(VersionUp, FiveWrongEntriesLockTheCommandForThirtySecondsAndARightOneClearsTheCount) {
    const struct {
        uint32_t now;
        const char* typed;  // null: no prompt may come
        int box;            // 0: the update window opens
    } steps[] = {
        {1000, "wrong1", 7173},
        {1001, "wrong2", 7173},
        {1002, "wrong3", 7173},
        {1003, "wrong4", 7173},
        {1004, "wrong5", 7173},  // the fifth locks
        {1020, nullptr, 7189},
        {1033, nullptr, 7189},
        {1034, "wrong6", 7173},  // 30 s after the lock: asked again,
                                 // locked anew
        {1050, nullptr, 7189},
        {1064, "Verup#123", 0},  // right: the window opens and the count is cleared
        {1065, "wrong7", 7173},
        {1066, "Verup#123", 0},
    };
    for (const auto& step : steps) {
        g_now = step.now;
        const size_t promptsBefore = prompts.size();
        const int windowsBefore = windowsShown;
        if (step.typed) TypeAtNextPrompt(step.typed);
        maintest::BoxRecorder boxes(mrOk);
        main->UIMenuToolVerupClick(nullptr);
        EXPECT_EQ(prompts.size(), promptsBefore + (step.typed ? 1 : 0)) << step.now;
        if (step.box) {
            EXPECT_EQ(boxes.texts, (std::vector<std::string>{Text(step.box)})) << step.now;
            EXPECT_EQ(windowsShown, windowsBefore) << step.now;
        } else {
            EXPECT_TRUE(boxes.texts.empty()) << step.now;
            EXPECT_EQ(windowsShown, windowsBefore + 1) << step.now;
            EXPECT_EQ(WindowsOf(main->Window()).UpgradeWindow, nullptr) << "freed once it closed";
        }
    }
}

TEST_F(VersionUp, WithoutAPasswordTheOperatorSetsOneAndThenEntersIt) {
    std::memset(GetAppData3()->PasswordDigest, 0, sizeof GetAppData3()->PasswordDigest);
    // Each prompt, as it comes, gets the same password (the set dialog and
    // then the entry follow each other without a turn of the loop between).
    QTimer typer;
    QObject::connect(&typer, &QTimer::timeout, [this] {
        if (!password->Modal() || password->ModalResult() != 0) return;
        prompts.push_back(password->Mode());
        password->EditPasswd->SetText("First#123");
        password->EditRePasswd->SetText("First#123");
        password->CtlBtnOK->Click();
    });
    typer.start(5);
    maintest::BoxRecorder boxes(mrOk);
    main->UIMenuToolVerupClick(nullptr);
    EXPECT_EQ(prompts, (std::vector<int>{1, 0}));
    EXPECT_EQ(windowsShown, 1);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{Text(7175)}));
}

// --- the P-NOTCH measurement --------------------------------------------------------------------

class Pnotch : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        previousMaker_ = SetDnotchWindowMaker(nullptr);
        RegisterDnotchWindow();
        panel = new TAssignPanel(nullptr, 3);
        panel->SetCH(71);  // MATRIX 5
    }
    void TearDown() override {
        delete panel;
        SetDnotchWindowMaker(previousMaker_);
        OnlineTest::TearDown();
    }
    // The mixer answers each control kind of the P-NOTCH request with a
    // status (-1: no answer).
    void Answer(std::function<int(std::uint16_t kind)> status) {
        mixer.SetResponder([status](const FakePacket& p, FakeMixer& m) {
            if (p.cmd != 0xB010) return false;
            const int s = status(p.Identifier());
            if (s >= 0)
                m.SendPacket(0xB020, p.transno,
                             hvtest::WireCommonBody(p.Identifier(), p.Option1(), static_cast<std::uint32_t>(s), 0));
            return true;
        });
    }
    // While the measurement's dialog is up, `act` runs once on it. The
    // dialog is then the program's to close; one still up kCloseBoundMs
    // after the act fails the test, naming what the act awaited, and is
    // closed, so that a fault shows as a failure and not as a wait without
    // end (the dialog's own end comes only after 210 s).
    void WhileMeasuring(std::function<void(TFmDnotchWin&)> act, std::string awaited = "the dialog closed") {
        auto* timer = new QTimer(answers.get());
        auto since = std::make_shared<QElapsedTimer>();
        QObject::connect(timer, &QTimer::timeout, [this, timer, act, since, awaited] {
            auto* d = dynamic_cast<TFmDnotchWin*>(WindowsOf(main->Window()).DnotchWindow);
            if (!since->isValid()) {
                if (!d || !d->Modal()) return;
                since->start();
                act(*d);
                return;
            }
            if (!d || !d->Modal()) {
                timer->stop();
                return;
            }
            if (since->elapsed() < kCloseBoundMs) return;
            timer->stop();
            ADD_FAILURE() << "the P-NOTCH dialog was still up " << kCloseBoundMs
                          << " ms after the act; awaited: " << awaited << " (the mixer "
                          << (mixer.Connected() ? "still has" : "has no") << " connection; " << mixer.Connections()
                          << " accepted)";
            d->StopOpenTimer();
            d->Close();
        });
        timer->start(5);
    }
    static constexpr int kCloseBoundMs = 20000;
    // The P-NOTCH requests received, once at least `count` are there.
    std::vector<std::pair<int, int>> Requests(size_t count = 1) {
        mixer.WaitForCount(0xB010, count);
        std::vector<std::pair<int, int>> out;
        for (const FakePacket& p : mixer.ReceivedOf(0xB010)) out.push_back({p.Identifier(), p.Option1()});
        return out;
    }
    // The operator switches the P-NOTCH on and confirms.
    std::vector<std::string> Measure() {
        maintest::BoxRecorder boxes(mrOk);
        panel->MainSwitch->SetBtnState(true);
        main->EvtSngPnotchSwitchChange(panel, true);
        hvtest::PumpUntil([&] { return boxes.texts.size() >= 2; }, 2000);
        EXPECT_EQ(WindowsOf(main->Window()).DnotchWindow, nullptr) << "freed once it closed";
        return boxes.texts;
    }

    TAssignPanel* panel = nullptr;

private:
    TDnotchWindowMaker previousMaker_;
};

TEST_F(Pnotch, EachResultOfTheMixerClosesTheDialogWithItsMessage) {
    GoOnline();
    const struct {
        int status;
        int box;
    } cases[] = {{2, 7196}, {3, 7197}, {4, 7198}, {1, 7195}};
    for (const auto& c : cases) {
        mixer.ClearReceived();
        Answer([&c](std::uint16_t kind) { return kind == 0 ? c.status : -1; });
        EXPECT_EQ(Measure(), (std::vector<std::string>{Text(7161), Text(c.box)})) << c.status;
        EXPECT_EQ(Requests(), (std::vector<std::pair<int, int>>{{0, 5}})) << "start, MATRIX 5";
    }
}

TEST_F(Pnotch, TheRequestCarriesTheMatrixNumberAndNothingGoesOutOffline) {
    main->ControlPnotch(0, 67);
    main->ControlPnotch(1, 67);
    main->ControlPnotch(2, 67);
    GoOnline();
    mixer.ClearReceived();
    Answer([](std::uint16_t) { return 0; });
    main->ControlPnotch(0, 67);
    main->ControlPnotch(0, 82);
    EXPECT_EQ(Requests(2), (std::vector<std::pair<int, int>>{{0, 1}, {0, 16}}));
    // Releasing before the start sends nothing.
    main->ControlPnotch(3, 70);
    hvtest::Pump();
    EXPECT_EQ(mixer.ReceivedOf(0xB010).size(), 2u);
}

TEST_F(Pnotch, AResultOfNoKnownKindOnlyClosesTheDialog) {
    GoOnline();
    Answer([](std::uint16_t) { return 0; });
    WhileMeasuring([this](TFmDnotchWin&) { PostMessage(main->Form()->Handle(), WM_APP_PNOTCH_RES, 0, 0); });
    maintest::BoxRecorder boxes(mrOk);
    panel->MainSwitch->SetBtnState(true);
    main->EvtSngPnotchSwitchChange(panel, true);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{Text(7161)}));
    EXPECT_EQ(WindowsOf(main->Window()).DnotchWindow, nullptr);
}

TEST_F(Pnotch, CancelStopsTheMeasurementAndTheLateResultIsStillReported) {
    GoOnline();
    // The start is acknowledged (status 0); the cancel ends it as cancelled.
    Answer([](std::uint16_t kind) { return kind == 1 ? 1 : 0; });
    WhileMeasuring([](TFmDnotchWin& d) { d.CtlBtnCancel->Click(); });
    EXPECT_EQ(Measure(), (std::vector<std::string>{Text(7161), Text(7195)}));
    EXPECT_EQ(Requests(2), (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}}));
}

TEST_F(Pnotch, WithoutAnswerTheDialogGivesUpAtItsEndAndAbortsTheMeasurement) {
    GoOnline();
    // The start is acknowledged, and then no result comes.
    Answer([](std::uint16_t) { return 0; });
    int last = 0;
    WhileMeasuring([&last](TFmDnotchWin& d) {
        // The bar's whole run, tick by tick (about 210 s on the clock).
        d.StopOpenTimer();
        while (d.Modal() && d.ProgressBar->Position() < TFmDnotchWin::kProgressMax) d.OpenTimerTimer(nullptr);
        last = d.ProgressBar->Position();
    });
    EXPECT_EQ(Measure(), (std::vector<std::string>{Text(7161), Text(7197)}));
    EXPECT_EQ(last, TFmDnotchWin::kProgressMax);
    EXPECT_EQ(Requests(2), (std::vector<std::pair<int, int>>{{0, 5}, {16, 5}}));
    EXPECT_FALSE(panel->MainSwitch->BtnState());
}

TEST_F(Pnotch, ALostConnectionClosesTheDialogWithItsTimerStopped) {
    GoOnline();
    Answer([](std::uint16_t) { return 0; });
    WhileMeasuring([&](TFmDnotchWin&) { mixer.CloseConnection(); }, "the lost connection to close the dialog");
    maintest::BoxRecorder boxes(mrOk);
    panel->MainSwitch->SetBtnState(true);
    main->EvtSngPnotchSwitchChange(panel, true);
    EXPECT_EQ(WindowsOf(main->Window()).DnotchWindow, nullptr);
    EXPECT_TRUE(SettledOffline());
    EXPECT_EQ(boxes.texts.front(), Text(7161));
    EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), Text(7001)), 1);
}

}  // namespace
}  // namespace onlinetest
