// FlexGrid: the grid of the lists, tables and entry screens.
//
// Shape: Rows x Cols cells, settable at any time. Growing adds plain cells
// (no text, normal colours); shrinking drops the cut rows or columns with
// their texts and formatting. The first FixedRows rows and FixedCols columns
// stay in view while the rest scrolls; a fixed count at or above the row or
// column count is kept and simply makes every row (column) fixed.
//
// Current cell: Row/Col (and Text, the current cell's text). Setting them in
// code raises no event and does not scroll. A click on a scrolling cell makes
// it current; a click on a fixed row header makes its column current in the
// first scrolling row (Row := FixedRows), a click on a fixed column makes its
// row current in the first scrolling column, a click on the fixed corner goes
// to (FixedRows, FixedCols). MouseRow/MouseCol always give the cell under the
// mouse itself (-1 outside the cells).
//
// Formatting stays with its cell: back colour (0 = the normal colour: white
// for scrolling cells, grey for fixed ones), fore colour (0 = black), font size
// in points (0 = the grid's font) and bold (the grid's font unless set). The
// Cell* properties act on the current cell, like the original grid; the
// *At(r, c) forms address any cell. Colours are colour numbers (FlexGridColor.h:
// qbColor(i) for palette index i, rgbColor(r, g, b), or &H00BBGGRR).
//
// Sizes: ColWidth/RowHeight in twips (converted with the screen's DPI);
// CellLeft/CellTop/CellWidth/CellHeight give the current cell's rectangle in
// twips relative to the grid's own top-left corner, cellRect(r, c) the same in
// pixels, for an editor laid over a cell (CellEditor.h; a cell scrolled out of
// view gives a rectangle outside the visible area).
//
// TopRow/LeftCol: the first scrolling row/column in view, at most the first
// row (column) of the last full page; while the grid is not on the screen any
// row may be set, and showing it clamps to the last page. Redraw(false)
// suspends painting and scroll-bar updates while a window refills the grid;
// Redraw(true) shows the result.
//
// Events (plain callbacks, called synchronously): MouseDown (after the
// current cell moved), MouseUp, then Click, on a mouse press and release; a
// double click gives MouseDown, MouseUp, Click for its first press and
// DblClick, MouseUp for its second, so DblClick always follows the Click of
// the same gesture. Buttons: 1 left, 2 right, 4 middle; shift: 1 Shift,
// 2 Ctrl, 4 Alt; x, y in twips from the grid's top-left corner. Scroll runs
// whenever TopRow or LeftCol changes (scroll bar, wheel or code).
//
// Entered by keyboard or by the program (not by a click, which makes its own
// cell current), a grid whose current cell is a fixed one moves it to the
// nearest scrolling cell, and entered by Tab or Shift+Tab it scrolls the
// current cell into view: the clerk sees where he stands and Space or Enter
// acts on that cell at once. The current cell is drawn framed, boldly in
// the highlight colour, while the grid has the focus (the mark of the
// focus); a grid without the focus marks no cell.
// Arrow keys move the current cell (raising RowColChange alone) and scroll it
// into view, PageUp and PageDown by the rows a page shows, so a window
// acting on "the row the clerk is on" knows it however he got there;
// on a grid whose cells answer a click and take no typed figure (a Click,
// no grid rule) Space and Enter click the current cell, as the mouse clicks
// it (Click, with MouseRow/MouseCol at the current cell);
// a key an editor inside the grid did not use moves nothing (CellEditor.h).
// A grid whose cells the clerk edits has the grid rule (GridTab.h): Tab and
// Shift+Tab walk its editable cells, a figure typed opens the current cell's
// editor. Ctrl+Tab and Ctrl+Shift+Tab leave every grid, as Tab and
// Shift+Tab leave one without the rule: the way out of a grid is the same
// on every grid.
// The chosen row: the row a window's command on "the row the clerk chose"
// (a 削除, 選択データの削除) acts on, chosenRow(). It is the row the clerk
// is on, when he chose it there: by a click on one of its cells (a click
// on a heading chooses none), by the arrows, PageUp or PageDown, by the
// grid rule's keys that act on a cell (Up and Down in an editor, F2, F4,
// Alt+Down, Space, a figure typed: GridTab.h) or by changing what an
// editor over one of its cells holds (a figure typed, a choice picked, a
// tick). A row the clerk only came onto by Tab or Shift+Tab (into the
// grid, or from cell to cell, Enter's walk too) with nothing typed is not
// chosen, nor is any row once the current cell stands on another row than
// the one chosen (the program's move too); a window puts the choice by
// setChosenRow (none after it showed a day or deleted a row). A grid whose
// window acts on the chosen row shows it (setShowsChosenRow): its scrolling
// cells tinted in the highlight colour, with the focus in the grid and
// without it, so the clerk sees what the command takes while he is on its
// button; with none chosen the command takes nothing. ChosenRowChange runs
// whenever chosenRow() comes to name another row (or none).
// A grid the clerk neither types into nor acts on (a totals line under a
// list, setDisplayOnly) only shows: it is no stop of its window's Tab order
// and takes the focus neither by a key nor by a click (a click still gives
// its Click and MouseDown), so no key typed is dropped there unseen
// (TabChain.h).
// Alignment: a cell's own, else its column's (fixed cells included), else
// General: texts left, numbers right (fixed cells left). WordWrap breaks long
// texts inside their cells.
//
// Rows from a model: setTextSource(firstRow, source) serves the texts of
// rows firstRow.. from source(r, c), asked each time a cell is painted or
// read, so a long list keeps its data in its own compact form and is
// formatted only where it is looked at. Those rows hold no cells of their
// own: they show with the normal colours, the grid's font and their column's
// alignment, and writes to them are ignored. A null source makes them plain
// (empty) cells again.
//
// Columns fitting their texts: with AutoFit on, every column wider than 0
// is as wide as the width the window set for it (setColWidth) or, where
// one of its texts needs more, as wide as its widest text needs to show
// whole, at the cell's own font (in a WordWrap grid: wrapped inside its row,
// where that takes less width). A column grows when a wider text, a larger
// cell font, bold, a lower row or a larger grid font comes, and narrows
// again, never below its set width, when its widest text goes. A column of
// width 0 stays hidden; rows served by a text source are not measured (a
// window serving rows widens their columns itself). The grid fits its
// columns once after a run of changes, before it paints or when a width or
// a cell's place is asked for, and measures each text once per font.
// Without AutoFit, fitColWidth fits one column the same way, when asked.
//
// Out-of-range cell indexes read as empty / 0 and writes to them are ignored.
#pragma once

#include "Controls.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <functional>
#include <array>
#include <map>
#include <utility>
#include <vector>

enum class FlexAlign : qint8 {
    Default = -1,
    LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
    CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
    RightTop = 6, RightCenter = 7, RightBottom = 8,
    General = 9,
};

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape.
    int Rows() const { return m_rows; }
    void setRows(int n);
    int Cols() const { return m_cols; }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // Texts.
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }
    // Empties every cell's text and formatting; the shape, sizes and the
    // current cell stay.
    void Clear();
    // Rows firstRow.. served by `source` (see above); null ends it.
    using TextSource = std::function<QString(int r, int c)>;
    void setTextSource(int firstRow, TextSource source);

    // Current cell (no event).
    int Row() const { return m_row; }
    void setRow(int r);
    int Col() const { return m_col; }
    void setCol(int c);

    // Formatting of the current cell.
    qint32 CellBackColor() const { return cellBackColorAt(m_row, m_col); }
    void setCellBackColor(qint32 color) { setCellBackColorAt(m_row, m_col, color); }
    qint32 CellForeColor() const { return cellForeColorAt(m_row, m_col); }
    void setCellForeColor(qint32 color) { setCellForeColorAt(m_row, m_col, color); }
    double CellFontSize() const { return cellFontSizeAt(m_row, m_col); }
    void setCellFontSize(double points) { setCellFontSizeAt(m_row, m_col, points); }
    bool CellFontBold() const { return cellFontBoldAt(m_row, m_col); }
    void setCellFontBold(bool bold) { setCellFontBoldAt(m_row, m_col, bold); }
    FlexAlign CellAlignment() const { return cellAlignmentAt(m_row, m_col); }
    void setCellAlignment(FlexAlign a) { setCellAlignmentAt(m_row, m_col, a); }

    // Formatting of any cell.
    qint32 cellBackColorAt(int r, int c) const;
    void setCellBackColorAt(int r, int c, qint32 color);
    qint32 cellForeColorAt(int r, int c) const;
    void setCellForeColorAt(int r, int c, qint32 color);
    // The cell's own size, or the grid font's size when it has none.
    double cellFontSizeAt(int r, int c) const;
    void setCellFontSizeAt(int r, int c, double points);
    // The cell's own boldness, or the grid font's when it has none.
    bool cellFontBoldAt(int r, int c) const;
    void setCellFontBoldAt(int r, int c, bool bold);
    FlexAlign cellAlignmentAt(int r, int c) const;
    void setCellAlignmentAt(int r, int c, FlexAlign a);

    // Column alignment (cells without an alignment of their own).
    FlexAlign ColAlignment(int c) const;
    void setColAlignment(int c, FlexAlign a);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    // Sizes in twips. ColWidth is the width shown (with AutoFit, fitted to
    // the texts); setColWidth sets the column's own width.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    static constexpr int kDefaultColWidth = 960;
    static constexpr int kDefaultRowHeight = 240;
    // Pixels of a cell's width its text does not use (2 left, 3 right): a
    // text fits a column of at least its width and these.
    static constexpr int kTextMarginPx = 5;

    // Texts fitting their columns: the width in pixels a cell's text takes
    // on one line as painted (the cell's font, "\\" shown as "¥"); whether
    // it shows whole inside its column (a text in a hidden column or row is
    // not cut; in a WordWrap grid a text may take the lines its row holds);
    // the width in twips column c takes when fitted (its set width, or what
    // its widest text needs where that is more); and fitting column c.
    int textWidthPx(int r, int c) const;
    bool textFits(int r, int c) const;
    int fittingColWidth(int c) const;
    void fitColWidth(int c);
    // The width in twips a column needs to show `text` whole at the grid's font.
    int colWidthFor(const QString& text) const;
    // Columns fitting their texts (see above); off by default.
    bool AutoFit() const { return m_autoFit; }
    void setAutoFit(bool on);

    // Scrolling. ensureVisible scrolls the least that brings cell (r, c)
    // into view, as the arrow keys do.
    void ensureVisible(int r, int c);
    int TopRow() const;
    void setTopRow(int r);
    int LeftCol() const;
    void setLeftCol(int c);

    // The current cell's rectangle in twips, relative to the grid.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    // A cell's rectangle in pixels, relative to the grid widget.
    QRect cellRect(int r, int c) const;

    // Cell under the mouse (-1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // Shown only (see above): no stop, no focus.
    bool displayOnly() const { return m_displayOnly; }
    void setDisplayOnly(bool on);

    // The chosen row (see above): -1 when none. setChosenRow(r) chooses row
    // r (-1: none) as the clerk's acts do.
    int chosenRow() const;
    void setChosenRow(int r);
    // Whether the grid shows its chosen row (see above); off by default.
    bool showsChosenRow() const { return m_showsChosen; }
    void setShowsChosenRow(bool on);
    // Whether the grid has a scrolling cell, where the clerk can stand
    // (a grid of headings alone has none).
    bool hasScrollingCell() const { return m_rows > fixedRowCount() && m_cols > fixedColCount(); }

    std::function<void()> onClick, onDblClick, onScroll;
    std::function<void()> onRowColChange; // the current cell moved by an arrow key
    std::function<void()> onChosenRowChange; // chosenRow() names another row (or none)
    MouseHandler onMouseDown, onMouseUp; // the place from the grid's top-left corner

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool clickByKey(QKeyEvent* e);
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;

private:
    struct Cell {
        QString text;
        qint32 back = 0;
        qint32 fore = 0;
        float fontSize = 0;     // 0 = the grid's
        qint8 bold = -1;        // -1 = the grid's
        FlexAlign align = FlexAlign::Default;
        mutable int linePx = -1; // the text's one-line width in pixels, -1 not yet measured
    };
    // A font the cells are painted in, with its metrics and the one-line
    // widths of the texts measured in it. The widths are the program's, kept
    // by the font and resolution (a text is laid out once, whichever grid
    // or window shows it again: the names of a roster in every list). A
    // figure (digits, signs, commas, points, "/", ":", "%", "¥", blanks) is
    // at most as wide as its characters at the widest figure character's
    // width and a pixel each.
    struct FontMeasure {
        FontMeasure(const QFont& f, const QPaintDevice* device)
            : font(f), metrics(f, device), exact(f, device), widths(widthsIn(f, metrics))
        {
        }
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF exact;
        QHash<QString, int>& widths;
        static QHash<QString, int>& widthsIn(const QFont& f, const QFontMetrics& m);
        int figureCharPx = -1; // not yet measured
        int figuresAdd = -1;   // whether figures add up: -1 not yet known, 1 yes, 0 no
        std::array<qreal, 23> figureAdvances{};
        int width(const QString& text);
        int figureBoundPx(const QString& text); // -1 for a text that is no figure
        int figureWidth(const QString& shown);  // -1 unless a figure whose characters add up
    };
    const Cell* cell(int r, int c) const;
    Cell* cell(int r, int c);
    bool inRange(int r, int c) const { return r >= 0 && r < m_rows && c >= 0 && c < m_cols; }
    // The font a cell's text is painted in, by its key (size in 1/100 pt, bold).
    std::pair<int, int> fontKey(const Cell& cl) const;
    FontMeasure& measureFor(const Cell& cl) const;
    // A text's one-line width at the font of a cell, and a stored cell's
    // own (kept in the cell).
    int linePxOf(const Cell& fontOf, const QString& text) const;
    int storedLinePx(const Cell& cl) const;
    // The width in pixels a text of one-line width `line` needs inside a
    // cell whose text room is `roomPx` wide and `heightPx` high: its one-line
    // width, or in a WordWrap grid the narrowest width from roomPx up at
    // which its lines fit the height (at most the one-line width).
    int neededPx(const Cell& cl, const QString& text, int line, int roomPx, int heightPx) const;
    // Column widths in twips for a text room of px pixels, and the text room
    // of a column of `twips`.
    static int colTwipsFor(int px);
    static int roomPxOf(int twips);
    // What column c's widest stored text needs in pixels at its set width
    // where that is more than the column's room, else at most the room (a
    // figure that cannot reach the room's edge is not measured); kept until
    // a change. And the width column c takes fitted.
    int colNeedPx(int c) const;
    int fittedTwips(int c) const;
    // A column's texts or room changed: its need is measured again.
    void needChanged(int c);
    void allNeedsChanged(bool remeasure);
    // AutoFit: fitting the columns after changes, once (fitPending runs it
    // when something waits).
    void fitPending() const { if (m_fitPending) const_cast<FlexGrid*>(this)->fitColumnsNow(); }
    void fitColumnsNow();
    void fitLater();
    // Rows that hold cells of their own for a grid of n rows.
    size_t storedRows(int n) const { return size_t(m_source ? std::min(n, m_sourceFrom) : n); }
    void resizeStoredRows();

    int fixedRowCount() const { return std::min(m_fixedRows, m_rows); }
    int fixedColCount() const { return std::min(m_fixedCols, m_cols); }
    int rowPx(int r) const;
    int colPx(int c) const;
    // Pixel position of a row/column in the viewport.
    int rowY(int r) const;
    int colX(int c) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    void cellAt(const QPoint& viewportPos, int& r, int& c) const;
    void changed();            // repaint unless suspended
    void shapeChanged();       // scroll bars and repaint unless suspended
    void updateScrollBars();
    void clampScroll();
    void setScrollPos(int top, int left);
    void mouseArgs(QMouseEvent* e, int& button, int& shift, double& x, double& y) const;
    // ChosenRowChange, when chosenRow() names another row than last told.
    void tellChosenRow();
    // The current cell moved by a key to (r, c), clamped to the scrolling
    // cells, in view, its row chosen; RowColChange when it moved.
    void moveByKey(int r, int c);
    // The scrolling rows a page of the grid shows whole (at least one).
    int pageRows() const;
    void trackMouse(const QPoint& pos);

    mutable std::map<std::pair<int, int>, FontMeasure> m_measures; // by fontKey, at the grid's font
    mutable FontMeasure* m_plainMeasure = nullptr;                  // the grid's own font's, once measured
    std::vector<std::vector<Cell>> m_cells; // rows below a text source only
    TextSource m_source;
    int m_sourceFrom = 0;
    std::vector<int> m_colWidth;   // twips, as shown
    std::vector<int> m_colSet;     // twips, as set
    mutable std::vector<int> m_colNeed; // pixels the widest stored text needs, -1 to be measured
    std::vector<int> m_rowHeight;  // twips
    std::vector<FlexAlign> m_colAlign;
    int m_rows = 0, m_cols = 0;
    int m_fixedRows = 0, m_fixedCols = 0;
    int m_row = 0, m_col = 0;
    int m_topRow = 0, m_leftCol = 0;
    int m_mouseRow = -1, m_mouseCol = -1;
    bool m_wordWrap = false;
    bool m_autoFit = false;
    bool m_fitPending = false;     // AutoFit columns wait to be fitted
    bool m_fitPosted = false;      // a fit is posted to run before the next paint
    bool m_redraw = true;
    bool m_syncingBars = false;
    bool m_pressed = false;
    bool m_displayOnly = false;
    bool m_showsChosen = false;
    int m_chosen = -1;     // the row last chosen (chosenRow: while the current cell is on it)
    int m_toldChosen = -1; // chosenRow() as ChosenRowChange last told it
};
