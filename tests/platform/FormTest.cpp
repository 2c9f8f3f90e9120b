#include "CellEditor.h"
#include "Controls.h"
#include "FieldRange.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "QtPrinters.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// A form whose lifecycle steps are logged and scriptable.
class LogForm : public Form {
public:
    explicit LogForm(QString name, QStringList* log)
        : m_name(std::move(name)), m_log(log)
    {
    }
    std::function<void()> onLoad, onActivate;
    bool cancelClose = false;

protected:
    void Form_Load() override
    {
        *m_log << m_name + ".Load";
        if (onLoad) onLoad();
    }
    void Form_Activate() override
    {
        *m_log << m_name + ".Activate";
        if (onActivate) onActivate();
    }
    void Form_QueryUnload(bool& cancel) override
    {
        *m_log << m_name + ".QueryUnload";
        cancel = cancelClose;
    }

private:
    QString m_name;
    QStringList* m_log;
};

class LogMain : public MainForm {
public:
    explicit LogMain(QStringList* log)
        : m_log(log)
    {
    }
    std::function<void()> onActivate;
    bool cancelClose = false;

protected:
    void Form_Load() override { *m_log << "main.Load"; }
    void Form_Activate() override
    {
        *m_log << "main.Activate";
        if (onActivate) onActivate();
    }
    void Form_QueryUnload(bool& cancel) override
    {
        *m_log << "main.QueryUnload";
        cancel = cancelClose;
    }

private:
    QStringList* m_log;
};

// Runs `fn` once the event loop of the modal form runs.
void later(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

} // namespace

TEST(Form, LoadActivateAndUnloadInOrder)
{
    QStringList log;
    LogForm f("f", &log);
    bool visibleWhileOpen = false;
    later([&] {
        visibleWhileOpen = f.isVisible() && QApplication::activeModalWidget() == &f;
        EXPECT_TRUE(f.Unload());
    });
    EXPECT_TRUE(f.showModal());
    EXPECT_TRUE(visibleWhileOpen);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(log, QStringList({"f.Load", "f.Activate", "f.QueryUnload"}));

    // Opened again, it loads again.
    later([&] { f.Unload(); });
    EXPECT_TRUE(f.showModal());
    EXPECT_EQ(log.count("f.Load"), 2);
}

TEST(Form, ALoadThatUnloadsMakesTheOpeningFail)
{
    QStringList log;
    LogForm f("f", &log);
    f.onLoad = [&] { f.Unload(); };
    EXPECT_FALSE(f.showModal());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(log, QStringList({"f.Load", "f.QueryUnload"}));
    EXPECT_FALSE(f.showModeless());
    EXPECT_FALSE(f.isVisible());
}

TEST(Form, UnloadDuringTheFirstActivateDoesNotHang)
{
    QStringList log;
    LogForm f("f", &log);
    f.onActivate = [&] { f.Unload(); };
    EXPECT_TRUE(f.showModal());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(log, QStringList({"f.Load", "f.Activate", "f.QueryUnload"}));
}

TEST(Form, QueryUnloadCanCancelEveryKindOfClose)
{
    QStringList log;
    LogForm f("f", &log);
    f.cancelClose = true;
    int stillOpen = 0;
    later([&] {
        EXPECT_FALSE(f.Unload());
        stillOpen += f.isVisible();
        f.close(); // the close box
        stillOpen += f.isVisible();
        f.reject();
        f.accept();
        stillOpen += f.isVisible();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &esc);
        stillOpen += f.isVisible();
        f.cancelClose = false;
        f.close();
    });
    EXPECT_TRUE(f.showModal());
    EXPECT_EQ(stillOpen, 4);
    // Unload, close, reject, accept, Esc (a window with no 戻る: as its close
    // box), final close.
    EXPECT_EQ(log.count("f.QueryUnload"), 6);
    EXPECT_FALSE(f.isVisible());
}

// Cancel at the closing question while an editor lies open over its cell
// (the focus taken away by the click on the closing button): the clerk is
// back in the editor, its figure selected, and Escape works at once.
TEST(Form, ACancelledCloseGivesTheFocusBackToTheOpenEditor)
{
    QStringList log;
    LogForm f("f", &log);
    f.resize(300, 200);
    auto* editor = new TextBox(&f);
    auto* back = new QPushButton("戻る", &f);
    back->setGeometry(200, 150, 80, 24);
    editor->setNumberField(kMoneyField);
    editor->setText("500");
    f.cancelClose = true;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    openCellEditor(editor, QRect(10, 10, 80, 24));
    typeAtFocus("7");
    back->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), back);
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->selectedText(), "7");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    f.cancelClose = false;
    EXPECT_TRUE(f.Unload());
}

// A figure refused as the window closes (the close box, 戻る clicked, the
// window's own Escape) stops the close: the clerk is told why once, the
// window stays open, asks nothing and takes nothing, and he is back in the
// refused box, its figure selected, so what he types next replaces it;
// that figure is then kept as the window closes.
TEST(Form, AFigureRefusedAsTheWindowClosesKeepsItOpenAndTheClerkInItsBox)
{
    enum Way { CloseBox, Back, Escape };
    for (Way way : {CloseBox, Back, Escape}) {
        SCOPED_TRACE(int(way));
        QStringList log;
        LogForm f("f", &log);
        f.resize(300, 200);
        auto* month = new TextBox(&f);
        month->setGeometry(10, 10, 60, 24);
        month->setNumberField(kMonthField);
        month->setText("3");
        month->onChange = [&] {
            if (month->takeNumber()) log << "month " + month->Text();
        };
        month->onKeyDown = [&](int k) {
            if (k == 27) f.Unload(); // the window's own Escape closes it
        };
        auto* back = new QPushButton("戻る", &f);
        back->setGeometry(200, 150, 80, 24);
        QObject::connect(back, &QPushButton::clicked, [&] { f.Unload(); });
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        month->setFocus(Qt::TabFocusReason);
        typeAtFocus("13");
        log.clear();
        {
            MsgBoxScript s;
            s.expect(beyondFieldMessage(kMonthField), Msg::OK);
            switch (way) {
            case CloseBox: f.close(); break;
            case Back: clickAt(back, back->rect().center()); break;
            case Escape: pressAtFocus(Qt::Key_Escape); break;
            }
        }
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), month);
        EXPECT_EQ(month->selectedText(), "3");
        typeAtFocus("12");
        f.close();
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(log, QStringList({"month 12", "f.QueryUnload"}));
    }
}

// Cancel at the closing question puts the clerk back where he was when the
// close began, however he closed (the close box, 戻る clicked): in the box,
// the figure he typed there (taken by the close) or the one he left
// selected, or on the grid; so what he types next replaces the figure.
TEST(Form, CancelAtTheClosingQuestionPutsTheClerkBackWhereHeWas)
{
    enum Way { CloseBox, Back };
    enum Place { TypedBox, UntouchedBox, Grid };
    for (Way way : {CloseBox, Back}) {
        for (Place place : {TypedBox, UntouchedBox, Grid}) {
            SCOPED_TRACE(testing::Message() << int(way) << " " << int(place));
            QStringList log;
            LogForm f("f", &log);
            f.cancelClose = true;
            f.resize(400, 300);
            auto* amount = new TextBox(&f);
            amount->setGeometry(10, 10, 80, 24);
            amount->setNumberField(kMoneyField);
            amount->setText("500");
            auto* grid = new FlexGrid(&f);
            grid->setGeometry(10, 50, 300, 150);
            grid->setRows(3);
            grid->setCols(3);
            auto* back = new QPushButton("戻る", &f);
            back->setGeometry(300, 250, 80, 24);
            QObject::connect(back, &QPushButton::clicked, [&] { f.Unload(); });
            ASSERT_TRUE(f.showModeless());
            makeActive(&f);
            QWidget* at = place == Grid ? static_cast<QWidget*>(grid) : amount;
            at->setFocus(Qt::TabFocusReason);
            if (place == TypedBox) typeAtFocus("700");
            if (way == CloseBox) f.close();
            else clickAt(back, back->rect().center());
            EXPECT_EQ(log.count("f.QueryUnload"), 1);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), at);
            if (place != Grid) {
                EXPECT_EQ(amount->selectedText(), place == TypedBox ? "700" : "500");
                typeAtFocus("9");
                EXPECT_EQ(amount->Text(), "9");
            }
            f.cancelClose = false;
            EXPECT_TRUE(f.Unload());
        }
    }
}

// Cancel at the closing question asked by 戻る pressed by the keys (Enter or
// Space on it) leaves the clerk on 戻る, so the next Enter asks again;
// Escape in the grid (the window's cancel button is 戻る) leaves him in the
// grid.
TEST(Form, CancelAtTheClosingQuestionAskedByTheKeysLeavesTheClerkThere)
{
    enum Way { EnterOnBack, SpaceOnBack, EscapeInGrid };
    for (Way way : {EnterOnBack, SpaceOnBack, EscapeInGrid}) {
        SCOPED_TRACE(int(way));
        QStringList log;
        LogForm f("f", &log);
        f.cancelClose = true;
        f.resize(400, 300);
        auto* grid = new FlexGrid(&f);
        grid->setGeometry(10, 10, 300, 150);
        grid->setRows(3);
        grid->setCols(3);
        auto* back = new QPushButton("戻る", &f);
        back->setGeometry(300, 250, 80, 24);
        QObject::connect(back, &QPushButton::clicked, [&] { f.Unload(); });
        f.setCancelButton(back);
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        grid->setFocus(Qt::TabFocusReason);
        QWidget* at = grid;
        if (way != EscapeInGrid) {
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), back);
            at = back;
        }
        switch (way) {
        case EnterOnBack: pressAtFocus(Qt::Key_Return); break;
        case SpaceOnBack: spaceAtFocus(); break;
        case EscapeInGrid: pressAtFocus(Qt::Key_Escape); break;
        }
        EXPECT_EQ(log.count("f.QueryUnload"), 1);
        EXPECT_EQ(QApplication::focusWidget(), at);
        pressAtFocus(way == EscapeInGrid ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_EQ(log.count("f.QueryUnload"), 2);
        f.cancelClose = false;
        EXPECT_TRUE(f.Unload());
    }
}

TEST(Form, EnterInATextBoxPressesNoButton)
{
    QStringList log;
    LogForm f("f", &log);
    auto* box = new TextBox(&f);
    auto* button = new QPushButton("削除", &f);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    int enters = 0;
    box->onKeyDown = [&](int k) { enters += k == 13; };
    later([&] {
        box->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        f.Unload();
    });
    f.showModal();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(clicks, 0);
}

// A value typed into a box that waits for Enter or for the focus to leave
// is taken before the window's closing question, whatever the way of
// closing (close box, Unload, Esc pressing the cancel button), and when the
// window loses activation; a box of a child window is left to that window
// (its own closing takes it).
TEST(Form, TypedValuesAreTakenBeforeEveryCloseAndOnDeactivation)
{
    enum Way { CloseBox, Unload, Esc, Deactivation };
    for (Way way : {CloseBox, Unload, Esc, Deactivation}) {
        SCOPED_TRACE(int(way));
        QStringList log;
        LogForm f("f", &log);
        auto* box = new TextBox(&f);
        box->setText("3");
        box->setApplyWhenComplete(2);
        box->onChange = [&] { log << "change " + box->Text(); };
        auto* cancel = new QPushButton("戻る", &f);
        f.setCancelButton(cancel);
        QObject::connect(cancel, &QPushButton::clicked, [&] { f.Unload(); });
        LogForm child("child", &log);
        child.setParent(&f, Qt::Dialog);
        auto* childBox = new TextBox(&child);
        childBox->setApplyWhenComplete(2);
        childBox->onChange = [&] { log << "child change"; };
        later([&] {
            child.showModeless();
            box->selectAll();
            typeKeys(box, "12");
            typeKeys(childBox, "1");
            EXPECT_EQ(log.count("change 12"), 0);
            switch (way) {
            case CloseBox: f.close(); break;
            case Unload: f.Unload(); break;
            case Esc: pressKey(&f, Qt::Key_Escape); break;
            case Deactivation: {
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(&f, &deactivate);
                log << "deactivated";
                f.Unload();
                break;
            }
            }
            child.Unload();
        });
        f.showModal();
        const QStringList expected =
            way == Deactivation ? QStringList{"change 12", "deactivated", "f.QueryUnload", "child change"}
                                : QStringList{"change 12", "f.QueryUnload", "child change"};
        log.removeAll("f.Load");
        log.removeAll("f.Activate");
        log.removeAll("child.Load");
        log.removeAll("child.Activate");
        log.removeAll("child.QueryUnload");
        EXPECT_EQ(log, expected);
    }
}

// A box that only chooses what the window shows (a month) keeps nothing
// when the window closes: the close box, Unload and a mouse press on a
// button that closes the window drop its typed text (the box shows again
// what it last took) while a box holding data is still taken. Deactivation,
// Enter on the default button, the focus moving to another button, and
// Tab, Shift+Tab or the program's own move onto the closing button take it
// (the window stays open, the clerk on that button).
TEST(Form, AViewChooserIsDroppedAtClosingAndTakenOtherwise)
{
    enum Way { CloseBox, Unload, ClickClose, Deactivation, Enter, ClickOther, TabToClose, BackTabToClose, MovedToClose };
    struct Case {
        Way way;
        bool closes;
        QStringList log;
    };
    const QList<Case> cases = {
        {CloseBox, true, {"data 5", "f.QueryUnload"}},
        {Unload, true, {"data 5", "f.QueryUnload"}},
        {ClickClose, true, {"data 5", "f.QueryUnload"}},
        {Deactivation, false, {"month 12", "data 5"}},
        {Enter, false, {"month 12", "data 5", "show"}},
        {ClickOther, false, {"month 12", "show"}},
        {TabToClose, false, {"month 12"}},
        {BackTabToClose, false, {"month 12"}},
        {MovedToClose, false, {"month 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.way));
        QStringList log;
        LogForm f("f", &log);
        // 戻る stands before the month in Tab's order, 表示 after it.
        auto* back = new QPushButton("戻る", &f);
        setClosesWindow(back);
        QObject::connect(back, &QPushButton::clicked, [&] { f.Unload(); });
        auto* month = new TextBox(&f);
        month->setText("3");
        month->setApplyWhenComplete(2);
        month->setChoosesView();
        month->onChange = [&] { log << "month " + month->Text(); };
        auto* data = new TextBox(&f);
        data->setText("1");
        data->setApplyWhenComplete(2);
        data->onChange = [&] { log << "data " + data->Text(); };
        auto* show = new QPushButton("表示", &f);
        for (QWidget* w : {static_cast<QWidget*>(back), static_cast<QWidget*>(month), static_cast<QWidget*>(data),
                           static_cast<QWidget*>(show)})
            w->setGeometry(10 + 90 * int(w->parentWidget()->children().indexOf(w)), 10, 80, 24);
        f.setDefaultButton(show);
        QObject::connect(show, &QPushButton::clicked, [&] { log << "show"; });
        ASSERT_TRUE(f.showModeless());
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        data->selectAll();
        typeKeys(data, "5");
        month->setFocus();
        ASSERT_TRUE(month->hasFocus());
        month->selectAll();
        typeKeys(month, "12");
        log.clear();
        switch (c.way) {
        case CloseBox: f.close(); break;
        case Unload: f.Unload(); break;
        case ClickClose:
            back->setFocus(Qt::MouseFocusReason); // as the press of a click gives it
            back->click();
            break;
        case Deactivation: {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(&f, &deactivate);
            break;
        }
        case Enter: pressKey(month, Qt::Key_Return); break;
        case ClickOther:
            show->setFocus(Qt::MouseFocusReason);
            show->click();
            break;
        case TabToClose:
            setTabChain(&f, {month, back});
            pressAtFocus(Qt::Key_Tab);
            break;
        case BackTabToClose: pressKey(month, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case MovedToClose: back->setFocus(); break;
        }
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(f.isLoaded(), !c.closes);
        EXPECT_EQ(month->Text(), c.closes ? "3" : "12");
        if (c.way >= TabToClose) {
            EXPECT_EQ(QApplication::focusWidget(), back);
        }
        f.Unload();
    }
}

// A closing that is cancelled leaves the chooser showing what it last took.
TEST(Form, ACancelledCloseLeavesTheViewChooserAsItWas)
{
    QStringList log;
    LogForm f("f", &log);
    f.cancelClose = true;
    auto* month = new TextBox(&f);
    month->setText("3");
    month->setApplyWhenComplete(2);
    month->setChoosesView();
    month->onChange = [&] { log << "month " + month->Text(); };
    ASSERT_TRUE(f.showModeless());
    month->selectAll();
    typeKeys(month, "7");
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(month->Text(), "3");
    f.cancelClose = false;
    month->applyTyped(); // nothing waits any more
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(log.filter("month").size(), 0);
}

TEST(Form, TheOpenerIsActivatedOnReturnFromAModalChild)
{
    QStringList log;
    LogForm parent("parent", &log), child("child", &log);
    int activations = 0;
    parent.onActivate = [&] {
        if (++activations == 1) later([&] { child.showModal(); later([&] { parent.Unload(); }); });
    };
    child.onActivate = [&] { later([&] { child.Unload(); }); };
    // Only the first activation is the opening's.
    QList<bool> opening;
    parent.onActivate = [&, first = parent.onActivate] {
        opening << parent.openingActivation();
        first();
    };
    EXPECT_TRUE(parent.showModal());
    EXPECT_EQ(log, QStringList({"parent.Load", "parent.Activate", "child.Load", "child.Activate",
                                "child.QueryUnload", "parent.Activate", "parent.QueryUnload"}));
    EXPECT_EQ(opening, QList<bool>({true, false}));
}

TEST(Form, SwitchingProgramsDoesNotActivate)
{
    QStringList log;
    LogForm f("f", &log);
    later([&] {
        QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &deactivate);
        QApplication::sendEvent(&f, &activate);
        f.hide(); // minimised and restored
        f.show();
        f.Unload();
    });
    f.showModal();
    EXPECT_EQ(log.count("f.Activate"), 1);
}

TEST(Form, AChildThatFailsToOpenDoesNotActivateTheOpener)
{
    QStringList log;
    LogForm parent("parent", &log), child("child", &log);
    child.onLoad = [&] { child.Unload(); };
    parent.onActivate = [&] {
        if (log.count("parent.Activate") == 1) later([&] {
                EXPECT_FALSE(child.showModal());
                parent.Unload();
            });
    };
    parent.showModal();
    EXPECT_EQ(log.count("parent.Activate"), 1);
}

TEST(MainForm, LifecycleAndChildren)
{
    QStringList log;
    {
        LogMain main(&log);
        EXPECT_TRUE(main.showMain());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(FormBase::activeForm(), &main);
        EXPECT_TRUE(FormBase::loadedForms().contains(&main));

        LogForm child("child", &log);
        child.onActivate = [&] { later([&] { child.Unload(); }); };
        child.showModal();

        main.cancelClose = true;
        main.close();
        EXPECT_TRUE(main.isVisible());
        main.cancelClose = false;
        main.close();
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(main.isLoaded());
        EXPECT_EQ(FormBase::activeForm(), nullptr);
    }
    EXPECT_EQ(log, QStringList({"main.Load", "main.Activate", "child.Load", "child.Activate", "child.QueryUnload",
                                "main.Activate", "main.QueryUnload", "main.QueryUnload"}));
    EXPECT_TRUE(FormBase::loadedForms().isEmpty());
}

TEST(Form, EnterAndEscPressTheDefaultAndCancelButtons)
{
    QStringList log;
    LogForm f("f", &log);
    auto* box = new TextBox(&f);
    auto* ok = new QPushButton("OK", &f);
    auto* cancel = new QPushButton("キャンセル", &f);
    f.setDefaultButton(ok);
    f.setCancelButton(cancel);
    QStringList pressed;
    QObject::connect(ok, &QPushButton::clicked, [&] { pressed << "ok"; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { pressed << "cancel"; });
    later([&] {
        box->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QApplication::sendEvent(box, &esc);
        ok->setEnabled(false);
        QApplication::sendEvent(box, &enter);
        f.Unload();
    });
    f.showModal();
    EXPECT_EQ(pressed, QStringList({"ok", "cancel"}));
}

// A dialog that names no default button has its OK as default: Enter in a
// box presses it, drawn as the default; a window without an OK presses
// nothing by Enter in a box, and one that names another keeps that one.
TEST(Form, ADialogsOkIsItsDefaultButton)
{
    enum class Kind { OkOnly, NoOk, NamedOther };
    for (Kind kind : {Kind::OkOnly, Kind::NoOk, Kind::NamedOther}) {
        SCOPED_TRACE(int(kind));
        QStringList log;
        LogForm f("f", &log);
        auto* box = new TextBox(&f);
        auto* ok = new QPushButton(kind == Kind::NoOk ? "戻る" : "OK", &f);
        auto* other = new QPushButton("適用", &f);
        if (kind == Kind::NamedOther) f.setDefaultButton(other);
        QStringList pressed;
        for (QPushButton* b : {ok, other})
            QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        box->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Return);
        const QStringList expected = kind == Kind::OkOnly       ? QStringList{"OK"}
                                     : kind == Kind::NamedOther ? QStringList{"適用"}
                                                                : QStringList{};
        EXPECT_EQ(pressed, expected);
        EXPECT_EQ(ok->isDefault(), kind == Kind::OkOnly);
        f.Unload();
    }
}

// Escape in a dialog with an OK and no cancel button closes it as a cancel:
// what it changed is put back, a figure waiting in a box is dropped (its
// Change never fires) and its closing knows it keeps nothing. A window
// without an OK stays, Escape asking nothing.
TEST(Form, EscapeClosesAnOkOnlyDialogUnchanged)
{
    class OkOnly : public Form {
    public:
        int putBack = 0;
        QStringList closings;

    protected:
        void putBackOnEscape() override { ++putBack; }
        void Form_QueryUnload(bool&) override { closings << (closingUnchanged() ? "unchanged" : "kept"); }
    };
    for (bool withOk : {true, false}) {
        SCOPED_TRACE(withOk ? "OK only" : "no OK");
        OkOnly f;
        auto* v = new QVBoxLayout(&f);
        auto* box = new TextBox(&f);
        box->setNumberField(kCountField);
        v->addWidget(box);
        v->addWidget(new QPushButton(withOk ? "OK" : "戻る", &f));
        int changes = 0;
        box->onChange = [&] { ++changes; };
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        box->setFocus(Qt::TabFocusReason);
        typeAtFocus("12");
        pressKey(&f, Qt::Key_Escape);
        EXPECT_EQ(f.isLoaded(), !withOk);
        EXPECT_EQ(f.putBack, withOk ? 1 : 0);
        EXPECT_EQ(f.closings, withOk ? QStringList{"unchanged"} : QStringList{});
        EXPECT_EQ(changes, 0);
        if (f.isLoaded()) f.Unload();
    }
}

// A window with no 戻る (no OK, no cancel button) closes by Escape as by its
// title bar's close box, its closing question asked (the figure half typed
// in the box put back by the box's own Escape first, nothing taken);
// Cancel there keeps it open with the clerk in his box. One with 戻る
// stays, asking nothing.
TEST(Form, EscapeClosesAWindowWithoutBackAsItsCloseBoxDoes)
{
    for (const char* button : {"追加", "戻る", "メイン画面に戻る"}) {
        SCOPED_TRACE(button);
        QStringList log;
        LogForm f("f", &log);
        auto* v = new QVBoxLayout(&f);
        auto* box = new TextBox(&f);
        box->setNumberField(kCountField);
        v->addWidget(box);
        v->addWidget(new QPushButton(QString::fromUtf8(button), &f));
        int changes = 0;
        box->onChange = [&] { ++changes; };
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        box->setFocus(Qt::TabFocusReason);
        typeAtFocus("12");
        f.cancelClose = true;
        pressAtFocus(Qt::Key_Escape);
        const bool closes = std::string_view(button) == "追加";
        EXPECT_EQ(log.count("f.QueryUnload"), closes ? 1 : 0);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), box);
        f.cancelClose = false;
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(f.isLoaded(), !closes);
        if (f.isLoaded()) f.Unload();
    }
}

// A button that disables itself as it acts (an undo with nothing more to
// undo) hands the focus back to the work it acted on: the grid the clerk
// was on, on its cell, whether he clicked the button or pressed it by its
// key; never the window's first control.
TEST(Form, AButtonThatDisablesItselfHandsTheFocusBackToTheWork)
{
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicked" : "by its key");
        QStringList log;
        LogForm f("f", &log);
        auto* v = new QVBoxLayout(&f);
        auto* first = new TextBox(&f);
        auto* grid = new FlexGrid(&f);
        auto* undo = new QPushButton(QStringLiteral("処理をひとつ戻す"), &f);
        auto* next = new QPushButton(QStringLiteral("次の月"), &f);
        for (QWidget* w : std::initializer_list<QWidget*>{first, grid, undo, next}) v->addWidget(w);
        grid->setRows(4);
        grid->setCols(4);
        QObject::connect(undo, &QPushButton::clicked, [undo] { undo->setEnabled(false); });
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        grid->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Right);
        if (byClick) {
            clickAt(undo, undo->rect().center());
        } else {
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), undo);
            spaceAtFocus();
        }
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), 2);
        f.Unload();
    }
}

// Enter and Space press the command button the clerk is on, whichever it
// is; Enter elsewhere presses the default button, the only one drawn as the
// default however the focus moves; Esc the cancel button. The main window
// keeps the same rule.
TEST(Form, EnterAndSpacePressTheFocusedButton)
{
    QStringList log;
    LogForm f("f", &log);
    auto* box = new TextBox(&f);
    auto* ok = new QPushButton("OK", &f);
    auto* other = new QPushButton("削除", &f);
    auto* cancel = new QPushButton("キャンセル", &f);
    auto* tool = new QToolButton(&f);
    f.setDefaultButton(ok);
    f.setCancelButton(cancel);
    QStringList pressed;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ok, other, cancel, tool})
        QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->text(); });
    tool->setText("…");
    tool->setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const auto enterOn = [&](QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Return);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{other, cancel, tool, ok, box}) enterOn(w);
    EXPECT_EQ(pressed, QStringList({"削除", "キャンセル", "…", "OK", "OK"}));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(other->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    pressed.clear();
    other->setFocus(Qt::TabFocusReason);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(other, &space);
    QApplication::sendEvent(other, &spaceUp);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(pressed, QStringList({"削除", "キャンセル"}));
    f.Unload();

    LogMain main(&log);
    auto* menu = new QPushButton("日報", &main);
    int menus = 0;
    QObject::connect(menu, &QPushButton::clicked, [&] { ++menus; });
    ASSERT_TRUE(main.showMain());
    makeActive(&main);
    enterOn(menu);
    EXPECT_EQ(menus, 1);
    main.Unload();
}

// Enter presses the default button wherever the clerk is (a box, a tick
// box, an option, a list, a picker) but on another command button (that one)
// or in a box of several lines (a new line there); the tick box, the option
// and the list keep what they held.
TEST(Form, EnterPressesTheDefaultButtonWhereverTheClerkIsButOnAButtonOrInANote)
{
    QStringList log;
    LogForm f("f", &log);
    f.resize(300, 300);
    auto* box = new TextBox(&f);
    auto* tick = new CheckBox("印刷", &f);
    auto* option = new OptionButton("全期", &f);
    auto* list = new ListBox(&f);
    list->AddItem("a");
    list->AddItem("b");
    auto* picker = new ComboBox(&f);
    picker->AddItem("一");
    picker->AddItem("二");
    picker->setListIndex(0);
    auto* note = new MemoBox(&f);
    auto* other = new QPushButton("キャンセル", &f);
    auto* ok = new QPushButton("OK", &f);
    int y = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{box, tick, option, list, picker, note, other, ok})
        w->setGeometry(10, y += 30, 200, 26);
    f.setDefaultButton(ok);
    QStringList pressed;
    for (QPushButton* b : {ok, other})
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    struct Case {
        QWidget* at;
        const char* presses; // "" none
    };
    const Case cases[] = {{box, "OK"},    {tick, "OK"},   {option, "OK"}, {list, "OK"},
                          {picker, "OK"}, {note, ""},     {other, "キャンセル"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at->metaObject()->className());
        c.at->setFocus(Qt::TabFocusReason);
        pressed.clear();
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(pressed, QString(c.presses).isEmpty() ? QStringList() : QStringList{c.presses});
    }
    EXPECT_EQ(tick->Value(), 0);
    EXPECT_FALSE(option->Value());
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(picker->ListIndex(), 0);
    EXPECT_EQ(note->Text(), "\r\n");
    f.Unload();
}

TEST(Form, ExecRunsTheSameLifecycle)
{
    QStringList log;
    LogForm f("f", &log);
    later([&] { f.accept(); });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(log, QStringList({"f.Load", "f.Activate", "f.QueryUnload"}));
    f.onLoad = [&] { f.Unload(); };
    EXPECT_EQ(f.exec(), QDialog::Rejected);
}

// A window opens with a control focused: the one its opening named (in
// Load or the first Activate), else its first stop in the screen's order,
// whatever order the window made its controls in.
TEST(Form, AWindowOpensWithAControlFocused)
{
    QStringList log;
    for (const char* named : {"", "Load", "Activate"}) {
        SCOPED_TRACE(named);
        LogForm f(QStringLiteral("f"), &log);
        f.resize(200, 120);
        auto* lower = new TextBox(&f);
        lower->setGeometry(10, 60, 80, 22);
        auto* upper = new QPushButton(QStringLiteral("上"), &f);
        upper->setGeometry(10, 10, 80, 22);
        if (std::string_view(named) == "Load") f.onLoad = [lower] { lower->setFocus(); };
        if (std::string_view(named) == "Activate") f.onActivate = [lower] { lower->setFocus(); };
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        EXPECT_EQ(QApplication::focusWidget(), std::string_view(named).empty() ? static_cast<QWidget*>(upper) : lower);
        f.Unload();
    }
}
