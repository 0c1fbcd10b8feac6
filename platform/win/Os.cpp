/*
 * Clocks, sleeping, thread ids and debugger output on top of POSIX and the standard library.
 * Debugger text goes to the installed hook and, when the environment asks for it, to standard
 * error as well; the wide variant converts to UTF-8 and hands over to the narrow one. A mutex
 * guards the hook, and an atomic flag beside it spares writers the lock while no hook is set.
 */
#include "Windows.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include <QString>

DWORD timeGetTime() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so elapsed time needs unsigned subtraction: from 0xFFFFFFF0
    // to 0x10 is 0x20, or 32 ms.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

namespace {
std::mutex debugHookMutex;
TDebugOutputHook debugHook;
std::atomic<bool> debugHooked{false};

bool DebugOutputToStderr() {
    // Read once, on first use; later changes to the environment have no effect.
    static const bool enabled = std::getenv("HV_DEBUG_OUTPUT") != nullptr;
    return enabled;
}
}  // namespace

bool IsDebugOutputTaken() { return debugHooked.load(std::memory_order_relaxed) || DebugOutputToStderr(); }

void OutputDebugString(const char* text) {
    if (!text) return;
    if (debugHooked.load()) {
        // The hook runs under this non-recursive lock, so it must not itself write debugger output
        // or replace the hook.
        std::lock_guard<std::mutex> lock(debugHookMutex);
        if (debugHook) debugHook(text);
    }
    if (!DebugOutputToStderr()) return;
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

void OutputDebugStringW(LPCWSTR text) {
    if (!text || !IsDebugOutputTaken()) return;
    std::u16string_view view(text);
    OutputDebugString(QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size())).toStdString().c_str());
}

TDebugOutputHook SetDebugOutputHook(TDebugOutputHook hook) {
    std::lock_guard<std::mutex> lock(debugHookMutex);
    std::swap(debugHook, hook);
    debugHooked.store(static_cast<bool>(debugHook));
    return hook;
}
