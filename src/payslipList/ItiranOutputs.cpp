#include "ItiranOutputs.h"

#include "Runtime.h"
#include "SharedState.h"

#include <QStringList>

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
    pr.setCurrentX(right - 29.0 * t.size() + 15.0 * CMCnt(t));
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

} // namespace

void printItiranList(Printer& pr, const ItiranList& list)
{
    const auto& g = G();
    double b = 0;
    pr.setFontSize(8);
    pr.Scale(0, 0, 5750, 4000);
    listPageHeader(pr, list);
    int n = -1;
    const ListPeriod period = list.period();
    for (int i = 0; i < static_cast<int>(list.rows.size()); ++i) {
        if (!list.listed(i)) continue;
        ++n;
        if (n == 30) {
            listPageFrame(pr, b);
            pr.NewPage();
            n = 0;
            listPageHeader(pr, list);
        }
        b = 100.0 * n + 60;
        const MeisaiGyou& row = list.rows[static_cast<std::size_t>(i)];
        pr.setCurrentX(100);
        pr.setCurrentY(b + 240);
        pr.Print(row.Namae);
        const ItiranCells cells = itiranCells(row, period, insuranceSum(g.MeiboData[static_cast<std::size_t>(i)]));
        for (int c = 1; c <= 17; ++c) {
            const int col = listColumn(c);
            const QString t = !cells.shown[static_cast<std::size_t>(col)]
                                  ? QString()
                                  : Format(cells.v[static_cast<std::size_t>(col)], c == 17 ? kYen : kMoney);
            printRight(pr, t, lineRight(c), b + 240);
        }
        pr.Line(80, b + 330, 5660, b + 330);
    }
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
    const auto& g = G();
    static const char* const captions[17] = {"名前", "基本給", "指名バック", "ｵｰﾀﾞｰﾊﾞｯｸ", "特別手当", "皆勤手当",
                                             "同伴手当", "遅刻･欠勤", "支給額合計", "寮費", "納税準備金", "日払金",
                                             "共益費", "その他控除", "健康保険等", "控除額合計", "差引支給額"};
    // CSV columns 2..17 -> list column.
    static const int cols[16] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20};
    const QString plain = QStringLiteral("######");
    const QString net = list.halves ? plain : QStringLiteral("\\######");
    const QChar cr(13);

    QString text = Str(list.year) + QStringLiteral("年") + Str(list.month) + QStringLiteral("月　") + list.store + cr;
    QStringList header;
    for (const char* c : captions) header << QString::fromUtf8(c);
    text += header.join(QLatin1Char(',')) + cr;

    const ListPeriod period = list.period();
    for (int i = 0; i < static_cast<int>(list.rows.size()); ++i) {
        if (!list.listed(i)) continue;
        const MeisaiGyou& row = list.rows[static_cast<std::size_t>(i)];
        const ItiranCells cells = itiranCells(row, period, insuranceSum(g.MeiboData[static_cast<std::size_t>(i)]));
        QStringList f;
        f << row.Namae;
        for (int col : cols) {
            const auto cc = static_cast<std::size_t>(col);
            f << (cells.shown[cc] ? Format(cells.v[cc], col == 20 ? net : plain) : QString());
        }
        text += f.join(QLatin1Char(',')) + cr;
    }
    QStringList totals;
    totals << QStringLiteral("合計");
    for (int col : cols) totals << Format(list.goukei[static_cast<std::size_t>(col)], plain);
    text += totals.join(QLatin1Char(',')) + cr;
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
        at(1950 - 22.0 * r.amount.size(), r.amount);
        if (names) at(2000, r.name);
        pr.Line(60, b + 150, 2400, b + 150);
    }
    furikomiFrame(pr, b);
    pr.EndDoc();
}
