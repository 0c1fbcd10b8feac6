#include "Windows.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

DWORD timeGetTime() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

void OutputDebugString(const char* text) {
    static const bool enabled = std::getenv("HV_DEBUG_OUTPUT") != nullptr;
    if (!enabled || !text) return;
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}
