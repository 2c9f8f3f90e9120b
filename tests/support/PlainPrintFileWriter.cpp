/*
 * Follows links to the real file, replaces it whole, and reports success when the target was found
 * and the replacement returned an empty result.
 */
#include "PlainPrintFileWriter.h"

#include "AtomicSave.h"
#include "FilePlace.h"

PrintFileWriter plainPrintFileWriter()
{
    return {[](const QString& path, const QByteArray& bytes) {
                const ResolvedPath target = fileBehindLinks(path);
                return target.found() && replaceFileWhole(target.path, bytes, false).isEmpty();
            },
            false};
}
