// The date boxes of the pick-up and point windows: the date choice built
// for the top bar, the chosen date taken into SelYear/SelMonth/SelDay, and
// today shown on opening (the boxes as plain digits, DateChoice::showDigits).
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "SharedState.h"

#include <utility>

// A date choice for a window's top bar: years 1000..9999, narrow boxes with
// their figures on the right, small spin bars; it chooses what is shown.
inline DateChoice* newBarDateChoice(QWidget* parent)
{
    auto* d = new DateChoice(parent);
    d->setChoosesView();
    d->txy->setFixedWidth(52);
    d->txm->setFixedWidth(32);
    d->txd->setFixedWidth(32);
    for (SpinBar* s : {d->VSy, d->VSm, d->VSd}) s->setFixedSize(16, 24);
    for (TextBox* t : {d->txy, d->txm, d->txd}) t->setAlignment(Qt::AlignRight);
    return d;
}

// SelYear/SelMonth/SelDay take the chosen date.
inline void takeChosenDay(const DateChoice* dates)
{
    auto& g = G();
    const YMD v = dates->ymd();
    g.SelYear = qint16(v.y);
    g.SelMonth = qint16(v.m);
    g.SelDay = qint16(v.d);
}

inline void showTodayInDayBoxes(DateChoice* dates)
{
    auto& g = G();
    dates->setDate(g.TodayY, g.TodayM, g.TodayD);
    dates->showDigits();
    takeChosenDay(dates);
}
