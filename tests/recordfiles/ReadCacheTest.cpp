// Month files read once: a read of an unchanged file takes what was kept,
// a write by the program or a change by another writer is read again.
#include "MonthFiles.h"
#include "ReadCache.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One month file kind: its name, how a test value is put in and taken out
// of the shared buffers, and the kind's reader and writer.
struct Kind {
    const char* name;
    QString fileName;
    std::function<void(double)> set;
    std::function<double()> get;
    ReadStatus (*read)();
    bool (*write)();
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
    G().FilePath = scratch;
    k.set(value);
    EXPECT_TRUE(k.write());
    QFile f(scratch);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void otherWriter(const QString& path, const QByteArray& bytes, const QDateTime& when)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    age(path, when);
}

double readValue(const Kind& k, const QString& path)
{
    G().FilePath = path;
    k.set(-1);
    EXPECT_EQ(k.read(), ReadStatus::Ok);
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

TEST(ReadCache, UnchangedFileIsTakenFromTheKeptReadAndEveryChangeIsReadAgain)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(k.fileName), scratch = dir.filePath("scratch");
        const QByteArray b100 = bytesFor(k, scratch, 100), b200 = bytesFor(k, scratch, 200),
                         b4000 = bytesFor(k, scratch, 4000);
        ASSERT_EQ(b100.size(), b200.size());
        ASSERT_NE(b100.size(), b4000.size());

        otherWriter(path, b100, kOld);
        EXPECT_EQ(readValue(k, path), 100);
        // Other bytes under the same size and time: the reopening does not
        // read the file again.
        otherWriter(path, b200, kOld);
        EXPECT_EQ(readValue(k, path), 100);

        // A write by the program drops the kept read, even when the file
        // then looks as it did.
        G().FilePath = path;
        k.set(300);
        ASSERT_TRUE(k.write());
        otherWriter(path, b200, kOld);
        EXPECT_EQ(readValue(k, path), 200);

        // Another writer: a different time, or a different size.
        otherWriter(path, b100, kOld.addSecs(1));
        EXPECT_EQ(readValue(k, path), 100);
        otherWriter(path, b4000, kOld.addSecs(1));
        EXPECT_EQ(readValue(k, path), 4000);

        // A file changed just now is read each time.
        otherWriter(path, b200, QDateTime::currentDateTime());
        EXPECT_EQ(readValue(k, path), 200);
        otherWriter(path, b100, QDateTime::currentDateTime());
        age(path, QFileInfo(path).lastModified());
        EXPECT_EQ(readValue(k, path), 100);

        // A missing file leaves nothing to take.
        ASSERT_TRUE(QFile::remove(path));
        G().FilePath = path;
        EXPECT_EQ(k.read(), ReadStatus::Missing);
    }
}

// While a KeepNoReads lives, a read is not kept (the next read of the
// unchanged-looking file reads it again), and what was kept before is
// still taken.
TEST(ReadCache, AWalkOverManyMonthsKeepsNoneOfThem)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(k.fileName), scratch = dir.filePath("scratch");
        const QByteArray b100 = bytesFor(k, scratch, 100), b200 = bytesFor(k, scratch, 200);
        otherWriter(path, b100, kOld);
        {
            const KeepNoReads walk;
            EXPECT_TRUE(!keepingReads());
            EXPECT_EQ(readValue(k, path), 100);
            otherWriter(path, b200, kOld);
            EXPECT_EQ(readValue(k, path), 200);
        }
        EXPECT_TRUE(keepingReads());
        EXPECT_EQ(readValue(k, path), 200); // kept now
        otherWriter(path, b100, kOld);
        const KeepNoReads walk;
        EXPECT_EQ(readValue(k, path), 200);
    }
}

} // namespace
