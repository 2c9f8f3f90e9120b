#include "FlexGrid.h"
#include "FlexGridColor.h"
#include "Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A grid of a known size with plain default row heights.
struct GridFixture : ::testing::Test {
    FlexGrid grid;
    QStringList log;
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.show();  // lays the viewport out
        grid.onClick = [this] { log << QString("Click %1,%2").arg(grid.Row()).arg(grid.Col()); };
        grid.onDblClick = [this] { log << QString("DblClick %1,%2").arg(grid.Row()).arg(grid.Col()); };
        grid.onMouseDown = [this](int b, int, double, double) {
            log << QString("MouseDown b%1 %2,%3 cur %4,%5")
                       .arg(b).arg(grid.MouseRow()).arg(grid.MouseCol()).arg(grid.Row()).arg(grid.Col());
        };
        grid.onMouseUp = [this](int b, int, double, double) {
            log << QString("MouseUp b%1 %2,%3").arg(b).arg(grid.MouseRow()).arg(grid.MouseCol());
        };
        grid.onScroll = [this] { log << QString("Scroll %1").arg(grid.TopRow()); };
    }
    // Centre of a cell in viewport coordinates.
    QPoint centre(int r, int c)
    {
        return grid.cellRect(r, c).center() - grid.viewport()->geometry().topLeft();
    }
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
    {
        QWidget* vp = grid.viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
        QMouseEvent e(type, QPointF(pos), vp->mapToGlobal(QPointF(pos)), b, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    void click(int r, int c, Qt::MouseButton b = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, centre(r, c), b);
        send(QEvent::MouseButtonRelease, centre(r, c), b);
    }
    void doubleClick(int r, int c)
    {
        click(r, c);
        send(QEvent::MouseButtonDblClick, centre(r, c));
        send(QEvent::MouseButtonRelease, centre(r, c));
    }
};

QColor pixelAt(QWidget& w, QPoint p)
{
    return w.grab().toImage().pixelColor(p);
}

} // namespace

TEST_F(GridFixture, StartsLikeTheOriginalGrid)
{
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ColWidth(0), FlexGrid::kDefaultColWidth);
}

// Shape changes keep what stays and drop what is cut, formatting included.
TEST_F(GridFixture, ShapeChanges)
{
    struct Step {
        const char* what;
        int rows, cols;           // shape to set
        int probeR, probeC;       // a cell to look at afterwards
        QString text;             // expected text there
        qint32 back;              // expected back colour there
    };
    grid.setRows(6);
    grid.setCols(4);
    grid.setTextMatrix(5, 3, "x");
    grid.setCellBackColorAt(5, 3, qbColor(12));
    grid.setTextMatrix(1, 1, "kept");
    grid.setCellBackColorAt(1, 1, qbColor(9));
    const Step steps[] = {
        {"grow rows keeps cells", 10, 4, 5, 3, "x", qbColor(12)},
        {"new rows are plain", 10, 4, 9, 3, "", 0},
        {"shrink rows drops the cut row", 3, 4, 1, 1, "kept", qbColor(9)},
        {"regrown row is plain", 6, 4, 5, 3, "", 0},
        {"shrink cols", 6, 2, 1, 1, "kept", qbColor(9)},
        {"regrown col is plain", 6, 4, 1, 3, "", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        grid.setRows(s.rows);
        grid.setCols(s.cols);
        EXPECT_EQ(grid.Rows(), s.rows);
        EXPECT_EQ(grid.Cols(), s.cols);
        EXPECT_EQ(grid.TextMatrix(s.probeR, s.probeC), s.text);
        EXPECT_EQ(grid.cellBackColorAt(s.probeR, s.probeC), s.back);
    }
}

TEST_F(GridFixture, CurrentCellFollowsShrinkAndOutOfRangeIsHarmless)
{
    grid.setRows(10);
    grid.setCols(5);
    grid.setRow(8);
    grid.setCol(4);
    grid.setRows(4);
    grid.setCols(2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    grid.setRow(99);  // ignored
    EXPECT_EQ(grid.Row(), 3);
    grid.setTextMatrix(50, 50, "lost");
    EXPECT_EQ(grid.TextMatrix(50, 50), "");
    EXPECT_EQ(grid.TextMatrix(-1, 0), "");
    grid.setRows(0);
    EXPECT_EQ(grid.Text(), "");
    grid.grab();  // paints an empty grid
}

TEST_F(GridFixture, FixedCountsAtOrAboveTheShapeAreHarmless)
{
    grid.setRows(2);
    grid.setFixedRows(2);
    grid.setFixedCols(5);
    EXPECT_EQ(grid.FixedRows(), 2);
    grid.grab();
    grid.setTopRow(1);
    click(1, 1);
    grid.setRows(8);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.TopRow(), 2);
}

TEST_F(GridFixture, FixedRowsAndColsStayInViewWhileTheRestScrolls)
{
    grid.setCols(20);
    grid.setRows(200);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    log.clear();
    grid.setTopRow(100);
    grid.setLeftCol(5);
    EXPECT_EQ(grid.TopRow(), 100);
    EXPECT_EQ(grid.LeftCol(), 5);
    EXPECT_EQ(log.count("Scroll 100"), 2);  // once per change
    const QPoint origin = grid.viewport()->geometry().topLeft();
    const int rowH = twipsToPixelsY(FlexGrid::kDefaultRowHeight);
    const int colW = twipsToPixelsX(FlexGrid::kDefaultColWidth);
    EXPECT_EQ(grid.cellRect(0, 0).topLeft(), origin);
    EXPECT_EQ(grid.cellRect(1, 0).top(), origin.y() + rowH);
    EXPECT_EQ(grid.cellRect(100, 5).topLeft(), origin + QPoint(colW, 2 * rowH));
    EXPECT_LT(grid.cellRect(99, 5).top(), origin.y() + 2 * rowH);   // scrolled away, above
    EXPECT_EQ(grid.verticalScrollBar()->value(), 98);
    // The fixed corner still paints grey at the top-left.
    EXPECT_EQ(pixelAt(grid, origin + QPoint(3, 3)), QColor(192, 192, 192));
    // Scrolling by the bar moves TopRow and raises Scroll.
    log.clear();
    grid.verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid.TopRow(), 12);
    EXPECT_EQ(log, QStringList{"Scroll 12"});
    // TopRow cannot pass the last page nor go into the fixed rows.
    grid.setTopRow(100000);
    EXPECT_LE(grid.TopRow(), 199);
    EXPECT_GT(grid.TopRow(), 150);
    grid.setTopRow(0);
    EXPECT_EQ(grid.TopRow(), 2);
}

TEST_F(GridFixture, CellRectangleInTwipsForEditors)
{
    grid.setCols(4);
    grid.setRows(30);
    grid.setColWidth(0, 1500);
    grid.setColWidth(2, 1200);
    grid.setRowHeight(0, 400);
    grid.setTopRow(10);
    grid.setRow(12);
    grid.setCol(2);
    const QRect r = grid.cellRect(12, 2);
    const QPoint origin = grid.viewport()->geometry().topLeft();
    EXPECT_EQ(r.left(), origin.x() + twipsToPixelsX(1500) + twipsToPixelsX(960));
    EXPECT_EQ(r.top(), origin.y() + twipsToPixelsY(400) + 2 * twipsToPixelsY(240));
    EXPECT_EQ(r.width(), twipsToPixelsX(1200));
    EXPECT_DOUBLE_EQ(grid.CellLeft(), pixelsToTwipsX(r.left()));
    EXPECT_DOUBLE_EQ(grid.CellTop(), pixelsToTwipsY(r.top()));
    EXPECT_DOUBLE_EQ(grid.CellWidth(), pixelsToTwipsX(r.width()));
    EXPECT_DOUBLE_EQ(grid.CellHeight(), pixelsToTwipsY(r.height()));
}

// Event order of the mouse, and no event from code.
TEST_F(GridFixture, EventOrder)
{
    grid.setRows(10);
    grid.setCols(5);
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    const Case cases[] = {
        {"setting Row, Col and Text raises nothing",
         [&] { grid.setRow(4); grid.setCol(3); grid.setText("a"); grid.setTopRow(1); },
         {}},
        {"click moves the current cell before MouseDown and Click",
         [&] { click(3, 2); },
         {"MouseDown b1 3,2 cur 3,2", "MouseUp b1 3,2", "Click 3,2"}},
        {"double click: DblClick after the Click of the same gesture",
         [&] { doubleClick(5, 4); },
         {"MouseDown b1 5,4 cur 5,4", "MouseUp b1 5,4", "Click 5,4", "DblClick 5,4", "MouseUp b1 5,4"}},
        {"right button",
         [&] { click(2, 1, Qt::RightButton); },
         {"MouseDown b2 2,1 cur 2,1", "MouseUp b2 2,1", "Click 2,1"}},
        {"a fixed row header selects its column in the first scrolling row",
         [&] { click(0, 3); },
         {"MouseDown b1 0,3 cur 1,3", "MouseUp b1 0,3", "Click 1,3"}},
        {"a fixed column selects its row",
         [&] { click(6, 0); },
         {"MouseDown b1 6,0 cur 6,1", "MouseUp b1 6,0", "Click 6,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(GridFixture, PressOutsideTheCellsGivesNoMouseCell)
{
    grid.setRows(3);
    grid.setCols(2);
    grid.setRow(2);
    log.clear();
    send(QEvent::MouseButtonPress, QPoint(390, 290));
    send(QEvent::MouseButtonRelease, QPoint(390, 290));
    EXPECT_EQ(grid.MouseRow(), -1);
    EXPECT_EQ(grid.MouseCol(), -1);
    EXPECT_EQ(grid.Row(), 2);  // unchanged
    EXPECT_EQ(log.last(), "Click 2,1");
}

TEST_F(GridFixture, FormattingStaysWithItsCell)
{
    grid.setFont(QFont(grid.font().family(), 9));
    grid.setRows(5);
    grid.setCols(5);
    grid.setRow(2);
    grid.setCol(3);
    // Defaults: normal colours, the grid's font.
    EXPECT_EQ(grid.CellBackColor(), 0);
    EXPECT_EQ(grid.CellForeColor(), 0);
    EXPECT_DOUBLE_EQ(grid.CellFontSize(), 9.0);
    EXPECT_FALSE(grid.CellFontBold());
    grid.setCellBackColor(rgbColor(253, 224, 254));
    grid.setCellForeColor(qbColor(12));
    grid.setCellFontSize(8);
    grid.setCellFontBold(true);
    grid.setCellFontSizeAt(4, 4, 7);
    grid.setRow(1);
    grid.setCol(1);
    EXPECT_EQ(grid.CellBackColor(), 0);
    EXPECT_EQ(grid.cellBackColorAt(2, 3), rgbColor(253, 224, 254));
    EXPECT_EQ(grid.cellForeColorAt(2, 3), 0x0000FF);
    EXPECT_DOUBLE_EQ(grid.cellFontSizeAt(2, 3), 8.0);
    EXPECT_TRUE(grid.cellFontBoldAt(2, 3));
    EXPECT_DOUBLE_EQ(grid.cellFontSizeAt(4, 4), 7.0);
    // Clear empties texts and formatting; the shape stays.
    grid.setTextMatrix(2, 3, "x");
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(2, 3), "");
    EXPECT_EQ(grid.cellBackColorAt(2, 3), 0);
    EXPECT_EQ(grid.Rows(), 5);
}

TEST_F(GridFixture, BackColourIsPainted)
{
    grid.setRows(5);
    grid.setCols(3);
    grid.setCellBackColorAt(2, 1, qbColor(9));
    grid.setCellBackColorAt(3, 1, qbColor(0));  // 0 is the normal colour
    grid.setTextMatrix(1, 2, "■■");
    grid.setCellForeColorAt(1, 2, qbColor(12));
    grid.setCellFontSizeAt(1, 2, 11);
    const QImage img = grid.grab().toImage();
    EXPECT_EQ(img.pixelColor(grid.cellRect(2, 1).topLeft() + QPoint(3, 3)), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(grid.cellRect(3, 1).topLeft() + QPoint(3, 3)), QColor(255, 255, 255));
    // The text is painted in its cell's fore colour.
    int red = 0;
    const QRect textCell = grid.cellRect(1, 2);
    for (int y = textCell.top(); y < textCell.bottom(); ++y)
        for (int x = textCell.left(); x < textCell.right(); ++x)
            if (img.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, 20);
}

TEST(FlexGridColor, PaletteAndColourNumbers)
{
    const struct { int index; int r, g, b; } palette[] = {
        {0, 0, 0, 0},      {1, 0, 0, 128},      {2, 0, 128, 0},      {3, 0, 128, 128},
        {4, 128, 0, 0},    {5, 128, 0, 128},    {6, 128, 128, 0},    {7, 192, 192, 192},
        {8, 128, 128, 128}, {9, 0, 0, 255},     {10, 0, 255, 0},     {11, 0, 255, 255},
        {12, 255, 0, 0},   {13, 255, 0, 255},   {14, 255, 255, 0},   {15, 255, 255, 255},
    };
    for (const auto& p : palette) {
        SCOPED_TRACE(p.index);
        EXPECT_EQ(qbColor(p.index), p.b << 16 | p.g << 8 | p.r);
        EXPECT_EQ(colorFromNumber(qbColor(p.index)), QColor(p.r, p.g, p.b));
    }
    EXPECT_EQ(rgbColor(0, 0, 192), 0xC00000);
    EXPECT_EQ(colorFromNumber(0x00FEE0FD), QColor(253, 224, 254));
}

// A full shift-table refill: 1,010 rows by 37 columns with texts, colours
// and sizes; once with painting suspended, once without.
TEST_F(GridFixture, LargeRefillIsFast)
{
    grid.resize(1200, 800);
    grid.show();
    QElapsedTimer t;
    t.start();
    for (int pass = 0; pass < 2; ++pass) {
        grid.setRedraw(pass == 1);
        grid.setRows(8);
        grid.setCols(37);
        grid.setFixedRows(1);
        for (int i = 0; i < 1002; ++i) {
            grid.setRows(grid.Rows() + 1);
            const int r = grid.Rows() - 1;
            grid.setTextMatrix(r, 0, "名前" + QString::number(i));
            for (int c = 2; c < 33; ++c) {
                grid.setRow(r);
                grid.setCol(c);
                if (r % 2 == 0) grid.setCellBackColor(rgbColor(253, 224, 254));
                grid.setCellForeColor(qbColor(c % 14));
                grid.setCellFontSize(8);
                grid.setText("◎");
            }
        }
        grid.setRows(grid.Rows() + 1);
        grid.setRedraw(true);
        grid.repaint();
    }
    const qint64 ms = t.elapsed();
    EXPECT_EQ(grid.Rows(), 1011);
    EXPECT_EQ(grid.TextMatrix(1009, 5), "◎");
    EXPECT_LT(ms, 1000) << "two refills took " << ms << " ms";
    // Scrolling to the end and painting stays fast too.
    t.restart();
    grid.setTopRow(1000);
    grid.repaint();
    EXPECT_LT(t.elapsed(), 300);
}

// A long list served from a model: its texts are asked for only where they
// are read or painted, and its rows keep nothing of their own.
TEST_F(GridFixture, RowsFromATextSource)
{
    int asked = 0;
    grid.setCols(3);
    grid.setRows(2);
    grid.setTextMatrix(0, 1, "head");
    grid.setTextSource(1, [&](int r, int c) {
        ++asked;
        return QString("%1:%2").arg(r).arg(c);
    });
    grid.setRows(1 + 200000);
    EXPECT_EQ(grid.TextMatrix(0, 1), "head");
    EXPECT_EQ(grid.TextMatrix(150000, 2), "150000:2");
    EXPECT_EQ(grid.TextMatrix(200001, 0), "");
    grid.setTextMatrix(5, 1, "x");
    grid.setCellBackColorAt(5, 1, qbColor(9));
    EXPECT_EQ(grid.TextMatrix(5, 1), "5:1");
    EXPECT_EQ(grid.cellBackColorAt(5, 1), 0);
    grid.setTopRow(100000);
    asked = 0;
    (void)grid.grab();
    const int inView = grid.viewport()->height() / grid.cellRect(1, 0).height() + 1;
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, 3 * inView);
    // Without the source the rows are plain cells again.
    grid.setTextSource(1, nullptr);
    EXPECT_EQ(grid.TextMatrix(5, 1), "");
    grid.setTextMatrix(5, 1, "x");
    EXPECT_EQ(grid.TextMatrix(5, 1), "x");
    EXPECT_EQ(grid.TextMatrix(0, 1), "head");
}

// Windows fill and scroll their grids before the window is shown.
// A grid at its first row and column that drops its fixed ones shows the
// freed row and column; one scrolled further keeps its place.
TEST_F(GridFixture, FewerFixedRowsAndColsShowTheFreedOnes)
{
    grid.setCols(20);
    grid.setRows(200);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_EQ(grid.cellRect(0, 0).topLeft(), grid.viewport()->geometry().topLeft());
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setTopRow(50);
    grid.setLeftCol(5);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    EXPECT_EQ(grid.TopRow(), 50);
    EXPECT_EQ(grid.LeftCol(), 5);
}

TEST(FlexGrid, TopRowSetBeforeShowingHolds)
{
    struct Case { int set; bool clampedOnShow; };
    for (const Case& c : {Case{5, false}, Case{29, true}}) {
        SCOPED_TRACE(c.set);
        FlexGrid grid;
        grid.resize(700, 300);
        grid.setRows(30);
        grid.setTopRow(c.set);
        EXPECT_EQ(grid.TopRow(), c.set);
        grid.show();
        if (c.clampedOnShow) {
            EXPECT_LT(grid.TopRow(), c.set);
            EXPECT_LE(grid.cellRect(29, 1).bottom(), grid.viewport()->geometry().bottom());
        } else {
            EXPECT_EQ(grid.TopRow(), c.set);
        }
    }
}

// A column fitted to its texts shows each of them whole, at each cell's own
// font, as painted; fitting keeps a column's set width where its texts
// need less.
TEST_F(GridFixture, AColumnFitsItsTexts)
{
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setColWidth(1, 300);
    grid.setColWidth(2, 3000);
    grid.setTextMatrix(0, 1, QString::fromUtf8("キャスト時数"));
    grid.setTextMatrix(1, 1, "\\254,540");
    grid.setCellFontSizeAt(1, 1, 12);
    grid.setCellFontBoldAt(1, 1, true);
    grid.setTextMatrix(0, 2, "x");
    EXPECT_FALSE(grid.textFits(0, 1));
    EXPECT_FALSE(grid.textFits(1, 1));
    EXPECT_TRUE(grid.textFits(2, 1)); // empty
    EXPECT_GT(grid.textWidthPx(1, 1), grid.textWidthPx(0, 2));
    grid.fitColWidth(1);
    grid.fitColWidth(2);
    EXPECT_TRUE(grid.textFits(0, 1));
    EXPECT_TRUE(grid.textFits(1, 1));
    EXPECT_EQ(grid.ColWidth(2), 3000);
    grid.setColWidth(0, 100);
    grid.setTextMatrix(0, 0, QString::fromUtf8("キャスト時数"));
    EXPECT_EQ(grid.fittingColWidth(0), grid.colWidthFor(QString::fromUtf8("キャスト時数")));
    // The width measured is the width painted: the figure's ink ends about
    // its measured width from where the text starts, inside the cell.
    const QImage img = grid.grab().toImage();
    const QRect r = grid.cellRect(1, 1);
    int right = -1;
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x)
            if (img.pixelColor(x, y).lightness() < 100) right = std::max(right, x);
    ASSERT_GE(right, 0);
    EXPECT_LE(right - r.left(), 3 + grid.textWidthPx(1, 1));
    EXPECT_GE(right - r.left(), grid.textWidthPx(1, 1) - 4);
    EXPECT_LT(right, r.right()); // before the grid line
}

// With AutoFit on, a column grows to whatever is set into it, and nothing
// set later makes its texts cut: a narrower width, a larger cell font, a
// larger grid font. A hidden column stays hidden; with AutoFit off a text
// is cut as before. A column narrows again when its widest text goes.
// A figure (digits, signs, separators, "%", "¥", "円", "％", "～") is as wide
// as its laid-out text, at the grid's font and at other sizes and weights,
// whether or not it is measured character by character.
TEST_F(GridFixture, AFigureIsAsWideAsItsLaidOutText)
{
    const QString texts[] = {QStringLiteral("0"), QStringLiteral("-2,147,483,648"), QStringLiteral("\\-1,234"),
                             QStringLiteral(" 999.999999999999\uFF05"), QStringLiteral(" 12345\u5186"),
                             QStringLiteral("\uFF5E 9999"), QStringLiteral("+3.5%"), QStringLiteral("12:30 1/2"),
                             QStringLiteral("1,111,111,111,111,111"), QStringLiteral("本指名 12")};
    grid.setRows(int(std::size(texts)));
    grid.setCols(3);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < 3; ++c) grid.setTextMatrix(r, c, texts[r]);
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.setCellFontSizeAt(r, 1, 13.5);
        grid.setCellFontBoldAt(r, 2, true);
    }
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < 3; ++c) {
            QFont f = grid.font();
            if (c == 1) f.setPointSizeF(13.5);
            if (c == 2) f.setBold(true);
            QString shown = texts[r];
            shown.replace(QLatin1Char('\\'), QChar(0x00A5));
            EXPECT_EQ(grid.textWidthPx(r, c), QFontMetrics(f, grid.viewport()).horizontalAdvance(shown))
                << texts[r].toStdString() << " column " << c;
        }
}

TEST_F(GridFixture, AutoFitColumnsGrowToTheirTexts)
{
    const QString widest = QStringLiteral("-2,147,483,648");
    grid.setRows(3);
    grid.setCols(4);
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 300);
    grid.setColWidth(3, 0);
    grid.setTextMatrix(1, 1, widest);
    EXPECT_FALSE(grid.textFits(1, 1));
    EXPECT_EQ(grid.ColWidth(1), 300);

    grid.setAutoFit(true);
    EXPECT_TRUE(grid.textFits(1, 1));
    EXPECT_EQ(grid.ColWidth(1), grid.colWidthFor(widest));
    const auto everyTextFits = [&] {
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                if (!grid.textFits(r, c)) return false;
        return true;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a wider text", [&] { grid.setTextMatrix(2, 2, QStringLiteral("\\") + widest); }},
        {"a narrower width", [&] { grid.setColWidth(2, 100); }},
        {"a larger cell font", [&] { grid.setCellFontSizeAt(1, 1, 14); }},
        {"a bold cell", [&] { grid.setCellFontBoldAt(2, 2, true); }},
        {"a larger grid font", [&] {
             QFont f = grid.font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             grid.setFont(f);
         }},
        {"a hidden column's text", [&] { grid.setTextMatrix(1, 3, widest); }},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_TRUE(everyTextFits()) << s.what;
    }
    EXPECT_EQ(grid.ColWidth(3), 0);
    // When its widest text goes, a column narrows again to what its texts
    // need, never below the width set for it.
    const int wide = grid.ColWidth(2);
    grid.setTextMatrix(2, 2, QStringLiteral("1"));
    EXPECT_LT(grid.ColWidth(2), wide);
    EXPECT_TRUE(everyTextFits());
    grid.setColWidth(2, 300);
    EXPECT_EQ(grid.ColWidth(2), 300);
    grid.setTextMatrix(2, 2, QString());
    EXPECT_EQ(grid.ColWidth(2), 300);
    grid.setTextMatrix(1, 1, QString());
    EXPECT_EQ(grid.ColWidth(1), 300);
    // A figure with room to spare grows its column once the room narrows.
    grid.setColWidth(1, 6000);
    grid.setTextMatrix(2, 1, widest);
    EXPECT_EQ(grid.ColWidth(1), 6000);
    grid.setColWidth(1, 300);
    EXPECT_TRUE(grid.textFits(2, 1));
    EXPECT_EQ(grid.ColWidth(1), grid.colWidthFor(widest));
}

// A grid on the screen fits its columns once the texts written into it are
// done, before it paints: its scroll bars take the new widths without a
// width being asked for.
TEST_F(GridFixture, AutoFitColumnsAreFittedBeforeThePaint)
{
    grid.setRows(3);
    grid.setCols(4);
    grid.setAutoFit(true);
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 1000);
    QApplication::processEvents();
    ASSERT_EQ(grid.horizontalScrollBar()->maximum(), 0);
    for (int r = 1; r < 3; ++r) grid.setTextMatrix(r, 2, QString(60, QLatin1Char('8')));
    QApplication::processEvents();
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    for (int r = 1; r < 3; ++r) grid.setTextMatrix(r, 2, QStringLiteral("8"));
    QApplication::processEvents();
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

// In a WordWrap grid a text may take the lines its row holds: a heading
// grows its column less than its one-line width, a figure (no place to
// break) to its whole width.
TEST_F(GridFixture, AutoFitWrapsTextsInTheirRows)
{
    const QString heading = QString::fromUtf8("シャンパン・ドンペリニヨン フルーツ盛り合わせ");
    const QString figure = QStringLiteral("-2,147,483,648");
    grid.setRows(2);
    grid.setCols(3);
    grid.setWordWrap(true);
    grid.setRowHeight(0, 700);
    grid.setAutoFit(true);
    for (int c = 0; c < 3; ++c) grid.setColWidth(c, 300);
    grid.setTextMatrix(0, 1, heading);
    grid.setTextMatrix(1, 2, figure);
    EXPECT_TRUE(grid.textFits(0, 1));
    EXPECT_TRUE(grid.textFits(1, 2));
    EXPECT_GT(grid.ColWidth(1), 300);
    EXPECT_LT(grid.ColWidth(1), grid.colWidthFor(heading));
    EXPECT_EQ(grid.ColWidth(2), grid.colWidthFor(figure));
    // A lower row holds fewer lines: the column grows again.
    const int wrapped = grid.ColWidth(1);
    grid.setRowHeight(0, 300);
    EXPECT_TRUE(grid.textFits(0, 1));
    EXPECT_GT(grid.ColWidth(1), wrapped);
}
