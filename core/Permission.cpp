#include "Permission.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "Gdataram.h"
#include "Mixerdata.h"

namespace {

// One row of the operation table: 12 bytes as the program keeps them.
#pragma pack(push, 1)
struct PERMISSION_ROW {
    uint8_t Mode[3];         // per user level: 1 allowed, 2 as far as the categories permit, else forbidden
    uint8_t LinkState;       // 1 only offline, 19 only online, 0xFF either
    uint8_t Requirement[3];  // six 3-bit requirements, requirement k in bits 3k..3k+2 (little-endian)
    uint8_t Zero;
    uint32_t RightsFlagDemand;  // non-zero: online, the system data's rights flag must be 1
};
#pragma pack(pop)
static_assert(sizeof(PERMISSION_ROW) == 12);

constexpr uint8_t kAny = 0xFF;
constexpr uint8_t kOffline = 1;
constexpr uint8_t kOnline = 19;

constexpr PERMISSION_ROW Row(uint8_t m0, uint8_t m1, uint8_t m2, uint8_t link, std::array<uint8_t, 6> req,
                             uint32_t flag) {
    uint32_t bits = 0;
    for (int k = 0; k < 6; ++k) bits |= uint32_t(req[k] & 7) << (3 * k);
    return PERMISSION_ROW{{m0, m1, m2}, link, {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16)}, 0, flag};
}

// The operations the callers guard are noted; rows without a note have no caller.
constexpr PERMISSION_ROW kTable[kPermissionOpCount] = {
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 0
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 1
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 2
    Row(1, 3, 3, kOffline, {0, 0, 0, 0, 0, 0}, 0),  // 3 new data
    Row(1, 2, 3, kAny, {1, 1, 1, 1, 1, 0}, 1),      // 4 open a data file
    Row(1, 3, 3, kOffline, {0, 0, 0, 0, 0, 0}, 0),  // 5 save
    Row(1, 2, 3, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 6 save as
    Row(1, 2, 2, kAny, {1, 1, 1, 1, 1, 0}, 1),      // 7 undo
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 8 cut
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 9 copy
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 10 paste
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 11 paste special
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 12 paste EQ
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 13 paste dynamics
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 14 paste mix settings
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 15 paste bus settings
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 16 paste matrix settings
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 17 paste output settings
    Row(1, 2, 2, kAny, {1, 1, 1, 1, 1, 0}, 1),      // 18 clear
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 19 single-channel view: input
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 20 single-channel view: mix
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 21 single-channel view: matrix
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 22 single-channel view: custom
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 23 single-channel view of the HV180
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 24 multi-channel view: input
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 25 multi-channel view: mix
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 26 multi-channel view: matrix
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 27 multi-channel view: custom
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 28 multi-channel view of the HV180
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 29 meter and AEC views
    Row(1, 2, 2, kOffline, {0, 0, 0, 0, 1, 0}, 0),  // 30 go online
    Row(1, 1, 3, kOnline, {0, 0, 0, 0, 0, 0}, 0),   // 31 go offline
    Row(1, 2, 2, kAny, {0, 0, 1, 0, 1, 0}, 1),      // 32 pattern read
    Row(1, 2, 2, kAny, {0, 0, 1, 0, 1, 0}, 1),      // 33 pattern write
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 0),   // 34 device registration
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 1}, 1),      // 35 system settings
    Row(1, 2, 3, kOnline, {0, 0, 0, 0, 1, 0}, 1),   // 36 matrix labels
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 1),   // 37
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 1),   // 38
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 1),   // 39
    Row(1, 1, 3, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 40 external program registration
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 41
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 42
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 43
    Row(1, 2, 2, kAny, {0, 0, 0, 1, 1, 0}, 1),      // 44 mute group buttons
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 45
    Row(1, 2, 2, kAny, {2, 3, 0, 0, 1, 0}, 1),      // 46 editing in the multi-channel input view
    Row(1, 2, 2, kAny, {2, 3, 0, 0, 1, 0}, 1),      // 47 editing in the multi-channel bus view
    Row(1, 2, 2, kAny, {2, 3, 0, 0, 1, 0}, 1),      // 48 editing in the multi-channel matrix view
    Row(1, 2, 2, kAny, {2, 3, 0, 0, 1, 0}, 1),      // 49 editing in the multi-channel custom view
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 50
    Row(1, 2, 2, kAny, {0, 0, 0, 0, 1, 0}, 0),      // 51 channel selection in the multi-channel views
    Row(1, 2, 2, kAny, {0, 0, 0, 1, 1, 0}, 1),      // 52 project frame: mute group grid
    Row(1, 2, 2, kAny, {0, 0, 0, 1, 1, 0}, 1),      // 53 project frame: fader group grid
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 54
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 55
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 56 editing in the single-channel input view
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 57 editing in the single-channel bus view
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 58 editing in the single-channel matrix view
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 1, 0}, 1),      // 59 editing in the single-channel custom view
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 60
    Row(1, 2, 2, kAny, {2, 0, 0, 0, 1, 0}, 1),      // 61 editing in the meter view
    Row(1, 2, 2, kAny, {0, 3, 0, 0, 1, 0}, 1),      // 62 graphic EQ window
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 63 patch view
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 64
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 65
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 0, 0}, 0),      // 66 input patch, bus send and matrix send frames
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 0, 0}, 0),      // 67 output patch frame
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 0, 0}, 0),      // 68 insert patch frame
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 69 send view
    Row(1, 1, 1, kAny, {0, 0, 0, 0, 0, 0}, 0),      // 70
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 0, 0}, 1),      // 71
    Row(1, 2, 2, kAny, {0, 1, 0, 0, 0, 0}, 1),      // 72
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 0),   // 73 version-up
    Row(1, 2, 2, kOnline, {0, 0, 0, 0, 1, 0}, 0),   // 74
};

int PermissionRequirement(const PERMISSION_ROW& row, int k) {
    const uint32_t bits =
        row.Requirement[0] | (uint32_t(row.Requirement[1]) << 8) | (uint32_t(row.Requirement[2]) << 16);
    return int((bits >> (3 * k)) & 7);
}

}  // namespace

int CheckCategory(uint8_t setting, int requirement) {
    if (requirement == 0) return 1;
    if (setting == 0) return 0;
    if (requirement == 2) return 3;
    if (requirement == 3) return 5;
    return 1;
}

int CheckPermissionWith(int op, const PERMISSION_INPUT& in) {
    if (op < 0 || op >= kPermissionOpCount) return 0;
    const PERMISSION_ROW& row = kTable[op];

    int level = in.UserLevel;
    if (level < 0 || level > 2) return 0;
    if (in.ModelKind == 2) level = 0;
    if (row.LinkState != kAny && row.LinkState != in.LinkState) return 0;
    if (in.LinkState == kOnline && row.RightsFlagDemand != 0 && in.RightsFlag != 1) return 0;
    if (in.LinkState == kOffline) level = 0;

    const uint8_t mode = row.Mode[level];
    if (mode == 1) return 1;
    if (mode != 2) return 0;
    if (level == 0) return 1;

    // Requirements 0..3 are tested against setting bytes 0..3, requirement 4
    // against byte 5 and requirement 5 against byte 4.
    static constexpr int kSettingOf[6] = {0, 1, 2, 3, 5, 4};
    const uint8_t* settings = level == 1 ? in.UserRight1 : in.UserRight2;
    int r[6];
    for (int k = 0; k < 6; ++k) r[k] = CheckCategory(settings[kSettingOf[k]], PermissionRequirement(row, k));

    // Requirements 0 and 1 together: both met, or either met as a fader-only
    // or no-fader right.
    if (!((r[0] && r[1]) || ((r[0] | r[1]) & (kPermitFaderOnly | kPermitWithoutFaders)))) return 0;
    for (int k = 2; k < 6; ++k)
        if (!r[k]) return 0;
    return r[0] | r[1] | r[2] | r[3] | r[4] | r[5];
}

int CheckPermission(int op) {
    const APP_CONFIG_DATA* app = GetAppData();
    const MIXER_DATA_AREA* area = GetAppData2();
    PERMISSION_INPUT in{};
    in.ModelKind = app->ModelKind;
    in.LinkState = app->ConnectMode;
    if (app->ModelKind == 3) {
        const GST_CMN_SETTING_DATA_HV470& s = area->CurDataHv470.Settings;
        in.UserLevel = s.UserLevel;
        std::copy(std::begin(s.UserRight1), std::end(s.UserRight1), in.UserRight1);
        std::copy(std::begin(s.UserRight2), std::end(s.UserRight2), in.UserRight2);
        in.RightsFlag = area->SysDataHv470.RightsFlag;
    } else {
        const GST_CMN_SETTING_DATA& s = area->CurData.Settings;
        in.UserLevel = s.UserLevel;
        std::copy(std::begin(s.UserRight1), std::end(s.UserRight1), in.UserRight1);
        std::copy(std::begin(s.UserRight2), std::end(s.UserRight2), in.UserRight2);
        in.RightsFlag = area->SysData.RightsFlag;
    }
    return CheckPermissionWith(op, in);
}
