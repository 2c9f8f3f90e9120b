// Which folder a store's name opens: the one place that says it, for a
// store's own folder and for the folder an older installation's system made
// of a name the rule refuses (the store register's rename finds a store's
// data there).
#include "CrashRun.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QDir>

namespace {

class StorePlace : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
};

} // namespace

TEST_F(StorePlace, ANameOpensOneFolderOfTheRootOrNone)
{
    const QString root = QDir::cleanPath(QDir(dataRoot()).absolutePath());
    struct Case {
        QString name;
        QString folder; // under the root; null: none
        bool storeOwn, movable, outside;
    };
    const Case cases[] = {
        {"本店", "本店", true, true, false},
        {"本店.", "本店", true, true, false},          // Windows drops the dot
        {"a:b", "a:b", true, true, false},             // an older name this system's folders take
        {".隠し店", ".隠し店", false, true, false},   // hidden: moved by a rename
        {"Data.", "data", false, false, false},       // one of the root's own folders
        {"Kouza.dat", "Kouza.dat", false, false, false},
        {"本/店", "本/店", false, false, false},        // a folder inside another
        {"本/../店", "店", false, true, false},
        {"../店", QString(), false, false, true},       // out of the root
        {"...", QString(), false, false, false},        // nothing but dots
        {QString(), QString(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const StoreNamePlace p = storeNamePlace(dataRoot(), c.name);
        EXPECT_EQ(p.path, c.folder.isNull() ? std::nullopt : std::optional<QString>(root + "/" + c.folder));
        EXPECT_EQ(p.storeOwn, c.storeOwn);
        EXPECT_EQ(p.movable, c.movable);
        EXPECT_EQ(p.outside, c.outside);
        // The store's own folder is the one a store of that name opens.
        EXPECT_EQ(storeFolderFor(c.name), c.storeOwn ? p.path : std::nullopt);
    }
    // A file of the root under a store's name: no folder for the store.
    writeBytes(dataRoot() + "本店", "a file");
    EXPECT_TRUE(storeNamePlace(dataRoot(), "本店").storeOwn);
    EXPECT_FALSE(storeFolderFor("本店"));
}

// The child: the folder of the parent's one store, "本店", whose look fails
// as the parent says; what it was given kept beside the drive ("none" for
// no folder).
TEST(StorePlaceChild, TheStoresFolder)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    resetSharedState();
    G().Drive = dir;
    G().RootFolder = kDataFolder;
    G().TenpoCount = 1;
    G().TenpoName[0] = QStringLiteral("本店");
    ASSERT_TRUE(failAtRename());
    const StoreFolder folder = storeFolder(0);
    writeBytes(dir + "/told", folder ? folder->toUtf8() : QByteArray("none"));
    childSaveEnded(folder.has_value());
}

// A store whose name a file of the root holds, and whose folder's look
// fails (an input/output error): whether the store is used and the folder
// it uses come from that one look, which found nothing in the way, so the
// store has its folder (a read there then fails with its own reason).
// (Its use was decided by one look and its folder taken from a second,
// which found the file and gave none: the folder was read from nothing;
// and each look was two, whether something stood there and whether it was
// a folder.)
TEST(StorePlaceLook, AStoresUseAndFolderComeFromOneLook)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    TempDrive drive;
    drive.makeRoot();
    writeBytes(drive.path() + "/vorndal/本店", "a file");
    const CrashChildRun run = runCrashChild("StorePlaceChild.TheStoresFolder", drive.path(), 1, RenameFault::Fail, {},
                                            QStringLiteral("access,statx,newfstatat"));
    ASSERT_TRUE(run.armed && !run.killed && run.ended) << qPrintable(run.output);
    EXPECT_TRUE(run.saved);
    EXPECT_EQ(QString::fromUtf8(readBytes(drive.path() + "/told")),
              QDir::cleanPath(QDir(drive.path()).absolutePath()) + "/vorndal/本店/");
}
