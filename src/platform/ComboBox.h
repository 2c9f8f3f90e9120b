#pragma once

#include "Controls.h"

#include <QComboBox>

// Combo box. List style (not editable, the default): Click fires when the
// chosen item changes (user or code). Editable style (setEditable(true)):
// Click fires when an item is chosen from the list, Change when the text is
// typed or set in code; typing a text other than the chosen item's sets
// ListIndex to -1.
//
// A picker laid over a cell (openCellEditor, CellEditor.h) is a cell: Up
// and Down never change its choice (over a grid's cell they move one row,
// GridTab.h), nor do Left and Right. Alt+Down or F4 (or Space) opens its
// list, where the arrows and the wheel move the highlight, Enter takes the
// item highlighted (Click fires) and Escape closes the list, choosing
// nothing. An item clicked in the open list is taken at once. A choice
// reached on the closed picker by other keys (a letter, Page Up or Down,
// Home, End) or by the wheel while it has the focus only shows until the
// clerk is done with it: Enter (before KeyDown), Tab, the focus leaving it
// or the window putting it away take it (Click fires then); Escape puts
// back the choice from before and takes nothing, and closes the picker.
//
// An item not offered (setItemOffered) is shown greyed with its reason as
// its tool tip and is never chosen: the arrows, the wheel and typed letters
// pass over it, a click on it in the open list takes nothing, and code that
// chooses it changes nothing.
//
// Every picker's list (in a cell or not) opened with nothing chosen
// highlights nothing; its first Down highlights the first entry offered, Up
// the last (the wheel of a cell picker's list too).
//
// The wheel over a picker the clerk is not in: WheelRule.h.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void setEditable(bool editable);

    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    void setList(int index, const QString& text);
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);
    // Whether item `index` may be chosen (see above); `why` is shown over it.
    void setItemOffered(int index, bool offered, const QString& why = QString());
    bool ItemOffered(int index) const;

    int ListIndex() const { return m_index; }
    // Chooses item i (-1: none); fires Click when it differs.
    void setListIndex(int i);
    // List style: the chosen item's text. Editable: the edit text.
    QString Text() const;
    // Editable: sets the edit text (Change when it differs). List style:
    // chooses the first item with that text (Click when it differs); a text
    // that is no item is ignored.
    void setText(const QString& t);
    void setFilter(TextFilter f);
    void setRemoveCommas(bool on = true);
    // A picker over a cell: takes the choice the keys reached (Click fires;
    // nothing when none waits).
    void takeChoice();
    // Hiding the picker takes a choice still waiting (see above).
    void setVisible(bool visible) override;

    Handler onClick, onChange, onGotFocus, onLostFocus;
    KeyHandler onKeyDown;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showPopup() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void indexMoved(int i);
    void userChose(int i);
    void userTyped(const QString& t);
    void hookLineEdit();
    // A key over a cell picker (see above).
    void cellKeyPress(QKeyEvent* e);
    void highlightInList(int row);
    int m_index = -1;
    QString m_lastText;
    TextFilter m_filter;
    bool m_quiet = false;
    bool m_keying = false;  // a key moves the choice of a cell picker
    bool m_waiting = false; // a choice reached with the keys, not taken yet
    bool m_listWheel = false; // the wheel moves the open list's highlight
    bool m_listKeys = false;  // the arrows from nothing highlighted
};
