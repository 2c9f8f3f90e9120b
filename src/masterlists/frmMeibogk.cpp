/*
 * Looks up the bank account's present name in KouzaName; an idx outside it gives an empty string.
 */
#include "frmMeibogk.h"

#include "SharedState.h"

namespace {
template <class A>
QString at(const A& a, int i)
{
    return (i >= 0 && i < static_cast<int>(a.size())) ? a[static_cast<size_t>(i)] : QString();
}
} // namespace

QString frmMeibogk::currentName(int idx) const
{
    const auto& g = G();
    return at(g.KouzaName, idx);
}
