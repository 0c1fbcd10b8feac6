// The OPT switches of the send panels, which open the PRE/POST frames. The
// send controls' edit handlers are in Maineditsend.cpp.
#include "Getdata.h"
#include "Main.h"
#include "Mainhandler.h"
#include "Mainoptionevent.h"
#include "Mainsnghandler.h"

namespace {

// Opens (on) or closes the PRE/POST frame of a send panel for the active
// channel of a multi-channel view.
void OpenSendOption(TFmMain& m, IHvFrame* frame, int right, IHvView* view, bool on, bool matrix) {
    if (!EditServes(SETTER_MODEL_HV470) || !frame) return;
    if (!on) {
        frame->Close();
        return;
    }
    if (!view) return;
    // The place is taken from the channel option frame's width, whichever
    // frame opens.
    const int width = m.ChOptionFrame ? m.ChOptionFrame->FrameControl()->Width() : 0;
    frame->Attach(m.ClientArea, right - width, kSendOptionTop);
    BindPrePostEvents(m, frame, matrix);
    frame->SetCurData(view->GetActChNum(), GetCurDataHv470());
    frame->Open();
}

}  // namespace

void TFmMain::EvtSngAuxOptSwitchChange(IHvBase* Sender, bool BtnState) {
    OpenSendOption(*this, AuxOptionFrame, kAuxOptionRight, Views[Hv470InputView], BtnState, false);
}

void TFmMain::EvtSngBusAuxOptSwitchChange(IHvBase* Sender, bool BtnState) {
    OpenSendOption(*this, AuxOptionFrame, kAuxOptionRight, Views[Hv470BusView], BtnState, false);
}

void TFmMain::EvtSngMtxOptSwitchChange(IHvBase* Sender, bool BtnState) {
    OpenSendOption(*this, MixOptionFrame, kMixOptionRight, Views[Hv470InputView], BtnState, true);
}

void TFmMain::EvtSngBusMtxOptSwitchChange(IHvBase* Sender, bool BtnState) {
    OpenSendOption(*this, MixOptionFrame, kMixOptionRight, Views[Hv470BusView], BtnState, true);
}
