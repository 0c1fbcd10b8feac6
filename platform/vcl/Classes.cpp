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
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
    if (priority_.load() == tpLower) SetPriority(tpLower);
    Execute();
    finished_.SetEvent();
}

bool TThread::WaitFor(DWORD timeoutMs) {
    if (!started_) return true;
    return finished_.WaitFor(timeoutMs) == wrSignaled;
}

void TThread::SetPriority(TThreadPriority priority) {
    priority_.store(priority);
    if (priority == tpLower && started_ && thread_.get_id() == std::this_thread::get_id()) {
        // Linux keeps a nice value per thread; a small raise is "below normal".
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 1);
    }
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
