#include "CellEditor.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "TypedNumber.h"
#include "frmNippouFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>
#include <QSet>

namespace {

QStringList datFilesUnder(const QString& root)
{
    QStringList l;
    QDirIterator it(root, {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(root).relativeFilePath(it.next());
    l.sort();
    return l;
}

} // namespace

TEST_F(frmNippouTest, WithoutStoresTheWindowDoesNotOpen)
{
    QFile::remove(drive.path() + "/vorndal/misena.dat");
    MsgBoxScript s;
    s.expect("先に店舗を登録する必要があります。", Msg::OK);
    frmNippou f;
    EXPECT_FALSE(f.showModeless());
}

TEST_F(frmNippouTest, AnInvalidPreferredStoreLoadsAndWritesNothing)
{
    G().YusenTenpo = 5;
    const QStringList before = datFilesUnder(drive.path());
    {
        frmNippou f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Combo1[0]->ListIndex(), -1);
        EXPECT_EQ(f.windowTitle(), QString("日報")); // no store's day shown
        f.VSm->stepUp(); // April: nothing asked, nothing read
        f.Combo1[1]->setListIndex(2);
        f.Command2_Click(0);
        EXPECT_FALSE(f.changed());
        EXPECT_EQ(G().SelMonth, 4);
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(datFilesUnder(drive.path()), before);
    EXPECT_EQ(G().YusenTenpo, 5);
}

TEST_F(frmNippouTest, DayMovesGatherAndMonthChangesAsk)
{
    frmNippou f;
    open(f);
    EXPECT_EQ(f.windowTitle(), QString("A業務日報　　 2026年 3月 5日"));
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_EQ(f.Grid1->Cols(), 11);
    EXPECT_EQ(f.Grid1->TextMatrix(0, 10), "フード");
    EXPECT_EQ(f.Combo2[0]->ListCount(), 3); // current employees only
    pick(f, 1, 1);                           // ゆな
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "ゆな");
    EXPECT_EQ(f.day().id(attendance::Attendees, 0), 103);
    EXPECT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), "2");
    type(f, 1, 3, "7.5");
    type(f, 1, 8, "5,000");
    type(f, 1, 9, "2");
    type(f, 2, 3, "3.25"); // hours without a name: totalled, not stored
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "10.75");
    EXPECT_EQ(f.Grid6->TextMatrix(1, 8), "5000");
    f.Combo1[1]->setListIndex(2);
    f.Combo1[2]->setListIndex(1);
    EXPECT_TRUE(f.changed());

    {
        MsgBoxScript s;
        s.expect(kPullIn, Msg::No); // day 6 is empty
        f.VSd->stepUp();
    }
    EXPECT_EQ(G().SelDay, 6);
    EXPECT_FALSE(QFile::exists(monthPath("A", 2026, 3)));
    const NippouDay& d5 = G().NippouData[5];
    EXPECT_EQ(d5.Ninzu, 1);
    EXPECT_EQ(d5.Jikan[0], 7.5);
    EXPECT_EQ(d5.Hibarai[0], 5000);
    EXPECT_EQ(d5.OrderSu[0][0], 2.0f);
    EXPECT_EQ(d5.OrderId[0], 5);
    EXPECT_EQ(d5.OrderId[1], 6);
    EXPECT_EQ(d5.Tenki, 2);
    EXPECT_EQ(d5.Tantou, 9);

    f.VSd->stepDown(); // back to day 5: shown with its edits, nothing asked
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "ゆな");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "7.5");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 9), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "");
    EXPECT_EQ(f.Combo1[1]->ListIndex(), 2);
    EXPECT_EQ(f.Combo1[2]->ListIndex(), 1);

    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel, "確認");
        f.VSm->stepUp();
    }
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(f.VSm->Value(), 3);
    EXPECT_TRUE(f.changed());
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_FALSE(f.changed());
    {
        // Read apart: the window holds April in the shared month.
        auto march = std::make_unique<MonthState>();
        ASSERT_EQ(readNippouInto(monthPath("A", 2026, 3), *march), ReadStatus::Ok);
        EXPECT_EQ(march->NippouData[5].SyukkinId[0], 103);
        EXPECT_EQ(march->NippouData[5].Hibarai[0], 5000);
        EXPECT_EQ(march->NippouData[5].Tantou, 9);
    }

    // No discards: the month is read afresh from the file.
    f.VSm->stepDown(); // nothing edited in April: nothing asked
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "ゆな");
    type(f, 1, 4, "3");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::No);
        s.expect(kPullIn, Msg::No);
        f.VSy->stepUp();
    }
    EXPECT_EQ(G().SelYear, 2027);
    readMonth("A", 2026, 3);
    EXPECT_EQ(G().NippouData[5].Honsimei[0], 0);
}

TEST_F(frmNippouTest, AStoreChangeSavesIntoTheOldStoresFolder)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel);
        f.Combo1[0]->setListIndex(1);
    }
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(f.windowTitle(), QString("A業務日報　　 2026年 3月 5日")); // still store A's day
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        s.expect(kPullIn, Msg::No);
        f.Combo1[0]->setListIndex(1);
    }
    EXPECT_EQ(G().YusenTenpo, 1);
    EXPECT_TRUE(QFile::exists(monthPath("A", 2026, 3)));
    EXPECT_FALSE(QFile::exists(monthPath("B", 2026, 3)));
    EXPECT_EQ(f.Grid1->Rows(), 2); // store B has no roster and no day
    EXPECT_EQ(f.Grid1->Cols(), 9);  // nor order items
}

// A store of an older list named with a trailing dot ("A.") opens its data
// in the folder without it ("A", the one the older program's system made),
// and its month is saved there. (The save went to a folder "A.", which did
// not exist, so it failed.)
TEST_F(frmNippouTest, AnOlderStoresNameWithATrailingDotOpensAndSavesTheFolderWithoutIt)
{
    G().TenpoName[0] = "A.";
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい"); // the roster of folder A
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    readMonth("A", 2026, 3);
    EXPECT_EQ(G().NippouData[5].SyukkinId[0], 101);
    EXPECT_FALSE(QFileInfo::exists(drive.path() + "/vorndal/A."));
}

TEST_F(frmNippouTest, AFailedWriteKeepsTheEditsAndCancelsTheMove)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    QDir(drive.path() + "/vorndal/A").removeRecursively();
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        f.VSm->stepUp();
    }
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_TRUE(f.changed());
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        EXPECT_FALSE(f.Unload()); // closing is cancelled too
    }
    QDir().mkpath(drive.path() + "/vorndal/A");
    MsgBoxScript s;
    s.expect(kSave, Msg::Yes);
    EXPECT_TRUE(f.Unload());
    EXPECT_TRUE(QFile::exists(monthPath("A", 2026, 3)));
}

// A damaged month shows nothing of the older name's file beside it and is
// saved over only when the clerk says so: No keeps the file and the edits,
// Yes saves them and the damaged content stays in its copy.
TEST_F(frmNippouTest, ADamagedMonthIsShownEmptyAndSavedOverOnlyWhenTheClerkSaysSo)
{
    auto& g = G();
    clearNippouData();
    g.NippouData[5].Ninzu = 1;
    g.NippouData[5].SyukkinId[0] = 103;
    ASSERT_TRUE(hozonNippou(drive.path() + "/vorndal/A/ 2026 3.dat"));
    const QByteArray damaged = "1500\r\nx\r\n";
    writeBytes(monthPath("A", 2026, 3), damaged);
    frmNippou f;
    open(f); // day 5 is empty: the pull-in is offered
    EXPECT_EQ(drive.damagedNotices, QStringList{monthPath("A", 2026, 3)});
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "");
    pick(f, 1, 0);
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        f.VSm->stepUp();
    }
    // The save asks first; No writes nothing and the window stays on the
    // month with its edits.
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{monthPath("A", 2026, 3)});
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_TRUE(f.changed());
    EXPECT_EQ(readBytes(monthPath("A", 2026, 3)), damaged);
    // Yes saves what the window shows; the damaged content stays in its copy.
    drive.saveOverDamagedAnswer = true;
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        s.expect(kPullIn, Msg::No); // the next month's empty day
        f.VSm->stepUp();
    }
    EXPECT_EQ(drive.saveOverDamagedQuestions.size(), 2);
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_FALSE(f.changed());
    EXPECT_NE(readBytes(monthPath("A", 2026, 3)), damaged);
    EXPECT_EQ(readBytes(keptDamagedCopy(monthPath("A", 2026, 3))), damaged);
    EXPECT_TRUE(f.Unload());
}

TEST_F(frmNippouTest, TypingAYearMovesOnlyAtFourDigits)
{
    frmNippou f;
    open(f);
    EXPECT_EQ(f.VSy->Min(), 1000);
    MsgBoxScript s;
    s.expect(kPullIn, Msg::No);
    retype(f.txy, "2025", false);
    EXPECT_EQ(G().SelYear, 2026); // the digits wait for Enter
    pressKey(f.txy, Qt::Key_Return);
    EXPECT_EQ(G().SelYear, 2025);
}

TEST_F(frmNippouTest, PullInFromASavedPlan)
{
    auto& g = G();
    g.SifCount = 4;
    const qint32 ids[4] = {103, 101, 102, 555};
    for (int i = 0; i < 4; ++i) {
        g.SifId[i] = ids[i];
        g.SifData[i].KinmuId[5] = 12;
    }
    auto times = [&](int i, qint16 kind, qint16 sh, qint16 sm, qint16 eh, qint16 em) {
        auto& s = g.SifData[i];
        s.KinmuId[5] = kind;
        s.SyukkinJi[5] = sh;
        s.SyukkinFun[5] = sm;
        s.TaisyutuJi[5] = eh;
        s.TaisyutuFun[5] = em;
    };
    times(0, 12, 20, 0, 2, 0);   // standard times of 遅
    times(1, 11, 19, 0, 23, 59); // 早 with another end
    g.SifData[3].KinmuId[5] = 11; // not in the roster: not pulled in
    g.SifData[2].KinmuId[5] = 11; // has left: not pulled in
    ASSERT_TRUE(hozonSif(drive.path() + "/vorndal/A/sif20263.dat"));
    g.SifCount = 0;

    frmNippou f;
    {
        MsgBoxScript s;
        s.expect(kPullIn, Msg::Yes, "吸い上げ確認");
        ASSERT_TRUE(f.showModeless());
    }
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "ゆな");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8("遅 20: 0～ 2: 0"));
    EXPECT_EQ(f.Grid1->cellForeColorAt(1, 2), qbColor(1));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), " 6");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), QString::fromUtf8("(早) 19: 0～ 23: 59"));
    EXPECT_EQ(f.Grid1->cellForeColorAt(2, 2), qbColor(0));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 3), " 4.9");
    EXPECT_EQ(f.Grid1->TextMatrix(3, 0), "3");
    EXPECT_TRUE(f.changed());
    f.preHozon();
    EXPECT_EQ(g.NippouData[5].SyukkinId[0], 103);
    EXPECT_EQ(g.NippouData[5].SyukkinId[1], 101);
    EXPECT_EQ(g.NippouData[5].Ninzu, 2);
    EXPECT_EQ(g.NippouData[5].Jikan[0], 6);
    EXPECT_EQ(g.NippouData[5].KinmuNaiyou[1], QString::fromUtf8("(早) 19: 0～ 23: 59"));

    // A deleted kind: "H" before the times.
    clearKinmu();
    ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    s.expect(kPullIn, Msg::Yes);
    f.Combo1[0]->setListIndex(1);
    s.expect(kPullIn, Msg::Yes);
    f.Combo1[0]->setListIndex(0);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8("H 20: 0～ 2: 0"));
}

// A work-kind ID that two entries of the store's list hold is the first of
// them, as the shift table shows it: the pulled-in row's mark, its
// brackets for other times and its colour are the first kind's.
TEST_F(frmNippouTest, PullInTakesTheFirstKindOfAnIdHeldTwice)
{
    auto& g = G();
    addKind(2, 11, "深", 22, 0, 4, 0); // the ID of 早, kind 0
    g.KinmuCount = 3;
    ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
    clearSifData();
    g.SifCount = 2;
    g.SifId[0] = 101;
    g.SifId[1] = 103;
    const auto plan = [&](int i, qint16 sh, qint16 eh) {
        auto& s = g.SifData[i];
        s.KinmuId[5] = 11;
        s.SyukkinJi[5] = sh;
        s.TaisyutuJi[5] = eh;
    };
    plan(0, 19, 23); // the standard times of 早
    plan(1, 22, 4);  // those of the second kind holding its ID
    ASSERT_TRUE(hozonSif(drive.path() + "/vorndal/A/sif20263.dat"));
    g.SifCount = 0;

    frmNippou f;
    {
        MsgBoxScript s;
        s.expect(kPullIn, Msg::Yes, "吸い上げ確認");
        ASSERT_TRUE(f.showModeless());
    }
    ASSERT_EQ(f.Grid1->Rows(), 4); // the two rows and the row for the next
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8("早 19: 0～ 23: 0"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), QString::fromUtf8("(早) 22: 0～ 4: 0"));
    for (int r : {1, 2}) EXPECT_EQ(f.Grid1->cellForeColorAt(r, 2), qbColor(0)) << r;
}

TEST_F(frmNippouTest, RowsOfEmployeesNoLongerInTheRosterKeepTheirValues)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 3;
    d.SyukkinId = {};
    d.SyukkinId[0] = 101;
    d.SyukkinId[1] = 999;
    d.SyukkinId[2] = 102; // has left, still in the roster
    d.Jikan[1] = 6;
    d.Hibarai[1] = 3000;
    d.OrderId[0] = 6;
    d.OrderId[1] = 5;
    d.OrderSu[1][0] = 4; // column 0 belongs to item 6 (フード)
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 998;
    d.Tikoku.Value[0] = 15;
    d.Tenki = 9;  // outside the weather list
    d.Tantou = 42; // no such manager
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "(ID 999)");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 8), "3000");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 10), "4");
    EXPECT_EQ(f.Grid1->TextMatrix(3, 1), "めい");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 0), "(ID 998)");
    EXPECT_EQ(f.Combo1[1]->ListIndex(), -1);
    EXPECT_EQ(f.Combo1[2]->ListIndex(), -1);
    MsgBoxScript s;
    s.expect(kPullIn, Msg::No);
    f.VSd->stepUp();
    const auto& g5 = G().NippouData[5];
    EXPECT_EQ(g5.Ninzu, 3);
    EXPECT_EQ(g5.SyukkinId[1], 999);
    EXPECT_EQ(g5.Hibarai[1], 3000);
    EXPECT_EQ(g5.OrderSu[1][1], 4.0f);
    EXPECT_EQ(g5.Tikoku.Count, 1);
    EXPECT_EQ(g5.Tikoku.Id[0], 998);
    EXPECT_EQ(g5.Tenki, 9);
}

TEST_F(frmNippouTest, PickersCheckByIdAndThePresetWritesNothing)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0); // the first あい (101)
    pick(f, 2, 2); // the second あい (104): another person, allowed
    EXPECT_EQ(f.day().id(attendance::Attendees, 1), 104);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "あい");
    // Clicking row 2 presets its own employee and writes nothing.
    click(f.Grid1, 2, 1, [&] { f.Grid1_Click(); });
    EXPECT_EQ(f.Combo2[0]->ListIndex(), 2);
    EXPECT_EQ(f.day().id(attendance::Attendees, 1), 104);
    {
        MsgBoxScript s;
        s.expect("同じ名前があります", Msg::OK);
        f.Combo2[0]->setListIndex(0); // 101 stands on row 1
    }
    EXPECT_EQ(f.Combo2[0]->ListIndex(), -1);
    EXPECT_EQ(f.day().id(attendance::Attendees, 1), 104);
    // Fine lists are checked on their own; Enter opens the value editor.
    click(f.Grid2, 1, 0, [&] { f.Grid2_Click(); });
    f.Combo2[1]->setListIndex(0);
    EXPECT_EQ(f.day().id(attendance::Tikoku, 0), 101);
    EXPECT_EQ(f.Grid2->Rows(), 3);
    f.Combo2_KeyDown(1, 13);
    EXPECT_TRUE(f.Text25->isVisibleTo(&f));
    f.Text25->setText("2");
    f.preHozon();
    EXPECT_EQ(G().NippouData[5].Tikoku.Value[0], 2);
}

TEST_F(frmNippouTest, DeletingARowMovesTheRowsBelowWithTheirIds)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    pick(f, 2, 1);
    pick(f, 3, 2);
    type(f, 3, 8, "2000");
    click(f.Grid1, 2, 0, [] {}); // the clerk chooses row 2
    {
        MsgBoxScript s;
        s.expect("本当に削除しますか", Msg::No, "削除確認");
        f.Command2_Click(0);
    }
    EXPECT_EQ(f.Grid1->Rows(), 5);
    {
        MsgBoxScript s;
        s.expect("本当に削除しますか", Msg::Yes, "削除確認");
        f.Command2_Click(0);
    }
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "あい");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 8), "2000");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(3, 0), "3");
    EXPECT_EQ(f.Grid1->TextMatrix(3, 1), "");
    EXPECT_EQ(f.day().id(attendance::Attendees, 1), 104);
    EXPECT_EQ(f.Grid6->TextMatrix(1, 8), "2000");
    // The entry row is never deleted.
    click(f.Grid1, 3, 0, [] {});
    f.Command2_Click(0);
    EXPECT_EQ(f.Grid1->Rows(), 4);
}

TEST_F(frmNippouTest, ADayWithMoreThan101AttendeesKeepsToTheRecordsRoom)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 201;
    for (int i = 0; i < 201; ++i) {
        d.SyukkinId[i] = 101;
        d.Jikan[i] = 1;
    }
    d.OrderId[0] = 5;
    d.OrderSu[100][0] = 3;
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    ASSERT_EQ(f.Grid1->Rows(), 203);
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "201");
    EXPECT_EQ(f.Grid1->TextMatrix(101, 9), "3");
    {
        MsgBoxScript s;
        s.expect("オーダー数は101人目までの出勤者にしか入力できません。", Msg::OK);
        type(f, 102, 9, "1");
    }
    EXPECT_EQ(f.Grid1->TextMatrix(102, 9), "");
    {
        MsgBoxScript s;
        s.expect("出勤者は1日201人までです。これ以上は追加できません。", Msg::OK);
        type(f, 202, 3, "5");
    }
    EXPECT_EQ(f.Grid1->Rows(), 203);
    EXPECT_EQ(f.Grid1->TextMatrix(202, 3), "");
    {
        MsgBoxScript s;
        s.expect("出勤者は1日201人までです。これ以上は追加できません。", Msg::OK);
        pick(f, 202, 2);
    }
    EXPECT_EQ(f.Grid1->TextMatrix(202, 1), "");
    f.preHozon();
    EXPECT_EQ(d.Ninzu, 201);
    EXPECT_EQ(d.OrderSu[100][0], 3.0f);
}

TEST_F(frmNippouTest, TryOutsComputeTheReserveAndTheTotal)
{
    frmNippou f;
    open(f);
    click(f.Grid7, 1, 1, [&] { f.Grid7_Click(); });
    f.Text2->setText("100");
    EXPECT_EQ(f.Grid7->TextMatrix(1, 2), "10");
    EXPECT_EQ(f.Grid7->TextMatrix(1, 3), "90");
    EXPECT_EQ(f.Grid7->Rows(), 3);
    click(f.Grid7, 2, 3, [&] { f.Grid7_Click(); });
    f.Text1->setText("207");
    EXPECT_EQ(f.Grid7->TextMatrix(2, 1), "230");
    EXPECT_EQ(f.Grid7->TextMatrix(2, 2), "23");
    EXPECT_EQ(f.Text3->Text(), "297");
    f.preHozon();
    const auto& t = G().NippouData[5].Taiken;
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(t.Sougaku[1], 230);
    EXPECT_EQ(t.Zeinuki[0], 90);

    // At a rate of 100 % the editor does not open.
    G().KyuKingaku[18] = 100;
    MsgBoxScript s;
    s.expect("納税準備金の率が100%以上のため体験入店費を計算できません。給料設定を確認してください。", Msg::OK);
    click(f.Grid7, 2, 3, [&] { f.Grid7_Click(); });
    EXPECT_FALSE(f.Text1->isVisibleTo(&f));
}

TEST_F(frmNippouTest, BulkInputAddsAndOverwritesByEmployee)
{
    frmNippou f;
    open(f);
    pick(f, 1, 2); // the second あい (104)
    type(f, 1, 4, "2");
    f.Command4_Click();
    EXPECT_TRUE(f.Picture1->isVisibleTo(&f));
    ASSERT_EQ(f.Grid8->Rows(), 4);
    EXPECT_EQ(f.Grid8->TextMatrix(1, 0), "C1");
    auto mark = [&](int r) { click(f.Grid8, r, 1, [&] { f.Grid8_Click(); }); };
    auto time = [&](int r, int c, const QString& v) {
        click(f.Grid8, r, c, [&] { f.Grid8_Click(); });
        f.Text4->setText(v);
    };
    mark(1);
    mark(3);
    time(1, 3, "20");
    f.Text4_KeyDown(13);
    f.Text4->setText("0");
    f.Text4_KeyDown(13);
    f.Text4->setText("2");
    f.Text4_KeyDown(13);
    f.Text4->setText("30");
    time(3, 3, "18");
    time(3, 5, "26");
    f.Command6_Click();
    EXPECT_FALSE(f.Picture1->isVisibleTo(&f));
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), ""); // 104 was listed: unchanged
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "あい");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), QString::fromUtf8(" 20: 0～ 2: 30"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 3), "6.5");
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "6.5");
    EXPECT_EQ(f.day().id(attendance::Attendees, 1), 101);
    EXPECT_EQ(f.Grid1->TextMatrix(3, 0), "3");

    f.Command4_Click();
    f.Command7_Click(); // rewrites the rows of both marked employees
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8(" 18: 0～ 26: 0"));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "8.");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "2");
    EXPECT_EQ(f.day().id(attendance::Attendees, 0), 104);
    EXPECT_TRUE(f.changed());
}

// Escape while the bulk-input panel shows presses its キャンセル: the panel
// closes and nothing is added; with the panel closed Escape closes nothing.
TEST_F(frmNippouTest, EscapeClosesTheBulkInputPanelAsItsCancelDoes)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    const int rows = f.Grid1->Rows();
    f.Command4_Click();
    ASSERT_TRUE(f.Picture1->isVisibleTo(&f));
    click(f.Grid8, 1, 1, [&] { f.Grid8_Click(); }); // an employee marked
    f.Grid8->setFocus();
    MsgBoxScript none;
    pressKey(f.Grid8, Qt::Key_Escape);
    EXPECT_FALSE(f.Picture1->isVisibleTo(&f));
    EXPECT_EQ(f.Grid1->Rows(), rows);
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at && at->window() == &f);
    pressKey(at, Qt::Key_Escape);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.changed());
}

// The bulk-input panel holds the keys while it shows: Space on 出勤者一括入力
// puts the focus inside it; Tab and Shift+Tab (twelve each, through its
// list's cells too) stay inside it; Escape closes it and the focus is back
// on 出勤者一括入力.
TEST_F(frmNippouTest, TheBulkInputPanelHoldsTheKeysWhileItShows)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    const auto inPanel = [&f] {
        QWidget* at = QApplication::focusWidget();
        return at && f.Picture1->isAncestorOf(at);
    };
    f.Command4->setFocus();
    pressKey(f.Command4, Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(f.Command4, &release);
    ASSERT_TRUE(f.Picture1->isVisibleTo(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.Command7); // 上書き追加
    MsgBoxScript none;
    QSet<QWidget*> reached;
    for (bool forward : {true, false})
        for (int i = 0; i < 12; ++i) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_TRUE(at);
            pressKey(at, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            ASSERT_TRUE(inPanel()) << (forward ? "Tab " : "Shift+Tab ") << i + 1;
            reached << (isCellEditor(QApplication::focusWidget()) ? f.Grid8 : QApplication::focusWidget());
        }
    EXPECT_EQ(reached, (QSet<QWidget*>{f.Command7, f.Command6, f.Command5, f.Grid8}));
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(f.Picture1->isVisibleTo(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.Command4);
    EXPECT_FALSE(f.changed());
}

// The bulk list worked by keys alone: Tab into it stands on the first
// row's 勤務, Space marks it, Tab walks the times and on to the next row's
// 勤務, where Enter marks; Space again clears a mark. 上書き追加 pressed by
// Space adds the marked rows with their times, and the day keeps them.
TEST_F(frmNippouTest, TheBulkListIsMarkedAndAddedByKeys)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    f.Command4->setFocus();
    spaceAtFocus();
    ASSERT_TRUE(f.Picture1->isVisibleTo(&f));
    ASSERT_EQ(f.Grid8->Rows(), 4); // あい 101, ゆな 103, あい 104
    MsgBoxScript none;
    for (int i = 0; i < 3; ++i) pressAtFocus(Qt::Key_Tab); // 上書き追加, 追加, キャンセル, the list
    ASSERT_EQ(QApplication::focusWidget(), f.Grid8);
    ASSERT_EQ(f.Grid8->Row(), 1);
    ASSERT_EQ(f.Grid8->Col(), 1);
    const struct {
        int markKey;
        const char* times[4];
    } rows[] = {{Qt::Key_Space, {"20", "0", "2", "30"}}, {Qt::Key_Return, {"19", "0", "23", "0"}},
                {0, {"21", "0", "1", "0"}}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(QApplication::focusWidget(), f.Grid8); // on the row's 勤務, no editor open
        ASSERT_EQ(f.Grid8->Row(), r);
        ASSERT_EQ(f.Grid8->Col(), 1);
        const auto& row = rows[r - 1];
        if (row.markKey) {
            pressAtFocus(row.markKey);
        } else { // marked and cleared
            pressAtFocus(Qt::Key_Space);
            EXPECT_EQ(f.Grid8->TextMatrix(r, 1), "◎");
            pressAtFocus(Qt::Key_Space);
        }
        EXPECT_EQ(f.Grid8->TextMatrix(r, 1), row.markKey ? "◎" : "");
        for (const char* t : row.times) {
            pressAtFocus(Qt::Key_Tab);
            ASSERT_TRUE(isCellEditor(QApplication::focusWidget()));
            typeAtFocus(QString::fromUtf8(t));
        }
        pressAtFocus(Qt::Key_Tab); // on to the next row's 勤務, past the last row out of the list
    }
    EXPECT_EQ(f.Grid8->TextMatrix(3, 5), "1");
    ASSERT_EQ(QApplication::focusWidget(), f.Command7);
    spaceAtFocus();
    EXPECT_FALSE(f.Picture1->isVisibleTo(&f));
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8(" 20: 0～ 2: 30"));
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "6.5");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), "ゆな");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), QString::fromUtf8(" 19: 0～ 23: 0"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 3), "4.");
    EXPECT_TRUE(f.changed());
    f.preHozon();
    const NippouDay& d = G().NippouData[5];
    ASSERT_EQ(d.Ninzu, 2);
    EXPECT_EQ(d.SyukkinId[0], 101);
    EXPECT_EQ(d.SyukkinId[1], 103);
    EXPECT_EQ(d.Jikan[0], 6.5);
    EXPECT_EQ(d.Jikan[1], 4);
    EXPECT_EQ(d.KinmuNaiyou[1], QString::fromUtf8(" 19: 0～ 23: 0"));
}

// Times typed for every cast and nobody marked: 上書き追加 (and 追加) tells
// the clerk once, adds nobody, and the panel stays with the clerk on the
// button he pressed, the times still there.
TEST_F(frmNippouTest, TheBulkListWithNobodyMarkedTellsAndStays)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    const int rows = f.Grid1->Rows();
    f.Command4->setFocus();
    spaceAtFocus();
    ASSERT_TRUE(f.Picture1->isVisibleTo(&f));
    {
        MsgBoxScript none;
        for (int i = 0; i < 3; ++i) pressAtFocus(Qt::Key_Tab);
        for (int r = 1; r <= 3; ++r) {
            for (const char* t : {"20", "0", "2", "0"}) {
                pressAtFocus(Qt::Key_Tab);
                typeAtFocus(QString::fromUtf8(t));
            }
            pressAtFocus(Qt::Key_Tab);
        }
    }
    EXPECT_EQ(f.Grid8->TextMatrix(3, 3), "20");
    for (QPushButton* add : {f.Command7, f.Command6}) {
        SCOPED_TRACE(add->text().toStdString());
        add->setFocus(Qt::TabFocusReason);
        {
            RealMsgBoxes boxes;
            spaceAtFocus();
            EXPECT_EQ(boxes.texts, QStringList{kNobodyMarked});
        }
        QApplication::processEvents();
        EXPECT_TRUE(f.Picture1->isVisibleTo(&f));
        EXPECT_EQ(QApplication::focusWidget(), add);
        EXPECT_EQ(f.Grid1->Rows(), rows);
        EXPECT_FALSE(f.changed());
    }
    EXPECT_EQ(f.Grid8->TextMatrix(3, 3), "20");
}

TEST_F(frmNippouTest, EnterWalksARowAndOnToTheNextName)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    f.Combo2_KeyDown(0, 13);
    EXPECT_EQ(f.Grid1->Col(), 2);
    EXPECT_TRUE(f.Text24[0]->isVisibleTo(&f));
    for (int c = 2; c <= 8; ++c) f.Text24_KeyDown(c - 2, 13);
    EXPECT_EQ(f.Grid1->Col(), 9);
    EXPECT_TRUE(f.Text5->isVisibleTo(&f));
    f.Text5->setText("0");
    f.Text5_KeyDown(13);
    f.Text5_KeyDown(13); // last item column: the name of the next row
    EXPECT_EQ(f.Grid1->Row(), 2);
    EXPECT_EQ(f.Grid1->Col(), 1);
    EXPECT_TRUE(f.Combo2[0]->isVisibleTo(&f));
    EXPECT_EQ(f.Grid1->Rows(), 3);
    // A cell holding "0" opens an empty box; the day reads 0 there either way.
    click(f.Grid1, 1, 9, [&] { f.Grid1_Click(); });
    EXPECT_EQ(f.Text5->Text(), "");
    f.Text24_KeyDown(0, 38); // Up from row 1: stays
    EXPECT_EQ(f.Grid1->Row(), 1);
    f.Text5_KeyDown(40);
    EXPECT_EQ(f.Grid1->Row(), 2);
    // Enter in an empty last fine row adds a row; a pick there is the next entry.
    click(f.Grid3, 1, 1, [&] { f.Grid3_Click(); });
    f.TextFine_KeyDown(f.Grid3, f.Text26, 13);
    EXPECT_EQ(f.Grid3->Rows(), 3);
    EXPECT_EQ(f.Grid3->Row(), 2);
    EXPECT_TRUE(f.Combo2[2]->isVisibleTo(&f));
    f.Combo2[2]->setListIndex(1);
    f.preHozon();
    EXPECT_EQ(G().NippouData[5].TouKekkin.Count, 1);
    EXPECT_EQ(G().NippouData[5].TouKekkin.Id[0], 103);
}

TEST_F(frmNippouTest, ATypedMonthWaitsForEnterThenAsksOnce)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    const int month = G().SelMonth;
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::No);
        s.expect(kPullIn, Msg::No);
        retype(f.txm, "12", false); // the full box asks nothing: the clerk's next key is no answer
        EXPECT_TRUE(s.shown.isEmpty());
        EXPECT_EQ(G().SelMonth, month);
        pressKey(f.txm, Qt::Key_Return); // "1" is no month of its own here
    }
    EXPECT_EQ(G().SelYear, 2026);
    EXPECT_EQ(G().SelMonth, 12);
    EXPECT_EQ(G().SelDay, 5);
    EXPECT_FALSE(QFile::exists(monthPath("A", 2026, 1)));
    // Years of fewer than four digits are refused with the range: nothing
    // asked, nothing written.
    {
        MsgBoxScript s;
        for (int i = 0; i < 3; ++i) s.expect("入力できる値は 1000 から 9999 までです。", Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        for (const char* y : {"202", "0"}) retype(f.txy, y);
        f.txy->setText("10000"); // typed digit by digit it would pass through the year 1000
    }
    EXPECT_EQ(f.txy->Text(), " 2026"); // as the date choice showed it
    EXPECT_EQ(G().SelYear, 2026);
    EXPECT_EQ(G().SelMonth, 12);
    EXPECT_FALSE(QFile::exists(monthPath("A", 202, 12)));
}

// The month box only chooses the month shown: with a month typed (no
// Enter), 戻る clicked with the mouse and the close box close at once,
// loading nothing and asking no pull-in; where the day shown changed, its
// save question is asked (Cancel keeps the window, the box showing the
// month shown again) and Yes saves the month shown.
TEST_F(frmNippouTest, ATypedMonthIsNotTakenWhenTheWindowCloses)
{
    enum Way { Back, CloseBox };
    for (Way way : {Back, CloseBox})
        for (bool edited : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(int(way)).arg(edited).toStdString());
            frmNippou f;
            open(f);
            f.activateWindow();
            QApplication::setActiveWindow(&f);
            QApplication::processEvents();
            if (edited) pick(f, 1, 0);
            const QString shownMonth = f.txm->Text();
            f.txm->setFocus();
            ASSERT_TRUE(f.txm->hasFocus());
            f.txm->selectAll();
            typeKeys(f.txm, "4");
            auto close = [&] {
                if (way == Back) {
                    f.Command1->setFocus(Qt::MouseFocusReason); // as the press of the click gives it
                    f.Command1->click();
                } else {
                    f.close();
                }
            };
            MsgBoxScript s;
            if (edited) {
                s.expect(kSave, Msg::Cancel, "確認");
                close();
                EXPECT_TRUE(f.isLoaded());
                EXPECT_EQ(f.txm->Text(), shownMonth);
                s.expect(kSave, Msg::Yes, "確認");
            }
            close();
            EXPECT_FALSE(f.isLoaded());
            EXPECT_EQ(G().SelMonth, 3);
            EXPECT_EQ(G().YomiMonth, 3);
            EXPECT_FALSE(QFile::exists(monthPath("A", 2026, 4)));
            EXPECT_EQ(QFile::exists(monthPath("A", 2026, 3)), edited);
            if (edited) {
                readMonth("A", 2026, 3);
                EXPECT_EQ(G().NippouData[5].SyukkinId[0], 101);
                QFile::remove(monthPath("A", 2026, 3));
            }
        }
}

TEST_F(frmNippouTest, TabWalksTheGridsAcrossTheRowsAndOutPastTheirEnds)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    // The editor over each column of the attendee grid (two order items: 11 columns).
    auto editorOf = [&](int c) -> QWidget* {
        return c == 1 ? static_cast<QWidget*>(f.Combo2[0]) : c <= 8 ? f.Text24[size_t(c - 2)] : f.Text5;
    };
    for (int c = 1; c < 11; ++c) {
        ASSERT_EQ(f.Grid1->Col(), c);
        ASSERT_TRUE(editorOf(c)->isVisibleTo(&f)) << c;
        pressKey(editorOf(c), Qt::Key_Tab);
    }
    EXPECT_EQ(f.Grid1->Row(), 2); // past the last column: the name of the next row
    EXPECT_EQ(f.Grid1->Col(), 1);
    EXPECT_TRUE(f.Combo2[0]->isVisibleTo(&f));
    f.Combo2_KeyDown(0, 13);
    pressKey(f.Text24[0], Qt::Key_Tab);
    pressKey(f.Text24[1], Qt::Key_Backtab); // Shift+Tab: back one cell
    EXPECT_EQ(f.Grid1->Col(), 2);
    EXPECT_TRUE(f.Text24[0]->isVisibleTo(&f));
    typeKeys(f.Text24[0], "7"); // the digits land in the grid, not in a date box
    EXPECT_EQ(f.Grid1->TextMatrix(2, 2), "7");

    // A fine list: picker, 内容, 罰金; the entry row's last cell is the
    // grid's last: Tab goes on out of the grid, Shift+Tab from the control
    // after it comes back to that cell, and Enter goes on to a new row's
    // picker.
    click(f.Grid5, 1, 0, [&] { f.Grid5_Click(); });
    pressKey(f.Combo2[4], Qt::Key_Tab);
    EXPECT_EQ(f.Grid5->Col(), 1);
    pressKey(f.Text28, Qt::Key_Tab);
    EXPECT_EQ(f.Grid5->Col(), 2);
    pressKey(f.Text29, Qt::Key_Tab);
    const QList<QWidget*> stops = tabStops(&f);
    ASSERT_TRUE(stops.contains(f.Grid5));
    QWidget* after = stops[(stops.indexOf(f.Grid5) + 1) % stops.size()];
    EXPECT_EQ(f.focusWidget(), after);
    EXPECT_FALSE(f.Text29->isVisibleTo(&f));
    pressKey(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.Grid5->Row(), 1);
    EXPECT_EQ(f.Grid5->Col(), 2);
    EXPECT_TRUE(f.Text29->isVisibleTo(&f));
    pressKey(f.Text29, Qt::Key_Return);
    EXPECT_EQ(f.Grid5->Row(), 2);
    EXPECT_EQ(f.Grid5->Col(), 0);
    EXPECT_TRUE(f.Combo2[4]->isVisibleTo(&f));
    pressKey(f.Combo2[4], Qt::Key_Backtab); // back across the row
    EXPECT_EQ(f.Grid5->Row(), 1);
    EXPECT_EQ(f.Grid5->Col(), 2);
    EXPECT_TRUE(f.Text29->isVisibleTo(&f));
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(G().SelDay, 5);
    EXPECT_EQ(f.txm->Text(), " 3");
}

// Each new row of an absence list takes another employee and the whole
// count typed for them; a half is refused where it is typed (the day record
// keeps whole days), leaving the row's cell as it was.
TEST_F(frmNippouTest, AbsenceRowsKeepTheWholeCountTypedAndRefuseAHalf)
{
    G().KyuOpt[3] = 1; // the absence lists hold day counts
    ASSERT_TRUE(hozonHkyuyo(storeFile(0, "Hkyuyo.dat").value()));
    frmNippou f;
    open(f);
    struct Case {
        FlexGrid* grid;
        int list;
        TextBox* box;
        const char* half;
        const char* whole;
    };
    const Case cases[] = {
        {f.Grid3, 2, f.Text26, "0.5", "1"},
        {f.Grid4, 3, f.Text27, "2.5", "2"},
        {f.Grid3, 2, f.Text26, "1.5", "4"},
        {f.Grid4, 3, f.Text27, "３．５", "3"},
    };
    int row[4] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        const int r = ++row[c.list];
        auto handler = [&] { c.grid == f.Grid3 ? f.Grid3_Click() : f.Grid4_Click(); };
        click(c.grid, r, 0, handler);
        f.Combo2[static_cast<size_t>(c.list)]->setListIndex(r - 1); // another employee each row
        click(c.grid, r, 1, handler);
        const QString before = c.grid->TextMatrix(r, 1);
        {
            MsgBoxScript s;
            s.expect("日数は整数で保存されます。0.5 などの小数は保存できないため、整数を入力してください。", Msg::OK);
            c.box->setText(QString::fromUtf8(c.half));
        }
        EXPECT_EQ(c.grid->TextMatrix(r, 1), before);
        c.box->setText(c.whole);
        EXPECT_EQ(c.box->Text(), c.whole);
        EXPECT_EQ(c.grid->TextMatrix(r, 1), c.whole);
    }
    f.preHozon();
    const auto& d = G().NippouData[5];
    ASSERT_EQ(d.TouKekkin.Count, 2);
    ASSERT_EQ(d.MuKekkin.Count, 2);
    EXPECT_EQ(d.TouKekkin.Value[0], 1);
    EXPECT_EQ(d.TouKekkin.Value[1], 4);
    EXPECT_EQ(d.MuKekkin.Value[0], 2);
    EXPECT_EQ(d.MuKekkin.Value[1], 3);
}

// Showing changes nothing: every cell of every grid clicked (its editor
// filled from the cell, then closed, nothing typed), forwards and back, so
// that each editor is filled from texts that differ, leaves the cells as
// they were and the day unchanged; closing asks nothing and writes nothing.
// A typed value still marks the day.
TEST_F(frmNippouTest, ClickingThroughTheCellsChangesNothing)
{
    clearNippouData();
    NippouDay& d = G().NippouData[5];
    d.Ninzu = 2;
    d.SyukkinId[0] = 101;
    d.SyukkinId[1] = 103;
    d.KinmuNaiyou[0] = QStringLiteral("早19: 0～23: 0");
    d.Jikan[0] = 7.5;
    d.Honsimei[0] = 1;
    d.Hibarai[1] = 5000;
    d.OrderId[0] = 5;
    d.OrderId[1] = 6;
    d.OrderSu[0][0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 101; // a value of 0
    d.TouKekkin.Count = 1;
    d.TouKekkin.Id[0] = 103;
    d.TouKekkin.Value[0] = 2;
    d.MuKekkin.Count = 1;
    d.MuKekkin.Id[0] = 101;
    d.MuKekkin.Value[0] = -1;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 103;
    d.SonotaBakkin.Naiyou[0] = QStringLiteral("早退");
    d.SonotaBakkin.Bakkin[0] = 3000;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 10000;
    d.Taiken.Zeinuki[0] = 9000;
    d.Tenki = 1;
    d.Tantou = 7;
    writeMonth(2026, 3);
    const QByteArray saved = readBytes(monthPath("A", 2026, 3));

    frmNippou f;
    open(f, false);
    const std::vector<std::pair<FlexGrid*, std::function<void()>>> grids = {
        {f.Grid1, [&] { f.Grid1_Click(); }}, {f.Grid2, [&] { f.Grid2_Click(); }},
        {f.Grid3, [&] { f.Grid3_Click(); }}, {f.Grid4, [&] { f.Grid4_Click(); }},
        {f.Grid5, [&] { f.Grid5_Click(); }}, {f.Grid6, [&] { f.Grid6_Click(); }},
        {f.Grid7, [&] { f.Grid7_Click(); }},
    };
    auto texts = [&] {
        QStringList t;
        for (const auto& [g, click] : grids)
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) t << g->TextMatrix(r, c);
        return t;
    };
    const QStringList shown = texts();
    ASSERT_EQ(f.Grid1->TextMatrix(1, 4), "1");
    ASSERT_EQ(f.Grid1->TextMatrix(1, 5), "0");
    {
        MsgBoxScript none;
        for (bool back : {false, true})
            for (const auto& [g, handler] : grids)
                for (int i = 0; i < g->Rows() * g->Cols(); ++i) {
                    const int k = back ? g->Rows() * g->Cols() - 1 - i : i;
                    click(g, k / g->Cols(), k % g->Cols(), handler);
                }
        f.Grid6_Click(); // the last editor closed
    }
    {
        // A deletion declined and a bulk input with nobody marked (told).
        MsgBoxScript s;
        s.expect(QString::fromUtf8("本当に削除しますか"), Msg::No, "削除確認");
        s.expect(kNobodyMarked, Msg::OK);
        click(f.Grid1, 1, 3, [&] { f.Grid1_Click(); });
        f.Command2_Click(0);
        f.Command4_Click();
        f.Command6_Click();
    }
    EXPECT_EQ(texts(), shown);
    EXPECT_FALSE(f.changed());
    {
        MsgBoxScript none;
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(readBytes(monthPath("A", 2026, 3)), saved);

    frmNippou e;
    open(e, false);
    type(e, 1, 5, "1");
    EXPECT_TRUE(e.changed());
    MsgBoxScript s;
    s.expect(kSave, Msg::No, "確認");
    EXPECT_TRUE(e.Unload());
}

// A typed figure wider than its column widens it, with its total under it
// and the editor kept over its cell.
TEST_F(frmNippouTest, ATypedFigureWidensItsColumnAndItsTotal)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    const int before = f.Grid1->ColWidth(8);
    type(f, 1, 8, "123456789012");
    EXPECT_GT(f.Grid1->ColWidth(8), before);
    EXPECT_TRUE(f.Grid1->textFits(1, 8));
    EXPECT_TRUE(f.Grid6->textFits(1, 8));
    EXPECT_EQ(f.Grid6->ColWidth(8), f.Grid1->ColWidth(8));
    EXPECT_EQ(f.Text24[6]->geometry(), f.Grid1->cellRect(1, 8));
}

// The day box emptied key by key: the box only chooses the day shown, so
// closing the window drops what was typed (the box shows the day again) and
// asks and writes nothing; taken (Enter), the empty box names no day and is
// refused with the days the month has.
TEST_F(frmNippouTest, AnEmptiedDayBoxIsDroppedAtCloseAndRefusedWhenTaken)
{
    frmNippou f;
    open(f);
    const QString shown = f.txd->Text();
    const int day = G().SelDay;
    focusInto(f.txd);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 1 から 31 までです。"), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        retype(f.txd, "");
    }
    EXPECT_EQ(f.txd->Text(), shown);
    EXPECT_EQ(G().SelDay, day);
    retype(f.txd, "", false);
    EXPECT_EQ(f.txd->Text(), "");
    MsgBoxScript none;
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(f.txd->Text(), shown);
    EXPECT_EQ(G().SelDay, day);
    EXPECT_FALSE(QFile::exists(monthPath("A", 2026, 3)));
}

// A clerk corrects 労働時間 2 to 6: a click on the cell opens its editor with
// the 2 selected, the ６ typed replaces it and Enter takes it: the day holds
// 6 (not 26), and so do the cell and the totals. The same for a fine's value.
TEST_F(frmNippouTest, AFigureTypedIntoAnOpenedCellReplacesIt)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Jikan[0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 103;
    d.Tikoku.Value[0] = 2;
    writeMonth(2026, 3);
    frmNippou f;
    open(f, false);
    makeActive(&f);

    clickCell(f.Grid1, 1, 3);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[1]);
    EXPECT_EQ(f.Text24[1]->selectedText(), "2");
    typeAtFocus(QStringLiteral("６"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "6");
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "6");

    clickCell(f.Grid2, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.Text25);
    typeAtFocus("6");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "6");

    MsgBoxScript s;
    s.expect(kPullIn, Msg::No);
    f.VSd->stepUp();
    EXPECT_EQ(G().NippouData[5].Jikan[0], 6);
    EXPECT_EQ(G().NippouData[5].Tikoku.Value[0], 6);
}

// A wheel notch over 天気 with the clerk in the day box: the weather stays,
// the day is not changed, and closing asks nothing.
TEST_F(frmNippouTest, AWheelTurnOverTheWeatherChangesNothing)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    const int weather = f.Combo1[1]->ListIndex();
    f.txd->setFocus(Qt::TabFocusReason);
    for (int notches : {-1, 1}) turnWheel(f.Combo1[1], notches);
    EXPECT_EQ(f.Combo1[1]->ListIndex(), weather);
    EXPECT_EQ(QApplication::focusWidget(), f.txd);
    EXPECT_FALSE(f.changed());
    MsgBoxScript none;
    EXPECT_TRUE(f.Unload());
}

// A figure waiting in a cell when the day or the month is to change: refused,
// it stops the step there. Nothing is asked or written, and the clerk is back
// in the cell with the figure it held selected.
TEST_F(frmNippouTest, AFigureRefusedStopsTheDayStepAndTheSave)
{
    frmNippou f;
    open(f);
    makeActive(&f);
    pick(f, 1, 1);
    type(f, 1, 3, "7.5");
    click(f.Grid1, 1, 3, [&] { f.Grid1_Click(); });
    TextBox* hours = f.Text24[1];
    ASSERT_EQ(QApplication::focusWidget(), hours);
    MsgBoxScript s;
    for (SpinBar* step : {f.VSd, f.VSm}) {
        typeAtFocus("abc");
        s.expect(notNumberMessage(kHoursField), Msg::OK);
        step->stepUp();
        s.verify();
        EXPECT_EQ(G().SelDay, 5);
        EXPECT_EQ(G().SelMonth, 3);
        EXPECT_EQ(QApplication::focusWidget(), hours);
        EXPECT_EQ(hours->selectedText(), "7.5");
    }
    EXPECT_FALSE(QFile::exists(monthPath("A", 2026, 3)));
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}
