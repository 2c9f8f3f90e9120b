// A typed number checked against the field it will be stored in.
//
// takeTypedNumber reads what the clerk typed (TypedNumber.h: full-width
// digits, signs, grouping commas and a leading yen sign read as meant; empty
// is 0) and checks it against the field's range r (FieldRange.h). When the
// text is no number, or a number beyond the field, it tells the clerk what
// the box takes (an exclamation box) and returns none: the caller then keeps
// the value the box or cell held and stores nothing.
//
// acceptFieldValue checks a value that was not typed as text (a spin, a
// value computed from typed parts) the same way.
#pragma once

#include "FieldRange.h"

#include <QString>
#include <optional>

std::optional<double> takeTypedNumber(const QString& text, const FieldRange& r);
bool acceptFieldValue(double v, const FieldRange& r);
