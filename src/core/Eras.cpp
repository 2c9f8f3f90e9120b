/*
 * Converts between western years and era years by one fixed base per era, and finds a zodiac sign
 * from the era year's remainder by 12.
 */
#include "Eras.h"

#include "Runtime.h"

#include <cmath>

namespace {

// The western year before year 1 of an era.
int eraBase(int era) { return era == 0 ? 1925 : 1988; }

} // namespace

QStringList eraNames() { return {QStringLiteral("昭和"), QStringLiteral("平成")}; }

QStringList zodiacNames()
{
    return {QStringLiteral("ねずみ"), QStringLiteral("うし"), QStringLiteral("とら"), QStringLiteral("うさぎ"),
            QStringLiteral("たつ"),   QStringLiteral("へび"), QStringLiteral("うま"), QStringLiteral("ひつじ"),
            QStringLiteral("さる"),   QStringLiteral("とり"), QStringLiteral("いぬ"), QStringLiteral("いのしし")};
}

int bareWesternYear(int y)
{
    if (y < 0 || y > 9999) return -1;
    if (y <= 29) return 2000 + y;
    if (y <= 99) return 1900 + y;
    return y;
}

int eraWesternYear(int era, int y)
{
    if (y < 0) return -1;
    if (era == 0 || era == 1) return eraBase(era) + y;
    return bareWesternYear(y);
}

int eraYear(int era, int western) { return western - eraBase(era); }

EraYear showaOrHeisei(int western)
{
    // 1988 is year 63 and stays 昭和; 1989 would be 64 and becomes 平成 1.
    if (eraYear(0, western) < 64) return {0, eraYear(0, western)};
    return {1, eraYear(1, western)};
}

int zodiacSign(int era, double y)
{
    if (era != 0 && era != 1) return 0;
    // Flooring keeps the remainder from going negative: 昭和 -1 gives 11, then 12 with the offset,
    // which wraps to 0.
    const double m = y - 12 * std::floor(y / 12);
    // The offsets align each era's year 1: 昭和 1 gives 2 (とら), 平成 1 gives 5 (へび).
    double s = m + (era == 0 ? 1 : 4);
    if (s > 11) s -= 12;
    return CInt(s);
}
