// The main window's edit handlers of the bus views: the bus strips' matrix
// assigns, talkback and oscillator, the older family's monitor section and
// reverb types, and its single bus view's talkback-to-matrix switch.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditbus.cpp (which includes this header and
// not the window's) and bound by its view's bind routine; the window holds
// every view's as one TMainEditHandlers (Mainedithandlers.h), so a new one
// here recompiles this view's units and the tests that reach them, not the
// window's.
#pragma once

#include "Hvcontroller.h"
#include "Mainbind.h"

class TBusEditHandlers {
public:
    // Single bus view: the older family's talkback-to-matrix switch
    //.
    void EvtSngBusAuxTbMatrixSwitchChange(IHvBase* Sender, bool BtnState, int chnum);

    // Bus strips: a bus feeds matrix N; MAIN L or R feeds matrix N.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusMxt, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusRMxt, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusMxtMainLR, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusRMxtMainLR, AssChange)

    // Talkback and oscillator; the selector's event carries the selection
    // (0 off, 1 pink noise, 2 1 kHz, 3 10 kHz, 4 100 Hz), the fader's the level.
    void EvtBusTbMatrixChange(IHvBase* Sender, bool BtnState);
    void EvtBusTbFreqSelChange(IHvBase* Sender, int ChNum);
    void EvtBusOscFaderChange(IHvBase* Sender, int ChNum);

    // The older bus view's monitor section.
    void EvtBusMoniAirSelChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniExt1AssChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniExt2AssChange(IHvBase* Sender, bool BtnState);
    HV_EDIT_NUMBERED_1_TO_14(HV_EDIT_SWITCH_DECL, EvtBusMoniMix, AssChange)
    void EvtBusMoniMasterLRChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniPflClearChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeSoloChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeMixChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeMonoChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniMonoChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniSafeChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniMuteChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniFaderChange(IHvBase* Sender, int ChNum);
    void EvtBusPflFaderChange(IHvBase* Sender, int ChNum);

    // The older bus view's reverb type selectors.
    void EvtBusRev1Echo1Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev1Echo2Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev1HallChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev1RoomChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev1PlateChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2Echo1Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev2Echo2Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev2HallChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2RoomChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2PlateChange(IHvBase* Sender, bool BtnState);

protected:
    TBusEditHandlers() = default;
    ~TBusEditHandlers() = default;
};

// The handler families of the bus strips' matrix assign blocks, in switch order.
using TBusSwitchHandler = void (TBusEditHandlers::*)(IHvBase*, bool);
inline constexpr TBusSwitchHandler kBusMxtHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TBusEditHandlers::EvtBusMxt, AssChange)};
inline constexpr TBusSwitchHandler kBusRMxtHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TBusEditHandlers::EvtBusRMxt, AssChange)};
inline constexpr TBusSwitchHandler kBusMxtMainLRHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TBusEditHandlers::EvtBusMxtMainLR, AssChange)};
inline constexpr TBusSwitchHandler kBusRMxtMainLRHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TBusEditHandlers::EvtBusRMxtMainLR, AssChange)};
