// A save of several files, killed or failing at each of its renames: every
// file old or every file new, never a mix, and nothing of the save's own
// left behind once the next start has looked (finishInterruptedSaves).
// Also: a file whose name is as long as the system allows is saved.
#include "AtomicSave.h"
#include "CrashRun.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SharedRoutines.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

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

bool saveNewData(const QString& drive)
{
    const QString root = drive + "/vorndal";
    return saveTogether([&] {
        renameFolderInSave(root + "/店B", root + "/店C");
        writeFileAtomically(root + "/ttid.dat", "new ids\r\n");
        writeFileAtomically(root + "/店A/meibo.dat", "new roster\r\n");
        writeFileAtomically(root + "/店A/new.dat", "a new file\r\n");
        writeFileAtomically(root + "/misena.dat", "new stores\r\n");
    });
}

} // namespace

// The child: the save of the parent's drive, armed to fail at a rename.
TEST(SaveTogetherCrash, Child)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    resetSharedState();
    G().Drive = dir;
    G().RootFolder = kDataFolder;
    ASSERT_TRUE(failAtRename());
    childSaveEnded(saveNewData(dir));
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
