#include "TaxListOutputs.h"

#include "Months.h"
#include "PrintFit.h"
#include "Printer.h"
#include "Runtime.h"
#include "SharedRoutines.h"

namespace {

constexpr double kFrameLeft = 85; // just inside the frame's left edge at 80

// The ten values of a line; amounts in `picture`. The dependants are
// written as the earlier program wrote them (a blank before the number).
QStringList lineValues(const TaxListLine& l, const QString& picture)
{
    QStringList v = {l.name, Format(l.pay, picture), Format(l.reserve, picture), Format(l.tax, picture),
                     l.declaration ? pay::taxDeclarationCaption(*l.declaration) : QString(),
                     l.declaration ? Str(l.dependants) : QString()};
    for (double amount : l.insurance) v << Format(amount, picture);
    return v;
}

// The totals line: "合計" and columns 2 to 10.
QStringList totalValues(const std::vector<TaxListLine>& lines, const QString& picture)
{
    const std::array<double, 16> t = taxListTotals(lines);
    QStringList v = {QStringLiteral("合計")};
    for (std::size_t k = 2; k <= 10; ++k) v << Format(t[k], picture);
    return v;
}

void pageHead(Printer& p, const QString& title)
{
    p.setFontSize(12);
    printAt(p, 1500, 50, title);
    p.setFontSize(9);
    // Each heading starts at its column's left and is set smaller where it
    // would reach the next rule.
    for (int c = 0; c < 10; ++c)
        printLeftFitted(p, 300 * (c + 1), 300 * (c + 1), 300 * (c + 2) - 15, 200, taxListHeads()[c]);
    p.Line(80, 290, 4800, 290);
}

void pageFrame(Printer& p, double b)
{
    p.setDrawWidth(1);
    for (int k = 2; k <= 15; ++k) p.Line(300 * k - 5, 150, 300 * k - 5, b + 330);
    p.setDrawWidth(4);
    p.Line(80, 150, 4800, b + 330, -1, LineKind::Box);
    p.setDrawWidth(1);
}

} // namespace

const QStringList& taxListHeads()
{
    static const QStringList h = {"名前", "支給額合計", "納税準備金", "所得税額", "扶養申告",
                                  "扶養者数", "健康保険", "年金", "年金基金", "労働保険"};
    return h;
}

QString taxListTitle(const TaxSpan& span, const QString& store)
{
    return plainYearMonthCaption(span.fromYear, span.fromMonth) + QStringLiteral("　～") +
           plainYearMonthCaption(span.toYear, span.toMonth) + QStringLiteral("　") + store;
}

void printTaxList(Printer& p, const TaxList& list, const QString& title)
{
    p.setFontSize(9);
    p.Scale(0, 0, 5000, 4000);
    double b = 0;
    pageHead(p, title);
    int line = -1;
    auto printLine = [&](const QStringList& v) {
        if (++line == 30) {
            pageFrame(p, b);
            p.NewPage();
            line = 0;
            pageHead(p, title);
        }
        b = 60 + 100 * line;
        // The name ends at 500, cut before the first rule; each figure ends
        // at its edge inside its column (columns lie between the rules
        // 300c + 295 and 300c + 595).
        printRightFitted(p, kFrameLeft, 500, b + 240, textCutToWidth(p, v[0], 500 - kFrameLeft));
        for (int c = 1; c < 10; ++c) {
            const double right = c == 4 ? 1650 : 300 * c + 550; // the declaration ends short of its column
            printRightFitted(p, 300 * c + 300, right, b + 240, v[c]);
        }
        p.Line(80, b + 330, 4800, b + 330);
    };
    const std::vector<TaxListLine> lines = taxListLines(list);
    for (const TaxListLine& l : lines) printLine(lineValues(l, QStringLiteral("###,###")));
    pageFrame(p, b);
    const QStringList tot = totalValues(lines, QStringLiteral("###,###"));
    printAt(p, 160, b + 340, tot[0]);
    for (int k = 2; k <= 10; ++k) {
        const QString& t = tot[k - 1];
        printRightFitted(p, 300 * k, 300 * k + 250, b + 340, t);
    }
    p.setDrawWidth(1);
    for (int k = 2; k <= 15; ++k) p.Line(300 * k - 5, b + 330, 300 * k - 5, b + 430);
    p.setDrawWidth(4);
    p.Line(80, b + 330, 4800, b + 430, -1, LineKind::Box);
    p.setDrawWidth(1);
}

namespace {

// The values of a line (lineValues) or of the totals (totalValues) as CSV
// fields: the name or "合計" and a line's declaration are texts, every
// other value a figure (the totals' fifth is the count of declarations).
std::vector<CsvCell> csvCells(const QStringList& values, bool line)
{
    std::vector<CsvCell> cells;
    for (qsizetype k = 0; k < values.size(); ++k)
        cells.push_back(k == 0 || (line && k == 4) ? textCell(values[k]) : figureCell(values[k]));
    return cells;
}

} // namespace

QString taxListCsv(const TaxList& list, const QString& title)
{
    const QString cr = QStringLiteral("\r");
    QString t = csvField(title) + cr + csvLine(taxListHeads()) + cr;
    const std::vector<TaxListLine> lines = taxListLines(list);
    for (const TaxListLine& l : lines) t += csvLine(csvCells(lineValues(l, QStringLiteral("######")), true)) + cr;
    return t + csvLine(csvCells(totalValues(lines, QStringLiteral("######")), false)) + cr;
}
