// The repaint handler: which routines run for which request bits, in what
// order, and the 50 ms throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Appcfg.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Getdata.h"
#include "HostingMain.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "MainWindowFixture.h"
#include "Mainlink.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "ScreenMain.h"

using namespace maintest;

namespace {

// Fixture that puts a recording view into each slot it fills of a hosting main window. A test
// posts request bits, sends the paint message and then compares what was logged. The window and
// its views write into the one `calls` vector, so the order of entries across views is kept. SetUp
// opens an HV470; tests of other models call Open again.
class Repaint : public hvtest::MainFormTest<> {
protected:
    void SetUp() override { Open(MODEL_KIND_HV470); }

    // A fresh image of the model and a main window with every view of its family.
    void Open(BYTE kind) {
        // The old window goes before the log is emptied and the image replaced, so nothing it
        // might record while closing can show up in the next window's log.
        main.reset();
        calls.clear();
        if (kind == MODEL_KIND_HV470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(kind, CONNECT_MODE_OFFLINE);
        main = NewHostingMain(&calls);
        // Both families use the same short names, so a filter such as "Input.DrawFader" works for
        // either. The older branch adds no single views; a test that needs one puts it in itself.
        if (kind == MODEL_KIND_HV470) {
            View("Input", ViewsOf(*main)[TViewId::Hv470InputView]);
            View("Bus", ViewsOf(*main)[TViewId::Hv470BusView]);
            View("Matrix", ViewsOf(*main)[TViewId::Hv470MatrixView]);
            View("Custom", ViewsOf(*main)[TViewId::Hv470CustomView]);
            View("SInput", ViewsOf(*main)[TViewId::Hv470SingleInputView], true);
            View("SBus", ViewsOf(*main)[TViewId::Hv470SingleBusView], true);
            View("SMatrix", ViewsOf(*main)[TViewId::Hv470SingleMatrixView], true);
            View("SCustom", ViewsOf(*main)[TViewId::Hv470SingleCustomView], true);
            View("Meter", ViewsOf(*main)[TViewId::Hv470MeterView]);
        } else {
            View("Input", ViewsOf(*main)[TViewId::InputView]);
            View("Simple", ViewsOf(*main)[TViewId::SimpleInputView]);
            View("Bus", ViewsOf(*main)[TViewId::BusView]);
            View("Matrix", ViewsOf(*main)[TViewId::MatrixView]);
            View("Custom", ViewsOf(*main)[TViewId::CustomView]);
        }
    }

    // Takes the slot by reference, so the assignment changes the window's own view table and not a
    // copy of the pointer.
    RecordingView* View(const char* name, IHvView*& slot, bool single = false) {
        auto* v = new RecordingView(&FormOf(*main), name, &calls, single);
        slot = v;
        return v;
    }

    // Perform calls the handler directly instead of queueing the message, so the run is over when
    // this returns and its effects can be checked on the next line.
    void Paint() { FormOf(*main).Perform(WM_APP_PAINT, 0, 0); }

    // Looks through the request masks of both families whatever the model, so a bit left in the
    // other family's array counts as well.
    bool AllMasksClear() {
        const PAINT_REQUEST_DATA* r = GetAppData4();
        for (DWORD m : r->ReqMask_HV470)
            if (m) return false;
        for (DWORD m : r->ReqMask)
            if (m) return false;
        return true;
    }

    Calls calls;
};

// Slot for requests that belong to no single channel, such as meters, menu and sends. Channel
// requests go to the slot with the channel's number.
constexpr int kSys470 = PAINT_SLOT_SYS_HV470;

}  // namespace

TEST_F(Repaint, RoutinesRunInTheirFixedOrder) {
    SetPaintMsg(PAINT_CH | PAINT_FADER | PAINT_EQ_GRAF | PAINT_DYN_GRAF | PAINT_CH_SW | PAINT_PFL_SW | PAINT_DEPTH |
                    PAINT_REVERB,
                5);
    // Posted after channel 5 but painted first: the list below has a PaintFader ahead of PaintCh.
    // The order comes from the slot numbers, not from the order of posting.
    SetPaintMsg(PAINT_FADER, 3);
    SetPaintMsg(PAINT_FADER_PFL | PAINT_FADER_MONI | PAINT_METER | PAINT_FADER_UNIT | PAINT_MENU | PAINT_PFL_MONI |
                    PAINT_PATTERN | PAINT_LIBRARY | PAINT_MUTE_GRP | PAINT_FADER_GRP | PAINT_PERMIT | PAINT_VERSION |
                    PAINT_SEND_BUS | PAINT_SEND_MTX | PAINT_AEC | PAINT_ACC_SW_SEL,
                kSys470);
    TraceCapture trace;
    Paint();
    // The system slot is split around the channels: selection, sends and AEC come before them, the
    // rest after. PaintAec is listed twice because it also follows PaintMeter. The whole vector is
    // compared, so an extra or repeated routine fails too.
    const std::vector<std::string> expected = {
        "TFmMain::WMMSG_Paint",  "TFmMain::PaintAccSwSel", "TFmMain::PaintSendBus",  "TFmMain::PaintSendMtx",
        "TFmMain::PaintAec",     "TFmMain::PaintFader",    "TFmMain::PaintCh",       "TFmMain::PaintFader",
        "TFmMain::PaintEqGraf",  "TFmMain::PaintDynGraf",  "TFmMain::PaintChSw",     "TFmMain::PaintPflSw",
        "TFmMain::PaintDepth",   "TFmMain::PaintReverb",   "TFmMain::PaintFaderPfl", "TFmMain::PaintFaderMoni",
        "TFmMain::PaintMeter",   "TFmMain::PaintAec",      "TFmMain::PaintMenu",     "TFmMain::PaintPflMoni",
        "TFmMain::PaintPattern", "TFmMain::PaintLibrary",  "TFmMain::PaintMuteGrp",  "TFmMain::PaintFaderGrp",
        "TFmMain::PaintPermit",  "TFmMain::PaintVersion",
    };
    EXPECT_EQ(trace.Started(), expected);
    EXPECT_TRUE(AllMasksClear());
    EXPECT_TRUE(PaintTimerOf(*main)->Enabled());
    // PaintCh of channel 5 reaches every view that shows the channel.
    const Calls drawn = {"Input.DrawModule(5,-1)", "Bus.DrawModule(5,-1)",  "Matrix.DrawModule(5,-1)",
                         "Custom.DrawModule(5)",   "SInput.DrawModule(5)",  "SBus.DrawModule(5)",
                         "SMatrix.DrawModule(5)",  "SCustom.DrawModule(5)", "Meter.DrawFader(5)"};
    // Only the presence of each call is checked here; the order among the views is left open.
    for (const std::string& c : drawn) EXPECT_NE(std::find(calls.begin(), calls.end(), c), calls.end()) << c;
}

TEST_F(Repaint, RequestsDuringTheThrottleWaitForTheTick) {
    SetPaintMsg(PAINT_FADER, 3);
    Paint();
    ASSERT_TRUE(PaintTimerOf(*main)->Enabled());
    // Drops the entries of the first run, so that its DrawFader(3) is not counted below.
    calls.clear();

    SetPaintMsg(PAINT_FADER, 7);
    TraceCapture trace;
    // With the timer enabled the handler returns before it traces anything and leaves the mask as
    // it is. The request for channel 7 is therefore kept, not lost.
    Paint();
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[7], PAINT_FADER);
    EXPECT_TRUE(Only(calls, "Input.DrawFader").empty());

    // The tick handler is called directly, so the test does not wait for the real timer. It runs
    // the repaint itself, as the draw of channel 7 without another Paint() shows.
    TScreenMain(*main).TimerPaintTimer(PaintTimerOf(*main));
    EXPECT_EQ(Only(calls, "Input.DrawFader"), Calls{"Input.DrawFader(7)"});
    EXPECT_TRUE(PaintTimerOf(*main)->Enabled()) << "a run that drew something re-arms the throttle";
    // Offline the tick asks for no meters: the next run draws nothing and the cycle ends.
    TScreenMain(*main).TimerPaintTimer(PaintTimerOf(*main));
    EXPECT_FALSE(PaintTimerOf(*main)->Enabled());
}

TEST_F(Repaint, EmptyRunStampsTheTickAndLeavesTheTimerOff) {
    TraceCapture trace;
    Paint();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"TFmMain::WMMSG_Paint start", "TFmMain::WMMSG_Paint end"}));
    // The log has t for a running tick value, while PaintMeterClear's zero is logged as 0. The
    // single INPUT view gets no tick.
    EXPECT_EQ(Only(calls, "Input.SetTickTime"), Calls{"Input.SetTickTime(t)"});
    EXPECT_EQ(Only(calls, "Custom.SetTickTime"), Calls{"Custom.SetTickTime(t)"});
    EXPECT_EQ(Only(calls, "Meter.SetTickTime"), Calls{"Meter.SetTickTime(t)"});
    EXPECT_TRUE(Only(calls, "SInput.SetTickTime").empty());
    EXPECT_FALSE(PaintTimerOf(*main)->Enabled());
}

TEST_F(Repaint, RoutinesOfTheSelectionAndSendsAloneLeaveTheTimerOff) {
    // Each bit is posted alone, so one that armed the timer could not hide behind another. As the
    // timer stays off, the next pass is not held back by the throttle.
    for (DWORD bits : {PAINT_ACC_SW_SEL, PAINT_SEND_BUS, PAINT_SEND_MTX, PAINT_AEC}) {
        SetPaintMsg(bits, kSys470);
        Paint();
        EXPECT_FALSE(PaintTimerOf(*main)->Enabled()) << std::hex << bits;
        EXPECT_TRUE(AllMasksClear());
    }
    // The log is not cleared between the passes, so this counts over all four: just one
    // SetActChNum in total.
    EXPECT_EQ(Only(calls, "Main.SetActChNum"), Calls{"Main.SetActChNum()"});
}

TEST_F(Repaint, WholeRepaintReplacesTheChannelRoutines) {
    // These channel bits and PAINT_METER below are posted together with PAINT_ALL. Their routines
    // are missing from the expected list, yet the masks end up clear, so the whole repaint uses
    // the requests up. Without PaintMeter, PaintAec also runs only once.
    SetPaintMsg(PAINT_CH | PAINT_FADER, 5);
    SetPaintMsg(PAINT_ALL | PAINT_ACC_SW_SEL | PAINT_SEND_BUS | PAINT_SEND_MTX | PAINT_AEC | PAINT_METER, kSys470);
    TraceCapture trace;
    Paint();
    const std::vector<std::string> expected = {"TFmMain::WMMSG_Paint",  "TFmMain::PaintAccSwSel",
                                               "TFmMain::PaintSendBus", "TFmMain::PaintSendMtx",
                                               "TFmMain::PaintAec",     "TFmMain::PaintAll"};
    EXPECT_EQ(trace.Started(), expected);
    EXPECT_TRUE(AllMasksClear());
    EXPECT_TRUE(PaintTimerOf(*main)->Enabled());
    // The whole data reaches the input view in this order, with the active channel of INPUT1.
    ViewStateOf(*main).SetTabActChNum(0, 12);
    calls.clear();
    SetPaintAll();
    // The run above armed the throttle; without this stop the next Paint() would return at once
    // and leave the log empty.
    TScreenMain(*main).StopPaintThrottle();
    Paint();
    EXPECT_EQ(Only(calls, "Input."),
              (Calls{"Input.SetTickTime(t)", "Input.SetLevelMeterData()", "Input.SetSystemData(sys,sys2)",
                     "Input.SetCurData(12)", "Input.Refresh()", "Input.RefreshCmpImg()"}));
    EXPECT_EQ(Only(calls, "Bus.SetSystemData"), Calls{"Bus.SetSystemData(sys)"});
    EXPECT_EQ(Only(calls, "Matrix.SetSystemData"), Calls{"Matrix.SetSystemData(sys2)"});
}

TEST_F(Repaint, SingleViewsShowTheActiveChannelOfTheirMultiView) {
    // The two channels differ, so the log shows which multi view each number came from. Matrix is
    // ruled out by its hidden multi view and Custom by its single view not being shown, which
    // leaves exactly two calls, 9 before 50.
    static_cast<RecordingView*>(ViewsOf(*main)[TViewId::Hv470InputView])->act = 9;
    static_cast<RecordingView*>(ViewsOf(*main)[TViewId::Hv470BusView])->act = 50;
    static_cast<RecordingView*>(ViewsOf(*main)[TViewId::Hv470MatrixView])->ViewControl()->Hide();
    static_cast<RecordingView*>(ViewsOf(*main)[TViewId::Hv470SingleCustomView])->shown = false;
    SetPaintAll();
    Paint();
    EXPECT_EQ(Only(calls, "Main.SetSingleChData"), (Calls{"Main.SetSingleChData(9)", "Main.SetSingleChData(50)"}));
    // A single view whose multi view is hidden only takes the names.
    EXPECT_EQ(Only(calls, "SMatrix."), Calls{"SMatrix.SetChName()"});
}

TEST_F(Repaint, TheWholeRepaintRefreshesTheShownSingleInputViewOfEachModel) {
    // The single INPUT view follows the input view its model shows (the
    // HV180's own) and is rebuilt itself; the input view once, by its own step.
    struct Case {
        BYTE kind;
        const char* multi;
        const char* hidden;
    };
    for (const Case& c : {Case{MODEL_KIND_HV470, "Input", nullptr}, Case{MODEL_KIND_HV680, "Input", "Simple"},
                          Case{MODEL_KIND_HV180, "Simple", "Input"}}) {
        // Builds a new image and window for each case, so neither the throttle nor the hidden view
        // of the case before carries over.
        Open(c.kind);
        const bool hv470 = c.kind == MODEL_KIND_HV470;
        if (!hv470) View("SInput", ViewsOf(*main)[TViewId::SingleInputView], true);
        IHvView* multi = hv470                             ? ViewsOf(*main)[TViewId::Hv470InputView]
                         : std::string(c.multi) == "Input" ? ViewsOf(*main)[TViewId::InputView]
                                                           : ViewsOf(*main)[TViewId::SimpleInputView];
        static_cast<RecordingView*>(multi)->act = 7;
        // The older family has slots for both input views, and hiding one decides which the single
        // view follows: Simple is hidden for the HV680, Input for the HV180. The HV470 has nothing
        // to hide.
        if (c.hidden)
            (std::string(c.hidden) == "Input" ? ViewsOf(*main)[TViewId::InputView]
                                              : ViewsOf(*main)[TViewId::SimpleInputView])
                ->ViewControl()
                ->Hide();
        calls.clear();
        SetPaintAll();
        Paint();
        EXPECT_EQ(Only(calls, "SInput.RefreshCmpImg"), Calls{"SInput.RefreshCmpImg()"}) << "model " << int(c.kind);
        // Only compares from the start of an entry, so "Input.RefreshCmpImg" does not pick up the
        // "SInput.RefreshCmpImg()" of the same run.
        EXPECT_EQ(Only(calls, std::string(c.multi) + ".RefreshCmpImg"),
                  Calls{std::string(c.multi) + ".RefreshCmpImg()"})
            << "model " << int(c.kind);
        EXPECT_EQ(Only(calls, "Main.SetSingleChData(7)").size(), 1u) << "model " << int(c.kind);
    }
}

TEST_F(Repaint, ChannelLimitsOfTheHv470) {
    // Channel 85 is outside what the input and meter views draw, but the custom view still gets
    // it. Channel 5 in the first test reaches all three.
    SetPaintMsg(PAINT_CH | PAINT_FADER, 85);
    SetPaintMsg(PAINT_PFL_MONI, kSys470);
    Paint();
    EXPECT_TRUE(Only(calls, "Input.DrawModule").empty());
    EXPECT_TRUE(Only(calls, "Meter.DrawFader").empty());
    EXPECT_EQ(Only(calls, "Custom.DrawModule"), Calls{"Custom.DrawModule(85)"});
}

TEST_F(Repaint, OlderFamilyFoldsTheReverbAndHv180Channels) {
    Open(MODEL_KIND_HV680);
    // Channel 76 is drawn as 75, so the input view sees one fader call with the lower number.
    SetPaintMsg(PAINT_FADER, 76);
    Paint();
    EXPECT_EQ(Only(calls, "Input.DrawFader"), Calls{"Input.DrawFader(75)"});

    // A new window also means a new throttle timer; the one armed by the HV680 run cannot hold
    // back the next Paint().
    Open(MODEL_KIND_HV180);
    // On the HV180 a request for an odd channel also draws the even one below it: 9 gives 8 and 9,
    // 11 gives 10 and 11.
    SetPaintMsg(PAINT_CH, 9);
    SetPaintMsg(PAINT_CH, 11);
    Paint();
    EXPECT_EQ(Only(calls, "Simple.DrawModule"), (Calls{"Simple.DrawModule(8)", "Simple.DrawModule(9)",
                                                       "Simple.DrawModule(10)", "Simple.DrawModule(11)"}));
}

TEST_F(Repaint, CurrentChannelRequestFollowsTheTabsActiveChannel) {
    ViewStateOf(*main).SetViewTab(4);
    // With 256 as the tab's active channel the request draws no module, but it is still taken out
    // of the mask and does not wait for a later run.
    ViewStateOf(*main).SetTabActChNum(4, 256);
    SetPaintChCur();
    Paint();
    EXPECT_TRUE(Only(calls, "Input.DrawModule").empty()) << "no active channel yet: dropped";
    EXPECT_TRUE(AllMasksClear());

    TScreenMain(*main).StopPaintThrottle();
    ViewStateOf(*main).SetTabActChNum(4, 70);
    SetPaintChCur();
    Paint();
    EXPECT_EQ(Only(calls, "Matrix.DrawModule"), Calls{"Matrix.DrawModule(70,-1)"});
}

TEST_F(Repaint, OnlineTickRepaintsTheMeters) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // The peak hold setting is handed on to the views: the 2 comes back as the argument of
    // DrawLevelMeter below.
    GetCurDataHv470()->Settings.LevelPeakHold = 2;
    // A meter still lit: the cycle has something to draw.
    TLevelmeter lit(nullptr);
    lit.SetLevelsAt(-10, 0, 0, 1000);
    ASSERT_FALSE(TLevelmeter::AllAtFloor());
    TraceCapture trace;
    // No request is posted in this test; online, the tick itself asks for the meters before it
    // paints.
    TScreenMain(*main).TimerPaintTimer(PaintTimerOf(*main));
    const std::vector<std::string> expected = {"TFmMain::WMMSG_Paint", "TFmMain::PaintAec", "TFmMain::PaintMeter",
                                               "TFmMain::PaintAec"};
    EXPECT_EQ(trace.Started(), expected);
    EXPECT_EQ(Only(calls, "Input.DrawLevelMeter"), Calls{"Input.DrawLevelMeter(2)"});
    EXPECT_TRUE(PaintTimerOf(*main)->Enabled()) << "online the cycle goes on";
}

TEST_F(Repaint, MeterClearStampsTickZeroThenPaintsTheMeters) {
    // Called directly, without a request or a paint message. The zero tick has to reach each view
    // before its meters are drawn, so the order within each list matters.
    TScreenMain(*main).PaintMeterClear();
    EXPECT_EQ(Only(calls, "Input."), (Calls{"Input.SetTickTime(0)", "Input.DrawLevelMeter(0)"}));
    EXPECT_EQ(Only(calls, "Meter."), (Calls{"Meter.SetTickTime(0)", "Meter.DrawLevelMeter(0)"}));
}

// A meter packet asks for the meters and for the active channel's dynamics
// graph: the single views' dynamics panel of that channel is drawn once in
// the run, by the meter routine; any other channel's is drawn by the graph
// routine, and so is the active one's in a run without the meters.
TEST_F(Repaint, ARunWithTheMetersDrawsTheActiveDynamicsPanelOnce) {
    constexpr int kAct = 6;
    struct Case {
        const char* name;
        DWORD sysBits;
        int graphCh;  // the channel slot asked for PAINT_DYN_GRAF, or the current-channel slot
        Calls panels, graphs;
    };
    const int curSlot = PAINT_SLOT_CUR_HV470;
    // Traced with channel 6 active: in the first case the current-channel slot resolves to 6, the
    // graph routine draws only the graph, and the meter routine adds the panel. In the second no
    // meters run, so the graph routine draws both. In the third it draws graph and panel of 3, and
    // the meter routine then adds panel 6, hence 3 before 6.
    const Case cases[] = {
        {"a meter packet", PAINT_METER | PAINT_AEC, curSlot, {"SInput.DrawDynPanel(6)"}, {"Input.DrawDynGraph(6)"}},
        {"the graph of the active channel alone", 0, kAct, {"SInput.DrawDynPanel(6)"}, {"Input.DrawDynGraph(6)"}},
        {"another channel's graph with the meters",
         PAINT_METER,
         3,
         {"SInput.DrawDynPanel(3)", "SInput.DrawDynPanel(6)"},
         {"Input.DrawDynGraph(3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on whichever tab is current, because ActChNum, checked next, reads the active
        // channel of that tab.
        ViewStateOf(*main).SetTabActChNum(ViewStateOf(*main).ViewTab(), kAct);
        ASSERT_EQ(ViewStateOf(*main).ActChNum(), kAct);
        // Each case draws something and so arms the throttle; left running, it would make the next
        // case's Paint() do nothing.
        TScreenMain(*main).StopPaintThrottle();
        calls.clear();
        if (c.sysBits) SetPaintMsg(c.sysBits, kSys470);
        SetPaintMsg(PAINT_DYN_GRAF, c.graphCh);
        Paint();
        EXPECT_EQ(Only(calls, "SInput.DrawDynPanel"), c.panels);
        EXPECT_EQ(Only(calls, "Input.DrawDynGraph"), c.graphs);
        EXPECT_TRUE(AllMasksClear());
    }
}
