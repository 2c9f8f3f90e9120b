/*
 * Tests two arrays that take storage only once an element is written: LazyArr, and GrowArr, which
 * holds elements just up to the highest one written. The template argument is the last index, so
 * 1000 means 1001 elements. Reads that must not allocate go through a const reference.
 */
#include "state/LazyArr.h"

#include <QString>
#include <gtest/gtest.h>

TEST(LazyArr, ReadsZeroUntilWrittenAndKeepsReferencesStable)
{
    LazyArr<double, 1000> a;
    const auto& ca = a;
    EXPECT_EQ(ca[1000], 0.0);
    EXPECT_FALSE(a.allocated()); // reading through const allocates nothing
    double& first = a[0];
    first = 1.5;
    a[1000] = 2;
    EXPECT_EQ(&a[0], &first);
    EXPECT_EQ(ca[0], 1.5);
    EXPECT_EQ(a.size(), 1001u);

    a.clear();
    EXPECT_FALSE(a.allocated());
    EXPECT_EQ(ca[1000], 0.0);
}

TEST(LazyArr, CopiesAndComparesByValue)
{
    LazyArr<QString, 3> a, b;
    EXPECT_TRUE(a == b);
    b[3] = "";
    EXPECT_TRUE(a == b); // storage of empty values equals none
    b[2] = "x";
    EXPECT_FALSE(a == b);

    a = b; // deep copy
    b[2] = "y";
    EXPECT_EQ(a[2], "x");

    // Taken before two assignments to the array and used after both: they must change the elements
    // in place, or this reference would dangle.
    QString& kept = a[1];
    a = LazyArr<QString, 3>{}; // assigning nothing empties in place
    EXPECT_TRUE((a == LazyArr<QString, 3>{}));
    kept = "still valid";
    EXPECT_EQ(a[1], "still valid");

    LazyArr<QString, 3> moved;
    moved[0] = "m";
    a = std::move(moved);
    EXPECT_EQ(kept, "");
    EXPECT_EQ(a[0], "m");

    const LazyArr<QString, 3> c(b);
    EXPECT_EQ(c[2], "y");
    int n = 0;
    for (const QString& s : c) n += s.isEmpty() ? 0 : 1;
    EXPECT_EQ(n, 1);
}

#include "state/GrowArr.h"
#include "state/RosterState.h"

TEST(GrowArr, HoldsOnlyWhatWasWrittenAndKeepsReferences)
{
    GrowArr<double, 1000> a;
    const auto& ca = a;
    EXPECT_EQ(ca[1000], 0.0);
    EXPECT_FALSE(a.allocated());
    double& first = a[0];
    first = 1.5;
    a[2] = 3;
    // Writing index 2 holds 0 to 2, the skipped 1 included.
    EXPECT_EQ(a.held(), 3u);
    for (int i = 3; i < 600; ++i) a[size_t(i)] = i;
    EXPECT_EQ(&a[0], &first); // growing never moves an element
    EXPECT_EQ(ca[1], 0.0);
    EXPECT_EQ(a.size(), 1001u);

    GrowArr<double, 1000> b;
    b[0] = 1.5;
    b[2] = 3;
    for (int i = 3; i < 600; ++i) b[size_t(i)] = i;
    EXPECT_TRUE(a == b);
    // This makes b hold more than a, yet equality goes by value.
    b[700] = 0; // zeros beyond compare equal to nothing held
    EXPECT_TRUE(a == b);
    b[701] = 1;
    EXPECT_FALSE(a == b);
    a.clear();
    EXPECT_EQ(a.held(), 0u);
}

TEST(GrowArr, AWageHistoryTakesMemoryByItsEntries)
{
    RirekiRec h;
    for (int e = 0; e < 3; ++e) h.Wage[size_t(e)] = 1000 + e;
    h.Count = 3;
    EXPECT_EQ(h.Wage.held(), 3u);
    // Each field of the history takes storage by itself, so filling Wage leaves Year with none.
    EXPECT_FALSE(h.Year.allocated());
}
