#include "CellEditor.h"

#include "FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>

QRect cellRectFor(const QWidget* editor, const FlexGrid* grid, int r, int c)
{
    const QRect cell = grid->cellRect(r, c);
    const QWidget* parent = editor->parentWidget();
    if (!parent || parent == grid) return cell;
    if (parent->isAncestorOf(grid)) return QRect(grid->mapTo(parent, cell.topLeft()), cell.size());
    return QRect(parent->mapFromGlobal(grid->mapToGlobal(cell.topLeft())), cell.size());
}

void keepOverCell(QWidget* editor, const FlexGrid* grid, int r, int c)
{
    editor->setGeometry(cellRectFor(editor, grid, r, c));
}

void openCellEditor(QWidget* editor, const FlexGrid* grid, int r, int c)
{
    openCellEditor(editor, cellRectFor(editor, grid, r, c));
}

void openCellEditor(QWidget* editor, const QRect& cell)
{
    editor->setGeometry(cell);
    editor->show();
    editor->raise();
    editor->setFocus();
    // Selected once focused: a line edit keeps its selection when the code
    // gives it the focus (a click inside it then places the caret).
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    if (line) line->selectAll();
}
