#include "ItiranOutputs.h"

#include "FlexGridColor.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"

#include <QStringList>

#include <algorithm>
#include <functional>

qint16 CMCnt(const QString& text) { return static_cast<qint16>(text.count(QLatin1Char(','))); }

namespace {

const QString kMoney = QStringLiteral("###,###");
const QString kYen = QStringLiteral("\\###,###");

// Captions of the list print, columns 1..17.
const char* const kPrintCaptions[17] = {"基本給", "指名バック", "ｵｰﾀﾞｰﾊﾞｯｸ", "特別手当", "皆勤手当", "同伴手当",
                                         "遅刻･欠勤", "支給額合計", "諸経費", "寮費", "納税準備金", "日払金",
                                         "共益費", "その他控除", "健康保険等", "控除額合計", "差引支給額"};

// Print column c (1..17) -> list column.
int listColumn(int c) { return c <= 16 ? c + 2 : 20; }

// Right edge of print column c on an employee line.
double lineRight(int c)
{
    if (c <= 10) return 290.0 * c + 711;
    if (c <= 15) return 290.0 * c + 701;
    if (c == 16) return 5361;
    return 5641;
}

void printRight(Printer& pr, const QString& t, double right, double y)
{
    pr.setCurrentX(right - pr.TextWidth(t)); // ends at `right` at the font in use
    pr.setCurrentY(y);
    pr.Print(t);
}

void listPageHeader(Printer& pr, const ItiranList& list)
{
    static const char* const periods[3] = {"月　前半", "月　後半", "月　全期"};
    const int k = list.halves ? (list.kikan < 0 || list.kikan > 2 ? 0 : list.kikan) : 2;
    pr.setCurrentX(1500);
    pr.setCurrentY(50);
    pr.setFontSize(12);
    pr.Print(Str(list.year) + QStringLiteral("年") + Str(list.month) + QString::fromUtf8(periods[k]) + list.store);
    pr.setFontSize(8);
    pr.setCurrentX(290);
    pr.setCurrentY(200);
    pr.Print(QStringLiteral("名前"));
    for (int c = 1; c <= 17; ++c) {
        pr.setCurrentX(290.0 * c + 440);
        pr.setCurrentY(200);
        pr.Print(QString::fromUtf8(kPrintCaptions[c - 1]));
    }
    pr.Line(80, 288, 5660, 288);
    pr.Line(80, 292, 5660, 292);
    pr.setDrawWidth(1);
}

void listPageFrame(Printer& pr, double b)
{
    pr.setDrawWidth(1);
    for (int k = 2; k <= 18; ++k) pr.Line(290.0 * k + 145, 150, 290.0 * k + 145, b + 330);
    pr.setDrawWidth(4);
    pr.Line(80, 150, 5660, b + 330, -1, LineKind::Box);
    pr.setDrawWidth(1);
}

// Every line an output of the list holds, in the list's order: the listed
// employees, then the try-out row as the list shows it when it holds fees the
// totals count.
template <typename Line>
void forEachListedLine(const ItiranList& list, Line&& line)
{
    const ListPeriod period = list.period();
    for (int i = 0; i < static_cast<int>(list.rows.size()); ++i) {
        if (!list.listed(i)) continue;
        const MeisaiGyou& row = list.rows[static_cast<std::size_t>(i)];
        line(row.Namae, itiranCells(row, period));
    }
    if (list.tryOut && (list.tryOut->fees != 0 || list.tryOut->net != 0))
        line(QStringLiteral("体験入店費"), tryOutCells(*list.tryOut));
}

} // namespace

void printItiranList(Printer& pr, const ItiranList& list)
{
    double b = 0;
    pr.setFontSize(8);
    pr.Scale(0, 0, 5750, 4000);
    listPageHeader(pr, list);
    int n = -1;
    auto line = [&](const QString& name, const ItiranCells& cells) {
        ++n;
        if (n == 30) {
            listPageFrame(pr, b);
            pr.NewPage();
            n = 0;
            listPageHeader(pr, list);
        }
        b = 100.0 * n + 60;
        pr.setCurrentX(100);
        pr.setCurrentY(b + 240);
        pr.Print(name);
        for (int c = 1; c <= 17; ++c) {
            const int col = listColumn(c);
            const QString t = !cells.shown[static_cast<std::size_t>(col)]
                                  ? QString()
                                  : Format(cells.v[static_cast<std::size_t>(col)], c == 17 ? kYen : kMoney);
            printRight(pr, t, lineRight(c), b + 240);
        }
        pr.Line(80, b + 330, 5660, b + 330);
    };
    forEachListedLine(list, line);
    listPageFrame(pr, b);

    pr.setCurrentX(200 - 20 * 2);
    pr.setCurrentY(b + 340);
    pr.Print(QStringLiteral("合計"));
    for (int c = 1; c <= 16; ++c)
        printRight(pr, Format(list.goukei[static_cast<std::size_t>(c + 2)], kMoney), 290.0 * c + 711, b + 340);
    printRight(pr, Format(list.goukei[20], kYen), 5641, b + 340);
    pr.setDrawWidth(1);
    for (int k = 2; k <= 18; ++k) pr.Line(290.0 * k + 145, b + 330, 290.0 * k + 145, b + 430);
    pr.setDrawWidth(4);
    pr.Line(80, b + 330, 5660, b + 430, -1, LineKind::Box);
    pr.setDrawWidth(1);
    pr.EndDoc();
}

QString itiranCsvText(const ItiranList& list)
{
    static const char* const captions[17] = {"名前", "基本給", "指名バック", "ｵｰﾀﾞｰﾊﾞｯｸ", "特別手当", "皆勤手当",
                                             "同伴手当", "遅刻･欠勤", "支給額合計", "寮費", "納税準備金", "日払金",
                                             "共益費", "その他控除", "健康保険等", "控除額合計", "差引支給額"};
    // CSV columns 2..17 -> list column.
    static const int cols[16] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20};
    const QString plain = QStringLiteral("######");
    const QString net = list.halves ? plain : QStringLiteral("\\######");
    const QChar cr(13);

    QString text = csvField(Str(list.year) + QStringLiteral("年") + Str(list.month) + QStringLiteral("月　") + list.store) + cr;
    QStringList header;
    for (const char* c : captions) header << QString::fromUtf8(c);
    text += csvLine(header) + cr;

    auto line = [&](const QString& name, const ItiranCells& cells) {
        QStringList f;
        f << name;
        for (int col : cols) {
            const auto cc = static_cast<std::size_t>(col);
            f << (cells.shown[cc] ? Format(cells.v[cc], col == 20 ? net : plain) : QString());
        }
        text += csvLine(f) + cr;
    };
    forEachListedLine(list, line);
    QStringList totals;
    totals << QStringLiteral("合計");
    for (int col : cols) totals << Format(list.goukei[static_cast<std::size_t>(col)], plain);
    text += csvLine(totals) + cr;
    return text;
}

namespace {

void furikomiHead(Printer& pr, int year, int month, const QString& store, bool names)
{
    pr.setCurrentX(1500);
    pr.setCurrentY(50);
    pr.setFontSize(12);
    pr.Print(Str(year) + QStringLiteral("年") + Str(month) + QStringLiteral("月　") + store);
    pr.setFontSize(8);
    const std::pair<double, const char*> caps[] = {
        {150, "銀行名"}, {550, "支店名"}, {850, "口座番号・口座名義"}, {1550, "振り込み額"}};
    for (const auto& [x, t] : caps) {
        pr.setCurrentX(x);
        pr.setCurrentY(180);
        pr.Print(QString::fromUtf8(t));
    }
    if (names) {
        pr.setCurrentX(2150);
        pr.setCurrentY(180);
        pr.Print(QStringLiteral("氏名"));
    }
    pr.Line(60, 150, 2400, 150);
}

void furikomiFrame(Printer& pr, double b)
{
    const double bottom = b + 250;
    pr.setDrawWidth(1);
    for (double x : {60.0, 460.0, 760.0, 1460.0, 1980.0}) pr.Line(x, 150, x, bottom);
    pr.setDrawWidth(4);
    pr.Line(60, 150, 2400, bottom, -1, LineKind::Box);
    pr.setDrawWidth(1);
}

} // namespace

void printFurikomiList(Printer& pr, const std::vector<FurikomiRow>& rows, int year, int month, const QString& store,
                       bool names)
{
    pr.setFontSize(8);
    pr.Scale(0, 0, 2500, 4000);
    furikomiHead(pr, year, month, store, names);
    int counter = 0;
    double b = 0;
    for (const FurikomiRow& r : rows) {
        ++counter;
        if (counter == 35) {
            furikomiFrame(pr, b);
            pr.NewPage();
            furikomiHead(pr, year, month, store, names);
            counter = 1;
        }
        b = 100.0 * counter;
        const double y = b + 180;
        auto at = [&](double x, const QString& t) {
            if (t.isEmpty()) return;
            pr.setCurrentX(x);
            pr.setCurrentY(y);
            pr.Print(t);
        };
        at(80, r.bank);
        at(480, r.branch);
        at(780, r.account);
        at(1950 - pr.TextWidth(r.amount), r.amount); // ends at 1950
        if (names) at(2000, r.name);
        pr.Line(60, b + 150, 2400, b + 150);
    }
    furikomiFrame(pr, b);
    pr.EndDoc();
}

// ============================================================ order list

namespace {

// The figures of one row for the period shown: D sums the halves for 全期,
// N, F and E take their whole-period entries.
struct OrderFigures {
    const MeisaiGyou& row;
    ListPeriod period;
    double D(int a, int i) const
    {
        const auto aa = static_cast<std::size_t>(a), ii = static_cast<std::size_t>(i);
        if (ii > 110) return 0;
        switch (period) {
        case ListPeriod::First: return row.Suuti[aa][1][ii];
        case ListPeriod::Second: return row.Suuti[aa][2][ii];
        case ListPeriod::Whole: return row.Suuti[aa][1][ii] + row.Suuti[aa][2][ii];
        case ListPeriod::Monthly: break;
        }
        return row.Suuti[aa][3][ii];
    }
    std::size_t p() const
    {
        return period == ListPeriod::First ? 1 : period == ListPeriod::Second ? 2 : 3;
    }
    float N(int j) const { return row.SimeiBackUtiwake[p()][static_cast<std::size_t>(j)]; }
    float F(int j) const { return row.Bakkin[p()][static_cast<std::size_t>(j)]; }
    float E(int k) const { return k >= 0 && k <= 100 ? row.ItemBack[p()][static_cast<std::size_t>(k)] : 0.0f; }
};

// The caption of order item k; empty past the items in use (the spare row).
QString itemName(int k)
{
    return k >= 0 && k < std::min<int>(G().FrtCount, 101) ? G().FrtData[static_cast<std::size_t>(k)].Name : QString();
}
bool expenseItem(int k) { return k >= 0 && k <= 100 && G().FrtData[static_cast<std::size_t>(k)].Kakaku < 0; }

QString orderHeading(const ItiranList& list)
{
    static const char* const periods[3] = {"月　前半 ;", "月　後半 ;", "月　全期 ;"};
    const int k = list.halves ? (list.kikan < 0 || list.kikan > 2 ? 0 : list.kikan) : 2;
    return Str(list.year) + QStringLiteral("年") + Str(list.month) + QString::fromUtf8(periods[k]) + list.store;
}

// One column of a sheet: caption, value of a row, pattern, red or not.
struct OrderColumn {
    QString caption;
    std::function<double(const OrderFigures&)> value;
    QString pattern;
    bool red = false;
};

const char* const kCountCaptions[10] = {"勤務日数", "時給･日給", "労働時間", "本指名", "本指名延長",
                                        "場内指名", "同伴", "遅刻（分）", "当日欠勤", "無断欠勤"};
const char* const kAmountCaptions[9] = {"本指名", "本指名延長", "場内指名", "同伴", "遅刻",
                                         "当日欠勤", "無断欠勤", "その他", "罰金合計"};

std::vector<OrderColumn> countColumns(int firstItem, bool firstSheet)
{
    const QString whole = QStringLiteral("###,###"), dec = QStringLiteral("###,###.##");
    std::vector<OrderColumn> cols;
    if (firstSheet) {
        const std::pair<int, int> src[10] = {{1, 1}, {1, 3}, {0, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 9}, {1, 10}, {1, 11}};
        for (int c = 0; c < 10; ++c) {
            const auto [a, i] = src[c];
            cols.push_back({QString::fromUtf8(kCountCaptions[c]), [a, i](const OrderFigures& f) { return f.D(a, i); },
                            c < 2 ? whole : dec});
        }
    }
    for (int k = firstItem; cols.size() < 13; ++k)
        cols.push_back({itemName(k), [k](const OrderFigures& f) { return k <= 101 ? f.D(0, 9 + k) : 0.0; }, dec});
    return cols;
}

std::vector<OrderColumn> amountColumns(int firstItem, bool firstSheet)
{
    const QString yen = QStringLiteral("\\###,###");
    std::vector<OrderColumn> cols;
    if (firstSheet) {
        for (int j = 0; j < 3; ++j)
            cols.push_back({QString::fromUtf8(kAmountCaptions[j]), [j](const OrderFigures& f) { return double(f.N(j)); }, yen});
        cols.push_back({QString::fromUtf8(kAmountCaptions[3]), [](const OrderFigures& f) { return f.D(2, 6); }, yen});
        for (int j = 0; j < 4; ++j)
            cols.push_back({QString::fromUtf8(kAmountCaptions[4 + j]), [j](const OrderFigures& f) { return double(f.F(j)); },
                            yen, true});
        cols.push_back({QString::fromUtf8(kAmountCaptions[8]), [](const OrderFigures& f) { return f.D(2, 7); }, yen, true});
    }
    for (int k = firstItem; cols.size() < 13; ++k)
        cols.push_back({itemName(k), [k](const OrderFigures& f) { return double(f.E(k)); }, yen, expenseItem(k)});
    return cols;
}

void orderHeader(Printer& pr, const ItiranList& list, const std::vector<OrderColumn>& cols)
{
    pr.setCurrentX(1500);
    pr.setCurrentY(50);
    pr.setFontSize(12);
    pr.Print(orderHeading(list));
    pr.setFontSize(8);
    pr.setCurrentX(348);
    pr.setCurrentY(200);
    pr.Print(QStringLiteral("名前"));
    for (int c = 0; c < 13; ++c) {
        pr.setCurrentX(994 + 348.0 * c);
        pr.setCurrentY(200);
        pr.Print(cols[static_cast<std::size_t>(c)].caption);
    }
    pr.Line(80, 288, 5520, 288, 0);
    pr.Line(80, 292, 5520, 292, 0);
    pr.setDrawWidth(1);
}

void orderFrame(Printer& pr, double t)
{
    pr.setDrawWidth(1);
    for (int c = 0; c < 13; ++c) pr.Line(989 + 348.0 * c, 150, 989 + 348.0 * c, t + 330, 0);
    pr.setDrawWidth(4);
    pr.Line(80, 150, 5520, t + 330, 0, LineKind::Box);
    pr.setDrawWidth(1);
}

// One sheet; t is the top of the latest employee line, kept across sheets.
void orderSheet(Printer& pr, const ItiranList& list, const std::vector<OrderColumn>& cols, bool amounts, double& t)
{
    const qint32 red = qbColor(12);
    orderHeader(pr, list, cols);
    int i = -1;
    std::array<double, 13> totals{};
    std::array<bool, 13> marked{};
    const ListPeriod period = list.period();
    for (int L = 0; L < static_cast<int>(list.rows.size()); ++L) {
        if (!list.listed(L)) continue;
        ++i;
        if (i == 30) {
            orderFrame(pr, t);
            pr.NewPage();
            i = 0;
            orderHeader(pr, list, cols);
        }
        t = 60 + 100.0 * i;
        const OrderFigures f{list.rows[static_cast<std::size_t>(L)], period};
        pr.setCurrentX(100);
        pr.setCurrentY(t + 240);
        pr.Print(f.row.Namae);
        for (int c = 0; c < 13; ++c) {
            const OrderColumn& col = cols[static_cast<std::size_t>(c)];
            const double v = pay::fin(col.value(f));
            totals[static_cast<std::size_t>(c)] += v;
            const bool isRed = amounts && col.red;
            if (isRed) marked[static_cast<std::size_t>(c)] = true;
            pr.setForeColor(isRed ? red : 0);
            const QString text = Format(v, col.pattern);
            pr.setCurrentX(1297 + 348.0 * c - pr.TextWidth(text)); // ends inside its column
            pr.setCurrentY(t + 240);
            pr.Print(text);
        }
        pr.setForeColor(0);
        pr.setDrawWidth(1);
        pr.Line(80, t + 330, 5520, t + 330, 0);
    }
    pr.setCurrentX(160);
    pr.setCurrentY(t + 340);
    pr.Print(QStringLiteral("合計"));
    for (int c = 0; c < 13; ++c) {
        pr.setForeColor(amounts && marked[static_cast<std::size_t>(c)] ? red : 0);
        const QString text =
            Format(totals[static_cast<std::size_t>(c)], amounts ? QStringLiteral("\\###,###") : QStringLiteral("###,###.##"));
        pr.setCurrentX(1300 + 348.0 * c - pr.TextWidth(text));
        pr.setCurrentY(t + 340);
        pr.Print(text);
    }
    pr.setForeColor(0);
    pr.setDrawWidth(1);
    for (int c = 0; c < 13; ++c) pr.Line(989 + 348.0 * c, t + 330, 989 + 348.0 * c, t + 430, 0);
    pr.setDrawWidth(4);
    pr.Line(80, t + 330, 5520, t + 430, 0, LineKind::Box);
    pr.setDrawWidth(1);
    orderFrame(pr, t);
}

} // namespace

void printOrderList(Printer& pr, const ItiranList& list)
{
    const int items = std::clamp<int>(G().FrtCount, 0, 101);
    pr.setFontSize(8);
    pr.Scale(0, 0, 5590, 4000);
    double t = 0;
    orderSheet(pr, list, countColumns(0, true), false, t);
    // Continuation sheets until every order item is printed.
    for (int s = 3; s < items; s += 13) {
        pr.NewPage();
        orderSheet(pr, list, countColumns(s, false), false, t);
    }
    pr.NewPage();
    orderSheet(pr, list, amountColumns(0, true), true, t);
    for (int s = 4; s < items; s += 13) {
        pr.NewPage();
        orderSheet(pr, list, amountColumns(s, false), true, t);
    }
    pr.EndDoc();
}

QString orderCsvText(const ItiranList& list)
{
    const int n = std::clamp<int>(G().FrtCount, 0, 101);
    const QString eol = QStringLiteral("\r\n");
    QString text = csvField(orderHeading(list)) + eol;
    QStringList header;
    header << QStringLiteral("名前");
    for (const char* c : kCountCaptions) header << QString::fromUtf8(c);
    for (int k = 0; k < n; ++k) header << itemName(k);
    for (const char* c : kAmountCaptions) header << QString::fromUtf8(c);
    for (int k = 0; k < n; ++k) header << itemName(k);
    text += csvLine(header) + eol;

    // General number form: up to 15 significant digits (7 for singles), an
    // exponent written "E+nn".
    auto dbl = [](double v) { return QString::number(pay::fin(v), 'g', 15).toUpper(); };
    auto sgl = [](float v) { return QString::number(double(pay::fin(v)), 'g', 7).toUpper(); };
    const ListPeriod period = list.period();
    for (int L = 0; L < static_cast<int>(list.rows.size()); ++L) {
        if (!list.listed(L)) continue;
        const OrderFigures f{list.rows[static_cast<std::size_t>(L)], period};
        QStringList fl;
        fl << f.row.Namae << dbl(f.D(1, 1)) << dbl(f.D(1, 3)) << dbl(f.D(0, 1));
        for (int i = 3; i <= 6; ++i) fl << dbl(f.D(0, i));
        for (int i = 9; i <= 11; ++i) fl << dbl(f.D(1, i));
        for (int k = 0; k < n; ++k) fl << dbl(f.D(0, 9 + k));
        for (int j = 0; j < 3; ++j) fl << sgl(f.N(j));
        fl << dbl(f.D(2, 6));
        for (int j = 0; j < 4; ++j) fl << sgl(f.F(j));
        fl << dbl(f.D(2, 7));
        for (int k = 0; k < n; ++k) fl << sgl(f.E(k));
        text += csvLine(fl) + eol;
    }
    return text;
}
