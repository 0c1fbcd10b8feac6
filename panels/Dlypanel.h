// The delay panel: the delay time of a channel with its ON switch, or the
// pan or balance of a channel, as the Type chooses. The delay time shows in
// milliseconds, metres or frames with the conversion of the family and unit
// that the Type names.
//
// The knobs are public: the owner binds their own change events; the panel
// reports only its ON switch.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TDlyPanel : public TParamPanel {
public:
    explicit TDlyPanel(TComponent* owner);
    TDlyPanel(TComponent* owner, unsigned char simpleMode);
    ~TDlyPanel() override;

    // Lays the panel out for a new channel or Type, then shows the values.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_DELAY_INFO& info, char pan);
    // The delay time, the pan or balance level and the ON switch; no event.
    void SetKnobExData(int ch, GST_CMN_DSPCTL_DELAY_INFO& info, char pan);
    void RefreshCmp() override;
    void HideEditBox() override;

    // The knob closures: the delay conversion that SimpleMode and Type choose,
    // and the pan table.
    AnsiString TransDelayLevelToString(int level);
    int TransDelayStringToLevel(const AnsiString& text);
    AnsiString TransPanLevelToString(int level);
    int TransPanStringToLevel(const AnsiString& text);

    TPanelSwitchEvent OnDelaySwitchChange;

    // Index 0 the delay time, 1 the pan or balance.
    TKnobEditEx* KnobEx[2] = {};
    TSwitchBtnBig* OnSwitch() const { return switch_; }
    TLabel* CaptionLabel() const { return label_; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnDelaySwitchChange(TObject* sender, bool btnState);

private:
    void Init(bool withSimpleMode);
    // The variant 1 to 5 of the delay conversion pair in use.
    int DelayVariant() const;

    TSwitchBtnBig* switch_ = nullptr;
    TLabel* label_ = nullptr;
};
