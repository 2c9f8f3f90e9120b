// How the record codec reads numbers. A file of UTF-8 alone is read on its
// bytes (plainly written numbers there, and the common short values of a
// decoded file, without the general number parser); either way every value
// reads the same, and a decimal must be finite ("nan", "inf" and values
// beyond the field's type fail the read like any other text that is not a
// number).
#pragma once

// Whether the fast reader is used (on by default). Off, every file is
// decoded whole and every number goes through the general parser; tests and
// the benchmarks compare the two.
void setNumberFastPath(bool on);
