// The sales reports' prints at the limits of their fields: the largest
// negative and positive values each figure can hold, the longest names. Every
// figure prints whole, and no text crosses a rule or another text.
#include "frmPointFixture.h"

#include "PrintRules.h"
#include "PrinterRecording.h"
#include "Runtime.h"
#include "UitiranList.h"
#include "frmPointPrint.h"
#include "frmPostGraph.h"
#include "frmSeisekiRanks.h"
#include "frmSougeiPrint.h"

#include <limits>

namespace {

// The extremes of a Long field, of a double written in full digits (15, all
// a double keeps exact) and of a double written in exponent form.
const double kLongMin = std::numeric_limits<qint32>::min();
const double kLongMax = std::numeric_limits<qint32>::max();
const double kYenMax = 999999999999999;
const double kDoubleMax = std::numeric_limits<double>::max();
// Leaves out the two exponent-form values of kExtremes. The sales list test fills its cells from
// these four alone.
const std::vector<double> kInFull = {kLongMin, kLongMax, -kYenMax, kYenMax};
const std::vector<double> kExtremes = {kLongMin, kLongMax, -kYenMax, kYenMax, -kDoubleMax, kDoubleMax};

const QString kLongName = QStringLiteral("ミナミサクラコノハナサクヤヒメアマテラスオオミカミ");

// Each test pairs two checks. faults() catches texts that touch a rule or one another, and
// missing() catches a figure that was cut or changed to fit, which would cross nothing.
class PrintLimits : public PointsTest {
protected:
    // n roster employees with the longest names.
    void roster(int n)
    {
        // The index at the end keeps the names distinct although their long part is the same.
        for (int i = 0; i < n; ++i) addPerson(i + 1, 0).TennaiMei = kLongName + QString::number(i);
    }
    // The print's faults, one a line; empty when there is none.
    static std::string faults(const RecordingPrinter& p)
    {
        return (textsCrossingRules(p) + textsOverlapping(p)).join(QLatin1Char('\n')).toStdString();
    }
    // The texts printed that are not printed whole.
    static QStringList missing(const RecordingPrinter& p, const QStringList& texts)
    {
        QStringList m;
        // A text counts as printed when findText returns a non-null operation, so one occurrence
        // anywhere in the print is enough.
        for (const QString& t : texts)
            if (!p.findText(t)) m << t;
        return m;
    }
};

TEST_F(PrintLimits, PointTablesPrintTheirLargestFiguresWhole)
{
    auto& g = G();
    const int n = int(kExtremes.size());
    for (int k = 0; k < 6; ++k) addItem(10 + k, 1, 100);
    for (int k = 0; k < 6; ++k) g.FrtData[size_t(k)].Name = QStringLiteral("ドンペリニヨンロゼゴールド") + QString::number(k);
    roster(n);
    PointTable t;
    t.items = 6;
    t.SyukeiKikan = QStringLiteral(" 2024年 6月 1日～ 2024年 6月 30日");
    t.HyouKaisu.assign(size_t(n), 1);
    // Thirteen entries let the columns be indexed directly up to 12. Entries 0 and 1 stay zero, as
    // the loops below start at column 2.
    t.HyouData.assign(size_t(n), std::vector<double>(13, 0.0));
    t.HyouGoukei.assign(13, 0.0);
    QStringList figures;
    for (int r = 0; r < n; ++r) {
        t.listed.push_back(r);
        // The shift by r + c runs the extremes diagonally: row 0, column 2 takes kExtremes[2],
        // which is -kYenMax, and row 4, column 2 wraps to kExtremes[0]. With six rows and eleven
        // columns, each row and each filled column meets all six values.
        for (int c = 2; c <= 12; ++c) t.HyouData[size_t(r)][size_t(c)] = kExtremes[size_t((r + c) % n)];
    }
    for (int c = 2; c <= 12; ++c) t.HyouGoukei[size_t(c)] = kExtremes[size_t(c % n)];
    // Two spellings are looked for: the bare number and the number with a blank in the sign's
    // place. For a negative value both are the same text.
    for (double v : kExtremes) figures << CStr(v) << (v < 0 ? "" : " ") + CStr(v);
    for (const QString& last : {QStringLiteral("ﾎﾟｲﾝﾄ計"), QStringLiteral("売上金額")}) {
        SCOPED_TRACE(last.toStdString());
        RecordingPrinter p;
        printPointTable(p, t, last);
        EXPECT_EQ(p.pageCount(), 2);
        EXPECT_EQ(faults(p), "");
        EXPECT_EQ(missing(p, figures), QStringList());
    }
}

TEST_F(PrintLimits, RankingPrintsItsLargestFiguresWhole)
{
    std::vector<SeisekiPrintRow> rows;
    QStringList figures;
    for (std::size_t i = 0; i < kExtremes.size(); ++i) {
        // Ranks run down from 1001 to 996, so four-digit and three-digit ranks both print.
        rows.push_back({1001 - int(i), kLongName, CStr(kExtremes[i])});
        figures << rows.back().value;
    }
    figures << Str(1001) + QStringLiteral("位");
    RecordingPrinter p;
    printSeiseki(p, " 2024年 6月の月給ランキング　" + kLongName, QStringLiteral("月給"), rows);
    EXPECT_EQ(faults(p), "");
    EXPECT_EQ(missing(p, figures), QStringList());
}

TEST_F(PrintLimits, PerformanceGraphPrintsItsLargestFiguresWhole)
{
    const std::vector<double> values = {kLongMin, kLongMax, -kYenMax, kYenMax, 0};
    roster(int(values.size()));
    PostValues v;
    v.atai = values;
    // The maximum equals the largest entry of values, while -kYenMax lies equally far below zero.
    v.saidai = kYenMax;
    QStringList figures;
    for (double x : values) figures << postNumber(x);
    RecordingPrinter p;
    printPostGraph(p, v, QStringLiteral("個人売上げ"), 2024, 6, 30);
    EXPECT_EQ(faults(p), "");
    EXPECT_EQ(missing(p, figures), QStringList());
}

TEST_F(PrintLimits, PickUpTableKeepsLongTextsInsideTheirColumns)
{
    const QString address = QStringLiteral("北海道札幌市中央区南四条西五丁目十番地一号すすきのグランドビルディング二十三階二三〇五号室");
    std::vector<QStringList> rows;
    // All three rows share one address, so finding it once satisfies the last check. The other
    // long texts are tested only for crossing and overlapping.
    for (int i = 0; i < 3; ++i)
        rows.push_back({QStringLiteral("札幌市中央区南方面すすきの駅前") + QString::number(i), kLongName,
                        QStringLiteral("必要あり"), address});
    RecordingPrinter p;
    printSougei(p, rows, 2024, 6, kLongName);
    EXPECT_EQ(faults(p), "");
    EXPECT_EQ(missing(p, {address}), QStringList());
}

TEST_F(PrintLimits, SalesListPrintsItsLargestFiguresWhole)
{
    uitiran::TextTable t;
    t.nissu = 31;
    // Row 0 stays empty; rows 1 to 31 are the days and 32 to 35 the total and average rows.
    t.rows.resize(36);
    QStringList figures;
    for (double v : kInFull) figures << uitiran::cellText(v);
    // Neighbouring cells take successive figures, so r = 1, c = 2 gives figures[3], the text of
    // kYenMax.
    for (int r = 1; r <= 35; ++r)
        for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c)
            t.rows[size_t(r)][size_t(c)] = figures[(r + c) % figures.size()];
    RecordingPrinter p;
    // December has the 31 days set in nissu, and its number takes two digits in the title.
    uitiran::print(p, t, 2024, 12, kLongName);
    EXPECT_EQ(faults(p), "");
    EXPECT_EQ(missing(p, figures), QStringList());
}

} // namespace
