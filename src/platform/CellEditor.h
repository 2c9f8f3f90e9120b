// Cell editors: the box, list or tick box a window lays over a cell for the
// clerk to change what the cell holds: a cell of a FlexGrid, or a cell of
// the window's own (a label a box lies on).
//
// openCellEditor is the one way a window opens one: the editor is laid on
// the cell's rectangle, shown on top of it and focused, and a text box (or
// an editable combo box) has its whole text selected, so the keys the clerk
// types replace what the cell held; a click inside the box, or an arrow key
// the window leaves to the box, then places the caret to change part of it.
// The window fills the editor first (its text, its choice): a text set after
// it opened is not selected. A box takes what was typed as it always does
// (TextBox: Enter, Tab, the focus leaving it).
//
// The rectangle is in the coordinates of the editor's parent; for a grid
// cell it is the cell's (FlexGrid::cellRect) wherever the editor's parent
// lies (the grid itself, or a widget holding it); a cell scrolled out of
// view gives a rectangle outside the grid's visible area.
#pragma once

#include <QRect>

class FlexGrid;
class QWidget;

void openCellEditor(QWidget* editor, const QRect& cell);
void openCellEditor(QWidget* editor, const FlexGrid* grid, int r, int c);

// Cell (r, c) of a grid in the coordinates of the editor's parent.
QRect cellRectFor(const QWidget* editor, const FlexGrid* grid, int r, int c);
// Lays an open editor on its cell again (the grid's columns fitted anew),
// changing nothing else.
void keepOverCell(QWidget* editor, const FlexGrid* grid, int r, int c);
