// The settings files of a store: work kinds, closing days, fiscal closing date, back tables and order items.
#pragma once

#include "Bounds.h"
#include <QString>

struct StoreSettingsState {
};
