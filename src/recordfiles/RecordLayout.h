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
//   io.whole(c, size, row)   a block kept whole: its count, 0 (none kept)
//                            or `size`, then values 0 .. c-1 through
//                            row(k); reading fails for any other count
//                            (readWholeBlock: a block cut short is damage,
//                            never a shorter list); writing writes `size`
//                            values when c is size, else the count 0
//   io.run(a, from, to)      values from..to of a table of numbers in turn
//   io.trailing()            a trailing block begins here (see RecordCodec.h)
//   io.end()                 the file ends here: reading fails when
//                            anything follows (a layout whose last blocks
//                            are kept whole: a value gone from one of them
//                            leaves the rest of the file over)
//
// forRows(c, upper, row) visits the rows of a list whose count came before
// (in a trailing block): rows 0 .. c-1, never beyond upper.
//
// The writer's walk also makes, in place of the text, the image of what it
// writes (LayoutImager, RecordImage): what tells at the cost of a copy
// whether a save would write anything else than it wrote before.
#pragma once

#include "RecordCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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
    template <class C, class F>
    void whole(C& c, qint64 size, F&& row)
    {
        readWholeBlock(m_in, c, size, std::forward<F>(row));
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
    void end() { m_in.endsHere(); }

private:
    RecordIn& m_in;
};

// What a writer writes, value by value, with the values' own bytes in place
// of their text: each number's bytes as it is held, each text's length and
// characters; an image costs a copy of the values, far less than their
// text. A RecordImage makes an image (made, take), or, given one, compares
// what a writer writes with it as it goes, keeping nothing (matches): the
// writer would write the very bytes it wrote when the image was made
// exactly when each value is the one the image holds or, where its bytes
// differ (a text whose comma the writer cuts, another NaN), writes the same
// text as that one (RecordOut), and as many values come. Every value being
// one line, equal texts in the same order are equal bytes.
class RecordImage {
public:
    RecordImage() = default;
    explicit RecordImage(std::string_view against) : m_against(against), m_comparing(true) {}
    RecordImage(const RecordImage&) = delete;
    RecordImage& operator=(const RecordImage&) = delete;
    // Makes an image afresh, in the room the last one took.
    void clear() { m_size = 0; }

    void put(qint16 v) { value(v); }
    void put(qint32 v) { value(v); }
    void put(float v) { value(v); }
    void put(double v) { value(v); }
    void put(const QString& v)
    {
        const auto n = static_cast<qint64>(v.size());
        const std::size_t chars = static_cast<std::size_t>(n) * sizeof(QChar);
        if (!m_comparing) {
            bytes(&n, sizeof n);
            bytes(v.constData(), chars);
            return;
        }
        if (!m_same) return;
        qint64 was = -1;
        if (m_size + sizeof was <= m_against.size()) std::memcpy(&was, m_against.data() + m_size, sizeof was);
        const std::size_t wasChars = static_cast<std::size_t>(std::max<qint64>(was, 0)) * sizeof(QChar);
        if (was < 0 || m_size + sizeof was + wasChars > m_against.size()) {
            m_same = false;
            return;
        }
        const char* at = m_against.data() + m_size + sizeof was;
        if (was != n || (chars > 0 && std::memcmp(at, v.constData(), chars) != 0)) {
            QString kept(static_cast<qsizetype>(was), Qt::Uninitialized);
            if (wasChars > 0) std::memcpy(kept.data(), at, wasChars);
            m_same = sameText(v, kept);
        }
        m_size += sizeof was + wasChars;
    }
    // Values held apart from any writer (a window's own table, no padding
    // in it), compared bit for bit.
    template <class T>
        requires std::has_unique_object_representations_v<T>
    void putValues(const T* p, std::size_t n)
    {
        const std::size_t size = n * sizeof(T);
        if (size == 0) return;
        if (!m_comparing) {
            bytes(p, size);
            return;
        }
        m_same = m_same && m_size + size <= m_against.size() && std::memcmp(m_against.data() + m_size, p, size) == 0;
        m_size += size;
    }
    // Values from..to of a table of numbers (a GrowArr), as put one by one.
    template <class A>
        requires requires(const A& a) { a.getRun(0, nullptr, 0); }
    void putRun(const A& a, int from, int to)
    {
        using T = std::remove_cvref_t<decltype(a[0])>;
        static_assert(A::size() <= 1024);
        T v[A::size()];
        const auto n = static_cast<std::size_t>(to - from + 1);
        a.getRun(static_cast<std::size_t>(from), v, n);
        if (!m_comparing) {
            bytes(v, n * sizeof(T));
        } else if (m_same && m_size + n * sizeof(T) <= m_against.size() &&
                   std::memcmp(m_against.data() + m_size, v, n * sizeof(T)) == 0) {
            m_size += n * sizeof(T);
        } else {
            for (std::size_t k = 0; k < n; ++k) value(v[k]);
        }
    }
    // The image made.
    std::string_view made() const { return {m_buffer.get(), m_size}; }
    std::string take() const { return std::string(made()); }
    // Whether what was written writes what the image given was made of.
    bool matches() const { return m_same && m_size == m_against.size(); }

private:
    template <class T>
    void value(T v)
    {
        if (!m_comparing) {
            bytes(&v, sizeof v);
            return;
        }
        if (!m_same) return;
        if (m_size + sizeof v > m_against.size()) {
            m_same = false;
            return;
        }
        if (std::memcmp(m_against.data() + m_size, &v, sizeof v) != 0) {
            T kept;
            std::memcpy(&kept, m_against.data() + m_size, sizeof kept);
            m_same = sameText(v, kept);
        }
        m_size += sizeof v;
    }
    template <class T>
    static bool sameText(const T& a, const T& b)
    {
        RecordOut x, y;
        x.put(a);
        y.put(b);
        return x.bytes() == y.bytes();
    }
    void bytes(const void* p, std::size_t n)
    {
        if (n == 0) return;
        if (m_size + n > m_capacity) grow(n);
        std::memcpy(m_buffer.get() + m_size, p, n);
        m_size += n;
    }
    void grow(std::size_t n)
    {
        const std::size_t capacity = std::max(2 * m_capacity, m_size + n + 65536);
        std::unique_ptr<char[]> buffer(new char[capacity]);
        if (m_size > 0) std::memcpy(buffer.get(), m_buffer.get(), m_size);
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    }
    std::string_view m_against; // the image compared with
    bool m_comparing = false;
    bool m_same = true;
    std::unique_ptr<char[]> m_buffer; // the image made, in its first m_size bytes
    std::size_t m_capacity = 0;
    std::size_t m_size = 0; // bytes made, or of the image given compared
};

// The walk of a writer, with what it writes going to `Out`: the record
// file's text (RecordOut, LayoutWriter) or its image (RecordImage,
// LayoutImager), the same values in the same order.
template <class Out>
class LayoutWriterTo {
public:
    static constexpr bool reading = false;
    explicit LayoutWriterTo(Out& out) : m_out(out) {}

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
    template <class C, class F>
    void whole(const C& c, qint64 size, F&& row)
    {
        const C n = c == size ? c : C(0);
        m_out.put(n);
        for (int k = 0; k < n; ++k) row(k);
    }
    template <class A>
    void run(const A& a, int from, int to)
    {
        if constexpr (requires { m_out.putRun(a, from, to); })
            m_out.putRun(a, from, to);
        else
            for (int k = from; k <= to; ++k) m_out.put(a[k]);
    }
    void trailing() {}
    void end() {}

private:
    Out& m_out;
};
using LayoutWriter = LayoutWriterTo<RecordOut>;
using LayoutImager = LayoutWriterTo<RecordImage>;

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

// The image of what it writes, through `layout(LayoutImager&)`, made or
// compared by `image` (RecordImage); as a text of its own.
template <class Layout>
void layoutImage(RecordImage& image, Layout&& layout)
{
    LayoutImager io(image);
    layout(io);
}

template <class Layout>
std::string layoutImage(Layout&& layout)
{
    RecordImage image;
    layoutImage(image, std::forward<Layout>(layout));
    return image.take();
}
