// The detailed printed payslip on the recording printer: the item chooser,
// the statement's captions and figures by hand-worked examples, the periods,
// the flags, the order-item rows, and the print run (Cancel, a failing
// printer).
#include "CommonDialogDouble.h"
#include "DetailedPrint.h"
#include "DetailedRows.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "PrintRules.h"
#include "TestSupport.h"
#include "frmPriMode.h"
#include "frmSentaku2.h"

#include <cmath>
#include <limits>

namespace {

// Names the full flag state of a case; an index that is not listed is 0.
DetailedFlags flagsOn(std::initializer_list<int> on)
{
    DetailedFlags f{};
    for (int i : on) f[size_t(i)] = 1;
    return f;
}

// Draws the statement from a record and a form built in memory. draw() works out the figures for a
// period and records the page, and the helpers look texts up by corner, by right edge or by row.
// Captions start at x 290 with few exceptions, counts end at 620 and amounts at 940, and the rows
// are 100 apart from 610 down.
class DetailedPrintTest : public DriveTest {
protected:
    MeisaiRec rec;
    DetailedForm form{QStringLiteral("( 2008年 11月分)"), QStringLiteral(" 2008年 10月 21日～ 2008年 11月 20日"),
                      QStringLiteral("テスト店")};
    DetailedFlags flags = flagsOn({0, 14, 21});
    // Each fine is printed with its own amount, which is the mode all tests use except the one
    // that switches to ByHand.
    pay::FineMode fineMode = pay::FineMode::Amounts;
    double insurances = 0; // the person's four monthly insurances

    void SetUp() override
    {
        auto& g = G();
        // The order items live in the global state and not in the fixture. Items left over would
        // take bands in the order and expense rows and push the insurance row down.
        g.FrtCount = 0;
    }
    // Block, period row and item as in the record. Besides work (1), pay (2) and deductions (3),
    // block 0 holds the counts, with those of the order items from index 9 on.
    double& k(int g, int p, int i) { return rec.Koumoku[size_t(g)][size_t(p)][size_t(i)]; }

    std::unique_ptr<RecordingPrinter> draw(DetailedPeriod period, const QString& addressee = QStringLiteral("花子 殿"))
    {
        auto p = std::make_unique<RecordingPrinter>();
        // The row on the paper and the amount in the deductions both follow the period. This is
        // set from the same period that goes into detailedFigures, before drawing, so that the
        // insurance row appears exactly where its amount is deducted.
        form.insuranceRow = detailedCarriesInsurances(period);
        // The item lists are asked for anew at each drawing, so items added with addItem must be
        // in place before this call.
        drawDetailedPayslip(*p, form, detailedFigures(rec, insurances, period), addressee, detailedItemLists(), flags, fineMode);
        p->EndDoc();
        return p;
    }
    // The text whose top-left corner is (x, y), "<none>" when nothing is there.
    static QString at(const RecordingPrinter& p, double x, double y)
    {
        // Matches the exact corner and returns the first text drawn there. A visible marker for
        // "nothing" keeps an absent text apart from one that is drawn but empty.
        for (const PrintOp& t : p.texts())
            if (t.x == x && t.y == y) return t.text;
        return QStringLiteral("<none>");
    }
    // Whether `t` stands on line y, ending at `edge` as measured at its font.
    static bool right(const RecordingPrinter& p, double edge, double y, const QString& t)
    {
        // The page mixes font sizes, so the end is measured from the recorded text itself and not
        // from the printer's current font.
        for (const PrintOp& o : p.texts())
            if (o.y == y && o.text == t && endsAt(o, edge)) return true;
        return false;
    }
    static int textsAt(const RecordingPrinter& p, double y)
    {
        int n = 0;
        // Adds 1 for each text on the row. It is mostly used to prove that something is absent,
        // such as an amount beside a caption.
        for (const PrintOp& t : p.texts()) n += t.y == y;
        return n;
    }
    void addItem(const QString& name, qint32 price)
    {
        auto& g = G();
        // The sign of the price decides the place: above 0 goes to the order rows, 0 and below to
        // the expense rows. The position in this list also ties the item to its count and its
        // amount, so the order of the calls matters.
        g.FrtData[size_t(g.FrtCount)].Name = name;
        g.FrtData[size_t(g.FrtCount)].Kakaku = price;
        ++g.FrtCount;
    }
};

// ---- The item chooser -----------------------------------------------------

TEST_F(DetailedPrintTest, ItemChooserOpensWithTheDefaultsEveryTime)
{
    auto& g = G();
    // 7 is neither on nor off, so a flag the dialog sets can be told from one it leaves alone: 0
    // to 21 must all change, 22 to 25 must keep the 7.
    g.InsatuFlag.fill(7);
    g.DlgKekka[1] = 0;
    frmSentaku2 w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(g.DlgKekka[1], 1);
    const DetailedFlags want = flagsOn({0, 2, 3, 4, 5, 10, 11, 14, 21});
    for (int i = 0; i <= 21; ++i) EXPECT_EQ(g.InsatuFlag[size_t(i)], want[size_t(i)]) << i;
    for (int i = 22; i <= 25; ++i) EXPECT_EQ(g.InsatuFlag[size_t(i)], 7) << i;
    // Goes through kBoxes and not through all indexes, because some flags have no tick box on this
    // dialog.
    for (int i : frmSentaku2::kBoxes) EXPECT_EQ(w.Check1[size_t(i)]->Value(), want[size_t(i)]) << i;
    // Flag 2 is on by default but has no box, so the clerk cannot turn it off. Code that walks
    // over Check1 has to expect a null here.
    EXPECT_EQ(w.Check1[2], nullptr);

    w.Check1[0]->setValue(0);
    w.Check1[1]->setValue(1);
    w.Check1[16]->setValue(1);
    // The ticks reach InsatuFlag as they are made, before any button is pressed.
    EXPECT_EQ(g.InsatuFlag[0], 0);
    EXPECT_EQ(g.InsatuFlag[1], 1);
    EXPECT_EQ(g.InsatuFlag[16], 1);
    w.Command2_Click(); // キャンセル
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(g.DlgKekka[1], 1);

    ASSERT_TRUE(w.showModeless()); // afresh
    // The same dialog object is shown a second time, so the defaults must be set on each showing
    // and not once when it is constructed.
    EXPECT_EQ(g.InsatuFlag[0], 1);
    EXPECT_EQ(g.InsatuFlag[16], 0);
    EXPECT_EQ(w.Check1[1]->Value(), 0);
    w.Command1_Click();
    EXPECT_EQ(g.DlgKekka[1], 0);
    ASSERT_TRUE(w.showModeless());
    w.close(); // the close box counts as キャンセル
    EXPECT_EQ(g.DlgKekka[1], 1);
}

TEST_F(DetailedPrintTest, ChoosingThePeriod)
{
    auto& g = G();
    g.HantukiFlag = 0;
    whenModalShown([](QWidget* w) {
        ASSERT_NE(qobject_cast<frmSentaku2*>(w), nullptr);
        static_cast<frmSentaku2*>(w)->Command1_Click();
    });
    // A store without split months gets Month, which reads the stored row 3, and sees no period
    // chooser.
    EXPECT_EQ(chooseDetailedPeriod(nullptr, g.HantukiFlag != 0), DetailedPeriod::Month);
    whenModalShown([](QWidget* w) { static_cast<frmSentaku2*>(w)->Command2_Click(); });
    EXPECT_EQ(chooseDetailedPeriod(nullptr, g.HantukiFlag != 0), std::nullopt);

    g.HantukiFlag = 1;
    // Indexed by b + 1, with キャンセル first. The names run the other way round from the compact slip:
    // here the split store's whole period is Whole and the monthly store's is Month.
    const std::optional<DetailedPeriod> want[4] = {std::nullopt, DetailedPeriod::Whole, DetailedPeriod::FirstHalf,
                                                   DetailedPeriod::SecondHalf};
    for (int b = -1; b < 3; ++b) {
        // The inner handler is set before OK is pressed on the item chooser, because the period
        // chooser opens as a result of that click and blocks until it is answered.
        whenModalShown([b](QWidget* w) {
            whenModalShown([b](QWidget* m) {
                auto* period = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(period, nullptr);
                if (b < 0) {
                    period->Command2_Click();
                } else {
                    period->Command1_Click(b);
                }
            });
            static_cast<frmSentaku2*>(w)->Command1_Click();
        });
        EXPECT_EQ(chooseDetailedPeriod(nullptr, g.HantukiFlag != 0), want[b + 1]) << b;
    }
}

// ---- The statement --------------------------------------------------------

TEST_F(DetailedPrintTest, HeadingsAddresseeAndAWholeMonth)
{
    k(1, 3, 1) = 22;     // days
    k(1, 3, 2) = 7.5;    // hours
    k(2, 3, 1) = 12000;  // basic pay
    k(2, 3, 7) = 1000;   // fines
    // Taken as stored. Adding up the 12,000 and the 2,000 and taking off the fine would give
    // 13,000, but the page works from 14,000.
    k(2, 3, 8) = 14000;  // pay after fines
    k(3, 3, 7) = 3000;   // deductions
    k(0, 3, 3) = 2;      // main nominations
    rec.SimeiBackGaku[3][0] = 2000;
    k(1, 3, 9) = 15;     // lateness minutes
    rec.Bakkin[3][0] = 1000;
    k(2, 2, 1) = 99999;  // another period: never read
    auto p = draw(DetailedPeriod::Month);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(p->pageCount(), 1);
    const PrintOp* title = p->findText("給与支払明細書");
    ASSERT_NE(title, nullptr);
    // Positions are those of the top-left corner; texts set against a right edge are checked with
    // right() instead.
    EXPECT_EQ(std::make_pair(title->x, title->y), std::make_pair(400.0, 230.0));
    EXPECT_TRUE(title->bold && title->underline);
    EXPECT_EQ(title->orientation, PrintOrientation::Landscape);
    EXPECT_EQ(at(*p, 400, 330), "( 2008年 11月分)");
    EXPECT_EQ(p->findText(form.periodLine)->fontSize, 8);
    const PrintOp* name = p->findText("花子 殿");
    EXPECT_TRUE(right(*p, 950, 510, "花子 殿"));
    EXPECT_TRUE(name->bold && name->underline);
    EXPECT_TRUE(right(*p, 1000, 3810, "テスト店"));
    EXPECT_FALSE(p->findText("労働日数")->bold);

    // Figures, each ending at its edge.
    EXPECT_TRUE(right(*p, 940, 610, "22日"));
    // Ends at 920 where the other figures end at 940. The hours keep their fraction.
    EXPECT_TRUE(right(*p, 920, 710, "7.5時間"));
    EXPECT_TRUE(right(*p, 940, 810, "12,000円"));
    EXPECT_TRUE(right(*p, 940, 910, "2,000円"));   // (14000 + 1000) / 7.5
    // The count format leaves the decimal point on a whole number, so 2 prints as "2." before its
    // unit.
    EXPECT_TRUE(right(*p, 620, 1010, "2.本"));
    EXPECT_TRUE(right(*p, 940, 1010, "2,000円"));
    EXPECT_TRUE(right(*p, 620, 1110, ".本"));      // zero count
    EXPECT_TRUE(right(*p, 940, 1110, "円"));       // zero amount
    EXPECT_TRUE(right(*p, 940, 2110, "円"));       // transport, flag 21 not needed
    EXPECT_TRUE(right(*p, 940, 2210, "15,000円")); // pay before fines + transport
    EXPECT_TRUE(right(*p, 620, 2610, "15分"));
    EXPECT_TRUE(right(*p, 940, 2610, "1,000円"));
    EXPECT_TRUE(right(*p, 940, 3510, "4,000円"));  // deductions + fines
    EXPECT_TRUE(right(*p, 940, 3610, "11,000円")); // 合計 - 控除額合計
    EXPECT_EQ(at(*p, 290, 2910), "その他罰金");
    // The frame: the cut box of one statement, the outer frame, 27 row rules.
    const auto lines = p->lines();
    // The lines are indexed next, so an empty page has to stop the test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].lineKind, LineKind::Box);
    EXPECT_EQ(std::make_tuple(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2),
              std::make_tuple(70.0, 150.0, 1070.0, 3950.0));
    EXPECT_EQ(lines.size(), 11u + 27u);
}

TEST_F(DetailedPrintTest, TheInsurancesHaveTheirRowCountInTheDeductionsAndComeOffTheNetBeyondTheFirstHalf)
{
    // Fills only totals, no single deduction, as the test looks at the bottom lines and the
    // insurance row. The halves add up to row 3, so both ways of taking the whole period must
    // agree.
    k(2, 1, 8) = 8000; // pay of the first half
    k(2, 2, 8) = 10000;
    k(2, 3, 8) = 18000;
    k(3, 2, 7) = k(3, 3, 7) = 1000; // dormitory fee
    rec.Koutuhi = {300, 400, 700};
    insurances = 5000;
    // Month: 18,000 + 700 less 1,000 and 5,000 is 12,700. First half: 8,000 + 300 with nothing
    // deducted. Second half: 10,000 + 400 less 6,000 is 4,400. The two halves together give the
    // 12,700 of the month, since the insurances are taken once, in the second half.
    const struct {
        DetailedPeriod period;
        const char *deducted, *net;
    } cases[] = {
        {DetailedPeriod::Month, "6,000円", "12,700円"},
        {DetailedPeriod::Whole, "6,000円", "12,700円"},
        {DetailedPeriod::FirstHalf, "円", "8,300円"},
        {DetailedPeriod::SecondHalf, "6,000円", "4,400円"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.period));
        auto p = draw(c.period);
        EXPECT_TRUE(right(*p, 940, 3510, c.deducted));
        EXPECT_TRUE(right(*p, 940, 3610, c.net));
        // The caption and one amount: the total must not be printed twice on its row.
        EXPECT_EQ(textsAt(*p, 3510), 2);
        // No expense item: their row is the first band of the expense rows.
        if (c.period == DetailedPeriod::FirstHalf) {
            // In the first half the row is missing altogether. An empty amount beside the caption
            // would suggest insurances of zero.
            EXPECT_EQ(textsAt(*p, 2310), 0);
            EXPECT_EQ(p->findText("社会保険等"), nullptr);
        } else {
            EXPECT_EQ(at(*p, 290, 2310), "社会保険等");
            EXPECT_TRUE(right(*p, 940, 2310, "5,000円"));
        }
    }
}

TEST_F(DetailedPrintTest, AddresseeLineByTheNameFlags)
{
    // Flag 0 is the legal name and flag 1 the other name. The separator appears only when both are
    // on and the legal name is not empty, and the honorific stays even with no name at all.
    const struct {
        std::initializer_list<int> on;
        QString legal, want;
    } cases[] = {
        {{0}, "山田花子", "山田花子 殿"},
        {{1}, "山田花子", "ﾊﾅｺ 殿"},
        {{0, 1}, "山田花子", "山田花子 ; ﾊﾅｺ 殿"},
        {{0, 1}, "", "ﾊﾅｺ 殿"},
        {{}, "山田花子", " 殿"},
    };
    for (const auto& c : cases) EXPECT_EQ(detailedAddressee(c.legal, QStringLiteral("ﾊﾅｺ"), flagsOn(c.on)), c.want);
    // The honorific alone is still set against the right edge, so a name can be written in by hand
    // before it.
    auto p = draw(DetailedPeriod::Month, QStringLiteral(" 殿"));
    EXPECT_TRUE(right(*p, 950, 510, " 殿"));
}

TEST_F(DetailedPrintTest, FlagsLeaveRowsOutButNotTheirAmountsFromTheTotals)
{
    k(0, 3, 6) = 1;      // companion visit
    k(2, 3, 6) = 3000;   // its allowance
    k(2, 3, 5) = 5000;   // perfect attendance
    k(2, 3, 4) = 4000;   // special
    k(2, 3, 8) = 20000;
    // Items 2 to 6 get 200 to 600, all different, and add up to the 2,000 stored as their total.
    for (int c = 2; c <= 6; ++c) k(3, 3, c) = 100.0 * c;
    k(3, 3, 7) = 2000;
    flags = flagsOn({});
    auto off = draw(DetailedPeriod::Month);
    // The rows of the optional items: three allowances and five deductions. With their flags off
    // not even the captions remain, and the rows below do not move up.
    for (double y : {1310.0, 1410.0, 1510.0, 3010.0, 3110.0, 3210.0, 3310.0, 3410.0})
        EXPECT_EQ(textsAt(*off, y), 0) << y;
    // Still the full stored pay, with the 3,000, 5,000 and 4,000 of the hidden rows inside it.
    EXPECT_TRUE(right(*off, 940, 2210, "20,000円"));
    EXPECT_TRUE(right(*off, 940, 3510, "2,000円"));
    // The transport row needs no flag. Its caption stands further in, at 380.
    EXPECT_EQ(at(*off, 380, 2110), "交通費");

    flags = flagsOn({12, 13, 14, 16, 17, 18, 19, 20});
    auto all = draw(DetailedPeriod::Month);
    EXPECT_EQ(at(*all, 290, 1310), "同伴");
    EXPECT_TRUE(right(*all, 620, 1310, "1.本"));
    EXPECT_TRUE(right(*all, 940, 1310, "3,000円"));
    EXPECT_TRUE(right(*all, 940, 1410, "5,000円"));
    EXPECT_TRUE(right(*all, 940, 1510, "4,000円"));
    const std::pair<double, const char*> rows[] = {
        {3010, "前借り"}, {3110, "寮費"}, {3210, "税金"}, {3310, "共益費"}, {3410, "その他控除"}};
    // The deductions are printed in another order than they are stored in: the first row, 前借り, is
    // item 5 with 500 yen, the second, 寮費, is item 2 with 200. The distinct amounts would show a
    // swap.
    const int col[] = {5, 2, 4, 6, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(*all, 290, rows[i].first), QString::fromUtf8(rows[i].second));
        EXPECT_TRUE(right(*all, 940, rows[i].first, QString::number(100 * col[i]) + "円")) << i;
    }
}

TEST_F(DetailedPrintTest, OrderItemRowsAndTheFineMode)
{
    // More items than the page has bands for: seven for the five order rows, and a free one plus
    // three expenses for the three expense rows.
    for (int i = 0; i < 7; ++i) addItem(QStringLiteral("酒%1").arg(i), 1000);
    addItem("無料", 0);
    for (int i = 0; i < 3; ++i) addItem(QStringLiteral("経費%1").arg(i), -500);
    // Item i has the count i + 1 and the amount 100 times that, so every printed figure tells
    // which item it belongs to.
    for (int i = 0; i < 11; ++i) {
        k(0, 3, 9 + i) = i + 1;
        rec.OrderBack[3][size_t(i)] = float(100 * (i + 1));
    }
    // A single fine of 700 against a total of 900 below, so the two fine modes print different
    // amounts in the same row.
    rec.Bakkin[3][3] = 700;
    k(2, 3, 7) = 900;
    // The same figures in row 1, because the first-half page drawn later does not read row 3.
    for (int i = 0; i < 11; ++i) {
        k(0, 1, 9 + i) = i + 1;
        rec.OrderBack[1][size_t(i)] = float(100 * (i + 1));
    }
    auto p = draw(DetailedPeriod::Month);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(at(*p, 290, 1610 + 100 * j), QStringLiteral("酒%1").arg(j));
        EXPECT_TRUE(right(*p, 620, 1610 + 100 * j, QString::number(j + 1) + ".本"));
        EXPECT_TRUE(right(*p, 940, 1610 + 100 * j, QString::number(100 * (j + 1)) + "円"));
    }
    // The sixth and seventh order items are dropped without a row; they do not run over into the
    // expense rows.
    EXPECT_EQ(p->findText("酒5"), nullptr);
    // Price 0 stands with the expenses; all three bands taken, the
    // insurances take the third.
    EXPECT_EQ(at(*p, 290, 2310), "無料");
    // Item 7 in the full list, so its amount is 800. Splitting the list into orders and expenses
    // must keep each item's own index, or the figures would come from another item.
    EXPECT_TRUE(right(*p, 940, 2310, "800円"));
    EXPECT_EQ(at(*p, 290, 2410), "経費0");
    // The row is printed although the insurances are 0 in this test: the period decides whether it
    // is there, not the amount.
    EXPECT_EQ(at(*p, 290, 2510), "社会保険等");
    EXPECT_EQ(textsAt(*p, 2510), 2); // its caption and amount, no count
    EXPECT_EQ(p->findText("経費1"), nullptr);
    EXPECT_TRUE(right(*p, 940, 2910, "700円")); // その他罰金
    // The first half deducts no insurances: three expense rows, the fourth gets none.
    auto first = draw(DetailedPeriod::FirstHalf);
    EXPECT_EQ(at(*first, 290, 2510), "経費1");
    // 経費1 is item 9 of the full list, hence the count of 10.
    EXPECT_TRUE(right(*first, 620, 2510, "10.本"));
    EXPECT_EQ(first->findText("経費2"), nullptr);
    EXPECT_EQ(first->findText("社会保険等"), nullptr);

    // With the fines entered by hand there is only one total, so the row of the other fines takes
    // the caption 罰金合計 and the 900, and the lateness row keeps its minutes but loses its amount.
    fineMode = pay::FineMode::ByHand;
    auto byHand = draw(DetailedPeriod::Month);
    EXPECT_EQ(at(*byHand, 290, 2910), "罰金合計");
    EXPECT_TRUE(right(*byHand, 940, 2910, "900円"));
    EXPECT_EQ(textsAt(*byHand, 2610), 2); // caption and minutes only
}

TEST_F(DetailedPrintTest, PeriodsOfASplitMonth)
{
    // First half 40 h, pay after fines 80,000, fines 2,000, transport 3,000;
    // second half 35 h, 70,000, no fines, transport 2,000; month 5,000.
    k(1, 1, 2) = 40;
    k(2, 1, 8) = 80000;
    k(2, 1, 7) = 2000;
    k(1, 2, 2) = 35;
    k(2, 2, 8) = 70000;
    k(2, 3, 8) = 1; // a stored total row that disagrees: not read
    // Transport counts from 0: first half, second half, whole.
    rec.Koutuhi = {3000, 2000, 5000, 0};
    rec.SimeiBackGaku[1][0] = 100;
    rec.SimeiBackGaku[2][0] = 200;
    rec.SimeiBackGaku[3][0] = 300;

    auto whole = draw(DetailedPeriod::Whole);
    // Pay after fines 150,000, with the fines of 2,000 and transport of 5,000 put back in, is
    // 157,000; divided by the 75 hours that is 2,093.3, printed without the fraction.
    EXPECT_TRUE(right(*whole, 940, 910, "2,093円"));     // 157,000 / 75
    EXPECT_TRUE(right(*whole, 920, 710, "75.時間"));
    EXPECT_TRUE(right(*whole, 940, 2110, "5,000円"));
    EXPECT_TRUE(right(*whole, 940, 2210, "157,000円"));
    // 157,000 less the fines of 2,000. Fines are shown in the gross and come off again as a
    // deduction, so they count once.
    EXPECT_TRUE(right(*whole, 940, 3610, "155,000円"));
    EXPECT_TRUE(right(*whole, 940, 1010, "300円"));
    // The whole period carries no mark after the month; only the halves add 前期 or 後期.
    EXPECT_EQ(detailedMonthCaption(DetailedPeriod::Whole, 2024, 1), "( 2024年 1月分)");

    auto first = draw(DetailedPeriod::FirstHalf);
    EXPECT_TRUE(right(*first, 940, 910, "2,125円"));     // 85,000 / 40
    EXPECT_TRUE(right(*first, 940, 2110, "3,000円"));
    EXPECT_TRUE(right(*first, 940, 1010, "100円"));
    EXPECT_EQ(detailedMonthCaption(DetailedPeriod::FirstHalf, 2008, 11), "( 2008年 11月前期分)");

    auto second = draw(DetailedPeriod::SecondHalf);
    EXPECT_TRUE(right(*second, 940, 910, "2,057円"));    // 72,000 / 35
    EXPECT_TRUE(right(*second, 940, 2110, "2,000円"));
    EXPECT_TRUE(right(*second, 940, 1010, "200円"));
    EXPECT_EQ(detailedMonthCaption(DetailedPeriod::SecondHalf, 2008, 11), "( 2008年 11月後期分)");

    // No hours: the hourly row stays empty; a negative net pay keeps its sign.
    k(1, 2, 2) = 0;
    // 72,000 less 90,000 is -18,000. Leaving the sign out would turn a debt into a payment.
    k(3, 2, 7) = 90000;
    second = draw(DetailedPeriod::SecondHalf);
    // Without hours there is nothing to divide by, so the amount is left out and not printed as
    // zero.
    EXPECT_EQ(textsAt(*second, 910), 1); // the caption alone
    EXPECT_TRUE(right(*second, 940, 3610, "-18,000円"));
}

TEST_F(DetailedPrintTest, ValuesThatAreNotFiniteCountAsZero)
{
    // The three inputs of the gross and of the hourly figure. Taken as 0 they give an empty gross
    // and no hours.
    k(2, 3, 8) = std::numeric_limits<double>::quiet_NaN();
    k(1, 3, 2) = std::numeric_limits<double>::infinity();
    rec.Koutuhi[2] = std::numeric_limits<float>::quiet_NaN();
    auto p = draw(DetailedPeriod::Month);
    EXPECT_TRUE(right(*p, 940, 2210, "円"));
    EXPECT_TRUE(right(*p, 920, 710, ".時間"));
    // The infinite hours have become 0, so the hourly row follows the rule for no hours and keeps
    // only its caption.
    EXPECT_EQ(textsAt(*p, 910), 1);
}

// Every amount in 控除額合計 has its row, for an insured person in every
// period with 0 to 3 expense items: the expense items, the insurances
// (beyond the first half, in the first band the expense items leave free),
// the fines and the five deductions.
TEST_F(DetailedPrintTest, TheDeductionRowsAddUpToTheTotal)
{
    // All five optional deduction rows are on; with one of them off its amount would be in the
    // total without a row, and the sum could not come out.
    flags = flagsOn({0, 14, 16, 17, 18, 19, 20});
    insurances = 4200;
    // Expense items of -500 and -300 yen, then one of price 0 (free, no
    // amount): with all three bands taken it gives its band to the insurances.
    const std::pair<const char*, qint32> items[] = {{"経費A", -500}, {"経費B", -300}, {"無料", 0}};
    for (int n = 0; n <= 3; ++n) {
        // The item list and the record are emptied on each round, so the items of the previous
        // count do not add to this one.
        G().FrtCount = 0;
        rec = MeisaiRec{};
        for (int i = 0; i < n; ++i) addItem(QString::fromUtf8(items[i].first), items[i].second);
        for (int h = 1; h <= 2; ++h) {
            double expenses = 0;
            for (int i = 0; i < n; ++i) {
                const double count = h + i;
                k(0, h, 9 + i) = count;
                // The price is negative, so the minus sign makes the amount positive. With two
                // items in the second half, 2 of the first and 3 of the second give 1,000 + 900.
                rec.OrderBack[size_t(h)][size_t(i)] = float(-items[i].second * count);
                expenses += -items[i].second * count;
            }
            k(2, h, 8) = 30000;
            // The four fines add up to 300 + 50 * h, the total stored two lines below; the third
            // is zero to have a fine without an amount.
            const double fines[4] = {100, 200, 0, 50.0 * h};
            for (size_t f = 0; f < 4; ++f) rec.Bakkin[size_t(h)][f] = float(fines[f]);
            k(2, h, 7) = 300 + 50 * h; // the fines above
            // Item 1 is the sum of the expense items, which the page shows as separate rows and
            // not under one caption. Item 2 is zero in the first half, so an optional deduction
            // without an amount is covered too.
            const double cut[7] = {0, expenses, h == 2 ? 1000.0 : 0.0, 250, 800.0 * h, 2000, 100};
            k(3, h, 7) = 0;
            for (int c = 1; c <= 6; ++c) {
                k(3, h, c) = cut[c];
                k(3, h, 7) += cut[c];
            }
        }
        // The whole period: the sums of the halves.
        for (int g = 0; g < 4; ++g)
            for (int i = 0; i <= 110; ++i) k(g, 3, i) = k(g, 1, i) + k(g, 2, i);
        // Amounts of order items and fines have their own whole-period rows beside Koumoku. They
        // are summed as well, or Month would print rows that do not match its total.
        for (size_t i = 0; i < 100; ++i) rec.OrderBack[3][i] = rec.OrderBack[1][i] + rec.OrderBack[2][i];
        for (size_t f = 0; f < 5; ++f) rec.Bakkin[3][f] = rec.Bakkin[1][f] + rec.Bakkin[2][f];

        for (DetailedPeriod period :
             {DetailedPeriod::FirstHalf, DetailedPeriod::SecondHalf, DetailedPeriod::Whole, DetailedPeriod::Month}) {
            SCOPED_TRACE(QStringLiteral("%1 expense items, period %2").arg(n).arg(int(period)).toStdString());
            // The record row to compare with. Whole and Month both use row 3, which holds the sums
            // here, so they must give the same total.
            const int h = period == DetailedPeriod::FirstHalf ? 1 : period == DetailedPeriod::SecondHalf ? 2 : 3;
            auto p = draw(period);
            // Reads the deduction rows and the total back from the recorded page, so that what is
            // compared is what stands on the paper.
            const DeductionBlock b = deductionBlock(*p);
            ASSERT_TRUE(b.hasTotal);
            const bool insured = period != DetailedPeriod::FirstHalf;
            // With no expense items the first half is 3,150 + 350 = 3,500 and the second 4,950 +
            // 400 + 4,200 = 9,550.
            EXPECT_EQ(b.total, qint64(k(3, h, 7) + k(2, h, 7) + (insured ? 4200 : 0)));
            EXPECT_EQ(b.sum(), b.total);
            // The insurances stand in band 2310 with no item, 2410 with one and 2510 with two.
            // With three they stay at 2510, because the free item gives way.
            const double band = 2310 + 100 * std::min(n, 2);
            if (insured) {
                EXPECT_EQ(at(*p, 290, band), "社会保険等");
                EXPECT_TRUE(right(*p, 940, band, "4,200円"));
            } else {
                EXPECT_EQ(p->findText("社会保険等"), nullptr);
            }
            EXPECT_EQ(textsCrossingRules(*p), QStringList());
        }
    }
}

// Every text ends inside its frame: figures with their units end at their
// edge measured at the font, long names are cut short before the rule.
TEST_F(DetailedPrintTest, EveryTextEndsBeforeTheNextRuleOfItsRow)
{
    // One long name for each kind of row, an order item and an expense item, since both share the
    // row with a count and an amount.
    addItem(QStringLiteral("ドンペリニヨン・ロゼ・ヴィンテージ"), 50000);
    addItem(QStringLiteral("ヘアメイク・衣装レンタル代"), -2000);
    form.storeName = QStringLiteral("クラブ・ルミエール銀座本店新館別館アネックス");
    k(1, 3, 1) = 31;
    k(1, 3, 2) = 288.75;          // "288.75時間"
    k(0, 3, 9) = 1234.5;
    k(0, 3, 10) = 999.25;
    // Seven-digit amounts beside long names and counts with decimals: the widest texts, all in the
    // same rows.
    rec.OrderBack[3][0] = 1234567;
    rec.OrderBack[3][1] = 1998500;
    k(2, 3, 1) = 9876543;
    k(2, 3, 8) = 9999999;
    k(3, 3, 1) = 1998500;
    k(3, 3, 7) = 1998500;
    insurances = 123456;
    flags = flagsOn({0, 1, 12, 13, 14, 16, 17, 18, 19, 20});
    // The first half has no figures in row 1, so it checks the long names next to empty amounts
    // and the page without an insurance row.
    for (DetailedPeriod period : {DetailedPeriod::Month, DetailedPeriod::FirstHalf}) {
        SCOPED_TRACE(int(period));
        auto p = draw(period, QStringLiteral("山田花子左衛門之助 ; ﾔﾏﾀﾞﾊﾅｺｻｴﾓﾝﾉｽｹ 殿"));
        EXPECT_EQ(textsCrossingRules(*p), QStringList());
        if (period == DetailedPeriod::Month) {
            EXPECT_TRUE(right(*p, 920, 710, "288.75時間"));
            EXPECT_TRUE(right(*p, 940, 810, "9,876,543円"));
        }
        // Looked up by its row, because the text to search for is not known in advance: where the
        // name is cut depends on the width of the font.
        for (const PrintOp& t : p->texts())
            if (t.y == 510) { // the addressee, cut short before its honorific
                EXPECT_TRUE(t.text.startsWith(QStringLiteral("山田花子")));
                EXPECT_TRUE(t.text.endsWith(QStringLiteral(" 殿")));
                EXPECT_TRUE(endsAt(t, 950));
            }
    }
}

// ---- The print run --------------------------------------------------------

TEST_F(DetailedPrintTest, PrintRunCancelFailureAndSuccess)
{
    // Only flag 1 is on. The addressee "ﾊﾅｺ 殿" found at the end therefore shows that the run takes
    // the flags from the global state and builds the line from the gathered names.
    G().InsatuFlag = flagsOn({1});
    int gathered = 0;
    auto gather = [&]() -> std::optional<DetailedSource> {
        ++gathered;
        DetailedSource s;
        // The figures are worked out inside the gatherer, at the time of printing, and handed over
        // ready for drawing.
        s.figures = detailedFigures(rec, 0, DetailedPeriod::Month);
        s.legalName = "山田花子";
        s.tennaiMei = "ﾊﾅｺ";
        s.form = form;
        return s;
    };
    {
        CommonDialogDouble dialogs;
        dialogs.printerAnswers = {false};
        EXPECT_FALSE(printDetailedPayslip(nullptr, gather));
        EXPECT_TRUE(dialogs.printers.empty());
        // Nothing is gathered and no printer is made until the clerk has accepted the printer
        // dialog.
        EXPECT_EQ(gathered, 0);
    }
    {
        CommonDialogDouble dialogs;
        // The printer gives up with part of the page drawn. The document has to be killed and not
        // ended, and the clerk gets one message.
        dialogs.printerFailAt = 20;
        MsgBoxScript s;
        s.expect("プリンターが接続されていません", Msg::OK);
        EXPECT_FALSE(printDetailedPayslip(nullptr, gather));
        EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
        EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
    }
    CommonDialogDouble dialogs;
    EXPECT_TRUE(printDetailedPayslip(nullptr, gather));
    // Exactly one request, for landscape; the compact slip asks for portrait.
    EXPECT_EQ(dialogs.printerRequests, std::vector<PrintOrientation>{PrintOrientation::Landscape});
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 1);
    EXPECT_NE(dialogs.lastPrinter()->findText("ﾊﾅｺ 殿"), nullptr);
    // One call for the run that failed while printing and one for the successful run; the
    // cancelled run made none.
    EXPECT_EQ(gathered, 2);
}

} // namespace
