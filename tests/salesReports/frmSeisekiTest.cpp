// The rankings: the work period, the five measures, the order and ranks,
// the pay taken from the payslip or the pay engine, the window's loading
// and months, and the print.
#include "CommonDialogDouble.h"
#include "FlexGrid.h"
#include "Months.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "SeisekiFixture.h"
#include "frmSeiseki.h"
#include "frmSeisekiRanks.h"

#include <QFile>

namespace {

std::vector<int> listed(const std::vector<SeisekiRow>& rows, bool ranks)
{
    std::vector<int> v;
    for (const auto& r : rows) v.push_back(ranks ? r.rank : r.meiboIdx);
    return v;
}

TEST_F(SeisekiTest, CountsAndPointsOverTheWorkPeriodWithItemsMatchedById)
{
    auto& g = G();
    g.SimeBi[0] = 20;
    g.KyuKingaku[26] = 100; // the second spare value
    g.KyuKingaku[27] = 10;  // the first spare value
    addPerson(1, 0);
    addPerson(2, 0);
    addPerson(3, 0);
    addItem(99, 1, 100);
    const int item = addItem(7, 5, 1000);
    (void)item;
    // June 5: person 1, two main nominations and two of item 7 (column 0).
    int j = attend(dayOf(2027, 6, 5), 1, 6, 2, 0, 1, 1);
    order(dayOf(2027, 6, 5), j, 7, 2);
    // May 25: person 2, two main nominations; item 7 in column 1 that day.
    j = attend(dayOf(2027, 5, 25), 2, 6, 2);
    order(dayOf(2027, 5, 25), j, 99, 3);
    order(dayOf(2027, 5, 25), j, 7, 1);
    // Outside the period: May 20 and June 21.
    attend(dayOf(2027, 5, 20), 3, 6, 9);
    attend(dayOf(2027, 6, 21), 3, 6, 9);
    // June 20: person 3, one main nomination and the spare values 1 and 0.
    j = attend(dayOf(2027, 6, 20), 3, 6, 1);
    dayOf(2027, 6, 20).Yobi[static_cast<std::size_t>(j)][0] = 1;
    reload();

    const auto days = seisekiWorkDays(g.SimeBi[0], 2027, 6, *prev, *shown);
    EXPECT_EQ(days.size(), 20u + 11u); // June 1..20, May 21..31
    const auto hon = seisekiCounts(SeisekiKind::Honsimei, days);
    EXPECT_EQ(hon, (std::vector<double>{2, 2, 1}));
    // Equal values: the later roster entry first, both rank 1; then rank 3.
    const auto rows = seisekiOrder(hon);
    EXPECT_EQ(listed(rows, false), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(listed(rows, true), (std::vector<int>{1, 1, 3}));
    // Points: 2 x 2 + 1 x 1 + 1 x 3 + 2 x 5 = 18; 2 x 2 + 3 x 1 + 1 x 5 = 12;
    // 1 x 2 + 1 x 10 (the first spare value takes slot 27) = 12.
    EXPECT_EQ(seisekiCounts(SeisekiKind::Points, days), (std::vector<double>{18, 12, 12}));
    EXPECT_EQ(seisekiCounts(SeisekiKind::Douhan, days), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(seisekiCounts(SeisekiKind::Jyonai, days), (std::vector<double>{1, 0, 0}));

    EXPECT_EQ(seisekiPeriodText(20, 2027, 6), "勤務の締め日にしたがって 5月 21日～ 6月 20日までの期間で集計しています");
    EXPECT_EQ(seisekiPeriodText(31, 2027, 6), "勤務の締め日にしたがって 6月1日～末日までの期間で集計しています");
    // Closing days 29 and 30 around February name days the months have.
    EXPECT_EQ(seisekiPeriodText(30, 2027, 3), "勤務の締め日にしたがって 3月 1日～ 3月 30日までの期間で集計しています");
    EXPECT_EQ(seisekiPeriodText(29, 2028, 3), "勤務の締め日にしたがって 3月 1日～ 3月 29日までの期間で集計しています");
    EXPECT_EQ(seisekiPeriodText(30, 2027, 2), "勤務の締め日にしたがって 1月 31日～ 2月 28日までの期間で集計しています");
    // January: the previous month is December of the year before.
    EXPECT_EQ(zenMonth(2027, 1), (std::pair<qint32, qint32>{2026, 12}));
    EXPECT_EQ(seisekiWorkDays(31, 2027, 6, *prev, *shown).size(), 30u);
}

// An ID the roster holds twice is counted once, for its first entry, as
// the pay counts it: its rows, its pay and its confirmed payslip.
TEST_F(SeisekiTest, AnIdTheRosterHoldsTwiceCountsForItsFirstEntry)
{
    auto& g = G();
    addPerson(1, 0);
    addPerson(2, 0);
    addPerson(1, 0);
    attend(dayOf(2027, 6, 5), 1, 6, 2);
    reload();
    const auto days = seisekiWorkDays(31, 2027, 6, *prev, *shown);
    EXPECT_EQ(seisekiCounts(SeisekiKind::Honsimei, days), (std::vector<double>{2, 0, 0}));
    const std::vector<double> pay = seisekiPay(2027, 6, *prev, *shown);
    EXPECT_GT(pay[0], 0);
    EXPECT_EQ(pay[2], 0);
    clearMeisaiData();
    g.MeisaiData[0].KojinId = 1;
    g.MeisaiData[0].Koumoku[2][3][8] = 5000;
    g.MeisaiCount = 1;
    EXPECT_EQ(seisekiPay(2027, 6, *prev, *shown), (std::vector<double>{5000, 0, 0}));
}

TEST_F(SeisekiTest, Ranks)
{
    EXPECT_EQ(listed(seisekiOrder({0, 0}), true), (std::vector<int>{1, 1}));
    EXPECT_EQ(listed(seisekiOrder({0, 0}), false), (std::vector<int>{1, 0}));
    EXPECT_EQ(listed(seisekiOrder({-2, 0, 0.5}), false), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(seisekiOrder({}).empty());
}

TEST_F(SeisekiTest, PayComesFromThePayslipOrThePayEngineBeforeFines)
{
    auto& g = G();
    addPerson(1, 0); // regular hourly: 10 days of 6 hours at 1500
    addPerson(2, 0);
    for (int d = 1; d <= 10; ++d) {
        attend(dayOf(d), 1, 6);
        attend(dayOf(d), 2, 6);
    }
    fine(dayOf(3).Tikoku, 1, 1000);
    otherFine(dayOf(4), 1, 700);
    reload();
    // Person 2 has a confirmed payslip.
    clearMeisaiData();
    MeisaiRec& rec = g.MeisaiData[0];
    rec.KojinId = 2;
    rec.Koumoku[2][1][8] = 1000;
    rec.Koumoku[2][2][8] = 2000;
    rec.Koumoku[2][3][8] = 123456;
    g.MeisaiCount = 1;

    g.HantukiFlag = 0;
    auto pay = seisekiPay(2027, 6, *prev, *shown);
    EXPECT_EQ(pay, (std::vector<double>{90000, 123456}));
    // A store paid in two halves: the two halves of each.
    g.HantukiFlag = 1;
    pay = seisekiPay(2027, 6, *prev, *shown);
    EXPECT_EQ(pay, (std::vector<double>{90000, 3000}));
    // The same figure as the engine's pay items.
    PayEngine engine(PayStore::of(G()));
    const PayResult r = engine.compute(PayRequest::forPerson(0, year, month, prev.get(), shown.get()));
    EXPECT_GT(r.half[0].fines + r.half[1].fines, 0);
    EXPECT_DOUBLE_EQ(r.gross + r.half[0].fines + r.half[1].fines, 90000);
}

TEST_F(SeisekiTest, SavingAPayslipDoesNotMoveTheRankingPay)
{
    auto& g = G();
    addPerson(1, 0);
    for (int d : {2, 9, 20, 27}) attend(dayOf(d), 1, 6);
    fine(dayOf(9).Tikoku, 1, 1000);
    otherFine(dayOf(20), 1, 700);
    reload();
    for (int halves : {0, 1}) {
        SCOPED_TRACE(halves);
        g.HantukiFlag = static_cast<qint16>(halves);
        clearMeisaiData();
        const double computed = seisekiPay(2027, 6, *prev, *shown).at(0);
        // The payslip as the window saves it: pay total after fines, fines positive.
        PayEngine engine(PayStore::of(G()));
        const PayResult r = engine.compute(PayRequest::forPerson(0, year, month, prev.get(), shown.get()));
        ASSERT_GT(r.half[0].fines + r.half[1].fines, 0);
        MeisaiRec& rec = g.MeisaiData[0];
        rec.KojinId = 1;
        for (std::size_t h = 0; h < 2; ++h) {
            const std::size_t p = halves ? h + 1 : 3;
            rec.Koumoku[2][p][7] += r.half[h].fines;
            rec.Koumoku[2][p][8] += r.half[h].gross;
        }
        g.MeisaiCount = 1;
        EXPECT_DOUBLE_EQ(seisekiPay(2027, 6, *prev, *shown).at(0), computed);
    }
}

TEST_F(SeisekiTest, WindowLoadsTheStoreAndStepsThroughMonths)
{
    auto& g = G();
    g.SimeBi[0] = 0; // read as 31
    addPerson(1, 0);
    addPerson(2, 0);
    attend(dayOf(3), 2, 6, 1, 0, 0, 1);
    reload();
    g.YomiYear = 2027;
    g.YomiMonth = 6;
    frmSeiseki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), "テスト店のデータを表示しています");
    EXPECT_EQ(f.txy->Text(), "2027");
    EXPECT_EQ(f.txm->Text(), "6");
    EXPECT_EQ(f.Label3->text(), "勤務の締め日にしたがって 6月1日～末日までの期間で集計しています");
    EXPECT_EQ(g.SimeBi[0], 31);
    // The shared month tables are no longer taken for June by other windows.
    EXPECT_EQ(g.YomiYear, 0);
    for (int k = 0; k < 5; ++k) {
        const FlexGrid& gr = *f.Grids[static_cast<std::size_t>(k)];
        EXPECT_EQ(gr.Cols(), 3);
        EXPECT_EQ(gr.TextMatrix(0, 0), "順位");
        EXPECT_EQ(gr.FixedRows(), 1);
    }
    EXPECT_EQ(f.Grids[4]->TextMatrix(0, 2), "月給");
    EXPECT_EQ(column(*f.Grids[2], 1), (QStringList{"ﾃｽﾄ2", "ﾃｽﾄ1"}));
    EXPECT_EQ(column(*f.Grids[2], 2), (QStringList{"1", "0"}));
    EXPECT_EQ(column(*f.Grids[4], 2), (QStringList{"9000", "0"}));
    EXPECT_EQ(column(*f.Grids[0], 0), (QStringList{"1", "2"}));

    // December, up: January of the next year, with the next month's data.
    f.txm->setText("12");
    EXPECT_EQ(f.txm->Text(), "12");
    EXPECT_EQ(g.SelMonth, 12);
    f.VSm->stepUp();
    EXPECT_EQ(g.SelYear, 2028);
    EXPECT_EQ(g.SelMonth, 1);
    EXPECT_EQ(f.txm->Text(), " 1");
    EXPECT_EQ(f.txy->Text(), " 2028");
    EXPECT_EQ(column(*f.Grids[2], 2), (QStringList{"0", "0"}));
    f.VSm->stepDown();
    EXPECT_EQ(g.SelYear, 2027);
    EXPECT_EQ(g.SelMonth, 12);
    // Out-of-range typing moves nothing: refused with the range.
    {
        MsgBoxScript refused;
        refused.expect(beyondFieldMessage(kMonthField), Msg::OK).expect(beyondFieldMessage(kYearField), Msg::OK);
        f.txm->setText("13");
        f.txy->setText("10001");
    }
    EXPECT_EQ(g.SelMonth, 12);
    EXPECT_EQ(g.SelYear, 2027);
    f.txm->setText("6");
    EXPECT_EQ(column(*f.Grids[2], 2), (QStringList{"1", "0"}));
}

TEST_F(SeisekiTest, WindowTakesThePayOfASavedPayslipFromTheMonthFile)
{
    auto& g = G();
    g.HantukiFlag = 1;
    addPerson(1, 0);
    addPerson(2, 0);
    attend(dayOf(3), 1, 6);
    attend(dayOf(3), 2, 6);
    reload();
    clearMeisaiData();
    g.MeisaiData[0].KojinId = 1;
    g.MeisaiData[0].Koumoku[2][1][8] = 4000;
    g.MeisaiData[0].Koumoku[2][2][8] = 500.5;
    g.MeisaiCount = 1;
    ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", 2027, 6, ".dat2")));
    clearMeisaiData();
    frmSeiseki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(column(*f.Grids[4], 1), (QStringList{"ﾃｽﾄ2", "ﾃｽﾄ1"}));
    EXPECT_EQ(column(*f.Grids[4], 2), (QStringList{"9000", "4500.5"}));
}

TEST_F(SeisekiTest, WindowWithoutStoreListOrStore)
{
    QFile::remove(rootFile("misena.dat"));
    {
        MsgBoxScript script;
        script.expect("先に店舗を登録する必要があります。", Msg::OK);
        frmSeiseki f;
        EXPECT_FALSE(f.showModeless());
    }
    // A store whose name cannot be a folder loads nothing and says so.
    drive.makeStores({QStringLiteral("テスト店")});
    G().YusenTenpo = -1;
    frmSeiseki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), -1);
    EXPECT_EQ(f.Grids[0]->Rows(), 1);
    EXPECT_EQ(f.Label3->text(), "Label3");
    G().TenpoName[0] = QStringLiteral("../x");
    MsgBoxScript script;
    script.expect("この店舗のデータを開けません。", Msg::OK);
    f.Combo1->setListIndex(0);
    EXPECT_EQ(f.Grids[0]->Rows(), 1);
    EXPECT_EQ(f.windowTitle(), "Form1");
    EXPECT_EQ(G().MeiboCount, 0);
}

TEST_F(SeisekiTest, PrintNumbersRowsByRankThirtySevenAPage)
{
    std::vector<SeisekiPrintRow> rows;
    for (int i = 0; i < 38; ++i)
        rows.push_back({i < 2 ? 1 : i + 1, QStringLiteral("名%1").arg(i), i < 2 ? "5" : QString::number(40 - i)});
    RecordingPrinter p;
    printSeiseki(p, " 2027年 6月の同伴ランキング　店", "回数", rows);
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 2);
    const PrintOp* first = p.findText(" 1位");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->x + first->width, 200, 1e-6); // ends at its edge as measured
    EXPECT_DOUBLE_EQ(first->y, 250);
    EXPECT_DOUBLE_EQ(first->fontSize, 12);
    int firsts = 0;
    for (const PrintOp& t : p.texts())
        if (t.text == " 1位") ++firsts;
    EXPECT_EQ(firsts, 2); // equal values share their rank on paper as on screen
    EXPECT_FALSE(p.findText(" 2位"));
    ASSERT_TRUE(p.findText(" 3位"));
    const PrintOp* last = p.findText(" 38位");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->page, 2);
    EXPECT_DOUBLE_EQ(last->y, 250);
    const PrintOp* name = p.findText("名0");
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->x + name->width, 720, 1e-6);
    const PrintOp* value = p.findText("5");
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->x + value->width, 1320, 1e-6);
    int titles = 0;
    for (const PrintOp& t : p.texts())
        if (t.text == " 2027年 6月の同伴ランキング　店") ++titles;
    EXPECT_EQ(titles, 2);
    // Page frames: a full page ends at 2840, the last at 70 + 250.
    std::vector<double> frames;
    for (const PrintOp& l : p.lines())
        if (l.lineKind == LineKind::Box) {
            EXPECT_EQ(l.drawWidth, 4);
            frames.push_back(l.y2);
        }
    EXPECT_EQ(frames, (std::vector<double>{2840, 320}));

    RecordingPrinter empty;
    printSeiseki(empty, "T", "月給", {});
    EXPECT_EQ(empty.pageCount(), 1);
    ASSERT_EQ(empty.lines().size(), 3u);
    EXPECT_DOUBLE_EQ(empty.lines()[2].y2, 250);
}

// The print takes the ranking the grid was filled from, never the grid's
// texts.
TEST_F(SeisekiTest, WindowPrintTakesTheRankingAndCancelPrintsNothing)
{
    addPerson(1, 0);
    reload();
    frmSeiseki f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grids[4]->TextMatrix(1, 1), "ﾃｽﾄ1");
    f.Grids[4]->setTextMatrix(1, 1, "edited on screen");
    f.Grids[4]->setTextMatrix(1, 2, "1");
    CommonDialogDouble dialogs;
    dialogs.printerAnswers = {false, true};
    f.printRanking(4);
    EXPECT_TRUE(dialogs.printers.empty());
    f.printRanking(4);
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_TRUE(p->findText(" 2027年 6月の月給ランキング　テスト店"));
    EXPECT_TRUE(p->findText("ﾃｽﾄ1"));
    EXPECT_FALSE(p->findText("edited on screen"));
    EXPECT_FALSE(p->findText("1"));
    EXPECT_EQ(dialogs.printerRequests.back(), PrintOrientation::Portrait);
}

TEST_F(SeisekiTest, WindowPrintsTheScreensRanksForTies)
{
    addPerson(1, 0);
    addPerson(2, 0);
    addPerson(3, 0);
    for (int id : {1, 2}) attend(dayOf(3), id, 6);
    attend(dayOf(4), 3, 2);
    reload();
    frmSeiseki f;
    ASSERT_TRUE(f.showModeless());
    const FlexGrid& grid = *f.Grids[4];
    ASSERT_EQ(column(grid, 0), (QStringList{"1", "1", "3"}));
    CommonDialogDouble dialogs;
    f.printRanking(4);
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    QStringList printed;
    for (const PrintOp& t : p->texts())
        if (t.text.endsWith(QStringLiteral("位")) && t.text != QStringLiteral("順位")) printed << t.text;
    EXPECT_EQ(printed, (QStringList{" 1位", " 1位", " 3位"}));
}

} // namespace
