// The edit handlers' rows of the model families.
#include "Maineditfamily.h"

#include <iterator>
#include <limits>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainhandler.h"
#include "Mixerdata.h"
#include "Setdata.h"

namespace {

// The setter is a template argument, not a run-time one, so each setter yields its own plain
// function that fits the TEditFamily::DspStep pointer type. The setter's result is returned as
// EditDspCall gives it, and EditDspCall also handles the trace line.
template <auto Set>
int DspStep(int ch, int value, const char* format) {
    return EditDspCall(Set, ch, value, format);
}

// The readers and tests of a family, from its descriptor and its records.
template <const THvFamily& F>
int DspChOf(int ch) {
    // The lock lives to the end of the function, so the descriptor's lookup runs entirely under
    // it.
    TDataCriticalSection lock(false);
    return F.DspChOf(ch);
}
template <const THvFamily& F>
WORD BusAssignWordOf(int dsp) {
    // The lambda returns the word by value, so the caller gets a copy taken under the lock, not a
    // reference into the live records. `dsp` indexes DspInfo as it is; callers must pass a valid
    // DSP channel.
    TDataCriticalSection lock(false);
    return WithRecordsOf(F, [dsp](auto records) -> WORD { return records.LiveCur().DspInfo[dsp].Assign.MixSwMask; });
}
template <const THvFamily& F>
bool PairedInputOf(int ch) {
    // Reads just the descriptor's fixed range, so it takes no lock, unlike the two readers above.
    return F.PairedInputs.Holds(ch);
}

// The unnamed parameters are what each family ignores. This setter drops the word, so a bit the
// caller moved to a pair's first bus has no effect here; the older family's drops the send and the
// switch state and relies on the word alone.
int SetBusAssignHv470(int dsp, int send, WORD, bool on) { return SetMixCh(EditFlags(), 0, dsp, send, on ? 1 : 0); }
int SetBusAssignOld(int dsp, int, WORD word, bool) { return SetMixSwMask(EditFlags(), 0, dsp, word); }

// The order of the tests splits the sends: 0 to 15 keep their number, 16 and 17 become 0 and 1 for
// their own setter, and whatever is above 17 goes to the master level, which takes no send number.
int SetSendAuxHv470(int dsp, int send, int level) {
    if (send <= 15) return SetSendAux(EditFlags(), 0, dsp, send, level);
    if (send <= 17) return SetAuxSendLevelHv470(EditFlags(), 0, dsp, send - 16, level);  // REV 1, REV 2
    return SetSngAuxLevel(EditFlags(), 0, dsp, level);                                   // MASTER
}
int SetSendAuxOldFamily(int dsp, int send, int level) { return SetSendAuxOld(EditFlags(), 0, dsp, send, level); }

// MAIN L and MAIN R keep their matrix sends in their own setters.
int SetSendMtxHv470(int ch, int dsp, int send, int level) {
    if (ch == Hv470Ch::MainL) return SetSngMtxLevel(EditFlags(), 0, dsp, send, level);
    if (ch == Hv470Ch::MainR) return SetSngMtxAuxLevel(EditFlags(), 0, dsp, send, level);
    return SetSendMtx(EditFlags(), 0, dsp, send, level);
}
// The older family's matrix send level is one byte.
int SetSendMtxOld(int, int dsp, int send, int level) { return SetSendMtx(EditFlags(), 0, dsp, send, level & 0xFF); }

// The page is cut to a byte in these four setters. The older family's two ignore `ch`, since one
// page serves all its channels.
int SetDynPageHv470(int ch, int page) { return SetSngDynPage(EditFlags(), ch, static_cast<BYTE>(page)); }
int SetDynPageOld(int, int page) { return SetSngDynPageOld(EditFlags(), static_cast<BYTE>(page)); }
int SetEqBandPageHv470(int ch, int page) { return SetSngEqBandPage(EditFlags(), ch, static_cast<BYTE>(page)); }
int SetEqBandPageOld(int, int page) { return SetSngEqBandPageOld(EditFlags(), static_cast<BYTE>(page)); }

// The setter gets the level cut to a byte, while the trace line shows the level as it was
// delivered.
void DelayPanBal(int ch, int dsp, int level, const char* format) {
    CheckSetResult(SetDlyPanBal(EditFlags(), 0, dsp, static_cast<BYTE>(level)), format, ch, dsp, level);
}
// The HV180 pans its send pairs 1-2 and 5-6 instead; each call stands alone.
void DelayPanBalHv180(int ch, int dsp, int level, const char* format) {
    // Sends count from 0 here, so 0 and 4 are the first sends of pairs 1-2 and 5-6. The second
    // call is made whatever the first returns, and each result is checked on its own.
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 0, static_cast<BYTE>(level), 0), format, ch, dsp, level);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 4, static_cast<BYTE>(level), 0), format, ch, dsp, level);
}

// Gives the HV470 row a function to point to, so that callers can use outputAssignCh without
// testing the family.
int SameChannel(int ch) { return ch; }
// The older family's REV output shows in the view as 75 but is kept as 76.
int OldOutputAssignCh(int ch) { return ch == OldCh::Rev ? OldCh::Output : ch; }

// The HV470's level is cut to 16 bits; the older family's setter takes the int unchanged.
int SetOscFaderHv470(int dsp, int level) { return SetBusOscFader(EditFlags(), 0, dsp, static_cast<WORD>(level)); }
int SetOscFaderOld(int dsp, int level) { return SetBusOscFaderOld(EditFlags(), 0, dsp, level); }

// A template because the two families keep different record types; all it needs of them is
// FaderGrpOn and MuteGrpOn.
template <class Cur>
int GroupOnFlagOf(const Cur& cur, bool fader, int group) {
    // Both arrays must have the same type, length included: otherwise the conditional would not
    // yield an array and std::size below would not compile.
    const auto& on = fader ? cur.FaderGrpOn : cur.MuteGrpOn;
    // The limit comes from the array itself, so a group equal to its length already gives -1,
    // which callers can tell from the 0 of a group that is off.
    if (group < 0 || group >= static_cast<int>(std::size(on))) return -1;
    return on[group];
}
int GroupOnFlagHv470(bool fader, int group) { return GroupOnFlagOf(*GetCurDataHv470(), fader, group); }
int GroupOnFlagOld(bool fader, int group) { return GroupOnFlagOf(*GetCurData(), fader, group); }

// No int is greater, so a test of a send against lastBusSend takes each one as a bus.
constexpr int kAnySend = std::numeric_limits<int>::max();

// Sends count from 0, so lastBusSend 15 covers sixteen buses. A delayTimeMask of -1 has all bits
// set and leaves the time as it is.
constexpr TEditFamily kHv470{
    .desc = &kHv470Family,
    .kind = kHv470Family.Kind,
    .dspCh = DspChOf<kHv470Family>,
    .busAssignWord = BusAssignWordOf<kHv470Family>,
    .pairSecond = kHv470Family.PairSecondOf,
    .pairedInput = PairedInputOf<kHv470Family>,
    .firstBusCh = kHv470Family.Bus.First,
    .lastBusSend = 15,
    .setBusAssign = SetBusAssignHv470,
    .setSendAux = SetSendAuxHv470,
    .setSendMtx = SetSendMtxHv470,
    .dynSwitch = DspStep<SetDyn>,
    .eqSwitch = DspStep<SetEqSw>,
    .fader = DspStep<SetFader>,
    .dynOnSwitch = DspStep<SetDynOn>,
    .setDynPage = SetDynPageHv470,
    .setEqBandPage = SetEqBandPageHv470,
    .eqBandPages = 4,
    .delayTimeMask = -1,
    .delayPanBal = DelayPanBal,
    .outputAssignCh = SameChannel,
    .setOscFader = SetOscFaderHv470,
    .groupFirstCh = kHv470Family.GroupChannels.First,
    .groupOnFlag = GroupOnFlagHv470,
};

// The HV680 and the HV180 differ only in their input pairs and the delay's
// PAN/BAL knob. The pair's second channel is bit 0 set, whatever the layout
// (the descriptor's rule keeps channel 76 to itself).
template <const THvFamily& F>
constexpr TEditFamily OldRow(void (*delayPanBal)(int, int, int, const char*)) {
    // dynSwitch and dynOnSwitch share one setter here, where the HV470 has two. The delay mask
    // keeps the low 16 bits: a time of 70000 would become 4464.
    return {
        .desc = &F,
        .kind = F.Kind,
        .dspCh = DspChOf<F>,
        .busAssignWord = BusAssignWordOf<F>,
        .pairSecond = EditPairSecondCh,
        .pairedInput = PairedInputOf<F>,
        .firstBusCh = F.Bus.First,
        .lastBusSend = kAnySend,
        .setBusAssign = SetBusAssignOld,
        .setSendAux = SetSendAuxOldFamily,
        .setSendMtx = SetSendMtxOld,
        .dynSwitch = DspStep<SetDynOnOld>,
        .eqSwitch = DspStep<SetEqSwOld>,
        .fader = DspStep<SetFaderOld>,
        .dynOnSwitch = DspStep<SetDynOnOld>,
        .setDynPage = SetDynPageOld,
        .setEqBandPage = SetEqBandPageOld,
        .eqBandPages = 2,
        .delayTimeMask = 0xFFFF,
        .delayPanBal = delayPanBal,
        .outputAssignCh = OldOutputAssignCh,
        .setOscFader = SetOscFaderOld,
        .groupFirstCh = F.GroupChannels.First,
        .groupOnFlag = GroupOnFlagOld,
    };
}
// The HV180's row must stay last, at index 2, because EditFamilyOf falls back to it by position.
// The rows are built at compile time and live as long as the program, so references to them stay
// valid.
constexpr TEditFamily kRows[] = {kHv470, OldRow<kHv680Family>(DelayPanBal), OldRow<kHv180Family>(DelayPanBalHv180)};

}  // namespace

const TEditFamily& EditFamilyOf(BYTE kind) {
    for (const TEditFamily& row : kRows)
        if (row.kind == kind) return row;
    // Reached for a kind that no row carries. A row added before the HV180's would shift this
    // index and change the fallback without a compile error.
    return kRows[2];  // the HV180's
}

// The model kind is looked up at each call. A reference kept from an earlier call stays on its old
// row when the kind changes, so fetch the row anew for each edit.
const TEditFamily& EditFamily() { return EditFamilyOf(GetAppData()->ModelKind); }
