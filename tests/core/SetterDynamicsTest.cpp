// Setters of the head amp and of the dynamics block.
#include "SetterTestSupport.h"

using namespace settertest;

using DynamicsSetters = SetterTest;

namespace {
// Gives a reference into the current HV470 data, so each check reads the record as it stands at
// that moment.
GST_CMN_DSPCTL_DYNAMICS_INFO& Dyn(int dsp) { return Dsp470(dsp).Dynamics; }
}  // namespace

// All rows run on one image without a reset, so what an accepted row stored is still there after
// the loop. The rows tell three outcomes apart: a value outside the range gives SETTER_RANGE, a
// channel group that lacks the value gives SETTER_OK with nothing stored or sent, and the
// compressor switch on BUS 1 gives SETTER_NO_MODEL.
TEST_F(DynamicsSetters, ValueRangesChannelGroupsAndKeys) {
    using Set = int (*)(int, int, int, int);
    // The setters take their value as BYTE or WORD, so each row wraps its setter in a lambda
    // without captures. Such a lambda converts to this plain function pointer, and the cast to the
    // setter's own width stays inside the row.
    struct Case {
        const char* what;
        Set set;
        int dsp, value, result;
        // An empty list demands more than silence: the image must also be the same after the call
        // as before it.
        std::vector<Wire> sent;
    } cases[] = {
        {"gate threshold on INPUT 3",
         [](int f, int t, int d, int v) { return SetDynGateTh(f, t, d, WORD(v)); },
         kIn3,
         51,
         SETTER_OK,
         {{PARAM_GATE_TH, 1, 2, 51}}},
        {"gate threshold above 51",
         [](int f, int t, int d, int v) { return SetDynGateTh(f, t, d, WORD(v)); },
         kIn3,
         52,
         SETTER_RANGE,
         {}},
        {"gate threshold on MATRIX 1",
         [](int f, int t, int d, int v) { return SetDynGateTh(f, t, d, WORD(v)); },
         kMtx1,
         20,
         SETTER_OK,
         {}},
        {"gate release below 10",
         [](int f, int t, int d, int v) { return SetDynGateRls(f, t, d, BYTE(v)); },
         kIn3,
         9,
         SETTER_RANGE,
         {}},
        {"compressor ratio on MATRIX 1",
         [](int f, int t, int d, int v) { return SetDynCompRatio(f, t, d, BYTE(v)); },
         kMtx1,
         30,
         SETTER_OK,
         {{PARAM_COMP_RATIO, 3, 0, 30}}},
        {"compressor ratio on BUS 1",
         [](int f, int t, int d, int v) { return SetDynCompRatio(f, t, d, BYTE(v)); },
         kBus1,
         3,
         SETTER_OK,
         {}},
        {"compressor gain above 24",
         [](int f, int t, int d, int v) { return SetDynCompGain(f, t, d, BYTE(v)); },
         kIn3,
         25,
         SETTER_RANGE,
         {}},
        {"compressor threshold 20 is stored and sent as 40",
         [](int f, int t, int d, int v) { return SetDynCompTh(f, t, d, WORD(v)); },
         kIn3,
         20,
         SETTER_OK,
         {{PARAM_COMP_TH, 1, 2, 40}}},
        {"compressor threshold above 60",
         [](int f, int t, int d, int v) { return SetDynCompTh(f, t, d, WORD(v)); },
         kIn3,
         61,
         SETTER_RANGE,
         {}},
        {"compressor switch on BUS 1 is refused",
         [](int f, int t, int d, int v) { return SetDynCompOn(f, t, d, BYTE(v)); },
         kBus1,
         1,
         SETTER_NO_MODEL,
         {}},
        {"compressor switch on MAIN L is keyed (0, 0)",
         [](int f, int t, int d, int v) { return SetDynCompOn(f, t, d, BYTE(v)); },
         87,
         1,
         SETTER_OK,
         {{PARAM_COMP_SW, 0, 0, 1}}},
        {"gain on BUS 1",
         [](int f, int t, int d, int v) { return SetGaGain(f, t, d, BYTE(v)); },
         kBus1,
         200,
         SETTER_OK,
         {{PARAM_GA_GAIN, 2, 0, 200}}},
        {"phase 2", [](int f, int t, int d, int v) { return SetPhase(f, t, d, BYTE(v)); }, kIn3, 2, SETTER_RANGE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the entries of the row before, so that Sent() holds this row's entries alone.
        link.Clear();
        const auto before = Snapshot();
        EXPECT_EQ(c.set(SETTER_FLAGS_ONLINE, 0, c.dsp, c.value), c.result);
        const auto got = Sent();
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Id, c.sent[i].id);
            EXPECT_EQ(got[i].Key1, c.sent[i].key);
            EXPECT_EQ(got[i].Key2, c.sent[i].column);
            EXPECT_EQ(got[i].Number(), c.sent[i].value);
        }
        // Covers the refused rows and also those that return SETTER_OK without effect, such as the
        // gate threshold on MATRIX 1.
        if (c.sent.empty()) {
            EXPECT_TRUE(Unchanged(before));
        }
    }
    // The compressor threshold is kept as 60 minus the argument: 20 became 60 - 20 = 40, and the
    // later refused 61 left it alone. The gate threshold has no such conversion, so 51 is stored
    // as 51 and outlives the refused 52.
    EXPECT_EQ(Dyn(kIn3).DynCompTh, 40);
    EXPECT_EQ(Dyn(kIn3).DynGateTh, 51);
    EXPECT_EQ(Dsp470(kBus1).GaGain, 200);
}

TEST_F(DynamicsSetters, ThresholdIsSentAsTwoBytesAndANoticeStoresTheWireValue) {
    EXPECT_EQ(SetDynGateTh(SETTER_FLAGS_ONLINE, 0, kIn1, 7), SETTER_OK);
    EXPECT_EQ(SetDynCompTh(SETTER_FLAGS_ONLINE, 0, kIn1, 20), SETTER_OK);
    const auto got = Sent();
    ASSERT_EQ(got.size(), 2u);
    // The size is checked apart from the number, since 7 and 40 would each fit in one byte and a
    // comparison of values alone would not show the width.
    EXPECT_EQ(got[0].Value.size(), 2u);
    EXPECT_EQ(got[1].Value.size(), 2u);
    // The notice of 40 is applied as 60 - 40.
    EXPECT_EQ(SetDynCompTh(SETTER_FLAGS_NOTICE, 0, kIn1, 60 - 40), SETTER_OK);
    // The argument 60 - 40 = 20 goes through the setter's own conversion, 60 - 20, and so ends as
    // the 40 that the notice carried.
    EXPECT_EQ(Dyn(kIn1).DynCompTh, 40);
}

// Contrasts a parameter that a stereo pair shares with the two cases where the second channel
// stays as it was: a parameter kept per channel, and a write that comes from a notice.
TEST_F(DynamicsSetters, StereoPartnersAndTheNoticeFlags) {
    hvtest::MakeStereo470(0);
    EXPECT_EQ(SetDynGateAtt(SETTER_FLAGS_ONLINE, 0, kIn1, 12), SETTER_OK);
    EXPECT_EQ(Dyn(kIn2).DynGateAtt, 12);
    // The channel of the call is queued first and its partner second; the third number of each
    // entry, 0 or 1, tells the two inputs apart.
    ExpectSent(Sent(), {{PARAM_GATE_ATT, 1, 0, 12}, {PARAM_GATE_ATT, 1, 1, 12}});
    // The phase has no partner; a notice writes its channel only.
    link.Clear();
    EXPECT_EQ(SetPhase(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    EXPECT_EQ(SetDynCompAtt(SETTER_FLAGS_NOTICE, 0, kIn1, 9), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn2).Phase, 0);
    EXPECT_EQ(Dyn(kIn2).DynCompAtt, 0);
    // One entry accounts for both calls: the phase was sent for INPUT 1 only, and the attack time
    // written as a notice was not sent back.
    ExpectSent(Sent(), {{PARAM_PHASE, 1, 0, 1}});
}

// The upper part of the target picks the store and the low byte the place in it: 0x3002 is library
// entry 2 and 0x1006 is pattern slot 6. The channel argument selects a record in the pattern but
// not in the library, where an entry holds a single set of dynamics.
TEST_F(DynamicsSetters, LibraryAndPatternTargets) {
    ClearPaint();
    EXPECT_EQ(SetDynGateAtt(SETTER_FLAGS_OFFLINE, 0x3002, kIn1, 11), SETTER_OK);
    EXPECT_EQ(GetAppData2()->DspLibraryHv470.Entry[2].Dynamics.DynGateAtt, 11);
    EXPECT_EQ(SetDynCompRls(SETTER_FLAGS_OFFLINE, 0x1006, kIn1, 29), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[6].DspInfo[kIn1].Dynamics.DynCompRls, 29);
    // Writes to a library entry or a pattern slot must not reach the current data of the same
    // channel.
    EXPECT_EQ(Dyn(kIn1).DynGateAtt, 0);
    EXPECT_EQ(Dyn(kIn1).DynCompRls, 0);
    // No graph repaint for other targets; the depth knob after any write.
    EXPECT_EQ(Paint(0), PAINT_DEPTH);
    // The low byte 0x10 asks for library entry 16, which is refused, whereas entry 2 was accepted
    // above.
    EXPECT_EQ(SetDynGateAtt(SETTER_FLAGS_OFFLINE, 0x3010, kIn1, 11), SETTER_RANGE);
    // The head amp has no library entry: nothing is stored there.
    const auto before = Snapshot();
    // The missing place is not an error for the caller: the result is SETTER_OK, and only the
    // snapshot shows that nothing was written.
    EXPECT_EQ(SetGaGain(SETTER_FLAGS_OFFLINE, 0x3002, kIn1, 11), SETTER_OK);
    EXPECT_TRUE(Unchanged(before));
}

// One depth stands for a whole row of compressor values. The setter stores the five values and the
// depth itself, but sends only the five values.
TEST_F(DynamicsSetters, DepthSetsTheFiveCompressorValuesFromItsTable) {
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_ONLINE, 0, kIn1, 5), SETTER_OK);
    EXPECT_EQ(Dyn(kIn1).DynCompTh, 21);
    EXPECT_EQ(Dyn(kIn1).DynCompRatio, 5);
    EXPECT_EQ(Dyn(kIn1).DynCompGain, 7);
    EXPECT_EQ(Dyn(kIn1).DynCompAtt, 22);
    EXPECT_EQ(Dyn(kIn1).DynCompRls, 24);
    EXPECT_EQ(Dyn(kIn1).DynCompDepth, 5);
    // The order is part of the check: threshold, ratio, attack, release, then gain. The depth 5
    // has no entry of its own.
    ExpectSent(Sent(), {
                           {PARAM_COMP_TH, 1, 0, 21},
                           {PARAM_COMP_RATIO, 1, 0, 5},
                           {PARAM_COMP_ATT, 1, 0, 22},
                           {PARAM_COMP_RLS, 1, 0, 24},
                           {PARAM_COMP_GAIN, 1, 0, 7},
                       });

    // The rows share one image, and each takes a DSP channel of its own, so the zeros expected
    // after a refusal are not disturbed by an earlier row.
    struct Case {
        const char* what;
        int dsp, depth, result;
        int th, ratio, depthStored;  // afterwards
    } cases[] = {
        {"a depth in no row takes the row of 10", kIn3, 40, SETTER_OK, 34, 9, 40},
        {"MATRIX takes the output table", kMtx1, 0, SETTER_OK, 24, 14, 0},
        {"MAIN L has no compressor values, only the depth", 87, 20, SETTER_OK, 0, 0, 20},
        {"BUS is refused", kBus1, 5, SETTER_NO_MODEL, 0, 0, 0},
        {"TB/OSC is refused", kTbOsc, 5, SETTER_NO_MODEL, 0, 0, 0},
        {"REV 1 has no table", 48, 5, SETTER_RANGE, 0, 0, 0},
        {"DSP channel 96", 96, 5, SETTER_RANGE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0, c.dsp, static_cast<BYTE>(c.depth)), c.result);
        // Channel 96 is refused and has no record to look at; reading Dyn(96) would go past the
        // channels.
        if (c.dsp < 96) {
            EXPECT_EQ(Dyn(c.dsp).DynCompTh, c.th);
            EXPECT_EQ(Dyn(c.dsp).DynCompRatio, c.ratio);
            EXPECT_EQ(Dyn(c.dsp).DynCompDepth, c.depthStored);
        }
    }
}

// The table row is applied to both channels of the pair, each with its own five entries, while a
// write to a pattern slot leaves the table aside.
TEST_F(DynamicsSetters, DepthOfAStereoPairSetsBothChannels) {
    hvtest::MakeStereo470(0);
    // Depth 0 is a table row like the others, not a way to switch the compressor off. On an input
    // it gives the threshold 28, where the output table used for MATRIX gives 24 for the same
    // depth.
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_ONLINE, 0, kIn1, 0), SETTER_OK);
    EXPECT_EQ(Dyn(kIn2).DynCompDepth, 0);
    EXPECT_EQ(Dyn(kIn2).DynCompTh, 28);
    EXPECT_EQ(Dyn(kIn2).DynCompRls, 28);
    const auto got = Sent();
    ASSERT_EQ(got.size(), 10u);  // five per channel, never the depth
    // The entries are not interleaved: all five of INPUT 1 come before the five of INPUT 2.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].Key2, i < 5 ? 0 : 1);
    // A pattern target stores only the depth.
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0x1001, kIn1, 3), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[1].DspInfo[kIn1].Dynamics.DynCompDepth, 3);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[1].DspInfo[kIn1].Dynamics.DynCompTh, 0);
}

// The older family accepts depths from 2 to 22: 1 and 23 are refused here, 22 is stored in the
// current data and 2 in a library entry.
TEST_F(DynamicsSetters, DepthOnTheOlderFamily) {
    Older();
    // Both records must carry the link mark for this pair; the write of 22 to channel 0 below then
    // reaches channel 1 too.
    CurOld().DspInfo[0].ChLink = CurOld().DspInfo[1].ChLink = 1;
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0, 0, 1), SETTER_RANGE);
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0, 0, 23), SETTER_RANGE);
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0, 0, 22), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[0].Dynamics.DynCompDepth, 22);
    EXPECT_EQ(CurOld().DspInfo[1].Dynamics.DynCompDepth, 22);
    EXPECT_EQ(SetDynCompDepth(SETTER_FLAGS_OFFLINE, 0x3004, 0, 2), SETTER_OK);
    EXPECT_EQ(GetAppData2()->DspLibrary.Entry[4].Dynamics.DynCompDepth, 2);
    // The ratio has no setter for this family, so the model is refused even though 2 might look
    // like a small valid value.
    EXPECT_EQ(SetDynCompRatio(SETTER_FLAGS_OFFLINE, 0, 0, 2), SETTER_NO_MODEL);
}

// SetDynOn chooses between gate and compressor by the kind of channel, SetDynSw by the kind number
// it is given. Where neither switch fits, both return SETTER_OK and change nothing.
TEST_F(DynamicsSetters, TheSwitchSettersPickTheirSwitchByChannelOrKind) {
    Online();
    struct Case {
        const char* what;
        int dsp, kind;  // kind < 0: SetDynOn, else SetDynSw with that switch kind
        bool gate, comp;
        std::vector<Wire> sent;
    } cases[] = {
        {"SetDynOn on INPUT 1", kIn1, -1, true, false, {{PARAM_GATE_SW, 1, 0, 1}}},
        {"SetDynOn on MATRIX 1", kMtx1, -1, false, true, {{PARAM_COMP_SW, 3, 0, 1}}},
        {"SetDynOn on BUS 1", kBus1, -1, false, false, {}},
        {"SetDynSw gate on INPUT 1", kIn1, 3, true, false, {{PARAM_GATE_SW, 1, 0, 1}}},
        {"SetDynSw gate on MATRIX 1 is not sent", kMtx1, 1, true, false, {}},
        {"SetDynSw compressor", kMtx1, 16, false, true, {{PARAM_COMP_SW, 3, 0, 1}}},
        {"SetDynSw kind 7 names no switch", kIn1, 7, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needs a new image for every row, because INPUT 1 and MATRIX 1 come up several times and
        // a switch left on by one row would spoil the next.
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        link.Clear();
        const int rc = c.kind < 0 ? SetDynOn(SETTER_FLAGS_ONLINE, 0, c.dsp, 1)
                                  : SetDynSw(SETTER_FLAGS_ONLINE, 0, c.dsp, 1, c.kind);
        EXPECT_EQ(rc, SETTER_OK);
        // Both switches are read in each row, so that turning on the wrong one is noticed as well
        // as failing to turn on the right one.
        EXPECT_EQ(Dyn(c.dsp).DynGateSw, c.gate ? 1 : 0);
        EXPECT_EQ(Dyn(c.dsp).DynCompSw, c.comp ? 1 : 0);
        const auto got = Sent();
        ASSERT_EQ(got.size(), c.sent.size());
        if (!got.empty()) {
            EXPECT_EQ(got[0].Id, c.sent[0].id);
        }
    }
    // The value is tested before the kind: kind 7 with value 1 was accepted without effect above,
    // but value 2 is refused.
    EXPECT_EQ(SetDynSw(SETTER_FLAGS_ONLINE, 0, kIn1, 2, 7), SETTER_RANGE);
}

TEST_F(DynamicsSetters, BothDynamicsSwitchesTogether) {
    hvtest::MakeStereo470(0);
    EXPECT_EQ(SetDyn(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    EXPECT_EQ(Dyn(kIn2).DynGateSw, 1);
    EXPECT_EQ(Dyn(kIn2).DynCompSw, 1);
    // Each channel is finished before its partner starts, with the gate ahead of the compressor.
    ExpectSent(Sent(), {
                           {PARAM_GATE_SW, 1, 0, 1},
                           {PARAM_COMP_SW, 1, 0, 1},
                           {PARAM_GATE_SW, 1, 1, 1},
                           {PARAM_COMP_SW, 1, 1, 1},
                       });
    // The first refused entry ends the call.
    link.Clear();
    // Makes the link refuse from the first entry on, so the call fails at the gate switch, before
    // it gets to the compressor.
    link.RefuseFrom = 0;
    EXPECT_EQ(SetDyn(SETTER_FLAGS_ONLINE, 0, kIn1, 0), SETTER_SEND_FAILED);
    // The gate was stored before its entry was refused and stays at 0. The compressor still has
    // the 1 of the first call, because the failure ended the call before its turn.
    EXPECT_EQ(Dyn(kIn1).DynGateSw, 0);
    EXPECT_EQ(Dyn(kIn1).DynCompSw, 1);
    // Ends the refusal; the MATRIX call below expects its entry to be accepted.
    link.RefuseFrom = -1;
    link.Clear();
    EXPECT_EQ(SetDyn(SETTER_FLAGS_ONLINE, 0, kMtx1, 1), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_COMP_SW, 3, 0, 1}});
}
