// The sales daily report's frame: opening with its lists and defaults, the
// store and date cycle with the save question, closing, and the cases
// without a usable store.
#include "DefaultLists.h"
#include "FlexGridColor.h"
#include "KeyPresses.h"
#include "SalesReportFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TEST_F(SalesReport, OpensOnTodayWithItsListsAndWritesOnlyMissingDefaults)
{
    const QByteArray ty = readBytes(rootFile("ty.dat"));
    frmNippou2& f = open();
    EXPECT_EQ(f.windowTitle(), "A業務日報　　 2024年 4月 10日");
    EXPECT_EQ(f.Label6->text(), "水");
    EXPECT_EQ(f.txd->Text(), " 10");
    EXPECT_FALSE(f.changed());
    // tekiyou.dat was missing: the defaults, the counter raised, ttid.dat written.
    EXPECT_EQ(G().TekiyouCount, 16);
    EXPECT_EQ(G().TekiyouName[3], "売掛金");
    EXPECT_EQ(G().IdTekiyou, 20);
    EXPECT_EQ(G().IdTy, 0);
    EXPECT_TRUE(QFileInfo::exists(rootFile("ttid.dat")));
    EXPECT_EQ(readBytes(rootFile("ty.dat")), ty);
    // Pickers: every supplier then その他, the bank accounts, the credit customers.
    ASSERT_EQ(f.Combo2->ListCount(), 4);
    EXPECT_EQ(f.Combo2->List(3), "その他");
    EXPECT_EQ(f.Combo2->ItemData(3), -1);
    EXPECT_EQ(f.Combo2->ItemData(2), 10);
    EXPECT_EQ(f.Combo4->ListCount(), 2);
    ASSERT_EQ(f.Combo5->ListCount(), 2);
    EXPECT_EQ(f.Combo5->List(0), "お客様X");
    EXPECT_EQ(f.Combo5->ItemData(1), 22);
    EXPECT_EQ(f.UrikakeIdx, (std::vector<qint32>{1, 2}));
    EXPECT_EQ(f.Grid2->Rows(), 2);
    EXPECT_EQ(f.Grid2->cellBackColorAt(1, 2), rgbColor(255, 255, 0));
    // The window fits a 1366 x 768 screen.
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 768);
    EXPECT_LE(f.minimumWidth(), 1366);
    EXPECT_LE(f.minimumHeight(), 768);
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    // Nothing of the month is written by showing it.
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 4)));
}

TEST_F(SalesReport, ADamagedListFileIsKeptAndOnlyTheMissingOneIsCreated)
{
    writeBytes(rootFile("tekiyou.dat"), "x\r\n");
    QFile::remove(rootFile("ty.dat"));
    frmNippou2& f = open();
    (void)f;
    EXPECT_EQ(readBytes(rootFile("tekiyou.dat")), "x\r\n");
    EXPECT_EQ(G().TekiyouCount, 0);
    EXPECT_EQ(G().TyCount, 4);
    EXPECT_EQ(G().IdTy, 10);
    EXPECT_EQ(G().IdTekiyou, 0);
    EXPECT_EQ(yomiTy(rootFile("ty.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().TyName[2], "日払い給料");
}

TEST_F(SalesReport, DayStepsInsideTheMonthAskNothingAndWriteNothing)
{
    frmNippou2& f = open();
    MsgBoxScript none;
    f.txt[5]->setText("1,000");
    EXPECT_EQ(f.txt[5]->Text(), "1000");
    EXPECT_TRUE(f.changed());
    f.VSd->stepUp();
    EXPECT_EQ(G().SelDay, 11);
    EXPECT_EQ(f.txt[5]->Text(), "");
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 1000);
    f.VSd->stepDown();
    EXPECT_EQ(f.txt[5]->Text(), "1000");
    EXPECT_TRUE(f.changed());
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 4)));
    EXPECT_EQ(G().YomiMonth, 4);
}

TEST_F(SalesReport, LeavingTheMonthAsksAndYesNoCancelDoWhatTheySay)
{
    for (int answer : {int(Msg::Cancel), int(Msg::No), int(Msg::Yes)}) {
        SCOPED_TRACE(answer);
        QFile::remove(month(0, 2024, 4));
        QFile::remove(month(0, 2024, 4, "u.dat"));
        frmNippou2& f = open();
        f.txd->setText("30");
        f.txt[5]->setText("1000");
        {
            MsgBoxScript s;
            s.expect(kSave, answer, kSaveTitle, Msg::YesNoCancel | Msg::Question);
            f.VSd->stepUp();
        }
        if (answer == Msg::Cancel) {
            EXPECT_EQ(G().SelDay, 30);
            EXPECT_EQ(f.VSd->Value(), 30);
            EXPECT_EQ(f.txt[5]->Text(), "1000");
            EXPECT_TRUE(f.changed());
            EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 4)));
            win.reset();
            continue;
        }
        EXPECT_EQ(G().SelMonth, 5);
        EXPECT_EQ(G().SelDay, 1);
        EXPECT_FALSE(f.changed());
        EXPECT_EQ(f.windowTitle(), "A業務日報　　 2024年 5月 1日");
        EXPECT_EQ(QFileInfo::exists(month(0, 2024, 4)), answer == Msg::Yes);
        EXPECT_EQ(QFileInfo::exists(month(0, 2024, 4, "u.dat")), answer == Msg::Yes);
        // Back to April: with No the edit is gone, with Yes it was saved.
        f.VSd->stepDown();
        EXPECT_EQ(f.txt[5]->Text(), answer == Msg::Yes ? "1000" : "");
        win.reset();
        if (answer == Msg::Yes) {
            ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
            EXPECT_EQ(G().NippouData[30].Kingaku[5], 1000);
            ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
            EXPECT_EQ(G().SiwakeData[30].Kensu, 1);
            EXPECT_EQ(G().SiwakeData[30].Bikou[0], "当日分現金売上");
        }
    }
}

TEST_F(SalesReport, MonthAndYearMovesWrapAndAYearIsTypedDigitByDigit)
{
    frmNippou2& f = open();
    MsgBoxScript script;
    const auto refuse = [&](TextBox* box, const char* typed, const char* range) {
        SCOPED_TRACE(typed);
        const QString held = box->Text();
        script.expect(QStringLiteral("入力できる値は %1 までです。").arg(QString::fromUtf8(range)), Msg::OK, "Lumora",
                      Msg::OKOnly | Msg::Exclamation);
        box->setText(typed);
        script.verify();
        EXPECT_EQ(box->Text(), held);
    };
    refuse(f.txd, "31", "1 から 30"); // April has no 31st
    EXPECT_EQ(G().SelMonth, 4);
    f.VSm->stepUp();
    f.txd->setText("31");
    EXPECT_EQ(G().SelMonth, 5);
    EXPECT_EQ(G().SelDay, 31);
    f.VSm->stepDown(); // 31 May -> 30 April
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_EQ(G().SelDay, 30);
    refuse(f.txm, "13", "1 から 12");
    EXPECT_EQ(G().SelMonth, 4);
    f.txt[2]->setText("5");
    retype(f.txy, "202", false); // digit by digit: nothing yet
    EXPECT_EQ(G().SelYear, 2024);
    script.expect(kSave, Msg::No, kSaveTitle);
    retype(f.txy, "2023");
    script.verify();
    EXPECT_EQ(G().SelYear, 2023);
    EXPECT_EQ(f.txy->Text(), "2023");
    refuse(f.txy, "10001", "1000 から 9999");
    EXPECT_EQ(G().SelYear, 2023);
    refuse(f.txd, "", "1 から 30"); // left empty: no day; the box shows the day again
    EXPECT_EQ(G().SelDay, 30);
}

TEST_F(SalesReport, AChangedFixedCostAloneIsSaved)
{
    frmNippou2& f = open();
    f.Text1->setText("300,000");
    EXPECT_TRUE(f.changed());
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        EXPECT_TRUE(f.Unload());
    }
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouKoteihi, 300000);
}

TEST_F(SalesReport, ClosingCancelledKeepsTheWindowAndAFailedWriteCancelsTheStep)
{
    frmNippou2& f = open();
    f.txt[5]->setText("1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel, kSaveTitle);
        EXPECT_FALSE(f.Unload());
    }
    EXPECT_TRUE(f.isLoaded());
    // The store folder cannot take the file: the write fails, the changes stay.
    ASSERT_TRUE(QDir(storeFolder(0).value()).removeRecursively());
    writeBytes(dataRoot() + "A", "not a folder");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.Combo1[0]->setListIndex(1);
    }
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_TRUE(f.changed());
    EXPECT_EQ(f.txt[5]->Text(), "1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
    }
    EXPECT_EQ(G().SelMonth, 4);
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        EXPECT_FALSE(f.Unload());
    }
}

TEST_F(SalesReport, StoreChangeAsksForTheStoreShownAndLoadsTheNewOne)
{
    writeMonth(1, 2024, 4, [](Arr<NippouDay, 31>& m) { m[10].Kingaku[5] = 777; });
    frmNippou2& f = open();
    f.txt[5]->setText("1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel, kSaveTitle);
        f.Combo1[0]->setListIndex(1);
    }
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(f.txt[5]->Text(), "1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.Combo1[0]->setListIndex(1);
    }
    EXPECT_EQ(G().YusenTenpo, 1);
    EXPECT_EQ(f.HyoujiTenpo, "B");
    EXPECT_EQ(f.txt[5]->Text(), "777");
    EXPECT_TRUE(QFileInfo::exists(month(0, 2024, 4)));
    EXPECT_FALSE(QFileInfo::exists(storeFile(1, "20244u.dat").value()));
}

TEST_F(SalesReport, WithoutAStoreNothingIsReadOrWritten)
{
    struct Case {
        const char* what;
        QStringList stores;
        int yusen;
    };
    const Case cases[] = {{"no stores", {}, 0}, {"preferred store outside the list", {"A"}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDrive d;
        d.makeStores(c.stores);
        G().TodayY = 2024;
        G().TodayM = 4;
        G().TodayD = 10;
        G().YusenTenpo = c.yusen;
        MsgBoxScript none;
        frmNippou2 f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.windowTitle(), "日報"); // no store's day shown
        EXPECT_FALSE(f.txy->isEnabled());
        EXPECT_FALSE(f.Grid2->isEnabled());
        EXPECT_FALSE(f.Command5->isEnabled());
        EXPECT_TRUE(f.Command1->isEnabled());
        f.txd->setText("11");
        EXPECT_EQ(G().SelDay, 10);
        EXPECT_TRUE(f.Unload());
        const QStringList left = QDir(dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.stores + QStringList{"sample"});
        for (const QString& s : c.stores) EXPECT_TRUE(QDir(dataRoot() + s).isEmpty());
    }
}

TEST_F(SalesReport, AStoreNameReachingOutsideTheRootCountsAsNoStore)
{
    auto& g = G();
    g.TenpoCount = 2;
    g.TenpoName[0] = "../x";
    g.TenpoName[1] = "A";
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    QDir(drive.path()).mkpath("x");
    g.YusenTenpo = 0;
    frmNippou2& f = open();
    EXPECT_EQ(f.windowTitle(), "日報"); // no store's day shown
    EXPECT_FALSE(f.txy->isEnabled());
    EXPECT_EQ(f.Combo1[0]->ListIndex(), -1);
    f.Combo1[0]->setListIndex(1);
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("A業務日報"))) << f.windowTitle().toStdString();
    EXPECT_TRUE(f.txy->isEnabled());
    f.txt[5]->setText("1000");
    f.Combo1[0]->setListIndex(0); // refused: the list goes back, nothing asked
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 1);
    EXPECT_EQ(f.HyoujiTenpo, "A");
    EXPECT_TRUE(QDir(drive.path() + "/x").isEmpty());
}

TEST_F(SalesReport, DayPaymentsAreTakenFromTheRostersAttendees)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        d.Ninzu = 3;
        d.SyukkinId[0] = 11;
        d.Hibarai[0] = 3000;
        d.SyukkinId[1] = 99;
        d.Hibarai[1] = 5000;
        d.SyukkinId[2] = 12;
        d.Hibarai[2] = 2000;
        d.Kingaku[1] = 100; // a stored total keeps its place on showing
        d.Tenki = 9;        // outside the weather list
        d.Tantou = 7;
    });
    frmNippou2& f = open();
    EXPECT_EQ(f.txt[1]->Text(), "100");
    EXPECT_EQ(f.Combo1[1]->ListIndex(), -1);
    EXPECT_EQ(f.Combo1[2]->ListIndex(), 0);
    EXPECT_FALSE(f.changed());
    f.Command6_Click();
    EXPECT_EQ(f.txt[1]->Text(), "5000");
    EXPECT_EQ(f.Label10[1]->text(), "5,000");
    EXPECT_TRUE(f.changed());
}

// A stored day with fractions, negatives, zeros and the largest figures its
// field holds shows each whole with its sign (累計総売上 the sum of its days,
// as stored); a save the day took no part
// in (another day visited, a button that changes nothing) writes the month
// file back byte for byte.
TEST_F(SalesReport, AStoredDayShowsWholeAndIsSavedBackAsItWasRead)
{
    const std::pair<double, const char*> held[] = {
        {1234.5, "1,235"}, {-40, "-40"}, {0.3, "0"}, {999999999999999, "999,999,999,999,999"},
        {-999999999999999, "-999,999,999,999,999"}, {7, "7"}, {0, "0"}};
    // 累計総売上 (box 22) holds what its days make, the month's sales up to
    // the day (box 7 of day 10 alone).
    auto heldOf = [&](int box) { return held[size_t(box == 22 ? 7 : box) % std::size(held)]; };
    writeMonth(
        0, 2024, 4,
        [&](Arr<NippouDay, 31>& m) {
            for (int i = 0; i < 39; ++i) m[10].Kingaku[size_t(i)] = heldOf(i).first;
            m[10].Kingaku[23] = 7.5;
            m[10].Tenki = 1;
            m[10].Tantou = 7;
            m[11].Kingaku[25] = 500; // entered: day 10's balance is no default for it
            m[11].Kingaku[22] = heldOf(7).first; // the month's sales up to day 11: day 10's
        },
        90000.5, -1.25);
    const QByteArray before = readBytes(month(0, 2024, 4));
    frmNippou2& f = open();
    for (int i = 0; i < 39; ++i) {
        if (i != 12 && i != 13 && i != 14 && i != 17 && i != 20 && i != 23) {
            EXPECT_EQ(f.Label10[size_t(i)]->text(), QString::fromUtf8(heldOf(i).second)) << i;
        }
    }
    EXPECT_EQ(f.Label10[12]->text(), "7");
    EXPECT_EQ(f.Label10[14]->text(), "1235");
    EXPECT_EQ(f.txt[23]->Text(), "7.5");
    EXPECT_EQ(f.Text1->Text(), "90000.5");
    EXPECT_FALSE(f.changed());
    f.VSd->stepUp();
    f.Command6_Click(); // no attendee rows: box 1 stays 0
    EXPECT_FALSE(f.changed());
    // Saved as it stands, every day as it was read.
    f.preHozon();
    ASSERT_TRUE(f.hozon());
    EXPECT_EQ(readBytes(month(0, 2024, 4)), before);
    {
        MsgBoxScript none; // nothing differs from the file
        EXPECT_TRUE(f.Unload());
    }
    win.reset();
    EXPECT_EQ(readBytes(month(0, 2024, 4)), before);

    // Typed into one box ("本部へ入金"): the save writes what was typed and
    // what its row computes (閉店後出金合計, 最終残高); every other box of the
    // day stays as stored.
    frmNippou2& g = open();
    g.txt[29]->setText("2000");
    EXPECT_EQ(g.Label10[29]->text(), "2,000");
    ASSERT_TRUE(g.changed());
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        EXPECT_TRUE(g.Unload());
    }
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    const NippouDay& saved = G().NippouData[10];
    const double v33 = 2000 + heldOf(30).first + heldOf(32).first;
    EXPECT_EQ(saved.Kingaku[29], 2000);
    EXPECT_EQ(saved.Kingaku[33], v33);
    EXPECT_EQ(saved.Kingaku[28], heldOf(31).first - v33);
    for (int i = 0; i < 39; ++i) {
        if (i != 23 && i != 28 && i != 29 && i != 33) {
            EXPECT_EQ(saved.Kingaku[size_t(i)], heldOf(i).first) << i;
        }
    }
    EXPECT_EQ(saved.Kingaku[23], 7.5);
    EXPECT_EQ(G().NippouKoteihi, 90000.5);
    EXPECT_EQ(G().NippouJikyu, -1.25);
}

TEST_F(SalesReport, EnterTravelsThroughTheBoxes)
{
    frmNippou2& f = open();
    f.Label10_Click(16);
    EXPECT_TRUE(f.txt[16]->isVisibleTo(&f));
    f.txt_KeyDown(16, 13);
    EXPECT_EQ(f.TugiIdx, 23);
    f.txt_KeyDown(38, 13); // boxes 25..38 open the last target again
    EXPECT_EQ(f.TugiIdx, 23);
    f.txt_LostFocus(16);
    EXPECT_FALSE(f.txt[16]->isVisibleTo(&f));
}

TEST_F(SalesReport, DayOneStartsFromThePreviousMonthsLastFinalBalance)
{
    // Days that only carried cash: 前日残現金 and the balances from it.
    auto carried = [](NippouDay& d, double cash) {
        for (int i : {25, 27, 31, 28}) d.Kingaku[size_t(i)] = cash;
    };
    writeMonth(0, 2024, 2, [&](Arr<NippouDay, 31>& m) {
        carried(m[29], 1234);
        carried(m[31], 9999); // a day February lacks
    });
    writeMonth(0, 2024, 3, [&](Arr<NippouDay, 31>& m) { carried(m[31], 900); });
    frmNippou2& f = open();
    MsgBoxScript none;
    f.txd->setText("1");
    EXPECT_EQ(f.ZengetuMonth, 3);
    EXPECT_EQ(f.txt[25]->Text(), "900");
    EXPECT_EQ(f.txt[27]->Text(), "900");
    EXPECT_EQ(f.Label6->text(), "月");
    f.VSm->stepDown();
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(f.txt[25]->Text(), "1234");
    EXPECT_FALSE(f.changed());
    f.VSm->stepDown(); // January: December 2023 has no file
    EXPECT_EQ(f.txt[25]->Text(), "");
    EXPECT_EQ(f.Label10[25]->text(), "0");
}

TEST_F(SalesReport, ATypedMonthIsTakenWhenCompleteAfterOneSaveQuestion)
{
    frmNippou2& f = open();
    f.txt[5]->setText("1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::No, kSaveTitle);
        retype(f.txm, "12");
    }
    EXPECT_EQ(G().SelYear, 2024);
    EXPECT_EQ(G().SelMonth, 12);
    EXPECT_EQ(G().SelDay, 10);
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 1)));
    EXPECT_FALSE(QFileInfo::exists(month(0, 2024, 4)));
    {
        MsgBoxScript s;
        for (int i = 0; i < 3; ++i) s.expect("入力できる値は 1000 から 9999 までです。", Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        for (const char* y : {"202", "0"}) retype(f.txy, y);
        f.txy->setText("10000"); // typed digit by digit it would pass through the year 1000
    }
    EXPECT_EQ(G().SelYear, 2024);
    EXPECT_EQ(G().SelMonth, 12);
}

// A wheel notch over 天気 with the clerk in the day box: the weather stays,
// the day is not changed, and closing asks nothing.
TEST_F(SalesReport, AWheelTurnOverTheWeatherChangesNothing)
{
    frmNippou2& f = open();
    makeActive(&f);
    const int weather = f.Combo1[1]->ListIndex();
    f.txd->setFocus(Qt::TabFocusReason);
    for (int notches : {-1, 1}) turnWheel(f.Combo1[1], notches);
    EXPECT_EQ(f.Combo1[1]->ListIndex(), weather);
    EXPECT_EQ(QApplication::focusWidget(), f.txd);
    EXPECT_FALSE(f.changed());
    MsgBoxScript none;
    EXPECT_TRUE(f.Unload());
    win.reset();
}
