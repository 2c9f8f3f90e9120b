// The card's field rules: numbers, notes, and the date groups with their
// spin bars, including the era-year leap test of the birthday.
#include "CardFields.h"
#include "Runtime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace cardfields;

namespace {

struct Group {
    TextBox y, m, d;
    SpinBar vy, vm, vd;
    int Y = 0, M = 0, D = 0;
    bool filling = false;
    int changes = 0;
    int era = -1;  // -1: plain date group
    std::unique_ptr<DateGroup> g;
    Group()
    {
        DateGroup::Hooks h;
        h.filling = [this] { return filling; };
        h.changed = [this] { ++changes; };
        h.store = [this](DatePart p, int v) { (p == DatePart::Year ? Y : p == DatePart::Month ? M : D) = v; };
        h.test = [this](int yy, int mm, int dd) {
            return era < 0 ? plainDateTest(yy, mm, dd) : IsDate(eraWesternYear(era, yy), mm, dd);
        };
        g = std::make_unique<DateGroup>(&y, &m, &d, &vy, &vm, &vd, h);
    }
    // Shows a date the record holds.
    void show(int yy, int mm, int dd)
    {
        Y = yy, M = mm, D = dd;
        filling = true;
        for (auto [box, bar, v] : {std::tuple{&y, &vy, yy}, std::tuple{&m, &vm, mm}, std::tuple{&d, &vd, dd}}) {
            box->setText(QString::number(v));
            bar->setValue(v);
        }
        filling = false;
    }
    std::tuple<int, int, int> bars() const { return {vy.Value(), vm.Value(), vd.Value()}; }
    std::tuple<int, int, int> stored() const { return {Y, M, D}; }
};

TEST(CardFields, NumbersAndNotes)
{
    EXPECT_EQ(number("12abc"), 12);
    EXPECT_EQ(number("abc"), 0);
    EXPECT_EQ(number(""), 0);
    EXPECT_EQ(CLng(number("1500.5")), 1500);
    EXPECT_EQ(CLng(number("1501.5")), 1502);
    QString t = "9";
    EXPECT_TRUE(capDependants(t));
    EXPECT_EQ(t, "7");
    t = "-2";
    EXPECT_FALSE(capDependants(t));
    EXPECT_EQ(notesToRecord("a\r\nb"), QString("a∨∧b"));
}

TEST(CardFields, CalendarTestReadsBareYearsAndEraYears)
{
    EXPECT_EQ(bareWesternYear(4), 2004);
    EXPECT_EQ(bareWesternYear(55), 1955);
    EXPECT_EQ(bareWesternYear(2008), 2008);
    EXPECT_EQ(bareWesternYear(10000), -1);
    // 昭和59 is 1984 (leap); 昭和4 is 1929 (common); 平成4 is 1992 (leap).
    EXPECT_TRUE(IsDate(eraWesternYear(0, 59), 2, 29));
    EXPECT_FALSE(IsDate(eraWesternYear(0, 4), 2, 29));
    EXPECT_TRUE(IsDate(eraWesternYear(1, 4), 2, 29));
    EXPECT_FALSE(IsDate(1900, 2, 29));
    EXPECT_TRUE(IsDate(2000, 2, 29));
}

struct ArrowCase {
    DatePart part;
    bool up;
    int y, m, d;
    int ey, em, ed;
};

TEST(CardFields, ArrowsKeepACalendarDate)
{
    const ArrowCase cases[] = {
        {DatePart::Day, true, 2008, 12, 31, 2009, 1, 1},
        {DatePart::Day, false, 2008, 3, 1, 2008, 2, 29},
        {DatePart::Day, false, 2009, 3, 1, 2009, 2, 28},
        {DatePart::Day, true, 2009, 4, 30, 2009, 5, 1},
        {DatePart::Month, true, 2009, 1, 31, 2009, 2, 28},
        {DatePart::Month, true, 2009, 12, 5, 2010, 1, 5},
        {DatePart::Month, false, 0, 1, 5, 0, 12, 5},
        {DatePart::Year, true, 2008, 2, 29, 2009, 2, 28},
        {DatePart::Year, true, 9999, 2, 29, 9999, 2, 29},
        {DatePart::Month, true, 9999, 12, 31, 9999, 1, 31},
        {DatePart::Day, true, 9999, 12, 31, 9999, 1, 1},
    };
    for (const ArrowCase& c : cases) {
        Group g;
        g.show(c.y, c.m, c.d);
        SpinBar& bar = c.part == DatePart::Year ? g.vy : c.part == DatePart::Month ? g.vm : g.vd;
        c.up ? bar.stepUp() : bar.stepDown();
        const auto want = std::tuple{c.ey, c.em, c.ed};
        EXPECT_EQ(g.bars(), want) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(g.stored(), want) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(Val(g.d.Text()), c.ed);
        EXPECT_EQ(Val(g.m.Text()), c.em);
        EXPECT_EQ(Val(g.y.Text()), c.ey);
    }
}

TEST(CardFields, TypedPartsAreCheckedAndApplied)
{
    Group g;
    g.show(2009, 3, 1);
    g.m.setText("13");
    EXPECT_EQ(g.bars(), std::tuple(2009, 3, 1));
    EXPECT_EQ(g.m.Text(), "13");
    g.m.setText("");
    EXPECT_EQ(g.bars(), std::tuple(2009, 3, 1));
    g.m.setText("3");
    g.d.setText("0");
    EXPECT_EQ(g.bars(), std::tuple(2009, 2, 28));
    EXPECT_EQ(g.d.Text(), "0");
    EXPECT_EQ(g.m.Text(), Str(2));

    Group a;
    a.show(2009, 4, 10);
    a.d.setText("45");
    EXPECT_EQ(a.d.Text(), "31");
    EXPECT_EQ(a.bars(), std::tuple(2009, 5, 1));
    EXPECT_EQ(a.stored(), std::tuple(2009, 5, 1));

    // Years beyond 9999 are ignored like any other value out of range.
    Group y;
    y.show(2009, 2, 28);
    y.y.setText("10000");
    EXPECT_EQ(y.bars(), std::tuple(2009, 2, 28));
    y.y.setText("1,984");
    EXPECT_EQ(y.y.Text(), "1984");
    EXPECT_EQ(y.bars(), std::tuple(1984, 2, 28));
    y.y.setText("");
    EXPECT_EQ(y.vy.Value(), 0);
    EXPECT_EQ(y.vy.Max(), 9999);
}

TEST(CardFields, ShowingAStoredDateKeepsIt)
{
    Group bad;
    bad.show(32000, 99, -7);
    EXPECT_EQ(bad.stored(), std::tuple(32000, 99, -7));
    EXPECT_EQ(bad.y.Text(), "32000");
    EXPECT_EQ(bad.m.Text(), "99");
    EXPECT_EQ(bad.d.Text(), "-7");

    Group g;
    g.show(2009, 2, 30);
    EXPECT_EQ(g.stored(), std::tuple(2009, 2, 30));
    EXPECT_EQ(g.changes, 0);
    g.vd.stepUp();
    EXPECT_EQ(g.bars(), std::tuple(2009, 3, 1));
}

TEST(CardFields, BirthdayLeapDayFollowsTheErasWesternYear)
{
    Group g;
    g.era = 0;
    g.show(59, 2, 28);
    g.vd.stepUp();
    EXPECT_EQ(g.bars(), std::tuple(59, 2, 29));  // 昭和59 = 1984
    Group h;
    h.era = 0;
    h.show(4, 2, 28);
    h.vd.stepUp();
    EXPECT_EQ(h.bars(), std::tuple(4, 3, 1));    // 昭和4 = 1929
    Group k;
    k.era = 0;
    k.show(59, 1, 29);
    k.vm.stepUp();
    EXPECT_EQ(k.bars(), std::tuple(59, 2, 29));
}

} // namespace
