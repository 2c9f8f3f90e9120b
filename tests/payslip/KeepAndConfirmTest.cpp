// What the payslip window keeps and what it confirms: a confirmed payslip's
// transport through a correction, the reload question over a correction,
// and paging through the roster gathering only payslips with something in
// them.
#include "SlipFixture.h"

#include "KeyPresses.h"
#include "RosterFiles.h"

#include <QFile>
#include <algorithm>
#include <set>
#include <utility>

namespace {

class KeepTest : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.KyuChk[12] = 1; // transport paid
        MeiboRec& a = addPerson(1, 0);
        a.Kubun[3] = 2;
        a.Koutuhi = 500;
        a.Hoken[0] = 2000;
        addPerson(2, 0); // shown first (the last roster entry), never worked
        attend(dayOf(3), 1, 8, 2);
        attend(dayOf(5), 1, 6);
        attend(dayOf(20), 1, 7, 0, 0, 0, 1);
    }
    double amount(const QLabel* l) const { return Val(l->text().remove(',')); }
    std::array<double, 3> transport() const
    {
        return {amount(w->Label18[0]), amount(w->Label18[1]), amount(w->Label18[2])};
    }
};

// Saved with transport, the transport setting switched off since: a typed
// deduction recomputes the nets on the saved transport, and 保存 stores it.
TEST_F(KeepTest, ACorrectedSavedPayslipKeepsItsTransportThroughSaving)
{
    for (int halves : {1, 0}) {
        SCOPED_TRACE(halves);
        G().HantukiFlag = static_cast<qint16>(halves);
        G().KyuChk[12] = 1;
        clearMeisaiData();
        QFile::remove(dat2());
        open();
        w->Command7_Click(); // person 1
        const std::array<double, 3> saved = transport();
        ASSERT_EQ(saved, halves ? (std::array<double, 3>{1000, 500, 1500}) : (std::array<double, 3>{0, 0, 1500}));
        w->Command3_Click();
        ASSERT_EQ(G().MeisaiCount, 1);

        G().KyuChk[12] = 0; // transport no longer paid
        w->Command6_Click();
        w->Command7_Click(); // person 1 again, as saved
        ASSERT_EQ(transport(), saved);
        const int row = halves ? 2 : 3;
        const double net = amount(w->Label13);
        type(w->Grid5, row, 3, "1000");
        EXPECT_EQ(transport(), saved);
        EXPECT_EQ(amount(w->Label13), net - 1000);
        if (halves) {
            // The second half: transport + gross - deductions - insurances.
            const double gross2 = amount(w->Label15[1]);
            EXPECT_EQ(amount(w->Label14[1]), saved[1] + gross2 - Val(cell(w->Grid5, 2, 7)) - 2000);
        }
        w->Command3_Click();
        ASSERT_EQ(G().MeisaiCount, 1);
        clearMeisaiData();
        ASSERT_EQ(readMonthFile(yomiMeisai, storeFolder(0).value(), QString(), year, month, QStringLiteral(".dat2")),
                  ReadStatus::Ok);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(G().MeisaiData[0].Koutuhi[i], float(saved[i])) << i;

        // A reload recomputes on today's settings.
        w->saiYomi();
        EXPECT_EQ(transport(), (std::array<double, 3>{0, 0, 0}));
        closeDropping(w.get());
    }
}

// An insurance typed on the payslip is the person's monthly figure in the
// roster: 保存 keeps it in meibo.dat together with the month's payslips.
// For a person who never worked no payslip is kept, and 保存 says so with
// the figures the screen shows and what it kept, and writes no month file
// for her; one who worked keeps her payslip and is told nothing. The files
// hold what was said. (The payslip went unsaved, and the insurance waited
// for the window's close, with nothing said.)
TEST_F(KeepTest, SavingAnInsuranceAloneSaysWhatItKept)
{
    G().HantukiFlag = 1;
    open();
    const QString folder = storeFolder(0).value();
    const struct {
        int listPos;
        qint32 id;
        const char* typed;
        double insurance;
        QString told; // empty: nothing
    } cases[] = {
        {0, 2, "3000", 3000,
         "ﾃｽﾄ2の2027年3月は出勤も支給もなく、控除は保険料だけのため、給料明細（控除額計 3,000円、差引支給額 -3,000円）"
         "は保存していません。\r健康保険 3,000円は名簿に保存しました。"},
        {1, 1, "２５００", 2500, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        w->Combo2->setListIndex(c.listPos);
        makeActive(w.get());
        MsgBoxScript script;
        if (c.listPos == 0) script.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK); // the first insurance typed
        w->Text8[0]->setFocus(Qt::TabFocusReason);
        typeAtFocus(QString::fromUtf8(c.typed));
        pressAtFocus(Qt::Key_Tab);
        w->Command3->setFocus(Qt::TabFocusReason);
        if (!c.told.isEmpty()) script.expect(c.told, Msg::OK);
        pressAtFocus(Qt::Key_Return);
        script.verify();

        // The month file holds a payslip only for the one who worked: none
        // is made for the one who did not.
        ASSERT_EQ(readMonthFile(yomiMeisai, folder, QString(), year, month, QStringLiteral(".dat2")),
                  c.told.isEmpty() ? ReadStatus::Ok : ReadStatus::Missing);
        EXPECT_EQ(findMeisai(c.id) >= 0, c.told.isEmpty());
        EXPECT_EQ(findMeisai(2), -1);
        // The roster file holds the insurance typed.
        ASSERT_EQ(yomiMeibo(folder + "meibo.dat"), ReadStatus::Ok);
        const auto& g = G();
        const auto person = std::find_if(g.MeiboData.begin(), g.MeiboData.begin() + g.MeiboCount,
                                         [&c](const MeiboRec& m) { return m.Id == c.id; });
        ASSERT_NE(person, g.MeiboData.begin() + g.MeiboCount);
        EXPECT_EQ(person->Hoken[0], c.insurance);
    }
}

TEST_F(KeepTest, ReloadAsksBeforeThrowingAwayACorrection)
{
    G().HantukiFlag = 1;
    open();
    w->Command7_Click();
    const QString computed = cell(w->Grid5, 1, 3);
    {
        MsgBoxScript none; // nothing corrected: reloads without a question
        w->Command1->click();
    }
    type(w->Grid5, 1, 3, "700");
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("変更を破棄して読み直しますか？"), Msg::No, QStringLiteral("確認"),
                 Msg::YesNo | Msg::Question);
        w->Command1->click();
    }
    EXPECT_EQ(cell(w->Grid5, 1, 3), QStringLiteral("700")); // No keeps the correction
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("変更を破棄して読み直しますか？"), Msg::Yes);
        w->Command1->click();
    }
    EXPECT_EQ(cell(w->Grid5, 1, 3), computed);
    {
        MsgBoxScript none; // the reload left nothing corrected
        w->Command1->click();
    }
}

} // namespace

#include "ModalDriver.h"
#include "frmpers.h"

namespace {

// The employee card over a correction: a card that leaves the person's
// record as it was, or whose change is dropped (いいえ), keeps the shown
// payslip; a changed wage is followed by a payslip not yet paid, the
// correction kept in place, and left to a paid one, which takes it only
// through 再読み込み, asked first.
TEST_F(KeepTest, TheEmployeeCardKeepsACorrectionAndAPaidPayslip)
{
    auto& g = G();
    g.HantukiFlag = 1;
    MeiboRec& a = g.MeiboData[0];
    a.KyuyoHousiki = 1; // fixed hourly wage from the history
    a.JikyuRireki.Count = 1;
    a.JikyuRireki.Year[0] = 2020;
    a.JikyuRireki.Month[0] = 1;
    a.JikyuRireki.Day[0] = 1;
    a.JikyuRireki.Wage[0] = 1200;
    open();
    w->Command7_Click(); // person 1, 21 hours
    type(w->Grid5, 1, 3, "2000");
    const QStringList shownWithCorrection = screen();
    auto card = [](double wage) {
        whenModalShown([wage](QWidget* c) {
            if (wage > 0) {
                G().MeiboData[0].JikyuRireki.Wage[0] = wage;
            }
            static_cast<frmpers*>(c)->Unload();
        });
    };
    const auto askSave = [](MsgBoxScript& s, int answer = Msg::Yes) {
        s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), answer, QStringLiteral("確認"));
    };
    const auto basicPay = [this] { return Val(cell(w->Grid4, 3, 1).remove(',')); };

    {
        MsgBoxScript none; // closed unchanged
        card(0);
        w->Command4_Click();
    }
    EXPECT_EQ(screen(), shownWithCorrection);
    {
        MsgBoxScript s; // a wage changed but its answer No restores the roster
        card(1500);
        askSave(s, Msg::No);
        w->Command4_Click();
    }
    EXPECT_EQ(screen(), shownWithCorrection);
    {
        MsgBoxScript s; // not yet paid: the card's wage, the correction kept
        card(1500);
        askSave(s);
        w->Command4_Click();
    }
    EXPECT_EQ(basicPay(), 21 * 1500);
    EXPECT_EQ(cell(w->Grid5, 1, 3), QStringLiteral("2000"));
    EXPECT_TRUE(w->corrected);
    w->Command3_Click(); // the correction is what is saved
    ASSERT_EQ(g.MeisaiCount, 1);
    EXPECT_DOUBLE_EQ(g.MeisaiData[0].Koumoku[3][1][3], 2000);
    EXPECT_DOUBLE_EQ(g.MeisaiData[0].Koumoku[2][3][1], 21 * 1500);

    const QStringList paid = screen();
    {
        MsgBoxScript s; // paid: the card changes the card alone
        card(1800);
        askSave(s);
        w->Command4_Click();
    }
    EXPECT_EQ(screen(), paid);
    EXPECT_FALSE(w->changed());
    {
        MsgBoxScript s; // worked out again only when asked for, and asked
        s.expect(w->workOutAgainQuestion(), Msg::Yes, QStringLiteral("確認"));
        w->Command1->click();
    }
    EXPECT_EQ(basicPay(), 21 * 1800);
    EXPECT_NE(cell(w->Grid5, 1, 3), QStringLiteral("2000"));
    EXPECT_TRUE(w->changed());
}

// 1,000 people, 200 of whom worked: paging through all of them and saving
// stores their payslips and the one the user corrected, and nobody else.
TEST_F(KeepTest, PagingConfirmsOnlyPayslipsWithSomethingInThem)
{
    auto& g = G();
    g.HantukiFlag = 1;
    g.MeiboCount = 0;
    setMonth(2027, 3, 31); // both months empty again
    std::set<qint32> worked;
    for (int i = 0; i < 1000; ++i) {
        addPerson(100 + i, 0);
        if (i % 5 == 0) {
            attend(dayOf(1 + i % 28), 100 + i, 4);
            worked.insert(100 + i);
        }
    }
    open();
    const int corrected = 997; // list position of roster entry 2 (ID 102), who never worked
    MsgBoxScript none;         // and never a full month
    for (int k = 1; k < 1000; ++k) {
        w->Command7_Click();
        if (k == corrected) type(w->Grid5, 1, 3, "100");
    }
    w->Command6_Click(); // gathers the last one shown
    // Who is shown never worked: 保存 says her payslip is not kept, and
    // that the others' were.
    none.expect(QStringLiteral("ﾃｽﾄ101の2027年3月は出勤も支給もないため、給料明細は保存していません。\r"
                               "この月のほかの人の給料明細は保存しました。"),
                Msg::OK);
    w->Command3_Click();
    none.verify();
    std::set<qint32> stored;
    for (int i = 0; i < g.MeisaiCount; ++i) stored.insert(g.MeisaiData[static_cast<std::size_t>(i)].KojinId);
    std::set<qint32> want = worked;
    want.insert(102);
    EXPECT_EQ(stored, want);
    EXPECT_EQ(g.MeisaiCount, 201);
}

// Payslips stepped through with ▲ and ▼: a correction, a step away and
// back, the correction typed back; a correction left on a payslip stepped
// away from. At every step the window differs exactly when a save of the
// month would write other bytes than its file holds; closing asks then, and
// いいえ writes nothing.
TEST_F(KeepTest, APayslipLeftCorrectedIsAskedAboutAtClosing)
{
    G().HantukiFlag = 1;
    addPerson(3, 0);
    attend(dayOf(4), 3, 5);
    open(); // shown first: the last roster entry, 3
    MsgBoxScript script;
    w->Command3_Click(); // 3 confirmed
    w->Command7_Click(); // 2, who never worked
    w->Command7_Click(); // 1
    w->Command3_Click(); // 1 confirmed
    const FileOnDisk before = fileOnDisk(dat2());
    ASSERT_FALSE(before.bytes.isEmpty());
    const QString shown = cell(w->Grid5, 1, 3);
    const auto wouldWriteOtherBytes = [&] {
        w->preHozon();
        return recordBytesOf([&] { return hozonMeisai(dat2()); }) != std::vector<QByteArray>{readBytes(dat2())};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    const Step steps[] = {
        {"a deduction typed on 1", [&] { type(w->Grid5, 1, 3, "2000"); }, true},
        {"a step to 2", [&] { w->Command6_Click(); }, true},
        {"and back to 1", [&] { w->Command7_Click(); }, true},
        {"typed back", [&] { type(w->Grid5, 1, 3, shown); }, false},
        {"steps to 3 and back", [&] { w->Command6_Click(); w->Command6_Click(); w->Command7_Click(); w->Command7_Click(); }, false},
        {"typed again, then a step to 2", [&] { type(w->Grid5, 1, 3, "2000"); w->Command6_Click(); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w->changed(), s.changed) << s.what;
        EXPECT_EQ(wouldWriteOtherBytes(), s.changed) << s.what;
    }
    script.expect(QStringLiteral("後変更したデータを保存しますか"), Msg::No, QStringLiteral("確認"));
    EXPECT_TRUE(w->Unload());
    script.verify();
    EXPECT_TRUE(fileOnDisk(dat2()) == before) << "いいえ wrote the month";
}

} // namespace

// Asking whether anything changed reads the window and the month's
// payslips and writes nothing shared: a payslip with nothing saved shown and
// an insurance typed, 戻る asks, キャンセル keeps the window open, and the
// month's payslips in memory are what they were (no slot taken for the
// payslip shown, not even for the question).
TEST_F(KeepTest, AskingChangedWritesNothingShared)
{
    clearMeisaiData();
    open();
    makeActive(w.get());
    w->Command7->setFocus(Qt::TabFocusReason);
    spaceAtFocus(); // person 1
    ASSERT_EQ(w->Combo2->Text(), QStringLiteral("ﾃｽﾄ1"));
    {
        MsgBoxScript s;
        s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
        w->Text8[1]->setFocus(Qt::TabFocusReason);
        retype(w->Text8[1], QStringLiteral("1234"));
    }
    const auto& g = std::as_const(G());
    const std::size_t held = g.MeisaiData.held();
    ASSERT_EQ(g.MeisaiCount, 0);
    for (int i = 0; i < 2; ++i) {
        MsgBoxScript s;
        s.expect(QStringLiteral("後変更したデータを保存しますか"), Msg::Cancel, QStringLiteral("確認"));
        w->Command5->setFocus(Qt::TabFocusReason);
        spaceAtFocus(); // 戻る
        s.verify();
        ASSERT_TRUE(w->isLoaded());
        EXPECT_EQ(g.MeisaiCount, 0);
        EXPECT_EQ(g.MeisaiData.held(), held);
    }
}
