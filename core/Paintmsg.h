// Repaint requests to the main window.
//
// Code that changes the data image never draws: it sets request bits in the
// program-wide PAINT_REQUEST_DATA and makes sure one WM_APP+1 reaches the main
// window, whose handler paints from the image and clears the bits. A writing
// data scope suspends posting; the end of the outermost one posts once.
// Free functions, callable from any thread.
#pragma once

#include "Windows.h"

struct PAINT_REQUEST_DATA {
    INT SuspendCount;         // open writing scopes
    DWORD PaintThreadId;      // the paint-owner thread; 0 none
    DWORD ReqMask[79];        // HV680/HV180: channels 0..76, current 77, system 78
    DWORD ReqMask_HV470[88];  // HV470: channels 0..85, current 86, system 87
};
static_assert(sizeof(PAINT_REQUEST_DATA) == 676);

constexpr UINT WM_PAINT_REQUEST = WM_APP + 1;

constexpr int PAINT_SLOTS_OLD = 79;
constexpr int PAINT_SLOTS_HV470 = 88;
constexpr int PAINT_SLOT_CUR_OLD = 77;
constexpr int PAINT_SLOT_SYS_OLD = 78;
constexpr int PAINT_SLOT_CUR_HV470 = 86;
constexpr int PAINT_SLOT_SYS_HV470 = 87;

// Bits of a channel slot (and of the current-channel slot: 0x2, 0x40, 0x80).
constexpr DWORD PAINT_CH = 0x2;
constexpr DWORD PAINT_FADER = 0x4;
constexpr DWORD PAINT_EQ_GRAF = 0x40;
constexpr DWORD PAINT_DYN_GRAF = 0x80;
constexpr DWORD PAINT_CH_SW = 0x100;
constexpr DWORD PAINT_PFL_SW = 0x200;
constexpr DWORD PAINT_DEPTH = 0x400;
constexpr DWORD PAINT_REVERB = 0x800;  // channel slot on the HV470, system slot on the others
// Bits of the system slot.
constexpr DWORD PAINT_ALL = 0x1;
constexpr DWORD PAINT_FADER_PFL = 0x8;
constexpr DWORD PAINT_FADER_MONI = 0x10;
constexpr DWORD PAINT_METER = 0x20;
constexpr DWORD PAINT_PFL_MONI = 0x1000;
constexpr DWORD PAINT_SEND_BUS = 0x2000;
constexpr DWORD PAINT_SEND_MTX = 0x4000;
constexpr DWORD PAINT_AEC = 0x8000;
constexpr DWORD PAINT_MENU = 0x10000;
constexpr DWORD PAINT_FADER_UNIT = 0x20000;
constexpr DWORD PAINT_PATTERN = 0x1000000;
constexpr DWORD PAINT_LIBRARY = 0x2000000;
constexpr DWORD PAINT_MUTE_GRP = 0x4000000;
constexpr DWORD PAINT_FADER_GRP = 0x8000000;
constexpr DWORD PAINT_PERMIT = 0x10000000;
constexpr DWORD PAINT_VERSION = 0x20000000;
constexpr DWORD PAINT_ACC_SW_SEL = 0x40000000;

// The window that receives WM_APP+1; the main window registers its handle
// (0 = none: requests only set bits).
void SetPaintMsgWindow(HWND hwnd);
HWND GetPaintMsgWindow();

// ORs the bits into one slot of the open model's masks (a slot out of range
// is ignored) and posts WM_APP+1 unless posting is suspended. Every post
// below is made only when no WM_APP+1 is on its way already: the one on its
// way paints these bits too.
void SetPaintMsg(DWORD bits, int slot);
// Raises the suspend count (every writing scope, on entry).
void DisablePaintMsg();
// Lowers it; when it reaches 0, posts WM_APP+1 unless a paint owner is set
// that is not the calling thread (then the bits wait).
void EnablePaintMsg();
// Makes a thread the paint owner (0 = none); clearing it posts when posting is
// not suspended. The main window sets it for a fader drag and while it
// connects.
void SetPaintMsgThread(DWORD threadId);

// For the window's handler of WM_APP+1, first thing on every arrival (also
// when it defers the bits): the message on its way has arrived, so the next
// request posts again.
void PaintRequestArrived();

// The window's throttle: while it holds (the main window's paint timer
// runs), a request only sets its bits and posts nothing, since a message
// would arrive only to be deferred; the timer's tick runs the handler
// itself. Releasing the hold with `post` posts one WM_APP+1 when a request
// came meanwhile (a throttle stopped without its tick); the tick releases it
// without, as it runs the handler at once.
void SetPaintMsgHeld(bool held, bool post = true);

// True when any slot of the open model's masks holds bits that no run of
// the handler has taken yet.
bool AnyPaintRequested();

// For the repaint handler: returns the bits of one slot of the open model and
// clears them in one step, so a request made meanwhile is never lost.
DWORD TakePaintMask(int slot);
// The same for slots 0 to count - 1 at once (the handler's channel slots),
// into dest; slots beyond the open model's range read 0.
void TakePaintMasks(DWORD* dest, int count);

// Request operations.
void SetPaintAll();
void SetPaintChCur();
void SetPaintChIndex(int ch);  // console channel
// The DSP-channel requests set their bits in the slot of the console channel
// that carries the DSP channel; a DSP channel no console channel carries
// requests nothing.
void SetPaintCh(int dsp);
void SetPaintFader(int dsp);
void SetPaintEqGraf(int dsp);
void SetPaintDynGraf(int dsp);
void SetPaintChSw(int dsp);
void SetPaintPflSw(int dsp);
void SetPaintDepth(int dsp);
void SetPaintReverbCh(int dsp);  // HV470 only
void SetPaintFaderPfl();
void SetPaintFaderMoni();
void SetPaintMeter();
void SetPaintEqGrafCur();
void SetPaintDynGrafCur();
void SetPaintReverb();
void SetPaintPflMoni();
void SetPaintSendBus();
void SetPaintSendMtx();
void SetPaintAec();
void SetPaintMenu();
void SetPaintFaderUnit();
void SetPaintPattern();
void SetPaintLibrary();
void SetPaintMuteGrp();
void SetPaintFaderGrp();
void SetPaintPermit();
void SetPaintVersion();
void SetPaintAccSwSel();
