// A folder made from a folder held (makeFolderAt) whose opening,
// permissions, flush or last look fail after it was made: the failure is
// returned, with its reason, and no folder is left but those made whole, or
// one that would not go again, named.
#include "CrashRun.h"
#include "FilePlace.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The child: "店A/月" made in the folder "data" of the parent's folder,
// armed to fail at the call the parent names; the result kept beside it.
TEST(FilePlaceChild, MakesAFolder)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    const int base = ::open(QFile::encodeName(dir + "/data").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(base, 0);
    ASSERT_TRUE(failAtRename());
    FolderLeft left;
    const int err = makeFolderAt(base, QStringLiteral("店A/月"), {.flush = crashChildCase() == "flush"}, &left);
    ::close(base);
    writeBytes(dir + "/made", QByteArray::number(err));
    writeBytes(dir + "/left", (left.relative + " " + QString::number(left.error)).toUtf8());
    childSaveEnded(err == 0);
}

// (A folder made whose last look failed was left, and the make told as
// failed: the copy's folder beside the data stayed unnamed.)
TEST(FilePlace, AFolderThatCannotBeOpenedOrMadeOwnerOnlyIsReportedAndNotLeft)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const struct {
        const char* calls;
        int callNo;
        QStringList left; // the folders in "data" afterwards
        const char* flush = "";      // "flush": each folder's folder flushed after it is made
        const char* alsoFails = "";  // a second fault: the removal of the folder again
        const char* named = " 0";    // the folder left, as makeFolderAt names it, and why
    } cases[] = {
        // The first folder's own open, after it was made.
        {"openat", 1, {}},
        {"fchmod", 1, {}},
        // The second's permissions: the first stays, made whole.
        {"fchmod", 2, {"店A"}},
        // The last look at the second, just made.
        {"newfstatat", 1, {"店A"}},
        // The flush after the first was made.
        {"fsync", 1, {}, "flush"},
        // The second's permissions, and the removal of it again.
        {"fchmod", 2, {"店A"}, "", "unlinkat:error=EIO:when=1", "店A/月 5"},
        {"newfstatat", 1, {"店A"}, "", "unlinkat:error=EIO:when=1", "店A/月 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.calls).arg(c.callNo).arg(c.alsoFails).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
        QStringList env{QStringLiteral("LUMORA_CRASH_CASE=") + c.flush};
        if (*c.alsoFails) env << QStringLiteral("LUMORA_CRASH_ALSO=") + c.alsoFails;
        const CrashChildRun run =
            runCrashChild("FilePlaceChild.MakesAFolder", dir.path(), c.callNo, RenameFault::Fail, env, c.calls);
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        EXPECT_FALSE(run.saved);
        EXPECT_EQ(readBytes(dir.filePath("made")), QByteArray::number(EIO));
        EXPECT_EQ(QString::fromUtf8(readBytes(dir.filePath("left"))), QString::fromUtf8(c.named));
        QStringList left;
        for (const QString& f : QDir(dir.filePath("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) left << f;
        EXPECT_EQ(left, c.left);
        if (!c.left.isEmpty()) {
            EXPECT_EQ(QDir(dir.filePath("data/店A")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                      *c.alsoFails ? QStringList{"月"} : QStringList());
        }
    }
}

// Where a path leads, as the system resolves it, or why the look could not
// end: never an empty path taken for "nowhere". (Every failure came back as
// an empty path, which callers took for a missing folder.)
TEST(FilePlace, ALookThatFailsIsItsReasonNeverAnEmptyPath)
{
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + "/real/inner"));
    writeBytes(root + "/file", "x");
    ASSERT_TRUE(QFile::link(root + "/loopB", root + "/loopA"));
    ASSERT_TRUE(QFile::link(root + "/loopA", root + "/loopB"));
    ASSERT_TRUE(QFile::link(root + "/gone.dat", root + "/dangling"));
    // "../x" read from the folder the link lies in, not beside its name.
    ASSERT_EQ(::symlink("../x.dat", QFile::encodeName(root + "/real/inner/up").constData()), 0);
    ASSERT_TRUE(QFile::link(root + "/real/inner", root + "/alias"));
    const struct {
        QString path;
        QString behind;  // where fileBehindLinks leads (empty: it fails)
        int error;       // ...and why
    } cases[] = {
        {root + "/real/inner/new.dat", root + "/real/inner/new.dat", 0},
        {root + "/dangling", root + "/gone.dat", 0},
        {root + "/alias/up", root + "/real/x.dat", 0},
        {root + "/none/x.dat", QString(), ENOENT},
        {root + "/file/x.dat", QString(), ENOTDIR},
        {root + "/loopA", QString(), ELOOP},
        {QString(), QString(), EINVAL},
        {root + "/real/", QString(), EINVAL},
        {root + "/real/..", QString(), EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ResolvedPath r = fileBehindLinks(c.path);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.found(), c.error == 0);
        EXPECT_EQ(r.path, c.behind);
    }
    EXPECT_EQ(placeOf(root + "/alias/up").path, root + "/real/inner/up");
    EXPECT_EQ(placeOf(root + "/none/x.dat").error, ENOENT);
}
