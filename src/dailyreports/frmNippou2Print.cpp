// The printed sales daily report: heading line, sales box, expense box, the
// payouts by supplier and the attendees' day payments, on a portrait page
// scaled to 3000 x 4000. List rows 1..35 per page; a line, a heading or a
// total row that would fall below row 35 starts the next page under a
// repeated heading on row 1.
//
// The lists print the day gathered from the screen: the payout lines as the
// payout grid shows them, with their sum (lineTotal); the day payments of
// the roster's attendees, with the sum the day-payment box takes
// (hibaraiTotal). Each figure ends at its edge as measured at the font in
// use, set smaller where it is wider than its room (from the rule or the
// caption on its left); names end before the next rule.
#include "frmNippou2.h"

#include "CommonDialog.h"
#include "Lookups.h"
#include "Months.h"
#include "PrintFit.h"
#include "Printer.h"
#include "Runtime.h"
#include "frmNippouRules.h"

namespace {

const QString kMoney = QStringLiteral("\\###,###");
const QString kPlain = QStringLiteral("######");
constexpr double kGap = 10; // a text keeps this far from a rule

struct Page {
    Printer& p;
    // Right-aligned: the figure ends at edge R, measured at the font in use,
    // within its room from `left` (smaller where it is wider).
    void right(double left, double R, double y, const QString& s) { printRightFitted(p, left, R, y, s); }
    void line(int width, double x1, double y1, double x2, double y2)
    {
        p.setDrawWidth(width);
        p.Line(x1, y1, x2, y2);
    }
};

// One list (payouts or day payments) from heading row h on.
struct ListPrint {
    Page& pg;
    QString caption;
    int r = 0;      // current row
    double T = 0;   // frame top

    void heading(int h)
    {
        T = 250 + 100.0 * h;
        printAt(pg.p, 270, 270 + 100.0 * h, caption);
        printAt(pg.p, 1050, 270 + 100.0 * h, QStringLiteral("金額"));
        r = h;
    }
    void frame(int bottomRow)
    {
        const double b = 350 + 100.0 * bottomRow;
        pg.line(3, 250, b, 1500, b);
        pg.line(3, 250, T, 250, b);
        pg.line(3, 1500, T, 1500, b);
        pg.line(3, 250, T, 1500, T);
    }
    void divider(int bottomRow) { pg.line(1, 900, T, 900, 350 + 100.0 * bottomRow); }
    // The next row; a row below 35 closes the frame and opens a new page.
    void nextRow()
    {
        ++r;
        if (r > 35) {
            --r;
            frame(r);
            divider(r);
            pg.p.NewPage();
            heading(1);
            r = 2;
        }
    }
    void start(int h)
    {
        if (h > 35) {
            pg.p.NewPage();
            h = 1;
        }
        heading(h);
    }
    void entry(const QString& name, double amount)
    {
        nextRow();
        const double y = 270 + 100.0 * r;
        printCutAt(pg.p, 270, 900 - kGap, y, name);
        pg.right(900 + kGap, 1450, y, Format(amount, kMoney));
        pg.line(1, 250, 250 + 100.0 * r, 1500, 250 + 100.0 * r);
    }
    int total(double sum)
    {
        nextRow();
        const double y = 270 + 100.0 * r;
        printAt(pg.p, 270, y, QStringLiteral("合計"));
        pg.right(900 + kGap, 1450, y, Format(sum, kMoney));
        frame(r);
        pg.line(3, 250, 250 + 100.0 * r, 1500, 250 + 100.0 * r);
        divider(r);
        return r;
    }
};

} // namespace

void frmNippou2::Command5_Click()
{
    if (!kesi() || !storeShown()) return;
    preHozon();
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return; // Cancel: nothing printed, nothing said
    runPrint(*p, [this](Printer& pr) { printReport(pr); });
}

void frmNippou2::printReport(Printer& p)
{
    const auto& g = G();
    const NippouDay& d = g.NippouData[size_t(qBound(0, int(g.SelDay), 31))];
    // The figures as every reader of the month takes them (a day not
    // entered holds none of its own), 累計総売上 as the report shows it.
    auto A = [&](int i) { return i == 22 ? boxes.runningSales() : salesDayFigure(d, i); };
    Page pg{p};

    p.setOrientation(PrintOrientation::Portrait);
    p.setFontName(QStringLiteral("ＭＳ 明朝"));
    p.setFontSize(9);
    p.Scale(0, 0, 3000, 4000);

    // Heading line.
    p.setFontSize(12);
    printAt(pg.p, 550, 250,
            yearMonthCaption(g.SelYear, g.SelMonth) + QStringLiteral("　") + Str(g.SelDay) +
                QStringLiteral("日の売上日報"));
    p.setFontSize(9);
    printAt(pg.p, 1700, 270, attendance::weatherWords().value(int(d.Tenki)));
    if (const int m = managerPosition(d.Tantou); m >= 0)
        printAt(pg.p, 2200, 270, QStringLiteral("担当者; ") + g.KanriName[size_t(m)]);

    // Sales box. A value's room runs from the rule at `lo` on its left, or,
    // on its caption's row (lo = kAfterCaption), from the caption's end.
    constexpr double kAfterCaption = -1;
    struct Item {
        const char* caption;
        double cx, cy;
        double value;
        const QString* format;
        double R, vy;
        double lo;
    };
    auto put = [&](const Item& it, const QString& caption) {
        if (!caption.isEmpty()) printAt(pg.p, it.cx, it.cy, caption);
        if (!it.format) return;
        const double left = it.lo == kAfterCaption ? it.cx + p.TextWidth(caption) + kGap : it.lo + kGap;
        pg.right(left, it.R, it.vy, Format(it.value, *it.format));
    };
    QString cardLabel;
    const double card = NippouBoxes::cardCredit(boxes.ctx, boxes.value(6), &cardLabel);
    const double ruikei = boxes.runningGrossProfit();
    const QString kThousands = QStringLiteral("###,###");
    const Item sales[] = {
        {"本日の売上", 300, 370, A(7), &kMoney, 1270, 370, 700},
        {"組", 1750, 370, A(12), &kPlain, 1730, 370, 1300},
        {"名様", 2250, 370, A(13), &kPlain, 2230, 370, 1850},
        {"フリー", 2450, 370, A(14), &kPlain, 2780, 370, kAfterCaption},
        {"名様", 2800, 370, 0, nullptr, 0, 0, 0},
        {"現金売上", 400, 470, A(5), &kMoney, 770, 570, 250},
        {"カード売上", 900, 470, A(6), &kMoney, 1270, 570, 790},
        {"掛売り", 1400, 470, A(37), &kMoney, 1770, 570, 1290},
        {"組単価", 1850, 470, A(16), &kMoney, 2080, 570, 1790},
        {"客単価", 2350, 470, A(15), &kMoney, 2580, 570, 2290},
        {"総出勤時間数", 300, 670, A(23), &kPlain, 680, 670, kAfterCaption},
        {"一人一時間あたり売上", 900, 670, A(19), &kMoney, 1650, 670, kAfterCaption},
        {"キャスト費", 1700, 670, A(18), &kMoney, 2260, 670, kAfterCaption},
        {"仮想粗利", 2300, 670, A(21), &kMoney, 2780, 670, kAfterCaption},
        {"累計総売上", 300, 770, A(22), &kMoney, 780, 870, 250},
        {"累計仮想粗利", 900, 770, ruikei, &kMoney, 1300, 870, 890},
        {nullptr, 1500, 770, card, &kThousands, 2480, 870, 1490},
    };
    for (const Item& it : sales) {
        if (it.caption) {
            put(it, QString::fromUtf8(it.caption));
        } else {
            // The card label runs to the box's right edge, smaller where it is longer.
            printLeftFitted(p, it.cx, it.cx, 3000 - kGap, it.cy, cardLabel);
            put(it, QString());
        }
    }
    p.setDrawWidth(4);
    p.Line(250, 350, 3000, 950, -1, LineKind::Box);
    for (double y : {450, 550, 650, 750, 850}) pg.line(1, 250, y, 3000, y);
    for (double x : {700, 1300, 1850, 2400}) pg.line(1, x, 350, x, 450);
    for (double x : {790, 1290, 1790, 2290, 2790}) pg.line(1, x, 450, x, 650);
    pg.line(1, 890, 650, 890, 950);
    for (double x : {1690, 2290}) pg.line(1, x, 650, x, 750);
    pg.line(1, 1490, 750, 1490, 950);

    // Expense box.
    const Item expenses[] = {
        {"支出合計", 300, 1070, A(4), &kMoney, 1080, 1070, kAfterCaption},
        {"買出し等小計", 300, 1170, A(0), &kMoney, 750, 1270, 250},
        {"日払い金", 800, 1170, A(1), &kMoney, 1250, 1270, 780},
        {"体験入店費", 1300, 1170, A(24), &kMoney, 1750, 1270, 1280},
        {"その他1", 1800, 1170, A(2), &kMoney, 2250, 1270, 1780},
        {"その他", 2300, 1170, A(3), &kMoney, 2750, 1270, 2280},
    };
    for (const Item& it : expenses) put(it, QString::fromUtf8(it.caption));
    p.setDrawWidth(4);
    p.Line(250, 1050, 2800, 1350, -1, LineKind::Box);
    for (double y : {1150, 1250}) pg.line(1, 250, y, 2800, y);
    for (double x : {780, 1280, 1780, 2280}) pg.line(1, x, 1150, x, 1350);

    // Payouts, named as the payout grid names them.
    ListPrint pay{pg, QStringLiteral("仕入先")};
    pay.start(12);
    for (int k = 0, n = qBound(0, int(d.Siharai.Count), kDayListMax); k < n; ++k)
        pay.entry(payoutName(d.Siharai.Id[size_t(k)]), d.Siharai.Kingaku[size_t(k)]);
    const int payTotalRow = pay.total(lineTotal(d.Siharai));

    // Day payments of the roster's attendees.
    ListPrint hib{pg, QStringLiteral("日払い")};
    hib.start(payTotalRow + 2);
    for (const DayPayment& l : hibaraiLines(d)) hib.entry(l.name, l.amount);
    hib.total(hibaraiTotal(d, rosterIds()));
    p.EndDoc();
}
