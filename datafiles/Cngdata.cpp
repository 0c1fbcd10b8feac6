/*
 * Moves channel EQ and dynamics settings between the live data image and its library entries, and
 * the current data between the live image and the pattern slots. The stores and reads turn their
 * target into an index, log the action and then work on the records of the open layout, HV470 or
 * older. A store first resets the slot or entry to the default image and lays the live values over
 * it. An offline recall copies chosen byte ranges back and leaves the live map of DSP channels
 * alone. The local copying runs under a writing data scope, which a store closes before it asks
 * the mixer for a transfer.
 */
#include "Cngdata.h"

#include <cstring>

#include "Appcfg.h"
#include "Applydata.h"
#include "Chmap.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Hvfamily.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mixerdata.h"
#include "Modechg.h"
#include "Paintmsg.h"
#include "Setdata.h"

namespace {

constexpr int kCur = SETTER_TARGET_CURRENT;

MIXER_DATA_AREA& Def() { return *GetDefaultDataArea(); }
MIXER_DATA_AREA& Live() { return *GetAppData2(); }

// The index of a target of kind `kind` (0x1000, 0x2000, 0x3000) below
// `count`; -1 for another target.
int TargetIndex(int target, int kind, int count) {
    // The low byte is the index and the rest must equal the kind: 0x2003 against kind 0x2000 gives
    // 3, while 0x2010 gives 16, which a count of 16 refuses.
    if ((target & ~0xFF) != kind) return -1;
    const int n = target & 0xFF;
    return n < count ? n : -1;
}

// The console channel's live DSP channel in the open family; -1 when the
// channel or its DSP channel is invalid.
int ChDsp(int ch) {
    // The family is asked whether it holds the channel before the DSP lookup, so DspChOf is not
    // called with a foreign channel number.
    const THvFamily& family = OpenHvFamily();
    if (!family.HoldsCh(ch)) return -1;
    const int dsp = family.DspChOf(ch);
    return IsValidDspCh(dsp) ? dsp : -1;
}

const char* ChName(int ch) {
    return WithOpenRecords(TOnLayout{[ch](THv470Records) { return GetChNameByModel(ch, kHv470Family.Kind); },
                                     [ch](TOldRecords) { return GetChName(ch); }});
}

// The filter and EQ block applier of each layout, and what an EQ library
// entry keeps of the channel beside its bands (the HV470's entry its mode).
int ApplyFltEqOf(THv470Records, int flags, int target, int ch, const void* block) {
    // The record tag in the first parameter selects the overload at compile time, so one generic
    // lambda can serve both layouts.
    return ApplyFltEqBlockHv470(flags, target, ch, block);
}
int ApplyFltEqOf(TOldRecords, int flags, int target, int ch, const void* block) {
    return ApplyFltEqBlock(flags, target, ch, block);
}
void KeepEqMode(EQ_LIBRARY_ENTRY_HV470& e, BYTE mode) { e.Eq.EqMode = mode; }
void KeepEqMode(EQ_LIBRARY_ENTRY&, BYTE) {}

// `name` into a fixed field: at most `max` characters, the rest zeros.
void PutName(char* field, size_t size, size_t max, const char* name) {
    // Zeroing first pads short names and leaves the field empty for a null name. A terminating
    // zero is certain only when `max` is below `size`; with the two equal, a name of full length
    // fills the field without one.
    std::memset(field, 0, size);
    if (name) std::memcpy(field, name, strnlen(name, max));
}

// Byte ranges between a pattern slot and the current (or system) data.
void SlotToCur(GST_CMN_CURRENT_DATA_FMT_HV470& cur, const PATTERN_SLOT_HV470& slot, long curOff, size_t size) {
    // `curOff` counts from the start of the current data, and the slot offset is derived from it.
    // Only the start of a range is mapped, so its bytes must lie together in the slot as they do
    // in the current data.
    std::memcpy(reinterpret_cast<BYTE*>(&cur) + curOff,
                reinterpret_cast<const BYTE*>(&slot) + PatternSlotOffsetHv470(curOff), size);
}
void CurToSlot(PATTERN_SLOT_HV470& slot, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, long curOff, size_t size) {
    std::memcpy(reinterpret_cast<BYTE*>(&slot) + PatternSlotOffsetHv470(curOff),
                reinterpret_cast<const BYTE*>(&cur) + curOff, size);
}
void SlotToCurOld(GST_CMN_CURRENT_DATA_FMT& cur, const PATTERN_SLOT& slot, long curOff, size_t size) {
    std::memcpy(reinterpret_cast<BYTE*>(&cur) + curOff,
                reinterpret_cast<const BYTE*>(&slot) + PatternSlotOffsetOld(curOff), size);
}
void CurToSlotOld(PATTERN_SLOT& slot, const GST_CMN_CURRENT_DATA_FMT& cur, long curOff, size_t size) {
    std::memcpy(reinterpret_cast<BYTE*>(&slot) + PatternSlotOffsetOld(curOff),
                reinterpret_cast<const BYTE*>(&cur) + curOff, size);
}

// What a pattern store takes from the current data: (offset, size).
struct Range {
    // Offset in the current data, not in the slot; the copy helpers translate it.
    long Off;
    size_t Size;
};
// The list is not in address order, but together the ranges cover 16 to 58560 except 48656 to
// 49071. Bytes that no range covers keep the default image's values in the slot. A range that a
// recall reads has to be covered here, or the recall brings back defaults.
constexpr Range kStoreRangesHv470[] = {
    {16, 196}, {212, 2444}, {2656, 45088}, {47744, 184}, {47928, 728}, {49072, 151}, {52871, 5690}, {49223, 3648},
};
// Here the ranges run from 16 to 18743 with one gap, 18224 to 18615.
constexpr Range kStoreRangesOld[] = {
    {16, 128}, {144, 2192}, {2336, 15040}, {17376, 192}, {17568, 656}, {18616, 128},
};
constexpr size_t kSysCopyOffset = 8;
constexpr size_t kSysCopySize = 14416;

}  // namespace

// ===========================================================================
// Pattern store
// ===========================================================================

int WritePatternToMixer(int flags, int target, const char* name) {
    const int n = TargetIndex(target, SETTER_TARGET_PATTERN, kPatternSlotCount);
    if (n < 0) return 0;
    // Logged counting from 1, so slot 0 appears as pattern 1.
    WriteLog(EV_PATTERN_STORE, LOG_CAT_DATA, unsigned(n + 1));
    const THvFamily& family = OpenHvFamily();
    if (flags & SETTER_WRITE) {
        // This scope ends with the block, before the name and the transfer request go out below.
        TDataCriticalSection lock(true);
        WithRecordsOf(
            family, TOnLayout{[&](THv470Records) {
                                  PATTERN_SLOT_HV470& slot = Live().PatternDataHv470[n];
                                  // Starting from the default slot keeps remains of the previously
                                  // stored pattern out of the bytes that the ranges below do not
                                  // write.
                                  slot = Def().PatternDataHv470[n];
                                  // Has to follow the copy of the default slot, which would
                                  // overwrite this byte.
                                  reinterpret_cast<BYTE*>(&slot)[8] = 1;
                                  // One character less than the field, so the last byte stays
                                  // zero.
                                  PutName(slot.PatternName, sizeof slot.PatternName, sizeof slot.PatternName - 1, name);
                                  for (const Range& r : kStoreRangesHv470)
                                      CurToSlot(slot, Live().CurDataHv470, r.Off, r.Size);
                                  // The system data is taken from its byte 8 on but lands at the
                                  // start of the slot's SysData. RecallOffline copies none of it
                                  // back into the live system data.
                                  std::memcpy(&slot.SysData,
                                              reinterpret_cast<const BYTE*>(&Live().SysDataHv470) + kSysCopyOffset,
                                              kSysCopySize);
                              },
                              [&](TOldRecords) {
                                  // The slot remembers its own number as the current pattern.
                                  SetCurPatternNo(SETTER_WRITE, kCur, static_cast<BYTE>(n));
                                  PATTERN_SLOT& slot = Live().PatternData[n];
                                  slot = Def().PatternData[n];
                                  reinterpret_cast<BYTE*>(&slot)[8] = 1;
                                  // The whole field may be used here, so a name of full length is
                                  // stored without a terminating zero; readers must limit the
                                  // length themselves.
                                  PutName(slot.PatternName, sizeof slot.PatternName, sizeof slot.PatternName, name);
                                  for (const Range& r : kStoreRangesOld)
                                      CurToSlotOld(slot, Live().CurData, r.Off, r.Size);
                              }});
        SetPaintPattern();
    }
    // The test is on the family, not on the send flag: the setter gets the caller's flags and
    // decides from them. A failure returns before the transfer is requested, while the slot
    // written above stays changed.
    if (family.SettersSend) {
        char field[16];
        PutName(field, sizeof field, sizeof field - 1, name);
        // Online the name goes out as a parameter of its own; a name the
        // mixer did not get is a failed store.
        if (SetPatternName(flags, target, field) != SETTER_OK) return 0;
    }
    // Offline the local store is the whole job.
    if (!(flags & SETTER_SEND)) return 1;
    // The HV470 takes a stored pattern by a mode change of its own, the
    // older family as a transfer of the slot.
    const int rc = WithRecordsOf(
        family, TOnLayout{[n](THv470Records) { return ModeChgPtnWrite(n); },
                          [n](TOldRecords) { return ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_PATTERN, 1, 0, n); }});
    // Translates the request's code into this interface's 1 for done and 0 for failed.
    return rc == MODECHG_OK ? 1 : 0;
}

// ===========================================================================
// Pattern recall
// ===========================================================================

namespace {

// Byte offsets into an HV470 DSP record, used through raw byte pointers; they must move with the
// record layout. The band switches take two bytes, 156 and 157.
constexpr size_t kPfl = 170, kTbMtxSw = 237, kEqBandSw = 156, kChLink = 423, kChOn = 168;
constexpr size_t kBusPrePost = 429, kEqMode = 14;

// A recall-flagged channel keeps its record and takes only its routing.
void RecallRouting(int ch, GST_CMN_DSPCTL_DSP_INFO_HV470& cur, const GST_CMN_DSPCTL_DSP_INFO_HV470& from,
                   const PATTERN_SLOT_HV470& slot) {
    // Source and destination use the same offset, since both are records of one layout.
    auto copy = [](void* to, const void* src, size_t off, size_t size) {
        std::memcpy(static_cast<BYTE*>(to) + off, static_cast<const BYTE*>(src) + off, size);
    };
    const bool input = Hv470Ch::Input1To32.Holds(ch);
    const bool bus = Hv470Ch::Bus.Holds(ch);
    const bool matrix = IsMatrixCh(ch);
    // An INPUT takes its BUS and its MATRIX sends, a BUS only its MATRIX sends. The three blocks
    // adjoin: 175 to 178, 179 to 210 and 211 to 218.
    if (input) {
        copy(&cur, &from, 175, 4);   // BUS assign mask and pick-off bits
        copy(&cur, &from, 179, 32);  // BUS send levels
        copy(&cur, &from, 211, 8);   // BUS pair pans
    }
    if (input || bus) {
        copy(&cur, &from, 251, 4);   // MATRIX assign mask and pick-off bits
        copy(&cur, &from, 255, 32);  // MATRIX send levels
        copy(&cur, &from, 287, 8);   // MATRIX pair pans
    }
    // A MATRIX has its routing in the records of the BUSes that feed it, so this branch uses
    // neither `cur` nor `from` and edits one matrix's share of each BUS record.
    if (matrix) {
        // The matrix's own bit, level and pan in the records of the 16 BUSes.
        const int m = Hv470Ch::Matrix.IndexOf(ch);
        GST_CMN_CURRENT_DATA_FMT_HV470& data = *GetCurDataHv470();
        for (int b : Hv470Ch::Bus) {
            // The same BUS may sit on different DSP channels in the live data and in the slot, so
            // each side is looked up in its own table, and the BUS is skipped when either has
            // none.
            const int dsp = GetDspChHv470(b, &data);
            const int slotDsp = slot.ChStatus[b].DspCh;
            if (!IsValidDspCh(dsp) || !IsValidDspCh(slotDsp)) continue;
            BYTE* to = reinterpret_cast<BYTE*>(&data.DspInfo[dsp]);
            const BYTE* src = reinterpret_cast<const BYTE*>(&slot.DspInfo[slotDsp]);
            // The assign mask is the word at 251 and the pick-off bits are the word at 253. Both
            // offsets are odd, hence the memcpy into aligned variables.
            for (size_t word : {size_t(251), size_t(253)}) {
                WORD t, s;
                std::memcpy(&t, to + word, 2);
                std::memcpy(&s, src + word, 2);
                // Only bit m changes. With m = 3, live 0x00F0 and stored 0x000F, the result is
                // 0x00F8: bit 3 comes from the slot and the other matrices keep theirs.
                t = static_cast<WORD>((t & ~(1u << m)) | (s & (1u << m)));
                std::memcpy(to + word, &t, 2);
            }
            // Levels take two bytes per matrix, so m = 3 is at 261.
            copy(to, src, 255 + 2 * m, 2);
            // A pan byte belongs to a pair: m = 2 and m = 3 both copy byte 288, so recalling one
            // of them sets the pan of both.
            copy(to, src, 287 + m / 2, 1);
        }
    }
}

// Takes no data scope itself; the caller must hold the writing one. Live records are found through
// the live ChStatus and stored ones through the slot's, so a pattern stored under another DSP
// assignment still reaches the right channels.
void RecallOffline(int n) {
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = Live().CurDataHv470;
    const PATTERN_SLOT_HV470& slot = Live().PatternDataHv470[n];

    // 1. Names, custom layers, head-amp port settings.
    SlotToCur(cur, slot, 49999, 2752);
    // Ends at 49998, directly before the range copied above.
    SlotToCur(cur, slot, 49311, 688);
    // Four pieces of 16 bytes at 118, 134, 150 and 166, together 118 to 181.
    for (int i = 0; i < 4; ++i) SlotToCur(cur, slot, 118 + 16 * i, 16);
    SlotToCur(cur, slot, 48616, 8);
    SlotToCur(cur, slot, 48624, 8);

    // 2. The channels.
    auto recalled = [](int ch) {
        return Hv470Ch::Input1To32.Holds(ch) || Hv470Ch::Bus.Holds(ch) || ch == Hv470Ch::TbOsc || IsMatrixCh(ch);
    };
    // The loop ends at the last MATRIX channel, so `recalled` can only admit channels numbered up
    // to there.
    for (int ch = 0; ch <= Hv470Ch::Matrix.Last; ++ch) {
        if (!recalled(ch)) continue;
        const int dsp = cur.ChStatus[ch].DspCh;
        const int slotDsp = slot.ChStatus[ch].DspCh;
        if (!IsValidDspCh(dsp) || !IsValidDspCh(slotDsp)) continue;
        GST_CMN_DSPCTL_DSP_INFO_HV470& rec = cur.DspInfo[dsp];
        const GST_CMN_DSPCTL_DSP_INFO_HV470& from = slot.DspInfo[slotDsp];
        // Done before the flag is tested, so a recall-flagged channel takes these two bytes as
        // well.
        std::memcpy(&cur.IoInfo[ch], &slot.IoInfo[ch], 2);
        // The TbOsc channel ignores its recall flag here and goes on to take the full record.
        if (IsChRecallFlag(ch) && ch != Hv470Ch::TbOsc) {
            RecallRouting(ch, rec, from, slot);
            continue;
        }
        GST_CMN_CSLSTS_TBL_HV470& row = cur.ChStatus[ch];
        const GST_CMN_CSLSTS_TBL_HV470& slotRow = slot.ChStatus[ch];
        // The row is copied field by field because it also holds DspCh. Copying it whole would
        // replace the live DSP assignment that the later steps look up.
        std::memcpy(row.MuteGrp, slotRow.MuteGrp, sizeof row.MuteGrp);
        row.FaderGrp = slotRow.FaderGrp;
        row.FaderGrpState = slotRow.FaderGrpState;
        row.LinkFlag = slotRow.LinkFlag;
        // The PFL, the talkback-to-matrix switch and the band switches stay.
        BYTE kept[4];
        BYTE* raw = reinterpret_cast<BYTE*>(&rec);
        kept[0] = raw[kPfl];
        kept[1] = raw[kTbMtxSw];
        std::memcpy(kept + 2, raw + kEqBandSw, 2);
        // Replaces the whole record, so the four bytes saved above are put back straight after.
        rec = from;
        raw[kPfl] = kept[0];
        raw[kTbMtxSw] = kept[1];
        std::memcpy(raw + kEqBandSw, kept + 2, 2);
        // If the partner is flagged it kept its own settings, and a stored link would join two
        // channels that no longer match. Only the value 1 is reset; other values stay as stored.
        if ((IsChRecallFlag(ch) || IsChRecallFlag(GetPairCh(ch))) && raw[kChLink] == 1) raw[kChLink] = 0;
    }

    // 3. Groups, console settings, patches, remote units, automatic mixers, AEC.
    constexpr Range kBlocks[] = {
        {47744, 64}, {47808, 4},  {47812, 64}, {47876, 4},   {49072, 4},  {49076, 1},
        {49086, 4},  {49090, 36}, {49126, 3},  {52871, 640}, {53511, 80}, {53591, 80},
        {53671, 86}, {53797, 2},  {53781, 16}, {53801, 16},  {57145, 40},
    };
    // Fewer bytes come back than were stored: the store takes 47744 to 47927, but the blocks here
    // stop at 47879, so the live values stay from 47880 on.
    for (const Range& r : kBlocks) SlotToCur(cur, slot, r.Off, r.Size);
    // The two arrays adjoin: eight entries of 320 bytes fill 54457 to 57016, and eight of 16 bytes
    // fill 57017 to 57144.
    for (int unit = 0; unit < 8; ++unit) {
        SlotToCur(cur, slot, 57017 + 16 * unit, 16);
        SlotToCur(cur, slot, 54457 + 320 * unit, 320);
    }
    // Both lookups give null when the channel has no valid DSP channel, so their results need a
    // test before use.
    auto slotRecOf = [&](int ch) -> const BYTE* {
        const int slotDsp = slot.ChStatus[ch].DspCh;
        return IsValidDspCh(slotDsp) ? reinterpret_cast<const BYTE*>(&slot.DspInfo[slotDsp]) : nullptr;
    };
    auto curRecOf = [&](int ch) -> BYTE* {
        const int dsp = cur.ChStatus[ch].DspCh;
        return IsValidDspCh(dsp) ? reinterpret_cast<BYTE*>(&cur.DspInfo[dsp]) : nullptr;
    };
    // This loop and the next also reach the recall-flagged channels, whose records step 2 did not
    // replace. For the others the byte already equals the slot's.
    for (int b : Hv470Ch::Bus)
        if (BYTE* to = curRecOf(b); to && slotRecOf(b)) to[kBusPrePost] = slotRecOf(b)[kBusPrePost];
    for (int m : Hv470Ch::Matrix)
        if (BYTE* to = curRecOf(m); to && slotRecOf(m)) to[kEqMode] = slotRecOf(m)[kEqMode];

    // 4. The number of the current pattern.
    SetCurPatternNo(SETTER_WRITE, kCur, static_cast<BYTE>(n));

    // 5. The band switches of the MATRIX channels and INPUT 1-32 start cleared.
    for (int ch = 0; ch <= Hv470Ch::Matrix.Last; ++ch) {
        // Flagged channels are included. BUS and TbOsc channels are not, and keep the switches
        // that step 2 saved for them.
        if (!(Hv470Ch::Input1To32.Holds(ch) || IsMatrixCh(ch))) continue;
        if (BYTE* rec = curRecOf(ch)) std::memset(rec + kEqBandSw, 0, 2);
    }
    // Runs once the mute group fields and the group blocks are in place, and before step 6, which
    // then writes the MATRIX channels' on and mute bytes directly.
    RefreshMuteGroups();

    // 6. A MATRIX channel's on switch and its mute state follow the pattern.
    for (int ch : Hv470Ch::Matrix) {
        if (IsChRecallFlag(ch)) continue;
        BYTE* rec = curRecOf(ch);
        if (!rec) continue;
        const BYTE* from = slotRecOf(ch);
        // Any non-zero stored value becomes 1. A channel without a valid record in the slot is
        // switched off.
        const BYTE on = from && from[kChOn] ? 1 : 0;
        rec[kChOn] = on;
        cur.ChStatus[ch].MuteState[0] = on;
        cur.ChStatus[ch].MuteState[1] = on;
    }
    SetPaintAll();
}

// Like RecallOffline, relies on the caller's writing data scope.
void RecallOfflineOld(int n) {
    GST_CMN_CURRENT_DATA_FMT& cur = Live().CurData;
    const PATTERN_SLOT& slot = Live().PatternData[n];
    SlotToCurOld(cur, slot, 82, 32);
    // Read once, so that the whole recall goes by one answer.
    const bool metering = IsMeterActive();
    for (int ch = 0; ch < kOldConsoleChCount; ++ch) {
        // In this layout a flagged channel is left entirely alone: neither routing nor IoInfo is
        // taken from the slot.
        if (IsChRecallFlag(ch) || OldCh::TbAnnAir.Holds(ch)) continue;
        const int dsp = cur.ChStatus[ch].DspCh;
        const int slotDsp = slot.ChStatus[ch].DspCh;
        if (!IsValidDspCh(dsp) || !IsValidDspCh(slotDsp)) continue;
        GST_CMN_CSLSTS_TBL& row = cur.ChStatus[ch];
        const GST_CMN_CSLSTS_TBL& slotRow = slot.ChStatus[ch];
        std::memcpy(row.MuteGrp, slotRow.MuteGrp, sizeof row.MuteGrp);
        row.FaderGrp = slotRow.FaderGrp;
        row.FaderGrpState = slotRow.FaderGrpState;
        row.LinkFlag = slotRow.LinkFlag;
        std::memcpy(&cur.IoInfo[ch], &slot.IoInfo[ch], 2);
        GST_CMN_DSPCTL_DSP_INFO& rec = cur.DspInfo[dsp];
        // A copy by value, not a reference, because the next statement overwrites the record it
        // was taken from.
        const GST_CMN_DSPCTL_DSP_INFO kept = rec;
        rec = slot.DspInfo[slotDsp];
        rec.Pfl = kept.Pfl;
        rec.Assign.TbMtxSw = kept.Assign.TbMtxSw;
        rec.OscSel = kept.OscSel;
        rec.OscLevel = kept.OscLevel;
        // While metering is active these two channels keep the live fader level; otherwise they
        // take the pattern's like the rest.
        if ((ch == 71 || ch == 75) && metering) rec.FaderLevel = kept.FaderLevel;
    }
    // The group names and switches, then the console's settings.
    constexpr Range kBlocks[] = {
        {17376, 64}, {17440, 8}, {17448, 64}, {17512, 8}, {18624, 1}, {18616, 8}, {18638, 1}, {18639, 8}, {18647, 1},
    };
    // Bytes 18625 to 18637 lie between these blocks and keep their live values.
    for (const Range& r : kBlocks) SlotToCurOld(cur, slot, r.Off, r.Size);
    // Set after the copies, so the number recalled stands whatever the copied bytes contained.
    SetCurPatternNo(SETTER_WRITE, kCur, static_cast<BYTE>(n));
    SetPaintAll();
}

}  // namespace

int ReadPatternFromMixer(int flags, int target) {
    const int n = TargetIndex(target, SETTER_TARGET_PATTERN, kPatternSlotCount);
    if (n < 0) return 0;
    WriteLog(EV_PATTERN_RECALL, LOG_CAT_DATA, unsigned(n + 1));
    const THvFamily& family = OpenHvFamily();
    // The send flag takes precedence: with both flags set, nothing is copied from the local slot.
    if (flags & SETTER_SEND) {
        // The HV470 marks the pattern recalled before it asks for it.
        if (family.SettersSend) SetCurPatternNo(SETTER_WRITE, kCur, static_cast<BYTE>(n));
        // A result of 1 means that the request was accepted, not that the recalled data has
        // arrived.
        return ModeChgPtnRead(n) == MODECHG_OK ? 1 : 0;
    }
    if (!(flags & SETTER_WRITE)) return 0;
    // Held for the whole recall, as neither recall function takes a scope, so readers do not meet
    // a half-recalled image.
    TDataCriticalSection lock(true);
    // Both functions have the same signature, so the open layout merely selects which pointer is
    // called.
    OfOpenLayout(TByLayout<void (*)(int)>{RecallOffline, RecallOfflineOld})(n);
    return 1;
}

// ===========================================================================
// Libraries
// ===========================================================================

namespace {

// The entry's source channel; 0 when it names none of the open layout.
int EntryChannel(BYTE stored) { return IsValidConsoleCh(stored, GetAppData()->ModelKind) ? stored : 0; }

int TypeOf(int ch) { return ChTypeOf(ch, GetAppData()->ModelKind); }

// The online request that follows a library store.
int SyncLibrary(int flags, DWORD kind, int n) {
    // Without the send flag there is nothing to request, and the store counts as done.
    if (!(flags & SETTER_SEND)) return 1;
    return ModeChgSyncAll(SYNC_DIR_TO_MIXER, kind, 0, 0, n) == MODECHG_OK ? 1 : 0;
}

}  // namespace

bool CanUseEqLibrary(int target, int ch) {
    const int n = TargetIndex(target, SETTER_TARGET_EQ_LIBRARY, kLibraryEntryCount);
    if (n < 0) return false;
    // ReadEqLibrary calls this inside its own writing scope, so a reading scope must be able to
    // nest in a writing one on the same thread.
    TDataCriticalSection lock(false);
    const int dsp = ChDsp(ch);
    if (dsp < 0) return false;
    const int kind = GetAppData()->ModelKind;
    BYTE entryCh, entryMode, mode;
    WithOpenRecords([&](auto records) {
        const auto& e = records.EqLibraryOf(Live()).Entry[n];
        entryCh = e.SrcCh;
        entryMode = e.Eq.EqMode;
        mode = records.CurOf(Live()).DspInfo[dsp].Eq.EqMode;
    });
    const int src = EntryChannel(entryCh);
    const int srcType = TypeOf(src), dstType = TypeOf(ch);
    // Type 7 matches only itself: 7 with 7 passes, 7 with 3 fails, and 2 with 3 passes because
    // neither is 7. The mode and the eight-band property must agree in every case.
    return mode == entryMode && (srcType == dstType || (srcType != 7 && dstType != 7)) &&
           IsEightBandEqCh(src, kind) == IsEightBandEqCh(ch, kind);
}

int WriteEqLibrary(int flags, int target, int ch, const char* name) {
    const int n = TargetIndex(target, SETTER_TARGET_EQ_LIBRARY, kLibraryEntryCount);
    {
        TDataCriticalSection lock(true);
        const int dsp = ChDsp(ch);
        // A refused call returns before it logs or changes anything.
        if (n < 0 || dsp < 0) return 0;
        WriteLog(EV_EQ_STORE, LOG_CAT_DATA, unsigned(n + 1), ChName(ch));
        if (flags & SETTER_WRITE) {
            WithOpenRecords([&](auto records) {
                auto& e = records.EqLibraryOf(Live()).Entry[n];
                e = records.EqLibraryOf(Def()).Entry[n];
                // CanUseEqLibrary later derives the entry's channel type and band count from this
                // number.
                e.SrcCh = static_cast<BYTE>(ch);
                PutName(e.Name, sizeof e.Name, sizeof e.Name - 1, name);
                const auto& eq = records.CurOf(Live()).DspInfo[dsp].Eq;
                // The HV470's entry carries the mode its bands were set for.
                KeepEqMode(e, eq.EqMode);
                // The library target directs the values into the entry instead of the channel.
                // Only SETTER_WRITE is passed, so the single synchronisation at the end does the
                // sending.
                ApplyFltEqOf(records, SETTER_WRITE, target, ch, &eq);
            });
            SetPaintLibrary();
        }
    }
    // Called after the scope above has closed; `n` is valid here because a negative index has
    // already returned.
    return SyncLibrary(flags, SYNC_KIND_EQ_LIBRARY, n);
}

int WriteDynLibrary(int flags, int target, int ch, const char* name) {
    const int n = TargetIndex(target, SETTER_TARGET_DYN_LIBRARY, kLibraryEntryCount);
    {
        TDataCriticalSection lock(true);
        const int dsp = ChDsp(ch);
        if (n < 0 || dsp < 0) return 0;
        WriteLog(EV_DYN_STORE, LOG_CAT_DATA, unsigned(n + 1), ChName(ch));
        if (flags & SETTER_WRITE) {
            WithOpenRecords([&](auto records) {
                // Both layouts share this entry type, so no counterpart to KeepEqMode is needed.
                DYN_LIBRARY_ENTRY& e = records.DynLibraryOf(Live()).Entry[n];
                e = records.DynLibraryOf(Def()).Entry[n];
                e.SrcCh = static_cast<BYTE>(ch);
                PutName(e.Name, sizeof e.Name, sizeof e.Name - 1, name);
                // As for the EQ, the target selects the entry as destination and the live channel
                // is only the source.
                ApplyDynBlock(SETTER_WRITE, target, ch, &records.CurOf(Live()).DspInfo[dsp].Dynamics);
            });
            SetPaintLibrary();
        }
    }
    return SyncLibrary(flags, SYNC_KIND_DYN_LIBRARY, n);
}

int ReadEqLibrary(int flags, int target, int ch) {
    const int n = TargetIndex(target, SETTER_TARGET_EQ_LIBRARY, kLibraryEntryCount);
    TDataCriticalSection lock(true);
    // The suitability test comes before the log and the setters, so an unsuitable entry leaves the
    // channel untouched.
    if (n < 0 || ChDsp(ch) < 0 || !CanUseEqLibrary(target, ch)) return 0;
    WriteLog(EV_EQ_READ, LOG_CAT_DATA, unsigned(n + 1), ChName(ch));
    // With the caller's flags: online the setters send what they change.
    const int rc = WithOpenRecords(
        [&](auto records) { return ApplyFltEqOf(records, flags, kCur, ch, &records.EqLibraryOf(Live()).Entry[n].Eq); });
    // The applier reports success as 0, the reverse of this function's result.
    return rc == 0 ? 1 : 0;
}

int ReadDynLibrary(int flags, int target, int ch) {
    const int n = TargetIndex(target, SETTER_TARGET_DYN_LIBRARY, kLibraryEntryCount);
    TDataCriticalSection lock(true);
    // Dynamics entries have no suitability test; a valid channel is enough.
    if (n < 0 || ChDsp(ch) < 0) return 0;
    WriteLog(EV_DYN_READ, LOG_CAT_DATA, unsigned(n + 1), ChName(ch));
    // The explicit return type makes the lambda hand out a reference to the live entry instead of
    // a copy, which is why the scope stays open until the block has been applied.
    const DYN_LIBRARY_ENTRY& e = WithOpenRecords(
        [n](auto records) -> const DYN_LIBRARY_ENTRY& { return records.DynLibraryOf(Live()).Entry[n]; });
    return ApplyDynBlock(flags, kCur, ch, &e.Dynamics) == 0 ? 1 : 0;
}
