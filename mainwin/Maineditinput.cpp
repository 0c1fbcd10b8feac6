// The edit handlers of the input strips, which most other views reuse: the
// strip switches, the bus assigns, the on switch, the fader with its drag,
// the names and the patch grids' cells. Each follows the contract of
// Mainhandler.h and needs nothing of the window.
#include "Mainedithandlers.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Maineditfamily.h"
#include "Setdata.h"

namespace {

using SwitchSetter = int (*)(int, int, int, BYTE);

// A strip switch on the DSP channel of `ch`.
void DspSwitch(SwitchSetter set, int ch, bool on, const char* format) { EditDspCall(set, ch, on ? 1 : 0, format); }
void DspSwitch(TEditFamily::DspStep step, int ch, bool on, const char* format) { step(ch, on ? 1 : 0, format); }

int PairSecond(int ch) { return EditFamily().pairSecond(ch); }

// Whether the assign switches treat `ch` as an input whose pair runs stereo.
bool StereoInputForAssign(int ch, const TEditFamily& family) {
    return family.pairedInput(ch) && IsStereoCh(EditDspCh(ch)) != 0;
}

// The bus-assign switch N (1..16) of the strip that reports `ch`.
void MixChChange(int n, int ch, bool on) {
    // Switches 15 and 16 are the HV470's alone: the older family has 14 buses.
    const TEditFamily& family = EditFamilyOf(n > 14 ? MODEL_KIND_HV470 : GetAppData()->ModelKind);
    // A stereo input addresses its pair through the first channel; the
    // setter carries the change to the partner.
    const bool stereoInput = StereoInputForAssign(ch, family);
    if (stereoInput) ch &= ~1;
    const int dsp = EditDspCh(ch);

    // Switch N is bit N-1, but a stereo input pressing the second bus of a
    // stereo bus pair changes the pair's first bit.
    int bit = n - 1;
    if (n % 2 == 0 && stereoInput) {
        const int busCh = family.firstBusCh + n - 1;
        if (IsStereoCh(EditDspCh(busCh))) bit = n - 2;
    }
    const WORD word = EditWordWithBit(EditBusAssignWord(dsp), bit, on);
    CheckSetResult(family.setBusAssign(dsp, n - 1, word, on),
                   "TFmMain::EvtMix%dChChange() ChNumber = %d Dsp = %d BtnState = %d", n, ch, dsp, int(word));
}

// Assign switch 17 or 18: bit 0 or 1 of the HV470's second assign word.
void MixMaskChange(int n, int ch, bool on) {
    const TEditFamily& hv470 = EditFamilyOf(MODEL_KIND_HV470);
    if (StereoInputForAssign(ch, hv470)) ch &= ~1;
    const int dsp = EditDspCh(ch);
    const WORD word = EditWordWithBit(EditRevAssignWord(dsp), n - 17, on);
    CheckSetResult(SetMixChMask(EditFlags(), 0, dsp, word),
                   "TFmMain::EvtMix%dChChange() ChNumber = %d Dsp = %d BtnState = %d", n, ch, dsp, int(word));
}

// A cell of a patch grid; the grids are the HV470's alone, so on another
// family a cell's event changes nothing.
template <class Set>
void PatchCellChange(WORD channel, Set set, const char* format) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    CheckSetResult(set(EditFlags()), format, int(channel));
}

void ChNameChange(int ch, const AnsiString& name, int (*set)(int, int, const char*), const char* format) {
    CheckSetResult(set(EditFlags(), ch, name.c_str()), format, ch, EditTraceText(name).c_str());
}

}  // namespace

void TMainEditHandlers::EvtPhaseChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetPhase, EditCh(Sender), BtnState, "TFmMain::EvtPhaseChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtPhaseRChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetPhase, PairSecond(EditCh(Sender)), BtnState,
              "TFmMain::EvtPhaseRChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtPhantomChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    CheckSetResult(SetPhantom(EditFlags(), 0, ch, BtnState ? 1 : 0),
                   "TFmMain::EvtPhantomChange() ChNumber = %d BtnState = %d", ch, int(BtnState));
}

void TMainEditHandlers::EvtPhantomRChange(IHvBase* Sender, bool BtnState) {
    const int ch = PairSecond(EditCh(Sender));
    CheckSetResult(SetPhantom(EditFlags(), 0, ch, BtnState ? 1 : 0),
                   "TFmMain::EvtPhantomRChange() ChNumber = %d BtnState = %d", ch, int(BtnState));
}

void TMainEditHandlers::EvtHpfChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetHpfSw, EditCh(Sender), BtnState, "TFmMain::EvtHpfChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtDnotchChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetDnotch, EditCh(Sender), BtnState, "TFmMain::EvtDnotchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtDnotchRChange(IHvBase* Sender, bool BtnState) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    DspSwitch(SetDnotch, GetPairSecondCh(EditCh(Sender)), BtnState,
              "TFmMain::EvtDnotchRChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtPflChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetPfl, EditCh(Sender), BtnState, "TFmMain::EvtPflChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtDlyChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetDlySw, EditCh(Sender), BtnState, "TFmMain::EvtDlyChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtDynChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(EditFamily().dynSwitch, EditCh(Sender), BtnState,
              "TFmMain::EvtDynChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtEqChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(EditFamily().eqSwitch, EditCh(Sender), BtnState,
              "TFmMain::EvtEqChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtCHOnOffChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetChOn, EditCh(Sender), BtnState, "TFmMain::EvtCHOnOffChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtCHROnOffChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetChOn, PairSecond(EditCh(Sender)), BtnState,
              "TFmMain::EvtCHROnOffChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtFaderChange(IHvBase* Sender, int ChNum) {
    const int ch = EditCh(Sender);
    const char* format = "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d";
    EditFamily().fader(ch, ChNum, format);
}

void TMainEditHandlers::EvtFaderRChange(IHvBase* Sender, int ChNum) {
    const int ch = PairSecond(EditCh(Sender));
    const char* format = "TFmMain::EvtFaderRChange() ChNumber = %d Dsp = %d Level = %d";
    EditFamily().fader(ch, ChNum, format);
}

void TMainEditHandlers::EvtFaderMouseDown(IHvBase* Sender) { BeginEditDrag("TFmMain::EvtFaderMouseDown"); }

void TMainEditHandlers::EvtFaderMouseUp(IHvBase* Sender) { EndEditDrag("TFmMain::EvtFaderMouseUp"); }

#define HV_MIX_CH_DEF(prefix, n, suffix)                                        \
    void TMainEditHandlers::prefix##n##suffix(IHvBase* Sender, bool BtnState) { \
        MixChChange(n, EditCh(Sender), BtnState);                               \
    }
HV_EDIT_NUMBERED_1_TO_16(HV_MIX_CH_DEF, EvtMix, ChChange)
#undef HV_MIX_CH_DEF

void TMainEditHandlers::EvtMix17ChChange(IHvBase* Sender, bool BtnState) {
    MixMaskChange(17, EditCh(Sender), BtnState);
}

void TMainEditHandlers::EvtMix18ChChange(IHvBase* Sender, bool BtnState) {
    MixMaskChange(18, EditCh(Sender), BtnState);
}

void TMainEditHandlers::EvtMixLRChChange(IHvBase* Sender, bool BtnState) {
    DspSwitch(SetMixLRCh, EditCh(Sender), BtnState,
              "TFmMain::EvtMixLRChChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtChNameChange(IHvBase* Sender, AnsiString ChName) {
    ChNameChange(EditCh(Sender), ChName, SetChName, "TFmMain::EvtChNameChange() ChNumber = %d ChName = %s");
}

void TMainEditHandlers::EvtChNameRChange(IHvBase* Sender, AnsiString ChName) {
    ChNameChange(PairSecond(EditCh(Sender)), ChName, SetChName,
                 "TFmMain::EvtChNameRChange() ChNumber = %d ChName = %s");
}

void TMainEditHandlers::EvtCheditNameChange(IHvBase* Sender, AnsiString ChName) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    ChNameChange(EditCh(Sender), ChName, SetCheditName, "TFmMain::EvtCheditNameChange() ChNumber = %d ChName = %s");
}

void TMainEditHandlers::EvtInputPatchChange(WORD channel, WORD item, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetInputPatch(flags, channel, selected ? BYTE(item) : 0); },
        "TFmMain::EvtInputPatchChange() ChNumber = %d ");
}

void TMainEditHandlers::EvtOutputPatchChange(WORD channel, WORD item, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetOutputPatch(flags, channel, selected ? BYTE(item) : 0); },
        "TFmMain::EvtOutputPatchChange() ChNumber = %d ");
}

void TMainEditHandlers::EvtInsPatchChange(WORD channel, WORD inputnum, WORD col, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetInsPatch(flags, channel, inputnum, selected ? BYTE(col & 0xFF) : 0); },
        "TFmMain::EvtInsPatchChange() ChNumber = %d ");
}

void TMainEditHandlers::EvtParamPatchChange(WORD channel, WORD inputnum, DWORD col, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetParamPatch(flags, channel, inputnum, selected ? int(col) : 0); },
        "TFmMain::EvtParamPatchChange() ChNumber = %d ");
}
