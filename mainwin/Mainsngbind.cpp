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
    knob->OnKnobMouseDown = TClosure<&TFmMain::EvtKnobMouseDown>{m};
    knob->OnKnobMouseUp = TClosure<&TFmMain::EvtKnobMouseUp>{m};
}

void BindKnobDrag(TFmMain* m, TKnobEdit* knob) {
    knob->OnKnobMouseDown = TClosure<&TFmMain::EvtKnobMouseDown>{m};
    knob->OnKnobMouseUp = TClosure<&TFmMain::EvtKnobMouseUp>{m};
}

void BindGainPanel(TFmMain* m, TGainPanel* panel, bool phaseR, bool drag) {
    panel->OnPhaseSwitchChange = TClosure<&TFmMain::EvtSngGaPhaseSwitchChange>{m};
    if (phaseR) panel->OnPhaseRSwitchChange = TClosure<&TFmMain::EvtSngGaPhaseRSwitchChange>{m};
    panel->OnPhantomSwitchChange = TClosure<&TFmMain::EvtSngGaPhantomSwitchChange>{m};
    panel->OnHpfSwitchChange = TClosure<&TFmMain::EvtSngGaHpfSwitchChange>{m};
    BindKnob<&TFmMain::EvtSngGaInsChange>(m, panel->Knobs[TGainPanel::kInput]);
    BindKnob<&TFmMain::EvtSngGaGainChange>(m, panel->Knobs[TGainPanel::kDigitalGain]);
    BindKnob<&TFmMain::EvtSngGaHpfChange>(m, panel->Knobs[TGainPanel::kHpfFreq]);
    if (drag)
        for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindReverbSwitches(TFmMain* m, TGainPanel* panel) {
    panel->OnHallSwitchChange = TClosure<&TFmMain::EvtSngHallSwitchChange>{m};
    panel->OnRoomSwitchChange = TClosure<&TFmMain::EvtSngRoomSwitchChange>{m};
    panel->OnPlateSwitchChange = TClosure<&TFmMain::EvtSngPlateSwitchChange>{m};
    panel->OnDelaySwitchChange = TClosure<&TFmMain::EvtSngDelaySwitchChange>{m};
    panel->OnStereoDelaySwitchChange = TClosure<&TFmMain::EvtSngStereoDelaySwitchChange>{m};
    panel->OnDelayRevSwitchChange = TClosure<&TFmMain::EvtSngDelayRevSwitchChange>{m};
    panel->OnStDelayRevSwitchChange = TClosure<&TFmMain::EvtSngStDelayRevSwitchChange>{m};
}

void BindDynPanel(TFmMain* m, TDynPanel* panel, bool hv470) {
    if (hv470) panel->OnSWOnOffSwitchChange = TClosure<&TFmMain::EvtSngDynSWOnOffSwitchChange>{m};
    else panel->OnOnOffSwitchChange = TClosure<&TFmMain::EvtSngDynOnOffSwitchChange>{m};
    panel->OnLibSwitchChange = TClosure<&TFmMain::EvtSngDynLibSwitchChange>{m};
    panel->OnGateSwitchChange = TClosure<&TFmMain::EvtSngDynGateSwitchChange>{m};
    panel->OnCompSwitchChange = TClosure<&TFmMain::EvtSngDynCompSwitchChange>{m};
    // In the knob order: gate threshold, attack, release; compressor
    // threshold, ratio, attack, release, depth, gain.
    TKnobEditEx* const* k = panel->Knobs.data();
    BindKnob<&TFmMain::EvtSngDynGateThChange>(m, k[0]);
    BindKnob<&TFmMain::EvtSngDynGateAttChange>(m, k[1]);
    BindKnob<&TFmMain::EvtSngDynGateRlsChange>(m, k[2]);
    BindKnob<&TFmMain::EvtSngDynCompThChange>(m, k[3]);
    BindKnob<&TFmMain::EvtSngDynCompRatioChange>(m, k[4]);
    BindKnob<&TFmMain::EvtSngDynCompAttChange>(m, k[5]);
    BindKnob<&TFmMain::EvtSngDynCompRlsChange>(m, k[6]);
    BindKnob<&TFmMain::EvtSngDynCompDepthChange>(m, k[7]);
    BindKnob<&TFmMain::EvtSngDynCompGainChange>(m, k[8]);
    for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindEqPanel(TFmMain* m, TEqPanel* panel, const TEqPanelForm& form) {
    panel->OnEqSwitchChange = TClosure<&TFmMain::EvtSngEqSwitchChange>{m};
    panel->OnLibSwitchChange = TClosure<&TFmMain::EvtSngEqLibSwitchChange>{m};
    panel->OnEqBand1Change = TClosure<&TFmMain::EvtSngEqBand1SwitchChange>{m};
    panel->OnEqBand5Change = TClosure<&TFmMain::EvtSngEqBand5SwitchChange>{m};
    if (form.Band9) panel->OnEqBand9Change = TClosure<&TFmMain::EvtSngEqBand9SwitchChange>{m};
    if (form.BandSwitch) panel->OnEqBANDSwitchChange = TClosure<&TFmMain::EvtSngEqBANDSwitchChange>{m};
    if (form.Xover) {
        panel->OnEqBandXoverChange = TClosure<&TFmMain::EvtSngEqBandXoverSwitchChange>{m};
        panel->OnEqTypeSlopeChange = TClosure<&TFmMain::EvtSngEqTypeSlopeChange>{m};
    }
    if (form.Geq) panel->OnGeqSwitchChange = TClosure<&TFmMain::EvtSngGeqSwitchChange>{m};
    // Knob 3k is band k's Q, 3k+1 its FREQ, 3k+2 its GAIN; 12 and 13 the
    // crossover filters' FREQ.
    for (int band = 0; band < 4; ++band) {
        BindKnob<&TFmMain::EvtSngEqQChange>(m, panel->Knobs[3 * band]);
        BindKnob<&TFmMain::EvtSngEqFChange>(m, panel->Knobs[3 * band + 1]);
        BindKnob<&TFmMain::EvtSngEqGainChange>(m, panel->Knobs[3 * band + 2]);
    }
    if (form.Xover)
        for (int k = 12; k < TEqPanel::kKnobs; ++k) BindKnob<&TFmMain::EvtSngEqFChange>(m, panel->Knobs[k]);
    for (TKnobEditEx* knob : panel->Knobs) BindKnobDrag(m, knob);
}

void BindDlyPanel(TFmMain* m, TDlyPanel* panel, bool delaySwitch, bool panBal) {
    if (delaySwitch) panel->OnDelaySwitchChange = TClosure<&TFmMain::EvtSngDlySwitchChange>{m};
    BindKnob<&TFmMain::EvtSngDlyChange>(m, panel->KnobEx[0]);
    if (panBal) BindKnob<&TFmMain::EvtSngDlyPanBalChange>(m, panel->KnobEx[1]);
    for (TKnobEditEx* knob : panel->KnobEx) BindKnobDrag(m, knob);
}
