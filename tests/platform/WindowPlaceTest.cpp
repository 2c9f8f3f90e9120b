// A frame given its rectangle keeps to it, before and after the window
// system says how big the frame is.
#include "WindowPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlace, AFrameRectIsTakenAgainWithTheReportedFrame)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(area.left(), area.top(), area.width(), area.height() - 27);
    const QMargins real(1, 24, 1, 1);
    bool reported = false;
    setFrameMarginsSource([&](const QWidget*) -> std::optional<QMargins> {
        if (!reported) return std::nullopt;
        return real;
    });
    QWidget w;
    setFrameRect(&w, wanted);
    EXPECT_EQ(frameRectOf(&w), wanted); // with the assumed frame
    EXPECT_EQ(w.geometry(), wanted.marginsRemoved(assumedFrameMargins()));
    w.show();
    reported = true;
    QMoveEvent moved(w.pos(), w.pos());
    QCoreApplication::sendEvent(&w, &moved);
    EXPECT_EQ(frameRectOf(&w), wanted);
    EXPECT_EQ(w.geometry(), wanted.marginsRemoved(real));
    // Once the frame is known, the rectangle is kept at once.
    const QRect smaller = wanted.adjusted(10, 10, -10, -10);
    setFrameRect(&w, smaller);
    EXPECT_EQ(frameRectOf(&w), smaller);
    setFrameMarginsSource({});
}
