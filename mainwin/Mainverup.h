// The lock of the version-up password: after five wrong entries in a row the
// password is refused for 30 seconds. The lock is kept for this run of the
// program, on the UI thread only (SetVerupClock and ResetVerupLock,
// Mainlink.h, set its clock and clear it).
#pragma once

class TFmAppPasswdInputWin;

// Whether the password is refused now.
bool VerupLocked();
// Whether the password typed into `dialog` (none: a wrong entry) matches the
// stored digest. The dialog's edits are cleared; a wrong entry is counted
// (the fifth in a row locks), a right one ends the count.
bool TakeVerupPassword(TFmAppPasswdInputWin* dialog);
