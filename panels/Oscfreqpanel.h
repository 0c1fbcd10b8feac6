// The oscillator panel: the PINK (pink noise) and 1K (1 kHz tone) switches
// of the HV470 oscillator, both showing the one mode byte of the oscillator
// channel's record, so at most one of them is on.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TOscFreqPanel : public TParamPanel {
public:
    // SimpleMode 3; the switches keep their own size.
    explicit TOscFreqPanel(TComponent* owner);
    // The switches take the rows' size.
    TOscFreqPanel(TComponent* owner, unsigned char simpleMode);
    ~TOscFreqPanel() override;

    // Takes the channel and Type, then shows the mode (which lays the panel out).
    void SetChData(int ch, int type, GST_CMN_DSPCTL_DSP_INFO_HV470& dsp);
    // PINK on for mode 1, 1K on for mode 2, both off for any other mode.
    void SetOscFreqData(GST_CMN_DSPCTL_DSP_INFO_HV470& dsp);
    void RefreshCmp() override;
    // The panel has no knob and shows no delay: these do nothing.
    void HideEditBox() override {}
    void SetKnobExData(int, GST_CMN_DSPCTL_DELAY_INFO&, char) {}
    AnsiString TransPanLevelToString(int level);
    int TransPanStringToLevel(const AnsiString& text);

    TPanelSwitchEvent OnDelaySwitchChange;
    TPanelSwitchEvent OnPinkSwitchChange;
    TPanelSwitchEvent OnOneKSwitchChange;

    // Index 0 PINK, 1 1K.
    TSwitchBtnBig* Switch(int i) const { return switches_[i]; }
    TLabel* Label(int i) const { return labels_[i]; }

protected:
    void CreateWnd() override;
    void BtnPinkChange(TObject* sender, bool btnState);
    void BtnOneKChange(TObject* sender, bool btnState);
    // No child reports to it.
    void BtnDelaySwitchChange(TObject* sender, bool btnState);

private:
    void Init(bool withSize);

    TSwitchBtnBig* switches_[2] = {};
    TLabel* labels_[3] = {};
};
