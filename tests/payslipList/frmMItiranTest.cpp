// The payslip list window: the build, the filter and period options, the
// payment-method editor, the roster write-back and the outputs.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "FlexGridColor.h"
#include "ItiranOutputs.h"
#include "frmMItiran.h"

#include <QFile>

namespace {

class ItiranWindow : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        saveConfirmedC();
        writeFiles();
    }
    static QStringList cells(const FlexGrid& g, int r, int from, int to)
    {
        QStringList l;
        for (int c = from; c <= to; ++c) l << g.TextMatrix(r, c);
        return l;
    }
};

TEST_F(ItiranWindow, BuildsTheFirstHalfOnOpening)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("テスト店の給料明細　　 2027年 3月"));
    EXPECT_TRUE(f.Frame2->isVisibleTo(&f));
    EXPECT_TRUE(f.Option2[0]->Value());
    EXPECT_EQ(f.Label3->text(), QStringLiteral(" 3月の給料です"));
    // A, B computed, C confirmed, the try-out row; D has nothing.
    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(cells(*f.Grid1, 1, 0, 3), (QStringList{"1", "山田花子; ﾃｽﾄ1", "振込", "7,500"}));
    EXPECT_EQ(f.Grid1->cellForeColorAt(1, 1), qbColor(2));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 12), QString()); // dormitory: second half
    EXPECT_EQ(f.Grid1->TextMatrix(1, 17), QString()); // insurances: second half
    EXPECT_EQ(f.Grid1->TextMatrix(1, 20), QStringLiteral("7,500"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), QStringLiteral("手渡"));
    EXPECT_EQ(f.Grid1->TextMatrix(3, 1), QStringLiteral("; ﾃｽﾄ3"));
    EXPECT_EQ(f.Grid1->cellForeColorAt(3, 1), 0);
    EXPECT_EQ(f.Grid1->TextMatrix(3, 19), QStringLiteral("700")); // saved transport
    EXPECT_EQ(f.Grid1->TextMatrix(3, 20), QStringLiteral("20,700"));
    EXPECT_EQ(f.Grid1->TextMatrix(4, 1), QStringLiteral("体験入店費"));
    EXPECT_EQ(f.list().nissu, (std::vector<qint32>{2, 1, 1, 0}));
    // B works on the 18th: second half only, so no row data in the first.
    EXPECT_EQ(f.Grid1->TextMatrix(2, 3), QString());
    // Totals: basic pay 7500 + 20000; net 7500 + 20700.
    EXPECT_EQ(f.Grid2->TextMatrix(1, 2), QStringLiteral("27,500"));
    EXPECT_EQ(f.Grid2->TextMatrix(1, 18), QStringLiteral("28,200"));
    EXPECT_EQ(f.list().goukei[19], 0);
}

TEST_F(ItiranWindow, MonthStepsAcrossTheYearAndFitsTheScreen)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    f.Option1[2]->setValue(true); // the denomination table shown too
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    f.Option1[0]->setValue(true);
    f.VSm->setValue(13);
    EXPECT_EQ(G().SelYear, 2028);
    EXPECT_EQ(G().SelMonth, 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("テスト店の給料明細　　 2028年 1月"));
    EXPECT_EQ(f.Grid1->Rows(), 2); // nothing in January: the try-out row
    f.VSm->setValue(0);
    EXPECT_EQ(G().SelYear, 2027);
    EXPECT_EQ(G().SelMonth, 12);
    f.txm->setText(QStringLiteral("3"));
    f.txy->setText(QStringLiteral("2027"));
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(f.Grid1->Rows(), 5);
}

TEST_F(ItiranWindow, PeriodAndFilterChoices)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[2]->setValue(true); // 全期
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), QStringLiteral("13,500"));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 17), QStringLiteral("1,200"));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 20), QStringLiteral("11,800"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 14), QStringLiteral("3,000"));

    // In hand only: B alone, no try-out row, the denomination table.
    f.Option1[2]->setValue(true);
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), QStringLiteral("; ﾃｽﾄ2"));
    EXPECT_TRUE(f.Grid3->isVisibleTo(&f));
    // B: 6 h x 1500 = 9000 less the day payment 3000; the nomination back is 0.
    EXPECT_EQ(f.Grid1->TextMatrix(1, 20), QStringLiteral("6,000"));
    EXPECT_EQ(cells(*f.Grid3, 1, 1, 9), (QStringList{"0", "1", "1", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(f.list().nissu[0], 2); // A keeps her days though not listed

    f.Option1[1]->setValue(true); // transfer only: A and C
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_FALSE(f.Grid3->isVisibleTo(&f));
}

TEST_F(ItiranWindow, MonthlyStoreHidesThePeriods)
{
    G().HantukiFlag = 0;
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_FALSE(f.Frame2->isVisibleTo(&f));
    // C's payslip holds no whole-period figures but its 99999 row total.
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), QStringLiteral("13,500"));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 20), QStringLiteral("11,800"));
    EXPECT_EQ(f.Grid1->TextMatrix(3, 10), QStringLiteral("99,999"));
}

TEST_F(ItiranWindow, PaymentMethodEditAndRosterWriteBack)
{
    {
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_EQ(f.ItiranFurikomi().size(), 1u);
        EXPECT_EQ(f.ItiranFurikomi()[0].amount, QStringLiteral(" 7500"));
        // The try-out row (row 4) belongs to nobody: no editor there.
        f.Grid1->setRow(4);
        f.Grid1->setCol(2);
        f.Grid1_Click();
        EXPECT_FALSE(f.Combo2->isVisibleTo(&f));
        f.Grid1->setRow(1);
        f.Grid1_Click();
        ASSERT_TRUE(f.Combo2->isVisibleTo(&f));
        EXPECT_EQ(f.Combo2->ListIndex(), 0);
        f.Combo2->setListIndex(1);
        EXPECT_FALSE(f.Combo2->isVisibleTo(&f));
        EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QStringLiteral("手渡"));
        EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
        EXPECT_TRUE(f.ItiranFurikomi().empty()); // gone from the panel at once
        EXPECT_EQ(f.Grid1->Rows(), 5);            // the list is not rebuilt
        f.Command4_Click();
    }
    clearMeibo();
    G().FilePath = storeFile(0, "meibo.dat");
    ASSERT_EQ(yomiMeibo(), ReadStatus::Ok);
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
}

TEST_F(ItiranWindow, UnchangedRosterIsNotRewritten)
{
    const QString path = storeFile(0, "meibo.dat");
    const QByteArray before = readBytes(path) + "spare\r\n"; // a rewrite would drop the extra line
    writeBytes(path, before);
    {
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        f.Combo1->setListIndex(-1);
        f.Combo1->setListIndex(0); // a store change writes back too, when changed
        f.Command4_Click();
    }
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(ItiranWindow, DamagedRosterIsNeverWrittenBack)
{
    const QString path = storeFile(0, "meibo.dat");
    writeBytes(path, "5\r\n");
    {
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Grid1->Rows(), 2); // the try-out row alone
        f.Command4_Click();
    }
    EXPECT_EQ(readBytes(path), QByteArray("5\r\n"));
}

TEST_F(ItiranWindow, BatchPayslipDispatch)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_TRUE(f.Command1->isEnabled());
    std::vector<std::tuple<bool, int>> printed;
    int periodAsked = 0;
    bool itemsOk = true;
    int period = 3;
    auto& hooks = frmMItiran::batchPrints();
    const frmMItiran::BatchPrints installed = hooks;
    hooks.chooseItems = [&](QWidget*, bool) { return itemsOk; };
    hooks.choosePeriod = [&](QWidget*) { ++periodAsked; return period; };
    hooks.print = [&](frmMItiran&, bool detailed, int p) { printed.emplace_back(detailed, p); };
    f.Command9_Click(); // second half, whatever the list shows
    period = 0;
    f.Command1_Click(); // period dialog cancelled
    itemsOk = false;
    f.Command1_Click(); // item dialog cancelled: no period dialog
    itemsOk = true;
    G().HantukiFlag = 0;
    f.Command1_Click(); // paid by the month: no period dialog
    hooks = installed;
    EXPECT_EQ(printed, (std::vector<std::tuple<bool, int>>{{true, 3}, {false, 0}}));
    EXPECT_EQ(periodAsked, 2);
}

TEST_F(ItiranWindow, CsvOfTheFirstHalf)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    const QString path = drive.path() + "/list.csv";
    dialogs.saveAnswers = {path};
    MsgBoxScript script;
    script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
    f.Command3_Click();
    const QString text = decodeRecordBytes(readBytes(path));
    const QStringList lines = text.split(QChar(13));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral(" 2027年 3月　テスト店"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("名前,基本給,指名バック,ｵｰﾀﾞｰﾊﾞｯｸ")));
    // A: basic 7500, gross 7500, empty insurance, net 7500.
    EXPECT_EQ(lines[2], QStringLiteral("山田花子; ﾃｽﾄ1,7500,,,,,,,7500,,,,,,,,7500"));
    EXPECT_EQ(lines[4], QStringLiteral("; ﾃｽﾄ3,20000,,,,,,,20000,,,,,,,,20700"));
    EXPECT_EQ(lines[5], QStringLiteral("合計,27500,,,,,,,27500,,,,,,,,28200"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\r\n")));

    // An existing file: No asks again, Cancel writes nothing.
    dialogs.saveAnswers = {path, QString()};
    script.expect(QStringLiteral("そのファイルは存在します。書き換えますか？"), Msg::No, QStringLiteral("上書確認"));
    f.Command3_Click();
    EXPECT_EQ(dialogs.saveRequests.size(), 3u);
}

TEST_F(ItiranWindow, ListPrintPagesAndTotals)
{
    auto& g = G();
    // 31 listed employees: 30 on page 1, one on page 2 with the totals.
    g.MeisaiCount = 0;
    for (int id = 10; id < 38; ++id) {
        addPerson(id, 0);
        attend(dayOf(2), id, 1);
    }
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[1]->setValue(true); // 後期
    CommonDialogDouble dialogs;
    f.Command2_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.printerRequests.at(0), PrintOrientation::Landscape);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(p->pageCount(), 2);
    ASSERT_TRUE(p->findText(QStringLiteral(" 2027年 3月　後半テスト店")));
    // Page 2: one employee line (y 300) and the totals (y 340 below it).
    const PrintOp* total = p->findText(QStringLiteral("合計"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->page, 2);
    EXPECT_EQ(total->y, 60 + 340);
    // A's second half: insurances 1,200 right-aligned to 5051, net ¥4,300 to 5641.
    const PrintOp* ins = p->findText(QStringLiteral("1,200"));
    ASSERT_TRUE(ins);
    EXPECT_DOUBLE_EQ(ins->x + ins->width, 5051);
    const PrintOp* net = p->findText(QStringLiteral("¥4,300"));
    ASSERT_TRUE(net);
    EXPECT_DOUBLE_EQ(net->x + net->width, 5641);
}

TEST_F(ItiranWindow, BankTransferPrint)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    MsgBoxScript script;
    script.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::No, QStringLiteral("名前印刷確認"));
    f.Command7_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.printerRequests.at(0), PrintOrientation::Portrait);
    EXPECT_TRUE(p->findText(QStringLiteral(" 2027年 3月　テスト店")));
    const PrintOp* amount = p->findText(QStringLiteral(" 7500"));
    ASSERT_TRUE(amount);
    EXPECT_DOUBLE_EQ(amount->x + amount->width, 1950);
    EXPECT_EQ(amount->y, 280);
    EXPECT_FALSE(p->findText(QStringLiteral("ﾃｽﾄ1")));
    EXPECT_FALSE(p->findText(QStringLiteral("氏名")));
    EXPECT_EQ(p->documentsEnded, 1);
}

} // namespace

TEST(ItiranNoStore, OpensEmptyAndSaysSo)
{
    TempDrive drive;
    drive.makeRoot();
    MsgBoxScript script;
    script.expect(QStringLiteral("店舗が登録されていません。店舗を登録してから給料明細一覧を開いてください。"), Msg::OK);
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option1[2]->setValue(true);
    f.Option2[1]->setValue(true);
    f.VSm->setValue(13);
    EXPECT_EQ(f.Grid1->Rows(), 1);
    script.expect(QStringLiteral("店舗が選択されていません。"), Msg::OK);
    f.Command2_Click();
}
