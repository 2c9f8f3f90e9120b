#include "PayEngine.h"

#include "Dependants.h"
#include "MonthFiles.h"
#include "Runtime.h"

#include <algorithm>

using namespace pay;

namespace {

const NippouDay& emptyDay()
{
    static const NippouDay* d = new NippouDay();
    return *d;
}

int validClass(int c) { return c >= 0 && c < kPayClasses ? c : -1; }

} // namespace

WorkSums operator+(const WorkSums& a, const WorkSums& b)
{
    WorkSums s;
    s.Nissu = a.Nissu + b.Nissu;
    s.Jikan = a.Jikan + b.Jikan;
    s.Honsimei = a.Honsimei + b.Honsimei;
    s.Entyou = a.Entyou + b.Entyou;
    s.Jyonai = a.Jyonai + b.Jyonai;
    s.Douhan = a.Douhan + b.Douhan;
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

struct PayEngine::Setup {
    const MeiboRec* person = nullptr;
    int payClass = -1;
    bool halves = false;
    int closingDay = 0;
    int year = 0, month = 0;
    const DayBuffer* prev = nullptr;
    const DayBuffer* shown = nullptr;
    std::optional<QDate> from, to;
    std::vector<PeriodDay> days;

    const NippouDay& record(const PeriodDay& d) const
    {
        const DayBuffer* b = (d.year == year && d.month == month) ? shown : prev;
        return b ? (*b)[static_cast<std::size_t>(d.day)] : emptyDay();
    }
    bool counted(const PeriodDay& d) const
    {
        if (!from && !to) return true;
        const QDate x = d.date();
        return (!from || x >= *from) && (!to || x <= *to);
    }
};

PayEngine::PayEngine()
{
    const auto& g = G();
    const int n = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    for (int i = 0; i < n; ++i) {
        const qint32 id = g.MeiboData[static_cast<std::size_t>(i)].Id;
        if (!m_byId.contains(id)) m_byId.insert(id, i);
    }
}

int PayEngine::rosterIndexOf(qint32 id) const { return m_byId.value(id, -1); }

std::optional<QDate> PayEngine::firstMonthEnd(const MeiboRec& p)
{
    int y = p.Hiduke.Year[6], m = p.Hiduke.Month[6], d = p.Hiduke.Day[6];
    if (y == 0 && m == 0 && d == 0) return std::nullopt;
    if (y >= 0 && y <= 29) y += 2000;
    else if (y >= 30 && y <= 99) y += 1900;
    const QDate base(y, 1, 1);
    if (!base.isValid()) return std::nullopt;
    // Month and day roll over as on a calendar; values no card can hold
    // (a damaged file) give no date instead of an overflow.
    constexpr int kMaxRoll = 12 * 10000;
    if (m < -kMaxRoll || m > kMaxRoll || d < -400 * kMaxRoll || d > 400 * kMaxRoll) return std::nullopt;
    const QDate x = base.addMonths(m - 1).addDays(static_cast<qint64>(d) - 1);
    if (!x.isValid()) return std::nullopt;
    return x;
}

PayEngine::Setup PayEngine::setup(const PayRequest& rq) const
{
    const auto& g = G();
    Setup s;
    static const MeiboRec none;
    const bool inRoster = rq.meiboIdx >= 0 && rq.meiboIdx < std::min<int>(g.MeiboCount, kMeiboMax);
    s.person = inRoster ? &g.MeiboData[static_cast<std::size_t>(rq.meiboIdx)] : &none;
    s.payClass = validClass(rq.payClass == PayRequest::kRosterClass ? s.person->Sentaku[7] : rq.payClass);
    s.from = rq.rangeFrom;
    s.to = rq.rangeTo;
    const bool range = s.from || s.to;
    s.halves = !range && (rq.halves < 0 ? g.HantukiFlag != 0 : rq.halves != 0);
    s.closingDay = rq.closingDay < 0 ? g.SimeKyuyo : rq.closingDay;
    s.year = rq.year ? rq.year : g.SelYear;
    s.month = rq.month ? rq.month : g.SelMonth;
    s.prev = rq.prevDays;
    s.shown = rq.shownDays ? rq.shownDays : &g.NippouData.data();
    s.days = workPeriodDays(s.closingDay, s.year, s.month);
    return s;
}

const std::array<int, kItems>& PayEngine::columnsOf(const NippouDay& day)
{
    auto it = m_columns.find(&day);
    if (it != m_columns.end()) return *it;
    std::array<int, kItems> cols;
    cols.fill(-1);
    const auto& g = G();
    const int items = std::clamp<int>(g.FrtCount, 0, kItems - 1);
    for (int i = 0; i < items; ++i) cols[static_cast<std::size_t>(i)] = orderColumn(day, g.FrtData[static_cast<std::size_t>(i)].Id);
    return *m_columns.insert(&day, cols);
}

std::array<double, 2> PayEngine::fixedHourlyPay(const PayRequest& rq)
{
    const Setup s = setup(rq);
    std::array<double, 2> pay{0, 0};
    const qint32 id = s.person->Id;
    int pos = 0;
    for (const PeriodDay& d : s.days) {
        ++pos;
        if (!s.counted(d)) continue;
        const NippouDay& rec = s.record(d);
        const int half = s.halves && pos > kFirstHalfDays ? 1 : 0;
        const int n = std::clamp<int>(rec.Ninzu, 0, 201);
        for (int a = 0; a < n; ++a)
            if (rec.SyukkinId[static_cast<std::size_t>(a)] == id)
                pay[static_cast<std::size_t>(half)] +=
                    fixedHourlyRowPay(*s.person, s.payClass, d.year, d.month, d.day, rec.Jikan[static_cast<std::size_t>(a)]);
    }
    return pay;
}

PayResult PayEngine::compute(const PayRequest& rq)
{
    m_columns.clear();
    PayResult r = run(rq);
    m_columns.clear();
    return r;
}

std::vector<PayResult> PayEngine::computeAll(const PayRequest& common, const std::function<bool(int)>& wanted)
{
    m_columns.clear();
    std::vector<PayResult> out;
    const int n = std::clamp<int>(G().MeiboCount, 0, kMeiboMax);
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (wanted && !wanted(i)) {
            out.emplace_back();
            continue;
        }
        PayRequest rq = common;
        rq.meiboIdx = i;
        out.push_back(run(rq));
    }
    m_columns.clear();
    return out;
}

PayResult PayEngine::run(const PayRequest& rq)
{
    const auto& g = G();
    const Setup s = setup(rq);
    const MeiboRec& p = *s.person;
    PayResult r;
    r.meiboIdx = rq.meiboIdx;
    r.payClass = s.payClass;
    r.halves = s.halves;
    r.firstMonthEnd = firstMonthEnd(p);

    const int items = std::clamp<int>(g.FrtCount, 0, kItems - 1);
    const FineMode fineMode = g.fineMode();
    const double k19 = kyuKingaku(19), k21 = kyuKingaku(21), k22 = kyuKingaku(22);
    const qint32 id = p.Id;

    // ---- The day walk
    std::array<double, 2> fixedPay{0, 0};
    int pos = 0;
    r.days.reserve(s.days.size());
    for (const PeriodDay& d : s.days) {
        PayDay day;
        day.date = d;
        day.position = ++pos;
        day.half = s.halves && pos > kFirstHalfDays ? 1 : 0;
        day.counted = s.counted(d);
        const NippouDay& rec = s.record(d);
        day.record = &rec;
        day.orderColumn.fill(-1);
        if (!day.counted) {
            r.days.push_back(std::move(day));
            continue;
        }
        WorkSums& w = r.half[static_cast<std::size_t>(day.half)].sums;
        auto& fm = r.syogetu[static_cast<std::size_t>(day.half)];
        const bool firstMonth = r.firstMonthEnd && d.date() <= *r.firstMonthEnd;

        const int n = std::clamp<int>(rec.Ninzu, 0, 201);
        for (int a = 0; a < n; ++a)
            if (rec.SyukkinId[static_cast<std::size_t>(a)] == id) day.rows.push_back(a);
        if (!day.rows.empty()) day.orderColumn = columnsOf(rec);

        for (int a : day.rows) {
            const auto j = static_cast<std::size_t>(a);
            const double jikan = fin(rec.Jikan[j]), hon = fin(rec.Honsimei[j]), ext = fin(rec.Entyou[j]),
                         jyo = fin(rec.Jyonai[j]), dou = fin(rec.Douhan[j]), hib = fin(rec.Hibarai[j]);
            w.Nissu += 1;
            w.Jikan += jikan;
            w.Honsimei = CLng(double(w.Honsimei) + hon);
            w.Entyou = CLng(double(w.Entyou) + ext);
            w.Jyonai = CLng(double(w.Jyonai) + jyo);
            w.Douhan = CLng(double(w.Douhan) + dou);
            w.Hibarai = CLng(double(w.Hibarai) + hib);
            for (int i = 0; i < items; ++i) {
                const int col = day.orderColumn[static_cast<std::size_t>(i)];
                if (col >= 0) w.Order[static_cast<std::size_t>(i)] += fin(rec.OrderSu[j][static_cast<std::size_t>(col)]);
            }
            if (firstMonth) {
                const double pts = rowPoints(rec, a, day.orderColumn);
                const double add[7] = {pts, jikan, 1, hon, ext, jyo, dou};
                for (int k = 0; k < 7; ++k)
                    fm[static_cast<std::size_t>(k)] = static_cast<float>(double(fm[static_cast<std::size_t>(k)]) + add[k]);
            }
            if (p.KyuyoHousiki == 1)
                fixedPay[static_cast<std::size_t>(day.half)] +=
                    fixedHourlyRowPay(p, s.payClass, d.year, d.month, d.day, jikan);
        }

        // Fine lists: lateness, same-day absence, no-notice absence, other.
        double hiBakkin = 0, hiTikoku = 0, hiTou = 0, hiMu = 0, hiSonota = 0;
        KindAmounts betu{};
        const NippouBakkinList* lists[3] = {&rec.Tikoku, &rec.TouKekkin, &rec.MuKekkin};
        double* minutes[3] = {&hiTikoku, &hiTou, &hiMu};
        for (int kind = 0; kind < 3; ++kind) {
            const NippouBakkinList& l = *lists[kind];
            const int cnt = std::clamp<int>(l.Count, 0, 51);
            for (int e = 0; e < cnt; ++e) {
                if (l.Id[static_cast<std::size_t>(e)] != id) continue;
                const double v = l.Value[static_cast<std::size_t>(e)];
                if (fineMode == FineMode::Amounts) {
                    hiBakkin += v;
                    betu[static_cast<std::size_t>(kind)] += static_cast<float>(v);
                } else if (fineMode == FineMode::Computed) {
                    const double f = kind == 0 ? v / 30 * k19 : v * (kind == 1 ? k21 : k22);
                    hiBakkin += f;
                    *minutes[kind] += v;
                    betu[static_cast<std::size_t>(kind)] += static_cast<float>(f);
                } else {
                    *minutes[kind] += v;
                }
            }
        }
        const NippouSonotaList& so = rec.SonotaBakkin;
        for (int e = 0, cnt = std::clamp<int>(so.Count, 0, 51); e < cnt; ++e) {
            if (so.Id[static_cast<std::size_t>(e)] != id) continue;
            const double v = so.Bakkin[static_cast<std::size_t>(e)];
            hiBakkin += v;
            hiSonota += v;
            betu[3] += static_cast<float>(v);
        }
        day.fine = hiBakkin;
        w.Bakkin += hiBakkin;
        w.Tikoku += hiTikoku;
        w.TouKekkin += hiTou;
        w.MuKekkin += hiMu;
        w.Sonota += hiSonota;
        for (int k = 0; k < 4; ++k) w.BakkinBetu[static_cast<std::size_t>(k)] += betu[static_cast<std::size_t>(k)];
        r.days.push_back(std::move(day));
    }

    // ---- The pay of each half
    double ins = 0;
    if (rq.insurances)
        for (double v : *rq.insurances) ins += fin(v);
    else
        ins = insuranceSum(p);
    r.insurances = ins;

    const int halves = s.halves ? 2 : 1;
    for (int h = 0; h < halves; ++h) {
        HalfPay& x = r.half[static_cast<std::size_t>(h)];
        const WorkSums& w = x.sums;
        const Counts c = w.counts();
        const bool last = h == halves - 1;
        const auto& fm = r.syogetu[static_cast<std::size_t>(h)];
        const double days = w.Nissu;

        x.nominationPoints = nominationPoints(c);
        x.companionPoints = companionPoints(c);
        x.orderPoints = orderPoints(w.Order);
        x.totalPoints = totalPoints(c, w.Order);
        if (w.Nissu > 0) x.averagePoints = double(x.totalPoints) / days;
        x.lookupPoints = wageLookupPoints(c, w.Order, days, s.payClass, p);
        x.wageAveraged = pointsAveraged(PointUse::Wage, p);

        if (p.KyuyoHousiki == 0) {
            x.wage = wageOfClass(s.payClass, x.lookupPoints, fm[0], x.wageAveraged);
            x.basicPay = basicPayPointLinked(s.payClass, w.Jikan, days, fm[1], fm[2], x.wage.wage, p.SyogetuKyuyo);
        } else if (p.KyuyoHousiki == 1) {
            if (p.JikyuSlide == 1) x.premium = premiumOfClass(s.payClass, x.lookupPoints, fm[0], x.wageAveraged);
            x.basicBeforePremium = fixedPay[static_cast<std::size_t>(h)];
            x.basicPay = p.JikyuSlide == 1 ? withPremium(x.basicBeforePremium, x.premium) : x.basicBeforePremium;
        } else {
            x.basicPay = last ? monthlyWage(p, s.year, s.month) : 0;
        }

        const NominationBack nb = nominationBack(c, w.Order, days, s.payClass, fm[0], p);
        x.nominationBack = nb.amount;
        x.simeiBack = nb.perKind;
        const OrderBack ob = orderBack(c, w.Order, days, s.payClass, p);
        x.orderBack = ob.amount;
        x.orderBackRate = ob.rate;
        x.perfectAttendance = perfectAttendance(rq.kaikin, s.payClass, days, w.Jikan);
        x.companionAllowance = companionAllowance(w.Douhan);
        x.fines = w.Bakkin;
        x.gross = grossPay(x.basicPay, x.nominationBack, x.orderBack, x.special, x.perfectAttendance,
                           x.companionAllowance, x.fines);

        const Expenses ex = expenses(w.Order);
        x.itemGaku = ob.perItem;
        for (int i = 0; i < kItems; ++i)
            if (g.FrtData[static_cast<std::size_t>(i)].Kakaku < 0 && i < items)
                x.itemGaku[static_cast<std::size_t>(i)] = ex.perItem[static_cast<std::size_t>(i)];
        Deductions& dd = x.deductions;
        dd.expenses = ex.amount;
        dd.dormitory = last ? fin(p.Ryouhi) : 0;
        dd.taxReserve = taxReserve(x.gross, x.fines);
        dd.dayPayments = w.Hibarai;
        dd.commonFee = commonFee(c, w.Order, days, x.gross);
        x.transport = transport(days, p);
        x.insurances = last ? ins : 0;
        x.net = netPay(x.transport, x.gross, dd.total(), x.insurances);

        r.gross += x.gross;
        r.deductions += dd.total();
        r.transport += x.transport;
        r.daysWorked += w.Nissu;
    }
    r.net = netPay(r.transport, r.gross, r.deductions, ins);

    // ---- Income tax of the month
    const qint16 hostess = rq.hostessKazei.value_or(p.HostessKazei);
    if (hostess == 1) {
        r.taxKind = TaxKind::Hostess;
        r.tax = hostessTax(r.gross, ins, r.daysWorked);
    } else {
        const qint16 kou = rq.fuyouSinkoku.value_or(p.FuyouSinkoku);
        r.taxKind = dependantsDeclared(kou) ? TaxKind::Kou : TaxKind::Otsu;
        r.taxable = static_cast<float>(r.gross - ins);
        r.tax = ZeiKeisan(r.taxable, kou, rq.fuyouSu.value_or(p.FuyouSu));
    }
    return r;
}
