// Printing the image of a window: the widget is grabbed as it looks on the
// screen (all its children included) and printed as one picture at the
// top-left of the printable area, at its size on the screen (by the screen's
// DPI), shrunk to fit the page where it is larger, proportions kept.
// printWindowImage lays the picture onto a page of a print under way (inside
// runPrint); printWindowOnDefaultPrinter does the whole one-page print.
#pragma once

#include <QImage>

class Printer;
class QWidget;

// The widget's image as shown on the screen.
QImage windowImage(QWidget* window);
// Lays the image of `window` onto the printer's current page.
void printWindowImage(Printer& printer, QWidget* window);

// The window prints of the windows: the image of `window` on the default
// printer, without a dialog, as one page. No printer installed, or a failing
// one, shows kPrinterNotConnected. Returns true when the page was sent.
bool printWindowOnDefaultPrinter(QWidget* window);
