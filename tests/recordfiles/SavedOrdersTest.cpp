// A confirmed payslip's order figures by order item: under their own items
// whatever the order list's order or deletions since it was saved, by place
// for a payslip of a file that keeps no IDs.
#include "SavedOrders.h"

#include <gtest/gtest.h>

namespace {

StoreSettingsState listOf(std::initializer_list<qint32> ids)
{
    StoreSettingsState s;
    for (qint32 id : ids) s.FrtData[size_t(s.FrtCount++)].Id = id;
    return s;
}

// A record whose slot k holds count 10 (k + 1) and back 100 (k + 1) in every
// period row, saved with the items `ids` (none: a record of an older file
// with `places` slots of figures).
MeisaiRec saved(std::initializer_list<qint32> ids, int places = 0)
{
    MeisaiRec r;
    for (qint32 id : ids) r.OrderItemId[size_t(r.OrderItemCount++)] = id;
    const int n = ids.size() ? r.OrderItemCount : places;
    for (int k = 0; k < n; ++k)
        for (size_t p = 1; p <= 3; ++p) {
            r.Koumoku[0][p][size_t(slipOrderCol(k))] = 10.0 * (k + 1);
            r.OrderBack[p][size_t(k)] = 100.0 * (k + 1);
        }
    return r;
}

// The counts (period row 3) of the listed items as a reader sees them.
std::vector<double> countsShown(const MeisaiRec& rec, const StoreSettingsState& items)
{
    const MeisaiRec r = withListedOrders(rec, items);
    std::vector<double> out;
    for (int k = 0; k < orderItemCount(items); ++k) {
        EXPECT_EQ(r.OrderBack[3][size_t(k)], 10 * r.Koumoku[0][3][size_t(slipOrderCol(k))]) << k;
        out.push_back(r.Koumoku[0][3][size_t(slipOrderCol(k))]);
    }
    for (int k = orderItemCount(items); k < kOrderSlots; ++k) {
        EXPECT_EQ(r.Koumoku[0][3][size_t(slipOrderCol(k))], 0) << k;
        EXPECT_EQ(r.OrderBack[3][size_t(k)], 0) << k;
    }
    return out;
}

TEST(SavedOrders, EachItemReadsItsOwnFigures)
{
    struct Case {
        const char* what;
        MeisaiRec rec;
        StoreSettingsState items;
        std::vector<double> counts;
        std::vector<qint32> gone;
    };
    const Case cases[] = {
        {"as saved", saved({11, 12, 13}), listOf({11, 12, 13}), {10, 20, 30}, {}},
        {"B moved first", saved({11, 12, 13}), listOf({12, 11, 13}), {20, 10, 30}, {}},
        {"B deleted", saved({11, 12, 13}), listOf({11, 13}), {10, 30}, {12}},
        {"an item added since", saved({11, 12}), listOf({14, 11, 12}), {0, 10, 20}, {}},
        {"every item deleted", saved({11, 12}), listOf({}), {}, {11, 12}},
        {"an ID held twice pairs slot with item in turn", saved({5, 9, 5}), listOf({9, 5, 5}), {20, 10, 30}, {}},
        {"an older file: by place", saved({}, 3), listOf({12, 11, 13}), {10, 20, 30}, {}},
        {"an older file with more slots than items", saved({}, 3), listOf({11}), {10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(countsShown(c.rec, c.items), c.counts);
        std::vector<qint32> gone;
        for (const SavedOrder& o : goneOrders(c.rec, c.items)) gone.push_back(o.itemId);
        EXPECT_EQ(gone, c.gone);
    }
}

// Saved again: the listed items' IDs beside their figures, the items deleted
// since after them with their own, read back under their items.
TEST(SavedOrders, ASavedPayslipSavedAgainKeepsEveryItemsFigures)
{
    const MeisaiRec first = saved({11, 12, 13});
    const StoreSettingsState now = listOf({13, 11}); // 12 deleted, 13 moved first
    MeisaiRec again = withListedOrders(first, now);
    const std::vector<SavedOrder> gone = goneOrders(first, now);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].count[1], 20);
    EXPECT_EQ(gone[0].back[2], 200);
    keepOrderItems(again, now, gone);
    EXPECT_EQ(again.OrderItemCount, 3);
    EXPECT_EQ((std::vector<qint32>{again.OrderItemId[0], again.OrderItemId[1], again.OrderItemId[2]}),
              (std::vector<qint32>{13, 11, 12}));
    EXPECT_EQ(again.Koumoku[0][1][size_t(slipOrderCol(2))], 20);
    EXPECT_EQ(again.OrderBack[3][3], 0); // the slots after them empty
    EXPECT_EQ(countsShown(again, listOf({11, 12, 13})), (std::vector<double>{10, 20, 30}));

    // A payslip of no items keeps none: read by place, it holds nothing.
    MeisaiRec none = saved({}, 2);
    keepOrderItems(none, listOf({}), {});
    EXPECT_EQ(none.OrderItemCount, 0);
    EXPECT_EQ(countsShown(none, listOf({11, 12})), (std::vector<double>{0, 0}));
}

} // namespace
