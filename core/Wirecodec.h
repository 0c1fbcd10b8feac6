// The field mapping of the synchronisation wire records, written once for
// both directions. A pass either packs (builds a record from the data image,
// which it only reads) or unpacks (applies a record, which it only reads, to
// the image). Every plain field is one Move; the fields whose two directions
// differ say so where they are moved.
//
// The channel part and the system blocks are templates over the image record
// that holds the fields: the current data, or a pattern slot, whose copies
// carry the current data's field names. A channel's DSP record is always found
// through the status table of the current data, also for a slot.
//
// Internal to the packers and appliers; include nowhere else.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Mixerdata.h"
#include "Syncpacket.h"

namespace wirecodec {

enum Dir { Pack, Unpack };

// What a pass needs besides the two records.
struct Ctx {
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur;  // maps console channels to DSP records
    bool pattern;                               // the pattern record
};

// Fields are reached through pointers and copied with memcpy: the records
// are byte-packed, so a multi-byte field may lie at any address.
template <class T>
inline std::remove_cv_t<T> Load(T* p) {
    std::remove_cv_t<T> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T, class V>
inline void Store(T* p, V v) {
    const T t = static_cast<T>(v);
    std::memcpy(p, &t, sizeof t);
}

// One value: packed as the wire field's type (a level the image keeps in 16
// bits travels as its low byte), unpacked widened to the image field's type.
template <Dir D, class W, class F>
inline void Move(W* wire, F* field) {
    if constexpr (D == Pack) Store(wire, Load(field));
    else Store(field, Load(wire));
}

// A name or byte block: the wire field's byte count, no terminator added;
// unpacking overwrites only the first bytes of the longer image field.
template <Dir D, class W, size_t N, class F, size_t M>
inline void MoveBytes(W (&wire)[N], F (&field)[M]) {
    static_assert(sizeof(W) == 1 && sizeof(F) == 1 && N <= M);
    if constexpr (D == Pack) std::memcpy(wire, field, N);
    else std::memcpy(field, wire, N);
}

// One bit of a mask as a 0/1 byte.
template <Dir D, class W, class Mask>
inline void MoveBit(W* wire, Mask* mask, int bit) {
    using M = std::remove_cv_t<Mask>;
    const M m = Load(mask);
    if constexpr (D == Pack) Store(wire, (m >> bit) & 1);
    else Store(mask, Load(wire) ? M(m | (M(1) << bit)) : M(m & ~(M(1) << bit)));
}

// A value that travels + 1 with none (255) as 0. On the way back a value that
// is not below `limit` is read as none, so nothing stored from the wire can
// index past a table.
template <Dir D, class W, class F>
inline void MovePlusOne(W& wire, F& field, int limit = 256) {
    if constexpr (D == Pack) wire = ToWirePlusOne(field);
    else {
        const uint8_t v = FromWirePlusOne(wire);
        field = v < limit ? v : uint8_t(255);
    }
}

// A console channel as a wire channel code.
template <Dir D, class W, class F>
inline void MoveWireCh(W& wire, F& field) {
    if constexpr (D == Pack) wire = ConsoleChToWireChCode(field);
    else field = WireChCodeToConsoleCh(wire);
}

// A console channel as an AEC source code.
template <Dir D, class W, class F>
inline void MoveAecSource(W& wire, F& field) {
    if constexpr (D == Pack) wire = AecSourceToWire(field);
    else field = AecSourceFromWire(wire);
}

// An IPv4 address, four bytes in address order, as the number whose top byte
// is the first octet.
template <Dir D, class W, class F>
inline void MoveIpv4(W* wire, F (&bytes)[4]) {
    if constexpr (D == Pack) {
        Store(wire, (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3]);
    } else {
        const uint32_t v = Load(wire);
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

template <class Rec>
inline auto DspOf(Rec& rec, int ch, const Ctx& ctx) -> decltype(&rec.DspInfo[0]) {
    const int dsp = GetDspChHv470(ch, ctx.cur);
    return IsValidDspCh(dsp) ? &rec.DspInfo[dsp] : nullptr;
}

// ---------------------------------------------------------------------------
// Channel blocks
// ---------------------------------------------------------------------------

// The link byte: packed from the status row's link flag while the pair mode
// of the channel's range is on, else from the DSP record's stereo link;
// unpacked into both, whatever the pair mode. Any byte but 0 reads as
// linked (1): the stereo tests take any non-zero link, the pair follow-ups
// only 1, and a byte between would leave a pair half linked.
template <Dir D, class W, class Rec, class Dsp>
inline void MoveLink(W& wire, Rec& rec, int ch, uint8_t pairMode, Dsp* dsp) {
    if constexpr (D == Pack) {
        wire = pairMode ? rec.ChStatus[ch].LinkFlag : (dsp ? dsp->ChLink : 0);
    } else {
        const uint8_t linked = wire != 0 ? 1 : 0;
        rec.ChStatus[ch].LinkFlag = linked;
        if (dsp) dsp->ChLink = linked;
    }
}

// The eight send pairs of a channel to the buses (or the matrices). The mask
// is rebuilt whole on the way back.
template <Dir D, class Pair, class Mask, class Level, class Pan>
inline void MoveSendPairs(Pair (&w)[8], Mask* mask, Level* level, Pan* pan) {
    if constexpr (D == Unpack) Store(mask, 0);
    for (int p = 0; p < 8; ++p) {
        MoveBit<D>(&w[p].OddSw, mask, 2 * p);
        Move<D>(&w[p].OddLevel, level + 2 * p);
        MoveBit<D>(&w[p].EvenSw, mask, 2 * p + 1);
        Move<D>(&w[p].EvenLevel, level + 2 * p + 1);
        Move<D>(&w[p].Pan, pan + p);
    }
}

template <Dir D, class Pair, class Dsp>
inline void MoveBusSends(Pair (&w)[8], Dsp& d) {
    MoveSendPairs<D>(w, &d.Assign.MixSwMask, d.Assign.AuxSendLevel, d.Assign.AuxSendPan);
}
template <Dir D, class Pair, class Dsp>
inline void MoveMtxSends(Pair (&w)[8], Dsp& d) {
    MoveSendPairs<D>(w, &d.Assign.MtxSwMask, d.Assign.MtxSendLevel, d.Assign.MtxSendPan);
}

// Whether console channel `ch` runs stereo in `rec`. A pattern slot's sends
// follow the slot's own links and pair modes (a recall brings them along),
// not those of the current data.
template <class Rec>
inline bool IsStereoIn(const Rec& rec, int ch, const Ctx& ctx) {
    const auto* d = DspOf(rec, ch, ctx);
    return d && IsStereoChOfHv470(ch, rec.Console, d->ChLink) != 0;
}

// Stereo send rule of the builder: a stereo channel tells the mixer straight
// routing into a stereo destination pair. The first channel of its pair
// keeps only the odd destination, the second only the even one.
template <class Rec>
void ThinStereoSends(WIRE_SEND_PAIR (&pairs)[8], const Rec& rec, int ch, ChRange dests, const Ctx& ctx) {
    if (!IsStereoIn(rec, ch, ctx)) return;
    const bool first = GetPairFirstCh(ch) == ch;
    for (int p = 0; p < 8; ++p) {
        if (!IsStereoIn(rec, dests.At(2 * p), ctx)) continue;
        WIRE_SEND_PAIR& e = pairs[p];
        if (first) e.EvenSw = e.EvenLevel = 0;
        else e.OddSw = e.OddLevel = 0;
    }
}

// A shelving band's Q code: the current data record's Q of 5 or below is
// replaced by the band's shelf code (none: 0, Q kept).
inline uint8_t ShelfQ(uint8_t q, uint8_t shelf) { return (shelf && q <= 5) ? shelf : q; }

// EQ band k. The band switch byte carries the band's bit of EqBandSw, in a
// pattern too: a pattern pushed with its bands off would switch them off on
// the mixer. Unpacking sets or clears only that bit.
template <Dir D, class WB, class Eq>
inline void MoveBand(WB& w, Eq& eq, int k, uint8_t shelf) {
    auto& b = eq.EqBand[k];
    Move<D>(&w.Freq, &b.Freq);
    Move<D>(&w.Gain, &b.Gain);
    if constexpr (D == Pack) w.Q = b.Q;
    else b.Q = ShelfQ(w.Q, shelf);
    MoveBit<D>(&w.Sw, &eq.EqBandSw, k);
}

template <Dir D, class W, class Dyn>
inline void MoveComp(W& w, Dyn& dyn) {
    Move<D>(&w.DynCompSw, &dyn.DynCompSw);
    Move<D>(&w.DynCompTh, &dyn.DynCompTh);
    Move<D>(&w.DynCompRatio, &dyn.DynCompRatio);
    Move<D>(&w.DynCompAtt, &dyn.DynCompAtt);
    Move<D>(&w.DynCompRls, &dyn.DynCompRls);
    Move<D>(&w.DynCompGain, &dyn.DynCompGain);
}

// Shelf codes are replaced only when the current data record is applied.
inline bool Shelves(Dir d, const Ctx& ctx) { return d == Unpack && !ctx.pattern; }

template <Dir D, class Blk, class Rec>
void MoveInput(Blk& w, Rec& rec, int ch, const Ctx& ctx) {
    auto* d = DspOf(rec, ch, ctx);
    MoveBytes<D>(w.ChName, rec.ChName[ch]);
    MoveLink<D>(w.Link, rec, ch, rec.Console.InputPairMode, d);
    Move<D>(&w.Phantom, &rec.IoInfo[ch].Phantom);
    MoveBytes<D>(w.ChEditName, rec.ChEditName[ch]);
    Move<D>(&w.GaIns, &rec.IoInfo[ch].GaIns);
    Move<D>(&w.ChOptManuSw, &rec.ChOptManuSw[ch]);
    if constexpr (D == Pack) w.Const244 = 244;
    if (!d) return;
    Move<D>(&w.GaGain, &d->GaGain);
    Move<D>(&w.Phase, &d->Phase);
    Move<D>(&w.FaderLevel, &d->FaderLevel);
    Move<D>(&w.ChOn, &d->ChOn);
    Move<D>(&w.HpfFreq, &d->Eq.Peq.HpfFreq);
    Move<D>(&w.HpfSw, &d->Eq.Peq.HpfSw);
    Move<D>(&w.DynGateSw, &d->Dynamics.DynGateSw);
    Move<D>(&w.DynGateTh, &d->Dynamics.DynGateTh);
    Move<D>(&w.DynGateAtt, &d->Dynamics.DynGateAtt);
    Move<D>(&w.DynGateRls, &d->Dynamics.DynGateRls);
    MoveComp<D>(w, d->Dynamics);
    Move<D>(&w.EqSw, &d->Eq.EqSw);
    const bool shelves = Shelves(D, ctx);
    for (int k = 0; k < 4; ++k) {
        const uint8_t shelf = !shelves ? 0 : k == 0 ? 4 : k == 3 ? 5 : 0;
        MoveBand<D>(w.EqBand[k], d->Eq, k, shelf);
    }
    Move<D>(&w.DlySw, &d->Delay.DlySw);
    if constexpr (D == Pack) w.DlyTime = static_cast<uint16_t>(d->Delay.DlyTime / 100);
    else d->Delay.DlyTime = int32_t(w.DlyTime) * 100;
    Move<D>(&w.DnotchSw, &d->DNotch.DnotchSw);
    MoveBusSends<D>(w.BusSend, *d);
    MoveMtxSends<D>(w.MtxSend, *d);
    if constexpr (D == Unpack) d->Eq.HpfType = 1;
}

template <Dir D, class Blk, class Rec>
void MoveBus(Blk& w, Rec& rec, int ch, const Ctx& ctx) {
    auto* d = DspOf(rec, ch, ctx);
    MoveBytes<D>(w.ChName, rec.ChName[ch]);
    Move<D>(&w.Phantom, &rec.IoInfo[ch].Phantom);
    Move<D>(&w.GaIns, &rec.IoInfo[ch].GaIns);
    MoveBytes<D>(w.ChEditName, rec.ChEditName[ch]);
    MoveLink<D>(w.Link, rec, ch, rec.Console.SysBusPairMode, d);
    Move<D>(&w.ChOptManuSw, &rec.ChOptManuSw[ch]);
    if (!d) return;
    Move<D>(&w.GaGain, &d->GaGain);
    Move<D>(&w.FaderLevel, &d->FaderLevel);
    Move<D>(&w.ChOn, &d->ChOn);
    MoveMtxSends<D>(w.MtxSend, *d);
}

template <Dir D, class Blk, class Rec>
void MoveMatrix(Blk& w, Rec& rec, int ch, const Ctx& ctx) {
    auto* d = DspOf(rec, ch, ctx);
    auto& st = rec.ChStatus[ch];
    MoveBytes<D>(w.ChName, rec.ChName[ch]);
    Move<D>(&w.Phantom, &rec.IoInfo[ch].Phantom);
    Move<D>(&w.GaIns, &rec.IoInfo[ch].GaIns);
    MoveBytes<D>(w.ChEditName, rec.ChEditName[ch]);
    MoveLink<D>(w.Link, rec, ch, rec.Console.SysMatrixPairMode, d);
    Move<D>(&w.FaderGrpState, &st.FaderGrpState);
    // The P-NOTCH switch comes back from the mixer; the PC sends it only
    // with a pattern.
    if constexpr (D == Pack) w.PnotchSw = ctx.pattern ? *rec.Settings.PnotchSw(ch) : 0;
    else *rec.Settings.PnotchSw(ch) = w.PnotchSw;
    for (int g = 0; g < 4; ++g) Move<D>(&w.MuteGrp[g], &st.MuteGrp[g]);
    // The fader group travels as one flag per group; the first set flag wins.
    if constexpr (D == Pack) {
        for (int g = 0; g < 4; ++g) w.FaderGrpFlag[g] = st.FaderGrp == g + 1 ? 1 : 0;
    } else {
        st.FaderGrp = 0;
        for (int g = 0; g < 4 && !st.FaderGrp; ++g)
            if (w.FaderGrpFlag[g]) st.FaderGrp = static_cast<uint8_t>(g + 1);
    }
    Move<D>(&w.GrpMuteState, &st.GrpMuteState);
    Move<D>(&w.ChOptManuSw, &rec.ChOptManuSw[ch]);
    if (!d) return;
    auto& eq = d->Eq;
    MoveBit<D>(&w.XoverHpfSw, &eq.EqBandSw, 12);
    MoveBit<D>(&w.XoverLpfSw, &eq.EqBandSw, 13);
    Move<D>(&w.GaGain, &d->GaGain);
    Move<D>(&w.FaderLevel, &d->FaderLevel);
    Move<D>(&w.XoverHpfFreq, &eq.XoverHpfFreq);
    Move<D>(&w.XoverLpfFreq, &eq.XoverLpfFreq);
    Move<D>(&w.ChOn, &d->ChOn);
    if constexpr (D == Pack) {
        w.HpfCode = FilterCodeToWire(eq.HpfTypeEx, eq.HpfType);
        w.LpfCode = FilterCodeToWire(eq.LpfTypeEx, eq.LpfType);
    } else {
        FilterCodeFromWire(w.HpfCode, &eq.HpfTypeEx, &eq.HpfType);
        FilterCodeFromWire(w.LpfCode, &eq.LpfTypeEx, &eq.LpfType);
    }
    MoveComp<D>(w, d->Dynamics);
    Move<D>(&w.EqSw, &eq.EqSw);
    const bool shelves = Shelves(D, ctx);
    for (int k = 0; k < 12; ++k) {
        const uint8_t shelf = !shelves ? 0 : k == 4 ? 4 : (k == 3 || k == 11) ? 5 : 0;
        MoveBand<D>(w.EqBand[k], eq, k, shelf);
    }
}

// Where parameter patch entry n and output patch entry n travel: entries
// 0..11 at index n, 16 and 17 at 28 and 29 (the selection bytes of 16 and 17
// share index 28), 18..33 at n - 6; 12..15 are not carried.
constexpr int ParamPatchEntryOfIndex(int k) { return k < 12 ? k : k + 4; }
constexpr int OutputPatchEntryOfIndex(int j) { return j < 12 ? j : j < 28 ? j + 6 : j - 12; }

template <Dir D, class Part, class Rec>
void MovePatches(Part& w, Rec& rec) {
    auto& pu = rec.PatchUnit;
    for (int k = 0; k < 30; ++k) {
        auto& e = pu.ParamPatch[ParamPatchEntryOfIndex(k)];
        Move<D>(&w.ParamPatch[k].Source, &e.Source);
        if constexpr (D == Pack) w.ParamPatch[k].Value = static_cast<uint16_t>(e.Value / 100);
        else e.Value = int32_t(w.ParamPatch[k].Value) * 100;
    }
    for (int k = 0; k < 28; ++k) Move<D>(&w.ParamPatchSel[k], &pu.ParamPatchSel[k < 12 ? k : k + 6]);
    if constexpr (D == Pack) {
        w.ParamPatchSel[28] = pu.ParamPatchSel[17];
    } else {
        pu.ParamPatchSel[16] = w.ParamPatchSel[28];
        pu.ParamPatchSel[17] = w.ParamPatchSel[28];
    }
    for (int n = 0; n < 32; ++n) Move<D>(&w.InputPatch[n], &pu.InputPatch[n]);
    for (int b = 0; b < 16; ++b) Move<D>(&w.BusInputPatch[b], &pu.InputPatch[Hv470Ch::Bus.At(b)]);
    for (int m = 0; m < 16; ++m) Move<D>(&w.MtxInputPatch[m], &pu.InputPatch[Hv470Ch::Matrix.At(m)]);
    for (int j = 0; j < 30; ++j) {
        auto& source = pu.OutputPatch[OutputPatchEntryOfIndex(j)];
        if constexpr (D == Pack) w.OutputPatch[j] = OutputPatchToWire(source);
        else OutputPatchFromWire(w.OutputPatch[j], &source);  // an unknown code keeps the source
    }
}

// AEC units 0..7 through the DSP record of the channel that feeds each; a
// unit without a channel, or whose channel has no DSP record, is skipped.
template <Dir D, class Part, class Rec>
void MoveAecUnits(Part& w, Rec& rec, const Ctx& ctx) {
    for (int a = 0; a < 8; ++a) {
        const int ch = rec.PatchUnit.AecAssign[a].InputCh;
        if (ch == kNoChannel) continue;
        auto* d = DspOf(rec, ch, ctx);
        if (!d) continue;
        Move<D>(&w.Aec1[a].AecInLevel, &d->AecInLevel);
        Move<D>(&w.Aec1[a].AecRefLevel, &d->AecRefLevel);
        Move<D>(&w.Aec1[a].AecAuto, &d->AecAuto);
        Move<D>(&w.Aec1[a].AecEq, &d->AecEq);
        Move<D>(&w.Aec1[a].AecThru, &d->AecThru);
        Move<D>(&w.Aec1[a].AecSw, &d->AecSw);
        Move<D>(&w.Aec2[a].AecRedu, &d->AecRedu);
        Move<D>(&w.Aec2[a].DnrSw, &d->DnrSw);
        Move<D>(&w.Aec3[a].AgcSw, &d->AgcSw);
    }
}

// Everything of the channel part but the pattern names.
template <Dir D, class Part, class Rec>
void MoveChannelPart(Part& w, Rec& rec, const Ctx& ctx) {
    for (int n = 0; n < 32; ++n) {
        MoveInput<D>(w.Input[n], rec, n, ctx);
        if constexpr (D == Pack) {
            ThinStereoSends(w.Input[n].BusSend, rec, n, Hv470Ch::Bus, ctx);
            ThinStereoSends(w.Input[n].MtxSend, rec, n, Hv470Ch::Matrix, ctx);
        }
    }
    for (int b = 0; b < 16; ++b) {
        MoveBus<D>(w.Bus[b], rec, Hv470Ch::Bus.At(b), ctx);
        if constexpr (D == Pack) ThinStereoSends(w.Bus[b].MtxSend, rec, Hv470Ch::Bus.At(b), Hv470Ch::Matrix, ctx);
    }
    for (int m = 0; m < 16; ++m) MoveMatrix<D>(w.Matrix[m], rec, Hv470Ch::Matrix.At(m), ctx);

    Move<D>(&w.TbOscManuSw, &rec.ChOptManuSw[66]);
    if (auto* d = DspOf(rec, 66, ctx)) {
        Move<D>(&w.OscSel, &d->OscSel);
        Move<D>(&w.OscLevel, &d->OscLevel);
        MoveBusSends<D>(w.TbOscBusSend, *d);
        MoveMtxSends<D>(w.TbOscMtxSend, *d);
    }
    for (int p = 0; p < 8; ++p) {
        Move<D>(&w.Port[p].Phantom, &rec.PortPhantom[p]);
        Move<D>(&w.Port[p].GaIns, &rec.PortGaIns[p]);
    }
    MovePatches<D>(w, rec);
    MoveAecUnits<D>(w, rec, ctx);
    for (int g = 0; g < 4; ++g) {
        MoveBytes<D>(w.FaderGrpName[g], rec.FaderGrpName[g]);
        MoveBytes<D>(w.MuteGrpName[g], rec.MuteGrpName[g]);
    }
}

// ---------------------------------------------------------------------------
// System blocks
// ---------------------------------------------------------------------------

// Bytes 8..18 of the system record but the manual-switch scope, which the
// system applier hands to its setter and the pattern applier does not use.
template <Dir D, class WS, class Rec, class Sys>
void MoveSysSettings(WS& w, Rec& rec, Sys& sys) {
    Move<D>(&w.LevelPeakHold, &rec.Settings.LevelPeakHold);
    if constexpr (D == Pack) w.ManualItemSel = rec.Settings.ManualItemSel;
    Move<D>(&w.LcdDelayUnit, &rec.Settings.LcdDelayUnit);
    Move<D>(&w.BackLightAuto, &rec.Settings.BackLightAuto);
    Move<D>(&w.StartPatternMem, &sys.StartPatternMem);
    Move<D>(&w.ReadFaderValue, &sys.ReadFaderValue);
    Move<D>(&w.SysSetting63, &sys.SysSetting63);
    Move<D>(&w.SlotCard, &sys.SlotCard);
    Move<D>(&w.InputPairMode, &rec.Console.InputPairMode);
    Move<D>(&w.SysBusPairMode, &rec.Console.SysBusPairMode);
    Move<D>(&w.SysMatrixPairMode, &rec.Console.SysMatrixPairMode);
}

// The port of a remote unit, kept as decimal text; text that is no port
// number packs as 0.
inline uint16_t PortOfText(const char (&text)[8]) {
    char bounded[sizeof text + 1] = {};
    std::memcpy(bounded, text, sizeof text);
    char* end = nullptr;
    const unsigned long v = std::strtoul(bounded, &end, 10);
    return (end != bounded && *end == '\0' && v <= 65535) ? static_cast<uint16_t>(v) : 0;
}

template <Dir D, class WU, class Rec>
void MoveUnits(WU (&w)[8], Rec& rec) {
    auto& pu = rec.PatchUnit;
    for (int u = 0; u < 8; ++u) {
        auto& info = pu.UnitInfo[u];
        for (int f = 0; f < 14; ++f) MoveWireCh<D>(w[u].FaderCh[f], pu.UnitFaderCh[u][f]);
        MoveBytes<D>(w[u].Name, info.Name);
        MoveIpv4<D>(&w[u].IpAddr, info.IpAddr);
        MoveBytes<D>(w[u].Password, info.Password);
        if constexpr (D == Pack) {
            w[u].Port = PortOfText(info.PortText);
        } else {
            std::snprintf(info.PortText, sizeof info.PortText, "%d", int(w[u].Port));
            if (w[u].IpAddr != 0) info.UnitNo = static_cast<uint8_t>(u + 1);
        }
        for (int k = 0; k < 8; ++k) {
            auto& key = pu.UnitKey[u][k];
            MoveBytes<D>(w[u].Key[k].Label, key.Label);
            Move<D>(&w[u].Key[k].Code3, &key.Code[3]);
            for (int i = 0; i < 3; ++i) Move<D>(&w[u].Key[k].Code012[i], &key.Code[i]);
        }
    }
}

// System record bytes 3,188..3,351 (the pattern record's block at 15,756).
template <Dir D, class WA, class Rec>
void MoveAssignBlock(WA& w, Rec& rec, const Ctx& ctx) {
    auto& pu = rec.PatchUnit;
    for (int l = 0; l < 2; ++l) {
        for (int s = 0; s < 16; ++s) MoveWireCh<D>(w.CustomLayer[l].Ch[s], rec.CustomLayerCh[l][s]);
        MoveBytes<D>(w.CustomLayer[l].Name, rec.Console.CustomLayerName[l]);
    }
    for (int b = 0; b < 16; ++b)
        if (auto* d = DspOf(rec, Hv470Ch::Bus.At(b), ctx)) Move<D>(&w.MixAssignPrePost[b], &d->MixAssignPrePost);
    // D-NOTCH units 1-8 take INPUT 1-48; units 9-16 are not used.
    for (int u = 0; u < 16; ++u) {
        if (u < 8) {
            MovePlusOne<D>(w.DnotchUnit[u], pu.DnotchAssign[u], 48);
        } else {
            if constexpr (D == Pack) w.DnotchUnit[u] = 0;
            else pu.DnotchAssign[u] = 255;
        }
    }
    for (int m = 0; m < 16; ++m)
        if (auto* d = DspOf(rec, Hv470Ch::Matrix.At(m), ctx)) Move<D>(&w.MtxEqMode[m], &d->Eq.EqMode);
    for (int s = 0; s < 8; ++s) {
        MovePlusOne<D>(w.AutoMixerCh1[s], pu.AutoMixerCh[s], kHv470ConsoleChCount);
        MovePlusOne<D>(w.AutoMixerCh2[s], pu.AutoMixerCh[8 + s], kHv470ConsoleChCount);
    }
    Move<D>(&w.AutoMixerSel1, &pu.AutoMixerSel[0]);
    Move<D>(&w.AutoMixerSel2, &pu.AutoMixerSel[1]);
    MoveAecSource<D>(w.AecRef1Src, pu.AecAssign[8].InputCh);
    MoveAecSource<D>(w.AecRef2Src, pu.AecAssign[9].InputCh);
    for (int a = 0; a < 8; ++a) {
        MoveAecSource<D>(w.Aec[a].Input, pu.AecAssign[a].InputCh);
        if constexpr (D == Pack) w.Aec[a].Ref = pu.AecAssign[a].RefSel == 204 ? 0 : 1;
        else pu.AecAssign[a].RefSel = w.Aec[a].Ref ? 205 : 204;
    }
}

// Contact inputs and outputs (system record only). An input's function
// travels + 1 with off (255) as 0; its second setting is a pattern for
// function 0 and a channel (as a wire channel code) for function 1.
template <Dir D, class WC, class Rec>
void MoveContacts(WC (&in)[4], WC (&out)[4], Rec& rec) {
    auto& pu = rec.PatchUnit;
    for (int c = 0; c < 4; ++c) {
        auto& ci = pu.ConInput[c];
        if constexpr (D == Pack) {
            in[c].Function = ToWirePlusOne(ci.Function);
            in[c].Setting = ci.Function == 0 ? ci.Setting : ci.Function == 1 ? ConsoleChToWireChCode(ci.Setting) : 0;
        } else if (in[c].Function == 0) {
            ci.Function = 255;
        } else {
            ci.Function = static_cast<uint8_t>(in[c].Function - 1);
            if (ci.Function == 0) ci.Setting = in[c].Setting;
            else if (ci.Function == 1) ci.Setting = WireChCodeToConsoleCh(in[c].Setting);
        }
        Move<D>(&out[c].Function, &pu.ConOutput[c].Function);
        Move<D>(&out[c].Setting, &pu.ConOutput[c].Setting);
    }
}

// External devices and commands of the application settings record (system
// record only). Unpacking numbers a device with a port and a command with a
// name.
template <Dir D, class WD, class WC, class App>
void MoveExternals(WD (&dev)[8], WC (&cmd)[16], App& app) {
    for (int e = 0; e < 8; ++e) {
        auto& x = app.ExtDevice[e];
        MoveBytes<D>(dev[e].Name, x.Name);
        MoveBytes<D>(dev[e].Password, x.PjLinkPassword);
        Move<D>(&dev[e].PjLink, &x.PjLink);
        Move<D>(&dev[e].Port, &x.TcpPort);
        MoveIpv4<D>(&dev[e].IpAddr, x.IpAddr);
        if constexpr (D == Unpack)
            if (dev[e].Port != 0) x.RegistNo = static_cast<uint8_t>(e + 1);
    }
    for (int c = 0; c < 16; ++c) {
        auto& x = app.ExtCommand[c];
        MoveBytes<D>(cmd[c].Command, x.Command);
        MoveBytes<D>(cmd[c].Name, x.Name);
        if constexpr (D == Unpack)
            if (cmd[c].Name[0] != 0) x.No = static_cast<uint8_t>(c + 1);
    }
}

// The first 9 bytes of every slot's name (the current data and pattern
// records both carry all 32).
template <Dir D, class Names, class Area>
void MovePatternNames(Names& names, Area& area) {
    for (int s = 0; s < kPatternSlotCount; ++s) MoveBytes<D>(names[s], area.PatternDataHv470[s].PatternName);
}

}  // namespace wirecodec
