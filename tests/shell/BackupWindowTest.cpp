#include "BackupCopy.h"
#include "CopyShims.h"
#include "DriveLock.h"
#include "BackupTestFixture.h"
#include "MsgBoxScript.h"
#include "RecordCodec.h"
#include "SystemReason.h"
#include "frmBuckUp.h"
#include "frmRecov.h"
#include "KeyPresses.h"

#include <QApplication>

#include <memory>

namespace {

const QString backupWarning = QString::fromUtf8(backupFailedMessage);

// The two windows share the drive list and the first checks of OK.
struct DriveWindow {
    const char* name;
    std::function<std::unique_ptr<BackupDriveForm>()> make;
    const char* sameDriveMessage;
};
const DriveWindow driveWindows[] = {
    {"frmBuckUp", [] { return std::make_unique<frmBuckUp>(); }, backupSameDriveMessage},
    {"frmRecov", [] { return std::make_unique<frmRecov>(); }, recoverySameDriveMessage},
};

} // namespace

// The program's own drive is not offered, so nothing is chosen at first;
// should it still be the chosen drive, OK refuses it.
TEST_F(VolumesTest, BothWindowsLeaveTheProgramsDriveOutAndRefuseIt)
{
    putFile(dataRoot() + "/ttid.dat", "data");
    putFile(backupRoot() + "/ttid.dat", "backup");
    const auto dataBefore = snapshot(dataRoot());
    const auto backupBefore = snapshot(backupRoot());
    for (const DriveWindow& dw : driveWindows) {
        SCOPED_TRACE(dw.name);
        auto w = dw.make();
        ASSERT_TRUE(w->showModeless());
        ASSERT_EQ(w->Drive1->ListCount(), 2);
        EXPECT_EQ(w->Drive1->List(0), otherRoot() + "  [USB]");
        EXPECT_EQ(w->Drive1->List(1), missingRoot() + "  [CD]");
        EXPECT_EQ(w->Drive1->ListIndex(), -1);
        EXPECT_EQ(BK().BkDrive, "");
        MsgBoxScript script;
        script.expect(QString::fromUtf8(noFolderChosenMessage), Msg::OK);
        w->Command1_Click();
        BK().BkDrive = drive.path();
        script.expect(QString::fromUtf8(dw.sameDriveMessage), Msg::OK);
        w->Command1_Click();
        script.verify();
        EXPECT_TRUE(w->isLoaded());
        w->Unload();
    }
    EXPECT_EQ(snapshot(dataRoot()), dataBefore);
    EXPECT_EQ(snapshot(backupRoot()), backupBefore);
}

TEST_F(VolumesTest, ADriveThatIsNotReadyKeepsThePreviousChoice)
{
    for (const DriveWindow& dw : driveWindows) {
        SCOPED_TRACE(dw.name);
        auto w = dw.make();
        ASSERT_TRUE(w->showModeless());
        ASSERT_TRUE(w->chooseDrive(otherRoot()));
        EXPECT_EQ(BK().BkDrive, otherRoot());
        {
            MsgBoxScript script;
            script.expect(QString::fromUtf8(deviceNotReadyMessage), Msg::OK);
            ASSERT_TRUE(w->chooseDrive(missingRoot()));
        }
        EXPECT_EQ(BK().BkDrive, otherRoot());
        EXPECT_EQ(w->Drive1->ListIndex(), 0); // the list shows the drive still chosen
        w->Unload();
    }
}

TEST_F(VolumesTest, NoDriveChosenIsRefused)
{
    // The data drive lies on none of the listed volumes: nothing is chosen.
    setVolumeLister([this] { return QList<Volume>{{otherRoot(), "USB"}}; });
    for (const DriveWindow& dw : driveWindows) {
        SCOPED_TRACE(dw.name);
        auto w = dw.make();
        ASSERT_TRUE(w->showModeless());
        EXPECT_EQ(w->Drive1->ListIndex(), -1);
        MsgBoxScript script;
        script.expect(QString::fromUtf8(noFolderChosenMessage), Msg::OK);
        w->Command1_Click();
        script.verify();
        EXPECT_TRUE(w->isLoaded());
        w->Unload();
    }
    EXPECT_FALSE(QFileInfo::exists(backupRoot()));
}

// Escape, a drive chosen and the clerk on the drive list or on OK, presses
// キャンセル: the window closes, asks nothing and copies nothing either way.
TEST_F(VolumesTest, EscapeClosesEitherWindowAndCopiesNothing)
{
    putFile(dataRoot() + "/ttid.dat", "data");
    putFile(backupRoot() + "/ttid.dat", "backup");
    const auto dataBefore = snapshot(dataRoot());
    const auto backupBefore = snapshot(backupRoot());
    for (const DriveWindow& dw : driveWindows)
        for (const bool onOk : {false, true}) {
            SCOPED_TRACE(std::string(dw.name) + (onOk ? " on OK" : " on the drive list"));
            auto w = dw.make();
            ASSERT_TRUE(w->showModeless());
            ASSERT_TRUE(w->chooseDrive(otherRoot()));
            makeActive(w.get());
            QWidget* at = onOk ? static_cast<QWidget*>(w->Command1) : w->Drive1;
            at->setFocus(Qt::TabFocusReason);
            MsgBoxScript none;
            pressKey(at, Qt::Key_Escape);
            EXPECT_FALSE(w->isLoaded());
        }
    EXPECT_EQ(snapshot(dataRoot()), dataBefore);
    EXPECT_EQ(snapshot(backupRoot()), backupBefore);
}

// A drive chosen in the drive box by the keys, Enter there presses OK: the
// backup is made and the window closes.
TEST_F(VolumesTest, EnterInTheDriveBoxPressesOk)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    frmBuckUp w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    w.Drive1->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(w.Drive1->ListIndex(), 0);
    ASSERT_EQ(BK().BkDrive, otherRoot());
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
    pressAtFocus(Qt::Key_Return);
    script.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(snapshot(backupRoot()), snapshot(dataRoot()));
}

TEST_F(VolumesTest, BackupCopiesTheWholeRootAndKeepsFilesOnlyInTheBackup)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    putFile(dataRoot() + "/misena.dat", "stores");
    putFile(dataRoot() + "/store1/meibo.dat", "roster");
    putFile(dataRoot() + "/sample/ttid.dat", "sample counters");
    putFile(backupRoot() + "/ttid.dat", "old counters");
    putFile(backupRoot() + "/store0/meibo.dat", "closed store");

    frmBuckUp w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_FALSE(w.isLoaded());

    auto expected = snapshot(dataRoot());
    expected.insert("store0", "<dir>");
    expected.insert("store0/meibo.dat", "closed store");
    EXPECT_EQ(snapshot(backupRoot()), expected);
    EXPECT_EQ(QDir(otherRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
}

TEST_F(VolumesTest, FailedBackupLeavesTheEarlierBackupAsItWasAndStaysOpen)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    putFile(dataRoot() + "/zz/data.dat", "a folder in the data");
    putFile(backupRoot() + "/ttid.dat", "old counters");
    putFile(backupRoot() + "/zz", "a file in the backup");
    const auto before = snapshot(backupRoot());

    frmBuckUp w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    MsgBoxScript script;
    // The message says why: what stands in the way, where.
    script.expect(backupWarning + "\r原因：コピー先の " + QFileInfo(backupRoot()).canonicalFilePath()
                      + "/zz がファイルのため、同じ名前のフォルダをコピーできません",
                  Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(snapshot(backupRoot()), before);
    EXPECT_EQ(QDir(otherRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
    w.Unload();
}

// A backup whose swap with the earlier backup is done but not known to be
// on disk, and cannot be taken back: the message opens with the new backup
// in place, not with the failed write of a full or protected medium, then
// gives the reason (the flush, and the step back that failed too) and where
// the backups are. The window stays open; the
// next backup to that drive says the copy is in place and finishes it. (It
// opened with "書き込みに失敗しました。フロッピーディスクならば…" and ended
// saying the copy was in place.)
TEST_F(VolumesTest, ABackupThatFailsAfterItsSwapIsToldAsTheCopyInPlace)
{
    putFile(dataRoot() + "/ttid.dat", "today's counters");
    putFile(backupRoot() + "/ttid.dat", "older counters");
    const QString volume = QFileInfo(otherRoot()).canonicalFilePath();
    frmBuckUp w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    QStringList told;
    const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
        told << text;
        return int(Msg::OK);
    });
    int exchanges = 0;
    copyShims::beforeRename = [&exchanges](const QString&, const QString&, unsigned flags) {
        return (flags & RENAME_EXCHANGE) && ++exchanges == 2 ? EIO : 0; // the way back
    };
    {
        FailingFlushes failing(otherRoot(), {3}); // the swap's (after the finish's and the ready name's)
        w.Command1_Click();
    }
    copyShims::beforeRename = nullptr;
    setMsgBoxHandler(previous);
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join('\n'));
    EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(backupInPlaceFailedMessage) + "\r原因：" + volume
                                   + " をディスクに書き出せません（" + systemReason(EIO) + "）。" + volume
                                   + "/vorndal を元の内容に戻せません（" + systemReason(EIO) + "）\r"))
        << qPrintable(told[0]);
    EXPECT_FALSE(told[0].contains(backupWarning)) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("%1/vorndal はコピーした内容になっています（元の内容の %1/.vorndal.ready-")
                                     .arg(volume)))
        << qPrintable(told[0]);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(readBytes(backupRoot() + "/ttid.dat"), "today's counters");

    MsgBoxScript script;
    script.expect(interruptedCopyMessage(otherRoot(), "vorndal", {.outcome = InterruptedCopy::InPlace}), Msg::OK);
    script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(QDir(otherRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
}

TEST_F(VolumesTest, RecoveryFromADriveWithoutBackupCopiesNothing)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    const auto before = snapshot(dataRoot());
    frmRecov w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    MsgBoxScript script;
    script.expect(QString::fromUtf8(noBackupOnDriveMessage), Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(BK().DlgKekka[0], 0);
    EXPECT_EQ(snapshot(dataRoot()), before);

    // A backup folder whose look fails (an input/output error) is no
    // missing backup: the reason is told. (It was told as no backup data.)
    putFile(backupRoot() + "/ttid.dat", "saved counters");
    {
        FailingCalls failing("fstatat", [this](const QString& path) { return path == backupRoot(); }, EIO);
        const QString why = backupRoot() + " を確かめられません（" + systemReason(EIO) + "）";
        script.expect(interruptedCopyMessage(otherRoot(), "vorndal", {.outcome = InterruptedCopy::Failed, .reason = why}),
                      Msg::OK);
        w.Command1_Click();
        script.verify();
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(snapshot(dataRoot()), before);
    w.Command2_Click();
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(VolumesTest, RecoveryCopiesTheBackupOverTheDataRoot)
{
    putFile(dataRoot() + "/ttid.dat", "broken counters");
    putFile(dataRoot() + "/newstore/meibo.dat", "made after the backup");
    putFile(backupRoot() + "/ttid.dat", "saved counters");
    putFile(backupRoot() + "/sample/ttid.dat", "saved sample counters");

    frmRecov w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    MsgBoxScript script;
    script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(BK().DlgKekka[0], 1);
    const QMap<QString, QByteArray> expected{
        {"ttid.dat", "saved counters"},
        {"sample", "<dir>"},
        {"sample/ttid.dat", "saved sample counters"},
        {"newstore", "<dir>"},
        {"newstore/meibo.dat", "made after the backup"},
    };
    EXPECT_EQ(snapshot(dataRoot()), expected);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
}

TEST_F(VolumesTest, FailedRecoveryLeavesTheDataRootAsItWas)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    putFile(dataRoot() + "/sample/ttid.dat", "sample counters");
    putFile(dataRoot() + "/zz", "a file in the data");
    putFile(backupRoot() + "/ttid.dat", "saved counters");
    putFile(backupRoot() + "/zz/x.dat", "a folder in the backup");
    const auto before = snapshot(dataRoot());

    frmRecov w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_TRUE(w.chooseDrive(otherRoot()));
    MsgBoxScript script;
    script.expect(QString::fromUtf8(recoveryFailedMessage) + "\r原因：コピー先の "
                      + QFileInfo(dataRoot()).canonicalFilePath() + "/zz がファイルのため、同じ名前のフォルダをコピーできません",
                  Msg::OK);
    w.Command1_Click();
    script.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(BK().DlgKekka[0], 0);
    EXPECT_EQ(snapshot(dataRoot()), before);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
    w.Command2_Click();
    EXPECT_FALSE(w.isLoaded());
}

// A backup to the other drive killed between its two renames left only the
// hidden previous and complete copies there. Recovery from that drive finds
// the complete copy (the swap is finished first, and said); the next backup
// finishes it likewise before it copies. No hidden copy stays behind. (The
// drive once read as holding no backup, and the hidden copies stayed.)
TEST_F(VolumesTest, BackupKilledBetweenItsRenamesIsFoundByRecoveryAndFinishedByTheNextBackup)
{
    const auto killedBackup = [&] {
        QDir(backupRoot()).removeRecursively();
        putFile(otherRoot() + "/.vorndal.previous-a1B2c3/ttid.dat", "older backup");
        putFile(otherRoot() + "/.vorndal.ready-d4E5f6/ttid.dat", "newer backup");
        putFile(otherRoot() + "/.vorndal.ready-d4E5f6/sample/ttid.dat", "newer sample");
        putFile(otherRoot() + "/.vorndal.ready-d4E5f6/.lumora-copy-d4E5f6", "");
    };
    const auto entries = [&] {
        return QDir(otherRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QString finished = interruptedCopyMessage(otherRoot(), "vorndal", {.outcome = InterruptedCopy::Finished});

    killedBackup();
    putFile(dataRoot() + "/ttid.dat", "broken counters");
    {
        frmRecov w;
        ASSERT_TRUE(w.showModeless());
        ASSERT_TRUE(w.chooseDrive(otherRoot()));
        MsgBoxScript script;
        script.expect(finished, Msg::OK);
        script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
        w.Command1_Click();
        script.verify();
    }
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), "newer backup");
    EXPECT_EQ(readBytes(dataRoot() + "/sample/ttid.dat"), "newer sample");
    EXPECT_EQ(entries(), QStringList{"vorndal"});

    killedBackup();
    putFile(dataRoot() + "/ttid.dat", "today's counters");
    {
        frmBuckUp w;
        ASSERT_TRUE(w.showModeless());
        ASSERT_TRUE(w.chooseDrive(otherRoot()));
        MsgBoxScript script;
        script.expect(finished, Msg::OK);
        script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
        w.Command1_Click();
        script.verify();
    }
    EXPECT_EQ(readBytes(backupRoot() + "/ttid.dat"), "today's counters");
    EXPECT_EQ(readBytes(backupRoot() + "/sample/ttid.dat"), "newer sample");
    EXPECT_EQ(entries(), QStringList{"vorndal"});
}

// A save of the data that no start has finished yet (its record cannot even
// be read: a folder stands under its name) is never copied: the backup and the recovery say so and
// copy nothing either way.
TEST_F(VolumesTest, DataWhoseSaveIsUnfinishedIsNeitherBackedUpNorRecoveredOver)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    putFile(backupRoot() + "/ttid.dat", "old counters");
    ASSERT_TRUE(QDir().mkpath(dataRoot() + "/.lumora-save"));
    const auto dataBefore = snapshot(dataRoot());
    const auto backupBefore = snapshot(backupRoot());
    const struct {
        const DriveWindow& window;
        const char* notDone;
    } cases[] = {{driveWindows[0], "バックアップはしませんでした。"}, {driveWindows[1], "リカバリーはしませんでした。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.name);
        auto w = c.window.make();
        ASSERT_TRUE(w->showModeless());
        ASSERT_TRUE(w->chooseDrive(otherRoot()));
        drive.messages.clear();
        MsgBoxScript script;
        w->Command1_Click();
        script.verify();
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(QString::fromUtf8(c.notDone))) << qPrintable(drive.messages[0]);
        EXPECT_TRUE(drive.messages[0].contains(".lumora-save")) << qPrintable(drive.messages[0]);
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(snapshot(dataRoot()), dataBefore);
        EXPECT_EQ(snapshot(backupRoot()), backupBefore);
        w->Unload();
    }
}

// A data folder that is a link (vorndal leading to a folder elsewhere) is
// backed up from, and recovered into, the folder it leads to, as the lock
// and every save take it: the backup holds the data, the recovery replaces
// that folder's contents and leaves the link leading where it led. The
// running program holds the data folder's lock throughout: after the
// recovery a second start on the drive is still refused, and saves go to
// the restored folder. (The backup and the recovery refused such a folder,
// "the source is a symbolic link", and the clerk saw only that they failed;
// a recovery let the lock go with the folder it replaced.)
TEST_F(VolumesTest, BackupAndRecoveryFollowALinkedDataFolderAndTheLockStays)
{
    QTemporaryDir elsewhere;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "vorndal a link" : "vorndal a folder");
        QDir(dataRoot()).removeRecursively();
        QFile::remove(dataRoot());
        QDir(backupRoot()).removeRecursively();
        const QString folder = linked ? elsewhere.path() + "/data" : dataRoot();
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (linked) {
            ASSERT_TRUE(QFile::link(folder, dataRoot()));
        }
        putFile(folder + "/ttid.dat", "counters");
        putFile(folder + "/A/meibo.dat", "roster");

        DriveLock lock(drive.path());
        ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
        DriveLock::setProgram(&lock);
        {
            frmBuckUp w;
            ASSERT_TRUE(w.showModeless());
            ASSERT_TRUE(w.chooseDrive(otherRoot()));
            MsgBoxScript script;
            script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
            w.Command1_Click();
        }
        EXPECT_EQ(snapshot(backupRoot()), snapshot(folder));

        putFile(folder + "/ttid.dat", "broken counters");
        putFile(backupRoot() + "/A/meibo.dat", "saved roster");
        {
            frmRecov w;
            ASSERT_TRUE(w.showModeless());
            ASSERT_TRUE(w.chooseDrive(otherRoot()));
            MsgBoxScript script;
            script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
            w.Command1_Click();
        }
        EXPECT_EQ(BK().DlgKekka[0], 1);
        EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), "counters");
        EXPECT_EQ(readBytes(dataRoot() + "/A/meibo.dat"), "saved roster");
        EXPECT_EQ(QFileInfo(dataRoot()).isSymLink(), linked);
        if (linked) {
            EXPECT_EQ(QFileInfo(dataRoot()).symLinkTarget(), folder);
            EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"data"});
        }
        EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"vorndal"});
        DriveLock second(drive.path());
        EXPECT_EQ(second.tryLock(), DriveLock::Outcome::HeldByOther);
        // The restored folder is the one the program holds: saves go on.
        EXPECT_TRUE(writeFileAtomically(dataRoot() + "/ttid.dat", "after the recovery"));
        EXPECT_EQ(readBytes(folder + "/ttid.dat"), "after the recovery");
        DriveLock::setProgram(nullptr);
        resetBackupState();
    }
}

// The data folder replaced by another while the recovery builds its copy
// (moved away, a fresh folder under its name): the recovery looks at the
// folder it holds once more just before the swap, and refuses. Neither
// folder is touched, nothing is left beside them, the window stays open.
// (The folder held was looked at only before the copy began: the copy took
// the place of the other folder.)
TEST_F(VolumesTest, ARecoveryIsRefusedWhenTheDataFolderIsReplacedBeforeItsSwap)
{
    putFile(dataRoot() + "/ttid.dat", "counters");
    putFile(backupRoot() + "/ttid.dat", "saved counters");
    const QString moved = drive.path() + "/moved";
    DriveLock lock(drive.path());
    ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
    DriveLock::setProgram(&lock);
    // Once the copy is complete (its ready name flushed), the data folder
    // is moved away and a fresh one made in its place.
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    copyShims::beforeSync = [&, replaced = false](const QString& path) mutable {
        if (!replaced && path == real) {
            replaced = true;
            QDir().rename(dataRoot(), moved);
            putFile(dataRoot() + "/ttid.dat", "another start's");
        }
        return 0;
    };
    QStringList told;
    const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
        told << text;
        return int(Msg::OK);
    });
    {
        frmRecov w;
        ASSERT_TRUE(w.showModeless());
        ASSERT_TRUE(w.chooseDrive(otherRoot()));
        w.Command1_Click();
        EXPECT_TRUE(w.isLoaded());
    }
    copyShims::beforeSync = nullptr;
    setMsgBoxHandler(previous);
    DriveLock::setProgram(nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(recoveryFailedMessage))) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("起動したときのフォルダではなくなっています"))) << qPrintable(told[0]);
    EXPECT_EQ(BK().DlgKekka[0], 0);
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), "another start's");
    EXPECT_EQ(readBytes(moved + "/ttid.dat"), "counters");
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"moved", "vorndal"}));
}

// A drive that takes no writing holds a whole backup. The recovery window
// takes it, chosen by the keys, and restores from it; the backup window
// takes it in its list too and refuses it at OK in words that say it
// cannot write there, as it refuses a drive with less room free than the
// data, each leaving the backup as it was and the window open. (Both windows
// refused the drive as "デバイスが準備されていません".)
TEST_F(VolumesTest, ARestoreReadsAWriteProtectedDriveAndABackupRefusesIt)
{
    putFile(dataRoot() + "/ttid.dat", "broken counters");
    putFile(backupRoot() + "/ttid.dat", "saved counters");
    putFile(backupRoot() + "/A/meibo.dat", "saved roster");
    const auto backup = snapshot(backupRoot());
    auto restored = snapshot(dataRoot());
    restored.insert(backup);
    auto protect = std::make_unique<WriteProtected>(otherRoot());
    if (!protect->ok) GTEST_SKIP() << "no folder can be write-protected here";
    const auto chooseByKeys = [this](BackupDriveForm& w) {
        makeActive(&w);
        w.Drive1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(BK().BkDrive, otherRoot());
    };
    {
        frmRecov w;
        ASSERT_TRUE(w.showModeless());
        MsgBoxScript script;
        chooseByKeys(w);
        script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
        pressAtFocus(Qt::Key_Return);
        script.verify();
        EXPECT_FALSE(w.isLoaded());
    }
    EXPECT_EQ(BK().DlgKekka[0], 1);
    EXPECT_EQ(snapshot(dataRoot()), restored);
    EXPECT_EQ(snapshot(backupRoot()), backup);

    putFile(dataRoot() + "/ttid.dat", "today's counters");
    qint64 data = 0;
    for (const QByteArray& bytes : snapshot(dataRoot()))
        if (bytes != "<dir>") data += bytes.size();
    const QString drive = QDir::toNativeSeparators(otherRoot());
    const struct {
        const char* what;
        qint64 room;
        QString refusal;
    } refusals[] = {
        {"write-protected", 1 << 30,
         QString::fromUtf8(backupWriteProtectedMessage).arg(drive, systemReason(protect->error()))},
        {"full", data - 1,
         QString::fromUtf8(backupDriveFullMessage)
             .arg(drive, QString::number(data - 1) + " bytes", QString::number(data) + " bytes")},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        if (std::string_view(r.what) != "write-protected") protect.reset();
        const RoomLooker previous = setRoomLooker([&r](const QString&) { return std::optional<qint64>(r.room); });
        frmBuckUp w;
        ASSERT_TRUE(w.showModeless());
        MsgBoxScript script;
        chooseByKeys(w);
        script.expect(r.refusal, Msg::OK);
        pressAtFocus(Qt::Key_Return);
        script.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(snapshot(backupRoot()), backup);
        EXPECT_EQ(QDir(otherRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"vorndal"});
        // Room for the data: the backup is made.
        if (!protect) {
            setRoomLooker([data](const QString&) { return std::optional<qint64>(data); });
            script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
            pressAtFocus(Qt::Key_Return);
            script.verify();
            EXPECT_EQ(snapshot(backupRoot()), snapshot(dataRoot()));
        }
        setRoomLooker(previous);
    }
}
