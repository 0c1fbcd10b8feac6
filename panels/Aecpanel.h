// The AEC panel: one of the HV470's eight echo cancellers with its noise
// reduction and automatic gain control. It names the input channel assigned
// to the canceller and the reference channel it cancels against, and shows
// the module through, reference-level mode, suppressor strength and on
// switches, three level knobs and the input, reference, output and
// echo-return-loss meters.
//
// The knobs are public: the owner binds their own change events, and their
// channel is the panel's. The panel reports its switches.
#pragma once

#include "Aecmeter.h"
#include "Dspctl.h"
#include "Mixerdatahv470.h"
#include "Panelparts.h"

class TAecPanel : public TParamPanel {
public:
    // The AEC view's constructor: the byte is the AEC number 0 to 7.
    TAecPanel(TComponent* owner, unsigned char aecNumber);
    // AEC number 0, plain "Tahoma" title "AEC0"; no view uses it.
    explicit TAecPanel(TComponent* owner);
    ~TAecPanel() override;

    // Also the panel's own channel, which its knobs answer.
    void SetChNumber(int ch) override;
    unsigned char AecNumber() const { return aecNo_; }

    // Lays the panel out for a new channel or Type, then shows the values.
    // Type 0 with the assigned channel and its record; Type 1 with channel
    // 255 and no record for an AEC without source.
    void SetChData(int ch, int type, const GST_CMN_CURRENT_DATA_FMT_HV470* cur,
                   const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp);
    void SetAecData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur, const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp);
    void RefreshCmp() override;
    void HideEditBox() override;
    // The dark grey without source, else the panel colour, with three rules.
    void RefreshBack() override;

    // The knobs' closures: the 121-row gain table.
    AnsiString TransInLevelToString(int level);
    int TransInStringToLevel(const AnsiString& text);

    TPanelSwitchEvent OnThruSwitchChange;
    TPanelSwitchEvent OnAutoSwitchChange;
    TPanelSwitchEvent OnLowSwitchChange;
    TPanelSwitchEvent OnMidSwitchChange;
    TPanelSwitchEvent OnHighSwitchChange;
    TPanelSwitchEvent OnAecSwitchChange;
    TPanelSwitchEvent OnDnrSwitchChange;
    TPanelSwitchEvent OnAgcSwitchChange;

    // IN LEVEL, REF LEVEL, REDUCTION LEVEL.
    TKnobEditEx* KnobEx[3] = {};
    // Module through, AUTO, LOW, MID, HIGH, AEC on, DNR on, AGC on.
    TSwitchBtnBig* Switch(int i) const { return switches_[i]; }
    TLabel* Label(int i) const { return labels_[i]; }
    // Input, reference, output, echo return loss.
    TAECmeter* Meter(int i) const { return meters_[i]; }

    // The port text of a console channel ("IN1" .. "IN48", "BUS1" .. "BUS16");
    // empty for a channel without port.
    static AnsiString PortName(int ch);

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnThruSwitchChange(TObject* sender, bool state);
    void BtnAutoSwitchChange(TObject* sender, bool state);
    void BtnLowSwitchChange(TObject* sender, bool state);
    void BtnMidSwitchChange(TObject* sender, bool state);
    void BtnHighSwitchChange(TObject* sender, bool state);
    void BtnAecSwitchChange(TObject* sender, bool state);
    void BtnDnrSwitchChange(TObject* sender, bool state);
    void BtnAgcSwitchChange(TObject* sender, bool state);

private:
    void Init(unsigned char aecNumber, bool withSimpleMode);
    // Shows or hides the REF LEVEL knob and its caption.
    void ShowRefLevel(bool v);
    // Sets a label's text; a change is drawn into the image.
    void SetLabelText(TLabel* label, const AnsiString& text);

    unsigned char aecNo_ = 0;
    TSwitchBtnBig* switches_[8] = {};
    TLabel* labels_[20] = {};
    TAECmeter* meters_[4] = {};
};
