#include "DateChoice.h"

#include "Months.h"
#include "Runtime.h"

#include <algorithm>

namespace {

int lastDay(int y, int m) { return daysInMonth(y, m); }

// Lowers the day to the month's last day where the month is shorter.
YMD heldDay(YMD t)
{
    const int last = lastDay(t.y, t.m);
    if (t.d > last) t.d = last;
    if (t.d < 1) t.d = 1;
    return t;
}

// Moves the date to another month; without carryYear the year stays.
void moveMonth(YMD& t, std::pair<qint32, qint32> to, bool carryYear)
{
    if (carryYear) t.y = to.first;
    t.m = to.second;
}

void prepareBox(TextBox* box)
{
    if (!box) return;
    box->setAttribute(Qt::WA_InputMethodEnabled, false); // digits only: no Japanese input
}

} // namespace

bool askBeforeMonthChange(const YMD& to, int selYear, int selMonth, qint32& cancelFlag,
                          const std::function<void()>& ask)
{
    if (to.y == selYear && to.m == selMonth) return true;
    ask();
    if (cancelFlag != 1) return true;
    cancelFlag = 0;
    return false;
}

YMD DateChoice::stepped(const YMD& from, char part, int value, bool carryYear)
{
    YMD t = from;
    switch (part) {
    case 'y':
        t.y = value;
        t = heldDay(t);
        break;
    case 'm': {
        // A step past December or January carries into the year, stopping at
        // the years' ends.
        int y = t.y, m = std::clamp(value, 0, 13);
        wrapSpunMonth(y, m);
        moveMonth(t, {y, m}, carryYear);
        t = heldDay(t);
        break;
    }
    case 'd':
        if (value <= 0) {
            // The last day of the previous month.
            moveMonth(t, zenMonth(t.y, t.m), carryYear);
            t.d = lastDay(t.y, t.m);
        } else if (value > lastDay(t.y, t.m)) {
            // Past the month's end (day 32, or 31 April): the 1st of the next month.
            moveMonth(t, nextMonth(t.y, t.m), carryYear);
            t.d = 1;
        } else {
            t.d = value;
        }
        break;
    default: break;
    }
    if (!inYearRange(t.y)) return from; // refused: the date stays
    return t;
}

DateChoice::DateChoice(QWidget* parent, bool withYear, bool withDay)
    : QObject(parent)
{
    if (withYear) {
        txy = new TextBox(parent);
        VSy = new SpinBar(parent);
    }
    txm = new TextBox(parent);
    VSm = new SpinBar(parent);
    if (withDay) {
        txd = new TextBox(parent);
        VSd = new SpinBar(parent);
        weekdayLabel = new QLabel(parent);
    }
    wire();
}

DateChoice::DateChoice(TextBox* y, SpinBar* sy, TextBox* m, SpinBar* sm, TextBox* d, SpinBar* sd, QLabel* weekday,
                       QObject* parent)
    : QObject(parent), txy(y), txm(m), txd(d), VSy(sy), VSm(sm), VSd(sd), weekdayLabel(weekday)
{
    wire();
}

void DateChoice::wire()
{
    m_busy = true;
    if (!VSy) txy = nullptr;
    if (!VSd) txd = nullptr;
    if (VSy) VSy->setRange(firstYear, lastYear);
    if (VSm) VSm->setRange(0, 13);
    if (VSd) VSd->setRange(0, 32);
    prepareBox(txy);
    prepareBox(txm);
    prepareBox(txd);
    for (const char part : {'y', 'm', 'd'})
        if (TextBox* b = part == 'y' ? txy : part == 'm' ? txm : txd) b->setNumberField(partRange(part));
    if (VSy) VSy->onChange = [this] { spinChanged('y'); };
    if (VSm) VSm->onChange = [this] { spinChanged('m'); };
    if (VSd) VSd->onChange = [this] { spinChanged('d'); };
    if (txy) txy->onChange = [this] { boxChanged('y'); };
    if (txm) txm->onChange = [this] { boxChanged('m'); };
    if (txd) txd->onChange = [this] { boxChanged('d'); };
    // Up and Down in a box step its spin; a typed value the window turned
    // back (a move cancelled at its save question) ends the key there.
    const std::pair<TextBox*, SpinBar*> pairs[] = {{txy, VSy}, {txm, VSm}, {txd, VSd}};
    for (const auto& [box, bar] : pairs)
        if (box && bar)
            bar->stepsFrom(box, [this, box] {
                m_turnedBack = false;
                return box->applyTyped() && !m_turnedBack;
            });
    m_busy = false;
    if (!VSy) m_date.y = kFixedYear;
    showDate(0);
}

QDate DateChoice::date() const { return QDate(m_date.y, m_date.m, m_date.d); }

void DateChoice::setChoosesView(bool on)
{
    for (TextBox* b : {txy, txm, txd})
        if (b) b->setChoosesView(on);
}

void DateChoice::setYearRange(int lo, int hi)
{
    m_minYear = qBound(firstYear, lo, lastYear);
    m_maxYear = qBound(m_minYear, hi, lastYear);
    const bool wasBusy = m_busy;
    m_busy = true;
    if (VSy) VSy->setRange(m_minYear, m_maxYear);
    m_busy = wasBusy;
    if (m_date.y < m_minYear || m_date.y > m_maxYear) setDate(m_date.y, m_date.m, m_date.d);
    else showDate(0);
}

void DateChoice::setDate(int y, int m, int d)
{
    YMD t{VSy ? qBound(m_minYear, y, m_maxYear) : kFixedYear, qBound(1, m, 12), VSd ? qBound(1, d, 31) : 1};
    t = heldDay(t);
    if (t == m_date) {
        showDate(0);
        return;
    }
    m_date = t;
    showDate(0);
    if (onDateChanged) onDateChanged();
}

void DateChoice::showDigits()
{
    const bool wasBusy = m_busy;
    m_busy = true;
    if (txy) txy->setText(QString::number(m_date.y));
    if (txm) txm->setText(QString::number(m_date.m));
    if (txd) txd->setText(QString::number(m_date.d));
    m_busy = wasBusy;
}

void DateChoice::spinChanged(char part)
{
    if (m_busy) return;
    SpinBar* bar = part == 'y' ? VSy : part == 'm' ? VSm : VSd;
    apply(stepped(m_date, part, bar->Value(), VSy != nullptr), 0);
}

FieldRange DateChoice::partRange(char part) const
{
    if (part == 'y') return yearsField(m_minYear, m_maxYear);
    if (part == 'm') return kMonthField;
    return dayOfMonthField(lastDay(m_date.y, m_date.m));
}

void DateChoice::boxChanged(char part)
{
    if (m_busy) return;
    TextBox* box = part == 'y' ? txy : part == 'm' ? txm : txd;
    // A typed day the month lacks, a month outside 1..12, a year outside the
    // years allowed or no number at all is refused: the box gets its text back
    // (left empty, it is 0: no day, month or year).
    const std::optional<double> v = box->takeNumber(partRange(part));
    if (!v) return;
    apply(stepped(m_date, part, CInt(*v), VSy != nullptr), part);
}

void DateChoice::apply(const YMD& to, char typedBox)
{
    const bool outside = to.y < m_minYear || to.y > m_maxYear;
    const bool same = to == m_date;
    if (same || outside || (onChanging && !onChanging(to))) {
        if (!same) m_turnedBack = true;
        showDate(typedBox ? typedBox : 'x'); // spins back to the date; the typed box keeps its text
        return;
    }
    m_date = to;
    showDate(typedBox);
    if (onDateChanged) onDateChanged();
}

void DateChoice::showDate(char typedBox)
{
    const bool wasBusy = m_busy;
    m_busy = true;
    if (VSd) VSd->setValue(m_date.d);
    if (VSm) VSm->setValue(m_date.m);
    if (VSy) VSy->setValue(m_date.y);
    // 'x': only the spins are put back (nothing was typed, nothing changed).
    if (typedBox != 'x') {
        if (txd && typedBox != 'd') txd->setText(Str(m_date.d));
        if (txm && typedBox != 'm') txm->setText(Str(m_date.m));
        if (txy && typedBox != 'y') txy->setText(Str(m_date.y));
    }
    if (weekdayLabel) weekdayLabel->setText(weekdayKanji(m_date.y, m_date.m, m_date.d));
    m_busy = wasBusy;
}
