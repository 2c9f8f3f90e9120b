/*
 * Holds a note with LF line breaks, gives it out with CR LF and passes it through an optional
 * filter. Typing and setText both reach contentsWereChanged through textChanged; it filters the
 * text, then fires onChange if the result differs from the last one reported.
 */
#include "MemoBox.h"

#include "ControlEvents.h"
#include "FocusMark.h"

#include <QPainter>
#include <QTextCursor>
#include <utility>

using namespace controlEvents;

namespace {
QString toLF(const QString& t)
{
    QString s = t;
    // CR LF goes first; otherwise its CR would become a second line break.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
} // namespace

MemoBox::MemoBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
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
    // Filtered before comparing, so an equal text keeps the cursor and undo history, which
    // setPlainText would reset.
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
    // The setPlainText below emits textChanged again; this stops the nested call, and the outer
    // one reports the change.
    if (m_filtering) return;
    if (m_filter) {
        const QString t = toPlainText();
        const QString f = m_filter(t);
        if (f != t) {
            // Worked out before setPlainText, which moves the cursor to the start.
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
    // Stored before firing, so a handler that calls setText is compared with this text.
    m_last = now;
    fire(onChange);
}

void MemoBox::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    update(); // the mark along its edge
    viewport()->update();
    fireFocus(onGotFocus, e);
}

void MemoBox::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    update();
    viewport()->update();
    fireFocus(onLostFocus, e);
}

void MemoBox::paintEvent(QPaintEvent* e)
{
    QPlainTextEdit::paintEvent(e);
    // With the focus the note is framed along its edge, as a list is.
    if (!hasFocus()) return;
    QPainter p(viewport());
    drawFocusMark(p, QRect(viewport()->mapFrom(this, QPoint(0, 0)), size()), this, {palette().color(QPalette::Base)},
                  colourAround(this));
}
