// The narrow variant of the monitor block: four source switches and the
// monitor fader in a 47-pixel strip, with the monitor block's properties
// and events (see Monimodule.h). Its other switch handlers exist and do
// nothing.
#pragma once

#include "Monimodule.h"

class TMoniMergeModule : public TMoniSelectorModule {
public:
    explicit TMoniMergeModule(TComponent* owner);
    TMoniMergeModule(TComponent* owner, unsigned char simpleMode);

    // The older table (PflLit is not shown here) and the HV470 table, as
    // the monitor block takes them.
    void SetChData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                   unsigned char MoniOnForced);
    void SetChData(int ch, const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                   unsigned char MoniOnForced);
    void SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced);
    void SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced);

    void BtnMix5SelChange(TObject*, bool) {}
    void BtnMix6SelChange(TObject*, bool) {}
    void BtnMix7SelChange(TObject*, bool) {}
    void BtnMix8SelChange(TObject*, bool) {}
    void BtnMix9SelChange(TObject*, bool) {}
    void BtnMix10SelChange(TObject*, bool) {}
    void BtnMix11SelChange(TObject*, bool) {}
    void BtnMix12SelChange(TObject*, bool) {}
    void BtnMix13SelChange(TObject*, bool) {}
    void BtnMix14SelChange(TObject*, bool) {}
    void BtnMasterLRSelChange(TObject*, bool) {}
    void BtnExt1SelChange(TObject*, bool) {}
    void BtnExt2SelChange(TObject*, bool) {}
    void BtnAirSelChange(TObject*, bool) {}
    void BtnPflClearChange(TObject*, bool) {}
    void BtnModeMonoChange(TObject*, bool) {}
    void BtnModeSoloChange(TObject*, bool) {}
    void BtnModeMixChange(TObject*, bool) {}
    void BtnSafeChange(TObject*, bool) {}
    void BtnMonoChange(TObject*, bool) {}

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
