#include "PayClasses.h"

namespace pay {

int contractGroup(int payClass)
{
    if (payClass == 0 || payClass == 5) return 0;
    if (payClass == 1 || payClass == 6) return 1;
    return 2;
}

int rateTableOf(int payClass)
{
    switch (payClass) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 9: return 7;
    default: return -1;
    }
}

bool isDailyClass(int payClass) { return payClass >= 5 && payClass <= 9; }

bool isPartTimeB(int payClass) { return payClass == 3 || payClass == 8; }

bool isFixedWageClass(int payClass) { return payClass >= 0 && rateTableOf(payClass) < 0; }

} // namespace pay
