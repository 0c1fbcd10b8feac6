// The real program on a virtual X display with the X11 platform plugin:
// start-up offline at the stored placement, one instance only, and the
// placement written back when the window closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "Choptionpnl.h"
#include "Dynpanel.h"
#include "Hv470singleinputpanel.h"
#include "Librarypnl.h"
#include "Mainsnghandler.h"
#include "Swpanel.h"
#include "TestSupport.h"
#include "XSession.h"

namespace {

using xsession::Window;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(runtime.isValid());
        folder = data.path() + "/Documents/Quellorix/ZQ-HV470";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(display.Start(1600, 1000)) << "Xvfb";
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
        return p.Start(HV_PROGRAM, {{"DISPLAY", display.Name()}, {"QT_QPA_PLATFORM", "xcb"},
                                    {"PUBLIC", data.path().toStdString()},
                                    {"XDG_RUNTIME_DIR", runtime.path().toStdString()}},
                       (data.path() + "/stderr.txt").toStdString());
    }
    // The start-up and offline choices (the splash is taller, the console larger).
    static bool IsDialog(const Window& w) { return w.geometry.width() < 500 && w.geometry.height() < 300; }
    static bool IsMain(const Window& w) { return w.geometry.width() > 800; }

    // Takes the start-up choice offline and the offline choice's new data.
    Window StartOffline(xsession::Process& p) {
        Window choice = display.WaitForWindow(p.Pid(), IsDialog, 20000);
        EXPECT_NE(choice.id, 0u) << "the start-up choice";
        if (!choice.id) return {};
        display.Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
        display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        Window offline = display.WaitForWindow(
            p.Pid(), [&](const Window& w) { return IsDialog(w) && w.id != choice.id; }, 10000);
        EXPECT_NE(offline.id, 0u) << "the offline choice";
        if (!offline.id) return {};
        display.Click(offline, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        return display.WaitForWindow(
            p.Pid(), [](const Window& w) { return IsMain(w); }, 10000);
    }
    // Drawn: the banner, the bars and their buttons, not one colour.
    bool Drawn(xsession::Process& p, const Window& main) {
        return display.WaitForWindow(p.Pid(), [&](const Window& w) {
            return w.id == main.id && xsession::DistinctColours(display.Grab(w)) > 4;
        }, 5000).id != 0;
    }
    QStringList DayLog() const { return hvtest::DayFileLines(folder); }

    QTemporaryDir data;
    QTemporaryDir runtime;  // made private to the user, as a runtime folder must be
    QString folder;
    xsession::Display display;
};

}  // namespace

TEST_F(Program, StartsOfflineAtItsPlaceAndRunsOnce) {
    WriteSettings(40, 30, 1200, 800);
    xsession::Process first;
    ASSERT_TRUE(Start(first));
    Window main = StartOffline(first);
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
    ASSERT_TRUE(second.Wait(15000, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(display.WindowsOf(second.Pid()).size(), 0u);
    int mains = 0;
    for (const Window& w : display.WindowsOf(first.Pid())) mains += IsMain(w);
    EXPECT_EQ(mains, 1);
    EXPECT_TRUE(DayLog().filter("12010101").size() == 1) << DayLog().join("\n").toStdString();

    // Moved, then closed: the new place is written back.
    display.Move(main, 100, 70);
    display.WaitForWindow(first.Pid(), [&](const Window& w) { return w.id == main.id && w.geometry.left() >= 100; },
                          3000);
    display.Close(main);
    ASSERT_TRUE(first.Wait(15000, &status));
    EXPECT_EQ(status, 0);
    // The placement moved as far as the window did.
    EXPECT_EQ(Setting("Left"), 40 + 100 - main.geometry.left());
    EXPECT_EQ(Setting("Top"), 30 + 70 - main.geometry.top());
    EXPECT_EQ(Setting("Width"), 1200);
    EXPECT_EQ(Setting("Height"), 800);
}

TEST_F(Program, TheOperatorOpensTheChannelOptionsAndALibraryFromTheSingleView) {
    WriteSettings(0, 0, 1600, 1000);
    xsession::Process p;
    ASSERT_TRUE(Start(p));
    Window main = StartOffline(p);
    ASSERT_NE(main.id, 0u) << "the main window";
    ASSERT_TRUE(Drawn(p, main));

    // The client area starts below the menu bar, where the tool bar (at 330, 0
    // in it, colour 49, 52, 52) begins.
    const QColor bar(49, 52, 52), title(127, 127, 127);
    int top = -1;
    {
        const QImage shot = display.Grab(main);
        for (int y = 0; y < 80 && top < 0; ++y)
            if (QColor(shot.pixel(332, y)) == bar) top = y;
    }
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
    display.Click(main, 330 + 236 + 13, top + 13);
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        return display.Grab(main, QRect(optCentre - QPoint(15, 6), QSize(30, 12))) != before;
    }, 5000)) << "the single input view";

    display.Click(main, optCentre.x(), optCentre.y());
    EXPECT_TRUE(hvtest::PumpUntil([&] { return colourAt(optionTitle) == title; }, 5000))
        << "the channel option frame slid open";
    EXPECT_EQ(colourAt(at(kChOptionRight - option.Width() + 5, kChOptionTop + 5)), bar);

    display.Click(main, libCentre.x(), libCentre.y());
    EXPECT_TRUE(hvtest::PumpUntil([&] { return colourAt(libraryTitle) == title; }, 5000))
        << "the dynamics library slid open";
    EXPECT_EQ(colourAt(at(kDynLibRight - 5, kLibTop + 10)), bar);
    display.Grab().save(HV_BUILD_DIR "/program-frames.png", "PNG");

    display.Close(main);
    int status = -1;
    EXPECT_TRUE(p.Wait(15000, &status));
}
