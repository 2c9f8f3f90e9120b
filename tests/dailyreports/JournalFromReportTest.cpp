// The purchase journal opened from the sales report's "伝票入力" with report
// edits not yet saved: an import of another month in the journal leaves the
// report's month alone, and the report's Yes writes exactly its own month.
#include "CrashRun.h"
#include "ModalDriver.h"
#include "SalesReportFixture.h"
#include "frmSiire.h"

#include <QDate>

TEST_F(SalesReport, JournalImportFromTheReportKeepsTheReportsUnsavedMonth)
{
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(today.year() == 2024 && today.month() == 4);
    // The saved report of today's month, which the journal's import reads.
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        auto& d = m[size_t(today.day())];
        d.Siharai.Count = 1;
        d.Siharai.Id[0] = 20;
        d.Siharai.Kingaku[0] = 3300;
        d.Kingaku[5] = 99999;
    });
    const QByteArray todaysReport = readBytes(month(0, today.year(), today.month()));

    MsgBoxScript script;
    bool imported = false, ran = false;
    frmNippou2 w; // 10 April 2024, store A; opened modally as from the menu
    whenModalShown([&](QWidget*) {
        w.txt[5]->setText("45000"); // an edit not yet saved
        ASSERT_TRUE(w.changed());
        whenModalShown([&](QWidget* m) {
            auto* j = dynamic_cast<frmSiire*>(m);
            ASSERT_NE(j, nullptr);
            script.expect(QStringLiteral("日報の次の行を仕訳しました。\r日報：支払　花屋　3,300\r日報：現金売上　99,999"),
                          Msg::OK);
            j->Command1_Click();
            const SiwakeDay& d = G().SiwakeData[size_t(today.day())];
            imported = d.Kensu == 2 && d.Kingaku[0] == 3300 && d.Kingaku[1] == 99999;
            closeDropping(j);
        });
        w.Command4_Click();
        EXPECT_EQ(G().YomiYear, 2024);
        EXPECT_EQ(G().YomiMonth, 4);
        script.expect(kSave, Msg::Yes, kSaveTitle);
        ran = w.Unload();
    });
    EXPECT_TRUE(w.showModal());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(imported);
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 45000);
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(G().NippouData[size_t(d)].Siharai.Count, 0) << d;
        if (d != 10) {
            EXPECT_EQ(G().NippouData[size_t(d)].Kingaku[5], 0) << d;
        }
    }
    EXPECT_EQ(readBytes(month(0, today.year(), today.month())), todaysReport);
}

// ---- Killed in the middle of its save

// The child: the parent's drive (made by the same fixture), a takings box
// changed, then the day's save armed to be killed at a rename.
TEST_F(SalesReport, CrashChild)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    G().Drive = dir;
    frmNippou2& w = open();
    w.txt[5]->setText("45000");
    ASSERT_TRUE(w.changed());
    w.preHozon(); // the day as the window shows it, as its save question gathers it
    ASSERT_TRUE(failAtRename());
    childSaveEnded(w.hozon());
}

// The day and the journal lines booked from it are saved as one: killed at
// either rename and started again, both are old or both are new.
TEST_F(SalesReport, KilledAtEachRenameTheDayAndItsJournalLinesAgree)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    writeMonth(0, 2024, 4, [](auto& m) { m[10].Kingaku[5] = 30000; });
    const QString root = drive.path() + "/vorndal";
    const TreeContents before = treeContents(root);
    TreeContents saved;
    std::vector<TreeContents> afterKills;
    for (int n = 1; n <= 6 && saved.isEmpty(); ++n) {
        SCOPED_TRACE(n);
        putTree(root, before);
        const CrashChildRun run = runCrashChild("SalesReport.CrashChild", drive.path(), n, RenameFault::Kill);
        ASSERT_TRUE(run.armed) << qPrintable(run.output);
        if (run.ended) {
            ASSERT_TRUE(run.saved) << qPrintable(run.output);
            saved = treeContents(root);
            continue;
        }
        ASSERT_TRUE(run.killed) << qPrintable(run.output);
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        afterKills.push_back(treeContents(root));
    }
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(afterKills.size(), 2u);
    for (const TreeContents& t : afterKills) EXPECT_TRUE(t == before || t == saved);
    // The save wrote both: the day's new takings and its journal month.
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 45000);
    EXPECT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
}
