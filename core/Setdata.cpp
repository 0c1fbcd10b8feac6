// The engine's own operations: the last leaders, the fader-group follow-ups
// and the channel tests of the follow-up rules. The setters are in the
// Setdata*.cpp files of their families.
#include "Setdata.h"

#include <algorithm>
#include <iterator>

#include "Setdataengine.h"

using namespace setdata;

std::atomic<int> LastFaderLeaderDsp{0};
std::atomic<int> LastOnLeaderDsp{0};

int IsChManualForGroups(int ch) {
    const THvFamily& family = OpenHvFamily();
    if (!family.HoldsCh(ch)) return 0;
    return WithRecordsOf(family, [ch](auto records) {
        const auto& cur = records.LiveCur();
        return (cur.ChOptManuSw[ch] == 1 && cur.Settings.ManualItemSel == 0) ? 1 : 0;
    });
}

int IsMuteGroupCh(int ch) { return OpenHvFamily().GroupChannels.Holds(ch) ? 1 : 0; }

int IsSameMatrixFaderGroup(int ch, int pairCh) {
    if (ch == pairCh || !IsMatrixCh(ch) || !IsMatrixCh(pairCh)) return 0;
    const auto& rows = Cur470().ChStatus;
    return (rows[ch].FaderGrp != 0 && rows[ch].FaderGrp == rows[pairCh].FaderGrp) ? 1 : 0;
}

namespace {

// The other channels of `run` in the fader group that `leaderCh` leads
// in `rows` (either family's status table), in ascending order with their DSP
// channels; nothing when the leader has no group or is manual for groups.
template <class Rows, class Fn>
void ForEachFaderGroupMember(const Rows& rows, int leaderCh, ChRange run, Fn fn) {
    if (leaderCh < 0 || static_cast<size_t>(leaderCh) >= std::size(rows)) return;
    const int group = rows[leaderCh].FaderGrp;
    if (group == 0 || IsChManualForGroups(leaderCh)) return;
    for (int m : run) {
        if (m == leaderCh || rows[m].FaderGrp != group || IsChManualForGroups(m)) continue;
        const int dsp = GetDspCh(m);
        if (IsValidDspCh(dsp)) fn(m, dsp);
    }
}

// A member's level: the leader's move, offset by the two reference levels.
int MemberLevel(int level, int leaderRef, int memberRef) {
    if (level == 0) return 0;
    return std::clamp(level - leaderRef + memberRef, 0, 255);
}

}  // namespace

void FollowFaderGroupLevel(int flags, int target, int dsp, WORD level) {
    FollowFaderGroupLevelOfCh(flags, target, FindChOfDspCh(dsp), level);
}

void setdata::FollowFaderGroupLevelOfCh(int flags, int target, int leaderCh, WORD level) {
    if (!OpenServes(SETTER_MODEL_HV470)) return;
    const auto& rows = Cur470().ChStatus;
    ForEachFaderGroupMember(rows, leaderCh, Hv470Ch::Matrix, [&](int m, int memberDsp) {
        const int newLevel = MemberLevel(level, rows[leaderCh].FaderGrpState, rows[m].FaderGrpState);
        SetFader(flags, target, memberDsp, static_cast<WORD>(newLevel));
    });
}

void FollowFaderGroupOn(int flags, int target, int dsp, BYTE on) {
    if (!OpenServes(SETTER_MODEL_HV470)) return;
    ForEachFaderGroupMember(Cur470().ChStatus, FindChOfDspCh(dsp), Hv470Ch::Matrix,
                            [&](int, int memberDsp) { SetChOn(flags | SETTER_PLAIN, target, memberDsp, on); });
}

void FollowFaderGroupLevelOld(int flags, int target, int dsp, BYTE level) {
    if (!OpenServes(SETTER_MODEL_OLD)) return;
    const auto& rows = CurOld().ChStatus;
    const int leaderCh = FindChOfDspCh(dsp);
    ForEachFaderGroupMember(rows, leaderCh, OldCh::Input, [&](int m, int memberDsp) {
        const int newLevel = MemberLevel(level, rows[leaderCh].FaderGrpState, rows[m].FaderGrpState);
        SetFaderOld(flags | SETTER_PLAIN, target, memberDsp, static_cast<BYTE>(newLevel));
    });
}
