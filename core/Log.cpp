
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

#include "Datafolder.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"
#include "Logthread.h"
#include "StringTable.h"
#include "SysUtils.h"

namespace {

// A code without a row of kEventCodes gets the text of kIdUnknownCode.
constexpr int kIdUnknownCode = 8204;
constexpr int kIdLineFormat = 8912;
constexpr int kIdSourcePc = 8903;
constexpr int kIdCategoryOther = 8905;
constexpr int kIdCategoryFirst = 8906;  // 8906..8911: UI, DATA, COMM, FILE, LOG, SOCK
constexpr BYTE kCategoryCount = 6;

// The writer thread marks the time it spends appending a line, so that events
// the append itself records (a year folder made, a folder that cannot be made)
// are known as such. Such an event is written like any other, but a failure
// while appending it records nothing more: that breaks the chain an unwritable
// folder would otherwise feed without end.
thread_local bool t_appending = false;
thread_local bool t_appendingAppendRecord = false;

// A format whose arguments could be misread is kept as plain text.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

// The text of `id` as a format for the arguments the program's own text takes.
std::string FormatOf(int id) {
    std::string own = ProgramStringTable().Get(id).ToUtf8();
    std::string text = LoadResStr(id).ToUtf8();
    return SameFormatArguments(text.c_str(), own.c_str()) ? text : Literal(text);
}

}  // namespace

// ------------------------------------------------------------------ THvLog

THvLog::THvLog() : THvThread<THvLog>(this, nullptr), pool_(kPoolSize) {
    // The line format always comes from the program's own table.
    lineFormat_ = ProgramStringTable().Get(kIdLineFormat).ToUtf8();
    for (int i = kPoolSize - 1; i >= 0; --i) {
        std::memset(&pool_[i].rec, 0, sizeof(LOG_RECORD));
        pool_[i].next = freeHead_;
        pool_[i].lostAfter = 0;
        pool_[i].fromAppend = false;
        freeHead_ = i;
    }
    freeCount_ = kPoolSize;
    SetWaitEvent(&event_);
    SetPriority(tpLower);
}

THvLog::~THvLog() { EndWriter(); }

void THvLog::MarkEnd() {
    lock_.Acquire();
    if (!endMarked_) {
        endMarked_ = true;
        endSeq_ = lastSeq_;
    }
    lock_.Release();
}

TWaitResult THvLog::TerminateWait() {
    MarkEnd();
    return THvThread<THvLog>::TerminateWait();
}

void THvLog::EndWriter() {
    MarkEnd();
    Terminate();
    event_.SetEvent();
    WaitFor(INFINITE);
}

int THvLog::TakeFree() {
    int i = freeHead_;
    if (i < 0) return -1;
    freeHead_ = pool_[i].next;
    --freeCount_;
    Entry& e = pool_[i];
    std::memset(&e.rec, 0, sizeof(LOG_RECORD));
    e.next = -1;
    e.lostAfter = 0;
    e.fromAppend = t_appending;
    return i;
}

const std::string* THvLog::EventFormat(DWORD code) {
    HMODULE module = GetLanguageModule();
    if (!formatsBuilt_ || module != formatsModule_) {
        eventFormats_.clear();
        eventFormats_.reserve(std::size(kEventCodes));
        for (const TEventCodeRow& row : kEventCodes) eventFormats_.emplace_back(row.Code, FormatOf(row.TextId));
        unknownCodeFormat_ = FormatOf(kIdUnknownCode);
        formatsModule_ = module;
        formatsBuilt_ = true;
    }
    for (const auto& [c, format] : eventFormats_)
        if (c == code) return &format;
    return nullptr;
}

void THvLog::FormatText(LOG_RECORD& rec, va_list args) {
    char text[1024];
    const std::string* format = EventFormat(rec.Code);
    if (!format) {
        std::snprintf(text, sizeof text, unknownCodeFormat_.c_str(), static_cast<unsigned long>(rec.Code));
    } else if (rec.Code == LOG_CODE_SET_NG) {
        const char* own = va_arg(args, const char*);
        char filled[1024];
        std::vsnprintf(filled, sizeof filled, own ? own : "", args);
        std::snprintf(text, sizeof text, format->c_str(), filled);
    } else {
        std::vsnprintf(text, sizeof text, format->c_str(), args);
    }
    // The same texts come again and again (every request and answer of the
    // link has its line): each is converted to the code page once.
    auto it = cp932Texts_.find(std::string_view(text));
    if (it == cp932Texts_.end()) {
        if (cp932Texts_.size() >= kMaxCachedTexts) cp932Texts_.clear();
        char field[sizeof rec.Text];
        StoreCp932(field, sizeof field, UnicodeString(std::string_view(text)));
        it = cp932Texts_.emplace(text, std::string(field, strnlen(field, sizeof field))).first;
    }
    std::memcpy(rec.Text, it->second.data(), it->second.size());
    rec.Text[it->second.size()] = '\0';
}

void THvLog::Record(TEventCode code, BYTE category, va_list args) {
    // An event recorded by the append of an event that was itself recorded
    // by an append is the end of the chain.
    if (t_appending && t_appendingAppendRecord) return;
    lock_.Acquire();
    int i = TakeFree();
    if (i < 0) {
        int newest = pendingTail_ >= 0 ? pendingTail_ : current_;
        if (newest >= 0) ++pool_[newest].lostAfter;
        lock_.Release();
        return;
    }
    LOG_RECORD& rec = pool_[i].rec;
    rec.Kind = LOG_KIND_EVENT;
    rec.Source = 0;
    rec.Code = code;
    rec.Category = category;
    rec.Time = Now();
    FormatText(rec, args);
    Enqueue(i);
    lock_.Release();
}

void THvLog::Enqueue(int i) {
    if (pendingTail_ >= 0) pool_[pendingTail_].next = i;
    else pendingHead_ = i;
    pendingTail_ = i;
    pool_[i].seq = ++lastSeq_;
    ++pendingCount_;
    event_.SetEvent();
}

void THvLog::Flush() {
    lock_.Acquire();
    int i = TakeFree();
    if (i >= 0) {
        pool_[i].rec.Kind = LOG_KIND_FLUSH;
        pool_[i].rec.Time = Now();
        Enqueue(i);
    }
    lock_.Release();
    // The writer is called under its own lock, not the pool's, so that whoever
    // removes it (a link object ending) waits until a call in flight is over.
    std::lock_guard<std::recursive_mutex> guard(commLogMutex_);
    if (commLog_) commLog_(i >= 0 ? "" : "Log buffer empty");
}

void THvLog::SetNotify(LogNotifyCallback notify) {
    lock_.Acquire();
    notify_ = std::move(notify);
    lock_.Release();
}

void THvLog::SetCommLog(std::function<void(const char*)> commLog, const void* owner) {
    std::lock_guard<std::recursive_mutex> guard(commLogMutex_);
    commLog_ = std::move(commLog);
    commLogOwner_ = owner;
}

void THvLog::ClearCommLog(const void* owner) {
    std::lock_guard<std::recursive_mutex> guard(commLogMutex_);
    if (commLogOwner_ == owner) {
        commLog_ = nullptr;
        commLogOwner_ = nullptr;
    }
}

std::optional<UnicodeString> THvLog::TakeNotifyLine() {
    lock_.Acquire();
    std::optional<UnicodeString> line;
    if (!windowLines_.empty()) {
        line = std::move(windowLines_.front());
        windowLines_.pop_front();
    }
    lock_.Release();
    return line;
}

int THvLog::FreeCount() const {
    lock_.Acquire();
    int n = freeCount_;
    lock_.Release();
    return n;
}

int THvLog::PendingCount() const {
    lock_.Acquire();
    int n = pendingCount_;
    lock_.Release();
    return n;
}

UnicodeString THvLog::BuildLine(const LOG_RECORD& rec) const {
    WORD h, m, s, ms;
    DecodeTime(TDateTime(rec.Time), h, m, s, ms);
    std::string source = (rec.Source == 0 ? LoadResStr(kIdSourcePc) : UnicodeString()).ToUtf8();
    int catId = rec.Category < kCategoryCount ? kIdCategoryFirst + rec.Category : kIdCategoryOther;
    std::string category = LoadResStr(catId).ToUtf8();
    std::string text = Cp932ToUnicode(rec.Text, sizeof rec.Text).ToUtf8();
    return Format(lineFormat_.c_str(), ' ', unsigned{h}, unsigned{m}, unsigned{s}, source.c_str(),
                  static_cast<unsigned long>(rec.Code), category.c_str(), text.c_str());
}

bool THvLog::BeginEvent() {
    lock_.Acquire();
    int i = pendingHead_;
    if (i >= 0) {
        pendingHead_ = pool_[i].next;
        if (pendingHead_ < 0) pendingTail_ = -1;
        pool_[i].next = -1;
        --pendingCount_;
        current_ = i;
        currentWritten_ = false;
    }
    lock_.Release();
    return i >= 0;
}

void THvLog::Append(const UnicodeString& line, bool recordFromAppend) {
    t_appending = true;
    t_appendingAppendRecord = recordFromAppend;
    AppendLogLine(line);
    t_appending = false;
    t_appendingAppendRecord = false;
}

void THvLog::ExecEvent() {
    currentWritten_ = true;
    const Entry& e = pool_[current_];
    if (e.rec.Kind != LOG_KIND_EVENT) return;
    UnicodeString line = BuildLine(e.rec);
    Append(line, e.fromAppend);
    QueueWindowLine(e.rec.Code, line);
}

void THvLog::QueueWindowLine(DWORD code, const UnicodeString& line) {
    lock_.Acquire();
    LogNotifyCallback notify = notify_;
    if (!notify || IsFileOnlyLogCode(code)) {
        lock_.Release();
        return;
    }
    while (windowLines_.size() >= kMaxWindowLines) windowLines_.pop_front();
    windowLines_.push_back(line.SubString(1, kMaxLineChars));
    lock_.Release();
    notify();
}

void THvLog::EndEvent() {
    // Events lost while this record was the newest are reported right after
    // its line; the record goes back to the pool only when none is left to
    // report, so a loss noted during the report is not forgotten.
    for (;;) {
        lock_.Acquire();
        int i = current_;
        if (i < 0) {
            lock_.Release();
            break;
        }
        Entry& e = pool_[i];
        int lost = e.lostAfter;
        bool fromAppend = e.fromAppend;
        e.lostAfter = 0;
        if (lost == 0) {
            current_ = -1;
            std::memset(&e.rec, 0, sizeof(LOG_RECORD));
            e.fromAppend = false;
            e.next = freeHead_;
            freeHead_ = i;
            ++freeCount_;
            lock_.Release();
            break;
        }
        lock_.Release();
        Append(Format("skip...(%d)", lost), fromAppend);
    }
    event_.SetEvent();
}

void THvLog::FinishThread() {
    // A cycle that the end cut short finishes its record first.
    if (current_ >= 0) {
        if (!currentWritten_) ExecEvent();
        EndEvent();
    }
    // Then every record queued before the end was asked, so that the lines
    // of a quick close (the settings written, "GUI終了") reach the day file.
    // Records that come after (a window notification that records, a folder
    // made) are not waited for: a chain that feeds itself cannot hold the end.
    MarkEnd();  // a thread ended by Terminate alone: what is queued now
    for (;;) {
        lock_.Acquire();
        const bool due = pendingHead_ >= 0 && pool_[pendingHead_].seq <= endSeq_;
        lock_.Release();
        if (!due || !BeginEvent()) break;
        ExecEvent();
        EndEvent();
    }
}

// ------------------------------------------------------------ free functions

namespace {

// The program's log lives until the process ends; only ResetLog replaces it.
std::atomic<THvLog*> g_log{nullptr};
std::mutex g_logSwap;

}  // namespace

THvLog* GetLog() {
    if (THvLog* log = g_log.load(std::memory_order_acquire)) return log;
    std::lock_guard<std::mutex> guard(g_logSwap);
    THvLog* log = g_log.load(std::memory_order_relaxed);
    if (!log) {
        log = new THvLog;
        g_log.store(log, std::memory_order_release);
    }
    return log;
}

void ResetLog() {
    std::lock_guard<std::mutex> guard(g_logSwap);
    THvLog* log = g_log.load(std::memory_order_acquire);
    if (!log) return;
    // The log stays the program's log until its writer has ended: the writer
    // reaches it through GetLog while it ends (an append records the folder
    // it made, the window notification takes its lines), and would otherwise
    // wait for this lock while this waits for it.
    log->EndWriter();
    g_log.store(nullptr, std::memory_order_release);
    delete log;
}

void VWriteLog(TEventCode code, BYTE category, va_list args) { GetLog()->Record(code, category, args); }

void WriteLog(TEventCode code, int category, ...) {
    va_list args;
    va_start(args, category);
    GetLog()->Record(code, static_cast<BYTE>(category), args);
    va_end(args);
}

void StartLog() { GetLog()->Start(); }
void StopLog() { GetLog()->TerminateWait(); }
void FlushLog() { GetLog()->Flush(); }
void SetLogCommLog(std::function<void(const char*)> commLog, const void* owner) {
    GetLog()->SetCommLog(std::move(commLog), owner);
}
void ClearLogCommLog(const void* owner) { GetLog()->ClearCommLog(owner); }
void SetLogNotify(LogNotifyCallback notify) { GetLog()->SetNotify(std::move(notify)); }
std::optional<UnicodeString> TakeLogNotifyLine() { return GetLog()->TakeNotifyLine(); }
void DebugTrace(const char*) {}
