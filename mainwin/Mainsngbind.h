// The binding steps that the single-channel views of both families share:
// the main window's handlers written into the events of one parameter panel
// or one column of send controls. The bind routines of the views
// (Mainsnginputevent, Mainsngbusevent, Mainsngmatrixevent) are made of them.
#pragma once

#include <functional>

class TFmMain;
class IHvBase;
class TGainPanel;
class TDynPanel;
class TEqPanel;
class TDlyPanel;
class TMixEx;
class TAuxPanel;
class TAuxMixPanel;
class TKnobEditEx;
class TKnobEdit;

// A closure of an object's member function, for an event of the same arguments.
template <class Owner, class... Args>
std::function<void(Args...)> Closure(Owner* owner, void (Owner::*handler)(Args...)) {
    return [owner, handler](Args... args) { (owner->*handler)(args...); };
}

// The knob's press and release to the knob-drag pair.
void BindKnobDrag(TFmMain* m, TKnobEditEx* knob);
void BindKnobDrag(TFmMain* m, TKnobEdit* knob);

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
    bool Band9 = false;      // the band page 9-12
    bool BandSwitch = false; // the band THRU switches
    bool Xover = false;      // the XOVER page, the filter types and slopes, the two filter FREQ knobs
    bool Geq = false;        // the GEQ switch
};
void BindEqPanel(TFmMain* m, TEqPanel* panel, const TEqPanelForm& form);

// A delay panel: with delaySwitch its ON switch, with panBal its pan or
// balance knob; always its time knob and the drag of both knobs.
void BindDlyPanel(TFmMain* m, TDlyPanel* panel, bool delaySwitch, bool panBal);

// A column of `count` send controls: their switch, level (turned or typed)
// and, for the odd sends (the second of each pair), pan events, and their
// pointer moves, to the handlers given (a null handler leaves its event
// unbound); and the drag of each inner knob.
struct TSendHandlers {
    void (TFmMain::*Switch)(IHvBase*, bool, int) = nullptr;
    void (TFmMain::*Level)(IHvBase*, int, int) = nullptr;
    void (TFmMain::*Pan)(IHvBase*, int, int) = nullptr;
    void (TFmMain::*Mouse)(IHvBase*) = nullptr;
};
void BindSends(TFmMain* m, TMixEx* const* sends, int count, const TSendHandlers& h);

// The bus send panel and the matrix send panel of an HV470 single view:
// their send columns, and the panels' own pointer moves (to the columns'
// pointer handlers) and OPT switches.
struct TSendPanelHandlers {
    TSendHandlers Aux, Mtx;
    void (TFmMain::*AuxOpt)(IHvBase*, bool) = nullptr;
    void (TFmMain::*MtxOpt)(IHvBase*, bool) = nullptr;
};
void BindSendPanels(TFmMain* m, TAuxPanel* aux, TAuxMixPanel* mix, const TSendPanelHandlers& h);
