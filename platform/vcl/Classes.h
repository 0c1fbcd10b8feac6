// Threads of the class library.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "SyncObjs.h"
#include "System.h"

enum class TThreadPriority { tpLower, tpNormal };
using enum TThreadPriority;

// A thread object: created suspended or running, runs Execute once.
// Terminate only raises the flag; the destructor asks a running thread to
// terminate and waits for it.
class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }
    // Waits until Execute has returned; false on timeout. INFINITE waits for good.
    bool WaitFor(DWORD timeoutMs = INFINITE);
    bool Finished() const { return finished_.IsSet(); }
    bool Started() const { return started_; }
    // Lowers the thread's scheduling priority (below normal); call before or after Start.
    void SetPriority(TThreadPriority priority);
    bool FreeOnTerminate = false;

    // Runs `fn` on the UI thread later (asynchronously); safe from any thread.
    static void Queue(std::function<void()> fn);
    // Runs `fn` on the UI thread and waits for it; runs at once on the UI thread.
    static void Synchronize(std::function<void()> fn);

protected:
    virtual void Execute() = 0;

private:
    void Run();
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    TEvent finished_{true, false};
    bool started_ = false;
    std::atomic<TThreadPriority> priority_{tpNormal};
    std::mutex startMutex_;
};

// --- Objects and components ---------------------------------------------------
// Every class-library object: message dispatch by number reaches the
// handlers of the object's class (its message map) or else DefaultHandler.
class TObject {
public:
    virtual ~TObject() = default;
    virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
    virtual void DefaultHandler(TMessage&) {}
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
public:
    virtual void Assign(TPersistent*) {}
};

enum class TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using enum TComponentStateFlag;

// A component is owned by another, which destroys it. It answers interface
// requests by GUID from its class's own list (GetInterface) and counts no
// references: interfaces taken from components never keep them alive.
class TComponent : public TPersistent, public IInterface {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    bool Destroying() const { return destroying_; }

    UnicodeString Name;
    std::intptr_t Tag = 0;

    // Fills `object` with the interface of this class that `iid` names.
    virtual bool GetInterface(const GUID& iid, void** object);
    HRESULT QueryInterface(const GUID& iid, void** object) override;
    ULONG AddRef() override { return static_cast<ULONG>(-1); }
    ULONG Release() override { return static_cast<ULONG>(-1); }

protected:
    // Lets a derived destructor mark the component as going away before its
    // own teardown starts (controls stop realigning and repainting).
    void MarkDestroying() { destroying_ = true; }

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
};

// The interface `iid` of an object, when it is a component that has it.
bool Supports(TObject* object, const GUID& iid, void** interface);
