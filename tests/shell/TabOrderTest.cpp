// Every window is worked by keyboard alone, in the order its screen shows:
// it opens with a control focused; from its first stop, Tab alone reaches
// every control a clerk types into or presses (shown and enabled), each
// once, and comes round to the first, and Shift+Tab walks the same stops
// back; no control comes after one it stands wholly above in the frame (or
// the row or column of a layout) they share, nor after one to its left on
// the same row, unless the window names its own order or a column beside a
// list or grid is walked whole (the sales report's frames, named below). A grid whose cells
// are typed into is one stop: Tab enters it at its first editable cell and
// Shift+Tab at its last, Shift+Tab before the first and Tab past the last
// go back out, and Ctrl+Tab (Ctrl+Shift+Tab) leaves it from any cell.
// Escape in a box open over a cell leaves the clerk on that cell's stop.
// Windows are opened as the main menu opens them, on the demonstration
// data.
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
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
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

// A box laid over its label that Tab does not stop at: reached where the
// label stands (a sheet's cell, walked by the sheet's rule).
bool overItsLabel(const QWidget* c)
{
    if (!qobject_cast<const TextBox*>(c) || (c->focusPolicy() & Qt::TabFocus) || !c->parentWidget()) return false;
    for (const QObject* o : c->parentWidget()->children())
        if (const auto* l = qobject_cast<const QLabel*>(o); l && l->geometry() == c->geometry()) return true;
    return false;
}

// The controls a clerk types into or presses, as the window shows them (a
// spin bar that alone sets its value among them).
QList<QWidget*> inputsOf(QWidget* w)
{
    QList<QWidget*> inputs;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w || !c->isVisible() || !c->isEnabled() || isCellEditor(c) || isBlank(c) ||
            overItsLabel(c))
            continue;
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

// The stop the focus stands for: itself; the grid (or the sheet's stop) of
// a cell editor; the label a box open over it stands in (or the box a list
// shown over it stands with).
QWidget* stopOf(QWidget* focus, const QList<QWidget*>& stops)
{
    if (!focus || stops.contains(focus)) return focus;
    if (isCellEditor(focus)) {
        QWidget* sheet = editorCell(focus).sheet;
        if (qobject_cast<FlexGrid*>(sheet)) return sheet;
        if (QWidget* place = sheetCellPlace(sheet, 0, 0)) return place;
        if (QWidget* label = tabStandFor(focus)) return label;
    }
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

std::vector<std::string> described(const QList<QWidget*>& ws)
{
    std::vector<std::string> out;
    for (QWidget* w : ws) out.push_back(describe(w).toStdString());
    return out;
}

// The clerk is in a grid with the grid rule: on the grid itself, or in a
// box open over one of its cells (or a sheet's).
bool inRuledGrid(QWidget* focus)
{
    if (hasGridRule(focus)) return true;
    return isCellEditor(focus) && hasGridRule(editorCell(focus).sheet);
}

void tabKey(bool forward, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = QApplication::focusWidget())
        pressKey(w, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? mods : mods | Qt::ShiftModifier);
}

// The clerk has just come into a grid from `from` by Tab (forward) or
// Shift+Tab: he is in its first (last) editable cell, or on the grid itself
// where none is; Shift+Tab (Tab) takes him back to `from`, and the same key
// as before into the same cell again.
void checkEntered(QWidget* window, QWidget* from, bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    if (!isCellEditor(focus)) return; // a grid with nothing to edit is a stop of its own
    const EditorCell cell = editorCell(focus);
    tabKey(!forward);
    EXPECT_EQ(stopOf(QApplication::focusWidget(), tabStops(window)), from)
        << (forward ? "Shift+Tab from the first cell" : "Tab from the last cell") << " of a grid after "
        << describe(from).toStdString() << " does not go back";
    tabKey(forward);
    const EditorCell again = editorCell(QApplication::focusWidget());
    EXPECT_TRUE(isCellEditor(QApplication::focusWidget()) && again.sheet == cell.sheet && again.row == cell.row &&
                again.col == cell.col)
        << "the grid after " << describe(from).toStdString() << " is entered at another cell";
}

// The window walked by Tab (Shift+Tab) from its first stop until the focus
// is back there: the stops in the order reached.
QList<QWidget*> walkWindow(QWidget* w, bool forward)
{
    const QList<QWidget*> stops = tabStops(w);
    tabOn(stops.last(), true); // the clerk comes to the first stop as Tab brings him
    QList<QWidget*> walked{stopOf(QApplication::focusWidget(), tabStops(w))};
    for (int i = 0; i < 1000; ++i) {
        // Out of a grid from any cell by Ctrl+Tab; elsewhere Tab.
        tabKey(forward, inRuledGrid(QApplication::focusWidget()) ? Qt::ControlModifier : Qt::NoModifier);
        // The order kept for the window is the screen's as it now stands
        // (boxes opened and closed, grids entered and left on the way).
        EXPECT_EQ(described(tabStops(w)), described(tabStopsAfresh(w))) << "the order kept is stale";
        QWidget* at = stopOf(QApplication::focusWidget(), tabStops(w));
        if (at == walked.first()) break;
        EXPECT_FALSE(walked.contains(at)) << describe(at).toStdString() << " reached twice";
        if (walked.contains(at)) break;
        if (inRuledGrid(QApplication::focusWidget())) checkEntered(w, walked.last(), forward);
        walked << at;
    }
    EXPECT_EQ(stopOf(QApplication::focusWidget(), tabStops(w)), walked.first()) << "not round";
    return walked;
}

// Where a control lies, from itself out to its window: each widget, and
// between a widget and its parent the rows and columns of the parent's
// layout that hold it, innermost first.
struct Place {
    const void* node;
    QRect r;
    const QWidget* frame = nullptr; // the node when it is a widget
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
        path << Place{x, x->geometry(), x};
        if (const QLayout* l = x->parentWidget()->layout()) holds(l, x, path);
    }
    path << Place{w->window(), QRect(), w->window()};
    return path;
}

// Places ra and rb in `frame` stand on either side of an edge of a list or
// grid of the frame taller than both, each beside it or over it (a column of
// boxes beside a list and the list with its buttons are walked each whole).
bool apartByAList(const QWidget* frame, const QRect& ra, const QRect& rb)
{
    if (!frame) return false;
    for (const QObject* o : frame->children()) {
        const auto* l = qobject_cast<const QWidget*>(o);
        if (!l || !l->isVisible() || !(qobject_cast<const FlexGrid*>(l) || qobject_cast<const QAbstractItemView*>(l)))
            continue;
        const QRect r = l->geometry();
        const auto side = [&r](const QRect& x) { return x.right() < r.left() ? -1 : x.left() > r.right() ? 1 : 0; };
        const auto along = [&r](const QRect& x) {
            return x.height() < r.height() && x.center().y() <= r.bottom() && x.bottom() >= r.top() - 2 * x.height();
        };
        if (side(ra) != side(rb) && along(ra) && along(rb)) return true;
    }
    return false;
}

// a comes before b in the walk: b neither stands wholly above a nor to its
// left on the same row, in the frame or layout both lie in, unless a list or
// grid stands between them with a column beside it.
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
        if ((!above && !leftOnRow) || apartByAList(pa[i].frame, ra, rb)) return {};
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
        // those there from the start are all reached, and Shift+Tab walks
        // the same stops back.
        const QList<QWidget*> inputs = inputsOf(w.get());
        const QList<QWidget*> walked = walkWindow(w.get(), true);
        for (QWidget* input : inputs)
            EXPECT_TRUE(walked.contains(input) || groupReached(input, walked))
                << describe(input).toStdString() << " is not reached";
        // Back the same way, over the stops both walks met (a stop may come
        // or go as the walk goes: a pick enabling buttons).
        QList<QWidget*> back = walkWindow(w.get(), false);
        for (QWidget* input : inputs)
            EXPECT_TRUE(back.contains(input) || groupReached(input, back))
                << describe(input).toStdString() << " is not reached by Shift+Tab";
        if (back.size() > 1) std::reverse(back.begin() + 1, back.end());
        QList<QWidget*> both;
        for (QWidget* s : walked)
            if (back.contains(s)) both << s;
        back.removeIf([&](QWidget* s) { return !both.contains(s); });
        EXPECT_EQ(described(back), described(both)) << "Shift+Tab does not walk back the way Tab came";
        if (!ownOrder.count(name))
            for (int i = 0; i < walked.size(); ++i)
                for (int j = i + 1; j < walked.size(); ++j)
                    if (const QString why = outOfOrder(walked[i], walked[j]); !why.isEmpty())
                        ADD_FAILURE() << why.toStdString();
        w->hide();
    }
    setMsgBoxHandler(before);
}

// Every window opens with a control focused, and keeps one: a box opened
// over a cell (a grid's, a sheet's, a label's) as Tab opens it, closed by
// Escape, leaves the clerk on the stop it stood for.
TEST(TabOrder, EveryWindowOpensWithAControlFocusedAndKeepsOneAfterEscape)
{
    TempDrive drive;
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    const auto usable = [](QWidget* w, QWidget* f) {
        return f && f != w && f->window() == w && f->isVisible() && f->isEnabled();
    };
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        // Focused by its opening, not by the activation's own pick.
        QWidget* opened = w->focusWidget();
        makeActive(w.get());
        const QList<QWidget*> stops = tabStops(w.get());
        if (stops.isEmpty()) continue; // the splash
        EXPECT_TRUE(usable(w.get(), opened)) << "opens with no control focused";
        EXPECT_EQ(QApplication::focusWidget(), opened);
        for (int i = 0; i < stops.size(); ++i) {
            QWidget* s = stops[i];
            if (!s->isVisible() || !s->isEnabled()) continue;
            tabOn(stops[(i + stops.size() - 1) % stops.size()], true);
            QWidget* box = QApplication::focusWidget();
            if (!isCellEditor(box)) continue;
            ASSERT_EQ(stopOf(box, tabStops(w.get())), s) << describe(s).toStdString();
            pressKey(box, Qt::Key_Escape);
            QWidget* now = QApplication::focusWidget();
            EXPECT_FALSE(box->isVisible()) << describe(s).toStdString() << ": Escape leaves its box open";
            EXPECT_TRUE(usable(w.get(), now)) << describe(s).toStdString() << ": no control focused after Escape";
            EXPECT_EQ(stopOf(now, tabStops(w.get())), s) << describe(s).toStdString() << ": the focus left it";
        }
        w->hide();
    }
    setMsgBoxHandler(before);
}

// The sales report's 売上 and 店舗保留金 frames: each column of boxes beside
// its grid is walked whole, then the grid's 削除 and the grid (no 削除
// between 現金売上 and 総売上), by Tab and back by Shift+Tab as the clerk
// walks them, out of a grid by Ctrl+Tab.
TEST(TabOrder, TheSalesReportsColumnsBesideTheirGridsAreWalkedWhole)
{
    TempDrive drive;
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    frmNippou2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    // Where the clerk stands: a box open over its label is the label's
    // place, a cell editor its grid.
    const auto place = [&f]() -> QWidget* {
        QWidget* at = QApplication::focusWidget();
        for (size_t i = 0; i < f.txt.size(); ++i)
            if (at == f.txt[i] && f.Label10[i]) return f.Label10[i];
        if (isCellEditor(at)) return editorCell(at).sheet;
        return at;
    };
    const auto walkFrom = [&](int box, int steps, bool forward) {
        f.Label10_Click(box);
        QList<QWidget*> seen{place()};
        for (int i = 0; i < steps; ++i) {
            tabKey(forward, inRuledGrid(QApplication::focusWidget()) ? Qt::ControlModifier : Qt::NoModifier);
            seen << place();
        }
        return seen;
    };
    const auto label = [&f](int i) -> QWidget* { return f.Label10[size_t(i)]; };
    const QList<QWidget*> sales = {label(5), label(6), label(37), label(7), f.Command3, f.Command2[3], f.Grid5};
    const QList<QWidget*> reserve = {label(25), label(34), label(36), label(35), label(38),
                                     label(26), label(27), f.Command2[0], f.Grid4};
    const auto boxOf = [&f](QWidget* w) {
        const auto at = std::find(f.Label10.begin(), f.Label10.end(), w);
        return at == f.Label10.end() ? -1 : int(at - f.Label10.begin());
    };
    for (const QList<QWidget*>& frame : {sales, reserve}) {
        const int steps = int(frame.size()) - 1;
        const QList<QWidget*> forward = walkFrom(boxOf(frame.first()), steps + 1, true);
        EXPECT_EQ(described(forward.mid(0, frame.size())), described(frame));
        // Back from the box after the frame.
        const int next = boxOf(forward.last());
        ASSERT_GE(next, 0) << describe(forward.last()).toStdString();
        const QList<QWidget*> back = walkFrom(next, steps + 1, false).mid(1);
        EXPECT_EQ(described(back), described(QList<QWidget*>(frame.rbegin(), frame.rend())));
    }
    setMsgBoxHandler(before);
}
