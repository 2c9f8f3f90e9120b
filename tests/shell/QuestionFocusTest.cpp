// After a question the clerk is where he was, in every window as the main
// menu opens it on the demonstration data: each command button pressed by
// Enter, its questions shown as real boxes and answered the way that
// changes nothing (Cancel, No, OK), a window it opens closed at once; when a
// question came and the window stays open, the button still has the focus
// (its window active again) and the next Enter asks the same again (a
// save's message may go on otherwise: the second press wrote nothing). A box
// typed into with a figure it takes and Enter keeps the clerk after its
// questions as well.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "CommonDialogDouble.h"
#include "Controls.h"
#include "KeyPresses.h"
#include "MsgBox.h"
#include "TabChain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <set>
#include <string>

namespace {

QString describe(const QWidget* w)
{
    if (!w) return QStringLiteral("nothing");
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->property("text").toString())
        .arg(at.x())
        .arg(at.y());
}

// Answers every real box the way that changes nothing (its Escape answer)
// and closes every other modal window as it shows; records the boxes' texts.
class ModalCloser {
public:
    ModalCloser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                asked << box->text();
                box->reject();
            } else if (auto* f = dynamic_cast<FormBase*>(m)) {
                if (!f->Unload()) m->hide();
            } else if (auto* d = qobject_cast<QDialog*>(m)) {
                d->reject();
            }
        });
        m_timer.start();
    }
    QStringList asked;

private:
    QTimer m_timer;
};

// The events of the window system run until `w` is the active window again
// (a box or window that closed gave the activation back), for a second at
// most.
void untilActive(QWidget* w)
{
    QElapsedTimer clock;
    clock.start();
    do QApplication::processEvents();
    while (QApplication::activeWindow() != w->window() && clock.elapsed() < 1000);
}

} // namespace

TEST(QuestionFocus, AfterEveryQuestionTheClerkIsWhereHeWas)
{
    const MsgBoxHandler before = setMsgBoxHandler({}); // real boxes
    CommonDialogDouble dialogs;
    ModalCloser closer;
    std::set<std::string> asking; // window: button that asked
    for (const auto& [name, make] : everyWindow()) {
        const std::string_view n(name);
        if (n == "frmMain" || n == "frmSplash") continue;
        SCOPED_TRACE(name);
        TempDrive drive;
        ASSERT_TRUE(openDemonstrationStore());
        G().YusenTenpo = 0;
        G().PersSinki = n == "frmpers2" ? 1 : 0;
        // Each button in turn; a window a button closed is opened again for
        // the buttons after it.
        for (int next = 0, round = 0;; ++round) {
            auto w = make();
            if (!openLoaded(w.get())) break;
            auto* form = dynamic_cast<FormBase*>(w.get());
            ASSERT_NE(form, nullptr);
            // Enter on `at` (a button, or a box typed into); true when the
            // window stays open.
            const auto enterOn = [&](QWidget* at, const QString& typed) {
                makeActive(w.get());
                at->setFocus(Qt::TabFocusReason);
                if (QApplication::focusWidget() != at) return true;
                if (!typed.isNull()) {
                    static_cast<TextBox*>(at)->selectAll();
                    typeAtFocus(typed);
                }
                closer.asked.clear();
                pressAtFocus(Qt::Key_Return);
                if (!form->isLoaded()) return false;
                untilActive(w.get());
                const QStringList asked = closer.asked;
                if (asked.isEmpty() || !at->isVisible() || !at->isEnabled()) return true;
                asking.insert(std::string(name) + ": " +
                              (typed.isNull() ? at->property("text").toString().toStdString() : "a box"));
                EXPECT_EQ(QApplication::focusWidget(), at)
                    << describe(at).toStdString() << " asked \"" << asked.first().toStdString()
                    << "\"; the clerk is on " << describe(QApplication::focusWidget()).toStdString();
                if (QApplication::focusWidget() != at || !typed.isNull()) return true;
                closer.asked.clear();
                pressAtFocus(Qt::Key_Return);
                if (!form->isLoaded()) return false;
                untilActive(w.get());
                // The same box again (its first line: a save's message goes on
                // with what that press wrote, nothing the second time).
                const auto firstLine = [](const QString& t) { return t.section(QLatin1Char('\n'), 0, 0); };
                EXPECT_EQ(firstLine(closer.asked.value(0)), firstLine(asked.first()))
                    << describe(at).toStdString() << " pressed again";
                return true;
            };
            QList<QPointer<QWidget>> buttons, boxes;
            for (QWidget* s : tabStops(w.get())) {
                if (qobject_cast<QPushButton*>(s)) buttons << s;
                if (auto* t = qobject_cast<TextBox*>(s); t && t->isNumberBox() && !t->isReadOnly()) boxes << s;
            }
            bool open = true;
            if (round == 0)
                for (const QPointer<QWidget>& b : boxes)
                    if (open && b && b->isVisible() && b->isEnabled()) open = enterOn(b, QStringLiteral("1"));
            for (; open && next < buttons.size(); ++next) {
                const QPointer<QWidget>& b = buttons[next];
                if (b && b->isVisible() && b->isEnabled()) open = enterOn(b, QString());
            }
            if (form->isLoaded()) {
                setMsgBoxHandler([](const QString&, int flags, const QString&) {
                    const int buttons = flags & 7;
                    return buttons == Msg::YesNoCancel ? int(Msg::No)
                           : buttons == Msg::YesNo     ? int(Msg::Yes)
                                                       : int(Msg::OK);
                });
                form->Unload(); // nothing kept
                setMsgBoxHandler({});
                if (form->isLoaded()) w->hide();
            }
            if (next >= buttons.size()) break;
        }
    }
    setMsgBoxHandler(before);
    // Questions came where the clerk has to answer them before he goes on.
    // (The shift table's months ask nothing now: the plan merged from the
    // roster as it is shown is no change; nor does the roster after its
    // cards: a card only looked at, or a new one closed untouched, is none.)
    for (const char* asked :
         {"frmKyuyo: 戻る", "frmNippou2: 戻る", "frmKinmu: 戻る", "frmNippou: a box", "frmSiire: a box"})
        EXPECT_TRUE(asking.count(asked)) << asked << " asked nothing";
}
