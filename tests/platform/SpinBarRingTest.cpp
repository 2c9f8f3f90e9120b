#include "SpinBar.h"

#include <gtest/gtest.h>

TEST(SpinBarRing, StepsPastEitherEndComeBackAtTheOther)
{
    SpinBar s(0, 32);
    int changes = 0;
    s.onChange = [&] {
        ++changes;
        wrapRing(s, 1, 31);
    };
    s.setValue(31);
    s.stepUp();
    EXPECT_EQ(s.Value(), 1);
    s.stepDown();
    EXPECT_EQ(s.Value(), 31);
    changes = 0;
    s.setValue(15);
    EXPECT_EQ(changes, 1); // a value inside the ring is taken as it is
}
