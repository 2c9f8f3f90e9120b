// The journal month file <YM>u.dat.
#include "MonthFiles.h"
#include "MonthFilesTestUtil.h"
#include "TestSupport.h"

#include <functional>
#include <memory>
#include <vector>

using namespace mft;

namespace {

using Month = Arr<SiwakeDay, 31>;

// One entry of each kind, as the journal and the sales report make them:
// {kind, payee kind, payee ID, payer kind, payer ID, exempt}.
struct Kind {
    qint16 kubun, toKubun;
    qint32 toId;
    qint16 fromKubun;
    qint32 fromId;
    qint16 hikazei;
};
const Kind kKinds[] = {
    {0, 0, 0, 0, 0, 0},   // no kind chosen
    {1, 1, 17, 2, 0, 0},  // payment to a supplier from the store
    {1, 1, -1, 2, 0, 0},  // payment to a payee outside the supplier list
    {2, 2, 0, 2, 1, 0},   // receipt from the head office
    {3, 2, 0, 4, 31, 1},  // withdrawal from a bank account
    {4, 4, 32, 2, 0, 1},  // deposit into a bank account
};

void fillDay(SiwakeDay& d, int day, Gen& r)
{
    clearSiwakeDay(d);
    d.Kensu = day == 1 ? 0 : day == 2 ? 401 : static_cast<qint16>(1 + r.below(8));
    for (int e = 0; e < d.Kensu; ++e) {
        const Kind& k = kKinds[e % 6];
        d.Kubun[e] = k.kubun;
        d.ToKubun[e] = k.toKubun;
        d.ToId[e] = k.toId;
        d.FromKubun[e] = k.fromKubun;
        d.FromId[e] = k.fromId;
        d.Hikazei[e] = k.hikazei;
        d.Kingaku[e] = r.f64();
        d.Zei[e] = r.f64();
        d.KamokuId[e] = r.i32();
        d.HojoId[e] = r.i32();
        d.Bikou[e] = r.text();
        d.NippouGyou[e] = static_cast<qint16>(e % 3 == 0 ? 0 : 100 + r.below(900));
        d.NippouNaiyou[e] = e % 3 == 0 ? QString() : r.text();
        d.NippouGyouId[e] = e % 3 == 0 ? 0 : day * 1000 + e;
    }
    // What the sales report booked: kept on every other day, up to its bound.
    d.Kiroku = day % 2 == 0 ? 1 : 0;
    d.KirokuKensu = day == 2 ? kKirokuMax : d.Kiroku == 1 ? static_cast<qint16>(r.below(4)) : 0;
    for (int k = 0; k < d.KirokuKensu; ++k) {
        d.KirokuGyou[k] = static_cast<qint16>(100 + r.below(900));
        d.KirokuNaiyou[k] = r.text();
        d.KirokuGyouId[k] = day * 1000 - k;
    }
    d.GyouIdKiroku = day % 4 == 0 ? kGyouIdKept : kGyouIdNone;
}

void fillMonth(quint32 seed)
{
    Gen r(seed);
    for (int day = 1; day <= 31; ++day) fillDay(G().SiwakeData[day], day, r);
}

QString diffDay(const SiwakeDay& a, const SiwakeDay& b)
{
    Differ d;
    d.eq("Kensu", a.Kensu, b.Kensu);
    d.eq("ToKubun", a.ToKubun, b.ToKubun);
    d.eq("ToId", a.ToId, b.ToId);
    d.eq("Kingaku", a.Kingaku, b.Kingaku);
    d.eq("Zei", a.Zei, b.Zei);
    d.eq("Kubun", a.Kubun, b.Kubun);
    d.eq("FromKubun", a.FromKubun, b.FromKubun);
    d.eq("FromId", a.FromId, b.FromId);
    d.eq("KamokuId", a.KamokuId, b.KamokuId);
    d.eq("HojoId", a.HojoId, b.HojoId);
    d.eq("Bikou", a.Bikou, b.Bikou);
    d.eq("Hikazei", a.Hikazei, b.Hikazei);
    d.eq("NippouGyou", a.NippouGyou, b.NippouGyou);
    d.eq("NippouNaiyou", a.NippouNaiyou, b.NippouNaiyou);
    d.eq("Kiroku", a.Kiroku, b.Kiroku);
    d.eq("KirokuKensu", a.KirokuKensu, b.KirokuKensu);
    d.eq("KirokuGyou", a.KirokuGyou, b.KirokuGyou);
    d.eq("KirokuNaiyou", a.KirokuNaiyou, b.KirokuNaiyou);
    d.eq("NippouGyouId", a.NippouGyouId, b.NippouGyouId);
    d.eq("KirokuGyouId", a.KirokuGyouId, b.KirokuGyouId);
    d.eq("GyouIdKiroku", a.GyouIdKiroku, b.GyouIdKiroku);
    return d.first();
}

void expectMonth(const Month& expected)
{
    for (int day = 0; day <= 31; ++day) {
        const QString diff = diffDay(G().SiwakeData[day], expected[day]);
        EXPECT_TRUE(diff.isEmpty()) << "day " << day << ": " << diff.toStdString();
    }
}

void dropBlocks(SiwakeDay& d, int from)
{
    if (from <= 1) d.HojoId.clear();
    if (from <= 2) d.Bikou.clear();
    if (from <= 3) d.Hikazei.clear();
    if (from <= 4) d.Kubun.clear();
    if (from <= 5) {
        d.ToKubun.clear();
        d.FromKubun.clear();
    }
    if (from <= 6) d.Zei.clear();
    if (from <= 7) d.NippouGyou.clear();
    if (from <= 8) d.NippouNaiyou.clear();
    if (from <= 9) {
        // No record kept: a day of a journal an older program wrote.
        d.Kiroku = kKirokuOlder;
        d.KirokuKensu = 0;
        d.KirokuGyou.clear();
        d.KirokuNaiyou.clear();
    }
    if (from <= 10) {
        // The lines named by their places: an earlier build's.
        d.GyouIdKiroku = kGyouIdNone;
        d.NippouGyouId.clear();
        d.KirokuGyouId.clear();
    }
}

// Line where block 1 and T1..T10 begin, and the end.
std::vector<qsizetype> blockStarts(const Month& m)
{
    qsizetype entries = 0, booked = 0;
    for (int day = 1; day <= 31; ++day) {
        entries += m[day].Kensu;
        booked += m[day].KirokuKensu;
    }
    const qsizetype perEntry[9] = {4, 1, 1, 1, 1, 2, 1, 1, 1};
    std::vector<qsizetype> starts{0, 31 + 4 * entries};
    for (int t = 1; t <= 8; ++t) starts.push_back(starts.back() + perEntry[t] * entries);
    starts.push_back(starts.back() + 2 * 31 + 2 * booked); // T9: mark and count per day, two values per line
    starts.push_back(starts.back() + 31 + entries + booked); // T10: mark per day, an identity per entry and line
    return starts;
}

class SiwakeFile : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"本店"});
        path = drive.path() + "/vorndal/本店/20263u.dat";
    }
    QString path;
};

} // namespace

TEST_F(SiwakeFile, MonthWithEveryEntryKindRoundTrips)
{
    fillMonth(1);
    const auto expected = std::make_unique<Month>(G().SiwakeData);
    ASSERT_TRUE(hozonSiwake(path));
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(lineCount(bytes), blockStarts(*expected).back());

    fillMonth(2);
    ASSERT_EQ(yomiSiwake(path), ReadStatus::Ok);
    expectMonth(*expected);
    EXPECT_EQ(G().SiwakeData[3].ToKubun[2], 1);
    EXPECT_EQ(G().SiwakeData[3].ToId[2], -1);
    ASSERT_TRUE(hozonSiwake(path));
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(SiwakeFile, ShortFileEndingBeforeEachTrailingBlockLoads)
{
    fillMonth(3);
    const auto full = std::make_unique<Month>(G().SiwakeData);
    ASSERT_TRUE(hozonSiwake(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(*full);
    for (int t = 1; t <= 10; ++t) {
        SCOPED_TRACE(t);
        writeBytes(path, firstLines(bytes, starts[t]));
        fillMonth(4);
        ASSERT_EQ(yomiSiwake(path), ReadStatus::Ok);
        auto expected = std::make_unique<Month>(*full);
        for (int day = 1; day <= 31; ++day) dropBlocks((*expected)[day], t);
        expectMonth(*expected);
        // Written back, the month still tells its days for an older program's.
        ASSERT_TRUE(hozonSiwake(path));
        fillMonth(4);
        ASSERT_EQ(yomiSiwake(path), ReadStatus::Ok);
        expectMonth(*expected);
    }
    writeBytes(path, firstLines(bytes, starts[1] - 1));
    EXPECT_EQ(yomiSiwake(path), ReadStatus::Damaged);
}

TEST_F(SiwakeFile, FileCutInsideEachTrailingBlockIsDamaged)
{
    fillMonth(6);
    ASSERT_TRUE(hozonSiwake(path));
    const QByteArray bytes = readBytes(path);
    const auto starts = blockStarts(G().SiwakeData);
    for (int t = 1; t <= 10; ++t) {
        SCOPED_TRACE(t);
        writeBytes(path, firstLines(bytes, (starts[t] + starts[t + 1]) / 2));
        EXPECT_EQ(yomiSiwake(path), ReadStatus::Damaged);
    }
}

TEST_F(SiwakeFile, EmptyMonthAndCountPastItsBound)
{
    // A month without entries: one 0 per day, then per day no booking kept.
    for (SiwakeDay& d : G().SiwakeData) d.Kensu = 0;
    ASSERT_TRUE(hozonSiwake(path));
    EXPECT_EQ(readBytes(path), repeatLine("0", 31 + 3 * 31));

    writeBytes(path, "402\r\n" + repeatLine("1", 4 * 402));
    EXPECT_EQ(yomiSiwake(path), ReadStatus::Damaged);
    EXPECT_LE(G().SiwakeData[1].Kensu, 401);
    drive.saveOverDamagedAnswer = true; // the save over the damaged file allowed
    EXPECT_TRUE(hozonSiwake(path));
}

TEST_F(SiwakeFile, ClearingLeavesNothingBehind)
{
    Gen r(5);
    auto d = std::make_unique<SiwakeDay>();
    fillDay(*d, 2, r);
    clearSiwakeDay(*d);
    auto empty = std::make_unique<SiwakeDay>();
    EXPECT_EQ(diffDay(*d, *empty), QString());
}

TEST_F(SiwakeFile, LayoutValueByValue)
{
    // Days 1 and 3 hold one entry each whose values tell their field.
    for (SiwakeDay& d : G().SiwakeData) clearSiwakeDay(d);
    for (int day : {1, 3}) {
        SiwakeDay& d = G().SiwakeData[day];
        d.Kensu = 1;
        d.ToId[0] = day * 100 + 1;
        d.Kingaku[0] = day * 100 + 2.5;
        d.FromId[0] = day * 100 + 3;
        d.KamokuId[0] = day * 100 + 4;
        d.HojoId[0] = day * 100 + 5;
        d.Bikou[0] = QString("備考%1").arg(day);
        d.Hikazei[0] = 1;
        d.Kubun[0] = 4;
        d.ToKubun[0] = 4;
        d.FromKubun[0] = 2;
        d.Zei[0] = day * 100 + 9.5;
        d.NippouGyou[0] = qint16(day * 100);
        d.NippouNaiyou[0] = QString("1/2/0/1/%1/3000/0/5/0/").arg(day);
        d.NippouGyouId[0] = day * 10 + 7;
    }
    // The 3rd keeps its booking: the line and one its entry was deleted of.
    SiwakeDay& kept = G().SiwakeData[3];
    kept.Kiroku = 1;
    kept.KirokuKensu = 2;
    kept.KirokuGyou[0] = 300;
    kept.KirokuNaiyou[0] = "1/2/0/1/3/3000/0/5/0/";
    kept.KirokuGyou[1] = 101;
    kept.KirokuNaiyou[1] = "-1/2/0/1/20/800/0/0/0/";
    kept.KirokuGyouId[0] = 37;
    kept.KirokuGyouId[1] = 4;
    kept.GyouIdKiroku = kGyouIdKept;
    ASSERT_TRUE(hozonSiwake(path));
    QStringList v;
    auto days = [&](const std::function<void(int)>& entry, bool counts) {
        for (int day = 1; day <= 31; ++day) {
            const bool has = day == 1 || day == 3;
            if (counts) v << (has ? "1" : "0");
            if (has) entry(day);
        }
    };
    days(
        [&](int d) {
            v << QString::number(d * 100 + 1) << QString::number(d * 100 + 2.5) << QString::number(d * 100 + 3)
              << QString::number(d * 100 + 4);
        },
        true);
    days([&](int d) { v << QString::number(d * 100 + 5); }, false);         // T1
    days([&](int d) { v << QString("備考%1").arg(d); }, false);             // T2
    days([&](int) { v << "1"; }, false);                                   // T3
    days([&](int) { v << "4"; }, false);                                   // T4
    days([&](int) { v << "4" << "2"; }, false);                            // T5
    days([&](int d) { v << QString::number(d * 100 + 9.5); }, false);       // T6
    days([&](int d) { v << QString::number(d * 100); }, false);             // T7
    days([&](int d) { v << QString("1/2/0/1/%1/3000/0/5/0/").arg(d); }, false); // T8
    for (int day = 1; day <= 31; ++day) {                                       // T9
        if (day != 3) {
            v << "0" << "0";
            continue;
        }
        v << "1" << "2" << "300" << "1/2/0/1/3/3000/0/5/0/" << "101" << "-1/2/0/1/20/800/0/0/0/";
    }
    for (int day = 1; day <= 31; ++day) { // T10
        if (day == 1) v << "0" << "17";
        else if (day == 3) v << "1" << "37" << "37" << "4";
        else v << "0";
    }
    EXPECT_EQ(readBytes(path), ownBytes(lines(v)));
}

// The mark of T10 is 0 or 1: any other value is damage.
TEST_F(SiwakeFile, AnIdentityMarkOutOfRangeIsDamage)
{
    for (SiwakeDay& d : G().SiwakeData) clearSiwakeDay(d);
    ASSERT_TRUE(hozonSiwake(path));
    const QByteArray bytes = readBytes(path);
    ASSERT_TRUE(bytes.endsWith(repeatLine("0", 31)));
    writeBytes(path, bytes.left(bytes.size() - 31 * 3) + "2\r\n" + repeatLine("0", 30));
    EXPECT_EQ(yomiSiwake(path), ReadStatus::Damaged);
}
