// The main window's edit handlers of the AEC view.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditaec.cpp (which includes this header and
// not the window's) and bound by its view's bind routine; the window holds
// every view's as one TMainEditHandlers (Mainedithandlers.h), so a new one
// here recompiles this view's units and the tests that reach them, not the
// window's.
#pragma once

#include "Hvcontroller.h"

class TAecEditHandlers {
public:
    // The AEC view.
    void EvtAecThruChange(IHvBase* Sender, bool BtnState);
    void EvtAecAutoChange(IHvBase* Sender, bool BtnState);
    void EvtAecLowChange(IHvBase* Sender, bool BtnState);
    void EvtAecMidChange(IHvBase* Sender, bool BtnState);
    void EvtAecHighChange(IHvBase* Sender, bool BtnState);
    void EvtAecSwChange(IHvBase* Sender, bool BtnState);
    void EvtDnrSwChange(IHvBase* Sender, bool BtnState);
    void EvtAgcSwChange(IHvBase* Sender, bool BtnState);
    void EvtAecInChange(IHvBase* Sender, int ChNum);
    void EvtAecRefChange(IHvBase* Sender, int ChNum);
    void EvtAecReduChange(IHvBase* Sender, int ChNum);
    void EvtAecResetSwitchChange(IHvBase* Sender, bool BtnState);

protected:
    TAecEditHandlers() = default;
    ~TAecEditHandlers() = default;
};
