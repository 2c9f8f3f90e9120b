// The year and month boxes with their spin bars that choose the month a
// window shows: the year box takes its number when four digits are typed,
// the month box when two are, both drop commas and only choose what is
// shown (TextBox::setChoosesView), and each reads what is typed as its
// field (kYearField, kMonthField); the year spin runs over the years
// 1000..9999, the month spin one step beyond 1..12 (0..13) so a step past an
// end wraps (wrapSpunMonth).
#pragma once

#include "Controls.h"
#include "SpinBar.h"

#include <QHBoxLayout>
#include <QString>

struct YearMonthBoxes {
    TextBox* txy = nullptr;
    SpinBar* VSy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSm = nullptr;
};

// The four controls, to be placed by the window.
YearMonthBoxes makeYearMonthBoxes(QWidget* parent);

// The four controls at their bar sizes, added to `row` as
// [year][spin] 年 [month][spin] `monthWord`.
YearMonthBoxes addYearMonthBoxes(QWidget* parent, QHBoxLayout* row, const QString& monthWord);
