// Setters of a channel status row (mute and fader groups, the state bytes of
// the mute groups, the link of a pair) and of whole blocks (a DSP record, the
// monitor control table). Channels are console channels unless named.
#include <cstring>

#include "Chcopy.h"
#include "Chnumber.h"
#include "Mutegroup.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// The status row of the open family in the current data, for the state-byte
// setters that take both families; null for a channel outside the range
// (HV470 0..85, older 0..75).
template <class Fn>
int WithStateRow(int flags, int target, int ch, Fn store) {
    // Callers such as SetChMuteState0 already hold this lock, so it is taken nested here.
    TDataCriticalSection lock(true);
    const THvFamily& family = OpenHvFamily();
    if (!family.StateRows.Holds(ch)) return SETTER_RANGE;
    Target t;
    // The result is not tested: IsCurrent alone decides whether anything is stored, and the call
    // returns SETTER_OK either way.
    DecodeTarget(target, TGT_CURRENT, &t);
    // The callback receives the row's MuteState bytes and picks the one to write, which is all
    // that differs between the three state setters.
    if ((flags & SETTER_WRITE) && t.IsCurrent())
        WithRecordsOf(family, [&](auto records) { store(StatusRowOf(records, t, ch)->MuteState); });
    return SETTER_OK;
}

// The state bytes that this setter never sends: 4 for a call that asks.
int NotSent(int flags, int rc) { return (rc == SETTER_OK && (flags & SETTER_SEND)) ? SETTER_NOT_SENT : rc; }

// Changes one channel's membership in one of four mute groups, then repeats the change once for
// its stereo or linked partner.
int SetMuteGrpBody(int flags, int target, int ch, int group, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsMatrixCh(ch) || group < 0 || group > 3 || !kSwitch.Holds(value) ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    // The comparison has to be made before the store, because member refers to the live byte and
    // would afterwards equal value. The current data is the yardstick for sending even when the
    // target is a pattern.
    BYTE& member = Cur470().ChStatus[ch].MuteGrp[group];
    const bool changed = member != value;
    if (flags & SETTER_WRITE) {
        if (t.Kind == TargetKind::Pattern) {
            StatusRow470(t, ch)->MuteGrp[group] = value;
        } else if (t.IsCurrent()) {
            // Online, for a plain call, or for a channel the mute groups do not govern, the byte
            // is written directly. In the remaining case the mute-group code takes over the
            // change.
            if (!IsOffline() || (flags & SETTER_PLAIN) || !IsMuteGroupCh(ch)) {
                member = value;
                SetPaintMuteGrp();
            } else if (changed) {
                // It is told the channel and the group but not the value, so it must be called
                // only when the membership really flips.
                MuteGrpMemberChanged(ch, group);
            }
        }
    }
    // Groups 0 to 3 index the parameter ids directly, and an unchanged membership is not sent.
    if ((flags & SETTER_SEND) && changed &&
        SendByte(ParamIdAt(kMuteGrpIds, group), ChKeyOfConsoleCh(ch), value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int pairCh = StereoOrLinkedPartnerCh(ch);
    // SETTER_PARTNER makes the second call stop at the test above, so the pair is served exactly
    // once and does not loop.
    return pairCh >= 0 ? SetMuteGrp(flags | SETTER_PARTNER, target, pairCh, group, value) : SETTER_OK;
}

// Here group is the new membership itself: 0 leaves the group, 1 to 4 join one. A channel has a
// single FaderGrp, so joining a group replaces the previous one.
int SetFaderGrpBody(int flags, int target, int ch, BYTE group) {
    TDataCriticalSection lock(true);
    Target t;
    if (!kHv470Family.HoldsCh(ch) || group > 4 || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    // Copied before the store because leaving a group needs the former number further down to find
    // the parameter id.
    const BYTE oldGroup = cur.ChStatus[ch].FaderGrp;
    const bool changed = group != oldGroup;
    if (flags & SETTER_WRITE) {
        if (t.Kind == TargetKind::Pattern) {
            StatusRow470(t, ch)->FaderGrp = group;
        } else if (t.IsCurrent()) {
            // Choosing the group that is already set re-bases nothing and only repaints.
            if (changed) {
                cur.ChStatus[ch].FaderGrp = group;
                // A channel that no DSP channel carries counts as level 0.
                auto levelOf = [&](int c) {
                    const int dsp = GetDspCh(c);
                    return IsValidDspCh(dsp) ? cur.DspInfo[dsp].FaderLevel : 0;
                };
                if (group != 0) {
                    // Every grouped MATRIX channel is re-based on its current
                    // level; the joining channel takes the group's on state.
                    bool onTaken = false;
                    // The loop covers members of all fader groups, not just the one being joined,
                    // and leaves out ch, which is re-based after it. With m1 in group 2, m2 in
                    // group 3 and ch joining 2, both m1 and m2 get a new base level, but only m1
                    // can supply the on state.
                    for (int m : Hv470Ch::Matrix) {
                        if (m == ch || cur.ChStatus[m].FaderGrp == 0) continue;
                        SetChFaderGrpStateHv470(flags, target, m, static_cast<WORD>(levelOf(m)));
                        const int memberDsp = GetDspCh(m);
                        // The first member in Matrix order that has a DSP channel decides. If the
                        // group has no such member, the joining channel keeps its own on state.
                        if (!onTaken && cur.ChStatus[m].FaderGrp == group && IsValidDspCh(memberDsp)) {
                            onTaken = true;
                            // SETTER_PARTNER keeps SetChOn from starting a fader-group pass, which
                            // would push the state back onto the members it was just taken from.
                            SetChOn(flags | SETTER_PARTNER, target, GetDspCh(ch), cur.DspInfo[memberDsp].ChOn);
                        }
                    }
                    // SetFaderGrp also accepts channels outside MATRIX; for those this call
                    // answers SETTER_RANGE and stores nothing, and the result is deliberately not
                    // part of this setter's own.
                    SetChFaderGrpStateHv470(flags, target, ch, static_cast<WORD>(levelOf(ch)));
                } else if (!(flags & SETTER_PLAIN)) {
                    // Leaving a group resets the base level to 0, unless the caller asked for a
                    // plain store.
                    SetChFaderGrpStateHv470(flags, target, ch, 0);
                }
            }
            SetPaintFaderGrp();
        }
    }
    if ((flags & SETTER_SEND) && changed) {
        const bool join = group != 0;
        // Ids are counted from group 1 at index 0. Joining 3 sends index 2 with value 1; leaving 3
        // sends index 2 with value 0. Moving from 1 to 3 sends only the join. The changed test
        // above guarantees that oldGroup is at least 1 when group is 0, so the index cannot become
        // -1.
        const DWORD id = ParamIdAt(kFaderGrpIds, (join ? group : oldGroup) - 1);
        // An id of 0 means there is nothing to send, and the call goes on to the partner.
        if (id != 0 && SendByte(id, ChKeyOfConsoleCh(ch), join ? 1 : 0) != SETTER_OK) return SETTER_SEND_FAILED;
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int pairCh = StereoOrLinkedPartnerCh(ch);
    return pairCh >= 0 ? SetFaderGrp(flags | SETTER_PARTNER, target, pairCh, group) : SETTER_OK;
}

}  // namespace

// The only one of the three state-byte setters that can send, so it does its own checks after the
// store and does not use NotSent.
int SetChMuteState0(int flags, int target, int ch, BYTE value) {
    TDataCriticalSection lock(true);  // the entry leaves with the scope's others
    const int rc = WithStateRow(flags, target, ch, [&](BYTE* state) { state[0] = value; });
    // A range error ends the call before anything is sent, and a call without SETTER_SEND is
    // finished once the byte is stored.
    if (rc != SETTER_OK || !(flags & SETTER_SEND)) return rc;
    if (!OpenHvFamily().SettersSend) return SETTER_NOT_SENT;  // the older family's setters send nothing
    // The mixer keeps this parameter for MATRIX 1-16 only: another channel's
    // byte stays on the PC.
    if (!IsMatrixCh(ch)) return SETTER_OK;
    return SendByte(PARAM_GRP_MUTE_STATE, ChKeyOfConsoleCh(ch), value);
}

// Writes the second state byte in either family. With SETTER_SEND the byte is still stored, and
// the answer is SETTER_NOT_SENT.
int SetChMuteState1(int flags, int target, int ch, BYTE value) {
    return NotSent(flags, WithStateRow(flags, target, ch, [&](BYTE* state) { state[1] = value; }));
}

int SetChMuteState2(int flags, int target, int ch, BYTE mask) {
    return NotSent(flags, WithStateRow(flags, target, ch, [&](BYTE* state) { state[2] = mask; }));
}

namespace {

// Writes the separate GrpMuteState field of the HV470 row, not one of the MuteState bytes that the
// setters above fill.
int SetChGrpMuteStateBody(int flags, int target, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch)) return SETTER_RANGE;
    Target t;
    DecodeTarget(target, TGT_CURRENT, &t);
    if ((flags & SETTER_WRITE) && t.IsCurrent()) StatusRow470(t, ch)->GrpMuteState = value;
    return NotSent(flags, SETTER_OK);
}

// Stores the base level from which a MATRIX channel follows its fader group; SetFaderGrpBody calls
// it for every grouped channel whenever a membership changes.
int SetChFaderGrpStateHv470Body(int flags, int target, int ch, WORD level) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsMatrixCh(ch) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_CSLSTS_TBL_HV470* row = StatusRow470(t, ch)) row->FaderGrpState = static_cast<int16_t>(level);
    }
    // Sent without comparing it with the stored level, so each call with SETTER_SEND queues an
    // entry.
    if ((flags & SETTER_SEND) && SendByte(PARAM_FADER_GRP_STATE, ChKeyOfConsoleCh(ch), level) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

}  // namespace

// The older family's counterpart, for input channels only. It has no send step, and a missing row
// is passed over with success.
int SetChFaderGrpState(int flags, int target, int ch, BYTE level) {
    TDataCriticalSection lock(true);
    Target t;
    if (!OldCh::Input.Holds(ch) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_CSLSTS_TBL* row = StatusRowOld(t, ch)) row->FaderGrpState = level;
    }
    return SETTER_OK;
}

namespace {

// Sets or breaks the link of a pair in one call: both rows, both repaints and both sends are done
// here, so unlike the older version it never calls itself for the partner.
int SetChMonoStHv470(int flags, int target, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!kHv470Family.HoldsCh(ch) || !kSwitch.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    const int p = GetPairCh(ch);
    // Both channels' columns under the key kind of the channel's group.
    const ChKey key = ChKeyOfConsoleCh(ch);
    const ChKey pairKey = ChKeyOfConsoleCh(p);

    if ((flags & SETTER_WRITE) && (t.IsCurrent() || t.Kind == TargetKind::Pattern)) {
        for (int c : {ch, p}) {
            StatusRow470(t, c)->LinkFlag = value;
            const int dsp = GetDspCh(c);
            // Breaking the link also clears ChLink in both DSP records; setting the link leaves
            // that field alone.
            if (value == 0 && IsValidDspCh(dsp)) DspRecord470(t, dsp)->ChLink = 0;
        }
        if (t.IsCurrent()) {
            // Runs after both rows carry the new flag, and for the current data only: a pattern
            // receives the link flags but no copy of the channel's settings. Here ch is the
            // source, so it matters which channel of the pair the caller names.
            if (value == 1) CopyChToPartner(flags, ch);
            SetPaintChIndex(ch);
            SetPaintChIndex(p);
        }
    }
    // Each channel of the pair is sent under its own key. If the first send fails, the second is
    // not tried.
    if (flags & SETTER_SEND) {
        if (SendByte(PARAM_CH_MONO_ST, key, value) != SETTER_OK) return SETTER_SEND_FAILED;
        if (SendByte(PARAM_CH_MONO_ST, pairKey, value) != SETTER_OK) return SETTER_SEND_FAILED;
    }
    return SETTER_OK;
}

// Handles one row per call and reaches the other channel by calling itself once with
// SETTER_PARTNER, whose result becomes the result of the whole call.
int SetChMonoStOld(int flags, int target, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!OldCh::Input.Holds(ch) || !kSwitch.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_CSLSTS_TBL* row = StatusRowOld(t, ch)) row->LinkFlag = value;
        if (t.IsCurrent()) SetPaintChIndex(ch);
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    return SetChMonoStOld(flags | SETTER_PARTNER, target, GetPairCh(ch), value);
}

}  // namespace

int SetChMonoSt(int flags, int target, int ch, BYTE value) {
    constexpr TByLayout<int (*)(int, int, int, BYTE)> kByLayout{SetChMonoStHv470, SetChMonoStOld};
    // The layout of the open family picks the function, so both must keep the same parameter list.
    return OfOpenLayout(kByLayout)(flags, target, ch, value);
}

int SetChDspData(int flags, int target, int dsp, const void* record) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !record || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_DSP_INFO_HV470* rec = DspRecord470(t, dsp)) {
            // Replaces the whole record at once. No length is passed, so the caller's buffer must
            // hold at least a full HV470 DSP record.
            std::memcpy(rec, record, sizeof *rec);
            if (t.IsCurrent()) SetPaintCh(dsp);
        }
    }
    return SETTER_OK;
}

// The monitor table exists once per data set: dsp is only checked for range and does not select
// what is written.
int SetMoniCtlData(int flags, int target, int dsp, const void* table) {
    TDataCriticalSection lock(true);
    if (!IsValidDspCh(dsp) || !table) return SETTER_RANGE;
    Target t;
    DecodeTarget(target, TGT_CURRENT, &t);
    if ((flags & SETTER_WRITE) && t.IsCurrent()) {
        // The table is overwritten as a whole, so the caller must supply all of it and not just
        // the fields that change.
        std::memcpy(&Cur470().MoniCtl, table, sizeof(GST_CMN_MTRCTL_TBL_HV470));
        SetPaintPflMoni();
    }
    return SETTER_OK;
}

namespace {

// Used for the rows whose setters accept the current data and patterns; rows without it leave
// Targets at its default.
constexpr BYTE kCurPat = SETTER_WRITES_CURRENT | SETTER_WRITES_PATTERN;

// As in the fader table, the dispatchers below find their rows by Name. The ranges here repeat the
// tests inside the setters, for example 0 to 4 for SetFaderGrp, so change both together.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetMuteGrp",
     .Call = SETTER_CALL(SetMuteGrp, a.Ch, a.Index, BYTE(a.Value)),
     .Ids = kMuteGrpIds.data(),
     .IdCount = 4,
     .Targets = kCurPat,
     .Channel = SetterChannel::Console,
     .ChRange = {Hv470Ch::Matrix.First, Hv470Ch::Matrix.Last},
     .IndexRange = {0, 3},
     .ValueRange = {0, 1}},
    // The membership ids count groups 1..4 from index 0: group = index + 1.
    {.Name = "SetFaderGrp",
     .Call = SETTER_CALL(SetFaderGrp, a.Ch, BYTE(a.Value)),
     .Ids = kFaderGrpIds.data(),
     .IdCount = 4,
     .Targets = kCurPat,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85},
     .ValueRange = {0, 4}},
    // The group state: notices set GrpMuteState; the first state byte is
    // sent under the same id.
    {.Name = "SetChGrpMuteState",
     .Call = SETTER_CALL(SetChGrpMuteState, a.Ch, BYTE(a.Value)),
     .Id = PARAM_GRP_MUTE_STATE,
     .Sends = false,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetChMuteState0",
     .Call = SETTER_CALL(SetChMuteState0, a.Ch, BYTE(a.Value)),
     .Id = PARAM_GRP_MUTE_STATE,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetChMuteState1",
     .Call = SETTER_CALL(SetChMuteState1, a.Ch, BYTE(a.Value)),
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetChMuteState2",
     .Call = SETTER_CALL(SetChMuteState2, a.Ch, BYTE(a.Value)),
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85}},
    {.Name = "SetChFaderGrpStateHv470",
     .Call = SETTER_CALL(SetChFaderGrpStateHv470, a.Ch, WORD(a.Value)),
     .Id = PARAM_FADER_GRP_STATE,
     .ForeignResult = SETTER_RANGE,
     .Targets = kCurPat,
     .Channel = SetterChannel::Console,
     .ChRange = {Hv470Ch::Matrix.First, Hv470Ch::Matrix.Last}},
    {.Name = "SetChFaderGrpState",
     .Call = SETTER_CALL(SetChFaderGrpState, a.Ch, BYTE(a.Value)),
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 31}},
    {.Name = "SetChMonoSt",
     .Call = SETTER_CALL(SetChMonoSt, a.Ch, BYTE(a.Value)),
     .Id = PARAM_CH_MONO_ST,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85},
     .ValueRange = {0, 1}},
    {.Name = "SetChDspData",
     .Call = SETTER_CALL(SetChDspData, a.Ch, a.Data),
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    {.Name = "SetMoniCtlData",
     .Call = SETTER_CALL(SetMoniCtlData, a.Ch, a.Data),
     .Models = SETTER_MODEL_BOTH,
     .ChRange = {0, 95}},
};

}  // namespace

// Hands out a view of the static table; nothing is copied and the caller does not own it.
std::span<const SETTER_DEF> GroupSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetMuteGrp(int flags, int target, int ch, int group, BYTE value) {
    // The body's partner step also calls SetMuteGrp, so the second channel of a pair passes
    // through this dispatch again.
    return Serve(RowNamed(kDefs, "SetMuteGrp"), SetMuteGrpBody, flags, target, ch, group, value);
}
int SetFaderGrp(int flags, int target, int ch, BYTE group) {
    return Serve(RowNamed(kDefs, "SetFaderGrp"), SetFaderGrpBody, flags, target, ch, group);
}
int SetChGrpMuteState(int flags, int target, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetChGrpMuteState"), SetChGrpMuteStateBody, flags, target, ch, value);
}
int SetChFaderGrpStateHv470(int flags, int target, int ch, WORD level) {
    // SetFaderGrpBody enters here too, so its re-basing calls are checked against the same row as
    // calls from outside.
    return Serve(RowNamed(kDefs, "SetChFaderGrpStateHv470"), SetChFaderGrpStateHv470Body, flags, target, ch, level);
}
