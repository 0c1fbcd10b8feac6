// The setter contract told on SetFader: model test, ranges, clamp, targets,
// the send step, the partner and link follow-ups, the last-leader rule, the
// fader groups, the one repaint and one sender release of a writing scope,
// and the catalogue that reaches every setter.
#include <utility>

#include "CoreTestSupport.h"
#include "Setcatalog.h"
#include "Setdataengine.h"
#include "SetterTestSupport.h"

using namespace settertest;

using SetterEngine = SetterTest;

// SetFader serves the HV470 only. The model is tested first, so a refused call leaves the image,
// the queue and the sender's hold untouched.
TEST_F(SetterEngine, ForeignModelIsRefusedBeforeTheScope) {
    Older(MODEL_KIND_HV180);
    const auto before = Snapshot();
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, 5, 10), SETTER_NO_MODEL);
    EXPECT_TRUE(Unchanged(before));
    EXPECT_EQ(link.Releases(), 0);  // no scope was opened
    EXPECT_EQ(link.Count(), 0u);
}

// Each row checks two places at once, the current data and pattern slot 3, so a level that lands
// in the wrong store is caught. The target 0x1003 names slot 3, and 0x1020 names slot 32, one past
// the last.
TEST_F(SetterEngine, FaderArgumentsAndTargets) {
    struct Case {
        const char* what;
        int target, dsp, level, result;
        int current, slot3;  // FaderLevel of DSP 5 afterwards in the current data and in pattern slot 3
        bool repaint;
    } cases[] = {
        {"DSP channel above 95", 0, 96, 10, SETTER_RANGE, 0, 0, false},
        {"negative DSP channel", 0, -1, 10, SETTER_RANGE, 0, 0, false},
        {"level above 255 is clamped", 0, 5, 300, SETTER_OK, 255, 0, true},
        {"the low byte of a current target is ignored", 0x0042, 5, 10, SETTER_OK, 10, 0, true},
        {"pattern slot 3", 0x1003, 5, 77, SETTER_OK, 0, 77, false},
        {"pattern slot 32 does not exist", 0x1020, 5, 77, SETTER_RANGE, 0, 0, false},
        {"a library target stores nothing", 0x2001, 5, 77, SETTER_OK, 0, 0, false},
        {"an unknown target stores nothing", 0x5000, 5, 77, SETTER_OK, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a fresh image, since the rows write to the same channel and expect
        // 0 wherever they do not store.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        ClearPaint();
        const auto before = Snapshot();
        // The level has to travel as a WORD: cut to a byte, 300 would become 300 - 256 = 44 and
        // the clamp to 255 would not be met.
        EXPECT_EQ(SetFader(SETTER_FLAGS_OFFLINE, c.target, c.dsp, static_cast<WORD>(c.level)), c.result);
        EXPECT_EQ(int(Dsp470(5).FaderLevel), c.current);
        EXPECT_EQ(int(GetAppData2()->PatternDataHv470[3].DspInfo[5].FaderLevel), c.slot3);
        // Looks at the fader bit alone. It is expected only where the current data was written,
        // not for a write to a pattern slot.
        EXPECT_EQ((Paint(5) & PAINT_FADER) != 0, c.repaint);
        if (c.result == SETTER_RANGE) {
            EXPECT_TRUE(Unchanged(before));
        }
    }
}

// Storing and sending are separate steps: the flags decide whether an entry goes out, and a target
// without a store does not hold it back.
TEST_F(SetterEngine, SendStepRunsForATargetThatStoresNothing) {
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0x4000, kIn3, 40), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kIn3).FaderLevel), 0);
    ExpectSent(Sent(), {{PARAM_FADER_LEVEL, 1, 2, 40}});
}

// An equal level skips the send but not the rest of the call. INPUT 1 stays at 50 and is
// repainted, and INPUT 2 is still brought from 20 to 50 and sent.
TEST_F(SetterEngine, UnchangedLevelOnlineIsRewrittenNotSentAndThePartnerIsVisited) {
    hvtest::MakeStereo470(0);
    Dsp470(kIn1).FaderLevel = 50;
    Dsp470(kIn2).FaderLevel = 20;
    ClearPaint();
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 50), SETTER_OK);
    EXPECT_NE(Paint(0) & PAINT_FADER, 0u);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 50);
    ExpectSent(Sent(), {{PARAM_FADER_LEVEL, 1, 1, 50}});  // only the partner's level changed
}

TEST_F(SetterEngine, StereoInputQueuesOneEntryPerChannel) {
    hvtest::MakeStereo470(0);
    // The call names the second channel of the pair, so the pair is followed in this direction too
    // and the entry of INPUT 2 comes first.
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn2, 100), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kIn1).FaderLevel), 100);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 100);
    ExpectSent(Sent(), {{PARAM_FADER_LEVEL, 1, 1, 100}, {PARAM_FADER_LEVEL, 1, 0, 100}});
    // The partner call was no leader.
    EXPECT_EQ(LastFaderLeaderDsp.load(), kIn2);
}

// A notice reports what the mixer already did. Updating the partner or sending the level back
// would answer the mixer with its own change, so both kinds of notice flags stop at the one
// channel.
TEST_F(SetterEngine, NoticeWritesThatChannelOnly) {
    hvtest::MakeStereo470(0);
    for (int flags : {SETTER_FLAGS_NOTICE, SETTER_FLAGS_FADER_NOTICE}) {
        EXPECT_EQ(SetFader(flags, 0, kIn1, 80), SETTER_OK);
        EXPECT_EQ(int(Dsp470(kIn1).FaderLevel), 80);
        EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 0);
        // Sets the level back, so that the second set of flags has to write the 80 itself.
        Dsp470(kIn1).FaderLevel = 0;
    }
    EXPECT_EQ(link.Count(), 0u);
}

// The last leader is the channel of the latest call that was not a follower. A follower call that
// arrives back at that channel returns SETTER_OK without writing, which keeps linked and grouped
// channels from moving each other in circles; the partner flag lifts this stop.
TEST_F(SetterEngine, FollowerCallsStopAtTheLastLeader) {
    struct Case {
        int flags;
        bool carriedOut;
    } cases[] = {
        {SETTER_WRITE | SETTER_GROUP_FOLLOWER, false},
        {SETTER_WRITE | SETTER_LINK_FOLLOWER, false},
        {SETTER_WRITE | SETTER_GROUP_FOLLOWER | SETTER_PARTNER, true},
        {SETTER_WRITE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Dsp470(7).FaderLevel = 0;
        Dsp470(7).ChOn = 0;
        // Set by hand in each row, since a call that leads records its own channel. Faders and on
        // switches keep separate leaders, so both are needed.
        LastFaderLeaderDsp = 7;
        LastOnLeaderDsp = 7;
        EXPECT_EQ(SetFader(c.flags, 0, 7, 33), SETTER_OK);
        EXPECT_EQ(SetChOn(c.flags, 0, 7, 1), SETTER_OK);
        EXPECT_EQ(int(Dsp470(7).FaderLevel), c.carriedOut ? 33 : 0);
        EXPECT_EQ(Dsp470(7).ChOn, c.carriedOut ? 1 : 0);
    }
    // A leader call records its channel; followers for other channels run.
    EXPECT_EQ(SetFader(SETTER_WRITE, 0, 9, 1), SETTER_OK);
    EXPECT_EQ(LastFaderLeaderDsp.load(), 9);
    // The same kind of call was dropped while 7 was the last leader. Now 9 is, so the follower
    // call for 7 writes its 44.
    EXPECT_EQ(SetFader(SETTER_WRITE | SETTER_LINK_FOLLOWER, 0, 7, 44), SETTER_OK);
    EXPECT_EQ(int(Dsp470(7).FaderLevel), 44);
}

// The two inputs are linked both ways, yet each is sent once and INPUT 1 remains the leader: the
// follower call does not take the lead or start a second round.
TEST_F(SetterEngine, LinkedInputPairFollowsOnceWithTheLinkFlag) {
    hvtest::MakeLinked470(0);
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 60), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 60);
    ExpectSent(Sent(), {{PARAM_FADER_LEVEL, 1, 0, 60}, {PARAM_FADER_LEVEL, 1, 1, 60}});
    EXPECT_EQ(LastFaderLeaderDsp.load(), kIn1);
}

// Here the link and the fader group both lead from MATRIX 1 to MATRIX 2. Two entries in all show
// that MATRIX 2 is not moved a second time by the link.
TEST_F(SetterEngine, LinkedMatrixPairInOneFaderGroupMovesOnceThroughTheGroup) {
    hvtest::MakeLinked470(kChMtx1);
    Cur470().ChStatus[67].FaderGrp = 1;
    Cur470().ChStatus[68].FaderGrp = 1;
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kMtx1, 100), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kMtx2).FaderLevel), 100);
    // The group follow-up runs before the leader's own entry.
    ExpectSent(Sent(), {{PARAM_FADER_LEVEL, 3, 1, 100}, {PARAM_FADER_LEVEL, 3, 0, 100}});
}

// A member keeps its distance from the leader: its level is its own reference plus the leader's
// level minus the leader's reference, held within 0 to 255. A leader at 0 is a case of its own and
// takes the members to 0.
TEST_F(SetterEngine, FaderGroupMembersMoveByTheirReferenceLevels) {
    auto& rows = Cur470().ChStatus;
    auto join = [&](int ch, int group, int ref) {
        rows[ch].FaderGrp = static_cast<BYTE>(group);
        rows[ch].FaderGrpState = static_cast<int16_t>(ref);
    };
    join(67, 1, 100);  // MATRIX 1, the leader
    join(68, 2, 0);    // MATRIX 2, another group
    join(69, 1, 200);  // MATRIX 3
    join(70, 1, 0);    // MATRIX 4, manual for groups
    Cur470().ChOptManuSw[70] = 1;
    join(71, 1, 250);  // MATRIX 5
    // The level 9 marks the two channels that must stay still; no step gives it to a member that
    // moves.
    Dsp470OfCh(68).FaderLevel = 9;
    Dsp470OfCh(70).FaderLevel = 9;

    // With the leader's reference at 100, level 120 adds 20: MATRIX 3 goes to 200 + 20 = 220, and
    // MATRIX 5 would reach 270 and stops at 255. Level 40 takes off 60, giving 140 and 190. Level
    // 0 gives 0 for both, not the 100 and 150 of the rule.
    struct Step {
        int level, mtx3, mtx5;
    } steps[] = {{120, 220, 255}, {40, 140, 190}, {0, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(SetFader(SETTER_FLAGS_OFFLINE, 0, kMtx1, static_cast<WORD>(s.level)), SETTER_OK);
        EXPECT_EQ(int(Dsp470OfCh(69).FaderLevel), s.mtx3);
        EXPECT_EQ(int(Dsp470OfCh(71).FaderLevel), s.mtx5);
        EXPECT_EQ(int(Dsp470OfCh(68).FaderLevel), 9);
        EXPECT_EQ(int(Dsp470OfCh(70).FaderLevel), 9);
    }
    // A pattern target runs no group follow-up.
    EXPECT_EQ(SetFader(SETTER_FLAGS_OFFLINE, 0x1003, kMtx1, 150), SETTER_OK);
    // Only the leader's level is in the slot. The group member is unchanged in the current data
    // and in the pattern alike.
    EXPECT_EQ(int(GetAppData2()->PatternDataHv470[3].DspInfo[kMtx1].FaderLevel), 150);
    EXPECT_EQ(int(Dsp470OfCh(69).FaderLevel), 0);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[3].DspInfo[Cur470().ChStatus[69].DspCh].FaderLevel, 0);
    // The scope of the manual switch 1 lets manual channels follow.
    Cur470().Settings.ManualItemSel = 1;
    EXPECT_EQ(SetFader(SETTER_FLAGS_OFFLINE, 0, kMtx1, 110), SETTER_OK);
    // MATRIX 4 has the reference 0, so it gets 0 + (110 - 100) = 10.
    EXPECT_EQ(int(Dsp470OfCh(70).FaderLevel), 10);
}

// The leader's and the members' repaints go to the console channels that
// carry their DSP channels, also when the map is not in channel order.
TEST_F(SetterEngine, AGroupedFaderMoveRequestsTheSlotsOfItsConsoleChannels) {
    auto& rows = Cur470().ChStatus;
    std::swap(rows[67].DspCh, rows[70].DspCh);  // MATRIX 1 and 4 carry each other's DSP channel
    rows[67].FaderGrp = rows[69].FaderGrp = 1;
    ClearPaint();
    // The setter takes a DSP channel, so the one that MATRIX 1 carries is read from the swapped
    // row; a fixed number would move another console channel.
    EXPECT_EQ(SetFader(SETTER_FLAGS_OFFLINE, 0, rows[67].DspCh, 90), SETTER_OK);
    EXPECT_EQ(int(Dsp470OfCh(67).FaderLevel), 90);
    EXPECT_EQ(int(Dsp470OfCh(69).FaderLevel), 90);
    // Every slot is compared with its exact value. A repaint at the unswapped position, such as
    // slot 70, fails the test, and so does an extra bit.
    for (int ch = 0; ch < PAINT_SLOT_CUR_HV470; ++ch)
        EXPECT_EQ(Paint(ch), ch == 67 || ch == 69 ? PAINT_FADER : 0u) << ch;
}

// A switch has no reference level, so the member simply takes the leader's state. As with the
// faders, the member's entry is queued ahead of the leader's.
TEST_F(SetterEngine, FaderGroupOnSwitchFollowsTheLeader) {
    auto& rows = Cur470().ChStatus;
    rows[67].FaderGrp = rows[69].FaderGrp = 3;
    Online();
    EXPECT_EQ(SetChOn(SETTER_FLAGS_ONLINE, 0, kMtx1, 1), SETTER_OK);
    EXPECT_EQ(Dsp470OfCh(69).ChOn, 1);
    ExpectSent(Sent(), {{PARAM_CH_ON, 3, 2, 1}, {PARAM_CH_ON, 3, 0, 1}});
}

// The value is stored before it is sent, and a refusal does not take it back. The call then ends,
// so after a failure the two channels of a pair can hold different levels.
TEST_F(SetterEngine, ARefusedSendReturns3AndKeepsTheValue) {
    hvtest::MakeStereo470(0);
    link.RefuseFrom = 0;
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 90), SETTER_SEND_FAILED);
    EXPECT_EQ(int(Dsp470(kIn1).FaderLevel), 90);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 0);  // the partner is not updated by this call
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(SetterEngine, WithoutALinkAnOnlineEditReturns3) {
    // No sender at all counts as a failed send: the caller gets the same result as for a refusal,
    // and the level is stored just the same.
    SetParamSender(nullptr);
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 90), SETTER_SEND_FAILED);
    EXPECT_EQ(int(Dsp470(kIn1).FaderLevel), 90);
    // Puts the link back, so the missing sender does not outlast this test.
    SetParamSender(&link);
}

// A scope around several setters gathers their work: the repaint and the release of the sender
// wait until the outermost scope ends, however many calls and partner calls ran inside it.
TEST_F(SetterEngine, NestedSettersPostOneRepaintAndReleaseTheSenderOnce) {
    coretest::RepaintCounter repaints;
    hvtest::MakeStereo470(0);
    {
        // The inner braces matter, because the checks on repaints and releases must come after
        // this scope is destroyed.
        TDataCriticalSection scope(true);
        EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 10), SETTER_OK);
        EXPECT_EQ(SetChOn(SETTER_FLAGS_ONLINE, 0, kIn3, 1), SETTER_OK);
        EXPECT_EQ(SetDynCompRatio(SETTER_FLAGS_ONLINE, 0, kIn1, 12), SETTER_OK);
        // All three setters have finished their own scopes here, but the outer one is still open.
        EXPECT_EQ(link.Releases(), 0);
    }
    EXPECT_EQ(repaints.Count(), 1);
    EXPECT_EQ(link.Releases(), 1);
    EXPECT_EQ(link.HoldCount(), 0);
    // Five entries: the fader of INPUT 1 and of its partner, the on switch of INPUT 3, and the
    // ratio for both channels of the pair.
    EXPECT_EQ(link.Count(), 5u);
    // One setter with its partner call alone: once each as well.
    link.Clear();
    EXPECT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, kIn1, 20), SETTER_OK);
    // The repaint counter runs on from the first part, so 2 means one more. The link was cleared,
    // so its count of releases starts again and reaches 1.
    EXPECT_EQ(repaints.Count(), 2);
    EXPECT_EQ(link.Releases(), 1);
}

// --- The catalogue ----------------------------------------------------------------------

namespace {

// Stands in as the record for setters that take one through Data. It has static storage and is
// therefore zero at the start.
BYTE g_record[sizeof(GST_CMN_DSPCTL_DSP_INFO_HV470)];

// An argument record whose members all lie inside the setter's ranges.
SETTER_ARGS InRange(const SETTER_DEF& d) {
    SETTER_ARGS a;
    // Takes the lower bound of each range that the row tests, and 0 where it tests none, so the
    // arguments are valid for the row without knowing the setter.
    a.Ch = d.ChRange.Tested() ? d.ChRange.Lo : 0;
    a.Index = d.IndexRange.Tested() ? d.IndexRange.Lo : 0;
    a.Value = d.ValueRange.Tested() ? d.ValueRange.Lo : 0;
    a.Data = g_record;
    return a;
}

}  // namespace

// An id can stand for one member of a numbered series. The lookup then gives the row together with
// the index: 0x04100002 is SetMuteGrp with index 2.
TEST_F(SetterEngine, CatalogueReachesSettersByIdAndName) {
    struct Case {
        DWORD id;
        const char* setter;
        int index;
    } cases[] = {
        {PARAM_FADER_LEVEL, "SetFader", 0},
        {PARAM_CH_ON, "SetChOn", 0},
        {0x04100002, "SetMuteGrp", 2},
        {0x04110003, "SetFaderGrp", 3},
        {PARAM_GRP_MUTE_STATE, "SetChGrpMuteState", 0},
        {PARAM_GATE_SW, "SetDynOn", 0},
        {PARAM_COMP_SW, "SetDynSw", 0},
        {PARAM_COMP_TH, "SetDynCompTh", 0},
        {0x04070036, "SetEqBandSw", 13},
        {0x04070031, "SetEqFHv470", 12},
        {0x0407002E, "SetEqQ", 11},
        {0x04070007, "SetEqGain", 1},
        {PARAM_XOVER_LPF_TYPE, "SetEqTypeSlope", 1},
        {PARAM_PAN_BAL, "SetDlyPanBal", 0},
        {PARAM_AEC_REDU, "SetAecRedu", 0},
        {PARAM_MUTE_GRP_MASTER, "SetMuteGrpMaster", 0},
        {PARAM_MANUAL_ITEM_SEL, "SetSysManualItemSel", 0},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a lookup that finds the setter but leaves the index unwritten
        // fails.
        int index = -1;
        const SETTER_DEF* d = FindSetterByParamId(c.id, &index);
        ASSERT_NE(d, nullptr) << std::hex << c.id;
        EXPECT_STREQ(d->Name, c.setter);
        EXPECT_EQ(index, c.index) << c.setter;
        // Goes the other way, from the row and the index back to the id, so the two directions
        // cannot drift apart.
        EXPECT_EQ(d->IdOf(index), c.id);
        EXPECT_EQ(FindSetterByName(c.setter), d);
    }
    // The index pointer may be left out. Unknown ids and names give a null pointer, which a caller
    // has to test before using the row.
    EXPECT_EQ(FindSetterByParamId(0x7F000000), nullptr);
    EXPECT_EQ(FindSetterByName("SetNothing"), nullptr);

    // One call through the catalogue is the setter's call.
    SETTER_ARGS a;
    a.Ch = kIn2;
    a.Value = 77;
    EXPECT_EQ(FindSetterByName("SetFader")->Call(SETTER_FLAGS_OFFLINE, 0, a), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 77);
}

// The family test a setter written for one family's records takes from its
// row: the body runs on a family the row's models name, with the arguments
// as given; another family gets the row's foreign result and no body.
TEST_F(SetterEngine, ARowsFamilyTestRunsTheBodyOnlyOnTheFamiliesItNames) {
    struct Case {
        BYTE models;
        int foreign;
        BYTE kind;  // the open model
        bool runs;
    };
    const Case cases[] = {
        {SETTER_MODEL_HV470, SETTER_NO_MODEL, MODEL_KIND_HV470, true},
        {SETTER_MODEL_HV470, SETTER_NO_MODEL, MODEL_KIND_HV680, false},
        {SETTER_MODEL_HV470, SETTER_OK, MODEL_KIND_HV180, false},
        {SETTER_MODEL_OLD, SETTER_RANGE, MODEL_KIND_HV470, false},
        {SETTER_MODEL_OLD, SETTER_RANGE, MODEL_KIND_HV680, true},
        {SETTER_MODEL_OLD, SETTER_RANGE, MODEL_KIND_HV180, true},
        {SETTER_MODEL_BOTH, SETTER_NO_MODEL, MODEL_KIND_HV470, true},
        {SETTER_MODEL_BOTH, SETTER_NO_MODEL, MODEL_KIND_HV180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "models " << int(c.models) << ", model kind " << int(c.kind));
        if (c.kind == MODEL_KIND_HV470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else Older(c.kind);
        // The row has no Call because Serve runs the body handed to it; it takes just the models
        // and the foreign result from the row.
        SETTER_DEF row{"SetAnything", nullptr};
        row.Models = c.models;
        row.ForeignResult = c.foreign;
        int runs = 0;
        const auto body = [&runs](int flags, int dsp, BYTE value) {
            ++runs;
            EXPECT_EQ(flags, SETTER_FLAGS_ONLINE);
            EXPECT_EQ(dsp, 5);
            EXPECT_EQ(value, 9);
            // This code is no row's foreign result, so the check on Serve's result shows whether
            // it came from the body or from the row.
            return SETTER_NOT_SENT;
        };
        EXPECT_EQ(setdata::Serve(row, body, SETTER_FLAGS_ONLINE, 5, BYTE(9)), c.runs ? SETTER_NOT_SENT : c.foreign);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
}

// A setter's row is found by its name while the program is compiled.
namespace {
constexpr SETTER_DEF kTwoRows[] = {{.Name = "SetOne", .Call = nullptr}, {.Name = "SetTwo", .Call = nullptr}};
// Compares addresses, so the lookup must return the row of the table itself and not a copy. A
// wrong row stops the build, before any test runs.
static_assert(&setdata::RowNamed(kTwoRows, "SetTwo") == &kTwoRows[1]);
static_assert(&setdata::RowNamed(kTwoRows, "SetOne") == &kTwoRows[0]);
}  // namespace

TEST_F(SetterEngine, CatalogueWalkInAndOutOfRange) {
    // The loop below passes without a single check if the catalogue is empty, so that case is
    // excluded first.
    ASSERT_FALSE(GetSetterCatalog().empty());
    for (const SETTER_DEF* d : GetSetterCatalog()) {
        SCOPED_TRACE(d->Name);
        ASSERT_NE(d->Call, nullptr);
        EXPECT_EQ(FindSetterByName(d->Name), d) << "names are unique";
        // The calls below need an HV470 image. Rows for the older family alone are checked for
        // their name and their call only.
        if (!(d->Models & SETTER_MODEL_HV470)) continue;

        // Made anew for each row, because the setters before it have written to the image and the
        // end of the loop may have switched it to the older family.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        EXPECT_EQ(d->Call(SETTER_FLAGS_OFFLINE, 0, InRange(*d)), SETTER_OK);

        // Every bound, below and above, refuses with 2 and changes nothing.
        const SETTER_ARGS ok = InRange(*d);
        ExpectBoundsRefused(*d, ok, true);

        // The older family gets the setter's foreign result, unchanged.
        if (!(d->Models & SETTER_MODEL_OLD)) {
            Older();
            // Taken after the change of family, since the comparison must cover the refused call
            // alone.
            const auto old = Snapshot();
            EXPECT_EQ(d->Call(SETTER_FLAGS_OFFLINE, 0, ok), d->ForeignResult);
            EXPECT_TRUE(Unchanged(old));
        }
    }
}
