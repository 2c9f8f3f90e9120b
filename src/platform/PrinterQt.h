// QtPrinter: the printer back end that draws with QPainter on a QPrinter, a
// real printer chosen in the printer dialog or a PDF file. The page margin is
// 5 mm (or the printer's own minimum where larger); the user scale lies over
// what is left. Pen widths are in pixels of a 600 dpi printer whatever the
// device's resolution. A printer that cannot start the document, start a page
// or finish it throws PrinterError. A print to a file (a PDF, also the
// printer dialog's print to file) goes through the program's one save
// (printFileWriter): the document is drawn into a private temporary file
// and, only when it ended whole, its bytes are written over the file in one
// step; a failure or KillDoc removes the temporary file and leaves any old
// file as it was. A temporary file that cannot be removed is told, named.
// An old file that may not be written (read-only) or is no plain file, a
// folder that cannot be found, or a document file that cannot be held
// locked (told with the reason), is refused before anything is drawn. A symbolic link is written through: the file it leads to, found
// as the system finds it (each link followed from the real folder it lies
// in), is replaced, the link stays a link. Every failure of a print to a
// file throws PrintFileError naming the file.
#pragma once

#include "Printer.h"

#include <QColor>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QPrinter>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTemporaryFile;

// How a print to a file is put in place: the whole document's bytes written
// over the file the print names (as it names it), in one step or not at all.
// The program installs its one atomic save at its start (writeFileAtomically:
// the file behind links, the question over a file found damaged, the read
// cache, the write-failure notice), which tells the user of its failure
// itself (`tellsFailure`). None is installed before: a print to a file then
// writes nothing, and runPrint tells the failure.
struct PrintFileWriter {
    std::function<bool(const QString& path, const QByteArray& bytes)> write;
    bool tellsFailure = false;
};
PrintFileWriter& printFileWriter();

// Removes the document files (in the system's folder for temporary files)
// that a print left when its program ended before the print was done: only
// files under the exact names a print gives them (isPrintDocumentName), only
// the user's own, and none that a running program holds. Returns what the
// user is told of each that could not be looked at or removed (each named
// with the reason), and of a folder that could not be looked at; empty
// when every one went.
QStringList removeLeftPrintFiles();
// What the user is told when the folder for temporary files `folder` could
// not be looked at for a print's document files left (the system's error
// `err`).
QString printFolderNotLookedAtMessage(const QString& folder, int err);
// What the user is told when a print's document file `path` could not be
// removed after the print (the system's error `err`): it is named as left.
QString printDocumentLeftMessage(const QString& path, int err);
// Whether `name` (a file name, no folder) is one a print gives its document
// file: "lumora-print-", six letters or digits, then nothing or "." and a
// suffix of one to eight characters.
bool isPrintDocumentName(const QString& name);

class QtPrinter : public Printer {
public:
    // Takes the orientation and paper the QPrinter holds (as the dialog left them).
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);
    ~QtPrinter() override;

    // A printer that writes a PDF file, without a dialog.
    static std::unique_ptr<QtPrinter> pdfFile(const QString& path);

    QPrinter& qprinter() { return *m_printer; }

protected:
    QSizeF printableAreaPoints() const override;
    void beginDocument() override;
    void beginNextPage() override;
    void endDocument() override;
    void abortDocument() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind) override;
    void drawCircle(double x, double y, double radius, qint32 color) override;
    void drawImage(const QImage& image, double x, double y, double width, double height) override;
    void pageSetupChanged(bool paperChanged) override;

private:
    void applyPageSetup();
    QPointF device(double x, double y) const;
    double devicePerPoint() const;
    void drawHeldFigures();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_setupPending = false;
    bool m_paperPending = false;
    void discardTemporary();
    // False when the document is not whole or its writer failed (`told`:
    // the writer told the user).
    bool putDocumentInPlace(bool& told);
    // Throws PrintFileError while a file is written, else PrinterError.
    [[noreturn]] void fail(const char* what) const;

    // The font last set on the painter (set again only when another is
    // used).
    bool m_fontSet = false;
    QFont m_fontSetFont;
    // A font as this device sets it: its ascent, and for figures its face at
    // the device's size with the glyphs of the figure characters found in it
    // so far. The fonts used last are kept (a print's fitted sizes come and
    // go); a document begins with none.
    struct DeviceFont {
        QFont font;
        double ascent = 0;
        bool faceMade = false;
        QRawFont face;
        std::vector<std::pair<QChar, quint32>> glyphs;
    };
    DeviceFont& deviceFont(const QFont& font);
    bool drawFigure(DeviceFont& f, const QPointF& baseline, const QString& text);
    std::vector<std::unique_ptr<DeviceFont>> m_deviceFonts;
    DeviceFont* m_lastFont = nullptr;
    std::vector<std::pair<QChar, double>> m_advances;
    // Figures set since anything else was drawn, a run for each face and
    // colour: drawn before the next other drawing, so that what is drawn
    // later still lies over them.
    struct HeldRun {
        QRawFont face;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<HeldRun> m_held;

    QString m_fileName;  // the file as the printer named it, while it is written
    std::unique_ptr<QTemporaryFile> m_temporary; // the document drawn, until it is put in place
};
