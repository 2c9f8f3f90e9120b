// What a clerk typed into a number box or cell, read as the clerk means it.
//
// The one reading of typed numbers: every box and grid cell that takes a
// number reads its text here, never with Val (Val is the basic runtime's
// reading for computation: it gives 0 for anything it cannot read).
//
// Accepted, after blanks (half- and full-width) at either end are dropped:
//   - full-width digits, signs, point and comma (０-９ ＋ － ． ，) and the
//     minus sign U+2212 as their half-width forms;
//   - an optional sign, then an optional yen sign (¥ or ￥; a sign may also
//     follow it: "¥-500");
//   - digits with an optional decimal point and more digits ("12", "12.5",
//     ".5", "12."); grouping commas between the digits before the point, in
//     groups of three after the first ("12,345", "1,234,567.5").
//   - empty text (blanks only) reads as 0, as a box left empty always did.
// Anything else is not a number: letters, "0x10", "1e5", "--5", two points,
// "1,2", a sign alone. A number too large for a double reads as an infinite
// value, which no field holds (FieldRange.h), so it is refused by range.
#pragma once

#include "FieldRange.h"

#include <QString>
#include <optional>

// The text with full-width digits, signs, point, comma and yen sign turned
// into their half-width forms (other characters as they are).
QString halfWidthNumberText(const QString& text);

// The number a typed text stands for; none when the text is no number.
std::optional<double> readTypedNumber(const QString& text);

// A text that is no number yet but becomes one as the clerk types on ("-",
// "¥", "12,", "1,23"): what a box holds halfway through typing a number.
bool beginsTypedNumber(const QString& text);

// Why a typed text is refused for a field: no number at all, or a number
// beyond the field's range (beyondFieldMessage).
QString notNumberMessage(const FieldRange& r);

// A typed text read for field r: the number when it is one and fits the
// field; otherwise none, with `why` (when given) set to the message that
// tells the clerk what the box takes.
std::optional<double> typedFieldValue(const QString& text, const FieldRange& r, QString* why = nullptr);
