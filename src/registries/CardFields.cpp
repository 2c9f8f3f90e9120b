#include "CardFields.h"

#include "Lookups.h"
#include "Months.h"
#include "MsgBox.h"
#include "Runtime.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace cardfields {

QString notesToRecord(const QString& boxText) { return encodeLineBreaks(boxText); }

bool plainDateTest(int y, int m, int d) { return IsDate(bareWesternYear(y), m, d); }

bool pageTo(CardPage page, qint32& shown, int count, int capacity)
{
    int to = -1;
    switch (page) {
    case CardPage::First: to = count > 0 ? 0 : -1; break;
    case CardPage::Previous: to = shown > 0 ? shown - 1 : -1; break;
    case CardPage::Next: to = shown < count - 1 ? shown + 1 : -1; break;
    case CardPage::Last: to = count > 0 ? std::min(count, capacity) - 1 : -1; break;
    }
    if (to < 0) return false;
    shown = to;
    return true;
}

QString cardPosition(int shown, int count) { return Str(shown + 1) + QStringLiteral("/") + Str(count); }

void showChoice(ComboBox* box, int stored)
{
    if (box) box->setListIndex(stored >= 0 && stored < box->ListCount() ? stored : -1);
}

namespace {

// A month outside 1..12 (13 and on, 0 and below) wraps as a step past
// December or January does; the year stays within 0..kMaxYear.
void wrapDateMonth(int& y, int& m)
{
    if (m >= 1 && m <= 12) return;
    const auto [year, month] = wrapMonth(y, std::clamp(m, 0, 13));
    y = std::clamp<int>(year, 0, kMaxYear);
    m = month;
}

void shorten(int& y, int& m, int& d, const CalendarTest& test)
{
    while (d > 1 && !test(y, m, d)) --d;
    (void)y;
    (void)m;
}

} // namespace

void adjustDate(DatePart moved, int& y, int& m, int& d, const CalendarTest& test)
{
    y = std::clamp(y, 0, kMaxYear);
    bool maeTuki = false;
    if (moved == DatePart::Day) {
        if (d >= 32) {
            d = 1;
            ++m;
            wrapDateMonth(y, m);
        } else if (d <= 0) {
            maeTuki = true;
            d = 31;
            --m;
            wrapDateMonth(y, m);
        }
    }
    wrapDateMonth(y, m);  // the month bar's 13 and 0, and any month left outside 1..12
    if (test(y, m, d)) return;
    if (moved == DatePart::Day && !maeTuki) {
        // Past the month's end: day 1 of the next month.
        d = 1;
        ++m;
        wrapDateMonth(y, m);
        if (test(y, m, d)) return;
    }
    shorten(y, m, d, test);
}

DateGroup::DateGroup(TextBox* txy, TextBox* txm, TextBox* txd, SpinBar* VSy, SpinBar* VSm, SpinBar* VSd,
                     Hooks hooks)
    : m_y(txy), m_m(txm), m_d(txd), m_vy(VSy), m_vm(VSm), m_vd(VSd), m_hooks(std::move(hooks))
{
    if (!m_hooks.test) m_hooks.test = plainDateTest;
    // One step beyond the valid values so the handlers wrap and carry; the
    // year stops at 9999.
    if (m_vy) m_vy->setRange(0, kMaxYear);
    if (m_vm) m_vm->setRange(0, 13);
    if (m_vd) m_vd->setRange(0, 32);
    for (TextBox* b : {m_y, m_m, m_d})
        if (b) b->setNumberField(b == m_y ? kCardYearField : b == m_m ? kMonthField : kDayField);
    if (m_y) m_y->onChange = [this] { txy_Change(); };
    if (m_m) m_m->onChange = [this] { txm_Change(); };
    if (m_d) m_d->onChange = [this] { txd_Change(); };
    if (m_vy) m_vy->onChange = [this] { VSy_Change(); };
    if (m_vm) m_vm->onChange = [this] { VSm_Change(); };
    if (m_vd) m_vd->onChange = [this] { VSd_Change(); };
    // Up and Down in a box step its bar, as its arrows do.
    for (auto [box, bar] : {std::pair{m_y, m_vy}, std::pair{m_m, m_vm}, std::pair{m_d, m_vd}})
        if (box && bar) bar->stepsFrom(box);
}

void DateGroup::show(DatePart part, int value)
{
    TextBox* box = part == DatePart::Year ? m_y : part == DatePart::Month ? m_m : m_d;
    SpinBar* bar = part == DatePart::Year ? m_vy : part == DatePart::Month ? m_vm : m_vd;
    showInBox(box, QString::number(value), value);
    if (bar) bar->setValue(value);
}

void DateGroup::showStored(DatePart part, int stored, int fallback)
{
    TextBox* box = part == DatePart::Year ? m_y : part == DatePart::Month ? m_m : m_d;
    SpinBar* bar = part == DatePart::Year ? m_vy : part == DatePart::Month ? m_vm : m_vd;
    showInBox(box, stored == 0 ? QString() : QString::number(stored), stored);
    if (bar) bar->setValue(stored == 0 ? fallback : stored);
}

void DateGroup::showInBox(TextBox* box, const QString& text, int value)
{
    if (!box) return;
    const std::optional<int> was = std::exchange(m_showing, value);
    box->setText(text);
    m_showing = was;
}

// A typed part outside its range, or no number, is refused with what the
// box takes (TextBox::takeNumber): the box gets its text back, bar and
// record stay. A part the group shows itself (a record's, or a bar's written
// back) is taken as the value shown, never read back from the box: one
// within its range moves the bar, any other is shown as it is.
std::optional<double> DateGroup::partValue(TextBox* box, const FieldRange& range)
{
    if (m_showing) {
        if (fitsField(*m_showing, range)) return double(*m_showing);
        return std::nullopt;
    }
    if (filling()) return std::nullopt; // nothing is typed while the card fills
    return box->takeNumber(range);
}

int DateGroup::lastDayShown() const
{
    const int y = m_vy ? m_vy->Value() : 0;
    const int m = m_vm ? m_vm->Value() : 1;
    for (int d = 31; d >= 28; --d)
        if (m_hooks.test(y, m, d)) return d;
    return 31; // no calendar month shown: any day of a month
}

void DateGroup::typedYearOrMonth(DatePart part)
{
    const bool year = part == DatePart::Year;
    TextBox* box = year ? m_y : m_m;
    SpinBar* bar = year ? m_vy : m_vm;
    bool& typing = year ? TxyTyu : TxmTyu;
    const std::optional<double> v = partValue(box, year ? kCardYearField : kMonthField);
    if (!v) return;
    typing = true;
    if (bar) bar->setValue(CLng(*v));
    typing = false;
    if (year && !filling() && m_hooks.yearTyped) m_hooks.yearTyped();
}

void DateGroup::txy_Change() { typedYearOrMonth(DatePart::Year); }
void DateGroup::txm_Change() { typedYearOrMonth(DatePart::Month); }

void DateGroup::txd_Change()
{
    if (filling()) {
        // A stored day is shown as it is, even one outside 0..31.
        const int v = m_showing.value_or(0);
        if (m_vd) m_vd->setValue(std::clamp(v, 0, 31));
        return;
    }
    const std::optional<double> v = partValue(m_d, dayOfMonthField(lastDayShown()));
    if (!v) return;
    TxdTyu = true;
    if (m_vd) m_vd->setValue(CLng(*v));
    TxdTyu = false;
}

void DateGroup::VSy_Change() { barChanged(DatePart::Year); }
void DateGroup::VSm_Change() { barChanged(DatePart::Month); }
void DateGroup::VSd_Change() { barChanged(DatePart::Day); }

void DateGroup::barChanged(DatePart part)
{
    SpinBar* bar = part == DatePart::Year ? m_vy : part == DatePart::Month ? m_vm : m_vd;
    // Showing a record never writes it: the bars only take the shown date.
    if (filling()) return;
    if (m_hooks.store) m_hooks.store(part, bar->Value());
    if (!SpinTyu) {
        HidukeY = m_vy ? m_vy->Value() : 0;
        HidukeM = m_vm ? m_vm->Value() : 1;
        HidukeD = m_vd ? m_vd->Value() : 1;
        adjustDate(part, HidukeY, HidukeM, HidukeD, m_hooks.test);
        // Write-back: the bars that move store their parts and refresh their
        // boxes, keeping this working date.
        SpinTyu = true;
        if (m_vd) m_vd->setValue(HidukeD);
        if (m_vm) m_vm->setValue(HidukeM);
        if (m_vy) m_vy->setValue(HidukeY);
        SpinTyu = false;
        // The whole date goes into the record and every box shows it, also
        // the parts that were unset (shown empty) until now.
        for (auto [p, b, t, typing] : {std::tuple{DatePart::Year, m_vy, m_y, TxyTyu},
                                       std::tuple{DatePart::Month, m_vm, m_m, TxmTyu},
                                       std::tuple{DatePart::Day, m_vd, m_d, TxdTyu}}) {
            if (!b) continue;
            if (m_hooks.store) m_hooks.store(p, b->Value());
            if (!typing && b != bar) showInBox(t, Str(b->Value()), b->Value());
        }
    }
    TextBox* box = part == DatePart::Year ? m_y : part == DatePart::Month ? m_m : m_d;
    const bool typing = part == DatePart::Year ? TxyTyu : part == DatePart::Month ? TxmTyu : TxdTyu;
    if (!typing) showInBox(box, Str(bar->Value()), bar->Value());
}

} // namespace cardfields
