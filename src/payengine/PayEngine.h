// PayEngine: the one pay computation of a person for a pay period.
//
// From a store given as values (PayStore: the salary settings, the order
// items and the order-back table through pay::Rules, and the roster) and
// from the day buffers of the previous and the shown month (passed in), it
// walks the days of the pay period, sums the person's attendee rows and
// fine entries, and computes for each half (a split-month store) or for the
// whole period (monthly pay, a free range), in one per-half pass (payHalf):
//   points, first-month figures, the wage in force and the premium, basic
//   pay, nomination back, order back, perfect-attendance and companion
//   allowances, fines, gross pay, deductions (expenses, dormitory fee, tax
//   reserve, day payments, common fee), transport and net pay;
// and once for the month the taxable pay and the income tax (pay::incomeTax).
// It reads nothing of the shared state: the windows gather the store from
// it (PayStore::of(G())), a test may build one of its own.
//
// Every figure is unrounded: the caller formats and rounds its own cells.
// The payslip window's recalculation after a correction on screen runs the
// same per-half pass (payHalf) over its full figures with the ones the
// clerk typed in place (PayCorrections), from the stage the correction
// touches on.
//
// Usage:
//   const PayStore store = PayStore::of(G());
//   PayEngine engine(store);
//   PayResult r = engine.compute(PayRequest::forPerson(idx, year, month, prevDays, shownDays));
//   r.half[0].gross, r.half[1].gross, r.net, r.tax ...
//
// The period: the days of workPeriodDays(closing day, year, month) (no day
// past a month's end); running days 1..kFirstHalfDays form the first half,
// later days the second. A free range (rangeFrom..rangeTo) counts only the
// period's days inside it and is always one period. Monthly pay and a free
// range use half[0]; half[1] is then all zero.
//
// An attendee row or a fine names its employee by ID: it counts for the
// first roster entry that holds the ID (PayStore::answersToId), so an ID
// the roster holds twice is paid once.
//
// The office's names of the figures (h = 0 first half or period, 1 second):
//   NissuZenki/Kouki (NissuKei1/2)      half[h].sums.Nissu, and Jikan, Honsimei,
//                                        Entyou, Jyonai, Douhan, Hibarai, Order,
//                                        Bakkin, Tikoku, TouKekkin, MuKekkin,
//                                        Sonota, BakkinBetu alike
//   TankaZenki/Kouki (SlideJikyu, KihonTanka)   half[h].wage.wage
//   WarimasiZenki/Kouki (WarimasiRitu/2)        half[h].premium
//   SimeiBackZenki/Kouki (SimeiGaku, SimeiBackBetu) half[h].simeiBack  -> MeisaiRec.SimeiBackGaku
//   ItemGakuZenki/Kouki (OrderGaku, OrderKingaku)   half[h].itemGaku   -> MeisaiRec.OrderBack
//   BakkinBetuZenki/Kouki (BakkinGaku, BakkinBetu)  half[h].sums.BakkinBetu -> MeisaiRec.Bakkin
//   SousikyuZenki/Kouki (SikyuKei1/2)           half[h].gross
//   KoujyoZenki/Kouki (KoujoKei)                half[h].deductions.total()
//   MeisaiRec.Syogetu (SyogetuPoint.., SyogetuBun) syogetu
//   KazeiGaku, ZeiGaku                          taxable, tax
// Grid4 columns 1..8 of a half: basicPay, nominationBack, orderBack, special,
// perfectAttendance, companionAllowance, fines (shown as ▲ amount), gross;
// Grid5 columns 1..7: the Deductions fields in order and their total();
// the 交通費 captions: half[h].transport and PayResult::transport.
//
// An engine holds its store as given and nothing that changes: build a new
// one after the store changes. A whole roster (computeAll) is computed in
// parts side by side on the machine's cores; each part reads the store and
// the days through const views only (PayEngine::Reads).
#pragma once

#include "PayRules.h"
#include "WorkPeriod.h"

#include <QDate>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The running days of a split period that form its first half.
constexpr int kFirstHalfDays = 15;

using DayBuffer = Arr<NippouDay, 31>; // days 1..31 of a month

// A store as the pay computation reads it: its settings and tables, and
// its roster. Views of values the caller keeps alive for the computation.
struct PayStore {
    pay::Rules rules;
    std::span<const MeiboRec> roster;

    // The store loaded in a shared state (its first MeiboCount roster entries).
    static PayStore of(const SharedState& g);

    bool paidInHalves() const { return rules.salary().paidInHalves(); }
    int closingDay() const { return rules.store().SimeKyuyo; }
    // The cycle and period the store pays under today (a month not yet
    // saved; a saved month keeps its own, pay::paidCycle).
    pay::PayCycle cycle() const { return {paidInHalves(), closingDay()}; }
    // The first roster entry holding an ID, -1 when none: the entry an
    // attendee row, a fine or a saved payslip with that ID belongs to
    // (the roster's rule, rosterIndexOf in Lookups.h, every window's too).
    int rosterIndexOf(qint32 id) const;
    // Whether roster entry idx is the one its ID names (no earlier entry
    // holds the same ID).
    bool answersToId(int idx) const;
    // Every ID of the roster with its first entry.
    QHash<qint32, int> firstEntries() const;
};

// A store's values as the pay computation reads them (PayStore), kept: what
// keeps computed pay for later (the income-tax list's months) knows by them
// whether it still stands, and computes on them.
struct PayStoreValues {
    SalaryState salary;
    StoreSettingsState settings;
    std::vector<MeiboRec> roster;

    static PayStoreValues of(const PayStore& store);
    // Whether the store holds these values, every one of them.
    bool sameAs(const PayStore& store) const;
    // The store over these values (valid while they are kept).
    PayStore store() const;
};

struct PayRequest {
    static constexpr int kRosterClass = -2;

    int meiboIdx = -1;              // the person's roster index
    int payClass = kRosterClass;    // 0..51, -1 none; kRosterClass = MeiboRec.Sentaku(7)
    int halves = -1;                // 1 two halves, 0 one period, -1 the store's HantukiFlag
    int closingDay = -1;            // salary closing day; -1 = the store's SimeKyuyo
    int year = 0, month = 0;        // the shown month
    const DayBuffer* prevDays = nullptr;  // the previous month's days (nullptr: no reports)
    const DayBuffer* shownDays = nullptr; // the shown month's days (nullptr: no reports)
    std::optional<QDate> rangeFrom, rangeTo; // a free range inside the period

    int kaikin = 1; // perfect-attendance flag (the form's 皆勤手当対象 box)
    // Defaults from the person's roster record when unset. The insurances
    // are the payslip's own (pay::slipInsurances): a window showing a
    // payslip hands in those it shows.
    std::optional<pay::Insurances> insurances; // health, pension, pension fund, labour
    std::optional<qint16> hostessKazei;              // 1 = the hostess rule
    std::optional<qint16> fuyouSinkoku;              // 1 = column 甲
    std::optional<double> fuyouSu;                   // dependants

    // The month's cycle and period (pay::paidCycle) as the request's halves
    // and closing day.
    void paidUnder(const pay::PayCycle& cycle)
    {
        halves = cycle.halves ? 1 : 0;
        closingDay = cycle.closingDay;
    }

    static PayRequest forPerson(int meiboIdx, int year, int month, const DayBuffer* prev, const DayBuffer* shown)
    {
        PayRequest r;
        r.meiboIdx = meiboIdx;
        r.year = year;
        r.month = month;
        r.prevDays = prev;
        r.shownDays = shown;
        return r;
    }
};

// The columns of a day's record that hold the order items: item i's column,
// -1 none.
using ItemColumns = std::array<int, pay::kItems>;

// One day of the period (one row of the day grid).
struct PayDay {
    PeriodDay date;
    int position = 0;   // running number in the period, from 1
    int half = 0;       // 0 first half (or the period), 1 second half
    bool counted = true; // false: outside the free range (nothing summed)
    const NippouDay* record = nullptr;
    std::vector<int> rows; // the person's attendee rows of the day, in order
    // The day's item columns, held when rows is not empty: one table for a
    // day, shared by every result whose walk reads it (a roster's results
    // hold a thousand periods of days).
    std::shared_ptr<const ItemColumns> orderColumn;
    double fine = 0;       // the day's fine amount (HiBakkin)
};

// The work figures of a half: the sums of its walk, or as corrected on
// screen. The walk adds each day's figures as paid (paidDayFigure: a day
// payment whole yen, hours and counts as kept), exactly; a correction may
// put any figure there.
struct WorkSums {
    qint32 Nissu = 0;  // attendee rows (days worked)
    double Jikan = 0;  // hours
    double Honsimei = 0, Entyou = 0, Jyonai = 0, Douhan = 0;
    double Tokubetu = 0; // special allowance: typed only, 0 from the walk
    double Hibarai = 0;  // day payments, yen
    pay::ItemCounts Order{}; // count per order item (FrtData index)
    double Bakkin = 0;  // fine amounts, all kinds
    double Tikoku = 0, TouKekkin = 0, MuKekkin = 0; // minutes late, absences (fine mode Computed or ByHand)
    double Sonota = 0;  // other fines, yen
    pay::KindAmounts BakkinBetu{}; // fine amount by kind: 0 lateness, 1 same-day, 2 no-notice absence, 3 other
    pay::Counts counts() const { return {Honsimei, Entyou, Jyonai, Douhan}; }
};
// The sums of both halves (the 合計 row of the work grids).
WorkSums operator+(const WorkSums& a, const WorkSums& b);

struct Deductions {
    double expenses = 0;    // 諸経費
    double dormitory = 0;   // 寮費 (second half or period)
    double other = 0;       // その他控除: typed only, 0 from the walk
    double taxReserve = 0;  // 納税準備金
    double dayPayments = 0; // 日払金
    double commonFee = 0;   // 共益費
    double total() const { return expenses + dormitory + other + taxReserve + dayPayments + commonFee; }
};

struct HalfPay {
    WorkSums sums;
    // Points (the 出勤日数.. 平均ポイント figures)
    double nominationPoints = 0, companionPoints = 0;
    float orderPoints = 0, totalPoints = 0;
    double averagePoints = 0; // totalPoints / days, when days > 0
    float lookupPoints = 0;   // P of the wage / premium row (before the first-month points)
    bool wageAveraged = false;
    // Wage in force (salary system 0, or a wage set on the payslip) and
    // premium % (system 1 with slide)
    pay::Wage wage;           // TankaZenki / TankaKouki
    float premium = 0;        // WarimasiZenki / WarimasiKouki
    // Pay items
    double basicPay = 0;      // 基本給 (system 1: with the premium)
    double basicBeforePremium = 0; // system 1: the walked sum
    double nominationBack = 0;     // 指名バック
    pay::KindAmounts simeiBack{};  // SimeiBackZenki/Kouki
    double orderBack = 0;          // オーダーバック
    float orderBackRate = 0;
    pay::ItemAmounts itemGaku{};   // ItemGakuZenki/Kouki: order back (price >= 1) or expense (price < 0)
    double special = 0;            // 特別手当
    double perfectAttendance = 0;  // 皆勤手当
    double companionAllowance = 0; // 同伴手当
    double fines = 0;              // 遅刻等罰金 (deducted; shown with ▲)
    double gross = 0;              // 合計 = items - fines
    Deductions deductions;
    double transport = 0;          // 交通費
    double insurances = 0;         // the four insurances, on the second half or the period
    double net = 0;                // transport + gross - deductions - insurances
};

// The stages of a half's pay, in order: each computes its figures from the
// work figures and the figures of the stages before it.
enum class PayStage {
    Work,   // points, the wage in force and the premium
    Items,  // basic pay, backs, allowances, fines
    Gross,  // gross pay and the deductions that follow from it
    Totals, // transport, the insurances, net pay
};

// What a half's pay is computed with besides its work figures.
struct HalfBasis {
    pay::Rules rules;
    const MeiboRec* person = nullptr;
    int payClass = -1;
    int kaikin = 1;
    int year = 0, month = 0;             // the shown month (the monthly wage)
    std::array<float, 7> firstMonth{};   // the half's first-month figures (MeisaiRec.Syogetu)
    double walkedPay = 0;                // salary system 1: the walked pay before the premium
    // The period of the half: the first half of a split month has no
    // dormitory fee, no monthly wage and no insurances.
    pay::SlipPeriod period = pay::SlipPeriod::Month;
    double insurances = 0;               // the month's four insurances
    bool last() const { return period != pay::SlipPeriod::FirstHalf; }
    std::optional<double> transport;     // transport as it stands (a confirmed payslip's), else computed
};

// What the halves of a period are computed with besides their work
// figures, the day walk's and the payslip's recalculation's alike; each
// half's basis is taken from it (half).
struct PeriodBasis {
    pay::Rules rules;
    const MeiboRec* person = nullptr;
    int payClass = -1;
    int kaikin = 1;
    int year = 0, month = 0;            // the shown month
    bool split = false;                 // two halves (else one period: monthly pay, a free range)
    Arr2<float, 1, 6> firstMonth{};     // each half's first-month figures (MeisaiRec.Syogetu)
    std::array<double, 2> walkedPay{};  // salary system 1: each half's walked pay before the premium
    double insurances = 0;              // the month's four insurances

    // The basis of half h: 0 the first half or the period, 1 the second half.
    HalfBasis half(int h) const;
};

// Figures typed over what the pass computes: each stands in place of the
// computed figure until it is taken away. Pay items 1..7 (基本給 ..
// 遅刻等罰金) and deductions 1..6 (諸経費 .. 共益費) by their grid columns,
// and the wage in force (a first-month guarantee, a resignation penalty).
struct PayCorrections {
    std::optional<double> wage;
    std::array<std::optional<double>, 8> items;      // [1..7]
    std::array<std::optional<double>, 7> deductions; // [1..6]
};

// The per-half pass: the figures of stage `from` and of every later stage
// computed again from the work figures and the earlier figures that x
// holds, with the typed figures in place. The day walk's computation and
// every recalculation of the payslip after a correction run this pass.
void payHalf(HalfPay& x, PayStage from, const HalfBasis& basis, const PayCorrections& typed = {});

// The month of one or two halves: their sums, with the insurances once.
struct MonthPay {
    double gross = 0, deductions = 0, insurances = 0, transport = 0, net = 0;
    qint32 daysWorked = 0; // NissuZenki + NissuKouki (the hostess rule's days)
};
MonthPay monthPay(const HalfPay* halves, int count, double insurances);

using TaxKind = pay::TaxKind;

struct PayResult {
    int meiboIdx = -1;
    int payClass = -1;
    bool halves = false;
    std::vector<PayDay> days;
    std::array<HalfPay, 2> half;
    // MeisaiRec.Syogetu: [half][0 points, 1 hours, 2 days, 3 main nominations,
    // 4 extensions, 5 in-house, 6 companions] of the first-month days;
    // half 1 is 0 for monthly pay and a free range. Replace the record's whole.
    Arr2<float, 1, 6> syogetu{};
    std::optional<QDate> firstMonthEnd; // SyogetuMade; none when unset

    // The month
    double gross = 0, deductions = 0, insurances = 0, transport = 0, net = 0;
    pay::Insurances hoken{}; // the four insurances deducted (insurances is their sum), whole yen
    qint32 daysWorked = 0;  // NissuZenki + NissuKouki (the hostess rule's days)
    TaxKind taxKind = TaxKind::Otsu;
    float taxable = 0;      // KazeiGaku (normal taxation)
    double tax = 0;         // income tax, shown and never deducted
};

class PayEngine {
public:
    explicit PayEngine(const PayStore& store);

    PayResult compute(const PayRequest& rq) const;
    // Every roster entry, with the request's other fields; with `wanted`,
    // only the entries i for which wanted(i) holds (the others are left as
    // an empty PayResult).
    std::vector<PayResult> computeAll(const PayRequest& common, const std::function<bool(int)>& wanted = {}) const;

    // Salary system 1: the walked pay of each half before the premium
    // (half[1] 0 for one period), over the request's days.
    std::array<double, 2> fixedHourlyPay(const PayRequest& rq) const;

    // The first-month end date of a person; none when never entered (0, 0, 0).
    static std::optional<QDate> firstMonthEnd(const MeiboRec& person);

private:
    struct DayIndex {
        std::shared_ptr<const ItemColumns> columns;   // item i's column on the day, -1 none
        std::vector<std::pair<qint32, int>> rowsById; // (ID, attendee row), ordered
    };
    // Each day of a whole roster's period with its item columns and its
    // attendee rows by ID, prepared once before its entries are computed.
    using PreparedDays = QHash<const NippouDay*, DayIndex>;
    // All that the computation of an entry reads, and only through const
    // views: the store with its roster, the first entry of each ID and, for
    // a whole roster, its prepared days. The parts of a roster computed side
    // by side share these and nothing else; they write only their own
    // results (and take no block of the month buffers' pool, BlockPool.h).
    struct Reads {
        const PayStore& store;
        const QHash<qint32, int>& firstEntry;
        const PreparedDays* days = nullptr; // none: one person's computation
    };
    struct Setup;
    static Setup setup(const Reads& in, const PayRequest& rq);
    static ItemColumns columnsOf(const PayStore& store, const NippouDay& day);
    static PreparedDays prepare(const Reads& in, const PayRequest& common);
    static PayResult run(const Reads& in, const PayRequest& rq);
    // The steps of run, in order.
    struct Walk;
    // Every day of the period: the person's rows and fines summed into her halves.
    static void walkDays(Walk& walk);
    // The person's attendee rows of a day and the day's item columns.
    static void findOwnRows(const Walk& walk, const NippouDay& rec, PayDay& day);
    // Her rows of a day into the half's sums, the first-month figures and the walked pay.
    static void sumDayRows(Walk& walk, const NippouDay& rec, const PayDay& day);
    // Her fines of a day (lateness, absences, other) into the half's sums.
    static void sumDayFines(Walk& walk, const NippouDay& rec, PayDay& day);
    // The insurances, the pay of each half and the month's sums.
    static void payHalves(PayResult& r, const Setup& s, const PayRequest& rq, const pay::Rules& rules,
                          const std::array<double, 2>& walkedPay);
    // The month's income tax.
    static void takeIncomeTax(PayResult& r, const PayRequest& rq, const MeiboRec& person);

    const PayStore m_store;
    const QHash<qint32, int> m_firstEntry; // ID -> its first roster entry
};
