#include "frmNippouRules.h"

#include "Runtime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace attendance {

namespace {

using Big = __int128;

Big floorDiv(Big a, Big b)
{
    Big q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

constexpr double kScale = 10000.0;      // amounts and rates taken to four decimals
constexpr qint64 kHundred = 1000000;    // 100 % at that scale
constexpr double kLargest = 1e12;       // amounts beyond this are no yen amounts

} // namespace

// A whole single below 2^24 is its own shortest form.
static bool smallWhole(float v) { return v == std::trunc(v) && std::fabs(v) < 16777216.0f; }

// The shortest decimal that reads back as v, as a double.
static double shortestDecimal(float v)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d); // read as a double, whatever the locale
    return d;
}

QString countText(float v) { return smallWhole(v) ? QString::number(qint32(v)) : CStr(shortestDecimal(v)); }

double countValue(float v)
{
    if (!std::isfinite(v) || smallWhole(v)) return double(v);
    return shownFigure(countText(v));
}

const QStringList& weatherWords()
{
    static const QStringList w = {QStringLiteral("晴れ"), QStringLiteral("曇り"), QStringLiteral("雨"),
                                  QStringLiteral("雪"), QStringLiteral("暴風雨")};
    return w;
}

QString timeText(double sh, double sm, double eh, double em)
{
    return Str(float(sh)) + QLatin1Char(':') + Str(float(sm)) + QStringLiteral("～") + Str(float(eh)) +
           QLatin1Char(':') + Str(float(em));
}

double plannedHours(qint16 sh, qint16 sm, qint16 eh, qint16 em)
{
    int m = (eh * 60 + em) - sh * 60 - sm;
    if (m < 0) m += 1440;
    // Int(m / 60 * 10) / 10, in whole numbers so no tenth is lost.
    const int tenths = m >= 0 ? m / 6 : -((-m + 5) / 6);
    return tenths / 10.0;
}

float bulkHours(float sh, float sm, float eh, float em)
{
    const qint32 start = qint32(CInt(sh)) * 60 + CInt(sm);
    const qint32 end = qint32(CInt(eh)) * 60 + CInt(em);
    qint32 span = end - start;
    if (start > end) span += 1440;
    return float(span) / 60.0f;
}

QString bulkHoursText(float hours) { return Format(hours, QStringLiteral("####.##")); }

// The rate at four decimals; false at 100 % or more.
static bool rateUsable(double rate)
{
    return rate < 100 && (std::abs(rate) > kLargest || std::llround(rate * kScale) < kHundred);
}

TaikenAmounts taikenFromTotal(double total, double rate)
{
    TaikenAmounts a;
    if (!rateUsable(rate)) return a;
    a.ok = true;
    a.total = total;
    if (std::abs(total) > kLargest || std::abs(rate) > kLargest) {
        a.net = Int(total * (100 - rate) / 100);
    } else {
        const Big t = std::llround(total * kScale);
        const Big r = std::llround(rate * kScale);
        a.net = double(qint64(floorDiv(t * (kHundred - r), Big(kHundred) * qint64(kScale))));
    }
    a.reserve = total - a.net;
    return a;
}

TaikenAmounts taikenFromNet(double net, double rate)
{
    TaikenAmounts a;
    if (!rateUsable(rate)) return a;
    a.ok = true;
    a.net = net;
    if (std::abs(net) > kLargest || std::abs(rate) > kLargest) {
        a.total = Int(net / (100 - rate) * 100);
    } else {
        const Big e = std::llround(net * kScale);
        const Big r = std::llround(rate * kScale);
        a.total = double(qint64(floorDiv(e * kHundred, (Big(kHundred) - r) * qint64(kScale))));
    }
    a.reserve = a.total - net;
    return a;
}

} // namespace attendance
