#include "TaxList.h"

#include "MonthFiles.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "TryOutFees.h"
#include "WorkPeriod.h"

#include <algorithm>

namespace {

std::pair<int, int> monthBefore(int year, int month)
{
    return month <= 1 ? std::pair{year - 1, 12} : std::pair{year, month - 1};
}

// Plain decimal text of a count (2, 1.5, .5).
QString plainNumber(double v) { return Str(v).trimmed(); }

} // namespace

std::vector<std::pair<int, int>> spanMonths(const TaxSpan& s)
{
    std::vector<std::pair<int, int>> out;
    for (int y = s.fromYear; y <= s.toYear; ++y) {
        const int m0 = y == s.fromYear ? s.fromMonth : 1;
        const int m1 = y == s.toYear ? s.toMonth : 12;
        for (int m = m0; m <= m1; ++m) out.emplace_back(y, m);
    }
    return out;
}

QString spanLabel(const TaxSpan& s, int c)
{
    if (!closesInsideMonth(c))
        return Str(s.fromYear) + "年" + Str(s.fromMonth) + "月1日～" + Str(s.toYear) + "年" + Str(s.toMonth) +
               "月末日の所得一覧です";
    const QDate first = workPeriodStart(c, s.fromYear, s.fromMonth);
    const QDate last = workPeriodEnd(c, s.toYear, s.toMonth);
    if (!first.isValid() || !last.isValid()) return QString();
    return periodDayCaption(first, true) + "～" + periodDayCaption(last, true) + "の所得一覧です";
}

TaxMonth savedTaxMonth(const MeisaiRec& rec, const MeiboRec& person, bool halves)
{
    const auto item = [&](int grid, int item) {
        const auto& k = rec.Koumoku[static_cast<std::size_t>(grid)];
        if (!halves) return pay::fin(k[3][static_cast<std::size_t>(item)]);
        return pay::fin(k[1][static_cast<std::size_t>(item)]) + pay::fin(k[2][static_cast<std::size_t>(item)]);
    };
    TaxMonth m;
    m.pay = item(2, 8);
    m.reserve = item(3, 4);
    const double days = item(1, 1);
    const double ins = pay::insuranceSum(person);
    if (person.HostessKazei == 1) {
        m.tax = pay::hostessTax(m.pay, ins, CLng(days));
    } else {
        const float t = pay::ZeiKeisan(static_cast<float>(m.pay - ins), person.FuyouSinkoku, pay::fin(person.FuyouSu));
        m.tax = t > 0 ? t : 0;
    }
    return m;
}

TaxMonth computedTaxMonth(const PayResult& r)
{
    TaxMonth m;
    m.pay = r.gross;
    for (const HalfPay& h : r.half) m.reserve += h.deductions.taxReserve;
    m.tax = r.tax > 0 ? r.tax : 0;
    return m;
}

std::pair<QString, QString> declarationCells(const MeiboRec& p)
{
    if (p.HostessKazei == 1) return {QStringLiteral("ホステス"), QStringLiteral("0")};
    if (p.FuyouSinkoku != 0) return {QStringLiteral("あり"), plainNumber(p.FuyouSu)};
    return {QStringLiteral("無し"), QStringLiteral("0")};
}

QString declarationText(const MeiboRec& p)
{
    if (p.HostessKazei == 1) return QStringLiteral("ホステス");
    return p.FuyouSinkoku == 1 ? QStringLiteral("あり") : QStringLiteral("無し");
}

void TaxList::reset(int employees)
{
    count = std::max(employees, 0);
    const auto n = static_cast<std::size_t>(count + 1);
    Sikyu.assign(n, 0);
    Jyunbi.assign(n, 0);
    Syotoku.assign(n, 0);
    computed.assign(static_cast<std::size_t>(count), false);
    Goukei.fill(0);
    months = 0;
}

void TaxList::addRosterTotals()
{
    const auto& g = G();
    for (int i = 0; i < count; ++i) {
        const MeiboRec& p = g.MeiboData[static_cast<std::size_t>(i)];
        if (p.HostessKazei == 0) Goukei[5] += p.FuyouSinkoku;
        for (std::size_t k = 0; k < 4; ++k) Goukei[7 + k] += pay::fin(p.Hoken[k]);
        if (p.FuyouSinkoku == 1) Goukei[6] += pay::fin(p.FuyouSu);
    }
}

TaxListComputer::TaxListComputer() : m_zengetu(std::make_unique<DayBuffer>()) {}
TaxListComputer::~TaxListComputer() = default;

void TaxListComputer::loadMonth(const QString& folder, int year, int month, int prevYear, int prevMonth,
                                bool prevShown)
{
    auto& g = G();
    const auto readDays = [&](int y, int m) {
        if (readMonthFile(yomiNippou, folder, QString(), y, m, QStringLiteral(".dat")) != ReadStatus::Ok) {
            clearNippouData();
            g.NippouJikyu = 0;
            g.NippouKoteihi = 0;
        }
    };
    // The month before, unless the shown days are that month already.
    if (!prevShown) readDays(prevYear, prevMonth);
    for (std::size_t d = 1; d <= 31; ++d) (*m_zengetu)[d] = g.NippouData[d];
    readDays(year, month);
    if (readMonthFile(yomiMeisai, folder, QString(), year, month, QStringLiteral(".dat2")) != ReadStatus::Ok)
        clearMeisaiData();
}

TaxList TaxListComputer::compute(const TaxSpan& span, const QString& folder)
{
    auto& g = G();
    TaxList list;
    const int n = std::clamp<int>(g.MeiboCount, 0, 1001);
    list.reset(n);
    const bool halves = g.HantukiFlag == 1;
    PayEngine engine;
    // The month whose days this computation read last: the next month of the
    // span takes them as its month before instead of reading the file again.
    std::pair<int, int> shown{0, 0};
    for (const auto& [y, m] : spanMonths(span)) {
        g.SelYear = static_cast<qint16>(y);
        g.SelMonth = static_cast<qint16>(m);
        const auto [zy, zm] = monthBefore(y, m);
        if (g.YomiYear != y || g.YomiMonth != m)
            loadMonth(folder, y, m, zy, zm, shown == std::pair<int, int>(zy, zm));
        shown = {y, m};
        g.YomiYear = static_cast<qint16>(y);
        g.YomiMonth = static_cast<qint16>(m);

        PayRequest common = PayRequest::forPerson(-1, m_zengetu.get(), &g.NippouData.data());
        common.year = y;
        common.month = m;
        const std::vector<PayResult> computed = engine.computeAll(common);
        for (int i = 0; i < n; ++i) {
            const MeiboRec& p = g.MeiboData[static_cast<std::size_t>(i)];
            const int k = findMeisai(p.Id);
            const TaxMonth tm = k >= 0 ? savedTaxMonth(g.MeisaiData[static_cast<std::size_t>(k)], p, halves)
                                       : computedTaxMonth(computed[static_cast<std::size_t>(i)]);
            const auto idx = static_cast<std::size_t>(i);
            list.Sikyu[idx] += tm.pay;
            list.Jyunbi[idx] += tm.reserve;
            list.Syotoku[idx] += tm.tax;
            list.Goukei[2] += tm.pay;
            list.Goukei[3] += tm.reserve;
            list.Goukei[4] += tm.tax;
            list.computed[idx] = true;
        }

        const pay::TryOutFees t = pay::tryOutFees(g.NippouData);
        const double tax = pay::tryOutTax(t.fees, t.rows);
        const auto last = static_cast<std::size_t>(n);
        list.Sikyu[last] += t.fees;
        list.Jyunbi[last] += t.reserve();
        list.Syotoku[last] += tax;
        list.Goukei[2] += t.fees;
        list.Goukei[3] += t.reserve();
        list.Goukei[4] += tax;
        ++list.months;
    }
    list.addRosterTotals();
    return list;
}
