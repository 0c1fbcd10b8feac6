#include <cstring>

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvfamily.h"
#include "Initdata.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Setdata.h"

namespace {

enum class ResetKind { Input, Bus, Matrix, Other };

// Collects the setters' results: the last non-zero one is the reset's.
class Replay {
public:
    explicit Replay(int flags) : flags_(flags) {}
    int Flags() const { return flags_; }
    void operator<<(int rc) {
        if (rc != 0) result_ = rc;
    }
    int Result() const { return result_; }

private:
    int flags_;
    int result_ = 0;
};

// A zero-terminated copy of a fixed text field.
template <size_t N>
struct FieldText {
    explicit FieldText(const char (&field)[N]) {
        std::memcpy(text, field, N);
        text[N] = 0;
    }
    char text[N + 1];
};

// What survives a reset, read from the live record before the replay.
struct Kept {
    uint8_t EqMode;
    uint8_t DnotchResponse;
    uint8_t DnotchSense;
    int16_t AuxPrePost;
    int16_t MtxPrePost;
    uint16_t MtxSwMask;
    int16_t MtxSendLevel[16];
    uint8_t ChLink;
};

Kept KeepOf(const GST_CMN_DSPCTL_DSP_INFO_HV470& live) {
    Kept k{};
    k.EqMode = live.Eq.EqMode;
    k.DnotchResponse = live.DNotch.DnotchResponse;
    k.DnotchSense = live.DNotch.DnotchSense;
    k.AuxPrePost = live.Assign.AuxPrePost;
    k.MtxPrePost = live.Assign.MtxPrePost;
    k.MtxSwMask = live.Assign.MtxSwMask;
    for (int j = 0; j < 16; ++j) k.MtxSendLevel[j] = live.Assign.MtxSendLevel[j];
    k.ChLink = live.ChLink;
    return k;
}

// The head-amp insert an other channel gets: by the port its input patch
// names (ports 1-4 24, ports 5-8 54), else the default.
BYTE OtherChInsert(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_CMN_CURRENT_DATA_FMT_HV470& def, int ch) {
    const uint8_t port = cur.PatchUnit.InputPatch[ch];
    if (port >= 1 && port <= 4) return 24;
    if (port >= 5 && port <= 8) return 54;
    return def.IoInfo[ch].GaIns;
}

// MATRIX m's sources (BUS 1-16, TB/OSC, MAIN L/R) get back their default
// switch and level into m.
void ReplayMatrixSources(Replay& r, const GST_CMN_CURRENT_DATA_FMT_HV470& def, int m) {
    const int j = Hv470Ch::Matrix.IndexOf(m);
    auto replay = [&](int src) {
        const int dsp = GetDspChHv470(src, &def);
        if (!IsValidDspCh(dsp)) return;
        const auto& d = def.DspInfo[dsp];
        const BYTE on = BYTE((d.Assign.MtxSwMask >> j) & 1);
        const int level = d.Assign.MtxSendLevel[j];
        if (src == Hv470Ch::MainL) {
            r << SetBusMxtMainLRAssHv470(r.Flags(), SETTER_TARGET_CURRENT, dsp, on, j);
            r << SetSngMtxLevel(r.Flags(), SETTER_TARGET_CURRENT, dsp, j, level);
        } else if (src == Hv470Ch::MainR) {
            r << SetBusRMxtMainLRAssHv470(r.Flags(), SETTER_TARGET_CURRENT, dsp, on, j);
            r << SetSngMtxAuxLevel(r.Flags(), SETTER_TARGET_CURRENT, dsp, j, level);
        } else {
            r << SetBusMxtAssHv470(r.Flags(), SETTER_TARGET_CURRENT, dsp, j, on);
            r << SetSendMtx(r.Flags(), SETTER_TARGET_CURRENT, dsp, j, level);
        }
    };
    for (int b = Hv470Ch::Bus.First; b <= Hv470Ch::Bus.Last; ++b) replay(b);
    replay(Hv470Ch::TbOsc);
    replay(Hv470Ch::MainL);
    replay(Hv470Ch::MainR);
}

// The older family has no setters for its whole DSP record, its I/O entry
// or its names, so its reset copies the channel's parts of the default
// image directly, keeping what the operator set up around the channel as
// the HV470 reset does. Nothing goes to the mixer from here: an online
// caller follows with a synchronisation of the current data.
int ResetChOld(int flags, int ch, ResetKind kind) {
    if (ch < 0 || ch >= kOldConsoleChCount) return 2;
    if (!(flags & SETTER_WRITE)) return 0;
    TDataCriticalSection scope(true);
    const GST_CMN_CURRENT_DATA_FMT& def = GetDefaultDataArea()->CurData;
    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    const int dsp = GetDspChOld(ch, &def);
    if (!IsValidDspCh(dsp)) return 2;
    GST_CMN_DSPCTL_DSP_INFO& live = cur.DspInfo[dsp];
    GST_CMN_DSPCTL_DSP_INFO record = def.DspInfo[dsp];
    record.Eq.EqMode = live.Eq.EqMode;
    record.DNotch.DnotchResponse = live.DNotch.DnotchResponse;
    record.DNotch.DnotchSense = live.DNotch.DnotchSense;
    record.Pfl = live.Pfl;  // the PFL lives on the PC only; ClearPflAll clears it
    if (kind == ResetKind::Bus || kind == ResetKind::Other) record.Assign.AuxPrePost = live.Assign.AuxPrePost;
    if (kind == ResetKind::Other) record.ChLink = live.ChLink;
    live = record;
    cur.IoInfo[ch] = def.IoInfo[ch];
    cur.ChStatus[ch].LinkFlag = def.ChStatus[ch].LinkFlag;
    std::memcpy(cur.ChName[ch], def.ChName[ch], sizeof cur.ChName[ch]);
    SetPaintCh(dsp);
    return 0;
}

int ResetChHv470(int flags, int ch, ResetKind kind) {
    if (!kHv470Family.HoldsCh(ch)) return 2;
    TDataCriticalSection scope(true);
    const GST_CMN_CURRENT_DATA_FMT_HV470& def = GetDefaultDataArea()->CurDataHv470;
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    Replay r(flags);
    constexpr int T = SETTER_TARGET_CURRENT;

    if (kind == ResetKind::Other && ch == Hv470Ch::Ch85) {  // channel 85 keeps only the monitor block
        r << SetMoniCtlData(flags, T, 0, &def.MoniCtl);
        return r.Result();
    }
    const int dsp = GetDspChHv470(ch, &def);
    if (!IsValidDspCh(dsp)) return 2;
    const GST_CMN_DSPCTL_DSP_INFO_HV470& d = def.DspInfo[dsp];
    const Kept kept = KeepOf(cur.DspInfo[dsp]);

    r << SetChDspData(flags, T, dsp, &d);
    const bool rev = IsRevCh(ch);
    if (!(kind == ResetKind::Other && rev)) {
        r << SetPhantom(flags, T, ch, def.IoInfo[ch].Phantom);
        r << SetGaIns(flags, T, ch, kind == ResetKind::Other ? OtherChInsert(cur, def, ch) : def.IoInfo[ch].GaIns);
        r << SetChMonoSt(flags, T, ch, def.ChStatus[ch].LinkFlag);
        PairStereoFromDefault(ch);
        cur.DspInfo[dsp].ChOn = d.ChOn;
        r << SetChName(flags, ch, FieldText(def.ChName[ch]).text);
        r << SetCheditName(flags, ch, FieldText(def.ChEditName[ch]).text);
        if (kind == ResetKind::Matrix && IsMatrixCh(ch)) ReplayMatrixSources(r, def, ch);
        if (kind == ResetKind::Other) {
            r << SetSngDynPage(flags, 0, def.Settings.SngDynPage);
            if (IsMatrixCh(ch)) r << SetSngEqBandPage(flags, ch, *def.Settings.SngEqBandPage(ch));
        }
    }

    // What the operator set up around the channel comes back. A BUS and
    // TB/OSC have no EQ mode.
    if (!Hv470Ch::Bus.Holds(ch) && ch != Hv470Ch::TbOsc) r << SetEqXoverMode(flags, T, dsp, kept.EqMode, 1);
    r << SetDnotchResponse(flags, T, dsp, kept.DnotchResponse);
    r << SetDnotchSense(flags, T, dsp, kept.DnotchSense);
    switch (kind) {
        case ResetKind::Bus:
            r << SetAuxOptExitPrePost(flags, T, dsp, kept.AuxPrePost);
            r << SetMtxSwMask(flags, T, dsp, kept.MtxSwMask);
            for (int j = 0; j < 16; ++j) r << SetSendMtx(flags, T, dsp, j, kept.MtxSendLevel[j]);
            break;
        case ResetKind::Matrix: r << SetMtxOptExitPrePost(flags, T, dsp, kept.MtxPrePost); break;
        case ResetKind::Other:
            r << SetAuxOptExitPrePost(flags, T, dsp, kept.AuxPrePost);
            r << ChangeChLink(flags, T, dsp, kept.ChLink);
            break;
        case ResetKind::Input: break;
    }
    return r.Result();
}

int ResetCh(int flags, int ch, ResetKind kind) {
    constexpr TByLayout<int (*)(int, int, ResetKind)> kByLayout{ResetChHv470, ResetChOld};
    return OfOpenLayout(kByLayout)(flags, ch, kind);
}

}  // namespace

void PairStereoFromDefault(int ch) {
    // The older family's records keep no default pairs to restore.
    if (!OpenHvFamily().Serves(SETTER_MODEL_HV470) || !kHv470Family.HoldsCh(ch)) return;
    TDataCriticalSection scope(true);
    const GST_CMN_CURRENT_DATA_FMT_HV470& def = GetDefaultDataArea()->CurDataHv470;
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    for (int c : {ch, GetPairCh(ch)}) {
        const int dsp = GetDspChHv470(c, &def);
        if (IsValidDspCh(dsp)) cur.DspInfo[dsp].ChLink = def.DspInfo[dsp].ChLink;
    }
}

int ResetInputChToDefault(int flags, int ch) { return ResetCh(flags, ch, ResetKind::Input); }
int ResetBusChToDefault(int flags, int ch) { return ResetCh(flags, ch, ResetKind::Bus); }
int ResetMatrixChToDefault(int flags, int ch) { return ResetCh(flags, ch, ResetKind::Matrix); }
int ResetOtherChToDefault(int flags, int ch) { return ResetCh(flags, ch, ResetKind::Other); }
