// The system settings window of the HV470 (model kind 3).
//
// Seven pages: system, operation units (the remote units ZQ-RB330), custom
// layers, audio, contact inputs and outputs, this program's start-up, and
// authentication. The window edits copies: its controls and a few working
// arrays. Nothing reaches the data image until OK, when SaveData writes each
// item the operator changed through the item's setter (without sending) and
// the base transfers the system data to the mixer while online.
//
// Every channel choice stores a channel id (Utilitychoice.h). The channel
// boxes of the operation-unit, custom-layer and audio pages hold only their
// own channel until opened; opening one builds its list then, less the
// channels the other boxes of its group hold.
//
// The operation-unit page holds most of the window's controls (eight units
// of 46 boxes). Made with `unitsWhileOpen`, the window makes that page's
// units one a turn of the event loop after it opens, so that the first
// opening does not wait for all of them; a unit's controls are loaded as
// they are made, and showing the page, or anything else that needs the
// units, makes those still missing at once. Until a unit is made its
// controls are null; it can have no edits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Mixerdatahv470.h"
#include "Utilitywinbase.h"

class TFmUtilityWinHv470 : public TFmUtilityWinBase {
public:
    explicit TFmUtilityWinHv470(TComponent* owner, bool unitsWhileOpen = false);
    ~TFmUtilityWinHv470() override;

    void LoadData() override;
    void SetInitActiveSheet() override;
    // 0 when nothing changed; online 1 when something did; offline the
    // result of the last whole-record store. No bit tells of the start-up
    // method, which is this program's own.
    int SaveData() override;

    // Makes the operation units still missing (and loads them when the
    // window has been loaded); true once every unit is made.
    void BuildPendingUnits();
    bool UnitsBuilt() const { return unitsBuilt_ == 8; }

    // --- pages -----------------------------------------------------------------------------
    TSpeedButton *CtlSpBtnSys, *CtlSpBtnKey, *CtlSpBtnPanel, *CtlSpBtnAudio, *CtlSpBtnUser, *CtlSpBtnApp, *CtlSpBtnAuth;
    TTabSheet *TabSheetSys, *TabSheetKey, *TabSheetCustom, *TabSheetAudio, *TabSheetConnection, *TabSheetApp,
        *TabSheetAuth;
    TScrollBox *ScrollBoxSys, *ScrollBoxKey, *ScrollBoxCustom, *ScrollBoxAudio, *ScrollBoxConnection, *ScrollBoxApp,
        *ScrollBoxAuth;

    // --- system page --------------------------------------------------------------------------
    TLabel *SysTitleLabel, *SysLcdCateLabel, *SysBackLightAutoLabel, *SysLcdItemDeleyLabel, *SysLevelCateLabel,
        *SysLevelItemPeakLabel, *SysManualCateLabel, *SysManualItemSelLabel, *SysChannelMode, *SysInputPairLabel,
        *SysBusPairLabel, *SysMatrixPairLabel, *SysStartPatternLabel, *SysStartPatternItemLabel, *ReadFaderValueLabel,
        *ReadFaderValueItemLabel, *SysExtSlot, *SysSlotLabel;
    TComboBox *SysLevelItemPeakCtlCmb, *SysManualItemSelCtlCmb, *SysBackLightAutoSet, *SysStartPatternMem,
        *SysLcdItemDeleyCtlCmb, *SysInputPairMode, *SysBusPairMode, *SysMatrixPairMode, *ReadFaderValue;
    TStaticText* SysSlotSet;

    // --- operation-unit page --------------------------------------------------------------------
    TLabel* OpTitleLabel;
    TLabel* OpMechName;  // the first unit's name caption
    std::array<TLabel*, 8> OpUnitHeadings{};
    std::array<TStaticText*, 8> FdPCName{};  // FdPCName0..7
    TComboBox* FdFaderCmbs[8][14] = {};      // Fd<n>Fader<f>
    TComboBox* KeyFuncCmbs[8][8] = {};       // KeyAssign<n>ItemKey<k>FuncCtlCmb
    TComboBox* KeyParamCmbs[8][8] = {};
    TComboBox* KeyDataCmbs[8][8] = {};
    TComboBox* KeyTypeCmbs[8][8] = {};
    TEdit* KeyNameEdits[8][8] = {};  // FdAss<n>Key<k>Txt

    // --- custom layer page -------------------------------------------------------------------
    TLabel *CustomTitleLabel, *SysCustom1CateLabel, *SysCustom2CateLabel, *SysCustom1ItemNameLabel,
        *SysCustom2ItemNameLabel;
    TEdit *SysCustom1ItemNameEdit, *SysCustom2ItemNameEdit;
    TLabel* CustomFaderLabels[2][16] = {};   // SysCustom<l>ItemFader<f>Label
    TComboBox* CustomFaderCmbs[2][16] = {};  // SysCustom<l>ItemFader<f>CtlCmb

    // --- audio page ---------------------------------------------------------------------------
    TLabel *AudioTitleLabel, *AudioMixCateLabel, *AudioMixerCateLabel, *AudioDnotchCateLabel, *AudioGepPeqCateLabel,
        *AudioAECLabel, *AudioMixer1Label, *AudioMixer2Label, *LblAECREF, *LblAECREF1, *LblAECREF2;
    TLabel* AudioMixItemAssignLabels[16] = {};
    TComboBox* AudioMixItemAssignCmbs[16] = {};  // AudioMixItemAssign<n>CtlCmb
    TComboBox *AudioMixer1, *AudioMixer2;
    std::array<TComboBox*, 16> AudioMixerAMCmbs{};  // AudioMixer1AM1..8, AudioMixer2AM1..8
    TLabel* AudioDnotchLabels[16] = {};
    TComboBox* AudioDnotchCmbs[16] = {};  // AudioDnotchItemDn<i>CtlCmb
    TLabel* AudioGeqLabels[16] = {};
    TComboBox* AudioGeqCmbs[16] = {};  // AudioGeq<m>PeqItemSelCtlCmb
    // The item each EQ type box showed when loaded: the second matrix of a
    // stereo pair shows the first's type, and only an edit stores it.
    int AudioGeqLoaded[16] = {};
    std::array<TLabel*, 8> LblAEC{};
    std::array<TComboBox*, 8> AudioAECCmbs{};     // AudioAEC1..8
    std::array<TComboBox*, 8> AudioAECREFCmbs{};  // AudioAEC1REF..8REF
    TComboBox *AudioAECREF1, *AudioAECREF2;

    // --- contact page ---------------------------------------------------------------------------
    TLabel *ConnectionTitleLabel, *ConnectionInputLabel, *ConnectionOutputLabel;
    std::array<TComboBox*, 4> ConInput{}, ConInputParam{};    // ConInput<n>, ConInput<n>0
    std::array<TComboBox*, 4> ConOutput{}, ConOutputParam{};  // ConOutput<n>, ConOutput<n>0

    // --- PC software and authentication pages --------------------------------------------------
    TLabel *AppTitleLabel, *AppBootCateLabel, *AppBootItemLabel;
    TComboBox* AppBootItemCtlCmb;
    TLabel *AuthTitleLabel, *PasswdLabel1, *PasswdLabel2, *LabelExternCmdAuth;
    TButton *CtlBtnChgPasswd, *CtlBtnChgVerupPasswd;
    TComboBox* ExternCmdAuthCom;

    // --- working state -----------------------------------------------------------------------
    BYTE ChStereoFlags[kHv470ConsoleChCount] = {};
    int SysScrollPos = 0, KeyScrollPos = 0, AudioScrollPos = 0, CustomScrollPos = 0;
    BYTE OpUnitFaderAssign[8][16] = {};
    KEY_ASSIGN_RECORD OpUnitKeyAssign[8][8] = {};
    BYTE OpUnitKeyChanged[8] = {};
    BYTE OpUnitFaderChanged[8] = {};
    BYTE AudioDnotchAssign[16] = {};
    UnicodeString AudioAECREFSavedItems;
    BYTE CustomFaderAssign[2][16] = {};
    UnicodeString CustomLayerNameKept[2];

    // --- handlers --------------------------------------------------------------------------------
    void CtlSpBtnSysClick(TObject* Sender);
    void CtlSpBtnKeyClick(TObject* Sender);
    void CtlSpBtnCustomClick(TObject* Sender);
    void CtlSpBtnAudioClick(TObject* Sender);
    void CtlSpBtnUserClick(TObject* Sender);
    void CtlSpBtnAppClick(TObject* Sender);
    void CtlSpBtnAuthClick(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void CtlBtnOKClick(TObject* Sender);
    void CtlBtnChgPasswdClick(TObject* Sender);
    void CtlBtnChgVerupPasswdClick(TObject* Sender);

    // Operation units.
    void SetOpUnitFaderCmb(TComboBox* box, BYTE id, int unit);
    // The list of fader `fader` of `unit`: FaderChList less the second
    // channels of linked pairs and what the unit's other faders hold.
    std::vector<UnicodeString> BuildOpUnitFaderList(int unit, int fader, int* below = nullptr) const;
    void FdFaderClick(TObject* Sender);
    void SysItemFaderCtlCmbChange(TObject* Sender);
    void KeyAssignItemKeyFuncCtlCmbChange(TObject* Sender);
    void KeyAssignItemKeyParamCtlCmbChange(TObject* Sender);
    void KeyAssignItemKeyDataCtlCmbChange(TObject* Sender);
    void KeyAssignItemKeyTypeCtlCmbChange(TObject* Sender);
    void FdAssKeyTxtExit(TEdit* edit);

    // Custom layers.
    void CustomFaderDropDown(int layer, int fader);
    void CustomFaderChange(int layer, int fader);
    void CustomLayerNameChange(int layer);

    // Audio.
    void AudioMixerAMDropDown(int slot);
    void AudioDnotchItemDnCtlCmbDropDown(TObject* Sender, int unit);
    void AudioDnotchItemDnCtlCmbChange(int unit);
    void AudioAECDropDown(int aec);
    void UpdateAudioAECREFItems(TObject* Sender);
    void RestoreAudioAECREFItems(TObject* Sender);
    void AudioGeqPeqItemSelCtlCmbChange(int matrix);

    // Contacts.
    void ConInputChange(int n);
    void ConOutputChange(int n);

private:
    void BuildSystemPage();
    void BuildUnitPage();
    // The next unit of the operation-unit page, below those made before it.
    void BuildNextUnit();
    void LoadUnit(int u);
    void BuildCustomPage();
    void BuildAudioPage();
    void BuildContactPage();
    void BuildAppAndAuthPages();
    void SetCaptions();
    void LoadUnitPage(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void LoadKey(int unit, int key);
    void LoadAudioPage(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_CMN_SYSTEM_DATA_FMT_HV470& sys);
    void LoadContactPage(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    // The exclusive list of a box: `full` less the ids of `others`, "OFF"
    // first, the own id selected.
    void FillExclusive(TComboBox* box, const std::vector<UnicodeString>& full, int (*pos)(int), int own,
                       const std::vector<int>& others);
    void SavePageScrolls(TScrollBox* keep);
    void ShowScrolledPage(int index, TScrollBox* box, int saved);

    // What the window showed when it was loaded: each save compares the
    // controls with it, so that only what the operator changed is written
    // and a value the mixer changed meanwhile is not written back.
    std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> shownCur_;
    std::unique_ptr<GST_CMN_SYSTEM_DATA_FMT_HV470> shownSys_;
    BYTE shownAuth_ = 0;
    BYTE shownBoot_ = 0;

    // The operation units made so far, the place of the next one on its
    // page, whether LoadData has run, and the timer that makes the rest.
    int unitsBuilt_ = 0;
    int unitY_ = 0;
    bool loaded_ = false;
    TTimer* unitTimer_ = nullptr;
};
