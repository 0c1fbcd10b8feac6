/*
 * Cuts one storage block into equally sized packet buffers and keeps the filled ones in the order
 * they were pushed. Setup puts each descriptor on the free list; TakeFree lends one out, Push and
 * Pop pass it through the queue, and GiveBack returns it. Both lists are rings of plain pointers,
 * so moving a buffer copies no packet bytes.
 */
#include "Socketbufferqueue.h"

#include <cstdlib>
#include <new>

// --- TSocketBufferList -------------------------------------------------------------

void TSocketBufferList::Reset(size_t capacity) {
    if (capacity != capacity_) {
        ring_.reset(capacity ? new TSocketBuffer*[capacity] : nullptr);
        capacity_ = capacity;
    }
    head_ = count_ = 0;
}

bool TSocketBufferList::Push(TSocketBuffer* item) {
    if (count_ == capacity_) return false;
    // With capacity 4, head 3 and count 2 the slot is (3 + 2) % 4 = 1. Capacity 0 has already
    // returned as full, so the modulo never divides by zero.
    ring_[(head_ + count_) % capacity_] = item;
    ++count_;
    return true;
}

TSocketBuffer* TSocketBufferList::Pop() {
    if (count_ == 0) return nullptr;
    TSocketBuffer* item = ring_[head_];
    head_ = (head_ + 1) % capacity_;
    --count_;
    return item;
}

TSocketBuffer* TSocketBufferList::PopNewest() {
    if (count_ == 0) return nullptr;
    --count_;
    return ring_[(head_ + count_) % capacity_];
}

TSocketBuffer* TSocketBufferList::Peek() const { return count_ ? ring_[head_] : nullptr; }

TSocketBuffer* TSocketBufferList::Item(size_t i) const { return i < count_ ? ring_[(head_ + i) % capacity_] : nullptr; }

// --- TSocketBufferQueue ------------------------------------------------------------

TSocketBufferQueue::~TSocketBufferQueue() { std::free(storage_); }

int TSocketBufferQueue::Setup(DWORD size, DWORD count) {
    // Emptied before allocating, so a failure below leaves both lists without room: TakeFree gives
    // nullptr and Push false.
    queue_.Reset(0);
    free_.Reset(0);
    const size_t bytes = static_cast<size_t>(size) * count;
    if (bytes > storageBytes_) {
        // calloc of a large block maps zero pages that the system commits only
        // when they are written, so a pool costs what its packets use.
        BYTE* grown = static_cast<BYTE*>(std::calloc(bytes, 1));
        if (!grown) return 0;
        std::free(storage_);
        storage_ = grown;
        storageBytes_ = bytes;
    }
    if (count > descriptorCount_) {
        TSocketBuffer* d = new (std::nothrow) TSocketBuffer[count];
        if (!d) return 0;
        descriptors_.reset(d);
        descriptorCount_ = count;
    }
    queue_.Reset(count);
    free_.Reset(count);
    size_ = size;
    count_ = count;
    // The first buffer is handed out first.
    for (DWORD i = count; i-- > 0;) {
        TSocketBuffer& b = descriptors_[i];
        b = TSocketBuffer{};
        b.Data = storage_ + static_cast<size_t>(size) * i;
        b.Size = size;
        free_.Push(&b);
    }
    return 1;
}

// A returned buffer goes out again before untouched ones, which keeps the number of committed
// pages low.
TSocketBuffer* TSocketBufferQueue::TakeFree() { return free_.PopNewest(); }

void TSocketBufferQueue::GiveBack(TSocketBuffer* buffer) {
    // A descriptor of another pool never joins this free list.
    if (IsOwnBuffer(buffer)) free_.Push(buffer);
}

bool TSocketBufferQueue::IsOwnBuffer(const TSocketBuffer* buffer) const {
    if (!buffer || !descriptors_) return false;
    const TSocketBuffer* first = descriptors_.get();
    // Bounded by count_, not descriptorCount_: after going from 8 buffers to 4, descriptors 4 to 7
    // still exist but are refused.
    return buffer >= first && buffer < first + count_;
}
