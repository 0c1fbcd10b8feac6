// The main window's edit handlers of the sends of the single views and of
// the bus and matrix send grids.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditsend.cpp (which includes this header
// and not the window's) and bound by its view's bind routine; the window
// holds every view's as one TMainEditHandlers (Mainedithandlers.h), so a
// new one here recompiles this view's units and the tests that reach them,
// not the window's.
#pragma once

#include "Hvcontroller.h"

class TSendEditHandlers {
public:
    // Sends of the single views and of the bus and matrix send grids
    //.
    void EvtSngAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMtxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngAuxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMtxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngAuxPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMtxPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMixPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSendAuxSwitchChange(int ch, int send, bool state);
    void EvtSendAuxChange(int ch, int send, int level);
    void EvtSendAuxPanChange(int ch, int send, int level);
    void EvtSendMtxSwitchChange(int ch, int send, bool state);
    void EvtSendMtxChange(int ch, int send, int level);
    void EvtSendMtxPanChange(int ch, int send, int level);

protected:
    TSendEditHandlers() = default;
    ~TSendEditHandlers() = default;
};
