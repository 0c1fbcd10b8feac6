// The main window's edit handlers of the matrix strips.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditmatrix.cpp (which includes this header
// and not the window's) and bound by its view's bind routine; the window
// holds every view's as one TMainEditHandlers (Mainedithandlers.h), so a
// new one here recompiles this view's units and the tests that reach them,
// not the window's.
#pragma once

#include "Hvcontroller.h"
#include "Mainbind.h"

class TMatrixEditHandlers {
public:
    // Matrix strips: switch N of an HV470 matrix strip feeds
    // it from BUS N; the source switches.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtMix, ToMtxChange)
    void EvtMatrixAflChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterRChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAnnChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixTbChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirRChange(IHvBase* Sender, bool BtnState);

protected:
    TMatrixEditHandlers() = default;
    ~TMatrixEditHandlers() = default;
};

// The handler family of the matrix strips' bus source blocks, in switch order.
using TMatrixSwitchHandler = void (TMatrixEditHandlers::*)(IHvBase*, bool);
inline constexpr TMatrixSwitchHandler kMixToMtxHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TMatrixEditHandlers::EvtMix, ToMtxChange)};
