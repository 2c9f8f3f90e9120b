/*
 * Paints a label's text, shrinking its font when FitText is on and the text is wider than its
 * room. Each paint asks shownFont, which measures the text against labelTextRoom and keeps no
 * result, so a new text, font or size is taken up at the next paint.
 */
#include "Label.h"

#include "FocusMark.h"

#include "ControlEvents.h"
#include "Runtime.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

using namespace controlEvents;

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // A press dragged off the label before the button is let go fires nothing.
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
    // A negative indent is QLabel's automatic one: half an x with a frame, none without. Matching
    // it keeps shrunk text where QLabel would paint it.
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
    // A font set in pixels has a point size of -1 and is returned as it is.
    if (w <= room || f.pointSizeF() <= 0) return f;
    // From the size the widths' ratio gives, down in quarter points.
    double size = std::floor(f.pointSizeF() * std::max(room, 1) / w * 4) / 4;
    // With 10 points, room 100 and width 130 the estimate is 7.5. Widths don't scale exactly with
    // size, so each step measures again; 1 point ends the loop even if the text is still too wide.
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
        // The layout may squeeze the label down to one digit plus frame and margin.
        s.setWidth(std::min(s.width(), frame + fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    }
    return s;
}

void Label::paintEvent(QPaintEvent* e)
{
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(e);
    } else {
        QPainter p(this);
        drawFrame(&p);
        p.setFont(shown);
        style()->drawItemText(&p, textRoom(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                              palette(), isEnabled(), text(), foregroundRole());
    }
    if (hasFocus()) { // the clerk stands on it (a box's label, a sheet's cell)
        QPainter p(this);
        drawFocusMark(p, rect(), this, {palette().color(backgroundRole())}, colourAround(this));
    }
}
