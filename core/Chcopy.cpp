#include "Chcopy.h"

#include "Chnumber.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// The pick-off points and pans of the pair's sends, and the pans of the
// sends into the pair when it is a BUS or MATRIX pair. The pans are sent
// also where they are unchanged, so the mixer holds them for both channels.
void CopySends(int f, int dsp, int pDsp) {
    constexpr int t = SETTER_TARGET_CURRENT;
    constexpr int kForce = 1;
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur.DspInfo[dsp].Assign;
    const int ch = FindChOfDspCh(dsp);

    SetAuxOptExitPrePost(f, t, pDsp, a.AuxPrePost);
    if (!IsMatrixCh(ch)) {
        for (int p = 0; p < 8; ++p) {
            SetSendAuxPan(f, t, pDsp, 2 * p, a.AuxSendPan[p], kForce);
            SetSendAuxPan(f, t, dsp, 2 * p, a.AuxSendPan[p], kForce);
        }
    }
    SetMtxOptExitPrePost(f, t, pDsp, a.MtxPrePost);
    for (int p = 0; p < 8; ++p) {
        SetSendMtxPan(f, t, pDsp, 2 * p, a.MtxSendPan[p], kForce);
        SetSendMtxPan(f, t, dsp, 2 * p, a.MtxSendPan[p], kForce);
    }

    // The sources' pans into this pair, each re-written from its stored value.
    auto intoPair = [&](int src, auto setPan, int dest, auto pansOf) {
        const int srcDsp = GetDspCh(src);
        if (!IsValidDspCh(srcDsp)) return;
        setPan(f, t, srcDsp, dest, pansOf(cur.DspInfo[srcDsp].Assign)[dest / 2], kForce);
    };
    auto auxPans = [](const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& x) { return x.AuxSendPan; };
    auto mtxPans = [](const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& x) { return x.MtxSendPan; };
    constexpr ChRange in = Hv470Ch::Input1To32, bus = Hv470Ch::Bus;
    if (bus.Holds(ch)) {
        for (int src = in.First; src <= in.Last; ++src) intoPair(src, SetSendAuxPan, bus.IndexOf(ch), auxPans);
        intoPair(Hv470Ch::TbOsc, SetSendAuxPan, bus.IndexOf(ch), auxPans);
    } else if (IsMatrixCh(ch)) {
        const int m = Hv470Ch::Matrix.IndexOf(ch);
        for (int src = in.First; src <= in.Last; ++src) intoPair(src, SetSendMtxPan, m, mtxPans);
        for (int src = bus.First; src <= bus.Last; ++src) intoPair(src, SetSendMtxPan, m, mtxPans);
        intoPair(Hv470Ch::TbOsc, SetSendMtxPan, m, mtxPans);
    }
}

// When both channels of the pair sit on faders of remote operation units,
// the faders of the pair's second channel are freed: the first one carries
// the pair.
void ClearSecondUnitFaders(int f, int ch) {
    if (ch < 0) return;
    const auto& faders = Cur470().PatchUnit.UnitFaderCh;
    const int first = GetPairFirstCh(ch), second = GetPairSecondCh(ch);
    auto assigned = [&](int c) {
        for (const auto& unit : faders)
            for (int fd = 0; fd < 14; ++fd)
                if (unit[fd] == c) return true;
        return false;
    };
    if (first == second || !assigned(first) || !assigned(second)) return;
    for (int u = 0; u < 8; ++u)
        for (int fd = 0; fd < 14; ++fd)
            if (faders[u][fd] == second) SetUnitFaderAssign(f, SETTER_TARGET_CURRENT, u, fd, kNoChannel);
}

// What a stereo pair shares beyond the fader and the groups: the processing
// of the DSP record, replayed in the mixer's order.
void CopyProcessing(int f, int dsp, int pDsp) {
    constexpr int t = SETTER_TARGET_CURRENT;
    const GST_CMN_DSPCTL_DSP_INFO_HV470& rec = Cur470().DspInfo[dsp];
    const GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = rec.Dynamics;
    const GST_CMN_DSPCTL_EQ_INFO_HV470& eq = rec.Eq;

    SetDlySw(f, t, pDsp, rec.Delay.DlySw);
    SetDly(f, t, pDsp, rec.Delay.DlyTime);
    SetGaGain(f, t, pDsp, rec.GaGain);
    SetDynGateTh(f, t, pDsp, dyn.DynGateTh);
    SetDynGateAtt(f, t, pDsp, dyn.DynGateAtt);
    SetDynGateRls(f, t, pDsp, dyn.DynGateRls);
    SetDynCompDepth(f, t, pDsp, dyn.DynCompDepth);
    // The threshold setter stores 60 - its argument.
    SetDynCompTh(f, t, pDsp, static_cast<WORD>(60 - dyn.DynCompTh));
    SetDynCompRatio(f, t, pDsp, dyn.DynCompRatio);
    SetDynCompAtt(f, t, pDsp, dyn.DynCompAtt);
    SetDynCompRls(f, t, pDsp, dyn.DynCompRls);
    SetDynCompGain(f, t, pDsp, dyn.DynCompGain);
    SetDynSw(f, t, pDsp, dyn.DynGateSw, 1);
    SetDynSw(f, t, pDsp, dyn.DynCompSw, 0);
    for (int b = 0; b < 14; ++b) SetEqBandSw(f, t, pDsp, (eq.EqBandSw >> b) & 1, b, 0);
    SetHpf(f, t, pDsp, eq.Peq.HpfFreq);
    SetHpfSw(f, t, pDsp, eq.Peq.HpfSw);
    SetEqSw(f, t, pDsp, eq.EqSw);
    for (int b = 0; b < 14; ++b) {
        const int16_t freq = b < 12 ? eq.EqBand[b].Freq : b == 12 ? eq.XoverHpfFreq : eq.XoverLpfFreq;
        SetEqFHv470(f, t, pDsp, b, static_cast<WORD>(freq), 0);
    }
    for (int b = 0; b < 12; ++b) {
        SetEqQ(f, t, pDsp, b, eq.EqBand[b].Q);
        SetEqGain(f, t, pDsp, b, static_cast<WORD>(eq.EqBand[b].Gain));
    }
    for (int b = 0; b < 32; ++b) SetGeqFader(f, t, pDsp, b, eq.GeqLevel[b]);
    if (eq.EqMode == 2 || eq.EqMode == 3) SetEqTypeSlope(f, t, pDsp, 0, eq.HpfTypeEx, eq.HpfType);
    if (eq.EqMode == 1 || eq.EqMode == 3) SetEqTypeSlope(f, t, pDsp, 1, eq.LpfTypeEx, eq.LpfType);
    SetDlyPanBal(f, t, pDsp, rec.DlyPanBal);
    // The pair's own PFL state: copying it clears no other PFL.
    SetPfl(f | SETTER_PLAIN, t, pDsp, rec.Pfl);
    CopySends(f, dsp, pDsp);
    SetEqXoverMode(f, t, pDsp, eq.EqMode, 0);
    ClearSecondUnitFaders(f, FindChOfDspCh(dsp));
}

}  // namespace

int CopyChToPartner(int flags, int ch) {
    if (!OpenServes(SETTER_MODEL_HV470)) return SETTER_OK;
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch)) return SETTER_OK;
    const int p = GetPairCh(ch);
    const int dsp = GetDspCh(ch);
    const int pDsp = GetDspCh(p);
    if (p == ch || !IsValidDspCh(dsp) || !IsValidDspCh(pDsp)) return SETTER_OK;

    constexpr int t = SETTER_TARGET_CURRENT;
    const int f = flags | SETTER_PARTNER;
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    const GST_CMN_CSLSTS_TBL_HV470& row = cur.ChStatus[ch];

    SetFaderGrp(f, t, p, row.FaderGrp);
    SetChFaderGrpStateHv470(f, t, p, static_cast<WORD>(row.FaderGrpState));
    SetFader(f, t, pDsp, static_cast<WORD>(cur.DspInfo[dsp].FaderLevel));
    SetChOn(f, t, pDsp, cur.DspInfo[dsp].ChOn);
    if (IsStereoCh(dsp)) CopyProcessing(f, dsp, pDsp);
    SetChOptManuSw(f, p, cur.ChOptManuSw[ch]);
    for (int g = 0; g < 4; ++g) SetMuteGrp(f, t, p, g, row.MuteGrp[g]);
    SetChMuteState0(f, t, p, row.MuteState[0]);
    return SETTER_OK;
}
