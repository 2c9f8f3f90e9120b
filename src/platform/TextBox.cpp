#include "TextBox.h"

#include "ControlEvents.h"
#include "CellEditor.h"
#include "FocusMark.h"
#include "MsgBox.h"
#include "Runtime.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace controlEvents;

namespace {

// Two texts of a number box stand for one entry: both blank, or both the
// same number however written ("１０" and "10", "1,000" and "1000").
bool sameEntry(const QString& a, const QString& b)
{
    if (isBlankTyped(a) || isBlankTyped(b)) return isBlankTyped(a) && isBlankTyped(b);
    const std::optional<double> x = readTypedNumber(a), y = readTypedNumber(b);
    return x && y && *x == *y;
}

} // namespace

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
        if (typed != m_last && m_field && sameEntry(typed, m_last)) {
            // Retyped as it was: no change; the box shows it as it did.
            m_filtering = true; // textWasChanged fires nothing
            QLineEdit::setText(m_last);
            m_filtering = false;
        } else if (typed != m_last) {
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

void TextBox::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!hasFocus() || !hasFrame()) return;
    QPainter p(this);
    drawFocusMark(p, rect(), this, {palette().color(QPalette::Base)}, colourAround(this));
}

void TextBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // Read-only, the box takes no focus (see the header).
    if (e->type() == QEvent::ReadOnlyChange) {
        if (isReadOnly() && focusPolicy() != Qt::NoFocus) {
            m_editablePolicy = focusPolicy();
            setFocusPolicy(Qt::NoFocus);
        } else if (!isReadOnly()) {
            setFocusPolicy(m_editablePolicy);
        }
    }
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
        // A press of the mouse on a button that closes the window (QApplication
        // already names the widget the focus moves to) leaves what a view box
        // waits with untaken; every other way of leaving takes it.
        if (m_choosesView && e->reason() == Qt::MouseFocusReason && closesWindow(QApplication::focusWidget()))
            dropTyped();
        else
            applyTyped();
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
