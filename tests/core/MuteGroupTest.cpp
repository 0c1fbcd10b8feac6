// The PC-side mute groups of an offline image, and the setters that hand
// their changes to them (on switch, membership, master, manual switch and
// its scope).
#include "Mutegroup.h"
#include "SetterTestSupport.h"

using namespace settertest;

namespace {

// Drives the mute-group setters on an HV470 image and reads back what they did to the channels. A
// test puts channels into a known state with Channel, writes the membership into their rows, then
// calls a setter. Offline calls resolve the groups at once, so On and MuteState change with the
// master; online and plain calls just store, and the tests look at the sent messages instead. On,
// MuteState and MuteGrp are shared by all the paths, so loops over cases rebuild the image before
// each case. The last test does the same on the older family's records.
class MuteGroups : public SetterTest {
protected:
    static GST_CMN_CSLSTS_TBL_HV470& Row(int ch) { return Cur470().ChStatus[ch]; }
    // The on switch lives in the DSP record behind the console channel, not in its row, so a test
    // has to set both to describe a consistent channel. The reference allows writing it without
    // going through a setter.
    static BYTE& On(int ch) { return Dsp470OfCh(ch).ChOn; }
    static BYTE& Master(int g) { return Cur470().Console.MuteGrpMaster[g]; }
    // A channel that is on by its own choice, with its kept release state.
    static void Channel(int ch, bool on, bool release) {
        On(ch) = on;
        // MuteState[1] is the channel's own on state and MuteState[0] the state it gets back when
        // a group lets go. Both are 255 or 0, while ChOn is 1 or 0.
        Row(ch).MuteState[1] = on ? 255 : 0;
        Row(ch).MuteState[0] = release ? 255 : 0;
    }
};

// Console row numbers of MATRIX 1 to 3. SetMuteGrp and SetChOptManuSw take these, whereas SetChOn
// takes the DSP channel number, hence kMtx1 in its calls.
constexpr int kM1 = 67, kM2 = 68, kM3 = 69;

}  // namespace

TEST_F(MuteGroups, MasterMutesItsMembersAndGivesThemBackTheirState) {
    Channel(kM1, true, false);
    Channel(kM2, true, false);
    // MATRIX 2 stays outside the group and serves as the control: it must keep its state when the
    // master goes on.
    Row(kM1).MuteGrp[0] = 1;
    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 0, 1), SETTER_OK);
    EXPECT_EQ(Master(0), 1);
    EXPECT_EQ(On(kM1), 0);
    EXPECT_EQ(On(kM2), 1);
    // Bits in MuteState[2] are inverted: a cleared bit means that group holds the channel, a set
    // bit means it does not.
    EXPECT_EQ(Row(kM1).MuteState[2] & 1, 0);  // group 1 holds MATRIX 1
    EXPECT_NE(PaintSystem() & PAINT_MUTE_GRP, 0u);
    EXPECT_NE(PaintOfDsp(kMtx1) & PAINT_CH_SW, 0u);

    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 0, 0), SETTER_OK);
    EXPECT_EQ(Master(0), 0);
    EXPECT_EQ(On(kM1), 1);
    EXPECT_EQ(Row(kM1).MuteState[2] & 1, 1);
    // The offline flags must change the image without sending anything over the link.
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(MuteGroups, TurningOnAHeldChannelReleasesItFromEveryActiveGroup) {
    Channel(kM1, true, false);
    // Groups 0 and 3 give the mask 0x9 (1 << 0 | 1 << 3) that is tested below.
    Row(kM1).MuteGrp[0] = Row(kM1).MuteGrp[3] = 1;
    SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 0, 1);
    SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 3, 1);
    ASSERT_EQ(On(kM1), 0);
    EXPECT_EQ(SetChOn(SETTER_FLAGS_OFFLINE, 0, kMtx1, 1), SETTER_OK);
    EXPECT_EQ(On(kM1), 1);
    // Both bits are set again although both masters are still on: the user's own switch overrides
    // the groups without touching the masters.
    EXPECT_EQ(Row(kM1).MuteState[2] & 0x9, 0x9);
    // The release state was 0 at the start, so 255 here shows that turning the channel on also
    // rewrites it.
    EXPECT_EQ(Row(kM1).MuteState[0], 255);
    EXPECT_EQ(Row(kM1).MuteState[1], 255);
    // Turning it off again: the groups hold it, its release state stays.
    EXPECT_EQ(SetChOn(SETTER_FLAGS_OFFLINE, 0, kMtx1, 0), SETTER_OK);
    EXPECT_EQ(On(kM1), 0);
    EXPECT_EQ(Row(kM1).MuteState[2] & 0x9, 0);
    EXPECT_EQ(Row(kM1).MuteState[1], 0);
    EXPECT_EQ(Row(kM1).MuteState[0], 255);
}

TEST_F(MuteGroups, LeavingAnActiveGroupGivesBackTheKeptReleaseState) {
    for (bool release : {true, false}) {
        SCOPED_TRACE(release);
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        // The channel is on by its own choice in both runs; just the release state differs, so it
        // alone decides the result.
        Channel(kM1, true, release);
        Row(kM1).MuteGrp[1] = 1;
        SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 1, 1);
        ASSERT_EQ(On(kM1), 0);
        EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_OFFLINE, 0, kM1, 1, 0), SETTER_OK);
        EXPECT_EQ(Row(kM1).MuteGrp[1], 0);
        EXPECT_EQ(On(kM1), release ? 1 : 0);
        // The own state follows the release state. With release false it drops from 255 to 0, so
        // the channel stays off after leaving the group.
        EXPECT_EQ(Row(kM1).MuteState[1], release ? 255 : 0);
    }
}

TEST_F(MuteGroups, JoiningAnActiveGroupMutesTheChannel) {
    Channel(kM3, true, false);
    SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 2, 1);
    // An active master leaves a channel that is not yet a member alone; the mute has to come from
    // the join itself.
    ASSERT_EQ(On(kM3), 1);
    EXPECT_EQ(SetMuteGrp(SETTER_FLAGS_OFFLINE, 0, kM3, 2, 1), SETTER_OK);
    EXPECT_EQ(Row(kM3).MuteGrp[2], 1);
    EXPECT_EQ(On(kM3), 0);
}

TEST_F(MuteGroups, TheManualSwitchFreesFromTheGroupsOnlyInScope0) {
    struct Case {
        int scope;
        int onAfterMaster;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        Cur470().Settings.ManualItemSel = static_cast<BYTE>(c.scope);
        Channel(kM1, true, false);
        Row(kM1).MuteGrp[0] = 1;
        // With the manual switch on, scope 0 keeps the channel on when its group is muted, while
        // scope 1 lets the group turn it off.
        Cur470().ChOptManuSw[kM1] = 1;
        EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 0, 1), SETTER_OK);
        EXPECT_EQ(On(kM1), c.onAfterMaster);
    }
    // Switching the manual switch off hands the channel back to its groups.
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    Channel(kM1, true, false);
    Row(kM1).MuteGrp[0] = 1;
    Cur470().ChOptManuSw[kM1] = 1;
    SetMuteGrpMaster(SETTER_FLAGS_OFFLINE, 0, 0, 1);
    // Needs scope 0 in the fresh image; otherwise the master would already have muted the channel
    // and the next step would prove nothing.
    ASSERT_EQ(On(kM1), 1);
    EXPECT_EQ(SetChOptManuSw(SETTER_FLAGS_OFFLINE, kM1, 0), SETTER_OK);
    EXPECT_EQ(Cur470().ChOptManuSw[kM1], 0);
    EXPECT_EQ(On(kM1), 0);
}

TEST_F(MuteGroups, OnlinePlainOrPatternCallsStoreWithoutResolving) {
    struct Case {
        const char* what;
        BYTE connectMode;
        int flags, target;
        // Master value expected in the current data and in pattern slot 2. Target 0x1002 addresses
        // that slot, so the current data must stay 0 there.
        int master, patternMaster;
    } cases[] = {
        {"online", CONNECT_MODE_ONLINE, SETTER_FLAGS_ONLINE, 0, 1, 0},
        {"plain store", CONNECT_MODE_OFFLINE, 0x11, 0, 1, 0},
        {"pattern slot", CONNECT_MODE_OFFLINE, SETTER_FLAGS_OFFLINE, 0x1002, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hvtest::MakeHv470Image(c.connectMode);
        Channel(kM1, true, false);
        Row(kM1).MuteGrp[0] = 1;
        EXPECT_EQ(SetMuteGrpMaster(c.flags, c.target, 0, 1), SETTER_OK);
        EXPECT_EQ(Master(0), c.master);
        EXPECT_EQ(GetAppData2()->PatternDataHv470[2].Console.MuteGrpMaster[0], c.patternMaster);
        EXPECT_EQ(On(kM1), 1);
        // All bits still set: no group has taken hold of the channel, even though its master was
        // stored as on.
        EXPECT_EQ(Row(kM1).MuteState[2], 255);
        // The on switch and the membership likewise store as given.
        EXPECT_EQ(SetChOn(c.flags, c.target, kMtx1, 0), SETTER_OK);
        EXPECT_EQ(SetMuteGrp(c.flags, c.target, kM1, 2, 1), SETTER_OK);
        // The own state is still 255 after SetChOn with 0, which shows that the call did not run
        // the mute-group logic.
        EXPECT_EQ(Row(kM1).MuteState[1], 255);
    }
}

TEST_F(MuteGroups, MasterIsSentAsAllFourBytes) {
    Online();
    // Written straight into the image, so that the message for group 2 has to carry the
    // neighbouring masters too: groups 0 to 3 go out as 1, 0, 0, 1.
    Master(0) = Master(3) = 1;
    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_ONLINE, 0, 2, 5), SETTER_OK);  // 5 is taken as 0
    EXPECT_EQ(Master(2), 0);
    const auto got = Sent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Id, PARAM_MUTE_GRP_MASTER);
    EXPECT_EQ(got[0].Key1, 0);
    EXPECT_EQ(got[0].Value, (std::vector<BYTE>{1, 0, 0, 1}));

    Cur470().Console.IoOutputItem = 1;
    Cur470().Console.CurPatternNo = 7;
    const auto before = Snapshot();
    // This family has groups 0 to 3, so 4 is the first number refused, and a refused call must
    // leave the image as it was.
    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_ONLINE, 0, 4, 1), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));
    Older();
    // The setter serves the HV470 alone; the older family's masters are changed through
    // MuteGrpMasterChanged.
    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_ONLINE, 0, 0, 1), SETTER_NO_MODEL);
}

TEST_F(MuteGroups, MasterHandsItsMembersOnStateToTheirFaderGroups) {
    Online();
    Row(kM1).MuteGrp[0] = 1;
    Row(kM1).FaderGrp = Row(kM3).FaderGrp = 2;
    // MATRIX 1 is already off and MATRIX 3 is not in the mute group, so MATRIX 3 can go off just
    // through the shared fader group 2.
    On(kM1) = 0;
    On(kM3) = 1;
    EXPECT_EQ(SetMuteGrpMaster(SETTER_FLAGS_ONLINE, 0, 0, 1), SETTER_OK);
    EXPECT_EQ(On(kM3), 0);
    // MATRIX 3 leads its own fader-group follow-up, which reaches MATRIX 1.
    ExpectSent(Sent(), {{PARAM_CH_ON, 3, 0, 0}, {PARAM_CH_ON, 3, 2, 0}, {PARAM_MUTE_GRP_MASTER, 0, 0, 1}});
}

TEST_F(MuteGroups, ScopeOfTheManualSwitch) {
    EXPECT_EQ(SetSysManualItemSel(0x11, 1), SETTER_OK);
    EXPECT_EQ(Cur470().Settings.ManualItemSel, 1);
    // Setting the value it already has succeeds and must not flip the scope.
    EXPECT_EQ(SetSysManualItemSel(SETTER_FLAGS_OFFLINE, 1), SETTER_OK);  // unchanged
    EXPECT_EQ(Cur470().Settings.ManualItemSel, 1);
    EXPECT_EQ(SetSysManualItemSel(SETTER_FLAGS_OFFLINE, 0), SETTER_OK);  // through the mute groups
    EXPECT_EQ(Cur470().Settings.ManualItemSel, 0);
    EXPECT_EQ(SetSysManualItemSel(SETTER_FLAGS_OFFLINE, 2), SETTER_RANGE);
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(MuteGroups, ManualSwitchSetter) {
    Online();
    // Row 66 lies just below the matrix rows and has no manual switch, which is reported
    // differently from row 86, a number outside the channel range.
    EXPECT_EQ(SetChOptManuSw(SETTER_FLAGS_ONLINE, 66, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetChOptManuSw(SETTER_FLAGS_ONLINE, 86, 1), SETTER_RANGE);
    hvtest::MakeLinked470(69);
    EXPECT_EQ(SetChOptManuSw(SETTER_FLAGS_ONLINE, 70, 1), SETTER_OK);
    EXPECT_EQ(Cur470().ChOptManuSw[69], 1);
    // Rows 69 and 70 are linked. The addressed channel goes out first (70 - 67 = 3), then its
    // partner (69 - 67 = 2).
    ExpectSent(Sent(), {{PARAM_OPT_MANU_SW, 3, 3, 1}, {PARAM_OPT_MANU_SW, 3, 2, 1}});
    EXPECT_NE(Paint(69) & PAINT_CH, 0u);
}

TEST_F(MuteGroups, OlderFamilyGroupsGovernInput1To32) {
    Older();
    GST_CMN_CURRENT_DATA_FMT& cur = CurOld();
    cur.DspInfo[4].ChOn = 1;
    cur.ChStatus[4].MuteState[1] = 255;
    cur.ChStatus[4].MuteGrp[6] = 1;
    cur.DspInfo[5].ChOn = 1;
    cur.ChStatus[5].MuteState[1] = 255;
    // Takes a group number but no new value: the call itself turns the master on. Group 6 exists
    // here, unlike on the HV470.
    MuteGrpMasterChanged(6);
    EXPECT_EQ(cur.Console.MuteGrpMaster[6], 1);
    EXPECT_EQ(cur.DspInfo[4].ChOn, 0);
    EXPECT_EQ(cur.DspInfo[5].ChOn, 1);
    // Group 6 has the mask 0x40 (1 << 6), cleared while the group holds the channel.
    EXPECT_EQ(cur.ChStatus[4].MuteState[2] & 0x40, 0);
    MuteManualScopeChanged();
    EXPECT_EQ(cur.Settings.ManualItemSel, 1);
    EXPECT_EQ(RefreshMuteGroups(), SETTER_OK);
}
