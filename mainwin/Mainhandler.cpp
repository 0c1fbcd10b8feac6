/*
 * Supplies the edit handlers with what a setter call needs and deals with its failure. Link state,
 * channel and assign words are read afresh at each call, a failed setter's text goes to the event
 * log, and a drag takes and gives up paint ownership.
 */
#include "Mainhandler.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "Gdataram.h"
#include "Getdata.h"
#include "Log.h"
#include "Logcodes.h"
#include "Maineditfamily.h"
#include "Mixerdata.h"
#include "Paintmsg.h"

namespace {

constexpr int kDspChCount = 96;

// A channel outside the table comes from EditDspCh as 255 and fails here, so its assign words read
// 0 instead of indexing past the records.
bool HasRecord(int dsp) { return dsp >= 0 && dsp < kDspChCount; }

// "<name>:<open writing scopes>" to the debugger output. The count changes on
// other threads, so it is read as the repaint requests write it.
void DragTrace(const char* traceName) {
    const INT suspended = std::atomic_ref<INT>(GetAppData4()->SuspendCount).load();
    char line[128];
    std::snprintf(line, sizeof line, "%s:%d", traceName, suspended);
    OutputDebugString(line);
}

}  // namespace

int EditFlags() { return GetAppData()->ConnectMode; }

int EditCh(IHvBase* Sender) { return Sender ? Sender->GetCH() : -1; }

int EditDspCh(int ch) { return EditFamily().dspCh(ch); }

WORD EditBusAssignWord(int dsp) { return HasRecord(dsp) ? EditFamily().busAssignWord(dsp) : 0; }

WORD EditRevAssignWord(int dsp) {
    if (!HasRecord(dsp)) return 0;
    // Held until the word has been copied out for the return.
    TDataCriticalSection lock(false);
    return GetCurDataHv470()->DspInfo[dsp].Assign.RevSwMask;
}

WORD EditMtxAssignWord(int dsp) {
    if (!HasRecord(dsp)) return 0;
    TDataCriticalSection lock(false);
    return GetCurDataHv470()->DspInfo[dsp].Assign.MtxSwMask;
}

std::string EditTraceText(const AnsiString& name) { return UnicodeString(name).ToUtf8(); }

void LogSetNg(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes in as an argument, so a percent sign in a logged name is not taken as
    // a format.
    WriteLog(LOG_CODE_SET_NG, LOG_CAT_UI, "%s", text);
}

void ShowRefusedEdit() { SetPaintAll(); }

void BeginEditDrag(const char* traceName) {
    SetPaintMsgThread(GetCurrentThreadId());
    DragTrace(traceName);
}

void EndEditDrag(const char* traceName) {
    SetPaintMsgThread(0);
    DragTrace(traceName);
}
