// The option and library frames from the main window: the frames made with
// the window, fed with the active channel or hidden, their events bound where
// the switches open them and turned into setter calls, the library commands
// with their confirmations, and the tool bar's mixer choice and mute-group
// masters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Auxmixpanel.h"
#include "Auxoptionpnl.h"
#include "Auxpanel.h"
#include "BoxRecorder.h"
#include "Choptionpnl.h"
#include "Dnotchoptionpnl.h"
#include "Dnotchpanel.h"
#include "FrameMain.h"
#include "Getdata.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singleinputpanel.h"
#include "Hvclipboard.h"
#include "Librarypnl.h"
#include "MainTestSupport.h"
#include "Mainedithandlers.h"
#include "Mainoptionevent.h"
#include "Maintoolpnl.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Mixoptionpnl.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "SngTestSupport.h"
#include "Swpanel.h"
#include "TestSupport.h"

using edittest::BoundTo;
using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470OfCh;
using maintest::Only;
using maintest::TFrameMain;
using maintest::TScreenMain;

namespace sngtest {
namespace {

// A frame that records what the main window asks of it ("Name.Op(args)").
class FeedFrame : public IHvFrame {
public:
    // The log is borrowed and shared: frames built on the same list write into it in the order
    // they are called, so a test can check order across frames. The name prefix tells them apart.
    FeedFrame(std::string name, Calls* calls) : name_(std::move(name)), calls_(calls), control_(nullptr) {}
    // Visibility lives in this control and not in the log. A test hides or shows the frame through
    // it without adding an entry.
    TControl* FrameControl() override { return &control_; }
    // Only the request is recorded. The control's visible flag stays as it was, so a Hide in one
    // step does not make the frame count as hidden in the next.
    void Hide() override { Rec("Hide"); }
    void Close() override { Rec("Close"); }
    // The two flags become 1 or 0 in the log, so a row that is shown but greyed reads
    // "SetLayout(1,0)".
    void SetLayout(bool row, bool enable) override { Rec("SetLayout", Two(row, enable)); }
    void SetLayoutEx(int type, bool enable) override { Rec("SetLayoutEx", Two(type, enable)); }
    void SetCh(int ch) override { Rec("SetCh", std::to_string(ch)); }
    // The data pointer is dropped and only the channel kept: these tests check which channel a
    // frame is fed with, not the contents of the record.
    void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470*) override { Rec("SetCurData", std::to_string(ch)); }
    void SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT*) override { Rec("SetCurDataOld", std::to_string(ch)); }
    void SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470*, bool on) override {
        Rec("SetCurDataHv470", Two(ch, on));
    }
    // Overloads share a name in C++, so this one is logged as SetCurDataMeter to keep it apart
    // from the SetCurData entries above.
    void SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT*) override {
        Rec("SetCurDataMeter", std::to_string(ch));
    }

private:
    static std::string Two(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    // Builds the text the expectations compare with: name "DNotch", op "SetCurDataHv470" and args
    // "5,1" give "DNotch.SetCurDataHv470(5,1)", while no args give "Option.Hide()".
    void Rec(const char* op, const std::string& args = "") { calls_->push_back(name_ + "." + op + "(" + args + ")"); }
    std::string name_;
    Calls* calls_;
    TControl control_;
};

// Fixture whose fake views and frames are plain members. The window gets raw pointers to them
// through its slots, so each slot a test fills has to be emptied again before the window ends.
class OptionFramesTest : public SngTest {
protected:
    void SetUp() override {
        // Both wrappers below are built from *main, so the base set-up has to come first.
        SngTest::SetUp();
        frames = std::make_unique<TFrameMain>(*main);
        face = std::make_unique<TScreenMain>(*main);
    }
    // Empties the view and frame slots before the wrappers and the base go. The slots may point at
    // members of this fixture, which the window must neither use nor free while it is taken down.
    void TearDown() override {
        for (IHvView** v :
             {&(*views)[TViewId::Hv470InputView], &(*views)[TViewId::Hv470BusView], &(*views)[TViewId::Hv470MatrixView],
              &(*views)[TViewId::Hv470CustomView], &(*views)[TViewId::InputView], &(*views)[TViewId::SimpleInputView],
              &(*views)[TViewId::BusView], &(*views)[TViewId::MatrixView], &(*views)[TViewId::CustomView],
              &(*views)[TViewId::Hv470SingleInputView], &(*views)[TViewId::Hv470SingleBusView],
              &(*views)[TViewId::SingleInputView]})
            *v = nullptr;
        // These slots are reached through the frames wrapper, so this loop has to run before the
        // wrapper is reset.
        for (IHvFrame** f : {&frames->ChOptionFrame(), &frames->DNotchOptionFrame(), &frames->AuxOptionFrame(),
                             &frames->MixOptionFrame(), &frames->EqLibFrame(), &frames->DynLibFrame()})
            *f = nullptr;
        face.reset();
        frames.reset();
        SngTest::TearDown();
    }
    // A separate step and not part of SetUp, because the binding test puts real frames into the
    // same four slots. The two library slots are left alone here.
    void PlugFeedFrames() {
        frames->ChOptionFrame() = &option;
        frames->DNotchOptionFrame() = &dnotch;
        frames->AuxOptionFrame() = &aux;
        frames->MixOptionFrame() = &mix;
    }
    // Hands over the log and leaves it empty, so each expectation sees only the calls made since
    // the previous Take.
    Calls Take() {
        Calls c;
        c.swap(calls);
        return c;
    }
    // The D-NOTCH unit u serves console channel ch.
    static void AssignDNotch(int u, int ch) { Cur470().PatchUnit.DnotchAssign[u] = static_cast<BYTE>(ch); }
    // Comparing the whole returned list also proves that the other calls made since the last
    // Traces() left no trace.
    std::vector<std::string> Traces() { return traces.Take(); }

    // All the fakes write to the one log.
    FeedFrame option{"Option", &calls}, dnotch{"DNotch", &calls}, aux{"Aux", &calls}, mix{"Mix", &calls};
    ViewHandle input{"Input", &calls}, bus{"Bus", &calls}, matrix{"Matrix", &calls}, custom{"Custom", &calls};
    // The window's frames and its own routines.
    std::unique_ptr<TFrameMain> frames;
    std::unique_ptr<TScreenMain> face;
};

// --- feeding the frames ----------------------------------------------------------------------

TEST_F(OptionFramesTest, TheHv470ChannelOptionFrameTakesTheMonoStLayoutForChannelsThatHaveIt) {
    PlugFeedFrames();
    // (channel, tab) -> the channel option frame's calls.
    struct Case {
        int ch, tab;
        Calls want;
    };
    // Each row is the complete sequence for the frame: the layout is set before the data, and a
    // hidden channel gets neither. Channel 5 appears under three tabs to show that the second
    // layout number follows the tab and not the channel. 84 still gets a layout while its
    // neighbour 85 is hidden.
    const Case cases[] = {
        {5, 0, {"Option.SetLayoutEx(1,1)", "Option.SetCurData(5)"}},
        {69, 3, {"Option.SetLayoutEx(1,1)", "Option.SetCurData(69)"}},
        {84, 2, {"Option.SetLayoutEx(1,1)", "Option.SetCurData(84)"}},
        {5, 4, {"Option.SetLayoutEx(1,0)", "Option.SetCurData(5)"}},  // CUSTOM1 and 2 grey the choice
        {5, 6, {"Option.SetLayoutEx(1,1)", "Option.SetCurData(5)"}},
        {64, 2, {"Option.Hide()"}},
        {66, 2, {"Option.Hide()"}},
        {85, 2, {"Option.Hide()"}},
        {256, 5, {"Option.Hide()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        // The tab must be set before the feed, since it decides whether the choice is enabled.
        state->SetViewTab(c.tab);
        frames->SetChOptionData(c.ch);
        // The same feed also reaches the D-NOTCH frame through the shared log. Only keeps this
        // frame's entries, while Take still clears the rest before the next row.
        EXPECT_EQ(Only(Take(), "Option."), c.want);
    }
}

TEST_F(OptionFramesTest, TheMeterRepaintFeedsTheDNotchFrameOnlyWhileItShows) {
    PlugFeedFrames();
    state->SetViewTab(0);
    // The repaint takes its channel from the shown tab: tab 0 with active channel 5 gives the 5 in
    // the expected call, and the DnotchSw set next gives the 1.
    state->SetTabActChNum(0, 5);
    Dsp470OfCh(5).DNotch.DnotchSw = 1;
    face->PaintMeterClear();
    EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.SetCurDataHv470(5,1)"}));
    // Hidden (closed, or never opened), it costs the meter repaint nothing:
    // whoever opens it fills it first.
    dnotch.FrameControl()->SetVisible(false);
    face->PaintMeterClear();
    EXPECT_TRUE(Only(Take(), "DNotch.").empty());
    // Visibility is read at every repaint, so showing the control again is enough to resume the
    // feed, with no other call in between.
    dnotch.FrameControl()->SetVisible(true);
    face->PaintMeterClear();
    EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.SetCurDataHv470(5,1)"}));
}

TEST_F(OptionFramesTest, TheHv470DNotchFrameFollowsOnlyAMonoInputThatAUnitServes) {
    PlugFeedFrames();
    // Two units are assigned to separate the conditions: channel 5 is an input in range with a
    // unit, while 40 has a unit but lies past input 32, which is channel 31 counted from 0.
    AssignDNotch(3, 5);
    AssignDNotch(9, 40);
    Dsp470OfCh(5).DNotch.DnotchSw = 1;
    frames->SetChOptionData(5);
    EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.SetCurDataHv470(5,1)"}));
    // Switching the notch off does not hide the frame. It is still fed, with 0 as the second
    // number.
    Dsp470OfCh(5).DNotch.DnotchSw = 0;
    frames->SetChOptionData(5);
    EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.SetCurDataHv470(5,0)"}));
    for (int ch : {6, 40, 70}) {
        frames->SetChOptionData(ch);
        EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.Hide()"})) << ch << ": no unit, or not an input 1-32";
    }
    // Pairs channels 4 and 5. Unit 3 still serves channel 5, so the Hide that follows comes from
    // the stereo link alone.
    hvtest::MakeStereo470(4);
    frames->SetChOptionData(5);
    EXPECT_EQ(Only(Take(), "DNotch."), (Calls{"DNotch.Hide()"})) << "a stereo input";
}

TEST_F(OptionFramesTest, ThePrePostFramesShowTheInputsAndTheOscillatorAndHideForOtherChannels) {
    PlugFeedFrames();
    // 0 and 47 are the two ends of the inputs and 66 is the oscillator. The loop below takes their
    // neighbours 48, 64 and 67, which hide.
    for (int ch : {0, 47, 66}) {
        frames->SetAuxOptionData(ch);
        frames->SetMixOptionData(ch);
        // The log is compared unfiltered, so these two setters must not touch the channel option
        // or D-NOTCH frame either.
        EXPECT_EQ(Take(),
                  (Calls{"Aux.SetCurData(" + std::to_string(ch) + ")", "Mix.SetCurData(" + std::to_string(ch) + ")"}));
    }
    for (int ch : {48, 64, 67, 85}) {
        frames->SetAuxOptionData(ch);
        frames->SetMixOptionData(ch);
        EXPECT_EQ(Take(), (Calls{"Aux.Hide()", "Mix.Hide()"}));
    }
    // The frames stay plugged in, so the empty log means that on the older family these setters do
    // not even ask for a Hide.
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    frames->SetAuxOptionData(3);
    frames->SetMixOptionData(3);
    EXPECT_TRUE(Take().empty()) << "the HV470's frames only";
}

TEST_F(OptionFramesTest, HidingAFrameReleasesTheSwitchesThatOpenedIt) {
    PlugFeedFrames();
    auto* singleInput = new TFmHV470SingleInputPanel(&FormOf(*main));
    auto* singleBus = new TFmHV470SingleBusPanel(&FormOf(*main));
    (*views)[TViewId::Hv470SingleInputView] = singleInput;
    (*views)[TViewId::Hv470SingleBusView] = singleBus;
    // One switch for the channel option frame, one for D-NOTCH and two each for the AUX and MIX
    // frames: a frame can be opened from the input panel or the bus panel, and hiding it must
    // release both.
    const std::vector<TSwPanel*> switches = {singleBus->OptSwitch,
                                             singleInput->DNotchPanel->OptSwitch(),
                                             singleInput->AuxPanel->OptSwitch(),
                                             singleBus->AuxPanel->OptSwitch(),
                                             singleInput->AuxMixPanel->OptSwitch(),
                                             singleBus->AuxMixPanel->OptSwitch()};
    // All are pressed first, otherwise the check at the end would pass without anything being
    // released.
    for (TSwPanel* s : switches) s->SetBtnState(true);
    // Channel 64 is one that every frame hides for. This single call covers the channel option and
    // the D-NOTCH switches.
    frames->SetChOptionData(64);
    frames->SetAuxOptionData(64);
    frames->SetMixOptionData(64);
    for (TSwPanel* s : switches) EXPECT_FALSE(s->BtnState());
}

TEST_F(OptionFramesTest, TheOlderFamilyShowsItsMonoStRowByModelChannelAndReverbReturns) {
    PlugFeedFrames();
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    auto& cur = CurOld();
    // BUS13's record carries the REV1 return flag.
    cur.DspInfo[cur.ChStatus[44].DspCh].Reverb[0].RevSw = 1;
    struct Case {
        int ch, tab;
        Calls want;
    };
    // The first layout number is the row, the second whether it is enabled. Channel 65 differs
    // from the HV470 rows: the layout is still set and then the frame is hidden, so both calls are
    // expected.
    const Case cases[] = {
        {5, 0, {"Option.SetLayout(1,1)", "Option.SetCurDataOld(5)"}},
        {28, 0, {"Option.SetLayout(0,1)", "Option.SetCurDataOld(28)"}},
        {30, 0, {"Option.SetLayout(1,1)", "Option.SetCurDataOld(30)"}},
        {40, 2, {"Option.SetLayout(1,1)", "Option.SetCurDataOld(40)"}},
        {45, 2, {"Option.SetLayout(0,1)", "Option.SetCurDataOld(45)"}},
        {50, 3, {"Option.SetLayout(0,1)", "Option.SetCurDataOld(50)"}},
        {5, 4, {"Option.SetLayout(1,0)", "Option.SetCurDataOld(5)"}},
        {65, 2, {"Option.SetLayout(0,1)", "Option.Hide()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        state->SetViewTab(c.tab);
        frames->SetChOptionData(c.ch);
        EXPECT_EQ(Only(Take(), "Option."), c.want);
    }
    // The HV680's D-NOTCH serves mono inputs 1-24; the HV180's inputs 1-8.
    state->SetViewTab(0);
    // Channels count from 0, so 23 is input 24, the last one served, and 24 is the first one
    // hidden. The HV180 loop does the same with 7 and 8.
    for (auto [ch, want] :
         std::vector<std::pair<int, std::string>>{{23, "DNotch.SetCurDataMeter(23)"}, {24, "DNotch.Hide()"}}) {
        frames->SetChOptionData(ch);
        EXPECT_EQ(Only(Take(), "DNotch."), (Calls{want}));
    }
    hvtest::MakeOldImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    for (auto [ch, want] :
         std::vector<std::pair<int, std::string>>{{7, "DNotch.SetCurDataMeter(7)"}, {8, "DNotch.Hide()"}}) {
        frames->SetChOptionData(ch);
        EXPECT_EQ(Only(Take(), "DNotch."), (Calls{want}));
    }
    // The same channel and tab gave SetLayout(1,1) on the HV680, so the missing row comes from the
    // model alone.
    frames->SetChOptionData(5);
    EXPECT_EQ(Only(Take(), "Option."), (Calls{"Option.SetLayout(0,1)", "Option.SetCurDataOld(5)"}))
        << "the HV180 pairs no inputs";
}

// --- the channel option frame's events -------------------------------------------------------

TEST_F(OptionFramesTest, MANUGoesToTheActiveChannelOfTheShownTab) {
    (*views)[TViewId::Hv470InputView] = &input;
    (*views)[TViewId::Hv470CustomView] = &custom;
    // The active channel is whatever the shown tab's view reports. Different numbers in the two
    // views show which one was asked: tab 1 reads the input view, tab 7 the custom view.
    input.act = 12;
    custom.act = 70;
    state->SetViewTab(1);
    frames->EvtChOptManuSwChange(nullptr, true);
    EXPECT_EQ(Cur470().ChOptManuSw[12], 1);
    state->SetViewTab(7);
    frames->EvtChOptManuSwChange(nullptr, true);
    EXPECT_EQ(Cur470().ChOptManuSw[70], 1);
    // The bus tab without its view: no channel.
    state->SetViewTab(2);
    // With no view in the slot the channel becomes -1. The event stops there with a "CH Err" trace
    // and no setter call.
    frames->EvtChOptManuSwChange(nullptr, false);
    // TB/OSC has no MANU: the setter refuses.
    state->SetViewTab(0);
    input.act = 66;
    frames->EvtChOptManuSwChange(nullptr, true);
    // Two kinds of failure read differently: "CH Err" when no channel was found, and the plain
    // form when the setter refused a channel that was. The two calls that worked left no trace.
    EXPECT_EQ(Traces(), (std::vector<std::string>{"TFmMain::EvtChOptManuSwChange() CH Err ChNumber = -1 BtnState = 0",
                                                  "TFmMain::EvtChOptManuSwChange() ChNumber = 66 BtnState = 1"}));
}

TEST_F(OptionFramesTest, TheMonoStChoiceLinksByTheStereoOrTheFaderLinkReading) {
    (*views)[TViewId::Hv470BusView] = &bus;
    state->SetViewTab(2);
    bus.act = 50;
    // The two numbers are the stereo reading and the fader-link reading, and -1 means the reading
    // is not used. Here 1 in the first place makes the pair stereo; the next call puts it in the
    // second place and sets LinkFlag instead.
    frames->EvtChOptMonoSTChange(nullptr, 1, -1);
    EXPECT_EQ(+Dsp470OfCh(50).ChLink, 1) << "the pair 50-51 made stereo";
    EXPECT_EQ(+Dsp470OfCh(51).ChLink, 1);
    frames->EvtChOptMonoSTChange(nullptr, -1, 1);
    EXPECT_EQ(+Cur470().ChStatus[50].LinkFlag, 1) << "and fader-linked";
    EXPECT_EQ(+Cur470().ChStatus[51].LinkFlag, 1);
    // Neither value in 0..1: nothing.
    frames->EvtChOptMonoSTChange(nullptr, -1, 5);
    // No MONO/ST choice on the custom tabs.
    state->SetViewTab(4);
    // Asks for mono while the pair is stereo, so the unchanged ChLink of 1 proves that the custom
    // tab wrote nothing.
    frames->EvtChOptMonoSTChange(nullptr, 0, -1);
    EXPECT_EQ(+Dsp470OfCh(50).ChLink, 1);
    // Only the custom tab's call is traced. The earlier call with -1 and 5 was dropped silently,
    // before any error could be reported.
    EXPECT_EQ(Traces(), (std::vector<std::string>{"TFmMain::EvtChOptMonoSTChange() CH Err ChNumber = -1 Mono = 0"}));

    // The older family links a pair through its first channel.
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    (*views)[TViewId::Hv470BusView] = nullptr;
    (*views)[TViewId::InputView] = &input;
    state->SetViewTab(0);
    // 7 is the second channel of its pair, so the link has to be carried back to 6 for both flags
    // to be set.
    input.act = 7;
    frames->EvtChOptMonoSTChange(nullptr, -1, 1);
    EXPECT_EQ(+CurOld().ChStatus[6].LinkFlag, 1);
    EXPECT_EQ(+CurOld().ChStatus[7].LinkFlag, 1);
    (*views)[TViewId::MatrixView] = &matrix;
    state->SetViewTab(3);
    // A view is plugged into the matrix slot this time, yet the channel is still -1: on the older
    // family this tab offers no MONO/ST choice.
    frames->EvtChOptMonoSTChange(nullptr, 1, -1);
    EXPECT_EQ(Traces(), (std::vector<std::string>{"TFmMain::EvtChOptMonoSTChange() CH Err ChNumber = -1 Mono = 1"}));
}

TEST_F(OptionFramesTest, AFilterChoiceOfAStereoChannelGoesToItsFirstChannel) {
    (*views)[TViewId::Hv470InputView] = &input;
    (*views)[TViewId::Hv470MatrixView] = &matrix;
    hvtest::MakeStereo470(0);
    state->SetViewTab(0);
    // The active channel is the second of the pair 0-1, yet the value is expected in the record of
    // channel 0.
    input.act = 1;
    frames->EvtChOptHpfTypeChange(nullptr, 3);
    EXPECT_EQ(+Dsp470OfCh(0).Eq.HpfType, 3);
    // Values beyond the lists call nothing.
    frames->EvtChOptHpfTypeChange(nullptr, 4);
    // 3 was accepted above, so 4 and -1 are the values just outside the list on either side. They
    // leave neither a change nor a trace.
    frames->EvtChOptHpfTypeChange(nullptr, -1);
    EXPECT_EQ(+Dsp470OfCh(0).Eq.HpfType, 3);
    // LPF and the filter kinds come from the matrix tab only.
    frames->EvtChOptLpfTypeChange(nullptr, 2);
    state->SetViewTab(3);
    // Set on the matrix view so that the LPF call that was refused under tab 0 now finds a
    // channel.
    matrix.act = 70;
    frames->EvtChOptLpfTypeChange(nullptr, 2);
    frames->EvtChOptHpfTypeExChange(nullptr, 2);
    frames->EvtChOptLpfTypeExChange(nullptr, 1);
    EXPECT_EQ(+Dsp470OfCh(70).Eq.LpfType, 2);
    EXPECT_EQ(+Dsp470OfCh(70).Eq.HpfTypeEx, 2);
    EXPECT_EQ(+Dsp470OfCh(70).Eq.LpfTypeEx, 1);
    // A channel without a DSP record: the setter refuses and the trace names
    // the channel the setter was called for.
    Cur470().ChStatus[71].DspCh = 200;
    matrix.act = 71;
    frames->EvtChOptHpfTypeChange(nullptr, 1);
    // The first trace comes from the LPF call made on the input tab, where no channel is found.
    // The second comes from the setter, which was reached with channel 71 and refused its DSP
    // number 200.
    EXPECT_EQ(Traces(), (std::vector<std::string>{"TFmMain::EvtChOptLpfTypeChange() CH Err ChNumber = -1 Lpf = 2",
                                                  "TFmMain::EvtChOptHpfTypeChange() ChNumber = 71 Dsp = 200 Hpf = 1"}));
    // The older family has no filter choices.
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    // The older family returns before looking for a channel, so not even a "CH Err" trace appears.
    frames->EvtChOptHpfTypeChange(nullptr, 1);
    EXPECT_TRUE(Traces().empty());
}

// --- the PRE/POST frames' events ----------------------------------------------------------------

TEST_F(OptionFramesTest, ASendPointChangesItsBitOfTheWordAndKeepsTheOthers) {
    Dsp470OfCh(9).Assign.MtxPrePost = 0x1234;
    // The fields are signed 16-bit words, so 0xFFFF is stored as -1. The expected values need the
    // same cast: the unary plus widens the field to int, and a plain 0xFFFE would not equal -2.
    Dsp470OfCh(9).Assign.AuxPrePost = static_cast<int16_t>(0xFFFF);
    // Sends count from 1, so send n is bit n-1. Send 16 set to 1 turns on bit 15: 0x1234 becomes
    // 0x9234. Send 1 set to 0 below clears bit 0: 0xFFFF becomes 0xFFFE.
    handlers->EvtMtxOptExitPrePostChange(nullptr, 9, 16, 1);
    EXPECT_EQ(+Dsp470OfCh(9).Assign.MtxPrePost, static_cast<int16_t>(0x9234));
    handlers->EvtAuxOptExitPrePostChange(nullptr, 9, 1, 0);
    EXPECT_EQ(+Dsp470OfCh(9).Assign.AuxPrePost, static_cast<int16_t>(0xFFFE));
    // 17 and 0 lie just outside sends 1 to 16. Both are ignored without a trace, as the list at
    // the end of the test shows.
    handlers->EvtAuxOptExitPrePostChange(nullptr, 9, 17, 0);
    handlers->EvtMtxOptExitPrePostChange(nullptr, 9, 0, 1);
    EXPECT_EQ(+Dsp470OfCh(9).Assign.AuxPrePost, static_cast<int16_t>(0xFFFE)) << "no send 17";
    EXPECT_EQ(+Dsp470OfCh(9).Assign.MtxPrePost, static_cast<int16_t>(0x9234));

    // A channel without a DSP record: the setter refuses, the trace tells.
    Cur470().ChStatus[9].DspCh = 120;
    handlers->EvtAuxOptExitPrePostChange(nullptr, 9, 2, 1);
    EXPECT_EQ(Traces(),
              (std::vector<std::string>{"TFmMain::EvtAuxOptExitPrePostChange() ChNumber = 9 Dsp = 120 BtnState = 1"}));
}

// --- the bindings ------------------------------------------------------------------------------

TEST_F(OptionFramesTest, TheSwitchesBindTheEventsOfTheFramesTheyOpen) {
    // Real frames are needed here because the event members are what is checked. This local hides
    // the fixture's fake of the same name.
    auto* option = new TFmChOptionPnl(ClientAreaOf(*main));
    auto* auxFrame = new TFmAuxOptionPnl(ClientAreaOf(*main));
    auto* mixFrame = new TFmMixOptionPnl(ClientAreaOf(*main));
    auto* dnotchFrame = new TFmDNotchOptionPnl(ClientAreaOf(*main));
    frames->ChOptionFrame() = option;
    frames->AuxOptionFrame() = auxFrame;
    frames->MixOptionFrame() = mixFrame;
    frames->DNotchOptionFrame() = dnotchFrame;
    (*views)[TViewId::Hv470InputView] = &input;
    (*views)[TViewId::Hv470MatrixView] = &matrix;
    input.act = 5;
    matrix.act = 70;
    // The handlers object the PRE/POST events must be bound to. BoundTo compares both the method
    // and this object.
    const TMainEditHandlers* m = handlers;

    // Events are bound when a switch opens the frame and not when the frame is made, so each check
    // has to follow its opening call.
    frames->ShowInputChOption(nullptr, true);
    EXPECT_TRUE(frames->RunsChOptMonoSTChange(option->OnMonoSTChange));
    EXPECT_TRUE(frames->RunsChOptManuSwChange(option->OnManuChange));
    EXPECT_TRUE(frames->RunsChOptHpfTypeChange(option->OnHpfTypeChange));
    // This must be checked before the matrix view opens the same frame, since that opening binds
    // the LPF event.
    EXPECT_FALSE(option->OnLpfTypeChange) << "the input view binds the HPF slope alone";
    frames->ShowMatrixChOption(nullptr, true);
    EXPECT_TRUE(frames->RunsChOptLpfTypeChange(option->OnLpfTypeChange));
    EXPECT_TRUE(frames->RunsChOptHpfTypeExChange(option->OnHpfTypeExChange));
    EXPECT_TRUE(frames->RunsChOptLpfTypeExChange(option->OnLpfTypeExChange));
    // Opening from the matrix view also moved the shared frame to that view's active channel.
    EXPECT_EQ(option->CurCh, 70);

    frames->EvtSngAuxOptSwitchChange(nullptr, true);
    frames->EvtSngMtxOptSwitchChange(nullptr, true);
    EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAuxOptExitPrePostChange>(auxFrame->OnPrePostChange, m));
    EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtMtxOptExitPrePostChange>(mixFrame->OnPrePostChange, m));
    EXPECT_TRUE(frames->RunsOptExit(auxFrame->OnExit));
    EXPECT_TRUE(frames->RunsOptExit(mixFrame->OnExit));
    EXPECT_EQ(auxFrame->CurCh, 5);

    frames->EvtSngDNotchOptSwitchChange(nullptr, true);
    EXPECT_TRUE(frames->RunsDNotchOptExit(dnotchFrame->OnExit));
    EXPECT_TRUE(dnotchFrame->Visible());
    frames->HideDNotchOption();
    EXPECT_EQ(dnotchFrame->SlideState, 2) << "slides closed";
}

}  // namespace
}  // namespace sngtest

namespace sngtest {
namespace {

TEST_F(OptionFramesTest, TheLibrariesFollowTheActiveChannelAndTheOptionFramesTakeItsData) {
    // A window of its own, apart from the fixture's, takes the fakes, including two library frames
    // that live only in this test.
    TMainFormPtr window = NewMainForm();
    TFrameMain m(*window);
    FeedFrame eqLib{"Eq", &calls}, dynLib{"Dyn", &calls};
    m.EqLibFrame() = &eqLib;
    m.DynLibFrame() = &dynLib;
    m.ChOptionFrame() = &option;
    m.DNotchOptionFrame() = &dnotch;
    m.AuxOptionFrame() = &aux;
    m.MixOptionFrame() = &mix;
    ViewStateOf(*window).SetViewTab(1);
    ViewStateOf(*window).SetTabActChNum(1, 33);
    TScreenMain(*window).NotifyActiveChannel();
    // The unfiltered log shows the split: a change of active channel goes to the libraries alone,
    // and the option frames wait for SetSingleChData.
    EXPECT_EQ(Take(), (Calls{"Eq.SetCh(33)", "Dyn.SetCh(33)"}));
    TScreenMain(*window).SetSingleChData(33);
    // Channel 33 is past input 32, so the D-NOTCH frame is hidden while the others are fed. The
    // libraries get nothing from this call.
    EXPECT_EQ(Take(), (Calls{"Option.SetLayoutEx(1,1)", "Option.SetCurData(33)", "DNotch.Hide()", "Aux.SetCurData(33)",
                             "Mix.SetCurData(33)"}));
    // The slots must be emptied by hand, as TearDown only clears those of the fixture's window.
    // Locals end in reverse order, so the library fakes go before this window does and would leave
    // its slots pointing at dead objects.
    for (IHvFrame** f : {&m.EqLibFrame(), &m.DynLibFrame(), &m.ChOptionFrame(), &m.DNotchOptionFrame(),
                         &m.AuxOptionFrame(), &m.MixOptionFrame()})
        *f = nullptr;
}

TEST_F(OptionFramesTest, TheMuteGroupMastersFollowTheirButtons) {
    TImageBtn button(nullptr);
    // The handler reads everything from its sender: Tag is the index of the mute group, and the
    // down state is the value written.
    button.Tag = 2;
    button.SetDown(true);
    face->MnView_MuteClick(&button);
    EXPECT_EQ(+Cur470().Console.MuteGrpMaster[2], 1);
    Online(true);
    // The button is released by hand, since calling the handler directly does not toggle it. The
    // master must follow the button's state and not flip its own value.
    button.SetDown(false);
    face->MnView_MuteClick(&button);
    EXPECT_EQ(+Cur470().Console.MuteGrpMaster[2], 0);
    EXPECT_FALSE(TakeIds().empty()) << "online the master is sent";
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    button.SetDown(true);
    face->MnView_MuteClick(&button);
    // On the older family the call ends in a trace with the group and the wanted state. The two
    // HV470 clicks before it left none.
    EXPECT_EQ(Traces(), (std::vector<std::string>{"TFmMain::MnView_MuteClick() MuteGrp = 2 Sw = 1"}));
}

}  // namespace
}  // namespace sngtest
