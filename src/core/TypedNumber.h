// What a clerk typed into a number box or cell, read as the clerk means it.
//
// The one reading of typed numbers: every box and grid cell that takes a
// number reads its text here, as it was typed (no comma stripped, nothing
// rounded before it), never with Val (Val is the basic runtime's reading
// for computation: it gives 0 for anything it cannot read).
//
// Accepted, after blanks (half- and full-width) at either end are dropped:
//   - full-width digits, signs, point and comma (０-９ ＋ － ． ，) as their
//     half-width forms, and the minus forms an input method gives for the
//     minus key (－ U+FF0D, − U+2212, ー U+30FC in kana mode, its half-width
//     ｰ U+FF70) as a minus before the digits ("ー５" is -5);
//   - an optional sign, then an optional yen sign (¥ or ￥; a sign may also
//     follow it: "¥-500");
//   - digits with an optional decimal point and more digits ("12", "12.5",
//     ".5", "12."); grouping commas between the digits before the point, in
//     groups of three after the first ("12,345", "1,234,567.5"). A comma
//     anywhere else makes the text no number ("7,5", "1,2,3", ",5", "5,",
//     "1,,000", "1234,567").
//   - blank text (blanks only) reads as 0, as a box left empty always did;
//     a field that may hold no value keeps none for it (typedFieldEntry).
// Anything else is not a number: letters, "0x10", "1e5", "--5", two points,
// a sign alone. A number too large for a double reads as an infinite value,
// which no field holds (FieldRange.h), so it is refused by range.
//
// The reading is the same in every locale (the process's C locale, which
// Qt takes from the environment, never decides where the point is).
#pragma once

#include "FieldRange.h"

#include <QString>
#include <optional>

// The text with full-width digits, signs, point, comma and yen sign and the
// input method's minus forms turned into their half-width forms (other
// characters as they are).
QString halfWidthNumberText(const QString& text);

// The number a typed text stands for; none when the text is no number.
std::optional<double> readTypedNumber(const QString& text);

// A text of blanks only (half- or full-width): the clerk left the box empty.
bool isBlankTyped(const QString& text);

// Why a typed text is refused for a field: no number at all, a fraction in a
// field of whole numbers, or a number beyond the field's range
// (beyondFieldMessage). Each names what the field takes.
QString notNumberMessage(const FieldRange& r);
QString notWholeMessage(const FieldRange& r);
// A fraction typed to more decimals than the field's places.
QString tooManyPlacesMessage(const FieldRange& r);

// A typed text read for field r: the number when it is one and a value of the
// field (a whole number for a field of whole numbers: a fraction is refused,
// never rounded; no more decimals than the field's places, trailing zeros
// aside; within the range); otherwise none, with `why` (when given)
// set to the message that tells the clerk what the box takes. Blank text is 0.
std::optional<double> typedFieldValue(const QString& text, const FieldRange& r, QString* why = nullptr);

// A value of a field that may hold no value (a cell of a day's list left
// empty): none for blank text.
using TypedEntry = std::optional<double>;

// A typed text read for such a field: blank text is the entry "no value",
// anything else is read as typedFieldValue reads it (none: refused, `why` set).
std::optional<TypedEntry> typedFieldEntry(const QString& text, const FieldRange& r, QString* why = nullptr);
