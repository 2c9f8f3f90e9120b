#include "PrinterQt.h"

#include "FlexGridColor.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace {
QPageSize pageSizeOf(PaperKind p)
{
    switch (p) {
    case PaperKind::A3: return QPageSize(QPageSize::A3);
    case PaperKind::B5: return QPageSize(QPageSize::JisB5);
    case PaperKind::A4: break;
    }
    return QPageSize(QPageSize::A4);
}

PaperKind paperOf(const QPageSize& s, PaperKind fallback)
{
    switch (s.id()) {
    case QPageSize::A3: return PaperKind::A3;
    case QPageSize::A4: return PaperKind::A4;
    case QPageSize::JisB5:
    case QPageSize::B5: return PaperKind::B5;
    default: return fallback;
    }
}
} // namespace

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer))
{
    m_printer->setFullPage(false);
    m_printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QPageLayout layout = m_printer->pageLayout();
    takePageSetup(layout.orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                 : PrintOrientation::Portrait,
                  paperOf(layout.pageSize(), PaperKind::A4));
}

QtPrinter::~QtPrinter()
{
    if (m_painter.isActive()) KillDoc();
}

std::unique_ptr<QtPrinter> QtPrinter::pdfFile(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return std::make_unique<QtPrinter>(std::move(printer));
}

QSizeF QtPrinter::printableAreaPoints() const
{
    return m_printer->pageLayout().paintRect(QPageLayout::Point).size();
}

void QtPrinter::applyPageSetup()
{
    m_printer->setPageOrientation(Orientation() == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    if (m_paperPending) m_printer->setPageSize(pageSizeOf(PaperSize()));
    m_setupPending = m_paperPending = false;
}

void QtPrinter::pageSetupChanged(bool paperChanged)
{
    m_paperPending = m_paperPending || paperChanged;
    if (m_painter.isActive()) {
        m_setupPending = true;  // applies from the next page
        return;
    }
    applyPageSetup();
}

double QtPrinter::devicePerPoint() const { return m_printer->resolution() / 72.0; }

QPointF QtPrinter::device(double x, double y) const { return toPoints(x, y) * devicePerPoint(); }

void QtPrinter::beginDocument()
{
    if (m_setupPending) applyPageSetup();
    const QString file = m_printer->outputFileName();
    m_createdFile = !file.isEmpty() && !QFile::exists(file);
    if (!m_painter.begin(m_printer.get())) throw PrinterError("the printer cannot start a document");
}

void QtPrinter::beginNextPage()
{
    if (m_setupPending) {
        applyPageSetup();
        printableAreaChanged();
    }
    if (!m_printer->newPage()) throw PrinterError("the printer cannot start a page");
}

void QtPrinter::endDocument()
{
    const bool ended = m_painter.end();
    if (!ended || m_printer->printerState() == QPrinter::Error) throw PrinterError("the printer failed");
}

void QtPrinter::abortDocument()
{
    if (m_painter.isActive()) {
        m_printer->abort();
        if (m_painter.isActive()) m_painter.end();
    }
    const QString file = m_printer->outputFileName();
    if (m_createdFile && !file.isEmpty()) QFile::remove(file);
    m_createdFile = false;
}

void QtPrinter::drawText(double x, double y, const QString& text)
{
    const QFont font = currentFont();
    m_painter.setFont(font);
    m_painter.setPen(colorFromNumber(ForeColor()));
    const QFontMetricsF fm(m_painter.font(), m_printer.get());
    const QPointF at = device(x, y);
    m_painter.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind)
{
    QPen pen(colorFromNumber(color));
    pen.setWidthF(DrawWidth() * kPenPointsPerPixel * devicePerPoint());
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    const QPointF a = device(x1, y1), b = device(x2, y2);
    if (kind == LineKind::Line) {
        m_painter.drawLine(a, b);
        return;
    }
    const QRectF r = QRectF(a, b).normalized();
    if (kind == LineKind::BoxFill) m_painter.fillRect(r, colorFromNumber(color));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(r);
}

void QtPrinter::drawCircle(double x, double y, double radius, qint32 color)
{
    QPen pen(colorFromNumber(color));
    pen.setWidthF(DrawWidth() * kPenPointsPerPixel * devicePerPoint());
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const double r = std::abs(radius / ScaleWidth() * printableSizePoints().width()) * devicePerPoint();
    m_painter.drawEllipse(device(x, y), r, r);
}

void QtPrinter::drawImage(const QImage& image, double x, double y, double width, double height)
{
    const QRectF r = QRectF(device(x, y), device(x + width, y + height)).normalized();
    m_painter.drawImage(r, image);
}
