// Texts inside the boxes of a ruled print, measured at the font in use.
//
// A figure (an amount, a date, a number) is printed whole: right-aligned it
// ends at its edge; one wider than its box is printed at a smaller font size
// so that it fits, the font size being set back afterwards. A name or a note
// is cut at its end so that it ends before the next rule.
#pragma once

#include <QString>

class Printer;

// Prints a text with its top-left corner at (x, y): on a printer, or on a
// graph canvas (GraphCanvas) alike.
template <class Surface>
void printAt(Surface& p, double x, double y, const QString& text)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(text);
}

// The text cut at its end so that its width at the font in use is at most
// `width` (the whole text when it fits; empty when not even one character
// does). A character is never split.
QString textCutToWidth(const Printer& p, const QString& text, double width);

// The font size, at most the one in use, at which the text is at most
// `width` wide.
double fontSizeToFit(Printer& p, const QString& text, double width);

// Prints a figure ending at `right` with its top at y, kept within left..right
// (at a smaller font size when it is wider). An empty text prints nothing.
void printRightFitted(Printer& p, double left, double right, double y, const QString& text);

// Prints a figure or a label starting at x with its top at y; one that would
// end after `right` is moved left to end there, and printed smaller when it
// is wider than left..right. An empty text prints nothing.
void printLeftFitted(Printer& p, double x, double left, double right, double y, const QString& text);

// Prints a name starting at x with its top at y, cut so that it ends at
// `right` at the latest. An empty text prints nothing.
void printCutAt(Printer& p, double x, double right, double y, const QString& text);
