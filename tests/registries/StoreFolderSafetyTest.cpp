// Store names brought in by a crafted or recovered misena.dat: a name that
// cannot be a folder directly inside the data root counts as no store, the
// user hears once which name is refused, and no file outside the root is
// read, copied aside or written.
#include "RegistryTestUtil.h"
#include "frmbusyo.h"

#include <QFile>
#include <QFileInfo>

namespace {

class StoreFolderSafety : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        storeRefusedNotice() = [this](const QString& name) { refused << name; };
    }
    void TearDown() override { storeRefusedNotice() = nullptr; }
    QStringList refused;
};

const QString kLong = QString(300, QChar('x'));

} // namespace

TEST_F(StoreFolderSafety, NamesOutsideTheRootOrTooLongAreNoStore)
{
    auto& g = G();
    const QStringList bad = {"../x", "a/b", kLong, "..", "ttid.dat", "sample", QString("a") + QChar(0) + "b"};
    writeBytes(rootFile("ttid.dat"), lines(QStringList(10, "0")));
    for (int i = 0; i < bad.size(); ++i) g.TenpoName[static_cast<size_t>(i + 2)] = bad[i];
    g.TenpoCount = 2 + qint32(bad.size());
    for (int i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i].left(20).toStdString());
        EXPECT_FALSE(storeUsable(i + 2));
        EXPECT_TRUE(storeFolder(i + 2).isEmpty());
        EXPECT_TRUE(storeFile(i + 2, "meibo.dat").isEmpty());
        EXPECT_TRUE(storeFolderFor(bad[i]).isEmpty());
    }
    // Each refused name is told once, however often it is met.
    EXPECT_FALSE(storeUsable(2));
    EXPECT_EQ(refused, bad);
    EXPECT_TRUE(storeUsable(0));
    EXPECT_EQ(storeFile(0, "meibo.dat"), dataRoot() + "A/meibo.dat");
    const QString ok255 = QString(85, QChar(0x3042)); // 255 bytes in UTF-8
    EXPECT_FALSE(storeFolderFor(ok255).isEmpty());
    EXPECT_TRUE(storeFolderFor(ok255 + "a").isEmpty());
}

TEST_F(StoreFolderSafety, TheRosterWindowNeverTouchesAFileOutsideTheRoot)
{
    auto& g = G();
    // misena.dat names "../x": its meibo.dat would be Drive/x/meibo.dat.
    QDir(drive.path()).mkpath("x");
    const QString outside = drive.path() + "/x/meibo.dat";
    writeBytes(outside, "not a roster\r\n");
    g.TenpoName[2] = "../x";
    g.TenpoId[2] = 3;
    g.TenpoCount = 3;
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    g.YusenTenpo = 2;

    frmbusyo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(refused, QStringList({"../x"}));
    EXPECT_EQ(w.List1->ListCount(), 0);
    EXPECT_FALSE(w.Command5->isEnabled());    // nothing to save
    EXPECT_FALSE(w.cmdname[3]->isEnabled());  // no new person
    w.Combo1->setListIndex(0);
    EXPECT_EQ(w.List1->ListCount(), 3);
    w.Combo1->setListIndex(2);
    EXPECT_EQ(refused.size(), 1);
    w.Unload();
    EXPECT_EQ(readBytes(outside), QByteArray("not a roster\r\n"));
    EXPECT_EQ(QDir(drive.path() + "/x").entryList(QDir::Files), QStringList({"meibo.dat"}));
    EXPECT_TRUE(drive.damagedNotices.isEmpty());
}
