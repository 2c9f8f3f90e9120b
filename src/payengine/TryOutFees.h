// The try-out (体験入店) fees of a month: what the daily reports hold of the
// guests' try-out work, and the income tax withheld on it.
//
// tryOutFees sums days 1..31 of a month's daily reports (the calendar
// month, whatever the closing day): the number of try-out rows, their total
// fees and their fees net of the tax reserve. tryOutTax is the withholding
// on them: (fees - rows x 5000) / 10, unrounded, never below 0.
#pragma once

#include "PayEngine.h"

namespace pay {

struct TryOutFees {
    qint32 rows = 0;  // try-out rows of the month
    double fees = 0;  // total fees (Sougaku)
    double net = 0;   // fees net of the reserve (Zeinuki)
    double reserve() const { return fees - net; }
};

TryOutFees tryOutFees(const DayBuffer& days);
// The caption of the try-out fees' line in the lists, on screen and paper.
inline QString tryOutCaption() { return QStringLiteral("体験入店費"); }
double tryOutTax(double fees, qint32 rows);

} // namespace pay
