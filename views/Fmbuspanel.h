// The bus page of the HV680 family: everything that is neither an input nor
// a matrix. The 14 mix buses (a linked pair as one stereo mix strip), MAIN
// L/R, AIR, the announcement with its standby lamp, talkback with the
// oscillator, the monitor and the two reverb type selectors (shown while
// their reverb returns).
//
// Strip indexes: 0-13 the buses (channels 32-45), 14 MAIN L/R (46, 47),
// 15 AIR (66, 67), 16 ANN (65), 17 TB/OSC (64), 18 the monitor, 19-20 the
// reverbs; the monitor and the reverbs have no channel, and a click on them
// changes no active channel.
#pragma once

#include "Airmodule.h"
#include "Annmodule.h"
#include "Busmodule.h"
#include "Masterlrmodule.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Mixstmodule.h"
#include "Monimodule.h"
#include "Oldstripview.h"
#include "Reverbmodule.h"
#include "Tbmodule.h"

class TFmBusPanel : public TOldStripView {
public:
    explicit TFmBusPanel(TComponent* owner);
    ~TFmBusPanel() override;

    // Stored only: the view does not read it.
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* sys) override { SysData = sys; }

    // Lays out and draws every strip.
    void RefreshBus() override;
    void RefreshMono();
    void DrawModule(int ch) override;
    void DrawModule(int idx, bool active) override;
    void DrawBusModule(int idx, bool active);
    void DrawBusSTModule(int idx, bool active);
    void DrawMasterLRModule(int idx, bool active);
    void DrawAirModule(int idx, bool active);
    void DrawAnnModule(int idx, bool active);
    void DrawTbModule(int idx, bool active);
    void DrawMoniModule(int idx, bool active);
    void DrawRevModule(int idx, bool active);
    void DrawFader(int ch) override;
    void DrawEqGraph(int ch) override;
    void DrawDynGraph(int ch) override;
    void DrawLevelMeter(int peak) override;
    void DrawPflFader() override;
    void DrawMoniFader() override;
    void DrawPflMonitor() override;
    void DrawReverb() override;

    void ExitEdit() override;
    void ExitMouseDrag() override;
    void AttachModule();
    void DrawChangeActiveToBack(int idx) override;
    void DrawChangeBackToActive(int idx) override;

    static int DeftoinCmpNum(int ch);
    int InCmptoDefNum(int idx);

    // The strip records: a channel's meter point picks its meter word.
    void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                    TModuleCHData* out);
    // The sends of a bus or of MAIN L/R to the 16 matrices, read from the
    // matrices' own records.
    void MakeAssing(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out);
    void MakeTbOscData(const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                       TModuleCHData* tb, TModuleCHData* osc);
    void MakePflClear(const GST_CMN_CURRENT_DATA_FMT& cd, unsigned char* out);
    bool CheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cd);

    void RefreshBack() override;

    // Per bus: 1 its mono strip is shown, 0 the stereo strip of its pair.
    unsigned char MonoFlags[14] = {};

    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;

    TBusModule* BusModules[14] = {};
    TMixSTModule* MixSTModules[7] = {};
    TMasterLRModule* MasterLRModule = nullptr;
    TAirModule* AirModule = nullptr;
    TAnnModule* AnnModule = nullptr;
    TTbModule* TbModule = nullptr;
    TMoniModule* MoniModule = nullptr;
    TReverbModule* ReverbModules[2] = {};

    static const InputStripRow kBusRows[22];

protected:
    void CreateWnd() override;
    // Only buses, MAIN, AIR, ANN and TB/OSC can be made active by a click.
    bool SelectableCh(int ch) override;
    int StripIndexOf(int ch) const override { return DeftoinCmpNum(ch); }

private:
    TMeterModule* BusFaderOf(int ch);
    TStripModule* ModuleOf(int idx);
    void PlaceModules();
    // Shows a reverb selector while its reverb returns; the view's image is
    // rebuilt only when that changed.
    void ShowReverb(TReverbModule* m, const char* caption, const GST_CMN_DSPCTL_REVERB_INFO& info);
};
