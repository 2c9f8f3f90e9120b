// The amount boxes of the sales daily report as a model of their values,
// without widgets: the 39 boxes txt(0..38), the month boxes Text1 (fixed
// costs) and Text2 (average hourly wage), the display labels, the
// month-to-date virtual gross profit and the card credit of the running
// credit period with its caption.
//
// A box holds a number, or nothing (an empty box, which counts 0). The
// window reads what the clerk typed and hands the number over (setBox); the
// model never reads a text back. A change of a box is a different value (or
// a box emptied or filled). Each change refreshes the box's label and
// recomputes the boxes that depend on it, depth first, in the order of the
// box's row (recompute()). A typed or computed value shows as plain number
// text (CStr). Every change made while `showing` is false calls onEdited
// (the window marks the day changed). onBoxChanged(i) tells the window that
// box i (kText1, kText2) took a new value or label, or (kMonthLabels) that
// lblRuikei or the card credit moved.
//
// A stored day (showDay) puts every stored value on its box as it is: the
// box holds the stored number, fractions and sign included, and shows it in
// the whole form ("######": rounded to yen, with its sign, nothing for a
// value that rounds to 0; the label "###,##0", so "0" then), the hours box
// as plain number text. Nothing is recomputed from it: the derived boxes
// hold what the day holds, so a day shown and gathered untouched gives back
// exactly the values it was read with. Only a box stored as exactly 0 (the
// file keeps an empty box as 0: never entered) takes its default, and
// 前日残現金 wherever it is not the clerk's (carriedInKind: the report
// carried it in) the balance carried into the day as it now stands; a
// default is a change like a typed value and recomputes its row from the
// held values; a
// stored negative (a refund, a correction) or a fraction below half a yen is
// an entry and stays. The defaults shown in the whole form (the try-out fees,
// the balance carried over) hold the whole yen they show. A day not entered
// (salesDayEntered: no box the clerk enters holds anything) shows only its
// 前日残現金 and what follows from it, never a figure a window or an earlier
// build worked out into it, and bears no share of the month's costs.
//
// The month-to-date figures read the month buffer and the previous month
// given in the context; the model keeps no copy of them.
#pragma once

#include "Runtime.h"
#include "SharedState.h"

#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>


// The sum of the day payments of the attendee rows whose employee ID is in
// `roster` (the IDs of the store's roster), each as the payslip deducts it
// (pay::paidDayFigure: whole yen).
double hibaraiTotal(const NippouDay& day, const QSet<qint32>& roster);

// The IDs of the loaded roster (MeiboData 0 .. MeiboCount-1).
QSet<qint32> rosterIds();

// The day payments that hibaraiTotal adds up, one per attendee row of the
// loaded roster's employees with a day payment other than 0, in row order,
// named by the roster entry the ID names (rosterIndexOf: the first entry
// holding it, as the pay computation pays it): the lines sum to
// hibaraiTotal(day, rosterIds()).
struct DayPayment {
    QString name;
    double amount = 0;
};
std::vector<DayPayment> hibaraiLines(const NippouDay& day);

// The name a payout line shows: the first supplier with the line's ID,
// "その他" for the ID -1, else none.
QString payoutName(qint32 id);

// The sum of a list's amounts (lines 0 .. Count - 1, at most 51).
double lineTotal(const NippouSiharaiList& list);
double lineTotal(const NippouKingakuList& list);

// The hours of a day's attendee rows (the default of box 23).
double attendanceHours(const NippouDay& day);
// The try-out rows' amounts after the tax reserve, in whole yen (halves
// away from zero), 0 unless above 0 (the default of box 24).
double tryOutFees(const NippouDay& day);

// Where the month-to-date figures look.
struct NippouBoxContext {
    const Arr<NippouDay, 31>* month = nullptr; // the shown month (days 1..31)
    const Arr<NippouDay, 31>* prev = nullptr;  // the month before it
    int selDay = 1;
    int selYear = 0;
    int selMonth = 1;
    int nissu = 30;       // days of the shown month (N)
    int zengetuYear = 0;
    int zengetuMonth = 12;
    int simeCredit = 31;  // credit closing day C (0 and 31: month end)
};

class NippouBoxes {
public:
    static constexpr int kBoxes = 39;
    static constexpr int kText1 = -1;
    static constexpr int kText2 = -2;
    static constexpr int kMonthLabels = -3; // lblRuikei, lblCred, Label11

    NippouBoxContext ctx;
    bool showing = false; // HyoujiFlag: changes are not edits

    std::function<void()> onEdited;
    std::function<void(int box)> onBoxChanged;

    // A box's value: a number, or none for an empty box.
    using Value = std::optional<double>;

    // What the boxes show: the value as plain number text, or in the whole
    // form while the box holds a stored value; "" when empty.
    QString text(int i) const;
    const QString& label(int i) const { return m_label[size_t(i)]; }
    QString text1() const { return plainShown(m_text1); }
    QString text2() const { return plainShown(m_text2); }
    QString ruikei() const;                             // lblRuikei: runningGrossProfit
    QString cred() const { return m_cred; }            // lblCred
    QString credCaption() const { return m_credCaption; } // Label11
    Value box(int i) const { return m_box[size_t(i)]; }
    double value(int i) const { return m_box[size_t(i)].value_or(0); } // Vi
    double t1() const { return m_text1.value_or(0); }
    double t2() const { return m_text2.value_or(0); }
    // T1 / N + V18.
    double cost() const;
    // Whether the day was entered: a box the clerk enters holds something
    // (salesDayEntered). A day not entered bears no share of the month's
    // costs: its cost ratio and 仮想粗利 are 0.
    bool entered() const;

    // A change of box i (typed or written): a number, or empty. A value
    // that is not finite is kept as 0. The box shows the value as plain
    // number text, also when it held that value already in the whole form.
    void setBox(int i, Value v);
    void setText1(Value v);
    void setText2(Value v);

    // Month-to-date card credit and its caption, from the boxes as they stand.
    void updateCredit();
    // The card credit total and caption for the given inputs (the print uses
    // the same rule).
    static double cardCredit(const NippouBoxContext& c, double v6, QString* caption);
    // Sum of element `k` over the days entered of 1 .. selDay-1 of the
    // shown month (a day not entered counts nothing).
    double monthBefore(int k) const;
    // 累計仮想粗利: the virtual gross profit (box 21) of the month up to and
    // with the day.
    double runningGrossProfit() const { return monthBefore(21) + value(21); }
    // 累計総売上 (box 22): the total sales (box 7) of the month up to and
    // with the day, the days before as the month holds them; the one sum
    // of the shown day and of every day it reaches.
    double runningSales() const;

    // Whether showing the stored day takes anything from its attendance
    // (the hours, the day payments or the try-out fees of a box never
    // entered): a change of the day, as a typed value is. `roster` gives
    // the roster's IDs, asked only when the day payments are looked at.
    static bool takesFromAttendance(const NippouDay& day, const std::function<QSet<qint32>()>& roster);
    // A stored day held as it is (ctx.selDay its day), nothing shown,
    // nothing defaulted and nothing recomputed: a day of the month other
    // than the one shown, on which what reaches it is worked out by the
    // very rules of the shown day (setText1, setText2, setBox).
    void hold(const NippouDay& day, double koteihi, double jikyu);

    // Puts a stored day on the boxes as it is, with the defaults of the
    // boxes never entered (showing is on meanwhile), then computes lblRuikei
    // and the card credit: `prevFinal` is the previous day's final balance,
    // `roster` the roster's IDs.
    void showDay(const NippouDay& day, double koteihi, double jikyu, double prevFinal, const QSet<qint32>& roster);

    // The Enter travel: the box opened after Enter in box i (TugiIdx rule);
    // -1 for boxes 25..38 (the previous target stays).
    static int nextBox(int i);

private:
    // Box i takes v shown in the whole form or as plain text; false when v
    // is no change (the box keeps its value and its form).
    bool put(int i, Value v, bool whole);
    // A default of a shown day: the box takes v, and its form also where v
    // is the value it holds already.
    void fill(int i, double v, bool whole);
    void changed(int i);
    void recompute(int i);
    void write(int i, double v) { setBox(i, v); }
    void copy(int to, int from) { put(to, m_box[size_t(from)], m_whole[size_t(from)]); }
    void ratio(int box, double num, double divisor);
    void grossProfit(); // boxes 20 and 21 from the sales and the day's cost
    void refreshLabel(int i);
    void edited();
    static QString plainShown(const Value& v) { return v ? CStr(*v) : QString(); }
    // Whether a box holding `now` takes `v` as a change.
    static bool differs(const Value& now, const Value& v);

    std::array<Value, kBoxes> m_box;
    std::array<bool, kBoxes> m_whole{}; // shown in the whole form (a stored value)
    bool m_entered = false;             // entered(), as last worked out
    std::array<QString, kBoxes> m_label;
    Value m_text1, m_text2;
    QString m_cred;
    QString m_credCaption = QStringLiteral("累計クレジット");
};
