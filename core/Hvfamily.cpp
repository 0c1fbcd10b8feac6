// The three model families' descriptors.
#include "Hvfamily.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Paintmsg.h"

namespace {

// The HV470 pairs 0-63 as (2k, 2k + 1) and its matrices as (67 + 2k,
// 68 + 2k); REV 1/2 and MAIN L/R end on their second channel; TB/OSC and
// channel 85 have no partner.
int Hv470Pair(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch ^ 1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.First + (Hv470Ch::Matrix.IndexOf(ch) ^ 1);
    return ch;
}
int Hv470PairFirst(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch & ~1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.First + (Hv470Ch::Matrix.IndexOf(ch) & ~1);
    return ch;
}
int Hv470PairSecond(int ch) {
    if (Hv470Ch::InputAndBus.Holds(ch)) return ch | 1;
    if (IsMatrixCh(ch)) return Hv470Ch::Matrix.First + (Hv470Ch::Matrix.IndexOf(ch) | 1);
    if (IsRevCh(ch)) return Hv470Ch::Rev2;
    if (Hv470Ch::Main.Holds(ch)) return Hv470Ch::MainR;
    return ch;
}

// The older family pairs c with c xor 1 wherever both are of its layout.
constexpr ChRange kOldChannels{0, OldCh::Count - 1};
int OldPair(int ch) { return (kOldChannels.Holds(ch) && kOldChannels.Holds(ch ^ 1)) ? (ch ^ 1) : ch; }
int OldPairFirst(int ch) { return kOldChannels.Holds(ch) ? (ch & ~1) : ch; }
int OldPairSecond(int ch) { return (kOldChannels.Holds(ch) && kOldChannels.Holds(ch | 1)) ? (ch | 1) : ch; }

auto& Cur470() { return THv470Records::LiveCur(); }
auto& CurOld() { return TOldRecords::LiveCur(); }

int FindChHv470(int dsp) { return FindChOfDspChHv470(dsp, &Cur470()); }
int FindChOld(int dsp) { return FindChOfDspChOld(dsp, &CurOld()); }
int DspChHv470(int ch) { return GetDspChHv470(ch, &Cur470()); }
int DspChOld(int ch) { return GetDspChOld(ch, &CurOld()); }
int StereoHv470(int dsp) { return IsStereoChHv470(dsp, &Cur470()); }
int StereoOld(int dsp) { return IsStereoChOld(dsp, &CurOld()); }

constexpr ChRange kNoChannels{0, -1};

constexpr THvFamily Hv470() {
    return {.Kind = MODEL_KIND_HV470,
            .Layout = TRecordLayout::Hv470,
            .ModelIndex = 2,
            .Channels = {0, Hv470Ch::Count - 1},
            .Input = Hv470Ch::Input,
            .Bus = Hv470Ch::Bus,
            .Matrix = Hv470Ch::Matrix,
            .Main = Hv470Ch::Main,
            .TbOsc = Hv470Ch::TbOsc,
            .PairedInputs = Hv470Ch::Input,
            .AlwaysRecalled = {Hv470Ch::TbOsc, Hv470Ch::TbOsc},
            .StateRows = {0, Hv470Ch::Count - 1},
            .CustomLayers = 4,
            .CustomLayerSlots = 16,
            .Groups = 4,
            .GroupChannels = Hv470Ch::Matrix,
            .PairOf = Hv470Pair,
            .PairFirstOf = Hv470PairFirst,
            .PairSecondOf = Hv470PairSecond,
            .SetterModel = SETTER_MODEL_HV470,
            .SettersSend = true,
            .PaintSlots = PAINT_SLOTS_HV470,
            .CurSlot = PAINT_SLOT_CUR_HV470,
            .SysSlot = PAINT_SLOT_SYS_HV470,
            .OwnChPaints = PAINT_REVERB,
            .OwnSysPaints = PAINT_SEND_BUS | PAINT_SEND_MTX | PAINT_AEC | PAINT_MENU | PAINT_FADER_UNIT,
            .KeptInFiles = true,
            .FindChOfDsp = FindChHv470,
            .DspChOf = DspChHv470,
            .IsStereo = StereoHv470,
            .IsStereoCarried = IsStereoChCarriedByHv470,
            .IsLinked = IsChLinkedHv470};
}

constexpr THvFamily Old(BYTE kind, int modelIndex, ChRange pairedInputs) {
    return {.Kind = kind,
            .Layout = TRecordLayout::Old,
            .ModelIndex = modelIndex,
            .Channels = kOldChannels,
            .Input = OldCh::Input,
            .Bus = OldCh::Bus,
            .Matrix = OldCh::Matrix,
            .Main = OldCh::Main,
            .TbOsc = OldCh::TbOsc,
            .PairedInputs = pairedInputs,
            .AlwaysRecalled = OldCh::TbAnnAir,
            .StateRows = {0, OldCh::Rev},
            .CustomLayers = 1,
            .CustomLayerSlots = 32,
            .Groups = 8,
            .GroupChannels = OldCh::Input,
            .PairOf = OldPair,
            .PairFirstOf = OldPairFirst,
            .PairSecondOf = OldPairSecond,
            .SetterModel = SETTER_MODEL_OLD,
            .SettersSend = false,
            .PaintSlots = PAINT_SLOTS_OLD,
            .CurSlot = PAINT_SLOT_CUR_OLD,
            .SysSlot = PAINT_SLOT_SYS_OLD,
            .OwnChPaints = 0,
            .OwnSysPaints = PAINT_REVERB,
            .KeptInFiles = false,
            .FindChOfDsp = FindChOld,
            .DspChOf = DspChOld,
            .IsStereo = StereoOld,
            .IsStereoCarried = IsStereoChCarriedByOld,
            .IsLinked = IsChLinkedOld};
}

}  // namespace

constinit const THvFamily kHv470Family = Hv470();
constinit const THvFamily kHv680Family = Old(MODEL_KIND_HV680, 0, OldCh::Input);
constinit const THvFamily kHv180Family = Old(MODEL_KIND_HV180, 1, kNoChannels);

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
