// The binding steps that the single-channel views of both families share:
// the main window's handlers written into the events of one parameter panel
// or one column of send controls, each as the closure of its handler
// (TClosure, Mainhandler.h). The bind routines of the views
// (Mainsnginputevent, Mainsngbusevent, Mainsngmatrixevent) are made of them.
#pragma once

#include <type_traits>

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditsnginput.h"
#include "Mixex.h"

class TGainPanel;
class TDynPanel;
class TEqPanel;
class TDlyPanel;

// The older family's send panels use their first 14 sends (BUS 1-14).
constexpr int kOldSends = 14;

// The knob's press and release to the knob-drag pair.
void BindKnobDrag(TFmMain* m, TKnobEditEx* knob);
void BindKnobDrag(TFmMain* m, TKnobEdit* knob);

// A knob's turned and typed values to one handler.
template <auto Handler>
void BindKnob(TFmMain* m, TKnobEditEx* knob) {
    knob->OnKnobChange = Bound<Handler>(m);
    knob->OnEditChange = Bound<Handler>(m);
}

// The gain panel's phase (and, with phaseR, phase R), phantom and HPF
// switches, and its input level, gain and HPF knobs (drag: also their
// press and release).
void BindGainPanel(TFmMain* m, TGainPanel* panel, bool phaseR, bool drag);
// The seven reverb-type switches of the gain panel.
void BindReverbSwitches(TFmMain* m, TGainPanel* panel);

// The dynamics panel: its on switch (HV470: the switch with its dynamics
// kind; older family: the plain on switch), LIB, GATE and COMP switches and
// the nine knobs with their drag.
void BindDynPanel(TFmMain* m, TDynPanel* panel, bool hv470);

// The EQ panel: EQ ON, LIB, the band pages 1-4 and 5-8, the Q, FREQ and
// GAIN knobs of the four bands and the drag of all 14 knobs, plus what the
// form asks for.
struct TEqPanelForm {
    bool Band9 = false;       // the band page 9-12
    bool BandSwitch = false;  // the band THRU switches
    bool Xover = false;       // the XOVER page, the filter types and slopes, the two filter FREQ knobs
    bool Geq = false;         // the GEQ switch
};
void BindEqPanel(TFmMain* m, TEqPanel* panel, const TEqPanelForm& form);

// A delay panel: with delaySwitch its ON switch, with panBal its pan or
// balance knob; always its time knob and the drag of both knobs.
void BindDlyPanel(TFmMain* m, TDlyPanel* panel, bool delaySwitch, bool panBal);

// A column of `count` send controls: their switch, level (turned or typed)
// and, for the odd sends (the second of each pair), pan events, and their
// pointer moves, to the handlers given (nullptr leaves the event unbound);
// and the drag of each inner knob.
template <auto Switch, auto Level, auto Pan, auto Mouse>
void BindSends(TFmMain* m, TMixEx* const* sends, int count) {
    for (int i = 0; i < count; ++i) {
        TMixEx* send = sends[i];
        send->OnSwitchChange = Bound<Switch>(m);
        send->OnKnobChange = Bound<Level>(m);
        send->OnEditChange = Bound<Level>(m);
        if constexpr (!std::is_null_pointer_v<decltype(Pan)>) {
            if (i & 1) {
                send->OnKnobPanChange = Bound<Pan>(m);
                send->OnEditPanChange = Bound<Pan>(m);
            }
        }
        if constexpr (!std::is_null_pointer_v<decltype(Mouse)>) send->OnMouseMove = Bound<Mouse>(m);
        BindKnobDrag(m, send->Knob());
    }
}

// The bus send panel and the matrix send panel of an HV470 single view:
// each column with its switch, level, pan and pointer handlers, the panels'
// own pointer moves (to the columns' pointer handlers) and OPT switches.
template <auto AuxSwitch, auto AuxLevel, auto AuxPan, auto AuxOpt, auto MtxSwitch, auto MtxLevel, auto MtxPan,
          auto MtxOpt>
void BindSendPanels(TFmMain* m, TAuxPanel* aux, TAuxMixPanel* mix) {
    BindSends<AuxSwitch, AuxLevel, AuxPan, &TSngInputEditHandlers::EvtSngAuxMouseMove>(m, aux->MixEx,
                                                                                       TAuxPanel::kSends);
    aux->OnMouseMove = Bound<&TSngInputEditHandlers::EvtSngAuxMouseMove>(m);
    aux->OnOptSwitchChange = Bound<AuxOpt>(m);
    BindSends<MtxSwitch, MtxLevel, MtxPan, &TSngInputEditHandlers::EvtSngMtxMouseMove>(m, mix->MixEx,
                                                                                       TAuxMixPanel::kSends);
    mix->OnMouseMove = Bound<&TSngInputEditHandlers::EvtSngMtxMouseMove>(m);
    mix->OnOptSwitchChange = Bound<MtxOpt>(m);
}
