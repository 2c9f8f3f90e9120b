// Colour numbers, as the windows give them to the grid, the graph canvases
// and the printer: a number &H00BBGGRR (red in the low byte). qbColor(i)
// gives the number of colour i of the 16-colour palette:
//   0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 yellow (brown),
//   7 white (light grey), 8 grey, 9 light blue, 10 light green,
//   11 light cyan, 12 light red, 13 light magenta, 14 light yellow,
//   15 bright white.
#pragma once

#include <QColor>
#include <QtGlobal>

// Colour number of palette index 0..15 (an index outside is taken modulo 16).
qint32 qbColor(int index);
// Colour number of red, green and blue (0..255 each).
qint32 rgbColor(int red, int green, int blue);
// The QColor of a colour number.
QColor colorFromNumber(qint32 number);
