/*
 * Writes the main window's handlers into the events of the gain, dynamics, EQ and delay panels, so
 * that the single-channel views can share one set of binding steps. Each view's bind routine calls
 * these with its own panel, and flags say which optional events are assigned; an event whose flag
 * is off is left as it was. Value knobs go through BindKnob, which gives turning and typing the
 * same handler, and BindKnobDrag adds press and release separately. Nothing here tests a pointer,
 * so the caller must pass a window, a panel and knobs that exist.
 */
#include "Mainsngbind.h"

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditsnginput.h"
#include "Maineditsngpanel.h"
#include "Mixex.h"

// Press and release are assigned together, so a knob bound here reports both the start and the end
// of a drag. The two overloads differ only in the knob class; BindSends relies on overload
// resolution to pick one for its inner knobs.
void BindKnobDrag(TFmMain* m, TKnobEditEx* knob) {
    knob->OnKnobMouseDown = Bound<&TSngPanelEditHandlers::EvtKnobMouseDown>(m);
    knob->OnKnobMouseUp = Bound<&TSngPanelEditHandlers::EvtKnobMouseUp>(m);
}

void BindKnobDrag(TFmMain* m, TKnobEdit* knob) {
    knob->OnKnobMouseDown = Bound<&TSngPanelEditHandlers::EvtKnobMouseDown>(m);
    knob->OnKnobMouseUp = Bound<&TSngPanelEditHandlers::EvtKnobMouseUp>(m);
}

void BindGainPanel(TFmMain* m, TGainPanel* panel, bool phaseR, bool drag) {
    panel->OnPhaseSwitchChange = Bound<&TSngInputEditHandlers::EvtSngGaPhaseSwitchChange>(m);
    // Without phaseR the phase R event is not touched, as in the bus and matrix views, which pass
    // false.
    if (phaseR) panel->OnPhaseRSwitchChange = Bound<&TSngInputEditHandlers::EvtSngGaPhaseRSwitchChange>(m);
    panel->OnPhantomSwitchChange = Bound<&TSngInputEditHandlers::EvtSngGaPhantomSwitchChange>(m);
    panel->OnHpfSwitchChange = Bound<&TSngInputEditHandlers::EvtSngGaHpfSwitchChange>(m);
    BindKnob<&TSngInputEditHandlers::EvtSngGaInsChange>(m, panel->Knobs[TGainPanel::kInput]);
    BindKnob<&TSngInputEditHandlers::EvtSngGaGainChange>(m, panel->Knobs[TGainPanel::kDigitalGain]);
    BindKnob<&TSngInputEditHandlers::EvtSngGaHpfChange>(m, panel->Knobs[TGainPanel::kHpfFreq]);
    // The drag loop covers the whole Knobs array, not just the three knobs given value handlers
    // above.
    if (drag)
        for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindReverbSwitches(TFmMain* m, TGainPanel* panel) {
    panel->OnHallSwitchChange = Bound<&TSngInputEditHandlers::EvtSngHallSwitchChange>(m);
    panel->OnRoomSwitchChange = Bound<&TSngInputEditHandlers::EvtSngRoomSwitchChange>(m);
    panel->OnPlateSwitchChange = Bound<&TSngInputEditHandlers::EvtSngPlateSwitchChange>(m);
    panel->OnDelaySwitchChange = Bound<&TSngInputEditHandlers::EvtSngDelaySwitchChange>(m);
    panel->OnStereoDelaySwitchChange = Bound<&TSngInputEditHandlers::EvtSngStereoDelaySwitchChange>(m);
    panel->OnDelayRevSwitchChange = Bound<&TSngInputEditHandlers::EvtSngDelayRevSwitchChange>(m);
    panel->OnStDelayRevSwitchChange = Bound<&TSngInputEditHandlers::EvtSngStDelayRevSwitchChange>(m);
}

void BindDynPanel(TFmMain* m, TDynPanel* panel, bool hv470) {
    // Only one of the two on-switch events is assigned per panel, so hv470 must match the view the
    // panel belongs to.
    if (hv470) panel->OnSWOnOffSwitchChange = Bound<&TSngInputEditHandlers::EvtSngDynSWOnOffSwitchChange>(m);
    else panel->OnOnOffSwitchChange = Bound<&TSngInputEditHandlers::EvtSngDynOnOffSwitchChange>(m);
    // LIB goes to a handler of the main window itself, hence the direct closure; it opens and
    // closes the library frame rather than editing a parameter.
    panel->OnLibSwitchChange = TClosure<&TFmMain::EvtSngDynLibSwitchChange>{m};
    panel->OnGateSwitchChange = Bound<&TSngInputEditHandlers::EvtSngDynGateSwitchChange>(m);
    panel->OnCompSwitchChange = Bound<&TSngInputEditHandlers::EvtSngDynCompSwitchChange>(m);
    // In the knob order: gate threshold, attack, release; compressor
    // threshold, ratio, attack, release, depth, gain.
    TKnobEditEx* const* k = panel->Knobs.data();
    // The handlers are tied to knobs by index alone, so reordering the panel's knobs would send
    // values to the wrong parameter without a compile error. The raw pointer has no bounds check:
    // at least nine knobs are needed.
    BindKnob<&TSngInputEditHandlers::EvtSngDynGateThChange>(m, k[0]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynGateAttChange>(m, k[1]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynGateRlsChange>(m, k[2]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompThChange>(m, k[3]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompRatioChange>(m, k[4]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompAttChange>(m, k[5]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompRlsChange>(m, k[6]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompDepthChange>(m, k[7]);
    BindKnob<&TSngInputEditHandlers::EvtSngDynCompGainChange>(m, k[8]);
    for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindEqPanel(TFmMain* m, TEqPanel* panel, const TEqPanelForm& form) {
    panel->OnEqSwitchChange = TClosure<&TFmMain::EvtSngEqSwitchChange>{m};
    panel->OnLibSwitchChange = TClosure<&TFmMain::EvtSngEqLibSwitchChange>{m};
    panel->OnEqBand1Change = Bound<&TSngPanelEditHandlers::EvtSngEqBand1SwitchChange>(m);
    panel->OnEqBand5Change = Bound<&TSngPanelEditHandlers::EvtSngEqBand5SwitchChange>(m);
    if (form.Band9) panel->OnEqBand9Change = Bound<&TSngPanelEditHandlers::EvtSngEqBand9SwitchChange>(m);
    if (form.BandSwitch) panel->OnEqBANDSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngEqBANDSwitchChange>(m);
    if (form.Xover) {
        panel->OnEqBandXoverChange = Bound<&TSngPanelEditHandlers::EvtSngEqBandXoverSwitchChange>(m);
        panel->OnEqTypeSlopeChange = Bound<&TSngPanelEditHandlers::EvtSngEqTypeSlopeChange>(m);
    }
    if (form.Geq) panel->OnGeqSwitchChange = TClosure<&TFmMain::EvtSngGeqSwitchChange>{m};
    // Knob 3k is band k's Q, 3k+1 its FREQ, 3k+2 its GAIN; 12 and 13 the
    // crossover filters' FREQ.
    for (int band = 0; band < 4; ++band) {
        // Band 0 takes knobs 0, 1 and 2, and band 3 takes 9, 10 and 11, so the loop stops just
        // short of the crossover knobs. One handler per parameter serves all four bands, and the
        // binding passes it no band number.
        BindKnob<&TFmMain::EvtSngEqQChange>(m, panel->Knobs[3 * band]);
        BindKnob<&TFmMain::EvtSngEqFChange>(m, panel->Knobs[3 * band + 1]);
        BindKnob<&TFmMain::EvtSngEqGainChange>(m, panel->Knobs[3 * band + 2]);
    }
    // Without Xover these knobs get no value handler, yet the loop below still binds their press
    // and release.
    if (form.Xover)
        for (int k = 12; k < TEqPanel::kKnobs; ++k) BindKnob<&TFmMain::EvtSngEqFChange>(m, panel->Knobs[k]);
    for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindDlyPanel(TFmMain* m, TDlyPanel* panel, bool delaySwitch, bool panBal) {
    if (delaySwitch) panel->OnDelaySwitchChange = Bound<&TSngPanelEditHandlers::EvtSngDlySwitchChange>(m);
    BindKnob<&TSngPanelEditHandlers::EvtSngDlyChange>(m, panel->KnobEx[0]);
    // With panBal off the second knob keeps its drag events from the loop below but has no value
    // handler from here.
    if (panBal) BindKnob<&TSngPanelEditHandlers::EvtSngDlyPanBalChange>(m, panel->KnobEx[1]);
    for (TKnobEditEx* knob : panel->KnobEx) BindKnobDrag(m, knob);
}
