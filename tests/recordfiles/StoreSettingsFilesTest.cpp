/*
 * Settings that live in the shared state are written to a store's folder by the hozon functions,
 * then read back by the yomi functions and compared, partly as exact file lines. Both kinds of
 * function take just a path and work on the one state behind G(), so a test picks the file with
 * use() before it switches file or store. Reading a second store therefore overwrites the first
 * one's values, and several tests check that nothing of the first remains when the second file is
 * shorter, damaged or missing.
 */
#include "Paths.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include <cstring>
#include <utility>

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives every test two stores with folders, so that one store's files can be read over the other's
// values in the same shared state.
class StoreSettingsFiles : public DriveTest {
protected:
    void SetUp() override
    {
        G().TenpoName[0] = "本店";
        G().TenpoName[1] = "二号店";
        drive.makeRoot({"本店", "二号店"});
    }
    // The chosen path stays until the next call, so a write followed by a read without use() in
    // between goes to the same file.
    void use(int store, const QString& name) { filePath = storeFile(store, name).value(); }
    QString filePath; // the file the test reads and writes
};

} // namespace

TEST_F(StoreSettingsFiles, WorkKindsRoundTripWithTheSpareValue)
{
    SharedState& g = G();
    g.KinmuCount = 2;
    g.KinmuId[0] = 7;
    g.KinmuName[0] = "遅番";
    g.KinmuMark[0] = "遅";
    g.KinmuTime[0] = {22, 0, 3, 30, -5}; // ends after midnight; spare carried
    g.KinmuId[1] = 123456;
    use(0, "kinmu.dat");
    ASSERT_TRUE(hozonKinmu(filePath));
    // The count comes first, then eight lines a kind: ID, name, mark and the five time values, 1 +
    // 2 * 8 = 17 lines. The second kind's empty name and mark still take a line each, which keeps
    // the later values in place.
    EXPECT_EQ(readBytes(filePath), ownBytes(lines({"2", "7", "遅番", "遅", "22", "0", "3", "30", "-5", "123456",
                                                     "", "", "0", "0", "0", "0", "0"})));
    // Copied by value before the clear, because g refers to the very state that the clear and the
    // read change.
    const StoreSettingsState saved = g;
    clearKinmu();
    ASSERT_EQ(yomiKinmu(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.KinmuCount, 2);
    EXPECT_EQ(g.KinmuName, saved.KinmuName);
    EXPECT_EQ(g.KinmuMark, saved.KinmuMark);
    EXPECT_EQ(g.KinmuId, saved.KinmuId);
    EXPECT_EQ(g.KinmuTime, saved.KinmuTime);
}

TEST_F(StoreSettingsFiles, ClosingDaysAndFiscalDate)
{
    SharedState& g = G();
    g.SimeBi = {20, 25};
    g.SimeKyuyo = 31;
    g.SimeCredit = 15;
    g.KesanTuki = 12;
    g.KesanBi = 31;
    use(0, "simebi.dat");
    ASSERT_TRUE(hozonSimebi(filePath));
    use(0, "kesan.dat");
    ASSERT_TRUE(hozonKesan(filePath));
    writeBytes(storeFile(1, "simebi.dat").value(), lines({"10", "5"})); // an older, two-line file

    // Zeroed so that the values checked below can come from nowhere but the files.
    g.SimeBi = {}, g.SimeKyuyo = 0, g.SimeCredit = 0, g.KesanTuki = 0, g.KesanBi = 0;
    use(0, "simebi.dat");
    ASSERT_EQ(yomiSimebi(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.SimeBi[0], 20);
    EXPECT_EQ(g.SimeBi[1], 25);
    EXPECT_EQ(g.SimeKyuyo, 31);
    EXPECT_EQ(g.SimeCredit, 15);
    use(0, "kesan.dat");
    ASSERT_EQ(yomiKesan(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.KesanTuki, 12);
    EXPECT_EQ(g.KesanBi, 31);

    // Two lines: salary and credit days are the month end (0).
    use(1, "simebi.dat");
    // The state still holds 31 and 15 from the first store here, so the zeros below show that the
    // reader resets the two days the short file lacks.
    ASSERT_EQ(yomiSimebi(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.SimeBi[0], 10);
    EXPECT_EQ(g.SimeBi[1], 5);
    EXPECT_EQ(g.SimeKyuyo, 0);
    EXPECT_EQ(g.SimeCredit, 0);

    // Missing: closing days 0; the fiscal date is what the journal then sets.
    use(1, "kesan.dat");
    // The first store's 12 is still in place before this call, so the 0 below shows that a missing
    // file clears the date too.
    EXPECT_EQ(yomiKesan(filePath), ReadStatus::Missing);
    EXPECT_EQ(g.KesanTuki, 0);
    setKesanDefaults();
    EXPECT_EQ(g.KesanTuki, 3);
    EXPECT_EQ(g.KesanBi, 31);
}

TEST_F(StoreSettingsFiles, BackTablesRoundTrip)
{
    SharedState& g = G();
    g.SmbkCount = 2;
    g.SmbkPoint[0] = 10;
    g.SmbkRitu[0] = 0.1f;
    // Edge values: the largest signed 16-bit number and the largest finite float.
    g.SmbkPoint[1] = 32767;
    g.SmbkRitu[1] = 3.4028235e38f;
    g.SmbkFlag = 1;
    g.OdbkCount = 1;
    g.OdbkPoint[0] = -3;
    g.OdbkRitu[0] = 12.345f;
    g.OdbkFlag = 1;
    g.OdbkRituHeikin[0] = 1e-7f;
    use(0, "smbk.dat");
    ASSERT_TRUE(hozonSmbk(filePath));
    use(0, "odbk.dat");
    ASSERT_TRUE(hozonOdbk(filePath));
    // The rates are written in short form that still reads back to the same float: 12.345, not the
    // longer digits of its stored value. The average rates follow the flag, here one line for a
    // count of 1.
    EXPECT_EQ(readBytes(filePath), lines({"1", "-3", "12.345", "1", "1e-07"}));

    const StoreSettingsState saved = g;
    clearSmbk();
    clearOdbk();
    use(0, "smbk.dat");
    ASSERT_EQ(yomiSmbk(filePath), ReadStatus::Ok);
    use(0, "odbk.dat");
    ASSERT_EQ(yomiOdbk(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.SmbkCount, 2);
    EXPECT_EQ(g.SmbkPoint, saved.SmbkPoint);
    EXPECT_TRUE(sameBits(g.SmbkRitu[0], 0.1f));
    EXPECT_TRUE(sameBits(g.SmbkRitu[1], 3.4028235e38f));
    EXPECT_EQ(g.SmbkFlag, 1);
    EXPECT_EQ(g.OdbkCount, 1);
    EXPECT_EQ(g.OdbkPoint[0], -3);
    EXPECT_TRUE(sameBits(g.OdbkRitu[0], 12.345f));
    EXPECT_EQ(g.OdbkFlag, 1);
    EXPECT_TRUE(sameBits(g.OdbkRituHeikin[0], 1e-7f));
}

TEST_F(StoreSettingsFiles, ShorterFilesNeverKeepTheFirstStoresValues)
{
    // The first store gets values beyond what the second store's files hold, such as a rate at
    // index 2 and a second kind's name, so that any leftover would show.
    SharedState& g = G();
    g.OdbkCount = 3;
    g.OdbkFlag = 1;
    g.OdbkRituHeikin = {};
    g.OdbkRituHeikin[0] = 5;
    g.OdbkRituHeikin[2] = 9;
    g.SmbkCount = 2;
    g.SmbkPoint[1] = 40;
    g.SmbkFlag = 1;
    g.FrtCount = 1;
    g.FrtData[0] = {"ビール", 70000, 2, 800, 100.5f, 2};
    g.FrtData[1] = {"", 0, 0, 0, 0, 1};
    g.KinmuCount = 2;
    g.KinmuName[1] = "早番";
    using Writer = bool (*)(const QString&);
    const std::pair<const char*, Writer> writers[] = {
        {"odbk.dat", hozonOdbk}, {"smbk.dat", hozonSmbk}, {"frt.dat", hozonFrt}, {"kinmu.dat", hozonKinmu}};
    for (auto [name, writer] : writers) {
        use(0, name);
        ASSERT_TRUE(writer(filePath));
    }

    // The second store: odbk and frt without their trailing blocks, a smbk
    // without its flag line, a kinmu of one kind, no simebi.dat.
    writeBytes(storeFile(1, "odbk.dat").value(), lines({"1", "10", "2.5"}));
    writeBytes(storeFile(1, "frt.dat").value(), lines({"0", "お通し", "3", "0", "500", "0"}));
    writeBytes(storeFile(1, "smbk.dat").value(), lines({"1", "10", "2.5"}));
    writeBytes(storeFile(1, "kinmu.dat").value(), lines({"1", "9", "通し", "通", "18", "0", "1", "0", "0"}));
    // The first store has no simebi.dat, so this value is set by hand to give the missing read
    // something to clear.
    g.SimeKyuyo = 20;
    const std::pair<const char*, ReaderFn> readers[] = {
        {"odbk.dat", yomiOdbk}, {"smbk.dat", yomiSmbk}, {"frt.dat", yomiFrt}, {"kinmu.dat", yomiKinmu}};
    for (auto [name, reader] : readers) {
        use(0, name);
        ASSERT_EQ(reader(filePath), ReadStatus::Ok) << name;
    }
    const struct {
        const char* name;
        ReaderFn reader;
        ReadStatus status;
    } second[] = {
        {"odbk.dat", yomiOdbk, ReadStatus::Ok},
        {"frt.dat", yomiFrt, ReadStatus::Ok},
        {"smbk.dat", yomiSmbk, ReadStatus::Damaged}, // its flag is not a trailing value
        {"kinmu.dat", yomiKinmu, ReadStatus::Ok},
        {"simebi.dat", yomiSimebi, ReadStatus::Missing},
    };
    for (const auto& c : second) {
        use(1, c.name);
        EXPECT_EQ(c.reader(filePath), c.status) << c.name;
    }
    EXPECT_EQ(g.OdbkCount, 1);
    EXPECT_EQ(g.OdbkPoint[0], 10);
    EXPECT_EQ(g.OdbkFlag, 0);
    EXPECT_EQ(g.OdbkRituHeikin[0], 0.0f);
    EXPECT_EQ(g.OdbkRituHeikin[2], 0.0f);
    EXPECT_EQ(g.FrtCount, 0);
    // With a count of 0 the file still holds one row, the further one, and it lands in slot 0. Its
    // last field is 0 because the trailing block is absent.
    EXPECT_EQ(g.FrtData[0], (FrtItem{"お通し", 3, 0, 500, 0, 0}));
    EXPECT_EQ(g.FrtData[1], FrtItem{});
    EXPECT_EQ(g.SmbkCount, 0); // a failed read leaves the table empty
    EXPECT_EQ(g.SmbkPoint[0], 0);
    EXPECT_EQ(g.SmbkFlag, 0);
    EXPECT_EQ(g.KinmuCount, 1);
    EXPECT_EQ(g.KinmuName[1], "");
    EXPECT_EQ(g.SimeKyuyo, 0);
    // The damaged smbk.dat gives the one notice; the missing simebi.dat and the files lacking a
    // trailing block give none.
    EXPECT_EQ(drive.damagedNotices.size(), 1);
}

TEST_F(StoreSettingsFiles, OrderItemsStoreOneFurtherRow)
{
    SharedState& g = G();
    g.FrtCount = 2;
    g.FrtData[0] = {"シャンパン", 1, 1000, 100000, 0.1f, 1};
    g.FrtData[1] = {"諸経費", 40000, 0, -100000, 0, 0}; // an ID beyond 16 bits
    g.FrtData[2] = {"", 0, 0, 0, 0, 2};                 // the further row
    use(0, "frt.dat");
    ASSERT_TRUE(hozonFrt(filePath));
    // Two items make three rows of five values, and the sixth field of each row follows as a block
    // at the end: 1 + 3 * 5 + 3 = 19 lines.
    EXPECT_EQ(readBytes(filePath),
              ownBytes(lines({"2", "シャンパン", "1", "1000", "100000", "0.1", "諸経費", "40000", "0", "-100000", "0",
                              "", "0", "0", "0", "0", "1", "0", "2"})));

    const StoreSettingsState saved = g;
    clearFrt();
    ASSERT_EQ(yomiFrt(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.FrtCount, 2);
    EXPECT_EQ(g.FrtData, saved.FrtData);
    EXPECT_EQ(g.FrtData[1].Id, 40000);

    // An ID written as a negative 16-bit number by an earlier version reads
    // as that number, as before.
    writeBytes(filePath, lines({"0", "x", "-25536", "0", "0", "0"}));
    ASSERT_EQ(yomiFrt(filePath), ReadStatus::Ok);
    // 40000 - 65536 = -25536: the same 16 bits read as signed. The reader does not turn it back
    // into 40000.
    EXPECT_EQ(g.FrtData[0].Id, -25536);
}

TEST_F(StoreSettingsFiles, RowsAboveTheBoundFailTheRead)
{
    // Builds a count line followed by rows * values lines of "1". Count and rows are separate so
    // that a count can disagree with the rows, as in the case with -1.
    auto rows = [](int count, int rows, int values) {
        QStringList l = {QString::number(count)};
        for (int i = 0; i < rows * values; ++i) l << "1";
        return l;
    };
    // The first case is a complete frt.dat at the bound: the count 100, 101 rows of five, then 101
    // trailing values, of which mid(1) supplies 100 by dropping the count line. The files above
    // the bound hold as many rows as their count calls for, so they fail on the count and not for
    // want of lines.
    const struct {
        const char* name;
        QStringList content;
        ReaderFn reader;
        ReadStatus status;
    } cases[] = {
        {"frt.dat", rows(100, 101, 5) + rows(0, 100, 1).mid(1) + QStringList{"1"}, yomiFrt, ReadStatus::Ok},
        {"frt.dat", rows(101, 102, 5), yomiFrt, ReadStatus::Damaged},
        {"kinmu.dat", rows(102, 102, 8), yomiKinmu, ReadStatus::Damaged},
        {"odbk.dat", rows(1001, 1001, 2), yomiOdbk, ReadStatus::Ok},
        {"odbk.dat", rows(1002, 1002, 2), yomiOdbk, ReadStatus::Damaged},
        {"smbk.dat", rows(-1, 0, 0) + QStringList{"1"}, yomiSmbk, ReadStatus::Damaged}, // a count below 0
    };
    for (const auto& c : cases) {
        writeBytes(storeFile(0, c.name).value(), lines(c.content));
        use(0, c.name);
        EXPECT_EQ(c.reader(filePath), c.status) << c.name << " " << c.content.size();
    }
    // For frt.dat and odbk.dat a good read came before the damaged one, so these zeros show that
    // the failed read emptied a filled table.
    EXPECT_EQ(G().FrtCount, 0);
    EXPECT_EQ(G().KinmuCount, 0);
    EXPECT_EQ(G().OdbkCount, 0);
    EXPECT_EQ(G().SmbkCount, 0);
    EXPECT_EQ(G().SmbkFlag, 0);
}
