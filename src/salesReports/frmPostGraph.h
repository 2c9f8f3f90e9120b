// The performance graph, apart from the window: the value of one of seven
// measures per roster employee over the work period, its scale, the drawing
// on the canvas and the print (33 rows a page).
//
// Measures: 0 main nominations, 1 in-house nominations, 2 main-nomination
// extensions, 3 companion visits, 4 order points, 5 total points (the
// nomination and companion points of KyuKingaku 9..12 plus the order
// points), 6 personal sales (the nominations and companions at SimeiKakaku
// 0..3 plus each order item's price x count). Order items are matched to a
// day's columns by ID.
#pragma once

#include "GraphCanvas.h"
#include "PayEngine.h"
#include "Printer.h"

#include <QStringList>
#include <vector>

extern const QStringList kPostMeasures; // the seven list texts

struct PostValues {
    std::vector<double> atai; // per roster index
    double saidai = 0;        // the largest value reached while summing, never below 0
};
PostValues postValues(int measure, const std::vector<const NippouDay*>& days);

// A number in the general form with one leading blank (a minus sign instead).
QString postNumber(double v);

// Draws the graph onto the canvas (cleared first): frame, names, bars,
// values and scale labels. Returns the canvas height in twips and sets
// scrollMax to the scroll bar's maximum (steps of 100 twips).
int drawPostGraph(GraphCanvas& canvas, const PostValues& v, int& scrollMax);

// Prints the graph; heading "<measure> <year>年 <month>月 <day>日". A name
// is cut before the bars' rule; a value below 0 has no bar; a value prints
// after its bar, smaller where it would reach the frame.
void printPostGraph(Printer& pr, const PostValues& v, const QString& measureText, int year, int month, int day);
