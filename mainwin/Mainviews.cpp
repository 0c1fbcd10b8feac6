// The rows of the views the main window hosts, and the loops that need only
// the rows.
#include "Mainviews.h"

#include <vector>

#include "Fmcustompanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpatchpanel.h"
#include "Hv470insertpatchpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hv470singlecustompanel.h"
#include "Inpatchpnl.h"
#include "Inspatchpnl.h"
#include "Mainbind.h"
#include "Maineditpatch.h"
#include "Maineditsend.h"
#include "Mainfamily.h"
#include "Mainform.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mixerdata.h"
#include "Outpatchpnl.h"
#include "Sendgridpnl.h"
#include "Singlecustompanel.h"

using namespace mainwin;

namespace {

using V = TViewId;
using K = TViewKind;

// The member function is a template argument, so each borrower class gets a plain function whose
// address fits the row's giveBack pointer, with no captured state.
template <class P, void (P::*Give)()>
void GiveBack(IHvView& view) {
    // As gives null when the view's control is not a P, and nothing is detached then.
    if (auto* p = As<P>(&view)) (p->*Give)();
}

// A page of the patch or send screen, owned by the window; a page whose
// grid tells of the cell under the mouse tells the window.
template <class Page>
THv470PatchHost* MakePage(TFmMain& main) {
    // The form is handed to the constructor as the page's owner; the page is not yet placed, and
    // its grid's events are attached by the row's separate bind step.
    auto* page = new Page(&FormOf(main));
    // The test is made at compile time for each Page: for a class without a MainForm member the
    // assignment is dropped, so such pages still compile with this one maker.
    if constexpr (requires { page->MainForm; }) page->MainForm = &FormOf(main);
    return page;
}

// A send page's grid: its switch, level and pan cells to the handlers of
// its sends.
template <auto Switch, auto Level, auto Pan>
void BindSendGrid(THv470PatchHost& page, TFmMain& main) {
    // The bus and matrix send pages host the same grid class and differ only in the three
    // handlers, which come as template arguments so that each instance is a plain function for the
    // row's bind pointer. A page whose frame is of another class is left unbound.
    if (auto* f = page.FrameAs<TSendGridPnl>()) {
        f->OnInputGrpChange = Bound<Switch>(&main);
        f->OnInputValueChange = Bound<Level>(&main);
        f->OnInputPanChange = Bound<Pan>(&main);
    }
}

// In the order the rights refresh and the repaint have always run them:
// the multi views, the single views, then the HV470's meter, AEC, patch and
// send screens. The HV680 and the HV180 share the older views; the HV180's
// input is its own view and its single INPUT view has its own right.
const TViewRow kRows[] = {
    {.name = "Input",
     .id = V::InputView,
     .models = kViewsOlder,
     .kind = K::Input,
     .right = kOpEditMultiInput,
     .ticks = true},
    {.name = "SimpleInput",
     .id = V::SimpleInputView,
     .models = kViewsOlder,
     .kind = K::SimpleInput,
     .right = kOpEditHv180Multi,
     .activeAlways = true,
     .ticks = true},
    {.name = "Bus", .id = V::BusView, .models = kViewsOlder, .kind = K::Bus, .right = kOpEditMultiBus, .ticks = true},
    {.name = "Matrix",
     .id = V::MatrixView,
     .models = kViewsOlder,
     .kind = K::Matrix,
     .right = kOpEditMultiMatrix,
     .ticks = true},
    {.name = "Custom",
     .id = V::CustomView,
     .models = kViewsOlder,
     .kind = K::Custom,
     .right = kOpEditMultiCustom,
     .ticks = true,
     .giveBack = GiveBack<TFmCustomPanel, &TFmCustomPanel::DetachModule>},
    {.name = "SingleInput",
     .id = V::SingleInputView,
     .models = kViewsHv680,
     .kind = K::SingleInput,
     .right = kOpEditSingleInput,
     .multi = V::InputView},
    {.name = "SingleInput",
     .id = V::SingleInputView,
     .models = kViewsHv180,
     .kind = K::SingleInput,
     .right = kOpEditHv180Single,
     .activeAlways = true,
     .multi = V::SimpleInputView},
    {.name = "SingleBus",
     .id = V::SingleBusView,
     .models = kViewsOlder,
     .kind = K::SingleBus,
     .right = kOpEditSingleBus,
     .multi = V::BusView},
    {.name = "SingleMatrix",
     .id = V::SingleMatrixView,
     .models = kViewsOlder,
     .kind = K::SingleMatrix,
     .right = kOpEditSingleMatrix,
     .multi = V::MatrixView},
    {.name = "SingleCustom",
     .id = V::SingleCustomView,
     .models = kViewsOlder,
     .kind = K::SingleCustom,
     .right = kOpEditSingleCustom,
     .multi = V::CustomView,
     .giveBack = GiveBack<TSingleCustomPanel, &TSingleCustomPanel::DetachPanel>},

    {.name = "Hv470Input",
     .id = V::Hv470InputView,
     .models = kViewsHv470,
     .kind = K::Input,
     .right = kOpEditMultiInput,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Bus",
     .id = V::Hv470BusView,
     .models = kViewsHv470,
     .kind = K::Bus,
     .right = kOpEditMultiBus,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Matrix",
     .id = V::Hv470MatrixView,
     .models = kViewsHv470,
     .kind = K::Matrix,
     .right = kOpEditMultiMatrix,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Custom",
     .id = V::Hv470CustomView,
     .models = kViewsHv470,
     .kind = K::Custom,
     .right = kOpEditMultiCustom,
     .ticks = true,
     .giveBack = GiveBack<TFmHV470CustomPanel, &TFmHV470CustomPanel::DetachModule>},
    {.name = "Hv470SingleInput",
     .id = V::Hv470SingleInputView,
     .models = kViewsHv470,
     .kind = K::SingleInput,
     .right = kOpEditSingleInput,
     .multi = V::Hv470InputView},
    {.name = "Hv470SingleBus",
     .id = V::Hv470SingleBusView,
     .models = kViewsHv470,
     .kind = K::SingleBus,
     .right = kOpEditSingleBus,
     .multi = V::Hv470BusView,
     .drawsSwitches = true},
    {.name = "Hv470SingleMatrix",
     .id = V::Hv470SingleMatrixView,
     .models = kViewsHv470,
     .kind = K::SingleMatrix,
     .right = kOpEditSingleMatrix,
     .multi = V::Hv470MatrixView},
    {.name = "Hv470SingleCustom",
     .id = V::Hv470SingleCustomView,
     .models = kViewsHv470,
     .kind = K::SingleCustom,
     .right = kOpEditSingleCustom,
     .multi = V::Hv470CustomView,
     .giveBack = GiveBack<TFmHV470SingleCustomPanel, &TFmHV470SingleCustomPanel::DetachPanel>},
    {.name = "Hv470Meter",
     .id = V::Hv470MeterView,
     .models = kViewsHv470,
     .kind = K::Meter,
     .right = kOpEditMeter,
     .ticks = true},
    {.name = "Hv470Aec", .id = V::Hv470AecView, .models = kViewsHv470, .kind = K::Aec},
    // The patch and send screens' pages, each with its tab and View item.
    {.name = "Hv470InPatch",
     .id = V::Hv470InPatchView,
     .models = kViewsHv470,
     .kind = K::Patch,
     .ticks = true,
     .tab = 0,
     .tabButton = "ImBtnInputPatch",
     .menuItem = "UIMenuViewPatchIn",
     .caption = 1988,
     .make = MakePage<TFmHV470InputPatchPanel>,
     .bind =
         [](THv470PatchHost& page, TFmMain& main) {
             // The lambda captures nothing, which lets it convert to the row's bind pointer; what
             // it needs comes in through page and main.
             if (auto* f = page.FrameAs<TFmInPatchPnl>())
                 f->OnInputGrpChange = Bound<&TPatchEditHandlers::EvtInputPatchChange>(&main);
         }},
    {.name = "Hv470OutPatch",
     .id = V::Hv470OutPatchView,
     .models = kViewsHv470,
     .kind = K::Patch,
     .ticks = true,
     .tab = 1,
     .tabButton = "ImBtnOutputPatch",
     .menuItem = "UIMenuViewPatchOut",
     .caption = 1989,
     .make = MakePage<TFmHV470OutputPatchPanel>,
     .bind =
         [](THv470PatchHost& page, TFmMain& main) {
             // The output grid raises two events, one for patch cells and one for parameters, and
             // each has its own handler in the window.
             if (auto* f = page.FrameAs<TFmOutPatchPnl>()) {
                 f->OnInputGrpChange = Bound<&TPatchEditHandlers::EvtOutputPatchChange>(&main);
                 f->OnParamGrpChange = Bound<&TPatchEditHandlers::EvtParamPatchChange>(&main);
             }
         }},
    // The insert page's tab and item stay hidden.
    {.name = "Hv470InsPatch",
     .id = V::Hv470InsPatchView,
     .models = kViewsHv470,
     .kind = K::Patch,
     .tab = 2,
     .tabButton = "ImBtnInsPatch",
     .menuItem = "UIMenuViewPatchIns",
     .caption = 1990,
     .hidden = true,
     .make = MakePage<TFmHV470InsertPatchPanel>,
     .bind =
         [](THv470PatchHost& page, TFmMain& main) {
             if (auto* f = page.FrameAs<TFmInsPatchPnl>())
                 f->OnInsGrpChange = Bound<&TPatchEditHandlers::EvtInsPatchChange>(&main);
         }},
    {.name = "Hv470SendBus",
     .id = V::Hv470SendBusView,
     .models = kViewsHv470,
     .kind = K::Send,
     .ticks = true,
     .tab = 0,
     .tabButton = "ImBtnSendBus",
     .menuItem = "UIMenuViewSendBus",
     .caption = 1993,
     .make = MakePage<TFmHV470SendBusPanel>,
     .bind = BindSendGrid<&TSendEditHandlers::EvtSendAuxSwitchChange, &TSendEditHandlers::EvtSendAuxChange,
                          &TSendEditHandlers::EvtSendAuxPanChange>},
    {.name = "Hv470SendMtx",
     .id = V::Hv470SendMtxView,
     .models = kViewsHv470,
     .kind = K::Send,
     .ticks = true,
     .tab = 1,
     .tabButton = "ImBtnSendMtx",
     .menuItem = "UIMenuViewSendMtx",
     .caption = 1994,
     .make = MakePage<TFmHV470SendMtxPanel>,
     .bind = BindSendGrid<&TSendEditHandlers::EvtSendMtxSwitchChange, &TSendEditHandlers::EvtSendMtxChange,
                          &TSendEditHandlers::EvtSendMtxPanChange>},
};

// The slot of each row: a named view's is its id's, shared by the rows that
// name it; a view without an id has one of its own, after those of the ids.
struct TSlots {
    // Slot number by row position: element i belongs to kRows[i]. SlotOf relies on this, so the
    // constructor must add exactly one entry per row, in table order.
    std::vector<int> ofRow;
    // Starts after the slots kept for the ids and grows by one for each unnamed row; the final
    // value is the size of every TConsoleViews.
    int count = kViewIds;
    TSlots() {
        // A named row takes its id less one, so the two SingleInput rows get the same slot. An
        // unnamed row takes the count before it is raised: the first gets kViewIds, the next
        // kViewIds + 1.
        for (const TViewRow& row : kRows)
            ofRow.push_back(row.id != TViewId::Unnamed ? static_cast<int>(row.id) - 1 : count++);
    }
};
// Built once, on the first call, and unchanged afterwards, so slot numbers stay the same for each
// TConsoleViews made.
const TSlots& Slots() {
    static const TSlots table;
    return table;
}

// The row's position comes from its address, so the argument must be an element of kRows itself. A
// copied TViewRow would give a meaningless index; pass rows on by reference or pointer.
int SlotOf(const TViewRow& row) { return Slots().ofRow[&row - kRows]; }

}  // namespace

// The span refers to the static table, so row addresses taken from it stay valid and can be passed
// to TConsoleViews::Of.
std::span<const TViewRow> ViewRows() { return kRows; }

// Where rows share an id the first one wins: SingleInputView gives the HV680 row, with
// kOpEditSingleInput, even while an HV180 is open. Code that needs the right or multi view of the
// open model must loop over the rows by models instead.
const TViewRow* RowOf(TViewId id) {
    for (const TViewRow& row : kRows)
        if (id != TViewId::Unnamed && row.id == id) return &row;
    return nullptr;
}

// Tab numbers repeat between the two screens, so the kind is needed as well: tab 1 is
// Hv470OutPatch for Patch and Hv470SendMtx for Send. The IsGridKind test keeps out other rows,
// whose tab is left at -1. Hidden pages are found too.
const TViewRow* GridPage(TViewKind kind, int tab) {
    for (const TViewRow& row : kRows)
        if (IsGridKind(row.kind) && row.kind == kind && row.tab == tab) return &row;
    return nullptr;
}

// Every kind other than Send gives 3, so call it only with a grid kind.
int GridScreenOf(TViewKind kind) { return kind == K::Send ? 4 : 3; }

// Every slot starts null, meaning no view exists yet. The size comes from the table, so unnamed
// rows have their place from the start.
TConsoleViews::TConsoleViews() : slots_(Slots().count, nullptr) {}
// Unnamed names no slot (at() throws).
IHvView*& TConsoleViews::operator[](TViewId id) { return slots_.at(static_cast<size_t>(id) - 1); }
// The subtraction is unsigned: an id of value 0 wraps to the largest size_t, which at() rejects by
// throwing.
IHvView* TConsoleViews::operator[](TViewId id) const { return slots_.at(static_cast<size_t>(id) - 1); }
// Returns the slot by reference so that a caller can set or empty it, as DeleteView does. The
// index comes from the table and is not range-checked here.
IHvView*& TConsoleViews::Of(const TViewRow& row) { return slots_[SlotOf(row)]; }
IHvView* TConsoleViews::Of(const TViewRow& row) const { return slots_[SlotOf(row)]; }

// The set comes from the model's family entry, so a model's views are chosen there and not by a
// switch here.
unsigned char ViewModelsOf(BYTE modelKind) { return FamilyOf(modelKind).views; }

// The custom view is left out because it only borrows strips; IsStripKind adds it for callers that
// want both.
bool IsMultiKind(TViewKind kind) {
    return kind == K::Input || kind == K::SimpleInput || kind == K::Bus || kind == K::Matrix;
}

bool IsSingleKind(TViewKind kind) { return kind == K::SingleInput || kind == K::SingleBus || kind == K::SingleMatrix; }

// Stops at the first row that matches, even if its slot is null, so null means either that no row
// fits or that the view does not exist now. HasViewKind tells the two apart.
IHvView* ViewOfKind(const TConsoleViews& views, unsigned char models, TViewKind kind) {
    for (const TViewRow& row : kRows)
        if ((row.models & models) && row.kind == kind) return views.Of(row);
    return nullptr;
}

// The test is a plain function pointer, so predicates such as IsStripKind or IsChannelScreenKind
// can be passed directly, but a capturing lambda cannot.
bool AnyView(const TConsoleViews& views, unsigned char models, bool (*test)(TViewKind), bool visible) {
    for (const TViewRow& row : kRows) {
        if (!(row.models & models) || !test(row.kind)) continue;
        IHvView* view = views.Of(row);
        // Existence is enough unless visible is set; then the control's own Visible() decides, not
        // IsViewShown(), which Shown uses.
        if (view && (!visible || view->ViewControl()->Visible())) return true;
    }
    return false;
}

// Reads only the table, never whether the view exists. SimpleInput has models 3 (kViewsOlder), so
// the HV680's set, 1, also gives true for it; Meter has 4, and 1 & 4 is 0, so that gives false.
bool HasViewKind(unsigned char models, TViewKind kind) {
    for (const TViewRow& row : kRows)
        if ((row.models & models) && row.kind == kind) return true;
    return false;
}

void FreeViewsOf(TConsoleViews& views, unsigned char models) {
    // This pass must finish before anything is deleted. Input comes before Custom in the table, so
    // with a single loop the lender would be gone by the time the custom view gave its strips
    // back.
    ForEachView(views, models, [](const TViewRow& row, IHvView& view) {
        if (row.giveBack) row.giveBack(view);
    });
    // Rows may share a slot: for kViewsOlder both SingleInput rows match. DeleteView empties the
    // slot on the first, so the second finds null and does nothing, and no view is freed twice.
    for (const TViewRow& row : kRows)
        if (row.models & models) DeleteView(views.Of(row));
}
