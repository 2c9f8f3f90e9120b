#include "CsvFile.h"

#include "RecordCodec.h"
#include "SharedRoutines.h"
#include "SharedState.h"

#include <utility>

bool writeCsvFile(const QString& path, const QString& text, QString* note)
{
    auto& g = G();
    g.FilePath = path;
    g.CsvText = text;
    qsizetype replaced = 0;
    auto writeFailed = std::exchange(recordNotices().writeFailed, nullptr);
    const bool ok = hozonCsv(&replaced);
    recordNotices().writeFailed = std::move(writeFailed);
    if (note) *note = ok && replaced > 0 ? csvUnencodableMessage() : QString();
    return ok;
}
