// The rankings of a store's month, apart from widgets: loading the store
// and the two months a ranking needs, the five rankings (points, companion
// visits, main nominations, in-house nominations and pay), their rank
// numbers and their print. The performance graph (frmPost) loads and walks
// its months with the same routines, and its values are computed here.
//
// The first four rankings sum the attendee rows of the work period (work
// closing day SimeBi(0)): days 1..c of the shown month, then days c+1..end
// of the previous month (the calendar month for c 0 or 31). The pay ranking
// takes each employee's pay of the salary period from the confirmed payslip
// of the shown month (its saved pay total with its saved fines added back)
// or else from the pay engine: the pay items of every half (basic pay,
// backs, allowances) before fines and deductions, so a ranking never
// disagrees with the payslip and saving a payslip never moves a rank.
//
// Attendee rows are matched to the roster by ID through a map (an ID that
// stands twice in the roster counts for both entries); the rankings hold
// one value per roster employee, however long the roster.
#pragma once

#include "PayEngine.h"
#include "Printer.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The store's closing days, roster, salary settings, order items and
// order-back table; a closing day read as 0 becomes 31. A table whose file
// cannot be read is cleared. False (everything cleared) when the store has
// no usable folder.
bool seisekiLoadStore(int tenpoIdx);

// The daily reports of the month before (zen) and of the shown month (kon)
// and the shown month's confirmed payslips (into MeisaiData). A month that
// cannot be read is empty. The month tables of the shared state are left
// marked as not loaded (YomiYear/YomiMonth 0), so a window that keeps a
// month in them reads it again.
void seisekiLoadMonths(int tenpoIdx, int year, int month, DayBuffer& zen, DayBuffer& kon);

// The days of the work period of closing day c (workPeriodDays): the shown
// month's days, then the previous month's.
std::vector<const NippouDay*> seisekiWorkDays(int closingDay, int year, int month, const DayBuffer& zen,
                                              const DayBuffer& kon);

// The work-period text of the rankings and the graph.
QString seisekiPeriodText(int closingDay, int selYear, int selMonth);

enum class SeisekiKind { Points = 0, Douhan = 1, Honsimei = 2, Jyonai = 3, Pay = 4 };

// One value per roster employee for the first four kinds (a row's counts
// as the payslip pays them, pay::paidDayFigure).
std::vector<double> seisekiCounts(SeisekiKind kind, const std::vector<const NippouDay*>& days);
// The pay of every roster employee for the shown month: an employee's
// confirmed payslip, or the pay computation; an entry whose ID an earlier
// entry holds has none.
std::vector<double> seisekiPay(int year, int month, const DayBuffer& zen, const DayBuffer& kon);

// The performance graph's values: one measure summed over the attendee rows
// of the days, per roster employee. Measures: 0 main nominations, 1
// in-house nominations, 2 main-nomination extensions, 3 companion visits,
// 4 order points (pay::rowOrderPoints), 5 total points (pay::rowPoints:
// the nomination and companion points of KyuKingaku 9..12 plus the order
// points), 6 personal sales (pay::rowSales: the nominations and companions
// at their prices plus each order item's price x count); any other measure adds
// nothing. A row's counts are taken as the payslip pays them
// (pay::paidCounts). Order items are matched to a day's columns by ID.
struct PostValues {
    std::vector<double> atai; // per roster index
    double saidai = 0;        // the largest value reached while summing, never below 0
    bool yen = false;         // the measure is an amount (personal sales)
};
PostValues postValues(int measure, const std::vector<const NippouDay*>& days);

struct SeisekiRow {
    int rank = 0;
    int meiboIdx = -1;
    double value = 0;
};
// Descending by value; equal values in reverse roster order, sharing the
// rank of the first of them (5, 5, 3 rank 1, 1, 3).
std::vector<SeisekiRow> seisekiOrder(const std::vector<double>& values);

// One printed row: the rank as the screen shows it (tied values share it),
// the name and the value texts.
struct SeisekiPrintRow {
    int rank = 0;
    QString name, value;
};
// Prints one ranking: title "<year>年<month>月の...ランキング　<store>", the
// heads, and each row's rank ("<rank>位"), name and value, 37 rows a page.
// Each text ends at its edge as measured at the font in use; a rank or
// value wider than its band prints smaller, a name is cut before the rule.
void printSeiseki(Printer& pr, const QString& title, const QString& valueHead,
                  const std::vector<SeisekiPrintRow>& rows);
