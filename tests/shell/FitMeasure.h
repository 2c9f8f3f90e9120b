// What the window-fit tests measure: a window's whole frame on the screen,
// every text of its grids whole in its column, and every one-line label's
// text whole in its room, at the font each is painted in.
#pragma once

#include "Controls.h"
#include "FlexGrid.h"
#include "GraphCanvas.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "SampleData.h"
#include "SharedState.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

// The demonstration store as on 15 April 2026, its folder the data folder.
inline void useSampleStore()
{
    auto& g = G();
    g.TodayY = 2026;
    g.TodayM = 4;
    g.TodayD = 15;
    // The data folder, as the start makes it before anything else.
    QDir().mkpath(g.Drive + "/vorndal");
    EXPECT_TRUE(sampleSakusei());
    g.RootFolder = QStringLiteral("vorndal/sample");
}

// While it lives, windows open as on an office desktop: its 11 pt font
// (larger than the test program's own), a window system's frame round the
// offscreen windows, and the cautious answer to every message.
class DesktopScreen {
public:
    DesktopScreen() : m_font(QApplication::font()), m_before(setMsgBoxHandler(cautiousAnswer))
    {
        QFont desktop = m_font;
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);
        const QMargins frame = assumedFrameMargins();
        setFrameMarginsSource([frame](const QWidget*) { return frame; });
    }
    ~DesktopScreen()
    {
        setFrameMarginsSource({});
        setMsgBoxHandler(m_before);
        QApplication::setFont(m_font);
    }
    DesktopScreen(const DesktopScreen&) = delete;
    DesktopScreen& operator=(const DesktopScreen&) = delete;

private:
    QFont m_font;
    MsgBoxHandler m_before;
};

// Where a widget lies in its window, for messages.
inline QString where(const QWidget* w)
{
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The whole frame of an opened window lies on the 1366 x 768 screen.
inline void expectFrameOnScreen(QWidget* w)
{
    const QRect placed = frameRectOf(w);
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
}

inline void expectTextsFit(const FlexGrid* grid)
{
    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            EXPECT_TRUE(grid->textFits(r, c))
                << grid->objectName().toStdString() << " at " << where(grid).toStdString() << ": \""
                << grid->TextMatrix(r, c).toStdString() << "\" (" << r << "," << c << ") needs "
                << grid->textWidthPx(r, c) << " px of " << grid->cellRect(r, c).width();
}

// Every text of every grid of the window shows whole in its column; with
// `hiddenToo` also those of grids not shown now (another tab, a panel shown
// on request).
inline void expectTextsFit(QWidget* w, bool hiddenToo = false)
{
    for (const FlexGrid* grid : w->findChildren<FlexGrid*>())
        if (hiddenToo || grid->isVisibleTo(w)) expectTextsFit(grid);
}

// A widget's rectangle in its window, cut to what its parents show of it.
inline QRect shownRect(const QWidget* w)
{
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != w->window(); p = p->parentWidget())
        r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    return r;
}

// Where a plain label paints its text in its window, cut to what the label
// and its parents show of it.
inline QRect shownTextRect(const QLabel* l)
{
    const auto* fit = qobject_cast<const Label*>(l);
    const QFont font = fit ? fit->shownFont() : l->font();
    const int flags = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) |
                      (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text = QFontMetrics(font, l).boundingRect(labelTextRoom(l), flags, l->text());
    return text.translated(l->mapTo(l->window(), QPoint(0, 0))) & shownRect(l);
}

// No shown label paints its text over a shown grid or graph of the window.
inline void expectLabelsClearOfGridsAndGraphs(QWidget* w)
{
    QList<const QWidget*> boxes;
    for (const QWidget* b : w->findChildren<FlexGrid*>())
        if (b->isVisibleTo(w)) boxes << b;
    for (const QWidget* b : w->findChildren<GraphCanvas*>())
        if (b->isVisibleTo(w)) boxes << b;
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        const QString t = l->text();
        if (!l->isVisibleTo(w) || t.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t))
            continue;
        const QRect text = shownTextRect(l);
        for (const QWidget* b : boxes) {
            if (b->isAncestorOf(l)) continue;
            EXPECT_FALSE(text.intersects(shownRect(b)))
                << "\"" << t.toStdString() << "\" at " << where(l).toStdString() << " over "
                << b->metaObject()->className() << " at " << where(b).toStdString();
        }
    }
}

// Every shown text box the clerk is not typing in shows its text whole.
inline void expectBoxesWhole(QWidget* w)
{
    for (const TextBox* b : w->findChildren<TextBox*>()) {
        if (!b->isVisibleTo(w) || b->text().isEmpty() || b->hasFocus()) continue;
        const int width = QFontMetrics(b->font(), b).horizontalAdvance(b->displayText());
        EXPECT_LE(width, b->textRoom().width())
            << "box \"" << b->text().toStdString() << "\" at " << where(b).toStdString() << " at "
            << b->font().pointSizeF() << " pt";
    }
}

// Every text drawn in a shown graph lies inside its box.
inline void expectGraphTextsInside(QWidget* w)
{
    for (const GraphCanvas* p : w->findChildren<GraphCanvas*>()) {
        if (!p->isVisibleTo(w)) continue;
        const QRectF box(0, 0, pixelsToTwipsX(p->width()), pixelsToTwipsY(p->height()));
        for (const GraphCanvas::Op& op : p->displayList()) {
            if (op.kind != GraphCanvas::Op::Text) continue;
            EXPECT_TRUE(box.contains(op.bounds))
                << "\"" << op.text.toStdString() << "\" at " << op.bounds.x() << "," << op.bounds.y() << " "
                << op.bounds.width() << "x" << op.bounds.height() << " twips in a box of " << box.width() << "x"
                << box.height() << " at " << where(p).toStdString();
        }
    }
}

// Every shown one-line plain label of the window shows its text whole.
inline void expectLabelsWhole(QWidget* w)
{
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        const QString t = l->text();
        if (!l->isVisibleTo(w) || t.isEmpty() || l->wordWrap() || t.contains(QLatin1Char('\n')) ||
            l->textFormat() == Qt::RichText || Qt::mightBeRichText(t))
            continue;
        const auto* fit = qobject_cast<const Label*>(l);
        const QFont font = fit ? fit->shownFont() : l->font();
        const int width = QFontMetrics(font, l).horizontalAdvance(t);
        EXPECT_LE(width, labelTextRoom(l).width())
            << "\"" << t.toStdString() << "\" at " << where(l).toStdString() << " at " << font.pointSizeF() << " pt";
    }
}
