// Setters of the matrices' extra sources (talkback, announcement, AIR L/R),
// the talkback-to-matrix switch, the oscillator, the reverbs and the two
// console-wide D-NOTCH detection settings. Only the oscillator's choice and
// level go to the mixer; none of these follows a stereo partner.
#include "Setdataengine.h"

using namespace setdata;

namespace {

// The D-NOTCH detection settings are one value for the whole console, kept
// in every DSP record of the HV470 (the older family keeps one per record):
// the records that take a copy of record `dsp`'s.
constexpr ChRange DnotchCopies(THv470Records, int) { return {0, kDspChCount - 1}; }
constexpr ChRange DnotchCopies(TOldRecords, int) { return {0, -1}; }
template <class Field>
int SetDnotchDetect(int flags, int target, int dsp, BYTE value, int maxValue, Field field) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || value > maxValue || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if (!(flags & SETTER_WRITE) || t.Kind == TargetKind::Other) return SETTER_OK;
    WithOpenRecords([&](auto records) {
        field(DspRecordOf(records, t, dsp)->DNotch) = value;
        if (t.IsCurrent()) SetPaintCh(dsp);
        for (int d : DnotchCopies(records, dsp)) field(DspRecordOf(records, t, d)->DNotch) = value;
    });
    return SETTER_OK;
}

uint8_t& Response(GST_CMN_DSPCTL_D_NOTCH_INFO& n) { return n.DnotchResponse; }
uint8_t& Sense(GST_CMN_DSPCTL_D_NOTCH_INFO& n) { return n.DnotchSense; }

// The older family's matrix sources: kept in the matrix's record, 0..127
// for the levels. On the HV470 they refuse with 2, the two switches that
// the HV470 lacks outright with 1.
constexpr Range kLevel127{0, 127};
#define OLD_MATRIX_SOURCE(field, range, foreign) \
    DspParam { DSPOLD_FIELD(Assign.field), .ForeignResult = foreign, .Value = range, .Repaint = SetPaintCh }
constexpr DspParam kMatrixTb = OLD_MATRIX_SOURCE(MtxTbSw, kSwitch, SETTER_NO_MODEL);
constexpr DspParam kMatrixTbLevel = OLD_MATRIX_SOURCE(MtxTbLevel, kLevel127, SETTER_RANGE);
constexpr DspParam kMatrixAnn = OLD_MATRIX_SOURCE(MtxAnnSw, kSwitch, SETTER_RANGE);
constexpr DspParam kMatrixAnnLevel = OLD_MATRIX_SOURCE(MtxAnnLevel, kLevel127, SETTER_RANGE);
constexpr DspParam kMatrixAirL = OLD_MATRIX_SOURCE(MtxAirLSw, kSwitch, SETTER_RANGE);
constexpr DspParam kMatrixAirLLevel = OLD_MATRIX_SOURCE(MtxAirLLevel, kLevel127, SETTER_RANGE);
constexpr DspParam kMatrixAirR = OLD_MATRIX_SOURCE(MtxAirRSw, kSwitch, SETTER_RANGE);
constexpr DspParam kMatrixAirRLevel = OLD_MATRIX_SOURCE(MtxAirRLevel, kLevel127, SETTER_RANGE);
constexpr DspParam kBusTbMatrix = OLD_MATRIX_SOURCE(TbMtxSw, kSwitch, SETTER_NO_MODEL);
#undef OLD_MATRIX_SOURCE

// The oscillator lives in the TB/OSC channel, keyed (4, 0) whatever the DSP
// channel the caller names.
constexpr ChKey kOscKey{KEY_TB_OSC, 0};
constexpr DspParam kOscSelOld{DSPOLD_FIELD(OscSel), .Value = {0, 4}, .Repaint = SetPaintCh};
constexpr DspParam kOscLevelOld{DSPOLD_FIELD(OscLevel), .Value = {0, 255}, .Repaint = SetPaintFader};

// The reverb on switch and type: HV470 one per record (the index is
// ignored), older family one per reverb r of the record. The HV470 tests the
// reverb index of the type, the older family of both; the older family's
// types are 0..5; the HV470 repaints the channel, the older family its
// reverb screen.
struct TReverbRule {
    bool switchIndexed;
    Range types;
    void (*repaint)(int dsp);
};
constexpr TReverbRule ReverbRuleOf(THv470Records) { return {false, kAnyValue, SetPaintReverbCh}; }
constexpr TReverbRule ReverbRuleOf(TOldRecords) {
    return {true, {0, 5}, [](int) { SetPaintReverb(); }};
}
GST_CMN_DSPCTL_REVERB_INFO_HV470& ReverbOf(GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int) { return rec.Reverb; }
GST_CMN_DSPCTL_REVERB_INFO& ReverbOf(GST_CMN_DSPCTL_DSP_INFO& rec, int r) { return rec.Reverb[r]; }
int SetReverbField(bool isType, int flags, int target, int dsp, int r, int value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    return WithOpenRecords([&](auto records) {
        const TReverbRule rule = ReverbRuleOf(records);
        if ((isType || rule.switchIndexed) && (r < 0 || r > 1)) return SETTER_RANGE;
        if (!(isType ? rule.types : kSwitch).Holds(value)) return SETTER_RANGE;
        if (!(flags & SETTER_WRITE) || t.Kind == TargetKind::Other) return SETTER_OK;
        auto& rev = ReverbOf(*DspRecordOf(records, t, dsp), r);
        (isType ? rev.RevType : rev.RevSw) = static_cast<uint8_t>(value);
        if (t.IsCurrent()) rule.repaint(dsp);
        return SETTER_OK;
    });
}

}  // namespace

int SetDnotchResponse(int flags, int target, int dsp, BYTE value) {
    return SetDnotchDetect(flags, target, dsp, value, 1, Response);
}

int SetDnotchSense(int flags, int target, int dsp, BYTE value) {
    return SetDnotchDetect(flags, target, dsp, value, 2, Sense);
}

int SetMatrixTbMask(int flags, int target, int dsp, BYTE value, int matrix) {
    return SetMtxSwBit(flags, target, dsp, value, matrix, SetPaintCh);
}

int SetMatrixTb(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMatrixTb, flags, target, dsp, 0, value);
}
int SetMatrixTbLevel(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMatrixTbLevel, flags, target, dsp, 0, level);
}
int SetMatrixAnn(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMatrixAnn, flags, target, dsp, 0, value);
}
int SetMatrixAnnLevel(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMatrixAnnLevel, flags, target, dsp, 0, level);
}
int SetMatrixAirL(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMatrixAirL, flags, target, dsp, 0, value);
}
int SetMatrixAirLLevel(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMatrixAirLLevel, flags, target, dsp, 0, level);
}
int SetMatrixAirR(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMatrixAirR, flags, target, dsp, 0, value);
}
int SetMatrixAirRLevel(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMatrixAirRLevel, flags, target, dsp, 0, level);
}
int SetBusTbMatrix(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kBusTbMatrix, flags, target, dsp, 0, value);
}

namespace {

int SetBusTbFreqSelHv470(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || value > 4 || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        DspRecord470(t, dsp)->OscSel = value;
        if (t.IsCurrent()) SetPaintCh(dsp);
    }
    // Sent with every call, changed or not.
    if ((flags & SETTER_SEND) && SendByte(PARAM_OSC_SEL, kOscKey, value) != SETTER_OK) return SETTER_SEND_FAILED;
    return SETTER_OK;
}

int SetBusTbFreqSelOld(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kOscSelOld, flags, target, dsp, 0, value);
}

int SetBusOscFaderBody(int flags, int target, int dsp, WORD level) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    const int stored = Cur470().DspInfo[dsp].OscLevel;
    const auto value = static_cast<int16_t>(level);
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        DspRecord470(t, dsp)->OscLevel = value;
        if (t.IsCurrent()) SetPaintFader(dsp);
    }
    if ((flags & SETTER_SEND) && value != stored && SendByte(PARAM_FADER_LEVEL, kOscKey, value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

}  // namespace

int SetBusTbFreqSel(int flags, int target, int dsp, BYTE value) {
    constexpr TByLayout<int (*)(int, int, int, BYTE)> kByLayout{SetBusTbFreqSelHv470, SetBusTbFreqSelOld};
    return OfOpenLayout(kByLayout)(flags, target, dsp, value);
}

int SetBusOscFaderOld(int flags, int target, int dsp, int level) {
    return RunDspParam(kOscLevelOld, flags, target, dsp, 0, level);
}

int SetChRevSw(int flags, int target, int dsp, int reverb, BYTE value) {
    return SetReverbField(false, flags, target, dsp, reverb, value);
}

int SetBusRev(int flags, int target, int dsp, int reverb, int type) {
    return SetReverbField(true, flags, target, dsp, reverb, type);
}

namespace {

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetDnotchResponse",
     .Call = SETTER_CALL(SetDnotchResponse, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    {.Name = "SetDnotchSense",
     .Call = SETTER_CALL(SetDnotchSense, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 2}},
    {.Name = "SetMatrixTbMask",
     .Call = SETTER_CALL(SetMatrixTbMask, a.Ch, BYTE(a.Value), a.Index),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 1}},
    DspSetterDef("SetMatrixTb", SETTER_CALL(SetMatrixTb, a.Ch, BYTE(a.Value)), kMatrixTb),
    // The mixer notifies the HV470 talkback level under this id; the older
    // setter refuses it there.
    DspSetterDef("SetMatrixTbLevel", SETTER_CALL(SetMatrixTbLevel, a.Ch, BYTE(a.Value)), kMatrixTbLevel, 0,
                 PARAM_TB_LEVEL),
    DspSetterDef("SetMatrixAnn", SETTER_CALL(SetMatrixAnn, a.Ch, BYTE(a.Value)), kMatrixAnn),
    DspSetterDef("SetMatrixAnnLevel", SETTER_CALL(SetMatrixAnnLevel, a.Ch, BYTE(a.Value)), kMatrixAnnLevel),
    DspSetterDef("SetMatrixAirL", SETTER_CALL(SetMatrixAirL, a.Ch, BYTE(a.Value)), kMatrixAirL),
    DspSetterDef("SetMatrixAirLLevel", SETTER_CALL(SetMatrixAirLLevel, a.Ch, BYTE(a.Value)), kMatrixAirLLevel),
    DspSetterDef("SetMatrixAirR", SETTER_CALL(SetMatrixAirR, a.Ch, BYTE(a.Value)), kMatrixAirR),
    DspSetterDef("SetMatrixAirRLevel", SETTER_CALL(SetMatrixAirRLevel, a.Ch, BYTE(a.Value)), kMatrixAirRLevel),
    DspSetterDef("SetBusTbMatrix", SETTER_CALL(SetBusTbMatrix, a.Ch, BYTE(a.Value)), kBusTbMatrix),
    {.Name = "SetBusTbFreqSel",
     .Call = SETTER_CALL(SetBusTbFreqSel, a.Ch, BYTE(a.Value)),
     .Id = PARAM_OSC_SEL,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 4}},
    {.Name = "SetBusOscFader",
     .Call = SETTER_CALL(SetBusOscFader, a.Ch, WORD(a.Value)),
     .Id = PARAM_FADER_LEVEL,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    {.Name = "SetBusOscFaderOld",
     .Call = SETTER_CALL(SetBusOscFaderOld, a.Ch, a.Value),
     .Sends = false,
     .Models = SETTER_MODEL_OLD,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 255}},
    {.Name = "SetChRevSw",
     .Call = SETTER_CALL(SetChRevSw, a.Ch, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    {.Name = "SetBusRev",
     .Call = SETTER_CALL(SetBusRev, a.Ch, a.Index, a.Value),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 1}},
};

}  // namespace

std::span<const SETTER_DEF> SourceSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetBusOscFader(int flags, int target, int dsp, WORD level) {
    return Serve(RowNamed(kDefs, "SetBusOscFader"), SetBusOscFaderBody, flags, target, dsp, level);
}
