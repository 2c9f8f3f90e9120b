#include "SpinBar.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void clickPart(SpinBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = bar.invertedAppearance();
    opt.subControls = QStyle::SC_All;
    const QRect r = bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar);
    ASSERT_TRUE(r.isValid());
    const QPointF p = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, p, bar.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, bar.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    QApplication::sendEvent(&bar, &release);
}

} // namespace

TEST(SpinBar, TheUpArrowRaisesTheValue)
{
    SpinBar bar(0, 13);
    bar.resize(17, 120);
    bar.show();
    bar.setValue(5);
    clickPart(bar, QStyle::SC_ScrollBarSubLine); // the top arrow
    EXPECT_EQ(bar.Value(), 6);
    clickPart(bar, QStyle::SC_ScrollBarAddLine); // the bottom arrow
    clickPart(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar.Value(), 4);
    bar.setLargeChange(3);
    clickPart(bar, QStyle::SC_ScrollBarSubPage); // the track above the thumb
    EXPECT_EQ(bar.Value(), 7);
}

TEST(SpinBar, ChangeFiresOncePerRealChangeByCodeOrUser)
{
    SpinBar bar(0, 32);
    QList<int> seen;
    bar.onChange = [&] { seen << bar.Value(); };
    bar.setValue(31);
    bar.setValue(31);
    bar.stepUp();
    bar.stepUp(); // at Max: nothing
    bar.stepDown();
    bar.setValue(99); // held to Max
    bar.setValue(-5); // held to Min
    EXPECT_EQ(seen, QList<int>({31, 32, 31, 32, 0}));
}

TEST(SpinBar, HandlersMayWrapTheValueInsideTheirChange)
{
    SpinBar VSm(0, 13);
    int year = 2026;
    QList<int> seen;
    VSm.onChange = [&] {
        seen << VSm.Value();
        if (VSm.Value() == 13) {
            ++year;
            VSm.setValue(1);
        }
    };
    VSm.setValue(12);
    VSm.stepUp();
    EXPECT_EQ(VSm.Value(), 1);
    EXPECT_EQ(year, 2027);
    EXPECT_EQ(seen, QList<int>({12, 13, 1}));
}

TEST(SpinBar, NarrowingTheRangeMovesTheValueWithAChange)
{
    SpinBar bar(0, 100);
    bar.setValue(50);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setRange(0, 40);
    EXPECT_EQ(bar.Value(), 40);
    bar.setRange(10, 60);
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.Min(), 10);
    EXPECT_EQ(bar.Max(), 60);
}

// A Change handler that shows a message box (a nested event loop) while the
// arrow is held down: the arrow's auto-repeat must not step again behind
// the box. One press, one step, one box.
TEST(SpinBar, AHandlerShowingABoxStepsOnlyOnce)
{
    SpinBar bar(0, 13);
    bar.resize(17, 120);
    bar.show();
    int calls = 0;
    bar.onChange = [&] {
        ++calls;
        QEventLoop box; // stands in for the modal message box
        QTimer::singleShot(900, &box, &QEventLoop::quit); // longer than the repeat delay
        box.exec();
    };
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.subControls = QStyle::SC_All;
    const QPointF p =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, &bar).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, bar.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&bar, &press); // the release goes to the box
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bar.Value(), 1);
    QMouseEvent release(QEvent::MouseButtonRelease, p, bar.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
    // A later press steps again as usual.
    bar.onChange = [&] { ++calls; };
    QApplication::sendEvent(&bar, &press);
    QApplication::sendEvent(&bar, &release);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bar.Value(), 2);
}
