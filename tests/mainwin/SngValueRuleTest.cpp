// The rules by which the single-view and send handlers turn an event into
// the setter's arguments and the trace line's values: EQ bands from the
// panel and the Q floor, the thresholds' low 8 bits, reverb numbers,
// console channels, the expected send words of stereo pairs, the send
// numbers past the buses, the older family's paths, and the knob drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BindingMain.h"
#include "Getdata.h"
#include "Hv470singleinputpanel.h"
#include "Mainedithandlers.h"
#include "Mainsendevent.h"
#include "Mainsngpanelevent.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "SetterImage.h"
#include "SngTestSupport.h"

using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470;
using hvtest::Dsp470OfCh;
using Traces = std::vector<std::string>;

namespace sngtest {
namespace {

class SngValueRuleTest : public SngTest {
protected:
    // The window's own routines (BindingMain.h).
    maintest::TBindingMain Face() const { return maintest::TBindingMain(*main); }
};

TEST_F(SngValueRuleTest, EqKnobsTakeTheirBandFromTheShownPanelAndQBelowTwoIsFloored) {
    auto* view = new TFmHV470SingleInputPanel(nullptr);
    ViewHandle handle("Input", &calls, view);
    view->SetInputChData(5, *GetCurDataHv470(), *GetMeterDataHv470(), *GetSysDataHv470(), *GetSysData2Hv470());
    (*views)[TViewId::Hv470SingleInputView] = &handle;
    SetViewTab(0);
    auto& bands = Dsp470(5).Eq.EqBand;
    for (auto& b : bands) b.Q = 9;

    // Knob 3k is band k's Q.
    Face().EvtSngEqQChange(view->EqPanel->Knobs[0], 1);
    Face().EvtSngEqQChange(view->EqPanel->Knobs[9], 0);
    Face().EvtSngEqQChange(view->EqPanel->Knobs[6], 2);
    EXPECT_EQ(bands[0].Q, 0);
    EXPECT_EQ(bands[3].Q, 1);
    EXPECT_EQ(bands[2].Q, 2);
    Face().EvtSngEqGainChange(view->EqPanel->Knobs[5], 20);
    EXPECT_EQ(bands[1].Gain, 20);

    // A failed call logs the level the setter got; a control that is no band
    // knob logs its band error whatever the link state, and calls nothing.
    Online(true);
    link->RefuseFrom = 0;
    bands[0].Q = 9;
    Face().EvtSngEqQChange(view->EqPanel->Knobs[0], 1);
    link->RefuseFrom = -1;
    Face().EvtSngEqFChange(view->GainPanel->Knobs[0], 33);
    EXPECT_EQ(link->Count(), 0u);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngEqQChange() ChNumber = 5 Dsp = 5 Level = 0",
                                     "TFmMain::EvtSngEqFChange() GetBand Err ChNumber = 5 Dsp = 5 Level = 33"}));

    // The older family's panels give no band at all.
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    Face().EvtSngEqGainChange(Ch(3), 12);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngEqGainChange() GetBand Err ChNumber = 3 Dsp = 3 Level = 12"}));
    (*views)[TViewId::Hv470SingleInputView] = nullptr;
    delete view;
}

TEST_F(SngValueRuleTest, ThresholdsGetTheLowEightBitsWhileTheTraceShowsTheWholeLevel) {
    // 499 is 243 in its low 8 bits: out of the gate's range, refused.
    handlers->EvtSngDynGateThChange(Ch(5), 499);
    handlers->EvtSngDynCompThChange(Ch(5), 256 + 30);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngDynGateThChange() ChNumber = 5 Dsp = 5 Level = 499"}));
    // 286 is 30 in its low 8 bits, stored as 60 - level.
    EXPECT_EQ(+Dsp470(5).Dynamics.DynCompTh, 30);
}

TEST_F(SngValueRuleTest, ReverbSwitchesNameTheReverbByTheChannelShown) {
    handlers->EvtSngPlateSwitchChange(Ch(65), false);
    EXPECT_EQ(+Dsp470OfCh(65).Reverb.RevType, 2);
    EXPECT_EQ(+Dsp470OfCh(64).Reverb.RevType, 0);
    handlers->EvtSngPlateSwitchChange(Ch(70), true);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngPlateSwitchChange() ChNumber = 70 Dsp = 74 RevSw = 2"}));
}

TEST_F(SngValueRuleTest, PhantomAndInputLevelAddressTheConsoleChannelNotItsDspChannel) {
    Cur470().ChStatus[5].DspCh = 30;
    Cur470().PatchUnit.InputPatch[5] = 3;
    Online(true);
    handlers->EvtSngGaPhantomSwitchChange(Ch(5), true);
    handlers->EvtSngGaInsChange(Ch(5), 20);
    std::vector<DWORD> ids;
    for (const hvtest::ParamEntry& e : link->Entries())
        if (e.Id == PARAM_PHANTOM || e.Id == PARAM_GA_INS) {
            ids.push_back(e.Id);
            EXPECT_EQ(e.Key1, KEY_INPUT) << e.Describe();
            EXPECT_EQ(e.Key2, 5) << e.Describe();
        }
    EXPECT_EQ(ids, (std::vector<DWORD>{PARAM_PHANTOM, PARAM_GA_INS}));
}

// --- Send switches: the word the trace carries ----------------------------------------------

struct SendWordCase {
    const char* name;
    int ch;
    bool stereoInput, stereoDest;
    int send;
    int word;  // expected in the trace, from an empty word
};

TEST_F(SngValueRuleTest, AStereoInputToAStereoBusChangesTheBitOnItsOwnSideOfThePair) {
    const SendWordCase cases[] = {
        {"odd member of a stereo input, stereo BUS 3-4", 5, true, true, 2, 1 << 3},
        {"even member, BUS 4 of a stereo pair", 4, true, true, 3, 1 << 2},
        {"mono input", 5, false, true, 2, 1 << 2},
        {"mono bus", 5, true, false, 2, 1 << 2},
    };
    for (const SendWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        if (c.stereoInput) hvtest::MakeStereo470(c.ch);
        if (c.stereoDest) hvtest::MakeStereo470(48 + c.send);
        link->RefuseFrom = 0;  // the setter stores, then fails to send: the trace follows
        handlers->EvtSngAuxSwitchChange(Ch(c.ch), true, c.send);
        EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngAuxSwitchChange() ChNumber = " + std::to_string(c.ch) +
                                         " Dsp = " + std::to_string(c.ch) + " MixSw = " + std::to_string(c.word)}));
        // The setter got the pressed send and kept the pair in step itself.
        const int stored = Dsp470OfCh(c.ch).Assign.MixSwMask;
        EXPECT_NE(stored & (1 << c.send), 0);
    }
    // The same rule for the matrix sends, from a word that already has bits.
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    hvtest::MakeStereo470(4);
    hvtest::MakeStereo470(67);
    Dsp470OfCh(4).Assign.MtxSwMask = 0x0100;
    link->RefuseFrom = 0;
    handlers->EvtSngMtxSwitchChange(Ch(4), true, 1);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngMtxSwitchChange() ChNumber = 4 Dsp = 4 MtxSw = 257"}));

    EXPECT_EQ(ExpectedSendWord(0x00FF, 3, 16, true, true), 0x00FF);
    EXPECT_EQ(ExpectedSendWord(0x00FF, 3, -1, false, false), 0x00FF);
}

TEST_F(SngValueRuleTest, AMatrixSourceSwitchTracesTheBussExpectedMatrixWord) {
    Online(true);
    Dsp470OfCh(48).Assign.MtxSwMask = 2;
    link->RefuseFrom = 0;
    handlers->EvtSngMatrixAuxSwitchChange(Ch(67), true, 0);
    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngMatrixAuxSwitchChange() ChNumber = 67 Dsp = 55 BtnState = 3"}));
    // The level of source 3 in MATRIX 5 is BUS 4's send into matrix 5.
    link->RefuseFrom = -1;
    handlers->EvtSngMatrixAuxChange(Ch(71), 120, 3);
    EXPECT_EQ(+Dsp470OfCh(51).Assign.MtxSendLevel[4], 120);
}

TEST_F(SngValueRuleTest, TheSendsPastTheBusesKeepTheirLevelsAndHaveNoSwitchOrPanHere) {
    handlers->EvtSngAuxChange(Ch(5), 90, 16);
    handlers->EvtSngAuxChange(Ch(5), 91, 17);
    handlers->EvtSngAuxChange(Ch(5), 92, 18);
    EXPECT_EQ(+Dsp470(5).Assign.RevSendLevel[0], 90);
    EXPECT_EQ(+Dsp470(5).Assign.RevSendLevel[1], 91);
    EXPECT_EQ(+Dsp470(5).Reverb.SngAuxLevel, 92);

    const std::vector<BYTE> before(reinterpret_cast<BYTE*>(&Cur470()),
                                   reinterpret_cast<BYTE*>(&Cur470()) + sizeof(Cur470()));
    for (int send : {16, 17, 18}) {
        handlers->EvtSngAuxSwitchChange(Ch(5), true, send);
        handlers->EvtSngAuxPanChange(Ch(5), 3, send);
        handlers->EvtSngMtxSwitchChange(Ch(5), true, send);
        handlers->EvtSendAuxSwitchChange(5, send, true);
        handlers->EvtSendMtxPanChange(5, send, 3);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), reinterpret_cast<BYTE*>(&Cur470())));
    EXPECT_TRUE(traces.Take().empty());
}

// --- The older family --------------------------------------------------------------------------

TEST_F(SngValueRuleTest, TheOlderFamilyTakesItsOwnSettersPagesAndOutputAssigns) {
    hvtest::MakeOldImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    auto& old = CurOld();

    // Output switches: MAIN2 sets and clears its two bits of the word.
    old.DspInfo[2].Assign.MixSwMask = 0x0001;
    handlers->EvtSngInputOutSwitchChange(Ch(2), true, 2);
    EXPECT_EQ(old.DspInfo[2].Assign.MixSwMask, 0x0031);
    handlers->EvtSngInputOutSwitchChange(Ch(2), false, 2);
    EXPECT_EQ(old.DspInfo[2].Assign.MixSwMask, 0x0001);
    // The REV output is kept under 76 (no DSP record in this image).
    handlers->EvtSngInputOutSwitchChange(Ch(75), true, 4);

    // The HV180's pan goes to its send pairs 1-2 and 5-6, which the older
    // setters refuse: one line each.
    handlers->EvtSngDlyPanBalChange(Ch(2), 16);

    // Pages and send levels of the older family's own setters.
    handlers->EvtSngDynGateSwitchChange(Ch(2), true);
    handlers->EvtSngEqBand5SwitchChange(Ch(2), true);
    handlers->EvtSngAuxChange(Ch(2), 100, 3);
    EXPECT_EQ(old.DspInfo[2].Assign.AuxSendLevel[3], 100);
    handlers->EvtSngMatrixAuxMainLSwitchChange(Ch(48), true, 14);
    handlers->EvtSngMatrixAuxMainRChange(Ch(48), 77, 15);
    EXPECT_EQ(old.DspInfo[64].Assign.MainLAssign, 1);
    EXPECT_EQ(old.DspInfo[64].Assign.MainRMtxLevel, 77);
    handlers->EvtSngBusAuxTbMatrixSwitchChange(Ch(33), true, 14);
    EXPECT_EQ(old.DspInfo[33].Assign.TbMtxSw, 1);

    EXPECT_EQ(traces.Take(), (Traces{"TFmMain::EvtSngInputOutSwitchChange() ChNumber = 76 Dsp = 255 MixSw = 128",
                                     "TFmMain::EvtSngDlyPanBalChange() ChNumber = 2 Dsp = 2 Level = 16",
                                     "TFmMain::EvtSngDlyPanBalChange() ChNumber = 2 Dsp = 2 Level = 16"}));

    // On the HV470 the older family's matrix level returns at once; its
    // switch and the talkback switch reach setters that refuse it.
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    handlers->EvtSngMatrixAuxMainLChange(Ch(67), 50, 14);
    handlers->EvtSngMatrixAuxMainLSwitchChange(Ch(67), true, 14);
    handlers->EvtSngBusAuxTbMatrixSwitchChange(Ch(48), true, 14);
    EXPECT_EQ(traces.Take(),
              (Traces{"TFmMain::EvtSngMatrixAuxMainLSwitchChange() ChNumber = 67 Dsp = 71 BtnState = 1",
                      "TFmMain::EvtSngBusAuxTbMatrixSwitchChange() MainL ChNumber = 48 Dsp = 55 BtnState = 1"}));
}

// --- Knob drag ------------------------------------------------------------------------------------

TEST_F(SngValueRuleTest, AKnobHeldOwnsTheRepaintUntilItIsReleased) {
    std::vector<std::string> debug;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* line) {
        if (std::string(line).rfind("TFmMain::", 0) == 0) debug.emplace_back(line);
    });
    handlers->EvtKnobMouseDown(Ch(5));
    EXPECT_EQ(GetAppData4()->PaintThreadId, GetCurrentThreadId());
    handlers->EvtKnobMouseUp(Ch(5));
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    // A release without a press still gives the ownership up.
    handlers->EvtKnobMouseUp(Ch(5));
    SetDebugOutputHook(previous);
    EXPECT_EQ(debug, (std::vector<std::string>{"TFmMain::EvtKnobMouseDown:0", "TFmMain::EvtKnobMouseUp:0",
                                               "TFmMain::EvtKnobMouseUp:0"}));
}

}  // namespace
}  // namespace sngtest
