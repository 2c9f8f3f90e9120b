// Number and date semantics of the classic runtime that results depend on.
//
// CInt / CLng: round to the nearest integer, halves to the even neighbour
//   (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). A value beyond the type's range is held
//   to the nearest limit; NaN gives 0.
// Int: the largest integer not above (floor).
// Val: the number the text begins with, 0 when none. Commas are removed
//   first ("1,500" -> 1500); blanks, tabs and line breaks are ignored
//   anywhere; sign, decimal point and exponent (E or D) are read
//   ("12abc" -> 12, "-3.5x" -> -3.5, ".5" -> 0.5, "abc" -> 0), or the prefix
//   &H or &O with hexadecimal or octal digits ("&H1F" -> 31, "&o17" -> 15,
//   "&H1G" -> 1). A number beyond the range of a double gives 0.
// Str: the number's text with a leading blank when not negative, no leading
//   zero before the decimal point (Str(5) " 5", Str(-5) "-5", Str(0.5) " .5"),
//   15 significant digits for a double and 7 for a float, exponent form
//   ("1E+15", "1E-05") for very large or small numbers.
// CStr: the plain number text: what cells, boxes and lists show of a
//   number where no picture is given: Str without its sign position, a zero before
//   the decimal point ("12.5", "-3", "0.5", "-0.5"), 15 significant digits
//   for a double and 7 for a float, exponent form as Str writes it ("1E+15",
//   "1.234568E+07" for a float, "1E-05"); 0 (also -0) and a value that is not
//   finite give "0".
// plainDigits: the text of a box that takes a typed number: the shortest
//   decimal digits that read back to the same value of its type (double or
//   float), never in exponent form ("12345678" for a float, "0.00001",
//   "1000000000000000"), no blank, a zero before the decimal point; "0" as
//   CStr. The typed-number reading (TypedNumber.h) reads it back as the
//   value shown, so showing a value and taking the box again never changes
//   it.
// Format(value, picture): one-section number pictures. '#' is a digit
//   placeholder that writes no insignificant zero, '0' one that writes a zero;
//   ',' between integer placeholders groups thousands; '.' is always written
//   when the picture has one. The value is rounded to the picture's decimals,
//   halves away from zero, on its shortest decimal form (so 0.125 -> ".13").
//   Format(0, "###,###") == "", Format(0, "###.##") == ".",
//   Format(0.5, "###.##") == ".5", Format(1234.5, "###,###") == "1,235".
//   Any other character is written as it is; a backslash writes the next
//   character literally, and a backslash before a digit placeholder is itself
//   written ("\\###,###" and "\###,###" both give "\1,000"). A negative value
//   gets "-" in front of everything, unless it rounds to zero.
//   Format(text, picture) formats a text that is a number (blanks around it
//   and thousands commas allowed) as that number and returns any other text
//   unchanged.
// shownFigure(text): the one reading of a figure as shown: the number a
//   cell's, a line's or a paper's text stands for, its grouping commas and a
//   yen mark taken off ("\1,235" is 1235, "8." is 8, "1E+15" is 1e15); 0 for
//   a text that shows nothing. Every figure read back from what shows it is
//   read here, and every total over shown figures adds these, so a total is
//   the sum of what its lines show.
// shownValue(value, picture): the figure a value shows as when written with
//   the picture: shownFigure(Format(value, picture)) (Format(1234.5,
//   "\\###,###") "\1,235" is 1235). shownValue(value): the figure its plain
//   number text shows, shownFigure(CStr(value)) (a double to 15 significant
//   digits, a float to 7: 1/3.0f shows as 0.3333333). shownWholeYen(value)
//   is the figure in whole yen ("######", "###,###" alike), worked out
//   without writing the text (a list of a thousand rows asks it of every
//   cell).
// Dates: years 0..9999 of the Gregorian calendar (carried back before 1582).
#pragma once

#include <QDate>
#include <QString>
#include <concepts>

qint16 CInt(double v);
qint32 CLng(double v);
double Int(double v);

double Val(const QString& text);

QString Str(double v);
QString Str(float v);
template <std::integral T>
QString Str(T v) { return Str(double(v)); }

QString CStr(double v);
QString CStr(float v);
template <std::integral T>
QString CStr(T v) { return CStr(double(v)); }
QString plainDigits(double v);
QString plainDigits(float v);
template <std::integral T>
QString plainDigits(T v) { return plainDigits(double(v)); }

QString Format(double v, const QString& picture);
QString Format(float v, const QString& picture);
QString Format(const QString& text, const QString& picture);
template <std::integral T>
QString Format(T v, const QString& picture) { return Format(double(v), picture); }

double shownFigure(const QString& text);
double shownValue(double v, const QString& picture);
double shownValue(float v, const QString& picture);
double shownValue(double v);
double shownValue(float v);
double shownWholeYen(double v);

// Whether y/m/d is a calendar date (years 0..9999).
bool IsDate(int y, int m, int d);
// Days of the month (0 for a month outside 1..12).
int daysInMonth(int y, int m);
// Sunday = 1 .. Saturday = 7 (0 for an invalid date).
int Weekday(const QDate& d);
int Weekday(int y, int m, int d);
// One-character Japanese weekday: 日 月 火 水 木 金 土 (empty for an invalid date).
QString weekdayKanji(const QDate& d);
QString weekdayKanji(int y, int m, int d);
