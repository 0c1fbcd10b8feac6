// The main window's shell: the console built at creation, the start-up
// choice after the window is shown, the placement and closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Appcfg.h"
#include "Appini.h"
#include "Auxoptionpnl.h"
#include "BoardFixture.h"
#include "Choptionpnl.h"
#include "ComCtrls.h"
#include "CommandMain.h"
#include "Datafolder.h"
#include "Datapath.h"
#include "Dnotchoptionpnl.h"
#include "EditTestSupport.h"
#include "FrameMain.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "HostingMain.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Librarypnl.h"
#include "Log.h"
#include "Logcodes.h"
#include "MainWindowFixture.h"
#include "Mainlink.h"
#include "Mainoptionevent.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewstate.h"
#include "Mainwindows.h"
#include "Mixoptionpnl.h"
#include "Offlinemsg.h"
#include "Permission.h"
#include "Ptnreadwin.h"
#include "ScreenMain.h"
#include "Startupmsg.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

using namespace maintest;

namespace {

// The tests drive a real main window through creation, the offline start and closing. A test that
// needs a stored placement calls WriteIni before Create, since creation reads the file, and
// ShowOffline comes only after Create. The base class keeps the window in main; calls collects
// what the window and the recording frames report. SetUp and TearDown both remove the settings
// file, so that no test starts with the placement another one wrote.
class Shell : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        QFile::remove(GetUnitDataPath(1, UNIT_DATA_KIND).Q());
    }
    void TearDown() override {
        // The window is destroyed and the pending events are run before the file is removed, so
        // settings written during either step go with it.
        main.reset();
        hvtest::Pump();
        QFile::remove(GetIniFilePath().Q());
        MainWindowTest::TearDown();
    }
    // mainWnd holds whole "Key=value" lines for the [MainWnd] group. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void WriteIni(const char* mainWnd) {
        QDir().mkpath(GetDataFolder().Q());
        QFile f(GetIniFilePath().Q());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[MainWnd]\n") + mainWnd);
    }
    // The main window made as the program makes it (its OnCreate runs).
    void Create() {
        // Construction and OnCreate are separate steps: ANewWindowStartsWithItsViewState takes
        // only the first, to see the state before creation has run.
        main = NewHostingMain(&calls);
        FormOf(*main).AfterConstruction();
    }
    // Shows the window and takes the offline start with new data.
    void ShowOffline() {
        // Both answers are set up before the show because the dialogs are modal: once one is open,
        // the test's own code does not go on until it is closed.
        AnswerModal<TFmStartupMsg>(&Form(), [](TFmStartupMsg* d) {
            d->CtrlRadioOnline->SetChecked(false);
            d->CtlRadioOffline->SetChecked(true);
            d->CtlBtnOk->Click();
        });
        AnswerModal<TFmOfflineMsg>(&Form(), [](TFmOfflineMsg* d) { d->CtlBtnOk->Click(); });
        Form().Show();
        // The start-up goes on in the event loop after Show returns, so the tests wait here for
        // its end before they look at data, caption or bindings.
        ASSERT_TRUE(hvtest::PumpUntil([&] { return StartupDoneOf(*main) == 1; }));
    }
    // A missing key gives -1, which none of the tests expects, so an unwritten value cannot pass
    // for a written one. Text that is no number gives 0.
    int IniValue(const char* key) {
        QSettings ini(GetIniFilePath().Q(), QSettings::IniFormat);
        return ini.value(QString("MainWnd/") + key, -1).toInt();
    }

    // These faces are made anew at each call over the one window. What is set through one of them,
    // such as Frames().ProjectFrame(), must therefore live in the window and not in the face.
    TCommandMain Cmd() { return TCommandMain(*main); }
    TScreenMain Screen() { return TScreenMain(*main); }
    TFrameMain Frames() { return TFrameMain(*main); }
    TForm& Form() { return FormOf(*main); }

    // The window is given this object's address, so it has to outlive the window. Members of this
    // class are destroyed before those of the base, which is why TearDown resets main explicitly.
    Calls calls;
};

}  // namespace

TEST_F(Shell, CreationBuildsTheConsoleFromTheSettings) {
    WriteIni("Left=20\nTop=10\nWidth=1300\nHeight=700\nState=1\n");
    Create();
    // The file's State=1 is the value a minimised window stores when it closes. Creation turns it
    // into 0 but keeps the stored bounds, as the next four checks show.
    EXPECT_EQ(Cmd().WindowPlacement().State, 0) << "a minimised window starts normal";
    EXPECT_EQ(Form().Left(), 20);
    EXPECT_EQ(Form().Top(), 10);
    EXPECT_EQ(Form().Width(), 1300);
    EXPECT_EQ(Form().Height(), 700);
    EXPECT_EQ(ClientAreaOf(*main)->VertScrollBar()->Range(), 841 - StatusBarOf(*main)->Height());
    // The range follows the console and not the window: 1584 here, in a window only 1300 wide.
    EXPECT_EQ(ClientAreaOf(*main)->HorzScrollBar()->Range(), 1584);
    ASSERT_TRUE(ToolBarOf(*main) && TabBarOf(*main));
    EXPECT_EQ(ToolBarOf(*main)->Parent(), ClientAreaOf(*main));
    EXPECT_EQ(ToolBarOf(*main)->Left(), 330);
    EXPECT_EQ(TabBarOf(*main)->Left(), 5);
    EXPECT_EQ(TabBarOf(*main)->Top(), 35);
    EXPECT_EQ(TabBarOf(*main)->Width(), 495) << "the HV470 strip tabs";
    // New data: HV470, offline, mixer 1.
    EXPECT_EQ(GetAppData()->ModelKind, MODEL_KIND_HV470);
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    EXPECT_EQ(std::string(GetAppData()->ProjectName), "New Project");
    // Creation has also registered this window as the target of the paint messages.
    EXPECT_EQ(GetPaintMsgWindow(), Form().Handle());
}

// The view state a new window starts with, before its creation runs: the
// single-channel screen, the first tab and pages, and the active channels
// INPUT1 0, INPUT2 0, BUS 32, MATRIX 48, CUSTOM1 none yet, CUSTOM2 to
// CUSTOM4 0; the shown tab's active channel follows the tab.
TEST_F(Shell, ANewWindowStartsWithItsViewState) {
    // Create() is not used here, because OnCreate would run and could change the state before it
    // is read.
    main = NewHostingMain(&calls);
    TMainViewState& s = ViewStateOf(*main);
    EXPECT_EQ(s.ViewMode(), 1);
    EXPECT_EQ(s.PrevViewMode(), 1);
    // The eight values are compared as one list so that a failure prints them all. The expected
    // vector is written with round brackets: eight zeros, not the two elements 8 and 0.
    EXPECT_EQ((std::vector<int>{s.ViewTab(), s.PrevViewTab(), s.PatchTab(), s.PrevPatchTab(), s.SendTab(),
                                s.PrevSendTab(), s.NotifiedChNum(), s.ViewModeChanged()}),
              std::vector<int>(8, 0));
    std::vector<int> act;
    for (int tab = 0; tab < TMainViewState::kTabs; ++tab) act.push_back(s.TabActChNum(tab));
    EXPECT_EQ(act, (std::vector<int>{0, 0, 32, 48, 256, 0, 0, 0}));

    // Tab 3 is the entry holding 48 in the list above, so ActChNum gives 48. Setting 72 then
    // writes through to entry 3 alone, and entry 2 still holds 32.
    s.SetViewTab(3);
    EXPECT_EQ(s.ActChNum(), 48);
    s.SetActChNum(72);
    EXPECT_EQ(s.TabActChNum(3), 72);
    EXPECT_EQ(s.TabActChNum(2), 32) << "another tab keeps its channel";
}

TEST_F(Shell, MissingSettingsGiveTheDefaultPlacementAndAreWritten) {
    Create();
    EXPECT_EQ(Form().Width(), 1600);
    EXPECT_EQ(Form().Height(), 900);
    // The window has not been closed, so the file that SetUp removed was written again by the
    // creation itself.
    EXPECT_TRUE(QFile::exists(GetIniFilePath().Q()));
    EXPECT_EQ(IniValue("Width"), 1600);
}

TEST_F(Shell, CancelledStartupChoiceClosesTheWindow) {
    Create();
    // ShowOffline cannot serve here: it waits for the start-up to be done, and on this path that
    // flag stays 0.
    AnswerModal<TFmStartupMsg>(&Form(), [](TFmStartupMsg* d) { d->CtlBtnCancel->Click(); });
    Form().Show();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !Form().Visible(); }));
    EXPECT_EQ(StartupDoneOf(*main), 0);
}

TEST_F(Shell, OfflineStartOpensNewData) {
    Create();
    ShowOffline();
    EXPECT_TRUE(Form().Visible());
    EXPECT_EQ(HasDataOf(*main), 1);
    EXPECT_EQ(GetAppData()->ConnectMode, CONNECT_MODE_OFFLINE);
    EXPECT_EQ(ToolBarOf(*main)->Online, 0);
    // Pos counts from 1 and gives 0 when the text is absent, so any other result means the caption
    // names the project.
    EXPECT_NE(Form().Caption().Pos("New Project"), 0);
    // The whole list is compared, so a second call of ShowInputView during the start would fail as
    // well.
    EXPECT_EQ(Only(calls, "Main.ShowInputView"), Calls{"Main.ShowInputView(0)"});
}

TEST_F(Shell, CloseWritesThePlacementUnlessTheSaveOfferIsCancelled) {
    WriteIni("Left=20\nTop=10\nWidth=1300\nHeight=700\nState=0\n");
    Create();
    ShowOffline();
    // The operator sizes the window, then moves it.
    Form().SetBounds(20, 10, 1200, 650);
    // The move goes through the Qt widget and not the form, so the placement has to follow from
    // the move event. The wait's result is not checked; if the move never arrived, the stored Left
    // below would not be 60.
    Form().Widget()->move(60, 40);
    hvtest::PumpUntil([&] { return Cmd().WindowPlacement().Left == 60; }, 500);

    // An edit not saved: the close asks; closing the box keeps the window.
    GetCurDataHv470()->ChName[0][0] = 'X';
    {
        // The recorder lives in its own block so that it is gone before the one answering No is
        // made.
        BoxRecorder boxes(mrCancel);
        TCloseAction action = caHide;
        Cmd().FormClose(&Form(), action);
        // caNone is what keeps the window open; the caller passed caHide.
        EXPECT_EQ(action, caNone);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{LoadResStr(7040).ToUtf8()});
        // By now the placement in memory has Left 60, so the 20 in the file shows that the
        // cancelled close stopped before writing.
        EXPECT_EQ(IniValue("Left"), 20) << "nothing written";
    }
    // No saves the placement.
    BoxRecorder boxes(mrNo);
    // No declines only the saving of the data: the close goes on, action stays caHide and the
    // placement is written. The file goes from 20, 10, 1300, 700 to 60, 40, 1200, 650.
    TCloseAction action = caHide;
    Cmd().FormClose(&Form(), action);
    EXPECT_EQ(action, caHide);
    EXPECT_EQ(IniValue("Left"), 60);
    EXPECT_EQ(IniValue("Top"), 40);
    EXPECT_EQ(IniValue("Width"), 1200);
    EXPECT_EQ(IniValue("Height"), 650);
}

TEST_F(Shell, MaximisedWindowKeepsItsNormalSize) {
    WriteIni("Left=20\nTop=10\nWidth=1300\nHeight=700\nState=0\n");
    Create();
    ShowOffline();
    Form().SetWindowState(wsMaximized);
    hvtest::PumpUntil([&] { return Cmd().WindowPlacement().State == WINDOW_STATE_MAXIMIZED; }, 500);
    EXPECT_EQ(Cmd().WindowPlacement().State, WINDOW_STATE_MAXIMIZED);
    // Maximising sets the position to 0, 0 but leaves 1300 by 700 in the placement, so the normal
    // size is still known afterwards.
    EXPECT_EQ(Cmd().WindowPlacement().Left, 0);
    EXPECT_EQ(Cmd().WindowPlacement().Top, 0);
    EXPECT_EQ(Cmd().WindowPlacement().Width, 1300);
    EXPECT_EQ(Cmd().WindowPlacement().Height, 700);
}

TEST_F(Shell, MinimisedWindowIsStoredAsMinimised) {
    WriteIni("Left=20\nTop=10\nWidth=1300\nHeight=700\nState=0\n");
    Create();
    ShowOffline();
    Form().SetWindowState(wsMinimized);
    // The handler is called directly, so the test does not depend on the platform sending a resize
    // for a minimised window.
    Cmd().FormResize(&Form());
    EXPECT_EQ(Cmd().WindowPlacement().State, 1);
    EXPECT_EQ(Cmd().WindowPlacement().Width, 1300);
    BoxRecorder boxes(mrNo);
    TCloseAction action = caHide;
    Cmd().FormClose(&Form(), action);
    EXPECT_EQ(IniValue("State"), 1);
    // The position from before minimising is written, not one the platform gives a minimised
    // window.
    EXPECT_EQ(IniValue("Left"), 20);
}

TEST_F(Shell, UnhandledAppMessagesReachTheInheritedHandling) {
    Create();
    for (UINT msg : {WM_APP + 107, WM_APP + 108}) {
        TMessage m{msg, 7, 9, 0};
        Form().Dispatch(m);
        // Result starts as 0 in the initialiser, so this fails if a handler answers one of these
        // messages with another value.
        EXPECT_EQ(m.Result, 0);
    }
    // The capture starts after the two messages above, so the list holds only what the paint
    // message starts.
    TraceCapture trace;
    TMessage paint{WM_APP_PAINT, 0, 0, 0};
    Form().Dispatch(paint);
    EXPECT_EQ(trace.Started(), std::vector<std::string>{"TFmMain::WMMSG_Paint"});
}

TEST_F(Shell, EventLogLinesReachTheProjectFrame) {
    Create();
    RecordingFrame project("Project", &calls);
    Frames().ProjectFrame() = &project;
    StartLog();
    WriteLog(EV_GUI_START, LOG_CAT_UI);
    // The line need not have arrived when WriteLog returns, hence the wait for the recorded call.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !Only(calls, "Project.AddSysMsg").empty(); }));
    // project is a local of this test while the window lives until TearDown, so the slot must not
    // keep its address.
    Frames().ProjectFrame() = nullptr;
}

TEST_F(Shell, PictureOfTheConsoleOffline) {
    Create();
    ShowOffline();
    // A fixed place and size keep the picture the same size from run to run; the full repaint and
    // the pump then let everything be drawn before the grab.
    Form().SetBounds(0, 0, 1280, 720);
    SetPaintAll();
    hvtest::Pump(100);
    const QImage shot = hvtest::GrabTextsWhole(&Form(), "mainwin-offline.png");
    // The picture is saved before the pixel check, so it is there to look at when that check
    // fails.
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("mainwin-offline.png")));
    // The tool bar and the tab bar are drawn over the banner.
    const TPoint onlineButton = ToolBarOf(*main)->ClientToScreen(TPoint(20, 12)) - Form().ClientToScreen(TPoint(0, 0));
    // The first point is (20, 12) inside the tool bar, carried through screen coordinates into the
    // form's own, since the picture is of the form. The second lies on the banner.
    EXPECT_NE(shot.pixel(onlineButton.X, onlineButton.Y), shot.pixel(200, 60));
}

TEST_F(Shell, RepaintRequestsReachTheWindow) {
    Create();
    hvtest::Pump(80);  // what creation requested is painted, and the throttle runs out
    Screen().StopPaintThrottle();
    TraceCapture trace;
    {
        // A setter's writing scope: one message when it ends.
        TDataCriticalSection scope(true);
        SetPaintMsg(PAINT_FADER, 3);
        SetPaintMsg(PAINT_PATTERN, PAINT_SLOT_SYS_HV470);
    }
    // Three lines are expected for two requests: one message, then one painter for each. A message
    // for each request would put TFmMain::WMMSG_Paint in the list twice.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return trace.Started().size() >= 3; }));
    EXPECT_EQ(trace.Started(),
              (std::vector<std::string>{"TFmMain::WMMSG_Paint", "TFmMain::PaintFader", "TFmMain::PaintPattern"}));
}

TEST_F(Shell, TheOptionAndLibraryFramesAreMadeBeforeTheViewsWhichGiveThemTheirFamily) {
    Create();
    auto* eq = FrameAs<TFmLibraryPnl>(Frames().EqLibFrame());
    auto* dyn = FrameAs<TFmLibraryPnl>(Frames().DynLibFrame());
    auto* option = FrameAs<TFmChOptionPnl>(Frames().ChOptionFrame());
    auto* dnotch = FrameAs<TFmDNotchOptionPnl>(Frames().DNotchOptionFrame());
    // FrameAs gives null for a frame of another type, so this checks the types as well as the
    // presence before the pointers are used.
    ASSERT_TRUE(eq && dyn && option && dnotch);
    ASSERT_NE(FrameAs<TFmAuxOptionPnl>(Frames().AuxOptionFrame()), nullptr);
    ASSERT_NE(FrameAs<TFmMixOptionPnl>(Frames().MixOptionFrame()), nullptr);
    EXPECT_EQ(eq->Name, "EqLibPnl");
    EXPECT_EQ(dyn->Name, "DynLibPnl");
    // The casts give the list one element type, which the loop over braces needs.
    for (TControl* f : {static_cast<TControl*>(eq), static_cast<TControl*>(dyn), static_cast<TControl*>(option),
                        static_cast<TControl*>(dnotch)}) {
        EXPECT_EQ(f->Owner(), ClientAreaOf(*main));
        EXPECT_FALSE(f->Visible());
    }
    // The HV470 views, made after the frames, set the HV470's mode on them.
    EXPECT_EQ(eq->SimpleMode, 3);
    EXPECT_EQ(dyn->SimpleMode, 3);
    EXPECT_EQ(option->SimpleMode, 3);
    EXPECT_EQ(dnotch->SimpleMode, 3);
}

TEST_F(Shell, TheStartUpBindsTheLibraryButtonsTheMixerChoiceAndTheMuteMasters) {
    Create();
    ShowOffline();
    auto* eq = FrameAs<TFmLibraryPnl>(Frames().EqLibFrame());
    auto* dyn = FrameAs<TFmLibraryPnl>(Frames().DynLibFrame());
    ASSERT_TRUE(eq && dyn);
    // Each button is checked against its own handler name, so an EQ button bound to the DYN
    // command, or Read bound to Write, would show.
    EXPECT_TRUE(Cmd().Holds(eq->CfBtnRead->OnClick, "MnView_EqLibReadClick"));
    EXPECT_TRUE(Cmd().Holds(eq->CfBtnWrite->OnClick, "MnView_EqLibWriteClick"));
    EXPECT_TRUE(Cmd().Holds(eq->CfBtnClear->OnClick, "MnView_EqLibClearClick"));
    EXPECT_TRUE(Cmd().Holds(dyn->CfBtnRead->OnClick, "MnView_DynLibReadClick"));
    EXPECT_TRUE(Cmd().Holds(dyn->CfBtnWrite->OnClick, "MnView_DynLibWriteClick"));
    EXPECT_TRUE(Cmd().Holds(dyn->CfBtnClear->OnClick, "MnView_DynLibClearClick"));
    EXPECT_TRUE(Cmd().Holds(ToolBarOf(*main)->CtlComboMixer->OnChange, "MnView_MixerChange"));
    // The mute buttons all share one handler.
    for (TImageBtn* b : ToolBarOf(*main)->ImBtnMute) EXPECT_TRUE(Cmd().Holds(b->OnClick, "MnView_MuteClick"));
}

// The tool bar's PATTERN label, on the window as the start-up binds it: a
// click runs the Pattern > Read command, whose recall dialog comes modally;
// for a user without the recall right the label opens nothing, as the menu
// item would be disabled.
TEST_F(Shell, ThePatternLabelOfTheToolBarOpensThePatternRecallWhileTheRightAllows) {
    Create();
    ShowOffline();
    TStaticText* label = ToolBarOf(*main)->LabelPattern;
    // The recall dialogs the click showed, each answered Cancel.
    const auto clickLabel = [&] {
        // The click may not return while the dialog is open, so the answer comes from a timer that
        // runs inside the dialog's own event loop. Every 5 ms it looks through the form's
        // components and passes over those of another type, not modal yet or already answered.
        // That way one dialog is counted once, even if several ticks see it before it closes.
        int shown = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (int i = 0; i < Form().ComponentCount(); ++i) {
                auto* d = dynamic_cast<TFmPtnReadWin*>(Form().Components(i));
                if (!d || !d->Modal() || d->ModalResult() != mrNone) continue;
                ++shown;
                d->SetModalResult(mrCancel);
            }
        });
        answer.start(5);
        hvtest::MouseClick(label, 5, 5);
        hvtest::Pump();
        return shown;
    };
    ASSERT_NE(CheckPermission(kOpPatternRead), 0) << "offline every right is given";
    EXPECT_EQ(clickLabel(), 1);
    EXPECT_EQ(WindowsOf(*main).PtnReadWindow, nullptr) << "freed once it closed";

    // Online, logged in at a level whose rights leave pattern recall out.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GetSysDataHv470()->RightsFlag = 1;
    GST_CMN_SETTING_DATA_HV470& set = GetCurDataHv470()->Settings;
    set.UserLevel = 2;
    // With all bytes of the level's rights at zero, the check below confirms that the right is
    // really refused before the click is tried.
    std::memset(set.UserRight2, 0, sizeof set.UserRight2);
    ASSERT_EQ(CheckPermission(kOpPatternRead), 0);
    EXPECT_EQ(clickLabel(), 0);
    // The mode is put back so that the window is torn down offline, as ShowOffline left it.
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
}

TEST_F(Shell, AMixerChoiceAsksToSaveAndDeclinedPutsTheStoredImageBackBeforeItSwitches) {
    Create();
    ShowOffline();
    GetAppData()->ConnectNo = 1;
    // This is the image that answering No brings back, so it is stored before the edit is made.
    Screen().StoreMixerImage(1);
    TComboControl* combo = ToolBarOf(*main)->CtlComboMixer;
    // Items that name no mixer 1 to 8 are passed over.
    combo->Items()->Clear();
    combo->Items()->Add("x");
    combo->Items()->Add("9 nine");
    combo->Items()->Add("1 hall");
    {
        BoxRecorder box(mrYes);
        for (int i : {0, 1}) {
            // Index 0 is "x", without a number, and index 1 is "9 nine", outside 1 to 8. The empty
            // list of boxes shows that neither led to a save offer.
            combo->SetItemIndex(i);
            Cmd().MnView_MixerChange(combo);
        }
        EXPECT_TRUE(box.texts.empty());
    }
    // An edit, then the choice: Cancel keeps everything and lists the mixers anew.
    const BYTE before = GetCurDataHv470()->ChOptManuSw[3];
    // Flipping the lowest bit gives a value that differs from the old one whatever that was.
    GetCurDataHv470()->ChOptManuSw[3] = static_cast<BYTE>(before ^ 1);
    {
        BoxRecorder box(mrCancel);
        combo->SetItemIndex(2);
        Cmd().MnView_MixerChange(combo);
        EXPECT_EQ(box.texts.size(), 1u) << "the save offer";
        EXPECT_EQ(combo->Items()->IndexOf("x"), -1) << "the list made anew";
        EXPECT_EQ(GetCurDataHv470()->ChOptManuSw[3], before ^ 1);
    }
    // No: the stored image comes back over the edit, then the mixer is switched.
    {
        BoxRecorder box(mrNo);
        // The cancelled choice rebuilt the list and dropped the test's items, so the entry is
        // added again and chosen by its place at the end.
        combo->Items()->Add("1 hall");
        combo->SetItemIndex(combo->Items()->Count() - 1);
        Cmd().MnView_MixerChange(combo);
        EXPECT_EQ(box.texts.size(), 1u);
        EXPECT_EQ(GetCurDataHv470()->ChOptManuSw[3], before);
        EXPECT_EQ(GetAppData()->ConnectNo, 1);
    }
}
