// Row helpers shared by the month-file readers and writers.
#pragma once

#include "RecordCodec.h"

#include <algorithm>
#include <array>

namespace monthrows {

// Reads rows 0 .. count-1 through readRow(r) (readCountedRows: a count
// below 0 or a row above the bound fails the read, and the count is cut to
// the rows read whole).
template <class C, class F>
void readRows(RecordIn& in, C& count, qint64 upper, F&& readRow)
{
    readCountedRows(in, count, upper, std::forward<F>(readRow));
}

// The rows a list really holds: the count, between 0 and the table's size.
template <class C>
int rowsOf(C count, qint64 upper)
{
    return static_cast<int>(std::clamp<qint64>(count, 0, upper + 1));
}

// The count a writer stores: never more than the table's size.
template <class C>
C storedCount(C count, qint64 upper)
{
    return count > upper + 1 ? static_cast<C>(upper + 1) : count;
}

// Sets every element of a two-level table.
template <class A, class V>
void fill2(A& a, const V& v)
{
    for (auto& row : a) row.fill(v);
}

} // namespace monthrows
