/*
 * Finds the present name for the rename dialog in the shared list that TourokuMode selects;
 * another mode or an index outside the list gives an empty string.
 */
#include "frmMeibo.h"

#include "SharedState.h"

namespace {
template <class A>
QString at(const A& a, int i)
{
    return (i >= 0 && i < static_cast<int>(a.size())) ? a[static_cast<size_t>(i)] : QString();
}
} // namespace

QString frmMeibo::currentName(int idx) const
{
    const auto& g = G();
    switch (g.TourokuMode) {
    case 0: return at(g.TenpoName, idx);
    case 1: return at(g.KanriName, idx);
    case 2: return at(g.TekiyouName, idx);
    default: return QString();
    }
}
