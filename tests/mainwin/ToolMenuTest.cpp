// The Tool menu's registration and program commands: each opens its window
// as a command window of the main window and frees it after it closes; the
// program items follow the external program entries; a registered program
// starts in its folder with its arguments after the operator saw its
// command line, and the fader-unit repaint refreshes the unit window, which
// tells a unit still on its factory password from the first listing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

#include "Appregistwin.h"
#include "BoxRecorder.h"
#include "CommandMain.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "Machineregistwin.h"
#include "MainWindowFixture.h"
#include "Mainmenu.h"
#include "Mainwindows.h"
#include "Mxrunitregistwin.h"
#include "Paintmsg.h"
#include "Registfields.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace {

void Fill(EXT_APP_DATA& e, const char* title, const std::string& app, const std::string& dir, const char* args) {
    e = EXT_APP_DATA{};
    std::strcpy(e.Title, title);
    std::strcpy(e.App, app.c_str());
    std::strcpy(e.Dir, dir.c_str());
    std::strcpy(e.Args, args);
}

class ToolMenuTest : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        // The unit window searches the network: here only the loopback.
        THvCommSettings s = commtest::FastSettings();
        s.BroadcastAddress = "127.0.0.1";
        s.DeviceSearchLocalPort = 0;
        s.IpConf.SearchIntervalMs = 20;
        s.IpConf.SearchBudgetMs = 60;
        previous_ = InstallMixerComm(std::make_unique<THvMixerComm>(s));
        main = NewMainForm();
        folder = hvtest::PublicFolder() + "/tools";
        QDir().mkpath(folder + "/work");
    }
    // The program's own link comes back in place of the test's.
    void TearDown() override {
        main.reset();
        hvtest::Pump();
        InstallMixerComm(std::move(previous_));
        AllocGlobalData();
    }
    TMenuItem* Item(const char* name) { return MenusOf(*main).Item(name); }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    void OpenToolMenu() { Item("UIMenuTool")->Click(); }
    // Runs a command whose window shows modally, and ends the window once it
    // shows; true when `field` held a shown window meanwhile.
    bool RunAndClose(const char* item, TCustomForm* TCommandWindows::*field) {
        bool seen = false;
        std::function<void()> poll;
        poll = [&] {
            TCustomForm* w = WindowsOf(*main).*field;
            if (w && w->Visible() && w->Modal()) {
                seen = true;
                w->SetModalResult(mrCancel);
                return;
            }
            QTimer::singleShot(5, poll);
        };
        QTimer::singleShot(0, poll);
        Item(item)->Click();
        hvtest::Pump();
        return seen;
    }
    QString WriteRecorder() {
        const QString tool = folder + "/record.sh";
        QFile f(tool);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > ran.tmp\nmv ran.tmp ran.txt\n");
        f.close();
        ::chmod(tool.toLocal8Bit().constData(), 0755);
        return tool;
    }
    QStringList Ran() {
        const QString file = folder + "/work/ran.txt";
        if (!hvtest::PumpUntil([&] { return QFile::exists(file); }, 10000)) return {};
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        f.close();
        QFile::remove(file);
        return lines;
    }

    QString folder;

private:
    std::unique_ptr<THvMixerComm> previous_;
};

TEST_F(ToolMenuTest, ProgramItemsFollowTheEntries) {
    APP_CONFIG_DATA* app = GetAppData();
    Fill(app->ExtApp[0], "Viewer", "/bin/true", "", "");
    Fill(app->ExtApp[2], "Recorder", "/bin/true", "", "");
    Fill(app->ExtApp[3], "NoProgram", "", "", "");
    OpenToolMenu();
    for (int i = 0; i < 8; ++i) {
        TMenuItem* item = Item(("UIMenuToolRunApp" + std::to_string(i + 1)).c_str());
        ASSERT_NE(item, nullptr);
        const bool filled = i == 0 || i == 2;
        EXPECT_EQ(item->Visible(), filled) << i;
        EXPECT_EQ(item->Tag, i);
        if (!filled) {
            EXPECT_TRUE(item->Caption().IsEmpty()) << i;
        }
    }
    EXPECT_EQ(Item("UIMenuToolRunApp3")->Caption(), UnicodeString("&3 Recorder"));
}

TEST_F(ToolMenuTest, ARegisteredProgramRunsInItsFolderWithItsArgumentsOnceConfirmed) {
    const QString tool = WriteRecorder();
    const std::string work = (folder + "/work").toStdString();
    APP_CONFIG_DATA* app = GetAppData();
    Fill(app->ExtApp[1], "Recorder", tool.toStdString(), work, R"(one "two words" $HOME;id)");
    OpenToolMenu();
    {
        hvtest::BoxRecorder no(mrNo);
        Item("UIMenuToolRunApp2")->Click();
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_NE(no.boxes[0].text.find(tool.toStdString() + R"( one "two words" $HOME;id)"), std::string::npos)
            << "the whole command line is shown: " << no.boxes[0].text;
        EXPECT_NE(no.boxes[0].text.find(work), std::string::npos);
    }
    hvtest::Pump(50);
    EXPECT_FALSE(QFile::exists(folder + "/work/ran.txt")) << "No starts nothing";
    {
        hvtest::BoxRecorder yes(mrYes);
        Item("UIMenuToolRunApp2")->Click();
        EXPECT_EQ(yes.boxes.size(), 1u);
    }
    EXPECT_EQ(Ran(), (QStringList{QString::fromStdString(work), "[one]", "[two words]", "[$HOME;id]"}));
    {
        hvtest::BoxRecorder none(mrNo);
        Cmd().RunApp(1);
        EXPECT_TRUE(none.boxes.empty()) << "confirmed once for this command line";
    }
    EXPECT_EQ(Ran().size(), 4);
    std::strcpy(app->ExtApp[1].Args, "changed");
    {
        hvtest::BoxRecorder yes(mrYes);
        Cmd().RunApp(1);
        EXPECT_EQ(yes.boxes.size(), 1u) << "a changed entry is shown again";
    }
    EXPECT_EQ(Ran(), (QStringList{QString::fromStdString(work), "[changed]"}));
    hvtest::BoxRecorder none;
    Cmd().RunApp(8);
    Cmd().RunApp(-1);
    EXPECT_TRUE(none.boxes.empty());
}

TEST_F(ToolMenuTest, EachRegistrationCommandOpensItsWindowAndFreesIt) {
    EXPECT_TRUE(RunAndClose("UIMenuToolRegapp", &TCommandWindows::AppRegistWindow));
    EXPECT_EQ(WindowsOf(*main).AppRegistWindow, nullptr);
    EXPECT_TRUE(RunAndClose("UIMenuToolRegExternalDevice", &TCommandWindows::MachineRegistWindow));
    EXPECT_EQ(WindowsOf(*main).MachineRegistWindow, nullptr);
    EXPECT_TRUE(RunAndClose("UIMenuToolRegFaderUnit", &TCommandWindows::MxrUnitRegistWindow));
    EXPECT_EQ(WindowsOf(*main).MxrUnitRegistWindow, nullptr);
}

// The unit-state repaint refreshes the shown unit window's state columns.
TEST_F(ToolMenuTest, TheFaderUnitRepaintRefreshesTheShownUnitWindow) {
    UNIT_INFO_HV470& e = GetCurDataHv470()->PatchUnit.UnitInfo[0];
    e.UnitNo = 1;
    e.IpAddr[0] = 10;
    e.IpAddr[3] = 7;
    std::strcpy(e.PortText, "10000");
    bool refreshed = false;
    std::function<void()> poll;
    poll = [&] {
        auto* w = dynamic_cast<TFmMxrUnitRegistWin*>(WindowsOf(*main).MxrUnitRegistWindow);
        if (!w || !w->Visible() || w->Searching()) return QTimer::singleShot(5, poll);
        GetMeterDataHv470()->FaderUnitState.Unit[0].Connected = 1;
        GetMeterDataHv470()->FaderUnitState.Unit[0].AuthState = 1;
        Cmd().PaintFaderUnit();
        refreshed = w->CtlGridMixer->Cells(TFmMxrUnitRegistWin::COL_CONNECT, 1) == UnicodeString("NG");
        w->SetModalResult(mrCancel);
    };
    QTimer::singleShot(0, poll);
    Cmd().UIMenuToolRegFaderUnitClick(nullptr);
    EXPECT_TRUE(refreshed);
}

// Opened from the Tool menu, the unit window lists the units as it is made:
// a unit whose password block is the factory password's shows "初期状態"
// already then, a unit with a password of its own "OK".
TEST_F(ToolMenuTest, TheUnitWindowOfTheToolMenuTellsAUnitOnItsFactoryPassword) {
    const struct {
        const char* password;
        UnicodeString shown;
    } units[] = {{"Pilot27395", LoadResStr(3427)}, {"Booth#4321", "OK"}};
    ASSERT_EQ(Cmd().FactoryUnitPassword(), units[0].password);
    for (int n = 0; n < 2; ++n) {
        UNIT_INFO_HV470& e = GetCurDataHv470()->PatchUnit.UnitInfo[n];
        e.UnitNo = static_cast<BYTE>(n + 1);
        e.IpAddr[0] = 10;
        e.IpAddr[3] = static_cast<BYTE>(7 + n);
        std::strcpy(e.PortText, "10000");
        EncipherPasswordBlock(UnicodeString(units[n].password), e.Password);
    }
    std::vector<UnicodeString> shown;
    std::function<void()> poll;
    poll = [&] {
        auto* w = dynamic_cast<TFmMxrUnitRegistWin*>(WindowsOf(*main).MxrUnitRegistWindow);
        if (!w || !w->Visible() || w->Searching()) return QTimer::singleShot(5, poll);
        for (int row = 1; row <= 2; ++row)
            shown.push_back(w->CtlGridMixer->Cells(TFmMxrUnitRegistWin::COL_PASSWORD, row));
        w->SetModalResult(mrCancel);
    };
    QTimer::singleShot(0, poll);
    OpenToolMenu();
    Item("UIMenuToolRegFaderUnit")->Click();
    hvtest::Pump();
    ASSERT_EQ(shown.size(), 2u);
    for (int n = 0; n < 2; ++n) EXPECT_EQ(shown[n], units[n].shown) << units[n].password;
}

}  // namespace
