// The patch and send screens of the HV470: the grid pages that replace the
// strip views (input, output and insert patch; sends to the buses and to the
// matrices), their tabs, View items and tool buttons. A page exists only
// while its screen shows it: entering a screen or switching its tab deletes
// the other pages, and any strip, meter or AEC show deletes them all.
#include "Hv470custompanel.h"
#include "Hv470inputpatchpanel.h"
#include "Hv470insertpatchpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hvclipboard.h"
#include "Inpatchpnl.h"
#include "Inspatchpnl.h"
#include "Main.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviews.h"
#include "Outpatchpnl.h"
#include "Sendgridpnl.h"

using namespace mainwin;

namespace {

// The items of the patch and send tabs, by tab.
const char* const kPatchItems[] = {"UIMenuViewPatchIn", "UIMenuViewPatchOut", "UIMenuViewPatchIns"};
const char* const kSendItems[] = {"UIMenuViewSendBus", "UIMenuViewSendMtx"};

}  // namespace

// --- entering a screen -------------------------------------------------------------------------

void TFmMain::ShowPatchView() {
    if (Clipboard) {
        Clipboard->SetModelKind(MODEL_KIND_HV470);
        Clipboard->ClearUndoRecords();
    }
    if (TabBar) {
        TabBar->ModelKind = MODEL_KIND_HV470;
        TabBar->ShowPatchTabs();
    }
    HideOptionFrames();
    HideSingleViews();
    switch (ViewState.PatchTab()) {
        case 0: ShowInPatchView(); break;
        case 1: ShowOutPatchView(); break;
        case 2: ShowInsPatchView(); break;
        default: break;
    }
}

void TFmMain::ShowSendView() {
    if (Clipboard) {
        Clipboard->SetModelKind(MODEL_KIND_HV470);
        Clipboard->ClearUndoRecords();
    }
    if (TabBar) {
        TabBar->ModelKind = MODEL_KIND_HV470;
        TabBar->ShowSendTabs();
    }
    HideOptionFrames();
    HideSingleViews();
    switch (ViewState.SendTab()) {
        case 0: ShowSendBusView(); break;
        case 1: ShowSendMtxView(); break;
        default: break;
    }
}

// --- one page ----------------------------------------------------------------------------------

void TFmMain::ShowInPatchView() { ShowGridView(GridScreen::InPatch); }
void TFmMain::ShowOutPatchView() { ShowGridView(GridScreen::OutPatch); }
void TFmMain::ShowInsPatchView() { ShowGridView(GridScreen::InsPatch); }
void TFmMain::ShowSendBusView() { ShowGridView(GridScreen::SendBus); }
void TFmMain::ShowSendMtxView() { ShowGridView(GridScreen::SendMtx); }

void TFmMain::ShowGridView(GridScreen screen) {
    // The grids are the patch and send screens of the families that have them.
    const unsigned char models = OpenModels();
    if (!HasViewKind(models, screen <= GridScreen::InsPatch ? TViewKind::Patch : TViewKind::Send)) return;
    IHvView** pages[] = {&Views[Hv470InPatchView], &Views[Hv470OutPatchView], &Views[Hv470InsPatchView],
                         &Views[Hv470SendBusView], &Views[Hv470SendMtxView]};
    const int index = static_cast<int>(screen);
    screen <= GridScreen::InsPatch ? SetPatchTab(index) : SetSendTab(index - 3);
    if (auto* c = As<TFmHV470CustomPanel>(Views[Hv470CustomView])) c->DetachModule();

    IHvView*& page = *pages[index];
    if (!page) {
        THv470PatchHost* host = nullptr;
        switch (screen) {
            case GridScreen::InPatch: {
                auto* p = new TFmHV470InputPatchPanel(this);
                p->MainForm = this;
                if (auto* f = p->FrameAs<TFmInPatchPnl>())
                    f->OnInputGrpChange = TClosure<&TFmMain::EvtInputPatchChange>{this};
                host = p;
                break;
            }
            case GridScreen::OutPatch: {
                auto* p = new TFmHV470OutputPatchPanel(this);
                p->MainForm = this;
                if (auto* f = p->FrameAs<TFmOutPatchPnl>()) {
                    f->OnInputGrpChange = TClosure<&TFmMain::EvtOutputPatchChange>{this};
                    f->OnParamGrpChange = TClosure<&TFmMain::EvtParamPatchChange>{this};
                }
                host = p;
                break;
            }
            case GridScreen::InsPatch: {
                auto* p = new TFmHV470InsertPatchPanel(this);
                if (auto* f = p->FrameAs<TFmInsPatchPnl>())
                    f->OnInsGrpChange = TClosure<&TFmMain::EvtInsPatchChange>{this};
                host = p;
                break;
            }
            case GridScreen::SendBus: {
                auto* p = new TFmHV470SendBusPanel(this);
                p->MainForm = this;
                if (auto* f = p->FrameAs<TSendGridPnl>()) {
                    f->OnInputGrpChange = TClosure<&TFmMain::EvtSendAuxSwitchChange>{this};
                    f->OnInputValueChange = TClosure<&TFmMain::EvtSendAuxChange>{this};
                    f->OnInputPanChange = TClosure<&TFmMain::EvtSendAuxPanChange>{this};
                }
                host = p;
                break;
            }
            case GridScreen::SendMtx: {
                auto* p = new TFmHV470SendMtxPanel(this);
                p->MainForm = this;
                if (auto* f = p->FrameAs<TSendGridPnl>()) {
                    f->OnInputGrpChange = TClosure<&TFmMain::EvtSendMtxSwitchChange>{this};
                    f->OnInputValueChange = TClosure<&TFmMain::EvtSendMtxChange>{this};
                    f->OnInputPanChange = TClosure<&TFmMain::EvtSendMtxPanChange>{this};
                }
                host = p;
                break;
            }
        }
        host->SetVisible(false);
        host->SetParent(ClientArea);
        page = host;
    }
    PlaceView(page);
    page->SetCurData(GetCurDataHv470());
    page->Refresh();
    RevealView(page);

    // The family's strip views hidden, then (the rows' order) its single views.
    ForEachView(Views, models, [](const TViewRow& row, IHvView& v) {
        if (IsStripKind(row.kind)) v.ViewControl()->SetVisible(false);
        else if (IsAnySingleKind(row.kind)) SetSingleVisible(&v, false);
    });
    for (int i = 0; i < static_cast<int>(std::size(pages)); ++i)
        if (i != index) DeleteView(*pages[i]);
    DeleteView(Views[Hv470MeterView]);
    CoverViewsUnderMeter(Views);
    DeleteView(Views[Hv470AecView]);
    HideProjectFrame();
    CheckNamedItem(index <= 2 ? kPatchItems[index] : kSendItems[index - 3]);
    HideOptionFrames();
    PressGridToolButton();
}

void TFmMain::PressGridToolButton() {
    if (!ToolBar) return;
    // Toggle buttons: the one of the screen shown stays down, also when it is
    // clicked again; every other screen releases both (SetViewTab).
    ToolBar->ImBtnPaten->SetDown(ViewState.ViewMode() == 3);
    ToolBar->ImBtnSend->SetDown(ViewState.ViewMode() == 4);
}

// --- tabs --------------------------------------------------------------------------------------

void TFmMain::SetPatchTab(int tab) {
    if (!HasViewKind(OpenModels(), TViewKind::Patch)) return;
    ViewState.SetPrevPatchTab(ViewState.PatchTab());
    if (tab < 0 || tab > 2) return;
    ViewState.SetPatchTab(tab);
    CheckPatchMenuItem();
    PressPatchTab(ViewState.PatchTab());
}

void TFmMain::SetSendTab(int tab) {
    if (!HasViewKind(OpenModels(), TViewKind::Send)) return;
    ViewState.SetPrevSendTab(ViewState.SendTab());
    if (tab < 0 || tab > 1) return;
    ViewState.SetSendTab(tab);
    CheckSendMenuItem();
    PressSendTab(ViewState.SendTab());
}

void TFmMain::CheckPatchMenuItem() {
    if (ViewState.PatchTab() >= 0 && ViewState.PatchTab() <= 2) CheckNamedItem(kPatchItems[ViewState.PatchTab()]);
}

void TFmMain::CheckSendMenuItem() {
    if (ViewState.SendTab() >= 0 && ViewState.SendTab() <= 1) CheckNamedItem(kSendItems[ViewState.SendTab()]);
}

void TFmMain::PressPatchTab(int tab) {
    if (!TabBar) return;
    TFmMainTabPnl* b = TabBar;
    for (TImageBtn* x :
         {b->ImBtnInput, b->ImBtnInput2, b->ImBtnMix, b->ImBtnMatrix, b->ImBtnCustom, b->ImBtnCustom2, b->ImBtnCustom3,
          b->ImBtnCustom4, b->ImBtnInputPatch, b->ImBtnOutputPatch, b->ImBtnInsPatch, b->ImBtnParameterPatch})
        x->SetDown(false);
    TImageBtn* const down[] = {b->ImBtnInputPatch, b->ImBtnOutputPatch, b->ImBtnInsPatch};
    if (tab >= 0 && tab <= 2) down[tab]->SetDown(true);
    b->SetVisible(ViewState.ViewMode() != 2 && ViewState.ViewMode() != 5);
}

void TFmMain::PressSendTab(int tab) {
    if (!TabBar) return;
    TFmMainTabPnl* b = TabBar;
    for (TImageBtn* x : {b->ImBtnInput, b->ImBtnInput2, b->ImBtnMix, b->ImBtnMatrix, b->ImBtnCustom, b->ImBtnCustom2,
                         b->ImBtnCustom3, b->ImBtnCustom4, b->ImBtnInputPatch, b->ImBtnOutputPatch, b->ImBtnInsPatch,
                         b->ImBtnParameterPatch, b->ImBtnSendBus, b->ImBtnSendMtx})
        x->SetDown(false);
    if (tab == 0) b->ImBtnSendBus->SetDown(true);
    if (tab == 1) b->ImBtnSendMtx->SetDown(true);
    b->SetVisible(ViewState.ViewMode() != 2 && ViewState.ViewMode() != 5);
}

// --- commands ----------------------------------------------------------------------------------

void TFmMain::MnView_PatchClick(TObject*) {
    TShowScope scope(*this);
    if (ViewState.ViewMode() != 3) {
        ViewState.SetViewMode(3);
        ShowPatchView();
    }
    PressGridToolButton();
    SetPermit();
}

void TFmMain::MnView_SendClick(TObject*) {
    TShowScope scope(*this);
    if (ViewState.ViewMode() != 4) {
        ViewState.SetViewMode(4);
        ShowSendView();
    }
    PressGridToolButton();
    SetPermit();
}

void TFmMain::GridTabCommand(int mode, int tab, void (TFmMain::*show)()) {
    TShowScope scope(*this);
    const bool send = mode == 4;
    const int current = send ? ViewState.SendTab() : ViewState.PatchTab();
    if (ViewState.ViewMode() == mode && current == tab) {
        send ? PressSendTab(tab) : PressPatchTab(tab);
        return;
    }
    if (ViewState.ViewMode() == mode) {
        (this->*show)();
    } else {
        ViewState.SetPrevViewMode(ViewState.ViewMode());
        ViewState.SetViewMode(mode);
        if (send) {
            ViewState.SetPrevSendTab(current);
            ViewState.SetSendTab(tab);
        } else {
            ViewState.SetPrevPatchTab(current);
            ViewState.SetPatchTab(tab);
        }
        send ? ShowSendView() : ShowPatchView();
    }
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_InPatchClick(TObject*) { GridTabCommand(3, 0, &TFmMain::ShowInPatchView); }
void TFmMain::MnView_OutPatchClick(TObject*) { GridTabCommand(3, 1, &TFmMain::ShowOutPatchView); }
void TFmMain::MnView_InsPatchClick(TObject*) { GridTabCommand(3, 2, &TFmMain::ShowInsPatchView); }
void TFmMain::MnView_SendBusClick(TObject*) { GridTabCommand(4, 0, &TFmMain::ShowSendBusView); }
void TFmMain::MnView_SendMtxClick(TObject*) { GridTabCommand(4, 1, &TFmMain::ShowSendMtxView); }

void TFmMain::MnView_InPatchLblDblClick(TObject* Sender) { MnView_InPatchClick(Sender); }
void TFmMain::MnView_OutPatchLblDblClick(TObject* Sender) { MnView_OutPatchClick(Sender); }

// --- link state and rights ---------------------------------------------------------------------

void TFmMain::SetSendGridsMode(BYTE linkState) {
    ForEachView(Views, kViewsHv470, [linkState](const TViewRow& row, IHvView& v) {
        if (row.kind != TViewKind::Send) return;
        auto* host = As<THv470PatchHost>(&v);
        if (!host || !host->Visible()) return;
        if (auto* grid = host->FrameAs<TSendGridPnl>()) grid->SetMode(linkState);
    });
}

void TFmMain::UpdateGridPermits() {
    ForEachView(Views, kViewsHv470, [](const TViewRow& row, IHvView& v) {
        if (row.kind != TViewKind::Patch && row.kind != TViewKind::Send) return;
        if (auto* host = As<THv470PatchHost>(&v)) host->UpdatePermit();
    });
}
