// The setter engine: what every setter of Setdata.h is built from.
//
// Internal to the setter files. It decodes targets, finds the record a target
// names, classifies console channels, keys and sends entries, follows
// partners, keeps the last-leader rule, and runs the standard order of a
// DSP-channel parameter from a constant description (DspParam): most setters
// are one description and a one-line function; the rest are written out with
// the same pieces.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Hvfamily.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "Paramsend.h"
#include "Setcatalog.h"
#include "Setdata.h"

namespace setdata {

// --- Open data --------------------------------------------------------------------------
// Whether the open family has the setters of the models `models`, the set
// the setter's catalogue entry names (SETTER_MODEL_HV470: the setters written
// for the HV470's records; SETTER_MODEL_OLD: the older family's).
inline bool OpenServes(BYTE models) { return OpenHvFamily().Serves(models); }
inline bool IsOffline() { return GetAppData()->ConnectMode == CONNECT_MODE_OFFLINE; }
inline GST_CMN_CURRENT_DATA_FMT_HV470& Cur470() { return THv470Records::LiveCur(); }
inline GST_CMN_CURRENT_DATA_FMT& CurOld() { return TOldRecords::LiveCur(); }

// --- The family test ----------------------------------------------------------------------
// The test of the setters written for one family's records, made here once:
// such a setter is its catalogue row's dispatch, Serve(row, body, arguments),
// which gives the row's ForeignResult at once when the open family lacks the
// row's Models (nothing locked, tested or written), and the body's result
// otherwise. A direct call and a call through the catalogue so take the one
// test that the row describes; the body tests no family.
template <class Body, class... A>
int Serve(const SETTER_DEF& row, Body&& body, A&&... args) {
    if (!OpenServes(row.Models)) return row.ForeignResult;
    return std::forward<Body>(body)(std::forward<A>(args)...);
}

// The row of a family's table that names the setter `name`, found while the
// program is compiled: a name that no row has stops the build.
consteval const SETTER_DEF& RowNamed(std::span<const SETTER_DEF> rows, std::string_view name) {
    for (const SETTER_DEF& row : rows)
        if (name == row.Name) return row;
    throw "no row of the table names the setter";
}

// --- Targets ------------------------------------------------------------------------------
enum class TargetKind : uint8_t { Current, Pattern, EqLibrary, DynLibrary, Other };
struct Target {
    TargetKind Kind = TargetKind::Other;
    int Index = 0;
    bool IsCurrent() const { return Kind == TargetKind::Current; }
};

// The target kinds a setter writes.
constexpr uint8_t TGT_CURRENT = SETTER_WRITES_CURRENT;
constexpr uint8_t TGT_PATTERN = SETTER_WRITES_PATTERN;
constexpr uint8_t TGT_EQ_LIB = SETTER_WRITES_EQ_LIBRARY;
constexpr uint8_t TGT_DYN_LIB = SETTER_WRITES_DYN_LIBRARY;

// Decodes `target` for a setter that writes the kinds in `writes`: a kind it
// does not write reads as Other (nothing stored, the send still runs).
// Returns false for a slot above 31 or a library entry above 15 of a kind it
// writes: the call is refused with 2.
bool DecodeTarget(int target, uint8_t writes, Target* out);

// --- Records ------------------------------------------------------------------------------
// The record of a current-data or pattern-slot target (null for any other).
// Channels are checked by the caller.
GST_CMN_DSPCTL_DSP_INFO_HV470* DspRecord470(const Target& t, int dsp);
GST_CMN_DSPCTL_DSP_INFO* DspRecordOld(const Target& t, int dsp);
GST_CMN_CSLSTS_TBL_HV470* StatusRow470(const Target& t, int ch);
GST_CMN_CSLSTS_TBL* StatusRowOld(const Target& t, int ch);
// The same by the layout's records, for code written once for both.
inline GST_CMN_DSPCTL_DSP_INFO_HV470* DspRecordOf(THv470Records, const Target& t, int dsp) {
    return DspRecord470(t, dsp);
}
inline GST_CMN_DSPCTL_DSP_INFO* DspRecordOf(TOldRecords, const Target& t, int dsp) { return DspRecordOld(t, dsp); }
inline GST_CMN_CSLSTS_TBL_HV470* StatusRowOf(THv470Records, const Target& t, int ch) { return StatusRow470(t, ch); }
inline GST_CMN_CSLSTS_TBL* StatusRowOf(TOldRecords, const Target& t, int ch) { return StatusRowOld(t, ch); }
// The EQ block of a current, pattern or EQ-library target; the dynamics
// block of a current, pattern or dynamics-library target.
GST_CMN_DSPCTL_EQ_INFO_HV470* EqInfo470(const Target& t, int dsp);
GST_CMN_DSPCTL_DYNAMICS_INFO* DynInfo470(const Target& t, int dsp);
// A field of `size` bytes at `offset` of a DSP record of either family, as
// the target holds it: the record itself (current data, pattern slot), or
// the library entry's copy (EQ entry: DSP offset x at x - 5 for the EQ part;
// dynamics entry: x at x + 7 for 2..13). Null when the target holds no copy.
BYTE* DspFieldAt(bool older, const Target& t, int dsp, size_t offset, size_t size);

// --- Channels -----------------------------------------------------------------------------
// HV470 console channel groups.
constexpr uint16_t CHG_INPUT = 0x001;      // INPUT 1-32 (0..31)
constexpr uint16_t CHG_INPUT_EXT = 0x002;  // INPUT 33-48 (32..47)
constexpr uint16_t CHG_BUS = 0x004;        // 48..63
constexpr uint16_t CHG_REV = 0x008;        // 64, 65
constexpr uint16_t CHG_TB_OSC = 0x010;     // 66
constexpr uint16_t CHG_MATRIX = 0x020;     // 67..82
constexpr uint16_t CHG_MAIN = 0x040;       // 83, 84
constexpr uint16_t CHG_CH85 = 0x080;       // 85
constexpr uint16_t CHG_NONE = 0x100;       // no console channel holds the DSP channel
constexpr uint16_t CHG_ALL = 0x1FF;
uint16_t ChGroupOf(int ch);

// --- Keys and sending ---------------------------------------------------------------------
// The AEC unit column of a console channel: the first of AEC 1-8 that the
// channel feeds. False when no unit does.
bool AecUnitKey(int ch, ChKey* key);

// Sends one entry with the channel key; returns 0, or 3 when the link
// refused it.
int SendEntry(DWORD id, const ChKey& key, const void* bytes, DWORD count);
int SendByte(DWORD id, const ChKey& key, int value);
int SendWord(DWORD id, const ChKey& key, int value);  // the low 16 bits, low byte first

// --- Partners and leaders ---------------------------------------------------------------
// The stereo partner's DSP channel of `dsp` (held by console channel `ch`),
// or -1 when `dsp` is not stereo or has no partner.
int StereoPartnerDsp(int dsp, int ch);
// The same where `ch` is FindChOfDspCh(dsp), found by the caller: the stereo
// test reads that channel instead of searching for it again.
int StereoPartnerDspOfCarrier(int dsp, int ch);
// The pair partner of console channel `ch` when the channel's DSP channel is
// stereo or the channel is linked, else -1.
int StereoOrLinkedPartnerCh(int ch);

// FollowFaderGroupLevel for a leader whose console channel is known
// (FindChOfDspCh of its DSP channel), as a setter that has searched for it
// already calls it.
void FollowFaderGroupLevelOfCh(int flags, int target, int leaderCh, WORD level);

// The last-leader test (before the scope is taken): a leader call records its
// DSP channel, a follower call for the recorded channel must return 0 at once.
bool StopsAtLastLeader(std::atomic<int>& last, int flags, int dsp);

// The partner step of SetFader and SetChOn: the stereo partner with 0x20, or
// the linked partner with (flags | 0x04) & ~0x08 unless the call is a link
// follower or both channels share a MATRIX fader group. `ch` is the console
// channel that carries `dsp` (FindChOfDspCh). Returns the partner call's
// result, else 0.
template <class V>
int FollowStereoOrLinkedPartner(int (*setter)(int, int, int, V), int flags, int target, int dsp, int ch, V value) {
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDspOfCarrier(dsp, ch);
    if (partnerDsp >= 0) return setter(flags | SETTER_PARTNER, target, partnerDsp, value);
    if (!IsChLinked(ch) || (flags & SETTER_LINK_FOLLOWER)) return SETTER_OK;
    const int pairCh = GetPairCh(ch);
    const int pairDsp = GetDspCh(pairCh);
    if (pairCh == ch || !IsValidDspCh(pairDsp) || IsSameMatrixFaderGroup(ch, pairCh)) return SETTER_OK;
    return setter((flags | SETTER_LINK_FOLLOWER) & ~SETTER_GROUP_FOLLOWER, target, pairDsp, value);
}

// --- The standard DSP-channel parameter ---------------------------------------------------
struct Range {
    int Lo = INT_MIN;
    int Hi = INT_MAX;
    constexpr bool Holds(int v) const { return v >= Lo && v <= Hi; }
};
constexpr Range kAnyValue{};
constexpr Range kSwitch{0, 1};

// One parameter of a DSP record, written in the standard order:
//  1. model test (other family: ForeignResult), writing scope;
//  2. DSP channel, index, value and target ranges (2), clamp;
//  3. channel groups: Refused (1), outside Channels or without the index (0);
//  4. key (channel key, or the AEC unit column);
//  5. with 0x01 store into the target, then the repaints;
//  6. with 0x02 (and a change, for OnChange) send; a refusal returns 3;
//  7. without 0x20, the stereo partner with flags | 0x20 and the same
//     arguments; its result is the result.
// Designated initialisers keep the descriptions readable; fields keep the
// order below.
struct DspParam {
    // The field.
    bool Older = false;   // the older family's record; else the HV470 record
    uint16_t Offset = 0;  // offset in the DSP record (of index 0)
    uint8_t Size = 1;     // 1, 2 or 4 bytes
    uint8_t Stride = 0;   // bytes from one index to the next
    uint8_t Targets = TGT_CURRENT | TGT_PATTERN;
    // What is accepted.
    bool ModelTest = true;  // false: no model test
    int ForeignResult = SETTER_NO_MODEL;
    bool DspTest = true;                                     // false: a channel outside 0..95 reads as no channel
    int IndexCount = 0;                                      // indexes 0..IndexCount-1; 0: no index
    Range Value = kAnyValue;                                 // else 2
    Range Clamp = kAnyValue;                                 // then fitted into this
    uint16_t Channels = CHG_ALL;                             // groups that have the parameter; the others return 0
    uint16_t Refused = 0;                                    // groups refused with 1
    bool (*HasIndex)(int ch, int dsp, int index) = nullptr;  // which indexes a channel has
    int (*Store)(int value, int index) = nullptr;            // the stored value of an argument
    // What is sent.
    DWORD Id = 0;                // 0 with no Ids: never sent
    const DWORD* Ids = nullptr;  // per index
    uint8_t WireSize = 1;
    int (*Wire)(int stored) = nullptr;  // the value on the wire of a stored value
    uint16_t SendChannels = CHG_ALL;    // groups whose change is sent
    bool AecKey = false;                // key kind 10 and the AEC unit column
    bool OnChange = false;              // send only a value that differs from the current data's
    // Follow-ups.
    bool StereoPartner = false;
    void (*Repaint)(int dsp) = nullptr;     // after a current-data write
    void (*RepaintAny)(int dsp) = nullptr;  // after any write
};

int RunDspParam(const DspParam& p, int flags, int target, int dsp, int index, int value);

// One matrix's switch of the HV470 record's matrix switch mask (bit
// `matrix`, 0..15), stored in the current data or a pattern slot; never
// sent. A current-data write calls `repaint` with the DSP channel.
// SETTER_NO_MODEL for the older family, 2 for a channel, value, matrix or
// target out of range.
int SetMtxSwBit(int flags, int target, int dsp, BYTE value, int matrix, void (*repaint)(int dsp));

// The field of a DSP record by its name, for a DspParam.
#define DSP470_FIELD(field)                                   \
    .Offset = offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, field), \
    .Size = sizeof(std::declval<GST_CMN_DSPCTL_DSP_INFO_HV470&>().field)
#define DSPOLD_FIELD(field)                                            \
    .Older = true, .Offset = offsetof(GST_CMN_DSPCTL_DSP_INFO, field), \
    .Size = sizeof(std::declval<GST_CMN_DSPCTL_DSP_INFO&>().field)

// --- Catalogue entries ------------------------------------------------------------------
// A catalogue call: the setter with the flags, the target and the members of
// the argument record that it takes.
#define SETTER_CALL(setter, ...)                    \
    [](int f, int t, const SETTER_ARGS& a) -> int { \
        (void)t;                                    \
        (void)a;                                    \
        return setter(f, t, __VA_ARGS__);           \
    }
#define SETTER_CALL_NO_TARGET(setter, ...)        \
    [](int f, int, const SETTER_ARGS& a) -> int { \
        (void)a;                                  \
        return setter(f, __VA_ARGS__);            \
    }

// The catalogue entry of a setter that runs one DspParam: what it accepts
// and sends is read from the description.
// `receivedId` names the parameter of a setter that never sends it.
constexpr SETTER_DEF DspSetterDef(const char* name, SetterCall call, const DspParam& p, BYTE models = 0,
                                  DWORD receivedId = 0) {
    SETTER_DEF d{name, call};
    d.Id = p.Ids ? 0 : p.Id ? p.Id : receivedId;
    d.Ids = p.Ids;
    d.IdCount = p.Ids ? p.IndexCount : 0;
    d.Sends = p.Id != 0 || p.Ids != nullptr;
    d.Models = models ? models : !p.ModelTest ? SETTER_MODEL_BOTH : p.Older ? SETTER_MODEL_OLD : SETTER_MODEL_HV470;
    d.ForeignResult = p.ForeignResult;
    d.Targets = p.Targets;
    d.Channel = SetterChannel::Dsp;
    if (p.DspTest) d.ChRange = {0, kDspChCount - 1};
    if (p.IndexCount > 0) d.IndexRange = {0, p.IndexCount - 1};
    if (p.Value.Lo != kAnyValue.Lo || p.Value.Hi != kAnyValue.Hi) d.ValueRange = {p.Value.Lo, p.Value.Hi};
    return d;
}

}  // namespace setdata
