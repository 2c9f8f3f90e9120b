// The order list: its sheets, continuation sheets, red expense figures and
// the CSV file.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "FlexGridColor.h"
#include "ItiranOutputs.h"
#include "frmMItiran.h"

namespace {

class OrderList : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        auto& g = G();
        g.KyuOpt[4] = 0; // fixed order backs
        for (int k = 0; k < 4; ++k) addItem(60 + k, 0, 1000, 100);
        expense = addItem(70, 0, -200); // item 4
        NippouDay& d3 = dayOf(3);
        order(d3, 0, 60, 2);
        order(d3, 0, 70, 3);
        order(dayOf(20), 0, 60, 1);
        saveConfirmedC();
        writeFiles();
    }
    int expense = 0;

    // The whole month's order list written as CSV through the list window's
    // button, read back from the file the clerk chose.
    QString wholeMonthCsv(frmMItiran& f)
    {
        f.Option2[2]->setValue(true);
        CommonDialogDouble dialogs;
        const QString path = drive.path() + "/orders.csv";
        dialogs.saveAnswers = {path};
        MsgBoxScript script;
        script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
        f.Command18_Click();
        return decodeRecordBytes(readBytes(path));
    }
};

TEST_F(OrderList, SheetsAndContinuations)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Option2[2]->setValue(true); // 全期
    CommonDialogDouble dialogs;
    f.Command8_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.printerRequests.at(0), PrintOrientation::Landscape);
    // 5 items: first count sheet, counts from item 3, first amount sheet,
    // amounts from item 4.
    EXPECT_EQ(p->pageCount(), 4);
    EXPECT_EQ(p->documentsEnded, 1);
    const PrintOp* heading = p->findText(QStringLiteral(" 2027年 3月　全期 ;テスト店"));
    ASSERT_TRUE(heading);
    // A on the first count sheet: 2 days (the sum of the halves), 9 hours,
    // item 0: 3 orders.
    std::vector<QString> page1;
    for (const PrintOp& op : p->texts(1))
        if (op.y == 300) page1.push_back(op.text);
    ASSERT_GE(page1.size(), 14u);
    EXPECT_EQ(page1[0], QStringLiteral("山田花子; ﾃｽﾄ1"));
    EXPECT_EQ(page1[1], QStringLiteral("2"));
    EXPECT_EQ(page1[3], QStringLiteral("9."));
    EXPECT_EQ(page1[11], QStringLiteral("3."));
    // Page 2 starts at item 3 and shows item 4's count (3) in black.
    EXPECT_TRUE(p->findText(QStringLiteral("品63")));
    // Page 4: the expense item's amount (600) and its total in red.
    int red = 0;
    for (const PrintOp& op : p->texts(4))
        if (op.text == QStringLiteral("¥600")) {
            EXPECT_EQ(op.color, qbColor(12));
            ++red;
        }
    EXPECT_EQ(red, 2);
    // The order back of item 0 on page 3: 3 x 100, in black.
    bool found = false;
    for (const PrintOp& op : p->texts(3))
        if (op.text == QStringLiteral("¥300") && op.y == 300) {
            found = true;
            EXPECT_EQ(op.color, 0);
            EXPECT_DOUBLE_EQ(op.x + op.width, 1297 + 348 * 9); // ends inside its column
        }
    EXPECT_TRUE(found);
}

TEST_F(OrderList, ColumnsPastTheItemsHaveNoCaption)
{
    G().FrtData[static_cast<std::size_t>(G().FrtCount)].Name = QStringLiteral("予備"); // the spare row
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(G().FrtData[5].Name, QStringLiteral("予備"));
    CommonDialogDouble dialogs;
    f.Command8_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->findText(QStringLiteral("品63")));
    EXPECT_TRUE(p->findText(QStringLiteral("品70")));
    EXPECT_FALSE(p->findText(QStringLiteral("予備")));
}

// A sheet has a column for each figure it shows and none for no item: with
// fewer items than a sheet has room for (three of five deleted), or on a
// continuation sheet of the items left, no blank, headerless column is
// printed (no "." on the counts, no "¥" alone on the amounts): every caption
// names its column, and the sheet, its rules and figures end after its
// last column.
TEST_F(OrderList, NoColumnForNoItem)
{
    struct Case {
        int items;
        std::vector<int> columns; // the value columns of each page
    };
    const Case cases[] = {{5, {13, 2, 13, 1}}, {2, {12, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        G().FrtCount = static_cast<qint16>(c.items);
        writeFiles();
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        CommonDialogDouble dialogs;
        f.Command8_Click();
        RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_TRUE(p);
        ASSERT_EQ(p->pageCount(), int(c.columns.size()));
        for (int page = 1; page <= p->pageCount(); ++page) {
            SCOPED_TRACE(page);
            const int n = c.columns[size_t(page - 1)];
            const double right = n == 13 ? 5520 : 989 + 348.0 * n;
            int captions = 0;
            for (const PrintOp& op : p->texts(page)) {
                if (op.y == 200 && op.text != QStringLiteral("名前")) {
                    ++captions;
                    EXPECT_FALSE(op.text.isEmpty());
                }
                if (op.y != 50) { // the heading stands above
                    EXPECT_LT(op.x, right) << op.text.toStdString();
                }
            }
            EXPECT_EQ(captions, n);
            for (const PrintOp& op : p->lines(page)) EXPECT_LE(std::max(op.x, op.x2), right);
        }
        EXPECT_TRUE(f.Unload());
    }
}

TEST_F(OrderList, CsvOfTheWholeMonth)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    const QString text = wholeMonthCsv(f);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7); // title, header, A, B, C, an empty line, the end
    EXPECT_EQ(lines[0], QStringLiteral(" 2027年 3月　全期 ;テスト店"));
    EXPECT_EQ(lines[1].split(',').size(), 20 + 2 * 5);
    EXPECT_EQ(lines[2], QStringLiteral("山田花子; ﾃｽﾄ1,2,3000,9,0,0,0,0,0,0,0,3,0,0,0,3,0,0,0,0,0,0,0,0,0,300,0,0,0,600"));
    EXPECT_EQ(lines[5], QString());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
}

// Order counts and backs are singles: the CSV writes each as the list shows
// it, never a single's binary tail (0.7 + 0.1 bottles is 0.8, not
// 0.800000011920929) nor an exponent form (a back of 12,345,600 yen is
// 12345600, not 1.23456E+07).
TEST_F(OrderList, CsvWritesSinglesAsTheSheetsShowThem)
{
    G().FrtData[2].KoteiBack = 1000; // item 62
    order(dayOf(3), 0, 61, 0.7f);
    order(dayOf(20), 0, 61, 0.1f);
    order(dayOf(20), 0, 62, 12345.6f);
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    const QStringList lines = wholeMonthCsv(f).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    const QStringList header = lines[1].split(','), a = lines[2].split(',');
    ASSERT_EQ(a.size(), header.size());
    // The count columns of items 61 and 62, then the amount column of item 62.
    const int count61 = int(header.indexOf(QStringLiteral("品61")));
    const int back62 = int(header.lastIndexOf(QStringLiteral("品62")));
    ASSERT_GT(count61, 0);
    EXPECT_EQ(a[count61], QStringLiteral("0.8"));
    EXPECT_EQ(a[count61 + 1], QStringLiteral("12345.6"));
    EXPECT_EQ(a[back62], QStringLiteral("12345600"));

    RecordingPrinter p;
    printOrderList(p, f.list());
    for (const char* t : {".8", "12,345.6", "¥12,345,600"}) EXPECT_NE(p.findText(QString::fromUtf8(t)), nullptr) << t;
}

} // namespace
