// One of the four graphs of the sales trend window, drawn on its picture
// box: the frame in the user scale -200..2100 by -100..1100 (y upward;
// the frame 0..2000 by 0..1000), the days' values (each as every reader of
// the month takes it, salesDayFigure: none for a day not entered, as
// 売上一覧 lists it) as bars or as a line with
// markers scaled to the month's maximum (nothing when no value is above 0),
// the axis labels (maximum, 0, half the maximum cut to one place, each a
// figure as axisFigure writes it) left of the frame, and the month's total
// and the average per business day (days with attendee rows).
#pragma once

#include "SharedState.h"

#include <QString>

class GraphCanvas;

namespace uriage {

// Graph k (0..3): NippouDay.Kingaku element of its day value.
int graphElement(int k);
// The places of graph k's axis labels: whole yen for the sales, the sales
// per guest and the cast pay, one place for the guests.
int axisPlaces(int k);

struct GraphResult {
    double maximum = 0, total = 0;
    int businessDays = 0;
    QString totalText;   // "###,###.0"
    QString averageText; // "###,###.0", or "---" without a business day
};

// Draws graph k of days 1..nissu; style 0 line graph, 1 bar graph.
GraphResult drawGraph(GraphCanvas& pic, const Arr<NippouDay, 31>& days, int nissu, int k, int style);

} // namespace uriage
