// Every folder the start and the sample data make is made on the folder the
// program holds: the data folder at a first start from the drive's folder
// held, the first installation's folders and the sample data's from the
// data folder held. A folder put in the place of the one held, while a make
// is held back (strace), never gets a folder, and the clerk is told.
#include "AtomicSave.h"
#include "CrashRun.h"
#include "DriveLock.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SampleData.h"
#include "SharedState.h"
#include "TestSupport.h"
#include "startup.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The child's drive: a folder of the parent's, beside the child's marks, so
// that the parent can put another drive in its place.
QString childDriveOf(const QString& dir) { return dir + "/drive"; }

} // namespace

// The child: each case up to its first folder made (held back), as the
// program makes it:
//  - lock: the data folder of a first start, under the drive's lock, then
//    the start's first look at it (the finish of a save record);
//  - first: the first installation's folders, under the start's locks;
//  - sample: the sample data, its data folder held.
// Saved: the step said it was done.
TEST(FoldersOnTheHeldFolder, Child)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    resetSharedState();
    G().Drive = childDriveOf(dir);
    G().RootFolder = kDataFolder;
    keepChildTold(dir);
    const QString which = crashChildCase();
    DriveLock lock(G().Drive);
    if (which == "lock") {
        ASSERT_EQ(lock.lockDrive(), DriveLock::Outcome::Locked);
        ASSERT_TRUE(failAtRename());
        const bool locked = lock.lockDataFolder() == DriveLock::Outcome::Locked;
        DriveLock::setProgram(&lock);
        childSaveEnded(locked && finishInterruptedSaves());
    } else if (which == "first") {
        ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
        DriveLock::setProgram(&lock);
        ASSERT_TRUE(failAtRename());
        childSaveEnded(createFirstInstallation());
    } else {
        const int held = ::open(QFile::encodeName(G().Drive + "/vorndal").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        setHeldDataFolder([held] { return held; });
        ASSERT_TRUE(failAtRename());
        // What the save left is looked at on disk, as for the others.
        static_cast<void>(sampleSakusei());
        setHeldDataFolder(nullptr);
        ::close(held);
        childSaveEnded(QFileInfo::exists(sampleRoot() + "misena.dat"));
    }
    DriveLock::setProgram(nullptr);
}

// Each case with its make held back, and the folder it is made in replaced
// meanwhile (moved away, another put under its name): nothing is made in
// the folder put in its place, the folder went where the program held it,
// and the clerk is told that the data folder is no longer the one the
// program started with. (The data folder and the first installation's
// folders were made by their paths, mkdir, and the sample data's by mkdir
// -p after a check: in the folder put in the place of the one held.)
TEST(FoldersOnTheHeldFolder, AFolderPutInPlaceOfTheOneHeldNeverGetsAFolder)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const QByteArray folder = "<folder>";
    const struct {
        const char* which;
        int makeAt;                 // the make held back (the first installation's first is the backup folder)
        const char* replaced;       // relative to the child's drive ("" the drive itself)
        TreeContents before, after; // of the folder replaced, after it was held
    } cases[] = {
        {"lock", 1, "", {}, {{"vorndal", folder}}},
        {"first", 2, "vorndal", {}, {{"sample", folder}}},
        {"sample",
         1,
         "vorndal",
         {{"ttid.dat", "7\r\n"}},
         {{"ttid.dat", "7\r\n"}, {"sample", folder}, {"sample/" + sampleStoreName(), folder}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        TempDrive marks;
        const QString drive = childDriveOf(marks.path());
        const QString place = QDir::cleanPath(drive + "/" + c.replaced), held = marks.path() + "/held";
        putTree(place, c.before);
        const TreeContents other = {{"another's.dat", "another program's\r\n"}};
        const auto child = startCrashChild("FoldersOnTheHeldFolder.Child", marks.path(), c.makeAt, RenameFault::Delay,
                                           {QStringLiteral("LUMORA_CRASH_CASE=") + c.which}, "mkdirat");
        ASSERT_TRUE(childHeldAtCall(*child, SYS_mkdirat));
        ASSERT_TRUE(QDir().rename(place, held));
        putTree(place, other);
        const CrashChildRun run = finishCrashChild(*child, marks.path());
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        EXPECT_FALSE(run.saved);
        const QString told = childTold(marks.path());
        EXPECT_TRUE(told.contains(QStringLiteral("移されたか"))) << qPrintable(told);
        EXPECT_EQ(treeContents(place), other);
        EXPECT_EQ(treeContents(held), c.after);
    }
}
