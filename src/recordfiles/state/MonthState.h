// The month files of the loaded store: daily reports, confirmed payslips, journal, shift plan, cash-book balances and the profit-and-loss sheet.
#pragma once

#include "Bounds.h"
#include <QString>

struct MonthState {
};
