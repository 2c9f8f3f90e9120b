// LazyArr<T, Upper>: a fixed-bound array (indexes 0..Upper, like Arr) whose
// storage is allocated on the heap the first time it is written through.
// Until then every element reads as T{} (0 / empty). Used for the large
// tables that most stores and most tests never fill (wage histories of 1001
// entries per person, the customer list, the level-3 address names), so the
// shared state stays small.
//
// Once allocated the storage never moves, also when another array is copied
// or moved into it: references to elements stay valid until clear(), which
// frees it (every element reads T{} again).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

template <class T, std::size_t Upper>
class LazyArr {
public:
    using Storage = std::array<T, Upper + 1>;

    LazyArr() = default;
    LazyArr(const LazyArr& o) : m_p(o.m_p ? std::make_unique<Storage>(*o.m_p) : nullptr) {}
    LazyArr(LazyArr&&) noexcept = default;
    LazyArr& operator=(const LazyArr& o)
    {
        if (this == &o) return *this;
        if (o.m_p)
            storage() = *o.m_p;
        else if (m_p)
            m_p->fill(T{}); // element by element: the storage may be large
        return *this;
    }
    // Storage once allocated stays where it is; only an unallocated array
    // takes over the other's storage.
    LazyArr& operator=(LazyArr&& o) noexcept
    {
        if (this == &o) return *this;
        if (!m_p)
            m_p = std::move(o.m_p);
        else if (o.m_p)
            std::move(o.m_p->begin(), o.m_p->end(), m_p->begin());
        else
            m_p->fill(T{});
        return *this;
    }

    static constexpr std::size_t size() { return Upper + 1; }

    T& operator[](std::size_t i) { return storage()[i]; }
    const T& operator[](std::size_t i) const { return m_p ? (*m_p)[i] : zero(); }

    // Iterating allocates the storage (also through a const reference).
    auto begin() { return storage().begin(); }
    auto end() { return storage().end(); }
    auto begin() const { return storage().cbegin(); }
    auto end() const { return storage().cend(); }

    // The whole table as a plain array (allocates it), for code that works
    // on a month's days whatever holds them.
    Storage& data() { return storage(); }
    const Storage& data() const { return storage(); }
    operator Storage&() { return storage(); }
    operator const Storage&() const { return storage(); }
    LazyArr& operator=(const Storage& a)
    {
        storage() = a;
        return *this;
    }

    void fill(const T& v) { storage().fill(v); }
    void clear() { m_p.reset(); }
    bool allocated() const { return m_p != nullptr; }

    bool operator==(const LazyArr& o) const
    {
        if (!m_p && !o.m_p) return true;
        if (m_p && o.m_p) return *m_p == *o.m_p;
        const Storage& a = m_p ? *m_p : *o.m_p;
        return std::all_of(a.begin(), a.end(), [](const T& x) { return x == zero(); });
    }

private:
    Storage& storage() const
    {
        if (!m_p) m_p = std::make_unique<Storage>();
        return *m_p;
    }
    static const T& zero()
    {
        static const T z{};
        return z;
    }
    mutable std::unique_ptr<Storage> m_p;
};
