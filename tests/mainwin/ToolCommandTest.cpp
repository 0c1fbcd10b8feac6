// The Tool and Help menus' commands and rules: the items of the registered
// external programs and their start, the panel lock and its marks, the
// manual, the version window; and the end of an operation-log download.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "CommandMain.h"
#include "Commwin.h"
#include "Datafolder.h"
#include "Getdata.h"
#include "Hv470mtxlabelwin.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Logdownloadwin.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainlink.h"
#include "Mainmenu.h"
#include "Mainwindows.h"
#include "Mtxlabelwin.h"
#include "Mxrregistwin.h"
#include "Nicselectwin.h"
#include "OnlineFixture.h"
#include "RecordingLink.h"
#include "SetterImage.h"
#include "TestSupport.h"
#include "Versionwin.h"

namespace {

class ToolCommands : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = NewMainForm();
        Cmd().Clipboard() = new THvClipboard();
    }
    TMenuItem* Item(const char* name) { return MenusOf(*main).Item(name); }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    TCommandWindows& Windows() { return WindowsOf(*main); }
    static void Program(int entry, const char* title, const char* app, const char* args = "", const char* dir = "") {
        EXT_APP_DATA& a = GetAppData()->ExtApp[entry];
        std::memset(&a, 0, sizeof a);
        std::strcpy(a.Title, title);
        std::strcpy(a.App, app);
        std::strcpy(a.Args, args);
        std::strcpy(a.Dir, dir);
    }
    void DownloadEnded(LPARAM result) {
        TMessage m;
        m.Msg = WM_APP_DOWNLOAD_RES;
        m.LParam = result;
        FormOf(*main).Dispatch(m);
    }
};

}  // namespace

TEST_F(ToolCommands, TheToolMenuShowsTheRegisteredProgramsInTheirPlaces) {
    Program(0, "Recorder", "/usr/bin/rec");
    Program(1, "Lights", "/usr/bin/lights");
    Program(2, "No program", "");  // a title without a program stays hidden
    Program(4, "Projector", "/usr/bin/pj");
    Item("UIMenuTool")->Click();
    const char* const captions[] = {"&1 Recorder", "&2 Lights", "", "", "&5 Projector", "", "", ""};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        TMenuItem* item = Item(("UIMenuToolRunApp" + std::to_string(i + 1)).c_str());
        EXPECT_EQ(item->Caption().ToUtf8(), captions[i]);
        EXPECT_EQ(item->Visible(), captions[i][0] != 0);
        EXPECT_EQ(item->Tag, i);
    }
    EXPECT_TRUE(Item("N9")->Visible()) << "before the program registration";
    EXPECT_TRUE(Item("N10")->Visible()) << "one separator before the programs";
    EXPECT_TRUE(Item("N20")->Visible()) << "and one after them, before the version-up";

    // None registered: no program items, and one separator where theirs were.
    for (int i = 0; i < 8; ++i) Program(i, "", "");
    Item("UIMenuTool")->Click();
    EXPECT_TRUE(Item("N9")->Visible());
    EXPECT_EQ(Item("N10")->Visible() + Item("N20")->Visible(), 1);
    EXPECT_TRUE(Item("N16")->Visible()) << "one separator between the lock and the adapter items";
    EXPECT_FALSE(Item("N8")->Visible());
}

TEST_F(ToolCommands, AProgramStartsWithItsArgumentsAndNoShell) {
    const UnicodeString folder = GetDataFolder() + "run/";
    QDir().mkpath(folder.Q());
    const std::string marker = (folder + "started; $HOME").ToUtf8();
    QFile::remove(QString::fromStdString(marker));
    // The argument text's quotes keep the blank; ";" and "$" are only text.
    Program(2, "Touch", "touch", ("\"" + marker + "\"").c_str());
    Item("UIMenuTool")->Click();
    hvtest::BoxRecorder yes(mrYes);  // the command line confirmed
    Item("UIMenuToolRunApp3")->Click();
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return QFile::exists(QString::fromStdString(marker)); }, 10000));
    // An entry outside the eight, or an empty one, starts nothing.
    Cmd().RunApp(8);
    Cmd().RunApp(-1);
    Cmd().RunApp(5);
}

TEST_F(ToolCommands, TheLockCommandsMarkAndOnlineSetTheMixersLock) {
    hvtest::RecordingLink link;
    // Offline the mark changes and nothing is sent.
    Cmd().UIMenuToolLockClick(nullptr);
    EXPECT_TRUE(Item("UIMenuToolLock")->Checked());
    EXPECT_FALSE(Item("UIMenuToolUnlock")->Checked());
    EXPECT_TRUE(link.Entries().empty());

    maintest::OnlineUser(0, {});
    Cmd().UIMenuToolUnlockClick(nullptr);
    EXPECT_TRUE(Item("UIMenuToolUnlock")->Checked());
    EXPECT_EQ(+GetCurDataHv470()->ToolLock, 0);
    Cmd().UIMenuToolLockClick(nullptr);
    EXPECT_EQ(+GetCurDataHv470()->ToolLock, 1);
    ASSERT_FALSE(link.Entries().empty());
    EXPECT_EQ(link.Entries().back().Id, 0x0A020000u);
    EXPECT_EQ(link.Entries().back().Number(), 1);

    // The next opening marks the item from the mixer's state.
    GetCurDataHv470()->ToolLock = 0;
    Item("UIMenuTool")->Click();
    EXPECT_TRUE(Item("UIMenuToolUnlock")->Checked());
    EXPECT_FALSE(Item("UIMenuToolLock")->Checked());
    EXPECT_TRUE(Item("UIMenuToolLockUnit")->Enabled());
    EXPECT_FALSE(Item("UIMenuToolNic")->Enabled()) << "the adapter is chosen offline only";
}

TEST_F(ToolCommands, TheAdapterCommandIsTheHv470sOnly) {
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    GetAppData()->LocalIpAddr = 0x0A000001;
    // Were the dialog shown, it would be cancelled and counted.
    int shown = 0;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (int i = 0; i < FormOf(*main).ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TFmNicSelectWin*>(FormOf(*main).Components(i)); d && d->Modal()) {
                ++shown;
                d->SetModalResult(mrCancel);
            }
    });
    timer->start(5);
    Cmd().UIMenuToolNicClick(nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(GetAppData()->LocalIpAddr, 0x0A000001u);
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    Cmd().UIMenuToolNicClick(nullptr);
    EXPECT_EQ(shown, 1) << "the HV470's adapter choice, cancelled";
    EXPECT_EQ(GetAppData()->LocalIpAddr, 0x0A000001u) << "a cancelled choice changes nothing";
    delete timer;
}

TEST_F(ToolCommands, TheChosenAdapterIsTheLinksAndTheSettingsAddress) {
    // One adapter with the address 192.168.1.5.
    const TFmNicSelectWin::TAdapterQuery saved = TFmNicSelectWin::AdapterQuery;
    TFmNicSelectWin::AdapterQuery = [](IP_ADAPTER_INFO* info, ULONG* size) -> ULONG {
        if (!info || *size < sizeof(IP_ADAPTER_INFO)) {
            *size = sizeof(IP_ADAPTER_INFO);
            return ERROR_BUFFER_OVERFLOW;
        }
        std::memset(info, 0, *size);
        std::strcpy(info->AdapterName, "eth0");
        std::strcpy(info->IpAddressList.IpAddress.String, "192.168.1.5");
        std::strcpy(info->IpAddressList.IpMask.String, "255.255.255.0");
        return ERROR_SUCCESS;
    };
    GetAppData()->LocalIpAddr = 0;
    GetMixerComm()->LocalIPAddr = 0;
    int shown = 0;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (int i = 0; i < FormOf(*main).ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TFmNicSelectWin*>(FormOf(*main).Components(i)); d && d->Modal()) {
                ++shown;
                d->NicStringGrid->SetRow(1);
                d->BtnOK->Click();
            }
    });
    timer->start(5);
    Cmd().UIMenuToolNicClick(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GetMixerComm()->LocalIPAddr.load(), 0xC0A80105u) << "the first octet most significant";
    EXPECT_EQ(GetAppData()->LocalIpAddr, 0xC0A80105u);
    // Chosen again: already in use, so the OK changes nothing.
    Cmd().UIMenuToolNicClick(nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(GetAppData()->LocalIpAddr, 0xC0A80105u);
    delete timer;
    TFmNicSelectWin::AdapterQuery = saved;
}

TEST_F(ToolCommands, TheManualMissingIsReported) {
    hvtest::BoxRecorder boxes;
    Cmd().UIMenuHelpContentClick(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7140).ToUtf8());
    EXPECT_EQ(boxes.boxes[0].type, mtWarning);
}

TEST_F(ToolCommands, AboutShowsTheVersionWindowAndFreesIt) {
    bool shown = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (!Windows().VersionWindow || !Windows().VersionWindow->Modal()) return;
        shown = true;
        timer->stop();
        timer->deleteLater();
        Windows().VersionWindow->SetModalResult(mrOk);
    });
    timer->start(5);
    Cmd().UIMenuHelpAboutClick(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Windows().VersionWindow, nullptr);
}

TEST_F(ToolCommands, TheEndOfALogDownloadWritesTheFileAndClosesTheDialog) {
    QDir(GetDataFolder().Q()).mkpath("Log");
    struct Case {
        LPARAM result;
        const char* name;
        int box;
        bool written;
    } cases[] = {
        {0, "day1", 4110, false},  // the download failed
        {1, "day1", 4109, true},
        {0x10001, "day2", 4109, true},   // the low 16 bits count
        {1, "../outside", 4110, false},  // a name that would leave the log folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new TFmLogDownloadWin(&FormOf(*main));
        window->FileName = c.name;
        window->OnStartDownload = [](TObject*) {};
        window->OnCancelDownload = [](TObject*, TCloseAction*) {};
        Windows().LogDownloadWindow = window;
        const QString file = (GetDataFolder() + "Log/" + c.name + ".txt").Q();
        QFile::remove(file);
        hvtest::BoxRecorder boxes;
        DownloadEnded(c.result);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, LoadResStr(c.box).ToUtf8());
        EXPECT_EQ(QFile::exists(file), c.written);
        EXPECT_EQ(Windows().LogDownloadWindow, nullptr);
        EXPECT_EQ(window->ModalResult(), mrOk);
        EXPECT_FALSE(window->OnStartDownload);
        EXPECT_FALSE(window->OnCancelDownload);
        delete window;
    }
    EXPECT_FALSE(QFile::exists((GetDataFolder() + "outside.txt").Q()));
    // Without a dialog a failure is still reported.
    hvtest::BoxRecorder boxes;
    DownloadEnded(0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

namespace {

// The device search of the registration reaches the fake devices on loopback only.
class ToolCommandsOnline : public onlinetest::OnlineTest {
protected:
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(main->Window()); }
    TCommandWindows& Windows() { return WindowsOf(main->Window()); }
};

}  // namespace

TEST_F(ToolCommandsOnline, TheMixerRegistrationIsTheCommandsWindowWhileShown) {
    bool ownWindow = false, bound = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (int i = 0; i < FormOf(main->Window()).ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TFmMxrRegistWin*>(FormOf(main->Window()).Components(i)); d && d->Modal()) {
                ownWindow = Windows().MxrRegistWindow == d;
                bound = static_cast<bool>(d->OnChangeMixer);
                d->CtlButtonClose->Click();
            }
    });
    timer->start(5);
    Cmd().UIMenuToolRegMixerClick(nullptr);
    delete timer;
    EXPECT_TRUE(ownWindow);
    EXPECT_TRUE(bound) << "a changed registration reaches the main window";
    EXPECT_EQ(Windows().MxrRegistWindow, nullptr);
}

TEST_F(ToolCommands, ADoubleClickOnTheStatusBarShowsTheCommunicationLogOnlyWhileItIsOn) {
    auto window = std::make_unique<TFmCommWin>(nullptr);
    TFmCommWin* const previous = FmCommWin;
    FmCommWin = window.get();
    GetAppData()->DebugFlag = 0;
    Cmd().StatusBarDblClick(nullptr);
    EXPECT_FALSE(window->Visible());
    GetAppData()->DebugFlag = 1;
    Cmd().StatusBarDblClick(nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_FALSE(window->Modal());
    FmCommWin = previous;
}

TEST_F(ToolCommandsOnline, AboutAsksTheMixerForItsVersionsWhileTheyAreUnknown) {
    GoOnline();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (Windows().VersionWindow && Windows().VersionWindow->Modal()) Windows().VersionWindow->SetModalResult(mrOk);
    });
    timer->start(5);
    // Known: nothing asked. Unknown: asked. The requests arrive in order, so
    // once the second has, a request of the first would have too.
    GetConsoleVersion()[0] = 1;
    Cmd().UIMenuHelpAboutClick(nullptr);
    EXPECT_EQ(Windows().VersionWindow, nullptr);
    std::memset(GetConsoleVersion(), 0, 5);
    Cmd().UIMenuHelpAboutClick(nullptr);
    delete timer;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return !mixer.ReceivedOf(0x20B1).empty(); }, 5000)) << "the version request";
    EXPECT_EQ(mixer.ReceivedOf(0x20B1).size(), 1u) << "asked once, for the unknown versions";
    EXPECT_EQ(Windows().VersionWindow, nullptr);
}

// The channel label command opens the open family's editor for one modal
// show, kept in its registry field while shown; its menu item stays hidden.
TEST_F(ToolCommands, TheChannelLabelCommandShowsTheFamilysEditorOnce) {
    struct Case {
        BYTE model;
        bool hv470;
    } cases[] = {{MODEL_KIND_HV470, true}, {MODEL_KIND_HV680, false}};
    for (const Case& c : cases) {
        if (c.hv470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
        int shown = 0;
        bool kept = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&] {
            for (int i = 0; i < FormOf(*main).ComponentCount(); ++i) {
                auto* form = dynamic_cast<TCustomForm*>(FormOf(*main).Components(i));
                const bool editor = c.hv470 ? dynamic_cast<TFmHV470MtxLabelWin*>(form) != nullptr
                                            : dynamic_cast<TFmMtxLabelWin*>(form) != nullptr;
                if (!editor || !form->Modal()) continue;
                ++shown;
                kept = (c.hv470 ? Windows().Hv470MtxLabelWindow : Windows().MtxLabelWindow) == form;
                form->SetModalResult(mrCancel);
            }
        });
        timer->start(5);
        Cmd().UIMenuToolMtrxLabelClick(nullptr);
        delete timer;
        EXPECT_EQ(shown, 1) << int(c.model);
        EXPECT_TRUE(kept) << int(c.model);
        EXPECT_EQ(Windows().MtxLabelWindow, nullptr);
        EXPECT_EQ(Windows().Hv470MtxLabelWindow, nullptr);
        MenusOf(*main).Open(*main, ToolMenuRows());
        EXPECT_FALSE(Item("UIMenuToolMtrxLabel")->Visible()) << int(c.model);
    }
}
