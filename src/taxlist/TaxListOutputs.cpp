#include "TaxListOutputs.h"

#include "Printer.h"
#include "Runtime.h"
#include "SharedState.h"

namespace {

const QStringList& heads()
{
    static const QStringList h = {"名前", "支給額合計", "納税準備金", "所得税額", "扶養申告",
                                  "扶養者数", "健康保険", "年金", "年金基金", "労働保険"};
    return h;
}

bool listed(const TaxList& list, int i) { return list.Sikyu[static_cast<std::size_t>(i)] > 0; }

// The try-out line: the entry after the last employee, as the window shows
// it, when it holds an amount the totals count.
bool tryOutListed(const TaxList& list)
{
    const auto t = static_cast<std::size_t>(list.count);
    return t < list.Sikyu.size() && (list.Sikyu[t] != 0 || list.Jyunbi[t] != 0 || list.Syotoku[t] != 0);
}

QStringList tryOutValues(const TaxList& list, const QString& picture)
{
    const auto t = static_cast<std::size_t>(list.count);
    QStringList v = {QStringLiteral("体験入店費"), Format(list.Sikyu[t], picture), Format(list.Jyunbi[t], picture),
                     Format(list.Syotoku[t], picture)};
    for (int k = 0; k < 6; ++k) v << QString();
    return v;
}

// The ten values of an employee's line; amounts in `picture`.
QStringList lineValues(const TaxList& list, int i, const QString& picture)
{
    const MeiboRec& p = G().MeiboData[static_cast<std::size_t>(i)];
    const auto idx = static_cast<std::size_t>(i);
    QStringList v = {p.TennaiMei,
                     Format(list.Sikyu[idx], picture),
                     Format(list.Jyunbi[idx], picture),
                     Format(list.Syotoku[idx], picture),
                     declarationText(p),
                     Str(p.FuyouSu)};
    for (std::size_t k = 0; k < 4; ++k) v << Format(p.Hoken[k], picture);
    return v;
}

void pageHead(Printer& p, const QString& title)
{
    p.setCurrentX(1500);
    p.setCurrentY(50);
    p.setFontSize(12);
    p.Print(title);
    p.setFontSize(9);
    for (int c = 0; c < 10; ++c) {
        p.setCurrentX(300 * (c + 1));
        p.setCurrentY(200);
        p.Print(heads()[c]);
    }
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

void printAt(Printer& p, double x, double y, const QString& text)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(text);
}

} // namespace

QString taxListTitle(const QString& fromYear, const QString& fromMonth, const QString& toYear,
                     const QString& toMonth, const QString& store)
{
    return fromYear + "年" + fromMonth + "月　～" + toYear + "年" + toMonth + "月　" + store;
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
        printAt(p, 500 - 40 * v[0].size(), b + 240, v[0]);
        for (int c = 1; c < 10; ++c) {
            const double right = c == 4 ? 1650 : 300 * c + 550; // the declaration ends short of its column
            printAt(p, right - 22 * v[c].size(), b + 240, v[c]);
        }
        p.Line(80, b + 330, 4800, b + 330);
    };
    for (int i = 0; i < list.count; ++i)
        if (listed(list, i)) printLine(lineValues(list, i, QStringLiteral("###,###")));
    if (tryOutListed(list)) printLine(tryOutValues(list, QStringLiteral("###,###")));
    pageFrame(p, b);
    printAt(p, 160, b + 340, QStringLiteral("合計"));
    for (int k = 2; k <= 10; ++k) {
        const QString t = Format(list.Goukei[static_cast<std::size_t>(k)], QStringLiteral("###,###"));
        printAt(p, 300 * k + 250 - 22 * t.size(), b + 340, t);
    }
    p.setDrawWidth(1);
    for (int k = 2; k <= 15; ++k) p.Line(300 * k - 5, b + 330, 300 * k - 5, b + 430);
    p.setDrawWidth(4);
    p.Line(80, b + 330, 4800, b + 430, -1, LineKind::Box);
    p.setDrawWidth(1);
}

QString taxListCsv(const TaxList& list, const QString& title)
{
    const QString cr = QStringLiteral("\r");
    QString t = title + cr + heads().join(',') + cr;
    for (int i = 0; i < list.count; ++i)
        if (listed(list, i)) t += lineValues(list, i, QStringLiteral("######")).join(',') + cr;
    if (tryOutListed(list)) t += tryOutValues(list, QStringLiteral("######")).join(',') + cr;
    QStringList tot = {QStringLiteral("合計")};
    for (int k = 2; k <= 10; ++k) tot << Format(list.Goukei[static_cast<std::size_t>(k)], QStringLiteral("######"));
    return t + tot.join(',') + cr;
}
