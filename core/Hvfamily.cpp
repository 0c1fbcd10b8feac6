// The three model families' descriptors.
#include "Hvfamily.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Paintmsg.h"

namespace hvfamily {

// The HV470 pairs 0-63 as (2k, 2k + 1) and its matrices as (67 + 2k,
// 68 + 2k); REV 1/2 and MAIN L/R end on their second channel; TB/OSC and
// channel 85 have no partner.
int Hv470Pair(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch ^ 1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) ^ 1);
    return ch;
}
int Hv470PairFirst(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch & ~1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) & ~1);
    return ch;
}
int Hv470PairSecond(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch | 1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) | 1);
    if (IsRevCh(ch)) return Hv470Ch::Rev2;
    if (Hv470Ch::Main.Holds(ch)) return Hv470Ch::MainR;
    return ch;
}

// The older family pairs c with c xor 1 wherever both are of its layout.
int OldPair(int ch) { return (kOldChannels.Holds(ch) && kOldChannels.Holds(ch ^ 1)) ? (ch ^ 1) : ch; }
int OldPairFirst(int ch) { return kOldChannels.Holds(ch) ? (ch & ~1) : ch; }
int OldPairSecond(int ch) { return (kOldChannels.Holds(ch) && kOldChannels.Holds(ch | 1)) ? (ch | 1) : ch; }

namespace {
auto& Cur470() { return THv470Records::LiveCur(); }
auto& CurOld() { return TOldRecords::LiveCur(); }
}  // namespace

int FindChHv470(int dsp) { return FindChOfDspChHv470(dsp, &Cur470()); }
int FindChOld(int dsp) { return FindChOfDspChOld(dsp, &CurOld()); }
int DspChHv470(int ch) { return GetDspChHv470(ch, &Cur470()); }
int DspChOld(int ch) { return GetDspChOld(ch, &CurOld()); }
int StereoHv470(int dsp) { return IsStereoChHv470(dsp, &Cur470()); }
int StereoOld(int dsp) { return IsStereoChOld(dsp, &CurOld()); }

}  // namespace hvfamily

const THvFamily* FindHvFamily(BYTE kind) {
    for (const THvFamily* f : {&kHv470Family, &kHv680Family, &kHv180Family})
        if (f->Kind == kind) return f;
    return nullptr;
}

const THvFamily& HvFamilyOf(BYTE kind) {
    const THvFamily* f = FindHvFamily(kind);
    return f ? *f : kHv680Family;
}

const THvFamily& OpenHvFamily() { return HvFamilyOf(GetAppData()->ModelKind); }
const THvFamily& ImageHvFamily() { return HvFamilyOf(GetAppData2()->ModelKind); }
