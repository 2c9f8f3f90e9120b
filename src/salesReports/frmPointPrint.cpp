#include "frmPointPrint.h"

#include "PrintFit.h"
#include "Runtime.h"
#include "SharedState.h"

#include <vector>

namespace {

double blockRule(int k) { return 300.0 * k + 395; }

// Room kept between a text and the rule before it.
constexpr double kGap = 10;
// The name column's left rule, the number column's frame.
constexpr double kNameRule = 170;
constexpr double kFrameLeft = 30;

} // namespace

void printPointTable(Printer& pr, const PointTable& t, const QString& lastHeading)
{
    const auto& g = G();
    const int n = t.items;
    // Headings by table column; columns past the last stay empty.
    auto heading = [&](int c) { return pointTableHeading(c, n, lastHeading); };

    pr.setFontSize(9);
    pr.Scale(0, 0, 3800, 6000);
    double y = 0;

    for (int j = 0;; ++j) {
        auto header = [&] {
            pr.setFontSize(12);
            printAt(pr, 200, 50, t.SyukeiKikan);
            pr.setFontSize(9);
            printAt(pr, 70, 200, heading(0));
            printAt(pr, 500, 200, heading(1));
            // A heading wider than its column prints smaller, before the next rule.
            for (int k = 1; k <= 10; ++k)
                printLeftFitted(pr, 300.0 * k + 400, 300.0 * k + 400, blockRule(k + 1) - kGap, 200,
                                heading(10 * j + k + 1));
            pr.Line(30, 290, 3695, 290);
        };
        auto closeBody = [&] {
            pr.setDrawWidth(1);
            for (int k = 1; k <= 10; ++k) pr.Line(blockRule(k), 150, blockRule(k), y + 330);
            pr.Line(170, 150, 170, y + 330);
            pr.setDrawWidth(4);
            pr.Line(30, 150, 3695, y + 330, -1, LineKind::Box);
            pr.setDrawWidth(1);
        };

        header();
        int p = -1, number = 0;
        for (int r : t.listed) {
            ++number;
            if (++p == 49) {
                closeBody();
                pr.NewPage();
                header();
                p = 0;
            }
            y = 100.0 * p + 60;
            // Figures end at their edge as measured, smaller when wider than
            // their box; the name ends at 600, cut to start after the name rule.
            printRightFitted(pr, kFrameLeft + kGap, 150, y + 240, QString::number(number));
            const QString name = g.MeiboData[size_t(r)].TennaiMei;
            printRightFitted(pr, kNameRule + kGap, 600, y + 240, textCutToWidth(pr, name, 600 - kNameRule - kGap));
            for (int k = 1; k <= 10; ++k)
                printRightFitted(pr, blockRule(k) + kGap, 300.0 * k + 650, y + 240,
                                 CStr(t.data(r, 10 * j + k + 1)));
            pr.Line(30, y + 330, 3695, y + 330);
        }
        closeBody();

        printRightFitted(pr, kFrameLeft + kGap, 200, y + 340, QStringLiteral("合計"));
        for (int k = 1; k <= 10; ++k) {
            const double v = t.total(10 * j + k + 1);
            const QString text = (v < 0 ? QString() : QStringLiteral(" ")) + CStr(v);
            printRightFitted(pr, blockRule(k) + kGap, 300.0 * k + 650, y + 340, text);
        }
        pr.setDrawWidth(1);
        for (int k = 1; k <= 10; ++k) pr.Line(blockRule(k), y + 330, blockRule(k), y + 430);
        pr.setDrawWidth(4);
        pr.Line(30, y + 330, 3695, y + 430, -1, LineKind::Box);
        pr.setDrawWidth(1);

        if (10 * (j + 1) >= n + 5) break;
        pr.NewPage();
    }
    pr.EndDoc();
}
