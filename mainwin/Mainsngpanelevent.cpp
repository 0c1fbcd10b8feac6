// The single views' handlers that act on the window: the EQ switch (shown
// in the graphic EQ window too), the EQ library, the EQ knobs (whose band
// the panel on show tells) and the D-NOTCH option frame. The blocks' edit
// handlers are in Maineditsngpanel.cpp.
#include "Mainsngpanelevent.h"

#include "Chtopology.h"
#include "Eqpanel.h"
#include "Getdata.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditfamily.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Mainoptionevent.h"
#include "Mainsnghandler.h"
#include "Mainviewstate.h"
#include "Mixerdata.h"
#include "Setdata.h"
#include "Singlebuspanel.h"
#include "Singlecustompanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"
#include "Windowmakers.h"

int AdjustEqQLevel(int band, int level) {
    if (level >= 2) return level;
    return band == 0 ? 0 : 1;
}

// --- EQ -------------------------------------------------------------------------------------

void TFmMain::EvtSngEqSwitchChange(IHvBase* Sender, bool BtnState) {
    const int ch = EditCh(Sender);
    EditFamily().eqSwitch(ch, BtnState, "TFmMain::EvtSngEqSwitchChange() ChNumber = %d Dsp = %d BtnState = %d");
    // The graphic EQ window shows the same switch, whatever the setter said.
    if (IHvGeqWindow* geq = GeqWindowOf(GeqWindow)) geq->SetOnBtn(BtnState);
}

void TFmMain::EvtSngEqLibSwitchChange(TObject* Sender, bool State) {
    if (EqLibFrame) {
        if (State) {
            EqLibFrame->AttachLibrary(ClientArea, kEqLibRight - EqLibFrame->FrameControl()->Width(), kLibTop,
                                      kLibraryEq, ViewState.ActChNum());
            EqLibFrame->Open();
        } else {
            EqLibFrame->Close();
        }
    }
    if (IHvGeqWindow* geq = GeqWindowOf(GeqWindow)) geq->SetLibBtn(State);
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
    if (!EditServes(SETTER_MODEL_HV470)) {
        switch (m.ViewState.ViewTab()) {
            case 0: return EqPanelOf<TSingleInputPanel>(m.Views[TViewId::SingleInputView]);
            case 2: return EqPanelOf<TSingleBusPanel>(m.Views[TViewId::SingleBusView]);
            case 3: return EqPanelOf<TSingleMatrixPanel>(m.Views[TViewId::SingleMatrixView]);
            default: {
                auto* v = EditViewAs<TSingleCustomPanel>(m.Views[TViewId::SingleCustomView]);
                return v ? v->GetEqPanel() : nullptr;
            }
        }
    }
    switch (m.ViewState.ViewTab()) {
        case 0:
        case 1: return EqPanelOf<TFmHV470SingleInputPanel>(m.Views[TViewId::Hv470SingleInputView]);
        case 3: return EqPanelOf<TFmHV470SingleMatrixPanel>(m.Views[TViewId::Hv470SingleMatrixView]);
        default: {
            auto* v = EditViewAs<TFmHV470SingleCustomPanel>(m.Views[TViewId::Hv470SingleCustomView]);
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

// --- D-NOTCH ----------------------------------------------------------------------------------

void TFmMain::EvtSngDNotchOptSwitchChange(IHvBase* Sender, bool BtnState) {
    if (!DNotchOptionFrame) return;
    if (!BtnState) {
        DNotchOptionFrame->Close();
        return;
    }
    BindDNotchOptionEvents(*this);
    IHvView* view = InputViewOf(Views, OpenFamily());
    if (!view) return;
    const int ch = view->GetActChNum();
    DNotchOptionFrame->Attach(ClientArea, kDNotchOptionRight - DNotchOptionFrame->FrameControl()->Width(),
                              kDNotchOptionTop);
    // The HV470's frame shows the channel's D-NOTCH switch beside its meters.
    WithOpenRecords(TOnLayout{[&](THv470Records) {
                                  bool on = false;
                                  {
                                      TDataCriticalSection lock(false);
                                      const int dsp = GetDspChHv470(ch, GetCurDataHv470());
                                      on = IsValidDspCh(dsp) && GetCurDataHv470()->DspInfo[dsp].DNotch.DnotchSw == 1;
                                  }
                                  DNotchOptionFrame->SetCurDataHv470(ch, GetMeterDataHv470(), on);
                              },
                              [&](TOldRecords) { DNotchOptionFrame->SetCurData(ch, GetMeterData()); }});
    DNotchOptionFrame->Open();
}
