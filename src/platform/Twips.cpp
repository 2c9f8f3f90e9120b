/*
 * Converts between twips and pixels, each axis by its own DPI, which is asked of the primary
 * screen at every call.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

QScreen* screen()
{
    return qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
}
} // namespace

double screenDpiX()
{
    QScreen* s = screen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double screenDpiY()
{
    QScreen* s = screen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

int twipsToPixelsX(double twips) { return int(std::lround(twips * screenDpiX() / kTwipsPerInch)); }
int twipsToPixelsY(double twips) { return int(std::lround(twips * screenDpiY() / kTwipsPerInch)); }
double pixelsToTwipsX(double pixels) { return pixels * kTwipsPerInch / screenDpiX(); }
double pixelsToTwipsY(double pixels) { return pixels * kTwipsPerInch / screenDpiY(); }

QRect twipsRect(double left, double top, double width, double height)
{
    const int x = twipsToPixelsX(left);
    const int y = twipsToPixelsY(top);
    // Both edges are rounded and the size is their difference, so rectangles that touch in twips
    // touch in pixels: at 96 DPI, left 20 and width 20 give edges 1 and 3, a width of 2, though 20
    // twips alone round to 1.
    return QRect(x, y, twipsToPixelsX(left + width) - x, twipsToPixelsY(top + height) - y);
}
