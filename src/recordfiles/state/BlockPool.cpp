/*
 * Requests up to 1 MB are rounded up to a size class and served from that class's list of returned
 * blocks, else cut from the current large page; larger ones are mapped on their own. No size is
 * stored with a block, so deallocate works it out again from `bytes` and needs the number given to
 * allocate. The pool is shared and has no lock, hence the owner check at each entry.
 */
#include "BlockPool.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <thread>

namespace blockpool {

namespace {

constexpr std::size_t kSmallest = 64;
constexpr int kClasses = 15; // 64 B .. 1 MB
// 64 << 14 is 1,048,576 bytes, the largest block cut from a large page.
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);

// Rounds up, so 2 MB + 1 byte takes 4 MB. Taking and giving back both use it, so the length
// unmapped equals the length mapped.
std::size_t roundedToLargePages(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

// 100 bytes give class 1 (128 bytes), 0 to 64 give class 0. The result indexes Pool::free, so
// callers first turn away sizes above kLargest.
int classOf(std::size_t bytes)
{
    int k = 0;
    for (std::size_t size = kSmallest; size < bytes; size <<= 1) ++k;
    return k;
}

struct Pool {
    std::array<void*, kClasses> free{}; // each block given back holds the next one's address
    char* next = nullptr;               // the rest of the large pages being cut
    std::size_t left = 0;

    // Overwrites the start of the block with the list link, so its old contents are lost at once.
    void giveBack(void* block, int k)
    {
        *static_cast<void**>(block) = free[std::size_t(k)];
        free[std::size_t(k)] = block;
    }
};

Pool& pool()
{
    static Pool p;
    return p;
}

} // namespace

#if LUMORA_POOL_CHECKS
void checkOwnerThread()
{
    // Set once, by whichever thread calls first.
    static const std::thread::id owner = std::this_thread::get_id();
    if (std::this_thread::get_id() != owner)
        qFatal("BlockPool: a block taken or given back on a thread other than the one the pool belongs to");
}
#endif

void* mapLargePages(std::size_t bytes)
{
    // Mapped a large page longer, so that it can start on a large page.
    void* raw = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    // For a mapping at 3 MB the start is 4 MB: 1 MB is cut off in front and 1 MB behind. A mapping
    // already on a boundary loses the full 2 MB behind.
    const std::uintptr_t start = (at + kLargePage - 1) / kLargePage * kLargePage;
    if (start > at) ::munmap(raw, start - at);
    ::munmap(reinterpret_cast<void*>(start + bytes), at + kLargePage - start);
    ::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    // The result of madvise is not looked at: if large pages are refused, the memory still works
    // in ordinary ones.
    return reinterpret_cast<void*>(start);
}

void unmapLargePages(void* at, std::size_t bytes) noexcept
{
    if (at) ::munmap(at, bytes);
}

void* poolAllocate(std::size_t bytes)
{
    checkOwnerThread();
    if (bytes > kLargest) {
        void* block = mapLargePages(roundedToLargePages(bytes));
        if (!block) throw std::bad_alloc();
        return block;
    }
    const int k = classOf(bytes);
    const std::size_t size = kSmallest << k;
    Pool& p = pool();
    if (void* block = p.free[std::size_t(k)]) {
        p.free[std::size_t(k)] = *static_cast<void**>(block);
        // A reused block still holds old data, unlike freshly mapped memory, so callers cannot
        // count on zeros.
        return block;
    }
    if (p.left < size) {
        // Mapped before the pool is touched, so a failure leaves `next` and `left` as they were.
        char* pages = static_cast<char*>(mapLargePages(kLargePage));
        if (!pages) throw std::bad_alloc();
        // What is left of the pages cut so far is kept in blocks of the
        // sizes it holds (it is a multiple of 64 bytes).
        for (int c = kClasses - 1; c >= 0 && p.left > 0; --c)
            while (p.left >= (kSmallest << c)) {
                // Largest size first: 192 bytes left over become one block of 128 and one of 64.
                p.giveBack(p.next, c);
                p.next += kSmallest << c;
                p.left -= kSmallest << c;
            }
        p.next = pages;
        p.left = kLargePage;
    }
    void* block = p.next;
    p.next += size;
    p.left -= size;
    return block;
}

void poolDeallocate(void* block, std::size_t bytes) noexcept
{
    checkOwnerThread();
    if (!block) return;
    if (bytes > kLargest) {
        unmapLargePages(block, roundedToLargePages(bytes));
        return;
    }
    pool().giveBack(block, classOf(bytes));
}

void* allocate(std::size_t bytes)
{
#if LUMORA_WATCHED_MEMORY
    checkOwnerThread();
    // The aligned form has to be matched by the aligned delete in deallocate.
    return ::operator new(bytes, std::align_val_t(64));
#else
    return poolAllocate(bytes);
#endif
}

void deallocate(void* block, std::size_t bytes) noexcept
{
#if LUMORA_WATCHED_MEMORY
    checkOwnerThread();
    (void)bytes;
    ::operator delete(block, std::align_val_t(64));
#else
    poolDeallocate(block, bytes);
#endif
}

} // namespace blockpool
