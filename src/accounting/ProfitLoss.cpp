#include "ProfitLoss.h"

#include "Runtime.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int c, int k)
{
    if (k < 0 || k >= int(shown[1].Kingaku.size())) return 0;
    auto amount = [k](const NippouDay& d) {
        const double v = d.Kingaku[size_t(k)];
        return std::isfinite(v) ? v : 0.0;
    };
    double sum = 0;
    if (c <= 0 || c >= 31) {
        for (int d = 1; d <= 31; ++d) sum += amount(shown[size_t(d)]);
        return sum;
    }
    for (int d = 1; d <= c; ++d) sum += amount(shown[size_t(d)]);
    for (int d = c + 1; d <= 31; ++d) sum += amount(previous[size_t(d)]);
    return sum;
}

namespace {

// Year and month brought into 1..12.
std::pair<int, int> normalised(int y, int m)
{
    while (m < 1) {
        m += 12;
        --y;
    }
    while (m > 12) {
        m -= 12;
        ++y;
    }
    return {y, m};
}

} // namespace

std::vector<PlSupplierLine> plCreditSuppliers(const QString& storeFolder, int selYear, int selMonth)
{
    const auto& g = G();
    std::map<std::pair<int, int>, std::unique_ptr<SiwakeMonth>> months;
    auto month = [&](int y, int m) -> const SiwakeMonth& {
        auto& slot = months[{y, m}];
        if (!slot) {
            slot = std::make_unique<SiwakeMonth>();
            readJournalMonthIn(storeFolder, y, m, *slot);
        }
        return *slot;
    };
    auto paidTo = [](const SiwakeMonth& buf, qint32 id, int from, int to) {
        double sum = 0;
        for (int d = std::max(from, 1); d <= std::min(to, 31); ++d) {
            const SiwakeDay& day = buf[size_t(d)];
            const int n = std::clamp<int>(day.Kensu, 0, 401);
            for (int k = 0; k < n; ++k) {
                const double a = day.Kingaku[size_t(k)];
                if (day.ToId[size_t(k)] == id && std::isfinite(a)) sum += a;
            }
        }
        return sum;
    };
    std::vector<PlSupplierLine> lines;
    const int n = std::clamp<int>(g.SiireCount, 0, int(g.SiireId.size()));
    for (int i = 0; i < n; ++i) {
        if (g.SiireKubun[size_t(i)] != 0) continue;
        const int c = g.SiireSimebi[size_t(i)];
        const int offset = g.SiireTuki[size_t(i)];
        const qint32 id = g.SiireId[size_t(i)];
        double sum = 0;
        if (c <= 0 || c >= 31) {
            const auto [y, m] = normalised(selYear, selMonth - offset);
            sum = paidTo(month(y, m), id, 1, 31);
        } else {
            const auto [y, m] = normalised(selYear, selMonth - 1 - offset);
            sum = paidTo(month(y, m), id, c + 1, 31);
            const auto [ny, nm] = normalised(y, m + 1);
            sum += paidTo(month(ny, nm), id, 1, c);
        }
        lines.push_back({g.SiireName[size_t(i)], sum});
    }
    return lines;
}

QString plSupplierText(const PlSupplierLine& line)
{
    return line.name + QStringLiteral(" ;\\") + Str(line.sum);
}

qint32 plColumnSum(const std::vector<QString>& texts)
{
    qint32 sum = 0;
    for (const QString& t : texts) sum = CLng(double(sum) + Val(t));
    return sum;
}
