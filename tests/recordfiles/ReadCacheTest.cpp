// Files changed from outside: a month file replaced by a copy that keeps
// its size and modification time (cp -p, tar, rsync -t, a restore) is read
// afresh, a damaged one is reported and kept aside; and such a replacement
// never looks like the file it replaced (its change time or its inode
// differ), so nothing kept by a file's stamp is taken for it.
#include "MonthFiles.h"
#include "ReadCache.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// One month file kind: its name, how a test value is put in and taken out
// of the shared buffers, and the kind's reader and writer.
struct Kind {
    const char* name;
    QString fileName;
    std::function<void(double)> set;
    std::function<double()> get;
    ReadStatus (*read)(const QString& path);
    bool (*write)(const QString& path);
};

const QDateTime kOld = QDateTime::fromMSecsSinceEpoch(1700000000123);

void age(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// The bytes the program writes for `value`.
QByteArray bytesFor(const Kind& k, const QString& scratch, double value)
{
    k.set(value);
    EXPECT_TRUE(k.write(scratch));
    QFile f(scratch);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Another program writes the file in place and sets its modification time back.
void inPlace(const QString& path, const QByteArray& bytes)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    age(path, kOld);
}

// A copy with the file's time renamed over it.
void renamedOver(const QString& path, const QByteArray& bytes)
{
    const QString copy = path + ".copy";
    inPlace(copy, bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
}

double readValue(const Kind& k, const QString& path)
{
    k.set(-1);
    EXPECT_EQ(k.read(path), ReadStatus::Ok);
    return k.get();
}

std::vector<Kind> kinds()
{
    return {
        {"daily reports", "20261.dat", [](double v) { clearNippouData(); G().NippouJikyu = v; G().NippouData[3].Ninzu = 1; G().NippouData[3].Jikan[0] = v; },
         [] { EXPECT_EQ(G().NippouData[3].Jikan[0], G().NippouJikyu); return G().NippouJikyu; }, yomiNippou, hozonNippou},
        {"journal", "20261u.dat",
         [](double v) {
             clearSiwakeData();
             G().SiwakeData[2].Kensu = 1;
             G().SiwakeData[2].Kingaku[0] = v;
         },
         [] { return G().SiwakeData[2].Kingaku[0]; }, yomiSiwake, hozonSiwake},
    };
}

TEST(FilesChangedFromOutside, AReplacementKeepingSizeAndTimeIsReadAfresh)
{
    const TempDrive drive;
    for (const Kind& k : kinds()) {
        using Replace = void (*)(const QString&, const QByteArray&);
        const std::pair<const char*, Replace> ways[] = {{"in place", inPlace}, {"renamed over", renamedOver}};
        for (const auto& [how, replace] : ways) {
            SCOPED_TRACE(std::string(k.name) + ", " + how);
            QDir().mkpath(drive.path() + "/vorndal"); // record files are written in the data folder
            QTemporaryDir dir(drive.path() + "/vorndal/cache-XXXXXX");
            const QString path = dir.filePath(k.fileName), scratch = dir.filePath("scratch");
            const QByteArray b100 = bytesFor(k, scratch, 100), b200 = bytesFor(k, scratch, 200);
            ASSERT_EQ(b100.size(), b200.size());
            inPlace(path, b100);
            EXPECT_EQ(readValue(k, path), 100);
            const FileStamp before = lookAtFile(path).stamp;
            EXPECT_EQ(lookAtFile(path).stamp, before); // unchanged: the same stamp

            QThread::msleep(20); // a later change than the file's last
            replace(path, b200);
            const FileStamp after = lookAtFile(path).stamp;
            EXPECT_EQ(after.size, before.size);
            EXPECT_EQ(after.modified, before.modified);
            EXPECT_NE(after, before);
            EXPECT_EQ(readValue(k, path), 200);

            // The same bytes damaged (a line that is no number), same size and time.
            QByteArray damaged = b200;
            damaged[0] = 'x';
            replace(path, damaged);
            EXPECT_EQ(k.read(path), ReadStatus::Damaged);
            EXPECT_EQ(drive.damagedNotices.count(path), 1);
            const QStringList copies = QDir(dir.path()).entryList({k.fileName + ".damaged-*"});
            ASSERT_EQ(copies.size(), 1);
            EXPECT_EQ(readBytes(dir.filePath(copies[0])), damaged);
        }
    }
}

// A file changed within the last seconds is not at rest, even with its
// modification time set long back (its change time tells).
TEST(FilesChangedFromOutside, OnlyAFileLeftAloneIsAtRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("20261.dat");
    inPlace(path, "1\r\n");
    EXPECT_FALSE(lookAtFile(path).cacheable);
    setAtRestInterval(0);
    EXPECT_TRUE(lookAtFile(path).cacheable);
    setAtRestInterval(kDefaultAtRestMs);
    EXPECT_FALSE(lookAtFile(dir.filePath("missing.dat")).cacheable);
    EXPECT_FALSE(lookAtFile(dir.path()).cacheable); // a folder
}

} // namespace
