// The payslip list of small stores with every figure worked out by hand:
// the cells of each period, the totals row, the denomination table, the
// bank panel, the list print, the CSV files and the order list CSV.
#include "PrintRules.h"
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "CsvReader.h"
#include "ItiranOutputs.h"
#include "Lookups.h"
#include "MsgBoxScript.h"
#include "frmMItiran.h"

namespace {

QStringList rowCells(const FlexGrid& g, int r, int from, int to)
{
    QStringList l;
    for (int c = from; c <= to; ++c) l << g.TextMatrix(r, c);
    return l;
}

// A store paid in two halves, salary closing day 20, April 2027: the period
// runs from 21 March; its first 15 days (21 March to 4 April) are the first
// half. Tax reserve 10 % cut to tens, common fee 15 % below 50 points cut to
// tens, lateness priced at 1000 yen per 30 minutes, a main nomination 1000
// yen, transport 300 yen a day for A.
//   A (id 1, index 0): hourly class 0 at 1500 yen (row 0 of the table),
//     transfer at みずほ 新宿; 25 March 5 h and a main nomination (first
//     half); 10 April 4 h and 45 minutes late on the 12th (second half);
//     dormitory 500, insurances 1000 + 200.
//   B (id 2, index 1): monthly wage 250000 from January, paid in hand;
//     15 April 3 h with a day payment of 5000.
//   C (id 3, index 2): a confirmed payslip (first half 20000, second half
//     10000 with a reserve of 1000, saved transport 700 / 300 / 1000),
//     transfer at みずほ 渋谷, pension 800.
//   Try-out fees on 2 April: 10000 (9000 net) and 12345 (11111 net).
class SplitListFigures : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        setMonth(2027, 4, 20);
        auto& g = G();
        g.HantukiFlag = 1;
        g.TodayY = 2027;
        g.TodayM = 4;
        g.YusenTenpo = 0;
        g.KyuKingaku[18] = 10;
        g.KyuOpt[6] = 1;
        g.KyuKingaku[8] = 50;
        g.KyuKingaku[25] = 15;
        g.KyuOpt[3] = 1;
        g.KyuKingaku[19] = 1000;
        g.SimeiBack[0] = 1000;
        g.KyuChk[12] = 1;

        MeiboRec& a = addPerson(1, 0);
        a.CardText[1] = QStringLiteral("山田花子");
        a.Ryouhi = 500;
        a.Hoken[0] = 1000;
        a.Hoken[3] = 200;
        a.Kubun[3] = 2;
        a.Koutuhi = 300;
        a.Ginkou[0] = QStringLiteral("みずほ");
        a.Ginkou[1] = QStringLiteral("新宿");
        a.Ginkou[2] = QStringLiteral("普通");
        a.CardText[57] = QStringLiteral("1234567 ﾔﾏﾀﾞ");
        MeiboRec& b = addPerson(2, 0, 2);
        b.SiharaiHouhou = 1;
        insertWage(b.GekkyuRireki, 2027, 1, 250000);
        MeiboRec& c = addPerson(3, 0);
        c.Hoken[1] = 800;
        c.Ginkou[0] = QStringLiteral("みずほ");
        c.Ginkou[1] = QStringLiteral("渋谷");
        c.Ginkou[2] = QStringLiteral("当座");
        c.CardText[57] = QStringLiteral("7654321 ｽｽﾞｷ");

        attend(dayOf(2027, 3, 25), 1, 5, 1);
        attend(dayOf(10), 1, 4);
        fine(dayOf(12).Tikoku, 1, 45);
        attend(dayOf(15), 2, 3, 0, 0, 0, 0, 5000);
        NippouTaikenList& t = dayOf(2).Taiken;
        t.Count = 2;
        t.Sougaku[0] = 10000;
        t.Zeinuki[0] = 9000;
        t.Sougaku[1] = 12345;
        t.Zeinuki[1] = 11111;

        g.GKBankCount = 1;
        g.GKBank[0] = QStringLiteral("みずほ");
        g.GKSitenCount[0] = 2;
        g.GKSiten[0][0] = QStringLiteral("渋谷");
        g.GKSiten[0][1] = QStringLiteral("新宿");

        reload();
        clearMeisaiData();
        MeisaiRec& r = g.MeisaiData[0];
        r.KojinId = 3;
        r.Koumoku[1][1][1] = 6;
        r.Koumoku[2][1][1] = 20000;
        r.Koumoku[2][1][8] = 20000;
        r.Koumoku[2][2][1] = 10000;
        r.Koumoku[2][2][8] = 10000;
        r.Koumoku[3][2][4] = 1000;
        r.Koumoku[3][2][7] = 1000;
        r.Koutuhi = {700, 300, 1000, 0};
        g.MeisaiCount = 1;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", year, month, ".dat2")));
        g.YomiYear = 0;
        g.YomiMonth = 0;
    }
};

TEST_F(SplitListFigures, CellsOfEachPeriod)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Label3->text(), QStringLiteral(" 3月 21日～ 4月 20日の給料明細です"));
    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(f.list().nissu, (std::vector<qint32>{2, 1, 1}));

    // Columns 3 to 20 of A (row 1), B (row 2), C (row 3), try-out (row 4).
    struct Case {
        int period;
        QStringList a, b, c;
    };
    const Case cases[] = {
        // 前期: A 7500 + 1000 back = 8500; reserve 850, fee 1270 (plain
        // digits); net 300 + 8500 - 2120. No dormitory, no insurances.
        {0,
         {"7,500", "1,000", "", "", "", "", "", "8,500", "", "", "850", "", "1270", "", "", "2,120", "300", "6,680"},
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "0", ""},
         {"20,000", "", "", "", "", "", "", "20,000", "", "", "", "", "", "", "", "", "700", "20,700"}},
        // 後期: A 6000 less the 1500 fine; reserve 600 on 6000, fee 670 on
        // 4500; B's monthly wage 250000, reserve 25000, fee 37500.
        {1,
         {"6,000", "", "", "", "", "", "1,500", "4,500", "", "500", "600", "", "670", "", "1,200", "2,970", "300",
          "1,830"},
         {"250,000", "", "", "", "", "", "", "250,000", "", "", "25,000", "5,000", "37,500", "", "", "67,500", "0",
          "182,500"},
         {"10,000", "", "", "", "", "", "", "10,000", "", "", "1,000", "", "", "", "800", "1,800", "300", "8,500"}},
        // 全期: the sums of the halves, insurances once.
        {2,
         {"13,500", "1,000", "", "", "", "", "1,500", "13,000", "", "500", "1,450", "", "1,940", "", "1,200", "5,090",
          "600", "8,510"},
         {"250,000", "", "", "", "", "", "", "250,000", "", "", "25,000", "5,000", "37,500", "", "", "67,500", "0",
          "182,500"},
         {"30,000", "", "", "", "", "", "", "30,000", "", "", "1,000", "", "", "", "800", "1,800", "1000", "29,200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        f.Option2[static_cast<std::size_t>(c.period)]->setValue(true);
        ASSERT_EQ(f.Grid1->Rows(), 5);
        EXPECT_EQ(rowCells(*f.Grid1, 1, 3, 20), c.a);
        EXPECT_EQ(rowCells(*f.Grid1, 2, 3, 20), c.b);
        EXPECT_EQ(rowCells(*f.Grid1, 3, 3, 20), c.c);
        EXPECT_EQ(rowCells(*f.Grid1, 4, 0, 1), (QStringList{"4", "体験入店費"}));
        EXPECT_EQ(f.Grid1->TextMatrix(4, 10), QStringLiteral("22,345"));
        EXPECT_EQ(f.Grid1->TextMatrix(4, 13), QStringLiteral("2,234"));
        EXPECT_EQ(f.Grid1->TextMatrix(4, 20), QStringLiteral("20,111"));
    }

    // Totals of 全期 (columns 2..18 of the totals row), the try-out row included.
    EXPECT_EQ(rowCells(*f.Grid2, 1, 2, 18),
              (QStringList{"293,500", "1,000", "", "", "", "", "1,500", "315,345", "", "500", "29,684", "5,000",
                           "39,440", "", "2,000", "74,390", "240,321"}));
    EXPECT_EQ(f.list().goukei[19], 0); // the transport is never totalled

    // Bank panel: C at 渋谷 first (the branch order of the bank list), then A.
    ASSERT_EQ(f.Grid4->Rows(), 3);
    EXPECT_EQ(rowCells(*f.Grid4, 1, 0, 4),
              (QStringList{"みずほ", "渋谷", "当座7654321 ｽｽﾞｷ", "29200", "ﾃｽﾄ3"}));
    EXPECT_EQ(rowCells(*f.Grid4, 2, 0, 4), (QStringList{"", "新宿", "普通1234567 ﾔﾏﾀﾞ", "8510", "ﾃｽﾄ1"}));
    {
        // The transfer list prints A's net as the panel's line holds it.
        CommonDialogDouble dialogs;
        MsgBoxScript script;
        script.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::Yes, QStringLiteral("名前印刷確認"));
        f.Command7_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        EXPECT_NE(dialogs.lastPrinter()->findText(QStringLiteral(" 8510")), nullptr);
    }

    // In hand only, second half: B alone; 182500 = 18 x 10000 + 2 x 1000 + 500.
    f.Option2[1]->setValue(true);
    f.Option1[2]->setValue(true);
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(rowCells(*f.Grid3, 1, 1, 9), (QStringList{"18", "0", "2", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(rowCells(*f.Grid2, 1, 17, 18), (QStringList{"67,500", "182,500"}));
    // A keeps her days; C's confirmed payslip is copied but not listed.
    EXPECT_EQ(f.list().nissu, (std::vector<qint32>{2, 1, 0}));
    EXPECT_TRUE(f.list().rows[2].confirmed);
    // The bank panel lists no transfer employee: none has a row, and the
    // transfer list says it has nobody to print before it asks anything.
    EXPECT_EQ(f.Grid4->Rows(), 1);
    {
        CommonDialogDouble dialogs;
        MsgBoxScript script;
        script.expect(QStringLiteral("振り込みで支払う人がいないため、印刷する銀行別集計がありません。"), Msg::OK);
        f.Command7_Click();
        EXPECT_TRUE(dialogs.printerRequests.empty());
    }
}

// Names and a store name holding a quote, a comma or a line break stay one
// field each: both CSV files read back with every row, and the totals line,
// as they read with plain names.
TEST_F(SplitListFigures, CsvFieldsWithQuotesCommasAndLineBreaksKeepTheirRows)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[2]->setValue(true);
    const ItiranList plain = f.list();
    ItiranList odd = plain;
    odd.store = QStringLiteral("\"本店\", 2号\r\n館");
    const QStringList names = {QStringLiteral("\"ママ"), QStringLiteral("A,B"), QStringLiteral("上\r\n下")};
    ASSERT_GE(odd.rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) odd.rows[i].Namae = names[int(i)];

    for (const auto& csv : {itiranCsvText, orderCsvText}) {
        const auto expected = readCsvRows(csv(plain));
        const auto got = readCsvRows(csv(odd));
        ASSERT_TRUE(expected && got);
        QList<QStringList> want = *expected;
        want[0][0].replace(plain.store, odd.store);
        int renamed = 0;
        for (QStringList& row : want)
            for (std::size_t i = 0; i < 3; ++i)
                if (row[0] == plain.rows[i].Namae) {
                    row[0] = names[int(i)];
                    ++renamed;
                }
        EXPECT_EQ(renamed, 3);
        EXPECT_EQ(*got, want);
    }
}

TEST_F(SplitListFigures, CsvListPrintAndOrderCsvOfTheWholeMonth)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[2]->setValue(true);
    CommonDialogDouble dialogs;
    MsgBoxScript script;

    const QString path = drive.path() + "/list.csv";
    dialogs.saveAnswers = {path};
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command3_Click();
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\r\n"));
    EXPECT_FALSE(bytes.left(bytes.size() - 1).contains('\n'));
    const QString text = decodeRecordBytes(bytes);
    EXPECT_EQ(text.split(QChar(13)),
              (QStringList{
                  QStringLiteral(" 2027年 4月　テスト店"),
                  QStringLiteral("名前,基本給,指名バック,ｵｰﾀﾞｰﾊﾞｯｸ,特別手当,皆勤手当,同伴手当,遅刻･欠勤,支給額合計,"
                                 "寮費,納税準備金,日払金,共益費,その他控除,健康保険等,控除額合計,差引支給額"),
                  QStringLiteral("山田花子; ﾃｽﾄ1,13500,1000,,,,,1500,13000,500,1450,,1940,,1200,5090,8510"),
                  QStringLiteral("; ﾃｽﾄ2,250000,,,,,,,250000,,25000,5000,37500,,,67500,182500"),
                  QStringLiteral("; ﾃｽﾄ3,30000,,,,,,,30000,,1000,,,,800,1800,29200"),
                  QStringLiteral("体験入店費,,,,,,,,22345,,2234,,,,,,20111"),
                  QStringLiteral("合計,293500,1000,,,,,1500,315345,500,29684,5000,39440,,2000,74390,240321"),
                  QString(), QStringLiteral("\n")}));

    f.Command2_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageCount(), 1);
    const PrintOp* heading = p->findText(QStringLiteral(" 2027年 4月　全期テスト店"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x, 1500);
    EXPECT_EQ(heading->y, 50);
    // A's line at y 300: the basic pay ends at 1001, the common fee (column
    // 13) at 4471, the net at 5641, measured at the font in use.
    struct At {
        QString text;
        double x, y;
        bool right = false; // x is the right edge the text ends at
    };
    const At at[] = {{"山田花子; ﾃｽﾄ1", 100, 300},
                     {"13,500", 1001, 300, true},
                     {"1,940", 4471, 300, true},
                     {"5,090", 5361, 300, true},
                     {"¥8,510", 5641, 300, true},
                     {"体験入店費", 100, 600},
                     {"22,345", 290 * 8 + 711, 600, true},
                     {"2,234", 290 * 11 + 701, 600, true},
                     {"¥20,111", 5641, 600, true},
                     {"合計", 160, 700},
                     {"315,345", 290 * 8 + 711, 700, true},
                     {"¥240,321", 5641, 700, true}};
    for (const At& a : at) {
        SCOPED_TRACE(a.text.toStdString());
        const PrintOp* op = p->findText(a.text);
        ASSERT_TRUE(op);
        EXPECT_DOUBLE_EQ(a.right ? op->x + op->width : op->x, a.x);
        EXPECT_EQ(op->y, a.y);
    }
    EXPECT_EQ(figuresCrossingRules(*p), QStringList());

    const QString order = drive.path() + "/order.csv";
    dialogs.saveAnswers = {order};
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command18_Click();
    EXPECT_EQ(decodeRecordBytes(readBytes(order)).split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral(" 2027年 4月　全期 ;テスト店"),
                           QStringLiteral("名前,勤務日数,時給･日給,労働時間,本指名,本指名延長,場内指名,同伴,遅刻（分）,"
                                          "当日欠勤,無断欠勤,本指名,本指名延長,場内指名,同伴,遅刻,当日欠勤,無断欠勤,"
                                          "その他,罰金合計"),
                           // Days and wage are the sums of the halves (1500 in each).
                           QStringLiteral("山田花子; ﾃｽﾄ1,2,3000,9,1,0,0,0,45,0,0,1000,0,0,0,1500,0,0,0,1500"),
                           QStringLiteral("; ﾃｽﾄ2,1,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
                           QStringLiteral("; ﾃｽﾄ3,6,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"), QString(), QString()}));
}

// A store paid by the month, closing at the month's end, March 2027; the
// same rates. Order items: 品60 (1 point, 1000 yen, fixed back 100) and the
// expense item 品70 (-200 yen).
//   M1 (id 1, index 0): hourly class 0; 3 March 5 h, a main nomination, a
//     day payment of 2000, 3 x 品60 and 2 x 品70; 20 March 4 h; 45 minutes
//     late on the 20th; dormitory 500, insurances 1200, transport 300 a day.
//   M2 (id 2, index 1): a confirmed payslip (basic and pay 200000, reserve
//     20000, 20 days, saved transport 500), paid in hand.
class MonthlyListFigures : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.HantukiFlag = 0;
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        g.KyuKingaku[18] = 10;
        g.KyuOpt[6] = 1;
        g.KyuKingaku[8] = 50;
        g.KyuKingaku[25] = 10;
        g.KyuOpt[3] = 1;
        g.KyuKingaku[19] = 1000;
        g.SimeiBack[0] = 1000;
        g.KyuChk[12] = 1;
        g.KyuOpt[4] = 0;
        addItem(60, 1, 1000, 100);
        addItem(70, 0, -200);

        MeiboRec& a = addPerson(1, 0);
        a.CardText[1] = QStringLiteral("山田花子");
        a.Ryouhi = 500;
        a.Hoken[0] = 1000;
        a.Hoken[3] = 200;
        a.Kubun[3] = 2;
        a.Koutuhi = 300;
        addPerson(2, 0).SiharaiHouhou = 1;
        const int j = attend(dayOf(3), 1, 5, 1, 0, 0, 0, 2000);
        order(dayOf(3), j, 60, 3);
        order(dayOf(3), j, 70, 2);
        attend(dayOf(20), 1, 4);
        fine(dayOf(20).Tikoku, 1, 45);
        reload();

        clearMeisaiData();
        MeisaiRec& r = g.MeisaiData[0];
        r.KojinId = 2;
        r.Koumoku[1][3][1] = 20;
        r.Koumoku[2][3][1] = 200000;
        r.Koumoku[2][3][8] = 200000;
        r.Koumoku[3][3][4] = 20000;
        r.Koumoku[3][3][7] = 20000;
        r.Koumoku[2][1][8] = 99999; // halves of a monthly payslip are never read
        r.Koutuhi = {0, 0, 500, 0};
        g.MeisaiCount = 1;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", year, month, ".dat2")));
        g.YomiYear = 0;
        g.YomiMonth = 0;
    }
};

TEST_F(MonthlyListFigures, CellsTotalsAndOutputs)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Label3->text(), QStringLiteral(" 3月の給料です"));
    ASSERT_EQ(f.Grid1->Rows(), 4);
    // M1: 9 h x 1500 = 13500, back 1000, order back 3 x 100; fine 1500;
    // gross 13300. Expenses 400, dormitory 500, reserve 1480 (on 14800),
    // day payment 2000, common fee 1330 (10 % of 13300, shown in plain
    // digits); net 600 + 13300 - 5710 - 1200.
    EXPECT_EQ(rowCells(*f.Grid1, 1, 3, 20),
              (QStringList{"13,500", "1,000", "300", "", "", "", "1,500", "13,300", "400", "500", "1,480", "2,000",
                           "1330", "", "1,200", "6,910", "600", "6,990"}));
    EXPECT_EQ(rowCells(*f.Grid1, 2, 3, 20),
              (QStringList{"200,000", "", "", "", "", "", "", "200,000", "", "", "20,000", "", "", "", "", "20,000",
                           "500", "180,500"}));
    EXPECT_EQ(rowCells(*f.Grid1, 3, 3, 20), QStringList(18, QString()));
    EXPECT_EQ(rowCells(*f.Grid2, 1, 2, 18),
              (QStringList{"213,500", "1,000", "300", "", "", "", "1,500", "213,300", "400", "500", "21,480", "2,000",
                           "1,330", "", "1,200", "26,910", "187,490"}));

    CommonDialogDouble dialogs;
    MsgBoxScript script;
    const QString path = drive.path() + "/monthly.csv";
    dialogs.saveAnswers = {path};
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command3_Click();
    const QStringList lines = decodeRecordBytes(readBytes(path)).split(QChar(13));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral(" 2027年 3月　テスト店"));
    EXPECT_EQ(lines[2], QStringLiteral("山田花子; ﾃｽﾄ1,13500,1000,300,,,,1500,13300,500,1480,2000,1330,,1200,6910,\\6990"));
    EXPECT_EQ(lines[3], QStringLiteral("; ﾃｽﾄ2,200000,,,,,,,200000,,20000,,,,,20000,\\180500"));
    EXPECT_EQ(lines[4], QStringLiteral("合計,213500,1000,300,,,,1500,213300,500,21480,2000,1330,,1200,26910,187490"));

    f.Command2_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->findText(QStringLiteral(" 2027年 3月　全期テスト店")));
    struct At {
        QString text;
        double right, y; // the edge the text ends at
    };
    const At listAt[] = {{"1,330", 4471, 300},    {"1,200", 5051, 300},    {"6,910", 5361, 300},
                         {"¥6,990", 5641, 300},   {"¥180,500", 5641, 400}, {"¥187,490", 5641, 500}};
    for (const At& a : listAt) {
        SCOPED_TRACE(a.text.toStdString());
        const PrintOp* op = p->findText(a.text);
        ASSERT_TRUE(op);
        EXPECT_DOUBLE_EQ(op->x + op->width, a.right);
        EXPECT_EQ(op->y, a.y);
    }

    // The order list: a count sheet and an amount sheet (two items).
    f.Command8_Click();
    p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageCount(), 2);
    EXPECT_TRUE(p->findText(QStringLiteral(" 2027年 3月　全期 ;テスト店")));
    // Figures end at 1297 + 348 c on a line and at 1300 + 348 c on the totals.
    const int R0 = 1297;
    struct Op {
        int page;
        QString text;
        double right, y;
        bool red;
    };
    const Op ops[] = {
        {1, "9.", R0 + 348 * 2, 300, false},    // M1's hours
        {1, "45.", R0 + 348 * 7, 300, false},   // minutes late
        {1, "3.", R0 + 348 * 10, 300, false},   // 品60 orders
        {1, "22.", R0 + 3, 500, false},         // days: 2 + 20
        {2, "¥1,500", R0 + 348 * 4, 300, true}, // lateness fine
        {2, "¥1,500", R0 + 348 * 8, 300, true}, // fines total
        {2, "¥400", R0 + 348 * 10, 300, true},  // the expense item
        {2, "¥300", R0 + 348 * 9, 300, false},  // 品60's back
    };
    EXPECT_EQ(figuresCrossingRules(*p), QStringList());
    for (const Op& o : ops) {
        SCOPED_TRACE(o.text.toStdString());
        bool found = false;
        for (const PrintOp& op : p->texts(o.page))
            if (op.text == o.text && op.y == o.y && std::abs(op.x + op.width - o.right) < 1e-6) {
                found = true;
                EXPECT_EQ(op.color != 0, o.red);
            }
        EXPECT_TRUE(found);
    }

    const QString order = drive.path() + "/order.csv";
    dialogs.saveAnswers = {order};
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command18_Click();
    const QByteArray bytes = readBytes(order);
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    EXPECT_EQ(decodeRecordBytes(bytes).split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral(" 2027年 3月　全期 ;テスト店"),
                           QStringLiteral("名前,勤務日数,時給･日給,労働時間,本指名,本指名延長,場内指名,同伴,遅刻（分）,"
                                          "当日欠勤,無断欠勤,品60,品70,本指名,本指名延長,場内指名,同伴,遅刻,当日欠勤,"
                                          "無断欠勤,その他,罰金合計,品60,品70"),
                           QStringLiteral("山田花子; ﾃｽﾄ1,2,1500,9,1,0,0,0,45,0,0,3,2,1000,0,0,0,1500,0,0,0,1500,300,400"),
                           QStringLiteral("; ﾃｽﾄ2,20,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"), QString(),
                           QString()}));
}

} // namespace
