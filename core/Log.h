// The program-wide event log.
//
// Any thread records an event with WriteLog: an event code of the one table
// (core/Logcodes.h, which a unit that writes a code includes), a category
// and the arguments of the code's text (looked up by code; printf-style, %s
// takes UTF-8 text). One writer thread turns each event into a line, appends
// it to the day's file in the data folder and hands displayable lines to the
// main window. Recording never blocks for longer than filling one record.
#pragma once

#include <cstdarg>
#include <functional>
#include <optional>

#include "System.h"
#include "Windows.h"

enum : BYTE {
    LOG_CAT_UI = 0,
    LOG_CAT_DATA = 1,
    LOG_CAT_COMM = 2,
    LOG_CAT_FILE = 3,
    LOG_CAT_LOG = 4,
    LOG_CAT_SOCK = 5,
};

// An event-log code: one of the table's names (core/Logcodes.h). No number
// converts to it, so WriteLog(0x12220104, ...) does not compile.
enum TEventCode : DWORD;

// Records one event. Callable from any thread at any time, also before
// StartLog (the record then waits). When all 704 records are in use the event
// is dropped and the writer later notes how many were lost. The category is an
// int because the last named parameter before "..." must not be one that
// promotion widens. LOG_CODE_SET_NG takes a format of the caller's own as its
// first argument, filled with the further arguments: WriteLog(LOG_CODE_SET_NG,
// LOG_CAT_UI, "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d",
// ch, dsp, level).
void WriteLog(TEventCode code, int category, ...);
void VWriteLog(TEventCode code, BYTE category, va_list args);

// Starts the writer thread (once, at start-up).
void StartLog();
// Asks the writer to end and waits for it at most 1,000 ms (once, at shut-down).
void StopLog();
// Queues a flush marker and writes its empty text to the communication log;
// "Log buffer empty" instead when no record is free.
void FlushLog();
// The communication-log writer FlushLog uses; the link object installs its
// own (empty = FlushLog writes nothing there). `owner` names who installed
// it, for ClearLogCommLog.
void SetLogCommLog(std::function<void(const char* line)> commLog, const void* owner = nullptr);
// Removes the writer only while the one installed is `owner`'s (a newer
// owner's stays).
void ClearLogCommLog(const void* owner);

// The window notification: called on the writer thread after new lines were
// queued for the window (the main window sends itself WM_APP+105).
using LogNotifyCallback = std::function<void()>;
void SetLogNotify(LogNotifyCallback notify);
// The oldest waiting window line, taken out of the queue; none when empty.
std::optional<UnicodeString> TakeLogNotifyLine();

// True when lines of this code go to the file only, never to the window:
// bit 31 set, or bits 24 and 25 both set.
constexpr bool IsFileOnlyLogCode(DWORD code) {
    return (code & 0x80000000u) != 0 || (code & 0x03000000u) == 0x03000000u;
}

// Does nothing; the link object calls it for one notice.
void DebugTrace(const char* text);

class THvLog;
// The log object, created on first use; it lives until the process ends.
THvLog* GetLog();
// Ends the log's writer, when it runs, and drops the log: waiting events, the
// window notification and the communication-log writer go with it, and the
// next GetLog makes a new, unstarted one. For a process that runs several
// lives of the program one after the other (the tests); no thread but the
// log's own writer may use the log meanwhile, and the caller must not be the
// thread the window notification waits for.
void ResetLog();
