/*
 * Checks the conversions that carry figures between numbers, texts and calendar dates, mostly as
 * tables of inputs and expected results. The rounding rules differ on purpose between the groups:
 * CInt and CLng take halves to even, while Str and Format round the decimal form away from zero.
 * The later tests tie functions to each other: plainDigits must survive readTypedNumber, and
 * shownWholeYen must agree with shownValue under the whole-number pictures. The tests share no
 * state, so they can run in any order.
 */
#include "QtPrinters.h"
#include "Runtime.h"
#include "TypedNumber.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

TEST(Runtime, IntegerConversionRoundsHalvesToEven)
{
    struct Case { double in; qint32 out; };
    // Only an exact half goes to the even neighbour: 99.5 and 100.5 both give 100, while 2.4999
    // and 2.5001 go to the nearer number.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                          {2.5001, 3}, {-0.4, 0}, {0, 0}, {99.5, 100}, {100.5, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << "CInt(" << c.in << ")";
        EXPECT_EQ(CLng(c.in), c.out) << "CLng(" << c.in << ")";
    }
}

// Out-of-range values stop at the nearest limit instead of wrapping round. CInt keeps to 16 bits
// and CLng to 32, so 40000 passes CLng's range but not CInt's.
TEST(Runtime, IntegerConversionHoldsOverflowToTheLimits)
{
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(40000), 32767);
    EXPECT_EQ(CInt(-40000), -32768);
    EXPECT_EQ(CLng(3e9), std::numeric_limits<qint32>::max());
    EXPECT_EQ(CLng(-3e9), std::numeric_limits<qint32>::min());
    // NaN lies beyond neither limit, so it has a result of its own, 0.
    EXPECT_EQ(CLng(std::nan("")), 0);
}

TEST(Runtime, IntFloors)
{
    struct Case { double in, intOut; };
    // The negative rows tell flooring from cutting off the fraction: -2.7 gives -3, not -2, and
    // -0.2 gives -1.
    const Case cases[] = {{2.7, 2}, {-2.7, -3}, {-2.0, -2}, {0.2, 0}, {-0.2, -1}};
    for (const Case& c : cases) EXPECT_EQ(Int(c.in), c.intOut) << c.in;
}

TEST(Runtime, ValTakesTheLeadingNumber)
{
    struct Case { const char* in; double out; };
    // Blanks and commas inside the number are skipped, so "4 2" is 42, and reading stops at the
    // first character that cannot continue it. An exponent without digits is dropped ("3e" is 3),
    // d works like e, and an overflow gives 0. After &H the letter E is a digit, so "&H1E2" is 256
    // + 224 + 2 = 482. Full-width digits are not read here, though readTypedNumber takes them.
    const Case cases[] = {
        {"1,500", 1500},  {"12abc", 12},   {"-3.5x", -3.5},  {"abc", 0},     {"", 0},
        {"  42", 42},     {"4 2", 42},     {".5", 0.5},      {"-.25", -0.25}, {"+7", 7},
        {"1e3", 1000},    {"2.5E-1x", 0.25}, {"3e", 3},      {"12.34.5", 12.34}, {"-", 0},
        {"1,000,000", 1e6}, {"０１", 0},   {"5-3", 5},       {"1d2", 100},   {"1e999", 0},
        // hexadecimal and octal prefixes
        {"&H1F", 31},     {"&h1f", 31},    {"&O17", 15},     {"&o17", 15},   {"&H 1F", 31},
        {"&H1,F", 31},    {"&HFFFF", 65535}, {"&H1G", 1},    {"&O78", 7},    {"&O9", 0},
        {"&H", 0},        {"&", 0},        {"&X1", 0},       {"-&H1F", 0},   {"&H1E2", 482},
        {"&Hｆ", 0},
    };
    // Allows a few units in the last place, as the fractions need not come out bit for bit.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(Runtime, StrWritesABlankBeforeANonNegativeNumber)
{
    struct Case { double in; const char* out; };
    // A double shows at most 15 significant digits, so 0.1 + 0.2 shows as .3. Exponent form begins
    // where the whole part needs a 16th digit (1E+15) and, at the small end, at 1E-05, while .0001
    // stays plain. No zero is written before the point.
    const Case cases[] = {{5, " 5"},          {-5, "-5"},           {0, " 0"},      {0.5, " .5"},
                          {-0.5, "-.5"},      {1234567, " 1234567"}, {2.25, " 2.25"}, {0.1 + 0.2, " .3"},
                          {1e15, " 1E+15"},   {999999999999999.0, " 999999999999999"},
                          {0.0001, " .0001"}, {0.00001, " 1E-05"},   {-1.5e-7, "-1.5E-07"}, {100, " 100"},
                          // a half at the 16th digit rounds away from zero
                          {-60.05279541015625, "-60.0527954101563"}, {12613.12939453125, " 12613.1293945313"},
                          {0.15, " .15"}, {1234567890123456.0, " 1.23456789012346E+15"}};
    for (const Case& c : cases) EXPECT_EQ(Str(c.in), QString::fromUtf8(c.out)) << c.in;
    // A single has its own overload with 7 digits; widened to a double first, 0.1f would show the
    // binary remainder as .100000001490116.
    EXPECT_EQ(Str(0.1f), " .1");
    EXPECT_EQ(Str(2567394.5f), " 2567395"); // a half at the 8th digit of a single
    EXPECT_EQ(Str(928062.25f), " 928062.3");
    EXPECT_EQ(Str(qint16(12)), " 12");
    EXPECT_EQ(Str(qint32(-300000)), "-300000");
}

TEST(Runtime, CStrIsStrWithoutItsSignPosition)
{
    struct Case { double in; const char* out; };
    // Unlike Str, a zero stands before the point. Negative zero loses its sign, and NaN and
    // infinity show as "0".
    const Case cases[] = {{5, "5"},          {-5, "-5"},          {0, "0"},         {-0.0, "0"},
                          {0.5, "0.5"},      {-0.5, "-0.5"},      {12.5, "12.5"},   {1000.0 / 3, "333.333333333333"},
                          {1e15, "1E+15"},   {999999999999999.0, "999999999999999"}, {0.00001, "1E-05"},
                          {std::nan(""), "0"}, {HUGE_VAL, "0"}};
    for (const Case& c : cases) EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.out)) << c.in;
    // A float: 7 significant digits, exponent form from 10^7 on.
    EXPECT_EQ(CStr(1.0f / 3), "0.3333333");
    EXPECT_EQ(CStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(qint16(-12)), "-12");
}

TEST(Runtime, PlainDigitsReadBackAsTheValueShown)
{
    struct Case { double in; const char* out; };
    // No exponent form at any size, because readTypedNumber refuses one: "1e5" is no number to it.
    const Case cases[] = {{1500, "1500"}, {0.5, "0.5"},  {-0.5, "-0.5"}, {0, "0"}, {-0.0, "0"},
                          {1e15, "1000000000000000"}, {0.00001, "0.00001"}, {std::nan(""), "0"}};
    for (const Case& c : cases) EXPECT_EQ(plainDigits(c.in), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(plainDigits(0.1f), "0.1");
    EXPECT_EQ(plainDigits(12345678.0f), "12345678");
    // Whatever a box shows reads back, through the one typed reading, as
    // the value it holds: a float that needs more than 7 digits included.
    for (float v : {1.0000001f, 12345678.0f, 3.4028234e38f, 1e-7f, -0.3f}) {
        const auto back = readTypedNumber(plainDigits(v));
        ASSERT_TRUE(back.has_value()) << v;
        // The text reads back as the double nearest to it, which need not be the widened single,
        // so the comparison is made after narrowing.
        EXPECT_EQ(float(*back), v);
    }
    for (double v : {0.1 + 0.2, 999999999999999.0, -1.5e-7, 1e300}) {
        const auto back = readTypedNumber(plainDigits(v));
        ASSERT_TRUE(back.has_value()) << v;
        // Exact equality needs more than the 15 digits CStr gives: 0.1 + 0.2 must come back as
        // 0.30000000000000004, not 0.3.
        EXPECT_EQ(*back, v);
    }
}

TEST(Runtime, FormatPictures)
{
    struct Case { double in; const char* picture; const char* out; };
    // A # shows a digit only where there is one, a 0 always shows one, and the picture's point
    // stays even with no digits round it, so 0 in "###.##" is ".". Whole digits beyond the picture
    // are still written. A backslash before # or alone is shown; before another character it gives
    // way to that character. The minus goes before such a prefix. Rounding may add a digit:
    // 999.996 becomes "1000.".
    const Case cases[] = {
        {0, "###,###", ""},
        {1234, "###,###", "1,234"},
        {1234567, "###,###", "1,234,567"},
        {1234.5, "###,###", "1,235"},
        {-1234.5, "###,###", "-1,235"},
        {2.5, "######", "3"},          // away from zero, not to even
        {-2.5, "######", "-3"},
        {123456789, "######", "123456789"},
        {0, "######", ""},
        {0.4, "######", ""},
        {-0.4, "######", ""},          // rounds to zero: no sign
        {0, "###.##", "."},
        {0.5, "###.##", ".5"},
        {0.125, "###.##", ".13"},
        {1.005, "###.##", "1.01"},     // 1.005 is 1.00499.. in binary; decimal form rounds
        {2.675, "###,###.##", "2.68"},
        {12.3, "###,###.##", "12.3"},
        {1234.5, "###,###.##", "1,234.5"},
        {0, "###,###.##", "."},
        {7.25, "###,###.0", "7.3"},
        {7, "###,###.0", "7.0"},
        {0, "###,##0", "0"},
        {1500, "###,##0", "1,500"},
        {0, "0", "0"},
        {3.6, "0", "4"},
        {-3.5, "0", "-4"},
        {0, "#####0.#", "0."},
        {1.25, "#####0.#", "1.3"},
        {0, "#", ""},
        {9.99, "#", "10"},
        {1000, "\\###,###", "\\1,000"},
        {1000, "\\\\###,###", "\\1,000"},
        {0, "\\###,###", "\\"},
        {-1000, "\\###,###", "-\\1,000"},
        {1000, "\\▲###,###", "▲1,000"},
        {1000, "▲###,###", "▲1,000"},
        {1234567890, "\\###,###,###", "\\1,234,567,890"},
        {999.996, "###.##", "1000."},
        {99.5, "###,###", "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.in, QString::fromUtf8(c.picture)), QString::fromUtf8(c.out))
            << c.in << " with " << c.picture;
}

TEST(Runtime, FormatOfSinglesAndTexts)
{
    EXPECT_EQ(Format(0.1f, "###.##"), ".1");
    EXPECT_EQ(Format(2.675f, "###.##"), "2.68"); // the float's own shortest form 2.675
    EXPECT_EQ(Format(7, "###,###"), "7");
    // The lowest 16-bit value has no positive counterpart in 16 bits, so its digits must be taken
    // in a wider type.
    EXPECT_EQ(Format(qint16(-32768), "###,###"), "-32,768");
    EXPECT_EQ(Format(QString("1234"), "###,###"), "1,234");
    EXPECT_EQ(Format(QString(" 12.5"), "######"), "13");
    // A text that is not wholly a number comes back unchanged, even "12abc", of which Val would
    // read 12. One that is a number, grouped or with leading blanks, is formatted.
    EXPECT_EQ(Format(QString("abc"), "######"), "abc");
    EXPECT_EQ(Format(QString("1,234"), "######"), "1234");
    EXPECT_EQ(Format(QString("12abc"), "######"), "12abc");
    EXPECT_EQ(Format(QString(""), "######"), "");
}

// The figure a cell, a line or a paper shows, read back: what every total
// over shown figures adds.
TEST(Runtime, ShownValueIsTheFigureAsItShows)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double in; const char* picture; double out; };
    // The value is rounded by being shown, so 1234.5 counts as 1235. The backslash and commas of
    // the text do not disturb the reading, a minus before the backslash is kept, and NaN and
    // infinity count as 0.
    const Case cases[] = {
        {1234.5, "###,###", 1235},
        {-1234.5, "###,###", -1235},
        {2.5, "######", 3},
        {-2.5, "######", -3},
        {-0.4, "######", 0},
        {0, "###,###", 0},
        {1000.4, "\\###,###", 1000},
        {-5, "\\###,###", -5},
        {1234567.891, "###,###.##", 1234567.89},
        {123456789012345.4, "###,###", 123456789012345},
        {std::nan(""), "######", 0},
        {inf, "###,###", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownValue(c.in, QString::fromUtf8(c.picture)), c.out) << c.in << " with " << c.picture;
    EXPECT_EQ(shownWholeYen(-1234.5), -1235);
    // shownWholeYen must match the way through the text even where adding a half and cutting off
    // fails: 0.49999999999999994 + 0.5 comes to 1 in a double, yet the figure shown is 0.
    // 4503599627370495.5 is the largest double that still has a fraction.
    for (double v : {0.0, -0.0, 1.0, -1235.0, 1e15, -1e20, 9007199254740993.0, 0.5, -0.5, 1e300, 0.49999999999999994,
                     -0.49999999999999994, 4503599627370495.5, -4503599627370494.5, 2251799813685247.5,
                     std::nextafter(2.5, 0.0), std::nextafter(-2.5, 0.0), std::nextafter(2.5, 3.0), 1e-300,
                     std::nan(""), inf, -inf})
        for (const char* picture : {"######", "###,###"})
            EXPECT_EQ(shownWholeYen(v), shownValue(v, QString::fromLatin1(picture))) << v << " with " << picture;
    // Amounts with fractions at every size a field holds.
    std::mt19937_64 random(7);
    // The generator starts from a fixed seed, so each run tries the same amounts and a failure can
    // be repeated.
    for (int i = 0; i < 50000; ++i) {
        const double scale = std::ldexp(1.0, int(random() % 53));
        const double v = (double(random() % 2000001) / 1000000.0 - 1.0) * scale;
        // Each amount also yields the half beside it and that half's two neighbours, where
        // rounding is most likely to differ: 3.2 tries 3.5 and the doubles just below and above
        // it.
        const double halfway = std::trunc(v) + (v < 0 ? -0.5 : 0.5);
        for (double w : {v, halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, v < 0 ? -inf : inf)})
            for (const char* picture : {"######", "###,###"})
                ASSERT_EQ(shownWholeYen(w), shownValue(w, QString::fromLatin1(picture)))
                    << std::setprecision(17) << w << " with " << picture;
    }
    // Without a picture: the plain number text (CStr), 7 digits for a single.
    EXPECT_EQ(shownValue(1 / 3.0f), 0.3333333);
    EXPECT_EQ(shownValue(1 / 3.0), 0.333333333333333);
    // The text is 1.234568E+07, so the exponent is read back and the digits beyond the seventh are
    // gone.
    EXPECT_EQ(shownValue(12345678.0f), 12345680);
    EXPECT_EQ(shownValue(2.675f, QStringLiteral("####.##")), 2.68); // the single's own decimal
    EXPECT_EQ(shownFigure(QStringLiteral("\\1,235")), 1235);
    EXPECT_EQ(shownFigure(QStringLiteral("8.")), 8);
}

TEST(Runtime, CalendarDates)
{
    struct Case { int y, m, d; bool valid; int weekday; const char* kanji; };
    // Weekdays run from 1 for Sunday to 7 for Saturday, and 0 marks an invalid date. Year 0 is
    // valid here although QDate has none, so these overloads cannot simply hand the numbers to
    // QDate.
    const Case cases[] = {
        {1999, 3, 31, true, 4, "水"}, {2000, 2, 29, true, 3, "火"}, {1900, 2, 29, false, 0, ""},
        {2024, 2, 29, true, 5, "木"}, {2023, 2, 29, false, 0, ""},  {2026, 12, 12, true, 7, "土"},
        {2026, 12, 13, true, 1, "日"}, {2026, 4, 31, false, 0, ""}, {2026, 13, 1, false, 0, ""},
        {2026, 0, 1, false, 0, ""},   {2026, 1, 0, false, 0, ""},   {9999, 12, 31, true, 6, "金"},
        {10000, 1, 1, false, 0, ""},  {0, 1, 1, true, 7, "土"},     {-1, 12, 31, false, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDate(c.y, c.m, c.d), c.valid) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(Weekday(c.y, c.m, c.d), c.weekday) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(weekdayKanji(c.y, c.m, c.d), QString::fromUtf8(c.kanji)) << c.y << "/" << c.m << "/" << c.d;
    }
    // QDate itself counts Monday as 1, so its 6 for Saturday has to become 7.
    EXPECT_EQ(Weekday(QDate(2026, 12, 12)), 7);
    EXPECT_EQ(weekdayKanji(QDate(2026, 12, 14)), "月");
    EXPECT_EQ(weekdayKanji(QDate()), "");

    struct Month { int y, m, days; };
    // A century is a leap year only when 400 divides it: 2000 and 0 are, 1900 and 2100 are not. A
    // month outside 1 to 12 has 0 days.
    const Month months[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {1900, 2, 28},
                            {2026, 4, 30},  {2008, 11, 30}, {2026, 12, 31}, {2008, 1, 31}, {0, 2, 29},
                            {2026, 13, 0},  {2026, 0, 0}};
    for (const Month& c : months) EXPECT_EQ(daysInMonth(c.y, c.m), c.days) << c.y << "/" << c.m;
}
