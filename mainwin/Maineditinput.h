// The main window's edit handlers of the strips that every strip view
// shares: their switches, faders, bus assigns and names.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditinput.cpp (which includes this header
// and not the window's) and bound by its view's bind routine; the window
// holds every view's as one TMainEditHandlers (Mainedithandlers.h), so a
// new one here recompiles this view's units and the tests that reach them,
// not the window's.
#pragma once

#include "Hvcontroller.h"
#include "Mainbind.h"

class TInputEditHandlers {
public:
    // Strip switches, faders and names. The R handlers serve the right side
    // of a stereo strip: the pair's second channel.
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

protected:
    TInputEditHandlers() = default;
    ~TInputEditHandlers() = default;
};

// The handler family of the strips' bus assign blocks: switch N of a block
// holds the handler numbered N (Maininputevent.h binds them).
using TInputSwitchHandler = void (TInputEditHandlers::*)(IHvBase*, bool);
// The family's macro ends in a comma, which the formatter cannot see.
// clang-format off
inline constexpr TInputSwitchHandler kMixChHandlers[] = {
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_MEMBER, TInputEditHandlers::EvtMix, ChChange) &TInputEditHandlers::EvtMix17ChChange,
    &TInputEditHandlers::EvtMix18ChChange};
// clang-format on
