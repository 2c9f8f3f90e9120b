/*
 * Merges the calendar-month files a work period touches into one table of rows by day columns, and
 * splits that table back into the same files on saving. setPeriod fixes the columns and has to run
 * before a load, which rebuilds the rows, the undo copy and the month images in m_months. Saving
 * overlays the period's days on copies of those images, so days outside the period survive.
 * Loading, saving and savedBytes pass their records through the shared state G() and overwrite
 * what it held. DaySlots turns one day column into half-hour marks and writes back just the rows
 * that were changed.
 */
#include "ShiftPlan.h"

#include "LookupFiles.h"
#include "Paths.h"
#include "SharedState.h"

#include <algorithm>
#include <cmath>

PlanCell cellOf(const SifRow& row, int day)
{
    PlanCell c;
    c.KinmuId = row.KinmuId[day];
    c.SyukkinJi = row.SyukkinJi[day];
    c.SyukkinFun = row.SyukkinFun[day];
    c.TaisyutuJi = row.TaisyutuJi[day];
    c.TaisyutuFun = row.TaisyutuFun[day];
    return c;
}

void setCell(SifRow& row, int day, const PlanCell& c)
{
    row.KinmuId[day] = c.KinmuId;
    row.SyukkinJi[day] = c.SyukkinJi;
    row.SyukkinFun[day] = c.SyukkinFun;
    row.TaisyutuJi[day] = c.TaisyutuJi;
    row.TaisyutuFun[day] = c.TaisyutuFun;
}

int PlanMonth::find(qint32 id) const
{
    // With a duplicate ID the first row wins, in loading and saving alike; later duplicates stay
    // in the image untouched.
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

PlanMonth readPlanMonth(const StoreFolder& storeFolder, int year, int month)
{
    PlanMonth p;
    p.year = year;
    p.month = month;
    auto& g = G();
    p.status = readMonthFile(yomiSif, storeFolder, QStringLiteral("sif"), year, month, QStringLiteral(".dat"));
    if (p.status != ReadStatus::Ok) {
        // The shared count and rows are emptied as well, so a failed read leaves no previous month
        // behind in G().
        g.SifCount = 0;
        clearSifData();
        return p;
    }
    // The count comes from the file, so it is held to 0..kMaxRows before it sizes the copies; ids
    // and rows thus have equal length and share an index.
    const int n = std::clamp<int>(g.SifCount, 0, ShiftPlan::kMaxRows);
    p.ids.assign(g.SifId.begin(), g.SifId.begin() + n);
    const auto& rows = g.SifData;
    p.rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) p.rows.push_back(rows[static_cast<size_t>(r)]);
    return p;
}

void ShiftPlan::setPeriod(int closingDay, int year, int month)
{
    // Only the columns change here: rows, flags and month images still belong to the former period
    // until the next load.
    m_closingDay = closingDay;
    m_year = year;
    m_month = month;
    m_days = workPeriodDays(closingDay, year, month);
}

ShiftPlan::MonthImage* ShiftPlan::imageOf(int year, int month)
{
    for (auto& m : m_months)
        if (m.plan.year == year && m.plan.month == month) return &m;
    return nullptr;
}

int ShiftPlan::findRow(qint32 id) const
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Id == id) return static_cast<int>(r);
    return -1;
}

int ShiftPlan::addRow(qint32 id)
{
    if (count() >= kMaxRows) return -1;
    PlanRow row;
    row.Id = id;
    rows.push_back(row);
    return count() - 1;
}

void ShiftPlan::restoreUndo()
{
    // Rows added after the snapshot keep their days.
    for (size_t r = 0; r < rows.size() && r < undo.size(); ++r) rows[r].day = undo[r].day;
}

void ShiftPlan::load(const StoreFolder& storeFolder, const QString& rootFolder) { read(storeFolder, &rootFolder); }

void ShiftPlan::loadPlanOnly(const StoreFolder& storeFolder) { read(storeFolder, nullptr); }

void ShiftPlan::read(const StoreFolder& storeFolder, const QString* rootFolder)
{
    rows.clear();
    undo.clear();
    Saijitu.fill(0);
    m_months.clear();
    for (const PeriodDay& d : m_days) {
        // Each calendar month is read once, at its first day in the period; this also puts
        // m_months in the order of the columns.
        if (imageOf(d.year, d.month)) continue;
        MonthImage img;
        img.plan = readPlanMonth(storeFolder, d.year, d.month);
        if (rootFolder) {
            auto& g = G();
            // MtFlag is shared by all months, so it is zeroed when the read fails; otherwise the
            // copy below could take over another month's holidays.
            if (readMonthFile(yomiMt, *rootFolder, QStringLiteral("mt"), d.year, d.month, QStringLiteral(".dat"))
                != ReadStatus::Ok)
                g.MtFlag.fill(0);
            std::copy(g.MtFlag.begin(), g.MtFlag.end(), img.flags.begin());
        }
        m_months.push_back(std::move(img));
    }
    if (m_months.empty()) return;

    // The rows of the shown month's file, then the IDs of the earlier files
    // that plan days inside the period.
    const PlanMonth& last = m_months.back().plan;
    for (qint32 id : last.ids)
        if (findRow(id) < 0) addRow(id);
    for (size_t m = 0; m + 1 < m_months.size(); ++m) {
        const PlanMonth& p = m_months[m].plan;
        for (size_t r = 0; r < p.ids.size(); ++r) {
            // Skips IDs that already have a row and later duplicates within this file. The days
            // are taken from the first occurrence, so a duplicate's planned days must not bring in
            // a row.
            if (findRow(p.ids[r]) >= 0 || p.find(p.ids[r]) != static_cast<int>(r)) continue;
            bool planned = false;
            for (const PeriodDay& d : m_days)
                if (d.year == p.year && d.month == p.month && cellOf(p.rows[r], d.day).planned()) planned = true;
            if (planned) addRow(p.ids[r]);
        }
    }

    // Every column has an image, since the first loop made one for each month in m_days. Files are
    // indexed by calendar day, the plan by column: if column 1 is the 21st, flags[21] goes to
    // Saijitu[1].
    for (int j = 1; j <= RetuSu(); ++j) {
        const PeriodDay& d = column(j);
        const MonthImage* img = imageOf(d.year, d.month);
        Saijitu[static_cast<size_t>(j)] = img->flags[static_cast<size_t>(d.day)];
        for (PlanRow& row : rows) {
            const int fr = img->plan.find(row.Id);
            if (fr >= 0) row.day[static_cast<size_t>(j)] = cellOf(img->plan.rows[static_cast<size_t>(fr)], d.day);
        }
    }
    undo = rows;
}

bool ShiftPlan::writeMonths(const StoreFolder& storeFolder, const QString& rootFolder, std::vector<MonthImage>* written) const
{
    if (!storeFolder) return false;
    auto& g = G();
    for (const MonthImage& img : m_months) {
        // Works on copies, so the loaded images stay valid if a write is refused or only the bytes
        // are wanted.
        PlanMonth p = img.plan;
        std::array<qint16, 32> flags = img.flags;
        std::vector<int> fileRow(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            // File rows are resolved once, before any day is copied. An appended row starts empty,
            // so its days outside the period stay unplanned.
            int fr = p.find(rows[r].Id);
            if (fr < 0) {
                p.ids.push_back(rows[r].Id);
                p.rows.emplace_back();
                fr = static_cast<int>(p.ids.size()) - 1;
            }
            fileRow[r] = fr;
        }
        for (int j = 1; j <= RetuSu(); ++j) {
            const PeriodDay& d = column(j);
            // Days of the other months are skipped. File rows whose ID is not in the plan are not
            // touched either, and keep their days inside the period.
            if (d.year != p.year || d.month != p.month) continue;
            flags[static_cast<size_t>(d.day)] = Saijitu[static_cast<size_t>(j)];
            for (size_t r = 0; r < rows.size(); ++r)
                setCell(p.rows[static_cast<size_t>(fileRow[r])], d.day, rows[r].day[static_cast<size_t>(j)]);
        }

        const int n = std::min<int>(static_cast<int>(p.ids.size()), static_cast<int>(g.SifData.size()));
        g.SifCount = static_cast<qint16>(n);
        clearSifData();
        for (int r = 0; r < n; ++r) {
            g.SifId[static_cast<size_t>(r)] = p.ids[static_cast<size_t>(r)];
            g.SifData[static_cast<size_t>(r)] = p.rows[static_cast<size_t>(r)];
        }
        if (!hozonSif(monthFile(*storeFolder, QStringLiteral("sif"), p.year, p.month, QStringLiteral(".dat"))))
            return false;
        std::copy(flags.begin(), flags.end(), g.MtFlag.begin());
        if (!hozonMt(monthFile(rootFolder, QStringLiteral("mt"), p.year, p.month, QStringLiteral(".dat"))))
            return false;
        // Comes last because p is moved away here, while the paths above still need its year and
        // month.
        if (written) written->push_back({std::move(p), flags});
    }
    return true;
}

SaveOutcome ShiftPlan::save(const StoreFolder& storeFolder, const QString& rootFolder)
{
    if (!storeFolder) return SaveOutcome(SaveOutcome::End::NotSaved);
    std::vector<MonthImage> written;
    // Every month's plan and holiday files as one save: all or none.
    const SaveOutcome out = saveTogether([&] { return writeMonths(storeFolder, rootFolder, &written); });
    // Unless the new files stand, the images of this attempt are dropped and m_months still
    // describes what was loaded.
    if (!out.newStands()) return out;
    // A month whose file was missing or unreadable at loading has now been written, so its image
    // no longer carries that status.
    for (MonthImage& img : written) img.plan.status = ReadStatus::Ok;
    m_months = std::move(written);
    return out;
}

std::vector<QByteArray> ShiftPlan::savedBytes(const StoreFolder& storeFolder, const QString& rootFolder) const
{
    // Runs the very same writes as save, so the bytes compared cannot drift from the bytes saved.
    return recordBytesOf([&] { return writeMonths(storeFolder, rootFolder, nullptr); });
}

namespace {

// Adds one cell of kind slot s to the counts.
void countCell(KindCounts& k, const std::vector<int>& kinds, int s)
{
    // A negative slot counts nowhere, while a slot absent from kinds still adds to all. With kinds
    // {2, 5} and cells of slots 2, 5, 7 and -1, of becomes {1, 1} and all becomes 3.
    if (s < 0) return;
    const auto it = std::find(kinds.begin(), kinds.end(), s);
    if (it != kinds.end()) ++k.of[static_cast<size_t>(it - kinds.begin())];
    ++k.all;
}

} // namespace

KindCounts ShiftPlan::countRow(int i, const std::vector<int>& kinds, const KindSlotOf& slotOf) const
{
    KindCounts k{std::vector<int>(kinds.size(), 0), 0};
    // An index out of range gives zero counts, still with one entry per requested kind.
    if (i < 0 || i >= count()) return k;
    const PlanRow& row = rows[static_cast<size_t>(i)];
    for (int j = 1; j <= RetuSu(); ++j) countCell(k, kinds, slotOf(row.day[static_cast<size_t>(j)].KinmuId));
    return k;
}

KindCounts ShiftPlan::countDay(int j, const std::vector<int>& kinds, const KindSlotOf& slotOf) const
{
    KindCounts k{std::vector<int>(kinds.size(), 0), 0};
    if (j < 1 || j > RetuSu()) return k;
    for (const PlanRow& row : rows) countCell(k, kinds, slotOf(row.day[static_cast<size_t>(j)].KinmuId));
    return k;
}

// ---------------------------------------------------------------- day slots

DaySlots::DaySlots(const ShiftPlan& plan, int day) : m_day(day)
{
    // resize value-initialises the new arrays, so every slot starts unmarked, also when the day is
    // out of range and the constructor stops early.
    m_marks.resize(static_cast<size_t>(plan.count()));
    m_changed.assign(m_marks.size(), false);
    if (day < 1 || day >= static_cast<int>(PlanRow{}.day.size())) return;
    for (size_t r = 0; r < m_marks.size(); ++r) {
        int first = 0, last = 0;
        slotRange(plan.rows[r].day[static_cast<size_t>(day)], first, last);
        for (int s = first; s <= last; ++s) m_marks[r][static_cast<size_t>(s)] = true;
    }
}

bool DaySlots::marked(int row, int slot) const
{
    if (row < 0 || row >= rows() || slot < 1 || slot > kSlots) return false;
    return m_marks[static_cast<size_t>(row)][static_cast<size_t>(slot)];
}

bool DaySlots::mark(int row, int slot, bool on)
{
    // The range tests must come first: marked() answers false for a slot that does not exist,
    // which alone would let a request to set it through to the arrays.
    if (row < 0 || row >= rows() || slot < 1 || slot > kSlots || marked(row, slot) == on) return false;
    m_marks[static_cast<size_t>(row)][static_cast<size_t>(slot)] = on;
    m_changed[static_cast<size_t>(row)] = true;
    return true;
}

int DaySlots::heads(int slot) const
{
    int n = 0;
    for (int r = 0; r < rows(); ++r) n += marked(r, slot) ? 1 : 0;
    return n;
}

bool DaySlots::writeBack(ShiftPlan& plan)
{
    bool written = false;
    // Marks and plan rows are paired by index, so the plan must keep its row order while this
    // object is in use.
    for (size_t r = 0; r < m_marks.size() && r < plan.rows.size(); ++r) {
        // Unchanged rows are skipped because marks hold only half hours: 18:10 to 23:15 would come
        // back as 18:00 to 23:00.
        if (!m_changed[r]) continue;
        timesOfMarks(m_marks[r], plan.rows[r].day[static_cast<size_t>(m_day)]);
        m_changed[r] = false;
        written = true;
    }
    return written;
}

void DaySlots::slotRange(const PlanCell& c, int& first, int& last)
{
    const auto half = [](qint16 minute) { return static_cast<int>(std::floor(minute / 30.0)); };
    // Hours below 17 get +7, which is +24 - 17, to continue the evening. 18:30 to 23:15 gives
    // first 4 and last 12. An empty cell, 0:00 to 0:00, gives 15 and 14, hence no slot; a start at
    // 10:00 gives 35, beyond the last slot, so nothing is marked.
    first = c.SyukkinJi >= 17 ? 2 * (c.SyukkinJi - 17) + half(c.SyukkinFun) + 1
                              : 2 * (c.SyukkinJi + 7) + half(c.SyukkinFun) + 1;
    last = c.TaisyutuJi >= 17 ? 2 * (c.TaisyutuJi - 17) + half(c.TaisyutuFun)
                              : 2 * (c.TaisyutuJi + 7) + half(c.TaisyutuFun);
    // Times outside 17:00-07:00 have no slot: the range is held to the slots.
    first = std::max(first, 1);
    last = std::min(last, kSlots);
}

void DaySlots::timesOfMarks(const Marks& marked, PlanCell& c)
{
    // Clearing first means a row without marks ends with no times, though its KinmuId stays.
    c.SyukkinJi = c.SyukkinFun = c.TaisyutuJi = c.TaisyutuFun = 0;
    bool run = false, gap = false;
    auto hourOf = [](int slot) { return static_cast<qint16>((slot - 1) / 2 + 17); };
    auto minuteOf = [](int slot) { return static_cast<qint16>(slot % 2 == 0 ? 30 : 0); };
    for (int s = 1; s <= kSlots; ++s) {
        if (!marked[static_cast<size_t>(s)]) {
            gap = true;
            if (run) {
                // The end is the start of this first unmarked slot. Marks 3, 4, 9 and 10 first
                // give 18:00 to 19:00, then the second run overwrites both times with 21:00 to
                // 22:00.
                c.TaisyutuJi = hourOf(s);
                c.TaisyutuFun = minuteOf(s);
                run = false;
            }
            continue;
        }
        // Slot 1 is tested separately because gap is still false there; later slots start a run
        // only after an unmarked one.
        if (s == 1 || gap) {
            c.SyukkinJi = hourOf(s);
            c.SyukkinFun = minuteOf(s);
            run = true;
            gap = false;
        }
        // A run reaching the last slot meets no unmarked slot to close it, so its end is set here.
        if (s == kSlots && run) {
            c.TaisyutuJi = 7;
            c.TaisyutuFun = 0;
        }
    }
    // hourOf counts on past midnight, up to 30 for slot 28; slot 15 gives 24, stored as hour 0.
    if (c.SyukkinJi > 23) c.SyukkinJi = static_cast<qint16>(c.SyukkinJi - 24);
    if (c.TaisyutuJi > 23) c.TaisyutuJi = static_cast<qint16>(c.TaisyutuJi - 24);
}
