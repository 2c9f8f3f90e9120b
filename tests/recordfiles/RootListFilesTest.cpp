/*
 * Checks the small text files of a root folder, and a few shared helpers, through the state that
 * G() returns. Readers fill that state from a file and writers put it on disk, so a test either
 * sets G(), writes and compares bytes, or plants bytes, reads and compares G(). ReadStatus
 * separates files that load, older short forms included, from damaged and missing ones, while the
 * drive object records the notices and questions raised on the way. Since the state outlives a
 * single read, values left by an earlier load have to be cleared by the next one.
 */
#include "Paths.h"
#include "RootListFiles.h"
#include "SharedRoutines.h"
#include "TestSupport.h"

#include <memory>

namespace {

// The helpers take a reader or writer as a function pointer together with a bare file name, and
// resolve the name through rootFile, so tables of cases can hold plain names.
class RootFiles : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
    static ReadStatus read(ReadStatus (*reader)(const QString&), const QString& name) { return reader(rootFile(name)); }
    static bool write(bool (*writer)(const QString&), const QString& name) { return writer(rootFile(name)); }
};

// Serves two purposes: the values to be saved in the round trip, and the leftovers that a later
// read of a shorter file has to clear.
void fillEveryList()
{
    auto& g = G();
    g.IdKojin = 1001;
    g.IdTenpo = 2;
    g.IdKanri = 3;
    g.IdKinmu = 4;
    g.IdSiire = 5;
    g.IdTekiyou = 36;
    g.IdTy = 14;
    g.IdYobi = -8;
    g.IdKouza = 9;
    // 70000 does not fit in 16 bits, so a narrower step in saving or loading would show in the
    // IdFrt comparison. IdYobi above does the same for a negative sign.
    g.IdFrt = 70000;
    g.TenpoCount = 2;
    g.TenpoName[0] = "本店";
    g.TenpoId[0] = 1;
    g.TenpoAdr1[0] = "東京都";
    g.TenpoAdr2[0] = "新宿区";
    g.TenpoAdr3[0] = "歌舞伎町";
    g.TenpoBanti[0] = "1-2-3";
    g.TenpoTel[0] = "03-0000-0000";
    // An empty text between filled ones must come back empty and must not shift the values that
    // follow it.
    g.TenpoFax[0] = "";
    g.TenpoYubin[0] = "160-0021";
    g.TenpoName[1] = "ｸﾗﾌﾞ2";
    g.TenpoId[1] = 7;
    g.KanriCount = 1;
    g.KanriName[0] = "管理者";
    g.KanriId[0] = 3;
    g.KouzaCount = 1;
    g.KouzaName[0] = "銀行 支店 普通 1234567";
    g.KouzaId[0] = 9;
    g.SiireCount = 2;
    g.SiireName[0] = "酒屋";
    g.SiireId[0] = 4;
    g.SiireKubun[0] = 1;
    g.SiireSimebi[0] = 31;
    g.SiireTenpo[0] = 0;
    g.SiireTuki[0] = 2;
    g.SiireName[1] = "花屋";
    g.SiireId[1] = 5;
    g.SiireTenpo[1] = 7;
    g.TekiyouCount = 2;
    g.TekiyouName[0] = "売上";
    g.TekiyouId[0] = 2;
    g.TekiyouName[1] = "売掛金";
    g.TekiyouId[1] = 4;
    g.TyCount = 1;
    g.TyName[0] = "得意先";
    g.TyId[0] = 11;
    g.TyOya[0] = 4;
    g.ZeiCount = 2;
    g.ZeiYear[0] = 2000;
    g.ZeiMonth[0] = 1;
    g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 5;
    g.ZeiYear[1] = 2014;
    g.ZeiMonth[1] = 4;
    g.ZeiDay[1] = 1;
    g.ZeiRate[1] = 8;
    g.ZeiHasuu = 1;
    g.UriageKijun = 1;
}

} // namespace

TEST_F(RootFiles, EveryFileRoundTrips)
{
    struct File {
        const char* name;
        ReadStatus (*yomi)(const QString&);
        bool (*hozon)(const QString&);
    };
    const File files[] = {
        {"ttid.dat", yomiTtid, hozonTtid},       {"misena.dat", yomiMisena, hozonMisena},
        {"kanri.dat", yomiKanri, hozonKanri},    {"kouza.dat", yomiKouza, hozonKouza},
        {"siire.dat", yomiSiire, hozonSiire},    {"tekiyou.dat", yomiTekiyou, hozonTekiyou},
        {"ty.dat", yomiTy, hozonTy},             {"opt.dat", yomiOpt, hozonOpt},
    };
    fillEveryList();
    // All files are written before the state is reset, because the writers take their values from
    // G().
    for (const File& f : files) ASSERT_TRUE(write(f.hozon, f.name)) << f.name;
    // The snapshot has to be taken before the reset below. It lives on the heap because the shared
    // state holds many large arrays.
    const auto saved = std::make_unique<SharedState>(G());
    const SharedState& before = *saved;
    // Without the reset the comparisons would pass on values still in memory, even if a reader
    // loaded nothing.
    resetSharedState();
    // The location is set again before the reads, which look for their files through rootFile.
    G().Drive = drive.path();
    G().RootFolder = "vorndal";
    for (const File& f : files) EXPECT_EQ(read(f.yomi, f.name), ReadStatus::Ok) << f.name;
    const auto& g = G();
    EXPECT_EQ(g.IdFrt, before.IdFrt);
    EXPECT_EQ(g.IdYobi, before.IdYobi);
    EXPECT_EQ(g.IdTekiyou, before.IdTekiyou);
    EXPECT_EQ(g.TenpoCount, 2);
    // Whole arrays are compared, not just the used rows, so slots beyond the count must match as
    // well.
    EXPECT_EQ(g.TenpoName, before.TenpoName);
    EXPECT_EQ(g.TenpoId, before.TenpoId);
    EXPECT_EQ(g.TenpoAdr3, before.TenpoAdr3);
    EXPECT_EQ(g.TenpoFax, before.TenpoFax);
    EXPECT_EQ(g.TenpoYubin, before.TenpoYubin);
    EXPECT_EQ(g.KanriName, before.KanriName);
    EXPECT_EQ(g.KouzaName, before.KouzaName);
    EXPECT_EQ(g.KouzaId, before.KouzaId);
    EXPECT_EQ(g.SiireName, before.SiireName);
    EXPECT_EQ(g.SiireKubun, before.SiireKubun);
    EXPECT_EQ(g.SiireSimebi, before.SiireSimebi);
    EXPECT_EQ(g.SiireTenpo, before.SiireTenpo);
    EXPECT_EQ(g.SiireTuki, before.SiireTuki);
    EXPECT_EQ(g.TekiyouId, before.TekiyouId);
    EXPECT_EQ(g.TyOya, before.TyOya);
    EXPECT_EQ(g.ZeiCount, 2);
    EXPECT_EQ(g.ZeiRate, before.ZeiRate);
    EXPECT_EQ(g.ZeiHasuu, 1);
    EXPECT_EQ(g.UriageKijun, 1);
}

TEST_F(RootFiles, LayoutOnDisk)
{
    auto& g = G();
    g.KanriCount = 1;
    g.KanriName[0] = "A";
    g.KanriId[0] = 3;
    ASSERT_TRUE(write(hozonKanri, "kanri.dat"));
    // The count comes first, then the name and ID of the row, one value to a line.
    EXPECT_EQ(readBytes(rootFile("kanri.dat")), lines({"1", "A", "3"}));
    g.ZeiCount = 1;
    g.ZeiYear[0] = 2000;
    g.ZeiMonth[0] = 1;
    g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 5;
    ASSERT_TRUE(write(hozonOpt, "opt.dat"));
    // One row takes four lines after the count: year, month, day, rate. The two closing zeros are
    // the options ZeiHasuu and UriageKijun, left unset here; being equal, they do not show which
    // comes first.
    EXPECT_EQ(readBytes(rootFile("opt.dat")), lines({"1", "2000", "1", "1", "5", "0", "0"}));
}

TEST_F(RootFiles, ShortFilesLoadAndClearWhatTheyLack)
{
    // A roster of another root was loaded before: nothing of it may stay.
    fillEveryList();
    writeBytes(rootFile("ttid.dat"), lines({"10", "20", "30", "40", "50"}));
    EXPECT_EQ(read(yomiTtid, "ttid.dat"), ReadStatus::Ok);
    // IdSiire is the fifth counter in the file. The counters after it have no line and must become
    // 0 instead of keeping 36 and 70000 from fillEveryList.
    EXPECT_EQ(G().IdSiire, 50);
    EXPECT_EQ(G().IdTekiyou, 0);
    EXPECT_EQ(G().IdFrt, 0);

    // misena.dat of the oldest form: names and IDs only.
    writeBytes(rootFile("misena.dat"), lines({"1", "店", "4"}));
    EXPECT_EQ(read(yomiMisena, "misena.dat"), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoName[0], "店");
    // The address held a value before this read, so an empty text proves that the reader clears
    // blocks the file lacks.
    EXPECT_EQ(G().TenpoAdr1[0], "");
    EXPECT_EQ(G().TenpoYubin[0], "");
    // Row 1 lies beyond the new count of 1; its old name must go too.
    EXPECT_EQ(G().TenpoName[1], "");

    // siire.dat without the payment-month block.
    writeBytes(rootFile("siire.dat"), lines({"1", "S", "5", "0", "20", "3"}));
    EXPECT_EQ(read(yomiSiire, "siire.dat"), ReadStatus::Ok);
    // The 3 is the last value of the only row. SiireTuki[0] was 2 before and has no line here, so
    // it falls to 0.
    EXPECT_EQ(G().SiireTenpo[0], 3);
    EXPECT_EQ(G().SiireTuki[0], 0);

    // opt.dat ending after its whole tax table: the older short form.
    writeBytes(rootFile("opt.dat"), lines({"2", "2000", "1", "1", "5", "2014", "4", "1", "8"}));
    // A count of 2 needs 2 * 4 values, so the nine lines end exactly after the table and only the
    // options are absent. That makes the file short, not damaged.
    EXPECT_EQ(read(yomiOpt, "opt.dat"), ReadStatus::Ok);
    EXPECT_EQ(G().ZeiCount, 2);
    EXPECT_EQ(ZeiRitu(2020, 1, 1), std::optional<qint16>(8));
    // None of the four short files may raise a damage notice.
    EXPECT_TRUE(drive.damagedNotices.isEmpty());
}

TEST_F(RootFiles, GarbageCountersAndOptionsAreDamaged)
{
    const struct {
        const char* name;
        QByteArray content;
        ReadStatus (*reader)(const QString&);
    } cases[] = {
        {"ttid.dat", "garbage\r\n#!%\r\n", yomiTtid},
        {"ttid.dat", "", yomiTtid},
        {"ttid.dat", lines({"10", "20"}) + "3", yomiTtid}, // cut inside a counter
        {"ttid.dat", lines({"10", "2x"}), yomiTtid},
        {"opt.dat", "garbage\r\n#!%\r\n", yomiOpt},
        {"opt.dat", "", yomiOpt},
        {"opt.dat", lines({"2", "2000", "1", "1", "5", "2014", "4"}), yomiOpt}, // cut inside a row
        {"opt.dat", lines({"-1", "0", "0"}), yomiOpt},
    };
    for (const auto& c : cases) {
        writeBytes(rootFile(c.name), c.content);
        // Emptied before each read, so the default table checked after the loop must come from the
        // last damaged opt.dat.
        G().ZeiCount = 0;
        EXPECT_EQ(read(c.reader, c.name), ReadStatus::Damaged) << c.name << " " << c.content.constData();
        EXPECT_EQ(readBytes(rootFile(c.name)), c.content); // nothing written over it
    }
    // One notice for each of the eight cases: the same path is reported again each time it is read
    // damaged.
    EXPECT_EQ(drive.damagedNotices.size(), 8);
    // A damaged opt.dat gives the default tax table in memory: the rates
    // in force in Japan, each from its first day.
    EXPECT_EQ(G().ZeiCount, 3);
    const struct {
        int y, m, d, rate;
    } rates[] = {{2000, 1, 1, 5}, {2014, 3, 31, 5}, {2014, 4, 1, 8}, {2019, 9, 30, 8}, {2019, 10, 1, 10}, {2026, 1, 1, 10}};
    // The dates come in pairs around each change: 2014/3/31 still gives 5 and 2014/4/1 already
    // gives 8.
    for (const auto& r : rates)
        EXPECT_EQ(ZeiRitu(r.y, r.m, r.d), std::optional<qint16>(r.rate)) << r.y << "/" << r.m << "/" << r.d;
    // A day before the first row has no rate at all, which differs from a rate of 0.
    EXPECT_FALSE(ZeiRitu(1999, 12, 31).has_value());
}

TEST_F(RootFiles, FailuresAndBounds)
{
    // No file has been written yet. An absent file is Missing, not Damaged, and adds nothing to
    // the notices counted at the end.
    EXPECT_EQ(read(yomiTtid, "ttid.dat"), ReadStatus::Missing);
    EXPECT_EQ(read(yomiOpt, "opt.dat"), ReadStatus::Missing);

    // 301 stores load; a count of 302 fails at row 301.
    QStringList v{"301"};
    // Row r holds the name "s" + r and the ID r + 1, so the last row is s300 with ID 301.
    for (int r = 0; r < 301; ++r) v << QString("s%1").arg(r) << QString::number(r + 1);
    writeBytes(rootFile("misena.dat"), lines(v));
    EXPECT_EQ(read(yomiMisena, "misena.dat"), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoName[300], "s300");
    v[0] = "302";
    // The 302nd row is really supplied, so the read fails on the limit and not on a lack of lines.
    v << "s301" << "302";
    writeBytes(rootFile("misena.dat"), lines(v));
    EXPECT_EQ(read(yomiMisena, "misena.dat"), ReadStatus::Damaged);

    // A manager list that ends inside a row is damaged.
    writeBytes(rootFile("kanri.dat"), lines({"2", "A", "1", "B"}));
    // The count of 2 needs four values after it, but the second row has a name and no ID.
    EXPECT_EQ(read(yomiKanri, "kanri.dat"), ReadStatus::Damaged);
    EXPECT_EQ(drive.damagedNotices.size(), 2);
}

// A tax table whose count promises more rows than the file holds is
// damaged, cut after a whole row too (read as whole, its next save wrote the
// short table: 3 rows cut after the first gave 5 % for today). The file
// stays as it is and the default rates stand in memory.
TEST_F(RootFiles, OptCountBeyondItsRowsIsDamaged)
{
    const QByteArray cut = lines({"3", "2000", "1", "1", "5"});
    writeBytes(rootFile("opt.dat"), cut);
    EXPECT_EQ(read(yomiOpt, "opt.dat"), ReadStatus::Damaged);
    EXPECT_EQ(drive.damagedNotices, QStringList{rootFile("opt.dat")});
    // The 10 comes from the default table; the one row present in the file would have given 5.
    EXPECT_EQ(ZeiRitu(2020, 1, 1), std::optional<qint16>(10));
    EXPECT_FALSE(write(hozonOpt, "opt.dat")); // asked, and answered No
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{rootFile("opt.dat")});
    EXPECT_EQ(readBytes(rootFile("opt.dat")), cut);
}

TEST(SharedRoutines, CommaKesi)
{
    // Only the ASCII comma is removed. The full-width comma and the Japanese comma are text and
    // stay.
    const std::pair<QString, QString> cases[] = {
        {"1,000", "1000"}, {",,,", ""}, {"", ""}, {"a，b", "a，b"}, {"a、b,c", "a、bc"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CommaKesi(in), out) << in.toStdString();
}

TEST_F(RootFiles, ZeiRitu)
{
    auto& g = G();
    // An empty table gives no value.
    EXPECT_FALSE(ZeiRitu(2000, 1, 1).has_value());
    g.ZeiCount = 1;
    g.ZeiYear[0] = 2000;
    g.ZeiMonth[0] = 1;
    g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 5;
    EXPECT_FALSE(ZeiRitu(1999, 12, 31).has_value());
    EXPECT_EQ(ZeiRitu(2000, 1, 1), std::optional<qint16>(5));
    g.ZeiCount = 3;
    g.ZeiYear[1] = 2014;
    g.ZeiMonth[1] = 4;
    g.ZeiDay[1] = 1;
    g.ZeiRate[1] = 8;
    g.ZeiYear[2] = 2019;
    g.ZeiMonth[2] = 2;
    g.ZeiDay[2] = 30; // not a date: passed over
    g.ZeiRate[2] = 10;
    EXPECT_EQ(ZeiRitu(2014, 3, 31), std::optional<qint16>(5));
    EXPECT_EQ(ZeiRitu(2014, 4, 1), std::optional<qint16>(8));
    // The third row would give 10 for 2025, but 30 February is no date, so the 2014 row still
    // decides and the result is 8.
    EXPECT_EQ(ZeiRitu(2025, 1, 1), std::optional<qint16>(8));
}

TEST_F(RootFiles, HozonCsvWritesTheTextAsItIs)
{
    const QString text = "a,b\r\nc,d\r\n";
    const QString out = drive.path() + "/out.csv";
    ASSERT_TRUE(hozonCsv(out, text));
    // The writer adds one CR LF after the text, even though the text already ends with one.
    EXPECT_EQ(readBytes(out), QByteArray("a,b\r\nc,d\r\n\r\n"));
    // A folder that does not exist makes the save fail; it is not created.
    EXPECT_FALSE(hozonCsv(drive.path() + "/missing/out.csv", text));
}

TEST_F(RootFiles, HozonCsvWritesCp932AndReplacesWhatItCannotHold)
{
    // ～ (U+FF5E) is 81 60 and ① is 87 40 in CP932; ｱ is the single byte B1.
    const QString out = drive.path() + "/out.csv";
    // Existing content must be replaced entirely, so no trace of it may remain in the bytes
    // compared below.
    writeBytes(out, "old");
    // Starting from -1 shows that the function sets the count itself.
    qsizetype replaced = -1;
    ASSERT_TRUE(hozonCsv(out, QString::fromUtf8(",山田,～,①,ｱ\r\n,😀,\u00e9\r\n"), &replaced));
    // The emoji takes two UTF-16 units in a QString but counts as one replaced character and
    // yields one question mark; é is the other.
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(readBytes(out), QByteArray(",\x8e\x52\x93\x63,\x81\x60,\x87\x40,\xb1\r\n,?,?\r\n\r\n"));
}

// A name pasted with a separate voiced mark (か + U+3099, カ + U+3099) is
// written as the composed character; nothing else is changed by it (Å as
// U+212B stays 81 F0, which NFC alone would turn into a character CP932
// does not hold).
TEST_F(RootFiles, HozonCsvComposesSeparateVoicedMarks)
{
    const QString out = drive.path() + "/out.csv";
    qsizetype replaced = -1;
    ASSERT_TRUE(hozonCsv(out, QString::fromUtf8("\u304B\u3099,\u30AB\u3099\u30C8,\u212B\r\n"), &replaced));
    // Joining a kana with its voiced mark is not a loss, so it does not count as a replacement.
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(readBytes(out), QByteArray("\x82\xaa,\x83\x4b\x83\x67,\x81\xf0\r\n\r\n"));
}

TEST(SharedRoutines, WorkKindColoursSkipGreyAndWhite)
{
    // Fourteen colours repeat: 0 to 6 keep their number and 7 to 13 move up by one, which skips 7
    // and 15. For 21 the remainder by 14 is 7, giving 8. The cycle does not go on for ever: 100
    // leaves a remainder of 2 but must give 0.
    const int cases[][2] = {{0, 0}, {6, 6}, {7, 8}, {13, 14}, {14, 0}, {20, 6}, {21, 8}, {55, 14}, {56, 0}, {100, 0}};
    for (const auto& c : cases) EXPECT_EQ(kinmuColorIndex(c[0]), c[1]) << c[0];
}
