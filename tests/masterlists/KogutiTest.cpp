// The fiscal closing date window: spins that wrap and carry, typed month
// and day (those outside their range refused), the weekday of 1999, and
// kesan.dat written on every close, never without a store.
#include "MsgBoxScript.h"
#include "Paths.h"
#include "Runtime.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "frmKoguti.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// Checks the fiscal closing date window against the shared date in G() and the kesan.dat of the
// chosen store. open() puts a month and day into G() before the window is built, the tests then
// spin or type, and expectDate() confirms that spins, G() and weekday label still agree. Closing
// by either route writes the date to the store that TenpoIdx selects, which the fixture sets to B.
// Tests about missing stores compare the root folder before and after.
class Koguti : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"A", "B"});
        auto& g = G();
        g.TenpoCount = 2;
        g.TenpoName[0] = "A";
        g.TenpoId[0] = 1;
        g.TenpoName[1] = "B";
        g.TenpoId[1] = 2;
        // The second store is chosen, so a write that wrongly went to index 0 would turn up in A's
        // folder.
        g.TenpoIdx = 1;
        setKesanDefaults(); // as the journal leaves it for a store without kesan.dat
    }
    // The date comes from G() alone: a test that also wants a kesan.dat on disk has to write one
    // that matches.
    std::unique_ptr<frmKoguti> open(int month, int day)
    {
        G().KesanTuki = qint16(month);
        G().KesanBi = qint16(day);
        auto f = std::make_unique<frmKoguti>();
        EXPECT_TRUE(f->showModeless());
        return f;
    }
    // Everything the window shows and holds agrees on month / day.
    static void expectDate(const frmKoguti& f, int m, int d)
    {
        // Only the spins are compared here, not the text boxes, because after some typed days the
        // box text and the real day differ.
        EXPECT_EQ(f.VSm->Value(), m);
        EXPECT_EQ(f.VSd->Value(), d);
        EXPECT_EQ(G().KesanTuki, m);
        EXPECT_EQ(G().KesanBi, d);
        EXPECT_EQ(f.Label6->text(), weekdayKanji(1999, m, d));
    }
    // Lists the root folder itself, not what lies inside the store folders.
    static QStringList rootEntries()
    {
        return QDir(dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST_F(Koguti, AStoreWithoutAFileOpensOn31MarchAndClosingWritesIt)
{
    auto f = open(3, 31);
    expectDate(*f, 3, 31);
    // A fixed expectation beside the computed one in expectDate(): 31 March 1999 was a Wednesday.
    EXPECT_EQ(f->Label6->text(), QString::fromUtf8("水"));
    EXPECT_EQ(f->txm->Text(), "3");
    EXPECT_EQ(f->txd->Text(), "31");
    EXPECT_FALSE(QFileInfo::exists(storeFile(1, "kesan.dat").value()));
    // Nothing was changed, yet closing writes the date shown.
    f->Command1_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(1, "kesan.dat").value()), lines({"3", "31"}));
    EXPECT_FALSE(QFileInfo::exists(storeFile(0, "kesan.dat").value()));
}

TEST_F(Koguti, ADayOf1IsShownInFullOnOpening)
{
    auto f = open(7, 1);
    expectDate(*f, 7, 1);
    EXPECT_EQ(f->txd->Text(), "1");
}

TEST_F(Koguti, SpinsWrapAndCarryAcrossMonthAndYearEnds)
{
    enum Step { DayUp, DayDown, MonthUp, MonthDown };
    struct Case {
        int m, d;
        Step step;
        int em, ed;
    };
    // A day step past either end of a month carries into the neighbouring month, so 1 March down
    // gives 28 February, as 1999 is no leap year. A month step keeps the day if the new month has
    // it and otherwise takes that month's last day: 31 January up gives 28 February. December and
    // January wrap into each other.
    const Case cases[] = {
        {3, 31, DayUp, 4, 1},    {4, 30, DayUp, 5, 1},     {12, 31, DayUp, 1, 1},   {2, 28, DayUp, 3, 1},
        {3, 1, DayDown, 2, 28},  {1, 1, DayDown, 12, 31},  {5, 1, DayDown, 4, 30},  {6, 15, DayDown, 6, 14},
        {12, 15, MonthUp, 1, 15}, {1, 15, MonthDown, 12, 15}, {1, 31, MonthUp, 2, 28}, {3, 31, MonthUp, 4, 30},
        {3, 31, MonthDown, 2, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1/%2 step %3").arg(c.m).arg(c.d).arg(int(c.step)).toStdString());
        auto f = open(c.m, c.d);
        expectDate(*f, c.m, c.d);
        switch (c.step) {
        case DayUp: f->VSd->stepUp(); break;
        case DayDown: f->VSd->stepDown(); break;
        case MonthUp: f->VSm->stepUp(); break;
        case MonthDown: f->VSm->stepDown(); break;
        }
        expectDate(*f, c.em, c.ed);
        EXPECT_EQ(f->txm->Text(), QString::number(c.em));
        EXPECT_EQ(f->txd->Text(), QString::number(c.ed));
    }
}

// A typed month outside 1..12 or day outside 0..31 is refused with the
// range allowed: the box gets its number back and the date stays; the ends
// of the ranges are taken.
TEST_F(Koguti, TypedMonthAndDay)
{
    const QString MonthRange = QStringLiteral("入力できる値は 1 から 12 までです。");
    const QString DayRange = QStringLiteral("入力できる値は 0 から 31 までです。");
    auto f = open(3, 15);
    for (const char* month : {"13", "0", "12.6", "-1"}) {
        SCOPED_TRACE(month);
        MsgBoxScript s;
        // A fraction gets an extra first line asking for a whole number, so 12.6 meets both
        // sentences, while 13 meets only the range.
        const QString whole = QString(month).contains('.') ? QStringLiteral("整数を入力してください。\r") : QString();
        s.expect(whole + MonthRange, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        // Setting the text is enough to have it judged; no Enter or loss of focus is needed.
        f->txm->setText(month);
        EXPECT_EQ(f->txm->Text(), "3");
        expectDate(*f, 3, 15);
    }
    f->txm->setText("12");
    expectDate(*f, 12, 15);
    // Moves to a month of 30 days, which the overflow to 1 May below depends on.
    f->txm->setText("4");
    expectDate(*f, 4, 15);

    for (const char* day : {"45", "32", "31.5", "-3"}) {
        SCOPED_TRACE(day);
        MsgBoxScript s;
        const QString whole = QString(day).contains('.') ? QStringLiteral("整数を入力してください。\r") : QString();
        s.expect(whole + DayRange, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f->txd->setText(day);
        EXPECT_EQ(f->txd->Text(), "15");
        expectDate(*f, 4, 15);
    }

    f->txd->setText("31"); // April lacks it: 1 May
    // The box keeps the 31 as typed while the spin and G() already hold day 1.
    EXPECT_EQ(f->txd->Text(), "31");
    expectDate(*f, 5, 1);
    EXPECT_EQ(f->txm->Text(), "5");

    // The date stands at 1 May here, so day 0 steps back to 30 April.
    f->txd->setText(""); // 0: the last day of the previous month
    expectDate(*f, 4, 30);
    EXPECT_EQ(f->txm->Text(), "4");
    EXPECT_EQ(f->txd->Text(), "");

    {
        MsgBoxScript s; // no comma is dropped before the reading
        s.expect(QStringLiteral("数値を入力してください。\r入力できる値は 0 から 31 までです。"), Msg::OK);
        f->txd->setText("2,0");
    }
    // A refusal restores the text the box had before, here the empty one, and not the 30 held as
    // the day.
    EXPECT_EQ(f->txd->Text(), "");
    f->txd->setText("20");
    EXPECT_EQ(f->txd->Text(), "20");
    expectDate(*f, 4, 20);
    f->Command1_Click();
    EXPECT_EQ(readBytes(storeFile(1, "kesan.dat").value()), lines({"4", "20"}));
}

TEST_F(Koguti, OnlyTheMonthChangedIsWrittenOnClose)
{
    // The file already holds the opening date, so after the spin only the month differs from what
    // is on disk.
    writeBytes(storeFile(1, "kesan.dat").value(), lines({"3", "15"}));
    auto f = open(3, 15);
    f->VSm->stepUp();
    f->Unload(); // the close box writes too
    EXPECT_EQ(readBytes(storeFile(1, "kesan.dat").value()), lines({"4", "15"}));
}

TEST_F(Koguti, NoStoreChosenMeansNothingIsWritten)
{
    const QStringList before = rootEntries();
    // Below the list, one past its two stores, and far beyond it.
    for (qint32 idx : {-1, 2, 300}) {
        SCOPED_TRACE(idx);
        G().TenpoIdx = idx;
        auto f = open(3, 31);
        // Carries 31 March to 1 April, so there is a changed date that could have been written.
        f->VSd->stepUp();
        f->Command1_Click();
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(G().KesanTuki, 4); // the date stays in memory
        EXPECT_EQ(G().KesanBi, 1);
    }
    // Index 0 would be valid in a filled list, so here it is the count that has to stop the write.
    G().TenpoCount = 0; // an empty store list
    G().TenpoIdx = 0;
    auto f = open(3, 31);
    f->Command1_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(rootEntries(), before);
    // Without a store folder in the path, the file would land directly in the root.
    EXPECT_FALSE(QFileInfo::exists(dataRoot() + "kesan.dat"));
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
}

TEST_F(Koguti, AFailedWriteIsReportedAndTheDateKeptInMemory)
{
    ASSERT_TRUE(QDir(dataRoot() + "B").removeRecursively()); // the store's folder is gone
    auto f = open(6, 10);
    f->VSd->stepUp();
    f->Command1_Click();
    // The window closes even though the write failed, so the new date is left only in G().
    EXPECT_FALSE(f->isLoaded());
    // One failed close gives exactly one notice.
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    EXPECT_EQ(G().KesanTuki, 6);
    EXPECT_EQ(G().KesanBi, 11);
}
