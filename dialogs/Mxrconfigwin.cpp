/*
 * Edits one mixer's network settings and sends them to the device. SetDeviceInfo keeps the found
 * values as opened_ and fills the controls; later edits are read into edited_, and Save is enabled
 * while the two differ. Save checks the values, runs the request on a thread behind a modal notice
 * and hands the new entry to OnChangeMixer. The request's return and the mixer's answer come back
 * as two window messages in either order, so the flags they set are touched on the window's own
 * thread.
 */
#include "Mxrconfigwin.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "Chgip.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mxrregistwin.h"

namespace {

constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 150;
constexpr int kValueLeft = 172;

TLabel* MakeLabel(TForm* form, const char* name, int textId, int top) {
    return MakeDialogLabel(form, name, textId, Bounds(kLabelLeft, top + 3, kLabelWidth, 17));
}

TLabel* MakeView(TForm* form, const char* name, int top) {
    return MakeDialogLabel(form, name, 0, Bounds(kValueLeft, top + 3, 180, 17));
}

bool IsValidName(const UnicodeString& name) { return IsAsciiText(name, true) && name.Length() <= 16; }

// Shifts by 24, 16, 8 and 0 bits, so 0xC0A8010A is stored as 192, 168, 1, 10 whatever the byte
// order of the machine.
void PutAddress(BYTE* out, DWORD address) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(address >> (24 - 8 * i));
}

// Copies an 8-bit text into a fixed field, cut to the field.
void PutText(char* field, size_t size, const UnicodeString& text) {
    const AnsiString a(text);
    // No terminator is written and the rest of the field is left as it was, so the field must be
    // zeroed beforehand; a text that fills it ends without a zero.
    std::memcpy(field, a.c_str(), std::min(size, static_cast<size_t>(a.Length())));
}

}  // namespace

bool IsValidNetMask(DWORD mask) {
    // Zero needs its own test: its inverse is all ones, adding 1 wraps to 0, and the run test
    // below would accept it.
    if (mask == 0) return false;
    const DWORD inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;  // the zeros form one run at the bottom
}

TFmMxrConfigWin::TFmMxrConfigWin(TComponent* owner) : TForm(owner) {
    Name = "FmMxrConfigWin";
    SetBorderStyle(bsDialog);
    SetCaption(LoadResStr(3400));
    StyleDialog(*this, {.fontPixels = 13});
    SetClientWidth(380);
    SetClientHeight(318);

    LabelNo = MakeLabel(this, "LabelNo", 3401, 16);
    ViewTxtNo = MakeView(this, "ViewTxtNo", 16);
    LabelMac = MakeLabel(this, "LabelMac", 3402, 44);
    ViewTxtMac = MakeView(this, "ViewTxtMac", 44);
    LabelName = MakeLabel(this, "LabelName", 3406, 72);
    CtlEditName = new TEdit(this);
    CtlEditName->Name = "CtlEditName";
    CtlEditName->SetParent(this);
    CtlEditName->SetBounds(kValueLeft, 72, 180, 21);
    CtlEditName->SetImeMode(imDisable);
    CtlEditName->SetTabStop(true);

    LabelCntMod = MakeLabel(this, "LabelCntMod", 3415, 104);
    CtlCmbCntMod = new TComboBox(this);
    CtlCmbCntMod->Name = "CtlCmbCntMod";
    CtlCmbCntMod->SetParent(this);
    CtlCmbCntMod->SetStyle(csDropDownList);
    CtlCmbCntMod->SetBounds(kValueLeft, 104, 120, 21);
    CtlCmbCntMod->SetTabStop(true);
    CtlCmbCntMod->Items()->Add("DHCP");
    // Inserted before "DHCP", which makes item 0 the fixed address and item 1 DHCP. ReadControls,
    // SetDeviceInfo and the combo's handler all depend on this order.
    CtlCmbCntMod->Items()->Insert(0, LoadResStr(3413));
    CtlCmbCntMod->SetItemIndex(0);

    LabelIpAddr = MakeLabel(this, "LabelIpAddr", 3404, 136);
    ipAddr_ = std::make_unique<TIpOctetEntry>(this, "CtlEditIpAddr", kValueLeft, 136, 1, 223);
    LabelNetMask = MakeLabel(this, "LabelNetMask", 3405, 168);
    netMask_ = std::make_unique<TIpOctetEntry>(this, "CtlEditNetMask", kValueLeft, 168, 0, 255);
    LabelGateware = MakeLabel(this, "LabelGateware", 3416, 200);
    gateway_ = std::make_unique<TIpOctetEntry>(this, "CtlEditGatewareMask", kValueLeft, 200, 0, 255);
    // These members are second names for the entries' own edits, not further controls.
    CtlEditIpAddr1 = ipAddr_->Edits[0];
    CtlEditIpAddr2 = ipAddr_->Edits[1];
    CtlEditIpAddr3 = ipAddr_->Edits[2];
    CtlEditIpAddr4 = ipAddr_->Edits[3];
    CtlEditNetMask1 = netMask_->Edits[0];
    CtlEditNetMask2 = netMask_->Edits[1];
    CtlEditNetMask3 = netMask_->Edits[2];
    CtlEditNetMask4 = netMask_->Edits[3];
    CtlEditGatewareMask1 = gateway_->Edits[0];
    CtlEditGatewareMask2 = gateway_->Edits[1];
    CtlEditGatewareMask3 = gateway_->Edits[2];
    CtlEditGatewareMask4 = gateway_->Edits[3];

    LabelPort = MakeLabel(this, "LabelPort", 3417, 232);
    CtlEditPort = new TEdit(this);
    CtlEditPort->Name = "CtlEditPort";
    CtlEditPort->SetParent(this);
    CtlEditPort->SetBounds(kValueLeft, 232, 64, 21);
    // Five digits still allow values up to 99999, so the range is checked when saving.
    CtlEditPort->SetMaxLength(5);
    CtlEditPort->SetImeMode(imDisable);
    CtlEditPort->SetTabStop(true);
    // Digits only (editing keys pass).
    CtlEditPort->OnKeyPress = [](TObject*, char16_t& Key) {
        if (Key >= u' ' && (Key < u'0' || Key > u'9')) Key = 0;
    };

    CtlBtnSave = MakeDialogButton(this, "CtlBtnSave", 3410, Bounds(172, 276, 90, 27));
    CtlBtnSave->SetDefault(true);
    CtlBtnClose = MakeDialogButton(this, "CtlBtnClose", 5002, Bounds(272, 276, 90, 27));
    CtlBtnClose->SetCancel(true);

    // The handlers follow the design's values, so none runs for them.
    ipAddr_->OnChanged = [this] { UpdateSaveButton(); };
    netMask_->OnChanged = [this] { UpdateSaveButton(); };
    gateway_->OnChanged = [this] { UpdateSaveButton(); };
    CtlCmbCntMod->OnChange = [this](TObject* s) { CtlCmbCntModChange(s); };
    CtlEditName->OnChange = [this](TObject* s) { CtlEditNameChange(s); };
    CtlEditPort->OnChange = [this](TObject* s) { CtlEditNameChange(s); };
    CtlBtnSave->OnClick = [this](TObject* s) { CtlBtnSaveClick(s); };
    CtlBtnClose->OnClick = [this](TObject* s) { CtlBtnCloseClick(s); };
}

TFmMxrConfigWin::~TFmMxrConfigWin() {
    delete notice_;
    notice_ = nullptr;
    // The edits go with the form; their handlers must not reach the entries.
    for (auto* entry : {ipAddr_.get(), netMask_.get(), gateway_.get()})
        for (TEdit* e : entry->Edits) e->OnChange = nullptr;
}

void TFmMxrConfigWin::SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& productCode, const BYTE* mac,
                                    BYTE fixedAddress, DWORD ip, DWORD netMask, const UnicodeString& name, int registNo,
                                    WORD deviceIndex, BYTE mxrType, const BYTE* port, DWORD gateway) {
    SetBounds(ownerLeft + 50, ownerTop + 150, Width(), Height());
    productCode_ = productCode;
    // Without a MAC address the bytes held so far stay in place.
    if (mac) std::memcpy(mac_, mac, 6);
    // A registration number above 1 is treated as not registered.
    registNo_ = registNo > 1 ? 0 : registNo;
    deviceIndex_ = deviceIndex;
    mxrType_ = mxrType;

    opened_.mode = fixedAddress ? 3 : 0;
    opened_.ip = ip;
    opened_.mask = netMask;
    opened_.gateway = gateway;
    // High byte first: 0x13, 0x88 gives 5000. A missing port becomes 0, which Save refuses until a
    // real one is typed.
    opened_.port = port ? (port[0] << 8) | port[1] : 0;
    opened_.name = name;
    edited_ = opened_;
    fallbackName_ = name;

    // Filling the controls can fire their change handlers. The flag stops them from reading a
    // half-filled dialog into edited_ and from enabling Save.
    loading_ = true;
    ViewTxtNo->SetCaption(productCode);
    ViewTxtMac->SetCaption(
        UnicodeString().sprintf("%02x-%02x-%02x-%02x-%02x-%02x", mac_[0], mac_[1], mac_[2], mac_[3], mac_[4], mac_[5]));
    ipAddr_->SetAddress(ip);
    netMask_->SetAddress(netMask);
    gateway_->SetAddress(gateway);
    CtlEditPort->SetText(UnicodeString(opened_.port));
    CtlEditName->SetText(name);
    modeIndex_ = fixedAddress ? 0 : 1;
    CtlCmbCntMod->SetItemIndex(modeIndex_);
    SetAddressEditable(fixedAddress != 0);
    loading_ = false;
    changed_ = false;
    CtlBtnSave->SetEnabled(false);
}

void TFmMxrConfigWin::SetAddressEditable(bool editable) {
    ipAddr_->SetEditable(editable);
    netMask_->SetEditable(editable);
    gateway_->SetEditable(editable);
}

void TFmMxrConfigWin::ReadControls() {
    // Item 1 is DHCP and gives mode 0; anything else gives mode 3, a fixed address.
    edited_.mode = CtlCmbCntMod->ItemIndex() == 1 ? 0 : 3;
    edited_.ip = ipAddr_->Address();
    edited_.mask = netMask_->Address();
    edited_.gateway = gateway_->Address();
    // An empty or unreadable port counts as 0 and so falls below the range that Save accepts.
    edited_.port = CtlEditPort->Text().ToIntDef(0);
    edited_.name = CtlEditName->Text();
}

void TFmMxrConfigWin::UpdateSaveButton() {
    if (loading_) return;
    ReadControls();
    // The comparison is with the values at opening, not with the previous edit, so typing a value
    // back to what it was disables Save again.
    const bool differs = edited_.ip != opened_.ip || edited_.mask != opened_.mask || edited_.mode != opened_.mode ||
                         edited_.port != opened_.port || edited_.gateway != opened_.gateway ||
                         edited_.name != opened_.name;
    CtlBtnSave->SetEnabled(differs);
}

void TFmMxrConfigWin::CtlCmbCntModChange(TObject*) {
    const int index = CtlCmbCntMod->ItemIndex();
    // Choosing the item that is already set must not bring up the question.
    if (index == modeIndex_) return;
    if (MessageDlg(LoadResStr(3419), mtWarning, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) {
        // modeIndex_ still holds the item from before the choice, so a refusal puts the combo back
        // and leaves the address entries as they were.
        CtlCmbCntMod->SetItemIndex(modeIndex_);
        return;
    }
    modeIndex_ = index;
    SetAddressEditable(index == 0);
    UpdateSaveButton();
}

// Serves the name and the port edit alike. fallbackName_ is the last name that passed the check,
// and a refused input is replaced by it as a whole.
void TFmMxrConfigWin::CtlEditNameChange(TObject*) {
    if (loading_) return;
    const UnicodeString name = CtlEditName->Text();
    if (!IsValidName(name)) {
        CtlEditName->SetText(fallbackName_);
        return;
    }
    fallbackName_ = name;
    UpdateSaveButton();
}

void TFmMxrConfigWin::CtlBtnCloseClick(TObject*) { SetModalResult(mrCancel); }

void TFmMxrConfigWin::CtlBtnSaveClick(TObject*) {
    auto warn = [](int id) { MessageDlg(LoadResStr(id), mtWarning, TMsgDlgButtons() << mbOK, 0); };
    ReadControls();
    // The port is checked in both modes; the address, netmask and gateway only count for a fixed
    // address.
    if (edited_.port < 1024 || edited_.port > 65535) return warn(3420);
    if (edited_.mode == 3) {
        if ((edited_.ip >> 24) == 0) return warn(7094);
        // The selected row is the mixer being edited and is left out of this test, so keeping its
        // own address is no conflict. With another kind of owner the test is skipped.
        if (auto* regist = dynamic_cast<TFmMxrRegistWin*>(Owner()); regist && regist->IsIpInOtherRow(edited_.ip))
            return warn(7074);
        if (!IsValidNetMask(edited_.mask)) return warn(7078);
        if ((edited_.gateway >> 24) == 0 || (edited_.gateway & 0xFF) == 0) return warn(7094);
    }
    const bool modeChanged = edited_.mode != opened_.mode;
    if (modeChanged || edited_.ip != opened_.ip || edited_.gateway != opened_.gateway || edited_.mask != opened_.mask ||
        edited_.port != opened_.port || edited_.name != opened_.name) {
        WriteLog(EV_MIXER_IP_CHANGE_START, LOG_CAT_UI);
        const DWORD r =
            SendIpChange(edited_.mode, edited_.ip, static_cast<WORD>(edited_.port), edited_.gateway, edited_.mask);
        // A failed request returns with the dialog still open and changed_ untouched, so the user
        // can correct the values and save again.
        if (r == 7) return warn(7074);
        if (r != 0) return warn(7075);
        WriteLog(EV_MIXER_IP_CHANGE_END, LOG_CAT_UI);
        changed_ = true;
    }
    MIXER_REGIST_INFO info{};
    GetRegistInfo(info);
    // The entry is a local variable, so its pointer is good only for the duration of the call.
    if (OnChangeMixer) OnChangeMixer(this, registNo_, registNo_, mxrType_, &info);
    // Under DHCP the mixer may come up at another address, so the owner is asked to search again.
    // TFmMxrRegistWin::RequestSearch posts the same message.
    if (modeChanged && edited_.mode == 0)
        if (auto* owner = dynamic_cast<TWinControl*>(Owner())) PostMessage(owner->Handle(), WM_APP + 3, 0, 0);
    SetModalResult(mrOk);
}

// Takes the network values and the name from edited_, not from the controls, so it also works
// after the dialog has closed.
void TFmMxrConfigWin::GetRegistInfo(MIXER_REGIST_INFO& info) const {
    PutText(info.ProductCode, sizeof info.ProductCode, productCode_);
    std::memcpy(info.MacAddr, mac_, 6);
    info.AddrMode = edited_.mode;
    PutAddress(info.IpAddr, edited_.ip);
    PutAddress(info.SubnetMask, edited_.mask);
    PutText(info.Name, sizeof info.Name, edited_.name);
    info.RegistNo = static_cast<BYTE>(registNo_);
    info.ModelKind = mxrType_;
    PutAddress(info.Gateway, edited_.gateway);
    info.TcpPort = static_cast<DWORD>(edited_.port);
}

DWORD TFmMxrConfigWin::SendIpChange(BYTE mode, DWORD ip, WORD port, DWORD gateway, DWORD netMask) {
    THvMixerComm* link = GetMixerComm();
    const HWND self = Handle();
    // The callback only posts the result, so changeResult_ and resultArrived_ are written by the
    // message handler on the window's thread, whichever thread the link calls from.
    link->OnMxrChangeResult = [self](DWORD result) { PostMessage(self, WM_APP + 1, 0, result); };
    requestDone_ = false;
    // Both results start as failed, so a notice that ends before the messages arrive is not taken
    // for success.
    requestResult_ = 1;
    resultArrived_ = false;
    changeResult_ = 1;

    // The notice stands from the start: the request's address check waits
    // for echoes of the new address, beside the window.
    notice_ = new TFmChgIp(this);
    notice_->SetBounds(Left() + 100, Top() + 80, notice_->Width(), notice_->Height());
    const BYTE portBytes[2] = {static_cast<BYTE>(port >> 8), static_cast<BYTE>(port)};
    const WORD index = deviceIndex_;
    // The name is read here because the thread must not touch the controls.
    const UnicodeString name = CtlEditName->Text();
    // Kept beside requestResult_ because the notice can end before the posted message is handled;
    // after the join this value is certain to be set.
    std::atomic<DWORD> requestResult{1};
    std::thread request([&, portBytes, name] {
        const DWORD r = link->IpConfChangeIp(index, mode, ip, netMask, gateway, portBytes, name);
        requestResult = r;
        PostMessage(self, kRequestDone, 0, static_cast<LPARAM>(r));
    });
    // The modal loop dispatches the two result messages, and their handlers end the notice.
    notice_->ShowModal();
    // The request ends by itself (its checks and the send are bounded); a
    // show ended from outside, as when the program closes, waits for it here.
    request.join();
    delete notice_;
    notice_ = nullptr;
    // An answer that comes later must not be posted to a window that no longer waits for it.
    link->OnMxrChangeResult = nullptr;
    // Only 7, address in use, keeps its meaning for the caller; every other failure becomes 1.
    if (const DWORD r = requestResult; r != 0) return r == 7 ? 7 : 1;
    // The request itself went through, yet without an answer of 0 from the mixer the change does
    // not count as taken.
    if (!resultArrived_ || changeResult_ != 0) {
        WriteLog(EV_MIXER_IP_CHANGE_TIMEOUT, LOG_CAT_UI);
        return 1;
    }
    return 0;
}

// A failed request ends the notice at once, since no answer is to be waited for. After a
// successful one the answer must be in as well, and an answer that overtakes the request's return
// is only remembered.
void TFmMxrConfigWin::FinishNoticeWhenDone() {
    if (!notice_ || !requestDone_) return;
    if (requestResult_ != 0 || resultArrived_) notice_->Finish();
}

void TFmMxrConfigWin::WMMSG_RequestDone(TMessage& m) {
    requestDone_ = true;
    requestResult_ = static_cast<DWORD>(m.LParam);
    FinishNoticeWhenDone();
}

void TFmMxrConfigWin::WMMSG_ChangeResult(TMessage& m) {
    changeResult_ = static_cast<DWORD>(m.LParam);
    resultArrived_ = true;
    FinishNoticeWhenDone();
}
