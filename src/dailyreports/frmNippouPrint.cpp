// The printed attendance daily report: page header, attendee table with its
// totals, order-item table (オーダーバック) with its totals, and the four fine
// tables, on portrait pages with the user scale (0, 0)-(3450, 4000). Rows are
// 100 units apart (row r at y = 100 r + 200); tables run on over page ends.
//
// The lines are the rows the shown day keeps (its model, AttendanceDay),
// named as the window names them (an employee no longer in the roster as
// "(ID n)"); the totals are the sums of those lines (attendeeTable). Each
// figure ends at its edge as measured at the font in use and is set smaller
// where it is wider than its column; names and texts end before the next
// rule.
#include "frmNippou.h"

#include "Months.h"
#include "PrintFit.h"
#include "Printer.h"
#include "Runtime.h"
#include "SharedState.h"
#include "frmNippouRules.h"

#include <array>

using namespace attendance;

namespace {

constexpr double kGap = 10; // a text keeps this far from a rule

int yOf(int r) { return 100 * r + 200; }

} // namespace

// Where the printing has got to (the row last printed, the top of the table
// being printed), and the ways the tables print figures, texts and rules.
struct frmNippou::PrintPage {
    explicit PrintPage(Printer& printer) : p(printer) {}

    Printer& p;
    int r = 0; // the row last printed (at y = yOf(r))
    int t = 0; // the top of the table being printed

    // A figure ending at `edge`, within its column from the rule at `rule`.
    void right(double rule, double edge, double y, const QString& s)
    {
        printRightFitted(p, rule + kGap, edge, y, s);
    }
    // A name or text from x, ending before the rule at `rule`.
    void cut(double x, double rule, double y, const QString& s) { printCutAt(p, x, rule - kGap, y, s); }
    void line(double x1, double y1, double x2, double y2) { p.Line(x1, y1, x2, y2); }

    // Section heading of the order and fine tables.
    void sectionHeading(const QString& title, const std::function<void(int)>& headings)
    {
        if (r > 25) {
            p.NewPage();
            t = 80;
            r = -1;
        }
        r += 2;
        printAt(p, 500, yOf(r), title);
        ++r;
        headings(yOf(r));
    }
};

void frmNippou::printReport(Printer& p)
{
    const AttendeeTable table = Day.attendeeTable(9);

    p.setOrientation(PrintOrientation::Portrait);
    p.setFontSize(9);
    p.Scale(0, 0, 3450, 4000);

    PrintPage pg(p);
    printPageHeader(p);
    printAttendeeTable(pg, table);
    printOrderTable(pg, table);
    printFineTables(pg);
    p.EndDoc();
}

// Page header (first page only): the date, the weather and the manager.
void frmNippou::printPageHeader(Printer& p)
{
    const auto& g = G();
    p.setFontSize(12);
    printAt(p, 350, 50,
            yearMonthCaption(g.SelYear, g.SelMonth) + QStringLiteral("　") + Str(g.SelDay) +
                QStringLiteral("日の勤務日報"));
    p.setFontSize(9);
    if (Day.weather() >= 0) printAt(p, 1500, 70, weatherWords()[Day.weather()]);
    if (Day.manager() >= 0) printAt(p, 2000, 70, QStringLiteral("担当者; ") + g.KanriName[Day.manager()]);
}

// The attendee table with its totals row; it runs on over page ends.
void frmNippou::printAttendeeTable(PrintPage& pg, const AttendeeTable& table)
{
    Printer& p = pg.p;
    int& r = pg.r;

    auto attendeeHeadings = [&] {
        const std::array<std::pair<int, const char*>, 7> h = {
            {{700, "勤務内容"}, {1000, "時間"}, {1200, "本指"}, {1400, "本延"}, {1600, "場指"}, {1800, "同伴"},
             {2000, "日払い"}}};
        for (const auto& [x, s] : h) printAt(p, x, 200, QString::fromUtf8(s));
    };
    auto closeAttendees = [&](bool pageEnd) {
        const int y = yOf(r);
        if (pageEnd) {
            p.setDrawWidth(3);
            pg.line(80, y + 80, 3200, y + 80);
            pg.line(80, 150, 80, y + 80);
            pg.line(3200, 150, 3200, y + 80);
            pg.line(80, 150, 3200, 150);
        } else {
            ++r;
            const int yt = yOf(r);
            printAt(p, 100, yt, QStringLiteral("合計"));
            // Eleven value columns; the last five carry no figures and sum to 0.
            for (int k = 0; k <= 10; ++k)
                pg.right(980 + 200 * k, 1160 + 200 * k, yt, CStr(k < 6 ? table.sums[size_t(k)] : 0.0));
            p.setDrawWidth(3);
            pg.line(80, yt - 20, 3200, yt - 20);
            pg.line(80, 150, 80, yt + 80);
            pg.line(3200, 150, 3200, yt + 80);
            pg.line(80, 150, 3200, 150);
            pg.line(80, yt + 80, 3200, yt + 80);
        }
        p.setDrawWidth(1);
        const int yEnd = yOf(r) + 80;
        pg.line(400, 150, 400, yEnd);
        for (int k = 0; k <= 10; ++k) pg.line(980 + 200 * k, 150, 980 + 200 * k, yEnd);
    };

    attendeeHeadings();
    for (const AttendeeLine& l : table.lines) {
        ++r;
        if (r > 28) {
            r = 28;
            closeAttendees(true);
            p.NewPage();
            attendeeHeadings();
            r = 1;
        }
        const int y = yOf(r);
        pg.cut(100, 400, y, l.name);
        // The work time whole (its times are figures), smaller where it is
        // long; only a text too long at the smallest size is cut.
        const double size = p.FontSize();
        p.setFontSize(fontSizeToFit(p, l.work, 980 - kGap - 410));
        pg.cut(410, 980, y, l.work);
        p.setFontSize(size);
        for (int c = 0; c < 6; ++c) pg.right(980 + 200 * c, 1160 + 200 * c, y, CStr(l.values[size_t(c)]));
        pg.line(80, y - 20, 3200, y - 20);
    }
    closeAttendees(false);
}

// The order-item table (オーダーバック) with its totals row.
// Columns of the store's first nine order items; a column past its last
// item stays empty, as the window has no such column.
void frmNippou::printOrderTable(PrintPage& pg, const AttendeeTable& table)
{
    const auto& g = G();
    Printer& p = pg.p;
    int& r = pg.r;
    int& t = pg.t;

    auto orderHeadings = [&](int y) {
        printAt(p, 200, y, QStringLiteral("名前"));
        for (int k = 0; k < table.orderItems; ++k) pg.cut(700 + 300 * k, 980 + 300 * k, y, g.FrtData[k].Name);
    };
    auto closeOrders = [&] {
        const int yEnd = yOf(r) + 180;
        for (int k = 1; k <= 9; ++k) pg.line(380 + 300 * k, t + 300, 380 + 300 * k, yEnd);
        p.setDrawWidth(3);
        pg.line(80, t + 300, 80, yEnd);
        pg.line(3380, t + 300, 3380, yEnd);
        pg.line(80, t + 300, 3380, t + 300);
        pg.line(80, yEnd, 3380, yEnd);
        p.setDrawWidth(1);
        ++r;
        const int y = yOf(r);
        for (int k = 0; k < table.orderItems; ++k)
            pg.right(680 + 300 * k, 960 + 300 * k, y, CStr(table.orderSums[size_t(k)]));
        pg.line(80, y - 20, 3380, y - 20);
        printAt(p, 300, y, QStringLiteral("合計"));
    };
    const QString orderTitle = QStringLiteral("オーダーバック");
    t = yOf(r);
    pg.sectionHeading(orderTitle, orderHeadings);
    for (const AttendeeLine& l : table.lines) {
        ++r;
        if (r > 28) {
            r = 28;
            closeOrders();
            p.NewPage();
            r = -1;
            t = 80;
            pg.sectionHeading(orderTitle, orderHeadings);
            ++r;
        }
        const int y = yOf(r);
        pg.cut(100, 680, y, l.name);
        // Rows past the 101st have no order counts: their cells stay empty.
        if (l.hasOrders)
            for (int k = 0; k < table.orderItems; ++k)
                pg.right(680 + 300 * k, 960 + 300 * k, y, countText(l.orders[size_t(k)]));
        pg.line(80, y - 20, 3380, y - 20);
    }
    closeOrders();
}

// The four fine tables: 遅刻, 当日欠勤, 無断欠勤 and その他罰金.
void frmNippou::printFineTables(PrintPage& pg)
{
    const auto& g = G();
    Printer& p = pg.p;
    int& r = pg.r;
    int& t = pg.t;

    struct FineTable {
        QString title;
        List list;
        std::function<void(int)> headings;
        int rightEdge;
        std::vector<int> inner;
    };
    const QString lateHeading = g.fineMode() == pay::FineMode::Amounts ? QStringLiteral("罰金") : QStringLiteral("時間(分)");
    auto nameHeading = [&](int y) { printAt(p, 200, y, QStringLiteral("名前")); };
    const std::array<FineTable, 4> tables = {{
        {QStringLiteral("遅刻"), Tikoku,
         [&](int y) {
             nameHeading(y);
             printAt(p, 1000, y, lateHeading);
         },
         1380, {680}},
        {QStringLiteral("当日欠勤"), TouKekkin, nameHeading, 1380, {680}},
        {QStringLiteral("無断欠勤"), MuKekkin, nameHeading, 1380, {680}},
        {QStringLiteral("その他罰金"), Sonota,
         [&](int y) {
             nameHeading(y);
             printAt(p, 900, y, QStringLiteral("内容"));
             printAt(p, 1600, y, QStringLiteral("罰金額"));
         },
         1880, {680, 1500}},
    }};
    for (const FineTable& ft : tables) {
        auto closeFine = [&] {
            const int yEnd = yOf(r) + 80;
            for (int x : ft.inner) pg.line(x, t + 300, x, yEnd);
            p.setDrawWidth(3);
            pg.line(80, t + 300, 80, yEnd);
            pg.line(ft.rightEdge, t + 300, ft.rightEdge, yEnd);
            pg.line(80, t + 300, ft.rightEdge, t + 300);
            pg.line(80, yEnd, ft.rightEdge, yEnd);
            p.setDrawWidth(1);
        };
        t = yOf(r);
        pg.sectionHeading(ft.title, ft.headings);
        for (const FineLine& fl : Day.fineLines(ft.list)) {
            ++r;
            if (r > 28) {
                r = 28;
                closeFine();
                p.NewPage();
                r = -1;
                t = 80;
                pg.sectionHeading(ft.title, ft.headings);
                ++r;
            }
            const int y = yOf(r);
            pg.cut(100, 680, y, fl.name);
            if (ft.list == Sonota) {
                pg.cut(700, 1500, y, fl.naiyou);
                pg.right(1500, 1860, y, CStr(double(fl.value)));
            } else {
                pg.right(680, 1360, y, CStr(double(fl.value)));
            }
            pg.line(80, y - 20, ft.rightEdge, y - 20);
        }
        closeFine();
    }
}
