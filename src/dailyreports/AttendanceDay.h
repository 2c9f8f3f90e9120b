// The day of the attendance daily report as its window shows and edits it,
// apart from the widgets: the attendee rows, the four fine lists, the
// try-out rows, the weather and the manager; and the bulk-input list of the
// store's current employees.
//
// Rows are a grid's data rows in order: row i is grid row i + 1 (a grid's
// last row, its empty entry row, is no row here). A figure holds what the
// clerk typed, read by the window's number boxes with the one reading of
// typed numbers (TypedNumber.h), or none: an empty cell, which counts 0. A row without a
// name is shown and totalled but not saved.
//
// Everything the window shows, totals, saves and prints of the day comes
// from here: the texts of the cells (attendeeText, fineText, tryOutText,
// each figure as it is kept; an attendee's figure as the payslip pays it,
// pay::paidDayFigure: a count an earlier file holds with a fraction as
// kept, a day payment with one as its whole yen; either is saved as it was
// read until the clerk types another), the totals row (totals), the try-out amounts
// and their sum, the day record a save writes (save) and the lines of the
// print (attendeeTable, fineLines), which add up to their totals.
//
// The order items (FrtData, in column order: item column j is order item j)
// and the managers (KanriId, KanriName) are those of the loaded store in the
// shared state; the pull-in reads the shift plan loaded there (SifData).
#pragma once

#include "SharedState.h"
#include "frmNippouRules.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace attendance {

inline constexpr int kAttendeeRows = kNinzuMax; // attendee rows a day holds
inline constexpr int kListRows = kDayListMax;   // entries of each fine list, try-out rows
inline constexpr int kOrderRows = 101;    // attendee rows that have order counts

// The lists of a day, numbered as the report's pickers (0..4) and delete
// buttons (0..5) are.
enum List { Attendees, Tikoku, TouKekkin, MuKekkin, Sonota, TryOuts };

// The figures of an attendee row: attendee grid columns 3..8, in the order
// of NippouFigure (MonthState.h).
enum Figure { Jikan, Honsimei, Entyou, Jyonai, Douhan, Hibarai, kFigures };
static_assert(int(Hibarai) == int(kHibaraiFigure) && int(kFigures) == int(kNippouFigures));
// The range of the field a figure is stored in (nippouFigureField,
// MonthState.h): hours to two decimals, the counts and the day payment
// whole.
const FieldRange& figureField(int figure);

// How the hours of a row are written: as typed or stored (7.5), as pulled
// in from the shift plan (Str: " 6"), as added in bulk ("####.##": "8.").
enum class HoursForm { Plain, Planned, Bulk };

struct Attendee {
    QString name; // as the name cell shows it; empty: the row is not saved
    qint32 id = 0;
    QString work; // 勤務内容
    HoursForm hoursForm = HoursForm::Plain;
    std::array<std::optional<double>, kFigures> figures{};
    // Counts by order item; an item past the end has none. Rows past the
    // 101st have no counts.
    std::vector<std::optional<float>> orders;
};

// An entry of 遅刻, 当日欠勤, 無断欠勤 or その他.
struct FineEntry {
    QString name;
    qint32 id = 0;
    QString naiyou; // その他: what the fine is for
    std::optional<qint32> value; // minutes, days or yen; その他: the fine
};

// A try-out row: the total paid, the tax reserve (shown only once computed
// on screen; never stored) and the amount without the reserve.
struct TryOut {
    std::optional<double> total, reserve, net;
};

// The print's lines of a fine list.
struct FineLine {
    QString name;
    QString naiyou;
    qint32 value = 0;
};

// The range of a bulk time as typed: an hour of the day's own clock, an end
// past midnight written on (26 for 2 a.m.), so 0 to 48; a minute 0 to 60 as
// a work kind's (60 being minute 0 of the next hour).
inline constexpr FieldRange kBulkHourField{0, 48, true};
inline constexpr const FieldRange& kBulkMinuteField = kWorkMinuteField;

// A row of the bulk-input list: a current employee, marked as come, with
// the start hour and minute and the end hour and minute typed (none: empty,
// counting 0; kBulkHourField, kBulkMinuteField).
struct BulkRow {
    qint32 id = 0;
    QString code, name;
    bool marked = false;
    std::array<std::optional<float>, 4> times{};
};

class AttendanceDay {
public:
    // A stored day as the report shows it: every attendee row of the record
    // named by nameOf(ID), its figures (a 0 shown as 0), the counts of the
    // store's order items matched by item ID (an item without a column that
    // day has none); the fine lists; the try-out rows (no reserve shown); the
    // weather when it is one of the list's, the manager when listed (the
    // first of that ID, managerPosition).
    void load(const NippouDay& d, const std::function<QString(qint32)>& nameOf);
    // The day into its record: the named attendee rows packed from index 0
    // (Ninzu), each with its employee ID, work text, figures and, for the
    // first 101, the counts of the store's order items (OrderId(k) := item k;
    // the columns past the store's items keep what they held); the named
    // entries of the fine lists; every try-out row; the weather and the
    // manager when chosen. Every other field keeps what it held.
    void save(NippouDay& d) const;

    int rows(List l) const;
    static int capacity(List l) { return l == Attendees ? kAttendeeRows : kListRows; }
    bool hasRoom(List l) const { return rows(l) < capacity(l); }
    // A new empty row at the end (the caller checked hasRoom).
    void addRow(List l);
    // Removes a row; the rows below move up with everything they hold.
    void remove(List l, int row);

    // Names of the attendee and fine lists.
    QString name(List l, int row) const;
    qint32 id(List l, int row) const;
    // A named row of the list stands for the employee.
    bool holds(List l, qint32 id) const;
    void setName(List l, int row, qint32 id, const QString& name);

    const Attendee& attendee(int row) const { return m_attendees[size_t(row)]; }
    void setWork(int row, const QString& text);
    // A figure as typed, kept as it shows (at most 15 significant digits).
    void setFigure(int row, int figure, std::optional<double> v);
    // False, nothing kept, for a row past the 101st: it has no counts.
    bool setOrder(int row, int item, std::optional<float> v);

    const FineEntry& fine(List l, int row) const { return fineList(l)[size_t(row)]; }
    // Kept as the whole field holds it: rounded, halves to even (1.5 -> 2).
    void setFineValue(List l, int row, std::optional<double> v);
    void setNaiyou(int row, const QString& text);

    const TryOut& tryOut(int row) const { return m_tryOuts[size_t(row)]; }
    // The total (fromTotal) or the amount without the reserve as typed, the
    // other two computed at the tax-reserve rate (empty at a rate of 100 %
    // or more). False, nothing kept, when the computed amount lies beyond
    // its field (kMoneyField).
    bool setTryOut(int row, bool fromTotal, std::optional<double> typed, double rate);
    // Whether setTryOut keeps the typed amount.
    static bool tryOutFits(bool fromTotal, std::optional<double> typed, double rate);
    // The range the total (fromTotal) or the amount without the reserve is
    // typed in at the rate: money's, narrowed to the whole yen each way
    // whose computed other amount fits its field too (at a rate of 10 %, an
    // amount without the reserve up to 899,999,999,999,999), so a refusal
    // names the amounts the clerk can type.
    static FieldRange tryOutField(bool fromTotal, double rate);
    // The amounts without the reserve, summed (税抜き体験入店費合計).
    double tryOutSum() const;

    int weather() const { return m_weather; }
    void setWeather(int index) { m_weather = index; }
    int manager() const { return m_manager; }
    void setManager(int index) { m_manager = index; }

    // Cell texts. Attendee grid columns: 1 name, 2 work, 3..8 the figures,
    // 9 + j order item j. Fine grids: 0 name, 1 value (その他: 1 content,
    // 2 fine). Try-out grid: 1 total, 2 reserve, 3 amount without it.
    QString attendeeText(int row, int column) const;
    QString fineText(List l, int row, int column) const;
    QString tryOutText(int row, int column) const;

    // The totals row: each figure and each order item over every row.
    struct Totals {
        std::array<double, kFigures> figures{};
        std::vector<double> orders; // by order item
    };
    Totals totals() const;

    // The print's attendee lines: the rows a save keeps, in their order, with
    // the counts of the first `orderItems` items (at most 9).
    AttendeeTable attendeeTable(int orderItems) const;
    // The print's lines of a fine list: its named entries.
    std::vector<FineLine> fineLines(List l) const;

    // Rows pulled in from the shift plan of day `day` (SifData): one per
    // plan row planned with a work kind whose employee is current, named by
    // nameOf, with the work-time text (the mark of the kind its ID names,
    // workKindPosition, in parentheses when the times differ from the kind's;
    // "H" for an unknown kind with times) and the planned hours. Stops at the
    // day's room (full).
    struct Pulled {
        int row;
        int kind; // index of the work kind, -1 unknown
    };
    struct PullOutcome {
        std::vector<Pulled> rows;
        bool full = false;
    };
    PullOutcome pullIn(int day, const std::unordered_set<qint32>& current,
                       const std::function<QString(qint32)>& nameOf);

    // The marked employees of the bulk-input list: one not yet listed (by
    // ID) gets a new row; with `overwrite` one listed has its row rewritten
    // (name, ID, work time and hours; the other figures kept). Stops at the
    // day's room (full). Returns the rows written.
    struct BulkOutcome {
        std::vector<int> rows;
        bool full = false;
    };
    BulkOutcome bulkAdd(const std::vector<BulkRow>& list, bool overwrite);

private:
    std::vector<FineEntry>& fineList(List l) { return m_fines[size_t(l - Tikoku)]; }
    const std::vector<FineEntry>& fineList(List l) const { return m_fines[size_t(l - Tikoku)]; }

    std::vector<Attendee> m_attendees;
    std::array<std::vector<FineEntry>, 4> m_fines;
    std::vector<TryOut> m_tryOuts;
    int m_weather = -1;
    int m_manager = -1;
};

} // namespace attendance
