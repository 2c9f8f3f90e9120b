// Printing the image of a window: the widget is grabbed as it looks on the
// screen (all its children included) and printed as one picture at the
// top-left of the printable area, at its size on the screen (by the screen's
// DPI), shrunk to fit the page where it is larger, proportions kept.
// The caller runs it inside runPrint and ends the document (EndDoc).
#pragma once

#include <QImage>

class Printer;
class QWidget;

// The widget's image as shown on the screen.
QImage windowImage(QWidget* window);
// Lays the image of `window` onto the printer's current page.
void printWindowImage(Printer& printer, QWidget* window);
