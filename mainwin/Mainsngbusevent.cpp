// The single bus view's routing: its bind routines, the channel chosen in
// the view and its channel option frame. The panels' edits go to the
// handlers of the single input view's units; the older family's
// talkback-to-matrix switch is in Maineditbus.cpp.
#include "Mainsngbusevent.h"

#include "Chtopology.h"
#include "Getdata.h"
#include "Hv470singlebuspanel.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditbus.h"
#include "Maineditinput.h"
#include "Maineditsend.h"
#include "Maineditsngpanel.h"
#include "Mainfamily.h"
#include "Mainsngbind.h"
#include "Mainsnghandler.h"
#include "Mainviewid.h"
#include "Mainviewstate.h"
#include "Mixerdata.h"
#include "Singlebuspanel.h"

// ShowChOptionFrame calls this through its oldRow argument while attaching the older form of the
// frame. Channels outside the bus range and ordinary buses are answered before the lock is taken,
// since only the two reverb buses depend on the mixer data.
bool OldBusMonoStRowShown(int ch) {
    if (!OldCh::Bus.Holds(ch)) return false;
    if (ch != OldCh::Rev1Bus && ch != OldCh::Rev2Bus) return true;
    // The lock is held until the function returns, so the DSP channel lookup and both reverb bytes
    // are read under the same lock.
    TDataCriticalSection lock(false);
    const GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
    auto reverbByte = [cur](int busCh, int side) {
        const int dsp = GetDspChOld(busCh, cur);
        // The DSP channel is checked before it indexes DspInfo. A bus without a valid one counts
        // as not switched to reverb and so does not hide the row.
        return IsValidDspCh(dsp) && cur->DspInfo[dsp].Reverb[side].RevSw == 1;
    };
    // Both buses are tested whichever of the two was asked for: if only BUS14's byte is 1, the row
    // is hidden on channel 44 as well as on 45.
    return !reverbByte(44, 0) && !reverbByte(45, 1);
}

// --- Binding ------------------------------------------------------------------------------

void TFmMain::BindHv470SingleBusPanelEvents() {
    auto* v = EditViewAs<TFmHV470SingleBusPanel>(Views[Hv470SingleBusView]);
    // Without the view there is nothing to bind, and every line below dereferences it.
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::EvtSngBusChNumChange>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowBusChOption>{this};
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtCheditNameChange>(this);
    v->InPatchLabel->OnDblClick = TClosure<&TFmMain::MnView_InPatchLblDblClick>{this};
    v->OutPatchLabel->OnDblClick = TClosure<&TFmMain::MnView_OutPatchLblDblClick>{this};

    // The flags leave phase R unbound but give the gain knobs their drag.
    BindGainPanel(this, v->GainPanel, false, true);
    BindReverbSwitches(this, v->GainPanel);
    // The ON switch stays unbound here; the second knob is bound as pan or balance.
    BindDlyPanel(this, v->DlyPanel, false, true);

    // The bus sends' pans go to the bus view's own pan handler.
    BindSendPanels<&TSendEditHandlers::EvtSngAuxSwitchChange, &TSendEditHandlers::EvtSngAuxChange,
                   &TSendEditHandlers::EvtSngMixPanChange, &TFmMain::EvtSngBusAuxOptSwitchChange,
                   &TSendEditHandlers::EvtSngMtxSwitchChange, &TSendEditHandlers::EvtSngMtxChange,
                   &TSendEditHandlers::EvtSngMtxPanChange, &TFmMain::EvtSngBusMtxOptSwitchChange>(this, v->AuxPanel,
                                                                                                  v->AuxMixPanel);

    v->OscFreqPanel->OnPinkSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngPinkSwitchChange>(this);
    v->OscFreqPanel->OnOneKSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngOneKSwitchChange>(this);
}

void TFmMain::BindSingleBusPanelEvents() {
    auto* v = EditViewAs<TSingleBusPanel>(Views[SingleBusView]);
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::EvtSngBusChNumChange>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowBusChOption>{this};
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtChNameChange>(this);

    BindGainPanel(this, v->GainPanel, false, true);
    BindDynPanel(this, v->DynPanel, false);
    // The empty form leaves every optional part off, so only the band pages 1-4 and 5-8 get page
    // handlers.
    BindEqPanel(this, v->EqPanel, {});
    BindDlyPanel(this, v->DlyPanel, false, true);

    TAuxTbPanel* tb = v->AuxTbPanel;
    // The panel has a separate event member for each mix, so the loop collects their addresses and
    // writes the same closure through each pointer. A mix left out of this list would have a
    // switch that does nothing.
    for (TPanelSwitchNumEvent* e :
         {&tb->OnMix1SwitchChange, &tb->OnMix2SwitchChange, &tb->OnMix3SwitchChange, &tb->OnMix4SwitchChange,
          &tb->OnMix5SwitchChange, &tb->OnMix6SwitchChange, &tb->OnMix7SwitchChange, &tb->OnMix8SwitchChange,
          &tb->OnMix9SwitchChange, &tb->OnMix10SwitchChange, &tb->OnMix11SwitchChange, &tb->OnMix12SwitchChange,
          &tb->OnMix13SwitchChange, &tb->OnMix14SwitchChange})
        *e = Bound<&TSendEditHandlers::EvtSngAuxSwitchChange>(this);
    tb->OnMatrixSwitchChange = Bound<&TBusEditHandlers::EvtSngBusAuxTbMatrixSwitchChange>(this);
    v->AssignPanel->OnMainSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngAssMainSwitchChange>(this);
}

// --- View callbacks -------------------------------------------------------------------------

void TFmMain::EvtSngBusChNumChange(IHvBase* Sender, int ChNum) {
    // The shared state is set first, so that the later steps already find the new channel there if
    // they read it. The notification comes last, after the views have been brought up to date.
    ViewState.SetActChNum(ChNum);
    IHvView* multi = OpenViewOf(Views, TViewKind::Bus);
    if (multi && multi->IsViewShown()) multi->SetActChNum(ChNum);
    SetStatusChName(ChNum);
    IHvView* single = OpenViewOf(Views, TViewKind::SingleBus);
    // The channel's data is loaded only while the single view is shown; a closed or hidden view is
    // skipped.
    if (single && single->IsViewShown()) SetSingleChData(ChNum);
    NotifyActiveChannel();
}

void TFmMain::ShowBusChOption(IHvBase* Sender, bool BtnState) {
    // Both multi-channel views are handed over and the open model decides which is used. The frame
    // takes its channel from that view, not from Sender.
    ShowChOptionFrame(*this, BtnState, Views[Hv470BusView], Views[BusView], OldBusMonoStRowShown);
}
