// The date choice: year, month and day boxes (txy, txm, txd) with their spin
// bars (VSy, VSm, VSd) and a weekday label, kept as one calendar date.
//
// Spins: year 1000..9999 (a year of fewer digits would name another month's
// files), month 0..13, day 0..32, the up arrow raising the
// value. A step past an end wraps and carries: month 13 is January of the
// next year and 0 December of the previous one; day 32 (or any day the month
// lacks) is the 1st of the next month and day 0 the last day of the previous
// month. Changing month or year keeps the day, lowered to the month's last
// day where needed (31 January -> 28/29 February). A move that would leave
// the years 1000..9999 is refused (the date stays).
//
// Typing: the boxes are number boxes (TextBox in Controls.h): a typed value
// is taken whole on Enter or when the focus leaves the box (a full box is
// not taken before: the next key may be the clerk's Enter meant for what the
// value then asks); a spin click is taken at once, and text set in code too.
// A typed day must be a day of the month shown, a month 1..12, a year one of
// the years allowed; any other number, a fraction, or a text that is no
// number, is refused with what the box takes, the box gets back the text it
// held before the edit and the date stays. The typed box keeps its text; the other
// boxes show the date with a leading blank (Str form: " 5").
//
// Keys: Up and Down in a box press its spin's up and down arrows
// (SpinBar::stepsFrom): the next or the previous day, month or year,
// carried across the ends as the arrows carry it, with onChanging asked as
// for a click. A value typed into the box and not taken yet is taken first
// (as Enter takes it), and the step goes on from the date it gives; when
// it is refused, or onChanging turns its move back, the key does no more.
// The spins stay no Tab stop.
//
// The boxes' and spins' own onChange belong to the date choice; windows use
// the events below.
// Events: onChanging(newDate) may refuse a change (return false): the spins
// go back to the old date silently. onDateChanged fires once per real change
// of the date, after the spins, boxes and label show it.
//
// The year part may be left out (no txy/VSy): the year is then 2000
// and month wraps carry no year. The day part may be left out
// too: the day is then always 1.
#pragma once

#include "Controls.h"
#include "SpinBar.h"

#include <QDate>
#include <QLabel>
#include <QObject>
#include <functional>

struct YMD {
    int y = 0, m = 0, d = 0;
    bool operator==(const YMD&) const = default;
};

// The month-change question of a window's onChanging: a move to `to` that
// leaves the selected month (selYear, selMonth) first runs the window's save
// question `ask`, which sets `cancelFlag` to 1 when the clerk cancels; the
// flag is then put back to 0 and the move refused (false). A move within the
// month asks nothing and may go on (true).
bool askBeforeMonthChange(const YMD& to, int selYear, int selMonth, qint32& cancelFlag,
                          const std::function<void()>& ask);

class DateChoice : public QObject {
    Q_OBJECT
public:
    // Makes its own boxes, spins and weekday label (children of `parent`, not
    // laid out: the window places them). Pass false to leave out a part (a
    // date without its day has no weekday label).
    explicit DateChoice(QWidget* parent, bool withYear = true, bool withDay = true);
    // Adopts controls the window made (any of the year or day ones may be null).
    DateChoice(TextBox* txy, SpinBar* VSy, TextBox* txm, SpinBar* VSm, TextBox* txd, SpinBar* VSd,
               QLabel* weekday, QObject* parent = nullptr);

    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* weekdayLabel = nullptr;

    YMD ymd() const { return m_date; }
    int year() const { return m_date.y; }
    int month() const { return m_date.m; }
    int day() const { return m_date.d; }
    // The date as a QDate.
    QDate date() const;

    // Sets the date (a day the month lacks is lowered to its last day; year
    // held to 1000..9999, month to 1..12, day to 1..31). Fires onDateChanged when
    // it differs; onChanging is not asked.
    void setDate(int y, int m, int d);
    void setDate(const QDate& d) { setDate(d.year(), d.month(), d.day()); }
    // The boxes show the date as plain digits ("2027", "6"), as a window
    // shows the date it opens on; the date and the spins stay, and a step or
    // a change writes the boxes in Str form again.
    void showDigits();
    // Narrows the years the date may take (within 1000..9999): the year spin is
    // held to them, a typed year outside them is refused, and a step that
    // would leave them is refused.
    void setYearRange(int lo, int hi);
    // The date only chooses what the window shows (a day of a report, a month
    // of a list), nothing it stores: its boxes are choosers
    // (TextBox::setChoosesView), so closing the window drops a typed value.
    void setChoosesView(bool on = true);

    std::function<bool(const YMD& newDate)> onChanging;
    std::function<void()> onDateChanged;

    // The wrap rules alone: the date one spin step leads to.
    // part: 'y', 'm' or 'd'; value: the spin's new raw value.
    static YMD stepped(const YMD& from, char part, int value, bool carryYear = true);

private:
    void wire();
    void spinChanged(char part);
    void boxChanged(char part);
    // What a typed part may be: a year allowed, a month, a day of the month shown.
    FieldRange partRange(char part) const;
    void apply(const YMD& to, char typedBox);
    void showDate(char typedBox);
    YMD m_date{2000, 1, 1};
    bool m_busy = false;
    bool m_turnedBack = false; // the last move asked for was turned back
    static constexpr int kFixedYear = 2000; // the year of a date without a year part
    int m_minYear = firstYear;
    int m_maxYear = lastYear;
};
