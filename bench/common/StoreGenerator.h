// Generated record files, value by value in each file's layout, for the
// benchmarks (a full-size store), the fuzz targets (small valid seeds) and
// the crash-safe save test (large files).
//
// The content is deterministic: the same size gives the same bytes. Every
// value is written with its declared type by the record codec, so a faithful
// reader followed by its writer gives back exactly these bytes.
//
// Header-only, so each of those programs takes it without a library of its
// own.
#pragma once

#include "RecordCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace storegen {

// How full a generated file is: Full for a busy store at its limits, Small
// for seeds of a few rows.
enum class Size { Small, Full };

class Gen {
public:
    explicit Gen(quint32 seed) : m_state(seed ? seed : 1) {}

    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int num(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<quint32>(hi - lo + 1)); }

    void i16(qint64 v) { m_out.i16(static_cast<qint16>(v)); }
    void i32(qint64 v) { m_out.i32(static_cast<qint32>(v)); }
    void f32(float v)
    {
        if (decimalTexts().f32.isEmpty()) m_out.f32(v); else m_out.text(decimalTexts().f32);
    }
    void f64(double v)
    {
        if (decimalTexts().f64.isEmpty()) m_out.f64(v); else m_out.text(decimalTexts().f64);
    }

    // When set, every float32 (float64) field of a generated file holds this
    // text in place of its value: tests look at how the readers take it.
    struct DecimalTexts {
        QString f32, f64;
    };
    static DecimalTexts& decimalTexts()
    {
        static DecimalTexts t;
        return t;
    }
    void text(const QString& v) { m_out.text(v); }

    // Random values of the kinds the files hold.
    void ri16(int lo, int hi) { i16(num(lo, hi)); }
    void ri32(int lo, int hi) { i32(num(lo, hi)); }
    void money() { f64(num(0, 2000000) / 100.0); }    // yen with a fraction
    void count() { f64(num(0, 40) / 2.0); }           // nominations, hours
    void rate() { f32(static_cast<float>(num(0, 10000)) / 7.0f); }
    void rate64() { f64(num(0, 10000) / 7.0); }
    void name(int i) { text(word(i) + QString::number(i)); }
    void phrase(int i) { text(word(i) + QStringLiteral("　") + word(i + 3) + QStringLiteral(" ﾒﾓ ") + QString::number(i)); }
    void empty() { text(QString()); }

    static QString word(int i)
    {
        static const QStringList words = {
            QStringLiteral("さくら"), QStringLiteral("あやか"), QStringLiteral("東京都"), QStringLiteral("港区"),
            QStringLiteral("六本木"), QStringLiteral("山田花子"), QStringLiteral("ﾚｷﾞｭﾗｰ"), QStringLiteral("Lumière"),
            QStringLiteral("みずほ銀行"), QStringLiteral("渋谷支店"), QStringLiteral("普通"), QStringLiteral("ボトル"),
            QStringLiteral("ドリンク"), QStringLiteral("フルーツ"), QStringLiteral("送迎∨∧あり"), QStringLiteral("Cash")};
        return words[static_cast<qsizetype>(i) % words.size()];
    }

    const QByteArray& bytes() const { return m_out.bytes(); }

private:
    quint32 m_state;
    RecordOut m_out;
};

inline int pick(Size s, int small, int full) { return s == Size::Full ? full : small; }

// The employees of the generated roster (meibo): IDs 1000 .. 1000 + staff - 1.
inline int staff(Size s) { return pick(s, 2, 1000); }

// ---- Root list files

inline QByteArray ttid(Size)
{
    Gen g(11);
    for (int i = 0; i < 10; ++i) g.ri32(0, 100000);
    return g.bytes();
}

inline QByteArray misena(Size s)
{
    Gen g(12);
    const int n = pick(s, 2, 301);
    g.i32(n);
    for (int r = 0; r < n; ++r) { g.name(r); g.i32(r + 1); }
    for (int r = 0; r < n; ++r) { g.name(r + 2); g.name(r + 3); g.name(r + 4); g.phrase(r); g.ri32(0, 0); g.empty(); }
    for (int r = 0; r < n; ++r) g.text(QStringLiteral("106-0032"));
    return g.bytes();
}

inline QByteArray nameIdList(Size s, quint32 seed, int full, bool int16Count)
{
    Gen g(seed);
    const int n = pick(s, 2, full);
    if (int16Count) g.i16(n); else g.i32(n);
    for (int r = 0; r < n; ++r) { g.name(r); g.i32(r + 1); }
    return g.bytes();
}
inline QByteArray kanri(Size s) { return nameIdList(s, 13, 301, false); }
inline QByteArray kouza(Size s) { return nameIdList(s, 14, 301, false); }
inline QByteArray tekiyou(Size s) { return nameIdList(s, 15, 2001, true); }

inline QByteArray siire(Size s)
{
    Gen g(16);
    const int n = pick(s, 2, 501);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.name(r); g.i32(r + 1); g.ri16(0, 1); g.ri16(0, 31); }
    for (int r = 0; r < n; ++r) g.ri32(0, 300);
    for (int r = 0; r < n; ++r) g.ri16(0, 31);
    return g.bytes();
}

inline QByteArray ty(Size s)
{
    Gen g(17);
    const int n = pick(s, 2, 2001);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.name(r); g.i32(r + 1); g.ri32(1, 16); }
    return g.bytes();
}

inline QByteArray opt(Size s)
{
    Gen g(18);
    const int n = pick(s, 2, 1001);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.i16(1989 + r / 12); g.i16(1 + r % 12); g.i16(1); g.ri16(0, 10); }
    g.ri16(0, 1);
    g.ri16(0, 1);
    return g.bytes();
}

inline QByteArray passw(Size)
{
    Gen g(19);
    g.text(QStringLiteral("argon2id:JGFyZ29uMmlkJHY9MTkkbT02NTUzNix0PTIscD0xJA=="));
    g.i16(1);
    g.empty();
    return g.bytes();
}

// ---- Look-up list files

inline QByteArray gkitem(Size s)
{
    Gen g(21);
    const int banks = pick(s, 2, 51), branches = pick(s, 2, 51), kinds = pick(s, 2, 4);
    g.i32(banks);
    g.i32(kinds);
    for (int b = 0; b < banks; ++b) {
        g.name(b + 8);
        g.i32(branches);
        for (int t = 0; t < branches; ++t) {
            g.name(t + 9);
            for (int k = 0; k < kinds; ++k) g.f64(k == 1 ? 0.5 : 0.0);
        }
    }
    for (int k = 0; k < kinds; ++k) g.name(k + 10);
    return g.bytes();
}

inline QByteArray sitem(Size s)
{
    Gen g(22);
    const int l1 = pick(s, 2, 47), l2 = pick(s, 2, 30), l3 = pick(s, 2, 40);
    g.i32(l1);
    for (int a = 0; a < l1; ++a) {
        g.name(a + 2);
        g.i32(l2);
        for (int c = 0; c < l2; ++c) {
            g.name(c + 3);
            g.i32(l3);
            for (int t = 0; t < l3; ++t) { g.name(t + 4); g.f64(t % 5 == 0 ? 1.25 : 0.0); }
        }
    }
    return g.bytes();
}

inline QByteArray hmitem(Size s)
{
    Gen g(23);
    const int n = pick(s, 2, 51);
    g.i32(n);
    for (int r = 0; r < n; ++r) g.name(r + 3);
    return g.bytes();
}

inline QByteArray msf(Size)
{
    Gen g(24);
    for (int i = 0; i < 11; ++i) {
        if (i < 8) g.text(QStringLiteral("IPAGothic")); else g.empty();
    }
    return g.bytes();
}

inline QByteArray mt(Size)
{
    Gen g(25);
    for (int d = 1; d <= 31; ++d) g.i16(d % 7 == 0 ? 1 : 0);
    return g.bytes();
}

// ---- Store settings files

inline QByteArray kinmu(Size s)
{
    Gen g(31);
    const int n = pick(s, 2, 101);
    g.i16(n);
    for (int r = 0; r < n; ++r) {
        g.i32(r + 1); g.name(r); g.text(QStringLiteral("◎"));
        g.ri16(0, 24); g.ri16(0, 59); g.ri16(0, 24); g.ri16(0, 59); g.ri16(0, 9);
    }
    return g.bytes();
}

inline QByteArray simebi(Size)
{
    Gen g(32);
    g.i16(20); g.i16(25); g.i16(0); g.i16(31);
    return g.bytes();
}

inline QByteArray kesan(Size)
{
    Gen g(33);
    g.i16(3); g.i16(31);
    return g.bytes();
}

inline QByteArray smbk(Size s)
{
    Gen g(34);
    const int n = pick(s, 2, 1001);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.i16(r * 10); g.rate(); }
    g.ri16(0, 1);
    return g.bytes();
}

inline QByteArray odbk(Size s)
{
    Gen g(35);
    const int n = pick(s, 2, 1001);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.i16(r * 10); g.rate(); }
    g.ri16(0, 1);
    for (int r = 0; r < n; ++r) g.rate();
    return g.bytes();
}

inline QByteArray frt(Size s)
{
    Gen g(36);
    const int n = pick(s, 2, 100); // items; the file holds one row more
    g.i16(n);
    for (int r = 0; r <= n; ++r) {
        g.name(r + 11); g.i16(r + 1); g.ri16(0, 1000); g.ri32(-100000, 100000); g.rate();
    }
    for (int r = 0; r <= n; ++r) g.ri16(0, 2);
    return g.bytes();
}

// ---- Salary settings

inline QByteArray hkyuyo(Size s)
{
    Gen g(41);
    const int rows = pick(s, 2, 201);
    auto col = [&] { for (int r = 0; r < rows; ++r) g.rate64(); };
    for (int t = 0; t < 4; ++t) {
        g.i32(rows);
        for (int r = 0; r < rows; ++r) { g.f64(r * 10); g.f64(2000 + r * 50); g.rate64(); }
    }
    g.ri32(0, 5000); g.ri32(0, 5000);
    for (int k = 0; k <= 30; ++k) g.money();
    for (int k = 0; k <= 10; ++k) { g.ri32(0, 2); g.ri32(0, 1); }
    g.ri32(0, 5000);
    // trailing part
    g.ri32(0, 1);
    for (int k = 0; k <= 3; ++k)
        for (int sc = 0; sc < 6; ++sc) g.ri32(0, 5000);
    g.ri16(0, 1);
    for (int k = 31; k <= 35; ++k) g.money();
    for (int t = 0; t < 4; ++t) col(); // c3
    g.ri16(0, 1);
    for (int k = 36; k <= 50; ++k) g.money();
    for (int k = 0; k <= 4; ++k) { g.ri16(0, 100); g.ri16(0, 100); }
    g.money();
    for (int k = 0; k <= 5; ++k) { g.ri32(0, 10000); g.ri32(0, 10); g.ri32(0, 5000); }
    for (int k = 11; k <= 20; ++k) { g.ri32(0, 2); g.ri32(0, 1); }
    for (int t = 0; t < 4; ++t) col(); // c4
    for (int t = 4; t < 8; ++t) {
        g.i32(rows);
        for (int r = 0; r < rows; ++r) { g.f64(r * 10); g.f64(10000 + r * 100); g.rate64(); g.rate64(); g.rate64(); }
    }
    g.ri32(0, 20000); g.ri32(0, 5000);
    for (int t = 0; t < 8; ++t) col(); // c5
    for (int t = 0; t < 8; ++t)
        for (int r = 0; r < rows; ++r) { g.rate64(); g.rate64(); g.rate64(); } // c6..c8
    g.ri16(0, 1);
    // The blocks of the current format: 36 guaranteed hourly wages and the
    // transport allowance per day.
    for (int k = 0; k <= 35; ++k) g.f64(1000 + k * 10);
    g.money();
    return g.bytes();
}

// ---- Roster and customers

inline QByteArray meibo(Size s)
{
    Gen g(51);
    const int n = staff(s), hist = pick(s, 2, 3);
    g.i32(n);
    for (int p = 0; p < n; ++p) {
        g.name(p); g.i32(1000 + p); g.text(QStringLiteral("/home/office/photos/") + QString::number(p) + ".jpg");
        for (int j = 0; j <= 5; ++j) { if (j == 0) g.phrase(p); else g.empty(); g.ri32(0, 3); }
        for (int j = 0; j <= 10; ++j) { g.ri32(0, 2030); g.ri32(0, 12); g.ri32(0, 31); }
        for (int j = 0; j <= 19; ++j) g.ri32(0, 51);
        g.name(p + 1);
        for (int j = 0; j <= 61; ++j) { if (j < 13 || j == 49 || j == 50 || j == 51 || j == 56 || j == 57) g.name(p + j); else g.empty(); }
        g.i16(0); // in service: every employee works
        g.name(2); g.name(3); g.name(4);
        for (int j = 0; j < 5; ++j) g.empty();
    }
    for (int p = 0; p < n; ++p) for (int j = 0; j <= 6; ++j) g.ri16(0, 101);
    auto history = [&](bool day) {
        for (int p = 0; p < n; ++p) {
            g.i16(hist);
            for (int e = 0; e < hist; ++e) { g.i16(2000 + e); g.ri16(1, 12); if (day) g.ri16(1, 28); g.money(); }
        }
    };
    history(true);
    for (int p = 0; p < n; ++p) { g.ri16(0, 1); g.f64(g.num(0, 5)); }
    for (int p = 0; p < n; ++p) { g.ri16(0, 1); for (int j = 0; j <= 10; ++j) g.money(); }
    for (int p = 0; p < n; ++p) g.money();
    for (int p = 0; p < n; ++p) g.ri16(0, 4);
    history(false);
    for (int p = 0; p < n; ++p) g.ri16(0, 1);
    for (int p = 0; p < n; ++p) g.ri32(0, 5000);
    for (int p = 0; p < n; ++p) { g.name(8); g.name(9); g.name(10); g.text(QStringLiteral("1234567")); }
    for (int p = 0; p < n; ++p) g.ri32(0, 51);
    history(true);
    for (int b = 0; b < 4; ++b) for (int p = 0; p < n; ++p) g.ri16(0, 1);
    for (int p = 0; p < n; ++p) { g.ri16(0, 1); g.ri16(0, 1); g.ri16(0, 1); }
    for (int p = 0; p < n; ++p) g.rate();
    return g.bytes();
}

inline QByteArray meibok(Size s)
{
    Gen g(52);
    const int n = pick(s, 2, 5000);
    g.i32(n);
    for (int c = 0; c < n; ++c) {
        g.name(c); g.i32(5000 + c);
        for (int j = 0; j <= 2; ++j) { g.ri32(0, 2030); g.ri32(0, 12); g.ri32(0, 31); }
        for (int j = 0; j <= 10; ++j) { if (j == 1 || j > 6) g.empty(); else g.phrase(c + j); }
        for (int j = 0; j <= 3; ++j) { g.ri32(0, 11); g.ri32(0, 1); }
        g.name(2); g.name(3); g.name(4); g.empty();
    }
    return g.bytes();
}

// ---- Month files

// The employee in row `row` of day `day`'s attendance: the attendance turns
// over the whole roster, each day the next `attendees` of it, so every
// employee works (at 200 a day out of 1,000, every fifth day).
inline int attendeeId(Size s, int day, int row, int attendees)
{
    return 1000 + ((day - 1) * attendees + row) % staff(s);
}

// A daily-report month: every day with `attendees` rows (taken in turn from
// the whole roster, each with nominations, hours and orders), `items` order
// items and full fine, payout, bank, credit and try-out lists of that day's
// attendees.
inline QByteArray nippou(Size s)
{
    Gen g(61);
    const int n = pick(s, 2, 200), items = pick(s, 2, 100), lines = pick(s, 1, 51);
    g.money(); g.money();
    for (int d = 1; d <= 31; ++d) {
        for (int i = 0; i <= 24; ++i) g.money();
        g.i32(0); g.ri32(0, 4); g.ri32(1, 300);
        g.i32(n);
        for (int j = 0; j < n; ++j) {
            g.i32(attendeeId(s, d, j, n));
            g.count(); g.count(); g.count(); g.count(); g.money(); g.ri32(0, 9); g.ri32(0, 9);
        }
        for (int list = 0; list < 3; ++list) {
            g.i32(lines);
            for (int e = 0; e < lines; ++e) { g.i32(attendeeId(s, d, e, n)); g.ri32(0, 120); }
        }
        g.i32(lines);
        for (int e = 0; e < lines; ++e) { g.i32(attendeeId(s, d, e, n)); g.phrase(e); g.ri32(0, 10000); }
    }
    for (int d = 1; d <= 31; ++d) for (int j = 0; j < n; ++j) g.count();                      // T1
    for (int d = 1; d <= 31; ++d) for (int j = 0; j < n; ++j) g.text(QStringLiteral("◎20:00～01:30")); // T2
    for (int d = 1; d <= 31; ++d) { g.i16(lines); for (int e = 0; e < lines; ++e) { g.ri32(-1, 500); g.money(); } } // T3
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < lines; ++e) g.ri16(0, 1);              // T4
    for (int list = 0; list < 3; ++list)                                                       // T5..T7
        for (int d = 1; d <= 31; ++d) { g.i16(lines); for (int e = 0; e < lines; ++e) { g.ri32(1, 300); g.money(); } }
    for (int d = 1; d <= 31; ++d) { g.i16(lines); for (int e = 0; e < lines; ++e) { g.money(); g.money(); } } // T8
    for (int d = 1; d <= 31; ++d) for (int i = 25; i <= 40; ++i) g.money();                  // T9
    for (int d = 1; d <= 31; ++d) for (int j = 0; j < n; ++j) { g.ri32(0, 9); g.ri32(0, 9); g.ri32(0, 9); } // T10
    // The spare values beside the order counts depend on the row only, as
    // the month buffer keeps one set per row.
    auto yobiS = [](int j, int k) { return static_cast<float>((j * 7 + k) % 13) / 4.0f; };
    auto order = [&](int k) { return k < items ? static_cast<float>(g.num(0, 12)) / 2.0f : 0.0f; };
    for (int d = 1; d <= 31; ++d)                                                              // T11
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k <= 50; ++k) g.f32(order(k));
            for (int k = 1; k <= 50; ++k) g.f32(yobiS(j, k));
        }
    for (int d = 1; d <= 31; ++d) for (int k = 0; k <= 100; ++k) g.i32(k < items ? k + 1 : 0); // T12
    for (int d = 1; d <= 31; ++d)                                                              // T13
        for (int j = 0; j < n; ++j) {
            for (int k = 51; k <= 100; ++k) g.f32(order(k));
            for (int k = 51; k <= 100; ++k) g.f32(yobiS(j, k));
        }
    for (int d = 1; d <= 31; ++d) g.i16(d % 7 == 0 ? 1 : 0); // T14
    // T15: the identities of each day's lines (the four lists' in turn), kept
    // whole: the count, the lines' identities, the day's largest.
    for (int d = 1; d <= 31; ++d) {
        g.i32(4 * lines + 1);
        for (int e = 0; e < 4 * lines; ++e) g.i32(4 * lines - e);
        g.i32(4 * lines + 3);
    }
    for (int d = 1; d <= 31; ++d) g.i16(d % 3);              // T16: each day's kind of 前日残現金
    return g.bytes();
}

inline QByteArray meisai(Size s)
{
    Gen g(62);
    const int n = pick(s, 2, 500);
    g.i32(n);
    for (int r = 0; r < n; ++r) {
        g.i32(1000 + r); g.name(r); g.ri32(0, 51); g.ri32(0, 1); g.ri32(0, 1); g.ri32(0, 1);
        for (int i = 0; i < 4 * 2 * 10; ++i) g.money();
    }
    auto block = [&](int perRecord, bool f32) {
        for (int r = 0; r < n; ++r)
            for (int i = 0; i < perRecord; ++i) { if (f32) g.rate(); else g.money(); }
    };
    block(1, false);          // T1
    block(4 * 2 * 5, false);  // T2
    block(4 * 15, false);     // T3
    block(4, true);           // T4
    block(8, true);           // T5
    block(3 * 95, false);     // T6
    block(2, true);           // T7
    block(101 + 6, true);     // T8
    block(6, true);           // T9
    block(2 * 107, true);     // T10
    block(2 * 6, true);       // T11
    block(3, true);           // T12
    // T13: the order items of the slots, those of frt(s) (IDs 1..n).
    const int items = pick(s, 2, 100);
    for (int r = 0; r < n; ++r) {
        g.i16(items);
        for (int k = 0; k < items; ++k) g.i32(k + 1);
    }
    // T14: the insurances each payslip was saved with (every other one, the
    // first, saved before they were kept: none).
    for (int r = 0; r < n; ++r) {
        const bool kept = r % 2 == 1;
        g.i16(kept ? 4 : 0);
        if (kept)
            for (int k = 0; k < 4; ++k) g.money();
    }
    // T15: what each payslip's income tax was worked out with (as T14: every
    // other one; the taxation, the declaration and the dependants).
    for (int r = 0; r < n; ++r) {
        const bool kept = r % 2 == 1;
        g.i16(kept ? 3 : 0);
        if (kept) {
            g.i16(r % 4 == 1 ? 1 : 0);
            g.i16(1);
            g.f64(r % 8);
        }
    }
    // T16: what each payslip was paid under (as T14: every other one; the
    // store's pay cycle and closing day, hkyuyo(s) and simebi(s): once a
    // month, to the month's end; the wage cells shown).
    for (int r = 0; r < n; ++r) {
        const bool kept = r % 2 == 1;
        g.i16(kept ? 4 : 0);
        if (kept) {
            g.i16(0);
            g.i16(31);
            g.i16(1);
            g.i16(r % 3 == 0 ? 0 : 1);
        }
    }
    return g.bytes();
}

inline QByteArray siwake(Size s)
{
    Gen g(63);
    const int n = pick(s, 2, 400);
    for (int d = 1; d <= 31; ++d) {
        g.i16(n);
        for (int e = 0; e < n; ++e) { g.ri32(-1, 500); g.money(); g.ri32(0, 1); g.ri32(1, 2000); }
    }
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.ri32(0, 2000);
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.phrase(e);
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.ri16(0, 1);
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.ri16(0, 4);
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) { g.ri16(0, 4); g.ri16(0, 4); }
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.money();
    // T7, T8: the entries the sales report booked (every fourth), with what they were booked as.
    for (int d = 1; d <= 31; ++d) for (int e = 0; e < n; ++e) g.i16(e % 4 == 0 ? 100 + e % 51 : 0);
    for (int d = 1; d <= 31; ++d)
        for (int e = 0; e < n; ++e) {
            if (e % 4 == 0) g.text(QStringLiteral("1/2/0/1/%1/3000/0/5/0/").arg(e));
            else g.empty();
        }
    // T9: what the sales report's last booking of each day took in (those lines).
    for (int d = 1; d <= 31; ++d) {
        g.i16(1);
        g.i16((n + 3) / 4);
        for (int e = 0; e < n; e += 4) {
            g.i16(100 + e % 51);
            g.text(QStringLiteral("1/2/0/1/%1/3000/0/5/0/").arg(e));
        }
    }
    // T10: each day names its lines by their identities: the entries' (those
    // booked) and the booked lines'.
    for (int d = 1; d <= 31; ++d) {
        g.i16(1);
        for (int e = 0; e < n; ++e) g.i32(e % 4 == 0 ? e / 4 + 1 : 0);
        for (int e = 0; e < n; e += 4) g.i32(e / 4 + 1);
    }
    return g.bytes();
}

// A shift plan of every employee.
inline QByteArray sif(Size s)
{
    Gen g(64);
    const int n = staff(s);
    g.i16(n);
    for (int r = 0; r < n; ++r) {
        g.i16(1000 + r);
        for (int d = 1; d <= 31; ++d) {
            g.ri32(0, 100); g.i32(0); g.i32(0);
            g.ri16(0, 23); g.ri16(0, 23); g.ri16(0, 59); g.ri16(0, 59);
            for (int k = 0; k < 8; ++k) g.i16(0);
        }
    }
    return g.bytes();
}

inline QByteArray vdat(Size s)
{
    Gen g(65);
    const int n = pick(s, 2, 801);
    g.i16(n);
    for (int r = 0; r < n; ++r) { g.i32(r < 2 ? 2 : 4); g.i32(r < 2 ? r : r - 2); g.money(); }
    return g.bytes();
}

inline QByteArray sk(Size)
{
    Gen g(66);
    for (int r = 0; r <= 30; ++r) for (int c = 0; c < 4; ++c) g.ri32(-100000, 1000000);
    return g.bytes();
}

} // namespace storegen
