// The HV680's system settings window (model kind 1).
#pragma once

#include "Utilitywinold.h"

// The HV680's window: four pages with the custom layer, DELAY, slot and bus
// rules of the HV680.
class TFmUtilityWin : public TFmUtilityWinOld {
public:
    explicit TFmUtilityWin(TComponent* owner);

    void LoadData() override;

    TCheckBox *SysLcdItemAutoDispCtlChk, *SysAccSwItemMonoStCtlChk, *SysAccSwItemPcLinkCtlChk, *SysCustomItemCtlChk,
        *AudioReberbItem1CtlChk, *AudioReberbItem2CtlChk;
    // The braces start all six pointers as null, so an entry can be tested before its box has been
    // built.
    std::array<TCheckBox*, 6> OperatorRightChks{}, EngineerRightChks{};
    TComboBox *SysLcdItemAutoHomeCtlCmb, *SysLcdItemHomeDispCtlCmb, *SysLcdItemDeleyCtlCmb,
        *SysAccSwItemInputPairModeCtlCmb, *SysMoniItemMuteCtlCmb, *SysLevelItemPeakCtlCmb, *SysManualItemSelCtlCmb,
        *SysRemoteItemIn8CtlCmb, *SysUserItemOperatorCtlCmb, *SysUserItemEngineerCtlCmb, *SysUserItemAdminCtlCmb,
        *IoOutputItemCtlCmb;
    // With the on group first, entry 1 is the LCD while on and entry 4 the LCD while off.
    std::array<TComboBox*, 6> DimmerCmbs{};  // on: panel, LCD, light; off: the same
    TEdit* SysCustomItemNameEdit;
    // One box per custom fader; the 32 entries match the source array that
    // ExcludeAssignedCustomFaderSources takes.
    std::array<TComboBox*, 32> CustomFaderCmbs{};
    std::array<TComboBox*, 16> DelayAssignCmbs{};
    std::array<TStaticText*, 3> IoSlotNameViews{};
    std::array<TComboBox*, 3> IoSlotInputCmbs{}, IoSlotOutputCmbs{};
    std::array<TComboBox*, 14> AudioMixItemAssignCmbs{};
    // Entry n stands for MATRIX 13 + n, so entry 0 is MATRIX 13 and entry 3 is MATRIX 16.
    std::array<TComboBox*, 4> AudioGeqPeqCmbs{};  // MATRIX 13..16

    void SetBusPrePostCmbs(WORD word);
    int GetBusPrePostBits(WORD* word);
    // Both arrays come in by reference with their length in the type, so a plain pointer or an
    // array that is not three bytes long does not compile.
    void UpdateSlotInputCmbs(const BYTE (&card)[3], const BYTE (&function)[3]);
    void UpdateSlotOutputCmbs(const BYTE (&card)[3], const BYTE (&function)[3]);
    void ExcludeAssignedCustomFaderSources(const BYTE (&sources)[32]);
    void ExcludeAssignedDelaySources(const BYTE (&sources)[16]);
    void AudioMixItemAssignCtlCmbChange(int bus);
    void IoSlotItemInputCtlCmbChange(TObject* Sender);
    void IoSlotItemOutputCtlCmbChange(TObject* Sender);
    void SysCustomItemFaderCtlCmbChange(TObject* Sender);
    void SysDelayItemAssignCmbChange(TObject* Sender);

protected:
    int ReadBack(TOldSettingsImage& image) override;
    void AfterStore(const TOldSettingsImage& stored) override;
    // Fixed for this window, whatever data is loaded.
    bool StoresSys2() const override { return true; }

private:
    void BuildSystemPage();
    void BuildIoPage();
    void BuildAudioPage();
    void SetCaptions();
    // The boxes argument fits either the input or the output array, so the compiler cannot catch a
    // wrong pairing with the inputs flag.
    void RefillSlots(std::array<TComboBox*, 3>& boxes, bool inputs, const BYTE (&card)[3], const BYTE (&function)[3]);
};
