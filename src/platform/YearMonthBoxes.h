// The year and month boxes with their spin bars on a window's bar: a
// DateChoice without its day (the month a window shows), its boxes only
// choosing what is shown (DateChoice::setChoosesView).
#pragma once

#include "DateChoice.h"

#include <QHBoxLayout>
#include <QString>

// The date choice at its bar sizes, added to `row` as
// [year][spin] 年 [month][spin] `monthWord`.
DateChoice* addYearMonthBoxes(QWidget* parent, QHBoxLayout* row, const QString& monthWord);
