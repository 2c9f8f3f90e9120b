/*
 * Keeps a table of cells with a current cell, a chosen row and a scroll position, and paints the
 * part in view. Setters end in changed(), which repaints, or shapeChanged(), which also sets the
 * scroll bars; both do nothing while redraw is off, and setRedraw(true) catches up. A new text or
 * font marks its column's need unknown, and with auto-fit on the columns are widened later in one
 * run. Code that depends on final column widths therefore calls fitPending() first. Mouse and keys
 * move the current cell, then the chosen row, and then tell the window through its callbacks.
 */
#include "FlexGrid.h"

#include "FocusMark.h"

#include "Fonts.h"

#include "FlexGridColor.h"
#include "GridTab.h"
#include "TabChain.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {
// A cell's text is drawn 2 pixels in from its left edge and 3 from its right.
constexpr int kTextLeft = 2, kTextRight = FlexGrid::kTextMarginPx - kTextLeft;
const QColor kFixedBack(192, 192, 192);
const QColor kNormalBack(255, 255, 255);
const QColor kGridLine(128, 128, 128);
const QColor kFixedLine(64, 64, 64);

Qt::Alignment toQt(FlexAlign a, bool fixedCell, bool numeric)
{
    switch (a) {
    case FlexAlign::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexAlign::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexAlign::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexAlign::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexAlign::CenterCenter: return Qt::AlignCenter;
    case FlexAlign::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexAlign::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexAlign::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexAlign::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case FlexAlign::Default:
    case FlexAlign::General:
        break;
    }
    // General: texts left, numbers right; fixed cells left.
    if (!fixedCell && numeric) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A cell of the chosen row: its own colour with the highlight laid over it
// at two fifths, so the row stands out and its text stays readable (a
// coloured cell keeps its colour's cast).
QColor chosenTint(const QColor& back, const QColor& highlight)
{
    // Whole-number shares that stay within 0..255: a back of 255 under a highlight of 0 gives 765
    // / 5 = 153, and a back of 192 gives 576 / 5, cut to 115.
    const auto mix = [](int a, int b) { return (3 * a + 2 * b) / 5; };
    return QColor(mix(back.red(), highlight.red()), mix(back.green(), highlight.green()),
                  mix(back.blue(), highlight.blue()));
}

// Decides the side a text is drawn on when its alignment is Default or General. "12.5" and " 7 "
// count as numbers; an empty text does not.
bool looksNumeric(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Moves are then reported with no button held, so mouseMoveEvent() keeps m_mouseRow and
    // m_mouseCol on the cell under the pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    // The original grid's defaults: two rows and columns, one of each fixed.
    setCols(2);
    setRows(2);
    setFixedRows(1);
    setFixedCols(1);
    // The first cell beyond the fixed row and column, so the grid starts on a normal cell.
    m_row = 1;
    m_col = 1;
}

FlexGrid::~FlexGrid() = default;

// ---- shape -----------------------------------------------------------------

void FlexGrid::setRows(int n)
{
    n = std::max(0, n);
    if (n == m_rows) return;
    const bool fewer = n < m_rows;
    m_rows = n;
    resizeStoredRows();
    m_rowHeight.resize(size_t(n), kDefaultRowHeight);
    // Rows cut may have held a column's widest text.
    if (fewer) allNeedsChanged(false);
    // The current row is pulled back to the last one left: cutting 10 rows to 4 moves row 7 to row
    // 3. With no rows it is 0, a row that is not there, so its users still have to check the
    // range.
    if (m_row >= n) m_row = std::max(0, n - 1);
    if (m_chosen >= n) m_chosen = -1; // a row cut is chosen no more, whatever comes in its place
    shapeChanged();
    // Told last, when the current and the chosen row are both settled, since the listener may ask
    // for chosenRow().
    tellChosenRow();
}

// Fewer rows may be stored than the grid has; a row beyond them has no cells and its text is asked
// of m_source. Rows that stay keep their content, and only added ones are filled with default
// cells.
void FlexGrid::resizeStoredRows()
{
    const size_t old = m_cells.size(), n = storedRows(m_rows);
    m_cells.resize(n);
    for (size_t r = old; r < n; ++r) m_cells[r].assign(size_t(m_cols), Cell{});
}

void FlexGrid::setTextSource(int firstRow, TextSource source)
{
    m_source = std::move(source);
    m_sourceFrom = std::max(0, firstRow);
    // A row that is no longer stored loses its text, colours and fonts here.
    resizeStoredRows();
    allNeedsChanged(false);
    changed();
}

void FlexGrid::setCols(int n)
{
    n = std::max(0, n);
    if (n == m_cols) return;
    // Every array kept by column changes size together, so code that has checked c against m_cols
    // can index each of them. A new array by column needs its resize here too.
    for (auto& row : m_cells) row.resize(size_t(n));
    m_colWidth.resize(size_t(n), kDefaultColWidth);
    m_colSet.resize(size_t(n), kDefaultColWidth);
    m_colNeed.resize(size_t(n), 0); // new columns hold no text
    m_colAlign.resize(size_t(n), FlexAlign::Default);
    m_cols = n;
    if (m_col >= n) m_col = std::max(0, n - 1);
    shapeChanged();
}

// A grid scrolled to its first row or column stays there when its fixed
// rows or columns change: fewer of them show the ones they freed.
void FlexGrid::setFixedRows(int n)
{
    // Asked before m_fixedRows changes, since both sides depend on it. With one fixed row and row
    // 1 on top, going to no fixed rows puts row 0 on top; a grid scrolled further down is not sent
    // back to its start.
    const bool atStart = TopRow() == fixedRowCount();
    m_fixedRows = std::max(0, n);
    if (atStart) m_topRow = fixedRowCount();
    shapeChanged();
}

void FlexGrid::setFixedCols(int n)
{
    const bool atStart = LeftCol() == fixedColCount();
    m_fixedCols = std::max(0, n);
    if (atStart) m_leftCol = fixedColCount();
    shapeChanged();
}

// ---- cells -----------------------------------------------------------------

const FlexGrid::Cell* FlexGrid::cell(int r, int c) const
{
    // Null means a place outside the grid or a row without stored cells. Setters then do nothing,
    // while readers of text go on to m_source.
    return inRange(r, c) && size_t(r) < m_cells.size() ? &m_cells[size_t(r)][size_t(c)] : nullptr;
}

FlexGrid::Cell* FlexGrid::cell(int r, int c)
{
    return inRange(r, c) && size_t(r) < m_cells.size() ? &m_cells[size_t(r)][size_t(c)] : nullptr;
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    if (const Cell* p = cell(r, c)) return p->text;
    return inRange(r, c) && m_source ? m_source(r, c) : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    if (Cell* p = cell(r, c)) {
        // Writing the same text again keeps the measured width and asks for no fit and no repaint,
        // which matters when a window rewrites a whole table.
        if (p->text == text) return;
        p->text = text;
        // -1 marks the one-line width as unknown; it is measured again when next asked for.
        p->linePx = -1;
        needChanged(c);
        changed();
    }
}

// Cells lose their colours, fonts and alignment along with their text. Sizes, column alignments
// and the current cell stay, and rows read from m_source go on showing its texts.
void FlexGrid::Clear()
{
    for (auto& row : m_cells)
        for (Cell& c : row) c = Cell{};
    allNeedsChanged(false);
    changed();
}

// A row outside the grid is ignored, not clamped. Moving the current row can end or restore the
// choice (see chosenRow()), so the listener is told from here as well.
void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= m_rows) return;
    m_row = r;
    changed();
    tellChosenRow();
}

// ---- the chosen row --------------------------------------------------------

int FlexGrid::chosenRow() const
{
    // The stored choice counts only while it is also the current row and no heading. With m_chosen
    // 4, setRow(6) makes the answer -1, and setRow(4) brings the choice back, because m_chosen
    // itself is kept.
    return m_chosen == m_row && m_chosen >= fixedRowCount() && m_chosen < m_rows ? m_chosen : -1;
}

void FlexGrid::setChosenRow(int r)
{
    if (r != m_chosen) {
        // Any number is stored, -1 or a heading's included; chosenRow() does the checking.
        m_chosen = r;
        if (m_showsChosen) changed();
    }
    // Needed even when r is the same as before: moveByKey() and mousePressEvent() set m_row
    // directly, and that alone can change what chosenRow() answers.
    tellChosenRow();
}

void FlexGrid::setShowsChosenRow(bool on)
{
    if (on == m_showsChosen) return;
    m_showsChosen = on;
    changed();
}

void FlexGrid::tellChosenRow()
{
    const int now = chosenRow();
    if (now == m_toldChosen) return;
    // Noted before the call, so a listener that changes the row again is measured against this
    // answer and not against the one before it.
    m_toldChosen = now;
    if (onChosenRowChange) onChosenRowChange();
}

void FlexGrid::setCol(int c)
{
    if (c < 0 || c >= m_cols) return;
    m_col = c;
    changed();
}

qint32 FlexGrid::cellBackColorAt(int r, int c) const
{
    const Cell* p = cell(r, c);
    return p ? p->back : 0;
}

void FlexGrid::setCellBackColorAt(int r, int c, qint32 color)
{
    if (Cell* p = cell(r, c)) {
        p->back = color;
        changed();
    }
}

qint32 FlexGrid::cellForeColorAt(int r, int c) const
{
    const Cell* p = cell(r, c);
    return p ? p->fore : 0;
}

void FlexGrid::setCellForeColorAt(int r, int c, qint32 color)
{
    if (Cell* p = cell(r, c)) {
        p->fore = color;
        changed();
    }
}

double FlexGrid::cellFontSizeAt(int r, int c) const
{
    const Cell* p = cell(r, c);
    // A size of 0 means the cell has none of its own and follows the grid's font.
    if (p && p->fontSize > 0) return p->fontSize;
    return font().pointSizeF();
}

void FlexGrid::setCellFontSizeAt(int r, int c, double points)
{
    if (Cell* p = cell(r, c)) {
        // Narrowed to float before the comparison, so the same size given twice is seen as equal
        // and the measured width is kept. Zero or less puts the cell back on the grid's size.
        const float size = float(std::max(0.0, points));
        if (p->fontSize == size) return;
        p->fontSize = size;
        p->linePx = -1;
        needChanged(c);
        changed();
    }
}

bool FlexGrid::cellFontBoldAt(int r, int c) const
{
    const Cell* p = cell(r, c);
    // A negative value means no weight of its own. Once set, 0 is a choice too: the cell stays
    // plain in a bold grid.
    if (p && p->bold >= 0) return p->bold == 1;
    return font().bold();
}

void FlexGrid::setCellFontBoldAt(int r, int c, bool bold)
{
    if (Cell* p = cell(r, c)) {
        const qint8 b = bold ? 1 : 0;
        if (p->bold == b) return;
        p->bold = b;
        p->linePx = -1;
        needChanged(c);
        changed();
    }
}

FlexAlign FlexGrid::cellAlignmentAt(int r, int c) const
{
    const Cell* p = cell(r, c);
    if (!p) return FlexAlign::Default;
    return p->align != FlexAlign::Default ? p->align : ColAlignment(c);
}

void FlexGrid::setCellAlignmentAt(int r, int c, FlexAlign a)
{
    if (Cell* p = cell(r, c)) {
        // Alignment moves a text within its cell but does not change its width, so the column's
        // need stays valid, as it does for colours.
        p->align = a;
        changed();
    }
}

FlexAlign FlexGrid::ColAlignment(int c) const
{
    return (c >= 0 && c < m_cols) ? m_colAlign[size_t(c)] : FlexAlign::Default;
}

void FlexGrid::setColAlignment(int c, FlexAlign a)
{
    if (c < 0 || c >= m_cols) return;
    m_colAlign[size_t(c)] = a;
    changed();
}

void FlexGrid::setWordWrap(bool on)
{
    if (m_wordWrap == on) return;
    m_wordWrap = on;
    // The one-line widths of the cells do not depend on wrapping and are kept; only what the
    // columns need has to be worked out again.
    allNeedsChanged(false);
    changed();
}

// ---- sizes -----------------------------------------------------------------

int FlexGrid::ColWidth(int c) const
{
    if (c < 0 || c >= m_cols) return 0;
    fitPending();
    return m_colWidth[size_t(c)];
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= m_cols) return;
    twips = std::max(0, twips);
    const size_t k = size_t(c);
    // Less room may be reached by a figure not measured; a wrapped text's
    // need depends on its column's room.
    if (twips < m_colSet[k] || (m_wordWrap && twips != m_colSet[k])) needChanged(c);
    // m_colSet is the width asked for and the lower limit of any fit; m_colWidth is the width
    // shown and may be larger. Both start equal here, and the pending fit widens the shown one
    // again where the texts need it.
    m_colSet[k] = twips;
    m_colWidth[k] = twips;
    if (m_autoFit) fitLater();
    shapeChanged();
}

int FlexGrid::RowHeight(int r) const
{
    return (r >= 0 && r < m_rows) ? m_rowHeight[size_t(r)] : 0;
}

void FlexGrid::setRowHeight(int r, int twips)
{
    if (r < 0 || r >= m_rows) return;
    twips = std::max(0, twips);
    if (m_rowHeight[size_t(r)] == twips) return;
    m_rowHeight[size_t(r)] = twips;
    // A wrapped text's need depends on its row's height.
    if (m_wordWrap) allNeedsChanged(false);
    shapeChanged();
}

int FlexGrid::rowPx(int r) const { return twipsToPixelsY(m_rowHeight[size_t(r)]); }

// ---- texts fitting their columns -----------------------------------------------

std::pair<int, int> FlexGrid::fontKey(const Cell& cl) const
{
    // The size is keyed in whole hundredths of a point, so 10.5 becomes 1050, and measureFor()
    // divides it back. A font sized in pixels reports -1 point, which gives a key below 0;
    // measureFor() then leaves the font's own size alone.
    const QFont& base = font();
    const double size = cl.fontSize > 0 ? cl.fontSize : base.pointSizeF();
    const bool bold = cl.bold >= 0 ? cl.bold == 1 : base.bold();
    return {int(size * 100), bold ? 1 : 0};
}

namespace {
// The characters of figures and their units as a cell shows them (a
// backslash shows as "¥").
const QString& figureChars()
{
    static const QString k = QStringLiteral("0123456789,.-+/: %\u00A5\u5186\uFF05\uFF5E");
    return k;
}
} // namespace

QHash<QString, int>& FlexGrid::FontMeasure::widthsIn(const QFont& f, const QFontMetrics& m)
{
    // By the font's key and the resolution it is measured at (std::map: a
    // font's widths stay where they are while others are added).
    static std::map<QString, QHash<QString, int>> widths;
    return widths[f.key() + QLatin1Char('|') + QString::number(m.fontDpi())];
}

int FlexGrid::FontMeasure::width(const QString& text)
{
    const auto it = widths.constFind(text);
    if (it != widths.cend()) return it.value();
    const QString shown = shownText(text);
    const int figure = figureWidth(shown);
    // Not put in the table: the sum is quick to make again, so the table is left to texts that
    // need a real layout.
    if (figure >= 0) return figure;
    // A grid of unlike texts keeps no more than a full table's worth.
    if (widths.size() >= 1 << 16) widths.clear();
    const int w = metrics.horizontalAdvance(shown);
    widths.insert(text, w);
    return w;
}

// A figure's width without laying it out, when the font sets every two
// figure characters side by side as their advances add (no kerning; checked
// once for each font and resolution): the sum of its characters' advances,
// rounded to the pixel as a laid-out text's width is.
int FlexGrid::FontMeasure::figureWidth(const QString& shown)
{
    // figuresAdd is below 0 until the font has been checked, then 1 when its advances add and 0
    // when they do not. A result of -1 sends width() to lay the text out.
    if (figuresAdd == 0 || shown.isEmpty()) return -1;
    const QString& chars = figureChars();
    if (figuresAdd < 0) {
        for (qsizetype i = 0; i < chars.size(); ++i) figureAdvances[size_t(i)] = exact.horizontalAdvance(chars.at(i));
        // Holds just the yes or no for a font and resolution, so another measure of the same font
        // skips the pair test. The advances above belong to this object and are filled in either
        // case.
        static QHash<QString, bool> checked;
        const QString key = font.key() + QLatin1Char('|') + QString::number(metrics.fontDpi());
        auto known = checked.constFind(key);
        if (known == checked.cend()) {
            bool add = true;
            for (qsizetype a = 0; a < chars.size() && add; ++a)
                for (qsizetype b = 0; b < chars.size(); ++b) {
                    const QString pair = QString(chars.at(a)) + chars.at(b);
                    const qreal w = exact.horizontalAdvance(pair);
                    // Two conditions for each ordered pair: the exact advances add up, and the
                    // whole-pixel metrics round as the last line of this method does. Order counts
                    // because a font may kern "1," and ",1" differently. One failing pair rules
                    // the font out.
                    if (w != figureAdvances[size_t(a)] + figureAdvances[size_t(b)] ||
                        metrics.horizontalAdvance(pair) != int(std::floor(w + 0.5))) {
                        add = false;
                        break;
                    }
                }
            known = checked.insert(key, add);
        }
        figuresAdd = known.value() ? 1 : 0;
        if (figuresAdd == 0) return -1;
    }
    qreal sum = 0;
    for (QChar ch : shown) {
        const qsizetype i = chars.indexOf(ch);
        if (i < 0) return -1;
        sum += figureAdvances[size_t(i)];
    }
    // Rounded once, after adding: four characters of 6.4 make 25.6 and so 26, while rounding each
    // one first would give 24.
    return int(std::floor(sum + 0.5));
}

// A quick upper limit, not the width: the number of characters times the widest figure character
// plus one pixel. With a widest of 7, "1,234" is held to 5 * 8 = 40 pixels. -1 means the text has
// another character and must be measured.
int FlexGrid::FontMeasure::figureBoundPx(const QString& text)
{
    static const QString kFigureChars = QStringLiteral("0123456789,.-+/:% \\") + QChar(0x00A5);
    // The same characters by their codes (every cell of a grid asks).
    static const std::array<bool, 128> kAscii = [] {
        std::array<bool, 128> a{};
        for (QChar ch : kFigureChars)
            if (ch.unicode() < 128) a[ch.unicode()] = true;
        return a;
    }();
    if (figureCharPx < 0) {
        int widest = 0;
        for (QChar ch : shownText(kFigureChars)) widest = std::max(widest, metrics.horizontalAdvance(ch));
        figureCharPx = widest + 1;
    }
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // The comparison with 128 comes first because kAscii has no entries beyond that; the yen
        // sign lies outside the table and is tested by its code.
        if (u < 128 ? !kAscii[u] : u != 0x00A5) return -1;
    }
    return int(text.size()) * figureCharPx;
}

FlexGrid::FontMeasure& FlexGrid::measureFor(const Cell& cl) const
{
    // A cell in the grid's own font (most are) finds it at once.
    const bool plain = cl.fontSize == 0 && cl.bold < 0;
    if (plain && m_plainMeasure) return *m_plainMeasure;
    const auto key = fontKey(cl);
    auto it = m_measures.find(key);
    if (it == m_measures.end()) {
        QFont f = font();
        if (key.first > 0) f.setPointSizeF(key.first / 100.0);
        f.setBold(key.second == 1);
        it = m_measures.try_emplace(key, f, viewport()).first;
    }
    if (plain) m_plainMeasure = &it->second;
    return it->second;
}

int FlexGrid::linePxOf(const Cell& fontOf, const QString& text) const
{
    return text.isEmpty() ? 0 : measureFor(fontOf).width(text);
}

int FlexGrid::storedLinePx(const Cell& cl) const
{
    if (cl.linePx < 0) cl.linePx = linePxOf(cl, cl.text);
    return cl.linePx;
}

int FlexGrid::neededPx(const Cell& cl, const QString& text, int line, int roomPx, int heightPx) const
{
    // Without wrapping the answer is the one-line width, whatever the room. A text that fits on
    // one line needs no layout either.
    if (!m_wordWrap || line <= roomPx) return line;
    // Wrapped as painted: the lines a width gives must lie inside the cell.
    const QFontMetrics& fm = measureFor(cl).metrics;
    const QString shown = shownText(text);
    const auto fits = [&](int w) {
        // The test box is 1 << 20 pixels high, so the text wraps by width alone and its true
        // height can be compared with the cell's. The width is compared too, because a word that
        // cannot be broken may stick out of the box.
        const QRect b = fm.boundingRect(QRect(0, 0, w, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, shown);
        return b.width() <= w && b.height() <= heightPx;
    };
    if (roomPx > 0 && fits(roomPx)) return roomPx;
    // Halves the gap until lo and hi are neighbours. With room 40 and a one-line width of 100 it
    // tries 70; if that fits, it tries 55 next. The one-line width itself is never tested, so a
    // row too low for even one line yields exactly that width.
    int lo = std::max(0, roomPx), hi = line; // lo does not fit; hi is the one-line width
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) hi = mid;
        else lo = mid;
    }
    return hi;
}

// Adds the margins that roomPxOf() takes off and rounds the twips up, so the column does not come
// out a fraction too narrow.
int FlexGrid::colTwipsFor(int px) { return int(std::ceil(pixelsToTwipsX(px + kTextLeft + kTextRight))); }

// Negative for a column narrower than its margins; neededPx() treats that as no room at all.
int FlexGrid::roomPxOf(int twips) { return twipsToPixelsX(twips) - kTextLeft - kTextRight; }

int FlexGrid::textWidthPx(int r, int c) const
{
    // A default cell stands in for a row without stored cells, so its text is measured in the
    // grid's own font.
    static const Cell kPlain;
    const Cell* stored = cell(r, c);
    return stored ? storedLinePx(*stored) : linePxOf(kPlain, TextMatrix(r, c));
}

bool FlexGrid::textFits(int r, int c) const
{
    // Places outside the grid and hidden columns or rows count as fitting, since no text is cut
    // there. ColWidth() also carries out a pending fit, so colPx() below reads the final width.
    if (!inRange(r, c) || ColWidth(c) == 0 || m_rowHeight[size_t(r)] == 0) return true;
    static const Cell kPlain;
    const Cell* stored = cell(r, c);
    const QString text = stored ? stored->text : TextMatrix(r, c);
    if (text.isEmpty()) return true;
    const Cell& cl = stored ? *stored : kPlain;
    const int line = stored ? storedLinePx(*stored) : linePxOf(kPlain, text);
    const int room = colPx(c) - kTextLeft - kTextRight;
    // One pixel of the row's height goes to the grid line at its bottom, as in paintEvent().
    return neededPx(cl, text, line, room, rowPx(r) - 1) <= room;
}

int FlexGrid::colNeedPx(int c) const
{
    int& need = m_colNeed[size_t(c)];
    // Below 0 means unknown. Only stored cells are looked through, so texts from m_source do not
    // widen a column.
    if (need >= 0) return need;
    // Taken from the width asked for, not the width shown: otherwise a wrapped column's need would
    // depend on how far an earlier fit had widened it.
    const int room = roomPxOf(m_colSet[size_t(c)]);
    need = 0;
    // A column's cells are mostly in one font, and many hold the same few
    // marks: the font of the cell measured before is kept, and its text's
    // width is taken again for the same text.
    const Cell* measured = nullptr; // the last cell measured
    const Cell* inFont = nullptr;   // a cell in the font of `font`
    FontMeasure* font = nullptr;
    const auto sameFont = [](const Cell& a, const Cell& b) { return a.fontSize == b.fontSize && a.bold == b.bold; };
    for (size_t r = 0; r < m_cells.size(); ++r) {
        const Cell& cl = m_cells[r][size_t(c)];
        if (cl.text.isEmpty()) continue;
        if (cl.linePx < 0) {
            if (!inFont || !sameFont(*inFont, cl)) {
                font = &measureFor(cl);
                inFont = &cl;
            }
            const int bound = font->figureBoundPx(cl.text);
            // With room 60, a figure held to 40 is passed over unmeasured. The result may then be
            // less than the widest text, but fittedTwips() uses it only when it goes beyond the
            // room.
            if (bound >= 0 && bound <= std::max(need, room)) continue; // cannot reach the edge
            // Lengths are compared first, then the data pointers, which agree when two cells share
            // one string; the characters are compared last.
            const bool again = measured && sameFont(*measured, cl) && measured->text.size() == cl.text.size() &&
                               (measured->text.constData() == cl.text.constData() || measured->text == cl.text);
            cl.linePx = again ? measured->linePx : font->width(cl.text);
        }
        const int line = cl.linePx;
        measured = &cl;
        if (line <= need) continue; // a text needs at most its one-line width
        need = std::max(need, neededPx(cl, cl.text, line, room, rowPx(int(r)) - 1));
    }
    return need;
}

int FlexGrid::fittedTwips(int c) const
{
    const int set = m_colSet[size_t(c)];
    if (set <= 0) return set; // a hidden column stays hidden
    const int need = colNeedPx(c);
    // A fit only widens: a set width with room to spare is kept and not drawn in to the text.
    if (need <= roomPxOf(set)) return set;
    return std::max(set, colTwipsFor(need));
}

// Only answers, leaving the column as it is. fitColWidth() applies the same figure to one column,
// and the auto-fit applies it to all of them.
int FlexGrid::fittingColWidth(int c) const
{
    if (c < 0 || c >= m_cols) return 0;
    return fittedTwips(c);
}

// Goes by the grid's own font; a cell with a larger or bolder font may need more.
int FlexGrid::colWidthFor(const QString& text) const
{
    static const Cell kPlain;
    return colTwipsFor(linePxOf(kPlain, text));
}

void FlexGrid::fitColWidth(int c)
{
    if (c < 0 || c >= m_cols) return;
    const int w = fittedTwips(c);
    if (w == m_colWidth[size_t(c)]) return;
    m_colWidth[size_t(c)] = w;
    shapeChanged();
}

// Switching it off drops a pending fit but leaves the columns as last fitted; setColWidth()
// returns a column to a plain width.
void FlexGrid::setAutoFit(bool on)
{
    m_autoFit = on;
    if (on) fitLater();
}

void FlexGrid::needChanged(int c)
{
    m_colNeed[size_t(c)] = -1;
    if (m_autoFit) fitLater();
}

// Remeasuring also drops the one-line width of every cell, which is needed when the grid's font
// changes. Fewer rows, another row height or wrapping leave those widths true.
void FlexGrid::allNeedsChanged(bool remeasure)
{
    if (remeasure)
        for (auto& row : m_cells)
            for (Cell& cl : row) cl.linePx = -1;
    std::fill(m_colNeed.begin(), m_colNeed.end(), -1);
    if (m_autoFit) fitLater();
}

// Changes come in runs (a window writes a whole table): the columns are
// fitted once afterwards, before the grid paints (a fit posted now runs
// ahead of the paint, which is posted at a lower priority) or as soon as a
// width or a cell's place is asked for.
void FlexGrid::fitLater()
{
    // Set even when nothing is posted below: a hidden grid is fitted by showEvent(), and one with
    // redraw off by setRedraw(true). m_fitPosted holds a run of changes to one queued call.
    m_fitPending = true;
    if (m_fitPosted || !m_redraw || !isVisible()) return;
    m_fitPosted = true;
    QMetaObject::invokeMethod(this, [this] {
        m_fitPosted = false;
        fitPending();
    }, Qt::QueuedConnection);
}

void FlexGrid::fitColumnsNow()
{
    // Cleared before the work, because shapeChanged() can lead to onScroll, and a listener asking
    // for a cell's place there would start the fit again.
    m_fitPending = false;
    if (!m_autoFit) return;
    bool moved = false;
    for (int c = 0; c < m_cols; ++c) {
        const int w = fittedTwips(c);
        if (w == m_colWidth[size_t(c)]) continue;
        m_colWidth[size_t(c)] = w;
        moved = true;
    }
    // Once for all columns, so the scroll bars are not worked out anew for each one.
    if (moved) shapeChanged();
}

void FlexGrid::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    // The pointer leads into m_measures, so the two go together; left set, it would point to an
    // entry that has been destroyed.
    m_plainMeasure = nullptr;
    m_measures.clear();
    allNeedsChanged(true);
}

int FlexGrid::colPx(int c) const { return twipsToPixelsX(m_colWidth[size_t(c)]); }

int FlexGrid::rowY(int r) const
{
    // Counts from the viewport's top: fixed rows stack from 0, and the others follow from
    // TopRow(). With one fixed row, row 5 on top and all rows 20 pixels high, row 7 lies at 20 +
    // 40 = 60 and row 3, scrolled out, at 20 - 40 = -20. colX() does the same across.
    const int fr = fixedRowCount();
    int y = 0;
    if (r < fr) {
        for (int i = 0; i < r; ++i) y += rowPx(i);
        return y;
    }
    for (int i = 0; i < fr; ++i) y += rowPx(i);
    const int top = TopRow();
    if (r >= top) {
        for (int i = top; i < r; ++i) y += rowPx(i);
    } else {
        for (int i = r; i < top; ++i) y -= rowPx(i);
    }
    return y;
}

int FlexGrid::colX(int c) const
{
    const int fc = fixedColCount();
    int x = 0;
    if (c < fc) {
        for (int i = 0; i < c; ++i) x += colPx(i);
        return x;
    }
    for (int i = 0; i < fc; ++i) x += colPx(i);
    const int left = LeftCol();
    if (c >= left) {
        for (int i = left; i < c; ++i) x += colPx(i);
    } else {
        for (int i = c; i < left; ++i) x -= colPx(i);
    }
    return x;
}

int FlexGrid::maxTopRow() const
{
    const int fr = fixedRowCount();
    if (m_rows <= fr) return fr;
    // A grid not on the screen has no final size yet: any row may be first
    // until it is shown (showing clamps it to the last page).
    if (!isVisible()) return m_rows - 1;
    int avail = viewport()->height();
    for (int i = 0; i < fr; ++i) avail -= rowPx(i);
    int r = m_rows - 1;
    // Counts back from the last row while the one before it still fits whole. With 100 pixels
    // free, 20 rows and 30 pixels a row, rows 19, 18 and 17 use 90, so the answer is 17. The last
    // row is taken even when it is higher than the space.
    int used = rowPx(r);
    while (r > fr && used + rowPx(r - 1) <= avail) {
        --r;
        used += rowPx(r);
    }
    return r;
}

int FlexGrid::maxLeftCol() const
{
    const int fc = fixedColCount();
    if (m_cols <= fc) return fc;
    if (!isVisible()) return m_cols - 1;
    int avail = viewport()->width();
    for (int i = 0; i < fc; ++i) avail -= colPx(i);
    int c = m_cols - 1;
    int used = colPx(c);
    while (c > fc && used + colPx(c - 1) <= avail) {
        --c;
        used += colPx(c);
    }
    return c;
}

int FlexGrid::TopRow() const
{
    const int fr = fixedRowCount();
    // m_topRow can be out of date after rows were cut, so it is clamped on each reading. The max()
    // keeps the upper limit from falling below the lower one, which std::clamp does not allow.
    return std::clamp(m_topRow, fr, std::max(fr, m_rows - 1));
}

int FlexGrid::LeftCol() const
{
    const int fc = fixedColCount();
    return std::clamp(m_leftCol, fc, std::max(fc, m_cols - 1));
}

void FlexGrid::setTopRow(int r)
{
    setScrollPos(std::clamp(r, fixedRowCount(), maxTopRow()), LeftCol());
}

void FlexGrid::setLeftCol(int c)
{
    // The fit comes before maxLeftCol(), since the column widths decide which column can be the
    // last one on the left.
    fitPending();
    setScrollPos(TopRow(), std::clamp(c, fixedColCount(), maxLeftCol()));
}

void FlexGrid::setScrollPos(int top, int left)
{
    const int oldTop = TopRow(), oldLeft = LeftCol();
    m_topRow = top;
    m_leftCol = left;
    // Compares the positions as shown, not the raw numbers, so a call that moves nothing on the
    // screen neither repaints nor reaches onScroll.
    if (TopRow() == oldTop && LeftCol() == oldLeft) return;
    if (m_redraw) {
        // Setting a bar's value comes back through scrollContentsBy(); the flag keeps that from
        // being taken for a new scroll.
        m_syncingBars = true;
        verticalScrollBar()->setValue(TopRow() - fixedRowCount());
        horizontalScrollBar()->setValue(LeftCol() - fixedColCount());
        m_syncingBars = false;
    }
    changed();
    if (onScroll) onScroll();
}

void FlexGrid::scrollContentsBy(int, int)
{
    if (m_syncingBars) return;
    // The bars count from the first row that scrolls: value 4 under one fixed row means row 5.
    setScrollPos(verticalScrollBar()->value() + fixedRowCount(),
                 horizontalScrollBar()->value() + fixedColCount());
}

void FlexGrid::updateScrollBars()
{
    // setRange() may move a bar's value to fit its new limits, and that must not scroll the grid
    // half way through the update.
    m_syncingBars = true;
    const int fr = fixedRowCount(), fc = fixedColCount();
    const int maxTop = maxTopRow(), maxLeft = maxLeftCol();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, maxTop - fr));
    // The number of rows on the last page: 20 rows with 17 as the highest top row make a step of
    // 3.
    v->setPageStep(std::max(1, m_rows - maxTop));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, maxLeft - fc));
    h->setPageStep(std::max(1, m_cols - maxLeft));
    m_syncingBars = false;
    clampScroll();
    // Set again because setScrollPos(), which clampScroll() may call, leaves the flag off.
    m_syncingBars = true;
    v->setValue(TopRow() - fr);
    h->setValue(LeftCol() - fc);
    m_syncingBars = false;
}

void FlexGrid::clampScroll()
{
    const int top = std::clamp(m_topRow, fixedRowCount(), maxTopRow());
    const int left = std::clamp(m_leftCol, fixedColCount(), maxLeftCol());
    if (top != TopRow() || left != LeftCol()) setScrollPos(top, left);
    // Stored even when the shown position is the same, so a number beyond the end does not take
    // effect later when rows or columns are added.
    m_topRow = top;
    m_leftCol = left;
}

void FlexGrid::changed()
{
    if (m_redraw) viewport()->update();
}

void FlexGrid::shapeChanged()
{
    if (!m_redraw) return;
    updateScrollBars();
    viewport()->update();
}

void FlexGrid::setRedraw(bool on)
{
    if (m_redraw == on) return;
    m_redraw = on;
    if (on) {
        fitPending(); // the rewrite done: its columns fitted once
        // After the fit, since the column widths decide how far the bars reach.
        updateScrollBars();
        viewport()->update();
    }
}

void FlexGrid::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    fitPending();
    // maxTopRow() and maxLeftCol() find the real last page only once the grid is visible, so the
    // ranges set before have to be made again.
    if (m_redraw) updateScrollBars();
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (m_redraw) updateScrollBars();
}

// ---- geometry for editors ----------------------------------------------------

QRect FlexGrid::cellRect(int r, int c) const
{
    if (!inRange(r, c)) return QRect();
    fitPending();
    // colX() and rowY() count from the viewport; its offset makes the rectangle one in the grid's
    // own coordinates. A cell scrolled out of view gets a place outside the visible part, not an
    // empty rectangle.
    const QPoint origin = viewport()->geometry().topLeft();
    return QRect(origin.x() + colX(c), origin.y() + rowY(r), colPx(c), rowPx(r));
}

double FlexGrid::CellLeft() const { return pixelsToTwipsX(cellRect(m_row, m_col).x()); }
double FlexGrid::CellTop() const { return pixelsToTwipsY(cellRect(m_row, m_col).y()); }
double FlexGrid::CellWidth() const { return pixelsToTwipsX(cellRect(m_row, m_col).width()); }
double FlexGrid::CellHeight() const { return pixelsToTwipsY(cellRect(m_row, m_col).height()); }

void FlexGrid::cellAt(const QPoint& pos, int& r, int& c) const
{
    r = c = -1;
    const int fr = fixedRowCount(), fc = fixedColCount();
    int y = 0;
    // Fixed rows are tried first and the scrolled ones below them afterwards. A row of height 0
    // matches no position, so a hidden row is never hit.
    for (int i = 0; i < fr && r < 0; ++i) {
        if (pos.y() >= y && pos.y() < y + rowPx(i)) r = i;
        y += rowPx(i);
    }
    for (int i = TopRow(); r < 0 && i < m_rows && y <= pos.y(); ++i) {
        if (pos.y() >= y && pos.y() < y + rowPx(i)) r = i;
        y += rowPx(i);
    }
    int x = 0;
    for (int i = 0; i < fc && c < 0; ++i) {
        if (pos.x() >= x && pos.x() < x + colPx(i)) c = i;
        x += colPx(i);
    }
    for (int i = LeftCol(); c < 0 && i < m_cols && x <= pos.x(); ++i) {
        if (pos.x() >= x && pos.x() < x + colPx(i)) c = i;
        x += colPx(i);
    }
    // A hit in one direction only, such as right of the last column, counts as no cell. Both
    // results are then -1, and a caller needs to test just one of them.
    if (r < 0 || c < 0) r = c = -1;
}

// ---- painting ------------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent* e)
{
    // Done before any position is worked out, as all the columns' places below follow from the
    // widths.
    fitPending();
    QPainter p(viewport());
    const QRect area = e->rect();
    p.fillRect(area, palette().color(QPalette::Dark));
    const int fr = fixedRowCount(), fc = fixedColCount();
    const int vw = viewport()->width(), vh = viewport()->height();
    const int chosen = m_showsChosen ? chosenRow() : -1;
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);

    // Visible rows and columns with their pixel positions.
    std::vector<std::pair<int, int>> rows, cols;  // index, position
    // Only a row's start is tested against the viewport's height, so one cut off at the bottom is
    // still painted.
    int y = 0;
    for (int r = 0; r < fr && y < vh; ++r) { rows.push_back({r, y}); y += rowPx(r); }
    for (int r = TopRow(); r < m_rows && y < vh; ++r) { rows.push_back({r, y}); y += rowPx(r); }
    int x = 0;
    for (int c = 0; c < fc && x < vw; ++c) { cols.push_back({c, x}); x += colPx(c); }
    for (int c = LeftCol(); c < m_cols && x < vw; ++c) { cols.push_back({c, x}); x += colPx(c); }


    for (const auto& [r, ry] : rows) {
        const int h = rowPx(r);
        if (h <= 0 || ry + h < area.top() || ry > area.bottom()) continue;
        for (const auto& [c, cx] : cols) {
            const int w = colPx(c);
            if (w <= 0 || cx + w < area.left() || cx > area.right()) continue;
            static const Cell kPlain;
            const Cell* stored = cell(r, c);
            const Cell& cl = stored ? *stored : kPlain;
            const QString text = stored ? cl.text : m_source ? m_source(r, c) : QString();
            const bool fixedCell = r < fr || c < fc;
            const QRect rect(cx, ry, w, h);
            QColor back = fixedCell ? kFixedBack : kNormalBack;
            // A back colour of 0 means none was set, and the cell keeps the default of its kind.
            if (cl.back != 0) back = colorFromNumber(cl.back);
            if (r == chosen && !fixedCell) back = chosenTint(back, highlight);
            p.fillRect(rect, back);
            p.setPen(fixedCell ? kFixedLine : kGridLine);
            p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
            p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
            if (!text.isEmpty()) {
                p.setFont(measureFor(cl).font);
                p.setPen(colorFromNumber(cl.fore));
                const FlexAlign a = cl.align != FlexAlign::Default ? cl.align : m_colAlign[size_t(c)];
                int flags = int(toQt(a, fixedCell, a == FlexAlign::Default || a == FlexAlign::General
                                                       ? looksNumeric(text) : false));
                if (m_wordWrap) flags |= Qt::TextWordWrap;
                p.save();
                // Leaves out the lines at the right and bottom, so a text too wide is cut at its
                // cell's edge and does not run into the next one. The save and restore around it
                // keep the clip from reaching later cells.
                p.setClipRect(rect.adjusted(0, 0, -1, -1));
                p.drawText(rect.adjusted(kTextLeft, 0, -kTextRight, -1), flags, shownText(text));
                p.restore();
            }
            if (r == m_row && c == m_col && !fixedCell && hasFocus()) {
                // The mark of the focus, only while the grid has it.
                drawFocusMark(p, rect, this, {back}, back);
            }
        }
    }
}

// ---- mouse and keys ----------------------------------------------------------

void FlexGrid::mouseArgs(QMouseEvent* e, int& button, int& shift, double& x, double& y) const
{
    button = classicMouseButton(e->button());
    shift = classicShiftKeys(e->modifiers());
    // The event counts from the viewport; with the offset added, the point has the same origin as
    // cellRect() and CellLeft().
    const QPoint inGrid = e->position().toPoint() + viewport()->geometry().topLeft();
    x = pixelsToTwipsX(inGrid.x());
    y = pixelsToTwipsY(inGrid.y());
}

void FlexGrid::trackMouse(const QPoint& pos)
{
    fitPending();
    cellAt(pos, m_mouseRow, m_mouseCol);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
    m_pressed = true;
    if (m_mouseRow >= 0) {
        const int fr = fixedRowCount(), fc = fixedColCount();
        int r = m_mouseRow, c = m_mouseCol;
        // A press on a heading goes to the first normal row or column, or leaves the current one
        // where there is none. With one fixed row and column, a press on cell (4, 0) makes (4, 1)
        // current and chooses row 4; one on (0, 3) makes (1, 3) current and chooses none.
        if (r < fr) r = fr < m_rows ? fr : m_row;
        if (c < fc) c = fc < m_cols ? fc : m_col;
        if (r != m_row || c != m_col) {
            m_row = r;
            m_col = c;
            changed();
        }
        // A click on a row's cell chooses the row; one on a heading none.
        setChosenRow(m_mouseRow >= fr ? m_row : -1);
    }
    int button, shift;
    double x, y;
    mouseArgs(e, button, shift, x, y);
    if (onMouseDown) onMouseDown(button, shift, x, y);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
    int button, shift;
    double x, y;
    mouseArgs(e, button, shift, x, y);
    // Read and cleared before the callbacks run, so they find the press already ended. The click
    // follows the mouse-up, and is left out after a double click, which cleared the flag.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (onMouseUp) onMouseUp(button, shift, x, y);
    if (wasPressed && onClick) onClick();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
    // The second press of a double click: no MouseDown and no Click, only
    // DblClick (its release still gives MouseUp).
    m_pressed = false;
    if (onDblClick) onDblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
}

void FlexGrid::ensureVisible(int r, int c)
{
    fitPending();
    const int oldTop = m_topRow, oldLeft = m_leftCol;
    if (r >= fixedRowCount()) {
        // The scroll position itself is moved as a trial, because rowY() and colX() measure from
        // it. The loops stop at the wanted cell, so one larger than the view ends up at its top or
        // left edge.
        if (r < TopRow()) m_topRow = r;
        while (m_topRow < r && rowY(r) + rowPx(r) > viewport()->height()) ++m_topRow;
    }
    if (c >= fixedColCount()) {
        if (c < LeftCol()) m_leftCol = c;
        while (m_leftCol < c && colX(c) + colPx(c) > viewport()->width()) ++m_leftCol;
    }
    const int top = TopRow(), left = LeftCol();
    // The old position is put back so that setScrollPos() can see the difference; otherwise it
    // would find nothing moved, and neither the bars nor onScroll would follow.
    m_topRow = oldTop;
    m_leftCol = oldLeft;
    setScrollPos(top, left);
}

bool FlexGrid::clickByKey(QKeyEvent* e)
{
    const int key = e->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The keypad's Enter carries its own modifier, which is masked out here. With any other
    // modifier, no click handler or a grid rule, the key goes back to keyPressEvent().
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !onClick || hasGridRule(this)) return false;
    if (!inRange(m_row, m_col)) return false;
    e->accept();
    // The click of the current cell: the cell "under the mouse" is the
    // current cell for its Click, and the mouse's own after it.
    const int mouseRow = std::exchange(m_mouseRow, m_row), mouseCol = std::exchange(m_mouseCol, m_col);
    const QPointer<FlexGrid> self(this);
    onClick();
    // The click may have destroyed the grid, for instance by closing its window, so no member is
    // touched after that.
    if (!self) return true;
    m_mouseRow = mouseRow;
    m_mouseCol = mouseCol;
    return true;
}

void FlexGrid::setDisplayOnly(bool on)
{
    if (on == m_displayOnly) return;
    m_displayOnly = on;
    setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
    // The Tab order is made again as for a box made read-only (TabChain.h).
    QEvent changed(QEvent::ReadOnlyChange);
    QCoreApplication::sendEvent(this, &changed);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    const Qt::FocusReason why = e->reason();
    // A mouse press sets the cell itself, and a return of the window or the end of a popup is no
    // move into the grid, so in these cases the current cell and the scroll position stay.
    if (why == Qt::MouseFocusReason || why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) {
        changed();
        return;
    }
    const int fr = fixedRowCount(), fc = fixedColCount();
    const bool fixedCurrent = m_row < fr || m_col < fc;
    // Entered on a heading, the grid moves to the nearest normal cell: with one fixed row and
    // column, (0, 3) becomes (1, 3). This calls no onRowColChange.
    if (fixedCurrent && m_rows > fr && m_cols > fc) {
        m_row = std::max(m_row, fr);
        m_col = std::max(m_col, fc);
    }
    // Tabbing in brings the current cell into view. Focus set by code leaves the scroll position
    // alone unless the current cell was a fixed one.
    if ((fixedCurrent || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) && inRange(m_row, m_col))
        ensureVisible(m_row, m_col);
    changed();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    changed();
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    // A key an editor laid over a cell let go of was the editor's: the grid
    // handles no key a second time, so the current cell stays the editor's.
    if (const QWidget* f = window()->focusWidget(); f && f != this && f != viewport() && isAncestorOf(f)) {
        e->accept();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab: on to the window's next (previous) stop.
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (tab && (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier)) {
        e->accept();
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both go backward.
        tabOn(this, e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (clickByKey(e)) return;
    // Asked only for the page keys; an arrow moves the cell with a modifier held as well.
    const bool bare = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    int r = m_row, c = m_col;
    switch (e->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    // A page up or down moves the current cell with it, so the clerk's
    // cell stays in view as a spreadsheet's does.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!bare) {
            QAbstractScrollArea::keyPressEvent(e);
            return;
        }
        r += e->key() == Qt::Key_PageUp ? -pageRows() : pageRows();
        break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    e->accept();
    moveByKey(r, c);
}

void FlexGrid::moveByKey(int r, int c)
{
    // A key pressed at the edge stays there: Down on the last of 20 rows asks for 20 and gets 19.
    // In a grid of fixed rows alone the clamp gives a row that does not exist, and the range test
    // below ends the move.
    r = std::clamp(r, fixedRowCount(), std::max(fixedRowCount(), m_rows - 1));
    c = std::clamp(c, fixedColCount(), std::max(fixedColCount(), m_cols - 1));
    if (!inRange(r, c)) return;
    const bool moved = r != m_row || c != m_col;
    m_row = r;
    m_col = c;
    ensureVisible(r, c);
    changed();
    // The row the clerk moved onto, or stays on, by the keys is his choice.
    setChosenRow(r);
    // Called last, when the scroll position and the chosen row are settled, and not at all when
    // the key left the cell where it was.
    if (moved && onRowColChange) onRowColChange();
}

// Counts the rows wholly in view: 100 pixels under the fixed rows hold three rows of 30. It gives
// at least 1, so a page key still moves on when the top row is higher than the view.
int FlexGrid::pageRows() const
{
    int avail = viewport()->height();
    for (int i = 0; i < fixedRowCount(); ++i) avail -= rowPx(i);
    int n = 0;
    for (int r = TopRow(); r < m_rows && avail >= rowPx(r); ++r, ++n) avail -= rowPx(r);
    return std::max(1, n);
}
