// Setters of the PC-side monitor section, the output signal choice, the
// current pattern number, the custom layer names and the three channel pair
// modes of the HV470. None of them sends: the monitor exists on the PC only,
// and the settings reach the mixer by a mode change.
//
// (The mute-group masters are set by SetMuteGrpMaster, with the mute groups.)
#include "Setdatafield.h"

using namespace setdata;

namespace {

// The values are given in order: the HV470 field, the older family's field, the size in bytes, the
// range for each family, the result code and the repaint call. Both families keep this switch as
// one byte, so one row serves both.
constexpr PlainField kMoniMono{CUR470_FIELD(MoniCtl.MoniMono),
                               CUROLD_FIELD(MoniCtl.MoniMono),
                               1,
                               kSwitch,
                               kSwitch,
                               SETTER_NO_MODEL,
                               SetPaintPflMoni};
constexpr PlainField kMoniSafe{CUR470_FIELD(MoniCtl.MoniSafe),
                               CUROLD_FIELD(MoniCtl.MoniSafe),
                               1,
                               kSwitch,
                               kSwitch,
                               SETTER_NO_MODEL,
                               SetPaintPflMoni};
constexpr PlainField kMoniMute{CUR470_FIELD(MoniCtl.MoniMute),
                               CUROLD_FIELD(MoniCtl.MoniMute),
                               1,
                               kSwitch,
                               kSwitch,
                               SETTER_NO_MODEL,
                               SetPaintPflMoni};
// The HV470 keeps this level in two bytes and its setter takes a WORD, while the older record has
// a level set through a BYTE. That is why the fader has two rows, each naming the field of one
// family only. Neither row gives a range of its own.
constexpr PlainField kMoniFader{.Hv470 = CUR470_FIELD(MoniCtl.MoniFader), .Size = 2, .Repaint = SetPaintFaderMoni};
constexpr PlainField kMoniFaderOld{.Old = CUROLD_FIELD(MoniCtl.MoniFader), .Repaint = SetPaintFaderMoni};
constexpr PlainField kMoniModeMono{CUR470_FIELD(MoniCtl.MoniModeMono),
                                   CUROLD_FIELD(MoniCtl.MoniModeMono),
                                   1,
                                   kSwitch,
                                   kSwitch,
                                   SETTER_NO_MODEL,
                                   SetPaintPflMoni};
// Split by family for the same reason as the monitor fader: a two-byte level here, and a separate
// row for the older record's field.
constexpr PlainField kPflFader{.Hv470 = CUR470_FIELD(MoniCtl.PflFader), .Size = 2, .Repaint = SetPaintFaderPfl};
constexpr PlainField kPflFaderOld{.Old = CUROLD_FIELD(MoniCtl.PflFader), .Repaint = SetPaintFaderPfl};
// Despite its name this is not a plain switch: both families accept 0 to 4, so 4 is stored and 5
// is outside the range.
constexpr PlainField kSysMoniMute{CUR470_FIELD(MoniCtl.SysMoniMute),
                                  CUROLD_FIELD(MoniCtl.SysMoniMute),
                                  1,
                                  {0, 4},
                                  {0, 4},
                                  SETTER_NO_MODEL,
                                  SetPaintPflMoni};
// Only the HV470 field and its range are named, and a change repaints everything rather than the
// monitor section alone.
constexpr PlainField kInputPairMode{
    .Hv470 = CUR470_FIELD(Console.InputPairMode), .Value470 = kSwitch, .Repaint = SetPaintAll};

// A byte of the console block of the open family, in the current data or a
// pattern slot (where both families keep a copy of the block).
template <class Field470, class FieldOld>
int SetConsoleByte(int flags, int target, int value, Range range, void (*repaint)(), Field470 field470,
                   FieldOld fieldOld) {
    // The open family decides which record type is used below. The two accessors are passed
    // separately because the console blocks of the families are different types and need not have
    // the same members.
    const THvFamily& family = OpenHvFamily();
    TDataCriticalSection lock(true);
    Target t;
    // The value and the target are tested before the flags, so a bad value gives SETTER_RANGE even
    // when the caller asks for no write. DecodeTarget also fills t, which the lines below depend
    // on.
    if (!range.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    // A target of kind Other is accepted but has no byte here, so the call succeeds without
    // storing anything.
    if (!(flags & SETTER_WRITE) || t.Kind == TargetKind::Other) return SETTER_OK;
    MIXER_DATA_AREA* a = GetAppData2();
    // The lambda yields a reference into the application's own data, and the assignment below
    // writes through it. The explicit return type matters: without it the lambda would return a
    // copy of the byte. It also gives both record types the same result type. For a pattern
    // target, t.Index picks the slot.
    uint8_t& field = WithRecordsOf(family, [&](auto records) -> uint8_t& {
        auto& console = t.IsCurrent() ? records.CurOf(*a).Console : records.PatternOf(*a, t.Index).Console;
        return PickFor(records, field470, fieldOld)(console);
    });
    field = static_cast<uint8_t>(value);
    // Writing to a pattern slot repaints nothing, since only the current data has a repaint here.
    // The pointer may be null, as it is for SetIoOutputItem.
    if (t.IsCurrent() && repaint) repaint();
    return SETTER_OK;
}

// The lambda is generic so that one name can serve both console types. Its body is compiled only
// for the type it is called with, so a member that one family lacks does no harm while the
// accessor is not used for that family.
#define CONSOLE_FIELD(name) [](auto& console) -> uint8_t& { return console.name; }
// The older family has no pair modes of BUS and MATRIX.
uint8_t& NoOldField(GST_CMN_CONSOLE_DATA& console) { return console.InputPairMode; }

}  // namespace

// These setters have no target parameter, because their rows name fields of the current data.
// Range, size and repaint come from the row as well, and the table below is built from the same
// rows, so a change of behaviour belongs in the row and reaches both.
int SetBusMoniMono(int flags, BYTE value) { return RunPlainField(kMoniMono, flags, value); }
int SetBusMoniSafe(int flags, BYTE value) { return RunPlainField(kMoniSafe, flags, value); }
int SetBusMoniMute(int flags, BYTE value) { return RunPlainField(kMoniMute, flags, value); }
int SetBusMoniFader(int flags, WORD level) { return RunPlainField(kMoniFader, flags, level); }
int SetBusMoniFaderOld(int flags, BYTE level) { return RunPlainField(kMoniFaderOld, flags, level); }
int SetBusMoniModeMono(int flags, BYTE value) { return RunPlainField(kMoniModeMono, flags, value); }
int SetBusPflFader(int flags, WORD level) { return RunPlainField(kPflFader, flags, level); }
int SetBusPflFaderOld(int flags, BYTE level) { return RunPlainField(kPflFaderOld, flags, level); }
int SetSysMoniMute(int flags, BYTE value) { return RunPlainField(kSysMoniMute, flags, value); }
int SetInputPairMode(int flags, BYTE value) { return RunPlainField(kInputPairMode, flags, value); }

// Stores the mode in the open family's live record. Value 1 also clears the PFLs through
// ClearPflAll, with SETTER_PLAIN added to the flags. A caller that passes SETTER_PLAIN itself gets
// only the stored byte and the repaint.
int SetBusMoniMode(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kSwitch.Holds(value)) return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    // The mode is stored before the PFLs are cleared, so code run by ClearPflAll already finds the
    // new mode in the record.
    WithOpenRecords([value](auto records) { records.LiveCur().MoniCtl.BusMoniMode = value; });
    // The exclusive mode starts with no PFL on.
    if (value == 1 && !(flags & SETTER_PLAIN)) ClearPflAll(flags | SETTER_PLAIN);
    SetPaintPflMoni();
    return SETTER_OK;
}

// No repaint call is given, so a change of the output signal choice shows nothing by itself.
int SetIoOutputItem(int flags, int target, BYTE value) {
    return SetConsoleByte(flags, target, value, kSwitch, nullptr, CONSOLE_FIELD(IoOutputItem),
                          CONSOLE_FIELD(IoOutputItem));
}

// Numbers count from 0, so 95 is the last one accepted and 96 gives SETTER_RANGE. Only the number
// is stored here; no pattern data is copied. With a pattern target the number goes into that
// slot's own console block.
int SetCurPatternNo(int flags, int target, BYTE number) {
    return SetConsoleByte(flags, target, number, {0, 95}, SetPaintPattern, CONSOLE_FIELD(CurPatternNo),
                          CONSOLE_FIELD(CurPatternNo));
}

namespace {

// Works on the HV470 record directly, so it is reached through SetCustomLayerName, whose row is
// tested first. The layer is 0 or 1, and it is tested whether or not a write is asked for.
int SetCustomLayerNameBody(int flags, int layer, const char* name) {
    TDataCriticalSection lock(true);
    if (layer < 0 || layer > 1) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // The size passed is that of one layer's name array, which tells CopyName how much room
        // the destination has.
        CopyName(Cur470().Console.CustomLayerName[layer], sizeof Cur470().Console.CustomLayerName[layer], name);
        SetPaintAll();
    }
    return SETTER_OK;
}

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

// The names are lookup keys as well as labels: the setters at the end of the file find their row
// by the same string, so a row and its RowNamed call have to be renamed together.
constexpr SETTER_DEF kDefs[] = {
    PlainSetterDef("SetBusMoniMono", SETTER_CALL_NO_TARGET(SetBusMoniMono, BYTE(a.Value)), kMoniMono),
    PlainSetterDef("SetBusMoniSafe", SETTER_CALL_NO_TARGET(SetBusMoniSafe, BYTE(a.Value)), kMoniSafe),
    PlainSetterDef("SetBusMoniMute", SETTER_CALL_NO_TARGET(SetBusMoniMute, BYTE(a.Value)), kMoniMute),
    PlainSetterDef("SetBusMoniFader", SETTER_CALL_NO_TARGET(SetBusMoniFader, WORD(a.Value)), kMoniFader),
    PlainSetterDef("SetBusMoniFaderOld", SETTER_CALL_NO_TARGET(SetBusMoniFaderOld, BYTE(a.Value)), kMoniFaderOld),
    {.Name = "SetBusMoniMode",
     .Call = SETTER_CALL_NO_TARGET(SetBusMoniMode, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    PlainSetterDef("SetBusMoniModeMono", SETTER_CALL_NO_TARGET(SetBusMoniModeMono, BYTE(a.Value)), kMoniModeMono),
    PlainSetterDef("SetBusPflFader", SETTER_CALL_NO_TARGET(SetBusPflFader, WORD(a.Value)), kPflFader),
    PlainSetterDef("SetBusPflFaderOld", SETTER_CALL_NO_TARGET(SetBusPflFaderOld, BYTE(a.Value)), kPflFaderOld),
    PlainSetterDef("SetSysMoniMute", SETTER_CALL_NO_TARGET(SetSysMoniMute, BYTE(a.Value)), kSysMoniMute),
    {.Name = "SetIoOutputItem",
     .Call = SETTER_CALL(SetIoOutputItem, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    {.Name = "SetCurPatternNo",
     .Call = SETTER_CALL(SetCurPatternNo, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 95}},
    {.Name = "SetCustomLayerName",
     .Call = SETTER_CALL_NO_TARGET(SetCustomLayerName, a.Index, a.Text),
     .Sends = false,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 1}},
    PlainSetterDef("SetInputPairMode", SETTER_CALL_NO_TARGET(SetInputPairMode, BYTE(a.Value)), kInputPairMode,
                   0x0B030002),
    {.Name = "SetSysBusPairMode",
     .Call = SETTER_CALL(SetSysBusPairMode, BYTE(a.Value)),
     .Id = 0x0B030003,
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    {.Name = "SetSysMatrixPairMode",
     .Call = SETTER_CALL(SetSysMatrixPairMode, BYTE(a.Value)),
     .Id = 0x0B030004,
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
};

}  // namespace

// The span refers to the constexpr table itself, which lives as long as the program, so callers
// may keep it.
std::span<const SETTER_DEF> MonitorSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetSysBusPairMode(int flags, int target, BYTE value) {
    // The template needs an accessor for each family, and NoOldField fills the older one's place.
    // It returns InputPairMode, so the row has to keep this setter to the HV470; otherwise that
    // byte would be overwritten.
    return Serve(RowNamed(kDefs, "SetSysBusPairMode"), [&] {
        return SetConsoleByte(flags, target, value, kSwitch, SetPaintAll, CONSOLE_FIELD(SysBusPairMode), NoOldField);
    });
}
int SetSysMatrixPairMode(int flags, int target, BYTE value) {
    return Serve(RowNamed(kDefs, "SetSysMatrixPairMode"), [&] {
        return SetConsoleByte(flags, target, value, kSwitch, SetPaintAll, CONSOLE_FIELD(SysMatrixPairMode), NoOldField);
    });
}
int SetCustomLayerName(int flags, int layer, const char* name) {
    return Serve(RowNamed(kDefs, "SetCustomLayerName"), SetCustomLayerNameBody, flags, layer, name);
}
