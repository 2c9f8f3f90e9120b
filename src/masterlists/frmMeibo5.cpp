/*
 * Looks up an order item's name, empty when idx is out of range.
 */
#include "frmMeibo5.h"

#include "SharedState.h"

QString frmMeibo5::currentName(int idx) const
{
    const auto& g = G();
    return (idx >= 0 && idx < static_cast<int>(g.FrtData.size())) ? g.FrtData[static_cast<size_t>(idx)].Name : QString();
}
