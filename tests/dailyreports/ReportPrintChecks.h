// Checks of the daily reports' prints beyond the rules: texts of one line
// that run into each other.
#pragma once

#include "PrinterRecording.h"

#include <QStringList>

// The pairs of texts on a page whose lines lie within half a row of each
// other (50 units) and whose extents overlap, as "page: a x..end / b x..end".
inline QStringList textsRunningIntoEachOther(const RecordingPrinter& p)
{
    QStringList found;
    const std::vector<PrintOp> t = p.texts();
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j) {
            const PrintOp& a = t[i];
            const PrintOp& b = t[j];
            if (a.page != b.page || std::abs(a.y - b.y) >= 50) continue;
            if (a.x < b.x + b.width && b.x < a.x + a.width)
                found << QStringLiteral("%1: %2 %3..%4 / %5 %6..%7")
                             .arg(a.page)
                             .arg(a.text)
                             .arg(a.x)
                             .arg(a.x + a.width)
                             .arg(b.text)
                             .arg(b.x)
                             .arg(b.x + b.width);
        }
    return found;
}
