// The listing of the pick-up table: the employees on one day's attendance
// report, grouped by pick-up area in the order of the area list (HMName),
// each area shown only when one of its attending employees needs pick-up
// always or sometimes (need below 2); then every attending employee of the
// area in roster order, whatever the need. The area name stands in the
// first row of its group only. An employee entered more than once on the
// day is listed once; employees without an area (0) or with an area past
// the list, and attendee rows whose ID is on no roster record, are left out.
// An attendee row is the roster entry its ID names (the first holding it).
#pragma once

#include "SharedState.h"

#include <QStringList>
#include <vector>

// Rows of four texts: area, in-store name, need text, address.
std::vector<QStringList> sougeiRows(const NippouDay& day);
// The need text of a pick-up need code: 0 "必要", 1 "時々必要", 2 "不要",
// anything else empty.
QString sougeiNeedText(qint32 need);
