#include "SpinBar.h"

#include "FocusMark.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <utility>

// Qt's vertical scroll bar has its minimum at the top and the up arrow
// lowering the value. The bar here holds the negated value, so the up arrow,
// the track above the thumb and the wheel turned up all raise Value().

SpinBar::SpinBar(QWidget* parent)
    : SpinBar(0, 32767, parent)
{
}

SpinBar::SpinBar(int min, int max, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setTracking(false); // a drag changes the value once, on release
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, &SpinBar::qtValueChanged);
    setRange(min, max);
}

void SpinBar::setValue(int v)
{
    v = qBound(m_min, v, m_max);
    if (v == m_value) return;
    m_value = v;
    m_quiet = true;
    QScrollBar::setValue(-v);
    m_quiet = false;
    if (onChange) onChange();
}

void SpinBar::setRange(int min, int max)
{
    if (max < min) max = min;
    m_min = min;
    m_max = max;
    m_quiet = true;
    QScrollBar::setRange(-max, -min);
    m_quiet = false;
    const int held = qBound(m_min, m_value, m_max);
    if (held != m_value) {
        m_value = held;
        m_quiet = true;
        QScrollBar::setValue(-held);
        m_quiet = false;
        if (onChange) onChange();
    } else {
        m_quiet = true;
        QScrollBar::setValue(-m_value);
        m_quiet = false;
    }
}

void SpinBar::setSmallChange(int step) { setSingleStep(step); }
void SpinBar::setLargeChange(int step) { setPageStep(step); }

void SpinBar::setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void SpinBar::paintEvent(QPaintEvent* e)
{
    QScrollBar::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    drawFocusMark(p, rect(), this, {palette().color(backgroundRole())}, colourAround(this));
}

void SpinBar::stepUp() { triggerAction(QAbstractSlider::SliderSingleStepSub); }
void SpinBar::stepDown() { triggerAction(QAbstractSlider::SliderSingleStepAdd); }

namespace {

// Up and Down in the box beside a bar press the bar's arrows.
class BoxSteps : public QObject {
public:
    BoxSteps(SpinBar* bar, TextBox* box, std::function<bool()> takeTyped)
        : QObject(bar), m_bar(bar), m_box(box), m_take(std::move(takeTyped))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The box is known by its address: events reach the filter while
        // it is being destroyed too.
        if (watched != m_box || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool up = k->key() == Qt::Key_Up;
        if ((!up && k->key() != Qt::Key_Down) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!steps(m_bar)) return false;
        // What the take sets off may close the window: the bar is looked
        // at again afterwards.
        const QPointer<SpinBar> bar = m_bar;
        const std::function<bool()> take = m_take;
        const bool taken = take ? take() : static_cast<TextBox*>(watched)->applyTyped();
        if (taken && steps(bar)) {
            if (up) bar->stepUp();
            else bar->stepDown();
        }
        return true;
    }

private:
    static bool steps(const SpinBar* bar) { return bar && bar->isEnabled() && bar->isVisibleTo(bar->window()); }
    QPointer<SpinBar> m_bar;
    const QObject* m_box;
    std::function<bool()> m_take;
};

} // namespace

void SpinBar::stepsFrom(TextBox* box, std::function<bool()> takeTyped)
{
    delete m_boxKeys;
    m_box = box;
    if (box) m_boxKeys = new BoxSteps(this, box, std::move(takeTyped));
}

void SpinBar::qtValueChanged(int qtValue)
{
    if (m_quiet) return;
    const int v = -qtValue;
    if (v == m_value) return;
    if (m_inChange) {
        // A step while the Change handler still runs can only come from the
        // arrow's auto-repeat firing inside a message box the handler shows
        // (the box took the mouse release). It is no press of the user's:
        // the repeat stops and the value stays.
        setRepeatAction(QAbstractSlider::SliderNoAction);
        m_quiet = true;
        QScrollBar::setValue(-m_value);
        m_quiet = false;
        return;
    }
    m_value = v;
    m_inChange = true;
    if (onChange) onChange();
    m_inChange = false;
}

bool wrapRing(SpinBar& spin, int lo, int hi)
{
    if (spin.Value() < lo) {
        spin.setValue(hi);
        return true;
    }
    if (spin.Value() > hi) {
        spin.setValue(lo);
        return true;
    }
    return false;
}
