#include "DateChoice.h"
#include "MsgBoxScript.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DateChoice, SpinStepsWrapAndCarry)
{
    struct Case { YMD from; char part; int value; YMD to; };
    const Case cases[] = {
        {{2026, 12, 15}, 'm', 13, {2027, 1, 15}},
        {{2026, 1, 15}, 'm', 0, {2025, 12, 15}},
        {{2026, 1, 31}, 'm', 2, {2026, 2, 28}},
        {{2024, 1, 31}, 'm', 2, {2024, 2, 29}},
        {{2026, 5, 31}, 'm', 6, {2026, 6, 30}},
        {{2026, 3, 31}, 'd', 32, {2026, 4, 1}},
        {{2026, 4, 30}, 'd', 31, {2026, 5, 1}},
        {{2026, 2, 28}, 'd', 29, {2026, 3, 1}},
        {{2024, 2, 28}, 'd', 29, {2024, 2, 29}},
        {{2026, 12, 31}, 'd', 32, {2027, 1, 1}},
        {{2024, 3, 1}, 'd', 0, {2024, 2, 29}},
        {{2023, 3, 1}, 'd', 0, {2023, 2, 28}},
        {{2026, 5, 1}, 'd', 0, {2026, 4, 30}},
        {{2026, 1, 1}, 'd', 0, {2025, 12, 31}},
        {{2026, 1, 1}, 'd', 17, {2026, 1, 17}},
        {{2024, 2, 29}, 'y', 2025, {2025, 2, 28}},
        {{2000, 2, 29}, 'y', 2100, {2100, 2, 28}},
        // The ends of the years 1000..9999 are not passed: the date stays.
        {{9999, 12, 31}, 'd', 32, {9999, 12, 31}},
        {{9999, 12, 1}, 'm', 13, {9999, 12, 1}},
        {{1000, 1, 1}, 'd', 0, {1000, 1, 1}},
        {{1000, 1, 5}, 'm', 0, {1000, 1, 5}},
        {{1000, 3, 1}, 'd', 0, {1000, 2, 28}}, // 1000 is no leap year
        {{2026, 5, 5}, 'y', 999, {2026, 5, 5}},
    };
    for (const Case& c : cases) {
        const YMD got = DateChoice::stepped(c.from, c.part, c.value);
        EXPECT_EQ(got, c.to) << c.from.y << "/" << c.from.m << "/" << c.from.d << " " << c.part << "=" << c.value
                             << " gave " << got.y << "/" << got.m << "/" << got.d;
    }
    // Without a year part the month wraps within the fixed year.
    EXPECT_EQ(DateChoice::stepped({1999, 12, 31}, 'd', 32, false), (YMD{1999, 1, 1}));
    EXPECT_EQ(DateChoice::stepped({1999, 1, 1}, 'd', 0, false), (YMD{1999, 12, 31}));
}

namespace {

class DateChoiceWidgets : public ::testing::Test {
protected:
    QWidget window;
    DateChoice dc{&window};
    int changes = 0;
    void SetUp() override
    {
        dc.setDate(2026, 3, 31);
        dc.onDateChanged = [this] { ++changes; };
    }
    void expectShown(int y, int m, int d, const char* weekday)
    {
        EXPECT_EQ(dc.ymd(), (YMD{y, m, d}));
        EXPECT_EQ(dc.VSy->Value(), y);
        EXPECT_EQ(dc.VSm->Value(), m);
        EXPECT_EQ(dc.VSd->Value(), d);
        EXPECT_EQ(dc.weekdayLabel->text(), QString::fromUtf8(weekday));
    }
};

} // namespace

TEST_F(DateChoiceWidgets, SpinsMoveTheDateWithOneEventPerChange)
{
    expectShown(2026, 3, 31, "火");
    EXPECT_EQ(dc.txd->Text(), " 31");
    dc.VSd->stepUp(); // 32: the 1st of April
    expectShown(2026, 4, 1, "水");
    EXPECT_EQ(dc.txd->Text(), " 1");
    EXPECT_EQ(dc.txm->Text(), " 4");
    EXPECT_EQ(changes, 1);
    dc.VSd->stepDown(); // 0: back to 31 March
    expectShown(2026, 3, 31, "火");
    EXPECT_EQ(changes, 2);

    dc.setDate(2026, 12, 31);
    dc.VSm->stepUp(); // 13: January of the next year
    expectShown(2027, 1, 31, "日");
    EXPECT_EQ(dc.txy->Text(), " 2027");
    dc.VSm->stepUp(); // February: the day is lowered
    expectShown(2027, 2, 28, "日");
    dc.VSy->stepDown();
    expectShown(2026, 2, 28, "土");
    EXPECT_EQ(changes, 6);
}

// A typed day the month lacks, a month outside 1..12 or a year outside the
// years allowed is refused with the range allowed: the box gets its text
// back and the date stays.
TEST_F(DateChoiceWidgets, TypedBoxesMoveTheDateAndKeepTheirText)
{
    dc.setDate(2024, 3, 15);
    changes = 0;
    struct Refused {
        TextBox* box;
        const char* typed;
        const char* message;
    };
    auto refuse = [&](const std::vector<Refused>& cases) {
        for (const Refused& r : cases) {
            SCOPED_TRACE(r.typed);
            const QString held = r.box->Text();
            const YMD date = dc.ymd();
            MsgBoxScript s;
            const QString whole = QString(r.typed).contains('.') ? QStringLiteral("整数を入力してください。\r") : QString();
            s.expect(whole + QString::fromUtf8(r.message), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            r.box->setText(r.typed);
            EXPECT_EQ(r.box->Text(), held);
            EXPECT_EQ(dc.ymd(), date);
        }
    };
    refuse({{dc.txd, "0", "入力できる値は 1 から 31 までです。"},
            {dc.txd, "45", "入力できる値は 1 から 31 までです。"},
            {dc.txd, "31.5", "入力できる値は 1 から 31 までです。"},
            {dc.txd, "-1", "入力できる値は 1 から 31 までです。"}});
    EXPECT_EQ(dc.txd->Text(), " 15");

    dc.txd->setText("31");
    expectShown(2024, 3, 31, "日");
    EXPECT_EQ(dc.txd->Text(), "31");

    refuse({{dc.txd, "1,5", "数値を入力してください。\r入力できる値は 1 から 31 までです。"}}); // no comma dropped
    dc.txd->setText("15");
    expectShown(2024, 3, 15, "金");

    // Left empty, the box names no day: refused, it shows the day again.
    refuse({{dc.txd, "", "入力できる値は 1 から 31 までです。"}});
    expectShown(2024, 3, 15, "金");
    dc.txd->setText("15");
    refuse({{dc.txd, "abc", "数値を入力してください。\r入力できる値は 1 から 31 までです。"},
            {dc.txm, "1e1", "数値を入力してください。\r入力できる値は 1 から 12 までです。"}});
    dc.txd->setText("１５");
    expectShown(2024, 3, 15, "金");

    refuse({{dc.txm, "13", "入力できる値は 1 から 12 までです。"},
            {dc.txm, "0", "入力できる値は 1 から 12 までです。"}});
    dc.txm->setText("2");
    expectShown(2024, 2, 15, "木");
    EXPECT_EQ(dc.txd->Text(), " 15");
    refuse({{dc.txd, "30", "入力できる値は 1 から 29 までです。"}});
    dc.txd->setText("29");
    expectShown(2024, 2, 29, "木");

    refuse({{dc.txy, "12345", "入力できる値は 1000 から 9999 までです。"},
            {dc.txy, "999", "入力できる値は 1000 から 9999 までです。"}});
    dc.txy->setText("2025");
    expectShown(2025, 2, 28, "金");
    EXPECT_EQ(changes, 5);
}

TEST_F(DateChoiceWidgets, AChangeCanBeRefused)
{
    QList<YMD> asked;
    dc.onChanging = [&](const YMD& to) {
        asked << to;
        return false;
    };
    dc.VSd->stepUp();
    expectShown(2026, 3, 31, "火");
    dc.VSm->stepUp();
    expectShown(2026, 3, 31, "火");
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], (YMD{2026, 4, 1}));
    EXPECT_EQ(asked[1], (YMD{2026, 4, 30}));

    dc.onChanging = [](const YMD&) { return true; };
    dc.VSd->stepUp();
    expectShown(2026, 4, 1, "水");
    EXPECT_EQ(changes, 1);
}

// The save question before a move into another month: asked only when the
// year or the month differs from the selected one; a cancel (the flag set by
// the question) refuses the move and leaves the flag cleared.
TEST(DateChoice, AMoveIntoAnotherMonthAsksFirst)
{
    const struct {
        YMD to;
        bool cancel;
        bool asked, allowed;
    } cases[] = {
        {{2026, 3, 31}, true, false, true},  // same month: nothing asked
        {{2026, 4, 1}, false, true, true},   // next month, answered
        {{2026, 4, 1}, true, true, false},   // next month, cancelled
        {{2027, 3, 5}, true, true, false},   // same month number of another year
        {{2025, 12, 31}, false, true, true}, // the year before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.y << "-" << c.to.m << (c.cancel ? " cancel" : ""));
        qint32 cancelFlag = 0;
        bool asked = false;
        const bool allowed = askBeforeMonthChange(c.to, 2026, 3, cancelFlag, [&] {
            asked = true;
            if (c.cancel) cancelFlag = 1;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(cancelFlag, 0);
    }
}

TEST_F(DateChoiceWidgets, SetDateFiresOnlyOnARealChangeAndHoldsTheRanges)
{
    dc.setDate(2026, 3, 31);
    EXPECT_EQ(changes, 0);
    dc.setDate(QDate(2026, 12, 12));
    expectShown(2026, 12, 12, "土");
    EXPECT_EQ(changes, 1);
    dc.setDate(2026, 2, 31);
    expectShown(2026, 2, 28, "土");
    dc.setDate(12000, 15, 40);
    expectShown(9999, 12, 31, "金");
    dc.VSd->stepUp(); // nowhere to go: stays, the spin shows the day again
    expectShown(9999, 12, 31, "金");
    EXPECT_EQ(changes, 3);
}

TEST_F(DateChoiceWidgets, AYearRangeHoldsTheSpinAndRefusesYearsOutsideIt)
{
    dc.setYearRange(1000, 9999);
    EXPECT_EQ(dc.VSy->Min(), 1000);
    EXPECT_EQ(dc.VSy->Max(), 9999);
    changes = 0;
    dc.txy->setText("2008");
    expectShown(2008, 3, 31, "月");
    EXPECT_EQ(changes, 1);
    // A year outside a narrower range is refused with that range.
    dc.setYearRange(2000, 2030);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 2000 から 2030 までです。"), Msg::OK);
        dc.txy->setText("1999");
    }
    EXPECT_EQ(dc.txy->Text(), " 2008");
    EXPECT_EQ(dc.year(), 2008);
    dc.setYearRange(1000, 9999);
    dc.setDate(1000, 1, 1);
    dc.VSd->stepDown(); // would be 31 December 999: refused
    expectShown(1000, 1, 1, "水");
    dc.setDate(5, 1, 1); // held to the range
    EXPECT_EQ(dc.year(), 1000);
}

TEST_F(DateChoiceWidgets, TypedValuesAreTakenWhenCompleteAndAskedOnce)
{
    QList<YMD> asked;
    dc.onChanging = [&](const YMD& to) {
        asked << to;
        return true;
    };
    auto type = [](TextBox* box, const QString& text, bool enter) {
        box->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        if (enter) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        }
    };
    type(dc.txm, "12", false); // a full box waits: the clerk's next key may be an answer
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(changes, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dc.txm, &enter); // "1" alone would be January: only December is asked for
    expectShown(2026, 12, 31, "木");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (YMD{2026, 12, 31}));
    EXPECT_EQ(changes, 1);

    type(dc.txd, "5", false); // one digit waits for Enter or the focus leaving
    expectShown(2026, 12, 31, "木");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dc.txd, &out);
    expectShown(2026, 12, 5, "土");
    EXPECT_EQ(asked.size(), 2);

    // Years outside 1000..9999 are refused and ask nothing.
    {
        MsgBoxScript s;
        for (int i = 0; i < 4; ++i) s.expect(QStringLiteral("入力できる値は 1000 から 9999 までです。"), Msg::OK);
        for (const char* y : {"202", "0", "999"}) type(dc.txy, y, true);
        dc.txy->setText("10000");
    }
    expectShown(2026, 12, 5, "土");
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(changes, 2);

    // A refused change is asked once, also when the box is left afterwards.
    dc.onChanging = [&](const YMD& to) {
        asked << to;
        return false;
    };
    type(dc.txm, "7", true);
    QApplication::sendEvent(dc.txm, &out);
    expectShown(2026, 12, 5, "土");
    EXPECT_EQ(asked.size(), 3);
}

TEST(DateChoice, YearsStayWithin1000To9999)
{
    QWidget window;
    DateChoice dc(&window);
    EXPECT_EQ(dc.VSy->Min(), 1000);
    EXPECT_EQ(dc.VSy->Max(), 9999);
    dc.setDate(202, 11, 1);
    EXPECT_EQ(dc.year(), 1000);
    dc.setDate(1000, 1, 1);
    dc.VSm->stepDown(); // December 999: refused
    EXPECT_EQ(dc.ymd(), (YMD{1000, 1, 1}));
    MsgBoxScript s;
    s.expect(QStringLiteral("入力できる値は 1000 から 9999 までです。"), Msg::OK);
    dc.txy->setText("202");
    EXPECT_EQ(dc.ymd(), (YMD{1000, 1, 1}));
}

TEST(SpinBar, MonthStepsWrapAndStopAtTheEndsOfTheYears)
{
    struct Case { int y, m, wantY, wantM; };
    const Case cases[] = {
        {2026, 13, 2027, 1}, {2026, 0, 2025, 12}, {2026, 5, 2026, 5},
        {9999, 13, 9999, 12}, {1000, 0, 1000, 1}, {1000, 13, 1001, 1}, {9999, 0, 9998, 12},
    };
    for (const Case& c : cases) {
        int y = c.y, m = c.m;
        wrapSpunMonth(y, m);
        EXPECT_EQ(y, c.wantY) << c.y << "/" << c.m;
        EXPECT_EQ(m, c.wantM) << c.y << "/" << c.m;
    }
}

TEST(DateChoice, MonthAndDayOnlyWithAFixedYear)
{
    QWidget window;
    DateChoice dc(&window, false, true);
    EXPECT_EQ(dc.txy, nullptr);
    EXPECT_EQ(dc.VSy, nullptr);
    dc.setDate(2000, 3, 31); // the year of a date without one
    EXPECT_EQ(dc.weekdayLabel->text(), "金");
    dc.setDate(2000, 12, 31);
    dc.VSd->stepUp();
    EXPECT_EQ(dc.ymd(), (YMD{2000, 1, 1}));
    dc.VSm->stepDown(); // 0: December of the same year
    EXPECT_EQ(dc.ymd(), (YMD{2000, 12, 1}));
}

TEST(DateChoice, AdoptsTheWindowsOwnControls)
{
    QWidget window;
    auto* txm = new TextBox(&window);
    auto* VSm = new SpinBar(&window);
    auto* txd = new TextBox(&window);
    auto* VSd = new SpinBar(&window);
    auto* label = new QLabel(&window);
    DateChoice dc(nullptr, nullptr, txm, VSm, txd, VSd, label, &window);
    dc.setDate(2000, 2, 29);
    VSd->stepUp();
    EXPECT_EQ(dc.ymd(), (YMD{2000, 3, 1}));
    EXPECT_EQ(txm->Text(), " 3");
    EXPECT_EQ(label->text(), "水");
    EXPECT_EQ(VSm->Max(), 13);
    EXPECT_EQ(VSd->Max(), 32);
}

// Up and Down in a box press its spin's arrows: the date steps as a click
// steps it, carried across the ends, asked for as a click is; a figure
// typed and not taken yet is taken first, and a refusal or a move turned
// back ends the key there.
TEST_F(DateChoiceWidgets, UpAndDownInABoxStepItAsItsArrowsDo)
{
    QList<YMD> asked;
    bool allow = true;
    dc.onChanging = [&](const YMD& to) {
        asked << to;
        return allow;
    };
    const auto press = [](TextBox* box, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    struct Case {
        TextBox* box;
        int key;
        YMD from, to;
        const char* shown;
    };
    const Case cases[] = {
        {dc.txd, Qt::Key_Up, {2026, 3, 31}, {2026, 4, 1}, " 1"},
        {dc.txd, Qt::Key_Down, {2026, 4, 1}, {2026, 3, 31}, " 31"},
        {dc.txd, Qt::Key_Down, {2026, 1, 1}, {2025, 12, 31}, " 31"},
        {dc.txd, Qt::Key_Up, {2024, 2, 28}, {2024, 2, 29}, " 29"},
        {dc.txm, Qt::Key_Up, {2026, 1, 31}, {2026, 2, 28}, " 2"},
        {dc.txm, Qt::Key_Down, {2026, 1, 15}, {2025, 12, 15}, " 12"},
        {dc.txy, Qt::Key_Up, {2024, 2, 29}, {2025, 2, 28}, " 2025"},
        {dc.txy, Qt::Key_Up, {9999, 5, 1}, {9999, 5, 1}, " 9999"}, // the last year: the arrow stops there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.y << "-" << c.from.m << "-" << c.from.d << " key " << c.key);
        dc.setDate(c.from.y, c.from.m, c.from.d);
        asked.clear();
        press(c.box, c.key);
        EXPECT_EQ(dc.ymd(), c.to);
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(asked, c.to == c.from ? QList<YMD>{} : QList<YMD>{c.to});
    }

    // A day typed and not taken yet: taken first, then stepped from.
    dc.setDate(2026, 3, 31);
    asked.clear();
    dc.txd->selectAll();
    QKeyEvent one(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("1")),
        five(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(dc.txd, &one);
    QApplication::sendEvent(dc.txd, &five);
    press(dc.txd, Qt::Key_Up);
    expectShown(2026, 3, 16, "月");
    EXPECT_EQ(asked, (QList<YMD>{{2026, 3, 15}, {2026, 3, 16}}));

    // Refused as typed: the message, the box as it was, no step.
    asked.clear();
    dc.txd->selectAll();
    QKeyEvent four(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("4")),
        zero(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(dc.txd, &four);
    QApplication::sendEvent(dc.txd, &zero);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 1 から 31 までです。"), Msg::OK);
        press(dc.txd, Qt::Key_Down);
    }
    expectShown(2026, 3, 16, "月");
    EXPECT_EQ(dc.txd->Text(), " 16");
    EXPECT_TRUE(asked.isEmpty());

    // A typed month whose move is turned back (Cancel at the save
    // question): asked once, and no step follows.
    allow = false;
    dc.txm->selectAll();
    QApplication::sendEvent(dc.txm, &five);
    press(dc.txm, Qt::Key_Up);
    expectShown(2026, 3, 16, "月");
    EXPECT_EQ(asked, (QList<YMD>{{2026, 5, 16}}));

    // A spin disabled leaves the key to the box; a modified key is the box's.
    allow = true;
    asked.clear();
    dc.VSd->setEnabled(false);
    press(dc.txd, Qt::Key_Up);
    dc.VSd->setEnabled(true);
    QKeyEvent shiftUp(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    QApplication::sendEvent(dc.txd, &shiftUp);
    expectShown(2026, 3, 16, "月");
    EXPECT_TRUE(asked.isEmpty());
    // The spins stay no stop of the Tab order.
    for (SpinBar* s : {dc.VSy, dc.VSm, dc.VSd}) EXPECT_EQ(s->focusPolicy(), Qt::NoFocus);
}
