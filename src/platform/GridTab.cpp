#include "GridTab.h"

#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <optional>
#include <vector>

namespace {

const char* const kRuleName = "lumoraGridRule";
const char* const kKeysName = "lumoraEditorKeys";

enum class Move { Next, Previous, Up, Down };

// What a move does to the grid's chosen row (FlexGrid.h): the clerk's
// choice (an arrow, a key that acts on the cell), a walk by Tab or Enter
// that chooses no row it comes onto, or nothing (the clerk put back).
enum class Choice { Choose, Walk, Keep };

Choice choiceOf(Move m) { return m == Move::Up || m == Move::Down ? Choice::Choose : Choice::Walk; }

bool plainKey(const QKeyEvent* k) { return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)); }

// Tab or Shift+Tab: Next or Previous; with Ctrl, the same out of the grid
// (leave). None for another key.
struct TabKey {
    Move move;
    bool leave;
};
std::optional<TabKey> tabKey(const QKeyEvent* k)
{
    if (k->modifiers() & Qt::AltModifier) return std::nullopt;
    const bool ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
    if (k->key() == Qt::Key_Backtab) return TabKey{Move::Previous, ctrl};
    if (k->key() == Qt::Key_Tab)
        return TabKey{k->modifiers() & Qt::ShiftModifier ? Move::Previous : Move::Next, ctrl};
    return std::nullopt;
}

bool upDownKey(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && plainKey(k) &&
           !(k->modifiers() & Qt::ShiftModifier);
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
        if (m_grid) {
            m_grid->installEventFilter(this);
            m_stop = m_grid;
        }
    }
    void setCells(GridCells cells)
    {
        m_cells = std::move(cells);
        if (!m_grid) placeCells();
    }
    bool isFlexGrid() const { return m_grid != nullptr; }

    // The place of a sheet's cell (GridCells::place, as asked when the rule
    // was set: the window may be going); none for a FlexGrid.
    QWidget* placeOf(int r, int c) const
    {
        const int cols = m_cols();
        if (m_grid || r < 0 || c < 0 || c >= cols || size_t(r) * size_t(cols) + size_t(c) >= m_placeAt.size())
            return nullptr;
        return m_placeAt[size_t(r) * size_t(cols) + size_t(c)];
    }

    // A key the rule takes in the editor of cell (r, c); `leave`: Ctrl+Tab
    // or Ctrl+Shift+Tab, out of the grid from any cell.
    void editorKey(QWidget* editor, int r, int c, Move m, bool leave)
    {
        if (!takeEditor(editor)) {
            keepEditor(editor, m_grid);
            return;
        }
        if (leave) leaveGrid(editor, m == Move::Next);
        else moveOn(editor, r, c, m, true);
    }

    // From the editor of cell (r, c), its figure taken. Past the last (first)
    // editable cell Tab (Shift+Tab) leaves the grid when `leaveAtEnd`; else,
    // and for Up and Down, the editor stays.
    void moveOn(QWidget* editor, int r, int c, Move m, bool leaveAtEnd)
    {
        if ((m == Move::Up || m == Move::Down) && m_cells.rowStep && m_cells.rowStep(r, c, m == Move::Up ? -1 : 1)) {
            // The window's own move: the row it came onto is the clerk's
            // choice, as the rule's Up and Down make it.
            if (m_grid) m_grid->setChosenRow(m_grid->Row());
            return;
        }
        if (m_cells.settle) std::tie(r, c) = m_cells.settle(r, c);
        if (const std::optional<std::pair<int, int>> to = find(r, c, m)) {
            if ((m == Move::Up || m == Move::Down) && isTick(to->first, to->second)) standOn(editor, *to);
            else go(to->first, to->second, choiceOf(m));
        } else if (leaveAtEnd && m_stop && (m == Move::Next || m == Move::Previous)) {
            leaveGrid(editor, m == Move::Next);
        } else {
            keepEditor(editor, m_grid);
        }
    }

    // Cell (r, c) opened as the clerk's keys open it (made current, in
    // view, its editor opened); false, and nothing done, when it takes no
    // editor now.
    bool openCell(int r, int c)
    {
        if (!editable(r, c)) return false;
        go(r, c, Choice::Keep);
        return true;
    }

    // Whether the grid has a cell the keys stop on now (an editable cell or
    // a mark).
    bool hasStop() const { return find(0, -1, Move::Next).has_value(); }
    bool isStop(int r, int c) const { return stop(r, c); }

    // Tab (forward) or Shift+Tab reaching the grid: its first (last)
    // editable cell opened.
    void enter(bool forward)
    {
        const std::optional<std::pair<int, int>> to =
            forward ? find(0, -1, Move::Next) : find(m_rows() - 1, m_cols(), Move::Previous);
        if (to) go(to->first, to->second, Choice::Walk);
        else if (QWidget* at = m_grid ? m_grid : m_stop.data()) at->setFocus(Qt::OtherFocusReason);
    }

protected:
    // The keys of the grid itself while it has the focus (no editor open),
    // and of a sheet's cell the clerk stands on (its place).
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        std::pair<int, int> at;
        if (m_grid && watched == m_grid && m_grid->hasFocus()) {
            at = {m_grid->Row(), m_grid->Col()};
        } else if (const auto place = m_places.constFind(watched);
                   !m_grid && place != m_places.cend() && static_cast<QWidget*>(watched)->hasFocus()) {
            at = *place;
        } else {
            return false;
        }
        return standingKey(static_cast<QKeyEvent*>(e), at.first, at.second);
    }

private:
    // A key on cell (r, c) with no editor open (see eventFilter).
    bool standingKey(QKeyEvent* k, int r, int c)
    {
        if (const std::optional<TabKey> t = tabKey(k)) {
            const std::optional<std::pair<int, int>> to = t->leave ? std::nullopt : find(r, c, t->move);
            if (to) go(to->first, to->second, Choice::Walk);
            else if (!t->leave && m_grid) return false; // nothing to edit that way: the focus moves on
            else leaveGrid(nullptr, t->move == Move::Next);
            return true;
        }
        if (!m_grid && upDownKey(k)) {
            if (const auto to = find(r, c, k->key() == Qt::Key_Up ? Move::Up : Move::Down))
                go(to->first, to->second, Choice::Choose);
            return true;
        }
        const bool bare = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (bare && (k->key() == Qt::Key_F2 || (enter && !m_grid)) && editable(r, c)) {
            go(r, c, Choice::Choose);
            return true;
        }
        // Alt+Down or F4: the cell opened, a picker's list with it, however
        // the clerk came onto the cell.
        const bool alt = (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
        if (((bare && k->key() == Qt::Key_F4) || (alt && k->key() == Qt::Key_Down)) && editable(r, c)) {
            go(r, c, Choice::Choose);
            openPickerList(k);
            return true;
        }
        if (bare && (k->key() == Qt::Key_Space || enter) && marked(r, c)) {
            choose(r, Choice::Choose, true);
            if (m_cells.open) m_cells.open(r, c);
            return true;
        }
        if (bare && k->key() == Qt::Key_Space && m_cells.tick && editable(r, c) && m_cells.tick(r, c)) {
            go(r, c, Choice::Choose);
            clickOpenedTick();
            return true;
        }
        if (plainKey(k) && isFigureKey(k->text()) && editable(r, c)) {
            go(r, c, Choice::Choose);
            if (m_sheet) typeIntoOpenedBox(m_sheet->window(), k);
            return true;
        }
        return false;
    }

    bool isTick(int r, int c) const { return m_cells.tick && m_cells.tick(r, c); }

    // The picker the window opened over the cell gets the key that opens its
    // list (nothing when the cell's editor is no picker).
    void openPickerList(const QKeyEvent* k)
    {
        QWidget* window = m_sheet ? m_sheet->window() : nullptr;
        auto* picker = qobject_cast<QComboBox*>(window ? window->focusWidget() : nullptr);
        if (!picker || !isCellEditor(picker) || !picker->isVisible()) return;
        QKeyEvent open(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
        QApplication::sendEvent(picker, &open);
    }

    // Up or Down onto a tick cell: the editor closed, the clerk on the cell,
    // its tick box not opened (Space ticks it, F2 opens it).
    void standOn(QWidget* editor, std::pair<int, int> to)
    {
        if (editor && editor->isVisible()) closeCellEditor(editor);
        if (m_grid) {
            m_grid->setFocus(Qt::OtherFocusReason);
            m_grid->ensureVisible(to.first, to.second);
            m_grid->setRow(to.first);
            m_grid->setCol(to.second);
            m_grid->setChosenRow(to.first);
        } else if (QWidget* place = placeOf(to.first, to.second)) {
            place->setFocus(Qt::OtherFocusReason);
        }
    }

    // The tick box the window opened over a tick cell, clicked (nothing
    // when the window opened none: a limit of its own refused the cell).
    void clickOpenedTick()
    {
        QWidget* window = m_sheet ? m_sheet->window() : nullptr;
        auto* tick = qobject_cast<QCheckBox*>(window ? window->focusWidget() : nullptr);
        if (tick && isCellEditor(tick) && tick->isVisible()) tick->click();
    }

    // Out of the grid: the editor (if any, its figure taken) closed, on to
    // the window's next (previous) stop from the grid's place.
    void leaveGrid(QWidget* editor, bool forward)
    {
        const QPointer<QWidget> stop = m_stop;
        if (editor && editor->isVisible()) closeCellEditor(editor);
        if (stop) tabOn(stop, forward);
    }

    // A sheet's places: each knows its cell; the place of cell (0, 0) is
    // the sheet's stop.
    void placeCells()
    {
        for (auto it = m_places.cbegin(); it != m_places.cend(); ++it)
            if (it.key()) const_cast<QObject*>(it.key())->removeEventFilter(this);
        m_places.clear();
        m_placeAt.clear();
        m_stop = nullptr;
        if (!m_cells.place) return;
        for (int r = 0, rows = m_rows(); r < rows; ++r)
            for (int c = 0, cols = m_cols(); c < cols; ++c) {
                QWidget* w = m_cells.place(r, c);
                m_placeAt.emplace_back(w);
                if (w && !m_places.contains(w)) {
                    m_places.insert(w, {r, c});
                    w->installEventFilter(this);
                }
            }
        m_stop = placeOf(0, 0);
        if (!m_stop) return;
        const QPointer<GridRule> self(this);
        tabEntersAt(m_stop, [self](bool forward) {
            if (self) self->enter(forward);
        });
    }

    bool editable(int r, int c) const
    {
        return r >= 0 && c >= 0 && r < m_rows() && c < m_cols() && m_cells.editable && m_cells.editable(r, c);
    }

    // A mark cell (GridCells::mark): set by a click, no editor.
    bool marked(int r, int c) const
    {
        return r >= 0 && c >= 0 && r < m_rows() && c < m_cols() && m_cells.mark && m_cells.mark(r, c);
    }

    // Where the keys stop: the editable cells and the marks.
    bool stop(int r, int c) const { return editable(r, c) || marked(r, c); }

    std::optional<std::pair<int, int>> find(int r, int c, Move m) const
    {
        const int rows = m_rows(), cols = m_cols();
        switch (m) {
        case Move::Next:
            for (int rr = r, cc = c + 1; rr < rows; ++rr, cc = 0)
                for (; cc < cols; ++cc)
                    if (stop(rr, cc)) return std::pair{rr, cc};
            break;
        case Move::Previous:
            for (int rr = r, cc = c - 1; rr >= 0; --rr, cc = cols - 1)
                for (; cc >= 0; --cc)
                    if (stop(rr, cc)) return std::pair{rr, cc};
            break;
        case Move::Up:
            for (int rr = r - 1; rr >= 0; --rr)
                if (stop(rr, c)) return std::pair{rr, c};
            break;
        case Move::Down:
            for (int rr = r + 1; rr < rows; ++rr)
                if (stop(rr, c)) return std::pair{rr, c};
            break;
        }
        return std::nullopt;
    }

    // The grid's chosen row once a move came onto row r (FlexGrid.h): r
    // chosen, or, by a walk, none unless r was the row chosen before it
    // (`wasChosen`, asked before the move).
    void choose(int r, Choice how, bool wasChosen)
    {
        if (!m_grid || how == Choice::Keep) return;
        if (how == Choice::Choose) m_grid->setChosenRow(r);
        else if (!wasChosen) m_grid->setChosenRow(-1);
    }
    bool chosenNow(int r) const { return m_grid && m_grid->chosenRow() == r; }

    // A mark made current and in view, the clerk on it: an editor of the
    // grid closed, the grid (a sheet: the mark's place) focused.
    void standOn(int r, int c, Choice how)
    {
        QWidget* window = m_sheet ? m_sheet->window() : nullptr;
        QWidget* f = window ? window->focusWidget() : nullptr;
        if (f && isCellEditor(f) && editorCell(f).sheet == m_sheet && f->isVisible()) closeCellEditor(f);
        if (m_grid) {
            const bool wasChosen = chosenNow(r);
            m_grid->setRow(r);
            m_grid->setCol(c);
            m_grid->ensureVisible(r, c);
            choose(r, how, wasChosen);
        }
        if (QWidget* at = m_grid ? m_grid : placeOf(r, c)) at->setFocus(Qt::OtherFocusReason);
    }

    // The cell made current and in view, then its editor opened (a mark:
    // the clerk on it); its row chosen as `how` says, before the window
    // opens the editor.
    void go(int r, int c, Choice how)
    {
        if (marked(r, c)) {
            standOn(r, c, how);
            return;
        }
        if (m_grid) {
            // The editor left gives the focus to its grid first, as when it
            // closes, so nothing else in the window takes it meanwhile.
            if (QWidget* f = m_grid->window()->focusWidget(); f && f != m_grid && m_grid->isAncestorOf(f))
                m_grid->setFocus(Qt::OtherFocusReason);
            const bool wasChosen = chosenNow(r);
            m_grid->setRow(r);
            m_grid->setCol(c);
            m_grid->ensureVisible(r, c);
            m_grid->setRow(r);
            m_grid->setCol(c);
            choose(r, how, wasChosen);
        }
        if (m_cells.open) m_cells.open(r, c);
    }

    QPointer<QWidget> m_sheet;
    FlexGrid* m_grid;
    std::function<int()> m_rows, m_cols;
    GridCells m_cells;
    QPointer<QWidget> m_stop;                     // the grid's place in the window's Tab order
    QHash<const QObject*, std::pair<int, int>> m_places; // a sheet's places and their cells
    std::vector<QPointer<QWidget>> m_placeAt;            // the place of each cell, row by row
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
        if (const std::optional<TabKey> t = tabKey(k)) {
            if (rule) rule->editorKey(m_editor, cell.row, cell.col, t->move, t->leave);
            else tabWithoutRule(t->move == Move::Next, cell.sheet != nullptr);
            return true;
        }
        // A picker too: Up and Down move the row, never its choice (its
        // list opens by Alt+Down or F4).
        if (rule && upDownKey(k)) {
            rule->editorKey(m_editor, cell.row, cell.col, k->key() == Qt::Key_Up ? Move::Up : Move::Down, false);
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
    if (GridRule* rule = ruleOf(cell.sheet)) rule->moveOn(editor, cell.row, cell.col, Move::Next, false);
}

bool hasGridRule(const QWidget* sheet) { return ruleOf(sheet) != nullptr; }

bool openGridCell(FlexGrid* grid, int r, int c)
{
    GridRule* rule = ruleOf(grid);
    return rule && rule->openCell(r, c);
}

bool enterGrid(QWidget* stop, bool forward)
{
    GridRule* rule = ruleOf(stop);
    if (!rule || !rule->isFlexGrid()) return false;
    stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // A box left that refused its figure keeps the clerk.
    if (stop->window()->focusWidget() == stop) rule->enter(forward);
    return true;
}

QWidget* sheetCellPlace(const QWidget* sheet, int r, int c)
{
    const GridRule* rule = ruleOf(sheet);
    return rule ? rule->placeOf(r, c) : nullptr;
}

void watchEditorKeys(QWidget* editor)
{
    if (!editor || editor->findChild<QObject*>(QString::fromLatin1(kKeysName), Qt::FindDirectChildrenOnly)) return;
    auto* keys = new EditorKeys(editor);
    editor->installEventFilter(keys);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(keys);
    // What the clerk changes in the editor (a figure typed, a choice picked,
    // a tick) chooses the row of its cell (FlexGrid.h); the program's
    // filling does not.
    const auto chooseItsRow = [editor] {
        const EditorCell cell = editorCell(editor);
        if (auto* grid = qobject_cast<FlexGrid*>(cell.sheet)) grid->setChosenRow(cell.row);
    };
    if (auto* line = qobject_cast<QLineEdit*>(editor)) QObject::connect(line, &QLineEdit::textEdited, keys, chooseItsRow);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        QObject::connect(combo, &QComboBox::activated, keys, chooseItsRow);
        if (QLineEdit* edit = combo->lineEdit()) QObject::connect(edit, &QLineEdit::textEdited, keys, chooseItsRow);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(editor))
        QObject::connect(button, &QAbstractButton::clicked, keys, chooseItsRow);
}

bool gridHasStop(const QWidget* sheet)
{
    const GridRule* rule = ruleOf(sheet);
    return rule && rule->hasStop();
}

bool isGridStop(const QWidget* sheet, int r, int c)
{
    const GridRule* rule = ruleOf(sheet);
    return rule && rule->isStop(r, c);
}

void typeIntoOpenedBox(QWidget* window, const QKeyEvent* k)
{
    QWidget* f = window ? window->focusWidget() : nullptr;
    auto* combo = qobject_cast<QComboBox*>(f);
    if (!f || !(qobject_cast<QLineEdit*>(f) || (combo && combo->isEditable()))) return;
    QKeyEvent first(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
    QApplication::sendEvent(f, &first);
}

bool isFigureKey(const QString& text)
{
    if (text.size() != 1) return false;
    const QString half = halfWidthNumberText(text);
    return half.size() == 1 && QStringLiteral("0123456789+-.").contains(half[0]);
}
