/*
 * Packs red, green and blue into one number and unpacks it again; palette colours take the same
 * packing.
 */
#include "FlexGridColor.h"

namespace {
struct Rgb { int r, g, b; };
constexpr Rgb kPalette[16] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};
} // namespace

qint32 rgbColor(int red, int green, int blue)
{
    // The masks wrap a channel instead of clamping it: 256 becomes 0.
    return qint32((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

qint32 qbColor(int index)
{
    // % keeps the sign, so -1 gives -1, then 15: no negative subscript.
    const Rgb& c = kPalette[((index % 16) + 16) % 16];
    return rgbColor(c.r, c.g, c.b);
}

QColor colorFromNumber(qint32 number)
{
    // Bits above the low 24 are ignored.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}
