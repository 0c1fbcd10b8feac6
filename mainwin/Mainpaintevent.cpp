// The repaint handler of the main window and its paint routines: everything
// drawn after a change of the data image is drawn here, on the UI thread,
// from the request bits of the repaint record.
#include "Main.h"
#include "Mainfamily.h"

#include <span>
#include <utility>

#include "Appcfg.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Levelmeter.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Mxrunitregistwin.h"
#include "OperatorInput.h"
#include "Paintmsg.h"
#include "Versionwin.h"

namespace {

// The two families' slot layouts, from their descriptors.
struct TSlots {
    int channels;     // channel slots 0..channels-1
    int cur;          // current-channel slot
    int sys;          // system slot
    int lastPaintCh;  // the last channel PaintCh and its kin draw
};
constexpr TSlots SlotsOf(const THvFamily& f, int lastPaintCh) {
    return {f.Channels.Count(), f.CurSlot, f.SysSlot, lastPaintCh};
}
// The HV470 draws up to MAIN R, the older family up to its REV output.
constexpr TByLayout<TSlots> kSlots{SlotsOf(kHv470Family, Hv470Ch::MainR), SlotsOf(kHv680Family, OldCh::Rev)};

bool Shown(IHvView* view) { return view && view->IsViewShown(); }

// A shown strip or single view redraws channel ch, in its layout table
// where its row says so.
void DrawStrip(const TViewRow& row, IHvView& view, int ch) {
    if (!view.IsViewShown()) return;
    if (row.laidOut) view.DrawModule(ch, -1);
    else view.DrawModule(ch);
}

// A hidden frame is not fed on the meter repaint: whoever opens it fills
// it first.
bool FrameShown(IHvFrame* frame) { return frame && frame->FrameControl()->Visible(); }

IHvBase* Hv(IHvView* view) { return view ? HvBaseOf(view->ViewControl()) : nullptr; }

void RefreshImage(IHvView* view) {
    if (IHvBase* hv = Hv(view)) hv->RefreshCmpImg(nullptr);
}

void RefreshAndInvalidate(IHvView* view) {
    RefreshImage(view);
    view->ViewControl()->Invalidate();
}

void SetTick(IHvView* view, DWORD tick) {
    if (IHvBase* hv = Hv(view)) hv->SetTickTime(tick);
}

// The window whose cycle the operator's input and a meter leaving the floor
// wake (TFmMain::WakePaintCycle).
TFmMain* g_cycleWindow = nullptr;
// A meter that leaves the floor in the handler's run needs no wake: the run
// starts the timer when it is done.
bool g_inPaintHandler = false;

// The handler runs for the paint timer's tick (TimerPaintTimer).
bool g_tickRun = false;

struct TTickRun {
    TTickRun() { g_tickRun = true; }
    ~TTickRun() { g_tickRun = false; }
};

struct TInPaintHandler {
    bool was = std::exchange(g_inPaintHandler, true);
    ~TInPaintHandler() { g_inPaintHandler = was; }
};

// The channel whose single views' dynamics panels the meter routine draws
// later in the handler's run (the active one, when the run has the meters),
// -1 for none: a meter packet asks for both, and one drawing from the same
// records serves.
int g_dynPanelsOfMeterRun = -1;

struct TDynPanelsOfMeterRun {
    int was;
    explicit TDynPanelsOfMeterRun(int ch) : was(std::exchange(g_dynPanelsOfMeterRun, ch)) {}
    ~TDynPanelsOfMeterRun() { g_dynPanelsOfMeterRun = was; }
};

}  // namespace

namespace {

const TSlots& OpenSlots() { return OfOpenLayout(kSlots); }

}  // namespace

unsigned char TFmMain::OpenModels() const { return ViewModelsOf(GetAppData()->ModelKind); }

void TFmMain::StampTickTime(DWORD tick) {
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.ticks) SetTick(&v, tick);
    });
}

void TFmMain::WMMSG_Paint(TMessage& Message) {
    PaintRequestArrived();
    // While the throttle runs, the request waits (its bits stay) for the
    // tick; the tick's own run goes on with the timer running.
    if (!g_tickRun && TimerPaint->Enabled()) return;
    TDataCriticalSection lock(false);
    FuncTracer trace("TFmMain::WMMSG_Paint");
    const TInPaintHandler inRun;
    bool painted = false;
    const THvFamily& desc = OpenHvFamily();
    const TModelFamily& family = OpenFamily();
    const TSlots& s = OpenSlots();

    const DWORD tick = timeGetTime();
    StampTickTime(tick);
    // Cycles that waited at rest run again from here.
    TLevelmeter::ResumeCycles(tick);

    // The console's channel selection first, so that the views follow it
    // before anything else is drawn. The masks are taken (read and cleared
    // in one step) only after it, so what it requests is drawn in this run;
    // what the routines below request waits for the next run, never lost.
    DWORD sys = TakePaintMask(s.sys);
    if (sys & PAINT_ACC_SW_SEL) PaintAccSwSel();
    sys |= TakePaintMask(s.sys);
    DWORD mask[PAINT_SLOTS_HV470] = {};
    TakePaintMasks(mask, s.channels);
    const DWORD cur = TakePaintMask(s.cur);

    for (auto [into, from] : family.slotMerges) mask[into] |= mask[from];
    if (cur) {
        const int act = ViewState.ActChNum();
        if (act >= 0 && act < s.channels) mask[act] |= cur;
    }
    for (auto [into, from] : family.pairSlotMerges) mask[into] |= mask[from];
    // The system slot's routines that only one family has: those run first,
    // also before a whole repaint, and those among the others.
    struct TSysRoutine {
        DWORD bit;
        void (TFmMain::*routine)();
    };
    static const TSysRoutine kFirstHv470[] = {{PAINT_SEND_BUS, &TFmMain::PaintSendBus},
                                              {PAINT_SEND_MTX, &TFmMain::PaintSendMtx},
                                              {PAINT_AEC, &TFmMain::PaintAec}};
    static const TSysRoutine kOwnHv470[] = {{PAINT_FADER_UNIT, &TFmMain::PaintFaderUnit},
                                            {PAINT_MENU, &TFmMain::PaintMenu}};
    static const TSysRoutine kOwnOld[] = {{PAINT_REVERB, static_cast<void (TFmMain::*)()>(&TFmMain::PaintReverb)}};
    const TByLayout<std::span<const TSysRoutine>> kFirst{kFirstHv470, {}};
    const TByLayout<std::span<const TSysRoutine>> kOwn{kOwnHv470, kOwnOld};
    const std::span<const TSysRoutine> first = kFirst.Of(desc);
    const std::span<const TSysRoutine> own = kOwn.Of(desc);
    for (const TSysRoutine& r : first)
        if (sys & r.bit) (this->*r.routine)();

    // The channel panel names a channel by its names and its pair: a run
    // that redraws the whole image or a strip (a pattern read, a rename, a
    // link) or the older family's reverb returns writes it again.
    bool names = false;
    if (sys & PAINT_ALL) {
        PaintAll();
        painted = true;
        names = true;
    } else {
        const TDynPanelsOfMeterRun dynPanels((sys & PAINT_METER) ? ViewState.ActChNum() : -1);
        for (int ch = 0; ch < s.channels; ++ch) {
            const DWORD m = mask[ch];
            if (!m) continue;
            painted = true;
            if (m & PAINT_CH) {
                PaintCh(ch);
                names = true;
            }
            if (m & PAINT_FADER) PaintFader(ch);
            if (m & PAINT_EQ_GRAF) PaintEqGraf(ch);
            if (m & PAINT_DYN_GRAF) PaintDynGraf(ch);
            if (m & PAINT_CH_SW) PaintChSw(ch);
            if (m & PAINT_PFL_SW) PaintPflSw(ch);
            if (m & PAINT_DEPTH) PaintDepth(ch);
            if (m & desc.OwnChPaints & PAINT_REVERB) PaintReverb(ch);
        }
        const auto run = [&](DWORD bit, void (TFmMain::*routine)()) {
            if (!(sys & bit)) return;
            (this->*routine)();
            painted = true;
        };
        run(PAINT_FADER_PFL, &TFmMain::PaintFaderPfl);
        run(PAINT_FADER_MONI, &TFmMain::PaintFaderMoni);
        run(PAINT_METER, &TFmMain::PaintMeter);
        for (const TSysRoutine& r : own) run(r.bit, r.routine);
        run(PAINT_PFL_MONI, &TFmMain::PaintPflMoni);
        run(PAINT_PATTERN, &TFmMain::PaintPattern);
        run(PAINT_LIBRARY, &TFmMain::PaintLibrary);
        run(PAINT_MUTE_GRP, &TFmMain::PaintMuteGrp);
        run(PAINT_FADER_GRP, &TFmMain::PaintFaderGrp);
        run(PAINT_PERMIT, &TFmMain::PaintPermit);
        run(PAINT_VERSION, &TFmMain::PaintVersion);
        names = names || (sys & desc.OwnSysPaints & PAINT_REVERB);
    }
    if (names) RefreshStatusChName();

    if (painted) {
        // The throttle: what is requested in the next 50 ms waits for the
        // tick, which paints it; meanwhile a request posts nothing. A tick's
        // run leaves the timer running, 50 ms on from that tick.
        if (!TimerPaint->Enabled()) TimerPaint->SetEnabled(true);
        SetPaintMsgHeld(true);
    } else if (g_tickRun) {
        TimerPaint->SetEnabled(false);
    }
}

void TFmMain::TimerPaintTimer(TObject* Sender) {
    // A tick inside the run of another (a loop of messages in a routine)
    // waits for the next.
    if (g_tickRun) return;
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) {
        // Nothing arrived, and every meter rests at the floor, or every
        // meter the last cycle set rests where it stands and none moved:
        // this tick and the next would draw nothing, so the cycle waits. A
        // request made meanwhile, before the hold ends, posts its message as
        // the hold ends; one after finds the hold gone and posts itself. The
        // meters go on, when the cycle runs again, as if it had run all
        // along at this interval.
        if (!AnyPaintRequested() && (TLevelmeter::AllAtFloor() || TLevelmeter::CycleRests())) {
            TimerPaint->SetEnabled(false);
            SetPaintMsgHeld(false);
            TLevelmeter::PauseCycles(TimerPaint->Interval());
            return;
        }
        TDataCriticalSection scope(true);
        SetPaintMeter();
    }
    // The tick runs the handler itself: what was requested during the
    // throttle, and the meters just requested, need no message.
    SetPaintMsgHeld(false, false);
    const TTickRun tick;
    Perform(WM_APP_PAINT, 0, 0);
}

void TFmMain::TakePaintCycleWakes() {
    g_cycleWindow = this;
    SetOperatorInputWatch([] {
        if (g_cycleWindow) g_cycleWindow->WakePaintCycle(true);
    });
    TLevelmeter::SetLeftFloorHandler([] {
        if (g_cycleWindow && !g_inPaintHandler) g_cycleWindow->WakePaintCycle(false);
    });
}

void TFmMain::LeavePaintCycleWakes() {
    if (g_cycleWindow != this) return;
    // Nobody is left to start the cycles that wait: they wait no longer.
    TLevelmeter::ResumeCycles(timeGetTime());
    g_cycleWindow = nullptr;
    SetOperatorInputWatch(nullptr);
    TLevelmeter::SetLeftFloorHandler(nullptr);
}

void TFmMain::WakePaintCycle(bool stamp) {
    const DWORD tick = timeGetTime();
    TLevelmeter::ResumeCycles(tick);
    if (GetAppData()->ConnectMode != CONNECT_MODE_ONLINE || TimerPaint->Enabled()) return;
    if (stamp) StampTickTime(tick);
    TimerPaint->SetEnabled(true);
    SetPaintMsgHeld(true);
}

void TFmMain::StopPaintThrottle() {
    TimerPaint->SetEnabled(false);
    SetPaintMsgHeld(false);
}

// --- whole data ----------------------------------------------------------------------------

void TFmMain::PaintAll() {
    FuncTracer trace("TFmMain::PaintAll");
    (this->*OfOpenLayout(TByLayout<void (TFmMain::*)()>{&TFmMain::PaintAllHv470, &TFmMain::PaintAllOld}))();
    if (TabBar) TabBar->RefreshCustomTabs();
    if (ToolBar) ToolBar->RefreshMuteButtons();
    if (ProjectFrame) ProjectFrame->Refresh();
    if (ToolBar) ToolBar->RefreshPattern();
    Invalidate();
}

void TFmMain::PaintAllHv470() {
    if (ViewState.ViewTab() >= 4 && ViewState.ViewTab() <= 7) {
        if (!GetCustomLayerState() && !GetCustomLayer2State()) ShowInputView(0);
        else if (!IsChInCustomLayer(ViewState.ViewTab(), ViewState.ActChNum()))
            ViewState.SetActChNum(GetCustomLayerSlot());
    }
    mainwin::Hv470Records r;
    PaintViewsWhole(r, kViewsHv470, ViewState.ActChNum());
}

void TFmMain::PaintAllOld() {
    if (ViewState.ViewTab() == 4) {
        if (!GetCustomLayerState()) ShowInputView(0);
        else if (!IsChInCustomLayerOld(ViewState.TabActChNum(4))) ViewState.SetTabActChNum(4, GetCustomLayerSlot());
    }
    mainwin::OldRecords r;
    PaintViewsWhole(r, OpenModels(), ViewState.TabActChNum(4));
}

template <class Records>
void TFmMain::PaintViewsWhole(Records& r, unsigned char models, int customAct) {
    using K = TViewKind;
    // One patch or send screen is on show at a time.
    bool gridPainted = false;
    ForEachView(Views, models, [&](const TViewRow& row, IHvView& v) {
        IHvView* multi = row.multi != TViewId::Unnamed ? Views[row.multi] : nullptr;
        switch (row.kind) {
            case K::Input:
            case K::SimpleInput:
            case K::Bus:
            case K::Matrix:
                if (!v.IsViewShown()) return;
                v.SetLevelMeterData(&r.meter);
                if (row.kind == K::Input) {
                    v.SetSystemData(&r.sys, &r.sys2);
                    v.SetCurData(&r.cur, v.DisplayPart() == 1 ? ViewState.TabActChNum(0) : ViewState.TabActChNum(1));
                    v.Refresh();
                } else if (row.kind == K::SimpleInput) {
                    v.SetCurData(&r.cur, ViewState.TabActChNum(0));
                    v.SetSystemData(&r.sys);
                    v.RefreshInput();
                } else if (row.kind == K::Bus) {
                    v.SetSystemData(&r.sys);
                    v.SetCurData(&r.cur, ViewState.TabActChNum(2));
                    v.RefreshBus();
                } else {
                    v.SetSystemData(&r.sys2);
                    v.SetCurData(&r.cur, ViewState.TabActChNum(3));
                    v.RefreshMatrix();
                }
                RefreshImage(&v);
                break;
            case K::Custom:
                if (!v.IsViewShown()) return;
                v.SetChData(customAct, &r.cur, &r.meter, &r.sys, &r.sys2);
                v.Refresh();
                RefreshImage(&v);
                break;
            // A single view shows the active channel of the multi view it
            // belongs to; the graphic EQ window follows the single MATRIX
            // and custom views.
            case K::SingleInput:
            case K::SingleBus:
            case K::SingleMatrix:
                if (!v.IsViewShown()) return;
                v.SetChName(&r.cur);
                if (Shown(multi)) {
                    SetSingleChData(multi->GetActChNum());
                    RefreshAndInvalidate(&v);
                }
                if (row.kind == K::SingleMatrix && multi) LoadGeqWindow(multi->GetActChNum(), true);
                break;
            case K::SingleCustom:
                if (!v.IsViewShown() || !multi) return;
                SetSingleChData(multi->GetActChNum());
                RefreshAndInvalidate(&v);
                LoadGeqWindow(multi->GetActChNum(), true);
                break;
            case K::Meter:
            case K::Aec:
            case K::Patch:
            case K::Send:
                // Only the HV470 has these screens, and they take the
                // current data alone.
                if constexpr (requires { v.SetCurData(&r.cur); }) {
                    const bool grid = row.kind == K::Patch || row.kind == K::Send;
                    if (grid && (gridPainted || !v.IsViewShown())) return;
                    gridPainted = gridPainted || grid;
                    v.SetCurData(&r.cur);
                    if (grid) v.Refresh();
                    if (row.kind == K::Meter) v.RefreshMeter();
                    if (row.kind == K::Aec) v.RefreshAec();
                    grid ? RefreshImage(&v) : RefreshAndInvalidate(&v);
                }
                break;
        }
    });
}

// --- one channel ----------------------------------------------------------------------------

void TFmMain::PaintCh(int ch) {
    FuncTracer trace("TFmMain::PaintCh");
    if (ch < 0 || ch > OpenSlots().lastPaintCh) return;
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter) v.DrawFader(ch);
        else if (IsStripKind(row.kind) || IsAnySingleKind(row.kind)) DrawStrip(row, v, ch);
    });
    if (ch != ViewState.ActChNum()) return;
    // The option frames show the active channel.
    // The HV470's three frames, the older family's channel option frame.
    WithOpenRecords(TOnLayout{[&](THv470Records records) {
                                  for (IHvFrame* f : {ChOptionFrame, AuxOptionFrame, MixOptionFrame})
                                      if (f) f->SetCurData(ch, &records.LiveCur());
                              },
                              [&](TOldRecords records) {
                                  if (ChOptionFrame) ChOptionFrame->SetCurDataOld(ch, &records.LiveCur());
                              }});
}

void TFmMain::PaintFader(int ch) {
    FuncTracer trace("TFmMain::PaintFader");
    if (ch < 0 || ch > OpenSlots().lastPaintCh) return;
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter || (IsStripKind(row.kind) && v.IsViewShown())) v.DrawFader(ch);
    });
}

void TFmMain::PaintGraf(int ch, void (IHvView::*graph)(int), void (IHvView::*panel)(int)) {
    if (ch < 0 || ch > OpenSlots().lastPaintCh) return;
    // The graphs of the strips, then the panels of the single views.
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (IsStripKind(row.kind) && v.IsViewShown()) (v.*graph)(ch);
    });
    if (!panel) return;
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (IsSingleKind(row.kind) && v.IsViewShown()) (v.*panel)(ch);
    });
}

void TFmMain::PaintEqGraf(int ch) {
    FuncTracer trace("TFmMain::PaintEqGraf");
    PaintGraf(ch, &IHvView::DrawEqGraph, &IHvView::DrawEqPanel);
    // Only the channel the window edits: another matrix's EQ changing must
    // not move the window away from the active channel its edits go to.
    if (ch == GeqChannel()) LoadGeqWindow(ch, false);
}

void TFmMain::PaintDynGraf(int ch) {
    FuncTracer trace("TFmMain::PaintDynGraf");
    PaintGraf(ch, &IHvView::DrawDynGraph, ch == g_dynPanelsOfMeterRun ? nullptr : &IHvView::DrawDynPanel);
}

void TFmMain::PaintChSw(int ch) {
    FuncTracer trace("TFmMain::PaintChSw");
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter) v.DrawFader(ch);
        else if (IsStripKind(row.kind) || row.drawsSwitches) DrawStrip(row, v, ch);
    });
}

void TFmMain::PaintPflSw(int ch) {
    FuncTracer trace("TFmMain::PaintPflSw");
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (IsStripKind(row.kind)) DrawStrip(row, v, ch);
    });
}

void TFmMain::PaintDepth(int ch) {
    FuncTracer trace("TFmMain::PaintDepth");
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (IsSingleKind(row.kind) && v.IsViewShown()) v.DrawDynPanel(ch);
    });
}

void TFmMain::PaintReverb(int ch) {
    FuncTracer trace("TFmMain::PaintReverb");
    if (Shown(Views[Hv470SingleBusView])) {
        Views[Hv470SingleBusView]->DrawDynPanel(ch);
        Views[Hv470SingleBusView]->DrawGainPanel(ch);
    }
    if (Shown(Views[Hv470BusView])) {
        Views[Hv470BusView]->DrawModule(ch, -1);
        Views[Hv470BusView]->DrawReverb();
    }
    if (Shown(Views[Hv470CustomView])) Views[Hv470CustomView]->DrawModule(ch);
}

// --- system slot ----------------------------------------------------------------------------

void TFmMain::PaintReverb() {
    FuncTracer trace("TFmMain::PaintReverb");
    if (Shown(Views[InputView]))
        for (int ch : {28, 29, 30, 31}) Views[InputView]->DrawModule(ch);
    if (Shown(Views[BusView])) {
        Views[BusView]->DrawModule(44);
        Views[BusView]->DrawModule(45);
        Views[BusView]->DrawReverb();
    }
    if (Shown(Views[SimpleInputView])) Views[SimpleInputView]->DrawModule(75);
    if (Shown(Views[CustomView]))
        for (int ch : {28, 29, 30, 31, 44, 45}) Views[CustomView]->DrawModule(ch);
}

void TFmMain::PaintFaderPfl() {
    FuncTracer trace("TFmMain::PaintFaderPfl");
    // The PFL and monitor faders are the BUS view's and the meter view's.
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter || (row.kind == TViewKind::Bus && v.IsViewShown())) v.DrawPflFader();
    });
}

void TFmMain::PaintFaderMoni() {
    FuncTracer trace("TFmMain::PaintFaderMoni");
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter || (row.kind == TViewKind::Bus && v.IsViewShown())) v.DrawMoniFader();
    });
}

void TFmMain::PaintMeter() {
    FuncTracer trace("TFmMain::PaintMeter");
    // What the meters are set from here on tells whether the paint cycle
    // may wait after it.
    TLevelmeter::BeginCycle();
    const int a = ViewState.ActChNum();
    const int p = OpenFamily().peakHold();
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.kind == TViewKind::Meter || (IsStripKind(row.kind) && v.IsViewShown())) v.DrawLevelMeter(p);
        if (!IsSingleKind(row.kind) || !v.IsViewShown()) return;
        v.DrawDynPanel(a);
        if (row.kind == TViewKind::SingleInput) v.DrawDNotchPanel(a);
    });
    // The D-NOTCH frame from the family's meters (the HV470's with the
    // channel's switch), and the HV470's AEC screen.
    WithOpenRecords(TOnLayout{[&](THv470Records records) {
                                  if (FrameShown(DNotchOptionFrame)) {
                                      const int dsp = GetDspCh(a);
                                      const bool on =
                                          dsp >= 0 && dsp < 96 && records.LiveCur().DspInfo[dsp].DNotch.DnotchSw == 1;
                                      DNotchOptionFrame->SetCurDataHv470(a, GetMeterDataHv470(), on);
                                  }
                                  PaintAec();
                              },
                              [&](TOldRecords) {
                                  if (FrameShown(DNotchOptionFrame)) DNotchOptionFrame->SetCurData(a, GetMeterData());
                              }});
}

void TFmMain::PaintMeterClear() {
    // The meters' hold of the strips and the meter view, not of the grids.
    ForEachView(Views, OpenModels(), [&](const TViewRow& row, IHvView& v) {
        if (row.ticks && row.kind != TViewKind::Patch && row.kind != TViewKind::Send) SetTick(&v, 0);
    });
    PaintMeter();
}

void TFmMain::PaintPflMoni() {
    FuncTracer trace("TFmMain::PaintPflMoni");
    // The family's bus views draw the monitor; the HV470's meter view its
    // fader, its custom view its channel 85 strip.
    IHvView* bus = OpenViewOf(Views, TViewKind::Bus);
    if (Shown(bus)) bus->DrawPflMonitor();
    if (IHvView* single = OpenFamilyView(Views, Hv470SingleBusView); Shown(single)) single->DrawPflMonitor();
    if (IHvView* meter = OpenFamilyView(Views, Hv470MeterView)) meter->DrawMoniFader();
    if (IHvView* custom = OpenFamilyView(Views, Hv470CustomView); Shown(custom)) custom->DrawModule(Hv470Ch::Ch85);
}

namespace {

// A send view from the current data, when it exists.
void RefreshSendView(IHvView* view) {
    if (!view) return;
    view->SetCurData(GetCurDataHv470());
    view->Refresh();
    RefreshImage(view);
}

}  // namespace

void TFmMain::PaintSendBus() {
    FuncTracer trace("TFmMain::PaintSendBus");
    RefreshSendView(Views[Hv470SendBusView]);
}

void TFmMain::PaintSendMtx() {
    FuncTracer trace("TFmMain::PaintSendMtx");
    RefreshSendView(Views[Hv470SendMtxView]);
}

void TFmMain::PaintAec() {
    FuncTracer trace("TFmMain::PaintAec");
    // Asked for on every meter tick: a hidden view is not fed, its show
    // (ShowAecView) fills it.
    if (!Shown(Views[Hv470AecView])) return;
    Views[Hv470AecView]->SetCurData(GetCurDataHv470());
    Views[Hv470AecView]->RefreshAec();
    RefreshImage(Views[Hv470AecView]);
}

void TFmMain::PaintMenu() {
    FuncTracer trace("TFmMain::PaintMenu");
    CheckNamedItem(GetCurDataHv470()->ToolLock != 0 ? "UIMenuToolLock" : "UIMenuToolUnlock");
}

void TFmMain::PaintFaderUnit() {
    if (ToolBar) ToolBar->RefreshFaderUnits();
    if (auto* units = dynamic_cast<TFmMxrUnitRegistWin*>(MxrUnitRegistWindow); units && units->Visible())
        units->UpdateAuthState();
}

void TFmMain::PaintPattern() {
    FuncTracer trace("TFmMain::PaintPattern");
    if (ToolBar) ToolBar->RefreshPattern();
}

void TFmMain::PaintLibrary() { FuncTracer trace("TFmMain::PaintLibrary"); }

void TFmMain::PaintMuteGrp() {
    FuncTracer trace("TFmMain::PaintMuteGrp");
    if (ToolBar) ToolBar->RefreshMuteButtons();
    if (ProjectFrame) ProjectFrame->Refresh();
}

void TFmMain::PaintFaderGrp() {
    FuncTracer trace("TFmMain::PaintFaderGrp");
    if (ProjectFrame) ProjectFrame->Refresh();
}

void TFmMain::PaintPermit() {
    FuncTracer trace("TFmMain::PaintPermit");
    SetPermit();
}

void TFmMain::PaintVersion() {
    FuncTracer trace("TFmMain::PaintVersion");
    if (VersionWindow) VersionWindow->UpdateConsoleVersion();
}

void TFmMain::PaintAccSwSel() {
    FuncTracer trace("TFmMain::PaintAccSwSel");
    SetActChNum();
}
