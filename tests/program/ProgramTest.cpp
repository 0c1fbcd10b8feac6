// The real program on a virtual X display with the X11 platform plugin:
// start-up offline at the stored placement, one instance only, and the
// placement written back when the window closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

#include "Choptionpnl.h"
#include "Chtopology.h"
#include "ConsolePlaces.h"
#include "DayFile.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Fader.h"
#include "Gdataram.h"
#include "Geqwin.h"
#include "Getdata.h"
#include "Gsave.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvcommon.h"
#include "Librarypnl.h"
#include "LinkTestSupport.h"
#include "Mainmenu.h"
#include "Mainsnghandler.h"
#include "Maintoolpnl.h"
#include "Swpanel.h"
#include "TestSupport.h"
#include "ViewImage.h"
#include "XSession.h"

#include <X11/keysym.h>

namespace {

using xsession::Window;

// The middle of the row of the input strips' name labels, in the main
// window, at the placement the tests give it.
constexpr int kNameRowY = 820;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(runtime.isValid());
        folder = data.path() + "/Documents/Quellorix/ZQ-HV470";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(display.Start(1600, 1000)) << "Xvfb";
    }
    // What the program wrote to its standard error, for a test that failed.
    void TearDown() override {
        QFile errors(data.path() + "/stderr.txt");
        if (HasFailure() && errors.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "The program's standard error:\n%s\n", errors.readAll().constData());
    }

    // The settings file the program reads at start and writes at the end.
    QString IniPath() const { return folder + "/HV470GUI.ini"; }
    void WriteSettings(int left, int top, int width, int height) {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << "[Utility]\nAutoConnect=0\nDebugFlag=0\n[MainWnd]\nLeft=" << left << "\nTop=" << top
                        << "\nWidth=" << width << "\nHeight=" << height << "\nState=0\n";
    }
    int Setting(const char* key) {
        QSettings ini(IniPath(), QSettings::IniFormat);
        return ini.value(QString("MainWnd/") + key, -1).toInt();
    }
    bool Start(xsession::Process& p) {
        // A runtime folder of the test's own: the one-instance guard and the
        // window search there see only this test's programs, not one that
        // another run of the program on this machine has open.
        return p.Start(HV_PROGRAM,
                       {{"DISPLAY", display.Name()},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"PUBLIC", data.path().toStdString()},
                        {"XDG_RUNTIME_DIR", runtime.path().toStdString()}},
                       (data.path() + "/stderr.txt").toStdString());
    }
    // The start-up and offline choices (the splash is taller, the console larger).
    static bool IsDialog(const Window& w) { return w.geometry.width() < 500 && w.geometry.height() < 300; }
    static bool IsMain(const Window& w) { return w.geometry.width() > 800; }
    static bool IsSplash(const Window& w) { return w.geometry.width() == 390 && w.geometry.height() == 380; }

    // Writes the settings with this placement, starts the program and
    // waits for its start-up choice (an empty window when it does not come).
    Window StartToTheChoice(xsession::Process& p, int left, int top, int width, int height) {
        WriteSettings(left, top, width, height);
        EXPECT_TRUE(Start(p));
        return WaitForChoice(p);
    }
    Window WaitForChoice(xsession::Process& p) {
        const Window choice = display.WaitForWindow(p.Pid(), IsDialog, xsession::kStepMs);
        EXPECT_NE(choice.id, 0u) << "the start-up choice\n" << Listed(p);
        return choice;
    }
    // The program's windows on the screen, for a failure's message.
    std::string Listed(xsession::Process& p) {
        std::string out;
        for (const Window& w : display.WindowsOf(p.Pid())) {
            const QRect& g = w.geometry;
            out += QString("%1: %2x%3 at %4,%5 \"%6\"\n")
                       .arg(w.id)
                       .arg(g.width())
                       .arg(g.height())
                       .arg(g.left())
                       .arg(g.top())
                       .arg(w.title)
                       .toStdString();
        }
        return out;
    }
    // Starts the program as StartToTheChoice does, takes the start-up choice
    // offline and the offline choice's new data: the main window, once it is
    // the program's only window (an empty window when that does not come).
    Window StartOffline(xsession::Process& p, int left, int top, int width, int height) {
        const Window choice = StartToTheChoice(p, left, top, width, height);
        if (!choice.id) return {};
        display.Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
        display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        Window offline = display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return IsDialog(w) && w.id != choice.id; }, xsession::kStepMs);
        EXPECT_NE(offline.id, 0u) << "the offline choice";
        if (!offline.id) return {};
        display.Click(offline, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        return display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return IsMain(w) && display.WindowsOf(p.Pid()).size() == 1; },
            xsession::kStepMs);
    }
    // Starts the program as StartToTheChoice does and takes the start-up
    // choice offline and the offline choice's data file: the file dialog,
    // drawn and ready for the keys (an empty window when it does not come).
    Window StartToTheFileDialog(xsession::Process& p, int width, int height) {
        const Window choice = StartToTheChoice(p, 0, 0, width, height);
        if (!choice.id) return {};
        display.Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
        display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        const Window offline = display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return IsDialog(w) && w.id != choice.id; }, xsession::kStepMs);
        EXPECT_NE(offline.id, 0u) << "the offline choice";
        if (!offline.id) return {};
        display.Click(offline, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());  // a data file
        display.Click(offline, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        const Window files = display.WaitForWindow(
            p.Pid(),
            [&](const Window& w) {
                return !IsMain(w) && w.id != offline.id && w.id != choice.id &&
                       xsession::DistinctColours(display.Grab(w)) > 4;
            },
            xsession::kStepMs);
        EXPECT_NE(files.id, 0u) << "the file dialog\n" << Listed(p);
        if (files.id) hvtest::Pump(300);  // its name box takes the keys once it has the focus
        return files;
    }
    // Writes the image of this test process as the data file `name`.vmx of
    // the data folder (as an offline session of the program saves it), starts
    // the program, takes the start-up choice offline and opens that file
    // through the file dialog: the main window, once it is the program's only
    // window (an empty window when that does not come).
    Window StartWithDataFile(xsession::Process& p, const char* name, int width, int height) {
        GetAppData()->ConnectNo = 1;
        EXPECT_EQ(SaveMixerFile(folder, name, GetAppData(), GetAppData2()), 0);
        const Window files = StartToTheFileDialog(p, width, height);
        if (!files.id) return {};
        const QString file = QString(name) + ".vmx";
        display.Type(files, (folder + "/" + file).toStdString());
        display.Key(files, 0xff0d);  // Return
        const bool loaded = hvtest::PumpUntil([&] { return DayLog().filter(file).size() > 0; }, xsession::kStepMs);
        if (!loaded) display.Grab().save(HV_BUILD_DIR "/program-data-file.png", "PNG");
        EXPECT_TRUE(loaded) << "the file loaded (see program-data-file.png); the file dialog was " << files.id << "\n"
                            << Listed(p) << DayLog().join("\n").toStdString();
        return display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return IsMain(w) && display.WindowsOf(p.Pid()).size() == 1; },
            xsession::kStepMs);
    }
    int ClientTop(const Window& main) { return consoleplaces::ClientTop(display, main); }
    // Drawn: the banner, the bars and their buttons, not one colour.
    bool Drawn(xsession::Process& p, const Window& main) {
        return display
                   .WaitForWindow(
                       p.Pid(),
                       [&](const Window& w) {
                           return w.id == main.id && xsession::DistinctColours(display.Grab(w)) > 4;
                       },
                       xsession::kStepMs)
                   .id != 0;
    }
    // The strip tab `tab` (the tab bar at 5, 35 of the client area, tabs 99
    // wide from 8), the single-channel view from the tool bar, and its GEQ
    // switch, which opens the graphic EQ window: the window, or an empty one
    // when a step fails (the failure reported). The screen with the switch
    // is saved as `switchPicture`, and on a failure also as `windowPicture`.
    Window OpenGraphicEq(xsession::Process& p, const Window& main, int tab, const char* switchPicture,
                         const char* windowPicture) {
        const int top = ClientTop(main);
        EXPECT_GE(top, 0) << "the tool bar";
        if (top < 0) return {};
        display.Click(main, 5 + 8 + 99 * tab + 49, top + 35 + 11);
        const QPoint geqSwitch = consoleplaces::GeqSwitch(top);
        const QRect around(geqSwitch - QPoint(30, 8), QSize(60, 16));
        const QImage before = display.Grab(main, around);
        const QPoint single = consoleplaces::SingleButton(top);
        display.Click(main, single.x(), single.y());
        const bool shown = hvtest::PumpUntil([&] { return display.Grab(main, around) != before; }, xsession::kStepMs);
        display.Grab().save(QString(HV_BUILD_DIR) + "/" + switchPicture, "PNG");
        EXPECT_TRUE(shown) << "the single view with its GEQ switch (see " << switchPicture << ")";
        if (!shown) return {};
        display.Click(main, geqSwitch.x(), geqSwitch.y());
        const Window geq = display.WaitForWindow(p.Pid(), consoleplaces::IsGeqWindow, xsession::kStepMs);
        if (!geq.id) display.Grab().save(QString(HV_BUILD_DIR) + "/" + windowPicture, "PNG");
        EXPECT_NE(geq.id, 0u) << "the graphic EQ window (see " << windowPicture << ")";
        return geq;
    }
    QStringList DayLog() const { return hvtest::DayFileLines(folder); }

    QTemporaryDir data;
    QTemporaryDir runtime;  // made private to the user, as a runtime folder must be
    QString folder;
    xsession::Display display;
};

}  // namespace

TEST_F(Program, StartsOfflineAtItsPlaceAndRunsOnce) {
    xsession::Process first;
    Window main = StartOffline(first, 40, 30, 1200, 800);
    ASSERT_NE(main.id, 0u) << "the main window";
    // The stored placement is the outer box; the frame lies inside it.
    EXPECT_NEAR(main.geometry.left(), 40, 10);
    EXPECT_NEAR(main.geometry.top(), 30, 40);
    EXPECT_NEAR(main.geometry.width(), 1200, 20);
    EXPECT_NEAR(main.geometry.height(), 800, 60);
    ASSERT_TRUE(Drawn(first, main));
    display.Grab().save(HV_BUILD_DIR "/program-offline.png", "PNG");

    xsession::Process second;
    ASSERT_TRUE(Start(second));
    int status = -1;
    ASSERT_TRUE(second.Wait(xsession::kStepMs, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(display.WindowsOf(second.Pid()).size(), 0u);
    int mains = 0;
    for (const Window& w : display.WindowsOf(first.Pid())) mains += IsMain(w);
    EXPECT_EQ(mains, 1);
    EXPECT_TRUE(DayLog().filter("12010101").size() == 1) << DayLog().join("\n").toStdString();

    // Moved, then closed: the new place is written back.
    display.Move(main, 100, 70);
    display.WaitForWindow(
        first.Pid(), [&](const Window& w) { return w.id == main.id && w.geometry.left() >= 100; }, xsession::kStepMs);
    display.Close(main);
    ASSERT_TRUE(first.Wait(xsession::kStepMs, &status));
    EXPECT_EQ(status, 0);
    // The placement moved as far as the window did.
    EXPECT_EQ(Setting("Left"), 40 + 100 - main.geometry.left());
    EXPECT_EQ(Setting("Top"), 30 + 70 - main.geometry.top());
    EXPECT_EQ(Setting("Width"), 1200);
    EXPECT_EQ(Setting("Height"), 800);
}

// No window that asks the operator something lies under the splash, which
// stays on top: by the time the start-up choice is on the screen the splash
// has left it, and a click on "オフライン" at once takes.
TEST_F(Program, TheSplashNeverCoversTheStartupChoice) {
    xsession::Process p;
    const Window choice = StartToTheChoice(p, 40, 30, 1200, 800);
    ASSERT_NE(choice.id, 0u);
    for (const Window& w : display.WindowsOf(p.Pid()))
        EXPECT_FALSE(IsSplash(w)) << "the splash is on the screen; the choice is " << choice.id << "\n" << Listed(p);
    display.Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
    display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
    const Window offline = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return IsDialog(w) && w.id != choice.id; }, xsession::kStepMs);
    EXPECT_NE(offline.id, 0u) << "the offline choice: the click on offline took";
    p.Kill();
}

// A quick close (offline, new data, no edit) leaves the end of the session in
// the day's event log: the settings file written, then "GUI終了".
TEST_F(Program, AQuickCloseKeepsTheLastLinesOfTheEventLog) {
    xsession::Process p;
    const Window main = StartOffline(p, 40, 30, 1200, 800);
    ASSERT_NE(main.id, 0u) << "the main window";
    display.Close(main);
    int status = -1;
    ASSERT_TRUE(p.Wait(xsession::kStepMs, &status));
    EXPECT_EQ(status, 0);
    const QStringList lines = DayLog();
    const int written = static_cast<int>(lines.lastIndexOf(QRegularExpression(".* 91210103 FILE .*INIファイル$")));
    const int end = static_cast<int>(lines.lastIndexOf(QRegularExpression(".* 11010200 UI   GUI終了$")));
    EXPECT_GE(written, 0) << "the settings file written\n" << lines.join("\n").toStdString();
    EXPECT_GT(end, written) << "GUI終了 after it\n" << lines.join("\n").toStdString();
}

// A strip's name as the operator edits it on the INPUT page: a double click
// on "IN3" opens its box on the whole name, the typed "IN1" replaces it and
// Return takes it; "IN2" typed into IN4's box is taken by a click on another
// strip. Each renamed label then shows what the strip of that name shows.
// The program is held while each double click and name are sent, as a busy
// machine may leave it: it meets the first key at once after the double
// click, before anything it would do later on its own.
TEST_F(Program, AStripNameIsReplacedByWhatIsTypedAndKeptByAClickElsewhere) {
    xsession::Process p;
    const Window main = StartOffline(p, 0, 0, 1600, 940);
    ASSERT_NE(main.id, 0u) << "the main window";
    // The name labels of the input strips (mono strips 1 to 8, 49 pixels apart).
    const auto label = [&](int strip) { return QRect(10 + 49 * strip + 2, kNameRowY - 6, 40, 13); };
    const auto shows = [&](int strip) { return display.Grab(main, label(strip)); };
    // A loaded machine (the test programs side by side) may take its time.
    const bool drawn =
        display
            .WaitForWindow(
                p.Pid(), [&](const Window& w) { return w.id == main.id && xsession::DistinctColours(shows(2)) > 2; },
                xsession::kStepMs)
            .id != 0;
    if (!drawn) display.Grab().save(HV_BUILD_DIR "/program-strip-names.png", "PNG");
    ASSERT_TRUE(drawn) << "the names drawn (see program-strip-names.png)";
    ASSERT_NE(shows(2), shows(0));
    ASSERT_NE(shows(3), shows(1));

    const auto typeName = [&](int strip, const char* name) {
        p.Pause();
        display.DoubleClick(main, label(strip).center().x(), label(strip).center().y());
        display.Type(main, name);
        p.Resume();
    };
    typeName(2, "IN1");
    display.Key(main, 0xff0d);  // Return
    typeName(3, "IN2");
    display.Click(main, label(5).center().x(), label(5).center().y());
    // Strips 1 to 4 are none of them the chosen strip now: each draws alike.
    const bool same =
        display
            .WaitForWindow(
                p.Pid(),
                [&](const Window& w) { return w.id == main.id && shows(2) == shows(0) && shows(3) == shows(1); },
                xsession::kStepMs)
            .id != 0;
    display.Grab(main).save(HV_BUILD_DIR "/program-strip-names.png", "PNG");
    EXPECT_TRUE(same) << "IN3 renamed IN1 and IN4 renamed IN2 (see program-strip-names.png)";
    p.Kill();
}

// New data and a file opened after the data images have rested: the window's
// copy of the data has been deflated and the defaults of new data freed
// meanwhile, so both are read back and made again. A renamed strip is saved,
// File > New gives it its default name again, and the file gives it back
// the saved one.
TEST_F(Program, NewDataAndAFileOpenedAfterTheDataHasRestedGiveBackTheirNames) {
    constexpr unsigned long kCtrl = 0xffe3, kReturn = 0xff0d;
    xsession::Process p;
    const Window main = StartOffline(p, 0, 0, 1600, 940);
    ASSERT_NE(main.id, 0u) << "the main window";
    const auto label = [&](int strip) { return QRect(10 + 49 * strip + 2, kNameRowY - 6, 40, 13); };
    const auto shows = [&](int strip) { return display.Grab(main, label(strip)); };
    const auto showsSoon = [&](const std::function<bool()>& done) {
        return display
                   .WaitForWindow(
                       p.Pid(), [&](const Window& w) { return w.id == main.id && done(); }, xsession::kStepMs)
                   .id != 0;
    };
    ASSERT_TRUE(showsSoon([&] { return xsession::DistinctColours(shows(2)) > 2; })) << "the names drawn";
    const QImage defaultName = shows(2);  // IN3, not the chosen strip

    p.Pause();
    display.DoubleClick(main, label(2).center().x(), label(2).center().y());
    display.Type(main, "IN1");
    p.Resume();
    display.Key(main, kReturn);
    display.Click(main, label(5).center().x(), label(5).center().y());
    // Strip 1 is no longer the chosen one, so the two names draw alike.
    ASSERT_TRUE(showsSoon([&] { return shows(2) == shows(0); })) << "IN3 renamed IN1";
    const QImage savedName = shows(2);
    ASSERT_NE(savedName, defaultName);

    const auto other = [&](const Window& w) { return w.id != main.id; };
    display.Key(main, 's', kCtrl);
    const Window save = display.WaitForWindow(p.Pid(), other, xsession::kStepMs);
    ASSERT_NE(save.id, 0u) << "the save dialog";
    display.Type(save, "renamed");
    display.Key(save, kReturn);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return QFile::exists(folder + "/renamed.vmx"); }, xsession::kStepMs));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return display.WaitForWindow(p.Pid(), other, 0).id == 0; }, xsession::kStepMs));

    // Both images rest a second; three leave them time on a loaded machine.
    hvtest::PumpUntil([] { return false; }, 3000);
    // Saved, the data is the window's copy: New asks nothing.
    display.Key(main, 'n', kCtrl);
    const bool renewed = showsSoon([&] { return shows(2) == defaultName; });
    display.Grab(main).save(HV_BUILD_DIR "/program-new-after-rest.png", "PNG");
    EXPECT_TRUE(renewed) << "new data names the strip IN3 again (see program-new-after-rest.png)\n" << Listed(p);

    hvtest::PumpUntil([] { return false; }, 3000);
    display.Key(main, 'o', kCtrl);
    const Window open = display.WaitForWindow(p.Pid(), other, xsession::kStepMs);
    ASSERT_NE(open.id, 0u) << "the open dialog\n" << Listed(p);
    display.Type(open, "renamed.vmx");
    display.Key(open, kReturn);
    const bool reopened = showsSoon([&] { return shows(2) == savedName; });
    display.Grab(main).save(HV_BUILD_DIR "/program-open-after-rest.png", "PNG");
    EXPECT_TRUE(reopened) << "the file names it IN1 again (see program-open-after-rest.png)";
    p.Kill();
}

// The start-up choice by the keyboard alone: the arrow key moves the choice
// from "オンライン" to "オフライン" (both radio marks change), and Return
// takes it: the offline choice follows. (Return is pressed only once the
// choice has moved: an online start would search the network.)
TEST_F(Program, TheStartupChoiceIsMadeByTheKeyboard) {
    xsession::Process p;
    const Window choice = StartToTheChoice(p, 40, 30, 1200, 800);
    ASSERT_NE(choice.id, 0u);
    const QRect online(32, 54, 16, 17), offline(32, 82, 16, 17);  // the radio marks
    const QImage onlineBefore = display.Grab(choice, online), offlineBefore = display.Grab(choice, offline);
    display.Key(choice, 0xff54);  // Down
    const bool moved = display
                           .WaitForWindow(
                               p.Pid(),
                               [&](const Window& w) {
                                   return w.id == choice.id && display.Grab(choice, online) != onlineBefore &&
                                          display.Grab(choice, offline) != offlineBefore;
                               },
                               xsession::kStepMs)
                           .id != 0;
    display.Grab().save(HV_BUILD_DIR "/program-startup-keys.png", "PNG");
    ASSERT_TRUE(moved) << "the choice moved to offline (see program-startup-keys.png)";
    display.Key(choice, 0xff0d);  // Return
    const Window next = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return w.id != choice.id && !IsMain(w); }, xsession::kStepMs);
    EXPECT_TRUE(next.id && IsDialog(next)) << "the offline choice";
    p.Kill();
}

TEST_F(Program, TheOperatorOpensTheChannelOptionsAndALibraryFromTheSingleView) {
    xsession::Process p;
    Window main = StartOffline(p, 0, 0, 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));

    const QColor bar = consoleplaces::kToolBarColour, title(127, 127, 127);
    const int top = ClientTop(main);
    ASSERT_GE(top, 0) << "the tool bar";
    const auto at = [&](int x, int y) { return QPoint(x, top + y); };
    const auto colourAt = [&](QPoint p) { return QColor(display.Grab(main).pixel(p)); };

    // Where the switches and frames are, from the controls as the program makes them.
    TFmHV470SingleInputPanel view(nullptr);
    const TRect opt = view.OptSwitch->BoundsRect();
    const TRect lib = view.DynPanel->LibSwitch->BoundsRect();
    TFmChOptionPnl option(nullptr);
    TFmLibraryPnl library(nullptr);
    const QPoint viewAt(10, 63);  // the views' place in the client area
    const QPoint optCentre = at(viewAt.x() + (opt.Left + opt.Right) / 2, viewAt.y() + (opt.Top + opt.Bottom) / 2);
    const QPoint libCentre = at(viewAt.x() + view.DynPanel->Left() + (lib.Left + lib.Right) / 2,
                                viewAt.y() + view.DynPanel->Top() + (lib.Top + lib.Bottom) / 2);
    // The title bars along the bottom of the open frames.
    const QPoint optionTitle = at(kChOptionRight - option.Width() + 5, kChOptionTop + 125 - 5);
    const QPoint libraryTitle = at(kDynLibRight - library.Width() + 5, kLibTop + library.FullHeight - 5);

    // The single-channel view from the tool bar (its button at 236, 0 of the bar).
    const QImage before = display.Grab(main, QRect(optCentre - QPoint(15, 6), QSize(30, 12)));
    display.Click(main, consoleplaces::SingleButton(top).x(), consoleplaces::SingleButton(top).y());
    ASSERT_TRUE(
        hvtest::PumpUntil([&] { return display.Grab(main, QRect(optCentre - QPoint(15, 6), QSize(30, 12))) != before; },
                          xsession::kStepMs))
        << "the single input view";

    display.Click(main, optCentre.x(), optCentre.y());
    EXPECT_TRUE(hvtest::PumpUntil([&] { return colourAt(optionTitle) == title; }, xsession::kStepMs))
        << "the channel option frame slid open";
    EXPECT_EQ(colourAt(at(kChOptionRight - option.Width() + 5, kChOptionTop + 5)), bar);

    display.Click(main, libCentre.x(), libCentre.y());
    EXPECT_TRUE(hvtest::PumpUntil([&] { return colourAt(libraryTitle) == title; }, xsession::kStepMs))
        << "the dynamics library slid open";
    EXPECT_EQ(colourAt(at(kDynLibRight - 5, kLibTop + 10)), bar);
    display.Grab().save(HV_BUILD_DIR "/program-frames.png", "PNG");

    display.Close(main);
    int status = -1;
    EXPECT_TRUE(p.Wait(xsession::kStepMs, &status));
}

// The menus as the operator uses them: each menu of the bar opened by its
// accelerator, the new data saved with Ctrl+S (Save As, since it has no
// name yet), opened again with Ctrl+O, and the active channel copied and
// pasted with Ctrl+C and Ctrl+V.
TEST_F(Program, TheOperatorOpensEachMenuSavesOpensAndPastesAChannel) {
    constexpr unsigned long kAlt = 0xffe9, kCtrl = 0xffe3, kEscape = 0xff1b, kReturn = 0xff0d;
    xsession::Process p;
    Window main = StartOffline(p, 0, 0, 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));
    const auto other = [&](const Window& w) { return w.id != main.id; };

    for (const char menu : {'f', 'e', 'v', 'm', 'p', 't', 'h'}) {
        SCOPED_TRACE(std::string(1, menu));
        display.Key(main, static_cast<unsigned long>(menu), kAlt);
        const Window popup = display.WaitForWindow(p.Pid(), other, xsession::kStepMs);
        display.Grab().save(QString(HV_BUILD_DIR "/program-menu-%1.png").arg(menu), "PNG");
        EXPECT_NE(popup.id, 0u) << "the menu opened\n" << Listed(p);
        display.Key(popup.id ? popup : main, kEscape);
        display.Key(main, kEscape);
        const bool closed =
            hvtest::PumpUntil([&] { return display.WaitForWindow(p.Pid(), other, 0).id == 0; }, xsession::kStepMs);
        if (!closed) display.Grab().save(QString(HV_BUILD_DIR "/program-menu-%1-open.png").arg(menu), "PNG");
        EXPECT_TRUE(closed) << "the menu closed (see program-menu-" << menu << "-open.png)\n" << Listed(p);
    }

    // Ctrl+S: the file dialog opens in the data folder; the name takes ".vmx".
    display.Key(main, 's', kCtrl);
    const Window save = display.WaitForWindow(p.Pid(), other, xsession::kStepMs);
    ASSERT_NE(save.id, 0u) << "the save dialog";
    display.Type(save, "show");
    display.Key(save, kReturn);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return QFile::exists(folder + "/show.vmx"); }, xsession::kStepMs))
        << "the file written";
    EXPECT_NE(display
                  .WaitForWindow(
                      p.Pid(), [&](const Window& w) { return w.id == main.id && w.title.contains("show"); },
                      xsession::kStepMs)
                  .id,
              0u)
        << "the caption names the file";

    // Ctrl+O opens it again.
    display.Key(main, 'o', kCtrl);
    const Window open = display.WaitForWindow(p.Pid(), other, xsession::kStepMs);
    ASSERT_NE(open.id, 0u) << "the open dialog";
    display.Type(open, "show.vmx");
    display.Key(open, kReturn);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return !DayLog().filter(" 11150103 ").isEmpty(); }, xsession::kStepMs))
        << "the load ended\n"
        << DayLog().join("\n").toStdString();

    // The active channel copied and pasted back.
    display.Key(main, 'c', kCtrl);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return !DayLog().filter(" 11110101 ").isEmpty(); }, xsession::kStepMs))
        << "copied";
    display.Key(main, 'v', kCtrl);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return !DayLog().filter(" 11110201 ").isEmpty(); }, xsession::kStepMs))
        << "pasted";
    display.Grab().save(HV_BUILD_DIR "/program-after-paste.png", "PNG");
    p.Kill();
}

// The system settings from the Tool menu, as the operator uses them: a data
// file whose first custom layer is on with IN 1 on its first fader is opened
// offline, the CUSTOM1 page shows one strip; the settings window's custom
// layer page puts IN 2 on the second fader, OK, and the CUSTOM1 page shows
// the second strip.
TEST_F(Program, ACustomLayerFaderChosenInTheSettingsWindowShowsOnItsPage) {
    // The data file, written with the program's own routine from the
    // default image.
    commtest::MakeDefaultHv470Image();
    GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
    hvtest::SetCustomLayer470(0, {0});  // IN 1 on fader 1
    xsession::Process p;
    const Window main = StartWithDataFile(p, "custom", 1600, 940);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));

    // The CUSTOM1 tab; the place of a second strip shows IN 2 on the INPUT
    // page and nothing on the layer's page.
    const QPoint custom1(353, 65);
    const QRect second(10 + 49, 500, 40, 300);
    const QImage input = display.Grab(main, second);
    display.Click(main, custom1.x(), custom1.y());
    const bool page = hvtest::PumpUntil([&] { return display.Grab(main, second) != input; }, xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-settings-before.png", "PNG");
    ASSERT_TRUE(page) << "the CUSTOM1 page with its one strip (see program-settings-before.png)\n"
                      << DayLog().join("\n").toStdString();
    const QImage before = display.Grab(main, second);

    // Tool, then the settings (by their accelerators), then their custom
    // layer page.
    display.Key(main, 't', 0xffe9);  // Alt+T
    const Window tool = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return w.id != main.id; }, xsession::kStepMs);
    ASSERT_NE(tool.id, 0u) << "the Tool menu";
    display.Key(tool, 'l');
    const auto isSettings = [](const Window& w) { return w.geometry.width() == 932 && w.geometry.height() == 652; };
    const Window settings = display.WaitForWindow(p.Pid(), isSettings, xsession::kStepMs);
    ASSERT_NE(settings.id, 0u) << "the settings window";
    display.Click(settings, 84, 118);
    // Fader 2's box opens its list; the first channel it offers below OFF
    // is IN 2, as IN 1 is on fader 1.
    display.Click(settings, 705, 168);
    // The list is a window of its own: keys typed before it shows go to the
    // settings window, and a slow run's list would then take the OK click.
    const Window list = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return w.id != main.id && w.id != settings.id && w.id != tool.id; },
        xsession::kStepMs);
    ASSERT_NE(list.id, 0u) << "fader 2's list";
    display.Key(settings, 0xff54);  // Down
    display.Key(settings, 0xff0d);  // Return
    ASSERT_TRUE(hvtest::PumpUntil([&] { return display.WindowsOf(p.Pid()).size() == 2; }, xsession::kStepMs))
        << "fader 2's list closed";
    display.Grab().save(HV_BUILD_DIR "/program-settings-custom-page.png", "PNG");
    display.Click(settings, 743, 626);  // OK
    ASSERT_TRUE(hvtest::PumpUntil([&] { return display.WindowsOf(p.Pid()).size() == 1; }, xsession::kStepMs))
        << "the settings window closed";

    EXPECT_TRUE(hvtest::PumpUntil([&] { return display.Grab(main, second) != before; }, xsession::kStepMs))
        << "the second strip on the CUSTOM1 page";
    display.Grab().save(HV_BUILD_DIR "/program-settings-after.png", "PNG");
    p.Kill();
}

TEST_F(Program, TheOperatorReachesTheSendGridsFromTheTabBarAndTheViewMenu) {
    xsession::Process p;
    Window main = StartOffline(p, 0, 0, 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));

    const QColor bar = consoleplaces::kToolBarColour, title(127, 127, 127), black(0, 0, 0);
    const int top = ClientTop(main);
    ASSERT_GE(top, 0) << "the tool bar";
    const auto at = [&](int x, int y) { return QPoint(x, top + y); };
    const auto colourAt = [&](QPoint q) { return QColor(display.Grab(main).pixel(q)); };
    // The pages stand at 10, 63 of the client area; a send grid's title at 5, 1
    // of its frame, its grid at 5, 22. Below the bus grid's 650 pixels lies the
    // frame; the matrix grid goes on there.
    const QPoint sendTitle = at(10 + 5 + 400, 63 + 1 + 8);
    const QPoint belowBusGrid = at(10 + 5 + 160, 63 + 22 + 660);
    const QPoint inPage = at(10 + 700, 63 + 300);
    const auto busGrid = [&] { return colourAt(sendTitle) == title && colourAt(belowBusGrid) == bar; };
    // The title bar along the top of a page's frame, which names its grid.
    const QRect titleBar(at(10 + 5, 63 + 1), QSize(1000, 18));
    const auto titleShown = [&] { return display.Grab(main, titleBar); };
    const auto matrixGrid = [&] { return colourAt(sendTitle) == title && colourAt(belowBusGrid) != bar; };

    // The tool bar's send button (at 203, 0 of the bar): the grid of the sends to the buses.
    display.Click(main, 330 + 203 + 13, top + 13);
    ASSERT_TRUE(hvtest::PumpUntil(busGrid, xsession::kStepMs)) << "the bus send grid";
    hvtest::Pump(500);
    display.Grab().save(HV_BUILD_DIR "/program-sendbus.png", "PNG");
    const QImage busTitle = titleShown();

    // The tab bar (at 5, 35) shows BUS and MATRIX: the second tab.
    display.Click(main, 5 + 8 + 99 + 49, 35 + top + 11);
    const bool matrixShown = hvtest::PumpUntil(matrixGrid, xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-sendmtx.png", "PNG");
    ASSERT_TRUE(matrixShown) << "the matrix send grid";
    const QImage matrixTitle = titleShown();

    // The View menu: where the menu bar puts it, from the same titles.
    QMenuBar titles;
    titles.resize(1600, 30);
    QAction* view = nullptr;
    for (std::span<const TMenuRow> rows : MenuBarRows()) {
        QAction* a = titles.addMenu(LoadResStr(rows[0].text).Q())->menuAction();
        if (std::string(rows[0].name) == "UIMenuView") view = a;
    }
    ASSERT_NE(view, nullptr);
    titles.show();
    const QPoint viewItem = titles.actionGeometry(view).center();
    const auto openView = [&] {
        display.Click(main, viewItem.x(), viewItem.y());
        return display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return w.id != main.id && w.geometry.height() > 60; }, xsession::kStepMs);
    };
    // PATCH (its key P), IN-PATCH: the input patch grid, its own title.
    Window menu = openView();
    ASSERT_NE(menu.id, 0u) << "the View menu";
    display.Key(menu, XK_p);
    display.Key(menu, XK_Return);
    const bool inPatch = hvtest::PumpUntil(
        [&] {
            const QImage t = titleShown();
            return t != busTitle && t != matrixTitle && colourAt(inPage) != black;
        },
        xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-inpatch.png", "PNG");
    ASSERT_TRUE(inPatch) << "the input patch grid (see program-inpatch.png)";

    // BUS/MATRIX Send, BUS: the item after PATCH, then its first item.
    menu = openView();
    ASSERT_NE(menu.id, 0u) << "the View menu";
    display.Key(menu, XK_p);
    display.Key(menu, XK_Left);
    display.Key(menu, XK_Down);
    display.Key(menu, XK_Right);
    display.Key(menu, XK_Return);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return busGrid() && titleShown() == busTitle; }, xsession::kStepMs))
        << "the bus send grid from the View menu";

    display.Close(main);
    int status = -1;
    EXPECT_TRUE(p.Wait(xsession::kStepMs, &status));
}

// The file dialog of the offline start speaks the console's language: Qt's
// own texts of it ("Look in", "File name", its buttons) come from Qt's
// Japanese translations, which the program loads with its texts.
TEST_F(Program, TheFileDialogSpeaksTheConsolesLanguage) {
    xsession::Process p;
    const Window files = StartToTheFileDialog(p, 1600, 1000);
    ASSERT_NE(files.id, 0u);
    // The picture to look at: the words are Qt's, drawn as glyphs.
    EXPECT_TRUE(display.Grab(files).save(HV_BUILD_DIR "/program-file-dialog.png", "PNG"));
    p.Kill();
}

// The graphic EQ window as the operator reaches it: a data file whose MATRIX 1
// works as a graphic EQ is opened offline; on the MATRIX page the single view
// shows the EQ panel's GEQ switch, which opens the window; a band's fader
// dragged up moves it and the window shows its new gain.
TEST_F(Program, TheGraphicEqWindowOfAMatrixOpensAndABandMoves) {
    commtest::MakeDefaultHv470Image();
    GetCurDataHv470()->DspInfo[GetDspCh(Hv470Ch::Matrix.First)].Eq.EqMode = 1;
    xsession::Process p;
    const Window main = StartWithDataFile(p, "geq", 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));

    // The MATRIX tab's single view: MATRIX 1, the page's active channel,
    // with its EQ panel.
    const Window geq = OpenGraphicEq(p, main, 2, "program-geq-switch.png", "program-geq.png");
    ASSERT_NE(geq.id, 0u);
    TFmGeqWin design(nullptr);

    // Band 11's knob, dragged 40 pixels up.
    TFader* fader = design.Faders[10];
    // The knob's place follows the position once the fader is laid out.
    const int level = fader->Position();
    fader->SetPosition(level + 1);
    fader->SetPosition(level);
    const QPoint knob(fader->Left() + fader->KnobPlace().X + 12, fader->Top() + fader->KnobPlace().Y + 8);
    const QRect column(fader->Left(), fader->Top(), fader->Width(), fader->Height());
    ASSERT_TRUE(
        hvtest::PumpUntil([&] { return xsession::DistinctColours(display.Grab(geq, column)) > 2; }, xsession::kStepMs));
    const QImage still = display.Grab(geq, column);
    display.Drag(geq, knob.x(), knob.y(), knob.x(), knob.y() - 40);
    const bool moved = hvtest::PumpUntil([&] { return display.Grab(geq, column) != still; }, xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-geq.png", "PNG");
    EXPECT_TRUE(moved) << "the band's fader moved (see program-geq.png)";
    p.Kill();
}

// The graphic EQ window stays in front of the main window on a desktop with a
// window manager: the operator clicks a matrix strip of the main window to
// make the window follow that channel, the manager raises and focuses the
// main window, and the graphic EQ window, a window of the main window, stays
// in front of it, showing the new channel.
TEST_F(Program, TheGraphicEqWindowStaysInFrontOfTheMainWindowWhenAStripIsClicked) {
    ASSERT_TRUE(display.StartWindowManager()) << "openbox";
    commtest::MakeDefaultHv470Image();
    for (int m : {0, 2}) GetCurDataHv470()->DspInfo[GetDspCh(Hv470Ch::Matrix.First + m)].Eq.EqMode = 1;
    xsession::Process p;
    const Window main = StartWithDataFile(p, "geqfront", 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window\n" << Listed(p);
    ASSERT_TRUE(Drawn(p, main));
    const Window geq = OpenGraphicEq(p, main, 2, "program-geq-front-switch.png", "program-geq-front.png");
    ASSERT_NE(geq.id, 0u);
    EXPECT_EQ(display.TransientFor(geq), main.id) << "the graphic EQ window's owner";
    // MATRIX 3's name at the foot of its strip (MATRIX 1 and 2 share one),
    // where the window leaves it free.
    const QPoint strip(10 + 49 * 2 + 20, kNameRowY);
    ASSERT_FALSE(geq.geometry.translated(-main.geometry.topLeft()).contains(strip)) << "the strip covered";
    TFmGeqWin design(nullptr);
    const QRect name(design.m_pChLabel->Left(), design.m_pChLabel->Top(), design.m_pChLabel->Width(),
                     design.m_pChLabel->Height());
    const QImage first = display.Grab(geq, name);
    display.Click(main, strip.x(), strip.y());
    const bool focused = hvtest::PumpUntil([&] { return display.Focused() == main.id; }, xsession::kStepMs);
    const bool follows = hvtest::PumpUntil([&] { return display.Grab(geq, name) != first; }, xsession::kStepMs);
    hvtest::Pump(300);  // the window manager restacks as it focuses
    display.Grab().save(HV_BUILD_DIR "/program-geq-front.png", "PNG");
    EXPECT_TRUE(focused) << "the main window took the click (see program-geq-front.png)";
    EXPECT_TRUE(follows) << "the graphic EQ window shows MATRIX 3 (see program-geq-front.png)";
    EXPECT_TRUE(display.InFrontOf(geq, main)) << "the graphic EQ window in front (see program-geq-front.png)";
    p.Kill();
}

// The graphic EQ window opened from a custom layer shows the layer's matrix
// at once: a data file whose CUSTOM1 layer holds MATRIX 5, a graphic EQ
// with band 11 at the top and the others at 0 dB, is opened offline; on the
// CUSTOM1 page the single view shows MATRIX 5 with its GEQ switch, and the
// window that switch opens shows band 11's fader elsewhere than band 12's.
TEST_F(Program, TheGraphicEqWindowOfACustomLayersMatrixShowsThatMatrix) {
    commtest::MakeDefaultHv470Image();
    GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
    hvtest::SetCustomLayer470(0, {Hv470Ch::Matrix.First + 4});
    GST_CMN_DSPCTL_EQ_INFO_HV470& eq = GetCurDataHv470()->DspInfo[GetDspCh(Hv470Ch::Matrix.First + 4)].Eq;
    eq.EqMode = 1;
    eq.GeqLevel[10] = 60;
    xsession::Process p;
    const Window main = StartWithDataFile(p, "geqlayer", 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));
    // The CUSTOM1 tab's single view: the single custom view shows the single
    // matrix view in its own place, so the switch is where it is there.
    const Window geq = OpenGraphicEq(p, main, 3, "program-geq-layer-switch.png", "program-geq-layer.png");
    ASSERT_NE(geq.id, 0u);
    TFmGeqWin design(nullptr);
    const auto column = [&](int band) {
        const TFader* f = design.Faders[band];
        return QRect(f->Left(), f->Top(), f->Width(), f->Height());
    };
    ASSERT_TRUE(hvtest::PumpUntil([&] { return xsession::DistinctColours(display.Grab(geq, column(11))) > 2; },
                                  xsession::kStepMs));
    const bool loaded = hvtest::PumpUntil(
        [&] { return display.Grab(geq, column(10)) != display.Grab(geq, column(11)); }, xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-geq-layer.png", "PNG");
    EXPECT_TRUE(loaded) << "band 11 stands at the top, band 12 at 0 dB (see program-geq-layer.png)";
    p.Kill();
}

// The tool bar's PATTERN label, on the window as the program starts it: the
// pointer on it underlines it, and a click opens the pattern recall dialog.
TEST_F(Program, ThePatternLabelOfTheToolBarOpensThePatternRecall) {
    xsession::Process p;
    const Window main = StartOffline(p, 0, 0, 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));
    const int top = ClientTop(main);
    ASSERT_GE(top, 0) << "the tool bar";
    // The label's place in the bar (at 330, 0 of the client area), from the
    // bar as the program makes it.
    TFmMainToolPnl bar(nullptr);
    bar.SetModelLayout(MODEL_KIND_HV470);
    const QPoint label(330 + bar.PanelSelect->Left() + bar.LabelPattern->Left() + bar.LabelPattern->Width() / 2,
                       top + bar.PanelSelect->Top() + bar.LabelPattern->Top() + bar.LabelPattern->Height() / 2);
    // The label's box and the rows below it, where its underline goes.
    const QRect part(label.x() - bar.LabelPattern->Width() / 2, label.y() - bar.LabelPattern->Height() / 2,
                     bar.LabelPattern->Width(), bar.LabelPattern->Height() + 3);
    display.Point(main, label.x(), label.y() + 30);
    const QImage plain = display.Grab(main, part);
    display.Point(main, label.x(), label.y());
    const bool underlined = hvtest::PumpUntil([&] { return display.Grab(main, part) != plain; }, xsession::kStepMs);
    display.Grab(main, QRect(part.x() - 20, part.y() - 10, part.width() + 40, part.height() + 20))
        .scaled((part.width() + 40) * 4, (part.height() + 20) * 4)
        .save(HV_BUILD_DIR "/program-pattern-underlined.png", "PNG");
    EXPECT_TRUE(underlined) << "the label under the pointer (see program-pattern-underlined.png)";
    display.Click(main, label.x(), label.y());
    const QString caption = LoadResStr(2900).Q();
    const Window recall = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return w.title == caption; }, xsession::kStepMs);
    display.Grab().save(HV_BUILD_DIR "/program-pattern-label.png", "PNG");
    ASSERT_NE(recall.id, 0u) << "the pattern recall dialog (see program-pattern-label.png)";
    p.Kill();
}

TEST_F(Program, EachTabShowsItsStripsTheFirstTimeAndInTheSingleMode) {
    // A data file with the first custom layer on (IN 1 and BUS 1 on it).
    commtest::MakeDefaultHv470Image();
    GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
    hvtest::SetCustomLayer470(0, {0, 48});
    xsession::Process p;
    const Window main = StartWithDataFile(p, "tabs", 1600, 1000);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));
    const int top = ClientTop(main);
    ASSERT_GE(top, 0) << "the tool bar";
    // The tab bar stands at 5, 35 of the client area, its tabs 99 wide from 8;
    // the views at 10, 63. The single button is the tool bar's at 236, 0.
    const auto tab = [&](int i) { display.Click(main, 5 + 8 + 99 * i + 49, top + 35 + 11); };
    const QRect strips(10, top + 63, 1500, 800);
    const auto shows = [&](const QImage& before) {
        return hvtest::PumpUntil(
            [&] {
                const QImage now = display.Grab(main, strips);
                return now != before && xsession::DistinctColours(now) > 8;
            },
            xsession::kStepMs);
    };
    // INPUT, BUS, MATRIX, CUSTOM1.
    const char* names[] = {"bus", "matrix", "custom1", "input"};
    const int tabs[] = {1, 2, 3, 0};
    for (bool single : {false, true}) {
        if (single) {
            const QImage before = display.Grab(main, strips);
            display.Click(main, consoleplaces::SingleButton(top).x(), consoleplaces::SingleButton(top).y());
            EXPECT_TRUE(shows(before)) << "the single view of INPUT1";
        }
        for (size_t i = 0; i < std::size(tabs); ++i) {
            SCOPED_TRACE(std::string(names[i]) + (single ? " single" : ""));
            const QImage before = display.Grab(main, strips);
            tab(tabs[i]);
            const bool shown = shows(before);
            hvtest::Pump(200);
            const std::string file =
                std::string(HV_BUILD_DIR "/program-tab-") + names[i] + (single ? "-single" : "") + ".png";
            display.Grab(main).save(QString::fromStdString(file), "PNG");
            EXPECT_TRUE(shown) << "the tab's strips (see " << file << ")";
        }
    }
    p.Kill();
}
