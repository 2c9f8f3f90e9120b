// Every window is worked by keyboard alone, in the order its screen shows:
// from its first stop, Tab alone reaches every control a clerk types into or
// presses (shown and enabled), each once, and comes round to the first; no
// control comes after one it stands wholly above in the frame (or the row
// or column of a layout) they share, nor after one to its left on the same
// row, unless the window names its own order. Windows are opened as the
// main menu opens them, on the demonstration data.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "SpinBar.h"
#include "TabChain.h"
#include "TabStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

namespace {

// A command button showing nothing: nothing to press.
bool isBlank(const QWidget* c)
{
    const auto* b = qobject_cast<const QPushButton*>(c);
    return b && b->text().isEmpty() && b->icon().isNull();
}

// The controls a clerk types into or presses, as the window shows them (a
// spin bar that alone sets its value among them).
QList<QWidget*> inputsOf(QWidget* w)
{
    QList<QWidget*> inputs;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w || !c->isVisible() || !c->isEnabled() || isCellEditor(c) || isBlank(c)) continue;
        if (qobject_cast<TabStrip*>(c->parentWidget())) continue; // its scroll arrows: the strip is the stop
        if (qobject_cast<TextBox*>(c) || qobject_cast<ComboBox*>(c) || qobject_cast<ListBox*>(c) ||
            qobject_cast<MemoBox*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<FlexGrid*>(c) ||
            qobject_cast<TabStrip*>(c) || (qobject_cast<SpinBar*>(c) && c->focusPolicy() != Qt::NoFocus))
            inputs << c;
    }
    return inputs;
}

// A control as the clerk finds it: its kind, its text, its place.
QString describe(QWidget* w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->property("text").toString())
        .arg(at.x())
        .arg(at.y());
}

// The stop the focus stands for: itself, or the label a box open over it
// stands in (or the box a list shown over it stands with).
QWidget* stopOf(QWidget* focus, const QList<QWidget*>& stops)
{
    if (!focus || stops.contains(focus)) return focus;
    for (QWidget* s : stops)
        if (s->parentWidget() == focus->parentWidget() && s->geometry().contains(focus->geometry().center()) &&
            focus->geometry().contains(s->geometry().center()))
            return s;
    for (QWidget* up = focus->parentWidget(); up; up = up->parentWidget())
        if (stops.contains(up)) return up;
    return focus;
}

// An option button of a group reached at the option chosen: Tab stops once
// in a group of options, the arrows move within it.
bool groupReached(QWidget* input, const QList<QWidget*>& walked)
{
    const auto* option = qobject_cast<QRadioButton*>(input);
    if (!option || !option->group()) return false;
    for (QWidget* w : walked)
        if (auto* o = qobject_cast<QRadioButton*>(w); o && o->group() == option->group()) return true;
    return false;
}

// A grid with the grid rule (or a box open over one of its cells): its
// cells are walked by that rule, so the walk steps past it as Tab does past
// its last cell.
bool inRuledGrid(QWidget* focus)
{
    if (hasGridRule(focus)) return true;
    return isCellEditor(focus) && hasGridRule(editorCell(focus).sheet);
}

// Where a control lies, from itself out to its window: each widget, and
// between a widget and its parent the rows and columns of the parent's
// layout that hold it, innermost first.
struct Place {
    const void* node;
    QRect r;
};

bool holds(const QLayout* l, const QWidget* w, QList<Place>& inner)
{
    if (l->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
    for (int i = 0; i < l->count(); ++i)
        if (const QLayout* sub = l->itemAt(i)->layout(); sub && holds(sub, w, inner)) {
            inner << Place{sub, sub->geometry()};
            return true;
        }
    return false;
}

QList<Place> placesOf(QWidget* w)
{
    QList<Place> path;
    for (QWidget* x = w; x && !x->isWindow(); x = x->parentWidget()) {
        path << Place{x, x->geometry()};
        if (const QLayout* l = x->parentWidget()->layout()) holds(l, x, path);
    }
    path << Place{w->window(), QRect()};
    return path;
}

// a comes before b in the walk: b neither stands wholly above a nor to its
// left on the same row, in the frame or layout both lie in.
QString outOfOrder(QWidget* a, QWidget* b)
{
    const QList<Place> pa = placesOf(a), pb = placesOf(b);
    for (int i = 1; i < pa.size(); ++i) {
        const auto shared = std::find_if(pb.begin(), pb.end(), [&](const Place& p) { return p.node == pa[i].node; });
        if (shared == pb.end()) continue;
        if (shared == pb.begin()) return {}; // b holds a
        const QRect ra = pa[i - 1].r, rb = (shared - 1)->r;
        const bool above = rb.bottom() < ra.top();
        const bool leftOnRow = rb.top() == ra.top() && rb.height() == ra.height() && rb.right() < ra.left();
        if (!above && !leftOnRow) return {};
        return describe(b) + QStringLiteral(" comes after ") + describe(a);
    }
    return {};
}

} // namespace

TEST(TabOrder, EveryWindowIsWalkedByTabAloneInTheScreensOrder)
{
    TempDrive drive;
    const std::vector<WindowMaker> windows = everyWindow();
    // Windows that name an order of their own.
    const std::set<std::string_view> ownOrder = {"frmKoguti", "frmSentaku2", "frmPriMode"};
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        makeActive(w.get());
        const QList<QWidget*> stops = tabStops(w.get());
        if (stops.isEmpty()) { // a window of nothing to type or press (the splash)
            EXPECT_TRUE(inputsOf(w.get()).isEmpty());
            continue;
        }
        // Tab from the first stop until the focus is back there. A stop may
        // come into the walk as it goes (a list's pick enabling its buttons);
        // those there from the start are all reached.
        const QList<QWidget*> inputs = inputsOf(w.get());
        stops.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked{stops.first()};
        for (int i = 0; i < 1000; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (inRuledGrid(focus)) tabOn(stopOf(focus, tabStops(w.get())), true);
            else pressAtFocus(Qt::Key_Tab);
            QWidget* at = stopOf(QApplication::focusWidget(), tabStops(w.get()));
            if (at == walked.first()) break;
            EXPECT_FALSE(walked.contains(at)) << describe(at).toStdString() << " reached twice";
            if (walked.contains(at)) break;
            walked << at;
        }
        EXPECT_EQ(stopOf(QApplication::focusWidget(), tabStops(w.get())), walked.first()) << "not round";
        for (QWidget* input : inputs)
            EXPECT_TRUE(walked.contains(input) || groupReached(input, walked))
                << describe(input).toStdString() << " is not reached";
        if (!ownOrder.count(name))
            for (int i = 0; i < walked.size(); ++i)
                for (int j = i + 1; j < walked.size(); ++j)
                    if (const QString why = outOfOrder(walked[i], walked[j]); !why.isEmpty())
                        ADD_FAILURE() << why.toStdString();
        w->hide();
    }
    setMsgBoxHandler(before);
}
