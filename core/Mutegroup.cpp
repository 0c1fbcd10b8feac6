#include "Mutegroup.h"

#include <cstring>

#include "Setdataengine.h"

using namespace setdata;

namespace {

constexpr int kMaxGroups = 8;
constexpr int kMaxChannels = 32;

// The working state of one event. It lives program-wide but is loaded afresh
// from the current data by every entry, so the current data is the only
// lasting state.
struct MuteWork {
    const THvFamily* Family = &kHv470Family;
    int Groups = 4;    // the family's groups: HV470 4, older 8
    int FirstCh = 67;  // its group channels: HV470 MATRIX 1, older INPUT 1
    int Count = 16;    // HV470 16, older 32
    bool Member[kMaxGroups][kMaxChannels];
    bool Pass[kMaxGroups][kMaxChannels];
    bool On[kMaxChannels];
    bool Own[kMaxChannels];
    bool Release[kMaxChannels];
    bool Manu[kMaxChannels];
    bool ManuEff[kMaxChannels];
    bool Active[kMaxGroups];
    int Scope = 0;  // 1: the manual switch frees only from pattern recall
    bool AnyActive = false;
};

MuteWork g_work;

// One channel's stored state, read from either family's records.
template <class Row>
void LoadChannel(MuteWork& w, int c, const Row& row, BYTE chOn, BYTE manu) {
    for (int g = 0; g < w.Groups; ++g) {
        w.Member[g][c] = row.MuteGrp[g] != 0;
        w.Pass[g][c] = ((row.MuteState[2] >> g) & 1) != 0;
    }
    w.On[c] = chOn != 0;
    w.Release[c] = row.MuteState[0] != 0;
    w.Own[c] = row.MuteState[1] != 0;
    w.Manu[c] = manu != 0;
    w.ManuEff[c] = w.Scope == 1 ? false : w.Manu[c];
}

void Load(MuteWork& w) {
    w = MuteWork{};
    w.Family = &OpenHvFamily();
    w.Groups = w.Family->Groups;
    w.FirstCh = w.Family->GroupChannels.First;
    w.Count = w.Family->GroupChannels.Count();
    WithRecordsOf(*w.Family, [&](auto records) {
        const auto& cur = records.LiveCur();
        w.Scope = cur.Settings.ManualItemSel;
        for (int g = 0; g < w.Groups; ++g) w.Active[g] = cur.Console.MuteGrpMaster[g] != 0;
        for (int c = 0; c < w.Count; ++c) {
            const int ch = w.FirstCh + c;
            const int dsp = GetDspCh(ch);
            LoadChannel(w, c, cur.ChStatus[ch], IsValidDspCh(dsp) ? cur.DspInfo[dsp].ChOn : 0, cur.ChOptManuSw[ch]);
        }
    });
    for (int g = 0; g < w.Groups; ++g) w.AnyActive = w.AnyActive || w.Active[g];
}

bool PassesAll(const MuteWork& w, int c) {
    for (int g = 0; g < w.Groups; ++g)
        if (!w.Pass[g][c]) return false;
    return true;
}

// Channels without an effective manual switch take their own state, then
// every active group holds back those it does not let pass.
void Recalc(MuteWork& w) {
    for (int c = 0; c < w.Count; ++c)
        if (!w.ManuEff[c]) w.On[c] = w.Own[c];
    if (!w.AnyActive) return;
    for (int g = 0; g < w.Groups; ++g) {
        if (!w.Active[g]) continue;
        for (int c = 0; c < w.Count; ++c)
            if (!w.ManuEff[c]) w.On[c] = w.On[c] && w.Pass[g][c];
    }
}

// Every active group lets the channel pass unless it is a member.
void PassByMembership(MuteWork& w, int c) {
    for (int g = 0; g < w.Groups; ++g)
        if (w.Active[g]) w.Pass[g][c] = !w.Member[g][c];
}

void OnMemberToggled(MuteWork& w, int c, int g) {
    w.Member[g][c] = !w.Member[g][c];
    if (!w.Active[g]) return;
    w.Pass[g][c] = !w.Member[g][c];
    w.Own[c] = w.Release[c];
    Recalc(w);
}

void OnManuToggled(MuteWork& w, int c) {
    if (!w.Manu[c]) {
        w.Manu[c] = true;
        w.ManuEff[c] = w.Scope != 1;
        return;
    }
    w.Manu[c] = false;
    w.ManuEff[c] = false;
    PassByMembership(w, c);
    w.On[c] = w.Own[c] && PassesAll(w, c);
}

void OnSwitchToggled(MuteWork& w, int c) {
    if (!w.On[c]) {
        w.Own[c] = true;
        w.Release[c] = true;
        for (int g = 0; g < w.Groups; ++g)
            if (w.Active[g]) w.Pass[g][c] = true;
        if (w.ManuEff[c]) w.On[c] = true;
    } else {
        w.Own[c] = false;
        PassByMembership(w, c);
        bool held = false;
        for (int g = 0; g < w.Groups; ++g) held = held || (w.Active[g] && !w.Pass[g][c]);
        if (!held) w.Release[c] = false;
        if (w.ManuEff[c]) w.On[c] = false;
    }
    Recalc(w);
}

void OnMasterToggled(MuteWork& w, int g) {
    w.Active[g] = !w.Active[g];
    if (w.Active[g]) {
        for (int c = 0; c < w.Count; ++c) w.Pass[g][c] = !w.Member[g][c];
    } else {
        for (int c = 0; c < w.Count; ++c) w.Pass[g][c] = true;
        // A channel that no group holds any longer keeps what it had.
        for (int c = 0; c < w.Count; ++c) {
            if (!PassesAll(w, c)) continue;
            w.Own[c] = w.Own[c] || w.Release[c];
            w.Release[c] = w.Own[c];
        }
    }
    w.AnyActive = false;
    for (int i = 0; i < w.Groups; ++i) w.AnyActive = w.AnyActive || w.Active[i];
    Recalc(w);
}

void OnScopeToggled(MuteWork& w) {
    w.Scope = w.Scope == 1 ? 0 : 1;
    for (int c = 0; c < w.Count; ++c) w.ManuEff[c] = w.Scope == 1 ? false : w.Manu[c];
}

// The pass mask byte: the bits of the groups set or cleared, others kept.
BYTE PassMask(const MuteWork& w, int c, BYTE stored) {
    BYTE mask = stored;
    for (int g = 0; g < w.Groups; ++g) {
        const BYTE bit = static_cast<BYTE>(1u << g);
        mask = w.Pass[g][c] ? (mask | bit) : (mask & ~bit);
    }
    return mask;
}

constexpr BYTE StateByte(bool v) { return v ? 255 : 0; }

// Written, repainted, not sent, no mute-group follow-up.
constexpr int kStoreFlags = SETTER_FLAGS_NOTICE;

void Store(THv470Records, const MuteWork& w) {
    for (int c = 0; c < w.Count; ++c) {
        const int ch = w.FirstCh + c;
        for (int g = 0; g < w.Groups; ++g) SetMuteGrp(kStoreFlags, SETTER_TARGET_CURRENT, ch, g, w.Member[g][c]);
        SetChMuteState2(kStoreFlags, SETTER_TARGET_CURRENT, ch, PassMask(w, c, Cur470().ChStatus[ch].MuteState[2]));
        SetChOn(kStoreFlags, SETTER_TARGET_CURRENT, GetDspCh(ch), w.On[c]);
        SetChMuteState0(kStoreFlags, SETTER_TARGET_CURRENT, ch, StateByte(w.Release[c]));
        SetChMuteState1(kStoreFlags, SETTER_TARGET_CURRENT, ch, StateByte(w.Own[c]));
        SetChOptManuSw(kStoreFlags, ch, w.Manu[c]);
    }
    for (int g = 0; g < w.Groups; ++g) SetMuteGrpMaster(kStoreFlags, SETTER_TARGET_CURRENT, g, w.Active[g]);
    SetSysManualItemSel(kStoreFlags, static_cast<BYTE>(w.Scope));
}

// The older family has setters only for the three state bytes; the other
// fields are stored here as those setters would store them.
void Store(TOldRecords, const MuteWork& w) {
    GST_CMN_CURRENT_DATA_FMT& cur = CurOld();
    for (int c = 0; c < w.Count; ++c) {
        const int ch = w.FirstCh + c;
        GST_CMN_CSLSTS_TBL& row = cur.ChStatus[ch];
        for (int g = 0; g < w.Groups; ++g) row.MuteGrp[g] = w.Member[g][c];
        SetChMuteState2(kStoreFlags, SETTER_TARGET_CURRENT, ch, PassMask(w, c, row.MuteState[2]));
        const int dsp = GetDspCh(ch);
        if (IsValidDspCh(dsp)) {
            cur.DspInfo[dsp].ChOn = w.On[c];
            SetPaintChSw(dsp);
        }
        SetChMuteState0(kStoreFlags, SETTER_TARGET_CURRENT, ch, StateByte(w.Release[c]));
        SetChMuteState1(kStoreFlags, SETTER_TARGET_CURRENT, ch, StateByte(w.Own[c]));
        cur.ChOptManuSw[ch] = w.Manu[c];
        SetPaintChIndex(ch);
    }
    for (int g = 0; g < w.Groups; ++g) cur.Console.MuteGrpMaster[g] = w.Active[g];
    cur.Settings.ManualItemSel = static_cast<BYTE>(w.Scope);
    SetPaintMuteGrp();
}

// Loads, handles the event, stores.
template <class Event>
void Resolve(Event event) {
    TDataCriticalSection lock(true);
    Load(g_work);
    if (!event(g_work)) return;
    WithRecordsOf(*g_work.Family, [](auto records) { Store(records, g_work); });
}

// The channel's index in the working state, -1 outside the family's range.
int IndexOf(const MuteWork& w, int ch) {
    const int c = ch - w.FirstCh;
    return (c >= 0 && c < w.Count) ? c : -1;
}

}  // namespace

void MuteGrpMemberChanged(int ch, int group) {
    Resolve([&](MuteWork& w) {
        const int c = IndexOf(w, ch);
        if (c < 0 || group < 0 || group >= w.Groups) return false;
        OnMemberToggled(w, c, group);
        return true;
    });
}

void MuteChOnChanged(int ch) {
    Resolve([&](MuteWork& w) {
        const int c = IndexOf(w, ch);
        if (c < 0) return false;
        OnSwitchToggled(w, c);
        return true;
    });
}

void MuteGrpMasterChanged(int group) {
    Resolve([&](MuteWork& w) {
        if (group < 0 || group >= w.Groups) return false;
        OnMasterToggled(w, group);
        return true;
    });
}

void MuteChManuSwChanged(int ch) {
    Resolve([&](MuteWork& w) {
        const int c = IndexOf(w, ch);
        if (c < 0) return false;
        OnManuToggled(w, c);
        return true;
    });
}

void MuteManualScopeChanged() {
    Resolve([](MuteWork& w) {
        OnScopeToggled(w);
        return true;
    });
}

void ResetMuteGroupState() {
    if (!OpenServes(SETTER_MODEL_HV470)) return;
    TDataCriticalSection lock(true);
    g_work = MuteWork{};
    std::memset(g_work.Member, 0, sizeof g_work.Member);
    for (auto& row : g_work.Pass)
        for (bool& p : row) p = true;
}
