// The system settings window of the open model, the two password commands
// its authentication page (and the login) call: the mixer's login password
// and the password of the firmware-update window, and the version-up
// command, which opens that window behind its password (Mainverup.h).
#include <algorithm>
#include <cstring>

#include "Apppasswdinputwin.h"
#include "Commmsg.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainlink.h"
#include "Mainshared.h"
#include "Mainverup.h"
#include "Upgradewin.h"
#include "Utilitywinbase.h"

namespace {

void Wipe(void* p, size_t n) {
    volatile BYTE* b = static_cast<volatile BYTE*>(p);
    while (n--) *b++ = 0;
}

// The password edits are emptied once their texts have been taken.
void ClearPasswordEdits(TFmAppPasswdInputWin* dialog) {
    dialog->EditOldPasswd->Clear();
    dialog->EditPasswd->Clear();
    dialog->EditRePasswd->Clear();
}

}  // namespace

void mainwin::VerupDigest(const UnicodeString& text, char (&digest)[64]) {
    BYTE buffer[16] = {};
    std::string bytes = UnicodeToCp932(text);
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), sizeof buffer));
    Sha256Hex(buffer, sizeof buffer, digest);
    Wipe(buffer, sizeof buffer);
    Wipe(bytes.data(), bytes.size());
}

void TFmMain::UIMenuToolUtilityClick(TObject*) {
    CloseGeqWindow();
    const BYTE kind = GetAppData()->ModelKind;
    if (UtilityWindow && UtilityModel != kind) FreeWindow(UtilityWindow);
    auto* window = static_cast<TFmUtilityWinBase*>(UtilityWindow);
    if (!window) {
        const TModelFamily* family = FindFamily(kind);
        if (!family) return;
        window = family->newUtilityWindow(this);
        UtilityWindow = window;
    }
    UtilityModel = kind;
    window->SetInitActiveSheet();
    window->LoadData();
    window->ShowModal();
}

int TFmMain::WaitModeChangeEnd() { return ::WaitCommIdle(); }

void TFmMain::HideDNotchOption() {
    if (DNotchOptionFrame) DNotchOptionFrame->Close();
}

void TFmMain::ChangePassword() {
    TFmAppPasswdInputWin* dialog = FmAppPasswdInputWin;
    // The dialog comes back until the current password is right or the
    // operator gives up.
    while (dialog && !dialog->Visible()) {
        dialog->UpdateShow(2);
        if (dialog->ShowModal() != mrOk) {
            ClearPasswordEdits(dialog);
            return;
        }
        BYTE plain[32], cipher[32] = {};
        PasswordBuffer(dialog->GetOldPasswd(), plain);
        const bool known = AesEncrypt(plain, 32, cipher, nullptr, 32) == 32 &&
                           std::memcmp(cipher, GetSysDataHv470()->StoredPassword, sizeof cipher) == 0;
        Wipe(plain, sizeof plain);
        Wipe(cipher, sizeof cipher);
        if (!known) {
            ClearPasswordEdits(dialog);
            ShowTextBox(7176, mtWarning);
            continue;
        }
        BYTE block[68];
        PasswordBuffer(dialog->GetPasswd(), plain);
        ClearPasswordEdits(dialog);
        BuildPasswordBlock(plain, block);
        Wipe(plain, sizeof plain);
        // The new password becomes the stored one when the mixer accepts it.
        std::memcpy(PendingPassword, block + kPasswordBlockCipherAt, sizeof PendingPassword);
        const DWORD r = GetMixerComm()->SendChangePassword(block);
        Wipe(block, sizeof block);
        if (r != 0) ShowCommError(static_cast<int>(r));
        return;
    }
}

int TFmMain::ChangeVerupPassword(int fromAuthPage) {
    TFmAppPasswdInputWin* dialog = FmAppPasswdInputWin;
    GLOBAL_DAT_DATA* stored = GetAppData3();
    while (dialog && !dialog->Visible()) {
        const bool set = stored->PasswordDigest[0] != 0;
        dialog->UpdateShow(set ? 3 : 1);
        dialog->SetTitle(LoadResStr(fromAuthPage ? 4504 : 3828));
        const int result = dialog->ShowModal();
        if (result != mrOk) {
            ClearPasswordEdits(dialog);
            return result;
        }
        char digest[64];
        if (set) {
            mainwin::VerupDigest(dialog->GetOldPasswd(), digest);
            if (std::memcmp(digest, stored->PasswordDigest, sizeof digest) != 0) {
                ClearPasswordEdits(dialog);
                ShowTextBox(7176, mtWarning);
                continue;
            }
        }
        mainwin::VerupDigest(dialog->GetPasswd(), digest);
        ClearPasswordEdits(dialog);
        std::memcpy(stored->PasswordDigest, digest, sizeof digest);
        if (SaveGlobalDat(stored) == 0) ShowTextBox(7175, mtInformation);
        else ShowTextBox(7174, mtWarning);
        return 1;
    }
    // The dialog is in use (the login asks meanwhile): nothing is set.
    return 0;
}

void TFmMain::UIMenuToolVerupClick(TObject*) {
    // The operator sets a password first, and then enters it below.
    if (GetAppData3()->PasswordDigest[0] == 0 && ChangeVerupPassword(0) != 1) return;
    if (VerupLocked()) {
        ShowTextBox(7189, mtError);
        return;
    }
    if (!InputPassword(LoadResStr(3829))) return;
    if (!TakeVerupPassword(FmAppPasswdInputWin)) {
        ShowTextBox(7173, mtError);
        return;
    }

    THvMixerComm* link = GetMixerComm();
    link->OnUpgradeResult = [self = Handle()](GE_MIXER_VERUP_EVENT_TYPE event) {
        PostMessage(self, WM_APP_VERUP_RES, 0, event);
    };
    link->SendFirmVersionReq();
    UpgradeWindow = NewForm<TFmUpgradeWin>(this);
    UpgradeWindow->ShowModal();
    FreeWindow(UpgradeWindow);
}
