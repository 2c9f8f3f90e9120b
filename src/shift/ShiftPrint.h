// The printed shift table (normal layout, 17 rows a page with the legend of
// the work kinds; A3 layout, 43 rows a page without legend) and the CSV text
// of the shift grid. Both read the working plan and the loaded store's
// tables; neither changes anything.
#pragma once

#include "Printer.h"
#include "ShiftLookups.h"
#include "ShiftPlan.h"

#include <QString>
#include <QStringList>

class FlexGrid;

// The store and the months of the shift plan, as the window's title and
// the print's heading name them: "店  ： 2024 年 5 月" for a calendar
// month, "店  ： 2024 年 4 月～ 5 月" for a period closing inside the month
// (the year named again when the period begins in December).
QString shiftCaption(const QString& storeName, int closingDay, int year, int month);
// The title of page `page` of `total`: the caption and "の出勤表".
QString shiftPrintTitle(const QString& storeName, int closingDay, int year, int month, int page, int total);

// The legend lines of the kind slots 0..13, at most 70 characters a line
// (an entry longer than that stands alone on its line).
QStringList shiftLegendLines();

// Prints every plan row (the document is begun, paged and ended here, apart
// from the dialog and the failure handling of runPrint). A name is cut before
// the first day's rule; a cell's text stays between its day's rules, smaller
// when wider; a legend line wider than the table, or a title wider than the
// page, prints smaller.
void printShiftTable(Printer& p, const ShiftPlan& plan, const ShiftLookups& look, const QString& storeName,
                     bool a3);

// Every grid row as a line of ","-prefixed cell texts, each line ended by
// CR LF.
QString gridCsvText(const FlexGrid& grid);
