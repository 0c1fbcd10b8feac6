// The program-wide event log.
//
// Any thread records an event with WriteLog: a 32-bit event code, a category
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

// The code whose first argument is a format of the caller's own, filled with
// the further arguments: WriteLog(LOG_CODE_SET_NG, LOG_CAT_UI,
// "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d", ch, dsp, level).
constexpr DWORD LOG_CODE_SET_NG = 0x93010101;

// The codes that units of more than one folder write, each with its one name
// here, below every folder that writes it. A code that one unit alone writes
// is a constant of that unit. No code and no name is defined twice (the layer
// check refuses a second definition).
constexpr DWORD EV_DEFAULT_ALL = 0x11120101;          // every parameter set to its default
constexpr DWORD EV_TCP_LOST = 0x12220104;             // the TCP link to the mixer was lost
constexpr DWORD EV_RECEIVED_COMMAND_NG = 0x12220201;  // a received command or record refused, with the reason
constexpr DWORD EV_PNOTCH_FAILED = 0x01010911;        // a P-NOTCH measurement failed, with the MATRIX number

// Events of the file operations (category FILE).
enum : DWORD {
    EV_FILE_READ_NG = 0x12210101,  // path too long, file missing, path empty, opening failed
    EV_FILE_READ_NO_FOLDER = 0x12210102,
    EV_FILE_READ_OPEN_ERROR = 0x12210103,
    EV_FILE_WRITE_PATH = 0x12210201,
    EV_FILE_WRITE_NO_FOLDER = 0x12210202,
    EV_FILE_WRITE_OPEN_ERROR = 0x12210203,
    EV_FILE_WRITE_READ_ONLY = 0x12210205,
    EV_FILE_WRITE_EXISTS = 0x12210206,
    EV_FILE_WRITE_NG = 0x12210207,
    EV_FILE_FOLDER_NG = 0x12210402,       // with the path
    EV_FILE_CHECK_NG = 0x12150202,        // a read failed, or a header or model test failed
    EV_FILE_MIXER_CHECK_NG = 0x12150201,  // the mixer data file failed its header or model test
    EV_FILE_OLD_VERSION = 0x11150104,
    EV_FILE_READ_OK = 0x91210102,   // with the file name
    EV_FILE_WRITE_OK = 0x91210103,  // with the file name
};

// Records one event. Callable from any thread at any time, also before
// StartLog (the record then waits). When all 704 records are in use the event
// is dropped and the writer later notes how many were lost. The category is an
// int because the last named parameter before "..." must not be one that
// promotion widens.
void WriteLog(DWORD code, int category, ...);
void VWriteLog(DWORD code, BYTE category, va_list args);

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
