// The single-channel page of one input channel of the older family: the
// processing blocks of the channel side by side as parameter panels (gain,
// dynamics, EQ, D-NOTCH, delay, the delay of the DELAY assignment, the bus
// sends or the output assignment, the main send) under the header row.
//
// SimpleMode 1 shows an HV680 input (console channels 0-31, the spin counts
// inputs 1-32); SimpleMode 2 a channel of the HV180, whose channels fall in
// kinds (INPUT, ST IN, EXT IN, MAIN1, MONO1, MAIN2, MONO2, REV, SUB) that a
// kind choice box picks. The HV180 spin runs over one flat list of 20:
// 1-8 INPUT 1-8, 9-10 ST IN 1-2, 11-14 EXT IN 1-4, 15 MAIN1, 16 MONO1,
// 17 MAIN2, 18 MONO2, 19 REV, 20 SUB; without the EXT IN card the entries
// from MAIN1 on move up by 4.
//
// A channel choice reloads only the header and reports the channel; the
// owner then loads it through SetInputChData. The records are the owner's
// live records and are read only during the calls.
#pragma once

#include "Assignpanel.h"
#include "Auxpanel.h"
#include "Dlypanel.h"
#include "Dnotchpanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Oldsingleview.h"
#include "Outputpanel.h"

class TSingleInputPanel : public TOldSingleView {
public:
    explicit TSingleInputPanel(TComponent* Owner);
    ~TSingleInputPanel() override;

    // Loads console channel Ch: the header from the channel maps, then every
    // panel from the records.
    void SetInputChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                        const GST_CMN_SYSTEM_DATA_FMT& sys, const GST_CMN_SYSTEM_DATA_2_FMT& sys2);
    // The loads of one channel's repaints: nothing for another channel.
    void DrawModule(int Ch) override;
    void DrawEqPanel(int Ch) override;
    void DrawDynPanel(int Ch) override;
    void DrawDNotchPanel(int Ch) override;
    // Takes the channel names of the current data's channel status table
    // into the name tables (five characters each), then Refresh.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT* cur) override;

    bool InsEnable() const { return insEnable_; }
    // When different: stores it and gives it to the gain panel.
    void SetInsEnable(bool v);
    // 1 HV680, 2 HV180; stored only.
    void SetSimpleMode(unsigned char mode) { SimpleMode = mode; }
    virtual unsigned char IsSimpleModel() { return SimpleMode; }

    void ExitEdit() override;

    // The HV180 has the EXT IN kind: the network-audio card in expansion
    // slot 0 set to its EXT IN function.
    bool IsExt();
    // Whether Ch is one of the 16 DELAY sources.
    bool IsDelayAssign(int Ch);
    // Kind 1 gives 0, kinds 8-15 give 1-8, any other -1.
    static int TransKindToIndex(int Kind);

    // The header from KindChNum and KindIndex.
    void Refresh();
    // Every panel from the records.
    void RefreshPanel();
    void RefreshBack() override;

    // The header's channel choice.
    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;
    void OnChKindComboChange(TObject* Sender);
    void OnEnterComboBox(TObject* Sender);
    bool ChNumCheck(int Pos);
    bool ChTextCheck(int Pos);

    // 1 HV680, 2 HV180.
    unsigned char SimpleMode = 1;
    // The spin's position: HV680 the input number, HV180 the flat-list position.
    int KindChNum = 1;
    // Row of ChKindTable of the channel shown (always 0 on the HV680).
    int KindIndex = 0;

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

    TGainPanel* GainPanel = nullptr;
    TDynPanel* DynPanel = nullptr;
    TEqPanel* EqPanel = nullptr;
    TDlyPanel* DlyPanel = nullptr;
    // The delay of the DELAY assignment (HV680 only).
    TDlyPanel* DlyAssignPanel = nullptr;
    // The sends to buses 1-14 (HV680 only).
    TAuxPanel* AuxPanel = nullptr;
    TDNotchPanel* DNotchPanel = nullptr;
    // The output assignment (HV180 only); in AuxPanel's place.
    TOutputPanel* OutputPanel = nullptr;
    // The main send.
    TAssignPanel* AssignPanel = nullptr;

    // The name tables, one per program: input n + 1 of the HV680, and the
    // HV180 flat list.
    static char Hv680InputNames[32][32];
    static char Hv180ChNames[20][32];
    // The protocol kinds of the HV180 kinds, by KindIndex, and their names.
    static const int ChKindTable[9];
    static const char* const ChKindNames[9];

protected:
    void CreateWnd() override;
    void CommitOldName(const AnsiString& name) override;
    void ReleaseSwitches() override;
    void ShowPanels(bool visible) override;

private:
    bool Hv180() const { return SimpleMode == 2; }
    // The kind combo's items for the current card, and the item of a kind.
    void FillKindCombo();
    int ComboItemOfKind(int kindIndex);
    // The steps of RefreshPanel.
    void FeedEq();
    void FeedDyn();
    void FeedDNotch();

    bool insEnable_ = true;
};
