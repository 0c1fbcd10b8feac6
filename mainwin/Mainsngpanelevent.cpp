// The handlers of the single views' EQ, delay, oscillator, D-NOTCH, output
// and main-assign blocks, and the knob drag that every knob of the single
// views reports to.
#include "Mainsngpanelevent.h"

#include "Chtopology.h"
#include "Eqpanel.h"
#include "Getdata.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Main.h"
#include "Mainhandler.h"
#include "Mainoptionevent.h"
#include "Mainsnghandler.h"
#include "Mixerdata.h"
#include "Setdata.h"
#include "Singlebuspanel.h"
#include "Singlecustompanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"
#include "Windowmakers.h"

WORD OutputAssignMask(int number) {
    // MAIN1 (L and R), MONO1, MAIN2 (L and R), MONO2, REV, SUB.
    static constexpr WORD kMasks[6] = {0x03, 0x04, 0x30, 0x40, 0x80, 0x08};
    return number >= 0 && number < 6 ? kMasks[number] : 0;
}

int AdjustEqQLevel(int band, int level) {
    if (level >= 2) return level;
    return band == 0 ? 0 : 1;
}

// --- EQ -------------------------------------------------------------------------------------

void TFmMain::EvtSngEqSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(EditIsHv470() ? SetEqSw : SetEqSwOld, ch, BtnState,
                "TFmMain::EvtSngEqSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
    // The graphic EQ window shows the same switch, whatever the setter said.
    if (IHvGeqWindow* geq = GeqWindowOf(GeqWindow)) geq->SetOnBtn(BtnState);
}

void TMainEditHandlers::EvtSngEqBANDSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetEqBandSw(EditFlags(), 0, dsp, BtnState, chnum, 1),
                   "TFmMain::EvtSngEqBANDSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngEqTypeSlopeChange(IHvBase* Sender, int catagory, int type, int slope) {
    if (!EditIsHv470()) return;
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    CheckSetResult(SetEqTypeSlope(EditFlags(), 0, dsp, catagory, type, slope),
                   "TFmMain::EvtSngEqTypeSlopeChange() ChNumber = %d Dsp = %d ", ch, dsp);
}

void TFmMain::EvtSngEqLibSwitchChange(TObject* Sender, bool State) {
    if (EqLibFrame) {
        if (State) {
            EqLibFrame->AttachLibrary(ClientArea, kEqLibRight - EqLibFrame->FrameControl()->Width(), kLibTop,
                                      kLibraryEq, TabActChNum[ViewTab & 7]);
            EqLibFrame->Open();
        } else {
            EqLibFrame->Close();
        }
    }
    if (IHvGeqWindow* geq = GeqWindowOf(GeqWindow)) geq->SetLibBtn(State);
}

// The band page switches choose which bands the single views' EQ panel
// shows; the HV470 keeps one page per MATRIX channel, the older family one
// page for all.
void TMainEditHandlers::EvtSngEqBand1SwitchChange(IHvBase* Sender, bool BtnState) {
    const int result =
        EditIsHv470() ? SetSngEqBandPage(EditFlags(), EditCh(Sender), 0) : SetSngEqBandPageOld(EditFlags(), 0);
    CheckSetResult(result, "TFmMain::EvtSngEqBand1SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBand5SwitchChange(IHvBase* Sender, bool BtnState) {
    const int result =
        EditIsHv470() ? SetSngEqBandPage(EditFlags(), EditCh(Sender), 1) : SetSngEqBandPageOld(EditFlags(), 1);
    CheckSetResult(result, "TFmMain::EvtSngEqBand5SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBand9SwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditIsHv470()) return;
    CheckSetResult(SetSngEqBandPage(EditFlags(), EditCh(Sender), 2),
                   "TFmMain::EvtSngEqBand9SwitchChange() BtnState = %d", int(BtnState));
}

void TMainEditHandlers::EvtSngEqBandXoverSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!EditIsHv470()) return;
    CheckSetResult(SetSngEqBandPage(EditFlags(), EditCh(Sender), 3),
                   "TFmMain::EvtSngEqBandXoverSwitchChange() BtnState = %d", int(BtnState));
}

namespace {

template <class View>
TEqPanel* EqPanelOf(IHvView* view) {
    auto* v = EditViewAs<View>(view);
    return v ? v->EqPanel : nullptr;
}

// The EQ panel of the single view on show, by the view tab. HV470: the
// input tabs the single input view's, MATRIX the single matrix view's; the
// other tabs (also BUS) ask the single custom view, which answers with the
// EQ panel of the single view it shows for its channel. The older family:
// INPUT, BUS and MATRIX their single views', the others the custom view's.
TEqPanel* SingleEqPanel(TFmMain& m) {
    if (!EditIsHv470()) {
        switch (m.ViewTab) {
            case 0: return EqPanelOf<TSingleInputPanel>(m.SingleInputView);
            case 2: return EqPanelOf<TSingleBusPanel>(m.SingleBusView);
            case 3: return EqPanelOf<TSingleMatrixPanel>(m.SingleMatrixView);
            default: {
                auto* v = EditViewAs<TSingleCustomPanel>(m.SingleCustomView);
                return v ? v->GetEqPanel() : nullptr;
            }
        }
    }
    switch (m.ViewTab) {
        case 0:
        case 1: return EqPanelOf<TFmHV470SingleInputPanel>(m.Hv470SingleInputView);
        case 3: return EqPanelOf<TFmHV470SingleMatrixPanel>(m.Hv470SingleMatrixView);
        default: {
            auto* v = EditViewAs<TFmHV470SingleCustomPanel>(m.Hv470SingleCustomView);
            return v ? v->GetEqPanel() : nullptr;
        }
    }
}

// The band of an EQ knob of the single views, or -1 with the "GetBand Err"
// line written (whatever the link state).
int BandOfKnob(TEqPanel* panel, IHvBase* knob, const char* bandError, int ch, int dsp, int Level) {
    const int band = panel ? panel->GetBand(knob) : -1;
    if (band == -1) {
        LogSetNg(bandError, ch, dsp, Level);
        ShowRefusedEdit();
    }
    return band;
}

}  // namespace

void TFmMain::EvtSngEqQChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    const int band =
        BandOfKnob(SingleEqPanel(*this), Sender,
                   "TFmMain::EvtSngEqQChange() GetBand Err ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
    if (band == -1) return;
    const int level = AdjustEqQLevel(band, Level);
    CheckSetResult(SetEqQ(EditFlags(), 0, dsp, band, level),
                   "TFmMain::EvtSngEqQChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level);
}

void TFmMain::EvtSngEqFChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    const int band =
        BandOfKnob(SingleEqPanel(*this), Sender,
                   "TFmMain::EvtSngEqFChange() GetBand Err ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
    if (band == -1) return;
    CheckSetResult(SetEqFHv470(EditFlags(), 0, dsp, band, Level, 1),
                   "TFmMain::EvtSngEqFChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

void TFmMain::EvtSngEqGainChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    const int band =
        BandOfKnob(SingleEqPanel(*this), Sender,
                   "TFmMain::EvtSngEqGainChange() GetBand Err ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
    if (band == -1) return;
    CheckSetResult(SetEqGain(EditFlags(), 0, dsp, band, Level),
                   "TFmMain::EvtSngEqGainChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, Level);
}

// --- Delay ------------------------------------------------------------------------------------

void TMainEditHandlers::EvtSngDlySwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDlySw, ch, BtnState, "TFmMain::EvtSngDlySwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TMainEditHandlers::EvtSngDlyChange(IHvBase* Sender, int Level) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    // The older family's delay knob delivers its time in 16 bits.
    const int time = EditIsHv470() ? Level : (Level & 0xFFFF);
    CheckSetResult(SetDly(EditFlags(), 0, dsp, time), "TFmMain::EvtSngDlyChange() ChNumber = %d Dsp = %d Level = %d",
                   ch, dsp, Level);
}

void TMainEditHandlers::EvtSngDlyPanBalChange(IHvBase* Sender, int Level) {
    const char* trace = "TFmMain::EvtSngDlyPanBalChange() ChNumber = %d Dsp = %d Level = %d";
    const int ch = EditCh(Sender);
    const int dsp = EditDspCh(ch);
    if (EditIsHv470() || GetAppData()->ModelKind == MODEL_KIND_HV680) {
        CheckSetResult(SetDlyPanBal(EditFlags(), 0, dsp, Level), trace, ch, dsp, Level);
        return;
    }
    // The HV180 pans its send pairs 1-2 and 5-6 instead; each call stands alone.
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 0, Level, 0), trace, ch, dsp, Level);
    CheckSetResult(SetSendAuxPan(EditFlags(), 0, dsp, 4, Level, 0), trace, ch, dsp, Level);
}

// --- Oscillator, D-NOTCH, output and main assigns ----------------------------------------------

void TMainEditHandlers::EvtSngPinkSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 1 : 0),
                   "TFmMain::EvtSngPinkSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngOneKSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    const int dsp = EditDspChHv470(ch);
    CheckSetResult(SetBusTbFreqSel(EditFlags(), 0, dsp, BtnState ? 2 : 0),
                   "TFmMain::EvtSngOneKSwitchChange() ChNumber = %d Dsp = %d BtnState = %d", ch, dsp, int(BtnState));
}

void TMainEditHandlers::EvtSngInputDNotchSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetDnotch, ch, BtnState,
                "TFmMain::EvtSngInputDNotchSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
}

void TFmMain::EvtSngDNotchOptSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!DNotchOptionFrame) return;
    if (!BtnState) {
        DNotchOptionFrame->Close();
        return;
    }
    BindDNotchOptionEvents(*this);
    if (EditIsHv470()) {
        if (!Hv470InputView) return;
        const int ch = Hv470InputView->GetActChNum();
        bool on = false;
        {
            TDataCriticalSection lock(false);
            const int dsp = GetDspChHv470(ch, GetCurDataHv470());
            on = IsValidDspCh(dsp) && GetCurDataHv470()->DspInfo[dsp].DNotch.DnotchSw == 1;
        }
        DNotchOptionFrame->Attach(ClientArea, kDNotchOptionRight - DNotchOptionFrame->FrameControl()->Width(),
                                  kDNotchOptionTop);
        DNotchOptionFrame->SetCurDataHv470(ch, GetMeterDataHv470(), on);
    } else {
        IHvView* view = GetAppData()->ModelKind == MODEL_KIND_HV680 ? InputView : SimpleInputView;
        if (!view) return;
        DNotchOptionFrame->Attach(ClientArea, kDNotchOptionRight - DNotchOptionFrame->FrameControl()->Width(),
                                  kDNotchOptionTop);
        DNotchOptionFrame->SetCurData(view->GetActChNum(), GetMeterData());
    }
    DNotchOptionFrame->Open();
}

void TMainEditHandlers::EvtSngInputOutSwitchChange(IHvBase* Sender, bool BtnState, int chnum) {
    int ch = EditCh(Sender);
    // The older family's REV output shows in the view as 75 but is kept as 76.
    if (!EditIsHv470() && ch == OldCh::Rev) ch = OldCh::Output;
    const int dsp = EditDspCh(ch);
    const WORD mask = OutputAssignMask(chnum);
    const WORD old = EditBusAssignWord(dsp);
    const WORD word = static_cast<WORD>(BtnState ? (old | mask) : (old & ~mask));
    CheckSetResult(SetMixSwMask(EditFlags(), 0, dsp, word),
                   "TFmMain::EvtSngInputOutSwitchChange() ChNumber = %d Dsp = %d MixSw = %d", ch, dsp, int(word));
}

void TMainEditHandlers::EvtSngAssMainSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditDspCall(SetMixLRCh, ch, BtnState,
                "TFmMain::EvtSngAssMainSwitchChange() MainL ChNumber = %d Dsp = %d BtnState = %d");
}

// --- Knob drag ----------------------------------------------------------------------------------

// While a knob is held, repaint requests of other threads (the mixer's
// notices) wait; the release posts the one repaint they need.
void TMainEditHandlers::EvtKnobMouseDown(IHvBase* Sender) { BeginEditDrag("TFmMain::EvtKnobMouseDown"); }

void TMainEditHandlers::EvtKnobMouseUp(IHvBase* Sender) { EndEditDrag("TFmMain::EvtKnobMouseUp"); }
