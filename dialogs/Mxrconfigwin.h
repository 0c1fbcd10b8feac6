// The network settings of one mixer that the device search found: connect
// mode, address, netmask, gateway, control port and name. Save sends the
// change with the link's IP change request, waits behind the change notice
// for the mixer's answer and reports the new registration entry through
// OnChangeMixer.
//
// The link's address check before the change (echo requests to the new
// address, which can take seconds) runs beside the window, so the event loop
// keeps turning and the change notice shows from the start of the check.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "Appcfg.h"
#include "Forms.h"
#include "Ipoctetentry.h"
#include "StdCtrls.h"

class TFmChgIp;

// A changed registration handed to the main window: the registration
// number before and after, the device kind (3 an HV470, 5 the operation
// units) and the entry. The result is the handler's; the dialogs ignore it.
using TChangeMixConfigEvent =
    std::function<bool(TObject* Sender, int RegNumPre, int RegNumPost, int MxrType, MIXER_REGIST_INFO* regInfo)>;

// A netmask: non-zero, one run of 1 bits from the top (first octet most
// significant).
bool IsValidNetMask(DWORD mask);

class TFmMxrConfigWin : public TForm {
public:
    explicit TFmMxrConfigWin(TComponent* owner);
    ~TFmMxrConfigWin() override;

    TLabel* LabelNo;
    TLabel* LabelMac;
    TLabel* LabelName;
    TLabel* LabelCntMod;
    TLabel* LabelIpAddr;
    TLabel* LabelNetMask;
    TLabel* LabelGateware;
    TLabel* LabelPort;
    TLabel* ViewTxtNo;
    TLabel* ViewTxtMac;
    TEdit* CtlEditName;
    TComboBox* CtlCmbCntMod;
    TEdit* CtlEditIpAddr1;
    TEdit* CtlEditIpAddr2;
    TEdit* CtlEditIpAddr3;
    TEdit* CtlEditIpAddr4;
    TEdit* CtlEditNetMask1;
    TEdit* CtlEditNetMask2;
    TEdit* CtlEditNetMask3;
    TEdit* CtlEditNetMask4;
    TEdit* CtlEditGatewareMask1;
    TEdit* CtlEditGatewareMask2;
    TEdit* CtlEditGatewareMask3;
    TEdit* CtlEditGatewareMask4;
    TEdit* CtlEditPort;
    TButton* CtlBtnSave;
    TButton* CtlBtnClose;

    TChangeMixConfigEvent OnChangeMixer;

    // Addresses with the first octet most significant; `port` high byte
    // first; `fixedAddress` non-zero for a fixed address (mode 3), else DHCP.
    void SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& productCode, const BYTE* mac,
                       BYTE fixedAddress, DWORD ip, DWORD netMask, const UnicodeString& name, int registNo,
                       WORD deviceIndex, BYTE mxrType, const BYTE* port, DWORD gateway);
    // True after Save sent a change that the mixer took.
    bool IsChanged() const { return changed_; }
    // Writes the edited values into an entry the caller has zeroed.
    virtual void GetRegistInfo(MIXER_REGIST_INFO& info) const;

    // The connection-record table of the main window (not read here).
    void SetConnectInfo(void* table) { connectInfo_ = table; }

    // --- handlers ---
    void CtlCmbCntModChange(TObject* Sender);
    void CtlEditNameChange(TObject* Sender);
    virtual void CtlBtnSaveClick(TObject* Sender);
    virtual void CtlBtnCloseClick(TObject* Sender);
    virtual void UpdateSaveButton();

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_APP + 1, WMMSG_ChangeResult)
    HV_MESSAGE_HANDLER(kRequestDone, WMMSG_RequestDone)
    HV_END_MESSAGE_MAP(TForm)

    // The change notice while a change is under way; null otherwise.
    TFmChgIp* ChangeNotice() const { return notice_; }

protected:
    // The IP change request has returned (LParam its result).
    static constexpr UINT kRequestDone = WM_APP + 4;
    struct Values {
        BYTE mode = 3;  // 3 fixed, 0 DHCP
        DWORD ip = 0, mask = 0, gateway = 0;
        int port = 0;
        UnicodeString name;
    };
    void WMMSG_ChangeResult(TMessage& m);
    void WMMSG_RequestDone(TMessage& m);
    virtual void ReadControls();
    void SetAddressEditable(bool editable);
    // Sends the change and waits for its end: 0 taken, 1 failed, 7 the new
    // address is in use.
    DWORD SendIpChange(BYTE mode, DWORD ip, WORD port, DWORD gateway, DWORD netMask);
    void FinishNoticeWhenDone();

    std::unique_ptr<TIpOctetEntry> ipAddr_, netMask_, gateway_;
    UnicodeString productCode_;
    BYTE mac_[6] = {};
    int registNo_ = 0;
    WORD deviceIndex_ = 0;
    BYTE mxrType_ = 0;
    Values opened_, edited_;
    UnicodeString fallbackName_;
    int modeIndex_ = 0;  // the mode combo's item before a change
    bool changed_ = false;
    bool loading_ = false;  // SetDeviceInfo fills the controls
    void* connectInfo_ = nullptr;

    TFmChgIp* notice_ = nullptr;
    bool requestDone_ = false;
    DWORD requestResult_ = 1;
    bool resultArrived_ = false;
    DWORD changeResult_ = 1;
};
