// Setters of the console's own system settings: screen and backlight, the
// ACC switch options, the dimmer, the meter peak hold, the remote
// terminals, the pattern recalled at start-up and the read-fader option.
// None of them sends: the settings windows transfer the whole system data
// by a mode change, and the mixer's own changes arrive as notices.
//
// (The scope of the manual switch is set by SetSysManualItemSel, with the
// mute groups.)
#include "Setdatafield.h"

using namespace setdata;

namespace {

constexpr PlainField kBackLightAuto{.Hv470 = CUR470_FIELD(Settings.BackLightAuto)};
constexpr PlainField kStartPatternMem{.Hv470 = SYS470_FIELD(StartPatternMem)};
constexpr PlainField kReadFaderValue{.Hv470 = SYS470_FIELD(ReadFaderValue)};
constexpr PlainField kLcdAutoDisp{CUR470_FIELD(Settings.LcdAutoDisp), CUROLD_FIELD(Settings.LcdAutoDisp), 1, kSwitch,
                                  kSwitch};
constexpr PlainField kLcdAutoHome{
    CUR470_FIELD(Settings.LcdAutoHome), CUROLD_FIELD(Settings.LcdAutoHome), 1, {0, 2}, {0, 2}};
constexpr PlainField kLcdHomeDisp{
    CUR470_FIELD(Settings.LcdHomeDisp), CUROLD_FIELD(Settings.LcdHomeDisp), 1, kAnyValue, {0, 2}};
constexpr PlainField kLcdDelayUnit{.Hv470 = CUR470_FIELD(Settings.LcdDelayUnit), .Repaint = SetPaintChCur};
constexpr PlainField kAccSwMonoSt{CUR470_FIELD(Settings.AccSwMonoSt), CUROLD_FIELD(Settings.AccSwMonoSt), 1, kSwitch,
                                  kSwitch};
constexpr PlainField kAccSwPcLink{CUR470_FIELD(Settings.AccSwPcLink), CUROLD_FIELD(Settings.AccSwPcLink), 1, kSwitch,
                                  kSwitch};
constexpr PlainField kLevelPeakHold{
    .Hv470 = CUR470_FIELD(Settings.LevelPeakHold), .Value470 = {0, 2}, .Repaint = SetPaintMeter, .OnChange = true};
void RepaintRemoteIn8() { SetPaintChIndex(65); }
constexpr PlainField kRemoteIn8{CUR470_FIELD(Settings.RemoteIn8),
                                CUROLD_FIELD(Settings.RemoteIn8),
                                1,
                                kSwitch,
                                kSwitch,
                                SETTER_NO_MODEL,
                                RepaintRemoteIn8};

}  // namespace

int SetSysBackLightAuto(int flags, BYTE value) { return RunPlainField(kBackLightAuto, flags, value); }
int SetSysStartPatternMem(int flags, BYTE value) { return RunPlainField(kStartPatternMem, flags, value); }
int SetSysReadFaderValue(int flags, BYTE value) { return RunPlainField(kReadFaderValue, flags, value); }
int SetSysLcdAutoDisp(int flags, BYTE value) { return RunPlainField(kLcdAutoDisp, flags, value); }
int SetSysLcdAutoHome(int flags, BYTE value) { return RunPlainField(kLcdAutoHome, flags, value); }
int SetSysLcdHomeDisp(int flags, BYTE value) { return RunPlainField(kLcdHomeDisp, flags, value); }
int SetSysLcdDelayUnit(int flags, BYTE value) { return RunPlainField(kLcdDelayUnit, flags, value); }
int SetSysAccSwMonoSt(int flags, BYTE value) { return RunPlainField(kAccSwMonoSt, flags, value); }
int SetSysAccSwPcLink(int flags, BYTE value) { return RunPlainField(kAccSwPcLink, flags, value); }
int SetSysLevelPeakHold(int flags, BYTE value) { return RunPlainField(kLevelPeakHold, flags, value); }
int SetSysRemoteIn8(int flags, BYTE value) { return RunPlainField(kRemoteIn8, flags, value); }

int SetSysDimmerLevel(int flags, int item, BYTE level) {
    TDataCriticalSection lock(true);
    // The level is tested before the item.
    if (level < 1 || level > 8 || item < 0 || item > 5) return SETTER_RANGE;
    if (flags & SETTER_WRITE)
        WithOpenRecords([&](auto records) { records.LiveCur().Settings.DimmerLevel[item] = level; });
    return SETTER_OK;
}

namespace {

int SetSysRemoteVcaBody(int flags, int vca, BYTE index) {
    TDataCriticalSection lock(true);
    if (vca < 0 || vca > 1 || index > 64) return SETTER_RANGE;
    if (flags & SETTER_WRITE) CurOld().Settings.RemoteVca[vca] = index;
    return SETTER_OK;
}

}  // namespace

// The defaults of the console's user-right switches and switching methods
// are not kept by this program.
int SetSysUserCategoryNop(int, int, int, BYTE) { return SETTER_OK; }
int SetSysUserSwitchNop(int, int, BYTE) { return SETTER_OK; }

namespace {

constexpr SETTER_DEF kDefs[] = {
    PlainSetterDef("SetSysBackLightAuto", SETTER_CALL_NO_TARGET(SetSysBackLightAuto, BYTE(a.Value)), kBackLightAuto,
                   0x0B040005),
    PlainSetterDef("SetSysStartPatternMem", SETTER_CALL_NO_TARGET(SetSysStartPatternMem, BYTE(a.Value)),
                   kStartPatternMem, 0x0B050000),
    PlainSetterDef("SetSysReadFaderValue", SETTER_CALL_NO_TARGET(SetSysReadFaderValue, BYTE(a.Value)), kReadFaderValue,
                   0x0B080000),
    PlainSetterDef("SetSysLcdAutoDisp", SETTER_CALL_NO_TARGET(SetSysLcdAutoDisp, BYTE(a.Value)), kLcdAutoDisp),
    PlainSetterDef("SetSysLcdAutoHome", SETTER_CALL_NO_TARGET(SetSysLcdAutoHome, BYTE(a.Value)), kLcdAutoHome),
    PlainSetterDef("SetSysLcdHomeDisp", SETTER_CALL_NO_TARGET(SetSysLcdHomeDisp, BYTE(a.Value)), kLcdHomeDisp),
    PlainSetterDef("SetSysLcdDelayUnit", SETTER_CALL_NO_TARGET(SetSysLcdDelayUnit, BYTE(a.Value)), kLcdDelayUnit,
                   0x0B020001),
    PlainSetterDef("SetSysAccSwMonoSt", SETTER_CALL_NO_TARGET(SetSysAccSwMonoSt, BYTE(a.Value)), kAccSwMonoSt),
    PlainSetterDef("SetSysAccSwPcLink", SETTER_CALL_NO_TARGET(SetSysAccSwPcLink, BYTE(a.Value)), kAccSwPcLink),
    {.Name = "SetSysDimmerLevel",
     .Call = SETTER_CALL_NO_TARGET(SetSysDimmerLevel, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 5},
     .ValueRange = {1, 8}},
    PlainSetterDef("SetSysLevelPeakHold", SETTER_CALL_NO_TARGET(SetSysLevelPeakHold, BYTE(a.Value)), kLevelPeakHold,
                   0x0B000000),
    PlainSetterDef("SetSysRemoteIn8", SETTER_CALL_NO_TARGET(SetSysRemoteIn8, BYTE(a.Value)), kRemoteIn8),
    // The older family's: the HV470, which has no VCA terminals, answers 0
    // and keeps nothing.
    {.Name = "SetSysRemoteVca",
     .Call = SETTER_CALL_NO_TARGET(SetSysRemoteVca, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_OLD,
     .ForeignResult = SETTER_OK,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 1},
     .ValueRange = {0, 64}},
    {.Name = "SetSysUserCategoryNop",
     .Call = SETTER_CALL_NO_TARGET(SetSysUserCategoryNop, a.Ch, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None},
    {.Name = "SetSysUserSwitchNop",
     .Call = SETTER_CALL_NO_TARGET(SetSysUserSwitchNop, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None},
};

}  // namespace

std::span<const SETTER_DEF> SystemSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetSysRemoteVca(int flags, int vca, BYTE index) {
    return Serve(RowNamed(kDefs, "SetSysRemoteVca"), SetSysRemoteVcaBody, flags, vca, index);
}
