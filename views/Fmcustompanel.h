// The custom layer of the HV680 family: 32 slots whose channels the
// operator chose in the mixer's settings (the current data's 32 slot codes).
// It owns no strip: while it is shown it borrows the strip modules of the
// input, bus and matrix views, puts each one a slot names under that slot
// and parks the rest out of sight; every borrowed strip is drawn by its own
// view, so it looks and acts as it does there. DetachModule gives them back.
//
// A linked pair whose two channels stand in adjacent slots, the even one
// first, shows as one stereo strip over both slots; otherwise each member
// shows as a mono strip. Slot codes and their strips: 0-31 inputs, 32-45
// buses, 46 MAIN L/R, 48-63 matrices, 65 ANN, 66-67 AIR; a talkback code
// (64), 47 alone and the others show no strip; an empty slot (255) shows
// the strip colour.
#pragma once

#include "Customlayerlenders.h"
#include "Fmbuspanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"

class TFmCustomPanel : public TCustomLayerLenders<TFmInputPanel, TFmBusPanel, TFmMatrixPanel> {
public:
    explicit TFmCustomPanel(TComponent* owner);
    ~TFmCustomPanel() override;

    TControl* ViewControl() override { return this; }
    int GetActChNum() override { return TStripView::GetActChNum(); }

    // Stores the records, borrows the strips, builds the layer and makes ch
    // active (256: the channel of the first used slot).
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                   const GST_CMN_SYSTEM_DATA_FMT& sd, const GST_CMN_SYSTEM_DATA_2_FMT& sd2);
    // The same from the main window's record pointers; nothing while one is null.
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT* cd, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                   const GST_CMN_SYSTEM_DATA_FMT* sd, const GST_CMN_SYSTEM_DATA_2_FMT* sd2) override;

    virtual void InitCustomLayer();
    virtual void RefreshMono();
    // Draws the strip of every slot through its own view.
    void Refresh() override;

    void AttachModule();
    void DetachModule();

    // The same call on the input, bus and matrix view (as are the graph,
    // fader, meter and edit calls).
    void DrawModule(int ch) override;

    void SetActChNum(int ch) override;
    void SetEnabledActCh(bool v) override;
    void SetLocked(int locked) override;
    void MakeCmpImg() override;

    // Slot 0-31's code (255 outside); the first slot with a channel (0 when
    // none); the first slot holding ch (-1 none); the strip index of ch in
    // its own view by its channel type.
    int GetCh(int slot);
    int GetCustomTop();
    int GetCustomIdx(int ch);
    int DeftoinCmpNum(int ch);
    // Whether input ch's insert is available (the input view knows).
    bool GetInsEnabled(int ch);

    int SlotChannels[32];
    TStripModule* SlotModules[32] = {};

    const GST_CMN_CURRENT_DATA_FMT* CurData = nullptr;
    const GST_CMN_SYSTEM_DATA_FMT* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT* SysData2 = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT* MeterData = nullptr;

protected:
    void CreateWnd() override;

private:
    // The strip a slot code names, or null.
    TStripModule* ModuleOfCode(int code);
    // Every module the layer borrows.
    template <class Fn>
    void ForEachBorrowed(Fn fn);
    void Park(TControl* m) { m->SetLeft(Width() + 1); }
    // Between AttachModule and DetachModule: the views' modules are here.
    bool borrowing_ = false;
};
