#include "JournalListPrint.h"

#include "JournalTotals.h"
#include "PrintFit.h"
#include "Printer.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double kRight = 3120;
constexpr double kFontSize = 8;
// Room kept between a text and the rule it stands before.
constexpr double kGap = 4;

// A text as it is printed in its box: its text, x and font size.
struct Placed {
    QString text;
    double x = 0;
    double size = kFontSize;
};

// The font size at which `t`, `width` wide at the font in use, is at most
// `room` wide; `width` becomes its width there.
double sizeToFit(Printer& p, const QString& t, double room, double& width)
{
    const double in = p.FontSize();
    double size = in;
    while (width > room && size > 1) {
        size = std::min(size - 0.1, std::floor(size * room / width * 10) / 10);
        p.setFontSize(size);
        width = p.TextWidth(t);
    }
    p.setFontSize(in);
    return size;
}

// A text printed smaller stands in the middle of its line's height.
void printPlaced(Printer& p, const Placed& t, double y)
{
    if (t.size == p.FontSize()) {
        printAt(p, t.x, y, t.text);
        return;
    }
    const double in = p.FontSize(), line = p.TextHeight();
    p.setFontSize(t.size);
    printAt(p, t.x, y + (line - p.TextHeight()) / 2, t.text);
    p.setFontSize(in);
}

// A column's box between its two rules.
struct Box {
    double left, right;
};

Box columnBox(const JournalListPrintJob& job, int c)
{
    if (c == 0) return {job.left, 220};
    if (c <= 6) return {290.0 * (c - 1) + 220, 290.0 * c + 220};
    if (c == 7) return {1960, 2540};
    return {2540, kRight};
}

// A text starting at x in box b: moved left, then printed smaller, when it
// would reach the rule.
Placed startingAt(Printer& p, const Box& b, double x, const QString& t)
{
    Placed r{t, x, p.FontSize()};
    double w = p.TextWidth(t);
    if (x + w <= b.right - kGap) return r;
    r.x = std::max(b.left + kGap, b.right - kGap - w);
    if (r.x + w > b.right - kGap) {
        r.size = sizeToFit(p, t, b.right - b.left - 2 * kGap, w);
        r.x = b.right - kGap - w;
    }
    return r;
}

// A name starting at x in box b, cut before the rule.
Placed cutAt(Printer& p, const Box& b, double x, const QString& t)
{
    const double room = b.right - kGap - x;
    if (p.TextWidth(t) <= room) return {t, x, p.FontSize()};
    qsizetype fits = 0, over = t.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (p.TextWidth(t.left(mid)) <= room)
            fits = mid;
        else
            over = mid;
    }
    if (fits > 0 && t[fits - 1].isHighSurrogate()) --fits;
    return {t.left(fits), x, p.FontSize()};
}

// A figure ending at `edge` in box b, printed smaller when it would reach
// the box's left rule.
void rightAligned(Printer& p, const Box& b, double edge, double y, const QString& t)
{
    if (t.isEmpty()) return;
    double w = p.TextWidth(t);
    if (edge - w >= b.left + kGap) {
        printAt(p, edge - w, y, t);
        return;
    }
    const double size = sizeToFit(p, t, edge - b.left - kGap, w);
    printPlaced(p, {t, edge - w, size}, y);
}

class Table {
public:
    Table(Printer& p, const JournalListPrintJob& job) : m_p(p), m_job(job) {}

    void pageHead()
    {
        m_p.setFontSize(12);
        printAt(m_p, 500, 50, m_job.heading);
        m_p.setFontSize(kFontSize);
        static const QStringList heads = {QStringLiteral("日付"),     QStringLiteral("税抜き額"),
                                          QStringLiteral("税抜き額計"), QStringLiteral("消費税"),
                                          QStringLiteral("消費税累計"), QStringLiteral("金額"),
                                          QStringLiteral("金額計"),   QStringLiteral("どこから"),
                                          QStringLiteral("どこへ")};
        static const double headX[9] = {110, 320, 610, 900, 1190, 1480, 1770, 2060, 2640};
        for (int c = 0; c < 9; ++c) {
            if (!m_head[size_t(c)]) m_head[size_t(c)] = startingAt(m_p, columnBox(m_job, c), headX[c], heads[c]);
            printPlaced(m_p, *m_head[size_t(c)], 200);
        }
        m_p.Line(m_job.left, 290, kRight, 290);
    }

    void pageClose(double y)
    {
        m_p.setDrawWidth(1);
        for (int i = 0; i <= 6; ++i) m_p.Line(290 * i + 220, 150, 290 * i + 220, y + 330);
        m_p.Line(2540, 150, 2540, y + 330);
        m_p.setDrawWidth(4);
        m_p.Line(m_job.left, 150, kRight, y + 330, -1, LineKind::Box);
        m_p.setDrawWidth(1);
    }

    void row(size_t r, double y)
    {
        for (int c = 0; c < 9; ++c) {
            const QString t = m_job.rows.cell(r, c);
            if (t.isEmpty()) continue;
            if (c >= 1 && c <= 6) {
                rightAligned(m_p, columnBox(m_job, c), 290.0 * c + 200, y, t);
                continue;
            }
            // Dates and names repeat: each is placed once.
            auto& seen = m_left[c == 0 ? 0 : c - 6];
            auto it = seen.constFind(t);
            if (it == seen.cend()) {
                const Box b = columnBox(m_job, c);
                it = seen.insert(t, c == 0 ? startingAt(m_p, b, m_job.dateX, t)
                                           : cutAt(m_p, b, c == 7 ? 1970 : 2550, t));
            }
            printPlaced(m_p, *it, y);
        }
    }

    void totals(double y)
    {
        printPlaced(m_p, startingAt(m_p, columnBox(m_job, 0), 110, QStringLiteral("合計")), y);
        rightAligned(m_p, columnBox(m_job, 2), 780, y, journalMoney(m_job.totalZeinuki));
        rightAligned(m_p, columnBox(m_job, 4), 1360, y, journalMoney(m_job.totalZei));
        rightAligned(m_p, columnBox(m_job, 6), 1940, y, journalMoney(m_job.totalGaku));
    }

private:
    Printer& m_p;
    const JournalListPrintJob& m_job;
    std::array<std::optional<Placed>, 9> m_head;
    std::array<QHash<QString, Placed>, 3> m_left; // dates, from, to
};

} // namespace

void printJournalList(Printer& p, const JournalListPrintJob& job)
{
    p.setFontSize(kFontSize);
    p.Scale(0, 0, 3200, 4000);
    Table table(p, job);
    double y = 0;
    table.pageHead();
    int k = -1;
    for (size_t r = 0; r < job.count; ++r) {
        if (++k == 33) {
            table.pageClose(y);
            p.NewPage();
            k = 0;
            table.pageHead();
        }
        y = 100.0 * k + 60;
        table.row(r, y + 240);
        p.Line(job.left, y + 330, kRight, y + 330);
    }
    table.pageClose(y);

    table.totals(y + 340);
    p.setDrawWidth(1);
    for (int i = 0; i <= 6; ++i) p.Line(290 * i + 220, y + 330, 290 * i + 220, y + 430);
    p.setDrawWidth(4);
    p.Line(job.left, y + 330, kRight, y + 430, -1, LineKind::Box);
    p.setDrawWidth(1);
    p.EndDoc();
}
