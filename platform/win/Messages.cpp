// The handle table and message delivery on the Qt event loop.
//
// PostMessage looks the handle up, then posts to one dispatcher object that
// lives on the UI thread; the dispatcher looks the handle up again on delivery
// and drops the message if the window has gone meanwhile.
//
// Calls that a worker sends to the UI thread and waits for (SendMessage,
// TThread::Synchronize) wait in one queue of their own. The UI thread serves
// it from its event loop, and also between the slices of its own waits
// (TEvent::WaitFor, TThread::WaitFor), so a worker that sends while the UI
// thread waits for it does not lock both threads.
#include "Windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "ErrorBarrier.h"

namespace {

struct HandleTable {
    std::mutex m;
    std::unordered_map<HWND, std::shared_ptr<TWndMethod>> procs;
    HWND next = 1;

    std::shared_ptr<TWndMethod> Find(HWND hwnd) {
        std::lock_guard<std::mutex> lock(m);
        auto it = procs.find(hwnd);
        return it == procs.end() ? nullptr : it->second;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct MessageEvent : QEvent {
    MessageEvent(HWND h, const TMessage& m) : QEvent(kMessageEvent), hwnd(h), msg(m) {}
    HWND hwnd;
    TMessage msg;
};

// Every message that reaches a window goes through the error barrier.
LRESULT Deliver(HWND hwnd, TMessage& msg) {
    std::shared_ptr<TWndMethod> proc = Table().Find(hwnd);
    if (!proc || !*proc) return 0;
    Guarded([&] { (*proc)(msg); });  // the shared copy keeps the procedure alive if it deallocates itself
    return msg.Result;
}

// A call waiting in the sent queue; its sender sleeps until `done`.
struct SentCall {
    std::function<void()> fn;
    bool done = false;
};

struct SentQueue {
    std::mutex m;
    std::condition_variable finished;
    std::deque<SentCall*> calls;
};

SentQueue& Sent() {
    static SentQueue queue;
    return queue;
}

// Wakes the UI thread's event loop to serve the sent queue.
const QEvent::Type kServeSentEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == kServeSentEvent) {
            ServeSentMessages();
            return true;
        }
        if (e->type() != kMessageEvent) return QObject::event(e);
        auto* me = static_cast<MessageEvent*>(e);
        Deliver(me->hwnd, me->msg);
        return true;
    }
};

// The dispatcher belongs to the application's thread. It is made on first use
// and moved there, so a worker may be the first to post.
Dispatcher* TheDispatcher() {
    static Dispatcher* d = [] {
        auto* obj = new Dispatcher;
        if (QCoreApplication* app = QCoreApplication::instance()) obj->moveToThread(app->thread());
        return obj;
    }();
    return d;
}

}  // namespace

HWND AllocateHWnd(TWndMethod wndProc) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.m);
    HWND h = t.next++;
    t.procs.emplace(h, std::make_shared<TWndMethod>(std::move(wndProc)));
    return h;
}

void DeallocateHWnd(HWND hwnd) {
    HandleTable& t = Table();
    std::shared_ptr<TWndMethod> keep;  // destroyed outside the lock
    std::lock_guard<std::mutex> lock(t.m);
    auto it = t.procs.find(hwnd);
    if (it != t.procs.end()) {
        keep = std::move(it->second);
        t.procs.erase(it);
    }
}

bool IsWindow(HWND hwnd) { return hwnd != 0 && Table().Find(hwnd) != nullptr; }

bool IsUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd) || !QCoreApplication::instance()) return false;
    TMessage m{msg, wParam, lParam, 0};
    QCoreApplication::postEvent(TheDispatcher(), new MessageEvent(hwnd, m));
    return true;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) return 0;
    TMessage m{msg, wParam, lParam, 0};
    if (IsUiThread() || !QCoreApplication::instance()) return Deliver(hwnd, m);
    LRESULT result = 0;
    RunOnUiThreadAndWait([&] { result = Deliver(hwnd, m); });
    return result;
}

void RunOnUiThreadAndWait(std::function<void()> fn) {
    if (IsUiThread() || !QCoreApplication::instance()) {
        fn();
        return;
    }
    SentQueue& q = Sent();
    SentCall call{std::move(fn)};
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.calls.push_back(&call);
    }
    QCoreApplication::postEvent(TheDispatcher(), new QEvent(kServeSentEvent), Qt::HighEventPriority);
    std::unique_lock<std::mutex> lock(q.m);
    q.finished.wait(lock, [&] { return call.done; });
}

void ServeSentMessages() {
    if (!IsUiThread()) return;
    SentQueue& q = Sent();
    for (;;) {
        SentCall* call;
        {
            std::lock_guard<std::mutex> lock(q.m);
            if (q.calls.empty()) return;
            call = q.calls.front();
            q.calls.pop_front();
        }
        Guarded(call->fn);
        {
            std::lock_guard<std::mutex> lock(q.m);
            call->done = true;
        }
        q.finished.notify_all();
    }
}
