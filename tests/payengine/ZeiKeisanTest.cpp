// The monthly income-tax withholding, columns 甲 and 乙.
#include "PayRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ZeiKeisan, ColumnKou)
{
    struct Case {
        float taxable;
        double dependants;
        float tax;
    };
    const Case cases[] = {
        {0, 0, 0},
        {100000, 0, 1130}, // D 54,167, B 14,166, 1,133.28
        {100000, 1, 0},    // B below 0
        {300000, 0, 13070},
        {300000, 2, 8000},
        {300000, 5, 400},
        {300000, 1.5, 9270}, // 2.5 x 31,667 deducted
        {299999, 0, 13070},  // D 104,999.7 rounded up
        {1000000, 0, 109670},
        {135416, 0, 3970},   // D 54,167 on both sides of the band edge
        {135417, 0, 3970},
        {300000, 40, 0},
        {-10000, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pay::ZeiKeisan(c.taxable, 1, c.dependants), c.tax) << c.taxable << " " << c.dependants;
}

TEST(ZeiKeisan, ColumnOtsu)
{
    struct Case {
        float taxable;
        float tax;
    };
    const Case cases[] = {
        {0, 0},         {50000, 2500},   {86999, 4349},   {87000, 4900},     {87999, 4900},
        {98999, 5500},  {99000, 5500},   {150000, 8900},  {221000, 21400},   {500000, 116000},
        {1129999, 391400}, {1130000, 392800}, {1200000, 417300}, {-10000, 0}, // never negative
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(pay::ZeiKeisan(c.taxable, 0, 3), c.tax) << c.taxable;
        EXPECT_FLOAT_EQ(pay::ZeiKeisan(c.taxable, 2, 0), c.tax) << c.taxable; // any value but 1
    }
}

} // namespace
