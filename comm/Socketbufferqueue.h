// Packet buffers and their pools.
//
// A TSocketBufferQueue is both the owner of a fixed set of equally sized
// buffers (one storage block, one descriptor each) and the first-in,
// first-out queue of the filled buffers waiting to be processed; a second
// queue holds the free ones. A descriptor is always in exactly one place:
// the free list, the queue, or the hands of one thread. The pool has no lock:
// each pool is guarded by one critical section of its user.
#pragma once

#include <cstddef>
#include <memory>

#include "Windows.h"

struct TSocketBuffer {
    BYTE* Data = nullptr;     // the packet's bytes, header first
    DWORD Pos = 0;            // receiving: where the next bytes go
    DWORD Size = 0;           // capacity
    DWORD Length = 0;         // bytes of the packet (receiving: bytes still to read)
    WORD TransNo = 0;         // transaction number
    WORD RetryCount = 0;      // attempts still to make while waiting for an answer; 0 send once
    DWORD RetryInterval = 0;  // ms to wait for the answer after each attempt
    WORD WaitCommand = 0;     // code of the awaited answer, 0 none
};

// A queue of descriptor pointers with room for a fixed number of entries.
class TSocketBufferList {
public:
    void Reset(size_t capacity);
    bool Push(TSocketBuffer* item);  // false when full
    TSocketBuffer* Pop();            // oldest, nullptr when empty
    TSocketBuffer* PopNewest();      // the one pushed last, nullptr when empty
    TSocketBuffer* Peek() const;
    size_t Count() const { return count_; }
    TSocketBuffer* Item(size_t i) const;  // i-th from the head, nullptr past the end

private:
    std::unique_ptr<TSocketBuffer*[]> ring_;
    size_t capacity_ = 0;
    size_t head_ = 0;
    size_t count_ = 0;
};

class TSocketBufferQueue {
public:
    TSocketBufferQueue() = default;
    ~TSocketBufferQueue();
    TSocketBufferQueue(const TSocketBufferQueue&) = delete;
    TSocketBufferQueue& operator=(const TSocketBufferQueue&) = delete;

    // Empties the queue and the free list (whatever they held is forgotten),
    // makes sure the storage holds size x count bytes (a larger block
    // replaces a smaller one; a large enough one is kept) and puts every
    // buffer, cleared, on the free list. 1 ready, 0 no memory.
    int Setup(DWORD size, DWORD count);
    TSocketBuffer* TakeFree();
    void GiveBack(TSocketBuffer* buffer);  // nullptr is ignored
    bool IsOwnBuffer(const TSocketBuffer* buffer) const;

    // The queue of filled buffers.
    bool Push(TSocketBuffer* buffer) { return queue_.Push(buffer); }
    TSocketBuffer* Pop() { return queue_.Pop(); }
    TSocketBuffer* Peek() const { return queue_.Peek(); }
    size_t Count() const { return queue_.Count(); }
    TSocketBuffer* Item(size_t i) const { return queue_.Item(i); }

    size_t FreeCount() const { return free_.Count(); }
    DWORD BufferSize() const { return size_; }
    DWORD BufferCount() const { return count_; }

private:
    BYTE* storage_ = nullptr;  // zero-filled block; pages are committed as they are written
    size_t storageBytes_ = 0;
    std::unique_ptr<TSocketBuffer[]> descriptors_;
    DWORD descriptorCount_ = 0;
    DWORD size_ = 0;
    DWORD count_ = 0;
    TSocketBufferList queue_;
    TSocketBufferList free_;
};
