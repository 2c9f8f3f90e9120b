#include "Controls.h"

#include "CellEditor.h"
#include "MsgBox.h"
#include "Runtime.h"
#include "SpinBar.h"
#include "TypedNumber.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

QString removeCommas(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

int classicKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;   // 65..90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;   // 48..57
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

namespace {

void fire(const Handler& h)
{
    if (h) h();
}

// GotFocus/LostFocus are about the focus moving between controls: a window
// losing or regaining activation (another program, a message box) or a popup
// list opening is no such move.
bool isFocusMove(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void fireFocus(const Handler& h, const QFocusEvent* e)
{
    if (isFocusMove(e)) fire(h);
}

// The cursor position after filtering: the filtered length of what stood
// before the cursor.
int filteredCursor(const TextFilter& f, const QString& before, int cursor)
{
    return int(f(before.left(cursor)).size());
}

} // namespace

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::textWasChanged);
}

void TextBox::setText(const QString& t)
{
    const QString v = m_filter ? m_filter(t) : t;
    if (v == text()) {
        applyTyped(); // the code confirms a typed text that still waits
        return;
    }
    m_inCode = true;
    QLineEdit::setText(v); // textWasChanged fires Change
    m_inCode = false;
    // A number code shows is what a number box holds (unless its Change
    // refused it), even a stored one beyond the field.
    if (m_field && text() == v && readTypedNumber(v)) {
        m_held = v;
        m_unsettled = false;
    }
    // A figure the program sets while the clerk is in the box (a window
    // computing it anew, putting back a value) is selected as on entering,
    // so what he types next replaces it.
    if (m_field && m_focused && isVisible()) selectAll();
}

void TextBox::setNumberField(const FieldRange& r)
{
    m_field = r;
    m_filter = nullptr;          // the one reading reads the text as typed
    m_applyWhenComplete = true;  // an edit is taken whole, never key by key
    m_held = text();
    m_unsettled = false;
}

std::optional<double> TextBox::takeNumber()
{
    return takeNumber(m_field.value_or(kMoneyField));
}

std::optional<double> TextBox::takeNumber(const FieldRange& r)
{
    m_field = r;
    QString why;
    if (const std::optional<double> v = typedFieldValue(text(), r, &why)) {
        held();
        return v;
    }
    refuseTyped(why);
    return std::nullopt;
}

std::optional<TypedEntry> TextBox::takeEntry()
{
    return takeEntry(m_field.value_or(kMoneyField));
}

std::optional<TypedEntry> TextBox::takeEntry(const FieldRange& r)
{
    m_field = r;
    QString why;
    if (const std::optional<TypedEntry> v = typedFieldEntry(text(), r, &why)) {
        held();
        return v;
    }
    refuseTyped(why);
    return std::nullopt;
}

void TextBox::held()
{
    m_held = text();
    m_unsettled = false;
}

bool TextBox::refuseUnsettled()
{
    if (!m_field || !m_unsettled) return false;
    QString why;
    if (typedFieldValue(text(), *m_field, &why)) return false;
    refuseTyped(why);
    return true;
}

namespace {

// The click whose press took the focus from a box that refused its figure:
// its press (delivered once the refusal is over) and its release reach no
// control. It ends at that release, or at the next press (the clerk's next
// click, when the release went to the message box).
class ClickSwallow : public QObject {
public:
    explicit ClickSwallow(QWidget* box) : QObject(box), m_box(box) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_pressEaten && watched != m_box) {
                m_pressEaten = true;
                return true;
            }
            done();
            return false;
        case QEvent::MouseButtonRelease:
            if (!m_pressEaten) return false;
            done();
            return true;
        default:
            return false;
        }
    }

private:
    void done()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }
    QWidget* m_box;
    bool m_pressEaten = false;
};

// The click now under way reaches no control.
void swallowClick(QWidget* box) { new ClickSwallow(box); }

} // namespace

void TextBox::refuseTyped(const QString& why)
{
    // Back first: the message box takes the activation, and the window then
    // takes its typed values, this box's included.
    ++m_refusals;
    m_unsettled = false;
    m_pending = false;
    m_editing = false;
    if (text() != m_held) {
        m_filtering = true; // textWasChanged fires nothing
        QLineEdit::setText(m_held);
        m_filtering = false;
    }
    m_last = m_held;
    // What the clerk types next replaces the figure put back.
    selectFigure();
    // Refused as the focus left (Tab, a click elsewhere): the focus comes
    // back first, so the message returns the clerk here and nothing typed
    // after it reaches the control the focus was going to.
    if (m_leaving && keepFocus()) m_focusKept = true;
    MsgBox(why, Msg::OKOnly | Msg::Exclamation);
    // Refused as a click took the focus away: that click does nothing more
    // (a button does not act, a grid's current cell does not move).
    if (m_focusKept && m_leaveReason == Qt::MouseFocusReason) swallowClick(this);
}

void TextBox::writeFigure()
{
    if (!m_field || isBlankTyped(text())) return; // an empty box stays empty
    const std::optional<double> v = typedFieldValue(text(), *m_field);
    if (!v) return;
    const QString written = plainDigits(*v == 0 ? 0.0 : *v); // no "-0"
    if (written == text()) return;
    const QString typed = text();
    m_filtering = true; // textWasChanged fires nothing
    QLineEdit::setText(written);
    m_filtering = false;
    m_last = written;
    if (m_held == typed) m_held = written;
}

void TextBox::selectFigure()
{
    selectAll();
    m_selectOnClick = true;
}

bool TextBox::selectsFigure() const { return m_field.has_value() || isCellEditor(this); }

bool TextBox::putBackEdit()
{
    if (!m_editing) return false;
    const QString back = m_editStart;
    m_editing = false;
    if (m_applyWhenComplete) {
        // Nothing typed was taken: the text goes without a Change.
        m_pending = false;
        m_unsettled = false;
        if (text() != back) {
            m_filtering = true; // textWasChanged fires nothing
            QLineEdit::setText(back);
            m_filtering = false;
        }
        m_last = back;
    } else {
        // Each key was taken: the text of the edit's start is taken again.
        setText(back);
    }
    selectFigure();
    return true;
}

void TextBox::setApplyWhenComplete(int fullLength)
{
    // A number box takes its edits whole whatever is asked.
    m_applyWhenComplete = fullLength > 0 || m_field.has_value();
    if (!m_applyWhenComplete) applyTyped();
}

bool TextBox::applyTyped()
{
    const int refusals = m_refusals;
    if (m_pending) {
        m_pending = false;
        m_editing = false;
        // A number box refuses a text that is no number of its field before
        // its window sees anything: no Change fires for it.
        if (refuseUnsettled()) return false;
        const QString typed = text();
        if (typed != m_last) {
            m_previous = std::exchange(m_last, typed);
            fire(onChange);
        }
        // Taken as typed (the window neither refused it nor showed it
        // itself): shown as the program writes the figure.
        if (m_refusals == refusals && text() == typed) writeFigure();
        // Taken while the clerk stays in the box: what is typed next
        // replaces the figure.
        if (selectsFigure() && m_focused && isVisible()) selectFigure();
    }
    // A number typed back to what the box showed, or one its window left
    // alone, is what the box holds now.
    if (!refuseUnsettled() && m_field && m_unsettled) held();
    return m_refusals == refusals;
}

void TextBox::dropTyped()
{
    m_editing = false;
    if (m_field) m_unsettled = false;
    if (!m_pending) return;
    m_pending = false;
    if (text() == m_last) return;
    m_inCode = true;
    QLineEdit::setText(m_last); // the text last taken: textWasChanged fires nothing
    m_inCode = false;
}

void TextBox::setFilter(TextFilter f)
{
    if (m_field) return; // a number box is read as typed
    m_filter = std::move(f);
    if (m_filter) textWasChanged(text());
}

void TextBox::setRemoveCommas(bool on) { setFilter(on ? TextFilter(removeCommas) : TextFilter()); }

void TextBox::setFitText(bool on)
{
    if (on == m_fitText) return;
    if (on) {
        m_ownFont = font();
        m_fitText = true;
        fitFont();
    } else {
        m_fitText = false;
        m_fitting = true;
        setFont(m_ownFont);
        m_fitting = false;
    }
}

QRect TextBox::textRoom() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    // The line edit keeps two pixels clear on either side of its text.
    return r.adjusted(2, 0, -2, 0);
}

void TextBox::fitFont()
{
    if (!m_fitText) return;
    QFont f = m_ownFont;
    const QString t = text();
    if (!m_focused && !t.isEmpty() && f.pointSizeF() > 0) {
        const int room = textRoom().width();
        const auto width = [&](const QFont& font) { return QFontMetrics(font, this).horizontalAdvance(t); };
        const int w = width(f);
        if (w > room) {
            double size = std::floor(f.pointSizeF() * std::max(room, 1) / w * 4) / 4;
            for (size = std::max(size, 1.0);; size -= 0.25) {
                f.setPointSizeF(size);
                if (size <= 1 || width(f) <= room) break;
            }
        }
    }
    if (f == font()) return;
    m_fitting = true;
    setFont(f);
    m_fitting = false;
    // A text that now fits shows from its start.
    if (!m_focused) setCursorPosition(0);
}

void TextBox::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    fitFont();
}

void TextBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // A font set from outside becomes the box's own.
    if (m_fitText && !m_fitting && e->type() == QEvent::FontChange) {
        m_ownFont = font();
        fitFont();
    }
}

void TextBox::textWasChanged(const QString& t)
{
    fitFont();
    if (m_filtering) return;
    // The first key typed begins an edit, which Escape undoes; a text set in
    // code is where the next edit begins.
    if (m_inCode) m_editing = false;
    else if (!m_editing) {
        m_editing = true;
        m_editStart = m_last;
    }
    QString now = t;
    if (m_filter) {
        const QString f = m_filter(t);
        if (f != t) {
            const int cursor = filteredCursor(m_filter, t, cursorPosition());
            m_filtering = true;
            QLineEdit::setText(f);
            setCursorPosition(cursor);
            m_filtering = false;
            now = f;
        }
    }
    if (m_field && !m_inCode) m_unsettled = true;
    if (m_applyWhenComplete && !m_inCode) {
        m_pending = true; // typed: waits for Enter or the focus leaving
        return;
    }
    m_pending = false;
    if (now == m_last) return;
    m_previous = std::exchange(m_last, now);
    fire(onChange);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    m_focused = true;
    if (selectsFigure()) {
        // Entered with a click: that click selects the figure (see
        // mousePressEvent). Entered any other way (Tab, the program's
        // setFocus, the window's activation, the focus put back after a
        // refusal): selected now. A popup closing (a context menu) gives
        // back a focus the box never lost.
        if (e->reason() == Qt::MouseFocusReason) m_selectOnClick = true;
        else if (e->reason() != Qt::PopupFocusReason) selectAll();
    }
    fitFont();
    fireFocus(onGotFocus, e);
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    m_focused = false;
    fitFont();
    if (isFocusMove(e)) {
        m_leaving = true;
        m_leaveReason = e->reason();
        m_focusKept = false;
        // QApplication already names the widget the focus moves to.
        if (m_choosesView && closesWindow(QApplication::focusWidget())) dropTyped();
        else applyTyped();
        m_leaving = false;
        // Refused: the focus came back (refuseTyped), so it never left.
        if (std::exchange(m_focusKept, false)) return;
        m_editing = false;
        m_selectOnClick = false;
    }
    fireFocus(onLostFocus, e);
}

bool TextBox::keepFocus()
{
    QWidget* now = QApplication::focusWidget();
    if (!now || now == this || now->window() != window() || !isVisible() || !isEnabled()) return false;
    // Put back, not moved: no LostFocus or GotFocus fires for it, here or
    // in the control the focus was going to, and this box selects its figure.
    setFocus(Qt::ActiveWindowFocusReason);
    return QApplication::focusWidget() == this;
}

void TextBox::setVisible(bool visible)
{
    // A box its window hides (a cell editor put away as the clerk moves on)
    // takes what was typed into it first, as when the focus leaves it. A
    // window closing took its typed values before.
    if (!visible) {
        applyTyped();
        m_editing = false;
        m_selectOnClick = false;
    }
    QLineEdit::setVisible(visible);
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    // The click that enters the box (or comes after a take) selects the
    // figure instead of placing the caret.
    if (m_selectOnClick && e->button() == Qt::LeftButton) {
        m_selectOnClick = false;
        m_clickSelected = true;
        selectAll();
        e->accept();
        return;
    }
    m_selectOnClick = false;
    QLineEdit::mousePressEvent(e);
}

void TextBox::mouseMoveEvent(QMouseEvent* e)
{
    if (m_clickSelected) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (std::exchange(m_clickSelected, false)) e->accept();
    else QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) fire(onClick);
}

namespace {

// What a key handler may do to the box it runs for: open it over another
// cell, put it away, or give the focus to another control. Any of them
// means the window has handled the key.
struct KeyWatch {
    explicit KeyWatch(QWidget* w)
        : w(w), openings(cellEditorOpenings(w)), visible(w->isVisible()), focused(w->window()->focusWidget() == w)
    {
    }
    bool moved() const
    {
        return cellEditorOpenings(w) != openings || (visible && !w->isVisible()) ||
               (focused && w->window()->focusWidget() != w);
    }
    QWidget* w;
    int openings;
    bool visible;
    bool focused;
};

} // namespace

void TextBox::keyPressEvent(QKeyEvent* e)
{
    m_selectOnClick = false;
    const bool cell = isCellEditor(this);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter) {
        // A number refused: the Enter has done its part (the box shows what
        // it held, selected); it does not go on to what Enter does in the
        // window.
        if (!applyTyped()) {
            e->accept();
            return;
        }
    }
    const KeyWatch watch(this);
    const int refusals = m_refusals;
    if (onKeyDown) {
        if (const int code = classicKeyCode(e->key())) onKeyDown(code);
    }
    // The window moved on (another cell, another box), or what it did
    // brought a refusal (a close it began, stopped by this box): the key is
    // done.
    if (watch.moved() || m_refusals != refusals) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && selectsFigure()) {
        putBackEdit();
        if (cell) {
            closeCellEditor(this);
            e->accept();
        } else {
            e->ignore(); // the window's own Escape (its cancel button)
        }
        return;
    }
    QLineEdit::keyPressEvent(e);
    if (enter) {
        m_editing = false;
        if (selectsFigure()) selectFigure();
    }
    // A cell editor's keys end here: the grid or window under it never
    // handles them a second time.
    if (cell) e->accept();
}

namespace {
const char* const kClosesWindow = "closesWindow";
} // namespace

void setClosesWindow(QAbstractButton* button)
{
    if (button) button->setProperty(kClosesWindow, true);
}

bool closesWindow(const QWidget* w) { return w && w->property(kClosesWindow).toBool(); }

// ---------------------------------------------------------------- MemoBox

namespace {
QString toLF(const QString& t)
{
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
} // namespace

MemoBox::MemoBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::contentsWereChanged);
}

QString MemoBox::Text() const
{
    QString s = toPlainText();
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

void MemoBox::setText(const QString& t)
{
    QString v = toLF(t);
    if (m_filter) v = m_filter(v);
    if (v == toPlainText()) return;
    setPlainText(v);
}

void MemoBox::setFilter(TextFilter f)
{
    m_filter = std::move(f);
    if (m_filter) contentsWereChanged();
}

void MemoBox::setRemoveCommas(bool on) { setFilter(on ? TextFilter(removeCommas) : TextFilter()); }

void MemoBox::contentsWereChanged()
{
    if (m_filtering) return;
    if (m_filter) {
        const QString t = toPlainText();
        const QString f = m_filter(t);
        if (f != t) {
            const int cursor = filteredCursor(m_filter, t, textCursor().position());
            m_filtering = true;
            setPlainText(f);
            QTextCursor c = textCursor();
            c.setPosition(qMin(cursor, int(f.size())));
            setTextCursor(c);
            m_filtering = false;
        }
    }
    const QString now = Text();
    if (now == m_last) return;
    m_last = now;
    fire(onChange);
}

void MemoBox::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    fireFocus(onGotFocus, e);
}

void MemoBox::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    fireFocus(onLostFocus, e);
}

// ---------------------------------------------------------------- ComboBox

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

void ComboBox::setListIndex(int i)
{
    if (std::exchange(m_waiting, false)) {
        // A choice the keys showed goes: the code chooses.
        m_quiet = true;
        setCurrentIndex(m_index);
        m_quiet = false;
    }
    if (i < -1 || i >= count() || i == m_index) return;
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
    m_keying = true;
    QComboBox::keyPressEvent(e);
    m_keying = false;
    e->accept();
}

// ---------------------------------------------------------------- ListBox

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

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this](int state) {
        const int v = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        if (v == m_value) return;
        m_value = v;
        fire(onClick);
    });
}

void CheckBox::setValue(int v)
{
    if (v == 2) setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState()
{
    // A click toggles between unchecked and checked (also from grey).
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// ---------------------------------------------------------------- OptionButton

namespace {

const char* const kOptionGroup = "optionButtonGroup";

// The group of the option buttons directly inside `parent`. (Qt's automatic
// exclusivity would take the buttons of every frame inside the parent as
// one group, so that a selected button clicked again lost its selection to
// a button of another frame.)
QButtonGroup* optionGroupOf(QWidget* parent)
{
    auto* g = parent->findChild<QButtonGroup*>(QLatin1String(kOptionGroup), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new QButtonGroup(parent);
        g->setObjectName(QLatin1String(kOptionGroup));
        g->setExclusive(true);
    }
    return g;
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false); // the parent's group keeps the buttons exclusive
    joinParentsGroup();
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on == m_value) return;
        m_value = on;
        if (on) fire(onClick);
    });
}

void OptionButton::joinParentsGroup()
{
    QWidget* p = parentWidget();
    if (group() && (!p || group()->parent() != p)) group()->removeButton(this);
    if (p && !group()) optionGroupOf(p)->addButton(this);
}

void OptionButton::changeEvent(QEvent* e)
{
    QRadioButton::changeEvent(e);
    if (e->type() == QEvent::ParentChange) joinParentsGroup(); // laid into a frame after it was made
}

void OptionButton::setValue(bool v)
{
    if (v == isChecked()) return;
    if (!v) {
        // An exclusive group keeps its selected button; none selected is allowed here.
        QButtonGroup* g = group();
        if (g) g->setExclusive(false);
        setChecked(false);
        if (g) g->setExclusive(true);
        return;
    }
    setChecked(true);
}

// ---------------------------------------------------------------- Label

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) fire(onClick);
}

void Label::setFitText(bool on)
{
    m_fitText = on;
    updateGeometry();
    update();
}

QRect Label::textRoom() const { return labelTextRoom(this); }

QRect labelTextRoom(const QLabel* l)
{
    const int m = l->margin();
    QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    int in = l->indent();
    if (in < 0) in = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (a & Qt::AlignLeft) r.setLeft(r.left() + in);
    if (a & Qt::AlignRight) r.setRight(r.right() - in);
    if (a & Qt::AlignTop) r.setTop(r.top() + in);
    if (a & Qt::AlignBottom) r.setBottom(r.bottom() - in);
    return r;
}

namespace {

// A text in the label's terms: one line, plain.
bool fittable(const QLabel* l)
{
    return !l->text().isEmpty() && !l->wordWrap() && !l->text().contains(QLatin1Char('\n')) &&
           (l->textFormat() == Qt::PlainText ||
            (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())));
}

} // namespace

QFont Label::shownFont() const
{
    QFont f = font();
    if (!m_fitText || !fittable(this)) return f;
    const int room = textRoom().width();
    const auto width = [&](const QFont& font) { return QFontMetrics(font, this).horizontalAdvance(text()); };
    const int w = width(f);
    if (w <= room || f.pointSizeF() <= 0) return f;
    // From the size the widths' ratio gives, down in quarter points.
    double size = std::floor(f.pointSizeF() * std::max(room, 1) / w * 4) / 4;
    for (size = std::max(size, 1.0);; size -= 0.25) {
        f.setPointSizeF(size);
        if (size <= 1 || width(f) <= room) break;
    }
    return f;
}

QSize Label::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    if (m_fitText && fittable(this)) {
        const int frame = 2 * (frameWidth() + margin());
        s.setWidth(std::min(s.width(), frame + fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    }
    return s;
}

void Label::paintEvent(QPaintEvent* e)
{
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shown);
    style()->drawItemText(&p, textRoom(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}

// ---------------------------------------------------------------- the wheel

namespace {

// A control whose value a wheel turn changes.
bool turnsByWheel(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const SpinBar*>(o);
}

// The wheel changes only what has the focus: over any other picker, spin
// box or spin bar the turn goes on to what lies under it (a list scrolls),
// and the control is left as it was.
class WheelRule : public QObject {
public:
    static constexpr const char* kName = "lumoraWheelRule";
    explicit WheelRule(QObject* app) : QObject(app) { setObjectName(QString::fromLatin1(kName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel || !turnsByWheel(watched)) return false;
        const auto* w = static_cast<const QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus))) return false;
        e->ignore(); // passed on to the parent
        return true;
    }
};

void installWheelRule()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<QObject*>(QString::fromLatin1(WheelRule::kName), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new WheelRule(app));
}

} // namespace

// For every window of the program: installed as the application starts.
Q_COREAPP_STARTUP_FUNCTION(installWheelRule)
