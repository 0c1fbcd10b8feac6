/*
 * Holds one private anonymous mapping from constructor to destructor.
 */
#include "Pageblock.h"

#include <sys/mman.h>

#include <new>

TPageBlock::TPageBlock(size_t size) : size_(size) {
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // A size of 0 ends here too, since mmap refuses it.
    if (map == MAP_FAILED) throw std::bad_alloc();
    bytes_ = static_cast<BYTE*>(map);
}

TPageBlock::~TPageBlock() { munmap(bytes_, size_); }
