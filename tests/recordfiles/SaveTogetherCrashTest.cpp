// A save of several files, killed or failing at each of its renames: every
// file old or every file new, never a mix, and nothing of the save's own
// left behind once the next start has looked (finishInterruptedSaves).
// Also: a file whose name is as long as the system allows is saved.
#include "AtomicSave.h"
#include "CrashRun.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SharedRoutines.h"
#include "SystemReason.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The data of the save: files in the root and in a store's folder, one new,
// and a folder renamed with them.
void makeOldData(const QString& drive)
{
    const QString root = drive + "/vorndal";
    QDir().mkpath(root + "/店A");
    QDir().mkpath(root + "/店B");
    writeBytes(root + "/ttid.dat", "old ids\r\n");
    writeBytes(root + "/misena.dat", "old stores\r\n");
    writeBytes(root + "/店A/meibo.dat", "old roster\r\n");
    writeBytes(root + "/店B/kinmu.dat", "kept in the folder renamed\r\n");
}

// The save; `stores` is the store list's new content.
bool saveNewData(const QString& drive, const QByteArray& stores = "new stores\r\n")
{
    const QString root = drive + "/vorndal";
    // Each step is taken into the save, nothing of it made yet.
    return saveTogether([&] {
               EXPECT_TRUE(renameFolderInSave(root + "/店B", root + "/店C").pending());
               EXPECT_TRUE(writeFileAtomically(root + "/ttid.dat", "new ids\r\n"));
               EXPECT_TRUE(writeFileAtomically(root + "/店A/meibo.dat", "new roster\r\n"));
               EXPECT_TRUE(writeFileAtomically(root + "/店A/new.dat", "a new file\r\n"));
               EXPECT_TRUE(writeFileAtomically(root + "/misena.dat", stores));
               return true;
           })
        .ok();
}

// What a child was told (its notices and failed writes), kept beside the
// drive for the parent.
QString toldFile(const QString& dir) { return dir + "/told"; }
void keepTold(const QString& dir)
{
    QFile::remove(toldFile(dir));
    auto tell = [dir](const QString& text) {
        QFile f(toldFile(dir));
        if (f.open(QIODevice::Append)) f.write(text.toUtf8() + "\n");
    };
    recordNotices().message = tell;
    recordNotices().writeFailed = [tell](const QString& path, const QString& error) { tell(path + ": " + error); };
}
// A child's drive, the program set to it and what it is told kept; empty
// when the test is not run as a child.
QString childDrive()
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) return dir;
    resetSharedState();
    G().Drive = dir;
    G().RootFolder = kDataFolder;
    keepTold(dir);
    return dir;
}
QString told(const QString& dir)
{
    const QString text = QString::fromUtf8(readBytes(toldFile(dir)));
    QFile::remove(toldFile(dir));
    return text;
}

} // namespace

// The child: the save of the parent's drive, armed to fail at a rename (or
// at the system calls the parent names). Case "full": the store list too
// large for the disk left, so the save fails while it writes and is undone.
// Case "one": the store list saved alone. Case "two": the counters and the
// store list, two files that are there, saved together. Case "asked": the
// store list found damaged, so that the save asks first; the fault is armed
// as the clerk answers Yes.
TEST(SaveTogetherCrash, Child)
{
    const QString dir = childDrive();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    if (crashChildCase() == "asked") {
        const QString stores = dir + "/vorndal/misena.dat";
        ASSERT_FALSE(keepDamagedCopy(stores, readBytes(stores)).isEmpty());
        recordNotices().saveOverDamaged = [](const QString&, const QString&, const QString&) {
            return failAtRename();
        };
        childSaveEnded(saveNewData(dir));
        return;
    }
    if (crashChildCase() == "full") {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(failAtRename());
        childSaveEnded(saveNewData(dir, QByteArray(100000, 'x')));
        return;
    }
    if (crashChildCase() == "one") {
        ASSERT_TRUE(failAtRename());
        childSaveEnded(writeFileAtomically(dir + "/vorndal/misena.dat", "new stores\r\n"));
        return;
    }
    if (crashChildCase() == "two") {
        ASSERT_TRUE(failAtRename());
        childSaveEnded(saveTogether([&] {
                           EXPECT_TRUE(writeFileAtomically(dir + "/vorndal/ttid.dat", "new ids\r\n"));
                           EXPECT_TRUE(writeFileAtomically(dir + "/vorndal/misena.dat", "new stores\r\n"));
                           return true;
                       }).ok());
        return;
    }
    ASSERT_TRUE(failAtRename());
    childSaveEnded(saveNewData(dir));
}

// The child: a start's finish of the save a crash left, armed likewise.
TEST(SaveTogetherCrash, StartChild)
{
    const QString dir = childDrive();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    ASSERT_TRUE(failAtRename());
    childSaveEnded(finishInterruptedSaves());
}

// The child: the save made while the program holds its data folder (as
// the drive lock holds it), armed likewise.
TEST(SaveTogetherCrash, HeldChild)
{
    const QString dir = childDrive();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    const int held = ::open(QFile::encodeName(dir + "/vorndal").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    setHeldDataFolder([held] { return held; });
    ASSERT_TRUE(failAtRename());
    const bool saved = saveNewData(dir);
    setHeldDataFolder(nullptr);
    ::close(held);
    childSaveEnded(saved);
}

class SaveTogetherCrashTest : public DriveTest {
protected:
    void SetUp() override
    {
        if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
        makeOldData(drive.path());
        before = treeContents(data());
    }
    // The data folder (the child's marks lie beside it).
    QString data() const { return drive.path() + "/vorndal"; }
    TreeContents before;
};

TEST_F(SaveTogetherCrashTest, KilledAtEachRenameLeavesAllOldOrAllNew)
{
    std::vector<TreeContents> afterKills;
    TreeContents saved;
    int renames = 0;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Kill);
        ASSERT_TRUE(run.armed) << qPrintable(run.output);
        if (run.ended) {
            ASSERT_TRUE(run.saved) << qPrintable(run.output);
            saved = treeContents(data());
            break;
        }
        ASSERT_TRUE(run.killed) << qPrintable(run.output);
        ++renames;
        // The next start.
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        afterKills.push_back(treeContents(data()));
    }
    // A folder and four files: five renames, each one killed once.
    EXPECT_EQ(renames, 5);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.value("店C/kinmu.dat"), QByteArray("kept in the folder renamed\r\n"));
    EXPECT_EQ(saved.value("misena.dat"), QByteArray("new stores\r\n"));
    EXPECT_FALSE(saved.contains("店B"));
    EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    // Every rename comes after the save's commit: each start finishes it.
    for (size_t i = 0; i < afterKills.size(); ++i) EXPECT_EQ(afterKills[i], saved) << "kill at rename " << i + 1;
}

TEST_F(SaveTogetherCrashTest, ARenameFailingHalfWayLeavesEveryFileAsItWas)
{
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail);
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        if (run.saved) {
            EXPECT_EQ(n, 6) << "five renames, the sixth never asked for";
            break;
        }
        // Told as failed, and undone at once: no start is needed.
        EXPECT_EQ(treeContents(data()), before);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
}

// Killed before its commit (while it keeps the old files under second
// names, after every temporary file was written): the start removes what
// the save made and every file is old.
TEST_F(SaveTogetherCrashTest, KilledBeforeItsCommitLeavesAllOld)
{
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run =
            runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Kill, {}, "link,linkat");
        ASSERT_TRUE(run.armed && run.killed && !run.ended) << qPrintable(run.output);
        EXPECT_FALSE(ownSaveFiles(drive.path()).isEmpty());
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(treeContents(data()), before);
    }
}

// The start takes only what a save of the program's own left: names like
// its own stay, and a record cut short while it was written goes.
TEST_F(SaveTogetherCrashTest, AStartTakesOnlyTheSavesOwn)
{
    const QString root = drive.path() + "/vorndal";
    // Names like the save's own but not its own stay.
    for (const char* name : {".lumora-abc.tmp", ".lumora-ABCDEFGHIJKL.tmp", "x.lumora-abcdefghijkl.tmp"})
        writeBytes(root + "/" + name, "someone else's\r\n");
    const TreeContents others = treeContents(data());
    // A record whose last entry was cut short while it was written.
    writeBytes(root + "/.lumora-save", "lumora-save 1\nreplace " + QFile::encodeName(root) + "/.lumora-");
    EXPECT_TRUE(finishInterruptedSaves());
    EXPECT_EQ(treeContents(data()), others);
}

// A file whose name is as long as the system allows (255 bytes) is written
// like any other: the replacement's temporary name stays short.
TEST_F(SaveTogetherCrashTest, AFileNamedAtTheSystemsLimitIsSaved)
{
    const QString root = drive.path() + "/vorndal";
    for (const QString& name : {QString(251, 'a') + ".csv", QString(84, QChar(0x3042)) + ".pd"}) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        const QString path = root + "/" + name;
        writeBytes(path, "old\r\n");
        EXPECT_TRUE(writeFileAtomically(path, "new\r\n"));
        EXPECT_TRUE(hozonCsv(path, "a,b"));
        EXPECT_EQ(readBytes(path), QByteArray("a,b\r\n"));
    }
    EXPECT_EQ(drive.writeFailedNotices, QStringList());
    EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
}

// A flush to disk failing at each point of the save (the temporary files,
// the record, the folders before the commit, the commit, the folders after
// the renames, the removal of the save's own files): the save says it
// failed, or, at the last, that it saved but kept its record; after the next
// start every file is old or every file new, nothing of the save's own left.
// (The record went with the removal of the save's own files not flushed: a
// power cut could keep them with nothing left to name them.)
TEST_F(SaveTogetherCrashTest, AFlushFailingAtEachPointIsReportedAndTheStartMakesItWhole)
{
    putTree(data(), before);
    const CrashChildRun clean = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail, {},
                                              "fsync,fdatasync");
    ASSERT_TRUE(clean.armed && clean.ended && clean.saved) << qPrintable(clean.output);
    ASSERT_EQ(told(drive.path()), QString());
    const TreeContents saved = treeContents(data());
    int flushes = 0;
    bool lastSaved = false, lastKeptItsRecord = false;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run =
            runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail, {}, "fsync,fdatasync");
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        if (told(drive.path()).isEmpty()) {
            // Past the last flush.
            EXPECT_TRUE(run.saved);
            break;
        }
        ++flushes;
        lastSaved = run.saved;
        lastKeptItsRecord = QFileInfo::exists(data() + "/.lumora-save");
        EXPECT_TRUE(finishInterruptedSaves());
        const TreeContents after = treeContents(data());
        EXPECT_TRUE(after == before || after == saved) << "flush " << n;
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
    // The record and its folder, four temporary files, the two folders
    // before the commit, the commit, the two folders after the renames, the
    // folders the save's own files were removed from.
    EXPECT_GE(flushes, 11);
    EXPECT_TRUE(lastSaved && lastKeptItsRecord);
}

// Killed at each rename, then the drive moved (another home, another mount
// point) before the next start: the save is finished where the data now
// lies, never taken as done because its files are not where they were.
TEST_F(SaveTogetherCrashTest, KilledAtEachRenameThenMovedTheSaveIsFinishedWhereItLies)
{
    const QString first = drive.path() + "/a", moved = drive.path() + "/b";
    auto dataAt = [](const QString& d) { return d + "/vorndal"; };
    TreeContents saved;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        QDir(first).removeRecursively();
        QDir(moved).removeRecursively();
        putTree(dataAt(first), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", first, n, RenameFault::Kill);
        ASSERT_TRUE(run.armed) << qPrintable(run.output);
        if (run.ended) {
            ASSERT_TRUE(run.saved) << qPrintable(run.output);
            saved = treeContents(dataAt(first));
            break;
        }
        ASSERT_TRUE(QDir().rename(first, moved));
        G().Drive = moved;
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(ownSaveFiles(moved), QStringList());
        // Compared once the save's own result is known (below).
        keepTree(drive.path() + "/after-" + QString::number(n), treeContents(dataAt(moved)));
    }
    ASSERT_FALSE(saved.isEmpty());
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(keptTree(drive.path() + "/after-" + QString::number(n)), saved) << "kill at rename " << n;
}

namespace {

QByteArray field(const QString& path) { return QFile::encodeName(path).toPercentEncoding("/"); }

} // namespace

// A record that is there belongs to a save not finished: every save is
// refused (told, nothing written) and the record is never written over;
// a fifo under the record's name is never waited on.
TEST_F(SaveTogetherCrashTest, ARecordThereRefusesEverySaveAndIsNeverWrittenOver)
{
    const QString root = data(), record = root + "/.lumora-save";
    const QByteArray pending = "lumora-save 1\nreplace 店A/.lumora-aaaaaaaaaaa1.tmp 店A/meibo.dat -\n"
                               "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat -\nend\ncommit\n";
    writeBytes(root + "/店A/.lumora-aaaaaaaaaaa1.tmp", "new roster\r\n");
    writeBytes(root + "/.lumora-aaaaaaaaaaa2.tmp", "new ids\r\n");
    writeBytes(record, pending);
    const TreeContents there = treeContents(root);
    const QString outside = drive.path() + "/export.csv";
    EXPECT_FALSE(writeFileAtomically(root + "/misena.dat", "new stores\r\n"));
    EXPECT_FALSE(saveNewData(drive.path()));
    EXPECT_FALSE(hozonCsv(outside, "a,b"));
    EXPECT_EQ(drive.writeFailedNotices.size(), 3);
    EXPECT_EQ(treeContents(root), there);
    EXPECT_FALSE(QFileInfo::exists(outside));
    // The next start finishes it; saves are made again.
    EXPECT_TRUE(finishInterruptedSaves());
    EXPECT_EQ(readBytes(root + "/店A/meibo.dat"), QByteArray("new roster\r\n"));
    EXPECT_EQ(readBytes(root + "/ttid.dat"), QByteArray("new ids\r\n"));
    EXPECT_TRUE(writeFileAtomically(root + "/misena.dat", "new stores\r\n"));

    // A fifo: the save ends at once, refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    drive.writeFailedNotices.clear();
    EXPECT_FALSE(writeFileAtomically(root + "/misena.dat", "other stores\r\n"));
    EXPECT_FALSE(saveNewData(drive.path()));
    EXPECT_EQ(drive.writeFailedNotices.size(), 2);
    EXPECT_EQ(readBytes(root + "/misena.dat"), QByteArray("new stores\r\n"));
}

// Records no save of this data folder writes: a path outside it (absolute,
// relative with "..", through a link), a step over the record itself, a
// temporary file not beside its file, a save of several files reaching
// outside, a folder moved from outside. Nothing outside is touched, nor
// anything inside; the record is kept aside and the user told.
TEST_F(SaveTogetherCrashTest, ARecordNamingWhatNoSaveMakesTouchesNothing)
{
    const QString root = data(), outside = drive.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside + "/dir"));
    writeBytes(outside + "/victim.txt", "the user's own\r\n");
    writeBytes(outside + "/.lumora-aaaaaaaaaaa1.tmp", "planted\r\n");
    writeBytes(outside + "/.lumora-aaaaaaaaaaa2.old", "planted old\r\n");
    writeBytes(root + "/.lumora-aaaaaaaaaaa3.tmp", "planted inside\r\n");
    writeBytes(root + "/店A/.lumora-aaaaaaaaaaa4.tmp", "planted inside\r\n");
    ASSERT_TRUE(QFile::link(outside, root + "/link"));
    const QByteArray o = field(outside), r = field(root);
    const struct {
        const char* what;
        QByteArray text;
    } records[] = {
        {"an outside file renamed over at commit",
         "replace " + o + "/.lumora-aaaaaaaaaaa1.tmp " + o + "/victim.txt -\nend\ncommit\n"},
        {"an outside file put back at undo",
         "replace " + o + "/.lumora-aaaaaaaaaaa1.tmp " + o + "/victim.txt " + o +
             "/.lumora-aaaaaaaaaaa2.old\nend\ncommit\nundo\n"},
        {"an outside file new with a save undone",
         "replace .lumora-aaaaaaaaaaa3.tmp ttid.dat -\nreplace " + o + "/.lumora-aaaaaaaaaaa1.tmp " + o +
             "/victim.txt -\nend\ncommit\nundo\n"},
        {"a relative path out", "replace ../outside/.lumora-aaaaaaaaaaa1.tmp ../outside/victim.txt -\nend\ncommit\n"},
        {"an absolute path out through ..",
         "replace " + r + "/../outside/.lumora-aaaaaaaaaaa1.tmp " + r + "/../outside/victim.txt -\nend\ncommit\n"},
        {"a link on the way out", "replace link/.lumora-aaaaaaaaaaa1.tmp link/victim.txt -\nend\ncommit\n"},
        {"an outside folder moved", "move " + o + "/dir " + o + "/dir2\nend\ncommit\n"},
        {"a folder moved out", "move 店A ../outside/店A\nend\ncommit\n"},
        {"the record itself replaced", "replace .lumora-aaaaaaaaaaa3.tmp .lumora-save -\nend\ncommit\n"},
        {"a temporary file not beside its file", "replace .lumora-aaaaaaaaaaa3.tmp 店A/meibo.dat -\nend\ncommit\n"},
        {"a temporary file not of the program's names", "replace misena.dat ttid.dat -\nend\ncommit\n"},
        {"an unknown step", "remove ttid.dat\nend\ncommit\n"},
        {"an unknown state", "replace 店A/.lumora-aaaaaaaaaaa4.tmp 店A/meibo.dat -\nend\nrollback\n"},
    };
    const TreeContents outsideBefore = treeContents(outside);
    for (const auto& c : records) {
        SCOPED_TRACE(c.what);
        const QByteArray text = "lumora-save 1\n" + c.text;
        writeBytes(root + "/.lumora-save", text);
        const TreeContents inside = treeContents(root);
        drive.messages.clear();
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(treeContents(outside), outsideBefore);
        // Inside, only the record moved aside.
        TreeContents now = treeContents(root);
        const QStringList kept = QDir(root).entryList({".lumora-save.damaged-*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(now.take(kept[0]), text);
        TreeContents expected = inside;
        expected.remove(".lumora-save");
        EXPECT_EQ(now, expected);
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(kept[0])) << qPrintable(drive.messages[0]);
        QFile::remove(root + "/" + kept[0]);
    }
}

// A damaged record set aside where the name it takes is a file of the
// clerk's (any of the coming seconds): kept under the next free name, that
// file untouched. (It was renamed by path, over whatever had the name.)
TEST_F(SaveTogetherCrashTest, ADamagedRecordIsNeverSetAsideOverAFile)
{
    const QString root = data();
    const QByteArray text = "lumora-save 1\nremove ttid.dat\nend\ncommit\n";
    writeBytes(root + "/.lumora-save", text);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int s = 0; s < 60; ++s) {
        taken << ".lumora-save.damaged-" + now.addSecs(s).toString("yyyyMMdd-HHmmss");
        writeBytes(root + "/" + taken.back(), "the clerk's");
    }
    drive.messages.clear();
    EXPECT_TRUE(finishInterruptedSaves());
    for (const QString& name : taken) EXPECT_EQ(readBytes(root + "/" + name), "the clerk's") << qPrintable(name);
    const QStringList kept = QDir(root).entryList({".lumora-save.damaged-*-2"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(root + "/" + kept[0]), text);
    EXPECT_FALSE(QFileInfo::exists(root + "/.lumora-save"));
    ASSERT_EQ(drive.messages.size(), 1);
    EXPECT_TRUE(drive.messages[0].contains(kept[0])) << qPrintable(drive.messages[0]);
}

// A damaged record set aside on the data folder held, at each of the
// start's looks at it: a folder put in its place (with a record of its
// own) is never touched, and a record the start could not set aside stays
// in the folder held, the clerk told why. (It was renamed by its path.)
TEST_F(SaveTogetherCrashTest, ADamagedRecordIsSetAsideOnlyInTheFolderHeld)
{
    const QString held = drive.path() + "/held";
    const QByteArray text = "lumora-save 1\nremove ttid.dat\nend\ncommit\n";
    const TreeContents other = {{"misena.dat", "another data folder's stores\r\n"}, {".lumora-save", text}};
    bool refusedAsItWasSetAside = false, setAside = false;
    for (int swapAt = 1; swapAt <= 10 && !setAside; ++swapAt) {
        SCOPED_TRACE(swapAt);
        QDir(held).removeRecursively();
        putTree(data(), before);
        writeBytes(data() + "/.lumora-save", text);
        const int fd = ::open(QFile::encodeName(data()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        int looks = 0;
        setHeldDataFolder([&] {
            if (++looks == swapAt) {
                QDir().rename(data(), held);
                putTree(data(), other);
            }
            return fd;
        });
        drive.messages.clear();
        const bool ok = finishInterruptedSaves();
        setHeldDataFolder(nullptr);
        ::close(fd);
        const QString said = drive.messages.join("\n");
        if (looks < swapAt) {
            // Past the start's last look: set aside in the folder held.
            EXPECT_TRUE(ok);
            EXPECT_EQ(QDir(data()).entryList({".lumora-save*"}, QDir::Files | QDir::Hidden).size(), 1);
            setAside = true;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(said.contains(QStringLiteral("移されたか"))) << qPrintable(said);
        if (said.contains(QStringLiteral("保存が書くことのない内容"))) refusedAsItWasSetAside = true;
        EXPECT_EQ(treeContents(data()), other);
        EXPECT_EQ(readBytes(held + "/.lumora-save"), text);
    }
    EXPECT_TRUE(refusedAsItWasSetAside);
}

// The one file of a save outside the data folder (a CSV): a crash while it
// was written leaves its temporary file, which the next start removes and
// nothing else.
TEST_F(SaveTogetherCrashTest, TheStartRemovesTheTemporaryFileOfAnExportAndNothingElse)
{
    const QString root = data(), outside = drive.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    writeBytes(outside + "/list.csv", "old\r\n");
    writeBytes(outside + "/.lumora-aaaaaaaaaaa1.tmp", "half a list");
    writeBytes(root + "/.lumora-save", "lumora-save 1\nreplace " + field(outside) + "/.lumora-aaaaaaaaaaa1.tmp " +
                                           field(outside) + "/list.csv -\nend\n");
    EXPECT_TRUE(finishInterruptedSaves());
    EXPECT_EQ(treeContents(outside), (TreeContents{{"list.csv", "old\r\n"}}));
    EXPECT_FALSE(QFileInfo::exists(root + "/.lumora-save"));
    EXPECT_EQ(drive.messages, QStringList());
}

// A start whose removals fail (EIO), at each of them in turn, after a save
// killed before its commit and one killed after it: the start ends, saying
// so, with the record kept naming what is left; the next start makes every
// file old or every file new, nothing of the save's own left behind.
TEST_F(SaveTogetherCrashTest, ARemovalFailingAtTheStartKeepsTheRecordForTheNextStart)
{
    const struct {
        const char* what;
        const char* calls;
        bool committed;
        int removals; // what the start removes: the save's own files, then the record
    } kills[] = {
        // At the third second name kept: four temporary files, two kept.
        {"before the commit", "link,linkat", false, 4 + 2 + 1},
        // At the third rename: the three old files' second names.
        {"after the commit", "rename,renameat,renameat2", true, 3 + 1},
    };
    const QString eio = systemReason(EIO);
    for (const auto& k : kills) {
        SCOPED_TRACE(k.what);
        putTree(data(), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), 3, RenameFault::Kill, {}, k.calls);
        ASSERT_TRUE(run.armed && run.killed && !run.ended) << qPrintable(run.output);
        const TreeContents killed = treeContents(data());
        EXPECT_TRUE(finishInterruptedSaves());
        const TreeContents whole = treeContents(data());
        EXPECT_EQ(whole == before, !k.committed);
        int failed = 0;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            putTree(data(), killed);
            const CrashChildRun start = runCrashChild("SaveTogetherCrash.StartChild", drive.path(), n,
                                                      RenameFault::Fail, {}, "unlink,unlinkat");
            ASSERT_TRUE(start.armed && start.ended) << qPrintable(start.output);
            const QString said = told(drive.path());
            if (start.saved) {
                EXPECT_EQ(said, QString());
                EXPECT_EQ(treeContents(data()), whole);
                break;
            }
            ++failed;
            EXPECT_TRUE(said.contains(eio)) << qPrintable(said);
            EXPECT_TRUE(said.contains(QStringLiteral("保存の記録は残してあります"))) << qPrintable(said);
            EXPECT_TRUE(QFileInfo::exists(data() + "/.lumora-save"));
            EXPECT_TRUE(finishInterruptedSaves());
            EXPECT_EQ(treeContents(data()), whole);
            EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        }
        // Each removal's failure ended the start: none was passed over.
        EXPECT_EQ(failed, k.removals);
    }
}

// A removal failing (EIO) at the end of a save (an old file's second name,
// or the record), or in the undo of a save the disk had no room for: the
// user is told at once; the save's record stays naming what is left, every
// save is refused meanwhile, and the next start ends it. The save made
// stays made, the one undone stays undone.
TEST_F(SaveTogetherCrashTest, ARemovalFailingAtTheEndOfASaveIsToldAndTheStartEndsIt)
{
    putTree(data(), before);
    const CrashChildRun clean =
        runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail, {}, "unlink,unlinkat");
    ASSERT_TRUE(clean.armed && clean.ended && clean.saved) << qPrintable(clean.output);
    ASSERT_EQ(told(drive.path()), QString());
    const TreeContents saved = treeContents(data());
    const QString eio = systemReason(EIO);
    const struct {
        const char* what;
        QStringList env;
        bool saves;
        int removals;
    } saves[] = {
        // The three old files' second names, then the record.
        {"saved", {}, true, 3 + 1},
        // The four temporary files (the last cut short) and two kept, then the record.
        {"undone", {"LUMORA_CRASH_CASE=full"}, false, 4 + 2 + 1},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.what);
        int failed = 0;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            putTree(data(), before);
            const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail,
                                                    c.env, "unlink,unlinkat");
            ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
            EXPECT_EQ(run.saved, c.saves);
            const QString said = told(drive.path());
            if (!said.contains(eio)) {
                EXPECT_FALSE(QFileInfo::exists(data() + "/.lumora-save"));
                EXPECT_EQ(treeContents(data()), c.saves ? saved : before);
                break;
            }
            ++failed;
            EXPECT_TRUE(said.contains(QStringLiteral("もう一度起動してください"))) << qPrintable(said);
            EXPECT_TRUE(QFileInfo::exists(data() + "/.lumora-save"));
            // Refused, with the reason, until a start has ended it.
            drive.writeFailedNotices.clear();
            EXPECT_FALSE(writeFileAtomically(data() + "/opt.dat", "options\r\n"));
            EXPECT_EQ(drive.writeFailedNotices, QStringList{data() + "/opt.dat"});
            EXPECT_TRUE(finishInterruptedSaves());
            EXPECT_EQ(treeContents(data()), c.saves ? saved : before);
            EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        }
        EXPECT_EQ(failed, c.removals);
    }
}

// A store's folder renamed with the store list, in the data folder or in
// the sample data's root, from a name the register takes or one an older
// store's system made, a hidden one too (an older list's ".隠し店"): the
// start carries it to its end as the save wrote it. (A hidden folder's
// rename was taken for no save's, and its store's data stayed behind.)
TEST_F(SaveTogetherCrashTest, AStoreFolderRenamedInEitherRootIsFinished)
{
    const QString hidden249 = "." + QString(82, QChar(0x3042)) + "bb"; // 249 bytes
    for (const QString& root : {QString(), QStringLiteral("sample/")}) {
        for (const QString& from : {QStringLiteral("店X"), QStringLiteral("本|店"), QStringLiteral(".隠し店"), hidden249}) {
            SCOPED_TRACE((root + from.left(8)).toStdString());
            putTree(data(), before);
            const QByteArray r = QFile::encodeName(root), f = QFile::encodeName(from).toPercentEncoding("/");
            ASSERT_TRUE(QDir().mkpath(data() + "/" + root + from));
            writeBytes(data() + "/" + root + from + "/kinmu.dat", "the store's work kinds\r\n");
            writeBytes(data() + "/" + root + ".lumora-aaaaaaaaaaa1.tmp", "new stores\r\n");
            writeBytes(data() + "/.lumora-save", "lumora-save 1\nmove " + r + f + " " + r + "店Y\nreplace " + r +
                                                     ".lumora-aaaaaaaaaaa1.tmp " + r + "misena.dat -\nend\ncommit\n");
            EXPECT_TRUE(finishInterruptedSaves());
            EXPECT_EQ(readBytes(data() + "/" + root + "店Y/kinmu.dat"), QByteArray("the store's work kinds\r\n"));
            EXPECT_FALSE(QFileInfo::exists(data() + "/" + root + from));
            EXPECT_EQ(readBytes(data() + "/" + root + "misena.dat"), QByteArray("new stores\r\n"));
            EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
            EXPECT_EQ(drive.messages, QStringList());
        }
    }
}

// What the clerk is told is what every later start leaves: a save whose
// rename, flush or write fails at each of its calls in turn (the commit
// mark's included), while the removal of the first file of its own fails
// too, so that the record stays for the next start; and one whose second
// rename fails while a write fails at each call in turn (the undo mark's
// included). A save told failed is old after that start, one told saved
// new, and one told that the next start finishes it new. (A first rename
// failing after the commit left the record at "commit", and the next start
// renamed the temporary files still there: one file new, one old; so did a
// commit mark whose flush failed; a flush failing after the renames was
// told as a failure of a save the start then kept.)
TEST_F(SaveTogetherCrashTest, WhatTheClerkIsToldIsWhatTheNextStartLeaves)
{
    putTree(data(), before);
    const CrashChildRun clean = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail);
    ASSERT_TRUE(clean.armed && clean.ended && clean.saved) << qPrintable(clean.output);
    ASSERT_EQ(told(drive.path()), QString());
    const TreeContents saved = treeContents(data());
    // What the child was told, the random part of the save's own names aside.
    auto toldNow = [this] {
        return told(drive.path()).replace(QRegularExpression(QStringLiteral("\\.lumora-[a-z0-9]{12}")), ".lumora-");
    };
    const QString removalFails = QStringLiteral("LUMORA_CRASH_ALSO=unlink,unlinkat:error=EIO:when=1");
    const QString secondRenameFails = QStringLiteral("LUMORA_CRASH_ALSO=rename,renameat,renameat2:error=EIO:when=2");
    const struct {
        const char* what;
        const char* calls;
        RenameFault fault;
        QString also;
    } faults[] = {
        {"a rename", "rename,renameat,renameat2", RenameFault::Fail, removalFails},
        {"a flush", "fsync,fdatasync", RenameFault::Fail, removalFails},
        {"a write", "write,pwrite64", RenameFault::NoSpace, removalFails},
        {"a write after a rename failed", "write,pwrite64", RenameFault::NoSpace, secondRenameFails},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        // The second fault alone: what the save says when the first falls
        // past its end.
        putTree(data(), before);
        const CrashChildRun alone = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, f.fault, {f.also});
        ASSERT_TRUE(alone.armed && alone.ended) << qPrintable(alone.output);
        const QString saidAlone = toldNow();
        int failedSaves = 0;
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(n);
            putTree(data(), before);
            const CrashChildRun run =
                runCrashChild("SaveTogetherCrash.Child", drive.path(), n, f.fault, {f.also}, f.calls);
            ASSERT_TRUE(run.armed && !run.killed && run.ended) << qPrintable(run.output);
            const QString said = toldNow();
            const bool finishedLater = said.contains(QStringLiteral("最後まで終わらせます"));
            if (!run.saved && !finishedLater) ++failedSaves;
            // The next start.
            drive.messages.clear();
            EXPECT_TRUE(finishInterruptedSaves()) << qPrintable(drive.messages.join("\n"));
            EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
            EXPECT_EQ(treeContents(data()), run.saved || finishedLater ? saved : before) << qPrintable(said);
            if (run.saved == alone.saved && said == saidAlone) break;
        }
        EXPECT_GT(failedSaves, 0);
    }
}

// A save failing for lack of room, at each of its first writes (its record,
// its first temporary files): the clerk reads why in Japanese, the system's
// reason too, and nothing of the save is left.
TEST_F(SaveTogetherCrashTest, ASaveFailingForLackOfRoomIsToldInJapanese)
{
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run =
            runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::NoSpace, {}, "write,pwrite64");
        ASSERT_TRUE(run.armed && run.ended && !run.saved) << qPrintable(run.output);
        QString said = told(drive.path());
        EXPECT_TRUE(said.contains(systemReason(ENOSPC))) << qPrintable(said);
        // With the paths taken out, no word of another language is left.
        said.remove(QRegularExpression(QRegularExpression::escape(drive.path()) + QStringLiteral("[^（）\\s]*")));
        EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << qPrintable(said);
        EXPECT_EQ(treeContents(data()), before);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
}

// A data folder replaced while a save waits (held back as it keeps its
// first old file, its record and first temporary file made): the save is
// refused, and says why; the folder put in its place is untouched, and the
// folder held is as it was, nothing of the save left in it. (The save went
// on by path, into the folder put in its place, and told success.)
TEST_F(SaveTogetherCrashTest, ADataFolderReplacedWhileASaveWaitsIsNeverWritten)
{
    const QString held = drive.path() + "/held";
    TreeContents other = before;
    other.insert("misena.dat", "another data folder's stores\r\n");
    const auto child =
        startCrashChild("SaveTogetherCrash.HeldChild", drive.path(), 1, RenameFault::Delay, {}, "link,linkat");
    // Waited for as long as a loaded machine takes the child there (the
    // child is held until it is finished).
    bool waiting = false;
    QElapsedTimer waited;
    waited.start();
    while (!waiting && waited.elapsed() < 120000) {
        QThread::msleep(20);
        const QStringList own = ownSaveFiles(data());
        waiting = own.contains(".lumora-save") && own.size() >= 2;
    }
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(QDir().rename(data(), held));
    putTree(data(), other);
    const CrashChildRun run = finishCrashChild(*child, drive.path());
    ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
    EXPECT_FALSE(run.saved);
    const QString said = told(drive.path());
    EXPECT_TRUE(said.contains(QStringLiteral("移されたか"))) << qPrintable(said);
    EXPECT_EQ(treeContents(data()), other);
    EXPECT_EQ(treeContents(held), before);
}

// A save of one file whose flush fails at each point (its record, which it
// then does without, its temporary file, the folder after its rename): a
// failure is told; one after the rename as a save made whose folder could
// not be flushed (it was told nothing); the file is then new, else old, and
// nothing of the save is left after the next start.
TEST_F(SaveTogetherCrashTest, AFlushFailingInASaveOfOneFileIsTold)
{
    bool toldSaved = false, toldFailed = false;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail,
                                                {"LUMORA_CRASH_CASE=one"}, "fsync,fdatasync");
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        const QString said = told(drive.path());
        EXPECT_TRUE(said.isEmpty() || said.contains(systemReason(EIO))) << qPrintable(said);
        EXPECT_TRUE(run.saved || !said.isEmpty());
        toldSaved = toldSaved || (run.saved && !said.isEmpty());
        toldFailed = toldFailed || !run.saved;
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(readBytes(data() + "/misena.dat"), QByteArray(run.saved ? "new stores\r\n" : "old stores\r\n"));
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
    EXPECT_TRUE(toldSaved && toldFailed);
}

// A save of two files that are there, whose second rename fails while a
// look-up (stat) fails with an input/output error at each call in turn:
// the save is told failed, and every file is as it was, at once and after
// the next start. The look at a file the save replaces refuses the save,
// with its reason, before anything is written. (A look at the first file
// failing took it for a new file: no old content was kept, and the undo
// after the failed rename removed it.)
TEST_F(SaveTogetherCrashTest, ALookThatFailsRefusesTheSaveAndNoFileIsLost)
{
    const QStringList env = {QStringLiteral("LUMORA_CRASH_CASE=two"),
                             QStringLiteral("LUMORA_CRASH_ALSO=rename,renameat,renameat2:error=EIO:when=2")};
    const QString calls = QStringLiteral("newfstatat");
    putTree(data(), before);
    const CrashChildRun alone = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail, env, calls);
    ASSERT_TRUE(alone.armed && alone.ended && !alone.saved) << qPrintable(alone.output);
    const QString saidAlone = told(drive.path());
    const QString notSeen = QStringLiteral("があるかどうかを確かめられませんでした");
    bool refusedForALook = false;
    // Many look-ups fail unseen (what they look for is looked at again):
    // the faults have passed the save once a good many in a row change
    // nothing of what it says.
    for (int n = 1, unseen = 0; n <= 200 && unseen < 15; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail, env, calls);
        ASSERT_TRUE(run.armed && !run.killed && run.ended) << qPrintable(run.output);
        const QString said = told(drive.path());
        unseen = said == saidAlone ? unseen + 1 : 0;
        EXPECT_FALSE(run.saved);
        EXPECT_FALSE(said.isEmpty());
        // Every file as it was (the save's own files a record names aside).
        TreeContents now = treeContents(data());
        for (const QString& own : ownSaveFiles(data())) now.remove(own);
        EXPECT_EQ(now, before) << qPrintable(said);
        if (said.contains(QStringLiteral("ttid.dat ") + notSeen)) {
            refusedForALook = true;
            EXPECT_TRUE(said.contains(systemReason(EIO))) << qPrintable(said);
        }
        // The next start.
        drive.messages.clear();
        EXPECT_TRUE(finishInterruptedSaves()) << qPrintable(drive.messages.join("\n"));
        EXPECT_EQ(treeContents(data()), before) << qPrintable(said);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
    EXPECT_TRUE(refusedForALook);
}

// A save whose first rename fails after its commit, while two flushes in a
// row fail, at each point in turn: among them the flush of its "undo" mark
// and the flush of the record cut back after it. What the clerk is told is
// what the next start leaves, and every later start: failed, every file as
// before; finished at the next start, every file new; finished or undone,
// as the record on disk says, every file one way or the other. (The record
// was set back to its commit by lengthening it, zeros in place of the mark:
// the clerk was told the next start finishes the save, and the start found
// no commit.)
TEST_F(SaveTogetherCrashTest, ARecordStepBackNotOnDiskIsToldAsTheStartLeavesIt)
{
    putTree(data(), before);
    const CrashChildRun clean = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail);
    ASSERT_TRUE(clean.armed && clean.ended && clean.saved) << qPrintable(clean.output);
    ASSERT_EQ(told(drive.path()), QString());
    const TreeContents saved = treeContents(data());
    const QString firstRenameFails = QStringLiteral("LUMORA_CRASH_ALSO=rename,renameat,renameat2:error=EIO:when=1");
    const QString flushes = QStringLiteral("fsync,fdatasync");
    putTree(data(), before);
    const CrashChildRun alone = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail,
                                              {firstRenameFails}, flushes);
    ASSERT_TRUE(alone.armed && alone.ended && !alone.saved) << qPrintable(alone.output);
    const QString saidAlone = told(drive.path());
    bool threeFaults = false;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const QString twoFlushes = QStringLiteral("LUMORA_CRASH_RENAME=%1..%2").arg(n).arg(n + 1);
        const CrashChildRun run = runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail,
                                                {firstRenameFails, twoFlushes}, flushes);
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        EXPECT_FALSE(run.saved);
        const QString said = told(drive.path());
        const bool finishes = said.contains(QStringLiteral("最後まで終わらせます"));
        const bool eitherWay = said.contains(QStringLiteral("最後まで終わらせるか、すべて元に戻します"));
        if (eitherWay && said.contains(QStringLiteral("取り消す印を書き込めませんでした"))) threeFaults = true;
        drive.messages.clear();
        EXPECT_TRUE(finishInterruptedSaves()) << qPrintable(drive.messages.join("\n"));
        EXPECT_EQ(drive.messages, QStringList());
        const TreeContents after = treeContents(data());
        if (eitherWay)
            EXPECT_TRUE(after == before || after == saved) << qPrintable(said);
        else
            EXPECT_EQ(after, finishes ? saved : before) << qPrintable(said);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        // Every later start leaves it so.
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(treeContents(data()), after);
        if (said == saidAlone) break;
    }
    EXPECT_TRUE(threeFaults);
}

// A save whose second rename fails, its undo marked and its one step back
// made, while a flush fails at each point in turn: among them the flush of
// the folders after the step back, alone. That save is told as the next
// start undoing it (its "undo" is on disk, so no other end is possible),
// and the next start puts every file back as before; every other point
// leaves what it is told.
// (Every file was back, yet the clerk was told that not every file could
// be put back; then that the next start might finish the save or undo it.)
TEST_F(SaveTogetherCrashTest, AnUndoWhoseFlushAloneFailsIsToldAsTheNextStartLeavesIt)
{
    putTree(data(), before);
    const CrashChildRun clean = runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail);
    ASSERT_TRUE(clean.armed && clean.ended && clean.saved) << qPrintable(clean.output);
    ASSERT_EQ(told(drive.path()), QString());
    const TreeContents saved = treeContents(data());
    const QString secondRenameFails = QStringLiteral("LUMORA_CRASH_ALSO=rename,renameat,renameat2:error=EIO:when=2");
    const QString flushes = QStringLiteral("fsync,fdatasync");
    putTree(data(), before);
    const CrashChildRun alone =
        runCrashChild("SaveTogetherCrash.Child", drive.path(), 1000, RenameFault::Fail, {secondRenameFails}, flushes);
    ASSERT_TRUE(alone.armed && alone.ended && !alone.saved) << qPrintable(alone.output);
    const QString saidAlone = told(drive.path());
    const QString undoes = QStringLiteral("起動したときに、すべて元に戻します");
    const QString eitherWay = QStringLiteral("最後まで終わらせるか、すべて元に戻します");
    bool flushAfterTheUndo = false;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run =
            runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail, {secondRenameFails}, flushes);
        ASSERT_TRUE(run.armed && run.ended && !run.saved) << qPrintable(run.output);
        const QString said = told(drive.path());
        EXPECT_FALSE(said.contains(QStringLiteral("元に戻せませんでした"))) << qPrintable(said);
        EXPECT_FALSE(said.contains(eitherWay)) << qPrintable(said);
        const bool leftToTheStart = said.contains(undoes);
        if (leftToTheStart) {
            // Only the flush after the step back leaves it so: the undo is
            // on disk, every file back.
            EXPECT_TRUE(said.contains(QStringLiteral("をディスクに書き込めませんでした"))) << qPrintable(said);
            TreeContents now = treeContents(data());
            for (const QString& own : ownSaveFiles(data())) now.remove(own);
            EXPECT_EQ(now, before) << qPrintable(said);
            flushAfterTheUndo = true;
        }
        // The next start: the save finished where the clerk was told so (an
        // undo mark that could not be flushed), else every file as before.
        const bool finishes = said.contains(QStringLiteral("最後まで終わらせます"));
        drive.messages.clear();
        EXPECT_TRUE(finishInterruptedSaves()) << qPrintable(drive.messages.join("\n"));
        EXPECT_EQ(treeContents(data()), finishes ? saved : before) << qPrintable(said);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        if (said == saidAlone) break;
    }
    EXPECT_TRUE(flushAfterTheUndo);
}

// A record an earlier version wrote ("-" for a file it took for new, with no
// mark of its own) for a save undone: the start puts back every file that
// kept its old content and keeps the one it cannot tell apart; a record
// that names the file new ("+") has it removed.
TEST_F(SaveTogetherCrashTest, AnUndoRemovesOnlyAFileTheRecordNamesNew)
{
    for (const char* mark : {"-", "+"}) {
        SCOPED_TRACE(mark);
        putTree(data(), before);
        writeBytes(data() + "/ttid.dat", "new ids\r\n");
        writeBytes(data() + "/.lumora-aaaaaaaaaaa1.old", "old ids\r\n");
        writeBytes(data() + "/misena.dat", "new stores\r\n");
        writeBytes(data() + "/.lumora-save", QByteArray("lumora-save 1\n"
                                                        "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat .lumora-aaaaaaaaaaa1.old\n"
                                                        "replace .lumora-aaaaaaaaaaa3.tmp misena.dat ")
                                                 + mark + "\nend\ncommit\nundo\n");
        EXPECT_TRUE(finishInterruptedSaves());
        TreeContents expected = before;
        if (QByteArray(mark) == "-") expected.insert("misena.dat", "new stores\r\n");
        else expected.remove("misena.dat");
        EXPECT_EQ(treeContents(data()), expected);
    }
}

// A data folder replaced at any of the save's looks at the folder it holds
// (the record's folder opened, the look before the first rename): the save
// is refused, with its reason; nothing of it ever lands in the folder put
// in its place, and the folder held is as it was. (A look failing as the
// record's folder was opened opened it by its path instead: the record and
// the temporary files were made in the folder put in place.)
TEST_F(SaveTogetherCrashTest, ADataFolderReplacedAtAnyLookIsNeverWritten)
{
    const QString held = drive.path() + "/held";
    TreeContents other = before;
    other.insert("misena.dat", "another data folder's stores\r\n");
    bool savedUntouched = false;
    for (int swapAt = 1; swapAt <= 20 && !savedUntouched; ++swapAt) {
        SCOPED_TRACE(swapAt);
        QDir(held).removeRecursively();
        putTree(data(), before);
        const int fd = ::open(QFile::encodeName(data()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        int looks = 0;
        QStringList seenInOther;
        setHeldDataFolder([&] {
            if (++looks == swapAt) {
                QDir().rename(data(), held);
                putTree(data(), other);
            }
            if (looks > swapAt) seenInOther << ownSaveFiles(data());
            return fd;
        });
        drive.writeFailedNotices.clear();
        const bool ok = saveNewData(drive.path());
        setHeldDataFolder(nullptr);
        ::close(fd);
        EXPECT_EQ(seenInOther, QStringList());
        if (looks < swapAt) {
            // Past the save's last look: saved, in the folder held.
            EXPECT_TRUE(ok);
            savedUntouched = true;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(drive.writeFailedNotices.size(), 1);
        EXPECT_EQ(treeContents(data()), other);
        EXPECT_EQ(treeContents(held), before);
    }
    EXPECT_TRUE(savedUntouched);
}

// A save of the store list found damaged, with a store's folder renamed,
// whose second look at the places it works on, after the question, fails:
// an input/output error reading a link, at each such call in turn. The
// clerk is told that look's reason and every file is as it was; past the
// last look the save is made. (A look at a folder moved that failed there
// left the folder's place empty, and the save was refused as if that empty
// name were no store's folder name.)
TEST_F(SaveTogetherCrashTest, ALookAfterTheQuestionThatFailsIsToldAsItsReason)
{
    const QStringList env = {QStringLiteral("LUMORA_CRASH_CASE=asked")};
    auto dataNow = [this] {
        TreeContents now;
        const TreeContents all = treeContents(data());
        for (auto it = all.begin(); it != all.end(); ++it)
            if (!it.key().contains(QStringLiteral(".damaged-"))) now.insert(it.key(), it.value());
        return now;
    };
    int refused = 0;
    bool saved = false;
    for (int n = 1; n <= 80 && !saved; ++n) {
        SCOPED_TRACE(n);
        putTree(data(), before);
        const CrashChildRun run =
            runCrashChild("SaveTogetherCrash.Child", drive.path(), n, RenameFault::Fail, env, QStringLiteral("readlink"));
        ASSERT_TRUE(run.armed && !run.killed && run.ended) << qPrintable(run.output);
        const QString said = told(drive.path());
        if (run.saved) {
            saved = true;
            EXPECT_EQ(dataNow().value("misena.dat"), QByteArray("new stores\r\n"));
            EXPECT_EQ(dataNow().value("店C/kinmu.dat"), QByteArray("kept in the folder renamed\r\n"));
            continue;
        }
        ++refused;
        EXPECT_TRUE(said.contains(systemReason(EIO))) << qPrintable(said);
        EXPECT_FALSE(said.contains(QStringLiteral("名前に使えない"))) << qPrintable(said);
        EXPECT_EQ(dataNow(), before) << qPrintable(said);
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
    }
    EXPECT_TRUE(saved);
    EXPECT_GT(refused, 0);
}
