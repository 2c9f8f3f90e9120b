// The range of values a stored number field holds, and the check a typed
// value passes before a window takes it.
//
// A whole-number field (16- or 32-bit) holds a computed value as the
// conversion to it rounds (halves to the even neighbour, as CInt/CLng do);
// the value fits when that rounded value lies within lo..hi. A typed
// fraction is never rounded into one: the one reading refuses it
// (typedFieldValue in TypedNumber.h). A float or double field holds the value
// itself. A value that is not finite never fits. A field whose valid values
// are narrower than its type (a month 1..12, a day 1..31) is a FieldRange of
// its own, declared once beside its field and used by every box that stores
// it.
//
// beyondFieldMessage names the range a refused value must lie in, the
// largest value allowed included:
//   "入力できる値は -2,147,483,648 から 2,147,483,647 までです。"
// A range of years is named without digit grouping ("1000 から 9999").
#pragma once

#include <QString>

struct FieldRange {
    double lo;
    double hi;
    bool whole;
    bool grouped = true; // the message groups the digits by thousands
    // What a fraction typed into the field is told when the field is shown
    // with a promise of halves (none: "整数を入力してください。" and the range).
    const char16_t* fractionNote = nullptr;
    // A field of fractions that every window and paper shows to a number of
    // decimals (hours to two, an order count to one): a value typed with
    // more is refused, never rounded (-1: as many as a value holds).
    int places = -1;
};

inline constexpr FieldRange kInt16Field{-32768.0, 32767.0, true};
inline constexpr FieldRange kInt32Field{-2147483648.0, 2147483647.0, true};
// A single: within ±16,777,216 (2^24), the whole numbers it holds every one
// of; beyond them a typed count or amount would be kept as another number.
inline constexpr FieldRange kFloatField{-16777216.0, 16777216.0, false};
// Money kept as a double: up to 15 digits a figure, so that every sum a
// payslip or a journal forms of such figures stays exact to the yen.
inline constexpr FieldRange kMoneyField{-999999999999999.0, 999999999999999.0, false};
// Money the program shows in whole yen ("######", "###,###"): money's range,
// typed whole. A typed fraction is refused, never rounded; a fraction an
// earlier file holds is kept as it is until the clerk types another, and
// every figure and total takes it as it shows (shownWholeYen, Runtime.h).
// The journal's amounts and taxes, the cash book's balances, the monthly
// insurances, the sales report's money and the payslip's typed figures
// declare their fields with it.
inline constexpr FieldRange kWholeYenField{kMoneyField.lo, kMoneyField.hi, true};

// A field that holds no figure below 0: the range of its type from 0 up.
// A wage, a fee and a count are such fields; a figure that can correct or
// return money keeps its sign (a day payment, a fine, a journal amount). A
// figure stored below 0 (by an earlier version) still shows and saves as
// it is: only what the clerk types is checked.
constexpr FieldRange fromZero(FieldRange r)
{
    r.lo = 0;
    return r;
}
// A wage or a fee kept as money (a double): money's range from 0.
inline constexpr FieldRange kWageField = fromZero(kMoneyField);
// A wage or a fee kept in 32 bits: whole yen from 0.
inline constexpr FieldRange kWholeWageField = fromZero(kInt32Field);

// A percentage of an amount (a share of the pay, a back on a fee, a
// premium on a wage): 0 to 100, a fraction allowed ("7.5"); one kept in a
// whole-number field (a tax rate, a fixed back rate) takes whole ones only.
inline constexpr FieldRange kPercentField{0, 100, false};
inline constexpr FieldRange kWholePercentField{0, 100, true};
// A count of people or visits (guests, casts, companion visits): whole,
// from 0 to what 32 bits hold.
inline constexpr FieldRange kCountField = fromZero(kInt32Field);
// Hours worked (an attendee's hours of a day, the sales report's hours of
// all casts): from 0, to the two decimals every window and paper shows
// hours with ("######.##"), up to the 13 whole digits that leave the two
// decimals within the 15 digits a figure is kept to (beyond them a typed
// 12345678901234.56 would be kept as 12345678901234.6).
inline constexpr FieldRange kHoursField{0, 9999999999999.0, false, true, nullptr, 2};
// Points (a nomination kind's, the nomination points that waive the
// common fee, the upper point limit of a point-rate table's row): from 0,
// a fraction allowed (half points count), within the 32 bits a whole copy
// of them is kept in.
inline constexpr FieldRange kPointField = fromZero(FieldRange{kInt32Field.lo, kInt32Field.hi, false});
// The upper point limit of a back table's row, kept in 16 bits: whole,
// from 0.
inline constexpr FieldRange kWholePointField = fromZero(kInt16Field);

// A month (1..12), a day of a month (1..31: a date on a card) and a closing
// day (0..31; 0 and 31 the month's end: a store's closing days, a
// supplier's, the fiscal closing day) as typed.
inline constexpr FieldRange kMonthField{1, 12, true};
inline constexpr FieldRange kDayField{1, 31, true};
inline constexpr FieldRange kClosingDayField{0, 31, true};
// A day typed for a month of `lastDay` days (kDayField narrowed to it).
constexpr FieldRange dayOfMonthField(int lastDay) { return FieldRange{kDayField.lo, double(lastDay), true}; }
// Years typed within first..last (years never group their digits).
constexpr FieldRange yearsField(int first, int last) { return FieldRange{double(first), double(last), true, false}; }

// The range of a stored field by the type it is declared with: whole
// numbers by their size, a single as kFloatField, a double (money, rates,
// counts and points alike) as kMoneyField. A field whose valid values are
// narrower declares its own FieldRange beside it.
constexpr const FieldRange& fieldRange(const qint16&) { return kInt16Field; }
constexpr const FieldRange& fieldRange(const qint32&) { return kInt32Field; }
constexpr const FieldRange& fieldRange(const float&) { return kFloatField; }
constexpr const FieldRange& fieldRange(const double&) { return kMoneyField; }

bool fitsField(double v, const FieldRange& r);
QString beyondFieldMessage(const FieldRange& r);
