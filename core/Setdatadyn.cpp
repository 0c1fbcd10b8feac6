// Setters of the head amp (gain, phase) and of the dynamics block: the gate,
// the compressor, and the compressor depth, a one-knob control that sets the
// five compressor values from a table.
#include "Setdataengine.h"

using namespace setdata;

namespace {

// A target kind missing from this mask is no error: DecodeTarget accepts the code and the setter
// then stores nothing. Code 0x2005, an EQ library entry, ends that way here.
constexpr uint8_t kDynTargets = TGT_CURRENT | TGT_PATTERN | TGT_DYN_LIB;
constexpr uint16_t kCompChannels = CHG_INPUT | CHG_MATRIX;

// The compressor threshold is stored (and sent) as 60 - the knob level.
int InvertThreshold(int level, int) { return 60 - level; }

// StereoPartner makes RunDspParam repeat the edit once on the other channel of a stereo pair.
// kPhase doesn't ask for it, so the two sides can hold different phases.
constexpr DspParam kGaGain{DSP470_FIELD(GaGain), .Id = PARAM_GA_GAIN, .StereoPartner = true, .Repaint = SetPaintCh};
constexpr DspParam kPhase{DSP470_FIELD(Phase), .Value = kSwitch, .Id = PARAM_PHASE, .Repaint = SetPaintCh};

// RunDspParam returns SETTER_RANGE for a value outside `range`, but SETTER_OK with nothing done
// for a channel outside CHG_INPUT, so success doesn't prove that a gate value was stored.
#define GATE_PARAM(field, id, range, wire)                                                                     \
    DspParam {                                                                                                 \
        DSP470_FIELD(Dynamics.field), .Targets = kDynTargets, .Value = range, .Channels = CHG_INPUT, .Id = id, \
                                      .WireSize = wire, .StereoPartner = true, .Repaint = SetPaintDynGraf      \
    }
constexpr DspParam kGateTh = GATE_PARAM(DynGateTh, PARAM_GATE_TH, (Range{0, 51}), 2);
constexpr DspParam kGateAtt = GATE_PARAM(DynGateAtt, PARAM_GATE_ATT, (Range{0, 23}), 1);
constexpr DspParam kGateRls = GATE_PARAM(DynGateRls, PARAM_GATE_RLS, (Range{10, 30}), 1);
#undef GATE_PARAM

// The compressor values also repaint the depth knob, whatever the target.
#define COMP_PARAM(field, id, range, store, wire)                                                        \
    DspParam {                                                                                           \
        DSP470_FIELD(Dynamics.field), .Targets = kDynTargets, .Value = range, .Channels = kCompChannels, \
                                      .Store = store, .Id = id, .WireSize = wire, .StereoPartner = true, \
                                      .Repaint = SetPaintDynGraf, .RepaintAny = SetPaintDepth            \
    }
// The range is tested on the knob level, before InvertThreshold runs, and the wire carries the
// stored form: level 48 is stored as 12 and sent as the bytes 0C 00. The inversion maps 0..60 onto
// itself, so the stored value keeps the same bounds.
constexpr DspParam kCompTh = COMP_PARAM(DynCompTh, PARAM_COMP_TH, (Range{0, 60}), InvertThreshold, 2);
constexpr DspParam kCompRatio = COMP_PARAM(DynCompRatio, PARAM_COMP_RATIO, (Range{0, 30}), nullptr, 1);
constexpr DspParam kCompAtt = COMP_PARAM(DynCompAtt, PARAM_COMP_ATT, (Range{0, 23}), nullptr, 1);
constexpr DspParam kCompRls = COMP_PARAM(DynCompRls, PARAM_COMP_RLS, (Range{10, 30}), nullptr, 1);
constexpr DspParam kCompGain = COMP_PARAM(DynCompGain, PARAM_COMP_GAIN, (Range{0, 24}), nullptr, 1);
#undef COMP_PARAM

// The gate and compressor switches; `channels` that have the switch,
// `sendChannels` whose change goes to the mixer.
constexpr DspParam SwitchParam(bool gate, uint8_t targets, uint16_t channels, uint16_t sendChannels, bool partner,
                               uint16_t refused = 0) {
    // Starts out as the compressor switch; the gate then replaces Offset and Id alone. Whatever
    // else DSP470_FIELD takes from DynCompSw stays in force for the gate, so the two switch fields
    // must keep the same size.
    DspParam p{DSP470_FIELD(Dynamics.DynCompSw),
               .Targets = targets,
               .Value = kSwitch,
               .Channels = channels,
               .Refused = refused,
               .Id = PARAM_COMP_SW,
               .SendChannels = sendChannels,
               .StereoPartner = partner,
               .Repaint = SetPaintDynGraf};
    if (gate) {
        p.Offset = offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, Dynamics.DynGateSw);
        p.Id = PARAM_GATE_SW;
    }
    return p;
}
// SetDynCompOn: every channel but BUS and TB/OSC (refused), keyed as it is.
constexpr DspParam kCompOn = SwitchParam(false, kDynTargets, CHG_ALL, CHG_ALL, true, CHG_BUS | CHG_TB_OSC);
// SetDynOn: the gate of an INPUT, the compressor of a MATRIX.
constexpr DspParam kDynOnGate = SwitchParam(true, TGT_CURRENT | TGT_PATTERN, CHG_INPUT, CHG_ALL, true);
constexpr DspParam kDynOnComp = SwitchParam(false, TGT_CURRENT | TGT_PATTERN, CHG_MATRIX, CHG_ALL, true);
// SetDynOnOld: both switches of the older record, on every channel.
constexpr DspParam kDynOnGateOld{DSPOLD_FIELD(Dynamics.DynGateSw), .Targets = TGT_CURRENT | TGT_PATTERN,
                                 .Value = kSwitch, .StereoPartner = true, .Repaint = SetPaintDynGraf};
constexpr DspParam kDynOnCompOld{DSPOLD_FIELD(Dynamics.DynCompSw), .Targets = TGT_CURRENT | TGT_PATTERN,
                                 .Value = kSwitch, .StereoPartner = true, .Repaint = SetPaintDynGraf};
// SetDyn: the same switches per channel, the partner once for both.
constexpr DspParam kDynGate = SwitchParam(true, TGT_CURRENT | TGT_PATTERN, CHG_INPUT, CHG_ALL, false);
// The partner is left out because SetDynBody calls SetDyn for it after both switches; asking for
// it here too would set the partner's compressor twice.
constexpr DspParam kDynComp = SwitchParam(false, TGT_CURRENT | TGT_PATTERN, kCompChannels, CHG_ALL, false);
// SetDynSw: both switches exist on INPUT and MATRIX; the gate is sent for INPUT only.
constexpr DspParam kDynSwGate = SwitchParam(true, kDynTargets, kCompChannels, CHG_INPUT, true);
constexpr DspParam kDynSwComp = SwitchParam(false, kDynTargets, kCompChannels, CHG_ALL, true);

// One row of a compressor depth table, the threshold as stored.
struct DepthRow {
    // Rows are filled by position in this order, which differs from the order in which
    // SetCompFromRow applies them (Th, Ratio, Att, Rls, Gain).
    BYTE Th, Ratio, Gain, Att, Rls;
};
// Indexed by depth 0..20. Each number must fit the range of its setter, for example 10..30 for
// Rls, or that setter refuses it. Row 0 reads as threshold level 60 - 28 = 32, ratio 10, gain 10,
// attack 15 and release 28.
constexpr DepthRow CompDepthInput[21] = {
    {28, 10, 10, 15, 28}, {32, 14, 5, 20, 28}, {34, 14, 5, 15, 21}, {26, 13, 7, 19, 24},  {28, 12, 8, 21, 25},
    {21, 5, 7, 22, 24},   {24, 9, 8, 22, 22},  {21, 3, 8, 19, 24},  {30, 13, 6, 21, 26},  {19, 2, 8, 23, 21},
    {34, 9, 6, 20, 28},   {17, 5, 12, 20, 21}, {25, 9, 12, 18, 28}, {24, 12, 14, 18, 30}, {24, 10, 10, 21, 29},
    {19, 9, 17, 18, 29},  {23, 7, 12, 17, 27}, {19, 9, 16, 18, 29}, {33, 14, 6, 11, 28},  {25, 14, 15, 16, 28},
    {4, 3, 10, 15, 28},
};
// Used for channel kinds 2 and 3. The five compressor setters act on INPUT and MATRIX channels;
// for a channel of another group that gets this table they store nothing, so only DynCompDepth
// changes there.
constexpr DepthRow CompDepthOutput[21] = {
    {24, 14, 12, 20, 22}, {18, 14, 8, 23, 16},  {22, 13, 5, 22, 18},  {22, 13, 5, 21, 14},  {23, 12, 6, 21, 22},
    {23, 12, 6, 23, 18},  {30, 11, 4, 23, 18},  {30, 11, 4, 21, 22},  {23, 10, 4, 21, 18},  {23, 10, 2, 22, 12},
    {34, 9, 2, 20, 20},   {32, 10, 2, 20, 20},  {34, 10, 2, 18, 22},  {34, 11, 5, 15, 25},  {34, 11, 5, 18, 20},
    {28, 12, 11, 20, 25}, {28, 12, 11, 18, 20}, {26, 13, 14, 18, 23}, {26, 13, 14, 20, 25}, {24, 14, 13, 20, 22},
    {24, 14, 17, 18, 25},
};
// Stands in for a depth above 20. Depth 25 on an input takes row 10, {34, 9, 6, 20, 28}, yet 25
// itself is what DynCompDepth keeps.
constexpr int kDepthFallbackRow = 10;

// The five compressor setters that one depth row drives, in their order.
int SetCompFromRow(int flags, int target, int dsp, const DepthRow& row, bool stopAtFailure) {
    using Fn = int (*)(int, int, int, int);
    // The captureless lambdas give setters with WORD and BYTE parameters one function pointer
    // type. The threshold is turned back into a knob level because SetDynCompTh inverts its
    // argument: a row's 28 becomes 32 here and is stored as 28 again.
    const std::pair<Fn, int> steps[] = {
        {[](int f, int t, int d, int v) { return SetDynCompTh(f, t, d, static_cast<WORD>(v)); }, 60 - row.Th},
        {[](int f, int t, int d, int v) { return SetDynCompRatio(f, t, d, static_cast<BYTE>(v)); }, row.Ratio},
        {[](int f, int t, int d, int v) { return SetDynCompAtt(f, t, d, static_cast<BYTE>(v)); }, row.Att},
        {[](int f, int t, int d, int v) { return SetDynCompRls(f, t, d, static_cast<BYTE>(v)); }, row.Rls},
        {[](int f, int t, int d, int v) { return SetDynCompGain(f, t, d, static_cast<BYTE>(v)); }, row.Gain},
    };
    int rc = SETTER_OK;
    // Without stopAtFailure all five setters run and rc is the last one's, so an earlier failure
    // doesn't show in the result. Values set before a failure stay set in both modes.
    for (const auto& [set, value] : steps) {
        rc = set(flags, target, dsp, value);
        if (stopAtFailure && rc != SETTER_OK) break;
    }
    return rc;
}

// Handles the given channel, then calls itself once with SETTER_PARTNER for the stereo partner.
// The depth itself is only stored; what can go to the mixer are the row values, as the compressor
// setters receive the caller's SETTER_SEND in `flags`. The lock covers both channels, and the
// nested setters take it again on the same thread, so it must allow re-entry.
int SetDynCompDepthHv470(int flags, int target, int dsp, BYTE depth) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, kDynTargets, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    const uint16_t group = ChGroupOf(ch);
    if (group & (CHG_BUS | CHG_TB_OSC)) return SETTER_NO_MODEL;
    // The table by the channel kind: inputs, or MAIN and MATRIX.
    const int kind = ch >= 0 ? Cur470().ChStatus[ch].ChKind : -1;
    // A negative ch gives kind -1 and so no table, which ends in SETTER_RANGE before anything is
    // stored.
    const DepthRow* table = kind == 0 ? CompDepthInput : (kind == 2 || kind == 3) ? CompDepthOutput : nullptr;
    if (!table) return SETTER_RANGE;
    const DepthRow& row = table[depth <= 20 ? depth : kDepthFallbackRow];

    if (flags & SETTER_WRITE) {
        // SETTER_PARTNER keeps the five setters on this DSP channel; without it each would go on
        // to the partner by itself. The partner's own pass skips this step, so no row looked up
        // for the partner's kind is applied.
        if (t.IsCurrent() && !(flags & SETTER_PARTNER)) SetCompFromRow(flags | SETTER_PARTNER, target, dsp, row, false);
        if (GST_CMN_DSPCTL_DYNAMICS_INFO* dyn = DynInfo470(t, dsp)) {
            // Stored after the row values, whose setters already asked for a SetPaintDepth while
            // the old depth was in the record. The repaint below has to follow this store for the
            // knob to show the new depth.
            dyn->DynCompDepth = depth;
            if (t.IsCurrent()) SetPaintDynGraf(dsp);
            SetPaintDepth(dsp);
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    if (partnerDsp < 0) return SETTER_OK;
    // The partner stores its depth, then takes the leader's row values.
    const int rc = SetDynCompDepthHv470(flags | SETTER_PARTNER, target, partnerDsp, depth);
    return rc != SETTER_OK ? rc : SetCompFromRow(flags | SETTER_PARTNER, target, partnerDsp, row, true);
}

// Stores the depth alone: unlike the HV470 setter it drives no compressor values, and a depth
// outside 2..22 is refused instead of falling back to a table row.
int SetDynCompDepthOld(int flags, int target, int dsp, BYTE depth) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || depth < 2 || depth > 22 || !DecodeTarget(target, kDynTargets, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    if (ch < 0 || CurOld().ChStatus[ch].ChKind >= 9) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (BYTE* field = DspFieldAt(true, t, dsp, offsetof(GST_CMN_DSPCTL_DSP_INFO, Dynamics.DynCompDepth), 1)) {
            *field = depth;
            if (t.IsCurrent()) SetPaintDynGraf(dsp);
            SetPaintDepth(dsp);
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    return partnerDsp >= 0 ? SetDynCompDepthOld(flags | SETTER_PARTNER, target, partnerDsp, depth) : SETTER_OK;
}

}  // namespace

int SetGaGain(int flags, int target, int dsp, BYTE gain) { return RunDspParam(kGaGain, flags, target, dsp, 0, gain); }
int SetPhase(int flags, int target, int dsp, BYTE value) { return RunDspParam(kPhase, flags, target, dsp, 0, value); }
int SetDynGateTh(int flags, int target, int dsp, WORD threshold) {
    return RunDspParam(kGateTh, flags, target, dsp, 0, threshold);
}
int SetDynGateAtt(int flags, int target, int dsp, BYTE attack) {
    return RunDspParam(kGateAtt, flags, target, dsp, 0, attack);
}
int SetDynGateRls(int flags, int target, int dsp, BYTE release) {
    return RunDspParam(kGateRls, flags, target, dsp, 0, release);
}
int SetDynCompTh(int flags, int target, int dsp, WORD level) {
    return RunDspParam(kCompTh, flags, target, dsp, 0, level);
}
int SetDynCompRatio(int flags, int target, int dsp, BYTE ratio) {
    return RunDspParam(kCompRatio, flags, target, dsp, 0, ratio);
}
int SetDynCompAtt(int flags, int target, int dsp, BYTE attack) {
    return RunDspParam(kCompAtt, flags, target, dsp, 0, attack);
}
int SetDynCompRls(int flags, int target, int dsp, BYTE release) {
    return RunDspParam(kCompRls, flags, target, dsp, 0, release);
}
int SetDynCompGain(int flags, int target, int dsp, BYTE gain) {
    return RunDspParam(kCompGain, flags, target, dsp, 0, gain);
}
int SetDynCompOn(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kCompOn, flags, target, dsp, 0, value);
}

int SetDynCompDepth(int flags, int target, int dsp, BYTE depth) {
    constexpr TByLayout<int (*)(int, int, int, BYTE)> kByLayout{SetDynCompDepthHv470, SetDynCompDepthOld};
    return OfOpenLayout(kByLayout)(flags, target, dsp, depth);
}

namespace {

int SetDynOnBody(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    // FindChOfDspCh is called for a valid DSP channel only; an invalid one counts as no MATRIX and
    // is left to RunDspParam. The lock is taken before this lookup so that the channel found still
    // holds when RunDspParam looks it up again.
    const bool matrix = IsMatrixCh(IsValidDspCh(dsp) ? FindChOfDspCh(dsp) : kNoConsoleCh);
    return RunDspParam(matrix ? kDynOnComp : kDynOnGate, flags, target, dsp, 0, value);
}

}  // namespace

int SetDynOnOld(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    // Sets the gate on the channel and its partner, then the compressor on both. A failed gate
    // call returns at once and leaves the compressor as it was; if the compressor fails, the
    // gate's change stays.
    const int rc = RunDspParam(kDynOnGateOld, flags, target, dsp, 0, value);
    return rc != SETTER_OK ? rc : RunDspParam(kDynOnCompOld, flags, target, dsp, 0, value);
}

namespace {

int SetDynBody(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    const int ch = IsValidDspCh(dsp) ? FindChOfDspCh(dsp) : kNoConsoleCh;
    // An INPUT switches its gate, then its compressor; a MATRIX its compressor.
    if (Hv470Ch::Input1To32.Holds(ch)) {
        const int rc = RunDspParam(kDynGate, flags, target, dsp, 0, value);
        if (rc != SETTER_OK) return rc;
    }
    // For a channel that is neither INPUT nor MATRIX, the channel mask of kDynComp makes this call
    // check its arguments and change nothing.
    const int rc = RunDspParam(kDynComp, flags, target, dsp, 0, value);
    if (rc != SETTER_OK || !(Hv470Ch::Input1To32.Holds(ch) || IsMatrixCh(ch)) || (flags & SETTER_PARTNER)) return rc;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    // Goes back through SetDyn, so the partner's own group decides which switches it has;
    // SETTER_PARTNER stops it from returning to this channel.
    return partnerDsp >= 0 ? SetDyn(flags | SETTER_PARTNER, target, partnerDsp, value) : SETTER_OK;
}

int SetDynSwBody(int flags, int target, int dsp, BYTE value, int kind) {
    const bool gate = kind == 1 || kind == 3;
    const bool comp = kind == 0 || kind == 2 || kind == 14 || kind == 15 || kind == 16;
    if (gate || comp) return RunDspParam(gate ? kDynSwGate : kDynSwComp, flags, target, dsp, 0, value);
    // Another switch kind names no switch: the arguments are still checked.
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value) || !DecodeTarget(target, kDynTargets, &t)) return SETTER_RANGE;
    return SETTER_OK;
}

// RowNamed finds rows by text, so the names of SetDynOn, SetDyn and SetDynSw must match the
// strings in their definitions at the end of the file. A row carries one DspParam even where the
// body picks between two: SetDynOn is listed with kDynOnGate, though a MATRIX runs kDynOnComp.
// SetDynCompDepth has no DspParam, so its fields are written out.
constexpr SETTER_DEF kDefs[] = {
    DspSetterDef("SetGaGain", SETTER_CALL(SetGaGain, a.Ch, BYTE(a.Value)), kGaGain),
    DspSetterDef("SetPhase", SETTER_CALL(SetPhase, a.Ch, BYTE(a.Value)), kPhase),
    DspSetterDef("SetDynOn", SETTER_CALL(SetDynOn, a.Ch, BYTE(a.Value)), kDynOnGate),
    DspSetterDef("SetDynOnOld", SETTER_CALL(SetDynOnOld, a.Ch, BYTE(a.Value)), kDynOnGateOld),
    DspSetterDef("SetDynGateTh", SETTER_CALL(SetDynGateTh, a.Ch, WORD(a.Value)), kGateTh),
    DspSetterDef("SetDynGateAtt", SETTER_CALL(SetDynGateAtt, a.Ch, BYTE(a.Value)), kGateAtt),
    DspSetterDef("SetDynGateRls", SETTER_CALL(SetDynGateRls, a.Ch, BYTE(a.Value)), kGateRls),
    // Compressor notices go to SetDynSw with switch kind 0.
    DspSetterDef("SetDynSw", SETTER_CALL(SetDynSw, a.Ch, BYTE(a.Value), a.Extra), kDynSwComp),
    DspSetterDef("SetDynCompOn", SETTER_CALL(SetDynCompOn, a.Ch, BYTE(a.Value)), kCompOn),
    DspSetterDef("SetDyn", SETTER_CALL(SetDyn, a.Ch, BYTE(a.Value)), kDynComp),
    DspSetterDef("SetDynCompTh", SETTER_CALL(SetDynCompTh, a.Ch, WORD(a.Value)), kCompTh),
    DspSetterDef("SetDynCompRatio", SETTER_CALL(SetDynCompRatio, a.Ch, BYTE(a.Value)), kCompRatio),
    DspSetterDef("SetDynCompAtt", SETTER_CALL(SetDynCompAtt, a.Ch, BYTE(a.Value)), kCompAtt),
    DspSetterDef("SetDynCompRls", SETTER_CALL(SetDynCompRls, a.Ch, BYTE(a.Value)), kCompRls),
    DspSetterDef("SetDynCompGain", SETTER_CALL(SetDynCompGain, a.Ch, BYTE(a.Value)), kCompGain),
    {.Name = "SetDynCompDepth",
     .Call = SETTER_CALL(SetDynCompDepth, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kDynTargets,
     .ChRange = {0, 95}},
};

}  // namespace

// The span views a constant array with static lifetime, so the caller may keep it and owns
// nothing.
std::span<const SETTER_DEF> DynamicsSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetDynOn(int flags, int target, int dsp, BYTE value) {
    return Serve(RowNamed(kDefs, "SetDynOn"), SetDynOnBody, flags, target, dsp, value);
}
int SetDyn(int flags, int target, int dsp, BYTE value) {
    return Serve(RowNamed(kDefs, "SetDyn"), SetDynBody, flags, target, dsp, value);
}
int SetDynSw(int flags, int target, int dsp, BYTE value, int kind) {
    return Serve(RowNamed(kDefs, "SetDynSw"), SetDynSwBody, flags, target, dsp, value, kind);
}
