// The controls the windows use, with classic event behaviour.
//
// Events are plain std::function members, called synchronously:
//   box->onChange = [this] { Text1_Change(); };
// A value set in code that differs from the current one fires the event at
// once (before the setter returns); setting the value it already has fires
// nothing. User input fires the same events. Handlers may set values again
// (the nested event fires inside the outer one).
//
// Control arrays are std::array<Control*, N> with one handler taking the
// index: bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
// GotFocus/LostFocus fire when the focus moves between controls, not when
// the window loses or regains activation (another program, a message box)
// or a combo's list pops up. KeyDown fires before the control handles the
// key. KeyDown handlers get the key code as in the classic key codes (Enter 13,
// Esc 27, Left 37, Up 38, Right 39, Down 40, Delete 46, F1 112 ...).
//
// Lists (ComboBox, ListBox): items are indexed from 0; ListIndex -1 means
// nothing chosen. AddItem, RemoveItem and Clear fire no Click; Clear and
// removing the chosen item leave ListIndex at -1.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int keyCode)>;
// A text filter applied to every change of an editing box before Change fires.
using TextFilter = std::function<QString(const QString&)>;

// The text without commas (a comma would split a value in the data files).
QString removeCommas(const QString& text);

// Classic key code of a Qt key (Qt::Key_Return -> 13 ...); 0 when it has none.
int classicKeyCode(int qtKey);

// Single-line text box. Change fires on every change of the text.
//
// Apply when complete (setApplyWhenComplete(n), for year, month and day
// boxes): text the user types fires Change only once the clerk is done with
// it: on Enter (before KeyDown) or when the focus moves to another control;
// a box holding its full n characters is no such sign. So "1" then "2" typed
// into a month box fire nothing, and the Enter after them fires one Change
// with "12" (a save question it raises is answered by the clerk, not by the
// next key). Text set in code (a spin click) still fires at once (and a
// pending typed text then counts as reported).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    // The text the box held before the last change that fired Change: in a
    // Change handler, what to put back when the handler refuses the new text.
    QString previousText() const { return m_previous; }
    // Sets the text; fires Change when it differs (after the filter).
    void setText(const QString& t);
    // A filter every change passes through (typed or set in code); the cursor
    // keeps its place relative to the characters that stay.
    void setFilter(TextFilter f);
    // Shorthand: the filter removeCommas.
    void setRemoveCommas(bool on = true);
    // Typed text fires Change only when complete (see above): any length
    // above 0 (the box's full length) turns it on, 0 turns it off.
    void setApplyWhenComplete(int fullLength);
    // Fires the Change a typed text still waits for (nothing when none waits).
    void applyTyped();

    Handler onChange, onClick, onGotFocus, onLostFocus;
    KeyHandler onKeyDown;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void textWasChanged(const QString& t);
    TextFilter m_filter;
    QString m_last;
    QString m_previous;
    bool m_filtering = false;
    bool m_applyWhenComplete = false;
    bool m_inCode = false;  // the text is being set in code
    bool m_pending = false; // typed text whose Change waits for completion
};

// Multi-line text box (notes). Text() gives line breaks as CR LF; setText
// takes CR LF, CR or LF. Change fires on every change of the text.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& t);
    void setFilter(TextFilter f);
    void setRemoveCommas(bool on = true);

    Handler onChange, onGotFocus, onLostFocus;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void contentsWereChanged();
    TextFilter m_filter;
    QString m_last;
    bool m_filtering = false;
};

// Combo box. List style (not editable, the default): Click fires when the
// chosen item changes (user or code). Editable style (setEditable(true)):
// Click fires when an item is chosen from the list, Change when the text is
// typed or set in code; typing a text other than the chosen item's sets
// ListIndex to -1.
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

    Handler onClick, onChange, onGotFocus, onLostFocus;
    KeyHandler onKeyDown;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void userChose(int i);
    void userTyped(const QString& t);
    void hookLineEdit();
    int m_index = -1;
    QString m_lastText;
    TextFilter m_filter;
    bool m_quiet = false;
};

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

// Check box: Value 0 unchecked, 1 checked. Click fires when the value
// changes (user or code).
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    int Value() const { return m_value; }
    // 0 unchecked, 1 checked, 2 grey; a click toggles between 0 and 1.
    void setValue(int v);

    Handler onClick;

protected:
    void nextCheckState() override;

private:
    int m_value = 0;
};

// Option button: Click fires when the button becomes selected (user or
// code); the button that loses the selection gets no event. Buttons with the
// same parent widget form one group.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool v);

    Handler onClick;

private:
    bool m_value = false;
};

// Label whose Click fires on a mouse click.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    Handler onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Connects one indexed handler to an event of every control of an array:
//   bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
//   bindArray(Text1, &TextBox::onKeyDown, [this](int i, int k) { Text1_KeyDown(i, k); });
// Null entries are skipped.
template <class Ctl, std::size_t N, class... Args, class F>
void bindArray(const std::array<Ctl*, N>& controls, std::function<void(Args...)> Ctl::*event, F handler)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!controls[i]) continue;
        const int index = int(i);
        (controls[i]->*event) = [handler, index](Args... args) { handler(index, args...); };
    }
}
