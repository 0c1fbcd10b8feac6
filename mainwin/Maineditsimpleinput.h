// The main window's edit handlers of the HV180's simple input view.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditsimpleinput.cpp (which includes this
// header and not the window's) and bound by its view's bind routine; the
// window holds every view's as one TMainEditHandlers (Mainedithandlers.h),
// so a new one here recompiles this view's units and the tests that reach
// them, not the window's.
#pragma once

#include "Hvcontroller.h"

class TSimpleInputEditHandlers {
public:
    // The HV180's simple input view.
    void EvtSimpleInputMain1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMono1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMain2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMono2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputRevChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputSubChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMain1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMono1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMain2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMono2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputEcho1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputEcho2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputHallChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputRoomChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputPlateChange(IHvBase* Sender, bool BtnState);

protected:
    TSimpleInputEditHandlers() = default;
    ~TSimpleInputEditHandlers() = default;
};
