// A turn of the mouse wheel as the system delivers one: to the window under
// the pointer, spontaneous, so that Qt itself picks the widget under the
// pointer, gives the focus to one that takes it by the wheel (its wheel
// focus) and passes an unused turn on to the parents. Sending a wheel event
// straight to a widget skips all of that.
#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <gtest/gtest.h>

// `notches` notches of the wheel turned over the centre of `w` (negative:
// down, towards the clerk; one notch down by default).
inline void turnWheel(QWidget* w, int notches = -1)
{
    QWidget* top = w->window();
    QWindow* handle = top->windowHandle();
    if (!handle || !top->isVisible()) {
        ADD_FAILURE() << "the wheel turned over a window not shown";
        return;
    }
    const QPointF centre(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(w->mapTo(top, centre), w->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // As the system's own event: sendEvent would mark it the program's.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(handle, &e);
}
