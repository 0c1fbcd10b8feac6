/*
 * Looks up HV470 DSP channels and opens or closes the channel option frame for the single views.
 * Opening places the frame, binds its events and fills it before it is shown.
 */
#include "Mainsnghandler.h"

#include "Chtopology.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainform.h"
#include "Mainoptionevent.h"
#include "Mixerdata.h"

int EditDspChHv470(int ch) {
    TDataCriticalSection lock(false);
    return GetDspChHv470(ch, GetCurDataHv470());
}

void ShowChOptionFrame(TFmMain& m, bool on, IHvView* hv470View, IHvView* oldView,
                       const std::function<bool(int ch)>& oldRow, bool allFilters) {
    IHvFrame* frame = ChOptionFrameOf(m);
    if (!frame) return;
    if (!on) {
        frame->Close();
        return;
    }
    // The x is derived from the right edge: a frame 150 wide is placed at 400 - 150 = 250.
    const int left = kChOptionRight - frame->FrameControl()->Width();
    if (GetAppData()->ModelKind == MODEL_KIND_HV470) {
        if (!hv470View) return;
        frame->AttachEx(ClientAreaOf(m), left, kChOptionTop, 1);
        BindChOptionEvents(m, true, allFilters);
        frame->SetCurData(hv470View->GetActChNum(), GetCurDataHv470());
    } else {
        if (!oldView) return;
        const int ch = oldView->GetActChNum();
        // The row is decided at attach time, so it is worked out afresh each time the frame opens.
        frame->Attach(ClientAreaOf(m), left, kChOptionTop, oldRow(ch));
        BindChOptionEvents(m, false, false);
        frame->SetCurDataOld(ch, GetCurData());
    }
    frame->Open();
}
