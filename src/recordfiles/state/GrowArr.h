// GrowArr<T, Upper>: a fixed-bound array (indexes 0..Upper, like Arr) that
// takes memory only for the elements up to the highest index written, so a
// wage history of three entries holds three, not 1001. Until written every
// element reads as T{} (0 / empty), also through a const reference, which
// allocates nothing.
//
// Elements never move once they exist (storage grows in blocks, never by
// reallocation), so a reference to an element stays valid while the array
// grows; clear() frees everything.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>

template <class T, std::size_t Upper>
class GrowArr {
public:
    GrowArr() = default;
    GrowArr(const GrowArr& o) : m_p(o.held() ? std::make_unique<std::deque<T>>(*o.m_p) : nullptr) {}
    GrowArr(GrowArr&&) noexcept = default;
    GrowArr& operator=(const GrowArr& o)
    {
        if (this == &o) return *this;
        if (!o.held()) {
            clear();
            return *this;
        }
        if (!m_p) m_p = std::make_unique<std::deque<T>>();
        *m_p = *o.m_p;
        return *this;
    }
    GrowArr& operator=(GrowArr&& o) noexcept
    {
        m_p = std::move(o.m_p);
        return *this;
    }

    // The bound, as the fixed arrays have it.
    static constexpr std::size_t size() { return Upper + 1; }
    // Elements held (those up to the highest index written).
    std::size_t held() const { return m_p ? m_p->size() : 0; }

    T& operator[](std::size_t i)
    {
        if (!m_p) m_p = std::make_unique<std::deque<T>>();
        if (i >= m_p->size()) m_p->resize(std::min(i, Upper) + 1);
        return (*m_p)[i];
    }
    const T& operator[](std::size_t i) const { return i < held() ? (*m_p)[i] : zero(); }

    void clear() { m_p.reset(); }
    bool allocated() const { return m_p != nullptr; }

    bool operator==(const GrowArr& o) const
    {
        const std::size_t n = std::max(held(), o.held());
        for (std::size_t i = 0; i < n; ++i)
            if (!((*this)[i] == o[i])) return false;
        return true;
    }

private:
    static const T& zero()
    {
        static const T z{};
        return z;
    }
    std::unique_ptr<std::deque<T>> m_p;
};
