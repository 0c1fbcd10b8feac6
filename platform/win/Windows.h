// The small part of the operating system interface the console is written
// against: integer types, window handles and messages, clocks and
// debugger output. Everything here is implemented on POSIX and Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::uint64_t DWORD64;
typedef std::uint64_t UINT64;
typedef std::int64_t INT64;
typedef unsigned int UINT;
typedef int INT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef unsigned char UCHAR;
typedef char CHAR;
typedef int BOOL;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef void* HANDLE;
typedef void* HINSTANCE;
typedef HINSTANCE HMODULE;

// A window handle is a small integer from the handle table: 0 is none, and
// the handle of a destroyed window is never given out again during the run.
typedef std::uintptr_t HWND;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr unsigned MAX_PATH = 260;

// Message numbers keep their Windows values.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Message record handed to window procedures and message maps.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
inline LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
inline WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }

// --- Handle table and messages (Messages.cpp) --------------------------------
// A window procedure receives every message posted or sent to its handle.
using TWndMethod = std::function<void(TMessage&)>;

// Registers a window procedure and returns its new handle. Called on the UI
// thread by the window that owns the procedure.
HWND AllocateHWnd(TWndMethod wndProc);
// Removes a handle; messages still queued for it are dropped on delivery.
void DeallocateHWnd(HWND hwnd);
bool IsWindow(HWND hwnd);

// Queues the message on the UI thread's event loop. Returns false for a dead
// handle. Safe from any thread.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the window procedure at once on the UI thread; from another thread it
// blocks until the UI thread has run it. Returns the procedure's Result, or 0
// for a dead handle.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// True on the thread that owns the controls (the Qt application's thread).
bool IsUiThread();

// --- Clocks, sleeping, debugger output (Os.cpp) ----------------------------------
// Milliseconds of a monotonic clock; wraps after 49.7 days as the original did.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD ms);
DWORD GetCurrentThreadId();
// Written to standard error only when HV_DEBUG_OUTPUT is set.
void OutputDebugString(const char* text);
