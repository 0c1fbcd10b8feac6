// The window caption and the rights refresh of the main window.
#include <cstring>
#include <utility>

#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Permission.h"

namespace {

// The tool bar's view family for a tab; -1 for a tab the family has not.
int ToolSetOfTab(int tab, const TModelFamily& family) {
    // Input tabs count up to lastInputTab: with 0 there, tab 0 gives the family's inputToolSet and
    // tab 1 gives -1. Tabs 4 to 7 share set 2 with tab 3, but only where the family has them as
    // custom tabs.
    switch (tab) {
        case 0:
        case 1: return tab <= family.lastInputTab ? family.inputToolSet : -1;
        case 2: return 1;
        case 3: return 2;
        case 4:
        case 5:
        case 6:
        case 7: return IsCustomTab(family, tab) ? 2 : -1;
        default: return -1;
    }
}

}  // namespace

void TFmMain::UpdateCaption() {
    const APP_CONFIG_DATA* cfg = GetAppData();
    // The name is read up to the field's size because a name that fills the field has no
    // terminating zero.
    const UnicodeString project = Cp932ToUnicode(cfg->ProjectName, strnlen(cfg->ProjectName, sizeof cfg->ProjectName));
    std::string title;
    if (HasData) {
        UnicodeString text = CurrentFileName.IsEmpty()
                                 ? FormatResStr(1003, project.ToUtf8().c_str())
                                 : FormatResStr(1004, CurrentFileName.ToUtf8().c_str(), project.ToUtf8().c_str());
        // The spacing counts the title's bytes in the system code page.
        title = UnicodeToCp932(text);
    }
    const int len = static_cast<int>(title.size());
    const int w = Width() * 17 / 80;
    // Width 1600 gives w = 340. A 40-byte title gets n = min(262, 180) = 180, but m = 190 caps
    // title and padding together, so n becomes 150. A 200-byte title ends with n = -10 and gets no
    // padding.
    int n = std::min(w - len - 38, 180);
    const int m = std::min(w - 150, 230);
    if (m < len + n) n = m - len;

    const DWORD addr = GetMixerComm()->LocalIPAddr.load();
    UnicodeString caption = Cp932ToUnicode(title.data(), title.size());
    if (n > 0) caption += UnicodeString::StringOfChar(u' ', n);
    caption += LoadResStr(3404);
    caption += u"：";
    caption.cat_sprintf("%u.%u.%u.%u", (addr >> 24) & 0xFF, (addr >> 16) & 0xFF, (addr >> 8) & 0xFF, addr & 0xFF);
    SetCaption(caption);
    if (GeqWindow) GeqWindow->SetCaption(caption);
}

// The result is a mask, not a yes or no: 0 means no right, and the two fader bits narrow a right
// that is there.
int TFmMain::ViewRight(int op) { return CheckPermission(op); }

// The fader bits count only when exactly one is set; with both or neither, any nonzero right
// unlocks the whole view. The faders' own lock is set after the general one, as its exception.
void TFmMain::LockViewByRight(IHvView* view, int op) {
    IHvBase* hv = HvBaseOf(view->ViewControl());
    if (!hv) return;
    const int r = ViewRight(op);
    const bool faderOnly = r & kPermitFaderOnly, withoutFaders = r & kPermitWithoutFaders;
    if (r == 0) {
        hv->SetLocked(1);
    } else if (faderOnly && !withoutFaders) {
        hv->SetLocked(1);
        hv->SetFaderLocked(0);
    } else if (withoutFaders && !faderOnly) {
        hv->SetLocked(0);
        hv->SetFaderLocked(1);
    } else {
        hv->SetLocked(0);
    }
}

void TFmMain::HideFrames() {
    for (IHvFrame* f : {DynLibFrame, EqLibFrame, ChOptionFrame, DNotchOptionFrame})
        if (f) f->Hide();
    // The send-point frames serve the HV470's send points only.
    if (EditServes(SETTER_MODEL_HV470))
        for (IHvFrame* f : {AuxOptionFrame, MixOptionFrame})
            if (f) f->Hide();
}

// Inside a TShowScope the request is only noted, so several calls during one screen change end in
// a single ApplyPermit when the outermost scope closes.
void TFmMain::SetPermit() {
    if (showScopes_ > 0) {
        permitPending_ = true;
        return;
    }
    ApplyPermit();
}

TFmMain::TShowScope::TShowScope(TFmMain& main) : main_(main) { ++main_.showScopes_; }

TFmMain::TShowScope::~TShowScope() {
    if (--main_.showScopes_ > 0) return;
    // The list is emptied before ApplyPermit runs, so a scope opened and closed in there finds no
    // holds of this one to release.
    std::vector<THeldReveal> held = std::move(main_.heldReveals_);
    main_.heldReveals_.clear();
    if (std::exchange(main_.permitPending_, false)) main_.ApplyPermit();
    // Released in reverse, as nested scopes would have released them.
    for (auto it = held.rbegin(); it != held.rend(); ++it) it->hold.reset();
    // A control may have been deleted after its reveal, as grid pages are on a tab change, so its
    // alive token is checked before the repaint.
    for (const THeldReveal& r : held)
        if (!r.alive.expired()) r.control->Invalidate();
}

// The hold is taken before show() and released only after the rights are applied. Within a scope
// its ownership passes to heldReveals_, and the pending flag makes sure the rights refresh follows
// even if nobody calls SetPermit.
void TFmMain::RevealHeld(TControl* control, const std::function<void()>& show) {
    auto hold = std::make_unique<THvImageHold>(control);
    show();
    if (showScopes_ > 0) {
        permitPending_ = true;
        heldReveals_.push_back({std::move(hold), control, control->AliveToken()});
        return;
    }
    ApplyPermit();
    hold.reset();
    control->Invalidate();
}

void TFmMain::ApplyPermit() {
    const BYTE kind = GetAppData()->ModelKind;
    if (ToolBar) {
        const int set = ToolSetOfTab(ViewState.ViewTab(), FamilyOf(kind));
        // A tab the family lacks leaves the tool bar's permits as they were.
        if (set >= 0) ToolBar->UpdatePermit(set);
    }
    if (ProjectFrame) ProjectFrame->UpdatePermit();
    if (TabBar) TabBar->UpdatePermit();
    LockViews(ViewModelsOf(kind));

    UIPopupMenu->CloseMenu();
    ApplyGeqRights();
    CloseWindowsWithoutRight(kind);
    HideFrames();
}

void TFmMain::LockViews(unsigned char models) {
    const bool act = CheckPermission(kOpActiveCh) != 0;
    const auto grid = [](const TViewRow& row) { return row.kind == TViewKind::Patch || row.kind == TViewKind::Send; };
    const auto lock = [&](const TViewRow& row, IHvView& view) {
        const bool strip = IsStripKind(row.kind);
        const bool single = IsAnySingleKind(row.kind);
        // Hidden views keep their old lock state, so a view must go through a rights refresh after
        // it is shown; RevealHeld does this.
        if (strip && !view.ViewControl()->Visible()) return;
        if (single && !view.IsViewShown()) return;
        if (strip || row.kind == TViewKind::Meter) LockViewByRight(&view, row.right);
        // Single views know only locked or unlocked: any nonzero right unlocks them, whatever the
        // fader bits say.
        if (single)
            if (IHvBase* hv = HvBaseOf(view.ViewControl())) hv->SetLocked(ViewRight(row.right) == 0);
        if (strip || single) view.SetEnabledActCh(act || row.activeAlways);
        // The patch screens have no edit box of their own to close.
        if (row.kind != TViewKind::Patch) view.ExitEdit();
        if (row.kind == TViewKind::SimpleInput) view.SetControlUnit(IsMeterActive());
    };
    ForEachView(Views, models, [&](const TViewRow& row, IHvView& view) {
        if (!grid(row)) lock(row, view);
    });
    // The grids take the rights before their screens close their editors,
    // so an editor whose right is gone closes without committing.
    UpdateGridPermits();
    // For a grid page lock() comes down to ExitEdit on the send pages, which is why this pass can
    // wait until the grids have their rights.
    ForEachView(Views, models, [&](const TViewRow& row, IHvView& view) {
        if (grid(row)) lock(row, view);
    });
}
