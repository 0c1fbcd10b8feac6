// The lock of the version-up password (Mainverup.h) and the digest check of
// an entry.
#include "Mainverup.h"

#include <cstring>
#include <ctime>

#include "Apppasswdinputwin.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mainlink.h"
#include "Mainshared.h"

namespace {

constexpr unsigned kVerupLockAfter = 5;
constexpr unsigned kVerupLockSeconds = 30;

// Wrong entries in a row, and when the last one that reached the limit was
// made.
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

bool VerupLocked() {
    return g_verupFailures >= kVerupLockAfter && g_verupClock() - g_verupLockTime < kVerupLockSeconds;
}

bool TakeVerupPassword(TFmAppPasswdInputWin* dialog) {
    const bool right = dialog && VerupPasswordMatches(dialog->GetPasswd());
    if (dialog) {
        dialog->EditPasswd->Clear();
        dialog->EditRePasswd->Clear();
    }
    if (!right) {
        if (++g_verupFailures >= kVerupLockAfter) g_verupLockTime = g_verupClock();
        return false;
    }
    ResetVerupLock();
    return true;
}
