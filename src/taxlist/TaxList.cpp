#include "TaxList.h"

#include "Dependants.h"
#include "Insurances.h"
#include "MonthFiles.h"
#include "Months.h"
#include "OwnMonthRead.h"
#include "Paths.h"
#include "ReadCache.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "TryOutFees.h"
#include "WorkPeriod.h"

#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <optional>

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

QString spanLabel(const TaxSpan& s, int c) { return spanLabel(s, c, c); }

QString spanLabel(const TaxSpan& s, int fromClosingDay, int toClosingDay)
{
    const QString span =
        workPeriodsCaption(fromClosingDay, s.fromYear, s.fromMonth, toClosingDay, s.toYear, s.toMonth, true);
    return span.isEmpty() ? QString() : span + "の所得一覧です";
}

QString spanLabelOf(const TaxList& list, int closingDay)
{
    if (list.firstClosingDay < 0 || list.lastClosingDay < 0) return spanLabel(list.span, closingDay);
    return spanLabel(list.span, list.firstClosingDay, list.lastClosingDay);
}

TaxMonth savedTaxMonth(const MeisaiRec& rec, const MeiboRec& person, bool halves)
{
    const pay::SlipPeriod period = halves ? pay::SlipPeriod::BothHalves : pay::SlipPeriod::Month;
    const auto item = [&](int grid, int item) {
        return pay::slipFigure(rec.Koumoku[static_cast<std::size_t>(grid)], period, item);
    };
    TaxMonth m;
    m.pay = item(2, 8);
    m.reserve = item(3, 4);
    m.insurances = pay::slipInsurances(&rec, person);
    const double days = item(1, 1);
    m.tax = pay::incomeTax(m.pay, pay::insuranceSum(m.insurances), CLng(days), pay::slipTaxBasis(&rec, person)).tax;
    return m;
}

TaxMonth computedTaxMonth(const PayResult& r)
{
    TaxMonth m;
    m.pay = r.gross;
    for (const HalfPay& h : r.half) m.reserve += h.deductions.taxReserve;
    m.tax = r.tax;
    m.insurances = r.hoken;
    return m;
}

TaxDeclaration declarationOf(const MeiboRec& p)
{
    return pay::taxDeclaration(p.HostessKazei, p.FuyouSinkoku);
}

void TaxList::reset(int employees)
{
    count = std::max(employees, 0);
    const auto n = static_cast<std::size_t>(count + 1);
    Sikyu.assign(n, 0);
    Jyunbi.assign(n, 0);
    Syotoku.assign(n, 0);
    computed.assign(static_cast<std::size_t>(count), false);
    Hoken.assign(static_cast<std::size_t>(count), pay::Insurances{});
    Goukei.fill(0);
    months = 0;
}

std::vector<TaxListLine> taxListLines(const TaxList& list)
{
    const auto& g = G();
    std::vector<TaxListLine> lines;
    const int n = std::min<int>(list.count, static_cast<int>(list.computed.size()));
    lines.reserve(static_cast<std::size_t>(n) + 1);
    const auto figure = [](const std::vector<double>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) ? shownWholeYen(v[static_cast<std::size_t>(i)]) : 0.0;
    };
    for (int i = 0; i < n; ++i) {
        const MeiboRec& p = g.MeiboData[static_cast<std::size_t>(i)];
        TaxListLine l;
        l.person = i;
        l.name = p.TennaiMei;
        l.pay = figure(list.Sikyu, i);
        l.reserve = figure(list.Jyunbi, i);
        l.tax = figure(list.Syotoku, i);
        if (list.computed[static_cast<std::size_t>(i)]) {
            l.declaration = declarationOf(p);
            if (l.declaration == TaxDeclaration::Declared) l.dependants = pay::fin(p.FuyouSu);
        }
        const bool months = list.computed[static_cast<std::size_t>(i)] && static_cast<std::size_t>(i) < list.Hoken.size();
        l.insurance = months ? list.Hoken[static_cast<std::size_t>(i)] : pay::rosterInsurances(p);
        lines.push_back(l);
    }
    TaxListLine t;
    t.name = pay::tryOutCaption();
    t.pay = figure(list.Sikyu, list.count);
    t.reserve = figure(list.Jyunbi, list.count);
    t.tax = figure(list.Syotoku, list.count);
    if (t.pay != 0 || t.reserve != 0 || t.tax != 0) lines.push_back(t);
    return lines;
}

std::array<double, 16> taxListTotals(const std::vector<TaxListLine>& lines)
{
    std::array<double, 16> t{};
    for (const TaxListLine& l : lines) {
        t[2] += l.pay;
        t[3] += l.reserve;
        t[4] += l.tax;
        if (l.declaration == TaxDeclaration::Declared) t[5] += 1;
        t[6] += l.dependants;
        for (std::size_t k = 0; k < 4; ++k) t[7 + k] += l.insurance[k];
    }
    return t;
}

namespace {

// ---- Kept months

// The figures of one month: each roster employee's and the try-out fees'.
struct MonthFigures {
    std::vector<TaxMonth> people;
    TaxMonth tryOut;
    int closingDay = 0; // the closing day of the period the month was paid over
};

// A month by its files (payMonthFiles: the files its pay is read from),
// each with its stamp, in its store folder.
struct MonthKey {
    QString folder; // the store folder's clean absolute path
    int year = 0, month = 0;
    std::array<QString, 6> paths; // clean absolute paths
    std::array<FileStamp, 6> stamps;
    bool trusted = true; // every file missing or at rest
    bool sameMonth(const MonthKey& k) const { return year == k.year && month == k.month && folder == k.folder; }
    bool operator==(const MonthKey& k) const { return sameMonth(k) && paths == k.paths && stamps == k.stamps; }
};

MonthKey monthKey(const StoreFolder& folder, int year, int month, const PayMonthFiles& files)
{
    MonthKey k;
    if (folder) k.folder = readCacheKey(*folder);
    k.year = year;
    k.month = month;
    const std::array<QString, 6> names = files.paths();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue; // no store folder: no file
        k.paths[i] = readCacheKey(names[i]);
        // Missing (as the reader finds it): a stamp of its own.
        if (!QFileInfo::exists(names[i])) continue;
        const FileLook look = lookAtFile(names[i]);
        k.stamps[i] = look.stamp;
        k.trusted = k.trusted && look.cacheable;
    }
    return k;
}

class KeptMonths {
public:
    KeptMonths()
    {
        readcache_detail::enrol([this](const QString* key) { drop(key); });
    }

    // The store's values the computation reads, as one kept before when they
    // are equal.
    std::shared_ptr<const PayStoreValues> inputs(const PayStore& now)
    {
        for (auto it = m_inputs.begin(); it != m_inputs.end(); ++it)
            if ((*it)->sameAs(now)) {
                auto found = *it;
                m_inputs.erase(it);
                m_inputs.push_front(found);
                return found;
            }
        m_inputs.push_front(std::make_shared<const PayStoreValues>(PayStoreValues::of(now)));
        if (m_inputs.size() > kInputs) {
            // The months computed from values no longer kept can never be taken again.
            const std::shared_ptr<const PayStoreValues> old = m_inputs.back();
            m_inputs.pop_back();
            std::erase_if(m_entries, [&](const Entry& e) { return e.inputs == old; });
        }
        return m_inputs.front();
    }

    const MonthFigures* find(const MonthKey& k, const std::shared_ptr<const PayStoreValues>& in) const
    {
        for (const Entry& e : m_entries)
            if (e.inputs == in && e.key == k) return &e.figures;
        return nullptr;
    }

    void keep(const MonthKey& k, const std::shared_ptr<const PayStoreValues>& in, const MonthFigures& f)
    {
        std::erase_if(m_entries, [&](const Entry& e) { return e.key.sameMonth(k); });
        m_entries.push_front(Entry{k, in, f});
        while (m_entries.size() > kMonths) m_entries.pop_back();
    }

    // A write by the program to one of a month's files drops the month.
    void drop(const QString* path)
    {
        if (!path) {
            m_entries.clear();
            m_inputs.clear();
            return;
        }
        std::erase_if(m_entries, [&](const Entry& e) {
            return std::find(e.key.paths.begin(), e.key.paths.end(), *path) != e.key.paths.end();
        });
    }

private:
    // Five years of one store, or a year of five.
    static constexpr std::size_t kMonths = 60;
    // A few stores' values (a roster of 1,000 takes some 3 MB).
    static constexpr std::size_t kInputs = 3;

    struct Entry {
        MonthKey key;
        std::shared_ptr<const PayStoreValues> inputs;
        MonthFigures figures;
    };
    std::deque<Entry> m_entries;
    std::deque<std::shared_ptr<const PayStoreValues>> m_inputs;
};

KeptMonths& keptMonths()
{
    static KeptMonths k;
    return k;
}

} // namespace

TaxListComputer::TaxListComputer() : m_meisai(std::make_unique<OwnMeisaiMonth>()) {}
TaxListComputer::~TaxListComputer() = default;

TaxList TaxListComputer::compute(const TaxSpan& span, const StoreFolder& folder)
{
    // The computation reads the store's values through the kept copy equal
    // to them, so that what a kept month depends on is what it was computed from.
    const std::shared_ptr<const PayStoreValues> inputs = keptMonths().inputs(PayStore::of(G()));
    const PayStore store = inputs->store();
    TaxList list;
    const int n = static_cast<int>(store.roster.size());
    list.reset(n);
    list.span = span;
    const QHash<qint32, int> firstEntry = store.firstEntries();
    std::optional<PayEngine> engine;
    // The days a month of this computation read are taken by the next month
    // of the span as its month before, instead of reading the file again.
    m_months.forget();
    const std::vector<std::pair<int, int>> months = spanMonths(span);
    for (const auto& [y, m] : months) {
        const PayMonthFiles files = payMonthFiles(folder, y, m);
        const MonthKey key = monthKey(folder, y, m, files);
        const MonthFigures* figures = keptMonths().find(key, inputs);
        MonthFigures now;
        if (!figures) {
            const bool whole = readPayMonthInto(files, m_months, *m_meisai);

            if (!engine) engine.emplace(store);
            // The month as it was paid: its payslips' cycle and period, else today's.
            const pay::PayCycle cycle = pay::paidCycle(m_meisai->count, m_meisai->recs, store.cycle());
            PayRequest common =
                PayRequest::forPerson(-1, y, m, &m_months.before->days.data(), &m_months.month->days.data());
            common.paidUnder(cycle);
            // An employee with a confirmed payslip takes its figures; the
            // others are computed. A payslip belongs to the first roster
            // entry of its ID.
            std::vector<int> saved(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const qint32 id = store.roster[static_cast<std::size_t>(i)].Id;
                saved[static_cast<std::size_t>(i)] = firstEntry.value(id) == i ? m_meisai->find(id) : -1;
            }
            const std::vector<PayResult> computed =
                engine->computeAll(common, [&](int i) { return saved[static_cast<std::size_t>(i)] < 0; });
            now.people.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const MeiboRec& p = store.roster[static_cast<std::size_t>(i)];
                const int k = saved[static_cast<std::size_t>(i)];
                now.people[static_cast<std::size_t>(i)] =
                    k >= 0 ? savedTaxMonth(m_meisai->recs[static_cast<std::size_t>(k)], p, cycle.halves)
                           : computedTaxMonth(computed[static_cast<std::size_t>(i)]);
            }
            const pay::TryOutFees t = pay::tryOutFees(m_months.month->days.data());
            now.tryOut = TaxMonth{t.fees, t.reserve(), pay::tryOutTax(t.fees, t.rows)};
            now.closingDay = cycle.closingDay;
            if (whole && key.trusted) keptMonths().keep(key, inputs, now);
            figures = &now;
            ++list.computedMonths;
        }

        for (int i = 0; i < n; ++i) {
            const auto idx = static_cast<std::size_t>(i);
            const TaxMonth& tm = figures->people[idx];
            list.Sikyu[idx] += tm.pay;
            list.Jyunbi[idx] += tm.reserve;
            list.Syotoku[idx] += tm.tax;
            list.Hoken[idx] = tm.insurances; // the last month's, once the span is walked
            list.computed[idx] = true;
        }
        const auto last = static_cast<std::size_t>(n);
        list.Sikyu[last] += figures->tryOut.pay;
        list.Jyunbi[last] += figures->tryOut.reserve;
        list.Syotoku[last] += figures->tryOut.tax;
        if (list.months == 0) list.firstClosingDay = figures->closingDay;
        list.lastClosingDay = figures->closingDay;
        ++list.months;
    }
    list.Goukei = taxListTotals(taxListLines(list));
    return list;
}
