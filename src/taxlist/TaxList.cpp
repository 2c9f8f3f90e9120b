#include "TaxList.h"

#include "Dependants.h"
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

QString spanLabel(const TaxSpan& s, int c)
{
    const QString span = workPeriodCaption(c, s.fromYear, s.fromMonth, s.toYear, s.toMonth, true);
    return span.isEmpty() ? QString() : span + "の所得一覧です";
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
    m.tax = pay::incomeTax(m.pay, pay::insuranceSum(person), CLng(days), person.HostessKazei, person.FuyouSinkoku,
                           person.FuyouSu)
                .tax;
    return m;
}

TaxMonth computedTaxMonth(const PayResult& r)
{
    TaxMonth m;
    m.pay = r.gross;
    for (const HalfPay& h : r.half) m.reserve += h.deductions.taxReserve;
    m.tax = r.tax;
    return m;
}

TaxDeclaration declarationOf(const MeiboRec& p)
{
    if (p.HostessKazei == 1) return TaxDeclaration::Hostess;
    return pay::dependantsDeclared(p.FuyouSinkoku) ? TaxDeclaration::Declared : TaxDeclaration::None;
}

QString declarationText(TaxDeclaration d)
{
    switch (d) {
    case TaxDeclaration::Hostess: return QStringLiteral("ホステス");
    case TaxDeclaration::Declared: return QStringLiteral("あり");
    case TaxDeclaration::None: break;
    }
    return QStringLiteral("無し");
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

namespace {

// An amount in whole yen as the list shows it ("###,###" rounds it).
double shownYen(double v) { return Val(Format(pay::fin(v), QStringLiteral("######"))); }

} // namespace

std::vector<TaxListLine> taxListLines(const TaxList& list)
{
    const auto& g = G();
    std::vector<TaxListLine> lines;
    const int n = std::min<int>(list.count, static_cast<int>(list.computed.size()));
    lines.reserve(static_cast<std::size_t>(n) + 1);
    const auto figure = [](const std::vector<double>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) ? shownYen(v[static_cast<std::size_t>(i)]) : 0.0;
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
        for (std::size_t k = 0; k < 4; ++k) l.insurance[k] = shownYen(p.Hoken[k]);
        lines.push_back(l);
    }
    TaxListLine t;
    t.name = QStringLiteral("体験入店費");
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

// The store's tables in memory that a month's figures are computed from
// (the PayStore the engine is handed, besides the month buffers).
struct TaxInputs {
    std::vector<MeiboRec> roster;
    SalaryState salary;
    qint16 frtCount = 0;
    decltype(StoreSettingsState::FrtData) frt{};
    qint16 odbkCount = 0, odbkFlag = 0;
    decltype(StoreSettingsState::OdbkPoint) odbkPoint{};
    decltype(StoreSettingsState::OdbkRitu) odbkRitu{}, odbkRituHeikin{};
    qint16 closingDay = 0;

    static std::shared_ptr<const TaxInputs> of(const SharedState& g)
    {
        auto t = std::make_shared<TaxInputs>();
        const auto n = static_cast<std::size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
        t->roster.assign(g.MeiboData.begin(), g.MeiboData.begin() + static_cast<std::ptrdiff_t>(n));
        t->salary = g;
        t->frtCount = g.FrtCount;
        t->frt = g.FrtData;
        t->odbkCount = g.OdbkCount;
        t->odbkFlag = g.OdbkFlag;
        t->odbkPoint = g.OdbkPoint;
        t->odbkRitu = g.OdbkRitu;
        t->odbkRituHeikin = g.OdbkRituHeikin;
        t->closingDay = g.SimeKyuyo;
        return t;
    }
    bool matches(const SharedState& g) const
    {
        const auto n = static_cast<std::size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
        return roster.size() == n && g.SimeKyuyo == closingDay && g.FrtCount == frtCount &&
               g.OdbkCount == odbkCount && g.OdbkFlag == odbkFlag &&
               std::equal(roster.begin(), roster.end(), g.MeiboData.begin()) &&
               static_cast<const SalaryState&>(g) == salary && g.FrtData == frt && g.OdbkPoint == odbkPoint &&
               g.OdbkRitu == odbkRitu && g.OdbkRituHeikin == odbkRituHeikin;
    }
};

// The figures of one month: each roster employee's and the try-out fees'.
struct MonthFigures {
    std::vector<TaxMonth> people;
    TaxMonth tryOut;
};

// A month's files: the daily reports of the month and of the month before
// and the month's payslips, each under its plain and its second name.
constexpr int kMonthFiles = 6;

struct MonthKey {
    QString folder; // the store folder's clean absolute path
    int year = 0, month = 0;
    std::array<QString, kMonthFiles> paths; // clean absolute paths
    std::array<FileStamp, kMonthFiles> stamps;
    bool trusted = true; // every file missing or at rest
};

MonthKey monthKey(const QString& folder, int year, int month)
{
    MonthKey k;
    k.folder = readCacheKey(folder);
    k.year = year;
    k.month = month;
    const auto [zy, zm] = zenMonth(year, month);
    const QString names[kMonthFiles] = {
        monthFile(folder, QString(), year, month, QStringLiteral(".dat")),
        folder + monthStem2(year, month) + QStringLiteral(".dat"),
        monthFile(folder, QString(), zy, zm, QStringLiteral(".dat")),
        folder + monthStem2(zy, zm) + QStringLiteral(".dat"),
        monthFile(folder, QString(), year, month, QStringLiteral(".dat2")),
        folder + monthStem2(year, month) + QStringLiteral(".dat2"),
    };
    for (int i = 0; i < kMonthFiles; ++i) {
        const auto u = static_cast<std::size_t>(i);
        k.paths[u] = readCacheKey(names[i]);
        // Missing (as the reader finds it): a stamp of its own.
        if (!QFileInfo::exists(names[i])) continue;
        const FileLook look = lookAtFile(names[i]);
        k.stamps[u] = look.stamp;
        k.trusted = k.trusted && look.cacheable;
    }
    return k;
}

// The store files whose contents reach the figures through the tables in
// memory: a write to one drops the store's kept months.
const char* const kStoreFiles[] = {"meibo.dat", "Hkyuyo.dat", "frt.dat", "odbk.dat", "simebi.dat"};

class KeptMonths {
public:
    KeptMonths()
    {
        readcache_detail::enrol([this](const QString* key) { drop(key); });
    }

    // The inputs now in memory, as one kept before when they are equal.
    std::shared_ptr<const TaxInputs> inputs(const SharedState& g)
    {
        for (auto it = m_inputs.begin(); it != m_inputs.end(); ++it)
            if ((*it)->matches(g)) {
                auto found = *it;
                m_inputs.erase(it);
                m_inputs.push_front(found);
                return found;
            }
        m_inputs.push_front(TaxInputs::of(g));
        if (m_inputs.size() > kInputs) {
            // The months computed from tables no longer kept can never be taken again.
            const std::shared_ptr<const TaxInputs> old = m_inputs.back();
            m_inputs.pop_back();
            std::erase_if(m_entries, [&](const Entry& e) { return e.inputs == old; });
        }
        return m_inputs.front();
    }

    const MonthFigures* find(const MonthKey& k, const std::shared_ptr<const TaxInputs>& in) const
    {
        for (const Entry& e : m_entries)
            if (e.inputs == in && e.key.year == k.year && e.key.month == k.month && e.key.folder == k.folder &&
                e.key.paths == k.paths && e.key.stamps == k.stamps)
                return &e.figures;
        return nullptr;
    }

    void keep(const MonthKey& k, const std::shared_ptr<const TaxInputs>& in, const MonthFigures& f)
    {
        std::erase_if(m_entries, [&](const Entry& e) {
            return e.key.year == k.year && e.key.month == k.month && e.key.folder == k.folder;
        });
        m_entries.push_front(Entry{k, in, f});
        while (m_entries.size() > kMonths) m_entries.pop_back();
    }

    void drop(const QString* path)
    {
        if (!path) {
            m_entries.clear();
            m_inputs.clear();
            return;
        }
        std::erase_if(m_entries, [&](const Entry& e) {
            if (std::find(e.key.paths.begin(), e.key.paths.end(), *path) != e.key.paths.end()) return true;
            for (const char* name : kStoreFiles)
                if (*path == e.key.folder + QLatin1Char('/') + QLatin1String(name)) return true;
            return false;
        });
    }

private:
    // Five years of one store, or a year of five.
    static constexpr std::size_t kMonths = 60;
    // A few stores' tables (a roster of 1,000 takes some 3 MB).
    static constexpr std::size_t kInputs = 3;

    struct Entry {
        MonthKey key;
        std::shared_ptr<const TaxInputs> inputs;
        MonthFigures figures;
    };
    std::deque<Entry> m_entries;
    std::deque<std::shared_ptr<const TaxInputs>> m_inputs;
};

KeptMonths& keptMonths()
{
    static KeptMonths k;
    return k;
}

bool readWhole(ReadStatus st) { return st == ReadStatus::Ok || st == ReadStatus::Missing; }

} // namespace

void TaxListComputer::dropKeptMonths() { keptMonths().drop(nullptr); }

TaxListComputer::TaxListComputer() : m_meisai(std::make_unique<OwnMeisaiMonth>()) {}
TaxListComputer::~TaxListComputer() = default;

bool TaxListComputer::loadMonth(const QString& folder, int year, int month)
{
    m_months.read(folder, year, month, true, true);
    const bool payslips = readWhole(readMeisaiMonthInto(folder, year, month, *m_meisai));
    return readWhole(m_months.beforeStatus) && readWhole(m_months.monthStatus) && payslips;
}

TaxList TaxListComputer::compute(const TaxSpan& span, const QString& folder)
{
    const auto& g = G();
    TaxList list;
    const int n = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    list.reset(n);
    list.span = span;
    const bool halves = g.HantukiFlag == 1;
    const std::shared_ptr<const TaxInputs> inputs = keptMonths().inputs(g);
    const PayStore store = PayStore::of(g);
    const QHash<qint32, int> firstEntry = store.firstEntries();
    std::optional<PayEngine> engine;
    // The days a month of this computation read are taken by the next month
    // of the span as its month before, instead of reading the file again.
    m_months.forget();
    const std::vector<std::pair<int, int>> months = spanMonths(span);
    for (const auto& [y, m] : months) {
        const MonthKey key = monthKey(folder, y, m);
        const MonthFigures* figures = keptMonths().find(key, inputs);
        MonthFigures now;
        if (!figures) {
            const bool whole = loadMonth(folder, y, m);

            if (!engine) engine.emplace(store);
            const PayRequest common = PayRequest::forPerson(-1, y, m, &m_months.before->days.data(), &m_months.month->days.data());
            // An employee with a confirmed payslip takes its figures; the
            // others are computed. A payslip belongs to the first roster
            // entry of its ID.
            std::vector<int> saved(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const qint32 id = g.MeiboData[static_cast<std::size_t>(i)].Id;
                saved[static_cast<std::size_t>(i)] = firstEntry.value(id) == i ? m_meisai->find(id) : -1;
            }
            const std::vector<PayResult> computed =
                engine->computeAll(common, [&](int i) { return saved[static_cast<std::size_t>(i)] < 0; });
            now.people.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const MeiboRec& p = g.MeiboData[static_cast<std::size_t>(i)];
                const int k = saved[static_cast<std::size_t>(i)];
                now.people[static_cast<std::size_t>(i)] =
                    k >= 0 ? savedTaxMonth(m_meisai->recs[static_cast<std::size_t>(k)], p, halves)
                           : computedTaxMonth(computed[static_cast<std::size_t>(i)]);
            }
            const pay::TryOutFees t = pay::tryOutFees(m_months.month->days.data());
            now.tryOut = TaxMonth{t.fees, t.reserve(), pay::tryOutTax(t.fees, t.rows)};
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
            list.computed[idx] = true;
        }
        const auto last = static_cast<std::size_t>(n);
        list.Sikyu[last] += figures->tryOut.pay;
        list.Jyunbi[last] += figures->tryOut.reserve;
        list.Syotoku[last] += figures->tryOut.tax;
        ++list.months;
    }
    list.Goukei = taxListTotals(taxListLines(list));
    return list;
}
