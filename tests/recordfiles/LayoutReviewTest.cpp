// Literal layouts of the record files, value by value.
//
// Each test walks a file's layout in file order, giving every stored field
// a value of its own and noting the text that value must have in the file.
// The writer must produce exactly those lines; the reader, given those
// lines, must put every value back where it came from (checked by writing
// again, which is only the same when every value landed in its own field).
// Round trips alone would not notice a layout that agrees with itself but
// not with the data folders already in use.
//
// Value forms show a wrong declared type: int32 fields get values beyond
// 16 bits, float32 fields short decimals (written as float64 they would
// carry many more digits), float64 fields twelve significant digits (a
// float32 cannot hold them).
#include "LookupFiles.h"
#include "PasswFile.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <memory>

namespace {

// Fills fields in file order and keeps the line each must become. One counter runs through the
// field types, so no two fields filled by i, l, s, d or t share a text and a swapped pair shows;
// count alone leaves it as it is. The parameters are non-const references, which convert nothing:
// a field of another type than its method's does not compile. Call the methods in exactly the
// order of the file, for the order of values is the expected layout.
class Walk {
public:
    QStringList values;

    // Step 7 gives 7. A walk must stay within 32767 steps, or the cast no longer holds the
    // counter.
    void i(qint16& f)
    {
        f = static_cast<qint16>(++m_n);
        values << QString::number(f);
    }
    // Step 7 gives 100007, which stored in 16 bits would come out as another number.
    void l(qint32& f)
    {
        f = 100000 + ++m_n;
        values << QString::number(f);
    }
    // The text is made first and the float parsed from it, so the expected line is the short form,
    // "7.1" at step 7, and not the longer digits of that float widened to a double.
    void s(float& f)
    {
        const QString t = QString("%1.1").arg(++m_n);
        f = t.toFloat();
        values << t;
    }
    // Step 12 gives "12.0123456789", parsed from the text as in s, so the writer must print enough
    // digits to give the same line back.
    void d(double& f)
    {
        const QString t = QString("%1.0123456789").arg(++m_n);
        f = t.toDouble();
        values << t;
    }
    // The leading character is not ASCII, so each text also depends on the encoding of the file.
    void t(QString& f)
    {
        f = QString("値%1").arg(++m_n);
        values << f;
    }
    // Takes its integer type from the field. The caller must walk exactly n rows for it, as the
    // reader goes by this number to know how many follow.
    template <class C>
    void count(C& f, int n)
    {
        f = static_cast<C>(n);
        values << QString::number(n);
    }

private:
    int m_n = 0;
};

// Where a file first departs from the expected values, for the failure message.
std::string firstDifference(const QByteArray& bytes, const QStringList& values)
{
    // Each line ends in a line break, so the split leaves an empty piece after the last: two lines
    // give three pieces, hence the got.size() - 1 below.
    const QStringList got = decodeRecordBytes(bytes).split("\r\n");
    // A file that ends early is caught before got[k] runs past its end. If each expected value is
    // there, the two line counts are given instead, which shows lines left over. The arg with two
    // texts puts both in at once, so a % inside a value is not taken for a marker.
    for (qsizetype k = 0; k < values.size(); ++k)
        if (k >= got.size() || got[k] != values[k])
            return QString("value %1: expected \"%2\", file has \"%3\"")
                .arg(k)
                .arg(values[k], k < got.size() ? got[k] : QString("(end)"))
                .toStdString();
    return QString("file has %1 lines, expected %2").arg(got.size() - 1).arg(values.size()).toStdString();
}

class LayoutReview : public DriveTest {
protected:
    void SetUp() override
    {
        // The store needs both its name in the state and its folder on the drive: the tests of
        // store files ask for their paths by store number 0.
        G().TenpoName[0] = "本店";
        drive.makeRoot({"本店"});
    }

    // The writer gives exactly the walked lines; reading those lines and
    // writing again gives them once more.
    void expectLayout(const QString& path, bool (*hozon)(const QString&), ReadStatus (*yomi)(const QString&),
                      void (*clear)(), const QStringList& values)
    {
        // Made from the walked values without the writer, so it can both judge the writer and feed
        // the reader.
        const QByteArray expected = ownBytes(lines(values));
        // A failed ASSERT leaves only this helper; the checks a test makes after its call still
        // run.
        ASSERT_TRUE(hozon(path));
        EXPECT_TRUE(readBytes(path) == expected)
            << path.toStdString() << ": " << firstDifference(readBytes(path), values);
        // Without this, a value the reader skipped would still stand from the walk and be written
        // again as if it had been read.
        clear();
        // The reader gets the expected lines even where the writer's differed above. What it loads
        // stays in the state, for the caller to check further.
        writeBytes(path, expected);
        ASSERT_EQ(yomi(path), ReadStatus::Ok) << path.toStdString();
        ASSERT_TRUE(hozon(path));
        EXPECT_TRUE(readBytes(path) == expected)
            << path.toStdString() << " read and written again: " << firstDifference(readBytes(path), values);
    }
};

} // namespace

TEST_F(LayoutReview, RootLists)
{
    SharedState& g = G();
    {
        Walk w;
        // The order of this list is the order of the lines: IdKojin gets 100001 and IdFrt, the
        // tenth, 100010.
        for (qint32* c : {&g.IdKojin, &g.IdTenpo, &g.IdKanri, &g.IdKinmu, &g.IdSiire, &g.IdTekiyou, &g.IdTy,
                          &g.IdYobi, &g.IdKouza, &g.IdFrt})
            w.l(*c);
        expectLayout(rootFile("ttid.dat"), hozonTtid, yomiTtid, clearTtid, w.values);
    }
    {
        Walk w;
        w.count(g.TenpoCount, 2);
        // The rows are passed over three times, not once: names with ids, then addresses, then
        // TenpoYubin. The comma operator works from left to right, so the steps on one line keep
        // their order.
        for (int r = 0; r < 2; ++r) w.t(g.TenpoName[r]), w.l(g.TenpoId[r]);
        for (int r = 0; r < 2; ++r) {
            w.t(g.TenpoAdr1[r]), w.t(g.TenpoAdr2[r]), w.t(g.TenpoAdr3[r]);
            w.t(g.TenpoBanti[r]), w.t(g.TenpoTel[r]), w.t(g.TenpoFax[r]);
        }
        for (int r = 0; r < 2; ++r) w.t(g.TenpoYubin[r]);
        expectLayout(rootFile("misena.dat"), hozonMisena, yomiMisena, clearMisena, w.values);
        // Looks at the field itself as read back: 4 + 12 + 2 steps make it 値18.
        EXPECT_EQ(g.TenpoYubin[1], w.values.last());
    }
    {
        Walk w;
        w.count(g.KanriCount, 2);
        for (int r = 0; r < 2; ++r) w.t(g.KanriName[r]), w.l(g.KanriId[r]);
        expectLayout(rootFile("kanri.dat"), hozonKanri, yomiKanri, clearKanri, w.values);
    }
    {
        Walk w;
        w.count(g.KouzaCount, 2);
        for (int r = 0; r < 2; ++r) w.t(g.KouzaName[r]), w.l(g.KouzaId[r]);
        expectLayout(rootFile("kouza.dat"), hozonKouza, yomiKouza, clearKouza, w.values);
    }
    {
        Walk w;
        w.count(g.SiireCount, 2);
        for (int r = 0; r < 2; ++r) w.t(g.SiireName[r]), w.l(g.SiireId[r]), w.i(g.SiireKubun[r]), w.i(g.SiireSimebi[r]);
        for (int r = 0; r < 2; ++r) w.l(g.SiireTenpo[r]);
        for (int r = 0; r < 2; ++r) w.i(g.SiireTuki[r]);
        expectLayout(rootFile("siire.dat"), hozonSiire, yomiSiire, clearSiire, w.values);
        // Two rows of four fields take 8 steps, so SiireTenpo[1] is step 10; by now the reader has
        // filled it again.
        EXPECT_EQ(g.SiireTenpo[1], 100000 + 10);
    }
    {
        Walk w;
        w.count(g.TekiyouCount, 2);
        for (int r = 0; r < 2; ++r) w.t(g.TekiyouName[r]), w.l(g.TekiyouId[r]);
        expectLayout(rootFile("tekiyou.dat"), hozonTekiyou, yomiTekiyou, clearTekiyou, w.values);
    }
    {
        Walk w;
        w.count(g.TyCount, 2);
        for (int r = 0; r < 2; ++r) w.t(g.TyName[r]), w.l(g.TyId[r]), w.l(g.TyOya[r]);
        expectLayout(rootFile("ty.dat"), hozonTy, yomiTy, clearTy, w.values);
    }
    {
        Walk w;
        w.count(g.ZeiCount, 2);
        for (int r = 0; r < 2; ++r) w.i(g.ZeiYear[r]), w.i(g.ZeiMonth[r]), w.i(g.ZeiDay[r]), w.i(g.ZeiRate[r]);
        // These two stand once, after the rows, whatever ZeiCount is.
        w.i(g.ZeiHasuu);
        w.i(g.UriageKijun);
        expectLayout(rootFile("opt.dat"), hozonOpt, yomiOpt, clearOpt, w.values);
    }
}

// A count above what a list holds is stored cut to the rows written, so the
// file reads back instead of failing on a row that is not there.
TEST_F(LayoutReview, RootListCountsMatchTheRowsWritten)
{
    SharedState& g = G();
    // Each count is above what its list holds, KanriCount by just one: 302 for 301 rows.
    g.TenpoCount = 400;
    g.KanriCount = 302;
    g.SiireCount = 600;
    g.TyCount = 3000;
    g.ZeiCount = 1500;
    const struct {
        const char* name;
        bool (*hozon)(const QString&);
        ReadStatus (*yomi)(const QString&);
        const char* count;
    } files[] = {
        {"misena.dat", hozonMisena, yomiMisena, "301"}, {"kanri.dat", hozonKanri, yomiKanri, "301"},
        {"siire.dat", hozonSiire, yomiSiire, "501"},    {"ty.dat", hozonTy, yomiTy, "2001"},
        {"opt.dat", hozonOpt, yomiOpt, "1001"},
    };
    for (const auto& f : files) {
        const QString path = rootFile(f.name);
        ASSERT_TRUE(f.hozon(path)) << f.name;
        // The line break belongs to the match, so 3010 would not pass for 301.
        EXPECT_TRUE(decodeRecordBytes(readBytes(path)).startsWith(QString(f.count) + "\r\n")) << f.name;
        EXPECT_EQ(f.yomi(path), ReadStatus::Ok) << f.name;
    }
    // The state, too, ends with the cut counts and not with those set above.
    EXPECT_EQ(g.TenpoCount, 301);
    EXPECT_EQ(g.KanriCount, 301);
    EXPECT_EQ(g.SiireCount, 501);
    EXPECT_EQ(g.TyCount, 2001);
    EXPECT_EQ(g.ZeiCount, 1001);
    EXPECT_TRUE(drive.damagedNotices.isEmpty());
}

TEST_F(LayoutReview, AddressListNestsItsLevels)
{
    SharedState& g = G();
    Walk w;
    // Depth first: a name is followed by the count of its children and then by the whole of each
    // child, before the next name of its own level. The lines run 2, 値1, 2, 値2, 2, then two pairs
    // of text and number, then 値7, 0, 値8, 0.
    w.count(g.SitemCount1, 2);
    w.t(g.SitemLv1[0]);
    w.count(g.SitemCount2[0], 2);
    w.t(g.SitemLv2[0][0]);
    w.count(g.SitemCount3[0][0], 2);
    for (int t = 0; t < 2; ++t) w.t(g.SitemLv3[0][0][t]), w.d(g.SitemYobi[0][0][t]);
    w.t(g.SitemLv2[0][1]);
    // A branch without children is its 0 and nothing more; the next line is already the next name.
    w.count(g.SitemCount3[0][1], 0);
    w.t(g.SitemLv1[1]);
    w.count(g.SitemCount2[1], 0);
    expectLayout(rootFile("Sitem.dat"), hozonSitem, yomiSitem, clearSitem, w.values);
}

TEST_F(LayoutReview, SalarySettings)
{
    SalaryState& s = G();
    // Rows per table, differing between neighbours and with two tables empty, so rows counted by
    // the wrong table shift the lines. The same numbers must serve each later block, since only
    // the first block of a table stores its count.
    const int rows[8] = {2, 1, 0, 3, 1, 0, 2, 1};
    Walk w;
    for (int k = 0; k < 4; ++k) {
        w.count(s.kyuTbl(k).Count, rows[k]);
        for (int r = 0; r < rows[k]; ++r)
            for (int c = 0; c <= 2; ++c) w.d(s.kyuTbl(k).c[c][r]);
    }
    w.l(s.BJikyu), w.l(s.BJikyuBack);
    for (int j = 0; j <= 30; ++j) w.d(s.KyuKingaku[j]);
    for (int k = 0; k <= 10; ++k) w.l(s.KyuOpt[k]), w.l(s.KyuChk[k]);
    w.l(s.KihonSimei);
    // Trailing part.
    w.l(s.SimeiKijun);
    for (int e = 0; e <= 3; ++e) {
        w.l(s.TokuJikyu1[e]), w.l(s.TokuJikyu2[e]), w.l(s.TokuJikyu3[e]);
        w.l(s.TokuJikyu4[e]), w.l(s.TokuJikyu5[e]), w.l(s.TokuJikyu6[e]);
    }
    w.i(s.HantukiFlag);
    for (int j = 31; j <= 35; ++j) w.d(s.KyuKingaku[j]);
    // Column 3 of the first four tables, apart from columns 0 to 2 and without a new count: 2 + 1
    // + 0 + 3 rows give 6 values.
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < rows[k]; ++r) w.d(s.kyuTbl(k).c[3][r]);
    w.i(s.EntyouJyonai);
    for (int j = 36; j <= 50; ++j) w.d(s.KyuKingaku[j]);
    for (int k = 0; k <= 4; ++k) w.i(s.KoteiBackHon[k]), w.i(s.KoteiBackJyo[k]);
    w.d(s.KyouekiGaku);
    for (int k = 0; k <= 5; ++k) w.l(s.SimeiKakaku[k]), w.l(s.SimeiPoint[k]), w.l(s.SimeiBack[k]);
    for (int k = 11; k <= 20; ++k) w.l(s.KyuOpt[k]), w.l(s.KyuChk[k]);
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < rows[k]; ++r) w.d(s.kyuTbl(k).c[4][r]);
    // The other four tables come with their own counts and columns 0 to 4 together, row by row.
    for (int k = 4; k < 8; ++k) {
        w.count(s.kyuTbl(k).Count, rows[k]);
        for (int r = 0; r < rows[k]; ++r)
            for (int c = 0; c <= 4; ++c) w.d(s.kyuTbl(k).c[c][r]);
    }
    w.l(s.BNikkyu), w.l(s.BNikkyuBack);
    // From here the blocks run over all eight tables: 10 values for column 5, then 30 for columns
    // 6 to 8, three to a row.
    for (int k = 0; k < 8; ++k)
        for (int r = 0; r < rows[k]; ++r) w.d(s.kyuTbl(k).c[5][r]);
    for (int k = 0; k < 8; ++k)
        for (int r = 0; r < rows[k]; ++r)
            for (int c = 6; c <= 8; ++c) w.d(s.kyuTbl(k).c[c][r]);
    w.i(s.KyouekiKotei);
    // Our two further blocks: the guaranteed hourly wages and the transport allowance.
    for (int j = 0; j <= 35; ++j) w.d(s.HosyouJikyu[j]);
    w.d(s.KoutuuhiGaku);

    // Copied before expectLayout clears the state, so the fields as read are compared with those
    // walked, not only their text.
    const auto walked = std::make_unique<SalaryState>(s);
    expectLayout(storeFile(0, "Hkyuyo.dat").value(), hozonHkyuyo, yomiHkyuyo, clearKyuyoSettei, w.values);
    EXPECT_TRUE(static_cast<SalaryState&>(G()) == *walked);
}

TEST_F(LayoutReview, EmployeeRoster)
{
    SharedState& g = G();
    const int jikyu[2] = {2, 0}, gekkyu[2] = {0, 1}, nikkyu[2] = {1, 2};
    // Runs one block over both persons. Each call is a block of the file, so joining two calls
    // into one would interleave their values and change the layout.
    auto each = [&](auto f) {
        for (int p = 0; p < 2; ++p) f(g.MeiboData[p], p);
    };
    Walk w;
    w.count(g.MeiboCount, 2);
    each([&](MeiboRec& r, int) {
        w.t(r.TennaiMei), w.l(r.Id), w.t(r.Syasin);
        for (int j = 0; j <= 5; ++j) w.t(r.Bikou[j]), w.l(r.Kubun[j]);
        for (int j = 0; j <= 10; ++j) w.l(r.Hiduke.Year[j]), w.l(r.Hiduke.Month[j]), w.l(r.Hiduke.Day[j]);
        for (int j = 0; j <= 19; ++j) w.l(r.Sentaku[j]);
        w.t(r.UketukeText);
        for (int j = 0; j <= 61; ++j) w.t(r.CardText[j]);
        w.i(r.Taiten);
        for (QString& t : r.Jyusyo) w.t(t);
        for (QString& t : r.JyusyoYobi) w.t(t);
    });
    // Trailing blocks, each over both persons.
    each([&](MeiboRec& r, int) {
        for (int j = 0; j <= 6; ++j) w.i(r.YoubiKinmu[j]);
    });
    each([&](MeiboRec& r, int p) {
        w.count(r.JikyuRireki.Count, jikyu[p]);
        for (int e = 0; e < jikyu[p]; ++e)
            w.i(r.JikyuRireki.Year[e]), w.i(r.JikyuRireki.Month[e]), w.i(r.JikyuRireki.Day[e]), w.d(r.JikyuRireki.Wage[e]);
    });
    each([&](MeiboRec& r, int) { w.i(r.FuyouSinkoku), w.d(r.FuyouSu); });
    each([&](MeiboRec& r, int) {
        w.i(r.HostessKazei);
        for (int j = 0; j <= 10; ++j) w.d(r.Hoken[j]);
    });
    each([&](MeiboRec& r, int) { w.d(r.Ryouhi); });
    each([&](MeiboRec& r, int) { w.i(r.KyuyoHousiki); });
    each([&](MeiboRec& r, int p) {
        w.count(r.GekkyuRireki.Count, gekkyu[p]);
        // Unlike the other two histories, an entry here has no day: year, month and wage only.
        for (int e = 0; e < gekkyu[p]; ++e)
            w.i(r.GekkyuRireki.Year[e]), w.i(r.GekkyuRireki.Month[e]), w.d(r.GekkyuRireki.Wage[e]);
    });
    each([&](MeiboRec& r, int) { w.i(r.SiharaiHouhou); });
    each([&](MeiboRec& r, int) { w.l(r.SyogetuKyuyo); });
    each([&](MeiboRec& r, int) {
        for (int j = 0; j <= 3; ++j) w.t(r.Ginkou[j]);
    });
    each([&](MeiboRec& r, int) { w.l(r.Houmen); });
    each([&](MeiboRec& r, int p) {
        w.count(r.NikkyuRireki.Count, nikkyu[p]);
        for (int e = 0; e < nikkyu[p]; ++e)
            w.i(r.NikkyuRireki.Year[e]), w.i(r.NikkyuRireki.Month[e]), w.i(r.NikkyuRireki.Day[e]), w.d(r.NikkyuRireki.Wage[e]);
    });
    each([&](MeiboRec& r, int) { w.i(r.OrderBackHou); });
    each([&](MeiboRec& r, int) { w.i(r.JikyuSlide); });
    each([&](MeiboRec& r, int) { w.i(r.SimeiBackHou); });
    each([&](MeiboRec& r, int) { w.i(r.NikkyuSlide); });
    each([&](MeiboRec& r, int) {
        for (int j = 0; j <= 2; ++j) w.i(r.PointHeikin[j]);
    });
    // The one float32 field walked in these tests.
    each([&](MeiboRec& r, int) { w.s(r.Koutuhi); });

    // Copies, not references: the reader fills the same records again.
    const MeiboRec first = g.MeiboData[0], second = g.MeiboData[1];
    expectLayout(storeFile(0, "meibo.dat").value(), hozonMeibo, yomiMeibo, clearMeibo, w.values);
    EXPECT_TRUE(g.MeiboData[0] == first);
    EXPECT_TRUE(g.MeiboData[1] == second);
}

TEST_F(LayoutReview, CustomerList)
{
    SharedState& g = G();
    Walk w;
    w.count(g.KokyakuCount, 2);
    // Each customer is written whole before the next; unlike the roster, no blocks follow.
    for (int c = 0; c < 2; ++c) {
        KokyakuRec& r = g.KokyakuData[static_cast<std::size_t>(c)];
        w.t(r.Simei), w.l(r.Id);
        for (int j = 0; j <= 2; ++j) w.l(r.Hiduke.Year[j]), w.l(r.Hiduke.Month[j]), w.l(r.Hiduke.Day[j]);
        for (int j = 0; j <= 10; ++j) w.t(r.Text[j]);
        for (int j = 0; j <= 3; ++j) w.l(r.Sentaku[j]), w.l(r.Kubun[j]);
        for (QString& t : r.Jyusyo) w.t(t);
        w.t(r.JyusyoYobi);
    }
    expectLayout(storeFile(0, "meibok.dat").value(), hozonMeibok, yomiMeibok, clearKokyaku, w.values);
}

TEST_F(LayoutReview, PasswordFile)
{
    SharedState& g = G();
    Walk w;
    w.t(g.Password);
    w.i(g.DataSentaku[0]);
    w.t(g.PasswYobi);
    const QString filePath = realDataRoot() + "passw.dat";
    // The lambda captures nothing, so it converts to the plain function pointer; it leaves the
    // state as it is.
    expectLayout(filePath, hozonPassw, yomiPassw, [] {}, w.values);

    // Two values (no spare text) load; writing adds an empty third line.
    writeBytes(filePath, lines({"pw", "1"}));
    ASSERT_EQ(yomiPassw(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.Password, "pw");
    EXPECT_EQ(g.DataSentaku[0], 1);
    ASSERT_TRUE(hozonPassw(filePath));
    // The third line is empty though PasswYobi held 値3 before, so reading a file of two values
    // empties that field.
    EXPECT_EQ(readBytes(filePath), lines({"pw", "1", ""}));
}
