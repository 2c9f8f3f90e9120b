/*
 * Turns the printer's drawing hooks into a list of records that tests can query. Each drawing hook
 * first counts itself, which may throw, then takes the current page, font and pen state from
 * base(), adds its own geometry and appends the record, so ops keeps the order of printing.
 * Beginning, ending or abandoning a document touches counters alone.
 */
#include "PrinterRecording.h"

std::vector<PrintOp> RecordingPrinter::texts(int page) const
{
    std::vector<PrintOp> out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && (page == 0 || op.page == page)) out.push_back(op);
    return out;
}

std::vector<PrintOp> RecordingPrinter::lines(int page) const
{
    std::vector<PrintOp> out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Line && (page == 0 || op.page == page)) out.push_back(op);
    return out;
}

// The pointer leads into ops, so it must not be kept across further printing, which may move the
// elements.
const PrintOp* RecordingPrinter::findText(const QString& text) const
{
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.text == text) return &op;
    return nullptr;
}

int RecordingPrinter::pageCount() const { return m_docPages; }

void RecordingPrinter::countOperation()
{
    ++m_operations;
    // Equality makes the failure happen once: after failAt(3), operations 1 and 2 are recorded,
    // the third throws before its record is made, and the fourth goes through. Beginning a
    // document or a page counts as an operation too.
    if (m_failAt > 0 && m_operations == m_failAt) throw PrinterError("printer stopped");
}

PrintOp RecordingPrinter::base(PrintOp::Kind kind)
{
    PrintOp op;
    op.kind = kind;
    op.page = Page();
    op.fontName = FontName();
    op.fontSize = FontSize();
    op.bold = FontBold();
    op.underline = FontUnderline();
    op.color = ForeColor();
    op.drawWidth = DrawWidth();
    op.orientation = Orientation();
    op.paper = PaperSize();
    return op;
}

void RecordingPrinter::beginDocument()
{
    countOperation();
    m_docPages = 1;
}

void RecordingPrinter::beginNextPage()
{
    countOperation();
    PrintOp op = base(PrintOp::NewPage);
    // base() fills in the page being left; the record carries the number of the page that begins.
    op.page = Page() + 1;
    ops.push_back(op);
    ++m_docPages;
}

void RecordingPrinter::endDocument()
{
    ++documentsEnded;
    // Pages are added when a document ends, so an abandoned one leaves pagesEnded unchanged.
    pagesEnded += m_docPages;
}

void RecordingPrinter::abortDocument() { ++documentsKilled; }

void RecordingPrinter::drawText(double x, double y, const QString& text)
{
    countOperation();
    PrintOp op = base(PrintOp::Text);
    op.x = x;
    op.y = y;
    op.text = text;
    op.width = TextWidth(text);
    op.height = TextHeight(text);
    ops.push_back(op);
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind)
{
    countOperation();
    PrintOp op = base(PrintOp::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    // Replaces the ForeColor that base() stored, since a line brings its own colour.
    op.color = color;
    op.lineKind = kind;
    ops.push_back(op);
}

void RecordingPrinter::drawCircle(double x, double y, double radius, qint32 color)
{
    countOperation();
    PrintOp op = base(PrintOp::Circle);
    op.x = x;
    op.y = y;
    op.x2 = radius;
    op.color = color;
    ops.push_back(op);
}

void RecordingPrinter::drawImage(const QImage& image, double x, double y, double width, double height)
{
    countOperation();
    PrintOp op = base(PrintOp::Image);
    op.x = x;
    op.y = y;
    // The opposite corner is stored, not the size: x 10 with width 30 gives x2 40.
    op.x2 = x + width;
    op.y2 = y + height;
    op.imageSize = image.size();
    ops.push_back(op);
}
