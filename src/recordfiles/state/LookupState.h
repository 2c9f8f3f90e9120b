// Look-up lists of the cards (banks, addresses, pick-up areas), the business-card text and the holiday flags.
#pragma once

#include "Bounds.h"
#include <QString>

struct LookupState {
};
