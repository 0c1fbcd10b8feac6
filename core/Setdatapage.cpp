// Setters of the HV470 settings pages (operation units, audio, contact
// input and output, PC software), of the values the mixer distributes
// outside the parameter table (fader-unit state, D-NOTCH detection status),
// of the pattern names and of a few single flags. Most of them only store:
// no send, no partner, no repaint unless named.
#include "Applydata.h"
#include "Meterdata.h"
#include "Setdatafield.h"

using namespace setdata;

namespace {

// These counts are used twice: the setters test their indexes against them before touching a
// record, and the rows of kDefs publish them as inclusive ranges, so 8 units become {0, 7}. The
// arrays in the record must hold at least as many elements.
constexpr int kUnitCount = 8;
constexpr int kUnitFaderCount = 14;
constexpr int kUnitKeyCount = 8;
constexpr int kAecRowCount = 10;
constexpr int kContactCount = 4;
constexpr DWORD PARAM_UNIT_FADER = 0x0B0A0001;    // + unit
constexpr DWORD PARAM_PATTERN_NAME = 0x0C010001;  // + slot
constexpr WORD KEY_REMOTE_UNIT = 15;

// The D-NOTCH status body: the entry count in byte 0, entries of four
// notches from byte 4 on, each notch a detected flag and three values.
constexpr size_t kDnotchHead = 4;
// Four notches of 16 bytes, each made of four 32-bit words. Entry i starts at 4 + 64 * i, so entry
// 2 begins at byte 132.
constexpr size_t kDnotchEntry = 64;
// The count byte of a body can say up to 255. The walk stops at this many entries, so the
// assignment table is read at 0..7 only.
constexpr int kDnotchUnits = 8;
constexpr int kDnotchRows = 48;  // INPUT 1-48

// Returns a pointer into the live data, so the caller holds the data lock while using it. The slot
// index is not tested here: t must come from a DecodeTarget that succeeded. A target that is
// neither current nor pattern gives null.
GST_CMN_PATCH_UNIT_DATA_HV470* PatchUnit(const Target& t) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurDataHv470.PatchUnit;
        case TargetKind::Pattern: return &a->PatternDataHv470[t.Index].PatchUnit;
        default: return nullptr;
    }
}

// A field of the patch and unit block in the current data or a pattern
// slot: model test, index test, store.
template <class Store>
int StorePatchUnit(int flags, int target, bool indexOk, Store store, void (*repaint)() = nullptr) {
    // The model is tested before the index, so a call for another model gets SETTER_NO_MODEL even
    // when its index is out of range.
    if (!OpenServes(SETTER_MODEL_HV470)) return SETTER_NO_MODEL;
    TDataCriticalSection lock(true);
    Target t;
    // Range errors are reported with or without SETTER_WRITE. The store callback runs only after
    // this line, so it may index the block without testing again.
    if (!indexOk || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // A target of another kind has no patch and unit block: nothing is stored and the call
        // still returns SETTER_OK.
        if (GST_CMN_PATCH_UNIT_DATA_HV470* pu = PatchUnit(t)) {
            store(*pu);
            // The pages show the current data, so a store into a pattern slot calls no repaint.
            if (t.IsCurrent() && repaint) repaint();
        }
    }
    return SETTER_OK;
}

// A unit fader holds a console channel with a wire code, or 255 (none).
bool UnitFaderChannelOk(int ch) { return ch == kNoChannel || (ch >= 0 && ConsoleChToWireChCode(ch) != 0); }

// Copies the bytes instead of casting the pointer, because p points into a raw body and need not
// be aligned for an int. The value is read in the byte order of the PC.
int Read32(const BYTE* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The switch word is all or nothing here: value 1 clears all 16 band bits, and any other value, 0
// included, sets them to 0xFFFF.
int SetAllChEqBandSwBody(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    const uint16_t bands = value == 1 ? 0 : 0xFFFF;
    for (int ch = 0; ch <= 82; ++ch) {
        // The EQ lies in the DSP records, which are numbered differently from the console
        // channels. A channel without a valid DSP index is skipped, not reported.
        const int dsp = GetDspCh(ch);
        if (IsValidDspCh(dsp)) Cur470().DspInfo[dsp].Eq.EqBandSw = bands;
    }
    SetPaintAll();
    return SETTER_OK;
}

// The body is taken as one FADER_UNIT_STATE and must be at least that long, since no length comes
// with it. A null body is refused even when nothing is to be written.
int SetFaderUnitStateBody(int flags, const void* body) {
    TDataCriticalSection lock(true);
    if (!body) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        std::memcpy(&GetMeterDataArea()->MeterDataHv470.FaderUnitState, body, sizeof(FADER_UNIT_STATE));
        SetPaintFaderUnit();
    }
    return SETTER_OK;
}

// Entry i of the body belongs to D-NOTCH unit i, and the unit's assigned channel picks the status
// row. The assignment has to be current when the body arrives, or the values land in another
// channel's row.
int ApplyDnotchStatusBody(int flags, const void* body, size_t length) {
    TDataCriticalSection lock(true);
    if (!body || length < kDnotchHead) return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    const BYTE* b = static_cast<const BYTE*>(body);
    const int count = b[0];
    auto& rows = GetMeterDataArea()->MeterDataHv470.DNotchData;
    const auto& assign = Cur470().PatchUnit.DnotchAssign;
    for (int i = 0; i < count && i < kDnotchUnits; ++i) {
        const size_t at = kDnotchHead + kDnotchEntry * static_cast<size_t>(i);
        // With a count of 3 and a length of 132, entries 0 (bytes 4..67) and 1 (68..131) are
        // applied. Entry 2 would need 196 bytes, so the walk ends there and the first two stay
        // stored.
        if (at + kDnotchEntry > length) break;  // a short body ends the walk
        // A unit without an input channel has no status row.
        const int ch = assign[i];
        // kNoChannel (255) and channels from 48 up end here, which keeps the index into rows
        // within 0..47. The walk goes on, since a later unit may still have an input channel.
        if (ch >= kDnotchRows) continue;
        for (int k = 0; k < 4; ++k) {
            const BYTE* notch = b + at + 16 * static_cast<size_t>(k);
            GST_CMN_D_NOTCH_DATA_INFO_HV470& row = rows[ch][k];
            // The detected flag counts as set for any nonzero word. State 2 comes with fresh
            // values, state 3 without.
            if (Read32(notch) != 0) {
                row.DNotchState = 2;
                // The body has the order flag, a, b, c at offsets 0, 4, 8 and 12, while the row
                // keeps b, c, a. That is why the three words are moved one by one.
                row.Value[0] = Read32(notch + 8);   // b
                row.Value[1] = Read32(notch + 12);  // c
                row.Value[2] = Read32(notch + 4);   // a
            } else {
                // Value is left as it was, so a reader has to look at DNotchState before using the
                // numbers.
                row.DNotchState = 3;
            }
        }
    }
    // Both repaints are called once after the whole walk, also when the body had no entry that
    // could be stored.
    SetPaintMeter();
    SetPaintDynGrafCur();
    return SETTER_OK;
}

int SetSysDataField8Body(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    // The whole record goes through its applier, with byte 8 changed.
    GST_CMN_SYSTEM_DATA_FMT_HV470 scratch = GetAppData2()->SysDataHv470;
    // scratch is a private copy, so this assignment alone changes nothing in the live system data.
    scratch.SlotCard = value;
    // The flags go on unfiltered: whether the record is stored is up to the applier, not to this
    // function.
    SetSysDataAllHv470(flags, &scratch);
    return SETTER_OK;
}

// All arguments are tested before anything is stored or sent. The store comes first, so when the
// send fails the new assignment remains on the PC and the caller gets SETTER_SEND_FAILED.
int SetUnitFaderAssignBody(int flags, int target, int unit, int fader, int ch) {
    TDataCriticalSection lock(true);
    Target t;
    // The channel test lets 255 through as "none" but refuses a channel without a wire code,
    // because its code 0 would tell the mixer "none" while the PC shows a channel.
    if (unit < 0 || unit >= kUnitCount || fader < 0 || fader >= kUnitFaderCount || !UnitFaderChannelOk(ch) ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    // PatchUnit returns null for TargetKind::Other, so the kind has to be tested before the
    // pointer is used.
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other)
        PatchUnit(t)->UnitFaderCh[unit][fader] = static_cast<uint8_t>(ch);
    // The mixer names a fader's channel by its wire code, 0 for none.
    if ((flags & SETTER_SEND) &&
        SendByte(PARAM_UNIT_FADER + unit, {KEY_REMOTE_UNIT, fader}, ConsoleChToWireChCode(ch)) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

}  // namespace

// This setter and the others built on StorePatchUnit need no Body function and no Serve, because
// StorePatchUnit tests the model itself.
int SetUnitKeyAssign(int flags, int target, int unit, int key, const void* record) {
    // The null test of record is passed as part of the index test, so the copy below never sees a
    // null pointer.
    return StorePatchUnit(flags, target, unit >= 0 && unit < kUnitCount && key >= 0 && key < kUnitKeyCount && record,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) {
                              // Replaces the whole key record at once. The caller's buffer must
                              // hold sizeof(KEY_ASSIGN_RECORD) bytes.
                              std::memcpy(&pu.UnitKey[unit][key], record, sizeof(KEY_ASSIGN_RECORD));
                          });
}

namespace {

// Takes a DSP index, not a console channel. The value belongs to the DSP record and not to the
// patch and unit block, so StorePatchUnit cannot serve it.
int SetMixAssignPrePostBody(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) DspRecord470(t, dsp)->MixAssignPrePost = value;
    return SETTER_OK;
}

}  // namespace

// Both selections are stored under one lock, so code that reads them under the lock sees a
// matching pair. There is no index, hence the constant true.
int SetAudioMixerSel(int flags, int target, BYTE selection1, BYTE selection2) {
    return StorePatchUnit(flags, target, true, [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) {
        pu.AutoMixerSel[0] = selection1;
        pu.AutoMixerSel[1] = selection2;
    });
}

// Takes no target: the assignment is set in the current data only, and a pattern slot cannot be
// reached through this setter.
int SetAutoMixerAssign(int flags, int slot, BYTE value) {
    return StorePatchUnit(flags, SETTER_TARGET_CURRENT, slot >= 0 && slot < 16,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.AutoMixerCh[slot] = value; });
}

// Sets one half of an AEC row and SetAecRefSel the other; neither touches its neighbour.
// SetPaintAec is called only when the target is the current data.
int SetAecSource(int flags, int target, int row, BYTE value) {
    return StorePatchUnit(
        flags, target, row >= 0 && row < kAecRowCount,
        [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.AecAssign[row].InputCh = value; }, SetPaintAec);
}

int SetAecRefSel(int flags, int target, int row, BYTE value) {
    return StorePatchUnit(
        flags, target, row >= 0 && row < kAecRowCount,
        [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.AecAssign[row].RefSel = value; }, SetPaintAec);
}

// Stores the function byte of a contact input as it comes. The setting byte stays, so a caller who
// changes the function and needs another setting must call SetConInputSub too.
int SetConInput(int flags, int target, int n, BYTE value) {
    return StorePatchUnit(flags, target, n >= 0 && n < kContactCount,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.ConInput[n].Function = value; });
}

int SetConInputSub(int flags, int target, int n, BYTE value) {
    return StorePatchUnit(flags, target, n >= 0 && n < kContactCount,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.ConInput[n].Setting = value; });
}

// Works like SetConInput, on the contact outputs: Function here, Setting in SetConOutputSub.
int SetConOutput(int flags, int target, int n, BYTE value) {
    return StorePatchUnit(flags, target, n >= 0 && n < kContactCount,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.ConOutput[n].Function = value; });
}

int SetConOutputSub(int flags, int target, int n, BYTE value) {
    return StorePatchUnit(flags, target, n >= 0 && n < kContactCount,
                          [&](GST_CMN_PATCH_UNIT_DATA_HV470& pu) { pu.ConOutput[n].Setting = value; });
}

namespace {

// The flag lies in the data of GetAppData(), apart from the mixer data the other setters reach
// through GetAppData2() or Cur470().
int SetAppBootItemBody(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (flags & SETTER_WRITE) {
        GetAppData()->AutoConnect = value;
        SetPaintAll();
    }
    return SETTER_OK;
}

int SetPnotchSwBody(int flags, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    // The lookup doubles as the channel test: a null pointer means the channel has no such switch,
    // and it is reported as a range error.
    uint8_t* sw = Cur470().Settings.PnotchSw(ch);
    if (!sw || !kSwitch.Holds(value)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) *sw = value;
    return SETTER_OK;
}

int SetPatternNameBody(int flags, int target, const char* name) {
    TDataCriticalSection lock(true);
    // The low byte of the target is the slot and the high byte the kind: 0x1002 is slot 2 of the
    // patterns.
    const int slot = target & 0xFF;
    // Must come before field is bound below, because the reference is already formed with this
    // index.
    if (slot >= kPatternSlotCount) return SETTER_RANGE;
    char(&field)[16] = GetAppData2()->PatternDataHv470[slot].PatternName;
    // A target whose high byte is not that of the patterns stores nothing. The send below looks at
    // the slot alone.
    if ((flags & SETTER_WRITE) && (target >> 8) == (SETTER_TARGET_PATTERN >> 8)) {
        // At most 15 characters and a terminator.
        CopyName(field, sizeof field - 1, name);
        // CopyName was given 15 bytes, so the last byte is free for the terminator, however long
        // the name is.
        field[sizeof field - 1] = 0;
        SetPaintPattern();
    }
    if (flags & SETTER_SEND) {
        // The name as it is stored now: the mixer gets its first 8 bytes.
        char wire[9] = {};
        // Copies 8 bytes into a zeroed buffer of 9, so the ninth byte ends the text. A stored
        // "MorningShow" goes out as "MorningS".
        std::memcpy(wire, field, 8);
        if (SendEntry(PARAM_PATTERN_NAME + slot, {KEY_GLOBAL, 0}, wire, sizeof wire) != SETTER_OK)
            return SETTER_SEND_FAILED;
    }
    return SETTER_OK;
}

}  // namespace

int SetCurDataFlag(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kSwitch.Holds(value)) return SETTER_RANGE;
    // The lambda takes its argument as auto, so the same statement works on the records of either
    // family. That is why this setter can serve both without a Body function.
    if (flags & SETTER_WRITE) WithOpenRecords([value](auto records) { records.LiveCur().CurDataFlag = value; });
    return SETTER_OK;
}

namespace {

int SetCustomLayerSwDataBody(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kSwitch.Holds(value)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        uint8_t& sw = CurOld().CustomLayerSw;
        // sw is a reference to the stored switch, so the comparison has to be made before the
        // assignment overwrites it.
        const bool changed = sw != value;
        sw = value;
        // The repaint needs both a real change and SETTER_PARTNER; setting the same value again
        // stays quiet.
        if (changed && (flags & SETTER_PARTNER)) SetPaintAccSwSel();
    }
    return SETTER_OK;
}

// One call replaces the whole list of one layer, so channels must point to 16 readable bytes. A
// null pointer or a layer outside 0..3 is refused even without SETTER_WRITE.
int SetCustomLayerChListBody(int flags, int target, int layer, const void* channels) {
    TDataCriticalSection lock(true);
    Target t;
    if (layer < 0 || layer > 3 || !channels || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    MIXER_DATA_AREA* a = GetAppData2();
    if (t.IsCurrent()) {
        std::memcpy(a->CurDataHv470.CustomLayerCh[layer], channels, 16);
        SetPaintAll();
    } else if (t.Kind == TargetKind::Pattern) {
        std::memcpy(a->PatternDataHv470[t.Index].CustomLayerCh[layer], channels, 16);
    }
    return SETTER_OK;
}

}  // namespace

// The login's memory (the connect challenge and the stored password) lies
// in the HV470 system data for every model: the login of an older mixer
// reads it there too, and without it would never complete.
int SetConnectResData(int flags, const void* bytes) {
    TDataCriticalSection lock(true);
    if (!bytes) return SETTER_RANGE;
    // Copies exactly 8 raw bytes from the caller's buffer; nothing is repainted.
    if (flags & SETTER_WRITE) std::memcpy(GetAppData2()->SysDataHv470.ConnectResData, bytes, 8);
    return SETTER_OK;
}

int SetStoredPassword(int flags, const void* block) {
    TDataCriticalSection lock(true);
    if (!block) return SETTER_RANGE;
    // The block is 32 raw bytes: no terminator is looked for or added, so a shorter text must be
    // padded by the caller.
    if (flags & SETTER_WRITE) std::memcpy(GetAppData2()->SysDataHv470.StoredPassword, block, 32);
    return SETTER_OK;
}

namespace {

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

// Built at compile time: units 0..7 give 0x0B0A0001..0x0B0A0008. The row keeps a pointer to this
// table, so it has to live as long as kDefs.
constexpr auto kUnitFaderIds = paramid_detail::MakeIds<kUnitCount>([](int u) { return PARAM_UNIT_FADER + u; });
// Slot 0 has the id 0x0C010001, the same sum SetPatternNameBody forms when it sends.
constexpr auto kPatternNameIds =
    paramid_detail::MakeIds<kPatternSlotCount>([](int n) { return PARAM_PATTERN_NAME + n; });

// A setter of this page with its index range.
constexpr SETTER_DEF PageDef(const char* name, SetterCall call, BYTE targets, int indexHi) {
    // The braces fill the first two members of SETTER_DEF, so Name and Call must stay in front.
    // What is not assigned below keeps the defaults of the type; indexHi is inclusive.
    SETTER_DEF d{name, call};
    d.Sends = false;
    d.Targets = targets;
    d.Channel = SetterChannel::None;
    d.IndexRange = {0, indexHi};
    return d;
}

// The functions at the end of the file find their row here by Name, and Serve tests the model as
// that row says. The designated fields have to follow the order in which SETTER_DEF declares them.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetAllChEqBandSw",
     .Call = SETTER_CALL_NO_TARGET(SetAllChEqBandSw, BYTE(a.Value)),
     .Id = 0x0A010000,
     .Sends = false,
     .Channel = SetterChannel::None},
    {.Name = "SetFaderUnitState",
     .Call = SETTER_CALL_NO_TARGET(SetFaderUnitState, a.Data),
     .Sends = false,
     .Channel = SetterChannel::None},
    // The argument record's value is the body's length.
    {.Name = "ApplyDnotchStatus",
     .Call = SETTER_CALL_NO_TARGET(ApplyDnotchStatus, a.Data, static_cast<size_t>(a.Value)),
     .Sends = false,
     .Channel = SetterChannel::None,
     .ValueRange = {int(kDnotchHead), 0xFFFF}},
    {.Name = "SetSysDataField8",
     .Call = SETTER_CALL_NO_TARGET(SetSysDataField8, BYTE(a.Value)),
     .Id = 0x0B070000,
     .Sends = false,
     .Channel = SetterChannel::None},
    // Index: the unit; channel: the fader.
    {.Name = "SetUnitFaderAssign",
     .Call = SETTER_CALL(SetUnitFaderAssign, a.Index, a.Ch, a.Value),
     .Ids = kUnitFaderIds.data(),
     .IdCount = kUnitCount,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ChRange = {0, kUnitFaderCount - 1},
     .IndexRange = {0, kUnitCount - 1}},
    {.Name = "SetUnitKeyAssign",
     .Call = SETTER_CALL(SetUnitKeyAssign, a.Index, a.Ch, a.Data),
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .ChRange = {0, kUnitKeyCount - 1},
     .IndexRange = {0, kUnitCount - 1}},
    {.Name = "SetMixAssignPrePost",
     .Call = SETTER_CALL(SetMixAssignPrePost, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    {.Name = "SetAudioMixerSel",
     .Call = SETTER_CALL(SetAudioMixerSel, BYTE(a.Value), BYTE(a.Extra)),
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None},
    PageDef("SetAutoMixerAssign", SETTER_CALL_NO_TARGET(SetAutoMixerAssign, a.Index, BYTE(a.Value)), TGT_CURRENT, 15),
    PageDef("SetAecSource", SETTER_CALL(SetAecSource, a.Index, BYTE(a.Value)), kCurPat, kAecRowCount - 1),
    PageDef("SetAecRefSel", SETTER_CALL(SetAecRefSel, a.Index, BYTE(a.Value)), kCurPat, kAecRowCount - 1),
    PageDef("SetConInput", SETTER_CALL(SetConInput, a.Index, BYTE(a.Value)), kCurPat, kContactCount - 1),
    PageDef("SetConInputSub", SETTER_CALL(SetConInputSub, a.Index, BYTE(a.Value)), kCurPat, kContactCount - 1),
    // The contact output notice carries both bytes; it goes to SetConOutput
    // first, then to SetConOutputSub.
    {.Name = "SetConOutput",
     .Call = SETTER_CALL(SetConOutput, a.Index, BYTE(a.Value)),
     .Id = 0x0D000005,
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .IndexRange = {0, kContactCount - 1}},
    PageDef("SetConOutputSub", SETTER_CALL(SetConOutputSub, a.Index, BYTE(a.Value)), kCurPat, kContactCount - 1),
    {.Name = "SetAppBootItem",
     .Call = SETTER_CALL_NO_TARGET(SetAppBootItem, BYTE(a.Value)),
     .Sends = false,
     .Channel = SetterChannel::None},
    {.Name = "SetPnotchSw",
     .Call = SETTER_CALL_NO_TARGET(SetPnotchSw, a.Ch, BYTE(a.Value)),
     .Id = PARAM_PNOTCH_SW,
     .Sends = false,
     .Channel = SetterChannel::Console,
     .ChRange = {Hv470Ch::Matrix.First, Hv470Ch::Matrix.Last},
     .ValueRange = {0, 1}},
    // Index: the pattern slot (the setter's target is 0x1000 + slot).
    {.Name = "SetPatternName",
     .Call = [](int f, int,
                const SETTER_ARGS& a) { return SetPatternName(f, SETTER_TARGET_PATTERN + a.Index, a.Text); },
     .Ids = kPatternNameIds.data(),
     .IdCount = kPatternSlotCount,
     .Targets = 0,
     .Channel = SetterChannel::None,
     .IndexRange = {0, kPatternSlotCount - 1}},
    {.Name = "SetCurDataFlag",
     .Call = SETTER_CALL_NO_TARGET(SetCurDataFlag, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    {.Name = "SetCustomLayerSwData",
     .Call = SETTER_CALL_NO_TARGET(SetCustomLayerSwData, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_OLD,
     .ForeignResult = SETTER_OK,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    {.Name = "SetCustomLayerChList",
     .Call = SETTER_CALL(SetCustomLayerChList, a.Index, a.Data),
     .Sends = false,
     .Targets = kCurPat,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3}},
    {.Name = "SetConnectResData",
     .Call = SETTER_CALL_NO_TARGET(SetConnectResData, a.Data),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None},
    {.Name = "SetStoredPassword",
     .Call = SETTER_CALL_NO_TARGET(SetStoredPassword, a.Data),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None},
};

}  // namespace

// The span refers to a constant table with static lifetime, so the caller may keep it.
std::span<const SETTER_DEF> PageSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetAllChEqBandSw(int flags, BYTE value) {
    // The row is looked up by this string, so a row that is renamed must be renamed here as well.
    return Serve(RowNamed(kDefs, "SetAllChEqBandSw"), SetAllChEqBandSwBody, flags, value);
}
int SetFaderUnitState(int flags, const void* body) {
    return Serve(RowNamed(kDefs, "SetFaderUnitState"), SetFaderUnitStateBody, flags, body);
}
int ApplyDnotchStatus(int flags, const void* body, size_t length) {
    // The length goes on to the body, which uses it to stop before an entry that is cut off.
    return Serve(RowNamed(kDefs, "ApplyDnotchStatus"), ApplyDnotchStatusBody, flags, body, length);
}
int SetSysDataField8(int flags, BYTE value) {
    return Serve(RowNamed(kDefs, "SetSysDataField8"), SetSysDataField8Body, flags, value);
}
int SetUnitFaderAssign(int flags, int target, int unit, int fader, int ch) {
    // In the row's argument record the unit is Index, the fader is Ch and the channel is Value;
    // here they are plain parameters in that order.
    return Serve(RowNamed(kDefs, "SetUnitFaderAssign"), SetUnitFaderAssignBody, flags, target, unit, fader, ch);
}
int SetMixAssignPrePost(int flags, int target, int dsp, BYTE value) {
    return Serve(RowNamed(kDefs, "SetMixAssignPrePost"), SetMixAssignPrePostBody, flags, target, dsp, value);
}
int SetAppBootItem(int flags, BYTE value) {
    return Serve(RowNamed(kDefs, "SetAppBootItem"), SetAppBootItemBody, flags, value);
}
int SetPnotchSw(int flags, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetPnotchSw"), SetPnotchSwBody, flags, ch, value);
}
int SetPatternName(int flags, int target, const char* name) {
    // The target is the full code, 0x1000 + slot, not the bare slot number that the row's Index
    // carries.
    return Serve(RowNamed(kDefs, "SetPatternName"), SetPatternNameBody, flags, target, name);
}
int SetCustomLayerSwData(int flags, BYTE value) {
    // The row is for the older models and names SETTER_OK as the foreign result, so a call with an
    // HV470 open is no error.
    return Serve(RowNamed(kDefs, "SetCustomLayerSwData"), SetCustomLayerSwDataBody, flags, value);
}
int SetCustomLayerChList(int flags, int target, int layer, const void* channels) {
    return Serve(RowNamed(kDefs, "SetCustomLayerChList"), SetCustomLayerChListBody, flags, target, layer, channels);
}
