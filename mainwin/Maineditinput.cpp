// The edit handlers of the input strips, which most other views reuse: the
// strip switches, the bus assigns, the on switch, the fader with its drag
// and the names. Each follows the contract of Mainhandler.h and needs
// nothing of the window.
#include "Maineditinput.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Mainbind.h"
#include "Maineditfamily.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

using SwitchSetter = int (*)(int, int, int, BYTE);

// A strip switch on the DSP channel of `ch`.
void DspSwitch(SwitchSetter set, int ch, bool on, const char* format) { EditDspCall(set, ch, on ? 1 : 0, format); }
// The overload for a family's step, chosen by the type of the pointer passed. The step already
// resolves the DSP channel and traces a failure, so its result is dropped here.
void DspSwitch(TEditFamily::DspStep step, int ch, bool on, const char* format) { step(ch, on ? 1 : 0, format); }

// On the older family this sets bit 0, so 4 gives 5 and 5 stays 5; on the HV470 the pair table
// decides.
int PairSecond(int ch) { return EditFamily().pairSecond(ch); }

// Whether the assign switches treat `ch` as an input whose pair runs stereo.
bool StereoInputForAssign(int ch, const TEditFamily& family) {
    // `pairedInput` takes the console channel but IsStereoCh the DSP channel, hence the
    // conversion. The range test comes first, so a channel outside the paired inputs is never
    // looked up.
    return family.pairedInput(ch) && IsStereoCh(EditDspCh(ch)) != 0;
}

// The bus-assign switch N (1..16) of the strip that reports `ch`.
void MixChChange(int n, int ch, bool on) {
    // Switches 15 and 16 are the HV470's alone: the older family has 14 buses.
    const TEditFamily& family = EditFamilyOf(n > 14 ? MODEL_KIND_HV470 : GetAppData()->ModelKind);
    // A stereo input addresses its pair through the first channel; the
    // setter carries the change to the partner.
    const bool stereoInput = StereoInputForAssign(ch, family);
    // Clearing bit 0 turns 5 into 4 and leaves 4 alone. It must come before the DSP lookup below,
    // or the right side's own word would be read and changed.
    if (stereoInput) ch &= ~1;
    const int dsp = EditDspCh(ch);

    // Switch N is bit N-1, but a stereo input pressing the second bus of a
    // stereo bus pair changes the pair's first bit.
    int bit = n - 1;
    // Even switches are the second of a bus pair. For N = 6 the bus is firstBusCh + 5; if it runs
    // stereo, bit 5 becomes bit 4, the same bit that switch 5 changes. Mono inputs and mono buses
    // keep bit N-1.
    if (n % 2 == 0 && stereoInput) {
        const int busCh = family.firstBusCh + n - 1;
        if (IsStereoCh(EditDspCh(busCh))) bit = n - 2;
    }
    // Starts from the channel's present word, so the other buses' assigns stay as they are.
    const WORD word = EditWordWithBit(EditBusAssignWord(dsp), bit, on);
    // The send passed is N-1 even when `bit` was moved: the HV470's setter works from send and
    // state, the older family's from the word.
    CheckSetResult(family.setBusAssign(dsp, n - 1, word, on),
                   "TFmMain::EvtMix%dChChange() ChNumber = %d Dsp = %d BtnState = %d", n, ch, dsp, int(word));
}

// Assign switch 17 or 18: bit 0 or 1 of the HV470's second assign word.
void MixMaskChange(int n, int ch, bool on) {
    // Uses the HV470's row whatever model is open, because the second assign word is that family's
    // alone.
    const TEditFamily& hv470 = EditFamilyOf(MODEL_KIND_HV470);
    if (StereoInputForAssign(ch, hv470)) ch &= ~1;
    const int dsp = EditDspCh(ch);
    // 17 gives bit 0 and 18 gives bit 1. Unlike the bus switches there is no step for a stereo bus
    // pair, so the bit follows from N alone.
    const WORD word = EditWordWithBit(EditRevAssignWord(dsp), n - 17, on);
    CheckSetResult(SetMixChMask(EditFlags(), 0, dsp, word),
                   "TFmMain::EvtMix%dChChange() ChNumber = %d Dsp = %d BtnState = %d", n, ch, dsp, int(word));
}

// Names are kept by console channel, so no DSP channel is looked up. `set` picks which name is
// written. Keep the EditTraceText call inside the argument list: a temporary it returns lives
// until the whole call ends, but a pointer saved from it beforehand would dangle.
void ChNameChange(int ch, const AnsiString& name, int (*set)(int, int, const char*), const char* format) {
    CheckSetResult(set(EditFlags(), ch, name.c_str()), format, ch, EditTraceText(name).c_str());
}

}  // namespace

void TInputEditHandlers::EvtPhaseChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetPhase, EditCh(Sender), BtnState, "TFmMain::EvtPhaseChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtPhaseRChange(IHvBase* Sender, bool BtnState) {
    // The right side has a phase of its own: the pair's second channel is resolved first and then
    // converted to its DSP channel like any other.
    DspSwitch(SetPhase, PairSecond(EditCh(Sender)), BtnState,
              "TFmMain::EvtPhaseRChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtPhantomChange(IHvBase* Sender, bool BtnState) {
    // Phantom power is set by console channel, not by DSP channel, so this bypasses DspSwitch and
    // its trace line has no Dsp value.
    const int ch = EditCh(Sender);
    CheckSetResult(SetPhantom(EditFlags(), 0, ch, BtnState ? 1 : 0),
                   "TFmMain::EvtPhantomChange() ChNumber = %d BtnState = %d", ch, int(BtnState));
}

void TInputEditHandlers::EvtPhantomRChange(IHvBase* Sender, bool BtnState) {
    // Same addressing as the left side, with the console channel of the pair's second half.
    const int ch = PairSecond(EditCh(Sender));
    CheckSetResult(SetPhantom(EditFlags(), 0, ch, BtnState ? 1 : 0),
                   "TFmMain::EvtPhantomRChange() ChNumber = %d BtnState = %d", ch, int(BtnState));
}

void TInputEditHandlers::EvtHpfChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetHpfSw, EditCh(Sender), BtnState, "TFmMain::EvtHpfChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtDnotchChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetDnotch, EditCh(Sender), BtnState, "TFmMain::EvtDnotchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtDnotchRChange(IHvBase* Sender, bool BtnState) {
    // Without this model's service the edit ends here, before a channel is read or a setter
    // called. The pair comes from GetPairSecondCh directly, not from the family row as in the
    // other R handlers.
    if (!EditServes(SETTER_MODEL_HV470)) return;
    DspSwitch(SetDnotch, GetPairSecondCh(EditCh(Sender)), BtnState,
              "TFmMain::EvtDnotchRChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtPflChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetPfl, EditCh(Sender), BtnState, "TFmMain::EvtPflChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtDlyChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetDlySw, EditCh(Sender), BtnState, "TFmMain::EvtDlyChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtDynChange(IHvBase* Sender, bool BtnState) {
    // The row supplies SetDyn on the HV470 and SetDynOnOld on the older family, so this handler
    // needs no model test.
    DspSwitch(EditFamily().dynSwitch, EditCh(Sender), BtnState,
              "TFmMain::EvtDynChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtEqChange(IHvBase* Sender, bool BtnState) {
    // Resolves to SetEqSw or SetEqSwOld through the row, in the same way as the DYN switch.
    DspSwitch(EditFamily().eqSwitch, EditCh(Sender), BtnState,
              "TFmMain::EvtEqChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtCHOnOffChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetChOn, EditCh(Sender), BtnState, "TFmMain::EvtCHOnOffChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtCHROnOffChange(IHvBase* Sender, bool BtnState) {
    // SetChOn serves both families; just the rule that finds the second channel differs between
    // them.
    DspSwitch(SetChOn, PairSecond(EditCh(Sender)), BtnState,
              "TFmMain::EvtCHROnOffChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtFaderChange(IHvBase* Sender, int ChNum) {
    const int ch = EditCh(Sender);
    const char* format = "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d";
    // The result can be ignored because the step itself writes the trace line, using the format
    // handed to it.
    EditFamily().fader(ch, ChNum, format);
}

void TInputEditHandlers::EvtFaderRChange(IHvBase* Sender, int ChNum) {
    // Only the pair's second channel is addressed here; whether its partner follows is left to the
    // setter.
    const int ch = PairSecond(EditCh(Sender));
    const char* format = "TFmMain::EvtFaderRChange() ChNumber = %d Dsp = %d Level = %d";
    EditFamily().fader(ch, ChNum, format);
}

// Opens the drag that EvtFaderMouseUp ends. Neither call is given a channel; the level itself
// still arrives through the fader change handlers.
void TInputEditHandlers::EvtFaderMouseDown(IHvBase* Sender) { BeginEditDrag("TFmMain::EvtFaderMouseDown"); }

void TInputEditHandlers::EvtFaderMouseUp(IHvBase* Sender) { EndEditDrag("TFmMain::EvtFaderMouseUp"); }

// `n` is both pasted into the method's name and passed on as the switch number, so it must be a
// plain literal; an expression would not form a name.
#define HV_MIX_CH_DEF(prefix, n, suffix)                                         \
    void TInputEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) { \
        MixChChange(n, EditCh(Sender), BtnState);                                \
    }
// The same list macro declares these methods in the header and fills the first sixteen entries of
// kMixChHandlers, so the three stay in step.
HV_EDIT_NUMBERED_1_TO_16(HV_MIX_CH_DEF, EvtMix, ChChange)
#undef HV_MIX_CH_DEF

void TInputEditHandlers::EvtMix17ChChange(IHvBase* Sender, bool BtnState) {
    // Written by hand because 17 and 18 go to MixMaskChange and the second assign word, not to a
    // bus.
    MixMaskChange(17, EditCh(Sender), BtnState);
}

void TInputEditHandlers::EvtMix18ChChange(IHvBase* Sender, bool BtnState) {
    MixMaskChange(18, EditCh(Sender), BtnState);
}

void TInputEditHandlers::EvtMixLRChChange(IHvBase* Sender, bool BtnState) {
    // The strip's channel is used as reported: a stereo input is not moved to its first channel
    // here, as it is for the numbered switches.
    DspSwitch(SetMixLRCh, EditCh(Sender), BtnState,
              "TFmMain::EvtMixLRChChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}

void TInputEditHandlers::EvtChNameChange(IHvBase* Sender, AnsiString ChName) {
    ChNameChange(EditCh(Sender), ChName, SetChName, "TFmMain::EvtChNameChange() ChNumber = %d ChName = %s");
}

void TInputEditHandlers::EvtChNameRChange(IHvBase* Sender, AnsiString ChName) {
    // Renames the second channel alone, so the two sides of a stereo strip can carry different
    // names.
    ChNameChange(PairSecond(EditCh(Sender)), ChName, SetChName,
                 "TFmMain::EvtChNameRChange() ChNumber = %d ChName = %s");
}

void TInputEditHandlers::EvtCheditNameChange(IHvBase* Sender, AnsiString ChName) {
    // The check precedes the setter, so on a model not served the typed name is dropped without a
    // trace line from here.
    if (!EditServes(SETTER_MODEL_HV470)) return;
    ChNameChange(EditCh(Sender), ChName, SetCheditName, "TFmMain::EvtCheditNameChange() ChNumber = %d ChName = %s");
}
