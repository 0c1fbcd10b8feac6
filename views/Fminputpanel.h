// The input page of the HV680 family: the 32 input channels as 32 mono
// input strips, any stereo-linked pair of which is shown instead as one
// stereo strip at the pair's place. The reverb-return modes take inputs
// 29-30 (reverb 1) or 31-32 (reverb 2) as one stereo strip captioned "REV1"
// or "REV2"; the network-audio card's slot functions make the inserts of
// inputs 1-16 or 17-32 available.
//
// The view follows the multi-strip view model: the main window hands it its
// live records and asks it to redraw whole or by channel; the custom layer
// view borrows its modules (with MonoStFixed set) and AttachModule takes
// them back.
#pragma once

#include "Chnumber.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Oldstripview.h"

class TFmInputPanel : public TOldStripView {
public:
    explicit TFmInputPanel(TComponent* owner);
    ~TFmInputPanel() override;

    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys, const GST_CMN_SYSTEM_DATA_2_FMT* sys2) override;

    // Lays out and draws every strip.
    void Refresh() override;
    // The strip of console channel ch; other channels do nothing.
    void DrawModule(int ch) override;
    void DrawFader(int ch) override;
    void DrawEqGraph(int ch) override;
    void DrawDynGraph(int ch) override;
    // Every strip's meter (and a mono strip's D-NOTCH lamps) with the
    // peak-hold setting.
    void DrawLevelMeter(int peak) override;

    // The name edits and fader drags of every fader submodule.
    void ExitEdit() override;
    void ExitMouseDrag() override;
    // Takes the modules back from the custom layer view.
    void AttachModule();

    // Console channel <-> strip index: 0-31 both ways.
    static int DeftoinCmpNum(int ch) { return OldCh::Input.Holds(ch) ? ch : -1; }
    static int InCmptoDefNum(int idx) { return idx >= 0 && idx <= 31 ? idx : 0; }

    // The strip records (the input meter point picks the meter word).
    void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                    TModuleCHData* out);
    void MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out);
    bool IsDelayAssign(int ch);
    // Whether input ch's insert is available; false for any other channel.
    bool GetInsEnable(int ch);

    void RefreshInsMode();
    void RefreshMono();
    void DrawModule(int idx, bool active) override;
    void DrawInputModule(int idx, bool active);
    void DrawInputSTModule(int idx, bool active);
    void DrawChangeActiveToBack(int idx) override;
    void DrawChangeBackToActive(int idx) override;

    // Per input: 1 its insert is available.
    unsigned char InsFlags[32] = {};
    // Per input: 1 shown by its mono module, 0 by the stereo module of its pair.
    unsigned char MonoFlags[32] = {};

    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;

    // Index = console channel; index p = the pair of channels 2p and 2p+1.
    TInputModule* InputModules[32] = {};
    TInputSTModule* InputSTModules[16] = {};

    // The layout table: row i for input i, then the closing row.
    static const InputStripRow kInputRows[33];

protected:
    void CreateWnd() override;
    int StripIndexOf(int ch) const override { return DeftoinCmpNum(ch); }

private:
    // The fader submodule that shows channel ch's fader.
    TMeterModule* FaderOf(int ch);
    void PlaceModules();
};
