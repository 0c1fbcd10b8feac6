// User permissions: whether one of the 75 numbered user-interface operations
// is allowed now, for the logged-in user level, its category rights and the
// link state.
#pragma once

#include <cstdint>

constexpr int kPermissionOpCount = 75;

// Result bits of CheckPermission besides "allowed" (any non-zero value).
constexpr int kPermitFaderOnly = 2;       // a fader-only right was met: only the faders may move
constexpr int kPermitWithoutFaders = 4;   // a right without faders was met: everything but the faders

// 0 forbidden; otherwise allowed, with kPermitFaderOnly and/or
// kPermitWithoutFaders set when such a requirement was met. An operation
// number outside 0..74 gives 0. Reads the data image without the lock (UI
// thread only).
int CheckPermission(int op);

// In a rule that may ask for a right: none asked (CheckPermission gives 0 for it).
constexpr int kNoRight = -1;

// One category requirement (0 none, 1 plain, 2 fader-only, 3 without faders)
// against the level's setting byte (0 = not granted): requirement 0 gives 1,
// setting 0 gives 0, requirement 2 gives 3, requirement 3 gives 5, any other 1.
int CheckCategory(uint8_t setting, int requirement);

// What the check reads, for evaluating the table without the data image.
struct PERMISSION_INPUT {
    int ModelKind;             // 1 HV680, 2 HV180, 3 HV470
    int LinkState;             // 1 offline, 19 online
    int UserLevel;             // 0 full rights, 1, 2
    uint8_t UserRight1[6];     // category settings of user level 1
    uint8_t UserRight2[6];     // category settings of user level 2
    uint8_t RightsFlag;        // the system data's rights flag
};
int CheckPermissionWith(int op, const PERMISSION_INPUT& in);
