// Reading a recorded detailed statement: its amount column and the rows of
// its deduction block, for the checks that the block adds up.
#pragma once

#include "PrinterRecording.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

// A whole-yen amount of a printed figure ("12,000円", "-1,000円"; the unit
// alone is 0).
inline qint64 printedYen(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const qint64 v = digits.isEmpty() ? 0 : digits.toLongLong();
    return text.startsWith(QLatin1Char('-')) ? -v : v;
}

// Whether `t` ends at x `edge` (measured at its font).
inline bool endsAt(const PrintOp& t, double edge) { return std::abs(t.x + t.width - edge) < 1e-6; }

// The figure of the amount column (ending at x 940 of the slot) on line y,
// or nullptr.
inline const PrintOp* detailedAmount(const RecordingPrinter& p, int page, int slot, double y)
{
    for (const PrintOp& t : p.ops)
        if (t.kind == PrintOp::Text && t.page == page && t.y == y && endsAt(t, 1000.0 * slot + 940)) return &t;
    return nullptr;
}

// The deduction block of the statement in `slot` of `page`: the amounts of
// its rows (y 2310 to 3410) and its 控除額合計 (y 3510).
struct DeductionBlock {
    std::vector<qint64> rows;
    qint64 total = 0;
    bool hasTotal = false;
    qint64 sum() const
    {
        qint64 s = 0;
        for (qint64 v : rows) s += v;
        return s;
    }
};
inline DeductionBlock deductionBlock(const RecordingPrinter& p, int page = 1, int slot = 0)
{
    DeductionBlock b;
    for (int y = 2310; y <= 3410; y += 100)
        if (const PrintOp* t = detailedAmount(p, page, slot, y)) b.rows.push_back(printedYen(t->text));
    if (const PrintOp* t = detailedAmount(p, page, slot, 3510)) {
        b.total = printedYen(t->text);
        b.hasTotal = true;
    }
    return b;
}
