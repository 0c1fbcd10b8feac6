// The base of the system settings windows of the older family: the HV680's (model kind
// 1) and the HV180's (model kind 2).
//
// Both show their settings from the whole records of the older family (the
// system data, the current data, for the HV680 also the head of the second
// system data) and store what the operator changed back as whole records.
// A save starts from what the window showed when it was loaded and merges
// only the bytes the operator changed into the live records, under one
// writing scope of the data lock, so a value the mixer changed while the
// window was open is kept.
#pragma once

#include <array>
#include <memory>

#include "Mixerdataold.h"
#include "Utilitywinbase.h"

// What an older-family window reads back into: copies of its records.
struct TOldSettingsImage {
    GST_CMN_SYSTEM_DATA_FMT Sys;
    GST_CMN_CURRENT_DATA_FMT Cur;
    BYTE Sys2Head[264];  // the head of the second system data (the DELAY sources)
};

// The part both windows share: the pages, the wheel, the image kept at
// loading and the merge of the changes.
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
    // Reads every control back into `image` in the window's order; 1 when a
    // byte of the mixer's records changed.
    virtual int ReadBack(TOldSettingsImage& image) = 0;
    // After the stores: the follow-up steps the window's model needs, on
    // the records as stored; `shown` and `edited` tell what this save changed.
    virtual void AfterStore(const TOldSettingsImage& shown, const TOldSettingsImage& edited,
                            const TOldSettingsImage& stored) {}
    // Whether the window stores the head of the second system data.
    virtual bool StoresSys2() const { return false; }
    // Keeps what the window shows now, as the base of the next save; the
    // windows call it at the end of LoadData.
    void KeepShown();
    void BuildPages(int sysRange, int audioRange);
    // The DSP record of console channel `ch` in `cur`; null when it has none.
    static GST_CMN_DSPCTL_DSP_INFO* DspRecord(GST_CMN_CURRENT_DATA_FMT& cur, int ch);
    static const GST_CMN_DSPCTL_DSP_INFO* DspRecord(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
    int sysRange_ = 0;

private:
    std::unique_ptr<TOldSettingsImage> shown_;
    BYTE shownBoot_ = 0;
};
