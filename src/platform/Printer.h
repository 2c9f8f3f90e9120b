// Printer: the printer model every print draws through.
//
// Page: orientation (portrait/landscape) and paper (A4, B5, A3); the user
// scale lies over the printable area of the page: ScaleLeft/ScaleTop are the
// coordinates of its top-left corner, ScaleWidth/ScaleHeight its extent
// (x grows right, y down; the two axes may have different unit lengths, and
// a negative extent turns an axis round). Until a scale is set the units are
// twips. Scale(x1, y1, x2, y2) sets all four at once.
//
// Text: Print(text) places the text with its top-left corner at
// (CurrentX, CurrentY); afterwards CurrentX is back at ScaleLeft and
// CurrentY has moved down by one line (the text's height, TextHeight). A "\"
// in the text prints as "¥" (the Japanese fonts' yen sign). Font name (the
// Windows names map to the IPA fonts, Fonts.h), size in points (never
// stretched by the scale), bold, underline and colour apply to the texts
// printed after them. TextWidth/TextHeight measure a text in user units
// (non-negative).
//
// Lines: Line(x1, y1, x2, y2, colour, kind) draws a line, a box (Box) or a
// filled box (BoxFill) between two corners, in the given colour number or the
// ForeColor (colour -1); afterwards CurrentX/CurrentY stand at (x2, y2).
// Circle(x, y, r) draws a circle of radius r in x units. DrawWidth is the
// pen width in device pixels of a 600 dpi printer (1 is a hairline, 3 and 4
// the thick frame rules).
//
// Document: the first drawing starts the document (page 1); NewPage starts
// the next page; EndDoc ends the document and sends it; KillDoc abandons it
// (nothing of it is printed or left open). Page setup changed during a
// document applies from the next page. A back end that cannot print throws
// PrinterError from the drawing call; runPrint turns any failure of a print
// into KillDoc and the message "プリンターが接続されていません", or, for a
// print to a file that could not be written (PrintFileError), the message
// "ファイル <path> に書き込めませんでした。".
//
// Back ends: QtPrinter (PrinterQt.h; QPrinter + QPainter, a real printer or a
// PDF file); the tests' support code has a recording one of its own.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

enum class PrintOrientation { Portrait = 1, Landscape = 2 };
enum class PaperKind { A4, B5, A3 };
enum class LineKind { Line, Box, BoxFill };

class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A print to a file that could not be written: `path()` names the file as
// the print was given it; `told()`: the writer has told the user already
// (the program's write-failure notice), so runPrint shows no second message;
// `reason()`: the system's reason, in the user's language, where one is known.
class PrintFileError : public PrinterError {
public:
    PrintFileError(const QString& path, const char* what, bool told = false, const QString& reason = QString())
        : PrinterError(what), m_path(path), m_told(told), m_reason(reason)
    {
    }
    const QString& path() const { return m_path; }
    bool told() const { return m_told; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    bool m_told = false;
    QString m_reason;
};

class Printer {
public:
    Printer();
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Page setup.
    PrintOrientation Orientation() const { return m_orientation; }
    void setOrientation(PrintOrientation o);
    PaperKind PaperSize() const { return m_paper; }
    void setPaperSize(PaperKind p);

    // User scale.
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    double ScaleWidth() const { return m_scaleWidth; }
    double ScaleHeight() const { return m_scaleHeight; }
    void setScaleLeft(double v) { m_scaleLeft = v; m_userScale = true; }
    void setScaleTop(double v) { m_scaleTop = v; m_userScale = true; }
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    void Scale(double x1, double y1, double x2, double y2);

    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Font and colours.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; m_fontCurrent = false; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool FontBold() const { return m_bold; }
    void setFontBold(bool on) { m_bold = on; m_fontCurrent = false; }
    bool FontUnderline() const { return m_underline; }
    void setFontUnderline(bool on) { m_underline = on; m_fontCurrent = false; }
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 color) { m_foreColor = color; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }

    // Drawing.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("Ag")) const;
    void Line(double x1, double y1, double x2, double y2, qint32 color = -1, LineKind kind = LineKind::Line);
    void Circle(double x, double y, double radius, qint32 color = -1);
    // An image laid into the rectangle (x, y, width, height) in user units.
    void PaintPicture(const QImage& image, double x, double y, double width, double height);

    // Document.
    void NewPage();
    void EndDoc();
    void KillDoc();
    // Page number of the document under way (0 before the first drawing).
    int Page() const { return m_page; }

    // The printable area in points (1/72 inch) for the current page setup.
    QSizeF printableSizePoints() const;
    // User units to points from the printable area's top-left corner.
    QPointF toPoints(double x, double y) const;
    // The font for a size in points with the current name, bold, underline.
    QFont currentFont() const;
    // The text as it prints ("\" as "¥").
    static QString printedText(const QString& text);
    // Text metrics in points, the same for every back end.
    static QSizeF textSizePoints(const QFont& font, const QString& text);
    static double ascentPoints(const QFont& font);

    // Points per device pixel of DrawWidth.
    static constexpr double kPenPointsPerPixel = 72.0 / 600.0;

protected:
    // Back-end hooks. Positions are in user units; toPoints maps them.
    // The printable area in points; by default the paper less a 5 mm margin.
    // It is asked once for each page setup (a long print maps many points):
    // a back end whose area changes otherwise says so (forgetPrintableArea).
    virtual QSizeF printableAreaPoints() const;
    virtual void beginDocument() = 0;                // may throw PrinterError
    virtual void beginNextPage() = 0;
    virtual void endDocument() = 0;                  // may throw PrinterError
    virtual void abortDocument() = 0;                // never throws
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind) = 0;
    virtual void drawCircle(double x, double y, double radius, qint32 color) = 0;
    virtual void drawImage(const QImage& image, double x, double y, double width, double height) = 0;
    // Called when the page setup changes (during a document: for the next page).
    virtual void pageSetupChanged(bool paperChanged) { (void)paperChanged; }

    bool documentOpen() const { return m_page > 0; }
    // Back ends whose printable area changed: an unset scale follows it.
    void printableAreaChanged()
    {
        forgetPrintableArea();
        if (!m_userScale) resetScale();
    }
    // The printable area is to be asked again (a page setup was applied).
    void forgetPrintableArea() const { m_printableKnown = false; }
    // Page setup as a back end found it (no pageSetupChanged call).
    void takePageSetup(PrintOrientation o, PaperKind p) { m_orientation = o; m_paper = p; printableAreaChanged(); }
    qint32 effectiveColor(qint32 color) const { return color == -1 ? m_foreColor : color; }
    // A figure's characters (digits, signs, separators, "%", "¥", blanks)
    // with the advance of each in points, as TextWidth measures it, when
    // the font in use sets figures side by side without kerning; false for
    // any other text.
    bool figureAdvances(const QString& text, std::vector<std::pair<QChar, double>>& advances) const;
    // Margin kept on every side of the paper, in points.
    static constexpr double kMarginPoints = 5.0 / 25.4 * 72.0;

private:
    // The font in use with its metrics. A long print measures and prints
    // many texts in a few fonts: the ones used last are kept, each made
    // once, with the widths of the texts measured in them.
    struct FontInUse;
    FontInUse& fontInUse() const;
    double lineHeightPoints() const;

    void ensureDocument();
    void resetScale();
    double unitsPerPointX() const;
    double unitsPerPointY() const;

    PrintOrientation m_orientation = PrintOrientation::Portrait;
    PaperKind m_paper = PaperKind::A4;
    bool m_userScale = false;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleWidth = 1, m_scaleHeight = 1;
    double m_currentX = 0, m_currentY = 0;
    QString m_fontName = QStringLiteral("ＭＳ 明朝");
    double m_fontSize = 10;
    bool m_bold = false, m_underline = false;
    mutable std::vector<std::unique_ptr<FontInUse>> m_fonts;
    mutable FontInUse* m_font = nullptr; // valid while m_fontCurrent
    mutable bool m_fontCurrent = false;
    mutable quint64 m_fontUses = 0; // uses counted, the oldest font makes room
    qint32 m_foreColor = 0;
    int m_drawWidth = 1;
    mutable QSizeF m_printable; // printableAreaPoints() while m_printableKnown
    mutable bool m_printableKnown = false;
    int m_page = 0;
};

// Paper size in millimetres (portrait).
QSizeF paperSizeMm(PaperKind paper);

// The message of a failed print.
inline const QString kPrinterNotConnected = QStringLiteral("プリンターが接続されていません");
// The message of a print to the file `path` that could not be written, with
// the reason when one is known.
QString printFileFailedMessage(const QString& path, const QString& reason = QString());

// Runs a print: any exception from the body or the printer (PrinterError or
// another) abandons the document (KillDoc) and shows kPrinterNotConnected in a
// message box (OK, the program's title); a PrintFileError shows
// printFileFailedMessage of its file instead, or nothing more when the
// failure was told already. A body that returns with its
// document still open has it ended (EndDoc), so no job is left hanging.
// Returns true when the body ran to its end and the document was sent.
// The busy pointer (Busy.h) stands from the start until the document is sent
// or abandoned, and is then as it was before, ahead of any failure message.
bool runPrint(Printer& printer, const std::function<void(Printer&)>& body);
