/*
 * Works out the monthly sales list and writes it as CSV text or onto a printed page. dayValue maps
 * a list column to a stored figure, and anySales and totals build on it. csvText and print instead
 * take a TextTable of finished texts, so they do no arithmetic on the figures. Days, table rows
 * and value columns keep their own numbers as indexes, which leaves row 0 and columns 0 and 1
 * unused.
 */
#include "UitiranList.h"

#include "Months.h"
#include "PrintFit.h"
#include "Printer.h"
#include "Runtime.h"
#include "SalesDayEntered.h"
#include "SharedRoutines.h"

#include <algorithm>

namespace uitiran {

namespace {

// NippouDay.Kingaku element of each value column; -1 the day's fines.
constexpr std::array<int, kLastCol + 1> kElement = {0, 0, 7, 21, 12, 13, 14, 17, 16, 15, 19, 18, 4, -1, 24, 23};

// A negative stored count gives no entries, and one that is too large stops at the size of the Id
// array.
template <class List>
int entries(const List& l)
{
    return std::clamp<int>(l.Count, 0, static_cast<int>(l.Id.size()));
}

// Room kept between a figure and the rules of its box.
constexpr double kGap = 10;

QString title(qint32 year, qint32 month, const QString& store)
{
    return yearMonthCaption(year, month) + QStringLiteral("　") + store;
}

} // namespace

const QStringList& heads()
{
    static const QStringList h = {"総売上", "仮想粗利", "組数",     "客数", "フリー",   "ホス数", "組単",
                                  "客単",   "ホス単",   "女子給概算", "出金", "女子罰金", "体入費", "キャスト時数"};
    return h;
}

const QStringList& totalLabels()
{
    static const QStringList l = {"合計", "上平均", "下平均", "平均"};
    return l;
}

double joshiBakkin(const NippouDay& day)
{
    double s = 0;
    for (const NippouBakkinList* l : {&day.Tikoku, &day.TouKekkin, &day.MuKekkin})
        for (int j = 0; j < entries(*l); ++j) s += l->Value[static_cast<std::size_t>(j)];
    for (int j = 0; j < entries(day.SonotaBakkin); ++j) s += day.SonotaBakkin.Bakkin[static_cast<std::size_t>(j)];
    return s;
}

double dayValue(const NippouDay& day, int col)
{
    const int e = kElement[static_cast<std::size_t>(col)];
    // Only column 13 has no element of its own and is summed from the fine lists; column 2, for
    // example, reads element 7.
    if (e < 0) return joshiBakkin(day);
    // A day not entered shows nothing of the report, whatever was worked
    // out into it.
    return salesDayFigure(day, e);
}

bool anySales(const Arr<NippouDay, 31>& days, int nissu)
{
    // Any non-zero value counts, negative ones included; a nissu of 0 or less gives false.
    for (int d = 1; d <= std::min(nissu, 31); ++d)
        for (int c = kFirstCol; c <= kLastCol; ++c)
            if (dayValue(days[static_cast<std::size_t>(d)], c) != 0) return true;
    return false;
}

// Sums each column over the month and over both halves, then divides by the counted days. With
// sales of 100 on day 1, 0 on day 2 and 300 on day 16, the counts are 1, 1 and 2, so the sales
// column gets total 400 and averages 100, 300 and 200.
TotalRows totals(const Arr<NippouDay, 31>& days, int nissu)
{
    const int n = std::clamp(nissu, 0, 31);
    std::array<double, kLastCol + 1> all{}, first{}, second{};
    qint16 cAll = 0, cFirst = 0, cSecond = 0;
    for (int d = 1; d <= n; ++d) {
        const NippouDay& day = days[static_cast<std::size_t>(d)];
        for (int c = kFirstCol; c <= kLastCol; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const double v = dayValue(day, c);
            all[k] += v;
            (d <= 15 ? first : second)[k] += v;
            // Only the sales column counts days, so all columns share one divisor. A day without
            // sales still adds its other values to the sums.
            if (c == kFirstCol && v > 0) {
                ++cAll;
                ++(d <= 15 ? cFirst : cSecond);
            }
        }
    }
    TotalRows r;
    for (int c = kFirstCol; c <= kLastCol; ++c) {
        const auto k = static_cast<std::size_t>(c);
        r[0][k] = all[k];
        if (cFirst > 0) r[1][k] = first[k] / cFirst;
        if (cSecond > 0) r[2][k] = second[k] / cSecond;
        if (cAll > 0) r[3][k] = all[k] / cAll;
    }
    // The month's 組単, 客単 and ホス単 from the month's sums.
    const auto ratio = [&](int col, int divisorCol) {
        const double div = all[static_cast<std::size_t>(divisorCol)];
        if (div != 0) r[0][static_cast<std::size_t>(col)] = all[2] / div;
    };
    // Must follow the loop above, which fills these cells with plain sums. Sales of 120000 over 40
    // groups put 3000 into column 8; the average rows keep their values.
    ratio(8, 4);
    ratio(9, 5);
    ratio(10, 7);
    return r;
}

QString cellText(double v) { return Format(v, QStringLiteral("###,##0")); }

QString csvText(const TextTable& t, qint32 year, qint32 month, const QString& store)
{
    const QString eol = QStringLiteral("\r\n");
    QString s = csvField(title(year, month, store)) + eol;
    // The two empty fields stand over the day and weekday columns.
    s += QStringLiteral(",,") + csvLine(heads()) + eol;
    const int n = t.nissu;
    // The second test stops at the end of a table with fewer rows than nissu promises. With n =
    // 30, row 31 takes label 0 and row 34 label 3.
    for (int r = 1; r <= n + 4 && r < static_cast<int>(t.rows.size()); ++r) {
        std::vector<CsvCell> f;
        if (r <= n) {
            f = {figureCell(Str(r)), textCell(weekdayKanji(year, month, r))};
        } else {
            f = {textCell(totalLabels()[r - n - 1]), textCell(QString())};
        }
        for (int c = kFirstCol; c <= kLastCol; ++c)
            f.push_back(figureCell(CommaKesi(t.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
        s += csvLine(f) + eol;
    }
    return s;
}

void print(Printer& p, const TextTable& t, qint32 year, qint32 month, const QString& store)
{
    const int n = t.nissu;
    const int last = std::min(n + 4, static_cast<int>(t.rows.size()) - 1);
    p.setDrawWidth(1);
    p.setFontSize(8);
    // Each row is 70 units high, and the page ends 50 units below the bottom rule. Column c spans
    // 300c - 380 to 300c - 80, so column 2 covers 220 to 520 and column 15 covers 4120 to 4420.
    p.Scale(0, 0, 4450, 70.0 * (n + 4) + 300);
    p.setFontSize(12);
    printAt(p, 1500, 50, title(year, month, store));
    p.setFontSize(8);
    // Labels and heads whole, before the rule right of them.
    const double labelRight = 300.0 * kFirstCol - 380 - kGap;
    for (int d = 1; d <= n; ++d)
        printLeftFitted(p, 70, 60 + kGap, labelRight, 70.0 * d + 180, Str(d) + weekdayKanji(year, month, d));
    for (int i = 0; i < 4; ++i) printLeftFitted(p, 70, 60 + kGap, labelRight, 70.0 * n + 250 + 70 * i, totalLabels()[i]);
    for (int c = kFirstCol; c <= kLastCol; ++c)
        printLeftFitted(p, 300.0 * c - 380, 300.0 * c - 380, 300.0 * c - 80 - kGap, 180, heads()[c - kFirstCol]);
    for (int r = 1; r <= last; ++r) {
        const double y = 70.0 * r + 180;
        for (int c = kFirstCol; c <= kLastCol; ++c) {
            const QString& text = t.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Ends at the column's right edge, inside the rules of its box.
            printRightFitted(p, 300.0 * c - 380 + kGap, 300.0 * c - 80 - kGap, y, text);
        }
        p.Line(60, y - 10, 4430, y - 10);
    }
    const double bottom = 70.0 * (n + 4) + 250;
    p.setDrawWidth(1);
    for (int c = kFirstCol; c <= kLastCol; ++c) p.Line(300.0 * c - 380, 170, 300.0 * c - 380, bottom);
    p.setDrawWidth(4);
    p.Line(60, 170, 4430, bottom, -1, LineKind::Box);
    // The thick rule falls on the thin one drawn above row n + 1 and parts the days from the
    // totals.
    p.Line(60, 70.0 * n + 240, 4430, 70.0 * n + 240);
    p.setDrawWidth(1);
}

} // namespace uitiran
