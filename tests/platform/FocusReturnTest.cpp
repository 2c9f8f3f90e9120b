// The clerk goes back where he was: after a message box, a window opened
// from a button and a common dialog opened from a menu, the control that had
// the focus has it again.
#include "CommonDialog.h"
#include "Controls.h"
#include "FocusReturn.h"
#include "Form.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with a box and two buttons; its activation puts the focus in the
// box, as a list editor's does.
class Opener : public Form {
public:
    Opener()
    {
        resize(300, 120);
        box = new TextBox(this);
        box->setGeometry(10, 10, 100, 24);
        first = new QPushButton("前の月", this);
        first->setGeometry(10, 50, 80, 24);
        second = new QPushButton("変更", this);
        second->setGeometry(100, 50, 80, 24);
    }
    TextBox* box;
    QPushButton *first, *second;
    int activations = 0;
    bool disarmOnActivate = false;

protected:
    void Form_Activate() override
    {
        ++activations;
        box->setFocus();
        if (disarmOnActivate && activations > 1) second->setEnabled(false);
    }
};

class Child : public Form {
public:
    Child() { new TextBox(this); }
};

} // namespace

// Real boxes stand over the clerk's window, the second of two in a row too
// (asked before the activation came back from the first); once answered,
// the window is active again and the control that had the focus has it,
// unless it was disabled meanwhile.
TEST(FocusReturn, AfterAMessageBoxTheClerkIsOnTheControlHeWasOn)
{
    enum Meanwhile { Nothing, FocusMoved, Disabled, TwoBoxes };
    for (Meanwhile meanwhile : {Nothing, FocusMoved, Disabled, TwoBoxes}) {
        SCOPED_TRACE(int(meanwhile));
        Opener f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        f.first->setFocus(Qt::TabFocusReason);
        const MsgBoxHandler none = setMsgBoxHandler({});
        QList<QWidget*> parents;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            parents << box->parentWidget();
            if (meanwhile == FocusMoved) f.box->setFocus();
            if (meanwhile == Disabled) f.first->setEnabled(false);
            box->buttons().first()->click();
        });
        answer.start();
        MsgBox("本文", Msg::OKOnly);
        if (meanwhile == TwoBoxes) MsgBox("本文", Msg::OKOnly);
        answer.stop();
        setMsgBoxHandler(none);
        QApplication::processEvents();
        EXPECT_EQ(parents, QList<QWidget*>(meanwhile == TwoBoxes ? 2 : 1, &f));
        EXPECT_EQ(QApplication::activeWindow(), &f);
        if (meanwhile == Disabled) EXPECT_NE(QApplication::focusWidget(), f.first);
        else EXPECT_EQ(QApplication::focusWidget(), f.first);
        f.Unload();
    }
}

// A window opened from a button by the keys: once it closes, the clerk is
// on that button again (the opener's activation put the focus elsewhere
// first), and Enter opens it again.
TEST(FocusReturn, AfterAWindowOpenedFromAButtonTheClerkIsOnThatButton)
{
    Opener f;
    Child child;
    int opened = 0;
    QObject::connect(f.second, &QPushButton::clicked, [&] {
        ++opened;
        whenModalShown([&](QWidget*) { child.Unload(); });
        child.showModal();
    });
    QTimer::singleShot(0, [&] {
        makeActive(&f);
        f.second->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        QApplication::processEvents();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(f.activations, 2); // the opener's activation ran on return
        EXPECT_EQ(QApplication::activeWindow(), &f);
        EXPECT_EQ(QApplication::focusWidget(), f.second);
        pressAtFocus(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(QApplication::focusWidget(), f.second);
        f.Unload();
    });
    f.showModal();
}

// The opener's activation disarms the button (as a list editor's does), and
// the code that opened the window arms it again once it returns (a name
// refused): the clerk is on the button once the event loop takes over;
// unless that code put him elsewhere (in the box a refusal names).
TEST(FocusReturn, AButtonArmedAgainAfterItsWindowClosedGetsTheFocusBack)
{
    for (bool movedToBox : {false, true}) {
        SCOPED_TRACE(movedToBox);
        Opener f;
        f.disarmOnActivate = true;
        Child child;
        QObject::connect(f.second, &QPushButton::clicked, [&] {
            whenModalShown([&](QWidget*) { child.Unload(); });
            child.showModal();
            f.second->setEnabled(true);
            if (movedToBox) backInRefusedBox(f.box);
        });
        QTimer::singleShot(0, [&] {
            makeActive(&f);
            f.second->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), movedToBox ? static_cast<QWidget*>(f.box) : f.second);
            f.Unload();
        });
        f.showModal();
    }
}

// A common dialog opened from a menu by its keys (a window's 印刷 menu and
// its printer dialog): once it closes, the clerk's window is active again
// and he is on the control he left, also when the system handed the
// activation to another window as the dialog went.
TEST(FocusReturn, AfterACommonDialogOpenedFromAMenuTheClerkIsWhereHeWas)
{
    Opener f;
    auto* bar = new QMenuBar(&f);
    bar->setGeometry(0, 90, 300, 24);
    int asked = 0;
    QObject::connect(bar->addMenu("印刷(&P)")->addAction("印刷(&P)"), &QAction::triggered, [&] {
        ++asked;
        EXPECT_EQ(showPrinterDialog(&f, PrintOrientation::Portrait), nullptr);
    });
    QWidget elsewhere;
    elsewhere.show();
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            d->reject();
            QApplication::setActiveWindow(&elsewhere);
        }
    });
    cancel.start(10);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.first->setFocus(Qt::TabFocusReason);
    chooseByMenuKeys('P', 'P');
    cancel.stop();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QApplication::activeWindow(), &f);
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    f.Unload();
}
