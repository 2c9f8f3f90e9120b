#include "CellEditor.h"

#include "CheckBox.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "TabChain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

namespace {

// What openCellEditor keeps about an editor: a child of it, found by name.
class CellEditorState : public QObject {
public:
    static constexpr const char* kName = "lumoraCellEditorState";
    explicit CellEditorState(QWidget* editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(QString::fromLatin1(kName));
        editor->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { closeIfGridLeft(now); });
    }
    QPointer<QWidget> home;  // what the cell lies on: the grid, else the editor's parent
    QPointer<QWidget> sheet; // the grid (or sheet) whose cell it edits, if any
    int row = -1, col = -1;
    int openings = 0;
    Qt::CheckState tickAtOpen = Qt::Unchecked; // a tick box's, as the window filled it

    // What the cell lies on, for the focus an editor gives up: the grid;
    // the place of a sheet's cell (its label); the label a box stands in
    // (TabChain.h); else what the window laid it on.
    QWidget* homeWidget() const
    {
        if (sheet && !qobject_cast<FlexGrid*>(sheet.data()))
            if (QWidget* place = sheetCellPlace(sheet, row, col)) return place;
        if (!sheet)
            if (QWidget* label = tabStandFor(m_editor)) return label;
        return home ? home.data() : m_editor->parentWidget();
    }

protected:
    // Hidden however it is (the window putting it away, refilling its grid,
    // a row gone) while it holds the focus: the focus goes to what the cell
    // lies on, as closeCellEditor gives it, never on to another control or
    // left on the hidden editor. (The hide event comes before Qt moves the
    // focus of a widget hidden.)
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_editor && e->type() == QEvent::Hide && !e->spontaneous()) giveUpFocus();
        if (watched == m_editor && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && putBackTick()) return true;
            // Left and Right in a tick box move nothing (a button would pass
            // the focus on by them, out of the grid, its box left open).
            if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && qobject_cast<QAbstractButton*>(m_editor))
                return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Whether `w` lies on the editor's grid: the grid, the editor, or an
    // editor opened over another cell of the same grid.
    bool onGrid(const QWidget* w, const QWidget* grid) const
    {
        if (w == grid || grid->isAncestorOf(w) || w == m_editor || m_editor->isAncestorOf(w)) return true;
        for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
            if (isCellEditor(p) && editorCell(p).sheet == grid) return true;
        return false;
    }

    // The focus gone from a grid to another control of its window (by a
    // key that passes it on, a click, the program): the editor open over
    // its cell closes, as when Tab leaves the grid; what it holds was taken
    // as it lost the focus (a refused figure keeps the clerk in it, so it
    // stays). A command button clicked takes the focus only for its click
    // (Form.h), and the menu bar the keys only while its menu is worked:
    // the clerk is still in the editor. Another window (a message box, the
    // picker's own list) takes nothing from the grid.
    void closeIfGridLeft(QWidget* now)
    {
        const auto* grid = qobject_cast<FlexGrid*>(sheet.data());
        if (!grid || !now || !m_editor->isVisible() || now->window() != m_editor->window()) return;
        if (onGrid(now, grid) || focusOnlyForAClick(now) || qobject_cast<QMenuBar*>(now)) return;
        m_editor->hide();
    }

    // Escape in a tick box: the tick it had when it opened is put back (its
    // Click fires when that changes it), and the editor closes, the clerk on
    // its cell. False for another editor (a text box and a picker put back
    // their own).
    bool putBackTick()
    {
        auto* tick = qobject_cast<QCheckBox*>(m_editor);
        if (!tick) return false;
        if (tick->checkState() != tickAtOpen) {
            if (auto* box = qobject_cast<CheckBox*>(tick))
                box->setValue(tickAtOpen == Qt::Checked ? 1 : tickAtOpen == Qt::PartiallyChecked ? 2 : 0);
            else
                tick->setCheckState(tickAtOpen);
        }
        closeCellEditor(m_editor);
        return true;
    }

    void giveUpFocus()
    {
        QWidget* window = m_editor->window();
        QWidget* focus = window ? window->focusWidget() : nullptr;
        if (!focus || (focus != m_editor && !m_editor->isAncestorOf(focus))) return;
        QWidget* to = homeWidget();
        if (to && to->isVisible() && to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
    }
    QWidget* m_editor;
};

CellEditorState* stateOf(const QWidget* w)
{
    if (!w) return nullptr;
    static const QString name = QString::fromLatin1(CellEditorState::kName); // made once: asked at every Tab
    return static_cast<CellEditorState*>(w->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
}

void opened(QWidget* editor, QWidget* home, QWidget* sheet = nullptr, int r = -1, int c = -1)
{
    CellEditorState* s = stateOf(editor);
    if (!s) {
        s = new CellEditorState(editor);
        watchEditorKeys(editor);
    }
    s->home = home;
    s->sheet = sheet;
    s->row = r;
    s->col = c;
    ++s->openings;
    if (const auto* tick = qobject_cast<QCheckBox*>(editor)) s->tickAtOpen = tick->checkState();
}

void layOpen(QWidget* editor, const QRect& cell)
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

} // namespace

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
    openCellEditor(editor, grid, r, c, cellRectFor(editor, grid, r, c));
}

void openCellEditor(QWidget* editor, const FlexGrid* grid, int r, int c, const QRect& rect)
{
    auto* g = const_cast<FlexGrid*>(grid);
    opened(editor, g, g, r, c);
    layOpen(editor, rect);
}

void openCellEditor(QWidget* editor, const QRect& cell)
{
    opened(editor, editor->parentWidget());
    layOpen(editor, cell);
}

void openCellEditor(QWidget* editor, const QRect& rect, QWidget* sheet, int r, int c)
{
    opened(editor, editor->parentWidget(), sheet, r, c);
    layOpen(editor, rect);
}

EditorCell editorCell(const QWidget* editor)
{
    const CellEditorState* s = stateOf(editor);
    if (!s || !s->sheet) return {};
    return {s->sheet.data(), s->row, s->col};
}

bool isCellEditor(const QWidget* w) { return stateOf(w) != nullptr; }

int cellEditorOpenings(const QWidget* w)
{
    const CellEditorState* s = stateOf(w);
    return s ? s->openings : 0;
}

QWidget* editorHome(const QWidget* editor)
{
    if (!editor) return nullptr;
    const CellEditorState* s = stateOf(editor);
    return s ? s->homeWidget() : editor->parentWidget();
}

void closeCellEditor(QWidget* editor)
{
    if (!editor) return;
    QWidget* home = editorHome(editor);
    QWidget* focus = editor->window() ? editor->window()->focusWidget() : nullptr;
    if (home && (focus == editor || editor->isAncestorOf(focus))) home->setFocus(Qt::OtherFocusReason);
    editor->hide();
}
