#include "ItiranOutputs.h"

#include "FlexGridColor.h"
#include "Months.h"
#include "PrintFit.h"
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

// The space a text keeps from a rule on its left.
constexpr double kListPad = 10;

// The rule on the left of print column c (1..17; the name's right edge is
// column 1's); column 18's is the frame's right edge.
double listRule(int c) { return c >= 18 ? 5660 : 290.0 * (c + 1) + 145; }

// A figure of print column c ending at `right`, within its column.
void printFigure(Printer& pr, int c, const QString& t, double right, double y)
{
    printRightFitted(pr, listRule(c) + kListPad, right, y, t);
}

// The word of the period the list shows: 前半, 後半, 全期 (a store paid by
// the month: 全期).
QString periodWord(ListPeriod period)
{
    switch (period) {
    case ListPeriod::First: return QStringLiteral("前半");
    case ListPeriod::Second: return QStringLiteral("後半");
    case ListPeriod::Whole:
    case ListPeriod::Monthly: break;
    }
    return QStringLiteral("全期");
}

void listPageHeader(Printer& pr, const ItiranList& list)
{
    pr.setFontSize(12);
    printAt(pr, 1500, 50,
            yearMonthCaption(list.year, list.month) + QStringLiteral("　") + periodWord(list.period()) + list.store);
    pr.setFontSize(8);
    printAt(pr, 290, 200, QStringLiteral("名前"));
    for (int c = 1; c <= 17; ++c) {
        const double x = 290.0 * c + 440;
        printLeftFitted(pr, x, x, listRule(c + 1) - 5, 200, QString::fromUtf8(kPrintCaptions[c - 1]));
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
// totals count. Their figures are the cells the list shows.
template <typename Line>
void forEachListedLine(const ItiranList& list, Line&& line)
{
    for (const ItiranLine& l : list.lines) {
        if (l.idx >= 0) {
            if (l.idx < static_cast<int>(list.rows.size())) line(list.rows[static_cast<std::size_t>(l.idx)].Namae, l.cells);
        } else if (list.tryOut && (list.tryOut->fees != 0 || list.tryOut->net != 0)) {
            line(pay::tryOutCaption(), l.cells);
        }
    }
}

} // namespace

bool itiranHasLines(const ItiranList& list)
{
    bool any = false;
    forEachListedLine(list, [&any](const QString&, const ItiranCells&) { any = true; });
    return any;
}

NothingToOutput nobodyListed(const QString& act, const QString& what)
{
    return {QStringLiteral("給料明細一覧に載っている人がいない"), act, what, QString()};
}

NothingToOutput nobodyWithBasicPay(bool periodChosen)
{
    return {periodChosen ? QStringLiteral("選んだ期間に基本給のある人がいない")
                         : QStringLiteral("給料明細一覧に基本給のある人がいない"),
            QStringLiteral("印刷"), QStringLiteral("給料明細"), QString()};
}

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
        printCutAt(pr, 100, listRule(1) - kListPad, b + 240, name);
        for (int c = 1; c <= 17; ++c) {
            const int col = listColumn(c);
            const QString t = !cells.shown[static_cast<std::size_t>(col)]
                                  ? QString()
                                  : Format(cells.v[static_cast<std::size_t>(col)], c == 17 ? kYen : kMoney);
            printFigure(pr, c, t, lineRight(c), b + 240);
        }
        pr.Line(80, b + 330, 5660, b + 330);
    };
    forEachListedLine(list, line);
    listPageFrame(pr, b);

    printAt(pr, 200 - 20 * 2, b + 340, QStringLiteral("合計"));
    for (int c = 1; c <= 16; ++c)
        printFigure(pr, c, Format(list.goukei[static_cast<std::size_t>(c + 2)], kMoney), 290.0 * c + 711, b + 340);
    printFigure(pr, 17, Format(list.goukei[20], kYen), 5641, b + 340);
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

    QString text = csvField(yearMonthCaption(list.year, list.month) + QStringLiteral("　") + list.store) + cr;
    QStringList header;
    for (const char* c : captions) header << QString::fromUtf8(c);
    text += csvLine(header) + cr;

    auto line = [&](const QString& name, const ItiranCells& cells) {
        std::vector<CsvCell> f{textCell(name)};
        for (int col : cols) {
            const auto cc = static_cast<std::size_t>(col);
            f.push_back(figureCell(cells.shown[cc] ? Format(cells.v[cc], col == 20 ? net : plain) : QString()));
        }
        text += csvLine(f) + cr;
    };
    forEachListedLine(list, line);
    std::vector<CsvCell> totals{textCell(QStringLiteral("合計"))};
    for (int col : cols) totals.push_back(figureCell(Format(list.goukei[static_cast<std::size_t>(col)], plain)));
    text += csvLine(totals) + cr;
    return text;
}

namespace {

void furikomiHead(Printer& pr, int year, int month, const QString& store, bool names)
{
    pr.setFontSize(12);
    printAt(pr, 1500, 50, yearMonthCaption(year, month) + QStringLiteral("　") + store);
    pr.setFontSize(8);
    const std::pair<double, const char*> caps[] = {
        {150, "銀行名"}, {550, "支店名"}, {850, "口座番号・口座名義"}, {1550, "振り込み額"}};
    for (const auto& [x, t] : caps) printAt(pr, x, 180, QString::fromUtf8(t));
    if (names) printAt(pr, 2150, 180, QStringLiteral("氏名"));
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
        // Bank, branch and account whole (smaller when they are wider than
        // their column), the amount ending at 1950, the name cut at its rule.
        printLeftFitted(pr, 80, 80, 460 - kListPad, y, r.bank);
        printLeftFitted(pr, 480, 480, 760 - kListPad, y, r.branch);
        printLeftFitted(pr, 780, 780, 1460 - kListPad, y, r.account);
        printRightFitted(pr, 1460 + kListPad, 1950, y, r.amount);
        if (names) printCutAt(pr, 2000, 2400 - kListPad, y, r.name);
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
    double D(int a, int i) const { return pay::slipFigure(row.Suuti[static_cast<std::size_t>(a)], slipPeriodOf(period), i); }
    std::size_t p() const { return static_cast<std::size_t>(pay::slipKindRow(slipPeriodOf(period))); }
    double N(int j) const { return row.SimeiBackUtiwake[p()][static_cast<std::size_t>(j)]; }
    double F(int j) const { return row.Bakkin[p()][static_cast<std::size_t>(j)]; }
    double E(int k) const { return k >= 0 && k <= kFrtMax ? row.ItemBack[p()][static_cast<std::size_t>(k)] : 0.0; }
};

// The caption of order item k; empty past the items in use (the spare row).
QString itemName(int k)
{
    return k >= 0 && k < orderItemCount(G()) ? G().FrtData[static_cast<std::size_t>(k)].Name : QString();
}
bool expenseItem(int k) { return k >= 0 && k <= kFrtMax && G().FrtData[static_cast<std::size_t>(k)].isExpense(); }

QString orderHeading(const ItiranList& list)
{
    return yearMonthCaption(list.year, list.month) + QStringLiteral("　") + periodWord(list.period()) +
           QStringLiteral(" ;") + list.store;
}

const char* const kCountCaptions[10] = {"勤務日数", "時給･日給", "労働時間", "本指名", "本指名延長",
                                        "場内指名", "同伴", "遅刻（分）", "当日欠勤", "無断欠勤"};
const char* const kAmountCaptions[9] = {"本指名", "本指名延長", "場内指名", "同伴", "遅刻",
                                         "当日欠勤", "無断欠勤", "その他", "罰金合計"};

// A sheet holds at most 13 value columns: the first sheet of each kind its
// fixed columns and the first items, each continuation sheet 13 more items,
// while items are left. A column stands for something: there is none for
// no item (a store of fewer items than a sheet has room for, an item
// deleted), so a sheet ends after its last column.
constexpr int kSheetColumns = 13;

// One column of a table: caption, figure of a row, and how it is printed.
struct OrderSource {
    OrderColumn column;
    std::function<double(const OrderFigures&)> value;
};

OrderTable orderTable(const std::vector<OrderSource>& sources, const ItiranList& list)
{
    OrderTable t;
    for (const OrderSource& s : sources) t.columns.push_back(s.column);
    t.totals.assign(sources.size(), 0.0);
    const ListPeriod period = list.period();
    for (const ItiranLine& line : list.lines) {
        if (line.idx < 0 || line.idx >= static_cast<int>(list.rows.size())) continue;
        const OrderFigures f{list.rows[static_cast<std::size_t>(line.idx)], period};
        std::vector<double> v;
        v.reserve(sources.size());
        for (const OrderSource& s : sources) v.push_back(pay::fin(s.value(f)));
        for (std::size_t c = 0; c < v.size(); ++c) t.totals[c] += shownValue(v[c], t.columns[c].pattern);
        t.values.push_back(std::move(v));
    }
    return t;
}

} // namespace

OrderList orderList(const ItiranList& list)
{
    OrderList o;
    o.heading = orderHeading(list);
    o.items = orderItemCount(G());
    for (const ItiranLine& line : list.lines)
        if (line.idx >= 0 && line.idx < static_cast<int>(list.rows.size()))
            o.names.push_back(list.rows[static_cast<std::size_t>(line.idx)].Namae);

    const QString whole = QStringLiteral("###,###"), dec = QStringLiteral("###,###.##"), yen = QStringLiteral("\\###,###");
    std::vector<OrderSource> counts;
    const std::pair<int, int> src[10] = {{1, 1}, {1, 3}, {0, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 9}, {1, 10}, {1, 11}};
    for (int c = 0; c < 10; ++c) {
        const auto [a, i] = src[c];
        counts.push_back({{QString::fromUtf8(kCountCaptions[c]), c < 2 ? whole : dec, false, false},
                          [a, i](const OrderFigures& f) { return f.D(a, i); }});
    }
    for (int k = 0; k < o.items; ++k)
        counts.push_back({{itemName(k), dec, false, true}, [k](const OrderFigures& f) {
                              return slipOrderCol(k) <= kSlipItemMax ? f.D(0, slipOrderCol(k)) : 0.0;
                          }});
    o.counts = orderTable(counts, list);

    std::vector<OrderSource> amounts;
    for (int j = 0; j < 3; ++j)
        amounts.push_back({{QString::fromUtf8(kAmountCaptions[j]), yen, false, true},
                           [j](const OrderFigures& f) { return double(f.N(j)); }});
    amounts.push_back({{QString::fromUtf8(kAmountCaptions[3]), yen, false, false}, [](const OrderFigures& f) { return f.D(2, 6); }});
    for (int j = 0; j < 4; ++j)
        amounts.push_back({{QString::fromUtf8(kAmountCaptions[4 + j]), yen, true, true},
                           [j](const OrderFigures& f) { return double(f.F(j)); }});
    amounts.push_back({{QString::fromUtf8(kAmountCaptions[8]), yen, true, false}, [](const OrderFigures& f) { return f.D(2, 7); }});
    for (int k = 0; k < o.items; ++k)
        amounts.push_back({{itemName(k), yen, expenseItem(k), true}, [k](const OrderFigures& f) { return double(f.E(k)); }});
    o.amounts = orderTable(amounts, list);
    return o;
}

namespace {

// Column c (0..12) of a sheet: its rule on the left, its caption, the right
// edges of a line's figure and of its total. A sheet of n columns ends at
// the rule of column n (a full sheet at the page's frame).
double orderRule(int c) { return c >= kSheetColumns ? 5520 : 989 + 348.0 * c; }
constexpr double kOrderPad = 10;

using SheetColumns = std::vector<const OrderColumn*>;
int columnCount(const SheetColumns& cols) { return static_cast<int>(cols.size()); }
double sheetRight(const SheetColumns& cols) { return orderRule(columnCount(cols)); }

void orderHeader(Printer& pr, const OrderList& o, const SheetColumns& cols)
{
    pr.setFontSize(12);
    printAt(pr, 1500, 50, o.heading);
    pr.setFontSize(8);
    printAt(pr, 348, 200, QStringLiteral("名前"));
    for (int c = 0; c < columnCount(cols); ++c) {
        const double x = 994 + 348.0 * c;
        printLeftFitted(pr, x, x, orderRule(c + 1) - 5, 200, cols[static_cast<std::size_t>(c)]->caption);
    }
    pr.Line(80, 288, sheetRight(cols), 288, 0);
    pr.Line(80, 292, sheetRight(cols), 292, 0);
    pr.setDrawWidth(1);
}

void orderFrame(Printer& pr, const SheetColumns& cols, double t)
{
    pr.setDrawWidth(1);
    for (int c = 0; c < columnCount(cols); ++c) pr.Line(orderRule(c), 150, orderRule(c), t + 330, 0);
    pr.setDrawWidth(4);
    pr.Line(80, 150, sheetRight(cols), t + 330, 0, LineKind::Box);
    pr.setDrawWidth(1);
}

// One sheet: the table's columns from `first` (at most 13 of them), every
// line the list holds and the table's totals. t is the top of the latest
// employee line, kept across sheets.
void orderSheet(Printer& pr, const OrderList& o, const OrderTable& table, int first, bool amounts, double& t)
{
    const qint32 red = qbColor(12);
    SheetColumns cols;
    const int last = std::min(first + kSheetColumns, static_cast<int>(table.columns.size()));
    for (int c = first; c < last; ++c) cols.push_back(&table.columns[static_cast<std::size_t>(c)]);
    const int n = columnCount(cols);
    const double right = sheetRight(cols);
    orderHeader(pr, o, cols);
    int i = -1;
    for (std::size_t L = 0; L < table.values.size(); ++L) {
        ++i;
        if (i == 30) {
            orderFrame(pr, cols, t);
            pr.NewPage();
            i = 0;
            orderHeader(pr, o, cols);
        }
        t = 60 + 100.0 * i;
        printCutAt(pr, 100, orderRule(0) - kOrderPad, t + 240, o.names[L]);
        for (int c = 0; c < n; ++c) {
            const OrderColumn& col = *cols[static_cast<std::size_t>(c)];
            pr.setForeColor(amounts && col.red ? red : 0);
            const double v = table.values[L][static_cast<std::size_t>(first + c)];
            printRightFitted(pr, orderRule(c) + kOrderPad, 1297 + 348.0 * c, t + 240, Format(v, col.pattern));
        }
        pr.setForeColor(0);
        pr.setDrawWidth(1);
        pr.Line(80, t + 330, right, t + 330, 0);
    }
    printAt(pr, 160, t + 340, QStringLiteral("合計"));
    // A red column's total is red once a line of it was printed.
    const bool lines = !table.values.empty();
    for (int c = 0; c < n; ++c) {
        pr.setForeColor(amounts && lines && cols[static_cast<std::size_t>(c)]->red ? red : 0);
        const QString text = Format(table.totals[static_cast<std::size_t>(first + c)],
                                    amounts ? QStringLiteral("\\###,###") : QStringLiteral("###,###.##"));
        printRightFitted(pr, orderRule(c) + kOrderPad, 1300 + 348.0 * c, t + 340, text);
    }
    pr.setForeColor(0);
    pr.setDrawWidth(1);
    for (int c = 0; c < n; ++c) pr.Line(orderRule(c), t + 330, orderRule(c), t + 430, 0);
    pr.setDrawWidth(4);
    pr.Line(80, t + 330, right, t + 430, 0, LineKind::Box);
    pr.setDrawWidth(1);
    orderFrame(pr, cols, t);
}

} // namespace

void printOrderList(Printer& pr, const OrderList& o)
{
    pr.setFontSize(8);
    pr.Scale(0, 0, 5590, 4000);
    double t = 0;
    // The first sheet of each kind, then continuation sheets until every
    // order item is printed.
    orderSheet(pr, o, o.counts, 0, false, t);
    for (int s = 3; s < o.items; s += kSheetColumns) {
        pr.NewPage();
        orderSheet(pr, o, o.counts, kOrderCounts + s, false, t);
    }
    pr.NewPage();
    orderSheet(pr, o, o.amounts, 0, true, t);
    for (int s = 4; s < o.items; s += kSheetColumns) {
        pr.NewPage();
        orderSheet(pr, o, o.amounts, kOrderAmounts + s, true, t);
    }
    pr.EndDoc();
}

void printOrderList(Printer& pr, const ItiranList& list) { printOrderList(pr, orderList(list)); }

QString orderCsvText(const OrderList& o)
{
    const QString eol = QStringLiteral("\r\n");
    QString text = csvField(o.heading) + eol;
    QStringList header;
    header << QStringLiteral("名前");
    for (int c = 0; c < kOrderCounts + o.items; ++c) header << o.counts.columns[static_cast<std::size_t>(c)].caption;
    for (int c = 0; c < kOrderAmounts + o.items; ++c) header << o.amounts.columns[static_cast<std::size_t>(c)].caption;
    text += csvLine(header) + eol;

    // The plain number text: 15 significant digits; a single's shortest digits.
    auto number = [](const OrderColumn& col, double v) {
        return figureCell(col.single ? plainDigits(static_cast<float>(v)) : CStr(v));
    };
    for (std::size_t L = 0; L < o.names.size(); ++L) {
        std::vector<CsvCell> fl{textCell(o.names[L])};
        for (int c = 0; c < kOrderCounts + o.items; ++c)
            fl.push_back(number(o.counts.columns[static_cast<std::size_t>(c)], o.counts.values[L][static_cast<std::size_t>(c)]));
        for (int c = 0; c < kOrderAmounts + o.items; ++c)
            fl.push_back(number(o.amounts.columns[static_cast<std::size_t>(c)], o.amounts.values[L][static_cast<std::size_t>(c)]));
        text += csvLine(fl) + eol;
    }
    return text;
}

QString orderCsvText(const ItiranList& list) { return orderCsvText(orderList(list)); }
