// The older family's master strip, 96 x 748: MASTER L and R in one strip. A
// caption line "L    MATRIX    R" over the two channels' assign blocks (their
// sends to the matrices), the left channel's dynamics and EQ curves, a "BAL"
// bar, an AFL switch, and the stereo fader submodule (one fader and CH
// switch for the pair, a meter bar per channel). The HV470 page has no master
// strip; the HV470 forms exist for the common interface.
#pragma once

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Meterstmodule.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TMasterLRModule : public TStripModule {
public:
    explicit TMasterLRModule(TComponent* owner);
    TMasterLRModule(TComponent* owner, unsigned char simpleMode);
    ~TMasterLRModule() override;

    // Binds MASTER L and shows both channels' records and send records; the
    // byte is not used. The right record gives only its meter and its sends.
    void SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                   const TMatrixAssign& ar, unsigned char kind);
    void SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r, const TMatrixAssign_HV470& al,
                   const TMatrixAssign_HV470& ar, unsigned char kind);
    void SetMasterData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                       const TMatrixAssign& ar, unsigned char kind);
    void SetMasterData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                       const TMatrixAssign_HV470& al, const TMatrixAssign_HV470& ar, unsigned char kind);
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq);

    int ChNumber() const { return chNumber_; }
    // Also the strip's IHvBase CH; no re-layout.
    void SetChNumber(int ch);
    // Locks the AFL switch, then every child.
    void SetFaderLocked(int locked) override;

    void RefreshBack() override;
    // Nothing of this strip is shown or hidden by flags.
    void RefreshCmp() override {}

    void BtnAflChange(TObject* Sender, bool BtnState) { Raise(OnAflChange, BtnState); }

    TModuleSwitchEvent OnAflChange;

    TAssignSwitchModule* AssignModuleL = nullptr;
    TAssignSwitchModule* AssignModuleR = nullptr;
    TMeterSTModule* MeterModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TDataBarEx* BalBar = nullptr;
    TSwitchBtnSmall* AflSwitch = nullptr;
    TLabel* MatrixLabel = nullptr;
    TLabel* AflLabel = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // Both families' refresh: their records name their fields alike.
    template <class Rec, class Sends>
    void ShowMaster(const Rec& l, const Rec& r, const Sends& al, const Sends& ar);

    int chNumber_ = -1;
};
