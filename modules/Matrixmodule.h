// The matrix strips: TMatrixModule draws one matrix output, TMatrixSTModule
// (Matrixstmodule.h) a stereo-linked pair of them. From top to bottom: the
// "+48" switch and the "INPUT" and "GAIN" bars of the matrix's head-amp
// port (where the view enables them), an assign block "BUS" showing the 16
// buses' sends into this matrix, the dynamics and EQ curves, and the fader
// block.
//
// The EQ curve carries the matrices' crossover filters: MATRIX 1-8 (channels
// 67-74) sum 12 bands, MATRIX 9-16 (75-82) four, and the EQ mode adds a
// crossover low-pass, high-pass or both, which take over the shelves of the
// bands they replace. An input channel (0-31) draws the input strip's curve.
#pragma once

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Metermodule.h"
#include "Mixerdatahv470.h"
#include "Moduledata.h"
#include "Moduleframe.h"

// The graph's curve code (0..9) of a crossover filter's type (0..2) and
// slope (0..3); any other pair gives 0.
int FilterCurveCode(int type, int slope);
// The dynamics curve of a matrix: the compressor alone, through the graph's
// tables, its switch following the compressor.
TDynGrafAcc MatrixDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
// The EQ curve of a matrix strip on channel ch (see above).
TEqGrafAcc MatrixEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch);
// The sends of the 16 buses into matrix channel ch (67..82), from each bus's
// DSP record; a channel outside the matrices, or a bus without a DSP
// record, shows no send.
TMatrixAssign_HV470 MatrixBusSends(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
// The older sends into a matrix: the 14 buses of its own record.
TMatrixAssign MatrixBusSends(const TModuleCHData& rec);

// What both matrix strips share: the channel, the assign block, the curves
// and the filter codes.
class TMatrixStripBase : public TStripModule {
public:
    // The views call these alone on a graph repaint.
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq);
    // The older family's matrices show no curve.
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO&) {}
    int GetHPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) const;
    int GetLPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) const;

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH; re-lays out.
    void SetChNumber(int ch);

    TAssignSwitchModule* AssignModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;

protected:
    TMatrixStripBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName);

    // The assign block at its place: the SimpleMode form with `mode`, or
    // owner-only; then the curves (built with the SimpleMode or owner-only).
    void BuildAssign(bool withMode, int mode, int left);
    void BuildCurves(bool withMode, int left);
    // The CreateWnd steps of the block and the curves.
    void ArmAssign();
    void ArmCurves();
    // The rules under the curves, `right` their end.
    void DrawRules(TCanvas* c, int right);

private:
    int chNumber_ = -1;
};

class TMatrixModule : public TMatrixStripBase {
public:
    explicit TMatrixModule(TComponent* owner);
    TMatrixModule(TComponent* owner, unsigned char simpleMode);

    // Binds the channel (a matrix, 67-82) and shows the strip with the bus
    // sends from the current data; the byte and the flag are not used.
    void SetChData(int ch, const TModuleCHData_HV470& rec, unsigned char kind, bool delay,
                   const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetChData(int ch, const TModuleCHData& rec, unsigned char kind, bool delay);
    void SetMatrixData(int ch, const TModuleCHData_HV470& rec, unsigned char kind, bool delay,
                       const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    // The older refresh leaves the bars, the switch and the layout alone.
    void SetMatrixData(int ch, const TModuleCHData& rec, unsigned char kind, bool delay);

    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v) { StoreRelayout(insEnable_, v); }
    bool PhantomEnable() const { return phantomEnable_; }
    void SetPhantomEnable(bool v) { StoreRelayout(phantomEnable_, v); }
    bool InputEnable() const { return inputEnable_; }
    void SetInputEnable(bool v) { StoreRelayout(inputEnable_, v); }
    bool GainEnable() const { return gainEnable_; }
    void SetGainEnable(bool v) { StoreRelayout(gainEnable_, v); }
    bool IsMono() const { return isMono_; }
    void SetIsMono(bool v) { isMono_ = v; }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomChange(TObject* Sender, bool BtnState) { Raise(OnPhantomChange, BtnState); }
    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }
    void BtnMainLChange(TObject* Sender, bool BtnState) { Raise(OnMasterLMixChange, BtnState); }
    void BtnMainRChange(TObject* Sender, bool BtnState) { Raise(OnMasterRMixChange, BtnState); }
    void BtnAnnChange(TObject* Sender, bool BtnState) { Raise(OnAnnMixChange, BtnState); }
    void BtnTbChange(TObject* Sender, bool BtnState) { Raise(OnTbMixChange, BtnState); }
    void BtnAirLChange(TObject* Sender, bool BtnState) { Raise(OnAirLMixChange, BtnState); }
    void BtnAirRChange(TObject* Sender, bool BtnState) { Raise(OnAirRMixChange, BtnState); }
    void BtnDlyChange(TObject* Sender, bool BtnState) { Raise(OnDlyChange, BtnState); }

    // Bound by the main window; no control of this strip raises them.
    TModuleSwitchEvent OnAflChange;
    TModuleSwitchEvent OnMasterLMixChange;
    TModuleSwitchEvent OnMasterRMixChange;
    TModuleSwitchEvent OnAnnMixChange;
    TModuleSwitchEvent OnTbMixChange;
    TModuleSwitchEvent OnAirLMixChange;
    TModuleSwitchEvent OnAirRMixChange;
    TModuleSwitchEvent OnDlyChange;
    TModuleSwitchEvent OnPhantomChange;

    TMeterModule* MeterModule = nullptr;
    TDataBarEx* InputBar = nullptr;
    TDataBarEx* GainBar = nullptr;
    TSwitchBtnSmall* PhantomSwitch = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // Shows and hides by the enable flags; true when something changed.
    bool ApplyFlags();

    bool insEnable_ = false;
    bool phantomEnable_ = false;
    bool inputEnable_ = false;
    bool gainEnable_ = false;
    bool isMono_ = true;
};
