// The income-tax list over February and March 2027 of a store paid by the
// month, every figure worked out by hand: the grid, the totals, the print
// and the CSV file.
#include "TaxListTestUtil.h"

#include <cmath>

#include "CommonDialogDouble.h"
#include "CsvReader.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "RecordCodec.h"
#include "Runtime.h"
#include "TaxListOutputs.h"
#include "frmZei2.h"

namespace {

// Tax reserve 10 % cut to tens, a main nomination 1000 yen, lateness 1000
// yen per 30 minutes.
//   T1 (id 1, index 0), hostess rule, insurances 1000 + 200:
//     February: 6 h on the 10th = 9000; reserve 900; tax (9000 - 1200 -
//     5000) / 10 = 280.
//     March: 5 h and a main nomination on the 3rd, 4 h on the 20th, 45
//     minutes late: 13500 + 1000 - 1500 = 13000; reserve 1450 (on 14500);
//     tax (13000 - 1200 - 10000) / 10 = 180.
//   T2 (id 2, index 1), hostess rule with one dependant declared: March
//     from a confirmed payslip, pay 200000, reserve 20000, 20 days: tax
//     (200000 - 100000) / 10 = 10000.
//   T3 (id 3, index 2), two dependants declared, pension 5000, no pay.
//   T4 (id 4, index 3), no declaration: March 2 h on the 10th = 3000,
//     reserve 300, a fine of 9000 beyond her pay: -6000; no tax.
//   Try-out fees: February one of 12346 (11000 net): tax 734.6; March three
//   of 10000 (9000 net): tax 1500.
class TaxHandFigures : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        auto& g = G();
        g.HantukiFlag = 0;
        g.KyuOpt[6] = 1;
        g.KyuOpt[3] = 1;
        g.KyuKingaku[19] = 1000;
        g.SimeiBack[0] = 1000;
        MeiboRec& a = addPerson(1, 0);
        a.HostessKazei = 1;
        a.Hoken[0] = 1000;
        a.Hoken[3] = 200;
        MeiboRec& b = addPerson(2, 0);
        b.HostessKazei = 1;
        b.FuyouSinkoku = 1;
        b.FuyouSu = 1;
        MeiboRec& c = addPerson(3, 0);
        c.FuyouSinkoku = 1;
        c.FuyouSu = 2;
        c.Hoken[1] = 5000;
        addPerson(4, 0);
        attend(dayOf(10), 4, 2);
        otherFine(dayOf(10), 4, 9000);
        attend(dayOf(2027, 2, 10), 1, 6);
        attend(dayOf(3), 1, 5, 1);
        attend(dayOf(20), 1, 4);
        fine(dayOf(20).Tikoku, 1, 45);
        tryOut(dayOf(2027, 2, 5), {{12346, 11000}});
        tryOut(dayOf(2), {{10000, 9000}, {10000, 9000}, {10000, 9000}});
        reload();
        MeisaiRec r;
        confirm(r, 2, {0, 0, 0, 200000}, {0, 0, 0, 20000}, {0, 0, 0, 20});
        writeMeisai(2027, 3, {r});
        clearMeibo();
    }
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList l;
        for (int c = 0; c < g.Cols(); ++c) l << g.TextMatrix(r, c);
        return l;
    }
};

TEST_F(TaxHandFigures, GridPrintAndCsv)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.txm[0]->setText(QStringLiteral("2"));
    f.txm[1]->setText(QStringLiteral("3"));
    f.Command1_Click();
    EXPECT_EQ(f.Label3->text(), QStringLiteral(" 2027年 2月1日～ 2027年 3月末日の所得一覧です"));
    EXPECT_EQ(G().SelMonth, 3);
    ASSERT_EQ(f.Grid1->Rows(), 6);
    EXPECT_EQ(row(*f.Grid1, 1),
              (QStringList{"1", "ﾃｽﾄ1", "22,000", "2,350", "460", "ホステス", "0", "1,000", "", "", "200"}));
    EXPECT_EQ(row(*f.Grid1, 2),
              (QStringList{"2", "ﾃｽﾄ2", "200,000", "20,000", "10,000", "ホステス", "0", "", "", "", ""}));
    EXPECT_EQ(row(*f.Grid1, 3), (QStringList{"3", "ﾃｽﾄ3", "", "", "", "あり", "2", "", "5,000", "", ""}));
    EXPECT_EQ(row(*f.Grid1, 4), (QStringList{"4", "ﾃｽﾄ4", "-6,000", "300", "", "無し", "0", "", "", "", ""}));
    EXPECT_EQ(row(*f.Grid1, 5), (QStringList{"5", "体験入店費", "42,346", "4,346", "2,235", "", "", "", "", "", ""}));
    // Totals, each the sum of its column: the try-out fees are in; one
    // declaration; the dependants as listed (the hostess rule counts none).
    EXPECT_EQ(row(*f.Grid2, 1),
              (QStringList{"", "", "258,346", "26,996", "12,695", "1", "2", "1,000", "5,000", "", "200"}));

    CommonDialogDouble dialogs;
    MsgBoxScript script;
    const QString path = drive.path() + "/tax.csv";
    dialogs.saveAnswers = {path};
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command3_Click();
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\r\n"));
    EXPECT_EQ(decodeRecordBytes(bytes).split(QChar(13)),
              (QStringList{QStringLiteral("2027年2月　～2027年3月　テスト店"),
                           QStringLiteral("名前,支給額合計,納税準備金,所得税額,扶養申告,扶養者数,健康保険,年金,年金基金,"
                                          "労働保険"),
                           QStringLiteral("ﾃｽﾄ1,22000,2350,460,ホステス, 0,1000,,,200"),
                           QStringLiteral("ﾃｽﾄ2,200000,20000,10000,ホステス, 0,,,,"),
                           QStringLiteral("ﾃｽﾄ3,,,,あり, 2,,5000,,"),
                           QStringLiteral("ﾃｽﾄ4,-6000,300,,無し, 0,,,,"),
                           QStringLiteral("体験入店費,42346,4346,2235,,,,,,"),
                           QStringLiteral("合計,258346,26996,12695,1,2,1000,5000,,200"), QString(),
                           QStringLiteral("\n")}));

    f.Command2_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageCount(), 1);
    struct At {
        QString text;
        double x, y;
    };
    const At at[] = {{"2027年2月　～2027年3月　テスト店", 1500, 50},
                     {"ﾃｽﾄ1", 500, 300},
                     {"22,000", 850, 300},
                     {"2,350", 1150, 300},
                     {"460", 1450, 300},
                     {" 0", 2050, 300},
                     {"200", 3250, 300},
                     {" 0", 2050, 400},
                     {"ﾃｽﾄ3", 500, 500},
                     {" 2", 2050, 500},
                     {"ﾃｽﾄ4", 500, 600},
                     {"-6,000", 850, 600},
                     {"体験入店費", 500, 700},
                     {"42,346", 850, 700},
                     {"2,235", 1450, 700},
                     {"合計", 160, 800},
                     {"258,346", 850, 800},
                     {"12,695", 1450, 800},
                     {"2", 2050, 800}};
    for (const At& a : at) {
        SCOPED_TRACE(a.text.toStdString());
        bool found = false;
        for (const PrintOp& op : p->texts())
            if (op.text == a.text && std::abs((a.text == QStringLiteral("合計") || a.y == 50 ? op.x : op.x + op.width) - a.x) < 1e-6 &&
                op.y == a.y)
                found = true;
        EXPECT_TRUE(found);
    }
    int hostess = 0;
    for (const PrintOp& op : p->texts())
        if (op.text == QStringLiteral("ホステス")) {
            ++hostess;
            EXPECT_NEAR(op.x + op.width, 1650, 1e-6);
        }
    EXPECT_EQ(hostess, 2);
}


// Screen, paper and CSV file list the same people with the same figures, a
// pay below zero too (T4, -6,000), and each figure of a totals line is the
// sum of the lines above it.
TEST_F(TaxHandFigures, ScreenPaperAndCsvListTheSameLinesAndAddUp)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.txm[0]->setText(QStringLiteral("2"));
    f.txm[1]->setText(QStringLiteral("3"));
    f.Command1_Click();
    const auto number = [](QString t) { return Val(t.remove(QLatin1Char(','))); };
    // The screen: name and columns 2 to 10 of every row; its totals.
    QList<QStringList> screen;
    for (int r = 1; r < f.Grid1->Rows(); ++r) screen << row(*f.Grid1, r).mid(1);
    ASSERT_EQ(screen.size(), 5);
    EXPECT_EQ(screen[3][1], QStringLiteral("-6,000"));
    const QStringList totals = row(*f.Grid2, 1).mid(2);
    // The declaration column's total counts the lines declaring dependants.
    const auto columnSum = [&](const QList<QStringList>& lines, int c) {
        double sum = 0;
        for (const QStringList& l : lines) sum += c == 4 ? double(l[c] == QStringLiteral("あり")) : number(l[c]);
        return sum;
    };
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(columnSum(screen, c), number(totals[c - 1])) << "screen column " << c;

    // The CSV file: the same lines, totals adding up to the screen's.
    const auto csv = readCsvRows(taxListCsv(f.list(), QStringLiteral("T")));
    ASSERT_TRUE(csv);
    ASSERT_EQ(csv->size(), 2 + screen.size() + 1);
    const QList<QStringList> csvLines = csv->mid(2, screen.size());
    for (int r = 0; r < screen.size(); ++r)
        for (int c = 0; c <= 9; ++c) {
            SCOPED_TRACE(screen[r][0].toStdString() + " column " + std::to_string(c));
            if (c == 0 || c == 4) EXPECT_EQ(csvLines[r][c], screen[r][c]);
            else EXPECT_EQ(number(csvLines[r][c]), number(screen[r][c]));
        }
    const QStringList csvTotals = csv->back();
    ASSERT_EQ(csvTotals.size(), 10);
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(columnSum(csvLines, c), number(csvTotals[c])) << "CSV column " << c;
        EXPECT_EQ(number(csvTotals[c]), number(totals[c - 1])) << "CSV column " << c;
    }

    // The paper: lines 100 units apart from y 300, the totals line after
    // them; a column's texts end at its right edge.
    RecordingPrinter p;
    printTaxList(p, f.list(), QStringLiteral("T"));
    p.EndDoc();
    QList<QStringList> paper;
    QStringList paperTotals;
    double totalsY = -1;
    for (const PrintOp& op : p.texts())
        if (op.text == QStringLiteral("合計") && op.y > 300) totalsY = op.y;
    ASSERT_EQ(totalsY, 300 + 100 * screen.size());
    const auto rightOf = [](const PrintOp& op) { return op.x + op.width; };
    for (int r = 0; r <= screen.size(); ++r) {
        const double y = r < screen.size() ? 300 + 100 * r : totalsY;
        QStringList l(10);
        for (const PrintOp& op : p.texts()) {
            if (op.y != y) continue;
            const double right = rightOf(op);
            // Name at 500; columns 1 to 9 end at 300 c + 550, the
            // declaration short of its column (1650), its total at 1750.
            const int c = right <= 500.5 ? 0 : std::abs(right - 1650) < 1e-6 ? 4 : int(std::lround((right - 550) / 300));
            l[c] = op.text;
        }
        if (r < screen.size()) paper << l;
        else paperTotals = l;
    }
    for (int r = 0; r < screen.size(); ++r) {
        EXPECT_EQ(paper[r][0], screen[r][0]);
        for (int c = 1; c <= 9; ++c) {
            if (c == 4) EXPECT_EQ(paper[r][c], screen[r][c]) << paper[r][0].toStdString();
            else EXPECT_EQ(number(paper[r][c]), number(screen[r][c])) << paper[r][0].toStdString() << " column " << c;
        }
    }
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(columnSum(paper, c), number(paperTotals[c])) << "paper column " << c;
        EXPECT_EQ(paperTotals[c], totals[c - 1]) << "paper column " << c;
    }
}

} // namespace
