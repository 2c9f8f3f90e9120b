// GrowArr<T, Upper>: a fixed-bound array (indexes 0..Upper, like Arr) that
// takes memory only for the elements up to the highest index written, so a
// day of three attendees holds three rows, not 201, and a wage history of
// three entries holds three, not 1001. Every element reads as T{} (0 /
// empty) until written; reading through a const reference never allocates,
// and an index beyond what is held (or beyond the bound) reads T{}.
//
// Writing through a non-const reference at index i makes the array hold
// 0..i. An index above the bound is a fault of the caller and stops the
// program, as the fixed arrays' bounds are kept by the code that fills them.
//
// Storage grows in blocks that double in size and never move: a reference
// to an element stays valid while the array grows. clear() sets the held
// elements back to T{} and keeps the blocks, so a buffer that is filled
// again and again (a month read after month) allocates only once; release()
// frees them. The blocks come from the block pool (BlockPool.h).
#pragma once

#include "BlockPool.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T, std::size_t Upper>
class GrowArr;

// Bytes a value holds on the heap beside its own size (for the memory use
// of the month buffers). Records that hold growing tables declare their own
// overload.
template <class T>
    requires std::is_arithmetic_v<T>
constexpr std::size_t heapBytes(const T&)
{
    return 0;
}

inline std::size_t heapBytes(const QString& s)
{
    // The text and its header, when the string owns a buffer.
    return s.capacity() > 0 ? std::size_t(s.capacity() + 1) * sizeof(QChar) + 16 : 0;
}

template <class T, std::size_t N>
std::size_t heapBytes(const std::array<T, N>& a)
{
    if constexpr (std::is_arithmetic_v<T>) {
        return 0;
    } else {
        std::size_t n = 0;
        for (const T& x : a) n += heapBytes(x);
        return n;
    }
}

namespace growarr_detail {
template <class T>
struct IsGrowArr : std::false_type {};
template <class T, std::size_t U>
struct IsGrowArr<GrowArr<T, U>> : std::true_type {};
[[noreturn]] inline void outOfBounds(std::size_t i, std::size_t upper)
{
    qFatal("GrowArr: index %zu above the bound %zu", i, upper);
}
} // namespace growarr_detail

template <class T, std::size_t Upper>
class GrowArr {
    static constexpr std::size_t kSize = Upper + 1;
    // The first block holds about 64 bytes of elements (a power of two of
    // them), each further block twice the one before, the last one cut at
    // the bound.
    static constexpr std::size_t kFirst =
        std::min(std::bit_ceil(kSize), std::max<std::size_t>(1, std::bit_floor(std::max<std::size_t>(1, 64 / sizeof(T)))));
    static constexpr int kShift = std::countr_zero(kFirst);
    static constexpr std::size_t blockStart(std::size_t k) { return kFirst * ((std::size_t(1) << k) - 1); }
    static constexpr std::size_t blockLen(std::size_t k) { return std::min(kFirst << k, kSize - blockStart(k)); }
    static constexpr std::size_t countBlocks()
    {
        std::size_t k = 0;
        while (blockStart(k) < kSize) ++k;
        return k;
    }
    static constexpr std::size_t kBlocks = countBlocks();
    static std::size_t blockOf(std::size_t i) { return std::size_t(std::bit_width((i >> kShift) + 1)) - 1; }

public:
    GrowArr() = default;
    ~GrowArr() { release(); }
    GrowArr(const GrowArr& o) { copyFrom(o); }
    GrowArr(GrowArr&& o) noexcept : m_h(std::exchange(o.m_h, nullptr)) {}
    GrowArr& operator=(const GrowArr& o)
    {
        if (this != &o) {
            clear();
            copyFrom(o);
        }
        return *this;
    }
    GrowArr& operator=(GrowArr&& o) noexcept
    {
        if (this != &o) {
            release();
            m_h = std::exchange(o.m_h, nullptr);
        }
        return *this;
    }

    // The bound, as the fixed arrays have it.
    static constexpr std::size_t size() { return kSize; }
    // Elements held (those up to the highest index written).
    std::size_t held() const { return m_h ? m_h->held : 0; }
    bool allocated() const { return m_h != nullptr; }

    T& operator[](std::size_t i)
    {
        if (i >= held()) grow(i + 1);
        return *at(i);
    }
    const T& operator[](std::size_t i) const { return i < held() ? *at(i) : zero(); }

    // Sets elements from .. from+n-1 to v[0..n-1] (a reader's run of
    // values). Trailing values that are T{} to the bit (a -0.0 is not) are
    // not taken into storage beyond what the table holds already: they
    // read as T{} all the same.
    void setRun(std::size_t from, const T* v, std::size_t n)
        requires std::is_arithmetic_v<T>
    {
        std::size_t end = n;
        while (end > 0 && from + end > held() && isZeroBits(v[end - 1])) --end;
        if (end == 0) return;
        if (from + end > held()) grow(from + end);
        for (std::size_t i = 0; i < end;) {
            const std::size_t k = blockOf(from + i);
            const std::size_t offset = from + i - blockStart(k);
            const std::size_t c = std::min(end - i, blockLen(k) - offset);
            std::copy_n(v + i, c, m_h->blocks[k] + offset);
            i += c;
        }
    }

    // Elements from .. from+n-1 into out[0..n-1], each as operator[] reads
    // it (T{} beyond what the table holds): a writer's run of values.
    void getRun(std::size_t from, T* out, std::size_t n) const
        requires std::is_arithmetic_v<T>
    {
        const std::size_t end = std::min(from + n, std::max(from, held()));
        for (std::size_t i = from; i < end;) {
            const std::size_t k = blockOf(i);
            const std::size_t offset = i - blockStart(k);
            const std::size_t c = std::min(end - i, blockLen(k) - offset);
            std::copy_n(m_h->blocks[k] + offset, c, out + (i - from));
            i += c;
        }
        std::fill(out + (end - from), out + n, T{});
    }

    // Holds nothing again (every element reads T{}); the storage is kept for
    // the next filling.
    void clear()
    {
        if (!m_h) return;
        for (std::size_t k = 0; k < kBlocks && blockStart(k) < m_h->held; ++k) {
            T* b = m_h->blocks[k];
            const std::size_t n = std::min(blockLen(k), m_h->held - blockStart(k));
            if constexpr (growarr_detail::IsGrowArr<T>::value) {
                for (std::size_t j = 0; j < n; ++j) b[j].clear();
            } else {
                std::fill_n(b, n, T{});
            }
        }
        m_h->held = 0;
    }

    // Holds nothing and frees the storage.
    void release()
    {
        if (!m_h) return;
        for (std::size_t k = 0; k < kBlocks && m_h->blocks[k]; ++k) {
            std::destroy_n(m_h->blocks[k], std::min(blockLen(k), m_h->built - std::min<std::size_t>(m_h->built, blockStart(k))));
            if (k > 0) blockpool::deallocate(m_h->blocks[k], blockLen(k) * sizeof(T));
        }
        m_h->~Head();
        blockpool::deallocate(m_h, kHeadBytes + blockLen(0) * sizeof(T));
        m_h = nullptr;
    }

    bool operator==(const GrowArr& o) const
    {
        const std::size_t n = std::max(held(), o.held());
        for (std::size_t i = 0; i < n; ++i)
            if (!((*this)[i] == o[i])) return false;
        return true;
    }

    // Heap bytes: the storage and what its elements hold in turn.
    friend std::size_t heapBytes(const GrowArr& a)
    {
        if (!a.m_h) return 0;
        std::size_t n = kHeadBytes;
        for (std::size_t k = 0; k < kBlocks && a.m_h->blocks[k]; ++k) n += blockLen(k) * sizeof(T);
        if constexpr (!std::is_arithmetic_v<T>)
            for (std::size_t i = 0; i < a.m_h->built; ++i) n += heapBytes(*a.at(i));
        return n;
    }

private:
    // The bookkeeping lives on the heap in front of the first block (one
    // allocation for a small table), so an empty table is one pointer.
    struct Head {
        std::uint32_t held = 0;  // elements 0..held-1 are in use
        std::uint32_t built = 0; // elements built (held.. are T{})
        std::array<T*, kBlocks> blocks{};
    };
    static_assert(alignof(Head) <= 64 && alignof(T) <= 64, "the block pool aligns to 64 bytes");
    static constexpr std::size_t kHeadBytes = (sizeof(Head) + alignof(T) - 1) / alignof(T) * alignof(T);

    T* at(std::size_t i) const
    {
        const std::size_t k = blockOf(i);
        return m_h->blocks[k] + (i - blockStart(k));
    }

    // Holds 0..n-1: allocates the blocks and builds the elements not built yet.
    void grow(std::size_t n)
    {
        if (n > kSize) growarr_detail::outOfBounds(n - 1, Upper);
        if (!m_h) {
            void* raw = blockpool::allocate(kHeadBytes + blockLen(0) * sizeof(T));
            m_h = ::new (raw) Head{};
            m_h->blocks[0] = reinterpret_cast<T*>(static_cast<char*>(raw) + kHeadBytes);
        }
        while (m_h->built < n) {
            const std::size_t k = blockOf(m_h->built);
            if (!m_h->blocks[k]) m_h->blocks[k] = static_cast<T*>(blockpool::allocate(blockLen(k) * sizeof(T)));
            const std::size_t end = std::min(n, blockStart(k) + blockLen(k));
            std::uninitialized_value_construct(at(m_h->built), m_h->blocks[k] + (end - blockStart(k)));
            m_h->built = static_cast<std::uint32_t>(end);
        }
        m_h->held = static_cast<std::uint32_t>(n);
    }

    // Copies o's held elements into this array, which holds nothing.
    void copyFrom(const GrowArr& o)
    {
        const std::size_t n = o.held();
        if (n == 0) return;
        grow(n);
        for (std::size_t k = 0; k < kBlocks && blockStart(k) < n; ++k)
            std::copy_n(o.m_h->blocks[k], std::min(blockLen(k), n - blockStart(k)), m_h->blocks[k]);
    }

    static bool isZeroBits(const T& x)
    {
        const T z{};
        return std::memcmp(&x, &z, sizeof(T)) == 0;
    }

    static const T& zero()
    {
        static const T z{};
        return z;
    }

    Head* m_h = nullptr;
};
