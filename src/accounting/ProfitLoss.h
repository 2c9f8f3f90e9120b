// The profit-and-loss sheet's figures without widgets: the period sums of
// the sales daily report that fill its cells, the payments due to the
// credit suppliers in the shown month, and the sheet itself with the
// arithmetic of its columns (ProfitLossSheet).
#pragma once

#include "OwnMonthRead.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The sum of report amount k over the cash-purchase closing period of
// year/month with closing day c: the days of workPeriodDays(c, year, month),
// taken from `shown` (that month) and `previous` (the month before), each
// as every reader of the month takes it (salesDayFigure).
double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int closingDay, int year, int month,
                   int k);

// One line of the credit suppliers' list: the supplier and the amount due.
struct PlSupplierLine {
    QString name;
    double sum = 0;
};

// Every supplier of payment kind 0 (買い掛け), in list order, whatever its
// store: the amounts including tax of the journal entries paid to it
// (counterpart kind 1, a supplier, and ToId its ID), each in whole yen as
// the journal shows it (journalShownYen), over its closing period
// that falls due in selYear/selMonth: the work period (workPeriodDays) with
// its closing day of the month selMonth minus its payment offset. Journal
// months are read from the store folder once each; a month that cannot be
// read adds nothing.
std::vector<PlSupplierLine> plCreditSuppliers(const StoreFolder& storeFolder, int selYear, int selMonth);

// The text of a list line: "酒屋 ;\ 12000".
QString plSupplierText(const PlSupplierLine& line);

// A whole number of the sheet: rounded, halves to the even neighbour, held
// in 64 bits (values beyond its range are held to its limits).
qint64 plWhole(double v);

// Whether a value fits a cell of the sheet file (a 32-bit integer).
bool plFitsCell(qint64 v);

// The sheet of one store and month as its window shows and edits it: four
// columns of cells, txt 0..21 (給料 0..7 with its subtotal 7, 支払い等 8..20
// with its subtotal 20, the expenses total 21), txt22 0..9 (収入, total 9),
// txt12 0..9 (業者支払い１, subtotal 9) and txt13 0..9 (業者支払い２,
// subtotal 9), and the month's result txtA = txt22(9) - txt(21).
//
// A cell holds a number; the window hands over what the clerk typed, as the
// whole number the sheet file keeps (a typed 2.5 is 2: halves to the even
// neighbour). Typing a cell recomputes what depends on it, through to the
// result: a column's subtotal is the sum of its cells, the running sum
// rounded to a whole number after every addition; txt12(9) adds the credit
// suppliers' total, txt(8) and txt(9) take txt12(9) and txt13(9), txt(21) is
// txt(7) + txt(20). A subtotal typed by hand (or txt(7) as the file holds
// it) stands until one of its parts changes; a recomputation that leaves a
// value as it was goes no further.
//
// Each cell also keeps the form its text is written in: as read from the
// file (a blank before a number that is not negative; nothing for 0), as
// typed or summed (plain digits), txt22(9) with its sign's blank, and the
// sums with the credit suppliers' total (plain, up to 15 significant
// digits).
class ProfitLossSheet {
public:
    enum Column { Txt, Txt22, Txt12, Txt13 };
    static constexpr int kColumns = 4;
    static int cells(int column) { return column == Txt ? 22 : 10; }

    // The value arrays as read (SkTxt, SkTxt22, SkTxt12, SkTxt13, with the
    // report's fills), fills too large for them given apart (`big`), and the
    // credit suppliers' total.
    struct BigFill {
        int column, cell;
        qint64 value;
    };
    void load(const std::array<const Arr<qint32, 30>*, kColumns>& values, const std::vector<BigFill>& big,
              double siireGoukei);

    double value(int column, int cell) const { return m_cell[size_t(column)][size_t(cell)].value; }
    double result() const { return m_result; }
    QString text(int column, int cell) const;
    QString label(int column, int cell) const; // "###,###"
    QString resultText() const;

    // A cell typed: a whole number, or none for an empty cell (0).
    void type(int column, int cell, std::optional<qint64> whole);

    // The cells into the value arrays (rows beyond the cells as they are).
    void store(const std::array<Arr<qint32, 30>*, kColumns>& values) const;
    // The first cell, in the order txt, txt22, txt12, txt13, whose value a
    // cell of the sheet file (a 32-bit integer) cannot hold.
    struct Cell {
        int column = 0, cell = 0;
    };
    std::optional<Cell> beyondFile() const;

private:
    enum class Form { Empty, Read, Plain, Signed };
    struct Value {
        double value = 0;
        Form form = Form::Empty;
    };
    double sum(int column, int from, int to) const;
    void write(int column, int cell, double v, Form form);
    void recompute(int column, int cell);

    std::array<std::array<Value, 22>, kColumns> m_cell{};
    double m_result = 0;
    double m_siireGoukei = 0;
};
