// The narrow variant of the monitor block: four source switches and the
// monitor fader in a 47-pixel strip, with the monitor block's properties
// and events (see Monimodule.h). Only the four source handlers exist: the
// events of the other switches are never raised here.
#pragma once

#include "Monimodule.h"

class TMoniMergeModule : public TMoniSelectorModule {
public:
    explicit TMoniMergeModule(TComponent* owner);
    TMoniMergeModule(TComponent* owner, unsigned char simpleMode);

    // Both tables as the monitor block takes them; PflLit is not shown here.
    void SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced) override;
    void SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced) override;

    // The narrow monitor fader; its CH switch is hidden.
    TMeterSTModule* MeterModule = nullptr;
    TSwitchBtnSmall* Switches[4] = {};
    TLabel* Labels[4] = {};

protected:
    void CreateWnd() override;
    void ColorLabels(TColor c) override;
    void ColorFaders(TColor c) override;

private:
    void Build(bool transparentLabels);
    void ShowMonitor(int level, bool on, bool switchEnabled, int MeterA, int MeterB);
};
