// The walk over the attendee rows of the counted days that the rankings,
// the performance graph and the point tables sum: in day order, every
// attendee row whose ID is a roster employee's, for the first roster entry
// that holds the ID (as the pay counts it).
#pragma once

#include "PayRules.h"
#include "SharedState.h"

#include <array>
#include <functional>
#include <vector>

// fn(rosterIdx, day, row, columns): columns[i] is the day's column of order
// item i (FrtData row), -1 when the day has none.
using AttendeeRowFn = std::function<void(int, const NippouDay&, int, const std::array<int, pay::kItems>&)>;
void forEachAttendeeRow(const std::vector<const NippouDay*>& days, const AttendeeRowFn& fn);
