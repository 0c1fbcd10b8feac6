// The main window's edit handlers that need no state of the window: each
// turns one operator edit into one setter call on the data image (and so the
// mixer), by the contract of Mainhandler.h.
//
// The main window inherits them, so a binding names a handler as the
// window's own (`TClosure<&TFmMain::EvtFaderChange>{main}`) and its trace
// line keeps the window's name ("TFmMain::EvtFaderChange() ..."). Handlers
// that act on the window (its views, frames, menus or the active channel)
// are TFmMain's own. A handler is declared here, defined in the edit unit of
// its view (Mainedit*.cpp, which includes this header and not the main
// window's, so that a handler cannot reach the window's state) and bound by
// the view's bind routine (Main*event.cpp).
#pragma once

#include "Mainhandler.h"

class TMainEditHandlers {
public:
    // Single input view: pointer over the send panels, insert, gain and
    // dynamics (Maineditsnginput).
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

    // EQ, delay, oscillator, D-NOTCH, output and main assigns of the single
    // views, and the knob drag (Maineditsngpanel).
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

    // Single matrix view: the matrix's sources and the graphic EQ window's
    // name edit (Maineditsngmatrix).
    void EvtSngMatrixAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainLSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainLChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainRSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainRChange(IHvBase* Sender, int Level, int MixNum);
    void EvtGeqMatrixChNameChange(TObject* Sender, int ChNum, AnsiString ChName);

    // Sends of the single views and of the bus and matrix send grids
    // (Maineditsend).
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

    // Single bus view: the older family's talkback-to-matrix switch
    // (Maineditbus).
    void EvtSngBusAuxTbMatrixSwitchChange(IHvBase* Sender, bool BtnState, int chnum);

    // Strip switches, faders, names and patches (Maineditinput). The R
    // handlers serve the right side of a stereo strip: the pair's second channel.
    void EvtPhaseChange(IHvBase* Sender, bool BtnState);
    void EvtPhaseRChange(IHvBase* Sender, bool BtnState);
    void EvtPhantomChange(IHvBase* Sender, bool BtnState);
    void EvtPhantomRChange(IHvBase* Sender, bool BtnState);
    void EvtHpfChange(IHvBase* Sender, bool BtnState);
    void EvtDnotchChange(IHvBase* Sender, bool BtnState);
    void EvtDnotchRChange(IHvBase* Sender, bool BtnState);
    void EvtPflChange(IHvBase* Sender, bool BtnState);
    void EvtDlyChange(IHvBase* Sender, bool BtnState);
    void EvtDynChange(IHvBase* Sender, bool BtnState);
    void EvtEqChange(IHvBase* Sender, bool BtnState);
    void EvtCHOnOffChange(IHvBase* Sender, bool BtnState);
    void EvtCHROnOffChange(IHvBase* Sender, bool BtnState);
    // The fader's event carries the new level in its second argument.
    void EvtFaderChange(IHvBase* Sender, int ChNum);
    void EvtFaderRChange(IHvBase* Sender, int ChNum);
    void EvtFaderMouseDown(IHvBase* Sender);
    void EvtFaderMouseUp(IHvBase* Sender);
    // Assign switch N routes the strip's channel to BUS N; 17 and 18 set the
    // HV470's second assign word.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtMix, ChChange)
    void EvtMix17ChChange(IHvBase* Sender, bool BtnState);
    void EvtMix18ChChange(IHvBase* Sender, bool BtnState);
    void EvtMixLRChChange(IHvBase* Sender, bool BtnState);
    void EvtChNameChange(IHvBase* Sender, AnsiString ChName);
    void EvtChNameRChange(IHvBase* Sender, AnsiString ChName);
    void EvtCheditNameChange(IHvBase* Sender, AnsiString ChName);
    // The patch grids' cell events (channel of the grid row, no Sender).
    void EvtInputPatchChange(WORD channel, WORD item, bool selected);
    void EvtOutputPatchChange(WORD channel, WORD item, bool selected);
    void EvtInsPatchChange(WORD channel, WORD inputnum, WORD col, bool selected);
    void EvtParamPatchChange(WORD channel, WORD inputnum, DWORD col, bool selected);

    // Matrix strips (Maineditmatrix): switch N of an HV470 matrix strip feeds
    // it from BUS N; the source switches.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtMix, ToMtxChange)
    void EvtMatrixAflChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterRChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAnnChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixTbChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirRChange(IHvBase* Sender, bool BtnState);

    // A send point of the PRE/POST frames (Maineditprepost): bit mixnum - 1
    // of the word, POST when PrePost is not 0.
    void EvtAuxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);
    void EvtMtxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);

    // The AEC view (Maineditaec).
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

    // The HV180's simple input view (Maineditsimpleinput).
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

    // Bus strips (Maineditbus): a bus feeds matrix N; MAIN L or R feeds matrix N.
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
    TMainEditHandlers() = default;
    ~TMainEditHandlers() = default;
};
