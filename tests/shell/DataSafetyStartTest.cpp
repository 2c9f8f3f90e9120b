// Start-ups after trouble: a copy over the data folder killed half-way, a
// damaged ID-counter file, a password file damaged or unreadable.
#include "BackupCopy.h"
#include "BackupDrives.h"
#include "BackupTestFixture.h"
#include "CopyShims.h"
#include "IdRecovery.h"
#include "MsgBox.h"
#include "ModalScript.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "Sentaku.h"
#include "StoreSettingsFiles.h"
#include "SystemReason.h"
#include "TestSupport.h"
#include "frmBuckUp.h"
#include "frmLogin.h"
#include "frmRecov.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QDate today(2026, 12, 12);

class StartAfterTrouble : public DriveTest {
protected:
    void SetUp() override
    {
        isolateEventLoops();
        previousBoxes = setMsgBoxHandler([this](const QString& text, int, const QString&) {
            boxes << text;
            return int(Msg::OK);
        });
    }
    void TearDown() override { setMsgBoxHandler(previousBoxes); }
    QString at(const QString& rel) const { return drive.path() + "/" + rel; }
    // A roster of one employee under the given ID, the table emptied again.
    bool saveOneEmployee(const QString& rel, int id) const
    {
        SharedState& g = G();
        g.MeiboCount = 1;
        g.MeiboData[0].Id = id;
        const bool saved = hozonMeibo(at(rel));
        g.MeiboCount = 0;
        g.MeiboData[0].Id = 0;
        return saved;
    }
    void writeFile(const QString& rel, const QStringList& values) const
    {
        QDir().mkpath(QFileInfo(at(rel)).path());
        writeBytes(at(rel), lines(values));
    }

    // The start of a program run later on the same drive.
    StartOutcome startAgain()
    {
        resetSharedState();
        G().Drive = drive.path();
        boxes.clear();
        ModalScript script; // no login, no data choice
        const StartOutcome outcome = startUp(today);
        EXPECT_TRUE(script.unexpected.isEmpty());
        return outcome;
    }
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QStringList boxes;
    MsgBoxHandler previousBoxes;
};

} // namespace

TEST_F(StartAfterTrouble, SwapKilledBetweenItsRenamesIsFinishedNotAFreshInstallation)
{
    // The recovery had moved the data aside and was killed before the
    // complete copy took its place: there is no vorndal at all.
    G().Drive = drive.path();
    writeFile(".vorndal.previous-k3Jd8s/passw.dat", {"", "1"});
    writeFile(".vorndal.previous-k3Jd8s/ttid.dat", {"7", "3"});
    writeFile(".vorndal.ready-P0qW2e/passw.dat", {"", "1"});
    writeFile(".vorndal.ready-P0qW2e/ttid.dat", {"9", "4"});
    writeFile(".vorndal.ready-P0qW2e/.lumora-copy-P0qW2e", {});
    {
        ModalScript script; // no login, no data choice: not a first start
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    EXPECT_EQ(G().IdKojin, 9);
    EXPECT_EQ(G().IdTenpo, 4);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("vorndal"));

    // Killed the same way while the copy was still unfinished (or by an
    // earlier version, whose copy was never marked complete): the previous
    // data comes back.
    resetSharedState();
    G().Drive = drive.path();
    boxes.clear();
    ASSERT_TRUE(QDir().rename(at("vorndal"), at(".vorndal.previous-k3Jd8s")));
    writeFile(".vorndal.staging-P0qW2e/ttid.dat", {"1"});
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    EXPECT_EQ(G().IdKojin, 9);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
    EXPECT_EQ(boxes.size(), 1);

    // Beside the previous folder, what a removal a crash stopped left of a
    // complete copy (renamed for its removal, its mark and part of its
    // files gone), or a ready folder that bears no mark (an earlier
    // version's, or what an earlier version left of a copy it removed):
    // neither is put in place, the previous data comes back. The first
    // goes unsaid, the second stays, named. (A ready folder without its
    // mark took the data folder's place, and the previous data was
    // removed.)
    for (const bool removing : {true, false}) {
        SCOPED_TRACE(removing ? "a copy removed half-way" : "a ready folder without its mark");
        resetSharedState();
        G().Drive = drive.path();
        boxes.clear();
        ASSERT_TRUE(QDir().rename(at("vorndal"), at(".vorndal.previous-k3Jd8s")));
        const QString left = removing ? ".vorndal.removing-P0qW2e" : ".vorndal.ready-P0qW2e";
        writeFile(left + "/ttid.dat", {"1", "1"});
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        EXPECT_EQ(G().IdKojin, 9);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Undone})))
            << qPrintable(boxes[0]);
        EXPECT_EQ(boxes[0].contains(QStringLiteral("以前の版")), !removing) << qPrintable(boxes[0]);
        EXPECT_EQ(boxes[0].contains(QDir::toNativeSeparators(at(left))), !removing) << qPrintable(boxes[0]);
        EXPECT_EQ(entries(drive.path()), removing ? QStringList{"vorndal"} : (QStringList{left, "vorndal"}));
        QDir(at(left)).removeRecursively();
    }

    // Two candidates and no data folder: nothing is guessed, and no fresh
    // installation is made beside them.
    boxes.clear();
    ASSERT_TRUE(QDir().rename(at("vorndal"), at(".vorndal.previous-k3Jd8s")));
    writeFile(".vorndal.previous-Zz9Yy8/ttid.dat", {"2"});
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::Stop);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(at("vorndal")));
    EXPECT_EQ(boxes.size(), 1);
}

// A backup to another drive killed between its two renames is finished at
// the next start that sees that drive, and said: the drive holds the
// complete backup under its name and nothing hidden.
TEST_F(StartAfterTrouble, BackupOnAnotherDriveKilledBetweenItsRenamesIsFinished)
{
    QTemporaryDir usb;
    const VolumeLister previous = setVolumeLister(
        [&] { return QList<Volume>{{drive.path(), "SYSTEM"}, {usb.path(), "USB"}}; });
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "0"));
    writeBytes(usb.path() + "/x", "");
    QDir().mkpath(usb.path() + "/.vorndal.previous-k3Jd8s");
    QDir().mkpath(usb.path() + "/.vorndal.ready-P0qW2e");
    writeBytes(usb.path() + "/.vorndal.previous-k3Jd8s/ttid.dat", "older");
    writeBytes(usb.path() + "/.vorndal.ready-P0qW2e/ttid.dat", "newer");
    writeBytes(usb.path() + "/.vorndal.ready-P0qW2e/.lumora-copy-P0qW2e", "");
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    setVolumeLister(previous);
    EXPECT_EQ(QDir(usb.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"vorndal", "x"}));
    EXPECT_EQ(readBytes(usb.path() + "/vorndal/ttid.dat"), "newer");
    EXPECT_EQ(boxes, QStringList{interruptedCopyMessage(usb.path(), "vorndal", {.outcome = InterruptedCopy::Finished})});
}

// What a start finds beside the data folder it reads by the folders' names
// and the copy's mark inside: a complete copy that was never swapped in
// goes, and the start says the data is as it was; an unfinished copy that
// cannot be removed is named with the reason; a ready folder an earlier
// version left (it bore no mark, so it is either its copy or the folder that
// copy replaced) is kept and named, the data folder left as it is. (Every
// ready folder beside the data folder was removed as a copy never swapped
// in: after the exchange it is the previous data.)
TEST_F(StartAfterTrouble, FoldersBesideTheDataFolderAreTakenForWhatTheirNamesAndMarksSay)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "7"));
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu); // writes the options, as every first start
    const auto data = snapshot(at("vorndal"));
    const QString denied = systemReason(::getuid() == 0 ? EPERM : EACCES);

    // A complete copy, marked, not swapped in.
    writeFile(".vorndal.ready-Xy12Zq/ttid.dat", QStringList(10, "9"));
    writeFile(".vorndal.ready-Xy12Zq/.lumora-copy-Xy12Zq", {});
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(boxes, QStringList{interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Discarded})});
    EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});
    EXPECT_EQ(snapshot(at("vorndal")), data);

    // An unfinished copy that cannot be removed.
    writeFile(".vorndal.staging-Qw12Er/A/meibo.dat", {"half"});
    {
        Unremovable stuck(at(".vorndal.staging-Qw12Er/A/meibo.dat"));
        if (!stuck.ok) GTEST_SKIP() << "no file can be kept from removal here";
        EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Discarded}) + "\r"))
        << qPrintable(boxes[0]);
    // Named as it now stands: renamed for its removal before anything of
    // it went.
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(at(".vorndal.removing-Qw12Er")))) << qPrintable(boxes[0]);
    EXPECT_TRUE(boxes[0].contains(denied)) << qPrintable(boxes[0]);
    EXPECT_EQ(snapshot(at("vorndal")), data);
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu); // removable again: gone
    EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});

    // What a removal a crash stopped left of a copy (renamed for its
    // removal, its mark gone with part of its files): it goes, unsaid;
    // one that cannot go is named with the reason, at every start until it
    // can, never as an earlier version's folder nor as a copy.
    writeFile(".vorndal.removing-Rm12Xy/A/meibo.dat", {"half"});
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});
    writeFile(".vorndal.removing-Rm12Xy/A/meibo.dat", {"half"});
    {
        Unremovable stuck(at(".vorndal.removing-Rm12Xy/A/meibo.dat"));
        ASSERT_TRUE(stuck.ok);
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(at(".vorndal.removing-Rm12Xy"))))
                << qPrintable(boxes[0]);
            EXPECT_TRUE(boxes[0].contains(denied)) << qPrintable(boxes[0]);
            for (const char* untrue : {"以前の版", "途中で止まって", "切り替え"})
                EXPECT_FALSE(boxes[0].contains(QString::fromUtf8(untrue))) << qPrintable(boxes[0]);
            EXPECT_EQ(snapshot(at("vorndal")), data);
        }
    }
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});

    // An earlier version's ready folder: kept, named, at every start.
    writeFile(".vorndal.ready-Ab34Cd/ttid.dat", QStringList(10, "8"));
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(at(".vorndal.ready-Ab34Cd")))) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("以前の版の Lumora"))) << qPrintable(boxes[0]);
        EXPECT_FALSE(boxes[0].contains(QStringLiteral("元のデータのまま"))) << qPrintable(boxes[0]);
        EXPECT_EQ(readBytes(at(".vorndal.ready-Ab34Cd/ttid.dat")), lines(QStringList(10, "8")));
        EXPECT_EQ(snapshot(at("vorndal")), data);
    }
}

// What a removal a crash stopped left beside a whole data folder, a folder
// the user may not open: the start names it with the reason and reaches the
// main menu on the data as it is, at every start until the folder can be
// opened; then it goes, unsaid. (The start stopped, saying it could not put
// the data back and that the data lay in ".vorndal.ready-" or
// ".vorndal.previous-" folders: there were none, and the data was whole.)
TEST_F(StartAfterTrouble, ALeftoverTheStartCannotOpenIsNamedAndTheStartGoesOn)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "7"));
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    const auto data = snapshot(at("vorndal"));
    writeFile(".vorndal.removing-Rm12Xy/A/meibo.dat", {"half"});
    const QString left = QFileInfo(at(".vorndal.removing-Rm12Xy")).canonicalFilePath();
    {
        FailingCalls unopenable("openat", [&left](const QString& path) { return path == left; }, EACCES);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(left))) << qPrintable(boxes[0]);
            EXPECT_TRUE(boxes[0].contains(systemReason(EACCES))) << qPrintable(boxes[0]);
            for (const char* untrue : {"元に戻せませんでした", ".vorndal.ready-", ".vorndal.previous-", "途中で止まって"})
                EXPECT_FALSE(boxes[0].contains(QString::fromUtf8(untrue))) << qPrintable(boxes[0]);
            EXPECT_EQ(readBytes(left + "/A/meibo.dat"), lines({"half"}));
            EXPECT_EQ(snapshot(at("vorndal")), data);
        }
    }
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});
}

// What the start removes beside the data folder is told as it went: a
// removal the drive's folder cannot flush to disk is told as that, with the
// reason, never as a folder left beside the data; a folder removed whole is
// never named as left, whatever a look inside it met on the way (here its
// listing); one that stays is named with the reason of what kept it. With
// nothing beside the data folder, a failed flush is told as a flush of a
// folder in which nothing changed. The next start finds nothing and says
// nothing. (A failed
// flush of the drive's folder, with nothing beside it, was told as a copy's
// folder left beside the data; a folder removed whole after its listing
// failed was told as one that could not be removed.)
TEST_F(StartAfterTrouble, WhatTheStartRemovesBesideTheDataIsToldAsItWent)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "7"));
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    const auto data = snapshot(at("vorndal"));
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    const QString io = systemReason(EIO);
    const QString discarded = interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Discarded});
    const QString unflushed = QStringLiteral("%1 で要らなくなったものを消しましたが、ディスクに書き出せませんでした（%2）。")
                                  .arg(QDir::toNativeSeparators(real), io);
    const QString unflushedUnchanged =
        QStringLiteral("%1 をディスクに書き出せませんでした（%2）。このフォルダの中は何も変えていません。")
            .arg(QDir::toNativeSeparators(real), io);
    const QString leftHeading = QStringLiteral("データのコピーのフォルダが残っています");
    const struct {
        const char* what;
        QString beside;        // a folder beside the data folder, with a file in it unless it ends in "/"
        QList<int> flushes;    // the flushes of the drive's folder that fail
        QString unlistable;    // a folder whose listing fails (once)
        QStringList told;      // the message, in parts, in order (none: no message)
        bool folderLeft = false;
    } cases[] = {
        {"nothing beside, its flush failing", QString(), {1}, QString(), {unflushedUnchanged}},
        {"an unfinished copy removed, its removal not flushed", ".vorndal.staging-Qw12Er/A/meibo.dat", {2}, QString(),
         {discarded, "\r" + unflushed}},
        {"what a removal left, removed unsaid, its removal not flushed", ".vorndal.removing-Rm12Xy/A/meibo.dat", {1},
         QString(), {unflushed}},
        {"an empty unfinished copy whose listing fails", ".vorndal.staging-Qw12Er/", {}, ".vorndal.removing-Qw12Er",
         {discarded}},
        {"an unfinished copy whose listing fails", ".vorndal.staging-Qw12Er/A/meibo.dat", {}, ".vorndal.removing-Qw12Er",
         {discarded, "\r", leftHeading, real + "/.vorndal.removing-Qw12Er", io}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.beside.endsWith(u'/')) ASSERT_TRUE(QDir().mkpath(at(c.beside)));
        else if (!c.beside.isEmpty()) writeFile(c.beside, {"half"});
        {
            FailingFlushes flushes(drive.path(), c.flushes);
            FailingCalls unlistable("openat", [&](const QString& p) { return p == real + "/" + c.unlistable; }, EIO, 1);
            EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        }
        if (c.told.isEmpty()) {
            EXPECT_EQ(boxes, QStringList());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            qsizetype from = 0;
            for (const QString& part : c.told) {
                const qsizetype found = boxes[0].indexOf(part, from);
                EXPECT_GE(found, from) << qPrintable(part) << "\nin\n" << qPrintable(boxes[0]);
                if (found >= 0) from = found + part.size();
            }
            EXPECT_EQ(boxes[0].contains(leftHeading), c.folderLeft) << qPrintable(boxes[0]);
        }
        EXPECT_EQ(snapshot(at("vorndal")), data);
        EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});
    }
}

// A start that puts the data folder back from beside it (the previous
// folder of a copy that stopped, or the complete copy it switches to) and
// whose last flush of the drive's folder fails tells that change as one
// that may not be on disk yet, after what it did; the next start finds the
// data in place and says nothing. (It was told as a flush of a folder in
// which nothing had changed.)
TEST_F(StartAfterTrouble, APutBackWhoseFlushFailsIsToldAsAChangeNotYetOnDisk)
{
    G().Drive = drive.path();
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    const struct {
        const char* what;
        QString beside; // the folder put in the data folder's place
        InterruptedCopy outcome;
    } cases[] = {
        {"the previous folder put back", ".vorndal.previous-k3Jd8s", InterruptedCopy::Undone},
        {"the complete copy switched to", ".vorndal.ready-P0qW2e", InterruptedCopy::Finished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(at("vorndal")).removeRecursively();
        writeFile(c.beside + "/passw.dat", {"", "1"});
        writeFile(c.beside + "/ttid.dat", {"7", "3"});
        if (c.outcome == InterruptedCopy::Finished) writeFile(c.beside + "/.lumora-copy-P0qW2e", {});
        {
            // The put-back's own flush passes; the last one fails.
            FailingFlushes flushes(drive.path(), {2});
            EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        }
        ASSERT_EQ(boxes.size(), 1);
        const QString& told = boxes[0];
        EXPECT_TRUE(told.startsWith(interruptedCopyMessage(drive.path(), "vorndal", {.outcome = c.outcome})))
            << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("%1 に置いたフォルダを、ディスクに書き出せませんでした（%2）。")
                                      .arg(QDir::toNativeSeparators(real + "/vorndal"), systemReason(EIO))))
            << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("まだディスクにないことがあります"))) << qPrintable(told);
        EXPECT_FALSE(told.contains(QStringLiteral("何も変えていません"))) << qPrintable(told);
        EXPECT_EQ(readBytes(at("vorndal/ttid.dat")), lines({"7", "3"}));
        EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(entries(drive.path()), QStringList{"vorndal"});
    }
}

// The data folder a link to a folder with a long name, a committed save
// left in it by a crash, and the link cannot be read (an input/output
// error): the start stops, naming the folder and the error, and touches
// nothing; so does a finish of the save asked before a copy; every save of
// the data is refused with that reason (a CSV elsewhere is still written);
// the copy at exit names it too. Once the link answers again, the next
// start finishes the save. (The link's look was taken for no data folder:
// the start went on past the save, every save was refused as having no
// folder, and the copy said its source was missing.)
TEST_F(StartAfterTrouble, ADataFolderLinkThatCannotBeReadStopsTheStartAndEverySaveWithItsReason)
{
    G().Drive = drive.path();
    G().RootFolder = kDataFolder;
    // A name near the system's limit (240 bytes).
    const QString target = at(QString(80, u'長'));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QFile::link(target, at("vorndal")));
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa1.tmp", {"9", "4"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa2.tmp", {"new stores"});
    writeBytes(at("vorndal/.lumora-save"), "lumora-save 1\nreplace .lumora-aaaaaaaaaaa1.tmp ttid.dat -\n"
                                          "replace .lumora-aaaaaaaaaaa2.tmp misena.dat +\nend\ncommit\n");
    const auto before = snapshot(drive.path());
    const QString link = QDir::toNativeSeparators(QFileInfo(drive.path()).canonicalFilePath() + "/vorndal");
    const QString io = systemReason(EIO);
    auto toldAsTheLink = [&](const QString& text) {
        EXPECT_TRUE(text.contains(link)) << qPrintable(text);
        EXPECT_TRUE(text.contains(io)) << qPrintable(text);
        for (const char* untrue : {"見つかりません", "がありません", "なくなっています", "移されたか"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(untrue))) << qPrintable(text);
    };
    QStringList refusals;
    recordNotices().writeFailed = [&refusals](const QString&, const QString& reason) { refusals << reason; };
    {
        FailingCalls unreadable("readlink", [](const QString& p) { return p.endsWith(QStringLiteral("/vorndal")); }, EIO);
        drive.messages.clear();
        EXPECT_EQ(startAgain(), StartOutcome::Stop);
        const QStringList told = boxes + drive.messages;
        ASSERT_EQ(told.size(), 1);
        toldAsTheLink(told[0]);

        drive.messages.clear();
        EXPECT_FALSE(finishInterruptedSaves(QStringLiteral("バックアップはしませんでした。")));
        ASSERT_EQ(drive.messages.size(), 1);
        toldAsTheLink(drive.messages[0]);
        EXPECT_TRUE(drive.messages[0].contains(QStringLiteral("途中で止まった保存"))) << qPrintable(drive.messages[0]);

        G().IdKojin = 11;
        EXPECT_FALSE(hozonTtid(rootFile("ttid.dat")));
        EXPECT_FALSE(saveWithIdCounters({{rootFile("kanri.dat"), hozonKanri}}).ok());
        EXPECT_TRUE(writeFileAtomically(at("out.csv"), "a,b\r\n"));
        ASSERT_EQ(refusals.size(), 2);
        for (const QString& reason : refusals) toldAsTheLink(reason);

        const FolderCopyResult copy = copyFolderOver(realRootFolder(), at(kBackupFolder));
        EXPECT_FALSE(copy.ok);
        toldAsTheLink(copy.error);
    }
    ASSERT_TRUE(QFile::remove(at("out.csv")));
    EXPECT_EQ(snapshot(drive.path()), before);
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(G().IdKojin, 9);
    EXPECT_EQ(readBytes(at("vorndal/misena.dat")), lines({"new stores"}));
    EXPECT_EQ(QDir(target).entryList({".lumora-*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A backup over a previous backup that cannot be removed (a file in it the
// system refuses to remove): the backup is made, and the clerk is told
// which folder is left and why. The next start tries again and says only
// that, never that a copy stopped; once the folder can go, it goes unsaid.
// (The previous backup stayed under the copy's ready name, the backup was
// told as done without a word of it, and every later start said a copy to
// that drive had stopped and the drive held its former data: it held the
// new backup.)
TEST_F(StartAfterTrouble, APreviousBackupThatCannotBeRemovedIsNamedAndNoStartMisreportsIt)
{
    QTemporaryDir usb;
    const VolumeLister previous = setVolumeLister(
        [&] { return QList<Volume>{{drive.path(), "SYSTEM"}, {usb.path(), "USB"}}; });
    resetBackupState();
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "0"));
    writeFile("vorndal/A/meibo.dat", {"today's roster"});
    const QString backup = usb.path() + "/vorndal";
    putFile(backup + "/A/meibo.dat", "older roster");
    putFile(backup + "/old/kept.dat", "stuck");
    const QString denied = systemReason(::getuid() == 0 ? EPERM : EACCES);
    QString left;
    {
        Unremovable stuck(backup + "/old/kept.dat");
        if (!stuck.ok) {
            setVolumeLister(previous);
            GTEST_SKIP() << "no file can be kept from removal here";
        }
        {
            frmBuckUp w;
            ASSERT_TRUE(w.showModeless());
            ASSERT_TRUE(w.chooseDrive(usb.path()));
            w.Command1_Click();
            EXPECT_FALSE(w.isLoaded());
        }
        const QStringList beside = entries(usb.path()).filter(".vorndal.");
        ASSERT_EQ(beside.size(), 1);
        EXPECT_TRUE(beside[0].startsWith(".vorndal.removing-")) << qPrintable(beside[0]);
        left = QDir::toNativeSeparators(usb.path() + "/" + beside[0]);
        EXPECT_EQ(readBytes(backup + "/A/meibo.dat"), lines({"today's roster"}));
        EXPECT_EQ(readBytes(backup + "/old/kept.dat"), "stuck");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8(backupDoneMessage) + "\r")) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains(left)) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains(denied)) << qPrintable(boxes[0]);

        EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(left)) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains(denied)) << qPrintable(boxes[0]);
        for (const char* untrue : {"途中で止まって", "元のデータ", "切り替え"})
            EXPECT_FALSE(boxes[0].contains(QString::fromUtf8(untrue))) << qPrintable(boxes[0]);
        EXPECT_EQ(readBytes(backup + "/A/meibo.dat"), lines({"today's roster"}));
    }
    EXPECT_EQ(startAgain(), StartOutcome::MainMenu);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(entries(usb.path()), QStringList{"vorndal"});
    EXPECT_EQ(readBytes(backup + "/A/meibo.dat"), lines({"today's roster"}));
    setVolumeLister(previous);
}

TEST_F(StartAfterTrouble, DamagedIdFileRaisesTheCountersToTheIdsInUse)
{
    drive.makeStores({"A", "B"});
    SharedState& g = G();
    ASSERT_TRUE(saveOneEmployee("vorndal/B/meibo.dat", 57));
    g.KinmuCount = 1;
    g.KinmuId[0] = 9;
    ASSERT_TRUE(hozonKinmu(at("vorndal/A/kinmu.dat")));
    clearKinmu();
    writeFile("vorndal/kanri.dat", {"1", "部長", "5"});
    writeFile("vorndal/A/frt.dat", {"1", "ﾋﾞｰﾙ", "12", "1", "500", "0", "", "0", "0", "0", "0"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeBytes(at("vorndal/ttid.dat"), "#garbage#\r\n\0\0\0");
    g.TenpoCount = 0;
    drive.saveOverDamagedAnswer = true;
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(drive.damagedNotices, QStringList{at("vorndal/ttid.dat")});
    // Written over only once the user allows it.
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{at("vorndal/ttid.dat")});
    EXPECT_EQ(boxes, QStringList{idCountersRebuiltMessage()});
    EXPECT_EQ(g.IdKojin, 57);
    EXPECT_EQ(g.IdKinmu, 9);
    EXPECT_EQ(g.IdKanri, 5);
    EXPECT_EQ(g.IdFrt, 12);
    EXPECT_EQ(g.IdTenpo, 2);
    // Written back at once; the tables read on the way are given back.
    ASSERT_EQ(yomiTtid(at("vorndal/ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(g.IdKojin, 57);
    EXPECT_EQ(g.MeiboCount, 0);
    EXPECT_EQ(g.KinmuCount, 0);
    EXPECT_EQ(g.TenpoCount, 0);
}

// A data folder that holds stores but lost both its password and its ID
// files gets the first installation, and its ID counters start above the
// IDs in use, so that none is issued twice.
TEST_F(StartAfterTrouble, AFirstInstallationOverDataStartsItsCountersAboveItsIds)
{
    drive.makeStores({"A", "B"});
    SharedState& g = G();
    ASSERT_TRUE(saveOneEmployee("vorndal/B/meibo.dat", 57));
    g.TenpoCount = 0;
    ASSERT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
    {
        ModalScript script;
        script.on<frmLogin>([](frmLogin& w) {
            w.txtPassword->setText("");
            w.cmdOK_Click();
        });
        script.on<Sentaku>([](Sentaku& w) { w.Command1_Click(0); });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    EXPECT_EQ(g.IdKojin, 57);
    EXPECT_EQ(g.IdTenpo, 2);
    g.IdKojin = 0;
    ASSERT_EQ(yomiTtid(at("vorndal/ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(g.IdKojin, 57);
    EXPECT_EQ(g.MeiboCount, 0);
}

TEST_F(StartAfterTrouble, DamagedOptionsGiveTheDefaultRowAndAreNotWrittenOver)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", QStringList(10, "0"));
    writeBytes(at("vorndal/opt.dat"), "\x01\x02garbage");
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().ZeiCount, 3);
    EXPECT_EQ(G().ZeiRate[0], 5);
    EXPECT_EQ(readBytes(at("vorndal/opt.dat")), QByteArray("\x01\x02garbage"));
    EXPECT_EQ(drive.damagedNotices, QStringList{at("vorndal/opt.dat")});
}

// A password file that is there but damaged, or that cannot be read at all,
// lets nobody in and sets no password, at the start and at the recovery
// alike: the user is told once (the file named, the copy kept of a damaged
// one, the way on), no login or data choice is shown, and the file stays
// byte for byte. (A damaged file once led to the first start's login: OK
// with a blank box went into the data, and Yes to its save stored a blank
// password; the recovery's check read the file the same way.) A missing
// file stays the first start.
TEST_F(StartAfterTrouble, ADamagedOrUnreadablePasswordFileLetsNobodyIn)
{
    const QByteArray hash = hashPassword("himitsu").toLatin1();
    const QString passw = at("vorndal/passw.dat");
    const struct {
        const char* what;
        std::function<void()> make;
        bool damaged;
    } cases[] = {
        {"its last line end missing", [&] { writeBytes(passw, hash + "\r\n1"); }, true},
        {"cut inside the hash", [&] { writeBytes(passw, hash.left(40)); }, true},
        {"a hash that does not parse", [&] { writeBytes(passw, lines({"argon2id:!!not base64!!", "1"})); }, true},
        {"a hash whose parameters do not parse",
         [&] { writeBytes(passw, lines({"argon2id:" + QByteArray("$argon2id$v=19$m=oops").toBase64(), "1"})); },
         true},
        {"a folder in its place", [&] { QDir().mkpath(passw); }, false},
        {"a link that leads nowhere", [&] { QFile::link(at("vorndal/gone.dat"), passw); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive.makeRoot();
        writeFile("vorndal/ttid.dat", QStringList(10, "0"));
        c.make();
        const QByteArray bytes = readBytes(passw);
        for (const bool recovery : {false, true}) {
            SCOPED_TRACE(recovery ? "at the recovery" : "at the start");
            resetSharedState();
            G().Drive = drive.path();
            boxes.clear();
            {
                ModalScript script; // no login, no data choice, no recovery window
                if (recovery)
                    EXPECT_FALSE(runRecoveryDialogue());
                else
                    EXPECT_EQ(startUp(today), StartOutcome::Stop);
                EXPECT_TRUE(script.unexpected.isEmpty());
            }
            const QString copy = c.damaged ? keptDamagedCopy(passw) : QString();
            EXPECT_EQ(boxes, QStringList{passwordFileRefusedMessage(passw, c.damaged, copy)});
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(passw)));
            if (c.damaged) {
                ASSERT_FALSE(copy.isEmpty());
                EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(copy)));
                EXPECT_EQ(readBytes(copy), bytes);
            }
            EXPECT_EQ(readBytes(passw), bytes);
            EXPECT_TRUE(G().Password.isEmpty());
            EXPECT_EQ(G().PassNew, 0);
        }
        EXPECT_TRUE(drive.damagedNotices.isEmpty()); // told once, by the one message
        QDir(at("vorndal")).removeRecursively();
    }
}

// A password file this user may not read is refused the same way, told
// with that reason.
TEST_F(StartAfterTrouble, APasswordFileWithoutReadPermissionLetsNobodyIn)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {hashPassword("himitsu"), "1"});
    ASSERT_TRUE(QFile::setPermissions(at("vorndal/passw.dat"), QFileDevice::WriteOwner));
    const QString passw = at("vorndal/passw.dat");
    const int failed = asOrdinaryUser(at("vorndal"), [&]() -> int {
        if (readPasswordAccess(passw) != PasswordAccess::Refused) return 1;
        if (boxes != QStringList{passwordFileRefusedMessage(passw, false, QString())}) return 2;
        if (!boxes[0].contains(QStringLiteral("（%1）").arg(systemReason(EACCES)))) return 4;
        return G().PassNew == 0 && G().Password.isEmpty() ? 0 : 3;
    });
    EXPECT_EQ(failed, 0);
}
