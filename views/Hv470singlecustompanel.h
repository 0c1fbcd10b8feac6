// The HV470 single custom view: the single-channel page of the four custom
// layers. It has no panels of its own: it borrows the single input, bus and
// matrix views as children, shows the one that fits the channel's kind at
// (0, 0) and parks the others just outside its right edge, and puts its own
// header (slot number, kind caption, channel name with its name edit, OPT
// switch) over the borrowed view's empty header places. The borrowed views
// keep their own work; they go back to their own page with DetachPanel.
// Given a builder, the view asks for each borrowed view the first time it
// shows a channel of that view's kind, so a layer of inputs never pays for
// the bus and matrix views.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Chnumber.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Singleview.h"

class TFmHV470SingleCustomPanel : public TSingleViewBase {
public:
    explicit TFmHV470SingleCustomPanel(TComponent* owner);
    ~TFmHV470SingleCustomPanel() override;

    // The three single views to borrow; called once, after they exist.
    void InitPanel(TFmHV470SingleInputPanel* input, TFmHV470SingleBusPanel* bus, TFmHV470SingleMatrixPanel* matrix);
    // The borrowed views are made by build(part), part 0 input, 1 bus,
    // 2 matrix, when first shown; it is called at most once per part and
    // returns the view of that part's class (null when it cannot be made).
    using PartBuilder = std::function<TSingleViewBase*(int part)>;
    void InitPanel(PartBuilder build);
    // Loads channel ch of the layer DisplayPart (a channel outside 0-85
    // keeps the one shown) into the borrowed view that fits it.
    void SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur, GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                   GST_CMN_SYSTEM_DATA_FMT_HV470& sys, GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2);
    // The same from the main window's repaint; nothing without the four
    // records. The borrowed views read the records and never write them.
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter,
                   const GST_CMN_SYSTEM_DATA_FMT_HV470* sys, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) override;
    // Reloads when ch is the channel shown.
    void DrawModule(int ch) override;
    // The long names of every channel (at most 16 characters), then the view.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override {
        if (cur) SetChName(*cur);
    }
    // The EQ panel of the borrowed view shown for an input or matrix channel; null otherwise.
    TEqPanel* GetEqPanel();

    void ExitEdit() override;
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v);
    // Showing borrows the views and shows the channel; hiding keeps them.
    void SetVisible(bool v) override;

    void AttachPanel();
    void DetachPanel();
    // Loads the borrowed view of the channel's kind with it and shows that
    // view; false when none was loaded (a channel of no kind, nothing lent).
    bool ChangePanel(int ch);
    // ChangePanel, then the refresh of what it left (the header, or all).
    void ShowChannel(int ch);
    void SetActPnl(THvCustomControl* pnl);

    void Refresh() override;
    // The header over the borrowed view.
    virtual void RefreshCh();
    // The panels of the borrowed view shown.
    virtual void RefreshCmp();
    void RefreshBack() override;
    void CreateWnd() override;

    // 0 input, 1 bus, 2 matrix, 3 REV, 4 talkback/oscillator, 5 channel 85; -1 none.
    static int GetChType(int ch);
    // The first slot of the layer holding ch or, for a stereo channel, its partner; -1 when none.
    int GetCustomIdx(int ch);
    // The channel of a slot; 255 outside 0-15.
    int GetCh(int index) const { return index >= 0 && index < 16 ? static_cast<int>(CustomChs[index]) : 255; }

    void OnChNameDblClick(TObject* Sender) { LabelDblClick(Sender); }
    void OnOptSwChange(TObject* Sender, bool BtnState) { BtnOptChange(Sender, BtnState); }

    // The custom layer shown, 0-3; the main window writes it.
    int DisplayPart = 0;
    // The console channels of the layer's slots (entries 0-15 used).
    std::uint32_t CustomChs[32];

    GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    GST_CMN_SYSTEM_DATA_FMT_HV470* SysData = nullptr;
    GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;
    GST_PKT_METER_DISTRIBUTION_FMT_HV470* MeterData = nullptr;
    TFmHV470SingleInputPanel* InputView = nullptr;
    TFmHV470SingleBusPanel* BusView = nullptr;
    TFmHV470SingleMatrixPanel* MatrixView = nullptr;
    // The borrowed view shown now, or null.
    THvCustomControl* ActPnl = nullptr;
    TLabel* ChKindLabel = nullptr;

    // Every channel's name, at most 16 characters; one table for the whole program.
    static char ChNames[86][17];
    static void ResetChNames();

protected:
    bool NameEditRefused() override { return GetCH() == Hv470Ch::TbOsc; }
    void NameCommitted(const AnsiString& name) override;

private:
    static constexpr int kParts = 3;
    // The view of a part, 0 input, 1 bus, 2 matrix, or null.
    TSingleViewBase* PartView(int part) const;
    bool PartAlive(int part) const;
    // The part's view, made first when it is not yet built (and lent when
    // this view is lending); null when it cannot be had.
    TSingleViewBase* MadePart(int part);
    // The part's view when it is lent to this view.
    TSingleViewBase* BorrowedPart(int part);
    // The header places of a built part that this view's own header covers.
    std::array<TControl*, 4> HeaderOf(int part) const;
    void Lend(int part);
    void GiveBack(int part);
    bool Loaded() const { return CurData && MeterData && SysData && SysData2; }
    // Reads the layer's slots from the current data.
    void LoadSlots();
    // Shows one borrowed view at (0, 0) and parks the others built.
    void ShowBorrowed(TSingleViewBase* shown);

    bool insEnable_ = true;
    // Between AttachPanel and DetachPanel the built views are this view's children.
    bool lending_ = false;
    PartBuilder build_;
    bool buildAsked_[kParts] = {false, false, false};
    std::weak_ptr<bool> alive_[kParts];
};
