// Cell editors: the box, list or tick box a window lays over a cell for the
// clerk to change what the cell holds: a cell of a FlexGrid, or a cell of
// the window's own (a label a box lies on).
//
// openCellEditor is the one way a window opens one: the editor is laid on
// the cell's rectangle, shown on top of it and focused, and a text box (or
// an editable combo box) has its whole text selected, so the keys the clerk
// types replace what the cell held; a click inside the box, or an arrow key
// the window leaves to the box, then places the caret to change part of it.
// The window fills the editor first (its text, its choice); a figure set
// into a number box after it opened is selected too (TextBox), a text box's
// text is not. A box takes what was typed as it always does (TextBox: Enter,
// Tab, the focus leaving it).
//
// An editor opened so stays a cell editor through its whole life, as a
// spreadsheet's cell does (TextBox and ComboBox, Controls.h):
//   - each key it gets is handled once: by the grid rule (GridTab.h: Tab,
//     Shift+Tab, Up and Down in the editor of a grid's cell), or by the
//     editor and its window's KeyDown, never also by the grid or window
//     under it (a key neither uses moves nothing);
//   - Tab and Shift+Tab take what the editor holds, then move as the grid
//     rule says (GridTab.h: the editor of a grid's cell, with Up and Down
//     too, out of the grid past its last or first editable cell; over a
//     grid without the rule Tab does what Enter does and Shift+Tab stays),
//     or, over a cell of no grid (a label), on in the window's Tab order
//     from the cell's place (TabChain.h);
//   - Escape puts back what the editor showed before the edit (a text box's
//     text, a picker's choice, a tick box's tick as the window filled it)
//     and takes nothing, then closes it (closeCellEditor);
//   - hidden by its window in any way while it holds the focus, it gives the
//     focus to its cell (editorHome), never to another control or to none;
//   - over a grid's cell, it closes once the focus goes from the grid to
//     another control of the window (a click, the program, a key that
//     passes it on), what it holds taken as the focus left it (a refused
//     figure keeps the clerk in it): no editor stays drawn on a grid
//     without the focus. A command button clicked takes the focus only for
//     its click (Form.h): the editor stays, the clerk's place;
//   - Left and Right in a tick box move nothing (the grid rule's Up and
//     Down move the row);
//   - after Enter (or any take that leaves it open) its figure is selected
//     again, and the next click into it selects the figure, so what the
//     clerk types replaces it.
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
// Over cell (r, c) of a grid, laid on a rectangle of the window's own (one a
// little taller or wider than the cell, in the editor parent's coordinates).
void openCellEditor(QWidget* editor, const FlexGrid* grid, int r, int c, const QRect& rect);
// Over cell (r, c) of a sheet of the window's own that has the grid rule
// (GridTab.h: boxes laid over labels), laid on `rect`.
void openCellEditor(QWidget* editor, const QRect& rect, QWidget* sheet, int r, int c);

// The grid (or sheet) and the cell an editor was last opened on; no sheet
// for an editor opened over a rectangle alone.
struct EditorCell {
    QWidget* sheet = nullptr;
    int row = -1, col = -1;
};
EditorCell editorCell(const QWidget* editor);

// Cell (r, c) of a grid in the coordinates of the editor's parent.
QRect cellRectFor(const QWidget* editor, const FlexGrid* grid, int r, int c);
// Lays an open editor on its cell again (the grid's columns fitted anew),
// changing nothing else.
void keepOverCell(QWidget* editor, const FlexGrid* grid, int r, int c);

// Whether openCellEditor ever opened w.
bool isCellEditor(const QWidget* w);
// How many times openCellEditor opened w: a key handler that reopened its
// editor (on another cell) has handled the key.
int cellEditorOpenings(const QWidget* w);
// Closes a cell editor: the focus goes to what the cell lies on
// (editorHome), so a window that puts its editors away when they lose the
// focus does so, and the editor is hidden.
void closeCellEditor(QWidget* editor);
// What a cell editor's cell lies on, the stop the clerk stands on once it
// closes: the grid; for a sheet's cell its place (its label, GridTab.h);
// for a box standing in a label's place in the Tab order that label
// (TabChain.h); else the editor's parent. An editor hidden in any other
// way while it holds the focus (the window putting it away, refilling the
// grid, a row gone) gives the focus there too, so the grid's keys go on
// working (arrows, Escape, a figure typed).
QWidget* editorHome(const QWidget* editor);
