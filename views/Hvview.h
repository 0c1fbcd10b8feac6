// The main window's handle on a strip view.
//
// The main window repaints every view from the data image and applies the
// user's rights to them; it reaches each view (multi-channel, single-channel,
// meter, AEC, patch and send views of both model families) through this one
// interface. A view overrides the operations it has; the others do nothing,
// as the views' own empty operations do. What every view has as a control
// (visibility, tick time, composited image, locking) is reached through the
// control itself and its IHvBase interface.
#pragma once

#include "Controls.h"
#include "Meterdata.h"
#include "Mixerdata.h"

class IHvView {
public:
    virtual ~IHvView() = default;

    // The view as a control (owned by its owner component, never by this interface).
    virtual TControl* ViewControl() = 0;
    // Whether the view is on show: a multi-channel view by its visibility, a
    // single-channel view by its own shown flag.
    virtual bool IsViewShown() { return ViewControl()->Visible(); }

    // --- data, HV470 ---
    virtual void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* sys, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* sys) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {}
    // The current data with the view's active channel (multi-channel views).
    virtual void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur, int actCh) {}
    // The current data alone (meter, AEC, patch and send views).
    virtual void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {}
    // Custom views: borrow the strips, build the layer, make the channel active.
    virtual void SetChData(int actCh, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                           const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter, const GST_CMN_SYSTEM_DATA_FMT_HV470* sys,
                           const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) {}
    // Single-channel views: the channel names of the current data.
    virtual void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {}

    // --- data, HV680 and HV180 ---
    virtual void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT* meter) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys, const GST_CMN_SYSTEM_DATA_2_FMT* sys2) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys) {}
    virtual void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT* sys2) {}
    virtual void SetCurData(const GST_CMN_CURRENT_DATA_FMT* cur, int actCh) {}
    virtual void SetChData(int actCh, const GST_CMN_CURRENT_DATA_FMT* cur, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                           const GST_CMN_SYSTEM_DATA_FMT* sys, const GST_CMN_SYSTEM_DATA_2_FMT* sys2) {}
    virtual void SetChName(const GST_CMN_CURRENT_DATA_FMT* cur) {}

    // --- whole redraws (each view has the one its kind names) ---
    virtual void Refresh() {}
    virtual void RefreshBus() {}
    virtual void RefreshMatrix() {}
    virtual void RefreshInput() {}
    virtual void RefreshMeter() {}
    virtual void RefreshAec() {}

    // --- partial redraws ---
    // Multi-channel HV470 input, bus and matrix views: left -1 keeps the
    // strip's place in the view's layout table.
    virtual void DrawModule(int ch, int left) {}
    // Custom views, single-channel views and the older family's views.
    virtual void DrawModule(int ch) {}
    virtual void DrawFader(int ch) {}
    virtual void DrawEqGraph(int ch) {}
    virtual void DrawDynGraph(int ch) {}
    virtual void DrawLevelMeter(int peakHold) {}
    virtual void DrawPflFader() {}
    virtual void DrawMoniFader() {}
    virtual void DrawPflMonitor() {}
    virtual void DrawReverb() {}
    virtual void DrawEqPanel(int ch) {}
    virtual void DrawDynPanel(int ch) {}
    virtual void DrawDNotchPanel(int ch) {}
    virtual void DrawGainPanel(int ch) {}
    // The view is on the screen again after lying whole under another (the
    // meter view): what it left to draw meanwhile is drawn now, before the
    // main window rebuilds its picture.
    virtual void Uncovered() {}

    // --- active channel and rights ---
    // The active channel of a multi-channel view (custom views: of the layer on show).
    virtual int GetActChNum() { return 256; }
    // Makes the channel the view's active strip (multi-channel views).
    virtual void SetActChNum(int ch) {}
    // HV470 input view: 1 INPUT 1-32, 2 INPUT 33-48.
    virtual int DisplayPart() { return 1; }
    virtual void SetEnabledActCh(bool enabled) {}
    // Closes any open value or name edit box of the view.
    virtual void ExitEdit() {}
    // HV180 simple input view: the control-unit flag of its output strips.
    virtual void SetControlUnit(bool on) {}
};
