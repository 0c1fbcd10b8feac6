/*
 * Maps a channel's dynamics and EQ records onto the records the small curve graphs draw from, then
 * hands them to the graph composites. The conversion functions start from a zeroed record and fill
 * just the fields their layout uses, so a field left out reads as 0 or off. The graph Show
 * functions set the composite's switch and then pass the converted record to its curve, both taken
 * from the same input. The D-NOTCH path has no record: it turns four state bytes straight into
 * label colours. Nothing is kept here between calls.
 */
#include "Modulegraf.h"

#include <algorithm>
#include <cstring>

#include "Chnumber.h"
#include "Hvcustomcontrol.h"
#include "StdCtrls.h"
#include "Switchbtnsmall.h"

namespace {

int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Repaints just the label, and only when its colour changes.
void ShowDNotchLabel(THvCustomControl* module, TLabel* label, bool lit) {
    TColor colour = lit ? kDNotchLitColor : kDNotchOffColor;
    // The label's own font colour is the memory of what was last shown, so no separate flag
    // exists. Code that sets this colour elsewhere also changes what counts as a change here.
    if (label->Font()->Color() == colour) return;
    label->Font()->SetColor(colour);
    module->RefreshCmpImg(label);
    module->InvalidateRect(label->BoundsRect());
}

}  // namespace

bool StripDynOn(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { return info.DynGateSw == 1 || info.DynCompSw == 1; }

// At most one of the three on flags is set. With gate 1 and compressor 0 only GateOnly becomes 1;
// with both switches off all three stay 0, while the positions are filled in all the same.
TDynGrafAcc StripDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470) {
    TDynGrafAcc acc{};
    if (info.DynGateSw && info.DynCompSw) acc.BothOn = 1;
    else if (info.DynGateSw) acc.GateOnly = 1;
    else acc.CompOnly = info.DynCompSw ? 1 : 0;
    acc.GateThresholdPos = info.DynGateTh;
    // The clamp comes before the subtraction, which keeps the lookup argument in 0..60: a stored
    // threshold of 45 looks up 15, and a damaged 75 counts as 60 and looks up 0.
    if (hv470) {
        // The record keeps 60 minus the threshold knob; the graph's table
        // takes the knob and gives the record's value back.
        acc.CompThresholdPos = GetDynGrafValue2(60 - Clamp(info.DynCompTh, 0, 60));
        acc.CompRatioPos = GetDynGrafValue(Clamp(info.DynCompRatio, 0, 30));
    } else {
        acc.CompThresholdPos = info.DynCompTh;
        acc.CompRatioPos = info.DynCompRatio;
    }
    return acc;
}

bool StripEqOn(std::uint8_t eqSw) { return eqSw == 1; }

TEqGrafAcc StripEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq) { return FourBandEqGrafAcc(eq); }

// All 12 bands are converted for every channel, but BandCount keeps its initial 0 unless ch is an
// input from 1 to 32. In the THRU word bit i belongs to band index i, so a value of 5 leaves out
// bands 0 and 2.
TEqGrafAcc StripEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch) {
    TEqGrafAcc acc{};
    acc.EqOnFlag = StripEqOn(eq.EqSw) ? 1 : 0;
    for (int b = 0; b < 12; ++b) {
        const GST_CMN_DSPCTL_EQ_BAND_HV470& band = eq.EqBand[b];
        acc.BandType[b] = band.Q;
        acc.BandFreq[b] = GetEqGrafValue(Clamp(band.Freq, 0, 480));
        acc.BandGain[b] = GetEqGrafValue2(Clamp(band.Gain, 0, 300));
    }
    // The word at EQ byte 142 holds the THRU bits: a set bit leaves its band
    // (12, 13: the crossover filters) out of the curve.
    for (int i = 0; i < 16; ++i) acc.BandOff[i] = (eq.EqBandSw >> i) & 1;
    if (Hv470Ch::Input1To32.Holds(ch)) {
        acc.BandCount = 4;
        // The shelf codes count only at the ends of the four bands: code 4 in the first gives
        // LowShelf1 1, code 5 in the fourth gives HighShelf1 2. The same codes in another band set
        // no shelf flag.
        acc.LowShelf1 = eq.EqBand[0].Q == 4 ? 1 : 0;
        acc.HighShelf1 = eq.EqBand[3].Q == 5 ? 2 : 0;
        acc.HpfOnFlag = eq.Peq.HpfSw;
        acc.HpfFreqPos = eq.Peq.HpfFreq;
        acc.InputFilter = 1;
        acc.FilterKind = 1;
    }
    return acc;
}

TDynGrafAcc MasterDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470) {
    TDynGrafAcc acc{};
    acc.BothOn = info.DynGateSw;
    acc.GateThresholdPos = info.DynGateTh;
    acc.CompThresholdPos = info.DynCompTh;
    // Only the ratio depends on the layout. It is clamped to 0..30 before the lookup, whereas the
    // older form passes it on unchanged.
    acc.CompRatioPos = hv470 ? GetDynGrafValue(Clamp(info.DynCompRatio, 0, 30)) : info.DynCompRatio;
    return acc;
}

namespace {

// The master's four bands, already converted, and its input high-pass,
// which takes band 1's place.
template <class Eq>
TEqGrafAcc MasterBands(const Eq& eq, bool lowShelf, bool highShelf, const int (&type)[4], const int (&freq)[4],
                       const int (&gain)[4]) {
    TEqGrafAcc acc{};
    acc.EqOnFlag = StripEqOn(eq.EqSw) ? 1 : 0;
    acc.LowShelf1 = lowShelf ? 1 : 0;
    acc.HighShelf1 = highShelf ? 2 : 0;
    acc.BandCount = 4;
    for (int b = 0; b < 4; ++b) {
        acc.BandType[b] = type[b];
        acc.BandFreq[b] = freq[b];
        acc.BandGain[b] = gain[b];
    }
    // This must follow the loop, which would otherwise write band 1's own frequency over the
    // high-pass one. Band 1 keeps its type, gain and shelf flag, and HpfFreqPos stays 0. The
    // high-pass position is used as stored in both record forms.
    if (eq.Peq.HpfSw) {
        acc.HpfOnFlag = 1;
        acc.BandFreq[0] = eq.Peq.HpfFreq;
    }
    return acc;
}

}  // namespace

TEqGrafAcc MasterEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq) {
    int type[4], freq[4], gain[4];
    for (int b = 0; b < 4; ++b) {
        type[b] = eq.EqBand[b].Q;
        freq[b] = eq.EqBand[b].Freq;
        gain[b] = eq.EqBand[b].Gain;
    }
    return MasterBands(eq, type[0] == 4, type[3] == 5, type, freq, gain);
}

TEqGrafAcc MasterEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) {
    int type[4], freq[4], gain[4];
    for (int b = 0; b < 4; ++b) {
        // From here type[] holds the looked-up value and no longer the record's code, which is why
        // the shelf tests in the return read the record again.
        type[b] = GetEqGrafQValue(Clamp(eq.EqBand[b].Q, 0, 32));
        freq[b] = GetEqGrafValue(Clamp(eq.EqBand[b].Freq, 0, 480));
        gain[b] = eq.EqBand[b].Gain;
    }
    // The HV470 codes its shelves as types 0 and 1.
    return MasterBands(eq, eq.EqBand[0].Q == 0, eq.EqBand[3].Q == 1, type, freq, gain);
}

bool DNotchLit(bool switchOn, std::uint8_t state) { return switchOn && (state == 1 || state == 2); }

void ShowDynGraf(TDynGrafEx* graf, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470) {
    graf->GrafSwitch()->SetBtnState(StripDynOn(info));
    graf->DynGraf()->SetDynData(StripDynGrafAcc(info, hv470));
}

void ShowEqGraf(TEqGrafEx* graf, const GST_CMN_DSPCTL_EQ_INFO& eq) {
    graf->GrafSwitch()->SetBtnState(StripEqOn(eq.EqSw));
    graf->EqGraf->SetEqData(StripEqGrafAcc(eq));
}

void ShowEqGraf(TEqGrafEx* graf, const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch) {
    graf->GrafSwitch()->SetBtnState(StripEqOn(eq.EqSw));
    graf->EqGraf->SetEqData(StripEqGrafAcc(eq, ch));
}

// The caller must pass an array of four existing labels, in the same order as the states; the
// pointers are used unchecked.
void ShowDNotch(THvCustomControl* module, TLabel* const* labels, bool switchOn, const std::uint8_t (&states)[4]) {
    for (int i = 0; i < 4; ++i) ShowDNotchLabel(module, labels[i], DNotchLit(switchOn, states[i]));
}

// Gives the same record as MasterDynGrafAcc with hv470 false, so a change to one raises the
// question of the other.
TDynGrafAcc GateDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    TDynGrafAcc acc{};
    acc.BothOn = info.DynGateSw;
    acc.GateThresholdPos = info.DynGateTh;
    acc.CompThresholdPos = info.DynCompTh;
    acc.CompRatioPos = info.DynCompRatio;
    return acc;
}

void ShowGateDynGraf(TDynGrafEx* graf, const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    graf->GrafSwitch()->SetBtnState(info.DynGateSw == 1);
    graf->DynGraf()->SetDynData(GateDynGrafAcc(info));
}

void ShowEqGraf(TEqGrafEx* graf, bool on, const TEqGrafAcc& acc) {
    graf->GrafSwitch()->SetBtnState(on);
    graf->EqGraf->SetEqData(acc);
}
