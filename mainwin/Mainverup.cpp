// The version-up command of the Tool menu: the firmware update window behind
// its password, with a lock after five wrong entries in a row.
#include <cstring>
#include <ctime>

#include "Apppasswdinputwin.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "Mainshared.h"
#include "Upgradewin.h"

namespace {

constexpr int kVerupLockAfter = 5;
constexpr unsigned kVerupLockSeconds = 30;

// The lock of the version-up password, for this run of the program (UI
// thread only): wrong entries in a row, and when the last one that reached
// the limit was made.
unsigned g_verupFailures = 0;
uint32_t g_verupLockTime = 0;

uint32_t SystemSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }
TVerupClock g_verupClock = SystemSeconds;

bool VerupPasswordMatches(const UnicodeString& text) {
    char digest[64];
    mainwin::VerupDigest(text, digest);
    return std::memcmp(digest, GetAppData3()->PasswordDigest, sizeof digest) == 0;
}

}  // namespace

TVerupClock SetVerupClock(TVerupClock clock) {
    const TVerupClock previous = g_verupClock;
    g_verupClock = clock ? clock : SystemSeconds;
    return previous;
}

void ResetVerupLock() {
    g_verupFailures = 0;
    g_verupLockTime = 0;
}

void TFmMain::UIMenuToolVerupClick(TObject*) {
    // The operator sets a password first, and then enters it below.
    if (GetAppData3()->PasswordDigest[0] == 0 && ChangeVerupPassword(0) != 1) return;
    if (g_verupFailures >= kVerupLockAfter && g_verupClock() - g_verupLockTime < kVerupLockSeconds) {
        ShowTextBox(7189, mtError);
        return;
    }
    if (!InputPassword(LoadResStr(3829))) return;
    TFmAppPasswdInputWin* dialog = FmAppPasswdInputWin;
    const bool right = dialog && VerupPasswordMatches(dialog->GetPasswd());
    if (dialog) {
        dialog->EditPasswd->Clear();
        dialog->EditRePasswd->Clear();
    }
    if (!right) {
        if (++g_verupFailures >= kVerupLockAfter) g_verupLockTime = g_verupClock();
        ShowTextBox(7173, mtError);
        return;
    }
    ResetVerupLock();

    THvMixerComm* link = GetMixerComm();
    link->OnUpgradeResult = [self = Handle()](GE_MIXER_VERUP_EVENT_TYPE event) {
        PostMessage(self, WM_APP_VERUP_RES, 0, event);
    };
    link->SendFirmVersionReq();
    UpgradeWindow = NewForm<TFmUpgradeWin>(this);
    UpgradeWindow->ShowModal();
    FreeWindow(UpgradeWindow);
}
