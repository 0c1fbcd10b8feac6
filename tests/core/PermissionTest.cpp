// The permission check for all 75 operations, every user level, both link
// states and the rights flag, with every category granted and with none,
// against a second transcription of the operation table; then the category
// rules that lie between.
#include <gtest/gtest.h>

#include <array>

#include "CoreTestSupport.h"
#include "Mixerdata.h"
#include "Permission.h"

namespace {

// Runs the permission check over its operation table and compares the result with values worked
// out independently. Input builds the caller's situation, CheckPermissionWith decides on it, and
// Expected derives the answer from the matching row of kOps. Expected handles just the cases where
// all categories are granted or none, so mixed rights are covered by hand-written results in
// CategoryRules. A result of 0 refuses; otherwise bit 0 is set, and bits 1 and 2 tell which
// partial rights apply. The last test goes through CheckPermission, which gathers the same inputs
// from the global records. ANY marks a row that does not depend on the link state.
constexpr int ANY = 0xFF;

// The position in kOps is the operation number, so a row must not be inserted or moved without
// renumbering the operations used in the tests.
struct Op {
    // Indexed by user level: 1 allows outright, 2 asks the categories, 3 refuses whatever is
    // granted.
    int mode[3];
    // 1 demands offline, 19 demands online.
    int link;
    // 0 asks nothing and 1 is a plain demand. 2 and 3 are partial rights, which add 2 or 4 to the
    // result when granted.
    int req[6];
    // Counts online alone: the operation is then refused unless the rights flag is 1.
    int flag;
};

// modes for levels 0 1 2; link state; requirements 0..5; rights-flag demand
const Op kOps[75] = {
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 3, 3}, 1, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 3}, ANY, {1, 1, 1, 1, 1, 0}, 1}, {{1, 3, 3}, 1, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 3}, ANY, {0, 0, 0, 0, 1, 0}, 0}, {{1, 2, 2}, ANY, {1, 1, 1, 1, 1, 0}, 1},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {1, 1, 1, 1, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, 1, {0, 0, 0, 0, 1, 0}, 0},   {{1, 1, 3}, 19, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 1, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 0, 1, 0, 1, 0}, 1},
    {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 0},  {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 1}, 1},
    {{1, 2, 3}, 19, {0, 0, 0, 0, 1, 0}, 1},  {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 1},  {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 1},
    {{1, 1, 3}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 1, 1, 0}, 1}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {2, 3, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {2, 3, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {2, 3, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {2, 3, 0, 0, 1, 0}, 1},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, ANY, {0, 0, 0, 1, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 0, 0, 1, 1, 0}, 1},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 1, 0}, 1},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {2, 0, 0, 0, 1, 0}, 1},
    {{1, 2, 2}, ANY, {0, 3, 0, 0, 1, 0}, 1}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 0, 0}, 0},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 0, 0}, 0}, {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0},
    {{1, 1, 1}, ANY, {0, 0, 0, 0, 0, 0}, 0}, {{1, 2, 2}, ANY, {0, 1, 0, 0, 0, 0}, 1},
    {{1, 2, 2}, ANY, {0, 1, 0, 0, 0, 0}, 1}, {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 0},
    {{1, 2, 2}, 19, {0, 0, 0, 0, 1, 0}, 0},
};

PERMISSION_INPUT Input(int model, int link, int level, uint8_t granted, uint8_t rightsFlag) {
    PERMISSION_INPUT in{};
    in.ModelKind = model;
    in.LinkState = link;
    in.UserLevel = level;
    // Both right arrays get the same value, so levels 1 and 2 see the same grants. CategoryRules
    // passes 0 here and then fills just the array of its level.
    for (int i = 0; i < 6; ++i) in.UserRight1[i] = in.UserRight2[i] = granted;
    in.RightsFlag = rightsFlag;
    return in;
}

// What the table says at the two ends: every category granted, or none.
int Expected(const Op& op, int link, int level, bool granted, int rightsFlag) {
    if (op.link != ANY && op.link != link) return 0;
    // Comes before the mode is read, so a missing rights flag refuses even level 0. Operation 4
    // online with flag 0 gives 0 for all three levels.
    if (link == 19 && op.flag && rightsFlag != 1) return 0;
    // Offline, each user counts as level 0. As all rows have mode 1 there, a row that passes the
    // link test is allowed offline without any rights.
    if (link == 1) level = 0;
    const int mode = op.mode[level];
    if (mode == 1) return 1;
    if (mode != 2) return 0;
    if (level == 0) return 1;
    // Operation 46 asks {2, 3, 0, 0, 1, 0}: with everything granted the result is 1 | 2 | 4 = 7,
    // with nothing granted it is 0.
    int bits = 1;
    for (int r : op.req) {
        if (r == 0) continue;
        // Enough for the two ends only. With mixed rights a 2 and a 3 in one row are alternatives,
        // and one of them suffices, as CategoryRules shows.
        if (!granted) return 0;
        if (r == 2) bits |= 2;
        if (r == 3) bits |= 4;
    }
    return bits;
}

}  // namespace

TEST(Permission, EveryOperationLevelAndLinkStateAtBothEnds) {
    for (int op = 0; op < 75; ++op)
        for (int link : {1, 19})
            for (int level = 0; level <= 2; ++level)
                for (bool granted : {true, false})
                    for (int flag : {0, 1}) {
                        // 75 operations, 2 link states, 3 levels, 2 grants and 2 flags make 1800
                        // combinations.
                        PERMISSION_INPUT in = Input(3, link, level, granted ? 1 : 0, uint8_t(flag));
                        EXPECT_EQ(CheckPermissionWith(op, in), Expected(kOps[op], link, level, granted, flag))
                            << "op " << op << " link " << link << " level " << level << " granted " << granted
                            << " rights flag " << flag;
                    }
}

TEST(Permission, OfflineEveryRowThatAllowsLevelZeroIsAllowed) {
    // Level 2 with no rights and no rights flag is the weakest user, so each 1 here comes from
    // being offline.
    for (int op = 0; op < 75; ++op) {
        const int expected = kOps[op].link == 19 ? 0 : 1;  // 31 and the online-only rows
        EXPECT_EQ(CheckPermissionWith(op, Input(3, 1, 2, 0, 0)), expected) << op;
    }
    EXPECT_EQ(CheckPermissionWith(3, Input(3, 19, 0, 1, 1)), 0) << "new data only offline";
    EXPECT_EQ(CheckPermissionWith(31, Input(3, 19, 0, 1, 1)), 1) << "go offline only online";
}

TEST(Permission, CategoryRules) {
    struct Case {
        int op, level;
        // Indexed by rights byte, not by requirement: the last two are crossed, with requirement 4
        // reading byte 5 and requirement 5 reading byte 4.
        std::array<uint8_t, 6> right;
        // For operation 46, byte 0 alone gives 1 | 2 = 3, byte 1 alone gives 1 | 4 = 5 and both
        // give 7. Without byte 5 the plain requirement 4 fails and the result is 0 despite both
        // partial rights.
        int expected;
    } cases[] = {
        {9, 2, {0, 0, 0, 0, 0, 0}, 0},                                   // copy without rights
        {9, 2, {0, 1, 0, 0, 0, 1}, 1},                                   // copy with bytes 1 and 5
        {9, 2, {0, 1, 0, 0, 1, 0}, 0},                                   // requirement 4 is tested against byte 5
        {35, 2, {0, 0, 0, 0, 0, 1}, 0},                                  // ... and requirement 5 against byte 4
        {35, 2, {0, 0, 0, 0, 1, 1}, 1}, {46, 2, {1, 0, 0, 0, 0, 1}, 3},  // the fader-only right alone opens the faders
        {46, 2, {0, 1, 0, 0, 0, 1}, 5},                                  // the right without faders alone
        {46, 2, {1, 1, 0, 0, 0, 1}, 7}, {46, 2, {1, 1, 0, 0, 0, 0}, 0},  // requirement 4 unmet
        {62, 2, {0, 1, 0, 0, 0, 1}, 5},                                  // graphic EQ with its faders locked
        {61, 1, {1, 0, 0, 0, 0, 1}, 3}, {4, 1, {1, 1, 1, 1, 0, 1}, 1},   // open: level 1 as the categories permit
        {4, 2, {1, 1, 1, 1, 1, 1}, 0},                                   // level 2 may never open
        {7, 1, {1, 1, 1, 0, 0, 1}, 0},                                   // one plain requirement unmet
    };
    for (const Case& c : cases) {
        // Online with the rights flag set, so neither the offline rule nor the flag can decide
        // before the categories do.
        PERMISSION_INPUT in = Input(3, 19, c.level, 0, 1);
        // Level 1 reads UserRight1 and level 2 UserRight2. The other array stays 0, so reading the
        // wrong one would turn the allowed cases into refusals.
        for (int i = 0; i < 6; ++i) (c.level == 1 ? in.UserRight1 : in.UserRight2)[i] = c.right[i];
        EXPECT_EQ(CheckPermissionWith(c.op, in), c.expected) << "op " << c.op << " level " << c.level;
    }
}

TEST(Permission, LevelsModelsAndNumbersOutsideTheTable) {
    // -1 and 75 are the neighbours of the valid range 0 to 74. Full rights and level 0 leave the
    // number as the sole reason to refuse.
    EXPECT_EQ(CheckPermissionWith(-1, Input(3, 1, 0, 1, 1)), 0);
    EXPECT_EQ(CheckPermissionWith(75, Input(3, 1, 0, 1, 1)), 0);
    // Operation 0 is open to all three levels, and offline normally counts as level 0. The refusal
    // shows that the level is range-checked before that rule applies.
    EXPECT_EQ(CheckPermissionWith(0, Input(3, 1, 3, 1, 1)), 0) << "a level above 2";
    EXPECT_EQ(CheckPermissionWith(0, Input(3, 19, 255, 1, 1)), 0);
    // The HV180 decides every operation as for level 0.
    for (int op = 0; op < 75; ++op)
        EXPECT_EQ(CheckPermissionWith(op, Input(2, 19, 2, 0, 1)), Expected(kOps[op], 19, 0, false, 1)) << op;
    // Operation 4 demands the rights flag, and being treated as level 0 does not lift that demand.
    EXPECT_EQ(CheckPermissionWith(4, Input(2, 19, 2, 0, 0)), 0) << "the rights flag still counts";
}

TEST(Permission, CheckCategory) {
    struct Case {
        // Any non-zero setting counts as granted, so 200 gives the same result as 1.
        uint8_t setting;
        // Requirement 0 passes even with setting 0. A granted 2 yields 3 and a granted 3 yields 5;
        // other numbers, such as 4 and 7, yield plain 1.
        int req, r;
    } cases[] = {
        {0, 0, 1}, {9, 0, 1}, {0, 1, 0},   {0, 2, 0}, {0, 3, 0}, {1, 1, 1},
        {1, 2, 3}, {1, 3, 5}, {200, 2, 3}, {1, 4, 1}, {1, 7, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckCategory(c.setting, c.req), c.r) << int(c.setting) << "/" << c.req;
}

// Supplies the global data areas that CheckPermission reads, which the tests above do without by
// passing their input directly.
class PermissionLive : public coretest::DataAreasTest {};

TEST_F(PermissionLive, ReadsTheOpenFamilysRecords) {
    APP_CONFIG_DATA* app = GetAppData();
    MIXER_DATA_AREA* area = GetAppData2();
    app->ConnectMode = 19;
    app->ModelKind = 3;
    // The records are written by byte offset, so a change in their layout makes this test fail
    // even when the field names still compile.
    auto* cur = reinterpret_cast<uint8_t*>(&area->CurDataHv470);
    auto* sys = reinterpret_cast<uint8_t*>(&area->SysDataHv470);
    cur[52824] = 2;      // user level
    // Operation 9 needs requirements 1 and 4, and requirement 4 is read from byte 5, hence bytes 1
    // and 5.
    cur[52779 + 1] = 1;  // level 2, bytes 1 and 5
    cur[52779 + 5] = 1;
    sys[16] = 1;  // rights flag
    EXPECT_EQ(CheckPermission(9), 1);
    sys[16] = 0;
    EXPECT_EQ(CheckPermission(9), 0);
    sys[16] = 1;
    cur[52824] = 1;  // level 1 has no rights
    EXPECT_EQ(CheckPermission(9), 0);
    // Level 1 has its own six bytes, starting 8 after those of level 2.
    cur[52787 + 1] = cur[52787 + 5] = 1;
    EXPECT_EQ(CheckPermission(9), 1);

    // From here the older family's records must be used. The HV470 records keep their level 1
    // rights and flag, so reading them by mistake would still allow operation 9.
    app->ModelKind = 1;
    auto* old = reinterpret_cast<uint8_t*>(&area->CurData);
    auto* oldSys = reinterpret_cast<uint8_t*>(&area->SysData);
    old[19257] = 2;
    old[19228 + 1] = old[19228 + 5] = 1;
    oldSys[20] = 1;
    EXPECT_EQ(CheckPermission(9), 1);
    old[19228 + 5] = 0;
    // Refused although the HV470 records would grant it, which proves that the older records are
    // the ones read.
    EXPECT_EQ(CheckPermission(9), 0);
    old[19236 + 1] = old[19236 + 5] = 1;
    old[19257] = 1;
    EXPECT_EQ(CheckPermission(9), 1);
    // Offline reverses the two link-bound rows: operation 3 demands link state 1 and operation 31
    // demands 19.
    app->ConnectMode = 1;
    EXPECT_EQ(CheckPermission(3), 1);
    EXPECT_EQ(CheckPermission(31), 0);
}
