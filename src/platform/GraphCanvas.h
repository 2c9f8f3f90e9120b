// GraphCanvas: the picture box a graph is drawn in.
//
// A user scale over the box: Scale(x1, y1, x2, y2) puts (x1, y1) at the
// top-left and (x2, y2) at the bottom-right corner, so a y2 below y1 (a
// negative ScaleHeight) makes y grow upward. Until a scale is set the units
// are twips from the top-left corner.
//
// Drawing: Line (a line, a box B or a filled box BF, in a colour number or
// the ForeColor), Circle (radius in x units, outline only), Print (text with
// its top-left corner at CurrentX/CurrentY; afterwards CurrentX is back at
// ScaleLeft and CurrentY one text height further down the box; "\" shows as
// "¥"), Cls (clears the box to BackColor and sets CurrentX/CurrentY to 0).
// What is drawn is kept as a display list in twips, so it repaints after
// being covered and stays where it was drawn when the scale
// or the box's size changes later. A repaint draws only the operations that
// meet the part being painted, so a very tall canvas in a scroll area paints
// quickly.
#pragma once

#include "Printer.h"

#include <QFont>
#include <QRectF>
#include <QWidget>
#include <vector>

class GraphCanvas : public QWidget {
    Q_OBJECT
public:
    struct Op {
        enum Kind { Line, Circle, Text } kind = Line;
        QPointF a, b;          // twips: line ends / box corners; circle centre in a
        double radius = 0;     // twips (circle)
        qint32 color = 0;
        LineKind lineKind = LineKind::Line;
        int drawWidth = 1;     // pixels
        QString text;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        QRectF bounds;         // twips
    };

    explicit GraphCanvas(QWidget* parent = nullptr);

    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const { return m_left; }
    double ScaleTop() const { return m_top; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);

    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 c) { m_foreColor = c; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 c);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& n) { m_fontName = n; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { if (points > 0) m_fontSize = points; }
    bool FontBold() const { return m_bold; }
    void setFontBold(bool on) { m_bold = on; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }

    void Cls();
    void Line(double x1, double y1, double x2, double y2, qint32 color = -1, LineKind kind = LineKind::Line);
    void Circle(double x, double y, double radius, qint32 color = -1);
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("Ag")) const;

    // User units to twips from the box's top-left corner.
    QPointF toTwips(double x, double y) const;
    const std::vector<Op>& displayList() const { return m_ops; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double widthTwips() const;
    double heightTwips() const;
    QFont opFont(const Op& op) const;
    void add(Op op);

    bool m_userScale = false;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    double m_currentX = 0, m_currentY = 0;
    qint32 m_foreColor = 0;
    qint32 m_backColor = 0xFFFFFF;
    QString m_fontName = QStringLiteral("ＭＳ Ｐゴシック");
    double m_fontSize = 9;
    bool m_bold = false;
    int m_drawWidth = 1;
    std::vector<Op> m_ops;
};

// The text of a label on a graph's value axis, on screen and on paper
// alike: the figure grouped by thousands and rounded to at most `decimals`
// places (0 for a yen axis: whole yen), a zero fraction left off, a zero
// before the point: 24444.4444 gives "24,444" whole and 3.5 gives "3.5"
// with one place; 0 gives "0".
QString axisFigure(double value, int decimals = 0);
