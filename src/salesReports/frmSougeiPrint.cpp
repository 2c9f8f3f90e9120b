/*
 * Prints the pick-up rows page by page on a scale of 2500 by 4000 units. The header lambda opens
 * each page and closePage draws the frame once the page's last row is known. Both lambdas share
 * the page state, and closePage reads y, so it has to run before y moves to the next page's first
 * row.
 */
#include "frmSougeiPrint.h"

#include "Months.h"
#include "PrintFit.h"
#include "Runtime.h"

namespace {

// Room kept between a text and the rule after it.
constexpr double kGap = 10;

} // namespace

void printSougei(Printer& pr, const std::vector<QStringList>& rows, int year, int month, const QString& store)
{
    pr.setFontSize(8);
    pr.Scale(0, 0, 2500, 4000);
    double y = 0;
    auto header = [&] {
        pr.setFontSize(12);
        printAt(pr, 1500, 50, yearMonthCaption(year, month) + QStringLiteral("　") + store);
        pr.setFontSize(8);
        printAt(pr, 150, 180, QStringLiteral("送迎方面"));
        printAt(pr, 550, 180, QStringLiteral("従業員名"));
        printAt(pr, 950, 180, QStringLiteral("必要度"));
        printAt(pr, 1550, 180, QStringLiteral("住所"));
        pr.Line(60, 150, 2400, 150);
    };
    auto closePage = [&] {
        pr.setDrawWidth(1);
        // The column rules end where the last row ends: three rows give y 300 and a bottom at 550.
        // Without rows y is 0 and the frame closes at 250, right under the heads.
        for (double x : {60.0, 460.0, 860.0, 1260.0}) pr.Line(x, 150, x, y + 250);
        pr.setDrawWidth(4);
        pr.Line(60, 150, 2400, y + 250, -1, LineKind::Box);
        pr.setDrawWidth(1);
    };

    header();
    int counter = 0;
    for (const QStringList& row : rows) {
        // The 35th row starts a new page. At that point y is still 3400 from row 34, so the full
        // page is framed down to 3650.
        if (++counter == 35) {
            closePage();
            pr.NewPage();
            header();
            counter = 1;
        }
        y = 100.0 * counter;
        // Area, name and need are cut before the next rule; the address is
        // printed whole, smaller when it is wider than its column.
        const double xs[] = {80, 480, 880, 1280};
        const double rules[] = {460, 860, 1260, 2400};
        for (int c = 0; c < 4; ++c) {
            const QString text = c < row.size() ? row[c] : QString();
            if (c < 3) printCutAt(pr, xs[c], rules[c] - kGap, y + 180, text);
            else printLeftFitted(pr, xs[c], xs[c], rules[c] - kGap, y + 180, text);
        }
        pr.Line(60, y + 150, 2400, y + 150);
    }
    closePage();
    pr.EndDoc();
}
