/*
 * Turns the stored penalty option into a mode; negatives become ByHand.
 */
#include "Fines.h"

namespace pay {

FineMode fineModeOf(qint32 option)
{
    if (option == 0) return FineMode::Amounts;
    if (option == 1) return FineMode::Computed;
    return FineMode::ByHand;
}

} // namespace pay
