// The employee roster and the customer list of the loaded store.
#pragma once

#include "Bounds.h"
#include <QString>

struct RosterState {
};
