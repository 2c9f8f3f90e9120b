// Small routines every window uses.
#pragma once

#include <QString>
#include <optional>

// The text without its commas (U+002C only; "，" and "、" stay).
QString CommaKesi(const QString& text);

// Days of a month (1..12) of a year; leaves LoopI at the result + 1.
qint32 TukiNissu(qint32 year, qint32 month);

// The consumption-tax rate in force on a date: the rate of the last tax row
// whose start date is not after it; no value when no row applies. Rows whose
// start date is not a valid date are passed over.
std::optional<qint16> ZeiRitu(qint32 year, qint32 month, qint32 day);

// Writes CsvText to FilePath as it is, followed by CR LF. False (and a
// notice) when the file could not be written.
bool hozonCsv();

// The palette colour (0..15) of a work kind, from its place in the list of
// kinds: 0 to 6, then 8 to 14, then again from 0 (the shift table and the
// attendance report colour their cells by it).
int kinmuColorIndex(int kindIndex);
