// The model families, one descriptor each: the HV470 (model kind 3), the
// HV680 (1) and the HV180 (2). A descriptor holds what the family is, so
// that code asks it instead of testing the model kind: its channel layout
// and the ranges of core/Chnumber.h that make it up, the layout of its
// records (read through THv470Records or TOldRecords, picked once by
// WithRecordsOf), its pair rule, the model bit of the setters written for
// its records and whether those setters send, its repaint slots, whether the
// PC's files keep its data, and the live image's channel map, stereo and
// link tests of its layout.
//
// The open family is the one the application settings record names
// (OpenHvFamily); the image's is the one the data area was built for
// (ImageHvFamily). A kind that is none of the three reads as the HV680, as
// the older family is everything that is not an HV470.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Setcatalog.h"

// The two layouts of the records: the HV470's, and the older family's that
// the HV680 and the HV180 share.
enum class TRecordLayout : uint8_t { Hv470, Old };

struct THvFamily {
    BYTE Kind;
    TRecordLayout Layout;
    // The model index the default image is built with (GetModelIndex).
    int ModelIndex;

    // --- Channel layout: console channels 0..Channels.Last.
    ChRange Channels;
    ChRange Input;
    ChRange Bus;
    ChRange Matrix;
    ChRange Main;
    int TbOsc;
    // The inputs that may run stereo with their pair: whose bus masks are
    // fitted to stereo destinations and whose assign and send switches act
    // on the pair (the HV180 pairs none).
    ChRange PairedInputs;
    // The channels that keep their settings on a pattern recall whatever
    // their manual switch says.
    ChRange AlwaysRecalled;
    // The channels whose mute state the state setters keep (the older
    // family's end at its REV output, 75).
    ChRange StateRows;
    // The custom layers, and the slots of each.
    int CustomLayers;
    int CustomLayerSlots;
    // The mute groups and fader groups the project frame and the group
    // setters know, and the channels they group (the HV470's matrices, the
    // older family's inputs).
    int Groups;
    ChRange GroupChannels;

    // --- Pair rule: the partner, the first and the second channel of `ch`'s
    // pair; a channel without a partner gives itself (see GetPairCh).
    int (*PairOf)(int ch);
    int (*PairFirstOf)(int ch);
    int (*PairSecondOf)(int ch);

    // --- Setters: the catalogue's model bit of the setters written for the
    // family's records (SETTER_MODEL_HV470, SETTER_MODEL_OLD), and whether
    // those setters send a parameter change to the mixer (the older family's
    // send nothing: only whole records reach such a mixer).
    BYTE SetterModel;
    bool SettersSend;

    // --- Repaint requests: the slots of the family's masks, those of the
    // current data and the system data, and the requests only its views take
    // (the others' drop them): by channel, and in the system slot.
    int PaintSlots;
    int CurSlot;
    int SysSlot;
    DWORD OwnChPaints;
    DWORD OwnSysPaints;

    // Whether the PC's files (the mixer data file, the unit data file) hold
    // the family's data: nothing of an older console is ever written.
    bool KeptInFiles;

    // --- The live image, read through the family's channel status table:
    // the console channel of a DSP channel, the DSP channel of a console
    // channel, and the stereo and link tests (Chtopology.h).
    int (*FindChOfDsp)(int dsp);
    int (*DspChOf)(int ch);
    int (*IsStereo)(int dsp);
    int (*IsStereoCarried)(int dsp, int ch);
    int (*IsLinked)(int ch);

    constexpr bool HoldsCh(int ch) const { return Channels.Holds(ch); }
    // Whether a setter of the models `models` (its catalogue entry's Models)
    // is written for this family's records.
    constexpr bool Serves(BYTE models) const { return (SetterModel & models) != 0; }
};

// The descriptors' steps (Hvfamily.cpp).
namespace hvfamily {
int Hv470Pair(int ch);
int Hv470PairFirst(int ch);
int Hv470PairSecond(int ch);
int OldPair(int ch);
int OldPairFirst(int ch);
int OldPairSecond(int ch);
int FindChHv470(int dsp);
int FindChOld(int dsp);
int DspChHv470(int ch);
int DspChOld(int ch);
int StereoHv470(int dsp);
int StereoOld(int dsp);

constexpr ChRange kOldChannels{0, OldCh::Count - 1};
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

}  // namespace hvfamily

inline constexpr THvFamily kHv470Family = hvfamily::Hv470();
inline constexpr THvFamily kHv680Family = hvfamily::Old(MODEL_KIND_HV680, 0, OldCh::Input);
inline constexpr THvFamily kHv180Family = hvfamily::Old(MODEL_KIND_HV180, 1, hvfamily::kNoChannels);

// The descriptor of a model kind, null for a kind that is none of the three.
const THvFamily* FindHvFamily(BYTE kind);
// The descriptor of a model kind, the HV680's for any other.
const THvFamily& HvFamilyOf(BYTE kind);
// The family the application settings record names.
const THvFamily& OpenHvFamily();
// The family the data image was built for (byte 0 of the data area).
const THvFamily& ImageHvFamily();

// --- Records ---------------------------------------------------------------------------
// Each layout's records in a data area (the live image, the default image),
// under the same names, for code written once for both layouts: a template
// over the records, or a generic lambda run by WithRecordsOf.
template <TRecordLayout L, auto CurField, auto SysField, auto Sys2Field, auto Patterns, auto EqLibrary, auto DynLibrary>
struct TRecordsOf {
    using Cur = std::remove_reference_t<decltype(std::declval<MIXER_DATA_AREA&>().*CurField)>;
    using Sys = std::remove_reference_t<decltype(std::declval<MIXER_DATA_AREA&>().*SysField)>;
    using Sys2 = std::remove_reference_t<decltype(std::declval<MIXER_DATA_AREA&>().*Sys2Field)>;
    using Dsp = std::remove_reference_t<decltype(std::declval<Cur&>().DspInfo[0])>;
    static constexpr TRecordLayout Layout = L;
    template <class A>
    static auto& CurOf(A& a) {
        return a.*CurField;
    }
    template <class A>
    static auto& SysOf(A& a) {
        return a.*SysField;
    }
    template <class A>
    static auto& Sys2Of(A& a) {
        return a.*Sys2Field;
    }
    template <class A>
    static auto& PatternOf(A& a, int slot) {
        return (a.*Patterns)[slot];
    }
    template <class A>
    static auto& EqLibraryOf(A& a) {
        return a.*EqLibrary;
    }
    template <class A>
    static auto& DynLibraryOf(A& a) {
        return a.*DynLibrary;
    }
    // The live image's.
    static Cur& LiveCur() { return CurOf(*GetAppData2()); }
    static Sys& LiveSys() { return SysOf(*GetAppData2()); }
};

using THv470Records = TRecordsOf<TRecordLayout::Hv470, &MIXER_DATA_AREA::CurDataHv470, &MIXER_DATA_AREA::SysDataHv470,
                                 &MIXER_DATA_AREA::SysData2Hv470, &MIXER_DATA_AREA::PatternDataHv470,
                                 &MIXER_DATA_AREA::LibraryDataHv470, &MIXER_DATA_AREA::DspLibraryHv470>;
using TOldRecords =
    TRecordsOf<TRecordLayout::Old, &MIXER_DATA_AREA::CurData, &MIXER_DATA_AREA::SysData, &MIXER_DATA_AREA::SysData2,
               &MIXER_DATA_AREA::PatternData, &MIXER_DATA_AREA::LibraryData, &MIXER_DATA_AREA::DspLibrary>;

// Runs `fn` with the records of the family's layout (THv470Records{} or
// TOldRecords{}); both calls must give the same type.
template <class F>
decltype(auto) WithRecordsOf(const THvFamily& family, F&& fn) {
    if (family.Layout == TRecordLayout::Hv470) return std::forward<F>(fn)(THv470Records{});
    return std::forward<F>(fn)(TOldRecords{});
}
template <class F>
decltype(auto) WithOpenRecords(F&& fn) {
    return WithRecordsOf(OpenHvFamily(), std::forward<F>(fn));
}

// The one of two things that belongs to the records' layout: the first for
// the HV470's, the second for the older family's.
template <class A, class B>
constexpr A& PickFor(THv470Records, A& hv470, B&) {
    return hv470;
}
template <class A, class B>
constexpr B& PickFor(TOldRecords, A&, B& old) {
    return old;
}

// The steps of the two layouts for WithRecordsOf, one taking THv470Records
// and one TOldRecords, where the families' records differ in more than the
// names of their fields.
template <class... F>
struct TOnLayout : F... {
    using F::operator()...;
};
template <class... F>
TOnLayout(F...) -> TOnLayout<F...>;

// One thing per layout (a setter's description, a setter), picked by the
// family's layout: the dispatch of a setter that has one form per layout.
template <class T>
struct TByLayout {
    T Hv470;
    T Old;
    constexpr const T& Of(const THvFamily& family) const { return family.Layout == TRecordLayout::Hv470 ? Hv470 : Old; }
};
template <class T>
const T& OfOpenLayout(const TByLayout<T>& byLayout) {
    return byLayout.Of(OpenHvFamily());
}
