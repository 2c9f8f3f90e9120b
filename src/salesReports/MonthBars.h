// The year and month boxes with their spin bars that the sales windows
// share. A spin step wraps the month (13 -> 1 of the next year, 0 -> 12 of
// the year before) and stops at the ends of the years 1000..9999; a typed
// value (taken when complete) passes to its bar, with a flag set while the
// bar takes it so the step does not write the box back under the typing;
// one outside its range, or no number, is refused with what the box takes
// (TextBox::takeNumber) and the box shows the month shown again.
#pragma once

#include "Controls.h"
#include "Months.h"
#include "Runtime.h"
#include "SharedState.h"
#include "SpinBar.h"
#include "YearMonthBoxes.h"

#include <optional>

// A year box takes firstYear..lastYear (kYearField), a month box 1..12
// (kMonthField).
inline void passTypedValue(TextBox* box, SpinBar* bar, bool& typing)
{
    const std::optional<double> v = box->takeNumber();
    if (!v) return;
    typing = true;
    bar->setValue(CInt(*v));
    typing = false;
}

// One step of either bar: the month wrapped, both bars set (their own
// change handlers must return while `setting` is true), SelYear/SelMonth
// moved, the month reloaded when a store is chosen, and the stepped bar
// written back into its box unless the step came from typing there (the
// year box also when a month step changed the year).
template <class Reload>
void stepMonthBars(bool month, TextBox* txy, SpinBar* VSy, TextBox* txm, SpinBar* VSm, ComboBox* stores,
                   bool& setting, const bool& typingYear, const bool& typingMonth, Reload reload)
{
    auto& g = G();
    int y = VSy->Value(), m = VSm->Value();
    const int year0 = g.SelYear;
    wrapSpunMonth(y, m);
    setting = true;
    VSm->setValue(m);
    VSy->setValue(y);
    setting = false;
    g.SelYear = static_cast<qint16>(y);
    g.SelMonth = static_cast<qint16>(m);
    if (stores->ListIndex() >= 0) reload();
    if (!typingMonth && month) txm->setText(Str(VSm->Value()));
    if (!typingYear && (!month || y != year0)) txy->setText(Str(VSy->Value()));
}
