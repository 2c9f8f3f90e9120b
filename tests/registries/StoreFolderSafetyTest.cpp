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
        EXPECT_FALSE(storeFolder(i + 2));
        EXPECT_FALSE(storeFile(i + 2, "meibo.dat"));
        EXPECT_FALSE(storeFolderFor(bad[i]));
    }
    // Each refused name is told once, however often it is met.
    EXPECT_FALSE(storeUsable(2));
    EXPECT_EQ(refused, bad);
    EXPECT_TRUE(storeUsable(0));
    EXPECT_EQ(storeFile(0, "meibo.dat").value(), dataRoot() + "A/meibo.dat");
    const QString ok255 = QString(85, QChar(0x3042)); // 255 bytes in UTF-8
    EXPECT_TRUE(storeFolderFor(ok255));
    EXPECT_FALSE(storeFolderFor(ok255 + "a"));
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

// A store's folder is the one rule for a store's name with what a store of
// older data may keep, nothing looser: the characters no Windows folder
// name takes and a blank or dot at the end (such a store still opens,
// though the register gives no new store such a name); the root's own
// folders and files in any letter case, there or not, and under an ending
// Windows drops; a leading dot; a "/", a control character, a folder name
// of more than 255 bytes. A name ending in blanks or dots opens the folder
// without them, the one the earlier Windows program's system made. (The
// root's folders were compared in their own letters only, its files refused
// only when there, and a leading dot taken: a store ".lumora-save",
// "Sample" or "kouza.dat" opened. "本店." looked for a folder "本店." and
// opened empty.)
TEST_F(StoreFolderSafety, AStoreFolderIsTheOneRuleWithWhatAnOlderStoreMayKeep)
{
    enum Taken { Register, OlderStore, Never };
    const QString a85 = QString(85, QChar(0x3042)); // 255 bytes in UTF-8
    const struct {
        QString name;
        Taken taken;
        QString folder = {}; // the name itself unless given
    } cases[] = {
        {"本店", Register},
        {"Club 7", Register},
        {a85, Register},
        {"本店.", OlderStore, "本店"},
        {"本店 ", OlderStore, "本店"},
        {QStringLiteral("本店\u3000"), OlderStore, "本店"},
        {QStringLiteral("本店. \u3000."), OlderStore, "本店"},
        {"A:B", OlderStore},
        {"a\\b", OlderStore},
        {"*?\"<>|", OlderStore},
        {"本|店.", OlderStore, "本|店"},
        {a85.chopped(1) + ":", OlderStore},
        {a85 + ".", OlderStore, a85},
        {"", Never},
        {".", Never},
        {"..", Never},
        {" ", Never},
        {".hidden", Never},
        {".lumora-save", Never},
        {". 本店", Never},
        {"a/b", Never},
        {"a\tb", Never},
        {a85 + "a", Never},
        {a85 + "a.", Never},
        {"sample", Never},
        {"Sample", Never},
        {"DATA", Never},
        {"Sift", Never},
        {"siire", Never},
        {"data.", Never},
        {"SAMPLE ", Never},
        {"ttid.dat", Never},
        {"TTID.DAT", Never},
        {"Kouza.Dat", Never},
        {"passw.dat", Never},
        {"mt20245.dat", Never},
        {"MT 2024 5.DAT", Never},
        {"misena.dat.", Never},
        {"msf.dat ", Never},
    };
    ASSERT_FALSE(QFileInfo::exists(rootFile("kouza.dat")));
    ASSERT_FALSE(QFileInfo::exists(rootFile("passw.dat")));
    const QString root = QDir::cleanPath(dataRoot());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.left(20).toStdString());
        const QString folder = c.folder.isNull() ? c.name : c.folder;
        EXPECT_EQ(storeFolderFor(c.name), c.taken == Never ? StoreFolder() : StoreFolder(root + "/" + folder));
        EXPECT_EQ(storeNameFault(c.name) == StoreNameFault::None, c.taken == Register);
        // A save renames a store's folder only from the folder such a name
        // opens, and only to a name the register takes.
        EXPECT_EQ(olderStoreFolderNameFault(folder) == StoreNameFault::None, c.taken != Never);
        if (folder != c.name) {
            EXPECT_NE(olderStoreFolderNameFault(c.name), StoreNameFault::None);
        }
    }
}

// "本店." of an older store list opens the store's data in the folder "本店";
// no folder "本店." is looked for or made.
TEST_F(StoreFolderSafety, AnOlderStoreWithATrailingDotOpensItsDataWithoutIt)
{
    auto& g = G();
    QDir(dataRoot()).mkpath("本店");
    clearMeibo();
    g.MeiboCount = 1;
    g.MeiboData[0].Id = 101;
    g.MeiboData[0].TennaiMei = "あい";
    ASSERT_TRUE(hozonMeibo(dataRoot() + "本店/meibo.dat"));
    g.TenpoName[2] = "本店.";
    g.TenpoId[2] = 3;
    g.TenpoCount = 3;
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    g.YusenTenpo = 2;
    clearMeibo();

    frmbusyo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(w.List1->ListCount(), 1);
    EXPECT_EQ(G().MeiboData[0].TennaiMei, "あい");
    w.Unload();
    EXPECT_EQ(storeFile(2, "meibo.dat").value(), dataRoot() + "本店/meibo.dat");
    EXPECT_FALSE(QFileInfo::exists(dataRoot() + "本店."));
}
