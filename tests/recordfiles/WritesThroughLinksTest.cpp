// Every write lands on the file its path names as the system resolves it.
// Through a chain of links (a link to a folder, then a link in the file's
// place whose target climbs with ".."), the file the system opens is
// replaced, with its new content made beside it, and nothing else changes:
// not the links, not the file that reading the links as text would reach.
// A record file is never written outside the data folder.
#include "MonthFiles.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SharedRoutines.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

// Everything under `root`: relative path -> bytes, or "-> target" for a link.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString rel = QDir(root).relativeFilePath(fi.filePath());
        m[rel] = fi.isSymLink() ? "-> " + QFile::encodeName(fi.symLinkTarget())
                 : fi.isDir()   ? QByteArray("<dir>")
                                : readBytes(fi.filePath());
    }
    return m;
}

// In `base`: alias -> real/sub, and real/sub/<name> -> ../<name>. The path
// base/alias/<name> names base/real/<name>; base/<name> is what the links
// read as text lead to.
QString makeChain(const QString& base, const QString& name)
{
    EXPECT_TRUE(QDir().mkpath(base + "/real/sub"));
    EXPECT_TRUE(QFile::link("real/sub", base + "/alias"));
    EXPECT_TRUE(QFile::link("../" + name, base + "/real/sub/" + name));
    writeBytes(base + "/real/" + name, "the file the path names\r\n");
    writeBytes(base + "/" + name, "an unrelated file\r\n");
    return base + "/alias/" + name;
}

class WritesThroughLinks : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
};

} // namespace

TEST_F(WritesThroughLinks, ACsvAndARecordFileLandOnTheFileThePathNames)
{
    const struct {
        const char* what;
        QString base, name;
        std::function<bool(const QString&)> write;
        QByteArray written;
    } cases[] = {
        {"a CSV", drive.path() + "/exports", "out.csv",
         [](const QString& path) { return hozonCsv(path, "a,b\r\n"); },
         "a,b\r\n\r\n"},
        {"a record file", dataRoot() + "links", "kanri.dat",
         [](const QString& path) {
             G().KanriCount = 1;
             G().KanriName[0] = "A";
             G().KanriId[0] = 3;
             return hozonKanri(path);
         },
         lines({"1", "A", "3"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeChain(c.base, c.name);
        auto expected = snapshot(c.base);
        expected["real/" + c.name] = c.written;
        EXPECT_TRUE(c.write(path));
        EXPECT_EQ(snapshot(c.base), expected);
    }
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
}

// A link in a record file's place that leads out of the data folder is
// refused, said, and followed by nothing: the file outside stays as it was.
// So is a damaged month that a link took the place of while its save
// question was open.
TEST_F(WritesThroughLinks, ARecordFileIsNeverWrittenOutsideTheDataFolder)
{
    const QString outside = drive.path() + "/elsewhere.dat";
    writeBytes(outside, "not the program's\r\n");
    const QString kanri = rootFile("kanri.dat");
    ASSERT_TRUE(QFile::link(outside, kanri));
    G().KanriCount = 0;
    EXPECT_FALSE(hozonKanri(kanri));
    EXPECT_EQ(drive.writeFailedNotices, QStringList{kanri});
    EXPECT_EQ(readBytes(outside), "not the program's\r\n");
    EXPECT_TRUE(QFileInfo(kanri).isSymLink());
    EXPECT_TRUE(outsideDataFolderReason(outside).contains(QDir::toNativeSeparators(outside)));

    // The damaged month's question: while it is open, the month becomes a
    // link to the file outside. Its content is kept and the question asked
    // again; Yes then writes nothing through the link.
    const QString month = dataRoot() + monthStem(2026, 1) + "u.dat";
    writeBytes(month, "x\r\n");
    ASSERT_EQ(readMonthFile(yomiSiwake, dataRoot(), "", 2026, 1, "u.dat"), ReadStatus::Damaged);
    int asked = 0;
    recordNotices().saveOverDamaged = [&](const QString&, const QString&, const QString&) {
        if (asked++ == 0) {
            QFile::remove(month);
            QFile::link(outside, month);
        }
        return true;
    };
    drive.writeFailedNotices.clear();
    EXPECT_FALSE(hozonSiwake(month));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(drive.writeFailedNotices, QStringList{month});
    EXPECT_EQ(readBytes(outside), "not the program's\r\n");
}
