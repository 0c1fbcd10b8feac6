#include "Chtopology.h"

#include "Gdataram.h"
#include "Hvfamily.h"
#include "Mixerdata.h"

namespace {

GST_CMN_CURRENT_DATA_FMT_HV470& Cur470() { return THv470Records::LiveCur(); }
GST_CMN_CURRENT_DATA_FMT& CurOld() { return TOldRecords::LiveCur(); }

bool IsHv470Ch(int ch) { return kHv470Family.HoldsCh(ch); }
bool IsOldCh(int ch) { return kHv680Family.HoldsCh(ch); }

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

uint16_t AdjustMask470(MaskKind kind, int ch, uint16_t mask) {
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

uint16_t AdjustMask(MaskKind kind, MaskForm form, int ch, uint16_t mask) {
    const THvFamily& family = OpenHvFamily();
    if (family.Layout == TRecordLayout::Hv470) return AdjustMask470(kind, ch, mask);
    // Older family: only the bus masks of its paired inputs (the HV680's
    // INPUT 1-32) are fitted; its layout has no stereo reverb destination pair.
    if (kind != MaskKind::Bus || !family.PairedInputs.Holds(ch)) return mask;
    const int dsp = GetDspCh(ch);
    if (!IsValidDspCh(dsp)) return mask;
    const Destinations d{family.Bus.Count(), family.Bus.First};
    const int side = IsDspStereo(ch) ? (ch & 1) : -1;
    return FitMask(mask, CurOld().DspInfo[dsp].Assign.MixSwMask, form, side, d,
                   [&](int i) { return IsDspStereo(d.firstCh + i); });
}

// ---------------------------------------------------------------------------
// Custom layers (HV470 layers 0..3)
// ---------------------------------------------------------------------------

// Custom layer l's switch and slots in the current data: the HV470 keeps
// four layers, the older family one.
const uint8_t& LayerOn(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int l) { return cur.Console.CustomLayerOn[l]; }
const uint8_t& LayerOn(const GST_CMN_CURRENT_DATA_FMT& cur, int) { return cur.Console.CustomLayerOn; }
const auto& LayerSlots(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int l) { return cur.CustomLayerCh[l]; }
const auto& LayerSlots(const GST_CMN_CURRENT_DATA_FMT& cur, int) { return cur.CustomLayerCh; }

// The first slot of the open family's layer l that holds a channel of its
// layout, -1 when the layer is off, empty, or one the family lacks.
int FirstUsedSlot(int l) {
    const THvFamily& family = OpenHvFamily();
    if (l < 0 || l >= family.CustomLayers) return -1;
    return WithRecordsOf(family, [&](auto records) {
        const auto& cur = records.LiveCur();
        if (LayerOn(cur, l) != 1) return -1;
        const auto& slots = LayerSlots(cur, l);
        for (int s = 0; s < family.CustomLayerSlots; ++s)
            if (family.HoldsCh(slots[s])) return s;
        return -1;
    });
}

template <size_t N>
bool SlotsHold(const uint8_t (&slots)[N], int ch) {
    for (uint8_t s : slots)
        if (s == ch) return true;
    return false;
}

// Whether the open family's layer l holds `ch` or, when `ch` is stereo, its
// partner; `layout` is the layout the caller's layers are of.
int IsChInLayer(TRecordLayout layout, int l, int ch) {
    const THvFamily& family = OpenHvFamily();
    if (family.Layout != layout || !family.HoldsCh(ch) || FirstUsedSlot(l) < 0) return 0;
    return WithRecordsOf(family, [&](auto records) {
        const auto& slots = LayerSlots(records.LiveCur(), l);
        if (SlotsHold(slots, ch)) return 1;
        return (IsDspStereo(ch) && SlotsHold(slots, GetPairCh(ch))) ? 1 : 0;
    });
}
int IsChInLayer470(int l, int ch) { return IsChInLayer(TRecordLayout::Hv470, l, ch); }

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

int FindChOfDspCh(int dsp) { return ImageHvFamily().FindChOfDsp(dsp); }

int GetDspChHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    return (cur && IsHv470Ch(ch)) ? cur->ChStatus[ch].DspCh : kNoChannel;
}

int GetDspChOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur) {
    return (cur && IsOldCh(ch)) ? cur->ChStatus[ch].DspCh : kNoChannel;
}

int GetDspCh(int ch) { return ImageHvFamily().DspChOf(ch); }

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

int IsStereoCh(int dsp) { return OpenHvFamily().IsStereo(dsp); }

int IsStereoChCarriedBy(int dsp, int ch) {
    // The channel was searched in the image's table and the rule is the open
    // family's: only where the two layouts agree is it the channel the rule reads.
    const THvFamily& family = OpenHvFamily();
    if (family.Layout != ImageHvFamily().Layout) return IsStereoCh(dsp);
    if (!IsValidDspCh(dsp)) return 0;
    return family.IsStereoCarried(dsp, ch);
}

int IsStereoChCarriedByHv470(int dsp, int ch) {
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    return IsStereoChOfHv470(ch, cur.Console, cur.DspInfo[dsp].ChLink);
}

int IsStereoChCarriedByOld(int dsp, int ch) { return IsStereoChOfOld(ch, CurOld(), dsp); }

int IsChLinked(int ch) { return OpenHvFamily().IsLinked(ch); }

int IsChLinkedHv470(int ch) {
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    const GST_CMN_CONSOLE_DATA_HV470& c = cur.Console;
    const bool linkMode = (Hv470Ch::Input1To32.Holds(ch) && c.InputPairMode != 0) ||
                          (Hv470Ch::Bus.Holds(ch) && c.SysBusPairMode != 0) ||
                          (IsMatrixCh(ch) && c.SysMatrixPairMode != 0);
    return (linkMode && cur.ChStatus[ch].LinkFlag == 1) ? 1 : 0;
}

int IsChLinkedOld(int ch) { return (OldCh::MonoInput.Holds(ch) && CurOld().ChStatus[ch].LinkFlag == 1) ? 1 : 0; }

// ---------------------------------------------------------------------------
// Pairs
// ---------------------------------------------------------------------------

int GetPairCh(int ch) { return OpenHvFamily().PairOf(ch); }
int GetPairFirstCh(int ch) { return OpenHvFamily().PairFirstOf(ch); }
int GetPairSecondCh(int ch) { return OpenHvFamily().PairSecondOf(ch); }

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
    const THvFamily& family = OpenHvFamily();
    const uint32_t sel =
        WithRecordsOf(family, [](auto records) -> uint32_t { return records.LiveCur().MoniCtl.MoniSel; });
    const int buses = family.Bus.Count();
    const int firstBusCh = family.Bus.First;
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
    const int s = FirstUsedSlot(0);
    if (s < 0) return 0;
    if (firstSlot) *firstSlot = s;
    return 1;
}

int GetCustomLayer2State() { return FirstUsedSlot(1) >= 0 ? 1 : 0; }
int GetCustomLayer3State() { return FirstUsedSlot(2) >= 0 ? 1 : 0; }
int GetCustomLayer4State() { return FirstUsedSlot(3) >= 0 ? 1 : 0; }

int IsChInCustomLayer1(int ch) { return IsChInLayer470(0, ch); }
int IsChInCustomLayer2(int ch) { return IsChInLayer470(1, ch); }
int IsChInCustomLayer3(int ch) { return IsChInLayer470(2, ch); }
int IsChInCustomLayer4(int ch) { return IsChInLayer470(3, ch); }

int IsChInCustomLayer(int kind, int ch) { return (kind >= 4 && kind <= 7) ? IsChInLayer470(kind - 4, ch) : 0; }

int IsChInCustomLayerOld(int ch) { return IsChInLayer(TRecordLayout::Old, 0, ch); }

int GetCustomLayerSlot() {
    const int s = FirstUsedSlot(0);
    return s < 0 ? 0 : WithOpenRecords([s](auto records) -> int { return LayerSlots(records.LiveCur(), 0)[s]; });
}

// ---------------------------------------------------------------------------
// Pattern recall
// ---------------------------------------------------------------------------

int IsChRecallFlag(int ch) {
    const THvFamily& family = OpenHvFamily();
    if (family.AlwaysRecalled.Holds(ch)) return 1;
    if (!family.HoldsCh(ch)) return 0;
    return WithRecordsOf(family, [ch](auto records) { return records.LiveCur().ChOptManuSw[ch] == 1 ? 1 : 0; });
}
