#include "ShiftPrint.h"

#include "FlexGrid.h"
#include "Months.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"

#include <algorithm>

QString shiftCaption(const QString& storeName, int closingDay, int year, int month)
{
    const auto ym = [](int y, int m) { return Str(y) + QStringLiteral(" 年 ") + Str(m) + QStringLiteral(" 月"); };
    QString t = storeName + QStringLiteral("  ： ");
    if (!closesInsideMonth(closingDay)) return t + ym(year, month);
    const auto [zy, zm] = zenMonth(year, month);
    return t + ym(zy, zm) + QStringLiteral("～") + (zy == year ? Str(month) + QStringLiteral(" 月") : ym(year, month));
}

QString shiftPrintTitle(const QString& storeName, int closingDay, int year, int month, int page, int total)
{
    return shiftCaption(storeName, closingDay, year, month) + QStringLiteral("の出勤表") + Str(page) +
           QStringLiteral("/") + Str(total);
}

QStringList shiftLegendLines()
{
    QStringList lines;
    QString line;
    // The store's kinds only: a slot without a kind has nothing to explain.
    for (int s = 0; s <= 13 && s < G().KinmuCount; ++s) {
        const QString entry = kindMark(s) + QStringLiteral("：") + kindName(s) + QStringLiteral(".   ");
        if (!line.isEmpty() && line.size() + entry.size() > 70) {
            lines << line;
            line.clear();
        }
        line += entry;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

namespace {

// The numbers of one layout.
struct Layout {
    double scaleHeight;
    int rowsPerPage;
    double headFont;  // page head
    double rowFont;   // rows
    double titleY;
    double dayX0, dayXStep, dayY, weekX0, weekY;
    double left, right0, rightStep; // rules from x = left to right0 + rightStep * D
    double headRuleY;
    double nameX, rowY0;            // row r at rowY0 + 30 r
    double markX0;                  // mark of column j at markX0 + dayXStep j
    double ruleY0;                  // row rule at ruleY0 + 30 r
    double sepX0, sepTop, frameTop, bottomY0; // separators and frame, bottom at bottomY0 + 30 R
    bool legend;
};

// Room kept between a cell's text and its rules.
constexpr double kGap = 2;

const Layout kNormal{1000, 17, 12, 12, 100, 300, 50, 200, 305, 230, 130, 365, 50, 255, 150, 260, 310, 255, 297, 195, 195, 285, true};
const Layout kA3{1450, 43, 10, 9, 30, 190, 56, 70, 195, 100, 23, 241, 56, 125, 40, 130, 186, 125, 185, 65, 65, 155, false};

class TablePrint {
public:
    TablePrint(Printer& p, const ShiftPlan& plan, const ShiftLookups& look, const QString& store, bool a3)
        : p(p), plan(plan), look(look), store(store), a3(a3), L(a3 ? kA3 : kNormal), D(plan.RetuSu())
    {
    }

    void run()
    {
        if (!a3) p.setFontSize(L.headFont);
        p.Scale(0, 0, 2000, L.scaleHeight);
        const int n = plan.count();
        total = n == 0 ? 1 : (n + L.rowsPerPage - 1) / L.rowsPerPage;
        head();
        int r = -1;
        for (int i = 0; i < n; ++i) {
            ++r;
            if (r == L.rowsPerPage) {
                foot(L.rowsPerPage - 1);
                r = 0;
                p.NewPage();
                head();
            }
            row(i, r);
        }
        foot(r);
        p.EndDoc();
    }

private:
    double right() const { return L.right0 + L.rightStep * D; }
    // The rule left of day column j (the column ends at the next one).
    double separator(int j) const { return L.sepX0 + L.dayXStep * j; }

    // A cell's text from x, kept between the rules of day column j: moved
    // right off the left rule, left off the right one, smaller when wider.
    void cellText(int j, double x, double y, const QString& t)
    {
        const double left = separator(j) + kGap, right = separator(j + 1) - kGap;
        printLeftFitted(p, std::max(x, left), left, right, y, t);
    }

    void line(double x1, double y1, double x2, double y2, int width)
    {
        p.setDrawWidth(width);
        p.Line(x1, y1, x2, y2);
        p.setDrawWidth(1);
    }

    void head()
    {
        ++page;
        if (a3) p.setFontSize(L.headFont);
        // The period and page numbers follow the store's name: a title wider
        // than the page prints smaller, so that they stay on it.
        printLeftFitted(p, 200, 200, 2000, L.titleY,
                        shiftPrintTitle(store, plan.closingDay(), plan.year(), plan.month(), page, total));
        for (int j = 1; j <= D; ++j) printAt(p, L.dayX0 + L.dayXStep * j, L.dayY, Str(plan.column(j).day));
        for (int j = 1; j <= D; ++j)
            printAt(p, L.weekX0 + L.dayXStep * j, L.weekY, weekdayKanji(plan.column(j).date()));
        line(L.left, L.headRuleY, right(), L.headRuleY, 4);
        p.setFontSize(L.rowFont);
    }

    void row(int i, int r)
    {
        const PlanRow& pr = plan.rows[static_cast<size_t>(i)];
        const double y = L.rowY0 + 30.0 * r;
        p.setFontSize(L.rowFont);
        // The name is cut before the first day's rule.
        if (look.rosterIndex(pr.Id) >= 0) printCutAt(p, L.nameX, separator(1) - kGap, y, look.name(pr.Id));
        for (int j = 1; j <= D; ++j) {
            const PlanCell& c = pr.day[static_cast<size_t>(j)];
            const int slot = look.kindSlot(c.KinmuId);
            const double x = L.markX0 + L.dayXStep * j;
            switch (cellLook(c, slot)) {
            case CellLook::Mark:
                cellText(j, x, y, kindMark(slot));
                break;
            case CellLook::Bracketed:
                if (!a3) p.setFontSize(8);
                cellText(j, x - 10, y, QStringLiteral("(") + kindMark(slot) + QStringLiteral(")"));
                p.setFontSize(L.rowFont);
                break;
            case CellLook::Help:
                if (!a3) p.setFontSize(7);
                cellText(j, x, y, QStringLiteral("Help"));
                p.setFontSize(L.rowFont);
                break;
            case CellLook::Empty:
                break;
            }
        }
        line(L.left, L.ruleY0 + 30.0 * r, right(), L.ruleY0 + 30.0 * r, 1);
    }

    void foot(int R)
    {
        const double bottom = L.bottomY0 + 30.0 * R;
        for (int j = 1; j <= D; ++j) line(L.sepX0 + L.dayXStep * j, L.sepTop, L.sepX0 + L.dayXStep * j, bottom, 1);
        if (a3) {
            p.setDrawWidth(6);
            p.Line(L.left, L.frameTop, right(), bottom, -1, LineKind::Box);
            p.setDrawWidth(1);
        } else {
            line(L.left, L.frameTop, right(), L.frameTop, 6);
            line(L.left, bottom, right(), bottom, 6);
            line(L.left, L.frameTop, L.left, bottom, 6);
            line(right(), L.frameTop, right(), bottom, 6);
        }
        if (!L.legend) return;
        p.setFontSize(12);
        const QStringList lines = shiftLegendLines();
        // A line wider than the table prints smaller.
        for (int k = 0; k < lines.size(); ++k) printLeftFitted(p, 100, 100, right(), 30.0 * R + 290 + 30.0 * k, lines[k]);
        p.setFontSize(L.rowFont);
    }

    Printer& p;
    const ShiftPlan& plan;
    const ShiftLookups& look;
    QString store;
    bool a3;
    const Layout& L;
    int D;
    int page = 0;
    int total = 1;
};

} // namespace

void printShiftTable(Printer& p, const ShiftPlan& plan, const ShiftLookups& look, const QString& storeName, bool a3)
{
    TablePrint(p, plan, look, storeName, a3).run();
}

QString gridCsvText(const FlexGrid& grid)
{
    QString t;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            t += QLatin1Char(',');
            t += csvField(grid.TextMatrix(r, c));
        }
        t += QStringLiteral("\r\n");
    }
    return t;
}
