// The HV180's simple input view: output assigns as whole words of the older
// record, the output strips always on channel 76, the reverb selector.
#include "EditTestSupport.h"
#include "Mainedithandlers.h"
#include "SetterImage.h"

using edittest::EditTest;
using edittest::SetNgTraces;
using hvtest::CurOld;

namespace {

using SimpleInputEvents = EditTest;

using edittest::OldDsp;

}  // namespace

// Each switch owns a fixed group of bits in the channel's assign word. The word starts with
// 0x0100, a bit none of the switches owns, to show that the others are kept: MAIN1 on gives
// 0x0103, and off gives 0x0100 again.
TEST_F(SimpleInputEvents, AssignSwitchesSetOrClearTheirBitsInOneCall) {
    struct Case {
        const char* what;
        void (TMainEditHandlers::*handler)(IHvBase*, bool);
        WORD bits;
    } cases[] = {
        {"MAIN1", &TMainEditHandlers::EvtSimpleInputMain1Change, 0x0003},
        {"MONO1", &TMainEditHandlers::EvtSimpleInputMono1Change, 0x0004},
        {"SUB", &TMainEditHandlers::EvtSimpleInputSubChange, 0x0008},
        {"MAIN2", &TMainEditHandlers::EvtSimpleInputMain2Change, 0x0030},
        {"MONO2", &TMainEditHandlers::EvtSimpleInputMono2Change, 0x0040},
        {"REV", &TMainEditHandlers::EvtSimpleInputRevChange, 0x0080},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one switch's bits out of the next one's result.
        FreshOld(MODEL_KIND_HV180);
        OldDsp(3).Assign.MixSwMask = 0x0100;
        RaiseSwitch(c.handler, 3, true);
        EXPECT_EQ(OldDsp(3).Assign.MixSwMask, 0x0100 | c.bits) << c.what;
        RaiseSwitch(c.handler, 3, false);
        EXPECT_EQ(OldDsp(3).Assign.MixSwMask, 0x0100) << c.what;
    }
}

TEST_F(SimpleInputEvents, OutputStripsAndTheReverbSelectorAlwaysAddressChannel76) {
    SetNgTraces traces;
    FreshOld(MODEL_KIND_HV180);
    // Channel 76 without a DSP channel in the fixture's table: give it one.
    CurOld().ChStatus[76].DspCh = 90;
    // The strips raise the events from 70 and 73, yet the bits land in DSP channel 90, the one
    // given to channel 76. MONO1's 0x0004 and MAIN2's 0x0030 make 0x0034; MAIN1's 0x0003 and
    // MONO2's 0x0040 then make 0x0077.
    handlers->EvtSimpleOutputMono1Change(At(70), true);
    handlers->EvtSimpleOutputMain2Change(At(73), true);
    EXPECT_EQ(OldDsp(90).Assign.MixSwMask, 0x0034);
    handlers->EvtSimpleOutputMain1Change(At(68), true);
    handlers->EvtSimpleOutputMono2Change(At(74), true);
    EXPECT_EQ(OldDsp(90).Assign.MixSwMask, 0x0077);
    handlers->EvtSimpleInputHallChange(At(70), true);
    EXPECT_EQ(OldDsp(90).Reverb[0].RevType, 2);
    // The selector holds one type at a time: HALL pressed stores 2, and releasing it stores 5
    // instead of going back to an earlier type.
    handlers->EvtSimpleInputHallChange(At(70), false);
    EXPECT_EQ(OldDsp(90).Reverb[0].RevType, 5) << "a released type is none, not HALL";
    handlers->EvtSimpleInputEcho2Change(At(70), true);
    EXPECT_EQ(OldDsp(90).Reverb[0].RevType, 1);
    EXPECT_TRUE(traces.Take().empty());

    // 255 marks a channel without a DSP channel. The handlers then report the call in the trace,
    // naming channel 76 and not the strip's 70. The 4 for MONO1 is its assign bit, while the 4 and
    // 5 for the reverb are the selector values for PLATE pressed and a type released.
    CurOld().ChStatus[76].DspCh = 255;
    handlers->EvtSimpleOutputMono1Change(At(70), true);
    handlers->EvtSimpleInputPlateChange(At(70), true);
    handlers->EvtSimpleInputEcho1Change(At(70), false);
    EXPECT_EQ(traces.Take(), (std::vector<std::string>{
                                 "TFmMain::EvtSimpleOutputMono1Change() ChNumber = 76 Dsp = 255 BtnState = 4",
                                 "TFmMain::EvtSimpleInputPlateChange() ChNumber = 76 Dsp = 255 RevSw = 4",
                                 "TFmMain::EvtSimpleInputEcho1Change() ChNumber = 76 Dsp = 255 RevSw = 5",
                             }));
}
