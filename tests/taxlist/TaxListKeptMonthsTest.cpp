// Kept months of the income-tax list: a month whose files and store tables
// are as they were is taken again without being computed; a write by the
// program to any of its inputs, or an edit of the roster in memory, gives
// the figures of a fresh computation at the next opening or 再計算.
#include "TaxListTestUtil.h"

#include "ReadCache.h"
#include "frmZei2.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <functional>
#include <ostream>

namespace {

// All the list's figures.
struct Figures {
    std::vector<double> Sikyu, Jyunbi, Syotoku;
    std::array<double, 16> Goukei{};
    bool operator==(const Figures&) const = default;
};

Figures figuresOf(const TaxList& l) { return {l.Sikyu, l.Jyunbi, l.Syotoku, l.Goukei}; }

void PrintTo(const Figures& f, std::ostream* os)
{
    *os << "pay";
    for (double v : f.Sikyu) *os << ' ' << v;
    *os << ", reserve";
    for (double v : f.Jyunbi) *os << ' ' << v;
    *os << ", tax";
    for (double v : f.Syotoku) *os << ' ' << v;
}

class TaxKept : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        // The store's files are at rest as soon as they are written (the
        // program waits seconds before it trusts a file by its stamp).
        setAtRestInterval(0);
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 6000;
        addPerson(2, 0).FuyouSinkoku = 1;
        twentyDays(1);
        for (int d = 1; d <= 10; ++d) attend(dayOf(2027, 2, d), 2, 8, 1);
        tryOut(dayOf(31), {{12345, 12000}});
        reload();
        MeisaiRec r;
        confirm(r, 2, {0, 0, 0, 150000}, {0, 0, 0, 15000}, {0, 0, 0, 10});
        writeMeisai(2027, 2, {r});
        clearMeibo();
        ageStore();
    }

    void TearDown() override
    {
        setAtRestInterval(kDefaultAtRestMs);
        TaxTest::TearDown();
    }

    // Every file of the store last changed long ago (at rest).
    static void ageStore()
    {
        const QDir dir(storeFolder(0).value());
        for (const QString& name : dir.entryList(QDir::Files)) age(dir.filePath(name));
    }
    static void age(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(kOld, QFileDevice::FileModificationTime));
    }

    // The list as the window opens it (January to December 2027).
    static TaxList open()
    {
        frmZei2 f;
        EXPECT_TRUE(f.showModeless());
        TaxList l = f.list();
        f.Unload();
        return l;
    }

    // The list computed afresh from the tables in memory and the files
    // (nothing kept: no read, no month).
    static Figures fresh()
    {
        dropAllCachedReads();
        G().YomiYear = 0;
        G().YomiMonth = 0;
        TaxListComputer c;
        return figuresOf(c.compute({2027, 1, 2027, 12}, storeFolder(0).value()));
    }

    // Writes the store's tables that are in memory back to their files
    // after `change`, through the program's writers.
    void rewrite(const char* file, bool (*writer)(const QString&), const std::function<void()>& change)
    {
        change();
        ASSERT_TRUE(writer(storeFolder(0).value() + file));
    }

    inline static const QDateTime kOld = QDateTime::fromMSecsSinceEpoch(1700000000123);
};

TEST_F(TaxKept, AnUnchangedMonthIsTakenAgain)
{
    const TaxList first = open();
    EXPECT_EQ(first.computedMonths, 12);
    const TaxList second = open();
    EXPECT_EQ(second.months, 12);
    EXPECT_EQ(second.computedMonths, 0);
    EXPECT_EQ(figuresOf(second), figuresOf(first));
    EXPECT_EQ(figuresOf(first), fresh());
    EXPECT_GT(first.Sikyu[0], 0);
    EXPECT_GT(first.Sikyu[1], 0);

    // 再計算 over the same span takes every month again.
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.Command1_Click();
    EXPECT_EQ(f.list().computedMonths, 0);
    EXPECT_EQ(figuresOf(f.list()), figuresOf(first));
    f.Unload();
}

// A write by the program to each input of the figures: the next opening
// gives the figures of a fresh computation, and computes again only the
// months that depend on the file.
TEST_F(TaxKept, AWriteToAnInputGivesFreshFiguresAtTheNextOpening)
{
    struct Case {
        const char* name;
        std::function<void()> write; // with the roster and settings in memory as the list read them
        int recomputed;
    };
    const Case cases[] = {
        {"roster",
         [&] { rewrite("meibo.dat", hozonMeibo, [] { G().MeiboData[0].Hoken[0] = 9000; }); },
         12},
        {"salary settings",
         [&] { rewrite("Hkyuyo.dat", hozonHkyuyo, [] { G().kyuTbl(0).c[1][0] = 1600; }); },
         12},
        {"daily reports of March", // March and April, whose month before it is
         [&] {
             shown->at(5).Jikan[0] = 7;
             G().NippouData = *shown;
             ASSERT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), "", 2027, 3, ".dat")));
         },
         2},
        {"saved payslips of March",
         [&] {
             MeisaiRec r;
             confirm(r, 1, {0, 0, 0, 250000}, {0, 0, 0, 25000}, {0, 0, 0, 20});
             writeMeisai(2027, 3, {r});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropAllCachedReads(); // the kept months too
        ASSERT_EQ(open().computedMonths, 12);
        const TaxList before = open();
        ASSERT_EQ(before.computedMonths, 0);
        c.write();
        const TaxList after = open();
        EXPECT_EQ(after.computedMonths, c.recomputed);
        EXPECT_NE(figuresOf(after), figuresOf(before));
        EXPECT_EQ(figuresOf(after), fresh());
        // And kept from then on.
        EXPECT_EQ(open().computedMonths, 0);
    }
}

// A month file or payslip file replaced from outside by one of the same
// size and modification time (cp -p, tar, rsync -t, a restore put a copy
// in its place) is computed again; a damaged replacement is reported, kept
// aside and counted as a month without that file, at every opening.
TEST_F(TaxKept, AReplacementKeepingSizeAndTimeIsComputedAgain)
{
    const QString payslips = monthFile(storeFolder(0).value(), "", 2027, 2, ".dat2");
    const QString days = monthFile(storeFolder(0).value(), "", 2027, 3, ".dat");
    // `path` replaced by `bytes`, put in place under another name first,
    // with the file's size and modification time.
    const auto replace = [](const QString& path, const QByteArray& bytes) {
        const QFileInfo was(path);
        ASSERT_EQ(was.size(), bytes.size());
        const QString copy = path + ".copy";
        writeBytes(copy, bytes);
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(was.lastModified(), QFileDevice::FileModificationTime));
        f.close();
        ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_EQ(QFileInfo(path).lastModified(), was.lastModified());
    };
    // The payslip of the second employee, confirmed at 150,000 then 250,000
    // (the same number of digits: the same size).
    const QByteArray pay150 = readBytes(payslips);
    MeisaiRec r;
    confirm(r, 2, {0, 0, 0, 250000}, {0, 0, 0, 15000}, {0, 0, 0, 10});
    writeMeisai(2027, 2, {r});
    const QByteArray pay250 = readBytes(payslips);
    writeBytes(payslips, pay150);
    ageStore();

    const TaxList before = open();
    ASSERT_EQ(open().computedMonths, 0);
    replace(payslips, pay250);
    const TaxList after = open();
    EXPECT_EQ(after.computedMonths, 1);
    EXPECT_DOUBLE_EQ(after.Sikyu[1] - before.Sikyu[1], 100000);
    EXPECT_EQ(figuresOf(after), fresh());

    // The daily reports of March, one attendance of 6 hours made 7.
    const QByteArray six = readBytes(days);
    shown->at(1).Jikan[0] = 7;
    G().NippouData = *shown;
    ASSERT_TRUE(hozonNippou(days));
    const QByteArray seven = readBytes(days);
    writeBytes(days, six);
    ageStore();
    const Figures sixHours = figuresOf(open());
    ASSERT_EQ(open().computedMonths, 0);
    replace(days, seven);
    const TaxList longer = open();
    EXPECT_EQ(longer.computedMonths, 2); // March, and April whose month before it is
    EXPECT_GT(longer.Sikyu[0], sixHours.Sikyu[0]);
    EXPECT_EQ(figuresOf(longer), fresh());

    // A damaged replacement of the payslips: reported and kept aside at
    // each opening, the month computed from the daily reports.
    QByteArray damaged = pay250;
    damaged[0] = 'x';
    replace(payslips, damaged);
    drive.damagedNotices.clear();
    const TaxList withDamage = open();
    EXPECT_EQ(drive.damagedNotices.count(payslips), 1);
    const QStringList copies = QDir(storeFolder(0).value()).entryList({QFileInfo(payslips).fileName() + ".damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readBytes(storeFolder(0).value() + copies[0]), damaged);
    EXPECT_NE(withDamage.Sikyu[1], longer.Sikyu[1]);
    open();
    EXPECT_EQ(drive.damagedNotices.count(payslips), 2);
    EXPECT_EQ(readBytes(payslips), damaged);
}

// While the list is open: a write to a month file reaches the next
// 再計算, and so does an edit of the roster in memory.
TEST_F(TaxKept, RecomputeAfterAWriteOrAnEditGivesFreshFigures)
{
    open();
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    const Figures before = figuresOf(f.list());
    ASSERT_EQ(f.list().computedMonths, 0);

    shown->at(6).Jikan[0] = 5;
    G().NippouData = *shown;
    ASSERT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), "", 2027, 3, ".dat")));
    ageStore();
    f.Command1_Click();
    const Figures written = figuresOf(f.list());
    EXPECT_NE(written, before);

    // The dependants of the second employee, edited in the list.
    f.Grid1->setRow(2);
    f.Grid1->setCol(6);
    f.Grid1_Click();
    f.Text24->setText("3");
    f.Command1_Click();
    const Figures edited = figuresOf(f.list());
    EXPECT_NE(edited, written);
    EXPECT_EQ(f.list().computedMonths, 12);
    f.Unload(); // writes the roster back

    EXPECT_EQ(edited, fresh());
    ASSERT_EQ(yomiNippou(monthFile(storeFolder(0).value(), "", 2027, 3, ".dat")), ReadStatus::Ok);
    EXPECT_DOUBLE_EQ(G().NippouData[6].Jikan[0], 5);
}

} // namespace
