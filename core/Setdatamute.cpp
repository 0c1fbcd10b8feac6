// The setters of the switches that the mute groups govern besides the on
// switch: the manual switch, the group masters and the manual switch's scope.
// Offline (without 0x10) they hand a change to the mute groups, which store
// it back through them.
#include "Chnumber.h"
#include "Mutegroup.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// A change takes one of two ways: it is stored at once, or it is reported to the mute groups,
// which store it by calling back with SETTER_PLAIN. Sending and the stereo partner follow in
// either case.
int SetChOptManuSwBody(int flags, int ch, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch) || !kSwitch.Holds(value)) return SETTER_RANGE;
    if (ch == Hv470Ch::TbOsc) return SETTER_NO_MODEL;  // TB/OSC has no manual switch

    if (flags & SETTER_WRITE) {
        BYTE& manu = Cur470().ChOptManuSw[ch];
        // SETTER_PLAIN has to store directly, or the mute groups' own store would be reported to
        // them again without end.
        if ((flags & SETTER_PLAIN) || !IsMuteGroupCh(ch)) {
            manu = value;
            SetPaintChIndex(ch);
        } else if ((manu != 0) != (value != 0)) {
            // Only the channel is passed, not the value. That is enough because the call is made
            // only when the switch really flips: stored 0 with value 1 reports, stored 1 with
            // value 1 does nothing.
            MuteChManuSwChanged(ch);
        }
    }
    // The image has been dealt with by now, so a failed send leaves it changed and the partner
    // untouched.
    if ((flags & SETTER_SEND) && SendByte(PARAM_OPT_MANU_SW, ChKeyOfConsoleCh(ch), value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    // Stops the recursion. If channels 4 and 5 are partners, a call for 4 calls 5 with
    // SETTER_PARTNER, and that call ends here instead of going back to 4.
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int pairCh = StereoOrLinkedPartnerCh(ch);
    return pairCh >= 0 ? SetChOptManuSw(flags | SETTER_PARTNER, pairCh, value) : SETTER_OK;
}

int SetMuteGrpMasterBody(int flags, int target, int group, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (group < 0 || group > 3 || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    // Other values are folded to 0 rather than refused, so 2 switches the master off.
    if (value != 1) value = 0;

    GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    if (flags & SETTER_WRITE) {
        if (t.Kind == TargetKind::Pattern) {
            // A pattern slot only keeps the byte; the groups and the channels' on states are left
            // alone.
            GetAppData2()->PatternDataHv470[t.Index].Console.MuteGrpMaster[group] = value;
        } else if (t.IsCurrent()) {
            if (!IsOffline() || (flags & SETTER_PLAIN)) {
                cur.Console.MuteGrpMaster[group] = value;
                SetPaintMuteGrp();
            } else if (cur.Console.MuteGrpMaster[group] != value) {
                // Reached offline without SETTER_PLAIN, and only for a real change, so the group
                // number alone tells what to flip.
                MuteGrpMasterChanged(group);
            }
            // The members of the mute group that lead a fader group hand
            // their on state to that fader group.
            const auto& rows = cur.ChStatus;
            for (int i : Hv470Ch::Matrix) {
                // Channels with FaderGrp 0 are skipped because the comparison below would
                // otherwise match them with every other matrix channel whose value is 0.
                if (rows[i].MuteGrp[group] != 1 || rows[i].FaderGrp == 0) continue;
                const int leaderDsp = GetDspCh(i);
                if (!IsValidDspCh(leaderDsp)) continue;
                for (int j : Hv470Ch::Matrix) {
                    if (j == i || rows[j].FaderGrp != rows[i].FaderGrp || IsChManualForGroups(j)) continue;
                    // The on state is read after the master has been handled. If matrix channels X
                    // and Y share fader group 2 and X is in this mute group, Y takes X's ChOn,
                    // unless Y is manual.
                    SetChOn(flags, target, GetDspCh(j), cur.DspInfo[leaderDsp].ChOn);
                }
            }
        }
    }
    // The entry carries all four masters from the current data, so the write has to come before it
    // for a new value to be included.
    if ((flags & SETTER_SEND) &&
        SendEntry(PARAM_MUTE_GRP_MASTER, {KEY_GLOBAL, 0}, cur.Console.MuteGrpMaster, 4) != SETTER_OK)
        return SETTER_SEND_FAILED;
    return SETTER_OK;
}

int SetSysManualItemSelBody(int flags, BYTE value) {
    TDataCriticalSection lock(true);
    if (!kSwitch.Holds(value)) return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    BYTE& scope = Cur470().Settings.ManualItemSel;
    // As with the manual switch, SETTER_PLAIN stores the byte, while a plain change of scope is
    // only reported.
    if (flags & SETTER_PLAIN) scope = value;
    else if (scope != value) MuteManualScopeChanged();
    return SETTER_OK;
}

}  // namespace

// Returns a setter result so that its table row can call it like the others.
int RefreshMuteGroups() {
    ResetMuteGroupState();
    return SETTER_OK;
}

namespace {

// SetMuteGrpMaster has no value range here, in line with its body, which folds values instead of
// refusing them.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetChOptManuSw",
     .Call = SETTER_CALL_NO_TARGET(SetChOptManuSw, a.Ch, BYTE(a.Value)),
     .Id = PARAM_OPT_MANU_SW,
     .Channel = SetterChannel::Console,
     .ChRange = {0, 85},
     .ValueRange = {0, 1}},
    {.Name = "SetMuteGrpMaster",
     .Call = SETTER_CALL(SetMuteGrpMaster, a.Index, BYTE(a.Value)),
     .Id = PARAM_MUTE_GRP_MASTER,
     .Targets = SETTER_WRITES_CURRENT | SETTER_WRITES_PATTERN,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3}},
    {.Name = "SetSysManualItemSel",
     .Call = SETTER_CALL_NO_TARGET(SetSysManualItemSel, BYTE(a.Value)),
     .Id = PARAM_MANUAL_ITEM_SEL,
     .Sends = false,
     .Channel = SetterChannel::None,
     .ValueRange = {0, 1}},
    {.Name = "RefreshMuteGroups",
     .Call = [](int, int, const SETTER_ARGS&) { return RefreshMuteGroups(); },
     .Sends = false,
     .ForeignResult = SETTER_OK,
     .Targets = 0,
     .Channel = SetterChannel::None},
};

}  // namespace

std::span<const SETTER_DEF> MuteSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetChOptManuSw(int flags, int ch, BYTE value) {
    // The partner call in the body comes through here too, so the row's test is made for each
    // channel of the pair.
    return Serve(RowNamed(kDefs, "SetChOptManuSw"), SetChOptManuSwBody, flags, ch, value);
}
int SetMuteGrpMaster(int flags, int target, int group, BYTE value) {
    return Serve(RowNamed(kDefs, "SetMuteGrpMaster"), SetMuteGrpMasterBody, flags, target, group, value);
}
int SetSysManualItemSel(int flags, BYTE value) {
    return Serve(RowNamed(kDefs, "SetSysManualItemSel"), SetSysManualItemSelBody, flags, value);
}
