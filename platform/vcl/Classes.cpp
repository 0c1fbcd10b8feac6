/*
 * Implements worker threads, the passing of calls to the UI thread, and the ownership tree of
 * components. A thread goes from Start through Run to Execute and then sets its finished event, on
 * which WaitFor and the destructor wait before they join. Components sit in their owner's list and
 * take themselves out of it when destroyed, so freeing an owner frees the whole tree below it.
 */
#include "Classes.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "ErrorBarrier.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

TThread::TThread(bool createSuspended) {
    if (!createSuspended) Start();
}

TThread::~TThread() {
    if (thread_.joinable()) {
        Terminate();
        // A thread cannot join itself, so when the object is destroyed on its own thread the
        // handle is detached; a std::thread that is still joinable when destroyed would end the
        // program.
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            // On the UI thread this wait serves what the thread sends meanwhile.
            finished_.WaitFor(INFINITE);
            thread_.join();
        }
    }
}

void TThread::Start() {
    // The lock makes the test and the start one step, so two callers cannot both create a thread;
    // a second Start does nothing.
    std::lock_guard<std::mutex> lock(startMutex_);
    if (started_.load()) return;
    started_.store(true);
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
    // The id is stored before the priority is applied, while SetPriority stores the priority
    // before it reads the id. Whichever side comes second sees both values, so a priority set
    // during the start is not lost.
    tid_.store(static_cast<long>(syscall(SYS_gettid)));
    ApplyPriority();
    // An exception that leaves Execute ends the thread, not the program.
    try {
        Execute();
    } catch (...) {
        // Written before the event is set; FatalException reads it only once the event is set, so
        // the field needs no lock.
        fatal_ = std::current_exception();
    }
    finished_.SetEvent();
}

bool TThread::WaitFor(DWORD timeoutMs) {
    if (!started_.load()) return true;
    if (finished_.WaitFor(timeoutMs) != wrSignaled) return false;
    // Execute has returned; collect the thread so nothing of it outlives the wait.
    std::lock_guard<std::mutex> lock(startMutex_);
    // The mutex keeps two waiting threads from joining the same handle; the later one finds it no
    // longer joinable and just returns true.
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
    // Without a Qt application there is no event loop to run the function, so it is dropped.
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [fn = std::move(fn)] { Guarded(fn); }, Qt::QueuedConnection);
}

void TThread::Synchronize(std::function<void()> fn) {
    if (!QCoreApplication::instance() || IsUiThread()) {
        fn();
        return;
    }
    // The exception of the call goes back to the thread that asked for it.
    std::exception_ptr error;
    // The lambda refers to fn and error on this stack frame, which is sound only because the call
    // does not return before the lambda has run.
    RunOnUiThreadAndWait([&] {
        try {
            fn();
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error) std::rethrow_exception(error);
}

UnicodeString TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    UnicodeString name(status == 0 && plain ? plain : mangled);
    // The demangler allocates the text with malloc, so it is released with free; after a failure
    // the pointer is null, which free accepts.
    std::free(plain);
    return name;
}

// --- Components ------------------------------------------------------------------

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    // Must run while components_ still exists, since each owned component removes itself from that
    // list in its own destructor.
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
    if (!component) return;
    // The block `new` gave: the whole object, wherever this base lies in it.
    void* whole = dynamic_cast<void*>(component);
    component->BeforeDestruction();
    component->destroying_ = true;
    // A destroying delete has to call the destructor itself. The call is virtual, so derived
    // destructors run first, and the block's address was taken earlier because the cast needs a
    // live object.
    component->~TComponent();
    ::operator delete(whole);
}

void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* memory) { ::operator delete(memory); }

bool TComponent::InTeardown() const {
    for (const TComponent* c = this; c; c = c->owner_)
        if (c->destroying_) return true;
    return false;
}

void TComponent::DestroyComponents() {
    // Owned components go last-made first; each one leaves the list itself.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        delete c;
        // Normally the component has already left the list; taking it off here if it is still last
        // keeps the loop from deleting it twice.
        if (!components_.empty() && components_.back() == c) components_.pop_back();
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return components_[static_cast<size_t>(index)];
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // A component is in one owner's list at a time; left in two, it would be deleted by both.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
    component->owner_ = nullptr;
}

bool TComponent::GetInterface(const GUID& iid, void** object) {
    if (iid == IID_IUnknown) {
        *object = static_cast<IInterface*>(this);
        return true;
    }
    return false;
}

HRESULT TComponent::QueryInterface(const GUID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return GetInterface(iid, object) ? S_OK : E_NOINTERFACE;
}

bool Supports(TObject* object, const GUID& iid, void** interface) {
    *interface = nullptr;
    // A null object or one that is not a component gives null here, and the answer is then false
    // with the output pointer left null.
    auto* component = dynamic_cast<TComponent*>(object);
    return component && component->GetInterface(iid, interface);
}
