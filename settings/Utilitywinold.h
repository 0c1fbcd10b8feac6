// The base of the system settings windows of the older family: the HV680's (model kind
// 1) and the HV180's (model kind 2).
//
// Both show their settings from the whole records of the older family (the
// system data, the current data, for the HV680 also the head of the second
// system data) and store them back as whole records. A save reads every
// control back into copies of the records as they are at OK, each control
// compared with the stored byte it stands for: a control that shows another
// value than its byte (a value no list has, an INPUT whose PRE/POST word
// differs from INPUT 1's, which the window shows) writes what it shows,
// also when the operator touched nothing. When anything changed, the start-up
// mode of the PC included, the three records are stored and the model's
// follow-up steps run.
#pragma once

#include <array>

#include "Mixerdataold.h"
#include "Utilitywinbase.h"

// What an older-family window reads back into: copies of its records.
struct TOldSettingsImage {
    GST_CMN_SYSTEM_DATA_FMT Sys;
    GST_CMN_CURRENT_DATA_FMT Cur;
    BYTE Sys2Head[264];  // the head of the second system data (the DELAY sources)
};

// The part both windows share: the pages, the wheel and the save.
class TFmUtilityWinOld : public TFmUtilityWinBase {
public:
    explicit TFmUtilityWinOld(TComponent* owner);
    ~TFmUtilityWinOld() override;

    void SetInitActiveSheet() override;
    int SaveData() override;

    TSpeedButton *CtlSpBtnSys, *CtlSpBtnIO, *CtlSpBtnAudio, *CtlSpBtnApp;
    TTabSheet *TabSheetSys, *TabSheetIO, *TabSheetAudio, *TabSheetApp;
    TScrollBox *ScrollBoxSys, *ScrollBoxIO, *ScrollBoxAudio, *ScrollBoxApp;
    TLabel *SysTitleLabel, *SysClockCateLabel, *SysClockItemLabel, *SysRemoteCateLabel, *SysRemoteItemVca1Label,
        *SysRemoteItemVca2Label, *IoTitleLabel, *IoExtSlotCateLabel, *AudioTitleLabel, *AudioDnotchCateLabel,
        *AudioDnotchItemRespLabel, *AudioDnotchItemSenseLabel, *AppTitleLabel, *AppBootCateLabel, *AppBootItemLabel;
    TComboBox *SysClockItemCtlCmb, *SysRemoteItemVca1CtlCmb, *SysRemoteItemVca2CtlCmb, *AudioDnotchItemRespCtlCmb,
        *AudioDnotchItemSenseCtlCmb, *AppBootItemCtlCmb;

    void CtlSpBtnSysClick(TObject* Sender);
    void CtlSpBtnIOClick(TObject* Sender);
    void CtlSpBtnAudioClick(TObject* Sender);
    void CtlSpBtnAppClick(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void CtlBtnOKClick(TObject* Sender);

protected:
    // Reads every control back into `image` (copies of the stored records)
    // in the window's order; 1 when a byte of the mixer's records changed.
    virtual int ReadBack(TOldSettingsImage& image) = 0;
    // After the stores: the follow-up steps the window's model needs, on
    // the records as stored.
    virtual void AfterStore(const TOldSettingsImage& stored) {}
    // Whether the window stores the head of the second system data.
    virtual bool StoresSys2() const { return false; }
    void BuildPages(int sysRange, int audioRange);
    // The DSP record of console channel `ch` in `cur`; null when it has none.
    static GST_CMN_DSPCTL_DSP_INFO* DspRecord(GST_CMN_CURRENT_DATA_FMT& cur, int ch);
    static const GST_CMN_DSPCTL_DSP_INFO* DspRecord(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
    int sysRange_ = 0;
};
