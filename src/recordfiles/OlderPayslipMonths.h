// The payslip months of a store kept under their order items through a
// change of the order list.
//
// A confirmed payslip saved before its order items were kept beside its
// figures (a record that keeps none: SavedOrders.h, by the earlier Windows
// program or an earlier build) reads its orders by the places of the items
// in the order list. So before the list changes those places (a move, a
// delete, an insert before an item, one at the end), every payslip month of
// the store (<YM>.dat2 under either name) that holds such a record is read
// as it always was, by the list as its file holds it, and is written with
// those items kept beside its figures (keepUnderItems) in the same save as
// the new list: the list and the months all or none (saveTogether). A month
// that cannot be read, damaged or unreadable, refuses that save, the clerk
// told which month and why, so that no month is ever read by a list its
// figures do not belong to.
#pragma once

#include "RootListFiles.h"

#include <QString>
#include <optional>
#include <vector>

// The writes a save of the order list makes beside it (before its own
// file): `fileIds` the IDs of the items as the list's file holds them,
// `newIds` as the save writes them. None needed (an empty set) when the
// items keep their places (the same IDs in the same order) or the file
// held no item. Otherwise one write for each payslip month found in the
// store's folder, which at the save reads the month (the plain name, or
// the older one when the plain is missing) and, when a record of it keeps
// no order items, writes it under its plain name with the items of
// `fileIds` kept beside its figures; a month whose records all keep their
// items is left as it is. A month it cannot read refuses the whole save:
// it tells the clerk which month and why and returns false (the save then
// writes nothing). None, the clerk told why, when the store's folder
// cannot be looked into.
std::optional<std::vector<ListFileWrite>> olderPayslipMonthWrites(const QString& storeFolder,
                                                                  const std::vector<qint32>& fileIds,
                                                                  const std::vector<qint32>& newIds);

// The message of a month that refuses the order list's save: its year and
// month, its file and what the read found.
QString olderMonthRefusedMessage(int year, int month, const QString& path, const QString& why);
