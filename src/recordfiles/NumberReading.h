// How the record codec reads numbers. The common short values ("0", small
// whole numbers) are read without the general number parser; either way
// every value reads the same, and a decimal must be finite ("nan", "inf"
// and values beyond the field's type fail the read like any other text that
// is not a number).
#pragma once

// Whether the short-number fast path is used (on by default); tests and the
// benchmarks compare the two.
void setNumberFastPath(bool on);
