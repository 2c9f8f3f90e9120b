// The mark of the focus the platform's own controls draw (a box, a list, a
// grid's current cell, a label or spin bar the clerk stands on): a frame two
// pixels wide inside the control, drawn in a colour that stands out from
// the colour it is drawn on, whatever the window's or the cell's colour:
// the palette's highlight where it contrasts enough with that colour (3:1,
// the contrast a mark needs to be seen), else black or white, whichever
// contrasts more.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double colourContrast(const QColor& a, const QColor& b);
// The colour of the mark drawn on `under`, the palette's highlight offered
// first.
QColor focusMarkColour(const QColor& highlight, const QColor& under);
// The mark drawn just inside `r` (its outer edge on r's edge).
void drawFocusMark(QPainter& p, const QRect& r, const QColor& highlight, const QColor& under);
