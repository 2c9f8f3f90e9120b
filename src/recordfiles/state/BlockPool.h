// Memory for the month buffers' tables and the file read buffer, taken from
// the system in large pages (2 MB) where it gives them on request.
//
// Month buffers of several MB are filled one after another, and fresh memory
// costs a fault to the system for every 4 KB page first touched: a window
// that reads a year of months would take tens of thousands of them. Blocks
// here come in sizes of 64 bytes times a power of two, cut from large pages;
// a block given back is kept for the next one of its size (the memory stays
// with the program, as the C library's own heap mostly does). Blocks above
// 1 MB are mapped and unmapped whole.
//
// One thread only: the pool (and the file read buffer, ReadBuffer.h) belong
// to the thread that takes their first block, the program's main thread.
// Work on other threads (the parts of a roster whose pay is computed side by
// side) reads tables that are there through const references, which never
// take a block; it neither takes nor gives back one. A build with checks (a
// debug or sanitizer build, LUMORA_POOL_CHECKS) stops the program when
// another thread does.
//
// A sanitizer build (AddressSanitizer: the test build and the fuzz targets)
// sees only the memory of the allocator it watches: there every block, and
// the file read buffer, come from that allocator, exactly as large as
// asked, so a write past a table's block is caught (LUMORA_WATCHED_MEMORY).
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_WATCHED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_WATCHED_MEMORY 1
#endif
#endif
#ifndef LUMORA_WATCHED_MEMORY
#define LUMORA_WATCHED_MEMORY 0
#endif

#if LUMORA_WATCHED_MEMORY || !defined(NDEBUG)
#define LUMORA_POOL_CHECKS 1
#else
#define LUMORA_POOL_CHECKS 0
#endif

namespace blockpool {

// Stops the program (LUMORA_POOL_CHECKS) when the calling thread is not the
// one that owns the pool; the first call names the owner.
#if LUMORA_POOL_CHECKS
void checkOwnerThread();
#else
inline void checkOwnerThread() {}
#endif

// A block of at least `bytes` bytes, aligned to 64; std::bad_alloc when the
// system gives no memory. From the pool, or in a sanitizer build from the
// allocator (exactly `bytes`).
void* allocate(std::size_t bytes);
// Gives back a block of allocate(bytes).
void deallocate(void* block, std::size_t bytes) noexcept;

// The pool itself, whatever the build (allocate() uses it outside the
// sanitizer build; its tests use it in every build).
void* poolAllocate(std::size_t bytes);
void poolDeallocate(void* block, std::size_t bytes) noexcept;

// `bytes` (a multiple of 2 MB) mapped at a large-page boundary and asked for
// in large pages; nullptr when the system gives no memory.
void* mapLargePages(std::size_t bytes);
void unmapLargePages(void* at, std::size_t bytes) noexcept;

constexpr std::size_t kLargePage = std::size_t(2) << 20;

// The pool as a standard container's allocator: a table of several MB that
// a window fills afresh at each open (a list's rows by roster entry) costs
// a few large pages rather than a fault for every 4 KB. The pool's thread
// takes and gives back its memory; other threads may fill its elements.
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 64, "blocks are aligned to 64");
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(blockpool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { blockpool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace blockpool
