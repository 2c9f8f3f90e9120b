// The demonstration data set: one store with 25 employees, its work kinds
// and salary settings, and the root lists (stores, banks, pick-up areas,
// managers, own bank accounts, suppliers, addresses, ID counters).
//
// sampleSakusei() builds it from empty tables and writes its eleven files
// into the sample root Drive/vorndal/sample/ and the sample store's folder,
// whatever RootFolder holds; both folders are made first when missing, on
// the data folder the program holds (a folder that cannot be made is told,
// with its reason, and nothing is written). The tables keep the sample data
// afterwards. Dates are relative to today
// (TodayY/M/D); the account numbers of the employees paid by transfer are
// drawn from sampleRandom().
#pragma once

#include <QString>
#include <random>

// The name of the sample store (its folder name too).
QString sampleStoreName();
// Drive/vorndal/sample/
QString sampleRoot();

// Whether the set stands (written, or finished by the next start); a
// failure has been told.
bool sampleSakusei();

// The generator of the sample account numbers; tests seed it.
std::mt19937& sampleRandom();
