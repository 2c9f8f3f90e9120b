// PayslipSheet: the figures the payslip window shows in its four summary
// grids and beside them, and their recalculation after a correction on
// screen, with no widget in it.
//
// Cells, by grid (rows 1 前期, 2 後期, 3 合計):
//  - Work (Grid2): 1 労働時間, 2 罰金, 3 本指名, 4 本指名延長, 5 場内指名,
//    6 同伴, 7 特別手当, 8 日払い, slipOrderCol(i) (9 + i) the count of
//    order item i (isSlipOrderCount, MonthState.h);
//  - Points (Grid3): 1 出勤日数, 2 労働時間, 3 時給/日給, 4 指名ポイント,
//    5 同伴ポイント, 6 オーダーポイント, 7 合計ポイント, 8 平均ポイント,
//    9 遅刻時間, 10 当日欠勤, 11 無断欠勤, 12 その他罰金;
//  - Items (Grid4): 1 基本給, 2 指名バック, 3 オーダーバック, 4 特別手当,
//    5 皆勤手当, 6 同伴手当, 7 遅刻等罰金 (kept as a positive amount, shown
//    after "▲"), 8 合計;
//  - Deductions (Grid5): 1 諸経費, 2 寮費, 3 その他控除, 4 納税準備金,
//    5 日払金, 6 共益費, 7 合計.
// Totals (index 0 前期, 1 後期, 2 the month): transport (交通費), gross pay
// (総支給額), deductions with the insurances (控除額計), net pay (差引支給額).
//
// The sheet holds the pay of each half (HalfPay) as the pay computation
// gives it, every figure at its full value; a cell shows its figure
// rounded by its picture ("######" whole, "######.##" hours, "#####0.#"
// order counts and points, "###,###.##" the average, the plain text of a
// part-timer's wage or a count of minutes; the totals "###,###", the
// transport plain), and record() keeps the full figures, so the window,
// the payslip it saves and the prints drawn from that record hold one set
// of figures. Each figure has one picture, however it came (computed,
// typed, or saved and shown again), so a saved payslip reads as it did
// when it was saved.
//
// A figure the clerk types is kept as its cell shows it (rounded by
// "######") and stays in place (PayCorrections) until the person is shown
// again: a later correction recomputes every figure the clerk did not type.
// A figure typed that shows as the computed one does is no correction: the
// computed figure comes back at its full value, so typing a figure's own
// value back changes nothing. Typing a figure of the work sums gives the
// pay items it feeds (罰金 the fines deducted, 特別手当 the allowance, 日払い
// the day payments) back to it. A wage set by a check box stays until the
// person is shown again.
//
// Filling: show() takes the engine's result (the pay computed afresh),
// showSaved() a confirmed payslip: its figures as saved; those that differ
// from what the pay computation makes of its work figures count as typed,
// so a saved payslip recalculated shows what was saved. Corrections, each
// running the pay computation's per-half pass (payHalf) from the stage it
// touches:
//  - correct(Work, ...): the points and the wage in force, then the pay items;
//  - setWage() (the first-month guarantee, the resignation penalty): the pay
//    items;
//  - correct(Items, ...): gross pay and the deductions;
//  - correct(Deductions, ...), setInsurances(): the totals.
// A store paid in two halves works on rows 1 and 2 and keeps their sums in
// row 3; monthly pay and a free range work on row 3 alone. The cells a stage
// writes are those the window's recalculation has always written (a saved
// payslip's other cells keep its saved figures).
#pragma once

#include "FieldRange.h"
#include "PayEngine.h"
#include "SavedOrders.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// The range of a figure the clerk types into a cell of the payslip window:
// whole, as its cell shows a typed figure ("######": a work sum, a pay item,
// a deduction), within money's range (the record keeps a double: up to 15
// digits a figure, so every sum the payslip forms stays exact to the yen);
// a typed fraction is refused, never rounded. The counts of the work sums
// take what the attendance report takes: an order count kOrderCountField
// (a half bottle is 0.5), a count of nominations, extensions, in-house
// nominations or companion visits kNippouCountField (whole, from 0).
inline constexpr FieldRange kSlipFigureField = kWholeYenField;

class PayslipSheet {
public:
    enum GridNo { Work = 0, Points = 1, Items = 2, Deductions = 3 }; // Grid2 .. Grid5
    static constexpr int kCols = kSlipItemMax + 1; // columns 0..kSlipItemMax of a grid's record

    // How a figure is written.
    enum class Pic : quint8 {
        None,    // nothing shown (counts as 0)
        Whole,   // "######"
        Hours,   // "######.##"
        Count,   // "#####0.#"
        Average, // "###,###.##"
        Plain,   // the number's plain text ("0" for zero)
        Fine,    // "▲" and "######"
        Money,   // "###,###"
    };
    struct Cell {
        double v = 0; // the figure at its full value
        Pic pic = Pic::None;
        bool single = false; // a single-precision figure: its text rounds its own shortest form
    };
    static QString text(const Cell& c);

    // What the recalculation reads beside the figures: the period's basis
    // as the pay computation takes it (the store's rules, the person, the pay
    // class shown, the perfect-attendance flag, the month, the first-month
    // figures, the walked pay of salary system 1, the engine's, per half;
    // the halves and the insurances are the sheet's), and whether the
    // transport of a confirmed payslip stays as saved.
    struct Basis : PeriodBasis {
        bool keepTransport = false;
    };

    // Empty cells and totals; `split`: rows 1 and 2 are worked on.
    void clear(bool split);
    void setBasis(const Basis& b) { m_basis = b; }
    // The store's rules and the person's roster record as they are now (the
    // recalculation reads them).
    void setSource(const pay::Rules& rules, const MeiboRec* person)
    {
        m_basis.rules = rules;
        m_basis.person = person;
    }
    const Basis& basis() const { return m_basis; }
    bool split() const { return m_split; }
    // The rows a correction may be typed into: 1 and 2, or 3.
    std::vector<int> editRows() const { return m_split ? std::vector<int>{1, 2} : std::vector<int>{3}; }

    // The engine's result: rows 1 and 2 and their sums (`split`), or row 3;
    // the totals as the engine computed them.
    void show(const PayResult& r, bool split);
    // A confirmed payslip as saved (the transport as saved), with the four
    // insurances it deducts (pay::slipInsurances: as saved with it, or the
    // person's roster ones for a payslip saved before they were kept); its
    // order counts and backs under their own items by the order list as it
    // stands (SavedOrders.h).
    void showSaved(const MeisaiRec& saved, bool split, double insurances);

    // Whether column `col` of grid `g` is a count of nominations,
    // extensions, in-house nominations or companion visits (Work 3..6).
    static constexpr bool isNominationCount(GridNo g, int col) { return g == Work && col >= 3 && col <= 6; }

    // The field a figure typed into cell column `col` of grid `g` is read
    // as: an order count of the work sums (isSlipOrderCount, MonthState.h)
    // as kOrderCountField, a count of nominations and the like as
    // kNippouCountField, any other figure as kSlipFigureField. The cell's
    // editor takes it as the box's field, and correct() keeps the figure as
    // that field's reading leaves it.
    static const FieldRange& typedField(GridNo g, int col)
    {
        if (isSlipOrderCount(g, col)) return kOrderCountField;
        return isNominationCount(g, col) ? kNippouCountField : kSlipFigureField;
    }

    // Whether figure v typed into cell (row, col) of grid g shows as the
    // cell shows now (a figure retyped as it was, however it was spelt, or
    // 0 typed into a cell showing nothing): correct() would change nothing.
    bool showsAsTyped(GridNo g, int row, int col, double v) const;
    // A figure typed into an editable cell (Work 2..8 and the order items,
    // Items 1..7, Deductions 1..6 of an edit row), then the stages that
    // follow.
    void correct(GridNo g, int row, int col, double v);
    // The wage of the edit rows (Points 3), then the pay items and on; a
    // wage of 0 leaves the wage in force.
    void setWage(double wage);
    // Either of them that changes the fines deducted (Items 7) books the
    // change to the other fines (kind 3) of its half: the fines by kind add
    // up to the fines deducted.
    // The four insurances (the boxes as typed), then the totals.
    void setInsurances(double insurances);

    // What the clerk typed over the computed figures of each edit row (the
    // work figures, the wage, the pay items and the deductions), to put back
    // over the pay computed afresh (retype) when what it is computed from
    // changed under it (the employee card).
    struct Typed {
        bool split = false;
        std::array<std::vector<std::pair<int, double>>, 2> work; // Work column, figure
        std::array<PayCorrections, 2> corrections;
    };
    Typed typed() const;
    // The figures typed put back in place over the sheet as show() left
    // it, then the stages that follow; false (nothing put back) when the
    // sheet works on other rows than they were typed on, or none was typed.
    bool retype(const Typed& t);

    // The pass from a stage on, then the cells it writes.
    void recalcWork();
    void recalcItems();
    void recalcGross();
    void recalcTotals();

    const Cell& cell(GridNo g, int row, int col) const;
    double value(GridNo g, int row, int col) const { return cell(g, row, col).v; }
    QString text(GridNo g, int row, int col) const { return text(cell(g, row, col)); }
    // The last column of a grid (Work: 8 + the order items).
    int lastCol(GridNo g) const;

    const Cell& transport(int i) const { return m_transport[static_cast<size_t>(i)]; }
    const Cell& gross(int i) const { return m_gross[static_cast<size_t>(i)]; }
    const Cell& deductions(int i) const { return m_deductions[static_cast<size_t>(i)]; }
    const Cell& net(int i) const { return m_net[static_cast<size_t>(i)]; }
    double insurances() const { return m_insurances; }
    // The gross pay of the month (the tax's base).
    double grossOfMonth() const { return m_gross[2].v; }

    // Per order item (order back, or the expense of an item priced below 0),
    // per fine kind, per nomination kind; [0] the first half or the period,
    // [1] the second half.
    std::array<pay::ItemAmounts, 2> itemGaku{};
    std::array<pay::KindAmounts, 2> bakkinBetu{};
    std::array<pay::KindAmounts, 2> simeiBack{};

    // The sheet as a payslip record: `base` with its figures, per-kind
    // tables and transport replaced by the sheet's, the order items kept
    // beside their figures (a saved payslip shown: the figures of the items
    // deleted since too, SavedOrders.h).
    MeisaiRec record(MeisaiRec base) const;

    // The minutes and counts of the fines (Points 9..12) are shown only when
    // the store enters fines as minutes and counts (fine input 1 or 2).
    bool fineCountsShown() const;

private:
    // One edit row's pay: the figures, the work figures as walked (or as
    // saved), the figures the clerk typed.
    struct Half {
        HalfPay x;
        WorkSums walked;
        PayCorrections typed;
        double savedTransport = 0;
    };

    int halves() const { return m_split ? 2 : 1; }
    int rowOf(int h) const { return m_split ? h + 1 : 3; }
    int halfOf(int row) const; // -1: not an edit row
    HalfBasis halfBasis(int h) const;
    // The pass over every edit row from `from` on.
    void pass(PayStage from);
    void bookFines(const std::function<void()>& correction);
    // The cells a stage writes, from the stage `from` on.
    void render(PayStage from);
    void renderWork();
    void renderItems();
    void renderGross();
    void renderTotals();
    void renderWorkRow(int h);
    void renderPointsRow3(PayStage from);
    Cell& at(GridNo g, int row, int col);
    void renderSaved(const MeisaiRec& rec, double insurances, const std::array<bool, 2>& wageShown);
    // The one picture of a figure of grid g, column col, whether the pay
    // computation gave it, the clerk typed it or a saved payslip holds it.
    Pic picOf(GridNo g, int col, double v) const;
    // A figure in its cell: its picture, and single precision where the
    // figure is kept so.
    Cell cellOf(GridNo g, int col, double v) const;
    // A figure into its cell; one the payslip does not show (Pic::None)
    // leaves the cell empty.
    void set(GridNo g, int row, int col, double v);
    WorkSums bothHalves() const;

    std::array<std::array<std::array<Cell, kCols>, 4>, 4> m_cells{}; // [grid][row][col]
    std::array<Cell, 3> m_transport{}, m_gross{}, m_deductions{}, m_net{};
    std::array<Half, 2> m_half{};
    std::vector<SavedOrder> m_goneOrders; // a saved payslip's figures of items deleted since
    double m_insurances = 0;
    bool m_split = false;
    Basis m_basis;
};
