// The performance graph, apart from the window: the drawing on the canvas
// and the print (33 rows a page) of the values of one of seven measures per
// roster employee over the work period, which postValues (frmSeisekiRanks.h)
// computes.
#pragma once

#include "GraphCanvas.h"
#include "Printer.h"
#include "frmSeisekiRanks.h"

#include <QStringList>

extern const QStringList kPostMeasures; // the seven list texts, by measure

// A number in the general form with one leading blank (a minus sign instead).
QString postNumber(double v);

// Draws the graph onto the canvas (cleared first): frame, names, bars,
// values and scale labels (the maximum, 0 and half the maximum cut to one
// place, each a figure as axisFigure writes it: whole yen for the personal
// sales, at most one place for a count or points; the print's the same). Returns the canvas height in twips and sets
// scrollMax to the scroll bar's maximum (steps of 100 twips).
int drawPostGraph(GraphCanvas& canvas, const PostValues& v, int& scrollMax);

// Prints the graph; heading "<measure> <year>年 <month>月 <day>日". A name
// is cut before the bars' rule; a value below 0 has no bar; a value prints
// after its bar, smaller where it would reach the frame.
void printPostGraph(Printer& pr, const PostValues& v, const QString& measureText, int year, int month, int day);
