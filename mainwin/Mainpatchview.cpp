// The patch and send screens of the HV470: the grid pages that replace the
// strip views (input, output and insert patch; sends to the buses and to the
// matrices), their tabs, View items and tool buttons. Each page is a row of
// the views (Mainviews.cpp: its kind says its screen, with its tab, tab
// button, View item, maker and bind step); nothing here names a page. A page
// exists only while its screen shows it: entering a screen or switching its
// tab deletes the other pages, and any strip, meter or AEC show deletes them
// all.
#include "Hv470custompanel.h"
#include "Hvclipboard.h"
#include "Main.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Sendgridpnl.h"

using namespace mainwin;

namespace {

// The view state's page of a grid screen, and its page before its last change.
int TabOf(const TMainViewState& s, TViewKind kind) { return kind == TViewKind::Send ? s.SendTab() : s.PatchTab(); }
void SetTabOf(TMainViewState& s, TViewKind kind, int tab) {
    kind == TViewKind::Send ? s.SetSendTab(tab) : s.SetPatchTab(tab);
}
void SetPrevTabOf(TMainViewState& s, TViewKind kind, int tab) {
    kind == TViewKind::Send ? s.SetPrevSendTab(tab) : s.SetPrevPatchTab(tab);
}

// The page of the tab bar's button or the View item `sender`, by its name.
const TViewRow* PageOf(TObject* sender, const char* TViewRow::*name) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c) return nullptr;
    for (const TViewRow& row : ViewRows())
        if (IsGridKind(row.kind) && row.*name && c->Name == UnicodeString(row.*name)) return &row;
    return nullptr;
}

}  // namespace

// --- entering a screen -------------------------------------------------------------------------

void TFmMain::ShowGridScreen(TViewKind kind) {
    if (Clipboard) {
        Clipboard->SetModelKind(MODEL_KIND_HV470);
        Clipboard->ClearUndoRecords();
    }
    if (TabBar) {
        TabBar->ModelKind = MODEL_KIND_HV470;
        TabBar->ShowGridTabs(kind);
    }
    HideOptionFrames();
    HideSingleViews();
    if (const TViewRow* page = GridPage(kind, TabOf(ViewState, kind))) ShowGridPage(*page);
}

void TFmMain::ShowPatchView() { ShowGridScreen(TViewKind::Patch); }
void TFmMain::ShowSendView() { ShowGridScreen(TViewKind::Send); }

// --- one page ----------------------------------------------------------------------------------

void TFmMain::ShowGridPage(const TViewRow& row) {
    // The grids are the patch and send screens of the families that have them.
    const unsigned char models = OpenModels();
    if (!HasViewKind(models, row.kind) || !row.make) return;
    SetGridTab(row.kind, row.tab);
    if (auto* c = As<TFmHV470CustomPanel>(Views[Hv470CustomView])) c->DetachModule();

    IHvView*& page = Views.Of(row);
    if (!page) {
        THv470PatchHost* host = row.make(*this);
        if (row.bind) row.bind(*host, *this);
        host->SetVisible(false);
        host->SetParent(ClientArea);
        page = host;
    }
    PlaceView(page);
    page->SetCurData(GetCurDataHv470());
    page->Refresh();
    RevealView(page);

    // The family's strip views hidden, then (the rows' order) its single views.
    ForEachView(Views, models, [](const TViewRow& r, IHvView& v) {
        if (IsStripKind(r.kind)) v.ViewControl()->SetVisible(false);
        else if (IsAnySingleKind(r.kind)) SetSingleVisible(&v, false);
    });
    for (const TViewRow& other : ViewRows())
        if (IsGridKind(other.kind) && &Views.Of(other) != &page) DeleteView(Views.Of(other));
    DeleteView(Views[Hv470MeterView]);
    CoverViewsUnderMeter(Views);
    DeleteView(Views[Hv470AecView]);
    HideProjectFrame();
    CheckNamedItem(row.menuItem);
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

void TFmMain::SetGridTab(TViewKind kind, int tab) {
    if (!HasViewKind(OpenModels(), kind)) return;
    SetPrevTabOf(ViewState, kind, TabOf(ViewState, kind));
    if (!GridPage(kind, tab)) return;
    SetTabOf(ViewState, kind, tab);
    CheckGridMenuItem(kind);
    PressGridTab(kind, tab);
}

void TFmMain::SetPatchTab(int tab) { SetGridTab(TViewKind::Patch, tab); }
void TFmMain::SetSendTab(int tab) { SetGridTab(TViewKind::Send, tab); }

void TFmMain::CheckGridMenuItem(TViewKind kind) {
    if (const TViewRow* page = GridPage(kind, TabOf(ViewState, kind))) CheckNamedItem(page->menuItem);
}

void TFmMain::CheckPatchMenuItem() { CheckGridMenuItem(TViewKind::Patch); }
void TFmMain::CheckSendMenuItem() { CheckGridMenuItem(TViewKind::Send); }

void TFmMain::PressGridTab(TViewKind kind, int tab) {
    if (!TabBar) return;
    TabBar->ReleaseTabs();
    const TViewRow* page = GridPage(kind, tab);
    if (TImageBtn* b = page && page->tabButton ? TabBar->Tab(page->tabButton) : nullptr) b->SetDown(true);
    TabBar->SetVisible(ViewState.ViewMode() != 2 && ViewState.ViewMode() != 5);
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

void TFmMain::GridTabClick(const TViewRow& page) {
    TShowScope scope(*this);
    const int mode = GridScreenOf(page.kind);
    const int current = TabOf(ViewState, page.kind);
    if (ViewState.ViewMode() == mode && current == page.tab) {
        PressGridTab(page.kind, page.tab);
        return;
    }
    if (ViewState.ViewMode() == mode) {
        ShowGridPage(page);
    } else {
        ViewState.SetPrevViewMode(ViewState.ViewMode());
        ViewState.SetViewMode(mode);
        SetPrevTabOf(ViewState, page.kind, current);
        SetTabOf(ViewState, page.kind, page.tab);
        ShowGridScreen(page.kind);
    }
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_GridTabClick(TObject* Sender) {
    if (const TViewRow* page = PageOf(Sender, &TViewRow::tabButton)) GridTabClick(*page);
}

void TFmMain::UIMenuViewGridClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    const TViewRow* page = PageOf(item, &TViewRow::menuItem);
    if (page && !item->Checked()) GridTabClick(*page);
}

void TFmMain::MnView_InPatchLblDblClick(TObject*) { GridTabClick(*RowOf(Hv470InPatchView)); }
void TFmMain::MnView_OutPatchLblDblClick(TObject*) { GridTabClick(*RowOf(Hv470OutPatchView)); }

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
