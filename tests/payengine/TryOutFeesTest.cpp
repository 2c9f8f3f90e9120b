// The try-out fees of a month and their withholding.
#include "TryOutFees.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(TryOutFeesTest, SumsAndTax)
{
    auto days = std::make_unique<DayBuffer>();
    for (int d : {2, 31})
        for (int r = 0; r < 2; ++r) {
            auto& l = (*days)[static_cast<std::size_t>(d)].Taiken;
            l.Sougaku[static_cast<std::size_t>(l.Count)] = 10000;
            l.Zeinuki[static_cast<std::size_t>(l.Count++)] = 9000;
        }
    (*days)[5].Taiken.Count = 200; // more rows than a day holds: the 51 there
    const pay::TryOutFees t = pay::tryOutFees(*days);
    EXPECT_EQ(t.rows, 4 + 51);
    EXPECT_DOUBLE_EQ(t.fees, 40000);
    EXPECT_DOUBLE_EQ(t.reserve(), 4000);
    EXPECT_DOUBLE_EQ(pay::tryOutTax(30000, 3), 1500);
    EXPECT_DOUBLE_EQ(pay::tryOutTax(12345, 1), 734.5);
    EXPECT_DOUBLE_EQ(pay::tryOutTax(9000, 2), 0);
}

} // namespace
