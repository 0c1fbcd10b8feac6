/*
 * Edits one device or one command, in a single form whose mode decides which controls show and
 * which checks run. SetDeviceInfo or SetCommandInfo fills the edits and records them as the opened
 * values; the change handlers then refuse unsuitable text and enable Save when something differs.
 * Save runs the final checks and sets ok_, after which the owner collects the texts with
 * GetDeviceInfo or GetCommandInfo. While filling_ is set, the change handlers leave the program's
 * own writes alone.
 */
#include "Machineconfigwin.h"

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"
#include "Machineregistwin.h"

namespace {

// Limits in characters, used both for the edits' MaxLength and for Acceptable, which also sees
// pasted text.
constexpr int kNameMax = 16;
constexpr int kPasswordMax = 32;
constexpr int kCommandMax = 16;

void Warn(int textId) { MessageDlg(LoadResStr(textId), mtWarning, TMsgDlgButtons() << mbOK, 0); }

// Plain ASCII (every UTF-16 unit at most 128) within `max` characters.
bool Acceptable(const UnicodeString& text, int max) { return text.Length() <= max && IsAsciiText(text, false); }

}  // namespace

// The controls of both modes are created in either mode and a command merely hides the device
// ones, so methods that read them need no null test.
TFmMachineConfigWin::TFmMachineConfigWin(TComponent* owner, int mode) : TForm(owner), mode_(mode) {
    Name = "FmMachineConfigWin";
    SetBorderStyle(bsDialog);
    StyleDialog(*this, {.fontPixels = 13});
    SetClientWidth(330);
    SetClientHeight(CommandMode() ? 166 : 230);
    SetCaption(LoadResStr(CommandMode() ? 3449 : 3443));

    auto edit = [this](const char* name, const TRect& r, int maxLength) {
        auto* e = new TEdit(this);
        e->Name = name;
        e->SetParent(this);
        e->SetBoundsRect(r);
        e->SetMaxLength(maxLength);
        e->SetImeMode(imDisable);
        e->SetTabStop(true);
        return e;
    };
    LabelNo = MakeDialogLabel(this, "LabelNo", 3444, Bounds(16, 23, 100, 17));
    CtlEditName = edit("CtlEditName", Bounds(120, 20, 190, 22), kNameMax);

    LabelIpAddr = MakeDialogLabel(this, "LabelIpAddr", 3446, Bounds(16, 55, 100, 17));
    ip_ = std::make_unique<TIpOctetEntry>(this, "CtlEditIpAddr", 120, 52, 0, 255);
    ip_->CleanUp = false;
    ip_->OnChanged = [this] { UpdateSaveButton(); };
    CtlEditIpAddr1 = ip_->Edits[0];
    CtlEditIpAddr2 = ip_->Edits[1];
    CtlEditIpAddr3 = ip_->Edits[2];
    CtlEditIpAddr4 = ip_->Edits[3];

    LabelPort = MakeDialogLabel(this, "LabelPort", 3447, Bounds(16, 87, 100, 17));
    CtrlEditPort = edit("CtrlEditPort", Bounds(120, 84, 80, 22), 5);

    LabelRegNo = MakeDialogLabel(this, "LabelRegNo", 0, Bounds(16, 119, 100, 17));
    LabelRegNo->SetCaption("PJLink");
    CtlCmbRegNo = new TComboBox(this);
    CtlCmbRegNo->Name = "CtlCmbRegNo";
    CtlCmbRegNo->SetParent(this);
    CtlCmbRegNo->SetStyle(csDropDownList);
    CtlCmbRegNo->SetBounds(120, 116, 80, 22);
    CtlCmbRegNo->Items()->Add("ON");
    CtlCmbRegNo->Items()->Add("OFF");
    CtlCmbRegNo->SetItemIndex(1);
    CtlCmbRegNo->SetTabStop(true);

    LabelName = MakeDialogLabel(this, "LabelName", CommandMode() ? 3445 : 3448, Bounds(16, 151, 100, 17));
    CtlEditPWD = edit("CtlEditPWD", Bounds(120, 148, 190, 22), CommandMode() ? kCommandMax : kPasswordMax);

    const int buttonTop = CommandMode() ? 122 : 188;
    CtlBtnSave = MakeDialogButton(this, "CtlBtnSave", CommandMode() ? 5000 : 3410, Bounds(140, buttonTop, 82, 27));
    CtlBtnSave->SetDefault(true);
    CtlBtnClose = MakeDialogButton(this, "CtlBtnClose", CommandMode() ? 5001 : 5002, Bounds(228, buttonTop, 82, 27));
    CtlBtnClose->SetCancel(true);

    if (CommandMode()) {
        for (TControl* c :
             std::initializer_list<TControl*>{LabelIpAddr, CtlEditIpAddr1, CtlEditIpAddr2, CtlEditIpAddr3,
                                              CtlEditIpAddr4, LabelPort, CtrlEditPort, LabelRegNo, CtlCmbRegNo})
            c->SetVisible(false);
        for (TLabel* d : ip_->Dots) d->SetVisible(false);
        // Moves the text row up to the hidden port row; the 3 is the offset between label and edit
        // used in the rows above.
        LabelName->SetTop(84 + 3);
        CtlEditPWD->SetTop(84);
    } else {
        CtlEditPWD->SetPasswordChar(u'\u25CF');
        // Follows the PJLink list, which starts at OFF.
        CtlEditPWD->SetEnabled(false);
    }

    CtlEditName->OnChange = [this](TObject* s) { CtlEditNameChange(s); };
    CtlEditPWD->OnChange = [this](TObject* s) { CtlEditPWDChange(s); };
    CtrlEditPort->OnChange = [this](TObject*) { UpdateSaveButton(); };
    CtrlEditPort->OnKeyPress = [](TObject*, char16_t& Key) {
        // Codes below the space, such as Backspace, pass; a key set to 0 is dropped. Pasted text
        // does not come as single keys, so Save checks the number again.
        if (Key >= u' ' && (Key < u'0' || Key > u'9')) Key = 0;
    };
    CtlCmbRegNo->OnChange = [this](TObject* s) { CtlCmbRegNoChange(s); };
    CtlBtnSave->OnClick = [this](TObject* s) { CtlBtnSaveClick(s); };
    CtlBtnClose->OnClick = [this](TObject* s) { CtlBtnCloseClick(s); };
    // The wheel never changes the PJLink choice or any other control.
    OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; };
}

void TFmMachineConfigWin::SetDeviceInfo(int ownerLeft, int ownerTop, const UnicodeString& name, DWORD ip, int port,
                                        bool pjLink, const UnicodeString& password) {
    SetBounds(ownerLeft + 50, ownerTop + 150, Width(), Height());
    // Without this the handlers would compare half-filled edits with old opened values and
    // overwrite the fallbacks.
    filling_ = true;
    if (port != 0) {
        ip_->SetAddress(ip);
        CtrlEditPort->SetText(UnicodeString(port));
        CtlCmbRegNo->SetItemIndex(pjLink ? 0 : 1);
    } else {
        for (TEdit* e : ip_->Edits) e->SetText(UnicodeString());
        CtrlEditPort->SetText(UnicodeString());
        CtlCmbRegNo->SetItemIndex(1);
    }
    CtlEditPWD->SetEnabled(PjLinkOn());
    CtlEditName->SetText(name);
    CtlEditPWD->SetText(password);
    filling_ = false;
    openedName_ = nameFallback_ = name;
    openedText_ = textFallback_ = password;
    // Read back from the edits, so that the later comparison uses the same conversion; a new
    // device's empty octets give 0.
    openedIp_ = EditedAddress();
    openedPort_ = CtrlEditPort->GetText();
    openedPjLink_ = PjLinkOn();
    CtlBtnSave->SetEnabled(false);
}

void TFmMachineConfigWin::SetCommandInfo(int ownerLeft, int ownerTop, const UnicodeString& command,
                                         const UnicodeString& name) {
    SetBounds(ownerLeft + 50, ownerTop + 150, Width(), Height());
    filling_ = true;
    CtlEditName->SetText(name);
    CtlEditPWD->SetText(command);
    filling_ = false;
    openedName_ = nameFallback_ = name;
    openedText_ = textFallback_ = command;
    CtlBtnSave->SetEnabled(false);
}

void TFmMachineConfigWin::GetDeviceInfo(UnicodeString& name, DWORD& ip, UnicodeString& password, bool& pjLink,
                                        UnicodeString& port) const {
    name = CtlEditName->GetText();
    ip = EditedAddress();
    pjLink = PjLinkOn();
    // The edit keeps its text while PJLink is OFF, so it is dropped here.
    password = pjLink ? CtlEditPWD->GetText() : UnicodeString();
    port = CtrlEditPort->GetText();
}

void TFmMachineConfigWin::GetCommandInfo(UnicodeString& name, UnicodeString& command) const {
    name = CtlEditName->GetText();
    command = CtlEditPWD->GetText();
}

int TFmMachineConfigWin::Octet(int i) const { return ip_->Edits[i]->GetText().ToIntDef(0); }

DWORD TFmMachineConfigWin::EditedAddress() const {
    DWORD a = 0;
    for (int i = 0; i < 4; ++i) a = (a << 8) | (static_cast<DWORD>(Octet(i)) & 0xFF);
    return a;
}

bool TFmMachineConfigWin::AddressAccepted() const {
    // Tests the unmasked numbers. An empty first octet reads as 0 and is refused, while empty
    // octets 2 to 4 count as 0 and pass.
    if (Octet(0) < 1 || Octet(0) > 255) return false;
    for (int i = 1; i < 4; ++i)
        if (Octet(i) < 0 || Octet(i) > 255) return false;
    return true;
}

void TFmMachineConfigWin::CtlCmbRegNoChange(TObject*) {
    CtlEditPWD->SetEnabled(PjLinkOn());
    UpdateSaveButton();
}

void TFmMachineConfigWin::CtlEditNameChange(TObject*) {
    if (filling_) return;
    const UnicodeString text = CtlEditName->GetText();
    // Refused text is replaced as a whole by the last accepted one, not just stripped of the
    // offending character. filling_ stops the SetText from entering this handler again.
    if (!Acceptable(text, kNameMax)) {
        filling_ = true;
        CtlEditName->SetText(nameFallback_);
        // Puts the caret back at the end for further typing.
        CtlEditName->SetSelStart(nameFallback_.Length());
        filling_ = false;
        return;
    }
    nameFallback_ = text;
    UpdateSaveButton();
}

void TFmMachineConfigWin::CtlEditPWDChange(TObject*) {
    if (filling_) return;
    const UnicodeString text = CtlEditPWD->GetText();
    // Command text is limited to 16 characters and a password to 32.
    if (!Acceptable(text, CommandMode() ? kCommandMax : kPasswordMax)) {
        filling_ = true;
        CtlEditPWD->SetText(textFallback_);
        CtlEditPWD->SetSelStart(textFallback_.Length());
        filling_ = false;
        return;
    }
    textFallback_ = text;
    UpdateSaveButton();
}

void TFmMachineConfigWin::UpdateSaveButton() {
    if (filling_) return;
    if (CommandMode()) {
        // Typing the opened text again disables Save.
        CtlBtnSave->SetEnabled(CtlEditName->GetText() != openedName_ || CtlEditPWD->GetText() != openedText_);
        return;
    }
    const UnicodeString port = CtrlEditPort->GetText();
    if (port.IsEmpty() || port == UnicodeString("0")) return;
    // The port is compared as text, so 08000 differs from 8000.
    const bool differs = EditedAddress() != openedIp_ || PjLinkOn() != openedPjLink_ || port != openedPort_ ||
                         CtlEditPWD->GetText() != openedText_ || CtlEditName->GetText() != openedName_;
    CtlBtnSave->SetEnabled(AddressAccepted() && differs);
}

void TFmMachineConfigWin::CtlBtnSaveClick(TObject*) {
    // Cleared first, since the device checks below can return early.
    ok_ = false;
    if (CommandMode()) {
        ok_ = true;
        SetModalResult(mrOk);
        return;
    }
    if (!AddressAccepted()) return;
    const DWORD ip = EditedAddress();
    // Asks the list in the owning window whether another device has the address; with another kind
    // of owner the cast gives null and the test is skipped.
    if (auto* owner = dynamic_cast<TFmMachineRegistWin*>(Owner()); owner && owner->IsDeviceIpUsed(ip))
        return Warn(7074);
    const DWORD first = ip >> 24;
    // AddressAccepted lets a first octet of 255 through, so it is here that 255.x.x.x is refused.
    if (first == 0 || first == 255) return Warn(7094);
    // The default of -1 makes text that is no number fail the lower limit.
    const int port = CtrlEditPort->GetText().ToIntDef(-1);
    if (CtrlEditPort->GetText().IsEmpty() || port < 1024 || port > 65535) return Warn(3420);
    ok_ = true;
    SetModalResult(mrOk);
}

void TFmMachineConfigWin::CtlBtnCloseClick(TObject*) { SetModalResult(mrCancel); }
