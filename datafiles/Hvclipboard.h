// The channel clipboard: copy one channel's settings, paste them block by
// block onto another channel through the parameter setters, and undo (then
// redo) the last paste, block default or library read.
//
// A snapshot is a copy of the data image around one channel: for the HV470
// family the whole run of 96 DSP records (so the sends other channels make
// into the channel can be pasted too), for the older family the channel's
// record and its stereo partner's. Both families are served; which one an
// operation uses follows the clipboard's model kind byte.
//
// The block operations hold one writing data scope around all their setter
// calls, so the mixer link's sender waits until the whole block is written
// and one repaint request is posted at the end.
#pragma once

#include <memory>

#include "Blockresult.h"
#include "Mixerdata.h"
#include "Windows.h"

// Paste block flags.
constexpr DWORD PASTE_FLT_EQ = 0x01;
constexpr DWORD PASTE_DYN = 0x02;
constexpr DWORD PASTE_BUS_SEND = 0x04;
constexpr DWORD PASTE_MTX_MIXING = 0x08;
constexpr DWORD PASTE_OUTPUT_ASSIGN = 0x10;
constexpr DWORD PASTE_MTX_SEND = 0x20;
constexpr DWORD PASTE_ALL = 0x3F;
constexpr DWORD PASTE_ALL_DIALOG = 0x4F;  // the paste dialog's "all"; taken as PASTE_ALL

// Operation types of an undo record.
constexpr DWORD CH_OP_PASTE = 1;         // detail: the paste block flags
constexpr DWORD CH_OP_CLEAR = 2;         // detail: one of CH_CLEAR_*
constexpr DWORD CH_OP_EQ_LIB_READ = 3;   // detail 0
constexpr DWORD CH_OP_DYN_LIB_READ = 4;  // detail 0
// Details of a block clear or default.
constexpr DWORD CH_CLEAR_ALL = 1;
constexpr DWORD CH_CLEAR_FLT_EQ = 2;
constexpr DWORD CH_CLEAR_DYN = 3;
constexpr DWORD CH_CLEAR_BUS_SEND = 4;
constexpr DWORD CH_CLEAR_MTX_MIXING = 5;
constexpr DWORD CH_CLEAR_OUTPUT_ASSIGN = 6;
constexpr DWORD CH_CLEAR_MTX_SEND = 7;  // HV470 only

#pragma pack(push, 1)

struct CH_SNAPSHOT_HV470 {
    DWORD Valid;                                // 1 when filled
    DWORD ModelKind;                            // of the data it was taken from
    DWORD Stereo;                               // the channel's DSP channel is stereo
    DWORD Ch;                                   // console channel; the first of a stereo pair
    GST_CMN_DSPCTL_DSP_INFO_HV470 DspInfo[96];  // current data 2,656..47,679
    BYTE Tail[64];                              // current data 47,680..47,743
};

struct CH_SNAPSHOT {
    DWORD Valid;
    DWORD ModelKind;
    DWORD Stereo;
    DWORD Ch;
    GST_CMN_DSPCTL_DSP_INFO Rec;      // the channel (first of a pair)
    GST_CMN_DSPCTL_DSP_INFO PairRec;  // its stereo partner; zero when mono
};

struct CH_UNDO_HEAD {
    DWORD Valid;
    DWORD Ch;
    DWORD OpType;
    DWORD OpDetail;
};

struct CH_UNDO_RECORD {
    CH_UNDO_HEAD Head;
    CH_SNAPSHOT Snapshot;
};

struct CH_UNDO_RECORD_HV470 {
    CH_UNDO_HEAD Head;
    CH_SNAPSHOT_HV470 Snapshot;
};

#pragma pack(pop)

static_assert(sizeof(CH_SNAPSHOT_HV470) == 45104);
static_assert(offsetof(CH_SNAPSHOT_HV470, DspInfo) == 16);
static_assert(sizeof(CH_SNAPSHOT) == 328);
static_assert(offsetof(CH_SNAPSHOT, PairRec) == 172);
static_assert(sizeof(CH_UNDO_RECORD) == 344);
static_assert(sizeof(CH_UNDO_RECORD_HV470) == 45120);

// --- Snapshots ------------------------------------------------------------------------

// Fills `dst` from `cur` for console channel `ch` (the first channel of its
// pair when it is stereo), tagged with `modelKind`. 1 when filled; 0, with
// `dst` untouched, when the channel or its (or its partner's) DSP channel is
// invalid. The caller holds a data scope.
int CopyChSnapshotHv470(CH_SNAPSHOT_HV470* dst, const GST_CMN_CURRENT_DATA_FMT_HV470* cur, int ch, int modelKind);
int CopyChSnapshot(CH_SNAPSHOT* dst, const GST_CMN_CURRENT_DATA_FMT* cur, int ch, int modelKind);

// --- Block tests and appliers ----------------------------------------------------------

// 1 when console channel `ch` has the eight-band EQ: HV470 types 3 and 7,
// older types 7 and 10 to 15.
bool IsEightBandEqCh(int ch, int modelKind);

// Whether the snapshot can give block `block` (one PASTE_* flag) to console
// channel `target` of the live data. False for an empty snapshot, a target
// outside the family's layout or without a DSP channel.
bool CanPasteBlockHv470(DWORD block, const CH_SNAPSHOT_HV470& snap, int target);
bool CanPasteBlock(DWORD block, const CH_SNAPSHOT& snap, int target);

// The appliers of one block, each with the setter flags onto console channel
// `target` of the current data; the source is the snapshot's channel. They
// assume the block's test passed (call them through PasteBlock*). The result
// collects the setters' send failures.
void PasteChFltEqHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap);
void PasteChDynHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap);
void PasteChBusSendHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap);
void PasteChMtxSendHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap);
void PasteChMtxMixingHv470(TBlockResult& r, int flags, int target, const CH_SNAPSHOT_HV470& snap);
void PasteChFltEq(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap);
void PasteChDyn(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap);
void PasteChBusSend(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap);
void PasteChMtxMixing(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap);
void PasteChOutputAssign(TBlockResult& r, int flags, int target, const CH_SNAPSHOT& snap);

// The guarded form: under a writing data scope, the block's test, then its
// applier. True when the block was applied.
bool PasteBlockHv470(TBlockResult& r, DWORD block, int flags, int target, const CH_SNAPSHOT_HV470& snap);
bool PasteBlock(TBlockResult& r, DWORD block, int flags, int target, const CH_SNAPSHOT& snap);

// Under one writing data scope, the guarded appliers of the set flags in the
// order FILTER/EQ, DYNAMICS, BUS Send, (HV470) MATRIX Send, MATRIX Mixing,
// OUTPUT Assign. 0, or 3 when a change could not be sent to the mixer.
int ApplyPasteBlocksHv470(int flags, int target, const CH_SNAPSHOT_HV470& snap, DWORD blocks);
int ApplyPasteBlocks(int flags, int target, const CH_SNAPSHOT& snap, DWORD blocks);

// --- The clipboard -----------------------------------------------------------------------

class THvClipboard {
public:
    THvClipboard();
    virtual ~THvClipboard();
    THvClipboard(const THvClipboard&) = delete;
    THvClipboard& operator=(const THvClipboard&) = delete;

    // 3 the HV470 family, 1 or 2 the older family; set by the main window
    // when the model changes.
    BYTE GetModelKind() const { return ModelKind; }
    void SetModelKind(BYTE kind) { ModelKind = kind; }

    // Takes the channel's snapshot into the family's clipboard snapshot.
    void CopyChToClipboard(int ch);
    // Takes an undo snapshot of the target, then applies the chosen blocks
    // (PASTE_ALL_DIALOG counts as PASTE_ALL) with the setter flags (the link
    // state). 0 done; 2 nothing pasted (invalid channel, no block flag,
    // empty clipboard); 3 pasted, but a change could not be sent.
    int PasteChFromClipboard(int flags, int ch, DWORD blocks);

    bool CanPasteAll(int ch) const;
    bool CanPasteFltEq(int ch) const;
    bool CanPasteDyn(int ch) const;
    bool CanPasteBusSend(int ch) const;
    bool CanPasteMtxSend(int ch) const;
    bool CanPasteMtxMixing(int ch) const;
    bool CanPasteOutputAssign(int ch) const;

    // Fills the family's current undo record with the channel's present
    // state and the operation it is taken before. Arguments outside the
    // family's rules leave the record as it was.
    void MakeChSnapshot(int ch, DWORD opType, DWORD opDetail);
    // Puts the channel back as the current undo record holds it, keeping the
    // state it replaces as the new undo record (a second undo redoes).
    // Setter flags: the link state; 0x10 is added. 0 done; 2 nothing to
    // undo; 3 undone, but a change could not be sent.
    int UndoChOperation(int flags);
    // The current undo record's valid word.
    DWORD CanUndoChOperation() const;
    // Empties the current undo record of both families.
    void ClearUndoRecords();

    // The records, for the main window's menus and for tests.
    const CH_SNAPSHOT& ClipSnapshot() const { return ClipSnapshotOld; }
    const CH_SNAPSHOT_HV470& ClipSnapshotHv470() const { return ClipSnapshot470; }
    const CH_UNDO_HEAD& UndoHead() const;

private:
    bool IsHv470Family() const { return ModelKind == 3; }
    bool CanPaste(DWORD block, int ch) const;

    CH_SNAPSHOT ClipSnapshotOld{};
    CH_SNAPSHOT_HV470 ClipSnapshot470{};
    std::unique_ptr<CH_UNDO_RECORD> UndoOld;
    std::unique_ptr<CH_UNDO_RECORD> UndoOldSpare;
    std::unique_ptr<CH_UNDO_RECORD_HV470> Undo470;
    std::unique_ptr<CH_UNDO_RECORD_HV470> Undo470Spare;
    BYTE ModelKind = 3;
};

// Discards the undo records of the main window's channel clipboard, so that
// the last paste, block default or library read can no longer be undone
// (the data operations that replace whole areas call it first). A null
// clipboard is nothing to discard.
inline void ClipboardClear(THvClipboard* clipboard) {
    if (clipboard) clipboard->ClearUndoRecords();
}
