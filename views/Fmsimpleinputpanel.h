// The console page of the HV180: its 14 input strips (INPUT 1-8, ST1, ST2
// and EXT 1-4) and 6 output strips (MAIN1, MONO1, MAIN2, MONO2, REV, SUB) on
// one screen. Two layouts: without the EXT IN card (Type 0) the external
// inputs are hidden and the outputs follow ST2; with the network-audio card
// in expansion slot 0 set to EXT IN (Type 1) the external inputs stand after
// ST2 and the outputs move right by 196 pixels.
//
// Strip indexes: 0-13 the inputs (channels 0-7, 8 for ST1 (and 9), 10 for
// ST2 (and 11), 12-15), 14-19 the outputs MAIN1 68 (and 69), MONO1 70,
// MAIN2 72 (and 73), MONO2 74, REV 75, SUB 71.
#pragma once

#include "Meterdata.h"
#include "Metermodule.h"
#include "Mixerdataold.h"
#include "Oldstripview.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"

class TFmSimpleInputPanel : public TOldStripView {
public:
    explicit TFmSimpleInputPanel(TComponent* owner);
    ~TFmSimpleInputPanel() override;

    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys) override { SysData = sys; }

    // The layout of the card in slot 0; re-lays the strips out when it changed.
    void RefreshExtMode();
    // Draws every strip.
    void RefreshInput() override;
    void DrawModule(int ch) override;
    void DrawModule(int idx, bool active) override;
    void DrawInputModule(int idx, bool active);
    void DrawOutputModule(int idx, bool active);
    void DrawFader(int ch) override;
    void DrawEqGraph(int ch) override;
    void DrawDynGraph(int ch) override;
    void DrawLevelMeter(int peak) override;

    void SetActChNum(int ch) override;
    // Gives the remote-unit flag to the output strips.
    void SetControlUnit(bool v) override;
    void ExitEdit() override;
    void ExitMouseDrag() override;
    void DrawChangeActiveToBack(int idx) override;
    void DrawChangeBackToActive(int idx) override;

    static int DeftoinCmpNum(int ch);
    static int InCmptoDefNum(int idx);

    // The strip records: the input meter point for channels 0-15, the
    // matrix one for the outputs.
    void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                    TModuleCHData* out);
    // The send record of the six output assigns: the on bits of the
    // channel's sends (the reverb's own record for REV).
    void MakeAssing(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out);

    virtual BYTE IsSimpleModel() { return IsSimpleMode(); }

    void RefreshBack() override;

    // The layout in use: 0 normal, 1 with the external inputs.
    int Type() const { return type_; }
    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;

    TSimpleInputModule* InputModules[14] = {};
    TSimpleOutputModule* OutputModules[6] = {};

    // The two layouts: Left and shown flag of each strip index, then the
    // closing row's Left.
    struct LayoutRow {
        int Left;
        bool Visible;
    };
    static const LayoutRow kLayouts[2][20];

protected:
    void CreateWnd() override;
    int StripIndexOf(int ch) const override { return DeftoinCmpNum(ch); }

private:
    TStripModule* Module(int idx) const;
    TMeterModule* MeterOf(int idx) const;
    // Places, numbers and colours the 20 strips for the current Type.
    void LayOut();
    // The meter record, or an empty one before the first.
    const GST_PKT_METER_DISTRIBUTION_FMT& Meter() const;

    int type_ = 0;
};
