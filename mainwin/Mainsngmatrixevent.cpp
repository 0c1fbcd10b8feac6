// The single matrix view's routing: its bind routines, the matrix channel
// chosen in the view, its channel option frame, the graphic EQ window opened
// from the EQ panel and the P-NOTCH start. The matrix's sources and the EQ
// window's name edit are in Maineditsngmatrix.cpp.
#include "Mainsngmatrixevent.h"

#include "Chnumber.h"
#include "Chtopology.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "Hv470singlematrixpanel.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditinput.h"
#include "Maineditsend.h"
#include "Maineditsngmatrix.h"
#include "Maineditsngpanel.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Mainsngbind.h"
#include "Mainsnghandler.h"
#include "Mainviewid.h"
#include "Mainviewstate.h"
#include "Mixerdata.h"
#include "Singlematrixpanel.h"
#include "Windowmakers.h"

namespace {

// The P-NOTCH measurement's confirmation.
constexpr int STR_PNOTCH_CONFIRM = 7161;

}  // namespace

// --- Binding ------------------------------------------------------------------------------

void TFmMain::BindHv470SingleMatrixPanelEvents() {
    auto* v = EditViewAs<TFmHV470SingleMatrixPanel>(Views[Hv470SingleMatrixView]);
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::SelectMatrixActCh>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowMatrixChOption>{this};
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtCheditNameChange>(this);
    v->InPatchLabel->OnDblClick = TClosure<&TFmMain::MnView_InPatchLblDblClick>{this};
    v->OutPatchLabel->OnDblClick = TClosure<&TFmMain::MnView_OutPatchLblDblClick>{this};

    // The gain knobs of the matrix view are not held as drags.
    BindGainPanel(this, v->GainPanel, false, false);
    BindReverbSwitches(this, v->GainPanel);
    BindDynPanel(this, v->DynPanel, true);
    BindEqPanel(this, v->EqPanel, {.Band9 = true, .BandSwitch = true, .Xover = true, .Geq = true});
    BindSends<&TSngMatrixEditHandlers::EvtSngMatrixAuxSwitchChange, &TSngMatrixEditHandlers::EvtSngMatrixAuxChange,
              nullptr, nullptr>(this, v->MatrixPanel->MixEx, TMatrixPanel::kSends);
    v->AssignPanel->OnMainSwitchChange = TClosure<&TFmMain::EvtSngPnotchSwitchChange>{this};
}

void TFmMain::BindSingleMatrixPanelEvents() {
    auto* v = EditViewAs<TSingleMatrixPanel>(Views[SingleMatrixView]);
    if (!v) return;
    v->OnChNumChange = TClosure<&TFmMain::SelectMatrixActCh>{this};
    v->OnOptSwitchChange = TClosure<&TFmMain::ShowMatrixChOption>{this};
    v->OnChNameChange = Bound<&TInputEditHandlers::EvtChNameChange>(this);

    BindDynPanel(this, v->DynPanel, false);
    BindEqPanel(this, v->EqPanel, {.Geq = true});
    BindDlyPanel(this, v->DlyPanel, true, true);
    // Sources 0-13 are the buses, sent as the bus sends of the matrix's
    // record; 14 and 15 are MAIN L and MAIN R.
    TMixEx* const* src = v->MatrixPanel->MixEx;
    BindSends<&TSendEditHandlers::EvtSngAuxSwitchChange, &TSendEditHandlers::EvtSngAuxChange, nullptr, nullptr>(
        this, src, kOldSends);
    src[14]->OnSwitchChange = Bound<&TSngMatrixEditHandlers::EvtSngMatrixAuxMainLSwitchChange>(this);
    src[14]->OnKnobChange = src[14]->OnEditChange = Bound<&TSngMatrixEditHandlers::EvtSngMatrixAuxMainLChange>(this);
    src[15]->OnSwitchChange = Bound<&TSngMatrixEditHandlers::EvtSngMatrixAuxMainRSwitchChange>(this);
    src[15]->OnKnobChange = src[15]->OnEditChange = Bound<&TSngMatrixEditHandlers::EvtSngMatrixAuxMainRChange>(this);
    for (int i : {14, 15}) BindKnobDrag(this, src[i]->Knob());
    v->AssignPanel->OnMainSwitchChange = Bound<&TSngPanelEditHandlers::EvtSngAssMainSwitchChange>(this);
}

// --- Channel choice and option frame ------------------------------------------------------------

int MatrixEqMode(int ch) { return OpenFamily().eqMode(ch); }

void TFmMain::SelectMatrixActCh(IHvBase* Sender, int ChNum) {
    ViewState.SetActChNum(ChNum);
    IHvView* multi = OpenViewOf(Views, TViewKind::Matrix);
    if (multi && multi->IsViewShown()) multi->SetActChNum(ChNum);
    SetStatusChName(ChNum);
    IHvView* single = OpenViewOf(Views, TViewKind::SingleMatrix);
    if (single && single->IsViewShown()) {
        // The graphic EQ window follows the chosen matrix, or goes for one
        // without a graphic EQ (the load takes it along already).
        SetSingleChData(ChNum);
        FollowGeqWindow(ChNum);
    }
    NotifyActiveChannel();
}

void TFmMain::ShowMatrixChOption(IHvBase* Sender, bool BtnState) {
    // The older family's matrices have no MONO/ST choice.
    ShowChOptionFrame(
        *this, BtnState, Views[Hv470MatrixView], Views[MatrixView], [](int) { return false; }, true);
}

// --- Graphic EQ window ----------------------------------------------------------------------

void TFmMain::EvtSngGeqSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!BtnState) {
        CloseGeqWindow();
        return;
    }
    if (GeqWindow) return;
    IHvGeqWindow* geq = MakeGeqWindow(this);
    if (!geq) return;
    const TModelFamily& family = OpenFamily();
    GeqWindow = geq->GeqForm();
    geq->SetSimpleMode(family.geqSimpleMode);
    BindGeqWindowEvents(*geq);
    // It opens on the channel of the single view whose switch made it, on a
    // custom layer too (without a view, the matrix view's active channel).
    IHvView* multi = ViewOfKind(Views, family.views, TViewKind::Matrix);
    int ch = EditCh(Sender);
    if (ch < 0 && multi && multi->IsViewShown()) ch = multi->GetActChNum();
    {
        TDataCriticalSection lock(false);
        if (ch >= 0) family.giveGeq(*geq, ch, true);
        else family.giveGeqNames(*geq);
    }
    UpdateCaption();
    // The rights refresh enables the window by the graphic EQ right, or
    // frees it at once for a user without it.
    SetPermit();
    if (GeqWindow) GeqWindow->Show();
}

void TFmMain::EvtGeqWinMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (IHvGeqWindow* geq = GeqWindowOf(GeqWindow)) geq->FocusSpinControl();
}

// --- P-NOTCH ----------------------------------------------------------------------------------

void TFmMain::EvtSngPnotchSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditServes(SETTER_MODEL_HV470) || !BtnState) return;
    // The switch only starts the measurement: it is released at once.
    if (auto* panel = dynamic_cast<TAssignPanel*>(Sender)) panel->MainSwitch->SetBtnState(false);
    const int ch = EditCh(Sender);
    if (MessageDlg(LoadResStr(STR_PNOTCH_CONFIRM), mtWarning, TMsgDlgButtons{mbOK, mbCancel}, 0) != mrOk) {
        ControlPnotch(3, ch);
        return;
    }
    WriteLog(EV_PNOTCH_START, LOG_CAT_UI, Hv470Ch::Matrix.IndexOf(ch) + 1);
    ControlPnotch(0, ch);
    TCustomForm* dialog = MakeDnotchWindow(this, ch);
    if (!dialog) return;
    FreeWindow(DnotchWindow);
    DnotchWindow = dialog;
    if (IHvDnotchWindow* d = DnotchWindowOf(dialog)) d->OnControlPnotch = TClosure<&TFmMain::ControlPnotch>{this};
    DnotchWindow->ShowModal();
    // Freed as soon as the measurement's dialog has closed, so a late result
    // or a lost connection finds no dialog rather than a freed one.
    if (DnotchWindow == dialog) FreeWindow(DnotchWindow);
}
