/*
 * Fills the shared tables with a small, consistent demonstration data set and saves them as one
 * group of files. sampleSakusei drives it: it empties the tables, runs the four builders, makes
 * the store's folder and then hands each writer its path. The data travels through the SharedState
 * behind G(), since the writers are given nothing but a path. The builders do not read each
 * other's tables, yet they agree on fixed values such as bank names and work kind IDs, so changing
 * one list can mean changing another.
 */
#include "SampleData.h"

#include "LookupFiles.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <array>

QString sampleStoreName() { return QStringLiteral("サンプル店"); }

// Ends in a slash, so file and store names are appended to it directly. Drive is read on each
// call, not kept.
QString sampleRoot() { return G().Drive + "/" + kSampleFolder + "/"; }

std::mt19937& sampleRandom()
{
    // One generator for the whole program, created at the first call with a random seed. It is
    // returned by reference so that a caller's seeding lasts for later draws.
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

namespace {

// Shared by the bank list and the roster, so an employee's bank and branch are also found in the
// look-up list.
const std::array<const char*, 5> bankNames = {"ルモラ銀行", "東都銀行", "青空銀行", "港南信用金庫", "中央商工銀行"};
const std::array<const char*, 3> branchNames = {"東京支店", "大阪支店", "名古屋支店"};

// Indexed by roster position, so it needs at least as many names as buildRoster makes employees.
const std::array<const char*, 25> stageNames = {
    "あい", "あかり", "あすか", "あやな", "えみ", "かおり", "かな", "きらら", "さくら",
    "さやか", "しずか", "すみれ", "ちはる", "なな", "のぞみ", "はるか", "ひかる", "まい",
    "まなみ", "みお", "ゆい", "ゆうな", "ゆか", "りお", "れいな"};

// Writes each list from slot 0 and sets its count to the slots used. Where a list has IDs they are
// the slot plus 1.
void buildRootLists()
{
    SharedState& g = G();

    g.TenpoCount = 1;
    g.TenpoName[0] = sampleStoreName();
    g.TenpoId[0] = 1;
    g.TenpoAdr1[0] = QStringLiteral("東京都");
    g.TenpoAdr2[0] = QStringLiteral("港区");
    g.TenpoAdr3[0] = QStringLiteral("六本木");
    g.TenpoBanti[0] = QStringLiteral("1-2-3 ルモラビル5F");
    g.TenpoTel[0] = QStringLiteral("03-0000-0000");
    g.TenpoFax[0] = QStringLiteral("03-0000-0000");
    g.TenpoYubin[0] = QStringLiteral("106-0032");

    // Five banks, each with the same three branches in varying order.
    g.GKBankCount = 5;
    g.GKSyubetuCount = 2;
    for (size_t b = 0; b < 5; ++b) {
        g.GKBank[b] = QString::fromUtf8(bankNames[b]);
        g.GKSitenCount[b] = 3;
        // The start shifts by one per bank: bank 0 gets 東京, 大阪, 名古屋 and bank 1 gets 大阪, 名古屋, 東京.
        for (size_t s = 0; s < 3; ++s) g.GKSiten[b][s] = QString::fromUtf8(branchNames[(b + s) % 3]);
    }
    g.GKSyubetu[0] = QStringLiteral("普通");
    g.GKSyubetu[1] = QStringLiteral("当座");

    g.HMCount = 5;
    const std::array<const char*, 5> areas = {"新宿", "渋谷", "埼玉", "横浜", "多摩"};
    for (size_t i = 0; i < 5; ++i) g.HMName[i] = QString::fromUtf8(areas[i]);

    g.KanriCount = 3;
    const std::array<const char*, 3> managers = {"佐藤", "鈴木", "高橋"};
    for (size_t i = 0; i < 3; ++i) {
        g.KanriName[i] = QString::fromUtf8(managers[i]);
        g.KanriId[i] = static_cast<qint32>(i + 1);
    }

    g.KouzaCount = 2;
    g.KouzaName[0] = QStringLiteral("ルモラ銀行 東京支店 普通 123****");
    g.KouzaName[1] = QStringLiteral("東都銀行 大阪支店 当座 987****");
    g.KouzaId[0] = 1;
    g.KouzaId[1] = 2;

    // Two shops and two fixed costs; payment kind, closing day, store and
    // payment month all 0.
    g.SiireCount = 4;
    const std::array<const char*, 4> suppliers = {"丸一酒販", "八百徳青果", "ガス代", "家賃"};
    // Only name and ID are written here; the zeros named above are what the emptied table already
    // holds.
    for (size_t i = 0; i < 4; ++i) {
        g.SiireName[i] = QString::fromUtf8(suppliers[i]);
        g.SiireId[i] = static_cast<qint32>(i + 1);
    }

    // Addresses: two prefectures, two cities each, 2 + 2 + 2 + 1 districts.
    struct City {
        const char* name;
        std::array<const char*, 2> districts;
        // How many entries of districts are in use: 2 for most cities, 1 for 川崎市.
        int count;
    };
    struct Pref {
        const char* name;
        std::array<City, 2> cities;
    };
    const std::array<Pref, 2> prefs = {{
        {"東京都", {{{"港区", {"六本木", "赤坂"}, 2}, {"新宿区", {"歌舞伎町", "西新宿"}, 2}}}},
        {"神奈川県", {{{"横浜市", {"関内", "野毛"}, 2}, {"川崎市", {"川崎駅前", ""}, 1}}}},
    }};
    g.SitemCount1 = 2;
    for (size_t a = 0; a < 2; ++a) {
        g.SitemLv1[a] = QString::fromUtf8(prefs[a].name);
        g.SitemCount2[a] = 2;
        for (size_t c = 0; c < 2; ++c) {
            const City& city = prefs[a].cities[c];
            g.SitemLv2[a][c] = QString::fromUtf8(city.name);
            // The same count bounds the loop below, so an unused district entry never reaches the
            // table.
            g.SitemCount3[a][c] = city.count;
            for (size_t t = 0; t < static_cast<size_t>(city.count); ++t)
                g.SitemLv3[a][c][t] = QString::fromUtf8(city.districts[t]);
        }
    }

    // Every counter above the highest sample ID of its kind.
    g.IdKojin = 40;
    // The longest of these lists with IDs, the suppliers, ends at 4, so 10 clears them all;
    // employees end at 25, below their 40.
    g.IdTenpo = g.IdKanri = g.IdKinmu = g.IdSiire = g.IdTekiyou = g.IdTy = g.IdYobi = g.IdKouza = 10;
    g.IdFrt = 0;
}

void buildSalarySettings()
{
    SharedState& g = G();
    g.HantukiFlag = 1;

    // Hourly tables: upper limits 4, 9, 19, 29, ... ; wages rising by 100
    // yen a row; nomination backs 40/20 in the first seven rows, then 50/25.
    auto fillHourly = [](KyuTblRec& t, int rows, double firstWage) {
        // The column comes first in c, then the row: upper limit, wage and the two nomination
        // backs.
        t.Count = rows;
        for (int r = 0; r < rows; ++r) {
            const size_t i = static_cast<size_t>(r);
            // Rows 0 to 3 give 4, 9, 19 and 29; row 19, the last of the longest table, gives 19 +
            // 10 * 17 = 189.
            t.c[0][i] = r == 0 ? 4 : r == 1 ? 9 : 19 + 10 * (r - 2);
            t.c[1][i] = firstWage + 100 * r;
            t.c[2][i] = r < 7 ? 40 : 50;
            t.c[3][i] = r < 7 ? 20 : 25;
        }
    };
    // The tables differ only in length and first wage: this one climbs from 1800 to 3700, the next
    // from 1500 to 2400.
    fillHourly(g.KyuTbl0, 20, 1800);
    fillHourly(g.KyuTbl1, 10, 1500);
    fillHourly(g.KyuTbl2, 10, 1800);
    fillHourly(g.KyuTbl3, 10, 1800);

    g.BJikyu = 2000;
    g.BJikyuBack = 1000;

    // Slots 0..40: day counts, yen amounts, points and factors.
    const std::array<double, 41> amounts = {
        13,   10,   9,    2500, 2000, 3,    1000, 2000, 20,   1,    // 0..9
        0.5,  0.5,  1,    0.5,  0,    0,    200,  20000, 10,  500,  // 10..19
        1000, 3000, 10000, 200, 5000, 5,    1,    0.2,  0.5,  0.3,  // 20..29
        -1,   0,    0,    5000, 3000, 2000, 5000, 10000, 1000, 3000, // 30..39
        1500};                                                      // 40
    // Copied by position, so a value inserted in the middle would move all later ones to the wrong
    // slot.
    for (size_t i = 0; i < amounts.size(); ++i) g.KyuKingaku[i] = amounts[i];

    // Transport allowance per day worked, in yen (slot 9 holds points).
    g.KoutuuhiGaku = 1000;

    g.KyuOpt[3] = g.KyuOpt[4] = g.KyuOpt[6] = 1;
    g.KyuChk[2] = g.KyuChk[3] = g.KyuChk[7] = 1;

    g.KihonSimei = 2000;
    // Special hourly schemes: fixed wage, main-nomination back, extension
    // back, in-house back.
    const std::array<std::array<qint32, 4>, 6> schemes = {{
        {2000, 800, 800, 0},
        {2000, 1000, 1000, 0},
        {2500, 1000, 1000, 0},
        {2500, 1200, 1200, 800},
        {3000, 1200, 1200, 1000},
        {3000, 1500, 1500, 1000},
    }};
    // Schemes are numbered from 1 but the array from 0: scheme 1 takes row 0 (2000, 800, 800, 0)
    // and scheme 6 takes row 5.
    for (int s = 1; s <= 6; ++s)
        for (size_t k = 0; k < 4; ++k) g.tokuJikyu(s)[k] = schemes[static_cast<size_t>(s - 1)][k];

    for (size_t k = 0; k < 5; ++k) {
        g.KoteiBackHon[k] = 50;
        g.KoteiBackJyo[k] = 25;
    }
    g.KyouekiKotei = 1;
    g.KyouekiGaku = 500;
}

// The IDs given here are the ones the roster's weekday fields refer to, so adding or removing a
// kind also affects the % 4 in buildRoster.
void buildWorkKinds()
{
    SharedState& g = G();
    struct Kind {
        const char* name;
        const char* mark;
        std::array<qint16, 4> time;
    };
    const std::array<Kind, 3> kinds = {{
        {"早番", "△", {19, 0, 0, 0}},
        {"遅番", "▽", {21, 0, 2, 0}},
        {"通し", "◎", {19, 0, 2, 0}},
    }};
    g.KinmuCount = 3;
    for (size_t r = 0; r < 3; ++r) {
        // IDs start at 1 because the roster uses 0 for a weekday without a work kind.
        g.KinmuId[r] = static_cast<qint32>(r + 1);
        g.KinmuName[r] = QString::fromUtf8(kinds[r].name);
        g.KinmuMark[r] = QString::fromUtf8(kinds[r].mark);
        for (size_t k = 0; k < 4; ++k) g.KinmuTime[r][k] = kinds[r].time[k];
    }
}

// Appends one wage with its starting date to the history. It writes at the current Count, so the
// history must have been emptied before a rebuild, and the calls below go from the oldest date to
// the newest.
void addHourly(RirekiRec& h, const QDate& from, double wage)
{
    const size_t e = static_cast<size_t>(h.Count);
    h.Year[e] = static_cast<qint16>(from.year());
    h.Month[e] = static_cast<qint16>(from.month());
    h.Day[e] = static_cast<qint16>(from.day());
    h.Wage[e] = wage;
    ++h.Count;
}

void buildRoster()
{
    SharedState& g = G();
    const QDate now = G().today();
    // These two lists hold positions in the roster, not IDs: the 1 here is the employee with ID 2.
    const std::array<int, 9> fixedHourly = {1, 4, 5, 8, 10, 15, 18, 20, 23};
    const std::array<int, 5> dormitory = {0, 2, 5, 8, 10};
    std::uniform_int_distribution<int> accountNumber(1, 999999);

    g.MeiboCount = 25;
    for (int p = 0; p < 25; ++p) {
        MeiboRec& m = g.MeiboData[static_cast<size_t>(p)];
        m.TennaiMei = QString::fromUtf8(stageNames[static_cast<size_t>(p)]);
        m.Id = p + 1;

        // Standard work kind per weekday: a kind ID 1..3 or none (0).
        for (size_t d = 0; d < 7; ++d) m.YoubiKinmu[d] = static_cast<qint16>((p + static_cast<int>(d)) % 4);

        if (std::find(fixedHourly.begin(), fixedHourly.end(), p) != fixedHourly.end()) {
            m.KyuyoHousiki = 1;
            // One employee gets three wage steps instead of two, so the sample also has a longer
            // history.
            if (p == 1) {
                addHourly(m.JikyuRireki, now.addDays(-90), 2000);
                addHourly(m.JikyuRireki, now.addDays(-60), 2200);
                addHourly(m.JikyuRireki, now.addDays(-30), 2500);
            } else {
                addHourly(m.JikyuRireki, now.addDays(-60), 2000);
                addHourly(m.JikyuRireki, now.addDays(-30), 2500);
            }
        } else {
            m.KyuyoHousiki = 0;
        }

        m.HostessKazei = 1;
        m.Hoken[0] = 8000;  // health insurance
        m.Hoken[1] = 14000; // pension
        m.Hoken[3] = 500;   // labour insurance

        if (std::find(dormitory.begin(), dormitory.end(), p) != dormitory.end()) m.Ryouhi = 45000;

        if (p % 2 == 0) {
            m.SiharaiHouhou = 1; // in hand
        } else {
            m.SiharaiHouhou = 0; // bank transfer
            // Only odd positions come here, so p / 2 walks the banks in turn: 1, 3, 5, 7, 9 give
            // banks 0 to 4 and 11 starts again at 0.
            m.Ginkou[0] = QString::fromUtf8(bankNames[static_cast<size_t>(p / 2 % 5)]);
            m.Ginkou[1] = QString::fromUtf8(branchNames[static_cast<size_t>(p % 3)]);
            m.Ginkou[2] = QStringLiteral("普通");
            // Padded with zeros to seven digits: 42 becomes 0000042. The draw stops at 999999, so
            // the first digit is always 0.
            m.Ginkou[3] = QStringLiteral("%1").arg(accountNumber(sampleRandom()), 7, 10, QLatin1Char('0'));
        }

        if (p <= 2) m.Syasin = g.Drive + "/Program Files/Lumora/" + QString::number(p) + ".jpg";

        // First month: up to 30 days after today, at a wage by position.
        const QDate firstMonthEnd = now.addDays(30);
        // addDays carries over the month end, so year, month and day are all taken from the
        // result: 20 January gives 19 February.
        m.Hiduke.Year[6] = firstMonthEnd.year();
        m.Hiduke.Month[6] = firstMonthEnd.month();
        m.Hiduke.Day[6] = firstMonthEnd.day();
        const std::array<qint32, 3> firstWages = {2500, 2300, 2000};
        m.SyogetuKyuyo = firstWages[static_cast<size_t>(p % 3)];

        m.Houmen = p % 5; // 0 = none
    }
}

} // namespace

// Has to cover each table the builders fill; a list left out would keep its sample entries where
// the real data has no file to replace them.
void dropSampleLists()
{
    clearMisena();
    clearGKitem();
    clearHMitem();
    clearKanri();
    clearKouza();
    clearSiire();
    clearSitem();
    clearTtid();
    clearKyuyoSettei();
    clearKinmu();
    clearMeibo();
}

bool sampleSakusei()
{
    // The builders set only the fields the sample needs and addHourly appends, so leftovers of
    // earlier data must be gone first.
    dropSampleLists();

    buildRootLists();
    buildSalarySettings();
    buildWorkKinds();
    buildRoster();

    const QString root = sampleRoot();
    // A file under the store's name is no folder: making it is refused, told.
    const StoreFolder folder = storeFolderIn(root, sampleStoreName());
    // Without a folder from storeFolderIn the plain store name is used, so there is still a path
    // to try and to name in the message.
    const QString store = folder.value_or(root + sampleStoreName()) + "/";
    // Made on the data folder the program holds: never in one put in its
    // place, nor the data folder made again once moved away.
    if (const FolderMade made = makeFolderInDataFolder(store); !made.ok()) {
        // cleanPath drops the trailing slash that store carries for building file paths.
        noticeMessage(QStringLiteral("サンプルデータのフォルダ %1 を作れません（%2）。サンプルデータを作り直せませんでした。")
                          .arg(QDir::toNativeSeparators(QDir::cleanPath(store)), made.reason()));
        return false;
    }

    // Pairs a file with the function that writes it; all writers share this signature, so one loop
    // can run them.
    struct Out {
        QString path;
        bool (*writer)(const QString&);
    };
    const std::array<Out, 11> files = {{
        {root + "misena.dat", hozonMisena},
        {root + "GKitem.dat", hozonGKitem},
        {root + "HMitem.dat", hozonHMitem},
        {root + "kanri.dat", hozonKanri},
        {root + "kouza.dat", hozonKouza},
        {root + "siire.dat", hozonSiire},
        {root + "Sitem.dat", hozonSitem},
        {root + "ttid.dat", hozonTtid},
        {store + "Hkyuyo.dat", hozonHkyuyo},
        {store + "kinmu.dat", hozonKinmu},
        {store + "meibo.dat", hozonMeibo},
    }};
    // The whole set as one save: a question answered No over one of its
    // files leaves every file as it was. The save told how it ended; the
    // sample stands only when every file of it was written.
    return saveTogether([&] {
               // The first writer to return false ends the loop, and the later ones are not
               // called.
               for (const Out& f : files)
                   if (!f.writer(f.path)) return false;
               return true;
           })
        .ok();
}
