// The demonstration data set: one store with 25 employees, its work kinds
// and salary settings, and the root lists (stores, banks, pick-up areas,
// managers, own bank accounts, suppliers, addresses, ID counters).
//
// sampleSakusei() builds it from empty tables and writes its eleven files
// into the sample root Drive/vorndal/sample/ and the sample store's folder,
// whatever RootFolder holds; both folders are made first when missing, on
// the data folder the program holds (a folder that cannot be made is told,
// with its reason, and nothing is written). True when the rebuild stands:
// every file written. Otherwise the clerk has been told why (the folder's
// message, or the save's own), once, and the sample data is not to be
// opened. The tables hold the sample data afterwards, whatever the outcome
// (the caller that stays on the real data reads its lists again: see
// dropSampleLists). Dates are relative to today
// (TodayY/M/D); the account numbers of the employees paid by transfer are
// drawn from sampleRandom().
#pragma once

#include <QString>
#include <random>

// The name of the sample store (its folder name too).
QString sampleStoreName();
// Drive/vorndal/sample/
QString sampleRoot();

[[nodiscard]] bool sampleSakusei();
// Empties every table the sample data fills (the store list, the look-up
// and root lists, the ID counters, the store's salary settings, work kinds
// and roster), so that the real data's files are read into empty tables:
// on the switch back to the real data, and when a rebuild failed and the
// program stays on the real data.
void dropSampleLists();

// The generator of the sample account numbers; tests seed it.
std::mt19937& sampleRandom();
