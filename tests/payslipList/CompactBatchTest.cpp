// The compact payslips of the whole list on the recording printer: who is
// printed, in which slot and page, the figures of each layout; and the run
// from the list's button (choosers, Cancel, a failing printer).
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "CompactBatch.h"
#include "Meibo.h"
#include "ModalDriver.h"
#include "frmMItiran.h"
#include "frmPriMode.h"
#include "frmSentaku.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

PrintFlags flagsOn(std::initializer_list<int> on)
{
    PrintFlags f{};
    for (int i : on) f[size_t(i)] = 1;
    return f;
}

// The x of the text `t` printed at y on page `page` (-1: none).
double xOf(const RecordingPrinter& p, double y, const QString& t, int page = 1)
{
    for (const PrintOp& op : p.texts(page))
        if (op.y == y && op.text == t) return op.x;
    return -1;
}

// Where the text `t` printed at y on page `page` ends, its width measured at
// its font, rounded to a unit (-1: none).
double endOf(const RecordingPrinter& p, double y, const QString& t, int page = 1)
{
    for (const PrintOp& op : p.texts(page))
        if (op.y == y && op.text == t) return std::round(op.x + op.width);
    return -1;
}

// The titles (font 12) as (page, y, text), in print order.
std::vector<std::tuple<int, double, QString>> titles(const RecordingPrinter& p)
{
    std::vector<std::tuple<int, double, QString>> out;
    for (const PrintOp& op : p.texts())
        if (op.fontSize == 12) out.emplace_back(op.page, op.y, op.text);
    return out;
}

class CompactBatchTest : public DriveTest {
protected:
    ItiranList list;

    void SetUp() override
    {
        list.year = 2026;
        list.month = 3;
        list.store = QStringLiteral("銀座店");
        list.halves = true;
    }

    // An employee of the list: roster entry and row, listed (one day).
    MeisaiGyou& add(const QString& tennai, qint16 siharai = 0)
    {
        auto& g = G();
        MeiboRec& m = g.MeiboData[size_t(g.MeiboCount++)];
        m.TennaiMei = tennai;
        m.SiharaiHouhou = siharai;
        list.rows.push_back(MeisaiGyou{});
        list.rows.back().Namae = tennai;
        list.nissu.push_back(1);
        list.gyou.push_back(true);
        return list.rows.back();
    }
    static double& D(MeisaiGyou& r, int a, int p, int i) { return r.Suuti[size_t(a)][size_t(p)][size_t(i)]; }

    std::unique_ptr<RecordingPrinter> draw(CompactLayout layout, const PrintFlags& flags)
    {
        auto p = std::make_unique<RecordingPrinter>();
        drawCompactBatch(*p, layout, list, flags);
        p->EndDoc();
        return p;
    }
};

TEST_F(CompactBatchTest, WhoIsPrintedInWhichSlotAndPage)
{
    // Base pay of the first half, the second half and the whole period;
    // whether the list holds a line of the person.
    struct Person {
        const char* name;
        double p1, p2, p3;
        bool listed;
    };
    const Person people[] = {
        {"A", 1000, 0, 1000, true},    {"B", 0, 1000, 1000, true},
        {"C", 1000, 1000, 2000, false}, // paid in hand: the list under 振込み holds no line of her
        {"D", 1000, -1000, 0, true},   {"E", 1000, 1000, 1000, false}, // no row in the list
        {"F", 1000, 1000, 1000, true}, {"G", 1000, 1000, 1000, true},
        {"H", 1000, 1000, 1000, true}, {"I", 1000, 1000, 1000, true},
    };
    for (const Person& x : people) {
        MeisaiGyou& r = add(QString::fromUtf8(x.name));
        D(r, 2, 1, 1) = x.p1;
        D(r, 2, 2, 1) = x.p2;
        D(r, 2, 3, 1) = x.p3;
        list.gyou.back() = x.listed;
    }
    list.siharai = 1; // transfer only

    struct Case {
        CompactLayout layout;
        bool halves;
        const char* printed;
        double step;
    };
    const Case cases[] = {
        {CompactLayout::Month, true, "ABFGHI", 1200},
        {CompactLayout::FirstHalf, true, "ADFGHI", 1000},
        {CompactLayout::SecondHalf, true, "BFGHI", 1000},
        {CompactLayout::Whole, false, "ABFGHI", 1000},
    };
    for (const Case& c : cases) {
        list.halves = c.halves;
        const auto p = draw(c.layout, flagsOn({0}));
        const QString names = QString::fromUtf8(c.printed);
        std::vector<std::tuple<int, double, QString>> want;
        for (int n = 0; n < names.size(); ++n)
            want.emplace_back(1 + n / 4, c.step * (n % 4) + 50, names[n] + QStringLiteral("様"));
        auto got = titles(*p);
        for (auto& t : got) std::get<2>(t) = std::get<2>(t).section(QStringLiteral(": "), 1);
        EXPECT_EQ(got, want) << int(c.layout);
        EXPECT_EQ(p->pageCount(), 2);
        EXPECT_EQ(p->documentsEnded, 1);
    }

    // Exactly four: one page, no empty page after it.
    list.halves = true;
    list.gyou[7] = list.gyou[8] = false;
    EXPECT_EQ(draw(CompactLayout::Month, flagsOn({}))->pageCount(), 1);
    // Nobody with pay: nothing drawn.
    for (auto& r : list.rows) D(r, 2, 1, 1) = D(r, 2, 2, 1) = 0;
    const auto none = draw(CompactLayout::Month, flagsOn({}));
    EXPECT_TRUE(none->ops.empty());
    EXPECT_EQ(drawCompactBatch(*none, CompactLayout::FirstHalf, list, flagsOn({})), 0);
}

TEST_F(CompactBatchTest, EveryRosterIndexHasItsRow)
{
    // Beyond index 300 the list still has rows; the run neither stops nor fails.
    for (int i = 0; i < 320; ++i) add(QStringLiteral("ﾃｽﾄ") + QString::number(i));
    D(list.rows[5], 2, 1, 1) = 1000;
    D(list.rows[310], 2, 1, 1) = 1000;
    G().MeiboData[310].Sentaku[7] = 200; // no such pay class: an empty class name
    const auto p = draw(CompactLayout::FirstHalf, flagsOn({0, 2}));
    EXPECT_EQ(titles(*p), (std::vector<std::tuple<int, double, QString>>{
                              {1, 50, QStringLiteral(" 2026年 3月　前期銀座店: ﾃｽﾄ5様: レギュラー時給")},
                              {1, 1050, QStringLiteral(" 2026年 3月　前期銀座店: ﾃｽﾄ310様: ")}}));
}

class OnePeriodBatch : public CompactBatchTest {
protected:
    void SetUp() override
    {
        CompactBatchTest::SetUp();
        add(QStringLiteral("先頭")); // no pay: the payslip below takes slot 0
        MeisaiGyou& r = add(QStringLiteral("山田花子; あや"));
        MeiboRec& m = G().MeiboData[1];
        m.CardText[1] = QStringLiteral("山田花子");
        m.Sentaku[7] = 5;
        r.Insurances = {10000, 15000, 2000, 500}; // the row's payslip's
        for (int p = 1; p <= 3; ++p) {
            D(r, 1, p, 1) = 10;
            D(r, 1, p, 2) = 160;
            D(r, 1, p, 3) = 12000;
            D(r, 2, p, 1) = 120000;
            D(r, 2, p, 2) = 8000;
            D(r, 2, p, 3) = 5000;
            D(r, 2, p, 6) = 3000;
            D(r, 2, p, 7) = 1000;
            D(r, 2, p, 8) = 135000;
            D(r, 3, p, 1) = 2000;
            D(r, 3, p, 5) = 10000;
            D(r, 3, p, 7) = 12000;
        }
        r.Koutuhi = {1500, 1500, 1500};
    }
};

TEST_F(OnePeriodBatch, FiguresOfEachPeriod)
{
    const PrintFlags flags = flagsOn({0, 2, 3, 4, 5, 6, 7, 10, 11, 14, 21});
    struct Case {
        CompactLayout layout;
        bool halves;
        const char* title;
        const char* label;
        bool insurances;
        const char* net;
    };
    const Case cases[] = {
        {CompactLayout::Whole, false, " 2026年 3月　銀座店: 山田花子; あや様: レギュラー日給", "", true, "¥97,000"},
        {CompactLayout::FirstHalf, true, " 2026年 3月　前期銀座店: 山田花子; あや様: レギュラー日給", "前期", false,
         "¥124,500"},
        {CompactLayout::SecondHalf, true, " 2026年 3月　後期銀座店: 山田花子; あや様: レギュラー日給", "後期", true,
         "¥97,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        list.halves = c.halves;
        const auto p = draw(c.layout, flags);
        const PrintOp* title = p->findText(QString::fromUtf8(c.title));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x, 350);
        EXPECT_EQ(title->y, 50);
        for (double y : {280, 440, 600}) EXPECT_EQ(xOf(*p, y, QString::fromUtf8(c.label)), *c.label ? 100 : -1);
        // Captions.
        EXPECT_EQ(xOf(*p, 200, "時給"), 900);
        EXPECT_EQ(xOf(*p, 200, "年金"), 1500);
        EXPECT_EQ(xOf(*p, 200, "年金基金"), -1);
        EXPECT_EQ(xOf(*p, 360, "ｵｰﾀﾞｰﾊﾞｯｸ"), 900);
        EXPECT_EQ(xOf(*p, 360, "遅刻･欠勤"), -1);
        EXPECT_EQ(xOf(*p, 520, "諸経費"), 300);
        EXPECT_EQ(xOf(*p, 520, "交通費"), 2400);
        // Amounts end at 300·c + 210.
        EXPECT_EQ(endOf(*p, 280, "10"), 510);
        EXPECT_EQ(endOf(*p, 280, "160."), 810);
        EXPECT_EQ(endOf(*p, 280, "12,000"), 1110);
        EXPECT_EQ(endOf(*p, 280, "10,000"), c.insurances ? 1410 : -1);
        EXPECT_EQ(endOf(*p, 280, "15,000"), c.insurances ? 1710 : -1);
        EXPECT_EQ(xOf(*p, 280, "2,000"), -1); // flag 8 off
        EXPECT_EQ(endOf(*p, 440, "120,000"), 510);
        EXPECT_EQ(endOf(*p, 440, "3,000"), 2010);
        EXPECT_EQ(xOf(*p, 440, "▲1,000"), -1);
        EXPECT_EQ(endOf(*p, 440, "135,000"), 2610);
        EXPECT_EQ(endOf(*p, 600, "2,000"), 510);
        EXPECT_EQ(xOf(*p, 600, "10,000"), -1); // flag 19 off
        // 控除額合計 with the insurances wherever the net deducts them.
        EXPECT_EQ(endOf(*p, 600, c.insurances ? "39,500" : "12,000"), 2310);
        EXPECT_EQ(endOf(*p, 600, "¥1,500"), 2610);
        EXPECT_EQ(endOf(*p, 680, "¥136,500"), 800);
        EXPECT_EQ(endOf(*p, 680, QString::fromUtf8(c.net)), 2000);
        // Box, eight column rules (250 .. 2350) and six rows.
        const auto lines = p->lines();
        ASSERT_EQ(lines.size(), 15u);
        EXPECT_EQ(lines[0].lineKind, LineKind::Box);
        EXPECT_EQ(lines[0].drawWidth, 4);
        EXPECT_EQ(std::tie(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2), std::make_tuple(80.0, 190.0, 2700.0, 750.0));
        EXPECT_EQ(lines[1].x, 250);
        EXPECT_EQ(lines[8].x, 2350);
        EXPECT_EQ(lines[8].drawWidth, 1);
        EXPECT_EQ(lines[9].y, 270);
        EXPECT_EQ(lines[14].y, 670);
    }
}

TEST_F(OnePeriodBatch, NoFlagsAndZeroAmounts)
{
    list.halves = false;
    MeisaiGyou& r = list.rows[1];
    for (int i = 2; i <= 7; ++i) D(r, 2, 3, i) = 0;
    D(r, 2, 3, 8) = 120000;
    for (int i = 1; i <= 7; ++i) D(r, 3, 3, i) = 0;
    r.Koutuhi[2] = 0;
    const auto p = draw(CompactLayout::Whole, flagsOn({15}));
    EXPECT_NE(p->findText(" 2026年 3月　銀座店: "), nullptr);
    EXPECT_EQ(endOf(*p, 440, "▲"), 2310);
    EXPECT_EQ(xOf(*p, 520, "交通費"), -1);
    EXPECT_EQ(endOf(*p, 600, "¥"), 2610);
    EXPECT_EQ(endOf(*p, 680, "¥120,000"), 800);
    EXPECT_EQ(endOf(*p, 680, "¥92,500"), 2000); // all four insurances deducted, none printed
    EXPECT_EQ(xOf(*p, 280, "10,000"), -1);
}

TEST_F(CompactBatchTest, WholeSplitMonthSumsTheHalves)
{
    add(QStringLiteral("先頭"));
    add(QStringLiteral("先頭2"));
    MeisaiGyou& r = add(QStringLiteral("あや"));
    r.Insurances = {10000, 15000, 2000, 500}; // the row's payslip's
    const double half[2][12] = {
        // days, hours, wage, basic, nomination, order, fines, gross, expenses, dormitory, deductions
        {6, 40.5, 1500, 60750, 4000, 2000, 500, 66250, 1000, 0, 1000},
        {4, 30, 1600, 48000, 0, 0, 0, 48000, 0, 500, 500},
    };
    for (int p = 1; p <= 2; ++p) {
        const double* v = half[p - 1];
        D(r, 1, p, 1) = v[0];
        D(r, 1, p, 2) = v[1];
        D(r, 1, p, 3) = v[2];
        D(r, 2, p, 1) = v[3];
        D(r, 2, p, 2) = v[4];
        D(r, 2, p, 3) = v[5];
        D(r, 2, p, 7) = v[6];
        D(r, 2, p, 8) = v[7];
        D(r, 3, p, 1) = v[8];
        D(r, 3, p, 2) = v[9];
        D(r, 3, p, 7) = v[10];
    }
    for (int a = 1; a <= 3; ++a)
        for (int i = 1; i <= 8; ++i) D(r, a, 3, i) = 99999; // the stored whole row is not read
    r.Koutuhi = {600, 400, 1100};
    list.rows[0].Suuti[2][2][1] = 1; // second half only: printed, slot 0
    list.rows[1].Suuti[2][1][1] = 1; // slot 1
    const auto p = draw(CompactLayout::Month, flagsOn({3, 4, 5, 6, 10, 11, 21}));
    const double T = 2400;
    ASSERT_EQ(titles(*p).size(), 3u);
    EXPECT_EQ(std::get<1>(titles(*p)[2]), T + 50);
    EXPECT_EQ(std::get<2>(titles(*p)[2]), QStringLiteral(" 2026年 3月　銀座店: "));
    for (double y : {240, 560, 880}) EXPECT_EQ(xOf(*p, T + y, "前期"), 100);
    for (double y : {320, 640, 960}) EXPECT_EQ(xOf(*p, T + y, "後期"), 100);
    for (double y : {400, 720, 1040}) EXPECT_EQ(xOf(*p, T + y, "合計"), 100);
    EXPECT_EQ(xOf(*p, T + 160, "時給"), 900);
    EXPECT_EQ(xOf(*p, T + 800, "交通費"), 2400);
    EXPECT_EQ(xOf(*p, T + 1120, "総支給額"), 400);
    // Attendance: the insurance on the first-half row only; the wage has no total.
    EXPECT_EQ(endOf(*p, T + 240, "10,000"), 1410);
    EXPECT_EQ(endOf(*p, T + 240, "40.5"), 810);
    EXPECT_EQ(endOf(*p, T + 320, "30."), 810);
    EXPECT_EQ(endOf(*p, T + 320, "1,600"), 1110);
    EXPECT_EQ(endOf(*p, T + 400, "10"), 510);
    EXPECT_EQ(endOf(*p, T + 400, "70.5"), 810);
    for (const PrintOp& op : p->texts())
        if (op.y == T + 400) {
            EXPECT_NE(std::round(op.x + op.width), 1110) << op.text.toStdString();
        }
    // Pay: totals are the sums of the halves.
    EXPECT_EQ(endOf(*p, T + 560, "60,750"), 510);
    EXPECT_EQ(endOf(*p, T + 720, "108,750"), 510);
    EXPECT_EQ(endOf(*p, T + 720, "4,000"), 810);
    EXPECT_EQ(endOf(*p, T + 720, "114,250"), 2610);
    EXPECT_EQ(xOf(*p, T + 560, "▲500"), -1); // flag 15 off
    // Deductions and transport; the dormitory (flag 16 off) only in the total.
    EXPECT_EQ(endOf(*p, T + 880, "1,000"), 510);
    EXPECT_EQ(endOf(*p, T + 880, "¥600"), 2610);
    EXPECT_EQ(endOf(*p, T + 960, "500"), 2310);
    EXPECT_EQ(endOf(*p, T + 960, "¥400"), 2610);
    EXPECT_EQ(endOf(*p, T + 1040, "29,000"), 2310); // 1,500 and the insurances
    EXPECT_EQ(endOf(*p, T + 880, "28,500"), 2310);  // the first-half row holds the insurances
    EXPECT_EQ(endOf(*p, T + 1040, "¥1,100"), 2610);
    // Gross = whole-month transport + both gross pays; net less deductions and all insurances.
    EXPECT_EQ(endOf(*p, T + 1120, "¥115,350"), 800);
    EXPECT_EQ(endOf(*p, T + 1120, "¥86,350"), 2000);
    // Box, eight column rules (250 .. 2350) and twelve rows per payslip.
    std::vector<PrintOp> mine;
    for (const PrintOp& l : p->lines())
        if (l.y >= T) mine.push_back(l);
    ASSERT_EQ(mine.size(), 21u);
    EXPECT_EQ(std::tie(mine[0].y, mine[0].y2), std::make_tuple(T + 150, T + 1190));
    EXPECT_EQ(mine[1].x, 250);
    EXPECT_EQ(mine[8].x, 2350);
    EXPECT_EQ(mine[8].y2, T + 1110);
    EXPECT_EQ(mine[9].y, T + 230);
    EXPECT_EQ(mine[20].y, T + 1110);
}

// The batch slip of a person prints what her own compact slip prints: the
// same texts at the same places across the line and the same column rules.
TEST_F(CompactBatchTest, TheBatchSlipIsThePersonalSlip)
{
    add(QStringLiteral("あや"));
    MeiboRec& m = G().MeiboData[0];
    m.CardText[1] = QStringLiteral("山田花子");
    m.Sentaku[7] = 0;
    m.Hoken = {10000, 15000, 2000, 500};
    MeisaiRec rec;
    for (std::size_t p = 1; p <= 3; ++p) {
        auto& k = rec.Koumoku;
        k[1][p][1] = 3;
        k[1][p][2] = 7.75; // hours with two decimals
        k[1][p][3] = 1500;
        k[2][p][1] = 11625;
        k[2][p][2] = 2000;
        k[2][p][7] = 500;
        k[2][p][8] = 13125;
        k[3][p][1] = 300;
        k[3][p][2] = 1000;
        k[3][p][7] = 1300;
    }
    rec.Koutuhi = {700, 1400, 2100};
    list.rows[0] = rowFromMeisai(rec, m);
    const CompactPayslipTexts texts{2026, 3, list.store, m.TennaiMei, payClassName(m.Sentaku[7])};
    // The texts, sorted: a label by its x, a figure by the column its end
    // stands in (a figure is placed by its width at the font in use, and the
    // two layouts of the whole split month differ in scale); the rules' x.
    auto texts_ = [](const RecordingPrinter& p) {
        static const QRegularExpression figure(QStringLiteral("^[-0-9,.¥▲]+$"));
        std::vector<std::tuple<bool, double, QString>> out;
        for (const PrintOp& op : p.texts()) {
            const bool isFigure = figure.match(op.text).hasMatch();
            out.emplace_back(isFigure, isFigure ? std::min(8.0, std::floor((op.x + op.width + 50) / 300)) : op.x, op.text);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    auto rules = [](const RecordingPrinter& p) {
        std::vector<double> out;
        for (const PrintOp& l : p.lines())
            if (l.lineKind != LineKind::Box && l.x == l.x2) out.push_back(l.x);
        return out;
    };
    for (const PrintFlags& flags : {flagsOn({0}), flagsOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 21}), flagsOn({1})})
        for (CompactLayout layout :
             {CompactLayout::Whole, CompactLayout::FirstHalf, CompactLayout::SecondHalf, CompactLayout::Month}) {
            SCOPED_TRACE(int(layout));
            list.halves = layout != CompactLayout::Whole;
            RecordingPrinter own;
            drawCompactPayslip(own, layout, rec, m, texts, flags);
            const auto batch = draw(layout, flags);
            EXPECT_EQ(texts_(*batch), texts_(own));
            EXPECT_EQ(rules(*batch), rules(own));
            if (flags[4] == 1) {
                EXPECT_NE(batch->findText(QStringLiteral("7.75")), nullptr);
            }
        }
}

// ---- From the list's button -------------------------------------------------

class BatchButton : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        saveConfirmedC();
        writeFiles();
    }
    // Presses 明細の一括印刷1: OK in the item chooser, then the period button
    // (-1 キャンセル) when the store pays in two halves.
    static void press(frmMItiran& f, int periodButton)
    {
        whenModalShown([periodButton](QWidget* w) {
            if (G().HantukiFlag != 0) {
                whenModalShown([periodButton](QWidget* m) {
                    auto* period = qobject_cast<frmPriMode*>(m);
                    ASSERT_NE(period, nullptr);
                    if (periodButton < 0)
                        period->Command2_Click();
                    else
                        period->Command1_Click(periodButton);
                });
            }
            auto* items = qobject_cast<frmSentaku*>(w);
            ASSERT_NE(items, nullptr);
            items->Command1_Click();
        });
        f.Command1_Click();
    }
};

TEST_F(BatchButton, PrintsTheListedEmployeesOfTheChosenHalf)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    // Cancel in the item chooser, in the period chooser, in the printer dialog.
    whenModalShown([](QWidget* w) { static_cast<frmSentaku*>(w)->Command2_Click(); });
    f.Command1_Click();
    press(f, -1);
    EXPECT_TRUE(dialogs.printerRequests.empty());
    dialogs.printerAnswers = {false};
    press(f, 2);
    EXPECT_EQ(dialogs.printerRequests.size(), 1u);
    EXPECT_TRUE(dialogs.printers.empty());

    // The second half, whatever period the list shows: A, B and C.
    press(f, 2);
    const RecordingPrinter* p = dialogs.lastPrinter();
    EXPECT_EQ(dialogs.printerRequests.back(), PrintOrientation::Portrait);
    EXPECT_EQ(p->documentsEnded, 1);
    const QString head = QStringLiteral(" 2027年 3月　後期テスト店: ");
    EXPECT_EQ(titles(*p), (std::vector<std::tuple<int, double, QString>>{
                              {1, 50, head + QStringLiteral("ﾃｽﾄ1様: レギュラー時給")}, // the in-store name
                              {1, 1050, head + QStringLiteral("ﾃｽﾄ2様: レギュラー時給")},
                              {1, 2050, head + QStringLiteral("ﾃｽﾄ3様: レギュラー時給")}}));
    EXPECT_EQ(endOf(*p, 440, "6,000"), 510);   // A: 4 h at 1500
    EXPECT_EQ(endOf(*p, 1440, "9,000"), 510);  // B: 6 h at 1500
    EXPECT_EQ(endOf(*p, 2440, "10,000"), 510); // C: as saved
    EXPECT_EQ(endOf(*p, 2600, "1,000"), 2310); // C's deductions (its tax reserve)
    EXPECT_EQ(endOf(*p, 2600, "¥300"), 2610);  // C's saved second-half transport

    // The whole month; the filter 振込み leaves B (paid in hand) out.
    f.Option1_Click(1);
    press(f, 0);
    const auto month = titles(*dialogs.lastPrinter());
    ASSERT_EQ(month.size(), 2u);
    EXPECT_EQ(std::get<2>(month[1]), QStringLiteral(" 2027年 3月　テスト店: ﾃｽﾄ3様: レギュラー時給"));
    EXPECT_EQ(std::get<1>(month[1]), 1250);
}

TEST_F(BatchButton, MonthlyStoreAndFailingPrinter)
{
    G().HantukiFlag = 0;
    writeFiles();
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    dialogs.printerFailAt = 3;
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("プリンターが接続されていません"), Msg::OK);
        press(f, 0); // no period chooser
    }
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
    dialogs.printerFailAt = 0;
    press(f, 0);
    const auto t = titles(*dialogs.lastPrinter());
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(std::get<2>(t[0]), QStringLiteral(" 2027年 3月　テスト店: ﾃｽﾄ1様: レギュラー時給"));
}

} // namespace
