#include "BackupCopy.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The files and folders this program flushes to disk, by their paths, in
// order, while `recordingSyncs` is set (see fsync below).
bool recordingSyncs = false;
QStringList& syncs()
{
    static QStringList s;
    return s;
}
// While set, run first on the path of every flush: an error it returns
// fails that flush (a failing disk), nothing flushed.
std::function<int(const QString& path)> beforeSync;

} // namespace

// This test program's own fsync (the program's code calls it in place of the
// system's): notes what is flushed, then flushes it.
extern "C" int fsync(int fd)
{
    if (recordingSyncs || beforeSync) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char path[PATH_MAX];
        const ssize_t n = ::readlink(link, path, sizeof path);
        const QString named = n > 0 ? QFile::decodeName(QByteArray(path, int(n))) : QString();
        if (recordingSyncs && n > 0) syncs() << named;
        if (beforeSync)
            if (const int err = beforeSync(named); err != 0) {
                errno = err;
                return -1;
            }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

// While set, whether this folder was there after each rename the program
// made (see rename and renameat2 below).
QString watchedFolder;
QList<bool>& thereAfterRenames()
{
    static QList<bool> t;
    return t;
}
void noteWatched()
{
    if (!watchedFolder.isEmpty()) thereAfterRenames() << QFileInfo::exists(watchedFolder);
}

} // namespace

// This test program's own rename and renameat2 (the program's code calls
// them in place of the system's): each made, then notes the watched folder.
// With LUMORA_TEST_NO_EXCHANGE set (a child of a test), or while
// `noExchange` is set, the one-step exchange fails as on a file system
// without it (EINVAL) and nothing is renamed.
namespace {
bool noExchange = false;
} // namespace
extern "C" int rename(const char* from, const char* to)
{
    const int rc = static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
    noteWatched();
    return rc;
}
extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    static const bool childWithoutExchange = qEnvironmentVariableIsSet("LUMORA_TEST_NO_EXCHANGE");
    if ((flags & RENAME_EXCHANGE) && (noExchange || childWithoutExchange)) {
        errno = EINVAL;
        return -1;
    }
    const int rc = static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    noteWatched();
    return rc;
}

namespace {

// Everything under `root`, relative path -> contents ("<dir>" for folders,
// "-> target" for links), links never followed.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(root).relativeFilePath(fi.filePath());
        if (fi.isSymLink()) m[rel] = "-> " + QFile::encodeName(fi.symLinkTarget());
        else if (fi.isDir()) m[rel] = "<dir>";
        else m[rel] = readBytes(fi.filePath());
    }
    return m;
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class BackupCopyTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString src() const { return tmp.path() + "/drive/vorndal"; }
    QString dst() const { return tmp.path() + "/drive/vorndalbu"; }
};

} // namespace

TEST_F(BackupCopyTest, CopiesSourceOverDestinationAndKeepsDestinationOnlyFiles)
{
    put(src() + "/ttid.dat", "new ttid");
    put(src() + "/store1/meibo.dat", "new roster");
    put(src() + "/sample/ttid.dat", "sample ttid");
    put(dst() + "/ttid.dat", "old ttid");
    put(dst() + "/store1/old.dat", "only in backup");
    put(dst() + "/gone/kept.dat", "folder only in backup");

    const FolderCopyResult r = copyFolderOver(src(), dst());
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const QMap<QString, QByteArray> expected{
        {"ttid.dat", "new ttid"},          {"store1", "<dir>"},
        {"store1/meibo.dat", "new roster"}, {"store1/old.dat", "only in backup"},
        {"sample", "<dir>"},               {"sample/ttid.dat", "sample ttid"},
        {"gone", "<dir>"},                 {"gone/kept.dat", "folder only in backup"},
    };
    EXPECT_EQ(snapshot(dst()), expected);
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "new ttid");
    // No staging or previous folder is left beside the destination.
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{"vorndal", "vorndalbu"}));
}

TEST_F(BackupCopyTest, CreatesAMissingDestinationOwnerOnly)
{
    put(src() + "/misena.dat", "stores");
    put(src() + "/sample/misena.dat", "sample stores");

    ASSERT_TRUE(copyFolderOver(src(), dst()).ok);
    EXPECT_EQ(snapshot(dst()), snapshot(src()));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dst()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{"vorndal", "vorndalbu"}));
}

// Every folder the copy makes is flushed to disk like its files, once it is
// filled and before the folder that holds its entry: a power cut cannot
// lose a folder of the copy while the copy counts as complete. (Only the
// files, the copy's top folder and the drive's folder were flushed.)
TEST_F(BackupCopyTest, EveryFolderOfTheCopyIsFlushedAfterItsContents)
{
    put(src() + "/ttid.dat", "ttid");
    put(src() + "/A/meibo.dat", "roster");
    put(src() + "/A/sift/csv/x.csv", "x");
    put(src() + "/sample/B/meibo.dat", "sample roster");
    QDir().mkpath(src() + "/data");
    syncs().clear();
    recordingSyncs = true;
    const bool copied = copyFolderOver(src(), dst()).ok;
    recordingSyncs = false;
    ASSERT_TRUE(copied);

    // The copy is built in a folder of its own beside the destination.
    const QString drive = QFileInfo(tmp.path() + "/drive").canonicalFilePath();
    const qsizetype top = syncs().indexOf(QRegularExpression("^" + QRegularExpression::escape(drive)
                                                            + "/\\.vorndalbu\\.staging-[^/]*$"));
    ASSERT_GE(top, 0) << syncs().join('\n').toStdString();
    const QString staging = syncs()[top];
    for (const char* rel : {"", "/A", "/A/sift", "/A/sift/csv", "/sample", "/sample/B", "/data"}) {
        SCOPED_TRACE(rel);
        const QString folder = staging + rel;
        const qsizetype at = syncs().indexOf(folder);
        ASSERT_GE(at, 0);
        // Everything inside it was flushed before it.
        for (qsizetype i = 0; i < syncs().size(); ++i) {
            if (syncs()[i].startsWith(folder + "/")) {
                EXPECT_LT(i, at) << syncs()[i].toStdString();
            }
        }
    }
    // The drive's folder last, once the copy took its place there.
    EXPECT_EQ(syncs().last(), drive);
}

TEST_F(BackupCopyTest, FailureHalfWayLeavesTheDestinationAsItWas)
{
    // The files sorted before "zz" are copied first; then a folder of the
    // source meets a file of the same name in the destination.
    put(src() + "/a.dat", "new a");
    put(src() + "/b/b.dat", "new b");
    put(src() + "/zz/z.dat", "new z");
    put(dst() + "/a.dat", "old a");
    put(dst() + "/b/b.dat", "old b");
    put(dst() + "/zz", "a file, not a folder");
    const auto before = snapshot(dst());

    const FolderCopyResult r = copyFolderOver(src(), dst());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(snapshot(dst()), before);
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{"vorndal", "vorndalbu"}));
}

TEST_F(BackupCopyTest, RefusesMissingSourceAndOverlappingFolders)
{
    put(dst() + "/a.dat", "old a");
    const auto before = snapshot(dst());
    EXPECT_FALSE(copyFolderOver(tmp.path() + "/drive/nothing", dst()).ok);
    EXPECT_EQ(snapshot(dst()), before);

    put(src() + "/a.dat", "a");
    EXPECT_FALSE(copyFolderOver(src(), src() + "/inner").ok);
    EXPECT_FALSE(copyFolderOver(src(), src()).ok);
    EXPECT_FALSE(copyFolderOver(dst(), tmp.path() + "/drive").ok);
    EXPECT_EQ(entries(src()), QStringList{"a.dat"});
}

TEST_F(BackupCopyTest, NeverFollowsSymbolicLinks)
{
    const QString outside = tmp.path() + "/outside";
    put(outside + "/secret.txt", "not data");
    put(src() + "/ttid.dat", "ttid");
    ASSERT_TRUE(QFile::link(outside, src() + "/linkdir"));
    ASSERT_TRUE(QFile::link(outside + "/secret.txt", src() + "/link.dat"));
    put(dst() + "/kept.dat", "kept");
    ASSERT_TRUE(QFile::link(outside + "/secret.txt", dst() + "/ownlink"));

    ASSERT_TRUE(copyFolderOver(src(), dst()).ok);
    const auto after = snapshot(dst());
    EXPECT_EQ(after.value("ttid.dat"), "ttid");
    EXPECT_FALSE(after.contains("linkdir"));
    EXPECT_FALSE(after.contains("link.dat"));
    // A link that was already in the destination stays the same link.
    EXPECT_EQ(after.value("ownlink"), "-> " + QFile::encodeName(outside + "/secret.txt"));
    EXPECT_EQ(snapshot(outside), (QMap<QString, QByteArray>{{"secret.txt", "not data"}}));

}

// A source or a destination that is itself a link is taken where the system
// takes it, as every save does: the folder the source's link leads to is
// copied, and the folder the destination's link leads to is replaced, its
// copy built beside that folder; the links stay as they were. (A data
// folder that is a link was refused: "the source is a symbolic link".)
TEST_F(BackupCopyTest, ASourceOrDestinationThatIsALinkIsFollowed)
{
    const QString elsewhere = tmp.path() + "/elsewhere";
    put(elsewhere + "/data/ttid.dat", "linked data");
    put(elsewhere + "/data/A/meibo.dat", "roster");
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/drive"));
    ASSERT_TRUE(QFile::link(elsewhere + "/data", src()));

    ASSERT_TRUE(copyFolderOver(src(), dst()).ok);
    EXPECT_EQ(snapshot(dst()), snapshot(elsewhere + "/data"));
    EXPECT_EQ(readBytes(dst() + "/A/meibo.dat"), "roster");

    // Copied back over the linked folder: its folder is replaced, files
    // only there kept, the link left as it is, nothing left beside either.
    put(dst() + "/ttid.dat", "backed up");
    put(elsewhere + "/data/new.dat", "only in the data");
    ASSERT_TRUE(copyFolderOver(dst(), src()).ok);
    EXPECT_EQ(QFileInfo(src()).symLinkTarget(), elsewhere + "/data");
    EXPECT_EQ(readBytes(elsewhere + "/data/ttid.dat"), "backed up");
    EXPECT_EQ(readBytes(elsewhere + "/data/new.dat"), "only in the data");
    EXPECT_EQ(entries(elsewhere), QStringList{"data"});
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{"vorndal", "vorndalbu"}));

    // A copy over it killed between its renames is finished beside the
    // folder the link leads to.
    ASSERT_TRUE(QDir().rename(elsewhere + "/data", elsewhere + "/.data.previous-aB3dE9"));
    put(elsewhere + "/.data.ready-Xy12Zq/ttid.dat", "complete copy");
    EXPECT_EQ(finishInterruptedCopy(tmp.path() + "/drive", "vorndal"), InterruptedCopy::Finished);
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "complete copy");
    EXPECT_EQ(entries(elsewhere), QStringList{"data"});
    EXPECT_TRUE(QFileInfo(src()).isSymLink());
}

// Why a copy failed is said in words the clerk reads: the file or folder
// in question, where it stands in the destination, and the reason.
TEST_F(BackupCopyTest, AFailureNamesItsCause)
{
    put(src() + "/zz/z.dat", "new z");
    put(dst() + "/zz", "a file, not a folder");
    const FolderCopyResult r = copyFolderOver(src(), dst());
    ASSERT_FALSE(r.ok);
    const QString zz = QFileInfo(dst()).canonicalFilePath() + "/zz";
    EXPECT_EQ(r.error, "コピー先の " + zz + " がファイルのため、同じ名前のフォルダをコピーできません");
    EXPECT_EQ(withCopyFailure("失敗しました。", r), "失敗しました。\r原因：" + r.error);

    const FolderCopyResult missing = copyFolderOver(tmp.path() + "/drive/nothing", dst());
    EXPECT_EQ(missing.error, "コピー元の " + QFileInfo(tmp.path() + "/drive").canonicalFilePath() + "/nothing がありません");
}

// A backup whose path passes through a link to a folder lands where the
// system takes the path: alias -> real/sub, so alias/../bu is real/bu, not
// the bu beside alias that reading the path as text would give. Nothing
// else changes, the links included.
TEST_F(BackupCopyTest, ABackupThroughALinkedFolderLandsWhereTheSystemTakesThePath)
{
    put(src() + "/ttid.dat", "ttid");
    const QString base = tmp.path() + "/usb";
    ASSERT_TRUE(QDir().mkpath(base + "/real/sub"));
    ASSERT_TRUE(QFile::link("real/sub", base + "/alias"));
    put(base + "/bu/ttid.dat", "an unrelated folder");
    auto expected = snapshot(base);
    expected["real/bu"] = "<dir>";
    expected["real/bu/ttid.dat"] = "ttid";

    ASSERT_TRUE(copyFolderOver(src(), base + "/alias/../bu").ok);
    EXPECT_EQ(snapshot(base), expected);
}

// A full disk (a file-size limit standing in for it) fails the copy at any
// file size, and the destination stays as it was.
TEST_F(BackupCopyTest, FullDiskFailsTheCopyAndKeepsTheDestination)
{
    put(src() + "/ttid.dat", QByteArray(3000, '1'));
    put(src() + "/store1/201.dat", QByteArray(300000, '2'));
    put(dst() + "/ttid.dat", "old ttid");
    const auto before = snapshot(tmp.path() + "/drive");
    for (const rlim_t limit : {rlim_t(1000), rlim_t(64 * 1024)}) {
        FolderCopyResult r;
        {
            FileSizeLimit full(limit);
            r = copyFolderOver(src(), dst());
        }
        EXPECT_FALSE(r.ok) << limit;
        EXPECT_EQ(snapshot(tmp.path() + "/drive"), before) << limit;
    }
}

// A start after a crash: the interrupted swap is finished from a complete
// copy, or undone when the copy was not complete.
TEST_F(BackupCopyTest, InterruptedSwapIsFinishedOrUndone)
{
    const QString drive = tmp.path() + "/drive";
    // Killed between the two renames: the destination is aside, the
    // complete copy not yet in place.
    put(drive + "/.vorndalbu.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndalbu.ready-Xy12Zq/ttid.dat", "new");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndalbu"), InterruptedCopy::Finished);
    EXPECT_EQ(entries(drive), QStringList{"vorndalbu"});
    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");

    // The copy was still being built: the previous folder comes back.
    put(drive + "/.vorndal.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndal.staging-Xy12Zq/ttid.dat", "ne");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal"), InterruptedCopy::Undone);
    EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "old");

    // Killed before the swap began: the unfinished copy goes, the
    // destination stays; nothing left over is nothing to report.
    put(drive + "/.vorndal.staging-Qw12Er/ttid.dat", "n");
    QDir().mkpath(drive + "/.vorndal.previous-Zx98Cv");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal"), InterruptedCopy::Discarded);
    EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal"), InterruptedCopy::None);
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "old");
}

// The copy takes the destination's place in one step: a start at any moment
// of the swap finds the destination there (the data folder of a running
// recovery never looks like one a crash left aside).
TEST_F(BackupCopyTest, TheDestinationIsThereThroughoutTheSwap)
{
    put(src() + "/ttid.dat", "new");
    put(dst() + "/ttid.dat", "old");
    thereAfterRenames().clear();
    watchedFolder = dst();
    const FolderCopyResult r = copyFolderOver(src(), dst());
    watchedFolder.clear();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");
    ASSERT_FALSE(thereAfterRenames().isEmpty());
    EXPECT_FALSE(thereAfterRenames().contains(false));
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{"vorndal", "vorndalbu"}));
}
