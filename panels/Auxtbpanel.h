// The talkback routing panel of the older family: where the talkback and
// oscillator channel goes, buses 1 to 14 ("BUS SEND") and the matrix
// ("MATRIX SEND"), one switch and caption each. Buses 13 and 14 read "REV1 "
// and "REV2 " where they serve as the reverb sends.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TAuxTbPanel : public TParamPanel {
public:
    static constexpr int kDestinations = 15;

    explicit TAuxTbPanel(TComponent* owner);
    TAuxTbPanel(TComponent* owner, unsigned char simpleMode);
    ~TAuxTbPanel() override;

    // Lays the panel out for a new channel or Type, then shows the record.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info);
    // Bus n on when bit n of the assign bits is set; the matrix on when its byte is 1.
    void SetBtnData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetBtnData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info);
    void RefreshCmp() override;
    // No knobs, no input box.
    void HideEditBox() override {}
    void RefreshBack() override;

    // Buses 1 to 14 (chnum 0 to 13) and the matrix (chnum 14).
    TPanelSwitchNumEvent OnMix1SwitchChange, OnMix2SwitchChange, OnMix3SwitchChange, OnMix4SwitchChange,
        OnMix5SwitchChange, OnMix6SwitchChange, OnMix7SwitchChange, OnMix8SwitchChange, OnMix9SwitchChange,
        OnMix10SwitchChange, OnMix11SwitchChange, OnMix12SwitchChange, OnMix13SwitchChange, OnMix14SwitchChange,
        OnMatrixSwitchChange;

    // Destination n at index n.
    TSwitchBtnBig* Switch(int n) const { return switches_[n]; }
    TLabel* Label(int n) const { return labels_[n]; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    // The handler of destination n's switch.
    void BtnMixChange(int n, bool state);

private:
    void Init();
    void ShowBits(unsigned bits, bool matrixOn);

    TSwitchBtnBig* switches_[kDestinations] = {};
    TLabel* labels_[kDestinations] = {};
};
