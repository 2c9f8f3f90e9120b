/*
 * Turns drawing calls in user units into operations stored in twips, then replays them at paint
 * time. Line, Circle and Print convert their coordinates through toTwips, fix colour, width or
 * font as they are at the call, work out a bounding rectangle and hand the operation to add, which
 * schedules a repaint. paintEvent walks the list in the order of the calls, so later drawing
 * covers earlier, and converts twips to pixels. Scale and the drawing properties must therefore be
 * set before the call they should affect.
 */
#include "GraphCanvas.h"

#include "FlexGridColor.h"
#include "Fonts.h"
#include "Runtime.h"
#include "Twips.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double GraphCanvas::widthTwips() const { return pixelsToTwipsX(width()); }
double GraphCanvas::heightTwips() const { return pixelsToTwipsY(height()); }

double GraphCanvas::ScaleWidth() const { return m_userScale ? m_width : widthTwips(); }
double GraphCanvas::ScaleHeight() const { return m_userScale ? m_height : heightTwips(); }

void GraphCanvas::Scale(double x1, double y1, double x2, double y2)
{
    // A zero span would become a divisor in toTwips, so such a call leaves the previous scale in
    // force.
    if (x2 == x1 || y2 == y1) return;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
    m_userScale = true;
}

void GraphCanvas::setScaleLeft(double v)
{
    // Without a user scale the width and height follow the widget's size; changing one value first
    // freezes the present size in twips as the other values.
    if (!m_userScale) Scale(0, 0, widthTwips(), heightTwips());
    m_left = v;
}

void GraphCanvas::setScaleTop(double v)
{
    if (!m_userScale) Scale(0, 0, widthTwips(), heightTwips());
    m_top = v;
}

void GraphCanvas::setScaleWidth(double v)
{
    if (v == 0) return;
    if (!m_userScale) Scale(0, 0, widthTwips(), heightTwips());
    m_width = v;
}

void GraphCanvas::setScaleHeight(double v)
{
    if (v == 0) return;
    if (!m_userScale) Scale(0, 0, widthTwips(), heightTwips());
    m_height = v;
}

QPointF GraphCanvas::toTwips(double x, double y) const
{
    // With Scale(0, 100, 10, 0) the height is -100, so y = 75 gives (75 - 100) / -100, a quarter
    // of the way down the box.
    return QPointF((x - m_left) / ScaleWidth() * widthTwips(), (y - m_top) / ScaleHeight() * heightTwips());
}

void GraphCanvas::setBackColor(qint32 c)
{
    m_backColor = c;
    update();
}

QFont GraphCanvas::opFont(const Op& op) const
{
    return makeFont(op.fontName, op.fontSize, op.bold);
}

void GraphCanvas::add(Op op)
{
    m_ops.push_back(std::move(op));
    update();
}

void GraphCanvas::Cls()
{
    m_ops.clear();
    m_currentX = 0;
    m_currentY = 0;
    update();
}

void GraphCanvas::Line(double x1, double y1, double x2, double y2, qint32 color, LineKind kind)
{
    Op op;
    op.kind = Op::Line;
    op.a = toTwips(x1, y1);
    op.b = toTwips(x2, y2);
    // -1 is resolved here, so a later change of ForeColor leaves this operation as it is.
    op.color = color == -1 ? m_foreColor : color;
    op.lineKind = kind;
    op.drawWidth = m_drawWidth;
    // The margin covers the pen's thickness and keeps a horizontal or vertical line from having
    // empty bounds, which QRectF::intersects never matches.
    const double pad = pixelsToTwipsX(m_drawWidth + 1);
    op.bounds = QRectF(op.a, op.b).normalized().adjusted(-pad, -pad, pad, pad);
    add(op);
    m_currentX = x2;
    m_currentY = y2;
}

void GraphCanvas::Circle(double x, double y, double radius, qint32 color)
{
    Op op;
    op.kind = Op::Circle;
    op.a = toTwips(x, y);
    // ScaleWidth can be negative, but a radius must not be.
    op.radius = std::abs(radius / ScaleWidth() * widthTwips());
    op.color = color == -1 ? m_foreColor : color;
    op.drawWidth = m_drawWidth;
    const double r = op.radius + pixelsToTwipsX(m_drawWidth + 1);
    op.bounds = QRectF(op.a.x() - r, op.a.y() - r, 2 * r, 2 * r);
    add(op);
    m_currentX = x;
    m_currentY = y;
}

double GraphCanvas::TextWidth(const QString& text) const
{
    const QFontMetricsF fm(makeFont(m_fontName, m_fontSize, m_bold), this);
    return std::abs(pixelsToTwipsX(fm.horizontalAdvance(Printer::printedText(text))) * ScaleWidth() / widthTwips());
}

double GraphCanvas::TextHeight(const QString&) const
{
    const QFontMetricsF fm(makeFont(m_fontName, m_fontSize, m_bold), this);
    return std::abs(pixelsToTwipsY(fm.height()) * ScaleHeight() / heightTwips());
}

void GraphCanvas::Print(const QString& text)
{
    Op op;
    op.kind = Op::Text;
    op.a = toTwips(m_currentX, m_currentY);
    op.text = Printer::printedText(text);
    op.color = m_foreColor;
    op.fontName = m_fontName;
    op.fontSize = m_fontSize;
    op.bold = m_bold;
    const QFontMetricsF fm(opFont(op), this);
    // Converted to user units below with the sign of ScaleHeight: 180 twips in a box of 3000 with
    // ScaleHeight -100 moves CurrentY by -6.
    const double h = pixelsToTwipsY(fm.height());
    op.bounds = QRectF(op.a.x(), op.a.y(), pixelsToTwipsX(fm.horizontalAdvance(op.text)), h);
    // Empty text stores nothing, yet the position still moves down a line.
    if (!op.text.isEmpty()) add(op);
    m_currentX = m_left;
    // One line further down the box, whichever way the y axis runs.
    m_currentY += h * ScaleHeight() / heightTwips();
}

void GraphCanvas::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), colorFromNumber(m_backColor));
    // An inch is 1440 twips, so at 96 DPI 15 twips make one pixel.
    const double kx = screenDpiX() / 1440.0, ky = screenDpiY() / 1440.0;
    auto px = [&](const QPointF& t) { return QPointF(t.x() * kx, t.y() * ky); };
    const QRectF area = QRectF(e->rect()).adjusted(-1, -1, 1, 1);
    for (const Op& op : m_ops) {
        const QRectF b(op.bounds.x() * kx, op.bounds.y() * ky, op.bounds.width() * kx, op.bounds.height() * ky);
        if (!b.intersects(area)) continue;
        const QColor color = colorFromNumber(op.color);
        switch (op.kind) {
        case Op::Line: {
            QPen pen(color, op.drawWidth);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (op.lineKind == LineKind::Line) {
                p.drawLine(px(op.a), px(op.b));
            } else {
                // Corners may come in any order, and a negative scale flips them too.
                const QRectF r = QRectF(px(op.a), px(op.b)).normalized();
                if (op.lineKind == LineKind::BoxFill) p.fillRect(r, color);
                p.drawRect(r);
            }
            break;
        }
        case Op::Circle:
            p.setPen(QPen(color, op.drawWidth));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(px(op.a), op.radius * kx, op.radius * kx);
            break;
        case Op::Text: {
            const QFont f = opFont(op);
            p.setFont(f);
            p.setPen(color);
            const QFontMetricsF fm(f, this);
            const QPointF at = px(op.a);
            // drawText places the baseline, so the ascent is added to put the text's top at the
            // stored point.
            p.drawText(QPointF(at.x(), at.y() + fm.ascent()), op.text);
            break;
        }
        }
    }
}

QString axisFigure(double value, int decimals)
{
    const int places = std::clamp(decimals, 0, 6);
    QString picture = QStringLiteral("#,##0");
    if (places > 0) picture += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    QString s = Format(value, picture);
    // Only a fraction may lose zeros: 10.00 becomes 10, while a whole 100 must not shrink to 1.
    if (places > 0) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}
