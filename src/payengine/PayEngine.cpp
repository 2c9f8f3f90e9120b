/*
 * Computes the pay of roster entries for one work period from the day records. A request is first
 * resolved into a Setup (person, pay class, halves, days); the day walk then adds the person's
 * rows and fines to the sums of each half, payHalf turns those sums into pay, deductions and net,
 * and the income tax is taken last from the month's totals. Each step reads what the one before
 * left in the PayResult, so their order is fixed. computeAll runs the same computation over the
 * roster on several threads, which share one index of the days and write to separate results.
 */
#include "PayEngine.h"

#include "Eras.h"
#include "Insurances.h"
#include "Lookups.h"
#include "MonthFiles.h"
#include "Runtime.h"

#include <algorithm>
#include <exception>
#include <thread>

using namespace pay;

namespace {

// Stands in for a day whose buffer is absent, so the walk needs no null check. It is one shared
// object that is not freed, and its address also serves prepare as the key for such days.
const NippouDay& emptyDay()
{
    static const NippouDay* d = new NippouDay();
    return *d;
}

const MeiboRec& nobody()
{
    static const MeiboRec* p = new MeiboRec();
    return *p;
}

// Folds each class outside 0 to kPayClasses - 1 into -1, so later code has one value to test for
// no valid class.
int validClass(int c) { return c >= 0 && c < kPayClasses ? c : -1; }

} // namespace

// ---------------------------------------------------------------- the store

PayStore PayStore::of(const SharedState& g)
{
    // The count is clamped to the array before it becomes the span's length, so a wrong MeiboCount
    // cannot lead past MeiboData. The span borrows from g, which must outlive the store.
    const auto n = static_cast<std::size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
    return PayStore{pay::Rules(g, g), std::span<const MeiboRec>(g.MeiboData.data(), n)};
}

int PayStore::rosterIndexOf(qint32 id) const { return ::rosterIndexOf(roster, id); }

// False for an index outside the roster, and for an entry whose ID leads to another entry, as
// happens when two entries carry the same ID.
bool PayStore::answersToId(int idx) const
{
    if (idx < 0 || idx >= static_cast<int>(roster.size())) return false;
    return rosterIndexOf(roster[static_cast<std::size_t>(idx)].Id) == idx;
}

QHash<qint32, int> PayStore::firstEntries() const { return firstRosterEntries(roster); }

PayStoreValues PayStoreValues::of(const PayStore& s)
{
    // The roster is copied out of the span, so that sameAs can later compare it with a store whose
    // roster has changed since.
    return {s.rules.salary(), s.rules.store(), std::vector<MeiboRec>(s.roster.begin(), s.roster.end())};
}

bool PayStoreValues::sameAs(const PayStore& s) const
{
    return std::ranges::equal(roster, s.roster) && salary == s.rules.salary() && settings == s.rules.store();
}

// The store returned looks into this object's own roster, so this object must outlive it and keep
// its vector unchanged meanwhile.
PayStore PayStoreValues::store() const { return PayStore{pay::Rules(salary, settings), std::span<const MeiboRec>(roster)}; }

// ---------------------------------------------------------------- sums

WorkSums operator+(const WorkSums& a, const WorkSums& b)
{
    // Added field by field: a field new to WorkSums has to be added here too, or it is lost from
    // the sum.
    WorkSums s;
    s.Nissu = a.Nissu + b.Nissu;
    s.Jikan = a.Jikan + b.Jikan;
    s.Honsimei = a.Honsimei + b.Honsimei;
    s.Entyou = a.Entyou + b.Entyou;
    s.Jyonai = a.Jyonai + b.Jyonai;
    s.Douhan = a.Douhan + b.Douhan;
    s.Tokubetu = a.Tokubetu + b.Tokubetu;
    s.Hibarai = a.Hibarai + b.Hibarai;
    for (std::size_t i = 0; i < s.Order.size(); ++i) s.Order[i] = a.Order[i] + b.Order[i];
    s.Bakkin = a.Bakkin + b.Bakkin;
    s.Tikoku = a.Tikoku + b.Tikoku;
    s.TouKekkin = a.TouKekkin + b.TouKekkin;
    s.MuKekkin = a.MuKekkin + b.MuKekkin;
    s.Sonota = a.Sonota + b.Sonota;
    for (std::size_t k = 0; k < s.BakkinBetu.size(); ++k) s.BakkinBetu[k] = a.BakkinBetu[k] + b.BakkinBetu[k];
    return s;
}

// ---------------------------------------------------------------- the pass

void payHalf(HalfPay& x, PayStage from, const HalfBasis& b, const PayCorrections& typed)
{
    // The stages run in the order Work, Items, Gross, and from says where to start. What the
    // skipped stages left in x is used as it stands, so a pass from Items or Gross needs an
    // earlier full pass on the same x. x.sums must be filled beforehand in each case.
    const Rules& R = b.rules;
    const MeiboRec& p = b.person ? *b.person : nobody();
    const WorkSums& w = x.sums;
    const Counts c = w.counts();
    const double days = w.Nissu;
    const int cls = b.payClass;
    const auto& fm = b.firstMonth;

    if (from <= PayStage::Work) {
        x.nominationPoints = R.nominationPoints(c);
        x.companionPoints = R.companionPoints(c);
        x.orderPoints = R.orderPoints(w.Order);
        x.totalPoints = R.totalPoints(c, w.Order);
        x.averagePoints = w.Nissu > 0 ? double(x.totalPoints) / days : 0;
        x.lookupPoints = R.wageLookupPoints(c, w.Order, days, cls, p);
        x.wageAveraged = R.pointsAveraged(PointUse::Wage, p);
        // The wage is looked up for salary system 0 alone, the premium for system 1 with
        // JikyuSlide 1 alone. In all other cases they are reset here, so nothing of an earlier
        // pass survives.
        x.wage = p.KyuyoHousiki == 0 ? R.wageOfClass(cls, x.lookupPoints, fm[0], x.wageAveraged) : Wage{};
        x.premium = p.KyuyoHousiki == 1 && p.JikyuSlide == 1
                        ? R.premiumOfClass(cls, x.lookupPoints, fm[0], x.wageAveraged)
                        : 0.0f;
    }

    if (from <= PayStage::Items) {
        // The typed wage overwrites the one looked up in x itself; getting the looked-up wage back
        // takes a pass from Work.
        if (typed.wage) x.wage = Wage{*typed.wage, true, true};
        x.basicBeforePremium = 0;
        if (p.KyuyoHousiki == 0) {
            x.basicPay = basicPayPointLinked(cls, w.Jikan, days, fm[1], fm[2], x.wage.wage, p.SyogetuKyuyo);
        } else if (p.KyuyoHousiki == 1) {
            // The hourly pay was already added up row by row in the day walk. It is kept apart
            // from the pay with premium, so both figures can be shown.
            x.basicBeforePremium = b.walkedPay;
            x.basicPay = p.JikyuSlide == 1 ? withPremium(b.walkedPay, x.premium) : b.walkedPay;
        } else {
            // A monthly wage does not depend on the days, so it is paid in the last half alone;
            // otherwise a split month would pay it twice.
            x.basicPay = b.last() ? monthlyWage(p, b.year, b.month) : 0;
        }
        const NominationBack nb = R.nominationBack(c, w.Order, days, cls, fm[0], p);
        x.nominationBack = nb.amount;
        x.simeiBack = nb.perKind;
        const OrderBack ob = R.orderBack(c, w.Order, days, cls, p);
        x.orderBack = ob.amount;
        x.orderBackRate = ob.rate;
        x.itemGaku = ob.perItem;
        x.special = w.Tokubetu;
        x.perfectAttendance = R.perfectAttendance(b.kaikin, cls, days, w.Jikan);
        x.companionAllowance = R.companionAllowance(w.Douhan);
        x.fines = w.Bakkin;
        // Slot 0 is unused, so the index of a typed item is its position from 1: typed.items[2]
        // replaces the nomination back. The replacing comes after all items are computed and
        // before the gross is added up from them.
        double* items[8] = {nullptr,         &x.basicPay,          &x.nominationBack,     &x.orderBack,
                            &x.special,      &x.perfectAttendance, &x.companionAllowance, &x.fines};
        for (std::size_t k = 1; k < 8; ++k)
            if (typed.items[k]) *items[k] = *typed.items[k];
    }

    Deductions& dd = x.deductions;
    if (from <= PayStage::Gross) {
        x.gross = grossPay(x.basicPay, x.nominationBack, x.orderBack, x.special, x.perfectAttendance,
                           x.companionAllowance, x.fines);
        const Expenses ex = R.expenses(w.Order);
        const auto& frt = R.store().FrtData;
        // Expense items take their expense in itemGaku; the other items keep the order back that
        // the Items stage put there.
        for (int i = 0; i < R.itemCount(); ++i)
            if (frt[static_cast<std::size_t>(i)].isExpense())
                x.itemGaku[static_cast<std::size_t>(i)] = ex.perItem[static_cast<std::size_t>(i)];
        dd.expenses = ex.amount;
        dd.dormitory = b.last() ? fin(p.Ryouhi) : 0;
        dd.other = 0;
        // The tax reserve and the common fee below follow from the gross, so they already reflect
        // typed items. A typed deduction replaces its own cell without changing the others.
        dd.taxReserve = R.taxReserve(x.gross, x.fines);
        dd.dayPayments = w.Hibarai;
        dd.commonFee = R.commonFee(c, w.Order, days, x.gross);
        // Numbered from 1 like the items. Slot 3 is the other deduction, which is 0 unless it is
        // typed.
        double* cells[7] = {nullptr,        &dd.expenses,    &dd.dormitory, &dd.other,
                            &dd.taxReserve, &dd.dayPayments, &dd.commonFee};
        for (std::size_t k = 1; k < 7; ++k)
            if (typed.deductions[k]) *cells[k] = *typed.deductions[k];
    }

    // Done on each call whatever the stage, since the net depends on everything above. A transport
    // given by the basis takes the place of the computed one.
    x.transport = b.transport ? *b.transport : R.transport(days, p);
    x.insurances = insurancesOf(b.period, b.insurances);
    x.net = netPay(x.transport, x.gross, dd.total(), x.insurances);
}

HalfBasis PeriodBasis::half(int h) const
{
    // An unsplit month has its figures in slot 0, so h counts only when the period is split.
    const auto i = static_cast<std::size_t>(split && h == 1 ? 1 : 0);
    HalfBasis b;
    b.rules = rules;
    b.person = person;
    b.payClass = payClass;
    b.kaikin = kaikin;
    b.year = year;
    b.month = month;
    b.firstMonth = firstMonth[i];
    b.walkedPay = walkedPay[i];
    b.period = !split ? SlipPeriod::Month : i == 0 ? SlipPeriod::FirstHalf : SlipPeriod::SecondHalf;
    // Both halves get the sum for the whole month; payHalf passes it on together with the period,
    // by which insurancesOf decides what the half bears.
    b.insurances = insurances;
    return b;
}

MonthPay monthPay(const HalfPay* halves, int count, double insurances)
{
    MonthPay m;
    for (int h = 0; h < count; ++h) {
        const HalfPay& x = halves[h];
        m.gross += x.gross;
        m.deductions += x.deductions.total();
        m.transport += x.transport;
        m.daysWorked += x.sums.Nissu;
    }
    // Taken from the argument and not added up from the halves, so the month's net rests on the
    // full insurance sum however the halves shared it.
    m.insurances = insurances;
    m.net = netPay(m.transport, m.gross, m.deductions, insurances);
    return m;
}

// ---------------------------------------------------------------- the engine

struct PayEngine::Setup {
    // Not null once setup has run: a request outside the roster gets the blank record.
    const MeiboRec* person = nullptr;
    bool answers = false; // the person is the entry her ID names: her rows are hers
    int payClass = -1;
    bool halves = false;
    int closingDay = 0;
    int year = 0, month = 0;
    // Either buffer may be null; its days then read as empty ones.
    const DayBuffer* prev = nullptr;
    const DayBuffer* shown = nullptr;
    std::optional<QDate> from, to;
    std::vector<PeriodDay> days;

    const NippouDay& record(const PeriodDay& d) const
    {
        // A work period can reach into two months. Days of the requested month come from shown,
        // all others from prev, and the day number is the index in the buffer.
        const DayBuffer* b = (d.year == year && d.month == month) ? shown : prev;
        return b ? (*b)[static_cast<std::size_t>(d.day)] : emptyDay();
    }
    bool counted(const PeriodDay& d) const
    {
        // Without bounds each day counts. Both bounds are inclusive and either may be missing:
        // from the 10th with no end counts the 10th and all that follows in the period.
        if (!from && !to) return true;
        const QDate x = d.date();
        return (!from || x >= *from) && (!to || x <= *to);
    }
    // Whether an attendee row or a fine with this ID is the person's.
    bool owns(qint32 id) const { return answers && id == person->Id; }
};

// What the day walk of one entry reads, and what it adds to: the result's
// days and sums, and each half's walked pay (salary system 1).
struct PayEngine::Walk {
    // The references point to locals and arguments of run, so a Walk must not outlive that call.
    const Reads& in;
    const Setup& s;
    const Rules& rules;
    PayResult& r;
    int items;           // the order items in use
    FineMode fineMode;
    double k19, k21, k22; // fines: 30 minutes late, a same-day absence, a no-notice absence
    // Index 0 is the first half or the unsplit month, index 1 the second half.
    std::array<double, 2> fixedPay{0, 0};
};

// The index from ID to entry is built once here, so a roster changed afterwards needs a new
// engine.
PayEngine::PayEngine(const PayStore& store) : m_store(store), m_firstEntry(store.firstEntries()) {}

std::optional<QDate> PayEngine::firstMonthEnd(const MeiboRec& p)
{
    const int y = p.Hiduke.Year[6], m = p.Hiduke.Month[6], d = p.Hiduke.Day[6];
    // All three zero means that no date is entered; no day then counts as part of the first month.
    if (y == 0 && m == 0 && d == 0) return std::nullopt;
    // The card writes the year bare; one outside 0..9999 is no date.
    const int western = bareWesternYear(y);
    if (western < 0) return std::nullopt;
    const QDate base(western, 1, 1);
    if (!base.isValid()) return std::nullopt;
    // Month and day roll over as on a calendar; values no card can hold
    // (a damaged file) give no date instead of an overflow.
    constexpr int kMaxRoll = 12 * 10000;
    if (m < -kMaxRoll || m > kMaxRoll || d < -400 * kMaxRoll || d > 400 * kMaxRoll) return std::nullopt;
    // Starts from 1 January and adds month and day as offsets, which lets them roll over: western
    // year 2023, month 2, day 30 goes to 1 February plus 29 days, which is 2 March.
    const QDate x = base.addMonths(m - 1).addDays(static_cast<qint64>(d) - 1);
    if (!x.isValid()) return std::nullopt;
    return x;
}

PayEngine::Setup PayEngine::setup(const Reads& in, const PayRequest& rq)
{
    Setup s;
    const PayStore& store = in.store;
    const bool inRoster = rq.meiboIdx >= 0 && rq.meiboIdx < static_cast<int>(store.roster.size());
    s.person = inRoster ? &store.roster[static_cast<std::size_t>(rq.meiboIdx)] : &nobody();
    // When entries share an ID, the rows go to the one entry the index names. The others get no
    // rows, so the same work is not paid twice.
    s.answers = inRoster && in.firstEntry.value(s.person->Id, -1) == rq.meiboIdx;
    s.payClass = validClass(rq.payClass == PayRequest::kRosterClass ? s.person->Sentaku[7] : rq.payClass);
    s.from = rq.rangeFrom;
    s.to = rq.rangeTo;
    const bool range = s.from || s.to;
    // A date range rules out halves whatever the request or the store says. Without a range, a
    // negative value in the request means the store's own setting, as it does for the closing day.
    s.halves = !range && (rq.halves < 0 ? store.paidInHalves() : rq.halves != 0);
    s.closingDay = rq.closingDay < 0 ? store.closingDay() : rq.closingDay;
    s.year = rq.year;
    s.month = rq.month;
    s.prev = rq.prevDays;
    s.shown = rq.shownDays;
    s.days = workPeriodDays(s.closingDay, s.year, s.month);
    return s;
}

ItemColumns PayEngine::columnsOf(const PayStore& store, const NippouDay& day)
{
    ItemColumns cols;
    // -1 marks an item without a column on this day; sumDayRows skips it. Columns are looked up by
    // item ID for each record, since their places can differ from day to day.
    cols.fill(-1);
    const auto& frt = store.rules.store().FrtData;
    const int items = store.rules.itemCount();
    for (int i = 0; i < items; ++i) cols[static_cast<std::size_t>(i)] = orderColumn(day, frt[static_cast<std::size_t>(i)].Id);
    return cols;
}

std::array<double, 2> PayEngine::fixedHourlyPay(const PayRequest& rq) const
{
    // Walks the period as the full computation does but adds up the hourly pay alone. It does not
    // look at the person's salary system, whereas sumDayRows adds this pay for system 1 only.
    const Setup s = setup(Reads{m_store, m_firstEntry}, rq);
    std::array<double, 2> pay{0, 0};
    int pos = 0;
    for (const PeriodDay& d : s.days) {
        ++pos;
        if (!s.counted(d)) continue;
        const NippouDay& rec = s.record(d);
        // The position in the period decides the half, not the day of the month. Position
        // kFirstHalfDays still belongs to the first half.
        const int half = s.halves && pos > kFirstHalfDays ? 1 : 0;
        const int n = std::clamp<int>(rec.Ninzu, 0, kNinzuMax);
        for (int a = 0; a < n; ++a)
            if (s.owns(rec.SyukkinId[static_cast<std::size_t>(a)]))
                pay[static_cast<std::size_t>(half)] +=
                    fixedHourlyRowPay(*s.person, s.payClass, d.year, d.month, d.day, rec.Jikan[static_cast<std::size_t>(a)]);
    }
    return pay;
}

PayResult PayEngine::compute(const PayRequest& rq) const { return run(Reads{m_store, m_firstEntry}, rq); }

PayEngine::PreparedDays PayEngine::prepare(const Reads& in, const PayRequest& common)
{
    // Indexes each day record once for the whole roster, so that an entry finds its rows by a
    // search instead of a scan. The key is the record's address: the day buffers must neither move
    // nor change while the index is in use.
    PreparedDays days;
    const Setup s = setup(in, common);
    for (const PeriodDay& d : s.days) {
        const NippouDay& rec = s.record(d);
        // Days without a buffer share one empty record, which needs indexing once.
        if (days.contains(&rec)) continue;
        DayIndex x;
        x.columns = std::make_shared<const ItemColumns>(columnsOf(in.store, rec));
        const int n = std::clamp<int>(rec.Ninzu, 0, kNinzuMax);
        x.rowsById.reserve(static_cast<std::size_t>(n));
        for (int a = 0; a < n; ++a) x.rowsById.emplace_back(rec.SyukkinId[static_cast<std::size_t>(a)], a);
        // Sorted by ID and then by row, so one person's rows stand together in the order of the
        // record.
        std::sort(x.rowsById.begin(), x.rowsById.end());
        days.insert(&rec, std::move(x));
    }
    return days;
}

std::vector<PayResult> PayEngine::computeAll(const PayRequest& common, const std::function<bool(int)>& wanted) const
{
    const int n = static_cast<int>(m_store.roster.size());
    // One result for each roster entry, at the entry's own index. Entries not wanted keep a
    // default result, so callers can still index by roster position.
    std::vector<PayResult> results(static_cast<std::size_t>(n));
    std::vector<int> wantedEntries;
    wantedEntries.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (!wanted || wanted(i)) wantedEntries.push_back(i);

    // The entries are independent of one another: with the days prepared,
    // a computation only reads, so parts of the roster run side by side.
    // A part sees the store, the days and the entries to compute as const
    // and writes only the results of its own entries.
    const PreparedDays days = prepare(Reads{m_store, m_firstEntry}, common);
    const Reads in{m_store, m_firstEntry, &days};
    const std::vector<int>& todo = wantedEntries;
    const std::span<PayResult> out(results);
    const auto each = [&in, &common, &todo, out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            PayRequest rq = common;
            rq.meiboIdx = todo[k];
            out[static_cast<std::size_t>(todo[k])] = run(in, rq);
        }
    };
    constexpr std::size_t kPerWorker = 64;
    // One worker for each full 64 entries, at least one and at most eight or the number of
    // hardware threads. That number may be reported as 0, hence the inner lower bound. For
    // example, 200 entries give 3 workers if the machine has as many.
    const std::size_t workers =
        std::clamp<std::size_t>(todo.size() / kPerWorker, 1, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // One slot for each worker, so they need no lock. An exception leaving a thread's function
    // would end the program, so it is kept here until the threads are joined.
    std::vector<std::exception_ptr> failed(workers);
    {
        // The inner scope matters: its end joins the threads before failed is read and before the
        // locals they refer to go away, also when starting a thread throws.
        std::vector<std::jthread> others;
        // Rounded up so that no entry is left over: 200 entries for 3 workers give parts of 67,
        // that is 0 to 66, 67 to 133 and 134 to 199, the last cut short by std::min.
        const std::size_t part = (todo.size() + workers - 1) / workers;
        for (std::size_t w = 1; w < workers; ++w)
            others.emplace_back([&each, &failed, &todo, part, w] {
                try {
                    each(std::min(todo.size(), w * part), std::min(todo.size(), (w + 1) * part));
                } catch (...) {
                    failed[w] = std::current_exception();
                }
            });
        try {
            // The calling thread does the first part itself, so a small roster starts no thread at
            // all.
            each(0, std::min(todo.size(), part));
        } catch (...) {
            failed[0] = std::current_exception();
        }
    } // the others joined
    // If several parts failed, the exception of the lowest-numbered one is passed on and the
    // results are dropped.
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
    return results;
}

PayResult PayEngine::run(const Reads& in, const PayRequest& rq)
{
    const Rules& rules = in.store.rules;
    const Setup s = setup(in, rq);
    const MeiboRec& p = *s.person;
    PayResult r;
    r.meiboIdx = rq.meiboIdx;
    r.payClass = s.payClass;
    r.halves = s.halves;
    r.firstMonthEnd = firstMonthEnd(p);

    Walk walk{in, s, rules, r, rules.itemCount(), rules.fineMode(),
              rules.kyuKingaku(19), rules.kyuKingaku(21), rules.kyuKingaku(22)};
    // The walk fills the sums, the first-month figures and the walked pay that payHalves reads;
    // payHalves in turn sets the gross, the insurances and the days worked that the tax needs.
    walkDays(walk);
    payHalves(r, s, rq, rules, walk.fixedPay);
    takeIncomeTax(r, rq, p);
    return r;
}

void PayEngine::walkDays(Walk& walk)
{
    const Setup& s = walk.s;
    PayResult& r = walk.r;
    int pos = 0;
    r.days.reserve(s.days.size());
    for (const PeriodDay& d : s.days) {
        PayDay day;
        day.date = d;
        day.position = ++pos;
        day.half = s.halves && pos > kFirstHalfDays ? 1 : 0;
        day.counted = s.counted(d);
        const NippouDay& rec = s.record(d);
        // The result points into the day buffers and does not copy the record, so the buffers must
        // live as long as the days are used.
        day.record = &rec;
        // A day outside the range stays in the list with its position, but has no rows and adds
        // nothing to the sums.
        if (!day.counted) {
            r.days.push_back(std::move(day));
            continue;
        }
        findOwnRows(walk, rec, day);
        sumDayRows(walk, rec, day);
        sumDayFines(walk, rec, day);
        r.days.push_back(std::move(day));
    }
}

void PayEngine::findOwnRows(const Walk& walk, const NippouDay& rec, PayDay& day)
{
    const Reads& in = walk.in;
    const Setup& s = walk.s;
    // The person's rows, in order: by ID on a prepared day, else row by
    // row (one person's computation prepares nothing).
    const DayIndex* ix = nullptr;
    if (in.days) {
        const auto it = in.days->constFind(&rec);
        if (it != in.days->cend()) ix = &*it;
    }
    if (s.answers && ix) {
        const auto& byId = ix->rowsById;
        const qint32 id = s.person->Id;
        // Row -1 sorts before each real row, so the search lands on the first row of the ID. With
        // IDs 7, 3, 7 in rows 0 to 2 the index holds (3,1), (7,0), (7,2), and ID 7 yields rows 0
        // and 2.
        for (auto row = std::lower_bound(byId.begin(), byId.end(), std::pair<qint32, int>(id, -1));
             row != byId.end() && row->first == id; ++row)
            day.rows.push_back(row->second);
    } else if (s.answers) {
        const int n = std::clamp<int>(rec.Ninzu, 0, kNinzuMax);
        for (int a = 0; a < n; ++a)
            if (s.owns(rec.SyukkinId[static_cast<std::size_t>(a)])) day.rows.push_back(a);
    }
    // The columns are set only on days with rows of the person. On a prepared day they are shared
    // by the whole roster; otherwise they are worked out here.
    if (!day.rows.empty())
        day.orderColumn = ix ? ix->columns : std::make_shared<const ItemColumns>(columnsOf(in.store, rec));
}

void PayEngine::sumDayRows(Walk& walk, const NippouDay& rec, const PayDay& day)
{
    const Rules& rules = walk.rules;
    const Setup& s = walk.s;
    const MeiboRec& p = *s.person;
    const PeriodDay& d = day.date;
    PayResult& r = walk.r;
    const int items = walk.items;
    std::array<double, 2>& fixedPay = walk.fixedPay;
    WorkSums& w = r.half[static_cast<std::size_t>(day.half)].sums;
    auto& fm = r.syogetu[static_cast<std::size_t>(day.half)];
    // The end date itself still belongs to the first month; without an end date no day does.
    const bool firstMonth = r.firstMonthEnd && d.date() <= *r.firstMonthEnd;

    for (int a : day.rows) {
        const auto j = static_cast<std::size_t>(a);
        // Each figure of the row as paid (paidDayFigure), summed exactly.
        const double jikan = paidDayFigure(kJikanFigure, rec.Jikan[j]);
        const Counts n = paidCounts(rec, a);
        const double hon = n.hon, ext = n.ext, jyo = n.jyo, dou = n.dou;
        // Counts rows, not dates: a person listed twice on one day gets two days.
        w.Nissu += 1;
        w.Jikan += jikan;
        w.Honsimei += hon;
        w.Entyou += ext;
        w.Jyonai += jyo;
        w.Douhan += dou;
        w.Hibarai += paidDayFigure(kHibaraiFigure, rec.Hibarai[j]);
        const ItemColumns& columns = *day.orderColumn; // held: the day has her rows
        for (int i = 0; i < items; ++i) {
            const int col = columns[static_cast<std::size_t>(i)];
            if (col >= 0) w.Order[static_cast<std::size_t>(i)] += fin(rec.OrderSu[j][static_cast<std::size_t>(col)]);
        }
        if (firstMonth) {
            const double pts = rules.rowPoints(rec, a, columns);
            // The order is fixed by the readers: payHalf takes slot 0 as points, slot 1 as hours
            // and slot 2 as days.
            const double add[7] = {pts, jikan, 1, hon, ext, jyo, dou};
            for (int k = 0; k < 7; ++k)
                fm[static_cast<std::size_t>(k)] = static_cast<float>(double(fm[static_cast<std::size_t>(k)]) + add[k]);
        }
        // The pay is worked out row by row with the date of the day, as it cannot be had from the
        // summed hours afterwards; payHalf receives it as walkedPay.
        if (p.KyuyoHousiki == 1)
            fixedPay[static_cast<std::size_t>(day.half)] +=
                fixedHourlyRowPay(p, s.payClass, d.year, d.month, d.day, jikan);
    }
}

void PayEngine::sumDayFines(Walk& walk, const NippouDay& rec, PayDay& day)
{
    const Setup& s = walk.s;
    const FineMode fineMode = walk.fineMode;
    const double k19 = walk.k19, k21 = walk.k21, k22 = walk.k22;
    WorkSums& w = walk.r.half[static_cast<std::size_t>(day.half)].sums;

    // Fine lists: lateness, same-day absence, no-notice absence, other.
    double hiBakkin = 0, hiTikoku = 0, hiTou = 0, hiMu = 0, hiSonota = 0;
    KindAmounts betu{};
    const NippouBakkinList* lists[3] = {&rec.Tikoku, &rec.TouKekkin, &rec.MuKekkin};
    double* minutes[3] = {&hiTikoku, &hiTou, &hiMu};
    for (int kind = 0; kind < 3; ++kind) {
        const NippouBakkinList& l = *lists[kind];
        const int cnt = std::clamp<int>(l.Count, 0, kDayListMax);
        for (int e = 0; e < cnt; ++e) {
            if (!s.owns(l.Id[static_cast<std::size_t>(e)])) continue;
            const double v = l.Value[static_cast<std::size_t>(e)];
            // With amounts the recorded value is itself the fine, and the totals of lateness and
            // absences stay untouched. In the last branch it is the reverse: the value is totalled
            // and no fine arises.
            if (fineMode == FineMode::Amounts) {
                hiBakkin += v;
                betu[static_cast<std::size_t>(kind)] += v;
            } else if (fineMode == FineMode::Computed) {
                // Lateness is charged in proportion, not by started half hours: 45 minutes at a
                // k19 of 500 give 45 / 30 * 500 = 750. An absence value of 2 at a k21 of 3000
                // gives 6000.
                const double f = kind == 0 ? v / 30 * k19 : v * (kind == 1 ? k21 : k22);
                hiBakkin += f;
                *minutes[kind] += v;
                betu[static_cast<std::size_t>(kind)] += f;
            } else {
                *minutes[kind] += v;
            }
        }
    }
    // The other fines are recorded as amounts, so they count in full in each fine mode.
    const NippouSonotaList& so = rec.SonotaBakkin;
    for (int e = 0, cnt = std::clamp<int>(so.Count, 0, kDayListMax); e < cnt; ++e) {
        if (!s.owns(so.Id[static_cast<std::size_t>(e)])) continue;
        const double v = so.Bakkin[static_cast<std::size_t>(e)];
        hiBakkin += v;
        hiSonota += v;
        betu[3] += v;
    }
    // The day keeps its own fine, while the half's sums collect it over all days.
    day.fine = hiBakkin;
    w.Bakkin += hiBakkin;
    w.Tikoku += hiTikoku;
    w.TouKekkin += hiTou;
    w.MuKekkin += hiMu;
    w.Sonota += hiSonota;
    for (int k = 0; k < 4; ++k) w.BakkinBetu[static_cast<std::size_t>(k)] += betu[static_cast<std::size_t>(k)];
}

void PayEngine::payHalves(PayResult& r, const Setup& s, const PayRequest& rq, const Rules& rules,
                          const std::array<double, 2>& fixedPay)
{
    const MeiboRec& p = *s.person;
    // The insurances as the request gives them (a payslip's own), else the
    // person's roster insurances.
    r.hoken = rq.insurances ? *rq.insurances : rosterInsurances(p);
    // Each amount is put through insuranceAmount before the sum is taken, so the listed insurances
    // and their total agree.
    for (double& h : r.hoken) h = insuranceAmount(h);
    const double ins = insuranceSum(r.hoken);
    r.insurances = ins;

    PeriodBasis basis;
    basis.rules = rules;
    basis.person = &p;
    basis.payClass = s.payClass;
    basis.kaikin = rq.kaikin;
    basis.year = s.year;
    basis.month = s.month;
    basis.split = s.halves;
    // Copies what the walk has collected, so the basis must be filled after walkDays has finished.
    basis.firstMonth = r.syogetu;
    basis.walkedPay = fixedPay;
    basis.insurances = ins;
    const int halves = s.halves ? 2 : 1;
    // Starts at the first stage and passes no typed corrections: the result is the pay as computed
    // from the records.
    for (int h = 0; h < halves; ++h) payHalf(r.half[static_cast<std::size_t>(h)], PayStage::Work, basis.half(h));
    const MonthPay m = monthPay(r.half.data(), halves, ins);
    r.gross = m.gross;
    r.deductions = m.deductions;
    r.transport = m.transport;
    r.net = m.net;
    r.daysWorked = m.daysWorked;
}

void PayEngine::takeIncomeTax(PayResult& r, const PayRequest& rq, const MeiboRec& p)
{
    const double ins = r.insurances;
    // The tax is worked out once on the month's totals, also when the month is paid in halves.
    // Values in the request take precedence over the person's own. r.net stays as payHalves set
    // it; the tax is reported beside it.
    const IncomeTax t = incomeTax(r.gross, ins, r.daysWorked, rq.hostessKazei.value_or(p.HostessKazei),
                                  rq.fuyouSinkoku.value_or(p.FuyouSinkoku), rq.fuyouSu.value_or(p.FuyouSu));
    r.taxKind = t.kind;
    r.taxable = t.taxable;
    r.tax = t.tax;
}
