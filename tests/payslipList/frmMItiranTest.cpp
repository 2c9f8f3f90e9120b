// The payslip list window: the build, the filter and period options, the
// payment-method editor, the roster write-back and the outputs.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "CompactBatch.h"
#include "CrashRun.h"
#include "DetailedBatchPrint.h"
#include "FlexGridColor.h"
#include "ItiranOutputs.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "Lookups.h"
#include "StoreChoice.h"
#include "frmMItiran.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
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
    // The list's CSV file (CSVファイル変換) written to `path`, as text.
    static QString exportedCsv(frmMItiran& f, CommonDialogDouble& dialogs, const QString& path)
    {
        dialogs.saveAnswers = {path};
        MsgBoxScript script;
        script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
        f.Command3_Click();
        return decodeRecordBytes(readBytes(path));
    }
    static QStringList cells(const FlexGrid& g, int r, int from, int to)
    {
        QStringList l;
        for (int c = from; c <= to; ++c) l << g.TextMatrix(r, c);
        return l;
    }
    // The names on the bank-transfer panel, top to bottom.
    static QStringList panelNames(const frmMItiran& f)
    {
        QStringList l;
        for (int r = 1; r < f.Grid4->Rows(); ++r) l << f.Grid4->TextMatrix(r, 4);
        return l;
    }
    // The shop names of roster entries.
    static QStringList namesOf(const std::vector<int>& idx)
    {
        QStringList l;
        for (int i : idx) l << G().MeiboData[static_cast<std::size_t>(i)].TennaiMei;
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

// A wheel turn over the 方法 picker the clerk is in only shows the next
// method: Escape then puts back 振込, and A stays paid by transfer. Over its
// open list the wheel moves the highlight, and Enter takes it.
TEST_F(ItiranWindow, AWheelTurnOverTheMethodPickerIsTakenOnlyByEnter)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.Grid1->setRow(1);
    f.Grid1->setCol(2);
    f.Grid1_Click();
    ASSERT_EQ(QApplication::focusWidget(), f.Combo2);
    turnWheel(f.Combo2);
    EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("手渡"));
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 0);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(f.Combo2->isVisible());
    EXPECT_EQ(f.Combo2->ListIndex(), 0);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QStringLiteral("振込"));
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 0);

    // Over its open list the wheel moves the highlight; Enter takes it.
    clickCell(f.Grid1, 1, 2);
    pressAtFocus(Qt::Key_F4);
    QAbstractItemView* list = f.Combo2->view();
    ASSERT_TRUE(list->isVisible());
    turnWheel(list->viewport());
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 0);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QStringLiteral("手渡"));
}

TEST_F(ItiranWindow, PaymentMethodEditAndRosterWriteBack)
{
    {
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        // A at her bank, then C, whose branch is not in the bank list.
        ASSERT_EQ(f.Grid4->Rows(), 3);
        EXPECT_EQ(f.Grid4->TextMatrix(1, 3), QStringLiteral("7500"));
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
        ASSERT_EQ(f.Grid4->Rows(), 2); // A gone from the panel at once
        EXPECT_EQ(f.Grid4->TextMatrix(1, 4), G().MeiboData[2].TennaiMei);
        EXPECT_EQ(f.Grid1->Rows(), 5);            // the list is not rebuilt
        f.Command4_Click();
    }
    clearMeibo();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
}

// The method pickers walked by the keys alone, each a cell: Down and Up
// move one row (the try-out row has none) and change no method; Alt+Down
// opens the list, where Down moves the highlight and Enter takes it; Tab
// opens the next person's picker (the grid rule), Shift+Tab goes back; with
// the grid focused (the picker closed by Escape) Up and Down move the
// current row and Tab opens the next method cell; past the last one Tab goes
// on out of the grid, and Shift+Tab comes back into it at that cell.
TEST_F(ItiranWindow, TheMethodPickersWalkByTheKeys)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    auto onPicker = [&](int r) {
        EXPECT_EQ(f.Grid1->Row(), r);
        EXPECT_EQ(f.Grid1->Col(), 2);
        EXPECT_EQ(QApplication::focusWidget(), f.Combo2);
        EXPECT_TRUE(f.Combo2->isVisible());
        EXPECT_EQ(f.Combo2->currentText(), f.Grid1->TextMatrix(r, 2));
    };
    const auto methods = [] {
        QList<int> l;
        for (int i = 0; i < G().MeiboCount; ++i) l << G().MeiboData[static_cast<size_t>(i)].SiharaiHouhou;
        return l;
    };
    const auto column = [&] {
        QStringList l;
        for (int r = 1; r < f.Grid1->Rows(); ++r) l << f.Grid1->TextMatrix(r, 2);
        return l;
    };
    const QList<int> stored = methods();
    const QStringList shown = column();
    clickCell(f.Grid1, 1, 2);
    onPicker(1);
    for (auto [key, row] : {std::pair{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2},
                            {Qt::Key_Up, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}}) {
        pressAtFocus(key);
        onPicker(row);
        EXPECT_EQ(methods(), stored);
        EXPECT_EQ(column(), shown);
    }
    // Alt+Down opens the list: the arrows move its highlight, Enter takes it.
    pressKey(f.Combo2, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f.Combo2->view()->isVisible());
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(methods(), stored);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(f.Combo2->view()->isVisible());
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QStringLiteral("手渡"));
    // F4 opens it too; Escape closes it and chooses nothing.
    clickCell(f.Grid1, 2, 2);
    onPicker(2);
    pressAtFocus(Qt::Key_F4);
    ASSERT_TRUE(f.Combo2->view()->isVisible());
    pressAtFocus(Qt::Key_Up);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(f.Combo2->view()->isVisible());
    onPicker(2);
    EXPECT_EQ(G().MeiboData[1].SiharaiHouhou, 1);

    clickCell(f.Grid1, 1, 2);
    onPicker(1);
    pressAtFocus(Qt::Key_Tab);
    onPicker(2);
    pressKey(f.Combo2, Qt::Key_Backtab);
    onPicker(1);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
    EXPECT_FALSE(f.Combo2->isVisible());
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Grid1->Row(), 3);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(f.Grid1->Row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.Grid1);
    pressAtFocus(Qt::Key_Tab);
    onPicker(3);
    // The try-out row takes no method: past the last method cell Tab goes on
    // out of the grid, and Shift+Tab from there comes back to it.
    const QList<QWidget*> stops = tabStops(&f);
    ASSERT_TRUE(stops.contains(f.Grid1));
    QWidget* after = stops[(stops.indexOf(f.Grid1) + 1) % stops.size()];
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(f.Combo2->isVisible());
    pressKey(after, Qt::Key_Backtab, Qt::ShiftModifier);
    onPicker(3);
    f.Command4_Click();
}

// A payment method changed by the keys and changed back, a store change
// and 戻る: the roster differs from its file in nothing, and meibo.dat is
// left as it is (not even written again with the same bytes).
TEST_F(ItiranWindow, AMethodChangedAndChangedBackLeavesTheRosterFile)
{
    const QString path = storeFile(0, "meibo.dat").value();
    const FileOnDisk before = fileOnDisk(path);
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        clickCell(f.Grid1, 1, 2);
        ASSERT_EQ(QApplication::focusWidget(), f.Combo2);
        pressKey(f.Combo2, Qt::Key_Down, Qt::AltModifier);
        pressAtFocus(key);
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, key == Qt::Key_Down ? 1 : 0);
    }
    f.Combo1->setListIndex(-1);
    f.Combo1->setListIndex(0); // a store change writes back what differs
    f.Command4->setFocus(Qt::TabFocusReason);
    spaceAtFocus(); // 戻る
    ASSERT_FALSE(f.isLoaded());
    EXPECT_EQ(fileOnDisk(path), before);
}

TEST_F(ItiranWindow, UnchangedRosterIsNotRewritten)
{
    const QString path = storeFile(0, "meibo.dat").value();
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
    const QString path = storeFile(0, "meibo.dat").value();
    writeBytes(path, "5\r\n");
    {
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Grid1->Rows(), 2); // the try-out row alone
        f.Command4_Click();
    }
    EXPECT_EQ(readBytes(path), QByteArray("5\r\n"));
}

TEST_F(ItiranWindow, CsvOfTheFirstHalf)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    const QString path = drive.path() + "/list.csv";
    const QString text = exportedCsv(f, dialogs, path);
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
    MsgBoxScript script;
    script.expect(QStringLiteral("そのファイルは存在します。書き換えますか？"), Msg::No, QStringLiteral("上書確認"));
    f.Command3_Click();
    EXPECT_EQ(dialogs.saveRequests.size(), 3u);
}

// A store paid by the month marks the net with the yen sign; a negative
// net (A's day payment is more than her pay) is a figure in the CSV file
// as a positive one is, not a text behind an apostrophe.
TEST_F(ItiranWindow, ANegativeNetIsAFigureInTheCsvAsAPositiveOneIs)
{
    G().HantukiFlag = 0;
    dayOf(3).Hibarai[0] = 20000;
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    const QStringList lines = exportedCsv(f, dialogs, drive.path() + "/monthly.csv").split(QChar(13));
    ASSERT_GE(lines.size(), 4);
    // A: 9 h at 1500, the dormitory fee 500, the day payment 20000 and the
    // insurances 1200: 13500 - 20500 - 1200 = -8200.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("山田花子; ﾃｽﾄ1,13500,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",-\\8200"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].section(QLatin1Char(','), -1).startsWith(QLatin1Char('\\'))) << lines[3].toStdString();
    EXPECT_FALSE(lines.join(QString()).contains(QLatin1Char('\'')));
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

// The bank panel under each pay filter: A at her bank, C (confirmed, her
// branch not in the bank list) after it; D has no row; no transfer employee
// under 手渡し.
TEST_F(ItiranWindow, BankPanelUnderEachFilter)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    const std::pair<int, std::vector<int>> cases[] = {{1, {0, 2}}, {2, {}}, {0, {0, 2}}};
    for (const auto& [filter, want] : cases) {
        SCOPED_TRACE(filter);
        f.Option1[static_cast<std::size_t>(filter)]->setValue(true);
        EXPECT_EQ(panelNames(f), namesOf(want));
        EXPECT_EQ(f.Grid4->Rows(), 1 + static_cast<int>(want.size()));
    }
    EXPECT_EQ(cells(*f.Grid4, 2, 0, 4), (QStringList{"みずほ", "(未登録)", "", "20700", "ﾃｽﾄ3"}));
    f.Command6_Click();
    EXPECT_FALSE(f.notPaidNote->isVisibleTo(&f)); // nobody left out
    // The panel is dragged by the left button; another moves nothing.
    const QPoint at = f.Picture1->pos();
    dragOn(f.Picture1, QPoint(10, 10), QPoint(60, 30), Qt::RightButton);
    EXPECT_EQ(f.Picture1->pos(), at);
    dragOn(f.Picture1, QPoint(10, 10), QPoint(60, 30));
    EXPECT_EQ(f.Picture1->pos(), at + QPoint(50, 20));
}

// A transfer employee whose net is 0 or below is no transfer: not in the
// panel nor on the bank-transfer list, and the panel says how many are left
// out. The list itself still shows the row.
TEST_F(ItiranWindow, NoTransferOfANetOfZeroOrBelow)
{
    for (qint32 id : {9, 10}) addPerson(id, 0).Ginkou = G().MeiboData[0].Ginkou;
    attend(dayOf(22), 9, 1, 0, 0, 0, 0, 10500); // 1500 pay, 10500 paid by the day
    attend(dayOf(23), 10, 1, 0, 0, 0, 0, 1500); // nothing left
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Command6_Click();
    f.Option2[1]->setValue(true); // 後期
    f.Option1[1]->setValue(true); // 振込み: A, C, the two of them
    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(f.Grid1->TextMatrix(3, 20), QStringLiteral("-9,000"));
    EXPECT_EQ(panelNames(f), namesOf({0, 2}));
    EXPECT_EQ(f.Grid4->Rows(), 3);
    EXPECT_TRUE(f.notPaidNote->isVisibleTo(&f));
    EXPECT_EQ(f.notPaidNote->text(), QStringLiteral("差引支給額が0以下: 2名"));

    CommonDialogDouble dialogs;
    MsgBoxScript script;
    script.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::Yes, QStringLiteral("名前印刷確認"));
    f.Command7_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->findText(QStringLiteral("ﾃｽﾄ1")));
    for (const char* gone : {"ﾃｽﾄ9", "ﾃｽﾄ10", "-9000", " 0"}) EXPECT_FALSE(p->findText(QString::fromUtf8(gone))) << gone;

    // Paid in hand now: no longer a transfer left out.
    f.Grid1->setRow(3);
    f.Grid1->setCol(2);
    f.Grid1_Click();
    f.Combo2->setListIndex(1);
    EXPECT_EQ(f.notPaidNote->text(), QStringLiteral("差引支給額が0以下: 1名"));
}

// A hand-paid net below 0 takes nothing off the cash to prepare.
TEST_F(ItiranWindow, DenominationsSkipNetsOfZeroAndBelow)
{
    addPerson(9, 0).SiharaiHouhou = 1;
    attend(dayOf(22), 9, 1, 0, 0, 0, 0, 10500); // 1500 pay, 10500 paid by the day
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[1]->setValue(true);
    f.Option1[2]->setValue(true);
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 20), QStringLiteral("-9,000"));
    // B's 6000 alone.
    EXPECT_EQ(cells(*f.Grid3, 1, 1, 9), (QStringList{"0", "1", "1", "0", "0", "0", "0", "0", "0"}));
}

// Staff paid without attendance rows (a monthly wage) are listed with their
// pay, in the panel, the CSV and both batches, before any payslip is saved.
TEST_F(ItiranWindow, MonthlyWageWithoutAttendanceIsListed)
{
    auto& g = G();
    g.HantukiFlag = 0;
    MeiboRec& m = addPerson(9, 0, 2);
    m.CardText[1] = QStringLiteral("月給者");
    m.Ginkou = g.MeiboData[0].Ginkou;
    m.Hoken[0] = 10000;
    insertWage(m.GekkyuRireki, 2027, 1, 260000);
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    // A, B, C, the monthly employee (D still has nothing), the try-out row.
    ASSERT_EQ(f.Grid1->Rows(), 6);
    EXPECT_EQ(f.Grid1->TextMatrix(4, 1), QStringLiteral("月給者; ﾃｽﾄ9"));
    EXPECT_EQ(f.Grid1->TextMatrix(4, 3), QStringLiteral("260,000"));
    EXPECT_EQ(f.Grid1->TextMatrix(4, 20), QStringLiteral("250,000"));
    EXPECT_EQ(f.list().nissu[4], 0);
    ASSERT_EQ(f.Grid4->Rows(), 4);
    EXPECT_EQ(f.Grid4->TextMatrix(2, 4), G().MeiboData[4].TennaiMei); // at みずほ 新宿 after A
    EXPECT_EQ(f.Grid4->TextMatrix(2, 3), QStringLiteral("250000"));
    EXPECT_TRUE(itiranCsvText(f.list()).contains(QStringLiteral("月給者; ﾃｽﾄ9,260000,,,,,,,260000,")));
    // C's payslip holds no whole-period basic pay: no statement for her.
    EXPECT_EQ(detailedBatchPeople(f.list(), DetailedPeriod::Month), (std::vector<int>{0, 1, 4}));
    RecordingPrinter p;
    EXPECT_EQ(drawCompactBatch(p, CompactLayout::Whole, f.list(), PrintFlags{}), 3);
}

// A roster that cannot be written at closing or at a store change: the
// save's notice, then the question (which tells nothing of its own); No
// keeps the window, the store and the edit; Yes goes on.
TEST_F(ItiranWindow, UnwritableRosterAsksBeforeLeavingTheEdit)
{
    drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
    const QString path = storeFile(0, "meibo.dat").value();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Grid1->setRow(1);
    f.Grid1->setCol(2);
    f.Grid1_Click();
    f.Combo2->setListIndex(1); // A in hand
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path)); // the roster can no longer be written
    const QString ask = QStringLiteral("支払方法の変更を保存せずに続けますか？");
    {
        MsgBoxScript script;
        script.expect(ask, Msg::No);
        EXPECT_FALSE(f.Unload());
        script.expect(ask, Msg::No);
        f.Combo1->setListIndex(1);
    }
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("テスト店の給料明細　　 2027年 3月"));
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QStringLiteral("手渡"));
    {
        MsgBoxScript script;
        script.expect(ask, Msg::Yes);
        f.Combo1->setListIndex(1);
    }
    EXPECT_EQ(f.Combo1->ListIndex(), 1);
    EXPECT_EQ(G().MeiboCount, 0); // the other store's (empty) roster
    EXPECT_TRUE(f.Unload());      // nothing left to write
    EXPECT_EQ(drive.writeFailedNotices.size(), 3);
}

// The child: the list open on the parent's drive, a payment method changed,
// then another store chosen with the roster's save armed to fail at a
// rename. Every box is told and answered OK (so a question would keep the
// store). Saved: the list went on to the other store.
TEST_F(ItiranWindow, CrashChild)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
    G().Drive = dir;
    keepChildTold(dir);
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Grid1->setRow(1);
    f.Grid1->setCol(2);
    f.Grid1_Click();
    f.Combo2->setListIndex(1); // A in hand
    ASSERT_TRUE(failAtRename());
    f.Combo1->setListIndex(1);
    childSaveEnded(f.Combo1->ListIndex() == 1);
}

// The roster's save with its counters, left to the next start: the
// roster's rename fails with an input/output error after the counters'
// file took its place, and so does the write of the mark that would undo
// it. The save tells once that the next start finishes it; the list asks
// nothing and goes on to the other store, the change made; the next start
// finishes it: the roster holds the payment method. (The list said it
// could not save the change and asked whether to go on without it.)
TEST_F(ItiranWindow, ARosterSaveTheNextStartFinishesGoesOnAsMade)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
    const CrashChildRun run = runCrashChild("ItiranWindow.CrashChild", drive.path(), 2, RenameFault::Fail,
                                            {"LUMORA_CRASH_ALSO=pwrite64:error=EIO:when=2"});
    ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
    const QString told = childTold(drive.path());
    EXPECT_TRUE(run.saved) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("次に Lumora を起動したときに最後まで終わらせます"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("保存せずに続けますか"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("保存されていません"))) << qPrintable(told);
    // The next start.
    EXPECT_TRUE(finishInterruptedSaves());
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().MeiboData[0].SiharaiHouhou, 1);
}

} // namespace

// Opened without a store (the main menu does not open it so), the list is
// empty and says nothing of its own until a button asks for a store.
TEST(ItiranNoStore, OpensEmpty)
{
    TempDrive drive;
    drive.makeRoot();
    MsgBoxScript script;
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option1[2]->setValue(true);
    f.Option2[1]->setValue(true);
    f.VSm->setValue(13);
    EXPECT_EQ(f.Grid1->Rows(), 1);
    script.expect(noStoreChosenMessage(), Msg::OK);
    f.Command2_Click();
}

namespace {

class ItiranPeriodCaption : public ItiranTest {};

} // namespace

TEST_F(ItiranPeriodCaption, NamesTheDaysOfTheWorkPeriodAroundFebruary)
{
    const struct {
        int year, month, closing;
        const char* want;
    } cases[] = {
        {2027, 3, 30, " 3月 1日～ 3月 30日の給料明細です"},
        {2027, 3, 29, " 3月 1日～ 3月 29日の給料明細です"},
        {2028, 3, 29, " 3月 1日～ 3月 29日の給料明細です"},
        {2028, 3, 28, " 2月 29日～ 3月 28日の給料明細です"},
        {2027, 2, 30, " 1月 31日～ 2月 28日の給料明細です"},
    };
    for (const auto& c : cases) {
        setMonth(c.year, c.month, c.closing);
        G().TodayY = qint16(c.year);
        G().TodayM = qint16(c.month);
        writeFiles();
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Label3->text(), QString::fromUtf8(c.want)) << c.year << "/" << c.month << " c" << c.closing;
    }
}

namespace {

// A year or month typed beyond those a month's files are named by is
// refused with the message naming the range; the box shows the month shown
// again and the list stays as it was.
TEST_F(ItiranWindow, YearOrMonthBeyondItsRangeIsRefused)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->Rows(), 5);
    const struct {
        TextBox* box;
        const char* typed;
        const char* message;
        const char* shown;
    } cases[] = {
        {f.txy, "99999", "入力できる値は 1000 から 9999 までです。", "2027"},
        {f.txy, "999", "入力できる値は 1000 から 9999 までです。", "2027"},
        {f.txy, "２０２７年", "数値を入力してください。\r入力できる値は 1000 から 9999 までです。", "2027"},
        {f.txm, "13", "入力できる値は 1 から 12 までです。", "3"},
        {f.txm, "", "入力できる値は 1 から 12 までです。", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MsgBoxScript script;
        script.expect(QString::fromUtf8(c.message), Msg::OK);
        c.box->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->Text().trimmed(), QString::fromUtf8(c.shown));
        EXPECT_EQ(G().SelYear, 2027);
        EXPECT_EQ(G().SelMonth, 3);
        EXPECT_EQ(f.Grid1->Rows(), 5);
    }
    f.txm->setText(QStringLiteral("１")); // within the range: taken
    EXPECT_EQ(G().SelMonth, 1);
}

} // namespace
