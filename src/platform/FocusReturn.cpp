#include "FocusReturn.h"

#include "CellEditor.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "TextBox.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>

namespace {

// The grid cell the clerk is on in `control`: a grid's current cell, or the
// cell of a grid an editor lies open over.
GridPlace cellOf(QWidget* control)
{
    if (auto* grid = qobject_cast<FlexGrid*>(control)) return {grid, grid->Row(), grid->Col(), false};
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (!isCellEditor(w)) continue;
        const EditorCell at = editorCell(w);
        auto* grid = qobject_cast<FlexGrid*>(at.sheet);
        if (grid && w->isVisible()) return {grid, at.row, at.col, true};
        break;
    }
    return {};
}

} // namespace

ClerkPlace clerkPlace()
{
    QWidget* w = QApplication::activeWindow();
    // A window that closed keeps the activation until the system hands it
    // on (a dialog just returned, not yet gone): the clerk is not there.
    if (w && !w->isVisible()) w = nullptr;
    if (!w) w = QApplication::activeModalWidget();
    if (!w) w = dynamic_cast<QWidget*>(FormBase::activeForm());
    if (!w) {
        // The activation has not come back yet (a box just closed): the
        // window loaded last that shows.
        const QList<FormBase*> forms = FormBase::loadedForms();
        for (auto f = forms.rbegin(); f != forms.rend() && !w; ++f)
            if (auto* fw = dynamic_cast<QWidget*>(*f); fw && fw->isVisible()) w = fw;
    }
    if (w) w = w->window();
    QWidget* control = w ? w->focusWidget() : nullptr;
    // A window opened from a menu: the menu bar holds the keys only while
    // its menu is worked; the clerk is in the control they go back to.
    if (qobject_cast<QMenuBar*>(control))
        if (const auto* form = dynamic_cast<FormBase*>(w)) control = form->clerkControl();
    return {w, control, cellOf(control)};
}

namespace {

// The latest placing of the clerk in a window (a return, a refusal naming a
// box): a return still waiting for the event loop stands only while it is
// the latest.
const char* const kPlacing = "clerkPlacing";

int newPlacing(QWidget* window)
{
    static int placings = 0;
    window->setProperty(kPlacing, ++placings);
    return placings;
}

// The control gets the focus back when it still exists, shows and is
// enabled in its window.
void focusAgain(const ClerkPlace& place)
{
    QWidget* w = place.window;
    QWidget* c = place.control;
    if (!w || !c || c->window() != w || !w->isVisible() || !c->isVisible() || !c->isEnabled()) return;
    if (w->focusWidget() != c || (QApplication::activeWindow() == w && QApplication::focusWidget() != c))
        c->setFocus(Qt::ActiveWindowFocusReason);
}

// The clerk back on his grid cell when the window rebuilt the grid
// meanwhile (the editor he was in put away, the current cell moved).
void backOnCell(const ClerkPlace& place)
{
    const GridPlace& at = place.cell;
    FlexGrid* grid = at.grid;
    if (!grid || grid->window() != place.window || !grid->isVisible() || !grid->isEnabled()) return;
    QWidget* editor = at.editorOpen ? place.control.data() : nullptr;
    if (at.editorOpen) {
        const EditorCell open = editorCell(editor);
        if (editor && editor->isVisible() && open.sheet == grid && open.row == at.row && open.col == at.col) return;
    } else if (grid->Row() == at.row && grid->Col() == at.col) {
        return;
    }
    if (grid->Rows() <= grid->FixedRows() || grid->Cols() <= 0) return;
    const int r = std::clamp(at.row, grid->FixedRows(), grid->Rows() - 1);
    const int c = std::clamp(at.col, 0, grid->Cols() - 1);
    if (at.editorOpen && openGridCell(grid, r, c)) return;
    grid->setRow(r);
    grid->setCol(c);
    grid->ensureVisible(r, c);
    // His editor is gone: he stands on its cell.
    if (at.editorOpen && !(editor && editor->isVisible())) grid->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void returnTo(const ClerkPlace& place, bool activate)
{
    QWidget* w = place.window;
    if (!w || !w->isVisible()) return;
    if (activate && QApplication::activeWindow() != w) w->activateWindow();
    backOnCell(place);
    const QWidget* before = w->focusWidget();
    focusAgain(place);
    const QPointer<QWidget> standing = w->focusWidget();
    if (standing == place.control) {
        // Put back: the latest placing. (Found there, it leaves a return
        // still waiting as it was.)
        if (standing != before) newPlacing(w);
        return;
    }
    // The code that opened the box or window may arm the control again
    // once it is over (a list editor's buttons after a refused name): one
    // more try as the event loop takes over, unless the clerk was placed
    // meanwhile (a refusal that names a box) or the focus moved.
    const int placing = newPlacing(w);
    QTimer::singleShot(0, w, [place, standing, placing] {
        QWidget* window = place.window;
        if (window && window->property(kPlacing).toInt() == placing && window->focusWidget() == standing)
            focusAgain(place);
    });
}

void backInRefusedBox(QWidget* box)
{
    if (!box || !box->isVisible() || !box->isEnabled()) return;
    newPlacing(box->window());
    if (QApplication::focusWidget() != box) box->setFocus(Qt::ActiveWindowFocusReason);
    if (auto* t = qobject_cast<TextBox*>(box)) t->selectFigure();
    else if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
}
