// The payslip window's パターン2印刷: the choosers, the statement of each pay
// mode and period from the screen, what is gathered, every Cancel.
#include "SlipFixture.h"

#include "CommonDialogDouble.h"
#include "DetailedPrint.h"
#include "ModalDriver.h"
#include "frmPriMode.h"
#include "frmSentaku2.h"

#include <cmath>

namespace {

// Negative, so that neither can be taken for one of the period buttons 0..2.
constexpr int kItemCancel = -2, kPeriodCancel = -1;

void choose(int period, bool split)
{
    // Waits for the item chooser that the print button opens. It is run later, from within that
    // click, and so keeps its own copies of the arguments.
    whenModalShown([period, split](QWidget* w) {
        auto* items = qobject_cast<frmSentaku2*>(w);
        ASSERT_NE(items, nullptr);
        if (period == kItemCancel) {
            items->Command2_Click();
            return;
        }
        if (split) {
            // Has to be in place before Command1_Click below, which leads on to the period chooser
            // in a split store.
            whenModalShown([period](QWidget* m) {
                auto* chooser = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(chooser, nullptr);
                if (period == kPeriodCancel) {
                    chooser->Command2_Click();
                } else {
                    chooser->Command1_Click(period);
                }
            });
        }
        items->Command1_Click();
    });
}

class Pattern2Test : public SlipTest {
protected:
    // One day falls in each half: together 7.5 + 8 = 15.5 hours and 2 x 700 = 1400 transport, or
    // 700 for a half alone. No insurance is set here; the test that needs one adds it before
    // opening the window.
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.KyuChk[12] = 1; // transport paid
        MeiboRec& a = addPerson(1, 0);
        a.CardText[1] = QStringLiteral("山田花子");
        a.Kubun[3] = 2;
        a.Koutuhi = 700;
        attend(dayOf(2), 1, 7.5, 1);
        attend(dayOf(20), 1, 8);
    }

    RecordingPrinter* print(int period)
    {
        choose(period, G().HantukiFlag != 0);
        w->Command8_Click();
        return dialogs.lastPrinter();
    }
    static bool right(const RecordingPrinter& p, double edge, double y, const QString& t)
    {
        // The amounts are aligned on their right edge, so the edge is worked out from position and
        // width. The small tolerance takes up rounding in that sum, while height and text must
        // match exactly.
        for (const PrintOp& o : p.texts())
            if (o.y == y && std::abs(o.x + o.width - edge) < 1e-6 && o.text == t) return true;
        return false;
    }
    double num(FlexGrid* g, int r, int c) const { return Val(cell(g, r, c)); }

    CommonDialogDouble dialogs;
};

TEST_F(Pattern2Test, AMonthlyStorePrintsTheScreenAndCountsThePayslipIn)
{
    G().HantukiFlag = 0;
    open();
    // print() calls the click handler directly and would get past a disabled button, so the
    // button's state is checked on its own.
    ASSERT_TRUE(w->Command8->isEnabled());
    const RecordingPrinter* p = print(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(dialogs.printerRequests, std::vector<PrintOrientation>{PrintOrientation::Landscape});
    EXPECT_NE(p->findText("( 2027年 3月分)"), nullptr);
    EXPECT_NE(p->findText(" 2027年 3月 1日～ 2027年 3月 31日"), nullptr);
    EXPECT_NE(p->findText("山田花子 殿"), nullptr);
    EXPECT_NE(p->findText("テスト店"), nullptr);
    const QString amount = QStringLiteral("###,###");
    const double basic = num(w->Grid4, 3, 1);
    // Guards the next check: a basic pay of zero would leave only 円 to look for.
    ASSERT_GT(basic, 0);
    EXPECT_TRUE(right(*p, 940, 810, Format(basic, amount) + "円"));
    EXPECT_TRUE(right(*p, 920, 710, "15.5時間"));
    EXPECT_TRUE(right(*p, 940, 2110, "1,400円")); // two days' transport
    EXPECT_EQ(G().MeisaiCount, 1);
    EXPECT_EQ(G().MeisaiData[0].KojinId, 1);
}

// Item chooser, period chooser and printer dialog are cancelled in turn. Only the last print gets
// as far as asking for a printer, and since that is refused too, the month's payslips stay empty.
TEST_F(Pattern2Test, EveryCancelPrintsNothingAndGathersNothing)
{
    G().HantukiFlag = 1;
    open();
    print(kItemCancel);
    print(kPeriodCancel);
    EXPECT_TRUE(dialogs.printerRequests.empty());
    dialogs.printerAnswers = {false};
    print(2);
    EXPECT_EQ(dialogs.printerRequests.size(), 1u);
    EXPECT_TRUE(dialogs.printers.empty());
    EXPECT_EQ(G().MeisaiCount, 0);
}

TEST_F(Pattern2Test, ASplitStorePrintsThePeriodChosen)
{
    G().HantukiFlag = 1;
    open();
    const QString amount = QStringLiteral("###,###");
    const RecordingPrinter* p = print(0); // 全期印刷
    EXPECT_NE(p->findText("( 2027年 3月分)"), nullptr);
    // The statement for the whole period shows the two halves added up, in the place where a
    // half's statement shows its own figure. The three prints therefore look at the same spot and
    // differ in title and amount.
    const double basic = num(w->Grid4, 1, 1) + num(w->Grid4, 2, 1);
    EXPECT_TRUE(right(*p, 940, 810, Format(basic, amount) + "円"));
    p = print(1); // 前期印刷
    EXPECT_NE(p->findText("( 2027年 3月前期分)"), nullptr);
    EXPECT_TRUE(right(*p, 940, 810, Format(num(w->Grid4, 1, 1), amount) + "円"));
    EXPECT_TRUE(right(*p, 940, 2110, "700円"));
    p = print(2); // 後期印刷
    EXPECT_NE(p->findText("( 2027年 3月後期分)"), nullptr);
    EXPECT_TRUE(right(*p, 940, 810, Format(num(w->Grid4, 2, 1), amount) + "円"));
    EXPECT_EQ(dialogs.printers.size(), 3u);
    // Printing the same person three times must not add her payslip three times.
    EXPECT_EQ(G().MeisaiCount, 1);
}

} // namespace

namespace {

// An insured person's statement pays what the payslip window pays: the
// insurances count in 控除額合計 and come off 差引支給額 (none in the first half).
TEST_F(Pattern2Test, AnInsuredPersonsStatementPrintsTheWindowsNet)
{
    // Changed before open(), so that the window works out its figures with the insurances: 3000 +
    // 1500 + 500 = 5000.
    MeiboRec& a = G().MeiboData[0];
    a.Hoken = {};
    a.Hoken[0] = 3000;
    a.Hoken[1] = 1500;
    a.Hoken[3] = 500;
    const QString yen = QStringLiteral("円");
    // Val stops reading at a comma, so 18,270 would come out as 18 if the separators were left in.
    auto amount = [](const QLabel* l) { return Val(l->text().remove(',')); };
    // The first character of a fines cell is a mark, not a digit, and is dropped before the number
    // is read.
    auto fines = [this](int row) { return Val(cell(w->Grid4, row, 7).mid(1)); };
    // A store paid by the month, then each period of a split store.
    G().HantukiFlag = 0;
    open();
    {
        const RecordingPrinter* p = print(0);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(right(*p, 940, 3610, w->Label13->text() + yen)) << w->Label13->text().toStdString();
        // The window takes fines off the gross pay and leaves them out of its deductions label,
        // while the statement counts them within 控除額合計. They are added here for that reason; the
        // net pay is the same either way.
        EXPECT_TRUE(right(*p, 940, 3510, Format(amount(w->Label11) + fines(3), "###,###") + yen));
    }
    closeDropping(w.get());
    G().HantukiFlag = 1;
    open();
    // Filled only after the second open(), as it holds labels and fines of the window now showing
    // the split month.
    const struct {
        int period;
        QLabel* net;
        QLabel* deductions;
        double fines; // the fines printed within 控除額合計
    } cases[] = {
        {0, w->Label13, w->Label11, fines(1) + fines(2)},
        {1, w->Label14[0], w->Label16[0], fines(1)},
        {2, w->Label14[1], w->Label16[1], fines(2)},
    };
    // Makes sure the window itself puts all 5000 of insurance on the second half, on top of that
    // half's deductions in Grid5, before the statements are measured against its labels.
    ASSERT_EQ(amount(w->Label16[1]), 5000 + num(w->Grid5, 2, 7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const RecordingPrinter* p = print(c.period);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(right(*p, 940, 3610, c.net->text() + yen)) << c.net->text().toStdString();
        const double deducted = amount(c.deductions) + c.fines;
        EXPECT_TRUE(right(*p, 940, 3510, Format(deducted, "###,###") + yen));
    }
}

} // namespace
