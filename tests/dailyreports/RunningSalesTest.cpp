// The sales report's 累計総売上 (box 22), the month's sales up to the day
// shown, follows the days as they stand, as 累計仮想粗利 does: an earlier
// day corrected reaches every later day, on screen and in the file saved.
#include "KeyPresses.h"
#include "SalesDaysFixture.h"

#include <QApplication>

namespace {

// Days 3, 5 and 6 as the report saved them: sales (box 5, so box 7) and
// the month-to-date sales (box 22) then.
void savedDays(Arr<NippouDay, 31>& m)
{
    const struct {
        int day;
        double sales, upToTheDay;
    } days[] = {{3, 100000, 100000}, {5, 50000, 150000}, {6, 30000, 180000}};
    for (const auto& d : days) {
        m[size_t(d.day)].Kingaku[5] = d.sales;
        m[size_t(d.day)].Kingaku[7] = d.sales;
        m[size_t(d.day)].Kingaku[22] = d.upToTheDay;
    }
}

class RunningSales : public SalesDays {
protected:
    static void toDay(frmNippou2& f, const QString& day)
    {
        f.txd->setFocus();
        retype(f.txd, day);
        ASSERT_EQ(G().SelDay, day.toInt());
    }
    // 戻る, はい to the save question.
    static void closeSaving(frmNippou2& f)
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(f.isLoaded());
    }
};

} // namespace

// Day 3's sales corrected from 100,000 to 120,000: day 5 and day 6 show the
// sum of their days (170,000 and 200,000) beside 累計仮想粗利, and the save
// keeps them so; a day after them never entered shows the month so far.
TEST_F(RunningSales, AnEarlierDayCorrectedReachesEveryLaterDay)
{
    writeMonth(0, 2024, 4, savedDays);
    frmNippou2& f = openActive();
    EXPECT_EQ(f.boxes.text(22), "180000"); // the 10th, never entered: days 1..9
    toDay(f, "3");
    typeBox(f, 5, "120000");
    EXPECT_EQ(f.boxes.text(22), "120000");
    for (const auto& [day, upToTheDay] : {std::pair{"5", "170000"}, {"6", "200000"}, {"10", "200000"}}) {
        SCOPED_TRACE(day);
        toDay(f, day);
        EXPECT_EQ(f.boxes.text(22), upToTheDay);
        EXPECT_EQ(f.Label10[22]->text(), Format(QString(upToTheDay).toDouble(), QStringLiteral("###,##0")));
    }
    closeSaving(f);
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[3].Kingaku[22], 120000);
    EXPECT_EQ(G().NippouData[5].Kingaku[22], 170000);
    EXPECT_EQ(G().NippouData[6].Kingaku[22], 200000);
}

// Showing a day whose saved figure fell behind its days shows the figure
// that follows them and asks nothing when only looked at.
TEST_F(RunningSales, ADayOnlyLookedAtShowsItsDaysAndAsksNothing)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        savedDays(m);
        m[6].Kingaku[22] = 170000; // saved before day 3 was corrected elsewhere
    });
    const FileOnDisk before = fileOnDisk(month(0, 2024, 4));
    frmNippou2& f = openActive();
    toDay(f, "6");
    EXPECT_EQ(f.boxes.text(22), "180000");
    EXPECT_FALSE(f.changed());
    {
        MsgBoxScript none;
        f.Command1->setFocus();
        spaceAtFocus();
    }
    ASSERT_FALSE(f.isLoaded());
    EXPECT_EQ(fileOnDisk(month(0, 2024, 4)), before);
}

// Day 3 corrected and saved without a later day shown: days 5 and 6, which
// were entered, follow in the file; a day never entered stays empty.
TEST_F(RunningSales, ALaterDayEnteredFollowsWithoutBeingShown)
{
    writeMonth(0, 2024, 4, savedDays);
    frmNippou2& f = openActive();
    toDay(f, "3");
    typeBox(f, 5, "120000");
    closeSaving(f);
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[5].Kingaku[22], 170000);
    EXPECT_EQ(G().NippouData[6].Kingaku[22], 200000);
    EXPECT_EQ(G().NippouData[7].Kingaku[22], 0);
}
