// The single input view's routing: its two bind routines and the view's own
// callbacks (channel choice, OPT switch, dynamics library). Its edit
// handlers (pointer over the send panels, insert switch, gain and dynamics
// panels) are in Maineditsnginput.cpp.
#include "Mainsnginputevent.h"

#include "Chtopology.h"
#include "Getdata.h"
#include "Hv470singleinputpanel.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditinput.h"
#include "Maineditsend.h"
#include "Maineditsnginput.h"
#include "Maineditsngpanel.h"
#include "Mainfamily.h"
#include "Mainsngbind.h"
#include "Mainsnghandler.h"
#include "Mainviewid.h"
#include "Mainviewstate.h"
#include "Mixerdata.h"
#include "Singleinputpanel.h"

// Serves as the oldRow test of ShowChOptionFrame, which calls it only for models other than the
// HV470. The model test comes first, so no lock is taken when the answer is already no.
bool OldInputMonoStRowShown(int ch) {
    const APP_CONFIG_DATA* app = GetAppData();
    if (app->ModelKind != MODEL_KIND_HV680) return false;
    // Held to the end of the function, so both lookups below read the mixer data under one lock.
    TDataCriticalSection lock(false);
    const GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
    auto returnOn = [cur](int busCh, int side) {
        const int dsp = GetDspChOld(busCh, cur);
        // Validity is tested first because dsp indexes DspInfo. An invalid DSP channel reads as
        // reverb off, which leaves the row shown.
        return IsValidDspCh(dsp) && cur->DspInfo[dsp].Reverb[side].RevSw == 1;
    };
    // Each return pair depends on its own bus alone, unlike the bus view's test: with only BUS13's
    // first byte at 1, INPUT 29 loses the row while INPUT 31 keeps it. The range test comes first,
    // so other inputs need no DSP lookup.
    if (OldCh::Rev1Return.Holds(ch) && returnOn(OldCh::Rev1Bus, 0)) return false;
    if (OldCh::Rev2Return.Holds(ch) && returnOn(OldCh::Rev2Bus, 1)) return false;
    return true;
}

// --- Binding ------------------------------------------------------------------------------

void TFmMain::BindHv470SingleInputPanelEvents() {
    auto* v = EditViewAs<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView]);
    // Nothing is bound when the view is not there, as all the lines below go through it.
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::EvtSngInputChNumChange>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowInputChOption>{this};
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtCheditNameChange>(this);
    v->OnInsSwitchChange = Bound<&TSngInputEditHandlers::EvInsChange>(this);
    v->InPatchLabel->OnDblClick = TClosure<&TFmMain::MnView_InPatchLblDblClick>{this};

    BindGainPanel(this, v->GainPanel, true, true);
    BindDynPanel(this, v->DynPanel, true);
    // Xover and Geq stay false by default, so EQ knobs 12 and 13 have drag events but no value
    // handler, and the GEQ switch is unbound.
    BindEqPanel(this, v->EqPanel, {.Band9 = true, .BandSwitch = true});
    // This delay panel has its ON switch bound, but its second knob gets no pan or balance
    // handler.
    BindDlyPanel(this, v->DlyPanel, true, false);

    // The template arguments are positional: switch, level, pan and OPT for the bus sends, then
    // the same four for the matrix sends. Handlers of the same signature can be swapped here
    // without a compile error.
    BindSendPanels<&TSendEditHandlers::EvtSngAuxSwitchChange, &TSendEditHandlers::EvtSngAuxChange,
                   &TSendEditHandlers::EvtSngAuxPanChange, &TFmMain::EvtSngAuxOptSwitchChange,
                   &TSendEditHandlers::EvtSngMtxSwitchChange, &TSendEditHandlers::EvtSngMtxChange,
                   &TSendEditHandlers::EvtSngMtxPanChange, &TFmMain::EvtSngMtxOptSwitchChange>(this, v->AuxPanel,
                                                                                               v->AuxMixPanel);

    v->DNotchPanel->OnDNotchSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngInputDNotchSwitchChange>(this);
    v->DNotchPanel->OnOptSwitchChange = TClosure<&TFmMain::EvtSngDNotchOptSwitchChange>{this};
}

void TFmMain::BindSingleInputPanelEvents() {
    auto* v = EditViewAs<TSingleInputPanel>(Views[SingleInputView]);
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::EvtSngInputChNumChange>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowInputChOption>{this};
    // The older view's name edit has a handler of its own, different from the one the HV470 view
    // uses.
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtChNameChange>(this);

    BindGainPanel(this, v->GainPanel, true, true);
    BindDynPanel(this, v->DynPanel, false);
    BindEqPanel(this, v->EqPanel, {});
    // The first delay panel has the pan or balance; the second one's second
    // knob only drags.
    BindDlyPanel(this, v->DlyPanel, true, true);
    BindDlyPanel(this, v->DlyAssignPanel, true, false);
    // The count limits the binding to sends 0 to 13, of which the odd ones, 1 to 13, also get pan
    // events. The nullptr leaves pointer moves unbound, so this view does not use the HV470
    // panels' pointer handlers.
    BindSends<&TSendEditHandlers::EvtSngAuxSwitchChange, &TSendEditHandlers::EvtSngAuxChange,
              &TSendEditHandlers::EvtSngAuxPanChange, nullptr>(this, v->AuxPanel->MixEx, kOldSends);

    v->DNotchPanel->OnDNotchSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngInputDNotchSwitchChange>(this);
    v->DNotchPanel->OnOptSwitchChange = TClosure<&TFmMain::EvtSngDNotchOptSwitchChange>{this};
    TOutputPanel* out = v->OutputPanel;
    // The six output switches share one handler, written through the address of each event member.
    for (TPanelSwitchNumEvent* e : {&out->OnMain1SwitchChange, &out->OnMono1SwitchChange, &out->OnMain2SwitchChange,
                                    &out->OnMono2SwitchChange, &out->OnRevSwitchChange, &out->OnSubSwitchChange})
        *e = Bound<&TSngPanelEditHandlers::EvtSngInputOutSwitchChange>(this);
    v->AssignPanel->OnMainSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngAssMainSwitchChange>(this);
}

// --- View callbacks -------------------------------------------------------------------------

void TFmMain::EvtSngInputChNumChange(IHvBase* Sender, int ChNum) {
    // Set before any view is touched, so that code reached from the steps below finds the new
    // active channel.
    ViewState.SetActChNum(ChNum);
    // The family's input views (the HV180's is its simple one).
    for (TViewKind kind : {TViewKind::Input, TViewKind::SimpleInput}) {
        // Both kinds are tried, and one that yields no view or a hidden one is passed over. The
        // loop therefore needs no test of the model.
        IHvView* v = OpenViewOf(Views, kind);
        if (v && v->IsViewShown()) v->SetActChNum(ChNum);
    }
    SetStatusChName(ChNum);
    // The single view is taken from the open family, and its data is loaded only while it is
    // shown.
    IHvView* single = FamilySingles().input;
    if (single && single->IsViewShown()) SetSingleChData(ChNum);
    NotifyActiveChannel();
}

void TFmMain::ShowInputChOption(IHvBase* Sender, bool BtnState) {
    // The older view is looked up by family because it is not the same view for each model. On the
    // HV470 the result is ignored and the first view is used instead.
    IHvView* oldView = InputViewOf(Views, OpenFamily());
    ShowChOptionFrame(*this, BtnState, Views[Hv470InputView], oldView, OldInputMonoStRowShown);
}

// The switch state drives the frame directly: on attaches and opens it, off closes it. Without a
// frame the switch has no effect here.
void TFmMain::EvtSngDynLibSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!DynLibFrame) return;
    if (!BtnState) {
        DynLibFrame->Close();
        return;
    }
    // The frame is attached again on every opening, so it gets the channel that is active at that
    // moment. Its left edge is derived from its width: 300 wide gives 370 - 300 = 70.
    DynLibFrame->AttachLibrary(ClientArea, kDynLibRight - DynLibFrame->FrameControl()->Width(), kLibTop, kLibraryDyn,
                               ViewState.ActChNum());
    DynLibFrame->Open();
}
