// The editor of one external device (name, IPv4 address, port, PJLink and
// its password) or of one external control command (name and command text)
// of the external device registration window. It only checks and hands
// back texts; its owner stores them (the password enciphered) and sends
// nothing through it.
#pragma once

#include <memory>

#include "Forms.h"
#include "Ipoctetentry.h"
#include "StdCtrls.h"

class TFmMachineConfigWin : public TForm {
public:
    // Mode 0 edits a device, any other value a command.
    TFmMachineConfigWin(TComponent* owner, int mode);

    TLabel* LabelNo;
    TEdit* CtlEditName;
    TLabel* LabelIpAddr;
    TEdit* CtlEditIpAddr1;
    TEdit* CtlEditIpAddr2;
    TEdit* CtlEditIpAddr3;
    TEdit* CtlEditIpAddr4;
    TLabel* LabelPort;
    TEdit* CtrlEditPort;
    TLabel* LabelRegNo;
    TComboBox* CtlCmbRegNo;  // PJLink: item 0 "ON", 1 "OFF"
    TLabel* LabelName;
    TEdit* CtlEditPWD;  // device: PJLink password (masked); command: the command text
    TButton* CtlBtnSave;
    TButton* CtlBtnClose;

    // A port of 0 opens a new device: empty address and port, PJLink OFF.
    // The address has its first octet in the top byte.
    void SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& name, DWORD ip, int port, bool pjLink,
                       const UnicodeString& password);
    void SetCommandInfo(int ownerLeft, int ownerTop, const UnicodeString& command, const UnicodeString& name);
    // True once Save passed its checks.
    bool OkResult() const { return ok_; }
    // The password is empty while PJLink is OFF; the port is the edit's text.
    void GetDeviceInfo(UnicodeString& name, DWORD& ip, UnicodeString& password, bool& pjLink,
                       UnicodeString& port) const;
    void GetCommandInfo(UnicodeString& name, UnicodeString& command) const;

    // The address as the octet edits hold it (a text that is not a number is
    // 0), and whether it is one a device can have: octet 1 from 1 to 255 and
    // octets 2 to 4 from 0 to 255.
    DWORD EditedAddress() const;
    bool AddressAccepted() const;

    // --- handlers ---
    void CtlCmbRegNoChange(TObject* Sender);
    void CtlEditNameChange(TObject* Sender);
    void CtlEditPWDChange(TObject* Sender);
    void CtlBtnSaveClick(TObject* Sender);
    void CtlBtnCloseClick(TObject* Sender);
    void UpdateSaveButton();

    bool CommandMode() const { return mode_ != 0; }

private:
    int Octet(int i) const;
    bool PjLinkOn() const { return CtlCmbRegNo->ItemIndex() == 0; }

    int mode_;
    std::unique_ptr<TIpOctetEntry> ip_;
    bool ok_ = false;
    bool filling_ = false;
    // What the dialog was opened with.
    UnicodeString openedName_, openedText_, openedPort_;
    DWORD openedIp_ = 0;
    bool openedPjLink_ = false;
    // The last accepted texts, restored when a refused character is typed.
    UnicodeString nameFallback_, textFallback_;
};
