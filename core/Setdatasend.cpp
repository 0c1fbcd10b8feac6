// Setters of the send levels and pans: to the buses (aux sends, MIX 1-16),
// the reverbs (MIX 17/18) and the matrices, and MAIN L/R into the matrices.
//
// The bus and matrix levels share the stereo rule of the send switches: the
// image keeps a stereo source's level on both destinations of a stereo
// destination pair for both channels, and the mixer is told straight
// routing, always the first destination of the pair first.
#include <cstring>
#include <type_traits>

#include "Chnumber.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// The levels are written by offset: the records are packed, so no
// reference to them is formed.
struct LevelKind {
    // SetLevel adds this to the record's start, and entry i lies 2 * i bytes further on because
    // each level takes 16 bits.
    size_t LevelsOffset;  // of level 0 in the DSP record
    // Console channel of destination 0. Adding it turns a destination index into a console channel
    // for the pair lookups, and subtracting it turns their answers back into indexes.
    int FirstDestCh;
    // Indexed by destination, unlike the pan ids, which have one entry for two destinations.
    const DWORD* LevelIds;
    void (*RepaintGrid)();
    bool Buses;  // else the matrices: a stereo BUS source leaves its partner to a mono matrix
};

// Destination 0 is console channel 48, so destination 15 is 63.
const LevelKind kAuxLevels{offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, Assign.AuxSendLevel), 48, kBusSendLevelIds.data(),
                           SetPaintSendBus, true};
// Destination 0 is console channel 67, so destination 15 is 82. The false turns on the early
// return for stereo bus sources at the end of SetLevel.
const LevelKind kMtxLevels{offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, Assign.MtxSendLevel), 67, kMtxSendLevelIds.data(),
                           SetPaintSendMtx, false};

// Writes the image, sends to the mixer, then calls itself once for the source's stereo partner.
// Take a stereo source at level 100 into a stereo pair with indexes 2 and 3. The first call stores
// 100 in all four entries. The pair's first channel sends 100 to 2 and 0 to 3, and the call for
// the second channel sends 0 to 2 and 100 to 3. Naming destination 3 instead of 2 gives the same
// result.
int SetLevel(const LevelKind& k, int flags, int target, int dsp, int dest, int level) {
    // The partner call at the end takes this lock again while it is still held, so the lock has to
    // allow nesting within one thread.
    TDataCriticalSection lock(true);
    Target t;
    // Nothing is looked up, stored or sent until the arguments have passed. The level itself has
    // no range test here.
    if (!IsValidDspCh(dsp) || dest < 0 || dest > 15 || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    // Two numberings are in play: records are reached by DSP channel, while the pair functions and
    // the mixer key work from the console channel.
    const int s = FindChOfDspCh(dsp);
    const ChKey key = ChKeyOfConsoleCh(s);
    const int partnerDsp = StereoPartnerDsp(dsp, s);
    const int d = k.FirstDestCh + dest;
    const int dPair = GetPairCh(d);
    // Both tests are needed: the destination must have a partner channel at all, and it must
    // currently be stereo. IsStereoCh takes a DSP channel, hence the conversion.
    const bool destStereo = dPair != d && IsStereoCh(GetDspCh(d));
    // Used only when destStereo holds. For a destination without a pair it is simply dest again.
    const int pairDest = dPair - k.FirstDestCh;
    const auto stored = static_cast<int16_t>(level);

    // A target of kind Other passes the decoding but has no record written here. The send below
    // does not depend on this test.
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        // Fills one source's record. Both entries of a stereo destination get the same level,
        // although the mixer may be sent 0 for one of them.
        auto write = [&](int recDsp) {
            BYTE* levels = reinterpret_cast<BYTE*>(DspRecord470(t, recDsp)) + k.LevelsOffset;
            std::memcpy(levels + 2 * dest, &stored, 2);
            if (destStereo) std::memcpy(levels + 2 * pairDest, &stored, 2);
        };
        write(dsp);
        // With a mono destination the partner's record is left to the partner call, because a
        // stereo bus feeding a mono matrix must not change it.
        const bool both = destStereo && partnerDsp >= 0;
        if (both) write(partnerDsp);
        // Patterns are not on display, so only a change to the current data asks for repainting.
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            if (both) SetPaintCh(partnerDsp);
            k.RepaintGrid();
            SetPaintChIndex(d);
            if (destStereo) SetPaintChIndex(dPair);
        }
    }

    if (flags & SETTER_SEND) {
        // A level goes to the mixer as its low byte.
        auto send = [&](int i, int v) { return SendByte(k.LevelIds[i], key, v & 0xFF); };
        // A mono destination needs one message for this source. A stereo partner sends its own
        // from the partner call.
        if (!destStereo) {
            // A failed send ends the call before the partner's turn. What was already written to
            // the image stays.
            if (send(dest, level) != SETTER_OK) return SETTER_SEND_FAILED;
        } else if (partnerDsp < 0) {
            // A mono source feeds both sides of the pair at full level, with no zero to either.
            if (send(dest, level) != SETTER_OK || send(pairDest, level) != SETTER_OK) return SETTER_SEND_FAILED;
        } else {
            // Taken from the pair and not from dest, so the order of messages is the same
            // whichever side the caller named.
            const int first = GetPairFirstCh(d) - k.FirstDestCh;
            const int second = GetPairSecondCh(d) - k.FirstDestCh;
            // Decides which side is heard: the first channel of the source keeps the first
            // destination, the second keeps the second, and the crossed send is set to 0.
            const bool sFirst = GetPairFirstCh(s) == s;
            if (send(first, sFirst ? level : 0) != SETTER_OK || send(second, sFirst ? 0 : level) != SETTER_OK)
                return SETTER_SEND_FAILED;
        }
    }

    // SETTER_PARTNER marks the second call. Without this test the two channels would call each
    // other without end.
    if ((flags & SETTER_PARTNER) || partnerDsp < 0) return SETTER_OK;
    if (!destStereo && !k.Buses && key.KeyKind == KEY_BUS) return SETTER_OK;
    // For a stereo destination this repeats the same image write harmlessly. Its real work is the
    // partner's own half of the routing.
    return SetLevel(k, flags | SETTER_PARTNER, target, partnerDsp, dest, level);
}

struct PanKind {
    // Eight entries for sixteen destinations, one for each pair.
    uint8_t (GST_CMN_DSPCTL_ASSIGN_INFO_HV470::*Pans)[8];
    const DWORD* PanIds;  // per pair
    // SetPan accepts a source outside these groups with SETTER_OK but stores and sends nothing.
    uint16_t Sources;     // channel groups whose pans exist
    void (*RepaintGrid)();
};

// Bus channels are not in the mask, so a bus has no pan into the buses.
const PanKind kAuxPans{&GST_CMN_DSPCTL_ASSIGN_INFO_HV470::AuxSendPan, kBusSendPanIds.data(),
                       CHG_INPUT | CHG_MATRIX | CHG_TB_OSC, SetPaintSendBus};
// Matrix channels are not in the mask, so a matrix has no pan into the matrices.
const PanKind kMtxPans{&GST_CMN_DSPCTL_ASSIGN_INFO_HV470::MtxSendPan, kMtxSendPanIds.data(),
                       CHG_INPUT | CHG_BUS | CHG_TB_OSC, SetPaintSendMtx};

// Unlike SetLevel, this writes only the named source's record and leaves the partner's to the
// second call, so each can compare against its own old pan.
int SetPan(const PanKind& k, int flags, int target, int dsp, int dest, int pan, int force) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || dest < 0 || dest > 15 || pan < 0 || pan > 32 ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    // Comes after the range tests, so bad arguments are refused even for a source without pans.
    if (!(ChGroupOf(ch) & k.Sources)) return SETTER_OK;

    // Destinations 6 and 7 both give pair 3, so setting either changes the pan of both.
    const int p = dest / 2;
    // Must be read before the write below; afterwards the new pan would be compared with itself
    // and never count as changed. It comes from the current data even when a pattern is the
    // target.
    const int stored = (Cur470().DspInfo[dsp].Assign.*k.Pans)[p];
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        (DspRecord470(t, dsp)->Assign.*k.Pans)[p] = static_cast<uint8_t>(pan);
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            k.RepaintGrid();
        }
    }
    // An unchanged pan is sent only when force is set.
    if ((flags & SETTER_SEND) && (force != 0 || pan != stored) &&
        SendByte(k.PanIds[p], ChKeyOfConsoleCh(ch), pan) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    // Force is passed as 0, so the partner's pan is sent only if it differs from the partner's own
    // stored value.
    return partnerDsp >= 0 ? SetPan(k, flags | SETTER_PARTNER, target, partnerDsp, dest, pan, 0) : SETTER_OK;
}

// MAIN L or MAIN R (the record of `dsp`) into matrix j, from the single
// matrix view: stored only.
int SetMainLevelIntoMatrix(int flags, int target, int dsp, int matrix, int level) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || matrix < 0 || matrix > 15 || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    // This is the only flag tested: a request to send has no effect here, and no stereo partner
    // follows.
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        DspRecord470(t, dsp)->Assign.MtxSendLevel[matrix] = static_cast<int16_t>(level);
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            // Repaints every matrix strip, not just the one whose level changed.
            for (int m : Hv470Ch::Matrix) SetPaintChIndex(m);
        }
    }
    return SETTER_OK;
}

// A send level with an index and a strip per index (the MIX 17/18 sends of
// the HV470, the bus sends of the older family): stored, repainted with the
// strip of the destination, and followed by the stereo partner.
template <class Rec, class Field>
int SetStripLevel(int flags, int target, int dsp, int index, int count, int level, Range range, int firstStrip,
                  Field field) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || index < 0 || index >= count || !range.Holds(level) ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        Rec* rec = nullptr;
        // The two families' record pointers have different types, so the branch must be chosen at
        // compile time for both instantiations to build.
        if constexpr (std::is_same_v<Rec, GST_CMN_DSPCTL_DSP_INFO>) rec = DspRecordOld(t, dsp);
        else rec = DspRecord470(t, dsp);
        // The caller's function picks the array and narrows the value to that array's element
        // type.
        field(*rec, index, level);
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            // For the older bus sends, which start at strip 32, index 3 repaints strip 35.
            SetPaintChIndex(firstStrip + index);
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, FindChOfDspCh(dsp));
    if (partnerDsp < 0) return SETTER_OK;
    // Rec appears in no parameter and cannot be deduced, so it has to be named again.
    return SetStripLevel<Rec>(flags | SETTER_PARTNER, target, partnerDsp, index, count, level, range, firstStrip,
                              field);
}

constexpr DspParam kSngAuxLevel{DSP470_FIELD(Reverb.SngAuxLevel), .Repaint = SetPaintCh};

// The older family's levels, 0..127.
constexpr Range kOldLevel{0, 127};
// Shared by the MAIN L and MAIN R parameters below, so setting either one repaints strip 46.
void RepaintMainLStrip(int dsp) {
    SetPaintCh(dsp);
    SetPaintChIndex(46);
}
constexpr DspParam kMainLMtxLevelOld{DSPOLD_FIELD(Assign.MainLMtxLevel), .ForeignResult = SETTER_RANGE,
                                     .Value = kOldLevel, .Repaint = RepaintMainLStrip};
constexpr DspParam kMainRMtxLevelOld{DSPOLD_FIELD(Assign.MainRMtxLevel), .ForeignResult = SETTER_RANGE,
                                     .Value = kOldLevel, .Repaint = RepaintMainLStrip};

}  // namespace

// Goes through SetSendMtx, so a direct call is served by that setter's row and not by the row
// named SetSngMatrixAux.
int SetSngMatrixAux(int flags, int target, int dsp, int matrix, int level) {
    return SetSendMtx(flags, target, dsp, matrix, level);
}

namespace {

// The count of 14 allows buses 0 to 13 and has to agree with the row's IndexRange. The range test
// runs before the narrowing, so the cast to a byte loses nothing.
int SetSendAuxOldBody(int flags, int target, int dsp, int bus, int level) {
    return SetStripLevel<GST_CMN_DSPCTL_DSP_INFO>(
        flags, target, dsp, bus, 14, level, kOldLevel, 32,
        [](GST_CMN_DSPCTL_DSP_INFO& r, int i, int v) { r.Assign.AuxSendLevel[i] = static_cast<uint8_t>(v); });
}

// Takes any value and keeps its low 16 bits; only sends 0 and 1 exist.
int SetAuxSendLevelHv470Body(int flags, int target, int dsp, int send, int level) {
    return SetStripLevel<GST_CMN_DSPCTL_DSP_INFO_HV470>(
        flags, target, dsp, send, 2, level, kAnyValue, 48,
        [](GST_CMN_DSPCTL_DSP_INFO_HV470& r, int i, int v) { r.Assign.RevSendLevel[i] = static_cast<int16_t>(v); });
}

}  // namespace

int SetSngAuxLevel(int flags, int target, int dsp, int level) {
    return RunDspParam(kSngAuxLevel, flags, target, dsp, 0, level);
}

int SetMatrixAuxMainL(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMainLMtxLevelOld, flags, target, dsp, 0, level);
}

int SetMatrixAuxMainR(int flags, int target, int dsp, BYTE level) {
    return RunDspParam(kMainRMtxLevelOld, flags, target, dsp, 0, level);
}

namespace {

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

// The pan ids by send index: both destinations of a pair carry its pan.
constexpr auto kBusPanByDest = paramid_detail::MakeIds<16>([](int c) { return kBusSendPanIds[c / 2]; });
// The row looks up ids by destination, so the eight pair ids are spread over sixteen entries with
// the same halving as in SetPan: 6 and 7 both get entry 3.
constexpr auto kMtxPanByDest = paramid_detail::MakeIds<16>([](int c) { return kMtxSendPanIds[c / 2]; });

// Setters below find their rows by name, so a renamed row needs the same change there. The ranges
// repeat limits that the bodies also test, and both must be kept in step.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetSendAux",
     .Call = SETTER_CALL(SetSendAux, a.Ch, a.Index, a.Value),
     .Ids = kBusSendLevelIds.data(),
     .IdCount = 16,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15}},
    {.Name = "SetSendMtx",
     .Call = SETTER_CALL(SetSendMtx, a.Ch, a.Index, a.Value),
     .Ids = kMtxSendLevelIds.data(),
     .IdCount = 16,
     .ForeignResult = SETTER_OK,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15}},
    {.Name = "SetSngMatrixAux",
     .Call = SETTER_CALL(SetSngMatrixAux, a.Ch, a.Index, a.Value),
     .Ids = kMtxSendLevelIds.data(),
     .IdCount = 16,
     .ForeignResult = SETTER_OK,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15}},
    {.Name = "SetSendAuxOld",
     .Call = SETTER_CALL(SetSendAuxOld, a.Ch, a.Index, a.Value),
     .Sends = false,
     .Models = SETTER_MODEL_OLD,
     .ForeignResult = SETTER_RANGE,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 13},
     .ValueRange = {0, 127}},
    {.Name = "SetAuxSendLevelHv470",
     .Call = SETTER_CALL(SetAuxSendLevelHv470, a.Ch, a.Index, a.Value),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 1}},
    DspSetterDef("SetSngAuxLevel", SETTER_CALL(SetSngAuxLevel, a.Ch, a.Value), kSngAuxLevel),
    {.Name = "SetSendAuxPan",
     .Call = SETTER_CALL(SetSendAuxPan, a.Ch, a.Index, BYTE(a.Value), a.Extra),
     .Ids = kBusPanByDest.data(),
     .IdCount = 16,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 32}},
    {.Name = "SetSendMtxPan",
     .Call = SETTER_CALL(SetSendMtxPan, a.Ch, a.Index, BYTE(a.Value), a.Extra),
     .Ids = kMtxPanByDest.data(),
     .IdCount = 16,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 32}},
    {.Name = "SetSngMtxLevel",
     .Call = SETTER_CALL(SetSngMtxLevel, a.Ch, a.Index, a.Value),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15}},
    {.Name = "SetSngMtxAuxLevel",
     .Call = SETTER_CALL(SetSngMtxAuxLevel, a.Ch, a.Index, a.Value),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15}},
    DspSetterDef("SetMatrixAuxMainL", SETTER_CALL(SetMatrixAuxMainL, a.Ch, BYTE(a.Value)), kMainLMtxLevelOld),
    DspSetterDef("SetMatrixAuxMainR", SETTER_CALL(SetMatrixAuxMainR, a.Ch, BYTE(a.Value)), kMainRMtxLevelOld),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const SETTER_DEF> SendSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetSendAux(int flags, int target, int dsp, int bus, int level) {
    return Serve(RowNamed(kDefs, "SetSendAux"), SetLevel, kAuxLevels, flags, target, dsp, bus, level);
}
int SetSendMtx(int flags, int target, int dsp, int matrix, int level) {
    return Serve(RowNamed(kDefs, "SetSendMtx"), SetLevel, kMtxLevels, flags, target, dsp, matrix, level);
}
int SetSendAuxOld(int flags, int target, int dsp, int bus, int level) {
    return Serve(RowNamed(kDefs, "SetSendAuxOld"), SetSendAuxOldBody, flags, target, dsp, bus, level);
}
int SetAuxSendLevelHv470(int flags, int target, int dsp, int send, int level) {
    return Serve(RowNamed(kDefs, "SetAuxSendLevelHv470"), SetAuxSendLevelHv470Body, flags, target, dsp, send, level);
}
// A byte cannot be negative, and SetPan refuses 33 to 255.
int SetSendAuxPan(int flags, int target, int dsp, int bus, BYTE pan, int force) {
    return Serve(RowNamed(kDefs, "SetSendAuxPan"), SetPan, kAuxPans, flags, target, dsp, bus, pan, force);
}
int SetSendMtxPan(int flags, int target, int dsp, int matrix, BYTE pan, int force) {
    return Serve(RowNamed(kDefs, "SetSendMtxPan"), SetPan, kMtxPans, flags, target, dsp, matrix, pan, force);
}
// Shares its body with SetSngMtxAuxLevel. The record named by dsp decides whose level is set, and
// the two setters differ only in their rows.
int SetSngMtxLevel(int flags, int target, int dsp, int matrix, int level) {
    return Serve(RowNamed(kDefs, "SetSngMtxLevel"), SetMainLevelIntoMatrix, flags, target, dsp, matrix, level);
}
int SetSngMtxAuxLevel(int flags, int target, int dsp, int matrix, int level) {
    return Serve(RowNamed(kDefs, "SetSngMtxAuxLevel"), SetMainLevelIntoMatrix, flags, target, dsp, matrix, level);
}
