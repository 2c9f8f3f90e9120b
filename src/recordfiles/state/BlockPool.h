// Memory for the month buffers' tables and the file read buffer, taken from
// the system in large pages (2 MB) where it gives them on request.
//
// Month buffers of several MB are filled one after another, and fresh memory
// costs a fault to the system for every 4 KB page first touched: a window
// that reads a year of months would take tens of thousands of them. Blocks
// here come in sizes of 64 bytes times a power of two, cut from large pages;
// a block given back is kept for the next one of its size (the memory stays
// with the program, as the C library's own heap mostly does). Blocks above
// 1 MB are mapped and unmapped whole. One thread only, as the program is.
#pragma once

#include <cstddef>

namespace blockpool {

// A block of at least `bytes` bytes, aligned to 64; std::bad_alloc when the
// system gives no memory.
void* allocate(std::size_t bytes);
// Gives back a block of allocate(bytes).
void deallocate(void* block, std::size_t bytes) noexcept;

// `bytes` (a multiple of 2 MB) mapped at a large-page boundary and asked for
// in large pages; nullptr when the system gives no memory.
void* mapLargePages(std::size_t bytes);
void unmapLargePages(void* at, std::size_t bytes) noexcept;

constexpr std::size_t kLargePage = std::size_t(2) << 20;

} // namespace blockpool
