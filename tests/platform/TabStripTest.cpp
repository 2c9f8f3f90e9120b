/*
 * Checks that tab selection counts from one and that clicks fire only on a real change.
 */
#include "TabStrip.h"

#include <gtest/gtest.h>

TEST(TabStrip, CountsFromOneAndClicksOnlyOnAChange)
{
    TabStrip t;
    int clicks = 0;
    t.onClick = [&] { ++clicks; };
    EXPECT_EQ(t.SelectedItem(), 0);
    t.addTab("a");
    t.addTab("b");
    t.addTab("c");
    EXPECT_EQ(t.SelectedItem(), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(t.TabCaption(3), "c");
    t.setSelectedItem(3);
    EXPECT_EQ(t.SelectedItem(), 3);
    EXPECT_EQ(clicks, 1);
    // Tab 3 is already selected and there is no tab 9, so neither call counts.
    t.setSelectedItem(3);
    t.setSelectedItem(9);
    EXPECT_EQ(clicks, 1);
    t.setCurrentIndex(0); // as a user's click does
    EXPECT_EQ(t.SelectedItem(), 1);
    EXPECT_EQ(clicks, 2);
}
