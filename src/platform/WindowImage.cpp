/*
 * Grabs a widget into an image, works out its size in points and paints it in the printer's own
 * units. printWindowOnDefaultPrinter wraps this in runPrint and ends the document itself;
 * printWindowImage leaves that to its caller.
 */
#include "WindowImage.h"

#include "CommonDialog.h"
#include "MsgBox.h"
#include "Printer.h"
#include "Twips.h"

#include <QPixmap>
#include <QWidget>
#include <algorithm>

QImage windowImage(QWidget* window)
{
    if (!window) return QImage();
    return window->grab().toImage();
}

void printWindowImage(Printer& printer, QWidget* window)
{
    const QImage image = windowImage(window);
    // A null window ends here too, before its zero size could reach the divisions below.
    if (image.isNull()) throw PrinterError("the window has no image");
    // Size on the screen in points (logical pixels at the screen's DPI).
    const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // A grab 1600 pixels wide at a ratio of 2 is 800 logical pixels, at 96 DPI 600 points.
    double w = image.width() / dpr * 72.0 / screenDpiX();
    double h = image.height() / dpr * 72.0 / screenDpiY();
    const QSizeF page = printer.printableSizePoints();
    // The 1.0 keeps a small window from being enlarged; 600 by 450 points on a page of 480 by 700
    // gives 0.8, so 480 by 360.
    const double shrink = std::min({1.0, page.width() / w, page.height() / h});
    w *= shrink;
    h *= shrink;
    // Points to the printer's user units.
    const double ux = printer.ScaleWidth() / page.width();
    const double uy = printer.ScaleHeight() / page.height();
    printer.PaintPicture(image, printer.ScaleLeft(), printer.ScaleTop(), w * ux, h * uy);
}

bool printWindowOnDefaultPrinter(QWidget* window)
{
    const std::shared_ptr<Printer> printer = defaultPrinter();
    if (!printer) {
        MsgBox(kPrinterNotConnected, Msg::OKOnly);
        return false;
    }
    return runPrint(*printer, [window](Printer& p) {
        printWindowImage(p, window);
        p.EndDoc();
    });
}
