// The shift plan of one store for one work period (or calendar month),
// without widgets: its day columns, its rows keyed by employee ID, the
// holiday flags, and the load and save of the plan month files
// (sif<YM>.dat of the store) and holiday month files (mt<YM>.dat of the
// data root) of every calendar month the period touches.
//
// Day columns: column j (1..RetuSu) is day j-1 of workPeriodDays(closing
// day, year, month), so periods tile the calendar whatever the closing day.
//
// Rows are matched to the files by employee ID, never by position:
//  - load: the plan's rows are the rows of the file of the shown month M, in
//    file order, followed by the IDs of the earlier file that have planned
//    days inside the period but no row in M's file; each file's days go to
//    the plan row of the same ID;
//  - save: each file keeps its own rows in its own order; days inside the
//    period come from the plan, every other day and every spare field stays
//    as the file held it, and plan IDs the file lacks are appended.
// The files are saved as one (saveTogether): a failed write, or No to the
// question over a damaged one, leaves every file as it was; save() returns
// how the save ended (told by the save), and the plan keeps as loaded what
// stands once it is over.
//
// readPlanMonth() reads one calendar month's plan file as it stands, for
// windows that pull the plan of a day (the attendance daily report).
//
// Totals: countRow() and countDay() count the cells planned with chosen
// work kinds along one plan row or one day column, the one count behind
// every total of the shift table.
//
// DaySlots is one day of the plan in half-hour slots, as the part-timer
// table shows and edits it.
#pragma once

#include "MonthFiles.h"
#include "WorkPeriod.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// The kind of a planned cell whose times belong to no known kind ("Help").
constexpr qint32 kHelpKind = 9999;

// Kind and planned times of one day of one employee.
struct PlanCell {
    qint32 KinmuId = 0;    // 0 none; kHelpKind "Help" (times without a known kind)
    qint16 SyukkinJi = 0;  // start hour
    qint16 SyukkinFun = 0; // start minute
    qint16 TaisyutuJi = 0; // end hour
    qint16 TaisyutuFun = 0; // end minute
    bool operator==(const PlanCell&) const = default;
    // Something is planned: a kind or any time.
    bool planned() const { return KinmuId != 0 || SyukkinJi || SyukkinFun || TaisyutuJi || TaisyutuFun; }
};

// One employee's row of the working plan; day index = day column 1..31.
struct PlanRow {
    qint32 Id = 0;
    std::array<PlanCell, 32> day{};
    bool operator==(const PlanRow&) const = default;
};

PlanCell cellOf(const SifRow& row, int day);
void setCell(SifRow& row, int day, const PlanCell& cell);

// One plan month file as read (no rows when it is missing or unreadable).
struct PlanMonth {
    int year = 0, month = 0;
    ReadStatus status = ReadStatus::Missing;
    std::vector<qint32> ids;
    std::vector<SifRow> rows;
    // Row of the first occurrence of an ID, or -1.
    int find(qint32 id) const;
};

// Reads sif<YM>.dat of the store folder (plain name, then the older name);
// nothing without a folder.
PlanMonth readPlanMonth(const StoreFolder& storeFolder, int year, int month);

// The counts of a line of plan cells (one row over the day columns, or one
// day column over the rows): of[k] the cells that count for kinds[k], a
// cell counting for the first entry of kinds that equals its kind slot only;
// all the cells that count for any kind slot.
struct KindCounts {
    std::vector<int> of;
    int all = 0;
};
// The kind slot of a work-kind ID (its index in the store's kind list), -1
// for a cell that counts nowhere (no kind, "Help", a kind no longer listed).
using KindSlotOf = std::function<int(qint32 kinmuId)>;

class ShiftPlan {
public:
    // One row per employee: the roster's bound.
    static constexpr int kMaxRows = kMeiboMax;

    // The period shown: closing day (0 or 31 calendar month), year, month.
    void setPeriod(int closingDay, int year, int month);
    int closingDay() const { return m_closingDay; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    bool periodMode() const { return closesInsideMonth(m_closingDay); }
    int RetuSu() const { return static_cast<int>(m_days.size()); }
    // Date of day column j (1..RetuSu).
    const PeriodDay& column(int j) const { return m_days[static_cast<size_t>(j - 1)]; }

    std::vector<PlanRow> rows;       // the working plan
    std::vector<PlanRow> undo;       // the undo snapshot
    std::array<qint16, 32> Saijitu{}; // 1 = day column is a holiday

    // Loads plan and holiday files of the period; the undo snapshot is the
    // loaded plan. Missing or unreadable files give no rows and no holidays.
    void load(const StoreFolder& storeFolder, const QString& rootFolder);
    // Loads the plan files only (no holiday flags).
    void loadPlanOnly(const StoreFolder& storeFolder);
    // Writes the plan and holiday files of every month the period touches,
    // all or none. How the save ended: what it wrote is the plan as loaded
    // when it stands (saved, or finished by the next start). Without a store
    // folder nothing is written (not saved).
    SaveOutcome save(const StoreFolder& storeFolder, const QString& rootFolder);
    // What that save would write into each file now, nothing written: the
    // plan's one comparison with its files (KeptAsSaved). None without a
    // store folder.
    std::vector<QByteArray> savedBytes(const StoreFolder& storeFolder, const QString& rootFolder) const;

    int count() const { return static_cast<int>(rows.size()); }
    int findRow(qint32 id) const;
    // Appends an empty row; -1 when the plan already holds kMaxRows rows.
    int addRow(qint32 id);
    void takeUndo() { undo = rows; }
    void restoreUndo();

    // Plan row i over day columns 1..RetuSu, and day column j over every
    // plan row (see KindCounts); times play no part.
    KindCounts countRow(int i, const std::vector<int>& kinds, const KindSlotOf& slotOf) const;
    KindCounts countDay(int j, const std::vector<int>& kinds, const KindSlotOf& slotOf) const;

private:
    struct MonthImage {
        PlanMonth plan;
        std::array<qint16, 32> flags{};
    };
    void read(const StoreFolder& storeFolder, const QString* rootFolder);
    // The writes of save (each month's plan and holiday file, its image as
    // written into `written` when given); false when one was refused.
    bool writeMonths(const StoreFolder& storeFolder, const QString& rootFolder, std::vector<MonthImage>* written) const;
    MonthImage* imageOf(int year, int month);

    int m_closingDay = 31, m_year = 0, m_month = 0;
    std::vector<PeriodDay> m_days;
    std::vector<MonthImage> m_months; // in calendar order
};

// One day of the plan in half-hour slots (the part-timer table): slot s
// (1..28) is the half hour from 17:00 + (s - 1) x 30 minutes, the last one
// ending at 07:00. Every plan row is marked in the slots from its start to
// its end on the day (slotRange); the head count of a slot is the rows
// marked in it; the rows whose marks were changed get the times of their
// marks written back into the day (timesOfMarks), every other row keeps
// its times.
class DaySlots {
public:
    static constexpr int kSlots = 28;
    using Marks = std::array<bool, kSlots + 1>; // slots 1..28 (0 unused)

    DaySlots() = default;
    // The marks of day column `day` (1..RetuSu) of every plan row.
    DaySlots(const ShiftPlan& plan, int day);

    int rows() const { return static_cast<int>(m_marks.size()); }
    bool marked(int row, int slot) const;
    // Marks or clears a slot of a row; false when it already was so (or
    // there is no such slot).
    bool mark(int row, int slot, bool on);
    // The rows marked in a slot.
    int heads(int slot) const;
    // Writes the marks of each changed row into the day's times in the plan
    // (kind IDs stay); true when a row was written. The rows count as
    // unchanged afterwards.
    bool writeBack(ShiftPlan& plan);

    // First and last slot of a cell's times, held to the slots; first >
    // last when none: a start falls into the half hour that holds it, the
    // half hour in which the end lies is not marked; hours 17 and above are
    // the evening (24 and more past midnight), 0 to 16 after midnight.
    static void slotRange(const PlanCell& c, int& first, int& last);
    // The times of the last run of marks: its start, and the start of the
    // first slot after it or 07:00; all 0 without marks. The kind stays.
    static void timesOfMarks(const Marks& marked, PlanCell& c);

private:
    int m_day = 0;
    std::vector<Marks> m_marks;
    std::vector<bool> m_changed;
};
