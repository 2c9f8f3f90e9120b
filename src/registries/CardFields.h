// Editing rules of the card fields that do not depend on the card itself:
// the notes' line breaks, the paging over the card's list and the date
// groups (year, month and day boxes with their spin bars).
//
// Date groups keep one calendar date: an arrow past a month's end moves to
// the next month, a month past December to the next year, a shortened month
// lowers the day. Years run from 0 to 9999, typed or on the spin bar, so
// every adjustment ends. A typed year outside 0..9999, month outside 1..12
// or day the month shown lacks, or a text that is no number, is refused with
// what the box takes: the box gets its text back, the date stays. The calendar test of a plain date reads a bare
// year as the card always has (0..29 -> 2000.., 30..99 -> 1930..1999, from
// 100 on as it is); the birthday is counted in an era (0 昭和, 1 平成) and
// is tested with that era's western year (昭和59 is 1984, a leap year).
#pragma once

#include "Controls.h"
#include "Eras.h"
#include "FieldRange.h"
#include "Months.h"
#include "RosterFiles.h"
#include "SpinBar.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace cardfields {

// Highest year of a date group: the last year of every year box.
constexpr int kMaxYear = lastYear;

// What a date group's year box takes (its month box: kMonthField).
inline constexpr FieldRange kCardYearField = yearsField(0, kMaxYear);
// The notes as stored: CR as "∨", LF as "∧".
QString notesToRecord(const QString& boxText);

// The paging buttons of a card over its list of `count` records (held to
// `capacity`): ▲▲ the first, ▲ the one before, ▼ the one after, ▼▼ the last.
enum class CardPage { First, Previous, Next, Last };
// Moves `shown` to the record a button leads to; false when it stays (no
// record before or after, an empty list).
bool pageTo(CardPage page, qint32& shown, int count, int capacity);
// The shown record's place in the list, " 3/ 12".
QString cardPosition(int shown, int count);
// Shows a stored choice in its box; one outside the box's list shows no
// choice (the record keeps it).
void showChoice(ComboBox* box, int stored);
// Selects the stored option of a group; a value outside the group selects
// none (the record keeps it).
template <std::size_t N>
void selectOption(const std::array<OptionButton*, N>& group, int stored)
{
    if (stored >= 0 && stored < int(N)) {
        group[static_cast<std::size_t>(stored)]->setValue(true);
        return;
    }
    for (auto* o : group) o->setValue(false);
}

using CalendarTest = std::function<bool(int y, int m, int d)>;
// The test of a plain date group: IsDate (Runtime.h) of the western year the
// bare year stands for (bareWesternYear, Eras.h). The birthday group tests
// IsDate of its era's western year (eraWesternYear).
bool plainDateTest(int y, int m, int d);

enum class DatePart { Year, Month, Day };
// Brings a working date whose part `moved` just changed back to a calendar
// date: day 32/0 and month 13/0 wrap into the neighbouring month or year
// (the year stays within 0..kMaxYear), then the day is lowered (or, after a
// day moved past a month's end, carried to day 1 of the next month) until
// the test holds. Always ends.
void adjustDate(DatePart moved, int& y, int& m, int& d, const CalendarTest& test);

// One date group: three boxes (the day box may be absent) and three spin
// bars. The bars hold the date, the boxes show it, store() puts each part
// into the record as its bar changes; after any change by the user the
// whole date is stored and every box shows its part (a part shown empty
// because the record did not hold it is set then). While filling() is true
// nothing is stored and nothing is adjusted: a stored date is shown as it
// is, even 30 February or a day of -7, and the zodiac is not recomputed.
class DateGroup {
public:
    struct Hooks {
        std::function<bool()> filling;
        std::function<void(DatePart, int)> store;      // Hiduke(j) part := value
        std::function<void()> yearTyped;               // the birthday's zodiac
        CalendarTest test;                             // default: plainDateTest
    };
    DateGroup(TextBox* txy, TextBox* txm, TextBox* txd, SpinBar* VSy, SpinBar* VSm, SpinBar* VSd, Hooks hooks);

    void txy_Change();
    void txm_Change();
    void txd_Change();
    void VSy_Change();
    void VSm_Change();
    void VSd_Change();

    // Shows a value in a part's box (plain digits) and bar.
    void show(DatePart part, int value);
    // Shows a part as the record holds it: a part not held (0) shows an
    // empty box, the bar standing at `fallback` for the first click.
    void showStored(DatePart part, int stored, int fallback);

private:
    void barChanged(DatePart part);
    void typedYearOrMonth(DatePart part);
    std::optional<double> partValue(TextBox* box, const FieldRange& range);
    // Shows a value in a box; the box's Change takes the value, not the text.
    void showInBox(TextBox* box, const QString& text, int value);
    int lastDayShown() const;
    bool filling() const { return m_hooks.filling && m_hooks.filling(); }

    TextBox *m_y, *m_m, *m_d;
    SpinBar *m_vy, *m_vm, *m_vd;
    Hooks m_hooks;
    int HidukeY = 0, HidukeM = 0, HidukeD = 0;
    bool SpinTyu = false, TxyTyu = false, TxmTyu = false, TxdTyu = false;
    std::optional<int> m_showing; // the value the group is putting into a box
};

} // namespace cardfields
