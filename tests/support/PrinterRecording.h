// RecordingPrinter: a printer for tests. It keeps every operation in user
// units: texts with their top-left position, font and page; lines and boxes
// with colour and pen width; circles; images; new pages; and whether the
// document was ended or abandoned. failAt(n) makes the n-th drawing
// operation (counted from 1 over the printer's life) throw PrinterError, as a
// printer that stops answering.
#pragma once

#include "Printer.h"

#include <QSize>
#include <vector>

struct PrintOp {
    enum Kind { Text, Line, Circle, Image, NewPage } kind = Text;
    int page = 1;
    double x = 0, y = 0, x2 = 0, y2 = 0;  // text: top-left; line: ends; circle: centre and radius in x2
    double width = 0;                      // text: its width at its font (TextWidth)
    double height = 0;                     // text: its line's height at its font (TextHeight)
    QString text;                          // as printed ("\" already "¥")
    QString fontName;
    double fontSize = 0;
    bool bold = false, underline = false;
    qint32 color = 0;
    LineKind lineKind = LineKind::Line;
    int drawWidth = 1;
    QSize imageSize;
    PrintOrientation orientation = PrintOrientation::Portrait;
    PaperKind paper = PaperKind::A4;
};

class RecordingPrinter : public Printer {
public:
    std::vector<PrintOp> ops;
    int documentsEnded = 0;
    int documentsKilled = 0;
    int pagesEnded = 0;     // pages of ended documents

    // The text operations, optionally of one page.
    std::vector<PrintOp> texts(int page = 0) const;
    std::vector<PrintOp> lines(int page = 0) const;
    // The first text operation whose text is exactly `text` (nullptr if none).
    const PrintOp* findText(const QString& text) const;
    int pageCount() const;  // pages of the last document begun

    void failAt(int operation) { m_failAt = operation; }

protected:
    void beginDocument() override;
    void beginNextPage() override;
    void endDocument() override;
    void abortDocument() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind) override;
    void drawCircle(double x, double y, double radius, qint32 color) override;
    void drawImage(const QImage& image, double x, double y, double width, double height) override;

private:
    PrintOp base(PrintOp::Kind kind);
    void countOperation();
    int m_operations = 0;
    int m_failAt = 0;
    int m_docPages = 0;
};
