// The AEC view's handlers, the AEC reset with its confirmation, and the OPT
// switch of the single custom views.
#include "Assignpanel.h"
#include "BindingTestSupport.h"
#include "EditTestSupport.h"
#include "Hv470aecpanel.h"
#include "Hv470meterpanel.h"
#include "Hv470singlecustompanel.h"
#include "MainTestSupport.h"
#include "SetterImage.h"

using edittest::EditTest;
using edittest::Sent;
using edittest::SetNgTraces;
using hvtest::Cur470;
using hvtest::Dsp470;

namespace {

using MeterEvents = EditTest;

// AEC 3 works on INPUT 4 (channel 3, DSP 3).
void AssignAec3() { Cur470().PatchUnit.AecAssign[2].InputCh = 3; }

}  // namespace

// Each row edits through one handler from channel 3's sender, then checks both the stored DSP 3
// field and the message sent. The third value of that message is 2 in every row, the index used in
// AecAssign and not the channel number 3. LOW, MID and HIGH share the AecEq field, which holds 0,
// 1 or 2, so a release must choose just as a press does.
TEST_F(MeterEvents, AecControlsSetTheirChannelsFieldsAndLowMidHighChooseWhateverTheButtonShows) {
    struct Case {
        const char* what;
        std::function<void(TMainEditHandlers&, IHvBase*)> edit;
        // Reads the field back as an int, so switches, the EQ choice and levels can share one
        // expected column. A pressed switch is expected as 1.
        std::function<int()> stored;
        int expected;
        // First value of the expected message. MID and HIGH carry the same id because they write
        // the same field and differ only in the value, 1 against 2.
        DWORD id;
    } cases[] = {
        {"THRU", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecThruChange(s, true); },
         [] { return int(Dsp470(3).AecThru); }, 1, 0x07010005},
        {"AUTO", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecAutoChange(s, true); },
         [] { return int(Dsp470(3).AecAuto); }, 1, 0x07010003},
        {"AEC", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecSwChange(s, true); },
         [] { return int(Dsp470(3).AecSw); }, 1, 0x07010006},
        {"DNR", [](TMainEditHandlers& m, IHvBase* s) { m.EvtDnrSwChange(s, true); },
         [] { return int(Dsp470(3).DnrSw); }, 1, 0x07020008},
        {"AGC", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAgcSwChange(s, true); },
         [] { return int(Dsp470(3).AgcSw); }, 1, 0x07030009},
        {"MID pressed again (button now off)", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecMidChange(s, false); },
         [] { return int(Dsp470(3).AecEq); }, 1, 0x07010004},
        {"HIGH", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecHighChange(s, true); },
         [] { return int(Dsp470(3).AecEq); }, 2, 0x07010004},
        {"IN level", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecInChange(s, 21); },
         [] { return int(Dsp470(3).AecInLevel); }, 21, 0x07010001},
        {"REF level", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecRefChange(s, 22); },
         [] { return int(Dsp470(3).AecRefLevel); }, 22, 0x07010002},
        {"REDU", [](TMainEditHandlers& m, IHvBase* s) { m.EvtAecReduChange(s, 40); },
         [] { return int(Dsp470(3).AecRedu); }, 40, 0x07020007},
    };
    for (const Case& c : cases) {
        // Every row starts from a fresh HV470, so a field set by one row cannot make a later one
        // pass.
        Fresh470(true);
        AssignAec3();
        // The starting values differ from the ones the rows expect: REDU goes from 32 to 40, and
        // the EQ from 0 to 1 for MID or 2 for HIGH. A handler that did nothing would therefore
        // fail.
        Dsp470(3).AecRedu = 32;
        Dsp470(3).AecEq = 0;
        // Drops whatever the set-up sent, because the check below looks at the start of the list.
        link.Clear();
        c.edit(*handlers, At(3));
        EXPECT_EQ(c.stored(), c.expected) << c.what;
        // Only the beginning of the list is compared, so messages that follow the edit's own do
        // not fail the row.
        ExpectBeginsWith(TakeSent(), {{c.id, edittest::kAnyValue, 2, c.expected}}, c.what);
    }
    // LOW while its button reports released still chooses LOW.
    Dsp470(3).AecEq = 2;
    // AecEq was put at 2 just before. Starting from 0 would prove nothing, since 0 is also the
    // result expected here.
    handlers->EvtAecLowChange(At(3), false);
    // The unary plus turns the field into a temporary int, so the macro compares and prints a
    // plain number instead of binding to the field.
    EXPECT_EQ(+Dsp470(3).AecEq, 0);
}

TEST_F(MeterEvents, AecHandlersLogTheirRefusalsAndDoNothingOnTheOlderFamily) {
    SetNgTraces traces;
    // With 111 as its DSP channel, channel 5 has its edits refused. The trace names both numbers
    // along with the button state or level that was asked for.
    Cur470().ChStatus[5].DspCh = 111;
    handlers->EvtAecMidChange(At(5), false);
    handlers->EvtAecRefChange(At(5), 30);
    // Take also empties the record; the check for no traces on the older model depends on that.
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtAecMidChange() ChNumber = 5 Dsp = 111 BtnState = 0",
                                        "TFmMain::EvtAecRefChange() ChNumber = 5 Dsp = 111 Level = 30"}));
    FreshOld(MODEL_KIND_HV680);
    // The box would answer OK, so a reset that wrongly got as far as asking would show up in the
    // recorded texts.
    maintest::BoxRecorder boxes(mrOk);
    handlers->EvtAecSwChange(At(3), true);
    handlers->EvtAecInChange(At(3), 10);
    handlers->EvtAecResetSwitchChange(At(3), true);
    EXPECT_TRUE(traces.Take().empty());
    EXPECT_TRUE(boxes.texts.empty());
    // Reads the HV470 data although an HV680 is now current, so a write to the wrong model's data
    // would be seen.
    EXPECT_EQ(+Dsp470(3).AecSw, 0);
}

TEST_F(MeterEvents, TheAecResetAsksFirstAndShowsTheSwitchReleasedEitherWay) {
    Fresh470(true);
    TAssignPanel panel(nullptr);
    // Cancel runs first and must leave the link silent; OK then has to send the reset with the
    // value 1.
    for (int answer : {mrCancel, mrOk}) {
        link.Clear();
        maintest::BoxRecorder boxes(answer);
        // Puts the switch in the pressed state a real click would leave, so finding it released
        // afterwards shows that the handler did it.
        panel.MainSwitch->SetBtnState(true);
        handlers->EvtAecResetSwitchChange(&panel, true);
        // ASSERT rather than EXPECT, because the next line reads the first text and must not run
        // on an empty list.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "AECの学習結果をリセットします。");
        EXPECT_FALSE(panel.MainSwitch->BtnState());
        const auto sent = TakeSent();
        if (answer == mrOk)
            ExpectBeginsWith(sent, {{0x07000000, edittest::kAnyValue, edittest::kAnyValue, 1}}, "reset");
        else EXPECT_TRUE(sent.empty()) << "cancel sends nothing";
    }
    SetNgTraces traces;
    // Even a confirmed reset can fail on the link; with this set, the handler has to log the
    // failure with the button state.
    link.RefuseFrom = 0;
    maintest::BoxRecorder boxes(mrOk);
    handlers->EvtAecResetSwitchChange(&panel, true);
    EXPECT_EQ(traces.Take(), std::vector<std::string>{"TFmMain::EvtAecResetSwitchChange() BtnState = 1"});
}

// The same switch leads to three option windows, chosen by model and channel number. On the HV470,
// buses lie on both sides of the matrix channels: 52 and 84 are buses while 68 is a matrix.
TEST_F(MeterEvents, TheSingleCustomViewsOptSwitchOpensTheOptionsOfTheChannelKindOnShow) {
    struct Case {
        BYTE kind;
        int ch;
        const char* call;
    } cases[] = {
        {MODEL_KIND_HV470, 39, "ShowInputChOption(1)"}, {MODEL_KIND_HV470, 68, "ShowMatrixChOption(1)"},
        {MODEL_KIND_HV470, 52, "ShowBusChOption(1)"},   {MODEL_KIND_HV470, 84, "ShowBusChOption(1)"},
        {MODEL_KIND_HV680, 31, "ShowInputChOption(1)"}, {MODEL_KIND_HV680, 48, "ShowMatrixChOption(1)"},
        {MODEL_KIND_HV180, 40, "ShowBusChOption(1)"},
    };
    // The views record into their own list, so their calls do not mix with those of the main
    // window, which are compared as a whole below.
    maintest::Calls viewCalls;
    maintest::RecordingView hv470View(nullptr, "SingleCustom470", &viewCalls, true);
    maintest::RecordingView oldView(nullptr, "SingleCustom", &viewCalls, true);
    (*views)[TViewId::Hv470SingleCustomView] = &hv470View;
    (*views)[TViewId::SingleCustomView] = &oldView;
    for (const Case& c : cases) {
        if (c.kind == MODEL_KIND_HV470) Fresh470();
        else FreshOld(c.kind);
        // The view on show decides, not the switch that raised the event.
        (c.kind == MODEL_KIND_HV470 ? hv470View : oldView).SetCH(c.ch);
        // Cleared after the model and channel are set, so that only calls caused by the switch
        // remain.
        calls.clear();
        // The sender is channel 0 in every row, yet the expected window changes with the channel
        // given to the view.
        maintest::TBindingMain(*main).EvtSngCustomOptSwitchChange(At(0), true);
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << int(c.kind) << " channel " << c.ch;
    }
    (*views)[TViewId::Hv470SingleCustomView] = nullptr;
    (*views)[TViewId::SingleCustomView] = nullptr;
}

// --- Binding ------------------------------------------------------------------------------

namespace {

using bindtest::BoundTo;
using edittest::ViewHandle;
using maintest::TBindingMain;

}  // namespace

TEST_F(MeterEvents, TheMeterViewBindsEveryStripsFaderAndTheOscillatorsLevelOnly) {
    TFmHV470MeterPanel view(nullptr);
    ViewHandle handle(&view);
    (*views)[TViewId::Hv470MeterView] = &handle;
    // A named object, because the checks compare each event's receiver with its address.
    const TBindingMain m(*main);
    m.BindHv470MeterPanelEvents();
    for (int i = 0; i < 16; ++i) {
        bindtest::ExpectMeter(view.MatrixMeters[i], &m, "matrix " + std::to_string(i));
        bindtest::ExpectMeter(view.BusMeters[i], &m, "bus " + std::to_string(i));
    }
    for (int i = 0; i < 48; ++i) bindtest::ExpectMeter(view.InputMeters[i], &m, "input " + std::to_string(i));
    // The two nullptr arguments stand for events that must stay unbound; only the fader has a
    // handler.
    bindtest::ExpectFader<nullptr, nullptr, &TMainEditHandlers::EvtBusOscFaderChange>(view.OscMeter, &m, "oscillator");
    EXPECT_FALSE(view.OnActChChange) << "no click selects a channel here";
    (*views)[TViewId::Hv470MeterView] = nullptr;
}

TEST_F(MeterEvents, TheAecViewBindsEachPanelsSwitchesBothWaysOfEachKnobAndTheReset) {
    TFmHV470AecPanel view(nullptr);
    ViewHandle handle(&view);
    (*views)[TViewId::Hv470AecView] = &handle;
    const TBindingMain window(*main);
    window.BindHv470AecPanelEvents();
    const TBindingMain* m = &window;
    for (TAecPanel* aec : view.AecPanels) {
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecThruChange>(aec->OnThruSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecAutoChange>(aec->OnAutoSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecLowChange>(aec->OnLowSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecMidChange>(aec->OnMidSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecHighChange>(aec->OnHighSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecSwChange>(aec->OnAecSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtDnrSwChange>(aec->OnDnrSwitchChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAgcSwChange>(aec->OnAgcSwitchChange, m));
        // Knobs 0, 1 and 2 are IN, REF and REDU. Turning a knob and typing a value must both reach
        // the same handler.
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecInChange>(aec->KnobEx[0]->OnKnobChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecInChange>(aec->KnobEx[0]->OnEditChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecRefChange>(aec->KnobEx[1]->OnKnobChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecRefChange>(aec->KnobEx[1]->OnEditChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecReduChange>(aec->KnobEx[2]->OnKnobChange, m));
        EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecReduChange>(aec->KnobEx[2]->OnEditChange, m));
        for (TKnobEditEx* knob : aec->KnobEx) {
            EXPECT_FALSE(knob->OnKnobMouseDown);
            EXPECT_FALSE(knob->OnKnobMouseUp);
        }
    }
    // The reset is bound once for the view, on its assign panel, not once per AEC panel.
    EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtAecResetSwitchChange>(view.AssignPanel->OnMainSwitchChange, m));
    EXPECT_FALSE(view.OnActChChange);
    (*views)[TViewId::Hv470AecView] = nullptr;
}

TEST_F(MeterEvents, TheHv470SingleCustomViewBindsItsOptSwitchAndTheLongName) {
    TFmHV470SingleCustomPanel view(nullptr);
    ViewHandle handle(&view);
    (*views)[TViewId::Hv470SingleCustomView] = &handle;
    const TBindingMain m(*main);
    m.BindHv470SingleCustomPanelEvents();
    // This handler is called on TBindingMain rather than TMainEditHandlers, so TBindingMain itself
    // is asked whether the event holds it.
    EXPECT_TRUE(m.HoldsEvtSngCustomOptSwitchChange(view.OnOptSwitchChange));
    EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtCheditNameChange>(view.OnChNameChange, &m));
    (*views)[TViewId::Hv470SingleCustomView] = nullptr;
}
