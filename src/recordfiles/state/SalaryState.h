// The salary settings of the loaded store.
#pragma once

#include "Bounds.h"
#include <QString>

struct SalaryState {
};
