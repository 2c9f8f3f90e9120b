// The cash book: its rows and filters, the balance carry-over through the
// month balance files, failed writes, and the print.
#include "CashBook.h"
#include "CommonDialogDouble.h"
#include "JournalTestUtil.h"
#include "Runtime.h"
#include "frmKG.h"

#include <QDir>

namespace {

class CashBook : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        auto& g = G();
        suppliers({{"酒屋", 501}});
        g.KouzaCount = 2;
        g.KouzaName[0] = "甲銀行";
        g.KouzaId[0] = 3;
        g.KouzaName[1] = "乙銀行";
        g.KouzaId[1] = 7;
        g.TekiyouCount = 3;
        g.TekiyouName[0] = "売掛金";
        g.TekiyouId[0] = 4;
        g.TekiyouName[1] = "買掛金";
        g.TekiyouId[1] = 5;
        g.TekiyouName[2] = "雑費";
        g.TekiyouId[2] = 12;
        g.TyCount = 1;
        g.TyName[0] = "文具";
        g.TyId[0] = 22;
        g.TyOya[0] = 12;
        g.TenpoIdx = 0;
        g.SimeBi[1] = 31;
        y = today.year();
        m = today.month();
        py = m == 1 ? y - 1 : y;
        pm = m == 1 ? 12 : m - 1;
        ny = m == 12 ? y + 1 : y;
        nm = m == 12 ? 1 : m + 1;
    }
    QString vdat(int yy, int mm) const { return monthFile(storeFolder(0), QString(), yy, mm, "v.dat"); }
    // The rows of a balance file as "kind,id,balance".
    QStringList balances(int yy, int mm) const
    {
        G().FilePath = vdat(yy, mm);
        QStringList r;
        if (yomiVdat() != ReadStatus::Ok) return {"missing"};
        for (int i = 0; i < G().ZanCount; ++i)
            r << QString("%1,%2,%3").arg(G().ZanKind[size_t(i)]).arg(G().ZanId[size_t(i)]).arg(G().ZanGaku[size_t(i)]);
        return r;
    }
    int y = 0, m = 0, py = 0, pm = 0, ny = 0, nm = 0;
};

} // namespace

TEST_F(CashBook, RowsOfTheHeadOffice)
{
    SiwakeDay d;
    entry(d, 1000, 1, 501, 2, 1, 12); // 本部 pays 酒屋
    d.Bikou[0] = "メモ";
    entry(d, 300, 2, 1, 2, 0, 4);     // the store pays into 本部 (売掛金)
    entry(d, 50, 2, 1, 2, 1, 5);      // 本部 to itself (買掛金)
    entry(d, 70, 2, 0, 2, 5, 12);     // kind 2 with ID 5 stands for 本部 too, but is not ID 1
    CashBookFilter f;
    f.accountKind = 2;
    f.accountId = 1;
    CashBookBuilder b(f, "A", 500);
    b.addDay(d, 4, 15);
    ASSERT_EQ(b.rows.size(), 4u);
    auto row = [&](size_t i) { return QStringList(b.rows[i].begin(), b.rows[i].end()); };
    EXPECT_EQ(row(0), (QStringList{" 4/ 15", "", "", "\\1,000", "\\1,000", "-\\500", "酒屋", "雑費", "", "メモ"}));
    EXPECT_EQ(row(1), (QStringList{" 4/ 15", "\\300", "\\300", "", "", "-\\200", "A", "売掛金", "", ""}));
    EXPECT_EQ(row(2), (QStringList{" 4/ 15", "", "", "\\50", "\\1,050", "-\\250", "本部", "買掛金", "", ""}));
    EXPECT_EQ(row(3), (QStringList{" 4/ 15", "\\50", "\\350", "", "", "-\\200", "本部", "買掛金", "", ""}));
    EXPECT_DOUBLE_EQ(b.GetumatuZan(), -200);

    f.withoutUrikake = true;
    f.withoutKaikake = true;
    CashBookBuilder c(f, "A", 0);
    c.addDay(d, 4, 15);
    EXPECT_EQ(c.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(c.SyukinKei, 1000);
    f = CashBookFilter{2, 1, 0, 12, 22, false, false};
    d.HojoId[0] = 22;
    CashBookBuilder s(f, "A", 0);
    s.addDay(d, 4, 15);
    EXPECT_EQ(s.rows.size(), 1u);
}

TEST_F(CashBook, BankAccountsMatchByTheirIdAndKeyBalancesByPosition)
{
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[2], 100, 4, 7, 2, 0); // store -> 乙銀行 (ID 7)
        entry(mm[3], 40, 1, 501, 4, 1); // bank ID 1: none of ours
    });
    MsgBoxScript none;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1[0]->ListCount(), 4);
    f.Text1->setText("1000");
    f.Combo1[0]->setListIndex(3); // 乙銀行
    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "\\100");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "A");
    // Leaving the store stored its pair: opening balance and month-end.
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,900"}));
    EXPECT_EQ(f.Text1->Text(), "0");
    f.Text1->setText("-25");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "\\75");
    EXPECT_TRUE(f.Unload());
    // Closing stored the bank's pair under its list position.
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000", "4,1,-25"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,900", "4,1,75"}));
}

TEST_F(CashBook, BalanceCarriesIntoTheNextMonth)
{
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[5], 300, 1, 501, 2, 0);   // payment
        entry(mm[6], 1, 2, 0, 2, 1);       // 本部 -> store: receipt
    });
    MsgBoxScript none;
    {
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Text1->Text(), "0");
        f.Text1->setText("10,000");
        EXPECT_EQ(f.Text1->Text(), "10000");
        EXPECT_EQ(row(f.Grid2, 1).mid(2, 4), (QStringList{"\\1", "", "\\300", "-\\299"}));
        EXPECT_EQ(f.Grid1->TextMatrix(2, 5), "\\9,701");
        f.Command2_Click();
        EXPECT_EQ(f.HyoujiMonth, nm);
        EXPECT_EQ(balances(py, pm), (QStringList{"2,0,10000"}));
        EXPECT_EQ(balances(y, m), (QStringList{"2,0,9701"}));
        EXPECT_EQ(f.Text1->Text(), "9701");
        EXPECT_EQ(f.Grid1->Rows(), 1);
        f.Command1_Click();
        EXPECT_EQ(f.Text1->Text(), "10000");
        EXPECT_EQ(balances(ny, nm), (QStringList{"2,0,9701"}));
        f.Text1->setText("0");
        EXPECT_TRUE(f.Unload());
    }
    // A stored 0 shows an empty box; the next opening reads it.
    frmKG g;
    ASSERT_TRUE(g.showModeless());
    EXPECT_EQ(g.Text1->Text(), "");
    EXPECT_EQ(g.Grid1->TextMatrix(1, 5), "-\\300");
}

TEST_F(CashBook, ClosingPeriodListsThePreviousMonthFirst)
{
    writeMonth(0, py, pm, [&](auto& mm) {
        entry(mm[20], 1, 1, 501, 2, 0);
        entry(mm[21], 2, 1, 501, 2, 0);
    });
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[20], 4, 1, 501, 2, 0);
        entry(mm[21], 8, 1, 501, 2, 0);
    });
    G().SimeBi[1] = 20;
    MsgBoxScript none;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(column(f.Grid1, 0), (QStringList{Str(pm) + "/ 21", Str(m) + "/ 20"}));
    EXPECT_EQ(column(f.Grid1, 4), (QStringList{"\\2", "\\6"}));
}

TEST_F(CashBook, AFailedBalanceWriteKeepsThePairShown)
{
    QDir().mkpath(vdat(py, pm)); // a folder where the file would go
    MsgBoxScript script;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Text1->setText("5000");
    f.Command2_Click();
    EXPECT_EQ(f.HyoujiMonth, m);
    EXPECT_EQ(f.Text1->Text(), "5000");
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    f.Combo1[0]->setListIndex(1);
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(f.FilterIdx[0], 0);
    script.expect(QStringLiteral("残高を保存できませんでした。保存せずに閉じますか？"), Msg::No);
    EXPECT_FALSE(f.Unload());
    script.expect(QStringLiteral("残高を保存できませんでした。保存せずに閉じますか？"), Msg::Yes);
    EXPECT_TRUE(f.Unload());
}

TEST_F(CashBook, PrintOfRowsAndTotals)
{
    writeMonth(0, y, m, [&](auto& mm) {
        for (int i = 0; i < 33; ++i) entry(mm[1], 10, 1, 501, 2, 0);
    });
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Command5_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pageCount(), 1);
    EXPECT_EQ(p->texts()[0].text, Str(y) + "年" + Str(m) + "月　種別全て；A全ての");
    std::vector<std::pair<QString, double>> totals;
    for (const PrintOp& o : p->texts())
        if (o.y == 3600) totals.push_back({o.text, o.x});
    EXPECT_EQ(totals, (std::vector<std::pair<QString, double>>{
                          {"合計", 110}, {"¥", 680 - 14}, {"¥330", 1160 - 14 * 4}, {"-¥330", 1400 - 14 * 5}}));
    std::vector<std::pair<double, double>> boxes;
    int totalRules = 0;
    for (const PrintOp& o : p->lines()) {
        if (o.lineKind == LineKind::Box) boxes.push_back({o.y, o.y2});
        if (o.y == 3590 && o.y2 == 3690 && o.lineKind == LineKind::Line) ++totalRules;
    }
    EXPECT_EQ(boxes, (std::vector<std::pair<double, double>>{{150, 3590}, {3590, 3690}}));
    EXPECT_EQ(totalRules, 7);
}
