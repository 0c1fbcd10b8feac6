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
#include <utility>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Mixerdata.h"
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

extern const THvFamily kHv470Family;
extern const THvFamily kHv680Family;
extern const THvFamily kHv180Family;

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
struct THv470Records {
    using Cur = GST_CMN_CURRENT_DATA_FMT_HV470;
    using Sys = GST_CMN_SYSTEM_DATA_FMT_HV470;
    using Sys2 = GST_CMN_SYSTEM_DATA_2_FMT_HV470;
    using Dsp = GST_CMN_DSPCTL_DSP_INFO_HV470;
    static constexpr TRecordLayout Layout = TRecordLayout::Hv470;
    template <class A>
    static auto& CurOf(A& a) {
        return a.CurDataHv470;
    }
    template <class A>
    static auto& SysOf(A& a) {
        return a.SysDataHv470;
    }
    template <class A>
    static auto& Sys2Of(A& a) {
        return a.SysData2Hv470;
    }
    template <class A>
    static auto& PatternOf(A& a, int slot) {
        return a.PatternDataHv470[slot];
    }
    template <class A>
    static auto& EqLibraryOf(A& a) {
        return a.LibraryDataHv470;
    }
    template <class A>
    static auto& DynLibraryOf(A& a) {
        return a.DspLibraryHv470;
    }
    // The live image's.
    static Cur& LiveCur() { return CurOf(*GetAppData2()); }
    static Sys& LiveSys() { return SysOf(*GetAppData2()); }
};

struct TOldRecords {
    using Cur = GST_CMN_CURRENT_DATA_FMT;
    using Sys = GST_CMN_SYSTEM_DATA_FMT;
    using Sys2 = GST_CMN_SYSTEM_DATA_2_FMT;
    using Dsp = GST_CMN_DSPCTL_DSP_INFO;
    static constexpr TRecordLayout Layout = TRecordLayout::Old;
    template <class A>
    static auto& CurOf(A& a) {
        return a.CurData;
    }
    template <class A>
    static auto& SysOf(A& a) {
        return a.SysData;
    }
    template <class A>
    static auto& Sys2Of(A& a) {
        return a.SysData2;
    }
    template <class A>
    static auto& PatternOf(A& a, int slot) {
        return a.PatternData[slot];
    }
    template <class A>
    static auto& EqLibraryOf(A& a) {
        return a.LibraryData;
    }
    template <class A>
    static auto& DynLibraryOf(A& a) {
        return a.DspLibrary;
    }
    static Cur& LiveCur() { return CurOf(*GetAppData2()); }
    static Sys& LiveSys() { return SysOf(*GetAppData2()); }
};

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
