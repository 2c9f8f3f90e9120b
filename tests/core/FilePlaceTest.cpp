// A folder made from a folder held (makeFolderAt) whose opening or
// permissions fail after it was made: the failure is returned, with its
// reason, and no folder is left but those made whole.
#include "CrashRun.h"
#include "FilePlace.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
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
    const int err = makeFolderAt(base, QStringLiteral("店A/月"));
    ::close(base);
    writeBytes(dir + "/made", QByteArray::number(err));
    childSaveEnded(err == 0);
}

TEST(FilePlace, AFolderThatCannotBeOpenedOrMadeOwnerOnlyIsReportedAndNotLeft)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const struct {
        const char* calls;
        int callNo;
        QStringList left; // the folders in "data" afterwards
    } cases[] = {
        // The first folder's own open, after it was made.
        {"openat", 1, {}},
        {"fchmod", 1, {}},
        // The second's permissions: the first stays, made whole.
        {"fchmod", 2, {"店A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.calls).arg(c.callNo).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
        const CrashChildRun run =
            runCrashChild("FilePlaceChild.MakesAFolder", dir.path(), c.callNo, RenameFault::Fail, {}, c.calls);
        ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
        EXPECT_FALSE(run.saved);
        EXPECT_EQ(readBytes(dir.filePath("made")), QByteArray::number(EIO));
        QStringList left;
        for (const QString& f : QDir(dir.filePath("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) left << f;
        EXPECT_EQ(left, c.left);
        if (!c.left.isEmpty()) {
            EXPECT_TRUE(QDir(dir.filePath("data/店A")).isEmpty());
        }
    }
}
