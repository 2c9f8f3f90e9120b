/*
 * Checks how the drive folder is chosen, how folders are created and which mount points count as
 * user volumes. The environment test changes a variable shared by the whole process, while the
 * folder tests work on real files below a temporary folder. Volume rules are checked first against
 * fixed paths, then against whatever is mounted on the machine running the test.
 */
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
    // Each test gets a new fixture, so it starts with an empty folder that is deleted when the
    // fixture goes.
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
    // The expected path follows XDG_DATA_HOME; with that unset it would be just "/lumora".
    EXPECT_EQ(driveFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/lumora");
    qputenv("LUMORA_DRIVE", saved);
}

TEST_F(Folders, MakeFolderCreatesOwnerOnlyFoldersWithTheirParents)
{
    ASSERT_TRUE(makeFolder(at("a/b/c")));
    for (const char* rel : {"a", "a/b", "a/b/c"}) {
        const QFile::Permissions p = QFileInfo(at(rel)).permissions();
        EXPECT_TRUE(p & QFile::WriteOwner) << rel;
        // The mask fails the check if even one group or other bit is set, on parents as well as
        // the leaf.
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                          QFile::WriteOther | QFile::ExeOther))
            << rel;
    }
    EXPECT_TRUE(makeFolder(at("a/b/c"))); // already there
    put("file", "x");
    EXPECT_FALSE(makeFolder(at("file")));
    EXPECT_TRUE(folderExists(at("a/b")));
    EXPECT_FALSE(folderExists(at("file")));
}

TEST_F(Folders, VolumesAreTheMountedReadyOnesAUserTakesAwayOrMounts)
{
    struct Case { const char* root; bool user; };
    // Whole path parts count: "/media/usb" matches but "/mediaX/usb" does not. "/mnt" itself is a
    // volume, whereas "/media" and "/run/media" only hold them.
    const Case cases[] = {
        {"/media/usb", true},  {"/media/kei/SD CARD", true}, {"/run/media/kei/USB", true}, {"/mnt", true},
        {"/mnt/backup", true}, {"/", false},                 {"/boot", false},             {"/boot/efi", false},
        {"/home", false},      {"/proc", false},             {"/sys/fs/cgroup", false},    {"/dev/shm", false},
        {"/run", false},       {"/run/user/1000", false},    {"/snap/core/1", false},      {"/etc/hosts", false},
        {"/media", false},     {"/run/media", false},        {"/mediaX/usb", false},       {"/tmp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isUserVolume(c.root), c.user) << c.root;
    const QList<Volume> vols = mountedVolumes();
    // Passes with no volumes mounted, since the list depends on the machine.
    for (const Volume& v : vols) EXPECT_TRUE(isUserVolume(v.rootPath)) << v.rootPath.toStdString();
    // Neither path exists, so the answer cannot depend on the files being there.
    EXPECT_TRUE(sameVolume(at("x"), at("y/z/not-yet")));
    EXPECT_TRUE(sameVolume(tmp.path(), tmp.path()));
}
