// The keys every window shares, tried in every window as the main menu
// opens it on the demonstration data: Up and Down in a box beside spin
// arrows press the arrows; Escape presses a dialog's キャンセル, closes a
// dialog with an OK alone as a cancel, closes a window with no 戻る as its
// title bar's close box does, and closes no window with 戻る.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "KeyPresses.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "SpinBar.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QPushButton>

#include <set>
#include <string>
#include <vector>

namespace {

QString describe(const QWidget* w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 at %2,%3").arg(QString::fromLatin1(w->metaObject()->className())).arg(at.x()).arg(at.y());
}

// The spin bars standing beside a box (no stop of their own) the clerk sees.
QList<SpinBar*> arrowsBesideBoxes(QWidget* w)
{
    QList<SpinBar*> bars;
    for (SpinBar* b : w->findChildren<SpinBar*>())
        if (b->window() == w && b->isVisible() && b->focusPolicy() == Qt::NoFocus) bars << b;
    return bars;
}

QPushButton* cancelButtonOf(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->window() == w && b->isVisible() && b->isEnabled() &&
            (b->text() == QStringLiteral("キャンセル") || b->text() == QStringLiteral("ｷｬﾝｾﾙ")))
            return b;
    return nullptr;
}

bool hasBackButton(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->window() == w && b->isVisible() && b->text().endsWith(QStringLiteral("戻る"))) return true;
    return false;
}

QPushButton* okButtonOf(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->window() == w && b->isVisible() && b->text() == QStringLiteral("OK")) return b;
    return nullptr;
}

} // namespace

// Each press is the arrow's own action, once: Up the up arrow, Down the
// down arrow, whatever the window then makes of it (a day shown, a question
// asked and answered Cancel).
TEST(WindowKeys, UpAndDownInEveryBoxBesideArrowsPressTheArrows)
{
    TempDrive drive;
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    std::set<std::string> withArrows;
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) continue;
        makeActive(w.get());
        for (SpinBar* bar : arrowsBesideBoxes(w.get())) {
            TextBox* box = bar->box();
            if (!box) {
                ADD_FAILURE() << describe(bar).toStdString() << " has no box whose keys step it";
                continue;
            }
            if (!box->isVisible() || !box->isEnabled() || !bar->isEnabled()) continue;
            withArrows.insert(name);
            std::vector<int> actions;
            const auto watch = QObject::connect(bar, &QAbstractSlider::actionTriggered,
                                                [&actions](int a) { actions.push_back(a); });
            box->setFocus(Qt::TabFocusReason);
            pressKey(box, Qt::Key_Up);
            pressKey(box, Qt::Key_Down);
            QObject::disconnect(watch);
            EXPECT_EQ(actions, (std::vector<int>{QAbstractSlider::SliderSingleStepSub,
                                                 QAbstractSlider::SliderSingleStepAdd}))
                << describe(box).toStdString();
        }
        if (auto* f = dynamic_cast<FormBase*>(w.get()); f && f->isLoaded()) w->hide();
    }
    setMsgBoxHandler(before);
    // The windows choosing a day or a month by boxes and arrows were all tried.
    for (const char* name : {"frmNippou", "frmNippou2", "frmSiire", "frmYHJ", "sonneki", "frmMItiran", "frmZei2",
                             "frmUitiran", "frmSeiseki", "frmPost", "frmPoint", "frmSougei", "frmSime", "frmKoguti",
                             "frmGHJ2", "frmOptions", "frmKinmu"})
        EXPECT_TRUE(withArrows.count(name)) << name << ": no box beside arrows tried";
}

// Escape in a dialog with キャンセル presses it (the dialog closes as by a
// click); a dialog with an OK alone it closes as a cancel; a window with no
// 戻る it closes as its close box does (unchanged: at once); a window with
// 戻る it leaves open (戻る stays the way out), the main menu too.
TEST(WindowKeys, EscapePressesADialogsCancelAndClosesAWindowWithoutBack)
{
    TempDrive drive;
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    std::set<std::string> cancelled, okOnly, closedAsByCloseBox;
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) continue;
        auto* form = dynamic_cast<FormBase*>(w.get());
        if (!form) continue;
        makeActive(w.get());
        QPushButton* cancel = cancelButtonOf(w.get());
        const bool hasOk = okButtonOf(w.get()) != nullptr;
        // The main menu and the splash (no title bar) have no close box to
        // stand for.
        const bool staysOpen = hasBackButton(w.get()) || dynamic_cast<MainForm*>(w.get()) ||
                             (w->windowFlags() & Qt::FramelessWindowHint);
        int clicks = 0;
        if (cancel) QObject::connect(cancel, &QPushButton::clicked, [&clicks] { ++clicks; });
        // Where the clerk is (the window itself when it has nothing to focus:
        // the splash).
        QWidget* at = QApplication::focusWidget();
        pressKey(at && at->window() == w.get() ? at : w.get(), Qt::Key_Escape);
        if (cancel) {
            cancelled.insert(name);
            EXPECT_EQ(clicks, 1);
            EXPECT_FALSE(form->isLoaded()) << "Escape left the dialog open";
        } else if (hasOk) {
            okOnly.insert(name);
            EXPECT_FALSE(form->isLoaded()) << "Escape left the dialog open";
        } else if (staysOpen) {
            EXPECT_TRUE(form->isLoaded()) << "Escape closed a window with 戻る";
        } else {
            closedAsByCloseBox.insert(name);
            EXPECT_FALSE(form->isLoaded()) << "Escape left open a window without 戻る";
        }
        if (form->isLoaded()) w->hide();
    }
    setMsgBoxHandler(before);
    EXPECT_EQ(cancelled, (std::set<std::string>{"frmLogin", "frmLogin2", "frmBuckUp", "frmRecov", "frmOptions",
                                                "frmMeibo", "frmMeibo2", "frmMeibo3", "frmMeibo5", "frmMeibogk",
                                                "frmSentaku", "frmSentaku2", "frmPriMode"}));
    EXPECT_EQ(okOnly, (std::set<std::string>{"frmAbout", "frmKoguti", "frmSime"}));
    // The data choice closed by its close box opens the real data.
    EXPECT_EQ(closedAsByCloseBox, (std::set<std::string>{"frmSMBk", "frmOdBk", "Sentaku"}));
}
