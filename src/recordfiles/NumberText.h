// The number texts of the record files, read and written on the bytes
// themselves (the record codec's fast reader and its writer).
//
// Writing: a number is written as std::to_chars writes it: the fewest
// significant digits that read back to the same value, in fixed form or in
// scientific form, whichever is shorter ("0", "-0", "2.5", "1234.56",
// "1e+05", "3.4028235e+38"). A value that is a decimal of at most four
// places takes a quicker way to the same text.
//
// Reading: a plainly written number ([-]digits, for a decimal also
// .digits, no blanks, sign '+' or exponent) is read here when its digits fit
// the type exactly; its value is the one std::from_chars gives. Every other
// text is left to the codec's general parser.
#pragma once

#include <QtGlobal>

#include <string_view>

namespace numbertext {

// Room the writers need at `out`.
constexpr int kMaxLength = 64;

char* write(char* out, float v);
char* write(char* out, double v);

// The value of a plain decimal text; false (v untouched) for any other
// text or one with more digits than the quick way takes.
bool readPlain(std::string_view text, float& v);
bool readPlain(std::string_view text, double& v);
// A plain whole number of at most nine digits ([-]digits); false otherwise.
bool readPlain(std::string_view text, qint64& v);

} // namespace numbertext
