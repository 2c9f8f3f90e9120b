// Values that windows hand to one another: list-editor rename dialogs, the
// employee card hand-over, print-dialog results and the like.
#pragma once

#include "Bounds.h"
#include <QString>

struct WindowState {
};
