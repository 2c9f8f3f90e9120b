// Fixed-bound arrays: Arr<T, 300> has the indexes 0..300 (301 elements),
// as the shared tables are declared by their highest index.
#pragma once

#include <array>
#include <cstddef>

template <class T, std::size_t Upper>
using Arr = std::array<T, Upper + 1>;

template <class T, std::size_t U1, std::size_t U2>
using Arr2 = std::array<std::array<T, U2 + 1>, U1 + 1>;
