#pragma once

#include "Controls.h"

#include <QListWidget>

// List box. Click fires when the chosen item changes (user or code).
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

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void rowChanged(int row);
    int m_index = -1;
    bool m_quiet = false;
};
