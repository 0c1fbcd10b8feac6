// The single-channel page of one matrix output of the HV680 (matrices 1-16,
// console channels 48-63): dynamics, EQ, delay, the matrix's source
// assignment and the main send under the header row ("Matrix Ch.", the
// spin 1-16, the name and the OPT switch).
#pragma once

#include "Assignpanel.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Matrixpanel.h"
#include "Oldsingleview.h"

class TSingleMatrixPanel : public TOldSingleView {
public:
    explicit TSingleMatrixPanel(TComponent* Owner);
    ~TSingleMatrixPanel() override;

    // Loads console channel Ch: the header, then every panel.
    void SetMatrixChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                         const GST_CMN_SYSTEM_DATA_2_FMT& sys2);
    void DrawModule(int Ch) override;
    void DrawEqPanel(int Ch) override;
    void DrawDynPanel(int Ch) override;
    // The matrix names of the current data into the name table, then Refresh.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT* cur) override;

    void ExitEdit() override;
    // Whether Ch is one of the 16 DELAY sources.
    bool IsDelayAssign(int Ch);

    void Refresh();
    void RefreshPanel();
    void RefreshBack() override;

    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;
    bool ChNumCheck(int Pos) { return Pos >= 1 && Pos <= 16; }
    bool ChTextCheck(int Pos) { return Pos >= 1 && Pos <= 16; }

    // The matrix number 1-16, the spin's position.
    int KindChNum = 1;

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

    TDynPanel* DynPanel = nullptr;
    TEqPanel* EqPanel = nullptr;
    TDlyPanel* DlyPanel = nullptr;
    // The matrix's source assignment.
    TMatrixPanel* MatrixPanel = nullptr;
    // The main send: set once to type 1, off, and not fed afterwards.
    TAssignPanel* AssignPanel = nullptr;

    static char Hv680MatrixNames[16][32];

protected:
    void CreateWnd() override;
    void CommitOldName(const AnsiString& name) override;
    void ReleaseSwitches() override;

private:
    void FeedEq();
    void FeedDyn();
    void ChooseNumber(int number, bool typed);
};
