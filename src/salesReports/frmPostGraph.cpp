#include "frmPostGraph.h"

#include "FlexGridColor.h"
#include "Months.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "Twips.h"
#include "SharedState.h"
#include "frmSeisekiRanks.h"

#include <algorithm>

const QStringList kPostMeasures = {
    QStringLiteral("本指名"),           QStringLiteral("場内指名・場内指名延長"), QStringLiteral("本指名延長"),
    QStringLiteral("同伴"),             QStringLiteral("オーダーポイント数"),     QStringLiteral("総合ポイント数"),
    QStringLiteral("個人売上げ"),
};

QString postNumber(double v) { return Str(v); }

namespace {

double middle(double saidai) { return Int(saidai * 5) / 10; }

// A scale label: whole yen for the personal sales, one place for a count
// or points.
QString scaleLabel(const PostValues& v, double x) { return axisFigure(x, v.yen ? 0 : 1); }

// A scale label on the canvas starting at x, moved left to end at the
// canvas's right edge where it would pass it.
void scaleAt(GraphCanvas& c, double x, double y, const QString& text)
{
    printAt(c, std::min(x, c.ScaleLeft() + c.ScaleWidth() - c.TextWidth(text)), y, text);
}

// Room kept between a printed text and the rule beside it.
constexpr double kGap = 10;

} // namespace

int drawPostGraph(GraphCanvas& c, const PostValues& v, int& scrollMax)
{
    const int n = static_cast<int>(v.atai.size());
    c.Cls();
    int heightTwips = 7000;
    double h = 1200;
    scrollMax = 0;
    if (n >= 11) {
        heightTwips = n * 700;
        h = n * 100.0 + 200;
        scrollMax = 7 * n - 70;
    }
    c.setFixedHeight(std::max(1, twipsToPixelsY(heightTwips)));
    c.Scale(-400, -100, 2300, h - 100);
    const qint32 blue = rgbColor(0, 0, 192);
    c.Line(0, 0, 2000, 0, blue);
    c.Line(0, 0, 0, h - 200, blue);
    c.Line(2000, 0, 2000, h - 200, blue);
    c.Line(0, h - 200, 2000, h - 200, blue);
    c.Line(1000, 10, 1000, 0, blue);
    c.Line(1000, h - 200, 1000, h - 210, blue);
    if (v.saidai > 0) {
        const auto& g = G();
        for (int i = 0; i < n; ++i) {
            const double val = v.atai[static_cast<std::size_t>(i)];
            const double w = val / v.saidai * 2000;
            printAt(c, -300, 100.0 * i + 40, g.MeiboData[static_cast<std::size_t>(i)].TennaiMei);
            c.Line(0, 100.0 * i + 20, w, 100.0 * i + 80, qbColor(12), LineKind::BoxFill);
            printAt(c, w, 100.0 * i + 40, postNumber(val));
        }
    }
    c.setFontSize(10);
    for (double y : {h - 180, -40.0}) {
        scaleAt(c, 1950, y, scaleLabel(v, v.saidai));
        scaleAt(c, -50, y, scaleLabel(v, 0));
        scaleAt(c, 950, y, scaleLabel(v, middle(v.saidai)));
    }
    c.setFontSize(9);
    return heightTwips;
}

void printPostGraph(Printer& pr, const PostValues& v, const QString& measureText, int year, int month, int day)
{
    const double t = 150;
    const auto heading = [&] {
        pr.setFontSize(11);
        printAt(pr, 500, 100, measureText + dateCaption(year, month, day));
        pr.setFontSize(9);
    };
    double b = 0;
    const auto frame = [&] {
        pr.Line(100, t + 50, 2800, t + 50, 0);
        pr.Line(100, b, 2800, b, 0);
        pr.Line(100, t + 50, 100, b, 0);
        pr.Line(2800, t + 50, 2800, b, 0);
        pr.Line(500, t + 50, 500, b, 0);
        for (double y : {b + 50, t}) {
            // The maximum ends inside the paper, smaller when even that
            // leaves it too little room after the middle.
            printLeftFitted(pr, 2450, 1950, 2900, y, scaleLabel(v, v.saidai));
            printAt(pr, 450, y, scaleLabel(v, 0));
            printLeftFitted(pr, 1450, 1450, 1950 - kGap, y, scaleLabel(v, middle(v.saidai)));
        }
        pr.setFontSize(9);
        heading();
    };
    pr.setFontSize(9);
    pr.Scale(0, 0, 2900, 4000);
    heading();
    if (v.saidai > 0) {
        const auto& g = G();
        int row = 0;
        for (std::size_t i = 0; i < v.atai.size(); ++i) {
            const double w = v.atai[i] / v.saidai * 2000;
            if (++row == 34) {
                frame();
                b = 0;
                pr.NewPage();
                heading();
                row = 1;
            }
            // The name is cut before the rule at 500. A bar runs right from
            // the rule (a value below 0 has none); its value follows it,
            // printed smaller where it would reach the frame.
            printCutAt(pr, 120, 500 - kGap, 100.0 * row + t - 20, g.MeiboData[i].TennaiMei);
            const double end = 500 + std::max(w, 0.0);
            if (w >= 0) pr.Line(500, 100.0 * row + t - 40, end, 100.0 * row + t + 40, qbColor(12), LineKind::BoxFill);
            printLeftFitted(pr, end, end, 2800 - kGap, 100.0 * row + t - 20, postNumber(v.atai[i]));
            b = 100.0 * row + t + 80;
        }
    }
    frame();
    pr.EndDoc();
}
