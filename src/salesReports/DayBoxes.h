// The date boxes of the pick-up and point windows: today is set in the date
// choice, its year, month and day boxes show it as plain digits (their
// change handlers kept quiet meanwhile) and SelYear/SelMonth/SelDay take it.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "SharedState.h"

#include <utility>

inline void showTodayInDayBoxes(DateChoice* dates, TextBox* txy, TextBox* txm, TextBox* txd)
{
    auto& g = G();
    dates->setDate(g.TodayY, g.TodayM, g.TodayD);
    const YMD v = dates->ymd();
    for (const auto& [box, value] : {std::pair<TextBox*, int>{txy, v.y}, {txm, v.m}, {txd, v.d}}) {
        const Handler h = box->onChange;
        box->onChange = nullptr;
        box->setText(QString::number(value));
        box->onChange = h;
    }
    g.SelYear = qint16(v.y);
    g.SelMonth = qint16(v.m);
    g.SelDay = qint16(v.d);
}
