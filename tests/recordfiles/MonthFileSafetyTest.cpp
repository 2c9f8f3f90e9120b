// What stands under a month file's plain name is the month: a damaged or
// unreadable plain file never gives way to the older second name and is kept
// as it is; an unreadable one refuses writes until it reads again, a damaged
// one (under either name) asks before its month is saved; a file that cannot
// be looked up (no search permission on its folder) or a link that leads
// nowhere is unreadable, not missing.
#include "LookupFiles.h"
#include "MonthFiles.h"
#include "OwnMonthRead.h"
#include "Paths.h"
#include "RosterFiles.h"
#include "StoreOpen.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One month-file kind read through readMonthFile: its name, a value put into
// the shared tables (and whether they hold it), and its reader and writer.
struct Kind {
    const char* prefix;
    const char* suffix;
    bool inRoot; // the holiday flags lie in the data root, the rest in the store folder
    ReaderFn reader;
    bool (*writer)(const QString& path);
    std::function<void(int)> put;
    std::function<bool(int)> holds;
};

std::vector<Kind> kinds()
{
    auto& g = G();
    return {
        {"", ".dat", false, yomiNippou, hozonNippou,
         [&g](int v) {
             clearNippouData();
             g.NippouData[4].Kingaku[29] = v;
         },
         [&g](int v) { return g.NippouData[4].Kingaku[29] == v; }},
        {"", ".dat2", false, yomiMeisai, hozonMeisai,
         [&g](int v) {
             clearMeisaiData();
             g.MeisaiCount = 1;
             g.MeisaiData[0].KojinId = v;
         },
         [&g](int v) { return g.MeisaiCount == 1 && g.MeisaiData[0].KojinId == v; }},
        {"", "u.dat", false, yomiSiwake, hozonSiwake,
         [&g](int v) {
             clearSiwakeData();
             g.SiwakeData[5].Kensu = 1;
             g.SiwakeData[5].Kingaku[0] = v;
         },
         [&g](int v) { return g.SiwakeData[5].Kensu == 1 && g.SiwakeData[5].Kingaku[0] == v; }},
        {"sif", ".dat", false, yomiSif, hozonSif,
         [&g](int v) {
             clearSifData();
             g.SifCount = 1;
             g.SifId[0] = v;
         },
         [&g](int v) { return g.SifCount == 1 && g.SifId[0] == v; }},
        {"", "v.dat", false, yomiVdat, hozonVdat,
         [&g](int v) {
             clearVdat();
             g.ZanCount = 1;
             g.ZanKind[0] = 2;
             g.ZanId[0] = 1; // the head office
             g.ZanGaku[0] = v;
         },
         [&g](int v) { return g.ZanCount == 1 && g.ZanGaku[0] == v; }},
        {"", "sk.dat", false, yomiSk, hozonSk,
         [&g](int v) {
             clearSk();
             g.SkTxt22[3] = v;
         },
         [&g](int v) { return g.SkTxt22[3] == v; }},
        {"mt", ".dat", true, yomiMt, hozonMt,
         [&g](int v) {
             g.MtFlag.fill(0);
             g.MtFlag[v % 31 + 1] = 1;
         },
         [&g](int v) { return g.MtFlag[v % 31 + 1] == 1; }},
    };
}

class MonthFileSafety : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"本店"});
        store = storeFolder(0).value();
    }
    QString folderOf(const Kind& k) const { return k.inRoot ? dataRoot() : store; }
    QString plainOf(const Kind& k) const { return monthFile(folderOf(k), k.prefix, 2008, 1, k.suffix); }
    QString olderOf(const Kind& k) const { return folderOf(k) + k.prefix + monthStem2(2008, 1) + k.suffix; }
    ReadStatus read(const Kind& k) const { return readMonthFile(k.reader, folderOf(k), k.prefix, 2008, 1, k.suffix); }
    // Writes value v under `path` as the program does.
    static bool write(const Kind& k, const QString& path, int v)
    {
        k.put(v);
        return k.writer(path);
    }
    QString store;
};

} // namespace

TEST_F(MonthFileSafety, ADamagedOrUnreadablePlainFileNeverGivesWayToTheOlderName)
{
    for (const Kind& k : kinds()) {
        const QString plain = plainOf(k), older = olderOf(k);
        SCOPED_TRACE(QFileInfo(plain).fileName().toStdString());
        // Last year's figures under the older name (200), this month's 7000.
        ASSERT_TRUE(write(k, older, 200));
        ASSERT_TRUE(write(k, plain, 7000));
        const QByteArray sound = readBytes(plain);

        // Damaged: reported, kept aside, never written over.
        const QByteArray damaged = "x\r\n" + sound;
        writeBytes(plain, damaged);
        k.put(1);
        EXPECT_EQ(read(k), ReadStatus::Damaged);
        EXPECT_FALSE(k.holds(200));
        EXPECT_EQ(drive.damagedNotices.count(plain), 1);
        const QStringList copies = QDir(folderOf(k)).entryList({QFileInfo(plain).fileName() + ".damaged-*"});
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readBytes(folderOf(k) + copies[0]), damaged);
        // A save asks first; No writes nothing and reports nothing, and the
        // next save asks again.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            EXPECT_FALSE(write(k, plain, 200));
            EXPECT_EQ(drive.saveOverDamagedQuestions.count(plain), attempt);
            EXPECT_EQ(readBytes(plain), damaged);
        }
        EXPECT_EQ(drive.writeFailedNotices.count(plain), 0);
        // A later sound read ends the question.
        writeBytes(plain, sound);
        EXPECT_EQ(read(k), ReadStatus::Ok);
        EXPECT_TRUE(k.holds(7000));
        EXPECT_TRUE(write(k, plain, 7000));
        EXPECT_EQ(drive.saveOverDamagedQuestions.count(plain), 2);
        // Yes saves what is shown; the damaged content stays in its copy, and
        // the month's later saves ask no more.
        writeBytes(plain, damaged);
        EXPECT_EQ(read(k), ReadStatus::Damaged);
        drive.saveOverDamagedAnswer = true;
        EXPECT_TRUE(write(k, plain, 300));
        drive.saveOverDamagedAnswer = false;
        EXPECT_EQ(drive.saveOverDamagedQuestions.count(plain), 3);
        EXPECT_EQ(read(k), ReadStatus::Ok);
        EXPECT_TRUE(k.holds(300));
        EXPECT_EQ(QDir(folderOf(k)).entryList({QFileInfo(plain).fileName() + ".damaged-*"}), copies);
        EXPECT_EQ(readBytes(folderOf(k) + copies[0]), damaged);
        EXPECT_TRUE(write(k, plain, 7000));
        EXPECT_EQ(drive.saveOverDamagedQuestions.count(plain), 3);

        // Unreadable (a folder in its place): reported, never written over.
        ASSERT_TRUE(QFile::remove(plain));
        ASSERT_TRUE(QDir().mkdir(plain));
        k.put(1);
        EXPECT_EQ(read(k), ReadStatus::Unreadable);
        EXPECT_FALSE(k.holds(200));
        EXPECT_EQ(drive.unreadableNotices.count(plain), 1);
        EXPECT_FALSE(write(k, plain, 200));
        EXPECT_TRUE(QFileInfo(plain).isDir());
        ASSERT_TRUE(QDir().rmdir(plain));

        // Missing: the older name is read, and a save writes the plain one.
        k.put(1);
        EXPECT_EQ(read(k), ReadStatus::Ok);
        EXPECT_TRUE(k.holds(200));
        EXPECT_TRUE(write(k, plain, 200));
        EXPECT_TRUE(QFileInfo::exists(plain));
    }
}

// Only "no such file" is missing: a part of the path that is not a folder
// is unreadable too, and so is a link that leads nowhere: its read is
// reported (naming where the link leads) and its save refused alike, and the
// link and the place it names stay as they are.
TEST_F(MonthFileSafety, OnlyNoSuchFileIsMissing)
{
    auto body = [](RecordIn& in) { in.i32(); };
    writeBytes(rootFile("kanri.dat"), "0\r\n");
    EXPECT_EQ(lookUpPath(rootFile("kanri.dat") + "/x.dat"), PathLookup::Unknown);
    EXPECT_EQ(readRecordFile(rootFile("kanri.dat") + "/x.dat", body), ReadStatus::Unreadable);
    EXPECT_EQ(lookUpPath(rootFile("nothing/x.dat")), PathLookup::Missing);

    const std::vector<Kind> all = kinds();
    const Kind& k = all[0];
    const QString plain = plainOf(k);
    ASSERT_EQ(::symlink("nowhere.dat", QFile::encodeName(plain).constData()), 0);
    EXPECT_EQ(lookUpPath(plain), PathLookup::Unknown);
    EXPECT_EQ(read(k), ReadStatus::Unreadable);
    EXPECT_EQ(drive.unreadableNotices.count(plain), 1);
    EXPECT_TRUE(unreadableFileMessage(plain).contains("nowhere.dat"));
    EXPECT_FALSE(write(k, plain, 200));
    EXPECT_EQ(drive.writeFailedNotices, QStringList{plain});
    EXPECT_TRUE(QFileInfo(plain).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(store + "nowhere.dat"));
    EXPECT_TRUE(drive.saveOverDamagedQuestions.isEmpty());
}

// With the plain name missing, a damaged file under the older name is the
// month: its save, which writes the plain name, asks first. No leaves both
// names as they were; Yes writes the plain name, and the older file and its
// kept copy stay.
TEST_F(MonthFileSafety, ADamagedOlderNameAloneAsksBeforeThePlainNameIsWritten)
{
    for (const Kind& k : kinds()) {
        const QString plain = plainOf(k), older = olderOf(k);
        SCOPED_TRACE(QFileInfo(plain).fileName().toStdString());
        ASSERT_TRUE(write(k, older, 200));
        const QByteArray damaged = "x\r\n" + readBytes(older);
        writeBytes(older, damaged);
        k.put(1);
        EXPECT_EQ(read(k), ReadStatus::Damaged);
        EXPECT_EQ(drive.damagedNotices.count(older), 1);
        const QString copy = keptDamagedCopy(older);
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_EQ(readBytes(copy), damaged);
        const QString question = saveOverDamagedQuestion(older, copy, plain);
        EXPECT_TRUE(question.contains(QDir::toNativeSeparators(older)));
        EXPECT_TRUE(question.contains(QDir::toNativeSeparators(copy)));

        EXPECT_FALSE(write(k, plain, 500));
        EXPECT_EQ(drive.saveOverDamagedQuestions.count(plain), 1);
        EXPECT_FALSE(QFileInfo::exists(plain));
        EXPECT_EQ(readBytes(older), damaged);
        EXPECT_TRUE(drive.writeFailedNotices.isEmpty());

        drive.saveOverDamagedAnswer = true;
        EXPECT_TRUE(write(k, plain, 500));
        drive.saveOverDamagedAnswer = false;
        EXPECT_EQ(read(k), ReadStatus::Ok);
        EXPECT_TRUE(k.holds(500));
        EXPECT_EQ(readBytes(older), damaged);
        EXPECT_EQ(readBytes(copy), damaged);
        ASSERT_TRUE(QFile::remove(plain));
        ASSERT_TRUE(QFile::remove(older));
    }
}

// A month in a folder the program may not enter (checked as an ordinary
// user: root enters everything) is unreadable with its notice, and its
// writes stay refused, after the permission is back too, until a read of it
// succeeds.
TEST_F(MonthFileSafety, AFileThatCannotBeLookedUpIsUnreadableNotMissing)
{
    const std::vector<Kind> all = kinds();
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    for (const Kind& k : all) {
        ASSERT_TRUE(write(k, olderOf(k), 200));
        ASSERT_TRUE(write(k, plainOf(k), 7000));
        QFile f(plainOf(k)); // at rest
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QString roster = store + "meibo.dat";
    G().MeiboCount = 0;
    ASSERT_TRUE(hozonMeibo(roster));
    const int failed = asOrdinaryUser(drive.path() + "/vorndal", [&]() -> int {
        int step = 0;
        for (const Kind& k : all) {
            const QString plain = plainOf(k);
            const QByteArray folder = QFile::encodeName(folderOf(k));
            const QByteArray before = readBytes(plain);
            if (read(k) != ReadStatus::Ok || !k.holds(7000)) return 10 + step;
            ::chmod(folder.constData(), 0600);
            k.put(1);
            if (read(k) != ReadStatus::Unreadable) return 20 + step;
            if (k.holds(200) || k.holds(7000)) return 30 + step;
            if (drive.unreadableNotices.count(plain) != 1) return 40 + step;
            if (write(k, plain, 0)) return 50 + step;
            ::chmod(folder.constData(), 0700);
            if (write(k, plain, 0) || readBytes(plain) != before) return 60 + step;
            if (read(k) != ReadStatus::Ok || !k.holds(7000)) return 70 + step;
            if (!write(k, plain, 7001)) return 80 + step;
            ++step;
        }
        // Every other reader too: the roster.
        ::chmod(QFile::encodeName(store).constData(), 0600);
        if (yomiMeibo(roster) != ReadStatus::Unreadable || hozonMeibo(roster)) return 90;
        ::chmod(QFile::encodeName(store).constData(), 0700);
        if (hozonMeibo(roster)) return 91;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    for (const Kind& k : all) EXPECT_EQ(readMonthFile(k.reader, folderOf(k), k.prefix, 2008, 1, k.suffix), ReadStatus::Ok);
}

// A store whose name the rule refuses has no folder, and no file is named
// for it: not its folder (none, not an empty text), not its files, not a
// month file's names; so a read of its month finds nothing, wherever the
// program was started: not the month of the store whose folder is the
// working folder (a bare "20081u.dat"), nor one beside the data root.
TEST_F(MonthFileSafety, AStoreWithoutAFolderNamesNoFileWhereverTheProgramStarted)
{
    drive.makeStores({"本店", ".隠し店"});
    ASSERT_TRUE(storeUsable(0));
    EXPECT_FALSE(storeFolder(1));
    EXPECT_FALSE(storeFile(1, "meibo.dat"));
    EXPECT_FALSE(storeFolderFor(".隠し店"));
    const QString start = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(start); });
    for (const QString& working : {store, dataRoot()}) {
        SCOPED_TRACE(working.toStdString());
        ASSERT_TRUE(QDir::setCurrent(working));
        for (const Kind& k : kinds()) {
            if (k.inRoot) continue;
            const QString bare = QString(k.prefix) + monthStem(2008, 1) + k.suffix;
            SCOPED_TRACE(bare.toStdString());
            ASSERT_TRUE(write(k, working + bare, 4711));
            for (const StoreFolder& none : {storeFolder(1), StoreFolder(QString())}) {
                EXPECT_EQ(monthFileNames(none, k.prefix, 2008, 1, k.suffix), MonthFileNames{});
                EXPECT_FALSE(monthFile(none, k.prefix, 2008, 1, k.suffix));
                k.put(1);
                EXPECT_EQ(readMonthFile(k.reader, none, k.prefix, 2008, 1, k.suffix), ReadStatus::Missing);
                EXPECT_FALSE(k.holds(4711));
            }
            if (working != store) {
                ASSERT_TRUE(QFile::remove(working + bare));
            }
        }
        // The month a window reads into its own buffers, and the store's
        // settings and roster, are none of the working folder's either.
        clearMeibo();
        G().MeiboCount = 1;
        G().MeiboData[0].Id = 7;
        ASSERT_TRUE(hozonMeibo(working + "meibo.dat"));
        EXPECT_FALSE(readNippouMonth(storeFolder(1), 2008, 1).ok);
        SiwakeMonth journal;
        EXPECT_FALSE(readJournalMonthIn(storeFolder(1), 2008, 1, journal));
        EXPECT_EQ(openStore(1, StoreFiles::payTables()).roster, ReadStatus::Missing);
        EXPECT_EQ(G().MeiboCount, 0);
        ASSERT_TRUE(QFile::remove(working + "meibo.dat"));
    }
}
