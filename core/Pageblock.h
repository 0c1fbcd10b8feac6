// A block of memory from a map of its own, its pages made at once.
//
// For the data images that are made and freed again within a run (4.6 MB
// each): the pages come in one call, about a third of what faulting them in
// one by one at their first touch costs here (0.8-0.9 ms against 2.2-2.4 ms
// for 4.6 MB), and they go back to the system when the block goes. The pages
// start cleared.
#pragma once

#include <cstddef>

#include "Windows.h"

class TPageBlock {
public:
    // Throws std::bad_alloc when the system gives no map.
    explicit TPageBlock(size_t size);
    ~TPageBlock();
    TPageBlock(const TPageBlock&) = delete;
    TPageBlock& operator=(const TPageBlock&) = delete;

    BYTE* Bytes() const { return bytes_; }

private:
    BYTE* bytes_;
    size_t size_;
};
