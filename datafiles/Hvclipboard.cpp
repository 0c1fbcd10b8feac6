/*
 * Copies a console channel's parameters into a snapshot, pastes chosen blocks of it onto another
 * channel, and undoes pastes, clears and library reads. THvClipboard keeps one clipboard snapshot
 * per model family and two undo records for each. A paste first records the target's state, then
 * walks kBlockOrder through guarded forms that test the channel types under the data lock before
 * an applier runs. The appliers change the current data through setters, and a TBlockResult
 * gathers the outcomes. Undo swaps the records, saves the present state and sends the old one back
 * through the paste appliers or the library block functions.
 */
#include "Hvclipboard.h"

#include <cstring>
#include <initializer_list>

#include "Appcfg.h"
#include "Applydata.h"
#include "Chmap.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Fileimport.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvfamily.h"
#include "Log.h"
#include "Logcodes.h"
#include "Setdata.h"

namespace {

// Event codes of the copy, the pastes and the undo.
struct BlockEvent {
    // One PASTE_ bit. The table is scanned for a partial paste; a whole paste writes a single
    // event of its own instead.
    DWORD Block;
    TEventCode Code;
    // Keeps the event of a block the older family has no applier for out of that family's log.
    bool Hv470Only;
};
constexpr BlockEvent kBlockEvents[] = {
    {PASTE_FLT_EQ, EV_PASTE_FLT_EQ, false},         {PASTE_DYN, EV_PASTE_DYN, false},
    {PASTE_BUS_SEND, EV_PASTE_BUS_SEND, false},     {PASTE_MTX_SEND, EV_PASTE_MTX_SEND, true},
    {PASTE_MTX_MIXING, EV_PASTE_MTX_MIXING, false}, {PASTE_OUTPUT_ASSIGN, EV_PASTE_OUTPUT_ASSIGN, false},
};

// The order in which the blocks of a paste are applied.
constexpr DWORD kBlockOrder[] = {PASTE_FLT_EQ,   PASTE_DYN,        PASTE_BUS_SEND,
                                 PASTE_MTX_SEND, PASTE_MTX_MIXING, PASTE_OUTPUT_ASSIGN};

// The kind is fixed, so the type does not depend on which model is open.
int Type470(int ch) { return ChTypeOf(ch, kHv470Family.Kind); }
// The older family's types follow the open model (HV680 or HV180).
int TypeOld(int ch) { return ChTypeOf(ch, GetAppData()->ModelKind); }

bool IsFirstOfPair(int ch) { return GetPairFirstCh(ch) == ch; }

const char* ChName(int ch, bool hv470) { return hv470 ? GetChNameByModel(ch, kHv470Family.Kind) : GetChName(ch); }

// The live DSP channel of a console channel, -1 when it has none.
int LiveDsp470(int ch) {
    // The range test comes first so that the lookup sees channel numbers of this family alone. The
    // lookup reads the current data, so the result holds just as long as that data stays
    // unchanged; call it under the data lock and do not keep the number.
    if (!kHv470Family.HoldsCh(ch)) return -1;
    const int dsp = GetDspChHv470(ch, GetCurDataHv470());
    return IsValidDspCh(dsp) ? dsp : -1;
}
int LiveDspOld(int ch) {
    if (!kHv680Family.HoldsCh(ch)) return -1;
    const int dsp = GetDspChOld(ch, GetCurData());
    return IsValidDspCh(dsp) ? dsp : -1;
}

// The snapshot's record of its source channel.
const GST_CMN_DSPCTL_DSP_INFO_HV470* SourceRec(const CH_SNAPSHOT_HV470& snap) {
    const int dsp = LiveDsp470(static_cast<int>(snap.Ch));
    // Null tells the appliers that the source has no usable DSP channel, and they then leave the
    // target as it is.
    return dsp < 0 ? nullptr : &snap.DspInfo[dsp];
}

// Packed 16-bit fields read by offset.
WORD Word(const void* rec, size_t offset) {
    WORD w;
    // The fields sit at odd offsets such as 175, so the word is copied out bytewise; reading it
    // through a WORD pointer would be a misaligned access.
    std::memcpy(&w, static_cast<const BYTE*>(rec) + offset, sizeof w);
    return w;
}
BYTE Byte(const void* rec, size_t offset) { return static_cast<const BYTE*>(rec)[offset]; }

// HV470 record offsets the appliers read.
constexpr size_t kMixSwMask = 175, kAuxPrePost = 177, kAuxSendLevel = 179, kAuxSendPan = 211;
constexpr size_t kRevSwMask = 241, kRevSendLevel = 243;
// Each matrix has one bit in the switch word and one word of level: index 3 is bit 3 of the word
// at 251 and the level at 255 + 2 * 3 = 261. Sixteen levels end at 287, where the pan bytes begin,
// one for each pair of matrices.
constexpr size_t kMtxSwMask = 251, kMtxPrePost = 253, kMtxSendLevel = 255, kMtxSendPan = 287;
constexpr size_t kDlyPanBal = 169;

// Two stereo channels take a send only side to side: the first of one pair
// into the first of the other, the second into the second.
bool SkipStereoSide(int targetCh, int targetDsp, int destCh, int destDsp) {
    // If either channel is mono nothing is skipped. With both stereo, the first of the target pair
    // skips a destination that is the second of its pair, and the other way round.
    if (!IsStereoCh(targetDsp) || !IsStereoCh(destDsp)) return false;
    return IsFirstOfPair(targetCh) != IsFirstOfPair(destCh);
}

}  // namespace

// ===========================================================================
// Snapshots
// ===========================================================================

int CopyChSnapshotHv470(CH_SNAPSHOT_HV470* dst, const GST_CMN_CURRENT_DATA_FMT_HV470* cur, int ch, int modelKind) {
    // Reads the data passed as cur, which need not be the live data. All refusals come before dst
    // is cleared, so a result of 0 leaves an earlier snapshot in dst intact.
    if (!dst || !cur || !kHv470Family.HoldsCh(ch)) return 0;
    int dsp = GetDspChHv470(ch, cur);
    if (!IsValidDspCh(dsp)) return 0;
    const bool stereo = IsStereoChHv470(dsp, cur) != 0;
    if (stereo) {
        const int pair = GetPairCh(ch);
        const int pairDsp = GetDspChHv470(pair, cur);
        // A pair with one side lacking a DSP channel is refused as a whole, since a stereo paste
        // or undo needs both records.
        if (!IsValidDspCh(pairDsp)) return 0;
        if (pair < ch) ch = pair;  // the snapshot names the first channel of a pair
    }
    std::memset(dst, 0, sizeof *dst);
    dst->Valid = 1;
    dst->ModelKind = static_cast<DWORD>(modelKind);
    dst->Stereo = stereo ? 1 : 0;
    dst->Ch = static_cast<DWORD>(ch);
    // All DSP records are taken, not just the channel's own: the sends into a matrix are stored in
    // the BUS records, and PasteChMtxMixingHv470 reads them from this copy.
    std::memcpy(dst->DspInfo, cur->DspInfo, sizeof dst->DspInfo);
    // The data from AecResetReq on is copied as one raw run, so Tail must not be made larger than
    // what follows that field.
    std::memcpy(dst->Tail, reinterpret_cast<const BYTE*>(cur) + offsetof(GST_CMN_CURRENT_DATA_FMT_HV470, AecResetReq),
                sizeof dst->Tail);
    return 1;
}

int CopyChSnapshot(CH_SNAPSHOT* dst, const GST_CMN_CURRENT_DATA_FMT* cur, int ch, int modelKind) {
    if (!dst || !cur || !kHv680Family.HoldsCh(ch)) return 0;
    const int dsp = GetDspChOld(ch, cur);
    if (!IsValidDspCh(dsp)) return 0;
    const bool stereo = IsStereoChOld(dsp, cur) != 0;
    // For a pair, Rec always belongs to the lower channel, whichever side was asked for: if 4 and
    // 5 are paired, copying 5 gives first = 4 and second = 5. A mono channel keeps second at -1,
    // and PairRec stays zeroed.
    int first = ch, second = -1;
    if (stereo) {
        const int pair = GetPairCh(ch);
        if (!IsValidDspCh(GetDspChOld(pair, cur))) return 0;
        first = pair < ch ? pair : ch;
        second = pair < ch ? ch : pair;
    }
    std::memset(dst, 0, sizeof *dst);
    dst->Valid = 1;
    dst->ModelKind = static_cast<DWORD>(modelKind);
    dst->Stereo = stereo ? 1 : 0;
    dst->Ch = static_cast<DWORD>(first);
    dst->Rec = cur->DspInfo[GetDspChOld(first, cur)];
    if (second >= 0) dst->PairRec = cur->DspInfo[GetDspChOld(second, cur)];
    return 1;
}

// ===========================================================================
// Block tests
// ===========================================================================

bool IsEightBandEqCh(int ch, int modelKind) {
    const int type = ChTypeOf(ch, modelKind);
    // The type numbers must be read per layout: type 3 has eight bands in the HV470 layout but not
    // in the older one, and type 10 the reverse.
    return HvFamilyOf(static_cast<BYTE>(modelKind)).Layout == TRecordLayout::Hv470
               ? ChTypeIn(type, {3, 7})
               : ChTypeIn(type, {7, 10, 11, 12, 13, 14, 15});
}

bool CanPasteBlockHv470(DWORD block, const CH_SNAPSHOT_HV470& snap, int target) {
    if (!snap.Valid || LiveDsp470(target) < 0) return false;
    const int src = Type470(static_cast<int>(snap.Ch)), dst = Type470(target);
    // A snapshot taken under another model kind can give Filter/EQ and dynamics but none of the
    // send blocks.
    const bool fromHv470 = snap.ModelKind == kHv470Family.Kind;
    switch (block) {
        case PASTE_FLT_EQ: return !Hv470Ch::Bus.Holds(target) && target != Hv470Ch::TbOsc && src == dst;
        case PASTE_DYN: return ChTypeIn(src, {1, 3, 7, 17}) && ChTypeIn(dst, {1, 3, 7, 17});
        // Type 3 passes this test, although PasteChBusSendHv470 then carries over the DlyPanBal
        // value alone, without the sends.
        case PASTE_BUS_SEND: return fromHv470 && ChTypeIn(src, {1, 3, 6, 14, 17}) && ChTypeIn(dst, {1, 3, 6, 14, 17});
        case PASTE_MTX_SEND:
            return fromHv470 && ChTypeIn(src, {1, 2, 3, 6, 14, 17}) && ChTypeIn(dst, {1, 2, 3, 6, 14, 17});
        case PASTE_MTX_MIXING: return fromHv470 && src == 7 && dst == 7;
        default: return false;  // no OUTPUT Assign block on the HV470
    }
}

bool CanPasteBlock(DWORD block, const CH_SNAPSHOT& snap, int target) {
    if (!snap.Valid || LiveDspOld(target) < 0) return false;
    const int src = TypeOld(static_cast<int>(snap.Ch)), dst = TypeOld(target);
    switch (block) {
        case PASTE_FLT_EQ:
        // No type test is needed here, because the appliers leave out the HPF, EQ band or gate
        // parts that the two channels do not share.
        case PASTE_DYN: return true;
        case PASTE_BUS_SEND:
            return snap.ModelKind != MODEL_KIND_HV180 && ChTypeIn(src, {1, 2, 3, 6}) && ChTypeIn(dst, {1, 2, 3, 6});
        case PASTE_MTX_MIXING: return snap.ModelKind != MODEL_KIND_HV180 && src == 7 && dst == 7;
        case PASTE_OUTPUT_ASSIGN:
            // For an HV180 snapshot this block stands in place of BUS Send and MTX Mixing, which
            // are both refused above for that kind.
            return snap.ModelKind == MODEL_KIND_HV180 && ChTypeIn(src, {1, 8, 9}) && ChTypeIn(dst, {1, 8, 9});
        default: return false;  // no MATRIX Send block on the older family
    }
}

// ===========================================================================
// HV470 appliers
// ===========================================================================

void PasteChFltEqHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470* src = SourceRec(snap);
    const int dsp = LiveDsp470(target);
    // Either side may lack a live DSP channel; nothing is then added to r.
    if (!src || dsp < 0) return;
    r << ApplyEqTransfer(flags, target, dsp, *src, static_cast<int>(snap.Ch));
    r << SetEqSw(flags, SETTER_TARGET_CURRENT, dsp, src->Eq.EqSw);
}

void PasteChDynHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470* src = SourceRec(snap);
    const int dsp = LiveDsp470(target);
    if (!src || dsp < 0) return;
    const GST_CMN_DSPCTL_DYNAMICS_INFO d = src->Dynamics;
    constexpr int t = SETTER_TARGET_CURRENT;
    r << ApplyCompTransfer(flags, dsp, d);
    // The gate: INPUT 9-32 carry none of their own to give or take.
    const int srcCh = static_cast<int>(snap.Ch);
    // Channel numbers count from 0 here, so 8 is INPUT 9 and 31 is INPUT 32.
    const auto gateless = [](int ch) { return ch >= 8 && ch <= 31; };
    // Both ends need a gate. A paste from channel 7 to channel 8 therefore gives the compressor
    // alone and leaves the gate fields untouched.
    if (!gateless(target) && !gateless(srcCh) && ChTypeIn(Type470(target), {1, 6, 17}) &&
        ChTypeIn(Type470(srcCh), {1, 6, 17})) {
        r << SetDynOn(flags, t, dsp, d.DynGateSw);
        r << SetDynGateTh(flags, t, dsp, d.DynGateTh);
        r << SetDynGateAtt(flags, t, dsp, d.DynGateAtt);
        r << SetDynGateRls(flags, t, dsp, d.DynGateRls);
    }
}

void PasteChBusSendHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470* src = SourceRec(snap);
    const int dsp = LiveDsp470(target);
    if (!src || dsp < 0) return;
    constexpr int t = SETTER_TARGET_CURRENT;
    if (ChTypeIn(Type470(static_cast<int>(snap.Ch)), {1, 6, 14, 17}) && ChTypeIn(Type470(target), {1, 6, 14, 17})) {
        const WORD mask = Word(src, kMixSwMask);
        for (int bus : Hv470Ch::Bus) {
            const int n = Hv470Ch::Bus.IndexOf(bus);
            const int busDsp = LiveDsp470(bus);
            // A BUS without a DSP channel, or on the wrong side of a stereo pair, is passed over,
            // and the target keeps its own switch and level for that send.
            if (busDsp < 0 || SkipStereoSide(target, dsp, bus, busDsp)) continue;
            r << SetMixCh(flags, t, dsp, n, static_cast<BYTE>((mask >> n) & 1));
            // For n = 3 the level is the word at 179 + 6 = 185. The cast to int16_t keeps the
            // sign: a stored 0xFFFF means -1, not 65535.
            r << SetSendAux(flags, t, dsp, n, static_cast<int16_t>(Word(src, kAuxSendLevel + 2 * n)));
        }
        r << SetAuxOptExitPrePost(flags, t, dsp, static_cast<int16_t>(Word(src, kAuxPrePost)));
        r << SetMixChMask(flags, t, dsp, Word(src, kRevSwMask));
        for (int send = 0; send < 2; ++send)
            r << SetAuxSendLevelHv470(flags, t, dsp, send, static_cast<int16_t>(Word(src, kRevSendLevel + 2 * send)));
        // One pan byte serves two sends and is set through the even index: k = 5 reads the byte at
        // 216 and addresses send 10.
        for (int k = 0; k < 8; ++k) r << SetSendAuxPan(flags, t, dsp, 2 * k, Byte(src, kAuxSendPan + k), 0);
    }
    // Outside the type test above, so it is applied for every source and target that reach this
    // applier.
    r << SetDlyPanBal(flags, t, dsp, Byte(src, kDlyPanBal));
}

void PasteChMtxSendHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470* src = SourceRec(snap);
    const int dsp = LiveDsp470(target);
    if (!src || dsp < 0) return;
    if (!ChTypeIn(Type470(static_cast<int>(snap.Ch)), {1, 2, 6, 14, 17}) ||
        !ChTypeIn(Type470(target), {1, 2, 6, 14, 17}))
        return;
    constexpr int t = SETTER_TARGET_CURRENT;
    const bool stereo = IsStereoCh(dsp) != 0;
    // -1 for a mono target, or when the other side has no DSP channel; the loop then writes one
    // side alone.
    const int partnerDsp = stereo ? LiveDsp470(GetPairCh(target)) : -1;
    const WORD mask = Word(src, kMtxSwMask);
    for (int mtx : Hv470Ch::Matrix) {
        const int m = Hv470Ch::Matrix.IndexOf(mtx);
        const int mtxDsp = LiveDsp470(mtx);
        if (mtxDsp < 0 || SkipStereoSide(target, dsp, mtx, mtxDsp)) continue;
        const BYTE on = static_cast<BYTE>((mask >> m) & 1);
        const int level = static_cast<int16_t>(Word(src, kMtxSendLevel + 2 * m));
        r << SetBusMxtAssHv470(flags, t, dsp, m, on);
        r << SetSendMtx(flags, t, dsp, m, level);
        // The side test above was made for the target itself. Its partner gets the same switch and
        // level for the same matrix, so the two sides stay equal.
        if (partnerDsp >= 0) {
            r << SetBusMxtAssHv470(flags, t, partnerDsp, m, on);
            r << SetSendMtx(flags, t, partnerDsp, m, level);
        }
    }
    r << SetMtxOptExitPrePost(flags, t, dsp, static_cast<int16_t>(Word(src, kMtxPrePost)));
    // The setter takes the pair pans of indexes 0..15, so pans 0..7 land.
    for (int j = 0; j < 16; ++j) r << SetSendMtxPan(flags, t, dsp, 2 * j, Byte(src, kMtxSendPan + j), 0);
}

void PasteChMtxMixingHv470(TBlockResult& r, int, int target, const CH_SNAPSHOT_HV470& snap) {
    const int srcCh = static_cast<int>(snap.Ch);
    const int dsp = LiveDsp470(target);
    // The snapshot's own DSP record is not needed, so the source is checked by type alone; the
    // values come from the BUS records in the loop.
    if (dsp < 0 || Type470(srcCh) != 7 || Type470(target) != 7) return;
    // The sends into a matrix are the buses' own parameters: they go with the
    // link state whatever the caller passed.
    const int flags = GetAppData()->ConnectMode;
    constexpr int t = SETTER_TARGET_CURRENT;
    // s selects the source matrix inside the snapshot's BUS records, tm the matrix that is
    // written. Mixing them up would read the target's sends and overwrite the source's.
    const int s = Hv470Ch::Matrix.IndexOf(srcCh), tm = Hv470Ch::Matrix.IndexOf(target);
    const bool targetStereo = IsStereoCh(dsp) != 0;
    for (int bus : Hv470Ch::Bus) {
        const int b = LiveDsp470(bus);
        if (b < 0) continue;
        // Both ends must be stereo for the pair handling. A stereo BUS into a mono matrix is still
        // handled one channel at a time.
        const bool pairOfStereo = targetStereo && IsStereoCh(b);
        if (pairOfStereo && !IsFirstOfPair(bus)) continue;  // handled with the first BUS of its pair
        const GST_CMN_DSPCTL_DSP_INFO_HV470& rec = snap.DspInfo[b];
        // Two matrices share a pan byte, hence s / 2: source index 5 reads the byte at 287 + 2 =
        // 289.
        r << SetSendMtxPan(flags, t, b, tm, Byte(&rec, kMtxSendPan + s / 2), 0);
        if (!pairOfStereo) {
            r << SetBusMxtAssHv470(flags, t, b, tm, static_cast<BYTE>((Word(&rec, kMtxSwMask) >> s) & 1));
            r << SetSendMtx(flags, t, b, tm, static_cast<int16_t>(Word(&rec, kMtxSendLevel + 2 * s)));
            continue;
        }
        // A stereo BUS pair into a stereo matrix pair: one switch and level
        // for both sides, the first BUS's unless only the second one sends.
        const int b2 = LiveDsp470(GetPairSecondCh(bus));
        if (b2 < 0) continue;
        const GST_CMN_DSPCTL_DSP_INFO_HV470& rec2 = snap.DspInfo[b2];
        const GST_CMN_DSPCTL_DSP_INFO_HV470* from = &rec;
        // Suppose the first BUS is off at level -20 and the second is on at -60: the second is
        // chosen, and both sides become on at -60. When both are on or both are off, the first
        // one's values are used.
        if (!((Word(&rec, kMtxSwMask) >> s) & 1) && ((Word(&rec2, kMtxSwMask) >> s) & 1)) from = &rec2;
        const BYTE on = static_cast<BYTE>((Word(from, kMtxSwMask) >> s) & 1);
        const int level = static_cast<int16_t>(Word(from, kMtxSendLevel + 2 * s));
        const int first = Hv470Ch::Matrix.IndexOf(GetPairFirstCh(target));
        const int second = Hv470Ch::Matrix.IndexOf(GetPairSecondCh(target));
        // The sides stay apart: the first BUS feeds the first matrix of the pair, the second BUS
        // the second.
        r << SetBusMxtAssHv470(flags | SETTER_PARTNER, t, b, first, on);
        r << SetSendMtx(flags | SETTER_PARTNER, t, b, first, level);
        r << SetBusMxtAssHv470(flags | SETTER_PARTNER, t, b2, second, on);
        r << SetSendMtx(flags | SETTER_PARTNER, t, b2, second, level);
    }
}

// ===========================================================================
// Older-family appliers
// ===========================================================================

void PasteChFltEq(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap) {
    const int dsp = LiveDspOld(target);
    if (dsp < 0) return;
    const GST_CMN_DSPCTL_DSP_INFO& src = snap.Rec;
    const int srcCh = static_cast<int>(snap.Ch);
    const int kind = GetAppData()->ModelKind;
    constexpr int t = SETTER_TARGET_CURRENT;
    // The HPF goes over when both ends have one of these types; on other channels the rest of the
    // block is still applied.
    if (ChTypeIn(TypeOld(srcCh), {1, 4, 5, 6, 8, 9}) && ChTypeIn(TypeOld(target), {1, 4, 5, 6, 8, 9})) {
        r << SetHpfSw(flags, t, dsp, src.Eq.Peq.HpfSw);
        r << SetHpf(flags, t, dsp, src.Eq.Peq.HpfFreq);
    }
    r << SetEqSwOld(flags, t, dsp, src.Eq.EqSw);
    const BYTE mode = src.Eq.EqMode;
    // The fader or band values fit one EQ mode, and the target's mode is not changed by a paste.
    // With different modes the paste stops here, after the HPF and the EQ switch have been given.
    if (GetCurData()->DspInfo[dsp].Eq.EqMode != mode) return;
    // Mode 1 uses the 32 fader levels; the other modes go on to the band records below.
    if (mode == 1) {
        for (int i = 0; i < 32; ++i) r << SetGeqFader(flags, t, dsp, i, src.Eq.GeqLevel[i]);
        return;
    }
    const bool srcEight = IsEightBandEqCh(srcCh, kind), dstEight = IsEightBandEqCh(target, kind);
    // Four-band and eight-band records do not correspond band for band, so nothing is taken
    // between them.
    if (srcEight != dstEight) return;
    const int bands = srcEight ? 8 : 4;
    const BYTE* rec = reinterpret_cast<const BYTE*>(&src);
    for (int i = 0; i < bands; ++i) {
        // A band is three bytes starting at 18 + 3 * i: frequency, Q, gain. Band 7, the last of
        // eight, has them at 39, 40 and 41.
        r << SetEqQ(flags, t, dsp, i, rec[19 + 3 * i]);
        r << SetEqF(flags, t, dsp, i, rec[18 + 3 * i]);
        r << SetEqGain(flags, t, dsp, i, rec[20 + 3 * i]);
    }
}

void PasteChDyn(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap) {
    const int dsp = LiveDspOld(target);
    if (dsp < 0) return;
    const GST_CMN_DSPCTL_DYNAMICS_INFO d = snap.Rec.Dynamics;
    constexpr int t = SETTER_TARGET_CURRENT;
    // The older strips' one DYN switch: the gate's and the compressor's together.
    r << SetDynOnOld(flags, t, dsp, d.DynGateSw);
    r << SetDynCompDepth(flags, t, dsp, d.DynCompDepth);
    r << SetDynCompTh(flags, t, dsp, d.DynCompTh);
    r << SetDynCompRatio(flags, t, dsp, d.DynCompRatio);
    r << SetDynCompAtt(flags, t, dsp, d.DynCompAtt);
    r << SetDynCompRls(flags, t, dsp, d.DynCompRls);
    r << SetDynCompGain(flags, t, dsp, d.DynCompGain);
    // The gate's threshold and times need a fitting type at both ends, while the switch above has
    // gone over regardless.
    if (ChTypeIn(TypeOld(static_cast<int>(snap.Ch)), {1, 4, 5, 6, 8, 9}) &&
        ChTypeIn(TypeOld(target), {1, 4, 5, 6, 8, 9})) {
        r << SetDynGateTh(flags, t, dsp, d.DynGateTh);
        r << SetDynGateAtt(flags, t, dsp, d.DynGateAtt);
        r << SetDynGateRls(flags, t, dsp, d.DynGateRls);
    }
}

namespace {

// The older record's bus sends: switch mask, pick-off point, `sends` levels
// and `pans` pan pair bytes.
void PasteOldBusSends(TBlockResult& r, int flags, int dsp, WORD mask, const GST_CMN_DSPCTL_DSP_INFO& src) {
    constexpr int t = SETTER_TARGET_CURRENT;
    // The caller supplies the mask because it differs by block: PasteChBusSend adjusts it for the
    // target first, PasteChMtxMixing passes it as stored.
    r << SetMixSwMask(flags, t, dsp, mask);
    r << SetAuxOptExitPrePost(flags, t, dsp, src.Assign.AuxPrePost);
    for (int i = 0; i < 14; ++i) r << SetSendAuxOld(flags, t, dsp, i, src.Assign.AuxSendLevel[i]);
    // One pan byte covers a pair of the 14 sends, so j = 6 addresses send 12.
    for (int j = 0; j < 7; ++j) r << SetSendAuxPan(flags, t, dsp, 2 * j, src.Assign.AuxSendPan[j], 0);
}

}  // namespace

void PasteChBusSend(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap) {
    const int dsp = LiveDspOld(target);
    if (dsp < 0) return;
    const GST_CMN_DSPCTL_DSP_INFO& src = snap.Rec;
    const int srcType = TypeOld(static_cast<int>(snap.Ch)), dstType = TypeOld(target);
    constexpr int t = SETTER_TARGET_CURRENT;
    // The parts are nested by type. Types 1 and 6 get the bus sends and the main assignment, type
    // 2 the main assignment without the sends, and type 3 just the DlyPanBal value at the end.
    if (ChTypeIn(srcType, {1, 6}) && ChTypeIn(dstType, {1, 6}))
        PasteOldBusSends(r, flags, dsp, AdjustAssignMaskForPairs(target, src.Assign.MixSwMask), src);
    if (ChTypeIn(srcType, {1, 2, 6}) && ChTypeIn(dstType, {1, 2, 6})) {
        r << SetMixLRCh(flags, t, dsp, src.Assign.MainLAssign);
        r << SetMatrixAuxMainL(flags, t, dsp, src.Assign.MainLMtxLevel);
        r << SetMatrixAuxMainR(flags, t, dsp, src.Assign.MainRMtxLevel);
    }
    r << SetDlyPanBal(flags, t, dsp, src.DlyPanBal);
}

void PasteChMtxMixing(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap) {
    const int dsp = LiveDspOld(target);
    if (dsp < 0) return;
    const GST_CMN_DSPCTL_ASSIGN_INFO a = snap.Rec.Assign;
    constexpr int t = SETTER_TARGET_CURRENT;
    // There is no type test in this applier. It writes everything a type 7 channel has, so the
    // caller must have asked CanPasteBlock first, as PasteBlock does.
    PasteOldBusSends(r, flags, dsp, a.MixSwMask, snap.Rec);
    r << SetBusMxtMainLRAss(flags, t, dsp, a.MainLAssign);
    r << SetBusRMxtMainLRAss(flags, t, dsp, a.MainRAssign);
    r << SetMatrixAuxMainL(flags, t, dsp, a.MainLMtxLevel);
    r << SetMatrixAuxMainR(flags, t, dsp, a.MainRMtxLevel);
    r << SetMatrixTb(flags, t, dsp, a.MtxTbSw);
    r << SetMatrixTbLevel(flags, t, dsp, a.MtxTbLevel);
    r << SetMatrixAnn(flags, t, dsp, a.MtxAnnSw);
    r << SetMatrixAnnLevel(flags, t, dsp, a.MtxAnnLevel);
    r << SetMatrixAirL(flags, t, dsp, a.MtxAirLSw);
    r << SetMatrixAirR(flags, t, dsp, a.MtxAirRSw);
    r << SetMatrixAirLLevel(flags, t, dsp, a.MtxAirLLevel);
    r << SetMatrixAirRLevel(flags, t, dsp, a.MtxAirRLevel);
}

void PasteChOutputAssign(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap) {
    const int dsp = LiveDspOld(target);
    if (dsp < 0) return;
    const GST_CMN_DSPCTL_ASSIGN_INFO a = snap.Rec.Assign;
    WORD mask = a.MixSwMask;
    WORD prePost = static_cast<WORD>(a.AuxPrePost);
    // A stereo input keeps its own bit 7 (REV) of both words.
    if (TypeOld(static_cast<int>(snap.Ch)) == 8 || TypeOld(target) == 8) {
        // Read from the current data before the setters below overwrite it. With a pasted mask of
        // 0x0F and an own mask of 0x81 the result is 0x8F: bit 7 is the target's, the rest the
        // source's.
        const GST_CMN_DSPCTL_ASSIGN_INFO own = GetCurData()->DspInfo[dsp].Assign;
        mask = static_cast<WORD>((mask & ~0x80u) | (own.MixSwMask & 0x80u));
        prePost = static_cast<WORD>((prePost & ~0x80u) | (static_cast<WORD>(own.AuxPrePost) & 0x80u));
    }
    constexpr int t = SETTER_TARGET_CURRENT;
    r << SetMixSwMask(flags, t, dsp, mask);
    r << SetAuxOptExitPrePost(flags, t, dsp, static_cast<int16_t>(prePost));
    for (int i = 0; i < 8; ++i) r << SetSendAuxOld(flags, t, dsp, i, a.AuxSendLevel[i]);
    r << SetSendAuxPan(flags, t, dsp, 0, a.AuxSendPan[0], 0);
    // Pan bytes 0 and 2 are carried over, for sends 0 and 4; the pans between them stay as the
    // target has them.
    r << SetSendAuxPan(flags, t, dsp, 4, a.AuxSendPan[2], 0);
}

// ===========================================================================
// Guarded forms and the whole paste
// ===========================================================================

bool PasteBlockHv470(TBlockResult& r, DWORD block, int flags, int target, const CH_SNAPSHOT_HV470& snap) {
    TDataCriticalSection lock(true);
    // Tested again inside the lock, so that the types and DSP channels the applier relies on
    // cannot have changed since a caller asked. On false nothing has been applied.
    if (!CanPasteBlockHv470(block, snap, target)) return false;
    switch (block) {
        case PASTE_FLT_EQ: PasteChFltEqHv470(r, flags, target, snap); break;
        case PASTE_DYN: PasteChDynHv470(r, flags, target, snap); break;
        case PASTE_BUS_SEND: PasteChBusSendHv470(r, flags, target, snap); break;
        case PASTE_MTX_SEND: PasteChMtxSendHv470(r, flags, target, snap); break;
        case PASTE_MTX_MIXING: PasteChMtxMixingHv470(r, flags, target, snap); break;
        default: return false;
    }
    return true;
}

bool PasteBlock(TBlockResult& r, DWORD block, int flags, int target, const CH_SNAPSHOT& snap) {
    TDataCriticalSection lock(true);
    // The test also stands in for the types that some of the older appliers take for granted, so
    // they should be reached through here.
    if (!CanPasteBlock(block, snap, target)) return false;
    switch (block) {
        case PASTE_FLT_EQ: PasteChFltEq(r, flags, target, snap); break;
        case PASTE_DYN: PasteChDyn(r, flags, target, snap); break;
        case PASTE_BUS_SEND: PasteChBusSend(r, flags, target, snap); break;
        case PASTE_MTX_MIXING: PasteChMtxMixing(r, flags, target, snap); break;
        case PASTE_OUTPUT_ASSIGN: PasteChOutputAssign(r, flags, target, snap); break;
        default: return false;
    }
    return true;
}

int ApplyPasteBlocksHv470(int flags, int target, const CH_SNAPSHOT_HV470& snap, DWORD blocks) {
    TDataCriticalSection lock(true);
    TBlockResult r;
    for (DWORD block : kBlockOrder)
        if (blocks & block) PasteBlockHv470(r, block, flags, target, snap);
    // A block that cannot be pasted is skipped without adding to the result, so a whole paste onto
    // an unlike channel is not a failure by itself.
    return r.Result();
}

int ApplyPasteBlocks(int flags, int target, const CH_SNAPSHOT& snap, DWORD blocks) {
    TDataCriticalSection lock(true);
    TBlockResult r;
    for (DWORD block : kBlockOrder)
        if (blocks & block) PasteBlock(r, block, flags, target, snap);
    return r.Result();
}

// ===========================================================================
// THvClipboard
// ===========================================================================

THvClipboard::THvClipboard()
    : UndoOld(std::make_unique<CH_UNDO_RECORD>()),
      UndoOldSpare(std::make_unique<CH_UNDO_RECORD>()),
      Undo470(std::make_unique<CH_UNDO_RECORD_HV470>()),
      Undo470Spare(std::make_unique<CH_UNDO_RECORD_HV470>()) {}

THvClipboard::~THvClipboard() = default;

// Fills the snapshot of the open family and leaves the other family's as it was. If the channel
// has no usable DSP channel, the earlier snapshot remains the clipboard's content.
void THvClipboard::CopyChToClipboard(int ch) {
    TDataCriticalSection lock(false);
    const bool hv470 = IsHv470Family();
    if (!HvFamilyOf(ModelKind).HoldsCh(ch)) return;
    WriteLog(EV_COPY, LOG_CAT_DATA, ChName(ch, hv470));
    if (hv470) CopyChSnapshotHv470(&ClipSnapshot470, GetCurDataHv470(), ch, ModelKind);
    else CopyChSnapshot(&ClipSnapshotOld, GetCurData(), ch, ModelKind);
}

int THvClipboard::PasteChFromClipboard(int flags, int ch, DWORD blocks) {
    // The dialog's value differs from PASTE_ALL in the event it records and nowhere else, so it is
    // replaced before blocks is used as a bit mask.
    const bool fromDialog = blocks == PASTE_ALL_DIALOG;
    if (fromDialog) blocks = PASTE_ALL;
    const bool hv470 = IsHv470Family();
    TDataCriticalSection lock(true);
    const bool valid = hv470 ? ClipSnapshot470.Valid != 0 : ClipSnapshotOld.Valid != 0;
    // 2 means that nothing was done: the channel is not one of this model, no known block was
    // asked for, or nothing has been copied yet. No event is written and the undo record is kept.
    if (!HvFamilyOf(ModelKind).HoldsCh(ch) || !(blocks & PASTE_ALL) || !valid) return 2;
    const char* name = ChName(ch, hv470);
    if (blocks == PASTE_ALL) {
        WriteLog(fromDialog ? EV_PASTE_ALL_DIALOG : EV_PASTE_ALL, LOG_CAT_DATA, name);
    } else {
        for (const BlockEvent& e : kBlockEvents)
            if ((blocks & e.Block) && (hv470 || !e.Hv470Only)) WriteLog(e.Code, LOG_CAT_DATA, name);
    }
    // The undo record names the blocks this paste can give, so that an undo
    // puts back what was pasted and touches nothing else.
    DWORD given = 0;
    for (DWORD block : kBlockOrder)
        if ((blocks & block) && CanPaste(block, ch)) given |= block;
    // Must run before the blocks are applied, or the undo would store the pasted state. If just EQ
    // and DYN of a whole paste fit the target, the record names those two; if nothing fits, it
    // names what was asked for.
    MakeChSnapshot(ch, CH_OP_PASTE, given ? given : blocks);
    if (!hv470) return ApplyPasteBlocks(flags, ch, ClipSnapshotOld, blocks);
    const int rc = ApplyPasteBlocksHv470(flags, ch, ClipSnapshot470, blocks);
    GetAppData()->MuteFlag = 0;
    return rc;
}

bool THvClipboard::CanPaste(DWORD block, int ch) const {
    TDataCriticalSection lock(false);
    // Takes the lock again when called from PasteChFromClipboard, which already holds it, so the
    // section has to allow nesting on one thread.
    return IsHv470Family() ? CanPasteBlockHv470(block, ClipSnapshot470, ch) : CanPasteBlock(block, ClipSnapshotOld, ch);
}

bool THvClipboard::CanPasteAll(int ch) const {
    // One block that fits is enough: true means a whole paste would give something, not that every
    // block would go over.
    for (DWORD block : kBlockOrder)
        if (CanPaste(block, ch)) return true;
    return false;
}
bool THvClipboard::CanPasteFltEq(int ch) const { return CanPaste(PASTE_FLT_EQ, ch); }
bool THvClipboard::CanPasteDyn(int ch) const { return CanPaste(PASTE_DYN, ch); }
bool THvClipboard::CanPasteBusSend(int ch) const { return CanPaste(PASTE_BUS_SEND, ch); }
bool THvClipboard::CanPasteMtxSend(int ch) const { return CanPaste(PASTE_MTX_SEND, ch); }
bool THvClipboard::CanPasteMtxMixing(int ch) const { return CanPaste(PASTE_MTX_MIXING, ch); }
bool THvClipboard::CanPasteOutputAssign(int ch) const { return CanPaste(PASTE_OUTPUT_ASSIGN, ch); }

// Saves the state of ch as the one undo step of the open family, replacing the step before.
// Callers must use it ahead of the change they want undone.
void THvClipboard::MakeChSnapshot(int ch, DWORD opType, DWORD opDetail) {
    const bool hv470 = IsHv470Family();
    if (!HvFamilyOf(ModelKind).HoldsCh(ch)) return;
    // The last clear code differs by family, because MTX Send exists on the HV470 and not on the
    // older one.
    const DWORD lastDetail = hv470 ? CH_CLEAR_MTX_SEND : CH_CLEAR_OUTPUT_ASSIGN;
    const bool known = (opType == CH_OP_PASTE && (opDetail & PASTE_ALL)) ||
                       (opType == CH_OP_CLEAR && opDetail >= CH_CLEAR_ALL && opDetail <= lastDetail) ||
                       opType == CH_OP_EQ_LIB_READ || opType == CH_OP_DYN_LIB_READ;
    // An operation that the undo could not replay leaves the former record in place.
    if (!known) return;
    TDataCriticalSection lock(false);
    const CH_UNDO_HEAD head{1, static_cast<DWORD>(ch), opType, opDetail};
    if (hv470) {
        std::memset(Undo470.get(), 0, sizeof *Undo470);
        Undo470->Head = head;
        CopyChSnapshotHv470(&Undo470->Snapshot, GetCurDataHv470(), ch, ModelKind);
    } else {
        std::memset(UndoOld.get(), 0, sizeof *UndoOld);
        UndoOld->Head = head;
        CopyChSnapshot(&UndoOld->Snapshot, GetCurData(), ch, ModelKind);
    }
}

namespace {

// The undo event's text of an operation.
const char* UndoText(DWORD type, DWORD detail, bool hv470) {
    // Ordered by clear code, first entry for CH_CLEAR_ALL. kBlocks in ClearBlocks follows the same
    // order, so a new code needs an entry in both.
    static const char* const kClear[] = {"全パラメータクリア", "Filter/EQクリア",     "DYNクリア",     "BUS Sendクリア",
                                         "MTX Mixingクリア",   "Output Assignクリア", "MTX Sendクリア"};
    switch (type) {
        case CH_OP_PASTE: return "ペースト";
        case CH_OP_CLEAR: {
            const DWORD last = hv470 ? CH_CLEAR_MTX_SEND : CH_CLEAR_OUTPUT_ASSIGN;
            return detail >= CH_CLEAR_ALL && detail <= last ? kClear[detail - 1] : "データクリア異常";
        }
        case CH_OP_EQ_LIB_READ: return "EQライブラリリード";
        case CH_OP_DYN_LIB_READ: return "DYNライブラリリード";
        default: return "データ異常";
    }
}

// The blocks a block clear or default of `detail` touched.
DWORD ClearBlocks(DWORD detail) {
    static const DWORD kBlocks[] = {PASTE_ALL,        PASTE_FLT_EQ,        PASTE_DYN,     PASTE_BUS_SEND,
                                    PASTE_MTX_MIXING, PASTE_OUTPUT_ASSIGN, PASTE_MTX_SEND};
    // A detail of 3 gives kBlocks[2], PASTE_DYN. A value outside the range gives 0, and the undo
    // then applies no block.
    return detail >= CH_CLEAR_ALL && detail <= CH_CLEAR_MTX_SEND ? kBlocks[detail - 1] : 0;
}

// Applies the EQ or dynamics part of the channel's record (and of its
// partner's when the snapshot was stereo) as a library read would.
template <typename Snap, typename Apply, typename Part>
void ApplyChPart(TBlockResult& r, int flags, int ch, const Snap& snap, int (*dspOf)(int), Apply apply, Part part) {
    // Skips a side with no live DSP channel, which leaves the other side of a pair still to be
    // restored. dspOf and part hide the difference between the families' snapshots.
    auto one = [&](int c) {
        const int dsp = dspOf(c);
        if (dsp >= 0) r << apply(flags, SETTER_TARGET_CURRENT, c, part(snap, dsp, c));
    };
    one(ch);
    if (snap.Stereo) one(GetPairCh(ch));
}

}  // namespace

int THvClipboard::UndoChOperation(int flags) {
    // Goes to the setters with the caller's flags. PasteChMtxMixingHv470 is the exception, as it
    // replaces the flags it is given.
    flags |= SETTER_PLAIN;
    const bool hv470 = IsHv470Family();
    TDataCriticalSection lock(true);
    const CH_UNDO_HEAD head = UndoHead();
    if (!head.Valid) return 2;
    const int ch = static_cast<int>(head.Ch);
    WriteLog(EV_UNDO, LOG_CAT_DATA, UndoText(head.OpType, head.OpDetail, hv470), ChName(ch, hv470));

    // The record to apply goes to the spare place; the current one then
    // takes the state it replaces, so the next undo redoes.
    if (hv470) std::swap(Undo470, Undo470Spare);
    else std::swap(UndoOld, UndoOldSpare);
    // Say a paste took state A to B and A is on record. This call stores B, the code below
    // restores A from the spare record, and the next undo swaps again and brings B back.
    MakeChSnapshot(ch, head.OpType, head.OpDetail);

    TBlockResult r;
    DWORD blocks = 0;
    // A paste recorded the blocks it gave, so they are used directly; a clear recorded its code,
    // which has to be translated. Library reads leave blocks at 0 and go through ApplyChPart
    // instead.
    if (head.OpType == CH_OP_PASTE) blocks = head.OpDetail;
    if (head.OpType == CH_OP_CLEAR) blocks = ClearBlocks(head.OpDetail);
    if (hv470) {
        const CH_SNAPSHOT_HV470& snap = Undo470Spare->Snapshot;
        // The snapshot's source is the target itself or the first channel of its pair, so pasting
        // it back restores the channel.
        if (blocks) r << ApplyPasteBlocksHv470(flags, ch, snap, blocks);
        if (head.OpType == CH_OP_EQ_LIB_READ)
            ApplyChPart(r, flags, ch, snap, LiveDsp470, ApplyFltEqBlockHv470,
                        [](const CH_SNAPSHOT_HV470& s, int dsp, int) -> const void* { return &s.DspInfo[dsp].Eq; });
        if (head.OpType == CH_OP_DYN_LIB_READ)
            ApplyChPart(
                r, flags, ch, snap, LiveDsp470, ApplyDynBlock,
                [](const CH_SNAPSHOT_HV470& s, int dsp, int) -> const void* { return &s.DspInfo[dsp].Dynamics; });
    } else {
        const CH_SNAPSHOT& snap = UndoOldSpare->Snapshot;
        if (blocks) r << ApplyPasteBlocks(flags, ch, snap, blocks);
        // The older snapshot holds the first channel's record and its partner's.
        auto recOf = [](const CH_SNAPSHOT& s, int c) -> const GST_CMN_DSPCTL_DSP_INFO& {
            // Ch names the first of a pair. If an undo for channel 5 finds a snapshot with Ch = 4,
            // channel 5 gets PairRec and its partner 4 gets Rec.
            return static_cast<DWORD>(c) == s.Ch ? s.Rec : s.PairRec;
        };
        if (head.OpType == CH_OP_EQ_LIB_READ)
            ApplyChPart(r, flags, ch, snap, LiveDspOld, ApplyFltEqBlock,
                        [&](const CH_SNAPSHOT& s, int, int c) -> const void* { return &recOf(s, c).Eq; });
        if (head.OpType == CH_OP_DYN_LIB_READ)
            ApplyChPart(r, flags, ch, snap, LiveDspOld, ApplyDynBlock,
                        [&](const CH_SNAPSHOT& s, int, int c) -> const void* { return &recOf(s, c).Dynamics; });
    }
    return r.Result();
}

// Each family has its own undo step, so the answer follows the model that is open now.
const CH_UNDO_HEAD& THvClipboard::UndoHead() const { return IsHv470Family() ? Undo470->Head : UndoOld->Head; }

DWORD THvClipboard::CanUndoChOperation() const { return UndoHead().Valid; }

void THvClipboard::ClearUndoRecords() {
    // Zeroing clears Head.Valid, which disables the undo. The spare records need no clearing, as
    // they are read just after a swap has put a valid record there.
    std::memset(UndoOld.get(), 0, sizeof *UndoOld);
    std::memset(Undo470.get(), 0, sizeof *Undo470);
}
