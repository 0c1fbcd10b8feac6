// Threads, string lists and streams of the class library.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "SyncObjs.h"
#include "SysUtils.h"
#include "System.h"

enum class TThreadPriority { tpLower, tpNormal };
using enum TThreadPriority;

// A thread object: created suspended or running, runs Execute once. A
// thread created running starts in TThread's own constructor, before the
// derived class is made: derived classes are created suspended and call
// Start at the end of their constructor.
// Terminate only raises the flag; the destructor asks a running thread to
// terminate and waits for it.
class TThread {
public:
    // A subclass with an Execute of its own is created suspended and started
    // once it is whole: a thread started by this constructor could call
    // Execute before the subclass is built.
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
    bool Started() const { return started_.load(); }
    // Lowers the thread's scheduling priority (below normal); call before or after Start.
    void SetPriority(TThreadPriority priority);
    bool FreeOnTerminate = false;

    // The exception that ended Execute, if one did.
    std::exception_ptr FatalException() const { return finished_.IsSet() ? fatal_ : nullptr; }

    // Runs `fn` on the UI thread later (asynchronously); safe from any thread.
    // An exception of `fn` is reported there as the event loop reports one.
    static void Queue(std::function<void()> fn);
    // Runs `fn` on the UI thread and waits for it; runs at once on the UI
    // thread. An exception of `fn` is thrown again in the calling thread.
    static void Synchronize(std::function<void()> fn);

protected:
    virtual void Execute() = 0;

private:
    void Run();
    void ApplyPriority();
    std::thread thread_;
    std::atomic<long> tid_{0};  // the running thread's id, 0 before it runs
    std::atomic<bool> terminated_{false};
    std::exception_ptr fatal_;
    TEvent finished_{true, false};
    std::atomic<bool> started_{false};
    std::atomic<TThreadPriority> priority_{tpNormal};
    std::mutex startMutex_;
};

// ------------------------------------------------------------------ strings

enum TDuplicates { dupIgnore, dupAccept, dupError };

// An ordered list of strings, each with an optional object pointer (not
// owned). Comparisons ignore case unless CaseSensitive is set, as in the
// class library. Indexes are 0-based; an index out of range throws
// EListError.
class TStringList {
public:
    TStringList() = default;
    virtual ~TStringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const UnicodeString& Strings(int index) const;
    void SetStrings(int index, const UnicodeString& s);
    const UnicodeString& operator[](int index) const { return Strings(index); }
    void* Objects(int index) const;
    void SetObjects(int index, void* object);

    // Adds at the end, or at its sorted place when Sorted; returns the index
    // (with dupIgnore, the index of the string already there).
    int Add(const UnicodeString& s) { return AddObject(s, nullptr); }
    int AddObject(const UnicodeString& s, void* object);
    void Insert(int index, const UnicodeString& s);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Exchange(int a, int b);
    int IndexOf(const UnicodeString& s) const;
    int IndexOfObject(const void* object) const;
    // Sorted lists: binary search; true when found, `index` the place either way.
    bool Find(const UnicodeString& s, int& index) const;
    void Sort();

    // "name=value" entries.
    UnicodeString Names(int index) const;
    UnicodeString ValueFromIndex(int index) const;
    int IndexOfName(const UnicodeString& name) const;
    UnicodeString Values(const UnicodeString& name) const;
    // Sets the value of `name`; an empty value removes the entry.
    void SetValue(const UnicodeString& name, const UnicodeString& value);

    // The lines joined, each ending with a line end; SetText splits at CR LF,
    // LF or CR.
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    UnicodeString CommaText() const;

    // UTF-8 text files (a byte-order mark is skipped when reading, not written).
    void LoadFromFile(const UnicodeString& fileName);
    void SaveToFile(const UnicodeString& fileName) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool CaseSensitive = false;
    TDuplicates Duplicates = dupIgnore;

private:
    struct Item {
        UnicodeString s;
        void* object;
    };
    int Compare(const UnicodeString& a, const UnicodeString& b) const;
    void Check(int index) const;
    std::vector<Item> items_;
    bool sorted_ = false;
};

// ------------------------------------------------------------------ streams

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    // Read and Write move as many bytes as they can and return the count.
    virtual int Read(void* buffer, int count) = 0;
    virtual int Write(const void* buffer, int count) = 0;
    virtual INT64 Seek(INT64 offset, TSeekOrigin origin) = 0;
    virtual void SetSize(INT64 size) = 0;

    INT64 Position() { return Seek(0, soCurrent); }
    void SetPosition(INT64 pos) { Seek(pos, soBeginning); }
    INT64 Size();
    // All or nothing: EReadError / EWriteError when fewer bytes move.
    void ReadBuffer(void* buffer, int count);
    void WriteBuffer(const void* buffer, int count);
    // Copies `count` bytes from the source's position (0: the whole source from its start).
    INT64 CopyFrom(TStream* source, INT64 count);
};

// Open modes of TFileStream.
constexpr WORD fmCreate = 0xFF00;
constexpr WORD fmOpenRead = 0x0000;
constexpr WORD fmOpenWrite = 0x0001;
constexpr WORD fmOpenReadWrite = 0x0002;
constexpr WORD fmShareExclusive = 0x0010;
constexpr WORD fmShareDenyWrite = 0x0020;
constexpr WORD fmShareDenyNone = 0x0040;

// A file opened as a stream; throws EFCreateError / EFOpenError when the file
// cannot be created or opened. fmCreate truncates an existing file.
class TFileStream : public TStream {
public:
    TFileStream(const UnicodeString& fileName, WORD mode);
    ~TFileStream() override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    INT64 Seek(INT64 offset, TSeekOrigin origin) override;
    void SetSize(INT64 size) override;
    const UnicodeString& FileName() const { return fileName_; }

private:
    int fd_ = -1;
    UnicodeString fileName_;
};

class TMemoryStream : public TStream {
public:
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    INT64 Seek(INT64 offset, TSeekOrigin origin) override;
    void SetSize(INT64 size) override;
    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }
    void Clear();
    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream* stream);
    void LoadFromFile(const UnicodeString& fileName);
    void SaveToFile(const UnicodeString& fileName);

private:
    std::vector<BYTE> data_;
    INT64 pos_ = 0;
};
// --- Objects and components ---------------------------------------------------
// Every class-library object: message dispatch by number reaches the
// handlers of the object's class (its message map) or else DefaultHandler.
class TObject {
public:
    virtual ~TObject() = default;
    // The name of the object's own class ("TFmMain").
    UnicodeString ClassName() const;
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
    // Frees every component this one owns, the last made first.
    void DestroyComponents();
    bool Destroying() const { return destroying_; }
    // Whether the destruction of this component, or of a component that owns
    // it (directly or further up), has begun. Its events then call no
    // handler: a handler is bound to its owner's members, which go before
    // the owner's base classes do.
    virtual bool InTeardown() const;

    // A component freed by `delete` is marked as going away before any of its
    // destructors runs, its own class's first: BeforeDestruction, then
    // Destroying() holds, then the destructors run. (One that is not made by
    // `new` is marked when its base's teardown starts.) The plain pair
    // allocates as the global one does and frees what a throwing
    // constructor leaves.
    void operator delete(TComponent* component, std::destroying_delete_t);
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    UnicodeString Name;
    std::intptr_t Tag = 0;

    // Fills `object` with the interface of this class that `iid` names.
    virtual bool GetInterface(const GUID& iid, void** object);
    HRESULT QueryInterface(const GUID& iid, void** object) override;
    ULONG _AddRef() override { return static_cast<ULONG>(-1); }
    ULONG _Release() override { return static_cast<ULONG>(-1); }

protected:
    // Runs when `delete` frees the component, while the component is still
    // whole and before it is marked as going away.
    virtual void BeforeDestruction() {}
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
