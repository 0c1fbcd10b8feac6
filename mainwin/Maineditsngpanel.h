// The main window's edit handlers of the single views' panels: EQ, delay,
// oscillator, D-NOTCH, the output and main assigns, and the knob drag.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditsngpanel.cpp (which includes this
// header and not the window's) and bound by its view's bind routine; the
// window holds every view's as one TMainEditHandlers (Mainedithandlers.h),
// so a new one here recompiles this view's units and the tests that reach
// them, not the window's.
#pragma once

#include "Hvcontroller.h"

class TSngPanelEditHandlers {
public:
    // EQ, delay, oscillator, D-NOTCH, output and main assigns of the single
    // views, and the knob drag.
    void EvtSngEqBANDSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngEqTypeSlopeChange(IHvBase* Sender, int catagory, int type, int slope);
    void EvtSngEqBand1SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBand5SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBand9SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBandXoverSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDlySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDlyChange(IHvBase* Sender, int Level);
    void EvtSngDlyPanBalChange(IHvBase* Sender, int Level);
    void EvtSngPinkSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngOneKSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngInputDNotchSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngInputOutSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngAssMainSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtKnobMouseDown(IHvBase* Sender);
    void EvtKnobMouseUp(IHvBase* Sender);

protected:
    TSngPanelEditHandlers() = default;
    ~TSngPanelEditHandlers() = default;
};
