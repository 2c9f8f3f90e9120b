/*
 * Pairs a payslip record's order slots with the order list by ID and rewrites the record in list
 * order. savedOrderSlots makes the pairing, and the listed copy and the gone figures are both
 * drawn from it. withListedOrders drops the gone slots, so goneOrders has to read the record
 * before such a copy replaces it.
 */
#include "SavedOrders.h"

#include <algorithm>

namespace {

using std::size_t;

constexpr size_t U(int i) { return static_cast<size_t>(i); }

// The slots whose figures a record holds (those its IDs name, or, for a
// record that keeps none, every slot).
int heldSlots(const MeisaiRec& rec) { return std::clamp<int>(rec.OrderItemCount, 0, kOrderSlots); }

// Writes counts and backs only; the caller sets OrderItemId and OrderItemCount, without which the
// slot's figures have no item.
void putOrder(MeisaiRec& rec, int slot, const SavedOrder& o)
{
    for (size_t p = 1; p <= 3; ++p) {
        rec.Koumoku[0][p][U(slipOrderCol(slot))] = o.count[p];
        rec.OrderBack[p][U(slot)] = o.back[p];
    }
}

} // namespace

std::vector<qint32> orderItemIds(const StoreSettingsState& items)
{
    std::vector<qint32> ids;
    for (int i = 0, n = orderItemCount(items); i < n; ++i) ids.push_back(items.FrtData[U(i)].Id);
    return ids;
}

SavedOrderSlots savedOrderSlots(const MeisaiRec& rec, const StoreSettingsState& items)
{
    return savedOrderSlots(rec, orderItemIds(items));
}

SavedOrderSlots savedOrderSlots(const MeisaiRec& rec, const std::vector<qint32>& ids)
{
    SavedOrderSlots s;
    // -1 marks an item without a slot, since 0 is a valid slot.
    s.of.fill(-1);
    const int n = std::min<int>(static_cast<int>(ids.size()), kOrderSlots);
    const int held = heldSlots(rec);
    if (held == 0) {
        // A record of an older file: by the items' places.
        for (int i = 0; i < n; ++i) s.of[U(i)] = i;
        return s;
    }
    // Each slot is given out once, so repeated IDs pair in order: with slots 5, 5, 7 and list 5,
    // 9, 5, the items get slots 0, -1 and 1, and slot 2 is gone.
    std::array<bool, kOrderSlots> taken{};
    for (int i = 0; i < n; ++i) {
        const qint32 id = ids[U(i)];
        for (int k = 0; k < held; ++k)
            if (!taken[U(k)] && rec.OrderItemId[U(k)] == id) {
                taken[U(k)] = true;
                s.of[U(i)] = k;
                break;
            }
    }
    for (int k = 0; k < held; ++k)
        if (!taken[U(k)]) s.gone.push_back(k);
    return s;
}

SavedOrder savedOrderAt(const MeisaiRec& rec, int slot)
{
    SavedOrder o;
    if (slot < 0 || slot >= kOrderSlots) return o;
    // Past the held slots the stored ID means nothing, so it reads as 0.
    o.itemId = slot < heldSlots(rec) ? rec.OrderItemId[U(slot)] : 0;
    for (size_t p = 1; p <= 3; ++p) {
        o.count[p] = rec.Koumoku[0][p][U(slipOrderCol(slot))];
        o.back[p] = rec.OrderBack[p][U(slot)];
    }
    return o;
}

MeisaiRec withListedOrders(const MeisaiRec& rec, const StoreSettingsState& items)
{
    return withListedOrders(rec, orderItemIds(items));
}

MeisaiRec withListedOrders(const MeisaiRec& rec, const std::vector<qint32>& ids)
{
    const SavedOrderSlots s = savedOrderSlots(rec, ids);
    // Figures are read from rec and written to a copy: reordering slots 5, 7 to 7, 5 in place
    // would overwrite 5's figures before they were read.
    MeisaiRec out = rec;
    const int n = std::min<int>(static_cast<int>(ids.size()), kOrderSlots);
    for (int k = 0; k < kOrderSlots; ++k) {
        SavedOrder o;
        if (k < n) {
            if (s.of[U(k)] >= 0) o = savedOrderAt(rec, s.of[U(k)]);
            // Set after the read, which yields ID 0 for a record without IDs or an item without a
            // slot.
            o.itemId = ids[U(k)];
        }
        putOrder(out, k, o);
        out.OrderItemId[U(k)] = o.itemId;
    }
    out.OrderItemCount = static_cast<qint16>(n);
    return out;
}

bool keepsNoOrderItems(const MeisaiRec& rec) { return heldSlots(rec) == 0; }

bool keepUnderItems(MeisaiRec& rec, const std::vector<qint32>& ids)
{
    // With no IDs, withListedOrders would zero every slot and the figures would be lost.
    if (!keepsNoOrderItems(rec) || ids.empty()) return false;
    rec = withListedOrders(rec, ids);
    return true;
}

std::vector<SavedOrder> goneOrders(const MeisaiRec& rec, const StoreSettingsState& items)
{
    std::vector<SavedOrder> gone;
    for (int k : savedOrderSlots(rec, items).gone) gone.push_back(savedOrderAt(rec, k));
    return gone;
}

void keepOrderItems(MeisaiRec& rec, const StoreSettingsState& items, const std::vector<SavedOrder>& gone)
{
    const int n = orderItemCount(items);
    int k = 0;
    for (; k < n; ++k) rec.OrderItemId[U(k)] = items.FrtData[U(k)].Id;
    for (const SavedOrder& o : gone) {
        if (k >= kOrderSlots) break; // no slot left: the figures stay in the totals alone
        putOrder(rec, k, o);
        rec.OrderItemId[U(k++)] = o.itemId;
    }
    rec.OrderItemCount = static_cast<qint16>(k);
    // Empties the rest so figures left from an earlier save don't linger.
    for (int e = k; e < kOrderSlots; ++e) {
        putOrder(rec, e, SavedOrder{});
        rec.OrderItemId[U(e)] = 0;
    }
}
