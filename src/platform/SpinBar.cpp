#include "SpinBar.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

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
    QStylePainter p(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void SpinBar::stepUp() { triggerAction(QAbstractSlider::SliderSingleStepSub); }
void SpinBar::stepDown() { triggerAction(QAbstractSlider::SliderSingleStepAdd); }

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
