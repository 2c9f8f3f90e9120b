// Helpers of the month-file tests: a small value generator, a field
// comparer that names the first difference, and line cutting.
#pragma once

#include "state/GrowArr.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstring>

namespace mft {

// Deterministic values of every declared type, varied but repeatable.
class Gen {
public:
    explicit Gen(quint32 seed) : m_s(seed * 2654435761u + 12345u) {}
    quint32 next()
    {
        m_s ^= m_s << 13;
        m_s ^= m_s >> 17;
        m_s ^= m_s << 5;
        return m_s;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<quint32>(n)); }
    qint16 i16() { return static_cast<qint16>(static_cast<int>(next() % 65536u) - 32768); }
    qint32 i32() { return static_cast<qint32>(next()); }
    // Fractions that have no short decimal form, of both signs.
    float f32() { return static_cast<float>(static_cast<int>(next() % 200001u) - 100000) / 7.0f; }
    double f64() { return static_cast<double>(static_cast<int>(next() % 2000001u) - 1000000) / 3.0; }
    QString text()
    {
        static const char16_t* words[] = {u"", u"ﾐﾕｷ", u"遅刻の罰金", u"A19:00～24:30", u"買出し 氷", u"x"};
        return QString::fromUtf16(words[below(6)]) + (below(2) ? QString::number(below(1000)) : QString());
    }

private:
    quint32 m_s;
};

inline bool same(qint16 a, qint16 b) { return a == b; }
inline bool same(qint32 a, qint32 b) { return a == b; }
inline bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool same(const QString& a, const QString& b) { return a == b; }
template <class T, std::size_t N>
bool same(const std::array<T, N>& a, const std::array<T, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

template <class T, std::size_t U>
bool same(const GrowArr<T, U>& a, const GrowArr<T, U>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

template <class T>
QString where(const T&, const T&)
{
    return QString();
}
template <class T, std::size_t N>
QString where(const std::array<T, N>& a, const std::array<T, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i])) return QString("[%1]").arg(i) + where(a[i], b[i]);
    return QString();
}
template <class T, std::size_t U>
QString where(const GrowArr<T, U>& a, const GrowArr<T, U>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return QString("[%1]").arg(i) + where(a[i], b[i]);
    return QString();
}

// Remembers the first field that differs: "Siharai.Kingaku[3]".
class Differ {
public:
    template <class T>
    void eq(const char* name, const T& a, const T& b)
    {
        if (m_first.isEmpty() && !same(a, b)) m_first = QString::fromLatin1(name) + where(a, b);
    }
    QString first() const { return m_first; }

private:
    QString m_first;
};

// The first n lines of a file (each ended by CR LF).
inline QByteArray firstLines(const QByteArray& bytes, qsizetype n)
{
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        if (nl < 0) return bytes;
        pos = nl + 1;
    }
    return bytes.left(pos);
}

inline qsizetype lineCount(const QByteArray& bytes) { return bytes.count('\n'); }

// n lines of the same value.
inline QByteArray repeatLine(const QByteArray& value, qsizetype n)
{
    QByteArray b;
    for (qsizetype i = 0; i < n; ++i) b += value + "\r\n";
    return b;
}

} // namespace mft
