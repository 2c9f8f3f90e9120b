#include "ListBox.h"

#include "FocusMark.h"

#include "ControlEvents.h"
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPushButton>

using namespace controlEvents;

namespace {

// Whether a window has a default button that Enter presses (drawn as the
// default: Form::setDefaultButton).
bool hasDefaultButton(const QWidget* window)
{
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window && b->isVisible() && b->isEnabled()) return true;
    return false;
}

} // namespace

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The entry chosen is the one selected (not the current one, which the
    // focus coming in sets without choosing).
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet) userChose();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(onDblClick); });
}

void ListBox::AddItem(const QString& text, int index)
{
    m_quiet = true;
    if (index < 0 || index >= count()) {
        addItem(text);
    } else {
        insertItem(index, text);
        if (m_index >= index) ++m_index;
    }
    setCurrentRow(m_index);
    m_quiet = false;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count()) return;
    m_quiet = true;
    delete takeItem(index);
    if (index == m_index)
        m_index = -1;
    else if (index < m_index)
        --m_index;
    setCurrentRow(m_index);
    if (m_index < 0) clearSelection();
    m_quiet = false;
}

void ListBox::Clear()
{
    m_quiet = true;
    clear();
    m_index = -1;
    m_quiet = false;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (QListWidgetItem* it = item(index)) it->setText(text);
}

qint32 ListBox::ItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, qint32 value)
{
    if (QListWidgetItem* it = item(index)) it->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int i)
{
    if (i < -1 || i >= count() || i == m_index) return;
    m_quiet = true;
    setCurrentRow(i);
    if (i < 0) clearSelection();
    m_quiet = false;
    m_index = i;
    fire(onClick);
}

void ListBox::userChose()
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    const int row = chosen.isEmpty() ? -1 : this->row(chosen.first());
    if (row == m_index) return;
    m_index = row;
    fire(onClick);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A Ctrl+click (or Ctrl+Space) on the chosen entry keeps it chosen.
    const QItemSelectionModel::SelectionFlags f = QListWidget::selectionCommand(index, event);
    return f & QItemSelectionModel::Deselect ? QItemSelectionModel::NoUpdate : f;
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    // Entered with no entry marked: the first is marked, chosen by nothing
    // but the clerk (a click marks what it chooses itself).
    if (e->reason() != Qt::MouseFocusReason && !currentItem() && count() > 0)
        setCurrentRow(0, QItemSelectionModel::NoUpdate);
    update(); // the mark along its edge
    viewport()->update();
    fireFocus(onGotFocus, e);
}

void ListBox::paintEvent(QPaintEvent* e)
{
    QListWidget::paintEvent(e);
    // With the focus the list is framed along its edge (FocusMark.h: the
    // part over its frame is drawn there), whether an entry is chosen (its
    // highlight alone shows no focus), one only marked or none (an empty
    // list); the style marks the entry marked.
    if (!hasFocus()) return;
    QPainter p(viewport());
    drawFocusMark(p, QRect(viewport()->mapFrom(this, QPoint(0, 0)), size()), this, markedOn(this), colourAround(this));
}

QList<QColor> ListBox::markedOn(const ListBox* list)
{
    return {list->palette().color(QPalette::Base), list->palette().color(QPalette::Active, QPalette::Highlight)};
}

void ListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    update();
    viewport()->update();
    fireFocus(onLostFocus, e);
}

void ListBox::choseAgain(int before)
{
    if (m_index >= 0 && m_index == before && currentRow() == m_index) fire(onClick);
}

void ListBox::keyPressEvent(QKeyEvent* e)
{
    const QPointer<ListBox> self(this);
    if (onKeyDown) {
        if (const int code = classicKeyCode(e->key())) onKeyDown(code);
        if (!self) return;
    }
    const int key = e->key();
    const bool bare = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Nothing chosen: the first Down chooses the first entry, Up the last,
    // as a picker's list opened with nothing chosen starts at its ends.
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    if (upDown && bare && m_index < 0 && count() > 0) {
        e->accept();
        setCurrentRow(key == Qt::Key_Down ? 0 : count() - 1, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Enter is the window's, its default button's (Form.h); in a window
    // without one it chooses the entry marked, as Space does.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && bare && currentItem() && !hasDefaultButton(window())) {
        if (currentItem()->isSelected()) choseAgain(m_index);
        else setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
        e->ignore();
        return;
    }
    // Space, or a key that moves the choice, on the entry chosen and staying
    // there: the entry is chosen again.
    const bool chooses = upDown || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp ||
                         key == Qt::Key_PageDown || key == Qt::Key_Space;
    const int before = m_index;
    QListWidget::keyPressEvent(e);
    if (self && chooses && bare) choseAgain(before);
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    const int before = m_index;
    const QPointer<ListBox> self(this);
    const QListWidgetItem* at = itemAt(e->position().toPoint());
    QListWidget::mousePressEvent(e);
    // A click on the entry chosen chooses it again.
    if (self && at && e->button() == Qt::LeftButton && row(at) == before) choseAgain(before);
}
