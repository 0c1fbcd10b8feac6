// The HV470 single bus view: one bus (console channels 48-63) or the
// talkback/oscillator channel (66) with its blocks as parameter panels (gain
// with the head-amp of the bus's source, oscillator, the sends to buses and
// REV 1/2, the sends to matrices), under a header with the channel spin, a
// kind chooser ("BUS", "OSC"), the channel name with its name edit, the OPT
// switch and the I/O PATCH box with the channel's input source and output
// targets. The single custom view also borrows it for REV 1/2 (64, 65) and
// channel 85, with its own header in place of this view's.
#pragma once

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Chnumber.h"
#include "Combocontrol.h"
#include "Dlypanel.h"
#include "Gainpanel.h"
#include "Meterdata.h"
#include "Oscfreqpanel.h"
#include "Singleview.h"

class TFmHV470SingleBusPanel : public TChannelViewBase {
public:
    explicit TFmHV470SingleBusPanel(TComponent* owner);
    ~TFmHV470SingleBusPanel() override;

    // Loads channel ch: header, I/O PATCH box and every panel.
    void SetBusChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur, GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter);
    // Reloads the channel from the kept records when ch is the one shown.
    void DrawModule(int ch) override;
    // The gain step alone, when ch is the one shown.
    void DrawGainPanel(int ch) override;
    // The view has no EQ, dynamics or PFL panel: these do nothing.
    void DrawEqPanel(int) override {}
    void DrawDynPanel(int) override {}
    void DrawPflMonitor() override {}
    // The long names of buses 1-16 (at most 17 characters each), then the header.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override {
        if (cur) SetChName(*cur);
    }

    // Also enables or disables the kind combo.
    void SetEnabledActCh(bool v) override;
    void SetVisible(bool v) override;
    // 0 bus, 1 talkback/oscillator, 2 MAIN, 3 REV, 4 channel 85, -1 none.
    int KindIndex() const { return kindIndex_; }
    unsigned short PatchInFocusIoNum() const { return patchInFocusIoNum_; }
    unsigned short PatchOutFocusIoNum() const { return patchOutFocusIoNum_; }

    void ExitEdit() override;
    void Refresh() override;
    void RefreshPanel();
    void RefreshBack() override;
    void CreateWnd() override;
    // Every channel counts as having a delay here.
    bool IsDelayAssign(int) { return true; }
    // The kind index of a protocol channel type.
    static int TransKindToIndex(int kind);

    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;
    void OnChKindComboChange(TObject* Sender);
    void OnEnterComboBox(TObject* Sender);

    // Fed but never shown.
    TDlyPanel* DlyPanel = nullptr;
    TOscFreqPanel* OscFreqPanel = nullptr;
    TAuxPanel* AuxPanel = nullptr;
    TAuxMixPanel* AuxMixPanel = nullptr;
    TComboControl* ChKindCombo = nullptr;

    // "BUS 1" to "BUS16", "OSC", "MAIN LR", "MAIN LR", "REV1", "REV2",
    // "MONITOR"; one table for the whole program.
    static char BusNames[22][32];
    static void ResetBusNames();

protected:
    bool NameEditRefused() override { return chNum_ == Hv470Ch::TbOsc; }
    void NameCommitted(const AnsiString& name) override;

private:
    void FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    UnicodeString ShownName() const;
    AnsiString SpinText() const;
    void RaiseChNum();

    int kindIndex_ = 0;
    unsigned short patchInFocusIoNum_ = 1;
    unsigned short patchOutFocusIoNum_ = 0;
};
