#include "UriageGraphs.h"

#include "FlexGridColor.h"
#include "GraphCanvas.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "SalesDayEntered.h"

#include <algorithm>

namespace uriage {

namespace {

// An axis label left of the frame (y upward): it ends 20 units short of the
// frame, measured at the font in use; one wider than the room between the
// box's left edge and that end prints smaller, whole inside the box, and
// none hangs below the box's bottom edge.
void axisLabel(GraphCanvas& pic, double y, const QString& text)
{
    constexpr double kGap = 20;
    const double room = -kGap - pic.ScaleLeft() - 5;
    const double size = pic.FontSize();
    for (double s = size; s > 1 && pic.TextWidth(text) > room;) pic.setFontSize(s -= 0.25);
    printAt(pic, -kGap - pic.TextWidth(text), std::max(y, pic.ScaleTop() + pic.ScaleHeight() + pic.TextHeight(text)),
            text);
    pic.setFontSize(size);
}

} // namespace

int graphElement(int k)
{
    static constexpr int kElement[4] = {7, 13, 15, 18};
    return kElement[std::clamp(k, 0, 3)];
}

int axisPlaces(int k) { return std::clamp(k, 0, 3) == 1 ? 1 : 0; }

GraphResult drawGraph(GraphCanvas& pic, const Arr<NippouDay, 31>& days, int nissu, int k, int style)
{
    pic.Cls();
    pic.setScaleWidth(2300);
    pic.setScaleHeight(-1200);
    pic.setScaleTop(1100);
    pic.setScaleLeft(-200);
    const int n = std::clamp(nissu, 0, 31);
    const int e = graphElement(k);
    GraphResult r;
    for (int d = 1; d <= n; ++d) {
        const NippouDay& day = days[static_cast<std::size_t>(d)];
        if (day.Ninzu > 0) ++r.businessDays;
        const double v = salesDayFigure(day, e);
        if (v > r.maximum) r.maximum = v;
        r.total += v;
    }
    const double m = r.maximum;
    if (m > 0) {
        const qint32 red = qbColor(12);
        const auto x = [n](int d) { return d * 2000.0 / n; };
        const auto y = [&](int d) { return salesDayFigure(days[static_cast<std::size_t>(d)], e) / m * 1000; };
        if (style == 1) {
            for (int d = 1; d <= n; ++d) pic.Line(x(d), y(d), x(d - 1), 0, red, LineKind::BoxFill);
        } else {
            for (int d = 1; d <= n; ++d) pic.Circle(x(d), y(d), 7, red);
            for (int d = 2; d <= n; ++d) pic.Line(x(d - 1), y(d - 1), x(d), y(d), red);
        }
    }
    // The frame lines stand over the series.
    const qint32 frame = rgbColor(0, 0, 192);
    pic.Line(0, 0, 2000, 0, frame);
    pic.Line(0, 0, 0, 1000, frame);
    pic.Line(2000, 0, 2000, 1000, frame);
    pic.Line(0, 1000, 2000, 1000, frame);
    pic.Line(0, 500, 10, 500, frame);
    pic.Line(1000, 10, 1000, 0, frame);
    pic.Line(2000, 500, 1990, 500, frame);
    pic.setFontSize(8);
    const int places = axisPlaces(k);
    axisLabel(pic, 980, axisFigure(m, places));
    axisLabel(pic, 30, axisFigure(0, places));
    axisLabel(pic, 490, axisFigure(Int(m * 5) / 10, places));
    pic.setFontSize(9);

    const QString pattern = QStringLiteral("###,###.0");
    r.totalText = Format(r.total, pattern);
    r.averageText = r.businessDays < 1 ? QStringLiteral("---") : Format(r.total / r.businessDays, pattern);
    return r;
}

} // namespace uriage
