// The single input view's edit handlers: the pointer over the send panels,
// the insert switch and the gain, reverb type and dynamics panels, which
// the other single views bind too.
#include "Maineditsnginput.h"

#include "Chtopology.h"
#include "Maineditfamily.h"
#include "Mainhandler.h"
#include "Mainsnghandler.h"
#include "Setdata.h"

namespace {

// The console channels over which the send panels take no focus: the buses,
// MAIN L and R and channel 85.
bool KeepsSendFocus(int ch) { return Hv470Ch::Bus.Holds(ch) || Hv470Ch::Main.Holds(ch) || ch == Hv470Ch::Ch85; }

}  // namespace

// Moving the pointer is enough to shift the focus, with no click needed. The last argument names
// the panel: 0 for the aux sends here, 1 for the matrix sends below. The setter's result is not
// checked or traced, unlike that of the edits further down.
void TSngInputEditHandlers::EvtSngAuxMouseMove(IHvBase* Sender) {
    const int ch = EditCh(Sender);
    if (!KeepsSendFocus(ch)) SetSngSendFocus(EditFlags(), ch, 0);
}

// Applies the same channel filter as the aux panel, so on a bus, MAIN L or R or channel 85 neither
// panel moves the focus.
void TSngInputEditHandlers::EvtSngMtxMouseMove(IHvBase* Sender) {
    const int ch = EditCh(Sender);
    if (!KeepsSendFocus(ch)) SetSngSendFocus(EditFlags(), ch, 1);
}

// The channel comes from chnum and the Sender is not used. In EvtSngDynSWOnOffSwitchChange below a
// parameter of the same name is not the channel, so the two must not be treated alike.
void TSngInputEditHandlers::EvInsChange(IHvBase* Sender, bool BtnState, int chnum) {
    // Uses the HV470's channel mapping directly, where the dynamics knobs use EditDspCh.
    const int dsp = EditDspChHv470(chnum);
    CheckSetResult(SetIns(EditFlags(), 0, dsp, BtnState), "TFmMain::EvInsChange() ChNumber = %d Dsp = %d BtnState = %d",
                   chnum, dsp, int(BtnState));
}

// --- Gain panel -------------------------------------------------------------------------------

void TSngInputEditHandlers::EvtSngGaPhaseSwitchChange(IHvBase* Sender, bool BtnState) {
    // The trace reports the console channel the Sender stands for, along with its DSP channel.
    const int ch = EditCh(Sender);
    EditDspCall(SetPhase, ch, BtnState, "TFmMain::EvtSngGaPhaseSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngInputEditHandlers::EvtSngGaPhaseRSwitchChange(IHvBase* Sender, bool BtnState) {
    // The Sender stands for the strip on view, so its channel is first turned into the second one
    // of the pair. From there the call is the same as for the first phase switch, and the trace
    // shows the second channel's number.
    const int ch = EditPairSecondCh(EditCh(Sender));
    EditDspCall(SetPhase, ch, BtnState, "TFmMain::EvtSngGaPhaseRSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngInputEditHandlers::EvtSngGaPhantomSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    // Phantom power is set by console channel: `ch` goes to the setter without a DSP lookup, and
    // so the trace has no Dsp value. Passing a DSP index here would address another channel
    // wherever the two numberings differ.
    CheckSetResult(SetPhantom(EditFlags(), 0, ch, BtnState),
                   "TFmMain::EvtSngGaPhantomSwitchChange() ChNumber = %d BtnState = %d", ch, int(BtnState));
}

void TSngInputEditHandlers::EvtSngGaHpfSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    // Only the filter's on/off state is changed here; its level has a setter of its own, called by
    // EvtSngGaHpfChange.
    EditDspCall(SetHpfSw, ch, BtnState, "TFmMain::EvtSngGaHpfSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TSngInputEditHandlers::EvtSngGaInsChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    // Like the phantom switch, this setter takes the console channel and not the DSP channel.
    CheckSetResult(SetGaIns(EditFlags(), 0, ch, Level), "TFmMain::EvtSngGaInsChange() ChNumber = %d Level = %d", ch,
                   Level);
}

void TSngInputEditHandlers::EvtSngGaGainChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    // Unlike SetGaIns just above, the gain goes through EditDspCall and is traced with a DSP
    // channel. The two knobs therefore address their channel in different ways.
    EditDspCall(SetGaGain, ch, Level, "TFmMain::EvtSngGaGainChange() ChNumber = %d Dsp = %d Level = %d");
}

void TSngInputEditHandlers::EvtSngGaHpfChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    // Changes the level alone and leaves the on/off switch to EvtSngGaHpfSwitchChange.
    EditDspCall(SetHpf, ch, Level, "TFmMain::EvtSngGaHpfChange() ChNumber = %d Dsp = %d Level = %d");
}

// --- Reverb types -------------------------------------------------------------------------------

namespace {

// The reverb type a switch of the gain panel chooses for the reverb channel
// the view shows (64 REV 1, 65 REV 2); the switch state is not used.
void SetReverbType(IHvBase* Sender, int type, const char* trace) {
    // The view's channel tells which reverb is meant, so the seven handlers below differ only in
    // type and trace text.
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    // IndexOf gives the channel's place within the reverb range, which tells the setter REV 1 from
    // REV 2; the DSP channel is passed beside it.
    CheckSetResult(SetBusRev(EditFlags(), 0, dsp, Hv470Ch::Rev.IndexOf(ch), type), trace, ch, dsp, type);
}

}  // namespace

// The types run from 0 here to 6 in the last of these handlers. As the state is ignored, an event
// for a released switch sets the same type again, and no value here stands for "none" as 5 does in
// the HV180's simple view.
void TSngInputEditHandlers::EvtSngHallSwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 0, "TFmMain::EvtSngHallSwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
void TSngInputEditHandlers::EvtSngRoomSwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 1, "TFmMain::EvtSngRoomSwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
void TSngInputEditHandlers::EvtSngPlateSwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 2, "TFmMain::EvtSngPlateSwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
void TSngInputEditHandlers::EvtSngDelaySwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 3, "TFmMain::EvtSngDelaySwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
void TSngInputEditHandlers::EvtSngStereoDelaySwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 4, "TFmMain::EvtSngStereoDelaySwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
// Type 5 is an ordinary choice here, while the simple view sends 5 when a reverb switch is
// released.
void TSngInputEditHandlers::EvtSngDelayRevSwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 5, "TFmMain::EvtSngDelayRevSwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}
void TSngInputEditHandlers::EvtSngStDelayRevSwitchChange(IHvBase* Sender, bool) {
    SetReverbType(Sender, 6, "TFmMain::EvtSngStDelayRevSwitchChange() ChNumber = %d Dsp = %d RevSw = %d");
}

// --- Dynamics panel -----------------------------------------------------------------------------

void TSngInputEditHandlers::EvtSngDynSWOnOffSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    // The channel is the Sender's; chnum goes to the setter as its last argument, after the state.
    // The trace leaves chnum out, so edits that differ only in it look the same there.
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetDynSw(EditFlags(), 0, dsp, BtnState, chnum),
                   "TFmMain::EvtSngDynSWOnOffSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp,
                   int(BtnState));
}

void TSngInputEditHandlers::EvtSngDynOnOffSwitchChange(IHvBase* Sender, bool BtnState) {
    // The family's function gets the trace text along with the edit, and nothing comes back to be
    // checked here.
    const int ch = EditCh(Sender);
    // The older panels' one ON switch stands for the gate and the compressor together.
    EditFamily().dynOnSwitch(ch, BtnState,
                             "TFmMain::EvtSngDynOnOffSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

// The GATE and COMP switches only choose the half of the dynamics panel
// that the single views show: one page value per family.
void TSngInputEditHandlers::EvtSngDynGateSwitchChange(IHvBase* Sender, bool BtnState) {
    // Page 1 is the gate half. The button state is only traced, so pressing and releasing the
    // switch both ask for the same page.
    CheckSetResult(EditFamily().setDynPage(EditCh(Sender), 1), "TFmMain::EvtSngDynGateSwitchChange() BtnState = %d",
                   int(BtnState));
}

void TSngInputEditHandlers::EvtSngDynCompSwitchChange(IHvBase* Sender, bool BtnState) {
    // Page 0 is the compressor half, again whatever the button state.
    CheckSetResult(EditFamily().setDynPage(EditCh(Sender), 0), "TFmMain::EvtSngDynCompSwitchChange() BtnState = %d",
                   int(BtnState));
}

namespace {

// A dynamics knob: the setter gets the level (the thresholds only its low 8
// bits), the trace the level the knob delivered.
template <class Setter>
void SetDynLevel(IHvBase* Sender, int Level, Setter setter, int value, const char* trace) {
    // The knob handlers below share this path and differ in setter, value and trace text. The
    // setter's type is deduced, so setters whose last parameters differ in type fit as well, with
    // `value` converted at the call.
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    // Level is traced and not `value`, so for a threshold the trace can show another number than
    // the setter received.
    CheckSetResult(setter(EditFlags(), 0, dsp, value), trace, ch, dsp, Level);
}

}  // namespace

void TSngInputEditHandlers::EvtSngDynGateThChange(IHvBase* Sender, int Level) {
    // The mask keeps the low byte: a Level of -20 reaches the setter as 0xEC, or 236, while the
    // trace still shows -20.
    SetDynLevel(Sender, Level, SetDynGateTh, Level & 0xFF,
                "TFmMain::EvtSngDynGateThChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynGateAttChange(IHvBase* Sender, int Level) {
    // The level is passed twice, once for the trace and once unmasked for the setter. The other
    // knobs that are not thresholds do the same.
    SetDynLevel(Sender, Level, SetDynGateAtt, Level,
                "TFmMain::EvtSngDynGateAttChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynGateRlsChange(IHvBase* Sender, int Level) {
    SetDynLevel(Sender, Level, SetDynGateRls, Level,
                "TFmMain::EvtSngDynGateRlsChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompThChange(IHvBase* Sender, int Level) {
    // Masked to the low byte just like the gate threshold; these are the only two knobs here that
    // need separate trace and setter values.
    SetDynLevel(Sender, Level, SetDynCompTh, Level & 0xFF,
                "TFmMain::EvtSngDynCompThChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompRatioChange(IHvBase* Sender, int Level) {
    SetDynLevel(Sender, Level, SetDynCompRatio, Level,
                "TFmMain::EvtSngDynCompRatioChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompAttChange(IHvBase* Sender, int Level) {
    SetDynLevel(Sender, Level, SetDynCompAtt, Level,
                "TFmMain::EvtSngDynCompAttChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompRlsChange(IHvBase* Sender, int Level) {
    SetDynLevel(Sender, Level, SetDynCompRls, Level,
                "TFmMain::EvtSngDynCompRlsChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompDepthChange(IHvBase* Sender, int Level) {
    SetDynLevel(Sender, Level, SetDynCompDepth, Level,
                "TFmMain::EvtSngDynCompDepthChange() ChNumber = %d Dsp = %d Level = %d");
}
void TSngInputEditHandlers::EvtSngDynCompGainChange(IHvBase* Sender, int Level) {
    // Sets the gain of the compressor, which is separate from the input gain that
    // EvtSngGaGainChange sets through SetGaGain.
    SetDynLevel(Sender, Level, SetDynCompGain, Level,
                "TFmMain::EvtSngDynCompGainChange() ChNumber = %d Dsp = %d Level = %d");
}
