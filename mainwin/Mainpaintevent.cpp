// The repaint handler of the main window and its paint routines: everything
// drawn after a change of the data image is drawn here, on the UI thread,
// from the request bits of the repaint record.
#include "Main.h"

#include <array>

#include "Appcfg.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mxrunitregistwin.h"
#include "Paintmsg.h"
#include "Versionwin.h"

namespace {

// The two families' slot layouts.
struct TSlots {
    int channels;     // channel slots 0..channels-1
    int cur;          // current-channel slot
    int sys;          // system slot
    int lastPaintCh;  // the last channel PaintCh and its kin draw
};
constexpr TSlots kSlotsHv470{86, PAINT_SLOT_CUR_HV470, PAINT_SLOT_SYS_HV470, 84};
constexpr TSlots kSlotsOld{77, PAINT_SLOT_CUR_OLD, PAINT_SLOT_SYS_OLD, 75};

bool Shown(IHvView* view) { return view && view->IsViewShown(); }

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

}  // namespace

bool TFmMain::IsHv470() const { return GetAppData()->ModelKind == MODEL_KIND_HV470; }

void TFmMain::StampTickTime(DWORD tick) {
    if (IsHv470()) {
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView, Hv470CustomView, Hv470InPatchView,
                           Hv470OutPatchView, Hv470SendBusView, Hv470SendMtxView, Hv470MeterView})
            SetTick(v, tick);
    } else {
        for (IHvView* v : {InputView, BusView, MatrixView, CustomView, SimpleInputView}) SetTick(v, tick);
    }
}

void TFmMain::WMMSG_Paint(TMessage& Message) {
    PaintRequestArrived();
    // While the throttle runs, the request waits (its bits stay) for the tick.
    if (TimerPaint->Enabled()) return;
    TDataCriticalSection lock(false);
    FuncTracer trace("TFmMain::WMMSG_Paint");
    bool painted = false;
    const bool hv470 = IsHv470();
    const TSlots& s = hv470 ? kSlotsHv470 : kSlotsOld;

    StampTickTime(timeGetTime());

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

    if (!hv470) mask[75] |= mask[76];  // REV
    if (cur) {
        const int act = ViewState.ActChNum();
        if (act >= 0 && act < s.channels) mask[act] |= cur;
    }
    if (GetAppData()->ModelKind == MODEL_KIND_HV180) {
        mask[8] |= mask[9];
        mask[10] |= mask[11];
    }
    if (hv470) {
        if (sys & PAINT_SEND_BUS) PaintSendBus();
        if (sys & PAINT_SEND_MTX) PaintSendMtx();
        if (sys & PAINT_AEC) PaintAec();
    }

    if (sys & PAINT_ALL) {
        PaintAll();
        painted = true;
    } else {
        for (int ch = 0; ch < s.channels; ++ch) {
            const DWORD m = mask[ch];
            if (!m) continue;
            painted = true;
            if (m & PAINT_CH) PaintCh(ch);
            if (m & PAINT_FADER) PaintFader(ch);
            if (m & PAINT_EQ_GRAF) PaintEqGraf(ch);
            if (m & PAINT_DYN_GRAF) PaintDynGraf(ch);
            if (m & PAINT_CH_SW) PaintChSw(ch);
            if (m & PAINT_PFL_SW) PaintPflSw(ch);
            if (m & PAINT_DEPTH) PaintDepth(ch);
            if (hv470 && (m & PAINT_REVERB)) PaintReverb(ch);
        }
        const auto run = [&](DWORD bit, void (TFmMain::*routine)()) {
            if (!(sys & bit)) return;
            (this->*routine)();
            painted = true;
        };
        run(PAINT_FADER_PFL, &TFmMain::PaintFaderPfl);
        run(PAINT_FADER_MONI, &TFmMain::PaintFaderMoni);
        run(PAINT_METER, &TFmMain::PaintMeter);
        if (hv470) {
            run(PAINT_FADER_UNIT, &TFmMain::PaintFaderUnit);
            run(PAINT_MENU, &TFmMain::PaintMenu);
        } else {
            run(PAINT_REVERB, static_cast<void (TFmMain::*)()>(&TFmMain::PaintReverb));
        }
        run(PAINT_PFL_MONI, &TFmMain::PaintPflMoni);
        run(PAINT_PATTERN, &TFmMain::PaintPattern);
        run(PAINT_LIBRARY, &TFmMain::PaintLibrary);
        run(PAINT_MUTE_GRP, &TFmMain::PaintMuteGrp);
        run(PAINT_FADER_GRP, &TFmMain::PaintFaderGrp);
        run(PAINT_PERMIT, &TFmMain::PaintPermit);
        run(PAINT_VERSION, &TFmMain::PaintVersion);
    }

    if (painted) {
        // The throttle: what is requested in the next 50 ms waits for the
        // tick, which paints it; meanwhile a request posts nothing.
        TimerPaint->SetEnabled(true);
        SetPaintMsgHeld(true);
    }
}

void TFmMain::TimerPaintTimer(TObject* Sender) {
    TimerPaint->SetEnabled(false);
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) {
        TDataCriticalSection scope(true);
        SetPaintMeter();
    }
    // The tick runs the handler itself: what was requested during the
    // throttle, and the meters just requested, need no message.
    SetPaintMsgHeld(false, false);
    Perform(WM_APP_PAINT, 0, 0);
}

void TFmMain::StopPaintThrottle() {
    TimerPaint->SetEnabled(false);
    SetPaintMsgHeld(false);
}

// --- whole data ----------------------------------------------------------------------------

void TFmMain::PaintAll() {
    FuncTracer trace("TFmMain::PaintAll");
    if (IsHv470()) PaintAllHv470();
    else PaintAllOld();
    if (TabBar) TabBar->RefreshCustomTabs();
    if (ToolBar) ToolBar->RefreshMuteButtons();
    if (ProjectFrame) ProjectFrame->Refresh();
    if (ToolBar) ToolBar->RefreshPattern();
    Invalidate();
}

void TFmMain::PaintAllHv470() {
    GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    GST_CMN_SYSTEM_DATA_FMT_HV470* sys = GetSysDataHv470();
    GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2 = GetSysData2Hv470();
    GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();

    if (ViewState.ViewTab() >= 4 && ViewState.ViewTab() <= 7) {
        if (!GetCustomLayerState() && !GetCustomLayer2State()) ShowInputView(0);
        else if (!IsChInCustomLayer(ViewState.ViewTab(), ViewState.ActChNum()))
            ViewState.SetActChNum(GetCustomLayerSlot());
    }
    if (Shown(Hv470InputView)) {
        Hv470InputView->SetLevelMeterData(meter);
        Hv470InputView->SetSystemData(sys, sys2);
        Hv470InputView->SetCurData(
            cur, Hv470InputView->DisplayPart() == 1 ? ViewState.TabActChNum(0) : ViewState.TabActChNum(1));
        Hv470InputView->Refresh();
        RefreshImage(Hv470InputView);
    }
    for (IHvView* v : {Hv470InPatchView, Hv470OutPatchView, Hv470InsPatchView, Hv470SendBusView, Hv470SendMtxView}) {
        if (!Shown(v)) continue;
        v->SetCurData(cur);
        v->Refresh();
        RefreshImage(v);
        break;
    }
    if (Shown(Hv470BusView)) {
        Hv470BusView->SetLevelMeterData(meter);
        Hv470BusView->SetSystemData(sys);
        Hv470BusView->SetCurData(cur, ViewState.TabActChNum(2));
        Hv470BusView->RefreshBus();
        RefreshImage(Hv470BusView);
    }
    if (Shown(Hv470MatrixView)) {
        Hv470MatrixView->SetLevelMeterData(meter);
        Hv470MatrixView->SetSystemData(sys2);
        Hv470MatrixView->SetCurData(cur, ViewState.TabActChNum(3));
        Hv470MatrixView->RefreshMatrix();
        RefreshImage(Hv470MatrixView);
    }
    if (Shown(Hv470CustomView)) {
        Hv470CustomView->SetChData(ViewState.ActChNum(), cur, meter, sys, sys2);
        Hv470CustomView->Refresh();
        RefreshImage(Hv470CustomView);
    }
    // A single view shows the active channel of the multi view it belongs to.
    const auto single = [&](IHvView* view, IHvView* multi, bool names) {
        if (!Shown(view)) return;
        if (names) view->SetChName(cur);
        if (multi && Shown(multi)) {
            SetSingleChData(multi->GetActChNum());
            RefreshAndInvalidate(view);
        }
    };
    single(Hv470SingleInputView, Hv470InputView, true);
    single(Hv470SingleBusView, Hv470BusView, true);
    single(Hv470SingleMatrixView, Hv470MatrixView, true);
    // The graphic EQ window follows the single view that shows its channel.
    if (Shown(Hv470SingleMatrixView) && Hv470MatrixView) LoadGeqWindow(Hv470MatrixView->GetActChNum(), true);
    if (Shown(Hv470SingleCustomView) && Hv470CustomView) {
        SetSingleChData(Hv470CustomView->GetActChNum());
        RefreshAndInvalidate(Hv470SingleCustomView);
        LoadGeqWindow(Hv470CustomView->GetActChNum(), true);
    }
    if (Hv470MeterView) {
        Hv470MeterView->SetCurData(cur);
        Hv470MeterView->RefreshMeter();
        RefreshAndInvalidate(Hv470MeterView);
    }
    if (Hv470AecView) {
        Hv470AecView->SetCurData(cur);
        Hv470AecView->RefreshAec();
        RefreshAndInvalidate(Hv470AecView);
    }
}

void TFmMain::PaintAllOld() {
    GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
    GST_CMN_SYSTEM_DATA_FMT* sys = GetSysData();
    GST_CMN_SYSTEM_DATA_2_FMT* sys2 = GetSysData2();
    GST_PKT_METER_DISTRIBUTION_FMT* meter = GetMeterData();

    if (ViewState.ViewTab() == 4) {
        if (!GetCustomLayerState()) ShowInputView(0);
        else if (!IsChInCustomLayerOld(ViewState.TabActChNum(4))) ViewState.SetTabActChNum(4, GetCustomLayerSlot());
    }
    if (Shown(InputView)) {
        InputView->SetLevelMeterData(meter);
        InputView->SetSystemData(sys, sys2);
        InputView->SetCurData(cur, ViewState.TabActChNum(0));
        InputView->Refresh();
        RefreshImage(InputView);
    }
    if (Shown(BusView)) {
        BusView->SetLevelMeterData(meter);
        BusView->SetSystemData(sys);
        BusView->SetCurData(cur, ViewState.TabActChNum(2));
        BusView->RefreshBus();
        RefreshImage(BusView);
    }
    if (Shown(MatrixView)) {
        MatrixView->SetLevelMeterData(meter);
        MatrixView->SetSystemData(sys2);
        MatrixView->SetCurData(cur, ViewState.TabActChNum(3));
        MatrixView->RefreshMatrix();
        RefreshImage(MatrixView);
    }
    if (Shown(CustomView)) {
        CustomView->SetChData(ViewState.TabActChNum(4), cur, meter, sys, sys2);
        CustomView->Refresh();
        RefreshImage(CustomView);
    }
    if (Shown(SimpleInputView)) {
        SimpleInputView->SetLevelMeterData(meter);
        SimpleInputView->SetCurData(cur, ViewState.TabActChNum(0));
        SimpleInputView->SetSystemData(sys);
        SimpleInputView->RefreshInput();
        RefreshImage(SimpleInputView);
    }
    if (Shown(SingleInputView)) {
        SingleInputView->SetChName(cur);
        if (Shown(InputView)) {
            SetSingleChData(InputView->GetActChNum());
            RefreshAndInvalidate(SingleInputView);
        } else if (Shown(SimpleInputView)) {
            SetSingleChData(SimpleInputView->GetActChNum());
            RefreshAndInvalidate(SimpleInputView);
        }
    }
    for (auto [single, multi] : {std::pair{SingleBusView, BusView}, std::pair{SingleMatrixView, MatrixView}}) {
        if (!Shown(single)) continue;
        single->SetChName(cur);
        if (Shown(multi)) {
            SetSingleChData(multi->GetActChNum());
            RefreshAndInvalidate(single);
        }
    }
    if (Shown(SingleMatrixView) && MatrixView) LoadGeqWindow(MatrixView->GetActChNum(), true);
    if (Shown(SingleCustomView) && CustomView) {
        SetSingleChData(CustomView->GetActChNum());
        RefreshAndInvalidate(SingleCustomView);
        LoadGeqWindow(CustomView->GetActChNum(), true);
    }
}

// --- one channel ----------------------------------------------------------------------------

void TFmMain::PaintCh(int ch) {
    FuncTracer trace("TFmMain::PaintCh");
    if (IsHv470()) {
        if (ch < 0 || ch > kSlotsHv470.lastPaintCh) return;
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView})
            if (Shown(v)) v->DrawModule(ch, -1);
        for (IHvView* v :
             {Hv470CustomView, Hv470SingleInputView, Hv470SingleBusView, Hv470SingleMatrixView, Hv470SingleCustomView})
            if (Shown(v)) v->DrawModule(ch);
        if (Hv470MeterView) Hv470MeterView->DrawFader(ch);
        if (ch == ViewState.ActChNum()) {
            GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
            for (IHvFrame* f : {ChOptionFrame, AuxOptionFrame, MixOptionFrame})
                if (f) f->SetCurData(ch, cur);
        }
    } else {
        if (ch < 0 || ch > kSlotsOld.lastPaintCh) return;
        for (IHvView* v : {InputView, SimpleInputView, BusView, MatrixView, CustomView, SingleInputView, SingleBusView,
                           SingleMatrixView, SingleCustomView})
            if (Shown(v)) v->DrawModule(ch);
        if (ch == ViewState.ActChNum() && ChOptionFrame) ChOptionFrame->SetCurDataOld(ch, GetCurData());
    }
}

void TFmMain::PaintFader(int ch) {
    FuncTracer trace("TFmMain::PaintFader");
    if (IsHv470()) {
        if (ch < 0 || ch > kSlotsHv470.lastPaintCh) return;
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView, Hv470CustomView})
            if (Shown(v)) v->DrawFader(ch);
        if (Hv470MeterView) Hv470MeterView->DrawFader(ch);
    } else {
        if (ch < 0 || ch > kSlotsOld.lastPaintCh) return;
        for (IHvView* v : {InputView, SimpleInputView, BusView, MatrixView, CustomView})
            if (Shown(v)) v->DrawFader(ch);
    }
}

void TFmMain::PaintGraf(int ch, void (IHvView::*graph)(int), void (IHvView::*panel)(int)) {
    const bool hv470 = IsHv470();
    if (ch < 0 || ch > (hv470 ? kSlotsHv470 : kSlotsOld).lastPaintCh) return;
    // The views of the open family (the older family has one multi view more).
    const std::array<IHvView*, 5> multi =
        hv470 ? std::array<IHvView*, 5>{Hv470InputView, Hv470BusView, Hv470MatrixView, Hv470CustomView, nullptr}
              : std::array<IHvView*, 5>{InputView, SimpleInputView, BusView, MatrixView, CustomView};
    const std::array<IHvView*, 3> single =
        hv470 ? std::array<IHvView*, 3>{Hv470SingleInputView, Hv470SingleBusView, Hv470SingleMatrixView}
              : std::array<IHvView*, 3>{SingleInputView, SingleBusView, SingleMatrixView};
    for (IHvView* v : multi)
        if (Shown(v)) (v->*graph)(ch);
    for (IHvView* v : single)
        if (Shown(v)) (v->*panel)(ch);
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
    PaintGraf(ch, &IHvView::DrawDynGraph, &IHvView::DrawDynPanel);
}

void TFmMain::PaintChSw(int ch) {
    FuncTracer trace("TFmMain::PaintChSw");
    if (IsHv470()) {
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView})
            if (Shown(v)) v->DrawModule(ch, -1);
        if (Shown(Hv470SingleBusView)) Hv470SingleBusView->DrawModule(ch);
        if (Shown(Hv470CustomView)) Hv470CustomView->DrawModule(ch);
        if (Hv470MeterView) Hv470MeterView->DrawFader(ch);
    } else {
        for (IHvView* v : {InputView, SimpleInputView, BusView, MatrixView, CustomView})
            if (Shown(v)) v->DrawModule(ch);
    }
}

void TFmMain::PaintPflSw(int ch) {
    FuncTracer trace("TFmMain::PaintPflSw");
    if (IsHv470()) {
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView})
            if (Shown(v)) v->DrawModule(ch, -1);
        if (Shown(Hv470CustomView)) Hv470CustomView->DrawModule(ch);
    } else {
        for (IHvView* v : {InputView, SimpleInputView, BusView, MatrixView, CustomView})
            if (Shown(v)) v->DrawModule(ch);
    }
}

void TFmMain::PaintDepth(int ch) {
    FuncTracer trace("TFmMain::PaintDepth");
    if (IsHv470()) {
        for (IHvView* v : {Hv470SingleInputView, Hv470SingleBusView, Hv470SingleMatrixView})
            if (Shown(v)) v->DrawDynPanel(ch);
    } else {
        for (IHvView* v : {SingleInputView, SingleBusView, SingleMatrixView})
            if (Shown(v)) v->DrawDynPanel(ch);
    }
}

void TFmMain::PaintReverb(int ch) {
    if (!IsHv470()) return;
    FuncTracer trace("TFmMain::PaintReverb");
    if (Shown(Hv470SingleBusView)) {
        Hv470SingleBusView->DrawDynPanel(ch);
        Hv470SingleBusView->DrawGainPanel(ch);
    }
    if (Shown(Hv470BusView)) {
        Hv470BusView->DrawModule(ch, -1);
        Hv470BusView->DrawReverb();
    }
    if (Shown(Hv470CustomView)) Hv470CustomView->DrawModule(ch);
}

// --- system slot ----------------------------------------------------------------------------

void TFmMain::PaintReverb() {
    if (IsHv470()) return;
    FuncTracer trace("TFmMain::PaintReverb");
    if (Shown(InputView))
        for (int ch : {28, 29, 30, 31}) InputView->DrawModule(ch);
    if (Shown(BusView)) {
        BusView->DrawModule(44);
        BusView->DrawModule(45);
        BusView->DrawReverb();
    }
    if (Shown(SimpleInputView)) SimpleInputView->DrawModule(75);
    if (Shown(CustomView))
        for (int ch : {28, 29, 30, 31, 44, 45}) CustomView->DrawModule(ch);
}

void TFmMain::PaintFaderPfl() {
    FuncTracer trace("TFmMain::PaintFaderPfl");
    if (IsHv470()) {
        if (Shown(Hv470BusView)) Hv470BusView->DrawPflFader();
        if (Hv470MeterView) Hv470MeterView->DrawPflFader();
    } else if (Shown(BusView)) {
        BusView->DrawPflFader();
    }
}

void TFmMain::PaintFaderMoni() {
    FuncTracer trace("TFmMain::PaintFaderMoni");
    if (IsHv470()) {
        if (Shown(Hv470BusView)) Hv470BusView->DrawMoniFader();
        if (Hv470MeterView) Hv470MeterView->DrawMoniFader();
    } else if (Shown(BusView)) {
        BusView->DrawMoniFader();
    }
}

void TFmMain::PaintMeter() {
    FuncTracer trace("TFmMain::PaintMeter");
    const int a = ViewState.ActChNum();
    if (IsHv470()) {
        GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
        const int p = cur->Settings.LevelPeakHold;
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView, Hv470CustomView})
            if (Shown(v)) v->DrawLevelMeter(p);
        if (Shown(Hv470SingleInputView)) {
            Hv470SingleInputView->DrawDynPanel(a);
            Hv470SingleInputView->DrawDNotchPanel(a);
        }
        for (IHvView* v : {Hv470SingleBusView, Hv470SingleMatrixView})
            if (Shown(v)) v->DrawDynPanel(a);
        if (Hv470MeterView) Hv470MeterView->DrawLevelMeter(p);
        if (FrameShown(DNotchOptionFrame)) {
            const int dsp = GetDspCh(a);
            const bool on = dsp >= 0 && dsp < 96 && cur->DspInfo[dsp].DNotch.DnotchSw == 1;
            DNotchOptionFrame->SetCurDataHv470(a, GetMeterDataHv470(), on);
        }
        PaintAec();
    } else {
        // The older family keeps no peak-hold setting; its meters hold no peak.
        const int p = 0;
        for (IHvView* v : {InputView, SimpleInputView, BusView, MatrixView, CustomView})
            if (Shown(v)) v->DrawLevelMeter(p);
        if (Shown(SingleInputView)) {
            SingleInputView->DrawDynPanel(a);
            SingleInputView->DrawDNotchPanel(a);
        }
        for (IHvView* v : {SingleBusView, SingleMatrixView})
            if (Shown(v)) v->DrawDynPanel(a);
        if (FrameShown(DNotchOptionFrame)) DNotchOptionFrame->SetCurData(a, GetMeterData());
    }
}

void TFmMain::PaintMeterClear() {
    if (IsHv470()) {
        for (IHvView* v : {Hv470InputView, Hv470BusView, Hv470MatrixView, Hv470CustomView, Hv470MeterView})
            SetTick(v, 0);
    } else {
        for (IHvView* v : {InputView, BusView, MatrixView, CustomView, SimpleInputView}) SetTick(v, 0);
    }
    PaintMeter();
}

void TFmMain::PaintPflMoni() {
    FuncTracer trace("TFmMain::PaintPflMoni");
    if (IsHv470()) {
        if (Shown(Hv470BusView)) Hv470BusView->DrawPflMonitor();
        if (Shown(Hv470SingleBusView)) Hv470SingleBusView->DrawPflMonitor();
        if (Hv470MeterView) Hv470MeterView->DrawMoniFader();
        if (Shown(Hv470CustomView)) Hv470CustomView->DrawModule(85);
    } else if (Shown(BusView)) {
        BusView->DrawPflMonitor();
    }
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
    if (!IsHv470()) return;
    FuncTracer trace("TFmMain::PaintSendBus");
    RefreshSendView(Hv470SendBusView);
}

void TFmMain::PaintSendMtx() {
    if (!IsHv470()) return;
    FuncTracer trace("TFmMain::PaintSendMtx");
    RefreshSendView(Hv470SendMtxView);
}

void TFmMain::PaintAec() {
    if (!IsHv470()) return;
    FuncTracer trace("TFmMain::PaintAec");
    if (!Hv470AecView) return;
    Hv470AecView->SetCurData(GetCurDataHv470());
    Hv470AecView->RefreshAec();
    RefreshImage(Hv470AecView);
}

void TFmMain::PaintMenu() {
    if (!IsHv470()) return;
    FuncTracer trace("TFmMain::PaintMenu");
    CheckNamedItem(GetCurDataHv470()->ToolLock != 0 ? "UIMenuToolLock" : "UIMenuToolUnlock");
}

void TFmMain::PaintFaderUnit() {
    if (!IsHv470()) return;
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
