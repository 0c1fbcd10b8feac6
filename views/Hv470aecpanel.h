// The HV470 AEC view: the eight acoustic echo cancellers, one AEC panel
// each, and a bottom bar whose button resets the AEC learning. A press
// anywhere on the view, on its panels and knobs too (but in an edit box),
// closes and takes any open knob value edit.
#pragma once

#include "Aecpanel.h"
#include "Assignpanel.h"
#include "Mixerdatahv470.h"
#include "Stripview.h"

class TFmHV470AecPanel : public TStripView {
public:
    explicit TFmHV470AecPanel(TComponent* owner);
    ~TFmHV470AecPanel() override;

    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override { CurData = cur; }
    // Every panel from the AEC assignment of the current data, and the reset button.
    void RefreshAec() override;
    // Closes every panel's value edit box.
    void ExitEdit() override;
    // Stored only.
    void SetActChNum(int ch) override { SetActChField(ch); }
    // The view's own handler of OnMouseDown: commits the open knob edits.
    void EvtMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    TAecPanel* AecPanels[8] = {};
    TAssignPanel* AssignPanel = nullptr;

protected:
    // A press only raises OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
};
