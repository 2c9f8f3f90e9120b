#include "GridTab.h"

#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <optional>

namespace {

const char* const kRuleName = "lumoraGridRule";
const char* const kKeysName = "lumoraEditorKeys";

enum class Move { Next, Previous, Up, Down };

bool plainKey(const QKeyEvent* k) { return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)); }

// Tab or Shift+Tab: Next or Previous; none for another key.
std::optional<Move> tabMove(const QKeyEvent* k)
{
    if (!plainKey(k)) return std::nullopt;
    if (k->key() == Qt::Key_Backtab) return Move::Previous;
    if (k->key() == Qt::Key_Tab) return k->modifiers() & Qt::ShiftModifier ? Move::Previous : Move::Next;
    return std::nullopt;
}

// Takes what the editor holds; false when a typed number was refused (the
// box shows what it held).
bool takeEditor(QWidget* editor)
{
    if (auto* t = qobject_cast<TextBox*>(editor)) return t->applyTyped();
    if (auto* c = qobject_cast<ComboBox*>(editor)) c->takeChoice();
    return true;
}

// The editor stays over its cell, focused, its figure selected.
void keepEditor(QWidget* editor, FlexGrid* grid)
{
    if (editor->isVisible()) {
        if (editor->window() && editor->window()->focusWidget() != editor) editor->setFocus(Qt::OtherFocusReason);
        if (auto* t = qobject_cast<TextBox*>(editor)) t->selectFigure();
    } else if (grid) {
        grid->setFocus(Qt::OtherFocusReason); // the window put it away: the grid keeps the keys
    }
}

class GridRule : public QObject {
public:
    GridRule(QWidget* sheet, std::function<int()> rows, std::function<int()> cols)
        : QObject(sheet), m_sheet(sheet), m_grid(qobject_cast<FlexGrid*>(sheet)), m_rows(std::move(rows)),
          m_cols(std::move(cols))
    {
        setObjectName(QString::fromLatin1(kRuleName));
        if (m_grid) m_grid->installEventFilter(this);
    }
    void setCells(GridCells cells) { m_cells = std::move(cells); }

    // A key the rule takes in the editor of cell (r, c).
    void editorKey(QWidget* editor, int r, int c, Move m)
    {
        if (!takeEditor(editor)) {
            keepEditor(editor, m_grid);
            return;
        }
        moveOn(editor, r, c, m);
    }

    // From the editor of cell (r, c), its figure taken.
    void moveOn(QWidget* editor, int r, int c, Move m)
    {
        if ((m == Move::Up || m == Move::Down) && m_cells.rowStep && m_cells.rowStep(r, c, m == Move::Up ? -1 : 1))
            return;
        if (m_cells.settle) std::tie(r, c) = m_cells.settle(r, c);
        const std::optional<std::pair<int, int>> to = find(r, c, m);
        if (!to) {
            keepEditor(editor, m_grid);
            return;
        }
        go(to->first, to->second);
    }

protected:
    // The grid's own keys, while it has the focus itself (no editor open).
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_grid || e->type() != QEvent::KeyPress || !m_grid->hasFocus()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const int r = m_grid->Row(), c = m_grid->Col();
        if (const std::optional<Move> m = tabMove(k)) {
            const std::optional<std::pair<int, int>> to = find(r, c, *m);
            if (!to) return false; // nothing to edit that way: the focus moves on
            go(to->first, to->second);
            return true;
        }
        if (plainKey(k) && isFigureKey(k->text()) && editable(r, c)) {
            go(r, c);
            QWidget* f = m_grid->window()->focusWidget();
            auto* combo = qobject_cast<QComboBox*>(f);
            if (f && f != m_grid && (qobject_cast<QLineEdit*>(f) || (combo && combo->isEditable()))) {
                QKeyEvent first(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
                QApplication::sendEvent(f, &first);
            }
            return true;
        }
        return false;
    }

private:
    bool editable(int r, int c) const
    {
        return r >= 0 && c >= 0 && r < m_rows() && c < m_cols() && m_cells.editable && m_cells.editable(r, c);
    }

    std::optional<std::pair<int, int>> find(int r, int c, Move m) const
    {
        const int rows = m_rows(), cols = m_cols();
        switch (m) {
        case Move::Next:
            for (int rr = r, cc = c + 1; rr < rows; ++rr, cc = 0)
                for (; cc < cols; ++cc)
                    if (editable(rr, cc)) return std::pair{rr, cc};
            break;
        case Move::Previous:
            for (int rr = r, cc = c - 1; rr >= 0; --rr, cc = cols - 1)
                for (; cc >= 0; --cc)
                    if (editable(rr, cc)) return std::pair{rr, cc};
            break;
        case Move::Up:
            for (int rr = r - 1; rr >= 0; --rr)
                if (editable(rr, c)) return std::pair{rr, c};
            break;
        case Move::Down:
            for (int rr = r + 1; rr < rows; ++rr)
                if (editable(rr, c)) return std::pair{rr, c};
            break;
        }
        return std::nullopt;
    }

    // The cell made current and in view, then its editor opened.
    void go(int r, int c)
    {
        if (m_grid) {
            // The editor left gives the focus to its grid first, as when it
            // closes, so nothing else in the window takes it meanwhile.
            if (QWidget* f = m_grid->window()->focusWidget(); f && f != m_grid && m_grid->isAncestorOf(f))
                m_grid->setFocus(Qt::OtherFocusReason);
            m_grid->setRow(r);
            m_grid->setCol(c);
            m_grid->ensureVisible(r, c);
            m_grid->setRow(r);
            m_grid->setCol(c);
        }
        if (m_cells.open) m_cells.open(r, c);
    }

    QPointer<QWidget> m_sheet;
    FlexGrid* m_grid;
    std::function<int()> m_rows, m_cols;
    GridCells m_cells;
};

GridRule* ruleOf(const QWidget* sheet)
{
    if (!sheet) return nullptr;
    return static_cast<GridRule*>(
        sheet->findChild<QObject*>(QString::fromLatin1(kRuleName), Qt::FindDirectChildrenOnly));
}

void setRule(QWidget* sheet, std::function<int()> rows, std::function<int()> cols, GridCells cells)
{
    GridRule* rule = ruleOf(sheet);
    if (!rule) rule = new GridRule(sheet, std::move(rows), std::move(cols));
    rule->setCells(std::move(cells));
}

// The keys of one cell editor (installed once, by openCellEditor).
class EditorKeys : public QObject {
public:
    explicit EditorKeys(QWidget* editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(QString::fromLatin1(kKeysName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        const EditorCell cell = editorCell(m_editor);
        GridRule* rule = ruleOf(cell.sheet);
        if (const std::optional<Move> m = tabMove(k)) {
            if (rule) rule->editorKey(m_editor, cell.row, cell.col, *m);
            else tabWithoutRule(*m == Move::Next, cell.sheet != nullptr);
            return true;
        }
        // A picker too: Up and Down move the row, never its choice (its
        // list opens by Alt+Down or F4).
        const bool upDown = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        if (rule && upDown && plainKey(k) && !(k->modifiers() & Qt::ShiftModifier)) {
            rule->editorKey(m_editor, cell.row, cell.col, k->key() == Qt::Key_Up ? Move::Up : Move::Down);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // An editor over a cell of no grid: Tab and Shift+Tab take what it
    // holds, then go on in the window's Tab order from the cell's place
    // (TabChain.h). Over a grid without the rule, Tab does what Enter does
    // and Shift+Tab takes and stays.
    void tabWithoutRule(bool forward, bool overGrid)
    {
        if (!takeEditor(m_editor)) {
            keepEditor(m_editor, nullptr);
            return;
        }
        if (!overGrid) {
            tabOn(m_editor, forward);
        } else if (forward) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(m_editor, &enter);
        } else if (auto* t = qobject_cast<TextBox*>(m_editor)) {
            t->selectFigure();
        }
    }

    QWidget* m_editor;
};

} // namespace

void useGridRule(FlexGrid* grid, GridCells cells)
{
    if (!grid) return;
    setRule(grid, [grid] { return grid->Rows(); }, [grid] { return grid->Cols(); }, std::move(cells));
}

void useGridRule(QWidget* sheet, int rows, int cols, GridCells cells)
{
    if (!sheet) return;
    setRule(sheet, [rows] { return rows; }, [cols] { return cols; }, std::move(cells));
}

void openNextCell(QWidget* editor)
{
    const EditorCell cell = editorCell(editor);
    if (GridRule* rule = ruleOf(cell.sheet)) rule->moveOn(editor, cell.row, cell.col, Move::Next);
}

bool hasGridRule(const QWidget* sheet) { return ruleOf(sheet) != nullptr; }

void watchEditorKeys(QWidget* editor)
{
    if (!editor || editor->findChild<QObject*>(QString::fromLatin1(kKeysName), Qt::FindDirectChildrenOnly)) return;
    auto* keys = new EditorKeys(editor);
    editor->installEventFilter(keys);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(keys);
}

bool isFigureKey(const QString& text)
{
    if (text.size() != 1) return false;
    const QString half = halfWidthNumberText(text);
    return half.size() == 1 && QStringLiteral("0123456789+-.").contains(half[0]);
}
