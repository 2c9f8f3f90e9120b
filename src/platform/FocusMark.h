// The mark of the focus, one rule for every control: a frame two pixels
// wide along the control's own edge, in a colour that stands out (3:1 by
// the colours' relative luminance, the contrast a mark needs to be seen)
// from the window's own background around the control. Of the palette's
// highlight, black, white and yellow, the first that stands out from the
// background and from the control's own colours alike; where none does (a
// white box, or a grey button, on the bank list's blue), the one of those
// standing out from the background that lies farthest in colour from the
// control's own (yellow there), so the frame is seen round the control and
// as a change of its edge.
// A grid's current cell is framed within the grid, on the cell's colour.
//
// The controls the platform draws itself (a box, a list, a grid's current
// cell, a label or spin bar the clerk stands on, a note) draw the mark in
// their own painting (a list and a note over their frame as well, by the
// rule below). The controls the style draws (a button, a picker, a tick box
// or option, a row of tabs) have it drawn over them, by one
// application-wide rule installed as the application starts
// (installFocusMarks): the style's own mark of the focus, a hair's width in
// a colour of its own, is not relied on.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>

class QPainter;
class QWidget;

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double colourContrast(const QColor& a, const QColor& b);

// The colour of the mark of a control whose own colours under the mark are
// `own` (a list's ground and its chosen entry's highlight), on a window
// whose background around it is `around`, the palette's highlight offered
// first.
QColor focusMarkColour(const QColor& highlight, const QList<QColor>& own, const QColor& around);

// The colour around a control: the background of the nearest of its
// parents that paints one (its window at last).
QColor colourAround(const QWidget* control);

// The mark drawn just inside `r` (its outer edge on r's edge) of
// `control`, whose own colours there are `own`, on `around`: the colour
// round the control (colourAround) for a mark along its edge, the cell's
// own for a grid's cell.
void drawFocusMark(QPainter& p, const QRect& r, const QWidget* control, const QList<QColor>& own,
                   const QColor& around);

// Installs the mark over the controls the style draws, for the whole
// application (once; later calls do nothing). Every program that uses the
// controls has it from its start.
void installFocusMarks();
