// The event log object and its writer thread.
#pragma once

#include <cstdarg>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Hvthread.h"
#include "Log.h"
#include "SyncObjs.h"
#include "System.h"

struct LOG_RECORD {
    INT Kind;     // 0 free, 1 flush marker, 3 event
    double Time;  // local date and time of recording (days since 1899-12-30)
    DWORD Code;
    BYTE Source;  // 0 = the PC
    BYTE Category;
    char Text[256];  // code page 932, at most 255 bytes, zero-terminated
};

constexpr INT LOG_KIND_FREE = 0;
constexpr INT LOG_KIND_FLUSH = 1;
constexpr INT LOG_KIND_EVENT = 3;

class THvLog : public THvThread<THvLog> {
public:
    static constexpr int kPoolSize = 704;
    static constexpr size_t kMaxWindowLines = 17;
    static constexpr int kMaxLineChars = 255;

    THvLog();
    ~THvLog() override;

    // Ends the writer thread and waits for it, however long its line takes.
    // Ending the writer (this, TerminateWait, StopLog) writes every record
    // queued before the end was asked first; what comes later stays queued.
    void EndWriter();
    TWaitResult TerminateWait() override;

    void Record(TEventCode code, BYTE category, va_list args);
    void Flush();
    void SetNotify(LogNotifyCallback notify);
    void SetCommLog(std::function<void(const char*)> commLog, const void* owner = nullptr);
    void ClearCommLog(const void* owner);
    std::optional<UnicodeString> TakeNotifyLine();

    // For tests and diagnostics.
    int FreeCount() const;
    int PendingCount() const;

    // The line of one record, as the file and the window get it.
    UnicodeString BuildLine(const LOG_RECORD& rec) const;

protected:
    bool BeginEvent() override;
    void ExecEvent() override;
    void EndEvent() override;
    void FinishThread() override;

private:
    struct Entry {
        LOG_RECORD rec;
        int next;                // free list or pending queue link, -1 at the end
        int lostAfter;           // events dropped while this one was the newest
        bool fromAppend;         // recorded by the file append of another record
        unsigned long long seq;  // order of queuing
    };

    int TakeFree();
    // Appends a filled record to the pending queue and wakes the writer (log lock held).
    void Enqueue(int i);
    void FormatText(LOG_RECORD& rec, va_list args);
    const std::string* EventFormat(DWORD code);
    void QueueWindowLine(DWORD code, const UnicodeString& line);
    void Append(const UnicodeString& line, bool recordFromAppend);

    TEvent event_{true, false};
    mutable TCriticalSection lock_;
    std::string lineFormat_;
    std::vector<Entry> pool_;
    int freeHead_ = -1;
    int pendingHead_ = -1;
    int pendingTail_ = -1;
    int current_ = -1;
    bool currentWritten_ = false;  // ExecEvent has run for current_ (writer thread only)
    // The records queued so far, and the last of them when the end was asked:
    // the writer ends once it has written those.
    unsigned long long lastSeq_ = 0;
    unsigned long long endSeq_ = 0;
    bool endMarked_ = false;
    // Notes the end request (once).
    void MarkEnd();
    int freeCount_ = 0;
    int pendingCount_ = 0;
    std::deque<UnicodeString> windowLines_;
    LogNotifyCallback notify_;
    std::recursive_mutex commLogMutex_;  // guards the writer and its calls
    std::function<void(const char*)> commLog_;
    const void* commLogOwner_ = nullptr;  // who installed commLog_

    // The event texts as formats, built on first use for the loaded language
    // module (rebuilt when it changes).
    std::vector<std::pair<DWORD, std::string>> eventFormats_;
    std::string unknownCodeFormat_;
    // Texts as recorded (UTF-8) and in the code page, under the log lock.
    static constexpr size_t kMaxCachedTexts = 512;
    std::map<std::string, std::string, std::less<>> cp932Texts_;
    HMODULE formatsModule_ = nullptr;
    bool formatsBuilt_ = false;
};
