// The journal lists: the row rule and the filters, the period list and the
// date-range list windows, their print, and the journal's menu opening them.
#include "CommonDialogDouble.h"
#include "JournalList.h"
#include "JournalTestUtil.h"
#include "KeyPresses.h"
#include "Months.h"
#include "ProfitLoss.h"
#include "ModalDriver.h"
#include "PrintRules.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "Fonts.h"
#include "Twips.h"
#include "TypedNumber.h"
#include "frmGHJ2.h"
#include "frmYHJ.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QSet>
#include <cmath>

namespace {

class JournalList : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        auto& g = G();
        g.ZeiCount = 1;
        g.ZeiYear[0] = 2000;
        g.ZeiMonth[0] = 1;
        g.ZeiDay[0] = 1;
        g.ZeiRate[0] = 8;
        g.ZeiHasuu = 0;
        suppliers({{"酒屋", 501}, {"花屋", 502}});
        g.SiireTenpo[1] = 2; // 花屋 serves store B only
        g.KouzaCount = 1;
        g.KouzaName[0] = "銀行";
        g.KouzaId[0] = 7;
        g.TekiyouCount = 2;
        g.TekiyouName[0] = "仕入";
        g.TekiyouId[0] = 11;
        g.TekiyouName[1] = "雑費";
        g.TekiyouId[1] = 12;
        g.TyCount = 3;
        g.TyName[0] = "ビール";
        g.TyId[0] = 21;
        g.TyOya[0] = 11;
        g.TyName[1] = "文具";
        g.TyId[1] = 22;
        g.TyOya[1] = 12;
        g.TyName[2] = "ワイン";
        g.TyId[2] = 23;
        g.TyOya[2] = 11;
        g.TenpoIdx = 0;
        g.SimeBi[1] = 31;
    }
    static void withTax(SiwakeDay& d, int k, double zei) { d.Zei[size_t(k)] = zei; }
    // The day the program works on, in a year closed on 31 March.
    static void selectDay(int y, int m, int d)
    {
        auto& g = G();
        g.SelYear = y;
        g.SelMonth = m;
        g.SelDay = d;
        g.KesanTuki = 3;
        g.KesanBi = 31;
    }
};

QStringList cells(const JournalListRow& r)
{
    QStringList l;
    for (const QString& s : r.cells) l << s;
    return l;
}
QStringList printed(const JournalListRow& r)
{
    QStringList l;
    for (const QString& s : r.print) l << s;
    return l;
}

} // namespace

TEST_F(JournalList, RowsTaxRunningColumnsPrintCopyAndSums)
{
    SiwakeDay d;
    entry(d, 1080, 1, 501, 2, 0);       // stored tax 80
    withTax(d, 0, 80);
    entry(d, 1000, 2, 1, 2, 0);         // no stored tax: the rule, 8 %, 926
    entry(d, 0, 0, 0, 0, 0);            // zero
    entry(d, -500, 4, 7, 1, 999);       // negative (the rule: -462), unknown supplier
    entry(d, 300, 2, 5, 4, 7);          // tax equal to the amount: E = 0
    withTax(d, 4, 300);
    entry(d, 2000, 1, 502, 2, 0);       // exempt, its stored tax ignored
    d.Hikazei[5] = 1;
    withTax(d, 5, 55);
    JournalListBuilder b({}, "A", 0);
    b.addDay(d, 2024, 6, 3, " 6/ 3", "p");
    ASSERT_EQ(b.rows.size(), 6u);
    EXPECT_EQ(cells(b.rows[0]), (QStringList{" 6/ 3", "\\1,000", "\\1,000", "\\80", "\\80", "\\1,080", "\\1,080", "A", "酒屋"}));
    EXPECT_EQ(printed(b.rows[0]), (QStringList{"p", "\\1,000", "\\1,000", "\\80", "\\80", "\\1,080", "\\1,080", "A", "酒屋"}));
    EXPECT_EQ(cells(b.rows[1]), (QStringList{" 6/ 3", "\\926", "\\1,926", "\\74", "\\154", "\\1,000", "\\2,080", "A", "本部"}));
    // A zero, a refund and an entry whose tax is its whole amount are dated,
    // taxed and counted like every other row.
    EXPECT_EQ(cells(b.rows[2]), (QStringList{" 6/ 3", "\\", "\\1,926", "\\", "\\154", "\\", "\\2,080", "", ""}));
    EXPECT_EQ(printed(b.rows[2]), (QStringList{"p", "\\", "\\1,926", "\\", "\\154", "\\", "\\2,080", "", ""}));
    EXPECT_EQ(cells(b.rows[3]),
              (QStringList{" 6/ 3", "-\\462", "\\1,464", "-\\38", "\\116", "-\\500", "\\1,580", "", "銀行"}));
    EXPECT_EQ(cells(b.rows[4]),
              (QStringList{" 6/ 3", "\\", "\\1,464", "\\300", "\\416", "\\300", "\\1,880", "銀行", "本部"}));
    EXPECT_DOUBLE_EQ(b.RetuGoukei[5], 3880);
    EXPECT_DOUBLE_EQ(b.RetuGoukei[1], 3464);
    EXPECT_DOUBLE_EQ(b.RetuGoukei[3], 80 + 74 + 0 - 38 + 300 + 0);
}

TEST_F(JournalList, FilterTable)
{
    SiwakeDay d;
    entry(d, 100, 2, 1, 2, 0, 11); // 0: store -> 本部, item 11
    d.Kubun[0] = 1;
    entry(d, 100, 2, 0, 4, 7, 12); // 1: bank -> store, item 12
    d.Kubun[1] = 3;
    entry(d, 100, 1, 501, 2, 1, 11); // 2: 本部 -> 酒屋, item 11, sub 23
    d.Kubun[2] = 1;
    d.HojoId[2] = 23;
    const JournalSide honbu{2, 1}, store{2, 0}, sakaya{1, 501}, bank{4, 7};
    struct Case {
        JournalListFilter f;
        std::vector<int> passing;
    } cases[] = {
        {{}, {0, 1, 2}},
        {{0, honbu, {}, false, {}, {}}, {0}},
        {{0, store, {}, false, {}, {}}, {1}},
        {{0, sakaya, honbu, false, {}, {}}, {2}},
        {{0, sakaya, bank, false, {}, {}}, {}},
        {{0, sakaya, bank, true, {}, {}}, {1, 2}},
        {{0, sakaya, {}, true, {}, {}}, {0, 1, 2}},
        {{1, {}, {}, false, {}, {}}, {0, 2}},
        {{0, {}, {}, false, 11, {}}, {0, 2}},
        {{0, {}, {}, false, 11, 23}, {2}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<int> got;
        for (int k = 0; k < d.Kensu; ++k)
            if (journalListPasses(cases[i].f, d, k)) got.push_back(k);
        EXPECT_EQ(got, cases[i].passing) << "case " << i;
    }
}

TEST_F(JournalList, CounterpartAndSubAccountChoices)
{
    auto a = journalListCounterparts(1, "A");
    QStringList names;
    for (const auto& c : a) names << c.name;
    EXPECT_EQ(names, (QStringList{"酒屋", "A", "本部", "銀行"}));
    EXPECT_EQ(a[0].side, (JournalSide{1, 501}));
    EXPECT_EQ(a[3].side, (JournalSide{4, 7}));
    EXPECT_EQ(journalListCounterparts(2, "B").size(), 5u);
    EXPECT_EQ(journalListSubAccounts(11), (std::vector<int>{0, 2}));
    EXPECT_TRUE(journalListSubAccounts(99).empty());
}

TEST_F(JournalList, PeriodListRunsOverTheClosingPeriodAndKeepsTheJournalBuffer)
{
    const int y = today.year(), m = today.month();
    const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
    writeMonth(0, py, pm, [&](auto& mm) {
        entry(mm[25], 500);     // before the period
        entry(mm[26], 1080);
        withTax(mm[26], 0, 80);
    });
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[1], 2160, 1, 501);
        withTax(mm[1], 0, 160);
        entry(mm[26], 999);     // after the period
    });
    G().SimeBi[1] = 25;
    clearSiwakeData();
    entry(G().SiwakeData[3], 4242); // the journal's month in memory
    MsgBoxScript none;
    frmGHJ2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Text4[0]->Text(), "25");
    EXPECT_EQ(f.Label2->text(), Str(pm) + "月 26日～" + Str(m) + "月 25日");
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(row(f.Grid1, 1).mid(0, 7),
              (QStringList{Str(pm) + "/ 26", "\\1,000", "\\1,000", "\\80", "\\80", "\\1,080", "\\1,080"}));
    EXPECT_EQ(row(f.Grid1, 2).mid(0, 7),
              (QStringList{Str(m) + "/ 1", "\\2,000", "\\3,000", "\\160", "\\240", "\\2,160", "\\3,240"}));
    EXPECT_EQ(row(f.Grid1, 2)[8], "酒屋");
    EXPECT_EQ(row(f.Grid2, 1).mid(0, 6), (QStringList{"合計", "\\3,000", "", "\\240", "", "\\3,240"}));
    EXPECT_EQ(G().SiwakeData[3].Kensu, 1);
    EXPECT_EQ(G().SiwakeData[3].Kingaku[0], 4242);

    // A closing day typed shows at the next rebuild only.
    f.Text4[0]->setText("0");
    EXPECT_EQ(G().SimeBi[1], 31);
    EXPECT_EQ(f.Text4[0]->Text(), "0");
    EXPECT_EQ(f.Grid1->Rows(), 3);
    f.Command4_Click();
    EXPECT_EQ(f.Label2->text(), Str(m) + "月 1日～" + Str(m) + "月" + Str(daysInMonth(y, m)) + "日");
    EXPECT_EQ(column(f.Grid1, 5), (QStringList{"\\2,160", "\\999"}));
    // A typed day outside 0..31 is refused: the box and the day stay.
    for (const char* day : {"45", "-1"}) {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 0 から 31 までです。"), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        f.Text4[0]->setText(day);
        EXPECT_EQ(f.Text4[0]->Text(), "0");
        EXPECT_EQ(G().SimeBi[1], 31);
    }
    f.Text4[0]->setText("31");
    EXPECT_EQ(G().SimeBi[1], 31);
    f.VScroll3[0]->stepUp();
    EXPECT_EQ(G().SimeBi[1], 1);
    EXPECT_EQ(f.Text4[0]->Text(), "1");
    f.VScroll3[0]->stepDown();
    EXPECT_EQ(f.Text4[0]->Text(), "31");

    // Month steps keep the filters; the previous month alone now.
    f.Combo1[1]->setListIndex(2); // どこから: the store A
    f.Command1_Click();
    EXPECT_EQ(f.HyoujiMonth, pm);
    EXPECT_EQ(f.FilterIdx[1], 2);
    EXPECT_EQ(column(f.Grid1, 5), (QStringList{"\\500", "\\1,080"}));
    f.Command2_Click();
    EXPECT_EQ(f.HyoujiMonth, m);
    EXPECT_EQ(f.HyoujiYear, y);
}

TEST_F(JournalList, PeriodCaptionNamesRealDaysAroundFebruary)
{
    MsgBoxScript none;
    frmGHJ2 f;
    ASSERT_TRUE(f.showModeless());
    const struct {
        int closing, year, month;
        const char* want;
    } cases[] = {
        {30, 2023, 3, " 3月 1日～ 3月 30日"},
        {29, 2023, 3, " 3月 1日～ 3月 29日"},
        {28, 2023, 3, " 3月 1日～ 3月 28日"},
        {28, 2024, 3, " 2月 29日～ 3月 28日"},
        {30, 2023, 2, " 1月 31日～ 2月 28日"},
        {31, 2023, 2, " 2月 1日～ 2月 28日"},
    };
    for (const auto& c : cases) {
        G().SimeBi[1] = qint16(c.closing);
        f.HyoujiYear = c.month == 12 ? c.year + 1 : c.year;
        f.HyoujiMonth = c.month == 12 ? 1 : c.month + 1;
        f.Command1_Click(); // 前の月
        EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.want)) << c.closing << " " << c.year << "/" << c.month;
    }
}

TEST_F(JournalList, PeriodListFiltersAndSubAccountList)
{
    writeMonth(0, today.year(), today.month(), [&](auto& mm) {
        entry(mm[2], 100, 1, 501, 2, 0, 11);
        mm[2].HojoId[0] = 21;
        entry(mm[2], 200, 1, 501, 2, 0, 11);
        mm[2].HojoId[1] = 23;
        entry(mm[2], 300, 2, 1, 2, 0, 12);
    });
    MsgBoxScript none;
    frmGHJ2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1[0]->ListCount(), 5); // 全て, 酒屋, A, 本部, 銀行 (花屋 is B's)
    EXPECT_EQ(f.Combo1[3]->ListCount(), 0);
    EXPECT_EQ(f.Grid1->Rows(), 4);
    f.Combo1[2]->setListIndex(1); // 仕入
    EXPECT_EQ(f.Combo1[3]->ListCount(), 3);
    EXPECT_EQ(f.Combo1[3]->List(2), "ワイン");
    EXPECT_EQ(column(f.Grid1, 5), (QStringList{"\\100", "\\200"}));
    f.Combo1[3]->setListIndex(2);
    EXPECT_EQ(column(f.Grid1, 5), (QStringList{"\\200"}));
    f.Combo1[2]->setListIndex(0);
    EXPECT_EQ(f.Combo1[3]->ListCount(), 0);
    EXPECT_EQ(f.Grid1->Rows(), 4);
    f.Combo1[0]->setListIndex(3); // どこへ 本部
    EXPECT_EQ(column(f.Grid1, 5), (QStringList{"\\300"}));
    f.Option1[1]->setValue(true); // どちらか一致, どこから 全て
    EXPECT_EQ(f.Grid1->Rows(), 4);
}

TEST_F(JournalList, DefaultRangeOfTheDateRangeList)
{
    struct Case {
        int y, m, d, tuki, bi;
        YMD start, end;
    } cases[] = {
        {2008, 6, 15, 3, 31, {2008, 4, 1}, {2009, 3, 31}},
        {2008, 2, 10, 3, 31, {2007, 4, 1}, {2008, 3, 31}},
        {2008, 3, 31, 3, 31, {2007, 4, 1}, {2008, 3, 31}},
        {2008, 7, 4, 12, 31, {2008, 1, 1}, {2008, 12, 31}},
        {2008, 11, 20, 9, 31, {2008, 10, 2}, {2009, 10, 1}},
        {2008, 9, 20, 9, 31, {2007, 10, 2}, {2008, 10, 1}},
    };
    for (const Case& c : cases) {
        const auto [s, e] = frmYHJ::defaultRange(c.y, c.m, c.d, c.tuki, c.bi);
        EXPECT_EQ(s, c.start) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(e, c.end) << c.y << "/" << c.m << "/" << c.d;
    }
}

// The end year typed as 45 and Tab: refused, and the clerk is back in the
// year box with 2009 selected; the 2010 typed next is the end year, and the
// month after it keeps its 3.
TEST_F(JournalList, ARefusedEndYearKeepsTheFocusAndTheNextKeys)
{
    selectDay(2008, 12, 20);
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.txy[1]->setFocus();
    typeAtFocus("45");
    {
        MsgBoxScript s;
        s.expect(beyondFieldMessage(kYearField), Msg::OK);
        pressAtFocus(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), f.txy[1]);
    EXPECT_EQ(f.txy[1]->selectedText(), "2009");
    MsgBoxScript none;
    typeAtFocus("2010");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(f.Dates[1]->ymd(), (YMD{2010, 3, 31}));
    EXPECT_EQ(f.txm[1]->Text().trimmed(), "3");
    EXPECT_EQ(QApplication::focusWidget(), f.txm[1]);
}

// The end day typed and Tab: the day is taken and the clerk is on 再計算,
// beside it on the screen, whose Space lists the new range; Tab then goes on
// to 印刷 and 戻る, and round to the filters at the top.
TEST_F(JournalList, TabFromTheEndDayGoesToRecompute)
{
    writeMonth(0, 2009, 3, [&](auto& mm) { entry(mm[20], 300); });
    selectDay(2008, 12, 20);
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const int listed = f.Grid1->Rows();
    f.txd[1]->setFocus();
    MsgBoxScript none;
    typeAtFocus("15");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(f.Dates[1]->ymd(), (YMD{2009, 3, 15}));
    ASSERT_EQ(QApplication::focusWidget(), f.Command4);
    pressAtFocus(Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(f.Command4, &release);
    EXPECT_EQ(f.Grid1->Rows(), listed - 1); // the 20th lies beyond the range now
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Command5);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Command3);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Combo1[4]); // 種別, top left
    pressKey(f.Combo1[4], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Command3);
}

// The filters across the top are walked as they stand: 種別, どこから and
// どこへ, then the 両方一致 and どちらか一致 pair standing right of those two
// pickers (whichever is chosen), then 勘定科目; Shift+Tab walks them back.
TEST_F(JournalList, TheMatchOptionsComeAfterThePickersOnTheirLeft)
{
    selectDay(2008, 12, 20);
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    for (OptionButton* chosen : f.Option1) {
        chosen->setValue(true);
        const QList<QWidget*> order = {f.Combo1[4], f.Combo1[1], f.Combo1[0], chosen, f.Combo1[2]};
        f.Combo1[4]->setFocus();
        QList<QWidget*> walked{QApplication::focusWidget()};
        for (int i = 1; i < order.size(); ++i) {
            pressAtFocus(Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        EXPECT_EQ(walked, order);
        for (int i = 1; i < order.size(); ++i) pressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.Combo1[4]);
    }
}

TEST_F(JournalList, DateRangeListRestartsRunningColumnsEachMonth)
{
    writeMonth(0, 2008, 12, [&](auto& mm) {
        entry(mm[14], 1);
        entry(mm[15], 100);
        entry(mm[31], 200);
    });
    writeMonth(0, 2009, 1, [&](auto& mm) {
        entry(mm[1], 400);
        entry(mm[20], 800);
        entry(mm[21], 1600);
    });
    selectDay(2008, 12, 20);
    G().ZeiCount = 0; // no rate: tax-exclusive = amount
    MsgBoxScript none;
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txy[0]->Text(), "2008");
    EXPECT_EQ(f.txd[1]->Text(), "31");
    EXPECT_EQ(f.Grid1->TextMatrix(0, 7), "出金元");
    EXPECT_EQ(column(f.Grid1, 6), (QStringList{"\\1", "\\101", "\\301", "\\400", "\\1,200", "\\2,800"}));
    f.Dates[0]->setDate(2008, 12, 15);
    f.Dates[1]->setDate(2009, 1, 20);
    EXPECT_EQ(f.Grid1->Rows(), 7); // dates alone never rebuild
    f.Command4_Click();
    EXPECT_EQ(column(f.Grid1, 0), (QStringList{" 2008/ 12/ 15", " 2008/ 12/ 31", " 2009/ 1/ 1", " 2009/ 1/ 20"}));
    EXPECT_EQ(column(f.Grid1, 6), (QStringList{"\\100", "\\300", "\\400", "\\1,200"}));
    EXPECT_EQ(f.Grid2->TextMatrix(1, 5), "\\1,500");
    {
        // The print dates its lines short: the third line is 1 January 2009.
        CommonDialogDouble dialogs;
        f.Command5_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        QStringList dates;
        for (const PrintOp& op : dialogs.lastPrinter()->texts())
            if (op.text.contains(QLatin1Char('/'))) dates << op.text;
        EXPECT_EQ(dates.value(2), "09/ 1/ 1") << dates.join(QLatin1Char('|')).toStdString();
    }
    f.Dates[0]->setDate(2009, 2, 1);
    f.Command4_Click();
    EXPECT_EQ(f.Grid1->Rows(), 1);
    EXPECT_EQ(row(f.Grid2, 1).mid(0, 6), (QStringList{"合計", "\\", "", "\\", "", "\\"}));
}

// Every listed row is dated and every column adds up to its total, with
// 金額合計 = 税抜き額合計 + 消費税合計, in both lists.
TEST_F(JournalList, EveryColumnAddsUpToItsTotalInBothLists)
{
    const auto fill = [&](auto& mm) {
        entry(mm[3], 1080);        // stored tax
        withTax(mm[3], 0, 80);
        entry(mm[3], 1000);        // the rule
        entry(mm[4], -1100);       // a refund
        entry(mm[4], 300);         // tax equal to the amount
        withTax(mm[4], 1, 300);
        entry(mm[5], 0);
        entry(mm[5], 550);         // exempt
        mm[5].Hikazei[1] = 1;
    };
    const int y = today.year(), m = today.month();
    writeMonth(0, y, m, fill);
    writeMonth(0, 2008, 12, fill); // a fiscal year across a year end
    writeMonth(0, 2009, 2, fill);
    selectDay(2008, 12, 1);
    const auto check = [](const FlexGrid* list, const FlexGrid* totals, int rows, const char* which) {
        SCOPED_TRACE(which);
        ASSERT_EQ(list->Rows(), rows + 1);
        double sum[7] = {};
        for (int r = 1; r < list->Rows(); ++r) {
            EXPECT_FALSE(list->TextMatrix(r, 0).isEmpty()) << "row " << r;
            for (int c = 1; c <= 6; ++c) {
                EXPECT_FALSE(list->TextMatrix(r, c).isEmpty()) << "row " << r << " column " << c;
                sum[c] += Val(QString(list->TextMatrix(r, c)).remove('\\').remove(','));
            }
        }
        for (int c : {1, 3, 5}) EXPECT_EQ(totals->TextMatrix(1, c), journalListMoney(sum[c])) << "column " << c;
        EXPECT_DOUBLE_EQ(sum[5], sum[1] + sum[3]);
    };
    MsgBoxScript none;
    {
        frmGHJ2 f;
        ASSERT_TRUE(f.showModeless());
        check(f.Grid1, f.Grid2, 6, "period list");
        // One month: the last running cells are the totals.
        EXPECT_EQ(f.Grid1->TextMatrix(6, 2), f.Grid2->TextMatrix(1, 1));
        EXPECT_EQ(f.Grid1->TextMatrix(6, 4), f.Grid2->TextMatrix(1, 3));
        EXPECT_EQ(f.Grid1->TextMatrix(6, 6), f.Grid2->TextMatrix(1, 5));
        // 1,000 + 926 - 1,018 + 0 + 0 + 550 = 1,458 net; tax 80 + 74 - 82 + 300 = 372.
        EXPECT_EQ(row(f.Grid2, 1).mid(1, 5), (QStringList{"\\1,458", "", "\\372", "", "\\1,830"}));
    }
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    check(f.Grid1, f.Grid2, 12, "date-range list");
    EXPECT_EQ(row(f.Grid2, 1).mid(1, 5), (QStringList{"\\2,916", "", "\\744", "", "\\3,660"}));
}

TEST_F(JournalList, ASuppliersPaymentsOverAPeriodAreTheSheetsDueAmount)
{
    const int y = today.year(), m = today.month();
    const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
    writeMonth(0, py, pm, [&](auto& mm) {
        entry(mm[20], 5000, 1, 501); // before the period
        entry(mm[21], 1080, 1, 501);
        withTax(mm[21], 0, 80);
    });
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[2], -500, 1, 501);  // a refund
        entry(mm[3], 999, 2, 1);     // to 本部
        entry(mm[20], 300, 1, 501);
        withTax(mm[20], 0, 300);
        entry(mm[21], 7000, 1, 501); // after the period
    });
    auto& g = G();
    g.SimeBi[1] = 20;
    g.SiireKubun[0] = 0; // 買い掛け, closing day 20, due in the month closed
    g.SiireSimebi[0] = 20;
    g.SiireTuki[0] = 0;
    const auto due = plCreditSuppliers(storeFolder(0).value(), y, m);
    ASSERT_FALSE(due.empty());
    EXPECT_DOUBLE_EQ(due[0].sum, 1080 - 500 + 300);
    MsgBoxScript none;
    frmGHJ2 f;
    ASSERT_TRUE(f.showModeless());
    f.Combo1[0]->setListIndex(1); // どこへ 酒屋
    EXPECT_EQ(f.Grid2->TextMatrix(1, 5), journalListMoney(due[0].sum));
}

TEST_F(JournalList, DateRangePrintNamesTheRangeItsRowsWereBuiltFrom)
{
    selectDay(2008, 6, 15);
    writeMonth(0, 2008, 6, [&](auto& mm) { mm[10].Kubun[size_t(entry(mm[10], 1000))] = 1; }); // a payment in both ranges
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    f.Combo1[4]->setListIndex(1); // 支払い: rebuilds
    f.Dates[0]->setDate(2008, 5, 2);
    f.txy[1]->setText("2010");
    f.Command5_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_EQ(dialogs.lastPrinter()->texts()[0].text,
              "2008年4月1日～2009年3月31日　　種別支払い；全てから全てへ全ての");
    f.Command4_Click();
    f.Command5_Click();
    EXPECT_EQ(dialogs.lastPrinter()->texts()[0].text,
              "2008年5月2日～2010年3月31日　　種別支払い；全てから全てへ全ての");
}

TEST_F(JournalList, PrintPagesFramesAndTotals)
{
    writeMonth(0, today.year(), today.month(), [&](auto& mm) {
        for (int i = 0; i < 34; ++i) entry(mm[1], 1000 + i);
    });
    G().ZeiCount = 0;
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmGHJ2 f;
    ASSERT_TRUE(f.showModeless());
    dialogs.printerAnswers = {false};
    f.Command5_Click();
    EXPECT_EQ(dialogs.lastPrinter(), nullptr);

    f.Command5_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dialogs.printerRequests.back(), PrintOrientation::Landscape);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(p->pageCount(), 2);
    const QString heading = Str(today.year()) + "年" + Str(today.month()) + "月　種別全て；全てから全てへ全ての";
    const PrintOp* h = p->findText(heading);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->x, 500);
    EXPECT_EQ(h->fontSize, 12);
    // Row 34 alone on page 2 at 300; its money right-aligned at 1650.
    std::vector<PrintOp> page2;
    for (const PrintOp& o : p->texts(2))
        if (o.y == 300) page2.push_back(o);
    ASSERT_FALSE(page2.empty());
    std::vector<double> ends; // where each ends, measured at its font
    for (const PrintOp& o : page2)
        if (o.text == "¥1,033") ends.push_back(o.x + o.width);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 490, 1e-6);
    EXPECT_NEAR(ends[1], 1650, 1e-6);
    // Totals line under it: "合計" at 440, its box 390..490 of width 4.
    std::vector<double> totalY;
    for (const PrintOp& o : p->texts(2))
        if (o.text == "合計") totalY.push_back(o.y);
    EXPECT_EQ(totalY, (std::vector<double>{400}));
    bool box = false;
    for (const PrintOp& o : p->lines(2))
        if (o.lineKind == LineKind::Box && o.y == 390 && o.y2 == 490 && o.drawWidth == 4 && o.x == 80) box = true;
    EXPECT_TRUE(box);
}

// A list without an entry has nothing to print: said before the printer
// dialog.
TEST_F(JournalList, AnEmptyListSaysSoBeforeThePrinterDialog)
{
    selectDay(2008, 6, 15);
    CommonDialogDouble dialogs;
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("この条件に合う仕訳がないため、印刷する仕訳一覧がありません。"), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        f.Command5_Click();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());
}

// December 2023 with a supplier of a long name, amounts of ten digits, a
// refund and an amount too wide for its column, on two-digit days.
class JournalListWideTexts : public JournalList {
protected:
    const QString longName = QStringLiteral("有限会社ナイトサプライ東日本酒類卸売センター新宿歌舞伎町営業所");

    void SetUp() override
    {
        JournalList::SetUp();
        suppliers({{"酒屋", 501}, {longName, 503}});
        writeMonth(0, 2023, 12, [&](auto& mm) {
            entry(mm[10], 10910, 1, 501, 2, 0);
            entry(mm[28], 1234567890, 1, 503, 4, 7);
            entry(mm[28], -98765432, 2, 1, 1, 503);
            entry(mm[29], 123456789012345.0, 1, 503, 1, 503);
        });
        auto& g = G();
        g.SelYear = 2023;
        g.SelMonth = 12;
        g.SelDay = 1;
        g.KesanTuki = 12;
        g.KesanBi = 31;
    }
    // The period list on December 2023.
    static void showDecember(frmGHJ2& f)
    {
        ASSERT_TRUE(f.showModeless());
        f.HyoujiYear = 2024;
        f.HyoujiMonth = 1;
        f.Command1_Click(); // 前の月
        ASSERT_EQ(f.Grid1->Rows(), 5);
    }
};

TEST_F(JournalListWideTexts, PrintedTextsStayInsideTheirColumns)
{
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    const auto check = [&](JournalListForm& f, const QString& date) {
        f.Command5_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(textsCrossingRules(*p), QStringList());
        // Each figure ends at its column's edge, measured at its font; one
        // too wide for its column is printed smaller.
        int figures = 0;
        for (const PrintOp& o : p->texts()) {
            if (o.y < 240 || !o.text.contains(QChar(0x00A5))) continue;
            ++figures;
            const double end = o.x + o.width;
            EXPECT_NEAR(end, 290 * std::round((end - 200) / 290) + 200, 1e-6) << qPrintable(o.text);
        }
        EXPECT_EQ(figures, 4 * 6 + 3);
        for (const char* t : {"¥10,910", "¥1,234,567,890", "-¥98,765,432"}) {
            ASSERT_NE(p->findText(t), nullptr) << t;
            EXPECT_EQ(p->findText(t)->fontSize, 8) << t;
        }
        ASSERT_NE(p->findText("¥123,456,789,012,345"), nullptr);
        EXPECT_LT(p->findText("¥123,456,789,012,345")->fontSize, 8);
        EXPECT_NE(p->findText(date), nullptr); // whole
        // The long name is cut before the rule, in both name columns.
        QSet<double> cutAt;
        for (const PrintOp& o : p->texts())
            if (o.text.size() > 1 && longName.startsWith(o.text) && o.text != longName) cutAt << o.x;
        EXPECT_EQ(cutAt, (QSet<double>{1970, 2550}));
    };
    {
        frmGHJ2 f;
        showDecember(f);
        SCOPED_TRACE("period list");
        check(f, " 12/ 28");
    }
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->Rows(), 5);
    SCOPED_TRACE("date-range list");
    check(f, "23/ 12/ 28");
}

// The largest amounts an entry holds (15 digits, all a double keeps whole),
// positive and negative, with running columns twice as wide: every figure
// prints whole in both lists, and no text crosses a rule or another text.
TEST_F(JournalListWideTexts, TheLargestAmountsPrintWhole)
{
    const double most = 999999999999999;
    writeMonth(0, 2023, 12, [&](auto& mm) {
        for (int d : {1, 2}) entry(mm[size_t(d)], most, 1, 503, 2, 0);
        for (int d : {3, 4, 5}) entry(mm[size_t(d)], -most, 2, 0, 1, 503);
    });
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    const auto check = [&](JournalListForm& f) {
        f.Command5_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((textsCrossingRules(*p) + textsOverlapping(*p)).join('\n').toStdString(), "");
        for (const QString& t : {journalListMoney(most), journalListMoney(2 * most), journalListMoney(-most)})
            EXPECT_NE(p->findText(Printer::printedText(t)), nullptr) << t.toStdString();
    };
    {
        frmGHJ2 f;
        ASSERT_TRUE(f.showModeless());
        f.HyoujiYear = 2024;
        f.HyoujiMonth = 1;
        f.Command1_Click(); // 前の月
        ASSERT_EQ(f.Grid1->Rows(), 6);
        SCOPED_TRACE("period list");
        check(f);
    }
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->Rows(), 6);
    SCOPED_TRACE("date-range list");
    check(f);
}

TEST_F(JournalListWideTexts, HeadingsAndFiguresFitTheirColumnsOnScreen)
{
    MsgBoxScript none;
    const auto check = [](JournalListForm& f) {
        const QFontMetrics fm(f.Grid1->font());
        for (const FlexGrid* g : {f.Grid1, f.Grid2})
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < (r == 0 ? 9 : 7); ++c) {
                    const QString t = g->TextMatrix(r, c);
                    EXPECT_LE(fm.horizontalAdvance(shownText(t)) + FlexGrid::kTextMarginPx,
                              twipsToPixelsX(g->ColWidth(c)))
                        << qPrintable(t);
                }
        for (int c = 0; c < 9; ++c) EXPECT_EQ(f.Grid2->ColWidth(c), f.Grid1->ColWidth(c));
        EXPECT_LE(f.width(), 1366);
        EXPECT_LE(f.height(), 768);
    };
    {
        frmGHJ2 f;
        showDecember(f);
        SCOPED_TRACE("period list");
        check(f);
    }
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), " 2023/ 12/ 28");
    SCOPED_TRACE("date-range list");
    check(f);
}

TEST_F(JournalList, TheJournalMenuOpensTheListsOnItsStore)
{
    MsgBoxScript none;
    frmSiire f;
    QString shown;
    whenModalShown([&](QWidget*) {
        EXPECT_TRUE(f.mnucalc->isEnabled());
        EXPECT_TRUE(f.mnukikan->isEnabled());
        whenModalShown([&](QWidget* w) {
            auto* list = dynamic_cast<frmGHJ2*>(w);
            if (list) shown = list->Combo1[0]->List(list->Combo1[0]->ListCount() - 3); // the store
            static_cast<Form*>(w)->Unload();
        });
        f.mnucalc_Click();
        f.Unload();
    });
    EXPECT_TRUE(f.showModal());
    EXPECT_EQ(shown, "A");
}

TEST_F(JournalList, WithoutAStoreTheListSaysSoAndCloses)
{
    G().TenpoIdx = 7;
    MsgBoxScript script;
    script.expect(QStringLiteral("仕入仕訳票で店舗を選択してください。"), Msg::OK);
    frmGHJ2 f;
    EXPECT_FALSE(f.showModeless());
}
