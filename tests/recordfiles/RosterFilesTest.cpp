#include "Lookups.h"
#include "Paths.h"
#include "RosterFiles.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace {

class RosterFiles : public DriveTest {
protected:
    void SetUp() override
    {
        G().TenpoName[0] = "本店";
        G().TenpoName[1] = "二号店";
        drive.makeRoot({"本店", "二号店"});
    }
    void use(int store, const QString& name) { filePath = storeFile(store, name).value(); }
    QString filePath; // the file the test reads and writes
};

// A person with every stored field set to a value of its own.
MeiboRec person(int seed)
{
    MeiboRec r;
    int v = seed * 1000;
    auto next = [&v] { return ++v; };
    r.TennaiMei = QString("ゆり%1").arg(seed);
    r.Id = 100000 + seed;
    r.Syasin = seed == 0 ? "" : "/home/photo/ﾕﾘ.jpg";
    for (int j = 0; j <= 61; ++j) r.CardText[j] = j % 7 == 0 ? QString() : QString("t%1-%2").arg(seed).arg(j);
    r.Taiten = 1;
    r.Jyusyo = {"東京都", "港区", "六本木"};
    r.JyusyoYobi = {"a", "", "c", "d", "e"};
    r.Bikou = {"一行目∨∧二行目", "b1", "", "b3", "b4", "b5"};
    for (int j = 0; j <= 19; ++j) r.Sentaku[j] = next();
    r.UketukeText = "店長";
    for (int j = 0; j <= 10; ++j) r.Hiduke.Year[j] = next(), r.Hiduke.Month[j] = next(), r.Hiduke.Day[j] = next();
    for (qint32& k : r.Kubun) k = next();
    for (int j = 0; j <= 6; ++j) r.YoubiKinmu[j] = static_cast<qint16>(j == 0 ? 9999 : next());
    for (int e = 0; e < 3; ++e) insertWage(r.JikyuRireki, 2008, 1 + e, 1, 1500.25 + e);
    insertWage(r.GekkyuRireki, 2009, 4, 300000.1);
    insertWage(r.NikkyuRireki, 2010, 5, 6, 12000);
    insertWage(r.NikkyuRireki, 2010, 5, 7, 0.1);
    r.FuyouSinkoku = 1;
    r.FuyouSu = 2;
    for (double& h : r.Hoken) h = next() + 0.5;
    r.HostessKazei = 1;
    r.Ryouhi = 30000.75;
    r.KyuyoHousiki = 2;
    r.SiharaiHouhou = 1;
    r.SyogetuKyuyo = 4000;
    r.Ginkou = {"みずほ銀行", "六本木支店", "普通", "1234567"};
    r.Houmen = 3;
    r.OrderBackHou = 1;
    r.JikyuSlide = 2;
    r.SimeiBackHou = 3;
    r.NikkyuSlide = 4;
    r.PointHeikin = {5, 6, 7};
    r.Koutuhi = 0.1f;
    return r;
}

} // namespace

TEST_F(RosterFiles, RosterRoundTripsEveryStoredField)
{
    SharedState& g = G();
    g.MeiboCount = 2;
    g.MeiboData[0] = person(0);
    g.MeiboData[1] = person(1);
    const auto p0 = std::make_unique<MeiboRec>(person(0));
    const auto p1 = std::make_unique<MeiboRec>(person(1));
    use(0, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    g.MeiboData[2].TennaiMei = "another store's";
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.MeiboCount, 2);
    EXPECT_TRUE(g.MeiboData[0] == *p0);
    EXPECT_TRUE(g.MeiboData[1] == *p1);
    EXPECT_TRUE(g.MeiboData[2] == MeiboRec{});
    EXPECT_EQ(std::memcmp(&g.MeiboData[1].Koutuhi, &p1->Koutuhi, sizeof(float)), 0);
    EXPECT_EQ(g.MeiboData[1].Bikou[0], "一行目∨∧二行目");
}

TEST_F(RosterFiles, RosterLayout)
{
    SharedState& g = G();
    use(0, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    EXPECT_EQ(readBytes(filePath), lines({"0"}));
    g.MeiboData[0].TennaiMei = "x";
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.MeiboCount, 0);
    EXPECT_EQ(g.MeiboData[0].TennaiMei, "");

    // One person: 3 + 12 + 33 + 20 + 1 + 62 + 1 + 3 + 5 = 140 base values;
    // an hourly history of 3 entries is 1 + 3 * 4 values.
    g.MeiboCount = 1;
    g.MeiboData[0] = person(0);
    ASSERT_TRUE(hozonMeibo(filePath));
    const QList<QByteArray> l = readBytes(filePath).split('\n');
    const int base = 1 + 140;
    EXPECT_EQ(l[base - 1].trimmed(), "e");
    EXPECT_EQ(l[base].trimmed(), "9999");
    EXPECT_EQ(l[base + 7].trimmed(), "3");
    EXPECT_EQ(l[base + 8 + 12].trimmed(), "1"); // FuyouSinkoku after 1 + 3*4
    const int trailing = 7 + 13 + 2 + 12 + 1 + 1 + (1 + 3) + 1 + 1 + 4 + 1 + (1 + 2 * 4) + 1 + 1 + 1 + 1 + 3 + 1;
    EXPECT_EQ(l.size() - 1, base + trailing);
    // The four one-value blocks: order back, hourly premium, nomination back, daily premium.
    const int four = base + trailing - 1 - 3 - 4;
    EXPECT_EQ(l[four].trimmed(), "1");
    EXPECT_EQ(l[four + 1].trimmed(), "2");
    EXPECT_EQ(l[four + 2].trimmed(), "3");
    EXPECT_EQ(l[four + 3].trimmed(), "4");
}

TEST_F(RosterFiles, OlderRosterReadsZeroForLaterBlocks)
{
    SharedState& g = G();
    g.MeiboCount = 2;
    g.MeiboData[0] = person(0);
    g.MeiboData[1] = person(1);
    use(0, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    const QList<QByteArray> l = readBytes(filePath).split('\n');
    // Blocks 3..13 for two persons; the file ends before the daily history.
    const int base = 1 + 2 * 140;
    const int upTo13 = 2 * (7 + 13 + 2 + 12 + 1 + 1 + 4 + 1 + 1 + 4 + 1);
    use(1, "meibo.dat");
    writeBytes(filePath, l.mid(0, base + upTo13).join('\n') + '\n');

    g.MeiboData[1] = person(1); // as another store had it
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Ok);
    const MeiboRec& r = g.MeiboData[1];
    EXPECT_EQ(r.TennaiMei, "ゆり1");
    EXPECT_EQ(r.YoubiKinmu[0], 9999);
    EXPECT_EQ(r.JikyuRireki.Count, 3);
    EXPECT_EQ(r.GekkyuRireki.Wage[0], 300000.1);
    EXPECT_EQ(r.Ginkou[3], "1234567");
    EXPECT_EQ(r.Houmen, 3);
    EXPECT_EQ(r.NikkyuRireki.Count, 0);
    EXPECT_EQ(r.NikkyuRireki.Wage[0], 0.0);
    EXPECT_EQ(r.OrderBackHou, 0);
    EXPECT_EQ(r.PointHeikin[2], 0);
    EXPECT_EQ(r.Koutuhi, 0.0f);

    // Ending inside the base part: an empty roster.
    writeBytes(filePath, l.mid(0, base - 1).join('\n') + '\n');
    EXPECT_EQ(yomiMeibo(filePath), ReadStatus::Damaged);
    EXPECT_EQ(g.MeiboCount, 0);
    EXPECT_TRUE(g.MeiboData[0] == MeiboRec{});
}

TEST_F(RosterFiles, RosterBounds)
{
    SharedState& g = G();
    use(0, "meibo.dat");
    // 1002 persons: the read fails at the record 1001.
    QStringList many = {"1002"};
    writeBytes(filePath, lines(many));
    EXPECT_EQ(yomiMeibo(filePath), ReadStatus::Damaged);
    EXPECT_EQ(g.MeiboCount, 0);

    // A history count above 1001 in a trailing block is damage: the roster
    // is not loaded (a copy is kept), and nothing half-read stays.
    g.MeiboCount = 1;
    g.MeiboData[0] = MeiboRec{};
    drive.saveOverDamagedAnswer = true; // the save over the damaged file allowed
    ASSERT_TRUE(hozonMeibo(filePath));
    QList<QByteArray> l = readBytes(filePath).split('\n');
    QByteArray bytes = l.mid(0, 1 + 140 + 7).join('\n') + "\n2000\r\n";
    for (int e = 0; e < 1001; ++e) bytes += "2008\r\n1\r\n1\r\n1000\r\n";
    writeBytes(filePath, bytes);
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Damaged);
    EXPECT_EQ(g.MeiboCount, 0);
    EXPECT_EQ(g.MeiboData[0].JikyuRireki.Count, 0);
}

namespace {

KokyakuRec customer(int seed)
{
    KokyakuRec r;
    r.Simei = QString("山田 %1").arg(seed);
    r.Id = 500 + seed;
    r.Jyusyo = {"東京都", "", "赤坂"};
    r.JyusyoYobi = seed == 0 ? "" : "spare";
    for (int j = 0; j <= 2; ++j) r.Hiduke.Year[j] = 2000 + j, r.Hiduke.Month[j] = 3 + j, r.Hiduke.Day[j] = seed + j;
    for (int j = 0; j <= 10; ++j) r.Text[j] = j == 1 ? QString() : QString("c%1-%2").arg(seed).arg(j);
    r.Text[6] = encodeLineBreaks("a\r\nb");
    r.Sentaku = {11, 1, 2, 3};
    r.Kubun = {1, 4, 5, 6};
    return r;
}

} // namespace

TEST_F(RosterFiles, CustomersRoundTripAndLayout)
{
    SharedState& g = G();
    use(0, "meibok.dat");
    ASSERT_TRUE(hozonMeibok(filePath));
    EXPECT_EQ(readBytes(filePath), lines({"0"}));

    g.KokyakuCount = 3;
    for (int i = 0; i < 3; ++i) g.KokyakuData[i] = customer(i);
    ASSERT_TRUE(hozonMeibok(filePath));
    const QList<QByteArray> l = readBytes(filePath).split('\n');
    EXPECT_EQ(l.size() - 1, 103);
    EXPECT_EQ(l[34].trimmed(), ""); // JyusyoYobi of the first customer ends its 34 lines
    EXPECT_EQ(QString::fromUtf8(l[1 + 1 + 1 + 9 + 6].trimmed()), "a∨∧b");

    for (int i = 0; i < 3; ++i) g.KokyakuData[i] = KokyakuRec{};
    g.KokyakuData[3].Simei = "left over";
    ASSERT_EQ(yomiMeibok(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.KokyakuCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.KokyakuData[i] == customer(i)) << i;
    EXPECT_TRUE(g.KokyakuData[3] == KokyakuRec{});
    EXPECT_EQ(decodeLineBreaks(g.KokyakuData[0].Text[6]), "a\r\nb");

    // Ending inside the last customer: nothing of the partial file stays.
    writeBytes(filePath, l.mid(0, 100).join('\n') + '\n');
    EXPECT_EQ(yomiMeibok(filePath), ReadStatus::Damaged);
    EXPECT_EQ(g.KokyakuCount, 0);
    EXPECT_TRUE(g.KokyakuData[0] == KokyakuRec{});

    writeBytes(filePath, lines({"50002"}));
    EXPECT_EQ(yomiMeibok(filePath), ReadStatus::Damaged);
    EXPECT_EQ(g.KokyakuCount, 0);
}

TEST_F(RosterFiles, NotesFromAnOlderWindowsFolderKeepTheirLineBreaks)
{
    // One customer written in CP932: the notes hold "a", "∨", "∧", "b".
    QByteArray bytes = "1\r\n\x8e\x52\x93\x63\r\n7\r\n"; // 山田
    for (int i = 0; i < 9; ++i) bytes += "0\r\n";
    for (int j = 0; j <= 10; ++j) bytes += j == 6 ? QByteArray("a\x81\xc9\x81\xc8" "b\r\n") : QByteArray("\r\n");
    for (int i = 0; i < 8; ++i) bytes += "0\r\n";
    for (int i = 0; i < 4; ++i) bytes += "\r\n";
    use(0, "meibok.dat");
    writeBytes(filePath, bytes);
    ASSERT_EQ(yomiMeibok(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().KokyakuData[0].Simei, "山田");
    EXPECT_EQ(decodeLineBreaks(G().KokyakuData[0].Text[6]), "a\r\nb");
}

namespace {

// The first n lines of a CR LF file, each ended.
QByteArray firstLinesOf(const QList<QByteArray>& l, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) out += l[i] + "\r\n";
    return out;
}

} // namespace

TEST_F(RosterFiles, OnlyAFileEndingWhereATrailingBlockBeginsIsTheOlderForm)
{
    SharedState& g = G();
    g.MeiboCount = 1;
    g.MeiboData[0] = person(1);
    use(0, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    const QByteArray full = readBytes(filePath);
    QList<QByteArray> l = full.split('\n');
    l.removeLast();
    for (QByteArray& x : l) x.chop(1);

    // Every cut at a line end: Ok exactly where one of the 18 trailing
    // blocks begins, and for the whole file; anything else is damaged and
    // leaves no part of the roster loaded.
    int ok = 0;
    for (int n = 0; n <= l.size(); ++n) {
        writeBytes(filePath, firstLinesOf(l, n));
        const ReadStatus st = yomiMeibo(filePath);
        if (st == ReadStatus::Ok) {
            ++ok;
            EXPECT_EQ(g.MeiboData[0].TennaiMei, "ゆり1");
        } else {
            EXPECT_EQ(st, ReadStatus::Damaged) << n;
            EXPECT_EQ(g.MeiboCount, 0) << n;
            EXPECT_EQ(g.MeiboData[0].JikyuRireki.Count, 0) << n;
        }
    }
    EXPECT_EQ(ok, 18 + 1);

    // A garbled wage, a cut inside a line at 85 %, a NUL tail, a history
    // count far above its entries.
    const int wageLine = 1 + 140 + 7 + 4; // the first hourly wage
    ASSERT_EQ(l[wageLine], "1500.25");
    QList<QByteArray> garbled = l;
    garbled[wageLine] = "42x2";
    QList<QByteArray> counted = l;
    counted[wageLine - 4] = "30000";
    QByteArray nulTail = full;
    nulTail.replace(full.size() * 2 / 3, full.size() - full.size() * 2 / 3, QByteArray(full.size() / 3, '\0'));
    const QByteArray damaged[] = {firstLinesOf(garbled, int(garbled.size())), full.left(full.size() * 85 / 100),
                                  nulTail, firstLinesOf(counted, int(counted.size()))};
    for (const QByteArray& bytes : damaged) {
        writeBytes(filePath, bytes);
        EXPECT_EQ(yomiMeibo(filePath), ReadStatus::Damaged);
        EXPECT_EQ(g.MeiboCount, 0);
        EXPECT_EQ(g.MeiboData[0].JikyuRireki.Count, 0);
        EXPECT_EQ(readBytes(filePath), bytes); // the file itself is left alone
    }
    EXPECT_GE(QFileInfo(filePath).dir().entryList({"meibo.dat.damaged-*"}, QDir::Files).size(), 1);
}

TEST_F(RosterFiles, UnreadableRosterIsNeverSavedOver)
{
    SharedState& g = G();
    // A folder where the roster should be.
    use(0, "meibo.dat");
    ASSERT_TRUE(QDir().mkdir(filePath));
    g.MeiboCount = 1;
    g.MeiboData[0] = person(2);
    EXPECT_EQ(yomiMeibo(filePath), ReadStatus::Unreadable);
    EXPECT_EQ(g.MeiboCount, 0);
    EXPECT_EQ(drive.unreadableNotices, QStringList{filePath});
    EXPECT_FALSE(hozonMeibo(filePath));
    EXPECT_TRUE(QFileInfo(filePath).isDir());
    // A pipe in its place is reported too, never waited on.
    use(1, "meibo.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(filePath).constData(), 0600), 0);
    EXPECT_EQ(yomiMeibo(filePath), ReadStatus::Unreadable);
    EXPECT_FALSE(hozonMeibo(filePath));
    ASSERT_TRUE(QFile::remove(filePath));

    // A roster the program may not read (checked as an ordinary user: root
    // reads everything).
    use(1, "meibo.dat");
    g.MeiboCount = 2;
    g.MeiboData[0] = person(3);
    g.MeiboData[1] = person(4);
    ASSERT_TRUE(hozonMeibo(filePath));
    const QByteArray real = readBytes(filePath);
    const QByteArray path = QFile::encodeName(filePath);
    // The roster becomes write-only for the ordinary user.
    const int failed = asOrdinaryUser(drive.path() + "/vorndal", [&] {
        ::chmod(path.constData(), 0200);
        if (yomiMeibo(filePath) != ReadStatus::Unreadable) return 11;
        if (g.MeiboCount != 0) return 12;
        g.MeiboCount = 1; // what a window would now show and save
        if (hozonMeibo(filePath)) return 13;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    ::chmod(path.constData(), 0600);
    EXPECT_EQ(readBytes(filePath), real);
}

TEST_F(RosterFiles, HalfWidthKanaRosterOfTheOldProgramBesideOurOwn)
{
    SharedState& g = G();
    // The old program's roster: short half-width kana names in CP932.
    g.MeiboCount = 2;
    g.MeiboData[0] = MeiboRec{};
    g.MeiboData[1] = MeiboRec{};
    g.MeiboData[0].TennaiMei = "NAME0";
    g.MeiboData[1].TennaiMei = "NAME1";
    use(0, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    QByteArray old = readBytes(filePath);
    old.replace("NAME0", QByteArray("\xD5\xB6", 2)); // ﾕｶ
    old.replace("NAME1", QByteArray("\xD0\xB6\xDA\xB2", 4)); // ﾐｶﾚｲ
    writeBytes(filePath, old);
    // Our own roster in the other store: kanji, kana, ① and ～.
    g.MeiboCount = 1;
    g.MeiboData[0] = person(5);
    g.MeiboData[0].TennaiMei = "ﾕｶ①～";
    use(1, "meibo.dat");
    ASSERT_TRUE(hozonMeibo(filePath));
    const QByteArray ours = readBytes(filePath);

    use(0, "meibo.dat");
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.MeiboData[0].TennaiMei, "ﾕｶ");
    EXPECT_EQ(g.MeiboData[1].TennaiMei, "ﾐｶﾚｲ");
    use(1, "meibo.dat");
    ASSERT_EQ(yomiMeibo(filePath), ReadStatus::Ok);
    EXPECT_EQ(g.MeiboData[0].TennaiMei, "ﾕｶ①～");
    EXPECT_EQ(g.MeiboData[0].Jyusyo[0], "東京都");
    ASSERT_TRUE(hozonMeibo(filePath));
    EXPECT_EQ(readBytes(filePath), ours);
    EXPECT_TRUE(ours.startsWith("\xEF\xBB\xBF")); // the mark of the program's own text
}
