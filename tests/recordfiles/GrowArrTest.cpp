// GrowArr, the table that holds only the rows in use, and what the month
// buffers built of it cost.
#include "MonthFiles.h"
#include "Paths.h"
#include "TestSupport.h"
#include "state/BlockPool.h"
#include "state/GrowArr.h"
#include "state/RosterState.h"

#include <QString>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>
#include <utility>

TEST(GrowArr, HoldsOnlyWhatWasWrittenAndKeepsReferences)
{
    GrowArr<double, 1000> a;
    const auto& ca = a;
    EXPECT_EQ(ca[1000], 0.0);
    EXPECT_EQ(ca[5000], 0.0); // beyond the bound reads 0 as well
    EXPECT_FALSE(a.allocated()); // reading through const allocates nothing
    double& first = a[0];
    first = 1.5;
    a[2] = 3;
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
    b[700] = 0; // zeros beyond compare equal to nothing held
    EXPECT_TRUE(a == b);
    b[701] = 1;
    EXPECT_FALSE(a == b);

    // Clearing keeps the storage: filled again, the elements are where they were.
    a.clear();
    EXPECT_EQ(a.held(), 0u);
    EXPECT_EQ(ca[0], 0.0);
    EXPECT_EQ(ca[599], 0.0);
    EXPECT_EQ(&a[0], &first);
    EXPECT_EQ(a[599], 0.0); // elements once written read 0 again after clearing
    a.release();
    EXPECT_FALSE(a.allocated());
}

// A reader's run of values: across blocks, over what is held already, and
// holding no storage for trailing zeros (a -0.0 is a value of its own).
TEST(GrowArr, RunsOfValuesAreSetAsWrittenOneByOne)
{
    GrowArr<float, 100> a;
    float v[101] = {};
    for (int k = 0; k < 40; ++k) v[k] = float(k) + 0.5f;
    a.setRun(1, v, 101 - 1); // across the first blocks; zeros after index 40 take nothing
    EXPECT_EQ(a.held(), 41u);
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(std::as_const(a)[size_t(k)], k >= 1 && k <= 40 ? float(k) - 0.5f : 0.0f);

    const float zeros[60] = {};
    a.setRun(20, zeros, 60); // zeros over held elements are written, beyond them take nothing
    EXPECT_EQ(a.held(), 41u);
    EXPECT_EQ(std::as_const(a)[19], 18.5f);
    EXPECT_EQ(std::as_const(a)[20], 0.0f);
    EXPECT_EQ(std::as_const(a)[40], 0.0f);

    const float minusZero[3] = {0.0f, -0.0f, 0.0f};
    a.setRun(90, minusZero, 3);
    EXPECT_EQ(a.held(), 92u);
    EXPECT_TRUE(std::signbit(std::as_const(a)[91]));

    GrowArr<float, 100> none;
    none.setRun(0, zeros, 60);
    EXPECT_FALSE(none.allocated());

    // A writer's run of values reads each as operator[] does: across the
    // blocks, up to what is held and beyond it, of a table holding nothing.
    for (const auto& [from, n] : {std::pair{0, 101}, std::pair{15, 30}, std::pair{85, 16}, std::pair{95, 6}}) {
        float got[101];
        a.getRun(size_t(from), got, size_t(n));
        for (int k = 0; k < n; ++k) EXPECT_EQ(std::memcmp(&got[k], &std::as_const(a)[size_t(from + k)], sizeof(float)), 0) << from + k;
        none.getRun(size_t(from), got, size_t(n));
        for (int k = 0; k < n; ++k) EXPECT_EQ(got[k], 0.0f);
    }
    EXPECT_FALSE(none.allocated());
}

// The block pool: blocks of mixed sizes never overlap (each keeps what was
// written into it while the others are taken and given back), a block
// given back serves the next of its size, and large blocks are mapped whole.
TEST(BlockPool, BlocksKeepTheirBytesAndAreReusedBySize)
{
    std::mt19937 rnd(77);
    struct Held {
        unsigned char* at;
        std::size_t bytes;
        unsigned char mark;
    };
    std::vector<Held> held;
    for (int i = 0; i < 20000; ++i) {
        if (!held.empty() && rnd() % 3 == 0) {
            const std::size_t k = rnd() % held.size();
            const Held h = held[k];
            for (std::size_t b = 0; b < h.bytes; b += 97) ASSERT_EQ(h.at[b], h.mark);
            ASSERT_EQ(h.at[h.bytes - 1], h.mark);
            blockpool::poolDeallocate(h.at, h.bytes);
            held[k] = held.back();
            held.pop_back();
            continue;
        }
        const std::size_t bytes = 1 + rnd() % ((rnd() % 50 == 0) ? (1u << 20) : 4000u);
        auto* at = static_cast<unsigned char*>(blockpool::poolAllocate(bytes));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % 64, 0u);
        const auto mark = static_cast<unsigned char>(i);
        std::memset(at, mark, bytes);
        held.push_back({at, bytes, mark});
    }
    for (const Held& h : held) {
        for (std::size_t b = 0; b < h.bytes; b += 97) ASSERT_EQ(h.at[b], h.mark);
        blockpool::poolDeallocate(h.at, h.bytes);
    }

    void* a = blockpool::poolAllocate(100);
    blockpool::poolDeallocate(a, 100);
    EXPECT_EQ(blockpool::poolAllocate(128), a); // the same size class
    blockpool::poolDeallocate(a, 128);

    const std::size_t big = (std::size_t(3) << 20) + 5;
    auto* b = static_cast<unsigned char*>(blockpool::poolAllocate(big));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % blockpool::kLargePage, 0u);
    b[0] = 1;
    b[big - 1] = 2;
    blockpool::poolDeallocate(b, big);
}

TEST(GrowArr, NestedRowsCopyMoveAndClearByValue)
{
    GrowArr<GrowArr<QString, 80>, 50> a;
    a[3][80] = "x";
    a[0][0] = "y";
    const auto& ca = a;
    EXPECT_EQ(ca[3][80], "x");
    EXPECT_EQ(ca[3][79], "");
    EXPECT_EQ(ca[50][80], "");
    EXPECT_EQ(a[3].held(), 81u);
    EXPECT_EQ(a[0].held(), 1u);

    auto b = a; // deep copy
    b[3][80] = "z";
    EXPECT_EQ(ca[3][80], "x");
    b = a;
    EXPECT_TRUE(b == a);

    QString& kept = a[0][0];
    a.clear();
    EXPECT_EQ(ca[0][0], "");
    EXPECT_EQ(&a[0][0], &kept); // the rows keep their storage too
    EXPECT_EQ(b[3][80], "x");

    GrowArr<GrowArr<QString, 80>, 50> moved(std::move(b));
    EXPECT_FALSE(b.allocated());
    EXPECT_EQ(moved[3][80], "x");
}

TEST(GrowArr, AWageHistoryTakesMemoryByItsEntries)
{
    RirekiRec h;
    for (int e = 0; e < 3; ++e) h.Wage[size_t(e)] = 1000 + e;
    h.Count = 3;
    EXPECT_EQ(h.Wage.held(), 3u);
    EXPECT_FALSE(h.Year.allocated());
    EXPECT_EQ(sizeof(h.Year), sizeof(void*)); // an empty table is one pointer
}

namespace {

// A daily-report month: `days` days (from day 1) of `rows` attendees, each
// with two order items in use.
void fillNippou(int days, int rows)
{
    clearNippouData();
    for (int day = 1; day <= days; ++day) {
        NippouDay& d = G().NippouData[day];
        d.Ninzu = rows;
        for (int j = 0; j < rows; ++j) {
            d.SyukkinId[j] = 100 + j;
            d.KinmuNaiyou[j] = "A19:00～24:30";
            d.Jikan[j] = 5.5;
            d.OrderSu[j][0] = 2;
            d.OrderSu[j][1] = 1;
        }
        d.OrderId[0] = 7;
        d.OrderId[1] = 9;
    }
}

class MonthBufferSize : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"本店"});
        filePath = drive.path() + "/vorndal/本店/20264.dat";
    }
    QString filePath; // the month file written and read
};

} // namespace

TEST_F(MonthBufferSize, ADailyReportMonthCostsWhatItsFileHolds)
{
    const auto& month = G().NippouData;
    const std::size_t empty = monthBytes(month);
    EXPECT_EQ(empty, sizeof(month)); // nothing on the heap
    EXPECT_LT(empty, 64u * 1024);    // a fixed month of 201 x 101 order counts a day took some 6 MB

    // Three attendees on two days, written to the file and read back.
    fillNippou(2, 3);
    ASSERT_TRUE(hozonNippou(filePath));
    clearNippouData();
    G().NippouData[31].OrderSu[200][100] = 1; // what was there before the read
    ASSERT_EQ(yomiNippou(filePath), ReadStatus::Ok);
    EXPECT_EQ(month[2].Ninzu, 3);
    EXPECT_EQ(month[2].OrderSu[2][1], 1.0f);
    const std::size_t small = monthBytes(month);
    EXPECT_LT(small, empty + 64u * 1024);

    // Reading through const allocates nothing, also far beyond what is held.
    EXPECT_EQ(month[30].OrderSu[200][100], 0.0f);
    EXPECT_EQ(month[2].KinmuNaiyou[200], "");
    EXPECT_EQ(monthBytes(month), small);

    // Reading the file again reuses the buffer.
    ASSERT_EQ(yomiNippou(filePath), ReadStatus::Ok);
    EXPECT_EQ(monthBytes(month), small);

    // The buffer grows with the rows written: 200 attendees on every day.
    fillNippou(31, 200);
    const std::size_t full = monthBytes(month);
    EXPECT_GT(full - small, 31u * 200 * (sizeof(qint32) + 6 * sizeof(double) + 2 * sizeof(float)));
    EXPECT_LT(full, std::size_t(2) << 20); // two order items a row: 101 would take some 5 MB more
}

// In the sanitizer build every block of a table is memory the sanitizer
// watches, exactly as large as the block: a write past the first block of a
// table of 32-bit numbers (16 of them) is caught, where the pool of the
// release build would have let it land in a neighbour.
TEST(GrowArrDeathTest, AWritePastATableBlockIsCaughtInTheSanitizerBuild)
{
    if (!LUMORA_WATCHED_MEMORY) GTEST_SKIP() << "only a sanitizer build watches the table blocks";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Table = GrowArr<qint32, 1000>;
    EXPECT_DEATH(
        {
            Table a;
            a[0] = 1;
            volatile qint32* p = &a[0];
            p[16] = 2;
        },
        "heap-buffer-overflow");
}

// The pool belongs to the thread that took its first block: a table read on
// another thread through a const reference takes nothing, one that grows
// there stops a build with checks (the parts of a roster whose pay is
// computed side by side only read).
TEST(GrowArrDeathTest, ATableGrownOnAnotherThreadStopsABuildWithChecks)
{
    if (!LUMORA_POOL_CHECKS) GTEST_SKIP() << "only a debug or sanitizer build checks the pool's thread";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Table = GrowArr<qint32, 1000>;
    Table mine;
    mine[3] = 7;
    const Table& held = mine;
    qint32 seen = 0;
    std::thread([&] { seen = held[3] + held[900]; }).join();
    EXPECT_EQ(seen, 7);
    EXPECT_DEATH(
        {
            Table own;
            own[0] = 1;
            std::thread([] {
                Table other;
                other[0] = 1;
            }).join();
        },
        "thread other than the one the pool belongs to");
}
