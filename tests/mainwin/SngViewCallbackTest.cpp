// The single views' own callbacks: the channel chosen in a view, the OPT
// and LIB switches that slide frames open beside the views, and the pointer
// over the send panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BindingMain.h"
#include "Mainedithandlers.h"
#include "Mainsngbusevent.h"
#include "Mainsnginputevent.h"
#include "Mainviewstate.h"
#include "SetterImage.h"
#include "SngTestSupport.h"

using hvtest::Cur470;
using hvtest::CurOld;

namespace sngtest {
namespace {

// Plugs recording handles and frames into the main window's slots, fires a callback and compares
// the recorded lines in order. The slots hold raw pointers to members of this fixture, so a test
// has to plug what it needs and nothing may stay plugged after it.
class SngViewCallbackTest : public SngTest {
protected:
    // The window's own routines (BindingMain.h).
    maintest::TBindingMain Face() const { return maintest::TBindingMain(*main); }
    void TearDown() override {
        // The slots are emptied before the base class destroys the window, so its destruction
        // cannot reach the handles and frames through them.
        Unplug();
        SngTest::TearDown();
    }

    // Takes the handles and frames away from the main window again.
    void Unplug() {
        // The loop runs over the addresses of the slots, so that the null is written into the
        // window's table and not into a copy. A test that plugs a further view slot must have it
        // added here.
        for (IHvView** v :
             {&(*views)[TViewId::Hv470InputView], &(*views)[TViewId::InputView], &(*views)[TViewId::SimpleInputView],
              &(*views)[TViewId::Hv470BusView], &(*views)[TViewId::BusView], &(*views)[TViewId::Hv470MatrixView],
              &(*views)[TViewId::MatrixView], &(*views)[TViewId::Hv470SingleInputView],
              &(*views)[TViewId::SingleInputView], &(*views)[TViewId::Hv470SingleBusView],
              &(*views)[TViewId::SingleBusView], &(*views)[TViewId::Hv470SingleMatrixView],
              &(*views)[TViewId::SingleMatrixView]})
            *v = nullptr;
        // Face() returns a temporary wrapper, but its accessors give references to slots that last
        // beyond it, which is why a frame set through one wrapper is seen through the next.
        for (IHvFrame** f : {&Face().ChOptionFrame(), &Face().DynLibFrame(), &Face().EqLibFrame(),
                             &Face().DNotchOptionFrame(), &Face().AuxOptionFrame(), &Face().MixOptionFrame()})
            *f = nullptr;
    }

    // The calls made since the last take.
    Calls Take() {
        Calls c;
        // The swap leaves the shared log empty, so each expectation covers only the calls made
        // since the previous take.
        c.swap(calls);
        return c;
    }

    // The names are only labels in the log, and some tests plug a handle into a slot of another
    // kind. All recorders share one log, which makes the order between views, frames and window
    // checkable.
    ViewHandle multi{"Multi", &calls}, single{"Single", &calls}, other{"Other", &calls};
    RecordingFrame option{"Option", &calls, 120}, lib{"Lib", &calls, 300}, dnotch{"DNotch", &calls, 250},
        prePost{"PrePost", &calls, 200};
};

// --- Channel chosen in a single view --------------------------------------------------------

struct ChNumCase {
    const char* name;
    BYTE model;
    // Selected before the callback runs, and also the tab under which the chosen channel must then
    // be remembered.
    int tab;
    std::function<void(TConsoleViews&, ViewHandle*, ViewHandle*, ViewHandle*)> plug;  // multi, single, other
    // Calls the routine under test with a sender and a channel, which lets the input, bus and
    // matrix routines run through the same loop.
    std::function<void(const maintest::TBindingMain&, IHvBase*, int)> choose;
    bool simpleToo = false;  // the simple input view follows as well
};

// Runs each case twice, with the views shown and then hidden, to separate what depends on
// visibility from what happens regardless.
TEST_F(SngViewCallbackTest, AChosenChannelIsRememberedShownInTheMultiViewLoadedAndNotified) {
    const ChNumCase cases[] = {
        {"HV470 input", MODEL_KIND_HV470, 1,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle*) {
             m[TViewId::Hv470InputView] = mu;
             m[TViewId::Hv470SingleInputView] = s;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.EvtSngInputChNumChange(x, ch); }},
        {"HV680 input, with the simple input view", MODEL_KIND_HV680, 0,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle* o) {
             m[TViewId::InputView] = mu;
             m[TViewId::SingleInputView] = s;
             m[TViewId::SimpleInputView] = o;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.EvtSngInputChNumChange(x, ch); }, true},
        {"HV470 bus", MODEL_KIND_HV470, 2,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle*) {
             m[TViewId::Hv470BusView] = mu;
             m[TViewId::Hv470SingleBusView] = s;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.EvtSngBusChNumChange(x, ch); }},
        {"HV680 bus", MODEL_KIND_HV680, 2,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle*) {
             m[TViewId::BusView] = mu;
             m[TViewId::SingleBusView] = s;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.EvtSngBusChNumChange(x, ch); }},
        {"HV470 matrix", MODEL_KIND_HV470, 3,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle*) {
             m[TViewId::Hv470MatrixView] = mu;
             m[TViewId::Hv470SingleMatrixView] = s;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.SelectMatrixActCh(x, ch); }},
        {"HV680 matrix", MODEL_KIND_HV680, 3,
         [](TConsoleViews& m, ViewHandle* mu, ViewHandle* s, ViewHandle*) {
             m[TViewId::MatrixView] = mu;
             m[TViewId::SingleMatrixView] = s;
         },
         [](const maintest::TBindingMain& m, IHvBase* x, int ch) { m.SelectMatrixActCh(x, ch); }},
    };
    for (const ChNumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the model byte changes between the cases; the image made in SetUp stays in place.
        GetAppData()->ModelKind = c.model;
        state->SetViewTab(c.tab);
        c.plug(*views, &multi, &single, &other);

        // Shown single view over a shown multi-channel view.
        multi.shown = single.shown = other.shown = true;
        c.choose(Face(), Ch(40), 40);
        // The multi view gets the channel first, and the notification comes last, after the status
        // name and the single view's data.
        Calls expected = {"Multi.SetActChNum(40)", "Main.SetStatusChName(40)", "Main.SetSingleChData(40)",
                          "Main.NotifyActiveChannel()"};
        // The simple input view's line belongs between the multi view's and the status name, hence
        // the insertion at index 1.
        if (c.simpleToo) expected.insert(expected.begin() + 1, "Other.SetActChNum(40)");
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(state->TabActChNum(c.tab), 40);

        // Neither view on show: the channel is remembered and notified only.
        multi.shown = single.shown = other.shown = false;
        // A channel other than 40 is used so that the remembered value of 41 can only come from
        // this second call.
        c.choose(Face(), Ch(41), 41);
        EXPECT_EQ(Take(), (Calls{"Main.SetStatusChName(41)", "Main.NotifyActiveChannel()"}));
        EXPECT_EQ(state->TabActChNum(c.tab), 41);
        // Without this, the handles of one case would still sit in their slots during the next one
        // and could add lines to its log.
        Unplug();
    }
}

// --- Channel option frame -------------------------------------------------------------------

TEST_F(SngViewCallbackTest, TheOptSwitchOpensTheChannelOptionFrameForTheMultiViewsActiveChannel) {
    Face().ChOptionFrame() = &option;
    (*views)[TViewId::Hv470InputView] = &multi;
    (*views)[TViewId::Hv470BusView] = &other;
    (*views)[TViewId::Hv470MatrixView] = &single;
    // These differ from the senders' channels 5, 48 and 67, so loading 12, 50 and 70 shows that
    // the channel comes from the plugged view and not from the sender.
    multi.act = 12;
    other.act = 50;
    single.act = 70;
    // The frame's right edge is expected at 400, so a width of 120 gives a left of 280.
    const int left = 400 - 120;

    Face().ShowInputChOption(Ch(5), true);
    Face().ShowBusChOption(Ch(48), true);
    Face().ShowMatrixChOption(Ch(67), true);
    Face().ShowMatrixChOption(Ch(67), false);
    const std::string at = "(" + std::to_string(left) + ",92,type=1)";
    // An opening must attach, then load, then open. Switching off gives a lone Close, with no
    // attach or load before it.
    EXPECT_EQ(Take(), (Calls{"Option.AttachEx" + at, "Option.SetCurData(12)", "Option.Open()",  //
                             "Option.AttachEx" + at, "Option.SetCurData(50)", "Option.Open()",  //
                             "Option.AttachEx" + at, "Option.SetCurData(70)", "Option.Open()",  //
                             "Option.Close()"}));
    EXPECT_EQ(option.parent, ClientAreaOf(*main));
}

TEST_F(SngViewCallbackTest, TheOlderFamilysMonoStRowFollowsModelChannelAndTheBusReverbBytes) {
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    Face().ChOptionFrame() = &option;
    (*views)[TViewId::InputView] = &multi;
    (*views)[TViewId::SimpleInputView] = &other;
    (*views)[TViewId::BusView] = &single;
    // Gives the first line recorded, which is the Attach with its row flag. Take() also drops the
    // load and open lines, so one channel's calls do not run into the next one's.
    auto rowOfInput = [&](int ch) {
        multi.act = ch;
        Face().ShowInputChOption(Ch(ch), true);
        const Calls c = Take();
        return c.front();
    };
    const std::string left = std::to_string(400 - 120);
    EXPECT_EQ(rowOfInput(28), "Option.Attach(" + left + ",92,row=1)");
    // BUS13's first reverb byte takes the row from INPUT 29-30 only.
    CurOld().DspInfo[44].Reverb[0].RevSw = 1;
    // Channel numbers count from 0 here, so 28 and 29 are INPUT 29 and 30.
    for (int ch : {28, 29}) EXPECT_EQ(rowOfInput(ch), "Option.Attach(" + left + ",92,row=0)") << ch;
    for (int ch : {27, 30, 31}) EXPECT_EQ(rowOfInput(ch), "Option.Attach(" + left + ",92,row=1)") << ch;
    // This is the second reverb byte of BUS14, and it takes the row from the next pair, INPUT 31
    // and 32. BUS13's byte is still set from before.
    CurOld().DspInfo[45].Reverb[1].RevSw = 1;
    for (int ch : {30, 31}) EXPECT_EQ(rowOfInput(ch), "Option.Attach(" + left + ",92,row=0)") << ch;

    // The bus view: BUS channels only, and never for BUS13 and BUS14 while
    // either byte is set.
    EXPECT_TRUE(OldBusMonoStRowShown(32));
    // Both bytes are set at this point, so 44 and 45 are refused for that reason, while 46 is
    // refused because it is no BUS channel.
    EXPECT_FALSE(OldBusMonoStRowShown(44));
    EXPECT_FALSE(OldBusMonoStRowShown(45));
    EXPECT_FALSE(OldBusMonoStRowShown(46));
    CurOld().DspInfo[45].Reverb[1].RevSw = 0;
    // Clearing one byte is not enough: BUS13's is still 1, so the row stays hidden until the next
    // step clears that too.
    EXPECT_FALSE(OldBusMonoStRowShown(45));
    CurOld().DspInfo[44].Reverb[0].RevSw = 0;
    EXPECT_TRUE(OldBusMonoStRowShown(45));
    single.act = 45;
    Face().ShowBusChOption(Ch(45), true);
    EXPECT_EQ(Take(), (Calls{"Option.Attach(" + left + ",92,row=1)", "Option.SetCurDataOld(45)", "Option.Open()"}));

    // The HV180 fills the frame from its simple input view, without the row.
    GetAppData()->ModelKind = MODEL_KIND_HV180;
    // Both reverb bytes are clear by now, so the expected row=0 comes from the model. The multi
    // and simple input handles are both plugged, and loading channel 3 shows which one was asked.
    other.act = 3;
    Face().ShowInputChOption(Ch(3), true);
    EXPECT_EQ(Take(), (Calls{"Option.Attach(" + left + ",92,row=0)", "Option.SetCurDataOld(3)", "Option.Open()"}));
}

// --- Library, D-NOTCH and PRE/POST frames ----------------------------------------------------

TEST_F(SngViewCallbackTest, TheLibSwitchesOpenTheLibraryFramesForTheTabsActiveChannel) {
    // One recorder stands in both slots; the kind in the log, 2 for dynamics and 1 for EQ, tells
    // which switch opened it.
    Face().DynLibFrame() = &lib;
    Face().EqLibFrame() = &lib;
    state->SetViewTab(3);
    // No view is plugged in this test, so channel 70 has to come from the tab's remembered
    // channel.
    state->SetTabActChNum(3, 70);
    Face().EvtSngDynLibSwitchChange(Ch(70), true);
    Face().EvtSngDynLibSwitchChange(Ch(70), false);
    // The null sender shows that the EQ switch takes neither the channel nor anything else it
    // needs from the control.
    Face().EvtSngEqLibSwitchChange(nullptr, true);
    Face().EvtSngEqLibSwitchChange(nullptr, false);
    EXPECT_EQ(Take(), (Calls{"Lib.AttachLibrary(70,575,kind=2,ch=70)", "Lib.Open()", "Lib.Close()",
                             "Lib.AttachLibrary(481,575,kind=1,ch=70)", "Lib.Open()", "Lib.Close()"}));
}

TEST_F(SngViewCallbackTest, TheDNotchOptSwitchShowsTheActiveInputsNotchesWithItsDNotchState) {
    Face().DNotchOptionFrame() = &dnotch;
    (*views)[TViewId::Hv470InputView] = &multi;
    multi.act = 9;
    Face().EvtSngDNotchOptSwitchChange(Ch(9), true);
    // Turning the notch on between two openings changes the last argument from 0 to 1, so the
    // state is read anew at each opening.
    hvtest::Dsp470OfCh(9).DNotch.DnotchSw = 1;
    Face().EvtSngDNotchOptSwitchChange(Ch(9), true);
    Face().EvtSngDNotchOptSwitchChange(Ch(9), false);
    EXPECT_EQ(Take(),
              (Calls{"DNotch.Attach(729,235)", "DNotch.SetCurDataHv470(9,0)", "DNotch.Open()", "DNotch.Attach(729,235)",
                     "DNotch.SetCurDataHv470(9,1)", "DNotch.Open()", "DNotch.Close()"}));

    hvtest::MakeOldImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    (*views)[TViewId::SimpleInputView] = &other;
    // The HV470 input handle is still plugged with channel 9, so loading channel 4 shows that the
    // model picks the view. The older image also goes through the meter overload of SetCurData.
    other.act = 4;
    Face().EvtSngDNotchOptSwitchChange(Ch(4), true);
    EXPECT_EQ(Take(), (Calls{"DNotch.Attach(729,235)", "DNotch.SetCurDataMeter(4)", "DNotch.Open()"}));
}

TEST_F(SngViewCallbackTest, ThePrePostFramesOpenForTheActiveChannelOfTheirOwnMultiView) {
    Face().ChOptionFrame() = &option;  // 120 wide: the place is taken from its width
    Face().AuxOptionFrame() = &prePost;
    // The library recorder serves as the MIX frame here, so its lines begin with "Lib."
    Face().MixOptionFrame() = &lib;
    (*views)[TViewId::Hv470InputView] = &multi;
    (*views)[TViewId::Hv470BusView] = &other;
    multi.act = 12;
    other.act = 51;
    // The input and bus switches share one frame for each kind of send, and only the loaded
    // channel, 12 or 51, tells them apart.
    Face().EvtSngAuxOptSwitchChange(Ch(12), true);
    Face().EvtSngBusAuxOptSwitchChange(Ch(51), true);
    Face().EvtSngMtxOptSwitchChange(Ch(12), true);
    Face().EvtSngBusMtxOptSwitchChange(Ch(51), true);
    Face().EvtSngAuxOptSwitchChange(Ch(12), false);
    Face().EvtSngBusMtxOptSwitchChange(Ch(51), false);
    EXPECT_EQ(Take(), (Calls{"PrePost.Attach(1190,129)", "PrePost.SetCurData(12)", "PrePost.Open()",
                             "PrePost.Attach(1190,129)", "PrePost.SetCurData(51)", "PrePost.Open()",
                             "Lib.Attach(1475,129)", "Lib.SetCurData(12)", "Lib.Open()",  //
                             "Lib.Attach(1475,129)", "Lib.SetCurData(51)", "Lib.Open()",  //
                             "PrePost.Close()", "Lib.Close()"}));

    // The older family has no PRE/POST frames.
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    // The frames and views are still plugged, so the empty log shows that the model alone stops
    // both an opening and a closing.
    Face().EvtSngAuxOptSwitchChange(Ch(12), true);
    Face().EvtSngMtxOptSwitchChange(Ch(12), false);
    EXPECT_TRUE(Take().empty());
}

// --- Pointer over the send panels --------------------------------------------------------------

TEST_F(SngViewCallbackTest, ThePointerOverASendPanelMarksItButNotForBusesMainOrChannel85) {
    auto& focus = Cur470().Settings.SngSendFocus;
    // The matrix panel marks 1 and the AUX panel marks 0. The calls alternate, so the later marks
    // each have to overwrite a different value.
    handlers->EvtSngMtxMouseMove(Ch(5));
    EXPECT_EQ(focus, 1);
    handlers->EvtSngAuxMouseMove(Ch(67));
    EXPECT_EQ(focus, 0);
    handlers->EvtSngMtxMouseMove(Ch(66));
    EXPECT_EQ(focus, 1);
    for (int ch : {48, 50, 63, 83, 84, 85}) {
        // An accepted move over the AUX panel would write 0, so the 1 left by the matrix call
        // proves that these channels were ignored.
        handlers->EvtSngAuxMouseMove(Ch(ch));
        EXPECT_EQ(focus, 1) << ch;
    }
    EXPECT_TRUE(traces.Take().empty());
}

}  // namespace
}  // namespace sngtest
