// What the main window's link side gives out without the window's class:
// the window's own message numbers, the login's password material and the
// version-up password lock's clock. A test that posts to the window, builds
// a login block or sets the clock includes this, not Main.h.
#pragma once

#include <cstdint>

#include "System.h"
#include "Windows.h"

// Messages of the main window.
constexpr UINT WM_APP_PAINT = WM_APP + 1;
constexpr UINT WM_APP_STARTUP = WM_APP + 101;
constexpr UINT WM_APP_MODE_START = WM_APP + 102;
constexpr UINT WM_APP_MODE_STOP = WM_APP + 103;
constexpr UINT WM_APP_DISCONNECT = WM_APP + 104;
constexpr UINT WM_APP_SYS_MSG = WM_APP + 105;
constexpr UINT WM_APP_CONN_RES = WM_APP + 106;
constexpr UINT WM_APP_VERUP_RES = WM_APP + 109;
constexpr UINT WM_APP_PNOTCH_RES = WM_APP + 110;
constexpr UINT WM_APP_DOWNLOAD_RES = WM_APP + 111;

// The password material of the login, in the mixer's layouts.
// A password as the mixer takes it: its 8-bit text (system code page) at the
// start of 32 zero bytes, at most 32 bytes taken.
void PasswordBuffer(const UnicodeString& text, BYTE (&plain)[32]);
// The 68-byte body of the first-password and password-change requests: 32
// zero bytes, the enciphered password, and the CRC-32 of bytes 24..63 taken
// while they held the plain password (a host-order word; the link sends it
// big-endian).
void BuildPasswordBlock(const BYTE (&plain)[32], BYTE (&block)[68]);
// Where the enciphered password and the CRC-32 lie in that body.
constexpr int kPasswordBlockCipherAt = 32;
constexpr int kPasswordBlockCrcAt = 64;
// The 88-byte body of the authentication request: 24 zero bytes, then the
// lower-case hexadecimal SHA-256 of the plain password, ":" and the connect
// challenge.
void BuildAuthenticateBlock(const BYTE (&plain)[32], const BYTE (&challenge)[8], BYTE (&block)[88]);

// The clock of the version-up password's lock, in seconds since 1970 (null
// restores the system's); returns the previous one. For tests.
using TVerupClock = uint32_t (*)();
TVerupClock SetVerupClock(TVerupClock clock);
// Clears the version-up password's failure count and lock.
void ResetVerupLock();
