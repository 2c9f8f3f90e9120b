#include "PrintRules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

struct Rule {
    int page;
    double x, top, bottom;
};

QStringList crossingRules(const RecordingPrinter& p, bool figuresOnly)
{
    std::vector<Rule> rules;
    for (const PrintOp& op : p.ops) {
        if (op.kind != PrintOp::Line) continue;
        const double top = std::min(op.y, op.y2), bottom = std::max(op.y, op.y2);
        if (op.lineKind == LineKind::Line) {
            if (op.x == op.x2) rules.push_back({op.page, op.x, top, bottom});
        } else {
            rules.push_back({op.page, op.x, top, bottom});
            rules.push_back({op.page, op.x2, top, bottom});
        }
    }
    static const QRegularExpression figure(QStringLiteral("^[-\\x{00A5}\\\\]{0,2}[0-9][0-9,.]*%?$"));
    QStringList crossing;
    for (const PrintOp& t : p.ops) {
        if (t.kind != PrintOp::Text || (figuresOnly && !figure.match(t.text.trimmed()).hasMatch())) continue;
        const double end = t.x + t.width;
        for (const Rule& r : rules)
            if (r.page == t.page && t.y >= r.top && t.y < r.bottom && r.x > t.x && r.x < end)
                crossing << QStringLiteral("%1: %2 %3..%4 crosses rule %5")
                                .arg(t.page)
                                .arg(t.text)
                                .arg(t.x)
                                .arg(end)
                                .arg(r.x);
    }
    return crossing;
}

} // namespace

QStringList figuresCrossingRules(const RecordingPrinter& p) { return crossingRules(p, true); }

QStringList textsCrossingRules(const RecordingPrinter& p) { return crossingRules(p, false); }
