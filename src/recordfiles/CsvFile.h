// Writing a CSV export's text: the one path every export takes to its file.
#pragma once

#include <QString>

// Writes `text` to `path` through hozonCsv (CP932, CR LF at its end,
// replaced in one step). An export tells a
// failure in its own words, so the record files' notice of a failed write
// is not given. False when the file was not written; *note (when given) is
// then empty, else csvUnencodableMessage() when characters were replaced
// and empty when none was.
bool writeCsvFile(const QString& path, const QString& text, QString* note = nullptr);
