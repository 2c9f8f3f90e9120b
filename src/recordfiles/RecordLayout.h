// One description per file layout. Each record file's layout is a single
// function template over a walker, `template <class IO> void xLayout(IO& io,
// ...)`, run by its reader (with a LayoutReader) and by its writer (with a
// LayoutWriter) alike, so that the two cannot drift apart:
//
//   io.field(v)              one value in its declared type
//   io.count(c, upper)       a list's count (written never above upper + 1)
//   io.rows(c, upper, row)   rows 0 .. c-1 of that list through row(r);
//                            reading fails for a count below 0 or a row
//                            above upper and cuts the count to the rows read
//                            whole; writing writes at most upper + 1 rows
//   io.list(c, upper, row)   count and rows
//   io.run(a, from, to)      values from..to of a table of numbers in turn
//   io.trailing()            a trailing block begins here (see RecordCodec.h)
//
// forRows(c, upper, row) visits the rows of a list whose count came before
// (in a trailing block): rows 0 .. c-1, never beyond upper.
#pragma once

#include "RecordCodec.h"

#include <algorithm>
#include <type_traits>
#include <utility>

// The rows a list holds: its count, between 0 and upper + 1.
template <class C>
int rowsOf(C count, qint64 upper)
{
    return static_cast<int>(std::clamp<qint64>(count, 0, upper + 1));
}

// The count a writer stores: the rows it writes (a count a damaged file
// left below 0 or beyond upper + 1 is never written back).
template <class C>
C storedCount(C count, qint64 upper)
{
    return static_cast<C>(rowsOf(count, upper));
}

template <class C, class F>
void forRows(C count, qint64 upper, F&& row)
{
    for (int r = 0, n = rowsOf(count, upper); r < n; ++r) row(r);
}

class LayoutReader {
public:
    static constexpr bool reading = true;
    explicit LayoutReader(RecordIn& in) : m_in(in) {}

    template <class T>
    void field(T& v)
    {
        m_in.get(v);
    }
    template <class C>
    void count(C& c, qint64 /*upper*/)
    {
        m_in.get(c);
    }
    template <class C, class F>
    void rows(C& c, qint64 upper, F&& row)
    {
        readCountedRows(m_in, c, upper, std::forward<F>(row));
    }
    template <class C, class F>
    void list(C& c, qint64 upper, F&& row)
    {
        readCountedList(m_in, c, upper, std::forward<F>(row));
    }
    // Values from..to of a table of numbers (a GrowArr), in turn.
    template <class A>
    void run(A& a, int from, int to)
    {
        using T = std::remove_cvref_t<decltype(a[0])>;
        static_assert(A::size() <= 1024);
        T v[A::size()];
        const int n = to - from + 1;
        int k = 0;
        try {
            for (; k < n; ++k) m_in.get(v[k]);
        } catch (const ReadFailure&) {
            a.setRun(std::size_t(from), v, std::size_t(k)); // what was read before the failure
            throw;
        }
        a.setRun(std::size_t(from), v, std::size_t(n));
    }
    void trailing() { m_in.trailing(); }

private:
    RecordIn& m_in;
};

class LayoutWriter {
public:
    static constexpr bool reading = false;
    explicit LayoutWriter(RecordOut& out) : m_out(out) {}

    template <class T>
    void field(const T& v)
    {
        m_out.put(v);
    }
    template <class C>
    void count(const C& c, qint64 upper)
    {
        m_out.put(storedCount(c, upper));
    }
    template <class C, class F>
    void rows(const C& c, qint64 upper, F&& row)
    {
        forRows(c, upper, std::forward<F>(row));
    }
    template <class C, class F>
    void list(const C& c, qint64 upper, F&& row)
    {
        count(c, upper);
        rows(c, upper, std::forward<F>(row));
    }
    template <class A>
    void run(const A& a, int from, int to)
    {
        for (int k = from; k <= to; ++k) m_out.put(a[k]);
    }
    void trailing() {}

private:
    RecordOut& m_out;
};

// Reads `path` through `layout(LayoutReader&)` / writes it through
// `layout(LayoutWriter&)` (readRecordFile / writeRecordFile).
template <class Layout>
ReadStatus readLayout(const QString& path, Layout&& layout)
{
    return readRecordFile(path, [&](RecordIn& in) {
        LayoutReader io(in);
        layout(io);
    });
}

template <class Layout>
bool writeLayout(const QString& path, Layout&& layout)
{
    return writeRecordFile(path, [&](RecordOut& out) {
        LayoutWriter io(out);
        layout(io);
    });
}
