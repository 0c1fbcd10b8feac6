// The network settings of one remote operation unit, opened from the
// operation unit registration window: the mixer network settings dialog
// with the unit's registration number to choose (0 not registered), a
// read-only mode for a unit the mixer lists as connected, and its own Save.
//
// When the unit refuses the network change, a changed number or name is
// still reported, with the network values the unit kept: the refused
// address, port, mask and gateway are never handed on to be registered.
#pragma once

#include "Mxrconfigwin.h"

class TFmMxrUnitConfigWin : public TFmMxrConfigWin {
public:
    explicit TFmMxrUnitConfigWin(TComponent* owner);

    TLabel* LabelRegNo;
    TComboBox* CtlCmbRegNo;  // item 0 not registered, then "1" to "8"

    // `port` as a number (below 1024 shows as 1024); `lock` "1" makes the
    // network values read-only.
    void SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& productCode, const BYTE* mac,
                       BYTE fixedAddress, DWORD ip, DWORD netMask, const UnicodeString& name, int registNo,
                       WORD deviceIndex, BYTE mxrType, WORD port, DWORD gateway, const UnicodeString& lock);
    void GetRegistInfo(MIXER_REGIST_INFO& info) const override;

    void CtlBtnSaveClick(TObject* Sender) override;
    void UpdateSaveButton() override;
    // Closes with no change reported.
    void CtlBtnCloseClick(TObject* Sender) override;

private:
    int SelectedRegNo() const { return CtlCmbRegNo->ItemIndex() < 0 ? 0 : CtlCmbRegNo->ItemIndex(); }
    bool NetworkDiffers() const;

    int openedRegNo_ = 0;
    // The values GetRegistInfo reports: the edited ones, or the opened ones
    // after the unit refused the change.
    bool reportOpened_ = false;
};
