#include "Drive.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Folders : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString at(const QString& rel) const { return tmp.path() + "/" + rel; }
    void put(const QString& rel, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(at(rel)).absolutePath());
        writeBytes(at(rel), bytes);
    }
};

} // namespace

TEST(Drive, FolderComesFromTheEnvironmentElseTheUserDataFolder)
{
    const QByteArray saved = qgetenv("LUMORA_DRIVE");
    qputenv("LUMORA_DRIVE", "/some/where");
    EXPECT_EQ(driveFolder(), "/some/where");
    qunsetenv("LUMORA_DRIVE");
    EXPECT_TRUE(driveFolder().endsWith("/lumora"));
    EXPECT_EQ(driveFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/lumora");
    qputenv("LUMORA_DRIVE", saved);
}

TEST_F(Folders, MakeFolderCreatesOwnerOnlyFoldersWithTheirParents)
{
    ASSERT_TRUE(makeFolder(at("a/b/c")));
    for (const char* rel : {"a", "a/b", "a/b/c"}) {
        const QFile::Permissions p = QFileInfo(at(rel)).permissions();
        EXPECT_TRUE(p & QFile::WriteOwner) << rel;
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                          QFile::WriteOther | QFile::ExeOther))
            << rel;
    }
    EXPECT_TRUE(makeFolder(at("a/b/c"))); // already there
    put("file", "x");
    EXPECT_FALSE(makeFolder(at("file")));
    EXPECT_TRUE(folderExists(at("a/b")));
    EXPECT_FALSE(folderExists(at("file")));
    EXPECT_TRUE(fileExists(at("file")));
    EXPECT_FALSE(fileExists(at("a")));
}

TEST_F(Folders, RenameFolderNeverReplacesAnExistingEntry)
{
    put("old/x.dat", "1");
    put("taken/y.dat", "2");
    EXPECT_FALSE(renameFolder(at("old"), at("taken")));
    EXPECT_FALSE(renameFolder(at("missing"), at("new")));
    ASSERT_TRUE(renameFolder(at("old"), at("new")));
    EXPECT_EQ(readBytes(at("new/x.dat")), "1");
    EXPECT_FALSE(folderExists(at("old")));
}

TEST_F(Folders, CopyFolderOverwritesAndKeepsExtraFiles)
{
    put("src/a.dat", "new a");
    put("src/store/b.dat", "new b");
    put("src/empty/.keep", "");
    put("dst/a.dat", "old a, much longer than the new one");
    put("dst/only.dat", "stays");
    QString error;
    ASSERT_TRUE(copyFolder(at("src"), at("dst"), &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readBytes(at("dst/a.dat")), "new a");
    EXPECT_EQ(readBytes(at("dst/store/b.dat")), "new b");
    EXPECT_TRUE(fileExists(at("dst/empty/.keep")));
    EXPECT_EQ(readBytes(at("dst/only.dat")), "stays");
    // Into a destination that does not exist yet.
    ASSERT_TRUE(copyFolder(at("src"), at("fresh/copy"), &error));
    EXPECT_EQ(readBytes(at("fresh/copy/store/b.dat")), "new b");
}

TEST_F(Folders, CopyFolderNeverFollowsLinks)
{
    put("outside/secret.dat", "secret");
    put("src/a.dat", "a");
    ASSERT_TRUE(QFile::link(at("outside"), at("src/linkdir")));
    ASSERT_TRUE(QFile::link(at("outside/secret.dat"), at("src/link.dat")));
    // In the destination, links stand where the copy writes.
    put("victim/target.dat", "untouched");
    QDir().mkpath(at("dst"));
    ASSERT_TRUE(QFile::link(at("victim/target.dat"), at("dst/a.dat")));
    put("src/sub/b.dat", "b");
    ASSERT_TRUE(QFile::link(at("victim"), at("dst/sub")));

    QString error;
    ASSERT_TRUE(copyFolder(at("src"), at("dst"), &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("dst/linkdir")));
    EXPECT_FALSE(QFileInfo(at("dst/link.dat")).exists() || QFileInfo(at("dst/link.dat")).isSymLink());
    EXPECT_EQ(readBytes(at("victim/target.dat")), "untouched");
    EXPECT_FALSE(QFileInfo::exists(at("victim/b.dat")));
    EXPECT_FALSE(QFileInfo(at("dst/a.dat")).isSymLink());
    EXPECT_EQ(readBytes(at("dst/a.dat")), "a");
    EXPECT_FALSE(QFileInfo(at("dst/sub")).isSymLink());
    EXPECT_EQ(readBytes(at("dst/sub/b.dat")), "b");
}

TEST_F(Folders, CopyFolderReportsFailures)
{
    QString error;
    EXPECT_FALSE(copyFolder(at("missing"), at("dst"), &error));
    EXPECT_FALSE(error.isEmpty());

    put("src/a.dat", "a");
    put("src/b.dat", "b");
    put("src/c.dat", "c");
    QDir().mkpath(at("dst/a.dat")); // a folder where a file must go
    error.clear();
    EXPECT_FALSE(copyFolder(at("src"), at("dst"), &error));
    EXPECT_TRUE(error.contains("a.dat")) << error.toStdString();
    EXPECT_EQ(readBytes(at("dst/b.dat")), "b"); // the rest is still copied
    EXPECT_EQ(readBytes(at("dst/c.dat")), "c");

    // A destination that cannot be written.
    QDir().mkpath(at("ro"));
    QFile::setPermissions(at("ro"), QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(at("ro")).isWritable()) {
        EXPECT_FALSE(copyFolder(at("src"), at("ro/dst"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QFile::setPermissions(at("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Folders, VolumesAreTheMountedReadyOnesAUserTakesAwayOrMounts)
{
    struct Case { const char* root; bool user; };
    const Case cases[] = {
        {"/media/usb", true},  {"/media/kei/SD CARD", true}, {"/run/media/kei/USB", true}, {"/mnt", true},
        {"/mnt/backup", true}, {"/", false},                 {"/boot", false},             {"/boot/efi", false},
        {"/home", false},      {"/proc", false},             {"/sys/fs/cgroup", false},    {"/dev/shm", false},
        {"/run", false},       {"/run/user/1000", false},    {"/snap/core/1", false},      {"/etc/hosts", false},
        {"/media", false},     {"/run/media", false},        {"/mediaX/usb", false},       {"/tmp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isUserVolume(c.root), c.user) << c.root;
    const QList<Volume> vols = mountedVolumes();
    for (const Volume& v : vols) EXPECT_TRUE(isUserVolume(v.rootPath)) << v.rootPath.toStdString();
    EXPECT_TRUE(sameVolume(at("x"), at("y/z/not-yet")));
    EXPECT_TRUE(sameVolume(tmp.path(), tmp.path()));
}

TEST_F(Folders, CopyFolderOnAFullDiskKeepsTheFilesItWouldReplace)
{
    put("src/small.dat", QByteArray(3000, 's'));
    put("src/large.dat", QByteArray(300000, 'l'));
    put("dst/small.dat", "old small");
    put("dst/large.dat", "old large");
    for (const rlim_t limit : {rlim_t(1000), rlim_t(64 * 1024)}) {
        QString error;
        {
            FileSizeLimit full(limit);
            EXPECT_FALSE(copyFolder(at("src"), at("dst"), &error)) << limit;
        }
        EXPECT_EQ(readBytes(at("dst/small.dat")), limit > 3000 ? QByteArray(3000, 's') : "old small");
        EXPECT_EQ(readBytes(at("dst/large.dat")), "old large");
        EXPECT_EQ(QDir(at("dst")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}
