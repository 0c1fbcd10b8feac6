// The small part of the operating system interface the console is written
// against: integer types, window handles and messages, clocks and
// debugger output. Everything here is implemented on POSIX and Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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
// Runs `fn` on the UI thread and waits until it has run (at once on the UI
// thread). The UI thread serves such calls from its event loop and between
// the slices of its own waits, in the order they were sent.
void RunOnUiThreadAndWait(std::function<void()> fn);
// Runs the calls that other threads sent and wait for; on the UI thread only.
void ServeSentMessages();

// --- Clocks, sleeping, debugger output (Os.cpp) ----------------------------------
// Milliseconds of a monotonic clock; wraps after 49.7 days as the original did.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD ms);
DWORD GetCurrentThreadId();
// The error of the last call that sets one, for the calling thread.
DWORD GetLastError();
void SetLastError(DWORD error);
// Written to standard error only when HV_DEBUG_OUTPUT is set.
void OutputDebugString(const char* text);

// --- Interfaces by GUID --------------------------------------------------------
typedef LONG HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    friend bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
};

// The root of every interface: found by GUID, counted or not as the object
// decides. The counting pair has the class library's names (_AddRef,
// _Release), which leaves Release to forms.
struct IUnknown {
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    virtual ULONG _AddRef() = 0;
    virtual ULONG _Release() = 0;

protected:
    ~IUnknown() = default;
};
using IInterface = IUnknown;
inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// --- Colours, drawing surfaces, windows and input --------------------------------
// (drawing and windows are implemented with the controls in platform/vcl)
typedef DWORD COLORREF;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// a * b / c rounded to the nearest integer; -1 when c is 0.
int MulDiv(int a, int b, int c);

// A device context: a drawing surface (a bitmap or a window inside its paint
// pass) with an origin and a clip. Canvases hand theirs out as their Handle.
struct TDeviceContext;
typedef TDeviceContext* HDC;
typedef const char16_t* LPCWSTR;

struct TRect;
struct TPoint;

constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_CONTEXTMENU = 0x007B;

// Messages of edit boxes (memos answer them). Character positions count a
// line break as two characters, as the edit's text does.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

// Requests of WM_VSCROLL and WM_HSCROLL (the low word of the first parameter).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

// Key states of the first message parameter of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

inline int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))); }
inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))); }
inline int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<SHORT>(HIWORD(wp)); }

// Virtual key codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;

// Windows: invalidation marks an area for the next paint; validation drops a
// pending paint of the whole window (the composited controls rely on it).
BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const TRect* rect);
BOOL UpdateWindow(HWND hwnd);
// Freezes the drawing of one window (and all inside it) until it is called
// with 0, which repaints the window whole. One window at a time: FALSE while
// another is locked, or for a dead handle.
BOOL LockWindowUpdate(HWND hwnd);
BOOL ClientToScreen(HWND hwnd, TPoint* point);
BOOL ScreenToClient(HWND hwnd, TPoint* point);
HWND GetFocus();
HWND WindowFromPoint(TPoint screenPoint);
// The mouse pointer in screen coordinates, as the window system last placed
// it; FALSE (and the point unchanged) when there is no point to give.
BOOL GetCursorPos(TPoint* point);

// Keyboard state: the high bit is set while the key is down. Keys are tracked
// from the application's own key events, so this answers for keys pressed
// while one of its windows had the focus.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

// Input method of a window: value edits switch it off while they have the focus.
typedef void* HIMC;
HIMC ImmGetContext(HWND hwnd);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);

// Text in a rectangle with the font and colours the canvas selected into `dc`.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// `count` -1 takes the text up to its terminating NUL. Returns the text height.
int DrawText(HDC dc, const char16_t* text, int count, TRect* rect, UINT format);

// Where a canvas's TextOut and TextRect put their text against the point they
// are given: its left, centre or right, and its top, baseline or bottom. A
// new context starts at TA_LEFT | TA_TOP. SetTextAlign returns the alignment
// it replaces; both give GDI_ERROR without a context.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// --- Module resources --------------------------------------------------------------
// A module (the program or a shared library) carries a table of resources,
// each found by name and type, compared without regard to case. Types are
// texts: a named type is its own name ("RT_FONT" as a string); the numbered
// types are written "#n" (RT_BITMAP is "#2"). An entry holds its bytes, or a
// routine that draws them on first use (our own bitmap artwork).
#define RT_BITMAP u"#2"
#define RT_FONT u"#8"
#define RT_RCDATA u"#10"

class QImage;
struct TResourceEntry {
    LPCWSTR type;
    LPCWSTR name;
    const void* data;  // the bytes, when stored
    unsigned long size;
    void (*render)(std::string& bytes);  // or the routine that makes them
    // A drawn bitmap's picture itself, for a bitmap loaded by name, which
    // then never makes (or keeps) the bytes of its file.
    void (*picture)(QImage& image) = nullptr;
};
struct TResourceModule {
    const TResourceEntry* entries;
    size_t count;
};
typedef const TResourceEntry* HRSRC;
typedef const void* HGLOBAL;

// The module handle of a resource table (other handles have no resources here).
HMODULE ModuleOfResources(const TResourceModule* module);
HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// Private in-memory fonts of the process. The bytes are copied, unless they
// lie in a read-only segment of a loaded module: then they are read in place
// and the module stays loaded until the process ends. Before the Qt
// application exists the registration waits for it. The handle is never null
// on success and stays valid until the process ends.
HANDLE AddFontMemResourceEx(const void* data, DWORD size, void* reserved, DWORD* numFonts);

// Load notifications of a shared library's entry point.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// --- Debugger output capture ----------------------------------------------------------
void OutputDebugStringW(LPCWSTR text);
// Tests see every debugger output line (UTF-8) through this hook, whether or
// not HV_DEBUG_OUTPUT is set. Returns the previous hook.
using TDebugOutputHook = std::function<void(const char* utf8)>;
TDebugOutputHook SetDebugOutputHook(TDebugOutputHook hook);
// Whether anything takes the debugger output now (a hook, or the
// HV_DEBUG_OUTPUT environment variable): a writer with a line to build may
// skip building it when nothing does.
bool IsDebugOutputTaken();
