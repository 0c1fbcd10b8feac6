// The graphic EQ window's events: its band faders, Clear, channel choice,
// ON and LIB switches, and its close; and the one routine that frees it.
//
// The window edits the channel it shows, and it shows the active channel:
// every load of a single view's channel loads it too (or closes it for a
// channel without a graphic EQ). It is freed only by CloseGeqWindow (switch
// off, a channel without a graphic EQ, the rights refresh, the system
// settings window) or, closed by its own close box, by itself once its close
// has finished; either way GeqWindow is cleared first and the GEQ switches
// of the single matrix views are released, so that the next press opens it.
#include "Eqpanel.h"
#include "Getdata.h"
#include "Hv470singlematrixpanel.h"
#include "Hvcommon.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditsngmatrix.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Mainsngmatrixevent.h"
#include "Mixerdata.h"
#include "Setdata.h"
#include "Singlematrixpanel.h"
#include "Swpanel.h"
#include "Windowmakers.h"

int TFmMain::GeqChannel() {
    const IHvGeqWindow* geq = GeqWindowOf(GeqWindow);
    return geq ? geq->ShownChannel() : -1;
}

void TFmMain::FollowGeqWindow(int ch) {
    if (!GeqWindow) return;
    if (MatrixEqMode(ch) == 1) LoadGeqWindow(ch, false);
    else CloseGeqWindow();
}

void TFmMain::ReleaseGeqSwitches() {
    // A custom layer borrows the single matrix view: its switch is the same one.
    TEqPanel* panels[2] = {};
    if (auto* v = EditViewAs<TFmHV470SingleMatrixPanel>(Views[Hv470SingleMatrixView])) panels[0] = v->EqPanel;
    if (auto* v = EditViewAs<TSingleMatrixPanel>(Views[SingleMatrixView])) panels[1] = v->EqPanel;
    for (TEqPanel* eq : panels)
        if (eq && eq->SwPanels[1]) eq->SwPanels[1]->SetBtnState(false);
}

void TFmMain::RefreshGeqEqPanel(int ch) {
    IHvView* single = FamilySingles().matrix;
    if (single && single->IsViewShown()) single->DrawEqPanel(ch);
}

void TFmMain::GeqFaderChange(TObject*, int Position, int GeqNum) {
    const int ch = GeqChannel();
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetGeqFader(EditFlags(), 0, dsp, GeqNum, static_cast<BYTE>(Position)),
                   "TFmMain::GeqFaderChange() ChNumber = %d Dsp = %d GeqNum = %d Position = %d", ch, dsp, GeqNum,
                   Position);
    RefreshGeqEqPanel(ch);
}

void TFmMain::GeqClearFaderChange(TObject*, int Position, int GeqNum) {
    // The older family clears band by band through OnChange.
    if (!EditServes(SETTER_MODEL_HV470)) return;
    const int ch = GeqChannel();
    const int dsp = EditDspCh(ch);
    CheckSetResult(GeqClearFader(EditFlags(), 0, dsp),
                   "TFmMain::GeqClearFaderChange() ChNumber = %d Dsp = %d GeqNum = %d Position = %d", ch, dsp, GeqNum,
                   Position);
    RefreshGeqEqPanel(ch);
}

int TFmMain::GeqChChange(IHvBase* Sender, int ChNum) {
    if (MatrixEqMode(ChNum) != 1) return -1;
    SelectMatrixActCh(Sender, ChNum);
    return 0;
}

void TFmMain::GeqOnSwitchChange(TObject*, bool State) {
    const int ch = GeqChannel();
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetEqSw(EditFlags(), 0, dsp, State ? 1 : 0),
                   "TFmMain::GeqOnSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(State));
    RefreshGeqEqPanel(ch);
}

void TFmMain::GeqLibSwitchChange(TObject* Sender, bool State) { EvtSngEqLibSwitchChange(Sender, State); }

void TFmMain::GeqWinClose(TObject*, TCloseAction& Action) {
    // Closed by its own close box: the window goes once its close has
    // finished, never inside its own event.
    GeqWindow = nullptr;
    Action = caFree;
    ReleaseGeqSwitches();
}

void TFmMain::CloseGeqWindow() {
    if (!GeqWindow) return;
    FreeWindow(GeqWindow);
    ReleaseGeqSwitches();
}

void TFmMain::BindGeqWindowEvents(IHvGeqWindow& geq) {
    geq.OnChange = TClosure<&TFmMain::GeqFaderChange>{this};
    geq.OnClearBtnChange = TClosure<&TFmMain::GeqClearFaderChange>{this};
    geq.OnChChange = TClosure<&TFmMain::GeqChChange>{this};
    geq.OnOnBtnChange = TClosure<&TFmMain::GeqOnSwitchChange>{this};
    geq.OnLibBtnChange = TClosure<&TFmMain::GeqLibSwitchChange>{this};
    geq.OnChNameChange = Bound<&TSngMatrixEditHandlers::EvtGeqMatrixChNameChange>(this);
    TCustomForm* form = geq.GeqForm();
    form->OnMouseDown = TClosure<&TFmMain::EvtGeqWinMouseDown>{this};
    form->OnClose = TClosure<&TFmMain::GeqWinClose>{this};
}

void TFmMain::ApplyGeqRights() {
    if (!GeqWindow) return;
    const int g = CheckPermission(kOpGeqWindow);
    IHvGeqWindow* geq = GeqWindowOf(GeqWindow);
    if (g != 0) {
        if (geq) {
            geq->SetEnabledCmp(true);
            geq->SetEnabledFader((g & kPermitWithoutFaders) == 0);
        }
        return;
    }
    if (geq) geq->SetEnabledCmp(false);
    CloseGeqWindow();
}

void TFmMain::LoadGeqWindow(int ch, bool names) {
    IHvGeqWindow* geq = GeqWindowOf(GeqWindow);
    if (!geq) return;
    TDataCriticalSection lock(false);
    OpenFamily().giveGeq(*geq, ch, names);
}
