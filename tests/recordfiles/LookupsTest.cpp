/*
 * Checks the lookups that work in memory: the wage in force on a date, the coding of line breaks
 * in notes, and the issue of new person IDs. The wage and note functions work on what they are
 * handed. The ID functions use the counter and the two person lists in G(), and issuing an ID
 * moves the counter, so those tests set it again between calls.
 */
#include "Lookups.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <memory>

TEST(WageHistory, WageInForceOnADay)
{
    auto h = std::make_unique<RirekiRec>();
    EXPECT_FALSE(wageOnDay(*h, 2008, 4, 1).has_value()); // no entries: unpaid
    EXPECT_EQ(insertWage(*h, 2008, 1, 1, 1000), 0);
    EXPECT_EQ(insertWage(*h, 2008, 4, 1, 1200), 1);
    // The later of two entries with one date stands last and wins: 2008-04-01 gives 1300, not
    // 1200.
    EXPECT_EQ(insertWage(*h, 2008, 4, 1, 1300), 2); // same date: after the existing one
    EXPECT_EQ(insertWage(*h, 2007, 12, 31, 900), 0);
    ASSERT_EQ(h->Count, 4);

    // The entries now run 900, 1000, 1200, 1300 by date. The wage in force is the last one dated
    // on or before the day, and a day before the first entry has none.
    const struct {
        int y, m, d;
        std::optional<double> wage;
    } cases[] = {
        {2007, 12, 30, std::nullopt}, {2007, 12, 31, 900}, {2008, 3, 31, 1000},
        {2008, 4, 1, 1300},          {2020, 1, 1, 1300},
    };
    for (const auto& c : cases) EXPECT_EQ(wageOnDay(*h, c.y, c.m, c.d), c.wage) << c.y << "-" << c.m << "-" << c.d;

    EXPECT_TRUE(removeWage(*h, 3));
    EXPECT_EQ(wageOnDay(*h, 2008, 4, 1), 1200.0);
    // Three entries are left, so index 3 is out of range, and the slot it names has been zeroed.
    EXPECT_FALSE(removeWage(*h, 3));
    EXPECT_EQ(h->Wage[3], 0.0);

    // 1001 entries fill the record; a further insert returns -1 and leaves the count as it is.
    h->Count = 1001;
    EXPECT_EQ(insertWage(*h, 2030, 1, 1, 1), -1);
    EXPECT_EQ(h->Count, 1001);
}

TEST(WageHistory, MonthlyWageByYearAndMonth)
{
    auto h = std::make_unique<GekkyuRirekiRec>();
    insertWage(*h, 2009, 4, 300000);
    // Entered out of order; the insert sorts by year and month, so this entry becomes index 0, the
    // one removed below.
    insertWage(*h, 2008, 10, 250000);
    insertWage(*h, 2009, 4, 310000);
    const struct {
        int y, m;
        std::optional<double> wage;
    } cases[] = {{2008, 9, std::nullopt}, {2008, 10, 250000}, {2009, 3, 250000}, {2009, 4, 310000}, {2010, 1, 310000}};
    for (const auto& c : cases) EXPECT_EQ(wageInMonth(*h, c.y, c.m), c.wage) << c.y << "-" << c.m;
    EXPECT_TRUE(removeWage(*h, 0));
    EXPECT_EQ(wageInMonth(*h, 2009, 3), std::nullopt);
}

TEST(Notes, LineBreaksAreEncodedBothWays)
{
    // \r becomes ∨ and \n becomes ∧, each on its own, so even the reversed pair "\n\r" comes back
    // in its own order.
    const struct {
        QString typed, stored;
    } cases[] = {
        {"a\r\nb", "a∨∧b"},
        {"", ""},
        {"\n\r", "∧∨"},
        {"ｱｲ 漢字", "ｱｲ 漢字"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeLineBreaks(c.typed), c.stored);
        EXPECT_EQ(decodeLineBreaks(c.stored), c.typed);
    }
}

TEST(PersonIds, NewIdsAreAboveTheCounterAndEveryIdInTheList)
{
    TempDrive drive;
    SharedState& g = G();
    // The new ID is one above the larger of the counter and the highest listed ID: 40 with 57
    // gives 58, 60 with 57 gives 61.
    const struct {
        qint32 counter;
        std::vector<qint32> ids;
        qint32 expected;
    } cases[] = {
        {40, {12, 57, 3}, 58},
        {60, {12, 57}, 61},
        {0, {}, 1},
    };
    for (const auto& c : cases) {
        g.IdKojin = c.counter;
        g.MeiboCount = static_cast<qint32>(c.ids.size());
        g.KokyakuCount = g.MeiboCount;
        for (size_t i = 0; i < c.ids.size(); ++i) g.MeiboData[i].Id = g.KokyakuData[i].Id = c.ids[i];
        // A row just past the count; if it were searched too, the result would be 1000.
        g.MeiboData[c.ids.size()].Id = 999; // not part of the roster
        g.KokyakuData[c.ids.size()].Id = 999;
        // Asking whether one is left issues none.
        EXPECT_TRUE(meiboIdLeft());
        EXPECT_TRUE(kokyakuIdLeft());
        EXPECT_EQ(g.IdKojin, c.counter);
        EXPECT_EQ(newMeiboId(), c.expected);
        EXPECT_EQ(g.IdKojin, c.expected);
        // newMeiboId has moved the counter, so it is put back to give newKokyakuId the same start.
        g.IdKojin = c.counter;
        EXPECT_EQ(newKokyakuId(), c.expected);
        EXPECT_EQ(g.IdKojin, c.expected);
    }
}

TEST(PersonIds, NoIdIsIssuedPastTheLargestNumber)
{
    TempDrive drive;
    SharedState& g = G();
    const qint32 top = std::numeric_limits<qint32>::max();
    // The counter at the top, or a roster / customer ID there.
    g.IdKojin = top;
    EXPECT_FALSE(meiboIdLeft());
    EXPECT_FALSE(kokyakuIdLeft());
    EXPECT_EQ(newMeiboId(), 0);
    EXPECT_EQ(newKokyakuId(), 0);
    EXPECT_EQ(g.IdKojin, top);
    g.IdKojin = 5;
    g.MeiboCount = 1;
    g.MeiboData[0].Id = top;
    EXPECT_EQ(newMeiboId(), 0);
    EXPECT_EQ(g.IdKojin, 5);
    // One below the top still leaves one number, and that number is issued.
    g.MeiboData[0].Id = top - 1;
    EXPECT_EQ(newMeiboId(), top);
    // Five refusals, one message each: the two IdLeft checks report as well, then three failed
    // issues. The last call succeeds and adds none.
    EXPECT_EQ(drive.messages, QStringList(5, personIdsExhaustedMessage()));
}
