// The demonstration data set: the eleven files and what they hold.
#include "Paths.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SampleData.h"
#include "MsgBoxScript.h"
#include "TestSupport.h"
#include "CrashRun.h"
#include "SystemReason.h"
#include "frmpers.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// Eight files lie in the sample root and three in its store's folder, which together make the
// eleven files of a build. allFiles keys both lists by bare file name, so a name may not appear in
// both.
const QStringList rootFiles = {"misena.dat", "GKitem.dat", "HMitem.dat", "kanri.dat", "kouza.dat", "siire.dat",
                               "Sitem.dat",  "ttid.dat"};
const QStringList storeFiles = {"Hkyuyo.dat", "kinmu.dat", "meibo.dat"};

// Gives each test the same starting point: a fixed date, a fixed random seed and a drive whose
// data folder exists. The tests call sampleSakusei themselves, so they can also set up what it
// finds beforehand.
class ShellSampleData : public DriveTest {
protected:
    void SetUp() override
    {
        // The roster's expected dates are worked out from this day, 2026-12-12: 30 days back is
        // 2026-11-12, 60 back is 2026-10-13, 90 back is 2026-09-13, and 30 ahead is 2027-01-11.
        // Changing the day means changing those dates too.
        G().TodayY = 2026;
        G().TodayM = 12;
        G().TodayD = 12;
        // The build draws random account numbers. The seed makes the first build of a test
        // repeatable, which the rebuild test relies on when it seeds with 7 again.
        sampleRandom().seed(7);
        // The data folder, as the start makes it before anything else.
        QDir().mkpath(drive.path() + "/vorndal");
    }
    QString root() const { return drive.path() + "/vorndal/sample/"; }
    QString store() const { return root() + sampleStoreName() + "/"; }
    // Takes the bytes of the whole set as one value, so two builds can be compared at once or file
    // by file.
    QMap<QString, QByteArray> allFiles() const
    {
        QMap<QString, QByteArray> m;
        for (const QString& f : rootFiles) m[f] = readBytes(root() + f);
        for (const QString& f : storeFiles) m[f] = readBytes(store() + f);
        return m;
    }
};

// Compares whole files as bytes instead of reading them back through the program's readers, so a
// wrong count, order or line fails even where a reader would accept it.
TEST_F(ShellSampleData, RootListsAndWorkKindsAsWritten)
{
    // Nothing of the sample's tree exists yet: the builder makes its two
    // folders in the data folder.
    ASSERT_FALSE(QFileInfo::exists(drive.path() + "/vorndal/sample"));
    G().RootFolder = "vorndal"; // the real data is shown: paths do not follow it
    ASSERT_TRUE(sampleSakusei());
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    for (const QString& f : rootFiles) EXPECT_TRUE(QFileInfo::exists(root() + f)) << f.toStdString();
    for (const QString& f : storeFiles) EXPECT_TRUE(QFileInfo::exists(store() + f)) << f.toStdString();
    // The builder may add its folder to the data folder but no file directly in it, since that is
    // where the real data's files are kept.
    EXPECT_EQ(QDir(drive.path() + "/vorndal").entryList(QDir::Files), QStringList());

    EXPECT_EQ(readBytes(root() + "misena.dat"),
              ownBytes(lines({"1", "サンプル店", "1", "東京都", "港区", "六本木", "1-2-3 ルモラビル5F", "03-0000-0000",
                              "03-0000-0000", "106-0032"})));
    // The first two numbers are counts: five banks, then the two account kinds appended at the
    // end. Each bank is followed by its own count of three branches.
    QStringList gk{"5", "2"};
    const QStringList banks = {"ルモラ銀行", "東都銀行", "青空銀行", "港南信用金庫", "中央商工銀行"};
    const QStringList branches = {"東京支店", "大阪支店", "名古屋支店"};
    for (int b = 0; b < 5; ++b) {
        gk << banks[b] << "3";
        // The branch list is rotated by the bank's index: bank 0 starts with 東京支店, bank 1 with
        // 大阪支店, and bank 4 again with 大阪支店, as 4 % 3 is 1.
        for (int s = 0; s < 3; ++s) gk << branches[(b + s) % 3] << "0" << "0";
    }
    gk << "普通" << "当座";
    EXPECT_EQ(readBytes(root() + "GKitem.dat"), ownBytes(lines(gk)));
    EXPECT_EQ(readBytes(root() + "HMitem.dat"), ownBytes(lines({"5", "新宿", "渋谷", "埼玉", "横浜", "多摩"})));
    EXPECT_EQ(readBytes(root() + "kanri.dat"), ownBytes(lines({"3", "佐藤", "1", "鈴木", "2", "高橋", "3"})));
    EXPECT_EQ(readBytes(root() + "kouza.dat"),
              ownBytes(lines({"2", "ルモラ銀行 東京支店 普通 123****", "1", "東都銀行 大阪支店 当座 987****", "2"})));
    EXPECT_EQ(readBytes(root() + "siire.dat"),
              ownBytes(lines({"4", "丸一酒販", "1", "0", "0", "八百徳青果", "2", "0", "0", "ガス代", "3", "0", "0", "家賃", "4",
                              "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})));
    // A tree written depth first, each name followed by the number of its children: 東京都 has 2, its
    // 港区 has 2, and the leaves 六本木 and 赤坂 have 0. A wrong count would shift the meaning of all
    // lines after it.
    EXPECT_EQ(readBytes(root() + "Sitem.dat"),
              ownBytes(lines({"2", "東京都", "2", "港区", "2", "六本木", "0", "赤坂", "0", "新宿区", "2", "歌舞伎町", "0",
                              "西新宿", "0", "神奈川県", "2", "横浜市", "2", "関内", "0", "野毛", "0", "川崎市", "1",
                              "川崎駅前", "0"})));
    // The first counter, 40, lies above the ids 1 to 25 given to the sample's roster.
    EXPECT_EQ(readBytes(root() + "ttid.dat"), lines({"40", "10", "10", "10", "10", "10", "10", "10", "10", "0"}));
    EXPECT_EQ(readBytes(store() + "kinmu.dat"),
              ownBytes(lines({"3", "1", "早番", "△", "19", "0", "0", "0", "0", "2", "遅番", "▽", "21", "0", "2", "0", "0",
                              "3", "通し", "◎", "19", "0", "2", "0", "0"})));
}

TEST_F(ShellSampleData, SalarySettingsReadBack)
{
    ASSERT_TRUE(sampleSakusei());
    // The build leaves its own values in the shared state. They are cleared first so that the
    // checks below see what the file holds.
    clearKyuyoSettei();
    ASSERT_EQ(yomiHkyuyo(store() + "Hkyuyo.dat"), ReadStatus::Ok);
    const SharedState& g = G();
    EXPECT_EQ(g.HantukiFlag, 1);
    EXPECT_EQ(g.KyuTbl0.Count, 20);
    for (const KyuTblRec* t : {&g.KyuTbl1, &g.KyuTbl2, &g.KyuTbl3}) EXPECT_EQ(t->Count, 10);
    for (const KyuTblRec* t : {&g.KyuTbl4, &g.KyuTbl5, &g.KyuTbl6, &g.KyuTbl7}) EXPECT_EQ(t->Count, 0);
    const std::vector<double> limits = {4, 9, 19, 29, 39};
    // The first index of c is the column and the second the row. After the first limit, 4, the
    // limits fit steps of ten from 9, which puts row 19 at 9 + 18 * 10 = 189.
    for (size_t r = 0; r < limits.size(); ++r) EXPECT_EQ(g.KyuTbl0.c[0][r], limits[r]);
    EXPECT_EQ(g.KyuTbl0.c[0][19], 189);
    EXPECT_EQ(g.KyuTbl0.c[1][0], 1800);
    // Twenty rows from 1800 in steps of 100 end at 1800 + 19 * 100 = 3700. The ten rows of KyuTbl1
    // likewise run from 1500 to 2400.
    EXPECT_EQ(g.KyuTbl0.c[1][19], 3700);
    EXPECT_EQ(g.KyuTbl1.c[1][0], 1500);
    EXPECT_EQ(g.KyuTbl1.c[1][9], 2400);
    EXPECT_EQ(g.KyuTbl3.c[1][0], 1800);
    // Rows 6 and 7 stand on either side of a change in the rates: column 2 goes from 40 to 50, and
    // column 3 holds half of it on both rows.
    EXPECT_EQ(g.KyuTbl0.c[2][6], 40);
    EXPECT_EQ(g.KyuTbl0.c[3][6], 20);
    EXPECT_EQ(g.KyuTbl0.c[2][7], 50);
    EXPECT_EQ(g.KyuTbl0.c[3][7], 25);
    for (size_t c = 4; c <= 8; ++c) EXPECT_EQ(g.KyuTbl0.c[c][3], 0) << c;
    EXPECT_EQ(g.BJikyu, 2000);
    EXPECT_EQ(g.BJikyuBack, 1000);
    EXPECT_EQ(g.KyuKingaku[0], 13);
    EXPECT_EQ(g.KyuKingaku[17], 20000);
    EXPECT_EQ(g.KyuKingaku[30], -1);
    EXPECT_EQ(g.KyuKingaku[40], 1500);
    // Checks the slots that must be off as well as those that are on, so a value stored one slot
    // away fails twice.
    for (size_t k = 0; k <= 20; ++k) {
        EXPECT_EQ(g.KyuOpt[k], (k == 3 || k == 4 || k == 6) ? 1 : 0) << k;
        EXPECT_EQ(g.KyuChk[k], (k == 2 || k == 3 || k == 7) ? 1 : 0) << k;
    }
    EXPECT_EQ(g.KihonSimei, 2000);
    EXPECT_EQ(g.TokuJikyu1[0], 2000);
    EXPECT_EQ(g.TokuJikyu6[0], 3000);
    EXPECT_EQ(g.TokuJikyu1[1], 800);
    EXPECT_EQ(g.TokuJikyu6[1], 1500);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(g.KoteiBackHon[k], 50);
        EXPECT_EQ(g.KoteiBackJyo[k], 25);
    }
    EXPECT_EQ(g.KyouekiKotei, 1);
    EXPECT_EQ(g.KyouekiGaku, 500);
    // The transport allowance per day is a yen amount of its own; slot 9
    // keeps the points per main nomination.
    EXPECT_GE(g.KoutuuhiGaku, 200);
    // The bounds accept any plausible amount, but not the 1 kept in slot 9, so the two values
    // cannot be mixed up unnoticed.
    EXPECT_LE(g.KoutuuhiGaku, 20000);
    EXPECT_EQ(g.KyuKingaku[9], 1);
}

// Paging through every card of the sample store and saving writes the
// roster back byte for byte: showing a record never changes it.
TEST_F(ShellSampleData, PagingThroughTheCardsChangesNoByteOfTheRoster)
{
    ASSERT_TRUE(sampleSakusei());
    auto& g = G();
    g.RootFolder = "vorndal/sample";
    const QByteArray before = readBytes(store() + "meibo.dat");
    clearMeibo();
    ASSERT_EQ(yomiMeibo(store() + "meibo.dat"), ReadStatus::Ok);
    // One person with a system its class does not allow, and impossible dates.
    g.MeiboData[3].KyuyoHousiki = 1;
    g.MeiboData[3].Sentaku[7] = 40;
    // No calendar has this date. A card that corrected or cleared it while showing the record
    // would change the roster.
    g.MeiboData[4].Hiduke.Year[0] = 32000;
    g.MeiboData[4].Hiduke.Month[0] = 99;
    g.MeiboData[4].Hiduke.Day[0] = -7;
    g.MeiboData[5].Hiduke.Year[1] = 0; // no birthday
    // Has more decimals than an amount in yen needs, so a value that was rounded on its way
    // through a text box would no longer compare equal.
    g.MeiboData[5].Koutuhi = 1234.5677f;
    g.MeiboData[6].FuyouSu = 9;
    ASSERT_TRUE(hozonMeibo(store() + "meibo.dat"));
    // The baseline is taken after the edits above, not from the build. The check that it differs
    // from the built file proves that the odd values reached the disk.
    const QByteArray edited = readBytes(store() + "meibo.dat");
    ASSERT_NE(edited, before);
    const auto shown = g.MeiboData;

    g.TenpoIdx = 0;
    g.PersCaller = 0;
    g.PersSinki = 0;
    g.PersIdx = 0;
    {
        MsgBoxScript boxes; // no message while showing
        frmpers card;
        ASSERT_TRUE(card.showModeless());
        // The first card is already shown, so a roster of 25 takes 24 clicks to reach the last
        // one.
        for (int i = 1; i < g.MeiboCount; ++i) card.Command3_Click();
        card.Command4_Click();
        card.Command5_Click();
        card.Unload();
    }
    // The records in memory are compared before the save, which names the index of a changed
    // record. The byte comparison after it covers the file as a whole.
    for (int i = 0; i < g.MeiboCount; ++i) EXPECT_TRUE(g.MeiboData[size_t(i)] == shown[size_t(i)]) << i;
    ASSERT_TRUE(hozonMeibo(store() + "meibo.dat"));
    EXPECT_EQ(readBytes(store() + "meibo.dat"), edited);
}

TEST_F(ShellSampleData, RosterReadsBackWithDatesFromToday)
{
    ASSERT_TRUE(sampleSakusei());
    clearMeibo();
    ASSERT_EQ(yomiMeibo(store() + "meibo.dat"), ReadStatus::Ok);
    const SharedState& g = G();
    ASSERT_EQ(g.MeiboCount, 25);
    // Both lists hold positions counted from 0, while the ids in the file start at 1: position 1
    // is the person with Id 2.
    const QList<int> fixed = {1, 4, 5, 8, 10, 15, 18, 20, 23};
    const QList<int> dorm = {0, 2, 5, 8, 10};
    for (int p = 0; p < 25; ++p) {
        SCOPED_TRACE(p);
        const MeiboRec& m = g.MeiboData[static_cast<size_t>(p)];
        EXPECT_EQ(m.Id, p + 1);
        EXPECT_FALSE(m.TennaiMei.isEmpty());
        EXPECT_EQ(m.HostessKazei, 1);
        EXPECT_GT(m.Hoken[0], 0);
        EXPECT_EQ(m.Ryouhi, dorm.contains(p) ? 45000 : 0);
        for (qint16 k : m.YoubiKinmu) EXPECT_TRUE(k >= 0 && k <= 3);
        if (fixed.contains(p)) {
            EXPECT_EQ(m.KyuyoHousiki, 1);
            const RirekiRec& h = m.JikyuRireki;
            // The wage history runs from oldest to newest. Position 1 has an extra entry 90 days
            // back; the others on the list begin 60 days back, and all of them end 30 days back at
            // 2500.
            if (p == 1) {
                ASSERT_EQ(h.Count, 3);
                EXPECT_EQ(QDate(h.Year[0], h.Month[0], h.Day[0]), QDate(2026, 9, 13));
                EXPECT_EQ(h.Wage[1], 2200);
            } else {
                ASSERT_EQ(h.Count, 2);
                EXPECT_EQ(QDate(h.Year[0], h.Month[0], h.Day[0]), QDate(2026, 10, 13));
            }
            EXPECT_EQ(QDate(h.Year[h.Count - 1], h.Month[h.Count - 1], h.Day[h.Count - 1]), QDate(2026, 11, 12));
            EXPECT_EQ(h.Wage[h.Count - 1], 2500);
        } else {
            EXPECT_EQ(m.KyuyoHousiki, 0);
            EXPECT_EQ(m.JikyuRireki.Count, 0);
        }
        // Payment alternates: even positions have method 1 and no bank, odd positions have method
        // 0 and a full set of bank details.
        if (p % 2 == 0) {
            EXPECT_EQ(m.SiharaiHouhou, 1);
            EXPECT_TRUE(m.Ginkou[0].isEmpty());
        } else {
            EXPECT_EQ(m.SiharaiHouhou, 0);
            EXPECT_FALSE(m.Ginkou[0].isEmpty());
            EXPECT_TRUE(m.Ginkou[1].endsWith("支店"));
            EXPECT_EQ(m.Ginkou[2], "普通");
            EXPECT_EQ(m.Ginkou[3].size(), 7);
            // The number is at most six digits padded to seven, so it always begins with 0: 1 is
            // written as 0000001 and 999999 as 0999999.
            EXPECT_EQ(m.Ginkou[3][0], '0');
            const int n = m.Ginkou[3].toInt();
            EXPECT_TRUE(n >= 1 && n <= 999999);
        }
        // Only positions 0 to 2 have a picture, and its file is named after the position, not the
        // Id.
        EXPECT_EQ(m.Syasin.isEmpty(), p > 2);
        if (p <= 2) {
            EXPECT_EQ(m.Syasin, G().Drive + "/Program Files/Lumora/" + QString::number(p) + ".jpg");
        }
        EXPECT_EQ(QDate(m.Hiduke.Year[6], m.Hiduke.Month[6], m.Hiduke.Day[6]), QDate(2027, 1, 11));
        // The amounts repeat every three people: position 4 gets 2300, as 4 % 3 is 1.
        EXPECT_EQ(m.SyogetuKyuyo, (QList<int>{2500, 2300, 2000})[p % 3]);
        EXPECT_EQ(m.Houmen, p % 5);
    }
}

TEST_F(ShellSampleData, RebuildingStartsFromEmptyTablesAndReplacesChanges)
{
    ASSERT_TRUE(sampleSakusei());
    const auto first = allFiles();

    // Tables of the real data loaded, a sample file changed by the user.
    SharedState& g = G();
    // These leftovers are of two kinds. Some lie past what the sample fills, such as store 2 and
    // person 27, and survive if the build only overwrites its own entries. Others, such as the
    // flag on person 3, lie inside it and survive if a record is not reset first.
    g.TenpoCount = 3;
    g.TenpoName[2] = "本店";
    g.KyuTbl5.Count = 4;
    g.KyuKingaku[45] = 9;
    g.MeiboCount = 30;
    g.MeiboData[27].TennaiMei = "real";
    g.MeiboData[3].Taiten = 1;
    g.HMCount = 9;
    writeBytes(store() + "meibo.dat", lines({"0"}));

    // The first build used up part of the random sequence. Without seeding again the account
    // numbers would differ and the comparison of all files would fail.
    sampleRandom().seed(7);
    ASSERT_TRUE(sampleSakusei());
    // Also catches leftovers that would show only on disk, such as the changed KyuTbl5 and
    // KyuKingaku being written to Hkyuyo.dat.
    EXPECT_EQ(allFiles(), first);
    EXPECT_EQ(g.TenpoCount, 1);
    EXPECT_TRUE(g.TenpoName[2].isEmpty());
    EXPECT_EQ(g.MeiboCount, 25);
    EXPECT_TRUE(g.MeiboData[27].TennaiMei.isEmpty());
    EXPECT_EQ(g.MeiboData[3].Taiten, 0);
    EXPECT_EQ(g.HMCount, 5);

    // Another draw changes only the account numbers.
    sampleRandom().seed(8);
    ASSERT_TRUE(sampleSakusei());
    const auto other = allFiles();
    for (const QString& f : rootFiles) EXPECT_EQ(other[f], first[f]) << f.toStdString();
    EXPECT_EQ(other["Hkyuyo.dat"], first["Hkyuyo.dat"]);
    EXPECT_NE(other["meibo.dat"], first["meibo.dat"]);
}

} // namespace

// The sample data's folders that cannot be made (a file where the sample
// root is to be; the data folder gone, which is never made again here): the
// clerk reads which folder and why, and nothing is written.
TEST_F(ShellSampleData, FoldersThatCannotBeMadeAreToldWithTheReasonAndNothingIsWritten)
{
    const QString data = drive.path() + "/vorndal";
    // The error number serves twice: it picks how the folder is prepared and gives the reason the
    // message must quote.
    const struct {
        const char* place;
        int error;
    } cases[] = {{"file", EEXIST}, {"gone", ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        drive.messages.clear();
        // Clears what the previous case left. For ENOENT nothing is put back, so the data folder
        // itself is missing when the build starts.
        QDir(data).removeRecursively();
        if (c.error == EEXIST) {
            ASSERT_TRUE(QDir().mkpath(data));
            writeBytes(data + "/sample", "a file");
        }
        // Taken after the case is prepared, so the comparison at the end covers only what the
        // build did. With the data folder gone, it also shows that the build did not make it
        // again.
        const TreeContents before = treeContents(drive.path());
        EXPECT_FALSE(sampleSakusei());
        ASSERT_EQ(drive.messages.size(), 1);
        // The message names the store's folder, the deepest one wanted, even though the obstacle
        // lies higher up: at the sample root in one case and at the data folder in the other.
        EXPECT_EQ(drive.messages[0],
                  QStringLiteral("サンプルデータのフォルダ %1 を作れません（%2）。サンプルデータを作り直せませんでした。")
                      .arg(QDir::toNativeSeparators(QDir::cleanPath(store())), systemReason(c.error)));
        EXPECT_EQ(treeContents(drive.path()), before);
    }
}
