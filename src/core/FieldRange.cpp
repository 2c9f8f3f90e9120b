/*
 * Checks a number against a field's range and words the message that names its limits.
 */
#include "FieldRange.h"

#include "Runtime.h"

#include <cmath>

namespace {

double roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    // An exact half takes the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

QString written(double v, bool grouped)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15) return Format(v, grouped ? QStringLiteral("#,##0") : QStringLiteral("0"));
    return QString::number(v, 'g', 9);
}

} // namespace

bool fitsField(double v, const FieldRange& r)
{
    if (!std::isfinite(v)) return false;
    // Rounding comes before the comparison: for kInt16Field 32767.4 fits, but 32767.5 becomes
    // 32768 and does not.
    const double held = r.whole ? roundHalfEven(v) : v;
    return held >= r.lo && held <= r.hi;
}

QString beyondFieldMessage(const FieldRange& r)
{
    return QStringLiteral("入力できる値は %1 から %2 までです。").arg(written(r.lo, r.grouped), written(r.hi, r.grouped));
}
