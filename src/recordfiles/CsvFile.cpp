/*
 * Saves CSV text through hozonCsv with the shared write-failure handler taken out for that call,
 * then turns the count of replaced characters into the caller's note.
 */
#include "CsvFile.h"

#include "RecordCodec.h"
#include "SharedRoutines.h"

#include <utility>

bool writeCsvFile(const QString& path, const QString& text, QString* note)
{
    qsizetype replaced = 0;
    auto writeFailed = std::exchange(recordNotices().writeFailed, nullptr);
    const bool ok = hozonCsv(path, text, &replaced);
    recordNotices().writeFailed = std::move(writeFailed);
    if (note) *note = ok && replaced > 0 ? csvUnencodableMessage() : QString();
    return ok;
}
