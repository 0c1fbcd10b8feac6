#include "Mainsngbind.h"

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Main.h"
#include "Mixex.h"

void BindKnobDrag(TFmMain* m, TKnobEditEx* knob) {
    knob->OnKnobMouseDown = Closure(m, &TFmMain::EvtKnobMouseDown);
    knob->OnKnobMouseUp = Closure(m, &TFmMain::EvtKnobMouseUp);
}

void BindKnobDrag(TFmMain* m, TKnobEdit* knob) {
    knob->OnKnobMouseDown = Closure(m, &TFmMain::EvtKnobMouseDown);
    knob->OnKnobMouseUp = Closure(m, &TFmMain::EvtKnobMouseUp);
}

namespace {

// A knob's turned and typed values to one handler.
void BindKnob(TFmMain* m, TKnobEditEx* knob, void (TFmMain::*handler)(IHvBase*, int)) {
    knob->OnKnobChange = Closure(m, handler);
    knob->OnEditChange = Closure(m, handler);
}

}  // namespace

void BindGainPanel(TFmMain* m, TGainPanel* panel, bool phaseR, bool drag) {
    panel->OnPhaseSwitchChange = Closure(m, &TFmMain::EvtSngGaPhaseSwitchChange);
    if (phaseR) panel->OnPhaseRSwitchChange = Closure(m, &TFmMain::EvtSngGaPhaseRSwitchChange);
    panel->OnPhantomSwitchChange = Closure(m, &TFmMain::EvtSngGaPhantomSwitchChange);
    panel->OnHpfSwitchChange = Closure(m, &TFmMain::EvtSngGaHpfSwitchChange);
    BindKnob(m, panel->Knobs[TGainPanel::kInput], &TFmMain::EvtSngGaInsChange);
    BindKnob(m, panel->Knobs[TGainPanel::kDigitalGain], &TFmMain::EvtSngGaGainChange);
    BindKnob(m, panel->Knobs[TGainPanel::kHpfFreq], &TFmMain::EvtSngGaHpfChange);
    if (drag)
        for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindReverbSwitches(TFmMain* m, TGainPanel* panel) {
    panel->OnHallSwitchChange = Closure(m, &TFmMain::EvtSngHallSwitchChange);
    panel->OnRoomSwitchChange = Closure(m, &TFmMain::EvtSngRoomSwitchChange);
    panel->OnPlateSwitchChange = Closure(m, &TFmMain::EvtSngPlateSwitchChange);
    panel->OnDelaySwitchChange = Closure(m, &TFmMain::EvtSngDelaySwitchChange);
    panel->OnStereoDelaySwitchChange = Closure(m, &TFmMain::EvtSngStereoDelaySwitchChange);
    panel->OnDelayRevSwitchChange = Closure(m, &TFmMain::EvtSngDelayRevSwitchChange);
    panel->OnStDelayRevSwitchChange = Closure(m, &TFmMain::EvtSngStDelayRevSwitchChange);
}

void BindDynPanel(TFmMain* m, TDynPanel* panel, bool hv470) {
    if (hv470)
        panel->OnSWOnOffSwitchChange = Closure(m, &TFmMain::EvtSngDynSWOnOffSwitchChange);
    else
        panel->OnOnOffSwitchChange = Closure(m, &TFmMain::EvtSngDynOnOffSwitchChange);
    panel->OnLibSwitchChange = Closure(m, &TFmMain::EvtSngDynLibSwitchChange);
    panel->OnGateSwitchChange = Closure(m, &TFmMain::EvtSngDynGateSwitchChange);
    panel->OnCompSwitchChange = Closure(m, &TFmMain::EvtSngDynCompSwitchChange);
    // In the knob order: gate threshold, attack, release; compressor
    // threshold, ratio, attack, release, depth, gain.
    static constexpr void (TFmMain::*kKnobHandlers[9])(IHvBase*, int) = {
        &TFmMain::EvtSngDynGateThChange,    &TFmMain::EvtSngDynGateAttChange,   &TFmMain::EvtSngDynGateRlsChange,
        &TFmMain::EvtSngDynCompThChange,    &TFmMain::EvtSngDynCompRatioChange, &TFmMain::EvtSngDynCompAttChange,
        &TFmMain::EvtSngDynCompRlsChange,   &TFmMain::EvtSngDynCompDepthChange, &TFmMain::EvtSngDynCompGainChange,
    };
    for (int i = 0; i < 9; ++i) {
        BindKnob(m, panel->Knobs[i], kKnobHandlers[i]);
        BindKnobDrag(m, panel->Knobs[i]);
    }
}

void BindEqPanel(TFmMain* m, TEqPanel* panel, const TEqPanelForm& form) {
    panel->OnEqSwitchChange = Closure(m, &TFmMain::EvtSngEqSwitchChange);
    panel->OnLibSwitchChange = Closure(m, &TFmMain::EvtSngEqLibSwitchChange);
    panel->OnEqBand1Change = Closure(m, &TFmMain::EvtSngEqBand1SwitchChange);
    panel->OnEqBand5Change = Closure(m, &TFmMain::EvtSngEqBand5SwitchChange);
    if (form.Band9) panel->OnEqBand9Change = Closure(m, &TFmMain::EvtSngEqBand9SwitchChange);
    if (form.BandSwitch) panel->OnEqBANDSwitchChange = Closure(m, &TFmMain::EvtSngEqBANDSwitchChange);
    if (form.Xover) {
        panel->OnEqBandXoverChange = Closure(m, &TFmMain::EvtSngEqBandXoverSwitchChange);
        panel->OnEqTypeSlopeChange = Closure(m, &TFmMain::EvtSngEqTypeSlopeChange);
    }
    if (form.Geq) panel->OnGeqSwitchChange = Closure(m, &TFmMain::EvtSngGeqSwitchChange);
    // Knob 3k is band k's Q, 3k+1 its FREQ, 3k+2 its GAIN; 12 and 13 the
    // crossover filters' FREQ.
    static constexpr void (TFmMain::*kBandHandlers[3])(IHvBase*, int) = {
        &TFmMain::EvtSngEqQChange, &TFmMain::EvtSngEqFChange, &TFmMain::EvtSngEqGainChange};
    for (int k = 0; k < 12; ++k) BindKnob(m, panel->Knobs[k], kBandHandlers[k % 3]);
    if (form.Xover)
        for (int k = 12; k < TEqPanel::kKnobs; ++k) BindKnob(m, panel->Knobs[k], &TFmMain::EvtSngEqFChange);
    for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindDlyPanel(TFmMain* m, TDlyPanel* panel, bool delaySwitch, bool panBal) {
    if (delaySwitch) panel->OnDelaySwitchChange = Closure(m, &TFmMain::EvtSngDlySwitchChange);
    BindKnob(m, panel->KnobEx[0], &TFmMain::EvtSngDlyChange);
    if (panBal) BindKnob(m, panel->KnobEx[1], &TFmMain::EvtSngDlyPanBalChange);
    for (TKnobEditEx* knob : panel->KnobEx) BindKnobDrag(m, knob);
}

void BindSends(TFmMain* m, TMixEx* const* sends, int count, const TSendHandlers& h) {
    for (int i = 0; i < count; ++i) {
        TMixEx* send = sends[i];
        if (h.Switch) send->OnSwitchChange = Closure(m, h.Switch);
        if (h.Level) {
            send->OnKnobChange = Closure(m, h.Level);
            send->OnEditChange = Closure(m, h.Level);
        }
        if (h.Pan && (i & 1)) {
            send->OnKnobPanChange = Closure(m, h.Pan);
            send->OnEditPanChange = Closure(m, h.Pan);
        }
        if (h.Mouse) send->OnMouseMove = Closure(m, h.Mouse);
        BindKnobDrag(m, send->Knob());
    }
}

void BindSendPanels(TFmMain* m, TAuxPanel* aux, TAuxMixPanel* mix, const TSendPanelHandlers& h) {
    BindSends(m, aux->MixEx, TAuxPanel::kSends, h.Aux);
    aux->OnMouseMove = Closure(m, h.Aux.Mouse);
    aux->OnOptSwitchChange = Closure(m, h.AuxOpt);
    BindSends(m, mix->MixEx, TAuxMixPanel::kSends, h.Mtx);
    mix->OnMouseMove = Closure(m, h.Mtx.Mouse);
    mix->OnOptSwitchChange = Closure(m, h.MtxOpt);
}
