#include "CellEditor.h"
#include "Controls.h"
#include "MsgBoxScript.h"
#include "PictureBox.h"
#include "Runtime.h"
#include "SpinBar.h"
#include "TabStrip.h"
#include "Twips.h"
#include "QtPrinters.h"
#include "TypedNumber.h"
#include "WheelTurn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records the events of controls in order.
struct Log {
    QStringList events;
    Handler note(const QString& what)
    {
        return [this, what] { events << what; };
    }
};

void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A click on a button as the clerk makes it: the press takes the focus,
// then the press and the release reach the button.
void clickButton(QWidget* b)
{
    const QPointF p(b->rect().center()), global(b->mapToGlobal(b->rect().center()));
    b->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QApplication::sendEvent(b, &release);
}

} // namespace

TEST(TextBox, ChangeFiresOncePerRealChange)
{
    TextBox box;
    Log log;
    box.onChange = log.note("change");
    box.setText("abc");
    box.setText("abc");
    box.setText("");
    box.setText("");
    EXPECT_EQ(log.events, QStringList({"change", "change"}));

    typeInto(&box, "xy");
    EXPECT_EQ(box.Text(), "xy");
    EXPECT_EQ(log.events.size(), 4);
}

TEST(TextBox, ChangeIsSynchronousAndHandlersMaySetTheTextAgain)
{
    TextBox box;
    QStringList seen;
    box.onChange = [&] {
        seen << box.Text();
        if (box.Text() == "31x") box.setText("31"); // nested change
    };
    box.setText("31x");
    EXPECT_EQ(seen, QStringList({"31x", "31"}));
    EXPECT_EQ(box.Text(), "31");
}

// A handler that refuses a change puts back the text the box held before it,
// typed or set in code, with the commas already gone.
TEST(TextBox, AHandlerCanPutBackTheTextHeldBeforeTheChange)
{
    TextBox box;
    box.setRemoveCommas();
    box.setText("50,000");
    QStringList previous;
    box.onChange = [&] {
        previous << box.previousText();
        if (box.Text().size() > 5) box.setText(box.previousText());
    };
    box.setText("500009876543");
    EXPECT_EQ(box.Text(), "50000");
    box.setCursorPosition(5);
    typeInto(&box, "12");
    EXPECT_EQ(box.Text(), "50000");
    EXPECT_EQ(previous, QStringList({"50000", "500009876543", "50000", "500001", "50000", "500002"}));
}

TEST(TextBox, CommaFilterRemovesTypedCommasAndKeepsTheCursor)
{
    TextBox box;
    box.setRemoveCommas();
    Log log;
    box.onChange = log.note("change");
    typeInto(&box, "1,500");
    EXPECT_EQ(box.Text(), "1500");
    EXPECT_EQ(log.events.size(), 4); // "1", "15", "150", "1500": the comma changed nothing
    box.setCursorPosition(2);
    typeInto(&box, ",9");
    EXPECT_EQ(box.Text(), "15900");
    EXPECT_EQ(box.cursorPosition(), 3);
    box.setText("2,000,000");
    EXPECT_EQ(box.Text(), "2000000");
    box.setText(",,,");
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(removeCommas("全角，は残る"), "全角，は残る");
}

TEST(TextBox, KeyDownReportsClassicKeyCodes)
{
    TextBox box;
    QList<int> keys;
    box.onKeyDown = [&](int k) { keys << k; };
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left),
                  int(Qt::Key_Right), int(Qt::Key_Escape), int(Qt::Key_Delete), int(Qt::Key_F1), int(Qt::Key_A)})
        pressKey(&box, k);
    EXPECT_EQ(keys, QList<int>({13, 13, 38, 40, 37, 39, 27, 46, 112, 65}));
}

TEST(TextBox, ATypedTextIsAppliedWhenComplete)
{
    // Each case types into a month box that shows " 3", then finishes as
    // given; the Change events must carry exactly the texts listed. A full
    // box waits for Enter like any other: the next key is the clerk's.
    enum class Finish { None, Enter, FocusMove, WindowDeactivated };
    struct Case {
        const char* name;
        bool clearFirst;
        const char* typed;
        Finish finish;
        QStringList changes;
    };
    const Case cases[] = {
        {"a full box waits", true, "12", Finish::None, {}},
        {"Enter takes a full box", true, "12", Finish::Enter, {"12"}},
        {"Enter takes one digit", true, "1", Finish::Enter, {"1"}},
        {"leaving the box takes it", true, "7", Finish::FocusMove, {"7"}},
        {"another window is no leaving", true, "7", Finish::WindowDeactivated, {}},
        {"leaving takes a full box", true, "12", Finish::FocusMove, {"12"}},
        {"a shown text retyped waits", false, "\b1", Finish::None, {}},
        {"typed back to the shown text", false, "\b3", Finish::Enter, {}},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* box = new TextBox(&window);
        box->setApplyWhenComplete(2);
        box->setText(" 3");
        QStringList changes;
        box->onChange = [&] { changes << box->Text(); };
        if (c.clearFirst) box->selectAll();
        else box->end(false);
        for (QChar ch : QString::fromUtf8(c.typed)) {
            if (ch == QLatin1Char('\b')) pressKey(box, Qt::Key_Backspace);
            else typeInto(box, QString(ch));
        }
        switch (c.finish) {
        case Finish::Enter: pressKey(box, Qt::Key_Return); break;
        case Finish::FocusMove: {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
            break;
        }
        case Finish::WindowDeactivated: {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(box, &out);
            break;
        }
        case Finish::None: break;
        }
        EXPECT_EQ(changes, c.changes) << c.name;
        if (!c.changes.isEmpty()) {
            // Once the text is taken, a further Enter fires nothing more.
            pressKey(box, Qt::Key_Return);
            EXPECT_EQ(changes, c.changes) << c.name << " (second Enter)";
        }
    }
}

TEST(TextBox, ATextSetInCodeIsAppliedAtOnceAndSettlesATypedOne)
{
    TextBox box;
    box.setApplyWhenComplete(4);
    QStringList changes;
    box.onChange = [&] { changes << box.Text(); };
    box.setText("20");
    EXPECT_EQ(changes, QStringList{"20"});
    box.selectAll();
    typeInto(&box, "7");
    EXPECT_EQ(changes, QStringList{"20"}); // typed, not complete
    box.setText("7");                       // the code shows the same text: reported now
    EXPECT_EQ(changes, (QStringList{"20", "7"}));
    pressKey(&box, Qt::Key_Return);
    EXPECT_EQ(changes, (QStringList{"20", "7"}));
}

// A number box whose window takes each Change (as every window does): what
// the clerk types key by key is taken whole when they are done with it
// (Enter "\n", the focus leaving "\t", the box hidden "\v"), as the one
// reading reads it, or refused with one message: the box then shows exactly
// what it held before the edit began (7), no Change fires and the value kept
// stays. Nothing is taken while the clerk types ("\b" is Backspace).
TEST(TextBox, ANumberBoxTakesAnEditWholeOrNotAtAll)
{
    const QString notNumber = notNumberMessage(kInt16Field), beyond = beyondFieldMessage(kInt16Field),
                  notWhole = notWholeMessage(kInt16Field);
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        double kept;
        QStringList messages;
    };
    const Case cases[] = {
        {u"１２３\n", u"123", 123, {}}, // taken: shown as the program writes it
        {u"－４５\n", u"-45", -45, {}},
        {u"ー５\n", u"-5", -5, {}},
        {u"ｰ5\t", u"-5", -5, {}},
        {u"-5\t", u"-5", -5, {}},
        {u"¥1,000\n", u"1000", 1000, {}},
        {u"12,345\v", u"12345", 12345, {}},
        {u"\b\n", u"", 0, {}},
        {u"32767\n", u"32767", 32767, {}},
        {u"3276", u"3276", 7, {}},        // not done yet: nothing taken
        {u"32768\n", u"7", 7, {beyond}}, // beyond the field, typed key by key
        {u"12a\n", u"7", 7, {notNumber}}, // a number, then a bad key
        {u"1 000\n", u"7", 7, {notNumber}},
        {u"7,5\n", u"7", 7, {notNumber}},
        {u"1,2,3\t", u"7", 7, {notNumber}},
        {u",5\n", u"7", 7, {notNumber}},
        {u"5,\v", u"7", 7, {notNumber}},
        {u"1,,000\n", u"7", 7, {notNumber}},
        {u"１．５\n", u"7", 7, {notWhole}},
        {u"1,000.5\n", u"7", 7, {notWhole}},
        {u"-\n", u"7", 7, {notNumber}},
        {u"¥\t", u"7", 7, {notNumber}},
        {u"0x\n", u"7", 7, {notNumber}},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        QWidget window;
        window.show();
        auto* box = new TextBox(&window);
        box->setNumberField(kInt16Field);
        box->setRemoveCommas(); // a number box takes no filter
        box->setText("7");
        box->show();
        double kept = 7;
        int changes = 0;
        box->onChange = [&] {
            ++changes;
            if (const std::optional<double> v = box->takeNumber()) kept = *v;
        };
        MsgBoxScript script;
        for (const QString& m : c.messages) script.expect(m, Msg::OK);
        box->selectAll();
        for (QChar ch : typed) {
            if (ch == QLatin1Char('\b')) pressKey(box, Qt::Key_Backspace);
            else if (ch == QLatin1Char('\n')) pressKey(box, Qt::Key_Return);
            else if (ch == QLatin1Char('\t')) {
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(box, &out);
            } else if (ch == QLatin1Char('\v')) box->hide();
            else typeInto(box, QString(ch));
        }
        script.verify();
        EXPECT_EQ(box->Text(), QString::fromUtf16(c.shown)) << typed.toStdString();
        EXPECT_EQ(kept, c.kept) << typed.toStdString();
        EXPECT_EQ(changes, c.messages.isEmpty() && kept != 7 ? 1 : 0) << typed.toStdString();
    }
}

// The closing day 31 typed over with "３２": refused at Enter, and the box and
// the day are 31 again, not the "３" typed first.
TEST(TextBox, ARefusedEditPutsBackWhatTheBoxHeldBeforeIt)
{
    QWidget window;
    auto* box = new TextBox(&window);
    box->setNumberField(kClosingDayField);
    box->setText("31");
    double day = 31;
    QStringList seen;
    box->onChange = [&] {
        seen << box->Text();
        if (const std::optional<double> v = box->takeNumber()) day = *v;
    };
    MsgBoxScript script;
    script.expect(beyondFieldMessage(kClosingDayField), Msg::OK);
    box->selectAll();
    typeInto(box, QStringLiteral("３"));
    EXPECT_EQ(day, 31) << "nothing taken key by key";
    typeInto(box, QStringLiteral("２"));
    pressKey(box, Qt::Key_Return);
    script.verify();
    EXPECT_EQ(box->Text(), "31");
    EXPECT_EQ(day, 31);
    EXPECT_TRUE(seen.isEmpty());
    // Set in code, the text is taken at once.
    box->setText("15");
    EXPECT_EQ(day, 15);
    EXPECT_EQ(seen, QStringList{"15"});
}

// A text set in code is taken as typed (refused when the window takes it),
// but a box the window does not take from keeps a stored value beyond the
// field; a typed text refused fires no Change; the text put back fires none.
TEST(TextBox, ANumberBoxRefusesOnlyWhatItsWindowTakes)
{
    TextBox box;
    box.setNumberField(FieldRange{1, 12, true});
    bool filling = true;
    QStringList changes;
    box.onChange = [&] {
        changes << box.Text();
        if (!filling) box.takeNumber();
    };
    box.setText("40");
    box.applyTyped();
    EXPECT_EQ(box.Text(), "40") << "a stored value shown as it is";
    filling = false;
    box.setText("3");
    MsgBoxScript script;
    script.expect(beyondFieldMessage(FieldRange{1, 12, true}), Msg::OK);
    script.expect(notNumberMessage(FieldRange{1, 12, true}), Msg::OK);
    box.setText("13");
    EXPECT_EQ(box.Text(), "3");
    int enters = 0;
    box.onKeyDown = [&](int key) { enters += key == 13; };
    box.selectAll();
    typeInto(&box, "x");
    EXPECT_EQ(changes, (QStringList{"40", "3", "13"})) << "typed: waits for Enter";
    pressKey(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), "3");
    EXPECT_EQ(changes, (QStringList{"40", "3", "13"})) << "refused before the window sees it";
    EXPECT_EQ(enters, 0) << "the Enter that brought the refusal does no more";
    script.verify();
    box.selectAll();
    typeInto(&box, "１１");
    pressKey(&box, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(changes, (QStringList{"40", "3", "13", "１１"}));
    EXPECT_EQ(box.takeNumber(), 11.0);
}

// A cell that may be left empty: blank is no value, anything else is read.
// A number box the clerk enters with a click has its figure selected, so
// the 1000 typed over a 0 is 1000 (not 10000); the second click places the
// caret (after Enter a click selects it again first). A text box keeps the
// caret where the click fell. Escape puts back
// the figure from before the edit, takes nothing and leaves the key to the
// window (its cancel button).
TEST(TextBox, ANumberBoxEnteredByAClickHasItsFigureSelected)
{
    QWidget window;
    auto* price = new TextBox(&window);
    auto* name = new TextBox(&window);
    price->setGeometry(10, 10, 100, 24);
    name->setGeometry(10, 40, 100, 24);
    price->setNumberField(kMoneyField);
    price->setText("0");
    name->setText("あいう");
    QStringList taken;
    price->onChange = [&] { taken << price->Text(); };
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    auto click = [](TextBox* b, int x) {
        const QPointF p(x, b->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, b->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, b->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        b->setFocus(Qt::MouseFocusReason);
        QApplication::sendEvent(b, &press);
        QApplication::sendEvent(b, &release);
    };
    name->setFocus(Qt::OtherFocusReason);
    click(price, 3);
    EXPECT_EQ(price->selectedText(), "0");
    typeInto(price, "1000");
    pressKey(price, Qt::Key_Return);
    EXPECT_EQ(taken, QStringList{"1000"});
    click(price, 3); // after the take, a click selects the figure again
    EXPECT_EQ(price->selectedText(), "1000");
    click(price, 3); // the second click places the caret before the figure
    EXPECT_FALSE(price->hasSelectedText());
    typeInto(price, "2");
    EXPECT_EQ(price->Text(), "21000");

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(price, &escape);
    EXPECT_EQ(price->Text(), "1000");
    EXPECT_EQ(price->selectedText(), "1000");
    EXPECT_FALSE(escape.isAccepted()); // the window has it too
    pressKey(price, Qt::Key_Return);
    EXPECT_EQ(taken, QStringList{"1000"});

    click(name, 3);
    EXPECT_FALSE(name->hasSelectedText());
}

namespace {

// A window made the active one, so focus moves in it are the application's.
void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

} // namespace

// However the focus comes to a number box, its figure is selected, so what
// the clerk types replaces it; entered by a click, the press selects it
// (above); a popup closing gives back a focus the box never lost. A text
// box is left as Qt leaves it.
TEST(TextBox, ANumberBoxSelectsItsFigureHoweverTheFocusComes)
{
    QWidget window;
    auto* other = new TextBox(&window);
    auto* day = new TextBox(&window);
    auto* name = new TextBox(&window);
    day->setNumberField(kClosingDayField);
    day->setText("20");
    name->setText("あいう");
    activate(window);
    struct Case {
        Qt::FocusReason reason;
        bool selected;
    };
    const Case cases[] = {{Qt::TabFocusReason, true},          {Qt::BacktabFocusReason, true},
                          {Qt::OtherFocusReason, true},        {Qt::ActiveWindowFocusReason, true},
                          {Qt::ShortcutFocusReason, true},     {Qt::MouseFocusReason, false},
                          {Qt::PopupFocusReason, false}};
    for (const Case& c : cases) {
        other->setFocus(Qt::OtherFocusReason);
        day->setCursorPosition(2);
        day->setFocus(c.reason);
        ASSERT_TRUE(day->hasFocus());
        EXPECT_EQ(day->selectedText(), c.selected ? "20" : "") << c.reason;
    }
    other->setFocus(Qt::OtherFocusReason);
    name->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(name->hasSelectedText());
}

// A figure the program sets while the clerk is in a number box (a spin
// clicked beside it, the window computing it anew or putting it back) is
// selected as on entering, wherever he had left the caret, so the keys
// typed next replace it instead of being appended to it. A text box is left
// as Qt leaves it.
TEST(TextBox, AFigureTheProgramSetsWhileTheClerkIsInTheBoxIsSelected)
{
    QWidget window;
    auto* amount = new TextBox(&window);
    auto* name = new TextBox(&window);
    amount->setNumberField(kMoneyField);
    amount->setText("100");
    double kept = 100;
    amount->onChange = [&] {
        if (const std::optional<double> v = amount->takeNumber()) kept = *v;
    };
    activate(window);
    amount->setFocus(Qt::TabFocusReason);
    for (const char* set : {"250", "", "-40"}) {
        SCOPED_TRACE(set);
        amount->setCursorPosition(1); // the clerk placed the caret
        amount->setText(set);
        EXPECT_EQ(amount->selectedText(), set);
        typeInto(amount, "3");
        pressKey(amount, Qt::Key_Return);
        EXPECT_EQ(amount->Text(), "3");
        EXPECT_EQ(kept, 3);
    }
    name->setFocus(Qt::OtherFocusReason);
    name->setText("あいう");
    EXPECT_FALSE(name->hasSelectedText());
}

// A figure refused as the focus leaves the box (Tab, Shift+Tab, the
// program, a click elsewhere) keeps the focus in the box, its old figure
// selected, so the "2" typed after the message is the day's, not appended
// to the next box; the focus put back moves no GotFocus or LostFocus.
TEST(TextBox, ARefusalAsTheFocusLeavesKeepsTheFocusInTheRefusedBox)
{
    QWidget window;
    auto* day = new TextBox(&window);
    auto* offset = new TextBox(&window);
    auto* button = new QPushButton("OK", &window);
    day->setGeometry(0, 0, 60, 24);
    offset->setGeometry(0, 30, 60, 24);
    button->setGeometry(0, 60, 60, 24);
    QStringList log;
    double kept = 0;
    for (TextBox* b : {day, offset}) {
        b->setNumberField(kClosingDayField);
        const QString n = b == day ? "day" : "offset";
        b->onGotFocus = [&log, n] { log << n + ".Got"; };
        b->onLostFocus = [&log, n] { log << n + ".Lost"; };
    }
    day->onChange = [&] {
        if (const std::optional<double> v = day->takeNumber()) kept = *v;
    };
    activate(window);
    const std::function<void()> leave[] = {
        [&] { pressKey(day, Qt::Key_Tab); },
        [&] { QKeyEvent k(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier); QApplication::sendEvent(day, &k); },
        [&] { offset->setFocus(); },
        [&] { button->setFocus(Qt::MouseFocusReason); },
    };
    int way = 0;
    for (const auto& away : leave) {
        SCOPED_TRACE(way++);
        day->setText("20");
        offset->setText("1");
        kept = 20;
        day->setFocus(Qt::TabFocusReason);
        log.clear();
        typeInto(day, "45");
        {
            MsgBoxScript s;
            s.expect(beyondFieldMessage(kClosingDayField), Msg::OK);
            away();
        }
        EXPECT_EQ(QApplication::focusWidget(), day);
        EXPECT_EQ(day->selectedText(), "20");
        EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
        typeInto(QApplication::focusWidget(), "2");
        pressKey(day, Qt::Key_Tab);
        EXPECT_EQ(kept, 2);
        EXPECT_EQ(day->Text(), "2");
        EXPECT_EQ(offset->Text(), "1");
        EXPECT_EQ(QApplication::focusWidget(), offset);
        EXPECT_EQ(offset->selectedText(), "1");
        EXPECT_EQ(log, (QStringList{"day.Lost", "offset.Got"}));
    }
}

// A click that takes the focus from a box whose figure is then refused does
// nothing more: the button clicked does not act (its window would act on the
// figure put back). The clerk's next click acts as ever.
TEST(TextBox, TheClickThatBroughtARefusalDoesNothingMore)
{
    QWidget window;
    auto* day = new TextBox(&window);
    auto* button = new QPushButton("OK", &window);
    day->setGeometry(0, 0, 60, 24);
    button->setGeometry(0, 30, 60, 24);
    day->setNumberField(kClosingDayField);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    activate(window);
    day->setText("20");
    day->setFocus(Qt::TabFocusReason);
    typeInto(day, "45");
    {
        MsgBoxScript s;
        s.expect(beyondFieldMessage(kClosingDayField), Msg::OK);
        clickButton(button);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_FALSE(button->isDown());
    MsgBoxScript none;
    clickButton(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(day->Text(), "20");
}

// A figure taken as typed shows as the program writes it: half-width, no
// grouping, no sign for zero; an empty box stays empty, and a figure the
// window shows itself in its Change stays as the window wrote it.
TEST(TextBox, AFigureTakenShowsAsTheProgramWritesIt)
{
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
    };
    const Case cases[] = {{u"１０", u"10"},   {u"３０００", u"3000"}, {u"¥1,234", u"1234"}, {u"－５", u"-5"},
                          {u"ー０", u"0"},     {u"7.", u"7"},         {u"１．５０", u"1.5"}, {u"\u3000", u"\u3000"},
                          {u"+12", u"12"},     {u"12", u"12"}};
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        TextBox box;
        box.setNumberField(kMoneyField);
        box.setText("8");
        box.onChange = [&] { box.takeNumber(); };
        box.selectAll();
        typeInto(&box, typed);
        pressKey(&box, Qt::Key_Return);
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.shown)) << typed.toStdString();
        // Escape after the take: nothing to put back, the figure stays.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.shown)) << typed.toStdString();
    }
    TextBox box;
    box.setNumberField(kMoneyField);
    box.onChange = [&] {
        if (const std::optional<double> v = box.takeNumber()) box.setText(Format(*v, "###,###"));
    };
    typeInto(&box, QStringLiteral("１２３４"));
    pressKey(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), "1,234");
}

// A figure retyped as the box held it, however written, is no edit: no
// Change fires and the box shows what it held; another figure, or 0 over a
// blank box (two entries), is one.
TEST(TextBox, AFigureRetypedAsTheBoxHeldItIsNoEdit)
{
    struct Case {
        const char16_t* held;
        const char16_t* typed;
        bool edit;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"1,000", u"1000", false, u"1,000"},       {u"1,000", u"１，０００", false, u"1,000"},
        {u"1,000", u"¥1,000.0", false, u"1,000"},   {u"-5", u"ー５", false, u"-5"},
        {u"", u"　", false, u""},               {u"7.5", u"7.50", false, u"7.5"},
        {u"1,000", u"1001", true, u"1001"},         {u"", u"0", true, u"0"},
        {u"0", u"", true, u""},                   {u"7.5", u"7.49", true, u"7.49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        TextBox box;
        box.setNumberField(kMoneyField);
        box.setText(QString::fromUtf16(c.held));
        int changes = 0;
        box.onChange = [&] {
            ++changes;
            box.takeNumber();
        };
        box.selectAll();
        for (QChar ch : QString::fromUtf16(c.typed)) {
            if (ch == QLatin1Char('\b')) pressKey(&box, Qt::Key_Backspace);
            else typeInto(&box, QString(ch));
        }
        pressKey(&box, Qt::Key_Return);
        EXPECT_EQ(changes, c.edit ? 1 : 0);
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.shown));
    }
}

TEST(TextBox, ABlankEntryIsNoValue)
{
    TextBox box;
    box.setNumberField(kInt32Field);
    box.setText("5");
    EXPECT_EQ(box.takeEntry(), std::optional<TypedEntry>(TypedEntry{5.0}));
    box.setText("\u3000");
    EXPECT_EQ(box.takeEntry(), std::optional<TypedEntry>(TypedEntry{}));
    EXPECT_EQ(box.takeNumber(), 0.0);
}

TEST(TextBox, ArrayHandlersGetTheIndex)
{
    TextBox a, b, c;
    std::array<TextBox*, 4> Text1{&a, &b, nullptr, &c};
    QList<int> changed;
    QList<QPair<int, int>> keys;
    bindArray(Text1, &TextBox::onChange, [&](int i) { changed << i; });
    bindArray(Text1, &TextBox::onKeyDown, [&](int i, int k) { keys << qMakePair(i, k); });
    c.setText("x");
    a.setText("y");
    pressKey(&b, Qt::Key_Return);
    EXPECT_EQ(changed, QList<int>({3, 0}));
    EXPECT_EQ(keys, (QList<QPair<int, int>>{{1, 13}}));
}

TEST(MemoBox, LineBreaksAreCRLFAndChangeFiresOnce)
{
    MemoBox memo;
    memo.setRemoveCommas();
    Log log;
    memo.onChange = log.note("change");
    memo.setText("一行目\r\n二,行目\r三行目");
    EXPECT_EQ(memo.Text(), "一行目\r\n二行目\r\n三行目");
    memo.setText("一行目\n二行目\n三行目");
    EXPECT_EQ(log.events.size(), 1);
}

TEST(ComboBox, ListStyleClicksOnEveryRealSelectionChange)
{
    ComboBox combo;
    Log log;
    combo.onClick = log.note("click");
    combo.onChange = log.note("change");
    combo.AddItem("a");
    combo.AddItem("b");
    combo.AddItem("c");
    EXPECT_EQ(combo.ListIndex(), -1) << "adding items chooses nothing";
    EXPECT_EQ(combo.Text(), "");
    combo.setListIndex(1);
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), "b");
    combo.setText("c");
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.setText("none");
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.setListIndex(-1);
    combo.setListIndex(7); // out of range: ignored
    EXPECT_EQ(log.events, QStringList({"click", "click", "click"}));

    combo.setListIndex(0);
    pressKey(&combo, Qt::Key_Down); // the user moves the choice
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(log.events.size(), 5);
}

TEST(ComboBox, RemovingAndClearingFireNoClick)
{
    ComboBox combo;
    Log log;
    combo.onClick = log.note("click");
    for (const char* s : {"a", "b", "c", "d"}) combo.AddItem(s);
    combo.setListIndex(2);
    combo.RemoveItem(0);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "c");
    combo.AddItem("z", 0);
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.Text(), "c");
    combo.RemoveItem(2);
    EXPECT_EQ(combo.ListIndex(), -1);
    combo.setItemData(0, 4711);
    EXPECT_EQ(combo.ItemData(0), 4711);
    combo.Clear();
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(log.events, QStringList({"click"}));
}

TEST(ComboBox, EditableStyleTypingChangesChoosingClicks)
{
    ComboBox combo;
    combo.setEditable(true);
    combo.setRemoveCommas();
    Log log;
    combo.onClick = log.note("click");
    combo.onChange = log.note("change");
    combo.AddItem("東京");
    combo.AddItem("大阪");
    EXPECT_EQ(combo.Text(), "");
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), "大阪");
    EXPECT_EQ(log.events, QStringList({"click"}));

    typeInto(combo.lineEdit(), "x,");
    EXPECT_EQ(combo.Text(), "大阪x");
    EXPECT_EQ(combo.ListIndex(), -1) << "a typed text that is no item chooses nothing";
    EXPECT_EQ(log.events, QStringList({"click", "change"}));

    combo.setListIndex(1); // the same item again, now a real change
    EXPECT_EQ(combo.Text(), "大阪");
    combo.setText("新宿");
    combo.setText("新宿");
    EXPECT_EQ(log.events, QStringList({"click", "change", "click", "change"}));

    // Keys come to the combo, which passes them to its text.
    QList<int> keys;
    combo.onKeyDown = [&](int k) { keys << k; };
    pressKey(&combo, Qt::Key_Return);
    typeInto(&combo, "!");
    EXPECT_EQ(keys, QList<int>({13}));
    EXPECT_EQ(combo.Text(), "新宿!");
    EXPECT_EQ(log.events.last(), "change");
}

// An item not offered is listed, greyed, and never chosen: the arrows, Home
// and End, a letter and the wheel pass over it, a click on it in the open
// list takes nothing, and code choosing it changes nothing.
TEST(ComboBox, AnItemNotOfferedIsNeverChosen)
{
    QWidget window;
    window.resize(240, 200);
    auto* combo = new ComboBox(&window);
    combo->setGeometry(10, 10, 200, 24);
    for (const char* item : {"本店", ".隠し店", "二号店", "Zz"}) combo->AddItem(item);
    combo->setItemOffered(1, false, QStringLiteral("使用できません"));
    combo->setItemOffered(3, false);
    EXPECT_FALSE(combo->ItemOffered(1));
    EXPECT_TRUE(combo->ItemOffered(2));
    EXPECT_EQ(combo->itemData(1, Qt::ToolTipRole).toString(), "使用できません");
    QStringList clicks;
    combo->onClick = [&] { clicks << combo->Text(); };
    activate(window);
    combo->setFocus();

    combo->setListIndex(1);
    EXPECT_EQ(combo->ListIndex(), -1);
    combo->setListIndex(0);
    pressKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 2);
    pressKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 2);
    pressKey(combo, Qt::Key_Up);
    EXPECT_EQ(combo->ListIndex(), 0);
    pressKey(combo, Qt::Key_End);
    EXPECT_EQ(combo->ListIndex(), 2);
    typeInto(combo, "Z");
    EXPECT_EQ(combo->ListIndex(), 2);
    turnWheel(combo, 1);
    EXPECT_EQ(combo->ListIndex(), 0);
    turnWheel(combo, -1);
    EXPECT_EQ(combo->ListIndex(), 2);

    static_cast<QComboBox*>(combo)->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
    QApplication::processEvents();
    EXPECT_EQ(combo->ListIndex(), 2);
    combo->hidePopup();
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(clicks, QStringList({"本店", "二号店", "本店", "二号店", "本店", "二号店"}));
}

TEST(ListBox, ClickOnRealSelectionChanges)
{
    ListBox list;
    Log log;
    list.onClick = log.note("click");
    for (const char* s : {"a", "b", "c"}) list.AddItem(s);
    EXPECT_EQ(list.ListIndex(), -1);
    list.setListIndex(0);
    list.setListIndex(0);
    list.setListIndex(2);
    EXPECT_EQ(list.Text(), "c");
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), "c");
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(log.events.size(), 2);
    list.setCurrentRow(0); // as the user's choice does
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(log.events.size(), 3);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(log.events.size(), 3);
}

// A list entered by Tab or by the program's focus chooses nothing (its
// first entry marked, no Click): the clerk chooses, by the first arrow
// (Down the first entry, Up the last), by Space or by a click, and the entry
// chosen shows chosen; a Ctrl+click keeps it chosen.
TEST(ListBox, TheFocusChoosesNothingTheClerkChooses)
{
    QWidget window;
    window.resize(240, 200);
    auto* before = new QPushButton("before", &window);
    auto* list = new ListBox(&window);
    before->setGeometry(10, 10, 100, 24);
    list->setGeometry(10, 40, 200, 120);
    for (const char* s : {"a", "b", "c"}) list->AddItem(s);
    QList<int> clicks;
    list->onClick = [&] { clicks << list->ListIndex(); };
    activate(window);
    // A click on entry r, the modifiers held as given.
    const auto clickRow = [list](int r, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at(list->visualItemRect(list->item(r)).center());
        const QPointF global(list->viewport()->mapToGlobal(at));
        list->setFocus(Qt::MouseFocusReason);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, mods);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(list->viewport(), &press);
        QApplication::sendEvent(list->viewport(), &release);
    };
    const auto chosenRows = [list] {
        QList<int> rows;
        for (const QListWidgetItem* it : list->selectedItems()) rows << list->row(it);
        return rows;
    };
    struct Case {
        const char* how;
        std::function<void()> choose;
        int chosen;
    };
    const Case cases[] = {
        {"Down", [&] { pressKey(list, Qt::Key_Down); }, 0},
        {"Up", [&] { pressKey(list, Qt::Key_Up); }, 2}, // the last entry, as a picker's list starts
        {"Space",
         [&] {
             QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             QApplication::sendEvent(list, &space);
         },
         0},
        {"a click", [&] { clickRow(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        list->setListIndex(-1);
        clicks.clear();
        for (bool byTab : {true, false}) {
            before->setFocus();
            if (byTab) pressKey(before, Qt::Key_Tab);
            else list->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), list);
            EXPECT_EQ(list->ListIndex(), -1);
            EXPECT_TRUE(chosenRows().isEmpty());
            EXPECT_TRUE(clicks.isEmpty());
        }
        EXPECT_EQ(list->currentRow(), 0); // marked where the keys start
        c.choose();
        EXPECT_EQ(list->ListIndex(), c.chosen);
        EXPECT_EQ(chosenRows(), QList<int>{c.chosen});
        EXPECT_EQ(clicks, QList<int>{c.chosen});
    }
    pressKey(list, Qt::Key_Down); // on from the entry chosen
    EXPECT_EQ(list->ListIndex(), 2);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(chosenRows(), QList<int>{2});
}

// The entry chosen (by the program too), chosen again by the clerk, is a
// choice: a click on it, Space on it, or a moving key that stays on it (the
// only entry, the first, the last) fires Click once more; a move to another
// entry fires it once, a double click on the chosen entry once before its
// DblClick.
TEST(ListBox, TheEntryChosenChosenAgainIsAChoice)
{
    QWidget window;
    window.resize(240, 200);
    auto* list = new ListBox(&window);
    list->setGeometry(10, 10, 200, 150);
    QStringList events;
    list->onClick = [&] { events << QStringLiteral("click %1").arg(list->ListIndex()); };
    list->onDblClick = [&] { events << QStringLiteral("dbl %1").arg(list->ListIndex()); };
    activate(window);
    const auto mouseOn = [list](int r, QEvent::Type type) {
        const QPointF at(list->visualItemRect(list->item(r)).center());
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    };
    const auto clickRow = [&](int r) {
        list->setFocus(Qt::MouseFocusReason);
        mouseOn(r, QEvent::MouseButtonPress);
        mouseOn(r, QEvent::MouseButtonRelease);
    };
    const auto space = [list] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(list, &e);
    };
    struct Case {
        const char* how;
        QStringList entries;
        int chosen;
        std::function<void()> act;
        QStringList fired;
    };
    const Case cases[] = {
        {"a click on the only entry", {"通常"}, 0, [&] { clickRow(0); }, {"click 0"}},
        {"Space on the only entry", {"通常"}, 0, space, {"click 0"}},
        {"Down on the only entry", {"通常"}, 0, [&] { pressKey(list, Qt::Key_Down); }, {"click 0"}},
        {"Up on the first", {"a", "b", "c"}, 0, [&] { pressKey(list, Qt::Key_Up); }, {"click 0"}},
        {"Home on the first", {"a", "b", "c"}, 0, [&] { pressKey(list, Qt::Key_Home); }, {"click 0"}},
        {"End on the last", {"a", "b", "c"}, 2, [&] { pressKey(list, Qt::Key_End); }, {"click 2"}},
        {"a click on another", {"a", "b", "c"}, 0, [&] { clickRow(2); }, {"click 2"}},
        {"Down to another", {"a", "b", "c"}, 0, [&] { pressKey(list, Qt::Key_Down); }, {"click 1"}},
        {"a double click on the chosen",
         {"a", "b", "c"},
         1,
         [&] {
             clickRow(1);
             mouseOn(1, QEvent::MouseButtonDblClick);
             mouseOn(1, QEvent::MouseButtonRelease);
         },
         {"click 1", "dbl 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        list->Clear();
        for (const QString& e : c.entries) list->AddItem(e);
        list->setListIndex(c.chosen); // as a window chooses for the clerk
        list->setFocus(Qt::TabFocusReason);
        events.clear();
        c.act();
        EXPECT_EQ(events, c.fired);
    }
}

TEST(CheckBox, ClickOnValueChangeOnly)
{
    CheckBox chk("x");
    Log log;
    chk.onClick = log.note("click");
    chk.setValue(1);
    chk.setValue(1);
    EXPECT_EQ(chk.Value(), 1);
    chk.setValue(0);
    chk.setValue(0);
    EXPECT_EQ(log.events.size(), 2);
    chk.click(); // the user
    EXPECT_EQ(chk.Value(), 1);
    chk.setValue(2);
    chk.click();
    EXPECT_EQ(chk.Value(), 1) << "a click on grey checks";
    EXPECT_EQ(log.events.size(), 5);
}

TEST(OptionButton, ClickWhenSelectedNotWhenDeselected)
{
    QWidget frame;
    OptionButton a("a", &frame), b("b", &frame);
    QStringList log;
    a.onClick = [&] { log << "a"; };
    b.onClick = [&] { log << "b"; };
    a.setValue(true);
    a.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    a.click();
    EXPECT_EQ(log, QStringList({"a", "b", "a"}));
    a.setValue(false); // none selected
    EXPECT_FALSE(a.Value());
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(log.size(), 3);
    b.click();
    EXPECT_EQ(log, QStringList({"a", "b", "a", "b"}));
}

// A frame inside another holds a group of its own: a selected button of the
// outer group clicked again stays selected, and choosing in one group leaves
// the other's choice alone. A button laid into a frame after it was made
// joins that frame's group.
TEST(OptionButton, ASelectedOptionClickedAgainStaysSelected)
{
    QWidget outer;
    OptionButton a("a", &outer), b("b", &outer);
    QWidget inner(&outer);
    OptionButton x("x", &inner), y("y", &inner);
    OptionButton late("late");
    late.setParent(&outer);
    QStringList log;
    a.onClick = [&] { log << "a"; };
    b.onClick = [&] { log << "b"; };
    x.setValue(true);
    b.setValue(true);
    log.clear();
    b.click();
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(x.Value());
    EXPECT_TRUE(log.isEmpty()) << "no Click: nothing changed";
    y.click();
    EXPECT_TRUE(y.Value());
    EXPECT_FALSE(x.Value());
    EXPECT_TRUE(b.Value());
    a.click();
    a.click();
    EXPECT_TRUE(a.Value());
    EXPECT_FALSE(b.Value());
    EXPECT_TRUE(y.Value());
    EXPECT_EQ(log, QStringList({"a"}));
    late.click();
    EXPECT_TRUE(late.Value());
    EXPECT_FALSE(a.Value());
}

TEST(Controls, FocusEventsOnlyForMovesBetweenControls)
{
    struct Case { Qt::FocusReason reason; int events; };
    const Case cases[] = {{Qt::MouseFocusReason, 2},        {Qt::TabFocusReason, 2},
                          {Qt::OtherFocusReason, 2},        {Qt::ActiveWindowFocusReason, 0},
                          {Qt::PopupFocusReason, 0}};
    for (const Case& c : cases) {
        TextBox box;
        ComboBox combo;
        int n = 0;
        box.onGotFocus = box.onLostFocus = combo.onGotFocus = combo.onLostFocus = [&] { ++n; };
        QFocusEvent in(QEvent::FocusIn, c.reason), out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&box, &in);
        QApplication::sendEvent(&box, &out);
        EXPECT_EQ(n, c.events) << c.reason;
        n = 0;
        QApplication::sendEvent(&combo, &in);
        QApplication::sendEvent(&combo, &out);
        EXPECT_EQ(n, c.events) << c.reason;
    }
}

TEST(Controls, TextBoxAndLabelClicks)
{
    TextBox box;
    Label label("x");
    box.resize(80, 20);
    label.resize(80, 20);
    int clicks = 0;
    box.onClick = label.onClick = [&] { ++clicks; };
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&label)}) {
        const QPointF p(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    EXPECT_EQ(clicks, 2);
}

// A label that shows figures keeps them whole: a text wider than its room
// is painted smaller, inside the label; a text with room keeps the label's
// font. In a layout it takes less than its text's width where there is no
// more room.
TEST(Controls, FitTextLabelShowsItsFigureWhole)
{
    QWidget window;
    Label label(QString(), &window);
    label.setFrameShape(QFrame::Panel);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setGeometry(0, 0, 60, 22);
    window.resize(100, 40);
    window.show();
    const QFont own = label.font();
    const auto inkRight = [&] {
        const QImage img = label.grab().toImage();
        int right = -1;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < img.width() - 2; ++x)
                if (img.pixelColor(x, y).lightness() < 60) right = std::max(right, x);
        return right;
    };
    const QString figure = QStringLiteral("-2,147,483,648");
    label.setText(figure);
    EXPECT_GT(QFontMetrics(own).horizontalAdvance(figure), label.textRoom().width());
    EXPECT_EQ(label.shownFont(), own); // FitText is off by default

    label.setFitText(true);
    const QFont shown = label.shownFont();
    EXPECT_LT(shown.pointSizeF(), own.pointSizeF());
    EXPECT_LE(QFontMetrics(shown, &label).horizontalAdvance(figure), label.textRoom().width());
    EXPECT_EQ(label.font(), own);
    const int right = inkRight();
    EXPECT_GT(right, 0);
    EXPECT_LE(right, label.textRoom().right());

    label.setText(QStringLiteral("12"));
    EXPECT_EQ(label.shownFont(), own);

    label.setText(figure);
    EXPECT_LT(label.minimumSizeHint().width(), QFontMetrics(own).horizontalAdvance(figure));
    EXPECT_GE(label.sizeHint().width(), QFontMetrics(own).horizontalAdvance(figure));
}

// A box that shows figures shows them whole while the clerk is not typing in
// it; typing, it keeps its own font (and scrolls as a box does).
TEST(Controls, FitTextBoxShowsItsFigureWholeUnlessTyping)
{
    QWidget window;
    TextBox box(&window);
    box.setGeometry(0, 0, 60, 24);
    window.resize(100, 60);
    window.show();
    const QFont own = box.font();
    const QString figure = QStringLiteral("-2147483648");
    const auto fits = [&] { return QFontMetrics(box.font(), &box).horizontalAdvance(figure) <= box.textRoom().width(); };
    box.setText(figure);
    EXPECT_FALSE(fits()); // FitText is off by default

    box.setFitText(true);
    EXPECT_TRUE(fits());
    EXPECT_LT(box.font().pointSizeF(), own.pointSizeF());
    EXPECT_EQ(box.ownFont(), own);
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(box.font(), own);
    box.setText(figure);
    EXPECT_TRUE(fits());

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(box.font(), own);
    box.setText(figure + QStringLiteral("0"));
    EXPECT_EQ(box.font(), own);
    QApplication::sendEvent(&box, &out);
    EXPECT_LE(QFontMetrics(box.font(), &box).horizontalAdvance(box.text()), box.textRoom().width());
    box.setText(figure);
    EXPECT_TRUE(fits());
    box.resize(40, 24);
    EXPECT_TRUE(fits());
}

// The wheel changes only what has the focus: a picker (editable or not), a
// list, a spin bar or a spin box the clerk is not in is left as it was (no
// Click, no Change) and the focus stays where the clerk is, though Qt would
// give a picker or a spin box the focus on a turn over it.
TEST(Controls, TheWheelChangesOnlyWhatHasTheFocus)
{
    QWidget window;
    window.resize(300, 400);
    auto* box = new TextBox(&window);
    auto* combo = new ComboBox(&window);
    auto* typed = new ComboBox(&window);
    auto* list = new ListBox(&window);
    auto* bar = new SpinBar(0, 100, &window);
    auto* spin = new QSpinBox(&window);
    auto* tabs = new TabStrip(&window);
    for (const char* page : {"一", "二", "三"}) tabs->addTab(QString::fromUtf8(page));
    typed->setEditable(true);
    for (const char* item : {"a", "b", "c"}) {
        combo->AddItem(item);
        typed->AddItem(item);
        list->AddItem(item);
    }
    combo->setListIndex(0);
    typed->setListIndex(0);
    list->setListIndex(0);
    bar->setValue(50);
    spin->setValue(50);
    int y = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{box, combo, typed, list, bar, spin, tabs}) {
        w->setGeometry(10, y, 200, w == list ? 60 : 24);
        y += w->height() + 8;
    }
    QStringList log;
    combo->onClick = [&] { log << "combo"; };
    typed->onClick = [&] { log << "typed"; };
    typed->onChange = [&] { log << "typed"; };
    list->onClick = [&] { log << "list"; };
    bar->onChange = [&] { log << "bar"; };
    tabs->onClick = [&] { log << "tabs"; };
    activate(window);
    box->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{combo, typed, typed->lineEdit(), list, bar, spin, tabs}) {
        turnWheel(w);
        EXPECT_EQ(QApplication::focusWidget(), box) << w->metaObject()->className();
    }
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(typed->Text(), "a");
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(bar->Value(), 50);
    EXPECT_EQ(spin->value(), 50);
    EXPECT_EQ(tabs->SelectedItem(), 1);
    EXPECT_TRUE(log.isEmpty());
    // In it, the clerk turns it.
    combo->setFocus();
    turnWheel(combo);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(log, QStringList{"combo"});
    spin->setFocus();
    turnWheel(spin);
    EXPECT_NE(spin->value(), 50);
}

// A picker over a cell moves its highlight by the wheel as by an arrow and
// takes nothing: Escape puts the choice back and closes it; Enter (or the
// focus leaving) takes what the wheel showed.
TEST(ComboBox, ACellPickerTakesAWheelTurnOnlyWhenTheClerkIsDone)
{
    QWidget window;
    window.resize(200, 100);
    auto* home = new TextBox(&window);
    auto* picker = new ComboBox(&window);
    for (const char* item : {"振込", "手渡", "現金"}) picker->AddItem(item);
    picker->setListIndex(0);
    QStringList log;
    picker->onClick = [&] { log << picker->Text(); };
    activate(window);
    home->setFocus();
    openCellEditor(picker, QRect(10, 10, 80, 24));
    ASSERT_EQ(QApplication::focusWidget(), picker);
    turnWheel(picker);
    EXPECT_EQ(picker->currentText(), "手渡");
    EXPECT_EQ(picker->ListIndex(), 0);
    EXPECT_TRUE(log.isEmpty());
    pressKey(picker, Qt::Key_Escape);
    EXPECT_EQ(picker->currentText(), "振込");
    EXPECT_EQ(picker->ListIndex(), 0);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(log.isEmpty());

    openCellEditor(picker, QRect(10, 10, 80, 24));
    turnWheel(picker);
    turnWheel(picker);
    EXPECT_TRUE(log.isEmpty());
    pressKey(picker, Qt::Key_Return);
    EXPECT_EQ(log, QStringList{"現金"});
    EXPECT_EQ(picker->ListIndex(), 2);
}

// A panel over a window: a press and a release on the panel, or on a label
// inside it, reach the window as MouseDown and MouseUp with the button, the
// keys held and the place in twips from the panel's corner; a button inside
// keeps its own click, and the panel hears nothing of it.
TEST(PictureBoxTest, HandsTheWindowTheMouseOnItAndOnItsLabels)
{
    PictureBox panel;
    panel.setGeometry(0, 0, 300, 200);
    auto* label = new QLabel(QStringLiteral("ドラッグすると移動します"), &panel);
    label->setGeometry(20, 10, 200, 20);
    auto* button = new QPushButton(QStringLiteral("非表示"), &panel);
    button->setGeometry(20, 100, 80, 30);
    panel.show();
    QStringList heard;
    auto note = [&heard](const char* what) {
        return [&heard, what](int b, int s, double x, double y) { heard << QString("%1 %2 %3 %4,%5").arg(what).arg(b).arg(s).arg(x).arg(y); };
    };
    panel.onMouseDown = note("down");
    panel.onMouseUp = note("up");
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto mouse = [](QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers keys) {
        QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), b, t == QEvent::MouseButtonPress ? b : Qt::NoButton,
                      keys);
        QApplication::sendEvent(w, &e);
    };
    mouse(label, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::ShiftModifier);
    mouse(label, QEvent::MouseButtonRelease, QPoint(45, 25), Qt::RightButton, Qt::ShiftModifier);
    mouse(&panel, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton, Qt::ControlModifier);
    mouse(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::NoModifier);
    mouse(button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoModifier);
    const double x = pixelsToTwipsX(1), y = pixelsToTwipsY(1);
    EXPECT_EQ(heard, (QStringList{QString("down 2 1 %1,%2").arg(25 * x).arg(15 * y),
                                  QString("up 2 1 %1,%2").arg(65 * x).arg(35 * y),
                                  QString("down 1 2 %1,%2").arg(200 * x).arg(150 * y)}));
    EXPECT_EQ(clicks, 1);
}
