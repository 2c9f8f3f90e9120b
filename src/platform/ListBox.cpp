#include "ListBox.h"

#include "ControlEvents.h"
#include <QKeyEvent>
#include <QAbstractItemView>

using namespace controlEvents;

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_quiet) rowChanged(row);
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

void ListBox::rowChanged(int row)
{
    if (row == m_index) return;
    m_index = row;
    fire(onClick);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    fireFocus(onGotFocus, e);
}

void ListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    fireFocus(onLostFocus, e);
}

void ListBox::keyPressEvent(QKeyEvent* e)
{
    if (onKeyDown) {
        if (const int code = classicKeyCode(e->key())) onKeyDown(code);
    }
    QListWidget::keyPressEvent(e);
}
