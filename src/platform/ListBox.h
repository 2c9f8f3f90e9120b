#pragma once

#include "Controls.h"

#include <QListWidget>

// List box. ListIndex is the entry chosen (-1: none), shown chosen
// (highlighted); Click fires when it changes (user or code).
//
// The clerk chooses an entry by a click, by Space on the entry marked, or
// by the arrows and the other moving keys (with nothing chosen the first
// Down chooses the first entry, Up the last); nothing else chooses one: the list
// entered by Tab or given the focus by the program, with nothing chosen,
// marks its first entry as the one the keys start from and chooses
// nothing, so no button acting on a chosen entry is armed by the focus
// alone. Once chosen, an entry stays chosen until another is (a Ctrl+click
// does not take the choice away) or the program sets the choice. The entry
// chosen, chosen again by the clerk (a click on it, Space on it, a moving
// key that stays on it: Down on the last entry, Home on the first) is a
// choice too: Click fires again, so what a choice does is done.
//
// Enter is the window's: it presses its default button (Form.h), the list
// keeping what it held; in a window without one Enter chooses the entry
// marked, as Space does.
//
// With the focus the list draws its mark along its edge (FocusMark.h; an
// entry chosen shows its highlight with or without the focus), the style
// marking the entry marked too.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);
    int ListIndex() const { return m_index; }
    void setListIndex(int i);
    QString Text() const { return List(m_index); }

    Handler onClick, onDblClick, onGotFocus, onLostFocus;
    KeyHandler onKeyDown;

    // The colours the mark of the focus lies on: the list's ground and the
    // highlight of its chosen entry.
    static QList<QColor> markedOn(const ListBox* list);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void userChose();
    // The clerk chose the entry already chosen: a choice again.
    void choseAgain(int before);
    int m_index = -1;
    bool m_quiet = false;
};
