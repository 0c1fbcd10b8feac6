#include "Applydata.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Chmap.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvfamily.h"
#include "Log.h"
#include "Logcodes.h"
#include "Modechg.h"
#include "Mutegroup.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "Syncpacket.h"
#include "Wirecodec.h"

using namespace wirecodec;

namespace {

constexpr int kWrite = 0x01;
constexpr int kSend = 0x02;

// What a finished applier reports: it never sends, so a caller that asked
// for sending learns that nothing was sent.
int AppliedResult(int flags) { return (flags & kSend) ? 4 : 0; }

// A received wire record, checked before any byte of it is used: long
// enough for its layout, and its trailing CRC-32 that of its bytes. A
// refused record is logged and null is returned.
template <class Record>
const Record* CheckedRecord(const void* bytes, size_t length, const char* what) {
    char text[128];
    if (!bytes || length < sizeof(Record)) {
        std::snprintf(text, sizeof text, "%s データサイズ異常 (%zu)", what, bytes ? length : size_t(0));
        WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, text);
        return nullptr;
    }
    const auto* record = static_cast<const Record*>(bytes);
    const DWORD crc = WireRecordCrc(*record);
    if (crc != record->Crc) {
        std::snprintf(text, sizeof text, "%s CRCエラー (%08lX/%08lX)", what, static_cast<unsigned long>(record->Crc),
                      static_cast<unsigned long>(crc));
        WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, text);
        return nullptr;
    }
    return record;
}

// ---------------------------------------------------------------------------
// Pairs of the current data and of a pattern slot
// ---------------------------------------------------------------------------

bool IsCarriedCh(int ch) { return Hv470Ch::Input1To32.Holds(ch) || Hv470Ch::Bus.Holds(ch) || IsMatrixCh(ch); }

// A link of one side of a pair links the other side too, in the current
// data or a pattern slot.
template <class Rec>
void LinkPairPartners(Rec& rec, const Ctx& ctx) {
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        if (!IsCarriedCh(ch)) continue;
        const int partner = GetPairCh(ch);
        const auto* d = DspOf(rec, ch, ctx);
        if (d && d->ChLink == 1)
            if (auto* p = DspOf(rec, partner, ctx)) p->ChLink = 1;
        if (rec.ChStatus[ch].LinkFlag == 1) rec.ChStatus[partner].LinkFlag = 1;
    }
}

// ---------------------------------------------------------------------------
// Pattern record: the stereo sends of a slot made whole
// ---------------------------------------------------------------------------

// Source `a` (first of a stereo pair, partner `b`) into the stereo
// destination pair of send index i (its first destination): what `a` sends
// to the first destination goes to both destinations from both channels,
// as the send setters keep a stereo send in the image.
template <class Dsp>
void WholeStereoSend(Dsp& a, Dsp& b, int i, bool buses) {
    auto* aMask = buses ? &a.Assign.MixSwMask : &a.Assign.MtxSwMask;
    auto* bMask = buses ? &b.Assign.MixSwMask : &b.Assign.MtxSwMask;
    auto* aLevel = buses ? a.Assign.AuxSendLevel : a.Assign.MtxSendLevel;
    auto* bLevel = buses ? b.Assign.AuxSendLevel : b.Assign.MtxSendLevel;
    const uint16_t bits = uint16_t(3u << i);
    const bool on = (Load(aMask) >> i) & 1;
    for (auto* mask : {aMask, bMask}) Store(mask, on ? (Load(mask) | bits) : (Load(mask) & ~bits));
    const int16_t level = Load(aLevel + i);
    Store(aLevel + i + 1, level);
    Store(bLevel + i, level);
    Store(bLevel + i + 1, level);
}

// The pattern record carries stereo sends thinned to straight routing (the
// first channel of a pair to the first destination, the second to the
// second), as the mixer keeps them and as the builder sends them. The
// current data gets the left-out halves back through the send setters;
// those follow the current data's links, so a slot is made whole here by
// its own links and pair modes.
template <class Rec>
void WholeStereoSends(Rec& rec, const Ctx& ctx) {
    auto fromPair = [&](int first, int firstDest, bool buses) {
        if (!IsStereoIn(rec, first, ctx)) return;
        auto* a = DspOf(rec, first, ctx);
        auto* b = DspOf(rec, GetPairSecondCh(first), ctx);
        if (!b || b == a) return;
        for (int p = 0; p < 8; ++p)
            if (IsStereoIn(rec, firstDest + 2 * p, ctx)) WholeStereoSend(*a, *b, 2 * p, buses);
    };
    for (int in = 0; in < 32; in += 2) {
        fromPair(in, Hv470Ch::Bus.First, true);
        fromPair(in, Hv470Ch::Matrix.First, false);
    }
    for (int bus = Hv470Ch::Bus.First; bus <= Hv470Ch::Bus.Last; bus += 2) fromPair(bus, Hv470Ch::Matrix.First, false);
}

// ---------------------------------------------------------------------------
// Current data record: follow-ups after the fields are in
// ---------------------------------------------------------------------------

void FollowUpCurData(GST_CMN_CURRENT_DATA_FMT_HV470& cur, const CURDATA_PACKET_HV470& rec) {
    auto dspOf = [&](int ch) -> GST_CMN_DSPCTL_DSP_INFO_HV470* {
        const int dsp = GetDspChHv470(ch, &cur);
        return IsValidDspCh(dsp) ? &cur.DspInfo[dsp] : nullptr;
    };
    LinkPairPartners(cur, Ctx{&cur, false});
    // The builder's stereo send rule left out one side of every stereo pair
    // sent into a stereo destination pair: the send setters give it back,
    // repeating each first channel's value on its partner.
    auto stereoFirst = [&](int ch) {
        return GetPairFirstCh(ch) == ch && IsStereoChHv470(GetDspChHv470(ch, &cur), &cur);
    };
    auto restoreMatrixSends = [&](int src) {
        const auto* d = dspOf(src);
        for (int m : Hv470Ch::Matrix) {
            if (!d || !stereoFirst(m)) continue;
            const int j = Hv470Ch::Matrix.IndexOf(m);
            SetBusMxtAssHv470(SETTER_WRITE, SETTER_TARGET_CURRENT, GetDspChHv470(src, &cur), j,
                              BYTE((d->Assign.MtxSwMask >> j) & 1));
            SetSendMtx(SETTER_WRITE, SETTER_TARGET_CURRENT, GetDspChHv470(src, &cur), j, d->Assign.MtxSendLevel[j]);
        }
    };
    for (int in = 0; in < 32; ++in) {
        if (!stereoFirst(in)) continue;
        const int dsp = GetDspChHv470(in, &cur);
        const auto& d = cur.DspInfo[dsp];
        for (int b : Hv470Ch::Bus) {
            if (!stereoFirst(b)) continue;
            const int i = Hv470Ch::Bus.IndexOf(b);
            SetMixCh(SETTER_WRITE, SETTER_TARGET_CURRENT, dsp, i, BYTE((d.Assign.MixSwMask >> i) & 1));
            SetSendAux(SETTER_WRITE, SETTER_TARGET_CURRENT, dsp, i, d.Assign.AuxSendLevel[i]);
        }
        restoreMatrixSends(in);
    }
    for (int b : Hv470Ch::Bus)
        if (stereoFirst(b)) restoreMatrixSends(b);
    // Fader-group reference levels of the matrices in a group.
    for (int ch = Hv470Ch::Matrix.First; ch <= Hv470Ch::Matrix.Last; ++ch)
        if (cur.ChStatus[ch].FaderGrp != 0)
            SetChFaderGrpStateHv470(SETTER_WRITE, SETTER_TARGET_CURRENT, ch, WORD(cur.ChStatus[ch].FaderGrpState));
    // The mute state of the matrices starts again from the received on
    // switches.
    for (int ch = Hv470Ch::Matrix.First; ch <= Hv470Ch::Matrix.Last; ++ch)
        cur.ChStatus[ch].MuteState[0] = cur.ChStatus[ch].MuteState[1] = 0;
    RefreshMuteGroups();
    auto rewriteOn = [&](int ch, uint8_t on) {
        if (auto* d = dspOf(ch)) d->ChOn = on;
    };
    for (int n = 0; n < 32; ++n) rewriteOn(n, rec.Ch.Input[n].ChOn);
    for (int b = 0; b < 16; ++b) rewriteOn(Hv470Ch::Bus.At(b), rec.Ch.Bus[b].ChOn);
    for (int m = 0; m < 16; ++m) {
        const int ch = Hv470Ch::Matrix.At(m);
        rewriteOn(ch, rec.Ch.Matrix[m].ChOn);
        if (rec.Ch.Matrix[m].ChOn == 1) cur.ChStatus[ch].MuteState[0] = cur.ChStatus[ch].MuteState[1] = 1;
    }
}

// ---------------------------------------------------------------------------
// Meters
// ---------------------------------------------------------------------------

// A meter value: the bound when it lies beyond it (a value that is no number
// reads as the lower bound), else truncated toward zero.
int32_t ClampMeter(float v, int32_t lo, int32_t hi) {
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v > static_cast<float>(hi)) return hi;
    return static_cast<int32_t>(v);
}

float MeterFloat(const uint8_t* body, size_t offset) {
    float v;
    std::memcpy(&v, body + offset, sizeof v);
    return v;
}

// Console channel of meter triple e: INPUT 1-32, BUS 1-16, MATRIX 1-16.
int MeterCh(int e) { return e < 32 ? e : e < 48 ? e + 16 : e + 19; }

}  // namespace

// ---------------------------------------------------------------------------
// Wire records
// ---------------------------------------------------------------------------

int ApplySysDataPacket(int flags, const void* bytes, size_t length) {
    TDataCriticalSection scope(true);
    const auto* rec = CheckedRecord<SYSDATA_PACKET_HV470>(bytes, length, "システムデータ");
    if (!rec) return 2;
    if (flags & kWrite) {
        auto& cur = *GetCurDataHv470();
        auto& sys = *GetSysDataHv470();
        const Ctx ctx{&cur, false};
        std::memcpy(sys.SysHeader, rec->SysHeader, sizeof sys.SysHeader);
        cur.Settings.LevelPeakHold = rec->Settings.LevelPeakHold;
        // A new scope of the manual switch goes through its setter, which
        // lets the mute groups follow.
        if (rec->Settings.ManualItemSel != cur.Settings.ManualItemSel)
            SetSysManualItemSel(SETTER_WRITE, rec->Settings.ManualItemSel);
        MoveSysSettings<Unpack>(rec->Settings, cur, sys);
        MoveUnits<Unpack>(rec->Unit, cur);
        MoveAssignBlock<Unpack>(rec->Assign, cur, ctx);
        MoveContacts<Unpack>(rec->ConInput, rec->ConOutput, cur);
        MoveExternals<Unpack>(rec->ExtDevice, rec->ExtCommand, *GetAppData());
    }
    SetPaintAll();
    return AppliedResult(flags);
}

int ApplyCurDataPacket(int flags, const void* bytes, size_t length) {
    TDataCriticalSection scope(true);
    const auto* rec = CheckedRecord<CURDATA_PACKET_HV470>(bytes, length, "カレントデータ");
    if (!rec) return 2;
    if (flags & kWrite) {
        auto& cur = *GetCurDataHv470();
        const Ctx ctx{&cur, false};
        std::memcpy(cur.HeaderWord, rec->Head.HeaderWord, sizeof cur.HeaderWord);
        std::memcpy(cur.Console.MuteGrpMaster, rec->Head.MuteGrpMaster, sizeof cur.Console.MuteGrpMaster);
        MovePlusOne<Unpack>(rec->Head.CurPatternNo, cur.Console.CurPatternNo, kPatternSlotCount);
        cur.ToolLock = rec->Head.ToolLock;
        MoveChannelPart<Unpack>(rec->Ch, cur, ctx);
        MovePatternNames<Unpack>(rec->Ch.PatternName, *GetAppData2());
        FollowUpCurData(cur, *rec);
    }
    SetPaintAll();
    return AppliedResult(flags);
}

int ApplyPatternPacket(int flags, int slot, const void* bytes, size_t length) {
    if (slot < 0 || slot >= kPatternSlotCount) return 2;
    TDataCriticalSection scope(true);
    char what[32];
    std::snprintf(what, sizeof what, "パターンデータ No.%d", slot + 1);
    const auto* rec = CheckedRecord<PATTERN_PACKET_HV470>(bytes, length, what);
    if (!rec) return 2;
    if (flags & kWrite) {
        auto& cur = *GetCurDataHv470();
        auto& pat = *GetPatternDataHv470(slot);
        const Ctx ctx{&cur, true};
        std::memcpy(cur.HeaderWord, rec->Head.HeaderWord, sizeof cur.HeaderWord);
        cur.ToolLock = rec->Head.ToolLock;
        std::memcpy(pat.Console.MuteGrpMaster, rec->Head.MuteGrpMaster, sizeof pat.Console.MuteGrpMaster);
        // The AEC rows come first: the record's AEC unit settings belong to
        // the channels that the same record assigns.
        MoveAssignBlock<Unpack>(rec->Assign, pat, ctx);
        MoveChannelPart<Unpack>(rec->Ch, pat, ctx);
        MoveUnits<Unpack>(rec->Unit, pat);
        MoveSysSettings<Unpack>(rec->Settings, pat, pat.SysData);
        // The slot's pair modes are in: its pairs and stereo sends follow.
        LinkPairPartners(pat, ctx);
        WholeStereoSends(pat, ctx);
    }
    SetPaintPattern();
    return AppliedResult(flags);
}

int ApplyMeterPacket(int flags, const void* body, size_t length) {
    if (!OpenHvFamily().Serves(SETTER_MODEL_HV470)) return 1;
    TDataCriticalSection scope(true);
    if (!body || length < METER_BODY_SIZE) {
        char text[64];
        std::snprintf(text, sizeof text, "レベルメーター データサイズ異常 (%zu)", body ? length : size_t(0));
        WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, text);
        return 2;
    }
    if (flags & kWrite) {
        const auto* b = static_cast<const uint8_t*>(body);
        auto& meter = *GetMeterDataHv470();
        auto& cur = *GetCurDataHv470();
        meter.MeterHead = b[0];
        for (int e = 0; e < 64; ++e) {
            const int dsp = GetDspChHv470(MeterCh(e), &cur);
            if (!IsValidDspCh(dsp)) continue;
            METER_CH_ENTRY_HV470& m = meter.ChMeter[dsp];
            m.Level = ClampMeter(MeterFloat(b, 4 + 12 * e), -70, 20);
            m.Dyn1 = ClampMeter(MeterFloat(b, 8 + 12 * e), -255, 0);
            m.Dyn2 = ClampMeter(MeterFloat(b, 12 + 12 * e), -40, 0);
        }
        const int32_t tbOsc = ClampMeter(MeterFloat(b, 772), -70, 24);
        meter.TbOscLevel = tbOsc;
        const int tbDsp = GetDspChHv470(Hv470Ch::TbOsc, &cur);
        if (IsValidDspCh(tbDsp)) meter.ChMeter[tbDsp].Level = tbOsc;
        for (int i = 0; i < 8; ++i) {
            const int dsp = GetDspChHv470(cur.PatchUnit.AecAssign[i].InputCh, &cur);
            for (int k = 0; k < 4; ++k) {
                const int32_t v = ClampMeter(MeterFloat(b, 776 + 16 * i + 4 * k), -48, 20);
                meter.AecMeterGrp[i][k] = v;
                if (IsValidDspCh(dsp)) cur.DspInfo[dsp].SetAecMeter(k, v);
            }
        }
    }
    SetPaintMeter();
    SetPaintDynGrafCur();
    return AppliedResult(flags);
}

// ---------------------------------------------------------------------------
// Whole records and small blocks
// ---------------------------------------------------------------------------

namespace {

// Copies a whole record under a writing scope with the common contract.
template <class Record>
int CopyRecord(int flags, Record* to, const Record* from, size_t count = sizeof(Record)) {
    TDataCriticalSection scope(true);
    if ((flags & kWrite) && from) std::memcpy(to, from, count);
    SetPaintAll();
    return AppliedResult(flags);
}

}  // namespace

int SetSysDataAll(int flags, const GST_CMN_SYSTEM_DATA_FMT* record) { return CopyRecord(flags, GetSysData(), record); }

int SetSysDataAllHv470(int flags, const GST_CMN_SYSTEM_DATA_FMT_HV470* record) {
    return CopyRecord(flags, GetSysDataHv470(), record);
}

int SetSysData2All(int flags, const GST_CMN_SYSTEM_DATA_2_FMT* record, int whole) {
    return CopyRecord(flags, GetSysData2(), record,
                      whole ? sizeof(GST_CMN_SYSTEM_DATA_2_FMT) : offsetof(GST_CMN_SYSTEM_DATA_2_FMT, LabelImage));
}

int SetCurDataAll(int flags, const GST_CMN_CURRENT_DATA_FMT* record) {
    TDataCriticalSection scope(true);
    if ((flags & kWrite) && record) {
        auto& cur = *GetCurData();
        if (!(flags & SETTER_PLAIN) && record->Settings.ManualItemSel != cur.Settings.ManualItemSel)
            MuteManualScopeChanged();
        std::memcpy(&cur, record, offsetof(GST_CMN_CURRENT_DATA_FMT, LastByte));
        cur.LastByte = record->LastByte;
    }
    SetPaintAll();
    return AppliedResult(flags);
}

int SetCurDataAllHv470(int flags, const GST_CMN_CURRENT_DATA_FMT_HV470* record) {
    TDataCriticalSection scope(true);
    if ((flags & kWrite) && record) {
        auto& cur = *GetCurDataHv470();
        if (!(flags & SETTER_PLAIN) && record->Settings.ManualItemSel != cur.Settings.ManualItemSel)
            MuteManualScopeChanged();
        std::memcpy(&cur, record, sizeof cur);
        RefreshMuteGroups();
        for (int ch = 0; ch < 48; ++ch) {
            const int dsp = GetDspChHv470(ch, &cur);
            if (IsValidDspCh(dsp)) SetChOn(SETTER_WRITE, SETTER_TARGET_CURRENT, dsp, record->DspInfo[dsp].ChOn);
        }
    }
    SetPaintAll();
    return AppliedResult(flags);
}

// ---------------------------------------------------------------------------
// Filter/EQ and dynamics blocks
// ---------------------------------------------------------------------------

namespace {

// A value of a block, by its DSP record offset.
template <class T = uint8_t>
T BlockValue(const void* block, size_t recordOffset, size_t blockStart) {
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(block) + (recordOffset - blockStart), sizeof v);
    return v;
}

// The console channel's DSP channel in the open family, or -1 when the
// channel lies outside the family's layout or has no DSP record.
int BlockDspCh(int ch, bool hv470) {
    const int last = hv470 ? kHv470ConsoleChCount : kOldConsoleChCount - 1;
    if (ch < 0 || ch >= last) return -1;
    const int dsp = hv470 ? GetDspChHv470(ch, GetCurDataHv470()) : GetDspChOld(ch, GetCurData());
    return IsValidDspCh(dsp) ? dsp : -1;
}

}  // namespace

int ApplyFltEqBlockHv470(int flags, int target, int ch, const void* block) {
    TDataCriticalSection scope(true);
    const int dsp = BlockDspCh(ch, true);
    if (dsp < 0 || !block) return 2;
    constexpr size_t kStart = 14;
    auto byteAt = [&](size_t off) { return BlockValue<uint8_t>(block, off, kStart); };
    auto bandBase = [](int n) { return size_t(20 + 8 * n); };
    auto applyBand = [&](int n) {
        SetEqQ(flags, target, dsp, n, byteAt(bandBase(n) + 2));
        SetEqFHv470(flags, target, dsp, n, BlockValue<WORD>(block, bandBase(n), kStart), 1);
        SetEqGain(flags, target, dsp, n, BlockValue<WORD>(block, bandBase(n) + 4, kStart));
    };
    auto applyXover = [&](int band) {  // 12 the crossover HPF, 13 the LPF
        SetEqFHv470(flags, target, dsp, band, BlockValue<WORD>(block, band == 12 ? 116 : 120, kStart), 1);
    };

    if (ChTypeIn(ChTypeOf(ch, MODEL_KIND_HV470), {1, 6, 17})) {
        SetHpf(flags, target, dsp, byteAt(16));
        SetHpfSw(flags, target, dsp, byteAt(17));
    }
    SetEqSw(flags, target, dsp, byteAt(15));
    if (ch <= Hv470Ch::Input1To32.Last) {
        for (int n = 0; n < 4; ++n) applyBand(n);
    } else if (IsMatrixCh(ch)) {
        // The bands of the block's mode: the crossover filters take bands
        // 0/1 (HPF) and 2/3 (LPF).
        switch (byteAt(14)) {
            case 3:
                applyXover(12);
                applyXover(13);
                break;
            case 2:
                applyXover(12);
                applyBand(2);
                applyBand(3);
                break;
            case 1:
                applyXover(13);
                applyBand(0);
                applyBand(1);
                break;
            default:
                for (int n = 0; n < 4; ++n) applyBand(n);
                break;
        }
        if (Hv470Ch::Matrix1To8.Holds(ch)) {  // MATRIX 1-8 have twelve bands
            for (int n = 4; n <= 10; ++n) applyBand(n);
            applyBand(11);
        }
    }
    return 0;
}

int ApplyFltEqBlock(int flags, int target, int ch, const void* block) {
    TDataCriticalSection scope(true);
    const int dsp = BlockDspCh(ch, false);
    if (dsp < 0 || !block) return 2;
    constexpr size_t kStart = 14;
    auto byteAt = [&](size_t off) { return BlockValue<uint8_t>(block, off, kStart); };
    const uint8_t mode = byteAt(14);
    if (ChTypeIn(ChTypeOf(ch, GetAppData()->ModelKind), {1, 4, 5, 6, 8, 9})) {
        SetHpf(flags, target, dsp, byteAt(16));
        SetHpfSw(flags, target, dsp, byteAt(17));
    }
    SetEqSwOld(flags, target, dsp, byteAt(15));
    if (mode == 1 && GetCurData()->DspInfo[dsp].Eq.EqMode == 1)
        for (int b = 0; b < 32; ++b) SetGeqFader(flags, target, dsp, b, byteAt(kStart + 30 + b));
    if ((target & 0xFF00) == SETTER_TARGET_EQ_LIBRARY) SetEqXoverMode(flags, target, dsp, mode, 1);
    return 0;
}

namespace {

// How each layout takes a dynamics block: which applier's channels, whether
// the threshold is stored as 60 - the block's, the DYN switch's setter (the
// older strips show one switch, the gate's and the compressor's together)
// and the channel types with a gate.
struct TDynBlockRule {
    bool hv470Layout;
    bool thresholdFrom60;
    int (*setOn)(int flags, int target, int dsp, BYTE value);
    bool (*gateType)(int type);
};
constexpr TByLayout<TDynBlockRule> kDynBlock{{true, true, SetDynOn,
                                              [](int type) {
                                                  return ChTypeIn(type, {1, 6, 17});
                                              }},
                                             {false, false, SetDynOnOld, [](int type) {
                                                  return ChTypeIn(type, {1, 4, 5, 6, 8, 9});
                                              }}};

}  // namespace

int ApplyDynBlock(int flags, int target, int ch, const void* block) {
    TDataCriticalSection scope(true);
    const TDynBlockRule& rule = OfOpenLayout(kDynBlock);
    const int dsp = BlockDspCh(ch, rule.hv470Layout);
    if (dsp < 0 || !block) return 2;
    // Bytes of the block: 0 gate on, 1..3 gate threshold, attack, release,
    // 4 compressor threshold (as stored), 5..7 ratio, attack, release,
    // 8 depth, 9 gain.
    const auto* b = static_cast<const uint8_t*>(block);
    SetDynCompDepth(flags, target, dsp, b[8]);
    // The threshold setter stores 60 - its argument.
    SetDynCompTh(flags, target, dsp, WORD(rule.thresholdFrom60 ? 60 - b[4] : b[4]));
    SetDynCompRatio(flags, target, dsp, b[5]);
    SetDynCompAtt(flags, target, dsp, b[6]);
    SetDynCompRls(flags, target, dsp, b[7]);
    SetDynCompGain(flags, target, dsp, b[9]);
    // The older strips show one DYN switch, the gate's and the compressor's together.
    rule.setOn(flags, target, dsp, b[0]);
    if (rule.gateType(ChTypeOf(ch, GetAppData()->ModelKind))) {
        SetDynGateTh(flags, target, dsp, b[1]);
        SetDynGateAtt(flags, target, dsp, b[2]);
        SetDynGateRls(flags, target, dsp, b[3]);
    }
    return 0;
}

int SetConsoleVersion(int flags, const uint8_t* block) {
    TDataCriticalSection scope(true);
    if ((flags & kWrite) && block) {
        // The HV470 keeps the versions beside its meters, the older family in its meter record.
        constexpr TByLayout<uint8_t* (*)()> kVersion{GetConsoleVersionData,
                                                     [] { return GetMeterData()->ConsoleVersion; }};
        uint8_t* to = OfOpenLayout(kVersion)();
        std::memcpy(to, block, 32);
    }
    SetPaintVersion();
    return AppliedResult(flags);
}

namespace {
// Both header words of the open family's current data.
void StoreHeaderWords(DWORD word0, DWORD word1) {
    const uint32_t words[2] = {word0, word1};
    WithOpenRecords([&](auto records) { std::memcpy(records.LiveCur().HeaderWord, words, sizeof words); });
}
}  // namespace

int ClearCurDataHeader(int flags) {
    TDataCriticalSection scope(true);
    if (flags & kWrite) StoreHeaderWords(0, 0);
    return AppliedResult(flags);
}

int SetCurDataHeader(int flags, DWORD word0, DWORD word1) {
    if (word0 == 0 && word1 == 0) return 2;
    TDataCriticalSection scope(true);
    if (flags & kWrite) StoreHeaderWords(word0, word1);
    return AppliedResult(flags);
}

int SetMeterActive(DWORD value) {
    if (MeterFlagWord().exchange(value) != value) SetPaintPermit();
    return 0;
}

int SetAllData() {
    TDataCriticalSection scope(false);
    return ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_SYSTEM | SYNC_KIND_CURRENT | SYNC_KIND_PATTERN, 0, 1,
                          SYNC_ALL_PATTERNS) == MODECHG_OK
               ? 0
               : 3;
}
