#include "PlainPrintFileWriter.h"

#include "AtomicSave.h"
#include "FilePlace.h"

PrintFileWriter plainPrintFileWriter()
{
    return {[](const QString& path, const QByteArray& bytes) {
                const QString target = fileBehindLinks(path);
                return !target.isEmpty() && replaceFileWhole(target, bytes, false).isEmpty();
            },
            false};
}
