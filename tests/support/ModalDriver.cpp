/*
 * Polls the active modal widget every 5 ms and hands the first visible one that differs from the
 * widget active at the call to the step, or records a test failure on timeout.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

void whenModalShown(std::function<void(QWidget*)> step, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != before.data() && w->isVisible()) {
            // Stopped before the step runs, because a step that enters an event loop of its own
            // would otherwise let the timer fire again.
            timer->stop();
            timer->deleteLater();
            delete clock;
            step(w);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal window was shown";
        }
    });
    timer->start();
}
