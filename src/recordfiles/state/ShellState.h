// Start-up, password, data choice and the values windows hand to one another.
#pragma once

#include "Bounds.h"
#include <QString>

struct ShellState {
};
