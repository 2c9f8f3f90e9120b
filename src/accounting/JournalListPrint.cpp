#include "JournalListPrint.h"

#include "JournalTotals.h"
#include "Printer.h"

namespace {

constexpr double kRight = 3120;
constexpr double kCharWidth = 14;

void text(Printer& p, double x, double y, const QString& t)
{
    if (t.isEmpty()) return;
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(t);
}

void rightAligned(Printer& p, double edge, double y, const QString& t)
{
    text(p, edge - kCharWidth * t.size(), y, t);
}

void pageHead(Printer& p, const JournalListPrintJob& job)
{
    p.setCurrentX(500);
    p.setCurrentY(50);
    p.setFontSize(12);
    p.Print(job.heading);
    p.setFontSize(8);
    static const QStringList heads = {QStringLiteral("日付"),     QStringLiteral("税抜き額"),
                                      QStringLiteral("税抜き額計"), QStringLiteral("消費税"),
                                      QStringLiteral("消費税累計"), QStringLiteral("金額"),
                                      QStringLiteral("金額計"),   QStringLiteral("どこから"),
                                      QStringLiteral("どこへ")};
    static const double headX[9] = {110, 320, 610, 900, 1190, 1480, 1770, 2060, 2640};
    for (int c = 0; c < 9; ++c) text(p, headX[c], 200, heads[c]);
    p.Line(job.left, 290, kRight, 290);
}

void pageClose(Printer& p, const JournalListPrintJob& job, double y)
{
    p.setDrawWidth(1);
    for (int i = 0; i <= 6; ++i) p.Line(290 * i + 220, 150, 290 * i + 220, y + 330);
    p.Line(2540, 150, 2540, y + 330);
    p.setDrawWidth(4);
    p.Line(job.left, 150, kRight, y + 330, -1, LineKind::Box);
    p.setDrawWidth(1);
}

} // namespace

void printJournalList(Printer& p, const JournalListPrintJob& job)
{
    p.setFontSize(8);
    p.Scale(0, 0, 3200, 4000);
    double y = 0;
    pageHead(p, job);
    int k = -1;
    for (const auto& row : job.rows) {
        if (++k == 33) {
            pageClose(p, job, y);
            p.NewPage();
            k = 0;
            pageHead(p, job);
        }
        y = 100.0 * k + 60;
        text(p, job.dateX, y + 240, row[0]);
        for (int c = 1; c <= 6; ++c) rightAligned(p, 290.0 * c + 200, y + 240, row[size_t(c)]);
        text(p, 1970, y + 240, row[7]);
        text(p, 2550, y + 240, row[8]);
        p.Line(job.left, y + 330, kRight, y + 330);
    }
    pageClose(p, job, y);

    text(p, 110, y + 340, QStringLiteral("合計"));
    rightAligned(p, 780, y + 340, journalMoney(job.totalZeinuki));
    rightAligned(p, 1360, y + 340, journalMoney(job.totalZei));
    rightAligned(p, 1940, y + 340, journalMoney(job.totalGaku));
    p.setDrawWidth(1);
    for (int i = 0; i <= 6; ++i) p.Line(290 * i + 220, y + 330, 290 * i + 220, y + 430);
    p.setDrawWidth(4);
    p.Line(job.left, y + 330, kRight, y + 430, -1, LineKind::Box);
    p.setDrawWidth(1);
    p.EndDoc();
}
