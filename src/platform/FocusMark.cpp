#include "FocusMark.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kSeenContrast = 3.0;

double channel(double v)
{
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

double colourContrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusMarkColour(const QColor& highlight, const QColor& under)
{
    if (colourContrast(highlight, under) >= kSeenContrast) return highlight;
    const QColor black(Qt::black), white(Qt::white);
    return colourContrast(black, under) >= colourContrast(white, under) ? black : white;
}

void drawFocusMark(QPainter& p, const QRect& r, const QColor& highlight, const QColor& under)
{
    p.save();
    p.setPen(QPen(focusMarkColour(highlight, under), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.restore();
}
