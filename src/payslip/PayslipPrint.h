// The compact printed payslip ("パターン1印刷"), drawn on a Printer from a
// payslip record, the person's roster record and the window's texts, with
// no widget in it: the payslip window prints the person it shows, the batch
// print of the payslip list draws the same page for each person.
//
// Layouts (CompactLayout):
//  - Whole (pri12), FirstHalf (pri2), SecondHalf (pri3): one period on a
//    page of 2800 x 4000 user units: a title and one framed table of three
//    label/amount blocks (work figures and insurances, pay items,
//    deductions) over a line of the two grand totals. They differ in the
//    period row of MeisaiRec.Koumoku (3, 1, 2), the transport element of
//    MeisaiRec.Koutuhi (2, 0, 1), the word after the month in the title
//    ("月　", "月　前期", "月　後期"), the period word in the left margin
//    ("", "前期", "後期") and the insurances: FirstHalf neither prints nor
//    deducts them (their labels still follow flags 6 to 9); the others
//    print those flagged and deduct all four; 控除額合計 includes them
//    whenever the net pay deducts them, whatever items are flagged.
//  - Month (pri1): the whole split month on a page of 2900 x 4000: every
//    figure in a first-half, a second-half and a total row; the totals are
//    the sums of the halves (the stored total row is not read) except the
//    transport total, taken as stored; the insurances stand in the
//    first-half row and all four are deducted from the net pay, so the
//    first-half and the total 控除額合計 include them.
// An amount is right-aligned on its column's right edge (300·c + 210) by
// its width measured at the font in use; one that would reach the rule on
// the column's left (300·c − 50) is printed smaller. A grand total ends at
// its edge (800, 2000) and is printed smaller when it would reach its label.
// Formats: "###,###"
// (zero prints nothing), hours "###,###.##", the fine "\▲###,###" (▲ alone
// for zero) and transport and grand totals "\\###,###" (the yen sign alone
// for zero). Income tax is neither printed nor deducted. Values that are not
// finite count as 0.
//
// The InsatuFlag meanings (an item is chosen only when its flag is exactly
// 1): 0 in-store name, 1 legal name, 2 pay class, 3 days, 4 hours, 5 wage,
// 6..9 the insurances, 10 nomination back, 11 order back and expenses,
// 12 special allowance, 13 perfect attendance, 14 companion allowance,
// 15 fines, 16 dormitory fee, 17 other deductions, 18 tax reserve, 19 day
// payments, 20 common fee, 21 the transport heading (the transport amount
// always prints).
//
// The draw functions set portrait orientation and the page set-up and draw
// one page; they do not end the document (the caller does, or starts the
// next page). Run them inside runPrint.
#pragma once

#include "PayRules.h"
#include "Printer.h"
#include "SharedState.h"

#include <QString>

enum class CompactLayout { Month, FirstHalf, SecondHalf, Whole }; // pri1, pri2, pri3, pri12

using PrintFlags = Arr<qint16, 25>;

// The window's texts printed in the title.
struct CompactPayslipTexts {
    qint16 year = 0, month = 0; // SelYear, SelMonth
    QString storeName;          // the store box (Combo1)
    QString tennaiMei;          // the person box (Combo2)
    QString payClass;           // the wage-class box (Combo3)
};

// A heading of the table: its text (none for an empty cell) and the flag
// that prints it (-1 always).
struct CompactPayslipHeading {
    const char* text;
    int flag;
};
// The headings of columns 1..8 of the three blocks (work figures and
// insurances, pay items, deductions), shared by the single and batch pages.
extern const CompactPayslipHeading kCompactPayslipHeadings[3][8];

// The period a layout prints (whether it carries the insurances).
pay::SlipPeriod compactPayslipPeriod(CompactLayout layout);

// The picture of an amount of block b (1..3), column c (1..8): hours
// "###,###.##", the fine "\▲###,###", any other "###,###".
const QString& compactPayslipPicture(int block, int c);
// The x of the rule on the left of column c (1..8) of the table.
double compactPayslipRuleX(int c);

// Prints the formatted amount of column c (1..8) with its top at y: ending
// on the column's edge, measured at the font in use, and set smaller when it
// would reach the rule on the column's left.
void printCompactPayslipAmount(Printer& p, int c, double y, const QString& text);
// Prints a grand total with its top at y, ending at `edge` and set smaller
// when it would reach its label (printed at labelX).
void printCompactPayslipTotal(Printer& p, double labelX, const QString& label, double edge, double y,
                              const QString& text);

// The title line: " 2026年 3月　<store>: <tail>", the month word of the
// layout after the month, the tail by flags 0, 1 and 2.
QString compactPayslipTitle(CompactLayout layout, const CompactPayslipTexts& texts, const QString& legalName,
                            const PrintFlags& flags);

// Draws the page of `layout` (see above).
void drawCompactPayslip(Printer& p, CompactLayout layout, const MeisaiRec& rec, const MeiboRec& person,
                        const CompactPayslipTexts& texts, const PrintFlags& flags);
