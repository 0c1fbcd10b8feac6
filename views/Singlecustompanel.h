// The single-channel page of the HV680's custom layer: the channel that is
// active in the custom layer with all its processing blocks. It owns no
// panel: it borrows the single input, bus and matrix views, parents them
// into itself, shows the one that fits the channel at Left 0 and parks the
// others out of sight (Left = Width + 1). Its own header (kind caption,
// custom slot number, channel name with name edit, "OPT>>") goes into the
// shown view in place of that view's header, which is taken away meanwhile.
// DetachPanel gives the views back to this view's parent with their headers.
//
// Channel kinds (GetChType): 0 inputs 0-31 (the input view), 1 buses 32-45,
// 3 AIR 66-67 and 4 ANN 65 (the bus view), 2 matrices 48-63 (the matrix
// view), -1 every other channel, which no view shows: the header then reads
// "(ERR)" over the last view shown.
#pragma once

#include <cstdint>
#include <memory>

#include "Singlebuspanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"

class TSingleCustomPanel : public TOldSingleView {
public:
    explicit TSingleCustomPanel(TComponent* Owner);
    ~TSingleCustomPanel() override;

    // The three views it borrows; called once by the owner.
    void InitPanel(TSingleInputPanel* input, TSingleBusPanel* bus, TSingleMatrixPanel* matrix);
    // Stores the records, takes the custom layer's slot channels, and shows
    // channel Ch (a Ch outside 0-76 keeps the channel shown).
    void SetChData(int Ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                   const GST_CMN_SYSTEM_DATA_FMT& sys, const GST_CMN_SYSTEM_DATA_2_FMT& sys2);
    // The same from the main window's record pointers; nothing while one is null.
    void SetChData(int Ch, const GST_CMN_CURRENT_DATA_FMT* cur, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                   const GST_CMN_SYSTEM_DATA_FMT* sys, const GST_CMN_SYSTEM_DATA_2_FMT* sys2) override;
    void DrawModule(int Ch) override;
    // The EQ panel of the view that fits the channel's kind.
    TEqPanel* GetEqPanel();

    // Borrowing and giving back the three views.
    void AttachPanel();
    void DetachPanel();
    // Shows the view of Ch's kind and loads Ch into it.
    void ChangePanel(int Ch);
    // The shown view; the header controls go into it (into this view for null).
    void SetActPnl(THvCustomControl* p);
    void Refresh() override;
    virtual void RefreshCh();
    virtual void RefreshCmp();

    void ExitEdit() override;
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v);
    void SetVisible(bool v) override;
    void RefreshBack() override;

    // The channel of custom slot Index, 255 outside 0-31.
    int GetCh(int Index);
    static int GetChType(int Ch);
    // The first slot holding Ch or, for a stereo Ch, its pair partner; -1 none.
    int GetCustomIdx(int Ch);

    // The header's handlers under their names here.
    void OnOptSwChange(TObject* Sender, bool BtnState) { BtnOptChange(Sender, BtnState); }
    void OnChNameDblClick(TObject* Sender) { LabelDblClick(Sender); }
    void OnChNameEditKeyPress(TObject* Sender, char16_t& Key) { OnEditKeyPress(Sender, Key); }
    void OnChNameEditEnter(TObject* Sender) { OnEditEnter(Sender); }

    // The console channel of each custom slot (255 empty).
    std::uint32_t CustomChs[32];

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

    TSingleInputPanel* InputView = nullptr;
    TSingleBusPanel* BusView = nullptr;
    TSingleMatrixPanel* MatrixView = nullptr;
    THvCustomControl* ActPnl = nullptr;

    // The tables, one per program: the names and spin texts per console
    // channel 0-76, and the kind captions by GetChType + 1.
    static char CustomChNames[77][5];
    static char CustomSpinTexts[77][8];
    static const char* const CustomKindTexts[6];

protected:
    void CreateWnd() override;
    bool NameEditRefused() override;
    void CommitOldName(const AnsiString& name) override;

private:
    // The three views, null once one of them is gone (the owner frees them
    // together), and whether each is this view's child now.
    TOldSingleView* Views(int i) const;
    bool ViewsAlive() const;
    bool AllBorrowed() const;
    // Shows view `shown` at Left 0 and parks the other two.
    void ShowOnly(TOldSingleView* shown);

    bool insEnable_ = true;
    std::weak_ptr<bool> inputAlive_, busAlive_, matrixAlive_;
};
