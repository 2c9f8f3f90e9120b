/*
 * Saves the lookup lists and the holiday flags from the tables in G() to files, checks the bytes,
 * and reads them back. In the round trips the tables are reset or overwritten between the save and
 * the read, so a value found afterwards came from the file. The tests also cover files that are
 * missing, too long or cut short, and what each reader then leaves in the tables. The fixture's
 * filePath serves every list in turn, so it has to be pointed at the right file before each save
 * or read.
 */
#include "LookupFiles.h"
#include "Paths.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QDir>
#include <algorithm>
#include <cstring>

namespace {

// Compares the stored bytes, so a value that comes back off by its last digit fails. Unlike ==, it
// also tells 0.0 from -0.0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LookupFiles : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot();
    }
    // Sets the path and creates no file, which MissingListsStayAsTheyAre depends on.
    void use(const QString& name) { filePath = rootFile(name); }
    QString filePath; // the file the test reads and writes
};

} // namespace

TEST_F(LookupFiles, BankListLayoutAndRoundTrip)
{
    SharedState& g = G();
    g.GKBankCount = 2;
    g.GKSyubetuCount = 2;
    g.GKBank[0] = "みずほ銀行";
    g.GKSitenCount[0] = 1;
    g.GKSiten[0][0] = "";
    // Four values in memory, but the expected lines below hold the first two only.
    g.GKYobi[0][0] = {0.1, -2.5e300, 0, 0};
    g.GKBank[1] = "ｱｲ銀行"; // a bank without branches
    g.GKSyubetu = {"普通", "当座", "", ""};
    use("GKitem.dat");
    ASSERT_TRUE(hozonGKitem(filePath));
    // Both counts come first, then each bank with its branch count and branches, and the kinds
    // last. The empty branch name keeps a line of its own, or the two values after it would be
    // read one line too early.
    EXPECT_EQ(readBytes(filePath), ownBytes(lines({"2", "2", "みずほ銀行", "1", "", "0.1", "-2.5e+300", "ｱｲ銀行", "0", "普通", "当座"})));

    resetSharedState();
    // The drive and root folder are put back before use() asks for the path again.
    G().Drive = drive.path();
    G().RootFolder = "vorndal";
    use("GKitem.dat");
    ASSERT_EQ(yomiGKitem(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().GKBankCount, 2);
    EXPECT_EQ(G().GKSyubetuCount, 2);
    EXPECT_EQ(G().GKBank[1], "ｱｲ銀行");
    EXPECT_EQ(G().GKSitenCount[1], 0);
    EXPECT_TRUE(G().GKSiten[0][0].isEmpty());
    EXPECT_TRUE(sameBits(G().GKYobi[0][0][0], 0.1));
    EXPECT_TRUE(sameBits(G().GKYobi[0][0][1], -2.5e300));
    EXPECT_EQ(G().GKSyubetu[1], "当座");
}

TEST_F(LookupFiles, AddressListKeepsItsValuesThroughAWriteAndRead)
{
    SharedState& g = G();
    g.SitemCount1 = 2;
    g.SitemLv1[0] = "東京都";
    g.SitemCount2[0] = 1;
    g.SitemLv2[0][0] = "港区";
    g.SitemCount3[0][0] = 2;
    g.SitemLv3[0][0][0] = "六本木";
    g.SitemYobi[0][0][0] = 1.0 / 3.0;
    g.SitemLv3[0][0][1] = "";
    g.SitemYobi[0][0][1] = -7;
    g.SitemLv1[1] = "大阪府";
    use("Sitem.dat");
    ASSERT_TRUE(hozonSitem(filePath));
    // 11 line ends: the first count, name and count of 東京都 and 大阪府 (4), name and count of 港区 (2),
    // name and value of its two entries (4).
    EXPECT_EQ(readBytes(filePath).count("\r\n"), 1 + 2 + 2 + 2 * 2 + 2);

    const auto before = std::make_unique<LookupState>(G());
    clearSitem();
    g.SitemLv3[1][0][0] = "left over"; // cleared by the read
    ASSERT_EQ(yomiSitem(filePath), ReadStatus::Ok);
    // Compares the whole table, not just the rows in use. "left over" sits under 大阪府, which has no
    // entries in the file, so it goes only if the reader clears rows the file does not fill.
    EXPECT_TRUE(static_cast<LookupState&>(g).SitemLv3 == before->SitemLv3);
    EXPECT_EQ(g.SitemCount1, 2);
    EXPECT_EQ(g.SitemCount3[0][0], 2);
    EXPECT_EQ(g.SitemLv3[0][0][0], "六本木");
    EXPECT_TRUE(sameBits(g.SitemYobi[0][0][0], 1.0 / 3.0));
    EXPECT_EQ(g.SitemYobi[0][0][1], -7.0);
}

TEST_F(LookupFiles, AreasAndFontsRoundTrip)
{
    SharedState& g = G();
    g.HMCount = 3;
    g.HMName = {};
    g.HMName[0] = "新宿";
    // Entry 1 stays empty between two names; it needs its own line in the file for 池袋 to come back
    // at index 2.
    g.HMName[2] = "池袋";
    for (int k = 0; k < 8; ++k) g.MsfText[k] = QString("ＭＳ 明朝 %1").arg(k);
    use("HMitem.dat");
    ASSERT_TRUE(hozonHMitem(filePath));
    use("msf.dat");
    ASSERT_TRUE(hozonMsf(filePath));
    // Eight fonts set: three empty lines for texts 8..10.
    EXPECT_TRUE(readBytes(filePath).endsWith("ＭＳ 明朝 7\r\n\r\n\r\n\r\n"));

    g.HMCount = 0;
    // Filled past the count too, so the empty HMName[3] further down shows that the read clears
    // unused entries.
    g.HMName.fill("x");
    g.MsfText.fill("x");
    use("HMitem.dat");
    ASSERT_EQ(yomiHMitem(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.HMCount, 3);
    EXPECT_EQ(g.HMName[0], "新宿");
    EXPECT_EQ(g.HMName[1], "");
    EXPECT_EQ(g.HMName[2], "池袋");
    EXPECT_EQ(g.HMName[3], "");
    use("msf.dat");
    ASSERT_EQ(yomiMsf(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.MsfText[7], "ＭＳ 明朝 7");
    EXPECT_EQ(g.MsfText[8], "");
}

TEST_F(LookupFiles, MissingListsStayAsTheyAre)
{
    SharedState& g = G();
    g.HMCount = 1;
    g.HMName[0] = "typed on a card";
    g.MsfText[0] = "IPAGothic";
    use("HMitem.dat");
    // The reader has to find the file missing before it touches the table, or names held only in
    // memory would be lost.
    EXPECT_EQ(yomiHMitem(filePath), ReadStatus::Missing);
    use("msf.dat");
    EXPECT_EQ(yomiMsf(filePath), ReadStatus::Missing);
    EXPECT_EQ(g.HMCount, 1);
    EXPECT_EQ(g.HMName[0], "typed on a card");
    EXPECT_EQ(g.MsfText[0], "IPAGothic");
}

TEST_F(LookupFiles, CountsAboveTheirBoundFailTheRead)
{
    // Banks 0..50 and districts 0..80 fit; one more fails.
    QStringList banks = {"52", "0"};
    for (int b = 0; b < 52; ++b) banks << QString("b%1").arg(b) << "0";
    QStringList districts = {"1", "都", "1", "区", "82"};
    for (int t = 0; t < 82; ++t) districts << "町" << "0";
    // No banks but five kinds, with a name for each, so it is the second count that fails the
    // read.
    QStringList kinds = {"0", "5", "a", "b", "c", "d", "e"};
    const struct {
        const char* file;
        QStringList content;
        ReaderFn reader;
    } cases[] = {
        {"GKitem.dat", banks, yomiGKitem},
        {"GKitem.dat", kinds, yomiGKitem},
        {"Sitem.dat", districts, yomiSitem},
        {"HMitem.dat", {"2", "a"}, yomiHMitem}, // ends early
    };
    // The tables are not reset between cases, so the checks after the loop see what the last case
    // for each file left.
    for (const auto& c : cases) {
        use(c.file);
        writeBytes(filePath, lines(c.content));
        EXPECT_EQ(c.reader(filePath), ReadStatus::Damaged) << c.file << " " << c.content.size();
    }
    // The entries read before the failure stay.
    EXPECT_EQ(G().GKBankCount, 0);
    // The file announces 82 rows; rows 0..80 were stored, which makes 81.
    EXPECT_EQ(G().SitemCount3[0][0], 81); // cut to the rows read
    EXPECT_EQ(G().SitemLv3[0][0][80], "町");
    EXPECT_EQ(G().HMName[0], "a");
}

TEST_F(LookupFiles, HolidayFlagsHoldThirtyOneDays)
{
    SharedState& g = G();
    g.MtFlag[0] = 1; // never stored
    g.MtFlag[11] = 1;
    g.MtFlag[30] = 1; // February: written from memory all the same
    filePath = monthFile(dataRoot(), "mt", 2008, 2, ".dat");
    EXPECT_TRUE(filePath.endsWith("/mt20082.dat"));
    ASSERT_TRUE(hozonMt(filePath));
    // One line for each of days 1..31 and no count line, whatever the length of the month.
    EXPECT_EQ(readBytes(filePath).count("\r\n"), 31);

    // 7 is neither flag value, so the 0 expected in slot 0 shows that the read resets the slot no
    // line stands for.
    g.MtFlag.fill(7);
    ASSERT_EQ(readMonthFile(yomiMt, dataRoot(), "mt", 2008, 2, ".dat"), ReadStatus::Ok);
    EXPECT_EQ(g.MtFlag[0], 0);
    EXPECT_EQ(g.MtFlag[11], 1);
    EXPECT_EQ(g.MtFlag[30], 1);
    EXPECT_EQ(g.MtFlag[31], 0);

    // A month missing under both names has no holidays.
    EXPECT_EQ(readMonthFile(yomiMt, dataRoot(), "mt", 2008, 3, ".dat"), ReadStatus::Missing);
    // All 32 slots, 0..31, are cleared. A missing month therefore wipes the flags of the month
    // read before, whereas the missing lists above leave their tables alone.
    EXPECT_EQ(std::count(g.MtFlag.begin(), g.MtFlag.end(), 0), 32);
}

TEST_F(LookupFiles, HolidayFlagsAreFoundUnderTheOlderName)
{
    QStringList flags;
    for (int d = 1; d <= 31; ++d) flags << (d == 1 ? "1" : "0");
    // The older name pads with spaces, "mt 2009 1.dat" against "mt20091.dat". Only the older one
    // exists here, so readMonthFile has to fall back to it.
    writeBytes(dataRoot() + "mt 2009 1.dat", lines(flags));
    ASSERT_EQ(readMonthFile(yomiMt, dataRoot(), "mt", 2009, 1, ".dat"), ReadStatus::Ok);
    EXPECT_EQ(G().MtFlag[1], 1);
    // A short month file is damaged and leaves no holidays.
    writeBytes(dataRoot() + "mt20091.dat", lines({"1", "1"}));
    // Day 1 is 1 both in memory and in the short file, so the 0 below shows that neither the old
    // flags nor the lines already read survive.
    EXPECT_EQ(yomiMt(dataRoot() + "mt20091.dat"), ReadStatus::Damaged);
    EXPECT_EQ(G().MtFlag[1], 0);
}
