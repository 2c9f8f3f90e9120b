#include "PrintRules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^[-\\x{00A5}\\\\]{0,2}[0-9][0-9,.]*%?$"));
    return figure.match(text.trimmed()).hasMatch();
}

struct Rule {
    int page;
    double x, top, bottom;
};

// The texts (all, or the figures only) that run across a vertical rule.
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
    QStringList crossing;
    for (const PrintOp& t : p.ops) {
        if (t.kind != PrintOp::Text) continue;
        if (figuresOnly && !isFigure(t.text)) continue;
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

QString box(const PrintOp& t)
{
    return QStringLiteral("%1 %2..%3, %4..%5").arg(t.text).arg(t.x).arg(t.x + t.width).arg(t.y).arg(t.y + t.height);
}

// The texts (all, or those with a figure among them) that overlap another.
QStringList overlapping(const RecordingPrinter& p, bool figuresOnly)
{
    // Boxes that share an edge or less than a hundredth of a unit do not count.
    constexpr double kTouch = 0.01;
    const std::vector<PrintOp> texts = p.texts();
    QStringList found;
    for (size_t i = 0; i < texts.size(); ++i) {
        const PrintOp& a = texts[i];
        const bool aFigure = !figuresOnly || isFigure(a.text);
        // The texts come page by page.
        for (size_t j = i + 1; j < texts.size() && texts[j].page == a.page; ++j) {
            const PrintOp& b = texts[j];
            if (!aFigure && !isFigure(b.text)) continue;
            // A text printed again on itself (a heading a page repeats) is one text.
            if (a.text == b.text && a.x == b.x && a.y == b.y && a.fontSize == b.fontSize) continue;
            const double across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const double down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            if (across > kTouch && down > kTouch)
                found << QStringLiteral("%1: %2 overlaps %3").arg(a.page).arg(box(a), box(b));
        }
    }
    return found;
}

} // namespace

QStringList figuresOverlappingTexts(const RecordingPrinter& p) { return overlapping(p, true); }

QStringList textsOverlapping(const RecordingPrinter& p) { return overlapping(p, false); }

QStringList figuresCrossingRules(const RecordingPrinter& p) { return crossingRules(p, true); }

QStringList textsCrossingRules(const RecordingPrinter& p) { return crossingRules(p, false); }
