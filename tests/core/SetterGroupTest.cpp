// Setters of the channel status rows (mute and fader groups, the state bytes,
// the link of a pair) and of whole blocks.
#include "SetterTestSupport.h"

using namespace settertest;

using GroupSetters = SetterTest;

namespace {
// Status rows are indexed by console channel, unlike the DSP records. MATRIX 1 is row 67 here but
// DSP channel 71, so the two kinds of index must not be mixed; Dsp470OfCh takes a console channel.
GST_CMN_CSLSTS_TBL_HV470& Row(int ch) { return Cur470().ChStatus[ch]; }
}  // namespace

TEST_F(GroupSetters, MuteGroupMembershipOnline) {
    Online();
    // The three refusals differ in one argument each: a channel that is no matrix, a group past 3
    // and a value other than 0/1. None of them may send anything.
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 0, 2, 1), SETTER_RANGE);   // INPUT 1
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 69, 4, 1), SETTER_RANGE);  // group 4
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 69, 2, 2), SETTER_RANGE);  // value 2
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 69, 2, 1), SETTER_OK);  // MATRIX 3
    EXPECT_EQ(Row(69).MuteGrp[2], 1);
    EXPECT_NE(PaintSystem() & PAINT_MUTE_GRP, 0u);
    // Unchanged: nothing sent.
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 69, 2, 1), SETTER_OK);
    // Two equal calls leave one entry. The column is 2 because row 69 is the third matrix channel,
    // and the last digit of the id is the group number.
    ExpectSent(Sent(), {{0x04100002, 3, 2, 1}});
    // A linked pair takes the membership on both channels.
    hvtest::MakeLinked470(71);
    link.Clear();
    // The call names the second channel of the pair 71/72. Its own entry, column 5, goes out
    // before the partner's, column 4.
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_ONLINE, 0, 72, 0, 1), SETTER_OK);
    EXPECT_EQ(Row(71).MuteGrp[0], 1);
    ExpectSent(Sent(), {{0x04100000, 3, 5, 1}, {0x04100000, 3, 4, 1}});
    // A pattern target writes the slot only.
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_OFFLINE, 0x1007, 69, 1, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[7].ChStatus[69].MuteGrp[1], 1);
    EXPECT_EQ(Row(69).MuteGrp[1], 0);
}

TEST_F(GroupSetters, JoiningAFaderGroupRebasesTheGroupAndTakesItsOnState) {
    Online();
    // The levels and on states are all chosen to differ where it matters: MATRIX 1 is on, the
    // first member of its new group is off and a later member is on. This shows which channel the
    // on state comes from.
    Dsp470OfCh(67).FaderLevel = 100;  // MATRIX 1 joins group 2
    Dsp470OfCh(67).ChOn = 1;
    Row(70).FaderGrp = 2;  // MATRIX 4, the group's first member
    Dsp470OfCh(70).FaderLevel = 180;
    Dsp470OfCh(70).ChOn = 0;
    Row(72).FaderGrp = 3;  // MATRIX 6, another group
    Dsp470OfCh(72).FaderLevel = 50;
    Row(75).FaderGrp = 2;  // MATRIX 9, a later member of group 2
    Dsp470OfCh(75).FaderLevel = 7;
    Dsp470OfCh(75).ChOn = 1;
    EXPECT_EQ(SetFaderGrp(SETTER_FLAGS_ONLINE, 0, 67, 2), SETTER_OK);
    EXPECT_EQ(Row(67).FaderGrp, 2);
    // Each grouped channel takes its present fader level as its new reference, even MATRIX 6 in
    // group 3. The joining channel keeps its own level of 100 and is not moved to the group's.
    EXPECT_EQ(int(Row(67).FaderGrpState), 100);
    EXPECT_EQ(int(Row(70).FaderGrpState), 180);
    EXPECT_EQ(int(Row(72).FaderGrpState), 50);
    // The on state is taken from MATRIX 4, the first member found. MATRIX 9 is on but comes later
    // and must not override it.
    EXPECT_EQ(Dsp470OfCh(67).ChOn, 0);
    EXPECT_NE(PaintSystem() & PAINT_FADER_GRP, 0u);
    // The order counts: the references of the existing members go out by row, with the on state
    // right after the first member of the group. The channel's own reference and its membership
    // close the list. Group 2 uses the id ending in 1, as group numbers start at 1.
    ExpectSent(Sent(), {
                           {PARAM_FADER_GRP_STATE, 3, 3, 180},
                           {PARAM_CH_ON, 3, 0, 0},
                           {PARAM_FADER_GRP_STATE, 3, 5, 50},
                           {PARAM_FADER_GRP_STATE, 3, 8, 7},
                           {PARAM_FADER_GRP_STATE, 3, 0, 100},
                           {0x04110001, 3, 0, 1},
                       });
    // Groups run from 1 to 4, with 0 for no group, so 5 is refused.
    EXPECT_EQ(SetFaderGrp(SETTER_FLAGS_ONLINE, 0, 67, 5), SETTER_RANGE);
}

TEST_F(GroupSetters, LeavingAFaderGroup) {
    struct Case {
        int flags;
        // The reference left after the call. Offline it is cleared to 0, while the online flags
        // keep it at 120.
        int ref;
        std::vector<Wire> sent;
    } cases[] = {
        {SETTER_FLAGS_OFFLINE, 0, {}},
        {SETTER_FLAGS_ONLINE, 120, {{0x04110001, 3, 0, 0}}},  // 0x13 carries 0x10: the reference stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The case before has left the group, so membership and reference must be set again.
        Row(67).FaderGrp = 2;
        Row(67).FaderGrpState = 120;
        link.Clear();
        EXPECT_EQ(SetFaderGrp(c.flags, 0, 67, 0), SETTER_OK);
        EXPECT_EQ(Row(67).FaderGrp, 0);
        EXPECT_EQ(int(Row(67).FaderGrpState), c.ref);
        const auto got = Sent();
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Leaving is sent as value 0 under the id of the group that was left; group 2 again
            // gives the id ending in 1.
            EXPECT_EQ(got[i].Id, c.sent[i].id);
            EXPECT_EQ(got[i].Number(), c.sent[i].value);
        }
    }
}

TEST_F(GroupSetters, UnchangedFaderGroupRepaintsAndVisitsThePartner) {
    hvtest::MakeLinked470(67);
    Row(67).FaderGrp = 1;
    // The pair starts out uneven: channel 67 is in group 1 and its partner is not. The call
    // repeats the group of 67, so a change can only show on row 68.
    Row(68).FaderGrp = 0;
    ClearPaint();
    EXPECT_EQ(SetFaderGrp(SETTER_FLAGS_ONLINE, 0, 67, 1), SETTER_OK);
    EXPECT_NE(PaintSystem() & PAINT_FADER_GRP, 0u);
    EXPECT_EQ(Row(68).FaderGrp, 1);
    // Only the partner's join is sent (with its re-based references first).
    const auto got = Sent();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().Id, 0x04110000u);
    // Column 1 is row 68, the partner. The last entry is its membership, since the references go
    // out ahead of it.
    EXPECT_EQ(got.back().Key2, 1);
}

TEST_F(GroupSetters, MuteStateBytesAreCurrentDataOnlyAndNotSent) {
    struct Case {
        const char* what;
        int (*set)(int, int, int, BYTE);
        int state;
    } cases[] = {
        {"state 1", SetChMuteState1, 1},
        {"state 2", SetChMuteState2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.set(SETTER_FLAGS_OFFLINE, 0, 10, 0x55), SETTER_OK);
        EXPECT_EQ(Row(10).MuteState[c.state], 0x55);
        // SETTER_NOT_SENT is no refusal here: the byte is stored, as the next check shows, but it
        // has no way to the mixer.
        EXPECT_EQ(c.set(SETTER_FLAGS_ONLINE, 0, 10, 0x66), SETTER_NOT_SENT);
        EXPECT_EQ(Row(10).MuteState[c.state], 0x66);
        // A pattern target gets SETTER_OK although the slot keeps its 0, so the result alone does
        // not tell whether the byte was stored.
        EXPECT_EQ(c.set(SETTER_FLAGS_OFFLINE, 0x1001, 10, 0x77), SETTER_OK);  // stores nothing
        EXPECT_EQ(GetAppData2()->PatternDataHv470[1].ChStatus[10].MuteState[c.state], 0);
        // The HV470 has 86 status rows, 0 to 85, so row 86 is the first one refused.
        EXPECT_EQ(c.set(SETTER_FLAGS_OFFLINE, 0, 86, 1), SETTER_RANGE);
    }
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(GroupSetters, FirstStateByteGoesToTheMixerForMatrixChannelsOnly) {
    EXPECT_EQ(SetChMuteState0(SETTER_FLAGS_ONLINE, 0, 69, 255), SETTER_OK);
    EXPECT_EQ(SetChMuteState0(SETTER_FLAGS_ONLINE, 0, 69, 255), SETTER_OK);  // every call
    // Another channel's byte is stored but has no column on the mixer.
    EXPECT_EQ(SetChMuteState0(SETTER_FLAGS_ONLINE, 0, 5, 255), SETTER_OK);
    EXPECT_EQ(Row(5).MuteState[0], 255);
    ExpectSent(Sent(), {{PARAM_GRP_MUTE_STATE, 3, 2, 255}, {PARAM_GRP_MUTE_STATE, 3, 2, 255}});
    // The older family keeps it on the PC.
    Older();
    EXPECT_EQ(SetChMuteState0(SETTER_FLAGS_ONLINE, 0, 75, 9), SETTER_NOT_SENT);
    // Row 75 is the last one of the older family; 76 is refused below. The byte is stored although
    // the result is SETTER_NOT_SENT.
    EXPECT_EQ(CurOld().ChStatus[75].MuteState[0], 9);
    EXPECT_EQ(SetChMuteState0(SETTER_FLAGS_OFFLINE, 0, 76, 9), SETTER_RANGE);
}

TEST_F(GroupSetters, GroupStateAndReferenceLevel) {
    EXPECT_EQ(SetChGrpMuteState(SETTER_FLAGS_NOTICE, 0, 70, 3), SETTER_OK);
    EXPECT_EQ(Row(70).GrpMuteState, 3);
    EXPECT_EQ(SetChGrpMuteState(SETTER_FLAGS_ONLINE, 0, 70, 4), SETTER_NOT_SENT);
    // Row 66 lies just before MATRIX 1, and the reference level is refused there.
    EXPECT_EQ(SetChFaderGrpStateHv470(SETTER_FLAGS_ONLINE, 0, 66, 1), SETTER_RANGE);
    // With the online flags a pattern target is both stored in its slot and sent, while the
    // current row stays at 0.
    EXPECT_EQ(SetChFaderGrpStateHv470(SETTER_FLAGS_ONLINE, 0x1004, 70, 300), SETTER_OK);
    EXPECT_EQ(int(GetAppData2()->PatternDataHv470[4].ChStatus[70].FaderGrpState), 300);
    EXPECT_EQ(int(Row(70).FaderGrpState), 0);
    // The slot holds the full 300, but the entry carries its low byte, which is 44.
    ExpectSent(Sent(), {{PARAM_FADER_GRP_STATE, 3, 3, 300 & 0xFF}});

    Older();
    EXPECT_EQ(SetChGrpMuteState(SETTER_FLAGS_NOTICE, 0, 70, 3), SETTER_NO_MODEL);
    // On the older family this setter answers with a range result, unlike the group state setter
    // above with SETTER_NO_MODEL. The older reference setter below covers rows 0 to 31.
    EXPECT_EQ(SetChFaderGrpStateHv470(SETTER_FLAGS_NOTICE, 0, 70, 3), SETTER_RANGE);
    EXPECT_EQ(SetChFaderGrpState(SETTER_FLAGS_OFFLINE, 0, 31, 200), SETTER_OK);
    EXPECT_EQ(int(CurOld().ChStatus[31].FaderGrpState), 200);
    EXPECT_EQ(SetChFaderGrpState(SETTER_FLAGS_OFFLINE, 0, 32, 200), SETTER_RANGE);
}

TEST_F(GroupSetters, LinkingAnInputPairCopiesTheChannelOntoItsPartner) {
    Cur470().Console.InputPairMode = 1;
    // INPUT 1 gets values that its partner lacks, so that each of them found on INPUT 2 afterwards
    // must come from the copy.
    Dsp470(kIn1).FaderLevel = 140;
    Dsp470(kIn1).ChOn = 1;
    Cur470().ChOptManuSw[0] = 1;
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 0, 1), SETTER_OK);
    EXPECT_EQ(Row(0).LinkFlag, 1);
    EXPECT_EQ(Row(1).LinkFlag, 1);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 140);
    EXPECT_EQ(Dsp470(kIn2).ChOn, 1);
    EXPECT_EQ(Cur470().ChOptManuSw[1], 1);
    EXPECT_NE(Paint(0) & PAINT_CH, 0u);
    EXPECT_NE(Paint(1) & PAINT_CH, 0u);
    // The copy's entries for INPUT 2 first (its fader group and mute groups
    // are unchanged or have no column), then the link of both channels.
    ExpectSent(Sent(), {
                           {PARAM_FADER_LEVEL, 1, 1, 140},
                           {PARAM_CH_ON, 1, 1, 1},
                           {PARAM_OPT_MANU_SW, 1, 1, 1},
                           {PARAM_CH_MONO_ST, 1, 0, 1},
                           {PARAM_CH_MONO_ST, 1, 1, 1},
                       });
}

TEST_F(GroupSetters, UnlinkingABusPairClearsBothChannels) {
    for (int ch : {50, 51}) {
        // The link is held twice, in the status row and in the DSP record. Both have to be cleared
        // on both channels, or the two would disagree.
        Row(ch).LinkFlag = 1;
        Dsp470OfCh(ch).ChLink = 1;
    }
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 50, 0), SETTER_OK);  // BUS 3
    for (int ch : {50, 51}) {
        EXPECT_EQ(Row(ch).LinkFlag, 0);
        EXPECT_EQ(Dsp470OfCh(ch).ChLink, 0);
    }
    // Rows 50 and 51 are BUS 3 and 4, so the key is 2 and the columns are 2 and 3.
    ExpectSent(Sent(), {{PARAM_CH_MONO_ST, 2, 2, 0}, {PARAM_CH_MONO_ST, 2, 3, 0}});
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 86, 0), SETTER_RANGE);
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 50, 2), SETTER_RANGE);
    // A pattern target: the slot's flags, no copy, no repaint.
    ClearPaint();
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_OFFLINE, 0x1009, 50, 1), SETTER_OK);
    // The call named channel 50, and the flag of its partner 51 is set in the slot as well.
    EXPECT_EQ(GetAppData2()->PatternDataHv470[9].ChStatus[51].LinkFlag, 1);
    EXPECT_EQ(Paint(50), 0u);
}

TEST_F(GroupSetters, OlderFamilyLinkStoresBothChannelsAndSendsNothing) {
    Older();
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 32, 1), SETTER_RANGE);
    // Channel 5 is the second half of its pair, so the setter has to find 4 as the partner, not 6.
    EXPECT_EQ(SetChMonoSt(SETTER_FLAGS_ONLINE, 0, 5, 1), SETTER_OK);
    EXPECT_EQ(CurOld().ChStatus[4].LinkFlag, 1);
    EXPECT_EQ(CurOld().ChStatus[5].LinkFlag, 1);
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(GroupSetters, WholeRecordsReplaceTheirTargets) {
    GST_CMN_DSPCTL_DSP_INFO_HV470 rec{};
    // A nonzero fill in every byte makes a field that was left out of the copy show up in the
    // memcmp.
    std::memset(&rec, 0x5A, sizeof rec);
    ClearPaint();
    EXPECT_EQ(SetChDspData(SETTER_FLAGS_OFFLINE, 0x1005, 9, &rec), SETTER_OK);
    EXPECT_EQ(std::memcmp(&GetAppData2()->PatternDataHv470[5].DspInfo[9], &rec, sizeof rec), 0);
    // A pattern slot is not on display, so the write must not ask for a repaint. The same record
    // written to the current data does.
    EXPECT_EQ(PaintOfDsp(9), 0u);
    EXPECT_EQ(SetChDspData(SETTER_FLAGS_OFFLINE, 0, 9, &rec), SETTER_OK);
    EXPECT_EQ(std::memcmp(&Dsp470(9), &rec, sizeof rec), 0);
    EXPECT_NE(PaintOfDsp(9) & PAINT_CH, 0u);
    EXPECT_EQ(SetChDspData(SETTER_FLAGS_OFFLINE, 0, 9, nullptr), SETTER_RANGE);
    EXPECT_EQ(SetChDspData(SETTER_FLAGS_OFFLINE, 0, 96, &rec), SETTER_RANGE);

    GST_CMN_MTRCTL_TBL_HV470 table{};
    table.MoniSel = 0x20000;
    table.BusMoniMode = 1;
    // The call succeeds, but the pattern target has no effect, so BusMoniMode must still be 0
    // afterwards.
    EXPECT_EQ(SetMoniCtlData(SETTER_FLAGS_OFFLINE, 0x1000, 0, &table), SETTER_OK);  // current data only
    EXPECT_EQ(Cur470().MoniCtl.BusMoniMode, 0);
    EXPECT_EQ(SetMoniCtlData(SETTER_FLAGS_OFFLINE, 0, 0, &table), SETTER_OK);
    EXPECT_EQ(std::memcmp(&Cur470().MoniCtl, &table, sizeof table), 0);
    EXPECT_NE(PaintSystem() & PAINT_PFL_MONI, 0u);
}
