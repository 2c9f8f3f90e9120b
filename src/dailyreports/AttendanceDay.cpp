/*
 * Holds one day's report in memory between its stored record and the screen. load copies the
 * record into vectors of rows, the setters, pullIn and bulkAdd change those rows, and save packs
 * them back. Cell texts, totals and print lines are worked out from the rows at each call, so no
 * cached result needs refreshing after an edit. Order counts are kept by the column order of the
 * store in the shared state G(), so that store has to stay the same from load to save. The
 * accessors use row numbers directly as vector indexes, so callers keep them from 0 up to rows(l)
 * - 1.
 */
#include "AttendanceDay.h"

#include "Lookups.h"
#include "MonthFiles.h"
#include "PayRules.h"
#include "Runtime.h"
#include "ShiftLookups.h"

#include <algorithm>
#include <cmath>

namespace attendance {

namespace {

// The order-item columns of the loaded store.
int itemCount() { return orderItemCount(G()); }

// The managers the manager box lists.
int managerCount() { return std::clamp(int(G().KanriCount), 0, kKanriMax); }

// None gives an empty cell, which keeps it apart from a value of 0.
QString shown(const std::optional<double>& v) { return v ? CStr(*v) : QString(); }

// A figure of an attendee row as the payslip pays it (pay::paidDayFigure).
double paid(const Attendee& a, size_t figure) { return pay::paidDayFigure(int(figure), a.figures[figure].value_or(0)); }

} // namespace

const FieldRange& figureField(int figure) { return nippouFigureField(figure); }

// ---- Loading and saving ---------------------------------------------------

void AttendanceDay::load(const NippouDay& d, const std::function<QString(qint32)>& nameOf)
{
    const auto& g = G();
    const int items = itemCount();
    // The saved column of each order item, matched by ID.
    std::vector<int> column(size_t(items), -1);
    // If the record holds an item in column 2 and the store now lists it first, column[0] is 2. A
    // negative column leaves the item's counts at none instead of 0.
    for (int j = 0; j < items; ++j) column[size_t(j)] = orderColumn(d, g.FrtData[j].Id);

    // The count comes from the record, so it is clamped before it drives the loop over the
    // record's arrays; a negative count gives no rows.
    const int n = std::clamp(int(d.Ninzu), 0, kAttendeeRows);
    m_attendees.assign(size_t(n), Attendee{});
    for (int i = 0; i < n; ++i) {
        const auto k = size_t(i);
        Attendee& a = m_attendees[k];
        a.id = d.SyukkinId[k];
        a.name = nameOf(a.id);
        a.work = d.KinmuNaiyou[k];
        // The order here has to match enum Figure and the pointer list in save; changing one alone
        // would store figures in each other's fields.
        a.figures = {d.Jikan[k], d.Honsimei[k], d.Entyou[k], d.Jyonai[k], d.Douhan[k], d.Hibarai[k]};
        // Rows from index 101 on keep an empty orders vector, which the code that reads counts
        // takes as none.
        if (i < kOrderRows && items > 0) {
            a.orders.resize(size_t(items));
            for (int j = 0; j < items; ++j)
                if (const int c = column[size_t(j)]; c >= 0) a.orders[size_t(j)] = d.OrderSu[k][size_t(c)];
        }
    }

    // The order follows the enum from Tikoku to MuKekkin, because fineList finds a list by
    // subtracting Tikoku. Sonota is therefore index 3, handled apart below since its record also
    // carries a text.
    const NippouBakkinList* lists[3] = {&d.Tikoku, &d.TouKekkin, &d.MuKekkin};
    for (int l = 0; l < 3; ++l) {
        std::vector<FineEntry>& f = m_fines[size_t(l)];
        f.assign(size_t(std::clamp(int(lists[l]->Count), 0, kListRows)), FineEntry{});
        for (size_t j = 0; j < f.size(); ++j) {
            f[j].id = lists[l]->Id[j];
            f[j].name = nameOf(f[j].id);
            f[j].value = lists[l]->Value[j];
        }
    }
    std::vector<FineEntry>& so = m_fines[3];
    so.assign(size_t(std::clamp(int(d.SonotaBakkin.Count), 0, kListRows)), FineEntry{});
    for (size_t j = 0; j < so.size(); ++j) {
        so[j].id = d.SonotaBakkin.Id[j];
        so[j].name = nameOf(so[j].id);
        so[j].naiyou = d.SonotaBakkin.Naiyou[j];
        so[j].value = d.SonotaBakkin.Bakkin[j];
    }

    m_tryOuts.assign(size_t(std::clamp(int(d.Taiken.Count), 0, kListRows)), TryOut{});
    for (size_t j = 0; j < m_tryOuts.size(); ++j) {
        m_tryOuts[j].total = d.Taiken.Sougaku[j];
        m_tryOuts[j].net = d.Taiken.Zeinuki[j];
    }

    // A stored weather outside the word list becomes -1. Unless another is chosen, save then
    // leaves Tenki alone, so the unlisted value survives loading and saving.
    m_weather = d.Tenki >= 0 && d.Tenki < weatherWords().size() ? int(d.Tenki) : -1;
    m_manager = managerPosition(d.Tantou);
}

// Writes over a record that may already hold a day. Slots past the new counts are not cleared, so
// Ninzu and each Count decide which entries are valid.
void AttendanceDay::save(NippouDay& d) const
{
    const auto& g = G();
    const int items = itemCount();
    // The IDs name the columns, so the counts written below must use the same item order.
    for (int k = 0; k < items; ++k) d.OrderId[k] = g.FrtData[k].Id;

    int n = 0;
    for (const Attendee& a : m_attendees) {
        // n advances for named rows only, so nameless ones leave no gap: rows A, unnamed, B go to
        // slots 0 and 1, and Ninzu becomes 2.
        if (a.name.isEmpty()) continue;
        if (n >= kAttendeeRows) break;
        const auto k = size_t(n);
        d.SyukkinId[k] = a.id;
        d.KinmuNaiyou[k] = a.work;
        double* const fields[kFigures] = {&d.Jikan[k], &d.Honsimei[k], &d.Entyou[k],
                                          &d.Jyonai[k], &d.Douhan[k], &d.Hibarai[k]};
        // The record has no mark for an empty figure: none is stored as 0 and comes back from load
        // as 0.
        for (int f = 0; f < kFigures; ++f) *fields[f] = a.figures[size_t(f)].value_or(0);
        // The limit applies to the packed slot, not the row's own index. A row that moves up from
        // index 101 to slot 100 may have no counts, and then zeros replace what the slot held.
        if (n < kOrderRows && items > 0) {
            auto& counts = d.OrderSu[k];
            for (int j = 0; j < items; ++j)
                counts[size_t(j)] = size_t(j) < a.orders.size() ? a.orders[size_t(j)].value_or(0) : 0.0f;
        }
        ++n;
    }
    d.Ninzu = n;

    NippouBakkinList* lists[3] = {&d.Tikoku, &d.TouKekkin, &d.MuKekkin};
    for (int l = 0; l < 3; ++l) {
        qint32 c = 0;
        for (const FineEntry& e : m_fines[size_t(l)]) {
            // There is no limit test in this loop; it relies on callers asking hasRoom before
            // addRow, which keeps c within the record's slots.
            if (e.name.isEmpty()) continue;
            lists[l]->Id[size_t(c)] = e.id;
            lists[l]->Value[size_t(c)] = e.value.value_or(0);
            ++c;
        }
        lists[l]->Count = c;
    }
    qint32 c = 0;
    for (const FineEntry& e : m_fines[3]) {
        if (e.name.isEmpty()) continue;
        d.SonotaBakkin.Id[size_t(c)] = e.id;
        d.SonotaBakkin.Naiyou[size_t(c)] = e.naiyou;
        d.SonotaBakkin.Bakkin[size_t(c)] = e.value.value_or(0);
        ++c;
    }
    d.SonotaBakkin.Count = c;

    qint16 t = 0;
    // Try-out rows have no name to go by, so an empty one is stored too, as 0 and 0.
    for (const TryOut& r : m_tryOuts) {
        d.Taiken.Sougaku[size_t(t)] = r.total.value_or(0);
        d.Taiken.Zeinuki[size_t(t)] = r.net.value_or(0);
        ++t;
    }
    d.Taiken.Count = t;

    if (m_weather >= 0) d.Tenki = m_weather;
    // An index the loaded manager list does not reach leaves the record's Tantou as it was.
    if (m_manager >= 0 && m_manager < managerCount()) d.Tantou = g.KanriId[m_manager];
}

// ---- Rows -----------------------------------------------------------------

int AttendanceDay::rows(List l) const
{
    if (l == Attendees) return int(m_attendees.size());
    if (l == TryOuts) return int(m_tryOuts.size());
    return int(fineList(l).size());
}

void AttendanceDay::addRow(List l)
{
    if (l == Attendees) m_attendees.emplace_back();
    else if (l == TryOuts) m_tryOuts.emplace_back();
    else fineList(l).emplace_back();
}

void AttendanceDay::remove(List l, int row)
{
    // A row outside the list removes nothing. After a removal, every later row's number is one
    // less, so numbers the caller still holds must be adjusted.
    auto drop = [row](auto& v) {
        if (row >= 0 && row < int(v.size())) v.erase(v.begin() + row);
    };
    if (l == Attendees) {
        drop(m_attendees); // a row past the 101st, which has no counts, moves up without any
    } else if (l == TryOuts) {
        drop(m_tryOuts);
    } else {
        drop(fineList(l));
    }
}

// l must be Attendees or one of the four fine lists: TryOuts would index m_fines at 4, past its
// last entry, 3. The same holds for id, holds and setName.
QString AttendanceDay::name(List l, int row) const
{
    return l == Attendees ? m_attendees[size_t(row)].name : fineList(l)[size_t(row)].name;
}

qint32 AttendanceDay::id(List l, int row) const
{
    return l == Attendees ? m_attendees[size_t(row)].id : fineList(l)[size_t(row)].id;
}

bool AttendanceDay::holds(List l, qint32 id) const
{
    auto in = [id](const auto& v) {
        // A new empty row has ID 0, so without the name test it would count as an employee with
        // that ID.
        return std::any_of(v.begin(), v.end(), [id](const auto& e) { return !e.name.isEmpty() && e.id == id; });
    };
    return l == Attendees ? in(m_attendees) : in(fineList(l));
}

void AttendanceDay::setName(List l, int row, qint32 id, const QString& name)
{
    auto set = [&](auto& e) {
        e.id = id;
        e.name = name;
    };
    if (l == Attendees) set(m_attendees[size_t(row)]);
    else set(fineList(l)[size_t(row)]);
}

// ---- Figures --------------------------------------------------------------

void AttendanceDay::setWork(int row, const QString& text) { m_attendees[size_t(row)].work = text; }

void AttendanceDay::setFigure(int row, int figure, std::optional<double> v)
{
    Attendee& a = m_attendees[size_t(row)];
    a.figures[size_t(figure)] = v ? std::optional<double>(shownValue(*v)) : std::nullopt;
    // Typed hours lose the pulled-in or bulk look, so attendeeText shows them like the other
    // figures. Typing another figure leaves the look of the hours alone.
    if (figure == Jikan) a.hoursForm = HoursForm::Plain;
}

bool AttendanceDay::setOrder(int row, int item, std::optional<float> v)
{
    // Rows count from 0, so row 100 is the last that takes counts.
    if (row >= kOrderRows || item < 0 || item >= itemCount()) return false;
    auto& orders = m_attendees[size_t(row)].orders;
    // Rows made by addRow, pullIn or bulkAdd start without counts; the first one set makes room
    // for all the items, the rest staying none.
    if (orders.size() <= size_t(item)) orders.resize(size_t(itemCount()));
    orders[size_t(item)] = v;
    return true;
}

void AttendanceDay::setFineValue(List l, int row, std::optional<double> v)
{
    fineList(l)[size_t(row)].value = v ? std::optional<qint32>(CLng(*v)) : std::nullopt;
}

void AttendanceDay::setNaiyou(int row, const QString& text) { fineList(Sonota)[size_t(row)].naiyou = text; }

bool AttendanceDay::tryOutFits(bool fromTotal, std::optional<double> typed, double rate)
{
    const double v = typed ? shownValue(*typed) : 0;
    const TaikenAmounts a = fromTotal ? taikenFromTotal(v, rate) : taikenFromNet(v, rate);
    // Without a computed amount there is nothing to go out of range, so the answer is true. The
    // typed amount itself is not tested here; tryOutField adds that test.
    return !a.ok || fitsField(fromTotal ? a.net : a.total, kMoneyField);
}

FieldRange AttendanceDay::tryOutField(bool fromTotal, double rate)
{
    if (!taikenFromTotal(0, rate).ok) return kMoneyField; // nothing is computed
    // The bound the rate gives, found exactly among its whole neighbours
    // (the computation rounds down, so each side is looked for on its own).
    const double factor = fromTotal ? (100 - rate) / 100 : 100 / (100 - rate);
    // Both amounts must fit: the computed one can still be in range when the typed one has already
    // left its own field.
    const auto fits = [&](double v) { return fitsField(v, kMoneyField) && tryOutFits(fromTotal, v, rate); };
    const auto bound = [&](double limit, double step) {
        // Starts close to the answer so that few steps are needed. For a net amount at a rate of
        // 10 the factor is 100 / 90, so the search starts at nine tenths of the limit; for a total
        // it is 0.9, so the search starts at the limit itself.
        double v = std::abs(factor) > 1 ? std::trunc(limit / std::abs(factor)) : limit;
        // step points outward, -1 for the low bound and 1 for the high one. The first loop walks
        // inward until the amount fits, the second outward while the next whole yen still fits;
        // each takes at most 64 steps.
        for (int i = 0; i < 64 && !fits(v); ++i) v -= step;
        for (int i = 0; i < 64 && fits(v + step); ++i) v += step;
        return v;
    };
    return FieldRange{bound(kMoneyField.lo, -1), bound(kMoneyField.hi, 1), false};
}

bool AttendanceDay::setTryOut(int row, bool fromTotal, std::optional<double> typed, double rate)
{
    // Tested before anything is written, so a refused amount leaves the whole row as it was.
    if (!tryOutFits(fromTotal, typed, rate)) return false;
    // An emptied cell is computed as 0: the typed side becomes none, while the other amount and
    // the reserve get the results for 0.
    const double v = typed ? shownValue(*typed) : 0;
    const TaikenAmounts a = fromTotal ? taikenFromTotal(v, rate) : taikenFromNet(v, rate);
    const double other = fromTotal ? a.net : a.total;
    TryOut& t = m_tryOuts[size_t(row)];
    (fromTotal ? t.total : t.net) = typed ? std::optional<double>(v) : std::nullopt;
    (fromTotal ? t.net : t.total) = a.ok ? std::optional<double>(other) : std::nullopt;
    // When nothing can be computed, the reserve and the other amount are cleared, so no figures
    // from an earlier entry stay beside the new one.
    t.reserve = a.ok ? std::optional<double>(a.reserve) : std::nullopt;
    return true;
}

double AttendanceDay::tryOutSum() const
{
    double sum = 0;
    for (const TryOut& t : m_tryOuts) sum += t.net.value_or(0);
    return sum;
}

// ---- What the cells show --------------------------------------------------

QString AttendanceDay::attendeeText(int row, int column) const
{
    const Attendee& a = m_attendees[size_t(row)];
    if (column == 1) return a.name;
    if (column == 2) return a.work;
    // Only hours have looks of their own: 6 hours read " 6" when pulled in and "6." when added in
    // bulk. Plain hours fall through to the common case below.
    if (column == 3 + Jikan && a.figures[Jikan]) {
        const double h = *a.figures[Jikan];
        if (a.hoursForm == HoursForm::Planned) return Str(h);
        if (a.hoursForm == HoursForm::Bulk) return Format(h, QStringLiteral("####.##"));
    }
    if (column >= 3 && column < 3 + kFigures) {
        const auto f = size_t(column - 3);
        return a.figures[f] ? CStr(paid(a, f)) : QString();
    }
    // Order columns start at 9, so column 9 gives j = 0. For a smaller column the subtraction
    // wraps to a huge number, which is why the next line tests the column before it uses j.
    const auto j = size_t(column - 3 - kFigures);
    if (column >= 3 + kFigures && j < a.orders.size() && a.orders[j]) return countText(*a.orders[j]);
    return QString();
}

QString AttendanceDay::fineText(List l, int row, int column) const
{
    const FineEntry& e = fineList(l)[size_t(row)];
    if (column == 0) return e.name;
    if (l == Sonota && column == 1) return e.naiyou;
    if (column == (l == Sonota ? 2 : 1) && e.value) return CStr(double(*e.value));
    return QString();
}

QString AttendanceDay::tryOutText(int row, int column) const
{
    const TryOut& t = m_tryOuts[size_t(row)];
    switch (column) {
    case 1: return shown(t.total);
    case 2: return shown(t.reserve);
    case 3: return shown(t.net);
    default: return QString();
    }
}

AttendanceDay::Totals AttendanceDay::totals() const
{
    Totals t;
    t.orders.assign(size_t(itemCount()), 0.0);
    for (const Attendee& a : m_attendees) {
        // Adds the figures as paid, not as kept. Nameless rows count here but not in
        // attendeeTable, so the two sums can differ.
        for (size_t f = 0; f < a.figures.size(); ++f) t.figures[f] += paid(a, f);
        for (size_t j = 0; j < a.orders.size() && j < t.orders.size(); ++j)
            if (a.orders[j]) t.orders[j] += countValue(*a.orders[j]);
    }
    return t;
}

// ---- What the print shows -------------------------------------------------

AttendeeTable AttendanceDay::attendeeTable(int orderItems) const
{
    AttendeeTable t;
    t.orderItems = std::clamp(orderItems, 0, std::min(9, itemCount()));
    for (const Attendee& a : m_attendees) {
        // The same name test and row limit as in save, so the print lists the rows in the order
        // the record holds them.
        if (a.name.isEmpty()) continue;
        if (int(t.lines.size()) >= kAttendeeRows) break;
        AttendeeLine l;
        l.name = a.name;
        l.work = a.work;
        for (size_t f = 0; f < l.values.size(); ++f) {
            // The sum adds the very value put on the line, so a printed column adds up to its
            // total.
            l.values[f] = paid(a, f);
            t.sums[f] += l.values[f];
        }
        // The size before push_back is this line's index, so the 101st printed line is the last
        // with counts.
        l.hasOrders = int(t.lines.size()) < kOrderRows;
        if (l.hasOrders)
            for (size_t j = 0; j < size_t(t.orderItems) && j < a.orders.size(); ++j) {
                l.orders[j] = a.orders[j].value_or(0);
                t.orderSums[j] += countValue(l.orders[j]);
            }
        t.lines.push_back(std::move(l));
    }
    return t;
}

std::vector<FineLine> AttendanceDay::fineLines(List l) const
{
    std::vector<FineLine> lines;
    for (const FineEntry& e : fineList(l))
        if (!e.name.isEmpty()) lines.push_back({e.name, e.naiyou, e.value.value_or(0)});
    return lines;
}

// ---- Rows added from the shift plan and in bulk ---------------------------

AttendanceDay::PullOutcome AttendanceDay::pullIn(int day, const std::unordered_set<qint32>& current,
                                                 const std::function<QString(qint32)>& nameOf)
{
    const auto& g = G();
    // The plan's day arrays are indexed by day of the month; a day outside 1 to 31 is moved to the
    // nearer end.
    const int d = std::clamp(day, 1, 31);
    PullOutcome out;
    for (int i = 0, c = std::clamp(int(g.SifCount), 0, kMeiboMax); i < c; ++i) {
        const SifRow& s = g.SifData[i];
        // Skipped before the room test, so full is set only when a row that should be added finds
        // no place.
        if (s.KinmuId[d] <= 0 || !current.count(g.SifId[i])) continue;
        if (!hasRoom(Attendees)) {
            out.full = true;
            break;
        }
        Attendee a;
        a.id = g.SifId[i];
        a.name = nameOf(a.id);
        const qint16 sh = s.SyukkinJi[d], sm = s.SyukkinFun[d], eh = s.TaisyutuJi[d], em = s.TaisyutuFun[d];
        const QString t = timeText(sh, sm, eh, em);
        // ki can be -1 for an unknown kind. The Mark and Bracketed cases use it as an index, so
        // they depend on cellLook giving those looks for known kinds only.
        const int ki = workKindPosition(s.KinmuId[d]);
        // The planned cell's look as the shift table shows it ("H" for "Help").
        switch (cellLook(PlanCell{s.KinmuId[d], sh, sm, eh, em}, ki)) {
        case CellLook::Mark: a.work = g.KinmuMark[ki] + t; break;
        case CellLook::Bracketed: a.work = QStringLiteral("(") + g.KinmuMark[ki] + QStringLiteral(")") + t; break;
        case CellLook::Help: a.work = QStringLiteral("H") + t; break;
        // The work text stays empty, but the row is still added with its planned hours.
        case CellLook::Empty: break;
        }
        a.figures[Jikan] = plannedHours(sh, sm, eh, em);
        a.hoursForm = HoursForm::Planned;
        m_attendees.push_back(std::move(a));
        // Taken after push_back, so rows(Attendees) - 1 is the new row.
        out.rows.push_back({rows(Attendees) - 1, ki});
    }
    return out;
}

AttendanceDay::BulkOutcome AttendanceDay::bulkAdd(const std::vector<BulkRow>& list, bool overwrite)
{
    BulkOutcome out;
    for (const BulkRow& b : list) {
        if (!b.marked) continue;
        int n = -1;
        // The search also covers rows added earlier in this call, so a named employee marked twice
        // in the list does not get two rows.
        for (int r = 0; r < rows(Attendees); ++r)
            if (!m_attendees[size_t(r)].name.isEmpty() && m_attendees[size_t(r)].id == b.id) {
                n = r;
                break;
            }
        if (n >= 0 && !overwrite) continue;
        if (n < 0) {
            // Room matters only for a new row. The first employee without a place ends the whole
            // pass, so later entries are not handled even if they would only rewrite a row.
            if (!hasRoom(Attendees)) {
                out.full = true;
                break;
            }
            m_attendees.emplace_back();
            n = rows(Attendees) - 1;
        }
        const float sh = b.times[0].value_or(0), sm = b.times[1].value_or(0);
        const float eh = b.times[2].value_or(0), em = b.times[3].value_or(0);
        // The reference is taken only after emplace_back, which can move the vector's rows and
        // would leave an earlier reference dangling.
        Attendee& a = m_attendees[size_t(n)];
        a.name = b.name;
        a.id = b.id;
        a.work = timeText(sh, sm, eh, em);
        // The hours as their text shows them ("####.##": at most two decimals).
        a.figures[Jikan] = shownFigure(bulkHoursText(bulkHours(sh, sm, eh, em)));
        // Makes attendeeText write the hours in the same format they were just rounded by.
        a.hoursForm = HoursForm::Bulk;
        out.rows.push_back(n);
    }
    return out;
}

} // namespace attendance
