// The single-channel page of one output channel of the HV680 that is not a
// matrix: a bus 1-14, MAIN L/R, the AIR pair, the announcement or TB/OSC.
// Gain, dynamics, EQ, delay, the TB/OSC assignment and the main send stand
// side by side under the header row, whose kind choice box picks BUS,
// MAIN L/R, AIR, ANN or TB/OSC.
//
// The spin runs over one flat list of 19: 1-14 BUS 1-14 (channels 32-45),
// 15 MAIN L/R (46), 16-17 AIR L/R (66, 67), 18 ANN (65), 19 TB/OSC (64).
#pragma once

#include "Assignpanel.h"
#include "Auxtbpanel.h"
#include "Dlypanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Oldsingleview.h"

class TSingleBusPanel : public TOldSingleView {
public:
    explicit TSingleBusPanel(TComponent* Owner);
    ~TSingleBusPanel() override;

    // Loads console channel Ch: the header from the channel map, then every panel.
    void SetBusChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter);
    // The loads of one channel's repaints: nothing for another channel.
    void DrawModule(int Ch) override;
    void DrawEqPanel(int Ch) override;
    void DrawDynPanel(int Ch) override;
    // The bus and MAIN names of the current data into the name table, then Refresh.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT* cur) override;

    // Also enables or disables the kind combo.
    void SetEnabledActCh(bool v) override;
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v);
    void ExitEdit() override;

    // Kinds 2-6 give 0-4, any other -1.
    static int TransKindToIndex(int Kind);

    void Refresh();
    void RefreshPanel();
    void RefreshBack() override;

    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;
    void OnChKindComboChange(TObject* Sender);
    void OnEnterComboBox(TObject* Sender);
    bool ChNumCheck(int Pos);
    bool ChTextCheck(int Pos);

    int KindChNum = 1;
    int KindIndex = 0;

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

    TGainPanel* GainPanel = nullptr;
    TDynPanel* DynPanel = nullptr;
    TEqPanel* EqPanel = nullptr;
    TDlyPanel* DlyPanel = nullptr;
    // The assignment switches of TB/OSC (buses 1-14 and the matrix).
    TAuxTbPanel* AuxTbPanel = nullptr;
    TAssignPanel* AssignPanel = nullptr;

    // The names of the flat list, one table per program.
    static char Hv680BusNames[19][32];
    static const int ChKindTable[5];
    static const char* const ChKindNames[5];

protected:
    void CreateWnd() override;
    bool NameEditRefused() override;
    void CommitOldName(const AnsiString& name) override;
    void ReleaseSwitches() override;

private:
    void FeedEq();
    void FeedDyn();

    bool insEnable_ = true;
};
