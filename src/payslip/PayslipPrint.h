// The compact printed payslip ("パターン1印刷"), drawn on a Printer with no
// widget in it. One function draws a payslip, drawCompactSlip: the payslip
// window prints the person it shows alone on a page (drawCompactPayslip),
// the payslip list's batch print (CompactBatch.h) draws the same payslip in
// each of the four slots of its pages. A payslip reads the figures of a
// payslip record (MeisaiRec.Koumoku, .Koutuhi) or of a payslip-list row of
// the same shape (MeisaiGyou.Suuti, .Koutuhi) and the payslip's four monthly
// insurances (pay::slipInsurances: those a saved payslip was saved with,
// else the person's roster insurances).
//
// Layouts (CompactLayout):
//  - Whole (pri12), FirstHalf (pri2), SecondHalf (pri3): one period: a
//    title and one framed table of three label/amount blocks (work figures
//    and insurances, pay items, deductions) over a line of the two grand
//    totals. They differ in the period row of the table (3, 1, 2), the
//    transport element (2, 0, 1), the word after the month in the title
//    ("月　", "月　前期", "月　後期"), the period word in the left margin
//    ("", "前期", "後期") and the insurances: FirstHalf neither prints nor
//    deducts them (their labels still follow flags 6 to 9); the others
//    print those flagged and deduct all four; 控除額合計 includes them
//    whenever the net pay deducts them, whatever items are flagged.
//  - Month (pri1): the whole split month: every figure in a first-half, a
//    second-half and a total row; the totals are the sums of the halves
//    (the stored total row is not read) except the transport total, taken
//    as stored; the insurances stand in the first-half row and all four are
//    deducted from the net pay, so the first-half and the total 控除額合計
//    include them.
//
// Places (CompactPlace): rows are 80 apart. A one-period payslip is the same
// on the window's page and in a batch slot: box 190..750, rows from 200,
// column rules from 190. The whole split month differs: alone on its page
// (2900 x 4000) the box is 180..1220, the rows start at 200 and the rules
// at 190; in a batch slot (a page of 2800 x 4800 holding four) the box is
// 150..1190 and the rows and the rules start at 160 and 150. The title
// stands at (350, 50) in 12 points, everything else in 9.
//
// An amount is right-aligned on its column's right edge (300·c + 210) by
// its width measured at the font in use; one that would reach the rule on
// the column's left (300·c − 50) is printed smaller. A grand total ends at
// its edge (800, 2000) and is printed smaller when it would reach its label.
// Formats: "###,###" (zero prints nothing), hours "###,###.##", the fine
// "\▲###,###" (▲ alone for zero) and transport and grand totals
// "\\###,###" (the yen sign alone for zero). Income tax is neither printed
// nor deducted. Values that are not finite count as 0.
//
// The InsatuFlag meanings (an item is chosen only when its flag is exactly
// 1): 0 in-store name, 1 legal name, 2 pay class, 3 days, 4 hours, 5 wage,
// 6..9 the insurances, 10 nomination back, 11 order back and expenses,
// 12 special allowance, 13 perfect attendance, 14 companion allowance,
// 15 fines, 16 dormitory fee, 17 other deductions, 18 tax reserve, 19 day
// payments, 20 common fee, 21 the transport heading (the transport amount
// always prints).
//
// The draw functions draw; they do not end the document (the caller does,
// or starts the next page). Run them inside runPrint.
#pragma once

#include "PayRules.h"
#include "Printer.h"
#include "SharedState.h"

#include <QString>

enum class CompactLayout { Month, FirstHalf, SecondHalf, Whole }; // pri1, pri2, pri3, pri12
// The period a layout prints (Month: both halves and their sums; Whole: the
// month of a store paid by the month).
pay::SlipPeriod compactSlipPeriod(CompactLayout layout);

using PrintFlags = Arr<qint16, 25>;

// The texts of the title: the month shown and the window's boxes (the
// batch gives the list's month and store and the person's roster entries).
struct CompactPayslipTexts {
    qint16 year = 0, month = 0; // SelYear, SelMonth
    QString storeName;          // the store box (Combo1)
    QString tennaiMei;          // the person box (Combo2)
    QString payClass;           // the wage-class box (Combo3)
};

// The title line: " 2026年 3月　<store>: <tail>", the month word of the
// layout after the month, the tail by flags 0, 1 and 2.
QString compactPayslipTitle(CompactLayout layout, const CompactPayslipTexts& texts, const QString& legalName,
                            const PrintFlags& flags);

// One payslip: its title line and the figures it prints.
struct CompactSlip {
    QString title;
    const SlipGrids& koumoku; // [grid 1..3][period row 1..3][item 1..8]
    const Arr<double, 3>& koutuhi;               // transport: first half, second half, whole
    pay::Insurances hoken;                       // the payslip's monthly insurances (pay::slipInsurances)
};

// Where a payslip is drawn: alone on the window's page, or in a slot of the
// batch's page.
enum class CompactPlace { Page, BatchSlot };

// Draws one payslip of `layout` with its top `top` below the page's top:
// frame, title, labels, amounts and rules (see above). The caller has set
// up the page (portrait, font size 9, the user scale).
void drawCompactSlip(Printer& p, CompactLayout layout, const CompactSlip& slip, const PrintFlags& flags,
                     CompactPlace place, double top = 0);

// The payslip window's page: portrait, font size 9, the user scale 2800 x
// 4000 (Month 2900 x 4000), and the one payslip at its top.
void drawCompactPayslip(Printer& p, CompactLayout layout, const MeisaiRec& rec, const MeiboRec& person,
                        const CompactPayslipTexts& texts, const PrintFlags& flags);
