/*
 * Checks which typed numbers a stored field can take, and the message shown for one it cannot.
 * Both tests work from the same ranges, so the limits that fitsField accepts are the ones
 * beyondFieldMessage prints. Whole-number ranges are judged after rounding, with halves going to
 * the even neighbour.
 */
#include "FieldRange.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(FieldRange, AValueFitsWhenItsStoredFormLiesWithin)
{
    struct Case { double v; FieldRange r; bool fits; };
    // Rounding comes before the comparison: 22.5 becomes 22 and fits, 23.5 becomes 24 and does
    // not, and -0.4 becomes 0 and fits although it lies below the minimum.
    const FieldRange hours{0, 23, true};
    const Case cases[] = {
        {2147483647.0, kInt32Field, true},   {2147483647.4, kInt32Field, true},
        {2147483647.5, kInt32Field, false},  {2147483648.0, kInt32Field, false},
        {-2147483648.0, kInt32Field, true},  {-2147483648.5, kInt32Field, true},  // rounds to the even -2147483648
        {-2147483649.0, kInt32Field, false}, {500009876543.0, kInt32Field, false},
        {32767.0, kInt16Field, true},        {32767.5, kInt16Field, false},
        {-32768.0, kInt16Field, true},       {-32769.0, kInt16Field, false},
        {23.0, hours, true},                 {23.5, hours, false},  // rounds to 24
        {22.5, hours, true},                 {-0.4, hours, true},
        {-1.0, hours, false},                {16777216.0, kFloatField, true},
        {16777217.0, kFloatField, false},    {-16777216.0, kFloatField, true},
        {0.1, kFloatField, true},            {3.4e38, kFloatField, false},
        {999999999999999.0, kMoneyField, true}, {1e15, kMoneyField, false},
        {-999999999999999.0, kMoneyField, true}, {std::nan(""), kInt32Field, false},
        {INFINITY, kFloatField, false},
    };
    // NaN and infinity must come out as not fitting.
    for (const Case& c : cases) EXPECT_EQ(fitsField(c.v, c.r), c.fits) << c.v;
}

TEST(FieldRange, TheMessageNamesTheRangeAllowed)
{
    EXPECT_EQ(beyondFieldMessage(kInt32Field), QStringLiteral("入力できる値は -2,147,483,648 から 2,147,483,647 までです。"));
    EXPECT_EQ(beyondFieldMessage(kInt16Field), QStringLiteral("入力できる値は -32,768 から 32,767 までです。"));
    EXPECT_EQ(beyondFieldMessage(kFloatField), QStringLiteral("入力できる値は -16,777,216 から 16,777,216 までです。"));
    EXPECT_EQ(beyondFieldMessage(kMoneyField),
              QStringLiteral("入力できる値は -999,999,999,999,999 から 999,999,999,999,999 までです。"));
    EXPECT_EQ(beyondFieldMessage(FieldRange{0, 50000, true}), QStringLiteral("入力できる値は 0 から 50,000 までです。"));
    // The fourth value, false, leaves out the thousands separators: 1000, not 1,000.
    EXPECT_EQ(beyondFieldMessage(FieldRange{1000, 9999, true, false}), QStringLiteral("入力できる値は 1000 から 9999 までです。"));
}
