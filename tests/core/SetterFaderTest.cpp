// Setters of the delay, the on, PFL, pan/balance and D-NOTCH switches, the
// older family's fader and the echo canceller.
#include "SetterTestSupport.h"

using namespace settertest;

using FaderSetters = SetterTest;

// Three outcomes have to be kept apart: stored and sent, accepted without effect, and refused. BUS
// 1 and INPUT 33 get SETTER_OK although nothing is stored or sent for them.
TEST_F(FaderSetters, DelaySwitchExistsOnInput1To32Only) {
    hvtest::MakeStereo470(0);
    struct Case {
        const char* what;
        int dsp, value, result;
        bool stored;
    } cases[] = {
        {"INPUT 1 and its stereo partner", kIn1, 1, SETTER_OK, true},
        {"BUS 1", kBus1, 1, SETTER_OK, false},
        {"INPUT 33", 32, 1, SETTER_OK, false},
        {"a value other than 0/1 is refused first", kBus1, 2, SETTER_RANGE, false},
        {"DSP channel 96", 96, 1, SETTER_RANGE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Clear();
        EXPECT_EQ(SetDlySw(SETTER_FLAGS_ONLINE, 0, c.dsp, static_cast<BYTE>(c.value)), c.result);
        // Channel 96 lies past the end of the channel table, so its result is checked but its
        // record must not be read.
        if (c.dsp < 96) {
            EXPECT_EQ(Dsp470(c.dsp).Delay.DlySw, c.stored ? 1 : 0);
        }
        if (!c.stored) {
            EXPECT_EQ(link.Count(), 0u);
        }
    }
    // Set by the first case through the stereo pair; the later cases address other channels and
    // leave it on.
    EXPECT_EQ(Dsp470(kIn2).Delay.DlySw, 1);
    // Every call is sent, also an unchanged one.
    link.Clear();
    EXPECT_EQ(SetDlySw(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_DLY_SW, 1, 0, 1}, {PARAM_DLY_SW, 1, 1, 1}});
}

TEST_F(FaderSetters, DelayTimeGoesOutInHundredsRoundedHalfDownOnChange) {
    // The order of the cases matters, because each time is compared with the one stored by the
    // case before. The second 1250 is sent since 1251 came between, the third is not.
    struct Case {
        int time;
        bool sent;
        int wire;
    } cases[] = {
        {1250, true, 12},
        {1251, true, 13},
        {1250, true, 12},
        {1250, false, 0},
        {1250 + 65536, true, 668},  // the low 16 bits equal, the time differs
        {49, true, 0},
        {51, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        link.Clear();
        EXPECT_EQ(SetDly(SETTER_FLAGS_ONLINE, 0, kIn3, c.time), SETTER_OK);
        // The image keeps the exact time; the rounding applies to the sent value alone. 1250 goes
        // out as 12 and 1251 as 13, while 66786 goes out as 668.
        EXPECT_EQ(int(Dsp470(kIn3).Delay.DlyTime), c.time);
        if (c.sent) {
            ExpectSent(Sent(), {{PARAM_DLY_TIME, 1, 2, c.wire}});
            // The value has two bytes even when it is small, since one byte could not hold the
            // 668.
            EXPECT_EQ(Sent()[0].Value.size(), 2u);
        } else {
            EXPECT_EQ(link.Count(), 0u);
        }
    }
    // A matrix channel has no delay: the call succeeds but leaves the time at 0.
    EXPECT_EQ(SetDly(SETTER_FLAGS_ONLINE, 0, kMtx1, 100), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kMtx1).Delay.DlyTime), 0);
}

TEST_F(FaderSetters, ChannelOnIsSentWithTheChannelKeyButNeverForTbOsc) {
    Online();
    // In each entry the key is 3 for a matrix, 2 for a bus and 1 for an input, followed by the
    // column within that kind. INPUT 3 is therefore (1, 2).
    struct Case {
        int dsp;
        std::vector<Wire> sent;
    } cases[] = {
        {kMtx1, {{PARAM_CH_ON, 3, 0, 1}}},
        {kBus1, {{PARAM_CH_ON, 2, 0, 1}}},
        {kIn3, {{PARAM_CH_ON, 1, 2, 1}}},
        {32, {{PARAM_CH_ON, 0, 0, 1}}},  // INPUT 33 is keyed (0, 0)
        {kTbOsc, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dsp);
        link.Clear();
        EXPECT_EQ(SetChOn(SETTER_FLAGS_ONLINE, 0, c.dsp, 1), SETTER_OK);
        // The switch is stored for TB/OSC as well, although its list of entries is empty.
        EXPECT_EQ(Dsp470(c.dsp).ChOn, 1);
        const auto got = Sent();
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Only the two keys are compared here, not the id or the value in the table.
            EXPECT_EQ(got[i].Key1, c.sent[i].key);
            EXPECT_EQ(got[i].Key2, c.sent[i].column);
        }
    }
    EXPECT_EQ(SetChOn(SETTER_FLAGS_ONLINE, 0, kIn3, 2), SETTER_RANGE);
    EXPECT_EQ(SetChOn(SETTER_FLAGS_ONLINE, 0x1004, kIn3, 0), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[4].DspInfo[kIn3].ChOn, 0);
    // Pattern slot 4 took the 0, so the current channel must still have the 1 from the loop.
    EXPECT_EQ(Dsp470(kIn3).ChOn, 1);
}

TEST_F(FaderSetters, ExclusivePflClearsTheOthersUnlessPlain) {
    Cur470().MoniCtl.BusMoniMode = 1;
    hvtest::MakeStereo470(4);  // INPUT 5/6
    Dsp470(kIn1).Pfl = 1;
    Dsp470(4).Pfl = 1;
    Dsp470(5).Pfl = 1;
    // SETTER_PLAIN is masked out because it would suppress the clearing of the other channels.
    // Without it INPUT 1 and both halves of the pair 5/6 go off.
    EXPECT_EQ(SetPfl(SETTER_FLAGS_ONLINE & ~SETTER_PLAIN, 0, kIn3, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn1).Pfl, 0);
    EXPECT_EQ(Dsp470(4).Pfl, 0);
    EXPECT_EQ(Dsp470(5).Pfl, 0);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 1);
    EXPECT_NE(PaintSystem() & PAINT_PFL_MONI, 0u);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);

    // A block operation's 0x11 leaves the others on; a stereo channel sets its
    // partner without clearing again.
    EXPECT_EQ(SetPfl(0x11, 0, 4, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 1);
    EXPECT_EQ(Dsp470(5).Pfl, 1);
    // The call names the second half of the pair. INPUT 3 is cleared, but the first half must stay
    // on, so the exclusive clearing may not run again for the partner.
    EXPECT_EQ(SetPfl(SETTER_FLAGS_OFFLINE, 0, 5, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 0);
    EXPECT_EQ(Dsp470(4).Pfl, 1);
    EXPECT_EQ(Dsp470(5).Pfl, 1);
    // The PFL never goes to the mixer.
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(FaderSetters, PflAndClearPflAllOnTheOlderFamily) {
    Older();
    CurOld().MoniCtl.BusMoniMode = 1;
    CurOld().DspInfo[3].Pfl = 1;
    EXPECT_EQ(SetPfl(SETTER_FLAGS_OFFLINE, 0, 7, 1), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[3].Pfl, 0);
    EXPECT_EQ(CurOld().DspInfo[7].Pfl, 1);
    // Channel 7 was the one left on by the exclusive call, so this turns off the last PFL and
    // prepares the case without any.
    EXPECT_EQ(ClearPflAll(SETTER_FLAGS_OFFLINE), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[7].Pfl, 0);
    // Without any PFL on nothing changes.
    const auto before = Snapshot();
    EXPECT_EQ(ClearPflAll(SETTER_FLAGS_ONLINE), SETTER_OK);
    EXPECT_TRUE(Unchanged(before));
}

TEST_F(FaderSetters, PanBalanceAndDnotchSwitch) {
    hvtest::MakeStereo470(0);
    // 32 is the highest position; 33 is refused before anything is stored.
    EXPECT_EQ(SetDlyPanBal(SETTER_FLAGS_ONLINE, 0, kIn1, 33), SETTER_RANGE);
    EXPECT_EQ(SetDlyPanBal(SETTER_FLAGS_ONLINE, 0, kIn1, 32), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn2).DlyPanBal, 32);
    EXPECT_EQ(link.Count(), 0u);  // kept on the PC only
    // D-NOTCH: every call, no partner.
    EXPECT_EQ(SetDnotch(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    EXPECT_EQ(SetDnotch(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    // INPUT 1 and 2 are a stereo pair here, but D-NOTCH does not follow the link as the
    // pan/balance above does.
    EXPECT_EQ(Dsp470(kIn2).DNotch.DnotchSw, 0);
    ExpectSent(Sent(), {{PARAM_DNOTCH_SW, 1, 0, 1}, {PARAM_DNOTCH_SW, 1, 0, 1}});
}

TEST_F(FaderSetters, OlderFaderStoresAndFollowsItsGroupAndPartner) {
    // This has to run before Older() switches the image, since it checks that the older fader
    // setter refuses an HV470 image.
    EXPECT_EQ(SetFaderOld(SETTER_FLAGS_OFFLINE, 0, 3, 10), SETTER_RANGE);  // HV470 image
    Older();
    auto& rows = CurOld().ChStatus;
    rows[0].FaderGrp = rows[5].FaderGrp = 2;
    // The references are what the group moves by. Channel 0 goes to 150, which is 50 above its
    // reference of 100, so channel 5 goes to 90 + 50 = 140.
    rows[0].FaderGrpState = 100;
    rows[5].FaderGrpState = 90;
    CurOld().DspInfo[2].ChLink = CurOld().DspInfo[3].ChLink = 1;  // INPUT 3/4 stereo
    EXPECT_EQ(SetFaderOld(SETTER_FLAGS_OFFLINE, 0, 0, 150), SETTER_OK);
    EXPECT_EQ(int(CurOld().DspInfo[0].FaderLevel), 150);
    EXPECT_EQ(int(CurOld().DspInfo[5].FaderLevel), 140);
    EXPECT_EQ(SetFaderOld(SETTER_FLAGS_OFFLINE, 0x1002, 3, 60), SETTER_OK);
    // This test sets the link in the current data only, yet a write to channel 3 of slot 2 also
    // reaches channel 2 of that slot.
    EXPECT_EQ(int(GetAppData2()->PatternData[2].DspInfo[2].FaderLevel), 60);  // the partner, even in a slot
    EXPECT_EQ(SetFaderOld(SETTER_FLAGS_OFFLINE, 0, 96, 1), SETTER_RANGE);
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(FaderSetters, EchoCancellerValuesAreKeyedByTheFirstUnitOfTheChannel) {
    // Two units take the same input on purpose. The entries must carry the column of the lower
    // one, index 2, and not 5.
    auto& units = Cur470().PatchUnit.AecAssign;
    units[2].InputCh = 4;  // AEC 3 and AEC 6 both fed by INPUT 5
    units[5].InputCh = 4;
    constexpr int kIn5 = 4;
    hvtest::MakeStereo470(4);
    struct Case {
        const char* what;
        // The setters take different value types, so each lambda narrows an int to the type
        // needed. Having no captures, they convert to one plain function pointer type.
        int (*set)(int, int, int, int);
        // The reduction is limited to 32..60 and not refused: 10 becomes 32 and 99 becomes 60. The
        // input level is stored as 300 but sent as its low byte, 300 - 256 = 44.
        int value;
        DWORD id;
        int stored, wire;
    } cases[] = {
        {"reduction below", [](int f, int t, int d, int v) { return SetAecRedu(f, t, d, v); }, 10, PARAM_AEC_REDU, 32,
         32},
        {"reduction above", [](int f, int t, int d, int v) { return SetAecRedu(f, t, d, v); }, 99, PARAM_AEC_REDU, 60,
         60},
        {"input level", [](int f, int t, int d, int v) { return SetAecIn(f, t, d, WORD(v)); }, 300, PARAM_AEC_IN, 300,
         44},
        {"switch", [](int f, int t, int d, int v) { return SetAecSw(f, t, d, BYTE(v)); }, 1, PARAM_AEC_SW, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Clear();
        EXPECT_EQ(c.set(SETTER_FLAGS_ONLINE, 0, kIn5, c.value), SETTER_OK);
        ExpectSent(Sent(), {{c.id, 10, 2, c.wire}});  // no partner
    }
    // The second reduction case overwrote the 32 of the first, so the upper limit is what remains.
    EXPECT_EQ(int(Dsp470(kIn5).AecRedu), 60);
    EXPECT_EQ(int(Dsp470(kIn5).AecInLevel), 300);
    EXPECT_EQ(Dsp470(kIn5).AecSw, 1);
    // DSP channel 5 is the stereo partner, and the echo canceller switch must not spread to it.
    EXPECT_EQ(Dsp470(5).AecSw, 0);
    EXPECT_NE(PaintSystem() & PAINT_AEC, 0u);
    EXPECT_EQ(SetAecThru(SETTER_FLAGS_ONLINE, 0, kIn5, 2), SETTER_RANGE);

    // A channel that no unit takes: stored offline, refused when it would
    // have to go to the mixer.
    link.Clear();
    EXPECT_EQ(SetAgcSw(SETTER_FLAGS_OFFLINE, 0, kIn3, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn3).AgcSw, 1);
    EXPECT_EQ(SetAgcSw(SETTER_FLAGS_ONLINE, 0, kIn3, 0), SETTER_RANGE);
    // The refusal comes before the store, so the 1 written offline is still there.
    EXPECT_EQ(Dsp470(kIn3).AgcSw, 1);
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(FaderSetters, EchoCancellerResetIsAOneShotCommand) {
    EXPECT_EQ(SetAecReset(SETTER_FLAGS_OFFLINE, 0, 1), SETTER_OK);
    // Offline the request is dropped: the call succeeds, but nothing is sent and no request stays
    // behind.
    EXPECT_EQ(Cur470().AecResetReq, 0);
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_EQ(SetAecReset(SETTER_FLAGS_ONLINE, 0, 1), SETTER_OK);
    EXPECT_EQ(Cur470().AecResetReq, 0);
    ExpectSent(Sent(), {{PARAM_AEC_RESET, 10, 0, 1}});
    // From here the link refuses the entry, which leads to SETTER_SEND_FAILED and leaves the
    // request set.
    link.RefuseFrom = 1;
    EXPECT_EQ(SetAecReset(SETTER_FLAGS_ONLINE, 0, 1), SETTER_SEND_FAILED);
    EXPECT_EQ(Cur470().AecResetReq, 1);  // until the next call
    // Even an offline call takes the leftover request back to 0, without sending it.
    EXPECT_EQ(SetAecReset(SETTER_FLAGS_OFFLINE, 0, 1), SETTER_OK);
    EXPECT_EQ(Cur470().AecResetReq, 0);
}
