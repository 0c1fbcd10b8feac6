// The output assign panel of the HV180 ("OUTPUT ASSIGN"): the MAIN1, MONO1,
// MAIN2, MONO2, REV and SUB assigns of an input channel, one switch and
// caption each, from the low byte of the channel's assign bits.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TOutputPanel : public TParamPanel {
public:
    static constexpr int kDestinations = 6;

    explicit TOutputPanel(TComponent* owner);
    TOutputPanel(TComponent* owner, unsigned char simpleMode);
    ~TOutputPanel() override;

    // Lays the panel out and shows the record, on every call.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetBtnData(int ch, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void RefreshCmp() override;
    // No knobs, no input box.
    void HideEditBox() override {}
    void RefreshBack() override;

    // MAIN1, MONO1, MAIN2, MONO2, REV, SUB: chnum 0 to 5.
    TPanelSwitchNumEvent OnMain1SwitchChange, OnMono1SwitchChange, OnMain2SwitchChange, OnMono2SwitchChange,
        OnRevSwitchChange, OnSubSwitchChange;

    // Destination n at index n.
    TSwitchBtnBig* Switch(int n) const { return switches_[n]; }
    TLabel* Label(int n) const { return labels_[n]; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    // The handler of destination n's switch.
    void BtnAssignChange(int n, bool state);

private:
    void Init();

    TSwitchBtnBig* switches_[kDestinations] = {};
    TLabel* labels_[kDestinations] = {};
};
