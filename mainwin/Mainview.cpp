// View hosting: the strip views of the open model family in the client area,
// one screen at a time (a multi-channel view of a tab, with or without the
// single-channel view of its active channel, the meter view, the AEC view),
// the view state, and every operation that switches the screen.
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "Chtopology.h"
#include "Fmbuspanel.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmsimpleinputpanel.h"
#include "Hv470aecpanel.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470matrixpanel.h"
#include "Hv470meterpanel.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvclipboard.h"
#include "Hvcontroller.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Singlebuspanel.h"
#include "Singlecustompanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"

using namespace mainwin;

namespace {

// Every view sits at this logical point of the client area.
constexpr int kViewLeft = 10;
constexpr int kViewTop = 63;

void SetViewVisible(IHvView* view, bool v) {
    if (view) view->ViewControl()->SetVisible(v);
}

}  // namespace

void mainwin::CoverViewsUnderMeter(TConsoleViews& views) {
    TControl* meter = views[TViewId::Hv470MeterView] ? views[TViewId::Hv470MeterView]->ViewControl() : nullptr;
    const bool over = meter && meter->Visible();
    ForEachView(views, ViewModelsOf(GetAppData()->ModelKind), [&](const TViewRow& row, IHvView& v) {
        if (!IsStripKind(row.kind)) return;
        TControl* c = v.ViewControl();
        IHvBase* hv = HvBaseOf(c);
        if (!hv) return;
        // Only a view that the meter view hides whole: one that shows past
        // its edges goes on drawing.
        TRect both;
        const bool under = over && c->Visible() && c->Parent() == meter->Parent() &&
                           IntersectRect(both, c->BoundsRect(), meter->BoundsRect()) && both == c->BoundsRect();
        THvController* controller = hv->HvController();
        if (controller->Covered() == under) return;
        controller->SetCovered(under);
        // Uncovered on the screen: what it was sent meanwhile is drawn now,
        // and what it left to draw (Uncovered) goes into the picture too.
        if (under || !c->Visible()) return;
        v.Uncovered();
        hv->RefreshCmpImg(nullptr);
        c->Invalidate();
    });
}

// --- the two view sets --------------------------------------------------------------------------

void TFmMain::AdoptStripView(IHvView* view) {
    TControl* c = view->ViewControl();
    c->SetVisible(false);
    c->SetParent(ClientArea);
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EvtViewMouseDown(s, b, sh, x, y);
    };
}

void TFmMain::AdoptSingleView(IHvView* view) {
    SetSingleVisible(view, false);
    PlaceView(view);
    TControl* c = view->ViewControl();
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EvtViewMouseDown(s, b, sh, x, y);
    };
    // Put into the client area and then at once into the borrower, the
    // view's windows would be moved twice; the borrower alone takes it.
    if (!buildingForBorrower_) c->SetParent(ClientArea);
}

void TFmMain::MakeHv470Views() {
    // The input view is the first screen; the others are built when they are
    // first shown (or lend their strips to a view that is), so a start pays
    // for one view and not for eight.
    auto* input = new TFmHV470InputPanel(this);
    Views[Hv470InputView] = input;
    AdoptStripView(input);
    BindHv470InputPanelEvents();

    for (IHvFrame* f : {ChOptionFrame, DNotchOptionFrame, DynLibFrame, EqLibFrame})
        if (f) f->SetSimpleMode(MODEL_KIND_HV470);
}

// Each view is built at most once per set; what a view holds of the screen
// (data, active channel, rights, part on show) is given by its show, which
// every built view goes through before it is seen.
namespace {

template <class V, class... Args>
IHvView* BuiltOnce(TFmMain& main, IHvView*& slot, void (TFmMain::*adopt)(IHvView*), void (TFmMain::*bind)(),
                   const std::function<void(V&)>& init = {}, Args... args) {
    if (!slot) {
        auto* view = new V(&main, args...);
        slot = view;
        if (init) init(*view);
        (main.*adopt)(view);
        (main.*bind)();
    }
    return slot;
}

}  // namespace

// The bus and matrix views are built whole for a screen of their own, and
// without their strips when they are built only to lend some to a custom
// layer: each strip is then made when it is first needed, and the rest
// when the view is next asked for whole. Their shows make the strips the
// data shows and leave those it hides (on most desks the eight stereo bus
// strips; the matrix's mono strips of its stereo pairs and the stereo strips
// of its mono ones) to an idle step after the show.
IHvView* TFmMain::OpenViewBuilt(TViewKind kind) {
    // The views built on their first need, with their builders.
    struct TLazyView {
        TViewId id;
        IHvView* (TFmMain::*built)();
    };
    static constexpr TLazyView kLazy[] = {
        {Hv470BusView, &TFmMain::Hv470BusViewBuilt},
        {Hv470MatrixView, &TFmMain::Hv470MatrixViewBuilt},
        {Hv470CustomView, &TFmMain::Hv470CustomViewBuilt},
        {Hv470SingleInputView, &TFmMain::Hv470SingleInputViewBuilt},
        {Hv470SingleBusView, &TFmMain::Hv470SingleBusViewBuilt},
        {Hv470SingleMatrixView, &TFmMain::Hv470SingleMatrixViewBuilt},
        {Hv470SingleCustomView, &TFmMain::Hv470SingleCustomViewBuilt},
    };
    const unsigned char models = OpenModels();
    BuildOlderViews();
    for (const TViewRow& row : ViewRows()) {
        if (!(row.models & models) || row.kind != kind) continue;
        for (const TLazyView& lazy : kLazy)
            if (row.id != Unnamed && lazy.id == row.id) return (this->*lazy.built)();
        return Views.Of(row);
    }
    return nullptr;
}

IHvView* TFmMain::Hv470BusViewBuilt() {
    auto* v = As<TFmHV470BusPanel>(BuiltOnce<TFmHV470BusPanel>(*this, Views[Hv470BusView], &TFmMain::AdoptStripView,
                                                               &TFmMain::BindHv470BusPanelEvents, {}, false));
    if (v) v->MakeHiddenStripsLater();
    return Views[Hv470BusView];
}

IHvView* TFmMain::Hv470MatrixViewBuilt() {
    auto* v = As<TFmHV470MatrixPanel>(BuiltOnce<TFmHV470MatrixPanel>(
        *this, Views[Hv470MatrixView], &TFmMain::AdoptStripView, &TFmMain::BindHv470MatrixPanelEvents, {}, false));
    if (v) v->MakeHiddenStripsLater();
    return Views[Hv470MatrixView];
}

IHvView* TFmMain::Hv470CustomViewBuilt() {
    if (Views[Hv470CustomView]) return Views[Hv470CustomView];
    // The custom layers show the strips of the three views that own them.
    auto* input = As<TFmHV470InputPanel>(Views[Hv470InputView]);
    auto* bus = As<TFmHV470BusPanel>(BuiltOnce<TFmHV470BusPanel>(*this, Views[Hv470BusView], &TFmMain::AdoptStripView,
                                                                 &TFmMain::BindHv470BusPanelEvents, {}, false));
    auto* matrix = As<TFmHV470MatrixPanel>(BuiltOnce<TFmHV470MatrixPanel>(
        *this, Views[Hv470MatrixView], &TFmMain::AdoptStripView, &TFmMain::BindHv470MatrixPanelEvents, {}, false));
    if (!input || !bus || !matrix) return Views[Hv470CustomView];
    return BuiltOnce<TFmHV470CustomPanel>(*this, Views[Hv470CustomView], &TFmMain::AdoptStripView,
                                          &TFmMain::BindHv470CustomPanelEvents,
                                          [&](TFmHV470CustomPanel& v) { v.InitPanel(input, bus, matrix); });
}

IHvView* TFmMain::Hv470SingleInputViewBuilt() {
    return BuiltOnce<TFmHV470SingleInputPanel>(*this, Views[Hv470SingleInputView], &TFmMain::AdoptSingleView,
                                               &TFmMain::BindHv470SingleInputPanelEvents);
}

IHvView* TFmMain::Hv470SingleBusViewBuilt() {
    return BuiltOnce<TFmHV470SingleBusPanel>(*this, Views[Hv470SingleBusView], &TFmMain::AdoptSingleView,
                                             &TFmMain::BindHv470SingleBusPanelEvents);
}

IHvView* TFmMain::Hv470SingleMatrixViewBuilt() {
    return BuiltOnce<TFmHV470SingleMatrixPanel>(*this, Views[Hv470SingleMatrixView], &TFmMain::AdoptSingleView,
                                                &TFmMain::BindHv470SingleMatrixPanelEvents);
}

// The single custom view borrows the single input, bus and matrix views,
// each made when the view first shows a channel of its kind; the view lends
// it to itself at once, so it stays behind the borrower as when it was made
// first.
IHvView* TFmMain::Hv470SingleCustomViewBuilt() {
    if (Views[Hv470SingleCustomView]) return Views[Hv470SingleCustomView];
    Hv470CustomViewBuilt();
    const auto buildPart = [this](int part) -> TSingleViewBase* {
        // Set while the part is made, also when its making throws.
        struct TForBorrower {
            bool& flag;
            explicit TForBorrower(bool& f) : flag(f) { flag = true; }
            ~TForBorrower() { flag = false; }
        } forBorrower(buildingForBorrower_);
        TSingleViewBase* made = nullptr;
        switch (part) {
            case 0: {
                auto* input = As<TFmHV470SingleInputPanel>(Hv470SingleInputViewBuilt());
                if (input) input->SetSimpleMode(MODEL_KIND_HV470);
                made = input;
                break;
            }
            case 1: made = As<TFmHV470SingleBusPanel>(Hv470SingleBusViewBuilt()); break;
            case 2: made = As<TFmHV470SingleMatrixPanel>(Hv470SingleMatrixViewBuilt()); break;
            default: break;
        }
        return made;
    };
    return BuiltOnce<TFmHV470SingleCustomPanel>(*this, Views[Hv470SingleCustomView], &TFmMain::AdoptSingleView,
                                                &TFmMain::BindHv470SingleCustomPanelEvents,
                                                [&](TFmHV470SingleCustomPanel& v) {
                                                    v.InitPanel(buildPart);
                                                    if (ViewState.ViewTab() >= 4 && ViewState.ViewTab() <= 7)
                                                        v.DisplayPart = static_cast<int>(ViewState.ViewTab()) - 4;
                                                });
}

// The views are built as their first shows would build them; the strips are
// made as the views' own lists make them, without a parent while a view has
// no data, and the last step of a view parents those the data shows. The bus view
// first, then the single input view, then the matrix view: the screens in
// the order of their tabs. Their pictures are left to their first shows:
// written at idle, the three views' pictures held about 30 MB from the
// start for a few milliseconds of each first show (the pages of fresh
// memory met), and every first show stays well within its budget without.
std::vector<std::function<void()>> TFmMain::ShowPreparingSteps() {
    std::vector<std::function<void()>> steps;
    // A view of the open family, built (on another family its view, or none).
    const auto built = [this](TViewKind kind) { return [this, kind] { OpenViewBuilt(kind); }; };
    // Strip i (a mono strip, or the stereo strip of pair i) of a view built
    // already, when the data shows it; nothing when the view is not built.
    // Those the data hides are made after the view's first show, as
    // without the steps.
    const auto strip = [this](TViewId view, bool stereo, int i) {
        return [this, view, stereo, i] {
            auto* v = As<TPairedStripView>(OpenFamilyView(Views, view));
            if (!v || !v->Shows(*GetCurDataHv470(), i, stereo)) return;
            if (!stereo && i < v->Count) v->MadeMono(i);
            if (stereo && i < v->Count / 2) v->MadeStereo(i);
        };
    };
    // The handles of a hidden view made, with the data its tab would give it:
    // its handle's making parents the strips the data shows (the rest of
    // its first show, but the drawing). A view shown meanwhile has them.
    const auto handles = [this](TViewId view, int tab) {
        return [this, view, tab] {
            IHvView* v = OpenFamilyView(Views, view);
            auto* c = v ? dynamic_cast<TWinControl*>(v->ViewControl()) : nullptr;
            if (!c || c->Visible() || c->HandleAllocated() || !ClientArea->HandleAllocated()) return;
            GiveOutputViewData(*v, tab);
            c->HandleNeeded();
        };
    };
    const auto outputView = [&](TViewKind kind, TViewId view, int strips, int tab) {
        steps.push_back(built(kind));
        for (int i = 0; i < strips; ++i) steps.push_back(strip(view, false, i));
        for (int p = 0; p < strips / 2; ++p) steps.push_back(strip(view, true, p));
        steps.push_back(handles(view, tab));
    };
    outputView(TViewKind::Bus, TViewId::Hv470BusView, Hv470Ch::Bus.Count(), 2);
    steps.push_back(built(TViewKind::SingleInput));
    outputView(TViewKind::Matrix, TViewId::Hv470MatrixView, Hv470Ch::Matrix.Count(), 3);
    return steps;
}

void TFmMain::CreateHv470Views() {
    MakeHv470Views();
    GetAppData()->LocalIpAddr = GetMixerComm()->LocalIPAddr.load();
}

// The older family's views in the order they are built: each lender before
// the view that borrows from it, so that a borrower stands in front.
namespace {

constexpr TViewId kOlderViews[] = {TViewId::InputView,     TViewId::SimpleInputView,  TViewId::BusView,
                                   TViewId::MatrixView,    TViewId::CustomView,       TViewId::SingleInputView,
                                   TViewId::SingleBusView, TViewId::SingleMatrixView, TViewId::SingleCustomView};

}  // namespace

// A view that borrows from three others, which are built first (each once).
template <class V, class A, class B, class C>
V* TFmMain::NewBorrower(TViewId a, TViewId b, TViewId c) {
    for (TViewId lender : {a, b, c}) BuildOlderView(lender);
    auto* v = new V(this);
    v->InitPanel(As<A>(Views[a]), As<B>(Views[b]), As<C>(Views[c]));
    return v;
}

void TFmMain::BuildOlderView(TViewId id) {
    if (Views[id]) return;
    const auto strip = [this](TViewId at, IHvView* view, void (TFmMain::*bind)()) {
        Views[at] = view;
        AdoptStripView(view);
        (this->*bind)();
    };
    const auto single = [this](TViewId at, IHvView* view, void (TFmMain::*bind)()) {
        Views[at] = view;
        AdoptSingleView(view);
        (this->*bind)();
    };
    switch (id) {
        case InputView: strip(id, new TFmInputPanel(this), &TFmMain::BindInputPanelEvents); break;
        case SimpleInputView: strip(id, new TFmSimpleInputPanel(this), &TFmMain::BindSimpleInputPanelEvents); break;
        case BusView: strip(id, new TFmBusPanel(this), &TFmMain::BindBusPanelEvents); break;
        case MatrixView: strip(id, new TFmMatrixPanel(this), &TFmMain::BindMatrixPanelEvents); break;
        case CustomView:
            strip(
                id,
                NewBorrower<TFmCustomPanel, TFmInputPanel, TFmBusPanel, TFmMatrixPanel>(InputView, BusView, MatrixView),
                &TFmMain::BindCustomPanelEvents);
            break;
        case SingleInputView: single(id, new TSingleInputPanel(this), &TFmMain::BindSingleInputPanelEvents); break;
        case SingleBusView: single(id, new TSingleBusPanel(this), &TFmMain::BindSingleBusPanelEvents); break;
        case SingleMatrixView: single(id, new TSingleMatrixPanel(this), &TFmMain::BindSingleMatrixPanelEvents); break;
        case SingleCustomView:
            single(id,
                   NewBorrower<TSingleCustomPanel, TSingleInputPanel, TSingleBusPanel, TSingleMatrixPanel>(
                       SingleInputView, SingleBusView, SingleMatrixView),
                   &TFmMain::BindSingleCustomPanelEvents);
            break;
        default: break;
    }
}

void TFmMain::BuildOlderViews() {
    if (!(OpenModels() & kViewsOlder)) return;
    for (TViewId id : kOlderViews) BuildOlderView(id);
}

void TFmMain::CreateViews() {
    // The view of the model's input tab, which its first screen shows; the
    // others are built while idle (ChangeModel) or by the first show that
    // needs one, whichever comes first, all of them then.
    for (const TViewRow& row : ViewRows())
        if ((row.models & OpenModels()) && row.kind == OpenFamily().inputKind && row.id != Unnamed)
            BuildOlderView(row.id);
    for (IHvFrame* f : {ChOptionFrame, DNotchOptionFrame, DynLibFrame, EqLibFrame})
        if (f) f->SetSimpleMode(MODEL_KIND_HV680);
}

std::vector<std::function<void()>> TFmMain::OlderViewSteps() {
    std::vector<std::function<void()>> steps;
    for (TViewId id : kOlderViews)
        steps.push_back([this, id] {
            if (OpenModels() & kViewsOlder) BuildOlderView(id);
        });
    return steps;
}

void TFmMain::FreeHv470Views() { FreeViewsOf(Views, kViewsHv470); }

void TFmMain::FreeViews() { FreeViewsOf(Views, kViewsOlder); }

void TFmMain::FreeAllViews() {
    // Both sets, should the model kind have changed without the swap.
    FreeHv470Views();
    FreeViews();
    HideOptionFrames();
}

// --- placing and showing ------------------------------------------------------------------------

void TFmMain::PlaceView(IHvView* view) {
    if (!view) return;
    TControl* c = view->ViewControl();
    c->SetLeft(kViewLeft - ClientArea->HorzScrollBar()->Position());
    c->SetTop(kViewTop - ClientArea->VertScrollBar()->Position());
}

void TFmMain::RevealView(IHvView* view) {
    TControl* c = view->ViewControl();
    // Held, the controls that get their handles now (all of them, at a
    // view's first show) and those the rights change are drawn once each,
    // and the view's picture once, by the release (a rebuild as
    // RefreshCmpImg gives).
    RevealHeld(c, [&] {
        c->SetVisible(true);
        if (TabBar) TabBar->RefreshCustomTabs();
    });
}

void TFmMain::PlaceProjectFrame(IHvView* beside, int mode) {
    if (!ProjectFrame || !beside) return;
    TControl* frame = ProjectFrame->FrameControl();
    TControl* v = beside->ViewControl();
    frame->SetTop(v->Top());
    frame->SetLeft(v->Left() + v->Width() + 1);
    ProjectFrame->SetSimpleMode(mode);
    ProjectFrame->Refresh();
    frame->SetVisible(true);
}

void TFmMain::HideProjectFrame() {
    if (ProjectFrame) ProjectFrame->FrameControl()->SetVisible(false);
}

void TFmMain::DeleteRareViews(bool meter, bool aec) {
    for (const TViewRow& row : ViewRows()) {
        const bool rare = row.kind == TViewKind::Patch || row.kind == TViewKind::Send ||
                          (meter && row.kind == TViewKind::Meter) || (aec && row.kind == TViewKind::Aec);
        if (rare) DeleteView(Views.Of(row));
    }
    if (meter) CoverViewsUnderMeter(Views);
}

void TFmMain::HideOtherStripViews(IHvView* keep, bool keepMeter) {
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (IsStripKind(row.kind) && &v != keep) SetViewVisible(&v, false);
    });
    // Only the HV470 has them.
    DeleteRareViews(!keepMeter, true);
}

// The family's single views of the other tabs (those not shown by the tab of
// `view`), or all four behind the meter view.
namespace {

void HideSingles(std::initializer_list<IHvView*> views) {
    for (IHvView* v : views) SetSingleVisible(v, false);
}

}  // namespace

TFmMain::SingleViews TFmMain::FamilySingles() {
    const unsigned char models = OpenModels();
    return {ViewOfKind(Views, models, TViewKind::SingleInput), ViewOfKind(Views, models, TViewKind::SingleBus),
            ViewOfKind(Views, models, TViewKind::SingleMatrix), ViewOfKind(Views, models, TViewKind::SingleCustom)};
}

void TFmMain::DetachCustomModules() {
    ForEachView(Views, OpenModels(), [](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Custom && row.giveBack) row.giveBack(v);
    });
}

void TFmMain::EndStripShow(bool behindMeter) {
    // Made after the strip views, the meter view stays in front of them.
    if (behindMeter && Views[Hv470MeterView]) Views[Hv470MeterView]->ViewControl()->BringToFront();
    CoverViewsUnderMeter(Views);
    HideOptionFrames();
}

void TFmMain::ShowInputView(int tab) { ShowInputTab(tab, false); }
void TFmMain::ShowInputViewInMeterMode(int tab) {
    if (ViewState.ViewMode() == 2) ShowInputTab(tab, true);
}
void TFmMain::ShowBusView() { ShowBusTab(false); }
void TFmMain::ShowBusViewInMeterMode() {
    if (ViewState.ViewMode() == 2) ShowBusTab(true);
}
void TFmMain::ShowMatrixView() { ShowMatrixTab(false); }
void TFmMain::ShowMatrixViewInMeterMode() {
    if (ViewState.ViewMode() == 2) ShowMatrixTab(true);
}
void TFmMain::ShowCustomView() { ShowCustomTab(4, false); }
void TFmMain::ShowCustomNView(int tab) {
    if (tab >= 5 && IsCustomTab(OpenFamily(), tab)) ShowCustomTab(tab, false);
}
void TFmMain::ShowCustomViewInMeterMode(int tab) {
    if (ViewState.ViewMode() == 2) ShowCustomTab(tab, true);
}
void TFmMain::ShowHv180View() {
    if (GetAppData()->ModelKind == MODEL_KIND_HV180) ShowInputTab(0, false);
}

void TFmMain::ShowInputTab(int tab, bool behindMeter) {
    const BYTE kind = GetAppData()->ModelKind;
    const TModelFamily& family = FamilyOf(kind);
    const bool hv180 = kind == MODEL_KIND_HV180;
    // The older family has one input tab; the HV180's is its own view.
    SetViewTab(tab <= family.lastInputTab ? static_cast<unsigned>(tab) : 0);
    DetachCustomModules();
    IHvView* v = InputViewOf(Views, family);
    // A change between the HV680 and the HV180 keeps the set, whose other
    // views may wait to be built.
    if (!v) BuildOlderViews();
    v = InputViewOf(Views, family);
    if (!v) return;
    PlaceView(v);
    const int act = ViewState.TabActChNum(ViewState.ViewTab());
    family.giveMeter(*v);
    family.giveInputSystem(*v);
    family.giveCur(*v, act);
    if (auto* in = As<TFmHV470InputPanel>(v)) in->SetDisplayPart(ViewState.ViewTab() == 1 ? 2 : 1);
    (v->*family.refreshInput)();
    if (!behindMeter) {
        SetStatusChName(act);
        if (ViewState.ViewMode() == 1) ShowSingleInputView(ViewState.ViewTab());
    }
    if (hv180) PlaceProjectFrame(v, kind);
    RevealView(v);
    HideOtherStripViews(v, behindMeter);
    const SingleViews s = FamilySingles();
    HideSingles({s.bus, s.matrix, s.custom});
    if (behindMeter || ViewState.ViewMode() != 1) SetSingleVisible(s.input, false);
    // An input view behind the meter view leaves the project frame as it is.
    if (!hv180 && !(behindMeter && HasViewKind(family.views, TViewKind::Meter))) HideProjectFrame();
    EndStripShow(behindMeter);
}

void TFmMain::ShowBusTab(bool behindMeter) { ShowOutputTab(2, behindMeter); }
void TFmMain::ShowMatrixTab(bool behindMeter) { ShowOutputTab(3, behindMeter); }

void TFmMain::ShowOutputTab(int tab, bool behindMeter) {
    const bool bus = tab == 2;
    SetViewTab(static_cast<unsigned>(tab));
    DetachCustomModules();
    IHvView* v = OpenViewBuilt(bus ? TViewKind::Bus : TViewKind::Matrix);
    if (!v) return;
    PlaceView(v);
    GiveOutputViewData(*v, tab);
    bus ? v->RefreshBus() : v->RefreshMatrix();
    if (!behindMeter) {
        SetStatusChName(ViewState.TabActChNum(tab));
        if (ViewState.ViewMode() == 1) bus ? ShowSingleBusView() : ShowSingleMatrixView();
    }
    if (!bus) PlaceProjectFrame(v, GetAppData()->ModelKind);
    RevealView(v);
    HideOtherStripViews(v, behindMeter);
    const SingleViews s = FamilySingles();
    HideSingles({s.input, bus ? s.matrix : s.bus, s.custom});
    if (behindMeter || ViewState.ViewMode() != 1) SetSingleVisible(bus ? s.bus : s.matrix, false);
    if (bus) HideProjectFrame();
    EndStripShow(behindMeter);
}

void TFmMain::GiveOutputViewData(IHvView& v, int tab) {
    const TModelFamily& family = OpenFamily();
    family.giveMeter(v);
    tab == 2 ? family.giveBusSystem(v) : family.giveMatrixSystem(v);
    family.giveCur(v, ViewState.TabActChNum(tab));
}

void TFmMain::ShowCustomTab(int tab, bool behindMeter) {
    const TModelFamily& family = OpenFamily();
    SetViewTab(static_cast<unsigned>(tab));
    IHvView* v = OpenViewBuilt(TViewKind::Custom);
    if (!v) return;
    // A channel that has left the layer makes way for the layer's first one
    // (each test answers for its own family's layers only).
    const int was = ViewState.TabActChNum(tab);
    const bool inLayer = IsChInCustomLayer(tab, was) != 0 || IsChInCustomLayerOld(was) != 0;
    if (!inLayer) ViewState.SetTabActChNum(tab, TMainViewState::kNoChannel);
    PlaceView(v);
    // The HV470's views show one of its four layers.
    if (auto* c = As<TFmHV470CustomPanel>(v)) c->DisplayPart = tab - 4;
    if (auto* c = As<TFmHV470SingleCustomPanel>(Views[Hv470SingleCustomView])) c->DisplayPart = tab - 4;
    family.giveChData(*v, ViewState.TabActChNum(tab));
    v->Refresh();
    if (ViewState.TabActChNum(tab) == TMainViewState::kNoChannel) ViewState.SetTabActChNum(tab, v->GetActChNum());
    if (!behindMeter) {
        SetStatusChName(ViewState.TabActChNum(tab));
        if (ViewState.ViewMode() == 1) ShowSingleCustomView();
    }
    RevealView(v);
    HideOtherStripViews(v, behindMeter);
    const SingleViews s = FamilySingles();
    if (behindMeter) {
        HideSingles({s.input, s.bus, s.matrix, s.custom});
    } else if (ViewState.ViewMode() != 1) {
        // The single custom view shows one of the other three as its own.
        if (Shown(s.custom)) SetSingleVisible(s.custom, false);
        else HideSingles({s.input, s.bus, s.matrix});
    }
    EndStripShow(behindMeter);
}

void TFmMain::ShowMeterView() {
    if (!HasViewKind(OpenModels(), TViewKind::Meter)) return;
    SetViewTab(static_cast<unsigned>(ViewState.ViewTab()));
    if (!Views[Hv470MeterView]) {
        auto* meter = new TFmHV470MeterPanel(this);
        Views[Hv470MeterView] = meter;
        PlaceView(meter);
        meter->SetVisible(false);
        meter->SetParent(ClientArea);
        Hv470Records r;
        meter->SetLevelMeterData(&r.meter);
        meter->SetCurData(&r.cur);
        meter->RefreshMeter();
        meter->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            EvtViewMouseDown(s, b, sh, x, y);
        };
        BindHv470MeterPanelEvents();
    }
    RevealView(Views[Hv470MeterView]);
    HideSingles({Views[Hv470SingleInputView], Views[Hv470SingleBusView], Views[Hv470SingleMatrixView],
                 Views[Hv470SingleCustomView]});
    DeleteRareViews(false, true);
    CoverViewsUnderMeter(Views);
    HideOptionFrames();
}

void TFmMain::ShowAecView() {
    if (!HasViewKind(OpenModels(), TViewKind::Aec)) return;
    SetViewTab(static_cast<unsigned>(ViewState.ViewTab()));
    if (!Views[Hv470AecView]) {
        auto* aec = new TFmHV470AecPanel(this);
        Views[Hv470AecView] = aec;
        PlaceView(aec);
        aec->SetVisible(false);
        aec->SetParent(ClientArea);
        aec->SetCurData(GetCurDataHv470());
        aec->RefreshAec();
        BindHv470AecPanelEvents();
    } else if (!Views[Hv470AecView]->IsViewShown()) {
        // The meter ticks leave a hidden view out: it is filled as it shows.
        Views[Hv470AecView]->SetCurData(GetCurDataHv470());
        Views[Hv470AecView]->RefreshAec();
    }
    RevealView(Views[Hv470AecView]);
    HideSingles({Views[Hv470SingleInputView], Views[Hv470SingleBusView], Views[Hv470SingleMatrixView],
                 Views[Hv470SingleCustomView]});
    DeleteRareViews(true, false);
    HideOptionFrames();
}

void TFmMain::ShowTab(int d, bool behindMeter) {
    switch (d) {
        case 0:
        case 1: behindMeter ? ShowInputViewInMeterMode(d) : ShowInputView(d); break;
        case 2: behindMeter ? ShowBusViewInMeterMode() : ShowBusView(); break;
        case 3: behindMeter ? ShowMatrixViewInMeterMode() : ShowMatrixView(); break;
        case 4: behindMeter ? ShowCustomViewInMeterMode(4) : ShowCustomView(); break;
        case 5:
        case 6:
        case 7: behindMeter ? ShowCustomViewInMeterMode(d) : ShowCustomNView(d); break;
        default: break;
    }
}

void TFmMain::ReshowStripView(int single) {
    if (TabBar) (TabBar->*OpenFamily().stripTabs)();
    SetViewTab(static_cast<unsigned>(ViewState.ViewTab()));
    if (single == 0) {
        HideOptionFrames();
        HideSingleViews();
    }
    ShowTab(ViewState.ViewTab(), false);
    // In the single mode the tab's show has shown its single view already.
    if (single != 1 || ViewState.ViewMode() == 1) return;
    switch (ViewState.ViewTab()) {
        case 0: ShowSingleInputView(0); break;
        case 1: ShowSingleInputView(1); break;
        case 2: ShowSingleBusView(); break;
        case 3: ShowSingleMatrixView(); break;
        case 4:
        case 5:
        case 6:
        case 7: ShowSingleCustomView(); break;
        default: break;
    }
}

void TFmMain::ReturnToStripView(int single) {
    if (TabBar) (TabBar->*OpenFamily().stripTabs)();
    SetViewTab(static_cast<unsigned>(ViewState.ViewTab()));
    if (single == 0) HideOptionFrames();
    ShowTab(ViewState.ViewTab(), false);
    if (single == 0) HideSingleViews();
}

// --- tabs, menu checks and tab buttons ----------------------------------------------------------

void TFmMain::SetViewTab(unsigned tab) {
    ViewState.SetPrevViewTab(ViewState.ViewTab());
    const BYTE kind = GetAppData()->ModelKind;
    // A strip, meter or AEC screen: the patch and send tool buttons are up.
    if (ToolBar) {
        ToolBar->ImBtnPaten->SetDown(false);
        ToolBar->ImBtnSend->SetDown(false);
    }
    if (kind == MODEL_KIND_HV470) {
        if (TabBar) TabBar->ShowStripTabs();
        if (tab <= 7) ViewState.SetViewTab(static_cast<int>(tab));
        switch (tab) {
            case 0:
                CheckInputMenuItem();
                PressInputTab();
                break;
            case 1:
                CheckInputMenuItem();
                PressInputNTab(1);
                break;
            case 2:
                CheckBusMenuItem();
                PressBusTab();
                break;
            case 3:
                CheckMatrixMenuItem();
                PressMatrixTab();
                break;
            case 4:
                CheckCustomMenuItem();
                PressCustomTab();
                break;
            case 5:
            case 6:
            case 7:
                CheckCustomMenuItem();
                PressCustomNTab(static_cast<int>(tab));
                break;
            default: break;
        }
        if (Clipboard) {
            if (static_cast<int>(tab) != ViewState.PrevViewTab()) Clipboard->ClearUndoRecords();
            if (ViewState.ViewMode() == 2) Clipboard->ClearUndoRecords();
            if (ViewState.ViewMode() == 5) Clipboard->ClearUndoRecords();
        }
        return;
    }
    switch (tab) {
        case 0:
            ViewState.SetViewTab(0);
            if (kind == MODEL_KIND_HV680) {
                CheckInputMenuItem();
                PressInputTab();
            } else if (kind == MODEL_KIND_HV180) {
                CheckHv180MenuItem();
                HideTabBar();
            }
            break;
        case 2:
            ViewState.SetViewTab(2);
            CheckBusMenuItem();
            PressBusTab();
            break;
        case 3:
            ViewState.SetViewTab(3);
            CheckMatrixMenuItem();
            PressMatrixTab();
            break;
        case 4:
            ViewState.SetViewTab(4);
            CheckCustomMenuItem();
            PressCustomTab();
            break;
        default: break;
    }
    if (Clipboard) {
        if (static_cast<int>(tab) != ViewState.PrevViewTab()) Clipboard->ClearUndoRecords();
        if (ViewState.ViewMode() == 2) Clipboard->ClearUndoRecords();
    }
}

namespace {

// The name of the View item of a mode: multi, single, meter or AEC.
const char* ItemOfMode(int mode, const char* multi, const char* single, const char* meter = "UIMenuViewMeter",
                       const char* aec = "UIMenuViewAEC") {
    switch (mode) {
        case 0: return multi;
        case 1: return single;
        case 2: return meter;
        case 5: return aec;
        default: return nullptr;
    }
}

}  // namespace

void TFmMain::CheckInputMenuItem() {
    const bool two = ViewState.ViewTab() == 1;
    CheckNamedItem(ItemOfMode(ViewState.ViewMode(), two ? "UIMenuViewMultiInput2" : "UIMenuViewMultiInput",
                              two ? "UIMenuViewChInput2" : "UIMenuViewChInput"));
}

void TFmMain::CheckHv180MenuItem() {
    CheckNamedItem(ItemOfMode(ViewState.ViewMode(), "UIMenuViewMultiHv180", "UIMenuViewChHv180", nullptr, nullptr));
}

void TFmMain::CheckBusMenuItem() {
    CheckNamedItem(ItemOfMode(ViewState.ViewMode(), "UIMenuViewMultiMix", "UIMenuViewChMix"));
}

void TFmMain::CheckMatrixMenuItem() {
    CheckNamedItem(ItemOfMode(ViewState.ViewMode(), "UIMenuViewMultiMtrx", "UIMenuViewChMtrx"));
}

void TFmMain::CheckCustomMenuItem() {
    if (ViewState.ViewTab() < 4 || ViewState.ViewTab() > 7) {
        if (ViewState.ViewMode() == 2 || ViewState.ViewMode() == 5)
            CheckNamedItem(ViewState.ViewMode() == 2 ? "UIMenuViewMeter" : "UIMenuViewAEC");
        return;
    }
    const char* const multi[] = {"UIMenuViewMultiCustom", "UIMenuViewMultiCustom2", "UIMenuViewMultiCustom3",
                                 "UIMenuViewMultiCustom4"};
    const char* const single[] = {"UIMenuViewChCustom", "UIMenuViewChCustom2", "UIMenuViewChCustom3",
                                  "UIMenuViewChCustom4"};
    CheckNamedItem(ItemOfMode(ViewState.ViewMode(), multi[ViewState.ViewTab() - 4], single[ViewState.ViewTab() - 4]));
}

namespace {

// Presses `down` and releases every other strip tab but those in `keep`;
// the bar shows, except in meter and AEC mode.
void PressTab(TFmMainTabPnl* bar, TImageBtn* down, std::initializer_list<TImageBtn*> keep, int viewMode) {
    if (!bar) return;
    for (TImageBtn* b : {bar->ImBtnInput, bar->ImBtnInput2, bar->ImBtnMix, bar->ImBtnMatrix, bar->ImBtnCustom,
                         bar->ImBtnCustom2, bar->ImBtnCustom3, bar->ImBtnCustom4}) {
        if (b == down) continue;
        if (std::find(keep.begin(), keep.end(), b) != keep.end()) continue;
        b->SetDown(false);
    }
    if (down) down->SetDown(true);
    bar->SetVisible(viewMode != 2 && viewMode != 5);
}

}  // namespace

void TFmMain::PressInputTab() {
    if (TabBar) PressTab(TabBar, TabBar->ImBtnInput, {TabBar->ImBtnInput2}, ViewState.ViewMode());
}

void TFmMain::PressInputNTab(int n) {
    if (TabBar) PressTab(TabBar, n == 1 ? TabBar->ImBtnInput2 : TabBar->ImBtnInput, {}, ViewState.ViewMode());
}

void TFmMain::HideTabBar() {
    if (TabBar) TabBar->SetVisible(false);
}

void TFmMain::PressBusTab() {
    if (TabBar) PressTab(TabBar, TabBar->ImBtnMix, {}, ViewState.ViewMode());
}

void TFmMain::PressMatrixTab() {
    if (TabBar) PressTab(TabBar, TabBar->ImBtnMatrix, {}, ViewState.ViewMode());
}

void TFmMain::PressCustomTab() {
    if (TabBar) PressTab(TabBar, TabBar->ImBtnCustom, {}, ViewState.ViewMode());
}

void TFmMain::PressCustomNTab(int tab) {
    if (!TabBar) return;
    TImageBtn* const custom[] = {TabBar->ImBtnCustom, TabBar->ImBtnCustom2, TabBar->ImBtnCustom3, TabBar->ImBtnCustom4};
    PressTab(TabBar, tab >= 4 && tab <= 7 ? custom[tab - 4] : nullptr, {}, ViewState.ViewMode());
}

// --- a press on a view --------------------------------------------------------------------------

void TFmMain::EvtViewMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbRight) return;
    const BYTE kind = GetAppData()->ModelKind;
    const auto park = [](TWinControl* target) {
        if (target && target->CanFocus()) target->SetFocus();
    };
    TWinControl* single = ToolBar ? ToolBar->ImBtnChCont : nullptr;
    if (kind == MODEL_KIND_HV180) {
        park(single);
        return;
    }
    if (ViewState.ViewMode() == 2) {
        park(single);
        return;
    }
    if (!TabBar || !TabBar->Enabled()) return;
    switch (ViewState.ViewTab()) {
        case 0: park(TabBar->ImBtnInput); break;
        case 2: park(TabBar->ImBtnMix); break;
        case 3: park(TabBar->ImBtnMatrix); break;
        case 4: park(TabBar->ImBtnCustom); break;
        case 5:
        case 6:
        case 7: {
            // A tab past the family's custom tabs parks on its one custom tab.
            TImageBtn* const custom[] = {TabBar->ImBtnCustom, TabBar->ImBtnCustom2, TabBar->ImBtnCustom3,
                                         TabBar->ImBtnCustom4};
            const int tab = ViewState.ViewTab();
            park(custom[IsCustomTab(FamilyOf(kind), tab) ? tab - 4 : 0]);
            break;
        }
        default:
            if (kind != MODEL_KIND_HV470) park(TabBar->ImBtnCustom);
            break;
    }
}
