// What the main window's view hosting, active-channel and view-command units
// share: the view class behind a handle and the records the views are fed.
#pragma once

#include "Controls.h"
#include "Getdata.h"
#include "Hvcontroller.h"
#include "Hvview.h"
#include "Singleview.h"

class TConsoleViews;

namespace mainwin {

// The view class behind a handle; null without a view or for another class.
template <class V>
V* As(IHvView* view) {
    return view ? dynamic_cast<V*>(view->ViewControl()) : nullptr;
}

// Whether a view exists and is on show (a single view by its own flag).
inline bool Shown(IHvView* view) { return view && view->IsViewShown(); }

// Shows or hides a single view by its own shown flag.
inline void SetSingleVisible(IHvView* view, bool v) {
    if (auto* s = dynamic_cast<TSingleViewBase*>(view ? view->ViewControl() : nullptr)) s->SetVisible(v);
}

// Covers the strip views that lie wholly under the meter view while it shows,
// and uncovers (and draws again) those it no longer lies over: call after
// each change of the views shown.
void CoverViewsUnderMeter(TConsoleViews& views);

// Frees a view and empties its pointer first.
inline void DeleteView(IHvView*& view) {
    if (!view) return;
    TControl* control = view->ViewControl();
    view = nullptr;
    delete control;
}

// The records of each family, as the views take them.
struct Hv470Records {
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter = *GetMeterDataHv470();
    GST_CMN_SYSTEM_DATA_FMT_HV470& sys = *GetSysDataHv470();
    GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2 = *GetSysData2Hv470();
};
struct OldRecords {
    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    GST_PKT_METER_DISTRIBUTION_FMT& meter = *GetMeterData();
    GST_CMN_SYSTEM_DATA_FMT& sys = *GetSysData();
    GST_CMN_SYSTEM_DATA_2_FMT& sys2 = *GetSysData2();
};

}  // namespace mainwin
