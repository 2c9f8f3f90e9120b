// The card's field rules: numbers, notes, and the date groups with their
// spin bars, including the era-year leap test of the birthday.
#include "CardFields.h"
#include "MsgBoxScript.h"
#include "Runtime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace cardfields;

namespace {

// Drives a DateGroup without a form. Group owns three text boxes, three spin bars and the Y, M and
// D that receive what is stored, and passes hooks for the filling flag, for storing a part and for
// testing a date. A case displays a date with show(), then steps a bar or sets a text, and
// compares bars(), stored() and the box texts with the expected date. While era is -1 the date
// goes to plainDateTest; from 0 up, eraWesternYear turns the year into a western one first. The
// notes and calendar tests call their functions directly.
struct Group {
    TextBox y, m, d;
    SpinBar vy, vm, vd;
    int Y = 0, M = 0, D = 0;
    bool filling = false;
    int era = -1;  // -1: plain date group
    // Declared last, so it is destroyed first, while the boxes, bars and fields it was given
    // pointers to still exist.
    std::unique_ptr<DateGroup> g;
    Group()
    {
        DateGroup::Hooks h;
        h.filling = [this] { return filling; };
        // The chained choice yields the field itself, so one assignment writes just the part
        // named.
        h.store = [this](DatePart p, int v) { (p == DatePart::Year ? Y : p == DatePart::Month ? M : D) = v; };
        h.test = [this](int yy, int mm, int dd) {
            // era is read at each call, so a case can set it after the group is built.
            return era < 0 ? plainDateTest(yy, mm, dd) : IsDate(eraWesternYear(era, yy), mm, dd);
        };
        g = std::make_unique<DateGroup>(&y, &m, &d, &vy, &vm, &vd, h);
    }
    // Shows a date the record holds.
    void show(int yy, int mm, int dd)
    {
        // Written directly and not through the store hook, so stored() later shows whether the
        // group itself changed anything.
        Y = yy, M = mm, D = dd;
        // Marks the texts and bar values as a display. Without it they would be checked like typed
        // ones, and a stored month of 99 would be refused.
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

TEST(CardFields, Notes)
{
    // The line break becomes the two characters ∨∧, so a note of two lines is held as one line in
    // the record.
    EXPECT_EQ(notesToRecord("a\r\nb"), QString("a∨∧b"));
}

TEST(CardFields, CalendarTestReadsBareYearsAndEraYears)
{
    // A short year is given a century: 4 becomes 2004 and 55 becomes 1955. A full year passes
    // unchanged, and 10000 gives -1.
    EXPECT_EQ(bareWesternYear(4), 2004);
    EXPECT_EQ(bareWesternYear(55), 1955);
    EXPECT_EQ(bareWesternYear(2008), 2008);
    EXPECT_EQ(bareWesternYear(10000), -1);
    // 昭和59 is 1984 (leap); 昭和4 is 1929 (common); 平成4 is 1992 (leap).
    EXPECT_TRUE(IsDate(eraWesternYear(0, 59), 2, 29));
    EXPECT_FALSE(IsDate(eraWesternYear(0, 4), 2, 29));
    EXPECT_TRUE(IsDate(eraWesternYear(1, 4), 2, 29));
    // A century year is a leap year only if 400 divides it: 2000 is one, 1900 is not.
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
    // A day step carries into month and year; a month or year step cuts the day to the month
    // reached. Where the year can go no further, month or day wraps inside it: 31 December 9999
    // gives 1 January 9999. Stepping the year up from 9999 moves nothing, so even 29 February
    // stays, though 9999 is a common year.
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

// A typed year outside 0..9999, month outside 1..12, a day the month shown
// lacks or a fraction of a day is refused with the range allowed: the box gets its text back, bars
// and record stay and nothing is marked; the ends of the ranges are taken.
TEST(CardFields, TypedPartsAreCheckedAndApplied)
{
    struct Case {
        int era;
        std::tuple<int, int, int> shown;
        char part;
        const char* typed;
        const char* message; // refused with this range, else taken
        std::tuple<int, int, int> after;
    };
    // An empty month is refused, while an empty year is taken as 0. The comma in "1,984" is
    // skipped in reading but stays in the box.
    const Case cases[] = {
        {-1, {2009, 3, 1}, 'm', "13", "1 から 12", {2009, 3, 1}},
        {-1, {2009, 3, 1}, 'm', "", "1 から 12", {2009, 3, 1}},
        {-1, {2009, 3, 1}, 'm', "12", nullptr, {2009, 12, 1}},
        {-1, {2009, 3, 1}, 'd', "0", "1 から 31", {2009, 3, 1}},
        {-1, {2009, 3, 1}, 'd', "31", nullptr, {2009, 3, 31}},
        {-1, {2009, 4, 10}, 'd', "45", "1 から 30", {2009, 4, 10}},
        {-1, {2009, 4, 10}, 'd', "31", "1 から 30", {2009, 4, 10}},
        {-1, {2009, 4, 10}, 'd', "30.5", "1 から 30", {2009, 4, 10}}, // a day is a whole number
        {-1, {2009, 2, 10}, 'd', "29", "1 から 28", {2009, 2, 10}},
        {-1, {2008, 2, 10}, 'd', "29", nullptr, {2008, 2, 29}},
        {0, {59, 2, 10}, 'd', "29", nullptr, {59, 2, 29}},       // 昭和59 = 1984
        {0, {4, 2, 10}, 'd', "29", "1 から 28", {4, 2, 10}},     // 昭和4 = 1929
        {-1, {2009, 2, 28}, 'y', "10000", "0 から 9999", {2009, 2, 28}},
        {-1, {2009, 2, 28}, 'y', "-1", "0 から 9999", {2009, 2, 28}},
        {-1, {2009, 2, 28}, 'y', "9999", nullptr, {9999, 2, 28}},
        {-1, {2009, 2, 28}, 'y', "1,984", nullptr, {1984, 2, 28}},
        {-1, {2009, 2, 28}, 'y', "", nullptr, {0, 2, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.part) + " " + c.typed);
        Group g;
        g.era = c.era;
        std::apply([&](int y, int m, int d) { g.show(y, m, d); }, c.shown);
        TextBox& box = c.part == 'y' ? g.y : c.part == 'm' ? g.m : g.d;
        const QString held = box.Text();
        MsgBoxScript s;
        // A text with a point gets a further sentence before the range, asking for a whole number.
        // The script has to be ready before setText, which runs the check at once.
        if (c.message)
            s.expect((QString(c.typed).contains('.') ? QStringLiteral("整数を入力してください。\r") : QString()) +
                         QStringLiteral("入力できる値は %1 までです。").arg(QString::fromUtf8(c.message)),
                     Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        box.setText(c.typed);
        EXPECT_EQ(g.bars(), c.after);
        EXPECT_EQ(g.stored(), c.after);
        if (c.message) {
            EXPECT_EQ(box.Text(), held);
        } else {
            EXPECT_EQ(box.Text(), QString(c.typed)); // shown as typed, kept as read
        }
    }
    Group y;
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
    // The step starts from a day that does not exist, 30 February, and lands on the next real
    // date.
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
    // Without the era, 4 would be read as 2004, a leap year, and the step would stop at 29
    // February.
    h.show(4, 2, 28);
    h.vd.stepUp();
    EXPECT_EQ(h.bars(), std::tuple(4, 3, 1));    // 昭和4 = 1929
    Group k;
    k.era = 0;
    k.show(59, 1, 29);
    // The 29th survives the move to February because 昭和59 is 1984; in 1959 it would be cut to 28.
    k.vm.stepUp();
    EXPECT_EQ(k.bars(), std::tuple(59, 2, 29));
}

} // namespace
