#include "BackupCopy.h"
#include "CopyShims.h"
#include "SystemReason.h"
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
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace copyShims;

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

// A step of building the copy that fails (the look at the folder it has
// just made, a folder made in the copy, a file's times) fails the copy with
// the folder or file and the system's reason, and leaves the destination as
// it was; the folder it had made goes, or, where it cannot, is named. (A
// failed look at the new folder was taken for a folder gone: the copy went
// on under another name, told whole, the first folder left unnamed; a
// file's times that could not be set went unsaid; a folder made whose last
// look failed was left beside the destination, unnamed.)
TEST_F(BackupCopyTest, EveryStepOfBuildingTheCopyThatFailsIsToldWithItsReason)
{
    const QString drive = tmp.path() + "/drive";
    auto named = [](const char* part) { return [part](const QString& p) { return p.contains(part); }; };
    const struct {
        const char* what;
        const char* call;
        std::function<bool(const QString&)> on;
        const char* told; // %1 the destination's folder as the system names it
        bool makingStays = false;
    } cases[] = {
        {"the look at the folder just made", "fstat", named("/.vorndalbu.making-"),
         "%1/.vorndalbu.making-XXXXXX を確かめられません（%2）"},
        {"the look at the folder just made, which will not go either", "fstat", named("/.vorndalbu.making-"),
         "%1/.vorndalbu.making-XXXXXX を確かめられません（%2）", true},
        {"the last look of its making", "fstatat", named("/.vorndalbu.making-"),
         "%1 にコピーを作るフォルダを作れません（%2）"},
        {"the last look of its making, the folder then refusing to go", "fstatat", named("/.vorndalbu.making-"),
         "%1 にコピーを作るフォルダを作れません（%2）", true},
        {"a folder of the copy", "mkdirat", named("/zz"), "%1/vorndalbu/zz を作れません（%2）"},
        {"a file's times", "futimens", named("/a.dat"), "%1/vorndalbu/a.dat の日時を元のファイルと同じにできません（%2）"},
    };
    const QString real = QFileInfo(tmp.path()).canonicalFilePath() + "/drive";
    const QRegularExpression letters(QStringLiteral("making-[A-Za-z0-9]{6}"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive).removeRecursively();
        put(src() + "/a.dat", "new a");
        put(src() + "/zz/z.dat", "new z");
        put(dst() + "/a.dat", "old a");
        const auto before = snapshot(dst());
        FolderCopyResult r;
        {
            FailingCalls failing(c.call, c.on, EIO);
            if (c.makingStays) {
                copyShims::beforeCall = [first = copyShims::beforeCall](const QString& call, const QString& path) {
                    if (call == "unlinkat" && path.contains("/.vorndalbu.making-")) return EIO;
                    return first(call, path);
                };
            }
            r = copyFolderOver(src(), dst());
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.swapped);
        EXPECT_TRUE(r.asItWas);
        EXPECT_EQ(QString(r.error).replace(letters, "making-XXXXXX"),
                  QString::fromUtf8(c.told).arg(real, systemReason(EIO)));
        EXPECT_EQ(snapshot(dst()), before);
        QStringList beside = entries(drive);
        if (c.makingStays) {
            ASSERT_EQ(beside.size(), 3) << qPrintable(beside.join(' '));
            EXPECT_TRUE(beside[0].startsWith(".vorndalbu.making-"));
            ASSERT_EQ(r.leftOver.size(), 1);
            EXPECT_TRUE(r.leftOver[0].startsWith(real + "/" + beside[0] + " は要らなくなったフォルダですが、消せませんでした（"))
                << qPrintable(r.leftOver[0]);
            // The next copy removes it.
            EXPECT_TRUE(copyFolderOver(src(), dst()).ok);
            EXPECT_EQ(readBytes(dst() + "/a.dat"), "new a");
        } else {
            EXPECT_EQ(beside, (QStringList{"vorndal", "vorndalbu"}));
            EXPECT_EQ(r.leftOver, QStringList());
        }
        EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
    }
}

// What a look at the folders of a copy a crash interrupted meets when it
// fails: beside a whole destination, the folder it could not look at is
// left as it is and named with the reason, the rest finished; with the
// destination missing, one that could be the folder to put in its place
// fails the finish, saying where the data is and why, and nothing is
// touched; a failed look at the destination itself touches nothing. Never
// "held by another program". (A failed look was taken for a folder gone, and
// the finish said another program was at work.)
TEST_F(BackupCopyTest, ALookThatFailsBesideAnInterruptedCopyIsToldAsItsReason)
{
    const QString drive = tmp.path() + "/drive";
    const QString real = QFileInfo(tmp.path()).canonicalFilePath() + "/drive";
    const QString ready = real + "/.vorndal.ready-Xy12Zq", previous = real + "/.vorndal.previous-Xy12Zq";
    const QString removing = real + "/.vorndal.removing-Rm12Xy";
    const struct {
        const char* what;
        bool destThere;
        const char* call;
        QString on;
        InterruptedCopy outcome;
        CopyFinish::Failure failure;
        QStringList left; // what stays beside the destination
    } cases[] = {
        {"a removal's folder that cannot be opened, beside a whole folder", true, "openat", removing,
         InterruptedCopy::Discarded, {}, {".vorndal.removing-Rm12Xy"}},
        {"the complete copy whose look fails, no folder", false, "fstat", ready, InterruptedCopy::Failed,
         CopyFinish::Failure::Missing, {".vorndal.previous-Xy12Zq", ".vorndal.ready-Xy12Zq"}},
        {"the previous folder whose look fails beside one complete copy", false, "fstat", previous,
         InterruptedCopy::Finished, {}, {".vorndal.previous-Xy12Zq"}},
        {"the destination's own look", true, "fstatat", real + "/vorndal", InterruptedCopy::Failed,
         CopyFinish::Failure::Look,
         {".vorndal.previous-Xy12Zq", ".vorndal.ready-Xy12Zq", ".vorndal.removing-Rm12Xy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive).removeRecursively();
        if (c.destThere) put(src() + "/ttid.dat", "as it was");
        put(drive + "/.vorndal.previous-Xy12Zq/ttid.dat", "old");
        put(drive + "/.vorndal.ready-Xy12Zq/ttid.dat", "new");
        put(drive + "/.vorndal.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
        put(drive + "/.vorndal.removing-Rm12Xy/half.dat", "half");
        CopyFinish f;
        {
            FailingCalls failing(c.call, [&c](const QString& p) { return p == c.on; }, EIO);
            f = finishInterruptedCopy(drive, "vorndal");
        }
        EXPECT_EQ(f.outcome, c.outcome);
        const QString said = interruptedCopyMessage(drive, "vorndal", f);
        EXPECT_TRUE(said.contains(c.on + " を確かめられません（" + systemReason(EIO) + "）")
                    || said.contains(c.on + " は、データのコピーのフォルダですが、確かめられないため"))
            << qPrintable(said);
        EXPECT_FALSE(said.contains(QStringLiteral("ほかの Lumora"))) << qPrintable(said);
        QStringList beside = entries(drive);
        beside.removeAll("vorndal");
        EXPECT_EQ(beside, c.left);
        if (c.outcome == InterruptedCopy::Failed) {
            // Nothing that may hold the data is touched.
            EXPECT_EQ(f.failure, c.failure);
            EXPECT_EQ(readBytes(ready + "/ttid.dat"), "new");
            EXPECT_EQ(readBytes(previous + "/ttid.dat"), "old");
            if (c.failure == CopyFinish::Failure::Missing) {
                EXPECT_EQ(f.dataIn, (QStringList{previous, ready}));
            }
        } else {
            EXPECT_EQ(readBytes(src() + "/ttid.dat"), c.destThere ? "as it was" : "new");
            EXPECT_EQ(f.leftOver.size(), 1) << qPrintable(f.leftOver.join('\n'));
        }
        // Once the look succeeds again, the finish ends whole.
        const CopyFinish next = finishInterruptedCopy(drive, "vorndal");
        EXPECT_NE(next.outcome, InterruptedCopy::Failed);
        EXPECT_EQ(entries(drive), QStringList{"vorndal"});
        EXPECT_EQ(readBytes(src() + "/ttid.dat"), c.destThere ? "as it was" : "new");
    }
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
    put(elsewhere + "/.data.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
    EXPECT_EQ(finishInterruptedCopy(tmp.path() + "/drive", "vorndal").outcome, InterruptedCopy::Finished);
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
    EXPECT_EQ(copyOutcomeMessage(r, {.failed = QStringLiteral("失敗しました。")}), "失敗しました。\r原因：" + r.error);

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
    put(drive + "/.vorndalbu.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndalbu").outcome, InterruptedCopy::Finished);
    EXPECT_EQ(entries(drive), QStringList{"vorndalbu"});
    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");

    // The copy was still being built: the previous folder comes back.
    put(drive + "/.vorndal.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndal.staging-Xy12Zq/ttid.dat", "ne");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Undone);
    EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "old");

    // Killed before the swap began: the unfinished copy goes, the
    // destination stays; nothing left over is nothing to report.
    put(drive + "/.vorndal.staging-Qw12Er/ttid.dat", "n");
    QDir().mkpath(drive + "/.vorndal.previous-Zx98Cv");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Discarded);
    EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::None);
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "old");

    // Two previous folders and no destination: none is taken, and the
    // message says how to choose one.
    ASSERT_TRUE(QDir(src()).removeRecursively());
    put(drive + "/.vorndal.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndal.previous-Zx98Cv/ttid.dat", "older");
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Failed);
    EXPECT_EQ(entries(drive), (QStringList{".vorndal.previous-Zx98Cv", ".vorndal.previous-aB3dE9", "vorndalbu"}));
    EXPECT_TRUE(interruptedCopyMessage(drive, "vorndal", {.outcome = InterruptedCopy::Failed})
                    .contains(QStringLiteral("の名前を vorndal に変えてから、もう一度やり直してください")));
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

namespace {

// Holds `folder` as another program does (a lock of its own on it).
struct OtherProgramsHold {
    int fd = -1;
    explicit OtherProgramsHold(const QString& folder, int how = LOCK_EX)
    {
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, how | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold " << folder.toStdString();
    }
    ~OtherProgramsHold() { release(); }
    void release()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

} // namespace

// A flush of the destination's folder that fails after the complete copy is
// named ready, after the swap, or after the swap and again after it is put
// back, with the one-step exchange and without it: the copy fails, saying
// so, the destination holds what it held, and nothing the previous
// destination needs is removed (a copy that could not be taken back is left
// beside it, named, which the next start removes). (The flushes after the
// swap were not looked at: the copy was reported done and the previous
// destination removed while the swap was not known to be on disk; later, a
// copy left beside was not named.)
TEST_F(BackupCopyTest, AFailedFlushFailsTheCopyAndKeepsTheDestination)
{
    const QString drive = tmp.path() + "/drive";
    const struct {
        const char* when;
        QList<int> failing;
        bool copyLeftBeside;
    } cases[] = {
        {"after the ready name", {1}, false},
        {"after the swap", {2}, false},
        {"after the swap and after putting it back", {2, 3}, true},
    };
    for (const bool exchange : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.when) + (exchange ? ", exchanged" : ", two renames"));
            QDir(drive).removeRecursively();
            put(src() + "/ttid.dat", "new");
            put(dst() + "/ttid.dat", "old");
            put(dst() + "/kept.dat", "only in the destination");
            const auto before = snapshot(dst());
            noExchange = !exchange;
            FolderCopyResult r;
            {
                FailingFlushes failing(drive, c.failing);
                r = copyFolderOver(src(), dst());
            }
            noExchange = false;
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(r.inPlace);
            EXPECT_TRUE(r.error.contains(QStringLiteral("ディスクに書き出せません"))) << qPrintable(r.error);
            EXPECT_EQ(snapshot(dst()), before);
            EXPECT_TRUE(r.asItWas);
            const QStringList beside = entries(drive).filter(".vorndalbu.");
            EXPECT_EQ(beside.size(), c.copyLeftBeside ? 1 : 0) << qPrintable(beside.join(' '));
            if (c.copyLeftBeside) {
                // Named, as what it is and what the next start does with it.
                ASSERT_EQ(beside.size(), 1);
                EXPECT_TRUE(beside[0].startsWith(".vorndalbu.ready-")) << qPrintable(beside[0]);
                const QString real = QFileInfo(drive).canonicalFilePath();
                EXPECT_EQ(r.where, QStringLiteral("%1 は元の内容のままです（コピーの %2 は、次の起動で消します）。")
                                       .arg(real + "/vorndalbu", real + "/" + beside[0]));
                EXPECT_EQ(finishInterruptedCopy(drive, "vorndalbu").outcome, InterruptedCopy::Discarded);
                EXPECT_EQ(snapshot(dst()), before);
            }
            EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
        }
    }
}

namespace {

// Fails (EIO) the renames whose numbers (counted from 1, the one-step
// exchange a file system without it refuses not counted) are in `failing`,
// until the end of the scope.
struct FailingRenames {
    explicit FailingRenames(QList<int> failing)
    {
        beforeRename = [failing, n = 0](const QString&, const QString&, unsigned) mutable {
            return failing.contains(++n) ? EIO : 0;
        };
    }
    ~FailingRenames() { beforeRename = nullptr; }
};

} // namespace

// A copy that fails once the destination was touched says, after its
// reason (and the reason of each step back that failed too), where the data
// now is, and that is what the next start leaves:
// the copy in the destination's place (its exchange or its rename could not
// be taken back), the previous folder put back (the copy could not take the
// destination's place), or no destination at all, with what the next start
// puts there. (A re-exchange that failed was told as a plain failure, and
// without the exchange the clerk was told the previous folder was kept
// while the next start removed it, the copy standing in its place.)
TEST_F(BackupCopyTest, AFailureAfterTheSwapIsToldAsWhereTheDataIsAndTheNextStartLeavesIt)
{
    const QString drive = tmp.path() + "/drive";
    enum class Stands { Copy, Previous, Missing };
    const struct {
        const char* what;
        bool exchange;
        QList<int> flushes, renames; // the flushes of the drive's folder, and the renames, that fail
        Stands stands;
        const char* told;   // where the data now is: %1 the destination, %2 the previous folder, %3 the copy
        InterruptedCopy start;
        const char* because; // the reasons: %1 the drive's folder, %2 the destination, %3 the previous folder, %4 the system's reason
    } cases[] = {
        {"the exchange not flushed, nor taken back", true, {2}, {4}, Stands::Copy,
         "%1 はコピーした内容になっています（元の内容の %2 は、次の起動で消します）。", InterruptedCopy::InPlace,
         "%1 をディスクに書き出せません（%4）。%2 を元の内容に戻せません（%4）"},
        {"the rename in not flushed, nor taken back", false, {2}, {5}, Stands::Copy,
         "%1 はコピーした内容になっています（元の内容の %2 は、次の起動で消します）。", InterruptedCopy::InPlace,
         "%1 をディスクに書き出せません（%4）。コピーを %2 から外せません（%4）"},
        {"the copy refused its place, the previous folder its way back", false, {}, {4, 5}, Stands::Missing,
         "%1 はありません。元の内容は %2 に残っていて、次の起動で %1 に戻します。", InterruptedCopy::Undone,
         "コピーを %2 に置けません（%4）。%3 を %2 に戻せません（%4）"},
        {"the rename in not flushed, neither folder taking the name again", false, {2}, {6, 7}, Stands::Missing,
         "%1 はありません。コピーは %3 に、元の内容は %2 に残っていて、次の起動でコピーを %1 に置きます。",
         InterruptedCopy::Finished,
         "%1 をディスクに書き出せません（%4）。%3 を %2 に戻せません（%4）。コピーを %2 に置けません（%4）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive).removeRecursively();
        put(src() + "/ttid.dat", "new");
        put(dst() + "/ttid.dat", "old");
        noExchange = !c.exchange;
        FolderCopyResult r;
        {
            FailingFlushes flushes(drive, c.flushes);
            FailingRenames renames(c.renames);
            r = copyFolderOver(src(), dst());
        }
        noExchange = false;
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.asItWas);
        EXPECT_EQ(r.inPlace, c.stands == Stands::Copy);
        const QString real = QFileInfo(drive).canonicalFilePath();
        QString previous, copy;
        for (const QString& n : entries(drive)) {
            if (n.startsWith(".vorndalbu.previous-") || (c.stands == Stands::Copy && n.startsWith(".vorndalbu.ready-")))
                previous = real + "/" + n;
            else if (n.startsWith(".vorndalbu.ready-")) copy = real + "/" + n;
        }
        EXPECT_EQ(r.where, QString::fromUtf8(c.told).arg(real + "/vorndalbu", previous, copy));
        const QString because = QString::fromUtf8(c.because)
                                    .replace("%1", real)
                                    .replace("%2", real + "/vorndalbu")
                                    .replace("%3", previous)
                                    .replace("%4", systemReason(EIO));
        EXPECT_EQ(r.error.toStdString(), because.toStdString());
        EXPECT_EQ(QFileInfo::exists(dst()), c.stands != Stands::Missing);

        EXPECT_EQ(finishInterruptedCopy(drive, "vorndalbu").outcome, c.start);
        EXPECT_EQ(readBytes(dst() + "/ttid.dat"), c.start == InterruptedCopy::Undone ? "old" : "new");
        EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
        EXPECT_EQ(entries(dst()), QStringList{"ttid.dat"}); // the copy's mark gone too
    }
}

namespace {

// Fails (EIO) the n-th call of one kind that the program makes on what lies
// inside `folder` (every call before it made), until the end of the scope:
// a rename, a flush, or a removal (of a file or a folder). `fired` tells
// whether the n-th came.
class FailingStep {
public:
    enum Kind { Rename, Flush, Removal };
    FailingStep(const QString& folder, Kind kind, int n) : m_folder(QFileInfo(folder).canonicalFilePath()), m_n(n)
    {
        switch (kind) {
        case Rename:
            beforeRename = [this](const QString& from, const QString&, unsigned) { return step(from); };
            break;
        case Flush: beforeSync = [this](const QString& path) { return step(path); }; break;
        case Removal:
            beforeCall = [this](const QString& call, const QString& path) {
                return call == "unlinkat" || call == "rmdir" ? step(path) : 0;
            };
            break;
        }
    }
    ~FailingStep()
    {
        beforeRename = nullptr;
        beforeSync = nullptr;
        beforeCall = nullptr;
    }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
    bool fired() const { return m_count >= m_n; }

private:
    int step(const QString& path)
    {
        if (path != m_folder && !path.startsWith(m_folder + "/")) return 0;
        return ++m_count == m_n ? EIO : 0;
    }
    QString m_folder;
    int m_n, m_count = 0;
};

const char* kindName(FailingStep::Kind kind)
{
    return kind == FailingStep::Rename ? "rename" : kind == FailingStep::Flush ? "flush" : "removal";
}

} // namespace

// Each step of a copy that fails in turn, every step before it made (each
// rename, flush and removal of the copy, its swap and its tidying up, with
// the one-step exchange and without): the copy is told with the system's
// reason, the destination holds what the copy says it holds, and the next
// start leaves it so, with nothing of the copy left beside it or in it.
// (The swap and the tidy-ups acted by path: a step back that failed went
// unsaid.)
TEST_F(BackupCopyTest, EveryStepOfACopyThatFailsIsToldAndTheNextStartLeavesIt)
{
    const QString drive = tmp.path() + "/drive";
    for (const bool exchange : {true, false}) {
        for (const FailingStep::Kind kind : {FailingStep::Rename, FailingStep::Flush, FailingStep::Removal}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(QStringLiteral("%1 %2, %3").arg(kindName(kind)).arg(n).arg(exchange ? "exchanged" : "two renames")
                                 .toStdString());
                ASSERT_LE(n, 40) << "the copy never ended";
                QDir(drive).removeRecursively();
                put(src() + "/ttid.dat", "new");
                put(dst() + "/ttid.dat", "old");
                noExchange = !exchange;
                FolderCopyResult r;
                bool fired = false;
                {
                    FailingStep step(drive, kind, n);
                    r = copyFolderOver(src(), dst());
                    fired = step.fired();
                }
                noExchange = false;
                if (!fired) {
                    EXPECT_GT(n, 1) << "no such step";
                    EXPECT_TRUE(r.ok) << qPrintable(r.error);
                    EXPECT_EQ(r.leftOver, QStringList());
                    EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
                    break;
                }
                const QString told = copyOutcomeMessage(r, {});
                EXPECT_TRUE(told.contains(systemReason(EIO))) << qPrintable(told);
                // What the copy says stands in the destination's place now,
                // and what the next start puts there.
                const QByteArray now = r.ok || r.inPlace ? "new" : r.asItWas ? "" : "none";
                if (now == "none") {
                    EXPECT_FALSE(QFileInfo::exists(dst()));
                } else {
                    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), now.isEmpty() ? QByteArray("old") : now);
                }
                const QByteArray after = now != "none"          ? (now.isEmpty() ? QByteArray("old") : now)
                                         : r.where.contains("次の起動でコピーを") ? QByteArray("new")
                                                                                  : QByteArray("old");
                const CopyFinish next = finishInterruptedCopy(drive, "vorndalbu");
                EXPECT_NE(next.outcome, InterruptedCopy::Failed) << qPrintable(next.reason);
                EXPECT_EQ(next.leftOver, QStringList());
                EXPECT_EQ(next.notes, QStringList());
                EXPECT_EQ(readBytes(dst() + "/ttid.dat"), after);
                EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
                EXPECT_EQ(entries(dst()), QStringList{"ttid.dat"});
            }
        }
    }
}

// Each step of a start's finish of a copy left aside that fails in turn,
// every step before it made (the rename that puts a folder back, the
// flushes, each removal), with the complete copy to put in place or the
// previous folder to put back: the start tells it with the system's reason
// and where the data is, touches nothing more where the data folder is not
// back, and the next start finishes it as told.
TEST_F(BackupCopyTest, EveryStepOfAStartsPutBackThatFailsIsToldAndTheNextStartLeavesIt)
{
    const QString drive = tmp.path() + "/drive";
    const struct {
        const char* what;
        bool complete; // the complete copy lies beside, else an unfinished one
        InterruptedCopy outcome;
        QByteArray data;
    } cases[] = {
        {"the complete copy put in place", true, InterruptedCopy::Finished, "new"},
        {"the previous folder put back", false, InterruptedCopy::Undone, "old"},
    };
    for (const auto& c : cases) {
        for (const FailingStep::Kind kind : {FailingStep::Rename, FailingStep::Flush, FailingStep::Removal}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(c.what, kindName(kind)).arg(n).toStdString());
                ASSERT_LE(n, 40) << "the finish never ended";
                QDir(drive).removeRecursively();
                put(drive + "/.vorndal.previous-Xy12Zq/ttid.dat", "old");
                if (c.complete) {
                    put(drive + "/.vorndal.ready-Xy12Zq/ttid.dat", "new");
                    put(drive + "/.vorndal.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
                } else {
                    put(drive + "/.vorndal.staging-Xy12Zq/ttid.dat", "ne");
                }
                CopyFinish f;
                bool fired = false;
                {
                    FailingStep step(drive, kind, n);
                    f = finishInterruptedCopy(drive, "vorndal");
                    fired = step.fired();
                }
                if (!fired) {
                    EXPECT_GT(n, 1) << "no such step";
                    EXPECT_EQ(f.outcome, c.outcome);
                    EXPECT_EQ(f.leftOver + f.notes, QStringList());
                    EXPECT_EQ(entries(drive), QStringList{"vorndal"});
                    break;
                }
                const QString told = interruptedCopyMessage(drive, "vorndal", f);
                EXPECT_TRUE(told.contains(systemReason(EIO))) << qPrintable(told);
                const bool back = f.outcome != InterruptedCopy::Failed || f.failure == CopyFinish::Failure::NotOnDisk;
                EXPECT_EQ(QFileInfo::exists(src()), back);
                if (back) {
                    EXPECT_EQ(readBytes(src() + "/ttid.dat"), c.data);
                } else {
                    // Nothing that may hold the data is touched, and the
                    // message says where it is.
                    EXPECT_EQ(readBytes(drive + "/.vorndal.previous-Xy12Zq/ttid.dat"), "old");
                    for (const QString& d : f.dataIn) EXPECT_TRUE(told.contains(d)) << qPrintable(told);
                }
                const CopyFinish next = finishInterruptedCopy(drive, "vorndal");
                EXPECT_NE(next.outcome, InterruptedCopy::Failed) << qPrintable(next.reason);
                EXPECT_EQ(next.leftOver + next.notes, QStringList());
                EXPECT_EQ(readBytes(src() + "/ttid.dat"), c.data);
                EXPECT_EQ(entries(drive), QStringList{"vorndal"});
                EXPECT_EQ(entries(src()), QStringList{"ttid.dat"});
            }
        }
    }
}

// The copy's mark that cannot be removed from the folder it now stands in,
// or a removal beside it that cannot be flushed to disk: the copy is made,
// and the clerk is told what is left; the next start removes it. A
// previous folder whose new name for its removal is not known to be on
// disk keeps the copy's mark in the folder, said: the next start says the
// copy is in place. (A failed removal of the mark, and the flushes after
// the removals, were ignored: the mark stayed in the data folder unsaid.)
TEST_F(BackupCopyTest, WhatTheTidyingUpOfACopyCannotRemoveIsTold)
{
    const QString drive = tmp.path() + "/drive";
    const struct {
        const char* what;
        bool markUnremovable;
        QString failingFlushes; // the folder whose flush fails: the destination, else the drive's
        QList<int> flushNo;
        QStringList told;
        bool markStays;
        InterruptedCopy start;
    } cases[] = {
        {"the mark refuses to go", true, "", {}, {"要らなくなったコピーの印ですが、消せませんでした（"}, true,
         InterruptedCopy::None},
        {"the mark's removal not flushed", false, "vorndalbu", {1},
         {"で要らなくなったものを消しましたが、ディスクに書き出せませんでした（"}, false, InterruptedCopy::None},
        {"the previous folder's removal name not flushed", false, "", {3},
         {"は要らなくなったフォルダですが、消せませんでした（", "はコピーの印です。前の内容のフォルダを消せるまで、残しておきます。"},
         true, InterruptedCopy::InPlace},
        {"the removals not flushed", false, "", {4},
         {"で要らなくなったものを消しましたが、ディスクに書き出せませんでした（"}, false, InterruptedCopy::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive).removeRecursively();
        put(src() + "/ttid.dat", "new");
        put(dst() + "/ttid.dat", "old");
        beforeUnlink = [&c](const QString& path) {
            return c.markUnremovable && QFileInfo(path).fileName().startsWith(".lumora-copy-") ? EIO : 0;
        };
        FolderCopyResult r;
        {
            FailingFlushes failing(c.failingFlushes.isEmpty() ? drive : drive + "/" + c.failingFlushes, c.flushNo);
            r = copyFolderOver(src(), dst());
        }
        beforeUnlink = nullptr;
        ASSERT_TRUE(r.ok) << qPrintable(r.error);
        EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");
        const QString said = r.leftOver.join('\n');
        EXPECT_EQ(r.leftOver.size(), c.told.size()) << qPrintable(said);
        for (const QString& t : c.told) EXPECT_TRUE(said.contains(t)) << qPrintable(said);
        EXPECT_TRUE(said.contains(systemReason(EIO))) << qPrintable(said);
        EXPECT_EQ(entries(dst()).filter(".lumora-copy-").size(), c.markStays ? 1 : 0);

        const CopyFinish next = finishInterruptedCopy(drive, "vorndalbu");
        EXPECT_EQ(next.outcome, c.start);
        EXPECT_EQ(next.leftOver, QStringList());
        EXPECT_EQ(entries(drive), (QStringList{"vorndal", "vorndalbu"}));
        EXPECT_EQ(entries(dst()), QStringList{"ttid.dat"});
        EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");
    }
}

// The complete copy's ready name taken by something else: the copy fails
// with that reason alone, not with the system's reason of an earlier call
// (the message once carried whatever error an earlier call had left).
TEST_F(BackupCopyTest, AReadyNameAlreadyTakenIsToldAsSuch)
{
    put(src() + "/ttid.dat", "new");
    put(dst() + "/ttid.dat", "old");
    const auto before = snapshot(dst());
    QString taken;
    beforeSync = [&taken](const QString& path) {
        const QFileInfo fi(path);
        if (taken.isEmpty() && fi.fileName().startsWith(".vorndalbu.staging-")) {
            taken = fi.path() + "/" + fi.fileName().replace(".staging-", ".ready-");
            QDir().mkdir(taken);
        }
        return 0;
    };
    errno = EACCES;
    const FolderCopyResult r = copyFolderOver(src(), dst());
    beforeSync = nullptr;
    ASSERT_FALSE(taken.isEmpty());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("コピーに完了の名前 %1 を付けられません（その名前のものが既にあります）")
                           .arg(QDir::toNativeSeparators(taken)));
    EXPECT_EQ(snapshot(dst()), before);
    EXPECT_EQ(entries(tmp.path() + "/drive"), (QStringList{QFileInfo(taken).fileName(), "vorndal", "vorndalbu"}));
}

// A copy beside the folder that another program holds is a copy under way:
// nothing is put back, removed or taken, whatever lies beside it; once it
// is let go (its program ended), the next start finishes it.
TEST_F(BackupCopyTest, ACopyAnotherProgramHoldsIsLeftAlone)
{
    const QString drive = tmp.path() + "/drive";
    put(drive + "/.vorndal.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndal.ready-Xy12Zq/ttid.dat", "new");
    put(drive + "/.vorndal.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
    put(drive + "/.vorndal.staging-Qq11Ww/ttid.dat", "left by an older crash");
    const auto before = snapshot(drive);
    {
        OtherProgramsHold copy(drive + "/.vorndal.ready-Xy12Zq");
        OtherProgramsHold data(drive + "/.vorndal.previous-aB3dE9");
        EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Held);
        EXPECT_EQ(snapshot(drive), before);
        EXPECT_EQ(interruptedCopyMessage(drive, "vorndal", {.outcome = InterruptedCopy::Held}), QString());
    }
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Finished);
    EXPECT_EQ(entries(drive), QStringList{"vorndal"});
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "new");

    // A backup being written beside a whole destination: left alone too.
    put(drive + "/.vorndal.staging-Zz99Yy/ttid.dat", "half");
    const auto writing = snapshot(drive);
    {
        OtherProgramsHold staging(drive + "/.vorndal.staging-Zz99Yy");
        EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Held);
        EXPECT_EQ(snapshot(drive), writing);
    }
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::Discarded);
    EXPECT_EQ(entries(drive), QStringList{"vorndal"});
}

// A folder put back in the data folder's place whose name cannot be flushed
// to disk: told as failed, with the reason, and the previous folder is kept
// until a later start finds the swap on disk.
TEST_F(BackupCopyTest, APutBackThatCannotBeFlushedKeepsThePreviousFolder)
{
    const QString drive = tmp.path() + "/drive";
    put(drive + "/.vorndal.previous-aB3dE9/ttid.dat", "old");
    put(drive + "/.vorndal.ready-Xy12Zq/ttid.dat", "new");
    put(drive + "/.vorndal.ready-Xy12Zq/.lumora-copy-Xy12Zq", "");
    CopyFinish finish;
    {
        FailingFlushes failing(drive, {1});
        finish = finishInterruptedCopy(drive, "vorndal");
    }
    EXPECT_EQ(finish.outcome, InterruptedCopy::Failed);
    EXPECT_TRUE(finish.reason.contains(QStringLiteral("ディスクに書き出せません"))) << qPrintable(finish.reason);
    const QString told = interruptedCopyMessage(drive, "vorndal", finish);
    EXPECT_TRUE(told.contains(finish.reason));
    EXPECT_TRUE(told.contains(QStringLiteral("原因を取り除いてから、もう一度やり直してください"))) << qPrintable(told);
    EXPECT_EQ(readBytes(src() + "/ttid.dat"), "new");
    EXPECT_EQ(entries(drive), (QStringList{".vorndal.previous-aB3dE9", "vorndal"}));
    EXPECT_EQ(finishInterruptedCopy(drive, "vorndal").outcome, InterruptedCopy::None);
    EXPECT_EQ(entries(drive), QStringList{"vorndal"});
}

// A source or a destination another program holds (its data folder, or
// the backup it is replacing) is not taken: the copy fails, saying so, and
// changes nothing. The program's own data folder, held by its own lock, is
// copied from and replaced as the caller says it holds it.
TEST_F(BackupCopyTest, ASourceOrDestinationAnotherProgramHoldsIsNotTaken)
{
    put(src() + "/ttid.dat", "new");
    put(dst() + "/ttid.dat", "old");
    const auto before = snapshot(tmp.path() + "/drive");
    for (const bool source : {true, false}) {
        SCOPED_TRACE(source ? "the source held" : "the destination held");
        OtherProgramsHold other(source ? src() : dst());
        const FolderCopyResult r = copyFolderOver(src(), dst());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("ほかの Lumora が使っています"))) << qPrintable(r.error);
        EXPECT_EQ(snapshot(tmp.path() + "/drive"), before);
    }
    {
        OtherProgramsHold own(src());
        EXPECT_TRUE(copyFolderOver(src(), dst(), {}, {.source = true}).ok);
    }
    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "new");
    put(src() + "/ttid.dat", "restored");
    {
        OtherProgramsHold own(dst());
        EXPECT_TRUE(copyFolderOver(src(), dst(), {}, {.destination = true}).ok);
    }
    EXPECT_EQ(readBytes(dst() + "/ttid.dat"), "restored");
}
