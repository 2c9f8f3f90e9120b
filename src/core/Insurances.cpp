/*
 * Leaves the rounding to shownWholeYen and returns its result.
 */
#include "Insurances.h"

#include "Runtime.h"

namespace pay {

double insuranceAmount(double stored) { return shownWholeYen(stored); }

} // namespace pay
