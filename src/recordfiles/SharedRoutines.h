// Small routines every window uses.
#pragma once

#include "Months.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The text without its commas (U+002C only; "，" and "、" stay).
QString CommaKesi(const QString& text);

// The consumption-tax rate in force on a date: the rate of the last tax row
// whose start date is not after it; no value when no row applies. Rows whose
// start date is not a valid date are passed over.
std::optional<qint16> ZeiRitu(qint32 year, qint32 month, qint32 day);

// Writes `text` to `path` followed by CR LF, encoded as CP932
// (Windows-31J, no byte-order mark; see encodeCp932), the encoding the spreadsheet and
// accounting programs of the office read. A character CP932 cannot hold is
// written as "?"; their number goes to *unencodable when given. The file is
// replaced atomically: false (and a notice) when it could not be written,
// and the old file stays as it was.
[[nodiscard]] bool hozonCsv(const QString& path, const QString& text, qsizetype* unencodable = nullptr);

// One field of a CSV line, as its writer knows it: a figure (a number the
// program wrote in any of its pictures: "-1234", "1,500", " 3", the
// yen-marked "\35000" and "-\5") or a text (a name, a caption, a title).
// A figure is written as it is; a text a spreadsheet would run as a formula
// (beginning with "=", "+", "-", "@", a tab or a CR) gets a leading
// apostrophe, so that it shows as text. Either is enclosed in double
// quotes, each quote inside doubled, when it holds a double quote, a comma,
// a CR or an LF (RFC 4180), so a spreadsheet reads it as one field.
struct CsvCell {
    QString value;
    bool figure = false;
};
inline CsvCell textCell(const QString& text) { return {text, false}; }
inline CsvCell figureCell(const QString& figure) { return {figure, true}; }
QString csvField(const CsvCell& cell);
// A text field (textCell).
QString csvField(const QString& text);
// The fields, each as csvField writes it, joined by commas.
QString csvLine(const std::vector<CsvCell>& cells);
// Text fields only (headings).
QString csvLine(const QStringList& texts);

// Text to CP932; each character it cannot hold becomes "?" (counted in
// *unencodable when given). A character followed by combining marks (か and
// the voiced mark U+3099) is composed first (NFC: が); no other character
// is changed.
QByteArray encodeCp932(const QString& text, qsizetype* unencodable = nullptr);

// What an export tells the user once when characters were replaced.
QString csvUnencodableMessage();

// The palette colour (0..15) of a work kind, from its slot in the list of
// kinds: 0 to 6, then 8 to 14, four times over slots 0 to 55; slots 56 and
// above are black (0). The shift table and the attendance report colour
// their cells by it.
int kinmuColorIndex(int kindIndex);
