// The payslip window's パターン1印刷: the choosers, the layout each pay mode
// and period gets, what is gathered into the month's payslips (a new
// payslip, never a free range, nothing after a Cancel), the full month and a
// failing printer.
#include "SlipFixture.h"

#include "CommonDialogDouble.h"
#include "ModalDriver.h"
#include "CompactPrintRun.h"
#include "frmPriMode.h"
#include "frmSentaku.h"

namespace {

// Both values lie below the periods 0..2 the buttons use, so one argument can name either a button
// or the chooser to cancel.
constexpr int kItemCancel = -2, kPeriodCancel = -1;

// Answers the choosers of the next print: the item chooser's OK (or its
// キャンセル), then for a split store the period button 0..2 (or キャンセル).
void choose(int period, bool split)
{
    // Set up before the print button is clicked, because the click does not return until the
    // chooser is answered. The handler runs after choose() has returned, so it captures its
    // arguments by value.
    whenModalShown([period, split](QWidget* w) {
        auto* items = qobject_cast<frmSentaku*>(w);
        ASSERT_NE(items, nullptr);
        if (period == kItemCancel) {
            items->Command2_Click();
            return;
        }
        if (split) {
            // The answer to the period chooser has to be waiting before the item chooser's OK is
            // clicked below, since that OK brings the second chooser up. In a store paid by the
            // month nothing is set up here and `period` has no effect.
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

class Pattern1Test : public SlipTest {
protected:
    // The tests reckon with these sums: 7.5 + 6 + 8 = 21.5 hours, three days' transport at 700 =
    // 2100, and insurances of 2000 + 300 = 2300.
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.KyuOpt[7] = 1;
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10; // tax reserve %
        g.KyuChk[12] = 1;      // transport paid
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.Hoken[3] = 300;
        a.CardText[1] = QStringLiteral("山田花子");
        a.Kubun[3] = 2;
        a.Koutuhi = 700;
        attend(dayOf(2), 1, 7.5, 1);
        attend(dayOf(9), 1, 6, 2);
        attend(dayOf(20), 1, 8);
        fine(dayOf(9).Tikoku, 1, 300);
    }

    RecordingPrinter* print(int period)
    {
        // HantukiFlag decides whether a period chooser is expected, so a test must set it before
        // it prints.
        choose(period, G().HantukiFlag != 0);
        w->Command2_Click();
        return dialogs.lastPrinter();
    }

    static QString at(const RecordingPrinter& p, double x, double y)
    {
        // Positions are compared exactly, and the first text found at the point counts. A blank
        // spot gives a marker that no expected text equals, so a missing figure fails the
        // comparison.
        for (const PrintOp& t : p.texts())
            if (t.x == x && t.y == y) return t.text;
        return QStringLiteral("<none>");
    }
    // The amount printed in column c of a row, by the cell's value, ending
    // on the column's edge measured at the page's font.
    static QString amountAt(const RecordingPrinter& p, int c, double y, double v, const QString& picture)
    {
        // The text is put through printedText first, as its width and characters must be those of
        // the page: a picture with an escaped backslash comes out as ¥. Right edges stand 300
        // apart, so column 1 ends at 510 and column 8 at 2610, and the left position is the edge
        // less the text's width.
        const QString t = Printer::printedText(Format(v, picture));
        return at(p, 300.0 * c + 210 - p.TextWidth(t), y) == t ? t : QStringLiteral("<misplaced>");
    }
    double num(FlexGrid* g, int r, int c) const
    {
        QString t = cell(g, r, c);
        if (g == w->Grid4 && c == 7) t = t.mid(1);
        return Val(t);
    }

    // Its lists grow with each print of a test, so the counts checked are totals since the test
    // began.
    CommonDialogDouble dialogs;
};

TEST_F(Pattern1Test, AMonthlyStorePrintsTheWholePeriodAndCountsThePayslipIn)
{
    G().HantukiFlag = 0;
    open();
    ASSERT_EQ(G().MeisaiCount, 0);
    const RecordingPrinter* p = print(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_NE(p->findText(" 2027年 3月　テスト店: ﾃｽﾄ1様: レギュラー時給"), nullptr);
    EXPECT_EQ(dialogs.printerRequests, std::vector<PrintOrientation>{PrintOrientation::Portrait});

    // Row 3 of the grids, the total transport, the roster's insurances.
    const QString amount = QStringLiteral("###,###");
    EXPECT_EQ(amountAt(*p, 1, 280, num(w->Grid3, 3, 1), amount), Format(num(w->Grid3, 3, 1), amount));
    EXPECT_EQ(amountAt(*p, 2, 280, 21.5, "###,###.##"), "21.5");
    for (int c : {1, 2, 8}) {
        // A zero would format to an empty text under this picture and prove nothing about the
        // column, so each figure must first be above zero.
        ASSERT_GT(num(w->Grid4, 3, c), 0) << c;
        EXPECT_EQ(amountAt(*p, c, 440, num(w->Grid4, 3, c), amount), Format(num(w->Grid4, 3, c), amount)) << c;
    }
    const double transport = Val(w->Label18[2]->text());
    EXPECT_EQ(transport, 2100);
    const double gross = transport + num(w->Grid4, 3, 8);
    // The 2300 is the two insurances from the roster. They are not part of the deductions in
    // column 7 of Grid5 and have to come off separately.
    const QString net = Printer::printedText(Format(gross - num(w->Grid5, 3, 7) - 2300, "\\\\###,###"));
    EXPECT_EQ(at(*p, 2000 - p->TextWidth(net), 680), net);

    EXPECT_EQ(G().MeisaiCount, 1);
    EXPECT_EQ(G().MeisaiData[0].KojinId, 1);
    // Koumoku[2] holds the rows and columns of Grid4, so this is the month's gross pay as shown on
    // screen.
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[2][3][8], num(w->Grid4, 3, 8));
}

// The three Cancels are tried in the order the clerk meets them. The first two must stop before
// the printer dialog is asked for; the third is asked once and refused, and even then no payslip
// may be gathered.
TEST_F(Pattern1Test, EveryCancelPrintsNothingAndGathersNothing)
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

TEST_F(Pattern1Test, ASplitStorePrintsThePeriodChosen)
{
    G().HantukiFlag = 1;
    open();
    const RecordingPrinter* p = print(0); // 全期印刷: both halves and the month
    EXPECT_NE(p->findText(" 2027年 3月　テスト店: ﾃｽﾄ1様: レギュラー時給"), nullptr);
    EXPECT_EQ(at(*p, 100, 440), "合計");
    const QString amount = QStringLiteral("###,###");
    // Rows 1 and 2 are the halves. Adding them here checks the printed month against its parts
    // instead of against the window's own sum in row 3.
    const double basic = num(w->Grid4, 1, 1) + num(w->Grid4, 2, 1);
    EXPECT_EQ(amountAt(*p, 1, 760, basic, amount), Format(basic, amount));
    EXPECT_EQ(amountAt(*p, 8, 1080, 2100, "\\\\###,###"), "¥2,100");

    p = print(1); // 前期印刷
    EXPECT_NE(p->findText(" 2027年 3月　前期テスト店: ﾃｽﾄ1様: レギュラー時給"), nullptr);
    EXPECT_EQ(amountAt(*p, 1, 440, num(w->Grid4, 1, 1), amount), Format(num(w->Grid4, 1, 1), amount));
    p = print(2); // 後期印刷
    EXPECT_NE(p->findText(" 2027年 3月　後期テスト店: ﾃｽﾄ1様: レギュラー時給"), nullptr);
    // The second half is looked for at the same height as the first was: a page for one period has
    // a single block, and only the row of the grid it is filled from changes.
    EXPECT_EQ(amountAt(*p, 1, 440, num(w->Grid4, 2, 1), amount), Format(num(w->Grid4, 2, 1), amount));
    EXPECT_EQ(dialogs.printers.size(), 3u);
    EXPECT_EQ(G().MeisaiCount, 1); // gathered once, found again afterwards
}

TEST_F(Pattern1Test, AfterAFreeRangeThePrintShowsTheRangeAndStoresNothing)
{
    G().HantukiFlag = 0;
    open();
    const double grossBefore = num(w->Grid4, 3, 8);
    w->VSd2[0]->setValue(1);
    w->VSd2[1]->setValue(5);
    w->Command9_Click();
    ASSERT_EQ(G().MeisaiCount, 1); // the shown payslip was gathered before the range
    const double rangeGross = num(w->Grid4, 3, 8);
    // If the range gave the same gross pay as the month, the checks below could not tell which of
    // the two was printed and which was stored.
    ASSERT_NE(rangeGross, grossBefore);

    const RecordingPrinter* p = print(0);
    const QString amount = QStringLiteral("###,###");
    EXPECT_EQ(amountAt(*p, 8, 440, rangeGross, amount), Format(rangeGross, amount));
    EXPECT_EQ(G().MeisaiCount, 1);
    // The stored payslip must still hold the whole month's gross pay, although the page has just
    // shown that of the range.
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[2][3][8], grossBefore);
}

TEST_F(Pattern1Test, AFullMonthPrintsWithoutGatheringAndAFailingPrinterSaysSo)
{
    auto& g = G();
    g.HantukiFlag = 0;
    // The numbers run from 1000 to 1500, so person 1 is not among them and her payslip would need
    // a 502nd place.
    for (int i = 0; i < 501; ++i) g.MeisaiData[static_cast<size_t>(i)].KojinId = 1000 + i;
    g.MeisaiCount = 501;
    reload();
    ASSERT_TRUE(hozonMeisai(dat2()));
    open();
    {
        // The inner block ends this script before the next one is set up, so each message is
        // expected for its own print only. The full month is reported, yet the page still prints
        // to its end.
        MsgBoxScript s;
        s.expect(QStringLiteral("この月の給料明細は501件までしか保存できません。\rﾃｽﾄ1の明細は保存されません。"), Msg::OK);
        const RecordingPrinter* p = print(0);
        EXPECT_EQ(p->documentsEnded, 1);
        EXPECT_NE(p->findText(" 2027年 3月　テスト店: ﾃｽﾄ1様: レギュラー時給"), nullptr);
    }
    EXPECT_EQ(g.MeisaiCount, 501);
    EXPECT_EQ(g.MeisaiData[500].KojinId, 1500);

    // Emptying the list makes room again, so that the printer's message is the only one to come in
    // the second print.
    g.MeisaiCount = 0;
    dialogs.printerFailAt = 4;
    MsgBoxScript s;
    s.expect(QStringLiteral("プリンターが接続されていません"), Msg::OK);
    const RecordingPrinter* p = print(0);
    EXPECT_EQ(p->documentsKilled, 1);
    EXPECT_EQ(p->documentsEnded, 0);
    EXPECT_EQ(g.MeisaiCount, 1); // gathered once the printer dialog was confirmed
}

} // namespace
