// The main window's edit handlers of the single matrix view: the matrix's
// sources and the graphic EQ window's name edit.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditsngmatrix.cpp (which includes this
// header and not the window's) and bound by its view's bind routine; the
// window holds every view's as one TMainEditHandlers (Mainedithandlers.h),
// so a new one here recompiles this view's units and the tests that reach
// them, not the window's.
#pragma once

#include "Hvcontroller.h"

class TSngMatrixEditHandlers {
public:
    // Single matrix view: the matrix's sources and the graphic EQ window's
    // name edit.
    void EvtSngMatrixAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainLSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainLChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainRSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainRChange(IHvBase* Sender, int Level, int MixNum);
    void EvtGeqMatrixChNameChange(TObject* Sender, int ChNum, AnsiString ChName);

protected:
    TSngMatrixEditHandlers() = default;
    ~TSngMatrixEditHandlers() = default;
};
