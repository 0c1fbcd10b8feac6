/*
 * Lets the user edit one operation unit's network values together with its registration number,
 * and reports what was changed. SetDeviceInfo fills the controls and keeps the opened values; each
 * later edit runs UpdateSaveButton, which compares the two sets. Save checks the port and the
 * number, sends the network change if there is one, and then passes a record built by
 * GetRegistInfo to OnChangeMixer. The registration window reads the same record after the dialog
 * closes, so changed_ and reportOpened_ must be settled before GetRegistInfo is called.
 */
#include "Mxrunitconfigwin.h"

#include <cstring>

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mxrunitregistwin.h"

namespace {

constexpr int kRegNoTop = 264;

// Writes the most significant octet first: 0xC0A80001 becomes 192, 168, 0, 1.
void PutAddress(BYTE* out, DWORD address) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(address >> (24 - 8 * i));
}

}  // namespace

TFmMxrUnitConfigWin::TFmMxrUnitConfigWin(TComponent* owner) : TFmMxrConfigWin(owner) {
    Name = "FmMxrUnitConfigWin";
    SetCaption(LoadResStr(3421));
    mac_[0] = mac_[1] = mac_[2] = mac_[3] = mac_[4] = mac_[5] = 0;
    SetClientHeight(350);
    LabelRegNo = MakeDialogLabel(this, "LabelRegNo", 3403, Bounds(16, kRegNoTop + 3, 150, 17));
    CtlCmbRegNo = new TComboBox(this);
    CtlCmbRegNo->Name = "CtlCmbRegNo";
    CtlCmbRegNo->SetParent(this);
    CtlCmbRegNo->SetStyle(csDropDownList);
    CtlCmbRegNo->SetBounds(172, kRegNoTop, 120, 21);
    CtlCmbRegNo->SetTabStop(true);
    CtlCmbRegNo->Items()->Add(LoadResStr(3411));
    // Item 0 plus "1" to "8" in order makes the item index equal to the registration number;
    // SelectedRegNo and SetDeviceInfo rely on that.
    for (int n = 1; n <= 8; ++n) CtlCmbRegNo->Items()->Add(UnicodeString(n));
    CtlCmbRegNo->SetItemIndex(0);
    CtlBtnSave->SetTop(308);
    CtlBtnClose->SetTop(308);
    CtlCmbRegNo->OnSelect = [this](TObject*) { UpdateSaveButton(); };
    CtlCmbRegNo->OnChange = [this](TObject*) { UpdateSaveButton(); };
    // The port only re-evaluates Save: the name's test is the name edit's own.
    CtlEditPort->OnChange = [this](TObject*) { UpdateSaveButton(); };
}

void TFmMxrUnitConfigWin::SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& productCode, const BYTE* mac,
                                        BYTE fixedAddress, DWORD ip, DWORD netMask, const UnicodeString& name,
                                        int registNo, WORD deviceIndex, BYTE mxrType, WORD port, DWORD gateway,
                                        const UnicodeString& lock) {
    const WORD shown = port < 1024 ? 1024 : port;
    // The base dialog takes the port as two bytes, high byte first: 1024 is passed as 4, 0.
    const BYTE portBytes[2] = {static_cast<BYTE>(shown >> 8), static_cast<BYTE>(shown)};
    TFmMxrConfigWin::SetDeviceInfo(ownerLeft, ownerTop, productCode, mac, fixedAddress, ip, netMask, name, 0,
                                   deviceIndex, mxrType, portBytes, gateway);
    // A number outside 0 to 8 opens as 0, since it is used directly as the item index.
    openedRegNo_ = registNo >= 0 && registNo <= 8 ? registNo : 0;
    // While loading_ is set UpdateSaveButton returns at once, so filling the controls is not taken
    // for an edit.
    loading_ = true;
    CtlCmbRegNo->SetItemIndex(openedRegNo_);
    const bool locked = lock == UnicodeString("1");
    CtlCmbCntMod->SetEnabled(!locked);
    CtlEditPort->SetEnabled(!locked);
    CtlEditName->SetEnabled(!locked);
    if (locked) SetAddressEditable(false);
    else SetAddressEditable(fixedAddress != 0);
    loading_ = false;
    reportOpened_ = false;
    CtlBtnSave->SetEnabled(false);
}

bool TFmMxrUnitConfigWin::NetworkDiffers() const {
    return edited_.ip != opened_.ip || edited_.port != opened_.port || edited_.name != opened_.name ||
           edited_.mode != opened_.mode || edited_.mask != opened_.mask || edited_.gateway != opened_.gateway;
}

void TFmMxrUnitConfigWin::UpdateSaveButton() {
    if (loading_) return;
    ReadControls();
    CtlBtnSave->SetEnabled(SelectedRegNo() != openedRegNo_ || NetworkDiffers());
}

void TFmMxrUnitConfigWin::CtlBtnSaveClick(TObject*) {
    auto warn = [](const UnicodeString& text) { MessageDlg(text, mtWarning, TMsgDlgButtons() << mbOK, 0); };
    ReadControls();
    // ReadControls has just refreshed edited_, so the test covers what is on screen, before
    // anything is sent or reported.
    if (edited_.port < 1024 || edited_.port > 65535) return warn(LoadResStr(3420));
    const int regNo = SelectedRegNo();
    if (regNo != 0)
        if (auto* regist = dynamic_cast<TFmMxrUnitRegistWin*>(Owner()); regist && !regist->IsRegNumFree(regNo))
            return warn(FormatResStr(7077, regNo));
    // The number or name alone is worth reporting even if the unit refuses the network values.
    const bool ownChange = regNo != openedRegNo_ || edited_.name != opened_.name;
    changed_ = ownChange;
    reportOpened_ = false;
    bool networkDone = true;
    if (NetworkDiffers()) {
        WriteLog(EV_MIXER_IP_CHANGE_START, LOG_CAT_UI);
        const DWORD r =
            SendIpChange(edited_.mode, edited_.ip, static_cast<WORD>(edited_.port), edited_.gateway, edited_.mask);
        if (r != 0) {
            warn(LoadResStr(r == 7 ? 7074 : 7075));
            networkDone = false;
            // With only network values edited and those refused, there is nothing to report; the
            // dialog stays open for another try.
            if (!ownChange) {
                changed_ = false;
                return;
            }
            reportOpened_ = true;
        } else {
            WriteLog(EV_MIXER_IP_CHANGE_END, LOG_CAT_UI);
            changed_ = true;
        }
    }
    MIXER_REGIST_INFO info{};
    GetRegistInfo(info);
    if (OnChangeMixer) OnChangeMixer(this, openedRegNo_, regNo, mxrType_, &info);
    if (networkDone) {
        SetModalResult(mrOk);
        return;
    }
    // A second Save retries only the network change.
    openedRegNo_ = regNo;
    opened_.name = edited_.name;
    fallbackName_ = edited_.name;
}

void TFmMxrUnitConfigWin::CtlBtnCloseClick(TObject*) {
    changed_ = false;
    SetModalResult(mrCancel);
}

// The texts are cut at the field size and copied without a closing zero, so the caller must pass a
// zeroed record. The name and number come from the edit even when the network values fall back to
// the opened ones.
void TFmMxrUnitConfigWin::GetRegistInfo(MIXER_REGIST_INFO& info) const {
    Values v = reportOpened_ ? opened_ : edited_;
    v.name = edited_.name;
    const AnsiString code(productCode_);
    std::memcpy(info.ProductCode, code.c_str(), std::min<size_t>(sizeof info.ProductCode, code.Length()));
    std::memcpy(info.MacAddr, mac_, 6);
    info.AddrMode = v.mode;
    PutAddress(info.IpAddr, v.ip);
    PutAddress(info.SubnetMask, v.mask);
    const AnsiString name(v.name);
    std::memcpy(info.Name, name.c_str(), std::min<size_t>(sizeof info.Name, name.Length()));
    info.RegistNo = static_cast<BYTE>(SelectedRegNo());
    info.ModelKind = mxrType_;
    PutAddress(info.Gateway, v.gateway);
    info.TcpPort = static_cast<DWORD>(v.port);
}
