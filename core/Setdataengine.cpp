/*
 * Carries a setter call from its arguments to the data image and the mixer. For a field described
 * by a DspParam, RunDspParam checks the arguments, has DecodeTarget turn the target code into a
 * Target, finds the bytes through DspFieldAt, stores them, sends them through SendEntry and
 * repeats the edit for the stereo partner. The image behind GetAppData2 is shared state. The
 * functions that return addresses in it take no lock and don't check dsp, ch or the index, so
 * callers must hold TDataCriticalSection and validate first.
 */
#include "Setdataengine.h"

#include <cstring>

namespace setdata {

namespace {

constexpr int kSlotCount = kPatternSlotCount;    // pattern slots 0..31
constexpr int kEntryCount = kLibraryEntryCount;  // library entries 0..15

// DSP record bytes that a library entry keeps, and where.
constexpr size_t kEqEntryFirst = 14;  // EQ entry: DSP 14..180 at entry offset - 5
constexpr size_t kEqEntryLast = 180;
constexpr size_t kEqEntryLastOld = 100;  // older EQ entry: DSP 14..100
constexpr size_t kDynEntryFirst = 2;     // dynamics entry: DSP 2..13 at entry offset + 7
constexpr size_t kDynEntryLast = 13;

// `size` must be at least 1. Both ends have to fit: in 14..180 a two-byte field at 179 passes,
// while one at 180 would need byte 181 and fails.
bool Covers(size_t first, size_t last, size_t offset, size_t size) {
    return offset >= first && offset + size - 1 <= last;
}

// Little-endian bytes of a value, as the image and the wire keep them.
void PutLe(BYTE* to, int value, size_t size) {
    // The cast to unsigned keeps the shift defined for negative values. 300 in two bytes becomes
    // 2C 01. The size may be at most 4, the width of the value.
    for (size_t i = 0; i < size; ++i) to[i] = static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i));
}

}  // namespace

// The high byte of the code is the kind and the low byte the index: 0x1003 is pattern slot 3, and
// 0x1020 fails because slots end at 31. False means a range error, and *out may then hold the bad
// index. A kind that is unknown or not in `writes` returns true with a default Target and its
// index unchecked, so the caller carries on without storing.
bool DecodeTarget(int target, uint8_t writes, Target* out) {
    *out = Target{};
    if (target < 0 || target > 0xFFFF) return true;
    const int index = target & 0xFF;
    switch (target >> 8) {
        case 0x00:
            if (writes & TGT_CURRENT) *out = {TargetKind::Current, 0};
            return true;
        case 0x10:
            if (!(writes & TGT_PATTERN)) return true;
            *out = {TargetKind::Pattern, index};
            return index < kSlotCount;
        case 0x20:
            if (!(writes & TGT_EQ_LIB)) return true;
            *out = {TargetKind::EqLibrary, index};
            return index < kEntryCount;
        case 0x30:
            if (!(writes & TGT_DYN_LIB)) return true;
            *out = {TargetKind::DynLibrary, index};
            return index < kEntryCount;
        default: return true;
    }
}

GST_CMN_DSPCTL_DSP_INFO_HV470* DspRecord470(const Target& t, int dsp) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurDataHv470.DspInfo[dsp];
        case TargetKind::Pattern: return &a->PatternDataHv470[t.Index].DspInfo[dsp];
        default: return nullptr;
    }
}

GST_CMN_DSPCTL_DSP_INFO* DspRecordOld(const Target& t, int dsp) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurData.DspInfo[dsp];
        case TargetKind::Pattern: return &a->PatternData[t.Index].DspInfo[dsp];
        default: return nullptr;
    }
}

// Rows are indexed by console channel, not by DSP channel as in DspRecord470.
GST_CMN_CSLSTS_TBL_HV470* StatusRow470(const Target& t, int ch) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurDataHv470.ChStatus[ch];
        case TargetKind::Pattern: return &a->PatternDataHv470[t.Index].ChStatus[ch];
        default: return nullptr;
    }
}

GST_CMN_CSLSTS_TBL* StatusRowOld(const Target& t, int ch) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurData.ChStatus[ch];
        case TargetKind::Pattern: return &a->PatternData[t.Index].ChStatus[ch];
        default: return nullptr;
    }
}

// A library entry is addressed by t.Index alone and dsp is ignored, so both sides of a stereo pair
// reach the same entry.
GST_CMN_DSPCTL_EQ_INFO_HV470* EqInfo470(const Target& t, int dsp) {
    if (t.Kind == TargetKind::EqLibrary) return &GetAppData2()->LibraryDataHv470.Entry[t.Index].Eq;
    GST_CMN_DSPCTL_DSP_INFO_HV470* r = DspRecord470(t, dsp);
    return r ? &r->Eq : nullptr;
}

GST_CMN_DSPCTL_DYNAMICS_INFO* DynInfo470(const Target& t, int dsp) {
    if (t.Kind == TargetKind::DynLibrary) return &GetAppData2()->DspLibraryHv470.Entry[t.Index].Dynamics;
    GST_CMN_DSPCTL_DSP_INFO_HV470* r = DspRecord470(t, dsp);
    return r ? &r->Dynamics : nullptr;
}

// Callers give the offset within a DSP record for every kind of target; library entries are
// translated here. Null means that the target doesn't hold the whole field, which RunDspParam
// treats as nothing to write rather than as an error.
BYTE* DspFieldAt(bool older, const Target& t, int dsp, size_t offset, size_t size) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current:
        case TargetKind::Pattern: {
            BYTE* rec =
                older ? reinterpret_cast<BYTE*>(DspRecordOld(t, dsp)) : reinterpret_cast<BYTE*>(DspRecord470(t, dsp));
            const size_t recSize = older ? sizeof(GST_CMN_DSPCTL_DSP_INFO) : sizeof(GST_CMN_DSPCTL_DSP_INFO_HV470);
            return offset + size <= recSize ? rec + offset : nullptr;
        }
        case TargetKind::EqLibrary: {
            if (!Covers(kEqEntryFirst, older ? kEqEntryLastOld : kEqEntryLast, offset, size)) return nullptr;
            BYTE* entry = older ? reinterpret_cast<BYTE*>(&a->LibraryData.Entry[t.Index])
                                : reinterpret_cast<BYTE*>(&a->LibraryDataHv470.Entry[t.Index]);
            // Both kinds of entry place their first kept byte at entry byte 9: 14 - 5 for the EQ,
            // 2 + 7 for the dynamics.
            return entry + offset - 5;
        }
        case TargetKind::DynLibrary: {
            if (!Covers(kDynEntryFirst, kDynEntryLast, offset, size)) return nullptr;
            DYN_LIBRARY_ENTRY& e = older ? a->DspLibrary.Entry[t.Index] : a->DspLibraryHv470.Entry[t.Index];
            return reinterpret_cast<BYTE*>(&e) + offset + 7;
        }
        default: return nullptr;
    }
}

// CHG_CH85 is what is left of the family after the other tests, so a new group has to be tested
// before the last return.
uint16_t ChGroupOf(int ch) {
    if (!kHv470Family.HoldsCh(ch)) return CHG_NONE;
    if (Hv470Ch::Input1To32.Holds(ch)) return CHG_INPUT;
    if (Hv470Ch::Input33To48.Holds(ch)) return CHG_INPUT_EXT;
    if (Hv470Ch::Bus.Holds(ch)) return CHG_BUS;
    if (IsRevCh(ch)) return CHG_REV;
    if (ch == Hv470Ch::TbOsc) return CHG_TB_OSC;
    if (IsMatrixCh(ch)) return CHG_MATRIX;
    if (Hv470Ch::Main.Holds(ch)) return CHG_MAIN;
    return CHG_CH85;
}

// The first of the eight units assigned to ch wins. When there is none, *key keeps the caller's
// value; a negative ch matches no row.
bool AecUnitKey(int ch, ChKey* key) {
    const auto& rows = Cur470().PatchUnit.AecAssign;
    for (int u = 0; u < 8; ++u) {
        if (ch >= 0 && rows[u].InputCh == ch) {
            *key = {KEY_AEC, u};
            return true;
        }
    }
    return false;
}

int SendEntry(DWORD id, const ChKey& key, const void* bytes, DWORD count) {
    const int rc =
        SendParamChange(id, static_cast<WORD>(key.KeyKind), static_cast<WORD>(key.Column), 0, 0, count, bytes);
    return rc == 0 ? SETTER_OK : SETTER_SEND_FAILED;
}

int SendByte(DWORD id, const ChKey& key, int value) {
    const BYTE b = static_cast<BYTE>(value);
    return SendEntry(id, key, &b, 1);
}

int SendWord(DWORD id, const ChKey& key, int value) {
    BYTE w[2];
    PutLe(w, value, 2);
    return SendEntry(id, key, w, 2);
}

namespace {

// The DSP channel of the pair partner of `ch`, which carries the stereo `dsp`.
int PairDspOfStereo(int dsp, int ch) {
    // -1 means that no second DSP channel needs the edit: the channel is its own pair, the pair
    // has no valid DSP channel, or both share this one.
    const int pairCh = GetPairCh(ch);
    const int pairDsp = GetDspCh(pairCh);
    if (pairCh == ch || !IsValidDspCh(pairDsp) || pairDsp == dsp) return -1;
    return pairDsp;
}

}  // namespace

int StereoPartnerDsp(int dsp, int ch) { return IsStereoCh(dsp) ? PairDspOfStereo(dsp, ch) : -1; }

int StereoPartnerDspOfCarrier(int dsp, int ch) { return IsStereoChCarriedBy(dsp, ch) ? PairDspOfStereo(dsp, ch) : -1; }

int StereoOrLinkedPartnerCh(int ch) {
    if (!IsStereoCh(GetDspCh(ch)) && !IsChLinked(ch)) return -1;
    const int pairCh = GetPairCh(ch);
    return pairCh == ch ? -1 : pairCh;
}

// Returns true for a follower whose DSP channel was the last leader. A leader on DSP 5 records 5;
// a follower call for 5 then gets true and one for 6 false. Partner calls neither record nor stop.
bool StopsAtLastLeader(std::atomic<int>& last, int flags, int dsp) {
    if (flags & SETTER_PARTNER) return false;
    if (!(flags & (SETTER_LINK_FOLLOWER | SETTER_GROUP_FOLLOWER))) {
        // A drag leads from one channel move after move: the record is
        // written only when the leader changes.
        if (last.load(std::memory_order_relaxed) != dsp) last.store(dsp);
        return false;
    }
    return last.load() == dsp;
}

// Works on the stored mask alone and looks at no flag but SETTER_WRITE, so it neither sends nor
// serves a stereo partner. Switching matrix 3 on in mask 0x0001 gives 0x0009.
int SetMtxSwBit(int flags, int target, int dsp, BYTE value, int matrix, void (*repaint)(int dsp)) {
    if (!OpenServes(SETTER_MODEL_HV470)) return SETTER_NO_MODEL;
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value) || matrix < 0 || matrix > 15 ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        // The record is packed: the mask is read and written by value, never
        // through a reference to its (possibly odd) address.
        auto& assign = DspRecord470(t, dsp)->Assign;
        const unsigned mask = assign.MtxSwMask;
        assign.MtxSwMask = static_cast<uint16_t>(value ? (mask | (1u << matrix)) : (mask & ~(1u << matrix)));
        if (t.IsCurrent()) repaint(dsp);
    }
    return SETTER_OK;
}

// The checks answer in a fixed order: model, argument ranges, refused channel group, then channels
// the parameter doesn't apply to, which count as success.
int RunDspParam(const DspParam& p, int flags, int target, int dsp, int index, int value) {
    if (p.ModelTest && !OpenServes(p.Older ? SETTER_MODEL_OLD : SETTER_MODEL_HV470)) return p.ForeignResult;
    TDataCriticalSection lock(true);

    if (p.DspTest && !IsValidDspCh(dsp)) return SETTER_RANGE;
    if (p.IndexCount > 0 && (index < 0 || index >= p.IndexCount)) return SETTER_RANGE;
    if (!p.Value.Holds(value)) return SETTER_RANGE;
    Target t;
    if (!DecodeTarget(target, p.Targets, &t)) return SETTER_RANGE;
    // The partner gets the value as the caller gave it and converts it itself. Handing on the
    // stored form would apply Store twice: a threshold level 48 is stored as 12, and 12 would be
    // stored as 48.
    const int arg = value;
    if (value < p.Clamp.Lo) value = p.Clamp.Lo;
    if (value > p.Clamp.Hi) value = p.Clamp.Hi;

    const int ch = IsValidDspCh(dsp) ? FindChOfDspCh(dsp) : kNoConsoleCh;
    const uint16_t group = ChGroupOf(ch);
    if (group & p.Refused) return SETTER_NO_MODEL;
    if (!(group & p.Channels) || !IsValidDspCh(dsp)) return SETTER_OK;
    if (p.HasIndex && !p.HasIndex(ch, dsp, index)) return SETTER_OK;

    // The key first: an AEC edit for a channel that no unit takes cannot go
    // to the mixer, so it is refused before anything is written.
    const DWORD id = p.Ids ? p.Ids[index] : p.Id;
    const bool sends = (flags & SETTER_SEND) && id != 0 && (group & p.SendChannels);
    ChKey key = ChKeyOfConsoleCh(ch);
    if (p.AecKey && !AecUnitKey(ch, &key) && sends) return SETTER_RANGE;

    const int stored = p.Store ? p.Store(value, index) : value;
    const size_t offset = p.Offset + static_cast<size_t>(p.Stride) * (p.IndexCount > 0 ? index : 0);
    BYTE bytes[4];
    PutLe(bytes, stored, p.Size);
    const Target current{TargetKind::Current, 0};
    // Read before the write and from the current data, whatever the target; after a store to the
    // current data the comparison would find no change. The pointer isn't tested for null, so the
    // field must lie inside the record.
    const BYTE* before = DspFieldAt(p.Older, current, dsp, offset, p.Size);
    const bool changed = std::memcmp(before, bytes, p.Size) != 0;

    if (flags & SETTER_WRITE) {
        if (BYTE* field = DspFieldAt(p.Older, t, dsp, offset, p.Size)) {
            std::memcpy(field, bytes, p.Size);
            if (t.IsCurrent() && p.Repaint) p.Repaint(dsp);
            if (p.RepaintAny) p.RepaintAny(dsp);
        }
    }

    // The store comes first, so a failed send leaves the new value in the image and skips the
    // partner.
    if (sends && (changed || !p.OnChange)) {
        BYTE wire[4];
        PutLe(wire, p.Wire ? p.Wire(stored) : stored, p.WireSize);
        if (SendEntry(id, key, wire, p.WireSize) != SETTER_OK) return SETTER_SEND_FAILED;
    }

    if (!p.StereoPartner || (flags & SETTER_PARTNER)) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    if (partnerDsp < 0) return SETTER_OK;
    return RunDspParam(p, flags | SETTER_PARTNER, target, partnerDsp, index, arg);
}

}  // namespace setdata
