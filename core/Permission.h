// User permissions: whether one of the 75 numbered user-interface operations
// is allowed now, for the logged-in user level, its category rights and the
// link state.
#pragma once

#include <cstdint>

constexpr int kPermissionOpCount = 75;

// The operations by their number in the table. Rows 0-2, 37-39, 41-43, 45,
// 54, 55, 64, 65, 70-72 and 74 guard nothing and have no name.
// File and Edit menus (the tool bar and the project frame ask for Open and
// Save As too; the pop-up menu for copy, paste and clear).
constexpr int kOpNewData = 3;
constexpr int kOpOpen = 4;
constexpr int kOpSave = 5;
constexpr int kOpSaveAs = 6;
constexpr int kOpUndo = 7;
constexpr int kOpCut = 8;
constexpr int kOpCopy = 9;
constexpr int kOpPaste = 10;
constexpr int kOpPasteSpecial = 11;
constexpr int kOpPasteEq = 12;
constexpr int kOpPasteDyn = 13;
constexpr int kOpPasteMix = 14;
constexpr int kOpPasteBus = 15;
constexpr int kOpPasteMatrix = 16;
constexpr int kOpPasteOutput = 17;
constexpr int kOpClear = 18;
// Showing a view (View menu, tool bar, tab bar). The single and multi
// operations run in the tool bar's family order: input, mix, matrix,
// custom, HV180 (kOpSingleInput + index).
constexpr int kOpSingleInput = 19;
constexpr int kOpSingleMix = 20;
constexpr int kOpSingleMatrix = 21;
constexpr int kOpSingleCustom = 22;
constexpr int kOpSingleHv180 = 23;
constexpr int kOpMultiInput = 24;
constexpr int kOpMultiMix = 25;
constexpr int kOpMultiMatrix = 26;
constexpr int kOpMultiCustom = 27;
constexpr int kOpMultiHv180 = 28;
constexpr int kOpMeterView = 29;  // the meter and AEC views
constexpr int kOpPatchView = 63;  // tool bar
constexpr int kOpSendView = 69;   // tool bar
// Mode, Pattern and Tool menus.
constexpr int kOpGoOnline = 30;
constexpr int kOpGoOffline = 31;
constexpr int kOpPatternRead = 32;
constexpr int kOpPatternWrite = 33;
constexpr int kOpDeviceRegist = 34;
constexpr int kOpSystemSettings = 35;
constexpr int kOpMatrixLabels = 36;
constexpr int kOpAppRegist = 40;  // external programs
constexpr int kOpVersionUp = 73;
// The tool bar's mute group buttons; the project frame's group grids.
constexpr int kOpMuteGroupButtons = 44;
constexpr int kOpMuteGroupGrid = 52;
constexpr int kOpFaderGroupGrid = 53;
// Editing in a view: what a view's lock follows.
constexpr int kOpEditMultiInput = 46;
constexpr int kOpEditMultiBus = 47;
constexpr int kOpEditMultiMatrix = 48;
constexpr int kOpEditMultiCustom = 49;
constexpr int kOpEditHv180Multi = 50;  // the HV180's simple input view
constexpr int kOpActiveCh = 51;        // choosing the active channel
constexpr int kOpEditSingleInput = 56;
constexpr int kOpEditSingleBus = 57;
constexpr int kOpEditSingleMatrix = 58;
constexpr int kOpEditSingleCustom = 59;
constexpr int kOpEditHv180Single = 60;  // the HV180's single-channel view
constexpr int kOpEditMeter = 61;
constexpr int kOpGeqWindow = 62;
// The patch and send frames.
constexpr int kOpInputPatch = 66;  // also the bus and matrix send frames
constexpr int kOpOutputPatch = 67;
constexpr int kOpInsertPatch = 68;

// Result bits of CheckPermission besides "allowed" (any non-zero value).
constexpr int kPermitFaderOnly = 2;      // a fader-only right was met: only the faders may move
constexpr int kPermitWithoutFaders = 4;  // a right without faders was met: everything but the faders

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
    int ModelKind;          // 1 HV680, 2 HV180, 3 HV470
    int LinkState;          // 1 offline, 19 online
    int UserLevel;          // 0 full rights, 1, 2
    uint8_t UserRight1[6];  // category settings of user level 1
    uint8_t UserRight2[6];  // category settings of user level 2
    uint8_t RightsFlag;     // the system data's rights flag
};
int CheckPermissionWith(int op, const PERMISSION_INPUT& in);
