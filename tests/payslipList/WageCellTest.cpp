// The wage cell (時給) of a rate-table regular in her first month: the
// payslip window leaves it empty for the half that has first-month points
// and shows the wage in force for the other, and so does every paper of the
// payslip list, the batch compact payslips and the order list.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "ModalDriver.h"
#include "QtPrinters.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmPriMode.h"
#include "frmSentaku.h"

#include <cmath>

namespace {

class FirstMonthWage : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        // A (class 0, the rate table) is in her first month until 5 March at
        // 2000 an hour; her main nomination on the 3rd gives first-month
        // points to the first half. The second half (the 20th) is past it.
        MeiboRec& a = G().MeiboData[0];
        a.SyogetuKyuyo = 2000;
        a.Hiduke.Year[6] = 2027;
        a.Hiduke.Month[6] = 3;
        a.Hiduke.Day[6] = 5;
        dayOf(3).Honsimei[0] = 1;
        writeFiles();
    }

    // The text printed at y ending at `edge` on page `page`; empty when none.
    static QString endingAt(const RecordingPrinter& p, int page, double y, double edge)
    {
        for (const PrintOp& op : p.texts(page))
            if (op.y == y && std::abs(op.x + op.width - edge) < 1) return op.text;
        return QString();
    }
    static double yOf(const RecordingPrinter& p, const QString& t)
    {
        const PrintOp* op = p.findText(t);
        return op ? op->y : -1;
    }
};

TEST_F(FirstMonthWage, EveryPaperShowsTheCellAsThePayslipWindowDoes)
{
    {
        frmMeisai2 w;
        ASSERT_TRUE(w.showModeless());
        w.Combo2->setListIndex(w.Combo2->ListCount() - 1); // A, the first roster entry
        EXPECT_EQ(w.Grid3->TextMatrix(1, 3), "");
        EXPECT_EQ(w.Grid3->TextMatrix(2, 3), "1500");
        closeDropping(&w);
    }

    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    // 明細の一括印刷1, the whole month (前期, 後期 and their sums on each slip).
    whenModalShown([](QWidget* w) {
        whenModalShown([](QWidget* m) { qobject_cast<frmPriMode*>(m)->Command1_Click(0); });
        qobject_cast<frmSentaku*>(w)->Command1_Click();
    });
    f.Command1_Click();
    const RecordingPrinter* slips = dialogs.lastPrinter();
    ASSERT_TRUE(slips);
    // A's slip comes first: the 時給 column ends at 1110.
    const double first = yOf(*slips, QStringLiteral("前期")), second = yOf(*slips, QStringLiteral("後期"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(endingAt(*slips, 1, first, 1110), "");
    EXPECT_EQ(endingAt(*slips, 1, second, 1110), "1,500");

    // The order list of each half: A's line (the first) after her days.
    for (int half : {0, 1}) {
        SCOPED_TRACE(half);
        f.Option2[size_t(half)]->setValue(true);
        f.Command8_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_TRUE(p);
        QStringList line;
        for (const PrintOp& op : p->texts(1))
            if (op.y == 300) line << op.text;
        ASSERT_GE(line.size(), 3);
        EXPECT_EQ(line[0], QStringLiteral("山田花子; ﾃｽﾄ1"));
        EXPECT_EQ(line[1], "1"); // one day
        EXPECT_EQ(line.contains(QStringLiteral("1,500")), half == 1);
        EXPECT_FALSE(line.contains(QStringLiteral("2,000")));
    }
    f.Unload();
}

} // namespace
