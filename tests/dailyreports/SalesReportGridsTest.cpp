// The sales report's entry grids: picks, amounts, ticks and deletes, the
// 51-line limit, the customer register, and the journal entries booked when
// the month is saved.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "SalesReportFixture.h"
#include "frmSiire.h"
#include "frmiin3.h"
#include "frmMeibo2.h"
#include "../masterlists/ListTestUtil.h"

#include <QApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>

namespace {

void storedLines(Arr<NippouDay, 31>& m)
{
    NippouDay& d = m[10];
    d.Siharai.Count = 1;
    d.Siharai.Id[0] = 20;
    d.Siharai.Kingaku[0] = -500;
    d.Siharai.Hikazei[0] = 1;
    d.Nyukin.Count = 2;
    d.Nyukin.Id[0] = 3;
    d.Nyukin.Kingaku[0] = 100;
    d.Nyukin.Id[1] = 4;
    d.Nyukin.Kingaku[1] = 200;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 99; // a removed customer
    d.Urikake.Kingaku[0] = 7000;
}

// What the clerk is told when the journal month cannot be read at a save
// of the day shown: the day waits, and the way to book it at once.
const QString kShownDayWaits =
    QStringLiteral("仕訳のファイルが読めないため、この日の仕訳は作成されませんでした。\r"
                   "仕訳のファイルが読めるようになれば、次にこの月の日報を保存するときに作成されます。"
                   "すぐに作成するには、「伝票入力」（メイン画面では「仕入れ仕訳票」）でこの日を開いて"
                   "「日報会計の吸収」を押してください。");

} // namespace

TEST_F(SalesReport, PickAmountEraseAndTickInTheEntryRow)
{
    frmNippou2& f = open();
    f.clickCell(0, 1, 0);
    EXPECT_TRUE(f.Combo2->isVisibleTo(&f));
    EXPECT_EQ(f.Combo2->ListIndex(), -1);
    EXPECT_FALSE(f.changed());
    f.Combo2->setListIndex(3); // その他
    EXPECT_EQ(f.Grid2->TextMatrix(1, 0), "その他");
    EXPECT_EQ(f.sales.lines[0].id[0], -1);
    EXPECT_EQ(f.Grid2->Rows(), 3);
    EXPECT_EQ(f.Grid2->cellBackColorAt(2, 2), rgbColor(255, 255, 0));
    EXPECT_TRUE(f.changed());
    EXPECT_EQ(f.txt[0]->Text(), "0"); // a pick changes no total

    f.clickCell(0, 2, 1);
    f.Text25->setText("1,500");
    EXPECT_EQ(f.Grid2->TextMatrix(2, 1), "1500");
    EXPECT_EQ(f.Grid2->Rows(), 4);
    EXPECT_EQ(f.txt[0]->Text(), "1500");
    EXPECT_EQ(f.txt[4]->Text(), "1500");
    f.Text25->setText("");
    EXPECT_EQ(f.Grid2->Rows(), 4); // the erased line stays
    EXPECT_EQ(f.txt[0]->Text(), "0");

    f.clickCell(0, 3, 2);
    f.Check1->setValue(1);
    EXPECT_EQ(f.Grid2->TextMatrix(3, 2), "◎");
    EXPECT_EQ(f.sales.lines[0].hikazei[2], 1);
    EXPECT_EQ(f.Grid2->Rows(), 4);

    // Gathering: two lines, the erased one with amount 0, and the tick of the
    // entry row's position.
    f.preHozon();
    EXPECT_EQ(G().NippouData[10].Siharai.Count, 2);
    EXPECT_EQ(G().NippouData[10].Siharai.Id[0], -1);
    EXPECT_EQ(G().NippouData[10].Siharai.Kingaku[1], 0);
    EXPECT_EQ(G().NippouData[10].Siharai.Hikazei[2], 1);
}

// The editors open on what the line holds, not on the cell's text: the
// picker on the line's own supplier when two suppliers share her name, the
// tick on the line's flag.
TEST_F(SalesReport, TheEditorsOpenOnTheLinesOwnEntries)
{
    auto& g = G();
    g.SiireName[3] = QString::fromUtf8("花屋");
    g.SiireId[3] = 40;
    g.SiireCount = 4;
    ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        d.Siharai.Count = 2;
        d.Siharai.Id[0] = 20;
        d.Siharai.Kingaku[0] = 100;
        d.Siharai.Id[1] = 40;
        d.Siharai.Kingaku[1] = 200;
        d.Siharai.Hikazei[1] = 1;
    });
    frmNippou2& f = open();
    EXPECT_EQ(column(f.Grid2, 0), (QStringList{"仕入先", "花屋", "花屋", ""}));
    f.clickCell(0, 2, 0);
    ASSERT_GE(f.Combo2->ListIndex(), 0);
    EXPECT_EQ(f.Combo2->ItemData(f.Combo2->ListIndex()), 40);
    f.clickCell(0, 1, 0);
    EXPECT_EQ(f.Combo2->ItemData(f.Combo2->ListIndex()), 20);
    f.clickCell(0, 2, 2);
    EXPECT_EQ(f.Check1->Value(), 1);
    f.clickCell(0, 1, 2);
    EXPECT_EQ(f.Check1->Value(), 0);
    EXPECT_FALSE(f.changed());
}

TEST_F(SalesReport, LoadingAnEditorFromItsCellIsNoEdit)
{
    writeMonth(0, 2024, 4, storedLines);
    frmNippou2& f = open();
    EXPECT_EQ(column(f.Grid2, 0), (QStringList{"仕入先", "花屋", ""}));
    EXPECT_EQ(column(f.Grid2, 2), (QStringList{"非課税", "◎", ""}));
    EXPECT_EQ(column(f.Grid5, 0), (QStringList{"お客様名", "", ""}));
    EXPECT_EQ(f.txt[0]->Text(), "-500"); // stored 0: the default is the lines' sum
    f.clickCell(0, 1, 1);
    EXPECT_EQ(f.Text25->Text(), "-500");
    f.clickCell(0, 1, 2);
    EXPECT_EQ(f.Check1->Value(), 1);
    f.clickCell(0, 1, 0);
    EXPECT_EQ(f.Combo2->ListIndex(), 1);
    f.clickCell(3, 1, 0); // a removed customer: nothing chosen
    EXPECT_EQ(f.Combo5->ListIndex(), -1);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "-500");
    EXPECT_FALSE(f.changed());
    // A pick stores the shown entry's ID.
    f.Combo5->setListIndex(1);
    EXPECT_EQ(f.sales.lines[3].id[0], 22);
}

TEST_F(SalesReport, DeleteActsOnlyOnALineClickedSinceTheShow)
{
    writeMonth(0, 2024, 4, storedLines);
    frmNippou2& f = open();
    MsgBoxScript none;
    const SalesLines& deposits = f.sales.lines[1];
    f.Command2_Click(2); // right after the show: nothing
    EXPECT_EQ(f.Grid3->Rows(), 4);
    f.clickCell(1, 0, 0); // heading
    f.Command2_Click(2);
    f.clickCell(1, 3, 1); // entry row
    f.Command2_Click(2);
    EXPECT_EQ(f.Grid3->Rows(), 4);
    EXPECT_FALSE(f.changed());
    f.clickCell(1, 1, 1);
    f.kesi();
    f.Command2_Click(2);
    EXPECT_EQ(column(f.Grid3, 0), (QStringList{"銀行名", "銀行B", ""}));
    EXPECT_EQ(deposits.id[0], 4);
    EXPECT_EQ(f.txt[32]->Text(), "200");
    EXPECT_TRUE(f.changed());
    f.Command2_Click(2); // a second press deletes nothing
    EXPECT_EQ(f.Grid3->Rows(), 3);
    f.clickCell(1, 1, 0);
    f.Command2_Click(2);
    EXPECT_EQ(f.Grid3->Rows(), 2);
    EXPECT_EQ(f.txt[32]->Text(), "0");
    // The payout line with its flag.
    f.clickCell(0, 1, 1);
    f.Command2_Click(1);
    EXPECT_EQ(f.Grid2->Rows(), 2);
    EXPECT_EQ(f.sales.lines[0].hikazei[0], 0);
    EXPECT_EQ(f.Grid2->cellBackColorAt(1, 2), rgbColor(255, 255, 0));
}

TEST_F(SalesReport, AGridHoldsAtMost51Lines)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        auto& s = m[10].Siharai;
        s.Count = 51;
        for (size_t k = 0; k < 51; ++k) {
            s.Id[k] = qint32(k + 100);
            s.Kingaku[k] = 1;
        }
    });
    frmNippou2& f = open();
    ASSERT_EQ(f.Grid2->Rows(), 53);
    {
        MsgBoxScript s;
        s.expect("1日に入力できるのは51行までです。", Msg::OK);
        f.clickCell(0, 52, 1);
    }
    EXPECT_FALSE(f.Text25->isVisibleTo(&f));
    f.clickCell(0, 51, 1);
    f.Text25->setText("5");
    EXPECT_EQ(f.Grid2->Rows(), 53);
    f.clickCell(0, 1, 0);
    f.Command2_Click(1);
    EXPECT_EQ(f.Grid2->Rows(), 52);
    f.preHozon();
    const auto& s = G().NippouData[10].Siharai;
    EXPECT_EQ(s.Id[0], 101);
    EXPECT_EQ(s.Id[49], 150);
    EXPECT_EQ(s.Id[50], 0);
    EXPECT_EQ(s.Count, 50);
    EXPECT_EQ(s.Kingaku[49], 5);
}

TEST_F(SalesReport, TheCustomerRegisterRefillsTheCustomerPicker)
{
    writeMonth(0, 2024, 4, storedLines);
    frmNippou2& f = open();
    f.clickCell(3, 1, 0);
    whenModalShown([](QWidget* w) {
        EXPECT_EQ(G().UrikakeMode, 1);
        auto& g = G();
        g.TyName[3] = "お客様Z";
        g.TyId[3] = 23;
        g.TyOya[3] = 4;
        g.TyCount = 4;
        // The customer added is saved as the register closes.
        MsgBoxScript s;
        s.expect(QStringLiteral("補助科目名に変更があります。保存しますか？"), Msg::Yes, QStringLiteral("保存確認"));
        static_cast<frmiin3*>(w)->Unload();
        s.verify();
    });
    f.Command3_Click();
    EXPECT_EQ(G().UrikakeMode, 0);
    ASSERT_EQ(f.Combo5->ListCount(), 3);
    EXPECT_EQ(f.Combo5->List(2), "お客様Z");
    EXPECT_EQ(f.Grid5->TextMatrix(1, 0), "");
    EXPECT_EQ(G().NippouData[10].Urikake.Id[0], 99);
    EXPECT_FALSE(f.changed());
}

TEST_F(SalesReport, SavingBooksTheDayAndACorrectionInItsPlace)
{
    frmNippou2& f = open();
    f.clickCell(0, 1, 0);
    f.Combo2->setListIndex(0); // 酒屋, a credit supplier
    f.clickCell(0, 1, 1);
    f.Text25->setText("3000");
    f.clickCell(2, 1, 0);
    f.Combo4->setListIndex(1);
    f.clickCell(2, 1, 1);
    f.Text3->setText("10000");
    f.txt[5]->setText("50000");
    auto save = [&] {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
        f.VSm->stepDown();
    };
    save();
    const QString journal = month(0, 2024, 4, "u.dat");
    ASSERT_TRUE(QFileInfo::exists(journal));
    const QByteArray first = readBytes(journal);
    // Corrected and saved again: the cash sale booked anew in its place.
    f.txt[5]->setText("60000");
    save();
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    ASSERT_EQ(G().SiwakeData[10].Kensu, 3);
    EXPECT_EQ(G().SiwakeData[10].Kingaku[2], 60000);
    // And back: the journal as the first save wrote it.
    f.txt[5]->setText("50000");
    save();
    EXPECT_EQ(readBytes(journal), first);
    win.reset();
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    const SiwakeDay& d = G().SiwakeData[10];
    ASSERT_EQ(d.Kensu, 3);
    EXPECT_EQ(d.KamokuId[0], 5);
    EXPECT_EQ(d.Kingaku[0], 3000);
    EXPECT_EQ(d.Kubun[1], 3);
    EXPECT_EQ(d.FromId[1], 4);
    EXPECT_EQ(d.Kingaku[2], 50000);
    for (int day = 1; day <= 31; ++day)
        if (day != 10) {
            EXPECT_EQ(G().SiwakeData[size_t(day)].Kensu, 0);
        }
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 50000);
}

// The journal's 10 April holds a purchase typed there; the report's 10
// April is saved with cash sales of 30,000: the cash sale is booked beside
// the purchase, which stays as it was, and nothing needs telling. The
// journal's 日報会計の吸収 then finds nothing more to take.
TEST_F(SalesReport, ASalesDayIsBookedBesideTheJournalsOwnEntries)
{
    const QString journal = month(0, 2024, 4, "u.dat");
    clearSiwakeData();
    SiwakeDay& held = G().SiwakeData[10];
    held.Kensu = 1;
    held.Kubun[0] = 1;
    held.FromKubun[0] = 2;
    held.ToKubun[0] = 1;
    held.ToId[0] = 20;
    held.Kingaku[0] = 4000;
    ASSERT_TRUE(hozonSiwake(journal));
    frmNippou2& f = open();
    f.txt[5]->setText("30000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
        f.VSm->stepDown();
    }
    EXPECT_TRUE(drive.messages.isEmpty());
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    {
        const SiwakeDay& d = G().SiwakeData[10];
        ASSERT_EQ(d.Kensu, 2);
        EXPECT_EQ(d.Kingaku[0], 4000);
        EXPECT_EQ(d.Kingaku[1], 30000);
        EXPECT_EQ(d.Bikou[1], "当日分現金売上");
    }
    {
        // Nothing taken in (it says so): the journal closes without asking.
        MsgBoxScript told;
        whenModalShown([&told](QWidget* w) {
            auto* j = static_cast<frmSiire*>(w);
            j->Dates->txy->setText("2024");
            j->Dates->txm->setText("4");
            j->Dates->txd->setText("10");
            told.expect(QStringLiteral("日報から仕訳する行はありませんでした。"), Msg::OK);
            j->Command1_Click();
            j->Unload();
        });
        f.Command4_Click();
    }
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().SiwakeData[10].Kensu, 2);
    EXPECT_EQ(G().SiwakeData[10].Kingaku[1], 30000);
}

// Two sales days typed in one sitting and saved once by 戻る → はい: the
// 3rd (a payout to 花屋 and cash sales of 80,000) left by typing 10 in the
// day box, the 10th (cash sales of 120,000). Each day is booked into its
// journal day, beside a purchase typed there; with the journal month
// unreadable both days wait, named in one message. Saved again with only
// the 10th corrected, the 10th's cash sale is booked anew and the 3rd
// stays as it was.
TEST_F(SalesReport, EveryDayTypedInOneSittingIsBookedAtTheOneSave)
{
    const QString journal = month(0, 2024, 4, "u.dat");
    const QString unread =
        QStringLiteral("仕訳のファイルが読めないため、2024年4月3日、2024年4月10日の仕訳は作成されませんでした。\r"
                       "仕訳のファイルが読めるようになれば、次にこの月の日報を保存するときに作成されます。"
                       "すぐに作成するには、「伝票入力」（メイン画面では「仕入れ仕訳票」）でそれぞれの日を開いて"
                       "「日報会計の吸収」を押してください。");
    const struct {
        const char* name;
        std::vector<int> held; // journal days holding a purchase before the save
        bool damaged;
        QString told;
    } cases[] = {
        {"an empty journal month", {}, false, {}},
        {"the 3rd held entries", {3}, false, {}},
        {"both held entries", {3, 10}, false, {}},
        {"the journal cannot be read", {}, true, unread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(month(0, 2024, 4));
        QFile::remove(journal);
        clearSiwakeData();
        for (int d : c.held) {
            SiwakeDay& held = G().SiwakeData[size_t(d)];
            held.Kensu = 1;
            held.Kubun[0] = 1;
            held.FromKubun[0] = 2;
            held.ToKubun[0] = 1;
            held.ToId[0] = 10;
            held.Kingaku[0] = 4000;
        }
        if (c.damaged) writeBytes(journal, "garbage\r\n");
        else ASSERT_TRUE(hozonSiwake(journal));
        const QByteArray before = readBytes(journal);

        frmNippou2& f = open();
        makeActive(&f);
        {
            MsgBoxScript none;
            f.txd->setFocus();
            retype(f.txd, "3");
            ASSERT_EQ(G().SelDay, 3);
            f.clickCell(0, 1, 0);
            f.Combo2->setListIndex(1); // 花屋, a cash supplier
            pressAtFocus(Qt::Key_Tab);
            typeAtFocus("3000");
            pressAtFocus(Qt::Key_Tab);
            f.Label10_Click(5); // 現金売上
            typeAtFocus("80000");
            pressAtFocus(Qt::Key_Tab);
            f.txd->setFocus();
            retype(f.txd, "10");
            ASSERT_EQ(G().SelDay, 10);
            f.Label10_Click(5);
            typeAtFocus("120000");
            pressAtFocus(Qt::Key_Tab);
            f.Command1->setFocus();
        }
        {
            MsgBoxScript s;
            s.expect(kSave, Msg::Yes, kSaveTitle);
            if (!c.told.isEmpty()) s.expect(c.told, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            spaceAtFocus(); // 戻る
        }
        ASSERT_FALSE(f.isLoaded());
        win.reset();
        ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(G().NippouData[3].Kingaku[5], 80000);
        EXPECT_EQ(G().NippouData[3].Siharai.Kingaku[0], 3000);
        EXPECT_EQ(G().NippouData[10].Kingaku[5], 120000);
        for (int d : {3, 10}) EXPECT_EQ(G().NippouData[size_t(d)].SiwakeMati, c.damaged ? 1 : 2) << d;
        if (c.damaged) {
            EXPECT_EQ(readBytes(journal), before);
            continue;
        }
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        const auto heldDay = [&](int d) { return std::find(c.held.begin(), c.held.end(), d) != c.held.end(); };
        const SiwakeDay& d3 = G().SiwakeData[3];
        const int h3 = heldDay(3) ? 1 : 0;
        ASSERT_EQ(d3.Kensu, h3 + 2);
        if (h3) {
            EXPECT_EQ(d3.Kingaku[0], 4000);
        }
        EXPECT_EQ(d3.ToId[size_t(h3)], 20); // the payout to 花屋
        EXPECT_EQ(d3.Kingaku[size_t(h3)], 3000);
        EXPECT_EQ(d3.Kingaku[size_t(h3 + 1)], 80000);
        EXPECT_EQ(d3.Bikou[size_t(h3 + 1)], "当日分現金売上");
        const SiwakeDay& d10 = G().SiwakeData[10];
        const int h10 = heldDay(10) ? 1 : 0;
        ASSERT_EQ(d10.Kensu, h10 + 1);
        EXPECT_EQ(d10.Kingaku[size_t(h10)], 120000);
        for (int d = 1; d <= 31; ++d)
            if (d != 3 && d != 10) {
                EXPECT_EQ(G().SiwakeData[size_t(d)].Kensu, 0) << d;
            }

        // Opened again on the 10th: its cash sales corrected, saved. The
        // 10th's cash sale is booked anew in its place; the 3rd stays.
        const auto third = std::make_unique<SiwakeDay>(d3);
        frmNippou2& g = open();
        g.txt[5]->setText("130000");
        {
            MsgBoxScript s;
            s.expect(kSave, Msg::Yes, kSaveTitle);
            EXPECT_TRUE(g.Unload());
        }
        win.reset();
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        ASSERT_EQ(G().SiwakeData[10].Kensu, h10 + 1);
        EXPECT_EQ(G().SiwakeData[10].Kingaku[size_t(h10)], 130000);
        ASSERT_EQ(G().SiwakeData[3].Kensu, third->Kensu);
        for (int p = 0; p < third->Kensu; ++p) {
            EXPECT_EQ(G().SiwakeData[3].Kingaku[size_t(p)], third->Kingaku[size_t(p)]);
            EXPECT_EQ(G().SiwakeData[3].NippouNaiyou[size_t(p)], third->NippouNaiyou[size_t(p)]);
        }
    }
}

// A journal month that cannot be read (damaged, or no file at all in its
// place) takes nothing: the day is saved alone, waiting, and the clerk
// hears that its journal lines were not made and how they will be. A write that fails saves nothing and keeps
// the changes.
TEST_F(SalesReport, ADamagedJournalIsNotBookedAndAnUnwritableOneKeepsTheChanges)
{
    const QString journal = month(0, 2024, 4, "u.dat");
    writeBytes(journal, "garbage\r\n");
    QDir().mkpath(month(0, 2024, 5, "u.dat"));
    frmNippou2& f = open();
    for (int m : {4, 5}) {
        SCOPED_TRACE(m);
        f.txt[5]->setText("50000");
        {
            MsgBoxScript s;
            s.expect(kSave, Msg::Yes, kSaveTitle);
            s.expect(kShownDayWaits, Msg::OK);
            f.VSm->stepUp();
        }
        EXPECT_EQ(G().SelMonth, m + 1);
        EXPECT_FALSE(f.changed());
    }
    EXPECT_EQ(readBytes(journal), "garbage\r\n");
    EXPECT_TRUE(QFileInfo(month(0, 2024, 5, "u.dat")).isDir());
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());

    // June: no file fits; neither the day nor its journal is written.
    f.txt[5]->setText("1");
    {
        FileSizeLimit full(8);
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
    }
    EXPECT_EQ(G().SelMonth, 6);
    EXPECT_TRUE(f.changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 6)));
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 6, "u.dat")));
    win.reset();
    for (int m : {4, 5}) {
        ASSERT_EQ(readMonth(0, 2024, m), ReadStatus::Ok);
        EXPECT_EQ(G().NippouData[10].Kingaku[5], 50000) << m;
        EXPECT_EQ(G().NippouData[10].SiwakeMati, 1) << m; // waiting for the next save
    }
}

TEST_F(SalesReport, ThePurchaseJournalLeavesTheReportsMonthDateAndClosingDays)
{
    writeBytes(storeFile(0, "simebi.dat").value(), lines({"0", "0", "0", "20"}));
    writeBytes(storeFile(1, "simebi.dat").value(), lines({"0", "0", "0", "5"}));
    writeMonth(0, 2024, 4, storedLines);
    frmNippou2& f = open();
    EXPECT_EQ(G().SimeCredit, 20);
    const QString caption = f.Label11->text();
    f.txt[5]->setText("4321"); // unsaved
    f.VSd->stepDown();         // the 9th; the 10th gathered into memory only
    whenModalShown([](QWidget* w) {
        auto* j = static_cast<frmSiire*>(w);
        j->Combo5->setListIndex(1); // the journal loads another store
        auto& g = G();
        g.SiireName[3] = "米屋";
        g.SiireId[3] = 30;
        g.SiireCount = 4;
        g.KouzaCount = 1;
        j->Unload();
    });
    f.Command4_Click();
    const auto& g = G();
    EXPECT_EQ(g.SelYear, 2024);
    EXPECT_EQ(g.SelMonth, 4);
    EXPECT_EQ(g.SelDay, 9);
    EXPECT_EQ(g.YusenTenpo, 0);
    EXPECT_EQ(g.SimeCredit, 20);
    EXPECT_EQ(f.Label11->text(), caption);
    EXPECT_EQ(g.NippouData[10].Kingaku[5], 4321);
    EXPECT_EQ(g.NippouData[10].Nyukin.Count, 2);
    ASSERT_EQ(f.Combo2->ListCount(), 5);
    EXPECT_EQ(f.Combo2->List(3), "米屋");
    EXPECT_EQ(f.Combo3->ListCount(), 1);
    EXPECT_TRUE(f.changed());
    // A pick stores the ID of the entry the picker shows.
    f.VSd->stepUp();
    f.clickCell(0, 1, 0);
    f.Combo2->setListIndex(3);
    EXPECT_EQ(f.sales.lines[0].id[0], 30);
}

// The 非課税 cell by keyboard: once Escape has put a tick back, the clerk
// stands on the cell; Space there ticks it as a click on its box does (the
// box open over the cell, Space again unticking it), F2 opens its box, and
// the save stores the tick.
TEST_F(SalesReport, SpaceTicksTheTickCellTheClerkStandsOn)
{
    frmNippou2& f = open();
    makeActive(&f);
    // Space as the keyboard sends it: the press and the release, each to
    // the control with the focus then.
    const auto space = [] {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    };
    f.clickCell(0, 1, 0);
    f.Combo2->setListIndex(1); // a line of 花屋
    f.clickCell(0, 1, 2);
    ASSERT_EQ(QApplication::focusWidget(), f.Check1);
    space();
    EXPECT_EQ(f.Grid2->TextMatrix(1, 2), "◎");
    pressAtFocus(Qt::Key_Escape); // the tick put back
    ASSERT_EQ(QApplication::focusWidget(), f.Grid2);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 2), "");
    EXPECT_EQ(f.sales.lines[0].hikazei[0], 0);

    for (const char* shown : {"◎", "", "◎"}) {
        space();
        ASSERT_EQ(QApplication::focusWidget(), f.Check1);
        EXPECT_EQ(f.Grid2->TextMatrix(1, 2), shown);
        EXPECT_EQ(f.sales.lines[0].hikazei[0], QString(shown).isEmpty() ? 0 : 1);
    }
    pressAtFocus(Qt::Key_Tab); // on to the entry row's picker
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f.Grid2);
    pressAtFocus(Qt::Key_Up);
    pressAtFocus(Qt::Key_Right);
    pressAtFocus(Qt::Key_Right);
    pressAtFocus(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), f.Check1);
    EXPECT_EQ(f.Check1->Value(), 1);
    EXPECT_EQ(f.Grid2->Row(), 1);
    EXPECT_EQ(f.Grid2->Col(), 2);
    pressAtFocus(Qt::Key_Escape);

    MsgBoxScript script;
    script.expect(kSave, Msg::Yes, kSaveTitle);
    f.Command1_Click();
    script.verify();
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Siharai.Count, 1);
    EXPECT_EQ(G().NippouData[10].Siharai.Id[0], 20);
    EXPECT_EQ(G().NippouData[10].Siharai.Hikazei[0], 1);
}

// Enter and Tab walk a grid forward (picker, amount, tick, then the next
// line), Shift+Tab back across the lines, Up and Down one line: the focus
// never leaves the grid.
TEST_F(SalesReport, EnterAndTabWalkAGridAndNeverLeaveIt)
{
    frmNippou2& f = open();
    f.clickCell(0, 1, 0);
    pressKey(f.Combo2, Qt::Key_Tab);
    EXPECT_EQ(f.Grid2->Col(), 1);
    EXPECT_TRUE(f.Text25->isVisibleTo(&f));
    typeKeys(f.Text25, "800"); // taken when the editor is left
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "");
    pressKey(f.Text25, Qt::Key_Tab); // lands in the grid and opens the next line
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "800");
    EXPECT_EQ(f.Grid2->Rows(), 3);
    EXPECT_EQ(f.Grid2->Col(), 2);
    EXPECT_TRUE(f.Check1->isVisibleTo(&f));
    pressKey(f.Check1, Qt::Key_Tab); // past the row's end: the next line's picker
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(f.Grid2->Col(), 0);
    EXPECT_TRUE(f.Combo2->isVisibleTo(&f));
    pressKey(f.Combo2, Qt::Key_Backtab); // back across the row: the line above's tick
    EXPECT_EQ(f.Grid2->Row(), 1);
    EXPECT_EQ(f.Grid2->Col(), 2);
    EXPECT_TRUE(f.Check1->isVisibleTo(&f));
    EXPECT_FALSE(f.Combo2->isVisibleTo(&f));
    pressKey(f.Check1, Qt::Key_Backtab);
    EXPECT_EQ(f.Grid2->Col(), 1);
    EXPECT_TRUE(f.Text25->isVisibleTo(&f));
    // Down in the amount's editor takes the figure and moves one row.
    typeKeys(f.Text25, "900");
    pressKey(f.Text25, Qt::Key_Down);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "900");
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(f.Grid2->Col(), 1);
    EXPECT_TRUE(f.Text25->isVisibleTo(&f));
    pressKey(f.Text25, Qt::Key_Backtab);
    pressKey(f.Combo2, Qt::Key_Tab);
    pressKey(f.Text25, Qt::Key_Backtab); // back one cell
    EXPECT_EQ(f.Grid2->Col(), 0);
    pressKey(f.Combo2, Qt::Key_Tab);
    pressKey(f.Text25, Qt::Key_Tab); // the empty last line: nowhere further
    pressKey(f.Check1, Qt::Key_Tab);
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(f.Grid2->Col(), 2);

    // Enter walks the same way in the credit-sale grid.
    f.clickCell(3, 1, 0);
    pressKey(f.Combo5, Qt::Key_Return);
    EXPECT_EQ(f.Grid5->Col(), 1);
    typeKeys(f.Text4, "3000");
    pressKey(f.Text4, Qt::Key_Return);
    EXPECT_EQ(f.Grid5->Row(), 2);
    EXPECT_EQ(f.Grid5->Col(), 0);
    EXPECT_EQ(f.txm->Text(), " 4");
    EXPECT_EQ(f.txy->Text(), " 2024");
}


// The lines name their entries by ID: back from the credit-customer
// register, where お客様X was renamed and お客様Y deleted, the first line
// shows the new name and the second none, keeping its ID, and the clerk is
// told; back from the journal, whose supplier editor renamed 花屋, the
// payout line shows the new name.
TEST_F(SalesReport, LinesShowTheirEntriesAsTheListsWereLeft)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        d.Siharai.Count = 1;
        d.Siharai.Id[0] = 20;
        d.Siharai.Kingaku[0] = 500;
        d.Urikake.Count = 2;
        d.Urikake.Id[0] = 21;
        d.Urikake.Kingaku[0] = 1000;
        d.Urikake.Id[1] = 22;
        d.Urikake.Kingaku[1] = 2000;
    });
    frmNippou2& f = open();
    makeActive(&f);
    ASSERT_EQ(column(f.Grid5, 0).mid(1, 2), (QStringList{"お客様X", "お客様Y"}));
    whenModalShown([](QWidget* w) {
        auto* e = qobject_cast<frmiin3*>(w);
        ASSERT_NE(e, nullptr);
        makeActive(e);
        MsgBoxScript s;
        e->List1->setListIndex(0);
        s.expect("名前を変更しても過去のデータはそのまま維持されます", Msg::OK);
        renameWith<frmMeibo2>("お客様W");
        e->cmdname[2]->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        makeActive(e); // the register active again as the rename dialog went
        e->List1->setListIndex(1);
        s.expect("補助科目「お客様Y」を一覧から外します。この補助科目に入力した仕訳は削除されずに残りますが、"
                 "仕訳に補助科目の名前が出なくなります。本当に削除しますか？",
                 Msg::OK);
        s.expect("本当に削除しますか？", Msg::OK);
        e->cmdname[1]->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        s.expect("補助科目名に変更があります。保存しますか？", Msg::Yes);
        e->Command6->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    });
    {
        MsgBoxScript s;
        s.expect("選んでいた「お客様Y」は一覧にもうありません。その行は相手の名前がないまま残ります。相手を選び直してください。",
                 Msg::OK, QString(), Msg::OKOnly | Msg::Exclamation);
        f.Command3->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    makeActive(&f);
    EXPECT_EQ(column(f.Grid5, 0).mid(1, 2), (QStringList{"お客様W", ""}));
    EXPECT_EQ(f.sales.lines[3].id[0], 21);
    EXPECT_EQ(f.sales.lines[3].id[1], 22);
    EXPECT_FALSE(f.changed());

    auto old = frmSiire::menuOpener();
    frmSiire::menuOpener() = [](const QString& key) {
        EXPECT_EQ(key, "mnuTItem1");
        G().SiireName[1] = "花店"; // the supplier editor renamed 花屋 (20)
        return true;
    };
    whenModalShown([](QWidget* w) {
        auto* j = static_cast<frmSiire*>(w);
        j->mnuTItem1->trigger();
        j->Unload();
    });
    {
        MsgBoxScript none;
        f.Command4->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    frmSiire::menuOpener() = old;
    EXPECT_EQ(f.Grid2->TextMatrix(1, 0), "花店");
    EXPECT_EQ(f.sales.lines[0].id[0], 20);
}

namespace {

// Two lines in each of the four grids on 10 April: payouts 1100 and 1200,
// deposits 2100 and 2200, withdrawals 3100 and 3200, credit sales 4100 and
// 4200.
void twoLinesEach(Arr<NippouDay, 31>& m)
{
    NippouDay& d = m[10];
    d.Siharai.Count = 2;
    d.Siharai.Id[0] = 10;
    d.Siharai.Id[1] = 20;
    std::array<NippouKingakuList*, 3> others = {&d.Nyukin, &d.Hikidasi, &d.Urikake};
    const std::array<std::array<qint32, 2>, 3> ids = {{{3, 4}, {3, 4}, {21, 22}}};
    for (size_t k = 0; k < 2; ++k) {
        d.Siharai.Kingaku[k] = 1100 + 100 * double(k);
        for (size_t l = 0; l < 3; ++l) {
            others[l]->Count = 2;
            others[l]->Id[k] = ids[l][k];
            others[l]->Kingaku[k] = 1000 * double(l + 2) + 100 + 100 * double(k);
        }
    }
}

} // namespace

// Each grid's 削除 takes only a line the clerk chose, and he sees it: a line
// only passed through by Tab, nothing typed, is not chosen (削除 takes
// nothing); Down, a click, a figure typed choose it; the grid shows the
// line chosen while 削除 has the focus. The clerk works by keys: from the
// grid's 削除 into the grid by Tab, back to 削除 by Ctrl+Shift+Tab, Enter.
// What the delete left is what the month file holds once saved, and the
// journal books the lines left, not the line deleted.
TEST_F(SalesReport, EachDeleteTakesOnlyALineTheClerkChose)
{
    struct GridOf {
        int g;      // the grid (0 payouts, 1 deposits, 2 withdrawals, 3 credit sales)
        int button; // its 削除
        double first;
    };
    const GridOf grids[] = {{0, 1, 1100}, {1, 2, 2100}, {2, 0, 3100}, {3, 3, 4100}};
    enum Path { PassedByTab, TabOnIntoLine2, TabDown, ClickEscape, FigureTyped };
    const std::pair<Path, const char*> paths[] = {
        {PassedByTab, "Tab through line 1, nothing typed"},
        {TabOnIntoLine2, "Tab on into line 2, nothing typed"},
        {TabDown, "Tab in, Down"},
        {ClickEscape, "a click on line 1's amount, Escape"},
        {FigureTyped, "a figure typed on line 1"},
    };
    for (const GridOf& gr : grids) {
        for (const auto& [path, what] : paths) {
            SCOPED_TRACE(testing::Message() << "grid " << gr.g << ": " << what);
            QFile::remove(month(0, 2024, 4, "u.dat"));
            writeMonth(0, 2024, 4, twoLinesEach);
            frmNippou2& f = open();
            makeActive(&f);
            FlexGrid* grid = std::array<FlexGrid*, 4>{f.Grid2, f.Grid3, f.Grid4, f.Grid5}[size_t(gr.g)];
            QPushButton* del = f.Command2[size_t(gr.button)];
            const int cells = gr.g == 0 ? 3 : 2;
            MsgBoxScript script;
            del->setFocus();
            pressAtFocus(Qt::Key_Tab);
            ASSERT_TRUE(isCellEditor(QApplication::focusWidget()));
            ASSERT_EQ(grid->Row(), 1);
            switch (path) {
            case PassedByTab:
                for (int i = 1; i < cells; ++i) pressAtFocus(Qt::Key_Tab);
                break;
            case TabOnIntoLine2:
                for (int i = 0; i < cells; ++i) pressAtFocus(Qt::Key_Tab);
                ASSERT_EQ(grid->Row(), 2);
                break;
            case TabDown: pressAtFocus(Qt::Key_Down); break;
            case ClickEscape:
                clickCell(grid, 1, 1);
                pressAtFocus(Qt::Key_Escape);
                break;
            case FigureTyped:
                pressAtFocus(Qt::Key_Tab);
                typeAtFocus(QString::number(gr.first + 50));
                break;
            }
            QWidget* now = QApplication::focusWidget();
            ASSERT_TRUE(now == grid || (isCellEditor(now) && editorCell(now).sheet == grid));
            EXPECT_GE(grid->Row(), 1);
            pressKey(now, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), del);
            const int chosen = path == TabDown ? 2 : path == ClickEscape || path == FigureTyped ? 1 : -1;
            EXPECT_EQ(grid->chosenRow(), chosen);
            pressAtFocus(Qt::Key_Return);
            std::vector<double> left = {gr.first, gr.first + 100};
            if (path == FigureTyped) left[0] = gr.first + 50;
            if (chosen > 0) left.erase(left.begin() + (chosen - 1));
            EXPECT_EQ(grid->Rows(), int(left.size()) + 2);
            EXPECT_EQ(grid->chosenRow(), -1); // a second press takes nothing
            if (chosen > 0) script.expect(kSave, Msg::Yes, kSaveTitle);
            EXPECT_TRUE(f.Unload());
            win.reset();
            script.verify();
            ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
            const NippouDay& d = G().NippouData[10];
            const NippouKingakuList* list = gr.g == 1 ? &d.Nyukin : gr.g == 2 ? &d.Hikidasi : &d.Urikake;
            const int count = gr.g == 0 ? d.Siharai.Count : list->Count;
            const auto amount = [&](size_t i) { return gr.g == 0 ? d.Siharai.Kingaku[i] : list->Kingaku[i]; };
            ASSERT_EQ(count, int(left.size()));
            for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(amount(i), left[i]) << i;
            if (chosen < 0) continue;
            // The journal books the lines left, not the line deleted.
            ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
            const SiwakeDay& j = G().SiwakeData[10];
            std::vector<double> booked;
            for (int i = 0; i < j.Kensu; ++i) booked.push_back(std::abs(j.Kingaku[size_t(i)]));
            const double gone = chosen == 1 ? (path == FigureTyped ? gr.first + 50 : gr.first) : gr.first + 100;
            EXPECT_EQ(std::count(booked.begin(), booked.end(), gone), 0);
            for (double a : left) EXPECT_EQ(std::count(booked.begin(), booked.end(), a), 1) << a;
        }
    }
}
