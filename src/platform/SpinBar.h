// A vertical scroll bar used as a spin button.
//
// The up arrow RAISES the value by SmallChange (1); a click on the track
// above the thumb raises it by LargeChange, below lowers it. The thumb at the
// top means Max. Callers give the range one step beyond the valid values
// (a month spin is 0..13) so that their Change handler wraps and carries.
//
// Change fires synchronously whenever the value changes, by the user or by
// setValue(), and only when it changes; a value outside Min..Max is held to
// the nearest end. A spin bar beside a box that shows its value never takes
// the focus (the box is the clerk's stop, typed into): the wheel over it
// changes nothing (the wheel turns only what has the focus, WheelRule.h).
// Its keys are the box's (stepsFrom): Up and Down in the box press the up
// and down arrows, one step a key (held down, it repeats as a held arrow
// does), with all the bar's Change does (a day moved, a save question
// asked). A figure typed into the box and not taken yet is taken first, as
// Enter takes it; when the box refuses it, or the window turns the value
// back (a move cancelled at its save question), the key does no more. A
// bar hidden or disabled leaves the keys to the box.
// A spin bar that alone sets its value (the value shown on a label) is a Tab
// stop (setTabStop): focused, it shows a focus frame, Up and Page Up raise
// the value, Down and Page Down lower it, as its arrows and track do, and
// the wheel turns it. Dragging the thumb fires Change once, on release. One press
// of an arrow whose Change handler shows a message box steps once: the
// arrow's auto-repeat does not go on stepping behind the box.
#pragma once

#include "Controls.h"
#include "Months.h"
#include <QPointer>
#include <QScrollBar>
#include <functional>

class SpinBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SpinBar(QWidget* parent = nullptr);
    SpinBar(int min, int max, QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int v);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // Sets both ends (min <= max); the value is held inside them (Change fires
    // when that moves it).
    void setRange(int min, int max);
    void setMin(int min) { setRange(min, qMax(min, m_max)); }
    void setMax(int max) { setRange(qMin(m_min, max), max); }
    void setSmallChange(int step);
    void setLargeChange(int step);
    // A stop of the Tab order, worked by the keys (see above); off by default.
    void setTabStop(bool on);

    // Presses the up or down arrow once, as the user would.
    void stepUp();
    void stepDown();
    // The box beside the bar showing its value: its Up and Down step the bar
    // (see above). `takeTyped` takes what waits in the box and says whether
    // the step may follow; none: the box's own take (TextBox::applyTyped).
    void stepsFrom(TextBox* box, std::function<bool()> takeTyped = {});
    TextBox* box() const { return m_box; }

    Handler onChange;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void qtValueChanged(int qtValue);
    int m_min = 0;
    int m_max = 32767;
    int m_value = 0;
    bool m_quiet = false;
    bool m_inChange = false; // a user step's Change handler is running
    QPointer<TextBox> m_box;      // the box whose Up and Down step the bar
    QPointer<QObject> m_boxKeys;  // the watch on that box's keys
};

// A ring of values lo..hi on a spin whose range is lo-1..hi+1: a value that
// stepped past one end is set to the other end (which fires Change again) and
// true is returned, so the caller's Change handler just returns.
bool wrapRing(SpinBar& spin, int lo, int hi);
