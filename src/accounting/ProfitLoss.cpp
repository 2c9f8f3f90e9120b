#include "ProfitLoss.h"

#include "Months.h"
#include "Runtime.h"
#include "WorkPeriod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int c, int year, int month, int k)
{
    if (k < 0 || k >= int(shown[1].Kingaku.size())) return 0;
    double sum = 0;
    for (const PeriodDay& pd : workPeriodDays(c, year, month)) {
        const NippouMonth& buf = pd.month == month && pd.year == year ? shown : previous;
        const double v = buf[size_t(pd.day)].Kingaku[size_t(k)];
        if (std::isfinite(v)) sum += v;
    }
    return sum;
}

std::vector<PlSupplierLine> plCreditSuppliers(const QString& storeFolder, int selYear, int selMonth)
{
    const auto& g = G();
    auto paidTo = [](const SiwakeDay& day, qint32 id) {
        double sum = 0;
        const int n = std::clamp<int>(day.Kensu, 0, 401);
        for (int k = 0; k < n; ++k) {
            const double a = day.Kingaku[size_t(k)];
            if (day.ToKubun[size_t(k)] == 1 && day.ToId[size_t(k)] == id && std::isfinite(a)) sum += a;
        }
        return sum;
    };
    // Each credit supplier's days, gathered by journal month, so that every
    // month is read once into the one buffer. A supplier's days come in
    // order, and the months are taken in order, so each sum adds its days
    // in their order.
    struct Due {
        int line;
        int day;
    };
    std::vector<PlSupplierLine> lines;
    std::vector<qint32> ids;
    std::map<std::pair<int, int>, std::vector<Due>> byMonth;
    const int n = std::clamp<int>(g.SiireCount, 0, int(g.SiireId.size()));
    for (int i = 0; i < n; ++i) {
        if (g.SiireKubun[size_t(i)] != 0) continue;
        const int line = int(lines.size());
        lines.push_back({g.SiireName[size_t(i)], 0.0});
        ids.push_back(g.SiireId[size_t(i)]);
        const auto [y, m] = wrapMonth(selYear, selMonth - g.SiireTuki[size_t(i)]);
        for (const PeriodDay& pd : workPeriodDays(g.SiireSimebi[size_t(i)], y, m))
            byMonth[{pd.year, pd.month}].push_back({line, pd.day});
    }
    auto journal = std::make_unique<SiwakeMonth>();
    for (const auto& [ym, dues] : byMonth) {
        readJournalMonthIn(storeFolder, ym.first, ym.second, *journal);
        for (const Due& d : dues) lines[size_t(d.line)].sum += paidTo((*journal)[size_t(d.day)], ids[size_t(d.line)]);
    }
    return lines;
}

QString plSupplierText(const PlSupplierLine& line)
{
    return line.name + QStringLiteral(" ;\\") + Str(line.sum);
}

qint64 plWhole(double v)
{
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v); // the default mode: halves to even
    constexpr double limit = 9.2e18;
    if (r >= limit) return qint64(limit);
    if (r <= -limit) return -qint64(limit);
    return qint64(r);
}

qint64 plColumnSum(const std::vector<QString>& texts)
{
    qint64 sum = 0;
    for (const QString& t : texts) sum = plWhole(double(sum) + Val(t));
    return sum;
}

bool plFitsCell(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}
