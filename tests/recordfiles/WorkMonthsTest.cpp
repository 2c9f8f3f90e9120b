// A month read with the month before it: into buffers of the reader's own
// (WorkMonths) or into the shared month buffers for a window's pay
// computation (readPayMonth).
#include "FileOpens.h"
#include "MonthFiles.h"
#include "OwnMonthRead.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QFile>

#include <array>
#include <memory>

namespace {

class WorkMonthsTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"S"});
        folder = storeFolder(0).value();
        // Each month tells itself by its hourly average and day 1's attendees.
        for (const auto& [m, marker] : {std::pair{5, 5}, std::pair{6, 6}, std::pair{7, 7}}) {
            auto month = std::make_unique<MonthState>();
            month->NippouJikyu = 1000 + marker;
            month->NippouData[1].Ninzu = marker;
            ASSERT_TRUE(writeNippouFrom(monthFile(folder, QString(), 2024, m, ".dat"), *month));
        }
        auto pay = std::make_unique<MonthState>();
        pay->MeisaiCount = 1;
        pay->MeisaiData[0].KojinId = 42;
        ASSERT_TRUE(writeMeisaiFrom(monthFile(folder, QString(), 2024, 6, ".dat2"), *pay));
    }
    QString folder;
};

} // namespace

TEST_F(WorkMonthsTest, TheMonthBeforeIsReadOrTakenFromTheMonthReadLast)
{
    auto& g = G();
    g.NippouJikyu = 1234;
    g.NippouData[1].Ninzu = 9;
    const QString may = monthFile(folder, QString(), 2024, 5, ".dat");
    const QString june = monthFile(folder, QString(), 2024, 6, ".dat");
    const QString july = monthFile(folder, QString(), 2024, 7, ".dat");
    FileOpens opens(folder);
    WorkMonths w;
    w.read(folder, 2024, 6);
    EXPECT_EQ(w.before->days[1].Ninzu, 5);
    EXPECT_EQ(w.month->days[1].Ninzu, 6);
    EXPECT_EQ(w.month->jikyu, 1006);
    EXPECT_EQ(opens.of(may), 1);
    EXPECT_EQ(opens.of(june), 1);
    // The next month of a walk takes June without reading it again.
    opens.reset();
    w.read(folder, 2024, 7, true, true);
    EXPECT_EQ(w.before->days[1].Ninzu, 6);
    EXPECT_EQ(w.before->jikyu, 1006);
    EXPECT_EQ(w.month->days[1].Ninzu, 7);
    EXPECT_EQ(opens.of(june), 0);
    EXPECT_EQ(opens.of(july), 1);
    // Without takeLast, or once forgotten, the month before is read again.
    opens.reset();
    w.read(folder, 2024, 8);
    EXPECT_EQ(opens.of(july), 1);
    EXPECT_EQ(w.beforeStatus, ReadStatus::Ok);
    EXPECT_EQ(w.monthStatus, ReadStatus::Missing);
    EXPECT_EQ(w.month->days[1].Ninzu, 0);
    EXPECT_EQ(w.month->jikyu, 0);
    w.read(folder, 2024, 7);
    w.forget();
    opens.reset();
    w.read(folder, 2024, 8, true, true);
    EXPECT_EQ(opens.of(july), 1);
    EXPECT_EQ(w.before->days[1].Ninzu, 7);
    // Without the month before.
    w.read(folder, 2024, 6, false);
    EXPECT_EQ(w.before->days[1].Ninzu, 0);
    EXPECT_EQ(w.month->days[1].Ninzu, 6);
    // The shared month buffers are never touched.
    EXPECT_EQ(g.NippouJikyu, 1234);
    EXPECT_EQ(g.NippouData[1].Ninzu, 9);
}

TEST_F(WorkMonthsTest, APayMonthFillsTheSharedBuffersAndTheMonthBefore)
{
    auto& g = G();
    auto before = std::make_unique<Arr<NippouDay, 31>>();
    readPayMonth(folder, 2024, 6, *before);
    EXPECT_EQ((*before)[1].Ninzu, 5);
    EXPECT_EQ(g.NippouData[1].Ninzu, 6);
    EXPECT_EQ(g.NippouJikyu, 1006);
    EXPECT_EQ(findMeisai(42), 0);
    // A month without files (and no folder at all) leaves everything empty.
    readPayMonth(folder, 2024, 10, *before);
    EXPECT_EQ((*before)[1].Ninzu, 0);
    EXPECT_EQ(g.NippouData[1].Ninzu, 0);
    EXPECT_EQ(g.NippouJikyu, 0);
    EXPECT_EQ(findMeisai(42), -1);
    readPayMonth(folder, 2024, 6, *before, false);
    EXPECT_EQ(findMeisai(42), -1); // the payslips left as they were
    readPayMonth(QString(), 2024, 6, *before);
    EXPECT_EQ(g.NippouData[1].Ninzu, 0);
    EXPECT_EQ((*before)[1].Ninzu, 0);
}

// A month's pay is read from the files payMonthFiles lists, each under its
// older name while the plain one is missing; the month read last is taken
// as the next month's month before; a damaged file makes the read not whole.
TEST_F(WorkMonthsTest, APayMonthIsReadFromTheFilesItLists)
{
    const QString older = folder + monthStem2(2024, 6) + ".dat2";
    ASSERT_TRUE(QFile::rename(monthFile(folder, QString(), 2024, 6, ".dat2"), older));
    const PayMonthFiles june = payMonthFiles(folder, 2024, 6);
    EXPECT_EQ(june.paths(), (std::array<QString, 6>{folder + "20245.dat", folder + " 2024 5.dat", folder + "20246.dat",
                                                    folder + " 2024 6.dat", folder + "20246.dat2", older}));
    WorkMonths w;
    auto payslips = std::make_unique<OwnMeisaiMonth>();
    EXPECT_TRUE(readPayMonthInto(june, w, *payslips));
    EXPECT_EQ(w.before->days[1].Ninzu, 5);
    EXPECT_EQ(w.month->days[1].Ninzu, 6);
    EXPECT_EQ(payslips->find(42), 0);

    writeBytes(monthFile(folder, QString(), 2024, 7, ".dat"), "x");
    FileOpens opens(folder);
    EXPECT_FALSE(readPayMonthInto(payMonthFiles(folder, 2024, 7), w, *payslips));
    EXPECT_EQ(opens.of(monthFile(folder, QString(), 2024, 6, ".dat")), 0); // the month read last
    EXPECT_EQ(opens.of(monthFile(folder, QString(), 2024, 7, ".dat")), 1);
    EXPECT_EQ(w.before->days[1].Ninzu, 6);
    EXPECT_EQ(payslips->find(42), -1);

    // No store folder: no file at all.
    EXPECT_EQ(payMonthFiles(QString(), 2024, 6).paths(), (std::array<QString, 6>{}));
}
