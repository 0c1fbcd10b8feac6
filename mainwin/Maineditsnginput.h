// The main window's edit handlers of the single input view: the pointer over
// its send panels, the insert, the gain and the dynamics.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditsnginput.cpp (which includes this
// header and not the window's) and bound by its view's bind routine; the
// window holds every view's as one TMainEditHandlers (Mainedithandlers.h),
// so a new one here recompiles this view's units and the tests that reach
// them, not the window's.
#pragma once

#include "Hvcontroller.h"

class TSngInputEditHandlers {
public:
    // Single input view: pointer over the send panels, insert, gain and
    // dynamics.
    void EvtSngAuxMouseMove(IHvBase* Sender);
    void EvtSngMtxMouseMove(IHvBase* Sender);
    void EvInsChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngGaPhaseSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaPhaseRSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaPhantomSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaHpfSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaInsChange(IHvBase* Sender, int Level);
    void EvtSngGaGainChange(IHvBase* Sender, int Level);
    void EvtSngGaHpfChange(IHvBase* Sender, int Level);
    void EvtSngHallSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngRoomSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngPlateSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDelaySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngStereoDelaySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDelayRevSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngStDelayRevSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynSWOnOffSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngDynOnOffSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynGateSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynCompSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynGateThChange(IHvBase* Sender, int Level);
    void EvtSngDynGateAttChange(IHvBase* Sender, int Level);
    void EvtSngDynGateRlsChange(IHvBase* Sender, int Level);
    void EvtSngDynCompThChange(IHvBase* Sender, int Level);
    void EvtSngDynCompRatioChange(IHvBase* Sender, int Level);
    void EvtSngDynCompAttChange(IHvBase* Sender, int Level);
    void EvtSngDynCompRlsChange(IHvBase* Sender, int Level);
    void EvtSngDynCompDepthChange(IHvBase* Sender, int Level);
    void EvtSngDynCompGainChange(IHvBase* Sender, int Level);

protected:
    TSngInputEditHandlers() = default;
    ~TSngInputEditHandlers() = default;
};
