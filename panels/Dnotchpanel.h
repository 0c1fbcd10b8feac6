// The D-NOTCH panel: the ON switch of a channel's automatic notch filters,
// four lamps that light while the corresponding notch is active, and the OPT
// switch that asks the owner to open or close the D-NOTCH option frame.
#pragma once

#include "Dspctl.h"
#include "Meterdata.h"
#include "Panelparts.h"

class TDNotchPanel : public TParamPanel {
public:
    explicit TDNotchPanel(TComponent* owner);
    TDNotchPanel(TComponent* owner, unsigned char simpleMode);
    ~TDNotchPanel() override;

    // Lays the panel out when the channel or the type differs from the last
    // call's (the layout depends on nothing else), then shows the switch and
    // the lamps from the channel's four notch entries.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, GST_CMN_D_NOTCH_DATA_INFO (&data)[4]);
    void SetChData(int ch, int type, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo,
                   GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]);
    // A lamp lights while D-NOTCH is on and its notch is active (state 1 or 2).
    void SetDNotchData(int ch, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, GST_CMN_D_NOTCH_DATA_INFO (&data)[4]);
    void SetDNotchData(int ch, GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]);
    void RefreshCmp() override;
    // No knobs, no input box.
    void HideEditBox() override {}

    TPanelSwitchEvent OnDNotchSwitchChange;
    TPanelSwitchEvent OnOptSwitchChange;

    TSwitchBtnBig* OnSwitch() const { return switch_; }
    TSwPanel* OptSwitch() const { return opt_; }
    TLabel* CaptionLabel() const { return label_; }
    TLabel* Lamp(int i) const { return lamps_[i]; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnDNotchChange(TObject* sender, bool btnState);
    void BtnOptChange(TObject* sender, bool btnState);

private:
    void Init();
    // The lamps from the four notch states, and the switch.
    void ShowNotches(const GST_CMN_DSPCTL_D_NOTCH_INFO& notchInfo, const unsigned char (&states)[4]);
    void Relayout(int ch, int type);

    TLabel* lamps_[4] = {};
    TSwitchBtnBig* switch_ = nullptr;
    TLabel* label_ = nullptr;
    TSwPanel* opt_ = nullptr;
};
