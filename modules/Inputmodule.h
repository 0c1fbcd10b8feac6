// The mono input strip, 47 x 748: from the top the "+48" phantom and "PH"
// phase switches, the "INPUT" (input trim) and "GAIN" bars, the DLY switch
// with its delay bar, the dynamics and EQ graphs, the HPF switch, the
// D-NOTCH switch with its four filter indicators, the assign block with the
// channel's sends to the 16 buses, a pan bar that stays hidden, and the
// fader submodule.
//
// What shows depends on the channel (the strip's IHvBase CH, which the
// views set), the layout, the enable flags the views set before each
// refresh, and whether the last refresh said the channel is stereo.
#pragma once

#include "Databar.h"
#include "Inputstrip.h"
#include "Metermodule.h"

class TInputModule : public TInputStripBase {
public:
    explicit TInputModule(TComponent* owner);
    TInputModule(TComponent* owner, unsigned char simpleMode);
    ~TInputModule() override;

    // Binds the channel (ChNumber only: no re-layout, IHvBase CH untouched)
    // and shows the records: strip record, the channel's four D-NOTCH
    // records, send record, an unused byte, whether the channel is stereo
    // and whether a delay is assigned to it.
    void SetChData(int ch, const TModuleCHData_HV470& rec, const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotch)[4],
                   const TMatrixAssign_HV470& assign, unsigned char kind, bool stereo, bool delay);
    void SetChData(int ch, const TModuleCHData& rec, const GST_CMN_D_NOTCH_DATA_INFO (&dnotch)[4],
                   const TMatrixAssign& assign, unsigned char kind, bool stereo, bool delay);
    void SetInputData(int ch, const TModuleCHData_HV470& rec, const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotch)[4],
                      const TMatrixAssign_HV470& assign, unsigned char kind, bool stereo, bool delay);
    void SetInputData(int ch, const TModuleCHData& rec, const GST_CMN_D_NOTCH_DATA_INFO (&dnotch)[4],
                      const TMatrixAssign& assign, unsigned char kind, bool stereo, bool delay);

    // The D-NOTCH refresh, also called alone by the views' meter path.
    void RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO (&data)[4]);
    void RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]);

    int ChNumber() const { return chNumber_; }
    void SetChNumber(int ch) { StoreRelayout(chNumber_, ch); }
    bool StereoCh() const { return stereoCh_; }
    bool PhantomEnable() const { return phantomEnable_; }
    void SetPhantomEnable(bool v) { StoreRelayout(phantomEnable_, v); }
    bool InputTrimEnable() const { return inputTrimEnable_; }
    void SetInputTrimEnable(bool v) { StoreRelayout(inputTrimEnable_, v); }
    bool InsEnable() const { return insEnable_; }
    void SetInsEnable(bool v) { StoreRelayout(insEnable_, v); }
    bool NotchEnable() const { return notchEnable_; }
    void SetNotchEnable(bool v) { StoreRelayout(notchEnable_, v); }
    bool NotchVisible() const { return notchVisible_; }
    void SetNotchVisible(bool v) { StoreRelayout(notchVisible_, v); }
    bool IsMono() const { return isMono_; }
    void SetIsMono(bool v) { isMono_ = v; }

    void RefreshBack() override;
    void RefreshCmp() override;

    void BtnPhatomChange(TObject* Sender, bool BtnState) { Raise(OnPhantomChange, BtnState); }
    void BtnPhaseChange(TObject* Sender, bool BtnState) { Raise(OnPhaseChange, BtnState); }
    void BtnDNotchChange(TObject* Sender, bool BtnState) { Raise(OnDNotchChange, BtnState); }

    TModuleSwitchEvent OnPhantomChange;
    TModuleSwitchEvent OnPhaseChange;
    TModuleSwitchEvent OnDNotchChange;

    TMeterModule* MeterModule = nullptr;
    // "INPUT", "GAIN", "PAN".
    TDataBarEx* DataBars[3] = {};
    // "+48", "PH", HPF, D-NOTCH.
    TSwitchBtnSmall* Switches[4] = {};
    // "HPF", "NOTCH".
    TLabel* CaptionLabels[2] = {};
    // D-NOTCH filter indicators "1" to "4".
    TLabel* NotchLabels[4] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(bool withMode);
    // Both families' refresh: their records name their fields alike.
    template <class Rec, class Notch, class Sends>
    void ShowInput(const Rec& rec, const Notch& dnotch, const Sends& assign, bool stereo, bool delay);

    bool stereoCh_ = false;
    int chNumber_ = -1;
    bool phantomEnable_ = false;
    bool inputTrimEnable_ = false;
    bool insEnable_ = false;
    bool notchEnable_ = true;
    bool notchVisible_ = true;
    bool isMono_ = true;
};
