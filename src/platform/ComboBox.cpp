#include "ComboBox.h"

#include "ControlEvents.h"
#include "CellEditor.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>
#include <utility>

using namespace controlEvents;

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::indexMoved);
    connect(this, &QComboBox::activated, this, &ComboBox::indexMoved);
}

void ComboBox::indexMoved(int i)
{
    if (m_quiet) return;
    // A cell picker's keys only show a choice (see the header).
    if (m_keying) {
        m_waiting = i != m_index;
        return;
    }
    userChose(i);
}

void ComboBox::takeChoice()
{
    if (!std::exchange(m_waiting, false)) return;
    userChose(currentIndex());
}

void ComboBox::setVisible(bool visible)
{
    if (!visible) takeChoice();
    QComboBox::setVisible(visible);
}

void ComboBox::setEditable(bool editable)
{
    if (editable == isEditable()) return;
    m_quiet = true;
    QComboBox::setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        hookLineEdit();
        lineEdit()->setText(m_index >= 0 ? itemText(m_index) : QString());
    }
    setCurrentIndex(m_index);
    m_quiet = false;
    m_lastText = Text();
}

void ComboBox::hookLineEdit()
{
    QLineEdit* le = lineEdit();
    connect(le, &QLineEdit::textEdited, this, &ComboBox::userTyped);
}


void ComboBox::AddItem(const QString& text, int index)
{
    m_quiet = true;
    const QString keep = isEditable() ? lineEdit()->text() : QString();
    if (index < 0 || index >= count()) {
        addItem(text);
    } else {
        insertItem(index, text);
        if (m_index >= index) ++m_index;
    }
    setCurrentIndex(m_index);
    if (isEditable()) lineEdit()->setText(keep);
    m_quiet = false;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count()) return;
    m_quiet = true;
    const QString keep = isEditable() ? lineEdit()->text() : QString();
    removeItem(index);
    if (index == m_index)
        m_index = -1;
    else if (index < m_index)
        --m_index;
    setCurrentIndex(m_index);
    if (isEditable()) lineEdit()->setText(keep);
    m_quiet = false;
    if (!isEditable()) m_lastText = Text();
}

void ComboBox::Clear()
{
    m_waiting = false;
    m_quiet = true;
    clear();
    m_index = -1;
    if (isEditable()) lineEdit()->clear();
    m_quiet = false;
    const QString before = m_lastText;
    m_lastText = Text();
    // Clearing empties an editable combo's text: that is a change of it.
    if (isEditable() && before != m_lastText) fire(onChange);
}

void ComboBox::setList(int index, const QString& text)
{
    if (index < 0 || index >= count()) return;
    m_quiet = true;
    setItemText(index, text);
    m_quiet = false;
}

qint32 ComboBox::ItemData(int index) const { return itemData(index, Qt::UserRole).toInt(); }

void ComboBox::setItemData(int index, qint32 value) { QComboBox::setItemData(index, value, Qt::UserRole); }

void ComboBox::setItemOffered(int index, bool offered, const QString& why)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    QStandardItem* item = items ? items->item(index) : nullptr;
    if (!item) return;
    item->setEnabled(offered);
    item->setToolTip(offered ? QString() : why);
}

bool ComboBox::ItemOffered(int index) const
{
    return index >= 0 && index < count() && (model()->index(index, modelColumn()).flags() & Qt::ItemIsEnabled);
}

void ComboBox::setListIndex(int i)
{
    if (std::exchange(m_waiting, false)) {
        // A choice the keys showed goes: the code chooses.
        m_quiet = true;
        setCurrentIndex(m_index);
        m_quiet = false;
    }
    if (i < -1 || i >= count() || i == m_index || (i >= 0 && !ItemOffered(i))) return;
    m_quiet = true;
    setCurrentIndex(i);
    if (isEditable()) lineEdit()->setText(i >= 0 ? itemText(i) : QString());
    m_quiet = false;
    m_index = i;
    m_lastText = Text();
    fire(onClick);
}

QString ComboBox::Text() const
{
    if (isEditable()) return lineEdit()->text();
    return m_index >= 0 ? itemText(m_index) : QString();
}

void ComboBox::setText(const QString& t)
{
    if (!isEditable()) {
        const int i = findText(t, Qt::MatchExactly);
        if (i >= 0) setListIndex(i);
        return;
    }
    const QString v = m_filter ? m_filter(t) : t;
    if (v == lineEdit()->text()) return;
    m_quiet = true;
    lineEdit()->setText(v);
    m_quiet = false;
    if (m_index >= 0 && itemText(m_index) != v) m_index = -1;
    m_lastText = v;
    fire(onChange);
}

void ComboBox::setFilter(TextFilter f) { m_filter = std::move(f); }

void ComboBox::setRemoveCommas(bool on) { setFilter(on ? TextFilter(removeCommas) : TextFilter()); }

void ComboBox::userChose(int i)
{
    m_waiting = false;
    if (i == m_index) return;
    if (i >= 0 && !ItemOffered(i)) {
        // Never taken: the box stays on its choice.
        m_quiet = true;
        setCurrentIndex(m_index);
        m_quiet = false;
        return;
    }
    m_index = i;
    m_lastText = Text();
    fire(onClick);
}

void ComboBox::userTyped(const QString& typed)
{
    QString t = typed;
    if (m_filter) {
        const QString f = m_filter(t);
        if (f != t) {
            QLineEdit* le = lineEdit();
            const int cursor = filteredCursor(m_filter, t, le->cursorPosition());
            m_quiet = true;
            le->setText(f);
            le->setCursorPosition(cursor);
            m_quiet = false;
            t = f;
        }
    }
    if (m_index >= 0 && itemText(m_index) != t) m_index = -1;
    if (t == m_lastText) return;
    m_lastText = t;
    fire(onChange);
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    fireFocus(onGotFocus, e);
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // Its own list opening takes the focus into the list: the clerk is
    // still in the picker.
    if (view()->isVisible()) return;
    if (isFocusMove(e)) takeChoice();
    fireFocus(onLostFocus, e);
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    if (isCellEditor(this)) {
        cellKeyPress(e);
        return;
    }
    // Keys reach the combo (also an editable one: its line edit hands the
    // focus to the combo, which passes the keys on).
    if (onKeyDown) {
        if (const int code = classicKeyCode(e->key())) onKeyDown(code);
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::wheelEvent(QWheelEvent* e)
{
    // Only a combo that has the focus gets here (the wheel rule below). A
    // picker over a cell moves its highlight as an arrow does: shown, not
    // taken.
    if (!isCellEditor(this)) {
        QComboBox::wheelEvent(e);
        return;
    }
    m_keying = true;
    QComboBox::wheelEvent(e);
    m_keying = false;
}

void ComboBox::showPopup()
{
    // The open list of a picker in a cell: the wheel moves its highlight,
    // one item a notch, as the arrows do (Enter takes it, Esc closes it).
    if (isCellEditor(this) && !m_listWheel) {
        m_listWheel = true;
        view()->viewport()->installEventFilter(this);
    }
    // Every list: the first arrow from nothing highlighted (below).
    if (!m_listKeys) {
        m_listKeys = true;
        view()->installEventFilter(this);
    }
    QComboBox::showPopup();
    // Nothing chosen, nothing highlighted: not even the first entry, which
    // the list would make current as it takes the focus.
    if (currentIndex() < 0 && view()->isVisible()) {
        view()->selectionModel()->clearSelection();
        view()->setCurrentIndex(QModelIndex());
    }
}

// The entry of the open list at `row`, highlighted.
void ComboBox::highlightInList(int row)
{
    if (count() == 0) return;
    view()->setCurrentIndex(model()->index(std::clamp(row, 0, count() - 1), modelColumn(), rootModelIndex()));
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (!view()->isVisible()) return QComboBox::eventFilter(watched, e);
    const bool highlighted = view()->currentIndex().isValid();
    if (e->type() == QEvent::KeyPress && watched == view() && !highlighted) {
        // From nothing highlighted, Down goes to the first entry and Up to
        // the last.
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && k->modifiers() == Qt::NoModifier) {
            // The first or the last entry offered.
            const int step = k->key() == Qt::Key_Down ? 1 : -1;
            int row = step > 0 ? 0 : count() - 1;
            while (row >= 0 && row < count() && !ItemOffered(row)) row += step;
            if (row >= 0 && row < count()) highlightInList(row);
            e->accept();
            return true;
        }
    }
    if (e->type() != QEvent::Wheel || watched != view()->viewport()) return QComboBox::eventFilter(watched, e);
    const int notches = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
    if (notches != 0) {
        const int at = view()->currentIndex().row();
        highlightInList(highlighted ? at - notches : notches < 0 ? 0 : count() - 1);
    }
    e->accept();
    return true;
}

void ComboBox::cellKeyPress(QKeyEvent* e)
{
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter takes the choice the keys showed before the window moves on.
    if (enter) takeChoice();
    const KeyWatch watch(this);
    if (onKeyDown) {
        if (const int code = classicKeyCode(key)) onKeyDown(code);
    }
    e->accept(); // the grid or window under the picker never handles its keys
    if (watch.moved()) return;
    if (key == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (std::exchange(m_waiting, false)) {
            m_quiet = true;
            setCurrentIndex(m_index);
            if (isEditable()) lineEdit()->setText(m_index >= 0 ? itemText(m_index) : QString());
            m_quiet = false;
        }
        closeCellEditor(this);
        return;
    }
    if (enter || (!isEditable() && (key == Qt::Key_Left || key == Qt::Key_Right))) return;
    // Up and Down never change the choice of a picker in a cell (over a
    // grid's cell the grid rule moves the row); Alt+Down opens its list.
    const bool altDown = key == Qt::Key_Down && (e->modifiers() & Qt::AltModifier);
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !altDown) return;
    m_keying = true;
    QComboBox::keyPressEvent(e);
    m_keying = false;
    e->accept();
}
