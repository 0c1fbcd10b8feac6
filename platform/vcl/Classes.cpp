#include "Classes.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

TThread::TThread(bool createSuspended) {
    if (!createSuspended) Start();
}

TThread::~TThread() {
    if (thread_.joinable()) {
        Terminate();
        if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
        else thread_.join();
    }
}

void TThread::Start() {
    std::lock_guard<std::mutex> lock(startMutex_);
    if (started_.load()) return;
    started_.store(true);
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
    tid_.store(static_cast<long>(syscall(SYS_gettid)));
    ApplyPriority();
    Execute();
    finished_.SetEvent();
}

bool TThread::WaitFor(DWORD timeoutMs) {
    if (!started_.load()) return true;
    if (finished_.WaitFor(timeoutMs) != wrSignaled) return false;
    // Execute has returned; collect the thread so nothing of it outlives the wait.
    std::lock_guard<std::mutex> lock(startMutex_);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    return true;
}

void TThread::SetPriority(TThreadPriority priority) {
    priority_.store(priority);
    if (tid_.load() != 0) ApplyPriority();
}

// Linux keeps a nice value per thread; a small raise is "below normal".
void TThread::ApplyPriority() {
    long tid = tid_.load();
    if (tid != 0 && priority_.load() == tpLower) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 1);
}

void TThread::Queue(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void TThread::Synchronize(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || IsUiThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::BlockingQueuedConnection);
}
