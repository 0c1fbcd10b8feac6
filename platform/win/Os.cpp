#include "Windows.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include <QString>

DWORD timeGetTime() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

namespace {
std::mutex debugHookMutex;
TDebugOutputHook debugHook;
}  // namespace

void OutputDebugString(const char* text) {
    if (!text) return;
    {
        std::lock_guard<std::mutex> lock(debugHookMutex);
        if (debugHook) debugHook(text);
    }
    static const bool enabled = std::getenv("HV_DEBUG_OUTPUT") != nullptr;
    if (!enabled) return;
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

void OutputDebugStringW(LPCWSTR text) {
    if (!text) return;
    std::u16string_view view(text);
    OutputDebugString(QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size())).toStdString().c_str());
}

TDebugOutputHook SetDebugOutputHook(TDebugOutputHook hook) {
    std::lock_guard<std::mutex> lock(debugHookMutex);
    std::swap(debugHook, hook);
    return hook;
}
