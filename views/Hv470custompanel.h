// The HV470 custom layer view: one of the four custom layers, 16 strip
// slots whose channels the current data assigns freely from the inputs, the
// buses, the oscillator and the matrices. It owns no strip modules: while
// shown it borrows those of the input, bus and matrix views, parents them to
// itself, moves each used one to its slot and parks the others just outside
// its right edge; to draw a strip it asks the owning view to draw it at the
// slot. It takes a strip the first time a slot needs it; the others stay
// in their views, the bus and matrix views making a strip only when a slot
// first takes it. DetachModule gives them back before any other page is shown.
//
// Slot codes: 0-47 an input, 48-63 a bus, 66 the oscillator, 67-82 a
// matrix; 200/201 stand for channel 64 and 202/203 for 65 (REV 1/2, which
// have no strip); anything else is an empty slot. A pair in two adjacent
// slots in pair order shows as one stereo strip or two linked strips.
#pragma once

#include "Customlayerlenders.h"
#include "Hv470buspanel.h"
#include "Hv470inputpanel.h"
#include "Hv470matrixpanel.h"
#include "Stripview.h"

class TFmHV470CustomPanel : public TCustomLayerLenders<TFmHV470InputPanel, TFmHV470BusPanel, TFmHV470MatrixPanel> {
public:
    explicit TFmHV470CustomPanel(TComponent* owner);
    ~TFmHV470CustomPanel() override;

    // Borrows the modules, builds layer DisplayPart and makes ch active
    // (256: the channel of the first occupied slot).
    void SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur, GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                   GST_CMN_SYSTEM_DATA_FMT_HV470& sys, GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2);
    // The same from the main window's repaint; nothing without the four records.
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter,
                   const GST_CMN_SYSTEM_DATA_FMT_HV470* sys, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* sys2) override;
    // Redraws every slot.
    void Refresh() override;
    // Redraws the strip of a channel that stands in a slot.
    void DrawModule(int ch) override;
    void SetLocked(int locked) override;
    void SetEnabledActCh(bool v) override;
    // The active channel of the layer shown.
    int GetActChNum() override;
    void SetActChNum(int ch) override;
    bool GetInsEnabled(int ch = 0) { return InputPanel && InputPanel->GetInsEnable(ch); }

    // Borrows / gives back the three views' modules.
    void AttachModule();
    void DetachModule();
    virtual void InitCustomLayer();
    virtual void RefreshMono();

    // The channel of a slot; 255 outside 0-15.
    int GetCh(int slot) const { return slot >= 0 && slot < 16 ? SlotChannels[slot] : 255; }
    // The first slot holding a console channel (below 86); 0 when none.
    int GetCustomTop() const;
    // The first slot holding ch; -1 when none.
    int GetCustomIdx(int ch) const;
    int ChToIndex(int ch) const { return GetCustomIdx(ch); }
    // The strip index of a channel in the view that owns its strip; -1 when none.
    int DeftoinCmpNum(int ch) const;
    void RefreshBack() override;

    // The custom layer shown, 0-3.
    int DisplayPart = 0;
    int LayerActCh[4] = {};
    int SlotChannels[16] = {};
    // The module shown in each slot (both slots of a stereo pair hold its module).
    TStripModule* SlotModules[16] = {};
    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    const GST_CMN_SYSTEM_DATA_FMT_HV470* SysData = nullptr;
    const GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT_HV470* MeterData = nullptr;

protected:
    void CreateWnd() override;

private:
    // Every module of the three views, and the owner of a channel's strip.
    template <class Fn>
    void ForEachModule(Fn fn);
    TPairedStripView* OwnerOf(int ch) const;
    int SlotLeft(int slot) const { return kStripPitch * slot; }
    // A slot without a console channel, which the background fills.
    bool EmptySlot(int slot) const { return SlotChannels[slot] < 0 || SlotChannels[slot] > 86; }
    // Between AttachModule and DetachModule: the views' modules are here.
    bool borrowing_ = false;
    void Park(TStripModule* m) { m->SetLeft(Width() + 1); }
    // Parents a strip of the three views to this view, shown and parked.
    void Borrow(TStripModule* m);
};
