// The arithmetic of the attendance daily report, apart from its widgets:
// number texts of the cells (figures and order counts), the weather words, the work time and hours of a row pulled in
// from the shift plan or added in bulk, and the try-out amounts with the
// tax reserve.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace attendance {

// A number shows in the report's cells in the program's plain number text
// (CStr, Runtime.h: 7.5 -> "7.5", 0.5 -> "0.5", 8 -> "8", 0 -> "0"); a
// figure is kept as it shows (shownValue, Runtime.h).

// An order count (a single) as the report shows it: the shortest decimal
// that reads back as the same single, in plain form (1.1f -> "1.1",
// 16777216 -> "16777216"); countValue is the figure that text shows
// (shownFigure, Runtime.h).
QString countText(float v);
double countValue(float v);

// The weather list of both daily reports, index = NippouDay.Tenki.
const QStringList& weatherWords();

// Work-time text "Str(SH):Str(SM)～Str(EH):Str(EM)", each number with its
// sign position (17:00 to 23:30 -> " 17: 0～ 23: 30").
QString timeText(double sh, double sm, double eh, double em);

// Hours of a planned shift, cut (never rounded) to tenths; an end before the
// start runs past midnight (20:00 to 2:00 -> 6; 19:00 to 23:59 -> 4.9).
double plannedHours(qint16 sh, qint16 sm, qint16 eh, qint16 em);

// Hours of a bulk-input row: the four values rounded to whole numbers
// (halves to even), minutes since midnight, plus a day when the start lies
// after the end; in single precision.
float bulkHours(float sh, float sm, float eh, float em);
// The hours text of a bulk-input row: Format(hours, "####.##") (8 -> "8.").
QString bulkHoursText(float hours);

// Try-out amounts at the tax-reserve rate r percent (r may carry decimals,
// taken to four places). Computed exactly in integers:
//   from the total T:  net = floor(T × (100 − r) / 100), reserve = T − net;
//   from the net E:    total = floor(E × 100 / (100 − r)), reserve = total − E.
// ok is false when r is 100 or more (no amount can be derived).
struct TaikenAmounts {
    bool ok = false;
    double total = 0;
    double reserve = 0;
    double net = 0;
};
TaikenAmounts taikenFromTotal(double total, double rate);
TaikenAmounts taikenFromNet(double net, double rate);

// The print's attendee table (AttendanceDay::attendeeTable): one line per
// row the day keeps, and the sums of the lines' figures, so that the lines
// add up to the totals. Order counts are those of the first `orderItems`
// items (at most 9) of the lines that have counts (the first 101), each
// taken as the decimal it shows as (countValue).
struct AttendeeLine {
    QString name;
    QString work;                   // work time text
    std::array<double, 6> values{}; // hours, 本指名, 本指延長, 場内指名, 同伴, 日払金
    bool hasOrders = false;         // a row past the 101st has no counts
    std::array<float, 9> orders{};
};
struct AttendeeTable {
    std::vector<AttendeeLine> lines;
    int orderItems = 0;             // order columns printed (0..9)
    std::array<double, 6> sums{};
    std::array<double, 9> orderSums{};
};

} // namespace attendance
