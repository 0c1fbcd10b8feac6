// The monitor panel (HV470): eight monitor mix selectors (an on switch and a
// source each), the monitor-out sources, PFL clear and PFL safe, the monitor
// mode with its mono mix, the meter position and the talkback dimmer, all
// from the monitor control table. No view places it: the views show the
// monitor section with the monitor strip modules.
#pragma once

#include "Combocontrol.h"
#include "Dspctl.h"
#include "Panelparts.h"

// A source was chosen: Level carries the selector 1 to 8, MixNum the item.
using TMoniComboEvent = std::function<void(IHvBase* Sender, int Level, int MixNum)>;
// A dimmer value was chosen: ChNum carries the item.
using TMoniDimEvent = std::function<void(IHvBase* Sender, int ChNum)>;

class TAuxMoniPanel : public TParamPanel {
public:
    explicit TAuxMoniPanel(TComponent* owner);
    TAuxMoniPanel(TComponent* owner, unsigned char simpleMode);
    ~TAuxMoniPanel() override;

    // Lays the panel out for a new channel or Type, then shows the table; pfl
    // 1 lights PFL clear and makes it clickable.
    void SetChData(int ch, int type, GST_CMN_MTRCTL_TBL_HV470& table, unsigned char pfl);
    void SetBtnData(int ch, int type, GST_CMN_MTRCTL_TBL_HV470& table, unsigned char pfl);
    void SetTbDimData(int ch, int type, GST_CMN_MTRCTL_TBL_HV470& table);
    // Lays the panel out, refilling the source and dimmer lists.
    void RefreshCmp() override;
    // No knobs, no input box.
    void HideEditBox() override {}
    // Type 0: the panel colour with the boxes, their titles and white frames;
    // any other Type: black.
    void RefreshBack() override;

    TPanelSwitchEvent OnMixSel1SwitchChange, OnMixSel2SwitchChange, OnMixSel3SwitchChange, OnMixSel4SwitchChange,
        OnMixSel5SwitchChange, OnMixSel6SwitchChange, OnMixSel7SwitchChange, OnMixSel8SwitchChange;
    TPanelSwitchEvent OnMasterLRSelChange, OnInput1314SelChange, OnInput1516SelChange, OnMonitorMixSelChange,
        OnPflClearChange, OnModeMonoChange, OnModeSoloChange, OnModeMixChange, OnSafeChange, OnMonoChange,
        OnMeterPosiPreChange, OnMeterPosiPostChange;
    TMoniComboEvent OnMixOptComboChange;
    TMoniDimEvent OnTbDimComboChange;

    // Selector k (0 to 7): its switch, number label and source list.
    TSwitchBtnBig* MixSwitch(int k) const { return mixSwitches_[k]; }
    TLabel* MixLabel(int k) const { return mixLabels_[k]; }
    TComboControl* MixCombo(int k) const { return mixCombos_[k]; }
    // Small switch i (0 to 11, in the order of the events above) and its label.
    TSwitchBtnSmall* SmallSwitch(int i) const { return smallSwitches_[i]; }
    TLabel* SmallLabel(int i) const { return smallLabels_[i]; }
    TComboControl* DimmerCombo() const { return dimmer_; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnMixSelChange(int k, bool state);
    void BtnSmallChange(int i, bool state);
    void OnMixOptComboChangeOf(int k);
    void OnTbDimmerComboChange(TObject* sender);

private:
    void Init();
    // A radio pair of small switches: the one on cannot be clicked off.
    void SelectOfPair(int on, int off);

    TSwitchBtnBig* mixSwitches_[8] = {};
    TSwitchBtnSmall* smallSwitches_[12] = {};
    TLabel* mixLabels_[8] = {};
    TLabel* smallLabels_[12] = {};
    TComboControl* mixCombos_[8] = {};
    TComboControl* dimmer_ = nullptr;
};
