#include "frmNippouRules.h"

#include "Runtime.h"
#include "SharedState.h"

#include <algorithm>
#include <cmath>

namespace attendance {

namespace {

QString withoutSign(QString s)
{
    if (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
    return s;
}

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

QString plain(double v) { return withoutSign(Str(v)); }
QString plain(float v) { return withoutSign(Str(v)); }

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

AttendeeTable attendeeTable(const NippouDay& day, int orderItems)
{
    constexpr int kRows = 201;      // attendee rows a day holds
    constexpr int kOrderRows = 101; // rows that have order counts
    AttendeeTable t;
    t.orderItems = std::clamp(orderItems, 0, 9);
    const int n = std::clamp(int(day.Ninzu), 0, kRows);
    t.lines.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const auto k = size_t(i);
        AttendeeLine l;
        l.id = day.SyukkinId[k];
        l.work = day.KinmuNaiyou[k];
        l.values = {day.Jikan[k], day.Honsimei[k], day.Entyou[k], day.Jyonai[k], day.Douhan[k], day.Hibarai[k]};
        for (size_t c = 0; c < l.values.size(); ++c) t.sums[c] += l.values[c];
        l.hasOrders = i < kOrderRows;
        if (l.hasOrders)
            for (int j = 0; j < t.orderItems; ++j) {
                const float v = day.OrderSu[k][size_t(j)];
                l.orders[size_t(j)] = v;
                t.orderSums[size_t(j)] += Val(plain(v));
            }
        t.lines.push_back(std::move(l));
    }
    return t;
}

} // namespace attendance
