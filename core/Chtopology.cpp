#include "Chtopology.h"

#include "Gdataram.h"
#include "Mixerdata.h"

namespace {

// The family of the open data, as the application settings record names it.
bool OpenIsHv470() { return GetAppData()->ModelKind == 3; }

// The family the image itself was built for.
bool ImageIsHv470() { return GetAppData2()->ModelKind == 3; }

GST_CMN_CURRENT_DATA_FMT_HV470& Cur470() { return GetAppData2()->CurDataHv470; }
GST_CMN_CURRENT_DATA_FMT& CurOld() { return GetAppData2()->CurData; }

bool IsHv470Ch(int ch) { return ch >= 0 && ch < kHv470ConsoleChCount; }
bool IsOldCh(int ch) { return ch >= 0 && ch < kOldConsoleChCount; }

// A stored custom-layer slot holds a channel when it names one of the layout.
bool SlotHolds470(uint8_t slot) { return slot < kHv470ConsoleChCount; }
bool SlotHoldsOld(uint8_t slot) { return slot < kOldConsoleChCount; }

bool IsDspStereo(int ch) { return IsStereoCh(GetDspCh(ch)) != 0; }

// ---------------------------------------------------------------------------
// Assignment masks
// ---------------------------------------------------------------------------

enum class MaskKind { Bus, Matrix, Rev };
enum class MaskForm { Set, Change };

// Destinations of a mask: `count` bits, destination i is console channel
// `firstCh + i`, and pairs are the bits (2k, 2k+1), the even bit first.
struct Destinations {
    int count;
    int firstCh;
};

// The pair rule over one mask. `destStereo(i)` says whether the pair of
// destination i runs stereo; `side` is -1 when the channel itself is not
// stereo (no split), else 0 (left, keeps even bits) or 1 (right, odd bits).
template <class StereoTest>
uint16_t FitMask(uint16_t mask, uint16_t stored, MaskForm form, int side, const Destinations& d,
                 StereoTest destStereo) {
    uint16_t out = mask;
    for (int first = 0; first + 1 < d.count; first += 2) {
        if (!destStereo(first)) continue;
        const uint16_t a = uint16_t(1u << first), b = uint16_t(1u << (first + 1));
        if (form == MaskForm::Change) {
            // The first changed bit of the pair decides both.
            if ((mask ^ stored) & a) out = (mask & a) ? (out | b) : (out & ~b);
            else if ((mask ^ stored) & b) out = (mask & b) ? (out | a) : (out & ~a);
        } else {
            if (mask & a) out |= b;
            if (mask & b) out |= a;
        }
        if (side == 0) out &= ~b;
        else if (side == 1) out &= ~a;
    }
    return out;
}

// Whether the HV470 adjuster of `kind` covers console channel ch.
bool Covers470(MaskKind kind, int ch) {
    const bool input = Hv470Ch::Input.Holds(ch);
    switch (kind) {
        case MaskKind::Bus: return input || IsRevCh(ch) || ch == Hv470Ch::TbOsc;
        case MaskKind::Matrix: return input || Hv470Ch::Bus.Holds(ch) || ch == Hv470Ch::TbOsc;
        case MaskKind::Rev: return input;
    }
    return false;
}

uint16_t AdjustMask(MaskKind kind, MaskForm form, int ch, uint16_t mask) {
    if (OpenIsHv470()) {
        if (!Covers470(kind, ch)) return mask;
        const int dsp = GetDspCh(ch);
        if (!IsValidDspCh(dsp)) return mask;
        const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = Cur470().DspInfo[dsp].Assign;
        Destinations d{};
        uint16_t stored = 0;
        switch (kind) {
            case MaskKind::Bus:
                d = {16, 48};
                stored = a.MixSwMask;
                break;
            case MaskKind::Matrix:
                d = {16, 67};
                stored = a.MtxSwMask;
                break;
            case MaskKind::Rev:
                d = {2, 64};
                stored = a.RevSwMask;
                break;
        }
        // Every HV470 adjuster works in the change form; only the reverb
        // adjusters split by side (REV 1/2 never run stereo, so they pass).
        int side = -1;
        if (kind == MaskKind::Rev && IsDspStereo(ch)) side = ch & 1;
        return FitMask(mask, stored, MaskForm::Change, side, d, [&](int i) { return IsDspStereo(d.firstCh + i); });
    }
    // Older family: only the bus masks of the HV680's INPUT 1-32 are fitted;
    // its layout has no stereo reverb destination pair.
    if (kind != MaskKind::Bus || GetAppData()->ModelKind == 2 || !OldCh::Input.Holds(ch)) return mask;
    const int dsp = GetDspCh(ch);
    if (!IsValidDspCh(dsp)) return mask;
    const Destinations d{14, 32};
    const int side = IsDspStereo(ch) ? (ch & 1) : -1;
    return FitMask(mask, CurOld().DspInfo[dsp].Assign.MixSwMask, form, side, d,
                   [&](int i) { return IsDspStereo(d.firstCh + i); });
}

// ---------------------------------------------------------------------------
// Custom layers (HV470 layers 0..3)
// ---------------------------------------------------------------------------

// The first slot of HV470 layer l that holds a channel, -1 when the layer is
// off or empty.
int FirstUsedSlot470(int l) {
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    if (cur.Console.CustomLayerOn[l] != 1) return -1;
    for (int s = 0; s < 16; ++s)
        if (SlotHolds470(cur.CustomLayerCh[l][s])) return s;
    return -1;
}

int FirstUsedSlotOld() {
    const GST_CMN_CURRENT_DATA_FMT& cur = CurOld();
    if (cur.Console.CustomLayerOn != 1) return -1;
    for (int s = 0; s < 32; ++s)
        if (SlotHoldsOld(cur.CustomLayerCh[s])) return s;
    return -1;
}

template <size_t N>
bool SlotsHold(const uint8_t (&slots)[N], int ch) {
    for (uint8_t s : slots)
        if (s == ch) return true;
    return false;
}

int IsChInLayer470(int l, int ch) {
    if (!OpenIsHv470() || !IsHv470Ch(ch) || FirstUsedSlot470(l) < 0) return 0;
    const auto& slots = Cur470().CustomLayerCh[l];
    if (SlotsHold(slots, ch)) return 1;
    return (IsDspStereo(ch) && SlotsHold(slots, GetPairCh(ch))) ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Console channel <-> DSP channel
// ---------------------------------------------------------------------------

int FindChOfDspChHv470(int dsp, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    if (!cur || !IsValidDspCh(dsp)) return kNoConsoleCh;
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch)
        if (cur->ChStatus[ch].DspCh == dsp) return ch;
    return kNoConsoleCh;
}

int FindChOfDspChOld(int dsp, const GST_CMN_CURRENT_DATA_FMT* cur) {
    if (!cur || !IsValidDspCh(dsp)) return kNoConsoleCh;
    for (int ch = 0; ch < kOldConsoleChCount; ++ch)
        if (cur->ChStatus[ch].DspCh == dsp) return ch;
    return kNoConsoleCh;
}

int FindChOfDspCh(int dsp) {
    return ImageIsHv470() ? FindChOfDspChHv470(dsp, &Cur470()) : FindChOfDspChOld(dsp, &CurOld());
}

int GetDspChHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    return (cur && IsHv470Ch(ch)) ? cur->ChStatus[ch].DspCh : kNoChannel;
}

int GetDspChOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur) {
    return (cur && IsOldCh(ch)) ? cur->ChStatus[ch].DspCh : kNoChannel;
}

int GetDspCh(int ch) { return ImageIsHv470() ? GetDspChHv470(ch, &Cur470()) : GetDspChOld(ch, &CurOld()); }

ChKey ChKeyOfDspCh(int dsp) { return ChKeyOfConsoleCh(FindChOfDspCh(dsp)); }

// ---------------------------------------------------------------------------
// Stereo and link
// ---------------------------------------------------------------------------

int IsStereoChHv470(int dsp, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    if (!cur || !IsValidDspCh(dsp)) return 0;
    return IsStereoChOfHv470(FindChOfDspChHv470(dsp, cur), cur->Console, cur->DspInfo[dsp].ChLink);
}

int IsStereoChOfHv470(int ch, const GST_CMN_CONSOLE_DATA_HV470& c, uint8_t chLink) {
    if (IsRevCh(ch) || ch == Hv470Ch::TbOsc || ch == Hv470Ch::Ch85) return 0;
    if (Hv470Ch::Input1To32.Holds(ch) && c.InputPairMode == 1) return 0;
    if (Hv470Ch::Bus.Holds(ch) && c.SysBusPairMode == 1) return 0;
    if (IsMatrixCh(ch) && c.SysMatrixPairMode == 1) return 0;
    return chLink != 0 ? 1 : 0;
}

namespace {

int IsStereoChOfOld(int ch, const GST_CMN_CURRENT_DATA_FMT& cur, int dsp) {
    if (OldCh::MonoInput.Holds(ch) && cur.Console.InputPairMode == 1) return 0;
    return cur.DspInfo[dsp].ChLink != 0 ? 1 : 0;
}

}  // namespace

int IsStereoChOld(int dsp, const GST_CMN_CURRENT_DATA_FMT* cur) {
    if (!cur || !IsValidDspCh(dsp)) return 0;
    return IsStereoChOfOld(FindChOfDspChOld(dsp, cur), *cur, dsp);
}

int IsStereoCh(int dsp) { return OpenIsHv470() ? IsStereoChHv470(dsp, &Cur470()) : IsStereoChOld(dsp, &CurOld()); }

int IsStereoChCarriedBy(int dsp, int ch) {
    // The channel was searched in the image's table and the rule is the open
    // family's: only where the two agree is it the channel the rule reads.
    const bool hv470 = OpenIsHv470();
    if (hv470 != ImageIsHv470()) return IsStereoCh(dsp);
    if (!IsValidDspCh(dsp)) return 0;
    if (hv470) {
        const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
        return IsStereoChOfHv470(ch, cur.Console, cur.DspInfo[dsp].ChLink);
    }
    return IsStereoChOfOld(ch, CurOld(), dsp);
}

int IsChLinked(int ch) {
    if (OpenIsHv470()) {
        const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
        const GST_CMN_CONSOLE_DATA_HV470& c = cur.Console;
        const bool linkMode = (Hv470Ch::Input1To32.Holds(ch) && c.InputPairMode != 0) ||
                              (Hv470Ch::Bus.Holds(ch) && c.SysBusPairMode != 0) ||
                              (IsMatrixCh(ch) && c.SysMatrixPairMode != 0);
        return (linkMode && cur.ChStatus[ch].LinkFlag == 1) ? 1 : 0;
    }
    return (OldCh::MonoInput.Holds(ch) && CurOld().ChStatus[ch].LinkFlag == 1) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Pairs
// ---------------------------------------------------------------------------

int GetPairCh(int ch) {
    if (OpenIsHv470()) {
        if (Hv470Ch::InputAndBus.Holds(ch)) return ch ^ 1;
        if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) ^ 1);
        return ch;
    }
    return (IsOldCh(ch) && IsOldCh(ch ^ 1)) ? (ch ^ 1) : ch;
}

int GetPairFirstCh(int ch) {
    if (OpenIsHv470()) {
        if (Hv470Ch::InputAndBus.Holds(ch)) return ch & ~1;
        if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) & ~1);
        return ch;
    }
    return IsOldCh(ch) ? (ch & ~1) : ch;
}

int GetPairSecondCh(int ch) {
    if (OpenIsHv470()) {
        if (Hv470Ch::InputAndBus.Holds(ch)) return ch | 1;
        if (IsMatrixCh(ch)) return Hv470Ch::Matrix.At(Hv470Ch::Matrix.IndexOf(ch) | 1);
        if (IsRevCh(ch)) return Hv470Ch::Rev2;
        if (Hv470Ch::Main.Holds(ch)) return Hv470Ch::MainR;
        return ch;
    }
    return (IsOldCh(ch) && IsOldCh(ch | 1)) ? (ch | 1) : ch;
}

// ---------------------------------------------------------------------------
// Masks
// ---------------------------------------------------------------------------

uint16_t AdjustAssignMaskForPairs(int ch, uint16_t mask) { return AdjustMask(MaskKind::Bus, MaskForm::Set, ch, mask); }
uint16_t AdjustBusAssignOnChange(int ch, uint16_t mask) {
    return AdjustMask(MaskKind::Bus, MaskForm::Change, ch, mask);
}
uint16_t AdjustMatrixAssignMask(int ch, uint16_t mask) { return AdjustMask(MaskKind::Matrix, MaskForm::Set, ch, mask); }
uint16_t AdjustMatrixAssignOnChange(int ch, uint16_t mask) {
    return AdjustMask(MaskKind::Matrix, MaskForm::Change, ch, mask);
}
uint16_t AdjustRevAssignMask(int ch, uint16_t mask) { return AdjustMask(MaskKind::Rev, MaskForm::Set, ch, mask); }
uint16_t AdjustRevAssignOnChange(int ch, uint16_t mask) {
    return AdjustMask(MaskKind::Rev, MaskForm::Change, ch, mask);
}

uint32_t GetBusMoniAssignMask() {
    const bool hv470 = OpenIsHv470();
    const uint32_t sel = hv470 ? Cur470().MoniCtl.MoniSel : CurOld().MoniCtl.MoniSel;
    const int buses = hv470 ? 16 : 14;
    const int firstBusCh = hv470 ? 48 : 32;
    for (int i = 0; i < buses; ++i) {
        if (!(sel & (1u << i))) continue;
        uint32_t out = 1u << i;
        if (IsDspStereo(firstBusCh + i)) out |= 1u << (i ^ 1);
        return out;
    }
    return sel;
}

// ---------------------------------------------------------------------------
// Custom layers
// ---------------------------------------------------------------------------

int GetCustomLayerState(int* firstSlot) {
    const int s = OpenIsHv470() ? FirstUsedSlot470(0) : FirstUsedSlotOld();
    if (s < 0) return 0;
    if (firstSlot) *firstSlot = s;
    return 1;
}

int GetCustomLayer2State() { return (OpenIsHv470() && FirstUsedSlot470(1) >= 0) ? 1 : 0; }
int GetCustomLayer3State() { return (OpenIsHv470() && FirstUsedSlot470(2) >= 0) ? 1 : 0; }
int GetCustomLayer4State() { return (OpenIsHv470() && FirstUsedSlot470(3) >= 0) ? 1 : 0; }

int IsChInCustomLayer1(int ch) { return IsChInLayer470(0, ch); }
int IsChInCustomLayer2(int ch) { return IsChInLayer470(1, ch); }
int IsChInCustomLayer3(int ch) { return IsChInLayer470(2, ch); }
int IsChInCustomLayer4(int ch) { return IsChInLayer470(3, ch); }

int IsChInCustomLayer(int kind, int ch) { return (kind >= 4 && kind <= 7) ? IsChInLayer470(kind - 4, ch) : 0; }

int IsChInCustomLayerOld(int ch) {
    if (OpenIsHv470() || !IsOldCh(ch) || FirstUsedSlotOld() < 0) return 0;
    const auto& slots = CurOld().CustomLayerCh;
    if (SlotsHold(slots, ch)) return 1;
    return (IsDspStereo(ch) && SlotsHold(slots, GetPairCh(ch))) ? 1 : 0;
}

int GetCustomLayerSlot() {
    if (OpenIsHv470()) {
        const int s = FirstUsedSlot470(0);
        return s < 0 ? 0 : Cur470().CustomLayerCh[0][s];
    }
    const int s = FirstUsedSlotOld();
    return s < 0 ? 0 : CurOld().CustomLayerCh[s];
}

// ---------------------------------------------------------------------------
// Pattern recall
// ---------------------------------------------------------------------------

int IsChRecallFlag(int ch) {
    if (OpenIsHv470()) {
        if (ch == Hv470Ch::TbOsc) return 1;
        return (IsHv470Ch(ch) && Cur470().ChOptManuSw[ch] == 1) ? 1 : 0;
    }
    if (OldCh::TbAnnAir.Holds(ch)) return 1;
    return (IsOldCh(ch) && CurOld().ChOptManuSw[ch] == 1) ? 1 : 0;
}
