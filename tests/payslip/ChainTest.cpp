// Corrections on screen and the recalculation chain, in both pay modes, on
// fixtures whose figures are whole numbers.
#include "Insurances.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "RootListFiles.h"
#include "TypedNumber.h"
#include "frmpers.h"
#include "SlipFixture.h"

namespace {

class ChainTest : public SlipTest {
protected:
    // Two days: 8 hours with 2 main nominations, 7 hours with a companion
    // visit (and one order of item 11 at a fixed back of 300 when orders).
    // Points 2 x 2 + 3 = 7: table row 0, wage 1500. Basic 15 x 1500 = 22500,
    // nomination back 2 x 3000 x 20 % = 1200, companion 1000: gross 24700;
    // tax reserve 10 % = 2470; insurance 2000; net 20230.
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        setMonth(2027, 3, 31);
        g.KyuOpt[7] = 1;
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10;
        g.KyuKingaku[6] = 1000;
        g.KyuKingaku[3] = 2000;  // first-month guarantee, regular
        g.KyuKingaku[23] = 1000; // resignation-notice penalty
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.FuyouSu = 2; // column 乙 with dependants stored
        attend(dayOf(3), 1, 8, 2);
        attend(dayOf(20), 1, 7, 0, 0, 0, 1);
    }

    double v(FlexGrid* g, int r, int c) const
    {
        QString t = g->TextMatrix(r, c);
        if (g == w->Grid4 && c == 7) t = t.mid(1);
        return Val(t);
    }
    int net() const { return CLng(Val(QString(w->Label13->text()).remove(','))); }

    // Re-types the value of every editable cell: every value stays.
    void retypeEverything()
    {
        const QStringList before = values();
        std::vector<int> rows = G().HantukiFlag ? std::vector<int>{1, 2} : std::vector<int>{3};
        for (FlexGrid* g : {w->Grid2, w->Grid4, w->Grid5}) {
            const int lastCol = g == w->Grid2 ? g->Cols() - 1 : g == w->Grid4 ? 7 : 6;
            for (int r : rows)
                for (int c = g == w->Grid2 ? 2 : 1; c <= lastCol; ++c) {
                    QString t = g->TextMatrix(r, c);
                    if (g == w->Grid4 && c == 7) t = t.mid(1);
                    type(g, r, c, QStringLiteral("0"));
                    TextBox* box = g == w->Grid2 ? w->Text6 : g == w->Grid4 ? w->Text4 : w->Text5;
                    box->setText(t.isEmpty() ? QStringLiteral("0") : t);
                    EXPECT_EQ(values(), before) << "grid " << (g == w->Grid2 ? 2 : g == w->Grid4 ? 4 : 5) << " cell " << r
                                                << "," << c;
                }
        }
    }
};

TEST_F(ChainTest, RetypingACellChangesNothingInEitherModeAndEverySystem)
{
    auto& g = G();
    addItem(11, 2, 1000, 300, 1);
    addItem(12, 0, -500);
    g.KyuKingaku[25] = 5;
    g.KyuKingaku[8] = 100;
    g.KyuChk[2] = 1;
    g.KyuKingaku[17] = 3000;
    g.KyuOpt[2] = 1;
    g.KyuChk[12] = 1;
    MeiboRec& a = g.MeiboData[0];
    a.Kubun[3] = 2;
    a.Koutuhi = 500;
    a.Ryouhi = 4000;
    a.JikyuRireki.Count = 1;
    a.JikyuRireki.Year[0] = 2020;
    a.JikyuRireki.Month[0] = 1;
    a.JikyuRireki.Day[0] = 1;
    a.JikyuRireki.Wage[0] = 1200;
    a.GekkyuRireki.Count = 1;
    a.GekkyuRireki.Year[0] = 2020;
    a.GekkyuRireki.Month[0] = 1;
    a.GekkyuRireki.Wage[0] = 250000;
    dayOf(20).Jikan[0] = 7.5;
    const int j = 0;
    order(dayOf(3), j, 11, 2);
    order(dayOf(3), j, 12, 1);
    otherFine(dayOf(20), 1, 300);
    for (int halves : {0, 1})
        for (qint16 system : {0, 1, 2}) {
            SCOPED_TRACE(QString("halves %1 system %2").arg(halves).arg(system).toStdString());
            g.HantukiFlag = static_cast<qint16>(halves);
            g.MeiboData[0].KyuyoHousiki = system;
            open();
            retypeEverything();
            ASSERT_TRUE(w->Unload()); // every figure typed as it was: nothing to ask
        }
}

TEST_F(ChainTest, EditsOfMonthlyPayDerivedByHand)
{
    open();
    ASSERT_EQ(v(w->Grid4, 3, 8), 24700);
    ASSERT_EQ(v(w->Grid5, 3, 4), 2470);
    ASSERT_EQ(net(), 20230);
    const QString kazei = QStringLiteral("乙");
    EXPECT_EQ(w->Label7[0]->text(), "所得税額(" + kazei + ")");

    struct Edit {
        const char* what;
        std::function<void()> act;
        double gross, deductions;
        int net;
        bool onRoster = false; // a change of the roster, not of the payslip
    };
    const Edit edits[] = {
        // 4 main nominations: points 11, back 2400.
        {"main nominations", [&] { type(w->Grid2, 3, 3, "4"); }, 25900, 2590, 21310},
        // 9 companions: points 31, row 1: wage 1800, back 30 %; 9000 allowance.
        {"companions", [&] { type(w->Grid2, 3, 6, "9"); }, 15 * 1800 + 1800 + 9000, 3780, 37800 - 3780 - 2000},
        {"special allowance", [&] { type(w->Grid4, 3, 4, "5000"); }, 29700, 2970, 24730},
        {"fines", [&] { type(w->Grid4, 3, 7, "500"); }, 24200, 2470, 19730},
        {"other deduction", [&] { type(w->Grid5, 3, 3, "1,000"); }, 24700, 3470, 19230},
        {"tax reserve", [&] { type(w->Grid5, 3, 4, "0"); }, 24700, 0, 22700},
        {"first-month guarantee", [&] { w->Check1->setValue(1); }, 15 * 2000 + 2200, 3220, 32200 - 3220 - 2000},
        {"resignation penalty", [&] { w->Check2->setValue(1); }, 15 * 1000 + 2200, 1720, 17200 - 1720 - 2000},
        {"insurance", [&] { w->Text8[0]->setText("5000"); }, 24700, 2470, 24700 - 2470 - 5000, true},
    };
    MsgBoxScript told; // the first insurance typed: saved months keep theirs
    told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        w->saiYomi(); // back to the computed payslip, without the question
        w->Text8[0]->setText("2000");
        ASSERT_EQ(net(), 20230);
        e.act();
        EXPECT_DOUBLE_EQ(v(w->Grid4, 3, 8), e.gross);
        EXPECT_DOUBLE_EQ(v(w->Grid5, 3, 7), e.deductions);
        EXPECT_EQ(net(), e.net);
        EXPECT_TRUE(e.onRoster ? w->rosterChanged() : w->changed());
    }
    // The hours column and the total columns refuse an editor.
    w->saiYomi();
    w->Grid2->setRow(3);
    w->Grid2->setCol(1);
    w->Grid2_Click();
    EXPECT_FALSE(w->Text6->isVisibleTo(w.get()));
    w->Grid5->setRow(3);
    w->Grid5->setCol(7);
    w->Grid5_Click();
    EXPECT_FALSE(w->Text5->isVisibleTo(w.get()));

    // The insurance edit changed tax and net at once and the roster in
    // memory; the dependants of a 乙 person stay as stored.
    w->Text8[0]->setText("5000");
    EXPECT_DOUBLE_EQ(G().MeiboData[0].Hoken[0], 5000);
    EXPECT_DOUBLE_EQ(G().MeiboData[0].FuyouSu, 2);
    // Column 乙 on 24700 - 5000 = 19700, below 87000: Int(19700 x 0.05) = 985.
    EXPECT_EQ(w->Text7->Text(), QStringLiteral("985"));
    EXPECT_TRUE(w->rosterChanged());

    // Hostess taxation: Int((24700 - 5000 - 2 x 5000) / 10) = 970.
    w->Option1[1]->setValue(true);
    EXPECT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(ホステス)"));
    EXPECT_EQ(w->Text7->Text(), QStringLiteral("970"));
    EXPECT_EQ(G().MeiboData[0].HostessKazei, 1);
    EXPECT_FALSE(w->Check4->isEnabled());
    w->Option1[0]->setValue(true);
    w->Check4->setValue(1);
    EXPECT_EQ(G().MeiboData[0].FuyouSinkoku, 1);
    EXPECT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(甲)"));
    EXPECT_TRUE(w->Text9->isEnabled());
    w->Text9->setText("0");
    // Column 甲 without dependants on 19700: the employment deduction is
    // 54167 (up to 135416), 19700 - 54167 - (0 + 1) x 31667 = -66134 is
    // below 0, so the tax is 0 and the box shows nothing.
    EXPECT_EQ(w->Text7->Text(), QString());
}

// An insurance an earlier version stored with a fraction (2000.5) is one
// figure everywhere, in whole yen: the card shows 2001, the payslip's box
// shows 2001 and its 控除額計 and net deduct 2001, and the record keeps
// 2000.5 until another figure is typed. A fraction typed into either box,
// key by key, is refused: box, record and every figure stay as they were.
TEST_F(ChainTest, AnInsuranceWithAFractionIsTheCardsFigureOnThePayslip)
{
    G().MeiboData[0].Hoken[0] = 2000.5;
    open();
    makeActive(w.get());
    EXPECT_EQ(w->Text8[0]->Text(), "2001");
    EXPECT_EQ(w->Label11->text(), "4,471"); // tax reserve 2470 and 2001
    EXPECT_EQ(net(), 24700 - 2470 - 2001);
    const QStringList before = values();
    const QString whole = notWholeMessage(pay::kInsuranceField);
    {
        MsgBoxScript s;
        s.expect(whole, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        w->Text8[0]->setFocus();
        retype(w->Text8[0], QStringLiteral("２０００．５"));
    }
    EXPECT_EQ(w->Text8[0]->Text(), "2001");
    EXPECT_EQ(values(), before);
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 2000.5);
    EXPECT_FALSE(w->rosterChanged());

    // The card opened from the payslip shows the figure deducted and refuses
    // a fraction the same way; closed unchanged, it changes no figure.
    QString shownOnCard;
    whenModalShown([&](QWidget* m) {
        auto* card = qobject_cast<frmpers*>(m);
        ASSERT_NE(card, nullptr);
        shownOnCard = card->Text7[0]->Text();
        {
            MsgBoxScript s;
            s.expect(whole, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            card->Text7[0]->setFocus();
            retype(card->Text7[0], QStringLiteral("2000.5"));
        }
        EXPECT_EQ(card->Text7[0]->Text(), "2001");
        card->Unload();
    });
    {
        MsgBoxScript none;
        w->Command4_Click();
    }
    EXPECT_EQ(shownOnCard, w->Text8[0]->Text());
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 2000.5);
    EXPECT_EQ(values(), before);
    // A whole figure typed is taken and deducted.
    MsgBoxScript told;
    told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    w->Text8[0]->setFocus();
    retype(w->Text8[0], QStringLiteral("3000"));
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 3000);
    EXPECT_EQ(w->Label11->text(), "5,470");
    EXPECT_EQ(net(), 24700 - 2470 - 3000);
}

TEST_F(ChainTest, EditsOfSplitPayDerivedByHand)
{
    G().HantukiFlag = 1; // day 3 in the first half, day 20 in the second
    open();
    // Half 1: 8 h x 1500 + 1200 = 13200, reserve 1320; half 2: 7 h x 1500
    // + 1000 = 11500, reserve 1150, insurance 2000.
    ASSERT_EQ(v(w->Grid4, 1, 8), 13200);
    ASSERT_EQ(v(w->Grid4, 2, 8), 11500);
    EXPECT_EQ(w->Label14[0]->text(), QStringLiteral("11,880"));
    EXPECT_EQ(w->Label14[1]->text(), QStringLiteral("8,350"));
    type(w->Grid5, 1, 3, "1000");
    EXPECT_EQ(w->Label14[0]->text(), QStringLiteral("10,880"));
    EXPECT_EQ(w->Label14[1]->text(), QStringLiteral("8,350"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("19,230"));
    EXPECT_EQ(v(w->Grid5, 3, 3), 1000);
    type(w->Grid2, 2, 3, "1"); // a main nomination in the second half: 600 back
    EXPECT_EQ(v(w->Grid4, 2, 2), 600);
    EXPECT_EQ(v(w->Grid4, 3, 2), 1800);
    EXPECT_EQ(v(w->Grid2, 3, 3), 3);
    EXPECT_EQ(v(w->Grid5, 1, 3), 1000); // the typed deduction survives
    MsgBoxScript told;
    told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    w->Text8[0]->setText("0");
    EXPECT_EQ(w->Label14[0]->text(), QStringLiteral("10,880"));
    EXPECT_EQ(w->Label16[1]->text(), Format(v(w->Grid5, 2, 7), kM));
    // Rows outside the pay mode's rows open no editor.
    w->Grid4->setRow(3);
    w->Grid4->setCol(1);
    w->Grid4_Click();
    EXPECT_FALSE(w->Text4->isVisibleTo(w.get()));
}

TEST_F(ChainTest, AnEditPaysTheHoursShown)
{
    dayOf(20).Jikan[0] = 7.5;
    open();
    ASSERT_EQ(v(w->Grid4, 3, 1), 23250); // 15.5 hours at 1500
    type(w->Grid2, 3, 3, "3");
    EXPECT_EQ(cell(w->Grid3, 3, 2), QStringLiteral("15.5"));
    EXPECT_EQ(v(w->Grid4, 3, 1), 23250);
    EXPECT_EQ(v(w->Grid4, 3, 2), 1800);
}

TEST_F(ChainTest, FinesByKindSurviveEditsAndAreSaved)
{
    auto& g = G();
    fine(dayOf(3).Tikoku, 1, 300);
    otherFine(dayOf(20), 1, 200);
    open();
    ASSERT_EQ(cell(w->Grid4, 3, 7), QStringLiteral("▲500"));
    type(w->Grid4, 3, 4, "5000"); // any chain through the pay items
    type(w->Grid2, 3, 3, "3");
    EXPECT_FLOAT_EQ(w->BakkinBetu[0][0], 300);
    EXPECT_FLOAT_EQ(w->BakkinBetu[0][3], 200);
    type(w->Grid2, 3, 2, "800"); // 300 more fines: booked to その他
    EXPECT_EQ(cell(w->Grid4, 3, 7), QStringLiteral("▲800"));
    EXPECT_FLOAT_EQ(w->BakkinBetu[0][3], 500);
    // A negative cell fills the box with its value and changes nothing.
    type(w->Grid4, 3, 4, "-100");
    const QStringList before = values();
    w->Grid4->setCol(1);
    w->Grid4_Click();
    w->Grid4->setCol(4);
    w->Grid4_Click();
    EXPECT_EQ(w->Text4->Text(), QStringLiteral("-100"));
    EXPECT_EQ(values(), before);
    w->Command3_Click();
    ASSERT_EQ(g.MeisaiCount, 1);
    EXPECT_FLOAT_EQ(g.MeisaiData[0].Bakkin[1][0], 300);
    EXPECT_FLOAT_EQ(g.MeisaiData[0].Bakkin[3][3], 500);
    EXPECT_DOUBLE_EQ(g.MeisaiData[0].Koumoku[2][3][7], 800);
}

TEST_F(ChainTest, NoPersonNoStage)
{
    G().MeiboCount = 0;
    open();
    EXPECT_EQ(w->Combo2->ListCount(), 0);
    w->Grid4->setRow(3);
    w->Grid4->setCol(1);
    w->Grid4_Click();
    EXPECT_FALSE(w->Text4->isVisibleTo(w.get()));
    w->Text8[0]->setText("100");
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("この店舗の名簿には従業員がいないため、計算する給料明細がありません。"), Msg::OK);
        w->Command9_Click();
    }
    w->Command4_Click();
    EXPECT_TRUE(w->Label13->text().isEmpty());
}

} // namespace

// The roster saved at close (はい to the save question) goes with the ID
// counters: a person the card added here keeps the counter that gave her
// ID, even when that counter was not yet on disk.
TEST_F(ChainTest, TheRosterWrittenBackAtCloseCarriesItsCounters)
{
    auto& g = G();
    g.IdKojin = 40;
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
    open();
    g.IdKojin = 41; // given to a person added from the card
    w->Check4->setValue(1);
    ASSERT_TRUE(w->rosterChanged());
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("後変更したデータを保存しますか"), Msg::Yes, QStringLiteral("確認"));
        EXPECT_TRUE(w->Unload());
    }
    g.IdKojin = 0;
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(g.IdKojin, 41);
    ASSERT_EQ(yomiMeibo(storeFolder(0).value() + "meibo.dat"), ReadStatus::Ok);
    EXPECT_EQ(g.MeiboData[0].FuyouSinkoku, 1);
}

