// The daily-report month file <YM>.dat.
#include "MonthFiles.h"
#include "MonthFilesTestUtil.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QFile>
#include <memory>
#include <vector>

using namespace mft;

namespace {

using Month = Arr<NippouDay, 31>;

// Attendee counts that matter: none, the most a day holds, and either side
// of 101 (the old limit of the order-count rows).
int attendeesOf(int day, bool big, Gen& r)
{
    if (day == 1) return 0;
    if (big && day == 2) return 201;
    if (big && day == 3) return 101;
    if (big && day == 4) return 102;
    return 1 + r.below(6);
}

// Day 6 fills every list to its 51 rows.
qint16 listCount(int day, Gen& r)
{
    return day == 6 ? 51 : static_cast<qint16>(r.below(4));
}

void fillDay(NippouDay& d, int day, bool big, Gen& r)
{
    clearNippouDay(d);
    for (double& v : d.Kingaku) v = r.f64();
    d.HiYobi = r.i32();
    d.Tenki = day % 5;
    d.Tantou = r.i32();
    d.Ninzu = attendeesOf(day, big, r);
    for (int j = 0; j < d.Ninzu; ++j) {
        d.SyukkinId[j] = r.i32();
        d.KinmuNaiyou[j] = r.text();
        d.Jikan[j] = r.f64();
        d.Honsimei[j] = r.f64();
        d.Entyou[j] = r.f64();
        d.Jyonai[j] = r.f64();
        d.Douhan[j] = r.f64();
        d.Hibarai[j] = r.f64();
        for (qint32& v : d.Yobi[j]) v = r.i32();
        for (int k = 0; k <= 100; ++k) d.OrderSu[j][k] = r.f32();
        for (int k = 1; k <= 100; ++k) d.YobiS[j][k] = r.f32() + static_cast<float>(day); // differs per day
    }
    for (qint32& v : d.OrderId) v = r.below(40);
    for (NippouBakkinList* l : {&d.Tikoku, &d.TouKekkin, &d.MuKekkin}) {
        l->Count = listCount(day, r);
        for (int k = 0; k < l->Count; ++k) {
            l->Id[k] = r.i32();
            l->Value[k] = r.i32();
        }
    }
    d.SonotaBakkin.Count = listCount(day, r);
    for (int k = 0; k < d.SonotaBakkin.Count; ++k) {
        d.SonotaBakkin.Id[k] = r.i32();
        d.SonotaBakkin.Naiyou[k] = r.text();
        d.SonotaBakkin.Bakkin[k] = r.i32();
    }
    d.Siharai.Count = listCount(day, r);
    for (int k = 0; k < d.Siharai.Count; ++k) {
        d.Siharai.Id[k] = k == 0 ? -1 : r.i32();
        d.Siharai.Kingaku[k] = r.f64();
        d.Siharai.Hikazei[k] = static_cast<qint16>(r.below(2));
    }
    for (NippouKingakuList* l : {&d.Nyukin, &d.Hikidasi, &d.Urikake}) {
        l->Count = listCount(day, r);
        for (int k = 0; k < l->Count; ++k) {
            l->Id[k] = r.i32();
            l->Kingaku[k] = r.f64();
        }
    }
    d.Taiken.Count = listCount(day, r);
    for (int k = 0; k < d.Taiken.Count; ++k) {
        d.Taiken.Sougaku[k] = r.f64();
        d.Taiken.Zeinuki[k] = r.f64();
    }
    d.SiwakeMati = static_cast<qint16>(r.below(2));
    d.ZanKubun = static_cast<qint16>(r.below(3));
    // The lines' identities: above some given and deleted before.
    d.SaidaiGyouId = r.below(5);
    giveGyouIds(d);
    if (d.Siharai.Count > 0 && d.Urikake.Count > 0) std::swap(d.Siharai.GyouId[0], d.Urikake.GyouId[0]);
}

// Fills the shared month with varied values; `big` adds the days of 201,
// 101 and 102 attendees.
void fillMonth(quint32 seed, bool big)
{
    Gen r(seed);
    G().NippouJikyu = r.f64();
    G().NippouKoteihi = r.f64();
    for (int day = 1; day <= 31; ++day) fillDay(G().NippouData[day], day, big, r);
}

QString diffDay(const NippouDay& a, const NippouDay& b)
{
    Differ d;
    d.eq("Kingaku", a.Kingaku, b.Kingaku);
    d.eq("HiYobi", a.HiYobi, b.HiYobi);
    d.eq("Tenki", a.Tenki, b.Tenki);
    d.eq("Tantou", a.Tantou, b.Tantou);
    d.eq("Ninzu", a.Ninzu, b.Ninzu);
    d.eq("SyukkinId", a.SyukkinId, b.SyukkinId);
    d.eq("KinmuNaiyou", a.KinmuNaiyou, b.KinmuNaiyou);
    d.eq("Jikan", a.Jikan, b.Jikan);
    d.eq("Honsimei", a.Honsimei, b.Honsimei);
    d.eq("Entyou", a.Entyou, b.Entyou);
    d.eq("Jyonai", a.Jyonai, b.Jyonai);
    d.eq("Douhan", a.Douhan, b.Douhan);
    d.eq("Hibarai", a.Hibarai, b.Hibarai);
    d.eq("Yobi", a.Yobi, b.Yobi);
    d.eq("OrderSu", a.OrderSu, b.OrderSu);
    d.eq("OrderId", a.OrderId, b.OrderId);
    const std::pair<const char*, std::pair<const NippouBakkinList*, const NippouBakkinList*>> fines[] = {
        {"Tikoku", {&a.Tikoku, &b.Tikoku}},
        {"TouKekkin", {&a.TouKekkin, &b.TouKekkin}},
        {"MuKekkin", {&a.MuKekkin, &b.MuKekkin}}};
    for (const auto& [name, l] : fines) {
        Differ f;
        f.eq(".Count", l.first->Count, l.second->Count);
        f.eq(".Id", l.first->Id, l.second->Id);
        f.eq(".Value", l.first->Value, l.second->Value);
        if (!f.first().isEmpty() && d.first().isEmpty()) return name + f.first();
    }
    d.eq("SonotaBakkin.Count", a.SonotaBakkin.Count, b.SonotaBakkin.Count);
    d.eq("SonotaBakkin.Id", a.SonotaBakkin.Id, b.SonotaBakkin.Id);
    d.eq("SonotaBakkin.Naiyou", a.SonotaBakkin.Naiyou, b.SonotaBakkin.Naiyou);
    d.eq("SonotaBakkin.Bakkin", a.SonotaBakkin.Bakkin, b.SonotaBakkin.Bakkin);
    d.eq("Siharai.Count", a.Siharai.Count, b.Siharai.Count);
    d.eq("Siharai.Id", a.Siharai.Id, b.Siharai.Id);
    d.eq("Siharai.Kingaku", a.Siharai.Kingaku, b.Siharai.Kingaku);
    d.eq("Siharai.Hikazei", a.Siharai.Hikazei, b.Siharai.Hikazei);
    d.eq("Siharai.GyouId", a.Siharai.GyouId, b.Siharai.GyouId);
    const std::pair<const char*, std::pair<const NippouKingakuList*, const NippouKingakuList*>> banks[] = {
        {"Nyukin", {&a.Nyukin, &b.Nyukin}},
        {"Hikidasi", {&a.Hikidasi, &b.Hikidasi}},
        {"Urikake", {&a.Urikake, &b.Urikake}}};
    for (const auto& [name, l] : banks) {
        Differ f;
        f.eq(".Count", l.first->Count, l.second->Count);
        f.eq(".Id", l.first->Id, l.second->Id);
        f.eq(".Kingaku", l.first->Kingaku, l.second->Kingaku);
        f.eq(".GyouId", l.first->GyouId, l.second->GyouId);
        if (!f.first().isEmpty() && d.first().isEmpty()) return name + f.first();
    }
    d.eq("Taiken.Count", a.Taiken.Count, b.Taiken.Count);
    d.eq("Taiken.Sougaku", a.Taiken.Sougaku, b.Taiken.Sougaku);
    d.eq("Taiken.Zeinuki", a.Taiken.Zeinuki, b.Taiken.Zeinuki);
    d.eq("YobiS", a.YobiS, b.YobiS);
    d.eq("SiwakeMati", a.SiwakeMati, b.SiwakeMati);
    d.eq("ZanKubun", a.ZanKubun, b.ZanKubun);
    d.eq("SaidaiGyouId", a.SaidaiGyouId, b.SaidaiGyouId);
    return d.first();
}

void expectMonth(const Month& expected)
{
    for (int day = 1; day <= 31; ++day) {
        const QString diff = diffDay(G().NippouData[day], expected[day]);
        EXPECT_TRUE(diff.isEmpty()) << "day " << day << ": " << diff.toStdString();
    }
}

// Clears, in an expected day, what the trailing blocks `from` .. 16 hold:
// the lines' identities are then given in their order.
void dropBlocks(NippouDay& d, int from)
{
    if (from <= 1) d.Entyou.clear();
    if (from <= 2) d.KinmuNaiyou.clear();
    if (from <= 3) {
        d.Siharai.Count = 0;
        d.Siharai.Id.clear();
        d.Siharai.Kingaku.clear();
    }
    if (from <= 4) d.Siharai.Hikazei.clear();
    if (from <= 5) d.Nyukin = NippouKingakuList{};
    if (from <= 6) d.Hikidasi = NippouKingakuList{};
    if (from <= 7) d.Urikake = NippouKingakuList{};
    if (from <= 8) d.Taiken = NippouTaikenList{};
    if (from <= 9)
        for (int i = 25; i <= 40; ++i) d.Kingaku[i] = 0;
    for (int j = 0; j <= 200; ++j) {
        if (from <= 10)
            for (int k = 2; k <= 4; ++k) d.Yobi[j][k] = 0;
        for (int k = 0; k <= 100; ++k) {
            const bool inT11 = k <= 50;
            if ((inT11 && from <= 11) || (!inT11 && from <= 13)) {
                d.OrderSu[j][k] = 0;
                d.YobiS[j][k] = 0;
            }
        }
    }
    if (from <= 12) d.OrderId.fill(0);
    if (from <= 14) d.SiwakeMati = 0;
    if (from <= 15) {
        for (auto* ids : {&d.Siharai.GyouId, &d.Nyukin.GyouId, &d.Hikidasi.GyouId, &d.Urikake.GyouId}) ids->clear();
        d.SaidaiGyouId = 0;
        giveGyouIds(d);
    }
    if (from <= 16) d.ZanKubun = 0;
}

// The trailing blocks of the layout.
const std::vector<int> kBlocks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kEnd = 17;

// Line where each part of the file begins: [0] the base part, [t] block Tt
// (1..16), [kEnd] the end. Counted from the layout independently of the
// code.
std::vector<qsizetype> blockStarts(const Month& m)
{
    qsizetype sz[kEnd] = {};
    sz[0] = 2;
    for (int day = 1; day <= 31; ++day) {
        const NippouDay& d = m[day];
        const qsizetype n = d.Ninzu;
        sz[0] += 25 + 3 + 1 + 8 * n + 3 + 2 * (d.Tikoku.Count + d.TouKekkin.Count + d.MuKekkin.Count) + 1 +
                 3 * d.SonotaBakkin.Count;
        sz[1] += n;
        sz[2] += n;
        sz[3] += 1 + 2 * d.Siharai.Count;
        sz[4] += d.Siharai.Count;
        sz[5] += 1 + 2 * d.Nyukin.Count;
        sz[6] += 1 + 2 * d.Hikidasi.Count;
        sz[7] += 1 + 2 * d.Urikake.Count;
        sz[8] += 1 + 2 * d.Taiken.Count;
        sz[9] += 16;
        sz[10] += 3 * n;
        sz[11] += 101 * n;
        sz[12] += 101;
        sz[13] += 100 * n;
        sz[14] += 1;
        sz[15] += 2 + d.Siharai.Count + d.Nyukin.Count + d.Hikidasi.Count + d.Urikake.Count;
        sz[16] += 1;
    }
    std::vector<qsizetype> starts{0};
    for (int t = 0; t < kEnd; ++t) starts.push_back(starts.back() + sz[t]);
    return starts;
}

class NippouFile : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"本店"});
        path = drive.path() + "/vorndal/本店/20261.dat";
    }
    std::unique_ptr<Month> saved() const { return std::make_unique<Month>(G().NippouData); }
    QString path;
};

} // namespace

TEST_F(NippouFile, FullMonthRoundTripsFieldByField)
{
    fillMonth(1, true);
    const double jikyu = G().NippouJikyu, koteihi = G().NippouKoteihi;
    const auto expected = saved();
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);

    fillMonth(2, true); // another store's month in memory
    ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
    EXPECT_TRUE(same(G().NippouJikyu, jikyu));
    EXPECT_TRUE(same(G().NippouKoteihi, koteihi));
    expectMonth(*expected);

    ASSERT_TRUE(hozonNippou(path));
    EXPECT_EQ(readBytes(path), bytes) << "a second save gives the same file";
    EXPECT_EQ(lineCount(bytes), blockStarts(*expected).back());
}

TEST_F(NippouFile, AttendeeRowsPast101KeepOrderCountsAndLaterDays)
{
    // Rows 101..200 of a full day carry order counts and spare values, and
    // the days after it are not lost.
    fillMonth(3, true);
    NippouDay& full = G().NippouData[2];
    ASSERT_EQ(full.Ninzu, 201);
    full.OrderSu[200][100] = 7.5f;
    full.YobiS[200][100] = -2.25f;
    G().NippouData[31].Tenki = 4;
    ASSERT_TRUE(hozonNippou(path));
    clearNippouData();
    ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[2].OrderSu[200][100], 7.5f);
    EXPECT_EQ(G().NippouData[2].YobiS[200][100], -2.25f);
    EXPECT_EQ(G().NippouData[31].Tenki, 4);
}

TEST_F(NippouFile, SpareValuesStayWithTheirDay)
{
    // Row 0 of day 10 and of day 11 hold different spare values; a load and
    // a save give each day its own back, and the file comes back unchanged.
    fillMonth(4, false);
    G().NippouData[10].YobiS[0][5] = 1.5f;
    G().NippouData[11].YobiS[0][5] = 2.5f;
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray first = readBytes(path);
    ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].YobiS[0][5], 1.5f);
    EXPECT_EQ(G().NippouData[11].YobiS[0][5], 2.5f);
    ASSERT_TRUE(hozonNippou(path));
    EXPECT_EQ(readBytes(path), first);
}

TEST_F(NippouFile, ShortFileEndingBeforeEachTrailingBlockLoads)
{
    fillMonth(5, false);
    const auto full = saved();
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(*full);
    ASSERT_EQ(lineCount(bytes), starts[kEnd]);

    for (int t : kBlocks) {
        SCOPED_TRACE(t);
        writeBytes(path, firstLines(bytes, starts[t]));
        fillMonth(6, true); // what was loaded before must not survive
        ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
        auto expected = std::make_unique<Month>(*full);
        for (int day = 1; day <= 31; ++day) dropBlocks((*expected)[day], t);
        expectMonth(*expected);
    }
    EXPECT_TRUE(drive.damagedNotices.isEmpty());
}

TEST_F(NippouFile, FileCutInsideEachTrailingBlockIsDamaged)
{
    // Cut halfway through a block: not an older file but a damaged one; a
    // copy is kept and the month values are not left over.
    fillMonth(11, false);
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(G().NippouData);
    for (int t : kBlocks) {
        SCOPED_TRACE(t);
        const QByteArray cut = firstLines(bytes, (starts[t] + starts[t + 1]) / 2);
        writeBytes(path, cut);
        G().NippouJikyu = 1200;
        EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);
        EXPECT_EQ(G().NippouJikyu, 0);
    }
    EXPECT_EQ(drive.damagedNotices.size(), qsizetype(kBlocks.size()));
}

// What each day's 前日残現金 is (T16) is one of three values: another, or
// text where the number stands, is damage (a copy kept aside), never read
// as one of them.
TEST_F(NippouFile, TheKindOfACarriedBalanceBeyondItsValuesIsDamage)
{
    fillMonth(12, false);
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);
    const qsizetype fifth = blockStarts(G().NippouData)[16] + 4; // day 5's line of T16
    const QByteArray head = firstLines(bytes, fifth), tail = bytes.mid(firstLines(bytes, fifth + 1).size());
    const char* bad[] = {"3", "-1", "typed"};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        writeBytes(path, head + b + "\r\n" + tail);
        EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);
    }
    EXPECT_EQ(drive.damagedNotices.size(), 3);
}

TEST_F(NippouFile, FileEndingInsideTheBasePartIsDamaged)
{
    fillMonth(7, false);
    ASSERT_TRUE(hozonNippou(path));
    const auto starts = blockStarts(G().NippouData);
    writeBytes(path, firstLines(readBytes(path), starts[1] - 1));
    EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);
    EXPECT_EQ(drive.damagedNotices, QStringList{path});
}

TEST_F(NippouFile, CountsPastTheirBound)
{
    // An empty month's base part, then day 1's payouts (T3) with 60 lines:
    // the 51 that fit stay, the count is cut to them, the read fails, and a
    // save writes a consistent file.
    clearNippouData();
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray base = firstLines(readBytes(path), blockStarts(G().NippouData)[3]);
    QByteArray file = base + "60\r\n";
    for (int k = 0; k < 60; ++k) file += QByteArray::number(k) + "\r\n" + QByteArray::number(k) + ".5\r\n";
    writeBytes(path, file);
    fillMonth(8, false);
    ASSERT_EQ(yomiNippou(path), ReadStatus::Damaged);
    const NippouSiharaiList& s = G().NippouData[1].Siharai;
    EXPECT_EQ(s.Count, 51);
    EXPECT_EQ(s.Id[50], 50);
    EXPECT_EQ(s.Kingaku[50], 50.5);
    EXPECT_EQ(G().NippouData[2].Siharai.Count, 0);
    EXPECT_EQ(G().NippouData[1].Nyukin.Count, 0);
    drive.saveOverDamagedAnswer = true; // the saves over the damaged file allowed
    ASSERT_TRUE(hozonNippou(path));
    ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[1].Siharai.Count, 51);
    EXPECT_EQ(G().NippouData[1].Siharai.Kingaku[50], 50.5);

    // 202 attendees in the base part: the read fails, and no count in
    // memory reaches past its table.
    QByteArray attendees = lines({"0", "0"});
    attendees += repeatLine("0", 28) + "202\r\n" + repeatLine("1", 8 * 202);
    writeBytes(path, attendees);
    EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);
    EXPECT_LE(G().NippouData[1].Ninzu, 201);
    EXPECT_TRUE(hozonNippou(path)); // and a careless save cannot run past the table
}

TEST_F(NippouFile, MissingFileClearsTheDaysAndTheMonthValues)
{
    fillMonth(9, false);
    G().NippouJikyu = 1500;
    EXPECT_EQ(yomiNippou(drive.path() + "/vorndal/本店/20262.dat"), ReadStatus::Missing);
    auto empty = std::make_unique<NippouDay>();
    for (int day = 0; day <= 31; ++day) EXPECT_EQ(diffDay(G().NippouData[day], *empty), QString()) << day;
    EXPECT_EQ(G().NippouJikyu, 0); // never another store's or month's value
}

TEST_F(NippouFile, ClearingLeavesNothingBehind)
{
    Gen r(10);
    auto d = std::make_unique<NippouDay>();
    fillDay(*d, 6, true, r);
    for (int j = 0; j <= 200; ++j) d->YobiS[j][0] = 3.0f;
    clearNippouDay(*d);
    auto empty = std::make_unique<NippouDay>();
    EXPECT_EQ(diffDay(*d, *empty), QString());
}

TEST_F(NippouFile, EmptyDayStoresOnlyItsOrderItemIds)
{
    // Day 1 has no attendees: no rows in 6, T1, T2, T10, T11, T13, but its
    // 101 order-item IDs in T12.
    clearNippouData();
    for (int k = 0; k <= 100; ++k) G().NippouData[1].OrderId[k] = k + 1;
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(G().NippouData);
    EXPECT_EQ(lineCount(bytes), starts[kEnd]);
    EXPECT_EQ(starts[13] - starts[12], 31 * 101);
    const QByteArray t12 = bytes.mid(firstLines(bytes, starts[12]).size());
    EXPECT_TRUE(t12.startsWith("1\r\n2\r\n3\r\n"));
}

TEST(NippouOrderColumn, FindsTheFirstColumnOfAnItemById)
{
    auto day = std::make_unique<NippouDay>();
    day->OrderId[0] = 7;
    day->OrderId[1] = 3;
    day->OrderId[2] = 3;
    for (int k = 3; k <= 100; ++k) day->OrderId[k] = 1000 + k;
    struct Case {
        qint32 id;
        int column;
    };
    const Case cases[] = {{7, 0}, {3, 1}, {1100, 100}, {2, -1}, {70000, -1}};
    for (const Case& c : cases) EXPECT_EQ(orderColumn(*day, c.id), c.column) << c.id;
}

TEST_F(NippouFile, LayoutValueByValue)
{
    // Day 1 holds one attendee and one line in every list, each value
    // telling its field; days 2..31 are empty.
    clearNippouData();
    auto& g = G();
    g.NippouJikyu = 1800.5;
    g.NippouKoteihi = -3;
    NippouDay& d = g.NippouData[1];
    for (int i = 0; i <= 40; ++i) d.Kingaku[i] = i + 0.5;
    d.HiYobi = 901;
    d.Tenki = 2;
    d.Tantou = 903;
    d.Ninzu = 1;
    d.SyukkinId[0] = 1001;
    d.KinmuNaiyou[0] = "A20:00～01:00";
    d.Jikan[0] = 1.25;
    d.Honsimei[0] = 2.25;
    d.Jyonai[0] = 3.25;
    d.Douhan[0] = 4.25;
    d.Hibarai[0] = 5.25;
    d.Entyou[0] = 8.25;
    for (int k = 0; k <= 4; ++k) d.Yobi[0][k] = 6 + k;
    for (int k = 0; k <= 100; ++k) {
        d.OrderSu[0][k] = k + 0.75f;
        d.YobiS[0][k] = -static_cast<float>(k);
        d.OrderId[k] = 3000 + k;
    }
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 1101;
    d.Tikoku.Value[0] = 1102;
    d.TouKekkin.Count = 1;
    d.TouKekkin.Id[0] = 1201;
    d.TouKekkin.Value[0] = 1202;
    d.MuKekkin.Count = 1;
    d.MuKekkin.Id[0] = 1301;
    d.MuKekkin.Value[0] = 1302;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 1401;
    d.SonotaBakkin.Naiyou[0] = "ﾄﾞﾘﾝｸ";
    d.SonotaBakkin.Bakkin[0] = 1403;
    d.Siharai.Count = 1;
    d.Siharai.Id[0] = -1;
    d.Siharai.Kingaku[0] = 1502.5;
    d.Siharai.Hikazei[0] = 1;
    d.Nyukin.Count = 1;
    d.Nyukin.Id[0] = 1601;
    d.Nyukin.Kingaku[0] = 1602.5;
    d.Hikidasi.Count = 1;
    d.Hikidasi.Id[0] = 1701;
    d.Hikidasi.Kingaku[0] = 1702.5;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 1801;
    d.Urikake.Kingaku[0] = 1802.5;
    d.Siharai.GyouId[0] = 4;
    d.Nyukin.GyouId[0] = 1;
    d.Hikidasi.GyouId[0] = 6;
    d.Urikake.GyouId[0] = 2;
    d.SaidaiGyouId = 7;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 1901.5;
    d.Taiken.Zeinuki[0] = 1902.5;
    d.SiwakeMati = 1;
    d.ZanKubun = 2;
    ASSERT_TRUE(hozonNippou(path));

    QStringList v{"1800.5", "-3"};
    auto zeros = [&](int n) {
        for (int i = 0; i < n; ++i) v << "0";
    };
    for (int i = 0; i <= 24; ++i) v << QString::number(i + 0.5);
    v << "901" << "2" << "903" << "1";
    v << "1001" << "1.25" << "2.25" << "3.25" << "4.25" << "5.25" << "6" << "7";
    v << "1" << "1101" << "1102" << "1" << "1201" << "1202" << "1" << "1301" << "1302";
    v << "1" << "1401" << "ﾄﾞﾘﾝｸ" << "1403";
    zeros(30 * 33);                                  // days 2..31
    v << "8.25";                                     // T1
    v << "A20:00～01:00";                            // T2
    v << "1" << "-1" << "1502.5";                    // T3
    zeros(30);
    v << "1";                                        // T4
    for (const char* id : {"1601", "1701", "1801"}) { // T5..T7
        v << "1" << id << QString::number(QString(id).toInt() + 1.5);
        zeros(30);
    }
    v << "1" << "1901.5" << "1902.5";                // T8
    zeros(30);
    for (int i = 25; i <= 40; ++i) v << QString::number(i + 0.5); // T9
    zeros(30 * 16);
    v << "8" << "9" << "10";                         // T10
    for (int k = 0; k <= 50; ++k) v << QString::number(k + 0.75); // T11
    for (int k = 1; k <= 50; ++k) v << QString::number(-k);
    for (int k = 0; k <= 100; ++k) v << QString::number(3000 + k); // T12
    zeros(30 * 101);
    for (int k = 51; k <= 100; ++k) v << QString::number(k + 0.75); // T13
    for (int k = 51; k <= 100; ++k) v << QString::number(-k);
    v << "1";                                        // T14
    zeros(30);
    v << "5" << "4" << "1" << "6" << "2" << "7";     // T15
    for (int day = 2; day <= 31; ++day) v << "1" << "0";
    v << "2";                                        // T16
    zeros(30);
    EXPECT_EQ(readBytes(path), ownBytes(lines(v)));
}

// The lines' identities (T15) are read whole: a count out of range, an
// identity that is none (0, beyond the day's largest, given twice) or text
// where a number stands is damage, told and kept aside; a file that ends
// before the block is an older one, whose lines take identities in their
// order, the same at every read, and keep them once written.
TEST_F(NippouFile, TheLinesIdentitiesAreReadWhole)
{
    clearNippouData();
    NippouDay& d = G().NippouData[1];
    d.Siharai.Count = 2;
    d.Siharai.Kingaku[0] = 1000;
    d.Siharai.Kingaku[1] = 1000;
    d.Urikake.Count = 1;
    d.Urikake.Kingaku[0] = 500;
    d.Siharai.GyouId[0] = 7;
    d.Siharai.GyouId[1] = 3;
    d.Urikake.GyouId[0] = 5;
    d.SaidaiGyouId = 8;
    ASSERT_TRUE(hozonNippou(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(G().NippouData);
    const QByteArray head = firstLines(bytes, starts[15]);
    const QByteArray otherDays = repeatLine("1\r\n0", 30);
    const QByteArray t16 = repeatLine("0", 31); // no 前日残現金 told
    ASSERT_EQ(bytes, head + lines({"4", "7", "3", "5", "8"}) + otherDays + t16);

    const struct {
        const char* what;
        QStringList day1;
    } damaged[] = {
        {"a count out of range", {"3", "7", "3", "8"}},
        {"a count beyond the lines", {"5", "7", "3", "5", "9", "8"}},
        {"an identity of 0", {"4", "0", "3", "5", "8"}},
        {"an identity beyond the day's largest", {"4", "9", "3", "5", "8"}},
        {"an identity given twice", {"4", "7", "7", "5", "8"}},
        {"text where a number stands", {"4", "7", "abc", "5", "8"}},
        {"a negative count", {"-1", "8"}},
        {"a largest identity beyond any a day gives", {"4", "7", "3", "5", "1073741825"}},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        writeBytes(path, head + lines(c.day1) + otherDays);
        drive.damagedNotices.clear();
        EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);
        EXPECT_EQ(drive.damagedNotices, QStringList{path});
    }
    // Cut short inside the block.
    writeBytes(path, head + lines({"4", "7", "3"}));
    EXPECT_EQ(yomiNippou(path), ReadStatus::Damaged);

    // None kept for the day (a count of 0), or no block at all: the lines
    // take identities in their order, payouts first.
    for (const QByteArray& older : {head + lines({"0"}) + otherDays, head}) {
        writeBytes(path, older);
        for (int read = 0; read < 2; ++read) {
            ASSERT_EQ(yomiNippou(path), ReadStatus::Ok);
            const NippouDay& r = G().NippouData[1];
            EXPECT_EQ(r.Siharai.GyouId[0], 1);
            EXPECT_EQ(r.Siharai.GyouId[1], 2);
            EXPECT_EQ(r.Urikake.GyouId[0], 3);
            EXPECT_EQ(r.SaidaiGyouId, 3);
        }
        ASSERT_TRUE(hozonNippou(path));
        EXPECT_EQ(readBytes(path), head + lines({"4", "1", "2", "3", "3"}) + otherDays + t16);
    }
}
