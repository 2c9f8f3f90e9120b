// The payslip list's batch print of detailed payslips: the period lines,
// who is printed, four statements a page, the list's button through the
// choosers.
#include "ItiranFixture.h"

#include "../payslip/DetailedRows.h"

#include "CommonDialogDouble.h"
#include "DetailedBatchPrint.h"
#include "ModalDriver.h"
#include "PrintRules.h"
#include "frmMItiran.h"
#include "frmPriMode.h"
#include "frmSentaku2.h"

namespace {

TEST(DetailedBatchLines, PeriodLineOfEachPeriodAndClosingDay)
{
    using P = DetailedPeriod;
    const struct {
        P period;
        int year, month, closing;
        const char* want;
    } cases[] = {
        {P::Month, 2024, 5, 31, " 2024年 5月1日～ 2024年 5月末日"},
        {P::Whole, 2024, 5, 0, " 2024年 5月1日～ 2024年 5月末日"},
        {P::Month, 2024, 5, 20, " 2024年 4月 21日～ 2024年 5月 20日"},
        {P::Whole, 2024, 1, 20, " 2023年 12月 21日～ 2024年 1月 20日"},
        {P::Month, 2024, 5, 30, " 2024年 5月 1日～ 2024年 5月 30日"}, // April has no 31st
        {P::Month, 2027, 3, 29, " 2027年 3月 1日～ 2027年 3月 29日"},
        {P::Month, 2023, 3, 30, " 2023年 3月 1日～ 2023年 3月 30日"},
        {P::Whole, 2024, 3, 28, " 2024年 2月 29日～ 2024年 3月 28日"},
        {P::Month, 2023, 2, 30, " 2023年 1月 31日～ 2023年 2月 28日"},
        {P::FirstHalf, 2024, 5, 31, " 2024年 5月1日～ 2024年 5月15日"},
        {P::SecondHalf, 2024, 5, 31, " 2024年 5月16日～ 2024年 5月末日"},
        {P::FirstHalf, 2024, 5, 20, "2024/04/21～2024/05/05"},
        {P::FirstHalf, 2024, 4, 20, "2024/03/21～2024/04/04"},
        {P::FirstHalf, 2023, 3, 29, "2023/03/01～2023/03/15"},
        {P::FirstHalf, 2027, 3, 29, "2027/03/01～2027/03/15"},
        {P::SecondHalf, 2027, 3, 29, "2027/03/16～2027/03/29"},
        {P::SecondHalf, 2024, 5, 20, "2024/05/06～2024/05/20"},
        {P::SecondHalf, 2024, 5, 10, "2024/04/26～2024/05/10"},
        {P::FirstHalf, 2023, 2, 30, "2023/01/31～2023/02/14"},
        {P::SecondHalf, 2023, 2, 30, "2023/02/15～2023/02/28"},
        {P::SecondHalf, 2024, 2, 30, "2024/02/15～2024/02/29"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detailedBatchPeriodLine(c.period, c.year, c.month, c.closing), QString::fromUtf8(c.want))
            << c.year << "/" << c.month << " c" << c.closing << " " << int(c.period);
}

class DetailedBatch : public ItiranTest {
protected:
    ItiranList list;

    // A list of n employees, basic pay b of each in period p.
    void rows(int n)
    {
        auto& g = G();
        g.MeiboCount = n;
        list.year = 2024;
        list.month = 5;
        list.store = QStringLiteral("テスト店");
        list.rows.assign(size_t(n), MeisaiGyou{});
        list.nissu.assign(size_t(n), 1);
        list.gyou.assign(size_t(n), true); // every row listed
        for (int i = 0; i < n; ++i) g.MeiboData[size_t(i)].CardText[1] = QStringLiteral("人%1").arg(i);
    }
    double& basic(int r, int p) { return list.rows[size_t(r)].Suuti[2][size_t(p)][1]; }
    static int count(const RecordingPrinter& p, const QString& t, int page = 0)
    {
        int n = 0;
        for (const PrintOp& o : p.texts(page)) n += o.text == t;
        return n;
    }
};

TEST_F(DetailedBatch, WhoIsPrinted)
{
    rows(5);
    basic(0, 3) = 1000;
    basic(1, 3) = 0;
    basic(2, 3) = -5;
    list.rows[1].Suuti[2][3][4] = 9000; // an allowance without basic pay
    basic(3, 1) = 30000;
    basic(3, 2) = -30000; // sums to 0
    basic(4, 2) = 10000;
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::Month), std::vector<int>{0});
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::Whole), std::vector<int>{4});
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::FirstHalf), std::vector<int>{3});
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::SecondHalf), std::vector<int>{4});
}

// The rows the list holds, whatever payment method the roster gives their
// people since the list was built.
TEST_F(DetailedBatch, OnlyTheRowsTheListHolds)
{
    rows(4);
    for (int i = 0; i < 4; ++i) basic(i, 3) = 1000;
    list.siharai = 1;                   // built under 振込み:
    list.gyou[1] = false;               // one paid in hand,
    list.gyou[3] = false;               // one without a row
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::Month), (std::vector<int>{0, 2}));
    G().MeiboData[0].SiharaiHouhou = 1; // in hand since
    G().MeiboData[1].SiharaiHouhou = 0; // by transfer since
    EXPECT_EQ(detailedBatchPeople(list, DetailedPeriod::Month), (std::vector<int>{0, 2}));
}

TEST_F(DetailedBatch, FourStatementsAPageEachPageFramedWhole)
{
    const DetailedFlags flags = [] {
        DetailedFlags f{};
        f[0] = f[14] = 1;
        return f;
    }();
    G().SimeKyuyo = 31;
    for (int n : {0, 4, 5, 8}) {
        rows(n);
        for (int i = 0; i < n; ++i) basic(i, 3) = 1000.0 * (i + 1);
        RecordingPrinter p;
        drawDetailedBatch(p, list, DetailedPeriod::Month, flags);
        EXPECT_EQ(p.documentsEnded, 1) << n;
        EXPECT_EQ(p.pageCount(), n <= 4 ? 1 : 2) << n;
        for (int page = 1; page <= p.pageCount(); ++page) {
            EXPECT_EQ(count(p, "給与支払明細書", page), 4) << n;
            EXPECT_EQ(count(p, " 2024年 5月1日～ 2024年 5月末日", page), 4) << n;
        }
        for (int i = 0; i < n; ++i) {
            const QString who = QStringLiteral("人%1 殿").arg(i);
            const PrintOp* t = p.findText(who);
            ASSERT_NE(t, nullptr) << who.toStdString();
            EXPECT_EQ(t->page, 1 + i / 4);
            EXPECT_TRUE(endsAt(*t, 1000.0 * (i % 4) + 950));
            const QString pay = QString::number(i + 1) + ",000円";
            bool placed = false;
            for (const PrintOp& o : p.texts(1 + i / 4))
                placed |= o.y == 810 && o.text == pay && endsAt(o, 1000.0 * (i % 4) + 940);
            EXPECT_TRUE(placed) << pay.toStdString();
        }
    }
    // The page box and the three separators come first.
    const auto lines = [&] {
        RecordingPrinter p;
        rows(0);
        drawDetailedBatch(p, list, DetailedPeriod::Month, flags);
        return p.lines();
    }();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::make_tuple(lines[0].x, lines[0].x2, lines[0].y2), std::make_tuple(70.0, 4070.0, 3950.0));
    EXPECT_EQ(lines[3].x, 3070);
}

TEST_F(DetailedBatch, FiguresOfTheHalvesAndTheWholeMonth)
{
    rows(1);
    MeisaiGyou& r = list.rows[0];
    basic(0, 1) = 10000;
    basic(0, 2) = 20000;
    r.Suuti[0][1][6] = 2;   // companion visits
    r.Suuti[0][2][6] = 1;
    r.Suuti[2][1][8] = 10000;
    r.Suuti[2][2][8] = 20000;
    r.Suuti[1][1][2] = 5;
    r.Suuti[1][2][2] = 10;
    r.Koutuhi = {100, 200, 300, 0};
    r.SimeiBackUtiwake[1][0] = 1000;
    r.SimeiBackUtiwake[2][0] = 2000;
    r.SimeiBackUtiwake[3][0] = 3000;
    r.Insurances = {4000, 0, 1000, 0}; // insured: deducted as on the payslip, not in the first half
    DetailedFlags flags{};
    flags[14] = 1;
    auto draw = [&](DetailedPeriod period) {
        auto p = std::make_unique<RecordingPrinter>();
        drawDetailedBatch(*p, list, period, flags);
        return p;
    };
    auto has = [](const RecordingPrinter& p, double edge, double y, const QString& t) {
        return p.findText(t) && endsAt(*p.findText(t), edge) && p.findText(t)->y == y;
    };
    auto stands = [](const RecordingPrinter& p, double edge, double y, const QString& t) {
        for (const PrintOp& o : p.texts())
            if (o.text == t && o.y == y && endsAt(o, edge)) return true;
        return false;
    };
    auto first = draw(DetailedPeriod::FirstHalf);
    EXPECT_NE(first->findText("( 2024年 5月前期分)"), nullptr);
    EXPECT_TRUE(has(*first, 620, 1310, "2.本")); // as the personal statement prints it
    EXPECT_TRUE(has(*first, 940, 2210, "10,100円"));
    EXPECT_TRUE(has(*first, 940, 1010, "1,000円"));
    EXPECT_TRUE(stands(*first, 940, 3610, "10,100円"));
    auto second = draw(DetailedPeriod::SecondHalf);
    EXPECT_TRUE(has(*second, 620, 1310, "1.本"));
    EXPECT_TRUE(has(*second, 940, 2210, "20,200円"));
    EXPECT_TRUE(stands(*second, 940, 3510, "5,000円"));
    EXPECT_TRUE(stands(*second, 940, 3610, "15,200円"));
    auto whole = draw(DetailedPeriod::Whole);
    EXPECT_NE(whole->findText("( 2024年 5月分)"), nullptr);
    EXPECT_TRUE(has(*whole, 620, 1310, "3.本"));
    EXPECT_TRUE(has(*whole, 940, 2210, "30,300円"));
    EXPECT_TRUE(has(*whole, 940, 910, "2,020円")); // 30,300 / 15
    EXPECT_TRUE(has(*whole, 940, 1010, "3,000円"));
    EXPECT_TRUE(stands(*whole, 940, 3510, "5,000円"));
    EXPECT_TRUE(stands(*whole, 940, 3610, "25,300円"));
}

// Every amount in 控除額合計 has its row on each statement of the run, in
// every period (the halves with 0 to 3 expense items, the month with 3):
// A (insured, a dormitory fee)
// orders the expense items in both halves and is fined, B takes a day
// payment, 10 % goes to the tax reserve; the figures are the list's.
TEST_F(DetailedBatch, TheDeductionRowsAddUpOnEveryStatement)
{
    auto& g = G();
    g.KyuKingaku[18] = 10;
    otherFine(dayOf(20), 1, 300);
    const qint32 ids[3] = {51, 52, 53};
    const qint32 prices[3] = {-500, -300, 0}; // the third one free: no amount
    for (int i = 0; i < 3; ++i) {
        order(dayOf(3), 0, ids[i], float(1 + i)); // A's rows of the 3rd and the 20th
        order(dayOf(20), 0, ids[i], 2);
    }
    DetailedFlags flags{};
    for (int i : {0, 14, 16, 17, 18, 19, 20}) flags[size_t(i)] = 1;
    for (int n = 0; n <= 3; ++n)
        for (int halves : {1, 0}) {
            if (!halves && n < 3) continue; // the month: all three bands taken
            g.FrtCount = 0;
            for (int i = 0; i < n; ++i) addItem(ids[i], 0, prices[i]);
            g.HantukiFlag = qint16(halves);
            writeFiles();
            frmMItiran f;
            ASSERT_TRUE(f.showModeless());
            const std::vector<DetailedPeriod> periods =
                halves ? std::vector{DetailedPeriod::FirstHalf, DetailedPeriod::SecondHalf, DetailedPeriod::Whole}
                       : std::vector{DetailedPeriod::Month};
            for (DetailedPeriod period : periods) {
                SCOPED_TRACE(QStringLiteral("%1 expense items, period %2").arg(n).arg(int(period)).toStdString());
                RecordingPrinter p;
                drawDetailedBatch(p, f.list(), period, flags);
                const std::vector<int> people = detailedBatchPeople(f.list(), period);
                ASSERT_FALSE(people.empty());
                ASSERT_EQ(people[0], 0); // A in slot 0
                for (std::size_t k = 0; k < people.size(); ++k) {
                    const DeductionBlock b = deductionBlock(p, 1 + int(k) / 4, int(k) % 4);
                    ASSERT_TRUE(b.hasTotal) << k;
                    EXPECT_EQ(b.sum(), b.total) << k;
                }
                const double band = 2310 + 100 * std::min(n, 2);
                if (period == DetailedPeriod::FirstHalf) {
                    EXPECT_EQ(p.findText("社会保険等"), nullptr);
                } else {
                    EXPECT_EQ(count(p, "社会保険等"), 4); // on each strip of the page
                    const PrintOp* ins = detailedAmount(p, 1, 0, band);
                    ASSERT_NE(ins, nullptr);
                    EXPECT_EQ(ins->text, QStringLiteral("1,200円"));
                }
                EXPECT_EQ(textsCrossingRules(p), QStringList());
            }
            f.Unload();
        }
}

class DetailedBatchWindow : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        saveConfirmedC();
        writeFiles();
    }
    // OK in the item chooser, then period button b (or キャンセル for -1).
    static void choose(int b, bool itemsOk = true)
    {
        whenModalShown([b, itemsOk](QWidget* w) {
            auto* items = qobject_cast<frmSentaku2*>(w);
            ASSERT_NE(items, nullptr);
            if (!itemsOk) {
                items->Command2_Click();
                return;
            }
            whenModalShown([b](QWidget* m) {
                auto* period = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(period, nullptr);
                if (b < 0) {
                    period->Command2_Click();
                } else {
                    period->Command1_Click(b);
                }
            });
            items->Command1_Click();
        });
    }
};

// The list's button asks the item chooser and, for a store paid in halves,
// the period chooser, and prints the half chosen there, whatever half the
// list shows; a store paid by the month is asked no period.
TEST_F(DetailedBatchWindow, TheListsButtonPrintsThePeriodChosen)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_TRUE(f.Command9->isEnabled());
    CommonDialogDouble dialogs;
    // Each button of the period chooser gives its period's statements.
    const struct {
        int button;
        const char* caption;
    } periods[] = {{0, "( 2027年 3月分)"}, {1, "( 2027年 3月前期分)"}, {2, "( 2027年 3月後期分)"}};
    for (const auto& c : periods) {
        SCOPED_TRACE(c.button);
        choose(c.button);
        f.Command9_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        EXPECT_NE(dialogs.lastPrinter()->findText(c.caption), nullptr);
    }
    EXPECT_EQ(dialogs.printerRequests.size(), 3u);
    const RecordingPrinter* p = dialogs.lastPrinter(); // 後期印刷
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(dialogs.printerRequests.back(), PrintOrientation::Landscape);
    // Second half: A, B and the confirmed C have basic pay, in roster order.
    const PrintOp* a = p->findText("山田花子 殿");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(endsAt(*a, 950));
    int others = 0;
    for (const PrintOp& t : p->texts()) others += t.text == " 殿" && (endsAt(t, 1950) || endsAt(t, 2950));
    EXPECT_EQ(others, 2);
    EXPECT_NE(p->findText("10,000円"), nullptr); // C's second half basic pay
    f.Unload();

    // Paid by the month: the item chooser alone, then the month's statements.
    G().HantukiFlag = 0;
    writeFiles();
    frmMItiran m;
    ASSERT_TRUE(m.showModeless());
    whenModalShown([](QWidget* w) {
        auto* items = qobject_cast<frmSentaku2*>(w);
        ASSERT_NE(items, nullptr);
        items->Command1_Click();
    });
    m.Command9_Click();
    ASSERT_EQ(dialogs.printerRequests.size(), 4u);
    const RecordingPrinter* month = dialogs.lastPrinter();
    ASSERT_NE(month, p);
    EXPECT_EQ(month->documentsEnded, 1);
    EXPECT_NE(month->findText("( 2027年 3月分)"), nullptr);
    EXPECT_NE(month->findText("山田花子 殿"), nullptr);
}

TEST_F(DetailedBatchWindow, CancelsPrintNothingAndAFailingPrinterAbandonsTheJob)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    choose(0, false);
    f.Command9_Click();
    choose(-1);
    f.Command9_Click();
    EXPECT_TRUE(dialogs.printerRequests.empty());
    dialogs.printerAnswers = {false};
    choose(1);
    f.Command9_Click();
    EXPECT_EQ(dialogs.printerRequests.size(), 1u);
    EXPECT_TRUE(dialogs.printers.empty());

    dialogs.printerFailAt = 200;
    MsgBoxScript s;
    s.expect(QStringLiteral("プリンターが接続されていません"), Msg::OK);
    choose(1);
    f.Command9_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
}

} // namespace
