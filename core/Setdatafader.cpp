// Setters of the delay, the faders, the echo canceller and the channel
// switches (on, PFL, pan/balance of the delay block, D-NOTCH).
#include "Mutegroup.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// Delay time on the wire: hundreds, rounded half down, as an unsigned word.
int DelayWire(int time) {
    // Integer division drops the remainder, and the next line puts back at most one step, so 149
    // and 150 both give 1 while 151 gives 2.
    int wire = time / 100;
    // The strict comparison is what sends a tie downwards: a remainder of exactly 50 adds nothing.
    if (time % 100 > 50) ++wire;
    // The cast keeps the low 16 bits, matching the two-byte WireSize of kDly, and the int that is
    // returned is never negative.
    return static_cast<uint16_t>(wire);
}

constexpr DspParam kDlySw{DSP470_FIELD(Delay.DlySw), .Value = kSwitch,      .Channels = CHG_INPUT,
                          .Id = PARAM_DLY_SW,        .StereoPartner = true, .Repaint = SetPaintCh};
constexpr DspParam kDly{
    DSP470_FIELD(Delay.DlyTime), .Channels = CHG_INPUT, .Id = PARAM_DLY_TIME,  .WireSize = 2,
    .Wire = DelayWire,           .OnChange = true,      .StereoPartner = true, .Repaint = SetPaintCh};
// This entry carries no Id, unlike its neighbours; the catalogue row for SetDlyPanBal names
// PARAM_PAN_BAL separately. Positions run from 0 to 32.
constexpr DspParam kDlyPanBal{DSP470_FIELD(DlyPanBal), .Value = {0, 32}, .StereoPartner = true, .Repaint = SetPaintCh};
constexpr DspParam kDnotch{DSP470_FIELD(DNotch.DnotchSw), .Value = kSwitch, .Id = PARAM_DNOTCH_SW,
                           .Repaint = SetPaintCh};

// The echo-canceller settings belong to the DSP channel and are keyed by the
// first AEC unit that the channel feeds; the repaint covers the AEC view.
void RepaintAec(int) { SetPaintAec(); }
// Optional settings such as .Value or .Clamp are placed before .Id because designated initialisers
// must follow the order in which the members are declared. __VA_OPT__ adds the comma only when
// there are such settings, so the short form AEC_PARAM(AecEq, PARAM_AEC_EQ) still expands
// correctly.
#define AEC_PARAM(field, id, ...) \
    DspParam { DSP470_FIELD(field), __VA_ARGS__ __VA_OPT__(, ).Id = id, .AecKey = true, .Repaint = RepaintAec }
constexpr DspParam kAecIn = AEC_PARAM(AecInLevel, PARAM_AEC_IN);
constexpr DspParam kAecRef = AEC_PARAM(AecRefLevel, PARAM_AEC_REF);
constexpr DspParam kAecRedu = AEC_PARAM(AecRedu, PARAM_AEC_REDU, .Clamp = {32, 60});
constexpr DspParam kAecAuto = AEC_PARAM(AecAuto, PARAM_AEC_AUTO, .Value = kSwitch);
constexpr DspParam kAecEq = AEC_PARAM(AecEq, PARAM_AEC_EQ);
constexpr DspParam kAecThru = AEC_PARAM(AecThru, PARAM_AEC_THRU, .Value = kSwitch);
constexpr DspParam kAecSw = AEC_PARAM(AecSw, PARAM_AEC_SW, .Value = kSwitch);
constexpr DspParam kDnrSw = AEC_PARAM(DnrSw, PARAM_DNR_SW, .Value = kSwitch);
constexpr DspParam kAgcSw = AEC_PARAM(AgcSw, PARAM_AGC_SW, .Value = kSwitch);
#undef AEC_PARAM

}  // namespace

// The thin setters from here to SetAgcSw only pass their constant to RunDspParam. A change of
// range, id or repaint therefore belongs in the constant, which the setter's catalogue row reads
// as well.
int SetDlySw(int flags, int target, int dsp, BYTE value) { return RunDspParam(kDlySw, flags, target, dsp, 0, value); }
int SetDly(int flags, int target, int dsp, int time) { return RunDspParam(kDly, flags, target, dsp, 0, time); }
int SetDlyPanBal(int flags, int target, int dsp, BYTE position) {
    return RunDspParam(kDlyPanBal, flags, target, dsp, 0, position);
}
int SetDnotch(int flags, int target, int dsp, BYTE value) { return RunDspParam(kDnotch, flags, target, dsp, 0, value); }
int SetAecIn(int flags, int target, int dsp, WORD level) { return RunDspParam(kAecIn, flags, target, dsp, 0, level); }
int SetAecRef(int flags, int target, int dsp, WORD level) { return RunDspParam(kAecRef, flags, target, dsp, 0, level); }
int SetAecRedu(int flags, int target, int dsp, int value) {
    return RunDspParam(kAecRedu, flags, target, dsp, 0, value);
}
int SetAecAuto(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kAecAuto, flags, target, dsp, 0, value);
}
int SetAecEq(int flags, int target, int dsp, BYTE choice) { return RunDspParam(kAecEq, flags, target, dsp, 0, choice); }
int SetAecThru(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kAecThru, flags, target, dsp, 0, value);
}
int SetAecSw(int flags, int target, int dsp, BYTE value) { return RunDspParam(kAecSw, flags, target, dsp, 0, value); }
int SetDnrSw(int flags, int target, int dsp, BYTE value) { return RunDspParam(kDnrSw, flags, target, dsp, 0, value); }
int SetAgcSw(int flags, int target, int dsp, BYTE value) { return RunDspParam(kAgcSw, flags, target, dsp, 0, value); }

namespace {

// Works in a fixed order: store, let the fader group follow, repaint, send, then hand the level to
// the stereo or linked partner. Each later step relies on values taken before the store.
int SetFaderBody(int flags, int target, int dsp, WORD level) {
    // A call stopped here reports success before the lock is taken, so nothing is checked, stored,
    // sent or passed on.
    if (StopsAtLastLeader(LastFaderLeaderDsp, flags, dsp)) return SETTER_OK;
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    // A level that is too high is limited, not refused: 300 is stored, sent and passed to the
    // partner as 255.
    if (level > 255) level = 255;

    const int ch = FindChOfDspCh(dsp);
    // Copied before the store because the send test below compares against it; read later, it
    // would equal the new level and a write to the current data would never be sent. It comes from
    // the current data even when the target is a pattern.
    const int stored = Cur470().DspInfo[dsp].FaderLevel;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_DSP_INFO_HV470* rec = DspRecord470(t, dsp)) rec->FaderLevel = static_cast<int16_t>(level);
        if (t.IsCurrent()) {
            // A follower or a partner must not start a group pass of its own, or the members would
            // keep calling each other. The pass is given SETTER_GROUP_FOLLOWER for that reason and
            // loses SETTER_LINK_FOLLOWER.
            if (!(flags & (SETTER_GROUP_FOLLOWER | SETTER_PARTNER)))
                FollowFaderGroupLevelOfCh((flags | SETTER_GROUP_FOLLOWER) & ~SETTER_LINK_FOLLOWER, target, ch, level);
            // `ch` carries `dsp` (the follow-ups move levels, never the
            // channel map): the request goes to its slot without a second
            // search, as SetPaintFader(dsp) would.
            SetPaintMsg(PAINT_FADER, ch);
        }
    }
    // An unchanged level is not sent, but the partner is still served below. A failed send returns
    // at once, before the partner is reached.
    if ((flags & SETTER_SEND) && level != stored &&
        SendByte(PARAM_FADER_LEVEL, ChKeyOfConsoleCh(ch), level) != SETTER_OK)
        return SETTER_SEND_FAILED;
    // The partner is driven through SetFader and not through this body, so its call passes the
    // same row dispatch as the first one.
    return FollowStereoOrLinkedPartner<WORD>(SetFader, flags, target, dsp, ch, level);
}

// Follows the same course as SetFaderBody, with two differences: offline, the mute groups may do
// the storing, and a send does not depend on whether the value changed.
int SetChOnBody(int flags, int target, int dsp, BYTE value) {
    if (StopsAtLastLeader(LastOnLeaderDsp, flags, dsp)) return SETTER_OK;
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    const int ch = FindChOfDspCh(dsp);
    const ChKey key = ChKeyOfConsoleCh(ch);
    if (flags & SETTER_WRITE) {
        if (t.Kind == TargetKind::Pattern) {
            // A pattern only takes the value: no mute group, fader group or repaint is involved.
            DspRecord470(t, dsp)->ChOn = value;
        } else if (t.IsCurrent()) {
            // A reference into the current data, so it still shows the old state when it is
            // compared below, and assigning to it is the store itself.
            BYTE& on = Cur470().DspInfo[dsp].ChOn;
            // Calls marked SETTER_PLAIN bypass the mute groups and store directly, as do online
            // calls and channels that belong to no mute-group range. In the mute-group case
            // MuteChOnChanged is told only the channel, not the value, so it may be called only on
            // a real change: from 1 to 0 it runs, from 1 to 1 it does not.
            if (IsOffline() && !(flags & SETTER_PLAIN) && IsMuteGroupCh(ch)) {
                // Offline the PC plays the mixer's mute groups: they store this
                // channel's new state and that of the channels they govern.
                if ((on != 0) != (value != 0)) MuteChOnChanged(ch);
            } else {
                on = value;
                SetPaintChSw(dsp);
            }
            // Runs after either way of storing. The mask clears both follower flags and then sets
            // SETTER_GROUP_FOLLOWER again, so the members reached by this pass do not start
            // another.
            if (!(flags & (SETTER_GROUP_FOLLOWER | SETTER_PARTNER)))
                FollowFaderGroupOn((flags & ~(SETTER_LINK_FOLLOWER | SETTER_GROUP_FOLLOWER)) | SETTER_GROUP_FOLLOWER,
                                   target, dsp, value);
        }
    }
    // TB/OSC has no on switch on the mixer.
    if ((flags & SETTER_SEND) && key.KeyKind != KEY_TB_OSC && SendByte(PARAM_CH_ON, key, value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    // Reached for TB/OSC too, since only the send is skipped for that key kind.
    return FollowStereoOrLinkedPartner<BYTE>(SetChOn, flags, target, dsp, ch, value);
}

// The older family's fader: it stores, follows and repaints, and has no send step, so SETTER_SEND
// has no effect in this body.
int SetFaderOldBody(int flags, int target, int dsp, BYTE level) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_DSP_INFO* rec = DspRecordOld(t, dsp)) rec->FaderLevel = level;
        if (t.IsCurrent()) {
            // SETTER_PLAIN is the guard here, where SetFaderBody uses the follower flags. The
            // partner call below adds only SETTER_PARTNER, so the group pass runs for the partner
            // as well unless the caller asked for a plain store.
            if (!(flags & SETTER_PLAIN)) FollowFaderGroupLevelOld(flags | SETTER_PLAIN, target, dsp, level);
            SetPaintFader(dsp);
        }
    }
    // Ends the exchange after one step; without it the two channels of a pair would call each
    // other endlessly.
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int pairCh = StereoOrLinkedPartnerCh(FindChOfDspCh(dsp));
    // A channel without a partner, or a partner that has no DSP channel, ends the call with
    // success.
    const int pairDsp = pairCh >= 0 ? GetDspCh(pairCh) : -1;
    return IsValidDspCh(pairDsp) ? SetFaderOld(flags | SETTER_PARTNER, target, pairDsp, level) : SETTER_OK;
}

}  // namespace

int SetPfl(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // The generic lambda is run with the record types of the open family, so one body serves
        // both layouts.
        WithOpenRecords([&](auto records) {
            // In monitor mode 1 all other PFLs go off first. This must come before the store,
            // which would otherwise be wiped as well. SETTER_PLAIN stops the SetPfl calls made by
            // ClearPflAll from clearing again in turn.
            if (t.IsCurrent() && !(flags & SETTER_PLAIN) && records.LiveCur().MoniCtl.BusMoniMode == 1)
                ClearPflAll(flags | SETTER_PLAIN);
            if (auto* rec = DspRecordOf(records, t, dsp)) rec->Pfl = value;
        });
        if (t.IsCurrent()) {
            SetPaintPflSw(dsp);
            SetPaintPflMoni();
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    // The partner never clears again.
    const int partnerDsp = StereoPartnerDsp(dsp, FindChOfDspCh(dsp));
    // Without SETTER_PLAIN the partner's call would, in mode 1, run ClearPflAll and remove the
    // value just stored for the first channel.
    return partnerDsp >= 0 ? SetPfl(flags | SETTER_PARTNER | SETTER_PLAIN, target, partnerDsp, value) : SETTER_OK;
}

int ClearPflAll(int flags) {
    TDataCriticalSection lock(true);
    // The whole-data-operation flag marks the entries that this queues, for
    // a family whose setters send them.
    APP_CONFIG_DATA* app = GetAppData();
    // The old value is put back at the end, not zero, so an enclosing operation that has already
    // set the flag keeps it.
    const INT before = app->MuteFlag;
    const bool marked = OpenHvFamily().SettersSend;
    if (marked) app->MuteFlag = 1;
    WithOpenRecords([&](auto records) {
        // Only channels with PFL on go through SetPfl, which spares the rest a repaint. As SetPfl
        // also reaches the stereo partner, a partner met later in the loop may already read 0 and
        // is then skipped.
        for (int d = 0; d < kDspChCount; ++d)
            if (records.LiveCur().DspInfo[d].Pfl != 0) SetPfl(flags, SETTER_TARGET_CURRENT, d, 0);
    });
    if (marked) app->MuteFlag = before;
    return SETTER_OK;
}

namespace {

int SetAecResetBody(int flags, int target, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    MIXER_DATA_AREA* a = GetAppData2();
    // Stays null for a target that is neither the current data nor a pattern; the marking then
    // does nothing, while the command can still be sent.
    BYTE* request = t.IsCurrent()                   ? &a->CurDataHv470.AecResetReq
                    : t.Kind == TargetKind::Pattern ? &a->PatternDataHv470[t.Index].AecResetReq
                                                    : nullptr;
    // The request byte is 1 while the command is being queued.
    auto mark = [&](BYTE v) {
        if (!(flags & SETTER_WRITE) || !request) return;
        *request = v;
        // Both marks repaint the AEC view for the current data, so it is refreshed at the start
        // and at the end of the request.
        if (t.IsCurrent()) SetPaintAec();
    };
    mark(1);
    // The key is fixed, not taken from a channel, which is why this setter has no channel argument
    // and its row says SetterChannel::None.
    if ((flags & SETTER_SEND) && SendByte(PARAM_AEC_RESET, {KEY_AEC, 0}, value) != SETTER_OK) return SETTER_SEND_FAILED;
    mark(0);
    return SETTER_OK;
}

// The dispatchers at the end look up their rows by the Name text, so renaming a row means changing
// the matching RowNamed call too. Rows built by DspSetterDef take their limits from the same
// constants that the setters run.
constexpr SETTER_DEF kDefs[] = {
    DspSetterDef("SetDlySw", SETTER_CALL(SetDlySw, a.Ch, BYTE(a.Value)), kDlySw),
    DspSetterDef("SetDly", SETTER_CALL(SetDly, a.Ch, a.Value), kDly),
    {.Name = "SetFader",
     .Call = SETTER_CALL(SetFader, a.Ch, WORD(a.Value)),
     .Id = PARAM_FADER_LEVEL,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95}},
    {.Name = "SetFaderOld",
     .Call = SETTER_CALL(SetFaderOld, a.Ch, BYTE(a.Value)),
     .Models = SETTER_MODEL_OLD,
     .ForeignResult = SETTER_RANGE,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95}},
    {.Name = "SetChOn",
     .Call = SETTER_CALL(SetChOn, a.Ch, BYTE(a.Value)),
     .Id = PARAM_CH_ON,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    {.Name = "SetPfl",
     .Call = SETTER_CALL(SetPfl, a.Ch, BYTE(a.Value)),
     .Models = SETTER_MODEL_BOTH,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    DspSetterDef("SetDlyPanBal", SETTER_CALL(SetDlyPanBal, a.Ch, BYTE(a.Value)), kDlyPanBal, 0, PARAM_PAN_BAL),
    DspSetterDef("SetDnotch", SETTER_CALL(SetDnotch, a.Ch, BYTE(a.Value)), kDnotch),
    DspSetterDef("SetAecIn", SETTER_CALL(SetAecIn, a.Ch, WORD(a.Value)), kAecIn),
    DspSetterDef("SetAecRef", SETTER_CALL(SetAecRef, a.Ch, WORD(a.Value)), kAecRef),
    DspSetterDef("SetAecRedu", SETTER_CALL(SetAecRedu, a.Ch, a.Value), kAecRedu),
    DspSetterDef("SetAecAuto", SETTER_CALL(SetAecAuto, a.Ch, BYTE(a.Value)), kAecAuto),
    DspSetterDef("SetAecEq", SETTER_CALL(SetAecEq, a.Ch, BYTE(a.Value)), kAecEq),
    DspSetterDef("SetAecThru", SETTER_CALL(SetAecThru, a.Ch, BYTE(a.Value)), kAecThru),
    DspSetterDef("SetAecSw", SETTER_CALL(SetAecSw, a.Ch, BYTE(a.Value)), kAecSw),
    DspSetterDef("SetDnrSw", SETTER_CALL(SetDnrSw, a.Ch, BYTE(a.Value)), kDnrSw),
    DspSetterDef("SetAgcSw", SETTER_CALL(SetAgcSw, a.Ch, BYTE(a.Value)), kAgcSw),
    {.Name = "SetAecReset",
     .Call = SETTER_CALL(SetAecReset, BYTE(a.Value)),
     .Id = PARAM_AEC_RESET,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .Channel = SetterChannel::None},
};

}  // namespace

// The span views the static table without copying it and stays valid for the whole run of the
// program.
std::span<const SETTER_DEF> FaderSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetFader(int flags, int target, int dsp, WORD level) {
    // Partner and group calls come back through these public names, so the family test of the row
    // applies to every step and not just to the first call.
    return Serve(RowNamed(kDefs, "SetFader"), SetFaderBody, flags, target, dsp, level);
}
int SetChOn(int flags, int target, int dsp, BYTE value) {
    return Serve(RowNamed(kDefs, "SetChOn"), SetChOnBody, flags, target, dsp, value);
}
int SetFaderOld(int flags, int target, int dsp, BYTE level) {
    return Serve(RowNamed(kDefs, "SetFaderOld"), SetFaderOldBody, flags, target, dsp, level);
}
int SetAecReset(int flags, int target, BYTE value) {
    return Serve(RowNamed(kDefs, "SetAecReset"), SetAecResetBody, flags, target, value);
}
