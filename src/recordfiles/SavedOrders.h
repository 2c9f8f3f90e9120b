// The order figures of a confirmed payslip by order item: a payslip keeps
// its order counts and backs under the items it was saved with, whatever
// the order list's order or deletions since.
//
// A record holds its order figures in slots: slot k is the work sums'
// column slipOrderCol(k) (the count) and OrderBack[p][k] (the back, or the
// expense of an item priced below 0) of the period rows p 1..3, and stands
// for order item OrderItemId[k] (MeisaiRec). The items of the order list are
// found in the slots by their IDs: the n-th item holding an ID takes the
// n-th slot holding it (an ID held twice, as older data may, still pairs
// each item with a slot of its own). A record of a file saved before the
// IDs were kept holds none: its slot k is the k-th item of the list as it
// stands, as such a file was always read.
//
// Such a record is read by the places of the items, so a change of those
// places (a move, a delete, an insert before an item) would put its figures
// under other items: before the order list changes so, the record is read
// as it always was and kept so, its figures under the IDs of the items the
// list held then (keepUnderItems; OlderPayslipMonths.h does it for every
// month of a store in the order list's save).
//
// An item deleted since the payslip was saved has no place in the list: its
// figures are shown under no item (no other item takes them), and stay in
// the payslip's totals, which keep them as saved (the order back, the
// expenses, the order points and every sum after them). The record keeps
// them in a slot of their own under their ID (goneOrders), so a payslip
// saved again from its saved figures loses nothing.
#pragma once

#include "state/MonthState.h"

#include <array>
#include <vector>

// One order item's figures in a confirmed payslip.
struct SavedOrder {
    qint32 itemId = 0;
    std::array<double, 4> count{}; // by period row 1..3 (0 unused)
    std::array<double, 4> back{};  // by period row 1..3 (0 unused)
};

// The slots a record has: one for each order back (OrderBack[p][0..kFrtMax]).
inline constexpr int kOrderSlots = kFrtMax + 1;

// Where a record holds the figures of each item of the order list
// (`items`: FrtData 0..orderItemCount-1): of[i] the slot of item i, -1 when
// the record holds none of it (an item added since the payslip was saved);
// gone the slots of items no longer listed, in slot order.
struct SavedOrderSlots {
    std::array<int, kOrderSlots> of{};
    std::vector<int> gone;
};
SavedOrderSlots savedOrderSlots(const MeisaiRec& rec, const StoreSettingsState& items);
// The same for the order list of the items `ids` (their IDs in list order).
SavedOrderSlots savedOrderSlots(const MeisaiRec& rec, const std::vector<qint32>& ids);

// The IDs of the items of the order list (FrtData 0..orderItemCount-1), in
// list order.
std::vector<qint32> orderItemIds(const StoreSettingsState& items);

// The figures a record holds in slot k (0..kOrderSlots-1).
SavedOrder savedOrderAt(const MeisaiRec& rec, int slot);

// The record with its order figures placed by the order list as it stands:
// slot i holds the figures of item i (none: 0), the slots after the items
// nothing, the IDs of the items kept beside them. Every reader of a saved
// payslip's order figures reads them so: the payslip window, the payslip
// list and what it feeds (its CSV, the order list, the batch payslips).
MeisaiRec withListedOrders(const MeisaiRec& rec, const StoreSettingsState& items);
MeisaiRec withListedOrders(const MeisaiRec& rec, const std::vector<qint32>& ids);

// Whether a record keeps no order items beside its figures (saved before
// they were kept): its slot k is read as item k of the list as it stands.
bool keepsNoOrderItems(const MeisaiRec& rec);
// A record that keeps no order items, read as it always was by the order
// list of the items `ids` (as the list stands before it changes), keeps
// them from then on: slot i the figures of item i under its ID, the slots
// after the items emptied (what no item showed), as the payslip window's
// save of it would keep it. True when the record changed; a record that
// keeps its items, or a list of no items (nothing to keep them under),
// stays as it is.
bool keepUnderItems(MeisaiRec& rec, const std::vector<qint32>& ids);

// The figures of the items deleted since the record was saved.
std::vector<SavedOrder> goneOrders(const MeisaiRec& rec, const StoreSettingsState& items);

// Keeps the order items beside the figures of a record about to be saved,
// whose slots 0..n-1 hold the figures of the n items of the order list as
// it stands: their IDs, then the figures of `gone` with theirs in the slots
// after them (as many as there are slots), the slots after those emptied.
void keepOrderItems(MeisaiRec& rec, const StoreSettingsState& items, const std::vector<SavedOrder>& gone);
