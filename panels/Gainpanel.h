// The gain panel: the input stage of one channel. The analogue input gain of
// the channel's input port with its +48V phantom power switch, the digital
// gain with the PHASE (polarity invert) switch, and the high-pass filter with
// its frequency knob and ON switch.
//
// The layout is rebuilt only for a new channel, a new Type or a new insert
// flag; the values are shown on every SetChData. In the older family Type 2
// serves a channel pair: the first two switches then show and set the
// polarity of the left and of the right channel instead of +48V and PHASE.
// The knobs' own events go straight to the owner.
#pragma once

#include <array>

#include "Dspctl.h"
#include "Parampanel.h"

class TGainPanel : public TParamPanel {
public:
    static constexpr int kTypes = 12;
    // Knob numbers and switch numbers.
    enum { kInput, kDigitalGain, kHpfFreq };
    enum { kPhantom, kPhase, kHpfOn };

    // The older family's form: SimpleMode 1, the knobs' own form, no
    // component types.
    explicit TGainPanel(TComponent* owner);
    // Also gives the knobs the component types 0, 1 and 2.
    TGainPanel(TComponent* owner, unsigned char simpleMode);
    ~TGainPanel() override;

    // gain: the digital gain level; phase: the polarity byte (1 inverted);
    // phaseR: the right channel's polarity of an older pair (Type 2).
    void SetChData(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                   unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO_HV470& peq);
    void SetChData(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                   unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO& peq);
    void SetGainData(int ch, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                     unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO_HV470& peq);
    void SetGainData(int ch, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                     unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO& peq);
    void RefreshCmp() override;
    void HideEditBox() override;
    void RefreshBack() override;

    bool InsEnable() const { return insEnable_; }
    // A new value lays the panel out again; nothing else reads it.
    void SetInsEnable(bool e);
    // Kept for the owner; the panel does not read it.
    bool IOVisible = false;

    // The knobs' conversions.
    AnsiString TransInputLevelToString(int level);
    int TransInputStringToLevel(const AnsiString& text);
    AnsiString TransInput2LevelToString(int level);
    int TransInput2StringToLevel(const AnsiString& text);
    AnsiString TransGainLevelToString(int level);
    int TransGainStringToLevel(const AnsiString& text);
    AnsiString TransHpfLevelToString(int level);
    int TransHpfStringToLevel(const AnsiString& text);

    // The switch handlers. The effect-type ones have no switch on the
    // panel; each raises the event of its name.
    void BtnPhantomSwitchChange(TObject* sender, bool btnState);
    void BtnPhaseSwitchChange(TObject* sender, bool btnState);
    void BtnHpfSwitchChange(TObject* sender, bool btnState);
    void BtnHallSwitchChange(TObject* sender, bool btnState);
    void BtnRoomSwitchChange(TObject* sender, bool btnState);
    void BtnPlateSwitchChange(TObject* sender, bool btnState);
    void BtnDelaySwitchChange(TObject* sender, bool btnState);
    void BtnStereoDelaySwitchChange(TObject* sender, bool btnState);
    void BtnDelayRevSwitchChange(TObject* sender, bool btnState);
    void BtnStDelayRevSwitchChange(TObject* sender, bool btnState);

    TPanelSwitchEvent OnPhaseSwitchChange;
    TPanelSwitchEvent OnPhaseRSwitchChange;
    TPanelSwitchEvent OnPhantomSwitchChange;
    TPanelSwitchEvent OnHpfSwitchChange;
    TPanelSwitchEvent OnHallSwitchChange;
    TPanelSwitchEvent OnRoomSwitchChange;
    TPanelSwitchEvent OnPlateSwitchChange;
    TPanelSwitchEvent OnDelaySwitchChange;
    TPanelSwitchEvent OnStereoDelaySwitchChange;
    TPanelSwitchEvent OnDelayRevSwitchChange;
    TPanelSwitchEvent OnStDelayRevSwitchChange;

    // The children: knobs INPUT, DIGITAL GAIN, HPF frequency; switches +48V,
    // PHASE, HPF ON; labels "+48V", "PHASE", "INV", "HPF".
    std::array<TKnobEditEx*, 3> Knobs{};
    std::array<TLabel*, 4> Labels{};
    std::array<TSwitchBtnBig*, 3> Switches{};

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;

private:
    void Build(bool withSimpleMode);
    // Refresh on change, the INPUT conversions of a new channel, the values.
    template <class Peq>
    void Feed(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
              unsigned char phaseR, const Peq& peq);
    // The INPUT knob's conversions: the older family's channels 66 and 67
    // have their own input table. The record a call brings names the family.
    void SetInputConversion(bool olderFamily);
    // pairPolarity: the first two switches show the pair's two polarities.
    void ShowValues(bool pairPolarity, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                    unsigned char phaseR, unsigned char hpfFreq, unsigned char hpfOn);

    bool insEnable_ = false;
};
