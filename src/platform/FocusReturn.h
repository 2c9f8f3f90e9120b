// The clerk goes back where he was.
//
// A message box (MsgBox.h), a window opened modally (Form::showModal) and a
// common dialog (CommonDialog.h) take the keys while they show, however
// they were opened: by a button, by a menu item clicked or chosen by its
// keys. Once one closes, the clerk is back where he was when it opened:
// his window active again, and the control that had the focus there (the
// button that asked or opened it, the box he was in, the control he left
// for the menu) focused again, a number box's figure selected
// (TextBox.h). The focus comes back as after any deactivation, so no
// GotFocus or LostFocus fires for it. A control that meanwhile went (the
// window closed), hid or was disabled gets nothing: the focus stays where
// Qt put it; one the code that opened it arms again once it is over (a
// list editor's 変更 after a refused name) gets it when the event loop takes
// over, unless the focus was moved meanwhile. What the code does once the
// box or window has closed comes after and stands: a refusal that names a
// box puts the clerk there.
#pragma once

#include <QPointer>
#include <QWidget>

class FlexGrid;

// The cell of a grid the clerk was on (the grid's current cell, or the cell
// an editor lay open over).
struct GridPlace {
    QPointer<FlexGrid> grid;
    int row = -1, col = -1;
    bool editorOpen = false; // in the cell's editor, not only on the cell
};

struct ClerkPlace {
    QPointer<QWidget> window;  // the window the clerk works in
    QPointer<QWidget> control; // the control with the focus in it, if any
    GridPlace cell;            // in a grid: his cell (no grid: none)
};

// Where the clerk is now: the active window that shows (a window closed may
// hold the activation until the system hands it on), else the innermost
// modal window, else the innermost form shown modally, else the form loaded
// last that shows; and its focused control, or, while the menu bar holds the
// keys (a window opened from a menu, by a click or by its keys), the control
// the clerk was in before (Form.h: clerkControl); and, in a grid, his cell.
ClerkPlace clerkPlace();

// Puts the clerk back at `place`: its window is activated again when
// `activate` (a box or window that was really shown took the activation),
// and its control focused when it still exists, shows and is enabled.
// A window that rebuilt its grid meanwhile (its activation on the return
// refills it) has the clerk back on his cell: the grid's row he was on
// (its rows being what the window shows in their order, the row at his
// place; a row gone, the last row there now, its neighbour) and his
// column, made current and in view, and the cell's editor opened again
// when he was in it (GridTab.h: openGridCell; a cell that takes none now:
// the grid focused, on it).
void returnTo(const ClerkPlace& place, bool activate);

// A refusal that names a box (a name already in the list): the clerk is put
// back in that box, its whole text selected, so what he types next replaces
// it; as a refused figure keeps him in its box, no GotFocus or LostFocus
// fires for it.
void backInRefusedBox(QWidget* box);
