// The grid rule: the keys of every grid whose cells a clerk edits, one rule
// for all of them, as a spreadsheet's.
//
// A window tells the rule, once per grid, which cells take an editor and how
// it opens the editor of a cell (GridCells); the rule does the rest. The
// grid is a FlexGrid, or a sheet of the window's own (boxes laid over
// labels) counted in rows and columns. An editor belongs to the grid it was
// opened on (openCellEditor with the grid, or the sheet, and the cell:
// CellEditor.h).
//
// A grid is one stop in its window's Tab order (TabChain.h), a sheet at the
// place of its cell (0, 0) (GridCells::place). Into it and out of it:
//   - Tab reaching the grid opens its first editable cell, Shift+Tab
//     reaching it from the stop after it opens its last (enterGrid); a grid
//     with no editable cell is focused itself.
//   - Tab past its last editable cell and Shift+Tab before its first take
//     what the editor holds, close the editor and go on to the window's next
//     (previous) stop; Ctrl+Tab and Ctrl+Shift+Tab do the same from any
//     cell, open or not. A refused figure keeps the clerk in the cell.
// In an open cell editor:
//   - Tab and Shift+Tab take what the editor holds (a text box's typed
//     number, a picker's choice), then open the next (previous) editable
//     cell: along the row, then on to the first (last) editable cell of the
//     next (previous) row; past the grid's last (first) editable cell the
//     clerk leaves the grid (above).
//   - Up and Down (in every editor, a picker too: its choice never moves by
//     them; its list opens by Alt+Down or F4, ComboBox.h) take what the
//     editor holds, then open the nearest editable cell of the same column
//     in the rows above (below); where there is none the editor stays, its
//     figure selected. The arrows never open a tick box: onto a tick cell
//     (GridCells::tick) the editor closes and the clerk stands on the cell
//     (Space ticks it, F2 opens its box). A window whose own row move is
//     named for a grid (rowStep: a move with limits of its own) has that
//     move instead.
//   - A refused figure stops the key there: the editor stays over its cell,
//     showing what it held, its figure selected.
//   - Every other key is the editor's and its window's (KeyDown): Enter as
//     the window gives it, Left and Right placing the caret, Escape putting
//     back and closing the editor, the clerk on its cell (CellEditor.h).
//     Each key is handled once: a key the rule takes reaches neither the
//     window's KeyDown nor the grid.
// With the grid itself focused (no editor open; a FlexGrid, or the label
// of a sheet's cell the clerk stands on once its editor closed):
//   - Tab and Shift+Tab move the current cell to the next (previous)
//     editable cell and open its editor; with no editable cell that way the
//     focus goes on to the window's next (previous) stop;
//   - the arrows move the current cell one cell (FlexGrid); on a sheet's
//     label Up and Down open the nearest editable cell above (below), Enter
//     opens the cell (on a FlexGrid Enter is the window's, as each grid
//     keeps it);
//   - F2 opens the editor of the editable cell the clerk stands on, as a
//     spreadsheet's F2 does; Alt+Down or F4 opens it too, and a picker's
//     list with it, however the clerk came onto the cell (an arrow, Escape
//     from its editor, a click);
//   - Space on a tick cell (GridCells::tick) ticks or unticks it as a click
//     on its tick box does: the tick box opens over the cell and is
//     clicked, so the clerk is in it (Space again, Escape putting back the
//     tick the cell had);
//   - Space or Enter on a mark cell (GridCells::mark) sets or clears it as a
//     click on it does (the cell's open), the clerk staying on it;
//   - a figure typed (a digit, a sign or a point, half- or full-width, or
//     the input method's minus) on an editable current cell opens its editor
//     with that key as the first character of the new figure: the editor
//     opens with its figure selected, so the key replaces it.
// The rule scrolls the cell it moves to into view before the editor opens.
// The keys that act on a cell (Up and Down in an editor, F2, F4, Alt+Down,
// Space, Enter on a mark, a figure typed) choose its row, as does a change
// the clerk makes in an editor over it; Tab, Shift+Tab and Enter's walk
// onto another row choose none (FlexGrid.h: the chosen row).
// A grid with the rule is a stop only while it has a cell the keys stop on
// (gridHasStop): a table of headings alone, or one whose rows take no
// figure now, is passed over, so no stop rests on a heading.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

class FlexGrid;
class QKeyEvent;

struct GridCells {
    GridCells() = default;
    GridCells(std::function<bool(int r, int c)> e, std::function<void(int r, int c)> o)
        : editable(std::move(e)), open(std::move(o))
    {
    }
    // Whether cell (r, c) takes an editor now (a row beyond what the window
    // holds, a total, a column of computed figures does not).
    std::function<bool(int r, int c)> editable;
    // Opens the editor of cell (r, c); for a FlexGrid the grid's current
    // cell is (r, c) already.
    std::function<void(int r, int c)> open;
    // Optional: Up (step -1) and Down (+1) in the editor of cell (r, c) as the
    // window names them (a move with limits of its own): true when the
    // window's move stands for that cell (where its limits stop it too), and
    // the rule then moves nothing itself; false leaves the key to the rule.
    std::function<bool(int r, int c, int step)> rowStep;
    // Optional: whether cell (r, c) is a tick (its editor a tick box), which
    // Space on the cell ticks or unticks.
    std::function<bool(int r, int c)> tick;
    // Optional: whether cell (r, c) is a mark: a cell a click sets or clears
    // with no editor (open does what the click does). Tab and Shift+Tab stop
    // on it as on an editable cell, any editor closed and the clerk on the
    // cell itself; Space and Enter there set or clear it (open).
    std::function<bool(int r, int c)> mark;
    // Optional: where the cell edited stands once its figure is taken (a
    // table that keeps its rows in order moves the row); by default where it
    // was.
    std::function<std::pair<int, int>(int r, int c)> settle;
    // A sheet's (never a FlexGrid's): the widget cell (r, c) lies on (its
    // label), where the clerk stands once the cell's editor closes, as on a
    // grid's current cell. The place of cell (0, 0) is the sheet's stop in
    // the window's Tab order. Asked for every cell when the rule is set.
    std::function<QWidget*(int r, int c)> place;
};

// The rule for a FlexGrid's cells.
void useGridRule(FlexGrid* grid, GridCells cells);
// The rule for a sheet of the window's own, `rows` x `cols` cells.
void useGridRule(QWidget* sheet, int rows, int cols, GridCells cells);
// The next editable cell of the editor's grid opened, the editor's figure
// taken: for a window whose Enter walks the cells (its KeyDown, after the
// editor took the figure at Enter). Enter never leaves the grid: past its
// last editable cell the editor stays.
void openNextCell(QWidget* editor);
// Whether a grid or sheet has the rule.
bool hasGridRule(const QWidget* sheet);
// Whether a grid or sheet with the rule has a cell the keys stop on now (an
// editable cell or a mark); false without the rule. A grid with the rule
// and none is no stop of its window's Tab order (TabChain.h).
bool gridHasStop(const QWidget* sheet);
// Whether cell (r, c) of a grid or sheet with the rule is one the keys stop
// on now.
bool isGridStop(const QWidget* sheet, int r, int c);
// Cell (r, c) of a grid with the rule made current and in view and its
// editor opened, as F2 on it opens it (the clerk put back in a cell he was
// editing: FocusReturn.h); false, nothing done, when the cell takes no
// editor now or the grid has no rule.
bool openGridCell(FlexGrid* grid, int r, int c);
// Tab (forward) or Shift+Tab reaching `stop`: a FlexGrid with the rule is
// focused and its first (last) editable cell opened; false for any other
// widget. TabChain's walk asks it of every stop it reaches.
bool enterGrid(QWidget* stop, bool forward);
// The widget cell (r, c) of a sheet lies on (GridCells::place); none for a
// FlexGrid or a sheet without places.
QWidget* sheetCellPlace(const QWidget* sheet, int r, int c);

// The keys of a cell editor: the rule of the grid it was opened on; for an
// editor over a cell of no grid (a label), Tab and Shift+Tab (Ctrl+Tab and
// Ctrl+Shift+Tab alike) going on in the window's Tab order from the cell's
// place (TabChain.h), its figure taken first; over a grid without the rule,
// Tab doing what Enter does (Shift+Tab stays). openCellEditor sets this on
// every editor it opens.
void watchEditorKeys(QWidget* editor);

// Whether a key's text is a figure's first character: a digit, a sign or a
// point (half- or full-width) or the input method's minus.
bool isFigureKey(const QString& text);
// A figure key typed on a cell (or a label) that opened its box goes on into
// the box now focused in `window` (a text box, an editable picker) as the
// first character of the new figure.
void typeIntoOpenedBox(QWidget* window, const QKeyEvent* k);
