// The active channel of each tab: recording the PC's selection in the data
// image for the console, following the channel the console selects, and the
// single-channel views that show the active channel.
#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Chmap.h"
#include "Chtopology.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Setdata.h"
#include "Singlebuspanel.h"
#include "Singlecustompanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"
#include "Swpanel.h"

using namespace mainwin;

namespace {

// Protocol channel types.
constexpr int kTypeInput = 1;
constexpr int kTypeBus = 2;
// The types from here to kTypeTbOsc (3 to 6) must stay consecutive, because NotifyActiveChannel
// tests them as one range.
constexpr int kTypeMain = 3;
constexpr int kTypeAir = 4;
constexpr int kTypeAnn = 5;
constexpr int kTypeTbOsc = 6;
constexpr int kTypeMatrix = 7;
constexpr int kTypeRev = 14;
constexpr int kTypeCh85 = 16;
constexpr int kTypeInput33 = 17;
constexpr int kTypeNone = 127;

// The result starts as kTypeNone, so an index for which ChIndexToTypeNo writes no type comes back
// as 127, and callers test for that before they use the channel.
int TypeOf(int ch, BYTE kind) {
    int type = kTypeNone;
    ChIndexToTypeNo(ch, kind, &type, nullptr);
    return type;
}

// Shows a single view with the rights of the moment. Held, the controls
// that get their handles now (all of them, at the view's first show) and
// those the rights change are drawn once each, and the view's picture once,
// by the release (a rebuild as RefreshCmpImg gives).
void RevealSingle(TFmMain& main, IHvView* view) {
    main.RevealHeld(view->ViewControl(), [view] { SetSingleVisible(view, true); });
}

// Marks the channel only on a strip view that is showing. A hidden view, or one of another class,
// keeps the channel it had.
void SetActCh(IHvView* view, int ch) {
    if (auto* v = As<TStripView>(view); v && v->Visible()) v->SetActChNum(ch);
}

}  // namespace

// --- the PC's selection into the data ------------------------------------------------------------

void TFmMain::NotifyActiveChannel() {
    // Lives to the end of the function, so the reads of the config and the Set calls below all run
    // inside it.
    TDataCriticalSection scope(true);
    const APP_CONFIG_DATA* cfg = GetAppData();
    const BYTE kind = cfg->ModelKind;
    const BYTE link = cfg->ConnectMode;
    const int ch = ViewState.ActChNum();
    // Done before the link is tested, so the library frames follow the PC's selection offline too.
    for (IHvFrame* lib : {EqLibFrame, DynLibFrame})
        if (lib) lib->SetCh(ch);

    // Tab 2 holds both reverb and other channels, so the checked menu item depends on the channel
    // as well as on the view mode. For a reverb channel, mode 1 is the single view and every other
    // mode counts as the multi view.
    if (kind == MODEL_KIND_HV470 && ViewState.ViewTab() == 2) {
        if (IsRevCh(ch)) {
            CheckNamedItem(ViewState.ViewMode() == 1 ? "UIMenuViewChRev" : "UIMenuViewMultiRev");
        } else {
            // Stays null for a mode, patch tab or send tab that is not listed, and that null is
            // what CheckNamedItem gets.
            const char* item = nullptr;
            switch (ViewState.ViewMode()) {
                case 0: item = "UIMenuViewMultiMix"; break;
                case 1: item = "UIMenuViewChMix"; break;
                case 2: item = "UIMenuViewMeter"; break;
                case 3:
                    item = ViewState.PatchTab() == 0   ? "UIMenuViewPatchIn"
                           : ViewState.PatchTab() == 1 ? "UIMenuViewPatchOut"
                                                       : nullptr;
                    break;
                case 4:
                    item = ViewState.SendTab() == 0   ? "UIMenuViewSendBus"
                           : ViewState.SendTab() == 1 ? "UIMenuViewSendMtx"
                                                      : nullptr;
                    break;
                case 5: item = "UIMenuViewAEC"; break;
                default: break;
            }
            CheckNamedItem(item);
        }
    }

    // The selection is the console's business only while linked online.
    const TModelFamily& family = FamilyOf(kind);
    // Returning here also leaves NotifiedChNum and the previous tab and mode untouched, so the
    // first call after the link comes up compares with the last selection recorded while linked.
    if (link != CONNECT_MODE_ONLINE || family.rightsFlag() != 1 || family.pcLink() != 1) return;

    const bool customTab = IsCustomTab(family, ViewState.ViewTab());
    // A result other than 0 is a failure. It is logged and the selection below is still written.
    if (SetCustomLayerSwData(link, customTab ? 1 : 0) != 0) LogSetNg("SetCustomLayerSw()");

    // The HV470 takes channel, tab and mode in one call, each with its previous value. The call is
    // made only when the channel or the tab differs from the record: channel 5 on tab 0 twice in a
    // row writes once, and moving to tab 4 with channel 5 still active writes again. A change of
    // view mode alone writes nothing.
    if (kind == MODEL_KIND_HV470) {
        const int type = TypeOf(ch, kind);
        // Channel 85 has no console selection; a tab without a channel
        // selects nothing.
        if (type != kTypeCh85 && type != kTypeNone &&
            (ViewState.ViewTab() != ViewState.PrevViewTab() || ViewState.NotifiedChNum() != ch)) {
            if (SetCustomLayerSwDataHv470(link, static_cast<BYTE>(ch), ViewState.NotifiedChNum(),
                                          static_cast<BYTE>(ViewState.ViewTab()), ViewState.PrevViewTab(),
                                          ViewState.ViewMode(), ViewState.PrevViewMode()) != 0)
                LogSetNg("TFmMain::NotifyActiveChannel() ChNumber = %d", ch);
        }
        // Recorded also for a channel that was not sent. Going from channel 5 to one of type
        // kTypeCh85 and back to 5 is therefore seen as a change, and 5 is sent again.
        ViewState.SetNotifiedChNum(static_cast<BYTE>(ch));
        ViewState.SetPrevViewTab(ViewState.ViewTab());
        ViewState.SetPrevViewMode(ViewState.ViewMode());
        return;
    }
    // The older models keep no record of the last channel sent, so the selection is written at
    // each call. Types 3 to 6 first set the console display to 0. kTypeNone (127) lies outside
    // that range and is also kept from SetSelectedCh.
    const int type = TypeOf(ch, kind);
    if (type >= kTypeMain && type <= kTypeTbOsc && SetConsDisp(link, 0) != 0) LogSetNg("SetConsDisp()");
    if (type != kTypeNone && SetSelectedCh(link, static_cast<BYTE>(ch)) != 0)
        LogSetNg("TFmMain::NotifyActiveChannel() ChNumber = %d", ch);
}

// --- following the console's selection ----------------------------------------------------------

void TFmMain::SetActChNum() {
    APP_CONFIG_DATA* cfg = GetAppData();
    // Only the offline mode is turned away here, whereas NotifyActiveChannel demands the online
    // mode before it writes.
    if (cfg->ConnectMode == CONNECT_MODE_OFFLINE) return;
    const BYTE kind = cfg->ModelKind;

    if (kind == MODEL_KIND_HV470) {
        GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
        // Here and in FollowSelection, b is the channel the console has selected and d the tab
        // that is to show it.
        int b = cur.Settings.SelectedCh;
        const int t = TypeOf(b, kind);
        if (t == kTypeNone) return;
        // The tab by channel type: 1 gives tab 0, 17 gives tab 1, 7 gives tab 3, and the rest,
        // such as a bus (2) or a reverb (14), tab 2. The custom layer tests below may replace it.
        int d = t == kTypeInput ? 0 : t == kTypeInput33 ? 1 : t == kTypeMatrix ? 3 : 2;

        // From a patch or send screen back to the strip view of the tab.
        const auto shown = [this](bool (*kind)(TViewKind)) { return AnyView(Views, kViewsHv470, kind, true); };
        // Each test looks at the views afresh. A patch screen alone passes this one and a send
        // screen alone passes the next. If this call has brought a strip view up, the next test
        // finds it and does nothing.
        if (!shown(IsStripKind) && !shown([](TViewKind k) { return k == TViewKind::Send; })) ReturnToStripView(1);
        if (!shown(IsStripKind) && !shown([](TViewKind k) { return k == TViewKind::Patch; })) ReturnToStripView(1);

        const bool linked = cur.Settings.AccSwPcLink == 1;
        const int layer = cur.Settings.ConsLayerSel;
        // Console layers 4 to 7 have the same numbers as the custom tabs, so the layer is used
        // directly as the tab: an input selected on layer 5 goes to tab 5. Main, AIR and ANN
        // channels are not in the list and stay on tab 2. Unlinked, the console's layer is
        // ignored, and the window's own custom tab is kept if it holds the channel.
        if (linked && layer >= 4 && layer <= 7) {
            if (t == kTypeInput || t == kTypeBus || t == kTypeTbOsc || t == kTypeMatrix || t == kTypeRev ||
                t == kTypeCh85 || t == kTypeInput33)
                d = layer;
        } else if (!linked && ViewState.ViewTab() >= 4 && ViewState.ViewTab() <= 7 &&
                   IsChInCustomLayer(ViewState.ViewTab(), b)) {
            d = ViewState.ViewTab();
        }

        FollowSelection(b, d, linked);
        return;
    }

    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    int b = cur.Settings.SelectedCh;
    // Only the HV680 branch below changes this; for the other older models the selection belongs
    // to tab 0.
    int d = 0;
    const int t = TypeOf(b, kind);
    if (t == kTypeNone) return;
    const bool linked = cur.Settings.AccSwPcLink == 1;
    if (kind == MODEL_KIND_HV680) {
        d = t == kTypeInput ? 0 : t == kTypeMatrix ? 3 : 2;
        // With the console on its custom layer, input, bus and matrix channels go to tab 4 in any
        // case, and one the layer does not hold is replaced by the channel from
        // GetCustomLayerSlot. AIR and ANN channels go there only when the layer holds them;
        // otherwise they stay on tab 2 as themselves.
        if (linked && GetCustomLayerState() && cur.CustomLayerSw == 1) {
            if (t == kTypeInput || t == kTypeBus || t == kTypeMatrix) {
                d = 4;
                if (!IsChInCustomLayerOld(b)) b = GetCustomLayerSlot();
            } else if ((t == kTypeAir || t == kTypeAnn) && IsChInCustomLayerOld(b)) {
                d = 4;
            }
        } else if (!linked && ViewState.ViewTab() == 4 && IsChInCustomLayerOld(b)) {
            d = 4;
        }
    }
    FollowSelection(b, d, linked);
}

void TFmMain::FollowSelection(int b, int d, bool linked) {
    const TModelFamily& family = OpenFamily();
    // Stores the channel as the tab's active one and then marks it on the strip views. SetActCh
    // skips the hidden ones, so only what is on show is touched.
    const auto highlight = [&] {
        ViewState.SetTabActChNum(d, b);
        ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
            if (IsStripKind(row.kind)) SetActCh(&v, b);
        });
    };
    // Unlinked, the selection only moves the highlight of the multi view on show.
    if (!linked) {
        if (d == ViewState.ViewTab() && ViewState.ViewMode() == 0) {
            highlight();
            SetStatusChName(b);
        }
        return;
    }
    // The meter (and the HV470's AEC) screen stays; only the strip view behind changes.
    const bool stays =
        ViewState.ViewMode() == 2 || (ViewState.ViewMode() == 5 && HasViewKind(family.views, TViewKind::Aec));
    // The tab is already open, so only its contents change. highlight must come first, because the
    // single view is loaded from the tab's active channel that it has just stored. A multi view
    // whose family does not load the single view along with it switches to mode 1, the single
    // view.
    if (d == ViewState.ViewTab()) {
        highlight();
        if (!stays) SetStatusChName(b);
        if (ViewState.ViewMode() == 1 || (family.multiLoadsSingle && ViewState.ViewMode() == 0)) {
            SetSingleChData(ViewState.TabActChNum(d));
        } else if (stays) {
            return;
        } else {
            ViewState.SetViewMode(1);
            ReshowStripView(1);
        }
    } else {
        // Stored before ShowTab, so that the tab already has its new channel when it comes up.
        ViewState.SetTabActChNum(d, b);
        if (ViewState.ViewMode() == 2) {
            ShowTab(d, true);
            return;
        }
        ViewState.SetViewMode(1);
        ShowTab(d, false);
    }
    // Optional for a family, hence the test. The unlinked path and the meter paths have returned
    // before this point.
    if (family.followConsoleLayer) family.followConsoleLayer();
}

// --- single-channel views -----------------------------------------------------------------------

void TFmMain::ShowSingleInputView(int part) {
    // Both methods have the same signature, so OfOpenLayout picks one member pointer by the open
    // layout: the HV470's first, the older one second. ShowSingleCustomView works the same way.
    constexpr TByLayout<void (TFmMain::*)(int)> kByLayout{&TFmMain::ShowSingleInputViewHv470,
                                                          &TFmMain::ShowSingleInputViewOld};
    (this->*OfOpenLayout(kByLayout))(part);
}

void TFmMain::ShowSingleInputViewHv470(int part) {
    // The routines that show an input, bus or matrix channel all detach the custom view's panel
    // first; those that show the custom view do not.
    if (auto* c = As<TFmHV470SingleCustomPanel>(Views[Hv470SingleCustomView])) c->DetachPanel();
    auto* v = As<TFmHV470SingleInputPanel>(Hv470SingleInputViewBuilt());
    if (!v || !Views[Hv470InputView]) return;
    v->SetSimpleMode(OpenHvFamily().Kind);
    v->SetDisplayPart(part ? 2 : 1);
    // The channel is the active one of the multi view, which therefore has to exist. Its data and
    // name are given before the reveal, so that the first picture already shows them.
    SetSingleChData(Views[Hv470InputView]->GetActChNum());
    v->SetChName(*GetCurDataHv470());
    RevealSingle(*this, v);
    SetSingleVisible(Views[Hv470SingleMatrixView], false);
    SetSingleVisible(Views[Hv470SingleBusView], false);
    DeleteRareViews(true, true);
    HideOptionFrames();
}

void TFmMain::ShowSingleInputViewOld(int part) {
    BuildOlderViews();
    if (auto* c = As<TSingleCustomPanel>(Views[SingleCustomView])) c->DetachPanel();
    auto* v = As<TSingleInputPanel>(Views[SingleInputView]);
    IHvView* multi = InputViewOf(Views, OpenFamily());
    if (!v || !multi) return;
    // The single view shows the strips of the input view it follows.
    v->SetSimpleMode(multi == Views[InputView] ? 1 : 2);
    SetSingleChData(multi->GetActChNum());
    v->SetChName(GetCurData());
    RevealSingle(*this, v);
    SetSingleVisible(Views[SingleMatrixView], false);
    SetSingleVisible(Views[SingleBusView], false);
    HideOptionFrames();
}

void TFmMain::ShowSingleBusView() { ShowSingleOutputView(true); }
void TFmMain::ShowSingleMatrixView() { ShowSingleOutputView(false); }

void TFmMain::ShowSingleOutputView(bool bus) {
    IHvView* multi = OpenViewBuilt(bus ? TViewKind::Bus : TViewKind::Matrix);
    OpenViewBuilt(bus ? TViewKind::SingleBus : TViewKind::SingleMatrix);
    // Read after both OpenViewBuilt calls, so that a view they have just built is among the
    // pointers.
    const SingleViews s = FamilySingles();
    // The custom view's class depends on the layout. A cast that does not fit gives null, so the
    // same pointer can be tried as both.
    if (auto* c = As<TFmHV470SingleCustomPanel>(s.custom)) c->DetachPanel();
    if (auto* c = As<TSingleCustomPanel>(s.custom)) c->DetachPanel();
    IHvView* v = bus ? s.bus : s.matrix;
    if (!v || !multi) return;
    SetSingleChData(multi->GetActChNum());
    OpenFamily().giveChName(*v);
    RevealSingle(*this, v);
    SetSingleVisible(bus ? s.matrix : s.bus, false);
    SetSingleVisible(s.input, false);
    // Only a family with patch, send and AEC screens has any to delete.
    if (HasViewKind(OpenModels(), TViewKind::Patch)) DeleteRareViews(true, true);
    HideOptionFrames();
}

void TFmMain::ShowSingleCustomView() {
    constexpr TByLayout<void (TFmMain::*)()> kByLayout{&TFmMain::ShowSingleCustomViewHv470,
                                                       &TFmMain::ShowSingleCustomViewOld};
    (this->*OfOpenLayout(kByLayout))();
}

void TFmMain::ShowSingleCustomViewHv470() {
    IHvView* v = Hv470SingleCustomViewBuilt();
    if (!v || !Views[Hv470CustomView]) return;
    if (auto* in = As<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView])) in->SetSimpleMode(OpenHvFamily().Kind);
    SetSingleChData(Views[Hv470CustomView]->GetActChNum());
    v->SetChName(GetCurDataHv470());
    RevealSingle(*this, v);
    DeleteRareViews(true, true);
    HideOptionFrames();
}

void TFmMain::ShowSingleCustomViewOld() {
    BuildOlderViews();
    IHvView* v = Views[SingleCustomView];
    if (!v || !Views[CustomView]) return;
    // ShowSingleInputViewOld may have left the single input view in mode 2, so it is put back to 1
    // before the custom view is shown.
    if (auto* in = As<TSingleInputPanel>(Views[SingleInputView])) in->SetSimpleMode(1);
    SetSingleChData(Views[CustomView]->GetActChNum());
    RevealSingle(*this, v);
    HideOptionFrames();
}

void TFmMain::GiveSingleChDataHv470(int ch) {
    Hv470Records r;
    // The tab decides which view is fed, not the channel. Tabs 0 and 1 share the single input view
    // and tabs 4 to 7 the single custom view. A view that does not exist is passed over.
    switch (ViewState.ViewTab()) {
        case 0:
        case 1:
            if (auto* v = As<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView])) {
                auto* multi = As<TFmHV470InputPanel>(Views[Hv470InputView]);
                // The insert state is asked of the multi input view; without that view it is off.
                v->SetInsEnable(multi && multi->GetInsEnable(ch));
                v->SetInputChData(ch, r.cur, r.meter, r.sys, r.sys2);
            }
            break;
        case 2:
            if (auto* v = As<TFmHV470SingleBusPanel>(Views[Hv470SingleBusView])) v->SetBusChData(ch, r.cur, r.meter);
            break;
        case 3:
            if (auto* v = As<TFmHV470SingleMatrixPanel>(Views[Hv470SingleMatrixView]))
                v->SetMatrixChData(ch, r.cur, r.meter, r.sys2);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            if (Views[Hv470SingleCustomView])
                Views[Hv470SingleCustomView]->SetChData(ch, &r.cur, &r.meter, &r.sys, &r.sys2);
            break;
        default: break;
    }
}

void TFmMain::GiveSingleChDataOld(int ch) {
    OldRecords r;
    switch (ViewState.ViewTab()) {
        case 0:
            if (auto* v = As<TSingleInputPanel>(Views[SingleInputView])) {
                auto* multi = As<TFmInputPanel>(Views[InputView]);
                const bool hv680 = GetAppData()->ModelKind == MODEL_KIND_HV680;
                // Inserts are enabled only on the HV680. On other older models the test stops at
                // the first term and the multi view is not asked.
                v->SetInsEnable(hv680 && multi && multi->GetInsEnable(ch));
                v->SetInputChData(ch, r.cur, r.meter, r.sys, r.sys2);
            }
            break;
        case 2:
            if (auto* v = As<TSingleBusPanel>(Views[SingleBusView])) v->SetBusChData(ch, r.cur, r.meter);
            break;
        case 3:
            if (auto* v = As<TSingleMatrixPanel>(Views[SingleMatrixView]))
                v->SetMatrixChData(ch, r.cur, r.meter, r.sys2);
            break;
        case 4:
            if (Views[SingleCustomView]) Views[SingleCustomView]->SetChData(ch, &r.cur, &r.meter, &r.sys, &r.sys2);
            break;
        default: break;
    }
}

void TFmMain::SetSingleChData(int ch) {
    // The view is chosen by the tab in ViewState, so the tab must be set before this call. On a
    // tab without a case in its layout no view is fed, but the windows below still follow the
    // channel.
    constexpr TByLayout<void (TFmMain::*)(int)> kGive{&TFmMain::GiveSingleChDataHv470, &TFmMain::GiveSingleChDataOld};
    (this->*OfOpenLayout(kGive))(ch);
    // The graphic EQ window shows the channel its edits change: this one,
    // when its EQ is a graphic EQ.
    FollowGeqWindow(ch);
    // The option frames show the channel, or go when it has none of their options.
    SetChOptionData(ch);
    SetAuxOptionData(ch);
    SetMixOptionData(ch);
}

void TFmMain::HideSingleViews() {
    ForEachView(Views, OpenModels(), [](const TViewRow& row, IHvView& v) {
        if (IsAnySingleKind(row.kind)) SetSingleVisible(&v, false);
    });
    // The screens seldom shown go with them (only the HV470 has any).
    DeleteRareViews(true, true);
}

void TFmMain::HideOptionFrames() {
    if (DynLibFrame) DynLibFrame->Hide();
    if (EqLibFrame) EqLibFrame->Hide();
    if (ChOptionFrame) ChOptionFrame->Hide();
    // The OPT switches that opened the PRE/POST frames are released with them.
    const auto release = [](TSwPanel* opt) {
        if (opt) opt->SetBtnState(false);
    };
    // Looked up once for both the AUX and the MIX frame. On a layout without these views the
    // pointers are null and no switch is released.
    auto* singleInput = As<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView]);
    auto* singleBus = As<TFmHV470SingleBusPanel>(Views[Hv470SingleBusView]);
    if (AuxOptionFrame) {
        if (singleInput && singleInput->AuxPanel) release(singleInput->AuxPanel->OptSwitch());
        if (singleBus && singleBus->AuxPanel) release(singleBus->AuxPanel->OptSwitch());
        AuxOptionFrame->Hide();
    }
    if (MixOptionFrame) {
        if (singleInput && singleInput->AuxMixPanel) release(singleInput->AuxMixPanel->OptSwitch());
        if (singleBus && singleBus->AuxMixPanel) release(singleBus->AuxMixPanel->OptSwitch());
        MixOptionFrame->Hide();
    }
    if (DNotchOptionFrame) DNotchOptionFrame->Hide();
    // The routines that show a single view call this function after SetSingleChData, so they end
    // with these windows closed. FollowSelection loads a new channel without it, and windows
    // already open stay and follow.
    CloseGeqWindow();
}
