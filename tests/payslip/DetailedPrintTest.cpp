// The detailed printed payslip on the recording printer: the item chooser,
// the statement's captions and figures by hand-worked examples, the periods,
// the flags, the order-item rows, and the print run (Cancel, a failing
// printer).
#include "CommonDialogDouble.h"
#include "DetailedPrint.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "TestSupport.h"
#include "frmPriMode.h"
#include "frmSentaku2.h"

#include <cmath>
#include <limits>

namespace {

DetailedFlags flagsOn(std::initializer_list<int> on)
{
    DetailedFlags f{};
    for (int i : on) f[size_t(i)] = 1;
    return f;
}

class DetailedPrintTest : public DriveTest {
protected:
    MeisaiRec rec;
    DetailedForm form{QStringLiteral("( 2008年 11月分)"), QStringLiteral(" 2008年 10月 21日～ 2008年 11月 20日"),
                      QStringLiteral("テスト店")};
    DetailedFlags flags = flagsOn({0, 14, 21});
    qint32 fineMode = 0;
    double insurances = 0; // the person's four monthly insurances

    void SetUp() override
    {
        auto& g = G();
        g.FrtCount = 0;
    }
    double& k(int g, int p, int i) { return rec.Koumoku[size_t(g)][size_t(p)][size_t(i)]; }

    std::unique_ptr<RecordingPrinter> draw(DetailedPeriod period, const QString& addressee = QStringLiteral("花子 殿"))
    {
        auto p = std::make_unique<RecordingPrinter>();
        drawDetailedPayslip(*p, form, detailedFigures(rec, insurances, period), addressee, detailedItemLists(), flags, fineMode);
        p->EndDoc();
        return p;
    }
    // The text whose top-left corner is (x, y), "<none>" when nothing is there.
    static QString at(const RecordingPrinter& p, double x, double y)
    {
        for (const PrintOp& t : p.texts())
            if (t.x == x && t.y == y) return t.text;
        return QStringLiteral("<none>");
    }
    // Whether `t` stands right-aligned on `edge` at 22 units a character.
    static bool right(const RecordingPrinter& p, double edge, double y, const QString& t)
    {
        return at(p, edge - 22 * t.size(), y) == t;
    }
    static int textsAt(const RecordingPrinter& p, double y)
    {
        int n = 0;
        for (const PrintOp& t : p.texts()) n += t.y == y;
        return n;
    }
    void addItem(const QString& name, qint32 price)
    {
        auto& g = G();
        g.FrtData[size_t(g.FrtCount)].Name = name;
        g.FrtData[size_t(g.FrtCount)].Kakaku = price;
        ++g.FrtCount;
    }
};

// ---- The item chooser -----------------------------------------------------

TEST_F(DetailedPrintTest, ItemChooserOpensWithTheDefaultsEveryTime)
{
    auto& g = G();
    g.InsatuFlag.fill(7);
    g.DlgKekka[1] = 0;
    frmSentaku2 w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(g.DlgKekka[1], 1);
    const DetailedFlags want = flagsOn({0, 2, 3, 4, 5, 10, 11, 14, 21});
    for (int i = 0; i <= 21; ++i) EXPECT_EQ(g.InsatuFlag[size_t(i)], want[size_t(i)]) << i;
    for (int i = 22; i <= 25; ++i) EXPECT_EQ(g.InsatuFlag[size_t(i)], 7) << i;
    for (int i : frmSentaku2::kBoxes) EXPECT_EQ(w.Check1[size_t(i)]->Value(), want[size_t(i)]) << i;
    EXPECT_EQ(w.Check1[2], nullptr);

    w.Check1[0]->setValue(0);
    w.Check1[1]->setValue(1);
    w.Check1[16]->setValue(1);
    EXPECT_EQ(g.InsatuFlag[0], 0);
    EXPECT_EQ(g.InsatuFlag[1], 1);
    EXPECT_EQ(g.InsatuFlag[16], 1);
    w.Command2_Click(); // キャンセル
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(g.DlgKekka[1], 1);

    ASSERT_TRUE(w.showModeless()); // afresh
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
    EXPECT_EQ(chooseDetailedPeriod(nullptr), DetailedPeriod::Month);
    whenModalShown([](QWidget* w) { static_cast<frmSentaku2*>(w)->Command2_Click(); });
    EXPECT_EQ(chooseDetailedPeriod(nullptr), std::nullopt);

    g.HantukiFlag = 1;
    const std::optional<DetailedPeriod> want[4] = {std::nullopt, DetailedPeriod::Whole, DetailedPeriod::FirstHalf,
                                                   DetailedPeriod::SecondHalf};
    for (int b = -1; b < 3; ++b) {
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
        EXPECT_EQ(chooseDetailedPeriod(nullptr), want[b + 1]) << b;
    }
}

// ---- The statement --------------------------------------------------------

TEST_F(DetailedPrintTest, HeadingsAddresseeAndAWholeMonth)
{
    k(1, 3, 1) = 22;     // days
    k(1, 3, 2) = 7.5;    // hours
    k(2, 3, 1) = 12000;  // basic pay
    k(2, 3, 7) = 1000;   // fines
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
    EXPECT_EQ(std::make_pair(title->x, title->y), std::make_pair(400.0, 230.0));
    EXPECT_TRUE(title->bold && title->underline);
    EXPECT_EQ(title->orientation, PrintOrientation::Landscape);
    EXPECT_EQ(at(*p, 400, 330), "( 2008年 11月分)");
    EXPECT_EQ(p->findText(form.periodLine)->fontSize, 8);
    const PrintOp* name = p->findText("花子 殿");
    EXPECT_EQ(name->x, 950 - 44 * 4);
    EXPECT_TRUE(name->bold && name->underline);
    EXPECT_EQ(at(*p, 1000 - 44 * 4, 3810), "テスト店");
    EXPECT_FALSE(p->findText("労働日数")->bold);

    // Figures, each right-aligned by its characters.
    EXPECT_TRUE(right(*p, 940, 610, "22日"));
    EXPECT_TRUE(right(*p, 920, 710, "7.5時間"));
    EXPECT_TRUE(right(*p, 940, 810, "12,000円"));
    EXPECT_TRUE(right(*p, 940, 910, "2,000円"));   // (14000 + 1000) / 7.5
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
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].lineKind, LineKind::Box);
    EXPECT_EQ(std::make_tuple(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2),
              std::make_tuple(70.0, 150.0, 1070.0, 3950.0));
    EXPECT_EQ(lines.size(), 11u + 27u);
}

TEST_F(DetailedPrintTest, TheInsurancesCountInTheDeductionsAndComeOffTheNetBeyondTheFirstHalf)
{
    k(2, 1, 8) = 8000; // pay of the first half
    k(2, 2, 8) = 10000;
    k(2, 3, 8) = 18000;
    k(3, 2, 7) = k(3, 3, 7) = 1000; // dormitory fee
    rec.Koutuhi = {300, 400, 700};
    insurances = 5000;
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
        EXPECT_EQ(textsAt(*p, 3510), 2); // no row of their own: the caption and the amount
    }
}

TEST_F(DetailedPrintTest, AddresseeLineByTheNameFlags)
{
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
    auto p = draw(DetailedPeriod::Month, QStringLiteral(" 殿"));
    EXPECT_EQ(at(*p, 862, 510), " 殿");
}

TEST_F(DetailedPrintTest, FlagsLeaveRowsOutButNotTheirAmountsFromTheTotals)
{
    k(0, 3, 6) = 1;      // companion visit
    k(2, 3, 6) = 3000;   // its allowance
    k(2, 3, 5) = 5000;   // perfect attendance
    k(2, 3, 4) = 4000;   // special
    k(2, 3, 8) = 20000;
    for (int c = 2; c <= 6; ++c) k(3, 3, c) = 100.0 * c;
    k(3, 3, 7) = 2000;
    flags = flagsOn({});
    auto off = draw(DetailedPeriod::Month);
    for (double y : {1310.0, 1410.0, 1510.0, 3010.0, 3110.0, 3210.0, 3310.0, 3410.0})
        EXPECT_EQ(textsAt(*off, y), 0) << y;
    EXPECT_TRUE(right(*off, 940, 2210, "20,000円"));
    EXPECT_TRUE(right(*off, 940, 3510, "2,000円"));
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
    const int col[] = {5, 2, 4, 6, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(*all, 290, rows[i].first), QString::fromUtf8(rows[i].second));
        EXPECT_TRUE(right(*all, 940, rows[i].first, QString::number(100 * col[i]) + "円")) << i;
    }
}

TEST_F(DetailedPrintTest, OrderItemRowsAndTheFineMode)
{
    for (int i = 0; i < 7; ++i) addItem(QStringLiteral("酒%1").arg(i), 1000);
    addItem("無料", 0);
    for (int i = 0; i < 3; ++i) addItem(QStringLiteral("経費%1").arg(i), -500);
    for (int i = 0; i < 11; ++i) {
        k(0, 3, 9 + i) = i + 1;
        rec.OrderBack[3][size_t(i)] = float(100 * (i + 1));
    }
    rec.Bakkin[3][3] = 700;
    k(2, 3, 7) = 900;
    auto p = draw(DetailedPeriod::Month);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(at(*p, 290, 1610 + 100 * j), QStringLiteral("酒%1").arg(j));
        EXPECT_TRUE(right(*p, 620, 1610 + 100 * j, QString::number(j + 1) + ".本"));
        EXPECT_TRUE(right(*p, 940, 1610 + 100 * j, QString::number(100 * (j + 1)) + "円"));
    }
    EXPECT_EQ(p->findText("酒5"), nullptr);
    // Price 0 stands with the expenses; the fourth of them gets no row.
    EXPECT_EQ(at(*p, 290, 2310), "無料");
    EXPECT_TRUE(right(*p, 940, 2310, "800円"));
    EXPECT_EQ(at(*p, 290, 2510), "経費1");
    EXPECT_TRUE(right(*p, 620, 2510, "10.本"));
    EXPECT_EQ(p->findText("経費2"), nullptr);
    EXPECT_TRUE(right(*p, 940, 2910, "700円")); // その他罰金

    fineMode = 2;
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
    rec.Koutuhi = {3000, 2000, 5000, 0};
    rec.SimeiBackGaku[1][0] = 100;
    rec.SimeiBackGaku[2][0] = 200;
    rec.SimeiBackGaku[3][0] = 300;

    auto whole = draw(DetailedPeriod::Whole);
    EXPECT_TRUE(right(*whole, 940, 910, "2,093円"));     // 157,000 / 75
    EXPECT_TRUE(right(*whole, 920, 710, "75.時間"));
    EXPECT_TRUE(right(*whole, 940, 2110, "5,000円"));
    EXPECT_TRUE(right(*whole, 940, 2210, "157,000円"));
    EXPECT_TRUE(right(*whole, 940, 3610, "155,000円"));
    EXPECT_TRUE(right(*whole, 940, 1010, "300円"));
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
    k(3, 2, 7) = 90000;
    second = draw(DetailedPeriod::SecondHalf);
    EXPECT_EQ(textsAt(*second, 910), 1); // the caption alone
    EXPECT_TRUE(right(*second, 940, 3610, "-18,000円"));
}

TEST_F(DetailedPrintTest, ValuesThatAreNotFiniteCountAsZero)
{
    k(2, 3, 8) = std::numeric_limits<double>::quiet_NaN();
    k(1, 3, 2) = std::numeric_limits<double>::infinity();
    rec.Koutuhi[2] = std::numeric_limits<float>::quiet_NaN();
    auto p = draw(DetailedPeriod::Month);
    EXPECT_TRUE(right(*p, 940, 2210, "円"));
    EXPECT_TRUE(right(*p, 920, 710, ".時間"));
    EXPECT_EQ(textsAt(*p, 910), 1);
}

// ---- The print run --------------------------------------------------------

TEST_F(DetailedPrintTest, PrintRunCancelFailureAndSuccess)
{
    G().InsatuFlag = flagsOn({1});
    int gathered = 0;
    auto gather = [&]() -> std::optional<DetailedSource> {
        ++gathered;
        DetailedSource s;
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
        EXPECT_EQ(gathered, 0);
    }
    {
        CommonDialogDouble dialogs;
        dialogs.printerFailAt = 20;
        MsgBoxScript s;
        s.expect("プリンターが接続されていません", Msg::OK);
        EXPECT_FALSE(printDetailedPayslip(nullptr, gather));
        EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
        EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
    }
    CommonDialogDouble dialogs;
    EXPECT_TRUE(printDetailedPayslip(nullptr, gather));
    EXPECT_EQ(dialogs.printerRequests, std::vector<PrintOrientation>{PrintOrientation::Landscape});
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 1);
    EXPECT_NE(dialogs.lastPrinter()->findText("ﾊﾅｺ 殿"), nullptr);
    EXPECT_EQ(gathered, 2);
}

} // namespace
