// Setters of a channel's names, the input, output, insert and parameter
// patches, the D-NOTCH unit assignment, the operation lock, the selected
// channel and the pages the single-channel views show.
//
// (The option switch MANU is set by SetChOptManuSw, with the mute groups.)
#include "Setdatafield.h"

using namespace setdata;

namespace {

// The wire keys of the patch parameters.
constexpr WORD KEY_PARAM_PATCH_0 = 6;    // entries 0..7
// Each key counts its columns from 0: entry 10 goes out as key 7, column 2. ParamPatchKey does
// this split.
constexpr WORD KEY_PARAM_PATCH_8 = 7;    // entries 8..15
constexpr WORD KEY_PARAM_PATCH_16 = 8;   // entries 16, 17 (one value for both)
constexpr WORD KEY_PARAM_PATCH_18 = 9;   // entries 18..49
constexpr WORD KEY_INPUT_PATCH = 11;     // INPUT 1-32
constexpr WORD KEY_INPUT_PATCH_BM = 12;  // BUS 1-16, MATRIX 1-16
constexpr WORD KEY_OUTPUT_PATCH = 13;

// The id and the key of an input patch belong together: this id goes with KEY_INPUT_PATCH, the
// next one with KEY_INPUT_PATCH_BM.
constexpr DWORD PARAM_INPUT_PATCH = 0x09000000;
constexpr DWORD PARAM_INPUT_PATCH_BM = 0x09000001;
constexpr DWORD PARAM_OUTPUT_PATCH = 0x09000002;
constexpr DWORD PARAM_PARAM_PATCH_SOURCE = 0x06000000;
constexpr DWORD PARAM_PARAM_PATCH_VALUE = 0x06000001;
constexpr DWORD PARAM_PARAM_PATCH_SEL = 0x06000002;

// Outputs as the PC counts them. The mixer has 46 columns for them, because OutputColumn leaves
// out 12..15.
constexpr int kOutputCount = 50;
constexpr int kInsertCount = 6;
constexpr int kParamPatchCount = 80;

// A channel name of the HV470: stored in its field (8 or 32 bytes), the
// first `wireBytes` of the stored field sent.
template <size_t N>
int SetChannelName(int flags, int ch, const char* text, char (&field)[N], DWORD id, DWORD wireBytes) {
    if (flags & SETTER_WRITE) {
        CopyName(field, N, text);
        SetPaintAll();
    }
    // Sends from the field and not from text, so a call without SETTER_WRITE sends the stored name
    // again. wireBytes must not exceed N.
    if ((flags & SETTER_SEND) && SendEntry(id, ChKeyOfConsoleCh(ch), field, wireBytes) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

// The kind of input a patch value names: 0 a head-amp port or the other
// local inputs (1..16), 2 the inputs 17..80, 3 none (0) or above 80.
uint8_t InputSrcKindOf(int patch) {
    // The borders count: 16 still gives 0, 17 and 80 give 2, and 81 gives 3, just like 0.
    if (patch >= 1 && patch <= 16) return 0;
    if (patch >= 17 && patch <= 80) return 2;
    return 3;
}

// The source code of an output on the wire: MATRIX 1-16 1..16, BUS 1-16
// 17..32, AEC REF1/REF2 33/34, anything else 0.
int OutputSourceCode(int source) {
    // IndexOf counts from 0, so the first MATRIX becomes 1 and the first BUS 17. Code 0 stays free
    // for a source that is none of these.
    if (IsMatrixCh(source)) return Hv470Ch::Matrix.IndexOf(source) + 1;
    if (Hv470Ch::Bus.Holds(source)) return Hv470Ch::Bus.IndexOf(source) + 17;
    // 204 - 171 is 33 and 205 - 171 is 34, the two codes that follow the BUS codes.
    if (source == 204 || source == 205) return source - 171;
    return 0;
}

// The mixer's column of output n: outputs 0..11 are columns 0..11, outputs
// 16..49 columns 12..45; outputs 12..15 exist on the PC only (-1).
int OutputColumn(int n) {
    if (n >= 0 && n <= 11) return n;
    // Subtracting 4 closes the gap left by outputs 12..15: output 16 is column 12, output 49
    // column 45.
    if (n >= 16 && n < kOutputCount) return n - 4;
    return -1;
}

// The key of parameter patch entry e; false for the entries the mixer does
// not keep (50..79).
bool ParamPatchKey(int e, ChKey* key) {
    // Expects e >= 0, which the caller has tested. Entry 17 gives key 8, column 1, and entry 20
    // gives key 9, column 2. When the result is false, *key is left untouched.
    if (e < 8) *key = {KEY_PARAM_PATCH_0, e};
    else if (e < 16) *key = {KEY_PARAM_PATCH_8, e - 8};
    else if (e < 18) *key = {KEY_PARAM_PATCH_16, e - 16};
    else if (e < 50) *key = {KEY_PARAM_PATCH_18, e - 18};
    else return false;
    return true;
}

constexpr PlainField kConsDisp{CUROLD_FIELD(Settings.ConsDisp), CUROLD_FIELD(Settings.ConsDisp), 1, kAnyValue, {0, 3}};
// This and the following constants describe a setting as data: where the field lies, which values
// it takes, what to repaint. RunPlainField does the work from them.
constexpr PlainField kSngEqBandPageOld{.Old = CUROLD_FIELD(Settings.SngEqBandPage),
                                       .ValueOld = kSwitch,
                                       .Foreign = SETTER_OK,
                                       .Repaint = SetPaintEqGrafCur};
// Repaint takes a function without arguments, so this one supplies the fixed index.
void RepaintRemoteStrip() { SetPaintChIndex(65); }
// Unlike kSngEqBandPageOld, this one names SETTER_RANGE as the result for the other family, so a
// caller does see an error there.
constexpr PlainField kSetupItem33Old{.Old = CUROLD_FIELD(Settings.SetupItem33),
                                     .ValueOld = kSwitch,
                                     .Foreign = SETTER_RANGE,
                                     .Repaint = RepaintRemoteStrip};
constexpr PlainField kSngDynPage{
    .Hv470 = CUR470_FIELD(Settings.SngDynPage), .Value470 = kSwitch, .Repaint = SetPaintDynGrafCur};
constexpr PlainField kSngSendFocus{.Hv470 = CUR470_FIELD(Settings.SngSendFocus), .Value470 = kSwitch, .OnChange = true};
// The same setting as kSngDynPage in the older records. Each family has its own constant, and both
// call the same repaint.
constexpr PlainField kSngDynPageOld{
    .Old = CUROLD_FIELD(Settings.SngDynPage), .ValueOld = kSwitch, .Repaint = SetPaintDynGrafCur};

int SetChNameBody(int flags, int ch, const char* name) {
    TDataCriticalSection lock(true);
    // Has to precede the next line, which already forms a reference to the channel's name.
    if (!kHv470Family.HoldsCh(ch)) return SETTER_RANGE;
    return SetChannelName(flags, ch, name, Cur470().ChName[ch], PARAM_CH_NAME, 6);
}

int SetCheditNameBody(int flags, int ch, const char* name) {
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch)) return SETTER_RANGE;
    // Works like SetChNameBody, on the longer name: 17 bytes of the field go out instead of 6.
    return SetChannelName(flags, ch, name, Cur470().ChEditName[ch], PARAM_CH_EDIT_NAME, 17);
}

// The patch value decides more than the patch: the kind of input is derived from it, and for a
// head-amp port also the channel's phantom and gain values. These have to follow a patch change
// together.
int SetInputPatchBody(int flags, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch)) return SETTER_RANGE;
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    if (flags & SETTER_WRITE) {
        cur.PatchUnit.InputPatch[ch] = value;
        const uint8_t kind = InputSrcKindOf(value);
        const int dsp = GetDspCh(ch);
        // The kind is kept twice, by DSP index and by console channel. Not every channel has a DSP
        // record, so only this copy is conditional.
        if (IsValidDspCh(dsp)) cur.DspInfo[dsp].InputSrcKind = kind;
        cur.IoInfo[ch].InputSrcKind = kind;
        SetPaintAll();
    }
    if (flags & SETTER_SEND) {
        // The mixer has an input patch for INPUT 1-32, BUS and MATRIX only;
        // the other channels' patches stay on the PC.
        int rc = SETTER_OK;
        // The INPUT channels use their channel number as the column. A channel of none of the
        // three groups leaves rc at SETTER_OK and sends nothing.
        if (Hv470Ch::Input1To32.Holds(ch)) rc = SendByte(PARAM_INPUT_PATCH, {KEY_INPUT_PATCH, ch}, value);
        else if (Hv470Ch::Bus.Holds(ch))
            rc = SendByte(PARAM_INPUT_PATCH_BM, {KEY_INPUT_PATCH_BM, Hv470Ch::Bus.IndexOf(ch)}, value);
        else if (IsMatrixCh(ch)) rc = SendByte(PARAM_INPUT_PATCH_BM, {KEY_INPUT_PATCH_BM, ch - 51}, value);
        // A failed send ends the call here: the patch is already stored, but the port values below
        // are not passed on.
        if (rc != SETTER_OK) return SETTER_SEND_FAILED;
    }
    // A channel patched to a head-amp port takes the port's values.
    if (value >= 1 && value <= 8) {
        // Patch values count from 1 and the port arrays from 0, so value 8 reads element 7. The
        // caller's flags go along, so the port values are stored or sent just as the patch was.
        // Values 9..16 are of kind 0 too, but bring no port values.
        SetPhantomCh(flags, SETTER_TARGET_CURRENT, ch, cur.PortPhantom[value - 1]);
        SetGaInsCh(flags, SETTER_TARGET_CURRENT, ch, cur.PortGaIns[value - 1]);
    }
    return SETTER_OK;
}

int SetOutputPatchBody(int flags, int output, BYTE source) {
    TDataCriticalSection lock(true);
    if (output < 0 || output >= kOutputCount) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // Stores the source as the console numbers it; the wire code is formed only for the send.
        Cur470().PatchUnit.OutputPatch[output] = source;
        SetPaintAll();
    }
    // For outputs 12..15 the column is -1: they are stored, nothing is sent, and the result is
    // SETTER_OK.
    const int column = OutputColumn(output);
    if ((flags & SETTER_SEND) && column >= 0 &&
        SendByte(PARAM_OUTPUT_PATCH, {KEY_OUTPUT_PATCH, column}, OutputSourceCode(source)) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

// Stores only, and ignores SETTER_SEND. In the row, the insert travels in Ch and the item in
// Index.
int SetInsPatchBody(int flags, int insert, int item, BYTE value) {
    TDataCriticalSection lock(true);
    if (insert < 0 || insert >= kInsertCount || item < 0 || item > 3) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        Cur470().PatchUnit.InsPatch[insert][item] = value;
        SetPaintAll();
    }
    return SETTER_OK;
}

int SetParamPatchBody(int flags, int entry, int part, int value) {
    TDataCriticalSection lock(true);
    if (entry < 0 || entry >= kParamPatchCount) return SETTER_RANGE;
    GST_CMN_PATCH_UNIT_DATA_HV470& pu = Cur470().PatchUnit;
    ChKey key{};
    // Worked out once for both halves: the store needs it to spot the shared entries, the send to
    // skip entries 50..79, which have no key.
    const bool keyed = ParamPatchKey(entry, &key);
    if (flags & SETTER_WRITE) {
        switch (part) {
            // Parts 0 and 2 are stored as bytes, while part 1 keeps the whole int.
            case 0: pu.ParamPatch[entry].Source = static_cast<uint8_t>(value); break;
            case 1:
                // Entries 16 and 17 share one value on the mixer.
                if (keyed && key.KeyKind == KEY_PARAM_PATCH_16)
                    pu.ParamPatch[16].Value = pu.ParamPatch[17].Value = value;
                else pu.ParamPatch[entry].Value = value;
                break;
            case 2: pu.ParamPatchSel[entry] = static_cast<uint8_t>(value); break;
            // A part outside 0..2 changes no field and sends nothing, and the call returns
            // SETTER_OK.
            default: break;
        }
        SetPaintAll();
    }
    // An entry without a key is complete once it is stored, so asking to send it is no error.
    if (!(flags & SETTER_SEND) || !keyed) return SETTER_OK;
    int rc = SETTER_OK;
    switch (part) {
        // Sends the stored byte, not value, so PC and mixer agree and a call without SETTER_WRITE
        // repeats what is stored. Part 2 does the same; part 1 sends from the argument.
        case 0: rc = SendByte(PARAM_PARAM_PATCH_SOURCE, key, pu.ParamPatch[entry].Source); break;
        case 1: {
            // Hundredths on the PC, rounded half down on the wire.
            const auto v = static_cast<uint32_t>(value);
            // 250 gives 2, because exactly half does not round up; 251 gives 3 and 1299 gives 13.
            const uint32_t wire = v / 100 + (v % 100 > 50 ? 1 : 0);
            // Entry 17 has column 1 in its key, but the value it shares with entry 16 goes out
            // under column 0. Source and selection keep their own columns.
            if (key.KeyKind == KEY_PARAM_PATCH_16) key.Column = 0;
            rc = SendWord(PARAM_PARAM_PATCH_VALUE, key, static_cast<int>(wire));
            break;
        }
        case 2: rc = SendByte(PARAM_PARAM_PATCH_SEL, key, pu.ParamPatchSel[entry]); break;
        default: break;
    }
    // Any error of the send becomes SETTER_SEND_FAILED; the store above is not taken back.
    return rc == SETTER_OK ? SETTER_OK : SETTER_SEND_FAILED;
}

// ApplyDnotchStatusBody reads units 0..7 of this table to find the row for each status entry, so a
// change here redirects the next status body.
int SetDnotchAssignBody(int flags, int unit, BYTE ch) {
    TDataCriticalSection lock(true);
    if (unit < 0 || unit > 15) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // Units 9-16 do not exist on the console: they always read "none".
        Cur470().PatchUnit.DnotchAssign[unit] = unit < 8 ? ch : kNoChannel;
        SetPaintAll();
    }
    return SETTER_OK;
}

// The lock value is stored and sent as it comes. It is stored first, so it stays on the PC even
// when the send fails.
int SetToolLockBody(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (flags & SETTER_WRITE) {
        Cur470().ToolLock = value;
        SetPaintMenu();
    }
    if ((flags & SETTER_SEND) && SendByte(PARAM_TOOL_LOCK, {KEY_GLOBAL, 0}, value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

int SetCustomLayerSwDataHv470Body(int flags, int ch, BYTE page) {
    TDataCriticalSection lock(true);
    if (flags & SETTER_WRITE) {
        GST_CMN_SETTING_DATA_HV470& s = Cur470().Settings;
        // Taken before the store, because the test below compares the old channel with the new
        // one.
        const uint8_t before = s.SelectedCh;
        s.SelectedCh = static_cast<uint8_t>(ch);
        s.CustomLayerSel = page;
        // Only a change of channel calls this repaint. A new page on the same channel gets just
        // SetPaintChCur.
        if (s.SelectedCh != before && (flags & SETTER_PARTNER)) SetPaintAccSwSel();
        SetPaintChCur();
    }
    return SETTER_OK;
}

// Takes no lock itself: SetSelectedCh holds it around the call. The same goes for
// SetSelectedChOld.
int SetSelectedChHv470(int flags, int ch) {
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    GST_CMN_SETTING_DATA_HV470& s = Cur470().Settings;
    const uint8_t before = s.SelectedCh;
    s.SelectedCh = static_cast<uint8_t>(ch);
    // Choosing the same channel again still repaints while the two layer selections differ, which
    // a test of the channel alone would miss.
    if ((s.SelectedCh != before || s.CustomLayerSel != s.ConsLayerSel) && (flags & SETTER_PARTNER)) SetPaintAccSwSel();
    SetPaintChCur();
    return SETTER_OK;
}

int SetSelectedChOld(int flags, int ch) {
    // Tested before the flags, so a channel the older family does not have is refused even when
    // nothing is to be written.
    if (!kHv680Family.HoldsCh(ch)) return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    uint8_t& selected = CurOld().Settings.SelectedCh;
    // selected is a reference into the record, so the change has to be noted before the
    // assignment.
    const bool changed = selected != ch;
    selected = static_cast<uint8_t>(ch);
    if (changed && (flags & SETTER_PARTNER)) SetPaintAccSwSel();
    SetPaintChCur();
    return SETTER_OK;
}

// The HV470 function comes first, the older family's second. Both need the same signature to share
// the table.
constexpr TByLayout<int (*)(int, int)> kSetSelectedCh{SetSelectedChHv470, SetSelectedChOld};

}  // namespace

int SetSelectedCh(int flags, int ch) {
    // Taken before the layout is looked up, so the choice of function and the store happen under
    // one lock.
    TDataCriticalSection lock(true);
    return OfOpenLayout(kSetSelectedCh)(flags, ch);
}

int SetConsDisp(int flags, BYTE value) { return RunPlainField(kConsDisp, flags, value); }

namespace {

int SetSngEqBandPageBody(int flags, int ch, BYTE page) {
    TDataCriticalSection lock(true);
    // Null means the channel has no page field. Each channel that has one keeps its own page,
    // 0..3.
    uint8_t* field = Cur470().Settings.SngEqBandPage(ch);
    if (!field || page > 3) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        *field = page;
        SetPaintEqGrafCur();
    }
    return SETTER_OK;
}

}  // namespace

// The older records have one page for the whole view and not one per channel, so no channel is
// passed.
int SetSngEqBandPageOld(int flags, BYTE page) { return RunPlainField(kSngEqBandPageOld, flags, page); }
int SetSetupItem33Old(int flags, BYTE value) { return RunPlainField(kSetupItem33Old, flags, value); }
// The unnamed channel argument is ignored: the page is one setting for the whole view, and the row
// passes 0. SetSngSendFocus works the same way.
int SetSngDynPage(int flags, int, BYTE page) { return RunPlainField(kSngDynPage, flags, page); }
int SetSngSendFocus(int flags, int, BYTE value) { return RunPlainField(kSngSendFocus, flags, value); }
int SetSngDynPageOld(int flags, BYTE page) { return RunPlainField(kSngDynPageOld, flags, page); }

namespace {

// The row gives the length of this table as a plain number, IdCount, so an added id needs that
// number changed too.
constexpr DWORD kInputPatchIds[] = {PARAM_INPUT_PATCH, PARAM_INPUT_PATCH_BM};
constexpr DWORD kParamPatchIds[] = {PARAM_PARAM_PATCH_SOURCE, PARAM_PARAM_PATCH_VALUE, PARAM_PARAM_PATCH_SEL};

// Ch does not always mean a channel: in the rows of SetInsPatch and SetParamPatch it carries the
// insert or the entry, which is why their Channel is None. Both ends of the ranges are included.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetChName",
     .Call = SETTER_CALL_NO_TARGET(SetChName, a.Ch, a.Text),
     .Id = PARAM_CH_NAME,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetCheditName",
     .Call = SETTER_CALL_NO_TARGET(SetCheditName, a.Ch, a.Text),
     .Id = PARAM_CH_EDIT_NAME,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    // Index 0: the id of INPUT 1-32, 1: the id of BUS and MATRIX.
    {.Name = "SetInputPatch",
     .Call = SETTER_CALL_NO_TARGET(SetInputPatch, a.Ch, BYTE(a.Value)),
     .Ids = kInputPatchIds,
     .IdCount = 2,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetOutputPatch",
     .Call = SETTER_CALL_NO_TARGET(SetOutputPatch, a.Index, BYTE(a.Value)),
     .Id = PARAM_OUTPUT_PATCH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, kOutputCount - 1}},
    {.Name = "SetInsPatch",
     .Call = SETTER_CALL_NO_TARGET(SetInsPatch, a.Ch, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Channel = SetterChannel::None,
     .ChRange = {0, kInsertCount - 1},
     .IndexRange = {0, 3}},
    // The ids by part: 0 the source, 1 the value, 2 the selection.
    {.Name = "SetParamPatch",
     .Call = SETTER_CALL_NO_TARGET(SetParamPatch, a.Ch, a.Index, a.Value),
     .Ids = kParamPatchIds,
     .IdCount = 3,
     .Channel = SetterChannel::None,
     .ChRange = {0, kParamPatchCount - 1}},
    {.Name = "SetDnotchAssign",
     .Call = SETTER_CALL_NO_TARGET(SetDnotchAssign, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 15}},
    {.Name = "SetToolLock",
     .Call = SETTER_CALL_NO_TARGET(SetToolLock, BYTE(a.Value)),
     .Id = PARAM_TOOL_LOCK,
     .Channel = SetterChannel::None},
    {.Name = "SetCustomLayerSwDataHv470",
     .Call = SETTER_CALL_NO_TARGET(SetCustomLayerSwDataHv470, a.Ch, 0, BYTE(a.Value), 0, 0, 0),
     .Sends = false,
     .ForeignResult = SETTER_OK,
     .Channel = SetterChannel::Console},
    {.Name = "SetSelectedCh",
     .Call = SETTER_CALL_NO_TARGET(SetSelectedCh, a.Ch),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::Console},
    PlainSetterDef("SetConsDisp", SETTER_CALL_NO_TARGET(SetConsDisp, BYTE(a.Value)), kConsDisp),
    {.Name = "SetSngEqBandPage",
     .Call = SETTER_CALL_NO_TARGET(SetSngEqBandPage, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Channel = SetterChannel::Console,
     .ChRange = {Hv470Ch::Matrix.First, Hv470Ch::Matrix.Last},
     .ValueRange = {0, 3}},
    PlainSetterDef("SetSngEqBandPageOld", SETTER_CALL_NO_TARGET(SetSngEqBandPageOld, BYTE(a.Value)), kSngEqBandPageOld),
    PlainSetterDef("SetSetupItem33Old", SETTER_CALL_NO_TARGET(SetSetupItem33Old, BYTE(a.Value)), kSetupItem33Old),
    PlainSetterDef("SetSngDynPage", SETTER_CALL_NO_TARGET(SetSngDynPage, 0, BYTE(a.Value)), kSngDynPage),
    PlainSetterDef("SetSngSendFocus", SETTER_CALL_NO_TARGET(SetSngSendFocus, 0, BYTE(a.Value)), kSngSendFocus),
    PlainSetterDef("SetSngDynPageOld", SETTER_CALL_NO_TARGET(SetSngDynPageOld, BYTE(a.Value)), kSngDynPageOld),
};

}  // namespace

// The table has the same name as the one of the settings pages; each lies in an unnamed namespace,
// so the two do not clash.
std::span<const SETTER_DEF> PatchSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetChName(int flags, int ch, const char* name) {
    // The Body functions make no model test of their own and use the HV470 records at once, so
    // they have to be reached through Serve.
    return Serve(RowNamed(kDefs, "SetChName"), SetChNameBody, flags, ch, name);
}
int SetCheditName(int flags, int ch, const char* name) {
    return Serve(RowNamed(kDefs, "SetCheditName"), SetCheditNameBody, flags, ch, name);
}
int SetInputPatch(int flags, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetInputPatch"), SetInputPatchBody, flags, ch, value);
}
int SetOutputPatch(int flags, int output, BYTE source) {
    return Serve(RowNamed(kDefs, "SetOutputPatch"), SetOutputPatchBody, flags, output, source);
}
int SetInsPatch(int flags, int insert, int item, BYTE value) {
    return Serve(RowNamed(kDefs, "SetInsPatch"), SetInsPatchBody, flags, insert, item, value);
}
int SetParamPatch(int flags, int entry, int part, int value) {
    // part picks the field: 0 the source, 1 the value in hundredths, 2 the selection.
    return Serve(RowNamed(kDefs, "SetParamPatch"), SetParamPatchBody, flags, entry, part, value);
}
int SetDnotchAssign(int flags, int unit, BYTE ch) {
    return Serve(RowNamed(kDefs, "SetDnotchAssign"), SetDnotchAssignBody, flags, unit, ch);
}
int SetToolLock(int flags, BYTE value) { return Serve(RowNamed(kDefs, "SetToolLock"), SetToolLockBody, flags, value); }
int SetSngEqBandPage(int flags, int ch, BYTE page) {
    return Serve(RowNamed(kDefs, "SetSngEqBandPage"), SetSngEqBandPageBody, flags, ch, page);
}
int SetCustomLayerSwDataHv470(int flags, int ch, int, BYTE page, int, int, int) {
    // The unnamed parameters are dropped; only the channel and the page reach the body, and the
    // row passes 0 for the rest.
    return Serve(RowNamed(kDefs, "SetCustomLayerSwDataHv470"), SetCustomLayerSwDataHv470Body, flags, ch, page);
}
