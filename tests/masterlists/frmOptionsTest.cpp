/*
 * Drives the options form through its controls and checks the dated tax-rate table behind it. Each
 * test starts from one row, 5 from 1 January 2000, held both in the shared store G() and in
 * opt.dat. Edits on the form go straight into G(); Apply and OK write the file, and Cancel
 * restores G() by reading the file back. Tests therefore compare three places: the controls, G()
 * and the file. Message boxes are scripted before the step that raises them.
 */
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SharedRoutines.h"
#include "TestSupport.h"
#include "TypedNumber.h"
#include "frmOptions.h"

namespace {

class Options : public DriveTest {
protected:
    // The root folder has to exist before opt.dat is written into it. Saving last puts the seeded
    // row on disk, which gives Cancel a known state to return to.
    void SetUp() override
    {
        drive.makeRoot();
        auto& g = G();
        g.TodayY = 2014;
        g.TodayM = 3;
        g.TodayD = 31;
        g.ZeiCount = 1;
        g.ZeiYear[0] = 2000;
        g.ZeiMonth[0] = 1;
        g.ZeiDay[0] = 1;
        g.ZeiRate[0] = 5;
        ASSERT_TRUE(hozonOpt(rootFile("opt.dat")));
    }
    QStringList listLines(frmOptions& f)
    {
        QStringList l;
        for (int i = 0; i < f.List1->ListCount(); ++i) l << f.List1->List(i);
        return l;
    }
    // Enters a row as the clerk would: date, rate, then the add button. A refusal raises a message
    // box inside this call, so the caller sets up its MsgBoxScript first.
    void add(frmOptions& f, int y, int m, int d, const QString& rate)
    {
        f.dates->setDate(y, m, d);
        f.Text5->setText(rate);
        f.Command11_Click();
    }
};

} // namespace

TEST_F(Options, OpensOnTheTaxTabWithTodayAndTheTable)
{
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.tbsOptions->currentIndex(), 0);
    EXPECT_EQ(f.dates->ymd(), (YMD{2014, 3, 31}));
    EXPECT_EQ(listLines(f), QStringList{QString::fromUtf8(" 2000年 1月 1日: 5％")});
    // Command10 deletes the selected row, and nothing is selected on opening.
    EXPECT_FALSE(f.Command10->isEnabled());
    EXPECT_TRUE(f.Option1[0]->Value());
    EXPECT_TRUE(f.Option2[0]->Value());
}

TEST_F(Options, RowsAreAddedInDateOrder)
{
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    add(f, 2014, 4, 1, "8");
    add(f, 1989, 4, 1, "3");
    {
        MsgBoxScript s; // a rate is a whole number: a fraction adds no row
        s.expect(notWholeMessage(kZeiRateField), Msg::OK);
        add(f, 2014, 4, 1, "8.5");
    }
    add(f, 2014, 4, 1, "8"); // same date: after the existing row
    ASSERT_EQ(G().ZeiCount, 4);
    const int expect[][4] = {{1989, 4, 1, 3}, {2000, 1, 1, 5}, {2014, 4, 1, 8}, {2014, 4, 1, 8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(G().ZeiYear[i], expect[i][0]);
        EXPECT_EQ(G().ZeiRate[i], expect[i][3]);
    }
    // A rate holds from its own date until the next row's: 31 March 2014 still falls under the
    // 2000 row and gives 5, while 1 April gives 8.
    EXPECT_EQ(ZeiRitu(2014, 3, 31), std::optional<qint16>(5));
    EXPECT_EQ(ZeiRitu(2014, 4, 1), std::optional<qint16>(8));
}

TEST_F(Options, RateBoxRules)
{
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    const std::pair<QString, int> cases[] = {{"１０", 10}, {"１００", 100}, {"8.", 8}};
    for (const auto& [text, rate] : cases) {
        add(f, 2020, 1, 1, text);
        // All these rows share one date, and an equal date goes after the existing ones, so the
        // last index is the row just added.
        EXPECT_EQ(G().ZeiRate[G().ZeiCount - 1], rate) << text.toStdString();
    }
    // A text that is no number, or a fraction of the whole percent the rate
    // is kept as, adds no row: refused with what the box takes.
    for (const QString text : {"8%", "1,0", "0x10", "9.5", "0.4", "1,000"}) {
        SCOPED_TRACE(text.toStdString());
        MsgBoxScript refused;
        // The point is tested first; otherwise 9.5 and 0.4 would expect one of the other two
        // messages.
        refused.expect(text.contains('.')    ? notWholeMessage(kZeiRateField)
                       : readTypedNumber(text) ? beyondFieldMessage(kZeiRateField)
                                               : notNumberMessage(kZeiRateField),
                       Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        const int count = G().ZeiCount;
        add(f, 2020, 1, 1, text);
        EXPECT_EQ(G().ZeiCount, count);
    }
    MsgBoxScript script;
    script.expect("税率が入力されていません", Msg::OK);
    const int before = G().ZeiCount;
    add(f, 2020, 1, 1, "");
    EXPECT_EQ(G().ZeiCount, before);
}

// The rate is a whole percentage: a rate beyond it is refused with the
// range allowed ("0 から 100") and adds no row; the file written afterwards
// is as it was. The top of the range is taken.
TEST_F(Options, ARateBeyondAWholePercentageAddsNoRow)
{
    // Taken before the form opens. OK writes the file again below, so equal bytes show that the
    // refused rates left nothing behind.
    const QByteArray saved = readBytes(rootFile("opt.dat"));
    {
        frmOptions f;
        ASSERT_TRUE(f.showModeless());
        for (const QString rate : {"101", "-1", "99.5", "1e10"}) {
            MsgBoxScript script;
            script.expect(!readTypedNumber(rate)  ? notNumberMessage(kZeiRateField)
                          : rate.contains('.') ? notWholeMessage(kZeiRateField)
                                               : beyondFieldMessage(kZeiRateField),
                          Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            const QString held = f.Text5->Text();
            add(f, 2020, 1, 1, rate);
            EXPECT_EQ(G().ZeiCount, 1);
            // A number set in the box stays there for correction; no number, the
            // box shows again what it held.
            EXPECT_EQ(f.Text5->Text(), readTypedNumber(rate) ? rate : held);
        }
        EXPECT_EQ(f.List1->ListCount(), 1);
        f.cmdOK_Click();
    }
    EXPECT_EQ(readBytes(rootFile("opt.dat")), saved);
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    add(f, 2020, 1, 1, "100");
    ASSERT_EQ(G().ZeiCount, 2);
    EXPECT_EQ(G().ZeiRate[1], 100);
    EXPECT_EQ(beyondFieldMessage(kZeiRateField), QStringLiteral("入力できる値は 0 から 100 までです。"));
}

TEST_F(Options, FullTableRefusesAnotherRow)
{
    // Only the count is raised; the refusal needs no filled rows.
    G().ZeiCount = 1001;
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    MsgBoxScript script;
    script.expect(QString::fromUtf8("税率はこれ以上登録できません（最大1001件）"), Msg::OK);
    add(f, 2020, 1, 1, "10");
    EXPECT_EQ(G().ZeiCount, 1001);
}

TEST_F(Options, DeleteRemovesTheSelectedRowOnly)
{
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    add(f, 2014, 4, 1, "8");
    f.List1->setListIndex(0);
    EXPECT_TRUE(f.Command10->isEnabled());
    f.Command10_Click();
    EXPECT_FALSE(f.Command10->isEnabled());
    // The 2014 row has moved down to index 0, and the selection went with the deleted row, so
    // index 0 is selected again before the second delete.
    ASSERT_EQ(G().ZeiCount, 1);
    EXPECT_EQ(G().ZeiYear[0], 2014);
    f.List1->setListIndex(0);
    f.Command10_Click();
    EXPECT_EQ(G().ZeiCount, 0);
    // An empty table yields no value, which keeps "no rate" distinct from a rate of 0.
    EXPECT_FALSE(ZeiRitu(2020, 1, 1).has_value());
}

// The blocks run in order on one file: the first two leave ZeiHasuu at 0, the third stores 1.
TEST_F(Options, CancelReadsBackApplyAndOkWrite)
{
    {
        frmOptions f;
        ASSERT_TRUE(f.showModeless());
        f.Option1[1]->setValue(true);
        // The choice reaches G() before any button is pressed, so Cancel has to undo it.
        EXPECT_EQ(G().ZeiHasuu, 1);
        f.cmdCancel_Click();
        EXPECT_EQ(G().ZeiHasuu, 0);
        EXPECT_FALSE(f.isVisible());
    }
    {
        // Esc, wherever the clerk is, is キャンセル.
        frmOptions f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        f.Option1[1]->setFocus(Qt::TabFocusReason);
        f.Option1[1]->setValue(true);
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(G().ZeiHasuu, 0);
        EXPECT_FALSE(f.isVisible());
    }
    {
        frmOptions f;
        ASSERT_TRUE(f.showModeless());
        f.Option1[1]->setValue(true);
        f.Option2[1]->setValue(true);
        f.cmdApply_Click();
        EXPECT_TRUE(f.isVisible());
        // Apply has already written the choices, so Cancel reads back 1 and 1.
        f.cmdCancel_Click();
        EXPECT_EQ(G().ZeiHasuu, 1);
        EXPECT_EQ(G().UriageKijun, 1);
    }
    {
        frmOptions f;
        ASSERT_TRUE(f.showModeless());
        add(f, 2019, 10, 1, "10");
        f.cmdOK_Click();
    }
    // Reading the file again makes the checks below test what OK wrote, not what the form left in
    // memory.
    ASSERT_EQ(yomiOpt(rootFile("opt.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().ZeiCount, 2);
    EXPECT_EQ(G().ZeiRate[1], 10);
}

TEST_F(Options, CancelWithoutAFileKeepsTheEdits)
{
    // With no file to read back, Cancel leaves G() as edited: the seeded row plus the new one.
    QFile::remove(rootFile("opt.dat"));
    frmOptions f;
    ASSERT_TRUE(f.showModeless());
    add(f, 2019, 10, 1, "10");
    f.cmdCancel_Click();
    EXPECT_EQ(G().ZeiCount, 2);
}
