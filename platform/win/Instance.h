// Named mutexes and the search for another program's window, per user.
//
// Both live in the user's own runtime folder: $XDG_RUNTIME_DIR/hv470, or
// /tmp/hv470-<uid> when that is unset. The folder must be a real folder of
// the user that no one else can enter; otherwise nothing here works (the
// calls fail with ERROR_ACCESS_DENIED), so another user can neither fake a
// running program nor hold one back.
//
// A named mutex is the lock file "<name>.lock" there, locked (flock) by the
// handle that made it: the mutex exists while that handle is open, and so at
// most until its process ends. Names are written into file names with every
// character other than a letter, digit, '.', '_' or '-' spelt out, so no name
// can lead outside the folder.
//
// The window search: a program that publishes its windows (the application
// object's Initialize does) answers on the local socket "windows-<pid>.sock"
// in the folder, to programs of the same user only, with the handle of a top
// window of a given class name (and caption) and brings such a window to the
// front on request. FindWindowW looks at the program's own windows first,
// then asks the others; a handle of another program's window is good only
// for SetForegroundWindow.
#pragma once

#include <string>

#include "Windows.h"

constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
constexpr DWORD SYNCHRONIZE = 0x00100000;

constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_NOT_OWNER = 288;

// Makes the mutex, or opens it when it exists already (GetLastError then
// gives ERROR_ALREADY_EXISTS and the handle does not own it). Null on failure.
HANDLE CreateMutexW(void* attributes, BOOL initialOwner, LPCWSTR name);
// A handle to an existing mutex; null (ERROR_FILE_NOT_FOUND) when none exists.
HANDLE OpenMutexW(DWORD access, BOOL inheritHandle, LPCWSTR name);
// Gives up the ownership the handle has; FALSE (ERROR_NOT_OWNER) without it.
BOOL ReleaseMutex(HANDLE mutex);
// Closes a mutex handle; the mutex ends with the handle that made it.
BOOL CloseHandle(HANDLE handle);

// The top window whose class name (the form's class, TFmMain) and caption
// are as given (null matches any), of this program first, then of the
// user's other programs; 0 when there is none.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// Shows the window in front and activates it (a minimised one comes back).
BOOL SetForegroundWindow(HWND hwnd);
// What SetForegroundWindow sends a window of this program (a control notice
// of the class library's range); the window comes to the front when its
// default handling gets it.
constexpr UINT CM_FOREGROUND = 0xB000 + 90;

// Starts answering other programs' window searches. Once per process; the
// answering stops when the process ends (or StopPublishingWindows).
void PublishWindows();
void StopPublishingWindows();

// The top windows of this program, as the search sees them (the controls
// keep this list: a window is in it while it has a handle).
void RegisterTopWindow(HWND hwnd, const std::u16string& className, const std::u16string& caption);
void UnregisterTopWindow(HWND hwnd);
