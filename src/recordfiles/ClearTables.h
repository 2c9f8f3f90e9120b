// clearValue(): sets a shared table back to its cleared state in place
// (numbers 0, texts empty), element by element, without building a large
// temporary. Records provide their own clearValue overload.
#pragma once

#include "state/GrowArr.h"

#include <QString>
#include <array>
#include <type_traits>

inline void clearValue(QString& v) { v.clear(); }

template <class T>
    requires std::is_arithmetic_v<T>
void clearValue(T& v)
{
    v = T{};
}

template <class T, std::size_t N>
void clearValue(std::array<T, N>& a)
{
    if constexpr (std::is_arithmetic_v<T>) {
        a.fill(T{});
    } else {
        for (T& x : a) clearValue(x);
    }
}

// A growing table holds nothing again (and keeps its storage).
template <class T, std::size_t U>
void clearValue(GrowArr<T, U>& a)
{
    a.clear();
}

template <class... Ts>
void clearValues(Ts&... vs)
{
    (clearValue(vs), ...);
}
